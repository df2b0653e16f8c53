// The manager needs a Qt application object (network client, processes, settings) and, for
// the table windows, a GUI one.
#include <QApplication>

#include "tests/support/qt/QtTestApplication.h"

namespace {

[[maybe_unused]] const auto* const g_environment =
    vztest::addQtTestApplication<QApplication>("test_app");

}  // namespace
