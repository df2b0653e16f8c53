// The history cursor keeps the states its replay passed through: each step must still hand
// out exactly what replaying the entry's events from the entry before gives, in any order of
// steps, over real hands.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/system/CriticalSection.h"
#include "datamodel/games/HistoryCursor.h"
#include "datamodel/model/NotificationQueue.h"
#include "game/state/ClientGameState.h"
#include "protocol/serialization/ByteStream.h"
#include "tests/support/hands/RecordedHands.h"

using namespace Zevaz;
using namespace Zevaz::cdm;

namespace {

// Everything a state shows and sends, so that two states compare whole.
std::string picture(const CGameStatePtr& state) {
    if (!state)
        return "(none)";
    COutStream bytes;
    state->write(bytes);
    return std::string(state->toString().c_str()) + "|" + bytes.bytes();
}

// A step as the plain replay gives it: the events of the entry before e played one by one on
// a copy of the state of the entry before, then event e. Empty when an event fails.
struct CExpected {
    bool fails = false;
    std::string before, during, after;
};

CExpected replayedFromStart(const CGameRecord& record, std::size_t d, std::size_t e, bool alternate,
                            bool lastEndsOnEntry, const bool* option) {
    const CGameHistoryEntry& item = *record.steps[d];
    const CGameStatePtr ref = item.getState(alternate);
    CExpected expected;
    try {
        std::unique_ptr<CClientGameStateBase> before =
            record.steps[d - 1]->getState(alternate)->clone();
        for (std::size_t j = 0; j < e; ++j) {
            before->applyEvent(item.events[j], *ref, option);
            before->applyEventFrom(item.events[j], *ref);
        }
        std::unique_ptr<CClientGameStateBase> during = before->clone();
        during->applyEvent(item.events[e], *ref, option);
        CGameStatePtr after = ref;
        if (!lastEndsOnEntry || e + 1 != item.events.size()) {
            std::unique_ptr<CClientGameStateBase> played = before->clone();
            played->applyEvent(item.events[e], *ref, option);
            played->applyEventFrom(item.events[e], *ref);
            after = CGameStatePtr(std::move(played));
        }
        expected.before = picture(CGameStatePtr(std::move(before)));
        expected.during = picture(CGameStatePtr(std::move(during)));
        expected.after = picture(after);
    } catch (const std::exception&) {
        expected.fails = true;
    }
    return expected;
}

enum class EWalk { kForward, kBack, kZigzag };

class HistoryReplayTest : public ::testing::Test {
protected:
    // Walks the game with a cursor from its start (forward, zigzag: two steps forward, one
    // back) or back from the end of each entry, and checks every event step against the plain
    // replay; returns the number of event steps checked.
    int walkAndCompare(std::uint32_t game, EWalk walk, bool alternate) {
        if (walk != EWalk::kBack)
            return walkFrom(makeHistoryCursor(game), walk, alternate);
        int checked = 0;
        for (std::uint32_t d = 1; d < stepCount(game); ++d)
            checked += walkFrom(makeHistoryCursorAtState(store, game, d), walk, alternate);
        return checked;
    }

    int walkFrom(CHistoryCursor cursor, EWalk walk, bool alternate) {
        const std::uint32_t game = cursor.gameKey;
        cursor.notify = false;
        int checked = 0;
        int forwardRun = 0;
        for (int steps = 0; steps < 100000; ++steps) {
            const std::uint32_t d = cursor.stateIndex;
            const bool canGoBack = d != 0 && d < stepCount(game) && cursor.eventIndex != 0;
            if (walk == EWalk::kBack && !canGoBack)
                return checked;  // back over the entry's events only
            const bool forward =
                walk == EWalk::kForward || !canGoBack || (walk == EWalk::kZigzag && forwardRun < 2);
            forwardRun = forward ? forwardRun + 1 : 0;
            const std::uint32_t e = forward ? cursor.eventIndex : cursor.eventIndex - 1;
            const bool anEvent = d != 0 && d < stepCount(game) && e < eventCount(game, d);
            CHistoryStep step;
            bool threw = false;
            try {
                if (forward ? !walker.next(cursor, step, alternate)
                            : !walker.previous(cursor, step, alternate))
                    return checked;
            } catch (const std::exception&) {
                threw = true;
            }
            if (!anEvent) {
                EXPECT_FALSE(threw);
                if (d >= stepCount(game))
                    return checked;
                continue;
            }
            CExpected expected;
            {
                kel::base::system::CCriticalSectionLock guard(store.lock());
                expected = replayedFromStart(*store.findGameRecord(game), d, e, alternate, forward,
                                             &option);
            }
            EXPECT_EQ(threw, expected.fails) << "entry " << d << " event " << e;
            if (threw)
                return checked;
            EXPECT_EQ(picture(step.stateBefore), expected.before)
                << "entry " << d << " event " << e;
            EXPECT_EQ(picture(step.stateDuring), expected.during)
                << "entry " << d << " event " << e;
            EXPECT_EQ(picture(step.stateAfter), expected.after) << "entry " << d << " event " << e;
            ++checked;
        }
        ADD_FAILURE() << "the walk did not end";
        return checked;
    }

    std::size_t stepCount(std::uint32_t game) {
        kel::base::system::CCriticalSectionLock guard(store.lock());
        return store.findGameRecord(game)->steps.size();
    }
    std::size_t eventCount(std::uint32_t game, std::size_t d) {
        kel::base::system::CCriticalSectionLock guard(store.lock());
        return store.findGameRecord(game)->steps[d]->events.size();
    }

    std::vector<std::uint32_t> storeHand(const vztest::CRecordedHand& hand) {
        std::vector<std::uint32_t> games;
        for (const vztest::CRecordedState& s : hand.states) {
            store.appendGameState(s.events, *s.state);
            if (s.state->gameId != 0 && (games.empty() || games.back() != s.state->gameId))
                games.push_back(s.state->gameId);
        }
        return games;
    }

    CGamesStore store{nullptr};
    CNotificationQueue queue{0};
    bool option = false;
    CHistoryWalker walker{store, queue, &option};
};

TEST_F(HistoryReplayTest, EveryStepOfARecordedHandIsTheReplayFromItsEntrysStart) {
    const vztest::CRecordedHand* hands[] = {&vztest::holdemTwoHands(),
                                            &vztest::tournamentLevelChangeHand(),
                                            &vztest::chineseFHand(), &vztest::rummyHand()};
    for (const vztest::CRecordedHand* hand : hands) {
        SCOPED_TRACE(hand->name);
        const std::vector<std::uint32_t> games = storeHand(*hand);
        ASSERT_FALSE(games.empty());
        int forward = 0;
        for (const std::uint32_t game : games) {
            for (const bool alternate : {false, true}) {
                forward += walkAndCompare(game, EWalk::kForward, alternate);
                walkAndCompare(game, EWalk::kBack, alternate);
                walkAndCompare(game, EWalk::kZigzag, alternate);
            }
        }
        EXPECT_GT(forward, 0) << "the hand has events to play";
    }
}

// An entry longer than the states a cursor keeps one by one (a whole hand in one replayed
// step): the steps between the kept ones are replayed from the nearest one kept.
TEST_F(HistoryReplayTest, ALongEntryStepsAsItsReplayInEveryDirection) {
    const vztest::CRecordedHand& hand = vztest::holdemSidePotHand();
    const std::vector<std::uint32_t> games = storeHand(hand);
    ASSERT_EQ(games.size(), 1u);
    {
        // The hand's events over and over into its last entry: bets and moves of the turn that
        // its stored states can play, far more than a cursor keeps.
        kel::base::system::CCriticalSectionLock guard(store.lock());
        CGameRecord& record = *store.findGameRecord(games[0]);
        ASSERT_GE(record.steps.size(), 2u);
        std::vector<CAnimationEvent> events;
        for (std::size_t d = 1; d < record.steps.size(); ++d)
            for (const CAnimationEvent& event : record.steps[d]->events)
                if (event.type == anim::kChangeActive || event.type == anim::kPlayerAction)
                    events.push_back(event);
        ASSERT_FALSE(events.empty());
        std::vector<CAnimationEvent>& last = record.steps.back()->events;
        while (last.size() < 700)
            last.insert(last.end(), events.begin(), events.end());
    }
    EXPECT_GT(walkAndCompare(games[0], EWalk::kForward, false), 700);
    EXPECT_GT(walkAndCompare(games[0], EWalk::kBack, false), 700);
    walkAndCompare(games[0], EWalk::kZigzag, false);
}

// Copies of a cursor share what its replay kept; a copy walking into another game, or the
// display option changing, never hands out states of the other replay.
TEST_F(HistoryReplayTest, CopiesAndAChangedOptionStepAsTheirOwnReplay) {
    const std::vector<std::uint32_t> games = storeHand(vztest::holdemTwoHands());
    ASSERT_EQ(games.size(), 2u);
    CHistoryCursor cursor = makeHistoryCursor(games[0]);
    cursor.notify = false;
    CHistoryStep step;
    while (cursor.stateIndex < 2 || cursor.eventIndex < 1)
        ASSERT_TRUE(walker.next(cursor, step, false));
    CHistoryCursor other = cursor;
    other.gameKey = games[1];
    other.stateIndex = 0;
    other.eventIndex = 0;
    for (int k = 0; k < 6; ++k)
        ASSERT_TRUE(walker.next(other, step, false));
    EXPECT_GT(walkFrom(cursor, EWalk::kForward, false), 0);

    // A copy stepped back with the option set, after the original stepped without it.
    CHistoryCursor atEnd = makeHistoryCursorAtState(store, games[0], 1u << 30);
    atEnd.notify = false;
    ASSERT_TRUE(walker.previous(atEnd, step, false));
    ASSERT_GT(atEnd.eventIndex, 0u);
    CHistoryCursor copy = atEnd;
    option = true;
    ASSERT_TRUE(walker.previous(copy, step, false));
    const CExpected expected = [&] {
        kel::base::system::CCriticalSectionLock guard(store.lock());
        const CGameRecord& record = *store.findGameRecord(games[0]);
        return replayedFromStart(record, copy.stateIndex, copy.eventIndex, false, false, &option);
    }();
    EXPECT_EQ(picture(step.stateBefore), expected.before);
    EXPECT_EQ(picture(step.stateAfter), expected.after);
    option = false;
    EXPECT_GT(walkFrom(atEnd, EWalk::kBack, false), 0);
}

}  // namespace
