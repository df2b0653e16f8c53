/*
 * Takes a new nick from typed text to the server's answer. A changed text drops the previous check
 * and, if it passes the local rules, starts a timer; when that fires, the panel's own cache
 * answers or an availability request goes out, whose result is stored in the cache. The marks and
 * the Change button are derived from the check state, the cache and the pending change id, so a
 * step that alters these has to be followed by updateMarks or refresh. A successful change closes
 * the panel. It listens to the requestor from loadLayout until onClose or destruction.
 */
#include "account/nick/ChangeNickPanel.h"

#include <QCursor>
#include <QPointer>

#include "account/profile/AccountChecks.h"
#include "controls/viewstack/ViewStackController.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "game/format/Placeholders.h"
#include "protocol/records/Currency.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::uint32_t kHidden = 64;
constexpr std::int32_t kPointsMoneyType = 'A';

CStringUtf8 points(std::int32_t value) {
    return formatFunds(value, kPointsMoneyType, true, true, false);
}

}  // namespace

CChangeNickPanel::CChangeNickPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                   const cdm::CPlayerAccountStore* account,
                                   gui::CZevazDialogsHolder* owner,
                                   cc::CWebServicesRequestor* requestor,
                                   const cc::CNickChangeInfo& canChange)
    : CWidgetZevazPanel(dataModel, pump, owner, true),
      m_account(account),
      m_requestor(requestor),
      m_canChange(canChange),
      m_caption(scl::IStatic::create(kind())),
      m_pointsCaption(scl::IStatic::create(kind())),
      m_pointsValue(scl::IStatic::create(kind())),
      m_nickCaption(scl::IStatic::create(kind())),
      m_edit(scl::IEdit::create(kind(), this)),
      m_hint(scl::IStatic::create(kind())),
      m_checking(scl::IStatic::create(kind())),
      m_availableMark(scl::IStatic::create(kind())),
      m_unavailableMark(scl::IStatic::create(kind())),
      m_change(scl::IButton::create(kind(), this)),
      m_close(scl::IButton::create(kind(), this)) {
    // The edit opens with the present nick, which validate rejects as unchanged, so nothing is
    // checked until the text differs. Without an account store it opens empty.
    m_nick = currentNick();
}

// Repeats the clean-up of onClose for a panel destroyed without being closed, as the requestor
// would otherwise keep a pointer to a dead listener. After onClose m_listening is false and the
// removal is skipped.
CChangeNickPanel::~CChangeNickPanel() {
    killTimer(kCheckTimerId);
    if (m_listening && m_requestor)
        m_requestor->removeListener(this);
}

CStringUtf8 CChangeNickPanel::currentNick() const {
    return m_account ? m_account->details().nickName : CStringUtf8();
}

void CChangeNickPanel::createControls() {
    CWidgetZevazPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    const auto label = [&](const char* element, std::uint32_t style, const CStringUtf8& text,
                           scl::IStatic& control) {
        loader.createStatic(this, -1, nodePath(element), style, text, &control);
    };
    label("/caption", 0, getString("dlg.change-nick.caption"), *m_caption);
    label("/points-caption", 0, getString("dlg.change-nick.lbl-points-caption"), *m_pointsCaption);
    label("/points-val", 0, {}, *m_pointsValue);
    label("/points-edit-caption", 0, getString("dlg.change-nick.lbl-points-edit-caption"),
          *m_nickCaption);
    loader.createEdit(this, kNickId, nodePath("/points-edit"), 0, {}, m_edit.get());
    // Stays disabled until refresh finds in m_canChange that the nick may be changed.
    m_edit->window().setEnabled(false);
    label("/hint", 0, {}, *m_hint);
    // Has to follow the creation of the edit and the hint, because a control not yet created is
    // passed over.
    applyLengthLimit();
    // The marks are optional.
    const struct {
        const char* element;
        const char* key;
        scl::IStatic* mark;
    } marks[] = {
        {"/nick-checking", "dlg.change-nick.nick-checking", m_checking.get()},
        {"/nick-available", "dlg.change-nick.nick-available", m_availableMark.get()},
        {"/nick-unavailable", "dlg.change-nick.nick-unavailable", m_unavailableMark.get()},
    };
    // A mark absent from the layout is never created, and updateMarks then leaves the other two
    // hidden as well, since it needs all three.
    for (const auto& m : marks)
        if (loader.hasNode(nodePath(m.element)))
            label(m.element, kHidden, getString(m.key), *m.mark);
    loader.createButton(this, kChangeId, nodePath("/btn-change"), 41,
                        getString("dlg.change-nick.btn-change"), m_change.get());
    loader.createButton(this, kCloseId, nodePath("/btn-close"), 9,
                        getString("common-string.button.close"), m_close.get());
}

// Runs at creation and again on ntReady, so the limit follows the configuration held at that
// moment. One value serves both controls: a maximum of 12 caps the edit at 12 and puts 12 into the
// hint.
void CChangeNickPanel::applyLengthLimit() {
    const std::uint32_t longest = clientConfigValues(modelBasics()).MaxNicknameLength;
    if (m_edit->window().isCreated())
        m_edit->setMaxLength(static_cast<int>(longest));
    if (m_hint->window().isCreated())
        m_hint->window().setText(fillPlaceholders(getString("dlg.change-nick.hint"),
                                                  {CStringUtf8::fromUInt32(longest)}));
}

void CChangeNickPanel::loadLayout() {
    CWidgetZevazPanel::loadLayout();
    if (!isCreated())
        return;
    m_edit->window().setText(m_nick);
    updatePoints(m_canChange);
    // The flag keeps a repeated loadLayout from registering the panel twice. Registration comes
    // after the controls are filled, and onClose clears the flag again.
    if (m_requestor && !m_listening) {
        m_requestor->addListener(this);
        m_listening = true;
    }
    updateMarks();
}

// Stores the info before looking at the window, so a value that comes too early is kept and
// loadLayout shows it later.
void CChangeNickPanel::updatePoints(const cc::CNickChangeInfo& info) {
    m_canChange = info;
    if (!isCreated())
        return;
    m_pointsValue->window().setText(fillPlaceholders(getString("dlg.change-nick.lbl-points-val"),
                                                     {points(info.remainingPoints)}));
    refresh();
}

void CChangeNickPanel::refresh() {
    CWidgetZevazPanel::refresh();
    if (!m_edit->window().isCreated())
        return;
    m_edit->window().setEnabled(m_canChange.canChange);
    const auto found = m_available.find(m_nick);
    // Four things must hold together: the change is allowed, none is under way, the check is
    // finished, and the cache holds true for exactly this text. With "Anna" cached as true the
    // button is enabled; typing "Annab" sets the state to kNone and disables it until that nick
    // has its own result.
    m_change->window().setEnabled(m_canChange.canChange && m_pendingChange == 0 &&
                                  m_checkState == kChecked && found != m_available.end() &&
                                  found->second);
}

void CChangeNickPanel::readEdit() {
    if (m_edit->window().isCreated())
        m_edit->window().getText(m_nick);
}

// Runs silently while the player types and with a message box on the button. The problem's number
// fills the message, for example the minimum length when the nick is too short.
bool CChangeNickPanel::validate(bool withMessages) {
    const CFormProblem problem =
        nickChangeProblem(m_nick, currentNick(), clientConfigValues(modelBasics()));
    if (!problem.messageKey)
        return true;
    if (withMessages) {
        m_edit->window().setFocus();
        warnAbout(fillPlaceholders(getString(problem.messageKey),
                                   {CStringUtf8::fromUInt32(problem.number)}));
    }
    return false;
}

void CChangeNickPanel::onEditTextChanged(scl::IEdit* edit) {
    if (edit != m_edit.get() || !m_canChange.canChange)
        return;
    const CStringUtf8 before = m_nick;
    readEdit();
    // A change event that leaves the text as it was must not discard a finished check or restart
    // the delay.
    if (m_nick == before)
        return;
    // Restarting the timer counts the delay from the last change: edits at 0 s and 1.5 s lead to
    // one check at 3.5 s.
    killTimer(kCheckTimerId);
    m_checkedNick = CStringUtf8();
    m_checkState = kNone;
    // Disowns a request still in flight. If "Anna" went out as id 7 and the text changes, answer 7
    // no longer matches and cannot be stored for the wrong nick.
    m_pendingCheck = 0;
    // A nick that breaks a local rule starts no timer, so the server is not asked about it.
    if (validate(false))
        setTimer(kCheckTimerId, kCheckDelayMs, false);
    updateMarks();
    refresh();
}

void CChangeNickPanel::onTimer(scl::CTimer* timer) {
    if (!timer || timer->id() != kCheckTimerId) {
        CWidgetZevazPanel::onTimer(timer);
        return;
    }
    // The timer is gone after this: the base never sees it.
    killTimer(kCheckTimerId);
    // Remembers which nick the question is about; the answer is stored under this key.
    m_checkedNick = m_nick;
    if (m_available.count(m_checkedNick)) {
        m_checkState = kChecked;  // the cache answers
    } else {
        m_checkState = kChecking;
        if (const std::int32_t id = send(kAvailabilityRequest))
            m_pendingCheck = id;
    }
    updateMarks();
    refresh();
}

// Both requests carry just the nick and differ only in type. Returns the request id, or 0 once the
// error has been shown, so callers record an id only when it is nonzero.
std::int32_t CChangeNickPanel::send(std::int32_t type) {
    if (!m_requestor) {
        showError(getString("error-message.url-not-configured"));
        return 0;
    }
    cc::CWebDataTree params;
    params.setValue(m_nick);
    const auto [id, error] = m_requestor->sendRequest(type, params);
    if (id == 0)
        showError(error);
    return id;
}

// Shows at most one mark, and none while changing is not allowed or no check has been made. In
// kChecked a nick without a true entry in the cache counts as unavailable.
void CChangeNickPanel::updateMarks() {
    if (!m_checking->window().isCreated() || !m_availableMark->window().isCreated() ||
        !m_unavailableMark->window().isCreated())
        return;
    bool checking = false, available = false, unavailable = false;
    if (m_canChange.canChange && m_checkState == kChecking) {
        checking = true;
    } else if (m_canChange.canChange && m_checkState == kChecked) {
        const auto found = m_available.find(m_nick);
        available = found != m_available.end() && found->second;
        unavailable = !available;
    }
    m_checking->window().show(checking);
    m_availableMark->window().show(available);
    m_unavailableMark->window().show(unavailable);
}

void CChangeNickPanel::onButtonClicked(scl::IButton* button) {
    if (button == m_close.get()) {
        closePanel(kCloseId);
        return;
    }
    if (button != m_change.get())
        return;
    // Reads the control again, so the nick validated and sent is the one on screen.
    readEdit();
    if (!validate(true))
        return;
    // A recorded id makes the following refresh disable the button, which prevents a second change
    // request while the first is open. If sending failed the id stays 0 and the player can try
    // again.
    if (const std::int32_t id = send(kChangeRequest))
        m_pendingChange = id;
    refresh();
}

// Inside a view stack the panel pops itself only when it is the top view, as pop would otherwise
// remove another one; result is not used there. Without a stack it hides as a popup with result,
// provided it is still live.
void CChangeNickPanel::closePanel(int result) {
    if (m_viewStack) {
        const std::vector<scl::IWindow*> views = m_viewStack->views();
        if (!views.empty() && views.back() == this)
            m_viewStack->pop(true);
        return;
    }
    if (isLiveDialog(this) && isCreated())
        hidePanel(result);
}

void CChangeNickPanel::onWebRequestStarted(cc::CWebServicesRequestor*, std::int32_t type,
                                           std::int32_t requestId) {
    if ((type == kChangeRequest && requestId == m_pendingChange) ||
        (type == kAvailabilityRequest && requestId == m_pendingCheck))
        setCursor(QCursor(Qt::BusyCursor));
}

void CChangeNickPanel::onWebRequestCompleted(cc::CWebServicesRequestor*, std::int32_t type,
                                             std::int32_t requestId, bool success,
                                             const cc::CWebDataTree& result) {
    // Matched by type alone: the panel sends no request of this type itself and so has no id to
    // compare.
    if (type == kCanChangeRequest && success) {
        cc::CNickChangeInfo info;
        info.load(result);
        updatePoints(info);
    } else if (type == kAvailabilityRequest && requestId == m_pendingCheck &&
               m_checkState == kChecking) {
        m_pendingCheck = 0;
        m_checkState = kChecked;
        unsetCursor();
        // Only the exact text "true" under data/available means free. If either node is absent,
        // free stays null and the nick is stored as taken.
        const cc::CWebDataTree* data = result.findChild("data");
        const cc::CWebDataTree* free = data ? data->findChild("available") : nullptr;
        // A failed check counts as taken.
        m_available[m_checkedNick] = success && free && free->value() == "true";
        updateMarks();
        refresh();
    } else if (type == kChangeRequest && requestId == m_pendingChange) {
        // Cleared before updatePoints or refresh runs, because both recompute the button and would
        // still see a change under way.
        m_pendingChange = 0;
        unsetCursor();
        if (success) {
            cc::CNickChangeInfo info;
            // The reply to a change has the same form as the permission answer: the remaining
            // points update the display, and the required points go into the success message.
            info.load(result);
            updatePoints(info);
            tellChanged(fillPlaceholders(getString("dlg.change-nick.msg.changed-successfully"),
                                         {points(info.requiredPoints)}));
            // Closing comes last, with no member used after it.
            closePanel(1);
        } else {
            const cc::CWebDataTree* error = result.findChild("error");
            showError(error ? error->value() : CStringUtf8());
            refresh();
        }
    }
}

void CChangeNickPanel::warnAbout(const CStringUtf8& text) {
    warningBox(text, getString("dlg.change-nick.caption"));
}

void CChangeNickPanel::tellChanged(const CStringUtf8& text) {
    infoBox(text, "Vostra Zevaz");
}

void CChangeNickPanel::showError(const CStringUtf8& text) {
    errorBoxAsync(text, getString("dlg.change-nick.caption"), {});
}

void CChangeNickPanel::onClose(int code) {
    killTimer(kCheckTimerId);
    if (m_listening && m_requestor)
        m_requestor->removeListener(this);
    // Tells the destructor that the listener is already removed, and lets a later loadLayout
    // register again.
    m_listening = false;
    CWidgetZevazPanel::onClose(code);
}

void CChangeNickPanel::onNotification(const cdm::CNotification* notification) {
    // closePanel below may destroy the panel. The guard notices this, and the return that tests it
    // keeps the base handler from running on a deleted object.
    const QPointer<QObject> guard = windowObject();
    if (notification->kind() == cdm::ntReady)
        applyLengthLimit();
    else if (notification->kind() == cdm::ntAuthorizationStateUpdated &&
             !(modelBasics() && modelBasics()->session().loggedIn))
        closePanel(kCloseId);
    if (guard.isNull())
        return;
    CWidgetZevazPanel::onNotification(notification);
    if (isLiveDialog(this) && isCreated())
        refresh();
}

}  // namespace Zevaz::forms
