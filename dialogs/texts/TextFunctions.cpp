/*
 * Formats colours as hexadecimal text and supplies the orderings and comparisons that windows use
 * on texts and tickets.
 */
#include "dialogs/texts/TextFunctions.h"

#include "protocol/records/LobbyRecords.h"

namespace Zevaz::gui {

using kel::base::CStringUtf8;

CStringUtf8 colorToHexString(std::uint32_t color, bool withAlpha) {
    static const char kDigits[] = "0123456789ABCDEF";
    // Room for '#', eight digits and the terminator.
    char text[10];
    char* out = text;
    *out++ = '#';
    const auto put = [&out](std::uint32_t byte) {
        *out++ = kDigits[(byte >> 4) & 0xF];
        *out++ = kDigits[byte & 0xF];
    };
    if (withAlpha)
        put(color >> 24);
    // Red is the lowest byte but is written first: 0x80332211 with alpha gives "#80112233".
    put(color);
    put(color >> 8);
    put(color >> 16);
    *out = '\0';
    return CStringUtf8(text);
}

bool isUtf8StringGreater(const CStringUtf8& a, const CStringUtf8& b) {
    return kel::base::isUtf8StringLess(b, a);
}

bool compareUtf8Strings(const CStringUtf8& a, const CStringUtf8& b) {
    return a != b;
}

bool isTicketBefore(const CGrantTicketInfo& a, const CGrantTicketInfo& b) {
    if (a.amount != b.amount)
        return a.amount < b.amount;
    // The dates are compared as text, byte by byte, which matters only for equal amounts.
    return kel::base::isUtf8StringLess(a.expirationDate, b.expirationDate);
}

}  // namespace Zevaz::gui
