#pragma once

#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace cc {

// Crash reports. At start-up the report's name "DUMP-<version>-<date>-<time>-<pid>.dmp" in the
// application folder is fixed, empty reports left by earlier runs are removed and a handler
// for the fatal signals is installed on an alternate stack. Only on a crash does the handler
// make the file and write, with async-signal-safe calls only, the signal, the faulting address
// and the backtrace (no memory contents), and end the process with exit code 2; when the main
// window had been up it first starts the program again with "-dump=" and the report's name.
bool installCrashHandler(const kel::base::CStringUtf8& applicationFolder,
                         const kel::base::CStringUtf8& version);
// The main window is up: a crash from now on restarts the program with these arguments
// after the "-dump=" one.
void setRestartAfterCrash(const kel::base::CStringUtf8& program,
                          const kel::base::CStringUtf8& extraArgument);
// What a crash now would start, null-terminated; null when nothing is armed.
char* const* restartArgumentsAfterCrash();
void removeCrashHandler();
const kel::base::CStringUtf8& crashReportPath();

// The report named by a "-dump=" argument, as a path in the application folder; empty when
// there is none or when the name is not a bare "DUMP-*.dmp" file name (no folder, no "..").
kel::base::CStringUtf8 dumpArgumentPath(int argc, const char* const* argv,
                                        const kel::base::CStringUtf8& applicationFolder);
bool isValidDumpName(const kel::base::CStringUtf8& name);

}  // namespace cc
}  // namespace Zevaz
