#include "lobby/shared/LobbyLogout.h"

#include <vector>

#include "app/manager/AppManager.h"
#include "app/manager/AppSession.h"
#include "config/strings/GlobalStrings.h"
#include "controls/form/Form.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

bool mayLogOut(const cc::CAppManager& manager) {
    const cdm::CClientDataModel* model = manager.dataModel();
    return manager.session().isLoggedIn() && model &&
           !model->pendingRequests().isRequestPending(cdm::mtLogout, 1);
}

}  // namespace

void askLogoutAsync(scl::IForm& lobby, gui::IZevazDialog& dialog, cc::CAppManager& manager) {
    if (!mayLogOut(manager))
        return;
    std::vector<CStringUtf8> left = manager.session().tablesLeftByLogout();
    const CStringUtf8 question = left.empty() ? globalStrings().text("confirmation-message.logout")
                                              : cc::CAppSession::logoutQuestion(left);
    lobby.bringToForeground(true);
    // The box belongs to the lobby: it answers only while the lobby stands.
    lobby.questionBoxAsync(question, globalStrings().text("dlg.messagebox-caption.logout"),
                           [&lobby, &dialog, &manager, left = std::move(left)](int code, bool) {
                               if (code != scl::kModalYes || !mayLogOut(manager))
                                   return;
                               if (manager.session().tablesLeftByLogout() != left) {
                                   askLogoutAsync(lobby, dialog, manager);
                                   return;
                               }
                               manager.session().logout(&dialog, false);
                           });
}

}  // namespace Zevaz::forms
