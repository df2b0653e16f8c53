#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"
#include "protocol/cards/CardCode.h"

namespace Zevaz {

class CCardsSet;

// Fixed tables (not translated). Out-of-range indexes, negative ones included, give "".
const char* rankSymbol(int index);      // "2" .. "A", 13 "Joker"
const char* rankName(int index);        // "Deuce" .. "Ace"
const char* rankNamePlural(int index);  // "Deuces", "Sixes", "Aces"
const char* suitLetter(int index);      // "c", "d", "h", "s"
const char* suitName(int index);        // "clubs" .. "spades"
// Index 0..12 of the rank symbol equal to text ("Joker" is not searched), else -1.
int rankIndexOfSymbol(const kel::base::CStringUtf8& text);
int suitIndexOfLetter(const kel::base::CStringUtf8& text);

// "##" hidden, "**" masked, "Joker", else rank symbol and suit letter ("As", "10h").
kel::base::CStringUtf8 cardText(CardCode code, bool masked = false);
// "{As Kd}"; "[As Kd]"; "As;Kd".
kel::base::CStringUtf8 cardsText(const std::vector<CardCode>& cards);
kel::base::CStringUtf8 cardsTextBracketed(const std::vector<CardCode>& cards);
kel::base::CStringUtf8 cardNamesText(const std::vector<CardCode>& cards);
// "{Ah Kh Qh (f=1 m=1 b=1)}", "{2c 3c (1 1 )}", "{}".
kel::base::CStringUtf8 cardsSetText(const CCardsSet& set);
// "12;45;33-1-2": the codes, then "-" and each group size.
kel::base::CStringUtf8 cardsSetCodesText(const CCardsSet& set);
// Signed decimals joined by ";".
kel::base::CStringUtf8 intListText(const std::vector<std::int32_t>& values);
// Each value plus one (positions written from 1), joined by ";".
kel::base::CStringUtf8 indexListText(const std::vector<std::int32_t>& values);

// Older names of the same texts.
inline kel::base::CStringUtf8 cardListText(const std::vector<CardCode>& cards) {
    return cardsText(cards);
}
inline kel::base::CStringUtf8 cardsSetCodeText(const CCardsSet& set) {
    return cardsSetCodesText(set);
}

// A number, then exactly one separator character, repeated; stops silently at the
// first place where no number can be read.
std::vector<std::int32_t> parseIntList(const kel::base::CStringUtf8& text);
std::vector<std::int32_t> parseIndexList(const kel::base::CStringUtf8& text);
// Reads a code list text back; stops silently at the first unreadable place (a number
// outside the card codes included).
void parseCardsSetCodes(const kel::base::CStringUtf8& text, CCardsSet& set);
// Reads "As; 10h;;Joker"; a token that is no card name raises kel::base::ELogicError
// "Decode card name error" (the cards before it stay).
void parseCardNames(const kel::base::CStringUtf8& text, CCardsSet& set);

// Ascending by suit index, resp. by rank.
void sortCardsBySuit(std::vector<CardCode>& cards);
void sortCardsByRank(std::vector<CardCode>& cards);

}  // namespace Zevaz
