#pragma once

#include <set>
#include <vector>

#include "protocol/cards/CardsSet.h"
#include "table/graphics/TableGraphicsData.h"

namespace Zevaz::gui {

// One card of the client's rummy hand as the client arranged it.
struct CRummyClientCard {
    int index = -1;  // position in the card set the server last sent
    int card = 0;
    int group = 0;  // index into cardGroups
    bool selected = false;
    scl::CPosition rect;  // where it is drawn (layoutClientCards)
};

// The graphics data of a rummy table window: the rummy pictures and the client's hand in
// display order, in at most six groups. Invariants after every operation: the cards of a
// group are contiguous, groups follow in increasing order, cardGroups[g] counts the cards of
// group g and no group is empty. GUI thread only.
class CTableGraphicsDataRummy : public CTableGraphicsDataBase {
public:
    static constexpr int kMaxGroups = 6;

    CTableGraphicsDataRummy(CGameDataHelperBase* gameData, bool replayMode);
    ~CTableGraphicsDataRummy() override;

    // Base part, then the hand and groups of previous.
    void copyStateFrom(const CTableGraphicsDataBase& previous) override;
    bool hasSelectedCards() const override;
    int selectedCardCount() const override;
    void clearSelectedCards() override;
    void endCardDrag() override;
    void dropCardAt(const scl::CPoint& point) override;
    // Suit groups (clubs, diamonds, hearts, spades, jokers), each by value.
    void sortCards() override;

    void clearClientCards();
    // Merges the client's card set of a game state into the hand: a set with groups replaces
    // the hand, one without keeps the client's arrangement.
    void updateClientCards(const CCardsSet& set);
    void groupSelectedCards();
    void removeSelectedCards();
    std::vector<CRummyClientCard> takeSelectedCards();
    void removeEmptyGroups();
    void selectClientCard(int index);
    bool takeClientCardSelection(int index);
    bool isClientCardSelected(int index) const;
    // Hit test, topmost card first.
    bool clientCardAt(const scl::CPoint& point, int& index) const;
    bool clientCardAt(const scl::CPoint& point, int& index, scl::CPosition& rect) const;
    void startClientCardDrag(int index, const scl::CPoint& point);
    void layoutClientCards();
    // Server indices of the selected cards, or of the dragged card alone while a drag is on.
    std::set<unsigned> selectedCardIndices() const;
    // Server indices in display order, -1 between groups.
    std::vector<int> groupedCardIndices() const;
    bool canAddGroup() const { return static_cast<int>(cardGroups.size()) < kMaxGroups; }
    bool hasSeveralGroups() const { return cardGroups.size() > 1; }
    bool closedDeckContains(const scl::CPoint& point) const;
    bool openedDeckContains(const scl::CPoint& point) const;
    bool finishSlotContains(const scl::CPoint& point) const;
    bool newGroupDropContains(const scl::CPoint& point) const;

    scl::CPosition wildJokerRect;
    scl::CPosition closedDeckRect;
    scl::CPosition cardsExpandRect;
    scl::CImageWithPoint finishSlotImage;
    scl::CImageWithPoint openedDeckImage;
    scl::CImage newGroupSlotImage;
    scl::CImage jokerCardImage;
    scl::CImage jokerMaskImage;
    scl::CGraphicsText finishSlotLabel;
    scl::CGraphicsText newGroupSlotLabel;
    // Under the open deck: who discarded its top card ("%1" his name); no text, no label.
    scl::CGraphicsText openedDeckLabel;
    std::vector<CRummyClientCard> clientCards;
    std::vector<int> cardGroups;
    int draggedCardIndex = -1;
    scl::CPosition newGroupDropRect;

private:
    // The number of cards a player holds in this game.
    int gameHandSize() const;
};

}  // namespace Zevaz::gui
