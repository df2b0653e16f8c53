#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/text/StringUtf8.h"

class QFile;
class QHttpMultiPart;
class QNetworkAccessManager;
class QNetworkReply;

namespace Zevaz {
namespace cc {

class CNetworkClient;

// One HTTP request, built by its owner and handed to CNetworkClient::executeRequest, which
// owns it from then on. It stays valid until the owner's onRequestCompleted returns.
class CNetworkRequest {
public:
    enum EKind : std::int32_t { kindGet = 0, kindPost = 1 };
    // Bodies and downloads larger than this fail unless the request allows more.
    static constexpr std::int64_t defaultMaxBytes = 16 * 1024 * 1024;

    CNetworkRequest(std::int32_t kind, const kel::base::CStringUtf8& url);
    ~CNetworkRequest();
    CNetworkRequest(const CNetworkRequest&) = delete;
    CNetworkRequest& operator=(const CNetworkRequest&) = delete;

    // Form parts of a multipart POST, in the order added.
    void addFormField(const kel::base::CStringUtf8& name, const kel::base::CStringUtf8& value);
    void addFormFile(const kel::base::CStringUtf8& name, const char* data, std::int32_t length,
                     const kel::base::CStringUtf8& fileName,
                     const kel::base::CStringUtf8& contentType);
    bool hasForm() const { return m_form != nullptr; }
    // The form passes to the reply when the request is posted.
    QHttpMultiPart* takeForm();

    std::int32_t kind;
    kel::base::CStringUtf8 url;
    // GET only: the file that receives the body; empty sends the body to the owner.
    kel::base::CStringUtf8 targetPath;
    // GET only: conditional on the target file's modification time; cleared on a 304 answer.
    bool ifModifiedSince = false;
    std::int32_t userData = 0;  // the owner's own
    bool ownerFlag = true;      // the owner's own
    QByteArray body;            // raw POST body
    std::int64_t maxBytes = defaultMaxBytes;
    // HTTPS: the certificate chain the server presented (its own first), set before the
    // completion; empty otherwise.
    QList<QSslCertificate> peerCertificateChain;

private:
    QHttpMultiPart* m_form = nullptr;  // owned until taken
};

// The owner of requests. Callbacks arrive on the client's thread; a request of an owner that
// has been destroyed is dropped without a call.
class INetworkClientEvents {
public:
    INetworkClientEvents() = default;
    INetworkClientEvents(const INetworkClientEvents&) {}
    INetworkClientEvents& operator=(const INetworkClientEvents&) { return *this; }
    virtual ~INetworkClientEvents() = default;

    virtual void onRequestStarted(CNetworkClient* /*client*/, CNetworkRequest* /*request*/) {}
    virtual void onRequestProgress(CNetworkClient* /*client*/, CNetworkRequest* /*request*/,
                                   std::int64_t /*done*/, std::int64_t /*total*/) {}
    // True when the owner consumed the body; otherwise it comes back as the completion text.
    virtual bool onDataReceived(CNetworkClient* /*client*/, CNetworkRequest* /*request*/,
                                bool /*ok*/, const char* /*data*/, std::int32_t /*length*/) {
        return false;
    }
    virtual void onRequestCompleted(CNetworkClient* client, CNetworkRequest* request, bool success,
                                    const kel::base::CStringUtf8& text) = 0;
    // A POST answered 200: true when the text, lower-cased, is "ok:0:success".
    virtual bool isSuccessReply(CNetworkClient* client, CNetworkRequest* request,
                                const kel::base::CStringUtf8& replyText);

    // Expires when the owner goes.
    std::weak_ptr<const void> lifeToken() const { return m_life; }

private:
    std::shared_ptr<const char> m_life = std::make_shared<const char>('\0');
};

class CNetworkRequestWatcher;

// Every HTTP transfer of the program. Requests run on the thread that created the client;
// calls from another thread are moved there and wait until the request has started.
// HTTPS peers are verified (TLS 1.2 at least) against the system's authorities and those added
// here; redirects are answers like any other; every request has a transfer time-out.
class CNetworkClient : public QObject {
    Q_OBJECT
public:
    static constexpr std::int32_t defaultTransferTimeoutMs = 30000;

    CNetworkClient();
    // Running requests go without any callback; their ".downloading" files stay. Returns once
    // the manager's transfer thread has ended.
    ~CNetworkClient() override;

    void executeRequest(CNetworkRequest* request, INetworkClientEvents* owner, bool multipart);
    // Cancels the owner's earliest-started running request; the owner is told of it.
    void cancelRequests(INetworkClientEvents* owner);
    // Drops every running request of the owner without telling it (an owner that goes).
    void dropRequests(INetworkClientEvents* owner);
    std::size_t runningRequests() const { return m_watchers.size(); }

    // An inactivity limit for every transfer from now on.
    void setTransferTimeout(std::int32_t milliseconds) { m_transferTimeoutMs = milliseconds; }
    // Authorities trusted beside the system's (PEM text).
    void addTrustedAuthorities(const QByteArray& pem);

public slots:
    void executeRequestSlot(QVariant request, QVariant owner, bool multipart);
    void cancelRequestsSlot(QVariant owner);

private:
    friend class CNetworkRequestWatcher;
    bool onClientThread() const;
    bool isDuplicate(const CNetworkRequest* request, const INetworkClientEvents* owner) const;
    void start(CNetworkRequest* request, INetworkClientEvents* owner, bool multipart);
    // Unlinks the watcher; false when it was not in the list.
    bool unlink(CNetworkRequestWatcher* watcher);

    std::unique_ptr<QNetworkAccessManager> m_manager;
    std::vector<CNetworkRequestWatcher*> m_watchers;  // owned, in start order
    Qt::HANDLE m_thread;
    std::int32_t m_transferTimeoutMs = defaultTransferTimeoutMs;
    QList<QSslCertificate> m_extraAuthorities;
    bool m_transferred = false;  // a request reached the manager, which then runs its thread
};

// Follows the reply of one running request.
class CNetworkRequestWatcher : public QObject {
    Q_OBJECT
public:
    CNetworkRequestWatcher(CNetworkClient* client, CNetworkRequest* request, QNetworkReply* reply,
                           INetworkClientEvents* owner);
    ~CNetworkRequestWatcher() override;

    CNetworkRequest* request() const { return m_request.get(); }
    INetworkClientEvents* owner() const { return m_owner; }
    // Stops following the reply and aborts it; with notify the owner hears of it.
    void abortNow(bool notify);

public slots:
    void onFinished();
    void onStarted();
    void onDownloadProgress(qint64 done, qint64 total);
    void onUploadProgress(qint64 done, qint64 total);
    void onReadyRead();
    void abortRequest();
    void onMetaData();

private:
    // The owner while it lives; null once it has gone.
    INetworkClientEvents* liveOwner() const;
    void disconnectReply();
    void reportProgress(qint64 done, qint64 total);
    void failTransfer(const char* text);
    void finishDownloadFile();
    void processGetCompletion();
    void processPostCompletion();
    void complete(bool success, kel::base::CStringUtf8 text);

    CNetworkClient* m_client;
    std::unique_ptr<CNetworkRequest> m_request;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QFile> m_file;
    INetworkClientEvents* m_owner;
    std::weak_ptr<const void> m_ownerLife;
    std::int64_t m_received = 0;
    kel::base::CStringUtf8 m_failure;  // our own reason for an abort, when we aborted
    bool m_finished = false;
    bool m_started = false;
};

// Hands an access manager's "finished" signal to a plain function.
class CNetworkEventWatcher : public QObject {
    Q_OBJECT
public:
    explicit CNetworkEventWatcher(std::function<void(QNetworkReply*)> callback = nullptr)
        : m_callback(std::move(callback)) {}
    void setCallback(std::function<void(QNetworkReply*)> callback) {
        m_callback = std::move(callback);
    }

public slots:
    void onReplyFinished(QNetworkReply* reply) {
        if (m_callback)
            m_callback(reply);
    }

private:
    std::function<void(QNetworkReply*)> m_callback;
};

}  // namespace cc
}  // namespace Zevaz
