/*
 * Holds a rummy player's hand as an ordered list of cards split into numbered groups, and handles
 * selecting, sorting, dragging, grouping and hit testing. updateClientCards() merges the server's
 * set into clientCards and cardGroups; the editing methods then change both together. The shared
 * rule is that c.group is an index into cardGroups, which holds each group's card count, and that
 * a group's cards stand side by side. layoutClientCards() must run after a change, because
 * clientCardAt() reads the rectangles it stores.
 */
#include "table/graphics/TableGraphicsDataRummy.h"

#include <algorithm>
#include <array>

#include "table/gamedata/GameDataHelperBase.h"

namespace Zevaz::gui {

namespace {

// card / 4 of a joker, so values 52 to 55; sortCards() gives them a bucket of their own.
constexpr int kJokerRank = 13;
constexpr int kDefaultHandSize = 13;

bool byValue(const CRummyClientCard& a, const CRummyClientCard& b) {
    return a.card < b.card;
}

bool imageContains(const scl::CImageWithPoint& image, const scl::CPoint& point) {
    return scl::CPosition(image.x, image.y, image.width(), image.height()).contains(point);
}

}  // namespace

CTableGraphicsDataRummy::CTableGraphicsDataRummy(CGameDataHelperBase* helper, bool replay)
    : CTableGraphicsDataBase(helper, replay) {}

CTableGraphicsDataRummy::~CTableGraphicsDataRummy() = default;

// Falls back to the default without game data or with a count that isn't positive, so that
// updateClientCards() can still recognise a drawn card.
int CTableGraphicsDataRummy::gameHandSize() const {
    const int cards = gameData ? gameData->gameParameters.ownCards : 0;
    return cards > 0 ? cards : kDefaultHandSize;
}

void CTableGraphicsDataRummy::copyStateFrom(const CTableGraphicsDataBase& previous) {
    CTableGraphicsDataBase::copyStateFrom(previous);
    const auto* rummy = dynamic_cast<const CTableGraphicsDataRummy*>(&previous);
    if (rummy && rummy != this) {
        // Cards and counts are copied together, since the group numbers in one index the other.
        clientCards = rummy->clientCards;
        cardGroups = rummy->cardGroups;
    }
}

bool CTableGraphicsDataRummy::hasSelectedCards() const {
    return std::any_of(clientCards.begin(), clientCards.end(),
                       [](const CRummyClientCard& c) { return c.selected; });
}

// Counts flags on card entries, not card values, so two equal cards are counted separately.
int CTableGraphicsDataRummy::selectedCardCount() const {
    return static_cast<int>(std::count_if(clientCards.begin(), clientCards.end(),
                                          [](const CRummyClientCard& c) { return c.selected; }));
}

void CTableGraphicsDataRummy::clearSelectedCards() {
    CTableGraphicsDataBase::clearSelectedCards();
    for (auto& c : clientCards)
        c.selected = false;
}

void CTableGraphicsDataRummy::endCardDrag() {
    CTableGraphicsDataBase::endCardDrag();
    // The index belongs to the drag just like the card: a hand may hold equal cards, which the
    // value alone can't tell apart.
    draggedCardIndex = -1;
}

void CTableGraphicsDataRummy::clearClientCards() {
    clientCards.clear();
    cardGroups.clear();
}

// Has two modes. A set with groups replaces the arrangement; a set without them is merged into it,
// so that the player's own grouping and order survive.
void CTableGraphicsDataRummy::updateClientCards(const CCardsSet& set) {
    const auto& cards = set.cards();
    if (set.groupCount() > 0) {
        // The server's groups replace the client's arrangement.
        clientCards.clear();
        cardGroups.assign(set.groups().begin(), set.groups().end());
        std::size_t i = 0;
        for (std::size_t g = 0; g < cardGroups.size(); ++g) {
            // Stops at the end of the cards even if the group sizes promise more.
            for (int k = 0; k < cardGroups[g] && i < cards.size(); ++k, ++i) {
                CRummyClientCard c;
                c.index = static_cast<int>(i);
                c.card = cards[i];
                c.group = static_cast<int>(g);
                clientCards.push_back(c);
            }
        }
        // Cards beyond the groups' sizes (a set that does not add up) join the last group;
        // sizes beyond the cards shrink, so counts and cards agree.
        for (; i < cards.size(); ++i) {
            CRummyClientCard c;
            c.index = static_cast<int>(i);
            c.card = cards[i];
            c.group = static_cast<int>(cardGroups.size()) - 1;
            clientCards.push_back(c);
            ++cardGroups.back();
        }
        // Counts again from the cards really assigned, as the sizes received may exceed them.
        for (auto& count : cardGroups)
            count = 0;
        for (const auto& c : clientCards)
            ++cardGroups[static_cast<std::size_t>(c.group)];
        removeEmptyGroups();
        return;
    }

    // Marks the set positions already claimed, so that equal cards don't share one. Held cards 9
    // and 4 against a set of 4, 9, 4 take positions 1 and 0; position 2 is then a new card.
    std::vector<bool> matched(cards.size(), false);
    for (std::size_t k = 0; k < clientCards.size();) {
        CRummyClientCard& c = clientCards[k];
        std::size_t i = 0;
        while (i < cards.size() && (matched[i] || cards[i] != c.card))
            ++i;
        if (i < cards.size()) {
            // The server may have reordered the set, so the position is refreshed even for a card
            // that stays.
            c.index = static_cast<int>(i);
            matched[i] = true;
            ++k;
        } else {
            // The count goes down before the erase, as c refers to the element being removed. k
            // isn't advanced, because the next card moves into its place.
            --cardGroups.at(static_cast<std::size_t>(c.group));
            clientCards.erase(clientCards.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
    // Must run before the number for new cards is chosen, or that number would count groups that
    // are about to vanish.
    removeEmptyGroups();

    // New cards: a card drawn beyond the hand size gets a group of its own (the last one once
    // six exist); otherwise new cards join the last group, so that numbers and counts agree.
    const bool drawn = static_cast<int>(cards.size()) > gameHandSize();
    const int groups = static_cast<int>(cardGroups.size());
    int group = 0;
    bool newGroup = false;
    if (drawn && groups < kMaxGroups) {
        // The new group's number is the present size, which is the index that push_back gives it
        // below. With 2 groups, the drawn card gets group 2.
        group = groups;
        newGroup = true;
    } else if (groups == 0) {
        newGroup = true;
    } else {
        group = groups - 1;
    }
    int added = 0;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (matched[i])
            continue;
        CRummyClientCard c;
        c.index = static_cast<int>(i);
        c.card = cards[i];
        c.group = group;
        // Appending keeps groups contiguous, because the chosen group is the last one or a new one
        // after it.
        clientCards.push_back(c);
        ++added;
    }
    // Returns before a group is pushed, so that no empty one appears.
    if (added == 0)
        return;
    if (newGroup)
        cardGroups.push_back(added);
    else
        cardGroups.back() += added;
}

// Discards the player's groups and makes one for each suit present, plus one for jokers. Selection
// flags travel with the cards.
void CTableGraphicsDataRummy::sortCards() {
    std::array<std::vector<CRummyClientCard>, 5> buckets;
    for (const auto& c : clientCards) {
        const int bucket = c.card / 4 == kJokerRank ? 4 : c.card % 4;
        // A negative value such as -1 gives a negative remainder and goes in with the jokers,
        // which keeps the index in range.
        buckets[static_cast<std::size_t>(bucket < 0 ? 4 : bucket)].push_back(c);
    }
    clientCards.clear();
    cardGroups.clear();
    for (auto& bucket : buckets) {
        if (bucket.empty())
            continue;
        std::sort(bucket.begin(), bucket.end(), byValue);
        // Numbered by the groups made so far, so a missing suit leaves no hole.
        const int group = static_cast<int>(cardGroups.size());
        for (auto& c : bucket) {
            c.group = group;
            clientCards.push_back(c);
        }
        cardGroups.push_back(static_cast<int>(bucket.size()));
    }
}

// Moves the selected cards out of the hand, keeping the counts right. The returned cards still
// carry their old group numbers, which may be stale once empty groups are removed;
// groupSelectedCards() assigns new ones.
std::vector<CRummyClientCard> CTableGraphicsDataRummy::takeSelectedCards() {
    std::vector<CRummyClientCard> taken;
    for (std::size_t k = 0; k < clientCards.size();) {
        if (!clientCards[k].selected) {
            ++k;
            continue;
        }
        taken.push_back(clientCards[k]);
        --cardGroups.at(static_cast<std::size_t>(clientCards[k].group));
        clientCards.erase(clientCards.begin() + static_cast<std::ptrdiff_t>(k));
    }
    removeEmptyGroups();
    return taken;
}

void CTableGraphicsDataRummy::groupSelectedCards() {
    std::vector<CRummyClientCard> cards = takeSelectedCards();
    if (cards.empty())
        return;
    std::sort(cards.begin(), cards.end(), byValue);
    // Read after the cards are taken out, as that may have dissolved groups. From sizes 3 and 2,
    // selecting the whole second group leaves one group, and the cards become group 1 again.
    const int group = static_cast<int>(cardGroups.size());
    for (auto& c : cards) {
        c.group = group;
        c.selected = false;
        clientCards.push_back(c);
    }
    cardGroups.push_back(static_cast<int>(cards.size()));
}

void CTableGraphicsDataRummy::removeSelectedCards() {
    takeSelectedCards();
}

// Erases groups with a count of 0 and shifts later numbers down: sizes 3, 0, 2 become 3, 2, and
// cards of group 2 become group 1. Counts must be up to date before the call.
void CTableGraphicsDataRummy::removeEmptyGroups() {
    for (std::size_t g = 0; g < cardGroups.size();) {
        if (cardGroups[g] != 0) {
            ++g;
            continue;
        }
        // Runs before the erase; g then stays put, because the next group has moved into its
        // place.
        for (auto& c : clientCards)
            if (c.group >= static_cast<int>(g))
                --c.group;
        cardGroups.erase(cardGroups.begin() + static_cast<std::ptrdiff_t>(g));
    }
}

// index is a position in clientCards, not the card's index in the server's set. One out of range
// is ignored.
void CTableGraphicsDataRummy::selectClientCard(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < clientCards.size())
        clientCards[static_cast<std::size_t>(index)].selected = true;
}

// Reads and clears the flag in one step; the result is its former value.
bool CTableGraphicsDataRummy::takeClientCardSelection(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= clientCards.size())
        return false;
    const bool was = clientCards[static_cast<std::size_t>(index)].selected;
    clientCards[static_cast<std::size_t>(index)].selected = false;
    return was;
}

bool CTableGraphicsDataRummy::isClientCardSelected(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < clientCards.size() &&
           clientCards[static_cast<std::size_t>(index)].selected;
}

bool CTableGraphicsDataRummy::clientCardAt(const scl::CPoint& point, int& index) const {
    scl::CPosition unused;
    return clientCardAt(point, index, unused);
}

bool CTableGraphicsDataRummy::clientCardAt(const scl::CPoint& point, int& index,
                                           scl::CPosition& rect) const {
    // Goes from last to first, since later cards overlap earlier ones by half and the upper one
    // must win. index and rect are left alone on a miss, which dropCardAt() relies on.
    for (int i = static_cast<int>(clientCards.size()) - 1; i >= 0; --i) {
        const scl::CPosition& r = clientCards[static_cast<std::size_t>(i)].rect;
        if (r.contains(point)) {
            index = i;
            rect = r;
            return true;
        }
    }
    return false;
}

void CTableGraphicsDataRummy::startClientCardDrag(int index, const scl::CPoint& point) {
    // at() throws for a bad index before a drag is started.
    startCardDrag(clientCards.at(static_cast<std::size_t>(index)).card, point);
    draggedCardIndex = index;
}

void CTableGraphicsDataRummy::dropCardAt(const scl::CPoint& point) {
    if (draggedCard == -1)
        return;
    const int from = draggedCardIndex;
    // The hand may have shrunk during the drag; then nothing is moved.
    if (from < 0 || static_cast<std::size_t>(from) >= clientCards.size()) {
        endCardDrag();
        return;
    }
    int target = -1;
    // Over another card, the dragged one joins that card's group and is put in front of it.
    // Dropping it on itself changes nothing.
    if (clientCardAt(point, target) && target != from) {
        // A copy, because the insert below may reallocate the vector.
        CRummyClientCard moved = clientCards[static_cast<std::size_t>(from)];
        --cardGroups.at(static_cast<std::size_t>(moved.group));
        moved.group = clientCards[static_cast<std::size_t>(target)].group;
        ++cardGroups.at(static_cast<std::size_t>(moved.group));
        clientCards.insert(clientCards.begin() + target, moved);
        // Inserting ahead of the old entry pushes it one place on: from 5 to target 2, the old
        // copy is at 6. From 2 to target 5 it is still at 2.
        const int erase = target < from ? from + 1 : from;
        clientCards.erase(clientCards.begin() + erase);
        removeEmptyGroups();
    } else if (target == -1 && canAddGroup() && newGroupDropRect.contains(point)) {
        CRummyClientCard moved = clientCards[static_cast<std::size_t>(from)];
        --cardGroups.at(static_cast<std::size_t>(moved.group));
        clientCards.erase(clientCards.begin() + from);
        // The number is taken before the push, so it is the new group's index.
        moved.group = static_cast<int>(cardGroups.size());
        cardGroups.push_back(1);
        clientCards.push_back(moved);
        // Comes last, so that the moved card is renumbered too. Moving the only card of group 1
        // from sizes 2, 1 gives 2, 0, 1 and then 2, 1.
        removeEmptyGroups();
    }
    endCardDrag();
}

void CTableGraphicsDataRummy::layoutClientCards() {
    const int w = ownCardsMatrix.cellWidth();
    const int h = ownCardsMatrix.cellHeight();
    const int half = w / 2;
    // Cards advance by half a width, and each group adds this gap, so neighbouring groups stand w
    // / 4 apart. For w = 40, half is 20 and gap 30: a new group starts 50 after the previous card,
    // which is 40 wide.
    const int gap = w / 4 + w - w / 2;
    scl::CPosition area = cardsExpandRect;
    if (!area.hasWidth)
        area.w =
            gap * static_cast<int>(cardGroups.size()) + half * static_cast<int>(clientCards.size());
    if (!area.hasHeight)
        area.h = h;
    const int x0 = area.left();
    const int y0 = area.top();
    for (std::size_t i = 0; i < clientCards.size(); ++i) {
        CRummyClientCard& c = clientCards[i];
        // Stored in the rectangle, so the raised card is also hit where it is drawn.
        const int y = c.selected ? y0 - cardParams.selectedCardsLedge : y0;
        c.rect = scl::CPosition(x0 + gap * c.group + static_cast<int>(i) * half, y, w, h);
    }
    newGroupDropRect.x = area.right() + w / 4;
    newGroupDropRect.y = y0;
    newGroupDropRect.w = w;
    newGroupDropRect.h = h;
}

// Gives positions in the server's set. During a drag the dragged card alone counts, whatever else
// is selected.
std::set<unsigned> CTableGraphicsDataRummy::selectedCardIndices() const {
    std::set<unsigned> indices;
    if (draggedCard != -1) {
        if (draggedCardIndex >= 0 &&
            static_cast<std::size_t>(draggedCardIndex) < clientCards.size())
            indices.insert(static_cast<unsigned>(
                clientCards[static_cast<std::size_t>(draggedCardIndex)].index));
        return indices;
    }
    for (const auto& c : clientCards)
        if (c.selected)
            indices.insert(static_cast<unsigned>(c.index));
    return indices;
}

std::vector<int> CTableGraphicsDataRummy::groupedCardIndices() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < clientCards.size(); ++i) {
        // A change of group number writes a -1 separator, which works because a group's cards are
        // adjacent. Positions 4 and 0 in group 0 and 2 in group 1 give 4, 0, -1, 2.
        if (i > 0 && clientCards[i].group != clientCards[i - 1].group)
            out.push_back(-1);
        out.push_back(clientCards[i].index);
    }
    return out;
}

bool CTableGraphicsDataRummy::closedDeckContains(const scl::CPoint& point) const {
    return closedDeckRect.contains(point);
}

bool CTableGraphicsDataRummy::openedDeckContains(const scl::CPoint& point) const {
    return imageContains(openedDeckImage, point);
}

bool CTableGraphicsDataRummy::finishSlotContains(const scl::CPoint& point) const {
    return imageContains(finishSlotImage, point);
}

// Tests the rectangle placed by layoutClientCards(); unlike dropCardAt(), it doesn't ask whether
// another group may be added.
bool CTableGraphicsDataRummy::newGroupDropContains(const scl::CPoint& point) const {
    return newGroupDropRect.contains(point);
}

}  // namespace Zevaz::gui
