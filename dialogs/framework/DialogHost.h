#pragma once

#include "base/text/StringUtf8.h"

namespace Zevaz::gui {

// What dialogs need of the application above them. The application manager implements it
// and installs it once at start-up; without one, dialogs report nothing and treat the player
// as level 0. GUI thread only.
class IDialogHost {
public:
    virtual ~IDialogHost() = default;
    // A screen view for the usage analytics ("dlg_" and the layout path without slashes).
    virtual void reportScreenView(const kel::base::CStringUtf8& name) = 0;
    // The logged-in player's level (0 when nobody is logged in).
    virtual int playerLevel() const = 0;
    // Ctrl+F5 in a window: the strings and skins are read again.
    virtual void reloadResources() {}
    // A window that was activated asks for its orientation (1 portrait, 2 landscape).
    virtual void setAppOrientation(int /*orientation*/) {}
};

IDialogHost* dialogHost();
void setDialogHost(IDialogHost* host);

}  // namespace Zevaz::gui
