/*
 * Holds rake and cap parts as range entries with defaults, and computes the rake of a pot from
 * them. configure() and writeTo() use the same element and attribute names, so written rules can
 * be read back. The lookups gather the parts of all matching entries, and computeRake() is a
 * static calculation that takes the parts and the cap as arguments and reads no stored rules. Its
 * conversions from double to integer go through the clamping helpers above it.
 */
#include "config/rules/FixedRakeConfig.h"

#include <algorithm>
#include <cmath>

#include "base/logging/Logger.h"
#include "base/xml/Xml.h"
#include "config/rules/ConfigXml.h"

using kel::base::CStringUtf8;
using kel::base::xml::CXmlElem;
using kel::base::xml::CXmlWriter;

namespace Zevaz {
namespace {

// Nothing logs here; the category exists so that a logging configuration may name it.
[[maybe_unused]] kel::base::logging::CLogger s_fixedRakeConfigLog("Zevaz.Config.FixedRakeConfig");

// Truncates toward zero within the 64-bit range (out-of-range doubles would be undefined).
std::int64_t clampToInt64(double value) {
    constexpr double kLimit = 9223372036854775807.0;  // rounds to 2^63
    // NaN compares false with both limits below and would reach the cast, so it has to be caught
    // first.
    if (std::isnan(value))
        return 0;
    // The comparison must include equality, because 2^63 itself is one more than INT64_MAX and its
    // cast would be undefined. The next smaller double, 2^63 - 1024, still fits.
    if (value >= kLimit)
        return INT64_MAX;
    if (value <= -kLimit)
        return INT64_MIN;
    return static_cast<std::int64_t>(value);
}

// Nearest whole number, a half rounding up.
std::int64_t roundHalfUp(double value) {
    // For example 2.5 gives 3, 2.4 gives 2 and -2.5 gives -2. The floor leaves a whole number, so
    // the truncation in the clamp changes nothing more.
    return clampToInt64(std::floor(value + 0.5));
}

}  // namespace

void CFixedRakeConfig::configure(const CXmlElem& element) {
    // The rules are gathered in a new object and moved over at the end, so an exception while
    // reading keeps the old rules and no old entry survives a successful read.
    CFixedRakeConfig fresh;
    fresh.m_defaultRakePart = configxml::attributeDouble(element, "default-rake-part");
    fresh.m_defaultCapPart = configxml::attributeDouble(element, "default-cap-part");
    configxml::forEachChildElement(element, [&](const CXmlElem& child) {
        const CStringUtf8 tag = child.name();
        // Entries keep their document order, ranges may overlap, and other child elements are
        // passed over silently.
        if (tag == "rake-entry") {
            CRakeEntry entry;
            entry.playersMin = configxml::attributeUInt32(child, "players-min");
            entry.playersMax = configxml::attributeUInt32(child, "players-max");
            entry.rakePart = configxml::attributeDouble(child, "rake-part");
            fresh.m_rakeEntries.push_back(entry);
        } else if (tag == "cap-entry") {
            CCapEntry entry;
            entry.lowBetMin = configxml::attributeInt64(child, "low-bet-min");
            entry.lowBetMax = configxml::attributeInt64(child, "low-bet-max");
            entry.capPart = configxml::attributeDouble(child, "cap-part");
            fresh.m_capEntries.push_back(entry);
        }
    });
    *this = std::move(fresh);
}

void CFixedRakeConfig::reset() {
    *this = CFixedRakeConfig();
}

void CFixedRakeConfig::writeConfig(CXmlWriter& writer) {
    writeTo(writer);
}

// Writes into the element that the caller has open. The two defaults are attributes of that
// element, so they must come before the first child is started.
void CFixedRakeConfig::writeTo(CXmlWriter& writer) const {
    configxml::writeDouble(writer, "default-rake-part", m_defaultRakePart);
    configxml::writeDouble(writer, "default-cap-part", m_defaultCapPart);
    for (const CRakeEntry& entry : m_rakeEntries) {
        writer.writeStartElement(CStringUtf8("rake-entry"));
        configxml::writeUInt32(writer, "players-min", entry.playersMin);
        configxml::writeUInt32(writer, "players-max", entry.playersMax);
        configxml::writeDouble(writer, "rake-part", entry.rakePart);
        writer.writeEndElement();
    }
    for (const CCapEntry& entry : m_capEntries) {
        writer.writeStartElement(CStringUtf8("cap-entry"));
        configxml::writeInt64(writer, "low-bet-min", entry.lowBetMin);
        configxml::writeInt64(writer, "low-bet-max", entry.lowBetMax);
        configxml::writeDouble(writer, "cap-part", entry.capPart);
        writer.writeEndElement();
    }
}

void CFixedRakeConfig::writeElement(CXmlWriter& writer) const {
    writer.writeStartElement(CStringUtf8("fixed-rake"));
    writeTo(writer);
    writer.writeEndElement();
}

// With entries 2 to 6 at 0.05 and 4 to 9 at 0.03, five players give {0.03, 0.05} and ten players
// give just the default. The result is therefore never empty.
std::vector<double> CFixedRakeConfig::rakeParts(std::uint32_t players) const {
    std::vector<double> parts;
    for (const CRakeEntry& entry : m_rakeEntries) {
        if (entry.playersMin <= players && players <= entry.playersMax)
            parts.push_back(entry.rakePart);
    }
    if (parts.empty())
        return {m_defaultRakePart};
    std::sort(parts.begin(), parts.end());
    return parts;
}

// Works like rakeParts() on the low bet. An entry whose minimum exceeds its maximum covers no
// value.
std::vector<double> CFixedRakeConfig::capParts(std::int64_t lowBet) const {
    std::vector<double> parts;
    for (const CCapEntry& entry : m_capEntries) {
        if (entry.lowBetMin <= lowBet && lowBet <= entry.lowBetMax)
            parts.push_back(entry.capPart);
    }
    if (parts.empty())
        return {m_defaultCapPart};
    std::sort(parts.begin(), parts.end());
    return parts;
}

std::pair<std::int64_t, std::int64_t> CFixedRakeConfig::computeRake(std::int64_t pot,
                                                                    double rakePart,
                                                                    std::int64_t cap,
                                                                    double extraPart) {
    // Worked example: pot 1000, rake part 0.04, extra part 0.01 and cap 30 give a total of 0.05
    // and a rake of 50, cut to 30. The share is 30 * 0.01 * 100 / 0.05 = 600, which is hundredths
    // of the rake's unit, so 6 of the 30.
    const double total = rakePart + extraPart;
    // The product is truncated, so a fraction of a unit is not raked. The pot goes through a
    // double, which is exact for whole numbers up to 2^53.
    std::int64_t rake = clampToInt64(static_cast<double>(pot) * total);
    if (rake > cap)
        rake = cap;
    // Needed apart from the cap, which may be larger than the pot when the two parts add up to
    // more than 1.
    if (rake > pot)
        rake = pot;
    std::int64_t share = 0;
    // Guards the division: a total of zero or less leaves the share at 0. The share is taken from
    // the limited rake, so a cap reduces it in proportion.
    if (total > 0.0)
        share = roundHalfUp(static_cast<double>(rake) * extraPart * 100.0 / total);
    return {rake, share};
}

}  // namespace Zevaz
