/*
 * Works out the player's rights at a club table and the money a table plays for from two sources:
 * the table record, which is there from the start, and the game data, which may be null. Both
 * rights are refused without game data or a club, then split on whether the club belongs to a
 * union.
 */
#include "table/window/TableSeatContext.h"

#include "protocol/records/TableInfo.h"
#include "table/gamedata/GameDataHelperBase.h"

namespace Zevaz::forms {

bool hasClubPausePrivilege(const ITableSeatContext& context) {
    const gui::CGameDataHelperBase* helper = context.gameData();
    const CTableInfoPermanent& table = context.table();
    if (!helper || table.club == 0)
        return false;
    if (helper->clubInfo.unionId == 0)
        return helper->isTableCreator();
    // With the union flag set, being the creator no longer counts: a creator who is neither club
    // manager nor holder of union rights gets false here.
    return ((table.tableFlags & table_flags::kUnionOwnersOnly) == 0 && helper->isTableCreator()) ||
           helper->isClubManager() || helper->hasUnionRights(true);
}

bool hasClubManagerPrivilege(const ITableSeatContext& context) {
    const gui::CGameDataHelperBase* helper = context.gameData();
    const CTableInfoPermanent& table = context.table();
    if (!helper || table.club == 0)
        return false;
    if (helper->clubInfo.unionId == 0)
        return helper->isClubManager();
    return ((table.tableFlags & table_flags::kUnionOwnersOnly) == 0 && helper->isClubManager()) ||
           helper->hasUnionRights(true);
}

std::int32_t playedMoneyType(const ITableSeatContext& context) {
    const CTableInfoPermanent& table = context.table();
    const gui::CGameDataHelperBase* helper = context.gameData();
    // A tournament table whose game data is not there yet falls back to the money type of its own
    // record.
    return table.tour != 0 && helper ? helper->tournamentInfo().MT : table.MT;
}

}  // namespace Zevaz::forms
