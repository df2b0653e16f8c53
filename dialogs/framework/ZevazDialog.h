#pragma once

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/viewstack/ViewStackController.h"
#include "datamodel/dispatch/RequestNotices.h"
#include "dialogs/framework/ZevazPanel.h"
#include "dialogs/texts/SkinLS.h"
#include "services/notifications/NotificationSink.h"

class QTimer;

namespace Zevaz::cdm {
class CClientDataModel;
class IDataModelBasics;
}  // namespace Zevaz::cdm
namespace Zevaz::cc {
class CNotificationPump;
}

namespace Zevaz::scl {
class IWindow;
}

namespace Zevaz::gui {

class CResLoader;
class CZevazDialogsHolder;
class IZevazPanel;

// The primary screen's orientation: 1 portrait (taller than wide), 2 landscape. Tests stand
// in for the screen with their own source (null puts the screen back).
int screenOrientation();
void setScreenOrientationSource(std::function<int()> source);

// The base of every window and panel of the client: its texts (the client skin first), its
// notification sink, its deferred tasks and pending action, the show/hide bookkeeping of the
// panels inside one top-level window, and the defaults of the notification handling. The
// skinned form itself (build sequence, geometry, closing) is added by CZevazDialogImpl.
//
// The sink is attached only when the dialog is built (CZevazDialogImpl::loadLayout), so no
// notification reaches a dialog before that. GUI thread only.
class IZevazDialog : public CSkinLS, public cc::IQueuedNotificationSink {
public:
    using Task = std::function<void()>;

    // Handler flag: the dialog supplies its own beforeNotification.
    static constexpr std::uint32_t kDefaultHandlerFlags = hfBeforeNotification;
    // Notification kinds handled here.
    enum : std::int32_t {
        kConnected = 2,
        kDisconnected = 3,
        kLocaleChanged = 4,
        kSkinChanged = 5,
        kPanelWillShow = 68,
        kPanelWillHide = 69,
        kOrientationChanged = 70,
    };

    IZevazDialog(cdm::CClientDataModel* dataModel = nullptr, cc::CNotificationPump* pump = nullptr,
                 CZevazDialogsHolder* ownerHolder = nullptr, bool sinkReportsRequests = false);
    ~IZevazDialog() override;
    IZevazDialog(const IZevazDialog&) = delete;
    IZevazDialog& operator=(const IZevazDialog&) = delete;

    // The registry key (the layout path for most dialogs).
    virtual kel::base::CStringUtf8 getDialogType() const = 0;
    // The dialog's node in the skin ("/options" ...); the built dialogs must give one.
    virtual kel::base::CStringUtf8 getLayoutPath() const { return {}; }
    virtual void bringToForeground() {}

    // Texts: the current client skin's table first.
    CGlobalStrings* skinStrings() const override;
    // The layout reader of the current client skin.
    virtual CResLoader& getResLoader() const;
    virtual kel::base::CStringUtf8 getCaptionControlName() const { return "/st-caption"; }
    virtual kel::base::CStringUtf8 getCaption() const { return {}; }
    virtual kel::base::CStringUtf8 getBackgroundImagePath() const;
    virtual void* getContextObject() const { return nullptr; }

    // The build steps; CZevazDialogImpl gives them their behaviour.
    virtual void loadLayout() {}
    virtual void rebuildLayout(bool /*applyScaling*/) {}
    virtual void reloadLayout() {}
    virtual void loadSizeLimits() {}
    virtual void loadWindowGeometry() {}
    virtual void refresh() {}
    // Whether the form leaves out the extra space the skin keeps beside its scaled layout.
    virtual void setAdditionalSpaceHidden(bool /*hidden*/) {}

    // Notifications.
    void onNotification(const cdm::CNotification* notification) override;
    std::uint32_t handlerFlags() override { return kDefaultHandlerFlags; }
    // Dialogs name themselves as requesters through this interface.
    bool isRequester(const void* requester) const override {
        return requester == static_cast<const IZevazDialog*>(this) ||
               cc::IQueuedNotificationSink::isRequester(requester);
    }
    void beforeNotification(bool requestsPending) override;
    bool hasPendingAction() override { return static_cast<bool>(m_pendingAction); }
    void runPendingAction() override;
    void dropPendingAction() override { clearPendingAction(); }
    void clearPendingAction() { m_pendingAction = nullptr; }
    void setHandler(Task action) { m_pendingAction = std::move(action); }

    virtual bool wantsDisconnectPanel(const cdm::CNotification& notification);
    virtual bool isSkinChangeRelevant(const cdm::CNotification& notification);
    virtual void WillShowHide(bool show, bool targetIsTopLevel, IZevazDialog* requester,
                              IZevazDialog* target);
    virtual bool DeviceOrientationDidChange(int /*orientation*/) { return false; }
    // Announces to the dialogs of the same top-level window that this one shows or hides;
    // a repeat of the last announcement is not sent.
    void PostWillShowHide(bool show);
    const std::unordered_map<IZevazDialog*, unsigned>& showHideCounts() const {
        return m_showHideCounts;
    }

    // "&" that stands alone is doubled so that a label shows it literally.
    static kel::base::CStringUtf8 captionDisplayText(const kel::base::CStringUtf8& text);
    // Layout path and name joined with exactly one "/".
    kel::base::CStringUtf8 nodePath(const kel::base::CStringUtf8& name) const;

    // Deferred work: runs at the next turn of the event loop, in posting order; a task with
    // onlyWhileWindowExists is skipped once the window is gone, and the rest of the queue is
    // dropped as soon as a task deleted the dialog.
    void postTask(Task task, bool onlyWhileWindowExists);
    static bool isLiveDialog(const IZevazDialog* dialog);
    // Every live dialog (GUI thread only).
    static const std::unordered_set<IZevazDialog*>& liveDialogs();

    // The collapsible control group: a horizontal band of controls (kept in order of their top
    // edges) above an anchor control. Collapsing hides the band and moves everything from the
    // anchor down up by the band's height; with resizeWithGroup the window follows.
    void addGroupControl(scl::IWindow* control);
    void setGroupAnchor(scl::IWindow* control);
    void recomputeGroupOffset();
    // True when the group is empty or one of its members is not hidden.
    bool isGroupExpanded() const;
    virtual void toggleControlGroup(bool /*animate*/) {}
    virtual void finishGroupToggle(bool /*collapsed*/) {}
    const std::vector<scl::IWindow*>& groupControls() const { return m_groupControls; }
    scl::IWindow* groupAnchor() const { return m_groupAnchor; }
    int groupOffset() const { return m_groupOffset; }
    bool resizesWithGroup() const { return m_resizeWithGroup; }
    void setResizeWithGroup(bool on) { m_resizeWithGroup = on; }
    // True while the group's (or a panel's) animation runs.
    bool isAnimating() const { return m_groupAnimator && m_groupAnimator->isAnimating(); }
    scl::CViewStackController* groupAnimator() const { return m_groupAnimator.get(); }

    bool closesOnEscape() const { return m_closeOnEscape; }
    void setCloseOnEscape(bool on) { m_closeOnEscape = on; }
    // The panel shown over the window while the lobby connection is lost.
    IZevazPanel* disconnectPanel() const { return m_disconnectPanel; }

    // The refresh throttle. The player did something here: the next refresh runs in full at
    // once, whatever the throttle says.
    void stampActivity();
    void markRefreshed();
    std::int64_t msSinceRefresh() const;

    cc::CNotificationSink& sink() { return *m_sink; }
    cdm::CClientDataModel* dataModel() const { return m_sink->dataModel(); }
    // For the windows that ask the model only its common questions.
    cdm::IDataModelBasics* modelBasics() const { return m_sink->modelBasics(); }
    cc::CNotificationPump* pump() const { return m_sink->pump(); }
    CZevazDialogsHolder* ownerHolder() const { return m_ownerHolder; }

    // What the defaults need of the window; CZevazDialogImpl answers them.
    virtual bool windowExists() const { return false; }
    // A dialog that is a window (not a panel inside another).
    virtual bool isWindowDialog() const { return false; }
    virtual bool isTopLevelWindow() const { return false; }
    virtual QObject* windowObject() const { return nullptr; }
    // The Qt object of the outermost window this dialog's window lies in.
    virtual QObject* outermostWindowObject() const { return windowObject(); }

protected:
    // The disconnection panel, shown while the lobby connection is lost.
    virtual void showDisconnectPanel() {}
    virtual void removeDisconnectPanel() {}
    // A modal error box of the window (rebuild failures).
    virtual void showErrorBox(const kel::base::CStringUtf8& /*text*/) {}
    // False when the rebuild failed (its error was shown).
    bool rebuildGuarded(const std::function<void()>& rebuild);
    // The rebuild of a language change.
    void onLocaleChanged();
    void clearShowHideCounts() { m_showHideCounts.clear(); }
    // Drops the tasks that need the window; the timer goes when nothing is left.
    void dropWindowTasks();

    void clearControlGroup();

    bool m_closeOnEscape = false;
    std::vector<scl::IWindow*> m_groupControls;
    scl::IWindow* m_groupAnchor = nullptr;
    int m_groupOffset = 0;
    bool m_resizeWithGroup = true;
    std::unique_ptr<scl::CViewStackController> m_groupAnimator;
    CPanelRef<IZevazPanel> m_disconnectPanel;

private:
    struct QueuedTask {
        Task task;
        bool onlyWhileWindowExists;
        // A task a click posted is still the player's.
        cdm::EInitiative initiative;
    };

    void runTasks();
    void onSkinChanged(const cdm::CNotification& notification);
    void onShowHideNotification(const cdm::CNotification& notification);
    static IZevazDialog* dialogOfWindow(QObject* window);

    CZevazDialogsHolder* m_ownerHolder;
    std::unique_ptr<cc::CNotificationSink> m_sink;
    std::unique_ptr<QTimer> m_taskTimer;
    std::vector<QueuedTask> m_tasks;
    Task m_pendingAction;
    bool m_announcedShown = false;
    std::unordered_map<IZevazDialog*, unsigned> m_showHideCounts;
    std::int64_t m_refreshStamp;
};

}  // namespace Zevaz::gui
