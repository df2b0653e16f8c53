#include "datamodel/model/ClientDataModel.h"
#include "table/gamedata/GameDataHelperBase.h"

namespace Zevaz::gui {

namespace {

constexpr int kSitDownMessage = 11;
constexpr std::uint32_t kLeavingSeat = 0x100;

}  // namespace

bool CGameDataHelperBase::canTakeSeat(std::uint32_t seat) const {
    if (seat == 255 || seat == kNoSeat)
        return false;
    const CClientGameStateBase& state = *drawingState;
    if (state.clientIdx != 255 && state.clientIdx != kNoSeat)
        return false;
    if (tableInfo.tour != 0)
        return false;
    const CClientSeat& place = state.seats.at(seat);
    if (place.isOccupied() && !(place.flags & kLeavingSeat))
        return false;
    if (!dataModel)
        return true;
    return !dataModel->isPendingWith(dataModel->lobbyDispatcher(), kSitDownMessage,
                                     tableInfo.tableId, "tableId") &&
           !dataModel->isPendingWith(dataModel->gameDispatcher(), kSitDownMessage,
                                     tableInfo.tableId, "tableId");
}

std::int64_t CGameDataHelperBase::currentBlind(std::int64_t CTournamentLevelInfo::*blind,
                                               std::int64_t CGameParameters::*rule) const {
    // A tournament's level in force, as the window copied it or as the store knows it.
    if (tableInfo.tour != 0) {
        if (levelInfo.*blind > 0)
            return levelInfo.*blind;
        if (dataModel) {
            const std::int64_t stored =
                dataModel->tournamentsStore().getLevelInfo(tableInfo.tour).*blind;
            if (stored > 0)
                return stored;
        }
    }
    return gameParameters.*rule;
}

std::int64_t CGameDataHelperBase::currentBigBlind() const {
    return currentBlind(&CTournamentLevelInfo::bigBlind, &CGameParameters::bigBlind);
}

std::int64_t CGameDataHelperBase::currentSmallBlind() const {
    return currentBlind(&CTournamentLevelInfo::smallBlind, &CGameParameters::smallBlind);
}

}  // namespace Zevaz::gui
