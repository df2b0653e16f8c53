/*
 * Switches a QLabel from automatic format detection to plain text, so markup in a string is shown
 * literally.
 */
#include "tournaments/common/PlainText.h"

#include <QLabel>

#include "controls/static/Static.h"
#include "services/common/QtText.h"

namespace Zevaz::forms {

void showAsPlainText(scl::IStatic& label) {
    if (auto* widget = qobject_cast<QLabel*>(label.window().qtWidget()))
        widget->setTextFormat(Qt::PlainText);
}

}  // namespace Zevaz::forms
