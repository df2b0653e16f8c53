// The side panels of the poker table window on the base table skin: the lobby button's exit
// panel and its choices, the menu and information buttons' panels opening and closing, the
// welcome panel after the player sat down, and the player menu of another seat.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

#include <memory>

#include "../services/notification_test_support.h"
#include "datamodel/model/Notification.h"
#include "table/panels/info/TableInfoPanels.h"
#include "table/panels/info/TableMenuPanel.h"
#include "table/panels/info/TablePlayerMenuPanel.h"
#include "table/panels/info/TableWelcomeExitPanels.h"
#include "table/window/TableDialog.h"
#include "tests/support/ScopedConfig.h"
#include "tests/table/base_skins.h"

namespace {

using namespace Zevaz;
using kel::base::CStringUtf8;

class PanelsTableDialog : public forms::CTableDialog {
public:
    using forms::CTableDialog::CTableDialog;
    int lobbyShown = 0;

    void showExitPanel(bool direct) override {
        // The lobby step: counted (the application manager is not there).
        const std::size_t before = childPanels().size();
        forms::CTableDialog::showExitPanel(direct);
        if (childPanels().size() == before)
            ++lobbyShown;
    }

protected:
    void showErrorBox(const CStringUtf8&) override {}
};

class TableWindowPanelsTest : public vztest::NotificationFixture {
protected:
    static void SetUpTestSuite() { vztest::selectBaseSkins(); }
    vztest::CScopedClientTexts m_clientTexts{VZ_BASE_SKIN_CONTENT};

    void SetUp() override {
        pump->resume();
        CTableInfoPermanent table;
        table.tableId = 88;
        table.GT = 'H';
        table.PType = 'N';
        table.seats = 6;
        table.name = "Panel table";
        table.smallBlind = 50;
        table.bigBlind = 100;
        window = std::make_unique<PanelsTableDialog>(model.get(), pump.get(), nullptr, table);
        window->setDeleteWhenFinished(false);
        window->setOption(gui::goAnimation, false);
        window->openTable(table, 0, false);
        window->createTopLevel(nullptr);
        ASSERT_TRUE(window->isCreated());
        auto state = std::make_shared<CClientGameStateBase>(6);
        state->tableId = 88;
        state->gameId = 1;
        state->seats[0].id = 501;
        state->seats[0].nk = "Me";
        state->seats[3].id = 777;
        state->seats[3].nk = "Villain";
        state->clientIdx = 0;
        window->gameData()->drawingState = state;
    }
    void TearDown() override {
        if (window)
            window->destroyWindow();
        window.reset();
        vztest::settle();
    }

    void screenshot(const QString& name) {
        window->show(true);
        vztest::settle();
        const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
        QDir().mkpath(dir);
        EXPECT_TRUE(window->qtWidget()->grab().toImage().save(dir + "/" + name + ".png"));
    }

    scl::IButton* button(int id) { return dynamic_cast<scl::IButton*>(window->findChildById(id)); }
    void click(int id) {
        scl::IButton* pressed = button(id);
        ASSERT_NE(pressed, nullptr) << id;
        window->onButtonClicked(pressed);
    }

    // The list drops closed panels once their hiding has ended.
    bool panelsGone() {
        return vztest::processUntil([&] { return window->childPanels().empty(); });
    }

    std::unique_ptr<PanelsTableDialog> window;
};

TEST_F(TableWindowPanelsTest, TheLobbyButtonAsksFirstAndTheChoiceGoesOnToTheLobby) {
    click(11612);
    auto* exit = window->findChildPanel<forms::CTableExitPanel>();
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(window->lobbyShown, 0);
    screenshot("table_window_exit_panel");
    // The panel's lobby choice clicks the window's button again: now the lobby, no new panel.
    exit->onButtonClicked(&exit->lobbyButton());
    EXPECT_TRUE(panelsGone());
    EXPECT_EQ(window->lobbyShown, 1);

    // Once it has gone, the button asks again.
    click(11612);
    exit = window->findChildPanel<forms::CTableExitPanel>();
    ASSERT_NE(exit, nullptr);
    exit->onButtonClicked(&exit->cancelButton());
    EXPECT_TRUE(panelsGone());
    EXPECT_EQ(window->lobbyShown, 1);
}

TEST_F(TableWindowPanelsTest, PanelButtonsOpenTheirPanelAndASecondClickClosesIt) {
    struct Case {
        int id;
        bool (*open)(const PanelsTableDialog&);
    };
    const Case cases[] = {
        {11707,
         [](const PanelsTableDialog& w) {
             return w.findChildPanel<forms::CTableMenuPanel>() != nullptr;
         }},
        {11774,
         [](const PanelsTableDialog& w) {
             return w.findChildPanel<forms::CTableInfoPanel>() != nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        click(c.id);
        EXPECT_TRUE(c.open(*window));
        click(c.id);
        EXPECT_FALSE(c.open(*window));
        EXPECT_TRUE(panelsGone());
    }
    // Any other button hides an open table menu first.
    click(11707);
    ASSERT_NE(window->findChildPanel<forms::CTableMenuPanel>(), nullptr);
    screenshot("table_window_menu_panel");
    click(11774);
    EXPECT_EQ(window->findChildPanel<forms::CTableMenuPanel>(), nullptr);
    EXPECT_NE(window->findChildPanel<forms::CTableInfoPanel>(), nullptr);
    // The tournament information belongs to tournament tables only.
    window->toggleTournamentInfoPanel();
    EXPECT_EQ(window->findChildPanel<forms::CTableTournamentInfoPanel>(), nullptr);
}

TEST_F(TableWindowPanelsTest, TheWelcomePanelGreetsOnlyThisTablesSeatedPlayer) {
    const int requester = 0;
    const struct {
        std::uint32_t table;
        std::uint32_t entry;
        const void* requester;
        bool shown;
    } cases[] = {{89, 0, &requester, false},
                 {88, 1, &requester, false},
                 {88, 0, nullptr, false},
                 {88, 0, &requester, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table * 10 + c.entry);
        cdm::CNotification seated(51, c.table, c.requester);
        seated.setUintParam(c.entry);
        window->onNotification(&seated);
        EXPECT_EQ(window->findChildPanel<forms::CTableWelcomePanel>() != nullptr, c.shown);
    }
    // A second one keeps the open panel.
    cdm::CNotification again(51, 88, &requester);
    window->onNotification(&again);
    EXPECT_EQ(window->childPanels().size(), 1u);
}

TEST_F(TableWindowPanelsTest, OnlyAnotherPlayersSeatHasAPlayerMenu) {
    for (std::uint32_t seat : {0u, 2u, 255u}) {
        window->showPlayerMenu(seat);
        EXPECT_EQ(window->findChildPanel<forms::CTablePlayerMenuPanel>(), nullptr) << seat;
    }
    window->showPlayerMenu(3);
    EXPECT_NE(window->findChildPanel<forms::CTablePlayerMenuPanel>(), nullptr);
    window->showPlayerMenu(3);
    EXPECT_EQ(window->findChildPanel<forms::CTablePlayerMenuPanel>(), nullptr);
    EXPECT_TRUE(panelsGone());
}

}  // namespace
