#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"

namespace kel::base::system {

// Millisecond arithmetic on the date-time texts "YYYY-MM-DD hh:mm:ss" (timers, rotation).

// A new string holding the zero text "0000-00-00 00:00:00".
CStringUtf8 makeZeroDateTime();
// A new string holding the current UTC time text.
CStringUtf8 nowUtcText();
// a minus b in whole seconds, as milliseconds.
int64_t timeDiffMs(const CStringUtf8& a, const CStringUtf8& b);
// Shifts the text by ms, truncated toward zero to whole seconds; the zero text stays zero.
void addMsToDateTime(CStringUtf8& text, int64_t ms);
void subtractMsFromDateTime(CStringUtf8& text, int64_t ms);

}  // namespace kel::base::system
