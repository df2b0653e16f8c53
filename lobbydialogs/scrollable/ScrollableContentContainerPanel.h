#pragma once

#include "dialogs/framework/ZevazPanelImpl.h"

namespace Zevaz::forms {

// A panel holding one content panel that scrolls when it does not fit: the container makes
// an empty content panel of its own or takes a ready one, and re-examines it every time the
// skin places the container. The owner deletes the container; the container its content.
class IScrollableContentContainerPanel {
public:
    virtual ~IScrollableContentContainerPanel() = default;

    // Kind 0 (widget) or 1 (QML); null for any other kind.
    static IScrollableContentContainerPanel* create(int kind, cdm::CClientDataModel* dataModel,
                                                    cc::CNotificationPump* pump,
                                                    const kel::base::CStringUtf8& layoutPath);

    // Hands a ready panel over as the content (null empties the container).
    virtual void setContentPanel(gui::IZevazPanel* panel) = 0;
    virtual gui::IZevazPanel* panel() = 0;

    kel::base::CStringUtf8 layoutPath;
    gui::IZevazPanel* contentPanel = nullptr;
};

// The content: a bare skinned panel at the container's "/content_panel" node, or at the
// container's own node when the skin has none.
template <class PanelBase>
class CContentPanel : public PanelBase {
public:
    CContentPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                  gui::IZevazPanel* owner, const kel::base::CStringUtf8& containerPath)
        : PanelBase(dataModel, pump, nullptr, false),
          container(owner),
          m_containerPath(containerPath) {
        this->setDeleteWhenFinished(false);
    }
    kel::base::CStringUtf8 getLayoutPath() const override {
        const kel::base::CStringUtf8 own = m_containerPath + "/content_panel";
        return this->getResLoader().hasNode(own) ? own : m_containerPath;
    }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    // Laid out from the same skin as its container.
    gui::CResLoader& getResLoader() const override {
        if (auto* owner = dynamic_cast<gui::IZevazDialog*>(container))
            return owner->getResLoader();
        return PanelBase::getResLoader();
    }

    gui::IZevazPanel* container;

private:
    kel::base::CStringUtf8 m_containerPath;
};

template <class PanelBase>
class CScrollableContentContainerPanelImpl : public PanelBase,
                                             public IScrollableContentContainerPanel {
public:
    CScrollableContentContainerPanelImpl(cdm::CClientDataModel* dataModel,
                                         cc::CNotificationPump* pump,
                                         const kel::base::CStringUtf8& path)
        : PanelBase(dataModel, pump, nullptr, false) {
        layoutPath = path;
        this->setDeleteWhenFinished(false);
    }
    ~CScrollableContentContainerPanelImpl() override { this->deletePanel(contentPanel); }

    kel::base::CStringUtf8 getLayoutPath() const override { return layoutPath; }
    kel::base::CStringUtf8 getDialogType() const override { return layoutPath; }
    gui::IZevazPanel* panel() override { return this; }

    void createControls() override {
        PanelBase::createControls();
        gui::CResLoader& loader = this->getResLoader();
        if (contentPanel) {
            try {
                loader.createPanel(this, -1, 0, contentPanel);
            } catch (const kel::base::xml::EXmlException&) {
                if (contentPanel->panelForm().formWindow()->isCreated())
                    contentPanel->panelForm().closeForm(-1);
                throw;
            }
        } else {
            const int kind = this->kind();
            contentPanel = this->createPanel(
                this,
                [this, kind]() -> gui::IZevazPanel* {
                    if (kind != scl::IWindow::Widget && kind != scl::IWindow::Quick)
                        return nullptr;
                    return new CContentPanel<PanelBase>(this->dataModel(), this->pump(), this,
                                                        layoutPath);
                },
                true, true);
            if (!contentPanel)
                throw kel::base::xml::EXmlException(layoutPath + "Error loading content panel!");
        }
        if (contentPanel->panelForm().formWindow()->isCreated())
            contentPanel->panelForm().formWindow()->show(true);
    }

    void onClose(int code) override {
        this->deletePanel(contentPanel);
        PanelBase::onClose(code);
    }

    // Placed (again) by the skin: the content scrolls when it overflows.
    void panelHook() override {
        if (contentPanel && contentPanel->panelForm().formWindow()->isCreated())
            contentPanel->panelForm().updateScrolling(true);
    }

    void setContentPanel(gui::IZevazPanel* next) override {
        if (next == contentPanel)
            return;
        this->deletePanel(contentPanel);
        contentPanel = next;
        if (!next || !this->isCreated() || !next->panelForm().formWindow()->isCreated())
            return;
        scl::IWindow* window = next->panelForm().formWindow();
        if (window->getParent(true) != this) {
            scl::CPosition place = next->position();
            place.x -= place.left();
            place.y -= place.top();
            window->setParent(this);
            next->setPosition(place);
        }
        next->panelForm().updateScrolling(true);
        window->show(true);
    }
};

}  // namespace Zevaz::forms
