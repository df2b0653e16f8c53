// The extended lobby's resizing, its banner close, the name filter and the static links.

#include <QCoreApplication>
#include <QThread>

#include "app/manager/AppManager.h"
#include "app/manager/AppSession.h"
#include "app/manager/AppWebServices.h"
#include "dialogs/web/WebFormHost.h"
#include "lobby/extended/MainLobbyExtended.h"
#include "lobby/filterpanels/DesignerFilterDialogs.h"
#include "lobby/filterpanels/ViewFilterDialogs.h"
#include "lobby/filters/Filters.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

void CMainLobbyExtended::onResized(const scl::CSize& oldSize, const scl::CSize& newSize) {
    CWidgetZevazDialog::onResized(oldSize, newSize);
    m_tabs->remeasure();
}

// ---- banners, name filter, statics ----

void CMainLobbyExtended::onBannerClose(scl::IBanner* banner) {
    if (!banner || !banner->bannerWindow())
        return;
    // Only the window's own banners count.
    if (!m_banners->owns(banner))
        return;
    const int id = banner->bannerWindow()->controlId();
    if (id == kQuitBanner)
        quitClient();
    else if (id == kLoginBanner && !m_manager.session().loginDialogShown())
        m_manager.session().showLoginDialog(this);
}

void CMainLobbyExtended::quitClient() {
    // Only a running event loop can end; asked without one, Qt would end the next loop at
    // once instead.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::quit();
}

std::int32_t CMainLobbyExtended::tournamentTypeCode(std::int32_t letter) {
    switch (letter) {
        case 'G':
            return 1;
        case 'M':
            return 2;
        default:
            return 0;
    }
}

void CMainLobbyExtended::onEditTextChanged(scl::IEdit* edit) {
    m_filters->nameEdited(edit);
}

void CMainLobbyExtended::onStaticClicked(scl::IStatic* control) {
    if (!control)
        return;
    const std::pair<const char*, const char*> counts[] = {
        {"/st_holdem_tables", "/cash_games_type_tabs/holdem"},
        {"/st_omaha_tables", "/cash_games_type_tabs/omaha"},
        {"/st_chinese_tables", "/cash_games_type_tabs/chinese"},
        {"/st_other_tables", "/cash_games_type_tabs/other"},
    };
    for (const auto& [path, tab] : counts)
        if (m_controls->staticAt(path) == control) {
            if (m_controls->has(tab))
                onButtonClicked(m_controls->buttonAt(tab));
            return;
        }
    if (control == &logoStatic())
        m_manager.webServices().openWebPage(kRoomSiteAddress);
}

}  // namespace Zevaz::forms
