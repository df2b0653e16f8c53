/*
 * Builds the address of an endpoint from a template and a path, and picks numeric settings from
 * allowed lists or random ranges. buildEndpointUrl first sorts its inputs by scheme, then joins
 * the pieces through appendUrlPath, which keeps a single slash at each seam. An empty result means
 * that no usable address could be formed. spreadInterval chooses a width and leaves the drawing
 * and clamping to spreadValue.
 */
#include "config/EndpointUrl.h"

#include <cmath>
#include <limits>

#include "base/system/Random.h"

using kel::base::CStringUtf8;

namespace Zevaz {
namespace {

const char kSchemeMark[] = "://";
const char kOptionPath[] = "%option-path%";

// The scheme in lower case when the text starts with "letters://"; empty otherwise.
CStringUtf8 schemeOf(const CStringUtf8& text) {
    const std::size_t pos = text.find(CStringUtf8(kSchemeMark));
    // Position 0 means no letters before the mark; a position at or past the end means the mark
    // was not found.
    if (pos == 0 || pos >= text.byteSize())
        return CStringUtf8();
    for (const char* p = text.begin(); p != text.begin() + pos; ++p) {
        const char c = *p;
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return CStringUtf8();
    }
    return text.substring(0, pos).toLower();
}

bool isWebScheme(const CStringUtf8& scheme) {
    return scheme == "http" || scheme == "https";
}

}  // namespace

bool isAbsoluteUrl(const CStringUtf8& text) {
    return isWebScheme(schemeOf(text));
}

bool hasForeignScheme(const CStringUtf8& text) {
    const CStringUtf8 scheme = schemeOf(text);
    return !scheme.isEmpty() && !isWebScheme(scheme);
}

// "a/" with "/b" and "a" with "b" both give "a/b". A lone "/" adds nothing.
void appendUrlPath(CStringUtf8& url, const CStringUtf8& segment) {
    if (segment == "/")
        return;
    const bool urlSlash = url.endsWith(CStringUtf8("/"));
    if (segment.startsWith(CStringUtf8("/"))) {
        if (urlSlash)
            url = url.substring(0, url.byteSize() - 1);
    } else if (!urlSlash) {
        url.append("/");
    }
    url.append(segment);
}

CStringUtf8 buildEndpointUrl(const CStringUtf8& urlTemplate, const CStringUtf8& path) {
    if (isAbsoluteUrl(path))
        return path;
    if (hasForeignScheme(path) || urlTemplate.isEmpty() || hasForeignScheme(urlTemplate))
        return CStringUtf8();

    CStringUtf8 url = urlTemplate;
    CStringUtf8 tail;
    const CStringUtf8 marker(kOptionPath);
    const std::size_t pos = url.find(marker);
    // For "host/%option-path%/v2" and "/cfg", url becomes "host/" and tail "/v2", which join to
    // "host/cfg/v2". Without the marker the path goes at the end.
    if (pos < url.byteSize()) {
        const std::size_t tailStart = pos + marker.byteSize();
        tail = url.substring(tailStart, url.byteSize() - tailStart);
        url = url.substring(0, pos);
    }
    appendUrlPath(url, path);
    if (!tail.isEmpty())
        appendUrlPath(url, tail);
    if (!isAbsoluteUrl(url))
        url = CStringUtf8("https://") + url;
    return url;
}

// Expects an ascending list: from {10, 20, 30}, 15 gives 20 and 40 gives 30. An empty list returns
// the value unchanged.
std::uint32_t nearestAllowedValue(std::uint32_t value, const std::vector<std::uint32_t>& allowed) {
    for (std::uint32_t candidate : allowed) {
        if (candidate >= value)
            return candidate;
    }
    return allowed.empty() ? value : allowed.back();
}

std::int32_t spreadValue(std::int32_t base, double width) {
    const double low = static_cast<double>(base);
    const double drawn = kel::base::system::randomInRange(low, low + width);
    // NaN fails both range checks below, and converting it to an integer would be undefined.
    if (std::isnan(drawn))
        return base;
    const double rounded = std::round(drawn);
    // A large interval from the server must not overflow the 32-bit result.
    if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(rounded);
}

std::int32_t spreadInterval(std::int32_t value) {
    // The widths meet at 20, where a quarter is also 5; a value of 40 is spread over 40 to 50.
    const double width = value <= 20 ? 5.0 : 0.25 * static_cast<double>(value);
    return spreadValue(value, width);
}

}  // namespace Zevaz
