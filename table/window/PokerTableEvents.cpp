// The poker window's own notices before the common dispatcher: the jackpot award, the
// gold-hand win announcement, the standing options told to the server once seated, the
// insurance label, and a remembered bet amount forgotten once the player acted.

#include <string>
#include <vector>

#include "config/MiniConfig.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "game/events/AnimationEvent.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/state/ClientGameState.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/panels/money/InsurancePanels.h"
#include "table/window/PlayerActionCodes.h"
#include "table/window/PokerPlayDialog.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::int32_t kPlayerSeated = 51;
constexpr std::int32_t kJackpotAwarded = 52;
constexpr std::int32_t kCustomTableText = 73;
constexpr std::int32_t kGoldHandWonText = 1610;
constexpr std::uint32_t kInsuranceTable = 0x4000;
constexpr std::int32_t kPostBlindsOn = 10;
constexpr std::int32_t kPostBlindsOff = 11;
constexpr std::uint32_t kJackpotTable = 0x8;

// A whole decimal number with an optional sign; false for anything else or out of range.
bool parseWholeNumber(const std::string& text, std::int64_t& value) {
    if (text.empty())
        return false;
    std::size_t used = 0;
    try {
        value = std::stoll(text, &used, 10);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size() && text.find_first_of(" \t") == std::string::npos;
}

}  // namespace

bool goldHandWinText(const CStringUtf8& message, CStringUtf8& winners, std::int64_t& amount) {
    std::vector<std::string> parts;
    std::string rest = message.c_str();
    for (std::size_t bar = rest.find('|'); bar != std::string::npos; bar = rest.find('|')) {
        parts.push_back(rest.substr(0, bar));
        rest.erase(0, bar + 1);
    }
    parts.push_back(rest);
    if (parts.size() < 2 || !parseWholeNumber(parts.back(), amount) || amount <= 0)
        return false;
    std::string joined;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        joined += parts[i];
    winners = joined.c_str();
    return true;
}

CStringUtf8 jackpotLabelText(const cdm::CClientDataModel& model) {
    // A copy of the room's figures, taken under the session's lock.
    const cdm::CLobbyStats stats = model.session().stats();
    return utils::formatFunds(stats.badBeatJackpot,
                              model.clientConfig().get(&CMiniConfigValues::JackpotMoneyType));
}

void CPokerPlayDialog::bindJackpotControls() {
    // Only a cash table that plays for the jackpot shows its amount.
    const bool jackpot = m_table.tour == 0 && (m_table.tableFlags & kJackpotTable) != 0;
    for (const auto& [control, path] : {std::pair{m_jackpotBackground.get(), "/jackpot-background"},
                                        std::pair{m_jackpotLabel.get(), "/jackpot-label"}}) {
        if (control->window().isCreated())
            control->window().destroyWindow();
        if (jackpot && getResLoader().hasNode(nodePath(path)))
            getResLoader().createStatic(this, -1, nodePath(path), 0, CStringUtf8(), control);
    }
    for (const auto& [control, path] :
         {std::pair{m_bankUpBackground.get(), "/bank_up_background"},
          std::pair{m_bankUpMultiplier.get(), "/st_bank_up_multiplier"},
          std::pair{m_bankUpJackpot.get(), "/st_bank_up_jackpot"}})
        bindStatic(*control, path, -1, CStringUtf8());
    updateJackpotLabel();
}

void CPokerPlayDialog::updateJackpotLabel() {
    const cdm::CClientDataModel* model = dataModel();
    if (model && m_jackpotLabel->window().isCreated())
        m_jackpotLabel->window().setText(jackpotLabelText(*model));
}

void CPokerPlayDialog::endBankUpDisplay() {
    killTimer(kBankUpTimer);
    for (scl::IStatic* control :
         {m_bankUpBackground.get(), m_bankUpMultiplier.get(), m_bankUpJackpot.get()})
        if (control->window().isCreated())
            control->window().show(false);
}

bool CPokerPlayDialog::onDismissRequest() {
    for (const ChildPanel& child : childPanels()) {
        if (!gui::IZevazDialog::isLiveDialog(child.dialog) || child.panel->isPanelHidden())
            continue;
        // The insurance offer waits for its answer.
        if (dynamic_cast<CInsuranceMiniPanel*>(child.panel))
            break;
        child.panel->hidePanel(0);
        return true;
    }
    showExitPanel(false);
    return true;
}

void CPokerPlayDialog::onPokerEvent(const cdm::CNotification& notification) {
    switch (notification.kind()) {
        case kJackpotAwarded:
            if (notification.objectId() == m_table.tableId)
                infoBoxAsync(notification.tag(), getString("dlg.table.jackpot-awarded-caption"),
                             {});
            break;
        case kPlayerSeated:
            if (notification.objectId() == m_table.tableId &&
                notification.uintParam() == static_cast<std::uint32_t>(m_entry))
                sendSeatedOptions();
            break;
        case kCustomTableText:
            if (notification.intParam() == kGoldHandWonText &&
                (notification.objectId() == m_table.tableId || notification.objectId() == 0))
                showGoldHandWon(notification.tag());
            break;
        default:
            break;
    }
}

void CPokerPlayDialog::showGoldHandWon(const CStringUtf8& message) {
    CStringUtf8 winners;
    std::int64_t amount = 0;
    if (!goldHandWinText(message, winners, amount))
        return;
    infoBoxAsync(fillPlaceholders(getString("info-message.player-won-gold-hand"),
                                  {winners, utils::formatFunds(amount, 'R')}),
                 getString("dlg.win-game.label-message"), {});
}

void CPokerPlayDialog::sendSeatedOptions() {
    sendAutoConfirmCommand();
    sendCommand(option(gui::goAutoPostBlinds) ? kPostBlindsOn : kPostBlindsOff);
    if (boxShown(kAnteBox))
        setOption(gui::goAutoPostAnte, option(gui::goAutoPostAnte));
    sendWaitForBigBlindCommand();
    if (isStraddleChoiceOffered())
        setOption(gui::goAutoStraddle, option(gui::goAutoStraddle));
}

void CPokerPlayDialog::updateTableLabels() {
    CTableDialogCommon::updateTableLabels();
    auto* graphics = dynamic_cast<gui::CTableGraphicsData*>(m_graphics.get());
    if (graphics && (m_table.tableFlags & kInsuranceTable) != 0)
        graphics->setTableInsuranceText(getString("dlg.table.label-table-insurance-enable"));
}

void CPokerPlayDialog::onSeatActions(const CAnimationEvent& event) {
    if (m_helper && event.seatIdx != 255 && event.seatIdx == m_helper->drawingState->clientIdx &&
        event.action != pa::kTimeBank)
        m_stake->clearRememberedAmount();
    CTableDialogCommon::onSeatActions(event);
}

}  // namespace Zevaz::forms
