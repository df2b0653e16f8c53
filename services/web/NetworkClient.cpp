#include "services/web/NetworkClient.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <typeinfo>

#include "base/logging/Logger.h"
#include "services/common/QtText.h"

using kel::base::CStringUtf8;

namespace Zevaz {
namespace cc {

namespace {

kel::base::logging::CLogger s_log("CC.NetworkClient");

const char* const kOperationFailed = "error-message.operation-failed";
const char* const kTooLarge = "Reply too large";
const char* const kBadScheme = "Unsupported address";

// The name Qt gives its access manager's transfer thread, as the system keeps it (15 bytes).
const char* const kTransferThreadName = "QNetworkAccessM";
// As long as Qt itself waits for that thread when its manager goes.
constexpr std::chrono::seconds kTransferThreadEndLimit{5};

// The ids of this process's threads that bear the transfer thread's name.
std::set<std::string> transferThreads() {
    namespace fs = std::filesystem;
    std::set<std::string> ids;
    try {
        for (const fs::directory_entry& task : fs::directory_iterator("/proc/self/task")) {
            std::ifstream comm(task.path() / "comm");
            std::string name;
            if (std::getline(comm, name) && name == kTransferThreadName)
                ids.insert(task.path().filename().string());
        }
    } catch (const fs::filesystem_error&) {
        // No thread list to read: nothing to wait for.
    }
    return ids;
}

// Qt's manager lets its transfer thread go once the thread's loop has ended, before that
// thread's exit handlers have freed what OpenSSL keeps for it (its random generators, its error
// queue). A program that ended meanwhile would tear OpenSSL down under the thread and leave that
// state behind, so after the manager has gone this waits until one of the threads that bore the
// name then (its own among them) has ended.
void deleteManagerAndItsThread(std::unique_ptr<QNetworkAccessManager>& manager, bool transferred) {
    const std::set<std::string> before = transferred ? transferThreads() : std::set<std::string>();
    manager.reset();
    if (before.empty())
        return;
    const auto end = std::chrono::steady_clock::now() + kTransferThreadEndLimit;
    while (std::chrono::steady_clock::now() < end) {
        const std::set<std::string> now = transferThreads();
        if (std::any_of(before.begin(), before.end(),
                        [&](const std::string& id) { return now.count(id) == 0; }))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    KEL_LOG_WARN(s_log, "The network transfer thread has not ended.");
}

// Qt reports 4xx and 5xx answers as errors too; those are judged by their status instead.
bool isStatusError(QNetworkReply::NetworkError error) {
    const int code = static_cast<int>(error);
    return (code >= 201 && code <= 299) || (code >= 401 && code <= 499);
}

int httpStatus(QNetworkReply* reply) {
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

CStringUtf8 statusText(int status) {
    return CStringUtf8("HTTP ") + CStringUtf8::fromInt32(status);
}

// Bytes as text; false when they are not UTF-8.
bool utf8Text(const QByteArray& bytes, CStringUtf8& text) {
    try {
        text = CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void logCaught(const char* where, const std::exception* e) {
    if (e != nullptr)
        KEL_LOG_ERROR(s_log, where, " Exception ", typeid(*e).name(),
                      " caught. Message: ", e->what());
    else
        KEL_LOG_ERROR(s_log, where, " Unknown exception caught.");
}

// Runs an owner's callback; nothing it throws reaches the event loop.
template <class Fn>
void guarded(const char* where, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        logCaught(where, &e);
    } catch (...) {
        logCaught(where, nullptr);
    }
}

}  // namespace

// ---- request ----

CNetworkRequest::CNetworkRequest(std::int32_t kind_, const CStringUtf8& url_)
    : kind(kind_), url(url_) {}

CNetworkRequest::~CNetworkRequest() {
    delete m_form;
}

void CNetworkRequest::addFormField(const CStringUtf8& name, const CStringUtf8& value) {
    if (m_form == nullptr)
        m_form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"%1\"").arg(toQString(name)));
    part.setBody(QByteArray(value.c_str(), static_cast<int>(value.byteSize())));
    m_form->append(part);
}

void CNetworkRequest::addFormFile(const CStringUtf8& name, const char* data, std::int32_t length,
                                  const CStringUtf8& fileName, const CStringUtf8& contentType) {
    if (m_form == nullptr)
        m_form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentTypeHeader, toQString(contentType));
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"")
                       .arg(toQString(name), toQString(fileName)));
    part.setBody(QByteArray(data, std::max(0, length)));
    m_form->append(part);
}

QHttpMultiPart* CNetworkRequest::takeForm() {
    QHttpMultiPart* form = m_form;
    m_form = nullptr;
    return form;
}

bool INetworkClientEvents::isSuccessReply(CNetworkClient*, CNetworkRequest*,
                                          const CStringUtf8& replyText) {
    return replyText.toLower() == "ok:0:success";
}

// ---- client ----

CNetworkClient::CNetworkClient()
    : m_manager(std::make_unique<QNetworkAccessManager>()), m_thread(QThread::currentThreadId()) {}

CNetworkClient::~CNetworkClient() {
    std::vector<CNetworkRequestWatcher*> watchers;
    watchers.swap(m_watchers);
    for (CNetworkRequestWatcher* watcher : watchers)
        delete watcher;
    deleteManagerAndItsThread(m_manager, m_transferred);
}

bool CNetworkClient::onClientThread() const {
    return QThread::currentThreadId() == m_thread;
}

void CNetworkClient::addTrustedAuthorities(const QByteArray& pem) {
    m_extraAuthorities.append(QSslCertificate::fromData(pem, QSsl::Pem));
}

void CNetworkClient::executeRequestSlot(QVariant request, QVariant owner, bool multipart) {
    executeRequest(static_cast<CNetworkRequest*>(request.value<void*>()),
                   static_cast<INetworkClientEvents*>(owner.value<void*>()), multipart);
}

void CNetworkClient::cancelRequestsSlot(QVariant owner) {
    cancelRequests(static_cast<INetworkClientEvents*>(owner.value<void*>()));
}

void CNetworkClient::executeRequest(CNetworkRequest* request, INetworkClientEvents* owner,
                                    bool multipart) {
    if (request == nullptr)
        return;
    if (!onClientThread()) {
        const bool invoked = QMetaObject::invokeMethod(
            this, "executeRequestSlot", Qt::BlockingQueuedConnection,
            Q_ARG(QVariant, QVariant::fromValue(static_cast<void*>(request))),
            Q_ARG(QVariant, QVariant::fromValue(static_cast<void*>(owner))),
            Q_ARG(bool, multipart));
        if (!invoked) {
            if (owner != nullptr)
                guarded("CNetworkClient::executeRequest",
                        [&] { owner->onRequestCompleted(this, request, false, kOperationFailed); });
            delete request;
        }
        return;
    }
    if (isDuplicate(request, owner)) {
        const bool running = std::any_of(
            m_watchers.begin(), m_watchers.end(),
            [request](const CNetworkRequestWatcher* w) { return w->request() == request; });
        if (!running)
            delete request;
        return;
    }
    start(request, owner, multipart);
}

bool CNetworkClient::isDuplicate(const CNetworkRequest* request,
                                 const INetworkClientEvents* owner) const {
    for (const CNetworkRequestWatcher* watcher : m_watchers) {
        const CNetworkRequest* running = watcher->request();
        if (running == request)
            return true;
        if (request->kind == CNetworkRequest::kindPost)
            continue;
        if (watcher->owner() != owner || running->kind != request->kind)
            continue;
        if (!running->targetPath.isEmpty() && running->targetPath == request->targetPath)
            return true;
        if (running->targetPath.isEmpty() && running->url == request->url)
            return true;
    }
    return false;
}

void CNetworkClient::start(CNetworkRequest* request, INetworkClientEvents* owner, bool multipart) {
    const QUrl url(toQString(request->url), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Only web addresses: a configured "file:" or other scheme must not reach local files.
        auto* watcher = new CNetworkRequestWatcher(this, request, nullptr, owner);
        m_watchers.push_back(watcher);
        return;
    }
    m_transferred = true;
    QNetworkRequest netRequest(url);
    netRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                            QNetworkRequest::ManualRedirectPolicy);
    netRequest.setTransferTimeout(m_transferTimeoutMs);
    if (scheme == QLatin1String("https")) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setProtocol(QSsl::TlsV1_2OrLater);
        tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        if (!m_extraAuthorities.isEmpty()) {
            QList<QSslCertificate> authorities = tls.caCertificates();
            authorities.append(m_extraAuthorities);
            tls.setCaCertificates(authorities);
        }
        netRequest.setSslConfiguration(tls);
    }
    QNetworkReply* reply = nullptr;
    if (request->kind == CNetworkRequest::kindPost) {
        if (multipart) {
            QHttpMultiPart* form = request->takeForm();
            if (form == nullptr)
                form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
            reply = m_manager->post(netRequest, form);
            form->setParent(reply);
        } else {
            netRequest.setHeader(QNetworkRequest::ContentTypeHeader,
                                 QStringLiteral("application/octet-stream"));
            reply = m_manager->post(netRequest, request->body);
        }
    } else {
        bool conditional = false;
        if (request->ifModifiedSince && !request->targetPath.isEmpty()) {
            const QFileInfo target(toQString(request->targetPath));
            if (target.exists()) {
                const QDateTime modified = target.lastModified().toUTC();
                if (modified.isValid()) {
                    netRequest.setRawHeader(
                        "If-Modified-Since",
                        (QLocale::c().toString(modified,
                                               QStringLiteral("ddd, dd MMM yyyy hh:mm:ss")) +
                         QStringLiteral(" GMT"))
                            .toLatin1());
                    conditional = true;
                }
            }
        }
        if (!conditional)
            netRequest.setRawHeader("Cache-Control", "max-age=0");
        reply = m_manager->get(netRequest);
    }
    m_watchers.push_back(new CNetworkRequestWatcher(this, request, reply, owner));
}

bool CNetworkClient::unlink(CNetworkRequestWatcher* watcher) {
    const auto it = std::find(m_watchers.begin(), m_watchers.end(), watcher);
    if (it == m_watchers.end())
        return false;
    m_watchers.erase(it);
    return true;
}

void CNetworkClient::cancelRequests(INetworkClientEvents* owner) {
    if (!onClientThread()) {
        QMetaObject::invokeMethod(this, "cancelRequestsSlot", Qt::BlockingQueuedConnection,
                                  Q_ARG(QVariant, QVariant::fromValue(static_cast<void*>(owner))));
        return;
    }
    for (CNetworkRequestWatcher* watcher : m_watchers) {
        if (watcher->owner() == owner) {
            watcher->abortNow(true);
            return;
        }
    }
}

void CNetworkClient::dropRequests(INetworkClientEvents* owner) {
    std::vector<CNetworkRequestWatcher*> dropped;
    for (auto it = m_watchers.begin(); it != m_watchers.end();) {
        if ((*it)->owner() == owner) {
            dropped.push_back(*it);
            it = m_watchers.erase(it);
        } else {
            ++it;
        }
    }
    for (CNetworkRequestWatcher* watcher : dropped)
        delete watcher;
}

// ---- watcher ----

CNetworkRequestWatcher::CNetworkRequestWatcher(CNetworkClient* client, CNetworkRequest* request,
                                               QNetworkReply* reply, INetworkClientEvents* owner)
    : m_client(client),
      m_request(request),
      m_reply(reply),
      m_owner(owner),
      m_ownerLife(owner != nullptr ? owner->lifeToken() : std::weak_ptr<const void>()) {
    if (reply == nullptr) {
        m_failure = kBadScheme;
        QTimer::singleShot(0, this, &CNetworkRequestWatcher::onFinished);
        return;
    }
    reply->setParent(nullptr);  // the watcher decides when it goes
    if (m_request->kind == CNetworkRequest::kindGet && !m_request->targetPath.isEmpty()) {
        m_file = std::make_unique<QFile>(toQString(m_request->targetPath) +
                                         QStringLiteral(".downloading"));
        if (m_file->open(QIODevice::WriteOnly | QIODevice::Truncate))
            m_file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        else
            m_file.reset();
    }
    QTimer::singleShot(0, this, &CNetworkRequestWatcher::onStarted);
    connect(reply, &QNetworkReply::downloadProgress, this,
            &CNetworkRequestWatcher::onDownloadProgress);
    connect(reply, &QNetworkReply::uploadProgress, this, &CNetworkRequestWatcher::onUploadProgress);
    connect(reply, &QNetworkReply::readyRead, this, &CNetworkRequestWatcher::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &CNetworkRequestWatcher::onFinished);
    connect(reply, &QNetworkReply::metaDataChanged, this, &CNetworkRequestWatcher::onMetaData);
    if (m_request->kind == CNetworkRequest::kindGet && !m_request->targetPath.isEmpty() && !m_file)
        QTimer::singleShot(0, this, &CNetworkRequestWatcher::abortRequest);
}

CNetworkRequestWatcher::~CNetworkRequestWatcher() {
    if (m_reply) {
        disconnectReply();
        if (m_reply->isRunning())
            m_reply->abort();
        // Back under its manager until the deferred delete: the transfer thread may still have
        // queued a signal that the reply relays to its manager, and a manager that goes first
        // (the client's end) then takes the reply and that signal with it.
        if (QNetworkAccessManager* manager = m_reply->manager())
            m_reply->setParent(manager);
        m_reply->deleteLater();
    }
    if (m_file)
        m_file->close();
}

INetworkClientEvents* CNetworkRequestWatcher::liveOwner() const {
    return m_ownerLife.expired() ? nullptr : m_owner;
}

void CNetworkRequestWatcher::disconnectReply() {
    if (m_reply)
        disconnect(m_reply, nullptr, this, nullptr);
}

void CNetworkRequestWatcher::onMetaData() {
    // A body announced larger than allowed is refused before it arrives.
    const QVariant length =
        m_reply ? m_reply->header(QNetworkRequest::ContentLengthHeader) : QVariant();
    if (length.isValid() && length.toLongLong() > m_request->maxBytes)
        failTransfer(kTooLarge);
}

void CNetworkRequestWatcher::onStarted() {
    if (m_started)
        return;
    m_started = true;
    if (INetworkClientEvents* owner = liveOwner())
        guarded("CNetworkRequestWatcher::onStarted",
                [&] { owner->onRequestStarted(m_client, m_request.get()); });
}

void CNetworkRequestWatcher::onDownloadProgress(qint64 done, qint64 total) {
    if (done > m_request->maxBytes || total > m_request->maxBytes) {
        failTransfer(kTooLarge);
        return;
    }
    if (m_request->kind == CNetworkRequest::kindGet)
        reportProgress(done, total);
}

void CNetworkRequestWatcher::onUploadProgress(qint64 done, qint64 total) {
    if (m_request->kind == CNetworkRequest::kindPost)
        reportProgress(done, total);
}

void CNetworkRequestWatcher::reportProgress(qint64 done, qint64 total) {
    // Qt gives -1 for an unknown total: the bytes so far then, and the largest int while none.
    if (done > total)
        total = done;
    if (total == 0 && done == 0)
        total = 2147483647;
    if (INetworkClientEvents* owner = liveOwner())
        guarded("CNetworkRequestWatcher::progress",
                [&] { owner->onRequestProgress(m_client, m_request.get(), done, total); });
}

void CNetworkRequestWatcher::onReadyRead() {
    if (!m_reply)
        return;
    if (!m_file) {
        if (m_reply->bytesAvailable() > m_request->maxBytes)
            failTransfer(kTooLarge);
        return;
    }
    const QByteArray data = m_reply->readAll();
    m_received += data.size();
    if (m_received > m_request->maxBytes) {
        failTransfer(kTooLarge);
        return;
    }
    if (m_file->write(data) < data.size()) {
        m_file->close();
        m_file->remove();
        m_file.reset();
        QTimer::singleShot(0, this, &CNetworkRequestWatcher::abortRequest);
    }
}

void CNetworkRequestWatcher::failTransfer(const char* text) {
    if (m_failure.isEmpty())
        m_failure = text;
    QTimer::singleShot(0, this, &CNetworkRequestWatcher::abortRequest);
}

void CNetworkRequestWatcher::abortRequest() {
    abortNow(true);
}

void CNetworkRequestWatcher::abortNow(bool notify) {
    if (m_finished)
        return;
    disconnectReply();
    if (m_reply)
        m_reply->abort();
    if (notify)
        onFinished();
}

void CNetworkRequestWatcher::finishDownloadFile() {
    const bool hasBytes = m_file->size() > 0;
    m_file->close();
    const QString downloading = m_file->fileName();
    const QString target = toQString(m_request->targetPath);
    const bool failed =
        !m_failure.isEmpty() || m_reply == nullptr ||
        (m_reply->error() != QNetworkReply::NoError && !isStatusError(m_reply->error()));
    const int status = m_reply ? httpStatus(m_reply) : 0;
    // An empty body is an empty file; only "not modified" keeps the file there is.
    const bool notModified = status == 304 && !hasBytes;
    if (notModified || failed || (status >= 300 && status != 304)) {
        QFile::remove(downloading);
    } else {
        if (QFile::exists(target))
            QFile::remove(target);
        if (QFile::rename(downloading, target)) {
            const QDateTime modified =
                m_reply->header(QNetworkRequest::LastModifiedHeader).toDateTime();
            if (modified.isValid()) {
                const qint64 seconds = modified.toUTC().toSecsSinceEpoch();
                struct utimbuf times {};
                times.actime = static_cast<time_t>(seconds);
                times.modtime = static_cast<time_t>(seconds);
                ::utime(m_request->targetPath.c_str(), &times);
            }
        }
    }
    m_file.reset();
}

void CNetworkRequestWatcher::onFinished() {
    if (m_finished)
        return;
    m_finished = true;
    disconnectReply();
    if (m_file) {
        finishDownloadFile();
    } else if (m_request->kind == CNetworkRequest::kindGet && !m_request->targetPath.isEmpty()) {
        QFile::remove(toQString(m_request->targetPath));
    }
    if (!m_client->unlink(this))
        return;
    if (m_reply)
        onStarted();  // the owner hears of the start before the end
    if (m_request->kind == CNetworkRequest::kindGet)
        processGetCompletion();
    else
        processPostCompletion();
    delete this;
}

void CNetworkRequestWatcher::complete(bool success, CStringUtf8 text) {
    INetworkClientEvents* owner = liveOwner();
    if (owner == nullptr)
        return;
    if (!success && text.isEmpty())
        text = kOperationFailed;
    if (m_reply)
        m_request->peerCertificateChain = m_reply->sslConfiguration().peerCertificateChain();
    guarded("CNetworkRequestWatcher::onFinished",
            [&] { owner->onRequestCompleted(m_client, m_request.get(), success, text); });
}

void CNetworkRequestWatcher::processGetCompletion() {
    if (!m_failure.isEmpty() || !m_reply) {
        complete(false, m_failure);
        return;
    }
    const QNetworkReply::NetworkError error = m_reply->error();
    const int status = httpStatus(m_reply);
    if (error != QNetworkReply::NoError && !(isStatusError(error) && status >= 300)) {
        complete(false, fromQString(m_reply->errorString()));
        return;
    }
    if (status == 304) {
        m_request->ifModifiedSince = false;
    } else if (status >= 300) {
        complete(false, statusText(status));
        return;
    }
    bool success = true;
    CStringUtf8 text;
    if (m_request->targetPath.isEmpty()) {
        const QByteArray body = m_reply->readAll();
        if (body.size() > m_request->maxBytes) {
            complete(false, kTooLarge);
            return;
        }
        bool consumed = false;
        if (INetworkClientEvents* owner = liveOwner()) {
            guarded("CNetworkRequestWatcher::onDataReceived", [&] {
                consumed = owner->onDataReceived(m_client, m_request.get(), true, body.constData(),
                                                 body.size());
            });
        }
        if (!consumed && !utf8Text(body, text))
            success = false;
    } else {
        success = QFile::exists(toQString(m_request->targetPath));
        if (!success)
            text = CStringUtf8("Error writing ") + m_request->targetPath + ".downloading";
    }
    complete(success, text);
}

void CNetworkRequestWatcher::processPostCompletion() {
    if (!m_failure.isEmpty() || !m_reply) {
        complete(false, m_failure);
        return;
    }
    const QNetworkReply::NetworkError error = m_reply->error();
    int status = httpStatus(m_reply);
    if (status == 0)
        status = 200;
    bool ok = error == QNetworkReply::NoError || (isStatusError(error) && status >= 300);
    if (status == 422 && ok)
        status = 200;  // validation errors come as a normal body
    if (!ok) {
        complete(false, fromQString(m_reply->errorString()));
        return;
    }
    if (status != 200) {
        complete(false, statusText(status));
        return;
    }
    const QString contentType = m_reply->header(QNetworkRequest::ContentTypeHeader).toString();
    if (contentType.toLower().startsWith(QLatin1String("image"))) {
        complete(true, CStringUtf8());
        return;
    }
    const QByteArray body = m_reply->readAll();
    CStringUtf8 text;
    if (body.size() > m_request->maxBytes) {
        complete(false, kTooLarge);
        return;
    }
    if (!utf8Text(body, text)) {
        complete(false, CStringUtf8());
        return;
    }
    bool success = false;
    INetworkClientEvents* owner = liveOwner();
    guarded("CNetworkRequestWatcher::isSuccessReply", [&] {
        success = owner != nullptr ? owner->isSuccessReply(m_client, m_request.get(), text)
                                   : text.toLower() == "ok:0:success";
    });
    complete(success, text);
}

}  // namespace cc
}  // namespace Zevaz
