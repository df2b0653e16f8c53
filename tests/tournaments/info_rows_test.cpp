// The information rows of a tournament: the row set by state, type, flags and the time to the
// start; the optional rows; the player's place, the stacks over the tables and an unknown
// tournament.

#include <limits>

#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/TextFormatter.h"
#include "panels_fixture.h"
#include "tournaments/common/LobbyState.h"
#include "tournaments/lobbywindow/InfoRows.h"

namespace vztest::inforows {

using kel::base::CStringUtf8;
using Zevaz::forms::CTournamentInfoTableHelper;

// Checks which information rows a tournament gets and what their values say, without building the
// lobby window. A test stores a record, calls refresh() on the helper, which picks a kind and its
// list of row ids, and compares the ids or asks for the value of one. Rows are addressed in two
// ways that must not be mixed up: by position, as in rowId() and rowValues(), and by id, as in
// findRow() and valueText().
constexpr std::uint32_t kId = 616;
constexpr const char* kNow = "2030-01-01 12:00:00";

class InfoRowsTest : public vztest::PanelsTest {
protected:
    // The helper is given the model and pump pointers here, before SetUp() runs, so the base
    // fixture must have both ready by the end of its own constructor.
    InfoRowsTest()
        : owner(model.get(), pump.get(), "/demo"),
          helper(owner, Zevaz::forms::tournamentPanelParts(model.get(), pump.get()), kId) {
        // A fixed clock makes the time to the start exact, which the cases at the six-hour limit
        // need to the second.
        helper.setClock([] { return CStringUtf8(kNow); });
    }
    std::vector<std::int32_t> ids() const {
        std::vector<std::int32_t> out;
        for (int i = 0; i < helper.rowCount(); ++i)
            out.push_back(helper.rowId(i));
        return out;
    }

    // Declared before the helper, which is built on it: members are made in this order and
    // destroyed in reverse, so the owner outlives the helper.
    vztest::CPanelHost owner;
    CTournamentInfoTableHelper helper;
};

// Before registration the start decides: up to and including 21600 seconds ahead, or already past,
// gives kind 2; one second more, or a start that cannot be read, gives kind 1. Type 'G' gets kind
// 5 in both states tried, whatever the start or flags. One helper serves all the cases, so
// refresh() must replace the rows of the case before.
TEST_F(InfoRowsTest, RowSetsByStateTypeFlagsAndStart) {
    using Ids = std::vector<std::int32_t>;
    const struct {
        std::int32_t state;
        std::int32_t type;
        std::uint32_t flags;
        const char* start;
        std::int32_t kind;
        Ids rows;
    } cases[] = {
        {'A', 'S', 0, "2030-01-01 18:00:00", 2, {2, 5, 12, 14, 16, 17}},  // 21600 s ahead
        {'A', 'S', 0, "2030-01-01 18:00:01", 1, {1, 4, 12, 14, 16, 17}},
        {'A', 'S', 0, "2029-12-31 18:00:00", 2, {2, 5, 12, 14, 16, 17}},  // already past
        {'A', 'S', 0, "not a date", 1, {1, 4, 12, 14, 16, 17}},
        {'A', 'G', 0, "", 5, {6, 12, 16, 17}},
        {'A', 'M', 0, "", 1, {1, 4, 12, 14, 16, 17}},
        {'G', 'S', 0, "2030-01-02 12:00:00", 3, {2, 5, 12, 14, 16, 17}},
        {'G', 'S', 1u << 9, "2030-01-02 12:00:00", 4, {2, 5, 12, 14, 16, 17}},
        {'G', 'G', 1u << 9, "", 5, {6, 12, 16, 17}},
        {'S', 'S', 1u << 9, "2030-01-01 11:00:00", 7, {3, 10, 13, 18, 19, 20, 21, 22, 16}},
        {'R', 'S', 0, "2030-01-01 11:00:00", 7, {10, 13, 18, 19, 20, 21, 22, 16}},
        {'D', 'S', 0, "2030-01-01 10:00:00", 8, {7, 20, 21, 8}},
        {'C', 'S', 0, "2030-01-01 10:00:00", 9, {9, 14, 15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<char>(c.state) << static_cast<char>(c.type)
                                        << " flags " << c.flags << " " << c.start);
        auto& t = tournament(kId, c.state);
        t.TT = c.type;
        t.tournamentFlags = c.flags;
        t.start = c.start;
        t.lateRegistrationTimeLimit = 1800;
        store(t);
        helper.refresh();
        EXPECT_EQ(helper.kind(), c.kind);
        EXPECT_EQ(ids(), c.rows);
    }
    // Aliases: the second value of a row.
    auto& t = tournament(kId, 'G');
    t.tournamentFlags = 1u << 9;
    t.start = "2030-01-02 12:00:00";
    store(t);
    helper.refresh();
    // Ids 3 and 4 are not in the row list for this kind. They are found at the positions of rows 2
    // and 5, whose second value they supply, while an id without a row gives -1.
    EXPECT_EQ(helper.findRow(3), 0) << "late registration beside the registration";
    EXPECT_EQ(helper.findRow(4), 1);
    EXPECT_EQ(helper.findRow(40), -1);
    EXPECT_EQ(helper.rowValues(1).first, helper.valueText(5));
    EXPECT_EQ(helper.rowValues(1).second, helper.valueText(4));
    // A position past the end gives a pair of empty texts, so callers need no range check of their
    // own.
    EXPECT_EQ(helper.rowValues(99), (std::pair<CStringUtf8, CStringUtf8>()));
    EXPECT_EQ(helper.captionText(41), "");
}

TEST_F(InfoRowsTest, OptionalRowsPlaceStacksAndAnUnknownTournament) {
    helper.refresh();
    EXPECT_EQ(helper.rowCount(), 0) << "unknown to the store";

    auto& t = tournament(kId, 'R');
    t.TT = 'S';
    t.start = "2030-01-01 11:00:00";
    t.bnty_useKnockout = true;
    t.numPlayers = 40;
    store(t);
    helper.refresh();
    const auto rows = ids();
    EXPECT_EQ(rows.back(), 39) << "the bounty row when the texts have its caption";
    EXPECT_EQ(helper.valueText(20), owner.getString("common-string.none-value"))
        << "not registered: no place";

    // Two tables: (100, 300, 400) and (50, 200, 600).
    for (const auto& [id, low, high, avg] :
         {std::tuple<std::uint32_t, int, int, int>{1, 100, 300, 400}, {2, 50, 200, 600}}) {
        Zevaz::CTableInfo table;
        table.tableId = id;
        table.tour = kId;
        model->tablesStore().applyTableInfo(table);
        model->tablesStore().setStateCash(id, low, high, avg);
    }
    model->tournamentsStore().setTableIds(kId, {1, 2, 3});  // 3 is not known
    // Read with no refresh() after the tables changed, so the value has to follow the store. The
    // order is largest, average, smallest: 300, (400 + 600) / 2 = 500 and 50. The unknown third
    // table is left out of the divisor.
    EXPECT_EQ(helper.valueText(22),
              owner.getStringWithArgs3("dlg.tournament-lobby.lbl-stacks-val",
                                       Zevaz::formatFunds(300, 'T', true, true, false),
                                       Zevaz::formatFunds(500, 'T', true, true, false),
                                       Zevaz::formatFunds(50, 'T', true, true, false)));
    EXPECT_EQ(
        helper.valueText(21),
        owner.getStringWithArgs3("dlg.tournament-lobby.lbl-entrants-val-full", "0", "3", "40"));

    // A store that forgets the tournament keeps the rows but shows none.
    model->tournamentsStore().applyTournamentDetails(Zevaz::CTournamentInfoEx());
    helper.refresh();
    EXPECT_EQ(helper.rowCount(), static_cast<int>(rows.size()));
}

// The buy-in and the add-on's cost are sums of the server's amounts: past the 64-bit range they
// show the range's end.
TEST_F(InfoRowsTest, HugeSumsShowTheRangesEnd) {
    const std::int64_t most = std::numeric_limits<std::int64_t>::max();
    auto& t = tournament(kId, 'R');
    t.TT = 'S';
    t.MT = 'R';
    t.start = "2030-01-01 11:00:00";
    t.tournamentFlags = Zevaz::tournament_flags::kAddOn;
    t.startFunds = 1500;
    t.buyIn = most;
    t.entryFee = 100;
    t.addonChipsAmount = 3000;
    // Ten below the limit, so that the sum alone goes past it: adding 50 overflows by 40. A row
    // that left out the fee would show a smaller amount and fail.
    t.addonChipsCost = most - 10;
    t.addonFee = 50;
    store(t);
    helper.refresh();
    const auto funds = [](std::int64_t amount, std::int32_t type) {
        return Zevaz::formatFunds(amount, type, true, true, false);
    };
    // Row 17 is not in the list expected for state 'R' above, yet its value can be asked for:
    // valueText() goes by the id, not by the rows on show.
    EXPECT_EQ(helper.valueText(17), owner.getStringWithArgs2("dlg.tournament-lobby.lbl-tourn-money",
                                                             funds(1500, 'T'), funds(most, 'R')));
    EXPECT_EQ(helper.valueText(34),
              owner.getStringWithArgs2("dlg.tournament-lobby.lbl-addon-available.yes",
                                       funds(3000, 'T'), funds(most, 'R')));
}

}  // namespace vztest::inforows
