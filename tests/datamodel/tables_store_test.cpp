// The tables store: merging cash and tournament lists, the cash amounts that only their own
// setter changes, buy-in ranges, seats and waiting lists, game keys and the side tables.

#include <gtest/gtest.h>

#include "datamodel/model/ClientDataModel.h"
#include "datamodel/tables/OpenedEntry.h"
#include "datamodel/tables/TablesStore.h"
#include "tests/datamodel/model_fixture.h"

namespace vztest {
namespace {

using namespace Zevaz::cdm;
using Zevaz::CTableInfo;
using Zevaz::CTablePlayerInfo;

// Drives a tables store through its public calls and checks what its getters then report.
// Descriptions built here go in one at a time or as a list, and later calls in a test rely on the
// state the earlier ones left, so the statements within a test cannot be reordered. The fixture
// gives each test its own model, so nothing carries over between tests. A description with a tour
// of 0 is a cash table, any other tour makes it a tournament table. The last test needs no model
// and runs a table of steps against a single opened-entry object.
CTableInfo table(std::uint32_t id, std::int32_t gameType = 'H', std::uint32_t tour = 0) {
    CTableInfo t;
    t.tableId = id;
    t.GT = gameType;
    t.tour = tour;
    t.gameServerId = 1;
    return t;
}

// Sorted so that the comparisons do not depend on the order in which the store returns its tables.
std::vector<std::uint32_t> sortedIds(const std::vector<CTableInfo>& tables) {
    std::vector<std::uint32_t> ids;
    for (const CTableInfo& t : tables)
        ids.push_back(t.tableId);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Gives the expected pair as one macro argument: a bare {min, max} would be split at its comma by
// EXPECT_EQ.
std::pair<std::int64_t, std::int64_t> range(std::int64_t min, std::int64_t max) {
    return {min, max};
}

class TablesStoreTest : public ModelTest {
protected:
    // Must stay declared before the reference below, which is initialised from it; members are
    // initialised in declaration order.
    CClientDataModel model{options()};
    CTablesStore& store = model.tablesStore();
};

TEST_F(TablesStoreTest, CashListRemovesOnlyItsOwnMissingTables) {
    store.applyTables({table(1, 'H'), table(2, 'H'), table(3, 'O')}, 0, false);
    store.applyTables({table(10, 'H', 5)}, 0, true);
    store.applyTableInfoMarked(table(4, 'H'), true);
    CLogFile log("info");
    // The list speaks only for listed cash tables of type 'H'. Table 1 is missing from it and
    // goes; 3 has type 'O', 4 is unlisted and 10 belongs to a tournament, so 2, 3, 4 and 10
    // remain.
    store.applyTables({table(2, 'H')}, 'H', false);
    EXPECT_EQ(store.getTableIds().size(), 4u);
    // Type 0 selects all types here, yet unlisted table 4 and tournament table 10 are left out.
    EXPECT_EQ(sortedIds(store.getTables(0)), (std::vector<std::uint32_t>{2, 3}));
    EXPECT_TRUE(store.isUnlisted(4)) << "unlisted tables are never removed by a list";
    EXPECT_EQ(store.getTablePermanentInfo(10).tour, 5u) << "tournament tables stay";
    EXPECT_TRUE(log.waitFor("Cash table with ID = 1 removed"));

    // An empty tournament list changes nothing; an empty cash list for all types removes
    // every listed cash table.
    store.applyTables({}, 0, true);
    EXPECT_EQ(store.getTableIds().size(), 4u);
    store.applyTables({}, 0, false);
    EXPECT_TRUE(store.getTables(0).empty());
    EXPECT_EQ(store.getTableIds().size(), 2u);
}

TEST_F(TablesStoreTest, UnchangedDescriptionProtectsItsTableAndClearsTheMark) {
    CTableInfo first = table(1);
    first.name = "First";
    store.applyTableInfoMarked(first, true);
    CTableInfo unchanged = table(1);
    unchanged.name = "Other";
    // An unchanged entry still counts as present in the list, but its fields are not copied, so
    // the differing name set above must not reach the store.
    unchanged.changeState = CTableInfo::kUnchanged;
    store.applyTables({unchanged}, 0, false);
    EXPECT_EQ(store.getTableInfo(1).name, "First");
    EXPECT_FALSE(store.isUnlisted(1));
}

TEST_F(TablesStoreTest, CashAmountsAndBuyInRanges) {
    CTableInfo t = table(1);
    t.cash[0] = 100;
    t.cash[1] = 400;
    store.applyTableInfo(t);
    EXPECT_EQ(store.getBuyInRange(1), range(100, 400));
    EXPECT_EQ(store.getTableState(1).cash[0], 0) << "cash amounts come from their own setter";
    // The third amount, 7, must survive the next description, while the buy-in range follows that
    // description's first two amounts to 200 and 800.
    store.setStateCash(1, 5, 6, 7);
    t.cash[0] = 200;
    t.cash[1] = 800;
    store.applyTableInfo(t);
    EXPECT_EQ(store.getTableState(1).cash[2], 7);
    EXPECT_EQ(store.getBuyInRange(1), range(200, 800));

    CTableInfo club = table(2);
    club.club = 3;
    club.isClubTable = true;
    // For this club table the range comes from these two fields, not from the cash amounts used
    // for table 1.
    club.minBuyinAmount = 10;
    club.maxBuyinAmount = 20;
    store.applyTableInfo(club);
    EXPECT_EQ(store.getBuyInRange(2), range(10, 20));
    store.setBuyInRange(2, 30, 40);
    EXPECT_EQ(store.getTablePermanentInfo(2).maxBuyinAmount, 40);
    EXPECT_EQ(store.getClubTables(3, 0).size(), 1u);
    // An unknown table yields a zero range.
    EXPECT_EQ(store.getBuyInRange(99), range(0, 0));
}

TEST_F(TablesStoreTest, SeatsMergeAndWaitingList) {
    CTablePlayerInfo a;
    a.playerId = 7;
    a.cash = 50;
    a.playerNick = "a";
    store.mergeSeats(1, {a});
    CTablePlayerInfo renamed = a;
    renamed.cash = 999;
    renamed.playerNick = "b";
    CTablePlayerInfo other;
    other.playerId = 8;
    // Seats are matched by playerId: 7 keeps its place and takes the new nick, 8 is appended.
    store.mergeSeats(1, {renamed, other});
    const auto seats = store.getSeats(1);
    ASSERT_EQ(seats.size(), 2u);
    EXPECT_EQ(seats[0].playerNick, "b");
    EXPECT_EQ(seats[0].cash, 50) << "the seat's cash is not merged";
    EXPECT_TRUE(store.isSeated(1, 8));

    store.addToWaitList(1, 5, "n5", "d5", "c5");
    store.addToWaitList(1, 6, "n6", "d6", "c6");
    // Player 5 is already waiting, so the list stays at two.
    store.addToWaitList(1, 5, "again", "", "");
    EXPECT_EQ(store.getWaitList(1).size(), 2u);
    store.removeFromWaitList(1, 5);
    ASSERT_EQ(store.getWaitList(1).size(), 1u);
    EXPECT_EQ(store.getWaitList(1)[0].playerNick, "n6");
    EXPECT_FALSE(store.isInWaitList(1, 5));

    store.resetLiveState();
    EXPECT_TRUE(store.getSeats(1).empty());
    EXPECT_TRUE(store.getWaitList(1).empty());
    EXPECT_TRUE(waitForKind(model, ntTablesListUpdated));
}

TEST_F(TablesStoreTest, GameKeysStaySortedAndSearchPerEntry) {
    // A game key of 0 is not stored, so table 1 still has no keys after these two calls.
    store.addGameKey(1, 0, 0);
    store.addGameKey(0, 5, 0);
    EXPECT_TRUE(store.getGameKeys(1).empty());
    store.addGameKey(1, 7, 0);
    store.addGameKey(1, 5, 1);
    // A repeated pair is stored once, and keys arriving as 7, 5, 9, 3 are kept in ascending order.
    store.addGameKey(1, 7, 0);
    store.addGameKey(1, 9, 0);
    store.addGameKey(1, 3, 0);
    using Keys = std::vector<CTablesStore::GameKey>;
    EXPECT_EQ(store.getGameKeys(1), (Keys{{3, 0}, {5, 1}, {7, 0}, {9, 0}}));
    EXPECT_EQ(store.findGameKey(1, 0, false), 9u);
    EXPECT_EQ(store.findFirstGameKey(1, 0, false), 3u);
    // Searches stay within one entry: from 3 the next is 7, as key 5 belongs to entry 1.
    EXPECT_EQ(store.findNextGameKey(1, 0, 3, false), 7u);
    EXPECT_EQ(store.findPreviousGameKey(1, 0, 9, false), 7u);
    EXPECT_EQ(store.findPreviousGameKey(1, 0, 3, false), 0u) << "the first pair has none";
    // The starting key must itself be stored: 4 is not, so the result is 0 even though 7 is
    // larger.
    EXPECT_EQ(store.findNextGameKey(1, 0, 4, false), 0u);
    EXPECT_EQ(store.getGameKeysOfEntry(1, 0), (std::vector<std::uint32_t>{3, 7, 9}));
    // Marks: only the games the games store calls ready pass.
    EXPECT_EQ(store.findGameKey(1, 0, true), 0u);
    store.setGameMarksCheck([](std::uint32_t key) { return key != 9; });
    // The check rejects 9, the latest key of entry 0, so the search falls back to 7.
    EXPECT_EQ(store.findGameKey(1, 0, true), 7u);
}

TEST_F(TablesStoreTest, SideTables) {
    bool use = false;
    std::int32_t currency = 0;
    std::int64_t rate = 100000;
    std::int32_t precision = 5;
    // With no choice stored for the table the output arguments keep the caller's values, so rate
    // still holds 100000.
    store.getSitDownConversion(1, use, currency, rate, precision);
    EXPECT_EQ(rate, 100000);
    store.setSitDownConversion(1, true, 3, 4, 2);
    store.getSitDownConversion(1, use, currency, rate, precision);
    EXPECT_TRUE(use);
    EXPECT_EQ(rate, 4);
    store.applyTableInfo(table(1));
    store.removeTable(1);
    // Reset because rate holds 4 from the earlier read; otherwise an untouched output could not be
    // told from the stored choice.
    rate = 100000;
    store.getSitDownConversion(1, use, currency, rate, precision);
    EXPECT_EQ(rate, 100000) << "removing the table drops its choice";

    store.releaseWaitListServer(1, 10);  // nothing held: nothing happens
    store.applyTableInfo(table(2));
    store.holdWaitListServer(2);
    EXPECT_TRUE(store.holdsWaitListServer(2));
    store.releaseWaitListServer(2, 0);
    EXPECT_FALSE(store.holdsWaitListServer(2));
    store.holdWaitListServer(2);  // held until the model goes: released before its entries
}

// A fast-fold entry a window asked for is taken once, and only as the table and entry it was
// remembered for; a later entry replaces it.
TEST(OpenedEntryTest, TakenOnceForTheEntryRemembered) {
    // The taken field is read only for steps that take; in remembering steps its false means
    // nothing.
    struct Step {
        bool remember;
        std::uint32_t tableId;
        std::uint32_t entry;
        bool taken;
    };
    // The steps form one sequence. Takes for (7, 2) and (8, 1) fail without using up the
    // remembered (7, 1), which the following step still gets. Later (9, 3) replaces (7, 1), so
    // only the newer pair can be taken.
    const Step steps[] = {
        {false, 7, 1, false},  // nothing remembered yet
        {true, 7, 1, false},  {false, 7, 2, false}, {false, 8, 1, false},
        {false, 7, 1, true},  {false, 7, 1, false},  // taken, it is forgotten
        {true, 7, 1, false},  {true, 9, 3, false},  {false, 7, 1, false},
        {false, 9, 3, true},  {true, 0, 0, false},  {false, 0, 0, false},  // table 0: none
    };
    COpenedEntry opened;
    int i = 0;
    for (const Step& s : steps) {
        if (s.remember)
            opened.rememberOpenedEntry(s.tableId, s.entry);
        else
            EXPECT_EQ(opened.takeOpenedEntry(s.tableId, s.entry), s.taken) << "step " << i;
        // Counts remembering steps too, so the number in a failure message is the zero-based index
        // into the array.
        ++i;
    }
}

}  // namespace
}  // namespace vztest
