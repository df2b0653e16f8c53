#pragma once

namespace Zevaz::scl {
class IForm;
}

namespace Zevaz::gui {

class IZevazDialog;

// The form behind a dialog (every window of the framework is one), or null.
scl::IForm* toForm(IZevazDialog* dialog);

}  // namespace Zevaz::gui
