#pragma once

#include <QObject>

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/system/CriticalSection.h"
#include "base/system/Thread.h"
#include "base/text/StringUtf8.h"
#include "datamodel/model/ExternalWorker.h"
#include "datamodel/model/Notification.h"

namespace Zevaz {

namespace cdm {
class CClientDataModel;
}

namespace cc {

class INotificationSinkHost;

// A listener called synchronously, on the thread of the pass, for every notification, outside
// the pump's locks (it may register or leave meanwhile). The pump shares its ownership, so one
// that leaves during a pass may still hear that pass's notification, alive.
class INotificationListener {
public:
    virtual ~INotificationListener() = default;
    virtual void onNotification(const cdm::CNotification* notification) = 0;
};

// The key of a table window: "<table>_e", or "<table>_e_<entry>" when the entry is wanted
// (fast-fold tables, where one player has a window per entry).
kel::base::CStringUtf8 makeTableDialogKey(std::uint32_t tableId, std::uint32_t entryIdx,
                                          bool withEntry);

// Carries the data model's notifications from its worker thread to the sinks on the GUI
// thread. A pass (run by the data model's worker, or by the pump's own thread) empties the
// model's queue: each notification goes to the listeners, then into the queue the pump keeps
// for every registered sink, and one queued call of the sink's slot "handleCdmNotification"
// is posted per sink; the slot takes the notification back with takeNotification. Every sink
// gets every notification, in posting order.
//
// Table events for a table window that is not open yet wait in the pump until it opens; they
// are dropped when it does not open within heldEventTimeoutSeconds or has been closed. A
// window opened again after a close receives its events again.
//
// Created paused: nothing flows before the first resume.
class CNotificationPump : public kel::base::system::IRunnable, public cdm::IExternalWorker {
public:
    static constexpr std::int32_t keyLifetimeSeconds = 600;
    static constexpr std::int32_t heldEventTimeoutSeconds = 10;

    // With ownThread false the pump becomes the data model's external worker. The seconds
    // clock of held events is the data model's.
    CNotificationPump(cdm::CClientDataModel* dataModel, bool ownThread);
    // Waits for a pass in progress to end (the data model's worker slot is cleared under the
    // lock the pass runs under, or the own thread is joined), then frees what is queued.
    ~CNotificationPump() override;
    CNotificationPump(const CNotificationPump&) = delete;
    CNotificationPump& operator=(const CNotificationPump&) = delete;

    std::int32_t run() override;
    void process() override;
    bool hasWork() const override {
        return !m_stopRequested && !m_paused && !m_heldTableEvents.empty();
    }

    void pause();
    void resume();
    void stop() { m_stopRequested = true; }
    bool isPaused() const { return m_paused; }

    void addSink(QObject* sink);
    // The sink's queue goes with it; a sink leaves before it is destroyed.
    void removeSink(QObject* sink);
    std::shared_ptr<const cdm::CNotification> takeNotification(QObject* sink);

    void addListener(std::shared_ptr<INotificationListener> listener);
    void removeListener(const INotificationListener* listener);
    void clear();

    void tableWindowOpened(const kel::base::CStringUtf8& key);
    void tableWindowClosed(const kel::base::CStringUtf8& key);
    bool isTableWindowOpened(const kel::base::CStringUtf8& key) const;
    bool isTableWindowClosed(const kel::base::CStringUtf8& key) const;

    // Steps of a pass.
    bool holdTableEvent(std::unique_ptr<cdm::CNotification>& notification);
    std::unique_ptr<cdm::CNotification> releaseHeldEvent();

    // What the sinks need of the application above them (boxes, busy cursor, analytics).
    // Set by the owner on the GUI thread before the sinks use it; may stay null.
    void setSinkHost(INotificationSinkHost* host) { m_sinkHost = host; }
    INotificationSinkHost* sinkHost() const { return m_sinkHost; }
    cdm::CClientDataModel* dataModel() const { return m_dataModel; }

    // Expires when the pump is destroyed: a sink or window that may outlive it (one closed
    // late in the program's stop) checks it before touching the pump. GUI thread.
    std::weak_ptr<const void> lifetime() const { return m_lifetime; }

private:
    struct CWindowState {
        bool closed = false;
        std::int64_t at = 0;  // seconds of the last open or close
    };
    using CHeldQueue = std::deque<std::pair<std::int64_t, std::unique_ptr<cdm::CNotification>>>;
    using CSinkQueue = std::deque<std::shared_ptr<const cdm::CNotification>>;

    std::int64_t nowSeconds() const;
    void deliver(std::shared_ptr<const cdm::CNotification> notification);
    void recordWindow(const kel::base::CStringUtf8& key, bool closed);

    cdm::CClientDataModel* const m_dataModel;
    // Keys of recorded table windows. A key that is open is never pruned; a closed one goes
    // keyLifetimeSeconds after its close.
    mutable kel::base::system::CCriticalSection m_windowsLock;
    std::unordered_map<std::string, CWindowState> m_windows;
    // Touched by the pass only.
    std::map<std::string, CHeldQueue> m_heldTableEvents;

    kel::base::system::CCriticalSection m_registryLock;
    std::unique_ptr<kel::base::system::CThread> m_ownThread;
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_paused{true};
    std::int32_t m_pauseCount = 1;
    std::vector<std::shared_ptr<INotificationListener>> m_listeners;
    // Sinks register on the GUI thread and leave before they are destroyed.
    std::set<QObject*> m_sinks;
    std::map<const QObject*, CSinkQueue> m_sinkQueues;
    INotificationSinkHost* m_sinkHost = nullptr;
    std::shared_ptr<const void> m_lifetime = std::make_shared<char>(0);
    // Context of the hooks that drop a sink destroyed without leaving; they go with it.
    std::unique_ptr<QObject> m_sinkHooks = std::make_unique<QObject>();
};

}  // namespace cc
}  // namespace Zevaz
