#include "app/entry/ClientMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QOpenGLContext>
#include <QPixmapCache>
#include <QPushButton>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>

#include <unistd.h>

#include "app/entry/AppManagerHelper.h"
#include "app/entry/ClientApplication.h"
#include "app/entry/CrashReport.h"
#include "app/entry/CrashUpload.h"
#include "app/manager/AppAnalytics.h"
#include "app/manager/AppDialogs.h"
#include "app/manager/AppManager.h"
#include "base/logging/Logger.h"
#include "base/text/Exceptions.h"
#include "config/MiniConfig.h"
#include "config/strings/GlobalStrings.h"
#include "controls/form/Form.h"
#include "controls/hyperlink/ExternalUrl.h"
#include "controls/timers/PacedAnimationDriver.h"
#include "controls/web/WebPagesShutdown.h"
#include "datamodel/model/ClientDataModel.h"
#include "dialogs/framework/ZevazDialog.h"
#include "services/common/QtText.h"
#include "services/crypto/LaunchToken.h"
#include "services/notifications/NotificationPump.h"
#include "services/system/AppFolders.h"
#include "services/system/QtMessageLog.h"
#include "services/system/RoomWebSite.h"
#include "services/system/Version.h"
#include "skins/providers/ResDataProvider.h"

namespace Zevaz {
namespace cc {

CAppManager* appManagerInstance = nullptr;

namespace {

kel::base::logging::CLogger s_log("Main");

// A restart after a crash carries a launch token; a token lives 600 s, so it is renewed well
// before it expires.
constexpr int kRestartTokenRenewalMs = 300 * 1000;

void offerPreviousCrashReport(int argc, char** argv, CAppManager& manager) {
    const CCrashUploadTarget target =
        crashUploadTarget(manager.clientIniPath(), manager.contentFolderPath(),
                          manager.dataModel()->clientConfig().endpointUrl("CrashDumpURL", false),
                          getReportedVersion());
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
        },
        [](bool sent, const kel::base::CStringUtf8& text) {
            // A failure names the file, which the player may select and send by hand.
            QMessageBox box(sent ? QMessageBox::Information : QMessageBox::Warning, "Vostra Zevaz",
                            toQString(text), sent ? QMessageBox::Ok : QMessageBox::Close);
            box.setTextFormat(Qt::PlainText);
            if (!sent)
                box.setTextInteractionFlags(Qt::TextSelectableByMouse);
            box.exec();
        });
}

bool hasArgument(int argc, char** argv, const char* wanted) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], wanted) == 0)
            return true;
    }
    return false;
}

void armRestartAfterCrash() {
    setRestartAfterCrash(applicationFolderPath() + kClientProgramName,
                         kel::base::CStringUtf8(kLaunchTokenPrefix) + makeLaunchToken());
}

// Creates, shows and registers the main window and runs the event loop; 1 when there is no
// main window.
int runMainWindow(CAppManager& manager, const MainWindowMaker& makeMainWindow) {
    if (!makeMainWindow) {
        KEL_LOG_ERROR(s_log, "No main window in this build: the program ends.");
        return 1;
    }
    std::unique_ptr<gui::IZevazDialog> mainWindow = makeMainWindow(manager);
    scl::IForm* form = main::toForm(mainWindow.get());
    if (!form) {
        KEL_LOG_ERROR(s_log, "The main window has no form: the program ends.");
        return 1;
    }
    form->setDeleteWhenFinished(false);  // owned here
    form->createTopLevel(nullptr);
    int result = 1;
    if (form->formWindow()->isCreated()) {
        form->formWindow()->show(true);
        manager.appDialogs().setMainLobby(mainWindow.get());
        armRestartAfterCrash();
        QTimer renewal;
        QObject::connect(&renewal, &QTimer::timeout, [] { armRestartAfterCrash(); });
        renewal.start(kRestartTokenRenewalMs);
        gui::IZevazDialog* dialog = mainWindow.get();
        manager.registerMainWindow([dialog] { dialog->bringToForeground(); });
        manager.notificationPump()->resume();
        result = QApplication::exec();
    } else {
        KEL_LOG_ERROR(s_log, "The main window was not created: the program ends.");
    }
    manager.appDialogs().setMainLobby(nullptr);
    mainWindow.reset();
    return result;
}

}  // namespace

void rotateLogs(const kel::base::CStringUtf8& applicationFolder) {
    const QString folder = toQString(applicationFolder) + "logs/";
    const char* const suffixes[] = {"3", "2", "1", ""};
    for (int i = 0; i + 1 < 4; ++i) {
        const QString older = folder + "log" + suffixes[i] + ".txt";
        const QString newer = folder + "log" + suffixes[i + 1] + ".txt";
        if (QFile::exists(older))
            QFile::remove(older);
        if (QFile::exists(newer) && !QFile::rename(newer, older))
            QFile::copy(newer, older);
    }
}

void offerNewVersion(const kel::base::CStringUtf8& text, const kel::base::CStringUtf8& webSiteUrl) {
    QMessageBox box(QMessageBox::Information, "Vostra Zevaz", toQString(text),
                    QMessageBox::Yes | QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    if (box.exec() == QMessageBox::Yes)
        scl::openExternalUrl(webSiteUrl);
}

namespace {

// Adds a switch to those the web engine reads from the environment when it starts.
void addWebEngineSwitch(const QByteArray& wanted) {
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.split(' ').contains(wanted)) {
        flags = flags.trimmed();
        flags += flags.isEmpty() ? wanted : " " + wanted;
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
}

}  // namespace

bool turnWebSandboxOffForRoot(bool isRoot) {
    if (!isRoot)
        return false;
    addWebEngineSwitch("--no-sandbox");
    return true;
}

void quietWebEngineLog() {
    for (const QByteArray& flag : qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").split(' '))
        if (flag.startsWith("--log-level"))
            return;
    addWebEngineSwitch("--log-level=3");
}

bool drawWithoutOpenGlWhenMissing() {
    if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        return false;
    QOpenGLContext probe;
    if (probe.create())
        return false;
    qputenv("QT_QUICK_BACKEND", "software");
    addWebEngineSwitch("--disable-gpu");
    return true;
}

int clientMain(int argc, char** argv, const MainWindowMaker& makeMainWindow,
               main::CAppManagerHelper* windows) {
    installQtMessageLog();
    installCrashHandler(applicationFolderPath(), getFullVersion());
    const bool sandboxOff = turnWebSandboxOffForRoot(::geteuid() == 0);
    quietWebEngineLog();
    main::CAppManagerHelper coreWindows;
    main::CAppManagerHelper* factory = windows ? windows : &coreWindows;
    auto manager = std::make_unique<CAppManager>(factory, factory);
    appManagerInstance = manager.get();
    QCoreApplication::addLibraryPath(toQString(applicationFolderPath()));
    // The web pages share their OpenGL contexts with the windows' quick controls.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    auto application = std::make_unique<CClientApplication>(argc, argv);
    const bool withoutOpenGl = drawWithoutOpenGlWhenMissing();
    QPixmapCache::setCacheLimit(102400);
    // The animations move at the pace the eye needs, not at Qt's sixty frames a second.
    (new scl::CPacedAnimationDriver(scl::CPacedAnimationDriver::kFrameMs, application.get()))
        ->install();
    // The client's boxes are skinned dialogs (the loader keeps plain ones).
    scl::setUseSkinnedMessageBoxes(true);
    // Without a token this run only starts the loader: the last run's log stays log.txt.
    if (checkLaunchToken(argc, argv, true))
        rotateLogs(manager->applicationFolderPath());
    int result = 1;
    try {
        if (!manager->startApp(false, true)) {
            appManagerInstance = nullptr;
            application.reset();
            manager.reset();
            removeCrashHandler();
            return 2;
        }
        if (withoutOpenGl)
            KEL_LOG_WARN(s_log,
                         "No OpenGL on this display: the windows and web pages are drawn without "
                         "it.");
        if (sandboxOff)
            KEL_LOG_WARN(s_log,
                         "Running as root: the web pages run without the web engine's sandbox, "
                         "which cannot run as root.");
        manager->networkClient();
        // Started to report a crash of the previous run: the analytics hear of it at login.
        manager->analytics().setCrashDetected(
            !dumpArgumentPath(argc, argv, manager->applicationFolderPath()).isEmpty());
        offerPreviousCrashReport(argc, argv, *manager);
        if (hasArgument(argc, argv, "makeCrash")) {
            armRestartAfterCrash();
            std::raise(SIGSEGV);
        }
        if (checkLaunchToken(argc, argv, false, &manager->singleInstance())) {
            // The Loader has brought the skin files up to date, and from here on only the
            // skins manager changes them (it turns the caching off while it is open): the
            // windows' many existence checks of skin files are answered once each.
            gui::setFileInfoCaching(true);
            result = runMainWindow(*manager, makeMainWindow);
            gui::setFileInfoCaching(false);
        } else
            KEL_LOG_INFO(s_log, "No valid launch token: the loader was started.");
    } catch (const kel::base::EIncorrectVersionError& e) {
        KEL_LOG_ERROR(s_log, "The installation must be renewed: ", e.what());
        offerNewVersion(e.what(), roomWebSiteAddress(manager->clientIniPath()));
        result = 1;
    } catch (const std::exception& e) {
        // A known failure, not a crash: a broken installation (its texts or its skin missing)
        // ends the run with 1 and its reason in the log. The crash path would offer a report of
        // no use and, once the main window had armed the restart, start the client again into
        // the same failure.
        KEL_LOG_ERROR(s_log, "The client cannot start: ", e.what());
        result = 1;
    }
    factory->destroyWebCashier();
    // The web engine's profile goes with the application object: no page may outlive it.
    if (const int pages = scl::deleteWebPagesLeft())
        KEL_LOG_INFO(s_log, pages, " web pages were left at the end and are deleted.");
    manager->stopApp();
    appManagerInstance = nullptr;
    application.reset();
    manager.reset();
    removeCrashHandler();
    return result;
}

}  // namespace cc
}  // namespace Zevaz
