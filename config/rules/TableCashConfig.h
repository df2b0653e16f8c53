#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/config/Configurable.h"
#include "base/text/StringUtf8.h"

namespace Zevaz {

// Buy-in limits of poker tables with one pot type and a big blind range (both ends inclusive).
struct CTableCashEntry {
    std::int32_t potType = 'F';
    std::int64_t bbFrom = 0;
    std::int64_t bbTo = 0;
    double minRate = 0.0;
    double maxRate = -1.0;  // negative: no upper limit
};

// Buy-in limits in units for a unit cost range (both ends inclusive).
struct CUnitCashEntry {
    std::int64_t unitCostFrom = 0;
    std::int64_t unitCostTo = 0;
    double minUnits = 0.0;
    double maxUnits = -1.0;  // negative: no upper limit
};

struct CAllinOrFoldCashEntry {
    std::int32_t potType = 'F';
    std::int64_t bbFrom = 0;
    std::int64_t bbTo = 0;
    double rate = 0.0;
};

// Minimum and maximum buy-in rate of poker tables, chosen by pot type and big blind.
class CTableCashConfig : public kel::base::config::IConfigurable {
public:
    CTableCashConfig() = default;

    // Replaces the whole rule set, or throws and leaves it unchanged.
    void configure(const kel::base::xml::CXmlElem& element) override;
    void reset() override;
    void writeConfig(kel::base::xml::CXmlWriter& writer) override;
    void writeTo(kel::base::xml::CXmlWriter& writer) const;

    // (minimum rate, maximum rate) of the first entry that covers the table; the defaults
    // when none does.
    std::pair<double, double> findCashEntry(std::int32_t potType, std::int64_t bigBlind) const;

    const kel::base::CStringUtf8& name() const { return m_name; }
    double defaultMinRate() const { return m_defaultMinRate; }
    double defaultMaxRate() const { return m_defaultMaxRate; }
    const std::vector<CTableCashEntry>& entries() const { return m_entries; }

private:
    double m_defaultMinRate = 10.0;
    double m_defaultMaxRate = -1.0;
    std::vector<CTableCashEntry> m_entries;
    kel::base::CStringUtf8 m_name{"Default"};
};

// Buy-in limits in units of the chinese and the rummy tables. The two differ only in their
// default minimum and in the text of their warning.
class CUnitTableCashConfig : public kel::base::config::IConfigurable {
public:
    void configure(const kel::base::xml::CXmlElem& element) override;
    void reset() override;
    void writeConfig(kel::base::xml::CXmlWriter& writer) override;
    void writeTo(kel::base::xml::CXmlWriter& writer) const;

    // (minimum units, maximum units) of the first entry that covers the unit cost; the
    // defaults when none does.
    std::pair<double, double> findCashEntry(std::int64_t unitCost) const;

    const kel::base::CStringUtf8& name() const { return m_name; }
    double defaultMinUnits() const { return m_defaultMinUnits; }
    double defaultMaxUnits() const { return m_defaultMaxUnits; }
    const std::vector<CUnitCashEntry>& entries() const { return m_entries; }

protected:
    CUnitTableCashConfig(double builtInMinUnits, const char* warningPrefix);

private:
    double m_builtInMinUnits;
    const char* m_warningPrefix;
    double m_defaultMinUnits;
    double m_defaultMaxUnits = -1.0;
    std::vector<CUnitCashEntry> m_entries;
    kel::base::CStringUtf8 m_name{"Default"};
};

class CChineseTableCashConfig : public CUnitTableCashConfig {
public:
    CChineseTableCashConfig();
};

class CRummyTableCashConfig : public CUnitTableCashConfig {
public:
    CRummyTableCashConfig();
};

// The rate of all-in-or-fold tables, chosen by pot type and big blind.
class CAllinOrFoldTableCashConfig : public kel::base::config::IConfigurable {
public:
    void configure(const kel::base::xml::CXmlElem& element) override;
    void reset() override;
    void writeConfig(kel::base::xml::CXmlWriter& writer) override;

    double findRate(std::int32_t potType, std::int64_t bigBlind) const;

    double defaultRate() const { return m_defaultRate; }
    const std::vector<CAllinOrFoldCashEntry>& entries() const { return m_entries; }

private:
    double m_defaultRate = 10.0;
    std::vector<CAllinOrFoldCashEntry> m_entries;
};

// Named rule sets of one kind; a configured collection always holds an item "Default".
template <class Config>
class CCashTableCollection : public kel::base::config::IConfigurable {
public:
    // Replaces the items, or throws and leaves the collection unchanged.
    void configure(const kel::base::xml::CXmlElem& element) override;
    // Removes every item; lookups then answer with the built-in defaults.
    void reset() override;
    void writeConfig(kel::base::xml::CXmlWriter& writer) override;

    // The item with that name, else the item "Default", else the built-in defaults.
    const Config& configByName(const kel::base::CStringUtf8& name) const;
    bool hasConfig(const kel::base::CStringUtf8& name) const;
    // The name itself, or "Default" when it is empty.
    static kel::base::CStringUtf8 itemNameOrDefault(const kel::base::CStringUtf8& name);
    // The collection as an XML document of its own.
    kel::base::CStringUtf8 toXml() const;

    const std::vector<Config>& items() const { return m_items; }

private:
    void writeItems(kel::base::xml::CXmlWriter& writer) const;

    std::vector<Config> m_items;
    Config m_fallback;
};

class CTableCashTableConfig : public CCashTableCollection<CTableCashConfig> {};
class CChineseTableCashTableConfig : public CCashTableCollection<CChineseTableCashConfig> {};

}  // namespace Zevaz
