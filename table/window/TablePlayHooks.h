#pragma once

#include <cstdint>
#include <functional>

#include "base/text/StringUtf8.h"

namespace Zevaz::gui {
class IActionButton;
class IZevazPanel;
}  // namespace Zevaz::gui

namespace Zevaz::scl {
struct CPoint;
class IButton;
}  // namespace Zevaz::scl

namespace Zevaz::forms {

class CPokerActionAreaBoxes;

// What the playing windows (poker, rummy) fill in of the common table window, which calls
// them; here they do nothing.
class CTablePlayHooks {
public:
    virtual ~CTablePlayHooks() = default;

    // A panel of the table's action area (the stake panel), whose keys are the table's.
    virtual bool isActionAreaPanel(const gui::IZevazPanel* /*panel*/) const { return false; }
    // Performs a player action; the playing windows do (false: nothing was done).
    virtual bool playAction(std::int32_t action, bool confirmFoldOnCheck, bool automatic) {
        (void)action, (void)confirmFoldOnCheck, (void)automatic;
        return false;
    }
    // The room's lobby state changed (its jackpot among others).
    virtual void onLobbyStateUpdated() {}
    // The rebuys left and the rebuy countdown; the poker window has the labels.
    virtual void updateRebuyInfo() {}
    // The automatic rebuy and add-on boxes where the playing window keeps them among its own
    // (the poker window's action area); null: the common window binds them itself.
    virtual CPokerActionAreaBoxes* ownTournamentBoxes() { return nullptr; }
    // The onTable handlers get points of the drawn table (tablePointOf), as its hit tests take.
    // A move over the table with the left button held; the poker window drags its cards.
    virtual void onTableMouseMove(const scl::CPoint& point) { (void)point; }
    // A left press on the table outside the open panels, after the seat's handling; the poker
    // window selects its cards with it.
    virtual void onTableMousePress(const scl::CPoint& point) { (void)point; }
    // The window's own chat input goes to the table; false when nothing was sent. Windows
    // without an input send nothing.
    virtual bool sendChatInput() { return false; }
    // The emoticon picker under the chat input: opens it, or closes the open one.
    virtual void toggleEmoticonsPanel() {}
    // The client's stack fell low: topped up, or chips offered; the playing windows decide.
    virtual void checkLowStack() {}
    // Whether the client's seat still lacks the chips an add-chips offer was made for; an offer
    // kept while the player was at another window opens only then.
    virtual bool seatLacksChips() const { return true; }

protected:
    // The application keeps bet amounts always shown, so the menu offers no switch.
    virtual bool betAmountsCommandOffered() const { return false; }
    // A press on the table closes the shown side panels it misses, except those a playing
    // window keeps open (true).
    virtual bool keepsPanelOnPress(gui::IZevazPanel& panel) const {
        (void)panel;
        return false;
    }
    virtual void onTableDoubleClick(const scl::CPoint& point) { (void)point; }
    // Whether an action button can be pressed now; the poker and rummy windows decide.
    virtual void updateActionButtonEnabled(gui::IActionButton& button) { (void)button; }
    // What the playing windows fill in: pre-action and auto-action boxes, table check boxes,
    // sitting out and notes.
    virtual void showAutoActionCheckBoxes(bool shown) { (void)shown; }
    virtual void updateAutoActionCheckboxes() {}
    virtual void updateTableCheckBoxes() {}
    virtual bool playPreselectedAction() { return false; }
    // The chat controls, the expand buttons and the unread counters follow the tab shown
    // (the windows with a chat in their form have them).
    virtual void showTabChat(int tabId) { (void)tabId; }
    // A new level's announcement: say words it in the language the window speaks when called.
    using Saying = std::function<kel::base::CStringUtf8()>;
    virtual void onBlindsRaised(const Saying& say) { (void)say; }
    // The time-bank button while the client's time bank runs (null: none).
    virtual scl::IButton* timeBankButton() { return nullptr; }
    // The player menu's report of a player's chat (the playing windows send it); false when
    // nothing was sent.
    virtual bool reportPlayerChat(std::uint32_t seat) {
        (void)seat;
        return false;
    }
    // A table event of type 5: the tournament's result for the player (the common window
    // leaves it to the playing windows).
    virtual void onTournamentFinishedEvent(const kel::base::CStringUtf8& text) { (void)text; }
};

}  // namespace Zevaz::forms
