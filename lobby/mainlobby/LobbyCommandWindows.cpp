/*
 * Lobby commands go to the opener callback and page requests to the web services, with a message
 * box when no page opens.
 */
#include "lobby/mainlobby/LobbyCommandWindows.h"

#include <utility>

#include "app/manager/AppWebServices.h"
#include "config/MiniConfig.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "lobby/shared/ProductTitle.h"

namespace Zevaz::forms {

CLobbyCommandWindows::CLobbyCommandWindows(gui::CWidgetZevazDialog& window,
                                           const CMiniConfig& config,
                                           cc::CAppWebServices& webServices)
    : m_window(window), m_config(config), m_webServices(webServices) {}

bool CLobbyCommandWindows::open(int commandId) {
    // With no opener set this gives false; calling an empty std::function would throw.
    return m_opener && m_opener(commandId);
}

void CLobbyCommandWindows::openEndpoint(const char* name) {
    openPage(m_config.endpointUrl(name, false));
}

void CLobbyCommandWindows::openPage(const kel::base::CStringUtf8& url) {
    // The empty test comes first, so openExternalAddress is not called without an address.
    if (url.isEmpty() || !m_webServices.openExternalAddress(url))
        m_window.infoBoxAsync(m_window.getString("dlg.mainlobby.page-not-offered"), kProductTitle,
                              {});
}

}  // namespace Zevaz::forms
