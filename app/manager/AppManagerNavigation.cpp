// Navigation services the windows ask of the manager: logout with its confirmation, the login
// and new-account dialogs.

#include <algorithm>

#include "app/manager/AppDialogs.h"
#include "app/manager/AppManager.h"
#include "app/manager/TableLayouts.h"
#include "app/manager/TableWindows.h"
#include "app/manager/TextArgs.h"
#include "base/logging/Logger.h"
#include "config/strings/GlobalStrings.h"
#include "controls/form/Form.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/session/SessionRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "protocol/records/TournamentInfo.h"
#include "services/session/SessionDurationManager.h"

namespace Zevaz {
namespace cc {

using kel::base::CStringUtf8;

namespace {

constexpr std::int32_t mtLogout = 5;

}  // namespace

// Names what the player would leave, in two passes: the open windows where he is seated, then the
// tournaments he is registered in that have no such window. Names are listed once, so two tables
// of one tournament give one entry. Without a data model the list is empty, and logout then asks
// nothing.
std::vector<CStringUtf8> CAppManager::tablesLeftByLogout() const {
    std::vector<CStringUtf8> names;
    if (!m_dataModel)
        return names;
    const auto add = [&names](const CStringUtf8& name) {
        if (!name.isEmpty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    };
    // Ids of the tournaments already covered by a window, so the second pass skips them.
    std::vector<std::uint32_t> tournamentsSeen;
    for (ITableWindow* window : m_tableWindows->windows({})) {
        if (!window->isPlayerSeated())
            continue;
        // Zero means a cash table, which is named by the table itself; otherwise the tournament's
        // name stands for its tables.
        if (const std::uint32_t tournament = window->tournamentId()) {
            tournamentsSeen.push_back(tournament);
            add(m_dataModel->tournamentsStore().getTournamentInfo(tournament).name);
        } else {
            add(m_dataModel->tablesStore().getTableInfo(window->tableId()).name);
        }
    }
    // A tournament under way plays on without the player, whether its table is open or not.
    for (const CTournamentInfo& t :
         m_dataModel->tournamentsStore().getPlayerTournaments(m_dataModel->currentPlayerId()))
        if (t.playerRegistered && (t.state == 'S' || t.state == 'R') &&
            std::find(tournamentsSeen.begin(), tournamentsSeen.end(), t.id) ==
                tournamentsSeen.end())
            add(t.name);
    return names;
}

// One name gets the singular text. For two, such as A and B, the arguments are the number 2 and
// the text "A, B". The number counts names, not windows.
CStringUtf8 CAppManager::logoutQuestion(const std::vector<CStringUtf8>& left) {
    if (left.size() == 1)
        return translateWithArgs("confirmation-message.logout.seated-table", {left.front()});
    CStringUtf8 joined;
    for (const CStringUtf8& name : left) {
        if (!joined.isEmpty())
            joined.append(", ");
        joined.append(name);
    }
    return translateWithArgs("confirmation-message.logout.seated-tables",
                             {static_cast<std::uint32_t>(left.size()), joined});
}

bool CAppManager::logout(gui::IZevazDialog* parent, bool confirm) {
    // A second logout is refused while the first is still pending. The data model is used without
    // a test here, after the login check has passed.
    if (!isLoggedIn() || m_dataModel->pendingRequests().isRequestPending(mtLogout, 1))
        return false;
    if (!parent)
        parent = m_dialogs->mainWindow();
    if (confirm) {
        const std::vector<CStringUtf8> left = tablesLeftByLogout();
        if (!left.empty()) {
            const CStringUtf8 text = logoutQuestion(left);
            const CStringUtf8 caption = globalStrings().text("dlg.messagebox-caption.logout");
            // Stays false when the parent is no form and there is no window companion, so a
            // question that cannot be asked counts as a no.
            bool yes = false;
            if (auto* form = dynamic_cast<scl::IForm*>(parent)) {
                form->bringToForeground(true);
                yes = form->questionBox(text, caption);
            } else if (m_windows) {
                yes = m_windows->askYesNoNow(caption, text);
            }
            if (!yes)
                return false;
        }
    }
    for (gui::IZevazDialog* window : m_tableWindows->collectTableWindows({}))
        if (auto* form = dynamic_cast<scl::IForm*>(window)) {
            // The reason has to be noted before closeForm, while the window is still there to take
            // it.
            if (ITableWindow* table = asTableWindow(window))
                table->noteCloseReason("the player logs out");
            form->closeForm(7);
        }
    m_layouts->clearBrokenTablesLayout();
    if (m_sessionDuration)
        m_sessionDuration->stopCounting();
    // The inner cast selects the sink base before the type is erased. With several base classes
    // its address may differ from the dialog's own, and the address is what identifies the
    // requester.
    m_dataModel->sessionRequests().requestLogout(
        parent ? static_cast<const void*>(static_cast<IQueuedNotificationSink*>(parent))
               : requester());
    return true;
}

bool CAppManager::showLoginDialog(gui::IZevazDialog* parent) {
    // Cleared even when the dialog cannot be shown, so the flag no longer speaks of a new account.
    m_newAccount = false;
    return m_windowFactory &&
           m_windowFactory->showLoginDialog(m_dataModel.get(), m_pump.get(), parent);
}

void CAppManager::showNewAccountDialog(gui::IZevazDialog* parent, const CStringUtf8& first,
                                       const CStringUtf8& second) {
    if (!parent)
        parent = m_dialogs->mainWindow();
    if (!parent || !m_windowFactory)
        return;
    // Set after the checks, so a call that returns early leaves the flag as it was, and before the
    // dialog opens, so code run from the dialog already sees it.
    m_newAccount = true;
    m_windowFactory->showNewAccountDialog(m_dataModel.get(), m_pump.get(), parent, first, second);
}

}  // namespace cc
}  // namespace Zevaz
