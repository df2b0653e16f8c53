// The main lobby's action buttons under the lists as each page shows them, over a skin that
// lays out the lobby's own tournament buttons, the go-to-lobby, re-entry, spin-and-go rules and
// my-spin-tournament buttons.

#include <gtest/gtest.h>

#include <QByteArray>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../app/app_test_support.h"
#include "base_skin_support.h"
#include "controls/button/Button.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "lobby/mainlobby/MainLobby.h"
#include "lobby_test_support.h"
#include "recording_lobby.h"
#include "services/settings/AppSettings.h"

namespace vztest::actionbuttons {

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
        for (const char* key : {"Lobby/GameType", "Lobby/LobbyType", "Lobby/MoneyType"})
            Zevaz::cc::CAppSettings().remove(key);
        ASSERT_TRUE(manager.startApp(false, true));
        manager.notificationPump()->resume();
        ASSERT_TRUE(vztest::processUntil([&] { return manager.dataModel()->isConfigured(); }));
    }
    void TearDown() override {
        lobby.reset();
        windows.closeAll();
        manager.stopApp();
    }
    // The lobby over the base skin without its tournament details panel (the lobby's own
    // tournament buttons serve), with the optional list buttons, and with or without the
    // spin-and-go panel.
    void open(bool spinAndGoPanel) {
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
        vztest::loadEditedBaseSkin(skin, edits);
        lobby = std::make_unique<vztest::RecordingLobby<CMainLobby>>(&skin.loader(), manager);
        lobby->createTopLevel(nullptr);
        lobby->show(true);
        for (const char* path : kButtons)
            ASSERT_TRUE(lobby->buttonAt(path)->window().isCreated()) << path;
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
        vztest::processUntil([&] { return lobby->tournamentsList().rowCount() > 0; }, 1000);
        if (Zevaz::scl::CGrid* grid = lobby->currentGrid();
            grid && grid->isCreated() && lobby->isTournamentView()) {
            grid->selectRow(0);
            lobby->gridEvents().onSelectionChanged(grid, 0, -1);
        }
        lobby->stampActivity();
    }
    // The buttons shown, in the order of kButtons.
    std::vector<std::string> shownButtons() {
        std::vector<std::string> shown;
        for (const char* path : kButtons)
            if (!lobby->buttonAt(path)->window().isHidden())
                shown.emplace_back(path);
        return shown;
    }
    bool enabled(const char* path) { return lobby->buttonAt(path)->window().isEnabled(); }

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
    open(true);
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
    lobby->onButtonClicked(lobby->buttonAt("/lobby_type_tabs/casino"));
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
    open(false);
    showPage(34);
    EXPECT_EQ(shownButtons(), (std::vector<std::string>{
                                  "/btn_goto_tournament_lobby", "/btn_register_for_tournament",
                                  "/btn_spin_and_go_rules", "/btn_my_spin_tournament"}));
    showPage(1);
    EXPECT_EQ(shownButtons(), (std::vector<std::string>{"/btn_goto", "/btn_waitlist"}));
}

}  // namespace vztest::actionbuttons
