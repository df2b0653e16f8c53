#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "controls/button/Button.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"

namespace Zevaz::cdm {
class CTablesStore;
}

namespace Zevaz::forms {

// The seat the server reserved from the waiting list: names the table, counts the seconds
// down once a second on a steady clock and answers with kind 62 through the data model's
// queue ("tag" "OK" only for Yes; No, closing and the time-out answer no).
class CWaitListConfirmationDialog : public gui::CWidgetZevazDialog, public scl::IButtonEvents {
public:
    static constexpr std::int32_t kAnswerKind = 62;
    static constexpr int kInfoId = 12525;
    static constexpr int kTimeoutId = 12526;
    static constexpr int kTimerId = 1;
    // Milliseconds since the dialog was made; tests inject their own.
    using ElapsedMs = std::function<std::int64_t()>;

    // answerRequester is the sink the answer is addressed to (the application manager's).
    CWaitListConfirmationDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                const cdm::CTablesStore& tables, int timeoutSeconds,
                                std::uint32_t tableId, std::int32_t seat,
                                const void* answerRequester = nullptr, ElapsedMs elapsed = nullptr);
    ~CWaitListConfirmationDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/wait_list_confirmation"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void onButtonClicked(scl::IButton* button) override;
    void onTimer(scl::CTimer* timer) override;
    void onClose(int code) override;

    // Shows the seconds left, or closes with 0 once they have run out.
    void updateTimeLeft();

    scl::IStatic& infoStatic() { return *m_info; }
    scl::IStatic& timeoutStatic() { return *m_timeout; }
    scl::IButton& okButton() { return *m_ok; }
    scl::IButton& cancelButton() { return *m_cancel; }

private:
    int m_timeoutSeconds;
    const cdm::CTablesStore& m_tables;
    std::uint32_t m_tableId;
    std::int32_t m_seat;
    const void* m_answerRequester;
    ElapsedMs m_elapsed;
    bool m_answered = false;
    std::unique_ptr<scl::IStatic> m_caption;
    std::unique_ptr<scl::IStatic> m_info;
    std::unique_ptr<scl::IStatic> m_timeout;
    std::unique_ptr<scl::IButton> m_ok;
    std::unique_ptr<scl::IButton> m_cancel;
};

}  // namespace Zevaz::forms
