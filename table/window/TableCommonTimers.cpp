/*
 * Turns a timer tick into its work: the id is looked up in a table of id ranges and the matching
 * entry's member function is called. That function gets the id's offset within the range, which is
 * the seat for the per-seat timers. The work itself is done by the host's functions, grouped into
 * clock, room and window. What the member function returns decides whether the base window handles
 * the tick as well.
 */
#include "table/window/TableCommonTimers.h"

#include <utility>

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// Looked up in this order; the ranges do not overlap.
const CTableCommonTimers::Entry CTableCommonTimers::s_entries[] = {
    {kConnectionWatchTimer, 1, &CTableCommonTimers::watchConnection},
    {kFirstSeatBubbleTimer, kSeatTimers, &CTableCommonTimers::clearSeatBubble},
    {kFirstChatReportTimer, kSeatTimers, &CTableCommonTimers::endChatReport},
    {kRefreshTimer, 1, &CTableCommonTimers::refreshLater},
    {kTableStateTimer, 1, &CTableCommonTimers::requestTableState},
    {kBlindsRaisedTimer, 1, &CTableCommonTimers::announceBlindsRaised},
    {kTableBubbleTimer, 1, &CTableCommonTimers::clearTableBubble},
    {kStakesTimer, 1, &CTableCommonTimers::refreshStakes},
    {kPopupInfoTimer, 1, &CTableCommonTimers::hidePopupInfo},
    {kRebuyInfoTimer, 1, &CTableCommonTimers::requestRebuyInfo},
    {kNoteSaveTimer, 1, &CTableCommonTimers::savePlayerNote},
    {kAddChipsOfferTimer, 1, &CTableCommonTimers::addChipsOfferWaited},
    {kBoxAutoCloseTimer, 1, &CTableCommonTimers::closeOldestBox},
};

// An empty std::function throws when called, so the host has to fill in each function that a tick
// can reach.
CTableCommonTimers::CTableCommonTimers(Host host) : m_host(std::move(host)) {}

bool CTableCommonTimers::onTimer(int id, const CStringUtf8& text) {
    // Id 9088 lies in the ten ids from 9085, so clearSeatBubble runs with seat 3; 9095 is just
    // past them and reaches refreshLater. An id without an entry, such as kRealMoneyTimer, gives
    // false, the same answer as After::Base.
    for (const Entry& entry : s_entries)
        if (id >= entry.first && id < entry.first + entry.count)
            return (this->*entry.run)(id - entry.first, text) == After::Done;
    return false;
}

CTableCommonTimers::After CTableCommonTimers::watchConnection(int, const CStringUtf8&) {
    m_host.room.watchConnection();
    return After::Done;
}

CTableCommonTimers::After CTableCommonTimers::refreshLater(int, const CStringUtf8&) {
    // Stopped before the refresh: one that is held back arms this timer again, but only when it
    // finds none running.
    m_host.clock.killTimer(kRefreshTimer);
    m_host.window.refresh();
    return After::Done;
}

CTableCommonTimers::After CTableCommonTimers::clearSeatBubble(int seat, const CStringUtf8&) {
    m_host.clock.killTimer(kFirstSeatBubbleTimer + seat);
    m_host.window.clearSeatBubble(seat);
    return After::Done;
}

// While the timer runs the seat's chat cannot be reported again.
CTableCommonTimers::After CTableCommonTimers::endChatReport(int seat, const CStringUtf8&) {
    m_host.clock.killTimer(kFirstChatReportTimer + seat);
    return After::Done;
}

CTableCommonTimers::After CTableCommonTimers::requestTableState(int, const CStringUtf8&) {
    m_host.room.requestTableState();
    // The base window handles this tick too.
    return After::Base;
}

CTableCommonTimers::After CTableCommonTimers::announceBlindsRaised(int, const CStringUtf8& text) {
    m_host.room.announceBlindsRaised(text);
    return After::Base;
}

CTableCommonTimers::After CTableCommonTimers::clearTableBubble(int, const CStringUtf8&) {
    m_host.clock.killTimer(kTableBubbleTimer);
    m_host.window.clearTableBubble();
    return After::Done;
}

CTableCommonTimers::After CTableCommonTimers::refreshStakes(int, const CStringUtf8&) {
    m_host.room.refreshStakes();
    return After::Done;
}

CTableCommonTimers::After CTableCommonTimers::hidePopupInfo(int, const CStringUtf8&) {
    m_host.window.hidePopupInfo();
    return After::Done;
}

CTableCommonTimers::After CTableCommonTimers::requestRebuyInfo(int, const CStringUtf8&) {
    m_host.room.requestRebuyInfo();
    return After::Base;
}

CTableCommonTimers::After CTableCommonTimers::savePlayerNote(int, const CStringUtf8&) {
    m_host.window.savePlayerNote();
    return After::Done;
}

CTableCommonTimers::After CTableCommonTimers::addChipsOfferWaited(int, const CStringUtf8&) {
    m_host.clock.killTimer(kAddChipsOfferTimer);
    m_host.window.addChipsOfferWaited();
    return After::Done;
}

// After a table-closed or tournament-out message the boxes still open close one by one.
CTableCommonTimers::After CTableCommonTimers::closeOldestBox(int, const CStringUtf8&) {
    // Stopping and setting the timer again gives the following ticks their own interval, whatever
    // the first wait was. With two boxes open, two ticks close one each and set the timer again;
    // the third finds none and the chain ends.
    m_host.clock.killTimer(kBoxAutoCloseTimer);
    if (m_host.window.closeOldestBox())
        m_host.clock.setTimer(kBoxAutoCloseTimer, kBoxAutoCloseNextMs, true);
    return After::Done;
}

}  // namespace Zevaz::forms
