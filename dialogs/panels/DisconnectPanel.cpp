/*
 * Creates the connection-lost panel for a window kind and hands it out either as a dialogs holder
 * or, with its skin loader set, as a panel.
 */
#include "dialogs/panels/DisconnectPanel.h"

namespace Zevaz::forms {

gui::CZevazDialogsHolder* createDisconnectPanel(int kind, cdm::CClientDataModel* dataModel,
                                                cc::CNotificationPump* pump,
                                                const kel::base::CStringUtf8& layoutPath) {
    if (kind == scl::IWindow::Widget)
        return new CDisconnectPanelImpl<gui::CWidgetZevazPanel>(dataModel, pump, layoutPath);
    if (kind == scl::IWindow::Quick)
        return new CDisconnectPanelImpl<gui::CQuickZevazPanel>(dataModel, pump, layoutPath);
    return nullptr;
}

}  // namespace Zevaz::forms

namespace Zevaz::gui {

IZevazPanel* createDisconnectPanelOfKind(int kind, cdm::CClientDataModel* dataModel,
                                         cc::CNotificationPump* pump,
                                         const kel::base::CStringUtf8& layoutPath,
                                         CResLoader* loader) {
    std::unique_ptr<CZevazDialogsHolder> holder(
        forms::createDisconnectPanel(kind, dataModel, pump, layoutPath));
    // The panel and holder interfaces are separate bases of one object, hence the casts. An
    // unknown kind gives a null holder, both casts then give null, and the function returns null.
    auto* panel = dynamic_cast<IZevazPanel*>(holder.get());
    auto* disconnect = dynamic_cast<forms::IDisconnectPanel*>(holder.get());
    if (!panel || !disconnect)
        return nullptr;
    // Set before the panel is handed out, because createControls() picks its skin through this
    // loader.
    disconnect->setSkinLoader(loader);
    // Released only after both casts succeeded; until then the unique_ptr deletes the object on an
    // early return.
    holder.release();
    return panel;
}

}  // namespace Zevaz::gui
