// The local room's fast-fold pool through the data model: the lobby lists the pool alone, a
// player sits there and, once he folds or his hand is over, is dealt the pool's next hand at
// once, at another of its tables, with his stack; every state comes as the pool's, for his
// entry. His money comes back when he leaves.

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/SessionRequests.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameState.h"
#include "protocol/records/TableInfo.h"
#include "tests/datamodel/model_fixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/room/LocalRoom.h"
#include "tests/support/room/RoomCertificates.h"

namespace vztest {
namespace fastfold {

using namespace Zevaz::cdm;
using Zevaz::CClientGameState;
using Zevaz::kNoSeat;

constexpr std::uint32_t kPool = kRoomFastFoldPoolId;
constexpr std::int64_t kBuyIn = 1000;
constexpr std::int64_t kBalance = 250000;
constexpr std::int32_t kFold = 1;
constexpr std::int32_t kCheck = 2;
constexpr std::int32_t kCall = 3;
constexpr std::int32_t kMuck = 11;
constexpr std::int32_t kFastFold = 27;

class LocalRoomFastFold : public ModelTest {
protected:
    void SetUp() override {
        certificates = ensureRoomCertificates(dir.file("room"));
        CLocalRoomOptions o;
        o.seed = 11;
        o.serverPem = certificates.serverPem.c_str();
        // The player's turns wait: the room's clock stands still.
        o.now = [this] { return roomClock.load(); };
        o.say = [this](const std::string& line) {
            const std::lock_guard<std::mutex> lock(saidMutex);
            said += line + "\n";
        };
        room = std::make_unique<CLocalRoom>(std::move(o));
        CClientDataModelOptions m = options();
        m.caCertificate = certificates.caPem.c_str();
        m.lobbyAddress = CServerAddress{"127.0.0.1", static_cast<std::uint32_t>(room->lobbyPort())};
        model = std::make_unique<CClientDataModel>(std::move(m));
        ASSERT_TRUE(waitForKind(*model, ntReady));
        model->sessionRequests().requestLogin("demo", "demo", "", '_', this);
        ASSERT_TRUE(waitForKind(*model, ntAuthorizationStateUpdated));
        ASSERT_TRUE(eventually([&] {
            const auto app = model->serverManager().findAppServer();
            return app != nullptr && app->isLoggedIn();
        }));
    }

    std::shared_ptr<const CClientGameState> last(std::uint32_t entry = 0) {
        take(*model);
        const std::uint32_t key = model->tablesStore().findGameKey(kPool, entry, false);
        return std::dynamic_pointer_cast<const CClientGameState>(
            model->gamesStore().lastState(key, false));
    }

    // The pool's table the room says it dealt him the hand at (0: not said).
    std::uint32_t tableOfHand(std::uint32_t gameId) {
        const std::string needle = " in the hand " + std::to_string(gameId) + " at the pool " +
                                   std::to_string(kPool) + " at its table ";
        std::uint32_t table = 0;
        eventually([&] {
            const std::lock_guard<std::mutex> lock(saidMutex);
            const std::size_t at = said.find(needle);
            if (at != std::string::npos)
                table = static_cast<std::uint32_t>(std::stoul(said.substr(at + needle.size())));
            return table != 0;
        });
        return table;
    }

    // The player's turn in a hand other than `after`; the state of it.
    std::shared_ptr<const CClientGameState> turn(std::uint32_t after = 0) {
        std::shared_ptr<const CClientGameState> found;
        eventually([&] {
            const auto state = last();
            if (!state || state->gameId == after || state->clientIdx == kNoSeat ||
                state->activeIdx != state->clientIdx || state->availableActions.empty())
                return false;
            found = state;
            return true;
        });
        return found;
    }

    void sitAtThePool() {
        model->lobbyRequests().requestTablesList('H', true, this);
        ASSERT_TRUE(waitForKind(*model, ntTablesListUpdated));
        model->tableRequests().requestSubscribeTable(kPool, 0, "", this);
        ASSERT_TRUE(eventually([&] {
            const auto state = last();
            return state && state->tableId == kPool && state->clientIdx == kNoSeat;
        })) << "the pool's empty table, before he sits";
        model->tableRequests().requestSitDown(kPool, 1, 0, kBuyIn, "", this);
        ASSERT_TRUE(eventually([&] { return room->balance('R') == kBalance - kBuyIn; }));
    }

    CTempDir dir{"vz-fastfold-"};
    CRoomCertificates certificates;
    std::atomic<std::int64_t> roomClock{1000000};
    // Before the room: it speaks until it is gone.
    std::mutex saidMutex;
    std::string said;  // what the room said, a line each
    std::unique_ptr<CLocalRoom> room;
    std::unique_ptr<CClientDataModel> model;
};

// The lobby's list holds the pool, as a fast-fold table with its entries and its players,
// and none of the tables behind it.
TEST_F(LocalRoomFastFold, TheListHoldsThePoolAloneWithItsPlayers) {
    model->lobbyRequests().requestTablesList('H', true, this);
    ASSERT_TRUE(waitForKind(*model, ntTablesListUpdated));
    const Zevaz::CTableInfo pool = model->tablesStore().getTableInfo(kPool);
    ASSERT_EQ(pool.tableId, kPool);
    EXPECT_NE(pool.tableFlags & Zevaz::table_flags::kFastFold, 0u);
    EXPECT_EQ(pool.ffMaxEntries, 2u);
    std::uint32_t players = 0;
    for (const CRoomTable& table : roomFastFoldTables()) {
        players += table.bots;
        if (table.poolId != 0)
            EXPECT_EQ(model->tablesStore().getTablePermanentInfo(table.info.tableId).tableId, 0u)
                << table.info.tableId << " is listed";
    }
    EXPECT_EQ(pool.plrs, players);
}

// A fold, a fast fold, or a hand played to its end: each time the next state is a new hand
// at another of the pool's tables, shown as the pool's, his stack as he left the last one;
// nothing reaches his balance until he leaves, and then all of it does.
TEST_F(LocalRoomFastFold, AFoldOrAHandsEndDealsThePoolsNextHandAtAnotherTable) {
    ASSERT_NO_FATAL_FAILURE(sitAtThePool());
    std::set<std::uint32_t> tablesPlayed;
    std::uint32_t gameId = 0;
    for (const std::int32_t leaving : {kFastFold, kFold, kCall}) {
        SCOPED_TRACE(leaving);
        auto state = turn(gameId);
        ASSERT_TRUE(state);
        EXPECT_EQ(state->tableId, kPool);
        EXPECT_EQ(state->playerEntryIdx, 0u);
        EXPECT_EQ(state->availableActions.count(kFastFold), state->availableActions.count(kFold))
            << "a fast fold wherever a fold is offered";
        const std::uint32_t table = tableOfHand(state->gameId);
        ASSERT_NE(table, 0u);
        EXPECT_TRUE(tablesPlayed.insert(table).second) << "a table of his again: " << table;
        gameId = state->gameId;
        std::int64_t stack = 0;
        if (leaving == kCall) {
            // Checked or called at each of his turns to the hand's end.
            std::pair<std::uint32_t, std::size_t> actedOn{0, 0};
            ASSERT_TRUE(eventually([&] {
                const auto now = last();
                if (!now || now->gameId != gameId)
                    return now != nullptr;
                const std::uint32_t key = model->tablesStore().findGameKey(kPool, 0, false);
                const std::pair<std::uint32_t, std::size_t> at{key,
                                                               model->gamesStore().stepCount(key)};
                if (now->clientIdx != kNoSeat && now->activeIdx == now->clientIdx &&
                    !now->availableActions.empty() && at != actedOn) {
                    actedOn = at;
                    const auto& can = now->availableActions;
                    const std::int32_t code = can.count(kMuck) != 0    ? kMuck
                                              : can.count(kCheck) != 0 ? kCheck
                                                                       : kCall;
                    model->tableRequests().requestPlayAction(kPool, 0, code, 0, {}, this);
                }
                return false;
            }));
        } else {
            stack = state->seats[state->clientIdx].stack;
            model->tableRequests().requestPlayAction(kPool, 0, leaving, 0, {}, this);
        }
        std::shared_ptr<const CClientGameState> next;
        ASSERT_TRUE(eventually([&] {
            next = last();
            return next && next->gameId != gameId && next->clientIdx != kNoSeat;
        }));
        EXPECT_NE(tableOfHand(next->gameId), table) << "the next hand at another table";
        if (leaving != kCall) {
            const Zevaz::CClientSeat& seat = next->seats[next->clientIdx];
            EXPECT_EQ(seat.stack + seat.bet, stack) << "his stack came with him";
        }
        EXPECT_EQ(room->balance('R'), kBalance - kBuyIn);
    }
    auto state = turn(gameId);
    ASSERT_TRUE(state);
    const std::int64_t stack = state->seats[state->clientIdx].stack;
    model->tableRequests().requestStandUpFromTable(kPool, 0, this);
    EXPECT_TRUE(eventually([&] { return room->balance('R') == kBalance - kBuyIn + stack; }))
        << room->balance('R');
    // Gone, he is no longer among the pool's players, though a hand he left still runs.
    // Asked again after each answer: on a busy machine the first may come before the room
    // has taken him off.
    EXPECT_TRUE(eventually([&] {
        model->lobbyRequests().requestTablesList('H', true, this);
        return waitForKind(*model, ntTablesListUpdated) &&
               model->tablesStore().getTableInfo(kPool).plrs == 12u;
    })) << model->tablesStore().getTableInfo(kPool).plrs;
}

// Fast folds round the pool's tables and back to one he played at: each shows the hand dealt
// after the one before, numbered above it as a room numbers the hands it deals, so the pool's
// newest game is the one in front whichever table dealt it.
TEST_F(LocalRoomFastFold, FastFoldsRoundThePoolBackToATableShowEachNewHand) {
    ASSERT_NO_FATAL_FAILURE(sitAtThePool());
    std::size_t poolTables = 0;
    for (const CRoomTable& table : roomFastFoldTables())
        poolTables += table.poolId == kPool ? 1 : 0;
    std::set<std::uint32_t> tablesPlayed;
    std::uint32_t gameId = 0;
    for (std::size_t k = 0; k <= poolTables; ++k) {
        SCOPED_TRACE(k);
        const auto state = turn(gameId);
        ASSERT_TRUE(state) << "no new hand after " << gameId;
        EXPECT_GT(state->gameId, gameId);
        tablesPlayed.insert(tableOfHand(state->gameId));
        gameId = state->gameId;
        model->tableRequests().requestPlayAction(kPool, 0, kFastFold, 0, {}, this);
    }
    EXPECT_EQ(tablesPlayed.size(), poolTables) << "came back to a table he played at";
}

// A second entry: subscribed with its index, it is offered a seat of its own to buy in at;
// bought in, it plays at another table than the first, each entry's states its own, and a fast
// fold moves it on as it moves the first.
TEST_F(LocalRoomFastFold, ASecondEntryBuysInAndPlaysBesideTheFirst) {
    ASSERT_NO_FATAL_FAILURE(sitAtThePool());
    const auto first = turn();
    ASSERT_TRUE(first);
    model->tableRequests().requestSubscribeTable(kPool, 1, "", this);
    bool offered = false;
    ASSERT_TRUE(eventually([&] {
        for (const auto& n : take(*model))
            offered |= n->kind() == ntTableSeatReserved && n->objectId() == kPool &&
                       n->uintParamNamed("playerEntryIdx") == 1;
        return offered;
    }));
    model->tableRequests().requestSitDown(kPool, 1, 0, kBuyIn, "", this);
    ASSERT_TRUE(eventually([&] { return room->balance('R') == kBalance - 2 * kBuyIn; }));
    std::shared_ptr<const CClientGameState> second;
    ASSERT_TRUE(eventually([&] {
        second = last(1);
        return second && second->clientIdx != kNoSeat && second->activeIdx == second->clientIdx &&
               second->availableActions.count(kFastFold) != 0;
    }));
    EXPECT_EQ(second->playerEntryIdx, 1u);
    EXPECT_EQ(second->seats[second->clientIdx].pei, 1u);
    EXPECT_NE(tableOfHand(second->gameId), tableOfHand(last(0)->gameId))
        << "each entry at a table of its own";
    const std::uint32_t was = second->gameId;
    model->tableRequests().requestPlayAction(kPool, 1, kFastFold, 0, {}, this);
    EXPECT_TRUE(eventually([&] {
        const auto now = last(1);
        return now && now->gameId != was && now->clientIdx != kNoSeat;
    }));
    EXPECT_EQ(last(0)->gameId, first->gameId) << "the first entry still plays its hand";
}

}  // namespace fastfold
}  // namespace vztest
