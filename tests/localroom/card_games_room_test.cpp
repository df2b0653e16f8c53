// A hand of Chinese poker and a hand of rummy at the local room, played by the demo player
// through the client's data model: the tables are listed, he sits, his requests are the ones
// the table windows send (the rows as card indexes, rummy draws and discards by card index,
// a declaration in groups), and the client's own game states, led through each step's events,
// reach the states the room sent, to the results the windows show.

#include <algorithm>
#include <atomic>
#include <numeric>

#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/model/Notification.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameState.h"
#include "game/state/RummyClientGameState.h"
#include "protocol/catalogue/FieldKeys.h"
#include "tests/datamodel/model_fixture.h"
#include "tests/localroom/room_model_fixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/room/ChineseDealer.h"
#include "tests/support/room/LocalRoom.h"
#include "tests/support/room/RoomCertificates.h"

namespace vztest {
namespace {

using namespace Zevaz::cdm;
using Zevaz::CardCode;
using Zevaz::kNoSeat;

constexpr std::uint32_t kRummyTable = 107;
constexpr std::uint32_t kChineseTable = 108;
constexpr std::uint32_t kDemoSeat = 1;
constexpr std::int64_t kBuyIn = 800;
constexpr std::int64_t kPointValue = 10;  // the tables' small blind

class LocalRoomCardGames : public RoomModelTest {
protected:
    LocalRoomCardGames() : RoomModelTest("vz-localroom-cards-") {}

    void SetUp() override {
        CLocalRoomOptions o;
        o.seed = 5;
        o.handLimit = 1;
        ASSERT_NO_FATAL_FAILURE(startRoomAndLogIn(std::move(o)));
    }

    // Listed, seated with the least buy-in and watching.
    void sitAt(std::int32_t gameType, std::uint32_t table, std::uint32_t seats) {
        model->lobbyRequests().requestTablesList(gameType, true, this);
        ASSERT_TRUE(waitForKind(*model, ntTablesListUpdated));
        const Zevaz::CTableInfoPermanent info = model->tablesStore().getTablePermanentInfo(table);
        ASSERT_EQ(info.tableId, table);
        EXPECT_EQ(info.GT, gameType);
        EXPECT_EQ(info.seats, seats);
        model->tableRequests().requestSitDown(table, 1, kDemoSeat, kBuyIn, "", this);
        ASSERT_TRUE(eventually([&] { return room->balance('R') == 250000 - kBuyIn; }));
        model->tableRequests().requestSubscribeTable(table, 0, "", this);
        ASSERT_TRUE(waitForKind(*model, ntTableGoto));
    }

    template <class State>
    std::shared_ptr<const State> lastState(std::uint32_t table) {
        const std::uint32_t key = model->tablesStore().findGameKey(table, 0, false);
        return std::dynamic_pointer_cast<const State>(model->gamesStore().lastState(key, false));
    }

    // Every step of the game, the state before it led through its events, reaches it in the
    // player's cards: dealt, then arranged in rows.
    void expectStepsReplay(std::uint32_t gameId) {
        Zevaz::CGamesStore& store = model->gamesStore();
        kel::base::system::CCriticalSectionLock lock(store.lock());
        const Zevaz::CGameRecord* record = store.findGameRecord(gameId);
        ASSERT_NE(record, nullptr);
        ASSERT_GE(record->steps.size(), 3u);
        for (std::size_t k = 1; k < record->steps.size(); ++k) {
            const Zevaz::CClientGameStateBase& state = *record->steps[k]->state;
            std::unique_ptr<Zevaz::CClientGameStateBase> replayed =
                record->steps[k - 1]->state->clone();
            for (const Zevaz::CAnimationEvent& event : record->steps[k]->events) {
                replayed->applyEvent(event, state, nullptr);
                replayed->applyEventFrom(event, state);
            }
            const Zevaz::CClientSeat& mine = replayed->seats[kDemoSeat];
            EXPECT_EQ(mine.cards.cardCount(), state.seats[kDemoSeat].cards.cardCount())
                << "step " << k << ": " << state.toString().c_str();
        }
    }
};

TEST_F(LocalRoomCardGames, AChineseHandIsArrangedShownDownAndPaid) {
    sitAt('N', kChineseTable, 3);
    const std::int64_t chips = room->chipsAt(kChineseTable);
    std::shared_ptr<const Zevaz::CClientGameState> state;
    // Before the batch the table asks him whether he plays it; the room's players have said so.
    namespace sf = Zevaz::seat_flags;
    const auto asked = [](const Zevaz::CClientSeat& seat) {
        return seat.flags & (sf::kAsksParticipation | sf::kReadyToPlay);
    };
    ASSERT_TRUE(eventually([&] {
        take(*model);
        state = lastState<Zevaz::CClientGameState>(kChineseTable);
        return state && state->clientIdx == kDemoSeat && asked(state->seats[kDemoSeat]) != 0;
    }));
    EXPECT_EQ(state->tableState, 0);
    EXPECT_EQ(state->chineseBatch, 0u);
    EXPECT_EQ(state->chineseBatchTotal, CChineseDealer::kRoomBatchGames);
    EXPECT_EQ(asked(state->seats[kDemoSeat]), sf::kAsksParticipation);
    for (std::uint32_t seat = 0; seat < state->seats.size(); ++seat)
        if (seat != kDemoSeat && state->seats[seat].id != 0)
            EXPECT_EQ(asked(state->seats[seat]), sf::kAsksParticipation | sf::kReadyToPlay);
    model->tableRequests().requestPlayerGameCommand(kChineseTable, 0,
                                                    CChineseDealer::kConfirmPlaying, this);
    ASSERT_TRUE(eventually([&] {
        take(*model);
        state = lastState<Zevaz::CClientGameState>(kChineseTable);
        return state && state->clientIdx == kDemoSeat && state->activeIdx == kDemoSeat &&
               state->availableActions.count(21);
    }));
    EXPECT_EQ(state->chineseBatch, 1u);
    const std::vector<CardCode> cards = state->seats[kDemoSeat].cards.cards();
    ASSERT_EQ(cards.size(), 13u);
    // The rows as the window sends them: card indexes, -1 between the rows.
    const auto rows = CChineseDealer::botRows(cards);
    std::vector<std::int32_t> indexes;
    for (std::size_t r = 0; r < 3; ++r) {
        if (r > 0)
            indexes.push_back(-1);
        for (const std::size_t i : rows[r])
            indexes.push_back(static_cast<std::int32_t>(i));
    }
    model->tableRequests().requestPlayAction(kChineseTable, 0, 21, 0, {0, 1, 2, -1, 3},
                                             this);  // refused
    model->tableRequests().requestPlayAction(kChineseTable, 0, 21, 0, indexes, this);
    ASSERT_TRUE(eventually([&] {
        take(*model);
        state = lastState<Zevaz::CClientGameState>(kChineseTable);
        return room->handsCompleted(kChineseTable) == 1 && state && state->tableState == 3;
    }));

    // His rows as he sent them, everyone's shown down with their names, the points paid.
    const Zevaz::CCardsSet& mine = state->seats[kDemoSeat].cards;
    ASSERT_EQ(mine.groupCount(), 3u);
    for (std::size_t r = 0; r < 3; ++r) {
        std::vector<CardCode> sent;
        for (const std::size_t i : rows[r])
            sent.push_back(cards[i]);
        std::vector<CardCode> kept = mine.groupCards(r);
        std::sort(sent.begin(), sent.end());
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(kept, sent) << "row " << r;
    }
    ASSERT_EQ(state->chineseHandResults.size(), 1u);
    std::int32_t sum = 0;
    for (const auto& entry : state->chineseHandResults[0].results)
        sum += entry.points;
    EXPECT_EQ(sum, 0);
    EXPECT_EQ(state->chineseP2PResults.size(), 3u);
    for (std::uint32_t seat = 0; seat < 3; ++seat) {
        EXPECT_TRUE(state->seats[seat].cards.hiddenCards().empty()) << seat;
        EXPECT_FALSE(state->highCombinationName(seat, 0).isEmpty()) << seat;
    }
    const std::int32_t points = state->chinesePointsOfSeat(kDemoSeat).points;
    EXPECT_EQ(state->seats[kDemoSeat].stack, kBuyIn + points * kPointValue);
    EXPECT_EQ(room->chipsAt(kChineseTable), chips);
    expectStepsReplay(state->gameId);
}

// The Chinese table for two is the room's table whose record lets the seated player leave his
// answer before each batch to the room ("D"); the other Chinese poker tables say none. There
// his automatic answer, sent while asked, is his word: the batch is his without "I play".
TEST_F(LocalRoomCardGames, TheChineseTableForTwoLetsThePlayerAnswerItsBatchesAutomatically) {
    constexpr std::uint32_t kTwoSeats = 157;
    model->lobbyRequests().requestTablesList('N', true, this);
    ASSERT_TRUE(waitForKind(*model, ntTablesListUpdated));
    const std::pair<std::uint32_t, char> letters[] = {{108, '_'}, {kTwoSeats, 'D'}, {158, '_'}};
    for (const auto& [table, letter] : letters) {
        SCOPED_TRACE(table);
        const Zevaz::CTableInfoPermanent info = model->tablesStore().getTablePermanentInfo(table);
        ASSERT_EQ(info.tableId, table);
        EXPECT_EQ(info.chineseContinuousPlay, letter);
    }
    sitAt('N', kTwoSeats, 2);
    namespace sf = Zevaz::seat_flags;
    std::shared_ptr<const Zevaz::CClientGameState> state;
    const auto flagsNow = [&] {
        take(*model);
        state = lastState<Zevaz::CClientGameState>(kTwoSeats);
        return state && state->clientIdx == kDemoSeat ? state->seats[kDemoSeat].flags : 0u;
    };
    ASSERT_TRUE(eventually([&] { return (flagsNow() & sf::kAsksParticipation) != 0; }));
    EXPECT_EQ(flagsNow() & sf::kReadyToPlay, 0u);
    model->tableRequests().requestPlayerGameCommand(kTwoSeats, 0, CChineseDealer::kAutoConfirmOn,
                                                    this);
    ASSERT_TRUE(eventually([&] {
        const std::uint32_t flags = flagsNow();
        return (flags & sf::kReadyToPlay) != 0 || (state && state->chineseBatch != 0);
    }));
}

TEST_F(LocalRoomCardGames, ARummyHandIsDrawnDiscardedDeclaredAndPaid) {
    sitAt('A', kRummyTable, 6);
    std::pair<std::uint32_t, std::size_t> actedOn{0, 0};
    std::uint32_t draws = 0;
    std::uint32_t discards = 0;
    std::shared_ptr<const Zevaz::CRummyClientGameState> state;
    const std::int64_t chips = room->chipsAt(kRummyTable);
    ASSERT_TRUE(eventually(
        [&] {
            take(*model);
            // The state and its step number must belong together: a step arriving between the
            // reads would count as answered while its state was never seen.
            const std::uint32_t key = model->tablesStore().findGameKey(kRummyTable, 0, false);
            const std::size_t before = model->gamesStore().stepCount(key);
            state = lastState<Zevaz::CRummyClientGameState>(kRummyTable);
            const std::pair<std::uint32_t, std::size_t> at{key, model->gamesStore().stepCount(key)};
            if (at.second != before)
                return false;
            if (room->handsCompleted(kRummyTable) == 1 && state && state->rummyTableState == 4)
                return true;
            if (!state || state->clientIdx != kDemoSeat || state->activeIdx != kDemoSeat ||
                at == actedOn)
                return false;
            actedOn = at;
            const auto& can = state->availableActions;
            const std::size_t held = state->seats[kDemoSeat].cards.cardCount();
            if (can.count(30)) {
                // His cards as they lie, in one group.
                std::vector<std::int32_t> all(held);
                std::iota(all.begin(), all.end(), 0);
                model->tableRequests().requestPlayAction(kRummyTable, 0, 30, 0, all, this);
            } else if (can.count(34)) {
                model->tableRequests().requestPlayAction(kRummyTable, 0, 34, 0, {}, this);
                ++draws;
            } else if (can.count(31)) {
                model->tableRequests().requestPlayAction(
                    kRummyTable, 0, 31, 0, {static_cast<std::int32_t>(held - 1)}, this);
                ++discards;
            }
            return false;
        },
        std::chrono::seconds(60)));
    EXPECT_GT(draws, 0u);
    EXPECT_GT(discards, 0u);

    // The results: every hand open, the points of the losers paid to the winner.
    ASSERT_EQ(state->handResults.size(), 1u);
    const Zevaz::CRummyHandResults& result = state->handResults[0];
    std::int64_t funds = 0;
    std::uint32_t winners = 0;
    for (const auto& [seat, r] : result.results) {
        funds += r.funds;
        winners += r.type == 0 ? 1 : 0;
        EXPECT_EQ(state->seats[seat].auxValue, r.won) << "the seat shows its points";
        EXPECT_TRUE(state->seats[seat].cards.hiddenCards().empty()) << seat;
    }
    EXPECT_EQ(funds, 0);
    EXPECT_EQ(winners, 1u);
    const Zevaz::CRummySeatResult mine = result.resultOf(kDemoSeat);
    EXPECT_EQ(mine.type, 1u) << "he never finishes";
    EXPECT_EQ(mine.funds, -std::int64_t{mine.score} * kPointValue);
    EXPECT_EQ(state->seats[kDemoSeat].stack, kBuyIn + mine.funds);
    EXPECT_EQ(room->chipsAt(kRummyTable), chips);
}

// Sitting out at a rummy table: the seat is marked away and kept, the hands go on without
// him (a hand he was still dealt is played for him at once), and once he is back he is dealt
// the next hand again; his stack pays only for hands he was in.
class LocalRoomRummyAway : public LocalRoomCardGames {
protected:
    void SetUp() override {
        CLocalRoomOptions o;
        o.seed = 5;
        ASSERT_NO_FATAL_FAILURE(startRoomAndLogIn(std::move(o)));
    }
};

TEST_F(LocalRoomRummyAway, ARummyPlayerSittingOutIsDealtNoHandUntilHeIsBack) {
    sitAt('A', kRummyTable, 6);
    using State = Zevaz::CRummyClientGameState;
    namespace flags = Zevaz::seat_flags;
    std::shared_ptr<const State> state;
    // The table's state once the condition holds for it.
    const auto waitFor = [&](const std::function<bool(const State&)>& wanted) {
        return eventually(
            [&] {
                take(*model);
                state = lastState<State>(kRummyTable);
                return state && state->clientIdx == kDemoSeat && wanted(*state);
            },
            std::chrono::seconds(60));
    };
    const auto mine = [](const Zevaz::CClientGameStateBase& s) { return s.seats[kDemoSeat]; };
    model->tableRequests().requestGotoAway(kRummyTable, 0, this);
    ASSERT_TRUE(waitFor([&](const State& s) { return (mine(s).flags & flags::kSittingOut) != 0; }))
        << "the room takes the sit-out";
    const std::uint32_t awayIn = state->gameId;
    const std::uint32_t handsBefore = room->handsCompleted(kRummyTable);
    ASSERT_TRUE(eventually([&] {
        take(*model);
        return room->handsCompleted(kRummyTable) >= handsBefore + 2;
    })) << "the table plays on without him";
    take(*model);
    state = lastState<State>(kRummyTable);
    ASSERT_TRUE(state);
    const std::int64_t stackWhileAway = mine(*state).stack;
    EXPECT_EQ(mine(*state).id, model->currentPlayerId()) << "the seat stays his";

    model->tableRequests().requestReturnFromAway(kRummyTable, 0, this);
    ASSERT_TRUE(waitFor([&](const State& s) {
        return (mine(s).flags & (flags::kSittingOut | flags::kDealt)) == flags::kDealt &&
               s.rummyTableState == 2;
    })) << "he is back and dealt again";
    const std::uint32_t dealtIn = state->gameId;
    EXPECT_GE(mine(*state).cards.cardCount(), 13u);

    // Every hand between: dealt to the others and not to him, his seat away and his stack
    // untouched.
    Zevaz::CGamesStore& store = model->gamesStore();
    kel::base::system::CCriticalSectionLock lock(store.lock());
    std::uint32_t skipped = 0;
    for (std::uint32_t game = awayIn + 1; game < dealtIn; ++game) {
        const Zevaz::CGameRecord* record = store.findGameRecord(game);
        if (record == nullptr)
            continue;
        ++skipped;
        // Away when it began; the state telling he is back may close it.
        ASSERT_FALSE(record->steps.empty());
        EXPECT_NE(mine(*record->steps.front()->state).flags & flags::kSittingOut, 0u) << game;
        for (const auto& step : record->steps) {
            const Zevaz::CClientGameStateBase& s = *step->state;
            EXPECT_EQ(mine(s).flags & flags::kDealt, 0u) << "game " << game;
            EXPECT_EQ(mine(s).cards.cardCount(), 0u) << "game " << game;
            EXPECT_EQ(mine(s).stack, stackWhileAway) << "game " << game;
        }
    }
    EXPECT_GE(skipped, 1u);
}

// A room run to walk lost answers: the answers to the request types named reach the client
// unreadable, every other answer whole.
class LocalRoomUnreadableAnswers : public RoomModelTest {
protected:
    LocalRoomUnreadableAnswers() : RoomModelTest("vz-localroom-unreadable-") {}
};

TEST_F(LocalRoomUnreadableAnswers, TheNamedRequestsAnswersArriveUnreadableTheOthersWhole) {
    CLocalRoomOptions o;
    o.unreadableAnswers = {Zevaz::keys::GetTableState::tableId.typeId};
    ASSERT_NO_FATAL_FAILURE(startRoomAndLogIn(std::move(o)));
    model->lobbyRequests().requestTablesList('H', true, this);
    ASSERT_TRUE(waitForKind(*model, ntTablesListUpdated)) << "the list came unreadable";
    const std::vector<std::uint32_t> tables = model->tablesStore().getTableIds();
    ASSERT_FALSE(tables.empty());
    model->tableRequests().requestTableState(tables.front(), this);
    ASSERT_TRUE(waitForNotification(*model, [](const CNotification& n) {
        return n.kind() == ntResponse && n.request() &&
               n.request()->typeId() == Zevaz::keys::GetTableState::tableId.typeId;
    }));
    EXPECT_EQ(seen.back()->intParamNamed(kResponseAnswerUnreadable), 1);
}

}  // namespace
}  // namespace vztest
