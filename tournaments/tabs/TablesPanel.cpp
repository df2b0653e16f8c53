/*
 * Runs a tab of two grids, where row n of a grid is element n of the tables or players vector, so
 * sorting reorders the vectors themselves. Data flows one way: the stores fill tables, the
 * selected table row decides players, and the grid callbacks format both on demand. Notifications
 * reload the two lists in that order. A selection change updates selectedTableId, on which the
 * button, the double-click and the delayed requests all act. The vectors can be filled before the
 * grids have windows, hence the isCreated checks.
 */
#include "tournaments/tabs/TablesPanel.h"

#include <QPointer>

#include <algorithm>

#include "app/manager/TableWindow.h"
#include "base/text/HtmlText.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/lobby/PlayerTablesStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "game/format/TextFormatter.h"
#include "lobby/lists/ListPresentation.h"
#include "lobby/lists/TablesListPresentation.h"
#include "protocol/records/TextUtils.h"
#include "tournaments/common/LobbyHost.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/common/PlainText.h"
#include "tournaments/common/PlayerCells.h"
#include "tournaments/info/InfoPanelBase.h"
#include "tournaments/tabs/TabHelpers.h"

using kel::base::CStringUtf8;

namespace Zevaz::forms {

namespace {

// Bit 8 of tableFlags, value 256. getCellTextColor passes its state into the dialog key, which has
// to equal the open table window's key for the row to be coloured.
constexpr std::uint32_t kTableKeyFlag = 1u << 8;

// The order of table players by a column; no order for another column.
int compareTablePlayers(const CTablePlayerInfo& a, const CTablePlayerInfo& b,
                        const CStringUtf8& column, bool useDisplayNames) {
    // The explicit return type keeps this a reference; a plain lambda would copy a string twice
    // for every comparison. An empty display name falls back to the nick, so the order follows the
    // name used for display.
    auto shown = [useDisplayNames](const CTablePlayerInfo& p) -> const CStringUtf8& {
        return useDisplayNames && !p.displayName.isEmpty() ? p.displayName : p.playerNick;
    };
    if (column == "player")
        return compareTexts(shown(a), shown(b));
    if (column == "country" || column == "country-flag")
        return compareTexts(a.playerCountry, b.playerCountry);
    if (column == "city")
        return compareTexts(a.playerCity, b.playerCity);
    if (column == "cash")
        return utils::threeWay(a.cash, b.cash);
    if (column == "num-entries")
        return utils::threeWay(a.entryCnt, b.entryCnt);
    // Zero makes all rows equal for an unknown column. std::sort accepts that, but does not
    // promise to keep their previous order.
    return 0;
}

// One implementation for the different panel technologies: PanelBase supplies the window, timers
// and texts, the other base holds the data and controls. Members of PanelBase need "this->"
// because it depends on the template parameter.
template <class PanelBase>
class CTournamentLobbyTablesPanelImpl : public PanelBase, public ITournamentLobbyTablesPanel {
public:
    // Makes the control objects for the panel's kind, but not their windows, which follow in
    // createControls. The button gets this panel as its event receiver.
    CTournamentLobbyTablesPanelImpl(const CTournamentPanelParts& parts, std::uint32_t id,
                                    const CStringUtf8& path)
        : PanelBase(parts.model, parts.pump, nullptr, false),
          ITournamentLobbyTablesPanel(id, path),
          panelParts(parts) {
        this->setDeleteWhenFinished(false);
        const int kind = this->kind();
        tablesBackground = scl::IStatic::create(kind);
        tablesCaption = scl::IStatic::create(kind);
        playersBackground = scl::IStatic::create(kind);
        playersCaption = scl::IStatic::create(kind);
        goToButton = scl::IButton::create(kind, this);
    }
    // The button refers back to this panel, so it is destroyed while the whole object still
    // exists. Left to the base class that holds it, it would go after this class's part had ended,
    // when callbacks could no longer reach the overrides here.
    ~CTournamentLobbyTablesPanelImpl() override { goToButton.reset(); }

    gui::IZevazPanel* panel() override { return this; }
    CStringUtf8 getLayoutPath() const override {
        return layoutPath.isEmpty() ? CStringUtf8("/tournamenttablespanel") : layoutPath;
    }
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }

    void createControls() override {
        PanelBase::createControls();
        gui::CResLoader& loader = this->getResLoader();
        createLabel("/lsttables_bg", *tablesBackground, {});
        createLabel("/lblcaptableslist", *tablesCaption,
                    this->getString("dlg.tournament-lobby.lbl-tables-list"));
        loader.createGrid(this, kTablesGridId, this->nodePath("/lsttables"), 0, &tablesGrid);
        translateGridHeaders(*this, "dlg.tournament-lobby.lsttables.hdr.", tablesGrid);
        // The colour is resolved once here, because getCellTextColor asks for it per cell. A skin
        // without the node gives 0, which colorOr turns into the default.
        activatedItemColor =
            colorOr(skinNodeColor(loader, this->nodePath("/lsttables/activated-item")), 0xFFFF0000);
        createLabel("/lstdetails_bg", *playersBackground, {});
        createLabel("/lblcapplayerslist", *playersCaption,
                    this->getString("dlg.tournament-lobby.lbl-players-list"));
        loader.createGrid(this, kPlayersGridId, this->nodePath("/lstdetails"), 0, &playersGrid);
        translateGridHeaders(*this, "dlg.tournament-lobby.lstdetails.hdr.", playersGrid);
        if (goToButton)
            loader.createButton(this, kGoToButtonId, this->nodePath("/btn_goto"), 11,
                                this->getString("dlg.tournament-lobby.btn-go-to"),
                                goToButton.get());
        userItemColor =
            colorOr(skinNodeColor(loader, this->nodePath("/lstdetails/user-item")), 0xFFFF6A36);
        playersGrid.setSortColumn("cash", false);
    }

    // Tables are loaded before players, since reloadPlayers takes its table from the selected row
    // of the tables grid.
    void loadLayout() override {
        PanelBase::loadLayout();
        registerLabelImages({&playersGrid}, *this, this->getResLoader(),
                            this->nodePath("/country-flags"));
        reloadTables();
        reloadPlayers();
        if (tablesGrid.isCreated()) {
            tablesGrid.setFocus();
            const int row = tablesGrid.selectedRow();
            // Reports the current row by hand so that selectedTableId, the timer and the button
            // match it. If the row's table is already the selected one, onSelectionChanged returns
            // early and no second timer starts.
            if (row >= 0)
                onSelectionChanged(&tablesGrid, row, -1);
        }
    }

    // Enables the button while a table is selected and no table selection request is pending.
    // Without the model basics the pending state cannot be known, so the button is disabled.
    void refresh() override {
        PanelBase::refresh();
        const cdm::IDataModelBasics* basics = this->modelBasics();
        if (goToButton && goToButton->window().isCreated())
            goToButton->window().setEnabled(
                selectedTableId != 0 && basics &&
                !basics->pendingRequests().isRequestPending(lobby_requests::kSelectTable, 0));
    }

    void reloadTables() override {
        // The old count is taken before clearing to recognise the first arrival of tables. Going
        // from 0 to 5 selects row 0; going from 5 to 6 leaves the selection alone, so an update
        // does not pull the user away from a table.
        const std::size_t before = tables.size();
        tables.clear();
        if (panelParts.tournaments && panelParts.tables)
            for (std::uint32_t tableId : panelParts.tournaments->getTableIds(tournamentId))
                tables.push_back(panelParts.tables->getTableInfo(tableId));
        if (!tablesGrid.isCreated())
            return;
        tablesGrid.applySort();
        if (before == 0 && !tables.empty())
            tablesGrid.selectRow(0);
    }

    void reloadPlayers() override {
        players.clear();
        // The row is checked against the new list as well: if row 4 is still selected after the
        // list shrank to 3 tables, the players list becomes empty instead of reading past the end.
        const int row = tablesGrid.isCreated() ? tablesGrid.selectedRow() : -1;
        if (panelParts.tournaments && panelParts.tables && row >= 0 &&
            row < static_cast<int>(tables.size())) {
            players =
                tablePlayersInPlay(this->modelBasics(), *panelParts.tournaments, *panelParts.tables,
                                   tournamentId, tables[static_cast<std::size_t>(row)].tableId);
        }
        if (playersGrid.isCreated())
            playersGrid.applySort();
    }

    void onNotification(const cdm::CNotification* notification) override {
        // Handling a notification can run code that destroys this panel. QPointer becomes null
        // when its object dies, and being a local it can still be read then, so the base class is
        // called only on a living panel.
        const QPointer<QObject> window(this->qtObject());
        if (notification)
            handle(*notification);
        if (window)
            PanelBase::onNotification(notification);
    }

    void onTimer(scl::CTimer* timer) override {
        if (!timer)
            return;
        if (timer->id() != kSelectionTimerId) {
            PanelBase::onTimer(timer);
            return;
        }
        // Killed before the requests go out, so one selection leads to one round of requests. The
        // table request depends on the server connection, while the tournament information is
        // asked for whenever there is a host.
        this->killTimer(kSelectionTimerId);
        if (panelParts.servers && panelParts.tableRequests && selectedTableId != 0 &&
            panelParts.servers->isTournamentServerConnected(tournamentId))
            panelParts.tableRequests->requestTableState(selectedTableId, this);
        if (ITournamentLobbyHost* host = tournamentLobbyHost())
            host->requestTournamentInfo(tournamentId, this);
    }

    void onButtonClicked(scl::IButton* button) override {
        if (!button || button->window().controlId() != kGoToButtonId || selectedTableId == 0)
            return;
        const cdm::IDataModelBasics* basics = this->modelBasics();
        ITournamentLobbyHost* host = tournamentLobbyHost();
        if (!basics || !panelParts.tables || !panelParts.tournaments || !host)
            return;
        const CTableInfo table = panelParts.tables->getTableInfo(selectedTableId);
        // The store's record is used only if it carries the id that was asked for; otherwise there
        // is no matching table to open.
        if (table.tableId != selectedTableId)
            return;
        std::vector<CPlayerInTournamentInfo> entries;
        panelParts.tournaments->getPlayerEntries(tournamentId, basics->currentPlayerId(), entries);
        bool opened = false;
        // The loop has no break on purpose: a player with entries 1 and 3 at this table gets two
        // openTable calls, one per entry index. Without an own entry there, the table is opened
        // once with index 0.
        for (const auto& entry : entries)
            if (entry.tableId == selectedTableId) {
                host->openTable(table, entry.plEntryIdx, this);
                opened = true;
            }
        if (!opened)
            host->openTable(table, 0, this);
    }

    // ---- grid events ----
    int getRowCount(scl::CGrid* grid) override {
        if (grid == &tablesGrid)
            return static_cast<int>(tables.size());
        return grid == &playersGrid ? static_cast<int>(players.size()) : 0;
    }
    // tableRow and playerRow also compare the grid, so at most one of them yields a record. An
    // out-of-range row, an unknown column or a column shown as an image, such as "country-flag",
    // ends in the empty text.
    CStringUtf8 getCellValue(scl::CGrid* grid, int row, const CStringUtf8& column) override {
        if (const CTableInfo* table = tableRow(grid, row))
            return tableCellText(*table, column);
        if (const CTablePlayerInfo* player = playerRow(grid, row)) {
            if (column == "player")
                return playerCellText(cellRow(*player), *this,
                                      usesDisplayNames(this->modelBasics()),
                                      hasColorLabel(player->playerId));
            if (column == "cash")
                return moneyText(player->cash, 'T');
        }
        return {};
    }
    CStringUtf8 getCellTooltip(scl::CGrid* grid, int row, const CStringUtf8& column) override {
        // The flag column has no cell text, so the country is given here; other columns repeat
        // their cell text, which helps where a column is too narrow.
        if (const CTablePlayerInfo* player = playerRow(grid, row);
            player && column == "country-flag")
            return kel::base::literalToolTip(player->playerCountry);
        return kel::base::literalToolTip(getCellValue(grid, row, column));
    }
    scl::ColorWord getCellTextColor(scl::CGrid* grid, int row, int /*column*/,
                                    scl::ColorWord defaultColor) override {
        if (const CTableInfo* table = tableRow(grid, row)) {
            const ITournamentLobbyHost* host = tournamentLobbyHost();
            // The key is rebuilt from the row's table and looked up in the host, so the colour
            // follows the windows open at the time of painting and no state is kept here.
            const CStringUtf8 key = cc::makeTableDialogKey(
                false, table->tableId, (table->tableFlags & kTableKeyFlag) != 0, 0);
            return host && host->isDialogOpen(key) ? activatedItemColor : defaultColor;
        }
        if (const CTablePlayerInfo* player = playerRow(grid, row)) {
            const cdm::IDataModelBasics* basics = this->modelBasics();
            // Tested before the pro colour, so the user's own row keeps its highlight even when he
            // is a pro.
            if (basics && player->playerId == basics->currentPlayerId())
                return userItemColor;
            if (player->pro)
                return bgrToArgb(static_cast<std::uint32_t>(player->proColor));
        }
        return defaultColor;
    }
    std::vector<scl::CGridCellData> getCellImages(scl::CGrid* grid, int row,
                                                  const CStringUtf8& column) override {
        const CTablePlayerInfo* player = playerRow(grid, row);
        if (!player)
            return {};
        if (column == "player") {
            const cdm::IDataModelBasics* basics = this->modelBasics();
            // Without a tournaments store an empty record is passed, and without basics the player
            // id 0, so the images can still be built from the row alone.
            return playerCellImages(
                cellRow(*player),
                panelParts.tournaments ? panelParts.tournaments->getTournamentInfo(tournamentId)
                                       : CTournamentInfoEx(),
                basics ? basics->currentPlayerId() : 0, hasColorLabel(player->playerId), *this);
        }
        if (column == "country-flag")
            return {{countryFlagName(player->playerCountry, hostCountries()), nullptr, {}}};
        return {};
    }
    bool isSortable(scl::CGrid* grid) override {
        return grid == &tablesGrid || grid == &playersGrid;
    }
    void onSortChanged(scl::CGrid* grid, const CStringUtf8& column, bool ascending) override {
        if (grid == &tablesGrid) {
            std::sort(tables.begin(), tables.end(),
                      utils::TablesListPresentationManager(column, ascending, *this));
        } else if (grid == &playersGrid) {
            // Read once before sorting, so that all comparisons of one sort use the same kind of
            // name.
            const bool names = usesDisplayNames(this->modelBasics());
            std::sort(players.begin(), players.end(),
                      [&column, ascending, names](const auto& a, const auto& b) {
                          const int order = compareTablePlayers(a, b, column, names);
                          // Descending order tests for greater rather than negating the ascending
                          // test. With cash 500 and 1500 the order is negative: ascending puts 500
                          // first, descending 1500. For equal values both tests are false, as
                          // std::sort requires; a negated test would call each less than the
                          // other.
                          return ascending ? order < 0 : order > 0;
                      });
        }
    }
    void onSelectionChanged(scl::CGrid* grid, int row, int /*previous*/) override {
        if (grid == &tablesGrid) {
            // No row now and no table before: there is nothing to clear, so the players and the
            // timer are left untouched.
            if (row < 0 && selectedTableId == 0)
                return;
            const CTableInfo* table = tableRow(grid, row);
            // The same table may be reported again, for example at another row after a sort.
            // Returning here avoids reloading its players and restarting the delay.
            if (table && selectedTableId != 0 && table->tableId == selectedTableId)
                return;
            reloadPlayers();
            // Stops the timer of the previous selection. Moving over three rows within 500 ms
            // therefore leaves one timer, for the last row; with no row selected none is started
            // and selectedTableId becomes 0.
            this->killTimer(kSelectionTimerId);
            selectedTableId = table ? table->tableId : 0;
            if (table)
                this->setTimer(kSelectionTimerId, 500, true);
        }
        this->refresh();
    }
    void onRowDoubleClicked(scl::CGrid* grid, int /*row*/, int /*column*/) override {
        // Takes the button's path, so the same checks apply and the table opened is
        // selectedTableId, not the row passed in. With a null button nothing happens.
        if (grid == &tablesGrid)
            onButtonClicked(goToButton.get());
    }

private:
    // Zero stands for "no colour in the skin". Opaque black, 0xFF000000, is not zero and is kept.
    static scl::ColorWord colorOr(scl::ColorWord color, scl::ColorWord fallback) {
        return color != 0 ? color : fallback;
    }
    void createLabel(const char* name, scl::IStatic& label, const CStringUtf8& text) {
        // A label that fails the controlExists check stays without a window, so the skin can leave
        // out backgrounds and captions.
        if (this->controlExists(name, label.window()))
            this->getResLoader().createStatic(this, -1, this->nodePath(name), 0, text, &label);
    }
    // The pointer goes into the vector and is valid until the next reload or sort; use it at once
    // and do not store it. Null covers both another grid and a row outside the list.
    const CTableInfo* tableRow(const scl::CGrid* grid, int row) const {
        return grid == &tablesGrid && row >= 0 && row < static_cast<int>(tables.size())
                   ? &tables[static_cast<std::size_t>(row)]
                   : nullptr;
    }
    const CTablePlayerInfo* playerRow(const scl::CGrid* grid, int row) const {
        return grid == &playersGrid && row >= 0 && row < static_cast<int>(players.size())
                   ? &players[static_cast<std::size_t>(row)]
                   : nullptr;
    }
    CStringUtf8 tableCellText(const CTableInfo& table, const CStringUtf8& column) const {
        if (column == "id")
            return CStringUtf8::fromUInt32(table.tableId);
        if (column == "players")
            return this->getStringWithNumbers2("common-string.table-players-fmt", table.plrs,
                                               table.seats);
        // Index 1 of cash holds the largest value and index 0 the smallest.
        if (column == "max_cash")
            return moneyText(table.cash[1], 'T');
        if (column == "min_cash")
            return moneyText(table.cash[0], 'T');
        return {};
    }

    void handle(const cdm::CNotification& n) {
        const std::int32_t kind = n.kind();
        // The object id is a tournament id for the tournament notifications but a table id for
        // kTableUpdated, which is therefore compared with the loaded tables. A changed tables list
        // names no tournament that is checked here, so it reloads in any case.
        const bool ours = n.objectId() == tournamentId;
        bool reload = false;
        if ((kind == lobby_notifications::kTournamentUpdated ||
             kind == lobby_notifications::kTournamentClosed) &&
            ours)
            reload = true;
        else if (kind == lobby_notifications::kTableUpdated)
            reload = std::any_of(tables.begin(), tables.end(),
                                 [&n](const CTableInfo& t) { return t.tableId == n.objectId(); });
        else if (kind == lobby_notifications::kTablesListUpdated)
            reload = true;
        else if (kind == lobby_notifications::kPlayerFoundTablesUpdated)
            selectFoundPlayersTable(static_cast<std::uint32_t>(n.intParamNamed("playerId")));
        if (reload) {
            // Tables first: the players are looked up through the selected index of the fresh
            // list.
            reloadTables();
            reloadPlayers();
        }
    }

    void selectFoundPlayersTable(std::uint32_t playerId) {
        if (!panelParts.playerTables || !panelParts.tables || !tablesGrid.isCreated())
            return;
        // Zero means not found. The loop runs on after a hit, so with several matching tables the
        // last one wins. A table counts if the player has an entry there and its record belongs to
        // this tournament.
        std::uint32_t found = 0;
        for (const auto& table : panelParts.playerTables->collectForPlayer(playerId).tables)
            if (!table.entryIdxs.empty() &&
                panelParts.tables->getTableInfo(table.tableId).tour == tournamentId)
                found = table.tableId;
        if (found == 0)
            return;
        // The id is turned into a row by searching the list in its current sort order. A table not
        // loaded here leaves the selection as it is.
        for (std::size_t i = 0; i < tables.size(); ++i)
            if (tables[i].tableId == found) {
                tablesGrid.selectRow(static_cast<int>(i));
                tablesGrid.scrollToRow(static_cast<int>(i));
                return;
            }
    }

    // A copy, so the parts passed to the constructor may go away; the stores and services its
    // pointers lead to must outlive the panel.
    const CTournamentPanelParts panelParts;
};

}  // namespace

ITournamentLobbyTablesPanel::ITournamentLobbyTablesPanel(std::uint32_t id, CStringUtf8 path)
    : tournamentId(id), layoutPath(std::move(path)) {}

ITournamentLobbyTablesPanel::~ITournamentLobbyTablesPanel() = default;

ITournamentLobbyTablesPanel* ITournamentLobbyTablesPanel::create(int kind,
                                                                 const CTournamentPanelParts& parts,
                                                                 std::uint32_t tournamentId,
                                                                 const CStringUtf8& layoutPath) {
    // The class template is handed over without its argument, so createPanelOfKind can choose the
    // panel base from the kind.
    return createPanelOfKind<CTournamentLobbyTablesPanelImpl, ITournamentLobbyTablesPanel>(
        kind, parts, tournamentId, layoutPath);
}

std::vector<CTablePlayerInfo> tablePlayersInPlay(const cdm::IDataModelBasics* basics,
                                                 const cdm::CTournamentsStore& tournaments,
                                                 const cdm::CTablesStore& tableStore,
                                                 std::uint32_t tournamentId,
                                                 std::uint32_t tableId) {
    std::vector<CTablePlayerInfo> found;
    // One copy of the entries for the whole table.
    const std::vector<CPlayerInTournamentInfo> entries = tournaments.getPlayers(tournamentId);
    const bool names = usesDisplayNames(basics);
    // Each seat is a copy, because its cash is overwritten below and the store's own data must
    // stay unchanged.
    for (CTablePlayerInfo seat : tableStore.getSeats(tableId)) {
        const CStringUtf8& shown =
            names && !seat.displayName.isEmpty() ? seat.displayName : seat.playerNick;
        if (shown.isEmpty())
            continue;
        // Both the player id and the entry index must match, since one player can hold several
        // entries. A player out with entry 0 but playing with entry 1 is listed for the seat of
        // entry 1 alone.
        const auto entry = std::find_if(entries.begin(), entries.end(), [&seat](auto& e) {
            return e.id == seat.playerId && e.plEntryIdx == seat.playerEntryIdx;
        });
        // An outLevel of -1 marks an entry still in play; a seat with no entry or with any other
        // level is dropped.
        if (entry == entries.end() || entry->outLevel != -1)
            continue;
        // The chips shown and sorted come from the tournament entry, not from the seat record.
        seat.cash = entry->cash;
        found.push_back(seat);
    }
    return found;
}

}  // namespace Zevaz::forms
