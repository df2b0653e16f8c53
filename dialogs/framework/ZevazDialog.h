#pragma once

#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace gui {

// The base of every window and panel, as far as the registry of open dialogs needs it. The
// dialog framework adds the rest (layout, texts, notifications, closing).
class IZevazDialog {
public:
    virtual ~IZevazDialog() = default;
    // The key the dialog registers under: its layout path, or an id for per-object windows.
    virtual kel::base::CStringUtf8 getDialogType() const = 0;
    // Brings the dialog's window to the front.
    virtual void bringToForeground() {}
};

}  // namespace gui
}  // namespace Zevaz
