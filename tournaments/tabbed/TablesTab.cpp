/*
 * Builds the touch list of a tournament's tables: it loads the skin, reads table records from the
 * stores, filters and sorts them, fills the cells and opens the table that is clicked. Records sit
 * in tables.items, while tables.rows holds indices into them for the rows on show; every reload of
 * the list works from these two. The generic template owns the list window, sorting, clicks and
 * notifications, and the tournament panel on top of it decides which tables are loaded and what
 * the four row texts say. The usual path is reloadTables, applyFilterAndSort, onSortChanged,
 * reloadList, after which the list calls back into prepareCell. COpenTables is rescanned before a
 * reload so that rows can be coloured by whether their window is open.
 */
#include "tournaments/tabbed/TablesTab.h"

#include <QPointer>

#include <algorithm>
#include <exception>
#include <string>

#include "app/manager/AppDialogs.h"
#include "app/manager/AppSession.h"
#include "app/manager/TableOpener.h"
#include "app/manager/TableWindow.h"
#include "base/text/Exceptions.h"
#include "config/converters/EnumConverters.h"
#include "controls/form/FormBackground.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "lobby/lists/TablesListPresentation.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/TableInfo.h"
#include "skins/loader/ResLoader.h"
#include "tournaments/common/LobbyState.h"
#include "tournaments/info/InfoPanelBase.h"
#include "tournaments/tabbed/HeaderBar.h"
#include "tournaments/tabbed/PlayersTab.h"
#include "tournaments/tabbed/TabBase.h"
#include "tournaments/tabs/TabHelpers.h"

using kel::base::CStringUtf8;

namespace Zevaz::forms {

namespace {

namespace ln = lobby_notifications;

// Thrown from createControls when a skin supplies a thumbnail matrix whose row count is not 9; a
// skin with no matrix at all is accepted.
constexpr const char* kThumbsError = "Tables List: incorrect size of table icons matrix!";

// A game type is a letter code stored in an integer; these six letters switch the list to the
// unit-cost and scoringMethod sort keys and suppress the buy-in text.
bool isChinese(std::int32_t gameType) {
    return hasLetter("NFUILM", gameType);
}

CStringUtf8 money(std::int64_t amount, std::int32_t moneyType) {
    return utils::formatFunds(amount, moneyType, true, true, false);
}

// Gets the text from the shared list presenter, so a cell reads the same as that column does
// elsewhere. The presenter is a temporary holding a pointer to the table, and it is gone before
// this returns.
CStringUtf8 columnText(const CTableInfo& table, const char* column, const ILocalizedTexts& texts) {
    const CStringUtf8 key(column);
    return utils::TablesListItemPresenter(&table, key, texts).cellText();
}

// Sort keys and their captions.
struct CSortCaption {
    const char* key;
    const char* textKey;
};
// Every key that sortableColumns can return needs an entry here, since columnTitle gives an empty
// title for a key it does not find.
constexpr CSortCaption kSortCaptions[] = {
    {"name", "dlg.mainlobby.game-tables-grid.hdr.name"},
    {"game", "dlg.mainlobby.game-tables-grid.hdr.game"},
    {"pot", "dlg.mainlobby.game-tables-grid.hdr.pot"},
    {"game-pot", "dlg.mainlobby.game-tables-grid.hdr.game-pot"},
    {"money", "dlg.mainlobby.game-tables-grid.hdr.money"},
    {"stakes", "dlg.mainlobby.game-tables-grid.hdr.stakes"},
    {"players", "dlg.mainlobby.game-tables-grid.hdr.players"},
    {"hhr", "dlg.mainlobby.game-tables-grid.hdr.hhr"},
    {"avg-pot", "dlg.mainlobby.game-tables-grid.hdr.avg-pot"},
    {"start", "dlg.mainlobby.game-tables-grid.hdr.start"},
    {"time-to-end", "dlg.mainlobby.game-tables-grid.hdr.time-to-end"},
    {"scoringMethod", "dlg.mainlobby.game-tables-chinese-grid.hdr.scoringMethod"},
    {"unit-cost", "dlg.mainlobby.game-tables-chinese-grid.hdr.unit-cost"},
    {"unit-limit", "dlg.mainlobby.game-tables-chinese-grid.hdr.unit-limit"},
    {"speed", "dlg.mainlobby.tournament-info-list.speed"},
    {"id", "dlg.tournament-lobby.lsttables.hdr.id"},
    {"min_cash", "dlg.tournament-lobby.lsttables.hdr.min_cash"},
    {"max_cash", "dlg.tournament-lobby.lsttables.hdr.max_cash"},
    {"avg_cash", "dlg.tournament-lobby.lsttables.hdr.avg_cash"},
};

// ---- the generic tables list ----

template <class PanelBase, class Interface>
class CTablesListPanelBaseImpl : public PanelBase, public Interface {
public:
    // PanelBase is the first base class, so it is complete by the time its kind() is passed to
    // Interface. The remaining arguments go to Interface unchanged.
    template <class... Args>
    CTablesListPanelBaseImpl(const CTournamentPanelParts& parts, Args&&... args)
        : PanelBase(parts.model, parts.pump, nullptr, false),
          Interface(PanelBase::kind(), std::forward<Args>(args)...),
          parts(parts) {
        this->setDeleteWhenFinished(false);  // its host deletes it
    }

    gui::IZevazPanel* panel() override { return this; }
    CStringUtf8 getDialogType() const override { return this->getLayoutPath(); }
    IItemsListHeaderPanel* header() const override { return m_header; }

    // The stores the list reads.
    const CTournamentPanelParts parts;

    void refresh() override {
        PanelBase::refresh();
        updateCaption();
    }
    // The label may not exist, because createControls makes it only when the panel shows a caption
    // and the skin has the control.
    void updateCaption() override {
        if (this->captionLabel->window().isCreated())
            this->captionLabel->window().setText(listCaption());
    }
    // Counts the rows left after filtering, not the records loaded: 12 tables of which 5 match the
    // search text give 5.
    CStringUtf8 listCaption() const override {
        return formatIntPair(this->getString("dlg.mainlobby.lbltableslist"),
                             static_cast<std::int32_t>(this->tables.rowCount()), 0);
    }

    // The order matters: images and icons are loaded before the list is created, the list has to
    // exist before its style and images are read, and placeInfoBar needs the frames of both the
    // list and the info bar.
    void createControls() override {
        PanelBase::createControls();
        gui::CResLoader& loader = this->getResLoader();
        const CStringUtf8 layout = this->getLayoutPath();
        placeItemsListHeader(*this, this, m_header);

        // Starting from an empty matrix means a skin without thumbnails is seen as such, and
        // pictures from an earlier call are not kept.
        this->thumbnails = scl::CImageMatrix();
        loader.loadImageMatrix(layout, this->thumbnails, "table-thumb");
        // Nine rows cover tables of 2 to 10 seats, because fillTablesListRow picks row seats - 2.
        // Any other size would leave some seat counts without a picture or shift the mapping.
        if (!this->thumbnails.isEmpty() && this->thumbnails.rows() != 9)
            throw kel::base::ELogicError(kThumbsError);
        this->buyInImages = scl::CImageMatrix();
        loader.loadImageMatrix(layout, this->buyInImages, "table-buy-in");
        loadIcons(loader, layout);

        loader.createTouchedListView(this, ITablesListPanelBase::kListId, this->nodePath("/list"),
                                     0, this->list.get());
        // The colour of the left text is the fallback for open tables; a colour of 0 from the skin
        // node counts as not set and leaves the fallback in place.
        this->activatedItemColor = this->list->findStyle({}).leftText.font.color();
        if (const scl::ColorWord c =
                skinNodeColor(loader, this->nodePath("/list/cell/activated-item")))
            this->activatedItemColor = c;
        // Only the first cell of a background matrix with several rows is kept, so that
        // setBackgroundCell(0, 0) below refers to the sole image.
        scl::CImageMatrix& background = this->list->images();
        if (background.rows() > 1) {
            const scl::CImage first = background.cellAt(0, 0);
            background.replaceImage(first);
        }

        // The info bar and the caption are both optional in a skin; later code asks isCreated()
        // before it touches either.
        const CStringUtf8 bar = "/" + this->infoBarName();
        if (this->controlExists(bar, this->infoBar->window()))
            loader.createStatic(this, -1, this->nodePath(bar), 0, {}, this->infoBar.get());
        if (this->showsCaptionLabel() &&
            this->controlExists("/lbl-info", this->captionLabel->window()))
            loader.createStatic(this, -1, this->nodePath("/lbl-info"), 0, {},
                                this->captionLabel.get());
        placeInfoBar();
        this->list->setBackgroundCell(0, 0);
    }

    // The header bar is dropped while this panel's window still exists, before the base class
    // closes it.
    void onClose(int code) override {
        dropItemsListHeader(*this, m_header);
        PanelBase::onClose(code);
    }

    // ---- header bar ----

    CStringUtf8 columnTitle(const CStringUtf8& column) override {
        for (const CSortCaption& c : kSortCaptions)
            if (column == c.key)
                return this->getString(c.textKey);
        return {};
    }
    // Offers only columns that suit the game and the row layout. With a type outside isChinese,
    // and with money type, pot and hands per hour all shown, the result is name, stakes, avg-pot,
    // money, game, pot, hhr, players.
    std::vector<CStringUtf8> sortableColumns() override {
        const bool chinese = isChinese(this->gameType());
        std::vector<CStringUtf8> keys{"name", chinese ? "unit-cost" : "stakes", "avg-pot"};
        // scoringMethod is reached only with the letter N: the other five letters of isChinese
        // make showsSpeedAndPot false, and then no pot key is added.
        const CStringUtf8 pot = chinese ? "scoringMethod" : "pot";
        if (this->showsMoneyType()) {
            keys.insert(keys.end(), {"money", "game"});
            if (this->showsSpeedAndPot())
                keys.push_back(pot);
        } else if (this->showsSpeedAndPot()) {
            keys.insert(keys.end(), {"speed", "game", pot});
        } else {
            keys.emplace_back("game");
        }
        // Rows with buy-in pictures do not show hands per hour, so sorting by it is not offered
        // there either.
        if (!this->hidesHandsPerHour() && this->buyInImages.isEmpty())
            keys.emplace_back("hhr");
        keys.emplace_back("players");
        return keys;
    }
    // Normally sorts only the row indices and leaves the records where they are, so the indices
    // stay valid. With rows {0, 2} and record 2 ordered before record 0, rows become {2, 0}. When
    // there are no rows, the records themselves are sorted.
    void onSortChanged(const CStringUtf8& column, bool ascending) override {
        const utils::TablesListPresentationManager order(column, ascending, *this);
        CTablesInfoList& t = this->tables;
        if (t.rows.empty()) {
            std::sort(t.items.begin(), t.items.end(), order);
        } else {
            std::sort(t.rows.begin(), t.rows.end(), [&](std::uint32_t a, std::uint32_t b) {
                return order(t.items[a], t.items[b]);
            });
        }
        reloadList();
    }

    // ---- the list ----

    int getItemCount(scl::ITouchedListView* view) override {
        return view == this->list.get() ? static_cast<int>(this->tables.rowCount()) : 0;
    }
    // Scanning once per reload lets prepareCell look up each table in ready-made sets instead of
    // parsing the window names for every row.
    void onBeforeReload(scl::ITouchedListView* view) override {
        if (view == this->list.get())
            this->openTables.scan(this->dialogs);
    }
    // The generic row is filled first and fillTexts runs last, so a derived panel can overwrite
    // any text while keeping the images and colours.
    void prepareCell(scl::ITouchedListView* view, int row, int, bool selected,
                     scl::CTouchedListViewCellData& cell) override {
        // Both steps of the lookup are checked: the row must lie within the visible rows, and the
        // index stored there must lie within the records. A cell that fails either check is left
        // as it came.
        if (view != this->list.get() || row < 0 ||
            static_cast<std::size_t>(row) >= this->tables.rowCount() ||
            this->tables.rows[static_cast<std::size_t>(row)] >= this->tables.items.size())
            return;
        const CTableInfo& table = this->tables.rowAt(static_cast<std::uint32_t>(row));
        CTablesListRowInputs in;
        in.selected = selected;
        in.open = this->openTables.isOpen(table);
        // The inputs carry pointers into this panel's own data, so they are valid only for the
        // fillTablesListRow call below and must not be stored.
        in.style = &this->tables.styleOf(recordIdOf(table));
        in.activatedItemColor = this->activatedItemColor;
        in.icons = &this->icons;
        in.iconSpacing = this->iconSpacing;
        in.thumbnails = &this->thumbnails;
        in.buyInImages = &this->buyInImages;
        in.cellStyle = &this->list->findStyle({});
        in.showsMoneyType = this->showsMoneyType();
        in.showsSpeedAndPot = this->showsSpeedAndPot();
        in.hidesHandsPerHour = this->hidesHandsPerHour();
        fillTablesListRow(table, in, *this, cell);
        fillTexts(table, cell);
    }
    void onCellClicked(scl::ITouchedListView* view, int row, int, const scl::CPoint&) override {
        if (view != this->list.get())
            return;
        this->list->clearSelectionAnimated();
        // Opened on a later turn, never inside the list's click.
        this->postTask([this, row] { openRow(row); }, true);
    }

    // Runs from a posted task or after a login, so the row is checked again here: the list may
    // have become shorter since the click.
    void openRow(int row) override {
        const cdm::IDataModelBasics* basics = this->modelBasics();
        if (!basics || !this->session || !this->tableOpener || row < 0 ||
            static_cast<std::size_t>(row) >= this->tables.rowCount())
            return;
        // A copy, not a reference into tables.items, because opening a table may lead to
        // notifications that replace or remove the record.
        const CTableInfo table = this->tables.rowAt(static_cast<std::uint32_t>(row));
        // Fast-fold tables need a logged-in user. If the login dialog is shown, this same method
        // is set as the handler and goes through all the checks again; if it is not shown, the
        // click has no further effect.
        if ((table.tableFlags & table_flags::kFastFold) != 0 && !basics->session().loggedIn) {
            if (this->session->showLoginDialog(this))
                this->setHandler([this, row] { openRow(row); });
            return;
        }
        // Other tables reach this call without a login check here.
        this->tableOpener->openTable(table, 0, this, true);
    }

    // ---- notifications ----

    void onNotification(const cdm::CNotification* notification) override {
        const QPointer<QObject> window(this->qtObject());
        if (notification)
            beforeBase(*notification);
        if (window && notification)
            applyTableChange(*notification);
        if (window)
            PanelBase::onNotification(notification);
    }

protected:
    // The rows' four texts after the generic row.
    virtual void fillTexts(const CTableInfo& /*table*/, scl::CTouchedListViewCellData& /*cell*/) {}
    // A derived panel's reaction before the generic one.
    virtual void beforeBase(const cdm::CNotification& /*notification*/) {}

    // Notifications and sort changes can arrive before the list window has been created, and there
    // is nothing to redraw then.
    void reloadList() {
        if (this->list->listWindow() && this->list->listWindow()->isCreated())
            this->list->reload(-1);
    }

private:
    // Handles two events: an updated table, whose record is replaced in place, and a closed table,
    // which is removed. Neither re-sorts the rows, so the remaining ones keep their order.
    void applyTableChange(const cdm::CNotification& n) {
        const cdm::CTablesStore* store = this->parts.tables;
        if (!store)
            return;
        CTablesInfoList& t = this->tables;
        if (n.kind() == ln::kTableUpdated) {
            const CTableInfo copy = store->getTableInfo(n.objectId());
            // The store answers with a record under a different id when it does not know the
            // table; such a record must not overwrite a listed one.
            if (copy.tableId != n.objectId())
                return;
            const auto found =
                std::find_if(t.items.begin(), t.items.end(),
                             [&](const CTableInfo& r) { return r.tableId == copy.tableId; });
            if (found == t.items.end())
                return;
            *found = copy;
            // A table hidden by the filter still gets its new record, but the list is redrawn only
            // if the table has a row.
            if (t.rowOfId(recordIdOf(copy)) >= 0)
                reloadList();
            return;
        }
        // The message type is compared before the table id is read from it, since other messages
        // arrive under the same notification kind.
        if (n.kind() == cdm::ntMessage && t.rowCount() > 0 && n.reply() &&
            n.reply()->typeId() == keys::TableClosed::tableId.typeId) {
            if (removeTableById(t, n.reply()->get(keys::TableClosed::tableId)))
                reloadList();
        }
    }

    // Starts from an empty map and the default spacing, so a skin without an icons node shows no
    // icons. An icon without an id, or whose image fails to load, is skipped; if an id occurs
    // twice, the later image wins.
    void loadIcons(const gui::CResLoader& loader, const CStringUtf8& layout) {
        this->icons.clear();
        this->iconSpacing = ITablesListPanelBase::kDefaultIconSpacing;
        const kel::base::xml::CXmlElem node = loader.findNode(layout);
        if (node.isNull() || !node.hasChild("icons"))
            return;
        const kel::base::xml::CXmlElem element = node.child("icons");
        if (element.hasAttribute("space-between-icons")) {
            this->iconSpacing =
                static_cast<int>(element.attribute("space-between-icons").toUInt32());
            scl::CScalingInfo rule;
            // The skin gives the spacing in unscaled units, so it is scaled by the node's own
            // resize rule to stay in proportion with the icons. The built-in default spacing is
            // used as it is.
            if (loader.isScaled() && loader.loadScalingInfo(element, rule, "resize")) {
                scl::CScaler scaler = loader.getScaling();
                scaler.setRule(rule);
                this->iconSpacing = scaler.scaleHeight(this->iconSpacing);
            }
        }
        std::vector<kel::base::xml::CXmlElem> children;
        element.children("icon", children);
        for (const kel::base::xml::CXmlElem& icon : children) {
            if (!icon.hasAttribute("id"))
                continue;
            const CStringUtf8 id = kel::base::xml::xmlNodeText(icon.attribute("id"));
            auto image = std::make_shared<scl::CImage>();
            if (!id.isEmpty() && loader.loadImageFile(icon, *image))
                this->icons[id] = image;
        }
    }

    // An info bar above the list: the list starts below it, or the bar goes when the list
    // shows no caption.
    void placeInfoBar() {
        // Needs both windows: the offset is the distance between their tops, and without a bar the
        // list already stands where the skin put it.
        scl::IWindow* view = this->list->listWindow();
        if (!this->infoBar->window().isCreated() || !view || !view->isCreated())
            return;
        scl::CPosition rect = view->getFrameRect();
        // With the bar's top at 40 and the list's at 70, d is 30. If the caption is shown, the
        // list keeps its top and loses 30 in height; otherwise the bar is destroyed and the list
        // moves up to 40 with its height unchanged.
        const int d = rect.top() - this->infoBar->window().getFrameRect().top();
        if (this->showsCaptionLabel()) {
            rect.h -= d;
        } else {
            this->infoBar->window().destroyWindow();
            rect.y -= d;
        }
        view->setRect(rect);
    }

    IItemsListHeaderPanel* m_header = nullptr;
};

// ---- the tournament's tables ----

template <class PanelBase>
class CTournamentLobbyTablesTabPanelImpl
    : public CTablesListPanelBaseImpl<PanelBase, ITournamentLobbyTablesTabPanel> {
    using Base = CTablesListPanelBaseImpl<PanelBase, ITournamentLobbyTablesTabPanel>;

public:
    CTournamentLobbyTablesTabPanelImpl(const CTournamentPanelParts& parts, std::uint32_t id,
                                       bool withCaption)
        : Base(parts, id, withCaption) {}

    CStringUtf8 getLayoutPath() const override { return "/tournamentlobbytablestab"; }
    bool showsCaptionLabel() const override { return this->showCaption; }
    // Looked up in the store on each call, so a change to the tournament's game type takes effect
    // without being copied here. Without a tournaments store this is the value of a default
    // record.
    std::int32_t gameType() const override { return record().GT; }

    // Before the panel is created only the id is stored, because loadLayout loads the tables
    // itself once the controls exist. Setting the same id again does nothing.
    void setTournamentId(std::uint32_t id) override {
        if (id == this->tournamentId)
            return;
        this->tournamentId = id;
        if (this->isCreated())
            reloadTables();
    }

    // An exception from the layout or from the first load ends here: its text is looked up as a
    // text key, shown in an asynchronous box, and the form closes.
    void loadLayout() override {
        try {
            PanelBase::loadLayout();
            reloadTables();
        } catch (const std::exception& e) {
            this->errorBoxAsync(this->getString(e.what()), "Vostra Zevaz", {});
            this->closeForm(0);
        }
    }

    void createControls() override {
        Base::createControls();
        // These captions act as column headings. Whether the id caption was created decides in
        // fillTexts if the cells carry bare values or labelled ones.
        createTabCaptions(*this, {
                                     {this->idCaption.get(), "/lblcaptableid",
                                      "dlg.tournament-lobby.lsttables.hdr.id"},
                                     {this->playersCaption.get(), "/lblcapplayers",
                                      "dlg.mainlobby.game-tables-grid.hdr.players"},
                                     {this->maxCashCaption.get(), "/lblcapmaxcash",
                                      "dlg.tournament-lobby.lsttables.hdr.max_cash"},
                                     {this->minCashCaption.get(), "/lblcapmincash",
                                      "dlg.tournament-lobby.lsttables.hdr.min_cash"},
                                 });
    }

    std::vector<CStringUtf8> sortableColumns() override {
        std::vector<CStringUtf8> keys = Base::sortableColumns();
        keys.insert(keys.end(), {"id", "max_cash", "min_cash", "players"});
        return keys;
    }
    void onSearchTextChanged(const CStringUtf8& /*text*/) override { applyFilterAndSort(); }

    // Rebuilds everything from the stores, so it may be called at any time. When a store is
    // missing the list ends up empty, and the filter, sort and caption steps still run to show
    // that.
    void reloadTables() override {
        this->tables.clear();
        const cdm::CTournamentsStore* tournaments = this->parts.tournaments;
        const cdm::CTablesStore* tableStore = this->parts.tables;
        if (tournaments && tableStore) {
            for (const std::uint32_t id : tournaments->getTableIds(this->tournamentId)) {
                const CTableInfo table = tableStore->getTableInfo(id);
                if (table.tableId != id)
                    continue;  // not known to the store
                this->tables.items.push_back(table);
                const utils::CLabelStyle style(table.style);
                // Only valid styles are kept. They are stored by record id, apart from the
                // records, which is why removeTableById has to erase both.
                if (style.valid)
                    this->tables.styles[recordIdOf(table)] = style;
            }
        }
        applyFilterAndSort();
    }

protected:
    // Reloads in full when this tournament was updated or closed, or when a listed table was
    // updated, because new figures can change both the filter result and the sort order. Updates
    // for tables outside the list are ignored.
    void beforeBase(const cdm::CNotification& n) override {
        const bool own = n.objectId() == this->tournamentId &&
                         (n.kind() == ln::kTournamentUpdated || n.kind() == ln::kTournamentClosed);
        const bool listed =
            n.kind() == ln::kTableUpdated &&
            std::any_of(this->tables.items.begin(), this->tables.items.end(),
                        [&](const CTableInfo& t) { return t.tableId == n.objectId(); });
        if (own || listed)
            reloadTables();
    }

    // Replaces all four texts of the generic row. With column captions present, table 57 shows
    // just 57; without them each value gets its own label in front, such as the id label followed
    // by ": 57".
    void fillTexts(const CTableInfo& table, scl::CTouchedListViewCellData& cell) override {
        const CStringUtf8 id = CStringUtf8::fromUInt32(table.tableId);
        const CStringUtf8 players = columnText(table, "players", *this);
        // cash[1] holds the largest stack and cash[0] the smallest, matching the max_cash and
        // min_cash labels.
        const CStringUtf8 largest = money(table.cash[1], 'T');
        const CStringUtf8 smallest = money(table.cash[0], 'T');
        if (this->idCaption->window().isCreated()) {
            cell.leftText = id;
            cell.leftSubText = players;
            cell.rightText = largest;
            cell.rightSubText = smallest;
            return;
        }
        const auto labelled = [this](const char* key, const CStringUtf8& value) {
            return formatWithStrings("%1: %2", this->getString(key), value);
        };
        cell.leftText = labelled("dlg.tournament-lobby.lsttables.hdr.id", id);
        cell.leftSubText = labelled("dlg.mainlobby.game-tables-grid.hdr.players", players);
        cell.rightText = labelled("dlg.tournament-lobby.lsttables.hdr.max_cash", largest);
        cell.rightSubText = labelled("dlg.tournament-lobby.lsttables.hdr.min_cash", smallest);
    }

private:
    CTournamentInfoEx record() const {
        return this->parts.tournaments
                   ? this->parts.tournaments->getTournamentInfo(this->tournamentId)
                   : CTournamentInfoEx();
    }

    // Filters first, then sorts, then updates the caption: sorting works on the row indices that
    // rebuildRows produces, and the caption counts those rows.
    void applyFilterAndSort() {
        IItemsListHeaderPanel* bar = this->header();
        utils::TTFilter filter(CStringUtf8(), false, 95, false);
        if (bar)
            filter.nameFilter = bar->searchText();
        this->tables.rebuildRows(&filter);
        // Until the user has chosen a column, the tables with the largest stacks come first.
        CStringUtf8 key = "max_cash";
        bool ascending = false;
        if (bar && !bar->sortColumn().isEmpty()) {
            key = bar->sortColumn();
            ascending = bar->ascending();
        }
        // With a header bar the order is handed to the bar, which keeps its marked column in step
        // with the list; without one the sort is called directly.
        if (bar)
            bar->setSort(key, ascending);
        else
            this->onSortChanged(key, ascending);
        this->updateCaption();
    }
};

}  // namespace

// The style entry and the record are separate, so each is looked up on its own. The result is
// false when there was no such record, which tells the caller that no redraw is needed.
bool removeTableById(CTablesInfoList& tables, std::uint32_t tableId) {
    const auto style = tables.findById(static_cast<std::int32_t>(tableId));
    if (style != tables.styles.end())
        tables.eraseNode(style);
    const auto found = std::find_if(tables.items.begin(), tables.items.end(),
                                    [&](const CTableInfo& t) { return t.tableId == tableId; });
    if (found == tables.items.end())
        return false;
    return tables.eraseAt(static_cast<std::uint32_t>(found - tables.items.begin()));
}

// Rebuilds both sets from the names of the open windows. "123_e" puts 123 in m_plain; "123_e_4"
// and "123_e_2" together leave 2 as the lowest entry for 123. With no holder, both sets stay empty
// and no table counts as open.
void COpenTables::scan(const gui::CZevazDialogsHolder* holder) {
    m_plain.clear();
    m_lowestEntry.clear();
    if (!holder)
        return;
    for (const auto& entry : holder->dialogs()) {
        // "<id>_e" or "<id>_e_<entry>"; replays ("_p") and other windows do not count.
        const std::string key = entry.first.c_str();
        const std::size_t mark = key.find("_e");
        // The mark must come straight after a run of digits from the start: a name beginning with
        // "_e", lacking it, or having another character before it is skipped.
        if (mark == 0 || mark == std::string::npos || key.find_first_not_of("0123456789") != mark)
            continue;
        std::uint32_t id = 0;
        std::uint32_t entryIndex = 0;
        // stoull throws when the digits exceed its range, and values that fit there but not in 32
        // bits are rejected by hand, so an id is never cut down to that of another table.
        try {
            const unsigned long long value = std::stoull(key.substr(0, mark));
            if (value > 0xFFFFFFFFull)
                continue;
            id = static_cast<std::uint32_t>(value);
            const std::string rest = key.substr(mark + 2);
            if (rest.empty()) {
                m_plain.insert(id);
                continue;
            }
            // What follows the mark must be an underscore and at least one digit, with nothing
            // after the digits; "123_e_" and "123_e_2x" are both skipped.
            if (rest.size() < 2 || rest[0] != '_' ||
                rest.find_first_not_of("0123456789", 1) != std::string::npos)
                continue;
            const unsigned long long e = std::stoull(rest.substr(1));
            if (e > 0xFFFFFFFFull)
                continue;
            entryIndex = static_cast<std::uint32_t>(e);
        } catch (const std::exception&) {
            continue;
        }
        const auto found = m_lowestEntry.find(id);
        if (found == m_lowestEntry.end() || entryIndex < found->second)
            m_lowestEntry[id] = entryIndex;
    }
}

// An ordinary table is open when its plain window is. A fast-fold table is open when its lowest
// entry index is below ffMaxEntries: with lowest entry 2, a limit of 3 gives true and a limit of 2
// gives false. A limit of 0 gives false for either sort.
bool COpenTables::isOpen(const CTableInfo& table) const {
    if (table.ffMaxEntries == 0)
        return false;
    if ((table.tableFlags & table_flags::kFastFold) == 0)
        return m_plain.count(table.tableId) != 0;
    const auto found = m_lowestEntry.find(table.tableId);
    return found != m_lowestEntry.end() && found->second < table.ffMaxEntries;
}

// The order of this list is the left-to-right order of the icons. Flags 0x2500, with no ante and
// '_' as run-it-twice mode, give allin, fastfold, ante-only.
std::vector<CStringUtf8> tableIconIds(const CTableInfo& t, const CTableIcons& icons) {
    const std::uint32_t f = t.tableFlags;
    // The jackpot mask covers two bits, 0x1000 and 0x800, plus 0x8, and any one of them is enough.
    const std::pair<const char*, bool> rows[] = {
        {"allin", (f & 0x400) != 0},      {"fastfold", (f & 0x100) != 0},
        {"protect", (f & 0x1) != 0},      {"jackpot", (f & 0x1808) != 0},
        {"anonymous", (f & 0x40) != 0},   {"run-it-twice", t.runItTwiceMode != '_'},
        {"rake-free", (f & 0x10) != 0},   {"ante", t.ante > 0},
        {"ante-only", (f & 0x2000) != 0},
    };
    std::vector<CStringUtf8> ids;
    // Ids for which the skin has no image are left out, so callers can look up every returned id
    // with at().
    for (const auto& [id, present] : rows)
        if (present && icons.count(id) != 0)
            ids.emplace_back(id);
    return ids;
}

void fillTablesListRow(const CTableInfo& t, const CTablesListRowInputs& in,
                       const ILocalizedTexts& texts, scl::CTouchedListViewCellData& cell) {
    // An open table is marked on its main text only; the style block below skips open rows, so it
    // cannot overwrite this colour.
    if (in.open)
        cell.leftTextColor = in.activatedItemColor;

    // The table's own label colours, not over a selected or open row.
    bool styleText = false;
    if (!in.selected && !in.open && in.style && in.style->valid) {
        if (in.style->hasTextColor()) {
            styleText = true;
            cell.leftTextColor = cell.leftSubTextColor = cell.rightTextColor =
                cell.rightSubTextColor = in.style->textColor;
        }
        if (in.style->hasBackgroundColor()) {
            // A plain cell takes the colour directly. When the cell style has a background image,
            // a solid image of the cell's size is set instead, so that the colour replaces the
            // picture.
            if (!in.cellStyle || in.cellStyle->background.isEmpty())
                cell.color = in.style->backgroundColor;
            else
                cell.image = scl::CImage(in.cellStyle->cellWidth, in.cellStyle->cellHeight,
                                         in.style->backgroundColor);
        }
    }

    if (in.icons && !in.icons->empty()) {
        const std::vector<CStringUtf8> ids = tableIconIds(t, *in.icons);
        if (!ids.empty()) {
            // Spacing goes between icons only, and the check for an empty list keeps size() - 1
            // from wrapping round. Widths 16, 20 and 16 with spacing 4 give 60, with icons drawn
            // at x 0, 20 and 44; a 16-high icon in a 20-high strip is drawn at y 2.
            int width = static_cast<int>(ids.size() - 1) * in.iconSpacing;
            int height = 0;
            for (const CStringUtf8& id : ids) {
                const scl::CImage& icon = *in.icons->at(id);
                width += icon.width();
                height = std::max(height, icon.height());
            }
            scl::CImage strip(width, height, 0);
            int x = 0;
            for (const CStringUtf8& id : ids) {
                const scl::CImage& icon = *in.icons->at(id);
                icon.drawAt(x, (height - icon.height()) / 2, strip, 255);
                x += icon.width() + in.iconSpacing;
            }
            cell.leftImage = strip;
        }
    }
    // The seat picture is used only when no icon strip was made. Seat counts outside 2 to 10 have
    // no row in the matrix and get no picture.
    if (cell.leftImage.isNull() && in.thumbnails && !in.thumbnails->isEmpty() && t.seats >= 2 &&
        t.seats <= 10 && in.thumbnails->hasCell(0, static_cast<int>(t.seats) - 2))
        cell.leftImage = in.thumbnails->cellAt(0, static_cast<int>(t.seats) - 2);

    cell.leftText = getTableName(t);
    cell.leftSubText = formatWithStrings3(
        "%1: %2, %3", texts.getString("dlg.mainlobby.game-tables-grid.hdr.stakes"),
        columnText(t, "stakes", texts),
        formatWithStrings("%1: %2", texts.getString("dlg.mainlobby.game-tables-grid.hdr.avg-pot"),
                          money(t.avgPot, t.MT)));

    const CStringUtf8 speedCaption = texts.getString("dlg.mainlobby.tournament-info-list.speed");
    const CStringUtf8 speed = gameSpeedConverter().byValue(static_cast<std::int32_t>(t.speed)).text;
    const CStringUtf8 moneyType = moneyTypeConverter().byValue(t.MT).text;
    const CStringUtf8 game = columnText(t, "game", texts);
    const CStringUtf8 pot = columnText(t, "pot", texts);
    // The money type and the pot are each left out when their flag is off, which gives four
    // layouts; speed and game appear in all of them.
    if (in.showsMoneyType && in.showsSpeedAndPot)
        cell.rightText =
            fillPlaceholders("%1: %2, %3, %4 %5", {speedCaption, speed, moneyType, game, pot});
    else if (in.showsMoneyType)
        cell.rightText = fillPlaceholders("%1: %2, %3, %4", {speedCaption, speed, moneyType, game});
    else if (in.showsSpeedAndPot)
        cell.rightText = fillPlaceholders("%1: %2, %3 %4", {speedCaption, speed, game, pot});
    else
        cell.rightText = fillPlaceholders("%1: %2, %3", {speedCaption, speed, game});

    const bool buyInPictures = in.buyInImages && !in.buyInImages->isEmpty();
    const char* buyInKey = "dlg.mainlobby.game-tables-grid.hdr.buy-in";
    // The buy-in is added only for records whose tour is 0. Without pictures it goes in front of
    // the right text; with pictures it is drawn into the picture instead.
    if (t.tour == 0) {
        const CStringUtf8 buyIn = columnText(t, "buy-in", texts);
        if (!buyInPictures) {
            if (!isChinese(t.GT) && texts.hasString(buyInKey))
                cell.rightText = formatWithStrings3("%1: %2, %3", texts.getString(buyInKey), buyIn,
                                                    cell.rightText);
        } else {
            // The second row of the matrix is the selected look; a skin with a single row uses it
            // for both states.
            const int row = in.selected && in.buyInImages->rows() >= 2 ? 1 : 0;
            cell.rightImage = in.buyInImages->cellAt(0, row);
            if (in.cellStyle) {
                // The text is drawn into the picture itself, so the position inside the cell is
                // dropped and only the size is kept, with the picture's own size standing in for a
                // missing one.
                scl::CPosition rect = in.cellStyle->rightImage.position;
                rect.x = 0;
                rect.y = 0;
                if (rect.w <= 0)
                    rect.w = cell.rightImage.width();
                if (rect.h <= 0)
                    rect.h = cell.rightImage.height();
                scl::CFontInfo font = in.cellStyle->rightImage.font;
                // The table's own colour and the selected colour never compete, because styleText
                // is set only on rows that are not selected.
                if (styleText)
                    font.setColor(in.style->textColor);
                else if (in.selected && in.cellStyle->selectedTextColor != 0)
                    font.setColor(in.cellStyle->selectedTextColor);
                scl::CGraphicsText text(formatWithStrings("%1%2", texts.getString(buyInKey), buyIn),
                                        rect);
                text.setFont(font);
                text.drawInto(cell.rightImage);
            }
        }
    }

    const CStringUtf8 players = columnText(t, "players", texts);
    if (buyInPictures) {
        cell.rightSubText = players;
    } else if (in.hidesHandsPerHour) {
        // A text already in the cell is taken as the label for the player count; an empty one
        // leaves the bare count.
        cell.rightSubText = cell.rightSubText.isEmpty()
                                ? players
                                : formatWithStrings("%1: %2", cell.rightSubText, players);
    } else {
        cell.rightSubText = fillPlaceholders(
            "%1: %2, %3: %4",
            {texts.getString("dlg.mainlobby.game-tables-grid.hdr.hhr"),
             CStringUtf8::fromUInt32(t.handsPerHour),
             texts.getString("dlg.mainlobby.game-tables-grid.hdr.players"), players});
        // Added after the buy-in prefix so that it ends the line, and only in this layout; a text
        // set without this key shows no remark.
        const char* allInKey = "dlg.mainlobby.game-tables-grid.hdr.allin";
        if ((t.tableFlags & table_flags::kAllInOrFold) != 0 && texts.hasString(allInKey))
            cell.rightText =
                formatWithStrings3("%1%2%3", cell.rightText, cell.rightText.isEmpty() ? "" : ", ",
                                   texts.getString(allInKey));
    }
}

// The separate test for 0 keeps the result true while no game type is known, whatever hasLetter
// answers for a zero character.
bool ITablesListPanelBase::showsSpeedAndPot() const {
    return !hasLetter("#FILMU", gameType()) || gameType() == 0;
}

// The list receives this pointer while the derived panel is not yet built, so it must not ask for
// rows before createControls has run.
ITablesListPanelBase::ITablesListPanelBase(int kind)
    : infoBar(scl::IStatic::create(kind)),
      captionLabel(scl::IStatic::create(kind)),
      list(scl::ITouchedListView::create(kind, this, false)) {}

// The list goes first, since it was given a pointer to this object and draws from the icons and
// tables cleared after it.
ITablesListPanelBase::~ITablesListPanelBase() {
    list.reset();
    icons.clear();
    tables.clear();
}

ITournamentLobbyTablesTabPanel::ITournamentLobbyTablesTabPanel(int kind, std::uint32_t id,
                                                               bool caption)
    : ITablesListPanelBase(kind),
      tournamentId(id),
      showCaption(caption),
      idCaption(scl::IStatic::create(kind)),
      playersCaption(scl::IStatic::create(kind)),
      maxCashCaption(scl::IStatic::create(kind)),
      minCashCaption(scl::IStatic::create(kind)) {}

ITournamentLobbyTablesTabPanel::~ITournamentLobbyTablesTabPanel() = default;

// The window kind picks the panel base class, and any other kind gives null, which the caller has
// to handle. The panel does not delete itself when it finishes, so the returned pointer belongs to
// the caller's side.
ITournamentLobbyTablesTabPanel* createTournamentLobbyTablesTab(int kind,
                                                               const CTournamentPanelParts& parts,
                                                               std::uint32_t tournamentId,
                                                               bool showCaption) {
    if (kind == scl::IWindow::Widget)
        return new CTournamentLobbyTablesTabPanelImpl<gui::CWidgetZevazPanel>(parts, tournamentId,
                                                                              showCaption);
    if (kind == scl::IWindow::Quick)
        return new CTournamentLobbyTablesTabPanelImpl<gui::CQuickZevazPanel>(parts, tournamentId,
                                                                             showCaption);
    return nullptr;
}

}  // namespace Zevaz::forms
