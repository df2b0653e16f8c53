#pragma once

#include <cstdint>
#include <memory>

#include "controls/button/Button.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"

namespace Zevaz::cdm {
class CTournamentRequests;
}

namespace Zevaz::forms {

// The table window's question when a tournament add-on cannot be paid: OK asks the server
// for it (re-buy type 'A'), Cancel declines it (player command 6). The owner (the table
// window) is the requester and lists this dialog among its child dialogs.
class CQuestionDialog : public gui::CWidgetZevazDialog, public scl::IButtonEvents {
public:
    static constexpr int kCommentId = 100;
    static constexpr std::int32_t kAddOnType = 'A';
    static constexpr std::uint32_t kDeclineAddOnCommand = 6;

    // requests may be null (no model): then a close sends nothing.
    CQuestionDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                    cdm::CTournamentRequests* requests, std::uint32_t tournamentId,
                    std::uint32_t playerEntryIdx, gui::IZevazDialog* owner);
    ~CQuestionDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/addon_with_not_enough_money"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void onButtonClicked(scl::IButton* button) override;
    void onClose(int code) override;

    scl::IStatic& commentStatic() { return *m_comment; }

private:
    scl::IForm* ownerForm() const;

    cdm::CTournamentRequests* m_requests;
    std::uint32_t m_tournamentId;
    std::uint32_t m_playerEntryIdx;
    gui::IZevazDialog* m_owner;
    std::unique_ptr<scl::IStatic> m_comment;
    std::unique_ptr<scl::IButton> m_ok;
    std::unique_ptr<scl::IButton> m_cancel;
};

}  // namespace Zevaz::forms
