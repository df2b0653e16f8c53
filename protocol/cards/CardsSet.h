#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"
#include "protocol/cards/CardCode.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

// An ordered list of card codes with an optional partition into consecutive groups
// (the three rows of a Chinese poker hand, the melds of a rummy hand).
class CCardsSet : public ISerializable {
public:
    enum GroupingKind : std::int32_t {
        kNoGroups = 0,
        kThreeRows = 1,
        kFreeGroups = 2,
    };
    // The wire carries each count and each group size in one byte.
    static constexpr std::size_t kMaxWireCount = 255;

    CCardsSet() = default;
    explicit CCardsSet(const std::vector<CardCode>& cards) : m_cards(cards) {}
    CCardsSet(const CCardsSet&) = default;
    CCardsSet& operator=(const CCardsSet&) = default;
    ~CCardsSet() override = default;

    // Cards and group sizes; the grouping kind is not compared.
    bool operator==(const CCardsSet& other) const {
        return m_cards == other.m_cards && m_groups == other.m_groups;
    }
    bool operator!=(const CCardsSet& other) const { return !(*this == other); }

    // Raises kel::base::ELogicError when a count or a group size does not fit its byte.
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    const std::vector<CardCode>& cards() const { return m_cards; }
    std::vector<CardCode>& cards() { return m_cards; }
    const std::vector<std::int32_t>& groups() const { return m_groups; }
    std::size_t cardCount() const { return m_cards.size(); }
    bool empty() const { return m_cards.empty(); }
    std::int32_t groupingKind() const { return m_groupingKind; }

    // Queries.
    std::size_t indexOf(CardCode code) const;
    bool contains(CardCode code) const;
    std::vector<CardCode> knownCards() const;
    std::vector<CardCode> hiddenCards() const;
    std::vector<CardCode> commonCards(const std::vector<CardCode>& list) const;
    std::size_t groupCount() const { return m_groups.size(); }
    std::int32_t groupSize(std::size_t group) const;
    std::int32_t groupSizeAt(std::size_t group) const;  // std::out_of_range past the end
    std::int64_t groupedCount() const;
    std::vector<CardCode> groupCards(std::size_t group) const;
    std::int64_t rowsCardCount() const;
    std::vector<CardCode> restCards() const;
    bool hasRows() const;

    // Changes. Positions are checked: a bad one raises kel::base::ELogicError.
    void clear();
    void append(const std::vector<CardCode>& codes);
    void resize(std::size_t count, CardCode code);
    void addGroup(std::int32_t size);
    std::size_t removeAt(std::size_t position);
    std::size_t insertCards(std::size_t position, std::size_t count, CardCode code);
    void popBack();
    void setGroupingKind(std::int32_t kind);
    void setRowSize(std::size_t row, std::int32_t size);
    void moveToRow(std::size_t position, std::size_t row);
    void moveToRest(std::size_t position);
    void moveToRestFromRow(std::size_t positionInRow, std::size_t row);
    void arrangeRows(const std::vector<std::size_t>& front, const std::vector<std::size_t>& middle,
                     const std::vector<std::size_t>& back);
    void setGroupSize(std::size_t group, std::int32_t size);
    void setGroups(const std::vector<std::int32_t>& sizes);
    // Regroups into free groups by positions; a negative entry starts a new group.
    void split(const std::vector<std::int32_t>& positions);

private:
    void forceThreeRows();
    std::size_t groupHolding(std::size_t position) const;
    std::int64_t rowEnd(std::size_t row) const;

    std::vector<CardCode> m_cards;
    std::int32_t m_groupingKind = kNoGroups;
    std::vector<std::int32_t> m_groups;
};

}  // namespace Zevaz
