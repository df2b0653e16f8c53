/*
 * Fills grid headers, reads skin colours and keeps the prize rows behind a tab's prize grid.
 * CPrizeList::refresh loads the rows and picks between grid and explanatory text; sort then
 * reorders those same rows in place, and cellText reads them by index, so grid row and vector
 * index stay equal.
 */
#include "tournaments/tabs/TabHelpers.h"

#include "controls/static/Static.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/ILocalizedTexts.h"
#include "skins/loader/ResLoader.h"
#include "tournaments/common/PrizeRows.h"

using kel::base::CStringUtf8;

namespace Zevaz::forms {

void translateGridHeaders(const ILocalizedTexts& texts, const CStringUtf8& prefix,
                          scl::CGrid& grid) {
    // The names come from the grid itself, so it must have its columns before this runs. With the
    // prefix "dlg.tournament-lobby.lsttables.hdr." the column "id" gets the text of
    // "dlg.tournament-lobby.lsttables.hdr.id".
    for (const CStringUtf8& name : grid.columnNames())
        grid.setColumnTitle(name, texts.getString(prefix + name));
}

scl::ColorWord skinNodeColor(const gui::CResLoader& loader, const CStringUtf8& path) {
    CStringUtf8 text;
    if (!loader.getAttributeIfPresent(path, "color", text) || text.isEmpty())
        return 0;
    return gui::skinColorFromString(text);
}

CTournamentInfoEx recordOf(const cdm::CTournamentsStore* store, std::uint32_t id) {
    return store ? store->getTournamentInfo(id) : CTournamentInfoEx();
}

void CPrizeList::refresh(const cdm::CTournamentsStore* store, std::uint32_t tournamentId,
                         scl::CGrid& grid, scl::IStatic& info, const ILocalizedTexts& texts) {
    rows = store ? paidPrizeRows(store->getPrizeDistributions(tournamentId))
                 : std::vector<CTournamentPrizeDistribution>();
    if (grid.isCreated())
        grid.applySort();
    // An empty key means there is no text to show instead of the grid. With a key but no label
    // window, control falls through and the grid is shown, so the tab is not left blank.
    const char* key = timeLimitPrizeTextKey(recordOf(store, tournamentId));
    scl::IWindow& label = info.window();
    if (*key && label.isCreated()) {
        if (grid.isCreated())
            grid.show(false);
        label.setText(texts.getString(key));
        label.show(true);
        return;
    }
    if (grid.isCreated())
        grid.show(true);
    if (label.isCreated()) {
        label.show(false);
        label.setText({});
    }
}

CStringUtf8 CPrizeList::cellText(const cdm::CTournamentsStore* store, std::uint32_t tournamentId,
                                 int row, const CStringUtf8& column,
                                 const ILocalizedTexts& texts) const {
    // With three rows, indexes 0 to 2 give text; -1 and 3 give an empty cell.
    if (row < 0 || row >= rowCount())
        return {};
    return prizeCellText(rows[static_cast<std::size_t>(row)], column, recordOf(store, tournamentId),
                         texts);
}

void CPrizeList::sort(const CStringUtf8& column, bool ascending) {
    sortPrizeDistribution(rows.begin(), rows.end(), PrizeDistributionComparator(column, ascending));
}

}  // namespace Zevaz::forms
