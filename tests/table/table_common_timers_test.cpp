// The table of the common table window's timers: which work each numbered tick does, which
// timers stop themselves, and which ticks the base window hears of as well.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table/window/TableCommonTimers.h"

namespace vztest::tabletimers {

namespace {

using Zevaz::forms::CTableCommonTimers;
using Timers = CTableCommonTimers;

// Writes down what the ticks ask of the window.
struct Recorder {
    std::vector<std::string> calls;
    int openBoxes = 0;

    Timers::Host host() {
        Timers::Host h;
        h.clock.killTimer = [this](int id) { calls.push_back("kill " + std::to_string(id)); };
        h.clock.setTimer = [this](int id, int ms, bool repeating) {
            calls.push_back("set " + std::to_string(id) + " " + std::to_string(ms) +
                            (repeating ? " R" : " S"));
        };
        h.room.watchConnection = [this] { calls.push_back("watch"); };
        h.window.refresh = [this] { calls.push_back("refresh"); };
        h.window.clearSeatBubble = [this](int seat) {
            calls.push_back("bubble " + std::to_string(seat));
        };
        h.window.clearTableBubble = [this] { calls.push_back("table bubble"); };
        h.room.requestTableState = [this] { calls.push_back("table state"); };
        h.room.announceBlindsRaised = [this](const kel::base::CStringUtf8& text) {
            calls.push_back("blinds " + std::string(text.c_str()));
        };
        h.room.refreshStakes = [this] { calls.push_back("stakes"); };
        h.window.hidePopupInfo = [this] { calls.push_back("hide popup"); };
        h.room.requestRebuyInfo = [this] { calls.push_back("rebuy info"); };
        h.window.savePlayerNote = [this] { calls.push_back("save note"); };
        h.window.addChipsOfferWaited = [this] { calls.push_back("offer"); };
        h.window.closeOldestBox = [this] {
            if (openBoxes == 0)
                return false;
            --openBoxes;
            calls.push_back("close box");
            return true;
        };
        return h;
    }
};

}  // namespace

TEST(TableCommonTimers, EachTickDoesItsWorkAndTellsWhetherTheBaseFollows) {
    struct Case {
        int id;
        std::vector<std::string> calls;
        bool done;  // false: the base window's handling follows
    };
    const Case cases[] = {
        {8364, {"watch"}, true},
        {1079, {"table state"}, false},
        {1081, {"blinds Blinds up"}, false},
        // The poker window's own (its time bank): none of these.
        {1082, {}, false},
        {6354, {"kill 6354", "table bubble"}, true},
        {9079, {"stakes"}, true},
        {9080, {"hide popup"}, true},
        {9081, {"rebuy info"}, false},
        {9083, {"save note"}, true},
        {9085, {"kill 9085", "bubble 0"}, true},
        {9094, {"kill 9094", "bubble 9"}, true},
        {9095, {"kill 9095", "refresh"}, true},
        {10001, {"kill 10001"}, true},
        {10010, {"kill 10010"}, true},
        {10081, {"kill 10081", "offer"}, true},
        // The real-money marker's ticks do nothing; the base sees them as any other.
        {9084, {}, false},
        // Next to the seat ranges: no timer of this table.
        {10011, {}, false},
        {10000, {}, false},
        {76935, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Recorder recorder;
        Timers timers(recorder.host());
        EXPECT_EQ(timers.onTimer(c.id, "Blinds up"), c.done);
        EXPECT_EQ(recorder.calls, c.calls);
    }
}

// After a table-closed message the boxes close one by one, 100 ms apart, and the timer stops
// with the last.
TEST(TableCommonTimers, TheBoxAutoCloseClosesTheOpenBoxesOneByOne) {
    Recorder recorder;
    recorder.openBoxes = 2;
    Timers timers(recorder.host());
    for (int tick = 0; tick < 3; ++tick)
        EXPECT_TRUE(timers.onTimer(Timers::kBoxAutoCloseTimer, {}));
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"kill 10080", "close box", "set 10080 100 R", "kill 10080",
                                        "close box", "set 10080 100 R", "kill 10080"}));
}

}  // namespace vztest::tabletimers
