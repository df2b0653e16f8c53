// The jackpot strip: which kinds it shows and cycles through, its buttons and timer, and the
// amounts from the lobby state.

#include "datamodel/session/LobbySessionStore.h"
#include "dialogs_fixture.h"
#include "panels_fixture.h"
#include "tournaments/jackpot/JackpotKinds.h"
#include "tournaments/jackpot/JackpotPanels.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::forms::IJackPotContainerPanel;
using Zevaz::forms::IJackPotInfoPanel;

// Both searches walk the kind list in a circle from the current kind and stop at the first one
// that holds money. With money on 0, 1 and 2, going forward from 5 wraps to 0, while going back
// passes 4 and 3 and stops at 2. The current kind is no result for itself: from 0 with just 0
// funded, both return false.
TEST(JackpotKinds, CircularSearchAmongFundedKinds) {
    const std::vector<std::int32_t> all{0, 1, 2, 3, 4, 5};
    // The inner lambda copies the list, so it stays usable after the outer call's parameter is
    // gone.
    const auto funded = [](std::vector<std::int32_t> kinds) {
        return [kinds](std::int32_t kind) -> std::int64_t {
            return std::find(kinds.begin(), kinds.end(), kind) != kinds.end() ? 100 : 0;
        };
    };
    const struct {
        std::int32_t current;
        // A funded kind outside this list is passed over: with {0, 2} the search from 0 skips 1
        // and gives 2 in both directions.
        std::vector<std::int32_t> kinds;
        std::vector<std::int32_t> withMoney;
        bool found;
        // For a failed search this is -1, the value both variables start with below.
        std::int32_t next;
        std::int32_t previous;
    } cases[] = {
        {0, all, {0, 1, 2}, true, 1, 2}, {2, all, {0, 1, 2}, true, 0, 1},
        {5, all, {0, 1, 2}, true, 0, 2}, {0, all, {0}, false, -1, -1},
        {1, all, {}, false, -1, -1},     {0, {0, 2}, {0, 1, 2}, true, 2, 2},
        {-1, all, {3}, true, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        std::int32_t next = -1;
        std::int32_t previous = -1;
        EXPECT_EQ(Zevaz::forms::nextFundedJackpot(c.current, c.kinds, funded(c.withMoney), next),
                  c.found);
        EXPECT_EQ(
            Zevaz::forms::previousFundedJackpot(c.current, c.kinds, funded(c.withMoney), previous),
            c.found);
        EXPECT_EQ(next, c.next);
        EXPECT_EQ(previous, c.previous);
    }
    // A known kind gives its suffix with the leading dot; an unknown one, such as 9, gives an
    // empty text.
    EXPECT_EQ(Zevaz::forms::jackpotSuffix(1), ".montecarloboard");
    EXPECT_EQ(Zevaz::forms::jackpotSuffix(9), "");
    // Bits 3 and 12 of the mask come out as kinds 0 and 2, so a bit's number is not the kind's
    // number.
    EXPECT_EQ(Zevaz::forms::tableJackpotKinds((1u << 3) | (1u << 12)),
              (std::vector<std::int32_t>{0, 2}));
}

class JackpotPanelsTest : public vztest::TournamentDialogsFixture {
protected:
    // The host window needs the manager's data model and notification pump, so it is built after
    // start(), and its window has to exist before open() can place a panel in it.
    void SetUp() override {
        TournamentDialogsFixture::SetUp();
        start();
        host = std::make_unique<vztest::CPanelHost>(manager.dataModel(), manager.notificationPump(),
                                                    "/tournamentstatuspanel");
        host->createTopLevel(nullptr);
        host->show(true);
    }
    // Runs in the reverse order of SetUp: the strip goes before the window that holds it, and the
    // host before the base fixture takes down what it was built on.
    void TearDown() override {
        drop();
        host->destroyWindow();
        host.reset();
        TournamentDialogsFixture::TearDown();
    }
    // The arguments are the amounts of kinds 0, 1 and 2 in that order. The store is written before
    // the notification is posted, so whoever reads it on being told finds the new amounts.
    void amounts(std::int64_t badBeat, std::int64_t monteCarlo, std::int64_t smart) {
        Zevaz::cdm::CLobbyStats stats;
        stats.badBeatJackpot = badBeat;
        stats.monteCarloBoardJackpot = monteCarlo;
        stats.smartJackpot = smart;
        manager.dataModel()->session().setStats(stats, {}, 0);
        manager.dataModel()->postNotification(Zevaz::cdm::ntLobbyStateUpdated);
        turn();
    }
    // Closed and deleted as the windows that place it do.
    void drop() {
        // open() calls this before there is a first strip, and TearDown after tests that may not
        // have opened one.
        if (!container)
            return;
        // The panel's address is read while the container still holds it. release() then gives up
        // ownership without deleting, because deletePanel does the deleting; a plain reset() would
        // make it a second one.
        Zevaz::gui::IZevazPanel* placed = &container->panel();
        container.release();
        Zevaz::gui::CWidgetZevazDialog::deletePanel(placed);
    }
    // Replaces the strip opened before, so a reference from an earlier call dangles after the next
    // one.
    IJackPotContainerPanel& open(std::vector<std::int32_t> kinds) {
        drop();
        container.reset(IJackPotContainerPanel::create(0, manager.dataModel(),
                                                       manager.notificationPump(), "", kinds, 0));
        // A non-fatal check, as a fatal one needs a function returning void and this one returns a
        // reference.
        EXPECT_NE(host->createPanel(
                      host.get(), [this] { return &container->panel(); }, true, false),
                  nullptr);
        turn();
        return *container;
    }
    bool shown() { return container->panel().panelForm().formWindow()->isVisible(); }
    // Reads the last view in the list. There must be at least one, since back() on an empty list
    // is undefined.
    CStringUtf8 value() {
        CStringUtf8 text;
        container->views().back()->value().window().getText(text);
        return text;
    }

    std::unique_ptr<vztest::CPanelHost> host;
    std::unique_ptr<IJackPotContainerPanel> container;
};

TEST_F(JackpotPanelsTest, VisibilityAndButtonsFollowTheFundedKinds) {
    const struct {
        const char* what;
        // In the order amounts() takes them, so the position in the array is also the jackpot
        // kind.
        std::int64_t amounts[3];
        bool shown;
        // One flag for the back button, the forward button and the timer: with a single funded
        // kind there is nothing to cycle to, and all three stay off.
        bool buttons;
        std::int32_t kind;
    } cases[] = {
        {"none funded", {0, 0, 0}, false, false, 5},
        {"one funded", {0, 700, 0}, true, false, 1},
        {"three funded", {100, 200, 300}, true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the strip is opened, so the strip has to find the amounts in the store and
        // not wait for a notification.
        amounts(c.amounts[0], c.amounts[1], c.amounts[2]);
        IJackPotContainerPanel& panel = open(Zevaz::forms::allJackpotKinds());
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(panel.backButton().window().isVisible(), c.buttons);
        EXPECT_EQ(panel.forwardButton().window().isEnabled(), c.buttons);
        EXPECT_EQ(panel.timerRunning(), c.buttons);
        EXPECT_EQ(panel.currentKind(), c.kind);
    }
    // A table in no jackpot stays hidden whatever the room holds.
    open({});
    // The store still holds 100, 200 and 300 from the last case, so it is the empty kind list that
    // hides the strip.
    EXPECT_FALSE(shown());
}

// A table in the bad-beat jackpot alone: the strip shows its amount, whether the room told it
// before the table opened or after; it never stands empty.
TEST_F(JackpotPanelsTest, ABadBeatTableShowsItsJackpotAndNeverAnEmptyStrip) {
    for (const bool toldFirst : {true, false}) {
        SCOPED_TRACE(toldFirst ? "told before the table opened" : "told after");
        amounts(toldFirst ? 700 : 0, 0, 0);
        IJackPotContainerPanel& panel = open({0});
        // In the second pass the strip opens with no money and stays hidden until the amount
        // arrives.
        if (!toldFirst) {
            EXPECT_FALSE(shown());
            amounts(700, 0, 0);
        }
        EXPECT_TRUE(vztest::processUntil([&] { return shown() && panel.currentKind() == 0; }));
        ASSERT_FALSE(panel.views().empty());
        EXPECT_EQ(panel.currentKind(), 0);
        EXPECT_FALSE(value().isEmpty());
        // The amount is seen, not only held.
        EXPECT_TRUE(panel.views().back()->value().window().isVisible());
        EXPECT_FALSE(panel.backButton().window().isVisible());
        amounts(0, 0, 0);
    }
}

TEST_F(JackpotPanelsTest, CyclesForwardAndBackAndKeepsOneViewPerKind) {
    amounts(100, 200, 300);
    IJackPotContainerPanel& panel = open(Zevaz::forms::allJackpotKinds());
    ASSERT_EQ(panel.currentKind(), 0);
    EXPECT_EQ(panel.autoScrollInterval(), 5000);
    // Each step slides; the next waits for the slide to end.
    const auto settled = [&] { return vztest::processUntil([&] { return !panel.isAnimating(); }); };
    // The timer's step: 0 -> 1 -> 2 -> 0.
    std::vector<std::int32_t> seen;
    for (int i = 0; i < 3; ++i) {
        panel.showNextJackpot();
        // Read before the slide has ended: the current kind changes as soon as the step starts.
        seen.push_back(panel.currentKind());
        ASSERT_TRUE(settled());
    }
    EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 2, 0}));
    // The start and three steps made views for 0, 1, 2 and 0 again. The first one is removed,
    // which leaves three.
    ASSERT_TRUE(vztest::processUntil([&] { return panel.views().size() == 3u; }))
        << "the older view of kind 0 went";
    // A step asked for during a slide does nothing.
    panel.showNextJackpot();
    EXPECT_TRUE(panel.isAnimating());
    // Had this call counted, the kind would be 2 and not 1.
    panel.showNextJackpot();
    EXPECT_EQ(panel.currentKind(), 1);
    ASSERT_TRUE(settled());
    panel.showPreviousJackpot();
    ASSERT_TRUE(settled());
    ASSERT_EQ(panel.currentKind(), 0);
    // The condition is never true, so this just runs events for 50 ms before the picture is taken.
    vztest::processUntil([] { return false; }, std::chrono::milliseconds(50));
    screenshot(host->qtWidget(), "jackpot_strip.png");

    // Back stops the cycling and walks 0 -> 2 -> 1 over the views still held.
    panel.backButton().click();
    EXPECT_FALSE(panel.autoScroll());
    EXPECT_FALSE(panel.timerRunning());
    EXPECT_EQ(panel.currentKind(), 2);
    ASSERT_TRUE(settled());
    panel.backButton().click();
    EXPECT_EQ(panel.currentKind(), 1);
    ASSERT_TRUE(settled());
    EXPECT_FALSE(panel.timerRunning());
    panel.forwardButton().click();
    EXPECT_TRUE(panel.autoScroll());
    EXPECT_EQ(panel.currentKind(), 2);
    // The refresh after the slide starts the timer again.
    EXPECT_TRUE(vztest::processUntil([&] { return panel.timerRunning(); }));

    // The shown kind loses its money: the next funded one comes.
    amounts(100, 200, 0);
    // The strip stood on kind 2, whose amount is now 0, and the search forward from there wraps to
    // 0.
    EXPECT_TRUE(vztest::processUntil([&] { return panel.currentKind() == 0; }));
}

TEST_F(JackpotPanelsTest, AmountTextAndLobbyDisconnection) {
    amounts(123456, 0, 0);
    open(Zevaz::forms::allJackpotKinds());
    // The base skin's bad beat value text is the amount followed by "!".
    const CStringUtf8 withMark = value();
    // Fatal, because back() on an empty string below would be undefined.
    ASSERT_FALSE(withMark.isEmpty());
    EXPECT_EQ(std::string(withMark.c_str()).back(), '!');
    // Told to the shown panel alone: the manager would take the lobby down with it.
    Zevaz::cdm::CNotification lost(Zevaz::cdm::ntDisconnected);
    lost.setTag("lobby");
    auto* shownPanel = dynamic_cast<Zevaz::gui::IZevazDialog*>(&container->views().back()->panel());
    ASSERT_NE(shownPanel, nullptr);
    shownPanel->onNotification(&lost);
    // No waiting is needed, as the notification was handed over by a direct call.
    EXPECT_TRUE(value().isEmpty());
    // The amount is the same as before the loss, so the text has to come back even though the
    // number did not change.
    amounts(123456, 0, 0);
    EXPECT_TRUE(vztest::processUntil([&] { return value() == withMark; }));
}

TEST_F(JackpotPanelsTest, EveryWindowKindConstructs) {
    for (int kind : {0, 1}) {
        // The loop variable picks the window kind; the jackpot kinds are the separate list {0, 1}.
        // Neither panel is placed in a host here, so the unique_ptr deletes it directly.
        std::unique_ptr<IJackPotContainerPanel> strip(IJackPotContainerPanel::create(
            kind, manager.dataModel(), manager.notificationPump(), "", {0, 1}, 0));
        ASSERT_NE(strip, nullptr) << kind;
        // The 2 is the jackpot kind, which is why the caption below is the smart jackpot's for
        // both window kinds.
        std::unique_ptr<IJackPotInfoPanel> info(IJackPotInfoPanel::create(
            kind, manager.dataModel(), manager.notificationPump(), 2, 0, ""));
        ASSERT_NE(info, nullptr) << kind;
        auto* dialog = dynamic_cast<Zevaz::gui::IZevazDialog*>(&info->panel());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getCaption(),
                  dialog->getString("dlg.jackpot-info-panel.smart.st-jackpot-caption"));
    }
    // An unknown window kind gives a null pointer, so callers have to check the result.
    EXPECT_EQ(IJackPotContainerPanel::create(7, manager.dataModel(), manager.notificationPump(), "",
                                             {}, 0),
              nullptr);
}

}  // namespace
