/*
 * Expands percent codes in a UTF-8 pattern through a callback that appends the replacement to the
 * output.
 */
#include "controls/text/Format.h"

#include <algorithm>

namespace Zevaz::scl {

using kel::base::CStringUtf8;

namespace {
std::size_t charLength(unsigned char lead) {
    if ((lead >> 5) == 0x6) {
        return 2;
    }
    if ((lead >> 4) == 0xE) {
        return 3;
    }
    if ((lead >> 3) == 0x1E) {
        return 4;
    }
    return 1;
}
}  // namespace

CStringUtf8 expandPercent(const CStringUtf8& pattern,
                          const std::function<bool(char, CStringUtf8&)>& expand) {
    CStringUtf8 out(static_cast<std::size_t>(256));
    const char* p = pattern.begin();
    const char* end = pattern.end();
    while (p < end) {
        if (*p == '%') {
            // A single percent sign at the very end is dropped.
            if (p + 1 >= end) {
                break;
            }
            ++p;
            // If the callback refuses the code, the percent sign is lost and the character after
            // it is copied: "%%" gives "%" when '%' is refused.
            if (expand(*p, out)) {
                ++p;
                continue;
            }
        }
        // Whole characters are copied, cut short if the pattern ends inside one.
        const std::size_t n = std::min<std::size_t>(charLength(static_cast<unsigned char>(*p)),
                                                    static_cast<std::size_t>(end - p));
        out.appendRange(p, p + n);
        p += n;
    }
    return out;
}

}  // namespace Zevaz::scl
