#pragma once

#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace cc {

// Crash reports. At start-up the report file "DUMP-<version>-<date>-<time>-<pid>.dmp" is
// opened in the application folder and a handler for the fatal signals is installed on an
// alternate stack. On a crash the handler writes, with async-signal-safe calls only, the
// signal, the faulting address and the backtrace (no memory contents), and ends the process
// with exit code 2; when the main window had been up it first starts the program again with
// "-dump=" and the report's name. A clean stop removes the unused file.
bool installCrashHandler(const kel::base::CStringUtf8& applicationFolder,
                         const kel::base::CStringUtf8& version);
// The main window is up: a crash from now on restarts the program with these arguments
// after the "-dump=" one.
void setRestartAfterCrash(const kel::base::CStringUtf8& program,
                          const kel::base::CStringUtf8& extraArgument);
void removeCrashHandler();
const kel::base::CStringUtf8& crashReportPath();

// The report named by a "-dump=" argument, as a path in the application folder; empty when
// there is none or when the name is not a bare "DUMP-*.dmp" file name (no folder, no "..").
kel::base::CStringUtf8 dumpArgumentPath(int argc, const char* const* argv,
                                        const kel::base::CStringUtf8& applicationFolder);
bool isValidDumpName(const kel::base::CStringUtf8& name);

}  // namespace cc
}  // namespace Zevaz
