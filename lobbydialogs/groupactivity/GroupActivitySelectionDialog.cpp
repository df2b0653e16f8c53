/*
 * Lets the player tick a group activity and ends with 1 only after the server has accepted it. OK
 * goes through canClose to sendSelection, which sends the request and leaves the dialog open; the
 * answer returns through onNotification to onActivityReply, which sets m_confirmed and shows the
 * confirmation box. That flag is what lets a later close with 1 pass. The constructor and
 * destructor maintain the pointer to the open dialog, which execute uses to refuse a second one.
 */
#include "lobbydialogs/groupactivity/GroupActivitySelectionDialog.h"

#include "datamodel/account/AccountRequests.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "dialogs/web/WebFormHost.h"
#include "game/format/Placeholders.h"
#include "lobbydialogs/common/ButtonStyles.h"
#include "protocol/catalogue/FieldKeys.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

CPlayerGroupActivitySelectionDialog* g_openGroupActivity = nullptr;

}  // namespace

CPlayerGroupActivitySelectionDialog::CPlayerGroupActivitySelectionDialog(
    cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump, cdm::CAccountRequests& requests,
    std::vector<CStringUtf8> activities)
    : CWidgetZevazDialog(dataModel, pump, nullptr, false),
      m_requests(requests),
      m_activities(std::move(activities)),
      m_info(scl::IStatic::create(kind())),
      m_groupCaption(scl::IStatic::create(kind())),
      m_notes(scl::IStatic::create(kind())),
      m_ok(scl::IButton::create(kind(), this)),
      m_cancel(scl::IButton::create(kind(), this)) {
    // The cut happens before the controls are created, so the loop there looks for at most
    // kMaxActivities rows.
    if (m_activities.size() > kMaxActivities)
        m_activities.resize(kMaxActivities);
    g_openGroupActivity = this;
}

CPlayerGroupActivitySelectionDialog::~CPlayerGroupActivitySelectionDialog() {
    // A newer instance may have taken over the pointer, and then it must stay.
    if (g_openGroupActivity == this)
        g_openGroupActivity = nullptr;
}

CPlayerGroupActivitySelectionDialog* CPlayerGroupActivitySelectionDialog::instance() {
    return g_openGroupActivity;
}

bool CPlayerGroupActivitySelectionDialog::execute(cdm::CClientDataModel* dataModel,
                                                  cc::CNotificationPump* pump,
                                                  cdm::CAccountRequests& requests,
                                                  scl::IWindow* caller,
                                                  std::vector<CStringUtf8> activities) {
    if (g_openGroupActivity) {
        g_openGroupActivity->bringToForeground();
        return false;
    }
    scl::IForm* parent = nullptr;
    if (caller) {
        scl::IWindow* top = caller->topLevelWindow(true);
        // The parent is the form of the caller's top-level window, or of the caller itself when it
        // has none.
        parent = scl::IForm::fromWindow(top ? top : caller);
    }
    CPlayerGroupActivitySelectionDialog dialog(dataModel, pump, requests, std::move(activities));
    // The dialog lives on the stack, so it must not delete itself when it finishes.
    dialog.setDeleteWhenFinished(false);
    return dialog.doModal(parent, false) == 1;
}

CStringUtf8 CPlayerGroupActivitySelectionDialog::getCaption() const {
    return getString("dlg.group-activity.caption");
}

void CPlayerGroupActivitySelectionDialog::loadLayout() {
    if (!layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); }))
        return;
    // OK gets its first enabled state here, because refresh needs the button's window.
    refresh();
}

void CPlayerGroupActivitySelectionDialog::createControls() {
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    setText(getCaption());
    loader.createStatic(this, -1, nodePath("/lbl-info"), 0,
                        getString("dlg.group-activity.info-label"), m_info.get());
    loader.createStatic(this, -1, nodePath("/lbl-group-caption"), 0,
                        getString("dlg.group-activity.group-caption"), m_groupCaption.get());
    loader.createStatic(this, -1, nodePath("/lbl-notes"), 0, getString("dlg.group-activity.notes"),
                        m_notes.get());
    loader.createButton(this, 1, nodePath("/btn-ok"), kLobbyDialogHoverButtonStyle,
                        getString("common-string.button.ok"), m_ok.get());
    loader.createButton(this, 0, nodePath("/btn-cancel"), kLobbyDialogHoverButtonStyle,
                        getString("common-string.button.cancel"), m_cancel.get());
    // One box per offered activity whose row the skin has; the box carries the name.
    for (std::size_t i = 0; i < m_activities.size(); ++i) {
        const CStringUtf8 node = nodePath("/chk-activity" + CStringUtf8::fromUInt64(i + 1));
        // Rows must be numbered from 1 without gaps: with nodes 1, 2 and 4 in the skin and four
        // activities, two boxes appear.
        if (!loader.hasNode(node))
            break;
        // If the controls are created again, the boxes of the earlier run are reused, so m_boxes
        // keeps one entry per row.
        if (i == m_boxes.size())
            m_boxes.push_back(scl::ICheckBox::create(kind(), this));
        loader.createCheckBox(this, -1, node, 0, m_activities[i], m_boxes[i].get());
        m_boxes[i]->window().setControlTag(m_activities[i]);
    }
}

void CPlayerGroupActivitySelectionDialog::refresh() {
    CWidgetZevazDialog::refresh();
    if (!m_ok->window().isCreated())
        return;
    const cdm::IDataModelBasics* model = modelBasics();
    // OK needs a configured model, a login and no activity change still waiting for its answer.
    const bool ready = model && model->isConfigured() && gui::isLoggedIn(model) &&
                       !model->pendingRequests().isRequestPending(kSetActivityType, 1);
    m_ok->window().setEnabled(ready);
}

void CPlayerGroupActivitySelectionDialog::sendSelection() {
    // The state is brought up to date first, so a second OK while a request is pending finds the
    // button disabled and sends nothing.
    refresh();
    if (!m_ok->window().isCreated() || !m_ok->window().isEnabled() || !modelBasics())
        return;
    // The boxes do not exclude one another. With the second and third ticked, the second is sent
    // and the loop ends; with none ticked nothing is sent and the dialog stays open.
    for (const auto& box : m_boxes) {
        if (!box->window().isCreated() || !box->isChecked())
            continue;
        const CStringUtf8 name = box->window().controlTag();
        if (!name.isEmpty())
            m_requests.requestChangePlayerGroupActivity(name, dynamic_cast<const void*>(this));
        return;
    }
}

bool CPlayerGroupActivitySelectionDialog::canClose(int code) {
    // Cancel and other codes pass at once, while 1 needs the server's consent first.
    if (code != 1 || m_confirmed)
        return true;
    sendSelection();
    return false;
}

void CPlayerGroupActivitySelectionDialog::onNotification(const cdm::CNotification* notification) {
    if (notification->kind() == cdm::ntAuthorizationStateUpdated) {
        // Without a login the choice cannot be stored, so the dialog ends as if cancelled.
        if (!gui::isLoggedIn(modelBasics()))
            endModal(0);
    } else if (notification->kind() == cdm::ntResponse) {
        const CMessage* request = notification->request();
        if (request && request->typeId() == kSetActivityType &&
            notification->requester() == dynamic_cast<const void*>(this))
            onActivityReply(*notification);
    }
    CWidgetZevazDialog::onNotification(notification);
}

void CPlayerGroupActivitySelectionDialog::onActivityReply(const cdm::CNotification& notification) {
    // A missing reply or a result code other than 0 leaves the dialog open, and the player can
    // choose again. A further reply after the confirmation is ignored, so the box appears once.
    if (m_confirmed || !notification.reply())
        return;
    if (notification.reply()->get(keys::Result::resultCode) != 0)
        return;
    // The flag is set before the box is shown, because its callback ends the dialog with 1 and
    // canClose accepts that code only when confirmed.
    m_confirmed = true;
    // The name comes from the request that was answered, not from the boxes, which the player may
    // have changed while waiting.
    const CStringUtf8 name = notification.request()->get(keys::SetPersonalGroupActivity::name);
    infoBoxAsync(fillPlaceholders(getString("dlg.group-activity.msg-ok"), {name}), getCaption(),
                 [this](int, bool) { endModal(1); });
}

}  // namespace Zevaz::forms
