// One application for the lobby tests, with the converters' built-in items and the program's
// own texts installed (the lobby's lists and screenshots show texts rather than keys).
#include <QApplication>

#include "config/converters/EnumConverters.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/QtTestApplication.h"

namespace {

// The lobby's web banners need the software scene graph on the offscreen platform.
[[maybe_unused]] const bool g_softwareScene = [] {
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    return true;
}();

[[maybe_unused]] const auto* const g_environment =
    vztest::addQtTestApplication<QApplication>("test_lobby", [](const QString&) {
        initEnumConverters();
        vztest::addClientTexts(vztest::inBuild(VZ_BASE_SKIN_CONTENT));
    });

}  // namespace
