// The main lobby's special tables sections' filter panel, the game links of table rows and the
// selected table's players.

#include <QApplication>
#include <QTimer>

#include "app/manager/AppManager.h"
#include "base/text/HtmlText.h"
#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "controls/grid/GridQt.h"
#include "datamodel/model/ClientDataModel.h"
#include "lobby/mainlobby/MainLobby.h"
#include "lobby/mainlobby/SpecialSectionFilterPanel.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// How long the wait cursor stands while the browser takes a game link.
constexpr int kGameLinkCursorMs = 1000;

}  // namespace

const CFilterBarDef& CSpecialSectionFilterPanel::definition() {
    static const CFilterBarDef def = [] {
        CFilterBarDef own = tablesBarDef();
        own.layoutPath = "/special_section_filter_panel";
        return own;
    }();
    return def;
}

CStringUtf8 CMainLobby::gameLinkAddress(const CTableInfo& table) const {
    if (!dataModel())
        return {};
    const CStringUtf8 name = CStringUtf8("game-link-") + gameTypeConverter().byValue(table.GT).key;
    return dataModel()->clientConfig().bestEndpoint(name).url;
}

scl::CGridCellData CMainLobby::gameLinkIcon(const CTableInfo& table) const {
    // The address comes from the server's configuration: a tool tip shows it as text.
    return {"game-link", nullptr, kel::base::htmlEscaped(gameLinkAddress(table))};
}

void CMainLobby::onCellClicked(scl::CGrid* grid, int /*row*/, int column) {
    if (!grid || grid != gridAt("/game-tables-all-grid") || column != kGameLinkColumn ||
        !isTablesView())
        return;
    const CTableInfo* table = selectedTable();
    if (!table)
        return;
    const CStringUtf8 address = gameLinkAddress(*table);
    if (address.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_manager.openExternalAddress(address);
    QTimer::singleShot(kGameLinkCursorMs, qApp, [] { QApplication::restoreOverrideCursor(); });
}

void CMainLobby::reloadTablePlayers() {
    scl::CGrid* players = gridAt("/game-table-info-grid");
    if (!players->isCreated() || m_tabs->isSpecialSection(m_currentView, CLobbyTabs::kRapidSection))
        return;
    // The list belongs to the tables' sections: news that comes while a tournament section is
    // shown (the room's countries after the login) would lay it over the tournament's details.
    if (isTablesView())
        players->show(true);
    if (players->model())
        players->model()->reload();
}

void CMainLobby::onSelectedTableUpdated(std::uint32_t tableId, bool withSeats) {
    const CTableInfo* table = selectedTable();
    if (tableId == 0 || !table || table->tableId != tableId)
        return;
    // The room's state of the table is what the resting selection would have asked for. Other
    // news (the player's own place in its waiting list, say) carries no seats: the selection
    // still asks.
    if (withSeats)
        killTimer(kSelectionTimerId);
    showSelectedTableTexts(table);
    buildTablePlayerRows(*table);
    reloadTablePlayers();
}

}  // namespace Zevaz::forms
