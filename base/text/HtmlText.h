#pragma once

#include "base/text/StringUtf8.h"

namespace kel {
namespace base {

// The text with & < > " ' as entities, so that HTML shows it as it is (line breaks stay).
CStringUtf8 htmlEscaped(const CStringUtf8& text);

}  // namespace base
}  // namespace kel
