#include "services/notifications/NotificationPump.h"

#include <QMetaObject>

#include <exception>
#include <string>

#include "base/logging/Logger.h"
#include "base/system/TypeName.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/PlayerRecords.h"

namespace Zevaz {
namespace cc {

using kel::base::CStringUtf8;
using kel::base::system::CCriticalSectionLock;

namespace {

kel::base::logging::CLogger s_log("CC.NotificationPump");

constexpr const char* kSinkSlot = "handleCdmNotification";

}  // namespace

CStringUtf8 makeTableDialogKey(std::uint32_t tableId, std::uint32_t entryIdx, bool withEntry) {
    std::string key = std::to_string(tableId) + "_e";
    if (withEntry)
        key += "_" + std::to_string(entryIdx);
    return CStringUtf8(key.c_str());
}

CNotificationPump::CNotificationPump(cdm::CClientDataModel* dataModel, bool ownThread)
    : m_dataModel(dataModel) {
    if (ownThread) {
        m_ownThread = std::make_unique<kel::base::system::CThread>();
        m_ownThread->create(this);
        m_ownThread->resume();
    } else if (m_dataModel) {
        m_dataModel->setExternalWorker(this);
    }
}

CNotificationPump::~CNotificationPump() {
    m_stopRequested = true;
    try {
        if (m_ownThread) {
            m_ownThread->requestStop();
            if (m_ownThread->started())
                m_ownThread->join();
            m_ownThread->close();
        } else if (m_dataModel) {
            // Returns once a pass that is running inside process() has ended.
            m_dataModel->setExternalWorker(nullptr);
        }
    } catch (const std::exception& e) {
        KEL_LOG_WARN(s_log, "Stopping the pump: ", e.what());
    }
    m_sinkHooks.reset();
    CCriticalSectionLock lock(m_registryLock);
    m_listeners.clear();
    m_sinks.clear();
    m_sinkQueues.clear();
    m_heldTableEvents.clear();
}

std::int32_t CNotificationPump::run() {
    while (!m_stopRequested) {
        process();
        if (m_stopRequested || m_ownThread->waitForStop(std::chrono::milliseconds(20)))
            break;
    }
    return 0;
}

std::int64_t CNotificationPump::nowSeconds() const {
    return m_dataModel ? m_dataModel->clock().nowMs() / 1000 : 0;
}

void CNotificationPump::process() {
    while (!m_stopRequested && !m_paused) {
        std::unique_ptr<cdm::CNotification> next = releaseHeldEvent();
        while (!next) {
            if (!m_dataModel)
                return;
            next = m_dataModel->notificationQueue().takeFront();
            if (!next)
                return;
            if (holdTableEvent(next))
                next.reset();
        }
        deliver(std::shared_ptr<const cdm::CNotification>(std::move(next)));
    }
}

void CNotificationPump::deliver(std::shared_ptr<const cdm::CNotification> notification) {
    // Called on a copy, outside the lock: a listener may take the pump's other calls, or wait on
    // a thread that does, without blocking the registry.
    std::vector<std::shared_ptr<INotificationListener>> listeners;
    {
        CCriticalSectionLock lock(m_registryLock);
        listeners = m_listeners;
    }
    for (const std::shared_ptr<INotificationListener>& listener : listeners) {
        try {
            listener->onNotification(notification.get());
        } catch (const std::exception& e) {
            KEL_LOG_WARN(s_log, "Exception in notification handle", " Exception ",
                         kel::base::system::runtimeTypeName(typeid(e)),
                         " caught. Message: ", e.what());
        } catch (...) {
            KEL_LOG_WARN(s_log, "Exception in notification handle", " Unknown exception caught.");
        }
    }
    {
        CCriticalSectionLock lock(m_registryLock);
        // Posted under the lock: a sink leaves the registry under it before it is destroyed
        // (on the GUI thread), so a listed one is alive while this thread posts to it. No guard
        // object of the GUI thread is read here. Posting only queues an event; the GUI thread
        // takes it later to fetch what was queued.
        for (auto it = m_sinks.begin(); it != m_sinks.end();) {
            QObject* const sink = *it;
            m_sinkQueues[sink].push_back(notification);
            if (QMetaObject::invokeMethod(sink, kSinkSlot, Qt::QueuedConnection)) {
                ++it;
            } else {
                m_sinkQueues.erase(sink);
                it = m_sinks.erase(it);
            }
        }
    }
}

bool CNotificationPump::holdTableEvent(std::unique_ptr<cdm::CNotification>& notification) {
    const CMessage* message = notification ? notification->reply() : nullptr;
    if (!message || message->typeId() != cdm::mtTableEvent)
        return false;
    const CTableEvent& event = message->get(keys::TableEvent::event);
    const bool fastFold = notification->intParamNamed("isFastFoldTable") != 0;
    const CStringUtf8 key = makeTableDialogKey(event.tableId, event.playerEntryIdx, fastFold);
    if (isTableWindowOpened(key))
        return false;
    m_heldTableEvents[key.c_str()].emplace_back(nowSeconds(), std::move(notification));
    return true;
}

std::unique_ptr<cdm::CNotification> CNotificationPump::releaseHeldEvent() {
    if (m_heldTableEvents.empty())
        return nullptr;
    const std::int64_t now = nowSeconds();
    std::unique_ptr<cdm::CNotification> result;
    for (auto it = m_heldTableEvents.begin(); it != m_heldTableEvents.end();) {
        CHeldQueue& held = it->second;
        bool discard = false;
        bool opened = false;
        bool closed = false;
        {
            CCriticalSectionLock lock(m_windowsLock);
            const auto window = m_windows.find(it->first);
            opened = window != m_windows.end();
            closed = opened && window->second.closed;
        }
        if (!opened)
            discard = held.empty() || now - held.front().first > heldEventTimeoutSeconds;
        else if (closed)
            discard = true;
        else if (!held.empty() && !result) {
            result = std::move(held.front().second);
            held.pop_front();
            discard = held.empty();
        }
        it = discard ? m_heldTableEvents.erase(it) : std::next(it);
        if (result)
            break;
    }
    return result;
}

void CNotificationPump::pause() {
    CCriticalSectionLock lock(m_registryLock);
    ++m_pauseCount;
    m_paused = true;
}

void CNotificationPump::resume() {
    {
        CCriticalSectionLock lock(m_registryLock);
        if (--m_pauseCount <= 0) {
            m_pauseCount = 0;
            m_paused = false;
        }
    }
    // What waited in the model's queue flows with the next pass, not its next timer.
    if (m_dataModel && !m_ownThread)
        m_dataModel->wakeWorker();
}

void CNotificationPump::addSink(QObject* sink) {
    if (!sink)
        return;
    {
        CCriticalSectionLock lock(m_registryLock);
        if (!m_sinks.insert(sink).second)
            return;
    }
    // A sink destroyed without leaving is dropped on its own thread, before its memory goes.
    QObject::connect(
        sink, &QObject::destroyed, m_sinkHooks.get(), [this](QObject* gone) { removeSink(gone); },
        Qt::DirectConnection);
}

void CNotificationPump::removeSink(QObject* sink) {
    if (sink && m_sinkHooks)
        QObject::disconnect(sink, &QObject::destroyed, m_sinkHooks.get(), nullptr);
    CCriticalSectionLock lock(m_registryLock);
    m_sinks.erase(sink);
    m_sinkQueues.erase(sink);
}

std::shared_ptr<const cdm::CNotification> CNotificationPump::takeNotification(QObject* sink) {
    CCriticalSectionLock lock(m_registryLock);
    const auto it = m_sinkQueues.find(sink);
    if (it == m_sinkQueues.end())
        return nullptr;
    std::shared_ptr<const cdm::CNotification> front = std::move(it->second.front());
    it->second.pop_front();
    if (it->second.empty())
        m_sinkQueues.erase(it);
    return front;
}

void CNotificationPump::addListener(std::shared_ptr<INotificationListener> listener) {
    if (!listener)
        return;
    CCriticalSectionLock lock(m_registryLock);
    for (const auto& known : m_listeners) {
        if (known == listener)
            return;
    }
    m_listeners.push_back(std::move(listener));
}

void CNotificationPump::removeListener(const INotificationListener* listener) {
    std::shared_ptr<INotificationListener> leaving;  // released after the lock
    CCriticalSectionLock lock(m_registryLock);
    for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it) {
        if (it->get() == listener) {
            leaving = std::move(*it);
            m_listeners.erase(it);
            break;
        }
    }
}

void CNotificationPump::clear() {
    std::vector<std::shared_ptr<INotificationListener>> leaving;  // released after the lock
    CCriticalSectionLock lock(m_registryLock);
    leaving.swap(m_listeners);
    m_sinks.clear();
    m_sinkQueues.clear();
}

void CNotificationPump::recordWindow(const CStringUtf8& key, bool closed) {
    CCriticalSectionLock lock(m_windowsLock);
    const std::int64_t now = nowSeconds();
    // Opening again takes the key out of the closed state.
    CWindowState& state = m_windows[key.c_str()];
    state.closed = closed;
    state.at = now;
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        const bool stale = it->second.closed && now - it->second.at >= keyLifetimeSeconds;
        it = stale ? m_windows.erase(it) : std::next(it);
    }
}

void CNotificationPump::tableWindowOpened(const CStringUtf8& key) {
    recordWindow(key, false);
}

void CNotificationPump::tableWindowClosed(const CStringUtf8& key) {
    recordWindow(key, true);
}

bool CNotificationPump::isTableWindowOpened(const CStringUtf8& key) const {
    CCriticalSectionLock lock(m_windowsLock);
    const auto it = m_windows.find(key.c_str());
    return it != m_windows.end() && !it->second.closed;
}

bool CNotificationPump::isTableWindowClosed(const CStringUtf8& key) const {
    CCriticalSectionLock lock(m_windowsLock);
    const auto it = m_windows.find(key.c_str());
    return it != m_windows.end() && it->second.closed;
}

}  // namespace cc
}  // namespace Zevaz
