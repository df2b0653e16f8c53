/*
 * Holds the decisions behind the table's pop-up menu: one constant table of rows, and functions
 * that work only on the values passed to them. The caller looks up the skin node and hands the
 * answer to tableMenuControlCreated, which settles whether a row gets a control. The other
 * functions settle enabled states and, after the click has been offered to the window's menu,
 * where it goes next.
 */
#include "table/panels/info/TableMenuRules.h"
#include "game/rules/GameParameters.h"
#include "protocol/records/TableInfo.h"

#include <cstring>

namespace Zevaz::forms {

namespace {

using D = TableMenuControlDef;

}  // namespace

const std::vector<TableMenuControlDef>& tableMenuControls() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The flag column is read only for FlagNode rows; the others carry 0 there.
    static const std::vector<TableMenuControlDef> kControls = {
        {"/chk-animation", true, 40103, "dlg.mainlobby.menu.options.animation", true, D::Always, 0,
         0},
        {"/chk-sound", true, 40104, "dlg.mainlobby.menu.options.sound", true, D::Always, 0, 0},
        {"/chk-bet-amounts", true, 40112, "dlg.mainlobby.menu.options.bet-amounts", true, D::Always,
         0, 0},
        {"/chk-auto-open-table", true, 40117, "dlg.mainlobby.menu.options.auto-open-table", true,
         D::Always, 0, 0},
        {"/chk-dealer-chat", true, 11631, "dlg.table.chkdealerchat", true, D::Always, 0, 0},
        {"/btn-add-money", false, 41673, "dlg.table.context-menu.get-money", true, D::CashNode, 0,
         1},
        {"/chkblind", true, 11619, "dlg.table.menu.chkblind", false, D::Node, 0, 0},
        {"/chkante", true, 11603, "dlg.table.chkante", false, D::Node, 0, 0},
        {"/chkmuck", true, 11620, "dlg.table.chkmuck", false, D::Node, 0, 0},
        {"/chkautoconfirm", true, 11770, "dlg.table.chk-auto-ready", false, D::Node, 0, 0},
        {"/chk-insurance", true, 11773, "dlg.table.chk-insurance", false, D::FlagNode,
         table_flags::kInsurance, 0},
        {"/btn-return-money", false, 41713, "dlg.table.context-menu.return-money", true,
         D::FlagNode, table_flags::kAllInOrFold, 1},
        {"/btn-rebuy", false, 41674, "dlg.table.context-menu.rebuy", true, D::TournamentNode, 0, 1},
        {"/btn-rebuy-2x", false, 41720, "dlg.table.context-menu.rebuy-2x", true, D::TournamentNode,
         0, 1},
        {"/btn-change-avatar", false, 41675, "dlg.table.context-menu.change-avatar", true, D::Node,
         0, 1},
        {"/btn-replay", false, 41677, "dlg.table.context-menu.replay", true, D::Node, 0, 1},
        {"/btn-skins", false, 11716, "dlg.table.context-menu.skins-table", true, D::Node, 0, 1},
        {"/chk-straddle", true, 41714, "dlg.table.chk-straddle", false, D::Node, 0, 0},
        {"/chksitoutnextbb", true, 11725, "dlg.table.chksitoutnextbb", false, D::PokerNode, 0, 0},
        {"/chksitout", true, 11602, "dlg.table.chksitout", false, D::Node, 0, 0},
        {"/chk-lock-table-orientation", true, 41719, "dlg.table.chk-lock-table-orientation", false,
         D::Node, 0, 0},
        {"/btnleave", false, 7, "dlg.table.btn-leave-table", false, D::Node, 0, 0},
        {"/btngoto", false, 11612, "dlg.table.btn-view-lobby", false, D::Node, 0, 0},
        {"/btnmenu", false, 0, "dlg.table.btn-menu", false, D::Node, 0, 0},
    };
    return kControls;
}

bool tableMenuControlCreated(const TableMenuControlDef& def, const TableMenuTableDef& table,
                             bool nodeExists) {
    // Always ignores nodeExists, so those rows are made even where the skin lacks the node. The
    // other conditions all need the node first.
    switch (def.condition) {
        case D::Always:
            return true;
        case D::Node:
            return nodeExists;
        case D::CashNode:
            return nodeExists && !table.tournament;
        case D::FlagNode:
            return nodeExists && (table.flags & def.flag) != 0;
        case D::TournamentNode:
            return nodeExists && table.tournament;
        case D::PokerNode:
            return nodeExists && !isRummyGameType(table.gameType);
    }
    // Reached only when condition holds a value outside the enumeration; such a row makes no
    // control.
    return false;
}

bool tableMenuBlindItemsDisabled(const TableMenuTableDef& table) {
    return (table.flags & table_flags::kAnteOnly) != 0 || table.gameType == 'K';
}

bool tableMenuStraddleEnabled(const TableMenuTableDef& table) {
    static const char kBlindGames[] = "HOPXG23Y4D1BECJ6KQ";
    // The range test must come before strchr, which also finds the terminating zero and would
    // accept game type 0. It also stops the cast from cutting a large value down to a listed
    // letter: 328 would become 72, which is 'H'.
    const bool blindGame = table.gameType > 0 && table.gameType < 128 &&
                           std::strchr(kBlindGames, static_cast<char>(table.gameType)) != nullptr;
    // A clientSeat of 255, the default in TableMenuTableDef, keeps the item disabled.
    return !table.tournament && blindGame && (table.flags & table_flags::kStraddle) != 0 &&
           table.clientSeat != 255;
}

bool tableMenuCheckIsAppOption(int id) {
    return id == kTableBetAmountsId || id == kTableAutoAnteId || id == kTableMuckId;
}

CheckClickRoute routeTableMenuCheck(bool menuRan, bool tableHasCheck, int id) {
    // The order of the tests sets the priority. An application option wins even when the menu
    // already ran the command. Id 11631 goes to DealerChat only if neither the menu nor a check
    // box of the table took it; with such a check box it ends as TableCheck.
    if (tableMenuCheckIsAppOption(id))
        return CheckClickRoute::AppOption;
    if (menuRan)
        return CheckClickRoute::Menu;
    if (tableHasCheck)
        return CheckClickRoute::TableCheck;
    if (id == kLockOrientationId)
        return CheckClickRoute::LockOrientation;
    if (id == kTableDealerChatId)
        return CheckClickRoute::DealerChat;
    return CheckClickRoute::NoHandler;
}

}  // namespace Zevaz::forms
