#pragma once

#include <QQuickItem>

#include <memory>

#include "controls/static/Static.h"
#include "controls/web/Banner.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "dialogs/framework/ZevazPanel.h"

namespace Zevaz::gui {

// Instantiated once, in ZevazDialogImpl.cpp, as the widget one.
extern template class CZevazDialogImpl<scl::CQuickForm>;

// The QML dialog base: its background picture is a static behind the content.
class CQuickZevazDialog : public CZevazDialogImpl<scl::CQuickForm> {
public:
    CQuickZevazDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                      CZevazDialogsHolder* ownerHolder, bool sinkReportsRequests)
        : CZevazDialogImpl(dataModel, pump, ownerHolder, sinkReportsRequests),
          m_background(scl::IStatic::create(scl::IWindow::Quick)) {}
    ~CQuickZevazDialog() override = default;

    void loadLayout() override {
        CZevazDialogImpl::loadLayout();
        onLoaded();
    }
    void createBackground() override {
        CZevazDialogImpl::createBackground();
        if (m_background->window().isCreated())
            m_background->window().destroyWindow();
        const scl::CImageMatrix& matrix = backgroundMatrix();
        if (matrix.isEmpty())
            return;
        const scl::CImage& picture = matrix.cellAt(0, 0);
        m_background->createControlWithImage(
            this, scl::CPosition(0, 0, picture.width(), picture.height()), {}, font(), picture, 0,
            -1);
    }
    // The background goes behind every control.
    void onLoaded() {
        if (!m_background->window().isCreated())
            return;
        if (auto* item = qobject_cast<QQuickItem*>(m_background->window().qtObject()))
            item->setZ(-1);
    }
    scl::IStatic& backgroundStatic() { return *m_background; }

private:
    std::unique_ptr<scl::IStatic> m_background;
};

// A dialog embedded in its parent's window at the place the skin gives, shown and hidden
// with a slide; the parent owns it. Its position record is kept apart from its window, so
// that the parent's resize rules always start from the skin's place.
template <class Dialog>
class CZevazPanelImpl : public Dialog, public IZevazPanel {
public:
    CZevazPanelImpl(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                    CZevazDialogsHolder* ownerHolder, bool sinkReportsRequests)
        : Dialog(dataModel, pump, ownerHolder, sinkReportsRequests) {}
    ~CZevazPanelImpl() override = default;

    kel::base::CStringUtf8 getLayoutPath() const override = 0;

    // The skin reader's view of the panel.
    scl::IForm& panelForm() override { return *this; }
    scl::CSize panelOriginalSize() const override { return this->backgroundOriginalSize(); }
    void setPanelOriginalSize(const scl::CSize& size) override { this->setOriginalSize(size); }

    // Current and original position, the size from the background when the skin gives none,
    // then the window and the child statics and banners placed.
    void setPosition(const scl::CPosition& position) override {
        IZevazPanel::setPosition(position);
        for (scl::IWindow* child : this->childWindows()) {
            scl::IControl* control = nullptr;
            if (auto* label = dynamic_cast<scl::IStatic*>(child))
                control = &label->control();
            else if (auto* banner = dynamic_cast<scl::IBanner*>(child))
                control = dynamic_cast<scl::IControl*>(banner);
            if (control && child->isCreated())
                control->applyGeometry();
        }
    }
    // The background picture's size, scaled by the panel's rule while the parent is resized.
    bool preferredSize(scl::CSize& size) override {
        scl::IForm* parent = parentForm();
        if (!parent) {
            size = scl::CSize(m_position.w, m_position.h);
            return true;
        }
        size.w = this->backgroundMatrix().isEmpty()
                     ? 0
                     : this->backgroundWidth() + this->nonScaledWidth();
        size.h = this->backgroundMatrix().isEmpty()
                     ? 0
                     : this->backgroundHeight() + this->nonScaledHeight();
        if (parentResized()) {
            const scl::CScaler scaler(parent->backgroundOriginalSize(), parentContentSize(),
                                      m_scaling);
            size.w = scaler.scaleWidth(size.w);
            size.h = scaler.scaleHeight(size.h);
        }
        return true;
    }
    // A move of the window is the panel's current position, never its original one.
    void setRect(const scl::CPosition& rect) override {
        Dialog::setRect(rect);
        m_position = rect;
    }
    bool isAltScalingActive() const override { return this->isResizing(); }
    void createEmbedded(scl::IWindow* parent) override {
        if (this->isCreated())
            this->destroyWindow();
        Dialog::createEmbedded(parent);
    }
    void onClose(int code) override {
        if (m_hidden)
            this->PostWillShowHide(false);
        Dialog::onClose(code);
    }
    // A panel is rebuilt only through its parent.
    void rebuildLayout(bool /*applyScaling*/) override {}
    void createBackground() override {
        this->m_matrix.clear();
        if (auto* view = this->m_view.data())
            view->setImage(scl::CImage());
        Dialog::createBackground();
        this->setMinimumSizeLimit(scl::CSize(10, 10));
    }
    void finishGroupToggle(bool collapsed) override {
        Dialog::finishGroupToggle(collapsed);
        setOriginalPosition(m_position);
    }

    void showPanel() override {
        dropAnimator();
        this->PostWillShowHide(true);
        if (IDialogHost* host = dialogHost())
            host->reportScreenView("dlg_" + this->withoutSlashes(getLayoutPath()));
        m_hidden = false;
        animate(true);
    }
    void hidePanel(int result) override {
        if (m_hidden)
            return;
        dropAnimator();
        m_hidden = true;
        this->setModalResult(result);
        animate(false);
    }

    // The hide has ended: the panel closes with its result.
    void onViewDidDisappear(scl::CViewStackController* controller, scl::IWindow* view,
                            bool /*animated*/) override {
        if (controller && controller == this->m_groupAnimator.get() && view == this)
            this->closeDialog(this->modalResult());
    }

protected:
    scl::CPosition dialogRect() const override { return m_position; }
    void applyDialogRect(const scl::CPosition& rect) override { setRect(rect); }
    bool keepsOriginalSizeOnPreferred() const override { return parentResized(); }
    // Moves the window without touching the position record.
    void placeObject(int x, int y, int w, int h) override {
        if (this->isCreated())
            Dialog::setRect(scl::CPosition(x, y, w, h));
    }

private:
    scl::IForm* parentForm() const {
        return this->isCreated() ? scl::IForm::fromWindow(this->getParent(true)) : nullptr;
    }
    scl::CSize parentContentSize() const {
        scl::IForm* parent = parentForm();
        return parent ? formContentSize(*parent, parent->extraWidth(), parent->extraHeight())
                      : scl::CSize();
    }
    bool parentResized() const {
        scl::IForm* parent = parentForm();
        return parent && parentContentSize() != parent->backgroundOriginalSize();
    }
    void dropAnimator() {
        if (this->m_groupAnimator) {
            this->m_groupAnimator->removeListener(this);
            this->m_groupAnimator.reset();
        }
    }
    void animate(bool show) {
        this->m_groupAnimator = std::make_unique<scl::CViewStackController>();
        this->m_groupAnimator->addListener(this);
        const int kind = slideKind(m_showMode, m_position.vAnchor);
        if (kind == 0)
            this->m_groupAnimator->showView(this, show);
        else if (show)
            this->m_groupAnimator->showViewFromEdge(this, kind);
        else
            this->m_groupAnimator->hideViewToEdge(this, kind);
    }
};

class CWidgetZevazPanel : public CZevazPanelImpl<CWidgetZevazDialog> {
public:
    CWidgetZevazPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                      CZevazDialogsHolder* ownerHolder, bool sinkReportsRequests)
        : CZevazPanelImpl(dataModel, pump, ownerHolder, sinkReportsRequests) {}
};

class CQuickZevazPanel : public CZevazPanelImpl<CQuickZevazDialog> {
public:
    CQuickZevazPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                     CZevazDialogsHolder* ownerHolder, bool sinkReportsRequests)
        : CZevazPanelImpl(dataModel, pump, ownerHolder, sinkReportsRequests) {}
};

}  // namespace Zevaz::gui
