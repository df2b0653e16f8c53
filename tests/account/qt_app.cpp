// One QApplication for the account tests.
#include <QApplication>

#include "tests/support/qt/QtTestApplication.h"

namespace {

// The web pages' views render without a GPU on the offscreen platform.
[[maybe_unused]] const bool g_softwareQuick = [] {
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    return true;
}();

[[maybe_unused]] const auto* const g_environment =
    vztest::addQtTestApplication<QApplication>("test_account");

}  // namespace
