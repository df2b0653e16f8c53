/*
 * Shows a tournament's entries in one of three grids that all draw on a single players vector,
 * with the tournament's state choosing the visible grid. Notifications and layout loading lead to
 * refreshPlayers, which picks the grid, reloads the rows, computes the ranks and sets the caption;
 * the grids then pull their cells through the callbacks. Sorting reorders the shared vector
 * itself, so a grid row is always an index into it. Selecting a row starts a timer whose expiry
 * requests that entry's tables, while a double-click sends the same request at once and lets the
 * answer open a table through the lobby host.
 */
#include "tournaments/tabs/PlayersPanel.h"

#include <QPointer>

#include <algorithm>

#include "base/text/HtmlText.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/lobby/PlayerTablesStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "protocol/catalogue/FieldKeys.h"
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

// PanelBase supplies the window, timers and notifications for one panel kind. The second base
// holds the state and is the event receiver of its three grids, so their callbacks all arrive here
// and are told apart by the grid argument.
template <class PanelBase>
class CTournamentLobbyPlayersPanelImpl : public PanelBase, public ITournamentLobbyPlayersPanel {
public:
    CTournamentLobbyPlayersPanelImpl(const CTournamentPanelParts& parts, std::uint32_t id,
                                     const CStringUtf8& path)
        : PanelBase(parts.model, parts.pump, nullptr, false),
          ITournamentLobbyPlayersPanel(id, path),
          panelParts(parts) {
        // The host owns this tab, so finishing the panel must not delete it.
        this->setDeleteWhenFinished(false);
        captionLabel = scl::IStatic::create(this->kind());
    }

    gui::IZevazPanel* panel() override { return this; }
    CStringUtf8 getLayoutPath() const override {
        return layoutPath.isEmpty() ? CStringUtf8("/tournamentplayerspanel") : layoutPath;
    }
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }

    void createControls() override {
        PanelBase::createControls();
        if (this->controlExists("/lblcapresultslist", captionLabel->window()))
            this->getResLoader().createStatic(this, -1, this->nodePath("/lblcapresultslist"), 0, {},
                                              captionLabel.get());
        // The colours belong to the skin nodes read by createGrid. Without clearing, a rebuild
        // under a layout that lacks such a node would keep the former colour instead of the
        // default.
        userItemColors.clear();
        inactiveItemColors.clear();
        createGrid(playersGrid, "/lstplayers", kPlayersGridId,
                   "dlg.tournament-lobby.lstplayers.hdr.");
        createGrid(prizeGrid, "/lstprize", kPrizeGridId, "dlg.tournament-lobby.lstprize.hdr.");
        // This grid is optional: when the layout has no node for it, it stays uncreated and
        // shownGrid falls back to the prize grid.
        if (this->controlExists("/lstprizebounty", bountyPrizeGrid))
            createGrid(bountyPrizeGrid, "/lstprizebounty", kBountyPrizeGridId,
                       "dlg.tournament-lobby.lstprize.hdr.");
        // The standings open by prize, greatest first.
        prizeGrid.setSortColumn("prize", false);
        if (bountyPrizeGrid.isCreated())
            bountyPrizeGrid.setSortColumn("prize", false);
    }

    void loadLayout() override {
        PanelBase::loadLayout();
        registerLabelImages({&playersGrid, &prizeGrid, &bountyPrizeGrid}, *this,
                            this->getResLoader(), this->nodePath("/country-flags"));
        // Comes last because it shows, enables and sorts grids that must already exist and be laid
        // out.
        refreshPlayers();
    }

    void refreshPlayers() override {
        const CTournamentInfoEx t = record();
        // Null in state 'A', where no list is shown; the rows and ranks then keep their former
        // content, but getRowCount reports 0 for each grid.
        scl::CGrid* shown = updateListVisibility(t);
        if (shown) {
            players = panelParts.tournaments ? panelParts.tournaments->getPlayers(tournamentId)
                                             : std::vector<CPlayerInTournamentInfo>();
            // Ranks are keyed by player id and entry index, not by row, so they stay right when
            // players is sorted afterwards. One player with two entries has a rank for each.
            ranks = computePlayerRanks(players, t, usesDisplayNames(this->modelBasics()));
            shown->applySort();
        }
        // The caption is optional in the layout; the grids above are refreshed either way.
        if (!captionLabel->window().isCreated())
            return;
        CStringUtf8 caption;
        switch (t.state) {
            case 'A':
                caption =
                    this->getString("dlg.tournament-lobby.lbl-registered-players-list.announced");
                break;
            case 'C':
            case 'G':
                caption = this->getStringWithNumber(
                    "dlg.tournament-lobby.lbl-registered-players-list.registering",
                    t.numRegistered);
                break;
            // These states count numPlayers, while the registering and total captions count
            // numRegistered.
            case 'R':
            case 'S':
                caption = this->getStringWithNumber(
                    "dlg.tournament-lobby.lbl-registered-players-list.playing", t.numPlayers);
                break;
            default:
                caption = this->getStringWithNumber("dlg.tournament-lobby.lbl-results-list.total",
                                                    t.numRegistered);
        }
        captionLabel->window().setText(caption);
    }

    void setTournamentId(std::uint32_t id) override {
        if (id == tournamentId)
            return;
        tournamentId = id;
        // Before the controls exist only the id is stored; loadLayout does the first refresh with
        // it.
        if (this->isCreated()) {
            registerLabelImages({&playersGrid, &prizeGrid, &bountyPrizeGrid}, *this,
                                this->getResLoader(), this->nodePath("/country-flags"));
            refreshPlayers();
        }
    }

    bool selectedPlayer(std::uint32_t& playerId, std::uint32_t& entryIndex) override {
        scl::CGrid* grid = shownGrid(record());
        // The selected row indexes players directly, as the visible grid lists the vector in its
        // current order. The range check covers a selection that lies beyond a list that has
        // become shorter.
        const int row = grid ? grid->selectedRow() : -1;
        if (row < 0 || row >= static_cast<int>(players.size()))
            return false;
        playerId = players[static_cast<std::size_t>(row)].id;
        entryIndex = players[static_cast<std::size_t>(row)].plEntryIdx;
        return true;
    }

    void onNotification(const cdm::CNotification* notification) override {
        // Handling can open a table through the host, which may destroy this panel. The QPointer
        // turns null if the window goes, and the base class is then not called on a dead object.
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
        // Stopped before the request, so one selection leads to one lookup. The lookup passes
        // false for open, so its answer opens no table.
        this->killTimer(kSelectionTimerId);
        if (selectedPlayerId != 0)
            requestPlayerTables(selectedPlayerId, selectedEntryIdx, false);
    }

    // ---- grid events ----
    int getRowCount(scl::CGrid* grid) override {
        // A null grid gets id 0 and leaves at the next check, so it can never equal the null that
        // shownGrid returns in state 'A'.
        const int id = grid ? grid->controlId() : 0;
        if (id != kPlayersGridId && id != kPrizeGridId && id != kBountyPrizeGridId)
            return 0;
        // The three grids share players, so the hidden ones must report no rows of their own.
        return shownGrid(record()) == grid ? static_cast<int>(players.size()) : 0;
    }

    CStringUtf8 getCellValue(scl::CGrid* grid, int row, const CStringUtf8& column) override {
        // A non-null result also proves that grid is one of the three, which is why the code below
        // uses grid without a check of its own.
        const CPlayerInTournamentInfo* p = rowOf(grid, row);
        if (!p)
            return {};
        if (column == "player")
            return playerCellText(cellRow(*p), *this, usesDisplayNames(this->modelBasics()),
                                  hasColorLabel(p->id));
        if (column == "rank") {
            const auto it = ranks.find({p->id, p->plEntryIdx});
            return it == ranks.end() ? CStringUtf8() : CStringUtf8::fromUInt64(it->second);
        }
        // The registration list fills only the player and rank columns as text; the columns below
        // belong to the standings.
        if (grid->controlId() == kPlayersGridId)
            return {};
        // One column serves two purposes: an entry still in play shows its chips, taken from cash,
        // and one that is out shows the prize for its place.
        if (column == "prize")
            return CTournamentPlayerComparator::isInPlay(*p) ? moneyText(p->cash, 'T')
                                                             : formatPlacePrize(record(), *p);
        if (column == "bounty" && grid->controlId() == kBountyPrizeGridId) {
            const std::int64_t amount = playerBountyAmount(record(), *p);
            return amount > 0 ? moneyText(amount, record().bnty_MoneyType) : CStringUtf8();
        }
        return {};
    }

    CStringUtf8 getCellTooltip(scl::CGrid* grid, int row, const CStringUtf8& column) override {
        const CPlayerInTournamentInfo* p = rowOf(grid, row);
        if (!p)
            return {};
        if (column == "country-flag")
            return kel::base::literalToolTip(p->playerCountry);
        // For entries in play the tooltip gives two amounts, the current bounty and bntyPrize.
        // Entries that are out fall through to the plain cell text.
        if (column == "bounty" && grid->controlId() == kBountyPrizeGridId &&
            CTournamentPlayerComparator::isInPlay(*p)) {
            const CTournamentInfoEx t = record();
            return kel::base::literalToolTip(
                this->getStringWithArgs2("dlg.tournament-lobby.bounty-column-tooltip",
                                         moneyText(playerBountyAmount(t, *p), t.bnty_MoneyType),
                                         moneyText(p->bntyPrize, t.bnty_MoneyType)));
        }
        return kel::base::literalToolTip(getCellValue(grid, row, column));
    }

    std::vector<scl::CGridCellData> getCellImages(scl::CGrid* grid, int row,
                                                  const CStringUtf8& column) override {
        const CPlayerInTournamentInfo* p = rowOf(grid, row);
        if (!p)
            return {};
        if (column == "player")
            return playerCellImages(cellRow(*p), record(), currentPlayerId(), hasColorLabel(p->id),
                                    *this);
        if (column == "country-flag")
            return {{countryFlagName(p->playerCountry, hostCountries()), nullptr, {}}};
        return {};
    }

    scl::ColorWord getCellTextColor(scl::CGrid* grid, int row, int /*column*/,
                                    scl::ColorWord defaultColor) override {
        const CPlayerInTournamentInfo* p = rowOf(grid, row);
        if (!p)
            return defaultColor;
        // The grid's own skin colours are looked up by control id, with the class constants as
        // fallback. For example, a players grid without a user-item node uses kUserItemColor.
        return playerRowColor(
            *p, currentPlayerId(), colorOf(userItemColors, grid->controlId(), kUserItemColor),
            colorOf(inactiveItemColors, grid->controlId(), kInactiveItemColor), defaultColor);
    }

    bool isSortable(scl::CGrid* grid) override { return isOwnGrid(grid); }

    void onSortChanged(scl::CGrid* grid, const CStringUtf8& column, bool ascending) override {
        if (!isOwnGrid(grid))
            return;
        // Sorts the shared vector in place, which changes the entry behind every row number. Code
        // that must remember an entry keeps its id and entry index, as the selection does.
        std::sort(players.begin(), players.end(),
                  CTournamentPlayerComparator(record(), column, ascending,
                                              usesDisplayNames(this->modelBasics())));
    }

    void onSelectionChanged(scl::CGrid* grid, int row, int /*previous*/) override {
        if (isOwnGrid(grid)) {
            const CPlayerInTournamentInfo* p = rowOf(grid, row);
            // A row at or past the end is ignored, whereas a negative row means that the selection
            // was cleared and goes on to reset the stored entry.
            if (!p && row >= 0)
                return;
            if (!p && selectedPlayerId == 0)
                return;
            // Id 0 stands for no selection, so such a row cannot be selected. Selecting the stored
            // entry again returns early and leaves a running timer alone.
            if (p &&
                (p->id == 0 || (p->id == selectedPlayerId && p->plEntryIdx == selectedEntryIdx)))
                return;
            // Each change restarts the wait. Moving from one entry to another after 200 ms drops
            // the first lookup, and only the second entry is requested, 500 ms after it was
            // selected.
            this->killTimer(kSelectionTimerId);
            selectedPlayerId = p ? p->id : 0;
            selectedEntryIdx = p ? p->plEntryIdx : 0;
            if (p)
                this->setTimer(kSelectionTimerId, 500, true);
        }
        this->refresh();
    }

    void onRowDoubleClicked(scl::CGrid* grid, int /*row*/, int /*column*/) override {
        if (!isOwnGrid(grid) || selectedPlayerId == 0)
            return;
        requestPlayerTables(selectedPlayerId, selectedEntryIdx, true);
        // A timer left running would send a second request with open false, replacing the awaited
        // request id and clearing openTableOnAnswer, so the double-click would open nothing.
        this->killTimer(kSelectionTimerId);
    }

private:
    // Reads the store afresh on each call, so callers see the current state. Without a store the
    // result is a default record.
    CTournamentInfoEx record() const {
        return panelParts.tournaments ? panelParts.tournaments->getTournamentInfo(tournamentId)
                                      : CTournamentInfoEx();
    }
    std::uint32_t currentPlayerId() const {
        const cdm::IDataModelBasics* basics = this->modelBasics();
        return basics ? basics->currentPlayerId() : 0;
    }
    bool isOwnGrid(const scl::CGrid* grid) const {
        return grid == &playersGrid || grid == &prizeGrid || grid == &bountyPrizeGrid;
    }
    // Null for a foreign or null grid and for a row out of range. The pointer is for immediate
    // use: a refresh replaces the vector and a sort puts another entry in its place.
    const CPlayerInTournamentInfo* rowOf(scl::CGrid* grid, int row) const {
        if (!isOwnGrid(grid) || row < 0 || row >= static_cast<int>(players.size()))
            return nullptr;
        return &players[static_cast<std::size_t>(row)];
    }
    static scl::ColorWord colorOf(const std::unordered_map<int, scl::ColorWord>& colors, int id,
                                  scl::ColorWord fallback) {
        const auto it = colors.find(id);
        return it == colors.end() ? fallback : it->second;
    }

    void createGrid(scl::CGrid& grid, const char* name, int id, const char* headerPrefix) {
        gui::CResLoader& loader = this->getResLoader();
        loader.createGrid(this, id, this->nodePath(name), 64, &grid);
        translateGridHeaders(*this, headerPrefix, grid);
        // A colour of 0 counts as absent and is not stored, so colorOf then gives its fallback.
        if (const scl::ColorWord user =
                skinNodeColor(loader, this->nodePath(CStringUtf8(name) + "/user-item")))
            userItemColors[id] = user;
        if (const scl::ColorWord inactive =
                skinNodeColor(loader, this->nodePath(CStringUtf8(name) + "/inactive-item")))
            inactiveItemColors[id] = inactive;
    }

    // Results: running or done, or cancelled after a prize was paid.
    bool isResultsMode(const CTournamentInfoEx& t) const {
        if (t.state == 'R' || t.state == 'D')
            return true;
        // For a cancelled tournament the answer depends on the loaded rows: one entry with a main
        // or second prize above 0 is enough.
        return t.state == 'C' && std::any_of(players.begin(), players.end(), [](const auto& p) {
                   return p.mainPrizeAmount > 0 || p.secondPrizeAmount > 0;
               });
    }
    bool isBountyResultsMode(const CTournamentInfoEx& t) const {
        return isResultsMode(t) && (t.bnty_useKnockout || t.bnty_useBounty || t.bnty_useBountyPro);
    }
    // The order matters, since bounty results are also results and must be tested first. State 'S'
    // matches none of the tests, so it still shows the registration list although its caption
    // counts players.
    scl::CGrid* shownGrid(const CTournamentInfoEx& t) {
        if (bountyPrizeGrid.isCreated() && isBountyResultsMode(t))
            return &bountyPrizeGrid;
        if (isResultsMode(t))
            return &prizeGrid;
        if (t.state == 'A')
            return nullptr;
        return &playersGrid;
    }
    scl::CGrid* updateListVisibility(const CTournamentInfoEx& t) {
        scl::CGrid* shown = shownGrid(t);
        // With shown null, as in state 'A', every created grid is hidden and disabled.
        for (scl::CGrid* grid : {&playersGrid, &prizeGrid, &bountyPrizeGrid}) {
            if (!grid->isCreated())
                continue;
            grid->show(grid == shown);
            grid->setEnabled(grid == shown);
        }
        return shown;
    }

    void requestPlayerTables(std::uint32_t playerId, std::uint32_t entryIndex, bool open) {
        if (!panelParts.servers || !panelParts.lobbyRequests ||
            !panelParts.servers->isTournamentServerConnected(tournamentId))
            return;
        // The entry is kept apart from the selection because the selection may change before the
        // answer arrives.
        requestedEntryIdx = entryIndex;
        playerTablesRequestId =
            panelParts.lobbyRequests->requestPlayerTablesInTournament(tournamentId, playerId, this);
        openTableOnAnswer = open;
    }

    // The last table of the answer at which the requested entry of this tournament sits.
    void onPlayerTablesUpdated(const cdm::CNotification& notification) {
        // The id check drops answers to earlier requests and to those of other panels; the flag
        // drops answers to lookups that came from the timer.
        if (notification.objectId() != playerTablesRequestId || !openTableOnAnswer ||
            !panelParts.playerTables || !panelParts.tables)
            return;
        const cdm::CPlayerTablesResult answer =
            panelParts.playerTables->getPlayerTables(playerTablesRequestId);
        CTableInfo found;
        bool any = false;
        for (const auto& table : answer.tables)
            for (std::uint32_t entry : table.entryIdxs) {
                const CTableInfo info = panelParts.tables->getTableInfo(table.tableId);
                // Both must match, since a player can hold several entries. With entries 1 and 2
                // at different tables and 2 requested, only the table listing 2 is taken.
                if (info.tour == tournamentId && entry == requestedEntryIdx) {
                    found = info;
                    any = true;
                }
            }
        if (any)
            if (ITournamentLobbyHost* host = tournamentLobbyHost())
                host->openTable(found, requestedEntryIdx, this);
    }

    void handle(const cdm::CNotification& n) {
        const std::int32_t kind = n.kind();
        if ((kind == lobby_notifications::kTournamentUpdated ||
             kind == lobby_notifications::kTournamentClosed ||
             kind == lobby_notifications::kPlayersStored) &&
            n.objectId() == tournamentId) {
            refreshPlayers();
        } else if (kind == lobby_notifications::kPlayerFoundTablesUpdated) {
            // Not filtered by tournament here, because this notification carries a request id,
            // which onPlayerTablesUpdated compares.
            onPlayerTablesUpdated(n);
        } else if (kind == lobby_notifications::kConfigUpdated) {
            refreshPlayers();
        } else if (kind == lobby_notifications::kResponse && isPrizeAnswerOfOurs(n)) {
            refreshPlayers();  // prize texts follow the prize distribution
        }
    }

    bool isPrizeAnswerOfOurs(const cdm::CNotification& n) const {
        const CMessage* request = n.request();
        const CMessage* reply = n.reply();
        namespace k = keys::TournamentPrizeDistributionRequest;
        // The request's type is checked before its tournament id is read, as the key applies only
        // to that message type. Answers for other tournaments are ignored.
        return request && reply && request->typeId() == k::tournamentId.typeId &&
               reply->typeId() == keys::TournamentPrizeDistributionResponse::srcMsgId.typeId &&
               request->get(k::tournamentId) == tournamentId;
    }

    // A copy, so the caller's struct need not outlive the panel. Its stores and services may be
    // null and are tested before use.
    const CTournamentPanelParts panelParts;
};

}  // namespace

ITournamentLobbyPlayersPanel::ITournamentLobbyPlayersPanel(std::uint32_t id, CStringUtf8 path)
    : tournamentId(id), layoutPath(std::move(path)) {}

ITournamentLobbyPlayersPanel::~ITournamentLobbyPlayersPanel() = default;

ITournamentLobbyPlayersPanel* ITournamentLobbyPlayersPanel::create(
    int kind, const CTournamentPanelParts& parts, std::uint32_t tournamentId,
    const CStringUtf8& layoutPath) {
    return createPanelOfKind<CTournamentLobbyPlayersPanelImpl, ITournamentLobbyPlayersPanel>(
        kind, parts, tournamentId, layoutPath);
}

}  // namespace Zevaz::forms
