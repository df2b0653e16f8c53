/*
 * Checks the best-hand finder in three ways: fixed deals with known answers, random deals compared
 * with a plain exhaustive search, and a disabled run over the seven-card deals against known
 * counts. Expected hands are written as card texts and turned into codes, and the cards of a found
 * combination are read back, so hands are compared card by card and in order. The exhaustive
 * search keeps the first of equal hands, so a shortcut in the finder that picks an equal hand in
 * other suits fails too. The remaining tests cover refused pools, combinations read from text and
 * the row order of Chinese poker.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>

#include "base/text/Exceptions.h"
#include "game/handeval/CombinationFinder.h"
#include "game/rules/GameParameters.h"
#include "handeval_test_util.h"
#include "protocol/cards/CardsSet.h"

using handeval_test::cards;
using handeval_test::sign;
using Zevaz::CardCode;
using Zevaz::CCombination;
using Zevaz::CCombinationFinder;

namespace vztest::handevalfinder {

// Hidden places are dropped, so a combination of two cards gives a list of two and an empty one
// gives an empty list. The order of the combination is kept, which lets the tests compare the
// order as well as the set.
std::vector<CardCode> placesOf(const CCombination& c) {
    std::vector<CardCode> places;
    for (int i = 0; i < 5; ++i)
        if (c.card(i) != Zevaz::kHiddenCard)
            places.push_back(c.card(i));
    return places;
}

// The used numbers are upper limits on the cards taken from the hand and from the board, not the
// numbers dealt. The high flag picks which half is searched, and places lists the cards in the
// order the combination holds them.
struct SBestCase {
    char letter;
    const char* own;
    const char* board;
    unsigned ownUsed, boardUsed;
    bool high;
    int category;
    const char* places;
    const char* description;
};

// Places run by falling card code, not by their part in the hand: in the first row the pair of
// aces stands before the three kings that lead the full house. Low hands have negative categories.
const SBestCase kBestCases[] = {
    {'H', "Ah Ad", "Kc Ks Kd 2c 3h", 2, 5, true, 6, "Ah Ad Ks Kd Kc",
     "a full house, Kings full of Aces"},
    {'H', "2c 7d", "As Ks Qs Js 10s", 2, 5, true, 9, "As Ks Qs Js 10s",
     "a royal flush, "},  // the board plays
    {'H', "Ah Kd", "", 2, 5, true, 0, "Ah Kd", "high card Ace"},
    {'O', "Ah Kh 2c 3d", "Qh Jh 10h 4s 5s", 2, 3, true, 9, "Ah Kh Qh Jh 10h", "a royal flush, "},
    // Only one spade may come from the hand: no flush, no straight.
    {'O', "As 2c 3d 4c", "Ks Qs Js 10s 9s", 2, 3, true, 0, "As Ks Qs Js 4c", "high card Ace"},
    {'O', "Ah Ad Kc Kd", "", 2, 3, true, 1, "Ah Ad", "a pair of Aces"},
    {'2', "Ah Ad Kc Kd 7s 2s", "Kh 9h 2h Qc 3d", 2, 3, true, 3, "Kh Kd Kc Qc 9h",
     "three of a kind, Kings"},
    {'D', "7c 5d 4h 3s 2c", "", 5, 0, true, -111, "7c 5d 4h 3s 2c", "high card Seven"},
    {'B', "Kc 2d 3h 3s", "", 4, 0, true, -88, "Kc 3s 2d", "high card King"},
    {'P', "Ah 2d Kc Kd", "3s 4h 8c Qs Qd", 2, 3, false, -1, "Ah 8c 4h 3s 2d", "high card Eight"},
    {'S', "As Ad Ac 9s 8s 7s 2s", "", 7, 1, true, 5, "As 9s 8s 7s 2s", "a flush, Ace high"},
    // Equal hands in two suits: the search keeps the first, the one of the higher codes.
    {'H', "9h 8h 7h 6h 5h", "9s 8s 7s 6s 5s", 5, 5, true, 8, "9s 8s 7s 6s 5s",
     "a straight flush, Five to Nine"},
    {'H', "Kd 9d 7d 4d 2d", "Kc 9c 7c 4c 2c", 5, 5, true, 5, "Kd 9d 7d 4d 2d",
     "a flush, King high"},
};

TEST(HandevalFinder, BestHands) {
    for (const auto& tc : kBestCases) {
        SCOPED_TRACE(std::string(1, tc.letter) + " " + tc.own + " / " + tc.board);
        const CCombinationFinder finder(tc.letter, cards(tc.own), cards(tc.board), tc.ownUsed,
                                        tc.boardUsed);
        const CCombination best = tc.high ? finder.bestHigh() : finder.bestLow();
        EXPECT_EQ(best.category(), tc.category);
        EXPECT_EQ(best.isLow(), !tc.high);
        EXPECT_EQ(placesOf(best), cards(tc.places));
        EXPECT_STREQ(best.description().c_str(), tc.description);
    }
}

// The five cards make a wheel, so the empty low comes from the game letter and not from the cards.
// The empty result must still call itself low.
TEST(HandevalFinder, GamesWithoutLowHalfGiveAnEmptyLow) {
    const CCombinationFinder finder('H', cards("Ah 2d"), cards("3s 4h 5c"), 2, 5);
    const CCombination low = finder.bestLow();
    EXPECT_TRUE(low.isEmpty());
    EXPECT_TRUE(low.isLow());
}

// With two cards used, the choices are the pairs of the pool: three aces give three and two kings
// give one. The combinations then hold two places instead of five.
TEST(HandevalFinder, FindAllListsEveryPair) {
    const CCombinationFinder finder('N', cards("Ah Ad Ac Kh Kd 2c 3c 4c 5c 6c 7c 8c 9c"), {}, 2, 0);
    const auto pairs = finder.findAll(1, false);
    ASSERT_EQ(pairs.size(), 4u);  // three pairs of aces and one of kings
    for (const auto& pair : pairs) {
        EXPECT_EQ(pair.category(), 1);
        EXPECT_EQ(placesOf(pair).size(), 2u);
    }
    // The search takes cards by falling code, so the two highest aces come first.
    EXPECT_EQ(placesOf(pairs[0]), cards("Ah Ad"));
    // Straight flushes of five out of thirteen.
    const CCombinationFinder five('N', cards("Ah Ad Ac Kh Kd 2c 3c 4c 5c 6c 7c 8c 9c"), {}, 5, 0);
    EXPECT_EQ(five.findAll(8, false).size(), 5u);  // 9-5 .. 6-2 and the wheel, all clubs
    // The search keeps no filter: a best-hand search afterwards ranks every category.
    EXPECT_EQ(five.bestHigh().category(), 8);
}

// Ten own cards with nine on the board are refused, while ten with eight are taken. The codes 0 to
// 9 and 20 to 28 do not overlap, so the refusal cannot come from a repeated card.
TEST(HandevalFinder, RejectsBadPools) {
    std::vector<CardCode> own(10), board(9);
    for (int i = 0; i < 10; ++i)
        own[static_cast<size_t>(i)] = i;
    for (int i = 0; i < 9; ++i)
        board[static_cast<size_t>(i)] = 20 + i;
    try {
        CCombinationFinder('H', own, board, 2, 5);
        ADD_FAILURE();
    } catch (const kel::base::EInvalidArgument& e) {
        EXPECT_STREQ(e.what(), "Invalid cards sets for evaluate.");
    }
    board.pop_back();
    EXPECT_NO_THROW(CCombinationFinder('H', own, board, 2, 5));
    // Card codes run from 0 to 51, so 53 and -2 must be refused even in a hand of one card with no
    // board.
    EXPECT_THROW(CCombinationFinder('H', {53}, {}, 2, 5), kel::base::EInvalidArgument);
    EXPECT_THROW(CCombinationFinder('H', {-2}, {}, 2, 5), kel::base::EInvalidArgument);
}

// The reference search: every allowed choice built as a combination, kept by compare.
class CReferenceSearch {
public:
    // The pool pairs a card code with its origin, 1 for the hand and 2 for the board. The sort is
    // by falling code and its exact swaps matter, because equal codes can trade places: own 5,
    // board 5, board 9 becomes board 9, board 5, own 5. Another sort could leave equal cards in a
    // different order, and with limits per origin that changes which choices come first.
    CReferenceSearch(char letter, std::vector<std::pair<CardCode, int>> pool, unsigned ownUsed,
                     unsigned boardUsed, bool high, CardCode lowest = 0)
        : m_letter(letter),
          m_lowest(lowest),
          m_pool(std::move(pool)),
          m_ownUsed(ownUsed),
          m_boardUsed(boardUsed),
          m_high(high),
          m_result(letter, lowest) {
        for (size_t i = 0; i < m_pool.size(); ++i) {
            size_t best = i;
            for (size_t j = i + 1; j < m_pool.size(); ++j)
                if (m_pool[j].first > m_pool[best].first)
                    best = j;
            std::swap(m_pool[i], m_pool[best]);
        }
        for (const auto& entry : m_pool)
            (entry.second == 1 ? m_ownCount : m_boardCount)++;
        // The hand size depends on the game letter and the half. It is 0 for the low half of a
        // game without one, and the search then builds just the empty choice.
        const CCombination probe(letter);
        m_handSize = high ? probe.highHandSize() : probe.lowHandSize();
    }

    // Begins with nothing chosen; the best choice is in the result once the recursion has unwound.
    CCombination run() {
        step(0, 0, 0);
        return m_result;
    }

private:
    // Takes cards at rising pool index, so a set of entries is visited once and the choices with
    // higher codes come first. The first two arguments count the cards already taken from each
    // origin, and next is the first entry still open.
    void step(unsigned own, unsigned board, size_t next) {
        // An origin can give more while it is under both its limit and the number of cards it was
        // dealt. Entries passed over are not considered, so a branch that skipped too many runs
        // off the pool and ends without building a choice. With three cards and a limit of five,
        // just the choice of all three is built.
        const bool more =
            (own < m_ownUsed && own < m_ownCount) || (board < m_boardUsed && board < m_boardCount);
        if (static_cast<int>(m_places.size()) != m_handSize && more) {
            for (size_t e = next; e < m_pool.size(); ++e) {
                const int origin = m_pool[e].second;
                // An origin at its limit is passed over while the other may go on: after two hand
                // cards in an Omaha deal, the rest must come from the board.
                if ((origin == 1 && own == m_ownUsed) || (origin == 2 && board == m_boardUsed))
                    continue;
                m_places.push_back(m_pool[e].first);
                // The comparisons add 1 to the count of the card's own origin and 0 to the other.
                step(own + (origin == 1), board + (origin == 2), e + 1);
                m_places.pop_back();
            }
            return;
        }
        const CCombination choice(m_letter, m_lowest, m_places, m_high);
        // The first choice is taken without a comparison, since the result is still an empty
        // combination. After that a choice must be strictly better, greater for high and smaller
        // for low, so the earliest of equal hands stays.
        if (m_first || (m_high ? choice.compare(m_result) > 0 : choice.compare(m_result) < 0))
            m_result = choice;
        m_first = false;
    }

    char m_letter;
    CardCode m_lowest;
    std::vector<std::pair<CardCode, int>> m_pool;
    unsigned m_ownUsed, m_boardUsed, m_ownCount = 0, m_boardCount = 0;
    bool m_high;
    int m_handSize = 0;
    bool m_first = true;
    // The cards on the current path of the recursion. Each push is undone after its branch, so the
    // list is empty again at the end.
    std::vector<CardCode> m_places;
    CCombination m_result;
};

TEST(HandevalFinder, SearchAgreesWithTheReferenceSearch) {
    // The first two numbers are the cards dealt and the next two the limits on their use. Rows
    // that leave out the last two fields get a lowest rank of 0 and 300 rounds.
    struct SGame {
        char letter;
        unsigned own, board, ownUsed, boardUsed;
        CardCode lowest = 0;
        int rounds = 300;
    };
    const SGame games[] = {
        {'H', 2, 5, 2, 5},
        {'H', 2, 3, 2, 5},
        {'6', 2, 5, 2, 5},
        {'J', 3, 5, 2, 5},
        {'O', 4, 5, 2, 3},
        {'O', 4, 0, 2, 3},
        {'P', 4, 5, 2, 3},
        {'X', 5, 4, 2, 3},
        {'G', 5, 5, 2, 3},
        {'3', 6, 5, 2, 3},
        {'4', 5, 3, 2, 3},
        {'S', 7, 0, 7, 1},
        {'T', 7, 0, 7, 1},
        {'R', 7, 0, 7, 1},
        {'D', 5, 0, 5, 0},
        {'B', 4, 0, 4, 0},
        {'E', 5, 0, 5, 0},
        {'C', 5, 0, 5, 0},
        {'K', 5, 0, 5, 0},
        {'Q', 5, 0, 5, 0},
        {'N', 5, 0, 5, 0},
        {'N', 3, 0, 5, 0},
        // Any five of the cards: the key tables (up to seven cards) or the whole pool ranked at
        // once (more cards, or a flush above a full house) must pick the same.
        {'H', 2, 5, 2, 5, 0, 3000},
        {'S', 7, 0, 7, 1, 0, 1000},
        {'H', 6, 6, 6, 6, 0, 1000},
        {'S', 5, 0, 7, 1},
        {'6', 2, 5, 2, 5, 1, 1000},
        {'Q', 9, 0, 9, 0, 2, 1000},
    };
    // One generator with a fixed seed serves the whole table, so a failure comes back on the next
    // run with the same standard library. A row added in the middle changes the deals of the rows
    // after it.
    std::mt19937 rng(7);
    for (const auto& game : games) {
        for (int round = 0; round < game.rounds; ++round) {
            // Short-deck games deal from their own deck; a narrow deck brings the big hands.
            std::vector<CardCode> deck;
            // A row that gives its own lowest rank deals from the full range of ranks instead,
            // even for these letters.
            const bool shortDeck = game.lowest == 0 &&
                                   (game.letter == '6' || game.letter == 'K' || game.letter == 'Q');
            // Ranks count from 0 for the deuce, so 4 starts the deck at the sixes and 5 at the
            // sevens. In the other games even rounds start at a random rank from 0 to 6 and odd
            // rounds use the full deck.
            const int bottom = shortDeck        ? (game.letter == 'Q' ? 5 : 4)
                               : round % 2 == 0 ? static_cast<int>(rng() % 7)
                                                : 0;
            // Even rounds keep seven ranks, and the aces are added if they lie outside. That
            // leaves at least 28 cards, enough for the largest deal of twelve.
            const int top = round % 2 == 0 ? std::min(12, bottom + 6) : 12;
            for (int code = 0; code < 52; ++code)
                if (((code >> 2) >= bottom && (code >> 2) <= top) || (code >> 2) == 12)
                    deck.push_back(code);
            std::shuffle(deck.begin(), deck.end(), rng);
            const std::vector<CardCode> own(deck.begin(), deck.begin() + game.own);
            std::vector<CardCode> board(deck.begin() + game.own,
                                        deck.begin() + game.own + game.board);
            // Now and then a card repeated between hand and board: the order of equal
            // entries then decides which of them a choice holds.
            if (round % 10 == 5 && !board.empty())
                board[0] = own[0];
            // Hand cards go in before board cards. With a repeated card this order takes part in
            // how the reference sort leaves the equal entries, so it cannot be changed freely.
            std::vector<std::pair<CardCode, int>> pool;
            for (CardCode c : own)
                pool.emplace_back(c, 1);
            for (CardCode c : board)
                pool.emplace_back(c, 2);
            // One finder answers both halves, so the high search must leave nothing behind that
            // alters the low one.
            const CCombinationFinder finder(game.letter, own, board, game.ownUsed, game.boardUsed,
                                            game.lowest);
            for (bool high : {true, false}) {
                const CCombination expected = CReferenceSearch(game.letter, pool, game.ownUsed,
                                                               game.boardUsed, high, game.lowest)
                                                  .run();
                const CCombination found = high ? finder.bestHigh() : finder.bestLow();
                // The category is compared first, as a wrong one says more about a failure than a
                // differing card.
                ASSERT_EQ(found.category(), expected.category())
                    << game.letter << " " << (high ? "high" : "low");
                ASSERT_EQ(placesOf(found), placesOf(expected))
                    << game.letter << " " << (high ? "high " : "low ")
                    << found.description().c_str();
            }
        }
    }
}

// Reads combinations from text: a letter for the category, the card codes, then optionally the
// game letter and an L for the low half.
TEST(HandevalFinder, CombinationTexts) {
    struct SCase {
        const char* text;
        bool isText;
        int category;
        char letter;
        bool low;
        const char* places;
    };
    // Without a game letter the combination belongs to game H, and what follows a line break is
    // ignored. Codes may come in any order: 12,8,4,0,51 gives the ace first.
    const SCase cases[] = {
        {"A.51,47,43,39,35.H", true, 9, 'H', false, "As Ks Qs Js 10s"},
        {"A,51,47,43,39,35.H", false, 0, 'H', false, ""},
        {"J.51,46,41,4,0.O", true, 0, 'O', false, "As Kh Qd 3c 2c"},
        {"N.12,8,4,0,51.P.L", true, -4, 'P', true, "As 5c 4c 3c 2c"},
        {"I.51,50", true, 1, 'H', false, "As Ah"},
        {"P.20,12,8,4,0\nrest", true, -111, 'H', false, "7c 5c 4c 3c 2c"},
        {"O.1,2,3", false, 0, 'H', false, ""},
        {"A.51", false, 0, 'H', false, ""},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.text);
        const kel::base::CStringUtf8 text(tc.text);
        EXPECT_EQ(Zevaz::isCombinationText(text), tc.isText);
        // A text that is not a combination gives an empty high hand of game H and no exception.
        // Exceptions are for texts of the right form with contents that cannot stand, as further
        // below.
        const CCombination c = Zevaz::combinationFromText(text);
        EXPECT_EQ(c.category(), tc.category);
        EXPECT_EQ(c.gameType(), tc.letter);
        EXPECT_EQ(c.isLow(), tc.low);
        EXPECT_EQ(placesOf(c), cards(tc.places));
        EXPECT_EQ(Zevaz::combinationTextCards(text).size(), cards(tc.places).size());
    }
    EXPECT_EQ(Zevaz::combinationCodeOfLetter('V'), -93);
    EXPECT_EQ(Zevaz::combinationCodeOfLetter('J'), 0);

    // A low text for a game without a low half, too many cards, a code that is no card.
    try {
        // Game H allows a low hand of 0 cards, so two are already too many.
        Zevaz::combinationFromText("N.12,8.H.L");
        ADD_FAILURE();
    } catch (const kel::base::ELogicError& e) {
        EXPECT_STREQ(e.what(),
                     "Combination size must be not more than 5 for high combination or 0 for "
                     "low combination");
    }
    EXPECT_THROW(Zevaz::combinationFromText("A.1,2,3,4,5,6.H"), kel::base::ELogicError);
    // Code 99 is past the last card, 51. Here it is a logic error, while the finder reports a bad
    // code as an invalid argument.
    EXPECT_THROW(Zevaz::combinationFromText("A.99,47,43,39,35.H"), kel::base::ELogicError);
}

// Rows are given from the front with three cards to the back with five.
TEST(HandevalFinder, ChinesePokerRowOrder) {
    struct SCase {
        char letter;
        const char* front;
        const char* middle;
        const char* back;
        bool valid;
    };
    // In game N a row may not beat the one behind it: aces in front of kings are refused, and
    // between equal pairs of kings the kickers 7, 5, 3 against 2 decide. In game L the middle is a
    // low hand, so a pair of kings may stand before a ten high.
    const SCase cases[] = {
        {'N', "Ah Ad 2c", "Kh Kd 7s 5c 3d", "9h 8h 6h 4h 2h", false},  // fouled
        {'N', "Kh Kd 2c", "Ah Ad 7s 5c 3d", "9h 8h 6h 4h 2h", true},
        {'N', "Kh Kd 2c", "Ks Kc 7s 5c 3d", "9h 8h 6h 4h 2h", true},  // same pair, better kickers
        {'L', "Kh Kd 2c", "10s 9c 7s 5c 3d", "9h 8h 6h 4h 2h", true},
        {'L', "Kh Kd 2c", "Js 9c 7s 5c 3d", "9h 8h 6h 4h 2h", false},  // middle above a ten
        {'L', "Kh Kd 2c", "9s 9c 7s 5c 3d", "9h 8h 6h 4h 2h", false},  // middle paired
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(std::string(tc.front) + " / " + tc.middle + " / " + tc.back);
        std::vector<CardCode> all = cards(tc.front);
        for (const char* row : {tc.middle, tc.back}) {
            const auto codes = cards(row);
            all.insert(all.end(), codes.begin(), codes.end());
        }
        // The groups cut the joined list by position, 3 then 5 then 5, so the rows must be
        // appended from front to back.
        Zevaz::CCardsSet set(all);
        set.setGroups({3, 5, 5});
        const auto parameters = Zevaz::CGameParameters::makeDefault(tc.letter);
        ASSERT_TRUE(parameters.isValid());
        EXPECT_EQ(Zevaz::isRowsOrderValid(parameters, {}, set), tc.valid);
    }
}

// All 133,784,560 seven-card hands; about a minute, so run on demand.
TEST(HandevalFinder, DISABLED_AllSevenCardHoldemHands) {
    std::array<long, 10> counts{};
    std::vector<CardCode> own(2), board(5);
    for (int a = 0; a < 52; ++a)
        for (int b = a + 1; b < 52; ++b)
            for (int c = b + 1; c < 52; ++c)
                for (int d = c + 1; d < 52; ++d)
                    for (int e = d + 1; e < 52; ++e)
                        for (int f = e + 1; f < 52; ++f)
                            for (int g = f + 1; g < 52; ++g) {
                                // How the seven cards are split makes no difference here, as the
                                // limits of 2 and 5 allow any five of them. One split per set of
                                // seven is enough.
                                own = {a, b};
                                board = {c, d, e, f, g};
                                const CCombinationFinder finder('H', own, board, 2, 5);
                                ++counts[static_cast<size_t>(finder.bestHigh().category())];
                            }
    // The finder gives royal flushes a category of their own, while the known count takes them
    // with the straight flushes: 4,324 and 37,260 make 41,584.
    EXPECT_EQ(counts[9] + counts[8], 41584);
    EXPECT_EQ(counts[7], 224848);
    EXPECT_EQ(counts[6], 3473184);
    EXPECT_EQ(counts[5], 4047644);
    EXPECT_EQ(counts[4], 6180020);
    EXPECT_EQ(counts[3], 6461620);
    EXPECT_EQ(counts[2], 31433400);
    EXPECT_EQ(counts[1], 58627800);
    EXPECT_EQ(counts[0], 23294460);
}

}  // namespace vztest::handevalfinder
