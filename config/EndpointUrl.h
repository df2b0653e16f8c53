#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz {

// Only web schemes count as absolute: an address from the server must not
// lead the client to a file, a script or another protocol.
bool isAbsoluteUrl(const kel::base::CStringUtf8& text);

// True when the text starts with a scheme ("letters://") that is not http or https.
bool hasForeignScheme(const kel::base::CStringUtf8& text);

// Appends a path segment to a URL with exactly one "/" between them.
void appendUrlPath(kel::base::CStringUtf8& url, const kel::base::CStringUtf8& segment);

// The URL of a path on a server template. An absolute path is returned as it is;
// "%option-path%" in the template marks where the path goes; a result without
// scheme gets "https://". Empty when the template is empty or either text has a
// scheme other than http or https.
kel::base::CStringUtf8 buildEndpointUrl(const kel::base::CStringUtf8& urlTemplate,
                                        const kel::base::CStringUtf8& path);

// The first allowed value not below value; the last one when all are below;
// value itself when nothing is allowed.
std::uint32_t nearestAllowedValue(std::uint32_t value, const std::vector<std::uint32_t>& allowed);

// A whole number drawn from [base, base + width], kept within 32 bits.
std::int32_t spreadValue(std::int32_t base, double width);

// The list-refresh spread: 5 above a value up to 20, a quarter of a larger value.
std::int32_t spreadInterval(std::int32_t value);

}  // namespace Zevaz
