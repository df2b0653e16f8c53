#pragma once

#include "dialogs/framework/ZevazDialogImpl.h"
#include "lobby/shared/AccountStores.h"

namespace Zevaz::forms {

// Opens the web page of a configuration address (e.g. "UserAccountURL") in the system browser;
// the client's parameters go only to the room's own hosts. An address that is not http(s)
// with a host shows "error-message.url-not-configured" over the window.
void openAccountWebPage(const CAccountWebLinks& links, gui::CWidgetZevazDialog& from,
                        const char* setting);

}  // namespace Zevaz::forms
