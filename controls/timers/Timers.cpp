/*
 * Keeps a table of timers by integer id and lets a tick handler end, replace or even destroy them
 * while it runs. A tick goes from the Qt timer through its CTimer entry to the holder's
 * deliverTimer, which counts nested deliveries around onTimer. An ending goes the same way: the Qt
 * timer shuts down and notifies the entry, and the holder takes that entry out of its table.
 * Entries that end during a delivery wait in m_retired until the outermost delivery has unwound.
 */
#include "controls/timers/Timers.h"

#include <algorithm>

#include "controls/timers/QtCustomTimer.h"

namespace Zevaz::scl {

QtCustomTimer::QtCustomTimer(CTimer* owner) : QTimer(nullptr), m_owner(owner) {
    connect(this, &QTimer::timeout, this, &QtCustomTimer::onFired);
}

// m_shutDown is still false here only if something other than shutdown() deletes the timer; the
// entry then hears of the end from the destructor instead.
QtCustomTimer::~QtCustomTimer() {
    if (!m_shutDown) {
        m_shutDown = true;
        stop();
        disconnect(this, nullptr, this, nullptr);
        m_owner->notifyDestroyed();
    }
}

void QtCustomTimer::shutdown() {
    m_shutDown = true;
    stop();
    disconnect(this, nullptr, this, nullptr);
    CTimer* owner = m_owner;
    // The notification may delete the entry: it is never touched afterwards.
    owner->notifyDestroyed();
    // Not a plain delete, because shutdown() can run inside this object's own timeout signal, when
    // a tick handler ends the timer.
    deleteLater();
}

void QtCustomTimer::onFired() {
    if (!m_shutDown) {
        m_owner->fire();
    }
}

CTimer::CTimer(ITimerEvents* owner, int id) : m_id(id), m_owner(owner) {}

CTimer::~CTimer() {
    // Finds nothing to do for an entry that has already ended; otherwise the owner is notified
    // from within this destructor.
    kill();
    m_owner = nullptr;
}

void CTimer::start(int intervalMs, bool repeating) {
    kill();
    m_repeating = repeating;
    auto* timer = new QtCustomTimer(this);
    m_qtTimer = timer;
    timer->setSingleShot(!repeating);
    timer->start(intervalMs);
}

int CTimer::interval() const {
    return m_qtTimer.isNull() ? -1 : m_qtTimer->interval();
}

void CTimer::kill() {
    if (m_qtTimer.isNull()) {
        return;
    }
    QtCustomTimer* timer = m_qtTimer.data();
    // Cleared before shutdown(), so a nested kill() caused by the notification, such as the
    // destructor's, finds no Qt timer and returns.
    m_qtTimer.clear();
    timer->shutdown();  // may delete this entry through the owner
}

void CTimer::stop() {
    if (!m_qtTimer.isNull() && m_qtTimer->isActive()) {
        m_qtTimer->stop();
    }
}

// Begins a full interval again; the time waited before stop() is not credited.
void CTimer::resume() {
    if (!m_qtTimer.isNull() && !m_qtTimer->isActive()) {
        m_qtTimer->start();
    }
}

bool CTimer::isActive() const {
    return !m_qtTimer.isNull() && m_qtTimer->isActive();
}

void CTimer::fire() {
    if (m_owner != nullptr) {
        m_owner->deliverTimer(this);
    }
}

void CTimer::notifyDestroyed() {
    if (m_owner != nullptr) {
        m_owner->onTimerDestroyed(this);
    }
}

CTimersHolder::CTimersHolder() : m_alive(std::make_shared<bool>(true)) {}

CTimersHolder::~CTimersHolder() {
    *m_alive = false;
    killAllTimers();
    m_retired.clear();
}

void CTimersHolder::deliverTimer(CTimer* timer) {
    // The local copy keeps the flag readable after the handler has deleted this holder.
    const std::shared_ptr<bool> alive = m_alive;
    ++m_delivering;
    onTimer(timer);
    if (!*alive) {
        return;  // the owner was destroyed by its own handler
    }
    // With a tick inside a tick the count goes 1, 2, 1, 0, so the inner return leaves the outer
    // timer's entry in place.
    if (--m_delivering == 0) {
        m_retired.clear();
    }
}

void CTimersHolder::onTimer(CTimer* timer) {
    // Found by identity, never through the pointer: a handler (or a caller outside the
    // delivery) may have ended and freed it already.
    const auto it = std::find_if(m_timers.begin(), m_timers.end(), [timer](const auto& entry) {
        return entry.second.get() == timer;
    });
    if (it == m_timers.end()) {
        return;  // already ended by the handler
    }
    if (!timer->isRepeating()) {
        timer->kill();
    }
}

void CTimersHolder::onTimerDestroyed(CTimer* timer) {
    auto it = m_timers.find(timer->id());
    if (it == m_timers.end() || it->second.get() != timer) {
        return;
    }
    // Moved out before the erase: outside a delivery the entry is freed on return, when the table
    // no longer lists it.
    std::unique_ptr<CTimer> entry = std::move(it->second);
    m_timers.erase(it);
    if (m_delivering > 0) {
        m_retired.push_back(std::move(entry));
    }
}

// An id holds one timer. An existing one is ended first and a new entry is made, so a pointer kept
// from an earlier call with this id no longer belongs to the table.
CTimer* CTimersHolder::setTimer(int id, int intervalMs, bool repeating) {
    killTimer(id);
    auto timer = std::make_unique<CTimer>(this, id);
    CTimer* raw = timer.get();
    m_timers[id] = std::move(timer);
    raw->start(intervalMs, repeating);
    return raw;
}

void CTimersHolder::killTimer(int id) {
    auto it = m_timers.find(id);
    if (it == m_timers.end()) {
        return;
    }
    CTimer* timer = it->second.get();
    timer->kill();
    // An entry without a live Qt timer gives no notification; drop it here.
    it = m_timers.find(id);
    if (it != m_timers.end() && it->second.get() == timer) {
        onTimerDestroyed(timer);
    }
}

CTimer* CTimersHolder::findTimer(int id) const {
    auto it = m_timers.find(id);
    return it == m_timers.end() ? nullptr : it->second.get();
}

void CTimersHolder::killAllTimers() {
    std::vector<std::unique_ptr<CTimer>> timers;
    timers.reserve(m_timers.size());
    for (auto& entry : m_timers) {
        timers.push_back(std::move(entry.second));
    }
    m_timers.clear();
    // The handler that called this may still use its timer, so the entries are ended here but
    // parked until the delivery unwinds.
    if (m_delivering > 0) {
        for (auto& t : timers) {
            t->kill();
            m_retired.push_back(std::move(t));
        }
    }
    // Deleting kills each Qt timer; the notifications find no entry any more.
}

void CTimersHolder::forEachTimer(void (CTimer::*action)()) {
    std::vector<CTimer*> copy;
    copy.reserve(m_timers.size());
    for (auto& entry : m_timers) {
        copy.push_back(entry.second.get());
    }
    for (CTimer* t : copy) {
        (t->*action)();
    }
}

void CTimersHolder::pauseTimers() {
    forEachTimer(&CTimer::stop);
}

void CTimersHolder::resumeTimers() {
    forEachTimer(&CTimer::resume);
}

}  // namespace Zevaz::scl
