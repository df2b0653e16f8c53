// The lobbies' menu bar kept in step with the room: enabled commands by the player's state and
// level, ticked options, and the commands only one lobby's bar names.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../app/app_test_support.h"
#include "app/manager/AppManager.h"
#include "app/manager/GameOptions.h"
#include "controls/menu/Menu.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/session/LobbySessionStore.h"
#include "lobby/menu/LobbyMenuStates.h"
#include "protocol/records/PlayerInTournament.h"
#include "services/settings/AppSettings.h"
#include "skins/managers/SkinsList.h"

namespace {

using Zevaz::CPlayerLevelInfo;
using Zevaz::forms::CLobbyMenuStates;
using Zevaz::scl::CWidgetMenu;
using Zevaz::scl::IMenuItem;

// Drives CLobbyMenuStates over a hand-built menu bar and checks what it does to the items. A test
// changes the data model, the game options or the settings, calls refresh(), then reads items back
// by command id. The fixture owns the application manager and the bar that its tests share, and
// logIn() is its one way into the logged-in state. Expected values come from the tests' own tables
// and checks, so a command moved to another rule has to be moved here too.
constexpr int kWidgets = 0;

class LobbyMenuStatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test runs on a manager that
        // did not start.
        ASSERT_TRUE(manager.startApp(false, true));
        // One menu holding every command either lobby's bar may list, and the language list.
        auto menu = CWidgetMenu::create(kWidgets, "Menu");
        // The ids are the contract with the class under test, since the item text plays no part in
        // the lookups. An id checked below but absent from this list fails in enabled() or
        // checked().
        for (const int id :
             {40101, 40111, 40105, 40102, 40108, 40109, 40110, 40121, 40199, 40210, 40169, 40193,
              40115, 40118, 40122, 40147, 40148, 40157, 40119, 40120, 40103, 40104, 40146, 40178,
              40172, 40194, 40152, 40164, 40165, 40168, 40170, 40175, 40176, 40183, 40167})
            menu->appendItem(IMenuItem::create(kWidgets, "item", id));
        // Language items are numbered by position: index 0 gets 42000 and index 1 gets 42001, the
        // ids the tick test reads back.
        for (std::size_t i = 0; i < Zevaz::gui::languageNameKeys().size(); ++i)
            menu->appendItem(IMenuItem::create(kWidgets, "language", 42000 + static_cast<int>(i)));
        // The bar takes ownership of the menu, which is empty after the move. All items therefore
        // sit one level down, and findItem() on the bar has to reach into the submenu.
        bar->appendItem(IMenuItem::createWithSubmenu(kWidgets, std::move(menu)));
    }
    // Puts login, readiness, account details and levels back while the manager still runs, because
    // model() goes through it.
    void TearDown() override {
        model().session().loggedIn = false;
        model().setConfigured(false);
        model().account().setDetails({});
        model().accountQueries().setPlayerLevels({});
        manager.stopApp();
    }
    Zevaz::cdm::CClientDataModel& model() { return *manager.dataModel(); }
    // A missing item is recorded as a failure and read as disabled, so a test expecting false
    // cannot pass merely because the command is absent.
    bool enabled(int id) {
        IMenuItem* item = bar->findItem(id);
        EXPECT_NE(item, nullptr) << id;
        return item && item->isEnabled();
    }
    bool checked(int id) {
        IMenuItem* item = bar->findItem(id);
        EXPECT_NE(item, nullptr) << id;
        return item && item->isChecked();
    }
    // The player of level 1, whose level record carries the flags given.
    void logIn(std::uint32_t levelFlags) {
        CPlayerLevelInfo level;
        level.id = 1;
        level.flags = levelFlags;
        model().accountQueries().setPlayerLevels({{1u, level}});
        // Works on a copy of the current details so that only the level changes. The level must
        // equal the key 1 used in the map above, or the account would have no matching level
        // record.
        Zevaz::cdm::CUserDetails details = model().account().details();
        details.playerLevel = 1;
        model().account().setDetails(details);
        // Logging in also marks the room ready, so callers need no separate setConfigured(true).
        model().setConfigured(true);
        model().session().loggedIn = true;
    }

    // Declaration order matters: the manager is built from the folders and windows above it, and
    // members are destroyed in reverse, so the bar goes first and the installation last.
    vztest::Installation installation{1, true};
    vztest::RecordingWindows windows;
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
    std::unique_ptr<CWidgetMenu> bar = CWidgetMenu::createMenuBar(kWidgets, true);
};

TEST_F(LobbyMenuStatesTest, CommandsFollowTheReadyRoomTheLoginAndTheLevel) {
    struct Case {
        const char* state;
        bool ready, loggedIn;
        std::uint32_t levelFlags;
        bool login, logout, cashier, createAccount, account, avatar, statistics, findPlayer;
    };
    // The guest row shows that the cashier and the player search need only a ready room. The last
    // two rows differ in the level's flag alone, so the avatar command is the one that changes
    // between them.
    const Case cases[] = {
        {"room not ready", false, false, 0, false, false, false, false, false, false, false, false},
        {"guest", true, false, 0, true, false, true, true, false, false, false, true},
        {"logged in, level without avatars", true, true, CPlayerLevelInfo::kAllowUseChat, false,
         true, true, false, true, false, true, true},
        {"logged in, level with avatars", true, true, CPlayerLevelInfo::kAllowChangeAvatar, false,
         true, true, false, true, true, true, true},
    };
    // One object serves all rows, so each refresh() must also undo what the previous row enabled.
    CLobbyMenuStates menuBar(*bar, model(), model().account(), model().accountQueries(),
                             manager.gameOptions());
    for (const Case& c : cases) {
        // Clears the previous row's level and login first, as logIn() runs only for rows that ask
        // for it.
        model().accountQueries().setPlayerLevels({});
        model().session().loggedIn = false;
        model().setConfigured(c.ready);
        if (c.loggedIn)
            logIn(c.levelFlags);
        menuBar.refresh();
        EXPECT_EQ(enabled(40101), c.login) << c.state;
        EXPECT_EQ(enabled(40111), c.logout) << c.state;
        EXPECT_EQ(enabled(40105), c.cashier) << c.state;
        EXPECT_EQ(enabled(40102), c.createAccount) << c.state;
        // These commands share one rule: enabled when the player is logged in to a ready room,
        // disabled for a guest.
        for (const int id : {40108, 40109, 40110, 40169, 40193, 40115, 40118, 40147, 40148, 40157,
                             40172, 40194, 40152, 40164, 40165, 40168, 40170, 40175, 40167})
            EXPECT_EQ(enabled(id), c.account) << c.state << ": " << id;
        EXPECT_EQ(enabled(40121), c.avatar) << c.state;
        EXPECT_EQ(enabled(40122), c.statistics) << c.state << ": personal statistics";
        EXPECT_EQ(enabled(40119), c.findPlayer) << c.state;
        EXPECT_EQ(enabled(40120), c.findPlayer) << c.state;
    }
}

TEST_F(LobbyMenuStatesTest, ALobbysOwnAccountCommandsNeedALoginAndNoOtherBarTouchesThem) {
    logIn(0);
    CLobbyMenuStates shared(*bar, model(), model().account(), model().accountQueries(),
                            manager.gameOptions());
    // Disabled by hand while a player is logged in: a refresh that managed this command would
    // enable it, so finding it still disabled proves it was left alone.
    bar->setItemEnabled(40199, false);
    shared.refresh();
    EXPECT_FALSE(enabled(40199)) << "another lobby's bar leaves the command alone";
    CLobbyMenuStates own(*bar, model(), model().account(), model().accountQueries(),
                         manager.gameOptions(), {40199, 40210});
    own.refresh();
    EXPECT_TRUE(enabled(40199));
    EXPECT_TRUE(enabled(40210));
    // Only the login is withdrawn and the room stays ready, so the login alone accounts for the
    // change.
    model().session().loggedIn = false;
    own.refresh();
    EXPECT_FALSE(enabled(40199));
    EXPECT_FALSE(enabled(40210));
}

TEST_F(LobbyMenuStatesTest, TicksFollowTheOptionsTheSettingsAndTheAccount) {
    logIn(0);
    CLobbyMenuStates menuBar(*bar, model(), model().account(), model().accountQueries(),
                             manager.gameOptions());
    // Kept to be put back at the end of the test, since both options are changed twice below.
    const bool statisticsWereOff = manager.gameOptions().option(Zevaz::gui::goDisableStatistics);
    const bool soundWasOn = manager.gameOptions().option(Zevaz::gui::goSound);
    Zevaz::cc::CAppSettings().setBool("BountyMsgBox", true);
    manager.gameOptions().setOption(Zevaz::gui::goDisableStatistics, true);
    manager.gameOptions().setOption(Zevaz::gui::goSound, false);
    Zevaz::cdm::CUserDetails details = model().account().details();
    details.sendSystemNotifications = true;
    details.sendInfoNotifications = false;
    details.notificationLang = "";
    model().account().setDetails(details);
    menuBar.refresh();
    // The two ticks run opposite ways: 40146 is ticked when statistics are disabled, while 40104
    // is ticked when sound is on.
    EXPECT_TRUE(checked(40146));
    EXPECT_FALSE(checked(40104));
    EXPECT_FALSE(enabled(40178)) << "no daily reset of statistics that are off";
    EXPECT_FALSE(checked(40183)) << "the bounty notices are ticked while the setting is off";
    EXPECT_TRUE(checked(40164));
    EXPECT_FALSE(checked(40165));
    const auto& languages = Zevaz::gui::languageNameKeys();
    // The second half picks languages[1], so the list needs at least two entries.
    ASSERT_GE(languages.size(), 2u);
    for (std::size_t i = 0; i < languages.size(); ++i) {
        const bool english = languages[i].second.isEmpty() || languages[i].second == "en";
        EXPECT_EQ(checked(42000 + static_cast<int>(i)), english)
            << "an account without a notification language reads English: " << i;
    }

    // Turns the setting and both options round and picks another language, so a tick stuck in
    // either position fails one of the two halves.
    Zevaz::cc::CAppSettings().setBool("BountyMsgBox", false);
    manager.gameOptions().setOption(Zevaz::gui::goDisableStatistics, false);
    manager.gameOptions().setOption(Zevaz::gui::goSound, true);
    details.notificationLang = languages[1].second;
    model().account().setDetails(details);
    menuBar.refresh();
    EXPECT_FALSE(checked(40146));
    EXPECT_TRUE(checked(40104));
    EXPECT_TRUE(enabled(40178));
    EXPECT_TRUE(checked(40183));
    // The tick must move rather than be added: 42001 gains it and 42000 loses it.
    EXPECT_TRUE(checked(42001));
    EXPECT_FALSE(checked(42000));
    Zevaz::cc::CAppSettings().remove("BountyMsgBox");
    manager.gameOptions().setOption(Zevaz::gui::goDisableStatistics, statisticsWereOff);
    manager.gameOptions().setOption(Zevaz::gui::goSound, soundWasOn);
}

}  // namespace
