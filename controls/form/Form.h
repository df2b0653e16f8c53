#pragma once

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "controls/form/FormBackground.h"
#include "controls/form/MenuEvents.h"
#include "controls/window/WidgetWindow.h"

class QScrollArea;
class QWindow;

namespace Zevaz::scl {

// The local loop of a QML form's running doModal (a QObject* value on the form's Qt object),
// cleared when the loop is quit.
inline constexpr const char* kModalEventLoopProperty = "modalEventLoop";

// Quits the doModal loop of a QML form's Qt object, if one runs, handing it the code.
void quitModalEventLoop(QObject* formObject, int code);

class QtFormEventWatcherBase;

// Result codes of blocking message boxes (Qt's standard buttons).
enum MessageBoxCode : int {
    kBoxOk = 0x400,
    kBoxYes = 0x4000,
    kBoxNo = 0x10000,
    kBoxCancel = 0x400000,
};

// Codes passed to completion callbacks.
enum ModalCode : int { kModalNone = 0, kModalOk = 1, kModalYes = 5, kModalNo = 6 };

using ModalCallback = std::function<void(int code, bool checked)>;

// Process-wide: message boxes are skinned forms when the form class supplies one.
bool useSkinnedMessageBoxes();
void setUseSkinnedMessageBoxes(bool on);

// The data part of a skinned message-box form.
class CMessageBoxFormData {
public:
    CMessageBoxFormData(int icon, const CStringUtf8& text, const CStringUtf8& title, bool yesNo,
                        const CStringUtf8& checkText, bool checked);
    virtual ~CMessageBoxFormData() = default;
    virtual bool isChecked() const { return m_checked; }

    int icon() const { return m_icon; }
    const CStringUtf8& text() const { return m_text; }
    const CStringUtf8& title() const { return m_title; }
    bool isYesNo() const { return m_yesNo; }
    const CStringUtf8& checkText() const { return m_checkText; }
    CImageMatrix& iconImage() { return m_icon_image; }

protected:
    int m_icon;
    CStringUtf8 m_text;
    CStringUtf8 m_title;
    bool m_yesNo;
    CStringUtf8 m_checkText;
    bool m_checked;
    CImageMatrix m_icon_image;
};

// The interface of every form: a top-level window, a modal dialog or an embedded
// panel. Later layers name some hooks differently; they map to these:
//   enterSizeMove -> onResizeStarted, exitSizeMove -> onResizeFinished,
//   onSizing -> onResizing, onActivated -> formActivated, onMouseDown -> onMousePress,
//   onMouseUp -> onMouseRelease, onMouseWheel -> onWheel, onKeyDown -> onShortcutKey,
//   isSwipeEnabled -> isSwipeGestureEnabled, createQtWindow -> createWindowObject.
class IForm : public CFormBackground, public IMenuEvents {
public:
    IForm();
    ~IForm() override;

    // CFormBackground sizes with the menu bar.
    int extraHeight() const override { return 0; }

    virtual int orientation() const { return m_orientation; }
    virtual void setOrientation(int orientation) { m_orientation = orientation; }
    virtual bool isSwipeGestureEnabled() const { return m_swipeGestureEnabled; }
    virtual void setSwipeGestureEnabled(bool on) { m_swipeGestureEnabled = on; }
    virtual bool isTapAndHoldEnabled() const { return m_tapAndHoldEnabled; }
    virtual void setTapAndHoldEnabled(bool on) { m_tapAndHoldEnabled = on; }
    virtual int modalResult() const;
    virtual void setModalResult(int code);
    virtual int windowFlags() const;
    virtual void setWindowFlags(int flags);
    virtual bool isAltScalingActive() const { return false; }
    // A window whose layout takes any shape is laid out again for its size once a resize of it
    // is quiet; otherwise its controls only follow their resize rules. Only a window that makes
    // controls later for its size needs it (a web page laid out again takes its place late).
    virtual bool laysOutAgainOnceResized() const { return false; }
    virtual bool isMinimized() const;
    virtual void setMinimized();
    virtual bool isMaximized() const;
    virtual void setMaximized();
    virtual void activate();
    virtual void restore();
    virtual void flash(bool on);
    virtual void createTopLevel(IForm* owner);
    virtual void createEmbedded(IWindow* parent);
    virtual void closeForm(int code);
    virtual void placeOnScreen();
    virtual void centerRect(CPosition& rect, const CPosition& bounds, int extraW, int extraH);
    virtual void bringToForeground(bool force);
    virtual void setBorderless();
    virtual void setFixedFrame();
    virtual void setFrameRect(int x, int y, int w, int h);
    virtual void setFrameRect(const CPosition& rect);
    virtual void beginUpdate();
    virtual void endUpdate();
    virtual void setMenuBar(IMenu* menu) = 0;
    virtual void removeMenuBar() = 0;
    virtual void customHook(int /*arg*/) {}
    virtual CPosition outerFrameRect() const = 0;
    // The container that wraps the form while it does not fit into its parent (a widget
    // form's scroll area, a QML form's Flickable); null otherwise.
    virtual QObject* containerObject() const = 0;
    // The container as a widget scroll area; null for a QML form's.
    QScrollArea* scrollArea() const;
    virtual void updateScrolling(bool scrollBars) = 0;
    virtual ModalCallback& modalFinishedCallback() { return m_onModalFinished; }
    virtual void showModal(IForm* owner, ModalCallback callback, bool stackAboveOwner);
    virtual int doModal(IForm* owner, bool stackAboveOwner);
    virtual void endModal(int code);
    virtual void showWindowModal();
    virtual bool updateData(bool /*save*/) { return true; }
    virtual void reportBadValue(int controlId);
    virtual bool onShortcutKey(int /*key*/, int /*modifiers*/, const CStringUtf8& /*text*/,
                               int /*nativeKey*/) {
        return false;
    }
    virtual bool onKeyPressed(int /*key*/, int /*modifiers*/) { return false; }
    // The key being handled repeats by itself while it is held (not a press of its own). One
    // key is handled at a time, on the GUI thread: the mark is the program's, not a form's, so
    // that a form the key closes is not touched again to take it off.
    static bool isKeyAutoRepeat() { return s_keyAutoRepeat; }
    // Marks the key press handled while it stands.
    class CKeyRepeatScope {
    public:
        explicit CKeyRepeatScope(bool repeat) : m_before(s_keyAutoRepeat) {
            s_keyAutoRepeat = repeat;
        }
        ~CKeyRepeatScope() { s_keyAutoRepeat = m_before; }
        CKeyRepeatScope(const CKeyRepeatScope&) = delete;
        CKeyRepeatScope& operator=(const CKeyRepeatScope&) = delete;

    private:
        bool m_before;
    };
    virtual bool onResizeStarted();
    virtual bool onResizeFinished(const CPosition& rect, bool sizeChanged);
    virtual bool canClose(int /*code*/) { return true; }
    // canClose as the close path asks it. While it runs (a blocking box in it runs a loop) a
    // close asked of the form by another path waits for the answer: carried out after a No, as
    // the window is then still open; after a Yes the close under way takes the window anyway.
    bool askCanClose(int code);
    virtual void onClose(int code);
    // Expires (or reads false) once the form is destroyed: code that ran a blocking box, in
    // whose loop the form's owner may have taken it away, checks it before touching the form.
    std::weak_ptr<bool> formLife() const { return m_alive; }
    static bool isAlive(const std::weak_ptr<bool>& life) {
        const std::shared_ptr<bool> flag = life.lock();
        return flag && *flag;
    }
    // Runs a step that may run a blocking box; false when the form went away during it.
    template <class Step>
    bool survives(Step&& step) {
        const std::weak_ptr<bool> life = formLife();
        step();
        return isAlive(life);
    }
    virtual void scaleToSize(CSize& size, const CSize& original) const;
    virtual void fitToOriginalAspect(CSize& size) const;
    virtual CSize originalSize() const { return m_originalSize; }
    virtual void relayoutControls(int dy);
    // How far the shifts so far moved the form's content down (a menu bar's height): a panel
    // placed in the form later goes as far.
    int controlsShift() const { return m_controlsShift; }
    // Runs a build that places the content from the skin again (a rebuild): the shift is taken
    // back before it and given again after, so what the build makes anew and what it keeps
    // both end up below the menu bar once, as after the first build.
    void rebuildUnderShift(const std::function<void()>& build);
    // Moves the content by a menu bar's change of height; during a rebuild the move waits
    // for its end, so that all the build placed moves together.
    void shiftContent(int dy);
    virtual IForm* createMessageBoxForm(int /*icon*/, const CStringUtf8& /*text*/,
                                        const CStringUtf8& /*title*/, bool /*yesNo*/,
                                        const CStringUtf8& /*checkText*/, bool /*checked*/) {
        return nullptr;
    }
    virtual void onResized(const CSize& oldSize, const CSize& newSize);
    virtual void onMoved(const CPoint& /*oldPos*/, const CPoint& /*newPos*/) {}
    // A top-level window is being minimised, maximised or restored: called as the state
    // changes, before the form is laid out for it.
    virtual void beforeWindowStateChange() {}
    virtual void formActivated(bool /*active*/, bool /*reason*/) {}
    virtual bool onResizing(const CPosition& /*oldRect*/, CPosition& /*newRect*/, int /*edges*/) {
        return false;
    }
    virtual void onMouseMove(const CPoint& /*p*/, bool /*left*/, bool /*right*/) {}
    virtual void onMousePress(const CPoint& /*p*/, bool /*left*/, bool /*right*/) {}
    virtual void onMouseRelease(const CPoint& /*p*/, bool /*left*/, bool /*right*/) {}
    virtual void onMouseDoubleClick(const CPoint& /*p*/, bool /*left*/, bool /*right*/) {}
    virtual void onMouseEnter(const CPoint& /*p*/) {}
    virtual void onMouseLeave() {}
    virtual void onContextMenu(const CPoint& /*p*/, const CPoint& /*global*/) {}
    virtual bool customQuery() { return false; }
    virtual bool onWheel(const CPoint& /*p*/, int /*delta*/) { return false; }
    virtual void onSwipe(const CPoint& /*start*/, int /*startEdges*/, const CPoint& /*end*/,
                         int /*directions*/) {}
    virtual void onTapAndHold(const CPoint& /*p*/) {}
    virtual void onFocusChanged(IWindow* /*old*/, IWindow* /*now*/) {}
    virtual QObject* createWindowObject(IWindow* owner) = 0;
    virtual QtFormEventWatcherBase* createEventWatcher() = 0;
    virtual IForm* topLevelForm();
    virtual void createDialog(IForm* owner);
    virtual void messageBoxAsync(int icon, const CStringUtf8& text, const CStringUtf8& title,
                                 bool yesNo, bool stackAboveOwner, const CStringUtf8& checkText,
                                 bool checked, ModalCallback callback);
    virtual int messageBox(int icon, const CStringUtf8& text, const CStringUtf8& title, bool yesNo,
                           bool stackAboveOwner, const CStringUtf8& checkText, bool& checked);

    // IMenuEvents
    void onMenuBarResized(IMenu* menu, const CSize& oldSize, const CSize& newSize) override;
    void onMenuCommand(IMenu* /*menu*/, IMenuItem* /*item*/, int /*id*/) override {}

    // The window side of this form (the same object).
    virtual IWindow* formWindow() = 0;
    const IWindow* formWindow() const { return const_cast<IForm*>(this)->formWindow(); }

    static IForm* createForm(int kind);
    static IForm* fromWindow(IWindow* window);
    bool isActiveWindow(bool includeOwnMessageBoxes);
    // The top-level form's Qt object is the application's active window.
    bool topLevelIsActiveWindow();
    bool isBorderless() const;
    CSize layoutSize() const;
    void scaleControl(IControl* control, const CSize& newSize);
    void scaleControl(IControl* control, const CSize& available, const CScalingInfo& rule,
                      const CPosition& original, const CPosition& current);
    // Where the rule takes a rectangle laid out at the original size in content of the
    // available size: at the layout's aspect, centred, where the rule keeps it. The size the
    // rule scales to is put in scaledSize when asked.
    CPosition scaledByRule(const CPosition& original, const CScalingInfo& rule,
                           const CSize& available, CSize* scaledSize = nullptr) const;

    bool isDialog() const { return m_isDialog; }
    bool isEmbedded() const { return m_isEmbedded; }
    bool isWindow() const { return m_isWindow; }
    bool isResizing() const { return m_resizing; }
    bool deleteWhenFinished() const { return m_deleteWhenFinished; }
    void setDeleteWhenFinished(bool on) { m_deleteWhenFinished = on; }
    QtFormEventWatcherBase* eventWatcher() const;

    // Message boxes and child dialogs opened from this form.
    void closeChildDialogs();
    // The oldest open box closes, its completion run as if the player had closed it.
    void closeFirstChildDialog();
    // That open box closes unanswered, its completion run as if the player had closed it; a box
    // no longer open is left alone.
    void closeChildDialog(QObject* dialog);
    bool hasChildDialogs() const { return !m_openDialogs.empty(); }
    // The window of the box or child dialog opened last and still open, or null: the form may
    // place it, as a table keeps a question off its board.
    QWidget* newestChildDialogWidget() const;
    void registerChildDialog(QObject* dialog);
    void unregisterChildDialog(QObject* dialog);
    void onModalDialogFinished(QObject* dialog, int code);

    int infoBox(const CStringUtf8& text, const CStringUtf8& title, bool stack = false);
    int warningBox(const CStringUtf8& text, const CStringUtf8& title, bool stack = false);
    int errorBox(const CStringUtf8& text, const CStringUtf8& title, bool stack = false);
    bool questionBox(const CStringUtf8& text, const CStringUtf8& title, bool stack = false);
    void infoBoxAsync(const CStringUtf8& text, const CStringUtf8& title, ModalCallback cb,
                      bool stack = false);
    void warningBoxAsync(const CStringUtf8& text, const CStringUtf8& title, ModalCallback cb,
                         bool stack = false);
    void errorBoxAsync(const CStringUtf8& text, const CStringUtf8& title, ModalCallback cb,
                       bool stack = false);
    void questionBoxAsync(const CStringUtf8& text, const CStringUtf8& title, ModalCallback cb,
                          bool stack = false);
    int infoBoxWithCheck(const CStringUtf8& text, const CStringUtf8& title,
                         const CStringUtf8& checkText, bool& checked, bool stack = false);
    int warningBoxWithCheck(const CStringUtf8& text, const CStringUtf8& title,
                            const CStringUtf8& checkText, bool& checked, bool stack = false);
    int errorBoxWithCheck(const CStringUtf8& text, const CStringUtf8& title,
                          const CStringUtf8& checkText, bool& checked, bool stack = false);
    bool questionBoxWithCheck(const CStringUtf8& text, const CStringUtf8& title,
                              const CStringUtf8& checkText, bool& checked, bool stack = false);
    void infoBoxWithCheckAsync(const CStringUtf8& text, const CStringUtf8& title,
                               const CStringUtf8& checkText, bool checked, ModalCallback cb,
                               bool stack = false);
    void warningBoxWithCheckAsync(const CStringUtf8& text, const CStringUtf8& title,
                                  const CStringUtf8& checkText, bool checked, ModalCallback cb,
                                  bool stack = false);
    void errorBoxWithCheckAsync(const CStringUtf8& text, const CStringUtf8& title,
                                const CStringUtf8& checkText, bool checked, ModalCallback cb,
                                bool stack = false);
    void questionBoxWithCheckAsync(const CStringUtf8& text, const CStringUtf8& title,
                                   const CStringUtf8& checkText, bool checked, ModalCallback cb,
                                   bool stack = false);

    static void placeAboveOwner(IWindow* owner, QObject* dialog, int kind);
    static CStringUtf8 doubleToString(double value);
    static double stringToDouble(const CStringUtf8& text);

protected:
    struct OpenDialog {
        QPointer<QObject> dialog;
        bool yesNo = false;
        ModalCallback callback;
        // Set while an asynchronous box holds the arrow cursor; whoever ends the box first
        // (its answer, closing the form's boxes, or its destruction) gives the cursor back.
        std::shared_ptr<bool> arrowHeld;
    };

    // The owner walk: a panel's outermost enclosing form that is not embedded.
    static IForm* resolveOwner(IForm* owner);
    void deleteEventWatcher();
    void bindForm(QObject* object, int id);
    void closeDialogObject(QObject* dialog);
    // doModal of a QML form: its own loop, kept in the form's "modalEventLoop" property.
    int runQuickModal(IForm* owner);
    // A skinned box form created as a dialog, or null when boxes are plain.
    IForm* createSkinnedBox(int icon, const CStringUtf8& text, const CStringUtf8& title, bool yesNo,
                            const CStringUtf8& checkText, bool checked, IForm* ownerForm);
    // The window system's window of the form: the widget's handle or the QML window.
    QWindow* nativeWindow();
    // The kind-specific part of scaling a control whose rectangle changed.
    void scaleControlParts(IControl* control, const CSize& orig, const CSize& scaledSize,
                           const CScalingInfo& rule, bool alt);

    bool m_isDialog = false;
    bool m_isEmbedded = false;
    bool m_deleteWhenFinished = false;
    int m_orientation = 0;
    bool m_resizing = false;
    static inline bool s_keyAutoRepeat = false;
    int m_controlsShift = 0;
    bool m_rebuilding = false;
    int m_pendingShift = 0;
    bool m_isWindow = true;
    std::vector<OpenDialog> m_openDialogs;
    QPointer<QObject> m_eventWatcher;
    ModalCallback m_onModalFinished;
    bool m_swipeGestureEnabled = false;
    bool m_tapAndHoldEnabled = false;
    // Cleared when the form is destroyed; nested runs check it before touching it.
    std::shared_ptr<bool> m_alive;
    // Set while askCanClose runs; the code of a close asked meanwhile.
    bool m_askingClose = false;
    std::optional<int> m_closeAskedMeanwhile;
};

// Joins a form to a window implementation.
template <typename Base>
class CFormImpl : public Base, public IForm {
public:
    CFormImpl() = default;
    ~CFormImpl() override { CFormImpl::destroyWindow(); }

    IWindow* formWindow() override { return this; }

    void destroyWindow() override {
        deleteEventWatcher();
        destroyBackground();
        Base::destroyWindow();
    }
    using IForm::isActiveWindow;
    bool isActiveWindow() const override {
        return const_cast<CFormImpl*>(this)->topLevelIsActiveWindow();
    }
    void setObject(QObject* object, int id) override {
        Base::setObject(object, id);
        bindForm(object, id);
    }
};

}  // namespace Zevaz::scl
