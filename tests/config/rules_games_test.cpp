/*
 * Checks the rule sets for insurance odds, mixed games and fixed rake, and the rake calculation
 * itself. The first three groups read XML literals through configure() and look values up by game
 * type, name, player count or bet. Some also write the rules out and read them into a second
 * object to compare. The calculation is a static function that needs no configured object, so its
 * test is a plain table of inputs and results.
 */
#include <gtest/gtest.h>

#include "base/text/Exceptions.h"
#include "config/rules/FixedRakeConfig.h"
#include "config/rules/InsuranceOdds.h"
#include "config/rules/MixedGamesConfig.h"
#include "rules_test_support.h"

using kel::base::CStringUtf8;
using vztest::str;
using vztest::XmlDoc;

namespace Zevaz {
namespace {

TEST(InsuranceOdds, LookupsAndRepeatedGameType) {
    XmlDoc doc(R"(<insurance-odds>
        <odds game-type="gt.holdem"><item outs="1" odds="30"/><item outs="2" odds="15"/></odds>
        <odds game-type="gt.omaha"><item outs="4" odds="7.5"/><x/><item outs="4" odds="8"/></odds>
        <odds game-type="gt.holdem"><item outs="3" odds="1.1"/></odds>
      </insurance-odds>)");
    CInsuranceOdds odds;
    odds.configure(doc.root());

    // The value 1.1 has no exact float form, hence the comparison with a tolerance. The nearest
    // float is about 1.100000023842, which is the text the written XML contains.
    EXPECT_FLOAT_EQ(odds.getOdds('H', 3), 1.1f);
    EXPECT_FLOAT_EQ(odds.getOdds('H', 1), -1.0f);  // the second holdem element replaced the first
    EXPECT_FLOAT_EQ(odds.getOdds('O', 4), 8.0f);   // a repeated number of outs: the later wins
    EXPECT_FLOAT_EQ(odds.getOdds('O', 5), -1.0f);  // no neighbouring value is used
    // A game type that is not in the table and a number of outs that is not in its list both give
    // -1. hasGameType() tells the two apart.
    EXPECT_FLOAT_EQ(odds.getOdds('S', 1), -1.0f);
    EXPECT_TRUE(odds.hasGameType('O'));

    // Float precision shows when written back.
    EXPECT_NE(str(odds.toXml()).find("odds=\"1.100000023842\""), std::string::npos);
}

TEST(InsuranceOdds, UnknownGameTypeRejectsTheWholeTable) {
    XmlDoc good(R"(<i><odds game-type="gt.razz"><item outs="1" odds="2"/></odds></i>)");
    CInsuranceOdds odds;
    odds.configure(good.root());

    // The valid holdem element comes before the unknown game type, so this also shows that rows
    // read ahead of the error are not applied.
    XmlDoc bad(R"(<i>
        <odds game-type="gt.holdem"><item outs="1" odds="30"/></odds>
        <odds game-type="gt.bingo"><item outs="1" odds="30"/></odds>
      </i>)");
    try {
        odds.configure(bad.root());
        ADD_FAILURE();
    } catch (const kel::base::ELogicError& e) {
        EXPECT_STREQ(e.what(), "Unknown game type 'gt.bingo' in odds");
    }
    // Nothing of the failed table is applied.
    EXPECT_FALSE(odds.hasGameType('H'));
    EXPECT_FLOAT_EQ(odds.getOdds('R', 1), 2.0f);
}

TEST(MixedGamesConfig, EntriesAndRoundTrip) {
    XmlDoc doc(R"(<mixed-games>
        <mixed-game name="HORSE">
          <game type="gt.holdem" pot-type="pt.fixed"/><game type="gt.omaha-hl" pot-type="pt.fixed"/>
          <game type="gt.nothing" pot-type="pt.nothing"/>
        </mixed-game>
        <mixed-game name="Empty"/>
        <mixed-game name="HORSE"><game type="gt.razz" pot-type="pt.fixed"/></mixed-game>
      </mixed-games>)");
    CMixedGamesConfig config;
    config.configure(doc.root());
    // Two entries are called HORSE. The lookup takes the first, with three games, and not the
    // later one with a single game.
    const auto horse = config.gamesOf(CStringUtf8("HORSE"));
    ASSERT_EQ(horse.size(), 3u);
    EXPECT_EQ(horse[1].gameType, 'P');
    // An unknown game type is stored as 0 here and keeps its place in the list, while the odds
    // table rejects its whole document for the same thing.
    EXPECT_EQ(horse[2].gameType, 0);
    EXPECT_TRUE(config.gamesOf(CStringUtf8("Empty")).empty());
    // Names are compared with case. An unknown name gives an empty list, just like the known entry
    // "Empty", so the result alone does not show whether the name exists.
    EXPECT_TRUE(config.gamesOf(CStringUtf8("horse")).empty());

    XmlDoc written(str(config.toXml()));
    CMixedGamesConfig copy;
    copy.configure(written.root());
    // The repeated name and the entry without games both survive writing and reading.
    ASSERT_EQ(copy.entries().size(), 3u);
    EXPECT_EQ(copy.gamesOf(CStringUtf8("HORSE"))[0].potType, 'F');

    // The first entry is valid and the second has no name. Since the count stays at three, entry
    // "A" was not taken over either.
    XmlDoc bad(
        R"(<m><mixed-game name="A"/><mixed-game><game type="gt.holdem" pot-type="pt.fixed"/></mixed-game></m>)");
    EXPECT_THROW(copy.configure(bad.root()), kel::base::xml::EAttributeNotFound);
    EXPECT_EQ(copy.entries().size(), 3u);
}

TEST(FixedRakeConfig, PartsAndDefaults) {
    CFixedRakeConfig config;
    EXPECT_EQ(config.rakeParts(6), std::vector<double>{0.01});
    EXPECT_EQ(config.capParts(100), std::vector<double>{1.0});

    XmlDoc doc(R"(<fixed-rake default-rake-part="0.02" default-cap-part="3">
        <rake-entry players-min="2" players-max="6" rake-part="0.05"/>
        <cap-entry low-bet-min="-10" low-bet-max="100" cap-part="2"/>
        <rake-entry players-min="5" players-max="9" rake-part="0.03"/>
      </fixed-rake>)");
    config.configure(doc.root());
    struct Case {
        std::uint32_t players;
        std::vector<double> parts;
    };
    // Five players fall into 2 to 6 and into 5 to 9, so both parts come back, smallest first,
    // although 0.05 stands first in the document. Both ends of a range belong to it, and the
    // default is given only when no range applies.
    const Case cases[] = {
        {5, {0.03, 0.05}}, {6, {0.03, 0.05}}, {2, {0.05}}, {9, {0.03}}, {10, {0.02}}, {1, {0.02}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(config.rakeParts(c.players), c.parts) << c.players;
    EXPECT_EQ(config.capParts(-10), std::vector<double>{2});
    EXPECT_EQ(config.capParts(101), std::vector<double>{3});

    // Round trip keeps the entries (rake entries first).
    kel::base::xml::CXmlWriter writer;
    config.writeElement(writer);
    XmlDoc written(str(writer.output()));
    CFixedRakeConfig copy;
    copy.configure(written.root());
    EXPECT_EQ(copy.rakeParts(5), (std::vector<double>{0.03, 0.05}));
    EXPECT_EQ(copy.capParts(0), std::vector<double>{2});

    // A negative player count cannot be converted and is refused. The default part of this
    // document, 0.1, must not replace the earlier 0.02.
    XmlDoc bad(
        R"(<f default-rake-part="0.1" default-cap-part="1"><rake-entry players-min="-1" players-max="2" rake-part="1"/></f>)");
    EXPECT_THROW(copy.configure(bad.root()), kel::base::EConversionException);
    EXPECT_DOUBLE_EQ(copy.defaultRakePart(), 0.02);
}

TEST(FixedRakeConfig, ComputeRake) {
    struct Case {
        std::int64_t pot;
        double rakePart;
        std::int64_t cap;
        double extraPart;
        std::int64_t rake;
        std::int64_t share;
    };
    // The rake is the pot times the sum of both parts, cut off at the cap and at the pot. With
    // 1000, 0.02 and 0.01 that gives 30, of which the extra part makes up a third, 10; the share
    // is that times 100, so 1000. In the last row the product is far beyond the 64-bit range, so
    // it has to be limited before it becomes an integer.
    const Case cases[] = {
        {1000, 0.05, 30, 0.0, 30, 0},                    // capped
        {10, 2.0, 100, 0.0, 10, 0},                      // limited by the pot
        {1000, 0.02, 100, 0.01, 30, 1000},               // share = 30 * 0.01 * 100 / 0.03
        {999, 0.05, 1000, 0.0, 49, 0},                   // truncated toward zero
        {1000, 0.0, 100, 0.0, 0, 0},                     // no total part: no share
        {INT64_MAX, 4.0, INT64_MAX, 0.0, INT64_MAX, 0},  // no overflow
    };
    for (const Case& c : cases) {
        const auto [rake, share] =
            CFixedRakeConfig::computeRake(c.pot, c.rakePart, c.cap, c.extraPart);
        EXPECT_EQ(rake, c.rake) << c.pot << " " << c.rakePart;
        EXPECT_EQ(share, c.share) << c.pot << " " << c.rakePart;
    }
}

}  // namespace
}  // namespace Zevaz
