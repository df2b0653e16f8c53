/*
 * Turns the OK of a number prompt into a lobby request and keeps the dialog open until the
 * tournament's data is in the model. canClose refuses the first OK, locks the input and sends the
 * request; onNotification then either closes the dialog or unlocks the input for another try. The
 * enabled state of the OK button is the sole record of a running search, so code that changes it
 * also changes what isSearchPending and canClose do.
 */
#include "lobbydialogs/findtournament/FindTournamentInputDialog.h"

#include "datamodel/model/Notification.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "protocol/messages/Message.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

CInputDescription findTournamentDescription() {
    CInputDescription description;
    description.captionKey = "dlg.tournament-search.caption";
    description.emptyValueMessageKey = "error-message.dialog-data.empty-value";
    CInputFieldDescription& field = description.fields.front();
    field.labelKey = "dlg.tournament-search.caption.tournament-id";
    field.maxLength = 10;
    field.kind = ifkInteger;
    field.minValue = 1;
    // The largest value, 2147483647, has ten digits, which is the length the field admits. The
    // minimum of 1 leaves 0 free to mean "no number" in tournamentNumber.
    field.maxValue = INT32_MAX;
    return description;
}

}  // namespace

CFindTournamentInputDialog::CFindTournamentInputDialog(cdm::CClientDataModel* dataModel,
                                                       cc::CNotificationPump* pump,
                                                       cdm::CTournamentRequests& requests)
    : CInputDialog(dataModel, pump, "/find_tournament", findTournamentDescription()),
      m_requests(requests) {}

std::uint32_t CFindTournamentInputDialog::tournamentNumber() const {
    if (!panel())
        return 0;
    try {
        return description().fields.front().value.toUInt32(10);
    } catch (const std::exception&) {
        // A text that the conversion rejects by throwing counts as no number.
        return 0;
    }
}

bool CFindTournamentInputDialog::isSearchPending() const {
    const scl::IWindow& ok = const_cast<CFindTournamentInputDialog*>(this)->okButton().window();
    // Before the button has a window nothing can have been sent, so that state is not a pending
    // search.
    return ok.isCreated() && !ok.isEnabled();
}

void CFindTournamentInputDialog::setInputEnabled(bool enabled) {
    if (okButton().window().isCreated())
        okButton().window().setEnabled(enabled);
    if (panel() && panel()->edit().window().isCreated()) {
        panel()->edit().window().setEnabled(enabled);
        if (enabled) {
            panel()->edit().window().setFocus();
            panel()->edit().selectAll();
        }
    }
}

bool CFindTournamentInputDialog::canClose(int result) {
    if (!CInputDialog::canClose(result))
        return false;
    // An enabled button means that nothing is running yet. Once it is disabled a result of 1
    // passes, so closing after the data has arrived sends no second request.
    if (result == 1 && okButton().window().isCreated() && okButton().window().isEnabled()) {
        setInputEnabled(false);
        // The cast to void gives the address of the complete object, the same from whichever base
        // it is taken; onNotification compares the requester with it.
        m_requests.requestLobbyTournamentInfo(tournamentNumber(), dynamic_cast<const void*>(this));
        return false;
    }
    return true;
}

void CFindTournamentInputDialog::onNotification(const cdm::CNotification* notification) {
    if (notification->kind() == cdm::ntTournamentUpdated) {
        // Updates of other tournaments can arrive meanwhile, so the number must match the one
        // entered.
        if (isSearchPending() && notification->objectId() == tournamentNumber())
            closeDialog(1);
    } else if (notification->kind() == cdm::ntResponse) {
        const CMessage* request = notification->request();
        const CMessage* reply = notification->reply();
        // A missing reply or one of another type ends the search without data. The expected reply
        // changes nothing here, since the update of the tournament closes the dialog.
        if (request && request->typeId() == kRequestType &&
            notification->requester() == dynamic_cast<const void*>(this) &&
            !(reply && reply->typeId() == kReplyType))
            setInputEnabled(true);
    }
    CInputDialog::onNotification(notification);
}

}  // namespace Zevaz::forms
