/*
 * Lets the player pick one of four suits by check box or picture and keeps the choice once it is
 * confirmed with OK. The control objects are made in the constructor, but their windows exist only
 * after createControls has run, so the code asks isCreated before relying on them. Check box
 * clicks lead to refresh, which works out afresh whether OK is enabled. On closing with OK,
 * onClose stores the suit for the caller to read.
 */
#include "dialogs/vip/VipStatusSuitSelectionDialog.h"

#include "dialogs/web/WebFormHost.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// The order must match the Suit enum, because an index i becomes suit i + 1. The names also form
// the layout nodes, for example "/img-hearts" and "/rb-hearts".
constexpr const char* kSuitNames[] = {"clubs", "diamonds", "hearts", "spades"};
constexpr std::uint32_t kDialogButtonStyle = 11;

}  // namespace

CPlayerVipStatusSuitSelectionDialog::CPlayerVipStatusSuitSelectionDialog(
    cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump)
    : CWidgetZevazDialog(dataModel, pump, nullptr, false),
      m_info(scl::IStatic::create(kind())),
      m_confirm(scl::ICheckBox::create(kind(), this)),
      m_ok(scl::IButton::create(kind(), this)),
      m_cancel(scl::IButton::create(kind(), this)) {
    for (std::size_t i = 0; i < 4; ++i) {
        m_pictures[i] = scl::IStatic::create(kind());
        m_pictures[i]->setEvents(this);
        m_choices[i] = scl::ICheckBox::create(kind(), this);
    }
}

CPlayerVipStatusSuitSelectionDialog::~CPlayerVipStatusSuitSelectionDialog() = default;

void CPlayerVipStatusSuitSelectionDialog::loadLayout() {
    // The base class layout runs inside the guard; when that reports failure, refresh is left out.
    if (!layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); }))
        return;
    refresh();
}

void CPlayerVipStatusSuitSelectionDialog::createControls() {
    CWidgetZevazDialog::createControls();
    setText(getString("dlg.vip-status-suit.caption"));
    gui::CResLoader& loader = getResLoader();
    loader.createStatic(this, -1, nodePath("/lbl-info"), 0,
                        getString("dlg.vip-status-suit.info-label"), m_info.get());
    for (std::size_t i = 0; i < 4; ++i)
        loader.createStatic(this, kFirstPictureId + static_cast<int>(i),
                            nodePath(CStringUtf8("/img-") + kSuitNames[i]), 0, {},
                            m_pictures[i].get());
    // Pictures and choices share the index: hearts is 2, so its picture has id 15003 and its check
    // box 15007. The choice ids end at 15008, just below kConfirmId; a further suit would need new
    // id ranges.
    for (std::size_t i = 0; i < 4; ++i)
        loader.createCheckBox(this, kFirstChoiceId + static_cast<int>(i),
                              nodePath(CStringUtf8("/rb-") + kSuitNames[i]), 0, {},
                              m_choices[i].get());
    loader.createCheckBox(this, kConfirmId, nodePath("/chk-confirm"), 0,
                          getString("dlg.vip-status-suit.chk-confirm"), m_confirm.get());
    loader.createButton(this, 1, nodePath("/btn-ok"), kDialogButtonStyle,
                        getString("common-string.button.ok"), m_ok.get());
    loader.createButton(this, 0, nodePath("/btn-cancel"), kDialogButtonStyle,
                        getString("common-string.button.cancel"), m_cancel.get());
}

CPlayerVipStatusSuitSelectionDialog::Suit CPlayerVipStatusSuitSelectionDialog::chosenSuit() const {
    for (std::size_t i = 0; i < 4; ++i)
        if (m_choices[i]->window().isCreated() && m_choices[i]->isChecked())
            return static_cast<Suit>(i + 1);
    return kNoSuit;
}

void CPlayerVipStatusSuitSelectionDialog::refresh() {
    CWidgetZevazDialog::refresh();
    // OK's window may not exist yet when refresh is called, and there is nothing to enable then.
    if (!m_ok->window().isCreated())
        return;
    const bool confirmed = m_confirm->window().isCreated() && m_confirm->isChecked();
    m_ok->window().setEnabled(confirmed && chosenSuit() != kNoSuit &&
                              gui::isLoggedIn(modelBasics()));
}

void CPlayerVipStatusSuitSelectionDialog::onCheckBoxClicked(scl::ICheckBox* /*box*/) {
    refresh();
}

void CPlayerVipStatusSuitSelectionDialog::onStaticClicked(scl::IStatic* control) {
    // A picture acts as a larger click target: the click is passed to the check box with the same
    // index.
    for (std::size_t i = 0; i < 4; ++i)
        if (control == m_pictures[i].get() && m_choices[i]->window().isCreated())
            m_choices[i]->click();
}

void CPlayerVipStatusSuitSelectionDialog::onButtonClicked(scl::IButton* button) {
    // OK and Cancel end the dialog with their ids 1 and 0.
    if (button == m_ok.get())
        closeDialog(1);
    else if (button == m_cancel.get())
        closeDialog(0);
}

void CPlayerVipStatusSuitSelectionDialog::onClose(int code) {
    // The login is checked again because it can end while the dialog is open. The suit is read
    // before the base class handles the close, as chosenSuit skips check boxes whose windows are
    // gone. In other cases m_confirmed keeps its value.
    if (code == 1 && gui::isLoggedIn(modelBasics()))
        m_confirmed = chosenSuit();
    CWidgetZevazDialog::onClose(code);
}

}  // namespace Zevaz::forms
