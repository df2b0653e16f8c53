// The player's hand history: its settings and folder, and the writing of each hand.
#include "datamodel/games/HandHistoryKeeper.h"

#include <utility>

#include "base/logging/Logger.h"
#include "base/system/Files.h"
#include "datamodel/games/HandHistory.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/history/GameHistory.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;
using kel::base::system::CCriticalSectionLock;

namespace {

kel::base::logging::CLogger s_log("CDM.Handlers");

}  // namespace

void CHandHistoryKeeper::setHandHistoryService(std::shared_ptr<IHandHistoryService> service) {
    CCriticalSectionLock lock(m_lock);
    m_service = std::move(service);
}

// Hands out a shared pointer of its own, so the caller can go on using the service after the lock
// is released, even if another one is installed meanwhile.
std::shared_ptr<IHandHistoryService> CHandHistoryKeeper::handHistoryService() const {
    CCriticalSectionLock lock(m_lock);
    return m_service;
}

// The three values change under one hold of the lock, so a getter on another thread cannot read
// the folder while it is being assigned.
void CHandHistoryKeeper::setHandHistorySettings(bool enabled, const CStringUtf8& folder,
                                                std::int32_t days) {
    CCriticalSectionLock lock(m_lock);
    m_enabled = enabled;
    m_folder = folder;
    m_days = days;
}

bool CHandHistoryKeeper::handHistoryEnabled() const {
    CCriticalSectionLock lock(m_lock);
    return m_enabled;
}

CStringUtf8 CHandHistoryKeeper::handHistoryFolder() const {
    CCriticalSectionLock lock(m_lock);
    return m_folder;
}

std::int32_t CHandHistoryKeeper::handHistoryDays() const {
    CCriticalSectionLock lock(m_lock);
    return m_days;
}

CStringUtf8 CHandHistoryKeeper::playerHandHistoryFolder() const {
    // The folder is named after the name the player logged in with, read before the lock.
    const CStringUtf8 login = m_session.getLoginName();
    CCriticalSectionLock lock(m_lock);
    return playerHandHistoryFolderOf(m_folder, login);
}

void CHandHistoryKeeper::onHandWritten(std::uint32_t gameKey) {
    // The clean-up hangs on this callback: old files are looked for each time the writer reports a
    // hand, and no timer is kept here.
    m_games.markWritten(gameKey);
    removeOldHandHistory();
}

void CHandHistoryKeeper::saveHandText(std::uint32_t gameKey, const CStringUtf8& text) {
    m_games.saveHandText(gameKey, text);
}

void CHandHistoryKeeper::removeOldHandHistory() {
    const CStringUtf8 folder = playerHandHistoryFolder();
    const std::int32_t days = handHistoryDays();
    // Days of 0 or less keep every file: the default of -1 must never mean "delete all".
    if (folder.isEmpty() || !handHistoryExpires(days))
        return;
    // Called with m_lock released, so that slow file work does not hold up a thread reading or
    // changing the settings.
    if (const std::shared_ptr<IHandHistoryService> service = handHistoryService())
        service->removeOldFiles(folder, days);
}

void CHandHistoryKeeper::writeHandHistory(std::uint32_t gameKey, const CTableInfoPermanent& table) {
    const std::shared_ptr<IHandHistoryService> service = handHistoryService();
    // Tested before the folder is made, so that with writing switched off no directory appears on
    // the disk.
    if (!service || !handHistoryEnabled())
        return;
    const CStringUtf8 folder = playerHandHistoryFolder();
    if (folder.isEmpty())
        return;
    // A failure costs only this call: nothing is remembered, and the next stored state tries
    // again.
    if (!kel::base::createDirectories(folder)) {
        KEL_LOG_WARN(s_log, "Hand history folder cannot be created: ", folder);
        return;
    }
    // A cash table's writer gets an empty tournament.
    const CTournamentInfoEx tournament =
        table.tour != 0 ? m_tournaments.getTournamentInfo(table.tour) : CTournamentInfoEx();
    // The writer lives for this one statement, so nothing it holds itself carries over to the next
    // state of the same hand.
    service->makeWriter(m_model, table, tournament, gameKey)->onGameState(folder);
}

void CHandHistoryKeeper::closeHandHistory(std::uint32_t tableId, std::uint32_t playerEntryIdx) {
    const std::shared_ptr<IHandHistoryService> service = handHistoryService();
    if (!service || !handHistoryEnabled())
        return;
    const std::uint32_t gameKey = m_tables.findGameKey(tableId, playerEntryIdx, false);
    const CGameRecordInfo record = m_games.getGameInfo(gameKey);
    // Only a hand that has begun and is not finished goes on: there is a game, some of its text is
    // saved, and it is not marked as written. A second closing part is thus not asked for once the
    // hand is marked.
    if (gameKey == 0 || !record.handTextSaved || record.written)
        return;
    const CTableInfoPermanent table = m_tables.getTablePermanentInfo(tableId);
    const CTournamentInfoEx tournament =
        table.tour != 0 ? m_tournaments.getTournamentInfo(table.tour) : CTournamentInfoEx();
    // makeWriter takes the table and the tournament by reference; both are locals declared before
    // the writer, so they outlive it. No folder is passed or checked on this path.
    if (const std::unique_ptr<IHandHistoryWriter> writer =
            service->makeWriter(m_model, table, tournament, gameKey))
        writer->onTableLeft();
}

}  // namespace Zevaz::cdm
