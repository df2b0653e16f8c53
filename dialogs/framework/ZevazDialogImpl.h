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
// 4 top, 8 bottom); the window never gets smaller than the minimum size and its frame.
void keepDesignProportions(const scl::CSize& frame, const scl::CSize& minSize,
                           const scl::CSize& design, bool scaleLayout, int edges,
                           scl::CPosition& proposed);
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
    ~CZevazDialogImpl() override {
        deletePanel(m_disconnectPanel);
        onWindowDestroyed();
    }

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
        clearControlGroup();
        dropWindowTasks();
        m_loaded = false;
        Form::destroyWindow();
    }
    using Form::bringToForeground;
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
        // A collapsed group is rebuilt expanded and collapsed again afterwards.
        const bool collapsed = !isGroupExpanded() && m_groupOffset > 0;
        if (collapsed)
            toggleControlGroup(false);
        if (applyScaling)
            this->applyScaling();
        this->beginUpdate();
        m_building = true;
        try {
            // The controls come again at their skin places: the form puts them below its menu
            // bar as it did after the first build.
            this->rebuildUnderShift([this] {
                createControls();
                applyMinimumSize();
            });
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
        if (collapsed)
            toggleControlGroup(false);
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

    // --- Panels ------------------------------------------------------------------------

    using PanelFactory = std::function<IZevazPanel*()>;
    // Makes a panel with the factory and lets the skin place it in parent. A skin error shows
    // a non-blocking error box (when asked) and leaves the panel hidden; a panel whose window
    // could not be made is deleted and null returned.
    IZevazPanel* createPanel(scl::IWindow* parent, const PanelFactory& factory, bool applyScale,
                             bool showErrors) {
        CResLoader& loader = getResLoader();
        CScalingStateGuard guard(loader);  // puts back what this applies
        if (applyScale && !loader.isScaled())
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
        return panel;
    }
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

    void toggleControlGroup(bool animate) override {
        if (m_groupOffset <= 0 || !m_groupAnchor || m_groupControls.empty())
            return;
        if (animate && isAnimating())
            return;
        const bool expanded = isGroupExpanded();
        if (expanded)
            for (scl::IWindow* member : m_groupControls)
                member->show(false);
        const int anchorTop = m_groupAnchor->getFrameRect().top();
        if (QWidget* background = this->backgroundWidget())
            background->setProperty(kAnchorTag, QString::number(anchorTop));
        for (scl::IWindow* child : this->childWindows()) {
            scl::CPosition position = positionRecordOf(child);
            if (position.top() < anchorTop)
                continue;
            const bool member = std::find(m_groupControls.begin(), m_groupControls.end(), child) !=
                                m_groupControls.end();
            if (expanded)
                position.y -= m_groupOffset;
            else if (!member)
                position.y += m_groupOffset;
            else
                continue;
            child->setRect(position);
        }
        if (!expanded)
            for (scl::IWindow* member : m_groupControls)
                member->show(true);
        const int scaledOffset = groupOffsetForWindowSize();
        if (!m_resizeWithGroup) {
            finishOrPostToggle(expanded);
            return;
        }
        scl::CPosition rect = dialogRect();
        scl::CSize recorded = this->backgroundOriginalSize();
        const int sign = expanded ? -1 : 1;
        m_sizes.minSize.h += sign * scaledOffset;
        m_sizes.originalSize.h += sign * scaledOffset;
        m_effectiveMinSize.h += sign * scaledOffset;
        recorded.h += sign * m_groupOffset;
        rect.h += sign * m_groupOffset;
        if (expanded) {
            applyMinimumSize();
        } else if (this->m_matrix.rows() == 2) {
            // The full picture comes back before the window grows.
            const scl::CImage full = this->m_matrix.cellAt(0, 1);
            this->m_matrix.clear();
            this->m_matrix.split(full, 1, 1);
            if (auto* view = this->m_view.data())
                view->setImage(full);
        }
        this->beginUpdate();
        this->setOriginalSize(recorded);
        if (animate) {
            m_groupAnimator = std::make_unique<scl::CViewStackController>();
            m_groupAnimator->addListener(this);
            m_groupAnimator->resizeView(this, rect);
        } else {
            applyDialogRect(rect);
            finishOrPostToggle(expanded);
        }
    }

    void finishGroupToggle(bool collapsed) override {
        if (!m_resizeWithGroup)
            return;
        if (!collapsed) {
            applyMinimumSize();
        } else if (this->m_matrix.rows() == 1 && !this->m_matrix.isEmpty()) {
            QWidget* background = this->backgroundWidget();
            bool ok = false;
            const int anchorTop =
                background ? background->property(kAnchorTag).toString().toInt(&ok) : 0;
            scl::CImage canvas;
            if (ok && collapsedBackground(this->m_matrix.cellAt(0, 0), anchorTop, m_groupOffset,
                                          canvas)) {
                this->m_matrix.clear();
                this->m_matrix.split(canvas, 1, 2);
                if (auto* view = this->m_view.data())
                    view->setImage(this->m_matrix.cellAt(0, 0));
            }
        }
        this->endUpdate();
    }

    // The group's resize animation has ended.
    void onViewDidResize(scl::CViewStackController* controller, scl::IWindow* view,
                         bool /*animated*/) override {
        if (!controller || controller != m_groupAnimator.get() || view != this)
            return;
        QWidget* background = this->backgroundWidget();
        const bool collapsed =
            background && this->backgroundOriginalSize().h < background->height();
        postTask([this, collapsed] { finishGroupToggle(collapsed); }, true);
    }

    // --- Window events -------------------------------------------------------------------

    // Keeps the design proportions while the user drags a border.
    bool onResizing(const scl::CPosition& oldRect, scl::CPosition& newRect, int edges) override {
        Form::onResizing(oldRect, newRect, edges);
        const scl::CPosition client = this->getClientRect();
        keepDesignProportions(scl::CSize(oldRect.w - client.w, oldRect.h - client.h),
                              m_effectiveMinSize, m_sizes.originalSize, !this->isLayoutFrozen(),
                              edges, newRect);
        return true;
    }

    // The layout follows a resize by the user once it ends.
    bool onResizeFinished(const scl::CPosition& rect, bool rebuildAnyway) override {
        Form::onResizeFinished(rect, rebuildAnyway);
        if (this->isLayoutFrozen())
            return true;
        const scl::CSize frame = windowFrameSize(*this);
        const scl::CSize current = formContentSize(*this, nonScaledWidth(), nonScaledHeight());
        const scl::CSize recorded = this->backgroundOriginalSize();
        const bool frameMatches = rect.w == recorded.w + nonScaledWidth() + frame.w &&
                                  rect.h == recorded.h + nonScaledHeight() + frame.h;
        if (current != recorded && !frameMatches) {
            this->setOriginalSize(current);
            if (!rebuildGuarded([this] { rebuildLayout(true); })) {
                closeDialog(-1);
                return true;
            }
            // The rebuilt background sizes the window to its picture: the window keeps the
            // size the user gave it, and the picture follows its rule (fills it without one).
            this->setOriginalSize(current);
            this->setRect(rect);
            if (QWidget* background = this->backgroundWidget()) {
                const scl::CPosition area =
                    this->backgroundRectFor(current, this->isAltScalingActive());
                background->setGeometry(area.x, this->extraHeight() + area.y, area.w, area.h);
            }
        } else if (rebuildAnyway) {
            onLocaleChanged();
        }
        return true;
    }

    // Child panels follow their resize rules.
    void onResized(const scl::CSize& oldSize, const scl::CSize& newSize) override {
        Form::onResized(oldSize, newSize);
        const scl::CSize recorded = this->backgroundOriginalSize();
        if (oldSize.w <= 0 || oldSize.h <= 0 || newSize.w <= 0 || newSize.h <= 0 ||
            recorded.w <= 0 || recorded.h <= 0 || oldSize == newSize)
            return;
        const scl::CSize reference(newSize.w - nonScaledWidth(), newSize.h - nonScaledHeight());
        const bool alt = this->isAltScalingActive();
        for (IZevazPanel* panel : childPanels()) {
            const scl::CScaler scaler(recorded, reference,
                                      alt ? panel->scalingAlt() : panel->scaling());
            scl::CPosition rect = panel->originalPosition();
            scaler.scaleRect(rect);
            if (!(rect == panel->position()))
                panel->panelForm().formWindow()->setRect(rect);
        }
    }

    // A shift of the layout moves the child panels too.
    void relayoutControls(int dy) override {
        Form::relayoutControls(dy);
        for (IZevazPanel* panel : childPanels()) {
            scl::CPosition original = panel->originalPosition();
            original.y += dy;
            panel->setOriginalPosition(original);
            panel->panelForm().formWindow()->setRect(original);
        }
    }

    // A collapsed group keeps room on the screen to expand.
    void centerRect(scl::CPosition& rect, const scl::CPosition& bounds, int extraW,
                    int extraH) override {
        if (!isGroupExpanded()) {
            scl::CPosition taller = rect;
            taller.h += m_groupOffset;
            Form::centerRect(taller, bounds, extraW, extraH);
            rect.y = taller.y;
        }
        Form::centerRect(rect, bounds, extraW, extraH);
    }

    void onMenuBarResized(scl::IMenu* menu, const scl::CSize& oldSize,
                          const scl::CSize& newSize) override {
        Form::onMenuBarResized(menu, oldSize, newSize);
        if (oldSize.h == newSize.h)
            return;
        m_effectiveMinSize.h += newSize.h - oldSize.h;
        this->setMinSize(m_effectiveMinSize);
    }

    void formActivated(bool active, bool reason) override {
        Form::formActivated(active, reason);
        forceRefresh();
        if (!active || this->isEmbedded())
            return;
        if (this->orientation() != 0)
            if (IDialogHost* host = dialogHost())
                host->setAppOrientation(this->orientation());
        // A task pass runs on the next turn of the event loop.
        postTask([] {}, false);
    }

    // Ctrl+F5 reloads strings and skins; Escape closes when the dialog wants it.
    bool onKeyPressed(int key, int modifiers) override {
        constexpr int kKeyF5 = 0x01000034;
        constexpr int kKeyEscape = 0x01000000;
        constexpr int kControl = 0x04000000;
        if (key == kKeyF5 && modifiers == kControl && !this->isEmbedded()) {
            if (IDialogHost* host = dialogHost())
                host->reloadResources();
            onLocaleChanged();
            return true;
        }
        if (key == kKeyEscape && m_closeOnEscape) {
            this->closeForm(0);
            return true;
        }
        return false;
    }

    // Closing: the disconnection panel goes first, then the registry entry; the object is
    // deleted on a later turn when it deletes itself on close.
    void onClose(int code) override {
        deletePanel(m_disconnectPanel);
        const bool modal = runsModally();
        if (!modal)
            unregisterOnce(code);
        Form::onClose(code);
        clearShowHideCounts();
        if (!modal)
            postTask(
                [this] {
                    if (this->deleteWhenFinished())
                        delete this;
                },
                false);
    }

    scl::IForm* createMessageBoxForm(int icon, const kel::base::CStringUtf8& text,
                                     const kel::base::CStringUtf8& title, bool yesNo,
                                     const kel::base::CStringUtf8& checkText,
                                     bool checked) override {
        return createSkinnedMessageBox(dataModel(), pump(), icon, text, title, yesNo, checkText,
                                       checked);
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

    void setAdditionalSpaceHidden(bool hidden) override {
        m_useAdditionalSpace = !hidden;
        applyMinimumSize();
        // The window fits its picture plus the space it now counts.
        const int w = this->scl::CFormBackground::backgroundWidth();
        const int h = this->scl::CFormBackground::backgroundHeight();
        if (this->isCreated() && !this->isEmbedded() && w > 0 && h > 0)
            this->formWindow()->setClientSize(w + nonScaledWidth(), h + nonScaledHeight());
    }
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
    void showDisconnectPanel() override {
        if (!m_disconnectPanel) {
            const int kind = this->kind();
            const kel::base::CStringUtf8 path = nodePath("/disconnect_panel");
            m_disconnectPanel = createPanel(
                this,
                [this, kind, path]() -> IZevazPanel* {
                    if (!m_disconnectPanel)
                        m_disconnectPanel = createDisconnectPanelOfKind(kind, dataModel(), pump(),
                                                                        path, &getResLoader());
                    return m_disconnectPanel;
                },
                true, true);
        }
        if (m_disconnectPanel)
            m_disconnectPanel->showPanel();
    }
    void removeDisconnectPanel() override { deletePanel(m_disconnectPanel); }

    // The rectangle the group resizes: the window's frame (a panel's position record).
    virtual scl::CPosition dialogRect() const { return this->getFrameRect(); }
    virtual void applyDialogRect(const scl::CPosition& rect) { this->setRect(rect); }
    void setMinimumSizeLimit(const scl::CSize& size) { m_sizes.minSize = size; }
    // A dialog inside its modal run (shown by it).
    bool runsModally() const { return this->isCreated() && this->isDialog() && this->isVisible(); }

    // The screen the window is placed on; tests give fake ones.
    virtual CScreenArea screenArea() const {
        const bool borderless = this->isCreated() ? this->isBorderless() : false;
        return defaultScreenArea(!borderless && !skinBorderless(),
                                 this->isCreated() ? this->qtWidget() : nullptr);
    }
    void showErrorBox(const kel::base::CStringUtf8& text) override {
        this->errorBox(text, "Vostra Zevaz");
    }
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
