#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "base/text/StringUtf8.h"
#include "services/web/NetworkClient.h"

namespace Zevaz {
namespace cc {

class CFileDownload;

// The owner of downloads; called on the network client's thread.
class IDownloadNotifier {
public:
    virtual ~IDownloadNotifier() = default;
    virtual void onDownloadProgress(CFileDownload* download, const kel::base::CStringUtf8& path,
                                    std::int32_t value, std::int32_t maximum) = 0;
    // The completion: the reply text for a download without a target, else the target path.
    virtual void checkReply(CFileDownload* download, const kel::base::CStringUtf8& text) = 0;
};

// One HTTP GET of the update thread: into a file, or kept as text (the ping). Started on the
// update thread, completed on the network client's thread.
class CFileDownload : public INetworkClientEvents {
public:
    // Update files may be far larger than the client's default body limit.
    static constexpr std::int64_t kMaxFileBytes = std::int64_t(1) << 30;

    CFileDownload(CNetworkClient& client, const kel::base::CStringUtf8& url,
                  const kel::base::CStringUtf8& targetPath, IDownloadNotifier* notifier);
    // An unfinished download cancels its request first, so no callback reaches it later.
    ~CFileDownload() override;
    CFileDownload(const CFileDownload&) = delete;
    CFileDownload& operator=(const CFileDownload&) = delete;

    // With wait, returns once the request has ended (or been canceled).
    void start(bool wait);
    void requestCancel();
    void abort();
    void setError(const kel::base::CStringUtf8& text);

    bool isStarted() const { return m_started; }
    bool isFinished() const { return m_finished; }
    kel::base::CStringUtf8 errorText() const;
    // HTTPS: the chain the server presented for this transfer, once finished.
    QList<QSslCertificate> peerCertificateChain() const;
    const kel::base::CStringUtf8& url() const { return m_url; }
    const kel::base::CStringUtf8& targetPath() const { return m_targetPath; }

    void onRequestProgress(CNetworkClient* client, CNetworkRequest* request, std::int64_t done,
                           std::int64_t total) override;
    void onRequestCompleted(CNetworkClient* client, CNetworkRequest* request, bool success,
                            const kel::base::CStringUtf8& text) override;

private:
    CNetworkClient& m_client;
    const kel::base::CStringUtf8 m_url;
    const kel::base::CStringUtf8 m_targetPath;
    IDownloadNotifier* const m_notifier;
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_cancelRequested{false};
    mutable std::mutex m_errorLock;  // the text and the chain are written on one thread, read
                                     // on another
    kel::base::CStringUtf8 m_errorText;
    QList<QSslCertificate> m_peerChain;
};

}  // namespace cc
}  // namespace Zevaz
