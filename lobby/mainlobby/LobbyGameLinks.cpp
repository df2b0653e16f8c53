#include "lobby/mainlobby/LobbyGameLinks.h"

#include <QApplication>
#include <QTimer>

#include "app/manager/AppWebServices.h"
#include "base/text/HtmlText.h"
#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// How long the wait cursor stands while the browser takes a game link.
constexpr int kGameLinkCursorMs = 1000;

}  // namespace

CLobbyGameLinks::CLobbyGameLinks(const CMiniConfig& config, cc::CAppWebServices& webServices)
    : m_config(config), m_webServices(webServices) {}

CStringUtf8 CLobbyGameLinks::address(const CTableInfo& table) const {
    const CStringUtf8 name = CStringUtf8("game-link-") + gameTypeConverter().byValue(table.GT).key;
    return m_config.bestEndpoint(name).url;
}

scl::CGridCellData CLobbyGameLinks::icon(const CTableInfo& table) const {
    // The address comes from the server's configuration: a tool tip shows it as text.
    return {"game-link", nullptr, kel::base::htmlEscaped(address(table))};
}

void CLobbyGameLinks::open(const CTableInfo& table) {
    const CStringUtf8 link = address(table);
    if (link.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_webServices.openExternalAddress(link);
    QTimer::singleShot(kGameLinkCursorMs, qApp, [] { QApplication::restoreOverrideCursor(); });
}

}  // namespace Zevaz::forms
