/*
 * Checks the rules that give the smallest and largest buy-in for a cash table, in the poker,
 * Chinese, Rummy and all-in-or-fold forms, and the named collections that hold such rules. A
 * single rule set answers a lookup with the first entry that covers the given values, or with its
 * defaults. A collection picks a rule set by name and falls back to the one called Default, which
 * is why it refuses a document without that item. In both, a failed configure() must leave the
 * earlier content in place.
 */
#include <gtest/gtest.h>

#include "base/text/Exceptions.h"
#include "config/rules/TableCashConfig.h"
#include "rules_test_support.h"

using kel::base::CStringUtf8;
using vztest::LogCapture;
using vztest::str;
using vztest::XmlDoc;

namespace Zevaz {
namespace {

// The two pt.unlimited entries overlap from 50 to 100 on purpose, so that lookups there find two
// candidates. The last entry has a key the converter does not know.
const char* const kPokerRuleSet = R"(<rs name="NL" default-min-rate="20" default-max-rate="100">
  <cash-entry pot-type="pt.unlimited" bb-from="10" bb-to="100" min-rate="30" max-rate="150"/>
  <!-- comments and other tags are skipped -->
  <note/>
  <cash-entry pot-type="pt.unlimited" bb-from="50" bb-to="200" min-rate="40" max-rate="-1"/>
  <cash-entry pot-type="pt.pot-limit" bb-from="10" bb-to="100" min-rate="25" max-rate="120"/>
  <cash-entry pot-type="pt.no-such-key" bb-from="0" bb-to="1000" min-rate="1" max-rate="2"/>
</rs>)";

TEST(TableCashConfig, FirstApplyingEntryWinsAndEndsAreInclusive) {
    XmlDoc doc(kPokerRuleSet);
    CTableCashConfig config;
    config.configure(doc.root());
    ASSERT_EQ(config.entries().size(), 4u);
    EXPECT_EQ(config.entries()[3].potType, 0);  // unknown key: stored as 0, matches no table

    struct Case {
        std::int32_t potType;
        std::int64_t bigBlind;
        double minRate;
        double maxRate;
        // How many times the overlap warning must be logged for this one lookup.
        int warnings;
    };
    // Big blind 49 is covered by the first entry only, 50 to 100 by both, and 101 to 200 by the
    // second only. The warning therefore appears exactly in the middle part, and the result
    // changes from 30 and 150 to 40 and -1 at 101.
    const Case cases[] = {
        {'U', 10, 30, 150, 0},  // lower end of the first entry
        {'U', 49, 30, 150, 0},
        {'U', 50, 30, 150, 1},   // both cover it: the first wins, the second is reported
        {'U', 100, 30, 150, 1},  // upper end of the first entry
        {'U', 101, 40, -1, 0},
        {'U', 200, 40, -1, 0},
        {'U', 201, 20, 100, 0},  // none applies: the defaults
        {'U', 9, 20, 100, 0},
        {'P', 10, 25, 120, 0},
        {'F', 50, 20, 100, 0},  // no entry for the pot type
    };
    for (const Case& c : cases) {
        // A capture of its own for each lookup keeps the warning of one case out of the count of
        // the next.
        LogCapture log;
        const auto [minRate, maxRate] = config.findCashEntry(c.potType, c.bigBlind);
        EXPECT_DOUBLE_EQ(minRate, c.minRate) << c.potType << " " << c.bigBlind;
        EXPECT_DOUBLE_EQ(maxRate, c.maxRate) << c.potType << " " << c.bigBlind;
        EXPECT_EQ(log.count("More than one TableCash entry can be applied to params: pt.unlimited"),
                  c.warnings)
            << c.bigBlind;
    }
}

TEST(TableCashConfig, FailedConfigureKeepsTheEarlierRuleSet) {
    XmlDoc good(kPokerRuleSet);
    CTableCashConfig config;
    config.configure(good.root());

    // In the first and third document the error sits in an entry, after the defaults have been
    // given correctly; in the second a default itself is missing. Together they show that neither
    // defaults nor entries are taken over early.
    const char* const broken[] = {
        // an entry without max-rate
        R"(<rs default-min-rate="1" default-max-rate="2">
             <cash-entry pot-type="pt.fixed" bb-from="1" bb-to="2" min-rate="3" max-rate="4"/>
             <cash-entry pot-type="pt.fixed" bb-from="1" bb-to="2" min-rate="3"/>
           </rs>)",
        // a default attribute missing
        R"(<rs default-min-rate="1"/>)",
        // a number with trailing letters
        R"(<rs default-min-rate="1" default-max-rate="2">
             <cash-entry pot-type="pt.fixed" bb-from="1x" bb-to="2" min-rate="3" max-rate="4"/>
           </rs>)",
    };
    for (const char* text : broken) {
        XmlDoc doc(text);
        // The common base class is expected because a missing attribute and an unreadable number
        // raise different exceptions.
        EXPECT_THROW(config.configure(doc.root()), kel::base::EException) << text;
        // None of the broken documents has a name, so a name applied too early would show up here
        // as "Default".
        EXPECT_EQ(str(config.name()), "NL");
        EXPECT_DOUBLE_EQ(config.defaultMinRate(), 20);
        EXPECT_EQ(config.entries().size(), 4u);
    }
    XmlDoc missing(broken[0]);
    EXPECT_THROW(config.configure(missing.root()), kel::base::xml::EAttributeNotFound);
}

TEST(TableCashConfig, NameAndRoundTrip) {
    XmlDoc unnamed(R"(<rs default-min-rate="5" default-max-rate="-1"/>)");
    CTableCashConfig config;
    config.configure(unnamed.root());
    EXPECT_EQ(str(config.name()), "Default");
    // The literals have to be doubles. With 5 and -1 make_pair would build a pair of ints, which
    // is another type than the result of the lookup.
    EXPECT_EQ(config.findCashEntry('U', 100), std::make_pair(5.0, -1.0));

    // An empty name is kept as it is. Only a missing attribute is replaced by "Default".
    XmlDoc emptyName(R"(<rs name="" default-min-rate="5" default-max-rate="-1"/>)");
    config.configure(emptyName.root());
    EXPECT_EQ(str(config.name()), "");

    XmlDoc source(kPokerRuleSet);
    CTableCashConfig original;
    original.configure(source.root());
    kel::base::xml::CXmlWriter writer;
    // writeConfig() writes into an element that is already open, so the caller has to start it
    // before the call and end it afterwards.
    writer.writeStartElement(CStringUtf8("rs"));
    original.writeConfig(writer);
    writer.writeEndElement();

    XmlDoc written(str(writer.output()));
    CTableCashConfig copy;
    copy.configure(written.root());
    EXPECT_EQ(str(copy.name()), "NL");
    EXPECT_DOUBLE_EQ(copy.defaultMaxRate(), 100);
    // This must stop the test on a mismatch, because the loop below indexes both lists with the
    // size of the copy.
    ASSERT_EQ(copy.entries().size(), original.entries().size());
    for (std::size_t i = 0; i < copy.entries().size(); ++i) {
        const CTableCashEntry& a = original.entries()[i];
        const CTableCashEntry& b = copy.entries()[i];
        // This also covers the entry with the unknown key: its pot type is 0 in the original and
        // has to be 0 again after the round trip.
        EXPECT_EQ(a.potType, b.potType);
        EXPECT_EQ(a.bbFrom, b.bbFrom);
        EXPECT_EQ(a.bbTo, b.bbTo);
        EXPECT_DOUBLE_EQ(a.minRate, b.minRate);
        EXPECT_DOUBLE_EQ(a.maxRate, b.maxRate);
    }
}

TEST(UnitTableCashConfig, ChineseAndRummyLookups) {
    CChineseTableCashConfig chinese;
    CRummyTableCashConfig rummy;
    // Without configure() both classes already answer, but with different minimums, 100 and 80.
    EXPECT_EQ(chinese.findCashEntry(5), std::make_pair(100.0, -1.0));
    EXPECT_EQ(rummy.findCashEntry(5), std::make_pair(80.0, -1.0));

    XmlDoc doc(R"(<rs name="C" default-min-units="50" default-max-units="500">
        <cash-entry unit-cost-from="1" unit-cost-to="10" min-units="60" max-units="600"/>
        <cash-entry unit-cost-from="10" unit-cost-to="20" min-units="70" max-units="700"/>
      </rs>)");
    chinese.configure(doc.root());
    LogCapture log;
    // A unit cost of 10 ends the first range and starts the second. The first entry wins, and the
    // overlap is logged once. At 20 only the second range applies, and at 21 the defaults do.
    EXPECT_EQ(chinese.findCashEntry(10), std::make_pair(60.0, 600.0));
    EXPECT_EQ(log.count("More than one chinese TableCash entry can be applied to params:  "
                        "UnitCost=10"),
              1);
    EXPECT_EQ(chinese.findCashEntry(20), std::make_pair(70.0, 700.0));
    EXPECT_EQ(chinese.findCashEntry(21), std::make_pair(50.0, 500.0));

    // Rummy reads the same element form. Loading it first gives reset() something to undo, both
    // the values and the name "C".
    rummy.configure(doc.root());
    rummy.reset();
    EXPECT_EQ(rummy.findCashEntry(5), std::make_pair(80.0, -1.0));
    EXPECT_EQ(str(rummy.name()), "Default");
}

TEST(AllinOrFoldTableCashConfig, RateOfFirstEntry) {
    XmlDoc doc(R"(<rs default-rate="7">
        <cash-entry pot-type="pt.unlimited" bb-from="1" bb-to="10" rate="3"/>
        <cash-entry pot-type="pt.unlimited" bb-from="5" bb-to="10" rate="4"/>
      </rs>)");
    CAllinOrFoldTableCashConfig config;
    EXPECT_DOUBLE_EQ(config.findRate('U', 5), 10.0);
    config.configure(doc.root());
    // A big blind of 5 lies in both ranges and takes the rate of the first, 3. At 11 neither
    // applies and the default rate of the document, 7, is used in place of the built-in 10.
    EXPECT_DOUBLE_EQ(config.findRate('U', 5), 3.0);
    EXPECT_DOUBLE_EQ(config.findRate('U', 11), 7.0);
}

// Two items compete with the first one for the name Default: one says so, and one has no name and
// is therefore called that.
const char* const kCollection = R"(<table-cash-table>
  <table-cash-item name="Default" default-min-rate="20" default-max-rate="100"/>
  <table-cash-item name="Deep" default-min-rate="50" default-max-rate="250"/>
  <table-cash-item name="Default" default-min-rate="1" default-max-rate="2"/>
  <table-cash-item default-min-rate="3" default-max-rate="4"/>
  <table-cash-item name="Short" default-min-rate="10" default-max-rate="40"/>
  <other name="Ignored"/>
</table-cash-table>)";

TEST(TableCashTableConfig, DuplicatesDroppedFirstWins) {
    XmlDoc doc(kCollection);
    CTableCashTableConfig table;
    LogCapture log;
    table.configure(doc.root());

    // Three of the six child elements remain: both duplicates and the element with another tag are
    // gone, and the rest keeps its order.
    ASSERT_EQ(table.items().size(), 3u);
    EXPECT_EQ(str(table.items()[0].name()), "Default");
    EXPECT_EQ(str(table.items()[1].name()), "Deep");
    EXPECT_EQ(str(table.items()[2].name()), "Short");
    EXPECT_EQ(log.count("Duplicate cashTableItem found. Name=Default"), 2);

    EXPECT_DOUBLE_EQ(table.configByName(CStringUtf8("Deep")).defaultMinRate(), 50);
    // An unknown or empty name gives the Default item without any error. Callers who need to know
    // whether a name exists have to ask hasConfig(), which compares with case.
    EXPECT_DOUBLE_EQ(table.configByName(CStringUtf8("Unknown")).defaultMinRate(), 20);
    EXPECT_DOUBLE_EQ(table.configByName(CStringUtf8()).defaultMinRate(), 20);
    EXPECT_TRUE(table.hasConfig(CStringUtf8("Short")));
    EXPECT_FALSE(table.hasConfig(CStringUtf8("short")));
    EXPECT_EQ(str(CTableCashTableConfig::itemNameOrDefault(CStringUtf8())), "Default");
    EXPECT_EQ(str(CTableCashTableConfig::itemNameOrDefault(CStringUtf8("X"))), "X");
}

TEST(TableCashTableConfig, MissingDefaultFailsAndKeepsItems) {
    CTableCashTableConfig table;
    // Before any configure: the built-in defaults.
    EXPECT_EQ(table.configByName(CStringUtf8("Any")).findCashEntry('U', 10),
              std::make_pair(10.0, -1.0));

    XmlDoc good(kCollection);
    table.configure(good.root());

    // The first document has an item called "default". Because case counts, it does not serve as
    // the required item, and the call fails just as it does for an empty collection.
    const char* const broken[] = {
        R"(<t><table-cash-item name="default" default-min-rate="1" default-max-rate="2"/></t>)",
        R"(<t/>)",
    };
    for (const char* text : broken) {
        XmlDoc doc(text);
        try {
            table.configure(doc.root());
            ADD_FAILURE() << "configure accepted " << text;
        } catch (const OperationFailedException& e) {
            EXPECT_STREQ(e.what(), "Table cash item config: No default item has been found.");
        }
        EXPECT_EQ(table.items().size(), 3u);
    }
    // An item that fails to read fails the whole collection.
    XmlDoc badItem(
        R"(<t><table-cash-item name="Default" default-min-rate="x" default-max-rate="2"/></t>)");
    EXPECT_THROW(table.configure(badItem.root()), kel::base::EConversionException);
    EXPECT_EQ(table.items().size(), 3u);

    table.reset();
    EXPECT_TRUE(table.items().empty());
    // After reset() there is no Default item left to fall back to, so the answer is the built-in
    // minimum of 10 and not the 20 loaded before.
    EXPECT_DOUBLE_EQ(table.configByName(CStringUtf8()).defaultMinRate(), 10.0);

    CChineseTableCashTableConfig chinese;
    EXPECT_EQ(chinese.configByName(CStringUtf8()).findCashEntry(3), std::make_pair(100.0, -1.0));
    // The Chinese collection has its own item tag and its own error text but the same demand for a
    // Default item.
    XmlDoc noDefault(
        R"(<t><chinese-table-cash-item name="X" default-min-units="1" default-max-units="2"/></t>)");
    try {
        chinese.configure(noDefault.root());
        ADD_FAILURE();
    } catch (const OperationFailedException& e) {
        EXPECT_STREQ(e.what(), "Chinese table cash item config: No default item has been found.");
    }
}

TEST(TableCashTableConfig, ToXmlReadsBack) {
    XmlDoc doc(kCollection);
    CTableCashTableConfig table;
    table.configure(doc.root());
    const CStringUtf8 text = table.toXml();
    XmlDoc written(str(text));
    EXPECT_EQ(str(written.root().name()), "table-cash-table");
    CTableCashTableConfig copy;
    copy.configure(written.root());
    // The duplicates were dropped while reading, so they are not in the written text either. The
    // copy can only be configured because the Default item is written along with the others.
    ASSERT_EQ(copy.items().size(), 3u);
    EXPECT_EQ(str(copy.items()[2].name()), "Short");
    EXPECT_DOUBLE_EQ(copy.items()[2].defaultMaxRate(), 40);
}

}  // namespace
}  // namespace Zevaz
