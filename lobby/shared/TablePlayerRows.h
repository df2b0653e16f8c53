#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/text/FontInfo.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TablePlayers.h"

namespace Zevaz::cdm {
class CTablesStore;
}
namespace Zevaz::cc {
class CCountryList;
}
namespace Zevaz::gui {
class CResLoader;
}
namespace Zevaz::scl {
class CGrid;
}

namespace Zevaz::utils {

// The row keys of the players grid: 0 seated, 1 blank, 2 header, 3 + n the n-th waiting
// player.
enum ETablePlayerRowKey : std::int32_t {
    kSeatedRow = 0,
    kSeparatorRow = 1,
    kWaitListHeaderRow = 2,
    kFirstWaitingRow = 3,
};

// The name a list shows for a player: the display name when the room asks for it and there
// is one, else the nick.
inline const kel::base::CStringUtf8& shownPlayerName(const kel::base::CStringUtf8& nick,
                                                     const kel::base::CStringUtf8& displayName,
                                                     bool useDisplayName) {
    return useDisplayName && !displayName.isEmpty() ? displayName : nick;
}

// The order of the players grid for a sort column and direction: blocks by row key first,
// then the column ("player", "country"/"country-flag", "city", "cash", "num-entries"); texts
// bytewise. Any other column leaves a block's rows equal.
class TablePlayerRowOrder {
public:
    TablePlayerRowOrder(const kel::base::CStringUtf8& column, bool ascending,
                        bool useDisplayName = false);
    bool operator()(const CTablePlayerInfoEx& a, const CTablePlayerInfoEx& b) const;

private:
    enum class EColumn { kNone, kPlayer, kCountry, kCity, kCash, kEntries };
    EColumn m_column;
    bool m_ascending;
    bool m_useDisplayName;
};

// The players grid's rows of a table: its seats (a fast-fold table lists each player once; an
// entry that left during the hand is left out), then, when players wait, a blank row, the
// waiting list's title row and the waiting players.
std::vector<CTablePlayerInfoEx> makeTablePlayerRows(const cdm::CTablesStore& store,
                                                    const CTableInfo& table,
                                                    const kel::base::CStringUtf8& waitListTitle);

// The skin's country flags for a players grid with a "country-flag" column: each under its
// country code with the country's name as tool tip, the unknown flag under "??". The
// layout's own "country-flags" node wins over the skin's common one. A grid without the
// column is left alone.
void registerCountryFlags(scl::CGrid& grid, const gui::CResLoader& loader,
                          const kel::base::CStringUtf8& layoutPath,
                          const cc::CCountryList& countries);

// The flag a players-grid row shows: its country's when the grid knows that flag, else
// "??"; the blank and title rows show none (empty).
kel::base::CStringUtf8 countryFlagIcon(const scl::CGrid& grid, const CTablePlayerInfoEx& row);

// A player's nick colour when the room gives one (stored blue-green-red, shown opaque), else
// the given colour.
scl::ColorWord nickColor(const CTablePlayerInfoEx& row, scl::ColorWord otherwise);

}  // namespace Zevaz::utils
