#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"

namespace Zevaz {
class ILocalizedTexts;
}

namespace Zevaz::utils {

// The nick last searched in the player search, and whether that search found nobody. The
// "nick" column of the tables list shows the nick, or "not found".
kel::base::CStringUtf8& lastSearchedNick();
bool& lastSearchFoundNobody();

// Three-way orders: negative, zero or positive.
template <class T>
int threeWay(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}
int threeWayTexts(const kel::base::CStringUtf8& a, const kel::base::CStringUtf8& b);

// An order over a chain of keys: the first key that differs decides.
class KeyChainOrder {
public:
    explicit KeyChainOrder(bool ascending) : m_ascending(ascending) {}
    // A key compared in the sort's direction, and one compared the same way in both.
    void directed(int order) { fixed(m_ascending ? order : -order); }
    void fixed(int order) {
        if (m_result == 0)
            m_result = order;
    }
    bool decided() const { return m_result != 0; }
    int result() const { return m_result; }

private:
    bool m_ascending;
    int m_result = 0;
};

// What the cells of both lists share: money in the record's money type (template, whole part,
// no zero fraction), the none-value text, the label of a style JSON text (empty unless valid).
kel::base::CStringUtf8 listMoneyText(std::int64_t amount, std::int32_t moneyType);
// A seat's chips in a list: always with their fraction, as the table's plates show them, so
// that a column of stacks reads alike.
kel::base::CStringUtf8 listStackText(std::int64_t amount, std::int32_t moneyType);
kel::base::CStringUtf8 listNoneValue(const ILocalizedTexts& texts);
kel::base::CStringUtf8 listStyleLabel(const kel::base::CStringUtf8& style);
// Chinese games and the mixed game, whose pot type the lists do not show.
bool hasNoListedPotType(std::int32_t gameType);
// A game's name in the player's language as the lists name it (the content's
// "common-string.table-game." texts), or the room's name of it where the content has none.
kel::base::CStringUtf8 listGameName(std::int32_t gameType, const ILocalizedTexts& texts);

// What every list's sort shares: comparisons in the sort's direction, and the tie-break by item
// name, then item id, in the direction. Built for one comparison of two items.
class ListPresentationManagerItemComparatorBase {
public:
    explicit ListPresentationManagerItemComparatorBase(bool ascending) : m_ascending(ascending) {}
    virtual ~ListPresentationManagerItemComparatorBase() = default;

    // The name and the id of the first item (which = true) or the second.
    virtual kel::base::CStringUtf8 itemText(bool which) const = 0;
    virtual std::uint32_t itemId(bool which) const = 0;

    // "first before second" for texts (bytewise), amounts and counts; equal pairs go to the
    // tie-break.
    bool compareTexts(const kel::base::CStringUtf8& a, const kel::base::CStringUtf8& b) const;
    bool compareText(const kel::base::CStringUtf8& a, const kel::base::CStringUtf8& b) const {
        return compareTexts(a, b);
    }
    bool compareInt64(std::int64_t a, std::int64_t b) const { return compareAmounts(a, b); }
    // The item ids in the direction (equal ids are not before each other).
    bool compareIds() const { return directed(threeWay(itemId(true), itemId(false))) < 0; }
    // Money types (signed) in the direction, then the amounts in amountsAscending (the sort's
    // direction when not given); equal pairs go to the tie-break.
    bool compareMoney(std::int32_t typeA, std::int64_t a, std::int32_t typeB, std::int64_t b,
                      int amountsAscending = -1) const;
    bool compareAmounts(std::int64_t a, std::int64_t b) const;
    bool compareCounts(std::uint32_t a, std::uint32_t b) const;
    bool tieBreak() const { return tieBreakOrder() < 0; }

    // The tie-break as a three-way order in the direction.
    int tieBreakOrder() const;
    // order (ascending sense) turned to the sort's direction.
    int directed(int order) const { return m_ascending ? order : -order; }
    bool ascending() const { return m_ascending; }

private:
    bool m_ascending;
};

}  // namespace Zevaz::utils
