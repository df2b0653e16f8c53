// The manager needs a Qt application object (network client, processes, settings) and, for
// the table windows, a GUI one: the client's own, which delivers each event under its
// initiative.
#include "app/entry/ClientApplication.h"
#include "tests/support/qt/QtTestApplication.h"

namespace {

[[maybe_unused]] const auto* const g_environment =
    vztest::addQtTestApplication<Zevaz::cc::CClientApplication>("test_app");

}  // namespace
