/*
 * Helpers for the hand tests: one turns a line of card texts into card codes, the other reduces a
 * number to its sign.
 */
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "protocol/cards/CardCode.h"

namespace handeval_test {

// "As Kd 10h" to card codes; "##" is the hidden card.
inline std::vector<Zevaz::CardCode> cards(const std::string& text) {
    // The position in this list is the rank, from 0 for the deuce to 12 for the ace.
    static const std::string kRanks[] = {"2", "3",  "4", "5", "6", "7", "8",
                                         "9", "10", "J", "Q", "K", "A"};
    static const std::string kSuits = "cdhs";
    std::vector<Zevaz::CardCode> codes;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        if (token == "##") {
            codes.push_back(Zevaz::kHiddenCard);
            continue;
        }
        // Just the last character is the suit, so "10h" splits into "10" and "h".
        const std::string rank = token.substr(0, token.size() - 1);
        const auto suit = kSuits.find(token.back());
        int r = 0;
        while (r < 13 && kRanks[r] != rank)
            ++r;
        // A misspelt card throws, so a test cannot go on with a shorter hand.
        if (r == 13 || suit == std::string::npos)
            throw std::invalid_argument("bad card in test: " + token);
        codes.push_back(Zevaz::makeCard(r, static_cast<int>(suit)));
    }
    return codes;
}

inline int sign(long long v) {
    return (v > 0) - (v < 0);
}

}  // namespace handeval_test
