// One QApplication for the table tests.
#include <QApplication>

#include "tests/support/qt/QtTestApplication.h"

namespace {

// The gold-hand banner's web view renders without a GPU on the offscreen platform.
[[maybe_unused]] const bool g_softwareQuick = qputenv("QT_QUICK_BACKEND", "software");

[[maybe_unused]] const auto* const g_environment =
    vztest::addQtTestApplication<QApplication>("test_table");

}  // namespace
