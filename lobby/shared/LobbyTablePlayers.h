#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/grid/Grid.h"
#include "lobby/shared/TablePlayerRows.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz {
class CMiniConfig;
class ILocalizedTexts;
}  // namespace Zevaz
namespace Zevaz::cdm {
class CTablesStore;
}
namespace Zevaz::scl {
class IStatic;
}

namespace Zevaz::forms {

// The players list of the table selected in a lobby's tables list, as its players grid shows
// it: the seats, then the waiting list under its title; sorted by the grid's column with the
// blocks kept in place; and the grid's cells of those rows. A row out of range answers an
// empty cell. GUI thread only.
class CLobbyTablePlayers {
public:
    CLobbyTablePlayers(const CMiniConfig& config, const cdm::CTablesStore& tables,
                       const ILocalizedTexts& texts);

    const std::vector<utils::CTablePlayerInfoEx>& rows() const { return m_rows; }
    // The table's rows from the data model's seats and waiting list; the grid's last sort
    // order is the caller's to apply again.
    void fill(const CTableInfo& table);
    void clear() { m_rows.clear(); }
    void sort(const kel::base::CStringUtf8& column, bool ascending);
    // The players grid shows the rows again, in the order the player chose for it; the grid
    // has no order of its own until then.
    static void showIn(scl::CGrid& grid);

    const utils::CTablePlayerInfoEx* row(int row) const;
    // Chips of seated players only, in the money type of the table they sit at.
    kel::base::CStringUtf8 cellValue(int row, const kel::base::CStringUtf8& column,
                                     std::int32_t moneyType) const;
    // The nick colour the room gives.
    scl::ColorWord cellTextColor(int row, scl::ColorWord color) const;
    // The waiting list's title is bold.
    scl::CFontInfo cellFont(int row, const scl::CFontInfo& font) const;
    // The country flag the grid knows for the row's country.
    std::vector<scl::CGridCellData> cellImages(const scl::CGrid& grid, int row,
                                               const kel::base::CStringUtf8& column) const;
    // The cell's text (the country's for its flag), never read as markup.
    kel::base::CStringUtf8 cellTooltip(int row, const kel::base::CStringUtf8& column,
                                       std::int32_t moneyType) const;

private:
    bool useDisplayName() const;

    const CMiniConfig& m_config;
    const cdm::CTablesStore& m_tables;
    const ILocalizedTexts& m_texts;
    std::vector<utils::CTablePlayerInfoEx> m_rows;
};

// The selected table's description under its name: stakes and pot type, in the form of its
// game family (an ante table is named by its ante).
kel::base::CStringUtf8 selectedTableInfoText(const CTableInfo& table, const ILocalizedTexts& texts);
// The selected table's name and description in their labels (either may be null); no table
// empties them.
void showSelectedTableTexts(scl::IStatic* name, scl::IStatic* info, const CTableInfo* table,
                            const ILocalizedTexts& texts);

}  // namespace Zevaz::forms
