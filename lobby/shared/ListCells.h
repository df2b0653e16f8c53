#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/text/HtmlText.h"
#include "base/text/StringUtf8.h"
#include "controls/text/FontInfo.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::forms {

// A tournament's style text: "<font flags>#<colour>", either part optional. Bit 0 of the
// flags makes the name bold, bit 1 italic; the colour counts only as "#" and six or eight
// hexadecimal digits.
struct CTournamentStyle {
    bool hasColor = false;
    std::uint32_t color = 0;  // red in the low byte
    bool bold = false;
    bool italic = false;
};
CTournamentStyle parseTournamentStyle(const kel::base::CStringUtf8& text);

// The icons of a tournament row's "tournament" cell, in their order, with the number the
// multi-entry and re-entry tooltips show. The time limit and the special type letter come from
// the extended record.
struct CTournamentIcon {
    const char* name;
    std::int64_t number = 0;
};
std::vector<CTournamentIcon> tournamentIcons(const CTournamentInfo& tournament,
                                             std::uint32_t timeLimitSeconds,
                                             std::int32_t specialType);

// The icons of a table row: its "name" cell shows what its flags, ante and run-it-twice mode
// tell, in their order; its "money" cell the real-money or the other money's picture. Other
// columns none.
std::vector<const char*> tableIcons(const CTableInfoPermanent& table,
                                    const kel::base::CStringUtf8& column);

using kel::base::literalToolTip;

// The font with bold and italic added where asked (never taken away).
scl::CFontInfo styledFont(const scl::CFontInfo& font, bool bold, bool italic);

}  // namespace Zevaz::forms
