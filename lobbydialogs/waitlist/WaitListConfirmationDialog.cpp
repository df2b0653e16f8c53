/*
 * Asks the player whether to take a reserved seat and turns the closing of the window into a
 * posted notification. loadLayout shows the first remaining time and starts a one-second timer;
 * its ticks go from onTimer to updateTimeLeft, which closes with 0 when the time is over. The
 * buttons close with their own control ids, and onClose reads 1 as yes. m_answered keeps a
 * repeated onClose from posting again.
 */
#include "lobbydialogs/waitlist/WaitListConfirmationDialog.h"

#include <QElapsedTimer>

#include <string>

#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/tables/TablesStore.h"
#include "game/format/Placeholders.h"
#include "lobbydialogs/common/ButtonStyles.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// A steady clock started now (clock() would count processor time).
CWaitListConfirmationDialog::ElapsedMs steadyClock() {
    // Shared ownership lets every copy of the returned function measure from the same start.
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return static_cast<std::int64_t>(timer->elapsed()); };
}

}  // namespace

// The default clock starts here, so the time spent on the layout already counts. An empty function
// is replaced by that clock, which leaves m_elapsed callable.
CWaitListConfirmationDialog::CWaitListConfirmationDialog(
    cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump, const cdm::CTablesStore& tables,
    int timeoutSeconds, std::uint32_t tableId, std::int32_t seat, const void* answerRequester,
    ElapsedMs elapsed)
    : CWidgetZevazDialog(dataModel, pump, nullptr, false),
      m_timeoutSeconds(timeoutSeconds),
      m_tables(tables),
      m_tableId(tableId),
      m_seat(seat),
      m_answerRequester(answerRequester),
      m_elapsed(elapsed ? std::move(elapsed) : steadyClock()),
      m_caption(scl::IStatic::create(kind())),
      m_info(scl::IStatic::create(kind())),
      m_timeout(scl::IStatic::create(kind())),
      m_ok(scl::IButton::create(kind(), this)),
      m_cancel(scl::IButton::create(kind(), this)) {}

CWaitListConfirmationDialog::~CWaitListConfirmationDialog() = default;

void CWaitListConfirmationDialog::loadLayout() {
    try {
        CWidgetZevazDialog::loadLayout();
    } catch (const std::exception& e) {
        // The text of the exception serves as a translation key. No timer has been started on this
        // path.
        warningBox(getString(e.what()), "Vostra Zevaz");
        closeForm(0);
        return;
    }
    updateData(false);
    // Runs before the timer starts, so the label is not blank for the first second. It can already
    // close the window, hence the isCreated check before setTimer.
    updateTimeLeft();
    if (isCreated())
        setTimer(kTimerId, 1000, true);
}

void CWaitListConfirmationDialog::createControls() {
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    const CStringUtf8 caption = getString("dlg.wait-list-confirmation.seat-reserved.caption");
    setText(caption);
    // Only the caption label is optional; the other controls are created without asking whether
    // the skin has their node.
    if (loader.hasNode(nodePath("/label_caption")))
        loader.createStatic(this, -1, nodePath("/label_caption"), 0, caption, m_caption.get());
    CStringUtf8 name;
    const CTableInfo table = m_tables.getTableInfo(m_tableId);
    // A record that does not carry the requested id is not used, and the placeholder is filled
    // with an empty name.
    if (table.tableId == m_tableId)
        name = table.name;
    loader.createStatic(
        this, kInfoId, nodePath("/label_info"), 0,
        fillPlaceholders(getString("dlg.wait-list-confirmation.seat-reserved.lbl-info"), {name}),
        m_info.get());
    loader.createStatic(this, kTimeoutId, nodePath("/label_timeout"), 0, {}, m_timeout.get());
    // The control ids 1 and 0 double as close codes: onButtonClicked hands them to closeDialog
    // unchanged.
    loader.createButton(this, 1, nodePath("/btn_ok"), kLobbyDialogButtonStyle,
                        getString("dlg.wait-list-confirmation.btn-yes"), m_ok.get());
    loader.createButton(this, 0, nodePath("/btn_cancel"), kLobbyDialogButtonStyle,
                        getString("dlg.wait-list-confirmation.btn-no"), m_cancel.get());
}

void CWaitListConfirmationDialog::updateTimeLeft() {
    const std::int64_t elapsedMs = std::max<std::int64_t>(0, m_elapsed());
    // Worked out from the clock on each call, so late ticks do not stretch the countdown. With a
    // time-out of 15, 14999 ms shows 1, 15000 ms shows 0, and the window closes from 16000 ms on.
    const std::int64_t left = static_cast<std::int64_t>(m_timeoutSeconds) - elapsedMs / 1000;
    if (left < 0) {
        killTimer(kTimerId);
        closeForm(0);
        return;
    }
    if (m_timeout->window().isCreated())
        m_timeout->window().setText(fillPlaceholders(getString("dlg.wait-list-confirmation.time"),
                                                     {std::to_string(left).c_str()}));
}

void CWaitListConfirmationDialog::onButtonClicked(scl::IButton* button) {
    const int id = button ? button->window().controlId() : -1;
    if (id == 0 || id == 1)
        closeDialog(id);
}

void CWaitListConfirmationDialog::onTimer(scl::CTimer* timer) {
    if (timer && timer->id() == kTimerId)
        updateTimeLeft();
    else
        CWidgetZevazDialog::onTimer(timer);
}

void CWaitListConfirmationDialog::onClose(int code) {
    // One answer per dialog, whatever closes it.
    if (!m_answered && modelBasics()) {
        // Set before posting, so a nested or second call finds it true. Without a model nothing is
        // posted and the flag stays false.
        m_answered = true;
        auto answer = std::make_unique<cdm::CNotification>(kAnswerKind, m_answerRequester);
        answer->setObjectId(m_tableId);
        answer->setIntParam(m_seat);
        if (code == 1)
            answer->setTag("OK");
        modelBasics()->postNotification(std::move(answer));
    }
    CWidgetZevazDialog::onClose(code);
}

}  // namespace Zevaz::forms
