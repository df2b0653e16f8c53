/*
 * Decides what a lobby's action buttons and title bar show, and sends the wait-list request behind
 * one of them. The deciding functions are free functions that keep no state: each call reads the
 * data model afresh and returns a plain value, so a caller has to ask again after the login, the
 * selection or a pending request changes. The wait-list click may first go through a password
 * question, and both ways end in the same toggle, which picks join or leave from the store at that
 * moment.
 */
#include "lobby/shared/LobbyActionRules.h"

#include <QPointer>

#include "app/manager/AppWindows.h"
#include "config/MiniConfig.h"
#include "controls/window/Window.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/framework/ZevazDialog.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/Placeholders.h"
#include "lobby/shared/ProductTitle.h"
#include "lobby/shared/TablePlayerRows.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// The requests whose answer the buttons wait for.
constexpr std::int32_t kJoinWaitListRequest = 12;
constexpr std::int32_t kRegisterRequest = 45;
constexpr std::int32_t kUnregisterRequest = 46;

}  // namespace

bool offersWaitList(const CTableInfo& table) {
    // The seats test keeps a table with no seat count from passing as full: 0 players of 0 seats
    // would otherwise satisfy plrs >= seats. With 9 seats, 9 players make it full and 8 do not.
    const bool full = table.seats > 0 && table.plrs >= table.seats;
    return full && table.balancedMode == '_' && (table.tableFlags & table_flags::kFastFold) == 0;
}

// The result starts from the defaults of CWaitListButton and is filled in only for a configured,
// logged-in client with a table and no join on the way. The table may be null.
CWaitListButton waitListButton(const cdm::IDataModelBasics& basics,
                               const cdm::CServerManager& servers, const cdm::CTablesStore& tables,
                               const CTableInfo* table) {
    CWaitListButton out;
    // The order matters: the null test guards the later reads of the table, and the session is
    // asked only once the configuration is there.
    if (!table || !basics.isConfigured() || !basics.session().loggedIn ||
        basics.pendingRequests().isRequestPending(kJoinWaitListRequest, 0))
        return out;
    out.enabled = offersWaitList(*table) && servers.isTableServerConnected(table->tableId);
    // Leaving is offered only on an enabled button, so a player already in the list of a table
    // that has since got a free seat sees neither action.
    out.leaves = out.enabled && tables.isInWaitList(table->tableId, basics.currentPlayerId());
    return out;
}

void toggleWaitListPlace(gui::IZevazDialog& window, const CWaitListRequests& waitList,
                         const CTableInfo& table, const CStringUtf8& password,
                         const void* requester) {
    // The table's game server is held while the request goes: a table only listed has no
    // connection of its own yet.
    const cdm::CServerRef server =
        cdm::CServerRef::fromServerId(*window.dataModel(), table.tableId, cdm::CServerRef::kTable);
    // Membership is read when the request is sent, not when the button was drawn, so the store's
    // current state decides the direction. The password matters only for joining.
    if (waitList.tables.isInWaitList(table.tableId, window.modelBasics()->currentPlayerId()))
        waitList.requests.requestLeaveWaitList(table.tableId, requester);
    else
        waitList.requests.requestJoinWaitList(table.tableId, password, requester);
}

void toggleWaitListAsked(cc::IAppWindows* windows, gui::IZevazDialog& window,
                         const CWaitListRequests& waitList, const CTableInfo& table,
                         const void* requester) {
    // Only a private table needs the question. Without a windows object nobody can be asked, and
    // the request goes at once with an empty password.
    if ((table.tableFlags & table_flags::kPrivate) == 0 || !windows) {
        toggleWaitListPlace(window, waitList, table, {}, requester);
        return;
    }
    // The answer may come after the window has closed. The callback holds the window by plain
    // reference, so this guarded pointer, which turns null when the object is destroyed, must be
    // tested before that reference is used.
    const QPointer<QObject> alive = window.windowObject();
    windows->askTablePassword(
        window.dataModel(), window.pump(), waitList.tables.getTablePermanentInfo(table.tableId),
        &window,
        [&window, waitList, alive, table, requester](bool confirmed, const CStringUtf8& password) {
            // The table was captured by value, so the answer still concerns the table that was
            // clicked even if the selection has moved on. A cancelled question sends nothing.
            if (confirmed && !alive.isNull())
                toggleWaitListPlace(window, waitList, table, password, requester);
        });
}

CDetailsButtonsInput tournamentButtonsInput(const cdm::IDataModelBasics& basics,
                                            const cdm::CTournamentQueries& registrations,
                                            const cdm::CTournamentsStore& tournaments,
                                            std::uint32_t selectedId,
                                            const CTournamentInfoEx& selected) {
    CDetailsButtonsInput input;
    input.configured = basics.isConfigured();
    const bool loggedIn = input.configured && basics.session().loggedIn;
    // Registration goes by the selected id alone, so it can be true while the tournament's record
    // has not caught up. An id of 0 means no selection.
    input.registered =
        loggedIn && selectedId != 0 && registrations.isRegisteredInTournament(selectedId);
    // The record must belong to the selected id; one left from another tournament does not count
    // as selected.
    input.selected = selectedId != 0 && selected.id == selectedId;
    input.registerPending = basics.pendingRequests().isRequestPending(kRegisterRequest, 0);
    input.unregisterPending = basics.pendingRequests().isRequestPending(kUnregisterRequest, 0);
    if (input.registered) {
        const std::uint32_t entries = registrations.countPlayerEntriesInTournament(selectedId);
        // Entries are indexed from 0, so with 3 entries the status at index 2 is read. The test
        // for entries > 0 comes first because 0 - 1 would wrap around in the unsigned type.
        input.lastEntryMayReEnter =
            entries > 0 &&
            tournaments.getEntryStatus(selectedId, entries - 1).reEntryAllowedPersonal;
    }
    return input;
}

CStringUtf8 lobbyWindowTitle(const cdm::IDataModelBasics& basics,
                             const cdm::CPlayerAccountStore& accountStore,
                             const ILocalizedTexts& texts) {
    CStringUtf8 title = basics.clientConfig().brandName();
    // The configured brand name wins; the built-in product title stands in when it is empty. A
    // guest sees just this name, a logged-in player the localized text with the name and his own.
    if (title.isEmpty())
        title = kProductTitle;
    if (!basics.isConfigured() || !basics.session().loggedIn)
        return title;
    const cdm::CUserDetails account = accountStore.details();
    const bool displayName =
        basics.clientConfig().get(&CMiniConfigValues::UseDisplayNameInsteadOfNickInClient);
    return formatWithStrings(
        texts.getString("dlg.mainlobby.fullwindowtitle"), title,
        utils::shownPlayerName(account.nickName, account.displayName, displayName));
}

void showLobbyWindowTitle(const cdm::IDataModelBasics& basics,
                          const cdm::CPlayerAccountStore& account, const ILocalizedTexts& texts,
                          scl::IWindow& window) {
    const CStringUtf8 title = lobbyWindowTitle(basics, account, texts);
    CStringUtf8 shown;
    window.getText(shown);
    // The text is written only when it differs, so repeated refreshes leave an unchanged title
    // alone.
    if (shown != title)
        window.setText(title);
}

}  // namespace Zevaz::forms
