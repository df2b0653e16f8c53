/*
 * Builds the status, prizes and levels tabs of a tournament lobby on either a widget or a Quick
 * panel base. A tab joins that base with an interface class that owns its list and the data or
 * labels around it. The lists pull their content: a tab renews its rows first and then calls
 * reload, and the list asks back through getItemCount and prepareCell. Notifications about the
 * tournament shown drive the updates. Prizes need a round trip, a request from requestPrizes whose
 * reply ends in updatePrizes, while levels are loaded directly from the model and the record. The
 * free functions turn records into cell, tooltip and position values and need no panel.
 */
#include "tournaments/tabbed/LobbyTabs.h"

#include <QPointer>

#include <cstdlib>
#include <exception>

#include "app/manager/TournamentNavigation.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "protocol/catalogue/FieldKeys.h"
#include "skins/loader/ResLoader.h"
#include "tournaments/common/LobbyState.h"
#include "tournaments/common/PrizeRows.h"
#include "tournaments/info/InfoPanelBase.h"
#include "tournaments/lobbywindow/CommonInfoPanelImpl.h"
#include "tournaments/lobbywindow/InfoRows.h"
#include "tournaments/lobbywindow/TournamentInfoDialog.h"
#include "tournaments/tabbed/TabBase.h"

using kel::base::CStringUtf8;

namespace Zevaz::forms {

namespace {

namespace ln = lobby_notifications;

// Both parts must match: the same kind arrives for other tournaments too, and an equal object id
// under another kind means something else.
bool isOwn(const cdm::CNotification& n, std::int32_t kind, std::uint32_t id) {
    return n.kind() == kind && n.objectId() == id;
}

// ---- status tab ----

template <class PanelBase>
class CTournamentLobbyStatusTabPanelImpl : public CTournamentCommonInfoPanelImpl<PanelBase>,
                                           public ITournamentLobbyStatusTabPanel {
    using Base = CTournamentCommonInfoPanelImpl<PanelBase>;

public:
    // Base comes first in the base list, so its kind and its own copy of the parts are ready when
    // the interface class uses them to create the helper and the list.
    CTournamentLobbyStatusTabPanelImpl(const CTournamentPanelParts& parts, std::uint32_t id)
        : Base(parts, id, {}),
          ITournamentLobbyStatusTabPanel(Base::kind(), *this, Base::parts, id) {
        // The comment collapsing leaves the tab's own size alone.
        this->setResizeWithGroup(false);
    }

    gui::IZevazPanel* panel() override { return this; }
    CStringUtf8 getLayoutPath() const override { return "/tournamentlobbystatustab"; }
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    // An unchanged id returns early and keeps the present helper. Otherwise the base switches
    // first, then the helper is replaced, and the reload comes last because getItemCount and
    // prepareCell read from rows.
    void setTournament(std::uint32_t id) override {
        if (id == this->tournamentId)
            return;
        Base::setTournament(id);
        // The rows follow the tournament shown, never the previous one.
        rows = std::make_unique<CTournamentInfoTableHelper>(*this, this->parts, id);
        // Goes through the guarded private method, since the tournament can change before the list
        // has a window.
        reloadList();
    }

    // Ties the comment label and the list into one collapsible group: the comment is the member
    // that folds away and the list's window is the anchor. The old group is cleared first, so that
    // loading a layout again does not add the comment twice. The offset is computed once both are
    // set, and refresh then brings the fold in line with the comment's text. A skin without the
    // comment label leaves the group as it was.
    void loadLayout() override {
        Base::loadLayout();
        scl::IWindow& comment = this->label(ITournamentCommonInfoPanel::kComment).window();
        if (comment.isCreated() && list->listWindow()) {
            this->clearControlGroup();
            this->addGroupControl(&comment);
            this->setGroupAnchor(list->listWindow());
            this->recomputeGroupOffset();
        }
        refresh();
    }
    void createControls() override {
        Base::createControls();
        this->getResLoader().createTouchedListView(this, kListId, this->nodePath("/list"), 0,
                                                   list.get());
    }

    // The view is compared because the callback names the list that asks; a foreign one gets zero
    // rows.
    int getItemCount(scl::ITouchedListView* view) override {
        return view == list.get() ? rows->rowCount() : 0;
    }
    // The helper renews its rows here, just before a reload, so callers of reloadList need not
    // refresh it themselves.
    void onBeforeReload(scl::ITouchedListView* view) override {
        if (view == list.get())
            rows->refresh();
    }
    void prepareCell(scl::ITouchedListView* view, int row, int /*column*/, bool /*selected*/,
                     scl::CTouchedListViewCellData& cell) override {
        if (view != list.get())
            return;
        // A row has up to two values. Both present, they are stacked with a line break; with one
        // empty, the other stands alone, so that no blank line appears in the cell.
        cell.leftText = rows->rowCaption(row);
        const auto [value, second] = rows->rowValues(row);
        if (second.isEmpty()) {
            cell.rightText = value;
            return;
        }
        cell.rightText = value.isEmpty() ? second : value + "\n" + second;
    }
    // Rows react to no click; the selection is dropped at once so that none stays highlighted.
    void onCellClicked(scl::ITouchedListView* view, int, int, const scl::CPoint&) override {
        if (view == list.get())
            list->clearSelectionNow();
    }

    // Renews the labels first, because the fold is decided from the comment's new text. The group
    // should be open exactly when there is a comment.
    void refresh() override {
        Base::refreshInfo();
        reloadList();
        scl::IWindow& comment = this->label(ITournamentCommonInfoPanel::kComment).window();
        if (!comment.isCreated())
            return;
        CStringUtf8 text;
        comment.getText(text);
        const bool shown = this->isGroupExpanded();
        // Equal values mean a mismatch: empty text in an open group (true, true) closes it, and a
        // text in a closed group (false, false) opens it. In the other two cases the state already
        // fits and nothing is toggled.
        if (text.isEmpty() == shown)
            this->toggleControlGroup(false);
    }

    // Gives the list the height that the comment's band frees, or takes it back. With an offset of
    // 40 and a list 300 high, collapsing makes it 340 and expanding returns it to 300. The change
    // is relative, so it relies on collapse and expansion alternating.
    void finishGroupToggle(bool collapsed) override {
        Base::finishGroupToggle(collapsed);
        scl::IWindow* window = list->listWindow();
        if (!window || !window->isCreated())
            return;
        // The list keeps its place and its bottom edge follows the comment's band.
        scl::CPosition rect = window->getFrameRect();
        rect.h += collapsed ? this->groupOffset() : -this->groupOffset();
        window->setRect(rect);
        // Kept as the list's position, so that the next toggle starts from here.
        if (auto* record = dynamic_cast<scl::CControlPosition*>(window))
            record->setPosition(rect);
    }

    // The list is reloaded on the common panel's refresh timer, so that rows depending on the time
    // keep up. The base gets every timer afterwards, this one included.
    void onTimer(scl::CTimer* timer) override {
        if (timer && timer->id() == ITournamentCommonInfoPanel::kRefreshTimerId)
            reloadList();
        Base::onTimer(timer);
    }

    void onNotification(const cdm::CNotification* notification) override {
        // The handlers below may destroy the panel. The QPointer turns null when its Qt object
        // goes, and it is tested before each further use of the panel.
        const QPointer<QObject> window(this->qtObject());
        if (notification) {
            const std::uint32_t id = this->tournamentId;
            // These kinds touch the rows but not the labels, so the list alone is reloaded. A
            // configuration update carries no check of the id, as it concerns whichever tournament
            // is shown.
            if (isOwn(*notification, 40, id) ||
                isOwn(*notification, ln::kTournamentLevelUpdate, id) ||
                notification->kind() == ln::kConfigUpdated)
                reloadList();
            // An update or the closing of the tournament can also change the comment, so the
            // labels and the fold are redone with the list.
            if (window && (isOwn(*notification, ln::kTournamentUpdated, id) ||
                           isOwn(*notification, ln::kTournamentClosed, id)))
                refresh();
        }
        // The common panel's own handling refreshes its labels as well.
        if (window)
            PanelBase::onNotification(notification);
    }

private:
    // The list object exists from construction on, its window only after createControls; before
    // that there is nothing to reload, and the call does nothing.
    void reloadList() {
        if (scl::IWindow* window = list->listWindow(); window && window->isCreated())
            list->reload(-1);
    }
};

// ---- prizes tab ----

template <class PanelBase>
class CTournamentLobbyPrizesTabPanelImpl : public CTournamentLobbyTabImpl<PanelBase>,
                                           public ITournamentLobbyPrizesTabPanel {
    using Base = CTournamentLobbyTabImpl<PanelBase>;

public:
    CTournamentLobbyPrizesTabPanelImpl(const CTournamentPanelParts& parts, std::uint32_t id)
        : Base(parts), ITournamentLobbyPrizesTabPanel(Base::kind(), id) {}

    gui::IZevazPanel* panel() override { return this; }
    CStringUtf8 getLayoutPath() const override { return "/tournamentlobbyprizestab"; }
    // The id is a member of the interface class, so it is handed to the base for the switch; the
    // base reads it back through tabTournamentId.
    void setTournamentId(std::uint32_t id) override { this->switchTournament(tournamentId, id); }

    // Only sends the request. The rows arrive later as a notification, which onTabNotification
    // recognises by the sink address given here. Without a tournaments store no request goes out
    // and the present rows stay.
    void requestPrizes() override {
        if (tournaments)
            tournaments->requestTournamentPrizes(tournamentId, sinkAddress());
    }

    // Creates the windows for labels that the interface's constructor made as bare objects. Skins
    // may lack some of them, which is why updatePrizes asks isCreated before touching a label.
    void createControls() override {
        PanelBase::createControls();
        gui::CResLoader& loader = this->getResLoader();
        // A null key gives a label without text, for values filled in by updatePrizes; captions
        // get their localized text here.
        const auto bind = [&](scl::IStatic& label, const char* node, const char* key) {
            loader.createStatic(this, -1, this->nodePath(node), 0,
                                key ? this->getString(key) : CStringUtf8(), &label);
        };
        // Runs related binds under one handler. A node that throws ends its own group only: labels
        // bound before it in that group stay, the ones after it get no window, and the next groups
        // still run.
        const auto group = [](auto steps) {
            try {
                steps();
            } catch (const kel::base::xml::EXmlException&) {
                // A group missing from the skin stays without windows.
            }
        };
        group([&] {
            bind(*prizePoolValue, "/lblprizepool", nullptr);
            bind(*prizePoolCaption, "/lblprizepoolcap", "dlg.tournament-lobby.lbl-prize-pool");
            bind(*prizePoolImage, "/lblprizepoolimg", nullptr);
            const scl::CPosition value = prizePoolValue->control().position();
            const scl::CPosition image = prizePoolImage->control().position();
            // The image counts as attached to the value when the top left corner of either
            // rectangle lies in the other. A value at 10,10 sized 100 by 20 with an image at 50,12
            // qualifies. This is read from the layout's positions, before updatePrizes moves the
            // image, and decides whether it is moved at all.
            imageFollowsValue = value.contains(image.topLeft()) || image.contains(value.topLeft());
        });
        group([&] {
            bind(*prizePlacesValue, "/lblprizeplacesnum", nullptr);
            bind(*prizePlacesCaption, "/lblprizeplacesnumcap",
                 "dlg.tournament-lobby.lbl-prize-places-num");
        });
        group([&] {
            bind(*regPrizePoolValue, "/lblregprizepool", nullptr);
            bind(*regPrizePoolCaption, "/lblregprizepoolcap",
                 "dlg.tournament-lobby.lbl-reg-prize-pool");
        });
        group([&] {
            bind(*bountyPrizePoolValue, "/lblbountyprizepool", nullptr);
            bind(*bountyPrizePoolCaption, "/lblbountyprizepoolcap",
                 "dlg.tournament-lobby.lbl-bounty-prize-pool");
        });
        group([&] {
            bind(*bountyAwardsValue, "/lblbountyawards", nullptr);
            bind(*bountyAwardsCaption, "/lblbountyawardscap",
                 "dlg.tournament-lobby.info-tourn-knockout-reward-common");
        });
        // The two headers go together: if either fails, the one already created is destroyed, so
        // that no single header stands over the list.
        try {
            bind(*placeHeader, "/lblcapplace",
                 "dlg.tournament-lobby.lst-prize-distribution.hdr.place");
            bind(*prizeHeader, "/lblcapprize",
                 "dlg.tournament-lobby.lst-prize-distribution.hdr.prize");
        } catch (const kel::base::xml::EXmlException&) {
            for (scl::IStatic* header : {placeHeader.get(), prizeHeader.get()})
                if (header->window().isCreated())
                    header->window().destroyWindow();
        }
        // Asked for beforehand instead of caught: the label is optional, and without it
        // updatePrizes keeps showing the list even for a shared prize text.
        if (this->controlExists("/lblprizedistributioninfo", distributionInfo->window()))
            bind(*distributionInfo, "/lblprizedistributioninfo", nullptr);
        loader.createTouchedListView(this, kListId, this->nodePath("/list"), 0,
                                     distributionList.get());
    }

    int getItemCount(scl::ITouchedListView* view) override {
        return view == distributionList.get() ? static_cast<int>(prizes.size()) : 0;
    }
    void prepareCell(scl::ITouchedListView* view, int row, int, bool,
                     scl::CTouchedListViewCellData& cell) override {
        // The row is checked against the current vector, which updatePrizes replaces with each
        // reply and which may have become shorter.
        if (view != distributionList.get() || row < 0 ||
            static_cast<std::size_t>(row) >= prizes.size())
            return;
        const CTournamentPrizeDistribution& prize = prizes[static_cast<std::size_t>(row)];
        cell.leftText = prizeTabPlaces(prize, *this);
        // The prize text needs currency and ticket data from the tournament's record. If the store
        // has no record for this id, the cell shows the places and leaves the prize blank.
        const CTournamentInfoEx record = this->record();
        if (record.id == tournamentId)
            cell.rightText = prizeTabPrize(prize, record, *this);
    }
    void onCellClicked(scl::ITouchedListView* view, int, int, const scl::CPoint&) override {
        if (view == distributionList.get())
            distributionList->clearSelectionNow();
    }

    // Takes over a new distribution and redraws the whole tab from it and the current record. Rows
    // that award nothing are dropped first, so the list and the count of paid places work on the
    // same reduced set. The pool and bounty labels come from the record, so they are renewed even
    // when the list is empty.
    void updatePrizes(const std::vector<CTournamentPrizeDistribution>& list) override {
        prizes.clear();
        for (const CTournamentPrizeDistribution& row : list)
            if (row.mainPrizeAmount > 0 || row.secondPrizeAmount > 0 || row.satteliteTicket ||
                row.fiftyFiftyPrizePer100Chips != 0 || row.specialPrize)
                prizes.push_back(row);
        // The vector is final at this point; the reload reads its size and rows through
        // getItemCount and prepareCell.
        if (created(*distributionList))
            distributionList->reload(-1);
        const CTournamentInfoEx r = this->record();
        const CStringUtf8 none = this->getString("common-string.none-value");
        if (prizePoolValue->window().isCreated()) {
            const CStringUtf8 pool = formatTournamentPrizePool(r);
            prizePoolValue->window().setText(pool.isEmpty() ? none : pool);
        }
        // The regular and the bounty pool are shown as a pair only with a bounty pool above zero;
        // otherwise the total pool label says enough and both are hidden with their captions.
        const bool bounty = r.bountyPrizePool > 0;
        setPair(*regPrizePoolValue, *regPrizePoolCaption, formatTournamentPrizePoolShort(r), none,
                bounty);
        setPair(*bountyPrizePoolValue, *bountyPrizePoolCaption,
                moneyText(r.bountyPrizePool, r.bnty_MoneyType), none, bounty);
        if (bountyAwardsValue->window().isCreated()) {
            // A tournament without knockouts gives a bare line break: no awards row then.
            const CStringUtf8 awards = formatKnockoutReward(r, false).trimmed();
            setPair(*bountyAwardsValue, *bountyAwardsCaption, awards, {}, !awards.isEmpty());
        }
        // Comes after the pool text has been set, because the image's place depends on the width
        // of that text.
        if (prizePoolImage->window().isCreated()) {
            prizePoolImage->control().setToolTip(this->getStringWithArg1(
                "dlg.tournament-lobby.lbl-tip-val", prizePoolTipLines(r, *this)));
            if (imageFollowsValue && prizePoolValue->window().isCreated())
                placeImageBehindValue();
        }
        if (prizePlacesValue->window().isCreated())
            prizePlacesValue->window().setText(formatPlacesPaid(prizes, *this));
        // For some tournaments one explanatory text replaces the table. That needs both a key and
        // a label to hold the text; with either absent the table stays visible.
        const CStringUtf8 sharedKey = timeLimitPrizeTextKey(r);
        const bool shared = !sharedKey.isEmpty() && distributionInfo->window().isCreated();
        if (created(*distributionList))
            distributionList->listWindow()->show(!shared);
        // The headers and the places count describe the table, so they are shown and hidden along
        // with it.
        for (scl::IStatic* label : {prizePlacesCaption.get(), prizePlacesValue.get(),
                                    placeHeader.get(), prizeHeader.get()})
            if (label->window().isCreated())
                label->window().show(!shared);
        if (shared) {
            distributionInfo->window().setText(this->getString(sharedKey));
            // Both branches set the visibility, since the same panel can go from one tournament
            // with a shared text to another without it and back.
            distributionInfo->window().show(true);
        } else if (distributionInfo->window().isCreated()) {
            distributionInfo->window().setText({});
            distributionInfo->window().show(false);
        }
    }

protected:
    void reloadTab() override { requestPrizes(); }
    std::uint32_t tabTournamentId() const override { return tournamentId; }
    void onTabNotification(const cdm::CNotification& n) override {
        // An update says only that something changed, so the distribution is requested again; the
        // labels follow when the reply comes.
        if (this->isOwn(n, ln::kTournamentUpdated)) {
            requestPrizes();
        } else if (n.kind() == ln::kResponse && n.request() &&
                   n.request()->typeId() == CTournamentInfoDialog::kPrizeRequest &&
                   this->sink().isAddressed(&n) && n.reply() &&
                   n.reply()->typeId() == CTournamentInfoDialog::kPrizeReply) {
            namespace k = keys::TournamentPrizeDistributionResponse;
            std::vector<CTournamentPrizeDistribution> rows;
            // The reply's table is keyed; the rows are taken in the table's order and the keys are
            // not used further.
            for (const auto& item : n.reply()->get(k::distributionTable))
                rows.push_back(item.second);
            updatePrizes(rows);
        }
    }

private:
    // The cast selects the sink's base subobject. With several bases its address can differ from
    // that of the panel, and once it is a plain void pointer the compiler can no longer adjust it.
    const void* sinkAddress() const {
        return static_cast<const cc::IQueuedNotificationSink*>(this);
    }
    static bool created(scl::ITouchedListView& list) {
        return list.listWindow() && list.listWindow()->isCreated();
    }
    // Sets a value and shows or hides it with its caption. Without a value window nothing happens,
    // so a caption is never switched by a value that is not there; a value without a caption works
    // alone.
    static void setPair(scl::IStatic& value, scl::IStatic& caption, const CStringUtf8& text,
                        const CStringUtf8& empty, bool visible) {
        if (!value.window().isCreated())
            return;
        value.window().setText(text.isEmpty() ? empty : text);
        value.window().show(visible);
        if (caption.window().isCreated())
            caption.window().show(visible);
    }
};

// ---- levels tab ----

template <class PanelBase>
class CTournamentLobbyLevelsTabPanelImpl : public CTournamentLobbyTabImpl<PanelBase>,
                                           public ITournamentLobbyLevelsTabPanel {
    using Base = CTournamentLobbyTabImpl<PanelBase>;

public:
    CTournamentLobbyLevelsTabPanelImpl(const CTournamentPanelParts& parts, std::uint32_t id)
        : Base(parts), ITournamentLobbyLevelsTabPanel(Base::kind(), id) {}

    gui::IZevazPanel* panel() override { return this; }
    CStringUtf8 getLayoutPath() const override { return "/tournamentlobbylevelstab"; }
    void setTournamentId(std::uint32_t id) override { this->switchTournament(tournamentId, id); }
    // Loads the rows before the window check, so they are ready when the list is created later.
    // The number of rows is limited by kMaxLevels.
    void reloadLevels() override {
        levels = loadLevelRows(this->modelBasics(), this->record(), kMaxLevels);
        if (list->listWindow() && list->listWindow()->isCreated())
            list->reload(-1);
    }

    void createControls() override {
        PanelBase::createControls();
        gui::CResLoader& loader = this->getResLoader();
        createTabCaptions(
            *this,
            {
                {levelCaption.get(), "/lblcaplevel", "dlg.tournament-info.lst-level.hdr.level"},
                {betsCaption.get(), "/lblcapprize", "dlg.tournament-info.lst-level.hdr.bets"},
                {anteCaption.get(), "/lblcapante", "dlg.tournament-info.lst-level.hdr.ante"},
                {minCaption.get(), "/lblcapmin", "dlg.tournament-info.lst-level.hdr.min"},
            });
        loader.createTouchedListView(this, kListId, this->nodePath("/list"), 0, list.get());
        // Emptied before loading, so images of an earlier skin do not remain; prepareCell takes an
        // empty matrix as no highlight.
        currentLevelImages = scl::CImageMatrix();
        loader.loadImageMatrix(this->getLayoutPath(), currentLevelImages, "current-level-bg");
    }

    int getItemCount(scl::ITouchedListView* view) override {
        return view == list.get() ? static_cast<int>(levels.size()) : 0;
    }
    void prepareCell(scl::ITouchedListView* view, int row, int, bool selected,
                     scl::CTouchedListViewCellData& cell) override {
        if (view != list.get() || row < 0 || static_cast<std::size_t>(row) >= levels.size())
            return;
        const CLevelRow& level = levels[static_cast<std::size_t>(row)];
        const CTournamentInfoEx r = this->record();
        const cdm::CTournamentsStore* store = this->parts.tournaments;
        // Marks the level in play. It applies only in states 'S' and 'R' and compares the store's
        // level with the row's levelIndex, both counted from the same base, not with the displayed
        // number, which is one higher.
        if (!currentLevelImages.isEmpty() && (r.state == 'S' || r.state == 'R') && store &&
            store->getLevelInfo(tournamentId).level == level.levelIndex)
            cell.image =
                currentLevelImages.cellAt(0, selected && currentLevelImages.rows() > 1 ? 1 : 0);
        const CLevelTabTexts texts = levelTabTexts(level, r);
        cell.leftText = texts.level;
        cell.leftSubText = texts.blinds;
        if (texts.hasAnte)
            cell.rightText = texts.ante;
        cell.rightSubText = texts.minutes;
    }
    void onCellClicked(scl::ITouchedListView* view, int, int, const scl::CPoint&) override {
        if (view == list.get())
            list->clearSelectionNow();
    }

protected:
    void reloadTab() override { reloadLevels(); }
    std::uint32_t tabTournamentId() const override { return tournamentId; }
    // The level change matters here because the highlighted row moves with it, although the level
    // rows themselves may be the same.
    void onTabNotification(const cdm::CNotification& n) override {
        if (this->isOwn(n, ln::kTournamentUpdated) || this->isOwn(n, ln::kTournamentLevelUpdate) ||
            n.kind() == ln::kConfigUpdated)
            reloadLevels();
    }
};

// Picks the panel base that fits the window kind and returns the new tab through its interface. A
// kind other than Widget or Quick gives null, so callers of the create functions have to test the
// result.
template <template <class> class Tab, class Interface>
Interface* makeTab(int kind, const CTournamentPanelParts& parts, std::uint32_t id) {
    if (kind == scl::IWindow::Widget)
        return new Tab<gui::CWidgetZevazPanel>(parts, id);
    if (kind == scl::IWindow::Quick)
        return new Tab<gui::CQuickZevazPanel>(parts, id);
    return nullptr;
}

}  // namespace

// Only objects are made here. The list gets this interface as its listener, and the helper keeps
// working for the owner passed in, which is the panel under construction.
ITournamentLobbyStatusTabPanel::ITournamentLobbyStatusTabPanel(int kind, gui::IZevazDialog& owner,
                                                               const CTournamentPanelParts& parts,
                                                               std::uint32_t tournamentId)
    : rows(std::make_unique<CTournamentInfoTableHelper>(owner, parts, tournamentId)),
      list(scl::ITouchedListView::create(kind, this, false)) {}

// The helper goes before the list. The panel base is still alive at this point, because bases are
// destroyed in reverse order and it was constructed first.
ITournamentLobbyStatusTabPanel::~ITournamentLobbyStatusTabPanel() {
    rows.reset();
    list.reset();
}

ITournamentLobbyStatusTabPanel* createTournamentLobbyStatusTab(int kind,
                                                               const CTournamentPanelParts& parts,
                                                               std::uint32_t tournamentId) {
    return makeTab<CTournamentLobbyStatusTabPanelImpl, ITournamentLobbyStatusTabPanel>(
        kind, parts, tournamentId);
}

// Returns the image's position moved to just behind the text; only x changes. Points become pixels
// at 96 per inch, and the gap is two thirds of that. With left 100, text width 80 and 12 points:
// 16 pixels, a gap of 10, x = 190. An image 20 wide gets 200 with hAnchor 1 and 210 with hAnchor
// 2, where x stands for its middle or right edge, so its left edge stays at 190.
scl::CPosition imageBehindValue(const scl::CPosition& value, int textWidth, double fontPoints,
                                const scl::CPosition& image) {
    const int pixels = static_cast<int>(fontPoints * 96 / 72);
    scl::CPosition out = image;
    out.x = value.left() + textWidth + (2 * pixels) / 3;
    if (image.hAnchor == 1)
        out.x += image.w / 2;
    else if (image.hAnchor == 2)
        out.x += image.w;
    return out;
}

// Needs a created value label that already holds its final text, since that text is measured. The
// new x is computed from the label and not from the image's old x, so repeated calls do not make
// the image drift.
void ITournamentLobbyPrizesTabPanel::placeImageBehindValue() {
    scl::IWindow& window = prizePoolValue->window();
    const scl::CPosition value = prizePoolValue->control().position();
    // A label of fixed width holds its text somewhere inside: the text's own width counts.
    const int textWidth =
        value.hasWidth ? window.measureText(window.text(), value.w, nullptr).w : value.w;
    prizePoolImage->control().setPosition(imageBehindValue(value, textWidth, window.font().size(),
                                                           prizePoolImage->control().position()));
}

ITournamentLobbyPrizesTabPanel::ITournamentLobbyPrizesTabPanel(int kind, std::uint32_t id)
    : tournamentId(id),
      prizePoolCaption(scl::IStatic::create(kind)),
      prizePoolValue(scl::IStatic::create(kind)),
      prizePoolImage(scl::IStatic::create(kind)),
      regPrizePoolCaption(scl::IStatic::create(kind)),
      regPrizePoolValue(scl::IStatic::create(kind)),
      bountyPrizePoolCaption(scl::IStatic::create(kind)),
      bountyPrizePoolValue(scl::IStatic::create(kind)),
      prizePlacesCaption(scl::IStatic::create(kind)),
      prizePlacesValue(scl::IStatic::create(kind)),
      placeHeader(scl::IStatic::create(kind)),
      prizeHeader(scl::IStatic::create(kind)),
      distributionInfo(scl::IStatic::create(kind)),
      bountyAwardsValue(scl::IStatic::create(kind)),
      bountyAwardsCaption(scl::IStatic::create(kind)),
      distributionList(scl::ITouchedListView::create(kind, this, false)) {}

ITournamentLobbyPrizesTabPanel::~ITournamentLobbyPrizesTabPanel() = default;

ITournamentLobbyPrizesTabPanel* createTournamentLobbyPrizesTab(int kind,
                                                               const CTournamentPanelParts& parts,
                                                               std::uint32_t tournamentId) {
    return makeTab<CTournamentLobbyPrizesTabPanelImpl, ITournamentLobbyPrizesTabPanel>(
        kind, parts, tournamentId);
}

// Places are counted from 0 in the record and from 1 on screen: 0 to 0 gives "1", 3 to 8 gives "4
// - 9". The largest 32-bit value as the end means an open range and shows the localized maximum
// instead of a number. The addition is done in 64 bits, so it cannot wrap to 0.
CStringUtf8 prizeTabPlaces(const CTournamentPrizeDistribution& row, const ILocalizedTexts& texts) {
    const CStringUtf8 from = CStringUtf8::fromUInt64(std::uint64_t{row.placeFrom} + 1);
    if (row.placeFrom == row.placeTo)
        return from;
    const CStringUtf8 to = row.placeTo < 0xFFFFFFFFu
                               ? CStringUtf8::fromUInt64(std::uint64_t{row.placeTo} + 1)
                               : texts.getString("dlg.tournament-info.lst-prize.max");
    return formatWithStrings("%1 - %2", from, to);
}

// Collects the parts of a prize and joins them with " + ". The percentage follows the main amount
// only for distribution 'T', but follows a second prize regardless.
CStringUtf8 prizeTabPrize(const CTournamentPrizeDistribution& row, const CTournamentInfoEx& t,
                          const ILocalizedTexts& texts) {
    std::vector<CStringUtf8> parts;
    const CStringUtf8 main = moneyText(row.mainPrizeAmount, t.MT);
    parts.push_back(t.prizeDistribution == 'T'
                        ? formatWithStrings("%1 (%2%%)", main, row.mainPrizePercent)
                        : main);
    if (row.secondPrizeAmount > 0)
        parts.push_back(formatWithStrings("%1 (%2%%)",
                                          moneyText(row.secondPrizeAmount, t.secondPrizeMoneyType),
                                          row.secondPrizePercent));
    if (row.fiftyFiftyPrizePer100Chips > 0)
        parts.push_back(texts.getStringWithArg1("pokerformatter.fifty-fifty",
                                                moneyText(row.fiftyFiftyPrizePer100Chips, t.MT)));
    if (row.satteliteTicket)
        parts.push_back(formatWithStrings(
            texts.getString("pokerformatter.ticket"), moneyText(t.ticketPrice, t.MT),
            t.grantTicketTName.isEmpty() ? texts.getString("pokerformatter.ticket.default-name")
                                         : t.grantTicketTName));
    if (row.specialPrize)
        parts.push_back(texts.getString("pokerformatter.special-prize"));
    // The main amount was added unconditionally. A zero is dropped when something else is awarded,
    // so a row with just a ticket shows the ticket alone, while a row with no other part keeps its
    // amount and is not blank.
    if (parts.size() >= 2 && row.mainPrizeAmount == 0)
        parts.erase(parts.begin());
    CStringUtf8 text;
    for (std::size_t i = 0; i < parts.size(); ++i)
        text = i == 0 ? parts[i] : text + " + " + parts[i];
    return text;
}

// Gives one line of entrants, or in states 'R' and 'D' a breakdown. For 'D' with 100 registered, 5
// absent and 10 with tickets, it counts 95 entrants and 85 buy-ins. The lines are appended without
// a separator here.
CStringUtf8 prizePoolTipLines(const CTournamentInfoEx& t, const ILocalizedTexts& texts) {
    // The counts are differences of separately reported numbers and can fall below zero for a
    // moment; they are held at 0, as the unsigned conversion would turn -1 into a huge number.
    const auto line = [&](const char* key, std::int64_t count) {
        return texts.getStringWithNumber(
            key, static_cast<std::uint64_t>(std::max<std::int64_t>(count, 0)));
    };
    // Widened to signed 64 bits, so that the subtractions below can go negative instead of
    // wrapping.
    const std::int64_t registered = t.numRegistered;
    const std::int64_t absent = t.numPlayersNotParticipated;
    if (t.state != 'R' && t.state != 'D')
        return line("dlg.tournament-lobby.prize-tip-entrants", registered);
    CStringUtf8 text = line("dlg.tournament-lobby.prize-tip-entrants",
                            t.state == 'R' ? std::int64_t{t.numPlayers} : registered - absent);
    text.append(line("dlg.tournament-lobby.prize-tip-num-buyins-made",
                     registered - t.numPlayersWithTickets - absent));
    // Rebuys and add-ons get a line only when the tournament offers them, even if the number is
    // still 0.
    if (t.tournamentFlags & tournament_flags::kRebuys)
        text.append(line("dlg.tournament-lobby.prize-tip-num-rebuy-made", t.numberOfRebuyMade));
    if (t.tournamentFlags & tournament_flags::kAddOn)
        text.append(line("dlg.tournament-lobby.prize-tip-num-addon-made", t.numberOfAddonMade));
    return text;
}

ITournamentLobbyLevelsTabPanel::ITournamentLobbyLevelsTabPanel(int kind, std::uint32_t id)
    : tournamentId(id),
      levelCaption(scl::IStatic::create(kind)),
      betsCaption(scl::IStatic::create(kind)),
      anteCaption(scl::IStatic::create(kind)),
      minCaption(scl::IStatic::create(kind)),
      list(scl::ITouchedListView::create(kind, this, false)) {}

ITournamentLobbyLevelsTabPanel::~ITournamentLobbyLevelsTabPanel() = default;

ITournamentLobbyLevelsTabPanel* createTournamentLobbyLevelsTab(int kind,
                                                               const CTournamentPanelParts& parts,
                                                               std::uint32_t tournamentId) {
    return makeTab<CTournamentLobbyLevelsTabPanelImpl, ITournamentLobbyLevelsTabPanel>(
        kind, parts, tournamentId);
}

// Makes the texts of one level row. The level and the stakes come from the row, while the minutes
// come from the tournament and are therefore the same in all rows.
CLevelTabTexts levelTabTexts(const CLevelRow& row, const CTournamentInfoEx& t) {
    CLevelTabTexts texts;
    texts.level = CStringUtf8::fromInt64(std::int64_t{row.levelIndex} + 1);
    // The listed letters show the row's amount alone, the others show it with its double: 50
    // becomes "50" or "50 / 100".
    texts.blinds = hasLetter("NFUILM", t.GT)
                       ? moneyText(row.smallBlind, 'T')
                       : formatWithStrings("%1 / %2", moneyText(row.smallBlind, 'T'),
                                           moneyText(2 * row.smallBlind, 'T'));
    // The caller leaves the ante cell empty when this is false, which differs from an ante of
    // zero: that one is still written.
    texts.hasAnte = hasLetter("HOPDBECXGYJ6KQ1234", t.GT);
    if (texts.hasAnte)
        texts.ante = moneyText(row.anteAmount, 'T');
    // The level time is signed on the wire's meaning: a negative one shows with a minus.
    const std::int64_t seconds = static_cast<std::int32_t>(t.lvlTime);
    texts.minutes =
        CStringUtf8(seconds < 0 ? "-" : "") + CStringUtf8::fromInt64(std::llabs(seconds) / 60);
    return texts;
}

}  // namespace Zevaz::forms
