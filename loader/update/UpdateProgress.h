#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace cc {

// States of an update pass; the window's status texts use the same numbers.
enum EUpdateState : std::int32_t {
    updateInitializing = 0,
    updatePinging = 1,
    updateChecking = 2,
    updateDownloading = 3,
    updateInstalling = 4,
    updateDone = 5,
    updateFailed = 6,
    updateCanceled = 7,
};

// Step reports count to this.
constexpr std::int32_t kUpdateStepCount = 8;
// The maximum of a download report before the size is known.
constexpr std::int32_t kUnknownDownloadSize = 2147483647;

// Thrown by the update thread to end a pass that the player canceled.
struct CancelUpdate {};

// Receiver of the update thread's reports; called from the update thread and, for download
// reports, from the network client's thread.
class IUpdateProgressNotifier {
public:
    virtual ~IUpdateProgressNotifier() = default;
    // A step report (index 0, count 0, empty text, value of 8) or a download report (display
    // name, position among the running downloads, their number, bytes received and expected).
    virtual void onProgress(std::int32_t state, const kel::base::CStringUtf8& text,
                            std::int32_t index, std::int32_t count, std::int32_t value,
                            std::int32_t maximum) = 0;
    virtual void onFinished(std::int32_t state, const kel::base::CStringUtf8& message) = 0;
    // After a pass: true runs another pass with the server set at that moment.
    virtual bool askRetry() = 0;
    virtual void onDownloadStarted(std::int32_t /*fileCount*/) {}
    virtual void onFileDownloaded(const kel::base::CStringUtf8& /*name*/,
                                  std::int32_t /*filesDone*/, std::int32_t /*fileCount*/) {}
};

}  // namespace cc
}  // namespace Zevaz
