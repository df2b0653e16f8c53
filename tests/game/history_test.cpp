// Game history: the records of the games store, their summaries and how long they are kept.
#include <gtest/gtest.h>

#include <thread>

#include "base/system/DateTime.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "tests/support/LogCapture.h"

using namespace Zevaz;

namespace {

class COwner : public IGamesStoreOwner {
public:
    CTournamentLevelInfo levelInfoOf(std::uint32_t) const override { return level; }
    bool tableGameType(std::uint32_t tableId, std::int32_t& type) const override {
        type = gameType;
        return tableId != 0;
    }
    bool showDisplayNames() const override { return displayNames; }

    CTournamentLevelInfo level;
    std::int32_t gameType = 'H';
    bool displayNames = false;
};

CClientGameState state(std::uint32_t gameId, std::int32_t tableState, std::int64_t pot,
                       std::uint32_t tableId = 7) {
    CClientGameState s(3);
    s.gameId = gameId;
    s.tableId = tableId;
    s.tableState = tableState;
    s.desk.m_pot = pot;
    for (std::uint32_t i = 0; i < 3; ++i) {
        s.seats[i].id = 10 + i;
        s.seats[i].nk = "nick";
        s.seats[i].dn = "shown";
        s.seats[i].flags = seat_flags::kDealt;
    }
    return s;
}

CAnimationEvent event(std::int32_t type, std::uint32_t seat, std::int64_t funds) {
    CAnimationEvent e(type);
    e.seatIdx = seat;
    e.funds = funds;
    return e;
}

TEST(History, NewEntryAndClock) {
    const CGameStatePtr s = std::make_shared<CClientGameState>(2);
    const CGameHistoryEntry entry(s);
    EXPECT_EQ(entry.storedAt, "0000-00-00 00:00:00");
    EXPECT_TRUE(entry.events.empty());
    EXPECT_EQ(entry.getState(true), s);
    EXPECT_EQ(s.use_count(), 2);

    EXPECT_EQ(ticksPerSecond(), 1000);
    EXPECT_DOUBLE_EQ(elapsedSeconds(0, 15000), 15.0);
    const std::int64_t first = monotonicTicks();
    EXPECT_GE(monotonicTicks(), first);

    const CGameRecordInfo none;
    EXPECT_EQ(none.gameId, 0u);
    EXPECT_EQ(none.gameStart, "0000-00-00 00:00:00");
    EXPECT_EQ(none.gameEnd, "0000-00-00 00:00:00");
}

TEST(History, SummaryFollowsTheSteps) {
    COwner owner;
    owner.displayNames = true;
    CGamesStore store(&owner);
    store.appendGameState({}, state(0, 1, 100));  // no game: nothing stored
    EXPECT_EQ(store.recordCount(), 0u);

    store.appendGameState({}, state(5, 1, 300));
    CGameRecordInfo info = store.getGameInfo(5);
    EXPECT_EQ(info.gameEnd, info.gameStart);
    EXPECT_TRUE(info.played);
    EXPECT_FALSE(info.replayReady);

    store.appendGameState({}, state(5, 1, 900));
    store.appendGameState({}, state(5, 1, 600));
    EXPECT_EQ(store.getGameInfo(5).gamePot, 900);

    CAnimationEvent uncalled = event(anim::kPotToPlayer, 1, 200);
    uncalled.highCMnemoU = "UB";
    store.appendGameState({uncalled, event(anim::kPlayerWin, 2, 500),
                           event(anim::kPlayerWin, 1, 100), event(anim::kPlayerWin, 9, 1)},
                          state(5, 3, 0));
    info = store.getGameInfo(5);
    EXPECT_EQ(info.gamePot, 700);
    EXPECT_TRUE(info.replayReady);
    EXPECT_EQ(info.winners, std::vector<kel::base::CStringUtf8>{"shown"});
    EXPECT_EQ(store.stepCount(5), 4u);
    EXPECT_FALSE(store.isGameUnplayed(5));
    EXPECT_TRUE(store.isGameUnplayed(6));

    store.markWritten(5);
    EXPECT_TRUE(store.getGameInfo(5).written);
    EXPECT_EQ(store.getGameInfo(99).gameId, 0u);
}

TEST(History, UnchangedSeatsComeFromThePreviousStep) {
    CGamesStore store(nullptr);
    store.appendGameState({}, state(5, 1, 0));
    CClientGameState next = state(5, 1, 0);
    next.seats[1] = CClientSeat();
    next.seats[1].id = 1;  // sent as unchanged
    store.appendGameState({}, next);
    EXPECT_EQ(store.lastState(5, false)->seats[1].id, 11u);
}

TEST(History, HandsHistoryAndReplay) {
    CGamesStore store(nullptr);
    CHandHistorySummary history;
    history.gameId = 8;
    history.gamePot = 40;
    history.gameStart = "2026-01-01 10:00:00";
    history.gameEnd = "2026-01-01 10:05:00";
    store.applyHandHistory(history);
    CGameRecordInfo info = store.getGameInfo(8);
    EXPECT_TRUE(info.played);
    EXPECT_FALSE(info.replayReady);
    EXPECT_EQ(info.gamePot, 40);

    history.gamePot = 99;  // not ready: a held game does not change
    store.applyHandHistory(history);
    EXPECT_EQ(store.getGameInfo(8).gamePot, 40);

    std::vector<CReplayedStep> steps(2);
    steps[0].state = std::make_shared<CClientGameState>(state(8, 1, 500));
    steps[1].state = std::make_shared<CClientGameState>(state(8, 3, 100));
    steps[1].events = {event(anim::kBetsToPot, kNoSeat, 0)};
    EXPECT_EQ(store.replaceWithReplay(8, steps), 2);
    info = store.getGameInfo(8);
    EXPECT_EQ(info.gameStart, "2026-01-01 10:00:00");
    EXPECT_EQ(info.gameEnd, "2026-01-01 10:05:00");
    EXPECT_EQ(info.gamePot, 500);
    EXPECT_TRUE(info.replayReady);
}

// Takes the store's lock from another thread inside every call: a call made while the store
// holds its lock finds it taken.
class CLockProbingOwner : public COwner {
public:
    CTournamentLevelInfo levelInfoOf(std::uint32_t tournId) const override {
        probe();
        return COwner::levelInfoOf(tournId);
    }
    bool tableGameType(std::uint32_t tableId, std::int32_t& type) const override {
        probe();
        return COwner::tableGameType(tableId, type);
    }
    bool showDisplayNames() const override {
        probe();
        return COwner::showDisplayNames();
    }

    CGamesStore* store = nullptr;
    mutable int calls = 0;
    mutable int callsUnderLock = 0;

private:
    void probe() const {
        ++calls;
        bool free = false;
        std::thread([this, &free] {
            free = store->lock().tryEnter();
            if (free)
                store->lock().leave();
        }).join();
        if (!free)
            ++callsUnderLock;
    }
};

// The store asks the tournaments and tables stores (through its owner) before it takes its own
// lock, for a received state and for each step of a replay: the other stores' locks are never
// taken inside it.
// A game the client watched is no game of the player's until the room lists it among his
// hands; the list's entry also gives his own cards of a game whose states the client holds.
TEST(History, TheRoomsListOfThePlayersHandsMarksHisGamesAndCards) {
    CGamesStore store(nullptr);
    store.appendGameState({}, state(8, 2, 100));
    store.appendGameState({}, state(8, 3, 100));
    EXPECT_TRUE(store.getGameInfo(8).played);            // it was dealt, ...
    EXPECT_FALSE(store.getGameInfo(8).inPlayerHistory);  // ... but not to him as far as known
    CHandHistorySummary history;
    history.gameId = 8;
    history.replayReady = true;
    history.gamePot = 100;
    history.handCards = CCardsSet(std::vector<CardCode>{12, 37});
    store.applyHandHistory(history);
    const CGameRecordInfo info = store.getGameInfo(8);
    EXPECT_TRUE(info.inPlayerHistory);
    EXPECT_EQ(info.handCards.cards(), (std::vector<CardCode>{12, 37}));
}

TEST(History, TheOwnerIsAskedOutsideTheStoresLock) {
    CLockProbingOwner owner;
    owner.displayNames = true;
    owner.level.level = 4;
    owner.level.receivedAt = 1;
    CGamesStore store(&owner);
    owner.store = &store;
    const auto inTournament = [](CClientGameState s) {
        s.tournId = 30;
        return s;
    };
    store.appendGameState({}, inTournament(state(5, 1, 100)));
    store.appendGameState({event(anim::kPlayerWin, 2, 100)}, inTournament(state(5, 3, 0)));
    CGameRecordInfo info = store.getGameInfo(5);
    EXPECT_EQ(info.levelInfo.level, 4);
    EXPECT_EQ(info.winners, std::vector<kel::base::CStringUtf8>{"shown"});

    owner.level.level = 5;
    std::vector<CReplayedStep> steps(2);
    steps[0].state = std::make_shared<CClientGameState>(inTournament(state(6, 1, 100)));
    steps[1].state = std::make_shared<CClientGameState>(inTournament(state(6, 3, 0)));
    steps[1].events = {event(anim::kPlayerWin, 1, 100)};
    EXPECT_EQ(store.replaceWithReplay(6, steps), 2);
    info = store.getGameInfo(6);
    EXPECT_EQ(info.levelInfo.level, 5);
    EXPECT_EQ(info.winners, std::vector<kel::base::CStringUtf8>{"shown"});

    EXPECT_GT(owner.calls, 0);
    EXPECT_EQ(owner.callsUnderLock, 0);
}

// Games that never get their results (the player moved on, the table closed mid-hand) are
// bounded as well; a held one still stays.
TEST(History, OldUnfinishedGamesAreDroppedPastTheirOwnBound) {
    CGamesStore store(nullptr);
    const std::uint32_t kBound = CGamesStore::kUnfinishedGamesKeptPerTable;
    store.holdGame(1);
    for (std::uint32_t id = 1; id <= kBound + 10; ++id)
        store.appendGameState({}, state(id, 1, 0));
    EXPECT_EQ(store.recordCount(), kBound + 1);
    EXPECT_EQ(store.getGameInfo(1).gameId, 1u);
    EXPECT_EQ(store.getGameInfo(10).gameId, 0u);
    EXPECT_EQ(store.getGameInfo(11).gameId, 11u);
}

// A server that never ends a game fills no memory: past the cap its further states are
// dropped, with one log line, while what was kept stays whole and other games go on.
TEST(History, AGamesStepsStopAtTheCapAndTheDropIsLoggedOnce) {
    vztest::LogCapture log;
    COwner owner;
    CGamesStore store(&owner);
    const std::size_t kCap = CGamesStore::kStepsKeptPerGame;
    for (std::size_t i = 0; i < kCap; ++i)
        store.appendGameState({}, state(5, 1, static_cast<std::int64_t>(i)));
    ASSERT_EQ(store.stepCount(5), kCap);
    for (int i = 0; i < 3; ++i)
        store.appendGameState({}, state(5, 3, 999999));
    EXPECT_EQ(store.stepCount(5), kCap);
    EXPECT_EQ(store.lastState(5, false)->desk.pot(), static_cast<std::int64_t>(kCap - 1));
    EXPECT_FALSE(store.getGameInfo(5).replayReady) << "the dropped final state counted nothing";
    EXPECT_EQ(log.count("Game 5 has"), 1) << log.captured();

    store.appendGameState({}, state(6, 1, 10));
    EXPECT_EQ(store.stepCount(6), 1u);
    // A replay rebuilt from the room stays within the cap too.
    std::vector<CReplayedStep> replay(kCap + 5);
    for (CReplayedStep& step : replay)
        step.state = std::make_shared<CClientGameState>(state(5, 1, 0));
    store.replaceWithReplay(5, replay);
    EXPECT_EQ(store.stepCount(5), kCap);
    EXPECT_EQ(log.count("Game 5 has"), 1) << log.captured();
}

TEST(History, MuckedCardsAreRevealed) {
    CGamesStore store(nullptr);
    store.appendGameState({}, state(5, 1, 0));
    CAnimationEvent muck = event(anim::kPlayerAction, 2, 0);
    muck.action = player_action::kMuck;
    CAnimationEvent strayMuck = muck;
    strayMuck.seatIdx = 200;  // no such seat: skipped
    store.appendGameState({muck, strayMuck}, state(5, 2, 0));
    store.appendGameState({}, state(5, 3, 0));

    std::vector<CClientSeat> seats(3);
    seats[2].cards.append({50, 51});
    store.storeReplaySeats(5, seats);
    store.revealMuckedCards(5);
    EXPECT_EQ(store.lastState(5, true)->seats[2].cards.cards(), (std::vector<CardCode>{50, 51}));
    EXPECT_TRUE(store.lastState(5, false)->seats[2].cards.empty());
}

TEST(History, OldFinishedGamesAreDropped) {
    CGamesStore store(nullptr);
    const std::uint32_t kGames = CGamesStore::kGamesKeptPerTable + 10;
    store.holdGame(1);
    for (std::uint32_t id = 1; id <= kGames; ++id) {
        // Game 2 never finishes; the others do.
        store.appendGameState({}, state(id, id == 2 ? 1 : 3, 0));
    }
    // 100 newest, plus the held game 1 and the unfinished game 2.
    EXPECT_EQ(store.recordCount(), CGamesStore::kGamesKeptPerTable + 2);
    EXPECT_EQ(store.getGameInfo(1).gameId, 1u);
    EXPECT_EQ(store.getGameInfo(2).gameId, 2u);
    EXPECT_EQ(store.getGameInfo(3).gameId, 0u);

    // Another table's games do not count against this one.
    store.appendGameState({}, state(1000, 3, 0, 8));
    EXPECT_EQ(store.recordCount(), CGamesStore::kGamesKeptPerTable + 3);

    store.releaseGame(1);
    EXPECT_EQ(store.getGameInfo(1).gameId, 0u);
    {
        const CGameHold hold(store, kGames);
        EXPECT_EQ(store.getGameInfo(kGames).gameId, kGames);
    }
}

}  // namespace
