/*
 * Stores named lists of game type and pot type pairs, read from nested XML elements and written
 * back in the same form. Order matters throughout: entries and their games stay in document order,
 * and a lookup takes the first entry with the name. The enum converters translate between the XML
 * text and the stored numbers in both directions.
 */
#include "config/rules/MixedGamesConfig.h"

#include "base/logging/Logger.h"
#include "base/xml/Xml.h"
#include "config/converters/EnumConverters.h"
#include "config/rules/ConfigXml.h"

using kel::base::CStringUtf8;
using kel::base::xml::CXmlElem;
using kel::base::xml::CXmlWriter;

namespace Zevaz {

namespace {

// Nothing logs here; the category exists so that a logging configuration may name it.
[[maybe_unused]] kel::base::logging::CLogger s_mixedGamesConfigLog("Zevaz.Config.MixedGames");

}  // namespace

void CMixedGamesConfig::configure(const CXmlElem& element) {
    const CValueTextConverter& gameTypes = gameTypeConverter();
    const CValueTextConverter& potTypes = potTypeConverter();
    // Entries collect in a local list and replace m_entries at the end, so an exception in any
    // nested element keeps the old list.
    std::vector<CMixedGameEntry> fresh;
    configxml::forEachChildNamed(element, "mixed-game", [&](const CXmlElem& gameElement) {
        CMixedGameEntry entry;
        entry.name = configxml::attributeText(gameElement, "name");
        configxml::forEachChildNamed(gameElement, "game", [&](const CXmlElem& item) {
            CMixedGameItem game;
            game.gameType = configxml::attributeEnum(item, "type", gameTypes);
            game.potType = configxml::attributeEnum(item, "pot-type", potTypes);
            // Repeated games are kept, so a mix may list the same game and pot type more than
            // once.
            entry.games.push_back(game);
        });
        // The entry is moved once its inner loop is done, which spares a copy of the games. An
        // entry without games is stored too.
        fresh.push_back(std::move(entry));
    });
    m_entries = std::move(fresh);
}

void CMixedGamesConfig::reset() {
    m_entries.clear();
}

void CMixedGamesConfig::writeConfig(CXmlWriter& writer) {
    writeTo(writer);
}

void CMixedGamesConfig::writeTo(CXmlWriter& writer) const {
    const CValueTextConverter& gameTypes = gameTypeConverter();
    const CValueTextConverter& potTypes = potTypeConverter();
    for (const CMixedGameEntry& entry : m_entries) {
        writer.writeStartElement(CStringUtf8("mixed-game"));
        // The name is an attribute of "mixed-game", so it must be written before the first "game"
        // child is started.
        configxml::writeText(writer, "name", entry.name);
        for (const CMixedGameItem& game : entry.games) {
            writer.writeStartElement(CStringUtf8("game"));
            configxml::writeEnum(writer, "type", game.gameType, gameTypes);
            configxml::writeEnum(writer, "pot-type", game.potType, potTypes);
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
}

// Returns a copy, which stays valid after a later configure(). An unknown name and an entry
// without games both give an empty list, so the result does not tell them apart.
std::vector<CMixedGameItem> CMixedGamesConfig::gamesOf(const CStringUtf8& name) const {
    for (const CMixedGameEntry& entry : m_entries) {
        if (entry.name == name)
            return entry.games;
    }
    return {};
}

void CMixedGamesConfig::setEntries(const std::vector<CMixedGameEntry>& entries) {
    // Takes the entries as given. If two share a name, gamesOf() answers with the earlier one.
    m_entries = entries;
}

CStringUtf8 CMixedGamesConfig::toXml() const {
    CXmlWriter writer;
    // The root element is added here because writeTo() writes just the entries, as writeConfig()
    // needs them.
    writer.writeStartElement(CStringUtf8("mixed-games"));
    writeTo(writer);
    writer.writeEndElement();
    return writer.output();
}

}  // namespace Zevaz
