/*
 * Keeps a two-level map from game type to number of outs to odds, filled from XML or by
 * setGameOdds() and written back by writeTo(). Game types are stored as numbers and turned into
 * text by the shared converter at the XML boundary. A lookup that finds nothing reports -1.0
 * instead of throwing.
 */
#include "config/rules/InsuranceOdds.h"

#include <cmath>
#include <limits>

#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"
#include "config/converters/EnumConverters.h"
#include "config/rules/ConfigXml.h"

using kel::base::CStringUtf8;
using kel::base::xml::CXmlElem;
using kel::base::xml::CXmlWriter;

namespace Zevaz {
namespace {

const CValueTextConverter& gameTypes() {
    return gameTypeConverter();
}

// Out-of-range doubles become infinities rather than undefined float values.
float toFloat(double value) {
    // NaN fails both comparisons and stays NaN in the cast.
    if (value > std::numeric_limits<float>::max())
        return std::numeric_limits<float>::infinity();
    // lowest() is the most negative float; min() would be the smallest positive normal one.
    if (value < std::numeric_limits<float>::lowest())
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

}  // namespace

void CInsuranceOdds::configure(const CXmlElem& element) {
    // The new tables replace m_odds in the last statement, so the exception below leaves the old
    // ones in force.
    std::map<std::int32_t, OutsOdds> fresh;
    configxml::forEachChildNamed(element, "odds", [&](const CXmlElem& oddsElement) {
        const CStringUtf8 key = configxml::attributeText(oddsElement, "game-type");
        const std::int32_t gameType = gameTypes().byName(key).value;
        // The value 0 is taken as "no such name", so a single unknown game type rejects the whole
        // configuration.
        if (gameType == 0)
            throw kel::base::ELogicError(CStringUtf8("Unknown game type '") + key + "' in odds");
        OutsOdds table;
        configxml::forEachChildNamed(oddsElement, "item", [&](const CXmlElem& item) {
            const std::uint32_t outs = configxml::attributeUInt32(item, "outs");
            // A repeated number of outs overwrites the earlier odds.
            table[outs] = toFloat(configxml::attributeDouble(item, "odds"));
        });
        // A second "odds" element for a game type replaces the first table and is not merged with
        // it: outs 4 in the first and outs 5 in the second leave just outs 5.
        fresh[gameType] = std::move(table);
    });
    m_odds = std::move(fresh);
}

void CInsuranceOdds::reset() {
    m_odds.clear();
}

void CInsuranceOdds::writeConfig(CXmlWriter& writer) {
    writeTo(writer);
}

void CInsuranceOdds::writeTo(CXmlWriter& writer) const {
    // The maps are sorted, so output runs by ascending game type and outs, not in the order of the
    // document read.
    for (const auto& [gameType, table] : m_odds) {
        writer.writeStartElement(CStringUtf8("odds"));
        configxml::writeEnum(writer, "game-type", gameType, gameTypes());
        for (const auto& [outs, odds] : table) {
            writer.writeStartElement(CStringUtf8("item"));
            configxml::writeUInt32(writer, "outs", outs);
            configxml::writeDouble(writer, "odds", static_cast<double>(odds));
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
}

float CInsuranceOdds::getOdds(std::int32_t gameType, std::uint32_t outs) const {
    // find() is used because operator[] would insert missing keys and is not available on a const
    // map.
    const auto game = m_odds.find(gameType);
    if (game == m_odds.end())
        return -1.0f;
    const auto odds = game->second.find(outs);
    return odds == game->second.end() ? -1.0f : odds->second;
}

bool CInsuranceOdds::hasGameType(std::int32_t gameType) const {
    // Also true for a game type whose table is empty, for which getOdds() still gives -1.0.
    return m_odds.count(gameType) != 0;
}

void CInsuranceOdds::setGameOdds(std::int32_t gameType, const OutsOdds& odds) {
    // Replaces the whole table of this game type, or creates it; other game types are untouched.
    m_odds[gameType] = odds;
}

CStringUtf8 CInsuranceOdds::toXml() const {
    CXmlWriter writer;
    // writeTo() emits just the "odds" elements, so the root is added here.
    writer.writeStartElement(CStringUtf8("insurance-odds"));
    writeTo(writer);
    writer.writeEndElement();
    return writer.output();
}

}  // namespace Zevaz
