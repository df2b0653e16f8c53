#include "dialogs/framework/ZevazDialogImpl.h"

#include "dialogs/framework/ZevazPanelImpl.h"

#include <algorithm>

// The members the vtable names are defined here and instantiated once for each form kind: in
// the header, every source that includes it would instantiate them again.
namespace Zevaz::gui {

template <class Form>
CZevazDialogImpl<Form>::~CZevazDialogImpl() {
    deletePanel(m_disconnectPanel);
    onWindowDestroyed();
}

template <class Form>
void CZevazDialogImpl<Form>::setObject(QObject* object, int id) {
    Form::setObject(object, id);
    if (object && !m_loaded) {
        m_loaded = true;
        loadLayout();
    }
}

template <class Form>
void CZevazDialogImpl<Form>::destroyWindow() {
    onWindowDestroyed();
    clearControlGroup();
    dropWindowTasks();
    m_loaded = false;
    Form::destroyWindow();
}

template <class Form>
kel::base::CStringUtf8 CZevazDialogImpl<Form>::getCaption() const {
    kel::base::CStringUtf8 text;
    this->getText(text);
    return text;
}

template <class Form>
QObject* CZevazDialogImpl<Form>::outermostWindowObject() const {
    const QWidget* widget = this->qtWidget();
    return widget ? widget->window() : nullptr;
}

template <class Form>
void CZevazDialogImpl<Form>::loadLayout() {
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
        stampActivity();
        sink().attach(this);
    } catch (...) {
        m_building = false;
        if (!embedded)
            loader.clearScaling();
        throw;
    }
}

template <class Form>
void CZevazDialogImpl<Form>::rebuildLayout(bool applyScaling) {
    const bool wasVisible = this->isCreated() && this->isVisible();
    // A shown window of a size of its own (tiled, or sized by the player) keeps it: the new
    // background sizes the window to its picture, while the controls are made for the size they
    // were laid out for. A maximized frame is the window system's and is kept anyway.
    const QWidget* widget = this->qtWidget();
    const bool keepsItsSize =
        wasVisible && !this->isEmbedded() && widget && widget->isWindow() &&
        !(widget->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    // A collapsed group is rebuilt expanded and collapsed again afterwards. The size to keep is
    // the expanded one: kept collapsed, the window read as sized by the player, and its layout
    // was scaled down by the group's height.
    const bool collapsed = !isGroupExpanded() && m_groupOffset > 0;
    if (collapsed)
        toggleControlGroup(false);
    const scl::CPosition frame = keepsItsSize ? this->getFrameRect() : scl::CPosition();
    const scl::CSize laidOutFor = this->backgroundOriginalSize();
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
        stampActivity();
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
    if (keepsItsSize && laidOutFor.w > 0 && laidOutFor.h > 0 && !(this->getFrameRect() == frame)) {
        this->setOriginalSize(laidOutFor);
        this->setRect(frame);
        this->placeBackground(this->backgroundRectFor(laidOutFor, this->isAltScalingActive()));
    }
    if (collapsed)
        toggleControlGroup(false);
    if (wasVisible)
        this->show(true);
}

template <class Form>
void CZevazDialogImpl<Form>::reloadLayout() {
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

template <class Form>
void CZevazDialogImpl<Form>::createControls() {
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

template <class Form>
void CZevazDialogImpl<Form>::createBackground() {
    getResLoader().loadFormBackground(getLayoutPath(), this);
    // The loader reads the skin's manual-resize flag into the fit-on-resize flag.
    applyManualResize(this->isFitOnResize());
    applyWindowFrame(0);
    createCaptionAndLogo();
    if (QWidget* background = this->backgroundWidget())
        background->lower();
}

template <class Form>
void CZevazDialogImpl<Form>::applyManualResize(bool manualResize) {
    if (!manualResize)
        this->setFixedFrame();
}

template <class Form>
void CZevazDialogImpl<Form>::createCaptionAndLogo() {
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

template <class Form>
void CZevazDialogImpl<Form>::applyWindowFrame(int mode) {
    if (mode == 0 && this->isCreated() && !this->isEmbedded())
        this->setWindowFlags(this->windowFlags());
}

template <class Form>
bool CZevazDialogImpl<Form>::loadWindowFlags() {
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

template <class Form>
void CZevazDialogImpl<Form>::refresh() {
    if (!m_caption->window().isCreated())
        return;
    const kel::base::CStringUtf8 text = captionDisplayText(getCaption());
    kel::base::CStringUtf8 shown;
    m_caption->window().getText(shown);
    if (shown != text)
        m_caption->window().setText(text);
}

template <class Form>
void CZevazDialogImpl<Form>::loadSizeLimits() {
    loadDialogSizeLimits(getResLoader(), getLayoutPath(), getBackgroundImagePath(), m_sizes);
}

template <class Form>
void CZevazDialogImpl<Form>::loadWindowGeometry() {
    if (this->isEmbedded())
        return;
    CResLoader& loader = getResLoader();
    loader.chooseAspectRatio();
    loadDialogGeometry(loader, getLayoutPath(), screenArea(), m_sizes);
}

template <class Form>
void CZevazDialogImpl<Form>::applyMinimumSize() {
    m_effectiveMinSize =
        scl::CSize(m_sizes.minSize.w + nonScaledWidth(), m_sizes.minSize.h + nonScaledHeight());
    if (this->isCreated())
        this->setMinSize(windowMinimum());
}

template <class Form>
scl::CSize CZevazDialogImpl<Form>::windowMinimum() const {
    // A collapsed group takes its band off the minimum, which a window with a minimum smaller
    // than the band would take below nothing: no minimum is left then. The figure itself keeps
    // the band, so that expanding gives the minimum back.
    return scl::CSize(std::max(0, m_effectiveMinSize.w), std::max(0, m_effectiveMinSize.h));
}

template <class Form>
void CZevazDialogImpl<Form>::applyScalingTo(CResLoader& loader) {
    // The size the controls were last laid out for: the controls' own rules take them on from
    // there to the window's size, so a window of another size (maximized, not rebuilt) would
    // otherwise scale what is made now twice.
    scl::CSize current = this->backgroundOriginalSize();
    if (current.w <= 0 || current.h <= 0)
        current = presentContentSize();
    loader.setScaling(m_sizes.originalSize, current);
}

template <class Form>
void CZevazDialogImpl<Form>::applyPresentScalingTo(CResLoader& loader) {
    loader.setScaling(m_sizes.originalSize, presentContentSize());
}

template <class Form>
scl::CSize CZevazDialogImpl<Form>::presentContentSize() {
    scl::CSize current(this->getClientRect().w - nonScaledWidth(),
                       this->getClientRect().h - nonScaledHeight());
    if (current.w <= 0 && this->backgroundWidget())
        current.w = this->backgroundWidget()->width();
    if (current.h <= 0 && this->backgroundWidget())
        current.h = this->backgroundWidget()->height();
    return current;
}

template <class Form>
void CZevazDialogImpl<Form>::createMenuBar(scl::CWidgetMenu& menuBar) {
    applyMenuBarLook(getResLoader(), getLayoutPath(), menuBar);
}

template <class Form>
void CZevazDialogImpl<Form>::createMenu(scl::CWidgetMenu& menu) {
    applyMenuLook(getResLoader(), getLayoutPath(), menu);
}

template <class Form>
void CZevazDialogImpl<Form>::toggleControlGroup(bool animate) {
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

template <class Form>
void CZevazDialogImpl<Form>::finishGroupToggle(bool collapsed) {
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
        if (ok &&
            collapsedBackground(this->m_matrix.cellAt(0, 0), anchorTop, m_groupOffset, canvas)) {
            this->m_matrix.clear();
            this->m_matrix.split(canvas, 1, 2);
            if (auto* view = this->m_view.data())
                view->setImage(this->m_matrix.cellAt(0, 0));
        }
    }
    this->endUpdate();
}

template <class Form>
bool CZevazDialogImpl<Form>::onResizing(const scl::CPosition& oldRect, scl::CPosition& newRect,
                                        int edges) {
    Form::onResizing(oldRect, newRect, edges);
    const scl::CPosition client = this->getClientRect();
    // A form whose skin lets its layout take any shape keeps only its minimum.
    keepDesignProportions(scl::CSize(oldRect.w - client.w, oldRect.h - client.h), windowMinimum(),
                          scl::CSize(nonScaledWidth(), nonScaledHeight()), m_sizes.originalSize,
                          !this->isLayoutFrozen() && this->isKeepProportions(), edges, newRect);
    return true;
}

template <class Form>
bool CZevazDialogImpl<Form>::onResizeFinished(const scl::CPosition& rect, bool rebuildAnyway) {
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
        this->placeBackground(this->backgroundRectFor(current, this->isAltScalingActive()));
    } else if (rebuildAnyway) {
        onLocaleChanged();
    }
    return true;
}

template <class Form>
void CZevazDialogImpl<Form>::onResized(const scl::CSize& oldSize, const scl::CSize& newSize) {
    Form::onResized(oldSize, newSize);
    const scl::CSize recorded = this->backgroundOriginalSize();
    if (oldSize.w <= 0 || oldSize.h <= 0 || newSize.w <= 0 || newSize.h <= 0 || recorded.w <= 0 ||
        recorded.h <= 0 || oldSize == newSize)
        return;
    // Each panel follows by the rule that takes the controls beside it to the new size (the
    // layout's aspect, centred), from its place at the size the controls were laid out for.
    for (IZevazPanel* panel : childPanels())
        placePanelByRule(*panel, newSize);
    // So does the window's picture, at once: placed only by the builds, it lay where the size
    // before last had put it, its strips and frames apart from the controls they belong to.
    if (this->isWindow() && !this->isLayoutFrozen() && !this->backgroundMatrix().isEmpty())
        this->placeBackground(
            this->backgroundRectFor(formContentSize(*this, nonScaledWidth(), nonScaledHeight()),
                                    this->isAltScalingActive()));
}

template <class Form>
bool CZevazDialogImpl<Form>::panelRectByRule(const IZevazPanel& panel,
                                             const scl::CPosition& original,
                                             const scl::CSize& clientSize,
                                             scl::CPosition& rect) const {
    const scl::CSize recorded = this->backgroundOriginalSize();
    if (recorded.w <= 0 || recorded.h <= 0 || clientSize.w <= 0 || clientSize.h <= 0)
        return false;
    const scl::CSize reference(clientSize.w - nonScaledWidth(), clientSize.h - nonScaledHeight());
    // Where the controls' rules took the controls beside it: where the window keeps its
    // layout's aspect (a table drawn at one scale, centred), the panel keeps its place on it.
    rect = this->scaledByRule(
        original, this->isAltScalingActive() ? panel.scalingAlt() : panel.scaling(), reference);
    return true;
}

template <class Form>
void CZevazDialogImpl<Form>::placePanelByRule(IZevazPanel& panel, const scl::CSize& clientSize) {
    scl::CPosition rect;
    if (!panelRectByRule(panel, panel.originalPosition(), clientSize, rect))
        return;
    const scl::CPosition before = panel.position();
    if (rect == before)
        return;
    scl::IWindow* window = panel.panelForm().formWindow();
    window->setRect(rect);
    // A panel not on the screen yet (hidden itself, or inside a panel not shown yet) hears of
    // no resize: Qt keeps it for the show, with no old size. Its content is laid out for the
    // new size here, as a build at that size would. A shown one lays out its content on its
    // resize, but not its picture: that follows here for both, by its rule or filling it.
    scl::IForm& form = panel.panelForm();
    const scl::CSize size(rect.w, rect.h);
    const QWidget* widget = window->qtWidget();
    if (widget ? !widget->isVisible() : !window->isVisible())
        form.onResized(scl::CSize(before.w, before.h), size);
    if (!form.backgroundMatrix().isEmpty())
        form.placeBackground(form.backgroundRectFor(size, this->isAltScalingActive()));
}

template <class Form>
void CZevazDialogImpl<Form>::relayoutControls(int dy) {
    Form::relayoutControls(dy);
    for (IZevazPanel* panel : childPanels()) {
        scl::CPosition original = panel->originalPosition();
        original.y += dy;
        panel->setOriginalPosition(original);
        panel->panelForm().formWindow()->setRect(original);
    }
}

template <class Form>
void CZevazDialogImpl<Form>::formActivated(bool active, bool reason) {
    Form::formActivated(active, reason);
    stampActivity();
    if (!active || this->isEmbedded())
        return;
    if (this->orientation() != 0)
        if (IDialogHost* host = dialogHost())
            host->setAppOrientation(this->orientation());
    // A task pass runs on the next turn of the event loop.
    postTask([] {}, false);
}

template <class Form>
bool CZevazDialogImpl<Form>::onKeyPressed(int key, int modifiers) {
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
        // As its Cancel closes it: on a later turn, its boxes first. Closed at once from
        // within the key's event, a dialog not run modally stayed open.
        closeDialog(0);
        return true;
    }
    return false;
}

template <class Form>
void CZevazDialogImpl<Form>::onClose(int code) {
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

template <class Form>
void CZevazDialogImpl<Form>::setAdditionalSpaceHidden(bool hidden) {
    m_useAdditionalSpace = !hidden;
    applyMinimumSize();
    // The window fits its picture plus the space it now counts.
    const int w = this->scl::CFormBackground::backgroundWidth();
    const int h = this->scl::CFormBackground::backgroundHeight();
    if (this->isCreated() && !this->isEmbedded() && w > 0 && h > 0)
        this->formWindow()->setClientSize(w + nonScaledWidth(), h + nonScaledHeight());
}

template <class Form>
void CZevazDialogImpl<Form>::showDisconnectPanel() {
    if (!m_disconnectPanel) {
        const int kind = this->kind();
        const kel::base::CStringUtf8 path = nodePath("/disconnect_panel");
        m_disconnectPanel = createPanel(
            this,
            [this, kind, path]() -> IZevazPanel* {
                if (!m_disconnectPanel)
                    m_disconnectPanel = createDisconnectPanelOfKind(kind, dataModel(), pump(), path,
                                                                    &getResLoader());
                return m_disconnectPanel;
            },
            true, true);
    }
    if (m_disconnectPanel)
        m_disconnectPanel->showPanel();
}

template <class Form>
CScreenArea CZevazDialogImpl<Form>::screenArea() const {
    const bool borderless = this->isCreated() ? this->isBorderless() : false;
    return defaultScreenArea(!borderless && !skinBorderless(),
                             this->isCreated() ? this->qtWidget() : nullptr);
}

template <class Form>
void CZevazDialogImpl<Form>::showErrorBox(const kel::base::CStringUtf8& text) {
    this->errorBox(text, "Vostra Zevaz");
}

template <class Form>
void CZevazDialogImpl<Form>::onViewDidResize(scl::CViewStackController* controller,
                                             scl::IWindow* view, bool /*animated*/) {
    if (!controller || controller != m_groupAnimator.get() || view != this)
        return;
    QWidget* background = this->backgroundWidget();
    const bool collapsed = background && this->backgroundOriginalSize().h < background->height();
    postTask([this, collapsed] { finishGroupToggle(collapsed); }, true);
}

template <class Form>
void CZevazDialogImpl<Form>::centerRect(scl::CPosition& rect, const scl::CPosition& bounds,
                                        int extraW, int extraH) {
    if (!isGroupExpanded()) {
        scl::CPosition taller = rect;
        taller.h += m_groupOffset;
        Form::centerRect(taller, bounds, extraW, extraH);
        rect.y = taller.y;
    }
    Form::centerRect(rect, bounds, extraW, extraH);
}

template <class Form>
void CZevazDialogImpl<Form>::onMenuBarResized(scl::IMenu* menu, const scl::CSize& oldSize,
                                              const scl::CSize& newSize) {
    Form::onMenuBarResized(menu, oldSize, newSize);
    if (oldSize.h == newSize.h)
        return;
    m_effectiveMinSize.h += newSize.h - oldSize.h;
    this->setMinSize(windowMinimum());
}

template <class Form>
scl::IForm* CZevazDialogImpl<Form>::createMessageBoxForm(
    int icon, const kel::base::CStringUtf8& text, const kel::base::CStringUtf8& title, bool yesNo,
    const kel::base::CStringUtf8& checkText, bool checked) {
    return createSkinnedMessageBox(dataModel(), pump(), icon, text, title, yesNo, checkText,
                                   checked);
}

template class CZevazDialogImpl<scl::CWidgetForm>;
template class CZevazDialogImpl<scl::CQuickForm>;

}  // namespace Zevaz::gui
