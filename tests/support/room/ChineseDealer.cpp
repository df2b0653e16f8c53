/*
 * Plays the hands of a Chinese-poker table as a state machine: advance() takes the phase from idle
 * or asking through dealing and arranging to showdown and results, and returns one step at a time,
 * or nothing when it has to wait. While cards are being arranged, act() and timeOut() stand in for
 * advance() at a human's turn, and every placement ends in arrange(). Placements travel as
 * positions among the seat's dealt cards, either checked by newRowsOf() or chosen by the bot
 * functions. showdown() only books what each seat wins or pays in m_payments; results() then moves
 * it to the stacks.
 */
#include "tests/support/room/ChineseDealer.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "game/handeval/CombinationFinder.h"
#include "game/rules/GameParameters.h"
#include "protocol/catalogue/FieldKeys.h"
#include "tests/support/testroom/TestRoom.h"

namespace vztest {

using kel::base::CStringUtf8;
using Zevaz::CAnimationEvent;
using Zevaz::CardCode;
using Zevaz::CCardsSet;
using Zevaz::CClientGameState;
using Zevaz::kNoSeat;
namespace anim = Zevaz::anim;

namespace {

// Indexed by row: front, middle, back. The sizes add up to kHandSize, so a hand with all three
// rows full has no card over.
constexpr std::size_t kRowSizes[3] = {3, 5, 5};
constexpr std::size_t kHandSize = 13;
constexpr std::int32_t kScoopBonus = 3;
// The room's players buy back to this many points' worth when they run low.
constexpr std::int64_t kBotStackPoints = 200;
constexpr std::int64_t kBotRebuyBelowPoints = 80;

// The event factories return owning pointers while a step keeps its events by value, so the event
// is moved out and its holder dropped.
void add(std::vector<CAnimationEvent>& out, std::unique_ptr<CAnimationEvent> event) {
    out.push_back(std::move(*event));
}

// The best hand of a row ranked high, as the room's players weigh their rows.
Zevaz::CCombination highRowHand(const std::vector<CardCode>& cards) {
    // With game 'N' and row 0 rowHand() never switches to the low ranking, so this ranks high even
    // for a middle row of game 'L'.
    return CChineseDealer::rowHand('N', 0, cards);
}

// Builds a set whose groups are the three rows, front first. Rows may still be partly filled:
// sizes 1, 2 and 2 give five cards and groups of 1, 2 and 2.
CCardsSet rowsSet(const std::array<std::vector<CardCode>, 3>& rows) {
    CCardsSet set;
    // Each row is copied on purpose, as it is sorted here, highest code first, and the caller's
    // rows must keep their order.
    for (std::vector<CardCode> row : rows) {
        std::sort(row.rbegin(), row.rend());
        set.append(row);
    }
    // The groups are added after all the cards and carry only sizes, so they must come in the same
    // row order as the cards above.
    for (const auto& row : rows)
        set.addGroup(static_cast<std::int32_t>(row.size()));
    set.setGroupingKind(CCardsSet::kThreeRows);
    return set;
}

}  // namespace

// The per-seat vectors get one entry for each seat here and are indexed by seat from then on, so a
// new one needs the same sizing. The list of deals depends on the game type alone.
CChineseDealer::CChineseDealer(const Zevaz::CTableInfo& table, std::uint64_t seed,
                               std::uint32_t firstGameId, std::uint32_t secondsPerMove,
                               std::uint32_t batchGames)
    : CCardTable(table.tableId, table.seats, seed, firstGameId),
      m_info(table),
      m_secondsPerMove(secondsPerMove),
      m_batchGames(batchGames),
      m_asked(table.seats),
      m_batchPlayers(table.seats, 0),
      m_deals(dealSizes(table.GT)),
      m_hands(table.seats),
      m_payments(table.seats, 0) {}

// The sums must leave thirteen cards a player: 5 + 8 x 1 and 5 + 4 + 4 do so directly, while 5 + 4
// x 3 = 17 relies on one card being thrown away in each of the four later deals.
std::vector<std::size_t> CChineseDealer::dealSizes(std::int32_t gameType) {
    switch (gameType) {
        case 'F':
            return {5, 1, 1, 1, 1, 1, 1, 1, 1};
        case 'U':
            return {5, 4, 4};
        case 'I':
        case 'L':
        case 'M':
            return {5, 3, 3, 3, 3};
        default:
            return {kHandSize};
    }
}

// The first deal is kept whole. A later one loses exactly one card if the game discards at all: 3
// dealt, 2 kept. The seat makes no difference.
std::size_t CChineseDealer::keptOfDeal(std::uint32_t) const {
    const std::size_t cards = m_deals.at(m_deal);
    return m_deal > 0 && Zevaz::CGameParameters::makeDefault(m_info.GT).discardCards > 0 ? cards - 1
                                                                                         : cards;
}

// At least 1, so that points are worth something at a table whose small blind is 0.
std::int64_t CChineseDealer::pointValue() const {
    return std::max<std::int64_t>(m_info.smallBlind, 1);
}

// ---- arrangements and points ----

std::optional<std::array<std::vector<std::size_t>, 3>> CChineseDealer::rowsOf(
    const std::vector<std::int32_t>& cardIndexes) {
    // Reads the list left to right, each -1 moving on to the next row. A third -1, a repeated
    // index or one outside 0 to 12 refuses the whole list.
    std::array<std::vector<std::size_t>, 3> rows;
    std::size_t row = 0;
    std::set<std::int32_t> seen;
    for (const std::int32_t index : cardIndexes) {
        if (index == -1) {
            if (++row >= rows.size())
                return std::nullopt;
            continue;
        }
        if (index < 0 || index >= static_cast<std::int32_t>(kHandSize) ||
            !seen.insert(index).second)
            return std::nullopt;
        rows[row].push_back(static_cast<std::size_t>(index));
    }
    // Exact sizes of 3, 5 and 5, together with the check for repeats, mean that all thirteen cards
    // are used.
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r].size() != kRowSizes[r])
            return std::nullopt;
    return rows;
}

// Expects thirteen cards: ten go to the back and middle, and the three left over become the front.
// With fewer, the filling loop could run out of cards.
std::array<std::vector<std::size_t>, 3> CChineseDealer::botRows(
    const std::vector<CardCode>& cards) {
    // The best five behind, the best five of the rest in the middle: never fouled.
    std::vector<std::size_t> left(cards.size());
    // Holds the positions not yet given to a row; each pick below takes its position out, so no
    // card lands in two rows.
    for (std::size_t i = 0; i < left.size(); ++i)
        left[i] = i;
    std::array<std::vector<std::size_t>, 3> rows;
    // The back must choose before the middle, since each row takes the best hand from what
    // remains.
    for (const std::size_t r : {std::size_t{2}, std::size_t{1}}) {
        std::vector<CardCode> pool;
        for (const std::size_t i : left)
            pool.push_back(cards[i]);
        for (const CardCode card : highRowHand(pool).handCards()) {
            // The finder returns card codes, while callers need positions. A code stands for one
            // card of the deck, so looking it up gives the right position.
            const auto at = std::find_if(left.begin(), left.end(),
                                         [&](std::size_t i) { return cards[i] == card; });
            if (at == left.end())
                continue;
            rows[r].push_back(*at);
            left.erase(at);
        }
        // A hand of fewer ranked cards is filled up with the lowest left.
        while (rows[r].size() < kRowSizes[r]) {
            // Card codes rise with rank (rank is code / 4), so the smallest code is a card of the
            // lowest rank.
            const auto low = std::min_element(left.begin(), left.end(),
                                              [&](auto a, auto b) { return cards[a] < cards[b]; });
            rows[r].push_back(*low);
            left.erase(low);
        }
    }
    rows[0] = left;
    return rows;
}

// Unlike rowsOf(), this accepts rows that stay short. In the thirteen-card game nothing is placed
// yet and keep is 13, so the limits of 3, 5 and 5 can only be met exactly.
std::optional<std::array<std::vector<std::size_t>, 3>> CChineseDealer::newRowsOf(
    const std::vector<std::int32_t>& cardIndexes, const std::array<std::size_t, 3>& placed,
    std::size_t newCards, std::size_t keep) {
    const std::size_t grouped = placed[0] + placed[1] + placed[2];
    std::array<std::vector<std::size_t>, 3> rows;
    std::size_t row = 0;
    std::set<std::int32_t> seen;
    for (const std::int32_t index : cardIndexes) {
        if (index == -1) {
            if (++row >= rows.size())
                return std::nullopt;
            continue;
        }
        // Placed cards cannot be moved: with 5 placed and 3 new, only indexes 5 to 7 pass.
        // Subtracting the placed count turns index 6 into position 1 of the deal.
        if (index < static_cast<std::int32_t>(grouped) ||
            index >= static_cast<std::int32_t>(grouped + newCards) || !seen.insert(index).second)
            return std::nullopt;
        rows[row].push_back(static_cast<std::size_t>(index) - grouped);
    }
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (placed[r] + rows[r].size() > kRowSizes[r])
            return std::nullopt;
    // Leaving out too many cards is refused just like keeping one that should be thrown away.
    if (seen.size() != keep)
        return std::nullopt;
    return rows;
}

// Thirteen cards at once go to botRows(), since the search in openFaceRows() would have to go
// through 3^13, about 1.6 million, arrangements.
std::array<std::vector<std::size_t>, 3> CChineseDealer::botPlacement(std::uint32_t seat) const {
    const CHand& hand = m_hands[seat];
    if (hand.dealt.size() == kHandSize)
        return botRows(hand.dealt);
    return openFaceRows(m_info.GT, hand.placed, hand.dealt, keptOfDeal(seat));
}

namespace {

// What a row of an open-face hand makes so far: its category weighs most, then its top rank;
// cards of one suit in an open back or middle row count a little as a flush to come.
std::int32_t rowWorth(const std::vector<CardCode>& cards, std::size_t row) {
    // A row of category 1 with top rank 9 is worth 49, and one of category 0 with top rank 12 only
    // 12, so a better category outweighs any rank.
    if (cards.empty())
        return 0;
    const Zevaz::CCombination made = highRowHand(cards);
    std::int32_t top = 0;
    for (const CardCode card : cards)
        top = std::max<std::int32_t>(top, card / 4);
    std::int32_t worth = made.category() * 40 + top;
    const bool oneSuit = std::all_of(cards.begin(), cards.end(),
                                     [&](CardCode card) { return card % 4 == cards[0] % 4; });
    // The front is left out because its three cards cannot make a five-card flush, and a full row
    // because its category already tells. Four suited cards add 8, still well below the 40 of one
    // category.
    if (row > 0 && oneSuit && cards.size() >= 3 && cards.size() < kRowSizes[row])
        worth += static_cast<std::int32_t>(cards.size()) * 2;
    return worth;
}

// How much the upper row beating the lower one counts against the rows: the lower row has to
// outgrow it with the cards still to come, and cannot when it is full.
std::int32_t foulRisk(const std::vector<CardCode>& upper, const std::vector<CardCode>& lower,
                      std::size_t lowerRow) {
    // The result is subtracted from an arrangement's worth; 0 means the pair of rows is in order
    // as it stands. An equal lower row counts as in order too.
    if (upper.empty())
        return 0;
    const Zevaz::CCombination up = highRowHand(upper);
    // The empty combination only fills the variable: an empty lower row is neither compared below
    // nor asked for its category.
    const Zevaz::CCombination low = lower.empty() ? Zevaz::CCombination('N') : highRowHand(lower);
    if (!lower.empty() && up.compare(low) <= 0)
        return 0;
    const std::size_t room = kRowSizes[lowerRow] - lower.size();
    // A full lower row can no longer catch up. The value is meant to outweigh whatever the rows
    // make, yet such an arrangement can still be chosen when no better one exists.
    if (room == 0)
        return 10000;
    const std::int32_t gap = std::max(0, up.category() - (lower.empty() ? 0 : low.category()));
    // A category 1 row over an empty back or middle gives (1 + 1) * 120 / 5 = 48, and over a
    // category 0 row with one place left 240. A mere higher card weighs 6 instead of 120, so it
    // rarely decides.
    return (1 + gap) * (up.category() > 0 ? 120 : 6) / static_cast<std::int32_t>(room);
}

// What a 2-7 middle row makes so far: each card the more the lower it is; a pair or a card
// above the ten fouls the hand for good.
std::int32_t lowMiddleWorth(const std::vector<CardCode>& cards) {
    // Ranks already seen, to spot a pair.
    std::set<std::int32_t> ranks;
    std::int32_t worth = 0;
    for (const CardCode card : cards) {
        const std::int32_t rank = card / 4;
        if (!ranks.insert(rank).second || rank > Zevaz::kRankTen)
            return -10000;
        // A ten adds 6 and a card three ranks lower 24. Each fitting card adds something, so
        // filling the middle with low cards pays off.
        worth += (Zevaz::kRankTen + 1 - rank) * 6;
    }
    return worth;
}

// Compares arrangements of the same deal with each other; the number has no meaning outside that
// search and may be negative.
std::int32_t arrangementWorth(std::int32_t gameType,
                              const std::array<std::vector<CardCode>, 3>& rows) {
    if (gameType == 'L') {
        // Only the back has to beat the front; the middle plays low.
        return rowWorth(rows[0], 0) + lowMiddleWorth(rows[1]) + rowWorth(rows[2], 2) -
               foulRisk(rows[0], rows[2], 2);
    }
    // Both borders are checked, front against middle and middle against back, so a strong middle
    // row helps at one and may cost at the other.
    std::int32_t worth = 0;
    for (std::size_t r = 0; r < rows.size(); ++r)
        worth += rowWorth(rows[r], r);
    return worth - foulRisk(rows[0], rows[1], 1) - foulRisk(rows[1], rows[2], 2);
}

}  // namespace

// Tries every way to spread the deal and keeps the one worth most. That is 3^5 = 243 tries for an
// opening deal of five and 4^3 = 64 for three cards of which one is thrown away.
std::array<std::vector<std::size_t>, 3> CChineseDealer::openFaceRows(
    std::int32_t gameType, const std::array<std::vector<CardCode>, 3>& placed,
    const std::vector<CardCode>& dealt, std::size_t keep) {
    const std::size_t n = dealt.size();
    std::array<std::vector<std::size_t>, 3> best;
    std::int32_t bestWorth = 0;
    bool found = false;
    // Every card goes to a row (0 to 2) or, when one is left out, away (3).
    std::vector<std::size_t> choice(n, 0);
    // The fourth target, away, exists only when a card has to go, which keeps the search smaller
    // in the other deals.
    const std::size_t targets = keep < n ? 4 : 3;
    for (;;) {
        // Starts from the placed cards each time, so that worth and row limits cover the whole row
        // and not just the new cards.
        std::array<std::vector<CardCode>, 3> rows = placed;
        std::array<std::vector<std::size_t>, 3> at;
        std::size_t kept = 0;
        bool fits = true;
        for (std::size_t i = 0; i < n && fits; ++i) {
            if (choice[i] == 3)
                continue;
            ++kept;
            rows[choice[i]].push_back(dealt[i]);
            at[choice[i]].push_back(i);
            fits = rows[choice[i]].size() <= kRowSizes[choice[i]];
        }
        // The count must match as well, because with four targets the search also passes through
        // choices that throw away several cards or none.
        if (fits && kept == keep) {
            const std::int32_t worth = arrangementWorth(gameType, rows);
            // The flag is needed since even the best worth may lie below the starting 0. On a tie
            // the arrangement found first stays.
            if (!found || worth > bestWorth) {
                best = at;
                bestWorth = worth;
                found = true;
            }
        }
        std::size_t i = 0;
        // Counts up like a number with one digit a card: a digit that reaches the limit returns to
        // 0 and carries to the next. When the last one carries, every choice has been tried.
        while (i < n && ++choice[i] == targets)
            choice[i++] = 0;
        if (i == n)
            break;
    }
    return best;
}

// Must be called after each change of dealt or placed, as both the view of the table and the
// showdown read hand.rows.
void CChineseDealer::updateRows(CHand& hand) const {
    if (hand.placed[0].empty() && hand.placed[1].empty() && hand.placed[2].empty()) {
        hand.rows = CCardsSet(hand.dealt);
        return;
    }
    // Cards still to place follow the placed ones, the order in which newRowsOf() counts its
    // indexes.
    hand.rows = rowsSet(hand.placed);
    hand.rows.append(hand.dealt);
}

Zevaz::CCombination CChineseDealer::rowHand(std::int32_t gameType, std::size_t row,
                                            const std::vector<CardCode>& cards) {
    // 2-7 pineapple's middle row is a deuce-to-seven low: the lower hand is the better one.
    const std::int32_t letter = gameType == 'L' && row == 1 ? 'D' : 'N';
    return Zevaz::CCombinationFinder(letter, cards, {}, 5, 0).bestHigh();
}

CStringUtf8 CChineseDealer::rowName(std::int32_t gameType, std::size_t row,
                                    const std::vector<CardCode>& cards) {
    return rowHand(gameType, row, cards).handName();
}

// The hand must already be split into its three rows, as rowsSet() does it.
bool CChineseDealer::fouled(std::int32_t gameType, const CCardsSet& hand) {
    const Zevaz::CGameParameters rules(gameType, 'F');
    return !Zevaz::isRowsOrderValid(rules, {}, hand);
}

std::array<std::int32_t, 3> CChineseDealer::rowPoints(std::int32_t gameType, const CCardsSet& first,
                                                      const CCardsSet& second) {
    std::array<std::int32_t, 3> points{};
    const bool firstFouled = fouled(gameType, first);
    const bool secondFouled = fouled(gameType, second);
    if (firstFouled || secondFouled) {
        // A fouled hand loses every row to a sound one; two fouled hands are even.
        const std::int32_t each = firstFouled == secondFouled ? 0 : firstFouled ? -1 : 1;
        points.fill(each);
        return points;
    }
    for (std::size_t r = 0; r < 3; ++r) {
        const std::int32_t c = rowHand(gameType, r, first.groupCards(r))
                                   .compare(rowHand(gameType, r, second.groupCards(r)));
        // Only the sign of the comparison counts, so each row is worth one point however large the
        // gap.
        points[r] = c > 0 ? 1 : c < 0 ? -1 : 0;
    }
    return points;
}

// ---- the hand ----

std::uint32_t CChineseDealer::humanToAct() const {
    // Returns a player id, with 0 for nobody; act() and timeOut() rely on it to tell whose move it
    // is.
    if (m_phase == Phase::kAsking) {
        // The first asked player still to answer: his time runs.
        for (std::uint32_t i = 0; i < m_players.size(); ++i)
            if (askedSeatOf(m_players[i].playerId) == i && !m_players[i].bot)
                return m_players[i].playerId;
        return 0;
    }
    if (m_phase != Phase::kArranging || m_active == kNoSeat)
        return 0;
    const CPlayer& p = m_players[m_active];
    // A leaving player counts as nobody here, and advance() then arranges for him as it does for a
    // bot.
    return p.bot || p.leaving ? 0 : p.playerId;
}

std::uint32_t CChineseDealer::nextToArrange(std::uint32_t from) const {
    return nextSeat(from, [this](std::uint32_t seat) {
        return m_players[seat].inHand && !m_hands[seat].arranged;
    });
}

// Does nothing before the results are out, so a hand still being played is not cut short.
void CChineseDealer::closeHand() {
    if (m_phase == Phase::kResults)
        finishHand();
}

// Clears what the last hand left and returns to idle. m_handResults is left alone, because a batch
// collects it over several games. At a point value of 5 the room's players buy back to 1000 once
// below 400.
void CChineseDealer::finishHand() {
    releaseSeats();
    topUpRoomPlayers(kBotRebuyBelowPoints * pointValue(), kBotStackPoints * pointValue());
    for (CHand& h : m_hands)
        h = CHand();
    m_p2p.clear();
    m_playerResults.clear();
    m_rowNames.clear();
    std::fill(m_payments.begin(), m_payments.end(), 0);
    m_phase = Phase::kIdle;
    m_tableState = 0;
    m_round = 0;
    m_active = kNoSeat;
}

std::optional<CTableStep> CChineseDealer::advance() {
    switch (m_phase) {
        case Phase::kIdle:
            return nextGame();
        case Phase::kAsking:
            return whileAsking();
        case Phase::kDealing:
            return deal();
        case Phase::kArranging: {
            // No active seat means that everyone has placed this deal. The next deal follows, or
            // after the last one the showdown: in game 'F', with nine deals, once m_deal is 8.
            if (m_active == kNoSeat) {
                if (m_deal + 1 < m_deals.size()) {
                    ++m_deal;
                    return deal();
                }
                return showdown();
            }
            const CPlayer& p = m_players[m_active];
            // Nothing is returned at a human's turn; the hand goes on through act() or timeOut().
            if (!p.bot && !p.leaving)
                return std::nullopt;
            return arrange(m_active, botPlacement(m_active));
        }
        case Phase::kShowdown:
            return results();
        case Phase::kResults:
            finishHand();
            return nextGame();
    }
    return std::nullopt;
}

// A refused move returns nothing before any state changes, so the same player stays to act and can
// send another arrangement.
std::optional<CTableStep> CChineseDealer::act(std::uint32_t playerId, std::int32_t actionCode,
                                              std::int64_t,
                                              const std::vector<std::int32_t>& cards) {
    if (m_phase != Phase::kArranging || playerId == 0 || humanToAct() != playerId ||
        actionCode != kArrange)
        return std::nullopt;
    const CHand& hand = m_hands[m_active];
    const auto rows =
        newRowsOf(cards, {hand.placed[0].size(), hand.placed[1].size(), hand.placed[2].size()},
                  hand.dealt.size(), keptOfDeal(m_active));
    if (!rows)
        return std::nullopt;
    return arrange(m_active, *rows);
}

// A late answer to the batch question counts as a no, while a late arrangement is made the way a
// bot would make it.
std::optional<CTableStep> CChineseDealer::timeOut() {
    if (humanToAct() == 0)
        return std::nullopt;
    if (m_phase == Phase::kAsking)
        return answered(seatOf(humanToAct()), false);
    return arrange(m_active, botPlacement(m_active));
}

std::optional<CTableStep> CChineseDealer::startHand() {
    switch (beginHand()) {
        case Start::kKeepWaiting:
            return std::nullopt;
        case Start::kShowWaiting:
            return step({});
        case Start::kStarted:
            break;
    }
    // A batch's results stand until the batch is over.
    if (m_batchGames == 0)
        m_handResults.clear();
    m_phase = Phase::kDealing;
    m_tableState = 1;
    m_round = 0;
    m_deal = 0;
    // The deck is built anew for every hand, since deal() takes cards off it.
    m_deck.resize(Zevaz::kDeckSize);
    for (std::size_t i = 0; i < m_deck.size(); ++i)
        m_deck[i] = static_cast<CardCode>(i);
    shuffle(m_deck);
    // Fixed cards serve one hand only. The clear() makes sure of that, as a moved-from map is not
    // guaranteed to be empty.
    m_cardsToDeal = std::move(m_fixedCards);
    m_fixedCards.clear();
    for (const auto& [seat, cards] : m_cardsToDeal)
        for (const CardCode card : cards)
            m_deck.erase(std::remove(m_deck.begin(), m_deck.end(), card), m_deck.end());
    std::vector<CAnimationEvent> events;
    add(events, anim::makeChangeDealer(m_dealer));
    return step(std::move(events));
}

CTableStep CChineseDealer::deal() {
    std::vector<CAnimationEvent> events;
    const std::vector<std::uint32_t> order =
        seatsAfter(m_dealer, [this](std::uint32_t seat) { return m_players[seat].inHand; });
    for (std::size_t card = 0; card < m_deals.at(m_deal); ++card) {
        for (const std::uint32_t seat : order) {
            // A seat without fixed cards gets an empty list here and draws from the deck. A fixed
            // list lasts over several deals, and once it is used up the seat goes on from the
            // deck.
            std::vector<CardCode>& fixed = m_cardsToDeal[seat];
            if (fixed.empty()) {
                m_hands[seat].dealt.push_back(m_deck.back());
                m_deck.pop_back();
            } else {
                m_hands[seat].dealt.push_back(fixed.front());
                fixed.erase(fixed.begin());
            }
            add(events, anim::makeCardToPlayer(seat));
        }
    }
    for (const std::uint32_t seat : order) {
        // Has to be reset at every deal, because nextToArrange() passes over seats marked as done.
        m_hands[seat].arranged = false;
        updateRows(m_hands[seat]);
    }
    m_phase = Phase::kArranging;
    m_round = static_cast<std::uint32_t>(m_deal + 1);
    // The search begins after the dealer, so he is the last to arrange.
    m_active = nextToArrange(m_dealer);
    add(events, anim::makeChangeActive(m_active));
    return step(std::move(events));
}

CTableStep CChineseDealer::arrange(std::uint32_t seat,
                                   const std::array<std::vector<std::size_t>, 3>& rows) {
    CHand& hand = m_hands[seat];
    // New cards are added behind those placed in earlier deals. This has to happen before dealt is
    // cleared, since the rows hold positions in it.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (const std::size_t i : rows[r])
            hand.placed[r].push_back(hand.dealt.at(i));
    }
    // What is not placed is thrown away.
    hand.dealt.clear();
    updateRows(hand);
    hand.arranged = true;
    std::vector<CAnimationEvent> events;
    add(events, anim::makePlayerAction(seat, kArrange, 0, false));
    // When nobody is left the phase stays at arranging with no active seat, which advance() takes
    // as the end of the deal.
    m_active = nextToArrange(seat);
    if (m_active != kNoSeat)
        add(events, anim::makeChangeActive(m_active));
    return step(std::move(events));
}

CTableStep CChineseDealer::showdown() {
    std::vector<CAnimationEvent> events;
    // m_playerResults is filled in the order of this list, so a and b below index both, while
    // totals and m_payments go by seat number.
    std::vector<std::uint32_t> seats;
    for (std::uint32_t i = 0; i < m_players.size(); ++i) {
        if (!m_players[i].inHand)
            continue;
        seats.push_back(i);
        m_hands[i].shown = true;
        add(events, anim::makePlayerShowCards(i));
    }
    // Each pair compares row by row; the row results and scoops go to both players.
    std::vector<std::int32_t> totals(m_players.size(), 0);
    for (const std::uint32_t seat : seats)
        m_playerResults.emplace_back(m_players[seat].playerId);
    for (std::size_t a = 0; a < seats.size(); ++a) {
        for (std::size_t b = a + 1; b < seats.size(); ++b) {
            const std::array<std::int32_t, 3> rows =
                rowPoints(m_info.GT, m_hands[seats[a]].rows, m_hands[seats[b]].rows);
            std::int32_t points = rows[0] + rows[1] + rows[2];
            // Winning all three rows gives 3 + 3 = 6 points. Rows of 1, 1 and 0 give 2, because a
            // tied row prevents the scoop.
            const std::int32_t scoop = points == 3 ? kScoopBonus : points == -3 ? -kScoopBonus : 0;
            points += scoop;
            for (std::size_t r = 0; r < 3; ++r) {
                m_playerResults[a].results[r].points += rows[r];
                m_playerResults[b].results[r].points -= rows[r];
            }
            m_playerResults[a].extraPoints += scoop;
            m_playerResults[b].extraPoints -= scoop;
            m_p2p.emplace_back(m_players[seats[a]].playerId, m_players[seats[b]].playerId, points);
            totals[seats[a]] += points;
            totals[seats[b]] -= points;
            // The loser pays what he can of the points at the table's value.
            const std::uint32_t payer = points > 0 ? seats[b] : seats[a];
            const std::uint32_t payee = points > 0 ? seats[a] : seats[b];
            const std::int64_t owed = std::abs(points) * pointValue();
            // What was won or paid in earlier pairs counts too. With a stack of 50 and a point
            // value of 10, a loss of 6 points owes 60 but pays 50, and the next pair can get
            // nothing from that seat unless it wins in between. The order of the pairs therefore
            // matters.
            const std::int64_t paid = std::min(owed, m_players[payer].stack + m_payments[payer]);
            m_payments[payer] -= paid;
            m_payments[payee] += paid;
        }
    }
    Zevaz::CChineseHandResults hand(static_cast<std::int32_t>(m_handsCompleted % 256));
    // These are the full points, even where the loser could not pay for all of them.
    for (const std::uint32_t seat : seats)
        hand.setPoints(m_players[seat].playerId, totals[seat]);
    m_handResults.push_back(hand);
    // The rows' combinations, one line a seat, the rows split by tabs.
    CStringUtf8 names;
    for (std::uint32_t i = 0; i < m_players.size(); ++i) {
        // The line break comes before the check for shown cards, so seats without a hand keep an
        // empty line and the line number still gives the seat.
        if (i > 0)
            names.append("\n");
        if (!m_hands[i].shown)
            continue;
        for (std::size_t r = 0; r < 3; ++r) {
            if (r > 0)
                names.append("\t");
            names.append(rowName(m_info.GT, r, m_hands[i].rows.groupCards(r)));
        }
    }
    m_rowNames = names;
    m_tableState = 2;
    m_phase = Phase::kShowdown;
    return step(std::move(events));
}

// The money moves here, one step after the cards are shown. m_payments is set back to 0 once it
// has been added to the stacks.
CTableStep CChineseDealer::results() {
    std::vector<CAnimationEvent> events;
    for (std::uint32_t i = 0; i < m_players.size(); ++i) {
        m_players[i].stack += m_payments[i];
        if (m_payments[i] > 0) {
            // Only winnings are added, so each amount that changes hands counts once.
            m_potsWon += m_payments[i];
            add(events, anim::makePlayerWin(i, m_payments[i]));
        }
    }
    std::fill(m_payments.begin(), m_payments.end(), 0);
    m_tableState = 3;
    m_phase = Phase::kResults;
    ++m_handsCompleted;
    CTableStep out = step(std::move(events));
    out.handOver = true;
    return out;
}

// ---- what the players see ----

CClientGameState CChineseDealer::render() const {
    CClientGameState s(m_players.size());
    s.gameType = m_info.GT;
    s.potType = m_info.PType;
    s.tableId = m_tableId;
    s.gameId = shownGameId();
    s.tableState = m_tableState;
    s.roundN = m_round;
    s.dealerIdx = m_gameId == 0 ? kNoSeat : m_dealer;
    s.activeIdx = m_active;
    if (m_active != kNoSeat)
        s.secPerMove = s.secRemains = m_secondsPerMove;
    for (std::uint32_t i = 0; i < m_players.size(); ++i) {
        fillSeat(s.seats[i], i);
        // The stored id must match the player now in the seat, so someone who sat down after the
        // question does not show another's answer. A player who sits out shows neither flag.
        if (m_phase == Phase::kAsking && m_asked[i].playerId == m_players[i].playerId &&
            (m_asked[i].answer == Answer::kAsked || m_asked[i].answer == Answer::kPlays))
            s.seats[i].flags |=
                Zevaz::seat_flags::kAsksParticipation |
                (m_asked[i].answer == Answer::kPlays ? Zevaz::seat_flags::kReadyToPlay : 0u);
        const CHand& hand = m_hands[i];
        // A seat outside the hand shows no cards.
        if (!m_players[i].inHand)
            continue;
        s.seats[i].cards = hand.rows;
    }
    s.highCName = m_rowNames;
    s.chineseP2PResults = m_p2p;
    s.chinesePlayerResults = m_playerResults;
    s.chineseHandResults = m_handResults;
    s.chineseBatchTotal = m_batchGames;
    s.chineseBatch = m_batch;
    return s;
}

// Freezes the table as it is now. Messages are built later, one for each viewer, from this shared
// copy, so later moves of the dealer do not change them.
CTableStep CChineseDealer::step(std::vector<CAnimationEvent> events) const {
    struct CShared {
        CClientGameState table;
        std::vector<CAnimationEvent> events;
        std::vector<bool> shown;
        // The cards of each seat the others see before the showdown.
        std::vector<std::set<CardCode>> open;
        bool arranging = false;
    };
    auto shared = std::make_shared<CShared>();
    shared->table = render();
    shared->events = std::move(events);
    // In game 'N' nothing is open before the showdown, so the sets below stay empty and every card
    // of another player is hidden.
    const bool openFace = m_info.GT != 'N';
    for (const CHand& hand : m_hands) {
        shared->shown.push_back(hand.shown);
        // Open face: every card placed lies face up; the cards still to place and the
        // pineapple discards are the player's own.
        std::set<CardCode> open;
        if (openFace)
            for (const auto& row : hand.placed)
                open.insert(row.begin(), row.end());
        shared->open.push_back(std::move(open));
    }
    shared->arranging = m_phase == Phase::kArranging;
    CTableStep out;
    // This pointer refers to the table but shares ownership of the whole CShared, so the table
    // lives as long as anyone holds it.
    out.table = std::shared_ptr<const Zevaz::CClientGameStateBase>(shared, &shared->table);
    out.messageFor = [shared](std::uint32_t clientSeat) {
        // Each viewer gets a copy of his own, because hiding cards changes it and the next viewer
        // needs the full state.
        CClientGameState view = shared->table;
        // An empty seat or one out of range is treated as an onlooker, who sees no hidden cards
        // and is offered no action.
        view.clientIdx =
            clientSeat < view.seats.size() && view.seats[clientSeat].id != 0 ? clientSeat : kNoSeat;
        for (std::uint32_t i = 0; i < view.seats.size(); ++i) {
            // The viewer's own cards and hands already shown stay as they are.
            if (i == view.clientIdx || shared->shown[i])
                continue;
            // Others' cards stay face down, in their rows once arranged, but for the cards
            // an open-face game lays face up.
            for (CardCode& card : view.seats[i].cards.cards())
                if (!shared->open[i].count(card))
                    card = Zevaz::kHiddenCard;
        }
        if (shared->arranging && view.clientIdx != kNoSeat && view.activeIdx == view.clientIdx)
            view.availableActions = {kArrange};
        namespace k = Zevaz::keys::GameState;
        auto message = CTestRoom::make(k::gameState.typeId);
        message->set(k::gameState, view);
        for (const CAnimationEvent& event : shared->events)
            message->holder(k::events).add(event);
        return message;
    };
    return out;
}

}  // namespace vztest
