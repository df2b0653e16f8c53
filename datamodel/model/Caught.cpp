/*
 * Logs the exception being handled by rethrowing it and sorting it by type, so that catch blocks
 * can share one routine.
 */
#include "datamodel/model/Caught.h"

#include <exception>
#include <string>
#include <typeinfo>

#include "base/system/TypeName.h"

namespace Zevaz::cdm {

void logCaught(kel::base::logging::CLogger& logger, std::int32_t level,
               const char* prefix) noexcept {
    if (!logger.isEnabled(level))
        return;
    try {
        try {
            // Needs an exception in flight: a bare rethrow without one calls std::terminate, which
            // the outer catch cannot prevent.
            throw;
        } catch (const std::exception& e) {
            const std::string type = kel::base::system::runtimeTypeName(typeid(e));
            logger.logParts(level, prefix, " Exception ", type, " caught. Message: ", e.what());
        } catch (...) {
            logger.logParts(level, prefix, " Unknown exception caught.");
        }
    } catch (...) {
        // logging never throws
    }
}

}  // namespace Zevaz::cdm
