/*
 * Fills in "%1" and "%2" patterns and ends a load on a broken description. The two public
 * formatters turn their second value into text and share one substitution scan with fail, which
 * runs it twice: first for the detail, then to set the file path and that detail into the skin's
 * own error text.
 */
#include "table/graphics/TableGraphicsLoader.h"

#include "base/text/Exceptions.h"
#include "skins/managers/SkinsManagers.h"

namespace Zevaz::gui {

namespace {

// "%1" becomes text, "%2" second; "%x" gives x and a "%" at the end is dropped. '%' never
// occurs inside a multi-byte UTF-8 sequence, so a byte scan keeps characters whole.
CStringUtf8 formatTwo(const CStringUtf8& format, const CStringUtf8& text,
                      const CStringUtf8& second) {
    CStringUtf8 out;
    for (const char* p = format.begin(); p != format.end(); ++p) {
        if (*p != '%') {
            out.appendRange(p, p + 1);
            continue;
        }
        if (++p == format.end())
            break;
        // Inserted text is not scanned again, so a "%" inside it stays. A pattern number is one
        // character long: "%12" gives text followed by a 2, and "%%" gives one "%".
        if (*p == '1')
            out.append(text);
        else if (*p == '2')
            out.append(second);
        else
            out.appendRange(p, p + 1);
    }
    return out;
}

}  // namespace

CStringUtf8 formatWithTextAndChar(const CStringUtf8& format, const CStringUtf8& text, char c) {
    CStringUtf8 second;
    if (c == '\0')
        second.append("\\0");
    else
        second.appendAscii(c);
    return formatTwo(format, text, second);
}

CStringUtf8 formatWithTextAndInt(const CStringUtf8& format, const CStringUtf8& text, int value) {
    CStringUtf8 second;
    second.appendInt(value);
    return formatTwo(format, text, second);
}

CResLoader& CTableGraphicsLoader::res() const {
    return m_skin.resLoader();
}

void CTableGraphicsLoader::fail(const CStringUtf8& format, const CStringUtf8& first,
                                const CStringUtf8& second) const {
    const CStringUtf8 detail = formatTwo(format, first, second);
    const CStringUtf8 message = formatTwo(m_skin.strings().text("table-graphics-loader.error"),
                                          m_skin.resFilePath(), detail);
    throw kel::base::ELogicError(message);
}

}  // namespace Zevaz::gui
