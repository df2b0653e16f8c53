/*
 * Shows the outcome of a ticket conversion with texts settled when the dialog is built. The
 * constructor copies the ticket and the message and creates the controls, and createControls later
 * binds them to layout nodes and fills them in. Loading goes through layOutOrClose, which wraps
 * the base class's loading.
 */
#include "tournaments/dialogs/TicketRedemptionResultDialog.h"

#include "dialogs/web/WebFormHost.h"
#include "game/format/Placeholders.h"
#include "protocol/records/Currency.h"
#include "tournaments/common/PlainText.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

CTicketRedemptionResultDialog::CTicketRedemptionResultDialog(cdm::CClientDataModel* dataModel,
                                                             cc::CNotificationPump* pump,
                                                             const CGrantTicketInfo& ticket,
                                                             const CStringUtf8& message)
    : CWidgetZevazDialog(dataModel, pump, nullptr, false),
      m_ok(scl::IButton::create(kind(), this)),
      m_name(scl::IStatic::create(kind())),
      m_info(scl::IStatic::create(kind())),
      m_message(scl::IStatic::create(kind())),
      m_ticket(ticket),
      m_text(message) {
    // The tickets dialog runs this one as a local object, so its lifetime ends with that scope and
    // it must not delete itself on finishing.
    setDeleteWhenFinished(false);
}

CTicketRedemptionResultDialog::~CTicketRedemptionResultDialog() = default;

CStringUtf8 CTicketRedemptionResultDialog::getLayoutPath() const {
    return gui::layoutVariant("/ticket-redemption-result");
}

void CTicketRedemptionResultDialog::loadLayout() {
    layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); });
}

void CTicketRedemptionResultDialog::createControls() {
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    setText(getString("dlg.ticket-redemption-result.caption"));
    // Created with an empty text, so that plain-text display is set before the name goes in.
    // Passing the name here would put it in the control before that mode applies.
    loader.createStatic(this, -1, nodePath("/st-ticket-name"), 0, {}, m_name.get());
    // The ticket's name is the room's text: shown as it stands.
    showAsPlainText(*m_name);
    m_name->window().setText(m_ticket.name);
    // The values fill the string in this order: the formatted amount first, then the formatted
    // expiry.
    const CStringUtf8 info =
        fillPlaceholders(getString("dlg.ticket-redemption-result.ticket-info"),
                         {formatFunds(m_ticket.amount, m_ticket.moneyType, true, true, false),
                          formatDateTime(m_ticket.expirationDate, {})});
    loader.createStatic(this, -1, nodePath("/st-ticket-info"), 0, info, m_info.get());
    loader.createStatic(this, -1, nodePath("/st-message"), 0, m_text, m_message.get());
    loader.createButton(this, 1, nodePath("/btn_ok"), 3, getString("common-string.button.ok"),
                        m_ok.get());
}

}  // namespace Zevaz::forms
