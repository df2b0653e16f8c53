// A second program for the services tests.
//   single-instance <folder>: the start-up check of both programs: exits 2 after asking the
//                             running program to come to the front, 0 when it is the first.
//   hold <folder>:            takes the guard, prints "locked" and waits to be killed.

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

#include "base/text/StringUtf8.h"
#include "services/system/SingleInstance.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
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
