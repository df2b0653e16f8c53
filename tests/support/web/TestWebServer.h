#pragma once

// A real HTTP or HTTPS server on 127.0.0.1 for the tests of the web clients: routes scripted
// per test, every request recorded, and on demand the answers a client must survive (a slow
// reply, a dropped connection, a redirect, an error status, an oversized or malformed body).
// The HTTPS server shows the test authority's certificate for "localhost" and 127.0.0.1.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace vztest {

// One request as the server saw it.
struct CRecordedRequest {
    std::string method;
    std::string path;                                 // without the query
    std::string target;                               // path and query as sent
    std::multimap<std::string, std::string> query;    // decoded query items
    std::multimap<std::string, std::string> headers;  // names as sent
    std::string body;
    // Parts of a multipart form, in the order sent: (name, content).
    std::vector<std::pair<std::string, std::string>> formFields;

    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
    // The first query item of that name; empty when absent.
    std::string queryItem(const std::string& name) const;
};

// What a route answers.
struct CScriptedReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    // Waits this long before answering (cut short when the server stops).
    std::chrono::milliseconds delay{0};
    // Sends the headers and part of the body, then closes the connection.
    bool dropConnection = false;
    // The body is this file's bytes, read as they are sent (a large file never sits in memory).
    std::string bodyFile;

    static CScriptedReply json(std::string body, int status = 200);
    static CScriptedReply text(std::string body, int status = 200);
    static CScriptedReply bytes(std::string body, std::string contentType);
    static CScriptedReply file(std::string path, std::string contentType);
    static CScriptedReply statusOnly(int status);
    static CScriptedReply redirect(const std::string& location, int status = 302);
    static CScriptedReply slow(std::chrono::milliseconds delay, std::string body = "{}");
    static CScriptedReply dropped();
    // A JSON object padded to the size given.
    static CScriptedReply oversizedJson(std::size_t bytes);
    static CScriptedReply malformedJson();
};

class CTestWebServer {
public:
    enum class EScheme { http, https };

    explicit CTestWebServer(EScheme scheme = EScheme::https);
    // An HTTPS server showing the certificate of that PEM file (the certificate, then its key).
    explicit CTestWebServer(const std::string& serverPemFile);
    // Wakes slow replies and stops the server before it goes.
    ~CTestWebServer();
    CTestWebServer(const CTestWebServer&) = delete;
    CTestWebServer& operator=(const CTestWebServer&) = delete;

    int port() const { return m_port; }
    // "https://127.0.0.1:<port>" (or http).
    std::string baseUrl() const;

    // The reply for method ("GET", "POST", ...) and exact path; later calls replace it. Paths
    // without a route answer 404.
    void route(const std::string& method, const std::string& path, CScriptedReply reply);
    // The reply built for each request by a function of the request.
    using Responder = std::function<CScriptedReply(const CRecordedRequest&)>;
    void route(const std::string& method, const std::string& path, Responder responder);

    std::vector<CRecordedRequest> requests() const;
    std::size_t requestCount() const;
    // Forgets the recorded requests (the routes stay).
    void clearRequests();

private:
    // Sets up and starts the server: HTTPS with that PEM file, plain HTTP without one.
    void start(const std::string& serverPemFile);
    void handle(const void* request, void* response,
                std::vector<std::pair<std::string, std::string>> formFields);

    const EScheme m_scheme;
    std::unique_ptr<httplib::Server> m_server;
    int m_port = 0;
    std::thread m_thread;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::map<std::pair<std::string, std::string>, Responder> m_routes;
    std::vector<CRecordedRequest> m_requests;
};

}  // namespace vztest
