// A table the player closes during a hand, at a game room of our own: the room confirms the
// leave and sends no further state, and the client writes the hand up to where he left it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/games/HandHistoryKeeper.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "game/history/GameHistory.h"
#include "handhistory/writer/HandHistoryWriter.h"
#include "protocol/catalogue/FieldKeys.h"
#include "tests/datamodel/model_fixture.h"
#include "tests/handhistory/hand_start.h"
#include "tests/support/TempDir.h"
#include "tests/support/hands/RecordedHands.h"

namespace vztest {
namespace {

using kel::base::CStringUtf8;
using namespace Zevaz;
namespace fs = std::filesystem;

constexpr std::uint32_t kServerId = 9;

class HandHistoryOfATableLeft : public ModelTest {};

TEST_F(HandHistoryOfATableLeft, TheLeaveConfirmedWritesTheHandUpToTheLastStateShown) {
    CTestRoom lobby;
    CTestRoom game;
    game.answerWith(keys::LeaveTable::tableId.typeId, cdm::mtResult);
    std::unique_ptr<cdm::CClientDataModel> model = connectTo(lobby, options());
    model->handHistory().setHandHistoryService(std::make_shared<hh::CHandHistoryService>(
        [] { return CStringUtf8("2024-03-05 10:07:09"); }));
    CTempDir dir;
    model->handHistory().setHandHistorySettings(true, CStringUtf8(dir.path().string().c_str()), 30);
    model->session().setLoginName(CStringUtf8("demo"));

    // The side-pot hand up to its flop: the player's cards written, the rest not yet.
    CRecordedHand hand = withHandStart(holdemSidePotHand());
    const auto flop = std::find_if(hand.states.begin(), hand.states.end(),
                                   [](const auto& s) { return s.state->desk.cards.size() == 3; });
    ASSERT_NE(flop, hand.states.end());
    hand.states.erase(flop + 1, hand.states.end());
    CTableInfo table = hand.table;
    table.gameServerId = kServerId;
    model->serverInfos().update(gameServerInfo(kServerId, game), "game", roomAddress(game));
    model->tablesStore().applyTableInfo(table);
    cdm::CServerRef server(
        model->serverManager().getOrCreateServerByAddress(roomAddress(game), 0, true, false));
    ASSERT_TRUE(eventually([&] { return server.server()->isReady(); }));
    for (const auto& message : gameStateMessages(hand))
        game.push(*message);
    const std::uint32_t gameId = hand.states.back().state->gameId;
    ASSERT_TRUE(
        eventually([&] { return model->gamesStore().stepCount(gameId) >= hand.states.size(); }));
    const fs::path folder = dir.path() / "demo";
    const std::vector<std::string> opened = historyFileLines(folder);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), "Dealt to demo [8d 9d]");

    int requester = 0;
    model->tableRequests().requestUnsubscribeTable(table.tableId, 0, &requester);
    ASSERT_TRUE(eventually([&] { return model->gamesStore().getGameInfo(gameId).written; }));
    const std::vector<std::string> lines = historyFileLines(folder);
    const std::vector<std::string> closing(lines.begin() + static_cast<long>(opened.size()),
                                           lines.end());
    // What the table showed after his cards, and his leaving; no summary of a hand not over.
    const std::vector<std::string> expected = {
        "player3: raises 97 to 97",       "player4: folds",     "player5: calls 97",
        "demo: raises 400 to 400",        "player1: folds",     "player2: folds",
        "player3: calls 3 and is all-in", "player5: calls 303", "*** FLOP *** [Qd 7c Jh]",
        "demo leaves the table",
    };
    EXPECT_EQ(closing, expected);
    server.release();
}

}  // namespace
}  // namespace vztest
