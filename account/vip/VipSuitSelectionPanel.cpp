/*
 * Runs the suit choice: pictures and boxes share an index from 0 to 3, and the suit number is that
 * index plus 1. A click on a box leads to refresh(), which decides whether OK is enabled, and a
 * click on a picture is passed on to its box. The three buttons go through closePanel() with their
 * own id as the result, and the choice reaches the game options only in onClose(). Login is read
 * afresh from the session in refresh(), onClose() and onNotification(), never kept here.
 */
#include "account/vip/VipSuitSelectionPanel.h"

#include "account/AccountStyles.h"

#include <QPointer>

#include "app/manager/AppSession.h"
#include "app/manager/GameOptions.h"
#include "datamodel/model/Notification.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// The order fixes both the skin names and the stored number: hearts at index 2 gives /img-hearts,
// /rb-hearts and suit 3. Reordering would change the number a suit is stored as.
const char* const kSuitNames[CPlayerVipStatusSuitSelectionPanel::kSuits] = {"clubs", "diamonds",
                                                                            "hearts", "spades"};

}  // namespace

CPlayerVipStatusSuitSelectionPanel::CPlayerVipStatusSuitSelectionPanel(
    cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump, cc::CAppSession& session,
    cc::CGameOptions& gameOptions)
    : CWidgetZevazPanel(dataModel, pump, nullptr, true),
      m_session(session),
      m_gameOptions(gameOptions),
      m_info(scl::IStatic::create(kind())),
      m_confirm(scl::ICheckBox::create(kind(), this)),
      m_ok(scl::IButton::create(kind(), this)),
      m_cancel(scl::IButton::create(kind(), this)),
      m_close(scl::IButton::create(kind(), this)) {
    for (int i = 0; i < kSuits; ++i) {
        m_images.push_back(scl::IStatic::create(kind()));
        // The picture is created without a listener, unlike the boxes and buttons; without this
        // its clicks would not reach onStaticClicked().
        m_images.back()->setEvents(this);
        m_suitBoxes.push_back(scl::ICheckBox::create(kind(), this));
    }
}

CPlayerVipStatusSuitSelectionPanel::~CPlayerVipStatusSuitSelectionPanel() = default;

void CPlayerVipStatusSuitSelectionPanel::loadLayout() {
    CWidgetZevazPanel::loadLayout();
    if (isCreated())
        refresh();
}

void CPlayerVipStatusSuitSelectionPanel::createControls() {
    CWidgetZevazPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    loader.createStatic(this, -1, nodePath("/lbl-info"), 0,
                        getString("dlg.vip-status-suit.info-label"), m_info.get());
    for (int i = 0; i < kSuits; ++i)
        loader.createStatic(this, kFirstImageId + i, nodePath(CStringUtf8("/img-") + kSuitNames[i]),
                            0, {}, m_images[static_cast<std::size_t>(i)].get());
    for (int i = 0; i < kSuits; ++i)
        loader.createCheckBox(this, kFirstSuitId + i, nodePath(CStringUtf8("/rb-") + kSuitNames[i]),
                              scl::kRadioJoinsGroup,
                              getString(CStringUtf8("dlg.vip-status-suit.rb-") + kSuitNames[i]),
                              m_suitBoxes[static_cast<std::size_t>(i)].get());
    loader.createCheckBox(this, kConfirmId, nodePath("/chk-confirm"), 0,
                          getString("dlg.vip-status-suit.chk-confirm"), m_confirm.get());
    loader.createButton(this, kOkId, nodePath("/btn-ok"), kAccountHoverButtonStyle,
                        getString("common-string.button.ok"), m_ok.get());
    loader.createButton(this, kCancelId, nodePath("/btn-cancel"), kAccountHoverButtonStyle,
                        getString("common-string.button.cancel"), m_cancel.get());
    // The close button is optional in a skin. Without its node m_close remains an object with no
    // window.
    if (loader.hasNode(nodePath("/btn_close")))
        loader.createButton(this, kCloseId, nodePath("/btn_close"), kAccountHoverButtonStyle, {},
                            m_close.get());
}

int CPlayerVipStatusSuitSelectionPanel::chosenSuit() const {
    for (int i = 0; i < kSuits; ++i) {
        const scl::ICheckBox& box = *m_suitBoxes[static_cast<std::size_t>(i)];
        // The window is checked first, so boxes not yet created count as unchecked and the result
        // is 0.
        if (box.window().isCreated() && box.isChecked())
            return i + 1;
    }
    return 0;
}

void CPlayerVipStatusSuitSelectionPanel::refresh() {
    CWidgetZevazPanel::refresh();
    // With hearts chosen but the confirmation unchecked, OK stays disabled. The state is worked
    // out anew on each call, so OK is also disabled again when a condition is lost.
    if (m_ok->window().isCreated())
        m_ok->window().setEnabled(m_confirm->window().isCreated() && m_confirm->isChecked() &&
                                  chosenSuit() != 0 && m_session.isLoggedIn());
}

void CPlayerVipStatusSuitSelectionPanel::closePanel(int result) {
    // isLiveDialog() comes first, so that nothing more is asked of a panel that is no longer live.
    if (isLiveDialog(this) && isCreated())
        hidePanel(result);
}

void CPlayerVipStatusSuitSelectionPanel::onButtonClicked(scl::IButton* button) {
    if (!button)
        return;
    const int id = button->window().controlId();
    if (id == kOkId || id == kCancelId || id == kCloseId)
        closePanel(id);
}

void CPlayerVipStatusSuitSelectionPanel::onCheckBoxClicked(scl::ICheckBox* /*box*/) {
    refresh();
}

void CPlayerVipStatusSuitSelectionPanel::onStaticClicked(scl::IStatic* control) {
    for (int i = 0; i < kSuits; ++i)
        if (control == m_images[static_cast<std::size_t>(i)].get()) {
            scl::ICheckBox& box = *m_suitBoxes[static_cast<std::size_t>(i)];
            // Clicking the box, rather than only marking it, lets a picture behave like its radio
            // button.
            if (box.window().isCreated())
                box.click();
        }
}

// The suit and the login are checked again here, as the session may have ended since OK was
// enabled. The base class gets the code on every path, whether or not a suit was stored.
void CPlayerVipStatusSuitSelectionPanel::onClose(int code) {
    // Only OK stores the choice; the manager sends it when it differs from the one it holds.
    if (code == kOkId && m_session.isLoggedIn())
        if (const int suit = chosenSuit(); suit != 0)
            m_gameOptions.setPlayerCustomSubRate(suit);
    CWidgetZevazPanel::onClose(code);
}

void CPlayerVipStatusSuitSelectionPanel::onNotification(const cdm::CNotification* notification) {
    // closePanel() may destroy this panel. The guard is a local that outlives it, so the method
    // can return without touching a member.
    const QPointer<QObject> guard = windowObject();
    if (notification->kind() == cdm::ntAuthorizationStateUpdated && !m_session.isLoggedIn())
        closePanel(kCancelId);
    if (guard.isNull())
        return;
    CWidgetZevazPanel::onNotification(notification);
    // The base handler may close the panel as well, hence a second check before the refresh.
    if (isLiveDialog(this) && isCreated())
        refresh();
}

}  // namespace Zevaz::forms
