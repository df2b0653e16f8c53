#pragma once

#include "base/text/StringUtf8.h"

namespace kel {
namespace base {

// The text with & < > " ' as entities, so that HTML shows it as it is (line breaks stay).
CStringUtf8 htmlEscaped(const CStringUtf8& text);

// A tool tip that shows a room's or player's text as it stands (a list cell's name, a
// tournament's comment): escaped, in one paragraph, so that neither its mark-up nor its entities
// are read; empty for an empty text. An escaped text alone is shown as plain text, "&amp;" and all.
CStringUtf8 literalToolTip(const CStringUtf8& text);

}  // namespace base
}  // namespace kel
