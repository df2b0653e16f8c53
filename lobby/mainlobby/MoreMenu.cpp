/*
 * Decides which commands the lobby's menus offer and builds the more menu's entries for the
 * current login state. Each entry in the fixed table gets its state from the flags and the pending
 * requests, and then the command list filters the table.
 */
#include "lobby/mainlobby/MoreMenu.h"

#include <algorithm>
#include <iterator>

namespace Zevaz::forms {

namespace {

// The commands of the lobby's menus.
constexpr int kMenuCommands[] = {
    0,     40001, 40002, 40003, 40004, 40005, 40006, 40101, 40102, 40103, 40104, 40105,
    40107, 40108, 40109, 40110, 40111, 40112, 40113, 40115, 40116, 40117, 40118, 40119,
    40120, 40121, 40123, 40125, 40126, 40143, 40145, 40146, 40147, 40148, 40149, 40150,
    40151, 40152, 40153, 40154, 40155, 40156, 40157, 40164, 40165, 40166, 40167, 40168,
    40169, 40170, 40171, 40172, 40173, 40174, 40175, 40176, 40177, 40178, 40179, 40180,
    40181, 40183, 40193, 40194, 40195, 40196, 40197, 40199, 40209, 40210,
};

}  // namespace

// A plain search through the list, so its order does not matter. Command 0 is listed and counts as
// available.
bool isMenuCommandAvailable(int commandId) {
    return std::find(std::begin(kMenuCommands), std::end(kMenuCommands), commandId) !=
           std::end(kMenuCommands);
}

std::vector<CMoreMenuEntry> moreMenuEntries(bool configured, bool loggedIn,
                                            const std::function<bool(std::int32_t)>& pending) {
    // At most one of the two is true, and without a configuration neither is, which leaves support
    // as the one entry whose flag is true.
    const bool account = configured && loggedIn;
    const bool guest = configured && !loggedIn;
    const CMoreMenuEntry all[] = {
        {40199, "dlg.mainlobby.menu.account.tfa-settings", account},
        {40118, "dlg.mainlobby.menu.game.hands-history", account && !pending(138)},
        {40122, "dlg.mainlobby.menu.game.statistic", account},
        {40148, "dlg.mainlobby.menu.game.my-tournaments", account},
        {40155, "dlg.mainlobby.menu.help.support", true},
        {40101, "dlg.mainlobby.menu.lobby.login", guest && !pending(4)},
        {40111, "dlg.mainlobby.menu.lobby.logout", account && !pending(5)},
    };
    std::vector<CMoreMenuEntry> entries;
    // Only the command list removes entries; those with a false flag stay in the result, in table
    // order. For example, 40122 is not in kMenuCommands and is dropped, so six of the seven
    // entries come out.
    for (const CMoreMenuEntry& entry : all)
        if (isMenuCommandAvailable(entry.commandId))
            entries.push_back(entry);
    return entries;
}

}  // namespace Zevaz::forms
