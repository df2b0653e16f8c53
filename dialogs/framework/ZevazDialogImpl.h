#pragma once

#include <QDialog>
#include <QMainWindow>
#include <QWidget>

#include <memory>

#include "controls/form/WidgetForm.h"
#include "controls/static/Static.h"
#include "dialogs/framework/DialogGeometry.h"
#include "dialogs/framework/DialogHost.h"
#include "dialogs/framework/MenuLook.h"
#include "dialogs/framework/ZevazDialog.h"
#include "dialogs/registry/ZevazDialogsHolder.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::gui {

// The dialog over a form kind of the control library. Once the form's Qt object is bound
// (the window created), it builds itself from its layout node: window style, size limits and
// geometry (which set the reader's scaling), controls, minimum size, registration, refresh,
// and last the notification sink. A concrete dialog gives its layout path, registry key and
// controls (calling createControls of this class first).
template <class Form>
class CZevazDialogImpl : public Form, public IZevazDialog {
public:
    CZevazDialogImpl(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                     CZevazDialogsHolder* ownerHolder, bool sinkReportsRequests)
        : IZevazDialog(dataModel, pump, ownerHolder, sinkReportsRequests),
          m_logo(scl::IStatic::create(this->kind())),
          m_caption(scl::IStatic::create(this->kind())) {
        this->setDeleteWhenFinished(true);
    }
    ~CZevazDialogImpl() override { onWindowDestroyed(); }

    kel::base::CStringUtf8 getLayoutPath() const override = 0;

    void setObject(QObject* object, int id) override {
        Form::setObject(object, id);
        if (object && !m_loaded) {
            m_loaded = true;
            loadLayout();
        }
    }
    void destroyWindow() override {
        onWindowDestroyed();
        Form::destroyWindow();
    }
    void bringToForeground() override { Form::bringToForeground(false); }

    kel::base::CStringUtf8 getCaption() const override {
        kel::base::CStringUtf8 text;
        this->getText(text);
        return text;
    }

    bool windowExists() const override { return this->isCreated(); }
    bool isWindowDialog() const override { return this->isWindow(); }
    bool isTopLevelWindow() const override { return this->isCreated() && !this->isEmbedded(); }
    QObject* windowObject() const override { return this->qtObject(); }
    QObject* outermostWindowObject() const override {
        const QWidget* widget = this->qtWidget();
        return widget ? widget->window() : nullptr;
    }

    void loadLayout() override {
        CResLoader& loader = getResLoader();
        const bool embedded = this->isEmbedded();
        try {
            loadWindowFlags();
            loadSizeLimits();
            loadWindowGeometry();
            m_building = true;
            createControls();
            applyMinimumSize();
            m_building = false;
            if (!embedded)
                loader.clearScaling();
            if (!embedded && !this->isDialog()) {
                if (auto* main = qobject_cast<QMainWindow*>(this->qtObject()))
                    if (QWidget* central = main->centralWidget())
                        central->lower();
            }
            if (!embedded) {
                this->placeOnScreen();
                if (IDialogHost* host = dialogHost())
                    host->reportScreenView("dlg_" + withoutSlashes(getLayoutPath()));
            }
            if (ownerHolder()) {
                m_registeredKey = getDialogType();
                ownerHolder()->registerZevazDialog(this, m_registeredKey);
                m_registered = true;
            }
            forceRefresh();
            sink().attach(this);
        } catch (...) {
            m_building = false;
            if (!embedded)
                loader.clearScaling();
            throw;
        }
    }

    void rebuildLayout(bool applyScaling) override {
        const bool wasVisible = this->isCreated() && this->isVisible();
        if (applyScaling)
            this->applyScaling();
        this->beginUpdate();
        m_building = true;
        try {
            createControls();
            applyMinimumSize();
            forceRefresh();
        } catch (...) {
            m_building = false;
            this->endUpdate();
            if (applyScaling)
                getResLoader().clearScaling();
            throw;
        }
        m_building = false;
        this->endUpdate();
        if (applyScaling)
            getResLoader().clearScaling();
        if (wasVisible)
            this->show(true);
    }

    void reloadLayout() override {
        const bool embedded = this->isEmbedded();
        this->beginUpdate();
        try {
            loadWindowFlags();
            loadSizeLimits();
            loadWindowGeometry();
            rebuildLayout(false);
            if (!embedded) {
                getResLoader().clearScaling();
                this->placeOnScreen();
            }
        } catch (...) {
            if (!embedded)
                getResLoader().clearScaling();
            this->endUpdate();
            throw;
        }
        this->endUpdate();
    }

    // Additional space, then background, frame, caption and logo. Concrete dialogs call it
    // first and then create their own controls.
    virtual void createControls() {
        CResLoader& loader = getResLoader();
        m_additionalSpace = scl::CSize();
        const kel::base::CStringUtf8 space = nodePath("/additional_space");
        if (loader.hasNode(space)) {
            loader.getIntAttribute(space, "w", m_additionalSpace.w);
            loader.getIntAttribute(space, "h", m_additionalSpace.h);
        }
        const IDialogHost* host = dialogHost();
        m_useAdditionalSpace = !host || host->playerLevel() == 0;
        createBackground();
    }
    virtual void createBackground() {
        getResLoader().loadFormBackground(getLayoutPath(), this);
        applyWindowFrame(0);
        createCaptionAndLogo();
        if (QWidget* background = this->backgroundWidget())
            background->lower();
    }
    virtual void createCaptionAndLogo() {
        CResLoader& loader = getResLoader();
        if (loader.hasNode(nodePath("/bg-logo")))
            loader.createStatic(this, -1, nodePath("/bg-logo"), 0, {}, m_logo.get());
        else
            destroyControl(*m_logo);
        kel::base::CStringUtf8 name = getCaptionControlName();
        if (name == "/st-caption" && !loader.hasNode(nodePath(name))) {
            name = "/st_caption";
            if (!loader.hasNode(nodePath(name)))
                name = "/lbl-caption";
        }
        if (loader.hasNode(nodePath(name)))
            loader.createStatic(this, -1, nodePath(name), 0, captionDisplayText(getCaption()),
                                m_caption.get());
        else
            destroyControl(*m_caption);
    }
    virtual void applyWindowFrame(int mode) {
        if (mode == 0 && this->isCreated() && !this->isEmbedded())
            this->setWindowFlags(this->windowFlags());
    }
    // Borderless from the skin; true when the window became borderless.
    virtual bool loadWindowFlags() {
        if (this->isEmbedded())
            return false;
        const kel::base::xml::CXmlElem node = getResLoader().findNode(getLayoutPath());
        if (node.hasAttribute("borderless") &&
            kel::base::xml::xmlNodeText(node.attribute("borderless")) == "true") {
            this->setBorderless();
            return true;
        }
        return false;
    }
    void refresh() override {
        if (!m_caption->window().isCreated())
            return;
        const kel::base::CStringUtf8 text = captionDisplayText(getCaption());
        kel::base::CStringUtf8 shown;
        m_caption->window().getText(shown);
        if (shown != text)
            m_caption->window().setText(text);
    }

    void loadSizeLimits() override {
        loadDialogSizeLimits(getResLoader(), getLayoutPath(), getBackgroundImagePath(), m_sizes);
    }
    void loadWindowGeometry() override {
        if (this->isEmbedded())
            return;
        CResLoader& loader = getResLoader();
        loader.chooseAspectRatio();
        loadDialogGeometry(loader, getLayoutPath(), screenArea(), m_sizes);
    }
    virtual void applyMinimumSize() {
        m_effectiveMinSize =
            scl::CSize(m_sizes.minSize.w + nonScaledWidth(), m_sizes.minSize.h + nonScaledHeight());
        if (this->isCreated())
            this->setMinSize(m_effectiveMinSize);
    }
    // Scaling from the window's current size (a rebuild).
    virtual void applyScalingTo(CResLoader& loader) {
        scl::CSize current(this->getClientRect().w - nonScaledWidth(),
                           this->getClientRect().h - nonScaledHeight());
        if (current.w <= 0 && this->backgroundWidget())
            current.w = this->backgroundWidget()->width();
        if (current.h <= 0 && this->backgroundWidget())
            current.h = this->backgroundWidget()->height();
        loader.setScaling(m_sizes.originalSize, current);
    }
    void applyScaling() { applyScalingTo(getResLoader()); }

    // The skin's look for a menu bar or a popup menu the dialog has made.
    virtual void createMenuBar(scl::CWidgetMenu& menuBar) {
        applyMenuBarLook(getResLoader(), getLayoutPath(), menuBar);
    }
    virtual void createMenu(scl::CWidgetMenu& menu) {
        applyMenuLook(getResLoader(), getLayoutPath(), menu);
    }

    // True when the skin has the control's node; otherwise its window is destroyed.
    bool controlExists(const kel::base::CStringUtf8& name, scl::IWindow& control) {
        if (getResLoader().hasNode(nodePath(name)))
            return true;
        if (control.isCreated())
            control.destroyWindow();
        return false;
    }

    // Closing goes through the task queue: child boxes and modal dialogs first, the window
    // on a later turn.
    void closeDialog(int result) {
        postTask([this, result] { closeNow(result); }, true);
    }

    void setAdditionalSpaceHidden(bool hidden) { m_useAdditionalSpace = !hidden; }
    int nonScaledWidth() const { return m_useAdditionalSpace ? m_additionalSpace.w : 0; }
    int nonScaledHeight() const { return m_useAdditionalSpace ? m_additionalSpace.h : 0; }
    const CDialogSizes& sizes() const { return m_sizes; }
    scl::CSize minimumSize() const { return m_sizes.minSize; }
    scl::CSize effectiveMinimumSize() const { return m_effectiveMinSize; }
    bool isBuilding() const { return m_building; }
    scl::IStatic& captionStatic() { return *m_caption; }
    scl::IStatic& logoStatic() { return *m_logo; }

protected:
    // Forms whose sizes come from elsewhere than the skin (a web page's banner) set them.
    CDialogSizes& mutableSizes() { return m_sizes; }
    // The screen the window is placed on; tests give fake ones.
    virtual CScreenArea screenArea() const {
        const bool borderless = this->isCreated() ? this->isBorderless() : false;
        return defaultScreenArea(!borderless && !skinBorderless());
    }
    void showErrorBox(const kel::base::CStringUtf8& text) override {
        this->errorBox(text, "Vostra Zevaz");
    }

private:
    static kel::base::CStringUtf8 withoutSlashes(const kel::base::CStringUtf8& path) {
        std::string out;
        for (const char* c = path.c_str(); *c; ++c)
            if (*c != '/')
                out += *c;
        return out.c_str();
    }
    static void destroyControl(scl::IStatic& control) {
        if (control.window().isCreated())
            control.window().destroyWindow();
    }
    bool skinBorderless() const {
        const kel::base::xml::CXmlElem node = getResLoader().findNode(getLayoutPath());
        return node.hasAttribute("borderless") &&
               kel::base::xml::xmlNodeText(node.attribute("borderless")) == "true";
    }
    void closeNow(int result) {
        if (this->hasChildDialogs()) {
            if (this->isVisible()) {
                this->closeChildDialogs();
                this->show(false);
            }
            closeDialog(result);
            return;
        }
        bool closedModal = false;
        if (QWidget* widget = this->qtWidget()) {
            for (QDialog* child : widget->findChildren<QDialog*>()) {
                if (child->isModal() && child->isVisible()) {
                    child->done(0);
                    closedModal = true;
                }
            }
        }
        if (closedModal) {
            closeDialog(result);
            return;
        }
        this->closeForm(result);
    }
    // Unregisters, drops the queued work and stops the notifications.
    void onWindowDestroyed() {
        // The key was kept: this also runs from the destructor, past the derived class.
        if (ownerHolder() && m_registered) {
            m_registered = false;
            ownerHolder()->unregisterZevazDialog(this, m_registeredKey, this->modalResult());
        }
        if (sink().isAttached())
            sink().detach();
    }

    std::unique_ptr<scl::IStatic> m_logo;
    std::unique_ptr<scl::IStatic> m_caption;
    CDialogSizes m_sizes;
    scl::CSize m_effectiveMinSize;
    scl::CSize m_additionalSpace;
    bool m_useAdditionalSpace = true;
    bool m_loaded = false;
    bool m_registered = false;
    kel::base::CStringUtf8 m_registeredKey;
    bool m_building = false;
};

// The base of the skinned widget dialogs.
class CWidgetZevazDialog : public CZevazDialogImpl<scl::CWidgetForm> {
public:
    CWidgetZevazDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                       CZevazDialogsHolder* ownerHolder, bool sinkReportsRequests)
        : CZevazDialogImpl(dataModel, pump, ownerHolder, sinkReportsRequests) {}
    ~CWidgetZevazDialog() override = default;
};

}  // namespace Zevaz::gui
