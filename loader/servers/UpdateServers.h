#pragma once

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace cc {

// One update server the loader may use.
struct CUpdateServer {
    kel::base::CStringUtf8 serverUrl;
    kel::base::CStringUtf8 pingUrl;  // empty: the pass has no ping step
    bool pingAnswered = false;
};

// The manifest key naming the update server, and its default.
extern const char* const kUpdateUrlKey;      // "Update-Linux64/URL"
extern const char* const kDefaultUpdateUrl;  // "http://"
// The settings value holding the client's list of further servers (enciphered).
extern const char* const kInfoDataKey;  // "InfoData"

// The deciphered "InfoData" text: entries ended or separated by "|", each a server address,
// a line feed and a ping address (a piece without a line feed has no ping).
std::vector<CUpdateServer> parseServerList(const kel::base::CStringUtf8& plainText);
// The manifest's server first, then those of the enciphered "InfoData" bytes; bytes that do
// not decipher to UTF-8 text add nothing.
std::vector<CUpdateServer> loadServerList(const kel::base::CStringUtf8& manifestPath,
                                          const QByteArray& infoData);

// The walk over the servers between passes: a failed ping or a pass that got nowhere moves to
// the next server without asking; the end of the list, or a failure after progress, asks.
class CServerWalker {
public:
    using Question = std::function<bool()>;  // "retry?"; true for Yes
    using Reload = std::function<std::vector<CUpdateServer>()>;
    using SetServer = std::function<void(const CUpdateServer&)>;

    CServerWalker(Reload reload, SetServer setServer, Question askRetry);

    // Loads the list and hands its first server over.
    void start();
    // The ping verdict: 1 lets the pass go on (with the server set now), 0 cancels it.
    int pingVerdict(bool answered);
    // After a failed pass: 1 runs another pass with the server set now, 0 stops.
    int retryDecision();
    void setProgressMade() { m_progressMade = true; }

    const std::vector<CUpdateServer>& servers() const { return m_servers; }
    std::size_t currentServer() const { return m_current; }

private:
    int askAndRestart();

    Reload m_reload;
    SetServer m_setServer;
    Question m_askRetry;
    std::vector<CUpdateServer> m_servers;
    std::size_t m_current = 0;
    bool m_progressMade = false;
    int m_pingDecision = -1;  // a failed ping's decision, for the retry that follows
};

}  // namespace cc
}  // namespace Zevaz
