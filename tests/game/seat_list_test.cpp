/*
 * Checks that copies of a seat list share their seats until one is changed, and that the change
 * then stays in the list it was made through. Values show that the original is untouched, and seat
 * addresses show whether a seat is shared or separate. The later tests carry the same rule to
 * whole game states: several threads change clones of one state, and the games store fills seats
 * sent as unchanged from the step before.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "game/history/GameHistory.h"
#include "game/seats/SeatList.h"
#include "game/state/ClientGameState.h"

using Zevaz::CClientSeat;
using Zevaz::CSeatList;

namespace {

// The ids run from 100 to 102 and each stack is 1000. The cases below rely on both: one finds its
// seat by id 100, and an untouched seat must still read 1000.
CSeatList threeSeats() {
    CSeatList seats(3);
    for (std::size_t i = 0; i < seats.size(); ++i) {
        seats[i].id = static_cast<std::uint32_t>(100 + i);
        seats[i].nk = "player";
        seats[i].stack = 1000;
    }
    return seats;
}

// Every way of reaching a seat for changing: the copy changes, the list it was copied from
// keeps its seats.
TEST(SeatList, ChangingACopyLeavesTheOriginal) {
    struct SCase {
        const char* name;
        std::function<void(CSeatList&)> change;
        std::size_t changedSeat;
    };
    const SCase cases[] = {
        {"subscript", [](CSeatList& s) { s[1].stack = 5; }, 1},
        {"at", [](CSeatList& s) { s.at(2).stack = 5; }, 2},
        {"front", [](CSeatList& s) { s.front().stack = 5; }, 0},
        {"back", [](CSeatList& s) { s.back().stack = 5; }, 2},
        {"iterator", [](CSeatList& s) { (s.begin() + 1)->stack = 5; }, 1},
        {"range for",
         [](CSeatList& s) {
             // The loop reaches all three seats through a changeable reference but writes to one,
             // so the other two must keep their values.
             for (CClientSeat& seat : s)
                 if (seat.id == 100)
                     seat.stack = 5;
         },
         0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CSeatList original = threeSeats();
        CSeatList copy = original;
        c.change(copy);
        for (std::size_t i = 0; i < original.size(); ++i) {
            EXPECT_EQ(original[i].stack, 1000);
            // copy is not const, so this subscript is the changing one. That suits a check of
            // values; checks of addresses go through std::as_const.
            EXPECT_EQ(copy[i].stack, i == c.changedSeat ? 5 : 1000);
        }
        EXPECT_NE(copy, original);
    }
}

TEST(SeatList, CopiesShareTheSeatsTheyDoNotChange) {
    const CSeatList original = threeSeats();
    CSeatList copy = original;
    EXPECT_EQ(&std::as_const(copy).at(0), &original.at(0));  // reading copies no seat
    copy[1].bet = 10;
    EXPECT_EQ(&std::as_const(copy)[0], &original[0]);
    // Only the written seat was separated; seat 0 is still the very object the original holds.
    EXPECT_NE(&std::as_const(copy)[1], &original[1]);
    // A seat held by one list alone changes in place.
    CClientSeat* own = &copy[1];
    copy[1].bet = 20;
    EXPECT_EQ(&copy[1], own);
}

TEST(SeatList, ShareTakesTheSeatOfAnotherList) {
    const CSeatList previous = threeSeats();
    CSeatList next(3);
    next.share(2, previous, 2);
    EXPECT_EQ(&std::as_const(next)[2], &previous[2]);
    next[2].stack = 1;
    EXPECT_EQ(previous[2].stack, 1000);
    // Both lists have seats 0 to 2, so 3 is one past the end and must throw instead of growing the
    // list.
    EXPECT_THROW(next.share(3, previous, 0), std::out_of_range);
}

TEST(SeatList, GrowsAndShrinksLikeAVector) {
    CSeatList seats = {CClientSeat(), CClientSeat()};
    EXPECT_EQ(seats.size(), 2u);
    seats.emplace_back().id = 7;
    // The argument is a seat of the list that is growing, so its value must survive the growth.
    seats.push_back(seats[2]);
    EXPECT_EQ(seats.size(), 4u);
    EXPECT_EQ(seats[3].id, 7u);
    seats.resize(1);
    EXPECT_EQ(seats.size(), 1u);
    seats.clear();
    EXPECT_TRUE(seats.empty());
    EXPECT_THROW(seats.at(0), std::out_of_range);
}

// States of a stored hand read on one thread while another copies them, changes the copies
// and drops them: every reader sees the stored seats unchanged (and ThreadSanitizer sees no
// race on a shared seat).
TEST(SeatList, StoredStatesStayWhileOtherThreadsChangeCopies) {
    auto stored = std::make_shared<Zevaz::CClientGameState>(6);
    for (std::size_t i = 0; i < 6; ++i) {
        stored->seats[i].id = static_cast<std::uint32_t>(1 + i);
        stored->seats[i].stack = 500;
    }
    const std::shared_ptr<const Zevaz::CClientGameStateBase> shared = stored;
    // Drops the changeable handle, so the threads can reach the state only through a pointer to
    // const.
    stored.reset();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([shared, t] {
            for (int round = 0; round < 2000; ++round) {
                std::unique_ptr<Zevaz::CClientGameStateBase> copy = shared->clone();
                // In the same round the four threads change different seats, 0 to 3 in round 0,
                // and over the rounds each thread gets to all six.
                copy->seats[static_cast<std::size_t>((round + t) % 6)].addBet(5);
                std::int64_t total = 0;
                for (const CClientSeat& seat : shared->seats)
                    total += seat.stack;
                // Six stacks of 500 make 3000. A failed ASSERT here returns from the lambda, so it
                // ends this thread's work and not the test.
                ASSERT_EQ(total, 3000);
            }
        });
    }
    // The threads must be joined before the vector goes away, since destroying a running
    // std::thread ends the program.
    for (std::thread& thread : threads)
        thread.join();
    for (const CClientSeat& seat : shared->seats)
        EXPECT_EQ(seat.bet, 0);
}

// The store keeps the seats a state sends as unchanged from the previous state, shared, and
// a later change to either state's copy touches the other not.
TEST(SeatList, StoreSharesUnchangedSeatsWithThePreviousState) {
    Zevaz::CGamesStore store(nullptr);
    Zevaz::CClientGameState first(3);
    first.gameId = 9;
    first.tableId = 1;
    for (std::size_t i = 0; i < 3; ++i) {
        first.seats[i].id = static_cast<std::uint32_t>(10 + i);
        first.seats[i].nk = "p";
    }
    store.appendGameState({}, first);
    Zevaz::CClientGameState next = first;
    next.seats[0].bet = 40;
    // Stands in for a seat that did not change. Its id of 1 must not reach the stored step, where
    // ids 11 and 12 from the first state are expected.
    CClientSeat unchanged;
    unchanged.setUnchanged(true);
    unchanged.id = 1;
    next.seats[1] = unchanged;
    next.seats[2] = unchanged;
    store.appendGameState({}, next);

    // The record and its steps belong to the store, so the lock is held for as long as the
    // pointers into them are used.
    kel::base::system::CCriticalSectionLock lock(store.lock());
    const Zevaz::CGameRecord* record = store.findGameRecord(9);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->steps.size(), 2u);
    const Zevaz::CClientGameStateBase& a = *record->steps[0]->state;
    const Zevaz::CClientGameStateBase& b = *record->steps[1]->state;
    EXPECT_EQ(b.seats[0].bet, 40);
    EXPECT_EQ(b.seats[1].id, 11u);
    EXPECT_EQ(b.seats[2].id, 12u);
    // Equal ids would also fit a copied seat; equal addresses prove that both steps hold the same
    // one.
    EXPECT_EQ(&b.seats[1], &a.seats[1]);
    EXPECT_EQ(&b.seats[2], &a.seats[2]);
    EXPECT_NE(&b.seats[0], &a.seats[0]);
}

}  // namespace
