/*
 * Finds a dialog's form with a run-time cast; a null dialog gives null.
 */
#include "dialogs/framework/DialogForm.h"

#include "controls/form/Form.h"
#include "dialogs/framework/ZevazDialog.h"

namespace Zevaz::gui {

scl::IForm* toForm(IZevazDialog* dialog) {
    return dynamic_cast<scl::IForm*>(dialog);
}

}  // namespace Zevaz::gui
