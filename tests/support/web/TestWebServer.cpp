#include "tests/support/web/TestWebServer.h"

#include <httplib.h>

#include <signal.h>
#include <strings.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "tests/support/TestData.h"
#include "tests/support/web/ListenInBackground.h"

namespace vztest {

std::string CRecordedRequest::header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (strcasecmp(key.c_str(), name.c_str()) == 0)
            return value;
    }
    return std::string();
}

bool CRecordedRequest::hasHeader(const std::string& name) const {
    for (const auto& entry : headers) {
        if (strcasecmp(entry.first.c_str(), name.c_str()) == 0)
            return true;
    }
    return false;
}

std::string CRecordedRequest::queryItem(const std::string& name) const {
    const auto it = query.find(name);
    return it == query.end() ? std::string() : it->second;
}

CScriptedReply CScriptedReply::json(std::string body, int status) {
    CScriptedReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

CScriptedReply CScriptedReply::text(std::string body, int status) {
    CScriptedReply reply = json(std::move(body), status);
    reply.contentType = "text/plain";
    return reply;
}

CScriptedReply CScriptedReply::bytes(std::string body, std::string contentType) {
    CScriptedReply reply = json(std::move(body));
    reply.contentType = std::move(contentType);
    return reply;
}

CScriptedReply CScriptedReply::file(std::string path, std::string contentType) {
    CScriptedReply reply;
    reply.bodyFile = std::move(path);
    reply.contentType = std::move(contentType);
    return reply;
}

CScriptedReply CScriptedReply::statusOnly(int status) {
    CScriptedReply reply;
    reply.status = status;
    reply.contentType.clear();
    return reply;
}

CScriptedReply CScriptedReply::redirect(const std::string& location, int status) {
    CScriptedReply reply = statusOnly(status);
    reply.headers.emplace_back("Location", location);
    return reply;
}

CScriptedReply CScriptedReply::slow(std::chrono::milliseconds delay, std::string body) {
    CScriptedReply reply = json(std::move(body));
    reply.delay = delay;
    return reply;
}

CScriptedReply CScriptedReply::dropped() {
    CScriptedReply reply = json(std::string(4096, ' '));
    reply.dropConnection = true;
    return reply;
}

CScriptedReply CScriptedReply::oversizedJson(std::size_t bytes) {
    std::string body = "{\"code\":0,\"data\":\"";
    const std::string tail = "\"}";
    if (bytes > body.size() + tail.size())
        body.append(bytes - body.size() - tail.size(), 'x');
    return json(body + tail);
}

CScriptedReply CScriptedReply::malformedJson() {
    return json("{\"code\":0,\"data\":[1,2,");
}

CTestWebServer::CTestWebServer(EScheme scheme) : m_scheme(scheme) {
    start(scheme == EScheme::https ? dataPath("tls_server.pem") : std::string());
}

CTestWebServer::CTestWebServer(const std::string& serverPemFile) : m_scheme(EScheme::https) {
    if (serverPemFile.empty())
        throw std::runtime_error("test web server: no certificate for https");
    start(serverPemFile);
}

void CTestWebServer::start(const std::string& pem) {
    // A client that hangs up must not end the test program (the client's own start-up does
    // the same for its sockets).
    ::signal(SIGPIPE, SIG_IGN);
    if (!pem.empty()) {
        m_server = std::make_unique<httplib::SSLServer>(pem.c_str(), pem.c_str());
    } else {
        m_server = std::make_unique<httplib::Server>();
    }
    if (!m_server->is_valid())
        throw std::runtime_error("test web server: cannot set up");
    auto plain = [this](const httplib::Request& req, httplib::Response& res) {
        handle(&req, &res, {});
    };
    auto withBody = [this](const httplib::Request& req, httplib::Response& res,
                           const httplib::ContentReader& reader) {
        // The form parts are read here so that their order survives.
        httplib::Request copy = req;
        std::vector<std::pair<std::string, std::string>> fields;
        if (req.is_multipart_form_data()) {
            reader(
                [&](const httplib::MultipartFormData& part) {
                    fields.emplace_back(part.name, std::string());
                    return true;
                },
                [&](const char* data, std::size_t length) {
                    if (!fields.empty())
                        fields.back().second.append(data, length);
                    return true;
                });
        } else {
            reader([&](const char* data, std::size_t length) {
                copy.body.append(data, length);
                return true;
            });
        }
        handle(&copy, &res, std::move(fields));
    };
    m_server->Get(".*", plain);
    m_server->Delete(".*", plain);
    m_server->Post(".*", withBody);
    m_server->Put(".*", withBody);
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        throw std::runtime_error("test web server: cannot bind");
    // Bound and listening already: connections wait until the accept loop runs.
    m_thread = listenInBackground(*m_server);
}

CTestWebServer::~CTestWebServer() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_server->stop();
    m_thread.join();
}

std::string CTestWebServer::baseUrl() const {
    return std::string(m_scheme == EScheme::https ? "https" : "http") +
           "://127.0.0.1:" + std::to_string(m_port);
}

void CTestWebServer::route(const std::string& method, const std::string& path,
                           CScriptedReply reply) {
    route(method, path, [reply](const CRecordedRequest&) { return reply; });
}

void CTestWebServer::route(const std::string& method, const std::string& path,
                           Responder responder) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_routes[{method, path}] = std::move(responder);
}

std::vector<CRecordedRequest> CTestWebServer::requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::size_t CTestWebServer::requestCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests.size();
}

void CTestWebServer::clearRequests() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.clear();
}

void CTestWebServer::handle(const void* requestPtr, void* responsePtr,
                            std::vector<std::pair<std::string, std::string>> formFields) {
    const auto& req = *static_cast<const httplib::Request*>(requestPtr);
    auto& res = *static_cast<httplib::Response*>(responsePtr);
    CRecordedRequest recorded;
    recorded.method = req.method;
    recorded.path = req.path;
    recorded.target = req.target;
    recorded.body = req.body;
    recorded.formFields = std::move(formFields);
    for (const auto& [name, value] : req.params)
        recorded.query.emplace(name, value);
    for (const auto& [name, value] : req.headers)
        recorded.headers.emplace(name, value);
    Responder responder;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(recorded);
        const auto it = m_routes.find({req.method, req.path});
        if (it != m_routes.end())
            responder = it->second;
    }
    if (!responder) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
    }
    const CScriptedReply reply = responder(recorded);
    if (reply.delay.count() > 0) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait_for(lock, reply.delay, [this] { return m_stopping; });
        if (m_stopping)
            return;
    }
    res.status = reply.status;
    for (const auto& [name, value] : reply.headers)
        res.set_header(name, value);
    if (reply.dropConnection) {
        // Promises more than it sends: the provider gives up half-way and the connection closes.
        const std::string half = reply.body.substr(0, reply.body.size() / 2);
        res.set_content_provider(reply.body.size(), reply.contentType,
                                 [half](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     if (offset == 0) {
                                         sink.write(half.data(), half.size());
                                         return true;
                                     }
                                     return false;
                                 });
        return;
    }
    if (!reply.bodyFile.empty()) {
        auto in = std::make_shared<std::ifstream>(reply.bodyFile, std::ios::binary);
        const std::streamoff size = in->seekg(0, std::ios::end).tellg();
        if (!*in || size < 0) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        in->seekg(0);
        res.set_content_provider(
            static_cast<std::size_t>(size), reply.contentType,
            [in](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                std::vector<char> chunk(std::min<std::size_t>(length, 1 << 16));
                in->seekg(static_cast<std::streamoff>(offset));
                in->read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
                const std::streamsize got = in->gcount();
                return got > 0 && sink.write(chunk.data(), static_cast<std::size_t>(got));
            });
        return;
    }
    if (!reply.contentType.empty() || !reply.body.empty())
        res.set_content(reply.body, reply.contentType.empty() ? "text/plain" : reply.contentType);
}

}  // namespace vztest
