// One QApplication for the hand-history tests.
#include <QApplication>

#include "tests/support/qt/QtTestApplication.h"

namespace {

[[maybe_unused]] const auto* const g_environment =
    vztest::addQtTestApplication<QApplication>("test_handhistory");

}  // namespace
