#pragma once

#include <functional>

#include "base/text/StringUtf8.h"

namespace Zevaz::forms {

// The ids of the common table window's timers.
struct CTableTimerIds {
    static constexpr int kConnectionWatchTimer = 8364;
    static constexpr int kTableStateTimer = 1079;
    static constexpr int kBlindsRaisedTimer = 1081;
    static constexpr int kTableBubbleTimer = 6354;
    static constexpr int kStakesTimer = 9079;
    static constexpr int kPopupInfoTimer = 9080;
    static constexpr int kRebuyInfoTimer = 9081;
    static constexpr int kNoteSaveTimer = 9083;
    // A marker of real-money tables: no tick of it does anything.
    static constexpr int kRealMoneyTimer = 9084;
    static constexpr int kFirstSeatBubbleTimer = 9085;  // one per seat, to 9094
    static constexpr int kRefreshTimer = 9095;  // the refresh a throttled one left for later
    static constexpr int kFirstChatReportTimer = 10001;  // one per seat, to 10010
    static constexpr int kBoxAutoCloseTimer = 10080;
    static constexpr int kAddChipsOfferTimer = 10081;  // the offer waiting for a box to go
    static constexpr int kSeatTimers = 10;
    // The open message boxes close one by one this long apart, once the first has gone.
    static constexpr int kBoxAutoCloseNextMs = 100;
};

// The timers of a playing table window, as its timer table arms and stops them.
struct CTableTimerClock {
    std::function<void(int id)> killTimer;
    std::function<void(int id, int ms, bool repeating)> setTimer;
};

// What a playing table window's timers ask of the room: the connection changes the
// notifications missed, the table's state, the entry's rebuys, the stakes of a running
// tournament and the new level's announcement.
struct CTableTimerRoomWork {
    std::function<void()> watchConnection;
    std::function<void()> requestTableState;
    std::function<void()> requestRebuyInfo;
    // The stakes texts and the table labels of a running tournament.
    std::function<void()> refreshStakes;
    // The new level's announcement; the text is the one the timer carries.
    std::function<void(const kel::base::CStringUtf8& text)> announceBlindsRaised;
};

// What a playing table window's timers do to the window itself.
struct CTableTimerWindowWork {
    std::function<void()> refresh;
    std::function<void(int seat)> clearSeatBubble;
    std::function<void()> clearTableBubble;
    std::function<void()> hidePopupInfo;
    std::function<void()> savePlayerNote;
    std::function<void()> addChipsOfferWaited;
    // Closes the oldest message box over the window; false when none is open.
    std::function<bool()> closeOldestBox;
};

// What each numbered timer of a playing table window does when it fires, as a table: the
// window arms the timers where their work begins and hands every tick here first. A tick of
// no timer here, and a tick whose work leaves the base window its say, goes on to the base.
// Shared by the poker and rummy windows; GUI thread only.
class CTableCommonTimers : public CTableTimerIds {
public:
    // What the ticks do to the window, by what they reach.
    struct Host {
        CTableTimerClock clock;
        CTableTimerRoomWork room;
        CTableTimerWindowWork window;
    };

    explicit CTableCommonTimers(Host host);

    // The tick's work; false when the base window's handling follows.
    bool onTimer(int id, const kel::base::CStringUtf8& text);

private:
    // What follows a tick's work.
    enum class After { Done, Base };
    struct Entry {
        int first;
        int count;
        After (CTableCommonTimers::*run)(int index, const kel::base::CStringUtf8& text);
    };
    static const Entry s_entries[];

    After watchConnection(int, const kel::base::CStringUtf8&);
    After refreshLater(int, const kel::base::CStringUtf8&);
    After clearSeatBubble(int seat, const kel::base::CStringUtf8&);
    After endChatReport(int seat, const kel::base::CStringUtf8&);
    After requestTableState(int, const kel::base::CStringUtf8&);
    After announceBlindsRaised(int, const kel::base::CStringUtf8& text);
    After clearTableBubble(int, const kel::base::CStringUtf8&);
    After refreshStakes(int, const kel::base::CStringUtf8&);
    After hidePopupInfo(int, const kel::base::CStringUtf8&);
    After requestRebuyInfo(int, const kel::base::CStringUtf8&);
    After savePlayerNote(int, const kel::base::CStringUtf8&);
    After addChipsOfferWaited(int, const kel::base::CStringUtf8&);
    After closeOldestBox(int, const kel::base::CStringUtf8&);

    Host m_host;
};

}  // namespace Zevaz::forms
