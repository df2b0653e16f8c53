#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"
#include "dialogs/framework/ZevazPanelImpl.h"

namespace Zevaz::forms {

// Kind 0 the widget variant of a panel template, kind 1 its QML variant, any other kind null.
template <template <class> class Panel, class Interface>
Interface* createPanelOfKind(int kind, cdm::CClientDataModel* dataModel,
                             cc::CNotificationPump* pump, std::uint32_t tournamentId,
                             const kel::base::CStringUtf8& layoutPath) {
    if (kind == scl::IWindow::Widget)
        return new Panel<gui::CWidgetZevazPanel>(dataModel, pump, tournamentId, layoutPath);
    if (kind == scl::IWindow::Quick)
        return new Panel<gui::CQuickZevazPanel>(dataModel, pump, tournamentId, layoutPath);
    return nullptr;
}

}  // namespace Zevaz::forms
