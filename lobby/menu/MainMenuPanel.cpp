/*
 * Runs a lobby menu panel: it builds the controls for the current page from the skin's layout,
 * feeds the rows in m_items to the touch list and runs a row's callback when it is clicked.
 * Sub-pages become new panels on a shared view stack, while other panels open beside the menu or,
 * with phone layouts, on that stack too. Data model notifications rebuild or redraw the rows, or
 * pop the page. Navigation needs setViewStack and setHostWindow first; until both are set,
 * pushPage gives null. A side panel moves from m_embeddedPanel to m_leavingPanel while it fades
 * out, and is closed once the stack reports it gone.
 */
#include "lobby/menu/MainMenuPanel.h"

#include <QPointer>

#include "app/manager/AppDialogHosts.h"
#include "app/manager/TableWindows.h"
#include "controls/control/Control.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "lobby/shared/LobbyNotifications.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Notification kinds that onMenuNotification compares with kind(), so they must equal the numbers
// the data model posts. The table filter kinds it also handles, 63 and 65, are constants of
// IMainMenuPanel.
constexpr std::int32_t kAuthorizationStateUpdated = 15;
constexpr std::int32_t kAccountUpdated = 16;
constexpr std::int32_t kTablesListUpdated = 20;
constexpr std::int32_t kGameWindowsChanged = 67;
constexpr std::int32_t kCurrenciesUpdate = 78;

// The set is a function-local static, so it exists from the first call on, whatever the order in
// which other statics are initialised.
CMainMenuActions& actionsStore() {
    static CMainMenuActions actions;
    return actions;
}

// A null window gives null, as does a window without a control side; createMenuControls then
// leaves the list's position alone.
scl::IControl* controlOf(scl::IWindow* window) {
    return dynamic_cast<scl::IControl*>(window);
}

}  // namespace

// Replaces the whole set: an action left empty in the new set is gone even if the earlier one had
// it. References got from mainMenuActions() see the new set, since they refer to the same object.
void setMainMenuActions(CMainMenuActions actions) {
    actionsStore() = std::move(actions);
}

const CMainMenuActions& mainMenuActions() {
    return actionsStore();
}

// CMainMenuPanelImpl lists its panel base first, so that base is ready here and its kind() can be
// passed in. The derived class itself is not built yet: menuDialog(), menuPanel() and the other
// pure virtuals must not be called from this constructor.
IMainMenuPanel::IMainMenuPanel(int kind, const CMainMenuLinks& links, std::int32_t page,
                               gui::CGameOptionsHolder* optionsHolder,
                               kel::base::CStringUtf8 layoutPath, bool option)
    : m_links(links),
      m_kind(kind),
      m_page(page),
      m_optionsHolder(optionsHolder),
      m_layoutPath(std::move(layoutPath)),
      m_option(option),
      m_infoBar(scl::IStatic::create(kind)),
      m_infoLabel(scl::IStatic::create(kind)),
      m_showButton(scl::IButton::create(kind, this)),
      m_banner(scl::IBanner::create(kind)),
      m_list(scl::ITouchedListView::create(kind, this, false)) {
    // The menu list stops at its ends: it does not bounce past them.
    m_list->setKineticMode(0);
}

// The derived part is already destroyed here, so only members and the other panels may be used,
// not menuDialog() or menuPanel(). closeLeavingPanel also takes m_leavingWatch off the view stack,
// which would otherwise keep a pointer to a destroyed member.
IMainMenuPanel::~IMainMenuPanel() {
    gui::CWidgetZevazDialog::deletePanel(m_embeddedPanel);
    closeLeavingPanel();
}

std::unique_ptr<IMainMenuPanel> IMainMenuPanel::create(int kind, const CMainMenuLinks& links,
                                                       std::int32_t page,
                                                       gui::CGameOptionsHolder* optionsHolder,
                                                       const CStringUtf8& layoutPath, bool option) {
    // Both classes come from one template and differ only in their panel base.
    if (kind == scl::IWindow::Widget)
        return std::make_unique<CWidgetMainMenuPanel>(links, page, optionsHolder, layoutPath,
                                                      option);
    if (kind == scl::IWindow::Quick)
        return std::make_unique<CQuickMainMenuPanel>(links, page, optionsHolder, layoutPath,
                                                     option);
    return nullptr;
}

// Pages 4 and 9 to 12. Page 13 (mpMyTournaments) already lies outside the range.
bool IMainMenuPanel::isBanneredPage(std::int32_t page) {
    return page == mpGames || (page >= mpCashGamesFilter && page <= mpTournamentsFilter);
}

bool IMainMenuPanel::hasInfoLabel(std::int32_t page) {
    // False for pages 0 to 3, 5 and 6, true for page 4 and from 7 on. createMenuControls gives the
    // info bar's place to the list when this is false.
    return !(page <= mpHome3 || page == mpSettings || page == mpAccount);
}

const char* IMainMenuPanel::infoBarName(std::int32_t page) {
    // Pages 11 to 14 and from 31 on take the tournament bar. Page 30 (mpTemplateRunItTwice) still
    // takes the tables bar; 31 is mpSitAndGoGameType. Inserting a page into the enum shifts these
    // bounds.
    const bool tournaments = (page >= mpSitAndGoFilter && page <= mpGamesAlt) || page > 30;
    return tournaments ? "info-bar-tournaments" : "info-bar-tables";
}

CStringUtf8 IMainMenuPanel::menuLayoutPath() const {
    const gui::CResLoader& loader = menuDialog().getResLoader();
    // A path given by the creator wins and never falls back to the menu's own layouts. With "/x"
    // on page 4 the result is "/x_bannered" if the skin has that node, else "/x"; on page 5 it is
    // "/x" without looking.
    if (!m_layoutPath.isEmpty())
        return isBanneredPage(m_page) && loader.hasNode(m_layoutPath + "_bannered")
                   ? m_layoutPath + "_bannered"
                   : m_layoutPath;
    // The menu's own layouts have phone variants.
    const CStringUtf8 bannered = gui::layoutVariant("/mainmenu_bannered");
    if (isBanneredPage(m_page) && loader.hasNode(bannered))
        return bannered;
    return gui::layoutVariant("/mainmenu");
}

// The same pages as the filter part of isBanneredPage, without mpGames. On these,
// createMenuControls looks for a show button and the second background picture.
bool IMainMenuPanel::isPhoneFilterPage(std::int32_t page) {
    return gui::usesPhoneLayouts() && page >= mpCashGamesFilter && page <= mpTournamentsFilter;
}

CStringUtf8 IMainMenuPanel::text(const CStringUtf8& key) const {
    return menuDialog().getString(key);
}

bool IMainMenuPanel::loggedIn() const {
    // Without a data model the player counts as logged out.
    return m_links.basics && m_links.basics->session().loggedIn;
}

void IMainMenuPanel::postKind(std::int32_t kind) {
    if (m_links.basics)
        m_links.basics->postNotification(kind);
}

void IMainMenuPanel::askMoneyPageCurrencies(const void* requester) {
    // Pages 24, 35 and 40. These are the same three whose rows onMenuNotification rebuilds on
    // kCurrenciesUpdate, so a page added to one test belongs in the other.
    if (!m_links.basics || (m_page != mpTablesMoneyType && m_page != mpSitAndGoMoneyType &&
                            m_page != mpTournamentsMoneyType))
        return;
    m_links.account.requests.requestCurrencyList(requester);
    m_links.account.requests.requestCurrencyExchangeRateList(requester);
}

void IMainMenuPanel::queue(std::function<void()> task) {
    menuDialog().postTask(std::move(task), true);
}

void IMainMenuPanel::menuBox(int icon, const CStringUtf8& message) {
    menuForm().messageBoxAsync(icon, message, "Vostra Zevaz", false, false, {}, false, {});
}

// --- Layout -----------------------------------------------------------------------------

void IMainMenuPanel::createMenuControls(bool formCreated) {
    gui::IZevazDialog& dialog = menuDialog();
    gui::CResLoader& loader = dialog.getResLoader();
    scl::IWindow* form = menuPanel().panelForm().formWindow();
    const CStringUtf8 layout = menuLayoutPath();
    // Tells whether the layout has the named node. If it has not, a control left from an earlier
    // layout is destroyed, so that it does not stay on the form after a change of page or skin.
    const auto created = [&](const CStringUtf8& name, scl::IWindow& control) {
        if (loader.hasNode(dialog.nodePath(name)))
            return true;
        if (control.isCreated())
            control.destroyWindow();
        return false;
    };

    const CStringUtf8 barName = CStringUtf8("/") + infoBarName(m_page);
    if (created(barName, m_infoBar->window()))
        loader.createStatic(form, -1, dialog.nodePath(barName), 0, {}, m_infoBar.get());
    if (hasInfoLabel(m_page)) {
        if (created("/lbl-info", m_infoLabel->window()))
            loader.createStatic(form, -1, dialog.nodePath("/lbl-info"), 0, {}, m_infoLabel.get());
    } else if (m_infoLabel->window().isCreated()) {
        m_infoLabel->window().destroyWindow();
    }

    // Pictures of the earlier layout are dropped before loading, so one the new layout lacks
    // cannot linger. hasSeparator(), for example, decides by whether m_separatorImage is null.
    m_disclosureImage = scl::CImage();
    m_checkImages = scl::CImageMatrix();
    m_ellipsesImage = scl::CImage();
    m_separatorImage = scl::CImage();
    m_markedBackgroundImage = scl::CImage();
    loader.loadImage(layout, m_disclosureImage, "item-disclosure-indicator");
    loader.loadImageMatrix(layout, m_checkImages, "item-checkbox");
    loader.createTouchedListView(form, kListId, dialog.nodePath("/list"), 0, m_list.get());
    loader.loadImage(layout, m_ellipsesImage, "item-ellipses");
    loader.loadImage(layout, m_separatorImage, "item-separator");
    loader.loadImage(layout, m_markedBackgroundImage, "item-bg-marked");

    // Stopped before the banner is rebuilt or destroyed: a page without a banner must not keep the
    // timer of an earlier one.
    form->killTimer(kBannerTimerId);
    CStringUtf8 bannerNode;
    // A skin with a "/banners" node has one banner per page, picked by number: page 4 looks for
    // "/banners/banner[type=4]". On other pages the node name stays empty, and the branch below
    // destroys an existing banner.
    if (isBanneredPage(m_page)) {
        bannerNode =
            loader.hasNode(dialog.nodePath("/banners"))
                ? dialog.nodePath("/banners/banner[type=" + CStringUtf8::fromInt32(m_page) + "]")
                : dialog.nodePath("/banner");
    }
    if (!bannerNode.isEmpty() && loader.hasNode(bannerNode)) {
        // The banner is created hidden; onMenuTimer shows it when the timer started here fires.
        loader.createBanner(form, -1, bannerNode, scl::kFlagHidden, m_banner.get());
        m_links.dialogHosts.initBanner(*m_banner);
        form->setTimer(kBannerTimerId, 500, false);
    } else if (auto* window = dynamic_cast<scl::IWindow*>(m_banner.get());
               window && window->isCreated()) {
        window->destroyWindow();
    }

    // formCreated is true when the form existed before this build, so this is a new layout of a
    // living menu. The side panel sits in the host window, not in this form, and has to be created
    // anew separately.
    if (formCreated && m_embeddedPanel && m_hostWindow &&
        m_embeddedPanel->panelForm().formWindow()->isCreated())
        loader.createPanel(m_hostWindow, -1, 0, m_embeddedPanel);

    // The list keeps one background picture: the second one on the phones' filter pages,
    // which also get their show button there.
    scl::CImageMatrix& background = m_list->images();
    // This test needs the background as loaded. Further down the matrix is cut to a single cell,
    // after which rows() > 1 no longer holds, so the button must come first.
    if (background.rows() > 1 && isPhoneFilterPage(m_page) &&
        loader.hasNode(dialog.nodePath("/btn-show"))) {
        const char* key = m_page == mpSitAndGoFilter      ? "dlg.mainlobby.btn-show-sit-n-go"
                          : m_page == mpTournamentsFilter ? "dlg.mainlobby.btn-show-tournaments"
                                                          : "dlg.mainlobby.btn-show-tables";
        loader.createButton(form, kShowButtonId, dialog.nodePath("/btn-show"), kShowButtonStyle,
                            text(key), m_showButton.get());
    }
    // Keeping a single cell lets the code below and setBackgroundCell use cell (0, 0) on every
    // page. If the split fails, the full matrix stays and cell (0, 0) is its first picture.
    const int backgroundRow = isPhoneFilterPage(m_page) ? 1 : 0;
    if (background.rows() > 1 && background.hasCell(0, backgroundRow)) {
        scl::CImageMatrix single;
        if (single.split(background.cellAt(0, backgroundRow), 1, 1))
            background = single;
    }
    scl::IControl* listControl = controlOf(m_list->listWindow());
    if (m_infoBar->window().isCreated() && listControl) {
        scl::CPosition listPosition = listControl->position();
        // The distance from the bar's top to the list's top: a list at 100 and a bar at 60 give
        // 40. It is measured while the bar still exists, so even a page without an info label has
        // the bar created first and destroyed below.
        const int d = listPosition.top() - m_infoBar->control().position().top();
        if (!hasInfoLabel(m_page)) {
            // The bar's place goes to the list.
            m_infoBar->window().destroyWindow();
            // With the distance of 40, the list moves from 100 up to 60 and keeps its height.
            listPosition.y -= d;
            listControl->setPosition(listPosition);
        } else if (d > 0 && listPosition.h > d) {
            // A list 500 high becomes 460 high, its top unchanged. A list no higher than the
            // distance is left alone, so the height stays above zero.
            listPosition.h -= d;
            listControl->setPosition(listPosition);
            // The list starts d rows lower: its picture loses the rows the bar now covers.
            if (background.hasCell(0, 0)) {
                // With a distance of 40, a picture 600 high keeps its rows from 40 down, 560 in
                // all. One no higher than the distance stays whole, and so does the background if
                // the cut or the split yields nothing.
                const scl::CImage whole = background.cellAt(0, 0);
                if (whole.height() > d) {
                    scl::CImage below;
                    whole.drawInto(scl::CPosition(0, d, whole.width(), whole.height() - d), below,
                                   -1, -1);
                    scl::CImageMatrix cropped;
                    if (!below.isNull() && cropped.split(below, 1, 1))
                        background = cropped;
                }
            }
        }
    }
    m_list->setBackgroundCell(0, 0);
}

void IMainMenuPanel::onMenuTimer(int id) {
    if (id != kBannerTimerId)
        return;
    // The banner may have been destroyed since the timer was set, so its window is checked again.
    if (auto* window = dynamic_cast<scl::IWindow*>(m_banner.get()); window && window->isCreated())
        window->show(true);
}

void IMainMenuPanel::onMenuShown(bool visible) {
    // On the phones my tournaments are a page of their own, left for the games page.
    if (visible && gui::usesPhoneLayouts() && m_page == mpMyTournaments)
        m_page = mpGames;
    // Runs on hiding too, since show() passes both states on; only the page change above is
    // limited to showing.
    buildItems();
    if (m_list->listWindow() && m_list->listWindow()->isCreated())
        m_list->reloadAll();
}

void IMainMenuPanel::onMenuClose() {
    // Called before the panel base's own onClose. The destructor repeats the two panel steps,
    // which find nothing left to do after this.
    menuPanel().panelForm().formWindow()->killTimer(kBannerTimerId);
    gui::CWidgetZevazDialog::deletePanel(m_embeddedPanel);
    closeLeavingPanel();
}

void IMainMenuPanel::onMenuNotification(const cdm::CNotification& notification) {
    switch (notification.kind()) {
        case kAuthorizationStateUpdated:
            if (!loggedIn() && m_page == mpAccount && m_viewStack) {
                scl::IWindow* self = menuPanel().panelForm().formWindow();
                // popTo first removes what lies above this panel, so that the pop after it takes
                // the account page itself and not a page opened from it.
                m_viewStack->popTo(self);
                m_viewStack->pop(true);
            }
            // The home page keeps its row items and only has the list ask for the cells again. The
            // filter and currency pages below call buildItems first, as their rows themselves can
            // change.
            if (m_page == mpHome)
                reloadList();
            break;
        case kAccountUpdated:
            if (m_page == mpHome)
                reloadList();
            break;
        case kTablesListUpdated:
            if (m_page == mpTablesBaseStake) {
                const cdm::IDataModelBasics* basics = m_links.basics;
                // The table list is asked for under two keys, 0 and 1. While either request is
                // pending nothing is rebuilt, so the stakes are not built from half the tables;
                // the notification that finds both done builds them.
                if (basics &&
                    !basics->pendingRequests().isRequestPending(LobbyMessages::kGetTablesList, 0) &&
                    !basics->pendingRequests().isRequestPending(LobbyMessages::kGetTablesList, 1)) {
                    buildItems();
                    reloadList();
                }
            }
            break;
        case kTablesFilterChanged:
        case kTablesGameTypeChanged:
            if (m_page == mpCashGamesFilter || m_page == mpFastFoldFilter) {
                buildItems();
                reloadList();
            }
            break;
        case kGameWindowsChanged:
            // These pages stand only while game windows are open. The pop may end this panel, so
            // nothing of it is used afterwards, and CMainMenuPanelImpl::onNotification checks its
            // guard before going on to the panel base.
            if ((m_page == mpEmptyA || m_page == mpEmptyB) && m_viewStack &&
                m_links.tableWindows.countGameWindows(false) == 0)
                m_viewStack->pop(true);
            break;
        case kCurrenciesUpdate:
            if (m_page == mpTablesMoneyType || m_page == mpSitAndGoMoneyType ||
                m_page == mpTournamentsMoneyType) {
                buildItems();
                reloadList();
            }
            break;
        default:
            break;
    }
}

// --- List protocol -----------------------------------------------------------------------

int IMainMenuPanel::getItemCount(scl::ITouchedListView* view) {
    return view == m_list.get() ? static_cast<int>(m_items.size()) : 0;
}

void IMainMenuPanel::prepareCell(scl::ITouchedListView* view, int row, int /*column*/,
                                 bool selected, scl::CTouchedListViewCellData& cell) {
    // A row index from before a rebuild names nothing.
    if (view != m_list.get() || row < 0 || row >= static_cast<int>(m_items.size()))
        return;
    const MenuItem& item = m_items[static_cast<std::size_t>(row)];
    // A row without a fill function leaves the cell as the list passed it in.
    if (item.fill)
        item.fill(row, selected, cell);
}

void IMainMenuPanel::onCellClicked(scl::ITouchedListView* view, int row, int /*column*/,
                                   const scl::CPoint& /*point*/) {
    if (view != m_list.get() || row < 0 || row >= static_cast<int>(m_items.size()))
        return;
    // The click may destroy this panel along with its list. QPointer turns null when the list's Qt
    // object dies, so the test after the click reads m_list only if it is still there.
    QPointer<QObject> guard(m_list->listWindow() ? m_list->listWindow()->qtObject() : nullptr);
    // The callback may rebuild the items: it runs on its own copy.
    const std::function<void(int)> click = m_items[static_cast<std::size_t>(row)].onClick;
    if (click)
        click(row);
    // A row that keeps its panel open stays selected. If the click leaves no row selected, the
    // side panel belongs to no row any more and is closed.
    if (guard && m_list->selectedIndex() < 0)
        closeEmbeddedPanel();
}

void IMainMenuPanel::clearSelection() {
    if (m_list->listWindow() && m_list->listWindow()->isCreated())
        m_list->clearSelectionAnimated();
}

void IMainMenuPanel::clearSelectionDelayed() {
    if (m_list->listWindow() && m_list->listWindow()->isCreated())
        m_list->clearSelectionDelayed();
}

void IMainMenuPanel::restoreSelection() {
    if (!m_list->listWindow() || !m_list->listWindow()->isCreated())
        return;
    // Returns the highlight to the page's marked row; -1 means the page has none, so the highlight
    // is cleared.
    if (m_selectedRow >= 0)
        m_list->setSelectedIndex(m_selectedRow);
    else
        m_list->clearSelectionAnimated();
}

void IMainMenuPanel::reloadList() {
    if (m_list->listWindow() && m_list->listWindow()->isCreated())
        m_list->reloadAll();
}

// --- Navigation --------------------------------------------------------------------------

IMainMenuPanel* IMainMenuPanel::pushPage(std::int32_t page, const CStringUtf8& title,
                                         const CStringUtf8& extra, bool animated) {
    // A second request for the page already on top returns that panel, so a repeated click does
    // not stack it twice. A top view that is not a menu panel fails the cast and is passed over.
    if (m_viewStack) {
        const std::vector<scl::IWindow*> views = m_viewStack->views();
        if (!views.empty())
            if (auto* top = dynamic_cast<IMainMenuPanel*>(views.back()); top && top->page() == page)
                return top;
    }
    if (!m_viewStack || !m_hostWindow)
        return nullptr;
    gui::CResLoader& loader = menuDialog().getResLoader();
    // The page is laid out at this panel's scale; the reader's own scaling comes back after.
    gui::CScalingStateGuard scaling(loader);
    // The scaling guard above is made before this change, so it can put back the earlier state on
    // every return below.
    if (!loader.isScaled())
        applyMenuScaling();
    // The sub-page gets neither the options holder nor the layout path of this panel, so
    // menuLayoutPath() takes the menu's own layouts for it.
    std::unique_ptr<IMainMenuPanel> next = create(m_kind, m_links, page, nullptr, {}, false);
    if (!next)
        return nullptr;
    // Set before the layout is built, so that the new panel already knows its stack and host when
    // its own code runs during creation.
    next->setViewStack(m_viewStack);
    next->setHostWindow(m_hostWindow);
    scl::IWindow* window = next->menuPanel().panelForm().formWindow();
    try {
        loader.createPanel(m_hostWindow, -1, 0, &next->menuPanel());
    } catch (const kel::base::xml::EXmlException& e) {
        // A layout that fails to parse costs only this page: the message is shown, the half-built
        // window is closed and the caller gets null, as with any page that cannot be pushed.
        menuBox(3, text(e.what()));
        if (window->isCreated())
            next->menuForm().closeForm(-1);
        return nullptr;
    }
    if (!window->isCreated())
        return nullptr;
    const scl::CPosition area = m_hostWindow->clientRect();
    scl::placeWindow(window, scl::CPosition(0, 0, area.w, area.h));
    // Pages 9 to 13 get the general back caption as their second text; any other page repeats its
    // title there.
    const bool filterPage = page >= mpCashGamesFilter && page <= mpMyTournaments;
    auto info = std::make_unique<scl::ViewInfo>(
        title, filterPage ? text("common-string.button.back") : title, extra);
    // window and next point to the same object through different bases. Once push has taken the
    // window, next must give up its claim, or the panel would be deleted twice.
    IMainMenuPanel* raw = next.get();
    m_viewStack->push(std::unique_ptr<scl::IWindow>(window), std::move(info), animated);
    next.release();  // the view stack owns it now (or has deleted a refused one)
    // A refused panel may be deleted by now. Only addresses are compared here, and raw is handed
    // out only when its window is really on top.
    const std::vector<scl::IWindow*> views = m_viewStack->views();
    return !views.empty() && views.back() == window ? raw : nullptr;
}

void IMainMenuPanel::switchPage(std::int32_t page) {
    if (page == m_page)
        return;
    scl::IWindow* self = menuPanel().panelForm().formWindow();
    // The window stays the same while its content becomes another page, so the stack's listeners
    // are told of a leave and a return by hand. The leave is reported while m_page still names the
    // old page, the return once the new rows are in place.
    if (m_viewStack)
        m_viewStack->reportDisappear(true, self, false);
    if (m_viewStack)
        m_viewStack->reportDisappear(false, self, false);
    m_page = page;
    buildItems();
    reloadList();
    if (m_viewStack) {
        m_viewStack->reportAppear(true, self, m_viewStack->topInfo(), false);
        m_viewStack->reportAppear(false, self, m_viewStack->topInfo(), false);
    }
}

void IMainMenuPanel::showEmbeddedPanel(std::unique_ptr<gui::IZevazPanel> panel, bool animated) {
    if (!panel || !m_hostWindow)
        return;
    gui::IZevazPanel* raw = panel.release();
    // The panel has left its unique_ptr by now, and placePanel gives null when it could not be
    // made. In that case the current side panel stays, since it is replaced only further down.
    gui::IZevazPanel* placed = placePanel(m_hostWindow, raw);
    if (!placed)
        return;
    // The phones have no room beside the menu: the panel goes onto the view stack, titled by
    // the chosen row, else by its own caption.
    if (gui::usesPhoneLayouts() && m_viewStack) {
        const scl::ViewInfo* top = m_viewStack->topInfo();
        CStringUtf8 title = top ? top->title : CStringUtf8();
        const int row = m_list->selectedIndex();
        // The title is read by filling a scratch cell through the row's own fill function, so it
        // matches the list. A selected row with an empty text keeps the title of the current top
        // view; the panel's caption is tried only when no valid row is selected.
        if (row >= 0 && row < getItemCount(m_list.get())) {
            scl::CTouchedListViewCellData cell;
            prepareCell(m_list.get(), row, 0, true, cell);
            if (!cell.leftText.isEmpty())
                title = cell.leftText;
        } else if (const auto* dialog = dynamic_cast<const gui::IZevazDialog*>(placed)) {
            if (!dialog->getCaption().isEmpty())
                title = dialog->getCaption();
        }
        // Must come after the title is taken, which depends on the selected row.
        clearSelectionDelayed();
        scl::IWindow* window = placed->panelForm().formWindow();
        const scl::CPosition area = m_hostWindow->clientRect();
        scl::placeWindow(window, scl::CPosition(0, 0, area.w, area.h));
        // The stack owns the panel from here. m_embeddedPanel is not set, so closeEmbeddedPanel
        // and the fading steps do not concern it.
        m_viewStack->push(std::unique_ptr<scl::IWindow>(window),
                          std::make_unique<scl::ViewInfo>(title, text("common-string.button.back"),
                                                          CStringUtf8()),
                          animated);
        return;
    }
    // The earlier side panel goes only now that the new one has been placed.
    gui::CWidgetZevazDialog::deletePanel(m_embeddedPanel);
    m_embeddedPanel = placed;
    if (!placed->panelForm().formWindow()->isVisible())
        placed->panelForm().formWindow()->show(true);
}

void IMainMenuPanel::closeEmbeddedPanel() {
    // The settings page keeps its side panel even when no row is selected.
    if (gui::usesPhoneLayouts() || !m_embeddedPanel || m_page == mpSettings)
        return;
    if (m_viewStack) {
        const std::vector<scl::IWindow*> views = m_viewStack->views();
        // The bottom view of the stack decides, not this panel: under a root menu on pages 9 to 14
        // the side panel stays, also for sub-pages opened from it.
        if (!views.empty())
            if (auto* root = dynamic_cast<IMainMenuPanel*>(views.front());
                root && root->page() >= mpCashGamesFilter && root->page() <= mpGamesAlt)
                return;
    }
    scl::IWindow* window = m_embeddedPanel->panelForm().formWindow();
    if (!window->isCreated() || !window->isVisible())
        return;
    // A panel still fading from an earlier close goes now; only one is ever on its way out.
    closeLeavingPanel();
    // Moved only after closeLeavingPanel, which empties m_leavingPanel and removes the watch. The
    // watch is therefore added after that call, and before the fade starts, so that no report is
    // missed.
    m_leavingPanel = m_embeddedPanel.release();
    if (!m_viewStack) {
        closeLeavingPanel();
        return;
    }
    // The view stack fades the panel out and reports it gone; it is closed then.
    m_viewStack->addListener(&m_leavingWatch);
    m_viewStack->fadeOutView(window);
}

void IMainMenuPanel::onEmbeddedPanelHidden(scl::IWindow* view) {
    // The watch hears of every view that disappears from the stack, so any window but the leaving
    // panel's is ignored.
    if (gui::usesPhoneLayouts() || !m_leavingPanel ||
        view != m_leavingPanel->panelForm().formWindow())
        return;
    closeLeavingPanel();
}

void IMainMenuPanel::closeLeavingPanel() {
    if (m_viewStack)
        m_viewStack->removeListener(&m_leavingWatch);
    // The reference is emptied before the closing starts, so a repeated call finds nothing and
    // returns.
    gui::IZevazPanel* leaving = m_leavingPanel.release();
    if (!leaving)
        return;
    // The panel's own task queue closes it on a later turn (result 0); it then deletes itself.
    if (auto* dialog = dynamic_cast<gui::IZevazDialog*>(leaving)) {
        scl::IForm* form = &leaving->panelForm();
        // The task captures the form and not this menu, which may be destroyed before the task
        // runs.
        dialog->postTask([form] { form->closeForm(0); }, true);
    } else {
        gui::CWidgetZevazDialog::deletePanel(leaving);
    }
}

// --- The menu's own navigation controller ---------------------------------------------------

std::unique_ptr<INavigationControllerPanel> IMainMenuNavControllerPanel::create(
    int kind, const CMainMenuLinks& links, const CStringUtf8& caption, std::int32_t page) {
    std::unique_ptr<INavigationControllerPanel> controller;
    if (kind == scl::IWindow::Widget)
        controller = std::make_unique<CMainMenuNavControllerPanelImpl<gui::CWidgetZevazPanel>>(
            links.dataModel, links.pump, false);
    else if (kind == scl::IWindow::Quick)
        controller = std::make_unique<CMainMenuNavControllerPanelImpl<gui::CQuickZevazPanel>>(
            links.dataModel, links.pump, false);
    // An unknown kind ends here, so the menu created next is of a known kind and not null.
    if (!controller)
        return nullptr;
    std::unique_ptr<IMainMenuPanel> menu =
        IMainMenuPanel::create(kind, links, page, nullptr, {}, false);
    // Kept because release() empties menu, while the stack and host are set after the controller
    // has taken the panel.
    IMainMenuPanel* root = menu.get();
    controller->setRootView(std::unique_ptr<gui::IZevazPanel>(&menu.release()->menuPanel()),
                            caption);
    // The stack and the host window both belong to the controller, so the root menu gets them from
    // it. Later pages inherit them through pushPage.
    root->setViewStack(controller->viewStack());
    root->setHostWindow(&controller->viewArea().window());
    return controller;
}

}  // namespace Zevaz::forms
