#include "app/entry/ClientMain.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPushButton>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>

#include "app/entry/CrashReport.h"
#include "app/entry/CrashUpload.h"
#include "app/manager/AppManager.h"
#include "base/logging/Logger.h"
#include "base/text/Exceptions.h"
#include "config/strings/GlobalStrings.h"
#include "services/common/QtText.h"
#include "services/crypto/LaunchToken.h"
#include "services/settings/AppSettings.h"
#include "services/system/AppFolders.h"
#include "services/system/Version.h"

namespace Zevaz {
namespace cc {

namespace {

kel::base::logging::CLogger s_log("Main");

// Until the windows exist the manager's boxes and questions go to the log.
class CLoggedWindows : public IAppManagerHelper {
public:
    void showBox(EBox, const kel::base::CStringUtf8& caption, const kel::base::CStringUtf8& text,
                 bool) override {
        KEL_LOG_WARN(s_log, caption, ": ", text);
    }
    void askYesNo(const kel::base::CStringUtf8& caption, const kel::base::CStringUtf8& text,
                  std::function<void(bool)> answered) override {
        KEL_LOG_WARN(s_log, caption, ": ", text);
        answered(false);
    }
    bool hasMainWindow() const override { return false; }
    void closeMainWindow(int) override { QCoreApplication::quit(); }
    void openInBrowser(const kel::base::CStringUtf8&) override {}
    void showActivateAccountDialog() override {}
    bool showTfaCodeDialog() override { return true; }
    void showForgotPasswordPage(const kel::base::CStringUtf8&) override {}
    void setBusyCursor(bool) override {}
};

// The key that proves to the crash-report endpoint that a report comes from the client.
constexpr const char* kDefaultCrashReportKey = "Vz7cR4shK3y2Q9pL";

void offerPreviousCrashReport(int argc, char** argv, CAppManager& manager) {
    CCrashUploadTarget target;
    target.url = manager.dataModel()->clientConfig().endpointUrl("CrashDumpURL", false);
    target.version = getReportedVersion();
    target.key =
        CAppSettings(manager.clientIniPath()).getString("CrashReport/Key", kDefaultCrashReportKey);
    QFile authorities(toQString(manager.contentFolderPath() + "certs/ca-certificate.crt"));
    if (authorities.open(QIODevice::ReadOnly))
        target.extraAuthorities = QSslCertificate::fromData(authorities.readAll());
    offerCrashReport(
        argc, argv, manager.applicationFolderPath(), target,
        [](const kel::base::CStringUtf8& question) {
            QMessageBox box(QMessageBox::Question, "Vostra Zevaz", toQString(question));
            QPushButton* send =
                box.addButton(toQString(globalStrings().text("dlg.app-crashed.btn-send-dump")),
                              QMessageBox::YesRole);
            box.addButton(toQString(globalStrings().text("dlg.app-crashed.btn-dont-send-dump")),
                          QMessageBox::NoRole);
            box.setDefaultButton(send);
            box.exec();
            return box.clickedButton() == send;
        });
}

bool hasArgument(int argc, char** argv, const char* wanted) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], wanted) == 0)
            return true;
    }
    return false;
}

}  // namespace

int clientMain(int argc, char** argv) {
    installCrashHandler(applicationFolderPath(), getFullVersion());
    CLoggedWindows windows;
    CAppManager manager(&windows);
    QApplication application(argc, argv);
    QPixmapCache::setCacheLimit(102400);
    int result = 0;
    try {
        if (!manager.startApp(false, true)) {
            removeCrashHandler();
            return 2;
        }
        if (hasArgument(argc, argv, "makeCrash")) {
            setRestartAfterCrash(applicationFolderPath() + kClientProgramName, "");
            std::raise(SIGSEGV);
        }
        // Started to report a crash of the previous run: the analytics hear of it at login.
        manager.setCrashDetected(
            !dumpArgumentPath(argc, argv, manager.applicationFolderPath()).isEmpty());
        offerPreviousCrashReport(argc, argv, manager);
        if (!checkLaunchToken(argc, argv, true)) {
            KEL_LOG_WARN(s_log, "No valid launch token; the loader is not part of this build.");
        } else {
            manager.notificationPump()->resume();
            result = application.exec();
        }
        manager.stopApp();
    } catch (const kel::base::EIncorrectVersionError& e) {
        std::fprintf(stderr, "VostraZevaz: %s\n", e.what());
        result = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "VostraZevaz: start-up failed: %s\n", e.what());
        result = 1;
    }
    removeCrashHandler();
    return result;
}

}  // namespace cc
}  // namespace Zevaz
