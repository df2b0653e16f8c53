// One QApplication for the hand-history tests, with the converters' built-in items and the
// program's own texts installed (the windows and their screenshots show texts rather than keys;
// the cash hands' filter stores game types by name).
#include <QApplication>

#include "config/converters/EnumConverters.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/QtTestApplication.h"

namespace {

[[maybe_unused]] const auto* const g_environment =
    vztest::addQtTestApplication<QApplication>("test_handhistory", [](const QString&) {
        initEnumConverters();
        vztest::addClientTexts(vztest::inBuild(VZ_BASE_SKIN_CONTENT));
    });

}  // namespace
