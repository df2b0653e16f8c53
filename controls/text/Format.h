#pragma once

#include <functional>

#include "base/text/StringUtf8.h"

namespace Zevaz::scl {

// Copies pattern one UTF-8 character at a time. A percent sign and the next
// character ask expand(c, out); when it answers false the character is copied alone
// (so "%%" gives one percent sign). A percent sign ending the pattern is dropped.
kel::base::CStringUtf8 expandPercent(
    const kel::base::CStringUtf8& pattern,
    const std::function<bool(char, kel::base::CStringUtf8&)>& expand);

}  // namespace Zevaz::scl
