#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/grid/Grid.h"

namespace Zevaz {
class CPlayerInTournamentInfo;
class CTablePlayerInfo;
class CTournamentInfoEx;
class ILocalizedTexts;
}  // namespace Zevaz

namespace Zevaz::cdm {
class IDataModelBasics;
}
namespace Zevaz::cc {
class CCountryList;
}
namespace Zevaz::gui {
class CResLoader;
class CSkinLS;
}  // namespace Zevaz::gui

namespace Zevaz::forms {

// Whether the room shows display names in place of nicks.
bool usesDisplayNames(const cdm::IDataModelBasics* model);
// Whether the player has a colour label of the logged-in player's.
bool hasColorLabel(std::uint32_t playerId);

// The fields of one player row that the player lists show the same way.
struct CPlayerCellRow {
    std::uint32_t playerId = 0;
    kel::base::CStringUtf8 nick;
    kel::base::CStringUtf8 displayName;
    std::uint32_t entryIndex = 0;
    std::uint32_t entryCount = 0;
    kel::base::CStringUtf8 country;
    bool bounty = false;
    bool pro = false;
    std::uint32_t proColor = 0;
};

// The row of a tournament's entry and of a table's player.
CPlayerCellRow cellRow(const CPlayerInTournamentInfo& player);
CPlayerCellRow cellRow(const CTablePlayerInfo& player);
// The order of two texts by strcmp: -1, 0 or 1.
int compareTexts(const kel::base::CStringUtf8& a, const kel::base::CStringUtf8& b);

// The bounty still to win while the entry plays (its knockout reward with the bounty and
// pro-bounty values that apply to it), the won bounty once it is out.
std::int64_t playerBountyAmount(const CTournamentInfoEx& tournament,
                                const CPlayerInTournamentInfo& player);
// Shown name, the entry numbering when the player has several entries, and the offset that
// makes room for a colour label.
kel::base::CStringUtf8 playerCellText(const CPlayerCellRow& row, const ILocalizedTexts& texts,
                                      bool useDisplayNames, bool hasColorLabel);
// The knockout icon (not for the logged-in player, nor for an amount of 0), then the label.
std::vector<scl::CGridCellData> playerCellImages(const CPlayerCellRow& row,
                                                 const CTournamentInfoEx& tournament,
                                                 std::uint32_t currentPlayerId, bool hasColorLabel,
                                                 const ILocalizedTexts& texts);
// The installed host's countries, null without a host.
const cc::CCountryList* hostCountries();
// The flag picture's name: the upper-cased country code when the room knows the country,
// else "??".
kel::base::CStringUtf8 countryFlagName(const kel::base::CStringUtf8& country,
                                       const cc::CCountryList* countries);
// The colour-label pictures ("player-" and the id), with the player's note and its change
// time (local, in the format of "dlg.tournament-lobby.date-format") as tooltip; then, when a
// grid has a "country-flag" column, the skin's flags from flagsPath (the panel's own
// "country-flags" node) or else "/country-flags", each under its code with the country's
// name as tooltip, and the skin's unknown-country flag under "??".
void registerLabelImages(const std::vector<scl::CGrid*>& grids, const gui::CSkinLS& texts,
                         const gui::CResLoader& loader, const kel::base::CStringUtf8& flagsPath);

}  // namespace Zevaz::forms
