#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"

namespace Zevaz {
class CGrantTicketInfo;
}

namespace Zevaz::gui {

// Small text helpers that windows of every kind share; the placeholder forms live with the
// formatter (game/format/Placeholders.h) and the window texts (CSkinLS).

// "#RRGGBB" of a colour with red in the low byte, then green, blue and alpha; with withAlpha
// "#AARRGGBB". Upper-case digits.
kel::base::CStringUtf8 colorToHexString(std::uint32_t color, bool withAlpha);

// Bytewise order (unsigned bytes, a shorter prefix first), never the locale's.
bool isUtf8StringGreater(const kel::base::CStringUtf8& a, const kel::base::CStringUtf8& b);
// True when the texts differ.
bool compareUtf8Strings(const kel::base::CStringUtf8& a, const kel::base::CStringUtf8& b);

// Tickets offered for a tournament: the smaller amount first, then the earlier expiry.
bool isTicketBefore(const CGrantTicketInfo& a, const CGrantTicketInfo& b);

}  // namespace Zevaz::gui
