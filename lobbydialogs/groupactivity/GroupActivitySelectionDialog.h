#pragma once

#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"

namespace Zevaz::cdm {
class CAccountRequests;
}

namespace Zevaz::forms {

// The logged-in player picks his personal group activity: OK sends the first ticked one and
// the dialog waits for the server; an accepted choice is confirmed by a box, after which the
// dialog ends with 1. Cancel or losing the login ends it with 0. One at a time.
class CPlayerGroupActivitySelectionDialog : public gui::CWidgetZevazDialog,
                                            public scl::IButtonEvents,
                                            public scl::ICheckBoxEvents {
public:
    static constexpr std::int32_t kSetActivityType = 452;  // SetPersonalGroupActivity
    // Skin nodes "/chk-activity1" .. of the offered activities; rows beyond are not looked for.
    static constexpr std::size_t kMaxActivities = 20;

    CPlayerGroupActivitySelectionDialog(cdm::CClientDataModel* dataModel,
                                        cc::CNotificationPump* pump,
                                        cdm::CAccountRequests& requests,
                                        std::vector<kel::base::CStringUtf8> activities = {});
    ~CPlayerGroupActivitySelectionDialog() override;

    // Runs the dialog modally above the caller's top-level window; false when one is open
    // already (it is brought forward) or it did not end with 1.
    static bool execute(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                        cdm::CAccountRequests& requests, scl::IWindow* caller,
                        std::vector<kel::base::CStringUtf8> activities);
    static CPlayerGroupActivitySelectionDialog* instance();

    kel::base::CStringUtf8 getCaption() const override;
    kel::base::CStringUtf8 getLayoutPath() const override {
        return "/playergroupactivityselection";
    }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    bool canClose(int code) override;
    void onNotification(const cdm::CNotification* notification) override;
    void onButtonClicked(scl::IButton* /*button*/) override {}
    void onCheckBoxClicked(scl::ICheckBox* /*box*/) override {}

    // Sends the first ticked activity when OK is enabled.
    void sendSelection();
    bool isConfirmed() const { return m_confirmed; }
    scl::IButton& okButton() { return *m_ok; }
    const std::vector<std::unique_ptr<scl::ICheckBox>>& activityBoxes() const { return m_boxes; }

private:
    void onActivityReply(const cdm::CNotification& notification);

    cdm::CAccountRequests& m_requests;
    std::vector<kel::base::CStringUtf8> m_activities;
    bool m_confirmed = false;
    std::unique_ptr<scl::IStatic> m_info;
    std::unique_ptr<scl::IStatic> m_groupCaption;
    std::unique_ptr<scl::IStatic> m_notes;
    std::unique_ptr<scl::IButton> m_ok;
    std::unique_ptr<scl::IButton> m_cancel;
    std::vector<std::unique_ptr<scl::ICheckBox>> m_boxes;
};

}  // namespace Zevaz::forms
