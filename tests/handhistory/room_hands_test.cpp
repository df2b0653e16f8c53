/*
 * Plays hands at a test dealer's table, passes each step to the data model as a protocol message
 * and compares the written history with what the test noted from the same steps. The notes, one
 * CDealtHand per game id, come straight from the dealer's state and never pass through the model,
 * so a mistake on the client's side cannot creep into both. Once four hands are complete, the text
 * is cut up by hand and each finished hand is checked against its notes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/games/HandHistoryKeeper.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "game/events/AnimationEvent.h"
#include "game/history/GameHistory.h"
#include "handhistory/writer/HandHistoryWriter.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/Currency.h"
#include "tests/support/TempDir.h"
#include "tests/support/hands/RecordedHands.h"
#include "tests/support/room/TableDealer.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz;
namespace fs = std::filesystem;

constexpr std::uint32_t kPlayer = 11;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An amount as the history writes it at the table, in its money.
std::string money(std::int64_t amount) {
    // Expected amounts go through formatFunds themselves, so the test checks which amount stands
    // where and not how money is formatted. The 'R' matches the table's MT.
    return formatFunds(amount, 'R', true, true, false).c_str();
}

// What the room dealt in one hand, as the test reads it off the room's own steps.
struct CDealtHand {
    std::string holeCards;
    std::string board;
    // Stays empty until someone is paid, which is how the checks below recognise a hand still
    // being played.
    std::map<std::string, std::int64_t> won;  // by nickname
    std::vector<std::string> shown;           // "Mirel: shows [..]", hands opened unasked
    std::int64_t rake = 0;
};

// The hands the room's dealer deals, received as the player's client receives them, are
// written whole: the player's cards, the board and the winners the room dealt, in the
// table's money.
TEST(HandHistoryOfTheRoomsHands, EachHandDealtToThePlayerIsWrittenWhole) {
    vztest::CTempDir dir;
    cdm::CClientDataModel model{cdm::CClientDataModelOptions{}};
    model.handHistory().setHandHistoryService(std::make_shared<hh::CHandHistoryService>(
        [] { return CStringUtf8("2024-03-05 10:07:09"); }));
    model.handHistory().setHandHistorySettings(true, CStringUtf8(dir.path().string().c_str()), 30);
    model.session().setLoginName(CStringUtf8("demo"));
    CTableInfoPermanent table;
    table.tableId = 7;
    table.name = "Orion";
    table.GT = 'H';
    table.PType = 'U';
    table.MT = 'R';
    table.smallBlind = 25;
    table.bigBlind = 50;
    table.seats = 6;
    model.tablesStore().setTablePermanentInfo(table);

    vztest::CDealerTable setup;
    setup.tableId = table.tableId;
    setup.smallBlind = 25;
    setup.bigBlind = 50;
    setup.losersChoose = true;
    std::unique_ptr<vztest::ITableDealer> dealer = vztest::makePokerTable(setup, 42, 100);
    // Seat indexes start at 0 while the history counts from 1, so the player at index 0 is
    // expected as "Seat 1".
    ASSERT_TRUE(dealer->seat(0, kPlayer, "demo", 5000, false, 1));
    ASSERT_TRUE(dealer->seat(2, 12, "Mirel", 5000, true, 1));
    ASSERT_TRUE(dealer->seat(4, 13, "Ansel", 5000, true, 1));
    std::map<std::uint32_t, CDealtHand> dealt;
    // The limit of 600 steps ends the loop even if four hands never complete; the check after it
    // then fails instead of the test running on forever.
    for (int i = 0; i < 600 && dealer->handsCompleted() < 4; ++i) {
        std::optional<vztest::CTableStep> step = dealer->advance();
        // The player checks or calls and shows at the end.
        for (const std::int32_t code :
             {vztest::action::kCheck, vztest::action::kCall, vztest::action::kShowCards})
            if (!step && dealer->humanToAct() == kPlayer)
                step = dealer->act(kPlayer, code, 0, {});
        ASSERT_TRUE(step) << "the table stopped";
        const CClientGameStateBase& seen = *step->table;
        // Creates the notes at the first step of a game id, so a new hand needs no separate
        // handling.
        CDealtHand& hand = dealt[seen.gameId];
        const std::vector<std::int32_t>& own = seen.seats[0].cards.cards();
        // Taken once, from the first state with two cards, so later changes to the seat's cards do
        // not alter the note.
        if (hand.holeCards.empty() && own.size() == 2)
            hand.holeCards = vztest::historyCardList(own);
        // Each longer board replaces the one before, so the last one seen remains; an empty desk
        // is skipped so that it cannot wipe the note.
        if (!seen.desk.cards.empty())
            hand.board = vztest::historyCardList(seen.desk.cards);
        for (const CAnimationEvent& event : step->events) {
            // An uncalled bet going back to its owner is not a win. Counting it would raise both
            // the amount collected and the total pot expected below.
            if (event.type == anim::kPotToPlayer && !event.isUncalledBet())
                hand.won[seen.seats[event.seatIdx].nk.c_str()] += event.funds;
            if (event.type == anim::kPlayerShowCards)
                hand.shown.push_back(
                    std::string(seen.seats[event.seatIdx].nk.c_str()) + ": shows " +
                    vztest::historyCardList(seen.seats[event.seatIdx].cards.cards()));
        }
        // The rake is noted from a state with tableState 3 and stays 0 until one arrives.
        if (seen.tableState == 3)
            hand.rake = seen.desk.rake;
        // The message is made for the player's own seat and the model is fed from its fields, so
        // the model gets what that seat is sent and not the dealer's step itself.
        const std::unique_ptr<CMessage> message = step->messageFor(dealer->seatOf(kPlayer));
        ASSERT_EQ(message->typeId(), keys::GameState::gameState.typeId);
        model.applyGameState(message->holder(keys::GameState::gameState).m_value,
                             cdm::listValues(message->get(keys::GameState::events)));
    }
    ASSERT_GE(dealer->handsCompleted(), 4u);

    const fs::path folder = dir.path() / "demo";
    ASSERT_TRUE(fs::exists(folder));
    std::string text;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // The date comes from the fixed clock, and the name holds nothing that differs between
        // hands. As names in a folder are unique, this also means that all the hands share one
        // file.
        EXPECT_EQ(entry.path().filename().string(), "HH20240305 Orion (#7) - " + money(25) + "-" +
                                                        money(50) +
                                                        " - Real Money No Limit Hold'em.txt");
        text += readAll(entry.path());
    }
    for (const auto& [gameId, hand] : dealt) {
        if (hand.won.empty())
            continue;  // not over yet
        SCOPED_TRACE(gameId);
        // The colon ends the number, so a search for hand 12 does not stop at hand 123.
        const std::size_t begins = text.find("VostraZevaz Hand #" + std::to_string(gameId) + ":");
        ASSERT_NE(begins, std::string::npos) << text;
        const std::size_t ends = text.find("VostraZevaz Hand #", begins + 1);
        // For the last hand no further header is found and ends is npos; the length is then larger
        // than the text, and substr stops at its end.
        const std::string one = text.substr(begins, ends - begins);
        // The header is expected to name 50 and 100, twice the blinds, while the file name and the
        // posting lines give the blinds of 25 and 50.
        EXPECT_NE(one.find("Hold'em No Limit (" + money(50) + "/" + money(100) + ")"),
                  std::string::npos)
            << one;
        EXPECT_NE(one.find("Seat 1: demo ("), std::string::npos) << one;
        EXPECT_NE(one.find(": posts small blind " + money(25) + "\r\n"), std::string::npos) << one;
        EXPECT_NE(one.find(": posts big blind " + money(50) + "\r\n"), std::string::npos) << one;
        EXPECT_NE(one.find("Dealt to demo " + hand.holeCards + "\r\n"), std::string::npos) << one;
        EXPECT_NE(one.find("*** SUMMARY ***\r\n"), std::string::npos) << one;
        if (!hand.board.empty())
            EXPECT_NE(one.find("Board " + hand.board + "\r\n"), std::string::npos) << one;
        // The total pot is what the winners received plus the rake: with 285 collected and a rake
        // of 15, the summary must say 300.
        std::int64_t paid = hand.rake;
        for (const auto& [winner, amount] : hand.won) {
            EXPECT_NE(one.find(winner + " collected " + money(amount) + " from pot"),
                      std::string::npos)
                << one;
            paid += amount;
        }
        // The pot as paid, with or without a show down; the hands opened at the show down
        // with their cards; a summary line for each seat that says how it ended.
        EXPECT_NE(one.find("Total pot " + money(paid) + " | Rake " + money(hand.rake) + " \r\n"),
                  std::string::npos)
            << one;
        for (const std::string& shows : hand.shown)
            EXPECT_NE(one.find(shows + " ("), std::string::npos) << shows << "\n" << one;
        const std::size_t summary = one.find("*** SUMMARY ***");
        // Only lines from the summary on are read, because the hand's opening also has lines
        // starting with "Seat ", which say nothing of how a seat ended.
        std::istringstream lines(one.substr(summary));
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("Seat ", 0) != 0)
                continue;
            bool told = false;
            for (const char* end : {" folded ", " showed ", " mucked", " collected (", " lost"})
                told = told || line.find(end) != std::string::npos;
            EXPECT_TRUE(told) << line;
        }
    }
    // The loop over shown hands passes when there are none, so this makes sure that at least one
    // hand really tested those lines.
    const auto shownAtAll = [&dealt] {
        for (const auto& entry : dealt)
            if (!entry.second.shown.empty())
                return true;
        return false;
    };
    EXPECT_TRUE(shownAtAll()) << "no hand went to a show down";
}

}  // namespace
