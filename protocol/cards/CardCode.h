#pragma once

#include <cstdint>

namespace Zevaz {

// A card is a small signed code: rank * 4 + suit for the 52 cards, -1 for a
// card whose face is not known, 52 for the joker. One signed byte on the wire.
using CardCode = std::int32_t;

constexpr CardCode kHiddenCard = -1;
constexpr CardCode kJokerCard = 52;
constexpr int kDeckSize = 52;

constexpr int kSuitCount = 4;
constexpr int kRankCount = 13;  // deuce .. ace

// Rank indexes: 0 the deuce .. 12 the ace; 13 the joker.
enum CardRank : int {
    kRankDeuce = 0,
    kRankThree = 1,
    kRankFour = 2,
    kRankFive = 3,
    kRankSix = 4,
    kRankSeven = 5,
    kRankEight = 6,
    kRankNine = 7,
    kRankTen = 8,
    kRankJack = 9,
    kRankQueen = 10,
    kRankKing = 11,
    kRankAce = 12,
    kRankJoker = 13,
};

// Suit indexes, in code order.
enum CardSuit : int {
    kSuitClubs = 0,
    kSuitDiamonds = 1,
    kSuitHearts = 2,
    kSuitSpades = 3,
};

// Every code one signed wire byte can carry; nothing outside is a card.
constexpr CardCode kMinCardCode = -128;
constexpr CardCode kMaxCardCode = 127;
constexpr bool isCardCode(std::int64_t code) {
    return code >= kMinCardCode && code <= kMaxCardCode;
}

// Arithmetic shift: codes below zero keep a negative rank. A value outside the card codes
// ranks just below or above all of them, without any arithmetic on it that could overflow.
constexpr int cardRank(CardCode code) {
    if (code < kMinCardCode)
        return kMinCardCode / 4 - 1;
    if (code > kMaxCardCode)
        return kMaxCardCode / 4 + 1;
    return code >= 0 ? code / 4 : -((-code + 3) / 4);
}
constexpr int cardSuit(CardCode code) {
    return static_cast<int>(static_cast<std::uint32_t>(code) & 3u);
}
constexpr CardCode makeCard(int rank, int suit) {
    return rank * 4 + suit;
}

// One of the 52 faces (not hidden, not a joker).
constexpr bool isDeckCard(CardCode code) {
    return code >= 0 && code < kDeckSize;
}
// Codes 52 to 55 all have rank 13 and count as the joker.
constexpr bool isJoker(CardCode code) {
    return code >= kJokerCard && code <= kJokerCard + 3;
}

static_assert(cardRank(51) == kRankAce && cardSuit(51) == kSuitSpades);
static_assert(cardRank(-1) == -1 && cardSuit(-1) == 3);
static_assert(cardRank(-128) == -32 && cardRank(127) == 31);
static_assert(makeCard(kRankTen, kSuitHearts) == 34);

}  // namespace Zevaz
