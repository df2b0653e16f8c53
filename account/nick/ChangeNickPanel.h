#pragma once

#include <map>
#include <memory>

#include "controls/button/Button.h"
#include "controls/edit/Edit.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "services/web/WebServicesReplies.h"
#include "services/web/WebServicesRequestor.h"

namespace Zevaz::cdm {
class CPlayerAccountStore;
}
namespace Zevaz::scl {
class CViewStackController;
}

namespace Zevaz::forms {

// The player picks a new nick: the server's answer tells whether it may change and what it
// costs in VIP points; a typed nick is checked for availability two seconds after the last
// keystroke (each nick once per panel), and the change is sent on the button.
class CChangeNickPanel : public gui::CWidgetZevazPanel,
                         public scl::IEditEvents,
                         public scl::IButtonEvents,
                         public cc::IWebServicesRequestorEvents {
public:
    enum : int { kNickId = 11000, kChangeId = 11001, kCloseId = 11002 };
    static constexpr int kCheckTimerId = 678467;
    static constexpr int kCheckDelayMs = 2000;
    enum : std::int32_t { kCanChangeRequest = 1, kAvailabilityRequest = 2, kChangeRequest = 3 };
    enum CheckState { kNone = 0, kChecking = 1, kChecked = 2 };

    // account: the player's current nick (null without a model).
    CChangeNickPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                     const cdm::CPlayerAccountStore* account, gui::CZevazDialogsHolder* owner,
                     cc::CWebServicesRequestor* requestor, const cc::CNickChangeInfo& canChange);
    ~CChangeNickPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/change_nick_panel"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    void onNotification(const cdm::CNotification* notification) override;
    void onClose(int code) override;
    void onTimer(scl::CTimer* timer) override;

    void onEditTextChanged(scl::IEdit* edit) override;
    void onButtonClicked(scl::IButton* button) override;
    void onWebRequestStarted(cc::CWebServicesRequestor* requestor, std::int32_t type,
                             std::int32_t requestId) override;
    void onWebRequestCompleted(cc::CWebServicesRequestor* requestor, std::int32_t type,
                               std::int32_t requestId, bool success,
                               const cc::CWebDataTree& result) override;

    void setViewStack(scl::CViewStackController* stack) { m_viewStack = stack; }
    void updatePoints(const cc::CNickChangeInfo& info);
    // Closes by popping the hosting view stack, else as a popup.
    void closePanel(int result);

    CheckState checkState() const { return m_checkState; }
    const kel::base::CStringUtf8& nick() const { return m_nick; }
    // Whether the nick was checked, and then whether it is free.
    const std::map<kel::base::CStringUtf8, bool>& availability() const { return m_available; }
    scl::IEdit& nickEdit() { return *m_edit; }
    scl::IButton& changeButton() { return *m_change; }
    scl::IStatic& pointsValue() { return *m_pointsValue; }
    scl::IStatic& checkingMark() { return *m_checking; }
    scl::IStatic& availableMark() { return *m_availableMark; }
    scl::IStatic& unavailableMark() { return *m_unavailableMark; }

protected:
    // Seams for the boxes (a modal box in a test would wait for a click).
    virtual void warnAbout(const kel::base::CStringUtf8& text);
    virtual void tellChanged(const kel::base::CStringUtf8& text);
    virtual void showError(const kel::base::CStringUtf8& text);

private:
    kel::base::CStringUtf8 currentNick() const;
    bool validate(bool withMessages);
    void updateMarks();
    void applyLengthLimit();
    std::int32_t send(std::int32_t type);
    void readEdit();

    scl::CViewStackController* m_viewStack = nullptr;
    const cdm::CPlayerAccountStore* m_account;
    cc::CWebServicesRequestor* m_requestor;
    kel::base::CStringUtf8 m_nick;
    cc::CNickChangeInfo m_canChange;
    CheckState m_checkState = kNone;
    std::int32_t m_pendingCheck = 0;
    kel::base::CStringUtf8 m_checkedNick;
    std::map<kel::base::CStringUtf8, bool> m_available;
    std::int32_t m_pendingChange = 0;
    bool m_listening = false;
    std::unique_ptr<scl::IStatic> m_caption;
    std::unique_ptr<scl::IStatic> m_pointsCaption;
    std::unique_ptr<scl::IStatic> m_pointsValue;
    std::unique_ptr<scl::IStatic> m_nickCaption;
    std::unique_ptr<scl::IEdit> m_edit;
    std::unique_ptr<scl::IStatic> m_hint;
    std::unique_ptr<scl::IStatic> m_checking;
    std::unique_ptr<scl::IStatic> m_availableMark;
    std::unique_ptr<scl::IStatic> m_unavailableMark;
    std::unique_ptr<scl::IButton> m_change;
    std::unique_ptr<scl::IButton> m_close;
};

}  // namespace Zevaz::forms
