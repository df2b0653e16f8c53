// The loader's classes need a Qt application object (network client, processes, settings).
#include "tests/support/qt/QtTestApplication.h"

namespace {

[[maybe_unused]] const auto* const g_environment =
    vztest::addQtTestApplication<QCoreApplication>("test_loader");

}  // namespace
