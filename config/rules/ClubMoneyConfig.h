#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/config/Configurable.h"
#include "base/text/StringUtf8.h"

namespace Zevaz {

// A money type that club money tables may use, with its amount and its club money type.
struct CCreateClubMoneyEntry {
    std::int32_t moneyType = '_';
    std::int32_t clubMoneyType = '_';
    std::int64_t moneyAmount = 0;
};

// Which money type belongs to each club money type when a club money table is created.
class CCreateClubMoneyTableConfig : public kel::base::config::IConfigurable {
public:
    CCreateClubMoneyTableConfig() { reset(); }

    // Replaces entries and pairings, or throws and leaves the rule set unchanged.
    void configure(const kel::base::xml::CXmlElem& element) override;
    // The four built-in entries and their pairings, nothing else.
    void reset() override;
    void writeConfig(kel::base::xml::CXmlWriter& writer) override;

    // '_' when nothing is paired with the code.
    std::int32_t moneyTypeOf(std::int32_t clubMoneyType) const;
    std::int32_t clubMoneyTypeOf(std::int32_t moneyType) const;
    // The first entry of the money type, else the entry {'_', '_', 0}.
    CCreateClubMoneyEntry entryFor(std::int32_t moneyType) const;
    kel::base::CStringUtf8 toXml() const;

    const std::vector<CCreateClubMoneyEntry>& entries() const { return m_entries; }
    bool clubMoneyTypesUsed() const { return m_clubMoneyTypesUsed; }

private:
    void writeTo(kel::base::xml::CXmlWriter& writer) const;

    std::vector<CCreateClubMoneyEntry> m_entries;
    CCreateClubMoneyEntry m_defaultEntry;
    bool m_clubMoneyTypesUsed = true;
    std::unordered_map<std::int32_t, std::int32_t> m_moneyTypeByClubType;
    std::unordered_map<std::int32_t, std::int32_t> m_clubTypeByMoneyType;
};

// For ranges of table sizes, the player counts at which a paused club table may resume.
class CClubTableAutoResumeConfig : public kel::base::config::IConfigurable {
public:
    CClubTableAutoResumeConfig() { reset(); }

    using Range = std::pair<std::uint32_t, std::uint32_t>;  // (from, to), both inclusive
    using RangeMap = std::map<Range, std::vector<std::uint32_t>>;

    // Replaces the ranges, or throws and leaves them unchanged.
    void configure(const kel::base::xml::CXmlElem& element) override;
    // Exactly the built-in ranges.
    void reset() override;
    void writeConfig(kel::base::xml::CXmlWriter& writer) override;

    // Writes an element "club-table-auto-resume-num-players" with the ranges inside.
    void writeElement(kel::base::xml::CXmlWriter& writer) const;

    const RangeMap& ranges() const { return m_ranges; }

private:
    void writeTo(kel::base::xml::CXmlWriter& writer) const;

    RangeMap m_ranges;
};

// The bounds of adding money for one money type.
struct CAddMoneyLimitItem {
    std::int32_t moneyType = 'P';
    std::int64_t amountFrom = 50000;
    std::int64_t amountLimit = 200000;
    std::int64_t amountStep = 200000;
    bool useTimeLimitation = false;
};

// Per money type the amounts that bound adding money (the class name is the one the
// rest of the client knows).
class CClientAddMoneyLimistConfig : public kel::base::config::IConfigurable {
public:
    CClientAddMoneyLimistConfig();

    // Replaces the items, or throws and leaves them unchanged.
    void configure(const kel::base::xml::CXmlElem& element) override;
    void reset() override;
    void writeConfig(kel::base::xml::CXmlWriter& writer) override;

    bool hasItem(std::int32_t moneyType) const;
    // The first item of the money type; ELogicError "deposit item not found" when none.
    CAddMoneyLimitItem item(std::int32_t moneyType) const;
    void forEachItem(const std::function<void(const CAddMoneyLimitItem&)>& fn) const;
    kel::base::CStringUtf8 toXml() const;

    const std::vector<CAddMoneyLimitItem>& items() const { return m_items; }

private:
    void writeTo(kel::base::xml::CXmlWriter& writer) const;

    std::vector<CAddMoneyLimitItem> m_items;
};

}  // namespace Zevaz
