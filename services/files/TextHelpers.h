#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace cc {

// Both fill "%1" with the argument; "%" before any other character gives that character
// ("%%" gives "%"), a "%" at the very end is dropped.

// The key's translation (the key itself when there is none) with the number in decimal.
kel::base::CStringUtf8 translateWithNumber(const kel::base::CStringUtf8& key, std::int32_t number);
kel::base::CStringUtf8 replaceArg1(const kel::base::CStringUtf8& format,
                                   const kel::base::CStringUtf8& text);

}  // namespace cc
}  // namespace Zevaz
