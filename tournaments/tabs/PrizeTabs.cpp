/*
 * Builds two tabs of the tournament lobby, one for the prize distribution and one for the blind
 * levels, as templates over a panel base so that one body of code serves each panel kind. Data
 * comes from the tournaments store: the refresh methods turn it into rows, and the grids then ask
 * for counts, texts and colours through the grid event methods, which tell the grids apart by
 * control id. The first fill happens in loadLayout, later ones follow notifications or a change of
 * tournament id. The info panels embedded in the tabs are updated, shown and deleted along with
 * the tab.
 */
#include <QAbstractItemView>
#include <QTableView>

#include "base/text/HtmlText.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "tournaments/common/LevelRows.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/common/PlainText.h"
#include "tournaments/tabs/PrizeTabs.h"

using kel::base::CStringUtf8;

namespace Zevaz::forms {

namespace {

// A static of the skin when its node exists, else left without a window.
template <class Tab>
void createLabel(Tab& tab, const char* name, scl::IStatic& label, const CStringUtf8& text) {
    if (tab.controlExists(name, label.window()))
        tab.getResLoader().createStatic(&tab, -1, tab.nodePath(name), 0, text, &label);
}

// Shared by the tabs built over either panel base.
template <class PanelBase, class Interface>
class CLobbyTab : public PanelBase, public Interface {
public:
    // The interface part stores the id and path, the panel part gets the model and pump. The parts
    // are kept as well, since the store and the embedded panels are needed long after
    // construction.
    CLobbyTab(const CTournamentPanelParts& parts, std::uint32_t id, const CStringUtf8& path)
        : PanelBase(parts.model, parts.pump, nullptr, false), Interface(id, path), parts(parts) {
        // The host owns the tab, so the panel must not delete itself when it finishes.
        this->setDeleteWhenFinished(false);
    }
    // Callers hold the tab by its interface, which is not itself a panel; this gives them the
    // panel side of the same object.
    gui::IZevazPanel* panel() override { return this; }
    CStringUtf8 getDialogType() const override { return this->getLayoutPath(); }

    // What the embedded info panels are made with.
    const CTournamentPanelParts parts;

protected:
    // A path given at creation wins over the tab's own default. With an empty layoutPath the
    // prizes tab yields "/tournamentprizespanel"; with "/custom" it yields "/custom".
    CStringUtf8 pathOr(const char* ownDefault) const {
        return this->layoutPath.isEmpty() ? CStringUtf8(ownDefault) : this->layoutPath;
    }
    // Fetched by the current id at every call instead of being kept, so callers work with what the
    // store holds now, also after setTournamentId.
    CTournamentInfoEx record() const {
        return recordOf(this->parts.tournaments, this->tournamentId);
    }
    // Both the kind and the object id have to match, because the pump also delivers news of other
    // tournaments.
    bool isOwnTournament(const cdm::CNotification& notification, std::int32_t kind) const {
        return notification.kind() == kind && notification.objectId() == this->tournamentId;
    }
};

// The prizes tab itself. The prize rows live in the prizes member, and this class passes it the
// store, the id, the grid and the label it works on.
template <class PanelBase>
class CTournamentLobbyPrizesPanelImpl : public CLobbyTab<PanelBase, ITournamentLobbyPrizesPanel> {
    using Base = CLobbyTab<PanelBase, ITournamentLobbyPrizesPanel>;

public:
    CTournamentLobbyPrizesPanelImpl(const CTournamentPanelParts& parts, std::uint32_t id,
                                    const CStringUtf8& path)
        : Base(parts, id, path) {
        // The label objects exist from construction on, since createControls and refreshPrizes
        // dereference them unchecked. Their windows come later, and only when the skin has a node
        // for them.
        this->captionLabel = scl::IStatic::create(this->kind());
        this->infoLabel = scl::IStatic::create(this->kind());
    }

    CStringUtf8 getLayoutPath() const override { return this->pathOr("/tournamentprizespanel"); }

    void createControls() override {
        PanelBase::createControls();
        // No relayout is asked for while the controls are still being created; the notification
        // handler passes true instead, as the tab is then already laid out.
        updateInfoPanel(this->prizePoolPanel, false);
        updateInfoPanel(this->entriesPanel, false);
        createLabel(*this, "/lblcapprize", *this->captionLabel,
                    this->getString("dlg.tournament-lobby.prize-distribution.lbl-prize"));
        // Starts without text; refreshPrizes hands this label to the prize list, which works on it
        // together with the grid.
        createLabel(*this, "/lblprizedistributioninfo", *this->infoLabel, {});
        this->getResLoader().createGrid(this, ITournamentLobbyPrizesPanel::kPrizeGridId,
                                        this->nodePath("/lst_prize_distribution"), 0,
                                        &this->prizeGrid);
        translateGridHeaders(*this, "dlg.tournament-lobby.lst-prize-distribution.hdr.",
                             this->prizeGrid);
        // Place is the sort column the list starts with, until the player picks another.
        this->prizeGrid.setSortColumn("place", true);
    }

    // The base has to load the layout first, so that the grid and label are there to be filled.
    void loadLayout() override {
        PanelBase::loadLayout();
        refreshPrizes();
    }

    // An update of the tournament renews the info panels, while the list is reloaded only when a
    // prize distribution has been stored. A null notification does nothing here but still reaches
    // the base.
    void onNotification(const cdm::CNotification* notification) override {
        // The updates below may end with the panel destroyed. QPointer turns null when its object
        // goes, so the base handler is not called on a deleted panel.
        const QPointer<QObject> window(this->qtObject());
        if (notification) {
            if (this->isOwnTournament(*notification, lobby_notifications::kTournamentUpdated)) {
                updateInfoPanel(this->prizePoolPanel, true);
                updateInfoPanel(this->entriesPanel, true);
            } else if (this->isOwnTournament(*notification,
                                             lobby_notifications::kPrizeDistributionStored)) {
                refreshPrizes();
            }
        }
        if (window)
            PanelBase::onNotification(notification);
    }

    // The embedded panels go first, while the tab that hosts them is still open; closing the base
    // before them would take away the window they sit in.
    void onClose(int code) override {
        deleteEmbeddedInfoPanel(*this, this->prizePoolPanel);
        deleteEmbeddedInfoPanel(*this, this->entriesPanel);
        PanelBase::onClose(code);
    }

    void refreshPrizes() override {
        this->prizes.refresh(this->parts.tournaments, this->tournamentId, this->prizeGrid,
                             *this->infoLabel, *this);
    }

    // Setting the same id again costs nothing. Before the controls exist only the id is stored,
    // and loadLayout later fills the list for it.
    void setTournamentId(std::uint32_t id) override {
        if (id == this->tournamentId)
            return;
        this->tournamentId = id;
        if (this->isCreated())
            refreshPrizes();
    }

    // Grid events.
    int getRowCount(scl::CGrid* grid) override {
        // A null or foreign grid gets zero rows, so it has no cells to ask for.
        return grid && grid->controlId() == ITournamentLobbyPrizesPanel::kPrizeGridId
                   ? this->prizes.rowCount()
                   : 0;
    }
    CStringUtf8 getCellValue(scl::CGrid* grid, int row, const CStringUtf8& column) override {
        if (!grid || grid->controlId() != ITournamentLobbyPrizesPanel::kPrizeGridId)
            return {};
        // The prize list builds the text from the store's record as well as its own row, hence the
        // store and id in the call. The tab itself is passed for its strings.
        return this->prizes.cellText(this->parts.tournaments, this->tournamentId, row, column,
                                     *this);
    }
    CStringUtf8 getCellTooltip(scl::CGrid* grid, int row, const CStringUtf8& column) override {
        // Qt shows a tooltip that looks like HTML as rich text, so the cell text goes through
        // literalToolTip instead of being set directly.
        return kel::base::literalToolTip(getCellValue(grid, row, column));
    }
    bool isSortable(scl::CGrid*) override { return true; }
    void onSortChanged(scl::CGrid* grid, const CStringUtf8& column, bool ascending) override {
        // The order is kept in the rows, not in the grid: after the sort, row 0 simply means
        // another prize to getCellValue.
        if (grid && grid->controlId() == ITournamentLobbyPrizesPanel::kPrizeGridId)
            this->prizes.sort(column, ascending);
    }

private:
    // Brings one embedded panel up to date, moves it to its place in the skin and shows it. Used
    // for the first creation as well as for later updates.
    void updateInfoPanel(CEmbeddedInfoPanel& slot, bool relayout) {
        updateEmbeddedInfoPanel(*this, slot, this->tournamentId, relayout);
        // The update can leave the slot without a panel, and then there is nothing to place.
        if (!slot.panel)
            return;
        CStringUtf8 path = getLayoutPath() + "/" + slot.positionName;
        // A skin may give a panel a separate position for each display state. The plain path, such
        // as "/tournamentprizespanel/prize-pool-info-panel-pos", gets the state's qualifier
        // appended and is used in that form only if such a node exists; otherwise the plain one
        // stays. As the state can change, this is worked out anew at each update.
        const CStringUtf8 qualified =
            path + tournamentLobbyStateQualifier(slot.panel->info().panelDisplayState());
        if (this->getResLoader().hasNode(qualified))
            path = qualified;
        moveInfoPanelTo(*this, *slot.panel->panel(), path);
        slot.panel->panel()->panelForm().formWindow()->show(true);
    }
};

// The levels tab itself. It keeps its level rows in the levels vector, which it loads, sorts and
// colours here, and leaves the prize rows to the prizes member as the prizes tab does.
template <class PanelBase>
class CTournamentLobbyLevelsPanelImpl : public CLobbyTab<PanelBase, ITournamentLobbyLevelsPanel> {
    using Base = CLobbyTab<PanelBase, ITournamentLobbyLevelsPanel>;

public:
    CTournamentLobbyLevelsPanelImpl(const CTournamentPanelParts& parts, std::uint32_t id,
                                    const CStringUtf8& path)
        : Base(parts, id, path) {
        // As in the prizes tab, the objects have to exist before createControls dereferences them.
        this->levelsCaption = scl::IStatic::create(this->kind());
        this->prizeCaption = scl::IStatic::create(this->kind());
        this->infoLabel = scl::IStatic::create(this->kind());
    }

    CStringUtf8 getLayoutPath() const override { return this->pathOr("/tournamentlevelspanel"); }

    void createControls() override {
        PanelBase::createControls();
        updateStructurePanel(false);
        createLabel(*this, "/lblcaplevels", *this->levelsCaption,
                    this->getString("dlg.tournament-info.lbl-levels"));
        gui::CResLoader& loader = this->getResLoader();
        loader.createGrid(this, ITournamentLobbyLevelsPanel::kLevelGridId,
                          this->nodePath("/lst_level"), 0, &this->levelGrid);
        translateGridHeaders(*this, "dlg.tournament-info.lst-level.hdr.", this->levelGrid);
        // Zero means that the skin names no colour for the current level. The grid then keeps
        // single selection, and getCellTextColor returns the default for every row.
        this->currentLevelColor =
            skinNodeColor(loader, this->nodePath("/lst_level/activated-item"));
        // The colour marks the current level; a selection would hide it.
        if (QTableView* view = this->levelGrid.view())
            view->setSelectionMode(this->currentLevelColor != 0
                                       ? QAbstractItemView::NoSelection
                                       : QAbstractItemView::SingleSelection);
        createLabel(*this, "/lblcapprize", *this->prizeCaption,
                    this->getString("dlg.tournament-info.lbl-prize"));
        createLabel(*this, "/lblprizedistributioninfo", *this->infoLabel, {});
        // The prize list is optional here. Without the node its grid is never created, yet
        // refreshPrizes still runs and passes that grid on, so the info label can be served on its
        // own.
        if (this->controlExists("/lst_prize_distribution", this->prizeGrid)) {
            loader.createGrid(this, ITournamentLobbyLevelsPanel::kPrizeGridId,
                              this->nodePath("/lst_prize_distribution"), 0, &this->prizeGrid);
            translateGridHeaders(*this, "dlg.tournament-info.lst-prize.hdr.", this->prizeGrid);
            this->prizeGrid.setSortColumn("place", true);
        }
    }

    // Both lists are filled once the base has loaded the layout, whichever of them the skin shows.
    void loadLayout() override {
        PanelBase::loadLayout();
        refreshLevels();
        refreshPrizes();
    }

    // A tournament update may change the structure, so it renews the structure panel and the
    // levels; a level update touches the levels only, stored prizes the prizes only.
    void onNotification(const cdm::CNotification* notification) override {
        // Guards the call to the base below, should a refresh destroy the panel.
        const QPointer<QObject> window(this->qtObject());
        if (notification) {
            if (this->isOwnTournament(*notification, lobby_notifications::kTournamentUpdated)) {
                updateStructurePanel(true);
                refreshLevels();
            } else if (this->isOwnTournament(*notification,
                                             lobby_notifications::kTournamentLevelUpdate)) {
                refreshLevels();
            } else if (this->isOwnTournament(*notification,
                                             lobby_notifications::kPrizeDistributionStored)) {
                refreshPrizes();
            } else if (notification->kind() == lobby_notifications::kConfigUpdated) {
                refreshLevels();
            }
        }
        if (window)
            PanelBase::onNotification(notification);
    }

    void onClose(int code) override {
        deleteEmbeddedInfoPanel(*this, this->structurePanel);
        PanelBase::onClose(code);
    }

    // Replaces all rows with fresh ones built from the current record. The row limit bounds the
    // work when the level count is huge: 1500 levels give 1000 rows.
    void refreshLevels() override {
        this->levels = loadLevelRows(this->modelBasics(), this->record(),
                                     ITournamentLobbyLevelsPanel::kMaxLevelRows);
        // New rows arrive in load order, so the grid applies its chosen sort again. Before the
        // grid exists the rows are merely stored.
        if (this->levelGrid.isCreated())
            this->levelGrid.applySort();
    }

    void refreshPrizes() override {
        this->prizes.refresh(this->parts.tournaments, this->tournamentId, this->prizeGrid,
                             *this->infoLabel, *this);
    }

    void setTournamentId(std::uint32_t id) override {
        if (id == this->tournamentId)
            return;
        this->tournamentId = id;
        // Until the controls are created the new id is only remembered; loadLayout does the
        // filling.
        if (this->isCreated()) {
            refreshLevels();
            refreshPrizes();
        }
    }

    // Grid events.
    int getRowCount(scl::CGrid* grid) override {
        if (!grid)
            return 0;
        // The level grid counts its own vector, the prize grid asks the prize list, and anything
        // else has no rows.
        if (grid->controlId() == ITournamentLobbyLevelsPanel::kLevelGridId)
            return static_cast<int>(this->levels.size());
        return grid->controlId() == ITournamentLobbyLevelsPanel::kPrizeGridId
                   ? this->prizes.rowCount()
                   : 0;
    }
    // Sends the request to the level rows or the prize list by control id; an unknown grid gets an
    // empty text.
    CStringUtf8 getCellValue(scl::CGrid* grid, int row, const CStringUtf8& column) override {
        if (!grid)
            return {};
        if (grid->controlId() == ITournamentLobbyLevelsPanel::kLevelGridId)
            return levelCellText(row, column);
        if (grid->controlId() == ITournamentLobbyLevelsPanel::kPrizeGridId)
            return this->prizes.cellText(this->parts.tournaments, this->tournamentId, row, column,
                                         *this);
        return {};
    }
    CStringUtf8 getCellTooltip(scl::CGrid* grid, int row, const CStringUtf8& column) override {
        return kel::base::literalToolTip(getCellValue(grid, row, column));
    }
    // Paints the whole row of the current level, whatever the column. Rows of the prize grid, rows
    // out of range and skins without a colour keep the default.
    scl::ColorWord getCellTextColor(scl::CGrid* grid, int row, int /*column*/,
                                    scl::ColorWord defaultColor) override {
        if (!grid || grid->controlId() != ITournamentLobbyLevelsPanel::kLevelGridId ||
            this->currentLevelColor == 0 || row < 0 || row >= static_cast<int>(this->levels.size()))
            return defaultColor;
        const CTournamentInfoEx t = this->record();
        // The level's own index is compared, not the row number, so the mark stays on the right
        // level after the player sorts the grid.
        const std::int32_t index = this->levels[static_cast<std::size_t>(row)].levelIndex;
        bool current = false;
        // While seating, the first level counts as current, so the row with index 0 is marked.
        // While running, the store's level decides: level 4 marks the row with index 4. In other
        // states, or when running without a store, no row is marked.
        if (t.state == 'S')
            current = index == 0;
        else if (t.state == 'R' && this->parts.tournaments)
            current = index == this->parts.tournaments->getLevelInfo(this->tournamentId).level;
        return current ? this->currentLevelColor : defaultColor;
    }
    bool isSortable(scl::CGrid*) override { return true; }
    void onSortChanged(scl::CGrid* grid, const CStringUtf8& column, bool ascending) override {
        if (!grid)
            return;
        // Each grid sorts its own rows, and ordering one leaves the other as it was.
        if (grid->controlId() == ITournamentLobbyLevelsPanel::kPrizeGridId) {
            this->prizes.sort(column, ascending);
            return;
        }
        if (grid->controlId() != ITournamentLobbyLevelsPanel::kLevelGridId)
            return;
        sortLevelRows(this->levels, column, ascending, this->record().GT);
    }

private:
    // Checks the row here because the grid may still ask for a row that a refresh has just
    // removed.
    CStringUtf8 levelCellText(int row, const CStringUtf8& column) const {
        if (row < 0 || row >= static_cast<int>(this->levels.size()))
            return {};
        // The qualifier is needed: inside the class the plain name finds this method and hides the
        // free function.
        return forms::levelCellText(this->levels[static_cast<std::size_t>(row)], column,
                                    this->record());
    }

    // Unlike the panels of the prizes tab, this one is not moved to a position node; it is updated
    // and shown where it is.
    void updateStructurePanel(bool relayout) {
        updateEmbeddedInfoPanel(*this, this->structurePanel, this->tournamentId, relayout);
        if (this->structurePanel.panel)
            this->structurePanel.panel->panel()->panelForm().formWindow()->show(true);
    }
};

}  // namespace

// Each slot gets the panel's path, the name of its position node and the factory that makes it. No
// panel is created here; that waits until createControls updates the slots.
ITournamentLobbyPrizesPanel::ITournamentLobbyPrizesPanel(std::uint32_t id, CStringUtf8 path)
    : tournamentId(id),
      layoutPath(std::move(path)),
      prizePoolPanel{"/prize-pool-info-panel", "prize-pool-info-panel-pos",
                     factoryOf<ITournamentLobbyPrizePoolInfoPanel>()},
      entriesPanel{"/entries-info-panel", "entries-info-panel-pos",
                   factoryOf<ITournamentLobbyEntriesInfoPanel>()} {}

ITournamentLobbyPrizesPanel::~ITournamentLobbyPrizesPanel() = default;

// The template is handed over as such, and createPanelOfKind chooses the panel base to build it on
// from the kind.
ITournamentLobbyPrizesPanel* ITournamentLobbyPrizesPanel::create(int kind,
                                                                 const CTournamentPanelParts& parts,
                                                                 std::uint32_t tournamentId,
                                                                 const CStringUtf8& layoutPath) {
    return createPanelOfKind<CTournamentLobbyPrizesPanelImpl, ITournamentLobbyPrizesPanel>(
        kind, parts, tournamentId, layoutPath);
}

// Only the structure panel has a slot here, as the prizes and levels are lists of the tab itself.
ITournamentLobbyLevelsPanel::ITournamentLobbyLevelsPanel(std::uint32_t id, CStringUtf8 path)
    : tournamentId(id),
      layoutPath(std::move(path)),
      structurePanel{"/structure-info-panel", "", factoryOf<ITournamentLobbyStructureInfoPanel>()} {
}

ITournamentLobbyLevelsPanel::~ITournamentLobbyLevelsPanel() = default;

// Works as the prizes tab's create does, with the levels template in its place.
ITournamentLobbyLevelsPanel* ITournamentLobbyLevelsPanel::create(int kind,
                                                                 const CTournamentPanelParts& parts,
                                                                 std::uint32_t tournamentId,
                                                                 const CStringUtf8& layoutPath) {
    return createPanelOfKind<CTournamentLobbyLevelsPanelImpl, ITournamentLobbyLevelsPanel>(
        kind, parts, tournamentId, layoutPath);
}

}  // namespace Zevaz::forms
