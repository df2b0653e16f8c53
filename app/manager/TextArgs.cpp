/*
 * Fills numbered placeholders in texts and appends single code points as UTF-8. translateWithArgs
 * fetches the text of a key and leaves the filling to formatWithArgs, which goes through the
 * format once, so a percent sign inside an argument is not expanded again.
 */
#include "app/manager/TextArgs.h"

#include <string>
#include <vector>

#include "config/strings/GlobalStrings.h"

namespace Zevaz {
namespace cc {

using kel::base::CStringUtf8;

CTextArg::CTextArg(std::int32_t value) : m_text(std::to_string(value).c_str()) {}

CTextArg::CTextArg(std::uint32_t value) : m_text(std::to_string(value).c_str()) {}

// "%2 of %1" with 9 and 4 gives "4 of 9". "%%1" gives "%1", because the second percent sign is
// used up by the first.
CStringUtf8 formatWithArgs(const CStringUtf8& format, std::initializer_list<CTextArg> args) {
    const std::vector<CTextArg> values(args);
    const std::string text = format.c_str();
    std::string out;
    out.reserve(256);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (++i >= text.size())
            break;  // a final percent sign is dropped
        const char next = text[i];
        // The digit 1 means index 0. A character below '1' wraps to a huge index, and the range
        // test on the next line keeps it out.
        const std::size_t index = static_cast<std::size_t>(next - '1');
        if (next >= '1' && next <= '9' && index < values.size()) {
            out += values[index].text().c_str();
        } else {
            // The whole code point after the percent sign.
            out += next;
            while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80)
                out += text[++i];
        }
    }
    return CStringUtf8(out.c_str());
}

CStringUtf8 translateWithArgs(const char* key, std::initializer_list<CTextArg> args) {
    return formatWithArgs(globalStrings().text(key), args);
}

CStringUtf8 concatCodePoint(const CStringUtf8& text, std::uint32_t codePoint) {
    std::string out = text.c_str();
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        // Four bytes carry 3, 6, 6 and 6 bits: 0x1F600 becomes F0 9F 98 80.
        out += static_cast<char>(0xF0 | ((codePoint >> 18) & 0x07));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return CStringUtf8(out.data(), out.size());
}

}  // namespace cc
}  // namespace Zevaz
