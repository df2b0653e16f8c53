// Orders of the tournament lobby lists: player rows by column, ranks and prize rows; the
// lobby states of a tournament.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "tournaments/common/LobbyState.h"
#include "tournaments/common/PlayerOrder.h"
#include "tournaments/common/PrizeRows.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::CPlayerInTournamentInfo;
using Zevaz::CTournamentInfoEx;
using Zevaz::CTournamentPrizeDistribution;
using Zevaz::forms::CTournamentPlayerComparator;

// The value -1 in both outLevel and place stands for a player still in play; an eliminated one
// gets a level and a place. The fields not passed here keep their defaults until a test sets them.
CPlayerInTournamentInfo player(std::uint32_t id, const char* nick, std::int32_t outLevel,
                               std::int64_t cash, std::int32_t place) {
    CPlayerInTournamentInfo p;
    p.id = id;
    p.nick = nick;
    p.outLevel = outLevel;
    p.cash = cash;
    p.place = place;
    return p;
}

// The rows come in by value, so each case sorts its own copy and starts from the same order.
// Returning just the ids lets a case state its expected order as a short list.
std::vector<std::uint32_t> idsSorted(std::vector<CPlayerInTournamentInfo> rows,
                                     const CTournamentInfoEx& t, const char* column,
                                     bool ascending) {
    // Held in a named object rather than a temporary, so the column name outlives each call the
    // sort makes to the comparator.
    const CStringUtf8 name(column);
    // std::sort is not stable and needs a strict weak order. Rows the comparator calls equal could
    // come out in either order, so an exact list of ids holds only where the comparator tells the
    // rows apart.
    std::sort(rows.begin(), rows.end(), CTournamentPlayerComparator(t, name, ascending));
    std::vector<std::uint32_t> ids;
    for (const auto& row : rows)
        ids.push_back(row.id);
    return ids;
}

TEST(TournamentPlayerOrder, ColumnsAndDirections) {
    CTournamentInfoEx t;
    // The price is what a ticket winner's row counts for in the prize column. At 900 it beats the
    // largest cash prize, 500.
    t.ticketPrice = 900;
    // In play: 1 (5000 chips), 2 (8000). Out: 3 place 2 prize 300, 4 place 1 prize 500,
    // 5 place 3 ticket winner (worth 900), 6 place 4 no prize.
    std::vector<CPlayerInTournamentInfo> rows = {
        player(1, "carl", -1, 5000, -1), player(2, "anna", -1, 8000, -1),
        player(3, "dora", 7, 0, 2),      player(4, "bert", 9, 0, 1),
        player(5, "emil", 5, 0, 3),      player(6, "fred", 4, 0, 4)};
    rows[2].mainPrizeAmount = 300;
    rows[3].mainPrizeAmount = 500;
    rows[4].wonTicket = true;
    // An amount of 1 beside the ticket shows which value counts: by the amount, row 5 would fall
    // behind 500 and 300, but the cases expect it ahead of both, at 900.
    rows[4].mainPrizeAmount = 1;
    rows[0].playerCountry = "DE";
    rows[1].playerCountry = "AT";
    rows[2].playerCountry = "FR";
    rows[3].playerCountry = "BE";
    rows[4].playerCountry = "CH";
    rows[5].playerCountry = "EE";
    // Eliminated rows carry bntyPrize and rows in play bntyKnockoutReward. The bounty case is not
    // a plain order by amount: player 2 with 20 in play is expected ahead of player 4 with 40, who
    // is out. Players 5 and 6 have neither and follow by place.
    rows[3].bntyPrize = 40;
    rows[2].bntyPrize = 10;
    rows[0].bntyKnockoutReward = 70;
    rows[1].bntyKnockoutReward = 20;
    const struct {
        const char* column;
        bool ascending;
        std::vector<std::uint32_t> ids;
    } cases[] = {
        {"player", true, {2, 4, 1, 3, 5, 6}},
        {"player", false, {6, 5, 3, 1, 4, 2}},
        // In play by chips, most first; then eliminated by place, best first.
        {"rank", true, {2, 1, 4, 3, 5, 6}},
        {"rank", false, {6, 5, 3, 4, 1, 2}},
        // Standings: in play by chips first, then the ticket (900), 500, 300, nothing.
        {"prize", false, {2, 1, 5, 4, 3, 6}},
        {"prize", true, {6, 3, 4, 5, 1, 2}},
        {"bounty", false, {1, 2, 4, 3, 5, 6}},
        {"country-flag", true, {2, 4, 5, 1, 6, 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(idsSorted(rows, t, c.column, c.ascending), c.ids)
            << c.column << (c.ascending ? " up" : " down");

    // For a column without an order neither row comes before the other, in both directions, so all
    // rows count as equal and the comparator is still valid for a sort.
    const CStringUtf8 none("city");
    const CTournamentPlayerComparator noOrder(t, none, true);
    EXPECT_FALSE(noOrder(rows[0], rows[1]));
    EXPECT_FALSE(noOrder(rows[1], rows[0]));
}

// The nick and the display name are chosen to disagree: "bob" comes before "zed" by nick, but
// "Alpha" comes before "bob" once display names are used. The comparator's last argument switches
// between the two, and leaving it out gives the nick order.
TEST(TournamentPlayerOrder, DisplayNamesAndRanks) {
    CTournamentInfoEx t;
    auto a = player(1, "zed", -1, 100, -1);
    a.displayName = "Alpha";
    auto b = player(2, "bob", -1, 100, -1);
    const CStringUtf8 column("player");
    EXPECT_TRUE(CTournamentPlayerComparator(t, column, true)(b, a));
    EXPECT_TRUE(CTournamentPlayerComparator(t, column, true, true)(a, b));
    EXPECT_EQ(Zevaz::forms::shownPlayerName(b, true), "bob");  // no display name

    // Two entries of one player with equal everything get different ranks.
    auto first = player(7, "same", -1, 100, -1);
    auto second = first;
    // The ranks are keyed by player id and entry index. Without a different index both entries
    // would share the key {7, 0} and the result could not hold four ranks.
    second.plEntryIdx = 1;
    const auto ranks = Zevaz::forms::computePlayerRanks({a, first, b, second}, t, false);
    ASSERT_EQ(ranks.size(), 4u);
    EXPECT_NE(ranks.at({7, 0}), ranks.at({7, 1}));
    // Ranks 1 to 4 add up to 10. The sum is compared because all four players have 100 chips, so
    // the test does not fix which of them gets which rank.
    EXPECT_EQ(ranks.at({1, 0}) + ranks.at({2, 0}) + ranks.at({7, 0}) + ranks.at({7, 1}), 10u);
}

// Irreflexive, asymmetric, transitive, with transitive incomparability, over random rows.
TEST(TournamentPlayerOrder, EveryColumnIsAStrictWeakOrder) {
    // The seed is fixed, so a failing run of the same build can be repeated with the same rows.
    std::mt19937 random(53);
    auto pick = [&random](int n) { return static_cast<int>(random() % n); };
    std::vector<CPlayerInTournamentInfo> rows;
    // Ids run from 0 to 12 over 40 rows, so each occurs at least three times, and the other fields
    // come from a handful of values. Ties and odd mixtures, such as a player in play with a place,
    // are therefore frequent, and they are where an order tends to break.
    for (std::uint32_t i = 0; i < 40; ++i) {
        auto p =
            player(i % 13, pick(2) ? "a" : "b", pick(2) ? -1 : pick(3), pick(4) * 100, pick(4) - 1);
        p.expectedPlace = pick(3) - 1;
        p.mainPrizeAmount = pick(3) * 50;
        p.wonTicket = pick(4) == 0;
        p.bntyPrize = pick(3);
        p.bntyKnockoutReward = pick(3);
        p.playerCountry = pick(2) ? "X" : "Y";
        p.displayName = pick(2) ? "d" : "";
        rows.push_back(p);
    }
    CTournamentInfoEx t;
    // A ticket worth 50 equals one of the cash prizes drawn above (0, 50 or 100), so ticket and
    // cash winners can tie.
    t.ticketPrice = 50;
    // Six columns in two directions over 40 x 40 x 40 triples make 768,000 combinations, so a few
    // more rows cost much more time. "city" has no order and must pass as well, with all rows
    // equal.
    for (const char* name : {"player", "rank", "prize", "bounty", "country-flag", "city"}) {
        for (bool ascending : {true, false}) {
            const CStringUtf8 column(name);
            const CTournamentPlayerComparator less(t, column, ascending, true);
            // Equal here means that neither row comes before the other, which is how std::sort
            // sees it; the fields may still differ.
            auto equal = [&less](const auto& x, const auto& y) {
                return !less(x, y) && !less(y, x);
            };
            for (const auto& x : rows) {
                EXPECT_FALSE(less(x, x)) << name;
                for (const auto& y : rows) {
                    if (less(x, y)) {
                        EXPECT_FALSE(less(y, x)) << name;
                    }
                    for (const auto& z : rows) {
                        if (less(x, y) && less(y, z)) {
                            EXPECT_TRUE(less(x, z)) << name;
                        }
                        // If x ties with y and y with z while x came before z, the result of a
                        // sort would depend on which pairs it happened to compare.
                        if (equal(x, y) && equal(y, z)) {
                            EXPECT_TRUE(equal(x, z)) << name;
                        }
                    }
                }
            }
        }
    }
}

CTournamentPrizeDistribution prizeRow(std::uint32_t from, std::int64_t prize) {
    CTournamentPrizeDistribution row;
    row.placeFrom = from;
    row.placeTo = from;
    row.mainPrizeAmount = prize;
    return row;
}

// The two 300 rows stand with place 2 before place 1, so merely keeping the input order would give
// 0, 2, 1, 3 for falling prizes. The expected 0, 1, 2, 3 needs the place as tie-breaker, and
// rising prizes turn that around too. The -5 sorts as a plain number, below the rest.
TEST(PrizeDistributionOrder, PrizeThenPlaceInTheOtherDirection) {
    const std::vector<CTournamentPrizeDistribution> rows = {prizeRow(2, 300), prizeRow(0, 500),
                                                            prizeRow(1, 300), prizeRow(3, -5)};
    const struct {
        const char* column;
        bool ascending;
        std::vector<std::uint32_t> places;
    } cases[] = {
        {"prize", false, {0, 1, 2, 3}},
        {"prize", true, {3, 2, 1, 0}},
        {"place", true, {0, 1, 2, 3}},
        {"place", false, {3, 2, 1, 0}},
    };
    for (const auto& c : cases) {
        auto sorted = rows;
        const CStringUtf8 column(c.column);
        Zevaz::forms::sortPrizeDistribution(
            sorted.begin(), sorted.end(),
            Zevaz::forms::PrizeDistributionComparator(column, c.ascending));
        std::vector<std::uint32_t> places;
        for (const auto& row : sorted)
            places.push_back(row.placeFrom);
        EXPECT_EQ(places, c.places) << c.column << c.ascending;
    }
    const CStringUtf8 other("other");
    EXPECT_FALSE(Zevaz::forms::PrizeDistributionComparator(other, true)(rows[0], rows[1]));
}

// The letters are character codes held in integers. 'S' is shown as 'G', and bit 9 of the flags
// turns 'R' into 'L' but leaves 'G' alone. Zero and an unknown letter both end as 'U', which has
// an empty qualifier.
TEST(TournamentLobbyState, LettersAndQualifiers) {
    const struct {
        std::int32_t state;
        std::uint32_t flags;
        std::int32_t lobbyState;
        const char* qualifier;
    } cases[] = {
        {'A', 0, 'A', "[state=A]"},
        {'G', 0, 'G', "[state=G]"},
        {'S', 0, 'G', "[state=G]"},
        {'R', 0, 'R', "[state=R]"},
        {'R', 1u << 9, 'L', "[state=L]"},
        {'G', 1u << 9, 'G', "[state=G]"},
        {'C', 0, 'C', "[state=C]"},
        {'D', 0, 'D', "[state=D]"},
        {0, 0, 'U', ""},
        {'X', 0, 'U', ""},
    };
    for (const auto& c : cases) {
        Zevaz::CTournamentInfo t;
        t.state = c.state;
        t.tournamentFlags = c.flags;
        EXPECT_EQ(Zevaz::forms::tournamentStateEx(t), c.lobbyState) << c.state;
        EXPECT_EQ(Zevaz::forms::tournamentStateSuffix(Zevaz::forms::tournamentLobbyState(t)),
                  c.qualifier);
    }
    // The order of the list is compared too. 'U' is not in it, and neither is 'S', which shares
    // the state 'G'.
    EXPECT_EQ(Zevaz::forms::allTournamentLobbyStates(),
              (std::vector<std::int32_t>{'A', 'G', 'L', 'R', 'C', 'D'}));
}

}  // namespace
