/*
 * Checks that a load is applied whole or not at all, and what properties become when they are
 * present, missing or malformed. The result draws on the document, on built-in values for what it
 * leaves out, and for some lists on the previous load. Errors fall in two classes: those that
 * abort the load and leave the former state intact, and those that are logged and skip one part.
 * The auth text and the rules set by the session are kept apart from this and survive loads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <string>
#include <thread>

#include "base/text/Exceptions.h"
#include "config/MiniConfig.h"
#include "rules_test_support.h"

using kel::base::CStringUtf8;
using vztest::LogCapture;
using vztest::str;
using vztest::XmlDoc;

namespace Zevaz {
namespace minicfgload {

// The smallest document used here: leaving out custom-options or rate-table makes the load fail.
// The name of the root element does not matter, as the documents below with m as root show.
const char* const kMinimal =
    "<mini-config><custom-options/><rate-table/><spin-prize-table/></mini-config>";

// A configuration that sets something in every area.
const char* const kFull = R"(<mini-config>
  <property-str name="AvatarUrl" value="https://avatars.example/img"/>
  <property-uint name="ClientAutoLogoutTimeout" value=" 600"/>
  <property-str name="JackpotMoneyType" value="mt.money-02"/>
  <property-bool name="UseClubsUnions" value="true"/>
  <property-bool name="RegistrationRequireEmail" value="True"/>
  <property-bool name="AntibotEnabled" value="1"/>
  <property-bool name="AutoStradle" value="true"/>
  <property-uint name="MaxNameLength" value="40"/>
  <property-uint name="MaxNameLength" value="41"/>
  <property-uint name="NotAProperty" value="x"/>
  <property-uint name="P2PTransferFeeMaxFunds" value="-25"/>
  <property-float name="P2PTransferFeePart" value="0.125"/>
  <property-enum name="PrizeDistribution" value="td.winner-takes-all"/>
  <property-uint-list name="TableAllowedSeats"><item value="9"/><item value="2"/><x/><item value="6"/></property-uint-list>
  <property-uint-list name="TableAllowedBuyInsInBB"><item value="40"/><item value="20"/></property-uint-list>
  <property-uint-list name="TableAllowedLowBets"><item value="-5"/><item value="100"/></property-uint-list>
  <property-uint-list name="ClubTournamentAllowedRebuyTimes"><item value="3"/><item value="1"/><item value="2"/></property-uint-list>
  <property-float-list name="ClubTournamentAllowedAddonMultiplier"><item value="2.5"/><item value="0.5"/></property-float-list>
  <property-enum-list name="AllowedChineseScoringMethods"><item value="pt.scoring-2-6"/></property-enum-list>
  <property-enum name="ChineseOpenFaceScoringMethod" value="pt.scoring-2-4"/>
  <custom-options>
    <option name="ServicesURL" value="/services" endpoint="web"/>
    <option name="TablesListUpdateInterval" value="20"/>
  </custom-options>
  <rate-table>
    <rate-item level="1" amount-from="0" name="Bronze"/>
    <item level="9" amount-from="9" name="ignored"/>
    <rate-item level="2" amount-from="5000" name="Silver"/>
  </rate-table>
  <spin-prize-table><spin-prize-item buyin="100" entryfee="7" max-multiplier="1000"/></spin-prize-table>
  <reserved-endpoints>
    <endpoint value="b.example"/><endpoint value="a.example"/>
    <endpoints type="web"><endpoint value="https://web-1.example" ping="/ping"/></endpoints>
  </reserved-endpoints>
  <client-add-money-limits>
    <item money-type="mt.money-01" amount-from="1" amount-limit="2" amount-step="3" use-time-limitation="false"/>
  </client-add-money-limits>
  <table-cash-table>
    <table-cash-item name="Default" default-min-rate="25" default-max-rate="-1"/>
  </table-cash-table>
  <chinese-table-cash-table>
    <chinese-table-cash-item default-min-units="70" default-max-units="-1"/>
  </chinese-table-cash-table>
  <mixed-games><mixed-game name="HORSE"><game type="gt.holdem" pot-type="pt.fixed"/></mixed-game></mixed-games>
  <create-club-money-table>
    <create-club-money-entry money-type="mt.money-17" money-amount="10" club-money-type="cmt.diamonds"/>
  </create-club-money-table>
  <club-table-auto-resume-num-players><players from="2" to="9"><resume value="2"/></players></club-table-auto-resume-num-players>
  <fixed-rake default-rake-part="0.04" default-cap-part="2"/>
  <insurance-odds><odds game-type="gt.holdem"><item outs="1" odds="31"/></odds></insurance-odds>
</mini-config>)";

// Enough of the configuration to tell two of them apart.
std::string fingerprint(const CMiniConfig& config) {
    // Working on one snapshot keeps all the fields from the same load. Lists count by size alone,
    // so a change that keeps the length of a list does not show here.
    const CMiniConfigValues v = config.values();
    std::ostringstream out;
    out << v.MaxNameLength << "|" << str(v.AvatarUrl) << "|" << v.JackpotMoneyType << "|"
        << v.UseClubsUnions << "|" << v.TableAllowedSeats.size() << "|"
        << v.TableAllowedBuyInsInBB.size() << "|" << v.rateTable.size() << "|"
        << v.spinPrizeTable.size() << "|" << v.reservedEndpoints.size() << "|"
        << v.endpointGroups.size() << "|" << v.tableCashTable.items().size() << "|"
        << str(v.customOptions.value(CStringUtf8("ServicesURL"))) << "|"
        << v.mixedGames.entries().size() << "|" << v.createClubMoneyTable.entries().size() << "|"
        << v.insuranceOdds.odds().size() << "|" << v.fixedRake.defaultRakePart() << "|"
        << v.addMoneyLimits.items().size() << "|" << v.AllowedChineseScoringMethods.size();
    return out.str();
}

// The document is gone when this returns while the tests go on reading, so the configuration must
// not refer back to its nodes.
void load(CMiniConfig& config, const std::string& text) {
    XmlDoc doc(text);
    config.load(doc.root());
}

TEST(MiniConfigLoad, BuiltInDefaults) {
    CMiniConfig config;
    const CMiniConfigValues v = config.values();
    EXPECT_EQ(str(config.brandName()), "Vostra Zevaz");
    EXPECT_EQ(v.ClientAutoLogoutTimeout, 900u);
    EXPECT_EQ(v.JackpotMoneyType, 'R');
    EXPECT_EQ(v.PrizeDistribution, 'T');
    EXPECT_TRUE(v.AntibotEnabled);
    EXPECT_FALSE(v.AutoStradle);
    EXPECT_EQ(v.TableAllowedSeats, std::vector<std::uint32_t>{6});
    EXPECT_EQ(v.ClubTournamentAllowedRebuyTimes, (std::vector<std::uint32_t>{1, 2, 3, 0}));
    EXPECT_EQ(v.createClubMoneyTable.entries().size(), 4u);
    EXPECT_EQ(v.clubTableAutoResume.ranges().size(), 4u);
    EXPECT_EQ(v.addMoneyLimits.items().size(), 1u);
    // The single built-in limit is the one for P. A money type without an entry, here R, reads as
    // 0.
    EXPECT_EQ(config.addMoneyFrom('P'), 50000);
    EXPECT_EQ(config.addMoneyStep('R'), 0);
}

TEST(MiniConfigLoad, MinimalDocumentResetsScalarsAndLogsEachMissingProperty) {
    CMiniConfig config;
    // The full load comes first so that values left behind by it would show up after the minimal
    // one.
    load(config, kFull);

    // The capture starts after the first load, so the counts below belong to the second load
    // alone.
    LogCapture log;
    load(config, kMinimal);
    const CMiniConfigValues v = config.values();
    const CMiniConfigValues defaults;
    EXPECT_EQ(v.MaxNameLength, defaults.MaxNameLength);
    EXPECT_EQ(v.UseClubsUnions, false);
    EXPECT_EQ(str(v.AvatarUrl), "");
    EXPECT_EQ(v.P2PTransferFeeMaxFunds, 0);
    EXPECT_EQ(v.PrizeDistribution, 'T');
    EXPECT_EQ(v.ChineseOpenFaceScoringMethod, 'O');
    EXPECT_EQ(v.AllowedChineseScoringMethods, (std::vector<std::int32_t>{'O', 'T', 'W'}));
    // Lists replaced on every load are empty; the others keep the previous server value.
    EXPECT_TRUE(v.TableAllowedSeats.empty());
    EXPECT_TRUE(v.TableAllowedSpeeds.empty());
    EXPECT_TRUE(v.TableAllowedLowBets.empty());
    // Buy-ins keep 20 and 40 and rebuy times keep 3, 1, 2 from the full document.
    // TournamentAllowedMaxPlayers was not in that document, so what it keeps is the built-in list.
    EXPECT_EQ(v.TableAllowedBuyInsInBB, (std::vector<std::uint32_t>{20, 40}));
    EXPECT_EQ(v.ClubTournamentAllowedRebuyTimes, (std::vector<std::uint32_t>{3, 1, 2}));
    EXPECT_EQ(v.TournamentAllowedMaxPlayers, defaults.TournamentAllowedMaxPlayers);
    EXPECT_TRUE(v.rateTable.empty());
    EXPECT_TRUE(v.spinPrizeTable.empty());
    EXPECT_TRUE(v.reservedEndpoints.empty());
    EXPECT_TRUE(v.endpointGroups.empty());
    // Rule sets the server left out are back at their built-in state.
    EXPECT_TRUE(v.tableCashTable.items().empty());
    EXPECT_TRUE(v.mixedGames.entries().empty());
    // The full document had put a single entry here; the built-in four are back, and C maps to A
    // again instead of the '_' of the full load.
    EXPECT_EQ(v.createClubMoneyTable.entries().size(), 4u);
    EXPECT_EQ(v.createClubMoneyTable.moneyTypeOf('C'), 'A');
    EXPECT_EQ(v.clubTableAutoResume.ranges().size(), 4u);
    EXPECT_DOUBLE_EQ(v.fixedRake.defaultRakePart(), 0.01);
    EXPECT_TRUE(v.insuranceOdds.odds().empty());
    EXPECT_EQ(v.addMoneyLimits.items().size(), 1u);

    // The rows from loadBoolValue down to loadHttpEndpoints add up to the total: 46 + 15 + 1 + 1 +
    // 2 + 11 + 2 + 1 + 1 = 80. A property added to or removed from the configuration changes its
    // row and the total. The last row is one of the 46, checked with its name and path.
    const std::pair<const char*, int> lines[] = {
        {"[Zevaz.MiniConfig] CMiniConfig::loadBoolValue CXmlElem: Child node property-bool", 46},
        {"[Zevaz.MiniConfig] CMiniConfig::loadUIntValue CXmlElem: Child node property-uint", 15},
        {"[Zevaz.MiniConfig] CMiniConfig::loadFundsValue ", 1},
        {"[Zevaz.MiniConfig] CMiniConfig::loadFloatValue ", 1},
        {"[Zevaz.MiniConfig] CMiniConfig::loadStrValue ", 2},
        {"[Zevaz.MiniConfig] CMiniConfig::loadVector CXmlElem: Child node property-", 11},
        {"[Zevaz.MiniConfig] CMiniConfig::loadVector CXmlElem: Child node reserved-endpoints", 2},
        {"[Zevaz.MiniConfig] CMiniConfig::loadEnumListValue ", 1},
        {"[Zevaz.MiniConfig] CMiniConfig::loadHttpEndpoints ", 1},
        {"[Zevaz.MiniConfig] ", 80},
        {"Child node property-bool[name='AutoStradle'] not found in /mini-config", 1},
    };
    for (const auto& [needle, count] : lines)
        EXPECT_EQ(log.count(needle), count) << needle;
}

TEST(MiniConfigLoad, FullDocument) {
    CMiniConfig config;
    load(config, kFull);
    const CMiniConfigValues v = config.values();

    EXPECT_EQ(str(v.AvatarUrl), "https://avatars.example/img/");
    // The value is written with a leading space, which the number parser accepts.
    EXPECT_EQ(v.ClientAutoLogoutTimeout, 600u);
    EXPECT_EQ(v.JackpotMoneyType, 'f');
    EXPECT_TRUE(v.UseClubsUnions);
    EXPECT_FALSE(v.RegistrationRequireEmail);  // "True" is not "true"
    EXPECT_FALSE(v.AntibotEnabled);            // nor is "1"
    EXPECT_TRUE(v.AutoStradle);
    EXPECT_EQ(v.MaxNameLength, 40u);  // the first of two elements counts
    EXPECT_EQ(v.P2PTransferFeeMaxFunds, -25);
    EXPECT_DOUBLE_EQ(v.P2PTransferFeePart, 0.125);
    EXPECT_EQ(v.PrizeDistribution, 'W');
    // Seats are sorted and the x element between the items is skipped. Rebuy times below keep the
    // order of the document, since 3, 1, 2 comes back unchanged, while the multipliers are sorted
    // again.
    EXPECT_EQ(v.TableAllowedSeats, (std::vector<std::uint32_t>{2, 6, 9}));
    EXPECT_EQ(v.TableAllowedLowBets, (std::vector<std::int64_t>{-5, 100}));
    EXPECT_EQ(v.ClubTournamentAllowedRebuyTimes, (std::vector<std::uint32_t>{3, 1, 2}));
    EXPECT_EQ(v.ClubTournamentAllowedAddonMultiplier, (std::vector<double>{0.5, 2.5}));
    EXPECT_EQ(v.AllowedChineseScoringMethods, std::vector<std::int32_t>{'W'});
    EXPECT_EQ(v.ChineseOpenFaceScoringMethod, 'T');
    EXPECT_TRUE(config.isChineseScoringMethodAllowed('W'));
    EXPECT_FALSE(config.isChineseScoringMethodAllowed('O'));
    // The three children give two rates: only rate-item counts, and the plain item with level 9 is
    // passed over.
    ASSERT_EQ(v.rateTable.size(), 2u);
    EXPECT_EQ(str(v.rateTable[1].name), "Silver");
    EXPECT_EQ(v.rateTable[1].amountFrom, 5000);
    ASSERT_EQ(v.spinPrizeTable.size(), 1u);
    EXPECT_EQ(v.spinPrizeTable[0].maxMultiplier, 1000u);
    EXPECT_EQ(v.reservedEndpoints,
              (std::vector<CStringUtf8>{CStringUtf8("a.example"), CStringUtf8("b.example")}));
    ASSERT_EQ(v.endpointGroups.size(), 1u);
    // An empty name finds the default entry, whether it is named Default as in this table or has
    // no name as in the Chinese one.
    EXPECT_EQ(config.tableCashTable().configByName(CStringUtf8()).defaultMinRate(), 25);
    EXPECT_EQ(config.chineseTableCashTable().configByName(CStringUtf8()).defaultMinUnits(), 70);
    EXPECT_EQ(config.mixedGames().gamesOf(CStringUtf8("HORSE")).size(), 1u);
    // The server's entries replace the built-in table as a whole: C maps to A there and to '_'
    // now.
    EXPECT_EQ(config.createClubMoneyTableConfig().moneyTypeOf('C'), '_');
    EXPECT_EQ(config.clubTableAutoResume().ranges().size(), 1u);
    EXPECT_DOUBLE_EQ(config.fixedRake().defaultCapPart(), 2);
    EXPECT_FLOAT_EQ(config.insuranceOdds().getOdds('H', 1), 31.0f);
    EXPECT_EQ(config.addMoneyLimit('R'), 2);
    // P had 50000 in the built-in limits; the document lists a limit for mt.money-01 only, so P
    // falls to 0.
    EXPECT_EQ(config.addMoneyFrom('P'), 0);
}

TEST(MiniConfigLoad, FailureLeavesThePreviousConfigurationWhole) {
    const std::string head = "<mini-config><custom-options/><rate-table/><spin-prize-table/>";
    const std::string tail = "</mini-config>";
    // The rows break the load in different ways: a required section is missing, a number is
    // negative, has trailing letters, is empty or is one past the 32-bit maximum of 4294967295, an
    // attribute is absent, or the cash table has no default entry. The last row ends a value in
    // the byte C3, which opens a two-byte UTF-8 character that never gets its second byte.
    const std::string broken[] = {
        "<mini-config/>",
        "<mini-config><rate-table/><spin-prize-table/></mini-config>",
        "<mini-config><custom-options/><spin-prize-table/></mini-config>",
        head + R"(<property-uint name="MaxNameLength" value="-5"/>)" + tail,
        head + R"(<property-uint name="MaxNameLength" value="12abc"/>)" + tail,
        head + R"(<property-uint name="MaxNameLength" value=""/>)" + tail,
        head + R"(<property-uint name="MaxNameLength" value="4294967296"/>)" + tail,
        head + R"(<property-uint name="MaxNameLength"/>)" + tail,
        head + R"(<property-bool name="Sounds"/>)" + tail,
        head + R"(<property-float name="P2PTransferFeePart" value="0,5"/>)" + tail,
        head +
            R"(<property-uint-list name="TableAllowedSeats"><item value="6"/><item/></property-uint-list>)" +
            tail,
        "<m><custom-options/><rate-table><rate-item level=\"1\" "
        "name=\"x\"/></rate-table><spin-prize-table/></m>",
        head + R"(<reserved-endpoints><endpoint/></reserved-endpoints>)" + tail,
        head +
            R"(<table-cash-table><table-cash-item name="Other" default-min-rate="1" default-max-rate="2"/></table-cash-table>)" +
            tail,
        head +
            R"(<table-cash-table><table-cash-item default-min-rate="x" default-max-rate="2"/></table-cash-table>)" +
            tail,
        head + R"(<insurance-odds><odds game-type="gt.unknown"/></insurance-odds>)" + tail,
        head +
            R"(<client-add-money-limits><item money-type="mt.money-01" amount-from="1" amount-limit="2" amount-step="x" use-time-limitation="true"/></client-add-money-limits>)" +
            tail,
        "<mini-config><custom-options><option name=\"N\" value=\"1\"/><skin name=\"s\"><option "
        "name=\"A\" "
        "value=\"\xC3\"/></skin></custom-options><rate-table/><spin-prize-table/></mini-config>",
    };

    CMiniConfig config;
    // A filled configuration is needed here: from a default one, a failed load that reset the
    // values would go unnoticed.
    load(config, kFull);
    config.setAuthText(CStringUtf8("token"));
    const std::string before = fingerprint(config);
    for (const std::string& text : broken) {
        EXPECT_ANY_THROW(load(config, text)) << text;
        EXPECT_EQ(fingerprint(config), before) << text;
    }
    // A null node is refused with an exception type of its own and, like the rows above, leaves
    // the values and the auth text as they were.
    EXPECT_THROW(config.load(kel::base::xml::CXmlElem()), kel::base::xml::EXmlNullNode);
    EXPECT_EQ(fingerprint(config), before);
    EXPECT_EQ(str(config.authText()), "token");
}

// An attribute missing in these rule sets costs only the rule set it belongs to, whereas a value
// that cannot be converted, such as the rate x in the test above, fails the whole load.
TEST(MiniConfigLoad, MalformedRuleSetIsSkippedAsAWhole) {
    CMiniConfig config;
    // The full load replaces the built-in club money table, so finding four entries later proves a
    // return to the built-in state and not just an untouched table.
    load(config, kFull);
    // An XML error inside a rule set skips that rule set only: it is back at its built-in
    // state (nothing of it half-read), and the rest of the configuration loads.
    load(config, R"(<mini-config><custom-options/><rate-table/><spin-prize-table/>
        <property-uint name="MaxNameLength" value="33"/>
        <create-club-money-table>
          <create-club-money-entry money-type="mt.money-17" money-amount="10" club-money-type="cmt.diamonds"/>
          <create-club-money-entry money-amount="10" club-money-type="cmt.chips"/>
        </create-club-money-table>
        <mixed-games><mixed-game name="A"/><mixed-game/></mixed-games>
        <chinese-table-cash-table><chinese-table-cash-item default-min-units="1"/></chinese-table-cash-table>
      </mini-config>)");
    const CMiniConfigValues v = config.values();
    EXPECT_EQ(v.MaxNameLength, 33u);
    // The first entry is valid, yet it is not kept: the count is 4, not 1, because the second
    // entry lacks its money-type.
    EXPECT_EQ(v.createClubMoneyTable.entries().size(), 4u);
    EXPECT_EQ(v.createClubMoneyTable.moneyTypeOf('C'), 'A');
    EXPECT_TRUE(v.mixedGames.entries().empty());
    EXPECT_TRUE(v.chineseTableCashTable.items().empty());
}

TEST(MiniConfigLoad, EdgeValuesOfSingleProperties) {
    struct Case {
        const char* element;
        std::int32_t jackpot;
        std::int32_t prizeDistribution;
    };
    // An unknown name and a missing one differ: a name that no converter knows yields 0, while an
    // empty text or an absent value attribute yields the default. For the enum the absent
    // attribute does not fail the load, as it does for a property-uint.
    const Case cases[] = {
        {R"(<property-str name="JackpotMoneyType" value="mt.nothing"/>)", 0, 'T'},
        {R"(<property-str name="JackpotMoneyType" value=""/>)", 'R', 'T'},
        {R"(<property-enum name="PrizeDistribution" value="td.nothing"/>)", 'R', 0},
        {R"(<property-enum name="PrizeDistribution"/>)", 'R', 'T'},
    };
    for (const Case& c : cases) {
        CMiniConfig config;
        load(config, std::string("<m><custom-options/><rate-table/><spin-prize-table/>") +
                         c.element + "</m>");
        EXPECT_EQ(config.get(&CMiniConfigValues::JackpotMoneyType), c.jackpot) << c.element;
        EXPECT_EQ(config.get(&CMiniConfigValues::PrizeDistribution), c.prizeDistribution)
            << c.element;
    }

    // The slash is added only where it is lacking, and an empty value stays empty rather than
    // turning into a lone slash. The stored field and avatarUrl() agree, so the slash is already
    // there once the load is done.
    const std::pair<const char*, const char*> avatars[] = {
        {"https://a.example/", "https://a.example/"},
        {"https://a.example", "https://a.example/"},
        {"", ""},
    };
    for (const auto& [value, expected] : avatars) {
        CMiniConfig config;
        load(config, std::string("<m><custom-options/><rate-table/><spin-prize-table/>"
                                 "<property-str name=\"AvatarUrl\" value=\"") +
                         value + "\"/></m>");
        EXPECT_EQ(str(config.get(&CMiniConfigValues::AvatarUrl)), expected);
        EXPECT_EQ(str(config.avatarUrl()), expected);
    }
}

TEST(MiniConfigLoad, TextIsParsedWithinLimits) {
    initEnumConverters();  // the odds name their game types by converter key
    CMiniConfig config;
    // loadText parses the text itself, so a parse error must leave the state alone just like a
    // failed load.
    config.loadText(CStringUtf8(kFull));
    const std::string before = fingerprint(config);

    std::string deep = "<m><custom-options/><rate-table/><spin-prize-table/>";
    // The nesting is well-formed and is refused for its depth alone. The required sections come
    // first so that their absence cannot be the cause.
    for (int i = 0; i < 400; ++i)
        deep += "<d>";
    for (int i = 0; i < 400; ++i)
        deep += "</d>";
    deep += "</m>";
    EXPECT_THROW(config.loadText(CStringUtf8(deep.c_str())), kel::base::xml::EXmlException);
    EXPECT_THROW(config.loadText(CStringUtf8("<m><custom-options>")),
                 kel::base::xml::EXmlException);
    EXPECT_EQ(fingerprint(config), before);
}

TEST(MiniConfigLoad, SessionDataSurvivesLoads) {
    CMiniConfig config;
    config.setAuthText(CStringUtf8("auth-1"));
    // Both values are held as std::any, so readers must cast to the exact type stored: a
    // std::string here, not a char pointer.
    config.setRulesConfig(std::any(std::string("prizes")), std::any(7));
    load(config, kFull);
    load(config, kMinimal);
    EXPECT_EQ(str(config.authText()), "auth-1");
    EXPECT_EQ(std::any_cast<std::string>(config.prizeConfig()), "prizes");
    EXPECT_EQ(std::any_cast<int>(config.levelsConfig()), 7);
}

TEST(MiniConfigLoad, ReadersNeverSeeAHalfAppliedLoad) {
    const std::string a = R"(<m><custom-options/><rate-table/><spin-prize-table/>
        <property-uint name="MaxNameLength" value="40"/>
        <property-uint-list name="TableAllowedSeats"><item value="2"/><item value="9"/></property-uint-list>
      </m>)";
    const std::string b = R"(<m><custom-options/><rate-table/><spin-prize-table/>
        <property-uint name="MaxNameLength" value="50"/>
        <property-uint-list name="TableAllowedSeats"><item value="3"/></property-uint-list>
      </m>)";
    // Both documents are parsed before the thread starts and outlive all the loads, which only
    // swap between them.
    XmlDoc docA(a);
    XmlDoc docB(b);
    CMiniConfig config;
    // A has to be in place before the reader starts; otherwise it could see the built-in values,
    // which need match neither A nor B, and count them as mixed.
    config.load(docA.root());

    std::atomic<bool> done{false};
    std::atomic<int> mixed{0};
    std::thread reader([&] {
        while (!done.load()) {
            // Both fields come from one snapshot. Two separate reads could fall on either side of
            // a load and pair 40 with a single seat even though each load was applied whole.
            const CMiniConfigValues v = config.values();
            const bool isA = v.MaxNameLength == 40 && v.TableAllowedSeats.size() == 2;
            const bool isB = v.MaxNameLength == 50 && v.TableAllowedSeats.size() == 1;
            if (!isA && !isB)
                ++mixed;
        }
    });
    // Starting with B and alternating makes each load change both fields, so a partly applied one
    // would be visible.
    for (int i = 0; i < 100; ++i)
        config.load(i % 2 == 0 ? docB.root() : docA.root());
    // The flag ends the loop, and the join must come before done and mixed go out of scope, since
    // the thread holds references to them.
    done = true;
    reader.join();
    EXPECT_EQ(mixed.load(), 0);
}

}  // namespace minicfgload
}  // namespace Zevaz
