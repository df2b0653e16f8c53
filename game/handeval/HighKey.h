#pragma once

// Strength keys of plain high hands straight from rank and suit bit sets, without sorting
// places or walking choices: five cards, the best five of five to seven cards, and the best
// Omaha hand (two own cards and three board cards). Each gives the very key strengthKey
// gives the five cards that win, so keys from here and from there compare as one.
//
// Only for the letters fastHighKeyApplies accepts and for distinct cards of the deck (no
// hidden or repeated card): a repeated card could make a flush with a pair.

#include <cstdint>

#include "game/handeval/HandRanking.h"
#include "protocol/cards/CardCode.h"

namespace Zevaz {
namespace handeval {

// Cards as bits: bit 16 * suit + rank, so that each suit is a rank set of its own.
inline std::uint64_t cardBit(CardCode code) {
    return std::uint64_t{1} << (((code & 3) << 4) | (code >> 2));
}

// A plain high letter ranked with the full deck and the usual order of categories.
inline bool fastHighKeyApplies(const SLetterRules& rules, int lowRank) {
    return isPlainHigh(rules) && !rules.side[kHighSide].deuceSeven && lowRank == 0 &&
           rules.evaluateRules == 0;
}

std::int64_t fastFiveKey(CardCode c0, CardCode c1, CardCode c2, CardCode c3, CardCode c4);
// Best of 5 to 7 cards (hold'em, seven-card stud).
std::int64_t fastBestKey(const CardCode* cards, int count);

// A best hand: its key and its five cards, bit `code` of each. Of equal hands it is the one
// the search keeps: each rank from its highest suits (the choice holding the highest card
// where they differ).
struct SFastBest {
    std::int64_t key;
    std::uint64_t codes;
};

// fastBestKey with the five cards of the hand.
SFastBest fastBestFive(const CardCode* cards, int count);

// The best hand of two of 2 to 7 own cards and three of 3 to 5 board cards.
constexpr int kOmahaMaxOwn = 7;
constexpr int kOmahaMaxBoard = 5;
SFastBest fastOmahaBest(const CardCode* own, int ownCount, const CardCode* board, int boardCount);
// Its key alone.
std::int64_t fastOmahaKey(const CardCode* own, int ownCount, const CardCode* board, int boardCount);

// Category of a key from here (or of strengthKey for the letters above).
inline std::int32_t fastKeyCategory(std::int64_t key) {
    return static_cast<std::int32_t>(static_cast<std::uint64_t>(key) >> 48) - 128;
}

}  // namespace handeval
}  // namespace Zevaz
