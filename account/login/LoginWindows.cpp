#include "account/login/LoginWindows.h"

#include "account/login/LoginDialog.h"
#include "account/login/LoginTfaCode.h"

namespace Zevaz::forms {

std::unique_ptr<utils::ILoginDialogPrompt> makeLoginPrompt(cdm::CClientDataModel* dataModel,
                                                           cc::CNotificationPump* pump,
                                                           const cdm::CServerInfoStore* servers,
                                                           cc::CAppSession& session,
                                                           cc::IAppManagerHelper* windowFactory,
                                                           bool tablePrompt, int mode) {
    return std::make_unique<CLoginDialogPrompt>(dataModel, pump, servers, session, windowFactory,
                                                tablePrompt, mode == 1);
}

std::unique_ptr<utils::ITfaCodeDialogPrompt> makeTfaCodePrompt(cdm::CClientDataModel* dataModel,
                                                               cc::CNotificationPump* pump,
                                                               cc::CAppSession& session,
                                                               bool tablePrompt) {
    return std::make_unique<CTfaCodeDialogPrompt>(dataModel, pump, session, tablePrompt);
}

bool bringLoginDialogForward(bool toCodeStep) {
    if (!bringOpenLoginDialogForward())
        return false;
    if (toCodeStep)
        switchOpenLoginDialogToTwoFactor();
    return true;
}

bool bringTfaPanelForward() {
    return bringOpenTfaPanelForward();
}

}  // namespace Zevaz::forms
