// The local room's Chinese-poker and rummy dealers: the arrangements and declarations they
// take and refuse, rows and melds scored as the games' rules say, chips kept through many
// hands of the room's players and a human, what each player may see, and a player standing
// up during a hand.

#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "game/state/ClientGameState.h"
#include "game/state/RummyClientGameState.h"
#include "protocol/catalogue/FieldKeys.h"
#include "tests/support/room/ChineseDealer.h"
#include "tests/support/room/RummyDealer.h"

namespace vztest {
namespace {

using Zevaz::CardCode;
using Zevaz::CCardsSet;
using Zevaz::kHiddenCard;
using Zevaz::kNoSeat;
namespace keys = Zevaz::keys;

constexpr std::uint32_t kHuman = 500;

CardCode card(int rank, int suit) {
    return rank * 4 + suit;
}

Zevaz::CTableInfo tableOf(std::int32_t gameType, std::uint32_t seats) {
    Zevaz::CTableInfo info;
    info.tableId = 9;
    info.GT = gameType;
    info.PType = 'F';
    info.smallBlind = 10;
    info.bigBlind = 20;
    info.seats = seats;
    return info;
}

// The rows a set of 13 cards makes: front, middle and back.
CCardsSet rows(const std::vector<CardCode>& front, const std::vector<CardCode>& middle,
               const std::vector<CardCode>& back) {
    CCardsSet set;
    for (const auto* row : {&front, &middle, &back})
        set.append(*row);
    for (const auto* row : {&front, &middle, &back})
        set.addGroup(static_cast<std::int32_t>(row->size()));
    return set;
}

// What the player in a seat is sent of a step.
template <class State>
State viewOf(const CTableStep& step, std::uint32_t seat) {
    const std::unique_ptr<Zevaz::CMessage> message = step.messageFor(seat);
    if constexpr (std::is_same_v<State, Zevaz::CRummyClientGameState>)
        return message->get(keys::RummyGameState::gameState);
    else
        return message->get(keys::GameState::gameState);
}

// ---- Chinese poker ----

TEST(ChineseDealer, AnArrangementIsThreeFiveAndFiveCardsOnce) {
    const struct {
        const char* name;
        std::vector<std::int32_t> indexes;
        bool taken;
    } cases[] = {
        {"rows of 3, 5, 5", {0, 1, 2, -1, 3, 4, 5, 6, 7, -1, 8, 9, 10, 11, 12}, true},
        {"any order", {12, 0, 5, -1, 1, 2, 3, 4, 6, -1, 7, 8, 9, 10, 11}, true},
        {"a short front", {0, 1, -1, 2, 3, 4, 5, 6, 7, -1, 8, 9, 10, 11, 12}, false},
        {"a card twice", {0, 1, 1, -1, 3, 4, 5, 6, 7, -1, 8, 9, 10, 11, 12}, false},
        {"a card past the hand", {0, 1, 13, -1, 3, 4, 5, 6, 7, -1, 8, 9, 10, 11, 12}, false},
        {"a fourth row", {0, 1, 2, -1, 3, 4, 5, 6, 7, -1, 8, 9, 10, 11, 12, -1}, false},
        {"no separators", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false},
        {"a negative index", {0, 1, -2, -1, 3, 4, 5, 6, 7, -1, 8, 9, 10, 11, 12}, false},
        {"nothing", {}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CChineseDealer::rowsOf(c.indexes).has_value(), c.taken) << c.name;
}

TEST(ChineseDealer, RowsScoreAPointEachAndAFoulLosesThemAll) {
    // Sound: a pair of twos in front, two pair in the middle, a flush behind.
    const CCardsSet sound = rows({card(0, 0), card(0, 1), card(5, 2)},
                                 {card(3, 0), card(3, 1), card(6, 0), card(6, 1), card(9, 3)},
                                 {card(1, 2), card(4, 2), card(7, 2), card(10, 2), card(11, 2)});
    // Weaker everywhere: king high, a pair, a straight.
    const CCardsSet weaker = rows({card(11, 0), card(2, 1), card(4, 3)},
                                  {card(8, 0), card(8, 2), card(2, 0), card(5, 0), card(7, 3)},
                                  {card(1, 0), card(2, 3), card(3, 2), card(4, 0), card(5, 3)});
    // Fouled: trips in front over a pair in the middle.
    const CCardsSet fouled = rows({card(12, 0), card(12, 1), card(12, 2)},
                                  {card(9, 0), card(9, 1), card(1, 1), card(2, 2), card(3, 3)},
                                  {card(10, 0), card(10, 1), card(10, 3), card(5, 1), card(5, 2)});
    EXPECT_FALSE(CChineseDealer::fouled('N', sound));
    EXPECT_FALSE(CChineseDealer::fouled('N', weaker));
    EXPECT_TRUE(CChineseDealer::fouled('N', fouled));
    using Points = std::array<std::int32_t, 3>;
    EXPECT_EQ(CChineseDealer::rowPoints('N', sound, weaker), (Points{1, 1, 1}));
    EXPECT_EQ(CChineseDealer::rowPoints('N', weaker, sound), (Points{-1, -1, -1}));
    EXPECT_EQ(CChineseDealer::rowPoints('N', fouled, weaker), (Points{-1, -1, -1}));
    EXPECT_EQ(CChineseDealer::rowPoints('N', fouled, fouled), (Points{0, 0, 0}));
    EXPECT_EQ(CChineseDealer::rowPoints('N', sound, sound), (Points{0, 0, 0}));
}

// 2-7 pineapple scores its middle row as a deuce-to-seven low and fouls a hand whose back does
// not beat its front or whose middle is no low of ten or better, whatever rank the rows have
// high. Two players place hands of known cards deal by deal, each throwing one card of every
// deal after the first: the points of each row, the scoop, what the winner is paid and the
// rows' names come out of the showdown.
TEST(ChineseDealer, TwoSevenPineappleRanksItsMiddleRowLowAndFoulsByIt) {
    enum { k2, k3, k4, k5, k6, k7, k8, k9, kT, kJ, kQ, kK, kA };
    enum { c, d, h, s };
    // Queens in front over an eight-low middle and a flush: fouled only where the middle
    // ranks high.
    const std::array<std::vector<CardCode>, 3> queens = {
        {{card(kQ, h), card(kQ, d), card(k5, c)},
         {card(k8, s), card(k6, d), card(k4, c), card(k3, h), card(k2, s)},
         {card(kA, h), card(kK, h), card(kJ, h), card(k9, h), card(k7, h)}}};
    // King high in front, two pair behind, and a middle.
    const auto kingHigh = [&](std::vector<CardCode> middle) {
        return std::array<std::vector<CardCode>, 3>{
            {{card(kK, s), card(k7, c), card(k2, c)},
             std::move(middle),
             {card(kJ, d), card(kJ, c), card(k6, s), card(k6, c), card(k2, d)}}};
    };
    const std::vector<CardCode> tenLow = {card(kT, s), card(k9, d), card(k7, d), card(k5, s),
                                          card(k3, c)};
    const std::vector<CardCode> sevenLow = {card(k7, d), card(k5, s), card(k4, d), card(k3, c),
                                            card(k2, h)};
    const std::vector<CardCode> nines = {card(k9, c), card(k9, d), card(k7, d), card(k5, s),
                                         card(k3, c)};
    // Cards neither hand holds, one thrown away each deal after the first.
    const std::vector<CardCode> spare = {card(kT, c), card(kT, d), card(kT, h), card(kQ, c),
                                         card(kQ, s), card(kA, c), card(kA, d), card(kA, s)};
    const struct {
        const char* name;
        std::array<std::vector<CardCode>, 3> second;
        std::array<std::int32_t, 3> rows;  // the first player's points, row by row
        std::int32_t total;                // his points with the scoop
        std::string secondMiddle;          // the second player's middle row, named
    } cases[] = {
        {"both sound: the lower middle wins it", kingHigh(tenLow), {1, 1, 1}, 6, "10-9-7-5-3"},
        {"the better low middle", kingHigh(sevenLow), {1, -1, 1}, 1, "7-5-4-3-2"},
        {"a paired middle fouls", kingHigh(nines), {1, 1, 1}, 6, "a pair of Nines"},
    };
    for (const auto& game : cases) {
        SCOPED_TRACE(game.name);
        CChineseDealer dealer(tableOf('L', 2), 5, 1, 60);
        ASSERT_TRUE(dealer.seat(0, kHuman, "demo", 2000, false, 1));
        ASSERT_TRUE(dealer.seat(1, kHuman + 1, "ann", 2000, false, 1));
        const std::array<std::vector<CardCode>, 3>* hands[2] = {&queens, &game.second};
        // Each player's cards as dealt: five of the rows first, then three at a time, the
        // last of each three thrown away.
        std::map<std::uint32_t, std::vector<CardCode>> dealt;
        for (std::uint32_t seat = 0; seat < 2; ++seat) {
            const auto& rows = *hands[seat];
            std::vector<CardCode> kept = rows[0];
            for (const std::size_t r : {1u, 2u})
                kept.insert(kept.end(), rows[r].begin(), rows[r].end());
            std::vector<CardCode>& cards = dealt[seat];
            cards.assign(kept.begin(), kept.begin() + 5);
            for (std::size_t k = 5, deal = 0; k < kept.size(); k += 2, ++deal) {
                cards.insert(cards.end(), {kept[k], kept[k + 1], spare[seat * 4 + deal]});
            }
        }
        dealer.fixNextDeal(dealt);
        const auto rowOf = [&](std::uint32_t seat, CardCode dealtCard) -> std::int32_t {
            for (std::int32_t r = 0; r < 3; ++r) {
                const auto& row = (*hands[seat])[static_cast<std::size_t>(r)];
                if (std::find(row.begin(), row.end(), dealtCard) != row.end())
                    return r;
            }
            return -1;  // thrown away
        };
        std::optional<CTableStep> showdown;
        std::optional<CTableStep> last;
        for (int i = 0; i < 200 && dealer.handsCompleted() < 1; ++i) {
            const std::uint32_t human = dealer.humanToAct();
            if (human == 0) {
                last = dealer.advance();
            } else {
                const std::uint32_t seat = human - kHuman;
                const auto view = viewOf<Zevaz::CClientGameState>(dealer.snapshot(), seat);
                const CCardsSet& mine = view.seats[seat].cards;
                const auto grouped = static_cast<std::size_t>(mine.groupedCount());
                std::array<std::vector<std::int32_t>, 3> rows;
                for (std::size_t n = grouped; n < mine.cards().size(); ++n) {
                    const std::int32_t r = rowOf(seat, mine.cards()[n]);
                    if (r >= 0)
                        rows[static_cast<std::size_t>(r)].push_back(static_cast<std::int32_t>(n));
                }
                std::vector<std::int32_t> indexes = rows[0];
                for (const std::size_t r : {1u, 2u}) {
                    indexes.push_back(-1);
                    indexes.insert(indexes.end(), rows[r].begin(), rows[r].end());
                }
                last = dealer.act(human, CChineseDealer::kArrange, 0, indexes);
            }
            ASSERT_TRUE(last.has_value());
            if (last->table->tableState == 2 && !showdown)
                showdown = last;
        }
        ASSERT_EQ(dealer.handsCompleted(), 1u);
        ASSERT_TRUE(showdown.has_value());
        const auto& state = static_cast<const Zevaz::CClientGameState&>(*showdown->table);
        for (std::uint32_t seat = 0; seat < 2; ++seat)
            for (std::size_t r = 0; r < 3; ++r)
                EXPECT_EQ(state.seats[seat].cards.groupCards(r).size(), (*hands[seat])[r].size());
        ASSERT_EQ(state.chinesePlayerResults.size(), 2u);
        const auto& first = state.chinesePlayerResults[0];
        for (std::size_t r = 0; r < 3; ++r)
            EXPECT_EQ(first.results[r].points, game.rows[r]) << "row " << r;
        ASSERT_EQ(state.chineseP2PResults.size(), 1u);
        EXPECT_EQ(state.chineseP2PResults[0].points, game.total);
        // The winner is paid his points at the table's value by the loser.
        const auto& after = static_cast<const Zevaz::CClientGameState&>(*last->table);
        EXPECT_EQ(after.seats[0].stack, 2000 + game.total * 10);
        EXPECT_EQ(after.seats[1].stack, 2000 - game.total * 10);
        // The rows' names, a line a seat: the middle named as the low it is.
        EXPECT_EQ(std::string(state.highCName.c_str()),
                  "a pair of Queens\t8-6-4-3-2\ta flush, Ace high\nhigh card King\t" +
                      game.secondMiddle + "\ttwo pair, Jacks and Sixes");
    }
}

// The room's open-face players set their cards as players do: the first five spread over the
// rows, every deal placed whole within the rows' sizes (one thrown away at pineapple), and over
// many hands few of them fouled. Placed one row after the other, as they once were, the first
// five all went behind and two hands in three fouled.
TEST(ChineseDealer, TheRoomsOpenFacePlayersSpreadTheirCardsAndRarelyFoul) {
    constexpr int kHands = 200;
    const std::size_t sizes[3] = {3, 5, 5};
    for (const std::int32_t gameType : {'F', 'U', 'I', 'L'}) {
        SCOPED_TRACE(static_cast<char>(gameType));
        const std::vector<std::size_t> deals = CChineseDealer::dealSizes(gameType);
        const bool pineapple = gameType == 'I' || gameType == 'L';
        std::mt19937 shuffle(static_cast<std::uint32_t>(gameType));
        int fouls = 0;
        int firstInOneRow = 0;
        for (int hand = 0; hand < kHands; ++hand) {
            std::vector<CardCode> deck(52);
            std::iota(deck.begin(), deck.end(), 0);
            std::shuffle(deck.begin(), deck.end(), shuffle);
            std::array<std::vector<CardCode>, 3> placed;
            std::size_t next = 0;
            for (std::size_t d = 0; d < deals.size(); ++d) {
                const std::vector<CardCode> dealt(deck.begin() + next,
                                                  deck.begin() + next + deals[d]);
                next += deals[d];
                const std::size_t keep = pineapple && d > 0 ? dealt.size() - 1 : dealt.size();
                const auto rows = CChineseDealer::openFaceRows(gameType, placed, dealt, keep);
                std::set<std::size_t> taken;
                for (std::size_t r = 0; r < 3; ++r) {
                    for (const std::size_t i : rows[r]) {
                        ASSERT_LT(i, dealt.size());
                        ASSERT_TRUE(taken.insert(i).second) << "a card placed twice";
                        placed[r].push_back(dealt[i]);
                    }
                    ASSERT_LE(placed[r].size(), sizes[r]);
                }
                ASSERT_EQ(taken.size(), keep);
                if (d == 0)
                    firstInOneRow += std::count_if(rows.begin(), rows.end(),
                                                   [](const auto& row) { return row.size() == 5; });
            }
            for (std::size_t r = 0; r < 3; ++r)
                ASSERT_EQ(placed[r].size(), sizes[r]);
            fouls +=
                CChineseDealer::fouled(gameType, rows(placed[0], placed[1], placed[2])) ? 1 : 0;
        }
        EXPECT_LE(firstInOneRow, kHands / 20) << "the first five in one row";
        EXPECT_LE(fouls, kHands / 5) << "hands fouled";
    }
}

TEST(ChineseDealer, HandsKeepEveryChipAndTheHumanArrangesHisOwnCards) {
    CChineseDealer dealer(tableOf('N', 4), 3, 1, 30);
    ASSERT_TRUE(dealer.seat(0, 100, "bot", 2000, true, 1));
    ASSERT_TRUE(dealer.seat(2, 101, "bot", 2000, true, 1));
    ASSERT_TRUE(dealer.seat(3, kHuman, "demo", 20000, false, 1));
    const std::int64_t chips = dealer.chipsOnTable();
    std::uint32_t turns = 0;
    std::uint32_t fouls = 0;
    std::set<std::int32_t> points;
    for (int i = 0; i < 2000 && dealer.handsCompleted() < 20; ++i) {
        std::optional<CTableStep> step;
        if (dealer.humanToAct() == kHuman) {
            const auto view = viewOf<Zevaz::CClientGameState>(dealer.snapshot(), 3);
            ASSERT_EQ(view.availableActions, std::set<std::int32_t>{21});
            ASSERT_EQ(view.seats[3].cards.cardCount(), 13u);
            for (std::uint32_t other : {0u, 2u})
                EXPECT_EQ(view.seats[other].cards.knownCards().size(), 0u) << "hidden";
            EXPECT_FALSE(dealer.act(101, 21, 0, {}).has_value()) << "not his turn";
            EXPECT_FALSE(dealer.act(kHuman, 3, 0, {}).has_value()) << "no such action";
            EXPECT_FALSE(dealer.act(kHuman, 21, 0, {0, 1, 2}).has_value()) << "no arrangement";
            // Every other hand the human fouls: the last cards in front.
            std::vector<std::int32_t> order = {0, 1, 2, -1, 3, 4, 5, 6, 7, -1, 8, 9, 10, 11, 12};
            if (turns % 2 == 1)
                order = {10, 11, 12, -1, 0, 1, 2, 3, 4, -1, 5, 6, 7, 8, 9};
            ++turns;
            step = dealer.act(kHuman, 21, 0, order);
            ASSERT_TRUE(step.has_value());
        } else {
            step = dealer.advance();
        }
        ASSERT_TRUE(step.has_value());
        EXPECT_EQ(dealer.chipsOnTable(), chips);
        if (!step->handOver)
            continue;
        const auto& state = static_cast<const Zevaz::CClientGameState&>(*step->table);
        EXPECT_EQ(state.tableState, 3);
        ASSERT_EQ(state.chineseHandResults.size(), 1u);
        std::int32_t sum = 0;
        for (const auto& entry : state.chineseHandResults[0].results) {
            sum += entry.points;
            points.insert(entry.points);
            // The players' totals are what their pairs add up to.
            EXPECT_EQ(state.chinesePointsOf(entry.playerId).points, entry.points);
        }
        EXPECT_EQ(sum, 0);
        EXPECT_EQ(state.chineseP2PResults.size(), 3u) << state.toString().c_str();
        for (std::uint32_t seat : {0u, 2u, 3u}) {
            EXPECT_EQ(state.seats[seat].cards.groupCount(), 3u);
            const std::size_t lines = std::count(
                state.highCName.c_str(), state.highCName.c_str() + state.highCName.length(), '\n');
            EXPECT_EQ(lines, 3u) << "one line a seat";
            EXPECT_FALSE(state.highCombinationName(seat, 2).isEmpty());
            fouls += CChineseDealer::fouled('N', state.seats[seat].cards) ? 1 : 0;
        }
    }
    EXPECT_EQ(dealer.handsCompleted(), 20u);
    EXPECT_EQ(turns, 20u);
    EXPECT_GE(fouls, 5u) << "the human's fouled hands";
    EXPECT_GT(points.size(), 3u);
}

// The open-face games, played by a human who puts each deal's cards into his rows the way
// the window sends them (the new cards' indexes after his placed ones): five first, then the
// game's deals, a pineapple card thrown away each later deal. His rows stay as placed; the
// others see every card placed in their rows, never the cards still to place; every
// hand ends with three full rows a seat and keeps every chip.
TEST(ChineseDealer, OpenFaceGamesDealRoundByRoundAndKeepThePlacedRows) {
    const struct {
        std::int32_t gameType;
        std::vector<std::size_t> deals;
        bool pineapple;
    } games[] = {
        {'F', {5, 1, 1, 1, 1, 1, 1, 1, 1}, false},
        {'U', {5, 4, 4}, false},
        {'I', {5, 3, 3, 3, 3}, true},
        {'L', {5, 3, 3, 3, 3}, true},
        {'M', {5, 3, 3, 3, 3}, true},
    };
    for (const auto& game : games) {
        SCOPED_TRACE(static_cast<char>(game.gameType));
        EXPECT_EQ(CChineseDealer::dealSizes(game.gameType), game.deals);
        CChineseDealer dealer(tableOf(game.gameType, 3), 5, 1, 60);
        ASSERT_TRUE(dealer.seat(0, 100, "bot", 2000, true, 1));
        ASSERT_TRUE(dealer.seat(2, 101, "bot", 2000, true, 1));
        ASSERT_TRUE(dealer.seat(1, kHuman, "demo", 20000, false, 1));
        const std::int64_t chips = dealer.chipsOnTable();
        std::size_t deal = 0;
        std::vector<CardCode> kept;  // his placed cards, in the order he placed them
        for (int i = 0; i < 500 && dealer.handsCompleted() < 1; ++i) {
            std::optional<CTableStep> step;
            if (dealer.humanToAct() == kHuman) {
                ASSERT_LT(deal, game.deals.size());
                const auto view = viewOf<Zevaz::CClientGameState>(dealer.snapshot(), 1);
                ASSERT_EQ(view.availableActions, std::set<std::int32_t>{21});
                EXPECT_EQ(view.roundN, deal + 1);
                const CCardsSet& mine = view.seats[1].cards;
                ASSERT_EQ(static_cast<std::size_t>(mine.groupedCount()), kept.size());
                ASSERT_EQ(mine.cardCount(), kept.size() + game.deals[deal]);
                for (const CardCode card : kept)
                    EXPECT_TRUE(mine.contains(card)) << "placed rows stay";
                // The others' cards: none of this deal's, every card of their rows face up,
                // at pineapple too.
                for (const std::uint32_t other : {0u, 2u}) {
                    const CCardsSet& theirs = view.seats[other].cards;
                    const std::size_t known = theirs.knownCards().size();
                    EXPECT_LE(known, static_cast<std::size_t>(theirs.groupedCount()));
                    if (deal == 0)
                        continue;
                    EXPECT_EQ(known, static_cast<std::size_t>(theirs.groupedCount()));
                    // At least the deals before this one, placed by both.
                    std::size_t before = game.deals[0];
                    for (std::size_t d = 1; d < deal; ++d)
                        before += game.pineapple ? game.deals[d] - 1 : game.deals[d];
                    EXPECT_GE(known, before);
                }
                EXPECT_FALSE(dealer.act(kHuman, 21, 0, {}).has_value()) << "nothing placed";
                // Into the back row while it has room, then the middle, then the front.
                const std::size_t grouped = kept.size();
                const std::size_t keep =
                    deal > 0 && game.pineapple ? game.deals[deal] - 1 : game.deals[deal];
                std::array<std::vector<std::int32_t>, 3> rows;
                std::array<std::size_t, 3> sizes{};
                for (std::size_t r = 0; r < 3; ++r)
                    sizes[r] = mine.groupCount() > r ? mine.groupCards(r).size() : 0;
                const std::size_t room[3] = {3, 5, 5};
                for (std::size_t n = 0; n < keep; ++n) {
                    std::size_t r = 2;
                    while (sizes[r] >= room[r])
                        --r;
                    ++sizes[r];
                    rows[r].push_back(static_cast<std::int32_t>(grouped + n));
                    kept.push_back(mine.cards()[grouped + n]);
                }
                std::vector<std::int32_t> indexes = rows[0];
                for (const std::size_t r : {1u, 2u}) {
                    indexes.push_back(-1);
                    indexes.insert(indexes.end(), rows[r].begin(), rows[r].end());
                }
                if (game.pineapple && deal > 0) {
                    std::vector<std::int32_t> all = indexes;
                    all.push_back(static_cast<std::int32_t>(grouped + keep));
                    EXPECT_FALSE(dealer.act(kHuman, 21, 0, all).has_value()) << "one goes";
                }
                step = dealer.act(kHuman, 21, 0, indexes);
                ASSERT_TRUE(step.has_value());
                ++deal;
            } else {
                step = dealer.advance();
            }
            ASSERT_TRUE(step.has_value());
            EXPECT_EQ(dealer.chipsOnTable(), chips);
            if (!step->handOver)
                continue;
            const auto& state = static_cast<const Zevaz::CClientGameState&>(*step->table);
            for (std::uint32_t seat : {0u, 1u, 2u}) {
                const CCardsSet& hand = state.seats[seat].cards;
                ASSERT_EQ(hand.groupCount(), 3u);
                EXPECT_EQ(hand.cardCount(), 13u);
                EXPECT_EQ(hand.groupCards(0).size(), 3u);
            }
            EXPECT_EQ(state.chineseP2PResults.size(), 3u);
        }
        EXPECT_EQ(dealer.handsCompleted(), 1u);
        EXPECT_EQ(deal, game.deals.size()) << "he placed every deal";
    }
}

// ---- rummy ----

TEST(RummyDealer, MeldsSetsAndSequences) {
    const CardCode wild = card(7, 0);  // nines are wild
    const CardCode joker = card(13, 0);
    const struct {
        const char* name;
        std::vector<CardCode> cards;
        bool set;
        bool sequence;
        bool pure;
    } cases[] = {
        {"three of a rank", {card(3, 0), card(3, 1), card(3, 2)}, true, false, false},
        {"a rank twice in one suit", {card(3, 0), card(3, 0), card(3, 2)}, false, false, false},
        {"a set with a joker", {card(3, 0), card(3, 1), joker}, true, false, false},
        {"five of a rank",
         {card(3, 0), card(3, 1), card(3, 2), card(3, 3), joker},
         false,
         false,
         false},
        {"a run", {card(2, 1), card(3, 1), card(4, 1)}, false, true, true},
        {"a run with a gap for the wild", {card(2, 1), card(4, 1), card(7, 3)}, false, true, false},
        {"the wild card in its own place", {card(6, 0), card(7, 0), card(8, 0)}, false, true, true},
        {"ace low", {card(12, 2), card(0, 2), card(1, 2)}, false, true, true},
        {"ace high", {card(10, 2), card(11, 2), card(12, 2)}, false, true, true},
        {"no wrap round", {card(11, 2), card(12, 2), card(0, 2)}, false, false, false},
        {"two suits", {card(2, 1), card(3, 1), card(4, 2)}, false, false, false},
        {"two cards", {card(2, 1), card(3, 1)}, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CRummyDealer::isSet(c.cards, wild), c.set);
        EXPECT_EQ(CRummyDealer::isSequence(c.cards, wild, false), c.sequence);
        EXPECT_EQ(CRummyDealer::isSequence(c.cards, wild, true), c.pure);
    }
    EXPECT_TRUE(CRummyDealer::isWild(joker, kHiddenCard));
    EXPECT_TRUE(CRummyDealer::isWild(card(12, 1), joker)) << "a joker as the wild card";
    EXPECT_FALSE(CRummyDealer::isWild(card(12, 1), kHiddenCard));
}

TEST(RummyDealer, PointsOfAHand) {
    const CardCode wild = card(7, 0);
    const std::vector<CardCode> pure = {card(2, 1), card(3, 1), card(4, 1)};
    const std::vector<CardCode> impure = {card(8, 2), card(10, 2), card(7, 3)};
    const std::vector<CardCode> set = {card(11, 0), card(11, 1), card(11, 3)};
    const std::vector<CardCode> rest = {card(12, 0), card(0, 2), card(5, 3), card(13, 1)};
    // Thirteen in melds wins; with a fourth meld in place of the rest.
    const std::vector<CardCode> run4 = {card(0, 3), card(1, 3), card(2, 3), card(3, 3)};
    EXPECT_TRUE(CRummyDealer::isWinningHand({pure, impure, set, run4}, wild));
    EXPECT_EQ(CRummyDealer::handPoints({pure, impure, set, run4}, wild), 0);
    // Melds count nothing once a pure and a second sequence are there: A 10 + 2 + 7 + joker 0.
    EXPECT_EQ(CRummyDealer::handPoints({pure, impure, set, rest}, wild), 19);
    EXPECT_FALSE(CRummyDealer::isWinningHand({pure, impure, set, rest}, wild));
    // Without a second sequence every card counts: 4 + 5 + 6, 30 and 19, at most 80.
    EXPECT_EQ(CRummyDealer::handPoints({pure, set, rest}, wild), 15 + 30 + 19);
    EXPECT_EQ(CRummyDealer::handPoints({set, set, set, rest}, wild), 80);
    // Two sequences, none pure: no winning hand.
    const std::vector<CardCode> queens = {card(10, 0), card(10, 1), card(10, 2), card(10, 3)};
    EXPECT_FALSE(CRummyDealer::isWinningHand({impure, impure, set, queens}, wild));
    EXPECT_TRUE(CRummyDealer::isWinningHand({pure, impure, set, queens}, wild));
}

TEST(RummyDealer, GroupsCoverTheHandOnce) {
    EXPECT_TRUE(CRummyDealer::groupsOf({0, 1, 2, -1, 3, 4}, 5).has_value());
    EXPECT_EQ(CRummyDealer::groupsOf({0, 1, 2, -1, 3, 4}, 5)->size(), 2u);
    EXPECT_EQ(CRummyDealer::groupsOf({-1, 0, 1, -1, -1, 2, 3, 4, -1}, 5)->size(), 2u);
    EXPECT_FALSE(CRummyDealer::groupsOf({0, 1, 2, -1, 3}, 5).has_value()) << "a card left out";
    EXPECT_FALSE(CRummyDealer::groupsOf({0, 1, 1, -1, 3, 4}, 5).has_value()) << "twice";
    EXPECT_FALSE(CRummyDealer::groupsOf({0, 1, 2, -1, 3, 5}, 5).has_value()) << "past the end";
    EXPECT_FALSE(CRummyDealer::groupsOf({0, 1, 2, -2, 3, 4}, 5).has_value());
}

// Points rummy settles each hand alone; deals rummy keeps the results of its two deals, pool
// rummy those of the pool until a player has taken 101 points; the seats show the game's
// score: the last hand's, the match's won points, the pool's points taken.
TEST(RummyDealer, DealsAndPoolKeepTheirHandsResultsAndScores) {
    for (const std::int32_t game : {'A', 'V', 'W'}) {
        SCOPED_TRACE(static_cast<char>(game));
        CRummyDealer dealer(tableOf(game, 3), 7, 1, 30);
        ASSERT_TRUE(dealer.seat(0, 100, "bot", 50000, true, 1));
        ASSERT_TRUE(dealer.seat(1, 101, "bot", 50000, true, 1));
        ASSERT_TRUE(dealer.seat(2, 102, "bot", 50000, true, 1));
        const std::int64_t chips = dealer.chipsOnTable();
        std::vector<std::size_t> kept;  // the results each hand's end shows
        std::int32_t most = 0;          // the highest score at the last hand's end
        for (int i = 0; i < 40000 && dealer.handsCompleted() < 6; ++i) {
            const std::optional<CTableStep> step = dealer.advance();
            ASSERT_TRUE(step.has_value());
            if (!step->handOver)
                continue;
            const auto& state = static_cast<const Zevaz::CRummyClientGameState&>(*step->table);
            kept.push_back(state.handResults.size());
            for (std::uint32_t seat = 0; seat < 3; ++seat) {
                std::int32_t score = 0;
                for (const auto& hand : state.handResults)
                    score += game == 'W' ? hand.resultOf(seat).score : hand.resultOf(seat).won;
                if (game == 'A')
                    score = state.handResults.back().resultOf(seat).won;
                EXPECT_EQ(state.seats[seat].auxValue, score) << seat;
            }
            // A pool goes on while nobody has 101 points, and starts anew once one has.
            if (game == 'W' && kept.size() >= 2)
                EXPECT_EQ(kept.back() == 1, most >= 101) << kept.size();
            most = 0;
            for (std::uint32_t seat = 0; seat < 3; ++seat)
                most = std::max(most, state.seats[seat].auxValue);
        }
        EXPECT_EQ(dealer.chipsOnTable(), chips);
        ASSERT_EQ(kept.size(), 6u);
        if (game == 'A')
            EXPECT_EQ(kept, (std::vector<std::size_t>{1, 1, 1, 1, 1, 1}));
        if (game == 'V')
            EXPECT_EQ(kept, (std::vector<std::size_t>{1, 2, 1, 2, 1, 2}));
        if (game == 'W') {
            EXPECT_EQ(kept[0], 1u);
            for (std::size_t k = 1; k < kept.size(); ++k)
                EXPECT_TRUE(kept[k] == kept[k - 1] + 1 || kept[k] == 1) << k;
            EXPECT_GT(*std::max_element(kept.begin(), kept.end()), 1u) << "the pool goes on";
        }
    }
}

TEST(RummyDealer, HandsKeepEveryChipAndRefuseWhatTheTurnDoesNotAllow) {
    CRummyDealer dealer(tableOf('A', 4), 5, 1, 30);
    ASSERT_TRUE(dealer.seat(0, 100, "bot", 2000, true, 1));
    ASSERT_TRUE(dealer.seat(1, 101, "bot", 2000, true, 1));
    ASSERT_TRUE(dealer.seat(3, kHuman, "demo", 2000, false, 1));
    const std::int64_t chips = dealer.chipsOnTable();
    std::uint32_t draws = 0;
    std::uint32_t declares = 0;
    std::uint32_t hands = 0;
    std::set<std::uint32_t> winners;
    for (int i = 0; i < 20000 && dealer.handsCompleted() < 10; ++i) {
        std::optional<CTableStep> step;
        if (dealer.humanToAct() == kHuman) {
            const auto view = viewOf<Zevaz::CRummyClientGameState>(dealer.snapshot(), 3);
            ASSERT_EQ(view.clientIdx, 3u);
            for (std::uint32_t other : {0u, 1u})
                EXPECT_TRUE(view.seats[other].cards.knownCards().empty()) << "hidden";
            const std::size_t held = view.seats[3].cards.cardCount();
            EXPECT_FALSE(dealer.act(100, 34, 0, {}).has_value()) << "not his turn";
            if (view.availableActions.count(30)) {
                // Declares his cards as they lie, in one group.
                EXPECT_FALSE(dealer.act(kHuman, 30, 0, {0, 1}).has_value()) << "cards left out";
                std::vector<std::int32_t> all(held);
                std::iota(all.begin(), all.end(), 0);
                step = dealer.act(kHuman, 30, 0, all);
                ++declares;
            } else if (view.availableActions.count(34)) {
                ASSERT_EQ(held, 13u);
                EXPECT_FALSE(dealer.act(kHuman, 31, 0, {0}).has_value()) << "draw first";
                step = dealer.act(kHuman, 34, 0, {});
                ++draws;
            } else {
                ASSERT_EQ(view.availableActions, (std::set<std::int32_t>{31, 35}));
                ASSERT_EQ(held, 14u);
                EXPECT_FALSE(dealer.act(kHuman, 34, 0, {}).has_value()) << "drew already";
                EXPECT_FALSE(dealer.act(kHuman, 31, 0, {14}).has_value()) << "past the hand";
                EXPECT_FALSE(dealer.act(kHuman, 31, 0, {0, 1}).has_value()) << "two cards";
                EXPECT_FALSE(dealer.act(kHuman, 31, 0, {}).has_value()) << "no card";
                step = dealer.act(kHuman, 31, 0, {13});
            }
            ASSERT_TRUE(step.has_value());
        } else {
            step = dealer.advance();
            ASSERT_TRUE(step.has_value());
        }
        EXPECT_EQ(dealer.chipsOnTable(), chips);
        if (!step->handOver)
            continue;
        ++hands;
        const auto& state = static_cast<const Zevaz::CRummyClientGameState&>(*step->table);
        EXPECT_EQ(state.rummyTableState, CRummyDealer::kResults);
        EXPECT_EQ(state.tableState, 3);
        ASSERT_EQ(state.handResults.size(), 1u);
        std::int64_t funds = 0;
        std::int32_t won = 0;
        for (const auto& [seat, result] : state.handResults[0].results) {
            funds += result.funds;
            won += result.won;
            EXPECT_EQ(state.seats[seat].auxValue, result.won);
            if (result.type == 0) {
                winners.insert(seat);
            } else if (state.seats[seat].stack > 0) {
                EXPECT_EQ(result.funds, -result.score * 10) << "a point is worth 10";
            }
        }
        EXPECT_EQ(funds, 0);
        EXPECT_EQ(won, 0);
        // Every hand opens at the results.
        const auto open = viewOf<Zevaz::CRummyClientGameState>(*step, kNoSeat);
        EXPECT_FALSE(open.seats[0].cards.knownCards().empty());
    }
    EXPECT_EQ(hands, 10u);
    EXPECT_GT(draws, 10u);
    EXPECT_GT(declares, 0u);
    EXPECT_GE(winners.size(), 2u) << "the room's players finish hands";
}

// A player who stands up during a hand is played for (rows arranged, or the rummy hand
// dropped) and leaves with his stack once the hand is over; between hands he leaves at once.
template <class Dealer>
void standsUpDuringAHand(std::int32_t gameType) {
    Dealer dealer(tableOf(gameType, 3), 9, 1, 30);
    ASSERT_TRUE(dealer.seat(0, 100, "bot", 2000, true, 1));
    ASSERT_TRUE(dealer.seat(1, 101, "bot", 2000, true, 1));
    ASSERT_TRUE(dealer.seat(2, kHuman, "demo", 500, false, 1));
    EXPECT_EQ(dealer.standUp(kHuman), std::optional<std::int64_t>(500)) << "between hands";
    ASSERT_TRUE(dealer.seat(2, kHuman, "demo", 1000, false, 1));
    const std::int64_t chips = dealer.chipsOnTable();
    while (dealer.humanToAct() != kHuman)
        ASSERT_TRUE(dealer.advance().has_value());
    EXPECT_FALSE(dealer.standUp(kHuman).has_value()) << "he goes after the hand";
    EXPECT_EQ(dealer.humanToAct(), 0u);
    std::vector<std::pair<std::uint32_t, std::int64_t>> left;
    for (int i = 0; i < 5000 && left.empty(); ++i) {
        ASSERT_TRUE(dealer.advance().has_value());
        left = dealer.takeLeavers();
    }
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].first, kHuman);
    EXPECT_EQ(dealer.seatOf(kHuman), kNoSeat);
    // No chip is lost: what he took and what is left (the room's players may have bought back).
    EXPECT_GE(dealer.chipsOnTable() + left[0].second, chips);
}

TEST(CardTables, APlayerStandingUpDuringAHandLeavesAfterIt) {
    {
        SCOPED_TRACE("Chinese poker");
        standsUpDuringAHand<CChineseDealer>('N');
    }
    {
        SCOPED_TRACE("rummy");
        standsUpDuringAHand<CRummyDealer>('A');
    }
}

}  // namespace
}  // namespace vztest
