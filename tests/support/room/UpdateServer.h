#pragma once

// The local room's update server on 127.0.0.1, over HTTPS with the room's certificate (or plain
// HTTP): the ping reply, the update manifest "content/Loader.ini", the content files of one
// folder and, when given, the program files of another, so that an installation made from the
// same manifest finds nothing new and the loader's pass goes on to the client, and one made
// from an older manifest installs the programs offered.

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vztest {

class CTestWebServer;

struct CRoomUpdateOptions {
    // Every file below it (which may be empty or missing) is content at revision 1.
    std::string contentFolder;
    // The server's certificate, then its key, in one PEM file; empty: plain HTTP.
    std::string serverPemFile;
    // The files right in it are the programs' section, at programRevision; empty: none.
    std::string programsFolder;
    int programRevision = 1;
};

class CRoomUpdateServer {
public:
    // Plain HTTP, content only.
    explicit CRoomUpdateServer(const std::string& contentFolder);
    explicit CRoomUpdateServer(const CRoomUpdateOptions& options);
    ~CRoomUpdateServer();
    CRoomUpdateServer(const CRoomUpdateServer&) = delete;
    CRoomUpdateServer& operator=(const CRoomUpdateServer&) = delete;

    // "https://127.0.0.1:<port>/" (or http): the server address; the ping address is it plus
    // "ping".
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
