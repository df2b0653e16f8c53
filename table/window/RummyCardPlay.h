#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "controls/geometry/Geometry.h"
#include "table/window/TablePlayParts.h"

namespace Zevaz {
class CRummyClientGameState;
}  // namespace Zevaz

namespace Zevaz::gui {
class CTableGraphicsDataRummy;
}  // namespace Zevaz::gui

namespace Zevaz::scl {
class IWindow;
}  // namespace Zevaz::scl

namespace Zevaz::forms {

class ITablePress;

// What the rummy cards and actions need of their table window.
class IRummyCardPlayHost {
public:
    virtual ~IRummyCardPlayHost() = default;
    // The rummy state on screen and the graphics drawing it; null before the first.
    virtual const CRummyClientGameState* drawnState() const = 0;
    virtual gui::CTableGraphicsDataRummy* graphics() const = 0;
    virtual bool isClientToAct() const = 0;
    // The player takes part in the running hand.
    virtual bool isClientInHand() const = 0;
    virtual bool isDrawnTurnAnswered() = 0;
    virtual void markTurnAnswered() = 0;
    virtual void leaveForegroundQueue() = 0;
    // PlayEx with the card indexes, the window as requester.
    virtual void sendPlayAction(std::int32_t action, const std::vector<std::int32_t>& cards) = 0;
    virtual void showWildJokerRefusal() = 0;
    virtual void redrawHand() = 0;
    // The action buttons laid out again (discard and finish follow the selection).
    virtual void relayActionButtons() = 0;
    // The dragged card dropped at the point.
    virtual void endCardDrag(const scl::CPoint& point) = 0;
};

// The player's rummy hand at the table: cards selected by clicks, dragged within the row, onto
// the open deck (discard) or the finish slot (finish), the decks clicked to draw, the sort and
// group of the hand, and the rummy actions sent as PlayEx with the card indexes. The rules are
// the room's; the one applied here is refusing a wild joker from the open deck. GUI thread only.
class CRummyCardPlay : public ITableActionPlayer, public ITableCardDrag {
public:
    enum RummyAction : std::int32_t {
        kDeclare = 30,
        kDiscard = 31,
        kDrop = 32,
        kDrawOpen = 33,
        kDrawClosed = 34,
        kFinish = 35,
    };

    // press: the press a click or pull starts from.
    CRummyCardPlay(std::unique_ptr<IRummyCardPlayHost> host, ITablePress& press);
    ~CRummyCardPlay() override;

    // Always true; sends only while the player is to act, has not answered the drawn turn yet
    // and the state offers the action.
    bool playAction(std::int32_t action);
    bool playAction(std::int32_t action, bool, bool) override { return playAction(action); }
    // Discard and finish need one selected card.
    bool isActionEnabled(std::int32_t action) const;
    void updateButtonEnabled(gui::IActionButton& button) override;
    // Card clicks, drops on the finish slot or the open deck, deck clicks; whether the click
    // fell on the cards or decks.
    bool onRelease(const scl::CPoint& point) override;
    // While the hand is played (or declared, until he has), pulling a card away from the press
    // point drags it; the dragged card follows the pointer.
    void onMove(const scl::CPoint& point) override;
    // The sort or group button: the hand sorted, or the selected cards made a group.
    void arrange(bool sort);
    // Sort shows while the hand is played (unless the cards are in several groups) or while
    // the player still declares; group shows while two or more cards are selected.
    void updateButtons(scl::IWindow& sort, scl::IWindow& group) const;

private:
    std::unique_ptr<IRummyCardPlayHost> m_host;
    ITablePress& m_press;
};

}  // namespace Zevaz::forms
