// Arbitrary bytes as the client configuration the server sends, with its rule sets.
//
// Input: the document. It is loaded twice into one configuration (the second load merges
// the endpoint states of the first); every lookup is then asked with the names the
// document itself gave, and the custom options write themselves back as well-formed XML.

#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"
#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "fuzz/fuzz_support.h"
#include "game/rules/GameSeatLimits.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz;

void askEverything(const CMiniConfig& config) {
    const CMiniConfigValues values = config.values();
    (void)config.tableCashTable();
    (void)config.chineseTableCashTable();
    (void)config.addMoneyLimits();
    (void)config.mixedGames();
    (void)config.createClubMoneyTableConfig();
    (void)config.clubTableAutoResume();
    (void)config.fixedRake();
    (void)config.insuranceOdds();
    (void)config.avatarUrl();
    (void)config.reservedEndpoints();
    for (const CHttpEndpointGroup& group : config.endpointGroups()) {
        (void)config.bestEndpoint(group.type);
        (void)config.endpointPairs(group.type);
        (void)config.firstEndpointUrl(group.type, true);
    }
    const CCustomOptionsConfig options = config.customOptions();
    for (const CCustomOption& option : options.options()) {
        (void)config.endpointUrl(option.name, false);
        (void)config.endpointUrls(option.name);
        (void)config.bestEndpointFor(option.name);
        (void)config.getString(option.name);
        // A value that is no number raises the conversion error to the caller.
        try {
            (void)config.getInt(option.name, 7);
            (void)config.getUInt(option.name, 7);
        } catch (const kel::base::EConversionException&) {
        }
        for (const auto& attribute : option.attributes) {
            try {
                (void)config.getAttributeInt(option.name, attribute.first, 7);
            } catch (const kel::base::EConversionException&) {
            }
        }
    }
    std::set<CStringUtf8> skins;
    options.skinNames(skins);
    for (const CStringUtf8& skin : skins) {
        kel::base::xml::CXmlWriter writer;
        options.writeClientOptions(writer, skin);
        TiXmlDocument written;
        try {
            kel::base::xml::CXmlParser::parse(written, writer.output());
        } catch (const kel::base::xml::EXmlException&) {
            fuzzing::fail("custom options write back malformed XML");
        }
    }
    for (const std::int32_t gameType : {0, int{'#'}, int{'H'}, int{'B'}, int{'N'}, int{'Z'}, -1})
        (void)config.allowedSeats(gameType);
    for (const std::int32_t type : values.AllowedChineseScoringMethods)
        (void)config.isChineseScoringMethodAllowed(type);
    for (const std::int32_t moneyType : {0, int{'D'}, int{'T'}, -1}) {
        (void)config.addMoneyFrom(moneyType);
        (void)config.addMoneyLimit(moneyType);
        (void)config.addMoneyStep(moneyType);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::quietLogging();
    // The enumeration names in the text read through the built-in converters.
    fuzzing::once([] { initEnumConverters(); });
    const CStringUtf8 text = fuzzing::uncheckedText(fuzzing::bytesOf(data, size));
    CMiniConfig config;
    installGameSeatLimits(config);
    for (int round = 0; round < 2; ++round) {
        try {
            config.loadText(text);
        } catch (const kel::base::EException&) {
            if (round == 0)
                return 0;
            fuzzing::fail("a text that loaded once fails to load again");
        }
    }
    askEverything(config);
    return 0;
}
