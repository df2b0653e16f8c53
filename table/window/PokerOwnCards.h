#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/geometry/Geometry.h"
#include "protocol/cards/CardCode.h"
#include "table/window/TablePlayParts.h"

namespace Zevaz {
class CAnimationEvent;
class ILocalizedTexts;
}  // namespace Zevaz

namespace Zevaz::gui {
class CGameDataHelperBase;
class CTableBinding;
class CTableGraphicsData;
class CTableGraphicsDataBase;
class CTableGraphicsSceneBase;
}  // namespace Zevaz::gui

namespace Zevaz::forms {

class ITablePress;

// What the player's own cards need of the poker window beside the table it is bound to and
// the press its mouse handling remembers.
class IPokerOwnCardsHost {
public:
    virtual ~IPokerOwnCardsHost() = default;
    virtual void redrawClientCards() = 0;
    virtual void redrawSeatCards() = 0;
    virtual void refreshCombinationsPanel() = 0;
    virtual void stampActivity() = 0;
    // The action buttons follow the cards, silently.
    virtual void updateActionControls() = 0;
    virtual void endCardDrag(bool cancel, const scl::CPoint& point) = 0;
    virtual bool isPlayExPending() const = 0;
    // A PlayerCommand with card indexes for this table and entry.
    virtual void sendCardsCommand(std::int32_t command, const std::vector<std::int32_t>& cards) = 0;
    // A notice over the table and in the chat as the dealer's, said again in a new language.
    virtual void tell(std::function<kel::base::CStringUtf8()> say) = 0;
};

// The player's own cards at a poker table: the cards picked at a draw, at pineapple or to show;
// at Chinese and open-face tables the rows he arranges by clicks, double clicks and drags, sent
// to the room as they change; the hands named at the showdown; his discards and the open-face
// cards seen in the hand. The card model itself lives in the graphics data. GUI thread only.
class CPokerOwnCards : public ITableCardDrag, public ITableCardPicks {
public:
    static constexpr std::int32_t kPocketOrderCommand = 34;

    // binding: the table whose cards they are (its game data, graphics data and scene);
    // texts: the window's; press: the press a click or pull starts from.
    CPokerOwnCards(std::unique_ptr<IPokerOwnCardsHost> host, const gui::CTableBinding& binding,
                   const ILocalizedTexts& texts, ITablePress& press);
    ~CPokerOwnCards() override;

    // A click on an own card selects it or takes it back: the cards to change at a draw, the
    // one to throw at pineapple, those to show, or at a Chinese table those the next click on
    // a row places.
    void onPress(const scl::CPoint& point) override;
    // At a Chinese-poker table, pulling a card away from the press point starts its drag.
    void onMove(const scl::CPoint& point) override;
    // Ends a drag, or places the unplaced cards into the row clicked; true when the release was
    // the cards'.
    bool onRelease(const scl::CPoint& point) override;
    // At a Chinese-poker table a double click puts an unplaced card into the lowest row with
    // room (a card of several selected takes them all along), or takes a card of this deal out
    // of its row.
    void onDoubleClick(const scl::CPoint& point) override;
    // How many cards a click may select now; 0 when none.
    int selectableCardsNow() const;
    // Places the selected cards (lowest first), or the first unplaced card, into the row as far
    // as the deal allows; true when a card moved.
    bool placeIntoRow(int row);
    // The row's cards (0 front, 1 middle, 2 back) taken back among the cards to place.
    void clearRow(int row);
    // The client's cards selected now, as indexes among the seat's cards in the drawn state.
    std::vector<std::int32_t> selectedCardIndexes() const;
    // The player may still change his Chinese rows: he plays the hand and has not confirmed
    // them.
    bool canArrange() const;
    // The arrangement as PlayerCommand 34 when it changed since last sent.
    void sendPocketCardOrder();
    // The arrangement went with the Chinese Play: the next one is sent whole.
    void forgetSentOrder() { m_sentPocketOrder.clear(); }
    // At a showdown (the state's F flag, or table state 2 or 3) each seat in the hand whose
    // cards are all known names its hands: high, or high and low in the hi-lo games, on one
    // board or on both when the hand ran twice. The bars show the kind of the last text
    // written; no text hides them.
    void updateCombinationTexts();
    // The drawn state changed: a Chinese deal becomes the rows to arrange, the client's
    // discards belong to one hand, and at open-face tables the cards seen in it leave the
    // display of those to come.
    void onDrawnStateChanged();
    // A seat's action as the room played it: the hand held when the room's clock discarded for
    // the player, until the drawn hand shows what went.
    void onSeatActions(const CAnimationEvent& event);
    // The room's clock discarded for the player (his Discard came too late, or never): once the
    // drawn hand shows it, he is told the card that went, which need not be the one he chose.
    void tellCardsDiscardedOnTime();

private:
    gui::CTableGraphicsData* data() const;
    // Places the selected cards, lowest first, into the row, or with -1 into the lowest row
    // that holds them all (one by one into rows with room when none does), as far as the deal
    // allows; those not placed stay selected. True when a card moved.
    bool placeSelectedCards(gui::CTableGraphicsData& data, int row);
    // Whether the deal lets one more unplaced card into a row.
    bool hasRoomInThisDeal(const gui::CTableGraphicsData& data) const;
    void followOpenFaceCards(gui::CTableGraphicsData& graphics);
    // A press that began a pull or a double click was no click: the cards chosen go back to
    // what they were before it.
    void restoreSelectionBeforePress(gui::CTableGraphicsData& data);

    std::unique_ptr<IPokerOwnCardsHost> m_host;
    const gui::CTableBinding& m_binding;
    const ILocalizedTexts& m_texts;
    ITablePress& m_press;
    std::vector<std::int32_t> m_sentPocketOrder;
    // The cards selected with the one being pulled: dropped on a row, they go there together.
    std::set<int> m_pulledWith;
    // The Chinese cards chosen before the last press changed them.
    std::optional<std::set<int>> m_selectionBeforePress;
    // The hand whose discards the graphics data keep.
    std::uint32_t m_discardsGameId = 0;
    // The hand held when the room's clock discarded, until the drawn hand shows it.
    std::vector<CardCode> m_heldWhenTimedOut;
    std::uint32_t m_timedOutGameId = 0;
};

}  // namespace Zevaz::forms
