#pragma once

#include <cstdint>
#include <memory>

#include "controls/images/Image.h"
#include "controls/timers/Timers.h"
#include "services/notifications/QueuedNotificationSink.h"
#include "services/web/WebServicesReplies.h"
#include "services/web/WebServicesRequestor.h"

namespace Zevaz::scl {
class CWidgetButton;
class IButtonEvents;
class IWindow;
}  // namespace Zevaz::scl
namespace Zevaz::cc {
class CNotificationSink;
}
namespace Zevaz::gui {
class IZevazDialog;
}

namespace Zevaz::utils {

// The process-wide answer to "may the player change the nick now" (GUI thread).
cc::CNickChangeInfo& nickChangeState();

// Drives a lobby dialog's change-nick button: asks the web services whether the nick may be
// changed, enables the button on a valid answer, draws over its pictures how many of the
// required points the player has collected, shows the service's error as its tooltip, and,
// when polling, asks again on a timer until the answer is yes. GUI thread only.
class CCanChangeNickDataProcessor : public scl::ITimerEvents,
                                    public cc::IWebServicesRequestorEvents,
                                    public cc::IQueuedNotificationSink {
public:
    static constexpr int kTimerId = 777;
    static constexpr int kButtonId = 64873;
    static constexpr std::uint32_t kButtonStyle = 11;
    // Where the indicator grows from.
    enum Anchor { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };

    // ownerWindow is the owner dialog's window (the button's parent); buttonEvents hears the
    // button's clicks; requestor may be null (nothing is asked then).
    CCanChangeNickDataProcessor(gui::IZevazDialog& owner, scl::IWindow& ownerWindow,
                                scl::IButtonEvents* buttonEvents,
                                cc::CWebServicesRequestor* requestor, bool polling);
    ~CCanChangeNickDataProcessor() override;
    CCanChangeNickDataProcessor(const CCanChangeNickDataProcessor&) = delete;
    CCanChangeNickDataProcessor& operator=(const CCanChangeNickDataProcessor&) = delete;

    // Creates the button and its indicator from the owner's node "btn-change-nick".
    void createControls();
    void start();
    void stop();
    void requestCanChangeNick();
    void drawIndicator();

    scl::CWidgetButton* button() const { return m_button.get(); }
    int anchor() const { return m_anchor; }
    int requestIntervalMs() const { return m_intervalMs; }
    bool hasPendingTimer() const { return static_cast<bool>(m_timer); }

    // ITimerEvents
    void onTimer(scl::CTimer* timer) override;
    // IWebServicesRequestorEvents
    void onWebRequestCompleted(cc::CWebServicesRequestor* requestor, std::int32_t type,
                               std::int32_t requestId, bool success,
                               const cc::CWebDataTree& result) override;
    // IQueuedNotificationSink
    void onNotification(const cdm::CNotification* notification) override;
    std::uint32_t handlerFlags() override { return hfBeforeNotification; }

private:
    bool isLoggedIn() const;
    void readInterval();
    void enableButton();

    std::unique_ptr<cc::CNotificationSink> m_sink;
    const bool m_polling;
    int m_intervalMs = 300 * 1000;
    gui::IZevazDialog& m_owner;
    scl::IWindow& m_ownerWindow;
    cc::CWebServicesRequestor* m_requestor;
    std::unique_ptr<scl::CWidgetButton> m_button;
    scl::CImageMatrix m_base;
    scl::CImageMatrix m_indicator;
    int m_anchor = kBottom;
    std::unique_ptr<scl::CTimer> m_timer;
};

}  // namespace Zevaz::utils
