/*
 * Builds the list of update servers and decides which of them the next pass uses. The manifest's
 * address leads the list, and the deciphered entries follow in their stored order. The walker
 * passes its choice on through m_setServer and answers with 1 to go on or 0 to stop. pingVerdict
 * and retryDecision share m_pingDecision, so a failed ping and the failed pass after it count as
 * one step along the list.
 */
#include "loader/servers/UpdateServers.h"

#include <string>

#include "services/crypto/TextCipher.h"
#include "services/settings/AppSettings.h"

namespace Zevaz {
namespace cc {

using kel::base::CStringUtf8;

const char* const kUpdateUrlKey = "Update-Linux64/URL";
const char* const kDefaultUpdateUrl = "http://";
const char* const kInfoDataKey = "InfoData";

// "a\nb|c|" gives a with the ping address b, then c without one, and the closing bar adds nothing.
// Two bars in a row do add an entry with an empty address.
std::vector<CUpdateServer> parseServerList(const CStringUtf8& plainText) {
    std::vector<CUpdateServer> servers;
    const std::string text = plainText.c_str();
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('|', begin);
        if (end == std::string::npos)
            end = text.size();
        const std::string piece = text.substr(begin, end - begin);
        const std::size_t lf = piece.find('\n');
        CUpdateServer server;
        server.serverUrl = CStringUtf8(piece.substr(0, lf).c_str());
        if (lf != std::string::npos)
            server.pingUrl = CStringUtf8(piece.substr(lf + 1).c_str());
        servers.push_back(server);
        begin = end + 1;
    }
    return servers;
}

std::vector<CUpdateServer> loadServerList(const CStringUtf8& manifestPath,
                                          const QByteArray& infoData) {
    std::vector<CUpdateServer> servers;
    {
        CAppSettings manifest(manifestPath);
        // Added before the steps that may return early, so the list holds this entry even when the
        // further bytes are empty or unreadable.
        servers.push_back(
            {manifest.getString(kUpdateUrlKey, kDefaultUpdateUrl), CStringUtf8(), false});
    }
    if (infoData.isEmpty())
        return servers;
    const CTextCipher cipher;
    const std::optional<std::string> plain =
        cipher.decrypt(infoData.constData(), static_cast<std::size_t>(infoData.size()));
    if (!plain)
        return servers;
    CStringUtf8 text;
    try {
        text = CStringUtf8(plain->data(), plain->size());
    } catch (const std::exception&) {
        return servers;  // not UTF-8 text
    }
    for (const CUpdateServer& server : parseServerList(text))
        servers.push_back(server);
    return servers;
}

CServerWalker::CServerWalker(Reload reload, SetServer setServer, Question askRetry)
    : m_reload(std::move(reload)),
      m_setServer(std::move(setServer)),
      m_askRetry(std::move(askRetry)) {}

void CServerWalker::start() {
    m_servers = m_reload();
    if (!m_servers.empty())
        m_setServer(m_servers[m_current < m_servers.size() ? m_current : 0]);
}

// A Yes replaces the list with a fresh one, which also forgets the old ping marks. The result is 1
// even if the new list is empty; m_setServer is then not called.
int CServerWalker::askAndRestart() {
    if (!m_askRetry())
        return 0;
    m_servers = m_reload();
    m_current = 0;
    if (!m_servers.empty())
        m_setServer(m_servers.front());
    return 1;
}

// With two servers, a failed ping on the first sets the second, and both the result and the stored
// decision are 1. A failed ping on the second runs past the end, so the user's answer decides. An
// answered ping stores nothing, which leaves a later failure of that pass to retryDecision.
int CServerWalker::pingVerdict(bool answered) {
    m_pingDecision = -1;
    if (m_current >= m_servers.size())
        m_current = 0;
    if (answered) {
        if (m_current < m_servers.size())
            m_servers[m_current].pingAnswered = true;
        return 1;
    }
    if (m_current < m_servers.size())
        m_servers[m_current].pingAnswered = false;
    if (++m_current < m_servers.size()) {
        m_setServer(m_servers[m_current]);
        m_pingDecision = 1;
        return 1;
    }
    m_current = 0;
    m_pingDecision = askAndRestart();
    return m_pingDecision;
}

int CServerWalker::retryDecision() {
    // After a failed ping the verdict has decided already (moved on, or asked): moving or
    // asking again would skip a server or ask twice.
    if (m_pingDecision >= 0) {
        const int decision = m_pingDecision;
        // The decision serves one retry; kept longer, it would also answer for the next failed
        // pass.
        m_pingDecision = -1;
        return decision;
    }
    if (!m_progressMade) {
        if (++m_current < m_servers.size()) {
            m_setServer(m_servers[m_current]);
            return 1;
        }
        m_current = 0;
    } else {
        m_progressMade = false;
        // A failure after progress asks at once and starts again from the first server.
        m_current = 0;
    }
    return askAndRestart();
}

}  // namespace cc
}  // namespace Zevaz
