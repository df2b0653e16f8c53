/*
 * Keeps the latest reported steps behind a mutex and turns one of them into label text and a bar
 * range. A report overwrites the step at its index through setStep, which also keeps a running
 * byte total for downloads; progressDisplay later copies the step out and picks the wording by its
 * state. The two file counters are atomics outside the mutex, so a display may combine a step with
 * counters that have moved on since. downloadSummary touches no shared state and just fills in the
 * translated pattern.
 */
#include "loader/progress/ProgressState.h"

#include <clocale>
#include <string>

#include "game/format/Placeholders.h"
#include "loader/update/UpdateProgress.h"

namespace Zevaz {
namespace cc {

using kel::base::CStringUtf8;

// Returns a copy, so the caller can translate and draw after the lock is released. An index that
// no report has reached gives a default step with state 0.
CProgressStep CProgressStateHolder::step(std::size_t index) const {
    std::lock_guard<std::mutex> guard(m_lock);
    return index < m_steps.size() ? m_steps[index] : CProgressStep();
}

// A download's value is a running total for its file, so with an unchanged text just the
// difference is added: 1000 and then 1500 add 1000 and then 500. A different text means the index
// has passed to another file, whose whole value is new.
void CProgressStateHolder::setStep(const CProgressStep& step, std::size_t index) {
    std::lock_guard<std::mutex> guard(m_lock);
    CStringUtf8 oldText;
    std::int32_t oldValue = 0;
    if (index < m_steps.size()) {
        oldText = m_steps[index].text;
        oldValue = m_steps[index].value;
    } else {
        m_steps.resize(index + 1);
    }
    m_steps[index] = step;
    if (step.state == updateDownloading) {
        if (step.text == oldText) {
            // The difference is taken in 64 bits and added modulo 2^64, so a value lower than the
            // last one takes the total back by that much.
            m_bytesReceived += static_cast<std::uint64_t>(static_cast<std::int64_t>(step.value) -
                                                          static_cast<std::int64_t>(oldValue));
        } else {
            m_bytesReceived += static_cast<std::uint32_t>(step.value);
        }
    }
}

void CProgressStateHolder::clear() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_steps.clear();
    // The total has to go together with the steps: without an old text to compare with, a repeated
    // download adds its whole value again.
    m_bytesReceived = 0;
    filesDone = 0;
    fileCount = 0;
}

std::uint64_t CProgressStateHolder::bytesReceived() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_bytesReceived;
}

CStringUtf8 downloadSummary(const CStringUtf8& format, std::uint32_t filesDone,
                            std::uint32_t fileCount, std::uint64_t bytesReceived,
                            const char* separator) {
    const std::string digits = std::to_string(bytesReceived >> 10);
    // The plain "C" locale has an empty thousands separator, so a blank takes its place.
    const std::string sep = separator != nullptr && *separator != '\0' ? separator : " ";
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits left are a multiple of three. 1234567 bytes are
        // 1205 kilobytes, which gets one before the 2 and becomes "1 205"; i > 0 keeps "205" from
        // starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += sep;
        grouped += digits[i];
    }
    const std::string in = format.c_str();
    std::string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out += in[i];
            continue;
        }
        // A percent sign at the very end is dropped, and one before an unknown character gives
        // just that character, so "%%" yields "%".
        if (++i == in.size())
            break;
        switch (in[i]) {
            case '1':
                out += std::to_string(filesDone + 1);
                break;
            case '2':
                out += std::to_string(fileCount);
                break;
            case '3':
                out += grouped;
                break;
            default:
                out += in[i];
        }
    }
    return CStringUtf8(out.c_str());
}

CProgressDisplay progressDisplay(const CProgressStateHolder& holder, std::size_t index,
                                 std::int32_t count, const TranslateFunction& translate) {
    const CProgressStep step = holder.step(index);
    CProgressDisplay display;
    display.progressMade = step.state == updateDownloading || step.state == updateInstalling ||
                           step.state == updateDone;
    const auto set = [&display](const CStringUtf8& text) {
        display.setLabel = true;
        display.label = text;
    };
    const auto withText = [&](const char* key, const CStringUtf8& arg) {
        set(formatWithArg1(translate(key), arg + "\n"));
    };
    switch (step.state) {
        case updateInitializing:
            set(translate("dlg.loader-main.initializing"));
            break;
        case updatePinging:
            set(translate("dlg.loader-main.pinging-server"));
            break;
        case updateChecking:
            set(translate("dlg.loader-main.checking-for-updates"));
            break;
        case updateDownloading:
            if (count > 1) {
                const std::lconv* locale = std::localeconv();
                set(downloadSummary(translate("dlg.loader-main.downloading-updates"),
                                    static_cast<std::uint32_t>(holder.filesDone.load()),
                                    static_cast<std::uint32_t>(holder.fileCount.load()),
                                    holder.bytesReceived(),
                                    locale != nullptr ? locale->thousands_sep : nullptr));
            } else if (!step.text.isEmpty()) {
                withText("dlg.loader-main.downloading-file", step.text);
            }
            break;
        case updateInstalling:
            if (!step.text.isEmpty() && count <= 1)
                withText("dlg.loader-main.installing-file", step.text);
            else
                set(translate("dlg.loader-main.installing-updates"));
            break;
        case updateDone:
            set(translate("dlg.loader-main.successfully-done"));
            break;
        case updateFailed:
            // The message goes through translate as well before it is put into the translated
            // pattern.
            withText("dlg.loader-main.failed", translate(step.message));
            break;
        case updateCanceled:
            set(translate("dlg.loader-main.canceled"));
            break;
        default:
            break;
    }
    // With two or more downloads setBar stays false, so the range of a single file does not
    // replace the file count that the session puts on the bar.
    if (count <= 1) {
        display.setBar = true;
        display.maximum = step.maximum;
        display.value = step.value;
    }
    return display;
}

}  // namespace cc
}  // namespace Zevaz
