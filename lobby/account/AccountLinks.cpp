#include "lobby/account/AccountLinks.h"

#include "app/manager/AppWebServices.h"
#include "app/manager/AppWindows.h"
#include "app/manager/WebCommands.h"
#include "config/MiniConfig.h"
#include "datamodel/model/ModelBasics.h"
#include "lobby/menu/MainMenuPanel.h"
#include "lobby/menu/WebAddress.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

void openAccountWebPage(const CAccountWebLinks& links, gui::CWidgetZevazDialog& from,
                        const char* setting) {
    cdm::IDataModelBasics* basics = from.modelBasics();
    const CStringUtf8 address =
        basics ? basics->clientConfig().endpointUrl(setting, false) : CStringUtf8();
    if (!isWebAddress(address)) {
        from.errorBoxAsync(formatPlaceholders(from.getString("error-message.url-not-configured"),
                                              {CStringUtf8(setting)}),
                           "Vostra Zevaz", {});
        return;
    }
    if (links.commands.isRoomHost(address))
        links.services.openWebPage(address);
    else if (links.windows)
        links.windows->openInBrowser(address);
}

}  // namespace Zevaz::forms
