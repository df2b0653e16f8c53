#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"
#include "game/handeval/HandRanking.h"
#include "protocol/cards/CardCode.h"

namespace Zevaz {

class CCombinationFinder;
class CCombination;
CCombination combinationFromText(const kel::base::CStringUtf8& text);

// Five cards of one hand under the rules of one game type, with the category and what
// orders it against another hand of the same game. A plain value (no heap): the rules of
// its letter are shared static data.
//
// Categories: 9 royal flush, 8 straight flush, 7 four of a kind, 6 full house, 5 flush,
// 4 straight, 3 three of a kind, 2 two pair, 1 pair, 0 high card or nothing made;
// -1..-4 eight- to five-low of the split games; -79 razz five; -86..-89 badugi of one to
// four cards; -111..-93 the named 2-7 lows.
class CCombination {
public:
    // Empty combination. A lowest card of 0 becomes the short deck's lowest card for '6',
    // 'K' and 'Q'. A lowest card that is no card of the deck raises
    // kel::base::EInvalidArgument.
    explicit CCombination(std::int32_t gameType = 'H', CardCode lowestCard = 0);
    // Sets the cards and ranks them for the high or the low side.
    CCombination(std::int32_t gameType, CardCode lowestCard, const std::vector<CardCode>& cards,
                 bool forHigh);

    // At most the side's hand size of cards (codes -1 to 51), sorted into the places.
    // Throws kel::base::ELogicError and keeps the previous places on a bad list.
    void setCards(const std::vector<CardCode>& cards, std::int32_t category);
    void evaluateForHigh(std::int32_t categoryFilter = 0, bool allowMissing = false);
    void evaluateForLow();
    // Positive when this ranks above other in the order the searches use (they keep the
    // greatest high and the smallest low), 0 when equal.
    std::int32_t compare(const CCombination& other) const;
    // Orders hands of one letter and side as compare does, as one number.
    std::int64_t strengthKey() const;
    kel::base::CStringUtf8 description() const;
    // The name players read: a hand ranked as a low is named by its cards from the top
    // ("7-5-4-3-2", "4-3-2-A"), not as a high card; every other hand is its description.
    kel::base::CStringUtf8 handName() const;
    CCombination reevaluateAs(std::int32_t gameType) const;

    std::vector<CardCode> handCards() const;
    std::vector<CardCode> displayCards() const;
    bool containsCard(CardCode code) const;
    std::int32_t countCommonCards(const std::vector<CardCode>& cards) const;
    bool isKingsOrBetter() const;

    // Queries on the sorted places.
    std::int32_t countRank(int rank) const;
    std::int32_t firstPairIndex() const;
    std::int32_t secondPairIndex() const;
    std::int32_t firstPairRank() const;
    std::int32_t secondPairRank() const;
    std::int32_t tripsRank() const;
    std::int32_t unpairedRank(int n) const;
    bool isStraight(bool allowMissing = false) const;
    bool isFlush(bool allowMissing = false) const;
    bool isStraightFlush() const;
    bool isRoyalFlush() const;
    bool isAceHighStraight() const;
    bool isFourOfAKind() const;
    bool isThreeOfAKind() const;
    bool isFullHouse() const;
    bool hasPair() const;
    bool hasTwoPair() const;
    bool isSpecialLowGame() const;
    std::int32_t highHandSize() const;
    std::int32_t lowHandSize() const;
    bool allowsStraightsAndFlushes() const;
    bool allowsPairs() const;
    bool checkRazzWheel() const;

    // Steps of compare on their own.
    std::int32_t compareKickers(const CCombination& other) const;
    std::int32_t compareRankVectors(const CCombination& other) const;
    std::int32_t compareBySuits(const CCombination& other) const;
    std::vector<std::int32_t> rankVector() const;

    std::int32_t gameType() const { return m_gameType; }
    std::int32_t category() const { return m_category; }
    const CardCode* cards() const { return m_cards; }
    CardCode card(int place) const { return m_cards[place]; }
    bool isLow() const { return m_isLow; }
    std::int32_t evaluateRules() const { return m_rules->evaluateRules; }
    bool suitTieBreak() const { return m_rules->suitTieBreak; }
    CardCode lowestCard() const { return m_lowestCard; }
    // No category made and no cards.
    bool isEmpty() const { return m_category == 0 && m_cards[0] == kHiddenCard; }

private:
    friend class CCombinationFinder;
    friend CCombination combinationFromText(const kel::base::CStringUtf8& text);

    const handeval::SSideRules& side() const {
        return m_rules->side[m_isLow ? kLowSideIndex : kHighSideIndex];
    }
    int rankAt(int place) const { return handeval::placeRank(m_cards[place]); }
    int adjusted(int rank) const;
    int lowRank() const { return m_lowestCard >> 2; }
    std::int32_t compareSameCategory(const CCombination& other) const;
    void fillRankVector(std::int32_t (&vector)[handeval::kPlaces]) const;

    static constexpr int kHighSideIndex = 0;
    static constexpr int kLowSideIndex = 1;

    std::int32_t m_gameType;
    const handeval::SLetterRules* m_rules;
    std::int32_t m_category = 0;
    CardCode m_cards[handeval::kPlaces] = {kHiddenCard, kHiddenCard, kHiddenCard, kHiddenCard,
                                           kHiddenCard};
    bool m_isLow = false;
    CardCode m_lowestCard = 0;
};

}  // namespace Zevaz
