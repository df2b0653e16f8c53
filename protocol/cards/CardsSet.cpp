#include "protocol/cards/CardsSet.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "base/text/Exceptions.h"
#include "protocol/cards/CardText.h"

using kel::base::CStringUtf8;
using kel::base::ELogicError;

namespace Zevaz {

namespace {

constexpr std::size_t kRowCount = 3;

[[noreturn]] void throwSubscript() {
    throw std::out_of_range("invalid vector<T> subscript");
}

void checkPosition(bool valid, const char* operation) {
    if (!valid)
        throw ELogicError(CStringUtf8("CCardsSet::") + operation + ": position out of range");
}

void checkWireCount(std::size_t count, const char* what) {
    if (count > CCardsSet::kMaxWireCount)
        throw ELogicError(CStringUtf8("CCardsSet::write: too many ") + what);
}

}  // namespace

void CCardsSet::write(COutStream& out) const {
    checkWireCount(m_cards.size(), "cards");
    checkWireCount(m_groups.size(), "groups");
    for (CardCode code : m_cards) {
        if (code < -128 || code > 127)
            throw ELogicError("CCardsSet::write: card code does not fit its byte");
    }
    for (std::int32_t size : m_groups) {
        if (size < 0 || static_cast<std::size_t>(size) > kMaxWireCount)
            throw ELogicError("CCardsSet::write: group size does not fit its byte");
    }
    out.putByte(static_cast<std::uint8_t>(m_cards.size()));
    for (CardCode code : m_cards)
        out.putByte(static_cast<std::uint8_t>(code));
    out.putByte(static_cast<std::uint8_t>(m_groups.size()));
    for (std::int32_t size : m_groups)
        out.putByte(static_cast<std::uint8_t>(size));
}

void CCardsSet::read(CInStream& in) {
    // Read into locals so that a truncated record leaves the set as it was.
    std::size_t cardCount = in.getByte();
    in.require(cardCount + 1);
    std::vector<CardCode> cards(cardCount);
    for (auto& code : cards)
        code = static_cast<std::int8_t>(in.getByte());
    std::size_t groupCount = in.getByte();
    in.require(groupCount);
    std::vector<std::int32_t> groups(groupCount);
    for (auto& size : groups)
        size = in.getByte();
    m_cards.swap(cards);
    m_groups.swap(groups);
}

std::uint32_t CCardsSet::size() const {
    return static_cast<std::uint32_t>(2 + m_cards.size() + m_groups.size());
}

CStringUtf8 CCardsSet::toString() const {
    CStringUtf8 out("CCardsSet( ");
    out.append(cardsSetText(*this));
    out.appendAscii(')');
    return out;
}

std::size_t CCardsSet::indexOf(CardCode code) const {
    auto it = std::find(m_cards.begin(), m_cards.end(), code);
    return static_cast<std::size_t>(it - m_cards.begin());
}

bool CCardsSet::contains(CardCode code) const {
    return indexOf(code) < m_cards.size();
}

std::vector<CardCode> CCardsSet::knownCards() const {
    std::vector<CardCode> known;
    std::copy_if(m_cards.begin(), m_cards.end(), std::back_inserter(known),
                 [](CardCode c) { return c != kHiddenCard; });
    return known;
}

std::vector<CardCode> CCardsSet::hiddenCards() const {
    auto count = std::count(m_cards.begin(), m_cards.end(), kHiddenCard);
    return std::vector<CardCode>(static_cast<std::size_t>(count), kHiddenCard);
}

std::vector<CardCode> CCardsSet::commonCards(const std::vector<CardCode>& list) const {
    std::vector<CardCode> common;
    for (CardCode c : m_cards) {
        if (std::find(list.begin(), list.end(), c) != list.end())
            common.push_back(c);
    }
    return common;
}

std::int32_t CCardsSet::groupSize(std::size_t group) const {
    return group < m_groups.size() ? m_groups[group] : 0;
}

std::int32_t CCardsSet::groupSizeAt(std::size_t group) const {
    if (group >= m_groups.size())
        throwSubscript();
    return m_groups[group];
}

std::int64_t CCardsSet::groupedCount() const {
    std::int64_t sum = 0;
    for (std::int32_t size : m_groups)
        sum += size;
    return sum;
}

std::vector<CardCode> CCardsSet::groupCards(std::size_t group) const {
    std::vector<CardCode> result;
    if (group >= m_groups.size())
        return result;
    std::int64_t start = 0;
    for (std::size_t g = 0; g < group; ++g)
        start += m_groups[g];
    std::int64_t stop = start + m_groups[group];
    const auto count = static_cast<std::int64_t>(m_cards.size());
    for (std::int64_t i = std::max<std::int64_t>(start, 0); i < stop && i < count; ++i)
        result.push_back(m_cards[static_cast<std::size_t>(i)]);
    return result;
}

std::int64_t CCardsSet::rowsCardCount() const {
    std::int64_t sum = 0;
    for (std::size_t g = 0; g < m_groups.size() && g < kRowCount; ++g)
        sum += m_groups[g];
    return sum;
}

std::vector<CardCode> CCardsSet::restCards() const {
    std::int64_t from =
        std::clamp<std::int64_t>(rowsCardCount(), 0, static_cast<std::int64_t>(m_cards.size()));
    return std::vector<CardCode>(m_cards.begin() + from, m_cards.end());
}

bool CCardsSet::hasRows() const {
    if (m_groups.empty() || m_groups.size() > kRowCount)
        return false;
    return std::any_of(m_groups.begin(), m_groups.end(), [](std::int32_t s) { return s != 0; });
}

void CCardsSet::clear() {
    m_cards.clear();
    m_groups.clear();
}

void CCardsSet::append(const std::vector<CardCode>& codes) {
    m_cards.insert(m_cards.end(), codes.begin(), codes.end());
}

void CCardsSet::resize(std::size_t count, CardCode code) {
    m_cards.resize(count, code);
}

void CCardsSet::addGroup(std::int32_t size) {
    m_groups.push_back(size);
}

std::size_t CCardsSet::groupHolding(std::size_t position) const {
    std::int64_t total = 0;
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        total += m_groups[g];
        if (total > static_cast<std::int64_t>(position))
            return g;
    }
    return m_groups.size();
}

std::size_t CCardsSet::removeAt(std::size_t position) {
    checkPosition(position < m_cards.size(), "removeAt");
    m_cards.erase(m_cards.begin() + static_cast<std::ptrdiff_t>(position));
    std::size_t group = groupHolding(position);
    if (group < m_groups.size())
        --m_groups[group];
    return group;
}

std::size_t CCardsSet::insertCards(std::size_t position, std::size_t count, CardCode code) {
    checkPosition(position <= m_cards.size(), "insertCards");
    m_cards.insert(m_cards.begin() + static_cast<std::ptrdiff_t>(position), count, code);
    std::size_t group = groupHolding(position);
    if (group < m_groups.size())
        m_groups[group] += static_cast<std::int32_t>(count);
    return group;
}

void CCardsSet::popBack() {
    checkPosition(!m_cards.empty(), "popBack");
    m_cards.pop_back();
    if (groupedCount() > static_cast<std::int64_t>(m_cards.size())) {
        for (std::size_t g = m_groups.size(); g-- > 0;) {
            if (m_groups[g] != 0) {
                --m_groups[g];
                break;
            }
        }
    }
}

void CCardsSet::forceThreeRows() {
    m_groups.resize(kRowCount, 0);
}

void CCardsSet::setGroupingKind(std::int32_t kind) {
    m_groupingKind = kind;
    if (kind == kNoGroups)
        m_groups.clear();
    else if (kind == kThreeRows)
        forceThreeRows();
}

void CCardsSet::setRowSize(std::size_t row, std::int32_t size) {
    checkPosition(row < kRowCount, "setRowSize");
    m_groupingKind = kThreeRows;
    forceThreeRows();
    m_groups[row] = size;
}

std::int64_t CCardsSet::rowEnd(std::size_t row) const {
    std::int64_t end = 0;
    for (std::size_t r = 0; r <= row; ++r)
        end += m_groups[r];
    return end;
}

void CCardsSet::moveToRow(std::size_t position, std::size_t row) {
    m_groupingKind = kThreeRows;
    forceThreeRows();
    if (position >= m_cards.size() || row >= kRowCount)
        throwSubscript();
    CardCode card = m_cards[position];
    removeAt(position);
    std::int64_t at =
        std::clamp<std::int64_t>(rowEnd(row), 0, static_cast<std::int64_t>(m_cards.size()));
    m_cards.insert(m_cards.begin() + at, card);
    ++m_groups[row];
}

void CCardsSet::moveToRest(std::size_t position) {
    m_groupingKind = kThreeRows;
    forceThreeRows();
    if (position >= m_cards.size())
        throwSubscript();
    CardCode card = m_cards[position];
    removeAt(position);
    m_cards.push_back(card);
}

void CCardsSet::moveToRestFromRow(std::size_t positionInRow, std::size_t row) {
    m_groupingKind = kThreeRows;
    forceThreeRows();
    if (row >= kRowCount)
        throwSubscript();
    std::int64_t position = static_cast<std::int64_t>(positionInRow) + (row ? rowEnd(row - 1) : 0);
    if (position < 0 || position >= static_cast<std::int64_t>(m_cards.size()))
        throwSubscript();
    moveToRest(static_cast<std::size_t>(position));
}

void CCardsSet::arrangeRows(const std::vector<std::size_t>& front,
                            const std::vector<std::size_t>& middle,
                            const std::vector<std::size_t>& back) {
    for (const auto* list : {&front, &middle, &back}) {
        for (std::size_t position : *list)
            checkPosition(position < m_cards.size(), "arrangeRows");
    }
    std::vector<CardCode> arranged;
    const std::vector<std::size_t>* lists[kRowCount] = {&front, &middle, &back};
    for (std::size_t row = 0; row < kRowCount; ++row) {
        std::size_t stretch = arranged.size();
        std::vector<CardCode> current = groupCards(row);
        arranged.insert(arranged.end(), current.begin(), current.end());
        for (std::size_t position : *lists[row])
            arranged.push_back(m_cards[position]);
        std::sort(arranged.begin() + static_cast<std::ptrdiff_t>(stretch), arranged.end(),
                  std::greater<CardCode>());
    }
    const std::size_t placed = arranged.size();
    for (CardCode card : m_cards) {
        auto placedEnd = arranged.begin() + static_cast<std::ptrdiff_t>(placed);
        if (std::find(arranged.begin(), placedEnd, card) == placedEnd &&
            std::find(placedEnd, arranged.end(), card) == arranged.end())
            arranged.push_back(card);
    }
    m_groupingKind = kThreeRows;
    forceThreeRows();
    for (std::size_t row = 0; row < kRowCount; ++row)
        m_groups[row] += static_cast<std::int32_t>(lists[row]->size());
    m_cards.swap(arranged);
}

void CCardsSet::setGroupSize(std::size_t group, std::int32_t size) {
    checkPosition(group < m_groups.size(), "setGroupSize");
    m_groupingKind = kFreeGroups;
    m_groups[group] = size;
}

void CCardsSet::setGroups(const std::vector<std::int32_t>& sizes) {
    m_groupingKind = kFreeGroups;
    m_groups = sizes;
}

void CCardsSet::split(const std::vector<std::int32_t>& positions) {
    const std::size_t count = m_cards.size();
    std::vector<std::int32_t> groups(1, 0);
    std::vector<CardCode> regrouped;
    std::vector<bool> taken(count, false);
    std::size_t takenEntries = 0;
    for (std::int32_t entry : positions) {
        if (entry < 0) {
            groups.push_back(0);
            continue;
        }
        if (static_cast<std::size_t>(entry) >= count) {
            CStringUtf8 message("Card index ");
            message.appendInt(entry);
            message.append(" is out of range ");
            message.appendUInt(static_cast<std::uint32_t>(count));
            throw ELogicError(message);
        }
        regrouped.push_back(m_cards[static_cast<std::size_t>(entry)]);
        taken[static_cast<std::size_t>(entry)] = true;
        ++groups.back();
        ++takenEntries;
    }
    if (takenEntries < count) {
        if (groups.back() != 0)
            groups.push_back(0);
        for (std::size_t i = 0; i < count; ++i) {
            if (!taken[i]) {
                regrouped.push_back(m_cards[i]);
                ++groups.back();
            }
        }
    }
    if (regrouped.size() != count)
        throw ELogicError("Cards sizes after split not equals");
    m_groupingKind = kFreeGroups;
    m_groups.swap(groups);
    m_cards.swap(regrouped);
}

}  // namespace Zevaz
