/*
 * Checks how CCombination evaluates, names and orders poker hands under rule sets chosen by a
 * letter and a high or low side. Two tables pin exact results: kEvalCases for single hands and
 * kOrderCases for the sign of comparing two. Other tests set the class against independent
 * calculations, such as a subset list for badugi and the tally of all five-card hands, or against
 * itself, since strengthKey must order hands as compare does. Card codes run from 0 to 51, with
 * the rank in code >> 2 (deuce 0, ace 12) and the suit in code & 3 (clubs 0, spades 3).
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>

#include "base/text/Exceptions.h"
#include "game/handeval/Combination.h"
#include "handeval_test_util.h"

using handeval_test::cards;
using handeval_test::sign;
using Zevaz::CardCode;
using Zevaz::CCombination;

namespace {

struct SEvalCase {
    char letter;
    const char* hand;
    // Picks the side to evaluate, which is not the same as high cards winning: the 'R' and 'D'
    // rows use true although low hands win there, while the 'P' lows and the five-card halves of
    // 'E' and 'C' use false.
    bool high;
    // Values 0 to 9 rise from high card to royal flush. Negative values belong to low hands, on a
    // scale that depends on letter and side: a 'P' low wheel is -4 and an eight is -1, while
    // badugi gives -85 minus the number of cards kept, so -89 for four.
    int category;
    const char* description;
    const char* places;  // expected places in order (empty: not checked)
};

// Among negative categories the smaller is the better hand, and 0 also takes the lows that fall
// off the scale: for 'D', 7-5 gives -111, 7-6 gives -110, 8-6 gives -103 and king high gives 0.
// Places run by descending card code, not by group, so deuces full of kings lists the kings first.
// An ace stays in front even in a wheel; of the rows that check places, only those of 'B' put it
// last.
const SEvalCase kEvalCases[] = {
    {'H', "As Ks Qs Js 10s", true, 9, "a royal flush, ", ""},
    {'H', "9h 8h 7h 6h 5h", true, 8, "a straight flush, Five to Nine", ""},
    {'H', "5d Ad 3d 2d 4d", true, 8, "a straight flush, Ace to Five", "Ad 5d 4d 3d 2d"},
    {'H', "9c 9d 9h 9s Ah", true, 7, "four of a kind, Nines", ""},
    {'H', "Kh Kd Kc 2s 2h", true, 6, "a full house, Kings full of Deuces", ""},
    {'H', "2h 2d 2c Ks Kh", true, 6, "a full house, Deuces full of Kings", "Ks Kh 2h 2d 2c"},
    {'H', "Ah Jh 8h 4h 2h", true, 5, "a flush, Ace high", ""},
    {'H', "Ah 5d 4c 3s 2h", true, 4, "a straight, Ace to Five", ""},
    {'H', "7c 7d 7h Ks 2h", true, 3, "three of a kind, Sevens", ""},
    {'H', "Jc Jd 4h 4s 2h", true, 2, "two pair, Jacks and Fours", ""},
    {'H', "6c 6d Ah Ks 2h", true, 1, "a pair of Sixes", ""},
    {'H', "Ac Jd 8h 4s 2h", true, 0, "high card Ace", ""},
    {'H', "Ah Ad", true, 1, "a pair of Aces", "Ah Ad"},
    {'H', "", true, 0, "high card #", ""},
    {'Z', "As Ks Qs Js 10s", true, 9, "a royal flush, ", ""},  // unknown letters rank as 'H'
    // Short decks: the lowest card is the bottom of the ace-low straight.
    {'6', "Ah 9d 8c 7s 6h", true, 4, "a straight, Ace to Nine", ""},
    {'Q', "Ah 10d 9c 8s 7h", true, 4, "a straight, Ace to Ten", ""},
    {'K', "Ah 5d 4c 3s 2h", true, 4, "a straight, Ace to Five", ""},
    // 2-7: the ace is only high.
    {'D', "7c 5d 4h 3s 2c", true, -111, "high card Seven", ""},
    {'D', "7c 6d 4h 3s 2c", true, -110, "high card Seven", ""},
    {'D', "8c 6d 5h 4s 3c", true, -103, "high card Eight", ""},
    {'1', "9c 5d 4h 3s 2c", true, -93, "high card Nine", ""},
    {'D', "Kc 9d 5h 3s 2c", true, 0, "high card King", ""},
    {'D', "Ah 5d 4c 3s 2h", true, 0, "high card Ace", ""},
    {'D', "Ac Kd Qh Js 10c", true, 4, "a straight, Ten to Ace", ""},
    // Razz: no straights or flushes; A-5 wheel.
    {'R', "Ah 2c 3d 4s 5h", true, -79, "high card Five", "Ah 5h 4s 3d 2c"},
    {'R', "6c 4d 3h 2s Ac", true, 0, "high card Six", ""},
    {'R', "2c 3c 4c 5c 6c", true, 0, "high card Six", ""},
    {'R', "Ac Ad 2c 3c 4c", true, 1, "a pair of Aces", ""},
    // A-5 low of the split games.
    {'P', "Ah 2c 3d 4s 5h", false, -4, "high card Five", ""},
    {'P', "6h 2c 3d 4s 5h", false, -3, "high card Six", ""},
    {'T', "7h 2c 3d 4s 5h", false, -2, "high card Seven", ""},
    {'P', "8c 7d 4h 3s 2c", false, -1, "high card Eight", ""},
    {'G', "9c 4d 3h 2s Ac", false, 0, "high card Nine", ""},
    {'P', "Ac Ad 2c 3c 4c", false, 0, "high card Four", ""},  // leading aces skipped
    // Badugi: the best subset of distinct ranks and suits.
    {'B', "Ac 2d 3h 4s", true, -89, "high card Four", "4s 3h 2d Ac"},
    {'B', "Ks 2s Ah 3h", true, -87, "high card Deuce", "2s Ah"},
    {'B', "Qs Jh 2d Ad", true, -88, "high card Queen", "Qs Jh Ad"},
    {'B', "Kc Qc Jc 10c", true, -86, "high card Ten", "10c"},
    {'E', "Ac 2d 3h 4s", true, -89, "high card Ace", "Ac 4s 3h 2d"},  // ace high here
    {'E', "7c 5d 4h 3s 2c", false, -111, "high card Seven", ""},
    {'C', "Ah 2c 3d 4s 5h", false, -79, "high card Five", ""},
    {'C', "Kh Kc 3d 4s 5h", false, 1, "a pair of Kings", ""},
};

// Subtracts the results of two comparisons rather than the keys themselves, so the sign cannot be
// spoilt by overflow or by an unsigned key type. A larger key in a gives 1 - 0 = 1, and equal keys
// give 0.
int keyOrder(const CCombination& a, const CCombination& b) {
    return (a.strengthKey() > b.strengthKey()) - (a.strengthKey() < b.strengthKey());
}

std::vector<CardCode> placesOf(const CCombination& c) {
    // Keeps the stored order, because callers compare the result with an exact card list. Hidden
    // places are skipped, so a two-card hand yields two codes.
    std::vector<CardCode> places;
    for (int i = 0; i < 5; ++i)
        if (c.card(i) != Zevaz::kHiddenCard)
            places.push_back(c.card(i));
    return places;
}

TEST(HandevalCombination, GoldenCategoriesAndDescriptions) {
    for (const auto& tc : kEvalCases) {
        // The trace adds letter and cards to a failure message, since the line number alone would
        // not tell which row of the table failed.
        SCOPED_TRACE(std::string(1, tc.letter) + " " + tc.hand);
        const CCombination c(tc.letter, 0, cards(tc.hand), tc.high);
        EXPECT_EQ(c.category(), tc.category);
        EXPECT_STREQ(c.description().c_str(), tc.description);
        if (*tc.places) {
            EXPECT_EQ(placesOf(c), cards(tc.places));
        }
    }
}

// What players read: a hand ranked as a low is named by its cards from the top, aces low
// last, never as a high card; pairs and better, high hands and empty hands keep their
// description.
TEST(HandevalCombination, LowsAreNamedByTheirCards) {
    // The ace follows the rule set: the same five ranks read A-5-4-3-2 for 'D' and 5-4-3-2-A for
    // 'R'. A badugi name holds just the cards kept, so Ks 2s Ah 3h becomes 2-A.
    const struct {
        char letter;
        const char* hand;
        bool high;
        const char* name;
    } cases[] = {
        {'T', "7h 2c 3d 4s 5h", false, "7-5-4-3-2"},  // stud hi/lo, seven low
        {'P', "Ah 2c 3d 4s 5h", false, "5-4-3-2-A"},  // omaha hi/lo wheel
        {'G', "8c 7d 4h 3s Ac", false, "8-7-4-3-A"},  // eight or better
        {'R', "Ah 2c 3d 4s 5h", true, "5-4-3-2-A"},   // razz
        {'R', "Kc 9d 6h 4s 2c", true, "K-9-6-4-2"},   // razz, no seven
        {'R', "Ac Ad 2c 3c 4c", true, "a pair of Aces"},
        {'D', "7c 5d 4h 3s 2c", true, "7-5-4-3-2"},  // 2-7: named low
        {'D', "Ah 5d 4c 3s 2h", true, "A-5-4-3-2"},  // 2-7: the ace is high
        {'D', "10c 8d 5h 3s 2c", true, "10-8-5-3-2"},
        {'D', "Ac Kd Qh Js 10c", true, "a straight, Ten to Ace"},
        {'B', "Ac 2d 3h 4s", true, "4-3-2-A"},  // badugi
        {'B', "Ks 2s Ah 3h", true, "2-A"},
        {'E', "7c 5d 4h 3s 2c", false, "7-5-4-3-2"},        // badeucy's 2-7 half
        {'C', "Ah 2c 3d 4s 5h", false, "5-4-3-2-A"},        // badacey's razz half
        {'T', "7h 7c 3d 4s 5h", true, "a pair of Sevens"},  // the high half stays high
        {'H', "Ac Jd 8h 4s 2h", true, "high card Ace"},
        {'P', "", false, "high card #"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(std::string(1, tc.letter) + " " + tc.hand);
        const CCombination c(tc.letter, 0, cards(tc.hand), tc.high);
        EXPECT_STREQ(c.handName().c_str(), tc.name);
    }
}

struct SOrderCase {
    char letter;
    const char* a;
    const char* b;
    bool high;
    // On the high side a positive sign means that a wins. On the low side the better hand is the
    // smaller one, so a winning low is written as -1.
    int expected;  // sign of a.compare(b)
};

// Many rows differ in one deciding step. Kc Kd Qh Js 2c loses to Kh Ks Qc Jd 3c only at the last
// card, deuce against trey. In the last 'K' row the aces are equal and Kh beats Ks, although the
// other hand has the hearts at queen and jack: the first difference settles it.
const SOrderCase kOrderCases[] = {
    {'H', "As Ks Qs Js 10s", "Ks Qs Js 10s 9s", true, 1},
    {'H', "Ah 5d 4c 3s 2h", "6h 5d 4c 3s 2h", true, -1},  // the wheel's top card is the five
    {'H', "Kc Kd Qh Js 2c", "Kh Ks Qc Jd 3c", true, -1},
    {'H', "Ac Ad 3c 3d Kh", "Kc Kd Qh Qs 2c", true, 1},
    {'H', "2c 2d 2h As Ah", "3c 3d 3h Ks Kh", true, -1},
    {'H', "Ac Jd 8h 4s 2h", "As Jc 8d 4h 2c", true, 0},  // suits do not count
    {'H', "Ah Jh 8h 4h 2h", "Kc Kd Kh 2s 2h", true, -1},
    {'6', "Ah Jh 9h 8h 6h", "Kc Kd Kh 6s 6h", true, 1},  // flush beats full house
    {'6', "Ah 9d 8c 7s 6h", "Ks Qd Jc 10s 9h", true, -1},
    {'Q', "Ah Jh 9h 8h 7h", "Kc Kd Kh 7s 7h", true, 1},
    {'K', "7c 7d 7h Ks 2h", "10h 9d 8c 7s 6h", true, 1},  // trips beat a straight
    {'K', "Ah Jh 9h 8h 7h", "Kc Kd Kh 7s 7h", true, 1},
    {'K', "Ah Ac Kd Qc Jc", "As Ad Kc Qd Jd", true, 1},  // hearts are the strongest suit
    {'K', "As Ac Kd Qc Jc", "Ad Ac Kh Qd Jd", true, 1},
    {'K', "Ad Ac Kh Qc Jc", "Ad Ac Ks Qh Jh", true, 1},  // then card by card
    {'D', "7c 5d 4h 3s 2c", "7c 6d 4h 3s 2c", true, 1},
    {'D', "7c 5d 4h 3s 2c", "Kc 9d 5h 3s 2c", true, 1},
    {'D', "Ac Kd Qh Js 10c", "Kc 9d 5h 3s 2c", true, -1},
    {'D', "Kc 9d 5h 3s 2c", "Kc Jd 5h 3s 2c", true, 1},  // the lower vector wins
    {'D', "Ah 5d 4c 3s 2h", "Kc Qd 5h 3s 2c", true, -1},
    {'R', "Ah 2c 3d 4s 5h", "6c 4d 3h 2s Ac", true, 1},
    {'R', "Ac Ad 2c 3c 4c", "Kc Qd Jh 9s 8c", true, -1},
    {'R', "6c 4d 3h 2s Ac", "6c 5d 3h 2s Ac", true, 1},
    {'R', "Ac Ad 2c 3c 4c", "2c 2d 3c 4c 5c", true, 1},    // aces are the lowest pair
    {'P', "Ah 2c 3d 4s 5h", "8c 7d 4h 3s 2c", false, -1},  // low side: smaller is kept
    {'P', "8c 7d 4h 3s 2c", "8c 6d 4h 3s 2c", false, 1},
    {'P', "Ah 2c 3d 4s 5h", "2h 3c 4d 5s Ad", false, 0},
    {'P', "8c 7d 4h 3s 2c", "9c 4d 3h 2s Ac", false, -1},
    {'B', "Ac 2d 3h 4s", "Kc Qd Jh 10s", true, 1},
    {'B', "Kc Qd Jh 10s", "Ac 2d 3h 3s", true, 1},  // four cards beat three
    {'B', "Ks 2s Ah 3h", "Ks 2s Ah 3c", true, -1},
    {'E', "7c 5d 4h 3s 2c", "8c 5d 4h 3s 2c", false, -1},
    {'C', "Ah 2c 3d 4s 5h", "6c 4d 3h 2s Ac", false, -1},
};

TEST(HandevalCombination, GoldenOrderings) {
    for (const auto& tc : kOrderCases) {
        SCOPED_TRACE(std::string(1, tc.letter) + " " + tc.a + " vs " + tc.b);
        const CCombination a(tc.letter, 0, cards(tc.a), tc.high);
        const CCombination b(tc.letter, 0, cards(tc.b), tc.high);
        EXPECT_EQ(sign(a.compare(b)), tc.expected);
        // Swapping the hands must flip the sign, and the key must give the same sign as compare on
        // either side, with no inversion for lows.
        EXPECT_EQ(sign(b.compare(a)), -tc.expected);
        EXPECT_EQ(keyOrder(a, b), tc.expected);
    }
}

TEST(HandevalCombination, EmptyCombinationOrder) {
    // An empty high hand sorts below even a lone deuce.
    const CCombination emptyHigh('P');
    const CCombination someHigh('P', 0, cards("2c"), true);
    EXPECT_GT(someHigh.compare(emptyHigh), 0);
    EXPECT_LT(emptyHigh.compare(someHigh), 0);

    // On the low side the empty hand must be the greater one. Smaller is better there, so sorting
    // it below would let a missing low beat a wheel.
    CCombination emptyLow('P', 0, {}, false);
    const CCombination someLow('P', 0, cards("Ah 2c 3d 4s 5h"), false);
    EXPECT_GT(emptyLow.compare(someLow), 0);
    EXPECT_LT(someLow.compare(emptyLow), 0);
    EXPECT_EQ(emptyLow.compare(emptyLow), 0);
}

TEST(HandevalCombination, FailuresKeepTheCombination) {
    struct SCase {
        char letter;
        bool high;
        const char* text;
    };
    const SCase sizeCases[] = {
        {'H', true,
         "Combination size must be not more than 5 for high combination or 0 for low combination"},
        {'P', false, "Combination size must be not more than 5"},
        {'B', true,
         "Combination size must be not more than 4 for high combination or 0 for low combination"},
    };
    for (const auto& tc : sizeCases) {
        // Starting empty makes any card left behind by the refused six-card call show up in
        // isEmpty below.
        CCombination c(tc.letter, 0, {}, tc.high);
        // A try block is used instead of EXPECT_THROW because the message is checked too;
        // ADD_FAILURE reports the case where nothing is thrown.
        try {
            c.setCards(cards("As Ks Qs Js 10s 9s"), 3);
            ADD_FAILURE() << "no failure for " << tc.letter;
        } catch (const kel::base::ELogicError& e) {
            EXPECT_STREQ(e.what(), tc.text);
        }
        EXPECT_TRUE(c.isEmpty());
    }

    CCombination c('H', 0, cards("As Ks"), true);
    // The first code is legal and the second is not, so a version that stored cards while
    // validating them would be caught below: card(1) must still be 47, the king of spades (11 * 4
    // + 3).
    EXPECT_THROW(c.setCards({51, 60}, 0), kel::base::ELogicError);  // no such card
    EXPECT_THROW(c.setCards({-5}, 0), kel::base::ELogicError);
    EXPECT_EQ(c.category(), 0);
    EXPECT_EQ(c.card(0), 51);
    EXPECT_EQ(c.card(1), 47);
    // The second constructor argument is refused at 52 and at -1, with EInvalidArgument and not
    // the ELogicError that setCards raises for bad cards.
    EXPECT_THROW(CCombination('H', 52), kel::base::EInvalidArgument);
    EXPECT_THROW(CCombination('H', -1), kel::base::EInvalidArgument);

    const CCombination holdem('H', 0, cards("2c"), true);
    // Both hands hold the same single card, so the differing letter is the only cause of the
    // failure.
    for (char other : {'O', '6'}) {
        try {
            holdem.compare(CCombination(other, 0, cards("2c"), true));
            ADD_FAILURE();
        } catch (const kel::base::ELogicError& e) {
            EXPECT_STREQ(e.what(), "Cannot compare combinations of different game types");
        }
    }
}

TEST(HandevalCombination, CardQueries) {
    const CCombination razz('R', 0, cards("Ah 2c 3d 4s 5h"), true);
    // The two lists differ in where the ace goes: displayCards puts the razz ace last, as it
    // counts, while handCards keeps the order by code with the ace first.
    EXPECT_EQ(razz.displayCards(), cards("5h 4s 3d 2c Ah"));
    EXPECT_EQ(razz.handCards(), cards("Ah 5h 4s 3d 2c"));
    EXPECT_TRUE(razz.checkRazzWheel());
    EXPECT_TRUE(razz.containsCard(cards("Ah")[0]));
    EXPECT_FALSE(razz.containsCard(Zevaz::kHiddenCard));
    EXPECT_EQ(razz.countCommonCards(cards("Ah 2c 9c")), 2);
    EXPECT_EQ(razz.countCommonCards({}), 0);

    const CCombination two('H', 0, cards("Kc Kd"), true);
    // handCards returns all five places even when only two are filled.
    EXPECT_EQ(two.handCards().size(), 5u);
    // The count goes by the codes asked for, not by the places that match: three places are empty
    // here, yet one hidden code counts once.
    EXPECT_EQ(two.countCommonCards({Zevaz::kHiddenCard}), 1);  // an empty place
    EXPECT_TRUE(two.isKingsOrBetter());
    EXPECT_FALSE(CCombination('H', 0, cards("Qc Qd As"), true).isKingsOrBetter());
    // Two pair qualifies whatever its ranks, here deuces and treys, while a single pair of queens
    // above does not, even with an ace beside it.
    EXPECT_TRUE(CCombination('H', 0, cards("2c 2d 3c 3d"), true).isKingsOrBetter());

    const CCombination fullHouse('H', 0, cards("2h 2d 2c Ks Kh"), true);
    EXPECT_EQ(fullHouse.tripsRank(), 0);
    // In a full house both groups answer as pairs, the higher first: kings (11), then deuces (0).
    // tripsRank names the deuces as well.
    EXPECT_EQ(fullHouse.firstPairRank(), 11);
    EXPECT_EQ(fullHouse.secondPairRank(), 0);
    EXPECT_TRUE(fullHouse.isFullHouse());
    // Unpaired ranks are numbered from 1, highest first. Beside the jacks stand 9, 4 and 2, so
    // number 2 is the four, whose rank is 2.
    EXPECT_EQ(CCombination('H', 0, cards("Jc Jd 9h 4s 2h"), true).unpairedRank(2), 2);

    const CCombination straight('H', 0, cards("Ac Kd Qh Js 10c"), true);
    // The same cards under other rules: ten to ace is still a straight for 'D', but 'R' knows no
    // straights and gives 0. The source hand stays an ace-high straight, as the last check shows.
    EXPECT_EQ(straight.reevaluateAs('D').category(), 4);
    EXPECT_EQ(straight.reevaluateAs('R').category(), 0);
    EXPECT_TRUE(straight.isAceHighStraight());
}

// Badugi choice by the subset list as described for the game: places sorted by descending
// code, aces moved behind under ace-low, every subset visited in creation order.
std::vector<CardCode> referenceBadugi(std::vector<CardCode> hand, bool aceLow) {
    // Sorting through reverse iterators gives descending codes.
    std::sort(hand.rbegin(), hand.rend());
    std::vector<CardCode> order;
    for (CardCode c : hand)
        if (!(aceLow && (c >> 2) == 12))
            order.push_back(c);
    // Aces are appended from the back of the sorted hand, so several aces follow the other cards
    // in ascending suit order. This order decides which subset is created first, and so which one
    // wins a tie.
    if (aceLow)
        for (auto it = hand.rbegin(); it != hand.rend(); ++it)
            if ((*it >> 2) == 12)
                order.push_back(*it);
    // An ace ranks as -2 under ace-low, below the deuce's 0.
    auto rankOf = [aceLow](CardCode c) { return aceLow && (c >> 2) == 12 ? -2 : c >> 2; };
    std::vector<std::vector<CardCode>> subsets(1);
    for (CardCode c : order) {
        // The size is read anew on each step, so copies pushed during the pass are visited with
        // the same card. The pass still ends, because each copy is one card shorter and an empty
        // subset accepts any card.
        for (size_t s = 0; s < subsets.size(); ++s) {
            std::vector<CardCode>& subset = subsets[s];
            // Looking at the last card is enough, since equal ranks are adjacent in the order
            // built above.
            const bool sameRank = !subset.empty() && (subset.back() >> 2) == (c >> 2);
            auto sameSuit = std::find_if(subset.rbegin(), subset.rend(),
                                         [c](CardCode d) { return (d & 3) == (c & 3); });
            if (!sameRank && sameSuit == subset.rend()) {
                subset.push_back(c);
                continue;
            }
            // The subset without the card in conflict is stored and takes c when the loop reaches
            // it. With Qs Jh 2d and then Ad, the suit clash yields the copy Qs Jh, which grows to
            // Qs Jh Ad. The copy is made before push_back, which may move the vector and leave the
            // subset reference dangling.
            std::vector<CardCode> copy = subset;
            // A rank clash is removed first; if a suit clash remains, the copy is split again on
            // its own visit. For a suit clash, rend - sameSuit - 1 turns the reverse iterator into
            // an index from the front.
            copy.erase(sameRank ? copy.end() - 1 : copy.begin() + (subset.rend() - sameSuit - 1));
            subsets.push_back(copy);
        }
    }
    const std::vector<CardCode>* best = &subsets[0];
    for (const auto& subset : subsets) {
        if (subset.size() != best->size()) {
            if (subset.size() > best->size())
                best = &subset;
            continue;
        }
        // Among subsets of equal size the first differing rank from the front decides, and the
        // lower one wins. Qs Jh Ad beats Qs Jh 2d because -2 is below 0. With all ranks equal the
        // earlier subset stays.
        for (size_t i = 0; i < subset.size(); ++i) {
            if (rankOf(subset[i]) != rankOf((*best)[i])) {
                if (rankOf(subset[i]) < rankOf((*best)[i]))
                    best = &subset;
                break;
            }
        }
    }
    return *best;
}

// Every badugi hand of up to four cards: the chosen cards are those of the subset list, are
// distinct in rank and suit, and are as many as the best such subset holds; the places come
// in any input order.
TEST(HandevalCombination, BadugiPicksTheLargestValidSubset) {
    for (char letter : {'B', 'E'}) {
        const bool aceLow = letter == 'B';
        auto check = [&](const std::vector<CardCode>& hand) {
            int most = 0;
            // Each bit of the mask selects one card. A subset is valid when no rank or suit bit is
            // set twice, so most becomes the size of the largest badugi. It starts from mask 1,
            // which leaves most at 0 for an empty hand.
            for (unsigned subset = 1; subset < (1u << hand.size()); ++subset) {
                unsigned ranks = 0, suits = 0;
                int size = 0;
                bool valid = true;
                for (size_t i = 0; i < hand.size(); ++i) {
                    if (!(subset & (1u << i)))
                        continue;
                    const unsigned rank = 1u << (hand[i] >> 2);
                    const unsigned suit = 1u << (hand[i] & 3);
                    valid = valid && !(ranks & rank) && !(suits & suit);
                    ranks |= rank;
                    suits |= suit;
                    ++size;
                }
                if (valid)
                    most = std::max(most, size);
            }
            // Reversing and then rotating by half feeds the cards neither ascending nor
            // descending: a, b, c, d arrives as b, a, d, c.
            std::vector<CardCode> shuffled(hand.rbegin(), hand.rend());
            std::rotate(shuffled.begin(), shuffled.begin() + shuffled.size() / 2, shuffled.end());
            const CCombination badugi(letter, 0, shuffled, true);
            const std::vector<CardCode> places = placesOf(badugi);
            // Four kept cards must give -85 - 4 = -89; the empty hand has category 0. A failing
            // ASSERT leaves only this lambda, so the loops go on with the next hand.
            ASSERT_EQ(badugi.category(), most == 0 ? 0 : -85 - most)
                << ::testing::PrintToString(hand);
            ASSERT_EQ(places, referenceBadugi(hand, aceLow))
                << letter << " " << ::testing::PrintToString(hand);
            unsigned ranks = 0, suits = 0;
            for (CardCode code : places) {
                ASSERT_NE(std::find(hand.begin(), hand.end(), code), hand.end());
                ASSERT_FALSE(ranks & (1u << (code >> 2)));
                ASSERT_FALSE(suits & (1u << (code & 3)));
                ranks |= 1u << (code >> 2);
                suits |= 1u << (code & 3);
            }
        };
        check({});
        // Strictly rising indices visit each set of distinct cards once; input order is varied
        // inside check instead.
        for (int a = 0; a < 52; ++a) {
            check({a});
            for (int b = a + 1; b < 52; ++b) {
                check({a, b});
                for (int c = b + 1; c < 52; ++c) {
                    check({a, b, c});
                    // A repeated code is accepted too.
                    check({a, a, b, c});
                    check({a, b, b, c});
                    check({a, b, c, c});
                    for (int d = c + 1; d < 52; ++d)
                        check({a, b, c, d});
                }
            }
        }
    }
}

TEST(HandevalCombination, PlacesAreSortedWhateverTheInputOrder) {
    std::vector<CardCode> hand = cards("As 10h 10c 4d 2s");
    // next_permutation returns false on wrapping round to ascending order, so the loop must start
    // there to cover all 120 orders.
    std::sort(hand.begin(), hand.end());
    do {
        const CCombination c('H', 0, hand, true);
        ASSERT_EQ(placesOf(c), cards("As 10h 10c 4d 2s"));
        ASSERT_EQ(c.category(), 1);
    } while (std::next_permutation(hand.begin(), hand.end()));
}

// Every five-card hand of the deck, by category.
TEST(HandevalCombination, AllFiveCardHandsHaveTheKnownCategoryCounts) {
    // The category serves directly as an index, which works because 'H' stays within 0 to 9; a
    // letter with negative categories could not be tallied this way.
    std::array<long, 10> counts{};
    std::vector<CardCode> hand(5);
    for (int a = 0; a < 52; ++a)
        for (int b = a + 1; b < 52; ++b)
            for (int c = b + 1; c < 52; ++c)
                for (int d = c + 1; d < 52; ++d)
                    for (int e = d + 1; e < 52; ++e) {
                        hand = {a, b, c, d, e};
                        const CCombination combination('H', 0, hand, true);
                        ++counts[static_cast<size_t>(combination.category())];
                    }
    // Ten top cards in four suits make 40 straight flushes, four of them royal. The counts add up
    // to 2598960, the number of five-card hands in 52 cards.
    EXPECT_EQ(counts[9] + counts[8], 40);
    EXPECT_EQ(counts[9], 4);
    EXPECT_EQ(counts[7], 624);
    EXPECT_EQ(counts[6], 3744);
    EXPECT_EQ(counts[5], 5108);
    EXPECT_EQ(counts[4], 10200);
    EXPECT_EQ(counts[3], 54912);
    EXPECT_EQ(counts[2], 123552);
    EXPECT_EQ(counts[1], 1098240);
    EXPECT_EQ(counts[0], 1302540);
}

// The one-number order used by the searches must agree with compare everywhere, for
// every rule set, side and hand size.
TEST(HandevalCombination, StrengthKeyAgreesWithCompare) {
    // The fixed seed repeats the same hands from run to run, though std::shuffle may deal
    // differently under another standard library.
    std::mt19937 rng(20261213);
    const std::string letters = "H6KQJOPX2Y4SRTDBECG13NZ";
    for (char letter : letters) {
        for (bool high : {true, false}) {
            // An empty hand is built just to ask how many cards this side takes; 0 means the side
            // is skipped.
            const CCombination probe(letter, 0, {}, high);
            const int size = high ? probe.highHandSize() : probe.lowHandSize();
            if (size == 0)
                continue;
            std::vector<CCombination> hands;
            for (int n = 0; n < 3000; ++n) {
                // A narrow deck now and then, so that every category turns up.
                std::vector<CardCode> deck;
                const bool narrow = n % 2 == 0;
                // The narrow deck covers six neighbouring ranks plus the aces, in two to four
                // suits. A start of 3 gives fives to tens and aces, and two suits make that 14
                // cards. Even the smallest deck, 6 ranks by 2 suits, has 12 cards, enough for any
                // count drawn below.
                const int lowRankOf = narrow ? static_cast<int>(rng() % 8) : 0;
                for (int code = 0; code < 52; ++code) {
                    const int rank = code >> 2;
                    if (!narrow || (rank >= lowRankOf && rank < lowRankOf + 6) || rank == 12)
                        if (!narrow || (code & 3) < 2 + static_cast<int>(n % 3))
                            deck.push_back(code);
                }
                std::shuffle(deck.begin(), deck.end(), rng);
                // Every fifth hand has a random size from empty to full, so that partial hands are
                // ordered too.
                const int count = n % 5 == 0 ? static_cast<int>(rng() % (size + 1)) : size;
                hands.emplace_back(letter, 0,
                                   std::vector<CardCode>(deck.begin(), deck.begin() + count), high);
            }
            for (size_t i = 0; i + 1 < hands.size(); ++i) {
                // Each hand meets its neighbour and a scattered partner. For i = 0 the second
                // index is 0 as well, which checks that a hand equals itself.
                for (size_t j : {i + 1, (i * 7919) % hands.size()}) {
                    const auto& a = hands[i];
                    const auto& b = hands[j];
                    // Agreement is asserted only between hands that show the same number of cards.
                    if (a.displayCards().size() != b.displayCards().size())
                        continue;
                    ASSERT_EQ(sign(a.compare(b)), keyOrder(a, b))
                        << letter << (high ? " high " : " low ") << a.description().c_str()
                        << " vs " << b.description().c_str();
                }
            }
        }
    }
}

}  // namespace
