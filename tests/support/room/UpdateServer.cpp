/*
 * Turns one or two folders into a small update site: the constructor registers a GET route for
 * each regular file it lists, writes the manifest that names them, and leaves the answering to a
 * CTestWebServer. Content files are read into memory there, so a later change on disk does not
 * reach clients, while program files are registered by path. The object keeps the manifest text
 * for tests to compare, and the web server's record of requests supplies the list of paths asked
 * for. The free function at the end is a minimal HTTP client on raw sockets, which the constructor
 * also uses to reach its own server.
 */
#include "tests/support/room/UpdateServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "tests/support/web/TestWebServer.h"

namespace vztest {

namespace {

const char* const kManifest = "Loader.ini";

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened yields an empty
// string, not an error.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

CRoomUpdateServer::CRoomUpdateServer(const std::string& contentFolder)
    : CRoomUpdateServer(CRoomUpdateOptions{contentFolder, {}, {}, 1}) {}

CRoomUpdateServer::CRoomUpdateServer(const CRoomUpdateOptions& options)
    : m_server(options.serverPemFile.empty()
                   ? std::make_unique<CTestWebServer>(CTestWebServer::EScheme::http)
                   : std::make_unique<CTestWebServer>(options.serverPemFile)) {
    m_server->route("GET", "/ping", CScriptedReply::text("ok"));

    std::vector<std::string> files;
    std::error_code error;
    const std::filesystem::path base(options.contentFolder);
    // With an error code passed in, a missing folder counts as "not a directory" instead of
    // throwing, and the manifest then lists just itself.
    if (!options.contentFolder.empty() && std::filesystem::is_directory(base, error)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(base, error)) {
            if (!entry.is_regular_file())
                continue;
            // The same relative name serves as route and manifest key: with base "/tmp/c", the
            // file "/tmp/c/Data/a.bin" is served at "/content/Data/a.bin" and listed as
            // "Data/a.bin=1".
            const std::string relative = entry.path().lexically_relative(base).generic_string();
            // The generated manifest takes this path. A file of the same name in a subfolder has a
            // longer relative name and stays content.
            if (relative == kManifest)
                continue;
            files.push_back(relative);
            m_server->route(
                "GET", "/content/" + relative,
                CScriptedReply::bytes(readFile(entry.path()), "application/octet-stream"));
        }
    }
    // Directory iteration has no fixed order; sorting gives equal folders equal manifests.
    std::sort(files.begin(), files.end());
    // The manifest names itself, so that its file section is never empty.
    files.insert(files.begin(), kManifest);
    std::string manifest =
        "[Version]\nMajor=1\n\n[Update-Linux64]\nURL=" + address() + "\n\n[Content]\n";
    for (const std::string& file : files)
        manifest += file + "=1\n";

    // Programs lie at the server's top, as the loader asks for them; they can be large, so
    // they are read as they are sent.
    std::vector<std::string> programs;
    const std::filesystem::path programsBase(options.programsFolder);
    if (!options.programsFolder.empty() && std::filesystem::is_directory(programsBase, error)) {
        for (const auto& entry : std::filesystem::directory_iterator(programsBase, error)) {
            if (!entry.is_regular_file())
                continue;
            const std::string name = entry.path().filename().string();
            programs.push_back(name);
            m_server->route(
                "GET", "/" + name,
                CScriptedReply::file(entry.path().string(), "application/octet-stream"));
        }
    }
    std::sort(programs.begin(), programs.end());
    // Without programs the section is left out altogether, header included. With programRevision
    // 3, a file "client" adds the line "client=3".
    if (!programs.empty()) {
        manifest += "\n[App-Linux64]\n";
        for (const std::string& program : programs)
            manifest += program + "=" + std::to_string(options.programRevision) + "\n";
    }
    m_manifest = manifest;
    m_server->route("GET", std::string("/content/") + kManifest,
                    CScriptedReply::bytes(m_manifest, "text/plain"));
    // Answered once before anyone is told of it: the web server cannot stop before its accept
    // loop has started (an https server's loop has run once the plain request is refused).
    plainHttpGet(address(), "/ping");
}

CRoomUpdateServer::~CRoomUpdateServer() = default;

std::string CRoomUpdateServer::address() const {
    return m_server->baseUrl() + "/";
}

std::vector<std::string> CRoomUpdateServer::requestedPaths() const {
    std::vector<std::string> paths;
    for (const CRecordedRequest& request : m_server->requests())
        paths.push_back(request.path);
    return paths;
}

std::pair<std::string, std::string> plainHttpGet(const std::string& address,
                                                 const std::string& path) {
    const int port = std::stoi(address.substr(address.rfind(':') + 1));
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return {};
    timeval timeout{5, 0};  // a server that never answers cannot hang the caller
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<std::uint16_t>(port));
    peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string reply;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) == 0) {
        const std::string request =
            "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        // The request asks for the connection to be closed, so the end of the reply is the end of
        // the stream; a timeout or error returns -1 and ends the loop too.
        char buffer[4096];
        for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
            reply.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // A failed connect leaves the reply empty, so it takes the same way out as a reply whose
    // headers never ended.
    const std::size_t end = reply.find("\r\n\r\n");
    if (end == std::string::npos)
        return {};
    return {reply.substr(0, reply.find("\r\n")), reply.substr(end + 4)};
}

}  // namespace vztest
