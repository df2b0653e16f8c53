/*
 * Pins down which tables and tournaments the lobby filters let through, mostly with rows that pair
 * a filter edit and a record edit with an expected verdict. A loop builds a fresh filter and
 * record for a row, applies the edits and compares the answer of acceptsTable or
 * acceptsTournament. The filter rows lean on the set and class rules tested first. Filters also
 * depend on outside state, the table-cash configuration and the current time, which a scoped
 * environment object supplies. Minimum buy-in matching additionally needs rebuildDerivedSets
 * between setting the classes and asking for a verdict.
 */
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <functional>
#include <limits>
#include <set>

#include "base/system/DateTime.h"
#include "base/xml/Xml.h"
#include "lobby/filters/Filters.h"
#include "lobby_test_support.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::utils {
namespace {

using kel::base::CStringUtf8;

// Zero stands for "no restriction" and is not stored as a member: adding or setting it clears the
// set, while removing it changes nothing. Storing it would turn an unrestricted criterion into one
// that looks for the value 0.
TEST(CriterionSet, OperationsOverZeroAndNonZero) {
    struct Case {
        const char* name;
        std::set<std::int32_t> before;
        // Takes the set by reference, so the operation changes the very set that the loop then
        // compares with the expected one.
        std::function<void(TTSignedSet&)> op;
        std::set<std::int32_t> after;
    };
    const Case cases[] = {
        {"add 0 empties", {1, 3}, [](TTSignedSet& s) { s.add(0); }, {}},
        {"add inserts", {3}, [](TTSignedSet& s) { s.add(1); }, {1, 3}},
        {"add twice keeps one", {3}, [](TTSignedSet& s) { s.add(3); }, {3}},
        {"remove 0 does nothing", {1, 3}, [](TTSignedSet& s) { s.remove(0); }, {1, 3}},
        {"remove erases", {1, 3}, [](TTSignedSet& s) { s.remove(3); }, {1}},
        {"set single 0 empties", {1, 3}, [](TTSignedSet& s) { s.setSingle(0); }, {}},
        {"set single replaces", {1, 3}, [](TTSignedSet& s) { s.setSingle(4); }, {4}},
    };
    for (const Case& c : cases) {
        TTSignedSet set(c.before.begin(), c.before.end());
        c.op(set);
        // Copying into a std::set compares the members alone, whatever order TTSignedSet iterates
        // in.
        EXPECT_EQ(std::set<std::int32_t>(set.begin(), set.end()), c.after) << c.name;
    }

    TTSignedSet empty;
    TTSignedSet some{4, 2};
    EXPECT_EQ(empty.first(), 0);
    // first() gives the smallest member, not the first one listed: {4, 2} yields 2. An empty set
    // yields 0, the same value that means no restriction.
    EXPECT_EQ(some.first(), 2);
    // matches and accepts differ on an empty set. matches(0) asks whether the unrestricted choice
    // is the current one, so it holds for the empty set and fails for {4, 2}. accepts asks whether
    // a record's value passes, so an empty set lets 7 through although matches(2) is false.
    EXPECT_TRUE(empty.matches(0));
    EXPECT_FALSE(empty.matches(2));
    EXPECT_FALSE(some.matches(0));
    EXPECT_TRUE(some.matches(4));
    EXPECT_TRUE(empty.accepts(0));
    EXPECT_TRUE(empty.accepts(7));
    EXPECT_FALSE(some.accepts(3));
}

// Class numbers run backwards: 1 is the highest amount, and 5 is kept for zero and below. Lower
// bounds are inclusive, which is why the rows come in pairs such as 10000 and 9999.
TEST(FilterClasses, StakesAndBuyInClassBoundaries) {
    struct Case {
        std::int64_t amount;
        std::int32_t moneyType;
        std::int32_t stakesClass;
    };
    // For 'R' the classes start at 10000, 1000, 100 and 1. The bounds tested for 'f' are a hundred
    // times higher, so 10000 is class 1 in 'R' but class 3 in 'f'.
    const Case stakes[] = {
        {10000, 'R', 1}, {9999, 'R', 2},    {1000, 'R', 2},   {999, 'R', 3},    {100, 'R', 3},
        {99, 'R', 4},    {1, 'R', 4},       {0, 'R', 5},      {-5, 'R', 5},     {10000, 'f', 3},
        {9999, 'f', 4},  {1000000, 'f', 1}, {999999, 'f', 2}, {100000, 'f', 2}, {0, 'f', 5},
    };
    for (const Case& c : stakes)
        EXPECT_EQ(tableStakesClass(c.amount, c.moneyType), c.stakesClass)
            << c.amount << " " << char(c.moneyType);

    // Buy-ins use bounds of their own, 1000000 and 250000, and take no money type. Amounts from 1
    // to 249999 fall in class 3, and zero or less goes straight to class 5, so no row expects
    // class 4.
    const std::pair<std::int64_t, std::int32_t> buyIns[] = {
        {1000000, 1}, {999999, 2}, {250000, 2}, {249999, 3}, {1, 3}, {0, 5}, {-1, 5}};
    for (const auto& [amount, expected] : buyIns)
        EXPECT_EQ(tournamentBuyInClass(amount), expected) << amount;
}

// Shared base record for the table tests. The id matters as well as the name:
// PlayerTablesNeedTheirIds looks for 51234, and the name filter "12" can match digits inside it.
// With no edit, an empty std::function goes on to makeTable, which therefore has to cope with one.
CTableInfo table(std::function<void(CTableInfo&)> edit = {}) {
    return vztest::makeTable(51234, "Holdem Harbour", 3, edit);
}

// Separates criteria that work on an inactive filter from those that wait for the active flag.
// Money type, pot types, stakes, names and group activity apply either way; game types,
// hidePlayMoney and hideFull are ignored until active is set.
TEST(TableFilterMatching, CasesOfRecordsAndFilters) {
    using Edit = std::function<void(TTFilterTables&)>;
    using Rec = std::function<void(CTableInfo&)>;
    struct Case {
        const char* name;
        Edit filter;
        // Left as {} when the base table is to be judged unchanged.
        Rec record;
        bool accepted;
    };
    // Group n is tested against bit n - 1 of gaFlags: group 3 needs 0x4, so 0x3 fails. Group 33
    // has no bit in the word and must be refused; a shift count that wrapped round would hit bit 0
    // and wrongly pass 0x1. Group 0 means all groups, and the flags count only if the table sets
    // useGroupActivityFilter. In the money 'f' row a small blind of 10000 is class 3, where 'R'
    // would give class 1.
    const Case cases[] = {
        {"empty filter accepts", {}, {}, true},
        {"money type restricted",
         [](auto& f) { f.useMoneyType = true, f.moneyType = 'P'; },
         {},
         false},
        {"money type matches", [](auto& f) { f.useMoneyType = true, f.moneyType = 'R'; }, {}, true},
        {"pot types apply while inactive", [](auto& f) { f.potTypes = {'F'}; },
         [](auto& t) { t.PType = 'P'; }, false},
        {"game types ignored while inactive", [](auto& f) { f.gameTypes = {'H'}; },
         [](auto& t) { t.GT = 'O'; }, true},
        {"game types apply while active", [](auto& f) { f.gameTypes = {'H'}, f.active = true; },
         [](auto& t) { t.GT = 'O'; }, false},
        {"stakes class 3", [](auto& f) { f.stakeTypes = {3}; }, {}, true},
        {"stakes class 1 only", [](auto& f) { f.stakeTypes = {1}; }, {}, false},
        {"stakes in money f", [](auto& f) { f.stakeTypes = {3}; },
         [](auto& t) { t.MT = 'f', t.smallBlind = 10000; }, true},
        {"hide play money needs active", [](auto& f) { f.hidePlayMoney = true; },
         [](auto& t) { t.MT = 'P'; }, true},
        {"hide play money while active", [](auto& f) { f.hidePlayMoney = true, f.active = true; },
         [](auto& t) { t.MT = 'P'; }, false},
        {"seat counts", [](auto& f) { f.maxPlayersSet = {9}, f.active = true; }, {}, false},
        {"speeds", [](auto& f) { f.baseTimeouts = {5}, f.active = true; }, {}, true},
        {"name by id on a tournament table", [](auto& f) { f.nameFilter = "12"; },
         [](auto& t) { t.tour = 7, t.name = "Final"; }, true},
        {"name by id not on a cash table", [](auto& f) { f.nameFilter = "12"; }, {}, false},
        {"name ignores case", [](auto& f) { f.nameFilter = "hold"; }, {}, true},
        {"hide full inactive", [](auto& f) { f.hideFull = true; },
         [](auto& t) { t.plrs = t.seats; }, true},
        {"hide full active", [](auto& f) { f.hideFull = true, f.active = true; },
         [](auto& t) { t.plrs = t.seats; }, false},
        {"hide empty active", [](auto& f) { f.hideEmpty = true, f.active = true; },
         [](auto& t) { t.plrs = 0; }, false},
        {"base stake", [](auto& f) { f.baseStake = 50, f.active = true; }, {}, false},
        {"pot type advanced",
         [](auto& f) { f.potTypeAdvancedOption = 'U', f.active = true; },
         {},
         true},
        {"group activity bit clear", [](auto& f) { f.groupActivity = 3; },
         [](auto& t) { t.useGroupActivityFilter = true, t.gaFlags = 0x3; }, false},
        {"group activity bit set", [](auto& f) { f.groupActivity = 3; },
         [](auto& t) { t.useGroupActivityFilter = true, t.gaFlags = 0x4; }, true},
        {"group activity not used", [](auto& f) { f.groupActivity = 3; }, {}, true},
        {"group bits without the filter flag", [](auto& f) { f.groupActivity = 1; },
         [](auto& t) { t.gaFlags = 0x2; }, true},
        {"all groups pass a table closed to each", [](auto& f) { f.groupActivity = 0; },
         [](auto& t) { t.useGroupActivityFilter = true, t.gaFlags = 0; }, true},
        {"no flag word bit for group 33", [](auto& f) { f.groupActivity = 33; },
         [](auto& t) { t.useGroupActivityFilter = true, t.gaFlags = 0x1; }, false},
        {"group applies while inactive with a name text",
         [](auto& f) { f.groupActivity = 2, f.tableNameText = "HARB"; },
         [](auto& t) { t.useGroupActivityFilter = true, t.gaFlags = 0x1; }, false},
        {"table name text", [](auto& f) { f.tableNameText = "HARB"; }, {}, true},
        {"table name text misses", [](auto& f) { f.tableNameText = "dock"; }, {}, false},
        {"min buy-in without ranges", [](auto& f) { f.minBuyInTypes = {2}; }, {}, false},
    };
    for (const Case& c : cases) {
        TTFilterTables filter("");
        // An empty std::function throws std::bad_function_call when called, so rows without a
        // filter edit have to skip this step.
        if (c.filter)
            c.filter(filter);
        EXPECT_EQ(filter.acceptsTable(table(c.record)), c.accepted) << c.name;
    }
}

// An empty id list means "none", the opposite of an empty criterion set, which lets everything
// through. A player without tables must not be shown the whole lobby.
TEST(TableFilterMatching, PlayerTablesNeedTheirIds) {
    TTFilterPlayerTables filter("");
    EXPECT_FALSE(filter.acceptsTable(table()));
    filter.setTableIds({51234});
    EXPECT_TRUE(filter.acceptsTable(table()));
}

// Factor 20 for no-limit big blinds up to 1000, factor 2 (a deep set) for "Deep" tables.
const char* const kTableCash = R"(<table-cash-table>
  <table-cash-item name="Default" default-min-rate="20" default-max-rate="100">
    <cash-entry pot-type="pt.unlimited" bb-from="0" bb-to="1000" min-rate="20" max-rate="100"/>
  </table-cash-item>
  <table-cash-item name="Deep" default-min-rate="50" default-max-rate="250">
    <cash-entry pot-type="pt.unlimited" bb-from="0" bb-to="100000" min-rate="2" max-rate="250"/>
  </table-cash-item>
</table-cash-table>)";

// Builds the configuration from XML text. The parsed document is local and dies on return while
// config lives on, so configure must take what it needs during the call.
CTableCashTableConfig tableCashFixture(const char* xml = kTableCash) {
    TiXmlDocument doc;
    const auto root = kel::base::xml::CXmlParser::parse(doc, xml);
    CTableCashTableConfig config;
    config.configure(root);
    return config;
}

// Minimum buy-in classes select half-open ranges in reverse order: class 4 uses range 0, class 2
// uses range 2 and class 1 uses range 3. A table passes when its big blind, scaled by its
// cash-table factor where an entry covers it, lies inside a selected range.
TEST(TableFilterMatching, MinimumBuyInClasses) {
    {
        // No table-cash entries: every factor 0.0, amounts unscaled.
        TTFilterTables filter("");
        filter.minBuyInTypes = {2};
        // Setting the classes alone gives nothing to match, so a table that belongs in class 2 is
        // still refused until the ranges are rebuilt.
        EXPECT_FALSE(filter.acceptsTable(table([](auto& t) { t.bigBlind = 2000; })));
        filter.rebuildDerivedSets();
        EXPECT_TRUE(filter.acceptsTable(table([](auto& t) { t.bigBlind = 2000; })));
        // 20000 is the excluded upper end of class 2 and the included lower end of class 1, as the
        // check after the next rebuild shows.
        EXPECT_FALSE(filter.acceptsTable(table([](auto& t) { t.bigBlind = 20000; })));
        filter.minBuyInTypes = {1};
        filter.rebuildDerivedSets();
        EXPECT_TRUE(filter.acceptsTable(table([](auto& t) { t.bigBlind = 20000; })));
        // The largest amount below the excluded upper end of the top range, so the range has to
        // reach right up to the 64-bit limit.
        EXPECT_TRUE(filter.acceptsTable(
            table([](auto& t) { t.bigBlind = std::numeric_limits<std::int64_t>::max() - 1; })));
        // Pot types outside F, P, U have no ranges; classes outside 1-4 match nothing.
        EXPECT_FALSE(
            filter.acceptsTable(table([](auto& t) { t.PType = 'O', t.bigBlind = 20000; })));
        filter.minBuyInTypes = {7};
        filter.rebuildDerivedSets();
        EXPECT_FALSE(filter.acceptsTable(table([](auto& t) { t.bigBlind = 20000; })));
    }

    // Created after the block above, which depends on there being no table-cash entries. It must
    // exist before the filters below rebuild their ranges, since the bounds are scaled from this
    // configuration.
    vztest::CScopedFilterEnvironment env({{}, [] { return tableCashFixture(); }, {}, {}, {}});
    struct Case {
        std::int32_t minBuyInClass;
        // Picks the factor for the table's own amount; the range bounds keep using the default
        // set. With "Deep", 1000 * 2 = 2000 is therefore held against bounds made with factor 20.
        const char* cashTableName;
        std::int64_t bigBlind;
        bool accepted;
    };
    // No-limit ranges, each bound scaled by the default set where it has an entry: range 0 =
    // [0, 4000), range 1 = [4000, 2000) is empty, range 2 = [2000, 20000), range 3 = [20000,
    // max). A default table's minimum buy-in is 20 big blinds up to a big blind of 1000.
    const Case cases[] = {
        {4, "", 100, true},       // 2000 -> [0, 4000)
        {4, "", 199, true},       // 3980
        {4, "", 200, false},      // 4000
        {2, "", 500, true},       // 10000 -> [2000, 20000)
        {1, "", 1000, true},      // 20000 -> [20000, max)
        {2, "Deep", 1000, true},  // 2000 by the deep factor
        {1, "Deep", 1000, false},
        {1, "", 5000, false},  // no entry: 5000 unscaled -> range 2
        {2, "", 5000, true},
        {1, "Unknown", 1000, true},  // an unknown set reads the default one
    };
    for (const Case& c : cases) {
        TTFilterTables filter("");
        filter.minBuyInTypes = {c.minBuyInClass};
        filter.rebuildDerivedSets();
        // The pot type stays that of the base table, which is what ties these rows to the
        // pt.unlimited entries of the fixture.
        const CTableInfo t = table([&](auto& r) {
            r.cashTableName = c.cashTableName;
            r.bigBlind = c.bigBlind;
        });
        EXPECT_EQ(filter.acceptsTable(t), c.accepted)
            << c.minBuyInClass << " " << c.cashTableName << " " << c.bigBlind;
    }
}

TEST(TableFilterMatching, TopMinimumBuyInRangeSaturates) {
    // A factor above 1 on the largest bound would leave the 64-bit range; the top range must
    // still hold every amount from its lower bound up.
    static const char* const kDeepPotLimit = R"(<table-cash-table>
  <table-cash-item name="Default" default-min-rate="20" default-max-rate="100">
    <cash-entry pot-type="pt.pot-limit" bb-from="20000" bb-to="9223372036854775807"
                min-rate="3" max-rate="100"/>
  </table-cash-item>
</table-cash-table>)";
    // The lambda can use kDeepPotLimit without capturing it because the constant is static.
    vztest::CScopedFilterEnvironment env(
        {{}, [] { return tableCashFixture(kDeepPotLimit); }, {}, {}, {}});
    TTFilterTables filter("");
    filter.minBuyInTypes = {1};
    filter.rebuildDerivedSets();
    // The lower bound is 20000 * 3 = 60000; the upper one would overflow when tripled and is held
    // at the maximum. ASSERT ends the test here if the range is wrong, as the verdicts below would
    // then mean little.
    ASSERT_EQ(filter.minBuyInRanges['P'][3],
              TTFilterTables::Range(60000, std::numeric_limits<std::int64_t>::max()));
    // 20000 scales to exactly 60000, the included lower bound. 19999 is below bb-from, stays
    // unscaled and falls short. 10^18 tripled still fits in 64 bits and must land in the top
    // range.
    const std::pair<std::int64_t, bool> cases[] = {
        {20000, true}, {19999, false}, {1000000000000000000, true}};
    for (const auto& [blind, accepted] : cases) {
        const std::int64_t bigBlind = blind;  // a structured binding cannot be captured
        EXPECT_EQ(
            filter.acceptsTable(table([&](auto& t) { t.PType = 'P', t.bigBlind = bigBlind; })),
            accepted)
            << bigBlind;
    }
}

// Base record for the tournament tests: buy-in plus fee is 11000, which is buy-in class 3, and the
// start is one hour after kNow. The caller's edit has to win over the base values, or rows such as
// the freeroll ones, which set both amounts to 0, would test the wrong record.
CTournamentInfo tournament(std::function<void(CTournamentInfo&)> edit = {}) {
    const std::function<void(CTournamentInfo&)> base = [](CTournamentInfo& t) {
        t.buyIn = 10000;
        t.entryFee = 1000;
        t.maxPl = 100;
        t.tblSize = 9;
        t.start = "2026-12-14 12:00:00";
    };
    return vztest::makeTournament(77, "Sunday Classic", base, edit);
}

// Fixed clock value, used both as the filter's current time and as the origin for startIn, so that
// the minute offsets are exact.
const char* const kNow = "2026-12-14 11:00:00";

TEST(TournamentFilterMatching, CasesOfRecordsAndFilters) {
    // Replaces the current time for the whole test; with the real clock, the rows for 'h' and 'd'
    // would change their verdict depending on when the test runs.
    vztest::CScopedFilterEnvironment env({{}, {}, [] { return CStringUtf8(kNow); }, {}, {}});
    using Edit = std::function<void(TTFilterTournaments&)>;
    using Rec = std::function<void(CTournamentInfo&)>;
    struct Case {
        const char* name;
        Edit filter;
        Rec record;
        bool accepted;
    };
    // Makes a record edit that places the start a number of minutes from kNow, negative for the
    // past. The inner lambda copies minutes because it is called long after startIn has returned.
    const auto startIn = [](std::int32_t minutes) {
        return
            [minutes](CTournamentInfo& t) { t.start = addSecondsToDateTime(kNow, minutes * 60); };
    };
    // Amounts are judged by the sum: 990000 + 10000 reaches 1000000 and is class 1. 'h' takes
    // starts within the coming hour, so 59 minutes passes while 61 and -1 fail, and 'd' still
    // takes 61. satelliteType goes by flags, so a name containing "Satellite" is not enough for
    // choice 2. Unlike on tables, pot types wait here for the active flag.
    const Case cases[] = {
        {"empty filter", {}, {}, true},
        {"buy-in class 3", [](auto& f) { f.stakeTypes = {3}; }, {}, true},
        {"freeroll is class 5 only", [](auto& f) { f.stakeTypes = {3}; },
         [](auto& t) { t.buyIn = 0, t.entryFee = 0; }, false},
        {"class 1 at the sum", [](auto& f) { f.stakeTypes = {1}; },
         [](auto& t) { t.buyIn = 990000, t.entryFee = 10000; }, true},
        // The server's sum past the 64-bit range stays at the top class, not a wrapped freeroll.
        {"class 1 at a huge sum", [](auto& f) { f.stakeTypes = {1}; },
         [](auto& t) { t.buyIn = std::numeric_limits<std::int64_t>::max(), t.entryFee = 10000; },
         true},
        {"freeroll kind", [](auto& f) { f.scheduledTypes = {2}; },
         [](auto& t) { t.buyIn = 0, t.entryFee = 0; }, true},
        {"freeroll kind rejects a sit-and-go", [](auto& f) { f.scheduledTypes = {2}; },
         [](auto& t) { t.buyIn = 0, t.entryFee = 0, t.TT = 'G'; }, false},
        {"special kind",
         [](auto& f) {
             // The special name is found inside a longer one and without regard to case: "Friday
             // PRO Duel" counts as a pro duel.
             f.scheduledTypes = {1, 5};
         },
         [](auto& t) { t.name = "Friday PRO Duel"; }, true},
        {"special kind needs a special name",
         [](auto& f) {
             // Choosing kind 5 makes a special name compulsory. Kind 1 beside it does not rescue a
             // record called "Sunday Classic", even with bit 2 set.
             f.scheduledTypes = {1, 5};
         },
         [](auto& t) { t.tournamentFlags = 1u << 2; }, false},
        {"special kind super pro battle",
         [](auto& f) { f.scheduledTypes = {5}, f.specialTournType = 2; },
         [](auto& t) { t.name = "Super Pro Battle"; }, true},
        {"special kind wrong special",
         [](auto& f) { f.scheduledTypes = {5}, f.specialTournType = 2; },
         [](auto& t) { t.name = "pro duel"; }, false},
        {"regular rejects a special name", [](auto& f) { f.scheduledTypes = {1}; },
         [](auto& t) { t.name = "pro DUEL", t.tournamentFlags = 1u << 2; }, false},
        {"regular by bit 15", [](auto& f) { f.scheduledTypes = {1}; },
         [](auto& t) { t.tournamentFlags = 1u << 15; }, true},
        {"satellite kind by bit 16", [](auto& f) { f.scheduledTypes = {4}; },
         [](auto& t) { t.tournamentFlags = 1u << 16; }, true},
        {"sit-and-go kind excludes spin", [](auto& f) { f.scheduledTypes = {3}; },
         [](auto& t) { t.TT = 'G', t.prizeDistribution = 'P'; }, false},
        {"show registering inactive", [](auto& f) { f.showReg = true; },
         [](auto& t) { t.state = 'D'; }, true},
        {"show registering active", [](auto& f) { f.showReg = true, f.active = true; },
         [](auto& t) { t.state = 'D'; }, false},
        {"late registration counts as registering",
         [](auto& f) { f.showReg = true, f.active = true; },
         [](auto& t) { t.state = 'R', t.tournamentFlags = 1u << 9; }, true},
        {"h at 59 minutes", [](auto& f) { f.tournamentStatesEx = {'h'}, f.active = true; },
         startIn(59), true},
        {"h at 61 minutes", [](auto& f) { f.tournamentStatesEx = {'h'}, f.active = true; },
         startIn(61), false},
        {"h a minute ago", [](auto& f) { f.tournamentStatesEx = {'h'}, f.active = true; },
         startIn(-1), false},
        {"d at 61 minutes", [](auto& f) { f.tournamentStatesEx = {'d'}, f.active = true; },
         startIn(61), true},
        {"h rejects a sit-and-go", [](auto& f) { f.tournamentStatesEx = {'h'}, f.active = true; },
         [&](auto& t) { startIn(30)(t), t.TT = 'G'; }, false},
        {"unreadable start",
         [](auto& f) {
             // Both time windows are chosen, so a start that cannot be read must fall into
             // neither, instead of being taken for some default time.
             f.tournamentStatesEx = {'h', 'd'}, f.active = true;
         },
         [](auto& t) { t.start = "tomorrow"; }, false},
        {"N looks at nothing else",
         [](auto& f) {
             // 'N' overrides the other letters in the set: the record is in state 'R' and 'R' is
             // listed too, yet it is refused.
             f.tournamentStatesEx = {'N', 'R'}, f.active = true;
         },
         [](auto& t) { t.state = 'R'; }, false},
        {"state letter", [](auto& f) { f.tournamentStatesEx = {'G'}, f.active = true; }, {}, true},
        {"l seating", [](auto& f) { f.tournamentStatesEx = {'l'}, f.active = true; },
         [](auto& t) { t.state = 'S'; }, true},
        {"freeze-out rejects add-on", [](auto& f) { f.buyInTypes = {1}, f.active = true; },
         [](auto& t) { t.tournamentFlags = 1u << 14; }, false},
        {"add-on kind", [](auto& f) { f.buyInTypes = {3}, f.active = true; },
         [](auto& t) { t.tournamentFlags = 1u << 14; }, true},
        {"rebuy by bit 13", [](auto& f) { f.buyInTypes = {2}, f.active = true; },
         [](auto& t) { t.tournamentFlags = 1u << 13; }, true},
        {"only satellites goes by flags", [](auto& f) { f.satelliteType = 2, f.active = true; },
         [](auto& t) { t.name = "Satellite to Main"; }, false},
        {"no satellites", [](auto& f) { f.satelliteType = 1, f.active = true; },
         [](auto& t) { t.tournamentFlags = 1u << 6; }, false},
        {"unknown satellite choice",
         [](auto& f) { f.satelliteType = 3, f.active = true; },
         {},
         false},
        {"tournament name text", [](auto& f) { f.tournamentNameText = "CLASSIC"; }, {}, true},
        {"pot types only while active", [](auto& f) { f.potTypes = {'P'}; }, {}, true},
        {"pot types while active", [](auto& f) { f.potTypes = {'P'}, f.active = true; }, {}, false},
    };
    for (const Case& c : cases) {
        TTFilterTournaments filter("");
        if (c.filter)
            c.filter(filter);
        EXPECT_EQ(filter.acceptsTournament(tournament(c.record)), c.accepted) << c.name;
    }
}

// Sit-and-go kinds are told apart by player limit and by name, again ignoring case.
TEST(TournamentFilterMatching, SitAndGoKinds) {
    struct Case {
        std::int32_t sngType;
        const char* name;
        std::uint32_t maxPl;
        bool accepted;
    };
    // Pro duel is decided ahead of the other kinds: it is refused by kind 0 and, even with
    // "Satellite" in the name, by kind 4, leaving it to kind 5. Satellites are likewise kept out
    // of kind 2 although 18 players would fit. Kind 1 takes 9 players but not 18, kind 3 takes
    // two, and an unknown kind such as 6 accepts nothing.
    const Case cases[] = {
        {0, "Turbo", 9, true},
        {0, "Pro Duel", 2, false},
        {1, "Turbo", 9, true},
        {1, "Turbo", 18, false},
        {2, "Turbo", 18, true},
        {2, "Satellite Turbo", 18, false},
        {3, "Heads-up", 2, true},
        {3, "Turbo", 9, false},
        {4, "satellite step", 9, true},
        {4, "Turbo", 9, false},
        {4, "Pro Duel Satellite", 2, false},
        {5, "pro duel", 2, true},
        {5, "Turbo", 2, false},
        {6, "Turbo", 9, false},
    };
    for (const Case& c : cases) {
        TTFilterSitAngGoTournaments filter("");
        filter.sngType = c.sngType;
        const CTournamentInfo t = tournament([&](auto& r) {
            // Marks the record as a sit-and-go; the base record is not one, and its limit of 100
            // players is replaced below as well.
            r.TT = 'G';
            r.name = c.name;
            r.maxPl = c.maxPl;
        });
        EXPECT_EQ(filter.acceptsTournament(t), c.accepted) << c.sngType << " " << c.name;
    }
}

TEST(TournamentFilterMatching, PlayerAndSpinFilters) {
    TTFilterPlayerTournaments mine("");
    mine.sngType = 3;
    // As with player tables, an empty id list refuses the record; 77 is the id that tournament()
    // gives it.
    EXPECT_FALSE(mine.acceptsTournament(tournament()));  // no ids: nothing
    mine.setTournamentIds({77});
    // The sit-and-go kind applies only to sit-and-go records.
    EXPECT_TRUE(mine.acceptsTournament(tournament()));
    // Now the kind does apply: kind 3 wants a two-player game and the base record allows 100, so
    // the matching id does not help.
    EXPECT_FALSE(mine.acceptsTournament(tournament([](auto& t) { t.TT = 'G'; })));

    TTFilterSpinAndGoTournaments spin("");
    spin.useMoneyType = true;
    spin.moneyType = 'P';
    // The base record is not in money 'P', so the money type alone refuses it.
    EXPECT_FALSE(spin.acceptsTournament(tournament()));
    // Being registered lifts the money type restriction, and so does state 'R' in the next check,
    // so changing the money choice does not hide such a tournament.
    EXPECT_TRUE(spin.acceptsTournament(tournament([](auto& t) { t.playerRegistered = true; })));
    EXPECT_TRUE(spin.acceptsTournament(tournament([](auto& t) { t.state = 'R'; })));
}

}  // namespace
}  // namespace Zevaz::utils
