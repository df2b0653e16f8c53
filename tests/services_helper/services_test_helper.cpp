// A second program for the services tests.
//   single-instance <folder>: the start-up check of both programs: exits 2 after asking the
//                             running program to come to the front, 0 when it is the first.
//   hold <folder>:            takes the guard, prints "locked" and waits to be killed.
//   apply <app> <content> <list>: installs the pending list of a test installation.

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

#include "base/text/StringUtf8.h"
#include "services/system/SingleInstance.h"
#include "services/update/UpdateFileList.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], "apply") == 0) {
        const Zevaz::cc::CInstallFolders folders{argv[2], argv[3], argv[4]};
        Zevaz::cc::SectionMap files;
        Zevaz::cc::SectionMap versions;
        Zevaz::cc::readUpdateFileList(folders.updateListPath, files, versions);
        return Zevaz::cc::applyUpdateFileList(files, false, folders) ? 0 : 1;
    }
    if (argc != 3) {
        return 64;
    }
    Zevaz::cc::CSingleInstance guard{kel::base::CStringUtf8(argv[2])};
    if (!guard.open()) {
        return 65;
    }
    if (std::strcmp(argv[1], "single-instance") == 0) {
        if (guard.alreadyRunning()) {
            guard.activateRunningInstance();
            return 2;
        }
        return 0;
    }
    if (std::strcmp(argv[1], "hold") == 0 && !guard.alreadyRunning()) {
        std::printf("locked\n");
        std::fflush(stdout);
        return app.exec();
    }
    return 64;
}
