/*
 * Asks the player one question and turns the answer into a tournament request. The control id of
 * the pressed button becomes the close code, and onClose picks the request from that code, so both
 * buttons share one handler. loadLayout lists the dialog with the owner's form and onClose takes
 * it off again.
 */
#include "table/panels/money/QuestionDialog.h"

#include "datamodel/tournaments/TournamentRequests.h"
#include "table/panels/PanelStyles.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

CQuestionDialog::CQuestionDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                 cdm::CTournamentRequests* requests, std::uint32_t tournamentId,
                                 std::uint32_t playerEntryIdx, gui::IZevazDialog* owner)
    : CWidgetZevazDialog(dataModel, pump, nullptr, false),
      m_requests(requests),
      m_tournamentId(tournamentId),
      m_playerEntryIdx(playerEntryIdx),
      m_owner(owner),
      m_comment(scl::IStatic::create(kind())),
      m_ok(scl::IButton::create(kind(), this)),
      m_cancel(scl::IButton::create(kind(), this)) {}

CQuestionDialog::~CQuestionDialog() = default;

// The owner can go away while the question is open, so the pointer is looked up among the live
// dialogs before the cast reads the object behind it. Null stands for an owner that is gone or is
// no form; callers then leave the child list alone.
scl::IForm* CQuestionDialog::ownerForm() const {
    return gui::IZevazDialog::isLiveDialog(m_owner) ? dynamic_cast<scl::IForm*>(m_owner) : nullptr;
}

void CQuestionDialog::loadLayout() {
    if (scl::IForm* owner = ownerForm())
        owner->registerChildDialog(qtObject());
    layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); });
}

void CQuestionDialog::createControls() {
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    setText(getString("dlg.addon-with-not-enough-money.caption"));
    loader.createStatic(this, kCommentId, nodePath("/label-comment"), 0, {}, m_comment.get());
    m_comment->window().setText(getString("dlg.addon-with-not-enough-money.lbl-comment"));
    // The comment is a sentence wider than its box: it breaks into lines instead of being cut.
    m_comment->setWordWrap(true);
    m_comment->window().applyText({});  // shown again, now unabridged
    loader.createButton(this, 1, nodePath("/btn_ok"), kTablePanelButtonStyle,
                        getString("common-string.button.ok"), m_ok.get());
    loader.createButton(this, 0, nodePath("/btn_cancel"), kTablePanelButtonStyle,
                        getString("common-string.button.cancel"), m_cancel.get());
}

// The ids given in createControls are the close codes: 1 for OK and 0 for Cancel.
void CQuestionDialog::onButtonClicked(scl::IButton* button) {
    if (button)
        closeDialog(button->window().controlId());
}

void CQuestionDialog::onClose(int code) {
    if (scl::IForm* owner = ownerForm())
        owner->unregisterChildDialog(qtObject());
    // Receivers are addressed by their whole object.
    const void* requester = m_owner ? dynamic_cast<const void*>(m_owner) : nullptr;
    // A code other than 1 or 0 sends no request, but the base class still gets its close.
    if (m_requests) {
        if (code == 1)
            m_requests->requestRebuy(m_tournamentId, m_playerEntryIdx, kAddOnType, requester);
        else if (code == 0)
            m_requests->requestTournamentPlayerCommand(m_tournamentId, m_playerEntryIdx,
                                                       kDeclineAddOnCommand, requester);
    }
    CWidgetZevazDialog::onClose(code);
}

}  // namespace Zevaz::forms
