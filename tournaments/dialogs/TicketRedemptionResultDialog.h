/*
 * Declares a confirmation dialog that keeps its own copies of the ticket and message, so the
 * constructor's arguments need not outlive the call. Its layout path doubles as its dialog type,
 * and a click that reaches onButtonClicked does nothing.
 */
#pragma once

#include <memory>

#include "controls/button/Button.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "protocol/records/LobbyRecords.h"

namespace Zevaz::forms {

// Confirms a ticket converted into money: its name, value and expiry, and the opener's
// message. Sends nothing.
class CTicketRedemptionResultDialog : public gui::CWidgetZevazDialog, public scl::IButtonEvents {
public:
    CTicketRedemptionResultDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                  const CGrantTicketInfo& ticket,
                                  const kel::base::CStringUtf8& message);
    ~CTicketRedemptionResultDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override;
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void onButtonClicked(scl::IButton* /*button*/) override {}

    // These dereference controls made in the constructor, so they can be called before the layout
    // is loaded, but the texts are set only in createControls.
    scl::IStatic& ticketName() { return *m_name; }
    scl::IStatic& ticketInfo() { return *m_info; }
    scl::IStatic& message() { return *m_message; }

private:
    std::unique_ptr<scl::IButton> m_ok;
    std::unique_ptr<scl::IStatic> m_name;
    std::unique_ptr<scl::IStatic> m_info;
    std::unique_ptr<scl::IStatic> m_message;
    CGrantTicketInfo m_ticket;
    kel::base::CStringUtf8 m_text;
};

}  // namespace Zevaz::forms
