/*
 * Makes plain text show literally in HTML: htmlEscaped replaces the special characters, and
 * literalToolTip wraps its result in a paragraph.
 */
#include "base/text/HtmlText.h"

#include <string>

namespace kel {
namespace base {

CStringUtf8 htmlEscaped(const CStringUtf8& text) {
    std::string out;
    out.reserve(text.byteSize());
    const char* const end = text.c_str() + text.byteSize();
    for (const char* p = text.c_str(); p < end; ++p) {
        switch (*p) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                // Bytes of longer UTF-8 sequences pass unchanged; they are above 0x7F and can't
                // match the ASCII cases.
                out += *p;
        }
    }
    return CStringUtf8(out.data(), out.size());
}

CStringUtf8 literalToolTip(const CStringUtf8& text) {
    if (text.isEmpty())
        return {};
    // "a<b" gives "<p>a&lt;b</p>".
    return "<p>" + htmlEscaped(text) + "</p>";
}

}  // namespace base
}  // namespace kel
