#pragma once

// The local room's update server: plain HTTP on 127.0.0.1 with the ping reply, the update
// manifest "content/Loader.ini" and the content files of one folder, so that an installation
// made from the same manifest finds nothing new and the loader's pass goes on to the client.

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vztest {

class CTestWebServer;

class CRoomUpdateServer {
public:
    // Serves every file below contentFolder (which may be empty or missing) at revision 1.
    explicit CRoomUpdateServer(const std::string& contentFolder);
    ~CRoomUpdateServer();
    CRoomUpdateServer(const CRoomUpdateServer&) = delete;
    CRoomUpdateServer& operator=(const CRoomUpdateServer&) = delete;

    // "http://127.0.0.1:<port>/": the server address; the ping address is it plus "ping".
    std::string address() const;
    std::string pingAddress() const { return address() + "ping"; }
    // The manifest served as "content/Loader.ini".
    const std::string& manifest() const { return m_manifest; }
    // The paths asked for so far, in order ("/ping", "/content/Loader.ini", ...).
    std::vector<std::string> requestedPaths() const;

private:
    std::unique_ptr<CTestWebServer> m_server;
    std::string m_manifest;
};

// (status line, body) of a plain HTTP/1.0 GET of path at "http://127.0.0.1:<port>/"; empty
// when nothing answered within a few seconds.
std::pair<std::string, std::string> plainHttpGet(const std::string& address,
                                                 const std::string& path);

}  // namespace vztest
