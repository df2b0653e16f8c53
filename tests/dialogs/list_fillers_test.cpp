// Combo box fillers, selection by item data and the money texts of the user's language.

#include <gtest/gtest.h>

#include <QComboBox>

#include <map>
#include <memory>
#include <string>

#include "../controls/kinds_fixture.h"
#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "config/strings/GlobalStrings.h"
#include "controls/combobox/ComboBox.h"
#include "datamodel/account/CurrenciesStore.h"
#include "dialogs/utils/ListFillers.h"
#include "protocol/records/Currency.h"
#include "protocol/records/TableInfo.h"
#include "services/common/QtText.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::CCurrencyInfo;
using namespace Zevaz::utils;

// Reads the item data as numbers in list order. toLongLong yields 0 for data that is absent or not
// numeric, so a test that expects 0 can't tell a real zero from a missing value.
std::vector<std::int64_t> dataOf(const QComboBox& combo) {
    std::vector<std::int64_t> out;
    for (int i = 0; i < combo.count(); ++i)
        out.push_back(combo.itemData(i).toLongLong());
    return out;
}

// Gives the labels in the same order as dataOf, so index 1 of one vector and index 1 of the other
// describe the same item.
std::vector<QString> textsOf(const QComboBox& combo) {
    std::vector<QString> out;
    for (int i = 0; i < combo.count(); ++i)
        out.push_back(combo.itemText(i));
    return out;
}

// Builds a record with two decimals, a dot and comma groups; the tests vary just the money type
// and the flags. The id is taken from the money type, so records of different types get different
// ids.
CCurrencyInfo currency(std::int32_t moneyType, std::uint32_t flags) {
    CCurrencyInfo info;
    info.moneyType = moneyType;
    info.id = static_cast<std::uint32_t>(moneyType);
    info.prec = 2;
    info.precShow = 2;
    info.decimalSeparator = ".";
    info.digitGroupSeparator = ",";
    info.digitGroupType = 'A';
    // The %1 takes the amount. Stakes texts use the template, so 50 minor units become "$0.50",
    // while formatMoneyLocal returns the bare number without the dollar sign.
    info.format = "$%1";
    info.flags = flags;
    return info;
}

// A currency source of fixed records, registered for one test.
class FixedCurrencies : public Zevaz::ICurrencyInfoSource {
public:
    // A miss returns false and leaves info as the caller passed it. The unknown money types '_'
    // and 'Z' in these tests go through that branch, and amounts then print as plain minor units.
    bool getCurrencyInfo(CCurrencyInfo& info, std::int32_t moneyType, CStringUtf8&,
                         CStringUtf8&) override {
        const auto found = records.find(moneyType);
        if (found == records.end())
            return false;
        info = found->second;
        return true;
    }
    // Tests add records after the source is registered. They reach this same object through the
    // fixture's shared pointer, so the next lookup already finds them.
    std::map<std::int32_t, CCurrencyInfo> records;
};

class ListFillersTest : public ::testing::Test {
protected:
    void SetUp() override {
        initEnumConverters();
        // A new source for every test starts with no records, so a money type is unknown until the
        // test adds it.
        source = std::make_shared<FixedCurrencies>();
        Zevaz::registerCurrencyInfoSource(source);
    }
    // The string bundle and the language are global and would outlive the test. A leftover buy-in
    // key, for example, would put a second line under "50/100" where StakesWithBuyIn first expects
    // one line. Removal runs for the three keys whether or not the test set them.
    void TearDown() override {
        Zevaz::unregisterCurrencyInfoSource();
        for (const char* key : {"common-string.table-stakes-fmt", "common-string.table-buyin-fmt",
                                "common-string.table-stakes-chinese-fmt-ext"})
            globalStrings().bundle.remove(key);
        // The language tests end with "de" or "zh" selected; clearing the qualifier returns the
        // next test to the default separators.
        globalStrings().setQualifier("");
    }
    std::shared_ptr<FixedCurrencies> source;
    QComboBox combo;
};

TEST_F(ListFillersTest, GameTypesWithNotSetEntryAndQuietFill) {
    int changes = 0;
    // Connected before the first fill on purpose: QComboBox changes its current index from -1 to 0
    // when the first item enters an empty box, and that signal is the one the filler has to keep
    // quiet.
    QObject::connect(&combo, qOverload<int>(&QComboBox::currentIndexChanged),
                     [&changes] { ++changes; });
    fillGameTypes(combo, true);
    // 25 game types plus the not-set entry at index 0, which shifts the types to indexes 1 to 25.
    ASSERT_EQ(combo.count(), 26);
    // Nothing sets a text for this key here, so the key itself appears as the label.
    EXPECT_EQ(combo.itemText(0), QStringLiteral("common-string.list.value-not-set"));
    EXPECT_EQ(combo.itemData(0).toLongLong(), 0);
    EXPECT_EQ(combo.itemData(1).toLongLong(), 'H');
    EXPECT_EQ(combo.itemData(25).toLongLong(), '6');
    EXPECT_EQ(combo.itemText(1), Zevaz::cc::toQString(gameTypeConverter().byValue('H').text));
    EXPECT_EQ(changes, 0);
    // Blocking has to end with the fill. A box left blocked would also stay silent when the user
    // picks an item later.
    EXPECT_FALSE(combo.signalsBlocked());
    fillGameTypes(combo, false);  // refilled, not appended
    EXPECT_EQ(combo.count(), 25);
}

TEST_F(ListFillersTest, ControlLibraryBoxesGetTheSameItems) {
    // Declared before the box, because the box's control is created inside this host's window; the
    // reverse order of destruction then removes the box first.
    Zevaz::scl::test::ControlHost host;
    auto box = Zevaz::scl::IComboBox::create(0, nullptr);
    box->createControl(host.window(), Zevaz::scl::CPosition(0, 0, 120, 24),
                       Zevaz::scl::test::testFont(), 0, 1);
    fillGameTypes(*box, true);
    ASSERT_EQ(box->count(), 26);
    EXPECT_EQ(box->itemData(0), 0);
    EXPECT_EQ(box->itemData(1), 'H');
    Zevaz::CMiniConfig config;
    config.loadText(R"(<mini-config><custom-options/><rate-table/><spin-prize-table/>
      <mixed-games><mixed-game name="HORSE"><game type="gt.holdem" pot-type="pt.fixed"/></mixed-game>
      <mixed-game name="8-Game"><game type="gt.holdem" pot-type="pt.fixed"/></mixed-game></mixed-games>
      </mini-config>)");
    fillMixedGames(*box, config, true);
    ASSERT_EQ(box->count(), 3);
    // The not-set entry of mixed games carries -1, unlike the 0 of game types, so the two games
    // sit at indexes 1 and 2.
    EXPECT_EQ(box->itemData(0), -1);
    EXPECT_EQ(box->itemText(2), "8-Game");
    // The control library's box gives its data as a number, and for a named game that number is 0.
    // The plain Qt box below holds the name itself as data, so with this box the game has to be
    // told by its text.
    EXPECT_EQ(box->itemData(2), 0);
    // Without the not-set entry "8-Game" moves from index 2 to index 1.
    fillMixedGames(combo, config, false);
    EXPECT_EQ(combo.itemData(1).toString(), QStringLiteral("8-Game"));
}

TEST_F(ListFillersTest, PotTypesNumbersAndSpeeds) {
    fillLimitPotTypes(combo, true);
    // Pot types mark not-set with -1, whereas number lists use 0.
    EXPECT_EQ(dataOf(combo), (std::vector<std::int64_t>{-1, 'F', 'P', 'U'}));
    fillOtherPotTypes(combo, false);
    EXPECT_EQ(dataOf(combo), (std::vector<std::int64_t>{'O', 'T', 'W'}));
    // The numbers serve both as label and as data, with 0 for not-set in front, so 20 ends up at
    // index 3.
    fillNumbers(combo, {5, 10, 20}, true);
    EXPECT_EQ(dataOf(combo), (std::vector<std::int64_t>{0, 5, 10, 20}));
    EXPECT_EQ(combo.itemText(3), QStringLiteral("20"));
    // An empty list without the not-set entry still clears the box: the four items of the previous
    // fill must be gone.
    fillNumbers(combo, {}, false);
    EXPECT_EQ(combo.count(), 0);
}

TEST_F(ListFillersTest, SeatCountsOfChineseGamesAreTheirOwn) {
    struct Case {
        char gameType;
        std::vector<std::int64_t> expected;
    };
    // The game type can override the list that is passed in. 'M', 'I' and 'L' give 2 and 3 seats,
    // 'N', 'F' and 'U' give 2 and 4, and 'H' takes the caller's 6, 9, 10.
    const Case cases[] = {
        {'M', {2, 3}}, {'I', {2, 3}}, {'L', {2, 3}},     {'N', {2, 4}},
        {'F', {2, 4}}, {'U', {2, 4}}, {'H', {6, 9, 10}},
    };
    for (const Case& c : cases) {
        // The same box is refilled in every round, so a count left over from the previous game
        // would show up in the comparison.
        fillSeatCounts(combo, {6, 9, 10}, false, c.gameType);
        EXPECT_EQ(dataOf(combo), c.expected) << c.gameType;
    }
}

TEST_F(ListFillersTest, StakesShowBothBlindsAndCarryTheSmallOne) {
    // Each number is a small blind. The label doubles it for the big blind, 50 becoming "50/100",
    // while the item data stays 50.
    fillStakes(combo, {50, 100}, true);
    EXPECT_EQ(textsOf(combo)[1], QStringLiteral("50/100"));
    EXPECT_EQ(dataOf(combo), (std::vector<std::int64_t>{0, 50, 100}));
    // A text under this key replaces the slash pattern: %1 is the small blind and %2 the big one,
    // so 25 reads "25 - 50".
    globalStrings().bundle.set("common-string.table-stakes-fmt", "%1 - %2");
    fillStakes(combo, {25}, false);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("25 - 50"));
}

TEST_F(ListFillersTest, StakesWithBuyInRange) {
    Zevaz::CMiniConfig config;
    // The cash entry covers pot type unlimited with big blinds from 1 to 200; outside it the
    // item's default rates apply. The Chinese table has no entries, just its default units.
    config.loadText(R"(<mini-config><custom-options/><rate-table/><spin-prize-table/>
      <table-cash-table>
        <table-cash-item name="Default" default-min-rate="-3" default-max-rate="100">
          <cash-entry pot-type="pt.unlimited" bb-from="1" bb-to="200" min-rate="20" max-rate="50"/>
        </table-cash-item>
      </table-cash-table>
      <chinese-table-cash-table>
        <chinese-table-cash-item name="Default" default-min-units="70" default-max-units="300"/>
      </chinese-table-cash-table></mini-config>)");
    fillStakesWithBuyIn(combo, {50, 500}, false, 'H', '_', 'U', config);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("50/100"));  // one line without the buy-in key

    globalStrings().bundle.set("common-string.table-buyin-fmt", "Buy-in %1-%2");
    // Small blind 50 means big blind 100, inside 1 to 200, so the rates 20 and 50 give 2000-5000.
    // Small blind 500 means 1000, past 200, so the defaults apply: -3 times 1000 is raised to 0
    // and 100 times 1000 is 100000. The not-set entry pushes both to indexes 1 and 2.
    fillStakesWithBuyIn(combo, {50, 500}, true, 'H', '_', 'U', config);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(1), QStringLiteral("50/100\nBuy-in 2000-5000"));
    // Past the entry's range the defaults hold; a negative lowest multiple shows as zero.
    EXPECT_EQ(combo.itemText(2), QStringLiteral("500/1000\nBuy-in 0-100000"));
    // The data remains the small blind alone; the buy-in range lives in the text and can't be read
    // back from the item.
    EXPECT_EQ(combo.itemData(2).toLongLong(), 500);

    // Chinese games: multiples of the unit cost, the stakes shown as one amount.
    fillStakesWithBuyIn(combo, {10}, false, 'N', '_', 'U', config);
    // The 10 is not doubled here: 70 times 10 gives 700 and 300 times 10 gives 3000.
    EXPECT_EQ(combo.itemText(0), QStringLiteral("10\nBuy-in 700-3000"));
    // This key changes the stakes line only; the buy-in line below it stays the same.
    globalStrings().bundle.set("common-string.table-stakes-chinese-fmt-ext", "unit %1");
    fillStakesWithBuyIn(combo, {10}, false, 'N', '_', 'U', config);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("unit 10\nBuy-in 700-3000"));

    // Rules without an upper limit give no range to show; huge rates stay inside the amount
    // range.
    struct Case {
        const char* minRate;
        const char* maxRate;
        const char* expected;
    };
    // A highest rate of -1 drops the buy-in line altogether. With 1e30 and 1e300 the products with
    // big blind 100 exceed a signed 64-bit integer, so both ends are held at its largest value,
    // 9223372036854775807.
    const Case rates[] = {
        {"20", "-1", "50/100"},
        {"1e30", "1e300", "50/100\nBuy-in 9223372036854775807-9223372036854775807"},
    };
    for (const Case& c : rates) {
        // A new config for each case, so the rates of the previous case can't take part.
        Zevaz::CMiniConfig rules;
        rules.loadText((std::string(R"(<mini-config><custom-options/><rate-table/>
            <spin-prize-table/><table-cash-table><table-cash-item name="Default" default-min-rate=")") +
                        c.minRate + R"(" default-max-rate=")" + c.maxRate +
                        R"("/></table-cash-table></mini-config>)")
                           .c_str());
        fillStakesWithBuyIn(combo, {50}, false, 'H', '_', 'U', rules);
        EXPECT_EQ(combo.itemText(0), QString::fromUtf8(c.expected)) << c.maxRate;
    }

    // A money type for the texts brings its currency's template.
    source->records['D'] = currency('D', CCurrencyInfo::kDefaultFlags);
    // With the record in place the same amounts go through its two decimals and template: 50 and
    // 100 become "$0.50" and "$1", and the range 2000-5000 becomes "$20-$50". Whole amounts lose
    // their decimals.
    fillStakesWithBuyIn(combo, {50}, false, 'H', 'D', 'U', config);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("$0.50/$1\nBuy-in $20-$50"));
}

TEST_F(ListFillersTest, MoneyTypesForTableCreation) {
    Zevaz::cdm::CCurrenciesStore store;
    CCurrencyInfo allowed =
        currency('D', CCurrencyInfo::kActive | CCurrencyInfo::kAllowTableCreation);
    // Differs from the first record in money type and in lacking the table creation flag, which is
    // what the filter below reacts to.
    CCurrencyInfo noTables = currency('E', CCurrencyInfo::kActive);
    store.applyCurrency(allowed);
    store.applyCurrency(noTables);
    fillMoneyTypes(combo, {'E', 'D', 'P'}, false, false, store);
    // The order of the argument, 'E', 'D', 'P', is not kept. 'P' is listed although the store has
    // no record of it, because the filter is off.
    EXPECT_EQ(dataOf(combo), (std::vector<std::int64_t>{'D', 'E', 'P'}));
    fillMoneyTypes(combo, {'E', 'D', 'P'}, true, true, store);
    // With both switches on, the 0 entry comes first and 'D' alone remains: 'E' lacks the flag and
    // 'P' has no record in the store.
    EXPECT_EQ(dataOf(combo), (std::vector<std::int64_t>{0, 'D'}));
}

TEST_F(ListFillersTest, SelectionByData) {
    fillNumbers(combo, {5, 10, 20}, false);
    // Sets a known start before the counter is connected, so this change isn't counted.
    combo.setCurrentIndex(0);
    int changes = 0;
    QObject::connect(&combo, qOverload<int>(&QComboBox::currentIndexChanged),
                     [&changes] { ++changes; });
    EXPECT_TRUE(comboSelectByData(combo, 20));
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(comboSelectedData(combo), 20);
    // 7 is not in the list, so the fallback 10 at index 1 is selected, and that still counts as
    // success.
    EXPECT_TRUE(comboSelectByDataOr(combo, 7, 10));
    EXPECT_EQ(combo.currentIndex(), 1);
    // When the first value exists it wins, and the fallback 10 is not used.
    EXPECT_TRUE(comboSelectByDataOr(combo, 5, 10));
    EXPECT_EQ(combo.currentIndex(), 0);
    // With neither value in the list the result is false and the selection stays at index 0; it is
    // not cleared.
    EXPECT_FALSE(comboSelectByDataOr(combo, 7, 8));
    EXPECT_EQ(combo.currentIndex(), 0);
    // Selection from code stays silent, so listeners don't take it for a choice by the user.
    EXPECT_EQ(changes, 0);

    combo.addItem(QStringLiteral("no data"));
    combo.setCurrentIndex(3);
    // An item without data reads as -1, not 0, since 0 is the not-set value in number lists. An
    // empty box gives the same -1.
    EXPECT_EQ(comboSelectedData(combo), -1);
    combo.clear();
    EXPECT_EQ(comboSelectedData(combo), -1);
}

TEST_F(ListFillersTest, MoneyInTheSeparatorsOfEveryLanguage) {
    // The locale flag lets the language replace the record's own comma and dot.
    source->records['D'] =
        currency('D', CCurrencyInfo::kDefaultFlags | CCurrencyInfo::kUseSystemLocale);
    // Groups are joined by a no-break space, which keeps an amount on one line; an ordinary space
    // would not match the expected text.
    const QString nbsp(QChar(0x00A0));
    struct Case {
        const char* language;
        QString grouped;
        QString ungrouped;
    };
    const Case cases[] = {
        {"", "1,234,567.89", "1234567.89"},
        {"ru", "1" + nbsp + "234" + nbsp + "567,89", "1234567,89"},
        {"ge", "1" + nbsp + "234" + nbsp + "567,89", "1234567,89"},
        {"cz", "1" + nbsp + "234" + nbsp + "567,89", "1234567,89"},
        {"de", "1.234.567,89", "1234567,89"},
        {"es", "1.234.567,89", "1234567,89"},
        {"it", "1.234.567,89", "1234567,89"},
        {"pt", "1.234.567,89", "1234567,89"},
        {"ms", "1,234,567.89", "1234567.89"},
        {"zh", "1,234,567.89", "1234567.89"},
    };
    for (const Case& c : cases) {
        // The language is read again at each formatting call, so switching the qualifier is enough
        // and the source needn't be registered anew.
        globalStrings().setQualifier(c.language);
        // 123456789 minor units with two decimals are 1234567.89; the cases differ in separators,
        // never in digits.
        EXPECT_EQ(Zevaz::cc::toQString(formatMoneyLocal(123456789, 'D')), c.grouped) << c.language;
        EXPECT_EQ(Zevaz::cc::toQString(formatMoneyLocalUngrouped(123456789, 'D')), c.ungrouped)
            << c.language;
    }
}

TEST_F(ListFillersTest, ChipsKeepTheirDecimalSeparator) {
    source->records['T'] =
        currency('T', CCurrencyInfo::kDefaultFlags | CCurrencyInfo::kUseSystemLocale);
    source->records['D'] = currency('D', CCurrencyInfo::kDefaultFlags);
    globalStrings().setQualifier("de");
    EXPECT_EQ(formatMoneyLocal(123456789, 'T'), "1.234.567.89");
    EXPECT_EQ(formatMoneyLocalUngrouped(123456789, 'T'), "1234567.89");
    // Without the locale flag the currency's own separators hold.
    EXPECT_EQ(formatMoneyLocal(123456789, 'D'), "1,234,567.89");
    // Unknown money types print as minor units.
    EXPECT_EQ(formatMoneyLocal(1234, 'Z'), "1234");
}

TEST_F(ListFillersTest, TableMoneyInBigBlinds) {
    source->records['D'] =
        currency('D', CCurrencyInfo::kDefaultFlags | CCurrencyInfo::kUseSystemLocale);
    globalStrings().setQualifier("de");
    Zevaz::CTableInfoPermanent table;
    table.MT = 'D';
    table.bigBlind = 200;
    std::vector<std::int64_t> divisors;
    // Stands in for the big blinds text: it notes the divisor it was given and appends the
    // separators and the group type of the record, so the result shows which currency settings
    // were handed over.
    const BigBlindsText bigBlinds = [&divisors](std::int64_t amount, std::int64_t bigBlind,
                                                const CCurrencyInfo& info) {
        divisors.push_back(bigBlind);
        return CStringUtf8(std::to_string(amount / bigBlind).c_str()) + info.decimalSeparator +
               info.digitGroupSeparator + CStringUtf8(&info.digitGroupType, 1);
    };
    // With 0 as the third argument the table's own big blind counts: 1000 / 200 is 5. The rest is
    // the German comma, the German dot and the group type 'A'.
    EXPECT_EQ(formatTableMoney(1000, table, 0, true, bigBlinds), "5,.A");
    // A positive third argument takes precedence over the table: 1000 / 100 is 10. The ungrouped
    // form hands over group type '_' and leaves the record's comma as group separator.
    EXPECT_EQ(formatTableMoneyUngrouped(1000, table, 100, true, bigBlinds), "10,,_");
    // With no big blind in the table and -1 as argument, the divisor falls back to 1, so the
    // callback never divides by zero.
    table.bigBlind = 0;
    formatTableMoney(7, table, -1, true, bigBlinds);
    EXPECT_EQ(divisors, (std::vector<std::int64_t>{200, 100, 1}));
    // With the flag off, the callback is not used and the amount prints as localized money, so the
    // table's zero big blind doesn't matter.
    EXPECT_EQ(formatTableMoney(123456, table, 0, false, bigBlinds), "1.234,56");
}

}  // namespace
