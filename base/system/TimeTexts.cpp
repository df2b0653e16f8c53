/*
 * Bridges millisecond arithmetic to date-time text functions that work in seconds; adding and
 * subtracting share one conversion, so equal amounts shift the text equally far either way.
 */
#include "base/system/TimeTexts.h"

#include "base/system/DateTime.h"

namespace kel::base::system {

namespace {

int32_t wholeSeconds(int64_t ms) {
    // The cast drops the fraction: 1999 gives 1 and -1999 gives -1.
    return static_cast<int32_t>(static_cast<double>(ms) / 1000.0);
}

}  // namespace

CStringUtf8 makeZeroDateTime() {
    return Zevaz::zeroDateTime();
}

CStringUtf8 nowUtcText() {
    return Zevaz::utcNowAsString();
}

int64_t timeDiffMs(const CStringUtf8& a, const CStringUtf8& b) {
    return static_cast<int64_t>(static_cast<double>(Zevaz::timeDiff(a, b)) * 1000.0);
}

void addMsToDateTime(CStringUtf8& text, int64_t ms) {
    text = Zevaz::addSecondsToDateTime(text, wholeSeconds(ms));
}

void subtractMsFromDateTime(CStringUtf8& text, int64_t ms) {
    text = Zevaz::addSecondsToDateTime(text, -wholeSeconds(ms));
}

}  // namespace kel::base::system
