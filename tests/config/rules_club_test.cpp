/*
 * Checks three rule sets that start with built-in values and take new ones from an XML element:
 * money pairs for creating a club, player ranges for resuming a table, and limits for adding
 * money. The tests follow one path: XmlDoc parses a literal, configure() reads its root, and the
 * getters show what was taken over. Broken input follows in each group, and the getters must then
 * still give the values from before the failed call. Each test builds its own config objects, so
 * the tests do not depend on one another.
 */
#include <gtest/gtest.h>

#include "base/text/Exceptions.h"
#include "config/rules/ClubMoneyConfig.h"
#include "rules_test_support.h"

using kel::base::CStringUtf8;
using vztest::LogCapture;
using vztest::str;
using vztest::XmlDoc;

namespace Zevaz {
namespace {

TEST(CreateClubMoneyTableConfig, BuiltInPairsAndServerReplacement) {
    CCreateClubMoneyTableConfig config;
    // moneyTypeOf() goes from club money type to money type and clubMoneyTypeOf() the other way,
    // so 'P' and 'D' below are one pair seen from both sides. A type without a pair gives '_' and
    // no exception.
    EXPECT_EQ(config.moneyTypeOf('C'), 'A');
    EXPECT_EQ(config.moneyTypeOf('X'), 'B');
    EXPECT_EQ(config.moneyTypeOf('Z'), '_');
    EXPECT_EQ(config.clubMoneyTypeOf('P'), 'D');
    EXPECT_EQ(config.entries().size(), 4u);

    XmlDoc doc(R"(<create-club-money-table>
        <create-club-money-entry money-type="mt.money-17" money-amount="100" club-money-type="cmt.diamonds"/>
      </create-club-money-table>)");
    config.configure(doc.root());
    ASSERT_EQ(config.entries().size(), 1u);
    EXPECT_EQ(config.moneyTypeOf('D'), 'P');
    // The server's table replaces the built-in pairs as a whole.
    EXPECT_EQ(config.moneyTypeOf('C'), '_');
    EXPECT_EQ(config.entryFor('P').moneyAmount, 100);
    // A miss in entryFor() is not an error either: the entry that comes back carries '_' as its
    // money type.
    EXPECT_EQ(config.entryFor('R').moneyType, '_');

    config.reset();
    EXPECT_EQ(config.moneyTypeOf('C'), 'A');
    EXPECT_EQ(config.moneyTypeOf('D'), 'P');
}

TEST(CreateClubMoneyTableConfig, ErrorsLeaveTheRuleSetUnchanged) {
    struct Case {
        const char* xml;
        const char* message;  // null: any conversion error
    };
    // In the third case mt.x and mt.y are different texts and still count as repeated. The check
    // therefore works on the converted values, where both unknown names end up the same.
    const Case cases[] = {
        {R"(<c><create-club-money-entry money-type="mt.money-17" money-amount="1" club-money-type="cmt.diamonds"/>
              <create-club-money-entry money-type="mt.money-17" money-amount="1" club-money-type="cmt.chips"/></c>)",
         "money types can not repeated"},
        {R"(<c><create-club-money-entry money-type="mt.money-17" money-amount="1" club-money-type="cmt.chips"/>
              <create-club-money-entry money-type="mt.money-18" money-amount="1" club-money-type="cmt.chips"/></c>)",
         "club money types can not repeated"},
        {R"(<c><create-club-money-entry money-type="mt.x" money-amount="1" club-money-type="cmt.chips"/>
              <create-club-money-entry money-type="mt.y" money-amount="1" club-money-type="cmt.diamonds"/></c>)",
         "money types can not repeated"},
        {R"(<c><create-club-money-entry money-type="mt.money-17" money-amount="-5" club-money-type="cmt.chips"/></c>)",
         nullptr},
    };
    for (const Case& c : cases) {
        // A new object for each case, so the four entries expected after the failure are the
        // built-in ones and not left from an earlier case.
        CCreateClubMoneyTableConfig config;
        XmlDoc doc(c.xml);
        try {
            config.configure(doc.root());
            ADD_FAILURE() << c.xml;
        } catch (const kel::base::ELogicError& e) {
            ASSERT_NE(c.message, nullptr) << e.what();
            EXPECT_STREQ(e.what(), c.message);
        } catch (const kel::base::EConversionException&) {
            EXPECT_EQ(c.message, nullptr);
        }
        EXPECT_EQ(config.entries().size(), 4u);
        EXPECT_EQ(config.moneyTypeOf('C'), 'A');
    }
}

TEST(CreateClubMoneyTableConfig, EntriesWithoutClubMoneyType) {
    XmlDoc doc(R"(<c>
        <create-club-money-entry money-type="mt.money-17" money-amount="5" club-money-type="cmt.diamonds"/>
        <create-club-money-entry money-type="mt.money-18" money-amount="6"/>
        <create-club-money-entry money-type="mt.money-19" money-amount="7" club-money-type="cmt.chips"/>
      </c>)");
    CCreateClubMoneyTableConfig config;
    config.configure(doc.root());
    // The second entry has no club-money-type, and that alone turns the flag off for the whole
    // table. Of the three entries only the one with amount 5 remains, and even the valid cmt.chips
    // entry cannot be looked up.
    EXPECT_FALSE(config.clubMoneyTypesUsed());
    ASSERT_EQ(config.entries().size(), 1u);
    EXPECT_EQ(config.moneyTypeOf('C'), '_');
    const std::string xml = str(config.toXml());
    EXPECT_EQ(xml.find("club-money-type"), std::string::npos) << xml;
    EXPECT_NE(xml.find("money-amount=\"5\""), std::string::npos) << xml;
}

TEST(ClubTableAutoResumeConfig, RangesAndErrors) {
    CClubTableAutoResumeConfig config;
    ASSERT_EQ(config.ranges().size(), 4u);
    // The extra parentheses around the vector are needed: the preprocessor would otherwise split
    // the macro arguments at the commas inside the braces.
    EXPECT_EQ(config.ranges().at({4, 6}), (std::vector<std::uint32_t>{2, 3, 4, 5}));

    XmlDoc doc(R"(<r>
        <players from="2" to="2"/>
        <players from="3" to="9"><resume value="3"/><x/><resume value="2"/></players>
        <players from="3" to="5"><resume value="4"/></players>
      </r>)");
    config.configure(doc.root());
    ASSERT_EQ(config.ranges().size(), 3u);
    EXPECT_TRUE(config.ranges().at({2, 2}).empty());
    // Resume values keep the order of the document, 3 before 2, and the unknown element between
    // them is skipped. The ranges 3 to 9 and 3 to 5 overlap but are separate keys, so both are
    // kept.
    EXPECT_EQ(config.ranges().at({3, 9}), (std::vector<std::uint32_t>{3, 2}));
    EXPECT_EQ(config.ranges().begin()->first, (CClubTableAutoResumeConfig::Range{2, 2}));

    const std::pair<const char*, const char*> errors[] = {
        {R"(<r><players from="1" to="3"/></r>)", "From value must be greater or equal than 2"},
        {R"(<r><players from="5" to="4"/></r>)", "From value must be less or equal than to value"},
    };
    for (const auto& [xml, message] : errors) {
        XmlDoc bad(xml);
        try {
            config.configure(bad.root());
            ADD_FAILURE() << xml;
        } catch (const kel::base::ELogicError& e) {
            EXPECT_STREQ(e.what(), message);
        }
        // The same object goes through both failures, so three ranges here means that neither
        // failed call cleared or changed the map.
        EXPECT_EQ(config.ranges().size(), 3u);
    }

    kel::base::xml::CXmlWriter writer;
    config.writeElement(writer);
    XmlDoc written(str(writer.output()));
    CClubTableAutoResumeConfig copy;
    copy.configure(written.root());
    EXPECT_EQ(copy.ranges(), config.ranges());
}

TEST(ClientAddMoneyLimistConfig, ItemsUnknownTypesAndFailures) {
    CClientAddMoneyLimistConfig config;
    ASSERT_TRUE(config.hasItem('P'));
    EXPECT_EQ(config.item('P').amountFrom, 50000);

    XmlDoc doc(R"(<client-add-money-limits>
        <item money-type="mt.money-01" amount-from="1" amount-limit="2" amount-step="3" use-time-limitation="true"/>
        <item money-type="mt.bogus" amount-from="1" amount-limit="2" amount-step="3" use-time-limitation="true"/>
        <item money-type="mt.money-18" amount-from="4" amount-limit="5" amount-step="6" use-time-limitation="TRUE"/>
      </client-add-money-limits>)");
    LogCapture log;
    config.configure(doc.root());
    // An unknown money type costs only its own item: it is logged once and the other two items are
    // still read.
    EXPECT_EQ(log.count("Unknown money type mt.bogus"), 1);
    ASSERT_EQ(config.items().size(), 2u);
    EXPECT_FALSE(config.hasItem('P'));  // the built-in item is not kept
    EXPECT_TRUE(config.item('R').useTimeLimitation);
    // Only the lower-case text counts as true here. "TRUE" is read as false without an error.
    EXPECT_FALSE(config.item('A').useTimeLimitation);
    try {
        config.item('P');
        ADD_FAILURE();
    } catch (const kel::base::ELogicError& e) {
        EXPECT_STREQ(e.what(), "deposit item not found");
    }

    // The item lacks use-time-limitation. That attribute has no default, so the whole call fails
    // and the two earlier items stay.
    XmlDoc bad(
        R"(<c><item money-type="mt.money-01" amount-from="1" amount-limit="2" amount-step="3"/></c>)");
    EXPECT_THROW(config.configure(bad.root()), kel::base::xml::EAttributeNotFound);
    EXPECT_EQ(config.items().size(), 2u);

    // An element without items is valid input. It empties the list and does not bring the built-in
    // items back.
    XmlDoc empty("<c/>");
    config.configure(empty.root());
    EXPECT_TRUE(config.items().empty());
}

}  // namespace
}  // namespace Zevaz
