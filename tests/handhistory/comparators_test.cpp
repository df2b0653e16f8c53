// The hand history window's orders: every sort column with its tie-breaks, in both directions,
// and the record-only cell texts.

#include <gtest/gtest.h>

#include "game/format/TextFormatter.h"
#include "handhistory/window/HandHistoryRows.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::CHandHistoryRec;
using Zevaz::CHistoryPlayerInTournamentRec;
using namespace Zevaz::utils;

// Fills just the fields that the sort columns and cell texts below use. The cards come last with
// an empty default, as few cases need them.
CHandHistoryRec hand(std::uint32_t gameId, std::uint32_t tableId, const char* table,
                     const char* end, const char* result, std::int64_t pot,
                     std::vector<std::int32_t> cards = {}) {
    CHandHistoryRec h;
    h.gameId = gameId;
    h.tableId = tableId;
    h.tableName = table;
    h.gameEnd = end;
    h.result = result;
    h.gamePot = pot;
    h.handCards = std::move(cards);
    return h;
}

// A hand record is compared without a money type of its own, so the comparator asks this function
// by table id. Table 9 is the only one with 'D', which lets a pot case mix two types.
std::int32_t moneyTypeOf(std::uint32_t tableId) {
    return tableId == 9 ? 'D' : 'R';
}

TEST(HandHistoryComparator, EveryColumnWithItsTieBreaks) {
    const TableMoneyType money = moneyTypeOf;
    // Where the column itself should decide, several cases set the game ids against the expected
    // order, such as 9 before 1 for end times, so falling back to game ids too early would fail.
    // Results compare as text and not as numbers: '+' sorts before '-', hence "+10" comes before
    // "-5". For pots the money type outranks the amount, so 900 at table 9 comes before 10 at
    // table 1.
    struct Case {
        const char* column;
        CHandHistoryRec a;
        CHandHistoryRec b;
        const char* why;
    };
    // In each case a comes before b in ascending order.
    const Case cases[] = {
        {"table_name", hand(1, 1, "Alpha", "", "", 0), hand(2, 2, "Beta", "", "", 0),
         "names differ"},
        {"table_name", hand(5, 3, "Same", "", "", 0), hand(1, 4, "Same", "", "", 0),
         "same name: table ids"},
        {"table_name", hand(1, 3, "Same", "", "", 0), hand(5, 3, "Same", "", "", 0),
         "same table: game ids"},
        {"game_stamp", hand(9, 1, "T", "2024-01-01 10:00:00", "", 0),
         hand(1, 1, "T", "2024-01-02 10:00:00", "", 0), "end times"},
        {"game_stamp", hand(1, 1, "T", "2024-01-01 10:00:00", "", 0),
         hand(2, 1, "T", "2024-01-01 10:00:00", "", 0), "same end: game ids"},
        {"result", hand(9, 1, "T", "", "+10", 0), hand(1, 1, "T", "", "-5", 0),
         "result texts bytewise"},
        {"result", hand(1, 1, "T", "", "x", 0), hand(2, 1, "T", "", "x", 0),
         "same result: game ids"},
        {"hand_cards", hand(9, 1, "T", "", "", 0, {0, 1}), hand(1, 1, "T", "", "", 0, {12, 13}),
         "card texts"},
        {"hand_cards", hand(1, 1, "A", "", "", 0, {0}), hand(2, 2, "B", "", "", 0, {0}),
         "same cards: table name"},
        {"winners", hand(1, 2, "Z", "", "", 0), hand(2, 1, "A", "", "", 0), "game ids"},
        {"pot", hand(1, 9, "T", "", "", 900), hand(2, 1, "T", "", "", 10),
         "money types first ('D' before 'R')"},
        {"pot", hand(2, 1, "T", "", "", 10), hand(1, 1, "T", "", "", 900), "same type: amounts"},
        {"pot", hand(1, 1, "A", "", "", 10), hand(2, 2, "B", "", "", 10), "same pot: table name"},
        {"game_id", hand(1, 1, "Z", "", "", 0), hand(2, 1, "A", "", "", 0), "game ids"},
        {"unknown", hand(7, 1, "Z", "", "", 0), hand(8, 1, "A", "", "", 0), "game ids"},
    };
    for (const Case& c : cases) {
        // The cases share the same checks, so the trace is what names the column and rule that
        // failed.
        SCOPED_TRACE(std::string(c.column) + ": " + c.why);
        EXPECT_TRUE(CHandHistoryComparator(true, c.a, c.b, money).before(c.column));
        EXPECT_FALSE(CHandHistoryComparator(true, c.b, c.a, money).before(c.column));
        // Descending order is ascending with the two records swapped, and that includes the
        // tie-breaks.
        EXPECT_TRUE(CHandHistoryComparator(false, c.b, c.a, money).before(c.column));
        EXPECT_FALSE(CHandHistoryComparator(false, c.a, c.b, money).before(c.column));
        // A record must not come before itself. Standard sorting needs such a strict order, and a
        // comparator that answers true for equal records makes the behaviour undefined.
        EXPECT_FALSE(CHandHistoryComparator(true, c.a, c.a, money).before(c.column));
    }
}

TEST(HandHistoryComparator, SortsNewestFirstAndKeepsTiesStable) {
    std::vector<CHandHistoryRec> hands = {hand(1, 1, "T", "2024-01-01 10:00:00", "", 0),
                                          hand(3, 1, "T", "2024-01-03 10:00:00", "", 0),
                                          hand(2, 1, "T", "2024-01-03 10:00:00", "", 0)};
    // Hands 3 and 2 end at the same time. The game id tie-break is turned round together with the
    // column, so 3 comes first.
    sortHands(hands, "game_stamp", false, moneyTypeOf);
    EXPECT_EQ(hands[0].gameId, 3u);
    EXPECT_EQ(hands[1].gameId, 2u);
    EXPECT_EQ(hands[2].gameId, 1u);
}

CHistoryPlayerInTournamentRec tournament(std::uint32_t id, const char* name, const char* start,
                                         std::int32_t mt, std::int64_t buyIn,
                                         std::int32_t placeFrom, std::int64_t prize = 0,
                                         std::int64_t second = 0, bool ticket = false) {
    CHistoryPlayerInTournamentRec t;
    t.tournamentId = id;
    t.tournamentName = name;
    t.startDate = start;
    t.moneyType = mt;
    t.totalBuyIn = buyIn;
    t.placeFrom = placeFrom;
    // Both ends of the place range start out equal, which stands for a single place; a test that
    // wants a shared place sets them afterwards.
    t.placeTo = placeFrom;
    t.mainPrizeAmount = prize;
    t.secondPrizeAmount = second;
    t.isTicket = ticket;
    return t;
}

TEST(HistoryPlayerInTournamentComparator, EveryColumnWithItsTieBreaks) {
    // Outside the tournament column, the cases decided by the column itself name the first record
    // Z and the second A, so a comparison that went to names too early would fail. The prize
    // column has the longest chain: main amount, second amount, ticket, then name. Dates written
    // year first sort the same as text and as time.
    struct Case {
        const char* column;
        CHistoryPlayerInTournamentRec a;
        CHistoryPlayerInTournamentRec b;
        const char* why;
    };
    // In each case a comes before b in ascending order.
    const Case cases[] = {
        {"start", tournament(2, "Z", "2024-01-01", 'R', 0, 0),
         tournament(1, "A", "2024-02-01", 'R', 0, 0), "start dates"},
        {"start", tournament(2, "A", "2024-01-01", 'R', 0, 0),
         tournament(1, "B", "2024-01-01", 'R', 0, 0), "same start: names"},
        {"start", tournament(1, "A", "2024-01-01", 'R', 0, 0),
         tournament(2, "A", "2024-01-01", 'R', 0, 0), "same start and name: ids"},
        {"buy-in", tournament(1, "Z", "", 'D', 900, 0), tournament(2, "A", "", 'R', 10, 0),
         "money types"},
        {"buy-in", tournament(1, "Z", "", 'R', 10, 0), tournament(2, "A", "", 'R', 900, 0),
         "amounts"},
        {"buy-in", tournament(1, "A", "", 'R', 10, 0), tournament(2, "B", "", 'R', 10, 0),
         "same buy-in: names"},
        {"place", tournament(1, "Z", "", 'R', 0, 0), tournament(2, "A", "", 'R', 0, 4), "places"},
        {"place", tournament(1, "A", "", 'R', 0, 3), tournament(2, "B", "", 'R', 0, 3),
         "same place: names"},
        {"prize", tournament(1, "Z", "", 'R', 0, 0, 5), tournament(2, "A", "", 'R', 0, 0, 50),
         "main prizes"},
        {"prize", tournament(1, "Z", "", 'R', 0, 0, 5, 1), tournament(2, "A", "", 'R', 0, 0, 5, 2),
         "second prizes"},
        {"prize", tournament(1, "Z", "", 'R', 0, 0, 5, 1, false),
         tournament(2, "A", "", 'R', 0, 0, 5, 1, true), "the ticket comes last ascending"},
        {"prize", tournament(1, "A", "", 'R', 0, 0, 5, 1, true),
         tournament(2, "B", "", 'R', 0, 0, 5, 1, true), "same prize: names"},
        {"tournament", tournament(9, "A", "", 'R', 0, 0), tournament(1, "B", "", 'R', 0, 0),
         "names"},
        {"tournament", tournament(1, "A", "", 'R', 0, 0), tournament(2, "A", "", 'R', 0, 0),
         "same name: ids"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + ": " + c.why);
        // No money type function is passed here, unlike for hands, because the tournament record
        // carries its own.
        EXPECT_TRUE(CHistoryPlayerInTournamentComparator(true, c.a, c.b).before(c.column));
        EXPECT_FALSE(CHistoryPlayerInTournamentComparator(true, c.b, c.a).before(c.column));
        EXPECT_TRUE(CHistoryPlayerInTournamentComparator(false, c.b, c.a).before(c.column));
        EXPECT_FALSE(CHistoryPlayerInTournamentComparator(false, c.a, c.b).before(c.column));
        EXPECT_FALSE(CHistoryPlayerInTournamentComparator(true, c.a, c.a).before(c.column));
    }
}

TEST(HandHistoryCells, PlacesPrizesAndCards) {
    CHistoryPlayerInTournamentRec t = tournament(1, "A", "", 'R', 0, 0);
    // Places are stored from zero and shown from one, so 0 gives "1". Equal ends give one number,
    // while 2 and 4 give the range "3 - 5".
    EXPECT_EQ(tournamentPlaceText(t), "1");
    t.placeFrom = 2;
    t.placeTo = 4;
    EXPECT_EQ(tournamentPlaceText(t), "3 - 5");

    // The expected main prize comes from the formatter itself, so the checks below concern only
    // what is added to it and not how money is written.
    const CStringUtf8 main = Zevaz::utils::formatFunds(0, 'R', true, true, false);
    EXPECT_EQ(tournamentPrizeText(t, "Ticket"), main) << "no second prize, no ticket";
    t.secondPrizeAmount = -3;
    EXPECT_EQ(tournamentPrizeText(t, "Ticket"), main) << "a second prize below 1 adds nothing";
    // The second prize is still -3 here, so the ticket text is added because of the flag alone.
    t.isTicket = true;
    EXPECT_EQ(tournamentPrizeText(t, "Ticket"), main + " + Ticket");

    // Codes 0 to 51 pass through and the others become -1. Nothing is dropped, so the result keeps
    // its length and each card its position.
    EXPECT_EQ(shownCardCodes({0, 51, -1, 52, -7, 200}),
              (std::vector<std::int32_t>{0, 51, -1, -1, -1, -1}));
    // 99 is outside the card range and shows as ##, joined to the text of card 12 without a
    // separator.
    CHandHistoryRec h = hand(1, 1, "T", "", "", 0, {12, 99});
    EXPECT_EQ(handCardsText(h), Zevaz::cardCodeText(12) + "##");
}

}  // namespace
