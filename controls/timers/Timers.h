#pragma once

#include <QPointer>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz::scl {

class CTimer;
class QtCustomTimer;

// Owner side of a timer: hears each tick and the end of the Qt timer.
class ITimerEvents {
public:
    virtual ~ITimerEvents() = default;
    virtual void onTimer(CTimer* timer) = 0;
    virtual void onTimerDestroyed(CTimer* /*timer*/) {}
    // Delivers one tick; the timers holder wraps onTimer here so that timers
    // killed during their own tick stay valid until it has unwound.
    virtual void deliverTimer(CTimer* timer) { onTimer(timer); }
};

// One timer: an id, its owner and, while it runs, a Qt timer.
class CTimer {
public:
    CTimer(ITimerEvents* owner, int id);
    CTimer(const CTimer&) = delete;
    CTimer& operator=(const CTimer&) = delete;
    ~CTimer();

    int id() const { return m_id; }
    bool isRepeating() const { return m_repeating; }
    kel::base::CStringUtf8& text() { return m_text; }

    void start(int intervalMs, bool repeating);
    // Shuts the Qt timer down and tells the owner (which usually deletes this entry).
    void kill();
    void stop();
    void resume();
    bool isRunning() const { return !m_qtTimer.isNull(); }
    // The interval it was started with; -1 while it does not run.
    int interval() const;
    bool isActive() const;

    // Called by the Qt timer.
    void fire();
    void notifyDestroyed();

private:
    int m_id;
    kel::base::CStringUtf8 m_text;
    QPointer<QtCustomTimer> m_qtTimer;
    bool m_repeating = false;
    ITimerEvents* m_owner;
};

// The timers of a window by integer id.
class CTimersHolder : public ITimerEvents {
public:
    CTimersHolder();
    CTimersHolder(const CTimersHolder&) = delete;
    CTimersHolder& operator=(const CTimersHolder&) = delete;
    ~CTimersHolder() override;

    void onTimer(CTimer* timer) override;
    void onTimerDestroyed(CTimer* timer) override;
    void deliverTimer(CTimer* timer) override;

    CTimer* setTimer(int id, int intervalMs, bool repeating);
    void killTimer(int id);
    CTimer* findTimer(int id) const;
    void killAllTimers();
    void pauseTimers();
    void resumeTimers();

private:
    // Runs action on a copy of the table, so that actions may change it.
    void forEachTimer(void (CTimer::*action)());

    std::unordered_map<int, std::unique_ptr<CTimer>> m_timers;
    // Entries that ended while a tick was being delivered; freed once it unwound.
    std::vector<std::unique_ptr<CTimer>> m_retired;
    int m_delivering = 0;
    std::shared_ptr<bool> m_alive;
};

}  // namespace Zevaz::scl
