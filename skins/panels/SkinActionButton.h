#pragma once

#include "base/text/StringUtf8.h"

namespace Zevaz::scl {
class IButton;
}

namespace Zevaz::gui {

// What the layout reader needs of an action button (a table button that stands for player
// actions): its button and its list of action names. The dialog framework implements it.
class ISkinActionButton {
public:
    virtual ~ISkinActionButton() = default;
    virtual Zevaz::scl::IButton* actionButton() = 0;
    virtual void clearActions() = 0;
    // Keeps no repeats.
    virtual void addActionName(const kel::base::CStringUtf8& type) = 0;
};

}  // namespace Zevaz::gui
