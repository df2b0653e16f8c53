/*
 * Switches the extended lobby's controls between its two modes, tables and tournaments. The tabs
 * decide the mode, and the current grid decides which grid takes input and, among the tables,
 * which filter is used. One call sets the grids, filter boxes, labels and name filter together, so
 * that nothing of the other mode stays active. Grids that are not created yet and labels or boxes
 * that the layout lacks are skipped. Sorting the grids and emptying the labels are separate steps
 * that do not depend on the mode.
 */
#include "lobby/extended/ExtendedModeControls.h"

#include <cstddef>

#include "controls/checkbox/CheckBox.h"
#include "controls/edit/Edit.h"
#include "controls/grid/Grid.h"
#include "controls/static/Static.h"
#include "lobby/extended/ExtendedLobbyTabs.h"
#include "lobby/filterpanels/LobbyFilters.h"
#include "lobby/filters/Filters.h"
#include "lobby/shared/LobbyControls.h"

namespace Zevaz::forms {

namespace {

const char* const kTableGrids[] = {"/game-tables-grid", "/game-tables-chinese-grid",
                                   "/game-tables-chinese-openface-grid"};
const char* const kTournamentGrids[] = {"/tournaments-grid", "/sitandgo-grid", "/spin-and-go-grid",
                                        "/my-tournaments-grid", "/promotions-grid"};
// Kept apart from the table grids because it accompanies whichever of them is current: it is on
// throughout the tables mode and off in the tournaments mode.
const char* const kPlayersGridPath = "/game-table-info-grid";
// Shown beside the tables: the selected table's caption, name and figures.
const char* const kTableLabels[] = {"/lbltabledetails", "/lbltablename", "/lbltableinfo"};
// Shown beside the tournaments.
const char* const kCommentLabels[] = {"/label-comment", "/comment"};

// Of the laid-out grids at the paths only the current one, if among them, takes input.
template <std::size_t N>
void enableOnly(CLobbyControls& controls, const char* const (&paths)[N],
                const scl::CGrid* current) {
    // gridAt must find every path, as its result is used without a null test. Only the enabled
    // state changes here, not the visibility. A null current matches no grid, so it disables the
    // whole group.
    for (const char* path : paths)
        if (scl::CGrid* grid = controls.gridAt(path); grid->isCreated())
            grid->setEnabled(grid == current);
}

}  // namespace

CExtendedModeControls::CExtendedModeControls(CLobbyControls& controls, CLobbyFilters& filters,
                                             const CExtendedLobbyTabs& tabs)
    : m_controls(controls), m_filters(filters), m_tabs(tabs) {}

// The tabs must already have their new state when this is called, since the mode is read from them
// and not from the grid.
void CExtendedModeControls::show(scl::CGrid* current) {
    if (m_tabs.isTournamentsView())
        showTournaments(current);
    else
        showTables(current);
}

// Hidden grids are sorted too, so each one is in order when its tab comes up.
void CExtendedModeControls::sortGrids() {
    const auto sort = [this](const char* path) {
        if (scl::CGrid* grid = m_controls.gridAt(path); grid->isCreated())
            grid->applySort();
    };
    for (const char* path : kTableGrids)
        sort(path);
    sort(kPlayersGridPath);
    for (const char* path : kTournamentGrids)
        sort(path);
}

void CExtendedModeControls::emptyLabels() {
    // The captions /lbltabledetails and /label-comment are left out on purpose: their texts are
    // fixed and only the values beside them are emptied.
    for (const char* path : {"/lbltablename", "/lbltableinfo", "/comment"})
        if (m_controls.has(path))
            m_controls.st(path).window().setText({});
}

void CExtendedModeControls::showTables(scl::CGrid* current) {
    // Exactly one table grid stays shown and enabled, the current one. If current is none of the
    // three, all of them are hidden.
    for (const char* path : kTableGrids) {
        const bool isCurrent = m_controls.gridAt(path) == current;
        setGrid(path, isCurrent, isCurrent);
    }
    enableOnly(m_controls, kTournamentGrids, nullptr);
    setGrid(kPlayersGridPath, true, true);
    showLabels(false);
    showBox("/chkhidefull", true);
    showBox("/chk-hide-empty", true);
    showBox("/chkshowreg", false);
    // Hidden in both modes.
    showBox("/chkhideplaymoney", false);
    // The filter follows the grid and not the tab. Any grid other than the two Chinese ones, null
    // included, gets the ordinary tables' filter.
    if (current == m_controls.gridAt("/game-tables-chinese-grid"))
        m_filters.showUseFlag(utils::TTFilterTables::chineseTablesInstance());
    else if (current == m_controls.gridAt("/game-tables-chinese-openface-grid"))
        m_filters.showUseFlag(utils::TTFilterTables::chineseOFTablesInstance());
    else
        m_filters.showUseFlag(utils::TTFilterTables::tablesInstance());
    if (m_filters.nameFilter().window().isCreated())
        m_filters.nameFilter().window().show(false);
}

void CExtendedModeControls::showTournaments(scl::CGrid* current) {
    // Unlike the table grids in showTables, the tournament grids are only enabled or disabled
    // here, and their visibility is left as it is.
    enableOnly(m_controls, kTournamentGrids, current);
    // The spins and the promotions have no filter of their own: the box keeps the last one's.
    if (m_tabs.isMyTournamentsView())
        m_filters.showUseFlag(utils::TTFilterPlayerTournaments::instance());
    else if (m_tabs.isSitAndGoView())
        m_filters.showUseFlag(utils::TTFilterSitAngGoTournaments::instance());
    else if (!m_tabs.isSpinAndGoView() && !m_tabs.isPromotionsView())
        m_filters.showUseFlag(utils::TTFilterTournaments::tournamentsInstance());
    // The table grids lose their input but are not hidden by this call. The players' grid below is
    // both disabled and hidden.
    enableOnly(m_controls, kTableGrids, nullptr);
    setGrid(kPlayersGridPath, false, false);
    showLabels(true);
    showBox("/chkhidefull", false);
    showBox("/chk-hide-empty", false);
    showBox("/chkshowreg", true);
    showBox("/chkhideplaymoney", false);
    if (m_filters.nameFilter().window().isCreated())
        m_filters.nameFilter().window().show(true);
}

void CExtendedModeControls::setGrid(const char* path, bool shown, bool enabled) {
    scl::CGrid* grid = m_controls.gridAt(path);
    if (!grid->isCreated())
        return;
    // A grid that appears is shown before it is enabled, and one that goes away is disabled before
    // it is hidden. That way the callers, which pass the same value for both flags, never enable a
    // grid that is still hidden.
    if (shown)
        grid->show(true);
    grid->setEnabled(enabled);
    if (!shown)
        grid->show(false);
}

void CExtendedModeControls::showBox(const char* path, bool shown) {
    if (m_controls.has(path))
        m_controls.checkBoxAt(path)->window().show(shown);
}

// The two groups are always set to opposite states, so table figures and tournament comments are
// never shown together. Each label is tested on its own, because a layout may have only some of
// them.
void CExtendedModeControls::showLabels(bool tournaments) {
    for (const char* path : kTableLabels)
        if (m_controls.has(path))
            m_controls.st(path).window().show(!tournaments);
    for (const char* path : kCommentLabels)
        if (m_controls.has(path))
            m_controls.st(path).window().show(tournaments);
}

}  // namespace Zevaz::forms
