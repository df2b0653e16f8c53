#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/text/HtmlText.h"
#include "base/text/StringUtf8.h"
#include "controls/text/FontInfo.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::cc {
class CAppDialogs;
}
namespace Zevaz::cdm {
class CTablesStore;
}
namespace Zevaz::utils {
class CLabelStyle;
}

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

// What a row's label style (null or invalid: none) gives its cells: the colours it sets, the
// font with its bold and italic; otherwise what the grid passes.
scl::ColorWord labelTextColor(const utils::CLabelStyle* style, scl::ColorWord color);
scl::ColorWord labelBackgroundColor(const utils::CLabelStyle* style, scl::ColorWord color);
scl::CFontInfo labelFont(const utils::CLabelStyle* style, const scl::CFontInfo& font);

// A tournament row's cell beside the player's registration: the tournament's own style text
// decides its "tournament" cell (a missing colour or font part leaves the grid's), the row's
// label style every other cell, and a tournament without style text.
scl::ColorWord tournamentCellTextColor(const CTournamentInfo& tournament,
                                       const kel::base::CStringUtf8& column,
                                       const utils::CLabelStyle* style, scl::ColorWord color);
scl::CFontInfo tournamentCellFont(const CTournamentInfo& tournament,
                                  const kel::base::CStringUtf8& column,
                                  const utils::CLabelStyle* style, const scl::CFontInfo& font);

// Whether one of the table's windows is open (a fast-fold table has one per entry).
bool isAnyTableWindowOpen(const cdm::CTablesStore& tables, cc::CAppDialogs& dialogs,
                          const CTableInfo& table);

}  // namespace Zevaz::forms
