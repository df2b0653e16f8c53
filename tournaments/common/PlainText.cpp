#include "tournaments/common/PlainText.h"

#include <QLabel>

#include "base/text/HtmlText.h"
#include "controls/static/Static.h"
#include "services/common/QtText.h"

namespace Zevaz::forms {

kel::base::CStringUtf8 htmlEscaped(const kel::base::CStringUtf8& text) {
    return kel::base::htmlEscaped(text);
}

void showAsPlainText(scl::IStatic& label) {
    if (auto* widget = qobject_cast<QLabel*>(label.window().qtWidget()))
        widget->setTextFormat(Qt::PlainText);
}

}  // namespace Zevaz::forms
