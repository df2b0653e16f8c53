/*
 * Supplies the shared request log and turns the exception being handled into one warning line.
 */
#include "datamodel/requests/RequestSteps.h"

#include <exception>

namespace Zevaz::cdm {

using kel::base::logging::LEVEL_WARN;

kel::base::logging::CLogger& requestLog() {
    static kel::base::logging::CLogger logger("ClientDM.Requests");
    return logger;
}

void logRequestFailure(const char* prefix, const std::string& key) noexcept {
    try {
        if (!requestLog().isEnabled(LEVEL_WARN))
            return;
        try {
            // Rethrows the caller's current exception to learn its type; outside a catch block
            // this would end the program.
            throw;
        } catch (const std::exception& e) {
            requestLog().logParts(LEVEL_WARN, prefix, key, " ): ", e.what());
        } catch (...) {
            requestLog().logParts(LEVEL_WARN, prefix, key, " ): unknown error");
        }
    } catch (...) {
        // logging never throws
    }
}

}  // namespace Zevaz::cdm
