/*
 * Checks a two-way lookup between integer values and text keys, first on single converters, then
 * on the program's shared enumeration converters. Items are loaded with setEntries or from XML,
 * and the result is read back through byValue and byName, which give a default item with value 0
 * on a miss. Two kinds of XML pass are covered: configure replaces the texts of existing items,
 * while configureEntries replaces the items themselves. The failure tests look up old items after
 * an exception, because a failed pass must leave the earlier state in place.
 */
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <string>
#include <vector>

#include "base/logging/LoggingManager.h"
#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"
#include "config/converters/EnumConverters.h"
#include "config/converters/ValueTextConverter.h"
#include "tests/support/ScopedConfig.h"

using kel::base::CStringUtf8;
using kel::base::xml::CXmlElem;
using kel::base::xml::CXmlParser;

namespace vztest::valuetextconverter {

std::string str(const CStringUtf8& text) {
    // Copying by range needs no terminator and gives gtest a type it can compare and print.
    return std::string(text.begin(), text.end());
}

CValueTextItem item(std::int32_t value, const char* key, const char* text,
                    const char* format = "%1") {
    return CValueTextItem(value, CStringUtf8(key), CStringUtf8(text), CStringUtf8(format));
}

// Compares field by field with non-fatal checks, so one wrong item reports each differing field. A
// failure points into this helper rather than at its caller, which is why the table loops below
// add a SCOPED_TRACE.
void expectItem(const CValueTextItem& actual, std::int32_t value, const char* key, const char* text,
                const char* format = "%1") {
    EXPECT_EQ(actual.value, value);
    EXPECT_EQ(str(actual.key), key);
    EXPECT_EQ(str(actual.text), text);
    EXPECT_EQ(str(actual.format), format);
}

// Holds the parsed converters XML for one test.
class ConvertersXml {
public:
    // The text is used only during construction, so a caller may pass the c_str() of a temporary
    // string.
    explicit ConvertersXml(const char* text) { m_root = CXmlParser::parse(m_doc, text); }
    const CXmlElem& root() const { return m_root; }

private:
    // Declared before m_root, so it is destroyed after it; an element that refers into the
    // document then never outlives it.
    TiXmlDocument m_doc;
    CXmlElem m_root;
};

// Items whose key is shared by two values, as the money transaction types have.
std::vector<CValueTextItem> sampleItems() {
    // The order matters. For the key "mtt.deposit" the later item, 605, wins in byName, while for
    // the value 1 the earlier item, "one", wins in byValue. Swapping either pair would change the
    // expected results below.
    return {item(68, "mtt.deposit", "Deposit"), item(605, "mtt.deposit", "Deposit"),
            item(1, "one", "One"), item(1, "uno", "Uno"), item(-1, "minus", "Minus")};
}

TEST(ValueTextConverter, LookupsBothWays) {
    CValueTextConverter converter(CStringUtf8("Sample"));
    // With no entries loaded, both directions already answer with the default item. A lookup of 0
    // here therefore looks the same as a miss.
    expectItem(converter.byValue(0), 0, "default", "unknown");
    expectItem(converter.byName(CStringUtf8("default")), 0, "default", "unknown");

    converter.setEntries(sampleItems());
    expectItem(converter.byName(CStringUtf8("mtt.deposit")), 605, "mtt.deposit", "Deposit");
    expectItem(converter.byValue(68), 68, "mtt.deposit", "Deposit");
    expectItem(converter.byValue(605), 605, "mtt.deposit", "Deposit");
    expectItem(converter.byValue(1), 1, "one", "One");  // first item with a value
    expectItem(converter.byName(CStringUtf8("uno")), 1, "uno", "Uno");
    expectItem(converter.byValue(-1), -1, "minus", "Minus");
    expectItem(converter.byValue(999), 0, "default", "unknown");
    expectItem(converter.byName(CStringUtf8("nope")), 0, "default", "unknown");

    // The old content must go: five items with "mtt.deposit" twice leave four distinct keys, and
    // neither "stale" nor "default" is counted.
    std::vector<CStringUtf8> keys{CStringUtf8("stale")};
    converter.keys(keys);
    EXPECT_EQ(keys.size(), 4u);

    // After clear, a value that was found a moment ago falls back to the default item.
    converter.clear();
    expectItem(converter.byValue(68), 0, "default", "unknown");
}

TEST(ValueTextConverter, ConfigureTakesServerTexts) {
    CValueTextConverter converter(CStringUtf8("Sample"));
    converter.setEntries(sampleItems());
    // The element is chosen by its name attribute, and the first "Sample" wins. The key "uno"
    // appears only in an element that is not an item and in the second "Sample", so it counts as
    // absent.
    ConvertersXml xml(R"(<converters>
        <converter name="Other"><item key="one" text="wrong"/></converter>
        <converter name="Sample">
          <item key="mtt.deposit" text="Einzahlung" format="%1 EUR"/>
          <item key="one" text="Eins"/>
          <item key="minus" text="Minus!"/>
          <item key="unknown-key" text="ignored"/>
          <other key="uno" text="not an item"/>
        </converter>
        <converter name="Sample"><item key="uno" text="later element ignored"/></converter>
      </converters>)");
    converter.configure(xml.root());

    // Only the value that owns the key takes the server's text.
    expectItem(converter.byValue(605), 605, "mtt.deposit", "Einzahlung", "%1 EUR");
    // Shares its key with 605, but byName resolves that key to 605, so this item keeps its
    // built-in text.
    expectItem(converter.byValue(68), 68, "mtt.deposit", "Deposit");
    expectItem(converter.byName(CStringUtf8("one")), 1, "one", "Eins");
    // A key the XML lacks shows its key and is logged.
    expectItem(converter.byName(CStringUtf8("uno")), 1, "uno", "uno");
    // Searches for the message as a substring, since the log is shared and may hold other lines.
    EXPECT_NE(kel::base::logging::CLoggingManager::instance().startupText().find(
                  "ValueTextConverter configure error. Item=uno not configured."),
              std::string::npos);
    // A key that exists only in the XML adds no item; configure changes known items and nothing
    // else.
    expectItem(converter.byName(CStringUtf8("unknown-key")), 0, "default", "unknown");

    // A second pass starts from the first one's texts; formats without attribute stay.
    ConvertersXml second(R"(<c><converter name="Sample">
        <item key="mtt.deposit" text="Deposit again"/></converter></c>)");
    converter.configure(second.root());
    expectItem(converter.byName(CStringUtf8("mtt.deposit")), 605, "mtt.deposit", "Deposit again",
               "%1 EUR");
    // "Eins" from the first pass does not survive: a key missing from this pass falls back to the
    // key itself as its text.
    expectItem(converter.byName(CStringUtf8("one")), 1, "one", "one");
}

TEST(ValueTextConverter, FailedConfigureChangesNothing) {
    struct Case {
        const char* name;
        const char* xml;
        bool entries;  // configureEntries instead of configure
    };
    // An item without a text attribute is an error, unlike an item that is missing altogether,
    // which is tolerated. For configureEntries the value must be a decimal number throughout:
    // "12a" is not read as 12, nor "0x10" as 0 or 16.
    const Case cases[] = {
        {"missing element", "<c><converter name='Else'/></c>", false},
        {"missing text", "<c><converter name='Sample'><item key='one'/></converter></c>", false},
        {"entries: missing element", "<c/>", true},
        {"entries: value 12a",
         "<c><converter name='Sample'><item key='k' text='t' value='12a'/></converter></c>", true},
        {"entries: value 0x10",
         "<c><converter name='Sample'><item key='k' text='t' value='0x10'/></converter></c>", true},
        {"entries: no value",
         "<c><converter name='Sample'><item key='k' text='t'/></converter></c>", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new converter for each case, so one failed pass cannot affect the next.
        CValueTextConverter converter(CStringUtf8("Sample"));
        converter.setEntries(sampleItems());
        ConvertersXml xml(c.xml);
        if (c.entries)
            EXPECT_THROW(converter.configureEntries(xml.root()), kel::base::EException);
        else
            EXPECT_THROW(converter.configure(xml.root()), kel::base::xml::EXmlException);
        // Looks in both directions, since a half-applied pass could damage one index and leave the
        // other intact.
        expectItem(converter.byName(CStringUtf8("one")), 1, "one", "One");
        expectItem(converter.byValue(605), 605, "mtt.deposit", "Deposit");
    }
}

TEST(ValueTextConverter, ConfigureEntriesReplacesItems) {
    CValueTextConverter converter(CStringUtf8("PlayerRate"));
    converter.setEntries(sampleItems());
    ConvertersXml xml(R"(<c><converter name="PlayerRate">
        <item key="pr.low" text="Low" value="1"/>
        <item key="pr.high" text="High" value="-2" format="[%1]"/>
        <item key="pr.low" text="Low again" value="3"/>
      </converter></c>)");
    // The sample items are dropped, not merged, so 605 is unknown afterwards. A repeated key
    // follows the setEntries rule: value 1 still finds "Low", while the name "pr.low" finds the
    // later item, 3.
    converter.configureEntries(xml.root());
    expectItem(converter.byValue(1), 1, "pr.low", "Low");
    expectItem(converter.byValue(-2), -2, "pr.high", "High", "[%1]");
    expectItem(converter.byName(CStringUtf8("pr.low")), 3, "pr.low", "Low again");
    expectItem(converter.byValue(605), 0, "default", "unknown");
}

TEST(EnumConverters, BuiltInTables) {
    // The enumeration converters are shared objects that tests modify, so each of these tests
    // creates this guard before touching them and keeps it until its end.
    const vztest::CScopedBuiltInConverters converters;
    struct Case {
        EEnumConverter which;
        const char* name;
        std::size_t count;
    } tables[] = {
        {EEnumConverter::MoneyTransactionType, "MoneyTransactionType", 51},
        {EEnumConverter::MoneyType, "MoneyType", 24},
        {EEnumConverter::PlayerAction, "PlayerAction", 38},
        {EEnumConverter::GameType, "GameType", 31},
        {EEnumConverter::GameSpeed, "GameSpeed", 5},
        {EEnumConverter::TicketScheme, "TicketScheme", 3},
        {EEnumConverter::TournamentState, "TournamentState", 6},
        {EEnumConverter::TournamentType, "TournamentType", 3},
        {EEnumConverter::TournamentPrizeDistribution, "TournamentPrizeDistribution", 5},
        {EEnumConverter::PotType, "PotType", 7},
        {EEnumConverter::ConfigFileType, "ConfigFileType", 9},
        {EEnumConverter::AnimationType, "AnimationType", 34},
        {EEnumConverter::PlayerRate, "PlayerRate", 0},
        {EEnumConverter::ChineseHandType, "ChineseHandTypeConverter", 4},
        {EEnumConverter::ChineseNaturalType, "ChineseNaturalType", 6},
        {EEnumConverter::SharedPrizeType, "SharedPrizeType", 3},
        {EEnumConverter::ClubMoneyType, "ClubMoneyType", 5},
        {EEnumConverter::PlayerFeatureType, "PlayerFeatureype", 2},
        {EEnumConverter::ClubFeatureType, "ClubFeatureype", 2},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(builtInItems(t.which).size(), t.count);
        // Compares addresses: lookup by name must return the very object that enumConverter gives,
        // not an equal copy.
        EXPECT_EQ(findEnumConverter(CStringUtf8(t.name)), &enumConverter(t.which));
        EXPECT_EQ(str(enumConverter(t.which).name()), t.name);
    }
    // Names must match the table exactly, and an unknown one gives a null pointer rather than an
    // exception.
    EXPECT_EQ(findEnumConverter(CStringUtf8("PlayerFeatureType")), nullptr);

    // Many values are character codes, so 'H' is 72 and 'D' is 68.
    expectItem(gameTypeConverter().byValue('H'), 72, "gt.holdem", "Hold'em");
    expectItem(moneyTransactionTypeConverter().byName(CStringUtf8("mtt.deposit")), 605,
               "mtt.deposit", "Deposit");
    expectItem(moneyTransactionTypeConverter().byValue('D'), 68, "mtt.deposit", "Deposit");
    expectItem(chineseHandTypeConverter().byValue(-1), -1, "cht.none", "None");
    expectItem(chineseNaturalTypeConverter().byValue(3), 3, "cnt.three-flushes", "Three Flushes");
    expectItem(playerActionConverter().byValue(24), 24, "pa.double-bet", "Bet");
    expectItem(playerRateConverter().byValue(1), 0, "default", "unknown");
}

TEST(EnumConverters, ServerPassIsAllOrNothing) {
    const vztest::CScopedBuiltInConverters converters;
    // Every configured converter has an element, but "GameSpeed" lacks one.
    const char* names[] = {"MoneyTransactionType",
                           "PlayerAction",
                           "GameType",
                           "TicketScheme",
                           "TournamentState",
                           "TournamentType",
                           "TournamentPrizeDistribution",
                           "PotType",
                           "ConfigFileType",
                           "ChineseHandTypeConverter",
                           "ChineseNaturalType",
                           "SharedPrizeType"};
    std::string body;
    // An empty element is enough to count as present. Only GameType carries an item, which makes
    // an applied pass visible.
    for (const char* name : names) {
        body += std::string("<converter name='") + name + "'>";
        if (std::string(name) == "GameType")
            body += "<item key='gt.holdem' text='Texas'/>";
        body += "</converter>";
    }
    {
        ConvertersXml broken(("<c>" + body + "</c>").c_str());
        EXPECT_THROW(configureEnumConverters(broken.root()), kel::base::xml::EElementNotFound);
        // The XML does hold "Texas" for this key, so the old text shows that nothing was applied
        // before the missing element was noticed. An applied pass would also have turned "Check"
        // into "pa.check".
        expectItem(gameTypeConverter().byValue('H'), 72, "gt.holdem", "Hold'em");
        expectItem(playerActionConverter().byValue(2), 2, "pa.check", "Check");
    }
    {
        // With "GameSpeed" present and no "PlayerRate" element the pass applies.
        playerRateConverter().setEntries({item(5, "pr.old", "Old")});
        ConvertersXml whole(("<c>" + body +
                             "<converter name='GameSpeed'/><converter name='MoneyType'>"
                             "<item key='mt.tour' text='changed'/></converter></c>")
                                .c_str());
        configureEnumConverters(whole.root());
        expectItem(gameTypeConverter().byValue('H'), 72, "gt.holdem", "Texas");
        // Its element is there but has no item for this key, so the key becomes the text.
        expectItem(gameTypeConverter().byValue('O'), 79, "gt.omaha", "gt.omaha");
        expectItem(sharedPrizeTypeConverter().byValue('I'), 'I', "spt.icm", "spt.icm");
        // A missing "PlayerRate" element is no error, but it empties that converter: the item 5
        // set above is gone.
        expectItem(playerRateConverter().byValue(5), 0, "default", "unknown");
        // Converters the server never configures keep their texts.
        expectItem(moneyTypeConverter().byValue('T'), 'T', "mt.tour", "Tournament");
        expectItem(animationTypeConverter().byValue(1), 1, "at.card-to-player", "Card to player");
    }
}

TEST(EnumConverters, MoneyTypesFollowCurrencyList) {
    const vztest::CScopedBuiltInConverters converters;
    // An empty list still leaves one item, the tournament money type 'T', whose text is then
    // "enum.mt.tour".
    setMoneyTypeItems({});
    std::vector<CStringUtf8> keys;
    moneyTypeConverter().keys(keys);
    ASSERT_EQ(keys.size(), 1u);
    expectItem(moneyTypeConverter().byValue('T'), 'T', "mt.tour", "enum.mt.tour");

    // The list's own 'T' comes before the built-in one, so byValue('T') finds "mt.usd", while
    // "mt.tour" stays reachable by name. For the two 'E' items the first again wins by value.
    setMoneyTypeItems({item('T', "mt.usd", "Dollar", "$%1"), item('E', "mt.eur", "Euro"),
                       item('E', "mt.eur2", "Euro 2")});
    expectItem(moneyTypeConverter().byValue('T'), 'T', "mt.usd", "Dollar", "$%1");
    expectItem(moneyTypeConverter().byName(CStringUtf8("mt.tour")), 'T', "mt.tour", "enum.mt.tour");
    expectItem(moneyTypeConverter().byValue('E'), 'E', "mt.eur", "Euro");
    expectItem(moneyTypeConverter().byValue('R'), 0, "default", "unknown");
}

TEST(EnumConverters, ConvertersXmlText) {
    const vztest::CScopedBuiltInConverters converters;
    // Unclosed XML, empty text, and well-formed XML without any converter element. All three must
    // surface as the same exception base type and leave the texts unchanged.
    const char* bad[] = {"<c><converter name='GameType'>", "", "<c/>"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(configureEnumConvertersFromText(CStringUtf8(text)),
                     kel::base::xml::EXmlException);
        expectItem(gameTypeConverter().byValue('H'), 72, "gt.holdem", "Hold'em");
    }
}

}  // namespace vztest::valuetextconverter
