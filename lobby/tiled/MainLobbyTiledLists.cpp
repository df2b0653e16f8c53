// The tiled lobby's side of its touch lists: counts, cells and taps, the views and filter bars
// of a page, and the base operations after which the lists are sorted and shown again.

#include <algorithm>

#include "app/manager/AppManager.h"
#include "app/manager/AppSession.h"
#include "app/manager/TableOpener.h"
#include "app/manager/TableWindow.h"
#include "app/manager/TournamentNavigation.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "lobby/base/LobbyBaseLists.h"
#include "lobby/base/LobbyPlayerCard.h"
#include "lobby/filterpanels/FilterBars.h"
#include "lobby/filterpanels/SmallPanels.h"
#include "lobby/filters/Filters.h"
#include "lobby/shared/TablePlayerRows.h"
#include "lobby/shared/WalletButtonText.h"
#include "lobby/tiled/MainLobbyTiledBase.h"
#include "protocol/records/Currency.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// ---- views ----

CMainLobbyTiledBase::EListKind CMainLobbyTiledBase::listKind(scl::ITouchedListView* view) const {
    // The kind comes from the control id of the view's created window. A null view, or one whose
    // window does not exist yet, gives None, and the callbacks then report no items and leave
    // cells as they are. For example id 10937 gives Tournaments, while 10954 gives Combined, where
    // one view shows both lists.
    scl::IWindow* window = view ? view->listWindow() : nullptr;
    if (!window || !window->isCreated())
        return EListKind::None;
    switch (window->controlId()) {
        case 10933:
        case 10934:
        case 10935:
        case 10987:
        case 10989:
        case 10997:
            return EListKind::Tables;
        case 10937:
        case 10939:
        case 10940:
            return EListKind::Tournaments;
        case 10954:
            return EListKind::Combined;
        default:
            return EListKind::None;
    }
}

bool CMainLobbyTiledBase::isCreatedView(int view) const {
    // The lookup uses at(), so an index outside the array throws, and a negative one becomes a
    // huge unsigned value and throws too. The methods below call this first and index with []
    // afterwards. The slot itself must already hold a view object; only its window may be missing.
    return m_views.at(static_cast<std::size_t>(view))->isCreated();
}

void CMainLobbyTiledBase::reloadView(int view) {
    if (isCreatedView(view))
        m_views[static_cast<std::size_t>(view)]->reload(-1);
}

void CMainLobbyTiledBase::reloadCurrentView() {
    if (scl::CWidgetTouchedListView* view = currentListView())
        if (view->isCreated())
            view->reload(-1);
}

void CMainLobbyTiledBase::showView(int view, bool on) {
    // Showing and enabling go together here, unlike enableView, which leaves visibility alone. A
    // view whose window was not made is skipped.
    if (!isCreatedView(view))
        return;
    scl::IWindow& window = *m_views[static_cast<std::size_t>(view)];
    window.show(on);
    window.setEnabled(on);
}

void CMainLobbyTiledBase::enableView(int view, bool on) {
    if (isCreatedView(view))
        m_views[static_cast<std::size_t>(view)]->setEnabled(on);
}

scl::CWidgetTouchedListView* CMainLobbyTiledBase::currentListView() {
    // The game tables list is the fallback when no other page test matches. The pointer stays
    // owned by m_views, and the view may not have a window yet, so callers test isCreated() before
    // using it.
    int view = kGameTablesList;
    if (m_tab.isTournamentPage()) {
        view = m_tab.isMyTournamentsPage() ? kMyTournamentsList
               : m_tab.isSpinAndGoPage()   ? kSpinAndGoList
               : m_tab.isSitAndGoPage()    ? kSitAndGoList
                                           : kTournamentsList;
    } else if (m_tab.isChinesePage()) {
        view = kChineseList;
    } else if (m_tab.isOpenFacePage()) {
        view = kOpenFaceList;
    } else if (m_tab.isAllTablesPage()) {
        view = kAllTablesList;
    } else if (m_tab.isPrivatePage()) {
        view = kPrivateList;
    }
    return m_views[static_cast<std::size_t>(view)].get();
}

void CMainLobbyTiledBase::applyGameTypeSelection() {
    // The base goes first, then exactly one list is left enabled for the page. On a table page the
    // other table lists are hidden and disabled, while the tournament lists are only disabled; on
    // a tournament page no list's visibility is changed here.
    CMainLobbyBase::applyGameTypeSelection();
    if (!m_tab.isTournamentPage()) {
        int shown = kGameTablesList;
        if (m_tab.isChinesePage())
            shown = kChineseList;
        else if (m_tab.isOpenFacePage())
            shown = kOpenFaceList;
        else if (m_tab.isAllTablesPage())
            shown = kAllTablesList;
        else if (m_tab.isPrivatePage())
            shown = kPrivateList;
        showView(shown, true);
        for (const int view :
             {kChineseList, kOpenFaceList, kGameTablesList, kAllTablesList, kPrivateList})
            if (view != shown)
                showView(view, false);
        utils::TTFilter* filter = pageFilters().currentFilter();
        if (m_tablesFilterPanel->isCreated())
            m_tablesFilterPanel->setFilter(filter);
        // The search panel gets the same filter object as the filter bar. The cast gives null when
        // the page has no filter or one of another type, which clears the panel's pointer rather
        // than leaving that of the previous page.
        m_tableSearchPanel->filter = dynamic_cast<utils::TTFilterTables*>(filter);
        for (const int view : {kTournamentsList, kSitAndGoList, kSpinAndGoList, kMyTournamentsList})
            enableView(view, false);
        return;
    }
    if (m_tournamentsFilterPanel->isCreated())
        m_tournamentsFilterPanel->setFilter(pageFilters().currentFilter());
    const int enabled = m_tab.isMyTournamentsPage() ? kMyTournamentsList
                        : m_tab.isSpinAndGoPage()   ? kSpinAndGoList
                        : m_tab.isSitAndGoPage()    ? kSitAndGoList
                                                    : kTournamentsList;
    enableView(enabled, true);
    for (const int view : {kTournamentsList, kSitAndGoList, kSpinAndGoList, kMyTournamentsList})
        if (view != enabled)
            enableView(view, false);
    for (const int view :
         {kGameTablesList, kChineseList, kOpenFaceList, kAllTablesList, kPrivateList})
        enableView(view, false);
}

void CMainLobbyTiledBase::updateListViews() {
    // The lists of all pages are reloaded, not just the current one, so none shows stale rows when
    // its page is opened; reloadView passes over those without a window.
    reloadView(kGameTablesList);
    for (const int view : {kChineseList, kOpenFaceList, kTournamentsList, kSitAndGoList,
                           kSpinAndGoList, kMyTournamentsList, kAllTablesList, kPrivateList})
        reloadView(view);
    // The private page gets the search panel in place of the tables filter bar, and the My
    // Tournaments page gets no tournaments filter bar.
    const bool tables = !m_tab.isTournamentPage();
    if (m_tablesFilterPanel->isCreated())
        m_tablesFilterPanel->show(tables && !m_tab.isPrivatePage());
    if (m_tournamentsFilterPanel->isCreated())
        m_tournamentsFilterPanel->show(!tables && !m_tab.isMyTournamentsPage());
    if (m_tableSearchPanel->isCreated())
        m_tableSearchPanel->show(m_tab.isPrivatePage());
}

void CMainLobbyTiledBase::buildTabRowLayout() {
    CMainLobbyBase::buildTabRowLayout();
    // The base's views the game-type buttons need, by the tiled views that show them.
    const std::pair<int, EView> registered[] = {
        {kGameTablesList, kCashTablesView},   {kChineseList, kChineseTablesView},
        {kOpenFaceList, kOpenFaceTablesView}, {kAllTablesList, kAllTablesView},
        {kTournamentsList, kTournamentsView}, {kSitAndGoList, kSitAndGoView},
    };
    // The filter bars sit between the tab rows and the lists; a hidden bar takes no room.
    for (scl::IWindow* bar : {static_cast<scl::IWindow*>(m_tablesFilterPanel.get()),
                              static_cast<scl::IWindow*>(m_tournamentsFilterPanel.get()),
                              static_cast<scl::IWindow*>(m_tableSearchPanel.get())}) {
        gui::CVLayoutGroupSpec content;
        content.items.emplace_back(bar, false, true);
        // These groups are added after the base's and before the lists' own below; that order puts
        // the bars between them.
        rowLayout().layout().addGroup(std::move(content));
    }
    for (int view = 0; view < kTiledViewCount; ++view) {
        // The game tables list gets a group even without a window. Another view without a window
        // gets none, and its entry in m_tiledViewKeys is not written.
        if (view != kGameTablesList && !isCreatedView(view))
            continue;
        gui::CVLayoutGroupSpec content;
        content.items.emplace_back(m_views[static_cast<std::size_t>(view)].get(), true, true);
        const int key = rowLayout().layout().addGroup(std::move(content));
        m_tiledViewKeys[static_cast<std::size_t>(view)] = key;
        rowLayout().addRowKey(key);
        // The key is kept a second time under the base's own view number, so that base code
        // looking in m_viewKeys finds the tiled list. Spin-and-go, My Tournaments and private
        // lists have no such pair and are known by their tiled key alone.
        for (const auto& [tiled, base] : registered)
            if (tiled == view)
                m_viewKeys[static_cast<std::size_t>(base)] = key;
    }
}

// ---- touch list events ----

int CMainLobbyTiledBase::getItemCount(scl::ITouchedListView* view) {
    switch (listKind(view)) {
        case EListKind::Tables:
            return static_cast<int>(lists().tables().rowCount());
        case EListKind::Tournaments:
            return static_cast<int>(lists().tournaments().rowCount());
        case EListKind::Combined:
            // The combined list numbers its items with the tournaments first and the tables after
            // them: 3 tournaments and 5 tables give 8 items, of which 0 to 2 are tournaments.
            // getCellStyle and prepareCell split the index at the same point, so the three must
            // change together.
            return static_cast<int>(lists().tables().rowCount() + lists().tournaments().rowCount());
        default:
            return 0;
    }
}

int CMainLobbyTiledBase::getColumnCount(scl::ITouchedListView* view) {
    scl::IWindow* window = view ? view->listWindow() : nullptr;
    if (!window || !window->isCreated())
        return 1;
    auto* widgetView = dynamic_cast<scl::CWidgetTouchedListView*>(view);
    const bool qml = widgetView && widgetView->usesQmlList();
    const scl::CTouchedListViewCellStyle& style = view->findStyle({});
    // The count depends on how the view scrolls. A horizontal widget list is one row with a column
    // for each item; a horizontal QML list counts the cells that fit in the height, and a vertical
    // list those that fit in the width. With a width of 1000 and cells of 320 the result is 3; a
    // width of 200 divides to 0 and is raised to 1, so itemIndex always multiplies by at least
    // one.
    const scl::CPosition client = window->getClientRect();
    // A style without a size still lays out one item per line.
    if (view->isHorizontal() && !qml)
        return std::max(1, getItemCount(view));
    if (view->isHorizontal())
        return std::max(1, style.cellHeight > 0 ? client.h / style.cellHeight : 1);
    return std::max(1, style.cellWidth > 0 ? client.w / style.cellWidth : 1);
}

int CMainLobbyTiledBase::itemIndex(scl::ITouchedListView* view, int row, int column) {
    auto* widgetView = dynamic_cast<scl::CWidgetTouchedListView*>(view);
    // A horizontal widget list has a single row, so its column is already the index. Otherwise
    // items run line by line: with 3 columns, row 2 and column 1 give 7. Nothing is checked
    // against the item count, since the last line may have empty places: with 7 items, row 2 and
    // column 2 give 8, which callers must refuse.
    if (view && view->isHorizontal() && widgetView && !widgetView->usesQmlList())
        return column;
    return row * getColumnCount(view) + column;
}

CStringUtf8 CMainLobbyTiledBase::getCellStyle(scl::ITouchedListView* view, int row, int column) {
    if (listKind(view) != EListKind::Combined)
        return {};
    const int index = itemIndex(view, row, column);
    return index < static_cast<int>(lists().tournaments().rowCount()) ? "tournament" : "table";
}

void CMainLobbyTiledBase::prepareCell(scl::ITouchedListView* view, int row, int column,
                                      bool selected, scl::CTouchedListViewCellData& cell) {
    EListKind kind = listKind(view);
    if (kind == EListKind::None)
        return;
    int index = itemIndex(view, row, column);
    const scl::CTouchedListViewCellStyle& look = view->findStyle(getCellStyle(view, row, column));
    // This test must come before the cast to unsigned below, where a negative index would turn
    // into a large one.
    if (index < 0)
        return;
    if (kind == EListKind::Combined) {
        const int tournaments = static_cast<int>(lists().tournaments().rowCount());
        if (index < tournaments) {
            kind = EListKind::Tournaments;
        } else {
            kind = EListKind::Tables;
            // The combined index becomes a row of the tables list: with 3 tournaments, index 4 is
            // table row 1.
            index -= tournaments;
        }
    }
    const auto at = static_cast<std::uint32_t>(index);
    if (kind == EListKind::Tables) {
        // An index past the last row leaves the cell untouched, as for the empty places at the end
        // of the last line.
        if (at >= lists().tables().rowCount())
            return;
        const CTableInfo& table = lists().tables().rowAt(at);
        // The label style is found by record id and not by row, so it stays with its table when
        // sorting moves the row.
        fillTableCell(table, lists().tables().styleOf(recordIdOf(table)), cell, look, selected);
    } else {
        if (at >= lists().tournaments().rowCount())
            return;
        const CTournamentInfo& tournament = lists().tournaments().rowAt(at);
        fillTournamentCell(tournament, lists().tournaments().styleOf(recordIdOf(tournament)), cell,
                           look, selected);
    }
}

void CMainLobbyTiledBase::onCellClicked(scl::ITouchedListView* view, int row, int column,
                                        const scl::CPoint& /*point*/) {
    if (!view)
        return;
    view->clearSelectionAnimated();
    const int index = itemIndex(view, row, column);
    // The task carries only the index; the row is read when the task runs, so openListItem checks
    // the range again.
    postTask([this, index] { openListItem(index); }, true);
}

void CMainLobbyTiledBase::openListItem(int index) {
    if (index < 0)
        return;
    cc::CAppManager* manager = appManager();
    // The page decides how the index is read. On a tournament page tournaments come first: with 3
    // of them, index 5 is table row 2. On the other pages the index is the table row itself.
    if (m_tab.isTournamentPage()) {
        const int tournaments = static_cast<int>(lists().tournaments().rowCount());
        if (index < tournaments) {
            const std::uint32_t id =
                lists().tournaments().rowAt(static_cast<std::uint32_t>(index)).id;
            if (manager)
                manager->tournaments().openTournamentLobby(id, m_tab.isMyTournamentsPage());
            return;
        }
        index -= tournaments;
    }
    if (static_cast<std::size_t>(index) >= lists().tables().rowCount())
        return;
    // This is a copy, not a reference into the list, because the login dialog below may change the
    // rows and the record's id is still needed after it.
    const CTableInfo table = lists().tables().rowAt(static_cast<std::uint32_t>(index));
    // Only a fast-fold table asks for a login first; other tables go straight to the table opener.
    // When the dialog call gives false, nothing is opened.
    if ((table.tableFlags & table_flags::kFastFold) != 0 && !dataModel()->session().loggedIn) {
        // The login refilters the lists: the same place may then show another table, so the
        // table is looked up again by its id.
        if (manager && manager->session().showLoginDialog(this)) {
            const std::int32_t id = recordIdOf(table);
            setHandler([this, id] {
                const int row = lists().tables().rowOfId(id);
                if (row < 0)
                    return;
                const int tournaments = m_tab.isTournamentPage()
                                            ? static_cast<int>(lists().tournaments().rowCount())
                                            : 0;
                // openListItem takes the tournaments off again on a tournament page, so they are
                // added here: row 2 with 3 tournaments is passed as 5. The call goes through the
                // login test once more.
                openListItem(row + tournaments);
            });
        }
        return;
    }
    if (manager)
        manager->tableOpener().openTable(table, 0, this, true);
}

void CMainLobbyTiledBase::repaintTablesView(const cdm::CNotification* /*notification*/) {
    if (m_tab.isTournamentPage())
        return;
    // A refresh is enough, since the rows and their number are not changed here, only how they are
    // drawn.
    if (scl::CWidgetTouchedListView* view = currentListView())
        if (view->isCreated())
            view->refresh();
}

void CMainLobbyTiledBase::showGameTypeOfTable(const CTableInfoPermanent& table) {
    // Nothing is done when the table's game type is already open. Otherwise the first matching
    // entry's tab button is handled as if clicked, so the page changes by the usual path; without
    // a match the page stays.
    if (!m_tab.isTournamentPage() && m_tab.isGameTypePage() && tabState().gameType == table.GT)
        return;
    for (const auto& entry : gameTypeEntries())
        if (entry->kind == 1 && entry->letter == table.GT) {
            onButtonClicked(entry->tabButton);
            return;
        }
}

// ---- lobby base overrides ----

void CMainLobbyTiledBase::refilterLists() {
    CMainLobbyBase::refilterLists();
    // Only the list that the page shows is sorted, after the base has filtered it. On page 0 the
    // method stops after sorting, with no reload.
    if (m_tab.isTournamentPage())
        sortTournamentsList();
    else
        sortTablesList();
    if (tabState().page == 0)
        return;
    reloadCurrentView();
    refresh();
}

void CMainLobbyTiledBase::onTablesListReceived(std::int32_t gameType) {
    // The steps have a fixed order, shared by the handlers below: the base updates the rows, the
    // sort puts them in place, and the reload comes last, because cells are read by row number and
    // would otherwise show the old order.
    CMainLobbyBase::onTablesListReceived(gameType);
    sortTablesList();
    reloadCurrentView();
}

void CMainLobbyTiledBase::onMyTablesChanged() {
    CMainLobbyBase::onMyTablesChanged();
    sortTablesList();
    reloadCurrentView();
}

void CMainLobbyTiledBase::updateTournamentRecord(const CTournamentInfo& record) {
    CMainLobbyBase::updateTournamentRecord(record);
    // One changed record can move to another place, so the whole list is sorted again.
    sortTournamentsList();
    reloadCurrentView();
}

void CMainLobbyTiledBase::onTournamentsListReceived() {
    CMainLobbyBase::onTournamentsListReceived();
    sortTournamentsList();
    reloadCurrentView();
}

void CMainLobbyTiledBase::rebuildMyTournaments(bool reloadView) {
    CMainLobbyBase::rebuildMyTournaments(reloadView);
    // The parameter hides the method of the same name in this body, so the reload goes through
    // reloadCurrentView.
    if (reloadView && m_tab.isTournamentPage())
        reloadCurrentView();
}

void CMainLobbyTiledBase::onTableClosed(const cdm::CNotification& n) {
    CMainLobbyBase::onTableClosed(n);
    if (!m_tab.isTournamentPage())
        reloadCurrentView();
}

void CMainLobbyTiledBase::onDisconnected(const cdm::CNotification& n) {
    // The count is taken before the base runs, as the base may drop rows; comparing it afterwards
    // tells whether the list changed. For example 12 before and 9 after reloads the all-tables or
    // private list, while an equal count reloads neither.
    const std::size_t before = lists().tables().rowCount();
    CMainLobbyBase::onDisconnected(n);
    if (n.tag() == "lobby") {
        if (m_tab.isTournamentPage())
            for (const int view :
                 {kTournamentsList, kSitAndGoList, kSpinAndGoList, kMyTournamentsList})
                reloadView(view);
        return;
    }
    if (m_tab.isTournamentPage())
        return;
    // A game type page is reloaded when the notification names its game type, whatever the row
    // count. All three game type lists are tried, and those without a window are skipped.
    if (m_tab.isGameTypePage() && n.containsValue(tabState().gameType)) {
        for (const int view : {kGameTablesList, kChineseList, kOpenFaceList})
            reloadView(view);
    } else if (lists().tables().rowCount() != before) {
        if (m_tab.isAllTablesPage())
            reloadView(kAllTablesList);
        else if (m_tab.isPrivatePage())
            reloadView(kPrivateList);
    }
}

void CMainLobbyTiledBase::updateAccountInfo() {
    CMainLobbyBase::updateAccountInfo();
    cdm::CClientDataModel& model = *dataModel();
    const bool loggedIn = model.session().loggedIn;
    const auto showButton = [](scl::IButton& button, bool on) {
        // isHidden() equals the wanted state just when the two disagree: hidden and wanted, or
        // shown and unwanted. show() is thus called only on a real change.
        if (button.window().isCreated() && button.window().isHidden() == on)
            button.window().show(on);
    };
    // On logout the text is emptied as well as the button hidden, so no balance text of the last
    // account stays in it.
    if (m_walletButton->window().isCreated())
        m_walletButton->window().setText(loggedIn ? walletButtonText(*this, model.account())
                                                  : CStringUtf8());
    showButton(*m_offersButton, loggedIn);
    showButton(*m_walletButton, loggedIn);
    if (!m_accountButton->window().isCreated())
        return;
    if (!loggedIn) {
        m_accountButton->window().setText(getString("dlg.mainlobby.btn-login"));
        return;
    }
    // The player's own name, shown as plain text by the button.
    m_accountButton->window().setText(
        getStringWithArg1("dlg.mainlobby.btn-account", playerCard().shownName()));
}

}  // namespace Zevaz::forms
