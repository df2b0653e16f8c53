/*
 * Lists the satellites of a tournament in a sortable grid and opens a satellite's lobby on
 * double-click. The store's records are copied into satellites, and rowIndex holds the positions
 * of those shown, in display order; cells, sorting and clicks go through rowIndex. Refreshing only
 * reads the store, while requesting asks the server, whose answer comes back as a notification
 * that triggers another refresh. The two vectors belong together and have to be rebuilt together,
 * since an index is valid only for the records it was taken from.
 */
#include "tournaments/tabs/SatellitesPanel.h"

#include <QHeaderView>
#include <QPointer>
#include <QTableView>

#include <algorithm>

#include "base/text/HtmlText.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "game/format/TournamentTexts.h"
#include "lobby/filters/Filters.h"
#include "lobby/lists/TournamentsListPresentation.h"
#include "tournaments/common/LobbyHost.h"
#include "tournaments/common/LobbyState.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/common/PlainText.h"
#include "tournaments/info/InfoPanelBase.h"
#include "tournaments/tabs/TabHelpers.h"

using kel::base::CStringUtf8;

namespace Zevaz::forms {

namespace {

// One body of code for the panel kinds; the panel base supplies windows, strings and the resource
// loader.
template <class PanelBase>
class CTournamentLobbySatellitesPanelImpl : public PanelBase,
                                            public ITournamentLobbySatellitesPanel {
public:
    CTournamentLobbySatellitesPanelImpl(const CTournamentPanelParts& parts, std::uint32_t id,
                                        const CStringUtf8& path)
        : PanelBase(parts.model, parts.pump, nullptr, false),
          ITournamentLobbySatellitesPanel(id, path),
          parts(parts) {
        // The host owns the panel, so it must not delete itself on finishing.
        this->setDeleteWhenFinished(false);
        // Created at once because createControls and refreshSatellites dereference both; their
        // windows depend on the skin.
        background = scl::IStatic::create(this->kind());
        caption = scl::IStatic::create(this->kind());
    }

    gui::IZevazPanel* panel() override { return this; }
    // The path passed at creation is preferred, with the tab's own node as the fallback.
    CStringUtf8 getLayoutPath() const override {
        return layoutPath.isEmpty() ? CStringUtf8("/tournamentsatellitespanel") : layoutPath;
    }
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }

    void createControls() override {
        PanelBase::createControls();
        gui::CResLoader& loader = this->getResLoader();
        // Background and caption are optional in a skin, unlike the grid, which is created without
        // such a check.
        if (this->controlExists("/lstsatellites_bg", background->window()))
            loader.createStatic(this, -1, this->nodePath("/lstsatellites_bg"), 0, {},
                                background.get());
        if (this->controlExists("/lblcapsatelliteslist", caption->window()))
            loader.createStatic(this, -1, this->nodePath("/lblcapsatelliteslist"), 0, {},
                                caption.get());
        loader.createGrid(this, kGridId, this->nodePath("/lstsatellites"), 0, &grid);
        translateGridHeaders(*this, "dlg.tournament-lobby.lstsatellites.hdr.", grid);
        const int control = grid.columnIndex("control");
        // When the control column is the last one, Qt would otherwise stretch it over the
        // remaining width. A skin without that column, or with it elsewhere, keeps the usual
        // stretching.
        if (control >= 0 && control == grid.columnCount() - 1)
            if (QTableView* view = grid.view())
                view->horizontalHeader()->setStretchLastSection(false);
        grid.setSortColumn("start", true);
    }

    // Stored satellites appear at once, and the request then brings newer ones. In the other order
    // the list would stay empty until the request had been dealt with.
    void loadLayout() override {
        PanelBase::loadLayout();
        refreshSatellites();
        requestSatellites();
    }

    void onNotification(const cdm::CNotification* notification) override {
        // A refresh may lead to the panel's destruction; the pointer is null then, and the base is
        // not called.
        const QPointer<QObject> window(this->qtObject());
        if (notification) {
            const std::int32_t kind = notification->kind();
            const bool ours = notification->objectId() == tournamentId;
            if (kind == lobby_notifications::kTournamentUpdated && ours) {
                refreshSatellites();
                // The update may have changed the state or entry method, so that the tournament
                // qualifies for a request only now.
                requestSatellites();
            } else if (kind == lobby_notifications::kSatellitesStored && ours) {
                // Only shows what was stored. Requesting here as well could answer each reply with
                // a new request.
                refreshSatellites();
            } else if (kind == lobby_notifications::kPlayersStored && !ours) {
                // Only a listed satellite's players change a row; other tournaments' lists
                // arrive all the time in a busy lobby.
                if (listsSatellite(notification->objectId()))
                    refreshSatellites();
            } else if (kind == lobby_notifications::kTournamentsListUpdated) {
                // Not bound to an id: a changed list can concern any of the satellites.
                refreshSatellites();
            }
        }
        if (window)
            PanelBase::onNotification(notification);
    }

    // Looks through all the kept records, also those the filter leaves out of rowIndex, since a
    // refresh may bring them in.
    bool listsSatellite(std::uint32_t id) const {
        return std::any_of(satellites.begin(), satellites.end(),
                           [id](const CTournamentInfo& satellite) { return satellite.id == id; });
    }

    // Works in two steps: isListedSatellite decides what is kept, the filter what is shown. With
    // three records kept and the second refused by the filter, rowIndex becomes 0, 2.
    void refreshSatellites() override {
        satellites.clear();
        rowIndex.clear();
        if (parts.tournaments)
            for (const CTournamentInfo& satellite : parts.tournaments->getSatellites(tournamentId))
                if (isListedSatellite(satellite, tournamentId))
                    satellites.push_back(satellite);
        // A filter without a settings section: it neither reads nor writes the player's.
        const utils::TTFilterTournaments filter("");
        for (std::size_t i = 0; i < satellites.size(); ++i)
            if (filter.acceptsTournament(satellites[i]))
                rowIndex.push_back(i);
        // rowIndex is in store order at this point, so the grid's sort has to be applied again.
        if (grid.isCreated())
            grid.applySort();
        // The number counts the rows shown, not the records kept: 2 in the example of three
        // records with one refused.
        if (caption->window().isCreated())
            caption->window().setText(this->getStringWithNumber(
                "dlg.tournament-lobby.lbl-satellites-list", rowIndex.size()));
    }

    // Asks only if the state is 'A' or 'G' and the entry method 'T' or 'B'. A tournament with 'G'
    // and 'T' is asked for, one with 'R' and 'T' is not, although its stored satellites are still
    // listed.
    void requestSatellites() override {
        const cdm::IDataModelBasics* basics = this->modelBasics();
        if (!basics || !parts.tournaments || !parts.requests)
            return;
        const CTournamentInfoEx t = parts.tournaments->getTournamentInfo(tournamentId);
        if ((t.state == 'A' || t.state == 'G') && (t.entryMethod == 'T' || t.entryMethod == 'B') &&
            !basics->pendingRequests().isRequestPendingWith(lobby_requests::kSatellites,
                                                            tournamentId, "tournamentId", 0))
            parts.requests->requestTournamentSatellites(tournamentId, this);
    }

    void setTournamentId(std::uint32_t id) override {
        if (id == tournamentId)
            return;
        tournamentId = id;
        // Before creation there is no grid to fill, and loadLayout will both refresh and request
        // for the new id.
        if (this->isCreated()) {
            refreshSatellites();
            requestSatellites();
        }
    }

    int getRowCount(scl::CGrid* target) override {
        // This tab has a single grid, so comparing the address is enough and the control id is not
        // needed.
        return target == &grid ? static_cast<int>(rowIndex.size()) : 0;
    }
    CStringUtf8 getCellValue(scl::CGrid* target, int row, const CStringUtf8& column) override {
        const CTournamentInfo* t = rowOf(target, row);
        // The presenter is the one used for tournament lists, so a column reads the same here. A
        // row that no longer exists gives an empty text.
        return t ? utils::TournamentsListItemPresenter(t, column, *this).cellText() : CStringUtf8();
    }
    CStringUtf8 getCellTooltip(scl::CGrid* target, int row, const CStringUtf8& column) override {
        return kel::base::literalToolTip(getCellValue(target, row, column));
    }
    bool isSortable(scl::CGrid*) override { return true; }
    void onSortChanged(scl::CGrid* target, const CStringUtf8& column, bool ascending) override {
        if (target != &grid)
            return;
        const utils::TournamentsListPresentationManager less(column, ascending, *this, false);
        // Moves only the indexes, never the records: 0, 2 may become 2, 0 while satellites stays
        // as it is. Sorting the records themselves would leave rowIndex pointing at the wrong
        // ones.
        std::sort(rowIndex.begin(), rowIndex.end(), [this, &less](std::size_t a, std::size_t b) {
            return less(satellites[a], satellites[b]);
        });
    }
    void onRowDoubleClicked(scl::CGrid* target, int row, int /*column*/) override {
        const CTournamentInfo* t = rowOf(target, row);
        // Needs both a valid row and a lobby host; without either the double-click has no effect.
        if (ITournamentLobbyHost* host = tournamentLobbyHost(); t && host)
            host->openTournamentLobby(t->id);
    }

private:
    // The satellites' store and requests.
    const CTournamentPanelParts parts;

    // Turns a display row into its record: with rowIndex 2, 0, row 1 gives satellites[0]. The
    // pointer is good only until the next refreshSatellites, which clears the vector, so callers
    // use it at once and do not keep it.
    const CTournamentInfo* rowOf(const scl::CGrid* target, int row) const {
        if (target != &grid || row < 0 || row >= static_cast<int>(rowIndex.size()))
            return nullptr;
        return &satellites[rowIndex[static_cast<std::size_t>(row)]];
    }
};

}  // namespace

// Tests are made from the record alone, without the store, so the result depends on nothing but
// the arguments.
bool isListedSatellite(const CTournamentInfo& satellite, std::uint32_t tournamentId) {
    // Either of the two flags is enough to keep a tournament out.
    if (satellite.tournamentFlags & (tournament_flags::kRegular | tournament_flags::kBa))
        return false;
    // A tournament is never shown as its own satellite, even if the stored list contains it.
    if (satellite.id == tournamentId)
        return false;
    const std::int32_t state = satellite.state;
    // Anything outside these four states, such as a finished tournament, is dropped at the next
    // refresh.
    return state == 'A' || state == 'G' || state == 'S' || state == 'R';
}

ITournamentLobbySatellitesPanel::ITournamentLobbySatellitesPanel(std::uint32_t id, CStringUtf8 path)
    : tournamentId(id), layoutPath(std::move(path)) {}

ITournamentLobbySatellitesPanel::~ITournamentLobbySatellitesPanel() = default;

// Null comes back for an unknown kind, so the caller has to check the result before using the
// panel.
ITournamentLobbySatellitesPanel* ITournamentLobbySatellitesPanel::create(
    int kind, const CTournamentPanelParts& parts, std::uint32_t tournamentId,
    const CStringUtf8& layoutPath) {
    return createPanelOfKind<CTournamentLobbySatellitesPanelImpl, ITournamentLobbySatellitesPanel>(
        kind, parts, tournamentId, layoutPath);
}

}  // namespace Zevaz::forms
