#include "lobby/account/AccountLinks.h"

#include "app/manager/AppManager.h"
#include "app/manager/AppWebServices.h"
#include "app/manager/AppWindows.h"
#include "app/manager/WebCommands.h"
#include "config/MiniConfig.h"
#include "datamodel/model/ClientDataModel.h"
#include "lobby/menu/MainMenuPanel.h"
#include "lobby/menu/WebAddress.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

void openAccountWebPage(cc::CAppManager& manager, gui::CWidgetZevazDialog& from,
                        const char* setting) {
    cdm::CClientDataModel* model = manager.dataModel();
    const CStringUtf8 address =
        model ? model->clientConfig().endpointUrl(setting, false) : CStringUtf8();
    if (!isWebAddress(address)) {
        from.errorBoxAsync(formatPlaceholders(from.getString("error-message.url-not-configured"),
                                              {CStringUtf8(setting)}),
                           "Vostra Zevaz", {});
        return;
    }
    if (manager.webCommands().isRoomHost(address))
        manager.webServices().openWebPage(address);
    else if (cc::IAppWindows* windows = manager.appWindows())
        windows->openInBrowser(address);
}

}  // namespace Zevaz::forms
