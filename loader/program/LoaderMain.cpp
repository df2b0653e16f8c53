// The loader program: its window runs one update pass over the update servers, then starts
// the client with a fresh launch token. Exit codes: 2 when the loader or the client already
// runs, 1 when the window could not be built or the installation is too old, else the event
// loop's result.

#include <QApplication>
#include <QWidget>

#include <exception>

#include "app/entry/ClientMain.h"
#include "app/manager/SimpleAppManager.h"
#include "base/logging/Logger.h"
#include "base/text/Exceptions.h"
#include "loader/update/AuthorityCheck.h"
#include "loader/window/LoaderMainWindow.h"
#include "services/common/QtText.h"
#include "services/system/AppFolders.h"
#include "services/system/QtMessageLog.h"
#include "services/system/RoomWebSite.h"
#include "services/system/SingleInstance.h"
#include "services/update/ContentInstall.h"

using kel::base::CStringUtf8;
using namespace Zevaz::cc;

namespace {

kel::base::logging::CLogger s_log("Loader");

// Brings the window with that native id to the front (a newcomer asked for it).
std::function<void()> activator(quintptr windowId) {
    return [windowId] {
        if (QWidget* widget = QWidget::find(static_cast<WId>(windowId))) {
            widget->showNormal();
            widget->raise();
            widget->activateWindow();
        }
    };
}

// The manager with the single-instance guard let go around the client's start.
class CLoaderAppManager : public CSimpleAppManager {
public:
    void releaseInstance() { singleInstance().close(); }
    void retakeInstance(quintptr windowId) {
        CSingleInstance& guard = singleInstance();
        guard.open();
        if (!guard.alreadyRunning())
            guard.setMainWindow(activator(windowId));
    }
};

}  // namespace

int main(int argc, char** argv) {
    installQtMessageLog();
    CLoaderAppManager manager;
    setMaxParallelDownloads(5);
    // Qt's plug-ins may ship beside the executable.
    const CStringUtf8 folder = applicationFolderPath();
    if (!folder.isEmpty())
        QCoreApplication::addLibraryPath(toQString(folder));
    QApplication application(argc, argv);
    int exitCode = 1;
    try {
        if (!manager.startApp(true, false))
            return 2;
        CNetworkClient* client = manager.networkClient();
        // The room's own authority, when its content carries one, vouches for its update
        // server beside the system's.
        trustInstalledAuthority(*client, manager.contentFolderPath());

        Zevaz::forms::CLoaderEnvironment environment;
        environment.client = client;
        environment.folders = CInstallFolders::current();
        environment.webSiteUrl = roomWebSiteAddress(manager.clientIniPath());
        environment.startRestart = [](const std::vector<CUpdateMove>& moves) {
            return runRestartBatch(moves);
        };
        environment.releaseInstance = [&manager] { manager.releaseInstance(); };
        environment.retakeInstance = [&manager](quintptr id) { manager.retakeInstance(id); };
        Zevaz::forms::CLoaderMainWindow window(std::move(environment));
        window.createTopLevel(nullptr);
        if (window.isCreated()) {
            window.show(true);
            manager.registerMainWindow(activator(window.qtWidget()->winId()));
            exitCode = QApplication::exec();
        }
    } catch (const kel::base::EIncorrectVersionError& e) {
        Zevaz::cc::offerNewVersion(e.message(), roomWebSiteAddress(manager.clientIniPath()));
        exitCode = 1;
    } catch (const std::exception& e) {
        // A broken installation (its texts or its skin missing) ends the run with 1 rather
        // than through an abort.
        KEL_LOG_ERROR(s_log, "The loader cannot start: ", e.what());
        exitCode = 1;
    }
    manager.stopApp();
    return exitCode;
}
