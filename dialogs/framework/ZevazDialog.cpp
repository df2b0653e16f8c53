/*
 * Gives dialogs their shared behaviour: reacting to notifications, running queued tasks, counting
 * shown panels and tracking a band of collapsible controls. The constructor enters the object in a
 * set of live dialogs and the destructor takes it out, so raw pointers from a notification can be
 * looked up there before use. onNotification picks a handler by kind and then refreshes; skin and
 * language changes do their rebuild inside rebuildGuarded. Show and hide messages leave through
 * PostWillShowHide and come back to WillShowHide, with the sender's address as hex text in the
 * tag.
 */
#include "dialogs/framework/ZevazDialog.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>

#include "controls/window/Window.h"
#include "datamodel/model/ModelBasics.h"
#include "game/history/GameHistory.h"
#include "skins/loader/ResLoader.h"
#include "skins/managers/SkinsManagers.h"

namespace Zevaz::gui {

using kel::base::CStringUtf8;

namespace {

std::function<int()>& screenOrientationSource() {
    static std::function<int()> source;
    return source;
}

}  // namespace

int screenOrientation() {
    if (screenOrientationSource())
        return screenOrientationSource()();
    // A square screen counts as landscape, and so does having no primary screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize size = screen->size();
        return size.width() >= size.height() ? 2 : 1;
    }
    return 2;
}

void setScreenOrientationSource(std::function<int()> source) {
    screenOrientationSource() = std::move(source);
}

namespace {

// Stamps are set this far back to make a refresh look long overdue.
constexpr std::int64_t kDayNs = 24LL * 3600 * 1000 * 1000 * 1000;

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::unordered_set<IZevazDialog*>& liveSet() {
    static std::unordered_set<IZevazDialog*> set;
    return set;
}

// Written without a prefix, as dialogFromHex parses it: address 0x1A2B becomes "1A2B". Sixteen
// digits for 64 bits fit the buffer easily.
CStringUtf8 hexAddress(const void* address) {
    char text[32];
    std::snprintf(text, sizeof text, "%llX",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(address)));
    return text;
}

// The live dialog whose address the text gives, else null.
IZevazDialog* dialogFromHex(const CStringUtf8& text) {
    bool ok = false;
    const qulonglong value = QString::fromUtf8(text.c_str()).toULongLong(&ok, 16);
    if (!ok)
        return nullptr;
    // The number may belong to a dialog already deleted, so the pointer is only compared with the
    // live set and not followed.
    auto* dialog = reinterpret_cast<IZevazDialog*>(static_cast<std::uintptr_t>(value));
    return IZevazDialog::isLiveDialog(dialog) ? dialog : nullptr;
}

// Wait cursor and no painting for the time of a rebuild.
class CRebuildScope {
public:
    // The cast gives null when the object is not a widget, and then only the cursor changes.
    explicit CRebuildScope(QObject* window) : m_widget(qobject_cast<QWidget*>(window)) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (m_widget)
            m_widget->setUpdatesEnabled(false);
    }
    ~CRebuildScope() {
        if (m_widget)
            m_widget->setUpdatesEnabled(true);
        QApplication::restoreOverrideCursor();
    }
    CRebuildScope(const CRebuildScope&) = delete;
    CRebuildScope& operator=(const CRebuildScope&) = delete;

private:
    // A QPointer turns null if the rebuild destroys the widget, so the destructor does not touch a
    // dead one.
    QPointer<QWidget> m_widget;
};

}  // namespace

// The stamp starts a day in the past, so msSinceRefresh gives at least 86400000 until
// markRefreshed is called.
IZevazDialog::IZevazDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                           CZevazDialogsHolder* ownerHolder, bool sinkReportsRequests)
    : m_ownerHolder(ownerHolder),
      m_sink(std::make_unique<cc::CNotificationSink>(dataModel, pump, sinkReportsRequests)),
      m_refreshStamp(nowNs() - kDayNs) {
    liveSet().insert(this);
}

IZevazDialog::~IZevazDialog() {
    // The timer goes first, so the queue cannot run on a dialog that is being destroyed. The sink
    // is detached only if it was attached, since a dialog may be deleted before it is built.
    m_taskTimer.reset();
    m_tasks.clear();
    liveSet().erase(this);
    m_pendingAction = nullptr;
    if (m_sink->isAttached())
        m_sink->detach();
}

// Looks only at the address, so it may be asked about a dialog that is already gone.
bool IZevazDialog::isLiveDialog(const IZevazDialog* dialog) {
    return liveSet().count(const_cast<IZevazDialog*>(dialog)) > 0;
}

const std::unordered_set<IZevazDialog*>& IZevazDialog::liveDialogs() {
    return liveSet();
}

CGlobalStrings* IZevazDialog::skinStrings() const {
    return &CClientSkinsManager::instance().strings();
}

CResLoader& IZevazDialog::getResLoader() const {
    return CClientSkinsManager::instance().resLoader();
}

CStringUtf8 IZevazDialog::getBackgroundImagePath() const {
    return getLayoutPath() + "/img";
}

CStringUtf8 IZevazDialog::nodePath(const CStringUtf8& name) const {
    const CStringUtf8 layout = getLayoutPath();
    // The empty test comes first because the index of the last byte would otherwise lie before the
    // text. With layout "/options", both "bg" and "/bg" give "/options/bg".
    const bool slashBefore = !layout.isEmpty() && layout.c_str()[layout.byteSize() - 1] == '/';
    const bool slashAfter = !name.isEmpty() && name.c_str()[0] == '/';
    if (slashBefore || slashAfter)
        return layout + name;
    return layout + "/" + name;
}

CStringUtf8 IZevazDialog::captionDisplayText(const CStringUtf8& text) {
    const std::string in = text.c_str();
    std::string out;
    out.reserve(in.size() + 4);
    for (std::size_t i = 0; i < in.size(); ++i) {
        out += in[i];
        // The neighbours are looked up in the input, not in the growing output, so an added "&"
        // does not affect later decisions. "A & B" becomes "A && B", while "A && B" stays as it
        // is.
        const bool before = i > 0 && in[i - 1] == '&';
        const bool after = i + 1 < in.size() && in[i + 1] == '&';
        if (in[i] == '&' && !before && !after)
            out += '&';
    }
    return out.c_str();
}

void IZevazDialog::beforeNotification(bool requestsPending) {
    m_sink->beforeNotification(requestsPending);
    refresh();
}

void IZevazDialog::runPendingAction() {
    // The action is moved out before it runs, so it can set a new pending action that survives the
    // call. The explicit clear is needed because a moved-from std::function has no specified
    // state.
    Task action = std::move(m_pendingAction);
    clearPendingAction();
    if (action)
        action();
}

void IZevazDialog::onNotification(const cdm::CNotification* notification) {
    if (!notification)
        return;
    const bool window = isWindowDialog();
    // A handler may destroy the window, and the guard then turns null. Everything needed
    // afterwards is therefore held in locals.
    const QPointer<QObject> guard = window ? windowObject() : nullptr;
    const bool existed = !guard.isNull();
    switch (notification->kind()) {
        case kLocaleChanged:
            onLocaleChanged();
            break;
        case kSkinChanged:
            onSkinChanged(*notification);
            break;
        case kPanelWillShow:
        case kPanelWillHide:
            onShowHideNotification(*notification);
            break;
        case kOrientationChanged:
            DeviceOrientationDidChange(screenOrientation());
            break;
        case kDisconnected:
            // Only a notification marked as the first disconnect brings up the panel; repeats go
            // by.
            if (notification->intParamNamed("firstDisconnect") != 0 &&
                wantsDisconnectPanel(*notification))
                showDisconnectPanel();
            break;
        case kConnected:
            if (notification->tag() == "lobby" && isTopLevelWindow())
                removeDisconnectPanel();
            break;
        default:
            break;
    }
    // A panel always refreshes; a window does so only if it existed before the handler ran and
    // still does.
    if (!window || (existed && !guard.isNull()))
        refresh();
}

bool IZevazDialog::wantsDisconnectPanel(const cdm::CNotification& notification) {
    return notification.tag() == "lobby" && isTopLevelWindow() &&
           getResLoader().hasNode(nodePath("/disconnect_panel"));
}

bool IZevazDialog::isSkinChangeRelevant(const cdm::CNotification& notification) {
    if (notification.kind() != kSkinChanged)
        return false;
    // Kind 0 concerns all dialogs, kind 1 only those whose layout has a "/bg-theme" node, and
    // other kinds are ignored.
    const std::int32_t kind = notification.intParam();
    return kind == 0 || (kind == 1 && getResLoader().hasNode(nodePath("/bg-theme")));
}

bool IZevazDialog::rebuildGuarded(const std::function<void()>& rebuild) {
    CStringUtf8 error;
    {
        CRebuildScope scope(windowObject());
        try {
            rebuild();
            return true;
        } catch (const std::exception& e) {
            // The rebuild may have thrown with scaling still set on the loader, so it is cleared
            // here. The exception's text then serves as the key of the message to show.
            getResLoader().clearScaling();
            error = getString(e.what());
        }
    }
    // Painting is back and the cursor restored before the box shows.
    showErrorBox(error);
    return false;
}

void IZevazDialog::onLocaleChanged() {
    rebuildGuarded([this] { rebuildLayout(true); });
}

void IZevazDialog::onSkinChanged(const cdm::CNotification& notification) {
    if (!isSkinChangeRelevant(notification))
        return;
    // Only this tag makes the layout rebuild without applying scaling.
    const bool applyScaling = notification.tag() != "screen_aspect_ratio_changed";
    rebuildGuarded([this, applyScaling] {
        // Size limits and geometry are loaded before the layout is rebuilt, with no scaling left
        // from earlier. The second clear keeps this rebuild's scaling from reaching the loader's
        // next use.
        getResLoader().clearScaling();
        loadSizeLimits();
        loadWindowGeometry();
        rebuildLayout(applyScaling);
        getResLoader().clearScaling();
    });
}

IZevazDialog* IZevazDialog::dialogOfWindow(QObject* window) {
    // Dialogs without a window also answer null from windowObject, so a null argument would match
    // one of them.
    if (!window)
        return nullptr;
    for (IZevazDialog* dialog : liveSet()) {
        if (dialog->windowObject() == window)
            return dialog;
    }
    return nullptr;
}

void IZevazDialog::PostWillShowHide(bool show) {
    // The flag starts as false, so a hide before the first show is not sent. It is updated even
    // when there is no model to post to.
    if (show == m_announcedShown)
        return;
    m_announcedShown = show;
    cdm::IDataModelBasics* model = modelBasics();
    if (!model)
        return;
    auto notification =
        std::make_unique<cdm::CNotification>(show ? kPanelWillShow : kPanelWillHide);
    // The requester is the dialog owning the outermost window, or null if none is found; receivers
    // use it to tell whether the message concerns their window.
    notification->setRequester(dialogOfWindow(outermostWindowObject()));
    notification->setIntParam(isTopLevelWindow() ? 1 : 0);
    notification->setTag(hexAddress(this));
    model->postNotification(std::move(notification));
}

void IZevazDialog::onShowHideNotification(const cdm::CNotification& notification) {
    IZevazDialog* target = dialogFromHex(notification.tag());
    const bool show = notification.kind() == kPanelWillShow;
    // A show needs a live target because its address becomes a key in the counts. A hide whose
    // target is gone goes on with null.
    if (show && !target)
        return;
    auto* requester = static_cast<IZevazDialog*>(const_cast<void*>(notification.requester()));
    // The requester's window is asked for later, so a dead one has to be turned away here.
    if (requester && !isLiveDialog(requester))
        return;
    WillShowHide(show, notification.intParam() != 0, requester, target);
}

void IZevazDialog::WillShowHide(bool show, bool targetIsTopLevel, IZevazDialog* requester,
                                IZevazDialog* target) {
    if (targetIsTopLevel || target == this || !requester || !isLiveDialog(requester))
        return;
    // A dialog counts only panels within its own outermost window, and the checks above leave out
    // itself and top-level targets.
    if (requester != this && requester->windowObject() != outermostWindowObject())
        return;
    if (show) {
        // Shows are counted, not just noted: after two shows the first hide leaves 1 and the
        // second removes the entry.
        ++m_showHideCounts[target];
        return;
    }
    const auto it = m_showHideCounts.find(target);
    if (it == m_showHideCounts.end())
        return;
    if (it->second > 0)
        --it->second;
    if (it->second == 0)
        m_showHideCounts.erase(it);
}

void IZevazDialog::postTask(Task task, bool onlyWhileWindowExists) {
    m_tasks.push_back({std::move(task), onlyWhileWindowExists, cdm::currentInitiative()});
    // One timer serves the whole queue, so a task posted while it is pending joins the same run.
    // The dialog owns the timer, and the captured this lasts as long as it does.
    if (m_taskTimer)
        return;
    m_taskTimer = std::make_unique<QTimer>();
    m_taskTimer->setSingleShot(true);
    m_taskTimer->setInterval(0);
    QObject::connect(m_taskTimer.get(), &QTimer::timeout, [this] { runTasks(); });
    m_taskTimer->start();
}

void IZevazDialog::dropWindowTasks() {
    m_tasks.erase(std::remove_if(m_tasks.begin(), m_tasks.end(),
                                 [](const QueuedTask& t) { return t.onlyWhileWindowExists; }),
                  m_tasks.end());
    if (m_tasks.empty() && m_taskTimer)
        m_taskTimer.reset();
}

void IZevazDialog::runTasks() {
    // The timer is deleted later: this runs inside its signal.
    m_taskTimer.release()->deleteLater();
    // The queue is emptied before the tasks run, so a task posted by one of them gets a new timer
    // and waits for the next turn.
    std::vector<QueuedTask> tasks = std::move(m_tasks);
    m_tasks.clear();
    for (QueuedTask& queued : tasks) {
        // Tasks already taken into this local list are out of reach of dropWindowTasks, so the
        // window is checked again before each one.
        if (queued.onlyWhileWindowExists && !windowExists())
            continue;
        const cdm::CInitiativeScope initiative(queued.initiative);
        queued.task();
        // The task may have deleted this dialog. The address is looked up in the static set, and
        // no member is touched once it is missing.
        if (!isLiveDialog(this))
            return;
    }
}

namespace {
int topOf(const scl::IWindow* window) {
    return window->getFrameRect().top();
}
}  // namespace

void IZevazDialog::addGroupControl(scl::IWindow* control) {
    if (!control)
        return;
    m_groupControls.push_back(control);
    // The topmost control must be at the front, since recomputeGroupOffset measures from it. Equal
    // tops keep the order in which they were added.
    std::stable_sort(
        m_groupControls.begin(), m_groupControls.end(),
        [](const scl::IWindow* a, const scl::IWindow* b) { return topOf(a) < topOf(b); });
    recomputeGroupOffset();
}

void IZevazDialog::setGroupAnchor(scl::IWindow* control) {
    m_groupAnchor = control;
    recomputeGroupOffset();
}

void IZevazDialog::recomputeGroupOffset() {
    // With the anchor's top at 200 and the first control's at 120 the offset is 80. Without an
    // anchor or controls it is 0.
    m_groupOffset = m_groupAnchor && !m_groupControls.empty()
                        ? topOf(m_groupAnchor) - topOf(m_groupControls.front())
                        : 0;
}

bool IZevazDialog::isGroupExpanded() const {
    if (m_groupControls.empty())
        return true;
    // A control that is not created yet counts as hidden.
    return std::any_of(m_groupControls.begin(), m_groupControls.end(),
                       [](const scl::IWindow* c) { return c->isCreated() && !c->isHidden(); });
}

void IZevazDialog::clearControlGroup() {
    m_groupControls.clear();
    m_groupAnchor = nullptr;
    m_groupOffset = 0;
}

void IZevazDialog::stampActivity() {
    // Moving the stamp back before the refresh makes msSinceRefresh report a day or more while it
    // runs.
    m_refreshStamp = nowNs() - kDayNs;
    refresh();
}

void IZevazDialog::markRefreshed() {
    m_refreshStamp = nowNs();
}

std::int64_t IZevazDialog::msSinceRefresh() const {
    // Nanoseconds become whole milliseconds, and the rest is cut off: 1999999 gives 1.
    return (nowNs() - m_refreshStamp) / 1000000;
}

}  // namespace Zevaz::gui
