// One QApplication for the dialogs tests.
#include <QApplication>

#include "tests/support/qt/QtTestApplication.h"

namespace {

[[maybe_unused]] const auto* const g_environment =
    vztest::addQtTestApplication<QApplication>("test_dialogs");

}  // namespace
