#pragma once

#include "base/text/StringUtf8.h"

namespace Zevaz::scl {
class CWidgetMenu;
}

namespace Zevaz::gui {

class CResLoader;

// The skin's look of a dialog's menus: "menubar" (style sheet, text shadow) and "menu" (style
// sheet, check-mark colour) under the layout node. A menu without a node keeps the platform
// look; a popup's look reaches every sub-menu, menu bars on the way are not styled.
void applyMenuBarLook(const CResLoader& loader, const kel::base::CStringUtf8& layoutPath,
                      Zevaz::scl::CWidgetMenu& menuBar);
void applyMenuLook(const CResLoader& loader, const kel::base::CStringUtf8& layoutPath,
                   Zevaz::scl::CWidgetMenu& menu);

}  // namespace Zevaz::gui
