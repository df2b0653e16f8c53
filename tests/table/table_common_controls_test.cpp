// The common controls of a playing table window: the build failures a skin can cause, the
// texts and states of the lobby, stand-up, sit-out and wait-list controls and the sit-down
// hint, the refresh throttle, the options a new table takes from the program's and those the
// window applies beyond storing them (Sound mutes the whole program and shows on the sound
// box, the statistics switch starts and stops the real-money marker timer), the colour labels
// and the check boxes carried between windows.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <cstring>
#include <functional>

#include "app/manager/AppDialogs.h"
#include "app/manager/AppManager.h"
#include "app/manager/GameOptions.h"
#include "controls/timers/Timers.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "game/state/ClientGameState.h"
#include "skins/services/Sounds.h"
#include "table/window/TableAwayState.h"
#include "table/windows/ForegroundQueue.h"
#include "tests/table/poker_actions_fixture.h"
#include "tests/table/table_window_fixture.h"

namespace vztest::tablewindow {

namespace {

constexpr int kRealMoneyTimer = 9084;

}  // namespace

// The sound box is a skin's choice: the base table skin gets one for the test.
TEST_F(TableWindowTest, SoundMutesTheProgramAndShowsOnTheSoundBox) {
    constexpr std::uint32_t kId = 1311;
    useEditedSkin(kId, vztest::addedNode("<chk-sound><pos x=\"200\" y=\"600\" w=\"120\" "
                                         "h=\"18\"/><img src=\"checkbox.png\"/></chk-sound>",
                                         "chksitout"));
    auto window = open(cashTable(kId));
    ASSERT_TRUE(window->isCreated()) << window->error;
    scl::ICheckBox& box = window->commonControls().soundBox();
    ASSERT_TRUE(box.window().isCreated());
    for (const bool on : {false, true, false}) {
        SCOPED_TRACE(on);
        window->setOption(gui::goSound, on);
        EXPECT_EQ(cc::soundsMuted(), !on);
        EXPECT_EQ(box.isChecked(), on);
    }
    // The player's click on the box is the option's change.
    box.setChecked(true, false);
    window->onCheckBoxClicked(&box);
    EXPECT_TRUE(window->option(gui::goSound));
    EXPECT_FALSE(cc::soundsMuted());
    window->destroyWindow();
}

TEST_F(TableWindowTest, StatisticsAllowedArmTheRealMoneyTimerAndDisallowedStopIt) {
    CTableInfoPermanent real = cashTable(1312);
    real.MT = 'R';
    auto window = open(real);
    ASSERT_TRUE(window->isCreated()) << window->error;
    window->setOption(gui::goDisableStatistics, true);
    EXPECT_EQ(window->findTimer(kRealMoneyTimer), nullptr);
    EXPECT_FALSE(window->commonControls().realMoneyTimerArmed());

    window->setOption(gui::goDisableStatistics, false);
    const Zevaz::scl::CTimer* timer = window->findTimer(kRealMoneyTimer);
    ASSERT_NE(timer, nullptr);
    EXPECT_GE(timer->interval(), 120000);
    EXPECT_LT(timer->interval(), 125000);
    EXPECT_TRUE(window->commonControls().realMoneyTimerArmed());
    // Allowed again while it runs: the running timer stays as it is.
    window->setOption(gui::goDisableStatistics, false);
    EXPECT_EQ(window->findTimer(kRealMoneyTimer), timer);

    window->setOption(gui::goDisableStatistics, true);
    EXPECT_EQ(window->findTimer(kRealMoneyTimer), nullptr);
    EXPECT_FALSE(window->commonControls().realMoneyTimerArmed());
    window->destroyWindow();

    // Play money: never.
    CTableInfoPermanent play = cashTable(1313);
    play.MT = 'P';
    auto playWindow = open(play);
    ASSERT_TRUE(playWindow->isCreated()) << playWindow->error;
    playWindow->setOption(gui::goDisableStatistics, true);
    playWindow->setOption(gui::goDisableStatistics, false);
    EXPECT_EQ(playWindow->findTimer(kRealMoneyTimer), nullptr);
    playWindow->destroyWindow();
}

TEST_F(TableWindowTest, SkinFaultsEndTheBuild) {
    struct Case {
        const char* name;
        QString from;
        QString to;
        const char* error;
    };
    const Case cases[] = {
        {"unknown action key", "<action type=\"pa.fold\"/>", "<action type=\"pa.unknown\"/>",
         "An invalid player action key: pa.unknown."},
        {"no action buttons", "<btnaction1>", "<btnactionX>",
         "Table: action buttons not configured!"},
        {"required static missing", "<level_title>", "<level_titleX>", ""},
    };
    std::uint32_t id = 900;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        useEditedSkin(id, [&](QString& text) {
            const QString to = c.to;
            text.replace(c.from, to);
            text.replace(QString(c.from).replace("<", "</"), QString(to).replace("<", "</"));
        });
        auto window = open(cashTable(id));
        EXPECT_FALSE(window->error.empty());
        if (*c.error) {
            EXPECT_NE(window->error.find(c.error), std::string::npos) << window->error;
        }
        vztest::settle();
        EXPECT_FALSE(window->isCreated() && window->isVisible());
        if (window->isCreated())
            window->destroyWindow();
        gui::tableSkinsManagers().removeManager(id);
    }
}

TEST_F(TableWindowTest, RefreshRunsAtMostEvery500Ms) {
    auto window = open(cashTable(78));
    ASSERT_TRUE(window->isCreated());
    std::int64_t now = 1000000;
    window->setClock([&now] { return now; });
    const int before = window->commonControls().fullRefreshCount();
    window->refresh();  // the first with the new clock runs in full
    const int first = window->commonControls().fullRefreshCount();
    EXPECT_EQ(first, before + 1);
    now += 100;
    window->refresh();
    now += 399;
    window->refresh();
    EXPECT_EQ(window->commonControls().fullRefreshCount(), first);
    now += 1;
    window->refresh();
    EXPECT_EQ(window->commonControls().fullRefreshCount(), first + 1);
    window->destroyWindow();
}

// A skin with its own poker stand-up text ("dlg.table.btn-stand-up.common") shows it at poker
// tables; Chinese-poker tables keep the plain stand-up text.
TEST_F(TableWindowTest, TheStandUpButtonsCommonTextIsForPokerTables) {
    const struct {
        std::int32_t letter;
        const char* text;
    } cases[] = {{'H', "Leave the seat"}, {'S', "Leave the seat"}, {'N', "Stand up"}};
    std::uint32_t id = 990;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.letter));
        ++id;
        const QString folder = m_folder.path();
        useEditedSkin(id, [&](QString& text) {
            // The caption shows where the node asks for its text (the base skin's nodes do).
            text.replace(QRegularExpression(QStringLiteral("<btn-standup(?![^>]*useText)([ >])")),
                         QStringLiteral("<btn-standup useText=\"true\"\\1"));
            QFile strings(folder + "/" + QString::number(id) +
                          "/content/skins/table/base/strings.txt");
            ASSERT_TRUE(strings.open(QIODevice::Append));
            strings.write("\ndlg.table.btn-stand-up.common:=Leave the seat\n");
        });
        auto window = open(cashTable(id, c.letter));
        ASSERT_TRUE(window->isCreated()) << window->error;
        CStringUtf8 shown;
        window->commonControls().standUpButton().window().getText(shown);
        EXPECT_STREQ(shown.c_str(), c.text);
        window->destroyWindow();
        gui::tableSkinsManagers().removeManager(id);
        m_editedTable = 0;
    }
}

TEST_F(TableWindowTest, SavedCheckBoxStatesComeBack) {
    auto window = open(cashTable(86));
    ASSERT_TRUE(window->isCreated()) << window->error;
    forms::CTableDialogCommon::CheckBoxStates states{};
    states[forms::CTableDialogCommon::kSitOutByte] = 1;
    states[forms::CTableDialogCommon::kSoundByte] = 1;
    window->commonControls().applyCheckBoxStates(states);
    EXPECT_TRUE(window->commonControls().sitOutBox().isChecked());
    EXPECT_TRUE(window->option(gui::goSound));
    window->commonControls().applyCheckBoxStates(forms::CTableDialogCommon::CheckBoxStates{});
    EXPECT_FALSE(window->commonControls().sitOutBox().isChecked());
    EXPECT_FALSE(window->option(gui::goSound));
    window->destroyWindow();
}

TEST_F(TableWindowTest, AColourLabelTintsThatPlayersSeatOnly) {
    auto window = open(cashTable(87));
    ASSERT_TRUE(window->isCreated()) << window->error;
    auto state = std::make_shared<CClientGameState>(6);
    state->seats[0].id = 501;
    state->seats[1].id = 502;
    state->seats[2].id = 503;
    state->clientIdx = 0;
    window->gameData()->drawingState = state;
    window->setPlayerColorLabel(502, 0xff00ff00);
    window->setPlayerColorLabel(501, 0xff0000ff);  // the own seat never shows one
    cdm::CNotification changed(61, 502);
    window->onNotification(&changed);
    const gui::CTableGraphicsDataBase& data = *window->graphicsData();
    const auto colour = [&](int seat) {
        return data.seatFrameColors.at(static_cast<std::size_t>(seat));
    };
    EXPECT_EQ(colour(1), 0xff00ff00u);
    EXPECT_EQ(colour(0), 0u);
    EXPECT_EQ(colour(2), 0u);
    window->destroyWindow();
}

TEST_F(TableWindowTest, WaitListControlsFollowTheTable) {
    struct Case {
        const char* name;
        int occupied;
        bool clientSeated;
        bool listed;
        bool tournament;
        bool join;
        bool leave;
        bool label;
    };
    const Case cases[] = {
        {"free seats", 3, false, false, false, false, false, false},
        {"full table", 6, false, false, false, true, false, true},
        {"on the list", 6, false, true, false, false, true, true},
        {"seated", 6, true, false, false, false, false, false},
        {"tournament", 6, false, false, true, false, false, false},
    };
    std::uint32_t id = 700;
    std::int64_t now = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTableInfoPermanent table = cashTable(++id);
        if (c.tournament)
            table.tour = 55;
        auto window = open(table);
        ASSERT_TRUE(window->isCreated()) << window->error;
        window->setClock([&now] { return now; });
        auto state = std::make_shared<CClientGameState>(6);
        for (int seat = 0; seat < c.occupied; ++seat)
            state->seats[static_cast<std::size_t>(seat)].id =
                900 + static_cast<std::uint32_t>(seat);
        if (c.clientSeated)
            state->clientIdx = 0;
        window->gameData()->drawingState = state;
        // The logged-out player counts as player 0 in the store's list.
        if (c.listed)
            model->tablesStore().addToWaitList(id, model->currentPlayerId(), "me", "", "");
        now += 1000;
        window->refresh();
        EXPECT_EQ(!window->commonControls().joinWaitListButton().window().isHidden(), c.join);
        EXPECT_EQ(!window->commonControls().leaveWaitListButton().window().isHidden(), c.leave);
        EXPECT_EQ(!window->commonControls().waitListStateStatic().window().isHidden(), c.label);
        window->destroyWindow();
    }
}

TEST_F(TableWindowTest, TheSitDownHintShowsOnlyToAWatcherWhoMayTakeASeat) {
    auto window = open(cashTable(1321));
    ASSERT_TRUE(window->isCreated()) << window->error;
    scl::IWindow& hint = window->boundControls().sitDownHint->window();
    ASSERT_TRUE(hint.isCreated());
    useTestClock(*window);

    const auto drawSeated = [&](bool seated) {
        auto state = std::make_shared<CClientGameState>(6);
        state->seats[3].id = 501;
        state->seats[0].id = 77;
        state->clientIdx = seated ? 0 : 255;
        window->gameData()->drawingState = state;
        window->walk().onDrawingGameStateChanged(false);
    };
    drawSeated(false);
    refreshInFull(*window);
    EXPECT_FALSE(hint.isHidden());

    // Seated within the refresh's pause: the hint goes with the state that seats him, not a
    // refresh later.
    window->refresh();
    drawSeated(true);
    EXPECT_TRUE(hint.isHidden());
    refreshInFull(*window);
    EXPECT_TRUE(hint.isHidden());

    // Up again, a watcher once more.
    drawSeated(false);
    EXPECT_FALSE(hint.isHidden());
    window->destroyWindow();
}

// The controls are made in the skin's order (the window's children keep it, and with it the
// keyboard's way through them and which of two overlapping controls lies on top): the lobby
// button, the back button, stand up, sit out, the action buttons, the rebuy buttons, then the
// sit-out box and the wait list.
TEST_F(TableWindowTest, TheCommonControlsAreMadeInTheSkinsOrder) {
    auto window = open(cashTable(1331));
    ASSERT_TRUE(window->isCreated()) << window->error;
    const int order[] = {11612, 11613, 11680, 11706, 11801, 11810,
                         11721, 11723, 11602, 11657, 11658, 11659};
    QWidget* form = window->awayState().backButton().window().qtWidget()->parentWidget();
    ASSERT_NE(form, nullptr);
    const auto place = [&](int id) {
        const QObjectList& children = form->children();
        for (int i = 0; i < children.size(); ++i)
            if (const scl::IWindow* control = scl::IWindow::fromQObject(children[i]);
                control && control->controlId() == id)
                return i;
        return -1;
    };
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        SCOPED_TRACE(order[i + 1]);
        ASSERT_GE(place(order[i]), 0) << order[i];
        EXPECT_LT(place(order[i]), place(order[i + 1]));
    }
    window->destroyWindow();
}

// The action buttons are the skin's "/btnaction1" on, to the first node missing and 38 at most,
// with ids from 11801 on.
TEST_F(TableWindowTest, TheActionButtonsAreTheSkinsFirstNodesUpTo38) {
    const struct {
        const char* name;
        std::function<void(QString&)> edit;
        std::size_t buttons;
    } cases[] = {
        {"node 6 missing",
         [](QString& text) {
             text.replace("<btnaction6>", "<btnactionX6>");
             text.replace("</btnaction6>", "</btnactionX6>");
         },
         5},
        {"40 nodes",
         [](QString& text) {
             const int at = text.indexOf("</btnaction10>");
             ASSERT_GE(at, 0);
             QString more;
             for (int n = 11; n <= 40; ++n)
                 more += QStringLiteral(
                             "\n    <btnaction%1><pos x=\"0\" y=\"0\" w=\"40\" h=\"20\"/>"
                             "<img src=\"button.png\"/><action type=\"pa.fold\"/>"
                             "</btnaction%1>")
                             .arg(n);
             text.insert(at + static_cast<int>(std::strlen("</btnaction10>")), more);
         },
         38},
    };
    std::uint32_t id = 1340;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useEditedSkin(++id, c.edit);
        auto window = open(cashTable(id));
        ASSERT_TRUE(window->isCreated()) << window->error;
        ASSERT_EQ(window->commonControls().actionButtons().size(), c.buttons);
        for (std::size_t i = 0; i < c.buttons; ++i)
            EXPECT_EQ(
                window->commonControls().actionButtons()[i]->actionButton()->window().controlId(),
                11801 + static_cast<int>(i));
        window->destroyWindow();
        gui::tableSkinsManagers().removeManager(id);
        m_editedTable = 0;
    }
}

}  // namespace vztest::tablewindow

namespace pokertest {

// Until the room answers, the wait list shows what the player asked for: a join on its way
// offers the leave (before the table's list has him), a leave on its way the join (while the
// list still has him).
TEST_F(PokerActionsTest, AWaitListRequestOnItsWayShowsWhatWasAsked) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    std::int64_t now = 0;
    const struct {
        const char* name;
        bool listed;
        bool join;
        bool leave;
    } cases[] = {{"join on its way", false, false, true}, {"leave on its way", true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        window->setClock([&now] { return now; });
        // A watcher at a table with free seats: nothing is offered until he asks.
        auto state = std::make_shared<CClientGameState>(g_seats);
        state->seats[1].id = 901;
        window->gameData()->drawingState = state;
        if (c.listed)
            model->tablesStore().addToWaitList(m_tableId, kPlayer, "Me", "", "");
        now += 1000;
        window->refresh();
        EXPECT_EQ(window->commonControls().leaveWaitListButton().window().isHidden(), !c.listed);
        if (c.listed)
            model->tableRequests().requestLeaveWaitList(m_tableId, nullptr);
        else
            model->tableRequests().requestJoinWaitList(m_tableId, "", nullptr);
        now += 1000;
        window->refresh();
        EXPECT_EQ(!window->commonControls().joinWaitListButton().window().isHidden(), c.join);
        EXPECT_EQ(!window->commonControls().leaveWaitListButton().window().isHidden(), c.leave);
        EXPECT_FALSE(window->commonControls().waitListStateStatic().window().isHidden());
        window->destroyWindow();
        window.reset();
        vztest::settle();
    }
}

// A table opened after the player set his options plays by them: the switches, the per-player
// lists, the hot keys, posting blinds and the Chinese sort order come from the program's holder.
TEST_F(PokerActionsTest, ANewTableTakesThePlayersOptions) {
    cc::CAppManager manager(nullptr);
    gui::CGameOptionsHolder& master = manager.gameOptions();
    for (const gui::EGameOption option :
         {gui::goMuckLosingHand, gui::goBetOnEnterPressed, gui::goDisableDealerChatMessages,
          gui::goAutoPostBlinds, gui::goAutoOpenTable, gui::goDisableStatistics})
        master.gui::CGameOptionsHolder::setOption(option, true);
    master.gui::CGameOptionsHolder::setOption(gui::goSound, false);
    master.gui::CGameOptionsHolder::setPlayerFlag(gui::plBlockPlayerChatMessages, kPlayer + 1,
                                                  true);
    master.gui::CGameOptionsHolder::setPlayerColorLabel(kPlayer + 1, 0xFF0000FFu);
    gui::CTableHotKeysOptions hotKeys = master.tableHotKeys();
    const auto fold = static_cast<std::size_t>(hotKeys.indexOf("TableHotKeys_FoldHotKeySequence"));
    hotKeys.setValue(fold, "G");
    master.gui::CGameOptionsHolder::setTableHotKeys(hotKeys);

    CTableInfo table = roomTable(0, 'N');
    table.tableId = ++m_tableId;
    model->tablesStore().applyTableInfo(table);
    auto opened =
        std::make_unique<PokerWindow>(model.get(), pump.get(), &manager.appDialogs(), table);
    opened->setDeleteWhenFinished(false);
    opened->openTable(table, 0, false);
    opened->createTopLevel(nullptr);
    ASSERT_TRUE(opened->isCreated()) << opened->error;
    for (const gui::EGameOption option :
         {gui::goMuckLosingHand, gui::goBetOnEnterPressed, gui::goDisableDealerChatMessages,
          gui::goAutoPostBlinds, gui::goAutoOpenTable, gui::goDisableStatistics})
        EXPECT_TRUE(opened->option(option)) << gui::gameOptionName(option);
    EXPECT_FALSE(opened->option(gui::goSound));
    EXPECT_TRUE(opened->playerFlag(gui::plBlockPlayerChatMessages, kPlayer + 1));
    std::uint32_t label = 0;
    EXPECT_TRUE(opened->findPlayerOption(kPlayer + 1, label));
    EXPECT_EQ(label, 0xFF0000FFu);
    EXPECT_EQ(opened->tableHotKeys().value("TableHotKeys_FoldHotKeySequence"), "G");
    EXPECT_EQ(opened->chinesePocketCardsSortOrder(), 2);  // none chosen: by value
    EXPECT_TRUE(gui::CForegroundQueue::instance().bringsToFront());
    opened->destroyWindow();
    opened.reset();
    vztest::settle();
}

}  // namespace pokertest
