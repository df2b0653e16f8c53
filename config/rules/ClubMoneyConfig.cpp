#include "config/rules/ClubMoneyConfig.h"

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

// Nothing logs here; the category exists so that a logging configuration may name it.
[[maybe_unused]] kel::base::logging::CLogger s_clubMoneyConfigLog(
    "Zevaz.Config.ClubTableAutoResumeConfig");

const CValueTextConverter& moneyTypes() {
    return moneyTypeConverter();
}

const CValueTextConverter& clubMoneyTypes() {
    return clubMoneyTypeConverter();
}

kel::base::logging::CLogger& addMoneyLog() {
    static kel::base::logging::CLogger logger("Zevaz.CClientAddMoneyLimistConfig");
    return logger;
}

constexpr std::int32_t kNoType = '_';

}  // namespace

// ---- club money tables ----

void CCreateClubMoneyTableConfig::configure(const CXmlElem& element) {
    // A fresh rule set: the server's pairings replace the built-in ones entirely.
    CCreateClubMoneyTableConfig fresh;
    fresh.m_entries.clear();
    fresh.m_moneyTypeByClubType.clear();
    fresh.m_clubTypeByMoneyType.clear();

    std::set<std::int32_t> moneySeen;
    std::set<std::int32_t> clubSeen;
    configxml::forEachChildNamed(element, "create-club-money-entry", [&](const CXmlElem& child) {
        CCreateClubMoneyEntry entry;
        entry.moneyType = configxml::attributeEnum(child, "money-type", moneyTypes());
        if (!moneySeen.insert(entry.moneyType).second)
            throw kel::base::ELogicError("money types can not repeated");
        entry.moneyAmount = configxml::attributeUInt32(child, "money-amount");

        if (fresh.m_clubMoneyTypesUsed) {
            try {
                entry.clubMoneyType =
                    configxml::attributeEnum(child, "club-money-type", clubMoneyTypes());
            } catch (const kel::base::EException&) {
                // Without club money types no entry can be paired from here on.
                fresh.m_clubMoneyTypesUsed = false;
            }
        }
        if (!fresh.m_clubMoneyTypesUsed)
            return;
        if (!clubSeen.insert(entry.clubMoneyType).second)
            throw kel::base::ELogicError("club money types can not repeated");
        fresh.m_entries.push_back(entry);
        fresh.m_moneyTypeByClubType[entry.clubMoneyType] = entry.moneyType;
        fresh.m_clubTypeByMoneyType[entry.moneyType] = entry.clubMoneyType;
    });
    *this = std::move(fresh);
}

void CCreateClubMoneyTableConfig::reset() {
    static const CCreateClubMoneyEntry kBuiltIn[] = {
        {'P', 'D', 6400},
        {'A', 'C', 8400},
        {'B', 'X', 0},
        {'C', 'A', 0},
    };
    m_entries.assign(std::begin(kBuiltIn), std::end(kBuiltIn));
    m_moneyTypeByClubType.clear();
    m_clubTypeByMoneyType.clear();
    for (const CCreateClubMoneyEntry& entry : kBuiltIn) {
        m_moneyTypeByClubType[entry.clubMoneyType] = entry.moneyType;
        m_clubTypeByMoneyType[entry.moneyType] = entry.clubMoneyType;
    }
}

void CCreateClubMoneyTableConfig::writeConfig(CXmlWriter& writer) {
    writeTo(writer);
}

void CCreateClubMoneyTableConfig::writeTo(CXmlWriter& writer) const {
    for (const CCreateClubMoneyEntry& entry : m_entries) {
        writer.writeStartElement(CStringUtf8("create-club-money-entry"));
        configxml::writeEnum(writer, "money-type", entry.moneyType, moneyTypes());
        configxml::writeInt64(writer, "money-amount", entry.moneyAmount);
        if (m_clubMoneyTypesUsed)
            configxml::writeEnum(writer, "club-money-type", entry.clubMoneyType, clubMoneyTypes());
        writer.writeEndElement();
    }
}

std::int32_t CCreateClubMoneyTableConfig::moneyTypeOf(std::int32_t clubMoneyType) const {
    const auto it = m_moneyTypeByClubType.find(clubMoneyType);
    return it == m_moneyTypeByClubType.end() ? kNoType : it->second;
}

std::int32_t CCreateClubMoneyTableConfig::clubMoneyTypeOf(std::int32_t moneyType) const {
    const auto it = m_clubTypeByMoneyType.find(moneyType);
    return it == m_clubTypeByMoneyType.end() ? kNoType : it->second;
}

CCreateClubMoneyEntry CCreateClubMoneyTableConfig::entryFor(std::int32_t moneyType) const {
    for (const CCreateClubMoneyEntry& entry : m_entries) {
        if (entry.moneyType == moneyType)
            return entry;
    }
    return m_defaultEntry;
}

CStringUtf8 CCreateClubMoneyTableConfig::toXml() const {
    CXmlWriter writer;
    writer.writeStartElement(CStringUtf8("create-club-money-table"));
    writeTo(writer);
    writer.writeEndElement();
    return writer.output();
}

// ---- auto-resume of club tables ----

void CClubTableAutoResumeConfig::configure(const CXmlElem& element) {
    RangeMap fresh;
    configxml::forEachChildNamed(element, "players", [&](const CXmlElem& child) {
        const std::uint32_t from = configxml::attributeUInt32(child, "from");
        const std::uint32_t to = configxml::attributeUInt32(child, "to");
        if (from < 2)
            throw kel::base::ELogicError("From value must be greater or equal than 2");
        if (from > to)
            throw kel::base::ELogicError("From value must be less or equal than to value");
        std::vector<std::uint32_t> counts;
        configxml::forEachChildNamed(child, "resume", [&](const CXmlElem& resume) {
            counts.push_back(configxml::attributeUInt32(resume, "value"));
        });
        fresh[Range(from, to)] = std::move(counts);
    });
    m_ranges = std::move(fresh);
}

void CClubTableAutoResumeConfig::reset() {
    m_ranges = {
        {{2, 2}, {2}},
        {{3, 3}, {2, 3}},
        {{4, 6}, {2, 3, 4, 5}},
        {{7, 10}, {2, 3, 4, 5, 6}},
    };
}

void CClubTableAutoResumeConfig::writeConfig(CXmlWriter& writer) {
    writeTo(writer);
}

void CClubTableAutoResumeConfig::writeTo(CXmlWriter& writer) const {
    for (const auto& [range, counts] : m_ranges) {
        writer.writeStartElement(CStringUtf8("players"));
        configxml::writeUInt32(writer, "from", range.first);
        configxml::writeUInt32(writer, "to", range.second);
        for (std::uint32_t count : counts) {
            writer.writeStartElement(CStringUtf8("resume"));
            configxml::writeUInt32(writer, "value", count);
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
}

void CClubTableAutoResumeConfig::writeElement(CXmlWriter& writer) const {
    writer.writeStartElement(CStringUtf8("club-table-auto-resume-num-players"));
    writeTo(writer);
    writer.writeEndElement();
}

// ---- add-money limits ----

CClientAddMoneyLimistConfig::CClientAddMoneyLimistConfig() : m_items(1) {}

void CClientAddMoneyLimistConfig::configure(const CXmlElem& element) {
    std::vector<CAddMoneyLimitItem> fresh;
    configxml::forEachChildNamed(element, "item", [&](const CXmlElem& child) {
        const CStringUtf8 key = configxml::attributeText(child, "money-type");
        CAddMoneyLimitItem item;
        item.moneyType = moneyTypes().byName(key).value;
        if (item.moneyType == 0) {
            KEL_LOG_WARN(addMoneyLog(), "Unknown money type ", key.c_str());
            return;
        }
        item.amountFrom = configxml::attributeInt64(child, "amount-from");
        item.amountLimit = configxml::attributeInt64(child, "amount-limit");
        item.amountStep = configxml::attributeInt64(child, "amount-step");
        item.useTimeLimitation = configxml::attributeBool(child, "use-time-limitation");
        fresh.push_back(item);
    });
    m_items = std::move(fresh);
}

void CClientAddMoneyLimistConfig::reset() {
    m_items.assign(1, CAddMoneyLimitItem());
}

void CClientAddMoneyLimistConfig::writeConfig(CXmlWriter& writer) {
    writeTo(writer);
}

void CClientAddMoneyLimistConfig::writeTo(CXmlWriter& writer) const {
    for (const CAddMoneyLimitItem& item : m_items) {
        writer.writeStartElement(CStringUtf8("item"));
        configxml::writeEnum(writer, "money-type", item.moneyType, moneyTypes());
        configxml::writeInt64(writer, "amount-from", item.amountFrom);
        configxml::writeInt64(writer, "amount-limit", item.amountLimit);
        configxml::writeInt64(writer, "amount-step", item.amountStep);
        configxml::writeBool(writer, "use-time-limitation", item.useTimeLimitation);
        writer.writeEndElement();
    }
}

bool CClientAddMoneyLimistConfig::hasItem(std::int32_t moneyType) const {
    for (const CAddMoneyLimitItem& item : m_items) {
        if (item.moneyType == moneyType)
            return true;
    }
    return false;
}

CAddMoneyLimitItem CClientAddMoneyLimistConfig::item(std::int32_t moneyType) const {
    for (const CAddMoneyLimitItem& item : m_items) {
        if (item.moneyType == moneyType)
            return item;
    }
    throw kel::base::ELogicError("deposit item not found");
}

void CClientAddMoneyLimistConfig::forEachItem(
    const std::function<void(const CAddMoneyLimitItem&)>& fn) const {
    for (const CAddMoneyLimitItem& item : m_items)
        fn(item);
}

CStringUtf8 CClientAddMoneyLimistConfig::toXml() const {
    CXmlWriter writer;
    writer.writeStartElement(CStringUtf8("client-add-money-limits"));
    writeTo(writer);
    writer.writeEndElement();
    return writer.output();
}

}  // namespace Zevaz
