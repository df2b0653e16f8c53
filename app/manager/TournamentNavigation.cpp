// The player's way through tournaments: registration and the lobby's information, the start
// prompt, and the tables a tournament seats him at, invites him to or reports a result on.

#include "app/manager/TournamentNavigation.h"

#include <algorithm>
#include <tuple>

#include "app/manager/AppManagerHelper.h"
#include "app/manager/AppWindows.h"
#include "app/manager/GameOptions.h"
#include "app/manager/ManagerLog.h"
#include "app/manager/SpinPrizePools.h"
#include "app/manager/TableOpener.h"
#include "app/manager/TableWindow.h"
#include "app/manager/TableWindows.h"
#include "app/manager/TextArgs.h"
#include "base/logging/Logger.h"
#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "config/strings/GlobalStrings.h"
#include "controls/form/Form.h"
#include "controls/geometry/Geometry.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/account/ExchangeRates.h"
#include "datamodel/clubs/ClubsStore.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/framework/DialogForm.h"
#include "dialogs/registry/ZevazDialogsHolder.h"
#include "game/events/AnimationEvent.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "protocol/catalogue/FieldKeys.h"
#include "services/notifications/QueuedNotificationSink.h"

namespace Zevaz {
namespace cc {

using cdm::CNotification;
using kel::base::CStringUtf8;
namespace keys = Zevaz::keys;

namespace {

// These types serve here to look up requests still pending, not to send them. The same type covers
// both routes; the last argument of the lookup tells them apart, 2 for the tournament's server and
// 1 for the lobby.
constexpr std::int32_t mtGetLobbyTournamentInfo = 48;
constexpr std::int32_t mtTournamentPrizeDistributionRequest = 195;

}  // namespace

// Registers the player's next entry. Entry indexes start at 0, so the number of entries he already
// has is the next index: with maxEntries 3 and two entries taken, index 2 is registered, and with
// three taken the call ends without a request or a message.
void CTournamentNavigation::registerInTournament(std::uint32_t tournamentId, std::uint32_t playerId,
                                                 gui::IZevazDialog* parent) {
    if (!model())
        return;
    const CTournamentInfoEx tournament =
        model()->tournamentsStore().getTournamentInfo(tournamentId);
    const std::uint32_t entry =
        model()->tournamentsStore().countPlayerEntries(tournamentId, playerId);
    if (entry >= tournament.maxEntries)
        return;
    cdm::CCurrencyExchangeRateInfoEx rate;
    // The rate's fields are passed on in either case; the flag tells whether they are to be used
    // for a conversion.
    const bool convert = model()->accountQueries().getTournamentExchangeRate(tournament, rate);
    registerInTournamentEx(tournament, entry, 0, parent, convert, rate.cf, rate.er, rate.prec);
}

// Sends one registration, at once for an open tournament and after the password box for a private
// one. The entry index is taken as given: the limit on entries is checked in registerInTournament,
// not here.
void CTournamentNavigation::registerInTournamentEx(
    const CTournamentInfoEx& tournament, std::uint32_t entryIndex, std::uint32_t grantTicketId,
    gui::IZevazDialog* parent, bool useCurrencyConversion, std::uint32_t sourceCurrencyId,
    std::int64_t acceptedRate, std::uint32_t acceptedPrecision) {
    if (!model())
        return;
    // A club tournament is paid through the club kept for it; any other through none.
    const std::uint32_t payingClub =
        tournament.club != 0 ? model()->clubs().getTournamentPaymentClub(tournament.id) : 0;
    // The cast goes through the sink type first because a void pointer forgets its type: the
    // address kept must be that of the sink part of the dialog, which can differ from the address
    // of the dialog itself.
    const void* replyTo =
        parent ? static_cast<const void*>(static_cast<IQueuedNotificationSink*>(parent))
               : m_host.requester();
    // Captures copies of the tournament and the payment values, so the registration does not
    // depend on the caller's reference still being alive when the password box answers.
    auto registerWith = [this, tournament, entryIndex, grantTicketId, parent, replyTo,
                         useCurrencyConversion, sourceCurrencyId, acceptedRate, acceptedPrecision,
                         payingClub](const CStringUtf8& password) {
        // The model is checked again because this may run later than the check above. The window
        // factory has the last word through canRegister; without a factory that check is skipped
        // and the request goes out.
        if (!model() ||
            (m_host.windowFactory() && !m_host.windowFactory()->canRegister(
                                           model(), m_host.notificationPump(), tournament, parent)))
            return;
        model()->tournamentRequests().requestRegisterInTournament(
            tournament.id, entryIndex, password, grantTicketId, replyTo, useCurrencyConversion,
            sourceCurrencyId, acceptedRate, acceptedPrecision, payingClub);
    };
    if ((tournament.tournamentFlags & tournament_flags::kPrivate) == 0) {
        registerWith(CStringUtf8());
        return;
    }
    // A private tournament needs the window layer to ask for the password; without it no request
    // is sent. Declining the box also ends the registration, as the callback then does nothing.
    if (m_host.windows())
        m_host.windows()->askTournamentPassword(
            model(), m_host.notificationPump(), tournament, parent,
            [registerWith](bool accepted, const CStringUtf8& text) {
                if (accepted)
                    registerWith(text);
            });
}

// Chooses the route for information and prizes: the tournament's own server while it is connected
// and the tournament is not finished, otherwise the lobby. The model is used unchecked, so callers
// must have made sure it exists, as both request methods do.
bool CTournamentNavigation::tournamentInfoThroughServer(std::uint32_t tournamentId) const {
    const CTournamentInfoEx tournament =
        model()->tournamentsStore().getTournamentInfo(tournamentId);
    // The state counts only when the stored record really is this tournament's. Without a matching
    // record the tournament is taken as unfinished, and the connection alone decides.
    const bool finished =
        tournament.id == tournamentId && (tournament.state == 'D' || tournament.state == 'C');
    return model()->serverManager().isTournamentServerConnected(tournamentId) && !finished;
}

void CTournamentNavigation::requestTournamentInfo(std::uint32_t tournamentId, const void* replyTo) {
    // Id 0 names no tournament (a list row read while its records were being replaced): the
    // room would refuse it, and the refusal's box would tell the player of a tournament he
    // never asked about.
    if (!model() || tournamentId == 0)
        return;
    // An update interval set to 0 lifts the brakes below: requests go out even while the same one
    // is pending, and the lobby route no longer waits for the model to be ready. With any other
    // value, such as the default 30, both conditions hold.
    const bool intervalRule =
        model()->clientConfig().getUInt(kTournamentTablesUpdateInterval, 30) == 0;
    if (tournamentInfoThroughServer(tournamentId)) {
        if (intervalRule || !model()->pendingRequests().isRequestPendingWith(
                                mtGetLobbyTournamentInfo, tournamentId, "tournamentId", 2))
            model()->tournamentRequests().requestServerTournamentInfo(tournamentId, replyTo);
        return;
    }
    // Before the model is ready a lobby request is dropped, not queued, so the caller has to ask
    // again later. The server route above has no such condition.
    if (intervalRule ||
        (m_host.readySeen() && !model()->pendingRequests().isRequestPendingWith(
                                   mtGetLobbyTournamentInfo, tournamentId, "tournamentId", 1)))
        model()->tournamentRequests().requestLobbyTournamentInfo(tournamentId, replyTo);
}

// Follows the same route choice as requestTournamentInfo, but a pending request for the same
// tournament on that route always holds back a second one: neither the interval setting nor the
// model's readiness plays a part.
void CTournamentNavigation::requestTournamentPrizes(std::uint32_t tournamentId,
                                                    const void* replyTo) {
    if (!model() || tournamentId == 0)
        return;
    const bool server = tournamentInfoThroughServer(tournamentId);
    if (model()->pendingRequests().isRequestPendingWith(
            mtTournamentPrizeDistributionRequest, tournamentId, "tournamentId", server ? 2 : 1))
        return;
    if (server)
        model()->tournamentRequests().requestTournamentPrizeDistribution(tournamentId, replyTo);
    else
        model()->tournamentRequests().requestLobbyTournamentPrizeDistribution(tournamentId,
                                                                              replyTo);
}

// Takes the queued record of the tournament, asks the player whether to go there, and on yes opens
// the lobby and confirms every entry he has. Without a queued record for the id nothing is asked.
void CTournamentNavigation::promptTournamentStart(std::uint32_t tournamentId) {
    const auto pending = std::find_if(
        m_pendingTournamentStarts.begin(), m_pendingTournamentStarts.end(),
        [tournamentId](const CTournamentInfoEx& record) { return record.id == tournamentId; });
    if (pending == m_pendingTournamentStarts.end() || !model())
        return;
    // Copied before the erase, which destroys the element the iterator points to. Erasing ahead of
    // the question means a call arriving while the box is open does not find this record again; it
    // is also used up when the player turns out not to be in the list.
    const CTournamentInfoEx tournament = *pending;
    m_pendingTournamentStarts.erase(pending);
    const std::uint32_t me = model()->currentPlayerId();
    const auto players = model()->tournamentsStore().getPlayers(tournamentId);
    const auto mine = std::find_if(players.begin(), players.end(),
                                   [me](const CPlayerInTournamentInfo& p) { return p.id == me; });
    if (mine == players.end())
        return;
    // The ticket flag comes from the first record found for the player, so with several entries
    // that one record chooses between the ticket texts and those naming the buy-in.
    const bool withTicket = mine->withTicket;
    const std::uint32_t entries =
        model()->tournamentQueries().countPlayerEntriesInTournament(tournamentId);
    const CStringUtf8 buyIn = formatFunds(tournament.buyIn, tournament.MT, true, true, false);
    const CStringUtf8 money = moneyTypeConverter().byValue(tournament.MT).text;
    CStringUtf8 question;
    if (entries < 2 && withTicket)
        question = translateWithArgs("confirmation-message.tournament.play-registered-with-ticket",
                                     {tournament.name, tournamentId});
    else if (entries < 2)
        question = translateWithArgs("confirmation-message.tournament.play-registered",
                                     {tournament.name, tournamentId, buyIn, money});
    else if (withTicket)
        question = translateWithArgs(
            "confirmation-message.tournament.play-registered-multy-entry-with-ticket",
            {tournament.name, tournamentId, entries});
    else
        question = translateWithArgs("confirmation-message.tournament.play-registered-multy-entry",
                                     {tournament.name, tournamentId, entries, buyIn, money});
    // The question belongs to the tournament's lobby, registered under the id as text, or else to
    // the main window. If neither gives a form, the window layer asks without a parent; if that is
    // missing too, the answer stays no.
    gui::IZevazDialog* parent = m_registry.findZevazDialog(gui::intToText(tournamentId), false);
    if (!parent)
        parent = m_host.mainWindow();
    auto* form = dynamic_cast<scl::IForm*>(parent);
    const CStringUtf8 caption = globalStrings().text("dlg.messagebox-caption.tournament-start");
    bool yes = false;
    if (form) {
        form->bringToForeground(true);
        yes = form->questionBox(question, caption);
    } else if (m_host.windows()) {
        yes = m_host.windows()->askYesNoNow(caption, question);
    }
    if (!yes)
        return;
    gui::IZevazDialog* lobby = openTournamentLobby(tournamentId, tournament.playerRegistered);
    const void* replyTo =
        lobby ? static_cast<const void*>(static_cast<IQueuedNotificationSink*>(lobby))
              : m_host.requester();
    // Counted again because the number may have changed while the box was open. Entries are
    // confirmed by index, so a count of 3 sends confirmations for 0, 1 and 2.
    const std::uint32_t now =
        model()->tournamentQueries().countPlayerEntriesInTournament(tournamentId);
    for (std::uint32_t i = 0; i < now; ++i)
        model()->tournamentRequests().requestTournamentConfirm(tournamentId, i, replyTo);
}

// Without a model the caller's vector is left as it was, not emptied.
void CTournamentNavigation::updateTournamentEntries(
    std::uint32_t tournamentId, std::uint32_t playerId,
    std::vector<CPlayerInTournamentInfo>& entries) const {
    if (model())
        model()->tournamentsStore().getPlayerEntries(tournamentId, playerId, entries);
}

// Brings a newly seated entry to its table. It finds the table the entry sat at before, restores
// the seat if the player was disconnected or away, then opens a window for the new table and
// closes the old one, or keeps the old window when a re-entry lands at the same table.
void CTournamentNavigation::onNTTournamentSitDown(const CNotification* n) {
    const std::uint32_t tableId = n->objectId();
    const std::uint32_t entry = n->uintParam();
    const CTableInfo table = m_host.seatedTableOf(*n);
    // A table that cannot be resolved, or id 0, ends the handling before any stored reference or
    // window is touched.
    if (table.tableId != tableId || tableId == 0) {
        KEL_LOG_ERROR(managerLog(), "onNTTournamentSitDown: the table ", tableId, " not found!");
        return;
    }
    const std::uint32_t tournamentId = table.tour;
    const CTournamentInfoEx tournament =
        model()->tournamentsStore().getTournamentInfo(tournamentId);
    // A previous table id of 0 means none was found. previousEntry can differ from entry after a
    // re-entry, and the old window's key must be built with the former.
    std::uint32_t previous = 0, previousEntry = entry;
    bool previousFastFold = false, reentrySame = false, reuse = false;
    ITablePlayWindow* previousWindow = nullptr;
    CStringUtf8 previousKey;
    scl::CPosition savedFrame;
    AutoActionStates savedActions;
    const auto tournamentIt = m_tournamentTables.find(tournamentId);
    if (tournamentIt != m_tournamentTables.end()) {
        auto& entries = tournamentIt->second;
        if (entries.count(entry) != 0) {
            std::tie(previous, previousFastFold) = entries[entry];
            KEL_LOG_INFO(managerLog(), "onNTTournamentSitDown: previous table exist ", previous);
        } else if ((tournament.tournamentFlags & tournament_flags::kReEntry) != 0 &&
                   tournament.reEntryTimeLimit != 0 && entry != 0 &&
                   entries.count(entry - 1) != 0) {
            // A re-entry takes the next index, so its earlier table is stored under the index
            // before: entry 2 looks up entry 1. If that table is also the new one, the open window
            // can be carried over instead of replaced.
            std::tie(previous, previousFastFold) = entries[entry - 1];
            previousEntry = entry - 1;
            if (previous == tableId) {
                reentrySame = true;
                KEL_LOG_INFO(managerLog(), "onNTTournamentSitDown: previous table exist ", previous,
                             " [reentry same table]");
            }
        }
        if (previous != 0) {
            previousKey = makeTableDialogKey(previousFastFold, previous, false, previousEntry);
            previousWindow = asPlayWindow(m_registry.findZevazDialog(previousKey, false));
            // A replay window is not the player's live seat, so it is neither replaced nor closed.
            if (previousWindow && previousWindow->isReplay())
                previousWindow = nullptr;
            // Drops the old reference, and the tournament's map with it once empty. After that
            // both the iterator and the entries reference may be dangling, which is why new
            // references are written through m_tournamentTables again.
            const auto forget = [&] {
                entries.erase(previousEntry);
                if (entries.empty())
                    m_tournamentTables.erase(tournamentIt);
            };
            if (previousWindow) {
                // The position and automatic actions are read while the old window still exists,
                // so that its replacement can open in the same place with the same choices.
                if (scl::IForm* form = gui::toForm(previousWindow->tableDialog()))
                    savedFrame = form->formWindow()->getFrameRect();
                savedActions = previousWindow->autoActions().getAutoActionStates();
                forget();
                KEL_LOG_INFO(managerLog(), "onNTTournamentSitDown: previous table dialog exist ",
                             previous, ", ", previousKey);
                reuse = reentrySame;
            } else if (reentrySame) {
                forget();
                KEL_LOG_INFO(managerLog(),
                             "onNTTournamentSitDown: previous table dialog not exist, reentry "
                             "same table from the lobby of the tournament ",
                             previous);
            }
        }
    }
    // The player's own seat at the new table: regained after a short disconnection, or back
    // from being away.
    bool preventLeave = false;
    // A game key of 0 means no game is known for this entry; then there is no seat to look at and
    // no reconnect or return request is sent.
    const std::uint32_t gameKey = model()->tablesStore().findGameKey(tableId, entry, false);
    if (const CGameStatePtr state =
            gameKey != 0 ? model()->gamesStore().lastState(gameKey, false) : nullptr) {
        const std::uint32_t me = model()->currentPlayerId();
        for (std::size_t i = 0; i < state->seats.size(); ++i) {
            const CClientSeat& seat = state->seats[i];
            if (seat.id != me)
                continue;
            if ((seat.flags & seat_flags::kDisconnected) != 0) {
                model()->tableRequests().requestSeatReconnect(
                    tableId, state->playerEntryIdx, static_cast<std::int32_t>(i),
                    model()->tablesStore().getTablePassword(tableId), m_host.requester());
                if (previousKey.isEmpty()) {
                    KEL_LOG_INFO(managerLog(), "onNTTournamentSitDown: first sitdown ");
                } else {
                    // The player is regaining a seat while an earlier table is on record, so
                    // closing the old window must not send a leave command. The test is on the
                    // key, which is set whenever an earlier table was found, even if its window is
                    // gone.
                    preventLeave = true;
                    KEL_LOG_INFO(managerLog(),
                                 "onNTTournamentSitDown: reconnect after tmpDisconnected, prevent "
                                 "leave table command ",
                                 previousKey);
                }
            }
            // Tested apart from the disconnection, since a seat can carry both flags; then the
            // reconnect is requested first and the return from away after it.
            if ((seat.flags & seat_flags::kSittingOut) != 0) {
                model()->tableRequests().requestReturnFromAway(tableId, state->playerEntryIdx,
                                                               m_host.requester());
                KEL_LOG_INFO(managerLog(), "onNTTournamentSitDown: return from away ", previousKey);
            }
            break;
        }
    }
    // A window carried over by a re-entry needs no search. Otherwise an existing window for this
    // table and entry is brought forward, and a new one is made when there is none.
    const bool needNew = !(reentrySame && reuse) && !m_host.findTableWindow(table, entry, true);
    if (needNew) {
        // Stored before the limit is checked, so the entry's table stays on record even if its
        // window is refused.
        m_tournamentTables[tournamentId][entry] = {tableId, isFastFoldTable(table)};
        // The window this entry replaces does not count; the limit may be "no limit".
        const std::int64_t limit =
            static_cast<std::int64_t>(m_tableWindows.openTableLimit()) + (previousWindow ? 1 : 0);
        // With a limit of 4, four windows open and one of them being replaced, the test is 4 >= 5
        // and the new table opens; without a window to replace it is 4 >= 4 and the table is
        // refused. The sum is made in 64 bits so that adding one to a very large limit does not
        // overflow.
        if (m_tableWindows.countCashTableWindows() >= limit) {
            m_host.showTooManyTablesBox(table);
        } else if (previousWindow) {
            // The replacement opens while the old window is still there; the old one is closed
            // further down, after its position and actions have been handed over.
            m_host.openTableWindow(table, entry, true, kNoSeat, &savedFrame, &savedActions, false);
            KEL_LOG_INFO(managerLog(), "onNTTournamentSitDown: showTableDlg [1]");
        } else {
            // The prize spin is shown for a 'P' tournament when no lobby of it is open. Comparing
            // the id keeps a record that is not this tournament's from starting it.
            const bool spin =
                tournament.id == tournamentId && tournament.prizeDistribution == 'P' &&
                (!m_host.windowFactory() ||
                 m_host.windowFactory()->listTournamentLobbies(tournamentId, &m_registry).empty());
            ITablePlayWindow* opened = asPlayWindow(
                m_host.openTableWindow(table, entry, true, kNoSeat, nullptr, nullptr, spin));
            if (spin && opened)
                opened->spinSlotMachine().showSpinSlotMachine(
                    tournament.spinTotalPrizeAmount, m_spinPrizePools.spinPrizePools(tournamentId));
            KEL_LOG_INFO(managerLog(), "onNTTournamentSitDown: showTableDlg [2]");
            return;
        }
    }
    if (!previousWindow)
        return;
    // The leave flag and the reason must be set before closeForm, as they describe the close that
    // follows.
    if (!reentrySame) {
        previousWindow->setPreventLeave(preventLeave);
        previousWindow->noteCloseReason("the tournament seated the player at another table");
        if (scl::IForm* form = gui::toForm(previousWindow->tableDialog()))
            form->closeForm(-1);
        KEL_LOG_INFO(managerLog(),
                     preventLeave ? "onNTTournamentSitDown: previous table close [prevent leave "
                                    "table command] "
                                  : "onNTTournamentSitDown: previous table close [need leave "
                                    "table command] ",
                     previousKey);
    } else {
        // The same window now plays the new entry. Its old reference was dropped by forget and the
        // opening branch was skipped, so the reference is stored here. The registry key must
        // change too, because it contains the entry index: a later sit-down that builds the key
        // for the new entry would otherwise not find this window.
        previousWindow->switchEntry(entry);
        m_tournamentTables[tournamentId][entry] = {tableId, isFastFoldTable(table)};
        m_registry.changeZevazDialogId(
            previousKey, makeTableDialogKey(isFastFoldTable(table), tableId, false, entry));
        KEL_LOG_INFO(managerLog(), "onNTTournamentSitDown: previous table reentry ", previousKey);
    }
}

// Handles the record awaited since awaitTournamentRecord: once it arrives and the tournament is
// running, its lobby and the tables found at login are opened. Updates for tournaments nobody
// waits for end at the first test.
void CTournamentNavigation::onNTTournamentUpdated(const CNotification* n) {
    const std::uint32_t tournamentId = n->objectId();
    const auto it = m_tournamentEntries.find(tournamentId);
    if (it == m_tournamentEntries.end())
        return;
    // Copied and removed before any window opens, so a further update for the tournament does not
    // open the tables again. The removal comes before the state test, so a tournament that has not
    // started is no longer awaited either.
    const auto entries = it->second;
    m_tournamentEntries.erase(it);
    const CTournamentInfoEx tournament =
        model()->tournamentsStore().getTournamentInfo(tournamentId);
    const bool started = tournament.state == 'S' || tournament.state == 'R';
    if (!started)
        return;
    // The lobby stays closed if the player's option says so or for a 'P' tournament; the tables
    // below open in either case.
    if (!m_gameOptions.option(gui::goDontOpenTournLobbyOnStart) &&
        tournament.prizeDistribution != 'P')
        openTournamentLobby(tournamentId, tournament.playerRegistered);
    for (const auto& [entry, reference] : entries)
        m_tableOpener.openTable(model()->tablesStore().getTableInfo(reference.first), entry,
                                nullptr, true);
}

// Confirms the invited entry whether or not a lobby is shown. An invitation to a tournament
// missing from the store is left unanswered.
void CTournamentNavigation::onNTTournamentInvite(const CNotification* n) {
    const std::uint32_t tournamentId = n->objectId();
    const CTournamentInfoEx tournament =
        model()->tournamentsStore().getTournamentInfo(tournamentId);
    if (tournament.id != tournamentId)
        return;
    const std::uint32_t entry = n->uintParam();
    const void* confirmRequester = m_host.requester();
    // Limiting the lobby to entry 0 keeps further entries of the same player from opening it
    // again. If the lobby opens, it becomes the requester of the confirmation; otherwise the
    // manager's sink remains so.
    if (!m_gameOptions.option(gui::goDontOpenTournLobbyOnStart) &&
        tournament.prizeDistribution != 'P' && entry == 0) {
        if (gui::IZevazDialog* lobby =
                openTournamentLobby(tournamentId, tournament.playerRegistered))
            confirmRequester = static_cast<IQueuedNotificationSink*>(lobby);
    }
    model()->tournamentRequests().requestTournamentConfirm(tournamentId, entry, confirmRequester);
}

// Shows the result in the table window of the entry it belongs to, and falls back to a message box
// over the lobby or main window when that table is no longer open.
void CTournamentNavigation::onTournamentResult(const CNotification* n) {
    const CMessage& message = *n->reply();
    const std::uint32_t tournamentId =
        message.get(keys::TournamentResultAfterLateRegistrationFinished::tournamentId);
    const std::uint32_t entry =
        message.get(keys::TournamentResultAfterLateRegistrationFinished::playerEntryIdx);
    const bool withPrize =
        message.get(keys::TournamentResultAfterLateRegistrationFinished::withPrize);
    const CStringUtf8 text = message.get(keys::TournamentResultAfterLateRegistrationFinished::text);
    ITablePlayWindow* last = nullptr;
    // The loop does not stop at the first match: if several windows play this entry, the last one
    // listed shows the result.
    for (ITableWindow* window : m_tableWindows.windows({false, tournamentId, true, false}))
        if (window->playerEntryIndex() == entry)
            last = asPlayWindow(window);
    if (last) {
        if (withPrize)
            last->tournamentResults().showTournamentPrizeResult(text);
        else
            last->tournamentResults().showTournamentResult(text);
        return;
    }
    gui::IZevazDialog* parent = m_registry.findZevazDialog(gui::intToText(tournamentId), true);
    if (!parent)
        parent = m_host.mainWindow();
    scl::IForm* form = gui::toForm(parent);
    // Child dialogs are closed before the result box appears, since that box is itself opened over
    // the same parent.
    if (form)
        form->closeChildDialogs();
    if (withPrize) {
        if (m_host.windows())
            m_host.windows()->showSkinnedMessageBox(
                parent, "/tourskinmsgbox", text,
                globalStrings().text("dlg.tourskinmsgbox.caption"));
    } else if (form) {
        form->infoBoxAsync(text, globalStrings().text("common-string.gameserver"), {});
    } else {
        m_host.showInfoBox(text, globalStrings().text("common-string.gameserver"));
    }
}

// Returns null without a window factory, so callers that want the lobby as requester must fall
// back to the manager's sink, as the start prompt and the invitation do.
gui::IZevazDialog* CTournamentNavigation::openTournamentLobby(std::uint32_t tournamentId,
                                                              bool flag) {
    if (!m_host.windowFactory())
        return nullptr;
    return m_host.windowFactory()->openTournamentLobby(model(), m_host.notificationPump(),
                                                       tournamentId, flag, &m_registry);
}

void CTournamentNavigation::awaitTournamentRecord(std::uint32_t tournamentId, std::uint32_t tableId,
                                                  bool fastFold,
                                                  const std::vector<std::uint32_t>& entries) {
    // Tested before the entries are stored, so the first table of a tournament asks for its record
    // and a second one just joins the wait. An empty entry list stores nothing, and the next call
    // for that tournament asks again.
    if (m_tournamentEntries.count(tournamentId) == 0)
        requestTournamentInfo(tournamentId, m_host.requester());
    for (std::uint32_t entry : entries)
        m_tournamentEntries[tournamentId][entry] = {tableId, fastFold};
}

// Drops references and queued prompts but closes no windows. A logout uses forgetLoginEntries
// instead, which leaves the seated tables and start prompts in place.
void CTournamentNavigation::clear() {
    m_pendingTournamentStarts.clear();
    m_tournamentTables.clear();
    m_tournamentEntries.clear();
}

}  // namespace cc
}  // namespace Zevaz
