#pragma once

#include <cstddef>
#include <string>

#include "base/text/StringUtf8.h"

namespace kel {
namespace base {

// Standard alphabet, "=" padding, no line breaks; empty for no bytes.
std::string base64Encode(const void* bytes, std::size_t count);

// Decodes up to the first "=" or character outside the alphabet; a trailing
// group of 2 or 3 characters gives 1 or 2 bytes, a lone character nothing.
// Bad input is not reported: decoding just stops.
std::string base64Decode(const CStringUtf8& text);

}  // namespace base
}  // namespace kel
