// One application for the lobby tests, with the converters' built-in items installed.
#include <QApplication>

#include "config/converters/EnumConverters.h"
#include "tests/support/qt/QtTestApplication.h"

namespace {

[[maybe_unused]] const auto* const g_environment = vztest::addQtTestApplication<QApplication>(
    "test_lobby", [](const QString&) { initEnumConverters(); });

}  // namespace
