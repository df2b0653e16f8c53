// The main lobby's action buttons: what each page shows over a skin that lays out the lobby's
// own tournament buttons, the go-to-lobby, re-entry, spin-and-go rules and my-spin-tournament
// buttons; the wait list with the window title as the login and the selected table change; the
// notifications button's note.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QMessageBox>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../app/app_test_support.h"
#include "app/manager/AppSession.h"
#include "base_skin_support.h"
#include "config/strings/GlobalStrings.h"
#include "controls/button/Button.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/session/SessionRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/texts/NotImplementedText.h"
#include "lobby/mainlobby/MainLobby.h"
#include "lobby/shared/LobbyActionRules.h"
#include "lobby_test_support.h"
#include "recording_lobby.h"
#include "room_app_server.h"
#include "services/settings/AppSettings.h"
#include "tests/support/qt/MessageBoxes.h"
#include "tests/support/qt/WindowText.h"

namespace vztest::actionbuttons {

using kel::base::CStringUtf8;
using Zevaz::forms::CMainLobby;

const char* const kButtons[] = {
    "/btn_goto",
    "/btn_waitlist",
    "/btn_goto_tournament_lobby",
    "/btn_register_for_tournament",
    "/btn_unregister_from_tournament",
    "/btn_reentry_for_tournament",
    "/btn_spin_and_go_rules",
    "/btn_my_spin_tournament",
};

QByteArray button(const char* name, int x, int y) {
    return QByteArray("<") + name + "><pos x=\"" + QByteArray::number(x) + "\" y=\"" +
           QByteArray::number(y) +
           R"(" w="144" h="28"/><img src="button.png" hasHot="true" hasDisabled="true"/></)" +
           name + ">";
}

class ActionButtonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        vztest::configureAtClientVersion(room);
        ASSERT_TRUE(vztest::startAtAcceptingRoom(room, manager));
    }
    void TearDown() override {
        lobby.reset();
        windows.closeAll();
        manager.stopApp();
    }
    // The lobby over the base skin, as edited (none: the skin as it is).
    void open(const std::vector<std::pair<QByteArray, QByteArray>>& edits = {}) {
        if (!edits.empty())
            vztest::loadEditedBaseSkin(skin, edits);
        lobby = std::make_unique<vztest::RecordingLobby<CMainLobby>>(
            edits.empty() ? nullptr : &skin.loader(), manager);
        lobby->createTopLevel(nullptr);
        lobby->show(true);
    }
    // The lobby over the base skin without its tournament details panel (the lobby's own
    // tournament buttons serve), with the optional list buttons, and with or without the
    // spin-and-go panel; two tournaments listed, one of them a spin-and-go.
    void openWithListButtons(bool spinAndGoPanel) {
        std::vector<std::pair<QByteArray, QByteArray>> edits = {
            {"<mainlobby_tournament_details>", "<mainlobby_tournament_details_gone>"},
            {"</mainlobby_tournament_details>", "</mainlobby_tournament_details_gone>"},
            {"<lbltournamentname>", button("btn_goto_tournament_lobby", 712, 550) +
                                        button("btn_reentry_for_tournament", 712, 516) +
                                        button("btn_spin_and_go_rules", 712, 448) +
                                        button("btn_my_spin_tournament", 862, 550) +
                                        "<lbltournamentname>"}};
        if (!spinAndGoPanel) {
            edits.emplace_back("<spin_and_go_panel>", "<spin_and_go_panel_gone>");
            edits.emplace_back("</spin_and_go_panel>", "</spin_and_go_panel_gone>");
        }
        open(edits);
        for (const char* path : kButtons)
            ASSERT_TRUE(lobby->controls().buttonAt(path)->window().isCreated()) << path;
        Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
        model.tournamentsStore().applyListedTournament(vztest::makeTournament(930, "Sunday"));
        model.tournamentsStore().applyListedTournament(vztest::makeTournament(
            931, "Spin",
            std::function<void(Zevaz::CTournamentInfo&)>([](Zevaz::CTournamentInfo& t) {
                t.TT = 'G';
                t.prizeDistribution = 'P';
            })));
        model.postNotification(Zevaz::cdm::ntTournamentsListUpdated);
    }
    // The page of the tab, its first row selected where it lists one, the buttons refreshed.
    void showPage(int tab) {
        lobby->tabs().gameTypeTab(tab)->click();
        vztest::processUntil([&] { return lobby->lists().tournaments().rowCount() > 0; }, 1000);
        if (Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
            grid && grid->isCreated() && lobby->views().isTournamentView()) {
            grid->selectRow(0);
            lobby->gridEvents().onSelectionChanged(grid, 0, -1);
        }
        lobby->stampActivity();
    }
    // The buttons shown, in the order of kButtons.
    std::vector<std::string> shownButtons() {
        std::vector<std::string> shown;
        for (const char* path : kButtons)
            if (!lobby->controls().buttonAt(path)->window().isHidden())
                shown.emplace_back(path);
        return shown;
    }
    bool enabled(const char* path) {
        return lobby->controls().buttonAt(path)->window().isEnabled();
    }
    void settle() {
        vztest::processUntil([] { return false; }, 100);
        lobby->stampActivity();
    }
    CTestRoom room;
    vztest::Installation installation{room.port(), true};
    vztest::RecordingWindows windows;
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
    vztest::SkinFixture skin;
    std::unique_ptr<vztest::RecordingLobby<CMainLobby>> lobby;
};

// Each page shows the buttons that act on its list: the tables' go-to and wait list, the
// tournaments' go-to-lobby and registration, and on the spin-and-go page, played from its own
// panel, only the rules and the player's spin tournaments.
TEST_F(ActionButtonsTest, EachPageShowsTheButtonsThatActOnItsList) {
    openWithListButtons(true);
    const struct {
        const char* page;
        int tab;
        std::vector<std::string> shown;
    } pages[] = {
        {"hold'em tables", 1, {"/btn_goto", "/btn_waitlist"}},
        {"tournaments", 32, {"/btn_goto_tournament_lobby", "/btn_register_for_tournament"}},
        {"spin-and-go", 34, {"/btn_spin_and_go_rules", "/btn_my_spin_tournament"}},
        {"tournaments again", 32, {"/btn_goto_tournament_lobby", "/btn_register_for_tournament"}},
    };
    for (const auto& page : pages) {
        showPage(page.tab);
        EXPECT_EQ(shownButtons(), page.shown) << page.page;
    }
    // The guest may open the selected tournament's lobby; registering waits for a login.
    EXPECT_TRUE(enabled("/btn_goto_tournament_lobby"));
    EXPECT_TRUE(enabled("/btn_register_for_tournament"));
    for (const char* path : {"/btn_unregister_from_tournament", "/btn_reentry_for_tournament"})
        EXPECT_FALSE(enabled(path)) << path;

    // The casino page lists nothing: every list button goes, greyed.
    lobby->onButtonClicked(lobby->controls().buttonAt("/lobby_type_tabs/casino"));
    lobby->stampActivity();
    EXPECT_EQ(shownButtons(), std::vector<std::string>{});
    for (const char* path : {"/btn_goto", "/btn_waitlist", "/btn_goto_tournament_lobby",
                             "/btn_register_for_tournament", "/btn_unregister_from_tournament",
                             "/btn_reentry_for_tournament"})
        EXPECT_FALSE(enabled(path)) << path;
}

// A skin without the spin-and-go panel lists the spin tournaments like any other: their list's
// go-to-lobby and register buttons stay beside the rules and the player's spin tournaments.
TEST_F(ActionButtonsTest, WithoutTheSpinAndGoPanelTheListButtonsServeTheSpinList) {
    openWithListButtons(false);
    showPage(34);
    EXPECT_EQ(shownButtons(), (std::vector<std::string>{
                                  "/btn_goto_tournament_lobby", "/btn_register_for_tournament",
                                  "/btn_spin_and_go_rules", "/btn_my_spin_tournament"}));
    showPage(1);
    EXPECT_EQ(shownButtons(), (std::vector<std::string>{"/btn_goto", "/btn_waitlist"}));
}

// The title names the logged-in player; the wait list opens at a full table that keeps one,
// and offers to leave it while the player is on it.
TEST_F(ActionButtonsTest, TheTitleAndTheWaitListButtonFollowTheLoginAndTheTable) {
    open();
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    model.tablesStore().applyTableInfo(vztest::makeTable(211, "Full", 6));
    model.tablesStore().applyTableInfo(vztest::makeTable(212, "Free seats", 3));
    // A full table that balances its players has no waiting list.
    model.tablesStore().applyTableInfo(
        vztest::makeTable(213, "Balanced", 6, [](Zevaz::CTableInfo& t) { t.balancedMode = 'B'; }));
    for (const std::uint32_t id : {211u, 212u, 213u})
        model.serverManager().getOrCreateTableServer(id);
    model.postNotification(Zevaz::cdm::ntTablesListUpdated);
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tables().rowCount() == 3; }));
    ASSERT_TRUE(vztest::processUntil([&] {
        return model.serverManager().isTableServerConnected(211) &&
               model.serverManager().isTableServerConnected(212) &&
               model.serverManager().isTableServerConnected(213);
    }));
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    Zevaz::scl::IWindow& button = lobby->controls().buttonAt("/btn_waitlist")->window();
    const auto selectTable = [&](std::uint32_t id) {
        for (int r = 0; r < lobby->gridEvents().getRowCount(grid); ++r)
            if (lobby->lists().tables().rowAt(static_cast<std::uint32_t>(r)).tableId == id) {
                grid->selectRow(r);
                lobby->gridEvents().onSelectionChanged(grid, r, -1);
            }
        settle();
    };
    const std::string join = "Join waiting list";
    const std::string leave = "Leave waiting list";
    // A guest: the product's own title, and no wait list even at a full table.
    selectTable(211);
    EXPECT_EQ(text(*lobby), "Vostra Zevaz");
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(text(button), join);

    model.sessionRequests().requestLogin("alice", "secret", "", '_', manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    settle();
    EXPECT_NE(text(*lobby).find("alice"), std::string::npos) << text(*lobby);
    EXPECT_NE(text(*lobby).find("Vostra Zevaz"), std::string::npos) << text(*lobby);
    const struct {
        std::uint32_t table;
        bool inList;
        bool enabled;
        const std::string& text;
    } cases[] = {{211, false, true, join}, {211, true, true, leave},  {212, false, false, join},
                 {212, true, false, join}, {213, false, false, join}, {213, true, false, join}};
    for (const auto& c : cases) {
        if (c.inList)
            model.tablesStore().addToWaitList(c.table, model.currentPlayerId(), "alice", "", "");
        selectTable(c.table);
        EXPECT_EQ(button.isEnabled(), c.enabled) << c.table << " " << c.inList;
        EXPECT_EQ(text(button), c.text) << c.table << " " << c.inList;
        if (c.inList)
            model.tablesStore().removeFromWaitList(c.table, model.currentPlayerId());
    }
    // A fast-fold pool seats whoever comes: full or not, it keeps no list to join.
    const Zevaz::CTableInfo pool = vztest::makeTable(
        214, "Pool", 6, [](Zevaz::CTableInfo& t) { t.tableFlags = Zevaz::table_flags::kFastFold; });
    model.tablesStore().applyTableInfo(pool);
    model.serverManager().getOrCreateTableServer(214);
    ASSERT_TRUE(
        vztest::processUntil([&] { return model.serverManager().isTableServerConnected(214); }));
    EXPECT_FALSE(
        Zevaz::forms::waitListButton(model, model.serverManager(), model.tablesStore(), &pool)
            .enabled);
    const Zevaz::CTableInfo full = model.tablesStore().getTableInfo(211);
    EXPECT_TRUE(
        Zevaz::forms::waitListButton(model, model.serverManager(), model.tablesStore(), &full)
            .enabled);
}

TEST_F(ActionButtonsTest, AProtectedTablesWaitListAsksThePasswordFirst) {
    open();
    manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                        manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    const Zevaz::CTableInfo table =
        vztest::makeTable(202, "Locked", 6, [](Zevaz::CTableInfo& t) { t.tableFlags = 0x1; });
    model.tablesStore().applyTableInfo(table);
    model.serverManager().getOrCreateTableServer(202);
    const auto pendingJoin = [&model] {
        return model.pendingRequests().isRequestPendingWithFlag(12, 1, "join", 0);
    };
    windows.passwordAnswer = "";  // the player cancels
    lobby->actionButtons().waitListButtonPressed(table);
    settle();
    EXPECT_EQ(windows.passwordPrompts, 1);
    EXPECT_FALSE(pendingJoin());
    windows.passwordAnswer = "open sesame";
    lobby->actionButtons().waitListButtonPressed(table);
    settle();
    EXPECT_EQ(windows.passwordPrompts, 2);
    EXPECT_TRUE(pendingJoin());
    // Leaving the protected table's list takes the password too.
    model.tablesStore().addToWaitList(202, model.currentPlayerId(), "alice", "", "");
    lobby->actionButtons().waitListButtonPressed(table);
    settle();
    EXPECT_EQ(windows.passwordPrompts, 3);
    EXPECT_TRUE(model.pendingRequests().isRequestPendingWithFlag(12, 0, "join", 0));
}

// The notifications button has nothing to show yet, and says so in the player's language where a
// translation has the text, in English otherwise.
TEST_F(ActionButtonsTest, TheNotificationsButtonSaysItIsNotThereYetInThePlayersLanguage) {
    const QByteArray button =
        R"(<btn_notifications><pos x="600" y="8" w="80" h="24"/><img src="button.png" hasHot="true"/></btn_notifications>)";
    open({{"<web-buttons>", button + "<web-buttons>"}});
    vztest::RecordingLobby<CMainLobby>& window = *lobby;
    ASSERT_TRUE(window.boxes.empty()) << window.boxes.front();
    Zevaz::scl::IButton* notifications = window.controls().buttonAt("/btn_notifications");
    ASSERT_TRUE(notifications && notifications->window().isCreated());
    ASSERT_FALSE(window.hasString(Zevaz::gui::kNotImplementedKey));
    // The box stands over the lobby without a loop of its own: the click has returned.
    const auto shownBox = [] {
        vztest::processUntil([] { return !vztest::openMessageBoxes().empty(); });
        const std::vector<QMessageBox*> boxes = vztest::openMessageBoxes();
        if (boxes.size() != 1)
            return QString("%1 boxes").arg(boxes.size());
        const QString said = boxes.front()->text();
        boxes.front()->done(QMessageBox::Ok);
        return said;
    };
    window.onButtonClicked(notifications);  // enabled once the room is ready
    EXPECT_EQ(shownBox(), "Not implemented yet!");
    {
        CGlobalStrings& strings = globalStrings();
        kel::base::system::CCriticalSectionLock lock(strings.lock);
        strings.bundle.addLine(CStringUtf8(Zevaz::gui::kNotImplementedKey) + ":=Pas encore là");
    }
    ASSERT_TRUE(window.hasString(Zevaz::gui::kNotImplementedKey));
    window.onButtonClicked(notifications);
    EXPECT_EQ(shownBox(), "Pas encore là");
    EXPECT_TRUE(window.boxes.empty()) << "no modal box";
}

}  // namespace vztest::actionbuttons
