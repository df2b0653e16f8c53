/*
 * Runs one GET through the network client and holds its outcome for the update thread. start()
 * hands the request over and, with wait, polls until the completion callback has come or a cancel
 * was asked for. The callbacks run on the client's thread: they pass progress to the notifier,
 * store the peer chain and error text under one mutex, and set the finished flag.
 */
#include "loader/update/FileDownload.h"

#include <chrono>
#include <memory>
#include <thread>

namespace Zevaz {
namespace cc {

using kel::base::CStringUtf8;

CFileDownload::CFileDownload(CNetworkClient& client, const CStringUtf8& url,
                             const CStringUtf8& targetPath, IDownloadNotifier* notifier)
    : m_client(client), m_url(url), m_targetPath(targetPath), m_notifier(notifier) {}

CFileDownload::~CFileDownload() {
    if (m_started && !m_finished)
        m_client.cancelRequests(this);
}

void CFileDownload::start(bool wait) {
    m_started = true;
    m_finished = false;
    m_cancelRequested = false;
    setError(CStringUtf8());
    if (m_notifier != nullptr)
        m_notifier->onDownloadProgress(this, m_targetPath, 0, 2147483647);

    // Without a target path the request stays a plain GET whose reply reaches the notifier as
    // text.
    auto request = std::make_unique<CNetworkRequest>(CNetworkRequest::kindGet, m_url);
    if (!m_targetPath.isEmpty()) {
        request->targetPath = m_targetPath;
        request->ifModifiedSince = true;
        request->maxBytes = kMaxFileBytes;
    }
    m_client.executeRequest(request.release(), this, true);
    // A cancel ends the wait at once: a server that never answers must not hold the pass.
    while (wait && !m_finished) {
        if (m_cancelRequested) {
            abort();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

void CFileDownload::requestCancel() {
    if (!m_finished)
        m_cancelRequested = true;
}

void CFileDownload::abort() {
    if (m_started && !m_finished)
        m_client.cancelRequests(this);
}

void CFileDownload::setError(const CStringUtf8& text) {
    std::lock_guard<std::mutex> guard(m_errorLock);
    m_errorText = text;
}

CStringUtf8 CFileDownload::errorText() const {
    std::lock_guard<std::mutex> guard(m_errorLock);
    return m_errorText;
}

QList<QSslCertificate> CFileDownload::peerCertificateChain() const {
    std::lock_guard<std::mutex> guard(m_errorLock);
    return m_peerChain;
}

void CFileDownload::onRequestProgress(CNetworkClient* client, CNetworkRequest* /*request*/,
                                      std::int64_t done, std::int64_t total) {
    if (m_notifier != nullptr)
        m_notifier->onDownloadProgress(this, m_targetPath, static_cast<std::int32_t>(done),
                                       static_cast<std::int32_t>(total));
    // This also stops a download started without wait, which has no loop here to notice the flag.
    if (m_cancelRequested && !m_finished && client != nullptr)
        client->cancelRequests(this);
}

void CFileDownload::onRequestCompleted(CNetworkClient* /*client*/, CNetworkRequest* request,
                                       bool success, const CStringUtf8& text) {
    if (m_finished)
        return;
    if (request != nullptr) {
        // The lock ends with this block, as setError() below takes the same non-recursive mutex.
        std::lock_guard<std::mutex> guard(m_errorLock);
        m_peerChain = request->peerCertificateChain;
    }
    // An empty error text means success to the callers, so a failure without words gets a general
    // one.
    if (!success)
        setError(text.isEmpty() ? CStringUtf8("error-message.operation-failed") : text);
    if (m_notifier != nullptr)
        m_notifier->checkReply(this, m_targetPath.isEmpty() ? text : m_targetPath);
    // Set last: whoever sees isFinished() finds the chain, the error and the notifier's verdict
    // complete.
    m_finished = true;
}

}  // namespace cc
}  // namespace Zevaz
