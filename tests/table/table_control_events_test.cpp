// The routing of a table window's clicks, keys and mouse presses to its commands, through the
// collaborator's own interface: the button and box tables, the menus a click closes, the
// seat a click acts on, the double click beside a click that placed cards, and Escape.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/text/FontInfo.h"
#include "table/window/TableControlEvents.h"
#include "table/window/TablePlayParts.h"

namespace vztest::tablecontrolevents {

namespace {

using Zevaz::forms::CTableControlEvents;
using Events = CTableControlEvents;
namespace scl = Zevaz::scl;
namespace forms = Zevaz::forms;
namespace gui = Zevaz::gui;

struct NoSink : scl::IButtonEvents, scl::ICheckBoxEvents {
    void onButtonClicked(scl::IButton*) override {}
    void onCheckBoxClicked(scl::ICheckBox*) override {}
};

// A control with its id (an id needs a created control).
template <class Control>
std::unique_ptr<Control> made(NoSink& sink, int id) {
    auto control = Control::create(0, &sink);
    control->createControl(nullptr, scl::CPosition(0, 0, 20, 20), "c", scl::CFontInfo(), 0, id);
    return control;
}

// A table whose seats are columns 100 pixels wide (seat = x / 100, 255 beyond 900), an open
// panel over x >= 1000, and another player on seat 3.
struct Rig {
    NoSink sink;
    std::vector<std::string> calls;
    // A seat's click: the player menu or the seating, recorded.
    struct SeatClicks : forms::ITablePlayerMenuOpener, forms::ITableSeatReleases {
        std::vector<std::string>& calls;
        explicit SeatClicks(std::vector<std::string>& log) : calls(log) {}
        void showLater(std::uint32_t seat) override {
            calls.push_back("player menu " + std::to_string(seat));
        }
        void onSeatReleased(std::uint32_t seat, bool right) override {
            calls.push_back("seat " + std::to_string(seat) + (right ? " right" : " left"));
        }
    } seatClicks{calls};
    bool guarded = false;
    // The player's cards take a release on the table.
    bool cardsTake = true;
    bool frontPanel = true;
    bool hotKeys = false;
    std::unique_ptr<scl::IButton> menu = scl::IButton::create(0, &sink);
    std::unique_ptr<scl::IButton> action = scl::IButton::create(0, &sink);
    std::unique_ptr<scl::IButton> hide = scl::IButton::create(0, &sink);
    // The kind's player of its actions, as the window's kind plays them.
    struct Player : forms::ITableActionPlayer {
        std::vector<std::string>& calls;
        explicit Player(std::vector<std::string>& log) : calls(log) {}
        bool playAction(std::int32_t a, bool confirm, bool automatic) override {
            calls.push_back("action " + std::to_string(a) + (confirm ? " confirmed" : "") +
                            (automatic ? " automatic" : ""));
            return true;
        }
        void updateButtonEnabled(gui::IActionButton&) override {}
    } player{calls};
    std::unique_ptr<Events> events;

    Rig() {
        Events::Host h;
        h.clicks.menuButton = menu.get();
        h.clicks.closeTableMenu = [this] { calls.push_back("close menu"); };
        h.clicks.closeEmoticons = [this] { calls.push_back("close emoticons"); };
        h.clicks.actionOf = [this](const scl::IButton* b) -> std::optional<std::int32_t> {
            if (b == action.get())
                return 4;
            if (b == hide.get())
                return 0;
            return std::nullopt;
        };
        h.clicks.actionsGuarded = [this] { return guarded; };
        h.clicks.actionPlayer = [this]() -> forms::ITableActionPlayer* { return &player; };
        h.clicks.hideActions = [this] { calls.push_back("hide actions"); };
        h.clicks.tabAreaButton = [this](scl::IButton* b) {
            if (b->window().controlId() != 11648)
                return false;
            calls.push_back("tab");
            return true;
        };
        h.seats.seatAtPoint = [](const scl::CPoint& p) {
            return p.x < 900 ? static_cast<std::uint32_t>(p.x / 100) : Events::kNoSeat;
        };
        h.seats.tablePointOf = [](const scl::CPoint& p) { return scl::CPoint(p.x + 1, p.y + 1); };
        h.seats.isPointOnTable = [](const scl::CPoint& p) { return p.x < 1000; };
        h.panels.isInOpenPanel = [](const scl::CPoint& p) { return p.x >= 1000; };
        h.panels.closePanelsOutside = [this](const scl::CPoint&) {
            calls.push_back("close outside");
        };
        h.panels.closeFrontPanel = [this] { return frontPanel; };
        h.seats.isOtherPlayersSeat = [](std::uint32_t seat) { return seat == 3; };
        h.seats.playerMenu = &seatClicks;
        h.seats.seating = &seatClicks;
        h.table.onTableMousePress = [this](const scl::CPoint& p) {
            calls.push_back("table press " + std::to_string(p.x));
        };
        h.table.onTableDoubleClick = [this](const scl::CPoint& p) {
            calls.push_back("double click " + std::to_string(p.x));
        };
        h.table.usesHotKeys = [this] { return hotKeys; };
        h.table.takeKeyboardFocus = [this] { calls.push_back("focus"); };
        h.table.addsChipsOverTable = [] { return true; };
        h.table.addMoneyLater = [this] { calls.push_back("add money"); };
        h.table.releaseCards = [this](const scl::CPoint& p) {
            calls.push_back("cards " + std::to_string(p.x));
            return cardsTake;
        };
        h.clicks.openPreviousHandReplay = [this] { calls.push_back("replay"); };
        events = std::make_unique<Events>(std::move(h));
    }

    void click(const scl::CPoint& press, const scl::CPoint& release, bool right = false) {
        events->beginPress(press, !right);
        events->onMousePress(press, !right);
        calls.clear();
        events->onMouseRelease(release, !right, right);
    }
};

}  // namespace

TEST(TableControlEvents, AButtonRunsItsCommandByControlOrByIdAfterTheMenusClose) {
    Rig rig;
    NoSink sink;
    auto standUp = made<scl::IButton>(sink, 11680);
    auto lobby = made<scl::IButton>(sink, 11612);
    auto menusLobby = made<scl::IButton>(sink, 11612);  // another panel's button, same id
    auto shownOnly = made<scl::IButton>(sink, 11767);
    auto tab = made<scl::IButton>(sink, 11648);
    auto emoticons = made<scl::IButton>(sink, Events::kEmoticonsButtonId);
    auto other = made<scl::IButton>(sink, 5);
    rig.events->setButtonCommands({
        {standUp.get(), 0, [&rig] { rig.calls.push_back("stand up"); }},
        {lobby.get(), 11612, [&rig] { rig.calls.push_back("lobby"); }},
        {rig.menu.get(), 0, [&rig] { rig.calls.push_back("toggle menu"); }},
        {shownOnly.get(), 0, nullptr},
    });
    struct Case {
        scl::IButton* button;
        bool guarded;
        std::vector<std::string> calls;
        bool taken;
    };
    const std::vector<std::string> closed{"close menu", "close emoticons"};
    auto with = [&closed](const char* call) {
        std::vector<std::string> calls = closed;
        calls.push_back(call);
        return calls;
    };
    const Case cases[] = {
        {standUp.get(), false, with("stand up"), true},
        {lobby.get(), false, with("lobby"), true},
        {menusLobby.get(), false, with("lobby"), true},
        // The toggles close all but their own panel: their click does that.
        {rig.menu.get(), false, {"close emoticons", "toggle menu"}, true},
        {emoticons.get(), false, {"close menu"}, false},
        {shownOnly.get(), false, closed, true},
        // The kind plays a clicked action, asking before a fold where a check would do; the
        // button of action 0 hides the buttons instead.
        {rig.action.get(), false, with("action 4 confirmed"), true},
        {rig.hide.get(), false, with("hide actions"), true},
        // Just after the table came forward an action click lands nowhere.
        {rig.action.get(), true, closed, true},
        {rig.hide.get(), true, closed, true},
        {tab.get(), false, with("tab"), true},
        // Still, the click closes the menus before the base window has it.
        {other.get(), false, closed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls.back());
        rig.calls.clear();
        rig.guarded = c.guarded;
        EXPECT_EQ(rig.events->onButtonClicked(c.button), c.taken);
        EXPECT_EQ(rig.calls, c.calls);
    }
}

TEST(TableControlEvents, ABoxRunsItsCommandByControlOrById) {
    Rig rig;
    NoSink sink;
    auto sitOut = made<scl::ICheckBox>(sink, 11602);
    auto sound = made<scl::ICheckBox>(sink, 11681);
    auto other = made<scl::ICheckBox>(sink, 11631);
    std::vector<std::string> calls;
    rig.events->setBoxCommands({
        {nullptr, 11602, [&calls](scl::ICheckBox&) { calls.push_back("sit out"); }},
        {sound.get(), 0, [&calls](scl::ICheckBox&) { calls.push_back("sound"); }},
    });
    for (scl::ICheckBox* box : {sitOut.get(), sound.get(), other.get()})
        rig.events->onCheckBoxClicked(box);
    EXPECT_EQ(calls, (std::vector<std::string>{"sit out", "sound"}));
}

TEST(TableControlEvents, AReleaseActsOnTheSeatItWasPressedOn) {
    struct Case {
        const char* name;
        scl::CPoint press;
        scl::CPoint release;
        bool right;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        // A left release then goes to the player's cards (at the point on the drawn table).
        {"free seat", {150, 10}, {160, 20}, false, {"seat 1 left", "cards 161"}},
        {"free seat, right button", {150, 10}, {160, 20}, true, {"seat 1 right"}},
        {"released on another seat", {150, 10}, {250, 20}, false, {"cards 251"}},
        {"another player's seat", {350, 10}, {350, 10}, false, {"player menu 3", "cards 351"}},
        // A right click there does nothing at all.
        {"another player's seat, right button", {350, 10}, {350, 10}, true, {}},
        {"pressed in a panel", {1050, 10}, {150, 10}, false, {"cards 151"}},
        {"released in a panel", {150, 10}, {1050, 10}, false, {"cards 1051"}},
        {"beside the seats", {950, 10}, {950, 10}, false, {"cards 951"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.click(c.press, c.release, c.right);
        EXPECT_EQ(rig.calls, c.calls);
        EXPECT_TRUE(rig.events->releaseEndsOwnPress());
    }
    // A lone release (the press went to a box that closed with it) is no click.
    Rig rig;
    rig.events->onMouseRelease({150, 10}, true, false);
    EXPECT_TRUE(rig.calls.empty());
    EXPECT_FALSE(rig.events->releaseEndsOwnPress());
    rig.events->addChipsOnTableClick({950, 10});
    EXPECT_TRUE(rig.calls.empty());
}

TEST(TableControlEvents, APressGoesToTheTableOnlyOutsideTheOpenPanels) {
    Rig rig;
    rig.events->beginPress({150, 10}, true);
    rig.events->onMousePress({150, 10}, true);
    EXPECT_EQ(rig.calls, (std::vector<std::string>{"close outside", "table press 151"}));
    EXPECT_EQ(rig.events->pressPoint(), scl::CPoint(151, 11));
    rig.calls.clear();
    rig.events->beginPress({1050, 10}, true);
    rig.events->onMousePress({1050, 10}, true);
    EXPECT_EQ(rig.calls, (std::vector<std::string>{"close outside"}));
    // With the hot keys on a left press on the table takes the keys; a right one or one in a
    // panel leaves them.
    rig.hotKeys = true;
    for (const bool left : {true, false})
        for (const int x : {150, 1050}) {
            rig.calls.clear();
            rig.events->beginPress({x, 10}, left);
            rig.events->onMousePress({x, 10}, left);
            const bool focused = !rig.calls.empty() && rig.calls.back() == "focus";
            EXPECT_EQ(focused, left && x == 150) << left << " " << x;
        }
    rig.hotKeys = false;
    // Over the table beside the seats a click the cards do not take adds chips.
    rig.cardsTake = false;
    rig.click({950, 10}, {960, 10});
    EXPECT_EQ(rig.calls, (std::vector<std::string>{"cards 961", "add money"}));
}

TEST(TableControlEvents, ADoubleClickNearTheClickThatPlacedCardsIsThatClicksSecondHalf) {
    struct Case {
        bool movedByClick;
        scl::CPoint at;
        bool toTable;
    };
    const Case cases[] = {
        {false, {105, 5}, true}, {true, {110, 10}, false}, {true, {90, 0}, false},
        {true, {111, 10}, true}, {true, {110, 11}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        Rig rig;
        rig.events->beginPress({100, 0}, true);
        if (c.movedByClick)
            rig.events->markMovedByClick();
        rig.calls.clear();
        rig.events->onMouseDoubleClick(c.at, true);
        EXPECT_EQ(rig.events->releaseEndsDoubleClick(), c.toTable);
        EXPECT_EQ(rig.calls.size(), c.toTable ? 1u : 0u);
        // The mark is spent: the next double click there is the table's, until its release.
        rig.events->onMouseDoubleClick(c.at, true);
        EXPECT_TRUE(rig.events->releaseEndsDoubleClick());
        rig.events->onMouseRelease(c.at, true, false);
        EXPECT_FALSE(rig.events->releaseEndsDoubleClick());
    }
    // Pressed in a panel, or with the right button: nothing.
    Rig rig;
    rig.events->beginPress({1050, 0}, true);
    rig.events->onMouseDoubleClick({1050, 0}, true);
    rig.events->onMouseDoubleClick({100, 0}, false);
    EXPECT_TRUE(rig.calls.empty());
}

TEST(TableControlEvents, EscapeAloneClosesTheFrontPanelAndThePreviousHandLinksOpenTheReplay) {
    Rig rig;
    EXPECT_TRUE(rig.events->onKeyPressed(Qt::Key_Escape, 0));
    EXPECT_TRUE(rig.events->onKeyPressed(Qt::Key_Escape, Qt::KeypadModifier));
    EXPECT_FALSE(rig.events->onKeyPressed(Qt::Key_Escape, Qt::ShiftModifier));
    EXPECT_FALSE(rig.events->onKeyPressed(Qt::Key_Enter, 0));
    rig.frontPanel = false;
    EXPECT_FALSE(rig.events->onKeyPressed(Qt::Key_Escape, 0));

    EXPECT_TRUE(rig.events->onHyperLinkClicked(Events::kPreviousHandId));
    EXPECT_TRUE(rig.events->onHyperLinkClicked(Events::kPreviousHandValueId));
    EXPECT_FALSE(rig.events->onHyperLinkClicked(-1));
    EXPECT_EQ(rig.calls, (std::vector<std::string>{"replay", "replay"}));
}

}  // namespace vztest::tablecontrolevents
