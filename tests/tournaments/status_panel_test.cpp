// The status tab: where it finds its info panels in the skin, when it rebuilds them, where the
// comment goes, and that the comment is shown as it is.

#include <QLabel>

#include "../skins/skin_fixture.h"
#include "controls/progress/ProgressBar.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/history/GameHistory.h"
#include "panels_fixture.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/tabs/StatusPanel.h"

namespace vztest::statuspanel {

using kel::base::CStringUtf8;
using Zevaz::forms::ITournamentLobbyStatusPanel;

constexpr std::uint32_t kId = 777;

// The order of search is the host node with the state qualifier, the host node without it, then
// the host's parent with and without it. A panel marked for another state is passed over, and when
// nothing matches the path is empty.
TEST(EmbeddedInfoPanelPath, FirstExistingNodeWins) {
    vztest::SkinFixture skin;
    const struct {
        const char* nodes;
        std::int32_t state;
        const char* path;
    } cases[] = {
        {"<tab><level-info-panel state=\"R\"/><level-info-panel/></tab><level-info-panel "
         "state=\"R\"/>",
         'R', "/lobby/tab/level-info-panel[state=R]"},
        {"<tab><level-info-panel/></tab><level-info-panel state=\"R\"/>", 'R',
         "/lobby/tab/level-info-panel"},
        {"<tab/><level-info-panel state=\"R\"/><level-info-panel/>", 'R',
         "/lobby/level-info-panel[state=R]"},
        {"<tab/><level-info-panel state=\"G\"/><level-info-panel/>", 'R',
         "/lobby/level-info-panel"},
        {"<tab><level-info-panel state=\"L\"/></tab>", 'L', "/lobby/tab/level-info-panel[state=L]"},
        {"<tab><level-info-panel state=\"G\"/></tab>", 'U',
         "/lobby/tab/level-info-panel"},  // 'U': no qualifier
        {"<tab/>", 'R', ""},
    };
    for (const auto& c : cases) {
        // The panel under "top" is a decoy: it lies neither in the host nor in the host's parent,
        // so the bare "<tab/>" case must still give an empty path.
        const std::string xml = std::string("<skin><lobby>") + c.nodes +
                                "</lobby><top><level-info-panel/></top></skin>";
        skin.loadLayout(xml.c_str());
        EXPECT_EQ(Zevaz::forms::embeddedInfoPanelPath(skin.loader(), "/lobby/tab",
                                                      "/level-info-panel", c.state),
                  c.path)
            << c.nodes;
    }
    // A host directly under the root is its own parent.
    skin.loadLayout("<skin><top><level-info-panel/></top></skin>");
    EXPECT_EQ(Zevaz::forms::embeddedInfoPanelPath(skin.loader(), "/top", "/level-info-panel", 'R'),
              "/top/level-info-panel");
}

class StatusPanelTest : public vztest::PanelsTest {
protected:
    StatusPanelTest() : PanelsTest("/demo") {}
    // Takes the panel out before the base fixture lets go of the model and the pump. A null
    // pointer means no panel was placed.
    ~StatusPanelTest() override {
        if (tab)
            remove(tab->panel());
    }

    // Builds the tab inside the fixture's window and keeps the typed pointer, as place itself
    // deals only in the general panel interface. The tests store the tournament first, so the tab
    // has a state to choose its info panels by.
    void open() {
        place([this]() -> Zevaz::gui::IZevazPanel* {
            tab = ITournamentLobbyStatusPanel::create(
                0, Zevaz::forms::tournamentPanelParts(model.get(), pump.get()), kId, "");
            return tab ? tab->panel() : nullptr;
        });
        ASSERT_NE(tab, nullptr);
    }
    // Hands the notification straight to the tab, without waiting for the pump. The tests store a
    // record first and then call this, since the tab compares display states only when it is told
    // of its own tournament.
    void tournamentUpdated() {
        const Zevaz::cdm::CNotification notification(32, kId);
        dynamic_cast<Zevaz::gui::IZevazDialog*>(tab->panel())->onNotification(&notification);
    }
    static int top(const Zevaz::forms::CEmbeddedInfoPanel& slot) {
        return slot.panel->panel()->position().top();
    }

    ITournamentLobbyStatusPanel* tab = nullptr;
};

// Panels are compared by pointer where they must survive. Where they must be rebuilt the test
// reads the display state instead, because a new panel may be given the address of the freed one
// and a pointer would then prove nothing.
TEST_F(StatusPanelTest, InfoPanelsAreRebuiltOnlyWhenTheDisplayStateChanges) {
    store(tournament(kId, 'G'));
    open();
    auto* levelBefore = tab->levelPanel.panel;
    ASSERT_NE(levelBefore, nullptr);
    EXPECT_EQ(levelBefore->info().panelDisplayState(), 'G');
    tournamentUpdated();
    EXPECT_EQ(tab->levelPanel.panel, levelBefore);  // the same state keeps the panels

    record.state = 'S';  // seating shares the registering layout
    store(record);
    tournamentUpdated();
    EXPECT_EQ(tab->levelPanel.panel, levelBefore);

    record.state = 'R';
    // A running tournament with this flag has display state 'L', not 'R'. All four slots must
    // follow it, since they are rebuilt together.
    record.tournamentFlags = Zevaz::tournament_flags::kLateRegistration;
    store(record);
    tournamentUpdated();
    for (const auto* slot :
         {&tab->prizePoolPanel, &tab->entriesPanel, &tab->levelPanel, &tab->stacksPanel}) {
        ASSERT_NE(slot->panel, nullptr) << slot->elementName;
        EXPECT_EQ(slot->panel->info().panelDisplayState(), 'L') << slot->elementName;
    }
    const Zevaz::cdm::CNotification other(32, kId + 1);
    auto* levelNow = tab->levelPanel.panel;
    // Dropping the flag changes the display state from 'L' to 'R' while the record's state stays
    // 'R'. The first notification carries another id and must leave the old panels; the same
    // stored change takes effect once kId is named.
    record.tournamentFlags = 0;
    store(record);
    dynamic_cast<Zevaz::gui::IZevazDialog*>(tab->panel())->onNotification(&other);
    EXPECT_EQ(tab->levelPanel.panel, levelNow);  // another tournament's news
    tournamentUpdated();
    EXPECT_EQ(tab->levelPanel.panel->info().panelDisplayState(), 'R');
}

TEST_F(StatusPanelTest, AnAnnouncedTournamentsCommentGoesToTheTopAndShowsLiterally) {
    const CStringUtf8 comment("<img src=\"x.png\"> and <a href=\"https://x\">link</a>");
    // This is a reference to the fixture's record, so the later steps change record and keep the
    // comment that was set through t.
    auto& t = tournament(kId, 'A');
    t.extraText = comment;
    store(t);
    open();
    EXPECT_TRUE(tab->commentAtTop);
    Zevaz::scl::IWindow& label = tab->commentLabel->window();
    ASSERT_TRUE(label.isCreated());
    EXPECT_EQ(label.text(), comment + "\n");
    auto* qlabel = qobject_cast<QLabel*>(label.qtWidget());
    ASSERT_NE(qlabel, nullptr);
    // With Qt's automatic text format a string like this one would be taken for rich text, and the
    // label would draw a picture and a link instead of the characters.
    EXPECT_EQ(qlabel->textFormat(), Qt::PlainText);
    // A tooltip has no text format setting of its own, and Qt guesses from the content. The
    // comment is therefore escaped and wrapped in a paragraph, which makes it rich text that reads
    // exactly like the original.
    EXPECT_EQ(Zevaz::cc::fromQString(qlabel->toolTip()),
              "<p>&lt;img src=&quot;x.png&quot;&gt; and &lt;a "
              "href=&quot;https://x&quot;&gt;link&lt;/a&gt;</p>");
    EXPECT_EQ(top(tab->prizePoolPanel), 52);  // below the comment
    EXPECT_EQ(top(tab->levelPanel), 272);

    record.state = 'G';  // registering: the comment moves down, the panels up
    store(record);
    tournamentUpdated();
    EXPECT_FALSE(tab->commentAtTop);
    EXPECT_EQ(label.text(), comment + "\n");
    // Without the comment above them both panels move up by 44: 52 becomes 8 and 272 becomes 228.
    // The distance of 220 between them stays.
    EXPECT_EQ(top(tab->prizePoolPanel), 8);
    EXPECT_EQ(top(tab->levelPanel), 228);

    record.extraText = "";
    store(record);
    tournamentUpdated();
    EXPECT_EQ(label.text(), "\n");
    // The Qt widget is fetched again because the earlier pointer belongs to the label's former
    // widget. The plain format has to be set anew on the new one, which the next checks prove.
    qlabel = qobject_cast<QLabel*>(label.qtWidget());  // rebuilt at the other node
    ASSERT_NE(qlabel, nullptr);
    EXPECT_EQ(qlabel->textFormat(), Qt::PlainText);
    // No comment gives no tooltip at all, not an empty paragraph, although the label itself still
    // holds its line break.
    EXPECT_EQ(Zevaz::cc::fromQString(qlabel->toolTip()), "");
}

TEST_F(StatusPanelTest, RunningAtLevelFiveScreenshot) {
    auto& t = tournament(kId, 'R');
    t.lvlTime = 600;
    t.numRegistered = 180;
    t.numPlayers = 97;
    t.buyIn = 10000;
    t.entryFee = 1000;
    t.entryFeeMoneyType = 'R';
    t.extraText = "Deep stacks, late registration until level 6.";
    store(t);
    Zevaz::CTournamentLevelInfo level;
    level.level = 4;
    level.smallBlind = 150;
    level.bigBlind = 300;
    level.ante = 25;
    level.nextSmallBlind = 200;
    level.nextBigBlind = 400;
    level.nextAnte = 50;
    level.levelTime = 412;
    level.breakTime = 1312;
    // The level data is dated 12 seconds back, so of the 412 seconds it reports 400 are left. A
    // level lasts 600 seconds, and the bar therefore stands at 200 seconds played.
    level.receivedAt = static_cast<std::uint32_t>(now() - 12);
    model->tournamentsStore().setLevelInfo(kId, level);
    const std::int64_t stacks[][3] = {{1450, 48200, 15100}, {3800, 39650, 16900}};
    for (std::uint32_t i = 0; i < 2; ++i) {
        Zevaz::CTableInfo table;
        table.tableId = 70 + i;
        table.tour = kId;
        model->tablesStore().applyTableInfo(table);
        model->tablesStore().setStateCash(table.tableId, stacks[i][0], stacks[i][1], stacks[i][2]);
    }
    model->tournamentsStore().setTableIds(kId, {70, 71});
    open();
    // The slot holds the general info panel type, while the progress bar belongs to the level
    // panel's own interface.
    auto* levelPanel =
        dynamic_cast<Zevaz::forms::ITournamentLobbyLevelInfoPanel*>(tab->levelPanel.panel);
    ASSERT_NE(levelPanel, nullptr);
    EXPECT_EQ(levelPanel->progressBar()->value(), 200);  // 600 - (412 - 12)
    screenshot(tab->panel()->panelForm().formWindow()->qtWidget(),
               "tournament_status_running_level5.png");
}

TEST_F(StatusPanelTest, KindsOfTheFactory) {
    // This instance is never placed in the fixture's window, so the test owns it and the smart
    // pointer frees it.
    std::unique_ptr<ITournamentLobbyStatusPanel> quick(ITournamentLobbyStatusPanel::create(
        1, Zevaz::forms::tournamentPanelParts(model.get(), pump.get()), kId, ""));
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(quick->panel()->panelForm().formWindow()->kind(), 1);
    EXPECT_EQ(ITournamentLobbyStatusPanel::create(
                  5, Zevaz::forms::tournamentPanelParts(model.get(), pump.get()), kId, ""),
              nullptr);
}

}  // namespace vztest::statuspanel
