// The services need a Qt application object (local sockets, processes, settings); the tests
// find the private settings folder through settingsFolder().
#include "services_test_support.h"
#include "tests/support/qt/QtTestApplication.h"

namespace {

[[maybe_unused]] const auto* const g_environment = vztest::addQtTestApplication<QCoreApplication>(
    "test_services", [](const QString& folder) { vztest::settingsFolder() = folder; });

}  // namespace
