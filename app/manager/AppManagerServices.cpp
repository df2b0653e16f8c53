// The services the manager owns for the windows: the login and the saved credentials.

#include "app/manager/AppAnalytics.h"
#include "app/manager/AppManager.h"
#include "app/manager/GameOptions.h"
#include "app/manager/WebCommands.h"
#include "base/logging/Logger.h"
#include "base/system/DateTime.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/clubs/ClubRequests.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/session/SessionRequests.h"
#include "services/account/SavedCredentials.h"
#include "services/common/QtText.h"
#include "services/purchasing/ClubPurchasingService.h"

namespace Zevaz {
namespace cc {

using kel::base::CStringUtf8;

// Does nothing, and gives no sign of it, when there is no data model or a player is already logged
// in. Otherwise the request goes out under replyTo, so pass the identity of whoever waits for the
// answer.
void CAppManager::login(const CStringUtf8& name, const CStringUtf8& password,
                        const CStringUtf8& tfaCode, std::int32_t tfaType, const void* replyTo) {
    if (!m_dataModel || isLoggedIn())
        return;
    m_dataModel->sessionRequests().requestLogin(name, password, tfaCode, tfaType, replyTo);
}

// Fills a new record and saves it once, after the last field is set. Values left empty by the
// caller are written into the record as empty, not merged with earlier ones. The two flags travel
// with the values; no choice between them is made here.
void CAppManager::saveCredentials(const CStringUtf8& nick, const CStringUtf8& password,
                                  bool savePassword, bool saveUser, const CStringUtf8& guestNick,
                                  const CStringUtf8& guestPassword) {
    CSavedCredentials credentials;
    credentials.nick = nick;
    credentials.password = password;
    credentials.savePassword = savePassword;
    credentials.saveNick = saveUser;
    credentials.guestNick = guestNick;
    credentials.guestPassword = guestPassword;
    credentials.save();
}

}  // namespace cc
}  // namespace Zevaz
