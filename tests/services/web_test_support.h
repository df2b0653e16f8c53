#pragma once

// Shared pieces of the web-client tests: waiting on the Qt event loop with a deadline, an HTTP
// owner that records what it is told, and a data model whose configuration points at a local
// test web server.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/text/StringUtf8.h"
#include "config/MiniConfig.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "services/web/NetworkClient.h"
#include "tests/support/TestData.h"
#include "tests/support/web/TestWebServer.h"

namespace vztest {

inline std::string str(const kel::base::CStringUtf8& text) {
    return std::string(text.c_str(), text.byteSize());
}

// Runs the event loop until the condition holds; false after the deadline.
inline bool waitFor(const std::function<bool()>& done, int milliseconds = 60000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Lets queued calls and zero timers run.
inline void runEventsFor(int milliseconds = 50) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A client that trusts the test authority (as the client trusts the system's).
inline std::unique_ptr<Zevaz::cc::CNetworkClient> makeTestClient(
    const char* authority = "tls_ca.pem") {
    auto client = std::make_unique<Zevaz::cc::CNetworkClient>();
    client->addTrustedAuthorities(QByteArray::fromStdString(readData(authority)));
    return client;
}

struct CCompletion {
    bool success = false;
    std::string text;
    bool ifModifiedSince = false;
};

class CRecordingOwner : public Zevaz::cc::INetworkClientEvents {
public:
    void onRequestStarted(Zevaz::cc::CNetworkClient*, Zevaz::cc::CNetworkRequest*) override {
        ++started;
    }
    void onRequestCompleted(Zevaz::cc::CNetworkClient*, Zevaz::cc::CNetworkRequest* request,
                            bool success, const kel::base::CStringUtf8& text) override {
        completions.push_back({success, str(text), request->ifModifiedSince});
    }
    bool isSuccessReply(Zevaz::cc::CNetworkClient* client, Zevaz::cc::CNetworkRequest* request,
                        const kel::base::CStringUtf8& text) override {
        if (judgeBraces) {
            const kel::base::CStringUtf8 trimmed = text.trimmed();
            return trimmed.startsWith("{") && trimmed.endsWith("}");
        }
        return INetworkClientEvents::isSuccessReply(client, request, text);
    }
    bool judgeBraces = false;
    int started = 0;
    std::vector<CCompletion> completions;
};

// A data model without a lobby whose configuration names the endpoints given.
inline std::unique_ptr<Zevaz::cdm::CClientDataModel> makeModel() {
    Zevaz::cdm::CClientDataModelOptions options;
    options.locale = "en";
    return std::make_unique<Zevaz::cdm::CClientDataModel>(std::move(options));
}

inline void configure(Zevaz::cdm::CClientDataModel& model, const std::string& customOptions,
                      const std::string& properties = std::string()) {
    model.clientConfig().loadText(kel::base::CStringUtf8(
        ("<mini-config><rate-table/><spin-prize-table/>" + properties + "<custom-options>" +
         customOptions + "</custom-options></mini-config>")
            .c_str()));
}

inline std::string option(const std::string& name, const std::string& value) {
    return "<option name=\"" + name + "\" value=\"" + value + "\"/>";
}

}  // namespace vztest
