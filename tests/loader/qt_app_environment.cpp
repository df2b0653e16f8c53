// The loader's classes need a Qt application object (network client, processes, settings);
// its window needs the GUI one.
#include <QApplication>

#include "tests/support/qt/QtTestApplication.h"

namespace {

[[maybe_unused]] const auto* const g_environment =
    vztest::addQtTestApplication<QApplication>("test_loader");

}  // namespace
