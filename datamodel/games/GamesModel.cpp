// The data model's part for games: the games store and its owner seam, the history cursor's
// steps, the hand-history settings and the game-state handlers.
#include <memory>
#include <utility>

#include "base/logging/Logger.h"
#include "base/system/Files.h"
#include "base/text/Exceptions.h"
#include "datamodel/games/GameHandlers.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "datamodel/tables/TableRequests.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "game/state/RummyClientGameState.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;
using kel::base::system::CCriticalSectionLock;

namespace {

kel::base::logging::CLogger s_log("CDM.Handlers");

// SitDown requests, and the kind that tells a window its player sat down.
constexpr int kSitDownType = 11;
constexpr std::int32_t kSeatedNotification = 51;

// What the games store asks of the model it lives in.
class CModelGamesOwner : public IGamesStoreOwner {
public:
    explicit CModelGamesOwner(CClientDataModel& model) : m_model(model) {}

    CTournamentLevelInfo levelInfoOf(std::uint32_t tournId) const override {
        return m_model.tournamentsStore().getLevelInfo(tournId);
    }
    bool tableGameType(std::uint32_t tableId, std::int32_t& gameType) const override {
        return m_model.tableGameTypeOf(tableId, gameType);
    }
    bool showDisplayNames() const override {
        // The choice picks the second text only when the client-wide option is set.
        return m_model.selectLayoutVariant("n", "d") == "d";
    }

private:
    CClientDataModel& m_model;
};

}  // namespace

std::shared_ptr<IGamesStoreOwner> CClientDataModel::makeGamesOwner(CClientDataModel& model) {
    return std::make_shared<CModelGamesOwner>(model);
}

bool CClientDataModel::nextHistoryStep(CHistoryCursor& cursor, CHistoryStep& step, bool alternate) {
    return CHistoryWalker(*m_games, m_notifications, displayOption()).next(cursor, step, alternate);
}

bool CClientDataModel::previousHistoryStep(CHistoryCursor& cursor, CHistoryStep& step,
                                           bool alternate) {
    return CHistoryWalker(*m_games, m_notifications, displayOption())
        .previous(cursor, step, alternate);
}

void CClientDataModel::setLayoutVariantChoice(std::shared_ptr<const ILayoutVariantChoice> choice) {
    CCriticalSectionLock lock(m_gamesHooksLock);
    m_layoutChoice = std::move(choice);
}

void CClientDataModel::setHandHistoryService(std::shared_ptr<IHandHistoryService> service) {
    CCriticalSectionLock lock(m_gamesHooksLock);
    m_handHistory = std::move(service);
}

std::shared_ptr<IHandHistoryService> CClientDataModel::handHistoryService() const {
    CCriticalSectionLock lock(m_gamesHooksLock);
    return m_handHistory;
}

CStringUtf8 CClientDataModel::selectLayoutVariant(const CStringUtf8& first,
                                                  const CStringUtf8& second) const {
    std::shared_ptr<const ILayoutVariantChoice> choice;
    {
        CCriticalSectionLock lock(m_gamesHooksLock);
        choice = m_layoutChoice;
    }
    return choice ? choice->selectLayoutVariant(first, second) : first;
}

// ---- hand-history settings ----

void CClientDataModel::setHandHistorySettings(bool enabled, const CStringUtf8& folder,
                                              std::int32_t days) {
    CCriticalSectionLock lock(m_modelLock);
    m_handHistoryEnabled = enabled;
    m_handHistoryFolder = folder;
    m_handHistoryDays = days;
}

bool CClientDataModel::handHistoryEnabled() const {
    CCriticalSectionLock lock(m_modelLock);
    return m_handHistoryEnabled;
}

CStringUtf8 CClientDataModel::handHistoryFolder() const {
    CCriticalSectionLock lock(m_modelLock);
    return m_handHistoryFolder;
}

std::int32_t CClientDataModel::handHistoryDays() const {
    CCriticalSectionLock lock(m_modelLock);
    return m_handHistoryDays;
}

CStringUtf8 CClientDataModel::playerHandHistoryFolder() const {
    // The folder is named after the name the player logged in with.
    const CStringUtf8 login = m_session.getLoginName();
    CCriticalSectionLock lock(m_modelLock);
    return playerHandHistoryFolderOf(m_handHistoryFolder, login);
}

void CClientDataModel::onHandWritten(std::uint32_t gameKey) {
    m_games->markWritten(gameKey);
    removeOldHandHistory();
}

void CClientDataModel::rememberOpenedEntry(std::uint32_t tableId, std::uint32_t playerEntryIdx) {
    CCriticalSectionLock lock(m_modelLock);
    m_openedEntry = {tableId, playerEntryIdx};
}

bool CClientDataModel::takeOpenedEntry(std::uint32_t tableId, std::uint32_t playerEntryIdx) {
    CCriticalSectionLock lock(m_modelLock);
    if (tableId == 0 || m_openedEntry != std::make_pair(tableId, playerEntryIdx))
        return false;
    m_openedEntry = {0, 0};
    return true;
}

void CClientDataModel::removeOldHandHistory() {
    const CStringUtf8 folder = playerHandHistoryFolder();
    const std::int32_t days = handHistoryDays();
    // Days of 0 or less keep every file: the default of -1 must never mean "delete all".
    if (folder.isEmpty() || !handHistoryExpires(days))
        return;
    if (const std::shared_ptr<IHandHistoryService> service = handHistoryService())
        service->removeOldFiles(folder, days);
}

void CClientDataModel::saveHandText(std::uint32_t gameKey, const CStringUtf8& text) {
    m_games->saveHandText(gameKey, text);
}

// ---- game states ----

namespace {

bool sameSeatHolder(const CTablePlayerInfo& a, const CTablePlayerInfo& b) {
    return a.playerId == b.playerId && a.playerEntryIdx == b.playerEntryIdx &&
           a.isWithinEntryCount() == b.isWithinEntryCount();
}

// Whether the stored players are those the merge below makes of the state's seats, in the same
// order, with the same figures: then the store keeps its list as it is.
bool storedPlayersStay(const std::vector<CTablePlayerInfo>& stored,
                       const CClientGameStateBase& state, bool betweenHands) {
    if (stored.empty())
        return false;  // the merge makes the table's entry
    std::size_t k = 0;
    for (const CClientSeat& seat : state.seats) {
        if (!seat.isOccupied())
            continue;
        const auto holds = [&seat](const CTablePlayerInfo& p) {
            return p.playerId == seat.id && p.playerEntryIdx == seat.pei &&
                   p.isWithinEntryCount() == (seat.pei < seat.ec);
        };
        if (k >= stored.size() || std::find_if(stored.begin(), stored.end(), holds) !=
                                      stored.begin() + static_cast<std::ptrdiff_t>(k))
            return false;
        const CTablePlayerInfo& p = stored[k++];
        const bool takesCash = (seat.flags & seat_flags::kDealt) == 0 || betweenHands;
        if (p.playerNick != seat.nk || p.playerCity != seat.ct || p.displayName != seat.dn ||
            p.playerRate != seat.pr || p.playerLevel != seat.lvl ||
            (takesCash && p.cash != seat.stack))
            return false;
    }
    return k == stored.size();
}

CTablePlayerInfo playerOfSeat(const CClientSeat& seat) {
    CTablePlayerInfo player;
    player.playerId = seat.id;
    player.playerEntryIdx = seat.pei;
    player.entryCnt = seat.ec;
    player.playerNick = seat.nk;
    player.playerCity = seat.ct;
    player.displayName = seat.dn;
    player.cash = seat.stack;
    player.playerRate = seat.pr;
    player.playerAvatar = seat.avt;
    player.playerLevel = seat.lvl;
    player.pro = (seat.flags & seat_flags::kPro) != 0;
    return player;
}

}  // namespace

std::uint32_t CClientDataModel::loggedInPlayerId() const {
    return m_account.playerId();
}

void CClientDataModel::applyGameState(CClientGameStateBase& state,
                                      const std::vector<CAnimationEvent>& events) {
    CTablesStore& tables = tablesStore();
    const std::uint32_t tableId = state.tableId;
    const std::uint32_t entry = state.playerEntryIdx;

    // The state the table's previous game of this entry ended on, for the sit-down check.
    bool hadRecord = false;
    std::uint32_t previousClient = kNoSeat;
    std::uint32_t previousClientFlags = 0;
    {
        const std::uint32_t previousKey = tables.findGameKey(tableId, entry, false);
        CCriticalSectionLock lock(m_games->lock());
        if (const CGameRecord* record = m_games->findGameRecord(previousKey)) {
            hadRecord = true;
            const CGameStatePtr previous = record->lastState(false);
            if (!previous)
                throw kel::base::ELogicError("GameState casting failed");
            previousClient = previous->clientIdx;
            if (previousClient < previous->seats.size())
                previousClientFlags = previous->seats[previousClient].flags;
        }
    }
    tables.addGameKey(tableId, state.gameId, entry);

    CTableInfoPermanent permanent = tables.getTablePermanentInfo(tableId);
    bool described = false;
    if (permanent.tableId == 0) {
        permanent.tableId = tableId;
        described = true;
    }
    if (state.tournId != 0 && permanent.tour == 0) {
        permanent.tour = state.tournId;
        described = true;
    }
    if (described)
        tables.setTablePermanentInfo(permanent);

    m_games->appendGameState(events, state);
    m_games->revealMuckedCards(state.gameId);
    auto updated = std::make_unique<CNotification>(ntGameUpdated, tableId);
    updated->setUintParam(entry);
    postNotification(std::move(updated));

    const bool fastFold = isFastFold(permanent);
    if (updateTableSeats(state, fastFold)) {
        auto changed = std::make_unique<CNotification>(ntTableUpdated, tableId);
        changed->setUintParam(entry);
        postNotification(std::move(changed));
    }
    if (!fastFold)
        writeHandHistory(state, permanent);

    // A seat the client has just taken, unless its own SitDown reply announces it.
    const bool seated = state.clientIdx < state.seats.size() &&
                        (state.seats[state.clientIdx].flags & seat_flags::kReserved) == 0;
    const bool newlySeated = !hadRecord || previousClient == kNoSeat ||
                             (previousClientFlags & seat_flags::kReserved) != 0;
    double age = 0;
    if (seated && newlySeated &&
        !gameDispatcher().findPendingRequestAge2(kSitDownType, tableId, "tableId",
                                                 static_cast<std::int32_t>(entry), "playerEntryIdx",
                                                 age)) {
        auto sat = std::make_unique<CNotification>(kSeatedNotification, tableId, this);
        sat->setIntParam(static_cast<std::int32_t>(state.clientIdx));
        sat->setUintParam(entry);
        postNotification(std::move(sat));
    }
}

namespace {

bool seatedIn(const CClientGameStateBase& state) {
    return state.clientIdx != kNoSeat && state.clientIdx < state.seats.size() &&
           (state.seats[state.clientIdx].flags & seat_flags::kReserved) == 0;
}

}  // namespace

void CClientDataModel::checkSitDown(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                    const void* newSeatRequester) {
    CTablesStore& tables = tablesStore();
    CGamesStore& games = gamesStore();
    const std::uint32_t gameKey = tables.findGameKey(tableId, playerEntryIdx, false);
    const CGameStatePtr last = gameKey != 0 ? games.lastState(gameKey, false) : nullptr;
    if (!last || !seatedIn(*last))
        return;
    const CGameStatePtr previous = games.stateBeforeLast(gameKey, false);
    bool newSeat = !previous || !seatedIn(*previous);
    if (!newSeat && previous->seats[previous->clientIdx].stack <= 0) {
        // Busted in the game before: the seat counts as new unless the game before that
        // already had him seated.
        const std::uint32_t before =
            tables.findPreviousGameKey(tableId, playerEntryIdx, gameKey, false);
        const CGameStatePtr earlier = before != 0 ? games.lastState(before, false) : nullptr;
        newSeat = before == 0 || (earlier && !seatedIn(*earlier));
    }
    auto sat = std::make_unique<CNotification>(kSeatedNotification, last->tableId,
                                               newSeat ? newSeatRequester : nullptr);
    sat->setIntParam(static_cast<std::int32_t>(last->clientIdx));
    sat->setUintParam(last->playerEntryIdx);
    postNotification(std::move(sat));
}

bool CClientDataModel::updateTableSeats(const CClientGameStateBase& state, bool fastFold) {
    CTablesStore& tables = tablesStore();
    const std::uint32_t tableId = state.tableId;
    const CTableInfoState tableState = tables.getTableState(tableId);
    std::uint32_t occupied = 0;
    for (const CClientSeat& seat : state.seats)
        occupied += seat.isOccupied() ? 1 : 0;
    bool playersChanged = !fastFold && occupied != tableState.plrs;

    // Lists of the worker thread kept from state to state: seat lists are a few KiB, which
    // the heap of a long session serves slowly.
    thread_local std::vector<CTablePlayerInfo> stored;
    thread_local std::vector<CTablePlayerInfo> players;
    tables.copySeats(tableId, stored);
    const bool betweenHands = state.tableState == 0 || state.tableState == 3;
    if (!storedPlayersStay(stored, state, betweenHands)) {
        players.clear();
        std::vector<bool> matched(stored.size(), false);
        for (const CClientSeat& seat : state.seats) {
            if (!seat.isOccupied())
                continue;
            CTablePlayerInfo fresh = playerOfSeat(seat);
            const auto found = std::find_if(stored.begin(), stored.end(), [&](const auto& p) {
                return sameSeatHolder(p, fresh);
            });
            if (found == stored.end()) {
                playersChanged = true;
                players.push_back(std::move(fresh));
                continue;
            }
            matched[static_cast<std::size_t>(found - stored.begin())] = true;
            CTablePlayerInfo merged = *found;
            playersChanged |= merged.playerNick != fresh.playerNick;
            merged.playerId = fresh.playerId;
            merged.playerNick = fresh.playerNick;
            merged.playerCity = fresh.playerCity;
            merged.displayName = fresh.displayName;
            merged.playerRate = fresh.playerRate;
            merged.playerLevel = fresh.playerLevel;
            if ((seat.flags & seat_flags::kDealt) == 0 || betweenHands)
                merged.cash = fresh.cash;
            players.push_back(std::move(merged));
        }
        if (!playersChanged)
            playersChanged = std::find(matched.begin(), matched.end(), false) != matched.end();
        if (fastFold)
            tables.mergeSeats(tableId, players);
        else
            tables.setSeats(tableId, players);
    }

    bool refreshed = false;
    if (!fastFold) {
        std::int64_t low = 0;
        std::int64_t high = 0;
        __int128 sum = 0;  // no stacks the server sends can overflow it
        std::int64_t count = 0;
        for (const CClientSeat& seat : state.seats) {
            if (!seat.isOccupied())
                continue;
            low = count == 0 ? seat.stack : std::min(low, seat.stack);
            high = count == 0 ? seat.stack : std::max(high, seat.stack);
            sum += seat.stack;
            ++count;
        }
        const bool stacksMoved =
            betweenHands && (low != tableState.cash[0] || high != tableState.cash[1]);
        if (stacksMoved || playersChanged) {
            refreshed = true;
            if (betweenHands)
                tables.setStateCash(tableId, low, high,
                                    count == 0 ? 0 : static_cast<std::int64_t>(sum / count));
            CTableInfoState figures = tables.getTableState(tableId);
            figures.tableId = tableId;
            figures.plrs = occupied;
            tables.setTableState(figures);
        }
    }
    if (playersChanged)
        m_tableRequests->requestTableState(tableId, nullptr);
    return refreshed || playersChanged;
}

void CClientDataModel::writeHandHistory(const CClientGameStateBase& state,
                                        const CTableInfoPermanent& table) {
    const std::shared_ptr<IHandHistoryService> service = handHistoryService();
    if (!service || !handHistoryEnabled())
        return;
    const CStringUtf8 folder = playerHandHistoryFolder();
    if (folder.isEmpty())
        return;
    if (!kel::base::createDirectories(folder)) {
        KEL_LOG_WARN(s_log, "Hand history folder cannot be created: ", folder);
        return;
    }
    // A cash table's writer gets an empty tournament.
    const CTournamentInfoEx tournament =
        table.tour != 0 ? tournamentsStore().getTournamentInfo(table.tour) : CTournamentInfoEx();
    service->makeWriter(*this, table, tournament, state.gameId)->onGameState(folder);
}

void CClientDataModel::closeHandHistory(std::uint32_t tableId, std::uint32_t playerEntryIdx) {
    const std::shared_ptr<IHandHistoryService> service = handHistoryService();
    if (!service || !handHistoryEnabled())
        return;
    const std::uint32_t gameKey = tablesStore().findGameKey(tableId, playerEntryIdx, false);
    const CGameRecordInfo record = gamesStore().getGameInfo(gameKey);
    if (gameKey == 0 || !record.handTextSaved || record.written)
        return;
    const CTableInfoPermanent table = tablesStore().getTablePermanentInfo(tableId);
    const CTournamentInfoEx tournament =
        table.tour != 0 ? tournamentsStore().getTournamentInfo(table.tour) : CTournamentInfoEx();
    if (const std::unique_ptr<IHandHistoryWriter> writer =
            service->makeWriter(*this, table, tournament, gameKey))
        writer->onTableLeft();
}

bool CClientDataModel::tableGameTypeOf(std::uint32_t tableId, std::int32_t& gameType) const {
    const CTableInfoPermanent table = tablesStore().getTablePermanentInfo(tableId);
    if (table.tableId == 0 || table.tableId != tableId)
        return false;
    gameType = table.GT;
    return true;
}

}  // namespace Zevaz::cdm
