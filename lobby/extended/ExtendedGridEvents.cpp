// The extended lobby's grid answers (rows, cells, colours, fonts, icons, tooltips), the players
// of the selected table with the country flags, the selection and play.

#include "lobby/extended/ExtendedGridEvents.h"

#include "app/manager/TournamentNavigation.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/Placeholders.h"
#include "game/format/TournamentTexts.h"
#include "lobby/extended/ExtendedLobbyLists.h"
#include "lobby/lists/TablesListPresentation.h"
#include "lobby/lists/TournamentsListPresentation.h"
#include "lobby/shared/ListCells.h"
#include "lobby/shared/LobbyListSelection.h"
#include "lobby/shared/LobbyTablePlayers.h"
#include "protocol/records/Currency.h"
#include "skins/services/CountryList.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

CStringUtf8 money(std::int64_t amount, std::int32_t moneyType) {
    return formatFunds(amount, moneyType, true, true, false);
}

// An index outside the grid's columns gives an empty name, which matches no named column, so
// callers need no range check of their own.
CStringUtf8 columnName(const scl::CGrid& grid, int column) {
    return column >= 0 && column < grid.columnCount() ? grid.columnAt(column).name : CStringUtf8();
}

}  // namespace

// The host, lists, players, selection and texts are kept as references and must outlive this
// object; parts and layoutPath are taken by value and moved in.
CExtendedGridEvents::CExtendedGridEvents(IExtendedGridEventsHost& host, CExtendedLobbyLists& lists,
                                         CLobbyTablePlayers& players,
                                         CLobbyListSelection& selection, Parts parts,
                                         const ILocalizedTexts& texts, CStringUtf8 layoutPath)
    : m_host(host),
      m_lists(lists),
      m_players(players),
      m_selection(selection),
      m_parts(std::move(parts)),
      m_texts(texts),
      m_layoutPath(std::move(layoutPath)) {}

// The grid must exist and be created before its control id is read. Null therefore belongs to no
// kind of grid, and the answers below need no null check of their own.
bool CExtendedGridEvents::isTableGrid(const scl::CGrid* grid) {
    if (!grid || !grid->isCreated())
        return false;
    const int id = grid->controlId();
    return id == kTablesGrid || id == kChineseGrid || id == kOpenFaceGrid;
}

// Five lists count as tournament grids, promotions among them; code that treats promotions
// differently has to test its id as well.
bool CExtendedGridEvents::isTournamentGrid(const scl::CGrid* grid) {
    if (!grid || !grid->isCreated())
        return false;
    const int id = grid->controlId();
    return id == kTournamentsGrid || id == kSitAndGoGrid || id == kSpinAndGoGrid ||
           id == kPromotionsGrid || id == kMyTournamentsGrid;
}

bool CExtendedGridEvents::isPlayersGrid(const scl::CGrid* grid) {
    return grid && grid->isCreated() && grid->controlId() == kPlayersGrid;
}

// The session is read only once the model is configured; the order of the two tests keeps that so.
bool CExtendedGridEvents::loggedIn() const {
    return m_parts.basics.isConfigured() && m_parts.basics.session().loggedIn;
}

// The record's own mark counts only during a login, so after a logout a leftover mark no longer
// colours the row.
bool CExtendedGridEvents::registered(const CTournamentInfo& tournament) const {
    return loggedIn() && tournament.playerRegistered;
}

bool CExtendedGridEvents::isTableWindowOpen(const CTableInfo& table) const {
    return isAnyTableWindowOpen(m_parts.tables, m_parts.dialogs, table);
}

// ---- rows and cells ----

int CExtendedGridEvents::getRowCount(scl::CGrid* grid) {
    // The three kinds share no control id, so the order of these tests does not matter. A null,
    // uncreated or unknown grid has zero rows.
    if (isTableGrid(grid))
        return static_cast<int>(m_lists.tablesList().rowCount());
    if (isPlayersGrid(grid))
        return static_cast<int>(m_players.rows().size());
    if (isTournamentGrid(grid))
        return static_cast<int>(m_lists.tournamentsList().rowCount());
    return 0;
}

CStringUtf8 CExtendedGridEvents::getCellValue(scl::CGrid* grid, int row,
                                              const CStringUtf8& column) {
    if (isTableGrid(grid)) {
        // A row without a record, for instance after the list has shrunk, gives null here and an
        // empty cell.
        const CTableInfo* table = m_lists.tableAt(row);
        return table ? utils::TablesListItemPresenter(table, column, m_texts).cellText()
                     : CStringUtf8();
    }
    if (isTournamentGrid(grid)) {
        const CTournamentInfo* t = m_lists.tournamentAt(row);
        return t ? utils::TournamentsListItemPresenter(t, column, m_texts,
                                                       &m_lists.tournamentsMap())
                       .cellText()
                 : CStringUtf8();
    }
    if (isPlayersGrid(grid))
        return m_players.cellValue(row, column, playersMoneyType());
    return {};
}

// Answers null while a tournaments list is shown, because the selected row would then index the
// wrong list. With no row selected, the negative index goes to tableAt like any other row.
const CTableInfo* CExtendedGridEvents::selectedTable() {
    scl::CGrid* grid = m_host.currentGrid();
    if (!grid || !grid->isCreated() || m_lists.view().tournaments)
        return nullptr;
    return m_lists.tableAt(grid->selectedRow());
}

std::int32_t CExtendedGridEvents::playersMoneyType() {
    if (const CTableInfo* table = selectedTable())
        return table->MT;
    // Without a selected row in the current grid, the money type comes from the table id the
    // selection still remembers, so amounts in the players grid keep their currency.
    return m_parts.tables.getTableInfo(m_selection.selectedTableId()).MT;
}

scl::ColorWord CExtendedGridEvents::getCellTextColor(scl::CGrid* grid, int row, int column,
                                                     scl::ColorWord color) {
    if (isTableGrid(grid)) {
        const CTableInfo* table = m_lists.tableAt(row);
        if (!table)
            return color;
        // The open-table colour is decided before the label style and so wins over it.
        if (isTableWindowOpen(*table))
            return m_host.openTableColour();
        return labelTextColor(&m_lists.tablesList().styleOf(recordIdOf(*table)), color);
    }
    if (isTournamentGrid(grid)) {
        const CTournamentInfo* t = m_lists.tournamentAt(row);
        if (!t)
            return color;
        // Only the state cell marks the player's own tournaments here.
        if (columnName(*grid, column) == "state" && registered(*t))
            return m_host.registeredColour();
        // Other cells of a registered tournament, and all cells of the rest, take the shared
        // colours, with the row's label style as input.
        return tournamentCellTextColor(*t, columnName(*grid, column),
                                       &m_lists.tournamentsList().styleOf(recordIdOf(*t)), color);
    }
    if (isPlayersGrid(grid))
        return m_players.cellTextColor(row, color);
    return color;
}

scl::ColorWord CExtendedGridEvents::getCellBackgroundColor(scl::CGrid* grid, int row,
                                                           int /*column*/, scl::ColorWord color) {
    if (isTableGrid(grid)) {
        const CTableInfo* table = m_lists.tableAt(row);
        // An open table's row reads in the open-table colour on the grid's own ground.
        if (!table || isTableWindowOpen(*table))
            return color;
        return labelBackgroundColor(&m_lists.tablesList().styleOf(recordIdOf(*table)), color);
    }
    if (isTournamentGrid(grid)) {
        const CTournamentInfo* t = m_lists.tournamentAt(row);
        // A registered tournament keeps the grid's own ground across its whole row, although only
        // its state cell changes text colour.
        if (!t || registered(*t))
            return color;
        return labelBackgroundColor(&m_lists.tournamentsList().styleOf(recordIdOf(*t)), color);
    }
    return color;
}

scl::CFontInfo CExtendedGridEvents::getCellFont(scl::CGrid* grid, int row, int column,
                                                const scl::CFontInfo& font) {
    if (isTableGrid(grid)) {
        const CTableInfo* table = m_lists.tableAt(row);
        return table ? labelFont(&m_lists.tablesList().styleOf(recordIdOf(*table)), font) : font;
    }
    if (isTournamentGrid(grid)) {
        const CTournamentInfo* t = m_lists.tournamentAt(row);
        if (!t)
            return font;
        // This is the same condition as in getCellTextColor, so the state cell's font and colour
        // change together; alter both or neither.
        if (columnName(*grid, column) == "state" && registered(*t))
            return styledFont(font, true, false);
        return tournamentCellFont(*t, columnName(*grid, column),
                                  &m_lists.tournamentsList().styleOf(recordIdOf(*t)), font);
    }
    if (isPlayersGrid(grid))
        return m_players.cellFont(row, font);
    return font;
}

std::vector<scl::CGridCellData> CExtendedGridEvents::getCellImages(scl::CGrid* grid, int row,
                                                                   const CStringUtf8& column) {
    std::vector<scl::CGridCellData> icons;
    if (isPlayersGrid(grid))
        return m_players.cellImages(*grid, row, column);
    // Promotions pass isTournamentGrid, so they need the second test to stay without icons.
    if (!isTournamentGrid(grid) || grid->controlId() == kPromotionsGrid)
        return icons;
    const CTournamentInfo* t = m_lists.tournamentAt(row);
    if (!t)
        return icons;
    const std::uint32_t flags = t->tournamentFlags;
    if (column == "tournament") {
        if (flags & tournament_flags::kShootout)
            icons.push_back({"shootout", nullptr, {}});
        // All three amounts must be zero: a tournament with no buy-in or fee but a knockout value
        // of 500 gets no freeroll icon.
        if (t->buyIn == 0 && t->entryFee == 0 && t->bnty_knockoutValue == 0)
            icons.push_back({"freeroll", nullptr, {}});
        // Either flag is enough, and both together still add a single icon.
        if (flags & (tournament_flags::kRebuys | tournament_flags::kDoubleRebuys))
            icons.push_back({"rebuy", nullptr, {}});
        // The three bounty kinds share one icon. Its tooltip starts with the header and grows by
        // one text for each kind in use, in the order knockout, bounty, bounty pro.
        if (t->bnty_useKnockout || t->bnty_useBounty || t->bnty_useBountyPro) {
            const std::int32_t mt = t->bnty_MoneyType;
            CStringUtf8 tip = m_texts.getString("icon-tooltip-knockout-header");
            if (t->bnty_useKnockout) {
                if (t->bnty_useProgressiveKnockout) {
                    const double share = t->bnty_progressiveKnockoutPart;
                    // The progressive value is split into two shares. With a value of 1001 and a
                    // share of 0.5, both parts are 500.5 and become 500, so the two shown amounts
                    // can add up to one unit less than the whole.
                    const double value = static_cast<double>(t->bnty_knockoutValue);
                    // Each part truncated to whole minor units.
                    const auto first = static_cast<std::int64_t>(value * share);
                    const auto second = static_cast<std::int64_t>(value * (1.0 - share));
                    tip = tip +
                          formatWithStrings(m_texts.getString("icon-tooltip-knockout-prog-info"),
                                            money(first, mt), money(second, mt));
                } else {
                    tip = tip + formatWithArg1(m_texts.getString("icon-tooltip-knockout-info"),
                                               money(t->bnty_knockoutValue, mt));
                }
            }
            if (t->bnty_useBounty)
                tip = tip + formatWithArg1(m_texts.getString("icon-tooltip-bounty-info"),
                                           money(t->bnty_bountyValue, mt));
            if (t->bnty_useBountyPro)
                tip = tip + formatWithArg1(m_texts.getString("icon-tooltip-bounty-pro-info"),
                                           money(t->bnty_bountyProValue, mt));
            icons.push_back({"knockout", nullptr, tip});
        }
    } else if (column == "game-type") {
        if (flags & tournament_flags::kRapid)
            icons.push_back({"rapid", nullptr, {}});
        // The re-entry flag decides which of two exclusive icons appears. With maxEntries 3, an
        // unflagged tournament shows multi-entry with 3, and a flagged one shows re-entry with 2,
        // the first entry not being counted. Unflagged with maxEntries 1, it shows neither.
        if (t->maxEntries > 1 && (flags & tournament_flags::kReEntry) == 0)
            icons.push_back(
                {"multi-entry", nullptr,
                 m_texts.getStringWithNumber("icon-tooltip-multi-entry", t->maxEntries)});
        if (flags & tournament_flags::kReEntry)
            icons.push_back(
                {"re-entry", nullptr,
                 m_texts.getStringWithNumber("icon-tooltip-re-entry",
                                             static_cast<std::int64_t>(t->maxEntries) - 1)});
    }
    return icons;
}

CStringUtf8 CExtendedGridEvents::getCellTooltip(scl::CGrid* grid, int row,
                                                const CStringUtf8& column) {
    if (isPlayersGrid(grid))
        return m_players.cellTooltip(row, column, playersMoneyType());
    // Names and places come from players and the room: never mark-up in a tooltip.
    return literalToolTip(getCellValue(grid, row, column));
}

void CExtendedGridEvents::onSortChanged(scl::CGrid* grid, const CStringUtf8& column,
                                        bool ascending) {
    // The sort goes to the list behind the grid, not to the grid itself; an unknown grid changes
    // nothing.
    if (isTableGrid(grid))
        m_lists.sortTables(column, ascending);
    else if (isPlayersGrid(grid))
        m_players.sort(column, ascending);
    else if (isTournamentGrid(grid))
        m_lists.sortTournaments(column, ascending);
}

// ---- players and flags ----

void CExtendedGridEvents::loadCountryFlags() {
    // The countries are fetched inside this branch, so a skin without a players grid never asks
    // for them.
    if (scl::CGrid* players = m_host.playersGrid())
        utils::registerCountryFlags(*players, m_host.resLoader(), m_layoutPath,
                                    m_parts.countries());
}

void CExtendedGridEvents::fillPlayersList() {
    // Clearing comes first, so that with no table selected the list ends up empty instead of
    // keeping the previous table's players. The grid is updated last, in both cases, once the rows
    // are final.
    m_players.clear();
    if (const CTableInfo* table = selectedTable())
        m_players.fill(*table);
    if (scl::CGrid* players = m_host.playersGrid())
        CLobbyTablePlayers::showIn(*players);
}

// ---- selection and play ----

void CExtendedGridEvents::onSelectionChanged(scl::CGrid* grid, int row, int /*previous*/) {
    // For the main lists the selection object takes over completely, and the refresh at the end is
    // not reached from here.
    if (isTableGrid(grid) || isTournamentGrid(grid)) {
        m_selection.onSelectionChanged(grid, row);
        return;
    }
    if (!grid && row < 0) {
        // No grid is current: nothing can stay selected.
        m_host.forgetSelectedTournament();
        m_selection.forgetTableId();
        return;
    }
    // What remains is mainly the players grid, whose selection changes neither the selected table
    // nor the tournament.
    m_host.refresh();
}

void CExtendedGridEvents::onRowDoubleClicked(scl::CGrid* grid, int /*row*/, int /*column*/) {
    // Double-clicks in the players grid do nothing.
    if (isTableGrid(grid) || isTournamentGrid(grid))
        m_host.pressGotoLater();
}

void CExtendedGridEvents::playSelected() {
    scl::CGrid* grid = m_host.currentGrid();
    if (!grid || !grid->isCreated())
        return;
    const int row = grid->selectedRow();
    const CExtendedListView view = m_lists.view();
    // The view decides which list the row number refers to; the same number means a different
    // record in the other list.
    if (view.tournaments) {
        if (const CTournamentInfo* t = m_lists.tournamentAt(row))
            m_parts.tournaments.openTournamentLobby(t->id, view.myTournaments);
        return;
    }
    const CTableInfo* shown = m_lists.tableAt(row);
    if (!shown)
        return;
    // The record is copied because the pointer leads into the list, which may change while the
    // table opens; the copy stays valid regardless.
    const CTableInfo table = *shown;
    // The result of the login request is not used: nothing opens in this call either way, and a
    // successful login presses the go-to button again. Other tables go straight to openTable,
    // logged in or not.
    if ((table.tableFlags & table_flags::kFastFold) != 0 && !loggedIn()) {
        m_host.loginThenGoto();
        return;
    }
    m_host.openTable(table);
}

}  // namespace Zevaz::forms
