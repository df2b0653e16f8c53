#include "table/gamedata/TextArgs.h"

namespace Zevaz::gui {

// '%' never occurs inside a multi-byte UTF-8 sequence, so a byte scan keeps characters whole.
kel::base::CStringUtf8 replaceTextArgs(const kel::base::CStringUtf8& format,
                                       const kel::base::CStringUtf8& first,
                                       const kel::base::CStringUtf8& second) {
    kel::base::CStringUtf8 out;
    for (const char* p = format.begin(); p != format.end(); ++p) {
        if (*p != '%') {
            out.appendRange(p, p + 1);
            continue;
        }
        if (++p == format.end())
            break;
        if (*p == '1')
            out.append(first);
        else if (*p == '2')
            out.append(second);
        else
            out.appendRange(p, p + 1);
    }
    return out;
}

}  // namespace Zevaz::gui
