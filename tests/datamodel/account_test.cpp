// Currencies and the money texts' currency source, exchange rates and conversions, the
// player's account store, the account handlers and the account requests against a room.

#include <functional>

#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/ExchangeRates.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/lobby/LobbyChatStore.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/session/LobbySessionStore.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/BalanceRecords.h"
#include "tests/datamodel/model_fixture.h"
#include "tests/support/LogCapture.h"

namespace vztest {
namespace {

using namespace Zevaz::cdm;
using kel::base::CStringUtf8;
using Zevaz::CCurrencyExchangeRateInfo;
using Zevaz::CCurrencyInfo;
using Zevaz::CMessage;
namespace keys = Zevaz::keys;

// Copies by byte count instead of stopping at the first NUL, so a comparison covers the whole
// text, and a failed expectation prints it as an ordinary string.
std::string str(const CStringUtf8& s) {
    return std::string(s.c_str(), s.byteSize());
}

// Builds a list entry whose name equals its code and whose alias is "mt." plus the code, which is
// where the "mt.EUR" key in the room test comes from. Amounts have two decimals and are grouped
// with commas. Passing 0 for the flags turns the same entry into a removal.
CCurrencyInfo currency(std::uint32_t id, char moneyType, const char* iso,
                       std::uint32_t flags = CCurrencyInfo::kActive) {
    CCurrencyInfo info;
    info.id = id;
    info.moneyType = moneyType;
    info.isoCode = iso;
    info.name = iso;
    info.alias = CStringUtf8("mt.") + iso;
    info.prec = 2;
    info.precShow = 2;
    info.digitGroupSeparator = ",";
    info.digitGroupType = 'A';
    info.flags = flags;
    return info;
}

// The rate's value is mantissa / 10^decimals, so rate(1, 2, 15, 1) means that one unit of currency
// 1 is worth 1.5 units of currency 2.
CCurrencyExchangeRateInfo rate(std::uint32_t from, std::uint32_t to, std::int64_t mantissa,
                               std::uint32_t decimals) {
    CCurrencyExchangeRateInfo info;
    info.cf = from;
    info.ct = to;
    info.er = mantissa;
    info.prec = decimals;
    return info;
}

// ---- currencies ------------------------------------------------------------------------------

TEST(CurrenciesStore, ActiveFlagAddsUpdatesAndRemoves) {
    CCurrenciesStore store;
    store.applyCurrency(currency(5, 'P', "PLY", 0));  // inactive and unknown: nothing
    EXPECT_TRUE(store.isEmpty());

    store.applyCurrency(currency(5, 'P', "PLY"));
    // The id is the identity here, not the money type or the code. Moving id 5 from 'P' to 'Q'
    // must therefore also drop the index entries for 'P' and "PLY", which the next lookups check.
    store.applyCurrency(currency(5, 'Q', "QQQ"));  // the same currency moves to 'Q'
    // A lookup that misses answers with a default record, id 0 and money type '_', so callers can
    // test the id instead of handling an error.
    EXPECT_EQ(store.getCurrencyInfo('P').id, 0u);
    EXPECT_EQ(store.getCurrencyInfo('P').moneyType, '_');
    EXPECT_EQ(store.getCurrencyId('Q'), 5);
    EXPECT_EQ(store.getCurrencyIdByIsoCode("PLY"), 0);
    // Code lookups ignore case: the entry was stored as "QQQ" and is asked for as "qqq".
    EXPECT_EQ(store.getMoneyTypeByIsoCode("qqq"), 'Q');

    // An update without the active flag works as a delete. Each index has to forget the currency
    // too, so the lookups by money type, by id and by code give their "not found" values again.
    store.applyCurrency(currency(5, 'Q', "QQQ", 0));  // inactive and known: removed
    EXPECT_TRUE(store.isEmpty());
    EXPECT_EQ(store.getCurrencyId('Q'), 0);
    EXPECT_EQ(store.getMoneyTypeOfCurrency(5), '_');
    EXPECT_EQ(store.getIsoCodeById(5), "");
}

// Two currencies that swap their money types and codes in one list are both found by their new
// ones: a currency that moves away leaves the other's index entries alone.
TEST(CurrenciesStore, SwappedMoneyTypesAndCodesAreBothFound) {
    CCurrenciesStore store;
    store.applyCurrency(currency(1, 'P', "PPP"));
    store.applyCurrency(currency(2, 'Q', "QQQ"));
    // From here until the next update both currencies claim 'Q' and "QQQ". When currency 2 then
    // moves to 'P', it may erase the 'Q' entry only if that entry still points to itself; erasing
    // it blindly would make currency 1 unfindable.
    store.applyCurrency(currency(1, 'Q', "QQQ"));
    store.applyCurrency(currency(2, 'P', "PPP"));
    EXPECT_EQ(store.getCurrencyId('Q'), 1);
    EXPECT_EQ(store.getCurrencyId('P'), 2);
    EXPECT_EQ(store.getCurrencyIdByIsoCode("qqq"), 1);
    EXPECT_EQ(store.getCurrencyIdByIsoCode("ppp"), 2);
    // Removing one leaves the other findable.
    store.applyCurrency(currency(2, 'P', "PPP", 0));
    // The removed currency 2 once held 'Q' as well, so the removal must touch just the entries it
    // holds now.
    EXPECT_EQ(store.getCurrencyId('Q'), 1);
    EXPECT_EQ(store.getMoneyTypeByIsoCode("QQQ"), 'Q');
}

TEST(CurrenciesStore, DollarCodeAndDefaults) {
    CCurrenciesStore store;
    const std::uint32_t activeDefault = CCurrencyInfo::kActive | CCurrencyInfo::kDefault;
    // Currencies 1 and 2 both arrive with the code "R" but with different money types, which shows
    // that the renaming to USD depends on the money type and not on the code.
    store.applyCurrency(currency(1, 'R', "R", CCurrencyInfo::kActive | CCurrencyInfo::kRealMoney));
    store.applyCurrency(currency(2, 'E', "R", activeDefault | CCurrencyInfo::kAllowTableCreation));
    store.applyCurrency(currency(
        3, 'P', "PLY",
        activeDefault | CCurrencyInfo::kPlayMoney | CCurrencyInfo::kAllowTournamentCreation));
    EXPECT_EQ(store.getIsoCode('R'), "USD");
    // The code index is filled with the renamed code, so the dollar is found by "usd" and not just
    // displayed that way.
    EXPECT_EQ(store.getCurrencyIdByIsoCode("usd"), 1);
    EXPECT_EQ(store.getIsoCode('E'), "R") << "only money type R becomes USD";
    EXPECT_TRUE(store.isRealMoneyType('R'));
    EXPECT_TRUE(store.isPlayMoneyType('P'));
    EXPECT_FALSE(store.isCustomMoneyType('P'));
    // Currency 1 came first but lacks the default flag, so it is passed over. Of the two active
    // defaults, 2 arrived before 3.
    EXPECT_EQ(store.getDefaultMoneyType(), 'E') << "the first active default to arrive";
    // Both candidates are active defaults and the argument decides between them: true gives the
    // one that allows table creation, although it has no real-money flag, and false gives the
    // play-money one that allows tournament creation.
    EXPECT_EQ(store.getDefaultMoneyTypeFor(true), 'E');
    EXPECT_EQ(store.getDefaultMoneyTypeFor(false), 'P');
    int seen = 0;
    // The callback looks each currency up in the store that is being walked. A walk that held a
    // non-recursive lock across the callback would hang here instead of counting to 3.
    store.forEachCurrency([&](const CCurrencyInfo& info) {
        seen += store.getCurrencyId(info.moneyType) == static_cast<std::int32_t>(info.id);
    });
    EXPECT_EQ(seen, 3) << "the callback may re-enter the store";
}

TEST(CurrencyTemplates, FillAndJoin) {
    // A doubled percent sign gives one literal percent sign, and "%1" gives the number with its
    // sign.
    EXPECT_EQ(fillTemplateInt("100%% %1", -3), "100% -3");
    // The value is above the 32-bit range, so a narrowing on the way would change the digits. The
    // lone percent sign at the end of the template is dropped.
    EXPECT_EQ(fillTemplateInt64("%1 chips%", 9000000000LL), "9000000000 chips");
    // A percent sign before a character that forms no placeholder is dropped and the character
    // stays.
    EXPECT_EQ(fillTemplateInt("x%yz", 1), "xyz");
    EXPECT_EQ(joinInts({1, -2, 3}, ", "), "1, -2, 3");
    EXPECT_EQ(joinInts({}, ","), "");
}

// Groups the tests that build a model directly from options() and start no test room, so whatever
// these tests expect comes from local calls alone.
class CurrencySourceTest : public ModelTest {};

TEST_F(CurrencySourceTest, MoneyTextsComeFromTheStore) {
    // The formatting functions below are given no model. They reach its currencies through the
    // currency source, so the model has to exist before the first text is made.
    CClientDataModel model(options());
    model.currencies().applyCurrency(
        currency(1, 'R', "USD", CCurrencyInfo::kActive | CCurrencyInfo::kRealMoney));
    // Amounts count the smallest unit: with two decimals 123456789 is 1234567.89, which is then
    // grouped in threes.
    EXPECT_EQ(str(Zevaz::formatFunds(123456789, 'R')), "1,234,567.89");
    EXPECT_EQ(str(Zevaz::formatFunds(100, 'R', true, true, true)), "1.00");
    // No currency 'f' was applied, so the number is printed as it is, with no decimals and no
    // grouping.
    EXPECT_EQ(str(Zevaz::formatFunds(123456789, 'f')), "123456789");
    // The plain form keeps the decimals and leaves out the separators.
    EXPECT_EQ(str(Zevaz::formatFundsPlain(123456789, 'R')), "1234567.89");
    // 1200 is 12.00. The zero decimals are dropped first, then the text is filled with spaces on
    // the left up to 7 characters.
    EXPECT_EQ(str(Zevaz::formatFundsPadded(1200, 'R', 7)), "     12");

    // Tournament chips: a currency of the source's own, grouped only when configured.
    CCurrencyInfo chips;
    CStringUtf8 a, b;
    // 'T' was never applied to the store, yet the call succeeds, because the source answers for it
    // by itself.
    EXPECT_TRUE(Zevaz::callCurrencyInfoSource(chips, 'T', a, b));
    EXPECT_EQ(chips.moneyType, 'T');
    EXPECT_EQ(str(Zevaz::formatFunds(1234567, 'T')), "1234567");
    // The setting takes effect on a living model, but a record filled earlier does not change. The
    // source has to be asked again to see the grouping.
    model.setTournamentDigitGroupSeparator(true);
    EXPECT_TRUE(Zevaz::callCurrencyInfoSource(chips, 'T', a, b));
    EXPECT_EQ(chips.digitGroupType, 'A');
    EXPECT_EQ(chips.digitGroupSeparator, "common-format.num-thousand-separator")
        << "an untranslated key stands for itself";
}

// ---- exchange rates ---------------------------------------------------------------------------

TEST(ExchangeRates, StoreKeepsOneRatePerOrderedPair) {
    CExchangeRatesStore store;
    // Only the direction from 2 to 1 is known at this point. The store does not derive the
    // opposite direction by inverting it, so the lookup for 1 to 2 misses.
    store.setRate(rate(2, 1, 5, 1));
    CCurrencyExchangeRateInfo out;
    EXPECT_FALSE(store.getRate(1, 2, out));
    // After a miss the output reads 100000 with 5 decimals, a rate of exactly 1, so a caller has
    // to look at the returned flag to tell a real rate from this neutral one.
    EXPECT_EQ(out.er, 100000);
    EXPECT_EQ(out.prec, 5u);
    store.setRate(rate(1, 2, 7, 0));
    // A second rate for the same ordered pair replaces the first, while the opposite pair keeps
    // its own value of 5.
    store.setRate(rate(1, 2, 9, 0));
    ASSERT_TRUE(store.getRate(1, 2, out));
    EXPECT_EQ(out.er, 9);
    ASSERT_TRUE(store.getRate(2, 1, out));
    EXPECT_EQ(out.er, 5);
}

TEST(ExchangeRates, Texts) {
    // 123456 with 5 decimals is 1.23456, and the text shows two places of it.
    EXPECT_EQ(str(exchangeRateText(rate(1, 2, 123456, 5))), "1.23");
    // With 12 decimals the point is not placed at all and the bare mantissa is printed.
    EXPECT_EQ(str(exchangeRateText(rate(1, 2, 123456, 12))), "123456");
    // 100000 with 5 decimals is 1.00000, and the zero decimals are left out of the text.
    EXPECT_EQ(str(exchangeRateText(rate(1, 2, 100000, 5))), "1");
    // The cast turns -1 into the largest 32-bit number, which must be treated as out of range like
    // the 12 above and not used as a power of ten.
    EXPECT_EQ(str(exchangeRateText(rate(1, 2, 5, static_cast<std::uint32_t>(-1)))), "5");
    // The text comes from the amount handed in, 250 with two decimals, and not from the rate's own
    // 77.
    EXPECT_EQ(str(formatExchangeRate(rate(1, 2, 77, 5), 250, 2, false, true)), "2.50");
    // Ten decimals are not accepted for the amount, so the text falls back to the rate's mantissa,
    // 77.
    EXPECT_EQ(str(formatExchangeRate(rate(1, 2, 77, 5), 250, 10, false, true)), "77");
}

TEST(ExchangeRates, ConversionAndOverflowGuard) {
    // The expected result is amount × mantissa / 10^decimals, then scaled by 10^(to - from), where
    // from and to are the decimals of the two currencies. The second row goes the other way from
    // the first: 1000 × 15 / 10 = 1500, times 100 gives 150000. The refused rows overflow after
    // the rate (INT64_MAX / 2 × 3), overflow during the scaling (INT64_MAX / 10 × 100), or name
    // too many decimals. INT64_MIN × 1 must succeed although its absolute value does not fit in 64
    // bits.
    struct Case {
        std::int64_t amount;
        std::int64_t mantissa;
        std::uint32_t decimals;
        std::int32_t from, to;
        bool fits;
        std::int64_t expected;
    } cases[] = {
        {1000, 15, 1, 2, 0, true, 15},  // 1000 × 15 / 10 = 1500, then / 100
        {1000, 15, 1, 0, 2, true, 150000},
        {-1000, 15, 1, 2, 2, true, -1500},
        // The product overflows 64 bits but the quotient fits.
        {INT64_MAX, 100000, 5, 2, 2, true, INT64_MAX},
        {INT64_MAX / 2, 3, 0, 2, 2, false, 0},
        {INT64_MAX / 10, 1, 0, 0, 2, false, 0},
        {INT64_MIN, 1, 0, 2, 2, true, INT64_MIN},
        {INT64_MIN, 2, 0, 2, 2, false, 0},
        {1, 1, 19, 2, 2, false, 0},  // decimals outside the range
        {1, 1, 0, 2, 40, false, 0},
    };
    for (const Case& c : cases) {
        // Names the row by its amount and mantissa, since a failure in the loop would otherwise
        // not say which case it was.
        SCOPED_TRACE(std::to_string(c.amount) + " x " + std::to_string(c.mantissa));
        // None of the cases expects 42, so finding it after a failure proves that the output was
        // not written.
        std::int64_t out = 42;
        EXPECT_EQ(convertWithRate(c.amount, rate(1, 2, c.mantissa, c.decimals), c.from, c.to, out),
                  c.fits);
        EXPECT_EQ(out, c.fits ? c.expected : 42) << "a failure leaves the output as it was";
    }
}

// Dollars ('R', id 1, two decimals) and coins ('C', id 2, none).
void addDollarsAndCoins(CClientDataModel& model) {
    CCurrencyInfo dollars = currency(1, 'R', "USD");
    CCurrencyInfo coins = currency(2, 'C', "CNS");
    // An amount of 15 is then 15 whole coins, while 1000 in 'R' is 10.00 dollars. Conversions
    // between the two have to bridge the two decimals.
    coins.prec = 0;
    model.currencies().applyCurrency(dollars);
    model.currencies().applyCurrency(coins);
}

TEST_F(CurrencySourceTest, ModelConvertsBetweenMoneyTypes) {
    CClientDataModel model(options());
    addDollarsAndCoins(model);
    std::int64_t out = 0;
    EXPECT_FALSE(model.accountQueries().convertAmount(1000, 'R', 'C', out)) << "no rate yet";
    // One dollar is worth 1.5 coins. Only this direction is stored.
    model.exchangeRates().setRate(rate(1, 2, 15, 1));
    // 1000 is 10.00 dollars, times 1.5 gives 15 coins.
    ASSERT_TRUE(model.accountQueries().convertAmount(1000, 'R', 'C', out));
    EXPECT_EQ(out, 15);
    // 'X' belongs to no currency in the store, so there is no id to look a rate up with.
    EXPECT_FALSE(model.accountQueries().convertAmount(1000, 'X', 'C', out));
    // There are two grounds to refuse this: no rate from 2 to 1 was stored, and going from no
    // decimals to two multiplies by 100, which INT64_MAX cannot take.
    EXPECT_FALSE(model.accountQueries().convertAmount(INT64_MAX, 'C', 'R', out));
}

TEST_F(CurrencySourceTest, PlayerCashCountsThePreferredCurrencyConverted) {
    CClientDataModel model(options());
    addDollarsAndCoins(model);
    model.account().setBalance('R', 1000);
    model.account().setBalance('C', 7);
    // 'P' gets a balance but no entry in the currency store, and its cash must still be reported
    // further down.
    model.account().setBalance('P', 50);
    EXPECT_EQ(model.accountQueries().playerCashFor('C'), 7) << "no preferred currency";
    CUserDetails details;
    details.preferedCurrencyId = 1;
    model.account().setDetails(details);
    model.session().markLoggedIn();  // a preferred currency counts only for a logged-in player
    EXPECT_EQ(model.accountQueries().playerCashFor('C'), 7)
        << "no rate: the preferred balance counts nothing";
    model.exchangeRates().setRate(rate(1, 2, 15, 1));
    // The preferred 10.00 dollars convert to 15 coins and are added to the 7 coins the player
    // already has.
    EXPECT_EQ(model.accountQueries().playerCashFor('C'), 7 + 15);
    // Asked for the preferred currency itself, the balance counts once and is not added to itself
    // as a converted amount.
    EXPECT_EQ(model.accountQueries().playerCashFor('R'), 1000) << "the preferred currency itself";
    EXPECT_EQ(model.accountQueries().playerCashFor('P'), 50) << "play money is never converted";
    // The short play-now template gives the balance of the table's money type alone.
    const std::string playNow = model.lobbyRequests().playNowTemplate(5, 'C', "s").c_str();
    // The semicolons on both sides keep the search from matching a longer number, such as
    // PlayerCash=72, so the converted total of 22 cannot pass for 7.
    EXPECT_NE(playNow.find(";PlayerCash=7;"), std::string::npos) << playNow;
}

// ---- account store ----------------------------------------------------------------------------

TEST(PlayerAccountStore, BalancesTableStacksFeaturesAndStatistics) {
    int stamps = 0;
    // The store takes its time stamps from this callback. The first call gives "t1" and later ones
    // "t2", while the counter records how often the store asked.
    CPlayerAccountStore store([&] { return CStringUtf8(stamps++ == 0 ? "t1" : "t2"); });
    // Stacks may be reported before a balance is known. The missing balance counts as 0, so the
    // total is 70. This report uses up the stamp "t1".
    store.setTableStacks('E', 70);
    EXPECT_EQ(store.getTotalBalance('E'), 70);
    store.setBalance('R', 100);
    store.setTableStacks('R', 50);
    // A new balance must leave the stacks alone: the total becomes 300 + 50, which a store that
    // replaced the whole entry would miss.
    store.setBalance('R', 300);
    EXPECT_EQ(store.getBalance('R'), 300);
    EXPECT_EQ(store.getTableStacks('R'), 50);
    EXPECT_EQ(store.getTotalBalance('R'), 350);
    // 'E' took the first stamp, so the report for 'R' is the second. Each money type keeps a time
    // of its own.
    EXPECT_EQ(store.getTableStacksTime('R'), "t2");
    // The value is unchanged, but the report still renews the stamp. Three stacks reports and
    // three stamps also show that the two balance updates ask for none.
    store.setTableStacks('R', 50);
    EXPECT_EQ(stamps, 3) << "every report is stamped";

    Zevaz::CPlayerFeatureInfo feature;
    feature.FT = 'A';
    feature.param = 1;
    store.setPlayerFeature(feature);
    feature.param = 2;
    // Both reports are for 'A', so the second one replaces the first and the lookup gives 2.
    store.setPlayerFeature(feature);
    Zevaz::CPlayerFeatureInfo out;
    ASSERT_TRUE(store.getPlayerFeature('A', out));
    EXPECT_EQ(out.param, 2u);
    EXPECT_FALSE(store.getPlayerFeature('B', out));

    Zevaz::CPlayerStatisticInfo statistic;
    statistic.GT = 'H';
    statistic.vpip = 30;
    store.setPlayerStatistic(statistic);
    Zevaz::CPlayerStatisticInfo stats;
    ASSERT_TRUE(store.getPlayerStatistic('H', stats));
    EXPECT_EQ(stats.vpip, 30u);

    // The id is set just before clear() so that its return to 0 below means something. Balances,
    // id and statistics have to go together, or one player's data would be left for the next.
    store.setPlayerId(9);
    store.clear();
    EXPECT_EQ(store.getBalance('R'), 0);
    EXPECT_EQ(store.playerId(), 0u);
    EXPECT_FALSE(store.getPlayerStatistic('H', stats));
}

// ---- handlers and requests against the room ---------------------------------------------------

class AccountRoomTest : public ModelTest {
protected:
    // Gives a connected model and an empty record of received messages. Handlers that must be in
    // place during the connection have to be set on the room before this is called.
    std::unique_ptr<CClientDataModel> start() {
        auto model = connectTo(lobby, options());
        // These checks use EXPECT because the ASSERT macros return without a value and so cannot
        // be used in a function that returns one.
        EXPECT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
        // The model sends messages of its own while starting. Waiting for five of them before
        // clearing keeps late ones from being counted as the test's own traffic.
        EXPECT_TRUE(lobby.waitFor([&] { return lobby.receivedTypes().size() >= 5; }));
        lobby.clearReceived();
        return model;
    }
    // Being a member of the fixture, the room outlives the model that each test holds in a local
    // variable, so the model never loses its room while it is being destroyed.
    CTestRoom lobby;
};

TEST_F(AccountRoomTest, CurrenciesRatesAndBalancesReachTheirStores) {
    // Installed before start(), so a balance question is answered whenever the model sends it. The
    // test itself never calls the request method.
    lobby.setHandler(282, [](CTestRoom& room, CTestRoom::Session session, const CMessage& asked) {
        auto answer = CTestRoom::make(283);
        // Echoing the id of the question is what ties this answer to the pending request.
        answer->set(keys::PlayerBalanceWithTableStacks::srcMsgId, asked.id());
        answer->set(keys::PlayerBalanceWithTableStacks::balance, 100);
        answer->set(keys::PlayerBalanceWithTableStacks::tableStacks, 50);
        // The list carries table stacks for a further money type beside the main one: 7 for 'E'
        // ends up in getTableStacks('E') below.
        answer->holder(keys::PlayerBalanceWithTableStacks::cashInfoList)
            .add(Zevaz::CCashInfo('E', 7));
        room.send(session, *answer);
    });
    auto model = start();

    auto currencies = CTestRoom::make(444);
    currencies->holder(keys::CurrencyList::currencies).add(currency(1, 'R', "USD"));
    // Placed between two good entries on purpose: if the handler stopped at this one, 'E' would
    // never reach the store.
    currencies->holder(keys::CurrencyList::currencies).add(currency(3, 'Z', "ZZZ"));  // skipped
    currencies->holder(keys::CurrencyList::currencies).add(currency(2, 'E', "EUR"));
    lobby.push(*currencies);
    ASSERT_TRUE(waitForKind(*model, ntCurrenciesUpdate));
    EXPECT_EQ(model->currencies().getCurrencyId('E'), 2) << "the list goes on after a bad entry";
    EXPECT_EQ(model->currencies().getCurrencyId('Z'), 0);
    // 'T' is not in the received list and keeps a fixed key, while the key for 'E' is the alias
    // that came with the currency.
    EXPECT_EQ(str(moneyTypeConverter().byValue('T').key), "mt.tour");
    EXPECT_EQ(str(moneyTypeConverter().byValue('E').key), "mt.EUR");

    auto rates = CTestRoom::make(447);
    rates->holder(keys::CurrencyExchangeRateList::currencyExchangeRates).add(rate(1, 2, 9, 1));
    lobby.push(*rates);
    ASSERT_TRUE(waitForKind(*model, ntCurrencyExchangeRatesUpdate));
    CCurrencyExchangeRateInfo stored;
    EXPECT_TRUE(model->exchangeRates().getRate(1, 2, stored));

    auto details = CTestRoom::make(51);
    details->set(keys::UserDetails::nickName, "alice");
    details->set(keys::UserDetails::eMail, "alice@example.org");
    // The details say 90 for 'R' and the balance answer says 100. The check for 100 below
    // therefore proves that the answer was applied after the details.
    details->holder(keys::UserDetails::cashInfoList).add(Zevaz::CCashInfo('R', 90));
    lobby.push(*details);
    ASSERT_TRUE(waitForKind(*model, ntAccountUpdated));
    EXPECT_EQ(seen.back()->intParam(), 1) << "the session's first details";
    EXPECT_EQ(model->account().details().nickName, "alice");
    // The details and the stacks answer are announced with the same kind, so the tag has to tell
    // them apart. Without it the test could read the balance before the answer is in.
    ASSERT_TRUE(waitForNotification(*model, [](const CNotification& n) {
        return n.kind() == ntAccountUpdated && n.tag() == "tableStacks";
    }));
    EXPECT_EQ(model->account().getBalance('R'), 100);
    // 100 from the balance plus 50 from the table stacks.
    EXPECT_EQ(model->account().getTotalBalance('R'), 150);
    EXPECT_EQ(model->account().getTableStacks('E'), 7);
    // The session's starting balance is the total including the stacks, 150, and not the 90 that
    // came with the details.
    EXPECT_EQ(model->session().getInitialBalance('R'), 150);

    // The same message again: the parameter must now be 0, since these are no longer the first
    // details of the session.
    lobby.push(*details);
    ASSERT_TRUE(waitForKind(*model, ntAccountUpdated));
    EXPECT_EQ(seen.back()->intParam(), 0);
}

// Each request method builds the message its row names, with its fields, on the lobby.
TEST_F(AccountRoomTest, AccountRequestsCaseTable) {
    auto model = start();
    // An unusual id, so the rows that expect 77 prove that the request filled it in from the
    // model.
    model->setPlayerId(77);
    // Used only as an identity: the requests carry the address along and the notification gives it
    // back for comparison.
    const void* requester = this;
    // One row per request: the call to make, the message type that must reach the room and the
    // checks on its fields. Rows with an empty check care only about the type. A new request
    // method needs just another row.
    struct Row {
        const char* name;
        std::function<void(CClientDataModel&)> call;
        int type;
        std::function<void(const CMessage&)> check;
    };
    const std::vector<Row> rows = {
        {"register",
         [&](CClientDataModel& m) {
             CUserDetails d;
             d.nickName = "bob";
             d.eMail = "bob@example.org";
             d.gender = 'M';
             // The password travels as an argument of its own, beside the details.
             m.accountRequests().requestRegister(d, "pw", requester);
         },
         36,
         [](const CMessage& r) {
             EXPECT_EQ(r.get(keys::Register::nickName), "bob");
             EXPECT_EQ(r.get(keys::Register::password), "pw");
             EXPECT_EQ(r.get(keys::Register::eMail), "bob@example.org");
             EXPECT_EQ(r.get(keys::Register::gender), 'M');
             // The details above never set this flag, so true is the value a plain registration
             // sends.
             EXPECT_TRUE(r.get(keys::Register::sendInfoNotifications));
         }},
        {"activate",
         [&](CClientDataModel& m) {
             m.accountRequests().requestActivateAccount("bob", "C0DE", requester);
         },
         248,
         [](const CMessage& r) {
             EXPECT_EQ(r.get(keys::ActivateAccountByNick::activationCode), "C0DE");
         }},
        {"resend activation",
         [&](CClientDataModel& m) {
             m.accountRequests().requestResendActivationCode("bob", "pw", requester);
         },
         274, [](const CMessage& r) { EXPECT_EQ(r.get(keys::ResendActivationCode::nick), "bob"); }},
        {"e-mail",
         [&](CClientDataModel& m) { m.accountRequests().requestChangeEMail("b@x.org", requester); },
         41, [](const CMessage& r) { EXPECT_EQ(r.get(keys::ChangeEMail::eMail), "b@x.org"); }},
        {"password",
         [&](CClientDataModel& m) {
             m.accountRequests().requestChangePassword("old", "new", requester);
         },
         39,
         [](const CMessage& r) {
             EXPECT_EQ(r.get(keys::ChangePassword::oldPassword), "old");
             EXPECT_EQ(r.get(keys::ChangePassword::newPassword), "new");
         }},
        {"mailing address",
         [&](CClientDataModel& m) {
             m.accountRequests().requestChangeMailingAddress("F", "L", "A", "C", "Z", "CO", "S",
                                                             "P", requester);
         },
         40,
         [](const CMessage& r) {
             EXPECT_EQ(r.get(keys::ChangeMailingAddress::lastName), "L");
             EXPECT_EQ(r.get(keys::ChangeMailingAddress::address), "A");
             EXPECT_EQ(r.get(keys::ChangeMailingAddress::phoneNumber), "P");
         }},
        {"registration info",
         [&](CClientDataModel& m) {
             m.accountRequests().requestUpdateRegistrationInfo("CO", "C", "1990-01-01", 'F', "F",
                                                               "L", requester);
         },
         381,
         [](const CMessage& r) {
             EXPECT_EQ(r.get(keys::UpdateRegistrationInfo::gender), 'F');
             EXPECT_EQ(r.get(keys::UpdateRegistrationInfo::dob), "1990-01-01");
         }},
        {"notification language empty",
         [&](CClientDataModel& m) {
             // An empty language is replaced with "en" before sending. The two flags differ, so a
             // mix-up of their order would show in the check below.
             m.accountRequests().requestChangeNotificationDetails("", true, false, requester);
         },
         348,
         [](const CMessage& r) {
             EXPECT_EQ(r.get(keys::ChangeNotificationDetails::notificationLang), "en");
             EXPECT_FALSE(r.get(keys::ChangeNotificationDetails::sendSystemNotifications));
         }},
        {"notification language given",
         [&](CClientDataModel& m) {
             m.accountRequests().requestChangeNotificationDetails("de", true, true, requester);
         },
         348,
         [](const CMessage& r) {
             EXPECT_EQ(r.get(keys::ChangeNotificationDetails::notificationLang), "de");
         }},
        {"group activity",
         [&](CClientDataModel& m) {
             m.accountRequests().requestChangePlayerGroupActivity("vip", requester);
         },
         452,
         [](const CMessage& r) { EXPECT_EQ(r.get(keys::SetPersonalGroupActivity::name), "vip"); }},
        {"closing",
         [&](CClientDataModel& m) { m.accountRequests().requestAppWillBeClosed(requester); }, 369,
         [](const CMessage&) {}},
        {"options list",
         [&](CClientDataModel& m) { m.accountRequests().requestPlayerOptionsList(requester); }, 387,
         [](const CMessage&) {}},
        {"option bool",
         [&](CClientDataModel& m) {
             // The overloads for bool, double and 64-bit values all produce a text value in the
             // same message type. A bool is written as "1".
             m.accountRequests().requestSaveCustomOption("k", true, requester);
         },
         385,
         [](const CMessage& r) {
             EXPECT_EQ(r.get(keys::CustomOptionsQuery::playerId), 77u);
             // The operation letter tells the requests that share message 385 apart: 'I' when
             // saving, 'R' when deleting and 'G' when reading.
             EXPECT_EQ(r.get(keys::CustomOptionsQuery::operation), std::uint32_t('I'));
             ASSERT_EQ(r.get(keys::CustomOptionsQuery::optionsList).size(), 1u);
             EXPECT_EQ(r.get(keys::CustomOptionsQuery::optionsList)[0].second.value, "1");
         }},
        {"option double",
         [&](CClientDataModel& m) {
             m.accountRequests().requestSaveCustomOption("k", 0.1, requester);
         },
         385,
         [](const CMessage& r) {
             // The shortest form is expected, not the full binary expansion such as
             // 0.10000000000000001.
             EXPECT_EQ(r.get(keys::CustomOptionsQuery::optionsList)[0].second.value, "0.1");
         }},
        {"option int64",
         [&](CClientDataModel& m) {
             // The braces give the argument its exact 64-bit type. A bare -5 would be an int and
             // would first have to be converted.
             m.accountRequests().requestSaveCustomOption("k", std::int64_t{-5}, requester);
         },
         385,
         [](const CMessage& r) {
             EXPECT_EQ(r.get(keys::CustomOptionsQuery::optionsList)[0].second.value, "-5");
         }},
        {"delete options",
         [&](CClientDataModel& m) {
             m.accountRequests().requestDeleteCustomOptions({"a", "b", "c"}, requester);
         },
         385,
         [](const CMessage& r) {
             EXPECT_EQ(r.get(keys::CustomOptionsQuery::operation), std::uint32_t('R'));
             const auto& list = r.get(keys::CustomOptionsQuery::optionsList);
             // Three keys go out in one message, not three. The size has to be asserted before the
             // list is indexed.
             ASSERT_EQ(list.size(), 3u);
             EXPECT_EQ(list[2].second.key, "c");
             // A deletion names the key alone and leaves the value empty.
             EXPECT_EQ(list[2].second.value, "");
         }},
        {"user options",
         [&](CClientDataModel& m) { m.accountRequests().requestUserOptions({"a"}, requester); },
         385,
         [](const CMessage& r) {
             EXPECT_EQ(r.get(keys::CustomOptionsQuery::operation), std::uint32_t('G'));
         }},
        {"limits", [&](CClientDataModel& m) { m.accountRequests().requestPlayerLimits(requester); },
         413,
         [](const CMessage& r) {
             EXPECT_EQ(r.get(keys::GetPlayerLimits::playerId), 77u);
             // The caller names no money type, so the request fills in 'R' by itself.
             EXPECT_EQ(r.get(keys::GetPlayerLimits::moneyType), 'R');
         }},
        {"save limit",
         [&](CClientDataModel& m) {
             m.accountRequests().requestSavePlayerLimit(3, true, 5000, requester);
         },
         412,
         [](const CMessage& r) {
             EXPECT_EQ(r.get(keys::ClientChangePlayerLimits::operation), 3);
             EXPECT_EQ(r.get(keys::ClientChangePlayerLimits::value), 5000);
         }},
        {"balance", [&](CClientDataModel& m) { m.accountRequests().requestBalance(requester); }, 37,
         [](const CMessage&) {}},
        {"balance with stacks",
         [&](CClientDataModel& m) {
             m.accountRequests().requestBalanceWithTableStacks('E', requester);
         },
         282,
         [](const CMessage& r) {
             // Unlike the limits request, this one sends 0 and not the 77 set on the model. The
             // pending-request tests below look it up by that 0.
             EXPECT_EQ(r.get(keys::GetPlayerBalanceWithTableStacks::playerId), 0u);
             EXPECT_EQ(r.get(keys::GetPlayerBalanceWithTableStacks::moneyType), 'E');
         }},
        {"rates",
         [&](CClientDataModel& m) {
             m.accountRequests().requestCurrencyExchangeRateList(requester);
         },
         446, [](const CMessage&) {}},
        {"transactions",
         [&](CClientDataModel& m) {
             m.accountRequests().requestTransactions({'R', 'E'}, "2026-01-01 00:00:00",
                                                     "2026-02-01 00:00:00", requester);
         },
         142,
         [](const CMessage& r) {
             // Both money types go into a single request.
             EXPECT_EQ(r.get(keys::GetTransactions::moneyTypes).size(), 2u);
             EXPECT_EQ(r.get(keys::GetTransactions::toStamp), "2026-02-01 00:00:00");
         }},
        {"transfer",
         [&](CClientDataModel& m) {
             m.accountRequests().requestMoneyTransferToPlayer(250, "carol", 'R', "gift", requester);
         },
         141,
         [](const CMessage& r) {
             EXPECT_EQ(r.get(keys::RequestMoneyTransferToPlayer::amount), 250);
             // The method takes no city, so the field goes out empty.
             EXPECT_EQ(r.get(keys::RequestMoneyTransferToPlayer::playerCity), "");
             EXPECT_EQ(r.get(keys::RequestMoneyTransferToPlayer::notes), "gift");
         }},
        {"play money",
         [&](CClientDataModel& m) { m.accountRequests().requestAddPlayMoney(requester); }, 38,
         [](const CMessage& r) { EXPECT_EQ(r.get(keys::AddPlayMoney::moneyType), 'P'); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Several rows share a type, five of them 385 and two 348. Without clearing, the wait
        // below could be satisfied by the message of an earlier row.
        lobby.clearReceived();
        seen.clear();
        row.call(*model);
        const auto got = lobby.waitForType(row.type);
        // Exactly one message, so a request that is sent twice fails here, and the index in the
        // next line is valid.
        ASSERT_EQ(got.size(), 1u);
        row.check(*got[0].message);
        // Registered for the requester, which hears of it.
        EXPECT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
            return n.kind() == ntBeginRequest && n.requester() == requester;
        }));
    }
}

TEST_F(AccountRoomTest, CurrencyListIsAskedOnceWhilePendingAndPasswordChangeIsKept) {
    lobby.setHandler(39, [](CTestRoom& room, CTestRoom::Session session, const CMessage& asked) {
        room.reply(session, asked, mtResult);  // resultCode 0
    });
    auto model = start();
    // No handler answers 443, so the first request stays open and the second call has to notice it
    // and send nothing.
    model->accountRequests().requestCurrencyList(this);
    model->accountRequests().requestCurrencyList(this);
    EXPECT_EQ(lobby.waitForType(443).size(), 1u);
    // Gives a wrongly sent second message time to arrive. The check after it waits no longer and
    // simply counts what is there.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(lobby.waitForType(443, 1, std::chrono::milliseconds(0)).size(), 1u);

    // The session has to hold the old password first, otherwise the change to the new one could
    // not be observed.
    model->session().setLoginPassword("old");
    model->accountRequests().requestChangePassword("old", "new-secret", this);
    // The new password is taken over when the room's result arrives, which happens after the call
    // has returned, hence the wait.
    ASSERT_TRUE(eventually([&] { return model->session().getLoginPassword() == "new-secret"; }));
}

// A request that fails while it is registered (here: its message id is already pending) is
// logged under the method's name and never reaches the calling window; nothing goes out.
TEST_F(AccountRoomTest, AFailedRequestIsLoggedNotThrown) {
    auto model = start();
    // Opened after the connection is up, so the log holds what the failing calls write.
    CLogFile log("warn");
    // The ids the next messages take are pending already.
    auto blocker = newMessage(37);  // GetBalance
    std::vector<std::uint32_t> blocked;
    // New messages take consecutive ids, so the next one created gets the blocker's id plus 1.
    const std::uint32_t first = blocker->id() + 1;
    // Blocks 64 ids and not just the three needed, because the model may create messages of its
    // own in between and use some of them up.
    for (std::uint32_t id = first; id < first + 64; ++id) {
        blocker->setId(id);
        // One message object serves for all registrations, as only its id is changed between them.
        model->lobbyDispatcher().registerRequest(model->lobbyServer(), *blocker, nullptr);
        // Remembered so that exactly these registrations can be taken back later.
        blocked.push_back(id);
    }
    const void* requester = this;
    // Each row pairs the expected start of the log line with the call. The third call is logged
    // under the plural requestSaveCustomOptions, which is the name its failure is reported under.
    const std::vector<std::pair<const char*, std::function<void(CClientDataModel&)>>> rows = {
        {"CClientDataModel::requestBalance( ): ",
         [&](CClientDataModel& m) { m.accountRequests().requestBalance(requester); }},
        {"CClientDataModel::requestChangePassword( ): ",
         [&](CClientDataModel& m) {
             m.accountRequests().requestChangePassword("old", "new", requester);
         }},
        {"CClientDataModel::requestSaveCustomOptions( ): ",
         [&](CClientDataModel& m) {
             m.accountRequests().requestSaveCustomOption("k", true, requester);
         }},
    };
    for (const auto& [line, call] : rows) {
        SCOPED_TRACE(line);
        EXPECT_NO_THROW(call(*model));
        // The line must hold both the method's name and the reason, so a failure can be traced
        // back from the log alone.
        EXPECT_TRUE(log.waitFor(std::string(line) + "Request already registered with id="));
    }
    // Once the ids are free again a request goes out, and it is the first to arrive.
    model->lobbyDispatcher().removeRequests(blocked);
    model->accountRequests().requestCurrencyExchangeRateList(requester);
    ASSERT_EQ(lobby.waitForType(446).size(), 1u);
    // Messages on one connection arrive in order. With 446 already here, a message sent earlier
    // would have arrived too, so looking without waiting is enough.
    for (const int type : {37, 39, 385})
        EXPECT_TRUE(lobby.waitForType(type, 1, std::chrono::milliseconds(0)).empty()) << type;
}

TEST_F(AccountRoomTest, PersonalDataStaysOutOfTheInfoLog) {
    // Opened before the connection is made, so the start-up messages are covered along with the
    // details.
    CLogFile log("info");
    auto model = start();
    auto details = CTestRoom::make(51);
    details->set(keys::UserDetails::nickName, "alice");
    details->set(keys::UserDetails::eMail, "alice@example.org");
    details->set(keys::UserDetails::phoneNumber, "+10005550100");
    lobby.push(*details);
    // Handled, so past the connection's and the dispatcher's logging.
    ASSERT_TRUE(waitForKind(*model, ntAccountUpdated));
    // Read only after the update was announced. An earlier look could miss lines that were still
    // to be written.
    const std::string text = log.text();
    EXPECT_EQ(text.find("alice@example.org"), std::string::npos);
    EXPECT_EQ(text.find("+10005550100"), std::string::npos);
}

}  // namespace
}  // namespace vztest

namespace vztest {
namespace {

TEST_F(CurrencySourceTest, AccountQueriesCombineTheStores) {
    CClientDataModel model(options());
    const std::uint32_t real = CCurrencyInfo::kActive | CCurrencyInfo::kRealMoney;
    CCurrencyInfo dollars = currency(1, 'R', "USD", real);
    // The label is made from the full name, so this text and not "USD" is expected below.
    dollars.fullName = "US dollar";
    model.currencies().applyCurrency(dollars);
    model.currencies().applyCurrency(currency(2, 'E', "EUR", real));

    EXPECT_EQ(str(model.accountQueries().realMoneyBalancesText()), "0")
        << "nothing positive, no preference";
    // The last argument is the fallback, used while no single currency can be named: here no
    // balance is positive yet.
    EXPECT_EQ(model.accountQueries().currencyLabel(true, false, " (x)", "none"), "none");
    model.account().setBalance('R', 150);
    EXPECT_EQ(str(model.accountQueries().realMoneyBalancesText()), "1.50");
    // Now exactly one currency has a positive balance, so its full name is shown with the suffix
    // added.
    EXPECT_EQ(model.accountQueries().currencyLabel(true, false, " (x)", "none"), "US dollar (x)");
    model.account().setBalance('E', 5);
    // 150 and 5 with two decimals give 1.50 and 0.05, one text per positive balance.
    EXPECT_EQ(str(model.accountQueries().realMoneyBalancesText()), "1.50, 0.05");
    EXPECT_EQ(model.accountQueries().currencyLabel(true, false, "", "none"), "none")
        << "two candidates";

    // The player pays in euros: a dollar tournament he cannot afford offers the rate.
    CUserDetails details;
    details.preferedCurrencyId = 2;
    model.account().setDetails(details);
    // The rate runs from the preferred currency to that of the tournament, 2 to 1. The reverse
    // pair would not be found.
    model.exchangeRates().setRate(rate(2, 1, 11, 1));
    Zevaz::CTournamentInfo tournament;
    tournament.MT = 'R';
    tournament.buyIn = 100;
    tournament.entryFee = 50;
    CCurrencyExchangeRateInfoEx out;
    // The cost is 100 + 50 = 150 and the dollar balance is 150, so the player can just afford it
    // and no rate is offered.
    EXPECT_FALSE(model.accountQueries().getTournamentExchangeRate(tournament, out))
        << "cost equals the balance";
    // One unit more makes 151 against 150, the smallest cost that counts as too expensive.
    tournament.entryFee = 51;
    ASSERT_TRUE(model.accountQueries().getTournamentExchangeRate(tournament, out));
    EXPECT_EQ(out.er, 11);
    // INT64_MAX + 51 would wrap to a negative number and look affordable. The comparison has to be
    // made without forming that sum.
    tournament.buyIn = INT64_MAX;
    EXPECT_TRUE(model.accountQueries().getTournamentExchangeRate(tournament, out)) << "no overflow";
    // The id is withheld until the player is logged in, while the code below is read from the
    // details regardless.
    EXPECT_EQ(model.accountQueries().preferredCurrencyId(), 0u) << "not logged in";
    EXPECT_EQ(model.accountQueries().preferredCurrencyIsoCode(), "EUR");
}

TEST_F(CurrencySourceTest, RequestStateBySelector) {
    CClientDataModel model(options());  // no lobby: requests stay pending
    // Both requests are made for the lobby and stay registered, as nothing answers them.
    model.accountRequests().requestBalanceWithTableStacks('E', nullptr);
    model.accountRequests().requestChangeNotificationDetails("de", true, false, nullptr);
    // The last argument is the selector: 0 and 1 find the lobby request, 2 does not. The queries
    // below use it in the same way.
    EXPECT_TRUE(model.pendingRequests().isRequestPending(282, 0));
    EXPECT_TRUE(model.pendingRequests().isRequestPending(282, 1));
    EXPECT_FALSE(model.pendingRequests().isRequestPending(282, 2));
    // The field is looked up by name and its value compared as a number, so the money type is
    // passed as a character: 'E' was requested, 'R' was not.
    EXPECT_TRUE(model.pendingRequests().isRequestPendingWith(282, 'E', "moneyType", 0));
    EXPECT_FALSE(model.pendingRequests().isRequestPendingWith(282, 'R', "moneyType", 0));
    EXPECT_TRUE(
        model.pendingRequests().isRequestPendingWithFlag(348, 7, "sendInfoNotifications", 1));
    EXPECT_FALSE(
        model.pendingRequests().isRequestPendingWithFlag(348, 7, "sendSystemNotifications", 1));
    // Both fields have to match; the request was sent with player id 0 and money type 'E'.
    EXPECT_TRUE(
        model.pendingRequests().isRequestPendingWith2(282, 0, "playerId", 'E', "moneyType", 0));
    EXPECT_TRUE(model.pendingRequests().hasPendingRequests(1));
    EXPECT_FALSE(model.pendingRequests().hasPendingRequests(2));
}

// A window asking of a field the message lacks (or one no number or flag) is told "not
// pending", with one log line however often it asks: a query never throws into the window.
TEST_F(CurrencySourceTest, AQueryOfAFieldTheMessageLacksAnswersNotPending) {
    // Started before the model, so the single log line expected below is counted over the whole
    // life of the model.
    LogCapture log;
    CClientDataModel model(options());  // no lobby: requests stay pending
    model.accountRequests().requestBalanceWithTableStacks('E', nullptr);
    model.accountRequests().requestChangeNotificationDetails("de", true, false, nullptr);
    // Each case has one thing wrong while a request of the other kind or field would match, so the
    // answer "not pending" can come only from the bad name or type.
    const struct {
        const char* name;
        std::function<bool()> ask;
    } cases[] = {
        {"flag of no such field",
         [&] { return model.pendingRequests().isRequestPendingWithFlag(348, 1, "join", 0); }},
        {"flag of no such type",
         [&] { return model.pendingRequests().isRequestPendingWithFlag(9999, 1, "join", 0); }},
        {"no field name",
         [&] { return model.pendingRequests().isRequestPendingWithFlag(348, 1, nullptr, 0); }},
        {"text field",
         [&] {
             // The field exists but holds text, which cannot be compared with a number.
             return model.pendingRequests().isRequestPendingWith(348, 0, "notificationLang", 0);
         }},
        {"number of no such field",
         [&] { return model.pendingRequests().isRequestPendingWith(282, 'E', "mt", 0); }},
        {"first of two lacking",
         [&] {
             // The second pair alone would match, so a query that skipped the unknown first field
             // would wrongly say "pending".
             return model.pendingRequests().isRequestPendingWith2(282, 0, "player", 'E',
                                                                  "moneyType", 0);
         }},
        {"second of two lacking",
         [&] {
             // The same with the places swapped: the first pair matches and the second field is
             // unknown.
             return model.pendingRequests().isRequestPendingWith2(282, 0, "playerId", 'E', "money",
                                                                  0);
         }},
    };
    for (const auto& c : cases) {
        // Starts as true so that a call that throws before assigning also fails the next check.
        bool pending = true;
        EXPECT_NO_THROW(pending = c.ask()) << c.name;
        EXPECT_FALSE(pending) << c.name;
    }
    // Seven bad queries, one line in total, so a window that asks again and again cannot flood the
    // log.
    EXPECT_EQ(log.count("A pending-request query names"), 1) << log.captured();
    // The fields the messages have still answer.
    EXPECT_TRUE(
        model.pendingRequests().isRequestPendingWithFlag(348, 7, "sendInfoNotifications", 0));
    // The earlier failures must not spoil later queries: well-formed ones on the same requests
    // still say "pending".
    EXPECT_TRUE(
        model.pendingRequests().isRequestPendingWith2(282, 0, "playerId", 'E', "moneyType", 0));
}

}  // namespace
}  // namespace vztest

namespace vztest {
namespace {

TEST_F(AccountRoomTest, CountriesLevelsAndLoginNameFromDetails) {
    auto model = start();
    Zevaz::CCountryInfo country;
    country.id = 1;
    country.name = "Utopia";
    auto countries = CTestRoom::make(475);
    countries->holder(keys::Countries::countries).add(country);
    // The second entry shares its name with the first and differs in the id alone, and both have
    // to be kept.
    country.id = 2;
    countries->holder(keys::Countries::countries).add(country);
    lobby.push(*countries);
    Zevaz::CPlayerLevelInfo level;
    level.id = 3;
    level.name = "Silver";
    auto levels = CTestRoom::make(557);
    levels->holder(keys::PlayerLevels::levels).add(level);
    lobby.push(*levels);
    // The levels are pushed after the countries on the same connection. Once they are in the model
    // the countries are too, so the count below needs no wait of its own.
    ASSERT_TRUE(
        eventually([&] { return model->accountQueries().getPlayerLevelInfo(3).name == "Silver"; }));
    EXPECT_EQ(model->accountQueries().countries().size(), 2u);
    EXPECT_EQ(model->accountQueries().getPlayerLevelInfo(4).id, 0u)
        << "an unknown level gives the default";

    // With e-mail logins configured the saved name follows the received address.
    model->clientConfig().loadText(
        "<mini-config><custom-options/><rate-table/><spin-prize-table/><property-bool "
        "name='UseEmailAsLoginAtAuthentication' value='true'/></mini-config>");
    // Confirms that the option was read, so a later failure points to the handling of the details
    // and not to the configuration text.
    ASSERT_TRUE(
        model->clientConfig().get(&Zevaz::CMiniConfigValues::UseEmailAsLoginAtAuthentication));
    // The saved name starts out different from the address; otherwise the change could not be
    // seen.
    model->session().setLoginName("bob");
    auto details = CTestRoom::make(51);
    details->set(keys::UserDetails::eMail, "bob@example.org");
    lobby.push(*details);
    ASSERT_TRUE(eventually([&] { return model->session().getLoginName() == "bob@example.org"; }));
}

}  // namespace
}  // namespace vztest
