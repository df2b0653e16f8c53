// The poker window's own notices before the common dispatcher: the jackpot award, the
// gold-hand banner and win announcement, the standing options told to the server once seated, the
// insurance label, and a remembered bet amount forgotten once the player acted.

#include <string>
#include <vector>

#include "config/MiniConfig.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "game/events/AnimationEvent.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/rules/GameParameters.h"
#include "game/state/ClientGameState.h"
#include "protocol/cards/CardText.h"
#include "protocol/records/TableInfo.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/panels/money/InsurancePanels.h"
#include "table/scene/TableGraphicsScene.h"
#include "table/window/GoldHandTablePanel.h"
#include "table/window/PlayerActionCodes.h"
#include "table/window/PokerPlayDialog.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::int32_t kJackpotAwarded = 52;
constexpr std::int32_t kGoldHandScenarioText = 1601;
constexpr std::int32_t kGoldHandWonText = 1610;
constexpr std::int32_t kNoPause = 'N';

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

namespace {

CPokerPlayDialog::JackpotPanelFactory& jackpotPanelFactorySlot() {
    static CPokerPlayDialog::JackpotPanelFactory factory;
    return factory;
}

}  // namespace

void CPokerPlayDialog::setJackpotPanelFactory(JackpotPanelFactory factory) {
    jackpotPanelFactorySlot() = std::move(factory);
}

void CPokerPlayDialog::bindJackpotControls() {
    // Only a cash table that plays for a jackpot shows one: the strip when the skin lays it
    // out, else the bad-beat amount in the label.
    deletePanel(m_jackpotPanel);
    const bool jackpotTable =
        m_table.tour == 0 && (m_table.tableFlags & table_flags::kJackpots) != 0;
    if (jackpotTable && jackpotPanelFactorySlot()) {
        m_jackpotPanel = createPanel(
            this,
            [this] {
                return jackpotPanelFactorySlot()(*this, m_table.tableFlags,
                                                 getLayoutPath() + "/jackpot-container-panel");
            },
            false, true);
    }
    const bool labels =
        jackpotTable && !m_jackpotPanel && (m_table.tableFlags & table_flags::kBadBeatJackpot) != 0;
    for (const auto& [control, path] : {std::pair{m_jackpotBackground.get(), "/jackpot-background"},
                                        std::pair{m_jackpotLabel.get(), "/jackpot-label"}}) {
        if (control->window().isCreated())
            control->window().destroyWindow();
        if (labels && getResLoader().hasNode(nodePath(path)))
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
    // The tournament's result waited for the display.
    if (!tournamentFinishedMessage().isEmpty())
        showTournamentFinishedMessage();
}

void CPokerPlayDialog::onTournamentFinishedEvent(const CStringUtf8& text) {
    storeTournamentFinishedMessage(text);
    // The bank-up display shows it when it ends.
    if (!findTimer(kBankUpTimer))
        showTournamentFinishedMessage();
}

bool CPokerPlayDialog::onDismissRequest() {
    for (const ChildPanel& child : childPanels()) {
        // A server's message stays until its own time is up.
        if (!child.panel || child.panel->isPanelHidden() || isServerMessagePanel(child.panel))
            continue;
        // The insurance offer waits for its answer, the gold-hand banner for its end.
        if (dynamic_cast<CInsuranceMiniPanel*>(child.panel.get()) ||
            dynamic_cast<CGoldHandTablePanel*>(child.panel.get()))
            break;
        child.panel->hidePanel(0);
        return true;
    }
    showExitPanel(false);
    return true;
}

void CPokerPlayDialog::onPokerEvent(const cdm::CNotification& notification) {
    switch (notification.kind()) {
        case cdm::ntTournamentEntryStatusUpdated:
            if (m_table.tour != 0 && notification.objectId() == m_table.tour) {
                updatePrizeSharing();
                updateRebuyInfo();
            }
            break;
        case cdm::ntResponse:
            m_formChat->onChatReply(notification);
            break;
        case cdm::ntTournamentCommandDone:
        case cdm::ntTournamentCommandFailed:
            onTournamentCommandResult(notification,
                                      notification.kind() == cdm::ntTournamentCommandDone);
            break;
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
            if (notification.intParam() == kGoldHandScenarioText &&
                notification.objectId() == m_table.tableId)
                showGoldHandPanel(notification.tag());
            else if (notification.intParam() == kGoldHandWonText &&
                     (notification.objectId() == m_table.tableId || notification.objectId() == 0))
                showGoldHandWon(notification.tag());
            break;
        default:
            break;
    }
}

CGoldHandTablePanel* CPokerPlayDialog::goldHandPanel() const {
    return findChildPanel<CGoldHandTablePanel>();
}

void CPokerPlayDialog::showGoldHandPanel(const CStringUtf8& scenario) {
    if (CGoldHandTablePanel* open = goldHandPanel())
        open->hidePanel(0);
    openChildPanel([this, scenario]() -> gui::IZevazPanel* {
        return new CGoldHandTablePanel(dataModel(), pump(), &childPanelRegistry(), *this,
                                       m_table.tableId, scenario);
    });
}

void CPokerPlayDialog::onDrawingGameStateChanged(bool newHand) {
    CTableDialogCommon::onDrawingGameStateChanged(newHand);
    m_ownCards->onDrawnStateChanged();
    // The table plays on: the gold hand is over.
    if (m_helper && m_helper->drawingState && m_helper->drawingState->tablePauseType == kNoPause)
        closeChildPanel<CGoldHandTablePanel>();
    refreshChineseCombinationsPanel();
    tellHandsNotSaved();
    tellCardsDiscardedOnTime();
}

void CPokerPlayDialog::onSeatHover(std::uint32_t seat, const scl::CPoint& point) {
    CTableDialogCommon::onSeatHover(seat, point);
    peekOwnCards(seat);
}

void CPokerPlayDialog::showGoldHandWon(const CStringUtf8& message) {
    // The banner tells the winners itself.
    if (goldHandPanel())
        return;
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
    sendInsuranceCommand();
    if (isStraddleChoiceOffered())
        setOption(gui::goAutoStraddle, option(gui::goAutoStraddle));
}

void CPokerPlayDialog::updateTableLabels() {
    CTableDialogCommon::updateTableLabels();
    auto* graphics = dynamic_cast<gui::CTableGraphicsData*>(m_graphics.get());
    if (!graphics || (m_table.tableFlags & table_flags::kInsurance) == 0)
        return;
    const CStringUtf8 text = getString("dlg.table.label-table-insurance-enable");
    CStringUtf8 shown;
    graphics->tableInsurance.getText(shown);
    if (text == shown)
        return;
    graphics->setTableInsuranceText(text);
    // The inherited labels drew the table's texts before this one was set.
    if (m_scene)
        m_scene->updateTableTexts();
}

namespace {

// Whether the room's clock discarded for the seat: in the event itself or in one of the
// (action, seat, amount, timed out) groups of the seats' actions merged into it.
bool discardedOnTimeOut(const CAnimationEvent& event, std::uint32_t seat) {
    if (event.seatIdx == seat && event.action == pa::kDiscard && event.isTimeout())
        return true;
    for (std::size_t g = 0; g < extraGroupCount(event, 4); ++g) {
        const std::int64_t* v = &event.extraValues[g * 4];
        if (extraAsSeat(v[1]) == seat && v[0] == pa::kDiscard && v[3] != 0)
            return true;
    }
    return false;
}

}  // namespace

void CPokerPlayDialog::onSeatActions(const CAnimationEvent& event) {
    const CClientGameStateBase* drawn = m_helper ? m_helper->drawingState.get() : nullptr;
    if (drawn && event.seatIdx != 255 && event.seatIdx == drawn->clientIdx &&
        event.action != pa::kTimeBank)
        stakeControls().clearRememberedAmount();
    if (drawn && drawn->clientIdx < drawn->seats.size() &&
        discardedOnTimeOut(event, drawn->clientIdx)) {
        m_heldWhenTimedOut = drawn->seats[drawn->clientIdx].cards.knownCards();
        m_timedOutGameId = drawn->gameId;
    }
    CTableDialogCommon::onSeatActions(event);
}

void CPokerPlayDialog::tellCardsDiscardedOnTime() {
    if (m_heldWhenTimedOut.empty() || !m_helper)
        return;
    const CClientGameStateBase& drawn = *m_helper->drawingState;
    if (drawn.gameId != m_timedOutGameId || drawn.clientIdx >= drawn.seats.size()) {
        m_heldWhenTimedOut.clear();
        return;
    }
    const CCardsSet& kept = drawn.seats[drawn.clientIdx].cards;
    if (kept.empty()) {
        // The hand went on past the discard (over, or his cards gone): no discard to name.
        m_heldWhenTimedOut.clear();
        return;
    }
    std::vector<CardCode> thrown;
    for (const CardCode card : m_heldWhenTimedOut)
        if (!kept.contains(card))
            thrown.push_back(card);
    if (thrown.empty())
        return;  // the hand drawn is still the one before the discard
    m_heldWhenTimedOut.clear();
    std::string names;
    for (const CardCode card : thrown)
        names += (names.empty() ? "" : " ") + std::string(cardText(card).c_str());
    const CStringUtf8 cards(names.c_str());
    const Saying say = [this, cards] {
        return fillPlaceholders(getString("dlg.table.discarded-on-time-out"), {cards});
    };
    // Shown over the table too, as the raised blinds are: the chat may be closed.
    showPopupInfo(say(), kPopupInfoMs);
    addOwnDealerLine(say);
}

}  // namespace Zevaz::forms
