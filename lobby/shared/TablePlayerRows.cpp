/*
 * Builds, orders and decorates the rows of a table's players grid. makeTablePlayerRows gives each
 * row a key for its block, and the sort order, the flags and the blank and title rows all depend
 * on that key. Flags work in two steps: registerCountryFlags fills the grid's icons, and
 * countryFlagIcon later picks one by name, so the icons must be registered before the rows ask for
 * them.
 */
#include "lobby/shared/TablePlayerRows.h"

#include <algorithm>

#include "controls/grid/Grid.h"
#include "datamodel/tables/TablesStore.h"
#include "protocol/records/TableInfo.h"
#include "skins/loader/ResLoader.h"
#include "skins/services/CountryList.h"

namespace Zevaz::utils {

using kel::base::CStringUtf8;

TablePlayerRowOrder::TablePlayerRowOrder(const CStringUtf8& column, bool ascending,
                                         bool useDisplayName)
    : m_column(EColumn::kNone), m_ascending(ascending), m_useDisplayName(useDisplayName) {
    if (column == "player")
        m_column = EColumn::kPlayer;
    else if (column == "country" || column == "country-flag")
        m_column = EColumn::kCountry;
    else if (column == "city")
        m_column = EColumn::kCity;
    else if (column == "cash")
        m_column = EColumn::kCash;
    else if (column == "num-entries")
        m_column = EColumn::kEntries;
}

bool TablePlayerRowOrder::operator()(const CTablePlayerInfoEx& a,
                                     const CTablePlayerInfoEx& b) const {
    // The keys ascend whatever the sort direction, so the waiting list stays below the seats.
    // Waiting players have keys of their own (3, 4, 5 and so on), so no column ever reorders them.
    if (a.rowKey != b.rowKey)
        return a.rowKey < b.rowKey;
    const auto texts = [this](const CStringUtf8& x, const CStringUtf8& y) {
        // Descending swaps the operands instead of negating the result: equal values must compare
        // false both ways, or a standard sort has no valid order to work with.
        return m_ascending ? kel::base::isUtf8StringLess(x, y) : kel::base::isUtf8StringLess(y, x);
    };
    const auto numbers = [this](auto x, auto y) { return m_ascending ? x < y : y < x; };
    switch (m_column) {
        case EColumn::kPlayer:
            return texts(shownPlayerName(a.playerNick, a.displayName, m_useDisplayName),
                         shownPlayerName(b.playerNick, b.displayName, m_useDisplayName));
        case EColumn::kCountry:
            return texts(a.playerCountry, b.playerCountry);
        case EColumn::kCity:
            return texts(a.playerCity, b.playerCity);
        case EColumn::kCash:
            return numbers(a.cash, b.cash);
        case EColumn::kEntries:
            return numbers(a.entryCnt, b.entryCnt);
        case EColumn::kNone:
            break;
    }
    return false;
}

std::vector<CTablePlayerInfoEx> makeTablePlayerRows(const cdm::CTablesStore& store,
                                                    const CTableInfo& table,
                                                    const CStringUtf8& waitListTitle) {
    std::vector<CTablePlayerInfoEx> rows;
    std::vector<std::uint32_t> seen;
    // Each bit of the mask stands for one entry: index 2 with mask 4 is skipped, index 1 with the
    // same mask is kept. Indexes of 8 and above are not tested against the mask.
    for (const CTablePlayerInfo& player : store.getSeats(table.tableId)) {
        // A player who left during a hand keeps his seat until it ends, his entry marked as
        // left: he is off the table for the lobby at once.
        if (player.playerEntryIdx < 8 && (player.leavedEntriesMask >> player.playerEntryIdx) & 1u)
            continue;
        if ((table.tableFlags & table_flags::kFastFold) != 0) {
            // Later seats of a player already listed are dropped, so the first seat that has not
            // been left supplies the row.
            if (std::find(seen.begin(), seen.end(), player.playerId) != seen.end())
                continue;
            seen.push_back(player.playerId);
        }
        rows.emplace_back(player, kSeatedRow);
    }
    const std::vector<CTablePlayerInfo> waitList = store.getWaitList(table.tableId);
    if (waitList.empty())
        return rows;
    rows.emplace_back(CTablePlayerInfo(), kSeparatorRow);
    CTablePlayerInfo title;
    // The title row carries its text in the nick field, where the other rows have the player's
    // nick.
    title.playerNick = waitListTitle;
    rows.emplace_back(title, kWaitListHeaderRow);
    std::int32_t key = kFirstWaitingRow;
    for (const CTablePlayerInfo& waiting : waitList)
        rows.emplace_back(waiting, key++);
    return rows;
}

void registerCountryFlags(scl::CGrid& grid, const gui::CResLoader& loader,
                          const CStringUtf8& layoutPath, const cc::CCountryList& countries) {
    if (!grid.isCreated() || grid.columnIndex("country-flag") < 0)
        return;
    // The two nodes are not merged: when the layout has its own, the common flags are not read at
    // all.
    const CStringUtf8 own = layoutPath + "/country-flags";
    cc::CCountryTable flags;
    flags.load(loader, loader.hasNode(own) ? own : CStringUtf8("/country-flags"), countries);
    // Clearing first lets the function run again, for instance with another layout, without
    // keeping the former icons.
    grid.clearIcons();
    for (const auto& [code, picture] : flags.rows()) {
        const cc::CCountryList::Entry country = countries.find(code);
        grid.addIcon({code, picture, country ? country->name : CStringUtf8()});
    }
    if (!flags.rows().empty() && flags.fallbackFlag())
        grid.addIcon({"??", flags.fallbackFlag(), {}});
}

CStringUtf8 countryFlagIcon(const scl::CGrid& grid, const CTablePlayerInfoEx& row) {
    if (row.rowKey == kSeparatorRow || row.rowKey == kWaitListHeaderRow)
        return {};
    const CStringUtf8 code = row.playerCountry.toUpper();
    return !code.isEmpty() && !grid.findIcon(code).name.isEmpty() ? code : CStringUtf8("??");
}

scl::ColorWord nickColor(const CTablePlayerInfoEx& row, scl::ColorWord otherwise) {
    // Only the low 24 bits of the stored colour are used, and the top byte becomes 0xFF:
    // 0x12345678 gives 0xFF345678.
    return row.pro ? 0xFF000000u | (static_cast<std::uint32_t>(row.proColor) & 0xFFFFFFu)
                   : otherwise;
}

}  // namespace Zevaz::utils
