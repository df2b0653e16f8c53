// One QApplication for the settings tests.
#include <QApplication>

#include "tests/support/qt/QtTestApplication.h"

namespace {

[[maybe_unused]] const auto* const g_environment =
    vztest::addQtTestApplication<QApplication>("test_settings");

}  // namespace
