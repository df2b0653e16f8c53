/*
 * Shows a lobby filter as lists of check-marked rows, and writes each click back into that filter.
 * Rows are not kept: rowsOf builds them from the filter whenever a list asks for its count, a cell
 * or a click, so a row index means the same in all three. A click goes through clickRow to the
 * matching set or flag, and a real change is then saved, reported and announced by notifyOfKind.
 * The list and caption objects exist from construction, but their windows only after
 * createControls, and only where the layout has them, which is why most methods test isCreated
 * first. Expanding and collapsing works on a control group that createControls rebuilds.
 */
#include "lobby/filterpanels/CombinedPanels.h"

#include <QString>

#include <algorithm>

#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "lobby/lists/ListPresentation.h"
#include "services/settings/AppSettings.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::int32_t kReady = 6;
constexpr std::int32_t kConfigUpdated = 13;
constexpr std::int32_t kTablesGameTypeChanged = 65;
// Row values of the hide-options list. They name flags, not members of a set, and applyOwnRow
// takes a value other than kHideFullRow as the empty-tables row.
constexpr std::int32_t kHideFullRow = 1;
constexpr std::int32_t kHideEmptyRow = 2;

// The rows show in this order, while the values run the other way: 4 is low and 1 is ultra. The
// criterion popups write the same numbers into the same set, so the two must agree.
const std::vector<CValueTextDef> kStakesRows = {
    {0, "chk-all"}, {4, "chk-low"}, {3, "chk-medium"}, {2, "chk-high"}, {1, "chk-ultra"}};
const std::vector<CValueTextDef> kSubTypeRows = {{0, "chk-all"},
                                                 {1, "chk-regular"},
                                                 {4, "chk-satellite"},
                                                 {2, "chk-freeroll"},
                                                 {3, "chk-sit-and-go"}};
// The values are members of tournamentStatesEx, letters apart from the 0 of the all row. Capital
// and small letters differ, so 'D' is completed and 'd' is in one day.
const std::vector<CValueTextDef> kStateRows = {
    {0, "chk-all"},         {'G', "chk-registering"}, {'l', "chk-late-registration"},
    {'h', "chk-in-1-hour"}, {'d', "chk-in-1-day"},    {'R', "chk-running"},
    {'D', "chk-completed"}};

}  // namespace

// Finishing does not delete the panel, so its lifetime is left to the code that made it. The two
// lists shared by both kinds of filter are added here, ahead of the subclass's own, since the base
// constructor runs first.
CFilterCombinedPanelBase::CFilterCombinedPanelBase(cdm::CClientDataModel* dataModel,
                                                   cc::CNotificationPump* pump,
                                                   FilterChanged changed,
                                                   LayoutChanged onLayoutChanged)
    : IFilterPanel(std::move(changed)),
      CWidgetZevazPanel(dataModel, pump, nullptr, false),
      m_onLayoutChanged(std::move(onLayoutChanged)),
      m_expand(scl::IButton::create(scl::IWindow::Widget, this)),
      m_collapse(scl::IButton::create(scl::IWindow::Widget, this)),
      m_bottomAnchor(scl::IStatic::create(scl::IWindow::Widget)) {
    setDeleteWhenFinished(false);
    addList(kGameTypeList, "/game-type-list", "/lbl-game-type-caption");
    addList(kStakesList, "/stakes-list", "/lbl-stakes-caption");
}

CFilterCombinedPanelBase::~CFilterCombinedPanelBase() = default;

// Makes the objects only, without windows. The paths are kept as bare pointers, so they must
// outlive the panel, as string literals do.
void CFilterCombinedPanelBase::addList(int id, const char* listPath, const char* captionPath) {
    CListEntry added{id, listPath, captionPath, nullptr, nullptr};
    added.list = scl::ITouchedListView::create(scl::IWindow::Widget, this, false);
    added.caption = scl::IStatic::create(scl::IWindow::Widget);
    m_lists.push_back(std::move(added));
}

CFilterCombinedPanelBase::CListEntry* CFilterCombinedPanelBase::entry(int listId) {
    for (CListEntry& e : m_lists)
        if (e.id == listId)
            return &e;
    return nullptr;
}

const CFilterCombinedPanelBase::CListEntry* CFilterCombinedPanelBase::entry(int listId) const {
    return const_cast<CFilterCombinedPanelBase*>(this)->entry(listId);
}

// Null both for an unknown id and for a list the layout left out. Callers rely on the second case:
// ownsStakesCriterion answers from it whether this panel really shows the stakes.
scl::ITouchedListView* CFilterCombinedPanelBase::list(int listId) const {
    const CListEntry* e = entry(listId);
    return e && e->list->listWindow()->isCreated() ? e->list.get() : nullptr;
}

scl::IStatic* CFilterCombinedPanelBase::listCaption(int listId) const {
    const CListEntry* e = entry(listId);
    return e && e->caption->window().isCreated() ? e->caption.get() : nullptr;
}

CStringUtf8 CFilterCombinedPanelBase::keyPrefix() const {
    const bool tournaments = filter ? isTournamentsFilter() : showsTournaments();
    return tournaments ? "dlg.tournaments-filter-panel." : "dlg.tables-filter-panel.";
}

// The lists are reloaded in the same guarded step as the layout, once the base has run its own
// part.
void CFilterCombinedPanelBase::loadLayout() {
    layOutOrClose([this] {
        CWidgetZevazPanel::loadLayout();
        refreshFromFilter();
    });
}

// The order matters here. The group is emptied first because createListEntry adds its members
// again, and a second layout would otherwise add to the old ones. The buttons come before the
// lists because the place of a caption is compared with the collapse button, and the group's
// offset is worked out last, when the members and the anchor are known.
void CFilterCombinedPanelBase::createControls() {
    clearControlGroup();
    CWidgetZevazPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    const CStringUtf8 prefix = keyPrefix();
    if (controlExists("/btn-expand", m_expand->window()))
        loader.createButton(this, -1, nodePath("/btn-expand"), 11, getString(prefix + "btn-expand"),
                            m_expand.get());
    if (controlExists("/btn-collapse", m_collapse->window()))
        loader.createButton(this, -1, nodePath("/btn-collapse"), 11,
                            getString(prefix + "btn-collapse"), m_collapse.get());
    // The fitted boxes are copies made from the check images, so they are dropped together with
    // them. Otherwise checkBox would go on returning a picture of the former layout wherever the
    // place kept its size.
    m_checkImages.clear();
    for (CFittedBox& box : m_fittedBoxes)
        box = CFittedBox();
    CStringUtf8 file;
    // The pictures are optional. Without the attribute, or with a path that comes back empty, no
    // cell exists and a checked row is told only by its text colour.
    if (loader.getAttributeIfPresent(getLayoutPath(), "item-checkbox", file)) {
        // The file lies where the layout node's pictures lie.
        const CStringUtf8 full =
            loader.confinedFullPath(loader.nodeResourcePath(getLayoutPath()) + file);
        // One file holds both marks: cell (0, 0) is the unchecked box and cell (0, 1) the checked
        // one, as prepareCell and checkBox read them.
        if (!full.isEmpty())
            m_checkImages.load(QString::fromUtf8(full.c_str()), 1, 2);
    }
    loader.createStatic(this, -1, nodePath("/lbl-bottom-anchor"), 0, {}, m_bottomAnchor.get());
    for (CListEntry& e : m_lists)
        createListEntry(e);
    // With no list in the layout the group stays empty, and there is nothing to anchor or move.
    if (!groupControls().empty()) {
        setGroupAnchor(m_bottomAnchor->control().controlWindow());
        recomputeGroupOffset();
    }
}

void CFilterCombinedPanelBase::createListEntry(CListEntry& e) {
    gui::CResLoader& loader = getResLoader();
    // A layout without this list must not keep a caption from an earlier one, so a caption window
    // that is still there is destroyed.
    if (!controlExists(e.listPath, *e.list->listWindow())) {
        if (e.caption->window().isCreated())
            e.caption->window().destroyWindow();
        return;
    }
    // The entry's id becomes the control id. The list callbacks receive only the view and find
    // their rows by that id.
    loader.createTouchedListView(this, e.id, nodePath(e.listPath), 0, e.list.get());
    // The text key is the path without its slash: "/lbl-stakes-caption" becomes
    // "dlg.tables-filter-panel.lbl-stakes-caption" for a tables filter.
    loader.createStatic(this, -1, nodePath(e.captionPath), 0,
                        getString(keyPrefix() + CStringUtf8(e.captionPath + 1)), e.caption.get());
    const bool collapse = m_collapse->window().isCreated();
    // A caption joins the group only when it starts at or below the bottom of the collapse button.
    // With the button at top 10 and height 30, a caption at 40 joins and one at 12 stays out, as
    // it stands beside the button. The visibility of those left out is set in finishGroupToggle.
    // Without a collapse button each caption joins.
    if (!collapse ||
        e.caption->window().getFrameRect().top() >=
            m_collapse->window().getFrameRect().top() + m_collapse->window().getFrameRect().h)
        addGroupControl(&e.caption->window());
    addGroupControl(e.list->listWindow());
}

// The two buttons exclude each other: the expand button shows only while the group is collapsed,
// the collapse button only while it is expanded.
void CFilterCombinedPanelBase::refresh() {
    CWidgetZevazPanel::refresh();
    const bool expanded = isGroupExpanded();
    if (m_expand->window().isCreated())
        m_expand->window().show(!expanded);
    if (m_collapse->window().isCreated())
        m_collapse->window().show(expanded);
}

// Runs the base part first, so that the lists already have their new visibility when the captions
// copy it. This also covers the captions that createListEntry kept out of the group. The layout
// callback comes last and so finds the panel in its final state.
void CFilterCombinedPanelBase::finishGroupToggle(bool collapsed) {
    CWidgetZevazPanel::finishGroupToggle(collapsed);
    refreshFromFilter();
    for (CListEntry& e : m_lists)
        if (e.caption->window().isCreated() && e.list->listWindow()->isCreated())
            e.caption->window().show(e.list->listWindow()->isVisible());
    if (m_onLayoutChanged)
        m_onLayoutChanged(this);
}

bool CFilterCombinedPanelBase::ownsStakesCriterion() const {
    return list(kStakesList) != nullptr;
}

// Takes the last part of the layout path and cuts it at the first underscore, then at the first
// hyphen. "/tables_filter_combined_panel" gives "/tables", and the key is
// "Lobby/FiltersVisibility/tables". Renaming the first word of a layout therefore loses the state
// a player has saved.
CStringUtf8 CFilterCombinedPanelBase::visibilityKeySuffix() const {
    std::string path = getLayoutPath().c_str();
    const std::size_t slash = path.rfind('/');
    std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    last = last.substr(0, last.find('_'));
    last = last.substr(0, last.find('-'));
    return CStringUtf8(("/" + last).c_str());
}

CStringUtf8 CFilterCombinedPanelBase::visibilityKey() const {
    return "Lobby/FiltersVisibility" + visibilityKeySuffix();
}

bool CFilterCombinedPanelBase::loadExpandedState() const {
    return cc::CAppSettings().getBool(visibilityKey(), true);
}

void CFilterCombinedPanelBase::onButtonClicked(scl::IButton* button) {
    if (button != m_expand.get() && button != m_collapse.get())
        return;
    // Read before the toggle, because what is saved is the state the click leads to: the opposite
    // of this one.
    const bool expanded = isGroupExpanded();
    toggleControlGroup(false);
    cc::CAppSettings().setBool(visibilityKey(), !expanded);
    stampActivity();
    refresh();
}

// Drops the selection and makes each created list ask for its rows again. It does not read or
// alter the filter itself; that happens in the callbacks.
void CFilterCombinedPanelBase::refreshFromFilter() {
    for (CListEntry& e : m_lists) {
        if (!e.list->listWindow()->isCreated())
            continue;
        e.list->clearSelectionNow();
        e.list->reloadAll();
    }
}

// At most one of the sets is meant to be given, and the signed one wins. With neither, as before a
// filter is set, the rows show unchecked. Values 2, 6, 9 give the rows 0, 2, 6, 9, while a single
// value 6 gives just its own row, as there is nothing to choose between.
std::vector<CCombinedRow> CFilterCombinedPanelBase::valueRows(
    const std::vector<std::int32_t>& values, const utils::TTSignedSet* signedSet,
    const utils::TTUnsignedSet* unsignedSet,
    const std::function<CStringUtf8(std::int32_t)>& text) const {
    auto checked = [&](std::int32_t value) {
        if (signedSet)
            return signedSet->matches(value);
        return unsignedSet && unsignedSet->matches(static_cast<std::uint32_t>(value));
    };
    std::vector<CCombinedRow> rows;
    if (values.size() >= 2)
        rows.push_back({0, text(0), checked(0)});
    for (std::int32_t value : values)
        rows.push_back({value, text(value), checked(value)});
    return rows;
}

// The definitions bring their own all row with value 0, so none is added here as valueRows does.
// Without a set the rows show unchecked.
std::vector<CCombinedRow> CFilterCombinedPanelBase::fixedRows(
    const std::vector<CValueTextDef>& defs, const utils::TTSignedSet* set,
    const CStringUtf8& prefix) const {
    std::vector<CCombinedRow> rows;
    for (const CValueTextDef& def : defs)
        rows.push_back({def.value, getString(prefix + def.key), set && set->matches(def.value)});
    return rows;
}

// The one source of rows for counting, drawing and clicking. Ids not known here go to the subclass
// through ownRows.
std::vector<CCombinedRow> CFilterCombinedPanelBase::rowsOf(int listId) const {
    if (listId == kGameTypeList) {
        // Until the offered game types are given the list is empty, which differs from showing an
        // all row alone.
        if (!offeredGameTypes)
            return {};
        const CStringUtf8 prefix = keyPrefix();
        return valueRows(*offeredGameTypes, filter ? &filter->gameTypes : nullptr, nullptr,
                         [&](std::int32_t letter) {
                             const CValueTextItem item = gameTypeConverter().byValue(letter);
                             const CStringUtf8 key = prefix + (letter == 0 ? "gt.all" : item.key);
                             return hasString(key) ? getString(key)
                                                   : utils::listGameName(letter, *this);
                         });
    }
    // Both kinds of filter keep this choice in stakeTypes, but a tournaments filter words it as
    // buy-ins and a tables filter as blinds.
    if (listId == kStakesList)
        return fixedRows(
            kStakesRows, filter ? &filter->stakeTypes : nullptr,
            isTournamentsFilter() ? "dlg.tournament-buy-in-panel." : "dlg.table-blinds-panel.");
    return ownRows(listId);
}

void CFilterCombinedPanelBase::handleNotification(const cdm::CNotification& notification,
                                                  bool refreshes) {
    // A handler may delete the panel: nothing touches it once its window is gone.
    const QPointer<QObject> guard = windowObject();
    if (refreshes)
        refreshFromFilter();
    // The guard is a local QPointer, so it can still be asked after the window is gone, when the
    // panel's own members could not be.
    if (guard.isNull() || !isLiveDialog(this))
        return;
    CWidgetZevazPanel::onNotification(&notification);
    // Tested a second time because the base handling in between may also end the panel, and
    // refresh reads its buttons.
    if (!guard.isNull() && isLiveDialog(this))
        refresh();
}

// The filter is saved before anyone is told of the change. The callback runs later from a posted
// task, which looks at onFilterChanged and the filter when it runs and not when it is posted.
void CFilterCombinedPanelBase::notifyOfKind(std::int32_t kind) {
    if (filter)
        storeFilter(*filter);
    postTask(
        [this] {
            if (onFilterChanged)
                onFilterChanged(filter);
        },
        true);
    postFilterNotification(modelBasics(), kind);
}

// Applies the click only when there is a filter and the row exists, but in every case gives the
// list its selection back, so a click leaves no highlighted row behind. Choosing the all row while
// the set is already empty changes nothing, and then nothing is saved or announced.
void CFilterCombinedPanelBase::clickRow(int listId, int row) {
    const std::vector<CCombinedRow> rows = rowsOf(listId);
    if (filter && row >= 0 && row < static_cast<int>(rows.size())) {
        const CCombinedRow& clicked = rows[static_cast<std::size_t>(row)];
        bool changed = false;
        if (listId == kGameTypeList)
            changed = toggleValue(filter->gameTypes, clicked.value);
        else if (listId == kStakesList)
            changed = toggleValue(filter->stakeTypes, clicked.value);
        else
            changed = applyOwnRow(listId, clicked);
        if (changed)
            notifyOfKind(isTablesFilter() ? kTablesFilterChanged : kTournamentsFilterChanged);
    }
    // The redraw takes the marks from the changed filter. The selection is only the trace of the
    // click; what is chosen shows through the marks.
    if (scl::ITouchedListView* view = list(listId)) {
        view->listWindow()->refresh();
        view->clearSelectionAnimated();
    }
}

int CFilterCombinedPanelBase::getItemCount(scl::ITouchedListView* view) {
    return static_cast<int>(rowsOf(view->listWindow()->controlId()).size());
}

void CFilterCombinedPanelBase::prepareCell(scl::ITouchedListView* view, int row, int /*column*/,
                                           bool /*selected*/, scl::CTouchedListViewCellData& cell) {
    const std::vector<CCombinedRow> rows = rowsOf(view->listWindow()->controlId());
    // A row beyond the present ones leaves the cell as it came, since the rows may have shrunk
    // after the list counted them.
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return;
    const CCombinedRow& r = rows[static_cast<std::size_t>(row)];
    cell.leftText = r.text;
    const int mark = r.checked ? 1 : 0;
    if (m_checkImages.hasCell(0, mark))
        cell.rightImage = checkBox(*view, mark);
    // The colour of a selected row is used here for a checked one, whichever row was clicked last.
    if (r.checked)
        cell.leftTextColor = view->findStyle({}).selectedTextColor;
}

const scl::CImage& CFilterCombinedPanelBase::checkBox(const scl::ITouchedListView& view, int mark) {
    const scl::CImage& own = m_checkImages.cellAt(0, mark);
    const scl::CPosition& place = view.findStyle({}).rightImage.position;
    // The own picture is used when it already fits, or when either size is unknown, so a box is
    // made smaller but not larger.
    if (own.width() <= 0 || own.height() <= 0 || place.w <= 0 || place.h <= 0 ||
        (place.w >= own.width() && place.h >= own.height()))
        return own;
    CFittedBox& fitted = m_fittedBoxes[mark];
    // The fitted copy is kept for each mark and made again only when the place changes, not for
    // each cell drawn.
    if (fitted.image.isNull() || !(fitted.place == scl::CSize(place.w, place.h))) {
        // Made smaller as a whole, so that it stays square.
        const double factor = std::min(static_cast<double>(place.w) / own.width(),
                                       static_cast<double>(place.h) / own.height());
        // The smaller ratio serves both sides: a 40 by 40 box in a place of 30 by 20 gets the
        // factor 0.5 and becomes 20 by 20. Each side keeps at least one pixel, so a tiny place
        // cannot give an empty picture.
        own.scaled(std::max(1, static_cast<int>(own.width() * factor)),
                   std::max(1, static_cast<int>(own.height() * factor)), fitted.image);
        fitted.place = scl::CSize(place.w, place.h);
    }
    return fitted.image;
}

void CFilterCombinedPanelBase::onCellClicked(scl::ITouchedListView* view, int row, int /*column*/,
                                             const scl::CPoint& /*point*/) {
    clickRow(view->listWindow()->controlId(), row);
}

// --- Tables ------------------------------------------------------------------------------------

CTablesFilterCombinedPanel::CTablesFilterCombinedPanel(cdm::CClientDataModel* dataModel,
                                                       cc::CNotificationPump* pump,
                                                       FilterChanged changed,
                                                       LayoutChanged onLayoutChanged)
    : CFilterCombinedPanelBase(dataModel, pump, std::move(changed), std::move(onLayoutChanged)) {
    // These follow the game types and stakes that the base constructor has already added.
    addList(kPlayersList, "/num-players-list", "/lbl-num-players-caption");
    addList(kHideOptionsList, "/hide-options-list", "/lbl-hide-options-caption");
}

std::vector<std::int32_t> CTablesFilterCombinedPanel::allowedSeats() const {
    // Read at each use: a copy taken when the panel was made kept the built-in default when the
    // room's configuration came later.
    const std::vector<std::uint32_t> seats = allowedTableSeats(modelBasics());
    return {seats.begin(), seats.end()};
}

// The seat counts live in an unsigned set, so they go in as valueRows' third argument. The hide
// options have no all row, and both show unchecked while the filter is not a tables filter.
std::vector<CCombinedRow> CTablesFilterCombinedPanel::ownRows(int listId) const {
    if (listId == kPlayersList)
        return valueRows(allowedSeats(), nullptr, filter ? &filter->maxPlayersSet : nullptr,
                         [this](std::int32_t count) {
                             return count == 0 ? getString("dlg.table-size-panel.chk-any")
                                               : CStringUtf8::fromInt32(count);
                         });
    if (listId == kHideOptionsList) {
        const utils::TTFilterTables* tables = tablesFilter();
        return {{kHideFullRow, getString("dlg.tables-filter-panel.chk-hide-full-tables"),
                 tables && tables->hideFull},
                {kHideEmptyRow, getString("dlg.tables-filter-panel.chk-hide-empty-tables"),
                 tables && tables->hideEmpty}};
    }
    return {};
}

// Uses the filter without testing it: clickRow calls this only when there is one.
bool CTablesFilterCombinedPanel::applyOwnRow(int listId, const CCombinedRow& row) {
    if (listId == kPlayersList)
        return toggleValue(filter->maxPlayersSet, row.value);
    utils::TTFilterTables* tables = tablesFilter();
    if (listId != kHideOptionsList || !tables)
        return false;
    // Bound to the filter's own flag, so that the next line changes the filter. A flip is a change
    // each time, hence the plain true.
    bool& flag = row.value == kHideFullRow ? tables->hideFull : tables->hideEmpty;
    flag = !flag;
    return true;
}

void CTablesFilterCombinedPanel::onNotification(const cdm::CNotification* notification) {
    if (!notification)
        return;
    const std::int32_t kind = notification->kind();
    // The allowed seats come with the client configuration, which is announced as ready (6);
    // kind 13 follows only the rules configuration, which a room may never send.
    handleNotification(*notification, kind == kReady || kind == kConfigUpdated ||
                                          kind == kTablesFilterChanged ||
                                          kind == kTablesGameTypeChanged);
}

// --- Tournaments -------------------------------------------------------------------------------

CTournamentsFilterCombinedPanel::CTournamentsFilterCombinedPanel(cdm::CClientDataModel* dataModel,
                                                                 cc::CNotificationPump* pump,
                                                                 FilterChanged changed,
                                                                 LayoutChanged onLayoutChanged)
    : CFilterCombinedPanelBase(dataModel, pump, std::move(changed), std::move(onLayoutChanged)) {
    addList(kSubTypeList, "/sub-type", "/lbl-sub-type-caption");
    addList(kStateList, "/state-list", "/lbl-state-caption");
}

// The sets are null until a tournaments filter is there; the rows then still appear, unchecked.
std::vector<CCombinedRow> CTournamentsFilterCombinedPanel::ownRows(int listId) const {
    const utils::TTFilterTournaments* t = tournamentsFilter();
    if (listId == kSubTypeList)
        return fixedRows(kSubTypeRows, t ? &t->scheduledTypes : nullptr,
                         "dlg.tournament-subtype-panel.");
    if (listId == kStateList)
        return fixedRows(kStateRows, t ? &t->tournamentStatesEx : nullptr,
                         "dlg.tournament-state-panel.");
    return {};
}

// False for another kind of filter or an unknown list, which keeps clickRow from saving and
// announcing.
bool CTournamentsFilterCombinedPanel::applyOwnRow(int listId, const CCombinedRow& row) {
    utils::TTFilterTournaments* t = tournamentsFilter();
    if (!t)
        return false;
    if (listId == kSubTypeList)
        return toggleValue(t->scheduledTypes, row.value);
    if (listId == kStateList)
        return toggleValue(t->tournamentStatesEx, row.value);
    return false;
}

// The filter-changed kind is the one notifyOfKind posts, so a change announced from elsewhere also
// reaches these marks. Other kinds skip the reload but still get the base handling.
void CTournamentsFilterCombinedPanel::onNotification(const cdm::CNotification* notification) {
    if (notification)
        handleNotification(*notification, notification->kind() == kConfigUpdated ||
                                              notification->kind() == kTournamentsFilterChanged);
}

}  // namespace Zevaz::forms
