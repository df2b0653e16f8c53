/*
 * Shows a gold-hand web page over a table and hands it the scenario text. A timer started in
 * createControls makes the first call; each call's answer either ends the asking or sets the timer
 * again, until the retries run out. The page's finish command, a closed banner or too many
 * unanswered calls all end in hidePanel.
 */
#include "table/window/GoldHandTablePanel.h"

#include <string>

#include "controls/form/Form.h"
#include "dialogs/web/WebFormHost.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

CGoldHandTablePanel::CGoldHandTablePanel(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                         gui::CZevazDialogsHolder* registry,
                                         gui::IZevazDialog& owner, std::uint32_t tableId,
                                         const CStringUtf8& scenario)
    : CTableSkinned(model, pump, kLayoutPath, true, registry, CStringUtf8(), nullptr,
                    CStringUtf8()),
      m_owner(owner),
      m_tableId(tableId),
      m_scenario(scenario) {}

CGoldHandTablePanel::~CGoldHandTablePanel() {
    killTimer(kScenarioTimer);
}

void CGoldHandTablePanel::createControls() {
    CTableSkinned::createControls();
    if (!m_scenario.isEmpty())
        setTimer(kScenarioTimer, kFirstAskMs, true);
}

void CGoldHandTablePanel::callScenario(std::function<void(bool)> answered) {
    // A missing banner counts as an unanswered call, so it uses up a retry like a silent page.
    if (!bannerWindowExists()) {
        answered(false);
        return;
    }
    // One string argument, whatever the server's text holds. The banner drops the answer
    // once it is gone, and it goes with this panel.
    m_banner->runJavaScriptAsync("scenario(" + gui::scriptStringLiteral(m_scenario) + ")",
                                 [answered = std::move(answered)](const CStringUtf8& result) {
                                     answered(!result.isEmpty());
                                 });
}

void CGoldHandTablePanel::onTimer(scl::CTimer* timer) {
    if (!timer || timer->id() != kScenarioTimer) {
        CTableSkinned::onTimer(timer);
        return;
    }
    // Each tick asks once; the next one is set only after an answer has come back empty, so calls
    // do not overlap.
    killTimer(kScenarioTimer);
    callScenario([this](bool answered) { onScenarioAnswer(answered); });
}

// The count is compared before it grows: unanswered calls 1 to 20 each set a 500 ms retry, and the
// 21st hides the panel.
void CGoldHandTablePanel::onScenarioAnswer(bool answered) {
    if (answered)
        return;
    // The page may still be loading: it is asked again, a bounded number of times.
    if (m_unanswered++ >= kMaxRetries) {
        hidePanel(0);
        return;
    }
    setTimer(kScenarioTimer, kRetryMs, true);
}

bool CGoldHandTablePanel::handFinishedText(const CStringUtf8& command, CStringUtf8& text) {
    const std::string whole = command.c_str();
    const std::string prefix = kHandFinished;
    // compare stops at the end of a shorter command, which then simply does not match.
    if (whole.compare(0, prefix.size(), prefix) != 0)
        return false;
    std::string rest = whole.substr(prefix.size());
    // Just one slash goes: "hand-finished/You won" gives "You won", and a bare "hand-finished"
    // gives an empty text but still returns true.
    if (!rest.empty() && rest.front() == '/')
        rest.erase(0, 1);
    text = rest.c_str();
    return true;
}

bool CGoldHandTablePanel::onBannerEvent(scl::IBanner* banner, const CStringUtf8& command) {
    CStringUtf8 text;
    if (banner != m_banner.get() || !handFinishedText(command, text))
        return CTableSkinned::onBannerEvent(banner, command);
    auto* form = dynamic_cast<scl::IForm*>(&m_owner);
    if (!text.isEmpty() && form && gui::IZevazDialog::isLiveDialog(&m_owner))
        form->infoBoxAsync(text, getString("dlg.win-game.label-message"), {});
    // A pending retry must not call the page again once the hand is over.
    killTimer(kScenarioTimer);
    hidePanel(0);
    return true;
}

void CGoldHandTablePanel::onBannerClose(scl::IBanner* banner) {
    if (banner != m_banner.get())
        return;
    killTimer(kScenarioTimer);
    hidePanel(0);
}

}  // namespace Zevaz::forms
