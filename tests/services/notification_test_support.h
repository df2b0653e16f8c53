#pragma once

// A data model without servers whose worker runs a pass every millisecond, the notification
// pump on that worker, and helpers that build notifications and let the GUI thread's event
// loop deliver them.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <chrono>
#include <functional>
#include <memory>

#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/model/Protocol.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/PlayerRecords.h"
#include "services/notifications/NotificationPump.h"

namespace vztest {

// Runs the GUI thread's events until the condition holds; false after the time limit, which
// is generous: the sanitized tests run two processes a core, and a wait lasts only until the
// condition holds.
inline bool processUntil(const std::function<bool()>& condition,
                         std::chrono::milliseconds within = std::chrono::seconds(30)) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > within.count())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// Lets every pass that may be running end and every posted call be delivered.
inline void settle() {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
}

class NotificationFixture : public ::testing::Test {
protected:
    NotificationFixture() {
        Zevaz::cdm::CClientDataModelOptions options;
        options.clock = clock;
        options.timings.passSleep = std::chrono::milliseconds(1);
        // A quiet worker sleeps until it is given work: a wake-up it misses holds the test up.
        options.timings.quietSleepLimit = std::chrono::hours(1);
        model = std::make_unique<Zevaz::cdm::CClientDataModel>(std::move(options));
        pump = std::make_unique<Zevaz::cc::CNotificationPump>(model.get(), false);
    }
    ~NotificationFixture() override {
        pump.reset();
        model.reset();
    }

    void post(std::int32_t kind, std::uint32_t objectId = 0) {
        model->postNotification(std::make_unique<Zevaz::cdm::CNotification>(kind, objectId));
    }

    static std::unique_ptr<Zevaz::cdm::CNotification> tableEvent(std::uint32_t tableId,
                                                                 std::uint32_t entry,
                                                                 bool fastFold) {
        auto message = Zevaz::cdm::newMessage(Zevaz::cdm::mtTableEvent);
        Zevaz::CTableEvent event;
        event.tableId = tableId;
        event.playerEntryIdx = entry;
        message->set(Zevaz::keys::TableEvent::event, event);
        auto notification = std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntMessage);
        notification->setIntParamNamed("isFastFoldTable", fastFold ? 1 : 0);
        notification->setReply(std::move(message));
        return notification;
    }

    // A Result reply from a server ("lobby" or another tag), answering a request of a type.
    // The answer to a request the player made, unless askedByPlayer is false.
    static std::unique_ptr<Zevaz::cdm::CNotification> result(
        std::int32_t code, const void* requester, const char* tag = "lobby", int requestType = 4,
        const char* text = "refused", bool askedByPlayer = true) {
        auto reply = Zevaz::cdm::newMessage(Zevaz::cdm::mtResult);
        reply->set(Zevaz::keys::Result::resultCode, code);
        reply->set(Zevaz::keys::Result::text, text);
        auto notification =
            std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntResponse, requester);
        notification->setTag(tag);
        notification->setReply(std::move(reply));
        notification->setRequest(Zevaz::cdm::newMessage(requestType));
        if (askedByPlayer)
            notification->setIntParamNamed(Zevaz::cdm::kResponseAskedByPlayer, 1);
        return notification;
    }

    std::shared_ptr<Zevaz::cdm::CManualModelClock> clock =
        std::make_shared<Zevaz::cdm::CManualModelClock>();
    std::unique_ptr<Zevaz::cdm::CClientDataModel> model;
    std::unique_ptr<Zevaz::cc::CNotificationPump> pump;
};

}  // namespace vztest
