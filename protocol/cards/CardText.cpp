#include "protocol/cards/CardText.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "base/text/Exceptions.h"
#include "protocol/cards/CardsSet.h"

using kel::base::CStringUtf8;

namespace Zevaz {

namespace {

constexpr const char* kRankSymbols[] = {"2", "3",  "4", "5", "6", "7", "8",
                                        "9", "10", "J", "Q", "K", "A", "Joker"};
constexpr const char* kRankNames[] = {"Deuce", "Three", "Four", "Five",  "Six",  "Seven", "Eight",
                                      "Nine",  "Ten",   "Jack", "Queen", "King", "Ace"};
constexpr const char* kSuitLetters[] = {"c", "d", "h", "s"};
constexpr const char* kSuitNames[] = {"clubs", "diamonds", "hearts", "spades"};

template <std::size_t N>
const char* lookup(const char* const (&table)[N], int index) {
    auto i = static_cast<unsigned>(index);
    return i < N ? table[i] : "";
}

template <class Range, class Append>
CStringUtf8 joined(const Range& values, const char* separator, Append append) {
    CStringUtf8 out;
    bool first = true;
    for (const auto& value : values) {
        if (!first)
            out.append(separator);
        first = false;
        append(out, value);
    }
    return out;
}

void appendCard(CStringUtf8& out, CardCode code) {
    out.append(cardText(code));
}

// Reads numbers and single characters the way a C-locale input stream does.
class CNumberScanner {
public:
    explicit CNumberScanner(const CStringUtf8& text) : m_pos(text.begin()), m_end(text.end()) {}

    // Leading white space skipped, optional sign, at least one digit, in range.
    bool readInt(std::int32_t& value) {
        while (m_pos < m_end && isSpace(*m_pos))
            ++m_pos;
        const char* p = m_pos;
        bool negative = false;
        if (p < m_end && (*p == '+' || *p == '-')) {
            negative = *p == '-';
            ++p;
        }
        if (p == m_end || *p < '0' || *p > '9')
            return false;
        std::int64_t magnitude = 0;
        while (p < m_end && *p >= '0' && *p <= '9') {
            magnitude = magnitude * 10 + (*p - '0');
            if (magnitude > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1)
                return false;
            ++p;
        }
        std::int64_t signedValue = negative ? -magnitude : magnitude;
        if (signedValue > std::numeric_limits<std::int32_t>::max())
            return false;
        value = static_cast<std::int32_t>(signedValue);
        m_pos = p;
        return true;
    }

    bool readChar(char& c) {
        if (m_pos == m_end)
            return false;
        c = *m_pos++;
        return true;
    }

private:
    static bool isSpace(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }

    const char* m_pos;
    const char* m_end;
};

}  // namespace

const char* rankSymbol(int index) {
    return lookup(kRankSymbols, index);
}
const char* rankName(int index) {
    return lookup(kRankNames, index);
}
const char* rankNamePlural(int index) {
    static const std::vector<std::string> plurals = [] {
        std::vector<std::string> names;
        for (const char* name : kRankNames)
            names.push_back(std::string(name) + (std::strcmp(name, "Six") == 0 ? "es" : "s"));
        return names;
    }();
    auto i = static_cast<unsigned>(index);
    return i < plurals.size() ? plurals[i].c_str() : "";
}
const char* suitLetter(int index) {
    return lookup(kSuitLetters, index);
}
const char* suitName(int index) {
    return lookup(kSuitNames, index);
}

int rankIndexOfSymbol(const CStringUtf8& text) {
    for (int i = 0; i < kRankCount; ++i) {
        if (text == kRankSymbols[i])
            return i;
    }
    return -1;
}

int suitIndexOfLetter(const CStringUtf8& text) {
    for (int i = 0; i < kSuitCount; ++i) {
        if (text == kSuitLetters[i])
            return i;
    }
    return -1;
}

CStringUtf8 cardText(CardCode code, bool masked) {
    if (code == kHiddenCard)
        return CStringUtf8("##");
    if (masked)
        return CStringUtf8("**");
    int rank = cardRank(code);
    if (rank == kRankJoker)
        return CStringUtf8("Joker");
    CStringUtf8 out(rankSymbol(rank));
    out.append(suitLetter(cardSuit(code)));
    return out;
}

CStringUtf8 cardsText(const std::vector<CardCode>& cards) {
    CStringUtf8 out("{");
    out.append(joined(cards, " ", appendCard));
    out.appendAscii('}');
    return out;
}

CStringUtf8 cardsTextBracketed(const std::vector<CardCode>& cards) {
    CStringUtf8 out("[");
    out.append(joined(cards, " ", appendCard));
    out.appendAscii(']');
    return out;
}

CStringUtf8 cardNamesText(const std::vector<CardCode>& cards) {
    return joined(cards, ";", appendCard);
}

CStringUtf8 cardsSetText(const CCardsSet& set) {
    CStringUtf8 out("{");
    out.append(joined(set.cards(), " ", appendCard));
    const auto& groups = set.groups();
    if (set.hasRows()) {
        static const char* const labels[] = {" (f=", " m=", " b="};
        for (std::size_t row = 0; row < 3; ++row) {
            out.append(labels[row]);
            out.appendInt(row < groups.size() ? groups[row] : 0);
        }
        out.appendAscii(')');
    } else if (!groups.empty()) {
        out.append(" (");
        for (std::int32_t size : groups) {
            out.appendInt(size);
            out.appendAscii(' ');
        }
        out.appendAscii(')');
    }
    out.appendAscii('}');
    return out;
}

CStringUtf8 cardsSetCodesText(const CCardsSet& set) {
    CStringUtf8 out = intListText(set.cards());
    for (std::int32_t size : set.groups()) {
        out.appendAscii('-');
        out.appendInt(size);
    }
    return out;
}

CStringUtf8 intListText(const std::vector<std::int32_t>& values) {
    return joined(values, ";", [](CStringUtf8& out, std::int32_t v) { out.appendInt(v); });
}

CStringUtf8 indexListText(const std::vector<std::int32_t>& values) {
    return joined(values, ";", [](CStringUtf8& out, std::int32_t v) {
        out.appendUInt(static_cast<std::uint32_t>(v) + 1u);
    });
}

std::vector<std::int32_t> parseIntList(const CStringUtf8& text) {
    std::vector<std::int32_t> values;
    CNumberScanner scanner(text);
    std::int32_t value = 0;
    char separator = 0;
    while (scanner.readInt(value)) {
        values.push_back(value);
        if (!scanner.readChar(separator))
            break;
    }
    return values;
}

std::vector<std::int32_t> parseIndexList(const CStringUtf8& text) {
    std::vector<std::int32_t> values = parseIntList(text);
    for (auto& v : values)
        v = static_cast<std::int32_t>(static_cast<std::uint32_t>(v) - 1u);
    return values;
}

void parseCardsSetCodes(const CStringUtf8& text, CCardsSet& set) {
    set.clear();
    CNumberScanner scanner(text);
    std::int32_t value = 0;
    char separator = 0;
    // A number no card code can be ends the cards like any unreadable place.
    while (scanner.readInt(value) && isCardCode(value)) {
        set.append({value});
        if (!scanner.readChar(separator))
            return;
        if (separator == '-') {
            // The first "-" ends the cards; the group sizes follow.
            while (scanner.readInt(value)) {
                set.addGroup(value);
                if (!scanner.readChar(separator) || separator != '-')
                    return;
            }
            return;
        }
    }
}

void parseCardNames(const CStringUtf8& text, CCardsSet& set) {
    set.clear();
    for (const CStringUtf8& piece : text.split(CStringUtf8(";"))) {
        CStringUtf8 token = piece.trimmed();
        if (token.isEmpty())
            continue;
        if (token == "Joker") {
            set.append({kJokerCard});
            continue;
        }
        std::size_t length = token.length();
        int rank = rankIndexOfSymbol(token.mid(0, length - 1));
        int suit = suitIndexOfLetter(token.mid(length - 1, 1));
        if (rank < 0 || suit < 0)
            throw kel::base::ELogicError("Decode card name error");
        set.append({makeCard(rank, suit)});
    }
}

void sortCardsBySuit(std::vector<CardCode>& cards) {
    std::stable_sort(cards.begin(), cards.end(),
                     [](CardCode a, CardCode b) { return cardSuit(a) < cardSuit(b); });
}

void sortCardsByRank(std::vector<CardCode>& cards) {
    std::stable_sort(cards.begin(), cards.end(),
                     [](CardCode a, CardCode b) { return cardRank(a) < cardRank(b); });
}

}  // namespace Zevaz
