#include "table/graphics/TableGraphicsLoader.h"

#include "base/text/Exceptions.h"
#include "skins/managers/SkinsManagers.h"
#include "table/gamedata/TextArgs.h"

namespace Zevaz::gui {

CStringUtf8 formatWithTextAndChar(const CStringUtf8& format, const CStringUtf8& text, char c) {
    CStringUtf8 second;
    if (c == '\0')
        second.append("\\0");
    else
        second.appendAscii(c);
    return replaceTextArgs(format, text, second);
}

CStringUtf8 formatWithTextAndInt(const CStringUtf8& format, const CStringUtf8& text, int value) {
    CStringUtf8 second;
    second.appendInt(value);
    return replaceTextArgs(format, text, second);
}

CResLoader& CTableGraphicsLoader::res() const {
    return m_skin.resLoader();
}

void CTableGraphicsLoader::fail(const CStringUtf8& format, const CStringUtf8& first,
                                const CStringUtf8& second) const {
    const CStringUtf8 detail = replaceTextArgs(format, first, second);
    CStringUtf8 text = m_skin.strings().text("table-graphics-loader.error");
    // Without the translation the key alone would hide which file and what went wrong.
    if (text.find("%2") >= text.byteSize())
        text = text + " (%1): %2";
    const CStringUtf8 message = replaceTextArgs(text, m_skin.resFilePath(), detail);
    throw kel::base::ELogicError(message);
}

}  // namespace Zevaz::gui
