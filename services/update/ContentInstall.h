#pragma once

#include <QDateTime>

#include <functional>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace cc {

// Copies the content shipped beside the executable into the data folder's content folder
// (the loader does it at every start): records the built-in revision as
// "LastRunningRevision" when the stored one differs as a number, creates the destination
// and runs checkAndInstallFolder.
void installContent();
void installContent(const kel::base::CStringUtf8& shippedFolder,
                    const kel::base::CStringUtf8& contentFolder);

// Recursive one-way copy (both paths end with "/"): a file missing in destination, or older
// there (whole seconds) than in source, is copied and given the source's modification time;
// nothing is removed, a newer destination file is kept. A missing source does nothing. A copy
// that fails raises EOSError "Cannot copy <source> to\n<destination>".
void checkAndInstallFolder(const kel::base::CStringUtf8& source,
                           const kel::base::CStringUtf8& destination);

// Sets a file's modification time when time is valid and differs in whole seconds;
// failures change nothing and are not reported.
void changeFileModificationTime(const kel::base::CStringUtf8& path, const QDateTime& time);

// Raises EIncorrectVersionError (the translated "common-string.ask-install-new-version")
// when the update manifest "Loader.ini" is missing from the content folder.
void checkInstallation();
void checkInstallation(const kel::base::CStringUtf8& contentFolder);

// Removes the content folder with everything inside.
void clearContent();
void clearContent(const kel::base::CStringUtf8& contentFolder);

// One rename of the restart step: a downloaded "<target>.tmp" over its target.
struct CUpdateMove {
    kel::base::CStringUtf8 source;
    kel::base::CStringUtf8 target;
};

// The renames for one downloaded file (source over target) or, for a zip package, for each
// of its entries: the package is unpacked beside itself as "<entry>.tmp" files and removed,
// and each of them is renamed over "<entry>". An unpack that yields nothing raises
// ELogicError "Error unpacking <source>".
std::vector<CUpdateMove> prepareUpdateMoves(const kel::base::CStringUtf8& source,
                                            const kel::base::CStringUtf8& target, bool isPackage);

// Starts a program detached with an argument list (never through a shell); true when it
// started. The default starter is QProcess::startDetached.
using DetachedStarter = std::function<bool(const kel::base::CStringUtf8& program,
                                           const std::vector<kel::base::CStringUtf8>& arguments)>;
bool startDetachedProgram(const kel::base::CStringUtf8& program,
                          const std::vector<kel::base::CStringUtf8>& arguments);

// The restart step of an update: starts the client from the application folder as the
// update helper ("--apply-update", this process's id, then source and target of each move).
// The helper waits for this process to end, does the renames and starts the client with a
// fresh launch token. No command text is ever built: names travel as separate arguments.
bool runRestartBatch(const std::vector<CUpdateMove>& moves, const DetachedStarter& start = {});

// The client's main calls this first: true when the arguments ask for the update helper.
extern const char* const kApplyUpdateArgument;
bool isUpdateHelperCall(int argc, const char* const* argv);

// The helper itself; returns the process's exit code (0 when every rename succeeded and the
// client was started). It waits up to waitLimitMs for the process given in the arguments to
// end, then renames only: each source must be its target followed by ".tmp", and a pair
// that is not is refused. Other pairs go on; a failed one is logged.
int runUpdateHelper(int argc, const char* const* argv, const DetachedStarter& start = {},
                    int waitLimitMs = 30000);

}  // namespace cc
}  // namespace Zevaz
