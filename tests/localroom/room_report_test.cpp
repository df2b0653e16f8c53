#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/events/AnimationEvent.h"
#include "tests/support/room/RoomReport.h"
#include "tests/support/room/TableDealer.h"

namespace vztest {
namespace {

constexpr std::uint32_t kPlayer = 11;

// The report of each hand tells what the room dealt: the seats with their stacks, the blinds,
// the player's cards, the board, the hands shown and who collected what, in dollars.
TEST(RoomReports, EachHandsReportTellsWhatTheRoomDealt) {
    Zevaz::CTableInfo table;
    table.tableId = 101;
    table.name = "Orion";
    table.MT = 'R';
    table.smallBlind = 25;
    table.bigBlind = 50;
    CDealerTable setup;
    setup.tableId = table.tableId;
    setup.smallBlind = table.smallBlind;
    setup.bigBlind = table.bigBlind;
    setup.losersChoose = true;
    std::unique_ptr<ITableDealer> dealer = makePokerTable(setup, 7, 300);
    // The player's seat plays as the room's players do.
    ASSERT_TRUE(dealer->seat(0, kPlayer, "demo", 4000, true, 1));
    ASSERT_TRUE(dealer->seat(2, 12, "Mirel", 5000, true, 1));
    ASSERT_TRUE(dealer->seat(4, 13, "Ansel", 6000, true, 1));
    CRoomReports reports(kPlayer);
    struct CDealt {
        std::string cards, board;
        std::map<std::string, std::int64_t> won;
        std::vector<std::pair<std::string, std::int64_t>> collected;
    };
    std::map<std::uint32_t, CDealt> dealt;
    while (dealer->handsCompleted() < 12) {
        const std::optional<CTableStep> step = dealer->advance();
        ASSERT_TRUE(step);
        const Zevaz::CClientGameStateBase& state = *step->table;
        CDealt& hand = dealt[state.gameId];
        if (hand.cards.empty() && !state.seats[0].cards.empty())
            hand.cards = cardsText(state.seats[0].cards.cards());
        if (!state.desk.cards.empty())
            hand.board = cardsText(state.desk.cards);
        for (const Zevaz::CAnimationEvent& event : step->events)
            if (event.type == Zevaz::anim::kPotToPlayer && !event.isUncalledBet()) {
                hand.won[state.seats[event.seatIdx].nk.c_str()] += event.funds;
                hand.collected.emplace_back(state.seats[event.seatIdx].nk.c_str(), event.funds);
            }
        reports.follow(table, false, *step);
    }
    const auto dollars = [](std::int64_t cents) {
        char text[32];
        std::snprintf(text, sizeof text, "$%lld.%02lld", static_cast<long long>(cents / 100),
                      static_cast<long long>(cents % 100));
        std::string out = text;
        // Whole dollars are written without cents.
        return out.substr(out.size() - 3) == ".00" ? out.substr(0, out.size() - 3) : out;
    };
    std::uint32_t shown = 0;
    for (const auto& [gameId, hand] : dealt) {
        if (hand.won.empty())
            continue;
        SCOPED_TRACE(gameId);
        const std::string* report = reports.find(gameId);
        ASSERT_NE(report, nullptr);
        EXPECT_NE(report->find("Hand #" + std::to_string(gameId)), std::string::npos);
        EXPECT_NE(report->find("Orion, blinds $0.25/$0.50"), std::string::npos) << *report;
        EXPECT_NE(report->find("Seat 1: demo ("), std::string::npos) << *report;
        EXPECT_NE(report->find(": posts small blind $0.25"), std::string::npos) << *report;
        EXPECT_NE(report->find("Dealt to demo " + hand.cards), std::string::npos) << *report;
        if (!hand.board.empty())
            EXPECT_NE(report->find("Board " + hand.board), std::string::npos) << *report;
        std::int64_t pot = 0;
        for (const auto& [winner, amount] : hand.collected) {
            EXPECT_NE(report->find(winner + " collected " + dollars(amount) + " from pot"),
                      std::string::npos)
                << *report;
            pot += amount;
        }
        for (const auto& [winner, amount] : hand.won)
            EXPECT_NE(report->find(winner + " won " + dollars(amount)), std::string::npos)
                << *report;
        EXPECT_NE(report->find("Total pot " + dollars(pot)), std::string::npos) << *report;
        shown += report->find(": shows [") != std::string::npos ? 1 : 0;
    }
    EXPECT_GT(shown, 0u) << "some hand went to the showdown";
    EXPECT_EQ(reports.find(7), nullptr);
}

}  // namespace
}  // namespace vztest
