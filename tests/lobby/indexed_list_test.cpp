// The lobby's record lists and the rows of the selected table's players.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "lobby/shared/IndexedInfoList.h"
#include "lobby/shared/TablePlayerRows.h"
#include "lobby_test_support.h"

namespace {

using vztest::makeTable;
using vztest::makeTournament;
using Zevaz::CTableInfo;
using Zevaz::forms::CTablesInfoList;
using Zevaz::forms::CTournamentsInfoList;
using Zevaz::utils::CTablePlayerInfoEx;
using Zevaz::utils::TablePlayerRowOrder;

// Accepts tables with an even id and counts its passes.
class EvenIds : public Zevaz::utils::TTFilter {
public:
    EvenIds() : TTFilter("Test") {}
    bool acceptsTable(const CTableInfo& table) const override { return table.tableId % 2 == 0; }
    bool acceptsTournament(const Zevaz::CTournamentInfo& t) const override { return t.id % 2 == 0; }
    void rebuildDerivedSets() override { ++rebuilds; }
    int rebuilds = 0;
};

// Fills the records alone; the rows stay empty until a test rebuilds or assigns them.
CTablesInfoList listOf(std::initializer_list<std::uint32_t> ids) {
    CTablesInfoList list;
    for (const std::uint32_t id : ids)
        list.items.push_back(makeTable(id, "t", 2));
    return list;
}

TEST(IndexedInfoList, RowsFollowTheFilterAndANullFilterKeepsThem) {
    CTablesInfoList list = listOf({1, 2, 3, 4});
    EvenIds filter;
    list.rebuildRows(&filter);
    // Rows hold positions in items, not ids: the even ids 2 and 4 sit at positions 1 and 3.
    EXPECT_EQ(list.rows, (std::vector<std::uint32_t>{1, 3}));
    EXPECT_EQ(filter.rebuilds, 1);
    // Row 1 leads to position 3, which holds id 4.
    EXPECT_EQ(list.rowAt(1).tableId, 4u);
    list.rebuildRows(nullptr);
    EXPECT_EQ(list.rows, (std::vector<std::uint32_t>{1, 3}));
    // A row past the end, or one whose index went stale, is no row: an empty record.
    EXPECT_EQ(list.findRow(2), nullptr);
    EXPECT_EQ(list.rowAt(2).tableId, 0u);
    list.rows.push_back(9);  // a stale index
    EXPECT_EQ(list.findRow(2), nullptr);
    EXPECT_EQ(list.rowAt(2).tableId, 0u);
    // An empty record also has id 0, so a search that went through rowAt would wrongly match the
    // stale row. The search has to skip rows without a record.
    EXPECT_EQ(list.rowOfId(0), -1);
    // Sorting drops it rather than compare it.
    list.sort([](const CTableInfo& a, const CTableInfo& b) { return a.tableId > b.tableId; });
    EXPECT_EQ(list.rows, (std::vector<std::uint32_t>{3, 1}));

    CTablesInfoList empty;
    // With no records, even row 0 is stale, and a rebuild must clear it.
    empty.rows = {0};
    empty.rebuildRows(&filter);
    EXPECT_TRUE(empty.rows.empty());
    EXPECT_EQ(filter.rebuilds, 1) << "an empty list does not ask the filter";
}

TEST(IndexedInfoList, EraseAtShiftsTheRowsAndDropsTheStyle) {
    // erase is a position in items, not a row number. shown is the expected result: whether a row
    // pointed at the erased record. after holds the rows once the later positions have moved down
    // by one.
    struct Case {
        std::vector<std::uint32_t> rows;
        std::uint32_t erase;
        bool shown;
        std::vector<std::uint32_t> after;
    };
    // In the second case, erasing position 1 from {3, 1, 0} drops the middle row, turns 3 into 2
    // and leaves 0 alone, giving {2, 0}. The order of the rows, which may come from a sort, is
    // kept.
    const Case cases[] = {
        {{0, 2, 3}, 1, false, {0, 1, 2}},  // not shown: later rows still move down
        {{3, 1, 0}, 1, true, {2, 0}},
        {{}, 0, false, {}},
        {{0, 1, 2, 3}, 3, true, {0, 1, 2}},
        {{0}, 7, false, {0}},  // past the records: nothing happens
    };
    for (const Case& c : cases) {
        CTablesInfoList list = listOf({10, 11, 12, 13});
        list.rows = c.rows;
        // Id 11 sits at position 1, so its style must go when that position is erased and stay in
        // the other cases. Styles are kept by id and need no shifting.
        list.styles[11] = Zevaz::utils::CLabelStyle(R"({"label":"Hot"})");
        EXPECT_EQ(list.eraseAt(c.erase), c.shown) << c.erase;
        EXPECT_EQ(list.rows, c.after) << c.erase;
        // Four records become three, except for position 7, which lies past the end.
        EXPECT_EQ(list.items.size(), c.erase < 4 ? 3u : 4u);
        EXPECT_EQ(list.styles.count(11), c.erase == 1 ? 0u : 1u);
    }
    CTablesInfoList one = listOf({5});
    one.rows = {0};
    EXPECT_TRUE(one.eraseAt(0));
    EXPECT_TRUE(one.items.empty());
    EXPECT_TRUE(one.rows.empty());
}

// A record appended, or read again, brings its own label look: a valid style text is kept
// under its id, and one that no longer carries a style drops the look kept before.
TEST(IndexedInfoList, AppendedRecordsKeepTheirOwnLabelLook) {
    CTournamentsInfoList list;
    Zevaz::CTournamentInfo hot = makeTournament(4, "Hot");
    hot.style = R"({"label":"Hot"})";
    Zevaz::CTournamentInfo plain = makeTournament(5, "Plain");
    plain.style = "not a style";
    // A look left from an earlier reading of record 5; appending that record with an unusable
    // style text has to remove it.
    list.styles[5] = Zevaz::utils::CLabelStyle(R"({"label":"Old"})");
    list.append(hot);
    list.append(plain);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.styleOf(4).label, "Hot");
    EXPECT_EQ(list.styles.count(5), 0u) << "the stale look went";
    hot.style.clear();
    list.keepStyleOf(hot);
    EXPECT_FALSE(list.styleOf(4).valid);
}

TEST(IndexedInfoList, StylesAndLookUpsById) {
    CTournamentsInfoList list;
    for (const std::uint32_t id : {7u, 8u, 9u})
        list.items.push_back(makeTournament(id, "T"));
    EXPECT_EQ(list.rowOfId(8), -1) << "no rows yet";
    // Row 0 is id 9 and row 1 is id 8. Id 7 has a record but no row, so looking up its row gives
    // -1.
    list.rows = {2, 1};
    EXPECT_EQ(list.rowOfId(8), 1);
    EXPECT_EQ(list.rowOfId(7), -1);

    const Zevaz::utils::CLabelStyle& none = list.styleOf(7);
    EXPECT_FALSE(none.valid);
    // Comparing addresses shows that ids without a style share one object, and that a lookup does
    // not create an entry for each id asked about.
    EXPECT_EQ(&none, &list.styleOf(123)) << "one shared invalid style";
    // An invalid style text is never stored by the lobby; a stored one is found by id.
    list.styles[9] = Zevaz::utils::CLabelStyle(R"({"text-color":"#FF0000"})");
    EXPECT_TRUE(list.styleOf(9).valid);
    // The colour is packed as red, green, blue, alpha from the highest byte down. #FF0000 names no
    // alpha and gets FF, fully opaque, in the lowest byte.
    EXPECT_EQ(list.styleOf(9).textColor, 0xFF0000FFu);
    list.clear();
    EXPECT_TRUE(list.items.empty());
    EXPECT_FALSE(list.styleOf(9).valid);
}

// The nick doubles as the country, so a sort by country must give the same order as one by name.
// The key decides which block the row belongs to.
CTablePlayerInfoEx row(const char* nick, std::int64_t cash, std::int32_t key,
                       const char* display = "") {
    Zevaz::CTablePlayerInfo player;
    player.playerNick = nick;
    player.displayName = display;
    player.cash = cash;
    player.playerCountry = nick;
    return CTablePlayerInfoEx(player, key);
}

TEST(TablePlayerRows, BlocksStayInPlaceWhateverTheSort) {
    // Key 0 marks the rows that the columns sort. Keys 1 to 4 follow in rising order, whatever the
    // column or direction, so the expected tail is the same in each case. The rows start out mixed
    // to make the sort work for it.
    std::vector<CTablePlayerInfoEx> rows = {
        row("bob", 300, 0), row("Waiting", 0, 2), row("zed", 100, 0), row("", 0, 1),
        row("carl", 0, 4),  row("amy", 200, 0),   row("anna", 0, 3),
    };
    // Holds the rows by reference, so a call reads the order they have at that moment.
    const auto nicks = [&rows] {
        std::vector<std::string> out;
        for (const auto& r : rows)
            out.emplace_back(r.playerNick.c_str());
        return out;
    };
    const struct {
        const char* column;
        bool ascending;
        std::vector<std::string> order;
    } cases[] = {
        {"player", false, {"zed", "bob", "amy", "", "Waiting", "anna", "carl"}},
        {"player", true, {"amy", "bob", "zed", "", "Waiting", "anna", "carl"}},
        {"cash", true, {"zed", "amy", "bob", "", "Waiting", "anna", "carl"}},
        {"country-flag", false, {"zed", "bob", "amy", "", "Waiting", "anna", "carl"}},
    };
    for (const auto& c : cases) {
        // A case sorts what the previous one left behind. Cash ascending, for example, gives zed
        // 100, amy 200, bob 300, and then the four fixed rows.
        std::stable_sort(rows.begin(), rows.end(), TablePlayerRowOrder(c.column, c.ascending));
        EXPECT_EQ(nicks(), c.order) << c.column << c.ascending;
    }
    // An unknown column keeps every block's rows equal: a stable sort moves nothing.
    const std::vector<std::string> before = nicks();
    std::stable_sort(rows.begin(), rows.end(), TablePlayerRowOrder("seat", true));
    EXPECT_EQ(nicks(), before);
}

TEST(TablePlayerRows, ShownNameFollowsTheRoomsChoice) {
    const CTablePlayerInfoEx a = row("zz", 0, 0, "Alpha");
    const CTablePlayerInfoEx b = row("aa", 0, 0, "");
    // Without the third argument the nicks are compared, and aa comes before zz.
    EXPECT_TRUE(TablePlayerRowOrder("player", true)(b, a));
    // With it the display names count, and a row without one falls back to its nick. "Alpha" comes
    // before "aa" because capital letters have lower codes; ignoring case would reverse the two.
    EXPECT_TRUE(TablePlayerRowOrder("player", true, true)(a, b)) << "Alpha before aa";
    // Equal cash must give false in both directions. The standard sorts rely on that to treat two
    // rows as equal, and names are not used to break the tie.
    EXPECT_FALSE(TablePlayerRowOrder("cash", true)(a, b));
    EXPECT_FALSE(TablePlayerRowOrder("cash", true)(b, a));
}

}  // namespace
