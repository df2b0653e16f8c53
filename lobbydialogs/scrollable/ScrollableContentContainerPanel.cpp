/*
 * Picks the widget or QML instantiation of the scrolling container by window kind, so that callers
 * work through the interface without naming a panel base; any other kind gives null, which the
 * caller has to check before use.
 */
#include "lobbydialogs/scrollable/ScrollableContentContainerPanel.h"

namespace Zevaz::forms {

IScrollableContentContainerPanel* IScrollableContentContainerPanel::create(
    int kind, cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
    const kel::base::CStringUtf8& layoutPath) {
    if (kind == scl::IWindow::Widget)
        return new CScrollableContentContainerPanelImpl<gui::CWidgetZevazPanel>(dataModel, pump,
                                                                                layoutPath);
    if (kind == scl::IWindow::Quick)
        return new CScrollableContentContainerPanelImpl<gui::CQuickZevazPanel>(dataModel, pump,
                                                                               layoutPath);
    return nullptr;
}

}  // namespace Zevaz::forms
