// One QApplication for the hand-history tests, with the program's own texts installed (the
// windows and their screenshots show texts rather than keys).
#include <QApplication>

#include "tests/support/ScopedConfig.h"
#include "tests/support/qt/QtTestApplication.h"

namespace {

[[maybe_unused]] const auto* const g_environment = vztest::addQtTestApplication<QApplication>(
    "test_handhistory", [](const QString&) { vztest::addClientTexts(VZ_BASE_SKIN_CONTENT); });

}  // namespace
