#pragma once

#include <QDialog>
#include <QMainWindow>
#include <QWidget>

#include <QPainter>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <memory>

#include "base/text/Exceptions.h"
#include "controls/form/QuickForm.h"
#include "controls/form/WidgetForm.h"
#include "controls/static/Static.h"
#include "dialogs/framework/DialogGeometry.h"
#include "dialogs/framework/DialogHost.h"
#include "dialogs/framework/MenuLook.h"
#include "dialogs/framework/ZevazDialog.h"
#include "dialogs/framework/ZevazPanel.h"
#include "dialogs/registry/ZevazDialogsHolder.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::gui {

// The skinned message box of a dialog (defined with the box itself).
scl::IForm* createSkinnedMessageBox(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                    int icon, const kel::base::CStringUtf8& text,
                                    const kel::base::CStringUtf8& title, bool yesNo,
                                    const kel::base::CStringUtf8& checkText, bool checked);
// The panel shown over a window while the lobby connection is lost, for a window kind, laid
// out from the holding window's skin (defined with the panel).
IZevazPanel* createDisconnectPanelOfKind(int kind, cdm::CClientDataModel* dataModel,
                                         cc::CNotificationPump* pump,
                                         const kel::base::CStringUtf8& layoutPath,
                                         CResLoader* loader);

// True when the form's window exists and lies inside another form.
bool isEmbeddedForm(const scl::IForm& form);
// True when the skin has the node and lays it out as a QML window ("windowType" "quick").
bool isQuickWindowLayout(const CResLoader& loader, const kel::base::CStringUtf8& path);
// Layout helpers for controls. The control takes the anchor's y and vertical anchor and sits
// gap pixels after (or before) it.
void placeBeside(const scl::CPosition& anchor, scl::IControl& control, int gap, bool after);
// Moves the window down by dy; with keepBottom its bottom stays (at bottom when positive).
void shiftDown(scl::IWindow& window, int dy, int bottom, bool keepBottom);
// Places the window at the position, keeping its current size unless useGivenSize.
void moveTo(scl::IWindow& window, const scl::CPosition& position, bool useGivenSize);
// The content size a form's controls would be laid out for now: its client area without the
// space that does not scale.
scl::CSize formContentSize(const scl::IForm& form, int nonScaledW, int nonScaledH);
// The frame the window manager adds around a window's client area.
scl::CSize windowFrameSize(const scl::IWindow& window);
// Keeps the design proportions while the user drags a border (edge bits: 1 left, 2 right,
// 4 top, 8 bottom): the content (the window less its frame and the space that does not scale)
// keeps the design's shape; the window never gets smaller than the minimum size and its frame.
void keepDesignProportions(const scl::CSize& frame, const scl::CSize& minSize,
                           const scl::CSize& nonScaled, const scl::CSize& design, bool scaleLayout,
                           int edges, scl::CPosition& proposed);
// The picture of a collapsed group: the rows above the band, then the rows from the anchor on
// moved up by the band's height; the canvas holds it in row 0 and the full picture in row 1.
bool collapsedBackground(const scl::CImage& full, int anchorTop, int offset, scl::CImage& canvas);

// The dialog over a form kind of the control library. Once the form's Qt object is bound
// (the window created), it builds itself from its layout node: window style, size limits and
// geometry (which set the reader's scaling), controls, minimum size, registration, refresh,
// and last the notification sink. A concrete dialog gives its layout path, registry key and
// controls (calling createControls of this class first).
template <class Form>
class CZevazDialogImpl : public Form, public IZevazDialog, public scl::IViewStackControllerEvents {
public:
    CZevazDialogImpl(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                     CZevazDialogsHolder* ownerHolder, bool sinkReportsRequests)
        : IZevazDialog(dataModel, pump, ownerHolder, sinkReportsRequests),
          m_logo(scl::IStatic::create(this->kind())),
          m_caption(scl::IStatic::create(this->kind())) {
        this->setDeleteWhenFinished(true);
    }
    ~CZevazDialogImpl() override;

    kel::base::CStringUtf8 getLayoutPath() const override = 0;

    void setObject(QObject* object, int id) override;
    void destroyWindow() override;
    using Form::bringToForeground;
    void bringToForeground() override { Form::bringToForeground(false); }

    kel::base::CStringUtf8 getCaption() const override;

    bool windowExists() const override { return this->isCreated(); }
    bool isWindowDialog() const override { return this->isWindow(); }
    bool isTopLevelWindow() const override { return this->isCreated() && !this->isEmbedded(); }
    QObject* windowObject() const override { return this->qtObject(); }
    QObject* outermostWindowObject() const override;

    void loadLayout() override;

    void rebuildLayout(bool applyScaling) override;

    void reloadLayout() override;

    // Additional space, then background, frame, caption and logo. Concrete dialogs call it
    // first and then create their own controls.
    virtual void createControls();
    virtual void createBackground();
    // A skin that does not let the player resize the window (its rule keeps the size, or its
    // node says manual-resize="false") fixes the window's frame: no maximize button.
    virtual void applyManualResize(bool manualResize);
    virtual void createCaptionAndLogo();
    virtual void applyWindowFrame(int mode);
    // Borderless from the skin; true when the window became borderless.
    virtual bool loadWindowFlags();
    void refresh() override;

    void loadSizeLimits() override;
    void loadWindowGeometry() override;
    virtual void applyMinimumSize();
    // The minimum the window is given: the effective minimum, never below nothing.
    scl::CSize windowMinimum() const;
    // Scaling for a rebuild: to the size the controls were last laid out for (their own rules
    // take them on to the window's size), else to the window's present size.
    virtual void applyScalingTo(CResLoader& loader);
    void applyScaling() { applyScalingTo(getResLoader()); }
    // Scaling to the window's present size, for controls made now into a window that keeps
    // its other controls (no rules will take the new ones on).
    void applyPresentScalingTo(CResLoader& loader);

    // The skin's look for a menu bar or a popup menu the dialog has made.
    virtual void createMenuBar(scl::CWidgetMenu& menuBar);
    virtual void createMenu(scl::CWidgetMenu& menu);

    // --- Panels ------------------------------------------------------------------------

    using PanelFactory = std::function<IZevazPanel*()>;
    // Makes a panel with the factory and lets the skin place it in parent. A skin error shows
    // a non-blocking error box (when asked) and leaves the panel hidden; a panel whose window
    // could not be made is deleted and null returned.
    IZevazPanel* createPanel(scl::IWindow* parent, const PanelFactory& factory, bool applyScale,
                             bool showErrors) {
        CResLoader& loader = getResLoader();
        CScalingStateGuard guard(loader);  // puts back what this applies
        // Scaled here for the size the controls were last laid out for (a caller's own scale
        // is its own).
        const bool scaledForLayout = applyScale && !loader.isScaled();
        if (scaledForLayout)
            applyScaling();
        if (!factory)
            throw std::bad_function_call();
        IZevazPanel* panel = factory();
        if (!panel)
            return nullptr;
        scl::IWindow* window = panel->panelForm().formWindow();
        try {
            panelSkin(loader, panel).createPanel(parent, -1, 0, panel);
        } catch (const kel::base::xml::EXmlException& e) {
            if (showErrors)
                this->errorBoxAsync(getString(e.what()), "Vostra Zevaz", {});
            if (window->isCreated())
                window->show(false);
        }
        if (!window->isCreated()) {
            if (panel == m_disconnectPanel)
                m_disconnectPanel = nullptr;
            delete panel;
            return nullptr;
        }
        // Placed for the size the controls were last laid out for; their rules took them on
        // to the window's size since (maximized, not rebuilt), and take the panel there too.
        if (scaledForLayout && parent == this)
            placePanelByRule(*panel, scl::CSize(this->getClientRect().w, this->getClientRect().h));
        return panel;
    }
    // The panel placed by its rule for the window's client size, from its place at the size
    // the controls were last laid out for.
    void placePanelByRule(IZevazPanel& panel, const scl::CSize& clientSize);
    // Where that rule takes a place the panel has at the size the controls were last laid
    // out for; false while the window has no size to scale from.
    bool panelRectByRule(const IZevazPanel& panel, const scl::CPosition& original,
                         const scl::CSize& clientSize, scl::CPosition& rect) const;
    // The skin a panel is placed by: this window's, unless only the panel's own skin has its
    // layout (a lobby panel opened over a table window, whose skin is the table's).
    static CResLoader& panelSkin(CResLoader& windowSkin, IZevazPanel* panel) {
        auto* dialog = dynamic_cast<IZevazDialog*>(panel);
        if (!dialog)
            return windowSkin;
        CResLoader& own = dialog->getResLoader();
        if (&own == &windowSkin)
            return windowSkin;
        const kel::base::CStringUtf8 layout = dialog->getLayoutPath();
        return !layout.isEmpty() && !windowSkin.hasNode(layout) && own.hasNode(layout) ? own
                                                                                       : windowSkin;
    }

    // The pointer is cleared first, then the panel's window closed with -1 and the panel
    // deleted.
    static void deletePanel(IZevazPanel*& panel) {
        IZevazPanel* doomed = panel;
        panel = nullptr;
        if (!doomed)
            return;
        if (doomed->panelForm().formWindow()->isCreated())
            doomed->panelForm().closeForm(-1);
        delete doomed;
    }
    // The same for a held panel, when it still lives.
    template <class Panel>
    static void deletePanel(CPanelRef<Panel>& panel) {
        IZevazPanel* doomed = panel.release();
        deletePanel(doomed);
    }

    // Takes a shown panel away (its own hide when animated) or makes and shows it.
    void togglePanel(bool animated, CPanelRef<IZevazPanel>& panel, const PanelFactory& factory) {
        if (panel) {
            if (animated) {
                panel.release()->hidePanel(0);
            } else {
                deletePanel(panel);
            }
            return;
        }
        panel = createPanel(this, factory, true, true);
        if (!panel)
            return;
        if (scl::IWindow* top = this->topLevelWindow(true))
            panel->adjustForMenuBar(top);
        if (animated)
            panel->showPanel();
        else
            panel->panelForm().formWindow()->show(true);
    }

    // --- Collapsible control group -------------------------------------------------------

    void toggleControlGroup(bool animate) override;

    void finishGroupToggle(bool collapsed) override;

    // The group's resize animation has ended.
    void onViewDidResize(scl::CViewStackController* controller, scl::IWindow* view,
                         bool /*animated*/) override;

    // --- Window events -------------------------------------------------------------------

    // Keeps the design proportions while the user drags a border.
    bool onResizing(const scl::CPosition& oldRect, scl::CPosition& newRect, int edges) override;

    // The layout follows a resize by the user once it ends.
    bool onResizeFinished(const scl::CPosition& rect, bool rebuildAnyway) override;

    // Child panels follow their resize rules.
    void onResized(const scl::CSize& oldSize, const scl::CSize& newSize) override;

    // A shift of the layout moves the child panels too.
    void relayoutControls(int dy) override;

    // A collapsed group keeps room on the screen to expand.
    void centerRect(scl::CPosition& rect, const scl::CPosition& bounds, int extraW,
                    int extraH) override;

    void onMenuBarResized(scl::IMenu* menu, const scl::CSize& oldSize,
                          const scl::CSize& newSize) override;

    void formActivated(bool active, bool reason) override;

    // Ctrl+F5 reloads strings and skins; Escape closes when the dialog wants it.
    bool onKeyPressed(int key, int modifiers) override;

    // Closing: the disconnection panel goes first, then the registry entry; the object is
    // deleted on a later turn when it deletes itself on close.
    void onClose(int code) override;

    scl::IForm* createMessageBoxForm(int icon, const kel::base::CStringUtf8& text,
                                     const kel::base::CStringUtf8& title, bool yesNo,
                                     const kel::base::CStringUtf8& checkText,
                                     bool checked) override;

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

    void setAdditionalSpaceHidden(bool hidden) override;
    int nonScaledWidth() const { return m_useAdditionalSpace ? m_additionalSpace.w : 0; }
    // The menu bar of a window that is neither embedded nor run modally does not scale.
    int nonScaledHeight() const {
        const int menuBar = this->isEmbedded() || runsModally() ? 0 : this->extraHeight();
        return menuBar + (m_useAdditionalSpace ? m_additionalSpace.h : 0);
    }
    const CDialogSizes& sizes() const { return m_sizes; }
    scl::CSize minimumSize() const { return m_sizes.minSize; }
    scl::CSize effectiveMinimumSize() const { return m_effectiveMinSize; }
    bool isBuilding() const { return m_building; }
    scl::IStatic& captionStatic() { return *m_caption; }
    scl::IStatic& logoStatic() { return *m_logo; }

protected:
    // Forms whose sizes come from elsewhere than the skin (a web page's banner) set them.
    CDialogSizes& mutableSizes() { return m_sizes; }
    // The disconnection panel: made once (the skin must have its node), shown after every
    // first disconnection; deleted when the lobby is back.
    void showDisconnectPanel() override;
    void removeDisconnectPanel() override { deletePanel(m_disconnectPanel); }

    // The rectangle the group resizes: the window's frame (a panel's position record).
    virtual scl::CPosition dialogRect() const { return this->getFrameRect(); }
    virtual void applyDialogRect(const scl::CPosition& rect) { this->setRect(rect); }
    void setMinimumSizeLimit(const scl::CSize& size) { m_sizes.minSize = size; }
    // A dialog inside its modal run (shown by it).
    bool runsModally() const { return this->isCreated() && this->isDialog() && this->isVisible(); }

    // The screen the window is placed on; tests give fake ones.
    virtual CScreenArea screenArea() const;
    void showErrorBox(const kel::base::CStringUtf8& text) override;
    // Runs a layout step of a derived window; when the skin cannot give the layout, the reason
    // goes into a box and the window closes with `code`. True when the step went through.
    template <class Step>
    bool layOutOrClose(Step&& step, int code = 0) {
        try {
            step();
            return true;
        } catch (const std::exception& e) {
            showErrorBox(getString(e.what()));
            this->closeForm(code);
            return false;
        }
    }

private:
    static constexpr const char* kAnchorTag = "sclCtrlTag";

    // The client size less the non-scaled margins, the background's where it is 0.
    scl::CSize presentContentSize();

    // The position record of a control or panel, else the window's frame rectangle.
    static scl::CPosition positionRecordOf(scl::IWindow* window) {
        if (auto* position = dynamic_cast<scl::CControlPosition*>(window))
            return position->position();
        return window->getFrameRect();
    }
    std::vector<IZevazPanel*> childPanels() const {
        std::vector<IZevazPanel*> panels;
        for (scl::IWindow* child : this->childWindows())
            if (auto* panel = dynamic_cast<IZevazPanel*>(child))
                panels.push_back(panel);
        return panels;
    }
    // The band's height at the window's current size: scaled as a height by the layout's
    // "resize" rule while the layout is scaled.
    int groupOffsetForWindowSize() {
        CResLoader& loader = getResLoader();
        CScalingStateGuard guard(loader);
        if (!loader.isScaled())
            applyScaling();
        if (!loader.isScaled())
            return m_groupOffset;
        scl::CScalingInfo rule;
        if (!loader.loadScalingInfo(loader.findNode(getLayoutPath()), rule, "resize"))
            return m_groupOffset;
        const CScalingState& state = loader.scalingState();
        return scl::CScaler(state.design, state.current, rule).scaleHeight(m_groupOffset);
    }
    void finishOrPostToggle(bool collapsed) {
        if (this->isEmbedded())
            finishGroupToggle(collapsed);
        else
            postTask([this, collapsed] { finishGroupToggle(collapsed); }, true);
    }
    void unregisterOnce(int result) {
        if (ownerHolder() && m_registered) {
            m_registered = false;
            ownerHolder()->unregisterZevazDialog(this, m_registeredKey, result);
        }
    }

protected:
    static kel::base::CStringUtf8 withoutSlashes(const kel::base::CStringUtf8& path) {
        std::string out;
        for (const char* c = path.c_str(); *c; ++c)
            if (*c != '/')
                out += *c;
        return out.c_str();
    }

private:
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
        if (!runsModally())
            unregisterOnce(this->modalResult());
        if (m_groupAnimator) {
            // Its animator reports on deletion; nothing may reach this dialog any more.
            m_groupAnimator->removeListener(this);
            m_groupAnimator.reset();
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

// Instantiated once, in ZevazDialogImpl.cpp: the dialogs' inline constructors need the vtable,
// so every source that includes this header would otherwise instantiate all of its members.
extern template class CZevazDialogImpl<scl::CWidgetForm>;

// The base of the skinned widget dialogs.
class CWidgetZevazDialog : public CZevazDialogImpl<scl::CWidgetForm> {
public:
    CWidgetZevazDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                       CZevazDialogsHolder* ownerHolder, bool sinkReportsRequests)
        : CZevazDialogImpl(dataModel, pump, ownerHolder, sinkReportsRequests) {}
    ~CWidgetZevazDialog() override = default;
};

}  // namespace Zevaz::gui
