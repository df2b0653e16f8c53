/*
 * Offers the crash report named on the command line to the player and, if he agrees, packs and
 * posts it over HTTPS. The target is built beforehand from the settings and the content folder;
 * the offer then finds the report, packs it, asks, uploads and tells the outcome. The files on
 * disk are the only state carried between these steps, and they are deleted only after the server
 * has confirmed the upload.
 */
#include "app/entry/CrashUpload.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include <cstdio>

#include "app/entry/CrashReport.h"
#include "app/manager/TextArgs.h"
#include "base/logging/Logger.h"
#include "services/archive/ZipArchive.h"
#include "services/common/QtText.h"
#include "services/settings/AppSettings.h"

namespace Zevaz {
namespace cc {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Main");

QHttpPart formPart(const char* disposition, const QByteArray& body) {
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QByteArray(disposition));
    part.setBody(body);
    return part;
}

}  // namespace

// Starts with the bare report as the file to send and switches to the archive only once that is
// complete, so a failed packing still leaves something to send.
CCrashReportOffer prepareCrashReport(const CStringUtf8& reportPath,
                                     const CStringUtf8& applicationFolder) {
    CCrashReportOffer offer;
    offer.reportPath = reportPath;
    offer.sendPath = reportPath;
    const QFileInfo report(toQString(reportPath));
    offer.contents = {fromQString(report.fileName())};
    // The archive lies beside the report: "DUMP-1-2.dmp" gives "DUMP-1-2.zip".
    const CStringUtf8 archive =
        fromQString(report.path() + "/" + report.completeBaseName() + ".zip");
    // When clientMain has rotated the logs before the offer, the crashed run's log.txt is log1.txt
    // by now.
    const CStringUtf8 log = applicationFolder + "logs/log1.txt";
    try {
        CZipArchive zip(CZipArchive::kModeCreate, archive);
        zip.addFile(reportPath);
        if (QFile::exists(toQString(log))) {
            try {
                zip.addFile(log);
                offer.contents.emplace_back("log1.txt");
            } catch (const CArchiveException&) {
                // The report goes without the log.
            }
        }
        zip.close();
        // Reached only after close() has returned without throwing; until then sendPath names the
        // report itself.
        offer.sendPath = archive;
    } catch (const std::exception& e) {
        KEL_LOG_WARN(s_log, "Packing the crash report failed: ", e.what());
        // The zip object is already destroyed here, so the partial archive can go; the contents
        // shrink back to the report alone, even if the log had been added.
        QFile::remove(toQString(archive));
        offer.contents = {fromQString(report.fileName())};
    }
    char size[32];
    // Mebibytes with one decimal: 1572864 bytes give "1.5", and a report of 20480 bytes shows as
    // "0.0".
    std::snprintf(size, sizeof size, "%.1f",
                  static_cast<double>(QFileInfo(toQString(offer.sendPath)).size()) / 1048576.0);
    offer.sizeText = size;
    return offer;
}

bool uploadCrashReport(const CStringUtf8& filePath, const CCrashUploadTarget& target) {
    const QUrl url(toQString(target.url));
    // An empty address has no scheme and is refused here too, before the file is read.
    if (url.scheme() != QLatin1String("https"))
        return false;
    QFile file(toQString(filePath));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray dump = file.readAll();
    file.close();

    const QByteArray version = toQString(target.version).toUtf8();
    // The digest covers the version's bytes followed directly by the key's, in that order; the key
    // itself is not a field of the form.
    const QByteArray hash =
        QCryptographicHash::hash(version + toQString(target.key).toUtf8(), QCryptographicHash::Md5)
            .toHex();
    auto form = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    form->append(formPart("form-data; name=\"version\"", version));
    form->append(formPart("form-data; name=\"hash\"", hash));
    // The temporary UTF-8 text lives until the end of this statement, long enough for formPart to
    // copy it.
    QHttpPart dumpPart = formPart(
        ("form-data; name=\"dump\"; filename=\"" + QFileInfo(file.fileName()).fileName() + "\"")
            .toUtf8()
            .constData(),
        dump);
    dumpPart.setHeader(QNetworkRequest::ContentTypeHeader, "image/jpeg");
    form->append(dumpPart);

    QNetworkRequest request(url);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!target.extraAuthorities.isEmpty()) {
        // setCaCertificates replaces the whole list, so the extra authorities are appended to a
        // copy of the default ones.
        QList<QSslCertificate> authorities = tls.caCertificates();
        authorities.append(target.extraAuthorities);
        tls.setCaCertificates(authorities);
    }
    request.setSslConfiguration(tls);

    QNetworkAccessManager network;
    // The local loop makes the call wait for the reply while events are still handled, so timers
    // and windows keep running meanwhile.
    QEventLoop loop;
    QNetworkReply* reply = network.post(request, form.get());
    QTimer timer;
    timer.setSingleShot(true);
    // On timeout abort() makes the reply finish with an error, which quits the loop through the
    // same signal as a normal end.
    QObject::connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(target.timeoutMs);
    loop.exec();
    // All three must hold: "OK:0:Success" with status 200 passes, but the same text with a
    // trailing newline does not.
    const bool ok = reply->error() == QNetworkReply::NoError &&
                    reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200 &&
                    reply->readAll().toLower() == "ok:0:success";
    delete reply;  // before the form it reads from
    return ok;
}

CCrashUploadTarget crashUploadTarget(const CStringUtf8& clientIniPath,
                                     const CStringUtf8& contentFolder, const CStringUtf8& url,
                                     const CStringUtf8& version) {
    CCrashUploadTarget target;
    target.url = url;
    target.version = version;
    // A missing key comes back empty, and offerCrashReport then stops before packing anything.
    target.key = CAppSettings(clientIniPath).getString("CrashReport/Key", CStringUtf8());
    QFile authorities(toQString(contentFolder + "certs/ca-certificate.crt"));
    // Without this file the list stays empty and the upload relies on the default authorities
    // alone.
    if (authorities.open(QIODevice::ReadOnly))
        target.extraAuthorities = QSslCertificate::fromData(authorities.readAll());
    return target;
}

const char* const kCrashReportSupportAddress = "support@vostrazevaz.example";

// Returns true only after a confirmed upload. The ask callback must be callable, while tell may be
// empty.
bool offerCrashReport(int argc, const char* const* argv, const CStringUtf8& applicationFolder,
                      const CCrashUploadTarget& target,
                      const std::function<bool(const CStringUtf8&)>& ask,
                      const std::function<void(bool, const CStringUtf8&)>& tell) {
    const CStringUtf8 reportPath = dumpArgumentPath(argc, argv, applicationFolder);
    // The argument can outlive its file, for instance when the report has already been sent and
    // deleted.
    if (reportPath.isEmpty() || !QFile::exists(toQString(reportPath)))
        return false;
    if (target.key.isEmpty()) {
        KEL_LOG_WARN(s_log,
                     "The installation names no crash-report key (Client.ini, CrashReport/Key): "
                     "the crash report is not sent and stays in ",
                     applicationFolder);
        return false;
    }
    const CCrashReportOffer offer = prepareCrashReport(reportPath, applicationFolder);
    CStringUtf8 files;
    // One name per line after the question, such as "\nDUMP-1-2.dmp\nlog1.txt".
    for (const CStringUtf8& name : offer.contents)
        files = files + "\n" + name;
    const CStringUtf8 question =
        translateWithArgs("dlg.app-crashed.send-dump-message", {offer.sizeText}) + files;
    if (!ask(question))
        return false;  // everything stays for sending by hand
    if (!uploadCrashReport(offer.sendPath, target)) {
        KEL_LOG_WARN(s_log, "The crash report could not be sent; it stays in ", applicationFolder);
        if (tell)
            tell(false,
                 translateWithArgs("dlg.app-crashed.sending-failed-message",
                                   {CStringUtf8(kCrashReportSupportAddress), offer.sendPath}));
        return false;
    }
    // If packing failed, both paths name the report; the second remove then finds nothing, and its
    // result is ignored.
    QFile::remove(toQString(offer.sendPath));
    QFile::remove(toQString(offer.reportPath));
    if (tell)
        tell(true, translateWithArgs("dlg.app-crashed.sending-done-message", {}));
    return true;
}

}  // namespace cc
}  // namespace Zevaz
