/*
 * Plays short heads-up hands through the games store and the hand-history writer and checks which
 * text ends up in the file. A HandScript carries only what differs between cases; writeScript
 * wraps it in a fixed hand of four states, runs the writer after each one and reads the file back.
 * Each case has its own model and temporary folder, so no text carries over from one case to the
 * next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/tables/TablesStore.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "handhistory/writer/HandHistoryWriter.h"
#include "tests/support/TempDir.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz;

constexpr std::uint32_t kGame = 9100;

// The code decides the wording: in the cases below 1 gives "folds", 3 is a call, and 20 has no
// name, so it comes out as "unknown" followed by the amount.
CAnimationEvent actionEvent(std::uint32_t seat, std::int32_t code, std::int64_t amount) {
    CAnimationEvent e(anim::kPlayerAction);
    e.seatIdx = seat;
    e.action = code;
    e.funds = amount;
    return e;
}

// The pot's index travels in the action field, which holds the action code in a player action.
// Index 0 reads "main pot", or plain "pot" when there is just one; index 1 of two reads "side
// pot", index 2 of three "side pot-2".
CAnimationEvent potEvent(std::uint32_t seat, std::int64_t amount, std::int32_t pot) {
    CAnimationEvent e(anim::kPotToPlayer);
    e.seatIdx = seat;
    e.funds = amount;
    e.action = pot;
    return e;
}

// A heads-up hold'em hand made by hand: the start, the deal with the small blind, then a
// state with the case's events and board, and the end with the case's pot events.
struct HandScript {
    std::vector<CAnimationEvent> afterDeal;
    std::vector<CardCode> board;
    // Counts the main pot too: 1 means a single pot, 2 a main pot and one side pot.
    std::size_t sidePots = 0;
    // These arrive with the last state, after the board was set, so a fold placed here counts as
    // made on the turn when the board has four cards.
    std::vector<CAnimationEvent> atEnd;
};

// Returns a new state on each call, so writeScript can change the stack or board of one without
// touching the others. Seat 0 is both dealer and client, which is why demo's cards are the open
// ones and his summary line says "(button) (small blind)".
std::shared_ptr<CClientGameState> headsUp(std::int32_t tableState, bool dealt) {
    auto s = std::make_shared<CClientGameState>(2);
    s->gameId = kGame;
    s->tableId = 601;
    s->tableState = tableState;
    s->dealerIdx = 0;
    s->clientIdx = 0;
    s->stepFunds = 10;
    for (std::uint32_t i = 0; i < 2; ++i) {
        CClientSeat& seat = s->seats[i];
        seat.id = 2001 + i;
        seat.nk = i == 0 ? "demo" : "player1";
        seat.stack = 1000;
        seat.flags = seat_flags::kDealt;
        // Codes rise by four per rank within a suit: 0, 4, 8 and 12 print as 2c 3c 4c 5c in the
        // turn case, so 47 and 51 are Ks and As. The opponent's cards stay hidden, as the client
        // would see them.
        if (dealt)
            seat.cards = CCardsSet(i == 0 ? std::vector<CardCode>{51, 47}
                                          : std::vector<CardCode>{kHiddenCard, kHiddenCard});
    }
    return s;
}

std::string writeScript(const HandScript& script) {
    cdm::CClientDataModel model{cdm::CClientDataModelOptions{}};
    CTableInfoPermanent table;
    table.tableId = 601;
    table.name = CStringUtf8("Lines");
    table.GT = 'H';
    table.PType = 'U';
    table.MT = 'P';
    table.seats = 2;
    table.smallBlind = 5;
    table.bigBlind = 10;
    model.tablesStore().setTablePermanentInfo(table);
    model.tablesStore().addGameKey(601, kGame, 0);

    std::vector<std::pair<std::vector<CAnimationEvent>, std::shared_ptr<CClientGameState>>> states;
    states.push_back({{}, headsUp(1, false)});
    auto deal = headsUp(1, true);
    // Stack and bet agree with the event sent along: 1000 less the blind of 5 leaves 995.
    deal->seats[0].stack = 995;
    deal->seats[0].bet = 5;
    states.push_back({{actionEvent(0, 6, 5)}, deal});
    auto middle = headsUp(1, true);
    middle->desk.cards = script.board;
    // A count of 0 leaves the list empty, as in the cases that pay no pot.
    middle->sidePots.assign(script.sidePots, 10);
    middle->desk.addFundsToPot(20);
    states.push_back({script.afterDeal, middle});
    auto end = headsUp(3, true);
    end->desk.cards = script.board;
    end->sidePots.assign(script.sidePots, 10);
    states.push_back({script.atEnd, end});

    vztest::CTempDir dir;
    const CStringUtf8 folder((dir.path() / "demo").string().c_str());
    // The writer is built anew for each state, so nothing can carry over in its own members from
    // one state to the next.
    for (const auto& [events, state] : states) {
        model.gamesStore().appendGameState(events, *state);
        hh::CHandHistoryWriter(Zevaz::gui::tableModelPartsOf(&model), table, {}, kGame, [] {
            return CStringUtf8("2024-03-05 10:07:09");
        }).onGameState(folder);
    }
    std::string text;
    if (std::filesystem::exists(dir.path() / "demo")) {
        for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "demo")) {
            std::ifstream in(entry.path(), std::ios::binary);
            // This replaces the text rather than adding to it, which suits a script of one hand at
            // one table, with one file. If no folder was made, the text stays empty.
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return text;
}

TEST(HandHistoryLines, LineCases) {
    const std::vector<CardCode> turn = {0, 4, 8, 12};
    struct Case {
        const char* name;
        HandScript script;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {"an action the table does not name",
         {{actionEvent(1, 20, 7)}, {}, 0, {}},
         {"player1: unknown 7\r\n"},
         {}},
        {"a fold before any street",
         {{actionEvent(1, 1, 0)}, {}, 0, {}},
         {"player1: folds\r\n", "Seat 2: player1 folded before Flop (didn't bet)\r\n"},
         {}},
        {"a fold after the turn",
         {{}, turn, 0, {actionEvent(1, 1, 0)}},
         {"*** TURN *** [2c 3c 4c] [5c]\r\n",
          "Seat 2: player1 folded on the Turn (didn't bet)\r\n"},
         {}},
        {"a call of nothing writes no line but counts as money in",
         {{actionEvent(1, 3, 0), actionEvent(1, 1, 0)}, {}, 0, {}},
         {"Seat 2: player1 folded before Flop \r\n"},
         {"calls", "(didn't bet)"}},
        {"one pot",
         {{}, {}, 1, {potEvent(0, 15, 0)}},
         {"demo collected 15 from pot\r\n", "Seat 1: demo (button) (small blind) collected (15)"},
         {}},
        {"two pots",
         {{}, {}, 2, {potEvent(0, 10, 0), potEvent(1, 5, 1)}},
         {"demo collected 10 from main pot\r\n", "player1 collected 5 from side pot\r\n"},
         {}},
        {"three pots",
         {{}, {}, 3, {potEvent(1, 5, 2)}},
         {"player1 collected 5 from side pot-2\r\n"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = writeScript(c.script);
        // Checked first because an empty text would pass every test for absent strings.
        ASSERT_NE(text.find("*** HOLE CARDS ***\r\nDealt to demo [As Ks]\r\n"), std::string::npos)
            << text;
        for (const std::string& line : c.present)
            EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
        for (const std::string& line : c.absent)
            EXPECT_EQ(text.find(line), std::string::npos) << line << "\n" << text;
    }
}

}  // namespace
