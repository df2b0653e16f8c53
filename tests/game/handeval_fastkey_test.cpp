#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "game/handeval/CombinationFinder.h"
#include "game/handeval/HighKey.h"
#include "handeval_test_util.h"

using handeval_test::sign;
using Zevaz::CardCode;
using Zevaz::CCombination;
using Zevaz::CCombinationFinder;
namespace handeval = Zevaz::handeval;

namespace vztest::handevalfastkey {

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VZ_SLOW_BUILD 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(__OPTIMIZE__)
#define VZ_SLOW_BUILD 1
#endif

// Random hands per game; VZ_HANDEVAL_HANDS overrides (for a long run on demand).
int randomHands(int normal) {
    if (const char* text = std::getenv("VZ_HANDEVAL_HANDS"))
        return std::max(1, std::atoi(text));
#ifdef VZ_SLOW_BUILD
    return normal / 20;
#else
    return normal;
#endif
}

std::vector<CardCode> placesOf(const CCombination& c) {
    return std::vector<CardCode>(c.cards(), c.cards() + 5);
}

// Every five-card hand: the fast key is the key of the ranked combination, so both order
// every pair alike; the categories keep their known counts.
TEST(HandevalFastKey, EveryFiveCardHandHasTheRankedKey) {
    long counts[10] = {};
    std::vector<CardCode> hand(5);
    CCombination combination('H');
    long mismatches = 0;
    for (int a = 0; a < 52; ++a)
        for (int b = a + 1; b < 52; ++b)
            for (int c = b + 1; c < 52; ++c)
                for (int d = c + 1; d < 52; ++d)
                    for (int e = d + 1; e < 52; ++e) {
                        // Unsorted on purpose: the fast key takes the cards in any order.
                        const std::int64_t fast = handeval::fastFiveKey(e, a, d, b, c);
                        hand = {a, b, c, d, e};
                        combination.setCards(hand, 0);
                        combination.evaluateForHigh();
                        if (fast != combination.strengthKey() && ++mismatches < 5)
                            ADD_FAILURE() << a << " " << b << " " << c << " " << d << " " << e;
                        ++counts[handeval::fastKeyCategory(fast)];
                    }
    EXPECT_EQ(mismatches, 0);
    const long expected[10] = {1302540, 1098240, 123552, 54912, 10200, 5108, 3744, 624, 36, 4};
    for (int category = 0; category < 10; ++category)
        EXPECT_EQ(counts[category], expected[category]) << "category " << category;
}

// Every way seven cards without a flush can hold the ranks (49,205, at most four of one):
// the key the rank counts give and the cards bestHigh picks are those of the search.
TEST(HandevalFastKey, EverySevenCardRankCountHasTheSearchedKey) {
    int count[13] = {};
    long checked = 0;
    std::vector<CardCode> cards;
    auto check = [&](auto& self, int rank, int left) -> void {
        if (rank == 13) {
            if (left != 0)
                return;
            // Suits in turn over all the cards: two of each at most, never a flush.
            cards.clear();
            int suit = 0;
            for (int r = 0; r < 13; ++r)
                for (int n = 0; n < count[r]; ++n)
                    cards.push_back(Zevaz::makeCard(r, suit++ % 4));
            const CCombinationFinder finder('H', {cards[0], cards[1]},
                                            std::vector<CardCode>(cards.begin() + 2, cards.end()),
                                            2, 5);
            const CCombination searched = finder.bestHighBySearch();
            ASSERT_EQ(handeval::fastBestKey(cards.data(), 7), searched.strengthKey())
                << searched.description().c_str();
            ASSERT_EQ(placesOf(finder.bestHigh()), placesOf(searched));
            ++checked;
            return;
        }
        for (int n = 0; n <= std::min(left, 4); ++n) {
            count[rank] = n;
            self(self, rank + 1, left - n);
        }
        count[rank] = 0;
    };
    check(check, 0, 7);
    EXPECT_EQ(checked, 49205);
}

// Random deals of the games the fast path takes: the fast key equals the key of the hand
// the general search over every choice finds, and bestHigh (key first, then the cards)
// returns the very cards of the search. Deals now and then
// come from a narrow deck, which brings the rare hands (quads, full houses, straight
// flushes) often.
TEST(HandevalFastKey, BestHandsAgreeWithTheSearch) {
    struct SGame {
        char letter;
        int own, board;
        unsigned ownUsed, boardUsed;
        int hands;
    };
    const SGame games[] = {
        {'H', 2, 5, 2, 5, 2000000}, {'S', 7, 0, 7, 1, 300000}, {'H', 2, 4, 2, 5, 200000},
        {'O', 4, 5, 2, 3, 500000},  {'G', 5, 5, 2, 3, 150000}, {'3', 6, 5, 2, 3, 100000},
        {'P', 4, 4, 2, 3, 100000},  {'O', 4, 3, 2, 3, 100000},
    };
    std::mt19937 rng(20261213);
    std::vector<CardCode> own, board, cards;
    for (const auto& game : games) {
        SCOPED_TRACE(std::string(1, game.letter) + " " + std::to_string(game.own) + "+" +
                     std::to_string(game.board));
        std::int64_t previousKey = 0;
        CCombination previous(game.letter);
        const int hands = randomHands(game.hands);
        for (int hand = 0; hand < hands; ++hand) {
            std::vector<CardCode> deck;
            const int bottom = hand % 4 == 0 ? static_cast<int>(rng() % 7) : 0;
            const int top = hand % 4 == 0 ? bottom + 5 : 12;
            for (int code = 0; code < 52; ++code)
                if (((code >> 2) >= bottom && (code >> 2) <= top) || (code >> 2) == 12)
                    deck.push_back(code);
            for (int i = 0; i < game.own + game.board; ++i)
                std::swap(deck[static_cast<std::size_t>(i)],
                          deck[static_cast<std::size_t>(i) + rng() % (deck.size() - i)]);
            own.assign(deck.begin(), deck.begin() + game.own);
            board.assign(deck.begin() + game.own, deck.begin() + game.own + game.board);
            const CCombinationFinder finder(game.letter, own, board, game.ownUsed, game.boardUsed);
            const CCombination searched = finder.bestHighBySearch();
            const CCombination found = finder.bestHigh();
            std::int64_t fast;
            if (game.boardUsed == 3) {
                fast = handeval::fastOmahaBest(own.data(), game.own, board.data(), game.board).key;
                ASSERT_EQ(handeval::fastOmahaKey(own.data(), game.own, board.data(), game.board),
                          fast);
            } else {
                cards = own;
                cards.insert(cards.end(), board.begin(), board.end());
                fast = handeval::fastBestKey(cards.data(), static_cast<int>(cards.size()));
                const handeval::SFastBest five =
                    handeval::fastBestFive(cards.data(), static_cast<int>(cards.size()));
                ASSERT_EQ(five.key, fast);
                std::uint64_t codes = 0;
                for (CardCode code : placesOf(searched))
                    codes |= std::uint64_t{1} << code;
                ASSERT_EQ(five.codes, codes) << searched.description().c_str();
            }
            ASSERT_EQ(fast, searched.strengthKey()) << searched.description().c_str();
            ASSERT_EQ(found.category(), searched.category());
            ASSERT_EQ(placesOf(found), placesOf(searched)) << searched.description().c_str();
            // The order of consecutive hands, by the keys and by compare.
            ASSERT_EQ(sign(fast - previousKey) * (hand > 0),
                      hand > 0 ? sign(searched.compare(previous)) : 0);
            previousKey = fast;
            previous = searched;
        }
    }
}

// Cards a finder takes but the key fast path does not (hidden, repeated): bestHigh leaves
// them to the search.
TEST(HandevalFastKey, HiddenAndRepeatedCardsGoToTheSearch) {
    const std::vector<CardCode> board = {0, 17, 22, 39, 51};
    for (const CardCode odd : {Zevaz::kHiddenCard, 17}) {
        SCOPED_TRACE(odd);
        for (const auto& [letter, own, used] :
             {std::tuple<char, std::vector<CardCode>, unsigned>{'H', {odd, 44}, 2},
              {'O', {odd, 44, 45, 2}, 2}}) {
            const CCombinationFinder finder(letter, own, board, used, letter == 'O' ? 3 : 5);
            const CCombination searched = finder.bestHighBySearch();
            const CCombination found = finder.bestHigh();
            EXPECT_EQ(found.category(), searched.category()) << letter;
            EXPECT_EQ(placesOf(found), placesOf(searched)) << letter;
        }
    }
}

}  // namespace vztest::handevalfastkey
