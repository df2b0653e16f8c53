// The poker window's option and pre-action boxes as their rules see the window, and the
// window's hooks that hand the boxes to them.

#include "config/MiniConfig.h"
#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "game/format/Placeholders.h"
#include "game/rules/GameParameters.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/window/PlayerActionCodes.h"
#include "table/window/PokerPlayDialog.h"
#include "table/window/PokerPlayDialogParts.h"
#include "table/window/TableActionArea.h"
#include "table/window/TableAwayState.h"
#include "table/window/TableCommonControls.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// What the option box rules see of the window.
class CPokerPlayDialog::CPokerParts::COptionBoxRulesHost : public IPokerOptionBoxRulesHost {
public:
    explicit COptionBoxRulesHost(CPokerPlayDialog& window) : m_window(window) {}

    std::shared_ptr<const CClientGameStateBase> latestState() const override {
        return m_window.latestState();
    }
    void setOption(gui::EGameOption option, bool on) override { m_window.setOption(option, on); }
    bool hidesBoxesOnAction() const override {
        // Read from the window's parts at each call, so a changed layout flag takes effect at the
        // next update.
        return m_window.m_pokerParts->hideCheckBoxesOnAction;
    }

    scl::ICheckBox& sitOutBox() override { return m_window.commonControls().sitOutBox(); }
    scl::IWindow& bankUpInfo() override {
        return m_window.m_pokerParts->bankUpInfo->button().window();
    }
    scl::ICheckBox* dealerChatBox() override {
        // A box whose window was never created is reported as null. The rules then need a single
        // null test to leave its byte out when they save, apply or list the carried boxes.
        scl::ICheckBox& box = m_window.m_pokerParts->formChat->dealerChatBox();
        return box.window().isCreated() ? &box : nullptr;
    }
    void showArrangementButtons() override { m_window.m_pokerParts->chineseRows->showButtons(); }

    void sendCommand(std::int32_t command) override { m_window.sendCommand(command); }

private:
    // Not owned. The host lives inside the rules, which the window's own parts hold, so the window
    // must outlive it.
    CPokerPlayDialog& m_window;
};

// The action boxes, pre-actions, option commands and table chat are dereferenced here, so each
// must exist before this call; makePreActions has to run first. The window is passed twice in a
// row, once as the texts and once as the options.
void CPokerPlayDialog::CPokerParts::makeOptionBoxRules(CPokerPlayDialog& window) {
    optionBoxRules = std::make_unique<CPokerOptionBoxRules>(
        std::make_unique<CPokerParts::COptionBoxRulesHost>(window), window.binding(), window,
        window, *actionBoxes, *preActions, *optionCommands, *tableChat, window.rebuyArea(),
        scl::IStatic::create(window.kind()));
}

// Valid only after makeOptionBoxRules has run, as the pointer is dereferenced without a test.
CPokerOptionBoxRules& CPokerPlayDialog::optionBoxRules() const {
    return *m_pokerParts->optionBoxRules;
}

// ---- which boxes show ----------------------------------------------------------------------

void CPokerPlayDialog::KindParts::onGoneAway() {
    // The back button shows to the player now away: the wait-BB box is made usable again.
    if (scl::ICheckBox* waitBigBlind = m_window.m_pokerParts->actionBoxes->box(kWaitBigBlindBox))
        waitBigBlind->window().setEnabled(true);
}

// ---- the pre-action boxes -------------------------------------------------------------------

// What the pre-action boxes see of the window.
class CPokerPlayDialog::CPokerParts::CPreActionsHost : public IPokerPreActionsHost {
public:
    explicit CPreActionsHost(CPokerPlayDialog& window) : m_window(window) {}
    scl::ICheckBox* box(int id) const override {
        return m_window.m_pokerParts->actionBoxes->box(id);
    }
    std::shared_ptr<const CClientGameStateBase> latestState() const override {
        return m_window.latestState();
    }
    bool copyLatestPokerState(CClientGameState& state) const override {
        return m_window.copyLatestPokerState(state);
    }
    bool isPlayExPending() const override { return m_window.actionArea().isPlayExPending(); }
    // An entry may have no button control, and a control may have no window yet. Both are checked
    // before visibility is asked, and one visible button is enough for true.
    bool anyActionButtonVisible() const override {
        for (const auto& button : m_window.commonControls().actionButtons())
            if (scl::IButton* control = button->actionButton())
                if (control->window().isCreated() && control->window().isVisible())
                    return true;
        return false;
    }
    // The form must have the box and the rebuy area must be offering the shared prize; either one
    // missing means no choice is shown.
    bool isSharePrizeChoiceShown() const override {
        return m_window.m_pokerParts->actionBoxes->box(kSharePrizeBox) &&
               m_window.rebuyArea().isSharedPrizeOffered();
    }
    // The option box rules are built after the pre-actions, since they take them by reference. The
    // host therefore looks the rules up at each call, and this must not be called before
    // makeOptionBoxRules.
    bool isWaitForBigBlindActive() const override {
        return m_window.m_pokerParts->optionBoxRules->isWaitForBigBlindActive();
    }
    CStringUtf8 amountText(std::int64_t amount) const override {
        return m_window.m_pokerParts->stakeBinding->amountText(amount);
    }
    // The pre-actions do not act on the table themselves. A preselected choice goes through the
    // same part that plays the action buttons, with its arguments and its result passed on
    // unchanged.
    bool playAction(std::int32_t action, bool confirmFold, bool automatic) override {
        return m_window.m_pokerParts->actionButtonsPart->playAction(action, confirmFold, automatic);
    }

private:
    CPokerPlayDialog& m_window;
};

// The host looks up the boxes, the rules and the button parts only when asked, so those need not
// exist yet at this point.
void CPokerPlayDialog::CPokerParts::makePreActions(CPokerPlayDialog& window) {
    preActions = std::make_unique<CPokerPreActions>(
        std::make_unique<CPokerParts::CPreActionsHost>(window), window.binding(), window, window);
}

}  // namespace Zevaz::forms
