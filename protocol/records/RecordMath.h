#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Arithmetic on amounts that come from the server: results saturate at the ends of the signed
// 64-bit range instead of wrapping.
namespace Zevaz::rec {

inline std::int64_t satAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    return r;
}

inline std::int64_t satSub(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_sub_overflow(a, b, &r))
        return b < 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    return r;
}

inline std::int64_t satMul(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                                  : std::numeric_limits<std::int64_t>::max();
    return r;
}

// A double truncated toward zero; NaN gives 0, values beyond the range its nearest end.
inline std::int64_t truncToInt64(double v) {
    if (std::isnan(v))
        return 0;
    if (v >= 9223372036854775807.0)
        return std::numeric_limits<std::int64_t>::max();
    if (v <= -9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

// cost x chips / amount in double arithmetic, truncated; a zero amount gives 0.
inline std::int64_t proportionalCost(std::int64_t cost, double chips, std::int64_t amount) {
    if (amount == 0)
        return 0;
    return truncToInt64(static_cast<double>(cost) * chips / static_cast<double>(amount));
}

}  // namespace Zevaz::rec
