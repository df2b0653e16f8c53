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

void CMainLobby::openGameLink(const CTableInfo& table) {
    const CStringUtf8 address = gameLinkAddress(table);
    if (address.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_manager.openExternalAddress(address);
    QTimer::singleShot(kGameLinkCursorMs, qApp, [] { QApplication::restoreOverrideCursor(); });
}

scl::CGrid* CMainLobby::tablePlayersGrid() {
    if (m_tabs->isSpecialSection(m_views->current(), CLobbyTabs::kRapidSection))
        return nullptr;
    return m_controls->gridAt("/game-table-info-grid");
}

}  // namespace Zevaz::forms
