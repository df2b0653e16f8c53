#pragma once

#include <memory>

#include "controls/static/Static.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "dialogs/registry/ZevazDialogsHolder.h"

namespace Zevaz::forms {

// The panel a top-level window shows over itself while the lobby connection is lost: its
// background and, when the skin has it, a label saying so. The window that shows it owns it.
class IDisconnectPanel : public gui::CZevazDialogsHolder {
public:
    IDisconnectPanel(int kind, const kel::base::CStringUtf8& layoutPath)
        : m_layoutPath(layoutPath), m_label(scl::IStatic::create(kind)) {}
    ~IDisconnectPanel() override = default;

    scl::IStatic& label() { return *m_label; }
    // The skin of the window that shows the panel (its node lies there); null: the client
    // skin.
    void setSkinLoader(gui::CResLoader* loader) { m_loader = loader; }

protected:
    kel::base::CStringUtf8 m_layoutPath;
    gui::CResLoader* m_loader = nullptr;
    std::unique_ptr<scl::IStatic> m_label;
};

template <class Panel>
class CDisconnectPanelImpl : public Panel, public IDisconnectPanel {
public:
    CDisconnectPanelImpl(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                         const kel::base::CStringUtf8& layoutPath)
        : Panel(dataModel, pump, nullptr, true), IDisconnectPanel(Panel::kind(), layoutPath) {
        this->setDeleteWhenFinished(false);
    }

    kel::base::CStringUtf8 getLayoutPath() const override {
        return m_layoutPath.isEmpty() ? kel::base::CStringUtf8("/disconnect_panel") : m_layoutPath;
    }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    gui::CResLoader& getResLoader() const override {
        return m_loader ? *m_loader : Panel::getResLoader();
    }
    void createControls() override {
        Panel::createControls();
        gui::CResLoader& loader = this->getResLoader();
        const kel::base::CStringUtf8 path = this->nodePath("/label-connection-lost");
        if (loader.hasNode(path))
            loader.createStatic(this, -1, path, 0,
                                this->getString("dlg.disconnect-panel-connection-lost"),
                                m_label.get());
    }
};

// Kind 0 makes a widget panel, kind 1 a QML one; any other kind gives null.
gui::CZevazDialogsHolder* createDisconnectPanel(int kind, cdm::CClientDataModel* dataModel,
                                                cc::CNotificationPump* pump,
                                                const kel::base::CStringUtf8& layoutPath);

}  // namespace Zevaz::forms
