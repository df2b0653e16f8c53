// The extended lobby's grid answers (rows, cells, colours, fonts, icons, tooltips), the players
// of the selected table with the country flags, the selection and play, and the server replies
// that change the lists.

#include <QString>

#include <algorithm>

#include "app/manager/AppManager.h"
#include "app/manager/TableWindow.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/account/ExchangeRates.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/Placeholders.h"
#include "game/format/TournamentTexts.h"
#include "lobby/extended/MainLobbyExtended.h"
#include "lobby/lists/TablesListPresentation.h"
#include "lobby/shared/ListCells.h"
#include "lobby/shared/LobbyChat.h"
#include "lobby/shared/LobbyNotifications.h"
#include "lobby/shared/LobbyTablePlayers.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"
#include "protocol/records/Currency.h"
#include "protocol/records/LobbyRecords.h"
#include "protocol/records/TableInfo.h"
#include "skins/services/CountryList.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Grids are told apart by control id, so these numbers must match the ids that the created grids
// report. The five are distinct, and none of them is repeated among the bare numbers in
// isTournamentGrid.
constexpr int kTablesGridId = 10933;
constexpr int kChineseGridId = 10934;
constexpr int kOpenFaceGridId = 10935;
constexpr int kPlayersGridId = 10936;
constexpr int kPromotionsGridId = 10941;

// Gives the amounts in the knockout tooltips one format, so the two halves of a progressive
// knockout and the bounty lines look alike.
CStringUtf8 money(std::int64_t amount, std::int32_t moneyType) {
    return formatFunds(amount, moneyType, true, true, false);
}

}  // namespace

// A null grid or one not yet created answers false, so callers can pass currentGrid() or an
// event's grid unchecked. The ids accepted here, in isTournamentGrid and in isPlayersGrid do not
// overlap, so the order in which the methods below test the kinds does not matter.
bool CMainLobbyExtended::isTableGrid(const scl::CGrid* grid) {
    if (!grid || !grid->isCreated())
        return false;
    const int id = grid->controlId();
    return id == kTablesGridId || id == kChineseGridId || id == kOpenFaceGridId;
}

// The promotions grid counts as a tournament grid for rows, texts, colours and fonts;
// getCellImages singles it out again and gives it no icons.
bool CMainLobbyExtended::isTournamentGrid(const scl::CGrid* grid) {
    if (!grid || !grid->isCreated())
        return false;
    const int id = grid->controlId();
    return id == 10937 || id == 10939 || id == 10940 || id == kPromotionsGridId || id == 10955;
}

// A shown row is looked up in two steps: rows holds positions in items, in shown order. With rows
// {2, 0}, row 0 is items[2] and row 1 is items[0]. A negative row, as when nothing is selected, or
// a stale one gives null. The pointer leads into the list itself, so do not keep it across a
// change of the list.
const CTableInfo* CMainLobbyExtended::tableAt(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= m_tablesList.rows.size())
        return nullptr;
    const std::uint32_t index = m_tablesList.rows[static_cast<std::size_t>(row)];
    return index < m_tablesList.items.size() ? &m_tablesList.items[index] : nullptr;
}

// The same two-step lookup for tournaments, with the same limits: null for a row out of range, and
// a pointer that is good only until the list changes.
const CTournamentInfo* CMainLobbyExtended::tournamentAt(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= m_tournamentsList.rows.size())
        return nullptr;
    const std::uint32_t index = m_tournamentsList.rows[static_cast<std::size_t>(row)];
    return index < m_tournamentsList.items.size() ? &m_tournamentsList.items[index] : nullptr;
}

// ---- rows and cells ----

int CMainLobbyExtended::getRowCount(scl::CGrid* grid) {
    // The three table grids share one list, and so do the tournament grids. The count is that of
    // the shown rows, not of the items held, because some items may have no row. A grid of no
    // known kind has 0 rows.
    if (isTableGrid(grid))
        return static_cast<int>(m_tablesList.rowCount());
    if (isPlayersGrid(grid))
        return static_cast<int>(m_tablePlayers.rows().size());
    if (isTournamentGrid(grid))
        return static_cast<int>(m_tournamentsList.rowCount());
    return 0;
}

// The presenter is made afresh for each cell and works out the text from the record, so nothing
// has to be invalidated when a record changes. A row that no longer exists gives an empty text.
CStringUtf8 CMainLobbyExtended::getCellValue(scl::CGrid* grid, int row, const CStringUtf8& column) {
    if (isTableGrid(grid)) {
        const CTableInfo* table = tableAt(row);
        return table ? utils::TablesListItemPresenter(table, column, *this).cellText()
                     : CStringUtf8();
    }
    if (isTournamentGrid(grid)) {
        const CTournamentInfo* t = tournamentAt(row);
        return t ? utils::TournamentsListItemPresenter(t, column, *this, &m_tournamentRecords)
                       .cellText()
                 : CStringUtf8();
    }
    if (isPlayersGrid(grid))
        return m_tablePlayers.cellValue(row, column, playersMoneyType());
    return {};
}

bool CMainLobbyExtended::isPlayersGrid(const scl::CGrid* grid) const {
    return grid && grid->isCreated() && grid->controlId() == kPlayersGridId;
}

// The selected row is asked first. When it gives no table, the store is asked by the id the
// selection remembers, so the players' amounts still get a money type.
std::int32_t CMainLobbyExtended::playersMoneyType() {
    if (const CTableInfo* table = selectedTableRow())
        return table->MT;
    return dataModel()->tablesStore().getTableInfo(m_selection->selectedTableId()).MT;
}

// The colour passed in is the fallback, returned whenever no rule applies. For a table the order
// is: its window is open, then the list's label style, then the fallback.
scl::ColorWord CMainLobbyExtended::getCellTextColor(scl::CGrid* grid, int row, int column,
                                                    scl::ColorWord color) {
    if (isTableGrid(grid)) {
        const CTableInfo* table = tableAt(row);
        if (!table)
            return color;
        // The key is built from the fast-fold flag as well as the id. getCellBackgroundColor
        // builds the same key; keep the two alike, or an open table would get its special text
        // colour on a label background.
        if (m_manager.findZevazDialog(
                cc::makeTableDialogKey((table->tableFlags & table_flags::kFastFold) != 0,
                                       table->tableId, false, 0),
                false))
            return openTableColor();
        const utils::CLabelStyle& style = m_tablesList.styleOf(recordIdOf(*table));
        return style.valid && style.hasTextColor() ? style.textColor : color;
    }
    if (isTournamentGrid(grid)) {
        const CTournamentInfo* t = tournamentAt(row);
        if (!t)
            return color;
        // The column comes as an index here, but the rules go by name. An index out of range gives
        // an empty name, which matches neither "state" nor "tournament", so such a cell falls
        // through to the row's label style.
        const CStringUtf8 name = column >= 0 && column < grid->columnCount()
                                     ? grid->columnAt(column).name
                                     : CStringUtf8();
        // isConfigured() is tested first so that session() is not asked before the model is set
        // up. The registered mark counts only while the player is logged in.
        const bool loggedIn = dataModel()->isConfigured() && dataModel()->session().loggedIn;
        if (name == "state" && loggedIn && t->playerRegistered)
            return m_userTournamentColor;
        // The tournament's own style beats the label style, but only in the name column. If that
        // style sets no colour, the fallback is used and the label's colour is not tried.
        if (!t->style.isEmpty() && name == "tournament") {
            const CTournamentStyle style = parseTournamentStyle(t->style);
            return style.hasColor ? style.color : color;
        }
        const utils::CLabelStyle& style = m_tournamentsList.styleOf(recordIdOf(*t));
        return style.valid && style.hasTextColor() ? style.textColor : color;
    }
    if (isPlayersGrid(grid))
        return m_tablePlayers.cellTextColor(row, color);
    return color;
}

// Label backgrounds give way to the player's own marks: a table whose window is open keeps the
// plain background, so openTableColor() is not drawn over a label's colour.
scl::ColorWord CMainLobbyExtended::getCellBackgroundColor(scl::CGrid* grid, int row, int /*column*/,
                                                          scl::ColorWord color) {
    if (isTableGrid(grid)) {
        const CTableInfo* table = tableAt(row);
        if (!table || m_manager.findZevazDialog(
                          cc::makeTableDialogKey((table->tableFlags & table_flags::kFastFold) != 0,
                                                 table->tableId, false, 0),
                          false))
            return color;
        const utils::CLabelStyle& style = m_tablesList.styleOf(recordIdOf(*table));
        return style.valid && style.hasBackgroundColor() ? style.backgroundColor : color;
    }
    if (isTournamentGrid(grid)) {
        const CTournamentInfo* t = tournamentAt(row);
        const bool loggedIn = dataModel()->isConfigured() && dataModel()->session().loggedIn;
        // Registration clears the label background for the whole row, while the text colour of
        // getCellTextColor changes in the "state" cell alone.
        if (!t || (loggedIn && t->playerRegistered))
            return color;
        const utils::CLabelStyle& style = m_tournamentsList.styleOf(recordIdOf(*t));
        return style.valid && style.hasBackgroundColor() ? style.backgroundColor : color;
    }
    return color;
}

// Follows the same order of rules as getCellTextColor for tournaments, so a cell's font and colour
// come from the same source. An open table window has no effect on the font.
scl::CFontInfo CMainLobbyExtended::getCellFont(scl::CGrid* grid, int row, int column,
                                               const scl::CFontInfo& font) {
    const auto styled = [&font](bool bold, bool italic) { return styledFont(font, bold, italic); };
    // A label that is neither bold nor italic returns the given font untouched, without deriving a
    // new one.
    const auto fromLabel = [&styled, &font](const utils::CLabelStyle& style) {
        return style.valid && (style.bold || style.italic) ? styled(style.bold, style.italic)
                                                           : font;
    };
    if (isTableGrid(grid)) {
        const CTableInfo* table = tableAt(row);
        return table ? fromLabel(m_tablesList.styleOf(recordIdOf(*table))) : font;
    }
    if (isTournamentGrid(grid)) {
        const CTournamentInfo* t = tournamentAt(row);
        if (!t)
            return font;
        const CStringUtf8 name = column >= 0 && column < grid->columnCount()
                                     ? grid->columnAt(column).name
                                     : CStringUtf8();
        const bool loggedIn = dataModel()->isConfigured() && dataModel()->session().loggedIn;
        // The cell that getCellTextColor paints in the registered colour is also made bold; change
        // the two conditions together.
        if (name == "state" && loggedIn && t->playerRegistered)
            return styled(true, false);
        if (!t->style.isEmpty() && name == "tournament") {
            // The tournament's own style decides here even when it sets neither flag: the label
            // style is not consulted for this cell.
            const CTournamentStyle style = parseTournamentStyle(t->style);
            return styled(style.bold, style.italic);
        }
        return fromLabel(m_tournamentsList.styleOf(recordIdOf(*t)));
    }
    if (isPlayersGrid(grid))
        return m_tablePlayers.cellFont(row, font);
    return font;
}

// Icons are added in the order of the tests below, and one cell can hold several. Columns other
// than "tournament" and "game-type" get none, and neither do the table grids.
std::vector<scl::CGridCellData> CMainLobbyExtended::getCellImages(scl::CGrid* grid, int row,
                                                                  const CStringUtf8& column) {
    std::vector<scl::CGridCellData> icons;
    if (isPlayersGrid(grid))
        return m_tablePlayers.cellImages(*grid, row, column);
    if (!isTournamentGrid(grid) || grid->controlId() == kPromotionsGridId)
        return icons;
    const CTournamentInfo* t = tournamentAt(row);
    if (!t)
        return icons;
    const std::uint32_t flags = t->tournamentFlags;
    if (column == "tournament") {
        if (flags & tournament_flags::kShootout)
            icons.push_back({"shootout", nullptr, {}});
        // All three amounts must be 0. A tournament with no buy-in and no fee but a knockout value
        // of 500 is not marked as a freeroll.
        if (t->buyIn == 0 && t->entryFee == 0 && t->bnty_knockoutValue == 0)
            icons.push_back({"freeroll", nullptr, {}});
        if (flags & (tournament_flags::kRebuys | tournament_flags::kDoubleRebuys))
            icons.push_back({"rebuy", nullptr, {}});
        // However many of the three kinds are on, one icon is added. Its tooltip starts with the
        // header and grows by one piece for each kind that is set, so the order of the blocks is
        // the order of the text.
        if (t->bnty_useKnockout || t->bnty_useBounty || t->bnty_useBountyPro) {
            const std::int32_t mt = t->bnty_MoneyType;
            CStringUtf8 tip = getString("icon-tooltip-knockout-header");
            if (t->bnty_useKnockout) {
                if (t->bnty_useProgressiveKnockout) {
                    // The share splits the knockout value in two. With a value of 1001 and a share
                    // of 0.5, each part is 500.5 and is cut to 500, so the two shown amounts can
                    // add up to slightly less than the whole.
                    const double share = t->bnty_progressiveKnockoutPart;
                    const double value = static_cast<double>(t->bnty_knockoutValue);
                    // Each part truncated to whole minor units.
                    const auto first = static_cast<std::int64_t>(value * share);
                    const auto second = static_cast<std::int64_t>(value * (1.0 - share));
                    tip = tip + formatWithStrings(getString("icon-tooltip-knockout-prog-info"),
                                                  money(first, mt), money(second, mt));
                } else {
                    tip = tip + formatWithArg1(getString("icon-tooltip-knockout-info"),
                                               money(t->bnty_knockoutValue, mt));
                }
            }
            if (t->bnty_useBounty)
                tip = tip + formatWithArg1(getString("icon-tooltip-bounty-info"),
                                           money(t->bnty_bountyValue, mt));
            if (t->bnty_useBountyPro)
                tip = tip + formatWithArg1(getString("icon-tooltip-bounty-pro-info"),
                                           money(t->bnty_bountyProValue, mt));
            icons.push_back({"knockout", nullptr, tip});
        }
    } else if (column == "game-type") {
        if (flags & tournament_flags::kRapid)
            icons.push_back({"rapid", nullptr, {}});
        // Multi-entry and re-entry exclude each other: the re-entry flag decides which icon is
        // shown. Here the number is the full count, so maxEntries 3 reads as 3, and a limit of 1
        // shows nothing.
        if (t->maxEntries > 1 && (flags & tournament_flags::kReEntry) == 0)
            icons.push_back({"multi-entry", nullptr,
                             getStringWithNumber("icon-tooltip-multi-entry", t->maxEntries)});
        // The first entry is not a re-entry, so one is taken off: maxEntries 3 gives 2 in the
        // tooltip. The value is widened before the subtraction, which is then done in signed
        // 64-bit arithmetic.
        if (flags & tournament_flags::kReEntry)
            icons.push_back({"re-entry", nullptr,
                             getStringWithNumber("icon-tooltip-re-entry",
                                                 static_cast<std::int64_t>(t->maxEntries) - 1)});
    }
    return icons;
}

// Outside the players grid the tooltip is the cell's own text, fetched again through getCellValue,
// so a missing row or an unknown grid gives literalToolTip an empty text.
CStringUtf8 CMainLobbyExtended::getCellTooltip(scl::CGrid* grid, int row,
                                               const CStringUtf8& column) {
    if (isPlayersGrid(grid))
        return m_tablePlayers.cellTooltip(row, column, playersMoneyType());
    // Names and places come from players and the room: never mark-up in a tooltip.
    return literalToolTip(getCellValue(grid, row, column));
}

// ---- players and flags ----

void CMainLobbyExtended::loadCountryFlags() {
    // The flags are registered on the players grid itself, so they have to be loaded again if that
    // grid is made anew. Without such a grid nothing happens.
    if (scl::CGrid* players = gridAt("/game-table-info-grid"))
        utils::registerCountryFlags(*players, getResLoader(), getLayoutPath(),
                                    m_manager.countries());
}

// Clearing comes first and does not depend on a selection: with no table selected the list stays
// empty, and the grid is still brought up to date, so the players of the former table do not
// linger.
void CMainLobbyExtended::fillPlayersList() {
    m_tablePlayers.clear();
    if (const CTableInfo* table = selectedTableRow())
        m_tablePlayers.fill(*table);
    if (scl::CGrid* players = gridAt("/game-table-info-grid"))
        CLobbyTablePlayers::showIn(*players);
}

// ---- selection and play ----

void CMainLobbyExtended::onSelectionChanged(scl::CGrid* grid, int row, int /*previous*/) {
    // Table and tournament grids hand their selection to m_selection. What is left after the two
    // tests, such as a click in the players grid, only causes a refresh.
    if (isTableGrid(grid) || isTournamentGrid(grid)) {
        m_selection->onSelectionChanged(grid, row);
        return;
    }
    if (!grid && row < 0) {
        // No grid is current: nothing can stay selected.
        m_selectedTournamentId = 0;
        // The two remembered ids live in different places, the tournament's in the window and the
        // table's in m_selection, so both have to be dropped.
        m_selection->forgetTableId();
        return;
    }
    refresh();
}

// Double clicks in the players grid are ignored. The button is looked up when the task runs, and
// the row is not passed on: playing goes by the selection at that moment.
void CMainLobbyExtended::onRowDoubleClicked(scl::CGrid* grid, int /*row*/, int /*column*/) {
    if (!isTableGrid(grid) && !isTournamentGrid(grid))
        return;
    // After the grid's own handling: as if the go-to button were pressed.
    postTask([this] { onButtonClicked(&btn("/btn_goto")); }, true);
}

// Acts on the selected row of the current grid. Opening a tournament's lobby asks for no login
// here; a table is opened directly unless it is a fast-fold one and the player is not logged in.
void CMainLobbyExtended::playSelected() {
    scl::CGrid* grid = currentGrid();
    if (!grid || !grid->isCreated())
        return;
    // The row may be negative when nothing is selected; tournamentAt and tableAt turn that into
    // null, and nothing is opened.
    const int row = grid->selectedRow();
    if (m_tabs->isTournamentsView()) {
        if (const CTournamentInfo* t = tournamentAt(row))
            m_manager.openTournamentLobby(t->id, m_tabs->isMyTournamentsView());
        return;
    }
    const CTableInfo* row_ = tableAt(row);
    if (!row_)
        return;
    // The record is copied because row_ points into the list, which a server reply may replace.
    // The copy stays valid through the dialog and the opening of the table.
    const CTableInfo table = *row_;
    cdm::CClientDataModel& model = *dataModel();
    const bool loggedIn = model.isConfigured() && model.session().loggedIn;
    // The table is not opened after the dialog in this call. Instead a handler is left that
    // presses the go-to button again, so the selection and the login state are read afresh. If
    // showLoginDialog answers false, no handler is set.
    if ((table.tableFlags & table_flags::kFastFold) != 0 && !loggedIn) {
        if (m_manager.showLoginDialog(this))
            setHandler([this] { onButtonClicked(&btn("/btn_goto")); });
        return;
    }
    m_manager.openTable(table, 0, this, true);
}

// ---- server replies ----

void CMainLobbyExtended::onLobbyChat(const CMessage& message) {
    appendLobbyChat(*m_chatWindow, message, *this);
}

// Works in stages: find the game type the reply is for, drop it if the current view does not show
// that type, replace those tables from the store, then rebuild rows, sort and counters. Type 0
// stands for the whole list.
void CMainLobbyExtended::onTablesList(const cdm::CNotification& notification) {
    if (m_tabs->isTournamentsView())
        return;
    // The type is taken from the request that was answered. Without such a request it stays 0, and
    // the notification is then taken as a full list only if it names no object.
    std::int32_t gameType = 0;
    if (const CMessage* request = notification.request();
        request && request->typeId() == LobbyMessages::kGetTablesList)
        gameType = request->get(keys::GetTablesList::gameType);
    else if (notification.objectId() != 0)
        return;
    // Pairs a test of the current view with the game types whose replies that view takes.
    struct Accepted {
        bool (CExtendedLobbyTabs::*view)() const;
        std::vector<std::int32_t> letters;
    };
    // In the Omaha view a reply for 'P' is taken and one for 'H' is dropped. The 0 in each row
    // lets a full list through in all four views. A new game letter has to be added to its row
    // here, or its replies will be ignored in that view.
    static const Accepted kCashTypes[] = {
        {&CExtendedLobbyTabs::isCashGamesHoldem, {0, 'H'}},
        {&CExtendedLobbyTabs::isCashGamesOmaha, {0, 'O', 'P', 'X', 'Y'}},
        {&CExtendedLobbyTabs::isCashGamesChinese, {0, 'N', 'F', 'I', 'M', 'L'}},
        {&CExtendedLobbyTabs::isCashGamesOther, {0, 'S', 'T', 'R', 'D', 'B', 'E', 'C'}},
    };
    bool cashView = false;
    for (const Accepted& type : kCashTypes)
        if ((*m_tabs.*type.view)()) {
            cashView = true;
            if (std::find(type.letters.begin(), type.letters.end(), gameType) == type.letters.end())
                return;
        }
    // Outside the four cash views, the reply must belong to the game type of the current tab. The
    // test for a null tab is needed so that an unknown type cannot match a missing button by
    // comparing null with null.
    const scl::IButton* tab = m_tabs->tabOfGameType(gameType);
    if (!cashView && !(tab && tab == m_tabs->gameTypeTabs().buttonAt(m_tabs->currentTabIndex())))
        return;
    // Replies carry no requester of their own: the list changes only for a reply it shows.
    if (gameType != 0)
        removeTablesOfGameType(gameType);
    else
        m_tablesList.clear();
    // The store is read with the same type that was just cleared, so with a type of 'H' the items
    // of other types stay in the list.
    for (const CTableInfo& table : dataModel()->tablesStore().getTables(gameType)) {
        // Fast-fold tables are left out of this list even though the store returns them.
        if ((table.tableFlags & table_flags::kFastFold) != 0)
            continue;
        m_tablesList.items.push_back(table);
        // The style text is parsed once here and kept by record id, so the colour and font calls
        // only look it up. An invalid style erases the entry an earlier reply may have left.
        const utils::CLabelStyle style(table.style);
        if (style.valid)
            m_tablesList.styles[recordIdOf(table)] = style;
        else
            m_tablesList.styles.erase(recordIdOf(table));
    }
    // Rows are positions in items, so they must be rebuilt after the items change and before the
    // grid sorts or reads them.
    m_tablesList.rebuildRows(currentFilter());
    if (scl::CGrid* grid = currentGrid(); grid && grid->isCreated())
        grid->applySort();
    // Started with a delay of 0, so the selection's follow-up work is left to the timer and is not
    // done inside this reply.
    setTimer(kSelectionTimerId, 0, false);
    updateCounters();
}

// The message gives only an id; the new state is read from the store. The record is refreshed, the
// grid sorted again if the table is shown, and the players refilled if it is the selected one.
void CMainLobbyExtended::onTableUpdated(const cdm::CNotification& notification) {
    if (m_tabs->isTournamentsView())
        return;
    const std::uint32_t id = notification.objectId();
    const CTableInfo stored = dataModel()->tablesStore().getTableInfo(id);
    // Comparing ids detects a table the store does not hold. Id 0 is refused separately, because a
    // blank record with id 0 would match it.
    if (stored.tableId != id || id == 0)
        return;
    const auto record = std::find_if(m_tablesList.items.begin(), m_tablesList.items.end(),
                                     [id](const CTableInfo& table) { return table.tableId == id; });
    // Overwritten in place, so the positions kept in rows stay right. A table that is not in the
    // list is not added.
    if (record != m_tablesList.items.end())
        *record = stored;
    scl::CGrid* grid = currentGrid();
    if (!grid || !grid->isCreated())
        return;
    // A table that has no shown row cannot change the order, so the sort is skipped.
    if (m_tablesList.rowOfId(static_cast<std::int32_t>(id)) >= 0)
        grid->applySort();
    // The selected row is read after the sort, since sorting may have moved the table to another
    // position.
    if (const CTableInfo* selected = tableAt(grid->selectedRow());
        selected && selected->tableId == id) {
        // Only the room's state of the table stands for the details the selection asks for;
        // other news of it (the player's own waiting-list place) carries no seats.
        if (notification.intParamNamed(cdm::kTableUpdateWithSeats) != 0)
            killTimer(kSelectionTimerId);
        updateCounters();
        fillPlayersList();
    }
}

// The selected table is noted first, then style and record are removed, the grid sorted, and last
// the selection repaired. The early returns leave the selection alone when no record was found or
// eraseAt answers false.
void CMainLobbyExtended::onTableClosed(const CMessage& message) {
    if (m_tabs->isTournamentsView() || m_tablesList.rows.empty())
        return;
    const std::uint32_t id = message.get(keys::TableClosed::tableId);
    scl::CGrid* grid = currentGrid();
    const bool live = grid && grid->isCreated();
    int row = live ? grid->selectedRow() : -1;
    const CTableInfo* selected = tableAt(row);
    // The id is kept and not the pointer, because erasing an item shifts or frees what the pointer
    // leads to. With no selection it is 0.
    const std::uint32_t selectedId = selected ? selected->tableId : 0;
    // The style goes before the record is looked up, so it is removed even when the table is no
    // longer among the items.
    if (const auto style = m_tablesList.findById(static_cast<std::int32_t>(id));
        style != m_tablesList.styles.end())
        m_tablesList.eraseNode(style);
    const auto record = std::find_if(m_tablesList.items.begin(), m_tablesList.items.end(),
                                     [id](const CTableInfo& table) { return table.tableId == id; });
    if (record == m_tablesList.items.end())
        return;
    // The position is worked out from the iterator, which must not be used after this call. On
    // false only the counters are updated.
    if (!m_tablesList.eraseAt(static_cast<std::uint32_t>(record - m_tablesList.items.begin()))) {
        updateCounters();
        return;
    }
    if (live)
        grid->applySort();
    bool moved = false;
    // Handles a selection that has run off the end. With three rows and row 2 selected, one
    // closing leaves 2 rows, so row 1 is selected; closing the last remaining row gives -1. The
    // count is cast to int because row can be -1, which would compare as a huge number against an
    // unsigned count.
    if (row >= static_cast<int>(m_tablesList.rowCount())) {
        row = static_cast<int>(m_tablesList.rowCount()) - 1;
        moved = true;
        if (live)
            grid->selectRow(row);
    }
    // Both cases end in the same selection path a click takes; without a live grid there is no row
    // to report, so the table is simply forgotten.
    if (selectedId == id || moved) {
        // The selection now names another table, or none: its texts, its details and its
        // players follow.
        if (live)
            m_selection->onSelectionChanged(grid, row);
        else
            m_selection->forgetTable();
    }
    updateCounters();
}

}  // namespace Zevaz::forms
