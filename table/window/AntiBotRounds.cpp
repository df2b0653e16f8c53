/*
 * Decides when a table window asks its anti-bot prompt, and runs it. Each round update goes
 * through onRoundInfo to onRound, which hands out an attempt number once a minute has passed; ask
 * then shows the prompt in a posted task and reports back through onAnswered. A passed prompt sets
 * a flag shared by all windows, which stops further prompts in each of them.
 */
#include "table/window/AntiBotRounds.h"

#include <atomic>

#include "config/MiniConfig.h"
#include "datamodel/model/ModelBasics.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/panels/info/AntiBotCodeDialog.h"
#include "table/window/TableBinding.h"

namespace Zevaz::forms {

namespace {

std::atomic<bool> s_passed{false};

}  // namespace

CAntiBotRounds::CAntiBotRounds(AntiBotClock clock)
    : m_clock(std::move(clock)), m_stampMs(m_clock()) {}

int CAntiBotRounds::onRound(bool inHand, bool toAct, bool enabled) {
    if (!inHand)
        return 0;
    const std::int64_t now = m_clock();
    // onAnswered and setClock leave 0 here, so the first round in a hand after them only starts
    // the minute.
    if (m_stampMs < 1) {
        m_stampMs = now;
        return 0;
    }
    // Whole seconds count: 59.9 s are not yet a minute.
    if (passedThisRun() || CAntiBotCodeDialog::isPromptOpen() || m_left <= 0 || toAct ||
        (now - m_stampMs) / 1000 < kWaitMs / 1000)
        return 0;
    const int attempt = enabled ? m_left : 0;
    // With none left, later rounds cannot post a second prompt while this one waits or shows.
    // onAnswered restores the count: attempt 3 failed leaves 2, then 1, then 0.
    m_left = 0;
    return attempt;
}

void CAntiBotRounds::onAnswered(int attempt, bool passed) {
    if (passed) {
        m_left = 0;
        s_passed = true;
    } else {
        m_left = attempt - 1;
    }
    m_stampMs = 0;
}

bool CAntiBotRounds::passedThisRun() {
    return s_passed;
}

void CAntiBotRounds::setPassedThisRun(bool passed) {
    s_passed = passed;
}

CTableAntiBotPrompt::CTableAntiBotPrompt(const gui::CTableBinding& binding,
                                         gui::CWidgetZevazDialog& window)
    : m_binding(binding), m_window(window) {}

void CTableAntiBotPrompt::onRoundInfo() {
    const gui::CGameDataHelperBase* helper = m_binding.gameData();
    const cdm::IDataModelBasics* model = m_window.modelBasics();
    if (!helper || !helper->drawingState || !model)
        return;
    const int attempt =
        m_rounds.onRound(helper->isClientInCurrentHand(true), helper->isClientToAct(),
                         model->clientConfig().get(&CMiniConfigValues::AntibotEnabled));
    if (attempt > 0)
        m_window.postTask([this, attempt] { ask(attempt); }, true);
}

void CTableAntiBotPrompt::ask(int attempt) {
    gui::IZevazDialog* window = &m_window;
    m_window.flash(true);
    const int result = runPrompt(CAntiBotRounds::kPrompts - attempt);
    // The modal loop may have destroyed the window and this object with it, so the local pointer
    // is checked before m_rounds is touched.
    if (!gui::IZevazDialog::isLiveDialog(window))
        return;
    m_rounds.onAnswered(attempt, result == CAntiBotCodeDialog::kPassed);
}

int CTableAntiBotPrompt::runPrompt(std::int32_t attemptIndex) {
    if (m_prompt)
        return m_prompt(attemptIndex);
    auto prompt = std::make_unique<CAntiBotCodeDialog>(
        m_window.dataModel(), m_window.pump(), m_binding.modelParts().tablesStore,
        m_window.ownerHolder(), m_binding.table().tableId, attemptIndex);
    // The unique_ptr owns the dialog; deleting itself as well would free it twice.
    prompt->setDeleteWhenFinished(false);
    return prompt->doModal(&m_window, true);
}

}  // namespace Zevaz::forms
