// The loader program: one update pass over the update servers, then the client with a fresh
// launch token. Until its window exists it reports on the console; its questions are asked
// there when a terminal is attached and answered No otherwise.

#include <unistd.h>

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

#include "config/strings/GlobalStrings.h"
#include "loader/session/LoaderSession.h"
#include "services/settings/AppSettings.h"
#include "services/system/AppFolders.h"
#include "services/web/NetworkClient.h"

using kel::base::CStringUtf8;
using namespace Zevaz::cc;

namespace {

bool askOnConsole(const CStringUtf8& text) {
    std::printf("\n%s [y/N] ", text.c_str());
    std::fflush(stdout);
    if (::isatty(STDIN_FILENO) == 0) {
        std::printf("N\n");
        return false;
    }
    std::string answer;
    std::getline(std::cin, answer);
    return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
}

void showOnConsole(const CProgressDisplay& display) {
    static std::string label;
    if (display.setLabel) {
        label = display.label.c_str();
        while (!label.empty() && label.back() == '\n')
            label.pop_back();
    }
    if (display.setBar && display.maximum > 0)
        std::printf("\r%s [%d/%d]\x1b[K", label.c_str(), display.value, display.maximum);
    else
        std::printf("\r%s\x1b[K", label.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(kProductName);
    QCoreApplication::setApplicationName(kProductName);
    setMaxParallelDownloads(5);

    CNetworkClient client;
    const CInstallFolders folders = CInstallFolders::current();
    int exitCode = 1;
    CLoaderSession::CHooks hooks;
    hooks.ask = askOnConsole;
    hooks.show = showOnConsole;
    hooks.translate = [](const CStringUtf8& key) { return globalStrings().text(key); };
    hooks.loadServers = [folders] {
        const CAppSettings settings;
        return loadServerList(folders.contentFolder + kManifestName,
                              settings.getByteArray(kInfoDataKey));
    };
    hooks.finished = [&exitCode](int code) {
        exitCode = code;
        std::printf("\n");
        QCoreApplication::exit(code);
    };
    CLoaderSession session(client, folders, hooks);
    session.start();
    app.exec();
    return exitCode;
}
