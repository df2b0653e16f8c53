// One application for the tournament lobby tests, with the converters' built-in items installed.
#include <QApplication>

#include "config/converters/EnumConverters.h"
#include "tests/support/qt/QtTestApplication.h"

namespace {

[[maybe_unused]] const auto* const g_environment = vztest::addQtTestApplication<QApplication>(
    "test_tournaments", [](const QString&) { initEnumConverters(); });

}  // namespace
