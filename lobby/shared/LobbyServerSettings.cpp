/*
 * Turns a configured refresh interval into milliseconds and sends changes to the player's
 * notification settings. One request carries the language and both switches together, so each
 * sender first reads the account's details and passes the values it does not change back as they
 * are.
 */
#include "lobby/shared/LobbyServerSettings.h"

#include <algorithm>
#include <exception>

#include "config/MiniConfig.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/account/PlayerAccountStore.h"

namespace Zevaz::forms {

int listUpdateIntervalMs(const CMiniConfig& config, const char* name) {
    constexpr int kDefaultSeconds = 30;
    try {
        // The clamp comes before the multiplication, which keeps the product within int: 0 gives
        // 1000, and 90000 gives 86400000.
        return 1000 * std::clamp(config.getInt(name, kDefaultSeconds), 1, 24 * 3600);
    } catch (const std::exception&) {
        return 1000 * kDefaultSeconds;
    }
}

void requestNotificationLanguage(const cdm::CPlayerAccountStore& account,
                                 cdm::CAccountRequests& requests, kel::base::CStringUtf8 code,
                                 const void* requester) {
    if (code.isEmpty())
        code = "en";
    const cdm::CUserDetails details = account.details();
    // The comparison sees the code after the empty one has become "en", so an empty code sends
    // nothing for an account already on "en".
    if (code != details.notificationLang)
        requests.requestChangeNotificationDetails(code, details.sendInfoNotifications,
                                                  details.sendSystemNotifications, requester);
}

void requestNoticesSwitch(const cdm::CPlayerAccountStore& account, cdm::CAccountRequests& requests,
                          ENotices kind, bool on, const void* requester) {
    const cdm::CUserDetails details = account.details();
    requests.requestChangeNotificationDetails(
        details.notificationLang, kind == ENotices::Info ? on : details.sendInfoNotifications,
        kind == ENotices::System ? on : details.sendSystemNotifications, requester);
}

}  // namespace Zevaz::forms
