/*
 * Asks the player to confirm a logout and carries it out from the box's callback, so
 * askLogoutAsync returns before the answer is known. Since the session can change in between, the
 * callback repeats the checks made before asking.
 */
#include "lobby/shared/LobbyLogout.h"

#include <vector>

#include "app/manager/AppSession.h"
#include "config/strings/GlobalStrings.h"
#include "controls/form/Form.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Protocol.h"
#include "dialogs/framework/ZevazDialog.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// A dialog without a data model counts as not allowed, and a logout request already pending keeps
// a second one from being sent.
bool mayLogOut(const gui::IZevazDialog& dialog, const cc::CAppSession& session) {
    const cdm::IDataModelBasics* model = dialog.modelBasics();
    return session.isLoggedIn() && model &&
           !model->pendingRequests().isRequestPending(cdm::mtLogout, 1);
}

}  // namespace

void askLogoutAsync(scl::IForm& lobby, gui::IZevazDialog& dialog, cc::CAppSession& session) {
    if (!mayLogOut(dialog, session))
        return;
    std::vector<CStringUtf8> left = session.tablesLeftByLogout();
    const CStringUtf8 question = left.empty() ? globalStrings().text("confirmation-message.logout")
                                              : cc::CAppSession::logoutQuestion(left);
    lobby.bringToForeground(true);
    // The box belongs to the lobby: it answers only while the lobby stands.
    lobby.questionBoxAsync(question, globalStrings().text("dlg.messagebox-caption.logout"),
                           [&lobby, &dialog, &session, left = std::move(left)](int code, bool) {
                               // The login may have ended, or another logout begun, while the box
                               // was open.
                               if (code != scl::kModalYes || !mayLogOut(dialog, session))
                                   return;
                               // The lists are compared element by element: a question that named
                               // one table is asked again if a second was opened meanwhile. The
                               // new call takes its own fresh list.
                               if (session.tablesLeftByLogout() != left) {
                                   askLogoutAsync(lobby, dialog, session);
                                   return;
                               }
                               session.logout(&dialog, false);
                           });
}

}  // namespace Zevaz::forms
