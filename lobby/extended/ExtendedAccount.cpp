// The extended lobby's login, logout and close check.

#include "lobby/extended/ExtendedAccount.h"

#include <exception>

#include "app/manager/AppDialogs.h"
#include "app/manager/AppSession.h"
#include "app/manager/AppWindows.h"
#include "app/manager/TableWindows.h"
#include "controls/form/Form.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/framework/ZevazDialog.h"
#include "lobby/shared/LobbyAccountArea.h"
#include "lobby/shared/LobbyLogout.h"
#include "lobby/shared/MainWindowClosing.h"
#include "lobby/shared/ProductTitle.h"
#include "protocol/records/TableInfo.h"
#include "table/window/TableLeaving.h"

namespace Zevaz::forms {

CExtendedAccount::CExtendedAccount(gui::IZevazDialog& dialog, scl::IForm& form, Parts parts,
                                   std::function<void(int result)> closeLobby)
    : m_dialog(dialog), m_form(form), m_parts(parts) {
    // An exit asked while a table still asks whether to leave it waits for that answer: the
    // table's last Yes closes this window, which goes on with the exit.
    tableLeaving().closeMainWindow = std::move(closeLobby);
}

CExtendedAccount::~CExtendedAccount() {
    tableLeaving() = CTableLeaving();
}

bool CExtendedAccount::loginFirst(Task action) {
    return CLobbyAccountArea::loginFirst(m_parts.basics, m_parts.account, m_parts.session, m_dialog,
                                         std::move(action));
}

void CExtendedAccount::login() {
    m_parts.session.showLoginDialog(&m_dialog);
}

void CExtendedAccount::logout() {
    if (confirmClose(false, true))
        askLogoutAsync(m_form, m_dialog, m_parts.session);
}

bool CExtendedAccount::confirmClose(bool askQuestion, bool forLogout) {
    if (m_parts.basics.session().loggedIn) {
        const std::uint32_t player = m_parts.basics.currentPlayerId();
        for (const CTournamentInfo& t : m_parts.tournaments.getPlayerTournaments(player)) {
            if (t.state != 'G' || !t.playerRegistered)
                continue;
            cc::IAppWindows* windows = m_parts.windows;
            if (!windows)
                return true;
            try {
                return windows->confirmLeavingTournaments(forLogout ? 0 : 1, &m_dialog);
            } catch (const std::exception&) {
                // The player can always leave.
                return true;
            }
        }
    }
    if (!askQuestion)
        return true;
    return m_form.questionBox(m_dialog.getString(m_parts.tables.quitQuestionKey()), kProductTitle);
}

bool CExtendedAccount::canClose(int code) {
    if (code < 0)
        return true;
    // Windows still opening: the close waits, and the next request asks no question.
    if (m_busy && m_busy() > 0) {
        tableLeaving().exitRequested = true;
        return false;
    }
    return mayCloseLobby(
        [this](bool ask) { return confirmClose(ask, false) && m_parts.dialogs.closeAllDialogs(); });
}

bool CExtendedAccount::closingFlag() const {
    return tableLeaving().exitRequested;
}

}  // namespace Zevaz::forms
