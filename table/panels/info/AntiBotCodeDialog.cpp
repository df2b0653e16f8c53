/*
 * Asks the player to type a code shown as a picture within 15 seconds, and closes the table window
 * when the third attempt fails. loadLayout starts the countdown timer and draws the first code. OK
 * does not close the dialog: canClose starts a short timer, and checkCode then closes with kPassed
 * or reports the error. Timeout and a failed load close with 0, and onClose treats every result
 * but kPassed as a failed attempt.
 */
#include "table/panels/info/AntiBotCodeDialog.h"

#include <string>

#include "app/manager/TableWindow.h"
#include "base/logging/Logger.h"
#include "datamodel/tables/TablesStore.h"
#include "dialogs/registry/ZevazDialogsHolder.h"
#include "table/panels/info/InfoRows.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Client.AntiBot");

// Counts the dialog objects alive, from constructor to destructor, whether shown or not. It is a
// plain int, so prompts have to be made and destroyed on one thread.
int s_openPrompts = 0;

}  // namespace

// The clock must be callable, as it is called right here for m_startMs; the class therefore has to
// declare m_clock before m_startMs. attemptIndex counts from 0.
CAntiBotCodeDialog::CAntiBotCodeDialog(cdm::CClientDataModel* dataModel,
                                       cc::CNotificationPump* pump, const cdm::CTablesStore* tables,
                                       gui::CZevazDialogsHolder* tableWindows,
                                       std::uint32_t tableId, std::int32_t attemptIndex,
                                       AntiBotClock clock)
    : CWidgetZevazDialog(dataModel, pump, nullptr, false),
      m_tables(tables),
      m_windows(tableWindows),
      m_tableId(tableId),
      m_attemptIndex(attemptIndex),
      m_clock(std::move(clock)),
      m_startMs(m_clock()),
      m_infoLabel(scl::IStatic::create(kind())),
      m_codeEdit(scl::IEdit::create(kind(), this)),
      m_okButton(scl::IButton::create(kind(), this)),
      m_cancelButton(scl::IButton::create(kind(), this)),
      m_refreshButton(scl::IButton::create(kind(), this)) {
    setDeleteWhenFinished(false);  // the table window runs it and destroys it
    ++s_openPrompts;
    m_errorBox = [this](const CStringUtf8& text, const CStringUtf8& caption) {
        errorBox(text, caption);
    };
}

CAntiBotCodeDialog::~CAntiBotCodeDialog() {
    --s_openPrompts;
}

bool CAntiBotCodeDialog::isPromptOpen() {
    return s_openPrompts > 0;
}

CStringUtf8 CAntiBotCodeDialog::getCaption() const {
    return getString("dlg.anti-bot-code.caption");
}

void CAntiBotCodeDialog::createControls() {
    CWidgetZevazDialog::createControls();
    setText(getCaption());
    gui::CResLoader& loader = getResLoader();
    loader.createButton(this, 1, nodePath("/button-ok"), 3, getString("common-string.button.ok"),
                        m_okButton.get());
    loader.createButton(this, 0, nodePath("/button-cancel"), 3,
                        getString("common-string.button.cancel"), m_cancelButton.get());
    loader.createButton(this, kRefreshButton, nodePath("/button-refresh"), 11,
                        getString("common-string.button.refresh"), m_refreshButton.get());
    loader.createEdit(this, kCodeEdit, nodePath("/edit-code"), 0, {}, m_codeEdit.get());
    loader.createStatic(this, kInfoLabel, nodePath("/lbl-info"), 0, {}, m_infoLabel.get());
    loader.createStatic(this, kCodePicture, nodePath("/lbl-code"), 0, {}, &m_codePicture);
    scl::CFontInfo& font = m_codePicture.font();
    font.setBold(true);
    font.setItalic(true);
}

void CAntiBotCodeDialog::loadLayout() {
    try {
        CWidgetZevazDialog::loadLayout();
    } catch (const std::exception& e) {
        // The exception's text serves as the id of the string to show.
        errorBoxAsync(getString(e.what()), "Vostra Zevaz", {});
        closeForm(0);
        return;
    }
    focusEdit();
    setTimer(kCountdownTimer, 1000, true);
    // Fills the label at once instead of leaving it empty until the first tick a second later.
    countDown();
    // Noise has to be on before generateCode draws the picture.
    m_codePicture.setNoiseEnabled(true);
    generateCode();
    // The countdown starts over once the code is drawn, so later ticks measure from here and not
    // from construction.
    m_startMs = m_clock();
}

void CAntiBotCodeDialog::generateCode() {
    // Replaces the code checkCode compares with, so after a refresh the previous one no longer
    // matches.
    m_code = m_generator.next();
    // The number lives only in the picture, never in a text a program could read.
    m_codePicture.setText(decimalText(m_code));
    // The redraw must stand between the two setText calls, because after the second there is no
    // text left to draw.
    m_codePicture.redraw();
    m_codePicture.setText({});
}

void CAntiBotCodeDialog::focusEdit() {
    if (m_codeEdit->window().isCreated())
        m_codeEdit->window().setFocus();
}

// Time comes from the clock, not from counting ticks, so a late tick does not lengthen the prompt.
void CAntiBotCodeDialog::countDown() {
    m_elapsedMs = antiBotElapsedMs(m_startMs, m_clock());
    if (antiBotTimedOut(m_elapsedMs)) {
        killTimer(kCountdownTimer);
        closeDialog(0);
        return;
    }
    // The values are the seconds left, the attempt counted from 1 and the attempts remaining after
    // it: index 0 gives 1 and 2, index 2 gives 3 and 0.
    if (m_infoLabel->window().isCreated())
        m_infoLabel->window().setText(fillInfoPlaceholders(
            getString("dlg.anti-bot-code.lbl-info"), decimalText(antiBotSecondsLeft(m_elapsedMs)),
            decimalText(m_attemptIndex + 1), decimalText(2 - m_attemptIndex)));
}

// OK and Cancel need nothing here. A refresh leaves m_startMs alone, so a new code brings no extra
// time.
void CAntiBotCodeDialog::onButtonClicked(scl::IButton* button) {
    if (button->window().controlId() != kRefreshButton)
        return;
    generateCode();
    m_codeEdit->window().setText({});
    focusEdit();
}

bool CAntiBotCodeDialog::canClose(int code) {
    if (code != 1)
        return true;
    // OK checks the typed code a moment later, once the edit has its last key.
    setTimer(kCheckTimer, 200, false);
    return false;
}

// A wrong code leaves the prompt open with the same code and the same attempt index, while the
// countdown goes on from its old start.
void CAntiBotCodeDialog::checkCode() {
    killTimer(kCheckTimer);
    CStringUtf8 typed;
    m_codeEdit->window().getText(typed);
    if (antiBotCodeMatches(typed, m_code)) {
        closeDialog(kPassed);
        return;
    }
    m_errorBox(getString("dlg.anti-bot-code.error.invalid-code"), getCaption());
    focusEdit();
}

void CAntiBotCodeDialog::onTimer(scl::CTimer* timer) {
    if (timer->id() == kCountdownTimer)
        countDown();
    else if (timer->id() == kCheckTimer)
        checkCode();
    else
        CWidgetZevazDialog::onTimer(timer);
}

void CAntiBotCodeDialog::onClose(int code) {
    // Indexes 0 and 1 may fail without touching the table window; index 2 is the last. The index
    // is reset before closing the window, so a close that came back here would not do it twice.
    if (code != kPassed && m_attemptIndex >= 2) {
        m_attemptIndex = 0;
        closeTableWindow();
    }
    CWidgetZevazDialog::onClose(code);
}

void CAntiBotCodeDialog::closeTableWindow() {
    if (!m_windows || !m_tables)
        return;
    const CTableInfo table = m_tables->getTableInfo(m_tableId);
    const CStringUtf8 key = cc::makeTableDialogKey(cc::isFastFoldTable(table), m_tableId, false, 0);
    // The cast fails both when no window has this key and when the dialog found is of another
    // class; either way only a warning is logged.
    if (auto* window =
            dynamic_cast<gui::CWidgetZevazDialog*>(m_windows->findZevazDialog(key, false)))
        window->closeDialog(-1);
    else
        KEL_LOG_WARN(s_log, "The table window to close after the last failed prompt is gone");
}

}  // namespace Zevaz::forms
