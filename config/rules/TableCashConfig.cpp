/*
 * Finds the cash limits of a table from range entries, with defaults when no range fits. Three
 * kinds of rule set share one pattern: configure() builds a fresh object and moves it over, and
 * the find methods take the first matching entry and log a warning for each further one. Poker and
 * all-in-or-fold rules match on pot type and big blind, while the chinese and rummy rules share a
 * base class that matches on unit cost. A template collection holds named poker or chinese rule
 * sets, requires one called "Default" when configured and falls back to it for unknown names.
 */
#include "config/rules/TableCashConfig.h"

#include <set>

#include "base/logging/Logger.h"
#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"
#include "config/converters/EnumConverters.h"
#include "config/rules/ConfigXml.h"

using kel::base::CStringUtf8;
using kel::base::xml::CXmlElem;
using kel::base::xml::CXmlWriter;

namespace Zevaz {
namespace {

kel::base::logging::CLogger& cashLog() {
    // A function-local static is built on first use, so it is ready even if called while other
    // static objects are still being set up.
    static kel::base::logging::CLogger logger("Zevaz.Config.Tablecash");
    return logger;
}

// The collections log under a category of their own, separate from the warnings of the single rule
// sets.
kel::base::logging::CLogger& collectionLog() {
    static kel::base::logging::CLogger logger("Zevaz.Config.TableCashTable");
    return logger;
}

const CValueTextConverter& potTypes() {
    return potTypeConverter();
}

// Shared by the readers and writers of all rule sets below, so both sides stay in step.
const char kCashEntry[] = "cash-entry";
// The name that configure() of a collection insists on and configByName() falls back to.
const char kDefaultName[] = "Default";

void logExtraMatch(const char* prefix, std::int32_t potType, std::int64_t bigBlind) {
    // The pot type is logged as its converter text, not as the stored number.
    KEL_LOG_WARN(cashLog(), prefix, potTypes().byValue(potType).key.c_str(), " ", " BB=", bigBlind);
}

}  // namespace

// ---- poker rule set ----

void CTableCashConfig::configure(const CXmlElem& element) {
    // Reading into a new object means that an exception leaves the current rules alone and that
    // entries of an earlier configure() do not linger.
    CTableCashConfig fresh;
    fresh.m_defaultMinRate = configxml::attributeDouble(element, "default-min-rate");
    fresh.m_defaultMaxRate = configxml::attributeDouble(element, "default-max-rate");
    // The name is optional; without the attribute the object keeps the name its default
    // constructor gave it.
    if (element.hasAttribute(CStringUtf8("name")))
        fresh.m_name = configxml::attributeText(element, "name");
    configxml::forEachChildNamed(element, kCashEntry, [&](const CXmlElem& child) {
        CTableCashEntry entry;
        entry.potType = configxml::attributeEnum(child, "pot-type", potTypes());
        entry.bbFrom = configxml::attributeInt64(child, "bb-from");
        entry.bbTo = configxml::attributeInt64(child, "bb-to");
        entry.minRate = configxml::attributeDouble(child, "min-rate");
        entry.maxRate = configxml::attributeDouble(child, "max-rate");
        // Document order is kept because it decides which of two overlapping entries
        // findCashEntry() uses.
        fresh.m_entries.push_back(entry);
    });
    *this = std::move(fresh);
}

void CTableCashConfig::reset() {
    *this = CTableCashConfig();
}

void CTableCashConfig::writeConfig(CXmlWriter& writer) {
    writeTo(writer);
}

// Writes into the element the caller has open, which is why the collection can reuse it for its
// items. The name and the defaults are attributes and have to precede the first entry element.
void CTableCashConfig::writeTo(CXmlWriter& writer) const {
    configxml::writeText(writer, "name", m_name);
    configxml::writeDouble(writer, "default-min-rate", m_defaultMinRate);
    configxml::writeDouble(writer, "default-max-rate", m_defaultMaxRate);
    for (const CTableCashEntry& entry : m_entries) {
        writer.writeStartElement(CStringUtf8(kCashEntry));
        configxml::writeEnum(writer, "pot-type", entry.potType, potTypes());
        configxml::writeInt64(writer, "bb-from", entry.bbFrom);
        configxml::writeInt64(writer, "bb-to", entry.bbTo);
        configxml::writeDouble(writer, "min-rate", entry.minRate);
        configxml::writeDouble(writer, "max-rate", entry.maxRate);
        writer.writeEndElement();
    }
}

std::pair<double, double> CTableCashConfig::findCashEntry(std::int32_t potType,
                                                          std::int64_t bigBlind) const {
    // With entries for big blinds 100 to 200 and 200 to 400 of the same pot type, a big blind of
    // 200 fits both: the first supplies the rates and the second causes one warning. A big blind
    // of 500 gets the default pair.
    const CTableCashEntry* found = nullptr;
    for (const CTableCashEntry& entry : m_entries) {
        // Both ends of the range belong to it, so ranges that share a boundary value overlap
        // there.
        if (entry.potType != potType || bigBlind < entry.bbFrom || bigBlind > entry.bbTo)
            continue;
        // The loop goes on after the first match just to report the others; the result no longer
        // changes.
        if (found == nullptr)
            found = &entry;
        else
            logExtraMatch("More than one TableCash entry can be applied to params: ", potType,
                          bigBlind);
    }
    if (found == nullptr)
        return {m_defaultMinRate, m_defaultMaxRate};
    return {found->minRate, found->maxRate};
}

// ---- chinese and rummy rule sets ----

CUnitTableCashConfig::CUnitTableCashConfig(double builtInMinUnits, const char* warningPrefix)
    : m_builtInMinUnits(builtInMinUnits),
      m_warningPrefix(warningPrefix),
      m_defaultMinUnits(builtInMinUnits) {}

void CUnitTableCashConfig::configure(const CXmlElem& element) {
    // Starts from a copy instead of a new object, because the built-in minimum and the warning
    // prefix come from the derived class's constructor and must survive the move at the end.
    CUnitTableCashConfig fresh(*this);
    // Clears the entries, defaults and name that came along with the copy, so nothing configured
    // earlier shows through.
    fresh.reset();
    fresh.m_defaultMinUnits = configxml::attributeDouble(element, "default-min-units");
    fresh.m_defaultMaxUnits = configxml::attributeDouble(element, "default-max-units");
    // After the reset above, an element without this attribute is named "Default", whatever the
    // object was called before.
    if (element.hasAttribute(CStringUtf8("name")))
        fresh.m_name = configxml::attributeText(element, "name");
    configxml::forEachChildNamed(element, kCashEntry, [&](const CXmlElem& child) {
        CUnitCashEntry entry;
        entry.unitCostFrom = configxml::attributeInt64(child, "unit-cost-from");
        entry.unitCostTo = configxml::attributeInt64(child, "unit-cost-to");
        entry.minUnits = configxml::attributeDouble(child, "min-units");
        entry.maxUnits = configxml::attributeDouble(child, "max-units");
        fresh.m_entries.push_back(entry);
    });
    *this = std::move(fresh);
}

// Returns to the state set by the constructor argument, so the default minimum becomes 100 for
// chinese and 80 for rummy rules. The members are set one by one because the base class cannot be
// rebuilt without that argument, and configure() relies on this as its starting point.
void CUnitTableCashConfig::reset() {
    m_defaultMinUnits = m_builtInMinUnits;
    m_defaultMaxUnits = -1.0;
    m_entries.clear();
    m_name = kDefaultName;
}

void CUnitTableCashConfig::writeConfig(CXmlWriter& writer) {
    writeTo(writer);
}

// Also called by the collection for each chinese item; attributes go first, as in the poker rule
// set.
void CUnitTableCashConfig::writeTo(CXmlWriter& writer) const {
    configxml::writeText(writer, "name", m_name);
    configxml::writeDouble(writer, "default-min-units", m_defaultMinUnits);
    configxml::writeDouble(writer, "default-max-units", m_defaultMaxUnits);
    for (const CUnitCashEntry& entry : m_entries) {
        writer.writeStartElement(CStringUtf8(kCashEntry));
        configxml::writeInt64(writer, "unit-cost-from", entry.unitCostFrom);
        configxml::writeInt64(writer, "unit-cost-to", entry.unitCostTo);
        configxml::writeDouble(writer, "min-units", entry.minUnits);
        configxml::writeDouble(writer, "max-units", entry.maxUnits);
        writer.writeEndElement();
    }
}

// Same first-match rule as for poker, but on unit cost alone: with entries 1 to 10 and 10 to 50, a
// cost of 10 takes the limits of the first and logs one warning, and a cost of 60 takes the
// defaults.
std::pair<double, double> CUnitTableCashConfig::findCashEntry(std::int64_t unitCost) const {
    const CUnitCashEntry* found = nullptr;
    for (const CUnitCashEntry& entry : m_entries) {
        if (unitCost < entry.unitCostFrom || unitCost > entry.unitCostTo)
            continue;
        if (found == nullptr)
            found = &entry;
        else
            KEL_LOG_WARN(cashLog(), m_warningPrefix, " UnitCost=", unitCost);
    }
    if (found == nullptr)
        return {m_defaultMinUnits, m_defaultMaxUnits};
    return {found->minUnits, found->maxUnits};
}

// Supplies just the built-in minimum and the warning text; parsing, lookup and writing are
// inherited.
CChineseTableCashConfig::CChineseTableCashConfig()
    : CUnitTableCashConfig(100.0,
                           "More than one chinese TableCash entry can be applied to params: ") {}

CRummyTableCashConfig::CRummyTableCashConfig()
    : CUnitTableCashConfig(80.0, "More than one rummy TableCash entry can be applied to params: ") {
}

// ---- all-in-or-fold rule set ----

void CAllinOrFoldTableCashConfig::configure(const CXmlElem& element) {
    // This rule set reads no name and has one rate per entry instead of a minimum and maximum. The
    // fresh object again protects the old rules from a failed read.
    CAllinOrFoldTableCashConfig fresh;
    fresh.m_defaultRate = configxml::attributeDouble(element, "default-rate");
    configxml::forEachChildNamed(element, kCashEntry, [&](const CXmlElem& child) {
        CAllinOrFoldCashEntry entry;
        entry.potType = configxml::attributeEnum(child, "pot-type", potTypes());
        entry.bbFrom = configxml::attributeInt64(child, "bb-from");
        entry.bbTo = configxml::attributeInt64(child, "bb-to");
        entry.rate = configxml::attributeDouble(child, "rate");
        fresh.m_entries.push_back(entry);
    });
    *this = std::move(fresh);
}

void CAllinOrFoldTableCashConfig::reset() {
    *this = CAllinOrFoldTableCashConfig();
}

void CAllinOrFoldTableCashConfig::writeConfig(CXmlWriter& writer) {
    // The default is an attribute of the element the caller has open, so it is written before any
    // entry.
    configxml::writeDouble(writer, "default-rate", m_defaultRate);
    for (const CAllinOrFoldCashEntry& entry : m_entries) {
        writer.writeStartElement(CStringUtf8(kCashEntry));
        configxml::writeEnum(writer, "pot-type", entry.potType, potTypes());
        configxml::writeInt64(writer, "bb-from", entry.bbFrom);
        configxml::writeInt64(writer, "bb-to", entry.bbTo);
        configxml::writeDouble(writer, "rate", entry.rate);
        writer.writeEndElement();
    }
}

// Picks the entry as CTableCashConfig::findCashEntry() does: the first with the same pot type and
// a range that includes the big blind, else the default rate.
double CAllinOrFoldTableCashConfig::findRate(std::int32_t potType, std::int64_t bigBlind) const {
    const CAllinOrFoldCashEntry* found = nullptr;
    for (const CAllinOrFoldCashEntry& entry : m_entries) {
        if (entry.potType != potType || bigBlind < entry.bbFrom || bigBlind > entry.bbTo)
            continue;
        if (found == nullptr)
            found = &entry;
        else
            logExtraMatch("More than one all-in or fold TableCash entry can be applied to params: ",
                          potType, bigBlind);
    }
    return found == nullptr ? m_defaultRate : found->rate;
}

// ---- collections ----

namespace {

// Declared without a body, so a collection of a type that has no specialization fails to compile
// instead of using wrong element names.
template <class Config>
struct CollectionTraits;

template <>
struct CollectionTraits<CTableCashConfig> {
    // root is used by toXml() alone, while item names the elements that are both read and written.
    static constexpr const char* root = "table-cash-table";
    static constexpr const char* item = "table-cash-item";
    static constexpr const char* duplicate = "Duplicate cashTableItem found. Name=";
    static constexpr const char* noDefault =
        "Table cash item config: No default item has been found.";
};

template <>
struct CollectionTraits<CChineseTableCashConfig> {
    static constexpr const char* root = "chinese-table-cash-table";
    static constexpr const char* item = "chinese-table-cash-item";
    static constexpr const char* duplicate = "Duplicate chinese cashTableItem found. Name=";
    static constexpr const char* noDefault =
        "Chinese table cash item config: No default item has been found.";
};

}  // namespace

template <class Config>
void CCashTableCollection<Config>::configure(const CXmlElem& element) {
    using Traits = CollectionTraits<Config>;
    // Items are checked in a local list, and m_items changes after all checks have passed. An
    // exception from an item or from the check for the default keeps the old collection.
    std::vector<Config> items;
    configxml::forEachChildNamed(element, Traits::item, [&](const CXmlElem& child) {
        Config config;
        config.configure(child);
        items.push_back(std::move(config));
    });

    // The first item of a name wins.
    std::set<CStringUtf8> seen;
    // Items named A, Default, A are reduced to A, Default, with the order of the rest unchanged.
    for (auto it = items.begin(); it != items.end();) {
        // insert() reports false in second when the name is already in the set.
        if (seen.insert(it->name()).second) {
            ++it;
            continue;
        }
        // Logged before the erase, which invalidates the iterator.
        KEL_LOG_INFO(collectionLog(), Traits::duplicate, it->name().c_str());
        // erase() returns the position after the removed item, so the loop must not advance here
        // as well.
        it = items.erase(it);
    }
    // Any item with that name will do. A chinese item without a name attribute counts, because its
    // reset sets the name to "Default".
    if (seen.count(CStringUtf8(kDefaultName)) == 0)
        throw OperationFailedException(Traits::noDefault);

    m_items = std::move(items);
    m_fallback = Config();
}

template <class Config>
void CCashTableCollection<Config>::reset() {
    // An empty collection is allowed after a reset, although configure() refuses one; lookups then
    // end at m_fallback.
    m_items.clear();
    m_fallback = Config();
}

template <class Config>
void CCashTableCollection<Config>::writeConfig(CXmlWriter& writer) {
    writeItems(writer);
}

// Writes the items without a root, which suits writeConfig(); toXml() adds the root itself.
template <class Config>
void CCashTableCollection<Config>::writeItems(CXmlWriter& writer) const {
    for (const Config& item : m_items) {
        writer.writeStartElement(CStringUtf8(CollectionTraits<Config>::item));
        item.writeTo(writer);
        writer.writeEndElement();
    }
}

template <class Config>
const Config& CCashTableCollection<Config>::configByName(const CStringUtf8& name) const {
    // Remembers the "Default" item while the search for an exact match goes on, so one pass is
    // enough and an exact match wins wherever it stands. The reference returned points into this
    // collection and is valid until the next configure() or reset().
    const Config* byDefault = nullptr;
    for (const Config& item : m_items) {
        if (item.name() == name)
            return item;
        if (byDefault == nullptr && item.name() == kDefaultName)
            byDefault = &item;
    }
    // m_fallback is a default-constructed rule set, so there is something to refer to even when
    // the collection is empty.
    return byDefault != nullptr ? *byDefault : m_fallback;
}

// Tests for the exact name without any fallback, so it can be false for a name for which
// configByName() still returns a rule set.
template <class Config>
bool CCashTableCollection<Config>::hasConfig(const CStringUtf8& name) const {
    for (const Config& item : m_items) {
        if (item.name() == name)
            return true;
    }
    return false;
}

template <class Config>
CStringUtf8 CCashTableCollection<Config>::itemNameOrDefault(const CStringUtf8& name) {
    // Replaces just an empty name; it does not check that an item of the given name exists.
    return name.isEmpty() ? CStringUtf8(kDefaultName) : name;
}

template <class Config>
CStringUtf8 CCashTableCollection<Config>::toXml() const {
    CXmlWriter writer;
    // The root name comes from the traits, so poker and chinese tables produce different documents
    // from the same code.
    writer.writeStartElement(CStringUtf8(CollectionTraits<Config>::root));
    writeItems(writer);
    writer.writeEndElement();
    return writer.output();
}

// The member bodies are in this source file, so other source files can link just to the
// instantiations listed here. A further kind of collection needs its traits above and a line here.
template class CCashTableCollection<CTableCashConfig>;
template class CCashTableCollection<CChineseTableCashConfig>;

}  // namespace Zevaz
