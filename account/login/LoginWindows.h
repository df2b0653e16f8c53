#pragma once

#include <memory>

#include "dialogs/utils/LoginPrompts.h"

namespace Zevaz::cc {
class CAppSession;
class IAppManagerHelper;
class CNotificationPump;
}  // namespace Zevaz::cc
namespace Zevaz::cdm {
class CClientDataModel;
class CServerInfoStore;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

// The account windows the manager's login steps ask the program's windows for: the login
// dialog (mode 1: at its two-factor step), the two-factor code dialog, and bringing an open
// one forward (false when none is open). GUI thread.
std::unique_ptr<utils::ILoginDialogPrompt> makeLoginPrompt(cdm::CClientDataModel* dataModel,
                                                           cc::CNotificationPump* pump,
                                                           const cdm::CServerInfoStore* servers,
                                                           cc::CAppSession& session,
                                                           cc::IAppManagerHelper* windowFactory,
                                                           bool tablePrompt, int mode);
std::unique_ptr<utils::ITfaCodeDialogPrompt> makeTfaCodePrompt(cdm::CClientDataModel* dataModel,
                                                               cc::CNotificationPump* pump,
                                                               cc::CAppSession& session,
                                                               bool tablePrompt);
bool bringLoginDialogForward(bool toCodeStep);
bool bringTfaPanelForward();

}  // namespace Zevaz::forms
