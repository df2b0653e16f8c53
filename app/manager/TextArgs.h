#pragma once

#include <cstdint>
#include <initializer_list>

#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace cc {

// One argument of a placeholder text: a text or a number in decimal.
class CTextArg {
public:
    CTextArg(const char* text) : m_text(text) {}
    CTextArg(const kel::base::CStringUtf8& text) : m_text(text) {}
    CTextArg(std::int32_t value);
    CTextArg(std::uint32_t value);
    const kel::base::CStringUtf8& text() const { return m_text; }

private:
    kel::base::CStringUtf8 m_text;
};

// "%1" to "%9" become the arguments; "%" before anything else (a digit without argument
// included) gives that character; a final "%" is dropped.
kel::base::CStringUtf8 formatWithArgs(const kel::base::CStringUtf8& format,
                                      std::initializer_list<CTextArg> args);
// The same over the translation of a key (the key itself when it has none).
kel::base::CStringUtf8 translateWithArgs(const char* key, std::initializer_list<CTextArg> args);
// The text with one code point appended in UTF-8.
kel::base::CStringUtf8 concatCodePoint(const kel::base::CStringUtf8& text, std::uint32_t codePoint);

}  // namespace cc
}  // namespace Zevaz
