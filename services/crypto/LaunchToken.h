#pragma once

#include <cstdint>
#include <functional>

#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace cc {

class CSingleInstance;

// The client runs only when started by the system itself (the loader, its own restart after
// a crash, the update helper): the starter passes "-s=" and a launch token, the current UTC
// time text enciphered with the built-in pass phrases and Base64-encoded. The client accepts
// a token whose time lies 0 to 600 seconds in the past.

constexpr std::int32_t kLaunchTokenLifetimeSeconds = 600;
extern const char* const kLaunchTokenPrefix;  // "-s="

// A fresh token for the given time text (now by default). When enciphering fails the plain
// time text comes back, which no client accepts.
kel::base::CStringUtf8 makeLaunchToken();
kel::base::CStringUtf8 makeLaunchToken(const kel::base::CStringUtf8& timeText);

// Never throws; now is the current UTC time text.
bool isLaunchTokenValid(const kel::base::CStringUtf8& token);
bool isLaunchTokenValid(const kel::base::CStringUtf8& token, const kel::base::CStringUtf8& now);

// Starts a program detached, without arguments; true when it started (a seam for tests).
using ProgramStarter = std::function<bool(const kel::base::CStringUtf8& program)>;

// True when an argument after the first is "-s=" with a valid token. Otherwise, unless
// noLoader is set, frees the single-instance guard (when given) and starts the loader from the
// application folder; a loader that cannot be started raises EIncorrectVersionError with the
// translated "error-message.operation-failed" and "common-string.ask-install-new-version".
bool checkLaunchToken(int argc, const char* const* argv, bool noLoader,
                      CSingleInstance* guard = nullptr, const ProgramStarter& start = {});

// The loader's file name in the application folder.
extern const char* const kLoaderProgramName;
// The client's file name in the application folder.
extern const char* const kClientProgramName;

}  // namespace cc
}  // namespace Zevaz
