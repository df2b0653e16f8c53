#include "lobby/account/AccountFormAnswer.h"

#include "datamodel/account/AccountRequests.h"

namespace Zevaz::forms {

bool sendAccountFormAnswer(cdm::CAccountRequests& requests, cc::ELobbyDialog dialog,
                           const cc::CLobbyDialogAnswer& answer, const void* requester) {
    if (answer.result != 1)
        return false;
    const auto& t = answer.texts;
    switch (dialog) {
        case cc::ELobbyDialog::ChangeEmail:
            if (t.empty())
                return false;
            requests.requestChangeEMail(t[0], requester);
            return true;
        case cc::ELobbyDialog::ChangePassword:
            if (t.size() < 2)
                return false;
            requests.requestChangePassword(t[0], t[1], requester);
            return true;
        case cc::ELobbyDialog::ChangeAddress:
            if (t.size() < 8)
                return false;
            requests.requestChangeMailingAddress(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7],
                                                 requester);
            return true;
        default:
            return false;
    }
}

}  // namespace Zevaz::forms
