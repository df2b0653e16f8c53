#include "services/system/RoomWebSite.h"

#include "services/settings/AppSettings.h"

namespace Zevaz {
namespace cc {

kel::base::CStringUtf8 roomWebSiteAddress(const kel::base::CStringUtf8& clientIniPath) {
    static const char* const kDefault = "https://www.vostrazevaz.com/";
    const kel::base::CStringUtf8 configured =
        CAppSettings(clientIniPath).getString("Settings/WebSite", kDefault);
    // The address goes to the browser: a plain-http or other address is not taken.
    if (configured.byteSize() <= 8 || !configured.startsWith("https://"))
        return kDefault;
    return configured;
}

}  // namespace cc
}  // namespace Zevaz
