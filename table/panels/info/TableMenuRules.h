#pragma once

#include <cstdint>
#include <vector>

namespace Zevaz::forms {

// One control of the table's pop-up menu: it stands for the table window's menu item or
// control with the same id.
struct TableMenuControlDef {
    const char* path;
    bool check;  // a check box, else a button
    int id;
    const char* textKey;
    bool dropAccelerator;  // the text's first "&" goes
    enum Condition {
        Always,
        Node,            // the skin has the node
        CashNode,        // a cash table, and the node
        FlagNode,        // the table flag of the row, and the node
        TournamentNode,  // a tournament table, and the node
        PokerNode,       // a poker table (rummy deals no blinds), and the node
    } condition;
    std::uint32_t flag;
    int buttonStyle;  // 1: the text is the default text; 0: the text only when the node asks
};

// The menu's controls, in the order they are made.
const std::vector<TableMenuControlDef>& tableMenuControls();

struct TableMenuTableDef {
    bool tournament = false;
    std::uint32_t flags = 0;
    std::int32_t gameType = 0;
    std::uint32_t clientSeat = 255;
};

bool tableMenuControlCreated(const TableMenuControlDef& def, const TableMenuTableDef& table,
                             bool nodeExists);
// The auto-blind and auto-ante items are disabled at tables without blinds to post.
bool tableMenuBlindItemsDisabled(const TableMenuTableDef& table);
// The straddle item's enabled state, when the table window offers the command at all.
bool tableMenuStraddleEnabled(const TableMenuTableDef& table);

// Where a click on a check item of the menu goes.
enum class CheckClickRoute {
    AppOption,   // one of the application's settings the options window shows
    Menu,        // the window's menu ran the command (its check box follows silently)
    TableCheck,  // the window's own check box, clicked for the player
    LockOrientation,
    DealerChat,  // the window's dealer-messages option, when no control of the window has it
    NoHandler,   // "No action handler found!"
};
constexpr int kLockOrientationId = 41719;
constexpr int kTableDealerChatId = 11631;
constexpr int kTableBetAmountsId = 40112;
constexpr int kTableAutoAnteId = 11603;
constexpr int kTableMuckId = 11620;
constexpr int kTableThemesButtonId = 11716;
constexpr int kTableSitOutId = 11602;
constexpr int kTableBackId = 11613;  // the table's I'm back button
// Bet amounts, auto ante and muck are the application's settings, stored and shown by the
// options window: the menu reads and writes them there, never a table's own copy.
bool tableMenuCheckIsAppOption(int id);
CheckClickRoute routeTableMenuCheck(bool menuRan, bool tableHasCheck, int id);

}  // namespace Zevaz::forms
