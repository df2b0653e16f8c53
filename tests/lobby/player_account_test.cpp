// The table window's account panel over the base skin, against a stand-in table window that
// carries the twin controls the page mirrors.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

#include <memory>
#include <vector>

#include "../app/app_test_support.h"
#include "account_links_support.h"
#include "app/manager/GameOptionsHolder.h"
#include "datamodel/model/Notification.h"
#include "lobby/account/CashierButtonPanel.h"
#include "lobby/account/PlayerAccountPanels.h"
#include "lobby/menu/MainMenuPanel.h"
#include "tests/support/TestPaths.h"

namespace vztest::playeraccount {

using kel::base::CStringUtf8;
using Zevaz::forms::CPlayerAccountNavControllerPanel;
using Zevaz::forms::CPlayerAccountTablePanel;

// Handles pending events three times over, so that work queued by one pass can run in a later one.
// It does not wait for anything that takes time: the settings test uses processUntil for the
// animation instead.
void turn() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A window with the table's twin controls, recording their clicks.
class StandInTable : public Zevaz::gui::CWidgetZevazDialog,
                     public Zevaz::scl::IButtonEvents,
                     public Zevaz::scl::ICheckBoxEvents,
                     public Zevaz::forms::IPlayerAccountTableHost {
public:
    explicit StandInTable(Zevaz::cc::CAppManager& manager)
        : CWidgetZevazDialog(manager.dataModel(), manager.notificationPump(), nullptr, false) {
        // The fixture holds this window in a unique_ptr, so the window must not delete itself as
        // well.
        setDeleteWhenFinished(false);
    }
    CStringUtf8 getLayoutPath() const override { return "/chest_of_money_key_info_panel"; }
    CStringUtf8 getDialogType() const override { return "stand-in table"; }
    // Builds the twins under the same ids that the page uses, because twin() and twinBox() find
    // them by id. Each control is 20 wide with a gap of 2: the four buttons start at 0, 22, 44 and
    // 66, the two check boxes at 88 and 110.
    void createControls() override {
        CWidgetZevazDialog::createControls();
        int x = 0;
        for (int id :
             {CPlayerAccountTablePanel::kReplayId, CPlayerAccountTablePanel::kBackId,
              CPlayerAccountTablePanel::kSitOutAnywhereId, CPlayerAccountTablePanel::kAddMoneyId}) {
            buttons.push_back(Zevaz::scl::IButton::create(0, this));
            buttons.back()->createControl(this, Zevaz::scl::CPosition(x, 0, 20, 20), "b", font(), 0,
                                          id);
            x += 22;
        }
        for (int id : {CPlayerAccountTablePanel::kSitOutId, CPlayerAccountTablePanel::kMuckId}) {
            boxes.push_back(Zevaz::scl::ICheckBox::create(0, this));
            boxes.back()->createControl(this, Zevaz::scl::CPosition(x, 0, 20, 20), "c", font(), 0,
                                        id);
            x += 22;
        }
    }
    // Receives the click that the page forwards to a twin button, so a test can read from the list
    // which twin was clicked and how often.
    void onButtonClicked(Zevaz::scl::IButton* button) override {
        clicked.push_back(button->window().controlId());
    }
    void onCheckBoxClicked(Zevaz::scl::ICheckBox* box) override {
        toggled.push_back(box->window().controlId());
    }

    // The window is its own host: the twins are its children. With no menu to offer, the twin
    // controls and the options are the sources of state here.
    Zevaz::scl::IWindow* tableWindow() override { return this; }
    Zevaz::scl::CWidgetMenu* tableMenu() override { return nullptr; }
    Zevaz::gui::CGameOptionsHolder* tableOptions() override { return &options; }
    bool isTournamentTable() const override { return tournament; }
    bool hasSeat() const override { return seated; }
    bool isSittingOut() const override { return false; }
    void onForeignButton(Zevaz::scl::IButton* button) override {
        foreign.push_back(button->window().controlId());
    }

    // The id must be one that createControls() has built, since the result of the cast is
    // dereferenced at once.
    Zevaz::scl::IButton& twin(int id) {
        return *dynamic_cast<Zevaz::scl::IButton*>(findChildById(id));
    }
    Zevaz::scl::ICheckBox& twinBox(int id) {
        return *dynamic_cast<Zevaz::scl::ICheckBox*>(findChildById(id));
    }

    std::vector<std::unique_ptr<Zevaz::scl::IButton>> buttons;
    std::vector<std::unique_ptr<Zevaz::scl::ICheckBox>> boxes;
    std::vector<int> clicked, toggled, foreign;
    Zevaz::gui::CGameOptionsHolder options;
    // Tests change these two before open(), so that the page is built for the wanted kind of table
    // and seat.
    bool tournament = false;
    bool seated = true;
};

class PlayerAccountTest : public ::testing::Test {
protected:
    // A failed ASSERT here skips the test body but not TearDown(), which therefore has to cope
    // with a table or panel that was never made; resetting an empty unique_ptr does nothing.
    void SetUp() override {
        ASSERT_TRUE(manager.startApp(false, true));
        table = std::make_unique<StandInTable>(manager);
        table->createTopLevel(nullptr);
        ASSERT_TRUE(table->isCreated());
        table->show(true);
    }
    // The panel was given a reference to the table, and the table was built on the manager's data
    // model, so they go in that order before the application stops.
    void TearDown() override {
        panel.reset();
        table.reset();
        manager.stopApp();
    }
    // Set up the table's state before calling this. The returned page belongs to the panel's
    // views, so the reference must not be used once the panel is reset.
    CPlayerAccountTablePanel& open() {
        panel = std::make_unique<CPlayerAccountNavControllerPanel>(accountLinks(manager), *table);
        panel->setDeleteWhenFinished(false);
        panel->createTopLevel(nullptr);
        panel->show(true);
        turn();
        return *dynamic_cast<CPlayerAccountTablePanel*>(panel->topPanel());
    }

    // The order of these members matters: the manager is built from the two above it and, as
    // members are destroyed in reverse, goes before them.
    vztest::RecordingWindows windows;
    vztest::Installation installation{1, true};
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
    std::unique_ptr<StandInTable> table;
    std::unique_ptr<CPlayerAccountNavControllerPanel> panel;
};

TEST_F(PlayerAccountTest, CashTablePageMirrorsTheTableAndForwardsClicks) {
    table->twin(CPlayerAccountTablePanel::kReplayId).window().setEnabled(false);
    table->twinBox(CPlayerAccountTablePanel::kSitOutId).setChecked(true, false);
    // The twin muck box is not touched here, so the tick expected on the page further down has to
    // come from the table's options.
    table->options.setOption(Zevaz::gui::goMuckLosingHand, true);
    CPlayerAccountTablePanel& page = open();
    EXPECT_EQ(page.controlsPath(), "/cash_table_controls");
    ASSERT_NE(page.button(CPlayerAccountTablePanel::kAddMoneyId), nullptr);
    EXPECT_EQ(page.checkBox(CPlayerAccountTablePanel::kAutoRebuyId), nullptr);
    // Twin: state copied; no twin and no menu command: left as built.
    const struct {
        int id;
        bool enabled;
    } buttons[] = {
        {CPlayerAccountTablePanel::kReplayId, false},
        {CPlayerAccountTablePanel::kBackId, true},
        {CPlayerAccountTablePanel::kAddMoneyId, true},
    };
    for (const auto& c : buttons)
        EXPECT_EQ(page.button(c.id)->window().isEnabled(), c.enabled) << c.id;
    EXPECT_TRUE(page.checkBox(CPlayerAccountTablePanel::kSitOutId)->isChecked());
    EXPECT_TRUE(page.checkBox(CPlayerAccountTablePanel::kMuckId)->isChecked());
    EXPECT_TRUE(page.label(CPlayerAccountTablePanel::kMuckId) != nullptr);
    const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
    // Saving an image does not create missing folders, so the path is made first.
    QDir().mkpath(dir);
    EXPECT_TRUE(panel->qtWidget()->grab().toImage().save(dir + "/player_account_table.png"));

    // A check box sets its twin and the panel stays.
    page.checkBox(CPlayerAccountTablePanel::kMuckId)->setChecked(false, false);
    // The handler is called directly, after the box has its new state, because that state is what
    // should reach the twin.
    page.onCheckBoxClicked(page.checkBox(CPlayerAccountTablePanel::kMuckId));
    EXPECT_FALSE(table->twinBox(CPlayerAccountTablePanel::kMuckId).isChecked());
    EXPECT_FALSE(panel->isPanelHidden());

    // A forwarded click clicks the twin, then the panel closes with 7.
    page.onButtonClicked(page.button(CPlayerAccountTablePanel::kBackId));
    EXPECT_EQ(table->clicked, (std::vector<int>{CPlayerAccountTablePanel::kBackId}));
    EXPECT_TRUE(panel->isPanelHidden());
}

TEST_F(PlayerAccountTest, TournamentPageAndClosingOnSessionLoss) {
    table->tournament = true;
    table->seated = false;
    CPlayerAccountTablePanel& page = open();
    EXPECT_EQ(page.controlsPath(), "/tournament_controls");
    EXPECT_EQ(page.button(CPlayerAccountTablePanel::kAddMoneyId), nullptr);
    for (int id : {CPlayerAccountTablePanel::kAutoRebuyId, CPlayerAccountTablePanel::kAutoRebuy2xId,
                   CPlayerAccountTablePanel::kAutoAddOnId})
        EXPECT_NE(page.checkBox(id), nullptr) << id;
    // No seat: the sit-out box is shown disabled.
    EXPECT_FALSE(page.checkBox(CPlayerAccountTablePanel::kSitOutId)->window().isEnabled());
    // Checked first, so that the hidden panel afterwards is the effect of the lost session.
    EXPECT_FALSE(panel->isPanelHidden());
    panel->onSessionLost();
    EXPECT_TRUE(panel->isPanelHidden());
}

TEST_F(PlayerAccountTest, TableSettingsPushesTheSettingsMenuOnTheTablesOptions) {
    CPlayerAccountTablePanel& page = open();
    page.openSettings(nullptr);
    // The settings menu slides in over the page, so the views are examined only when the stack has
    // come to rest.
    ASSERT_TRUE(vztest::processUntil([&] { return !panel->viewStack()->isAnimating(); }));
    ASSERT_EQ(panel->viewStack()->views().size(), 2u);
    auto* menu = dynamic_cast<Zevaz::forms::IMainMenuPanel*>(panel->viewStack()->views().back());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->page(), Zevaz::forms::IMainMenuPanel::mpSettings);
    EXPECT_EQ(menu->menuLayoutPath(), "/mainmenutable");
    const bool sound = table->options.option(Zevaz::gui::goSound);
    menu->onCellClicked(&menu->list(), 1, 0, {});  // sound
    EXPECT_EQ(table->options.option(Zevaz::gui::goSound), !sound);
}

// --- The lobby's cashier corner ----------------------------------------------------------------

TEST_F(PlayerAccountTest, CashierCornerFollowsLoginUntilToggledByHand) {
    using Zevaz::forms::CCashierButtonPanel;
    int opened = 0;
    Zevaz::forms::CMainMenuActions actions;
    actions.openWebCashier = [&opened](Zevaz::gui::IZevazDialog&) { ++opened; };
    Zevaz::forms::setMainMenuActions(actions);
    CCashierButtonPanel corner(manager.dataModel(), manager.notificationPump(), manager.session(),
                               manager.dataModel()->account());
    // The corner lives on the stack, so it must never delete itself.
    corner.setDeleteWhenFinished(false);
    corner.createTopLevel(nullptr);
    ASSERT_TRUE(corner.isCreated());
    corner.show(true);
    // The session flag is set before the notification is delivered, so the corner finds the new
    // state when it handles the call. Delivery is direct, with no event loop needed, and the
    // notification object lives only that long.
    const auto notify = [&](bool loggedIn) {
        manager.dataModel()->session().loggedIn = loggedIn;
        Zevaz::cdm::CNotification n(Zevaz::cdm::ntAuthorizationStateUpdated);
        corner.onNotification(&n);
    };
    EXPECT_FALSE(corner.isExpanded());
    EXPECT_FALSE(corner.cashierButton(false).window().isEnabled()) << "not configured yet";

    // Logged out: a click asks for the login and, once confirmed, repeats after it.
    windows.loginDialogShown = true;
    // Calling the handler directly reaches the login path even though the button itself is still
    // disabled.
    corner.onButtonClicked(&corner.cashierButton(false));
    EXPECT_EQ(windows.loginDialogs, 1);
    EXPECT_EQ(opened, 0);
    ASSERT_TRUE(corner.hasPendingAction());
    // Only the flag changes, without a notification, and the pending action is run by hand: the
    // count goes from 0 to 1 by the repeated click alone.
    manager.dataModel()->session().loggedIn = true;
    corner.runPendingAction();
    EXPECT_EQ(opened, 1);

    notify(true);
    EXPECT_TRUE(corner.isExpanded());
    EXPECT_TRUE(corner.collapseButton().window().isVisible());
    EXPECT_FALSE(corner.expandButton().window().isVisible());
    const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
    QDir().mkpath(dir);
    turn();
    EXPECT_TRUE(corner.qtWidget()->grab().toImage().save(dir + "/cashier_corner_expanded.png"));
    notify(false);
    EXPECT_FALSE(corner.isExpanded());
    // Logging in again expands the corner, so the collapse click that follows is a real change by
    // hand. Without that click, the next logout and login would end expanded, as here; with it the
    // corner stays collapsed.
    notify(true);
    corner.onButtonClicked(&corner.collapseButton());
    EXPECT_TRUE(corner.isManuallyToggled());
    EXPECT_FALSE(corner.isExpanded());
    notify(false);
    notify(true);
    EXPECT_FALSE(corner.isExpanded()) << "the player's choice holds";
    // The actions are set through a free function and would outlast this test, while the lambda
    // refers to the local counter, so they are replaced by empty ones before the counter goes.
    Zevaz::forms::setMainMenuActions({});
}

}  // namespace vztest::playeraccount
