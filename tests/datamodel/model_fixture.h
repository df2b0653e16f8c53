#pragma once

// A data model wired to test rooms on 127.0.0.1: the test CA as its trust, a clock that moves
// only when the test moves it, and a worker pass every millisecond. Nothing waits for the real
// retry, time-out or keep-alive durations: the test moves the clock past them.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/logging/LoggingManager.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/model/Protocol.h"
#include "tests/support/testroom/TestRoom.h"

namespace vztest {

using Zevaz::cdm::CClientDataModel;
using Zevaz::cdm::CClientDataModelOptions;
using Zevaz::cdm::CManualModelClock;
using Zevaz::cdm::CNotification;
using Zevaz::cdm::CServerAddress;

inline CServerAddress roomAddress(const CTestRoom& room) {
    return {"127.0.0.1", static_cast<std::uint32_t>(room.port())};
}

// The server info of a game server served by a test room.
inline Zevaz::CServerInfo gameServerInfo(std::uint32_t id, const CTestRoom& room) {
    Zevaz::CServerInfo info;
    info.id = id;
    info.host = "127.0.0.1";
    info.port = static_cast<std::uint32_t>(room.port());
    return info;
}

inline bool eventually(const std::function<bool()>& condition,
                       std::chrono::milliseconds within = std::chrono::seconds(10)) {
    return waitUntil(condition, within);
}

// Routes every logger to a file at the given level for the life of the object.
class CLogFile {
public:
    explicit CLogFile(const char* level = "info")
        : m_path(
              std::filesystem::temp_directory_path() /
              ("vz-dm-" + std::to_string(::getpid()) + "-" + std::to_string(++s_count) + ".log")) {
        kel::base::logging::CLoggingManager::instance().configureFromText(
            std::string("<logging appenders=\"f\" level=\"") + level +
            "\"><appender name=\"f\" type=\"file\" file-name=\"" + m_path.string() +
            "\"/></logging>");
    }
    ~CLogFile() {
        kel::base::logging::CLoggingManager::instance().reset();
        std::filesystem::remove(m_path);
    }
    std::string text() const {
        std::ifstream in(m_path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    bool waitFor(const std::string& needle) const {
        return eventually([&] { return text().find(needle) != std::string::npos; });
    }

private:
    static inline int s_count = 0;
    std::filesystem::path m_path;
};

// One request method's call and the message it must send to the lobby or to the game server.
struct CExpectedRequest {
    const char* name;
    std::function<void(CClientDataModel&, const void*)> call;
    int type;
    bool toLobby;
    std::function<void(const Zevaz::CMessage&)> check;
};

class ModelTest : public ::testing::Test {
protected:
    // The last message of the type that the room received (waiting for one); null when none came.
    static std::shared_ptr<const Zevaz::CMessage> receivedOne(CTestRoom& room, int type) {
        auto got = room.waitForType(type);
        return got.empty() ? nullptr : got.back().message;
    }

    // Each case's message reaches its room with its fields, and the request is registered: the
    // requester hears that it began.
    void checkRequestCases(CClientDataModel& model, CTestRoom& lobby, CTestRoom& game,
                           const std::vector<CExpectedRequest>& cases, const void* requester) {
        for (const CExpectedRequest& c : cases) {
            SCOPED_TRACE(c.name);
            lobby.clearReceived();
            game.clearReceived();
            c.call(model, requester);
            const auto message = receivedOne(c.toLobby ? lobby : game, c.type);
            ASSERT_TRUE(message);
            c.check(*message);
            ASSERT_TRUE(waitForNotification(model, [&](const CNotification& n) {
                return n.kind() == Zevaz::cdm::ntBeginRequest && n.requester() == requester;
            }));
        }
    }

    CClientDataModelOptions options(const char* ca = "tls_ca.pem") {
        CClientDataModelOptions o;
        o.caCertificate = testRoomPem(ca);
        o.clock = clock;
        o.timings.passSleep = std::chrono::milliseconds(1);
        // A quiet worker sleeps until it is given work: a wake-up it misses holds the test up.
        o.timings.quietSleepLimit = std::chrono::hours(1);
        return o;
    }

    std::unique_ptr<CClientDataModel> connectTo(const CTestRoom& room, CClientDataModelOptions o) {
        o.lobbyAddress = roomAddress(room);
        return std::make_unique<CClientDataModel>(std::move(o));
    }

    // Takes what the queue holds now.
    static std::vector<std::unique_ptr<CNotification>> take(CClientDataModel& model) {
        std::vector<std::unique_ptr<CNotification>> out;
        while (auto n = model.notificationQueue().takeFront())
            out.push_back(std::move(n));
        return out;
    }

    // Keeps taking until one matches; every notification taken is kept in seen.
    bool waitForNotification(CClientDataModel& model,
                             const std::function<bool(const CNotification&)>& match,
                             std::chrono::milliseconds within = std::chrono::seconds(10)) {
        return eventually(
            [&] {
                while (auto n = model.notificationQueue().takeFront()) {
                    const bool hit = match(*n);
                    seen.push_back(std::move(n));
                    if (hit)
                        return true;
                }
                return false;
            },
            within);
    }
    bool waitForKind(CClientDataModel& model, std::int32_t kind) {
        return waitForNotification(model,
                                   [kind](const CNotification& n) { return n.kind() == kind; });
    }

    std::shared_ptr<CManualModelClock> clock = std::make_shared<CManualModelClock>();
    std::vector<std::unique_ptr<CNotification>> seen;
};

}  // namespace vztest
