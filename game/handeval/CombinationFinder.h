#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"
#include "game/handeval/Combination.h"
#include "protocol/cards/CardCode.h"

namespace Zevaz {

class CCardsSet;
class CGameParameters;

// The cards of one player (own and board, each marked with its origin) and the searches
// over every allowed choice of them: the best high hand, the best low hand, or every
// choice of one category.
class CCombinationFinder {
public:
    static constexpr std::size_t kMaxCards = 18;

    // Own cards first, then board cards. More than 18 cards, or a code that is neither a
    // card of the deck nor hidden, raises kel::base::EInvalidArgument.
    CCombinationFinder(std::int32_t gameType, const std::vector<CardCode>& ownCards,
                       const std::vector<CardCode>& boardCards, std::uint32_t ownCardsUsed,
                       std::uint32_t boardCardsUsed, CardCode lowestCard = 0);

    CCombination bestHigh() const;
    // The same hand as bestHigh by the general search over every choice; bestHigh takes
    // shortcuts for plain high letters and must agree with it.
    CCombination bestHighBySearch() const;
    CCombination bestLow() const;
    // Every choice whose high ranking, filtered by the category, yields it.
    std::vector<CCombination> findAll(std::int32_t category, bool allowMissing) const;

private:
    enum : std::uint8_t { kOriginFree = 0, kOriginOwn = 1, kOriginBoard = 2 };
    struct SEntry {
        CardCode card;
        std::uint8_t origin;
    };
    struct SSearch;

    // bestHigh of any five cards of a plain high letter, the pool ranked at once; else the
    // search.
    CCombination bestOfPoolOrSearch() const;
    void prepare(SSearch& search, int side) const;
    template <class Leaf>
    void forEachChoice(const SSearch& search, Leaf&& leaf) const;

    std::int32_t m_gameType;
    std::uint32_t m_cardCount = 0;
    std::uint32_t m_ownCardsUsed;
    std::uint32_t m_boardCardsUsed;
    std::uint32_t m_ownCardCount = 0;
    std::uint32_t m_boardCardCount = 0;
    CardCode m_lowestCard;
    SEntry m_pool[kMaxCards];
};

// Category code of a combination letter ('A' 9 .. 'V' -93); 0 for any other character.
std::int32_t combinationCodeOfLetter(char letter);

// What a combination text from the server says.
struct SCombinationText {
    std::int32_t category = 0;
    std::vector<CardCode> cards;
    std::int32_t gameType = 'H';
    bool isLow = false;
};

// Longer than 5 bytes, byte 1 '.', byte 0 'J' or a letter with a non-zero code.
bool isCombinationText(const kel::base::CStringUtf8& text);
// The card codes of a combination text; empty when it is none.
std::vector<CardCode> combinationTextCards(const kel::base::CStringUtf8& text);
SCombinationText parseCombinationText(const kel::base::CStringUtf8& text);
// The combination the text describes (category as sent); the empty 'H' combination for a
// text that is none. Bad card codes or too many cards raise kel::base::ELogicError.
CCombination combinationFromText(const kel::base::CStringUtf8& text);

// Whether the three rows of a Chinese poker card set are in a valid order.
bool isRowsOrderValid(const CGameParameters& parameters, const std::vector<CardCode>& boardCards,
                      const CCardsSet& cards);

}  // namespace Zevaz
