#pragma once

#include "base/text/StringUtf8.h"
#include "controls/geometry/Geometry.h"

namespace Zevaz::scl {
class IForm;
}

namespace Zevaz::gui {

// What the layout reader needs of a panel, a form embedded in another window. The dialog
// framework's panels implement it; the reader keeps nothing of it.
class ISkinPanel {
public:
    virtual ~ISkinPanel() = default;
    // The panel's node in res.xml.
    virtual kel::base::CStringUtf8 getLayoutPath() const = 0;
    virtual Zevaz::scl::IForm& panelForm() = 0;
    // The panel's place and resize rules in its parent.
    virtual Zevaz::scl::CControlPosition& panelPosition() = 0;
    // The size the panel's content was laid out for.
    virtual Zevaz::scl::CSize panelOriginalSize() const = 0;
    virtual void setPanelOriginalSize(const Zevaz::scl::CSize& size) = 0;
    // The slide kind of showing and hiding the panel (bits of the anchors).
    virtual void setShowMode(int mode) = 0;
    // Called once the panel is placed.
    virtual void panelHook() {}
};

}  // namespace Zevaz::gui
