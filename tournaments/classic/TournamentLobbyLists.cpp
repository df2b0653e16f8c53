// The classic tournament lobby's lists, their grid events and its information labels.

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

#include "app/manager/AppDialogs.h"
#include "app/manager/AppManager.h"
#include "app/manager/TableWindow.h"
#include "app/manager/TournamentNavigation.h"
#include "base/text/HtmlText.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "game/rules/GameParameters.h"
#include "lobby/filters/Filters.h"
#include "lobby/lists/TablesListPresentation.h"
#include "lobby/lists/TournamentsListPresentation.h"
#include "protocol/records/RecordMath.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TextUtils.h"
#include "skins/loader/ResLoader.h"
#include "tournaments/classic/TournamentLobby.h"
#include "tournaments/common/LobbyState.h"
#include "tournaments/common/PlainText.h"
#include "tournaments/common/PlayerCells.h"
#include "tournaments/common/PlayerOrder.h"
#include "tournaments/common/PrizeRows.h"
#include "tournaments/info/InfoPanelBase.h"
#include "tournaments/lobbywindow/CommonInfoPanel.h"
#include "tournaments/tabs/SatellitesPanel.h"
#include "tournaments/tabs/TablesPanel.h"

namespace Zevaz::forms {

namespace {

// A readable style is kept under the record's id, any other text drops the id's style.
void keepLabelStyle(std::unordered_map<std::uint32_t, utils::CLabelStyle>& styles, std::uint32_t id,
                    const CStringUtf8& text) {
    // The lists clear their style map before refilling it, so the erase branch matters for an id
    // that turns up twice in one load: the later record decides, and an unreadable text leaves the
    // id without a style.
    const utils::CLabelStyle style(text);
    if (style.valid)
        styles[id] = style;
    else
        styles.erase(id);
}

// These three are fallbacks for when userItemColors or inactiveItemColors has no entry for the
// list. The top byte is the alpha, so FF makes them opaque.
constexpr scl::ColorWord kOwnRowColor = 0xFFFF6A36;
constexpr scl::ColorWord kInactiveRowColor = 0xFFAAA6A3;
constexpr scl::ColorWord kOpenTableColor = 0xFFFF0000;

// isHidden() == on means the window is in the opposite state of the wanted one: hidden while it
// should show, or shown while it should hide. A window already in the right state is left alone,
// and one that the layout did not create is skipped.
void showIfChanged(scl::IWindow& window, bool on) {
    if (window.isCreated() && window.isHidden() == on)
        window.show(on);
}

// The three lists are alternative views of the same players vector, so a row index means the same
// entry in each of them and the grid events can treat them alike.
bool isPlayersGrid(std::int32_t id) {
    return id == CTournamentLobby::kPlayersGridId || id == CTournamentLobby::kPrizeGridId ||
           id == CTournamentLobby::kBountyPrizeGridId;
}

}  // namespace

// ---- which players grid ----

bool CTournamentLobby::hasCancelledPrizes() const {
    // Prizes count only for state 'C'. The answer depends on the loaded players: with an empty
    // vector any_of gives false, and the tournament is then shown as a plain list of entries.
    if (record().state != 'C')
        return false;
    return std::any_of(players.begin(), players.end(), [](const CPlayerInTournamentInfo& p) {
        return p.mainPrizeAmount != 0 || p.secondPrizeAmount != 0;
    });
}

// Decides between entries and results for the row counts and for the choice of grid. States 'R'
// and 'D' give results at once; 'C' does so when at least one loaded entry has a main or second
// prize amount.
bool CTournamentLobby::isResultsView() const {
    const std::int32_t state = record().state;
    return state == 'R' || state == 'D' || hasCancelledPrizes();
}

// The bounty view is a special case of the results view, so a tournament with a knockout or bounty
// setting still shows its ordinary entry list until isResultsView() turns true.
bool CTournamentLobby::isBountyResultsView() const {
    const CTournamentInfoEx r = record();
    return isResultsView() && (r.bnty_useKnockout || r.bnty_useBounty || r.bnty_useBountyPro);
}

// The bounty list wins when the layout has it. Without it a bounty tournament falls back to
// prizeGrid, so results stay visible. getRowCount() repeats this choice and must be kept in step,
// or the visible list would report 0 rows.
scl::CGrid& CTournamentLobby::visiblePlayersGrid() {
    if (bountyPrizeGrid.isCreated() && isBountyResultsView())
        return bountyPrizeGrid;
    return isResultsView() ? prizeGrid : playersGrid;
}

void CTournamentLobby::showPlayersGrid() {
    scl::CGrid& shown = visiblePlayersGrid();
    // The lists that are not shown are disabled as well as hidden, so exactly one of the three can
    // be active at a time.
    for (scl::CGrid* grid : {&playersGrid, &prizeGrid, &bountyPrizeGrid}) {
        if (!grid->isCreated())
            continue;
        grid->show(grid == &shown);
        grid->setEnabled(grid == &shown);
    }
}

// The pointer refers into players, so use it before the vector is reloaded or sorted: a reload
// invalidates it, and a sort leaves another entry behind it. It is null when the grid does not
// exist or has no selected row, since rowAt rejects -1.
const CPlayerInTournamentInfo* CTournamentLobby::selectedEntry() {
    scl::CGrid& grid = visiblePlayersGrid();
    return rowAt(players, grid.isCreated() ? grid.selectedRow() : -1);
}

// ---- reloads ----

void CTournamentLobby::reloadAll() {
    // The tables come first because reloadTablePlayers() looks up the selected grid row in the
    // tables vector.
    reloadTables();
    reloadTablePlayers();
    showPlayersGrid();
    reloadPlayers();
    updateInformationText();
    if (infoGrid.isCreated())
        infoGrid.applySort();
    if (prizeDistributionGrid.isCreated())
        prizeDistributionGrid.applySort();
    const CTournamentInfoEx r = record();
    // Satellites take the place of the tables in states 'A' and 'G' when the entry method is 'T'
    // or 'B' and the layout has the list. In every other case the tables part comes back.
    showSection(satellitesGrid.isCreated() && (r.state == 'A' || r.state == 'G') &&
                (r.entryMethod == 'T' || r.entryMethod == 'B'));
    // Must follow showSection(): the caption is skipped while hidden, so a section that has just
    // become visible would otherwise keep its old count.
    showSatellitesCount();
}

void CTournamentLobby::showSatellitesCount() {
    if (satellitesListCaption->window().isCreated() && !satellitesListCaption->window().isHidden())
        satellitesListCaption->window().setText(
            getStringWithNumber("dlg.tournament-lobby.lbl-satellites-list", satelliteRows.size()));
}

// Switches between two groups that never show together. Windows that the layout did not create are
// passed over by showIfChanged(), so a layout may leave out parts of either group.
void CTournamentLobby::showSection(bool satellitesSection) {
    std::vector<scl::IWindow*> satellitesPart{&satellitesListBackground->window(),
                                              &satellitesListCaption->window(),
                                              &satellitesInRegCheck->window(), &satellitesGrid};
    std::vector<scl::IWindow*> tablesPart{
        &tablesListBackground->window(),  &tablesListCaption->window(),  &tablesGrid,
        &detailsListBackground->window(), &playersListCaption->window(), &detailsGrid};
    for (scl::IWindow* w : satellitesSection ? satellitesPart : tablesPart)
        showIfChanged(*w, true);
    for (scl::IWindow* w : satellitesSection ? tablesPart : satellitesPart)
        showIfChanged(*w, false);
}

void CTournamentLobby::reloadTables() {
    // Remembered before the clear, because the first row is selected only when the list goes from
    // empty to filled. Going from 0 to 3 tables selects row 0; going from 3 to 4 leaves the
    // selection to the grid, so a periodic reload does not jump back to the top.
    const bool hadRows = !tables.empty();
    tables.clear();
    tableStyles.clear();
    if (const cdm::CClientDataModel* model = dataModel())
        for (std::uint32_t id : model->tournamentsStore().getTableIds(tournamentId)) {
            // tables and tableStyles are refilled together, and the style is read from the copy
            // just stored. Without a data model both stay empty.
            tables.push_back(model->tablesStore().getTableInfo(id));
            keepLabelStyle(tableStyles, id, tables.back().style);
        }
    if (!tablesGrid.isCreated())
        return;
    tablesGrid.applySort();
    if (!hadRows && !tables.empty())
        tablesGrid.selectRow(0);
}

void CTournamentLobby::reloadTablePlayers() {
    tablePlayers.clear();
    const cdm::CClientDataModel* model = dataModel();
    // The table is found through the grid's selected row, not through selectedTableId, which
    // onSelectionChanged() updates only after this call. With no grid or no selection the row is
    // -1, the pointer is null and the player list stays empty.
    const CTableInfo* table = rowAt(tables, tablesGrid.isCreated() ? tablesGrid.selectedRow() : -1);
    if (model && table)
        tablePlayers = tablePlayersInPlay(model, model->tournamentsStore(), model->tablesStore(),
                                          tournamentId, table->tableId);
    // Runs for an empty result too, so that the rows of a table that is no longer selected do not
    // linger.
    if (detailsGrid.isCreated())
        detailsGrid.applySort();
}

void CTournamentLobby::reloadPlayers() {
    const cdm::CClientDataModel* model = dataModel();
    players = model ? model->tournamentsStore().getPlayers(tournamentId)
                    : std::vector<CPlayerInTournamentInfo>();
    // Ranked once per reload, not once per cell.
    m_ranks = computePlayerRanks(players, record(), usesDisplayNames(model));
    scl::CGrid& grid = visiblePlayersGrid();
    if (grid.isCreated())
        grid.applySort();
}

// satelliteRows holds indexes into satellites, one per visible row, so the two must be cleared and
// rebuilt together. An index left from a longer list would read past the end.
void CTournamentLobby::reloadSatellites() {
    satellites.clear();
    satelliteRows.clear();
    satelliteStyles.clear();
    if (const cdm::CClientDataModel* model = dataModel())
        for (const CTournamentInfo& s : model->tournamentsStore().getSatellites(tournamentId))
            if (isListedSatellite(s, tournamentId)) {
                satellites.push_back(s);
                keepLabelStyle(satelliteStyles, s.id, s.style);
            }
    // A filter without a settings section: it neither reads nor writes the player's.
    const bool registeringOnly =
        satellitesInRegCheck->window().isCreated() && satellitesInRegCheck->isChecked();
    const utils::TTFilterTournaments filter("", false, '_', false, registeringOnly);
    // With three satellites of which the filter rejects the second, satelliteRows becomes 0, 2.
    // Grid row 1 then means satellites[2], which is why every row lookup goes through
    // satelliteRows.
    for (std::size_t i = 0; i < satellites.size(); ++i)
        if (filter.acceptsTournament(satellites[i]))
            satelliteRows.push_back(i);
    if (satellitesGrid.isCreated())
        satellitesGrid.applySort();
    // The caption counts what the list shows, also between full reloads.
    showSatellitesCount();
}

// ---- grid events ----

int CTournamentLobby::getRowCount(scl::CGrid* grid) {
    if (!grid)
        return 0;
    // Both flags are computed once per call so that the three player lists are judged by the same
    // state. One of them reports the entries and the other two report 0, though all read the same
    // vector.
    const bool results = isResultsView();
    // Includes the existence of the bounty list: if the layout lacks it, this is false and
    // kPrizeGridId gets the rows, just as visiblePlayersGrid() falls back to prizeGrid.
    const bool bounty = bountyPrizeGrid.isCreated() && isBountyResultsView();
    const auto count = [](const auto& rows) { return static_cast<int>(rows.size()); };
    switch (grid->controlId()) {
        case kTablesGridId:
            return count(tables);
        case kDetailsGridId:
            return count(tablePlayers);
        case kSatellitesGridId:
            return count(satelliteRows);
        case kPrizeDistributionGridId:
            return count(prizeDistribution);
        case kInfoGridId:
            return infoTable.rowCount();
        case kPlayersGridId:
            return !results && !bounty ? count(players) : 0;
        case kPrizeGridId:
            return results && !bounty ? count(players) : 0;
        case kBountyPrizeGridId:
            return bounty ? count(players) : 0;
        default:
            return 0;
    }
}

// Column names come from the layout, and an unknown one gives an empty cell. cash[0] is the
// smallest stack and cash[1] the largest, both written with the type 'T' that this class uses for
// chips.
CStringUtf8 CTournamentLobby::tableCellText(const CTableInfo& table,
                                            const CStringUtf8& column) const {
    if (column == "id")
        return CStringUtf8::fromUInt32(table.tableId);
    if (column == "players")
        return getStringWithNumbers2("common-string.table-players-fmt", table.plrs, table.seats);
    if (column == "max_cash")
        return moneyText(table.cash[1], 'T');
    if (column == "min_cash")
        return moneyText(table.cash[0], 'T');
    return {};
}

CStringUtf8 CTournamentLobby::playerCellText(const CPlayerInTournamentInfo& e,
                                             const CStringUtf8& column) const {
    // The forms:: prefix is required. Inside the class the bare name finds the member function,
    // which hides the free function and does not take these arguments.
    if (column == "player")
        return forms::playerCellText(cellRow(e), *this, usesDisplayNames(modelBasics()),
                                     hasColorLabel(e.id));
    if (column == "rank") {
        // An entry without a computed rank gives an empty cell rather than a 0.
        const auto it = m_ranks.find({e.id, e.plEntryIdx});
        return it == m_ranks.end() ? CStringUtf8() : CStringUtf8::fromUInt64(it->second);
    }
    return {};
}

CStringUtf8 CTournamentLobby::prizeCellText(const CPlayerInTournamentInfo& e,
                                            const CStringUtf8& column) const {
    // Columns other than the prize are shared with the plain entry list, so both lists show the
    // same player and rank text.
    if (column != "prize")
        return playerCellText(e, column);
    // An entry whose outLevel is -1 shows its current stack as chips in the prize column; the
    // others show the prize for their place.
    if (e.outLevel == -1)
        return moneyText(e.cash, 'T');
    return formatPlacePrize(record(), e);
}

CStringUtf8 CTournamentLobby::getCellValue(scl::CGrid* grid, int row, const CStringUtf8& column) {
    if (!grid)
        return {};
    switch (grid->controlId()) {
        case kTablesGridId:
            if (const CTableInfo* t = rowAt(tables, row))
                return tableCellText(*t, column);
            return {};
        case kDetailsGridId:
            if (const CTablePlayerInfo* p = rowAt(tablePlayers, row)) {
                if (column == "player")
                    return forms::playerCellText(cellRow(*p), *this,
                                                 usesDisplayNames(modelBasics()),
                                                 hasColorLabel(p->playerId));
                if (column == "cash")
                    return moneyText(p->cash, 'T');
            }
            return {};
        case kSatellitesGridId:
            // Two steps: the grid row gives an index, and the index gives the satellite. Using the
            // row directly on satellites would show the wrong tournament once the list is filtered
            // or sorted.
            if (const std::size_t* index = rowAt(satelliteRows, row))
                return utils::TournamentsListItemPresenter(&satellites[*index], column, *this)
                    .cellText();
            return {};
        case kPlayersGridId:
            if (const CPlayerInTournamentInfo* e = rowAt(players, row))
                return playerCellText(*e, column);
            return {};
        case kPrizeGridId:
            if (const CPlayerInTournamentInfo* e = rowAt(players, row))
                return prizeCellText(*e, column);
            return {};
        case kBountyPrizeGridId:
            if (const CPlayerInTournamentInfo* e = rowAt(players, row)) {
                if (column == "bounty") {
                    const CTournamentInfoEx t = record();
                    const std::int64_t amount = playerBountyAmount(t, *e);
                    // An amount of 0 or less falls through to prizeCellText(), which passes the
                    // unknown column \"bounty\" on to playerCellText() and so ends in an empty
                    // cell.
                    if (amount > 0)
                        return moneyText(amount, t.bnty_MoneyType);
                }
                return prizeCellText(*e, column);
            }
            return {};
        case kPrizeDistributionGridId:
            if (const CTournamentPrizeDistribution* d = rowAt(prizeDistribution, row))
                return forms::prizeCellText(*d, column, record(), *this);
            return {};
        case kInfoGridId:
            // The information list has no vector here for rowAt to check, so the row is tested
            // against infoTable's own count.
            if (row < 0 || row >= infoTable.rowCount())
                return {};
            if (column == "value") {
                // A row can have two values. Both present are joined with a wide gap; if one is
                // empty, the plain concatenation equals the other and adds no stray spaces.
                const auto [value, second] = infoTable.rowValues(row);
                return !value.isEmpty() && !second.isEmpty() ? value + "       " + second
                                                             : value + second;
            }
            return infoTable.rowCaption(row);
        default:
            return {};
    }
}

scl::ColorWord CTournamentLobby::getCellTextColor(scl::CGrid* grid, int row, int /*column*/,
                                                  scl::ColorWord color) {
    if (!grid)
        return color;
    const std::int32_t id = grid->controlId();
    const auto user = [&](scl::ColorWord fallback) {
        const auto it = userItemColors.find(id);
        return it == userItemColors.end() ? fallback : it->second;
    };
    const cdm::CClientDataModel* model = dataModel();
    // 0 stands for no known player. The table player branch below tests for it, so that a record
    // with id 0 is not coloured as the user's own row.
    const std::uint32_t me = model ? model->currentPlayerId() : 0;
    if (id == kTablesGridId) {
        const CTableInfo* t = rowAt(tables, row);
        // A table is highlighted while a dialog with its key is open. The key is built from the
        // fast-fold flag as well as the table id, so both must match those the table window was
        // opened with.
        if (t && m_manager.appDialogs().findZevazDialog(
                     cc::makeTableDialogKey((t->tableFlags & table_flags::kFastFold) != 0,
                                            t->tableId, false, 0),
                     false))
            return user(kOpenTableColor);
        return color;
    }
    if (id == kDetailsGridId) {
        const CTablePlayerInfo* p = rowAt(tablePlayers, row);
        if (!p)
            return color;
        if (me != 0 && p->playerId == me)
            return user(kOwnRowColor);
        // The user's own row was handled above and wins over the colour of a pro. proColor is held
        // in blue-green-red order and has to be converted before the grid can use it.
        return p->pro ? bgrToArgb(static_cast<std::uint32_t>(p->proColor)) : color;
    }
    if (isPlayersGrid(id)) {
        const CPlayerInTournamentInfo* e = rowAt(players, row);
        if (!e)
            return color;
        // The colour for inactive entries is looked up separately from the user's own colour, so a
        // layout can set one and leave the other to its fallback.
        const auto it = inactiveItemColors.find(id);
        return playerRowColor(*e, me, user(kOwnRowColor),
                              it == inactiveItemColors.end() ? kInactiveRowColor : it->second,
                              color);
    }
    return color;
}

scl::CFontInfo CTournamentLobby::getCellFont(scl::CGrid* grid, int /*row*/, int column,
                                             const scl::CFontInfo& font) {
    // Checked before columnAt(), which is given the column index as it arrives from the grid.
    if (!grid || column < 0 || column >= grid->columnCount())
        return font;
    const CStringUtf8& name = grid->columnAt(column).name;
    const std::int32_t id = grid->controlId();
    const bool bold =
        (id == kTablesGridId && name == "players") || (id == kDetailsGridId && name == "cash") ||
        (id == kSatellitesGridId && name == "buy-in") ||
        ((id == kPrizeGridId || id == kBountyPrizeGridId || id == kPrizeDistributionGridId) &&
         name == "prize") ||
        (id == kInfoGridId && name == "property");
    scl::CFontInfo out = font;
    // In the information list the property column is made bold by the first branch, so the
    // slightly larger size, 0.75 more, goes to its other columns. A font of 9 becomes 9.75 there.
    if (bold)
        out.setBold(true);
    else if (id == kInfoGridId)
        out.setSize(font.size() + 0.75);
    return out;
}

// Sorts the data itself and not a view of it: after this, row i of a list is element i of its
// vector. Row indexes and pointers taken earlier may then refer to other records. The information
// list has no branch because isSortable() turns sorting off for it.
void CTournamentLobby::onSortChanged(scl::CGrid* grid, const CStringUtf8& column, bool ascending) {
    if (!grid)
        return;
    const std::int32_t id = grid->controlId();
    if (id == kTablesGridId) {
        std::sort(tables.begin(), tables.end(),
                  utils::TablesListPresentationManager(column, ascending, *this));
    } else if (id == kDetailsGridId) {
        const bool names = usesDisplayNames(modelBasics());
        std::stable_sort(
            tablePlayers.begin(), tablePlayers.end(),
            [&](const CTablePlayerInfo& a, const CTablePlayerInfo& b) {
                // An unknown column leaves the order at 0, so each pair counts as equal and the
                // stable sort keeps the rows as they were.
                int order = 0;
                if (column == "player")
                    order = compareTexts(
                        names && !a.displayName.isEmpty() ? a.displayName : a.playerNick,
                        names && !b.displayName.isEmpty() ? b.displayName : b.playerNick);
                else if (column == "cash")
                    order = a.cash < b.cash ? -1 : (b.cash < a.cash ? 1 : 0);
                // Both directions use a strict comparison, as the sort requires: equal rows give
                // false either way. For stacks of 300 and 500 the order is -1, so 300 comes first
                // ascending and last descending. Negating the ascending result instead would make
                // equal rows each less than the other.
                return ascending ? order < 0 : order > 0;
            });
    } else if (isPlayersGrid(id)) {
        std::sort(players.begin(), players.end(),
                  CTournamentPlayerComparator(record(), column, ascending,
                                              usesDisplayNames(modelBasics())));
    } else if (id == kSatellitesGridId) {
        const utils::TournamentsListPresentationManager less(column, ascending, *this, false);
        // Moves the indexes and leaves satellites in place, so the filter result stays valid and
        // the records need not be copied. Equal rows keep their previous order.
        std::stable_sort(satelliteRows.begin(), satelliteRows.end(),
                         [this, &less](std::size_t a, std::size_t b) {
                             return less(satellites[a], satellites[b]);
                         });
    } else if (id == kPrizeDistributionGridId) {
        sortPrizeDistribution(prizeDistribution.begin(), prizeDistribution.end(),
                              PrizeDistributionComparator(column, ascending));
    }
}

void CTournamentLobby::onSelectionChanged(scl::CGrid* grid, int row, int /*previous*/) {
    if (!grid)
        return;
    const std::int32_t id = grid->controlId();
    if (id == kTablesGridId) {
        const CTableInfo* t = rowAt(tables, row);
        const std::uint32_t now = t ? t->tableId : 0;
        // Compares ids and not rows: if a sort moves the selected table from row 2 to row 5,
        // nothing is asked again. This return also skips the refresh() at the end.
        if (now == selectedTableId)
            return;
        reloadTablePlayers();
        // Dropping the pending timer delays the request until the selection rests. If table A is
        // selected and table B follows 200 ms later, A's timer is cancelled and B's fires 500 ms
        // after B was selected. With no table selected, none is started.
        killTimer(kTableTimer);
        selectedTableId = now;
        if (t)
            setTimer(kTableTimer, 500, true);
    } else if (isPlayersGrid(id)) {
        const CPlayerInTournamentInfo* e = rowAt(players, row);
        // entryKey identifies the entry and not just the player, so moving between two entries of
        // one player counts as a change. 0 stands for no selection.
        const std::uint32_t key = e ? e->entryKey : 0;
        if (key == selectedPlayerKey)
            return;
        killTimer(kPlayerTimer);
        selectedPlayerKey = key;
        if (e)
            setTimer(kPlayerTimer, 500, true);
    }
    // Reached after a real change in the tables or players, and for a selection in the other
    // lists, which need no request of their own.
    refresh();
}

void CTournamentLobby::onRowDoubleClicked(scl::CGrid* grid, int row, int /*column*/) {
    if (!grid)
        return;
    const std::int32_t id = grid->controlId();
    if (id == kSatellitesGridId) {
        if (const std::size_t* index = rowAt(satelliteRows, row))
            m_manager.tournaments().openTournamentLobby(satellites[*index].id, false);
    } else if (id == kTablesGridId) {
        // Takes the same path as a click on the button, so both ways of going to a table behave
        // alike.
        onButtonClicked(goToButton.get());
    } else if (isPlayersGrid(id)) {
        // Uses the grid's selected entry and not the row argument, so nothing happens when no
        // entry is selected.
        const CPlayerInTournamentInfo* e = selectedEntry();
        if (!e)
            return;
        findPlayerTable(e->id, e->plEntryIdx, true);
        // The lookup has just been started here, so the request still waiting on the selection
        // timer is dropped.
        killTimer(kPlayerTimer);
    }
}

std::vector<scl::CGridCellData> CTournamentLobby::getCellImages(scl::CGrid* grid, int row,
                                                                const CStringUtf8& column) {
    if (!grid)
        return {};
    const std::int32_t id = grid->controlId();
    // Table players and tournament entries are different record types. Both are reduced to this
    // common form so that the player and flag pictures below are chosen by one piece of code.
    CPlayerCellRow cells;
    if (id == kDetailsGridId) {
        const CTablePlayerInfo* p = rowAt(tablePlayers, row);
        if (!p)
            return {};
        cells = cellRow(*p);
    } else if (isPlayersGrid(id)) {
        const CPlayerInTournamentInfo* e = rowAt(players, row);
        if (!e)
            return {};
        cells = cellRow(*e);
    } else if (id == kSatellitesGridId && column == "money") {
        const std::size_t* index = rowAt(satelliteRows, row);
        // A missing row gives 0, which matches neither money type and so yields no picture.
        const std::int32_t money = index ? satellites[*index].MT : 0;
        if (money == 'R')
            return {{"money-01", nullptr, {}}};
        if (money == 'f')
            return {{"money-02", nullptr, {}}};
        return {};
    } else {
        return {};
    }
    if (column == "player") {
        const cdm::CClientDataModel* model = dataModel();
        return playerCellImages(cells, record(), model ? model->currentPlayerId() : 0,
                                hasColorLabel(cells.playerId), *this);
    }
    if (column == "country-flag")
        return {{countryFlagName(cells.country, hostCountries()), nullptr, {}}};
    return {};
}

CStringUtf8 CTournamentLobby::getCellTooltip(scl::CGrid* grid, int row, const CStringUtf8& column) {
    if (!grid)
        return {};
    const std::int32_t id = grid->controlId();
    // In the value column only rows 16, 39 and 40 go on to a tooltip. Other rows return an empty
    // one, while the property column passes this test and shows its own text at the end.
    if (id == kInfoGridId && column == "value" && row >= 0 && row < infoTable.rowCount()) {
        const std::int32_t rowId = infoTable.rowId(row);
        if (rowId != 16 && rowId != 39 && rowId != 40)
            return {};
    }
    // A flag cell is a picture, so its tooltip gives the country from the record. If the row does
    // not exist, control falls through to the cell text at the end.
    if (column == "country-flag") {
        if (id == kDetailsGridId)
            if (const CTablePlayerInfo* p = rowAt(tablePlayers, row))
                return kel::base::literalToolTip(p->playerCountry);
        if (isPlayersGrid(id))
            if (const CPlayerInTournamentInfo* e = rowAt(players, row))
                return kel::base::literalToolTip(e->playerCountry);
    }
    // For an entry with outLevel -1 the tooltip gives two amounts, the player's bounty and
    // bntyPrize, where the cell has room for the first. Other entries fall through and repeat the
    // cell text.
    if (id == kBountyPrizeGridId && column == "bounty")
        if (const CPlayerInTournamentInfo* e = rowAt(players, row); e && e->outLevel == -1) {
            const CTournamentInfoEx t = record();
            return kel::base::literalToolTip(
                getStringWithArgs2("dlg.tournament-lobby.bounty-column-tooltip",
                                   moneyText(playerBountyAmount(t, *e), t.bnty_MoneyType),
                                   moneyText(e->bntyPrize, t.bnty_MoneyType)));
        }
    return kel::base::literalToolTip(getCellValue(grid, row, column));
}

// The information rows are rebuilt before the grid reads them, so that the row count, captions and
// values of one refresh belong together. The satellite buttons go now because their cells are
// about to be replaced.
void CTournamentLobby::onBeforeRefresh(scl::CGrid* grid) {
    if (grid == &infoGrid)
        infoTable.refresh();
    if (grid == &satellitesGrid)
        dropSatelliteButtons();
}

void CTournamentLobby::dropSatelliteButtons() {
    // The list forgets its cell widgets first: it keeps no watch on their deletion.
    QTableView* view = satellitesGrid.isCreated() ? satellitesGrid.view() : nullptr;
    // A layout without this column has no cell widgets to remove, but the clears below still run.
    const int column = satellitesGrid.columnIndex("control");
    // Cells are tested one by one because many have no widget: closed satellites, and rows beyond
    // the button limit.
    if (view && view->model() && column >= 0)
        for (int row = 0; row < view->model()->rowCount(); ++row)
            if (view->indexWidget(view->model()->index(row, column)))
                view->setIndexWidget(view->model()->index(row, column), nullptr);
    // Released only after the view has let go of the widgets. The id map goes with them, so a
    // control id such as 12003 cannot still lead to the satellite that used to be in row 3.
    cellControls.clear();
    satelliteButtonIds.clear();
}

// The decorations wait for the end of the refresh because they need the new rows: the tips read
// cell positions, and the buttons are set into cells of the model.
void CTournamentLobby::onAfterRefresh(scl::CGrid* grid) {
    if (grid == &infoGrid)
        placeTips();
    else if (grid == &satellitesGrid)
        placeSatelliteButtons();
}

int CTournamentLobby::getRowHeight(scl::CGrid* grid, int row, int defaultHeight) {
    // -1 keeps the default height. The information list alone stretches its rows to share the
    // space it has.
    if (grid != &infoGrid || !infoGrid.isCreated())
        return -1;
    const QTableView* view = infoGrid.view();
    const int height = view ? view->viewport()->height() : 0;
    // A list not laid out yet has no height to share.
    return height > 0 ? sharedRowHeight(infoTable.rowCount(), height, defaultHeight, row) : -1;
}

// ---- row decorations ----

void CTournamentLobby::placeTipImage(int row, scl::IStatic& picture) {
    const scl::CPosition grid = infoGrid.getFrameRect();
    scl::CPosition cell = infoGrid.cellTextRect(row, "value");
    cell.x += grid.x;  // the cell is placed in the list, the picture in the window
    cell.y += grid.y;
    scl::CPosition place = picture.window().getFrameRect();
    // Converts a point size to pixels at 96 per inch, cutting off the fraction: 9 gives 12, and 10
    // gives 13. The result serves as a rough character width and as the base for the gaps below.
    const int f = static_cast<int>(infoGrid.font().size() * 96 / 72);
    int x = 0;
    if (infoGrid.columnAlignment("value") == 0) {
        // The picture goes two thirds of a character after the cell, but not beyond the list's
        // right edge. With f = 12 the gap is 8: a cell ending at 300 asks for 308, and if the list
        // ends at 310 and the picture is 16 wide, 294 is used.
        x = std::min(cell.x + cell.w + (2 * f) / 3, grid.x + grid.w - place.w);
    } else {
        // For other alignments the text is taken to end at the right edge, and its width is
        // estimated as f per character. Five characters at f = 12 put the picture 8 + 60 = 68 left
        // of that edge. Converting to QString first keeps a multi-byte UTF-8 letter from counting
        // as several characters.
        const int chars = static_cast<int>(
            QString::fromUtf8(getCellValue(&infoGrid, row, "value").c_str()).size());
        x = grid.x + grid.w - (2 * f) / 3 - chars * f;
    }
    place.x = x;
    // Centres the picture on the row: a picture 16 high in a row 24 high starts 4 below its top.
    place.y = cell.y + (cell.h - place.h) / 2;
    picture.window().setRect(place);
}

void CTournamentLobby::placeTips() {
    // Taken from infoTable and not from record(), since the row numbers used below come from
    // infoTable too and the tips should describe the rows on display.
    const CTournamentInfoEx& t = infoTable.record();
    const auto chips = [](std::int64_t x) { return moneyText(x, 'T'); };
    const auto money = [&t](std::int64_t x) { return moneyText(x, t.MT); };
    const auto tipVal = [this](const CStringUtf8& tip) {
        return getStringWithArg1("dlg.tournament-lobby.lbl-tip-val", tip);
    };
    const auto tournMoney = [this](const CStringUtf8& amount) {
        return getStringWithArg1("dlg.tournament-lobby.lbl-tourn-money", amount);
    };
    // The amount shown includes the fee: a cost of 1000 with a fee of 100 gives a total of 1100
    // and names the 100 separately. Without a fee, or without the text for it, the total stands
    // alone.
    const auto cost = [&](std::int64_t chipsCost, std::int64_t fee) {
        const CStringUtf8 total = money(rec::satAdd(chipsCost, fee));
        const char* feeKey = "dlg.tournament-lobby.lbl-rebuy-addon-fee-tip-row";
        return fee != 0 && hasString(feeKey) ? getStringWithArgs2(feeKey, total, money(fee))
                                             : total;
    };
    const CStringUtf8 stackLine = getStringWithArg1(
        "dlg.tournament-lobby.lbl-starting-stack-tip-row", tournMoney(chips(t.startFunds)));
    // Common rule for the tip pictures: visible if the information list has the row and the
    // condition holds. A negative row means that the row is absent, and placing a picture by it
    // would have no cell to refer to, so the function returns first.
    const auto show = [this](scl::IStatic& tip, int row, bool on, const CStringUtf8& text) {
        if (!tip.window().isCreated())
            return;
        showIfChanged(tip.window(), row >= 0 && on);
        if (row < 0 || !on)
            return;
        tip.control().setToolTip(text);
        placeTipImage(row, tip);
    };
    if (rebuyTipImage->window().isCreated()) {
        CStringUtf8 text = stackLine;
        if (t.tournamentFlags & tournament_flags::kRebuys) {
            // 0 means unlimited. For 1 the singular text is preferred, then the text for several,
            // then the general one, so a language file that lacks the newer texts still yields a
            // line. For 3 the singular text is skipped.
            const std::uint32_t n = t.numRebuyAllowed;
            const char* key = "dlg.tournament-lobby.lbl-rebuy-tip-row";
            CStringUtf8 count;
            if (n != 0) {
                count = CStringUtf8::fromUInt32(n);
                if (n == 1 && hasString("dlg.tournament-lobby.lbl-rebuy-tip-row-new-one"))
                    key = "dlg.tournament-lobby.lbl-rebuy-tip-row-new-one";
                else if (hasString("dlg.tournament-lobby.lbl-rebuy-tip-row-new-mul"))
                    key = "dlg.tournament-lobby.lbl-rebuy-tip-row-new-mul";
            } else {
                count = getString("dlg.tournament-lobby.lbl-tip-unlimited");
                if (hasString("dlg.tournament-lobby.lbl-rebuy-tip-row-new-unl"))
                    key = "dlg.tournament-lobby.lbl-rebuy-tip-row-new-unl";
            }
            // The order of the values is fixed by the text's placeholders: period, count, chips
            // received, cost. All the candidate texts must use the same order.
            text = text + fillPlaceholders(getString(key),
                                           {infoTable.periodText(t.rebuyTimeLimit, false, false),
                                            count, tournMoney(chips(t.rebuyChipsAmount)),
                                            cost(t.rebuyChipsCost, t.rebuyFee)});
            if (t.tournamentFlags & tournament_flags::kDoubleRebuys)
                text = text + getString("dlg.tournament-lobby.lbl-rebuy2x-allowed-tip-row");
            if (t.tournamentFlags & tournament_flags::kAddOn)
                text = text + getStringWithArgs2("dlg.tournament-lobby.lbl-addon-tip-row",
                                                 tournMoney(chips(t.addonChipsAmount)),
                                                 cost(t.addonChipsCost, t.addonFee));
            else
                text = text + getString("dlg.tournament-lobby.lbl-addon-disallowed-tip-row");
        }
        // 16, 22 and 40 are row ids, not positions. findRow() turns an id into its present
        // position, which depends on the rows this tournament has.
        show(*rebuyTipImage, infoTable.findRow(16),
             (t.tournamentFlags & (tournament_flags::kRebuys | tournament_flags::kAddOn)) != 0,
             tipVal(text));
    }
    show(*stacksTipImage, infoTable.findRow(22), t.startFunds > 0, tipVal(stackLine));
    // The knockout part is stored as a fraction and shown as a percentage: 0.5 becomes 50.
    show(*progressiveKnockoutImage, infoTable.findRow(40), t.bnty_useProgressiveKnockout,
         getStringWithArgs2("dlg.tournament-lobby.lbl-progressive-knockout-tooltip",
                            moneyText(t.bnty_knockoutValue, t.bnty_MoneyType),
                            CStringUtf8::fromDouble(t.bnty_progressiveKnockoutPart * 100)));
}

void CTournamentLobby::placeSatelliteButtons() {
    // Clears first, even if the column turns out to be missing, so that a repeated call cannot
    // leave two sets of buttons or ids.
    dropSatelliteButtons();
    const int column = satellitesGrid.columnIndex("control");
    QTableView* view = satellitesGrid.view();
    if (column < 0 || !view)
        return;
    // The column holds real button widgets, so the user may not change its width.
    view->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
    const cdm::CClientDataModel* model = dataModel();
    // True only with a model, so the registration query below can use the pointer once loggedIn
    // has been tested.
    const bool loggedIn = model && model->session().loggedIn;
    gui::CResLoader& loader = getResLoader();
    // The limit counts buttons made and not rows visited. Closed satellites use none of it, so an
    // open one in row 150 still gets a button if fewer than 100 were made before it.
    for (std::size_t row = 0;
         row < satelliteRows.size() && cellControls.size() < kMaxSatelliteButtons; ++row) {
        const CTournamentInfo& s = satellites[satelliteRows[row]];
        // A button is offered in state 'G', in state 'S' when the type is 'S', and in state 'R' if
        // late registration is allowed.
        const bool open =
            s.state == 'G' || (s.state == 'S' && s.TT == 'S') ||
            (s.state == 'R' && (s.tournamentFlags & tournament_flags::kLateRegistration));
        if (!open)
            continue;
        // Decides the button's caption. Without a login it is false and the button offers
        // registration.
        const bool registered =
            loggedIn && model->tournamentQueries().isRegisteredInTournament(s.id);
        // Ids counted from 12000 by row: a satellite id added to 12000 could overflow.
        const std::int32_t id = 12000 + static_cast<std::int32_t>(row);
        // Owned by this pointer until it is added to cellControls, so a button whose creation
        // fails is released when the loop moves on.
        std::shared_ptr<scl::IButton> button(scl::IButton::create(kind(), this));
        try {
            loader.createButton(this, id, nodePath("/btn_satellites_reg"), 0x0B,
                                getString(registered ? "dlg.tournament-lobby.btn-unregister"
                                                     : "dlg.tournament-lobby.btn-register"),
                                button.get());
        } catch (const std::exception&) {
            continue;  // the cell stays empty
        }
        // The view takes ownership of the widget while the button object stays in cellControls.
        // This shared hold is why dropSatelliteButtons() empties the cells before it clears the
        // vector. The cell is addressed by grid row, not by the index into satellites.
        if (QWidget* widget = button->window().qtWidget())
            view->setIndexWidget(view->model()->index(static_cast<int>(row), column), widget);
        // A click arrives with the control id alone, and this entry leads back to the satellite.
        // It remains right after a sort because the refresh rebuilds the buttons and the map
        // together.
        satelliteButtonIds[id] = s.id;
        cellControls.push_back(std::move(button));
    }
}

// ---- information labels ----

void CTournamentLobby::updateInformationText() {
    // One copy serves the whole update, so the labels agree with each other even where several of
    // them use the same count.
    const CTournamentInfoEx r = record();
    // Labels that the layout did not create are skipped here, so callers need no check. The tip
    // repeats the full text for labels that may be too narrow for it.
    const auto set = [](scl::IStatic& label, const CStringUtf8& text, bool tip) {
        if (!label.window().isCreated())
            return;
        label.window().setText(text);
        if (tip)
            label.control().setToolTip(kel::base::literalToolTip(text));
    };
    const CStringUtf8 none = getString("common-string.none-value");
    set(*titleLabel, getTournamentName(r), true);
    if (commentLabel->window().isCreated()) {
        const CStringUtf8& comment = tournamentComment(r);
        // The line break is added to the label alone; the tooltip gets the comment as it is.
        commentLabel->window().setText(comment + "\n");
        commentLabel->control().setToolTip(kel::base::literalToolTip(comment));
    }
    set(*idLabel, getStringWithNumber("dlg.tournament-lobby.info-tourn-id", r.id), false);
    // In states 'A', 'G' and 'C' the caption gives the number of registered players; in the other
    // states it names the results.
    if (resultsListCaption->window().isCreated())
        resultsListCaption->window().setText(
            r.state == 'A' || r.state == 'G' || r.state == 'C'
                ? getStringWithNumber("dlg.tournament-lobby.lbl-registered-players-list",
                                      r.numRegistered)
                : getString("dlg.tournament-lobby.lbl-results-list"));

    const CStringUtf8 game = tournamentGameEntriesText(r, *this);
    // Games without a pot type get an empty text, which still fills its placeholder in the line
    // below.
    const CStringUtf8 pot =
        hasPotType(r.GT) ? potTypeConverter().byValue(r.PT).text : CStringUtf8();
    CStringUtf8 line =
        getStringWithArgs2((r.tournamentFlags & tournament_flags::kRebuys)
                               ? "dlg.tournament-lobby.info-tourn-game-no-money-type"
                               : "dlg.tournament-lobby.info-tourn-game-no-money-type-no-rebuy",
                           game, pot);
    if (r.tournamentFlags & tournament_flags::kShootout)
        line = line + getString("dlg.tournament-lobby.info-tourn-game-shootout");
    set(*gameLabel, line, true);

    const CStringUtf8 buy = tournamentBuyInLine(r, *this, false, tournamentKnockoutText(r, *this));
    const CStringUtf8 name = tournamentNameText(r, *this);
    const CStringUtf8 stateText = tournamentStateLine(r, *this);
    // A label that does not exist counts as hidden, so both cases move its text into the name
    // line.
    const bool stateHidden = !stateLabel->window().isCreated() || stateLabel->window().isHidden();
    const bool buyHidden = !buyInLabel->window().isCreated() || buyInLabel->window().isHidden();
    // With neither line available, one combined text carries name, buy-in and state. Otherwise the
    // name line takes over just the part whose own label is missing.
    if (stateHidden && buyHidden) {
        set(*nameLabel,
            getStringWithArgs3("dlg.tournament-lobby.info-tourn-caption", name, buy, stateText),
            true);
    } else {
        // With one of the two lines missing, the name line carries what it cannot show.
        set(*nameLabel,
            stateHidden ? name + " " + stateText
            : buyHidden ? name + " " + buy
                        : name,
            true);
        set(*stateLabel, stateText, false);
        set(*buyInLabel, buy, false);
    }
    set(*bountyRewardNameLabel, formatKnockoutReward(r, true), true);

    if (prizePoolLabel->window().isCreated()) {
        const CStringUtf8 pool = formatTournamentPrizePool(r);
        prizePoolLabel->window().setText(pool.isEmpty() ? none : pool);
    }
    // The regular pool label and its caption are tied to the bounty pool: the split is shown when
    // there is a bounty part, and otherwise the total label is enough.
    const bool bountyPool = r.bountyPrizePool > 0;
    if (regPrizePoolLabel->window().isCreated()) {
        const CStringUtf8 pool = formatTournamentPrizePoolShort(r);
        regPrizePoolLabel->window().setText(pool.isEmpty() ? none : pool);
        showIfChanged(regPrizePoolLabel->window(), bountyPool);
        showIfChanged(regPrizePoolCaption->window(), bountyPool);
    }
    if (bountyPrizePoolLabel->window().isCreated()) {
        bountyPrizePoolLabel->window().setText(
            bountyPool ? moneyText(r.bountyPrizePool, r.bnty_MoneyType) : none);
        showIfChanged(bountyPrizePoolLabel->window(), bountyPool);
        showIfChanged(bountyPrizePoolCaption->window(), bountyPool);
    }
    if (prizePoolImage->window().isCreated()) {
        const std::uint32_t registered = r.numRegistered;
        const std::uint32_t left = r.numPlayers;
        // Differences of server counts stop at 0 rather than wrapping.
        const auto minus = [](std::uint32_t a, std::uint32_t b) { return a > b ? a - b : 0u; };
        // In state 'R' the tip uses numPlayers and in state 'D' the registered players less those
        // who did not take part: 100 registered with 4 absent gives 96. Before that, everyone
        // registered counts.
        const std::uint32_t entrants = r.state == 'R' ? left
                                       : r.state == 'D'
                                           ? minus(registered, r.numPlayersNotParticipated)
                                           : registered;
        CStringUtf8 tip = getStringWithNumber("dlg.tournament-lobby.prize-tip-entrants", entrants);
        if (r.state == 'R' || r.state == 'D') {
            // Entries paid by ticket and absent players are taken off the registrations: 100
            // registered, 20 with tickets and 4 absent leaves 76. Each subtraction stops at 0, so
            // counts that do not fit together cannot wrap to a huge number.
            tip = tip + getStringWithNumber("dlg.tournament-lobby.prize-tip-num-buyins-made",
                                            minus(minus(registered, r.numPlayersWithTickets),
                                                  r.numPlayersNotParticipated));
            if (r.tournamentFlags & tournament_flags::kRebuys)
                tip = tip + getStringWithNumber("dlg.tournament-lobby.prize-tip-num-rebuy-made",
                                                r.numberOfRebuyMade);
            if (r.tournamentFlags & tournament_flags::kAddOn)
                tip = tip + getStringWithNumber("dlg.tournament-lobby.prize-tip-num-addon-made",
                                                r.numberOfAddonMade);
        }
        prizePoolImage->control().setToolTip(
            getStringWithArg1("dlg.tournament-lobby.lbl-tip-val", tip));
    }
    if (prizePlacesLabel->window().isCreated()) {
        // 0 places is shown as the common text for no value, not as a number.
        const std::uint64_t places = countPrizePlaces(prizeDistribution, r.numRegistered);
        prizePlacesLabel->window().setText(places == 0 ? none : CStringUtf8::fromUInt64(places));
    }
    const char* noteKey = playingTimeLimit(r) != 0 ? timeLimitPrizeTextKey(r) : nullptr;
    // The note replaces the prize list only if there is a label to show it. If the layout lacks
    // that label, the list and the number of places stay visible and no information is lost.
    const bool note = noteKey && *noteKey && prizeDistributionInfoLabel->window().isCreated();
    // The cast gives the braced list one common element type; without it the grid pointer and the
    // window pointers would differ and the loop would not compile.
    for (scl::IWindow* w : {static_cast<scl::IWindow*>(&prizeDistributionGrid),
                            &prizePlacesCaption->window(), &prizePlacesLabel->window()})
        showIfChanged(*w, !note);
    if (prizeDistributionInfoLabel->window().isCreated()) {
        // The text is emptied when there is no note, so an earlier one cannot reappear with the
        // label.
        prizeDistributionInfoLabel->window().setText(note ? getString(noteKey) : CStringUtf8());
        showIfChanged(prizeDistributionInfoLabel->window(), note);
    }
    set(*tablesLabel,
        CStringUtf8::fromUInt64(
            dataModel() ? dataModel()->tournamentsStore().getTableIds(tournamentId).size() : 0),
        false);
    set(*onlineLabel, CStringUtf8::fromUInt32(r.numRegistered), false);
    set(*seatedLabel, CStringUtf8::fromUInt32(r.numPlayers), false);
}

}  // namespace Zevaz::forms
