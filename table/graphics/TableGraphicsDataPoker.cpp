/*
 * Keeps the client's arrangement of a Chinese-poker hand across server states, turns mouse points
 * into rows and cards, and maintains pot chip stacks, seen cards and the winning-card test.
 * syncClientCards() takes in the server's card set; placeCard() and unplaceCard() then move cards
 * between pocketCards and arrangedRows, and arrangementIndices() expresses the result as positions
 * in that set. dealtCards remembers the cards that were up, so that with keepDealtSlots on a
 * placed card leaves a gap in the line. The set is read through clientSeat(), which needs a seated
 * client, so the point tests check for one first.
 */
#include "table/graphics/TableGraphicsDataPoker.h"

#include <algorithm>

#include "game/rules/GameParameters.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "table/gamedata/GameDataHelper.h"

namespace Zevaz::gui {

using kel::base::CStringUtf8;

namespace {

// The vAnchor value at which pocketCardAt() stacks wrapped lines upwards from the bottom edge.
constexpr int kAnchorBottom = 2;

// Both sentinels, kNoSeat and 255, mean no seat; the size test also covers an index beyond the
// seats of the state now drawn.
bool seated(const CClientGameStateBase& state) {
    return state.clientIdx != kNoSeat && state.clientIdx != 255 &&
           state.clientIdx < state.seats.size();
}

bool contains(const std::vector<int>& list, int card) {
    return std::find(list.begin(), list.end(), card) != list.end();
}

// Takes out the first match only; a card not in the list leaves it as it was and gives false.
bool removeFrom(std::vector<int>& list, int card) {
    const auto it = std::find(list.begin(), list.end(), card);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

// A card is rank * 4 + suit. Suits ascend and ranks descend within a suit: 4, 5 and 9 sort as 4
// (suit 0), 9 (suit 1, rank 2), 5 (suit 1, rank 1).
bool bySuitThenHighRank(int a, int b) {
    if (a % 4 != b % 4)
        return a % 4 < b % 4;
    return a / 4 > b / 4;
}

}  // namespace

// Both the game and the pot type must qualify. isWinningCard() asks this before it looks at the
// second run.
bool allowsRunItTwice(const CGameParameters& rules) {
    const std::int32_t g = rules.gameType;
    const bool game = g == '2' || g == '3' || g == '6' || g == 'G' || g == 'H' || g == 'J' ||
                      g == 'O' || g == 'P' || g == 'X' || g == 'Y';
    return game && (rules.potType == 'U' || rules.potType == 'P');
}

CTableGraphicsData::CTableGraphicsData(CGameDataHelperBase* helper, bool replay)
    : CTableGraphicsDataBase(helper, replay) {
    chinesePointsTexts.reserve(8);
    chinesePointsTexts.max_load_factor(1.0f);
}

CTableGraphicsData::~CTableGraphicsData() = default;

// Dereferences drawingState without a test, so a state must be set before use. Don't hold the
// reference across a change of the drawn state.
const CClientGameStateBase& CTableGraphicsData::state() const {
    return *gameData->drawingState;
}

const CClientSeat& CTableGraphicsData::clientSeat() const {
    return state().clientSeat();
}

const CCardsSet& CTableGraphicsData::clientCardSet() const {
    return clientSeat().cards;
}

bool CTableGraphicsData::isChineseGame() const {
    return isChineseGameType(gameData->tableInfo.GT);
}

// Any row other than 0 and 1 gets the back row's capacity. The layout code takes rowCapacity(2) as
// the width of the whole block.
int CTableGraphicsData::rowCapacity(int row) const {
    const CGameParameters& rules = gameData->gameParameters;
    switch (row) {
        case 0:
            return rules.frontRowCards;
        case 1:
            return rules.middleRowCards;
        default:
            return rules.backRowCards;
    }
}

// The set lists its grouped cards first, so the cards still to place are the tail after
// groupedCount(). A negative count is treated as 0, and a count that covers the whole set gives an
// empty list.
std::vector<int> CTableGraphicsData::ungroupedCards(const CCardsSet& set) const {
    const auto grouped = static_cast<std::size_t>(std::max<std::int64_t>(0, set.groupedCount()));
    const auto& cards = set.cards();
    if (grouped >= cards.size())
        return {};
    return std::vector<int>(cards.begin() + static_cast<std::ptrdiff_t>(grouped), cards.end());
}

// Searches from the top row and gives -1 for a card that is in no row.
int CTableGraphicsData::rowOf(int card) const {
    for (int r = 0; r < kRowCount; ++r)
        if (contains(arrangedRows[static_cast<std::size_t>(r)], card))
            return r;
    return -1;
}

// at() throws std::out_of_range for a bad seat; a negative one becomes a huge index in the cast
// and throws too.
void CTableGraphicsData::setSeatPointsText(int seat, const CStringUtf8& text) {
    seatPointsTexts.at(static_cast<std::size_t>(seat)).text = text;
}

void CTableGraphicsData::setSeatPointsColor(int seat, scl::ColorWord colour) {
    seatPointsTexts.at(static_cast<std::size_t>(seat)).color = colour;
}

// Ignored while the text has no place on the table.
void CTableGraphicsData::setTableInsuranceText(const CStringUtf8& text) {
    if (isPlacedText(tableInsurance))
        tableInsurance.setText(text);
}

// The default pair is static, so the returned reference is valid for unknown ids as well.
const CChinesePointsTextsPair& CTableGraphicsData::chinesePointsTextsOf(int templateId) const {
    static const CChinesePointsTextsPair kDefault;
    const auto it = chinesePointsTexts.find(templateId);
    return it == chinesePointsTexts.end() ? kDefault : it->second;
}

// Arrangement state.

bool CTableGraphicsData::syncArrangement(const CCardsSet& set) {
    // Checks whether the present arrangement still fits the set, and rebuilds it only if not, so
    // that cards placed locally but not yet sent survive a repeated state. Returns true when the
    // arrangement was replaced.
    const std::vector<int> rest = ungroupedCards(set);
    // The totals must agree first; the loops below only check that held cards are in the set, and
    // would not notice a newly dealt card.
    bool keep = placedCardCount() + static_cast<int>(pocketCards.size()) ==
                static_cast<int>(set.cardCount());
    for (int r = 0; keep && r < kRowCount; ++r)
        for (const int card : arrangedRows[static_cast<std::size_t>(r)])
            keep = keep && set.contains(card);
    // A pocket card must still be unplaced on the server; one that has since moved into a group
    // forces a rebuild.
    for (const int card : pocketCards)
        keep = keep && contains(rest, card);
    // Each server group must lie within the row of the same number. The row may hold more, which
    // are the client's own unsent cards.
    for (std::size_t r = 0; keep && r < kRowCount && r < set.groupCount(); ++r)
        for (const int card : set.groupCards(r))
            keep = keep && contains(arrangedRows[r], card);
    if (keep)
        return false;
    // Rows without a matching group become empty.
    for (std::size_t r = 0; r < kRowCount; ++r)
        arrangedRows[r] = r < set.groupCount() ? set.groupCards(r) : std::vector<int>();
    pocketCards = rest;
    return true;
}

bool CTableGraphicsData::syncClientCards() {
    const CCardsSet& set = clientCardSet();
    if (!syncArrangement(set))
        return false;
    // A new deal makes the old selection and the old gaps meaningless. dealtCards is refilled
    // before sortCards(), because that sorts it together with pocketCards.
    clearSelectedCards();
    keepDealtSlots = false;
    dealtCards = ungroupedCards(set);
    // With order 0 both lists already stand in the server's order.
    if (pocketCardsSortOrder != 0)
        sortCards();
    return true;
}

// Builds a set in the layout that ungroupedCards() expects: row cards first, pocket cards last.
// Rows of 1, 2 and 0 cards with 2 in the pocket give groups 1, 2, 0, and the ungrouped cards start
// at index 3. An empty row is added too, so that group numbers stay row numbers.
CCardsSet CTableGraphicsData::clientHand() const {
    CCardsSet hand;
    for (const auto& row : arrangedRows)
        hand.append(row);
    hand.append(pocketCards);
    for (const auto& row : arrangedRows)
        hand.addGroup(static_cast<std::int32_t>(row.size()));
    return hand;
}

// Lists the newly placed cards by their index in the client's set, row by row, with -1 between
// rows. With 5 grouped cards and 20, 7, 33 unplaced, 33 in row 0 and 20 in row 2 give 7, -1, -1,
// 5.
std::vector<int> CTableGraphicsData::arrangementIndices() const {
    const CCardsSet& set = clientCardSet();
    const std::vector<int> rest = ungroupedCards(set);
    const int grouped = static_cast<int>(set.cardCount() - rest.size());
    std::vector<int> out;
    for (int r = 0; r < kRowCount; ++r) {
        for (const int card : arrangedRows[static_cast<std::size_t>(r)]) {
            const auto it = std::find(rest.begin(), rest.end(), card);
            // Cards the server has already grouped are not in rest and are left out.
            if (it != rest.end())
                out.push_back(grouped + static_cast<int>(it - rest.begin()));
        }
        if (r < kRowCount - 1)
            out.push_back(-1);
    }
    return out;
}

int CTableGraphicsData::placedCardCount() const {
    int n = 0;
    for (const auto& row : arrangedRows)
        n += static_cast<int>(row.size());
    return n;
}

int CTableGraphicsData::handCardCount() const {
    return placedCardCount() + static_cast<int>(pocketCards.size());
}

void CTableGraphicsData::clearArrangement() {
    for (auto& row : arrangedRows)
        row.clear();
    pocketCards.clear();
}

bool CTableGraphicsData::isArranged(int card) const {
    return rowOf(card) != -1;
}

// Fixed means that the card is in one of the server's groups, which fill the set's first
// groupedCount() places. The cardCount() test excludes a card that the set doesn't hold.
bool CTableGraphicsData::isFixedCard(int card) const {
    const CCardsSet& set = clientCardSet();
    const std::size_t index = set.indexOf(card);
    return index < set.cardCount() && static_cast<std::int64_t>(index) < set.groupedCount();
}

// The opposite of isFixedCard() for a whole row: one card outside the server's groups is enough.
bool CTableGraphicsData::rowHasNewCards(int row) const {
    const CCardsSet& set = clientCardSet();
    for (const int card : arrangedRows.at(static_cast<std::size_t>(row))) {
        const std::size_t index = set.indexOf(card);
        if (index >= set.cardCount() || static_cast<std::int64_t>(index) >= set.groupedCount())
            return true;
    }
    return false;
}

// Placing.

void CTableGraphicsData::updateKeepDealtSlots() {
    // Counted on the hand as arranged, not as dealt: at the game that deals all thirteen the
    // seat holds them all unplaced until the rows are sent, and counting those kept a gap for
    // every card placed instead of closing the cards left up.
    keepDealtSlots = static_cast<int>(pocketCards.size()) >= gameData->gameParameters.ownCards;
}

// Refuses a full row without changing anything. The card is taken from the pocket only, so one
// lying in another row must go through unplaceCard() first, as in dropCardAt(). dealtCards stays
// as it is, which is what lets pocketCardAt() find the gap. A bad row number throws.
bool CTableGraphicsData::placeCard(int card, int row) {
    auto& cards = arrangedRows.at(static_cast<std::size_t>(row));
    if (static_cast<int>(cards.size()) >= rowCapacity(row))
        return false;
    removeFrom(pocketCards, card);
    cards.push_back(card);
    // Rows are kept in ascending card value, whatever the order of placing.
    std::sort(cards.begin(), cards.end());
    clearSelectedCards();
    // Must follow the removal above, as it counts the cards left in the pocket.
    updateKeepDealtSlots();
    return true;
}

// Fills from the back row upwards; false means that all three rows are full.
bool CTableGraphicsData::placeCardInFreeRow(int card) {
    for (int row = kRowCount - 1; row >= 0; --row)
        if (placeCard(card, row))
            return true;
    return false;
}

// The card must not be in the pocket already, since it is appended there without a check. A card
// unknown to dealtCards has no slot to go back to, so it gets one at the end and the gaps are
// closed.
void CTableGraphicsData::unplaceCard(int card) {
    if (!contains(dealtCards, card)) {
        dealtCards.push_back(card);
        keepDealtSlots = false;
    }
    for (auto& row : arrangedRows)
        removeFrom(row, card);
    pocketCards.push_back(card);
    clearSelectedCards();
    // Puts the appended card in its sorted place, in dealtCards as well.
    sortCards();
}

void CTableGraphicsData::returnRowToPocket(int row) {
    // A copy, because unplaceCard() erases from the row during the loop.
    const std::vector<int> cards = arrangedRows.at(static_cast<std::size_t>(row));
    // Fixed cards stay in their row: they are no longer among the server's unplaced cards, and
    // sorting in server order would drop them from the pocket.
    for (const int card : cards)
        if (!isFixedCard(card))
            unplaceCard(card);
}

void CTableGraphicsData::clientCardToWidow(int card) {
    if (std::find(discardedCards.begin(), discardedCards.end(), card) == discardedCards.end())
        discardedCards.push_back(card);
}

// Only copies the cards; the pocket keeps them.
void CTableGraphicsData::discardPocketCards() {
    discardedCards.insert(discardedCards.end(), pocketCards.begin(), pocketCards.end());
}

void CTableGraphicsData::dropCardAt(const scl::CPoint& point) {
    if (draggedCard == -1)
        return;
    // Kept in a local, so that the steps below don't depend on the drag state.
    const int card = draggedCard;
    // Row rectangles are built from the client's seat record, so they exist only for a seated
    // client.
    if (seated(state())) {
        for (int r = kRowCount - 1; r >= 0; --r) {
            if (!rowRect(r).contains(point))
                continue;
            // Over a full row, or over the row it came from, the card stays where it was and only
            // the drag ends.
            if (static_cast<int>(arrangedRows[static_cast<std::size_t>(r)].size()) <
                rowCapacity(r)) {
                const int from = rowOf(card);
                if (from != r) {
                    // Going through the pocket takes the card out of its old row; placeCard()
                    // alone would leave it in both.
                    if (from != -1)
                        unplaceCard(card);
                    placeCard(card, r);
                    updateKeepDealtSlots();
                }
            }
            endCardDrag();
            return;
        }
    }
    // Dropped outside the rows: a placed card returns to the pocket, a pocket card just stays
    // there.
    if (isArranged(card))
        unplaceCard(card);
    endCardDrag();
}

// Orders pocketCards and dealtCards alike, so that cards and gaps line up in pocketCardAt(). Order
// 1 is by suit with high ranks first, 2 is by ascending value, and other values give the server's
// order.
void CTableGraphicsData::sortCards() {
    if (pocketCards.empty())
        return;
    if (pocketCardsSortOrder == 1) {
        std::sort(pocketCards.begin(), pocketCards.end(), bySuitThenHighRank);
        std::sort(dealtCards.begin(), dealtCards.end(), bySuitThenHighRank);
    } else if (pocketCardsSortOrder == 2) {
        std::sort(pocketCards.begin(), pocketCards.end());
        std::sort(dealtCards.begin(), dealtCards.end());
    } else {
        // The order in which the server lists the client's cards still to place.
        const std::vector<int> rest = ungroupedCards(clientCardSet());
        std::vector<int> pocket;
        std::vector<int> dealt;
        for (const int card : rest) {
            if (contains(pocketCards, card))
                pocket.push_back(card);
            if (contains(dealtCards, card))
                dealt.push_back(card);
        }
        // A card that the server no longer lists as unplaced drops out here.
        pocketCards = pocket;
        dealtCards = dealt;
    }
}

// Turning the gaps off closes them by making the dealt line equal to the pocket. An empty dealt
// line is filled from the pocket first, even when the flag doesn't change.
void CTableGraphicsData::setKeepDealtSlots(bool on) {
    if (dealtCards.empty() && !pocketCards.empty())
        dealtCards = pocketCards;
    if (on == keepDealtSlots)
        return;
    keepDealtSlots = on;
    if (!on)
        dealtCards = pocketCards;
}

void CTableGraphicsData::copyStateFrom(const CTableGraphicsDataBase& previous) {
    CTableGraphicsDataBase::copyStateFrom(previous);
    const auto* poker = dynamic_cast<const CTableGraphicsData*>(&previous);
    // The base part is all that can be taken from another kind of table, and copying from itself
    // needs nothing more.
    if (!poker || poker == this)
        return;
    syncArrangement(poker->clientHand());
    seenCards = poker->seenCards;
    discardedCards = poker->discardedCards;
    dealtCards = poker->dealtCards;
    // Comes after dealtCards is copied, because switching the gaps off rewrites that list.
    setKeepDealtSlots(poker->keepDealtSlots);
}

// Hit tests.

scl::CPoint CTableGraphicsData::rowBlockTopLeft(int height) const {
    // Works on a copy of the seat's rectangle. The size is set before topLeft() is asked, so the
    // corner is that of a block as wide as a full back row and as high as the caller wants. The
    // client must be seated.
    const int client = static_cast<int>(state().clientIdx);
    scl::CPosition block = seatRecord(client).ownPositions.shownCardsRect;
    block.w = rowCapacity(2) * ownCardsMatrix.cellWidth();
    block.h = height;
    return block.topLeft();
}

int CTableGraphicsData::rowPitch(const scl::CImageMatrix& matrix) const {
    return matrix.cellHeight() + cardParams.chineseRowGap;
}

// Shorter rows are centred by whole cells: with capacities 3 and 5 the front row starts (5 - 3) /
// 2 = 1 cell in. The rectangle spans the row's full capacity, so that empty places accept a drop
// too.
scl::CPosition CTableGraphicsData::rowRect(int row) const {
    const int w = ownCardsMatrix.cellWidth();
    const int h = ownCardsMatrix.cellHeight();
    const int pitch = rowPitch(ownCardsMatrix);
    const scl::CPoint origin = rowBlockTopLeft(kRowCount * pitch);
    const int widest = rowCapacity(2);
    return scl::CPosition(origin.x + w * ((widest - rowCapacity(row)) / 2), origin.y + row * pitch,
                          rowCapacity(row) * w, h);
}

int CTableGraphicsData::rowAtPoint(const scl::CPoint& point) const {
    if (!seated(state()))
        return -1;
    for (int r = kRowCount - 1; r >= 0; --r)
        if (rowRect(r).contains(point))
            return r;
    return -1;
}

int CTableGraphicsData::arrangedCardAt(const scl::CPoint& point) const {
    scl::CPosition unused;
    return arrangedCardAt(point, unused);
}

// rect is written only on a hit. Unlike rowRect(), this tests the cards actually in the row, laid
// from the left, with the top row one cell in.
int CTableGraphicsData::arrangedCardAt(const scl::CPoint& point, scl::CPosition& rect) const {
    if (!seated(state()))
        return -1;
    const int w = ownCardsMatrix.cellWidth();
    const int h = ownCardsMatrix.cellHeight();
    const int pitch = rowPitch(ownCardsMatrix);
    const scl::CPoint origin = rowBlockTopLeft(rowCapacity(0) * pitch);
    for (int r = 0; r < kRowCount; ++r) {
        const auto& row = arrangedRows[static_cast<std::size_t>(r)];
        for (std::size_t j = 0; j < row.size(); ++j) {
            const scl::CPosition cell(origin.x + static_cast<int>(j) * w + (r == 0 ? w : 0),
                                      origin.y + r * pitch, w, h);
            if (!cell.contains(point))
                continue;
            if (row[j] == -1)
                break;  // a face-down entry ends this row's search only
            rect = cell;
            return row[j];
        }
    }
    return -1;
}

int CTableGraphicsData::pocketCardAt(const scl::CPoint& point) const {
    scl::CPosition unused;
    return pocketCardAt(point, unused);
}

int CTableGraphicsData::pocketCardAt(const scl::CPoint& point, scl::CPosition& rect) const {
    if (!seated(state()))
        return -1;
    // With gaps kept, the dealt line is walked, so the remaining cards keep their old positions.
    const std::vector<int>& listed = keepDealtSlots ? dealtCards : pocketCards;
    const int n = static_cast<int>(listed.size());
    const int w = ownCardsMatrix.cellWidth();
    const int h = ownCardsMatrix.cellHeight();
    scl::CPosition area = cardsExpandChineseRect;
    int step = w;
    if (!area.hasWidth) {
        area.w = step * n;
        // Squeezes a line that is too long so that the last card ends at the limit. For 13 cards
        // of width 40 and a limit of 400, the step is (400 - 40) / 12 = 30 and the last card
        // covers 360 to 400. The n >= 2 test keeps the divisor above zero.
        if (cardsExpandMaxWidth > 0 && cardsExpandMaxWidth < step * n && n >= 2) {
            area.w = cardsExpandMaxWidth;
            step = static_cast<int>(static_cast<unsigned>(cardsExpandMaxWidth - w) /
                                    static_cast<unsigned>(n - 1));
        }
    }
    if (!area.hasHeight)
        area.h = h;
    const int x0 = area.left();
    const int y0 = area.top();
    // 0 means no wrapping, which is the case when the area has no width of its own. Otherwise at
    // least one card goes on a line, however narrow the area.
    const int perLine = area.hasWidth && step > 0 ? std::max(1, area.w / step) : 0;
    for (int i = 0; i < n; ++i) {
        int x = x0 + i * step;
        int y = y0;
        if (perLine > 0) {
            const int line = i / perLine;
            if (x + w > area.left() + area.w)
                x = x0 + (i - line * perLine) * step;
            if (area.hasHeight && area.vAnchor == kAnchorBottom)
                y = y0 + area.h - (line + 1) * h;
            else
                y += line * h;
        }
        const int card = listed[static_cast<std::size_t>(i)];
        const bool inPocket = contains(pocketCards, card);
        // A selected card is raised, and its hit area must rise with it.
        if (inPocket && isCardSelected(card))
            y -= cardParams.selectedCardsLedge;
        // Overlapped cards can be hit only on the strip that the next card leaves free; the last
        // one shows its full width.
        const scl::CPosition cell(x, y, i == n - 1 ? w : step, h);
        if (!cell.contains(point))
            continue;
        if (!inPocket)
            return -1;  // the gap of a card already placed
        rect = cell;
        return card;
    }
    return -1;
}

bool CTableGraphicsData::toggleCardAt(const scl::CPoint& point, int maxSelected) {
    if (!isChineseGame())
        return CTableGraphicsDataBase::toggleCardAt(point, maxSelected);
    const CClientSeat& seat = clientSeat();
    // Cards can be picked only by a client who was dealt in, hasn't folded and holds cards.
    if (!(seat.flags & seat_flags::kDealt) || (seat.flags & seat_flags::kFolded) ||
        seat.cards.empty())
        return false;
    const int card = pocketCardAt(point);
    if (card == -1)
        return false;
    // Comes before the limits below, so that a selected card can be released even when no more may
    // be picked.
    if (deselectCard(card))
        return true;
    // With a limit of one, a click moves the selection instead of being refused.
    if (maxSelected == 1)
        clearSelectedCards();
    const CGameParameters& rules = gameData->gameParameters;
    const CCardsSet& set = seat.cards;
    const bool fixedGroups =
        set.groupCount() >= 1 && set.groupCount() <= 3 && set.groupedCount() != 0;
    // After the first placing, discardCards cards must stay unplaced. With 8 cards, 6 of them in
    // rows, and 1 to discard, 6 + 1 + 0 < 8 allows one selection; the next finds 8 >= 8 and is
    // refused. Placed cards include the fixed ones.
    if (fixedGroups || (seat.flags & seat_flags::kChineseLinePhase)) {
        if (placedCardCount() + rules.discardCards + selectedCardCount() >=
            static_cast<int>(set.cardCount()))
            return false;
    } else if (placedCardCount() + selectedCardCount() >= rules.ownCards) {
        return false;
    }
    selectCard(card);
    return true;
}

// Seen cards.

bool CTableGraphicsData::collectSeenCards(int gameId) {
    // The list belongs to one game, so another id starts it afresh. The result tells whether a
    // card was added, not whether the list was emptied.
    if (gameId != seenCardsGameId) {
        seenCardsGameId = gameId;
        seenCards.clear();
    }
    bool added = false;
    const auto note = [&](int card) {
        // -1 is a face-down card; a card seen before is not noted twice.
        if (card != -1 && !contains(seenCards, card)) {
            seenCards.push_back(card);
            added = true;
        }
    };
    const CClientGameStateBase& drawn = state();
    for (const int card : drawn.desk.cards)
        note(card);
    for (const CClientSeat& seat : drawn.seats)
        for (const int card : seat.cards.cards())
            note(card);
    return added;
}

bool CTableGraphicsData::clearSeenCards() {
    const bool had = !seenCards.empty();
    seenCards.clear();
    return had;
}

bool CTableGraphicsData::isCardSeen(int card) const {
    return contains(seenCards, card);
}

// Chips.

void CTableGraphicsData::updatePotStacks(bool rebuild) {
    // Another kind of state has no side pots, so it counts as an empty list. none is a named local
    // because pots is a reference and needs something that lives to the end of the method.
    const auto* poker = dynamic_cast<const CClientGameState*>(gameData->drawingState.get());
    const std::vector<std::int64_t> none;
    const std::vector<std::int64_t>& pots = poker ? poker->sidePots : none;
    const auto placement = [&](std::size_t b) {
        return b < potTextPlacements.size() ? potTextPlacements[b] : 1;
    };
    for (std::size_t b = 0; b < pots.size(); ++b) {
        if (b < potStacks.size()) {
            // A stack that still suits its amount is kept; rebuild replaces it regardless.
            if (rebuild || !keepsChipStack(potStacks[b].get(), pots[b]))
                potStacks[b] = makeChipStack(pots[b], potChips, placement(b));
        } else {
            potStacks.push_back(makeChipStack(pots[b], potChips, placement(b)));
        }
    }
    if (!rebuild && potStacks.size() > pots.size())
        potStacks.resize(pots.size());
    if (!hasMultiPot)
        return;
    const CTableInfoPermanent& table = gameData->tableInfo;
    // A copy, so that the other metrics apply to multiPot and leave potChips alone.
    CChipKind kind = potChips;
    kind.metrics = chipParams;
    for (std::size_t b = 0; b < pots.size(); ++b) {
        const CStringUtf8 text = formatTableAmount(pots[b], table, gameData->currentBigBlind(),
                                                   true, gameData->convertFundsToBB);
        if (b < multiPot.stackCount()) {
            if (rebuild || !keepsChipStack(multiPot.stackAt(b), pots[b]))
                multiPot.replaceStack(b, pots[b], table.MT, table.smallBlind, 0, text, kind,
                                      displayBetAmounts, placement(b));
        } else {
            multiPot.addStack(pots[b], table.MT, table.smallBlind, 0, text, kind, displayBetAmounts,
                              placement(b));
        }
    }
    // Stacks match pots by index, so surplus ones are taken from the end.
    if (!rebuild)
        while (multiPot.stackCount() > pots.size())
            multiPot.removeLastStack();
}

// Showdown.

bool CTableGraphicsData::isWinningCard(int card, int seat) const {
    // Tries up to four combinations: the high hand, the high hand of the second run, the low hand,
    // and the low hand of the second run. The first match decides.
    const auto* helper = dynamic_cast<const CGameDataHelper*>(gameData);
    if (!helper)
        return false;
    const std::uint32_t s = static_cast<std::uint32_t>(seat);
    if (helper->isCardInBestHand(card, s, false, false))
        return true;
    // The second run counts only if the table has a mode set ('_' is none) and the game's rules
    // allow it.
    const bool runTwice =
        gameData->tableInfo.runItTwiceMode != '_' && allowsRunItTwice(gameData->gameParameters);
    if (runTwice && helper->isCardInBestHand(card, s, false, true))
        return true;
    const std::int32_t g = gameData->tableInfo.GT;
    const bool lowGame =
        g == '3' || g == '4' || g == 'C' || g == 'E' || g == 'G' || g == 'P' || g == 'T';
    if (lowGame && helper->isCardInBestHand(card, s, true, false))
        return true;
    // The second run's low hand depends on the low-side rule letter, not on the game list above.
    return runTwice && gameData->gameParameters.ruleLetter(kLowSide) != 0 &&
           helper->isCardInBestHand(card, s, true, true);
}

}  // namespace Zevaz::gui
