// Opening table windows: the window of an entry, the server's go-to, the tables found at login,
// play now and reserved seats.

#include <QApplication>
#include <QEventLoop>
#include <QPointer>

#include <algorithm>

#include "app/manager/AppAnalytics.h"
#include "app/manager/AppDialogs.h"
#include "app/manager/AppManager.h"
#include "app/manager/AppManagerHelper.h"
#include "app/manager/AppWebServices.h"
#include "app/manager/GameOptions.h"
#include "app/manager/ManagerLog.h"
#include "app/manager/SpinPrizePools.h"
#include "app/manager/TableLayouts.h"
#include "app/manager/TableMessages.h"
#include "app/manager/TableOpener.h"
#include "app/manager/TableWindows.h"
#include "app/manager/TextArgs.h"
#include "app/manager/TournamentNavigation.h"
#include "base/logging/Logger.h"
#include "config/converters/EnumConverters.h"
#include "config/strings/GlobalStrings.h"
#include "controls/form/Form.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/lobby/PlayerTablesStore.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/framework/DialogForm.h"
#include "game/events/AnimationEvent.h"
#include "game/format/TournamentTexts.h"
#include "game/history/GameHistory.h"
#include "game/rules/GameParameters.h"
#include "game/seats/Seat.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/PlayerRecords.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TournamentInfo.h"
#include "services/common/WaitCursor.h"
#include "services/notifications/NotificationPump.h"
#include "services/system/AppFolders.h"

namespace Zevaz {
namespace cc {

using cdm::CNotification;
using kel::base::CStringUtf8;
namespace keys = Zevaz::keys;

namespace {

// Checked against the reply's type before its fields are read in onPlayNowResponse.
constexpr std::int32_t mtClientPlayNowResponse = 268;

CStringUtf8 tableText(const char* key) {
    return globalStrings().text(key);
}

CStringUtf8 decimal(std::int64_t value) {
    return CStringUtf8(std::to_string(value).c_str());
}

}  // namespace

// The key is made of the fast-fold flag, the table id, a false for "not a replay" and the entry,
// so one table may have a window for each entry. It must be built as in openTableWindow, or an
// open window would be missed and a second one made.
ITablePlayWindow* CAppManager::findTableWindow(const CTableInfoPermanent& table,
                                               std::uint32_t entryIndex, bool bringForward) {
    ITablePlayWindow* window = asPlayWindow(m_dialogs->findZevazDialog(
        makeTableDialogKey(isFastFoldTable(table), table.tableId, false, entryIndex),
        bringForward));
    return window && !window->isReplay() ? window : nullptr;
}

// Prefers the text that names the tournament and falls back to the general one. The fallback
// serves cash tables, a string table without the tournament text, and a tournament whose record is
// not in the store.
void CAppManager::showTooManyTablesBox(const CTableInfoPermanent& table) {
    const CStringUtf8 limit = decimal(m_tableWindows->openTableLimit());
    CStringUtf8 text;
    if (table.tour != 0 &&
        globalStrings().contains("error-message.too-many-open-tables-tournament")) {
        const CTournamentInfoEx tournament =
            m_dataModel->tournamentsStore().getTournamentInfo(table.tour);
        // A record with another id means the store did not have this tournament, so its name
        // cannot be used.
        if (tournament.id == table.tour)
            text = translateWithArgs("error-message.too-many-open-tables-tournament",
                                     {tournament.name, limit});
    }
    if (text.isEmpty())
        text = translateWithArgs("error-message.too-many-open-tables", {limit});
    m_dialogs->showErrorBox(text, kProductName, true);
}

// Returns the window already open for this table and entry, or makes, shows and places a new one.
// An open window is returned as it is: seat, frame, autoActions and windowFlag apply to new
// windows. Null means that no window could be made.
gui::IZevazDialog* CAppManager::openTableWindow(const CTableInfoPermanent& table,
                                                std::uint32_t entryIndex, bool bringForward,
                                                std::int32_t seat, const scl::CPosition* frame,
                                                const AutoActionStates* autoActions,
                                                bool windowFlag) {
    const CStringUtf8 key =
        makeTableDialogKey(isFastFoldTable(table), table.tableId, false, entryIndex);
    if (ITableWindow* open = findTableWindow(table, entryIndex, bringForward))
        return open->tableDialog();
    if (!m_windowFactory || !m_dataModel)
        return nullptr;
    gui::IZevazDialog* mainWindow = m_dialogs->mainWindow();
    scl::IForm* mainForm = gui::toForm(mainWindow);
    // A tournament's table opened while the player is busy in the lobby, or in a dialog over
    // it, goes behind the lobby; one asked to the front (the tournament seating the player at
    // it, his own click) comes to the front: left behind, he would not know his play began.
    QWidget* const lobbyWidget = mainForm ? mainForm->formWindow()->qtWidget() : nullptr;
    // Null when no window of this application is active; the lobby is then not kept in front.
    QWidget* const active = QApplication::activeWindow();
    const CStringUtf8 channel = m_webServices->clientChannel().toLower();
    // The search answers a position below the text's size when the word is found. All the
    // conditions must hold: a tournament table, not asked to the front, on a desktop channel, with
    // the lobby or a direct child of it active.
    const bool keepLobbyInFront = !bringForward && table.tour != 0 && lobbyWidget &&
                                  channel.find("desktop") < channel.byteSize() && active &&
                                  (active == lobbyWidget || active->parentWidget() == lobbyWidget);
    ITablePlayWindow* window = nullptr;
    {
        // The cursor lasts to the end of this block, so it is restored before the pump is told of
        // the window.
        CWaitCursor waitCursor;
        gui::IZevazDialog* created = m_windowFactory->createTableWindow(
            m_dataModel.get(), m_pump.get(), table, entryIndex, m_dialogs.get());
        // Set before the top-level window is created and shown, so that the window knows it from
        // the start.
        if (ITableWindow* fresh = asTableWindow(created))
            fresh->setOpenedForSpin(windowFlag);
        if (scl::IForm* form = gui::toForm(created))
            if (!form->formWindow()->isCreated())
                form->createTopLevel(nullptr);
        // Fetched from the registry by key instead of using the created pointer. A window that is
        // not registered under this key counts as not opened, and the method then returns null.
        window = asPlayWindow(m_dialogs->findZevazDialog(key, false));
        if (window) {
            scl::IForm* form = gui::toForm(window->tableDialog());
            if (form) {
                if (keepLobbyInFront) {
                    // Shown behind the lobby without taking the focus.
                    if (QWidget* widget = form->formWindow()->qtWidget())
                        widget->setAttribute(Qt::WA_ShowWithoutActivating);
                }
                form->formWindow()->show(true);
                if (frame)
                    form->setFrameRect(*frame);
            }
            m_layouts->placeInTablesLayout(window->tableDialog());
            // A frame given by the caller, such as that of an earlier window, takes precedence:
            // the new window is not moved beside the others. The tables layout is consulted in
            // both cases.
            if (!frame)
                m_layouts->placeBesideOpenTables(window->tableDialog());
            if (autoActions)
                window->autoActions().setAutoActionStates(*autoActions);
            if (keepLobbyInFront) {
                // Done after showing and placing, since those steps may change the stacking order.
                // The lobby is raised first and then made active.
                lobbyWidget->raise();
                mainForm->activate();
            } else if (bringForward && form) {
                form->bringToForeground(true);
            }
            auto opened = std::make_unique<CNotification>(ntTableWindowOpened, table.tableId);
            // The notification carries the table as its object and the entry as its parameter, so
            // listeners can tell two entries at one table apart.
            opened->setUintParam(entryIndex);
            m_dataModel->postNotification(std::move(opened));
            // A seat is taken from here at cash tables alone; in a tournament the player does not
            // choose his seat.
            if (table.tour == 0 && seat != kNoSeat)
                window->seating().takeSeat(seat, false);
        }
    }
    // Told in either case, also when no window came about, so the pump hears that the opening
    // under this key is finished.
    m_pump->tableWindowOpened(key);
    return window ? window->tableDialog() : nullptr;
}

// Shows one hand of a table. The key differs from the live window's in its replay flag, so both
// can be open at once. An open replay is reused and given the new hand; otherwise a window is
// created, shown, placed and then loaded.
gui::IZevazDialog* CAppManager::openReplay(const CTableInfoPermanent& table,
                                           std::uint32_t entryIndex, std::uint32_t gameId) {
    const CStringUtf8 key =
        makeTableDialogKey(isFastFoldTable(table), table.tableId, true, entryIndex);
    ITableReplayWindow* replay = asReplayWindow(m_dialogs->findZevazDialog(key, true));
    if (replay && !replay->isReplay())
        replay = nullptr;
    // Checked after the lookup so that the error appears over the replay already open, if there is
    // one. A zero table id, game type or hand id cannot be replayed.
    if (table.tableId == 0 || table.GT == 0 || gameId == 0) {
        scl::IForm* form = gui::toForm(replay ? replay->tableDialog() : m_dialogs->mainWindow());
        if (form)
            form->errorBox(tableText("error-message.replay.invalid-info"), kProductName);
        else
            m_dialogs->showErrorBox(tableText("error-message.replay.invalid-info"), kProductName,
                                    true);
        return nullptr;
    }
    if (replay) {
        replay->loadHand(gameId);
        return replay->tableDialog();
    }
    if (!m_windows || !m_dataModel)
        return nullptr;
    CWaitCursor waitCursor;
    gui::IZevazDialog* created =
        m_windows->createReplayWindow(m_dataModel.get(), m_pump.get(), table, m_dialogs.get());
    if (ITableWindow* made = asTableWindow(created)) {
        // The table and entry are set before the window is created and before the lookup below,
        // which searches by a key made from the same values.
        made->openTable(table, entryIndex, true);
        if (scl::IForm* form = gui::toForm(created))
            if (!form->formWindow()->isCreated())
                form->createTopLevel(nullptr);
    }
    replay = asReplayWindow(m_dialogs->findZevazDialog(key, false));
    if (replay) {
        if (scl::IForm* form = gui::toForm(replay->tableDialog()))
            form->formWindow()->show(true);
        // Not over the live table the player came from.
        m_layouts->placeBesideOpenTables(replay->tableDialog(), true);
        // Loaded last, when the window is shown and in its place.
        replay->loadHand(gameId);
    }
    return replay ? replay->tableDialog() : nullptr;
}

// ---- the server moves the player ----

CTableInfo CAppManager::seatedTableOf(const CNotification* n) {
    // The seating's own copy is taken in any case, so that none is left behind.
    CTableInfo seated;
    // The store's record is preferred and the cached copy fills in when the store lacks the table.
    // For table 40, a store answer with another id and a cached copy with id 40 give the cached
    // copy. If neither has id 40, the store's answer is returned, so callers compare the id
    // themselves.
    const bool cached = m_dataModel->takeSeatedTableInfo(n, seated);
    CTableInfo table = m_dataModel->tablesStore().getTableInfo(n->objectId());
    if (table.tableId != n->objectId() && cached && seated.tableId == n->objectId())
        table = seated;
    return table;
}

// Opens the table the player is sent to, by the server or by a local request. In order: find the
// table, note a tournament seating, settle the seat number, open within the limit, then take a
// seat left pending by play now.
void CAppManager::onNTGoToTable(const CNotification* n) {
    // The integer parameter serves two purposes: a seat index, or the mark of a local request. It
    // must be told apart before it is used as a seat.
    const bool local = n->intParam() == kLocalGoToSeat;
    const std::uint32_t entry = n->uintParam();
    const std::uint32_t tableId = n->objectId();
    const CTableInfo table = seatedTableOf(n);
    if (tableId == 0 || table.tableId != tableId) {
        KEL_LOG_ERROR(managerLog(), "onNTGoToTable: the table ", tableId, " not found!");
        return;
    }
    if (table.tour != 0 && m_dataModel->currentPlayerId() != 0) {
        // The seating is noted if the store lists the player at this very table. A go-to for a
        // table he merely watches is not recorded as his.
        const cdm::CPlayerTablesResult seated =
            m_dataModel->playerTables().collectForPlayer(m_dataModel->currentPlayerId());
        for (const auto& listed : seated.tables) {
            if (listed.tableId == tableId) {
                m_tournaments->noteSeatedTable(table.tour, entry, tableId, isFastFoldTable(table));
                break;
            }
        }
    }
    // With 6 seats, 0 to 5 are accepted, while 6 or -2 would be logged and replaced by kNoSeat,
    // unless one of them is the mark itself. The negative test comes before the cast, which would
    // turn a negative number into a huge one. A wrong seat does not stop the table from opening.
    std::int32_t seat = n->intParam();
    if (local) {
        seat = kNoSeat;
    } else if (seat != kNoSeat && (seat < 0 || static_cast<std::uint32_t>(seat) >= table.seats)) {
        KEL_LOG_ERROR(managerLog(), "seatIdx is wrong: ", seat);
        seat = kNoSeat;
    }
    ITablePlayWindow* window = nullptr;
    // A table already open passes even at the limit, since it adds no window. With the limit
    // reached and no such window, the box is shown and window stays null.
    if (m_tableWindows->countCashTableWindows() < m_tableWindows->openTableLimit() ||
        findTableWindow(table, entry, false)) {
        // A local request brings the window to the front; one from the server passes false and may
        // leave a tournament table behind the lobby.
        window = asPlayWindow(openTableWindow(table, entry, local, seat, nullptr, nullptr, false));
    } else {
        showTooManyTablesBox(table);
    }
    // A local request leaves the pending seat in place for the server's go-to that may follow.
    if (local)
        return;
    const auto pending = m_pendingSeats.find(tableId);
    if (pending != m_pendingSeats.end()) {
        // Copied first, because erasing makes the iterator invalid. The entry goes even when no
        // window opened, so the seat is not taken at some later opening.
        const std::int32_t pendingSeat = pending->second;
        m_pendingSeats.erase(pending);
        if (window && pendingSeat != kNoSeat)
            window->seating().takeSeat(pendingSeat, true);
    }
}

// Opens the tables the player already sits at. Only the answer to the request stored by
// awaitPlayerTables is used; zero means that none is awaited, so a notification with object id
// zero is turned away as well.
void CAppManager::onNTPlayerFoundTablesUpdated(const CNotification* n) {
    if (n->objectId() != m_pendingFindTablesRequest || m_pendingFindTablesRequest == 0)
        return;
    const cdm::CPlayerTablesResult result =
        m_dataModel->playerTables().getPlayerTables(m_pendingFindTablesRequest);
    // Counted on by hand through the loop. With a limit of 4 and 3 windows open, the first table
    // accepted makes it 4 and the remaining cash tables are passed over.
    int count = m_tableWindows->countCashTableWindows();
    for (const auto& listed : result.tables) {
        const CTableInfo table = m_dataModel->tablesStore().getTableInfo(listed.tableId);
        if (table.tour != 0) {
            // Tournament tables are handed to the tournament navigation with their entries. They
            // neither test nor raise the count here.
            m_tournaments->awaitTournamentRecord(table.tour, listed.tableId, isFastFoldTable(table),
                                                 listed.entryIdxs);
            continue;
        }
        if (findTableWindow(table, 0, true))
            continue;
        // The order matters: openTable acts, so it comes last and runs after the rule, the limit
        // and the pending request have been checked. A table being selected already is not asked
        // for twice.
        if (m_tableOpener->passesTagRule(table) && count < m_tableWindows->openTableLimit() &&
            !m_dataModel->pendingRequests().isRequestPendingWith(mtSelectTable, listed.tableId,
                                                                 "tableId", 2) &&
            m_tableOpener->openTable(table, 0, m_dialogs->mainWindow(), false))
            ++count;
    }
}

// ---- play now and reserved seats ----

void CAppManager::requestTablesFor(const CMessage& request) {
    // Asks for the lists that should contain the tables of a play-now answer. A game type in the
    // request settles it; otherwise the types are read from its strategy text, and failing that
    // the list is requested with type 0.
    const std::int32_t gameType = request.get(keys::ClientPlayNowRequest::gameType);
    if (gameType != 0) {
        m_dataModel->lobbyRequests().requestTablesList(gameType, true, requester());
        return;
    }
    bool sent = false;
    // Parts are split at semicolons and types at commas. From "Speed=1; GameTypes=A, B" the second
    // part gives "A, B", and one request goes out for each name the converter knows, a name of
    // value 0 being passed over.
    const CStringUtf8 strategy = request.get(keys::ClientPlayNowRequest::strategy);
    for (const CStringUtf8& part : strategy.split(";")) {
        const CStringUtf8 trimmed = part.trimmed();
        if (!trimmed.startsWith("GameTypes="))
            continue;
        // The pointer may be moved past the prefix because startsWith has just proved that it is
        // there.
        const CStringUtf8 list =
            CStringUtf8(trimmed.c_str() + std::string("GameTypes=").size()).trimmed();
        for (const CStringUtf8& piece : list.split(",")) {
            const std::int32_t type = gameTypeConverter().byName(piece.trimmed()).value;
            if (type != 0) {
                m_dataModel->lobbyRequests().requestTablesList(type, true, requester());
                sent = true;
            }
        }
        // The first GameTypes part decides, even if none of its names was known.
        break;
    }
    if (!sent)
        m_dataModel->lobbyRequests().requestTablesList(0, true, requester());
}

// Handles the server's choice of tables for play now. A refusal is tracked and shown as a warning.
// On success a seat is taken at once where the window is open; elsewhere it is kept in
// m_pendingSeats until the table's window or record arrives.
void CAppManager::onPlayNowResponse(const CNotification* n) {
    const CMessage* reply = n->reply();
    const CMessage* request = n->request();
    if (!reply || !request || reply->typeId() != mtClientPlayNowResponse)
        return;
    if (!reply->get(keys::ClientPlayNowResponse::success)) {
        const CStringUtf8 text = reply->get(keys::ClientPlayNowResponse::text);
        m_analytics->trackException(text, false);
        m_dialogs->showWarningBox(text, tableText("common-string.server"), true);
        return;
    }
    try {
        const bool withSitdown = request->get(keys::ClientPlayNowRequest::withSitdown);
        for (const auto& entry : reply->get(keys::ClientPlayNowResponse::tableSeats)) {
            const CTableSeat& seat = entry.second;
            const std::uint32_t tableId = seat.tableId;
            const CTableInfo table = m_dataModel->tablesStore().getTableInfo(tableId);
            // kNoSeat keeps the table in the map without a seat to claim: the table is still
            // opened, but no seat is asked for afterwards.
            const std::int32_t wanted =
                withSitdown ? kNoSeat : static_cast<std::int32_t>(seat.seatIdx);
            // An unknown table comes back with another id, and zero would match an empty record,
            // so both are tested.
            if (table.tableId == tableId && tableId != 0) {
                if (ITablePlayWindow* window = findTableWindow(table, 0, true)) {
                    window->seating().takeSeat(static_cast<std::int32_t>(seat.seatIdx), false);
                } else {
                    // Stored before the opening, because onNTGoToTable looks the seat up when the
                    // player is sent to the table.
                    m_pendingSeats[tableId] = wanted;
                    m_tableOpener->openTable(table, 0, m_dialogs->mainWindow(), true);
                }
            } else {
                // The table is not known yet. The entry waits in the map, and
                // onNTTablesListUpdated opens the table once the requested list has brought its
                // record.
                m_pendingSeats[tableId] = wanted;
                requestTablesFor(*request);
            }
        }
    } catch (const std::exception& e) {
        // A failure while handling the seats ends the loop and is shown to the player. Entries
        // stored before it stay pending.
        m_dialogs->showErrorBox(
            translateWithArgs("error-message.play-now.unknown-error", {CStringUtf8(e.what())}),
            tableText("common-string.server"), true);
    }
}

// Goes through the seats that waited for their table's record. A table still unknown stays for the
// next update.
void CAppManager::onNTTablesListUpdated(const CNotification*) {
    // Opening a table may change the map: walk a copy of its keys.
    std::vector<std::uint32_t> ids;
    for (const auto& [id, seat] : m_pendingSeats)
        ids.push_back(id);
    for (std::uint32_t id : ids) {
        // Searched again for each id, since an earlier step of this loop may have removed the
        // entry.
        const auto it = m_pendingSeats.find(id);
        if (it == m_pendingSeats.end())
            continue;
        const CTableInfo table = m_dataModel->tablesStore().getTableInfo(id);
        if (table.tableId != id)
            continue;
        if (ITablePlayWindow* window = findTableWindow(table, 0, true)) {
            // Read before the erase that makes the iterator invalid. The entry is dropped before
            // the seat is asked for, so it cannot be used twice.
            const std::int32_t seat = it->second;
            m_pendingSeats.erase(it);
            if (seat != kNoSeat)
                window->seating().takeSeat(seat, false);
        } else {
            // The entry stays in the map here: the seat is taken when onNTGoToTable finds it.
            m_tableOpener->openTable(table, 0, m_dialogs->mainWindow(), true);
        }
    }
}

void CAppManager::onNTTableSeatReserved(const CNotification* n) {
    const std::uint32_t tableId = n->objectId();
    const std::int32_t seat = n->intParam();
    const std::uint32_t entry = n->uintParamNamed("playerEntryIdx");
    const std::int32_t timeout = n->intParamNamed("timeout");
    // The reservation replaces a seat remembered from play now; left in the map, the old one would
    // be claimed when the window opens.
    m_pendingSeats.erase(tableId);
    const CTableInfo table = m_dataModel->tablesStore().getTableInfo(tableId);
    if (ITablePlayWindow* window = findTableWindow(table, entry, true)) {
        window->seating().takeSeat(seat, true);
        return;
    }
    // With an open window the seat is taken directly. Without one the player is asked, except at
    // fast-fold tables, where nothing further happens.
    if (isFastFoldTable(table))
        return;
    // The question has a time limit, so a main window in the background is flashed to call the
    // player back.
    if (scl::IForm* main = gui::toForm(m_dialogs->mainWindow()))
        if (!main->isActiveWindow(false))
            main->flash(true);
    if (m_windows)
        m_windows->showSeatReservedQuestion(m_dataModel.get(), m_pump.get(), timeout, tableId,
                                            seat);
}

// Continues after the player's answer to a wait-list offer. Any tag other than "OK" gives up the
// place in the list. On "OK" the offered seat is taken if the window is open; otherwise the table
// is subscribed to.
void CAppManager::onWaitListAnswer(const CNotification* n) {
    const std::uint32_t tableId = n->objectId();
    if (n->tag() != "OK") {
        m_dataModel->tableRequests().requestLeaveWaitList(tableId, requester());
        return;
    }
    const CTableInfo table = m_dataModel->tablesStore().getTableInfo(tableId);
    if (ITablePlayWindow* window = findTableWindow(table, 0, true)) {
        window->seating().takeSeat(n->intParam(), false);
        return;
    }
    // Uses entry 0 and the password the store holds for this table, so the player is not asked for
    // it here.
    m_dataModel->tableRequests().requestSubscribeTable(
        tableId, 0, m_dataModel->tablesStore().getTablePassword(tableId), requester());
}

}  // namespace cc
}  // namespace Zevaz
