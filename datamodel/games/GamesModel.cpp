// The data model's part for games: the games store and its owner seam, the history cursor's
// steps, the hand-history settings and the game-state handlers.
#include <memory>
#include <utility>

#include "base/logging/Logger.h"
#include "base/system/Files.h"
#include "datamodel/games/GameHandlers.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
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

// What the games store asks of the model it lives in.
class CModelGamesOwner : public IGamesStoreOwner {
public:
    explicit CModelGamesOwner(CClientDataModel& model) : m_model(model) {}

    CTournamentLevelInfo levelInfoOf(std::uint32_t) const override {
        // The tournaments store keeps no levels yet: games keep an empty level.
        return CTournamentLevelInfo();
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

std::vector<CAnimationEvent> eventsOf(
    const std::vector<std::pair<bool, CAnimationEvent>>& received) {
    std::vector<CAnimationEvent> events;
    events.reserve(received.size());
    for (const auto& element : received)
        events.push_back(element.second);
    return events;
}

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

void CClientDataModel::setHandHistoryLoginName(const CStringUtf8& loginName) {
    CCriticalSectionLock lock(m_modelLock);
    m_handHistoryLogin = loginName;
}

CStringUtf8 CClientDataModel::playerHandHistoryFolder() const {
    CCriticalSectionLock lock(m_modelLock);
    return playerHandHistoryFolderOf(m_handHistoryFolder, m_handHistoryLogin);
}

void CClientDataModel::onHandWritten(std::uint32_t gameKey) {
    m_games->markWritten(gameKey);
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

void CClientDataModel::applyGameState(CClientGameStateBase& state,
                                      const std::vector<CAnimationEvent>& events) {
    const std::uint32_t tableId = state.tableId;
    const std::uint32_t entry = state.playerEntryIdx;
    m_games->appendGameState(events, state);
    m_games->revealMuckedCards(state.gameId);

    auto updated = std::make_unique<CNotification>(ntGameUpdated, tableId);
    updated->setUintParam(entry);
    postNotification(std::move(updated));

    writeHandHistory(state);
}

void CClientDataModel::writeHandHistory(const CClientGameStateBase& state) {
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
    CTableInfoPermanent table;
    CTournamentInfoEx tournament;
    tablePartsOf(state, table, tournament);
    service->makeWriter(*this, table, tournament, state.gameId)->onGameState(folder);
}

bool CClientDataModel::tableGameTypeOf(std::uint32_t, std::int32_t&) const {
    return false;
}

void CClientDataModel::tablePartsOf(const CClientGameStateBase& state, CTableInfoPermanent& table,
                                    CTournamentInfoEx&) const {
    table.tableId = state.tableId;
    table.tour = state.tournId;
}

void registerGameHandlers(CClientDataModel&, CMessageDispatcher&, CMessageDispatcher& game) {
    game.addMessageHandler(keys::GameState::gameState.typeId, [](CClientDataModel& model,
                                                                 CServerCB&, CMessage& message) {
        auto& state = message.holder(keys::GameState::gameState).m_value;
        model.applyGameState(state, eventsOf(message.get(keys::GameState::events)));
    });
    game.addMessageHandler(
        keys::RummyGameState::gameState.typeId,
        [](CClientDataModel& model, CServerCB&, CMessage& message) {
            auto& state = message.holder(keys::RummyGameState::gameState).m_value;
            model.applyGameState(state, eventsOf(message.get(keys::RummyGameState::events)));
        });
}

}  // namespace Zevaz::cdm
