/*
 * Initialises the client's libraries, configures logging, sets up the protocol, logs one line and
 * shuts the libraries down again; a std::exception on the way is printed to stderr and ends the
 * program with exit code 1.
 */
#include "base/config/ClientLogging.h"
#include "base/config/LibraryList.h"
#include "base/logging/Logger.h"
#include "game/catalogue/ProtocolSetup.h"

#include <cstdio>
#include <exception>

namespace {

kel::base::logging::CLogger s_mainLog("Main");

}  // namespace

int main() {
    using namespace kel::base;
    try {
        config::CLibraryList libraries;
        config::addClientLibraries(libraries);
        libraries.initLibraries();
        config::configureClientLogging();
        Zevaz::setUpProtocol();
        KEL_LOG_INFO(s_mainLog, "Client started");
        libraries.shutdownLibraries();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "VostraZevaz: start-up failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
