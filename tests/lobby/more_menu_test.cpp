// The entries of the lobby's "more" menu for the player's state.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "lobby/shared/MoreMenu.h"

namespace {

using Zevaz::forms::CMoreMenuEntry;

std::vector<int> enabledIds(const std::vector<CMoreMenuEntry>& entries) {
    std::vector<int> ids;
    for (const CMoreMenuEntry& e : entries)
        if (e.enabled)
            ids.push_back(e.commandId);
    return ids;
}

TEST(MoreMenu, EntriesFollowThePlayersState) {
    const std::set<std::int32_t> none;
    const struct {
        const char* name;
        bool configured, loggedIn;
        std::set<std::int32_t> pending;
        std::vector<int> enabled;
    } cases[] = {
        {"before the configuration", false, false, none, {40155}},
        {"guest", true, false, none, {40155, 40101}},
        {"guest logging in", true, false, {4}, {40155}},
        {"logged in", true, true, none, {40199, 40118, 40148, 40155, 40111}},
        {"history and logout pending", true, true, {138, 5}, {40199, 40148, 40155}},
    };
    for (const auto& c : cases) {
        const auto entries = Zevaz::forms::moreMenuEntries(
            c.configured, c.loggedIn,
            [&c](std::int32_t type) { return c.pending.count(type) > 0; });
        std::vector<int> ids;
        for (const CMoreMenuEntry& e : entries)
            ids.push_back(e.commandId);
        // Personal statistics is never listed: the client's menu has no such command.
        EXPECT_EQ(ids, (std::vector<int>{40199, 40118, 40148, 40155, 40101, 40111})) << c.name;
        EXPECT_EQ(enabledIds(entries), c.enabled) << c.name;
    }
    EXPECT_FALSE(Zevaz::forms::isMenuCommandAvailable(40122));
    EXPECT_TRUE(Zevaz::forms::isMenuCommandAvailable(40155));
}

// The program's menus offer the commands of one fixed table: separators and the exit among
// them, commands it has no use for not.
TEST(MoreMenu, OnlyTheCommandsOfTheMenuTableAreAvailable) {
    for (const int id : {0, 40000, 40001, 40006, 40103, 40125, 40149, 40199, 40202})
        EXPECT_TRUE(Zevaz::forms::isMenuCommandAvailable(id)) << id;
    for (const int id : {40107, 40112, 40116, 40122, 40126, 40153, 40209, 40210, -1})
        EXPECT_FALSE(Zevaz::forms::isMenuCommandAvailable(id)) << id;
}

}  // namespace
