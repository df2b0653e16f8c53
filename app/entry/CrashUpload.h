#pragma once

#include <QList>
#include <QSslCertificate>

#include <functional>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace cc {

// What the crash report of an earlier run sends: the report packed with the previous run's
// log ("logs/log1.txt") as "<report name>.zip" beside it, or the report itself when packing
// fails.
struct CCrashReportOffer {
    kel::base::CStringUtf8 reportPath;
    kel::base::CStringUtf8 sendPath;
    std::vector<kel::base::CStringUtf8> contents;  // file names in what is sent
    kel::base::CStringUtf8 sizeText;               // megabytes, one decimal
};
CCrashReportOffer prepareCrashReport(const kel::base::CStringUtf8& reportPath,
                                     const kel::base::CStringUtf8& applicationFolder);

struct CCrashUploadTarget {
    kel::base::CStringUtf8 url;  // https only
    kel::base::CStringUtf8 version;
    // Proves to the endpoint that the report comes from the client. A secret shared with the
    // endpoint: it comes with the installation, never with the program, and is never logged.
    kel::base::CStringUtf8 key;
    QList<QSslCertificate> extraAuthorities;
    int timeoutMs = 60000;
};

// The installation's side of the upload: the key of Client.ini's "CrashReport/Key" (empty
// when it names none) and the content's own authority ("certs/ca-certificate.crt") besides the
// system's.
CCrashUploadTarget crashUploadTarget(const kel::base::CStringUtf8& clientIniPath,
                                     const kel::base::CStringUtf8& contentFolder,
                                     const kel::base::CStringUtf8& url,
                                     const kel::base::CStringUtf8& version);

// Posts the multipart form (version, hash, dump) and waits at most the time-out; true when the
// endpoint answered 200 with "ok:0:success" (letters in any case). Runs a local event loop.
bool uploadCrashReport(const kel::base::CStringUtf8& filePath, const CCrashUploadTarget& target);

// Where the player may send a report by hand when the upload fails.
extern const char* const kCrashReportSupportAddress;

// The start-up step: the report named by "-dump=" is offered; ask gets the question's text and
// answers whether to send. Without a key nothing can be sent: the player is not asked, the
// report stays and the log says why. Nothing is removed before the answer; after a successful
// upload the report and what was sent go. An upload's outcome goes to tell (sent or not, and the
// text for the player, which names the file to send by hand when it failed). Returns whether a
// report was sent.
bool offerCrashReport(int argc, const char* const* argv,
                      const kel::base::CStringUtf8& applicationFolder,
                      const CCrashUploadTarget& target,
                      const std::function<bool(const kel::base::CStringUtf8&)>& ask,
                      const std::function<void(bool, const kel::base::CStringUtf8&)>& tell);

}  // namespace cc
}  // namespace Zevaz
