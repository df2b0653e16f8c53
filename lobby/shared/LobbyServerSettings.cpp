#include "lobby/shared/LobbyServerSettings.h"

#include <algorithm>
#include <exception>

#include "config/MiniConfig.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/model/ClientDataModel.h"

namespace Zevaz::forms {

int listUpdateIntervalMs(const CMiniConfig& config, const char* name) {
    constexpr int kDefaultSeconds = 30;
    try {
        return 1000 * std::clamp(config.getInt(name, kDefaultSeconds), 1, 24 * 3600);
    } catch (const std::exception&) {
        return 1000 * kDefaultSeconds;
    }
}

void requestNotificationLanguage(cdm::CClientDataModel& model, kel::base::CStringUtf8 code,
                                 const void* requester) {
    if (code.isEmpty())
        code = "en";
    const cdm::CUserDetails account = model.account().details();
    if (code != account.notificationLang)
        model.accountRequests().requestChangeNotificationDetails(
            code, account.sendInfoNotifications, account.sendSystemNotifications, requester);
}

}  // namespace Zevaz::forms
