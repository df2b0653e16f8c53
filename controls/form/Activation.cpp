/*
 * Tells whether another top-level window of this application is active in place of the form's.
 * With no active window at all, as when another program is in front, the answer is false.
 */
#include "controls/form/Activation.h"

#include <QApplication>
#include <QWidget>

#include "controls/form/Form.h"

namespace Zevaz::scl {

bool leftForAnotherWindow(IForm& form) {
    if (QApplication::activeModalWidget())
        return false;
    const QWidget* now = QApplication::activeWindow();
    const QWidget* own = form.formWindow() ? form.formWindow()->qtWidget() : nullptr;
    // window() climbs to the top-level widget, so an embedded form is compared by the window that
    // holds it.
    return now && own && now != own->window();
}

}  // namespace Zevaz::scl
