#pragma once

#include "app/manager/LobbyDialogCall.h"

namespace Zevaz::cdm {
class CAccountRequests;
}

namespace Zevaz::forms {

// Sends what an accepted account form collected (new e-mail, password change, mailing
// address) for the requester; false for other dialogs and for forms that were not accepted.
bool sendAccountFormAnswer(cdm::CAccountRequests& requests, cc::ELobbyDialog dialog,
                           const cc::CLobbyDialogAnswer& answer, const void* requester);

}  // namespace Zevaz::forms
