#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace cc {

// One reported state of the update thread.
struct CProgressStep {
    std::int32_t state = 0;
    kel::base::CStringUtf8 text;  // a file's display name for download reports
    std::int32_t maximum = 0;     // 8 for step reports, the expected bytes for downloads
    std::int32_t value = 0;
    kel::base::CStringUtf8 message;  // a pass's final message
};

// The reported steps, reachable from the update thread and the GUI thread. Index 0 is the
// pass's state; index i also receives the reports of the download running at position i.
class CProgressStateHolder {
public:
    CProgressStep step(std::size_t index) const;
    void setStep(const CProgressStep& step, std::size_t index);
    void clear();

    std::uint64_t bytesReceived() const;
    std::atomic<std::int32_t> filesDone{0};
    std::atomic<std::int32_t> fileCount{0};

private:
    mutable std::mutex m_lock;
    std::vector<CProgressStep> m_steps;
    std::uint64_t m_bytesReceived = 0;
};

// What the display shows for a step: the label text (when it changes) and the bar's range.
struct CProgressDisplay {
    bool setLabel = false;
    kel::base::CStringUtf8 label;
    bool setBar = false;  // with more than one running download the bar counts files instead
    std::int32_t maximum = 0;
    std::int32_t value = 0;
    bool progressMade = false;  // states 3, 4 and 5
};

using TranslateFunction = std::function<kel::base::CStringUtf8(const kel::base::CStringUtf8&)>;

// The display of the step at index; count is the number of running downloads the report came
// with (0 for step reports).
CProgressDisplay progressDisplay(const CProgressStateHolder& holder, std::size_t index,
                                 std::int32_t count, const TranslateFunction& translate);

// "dlg.loader-main.downloading-updates" with %1 the file being fetched (files done + 1), %2
// the file count and %3 the kilobytes received, grouped in threes by separator.
kel::base::CStringUtf8 downloadSummary(const kel::base::CStringUtf8& format,
                                       std::uint32_t filesDone, std::uint32_t fileCount,
                                       std::uint64_t bytesReceived, const char* separator);

}  // namespace cc
}  // namespace Zevaz
