/*
 * Decides what a tournament player is offered on three buttons (rebuy, double rebuy, add-on or
 * leaving) and on a separate threshold button, and sends what he picks. refresh() works out a
 * command for each button from the entry's status and the drawn state, show() stores it, and
 * onClicked() reads it back, so a click does what the button last offered. Rebuys and add-ons are
 * sent through sendRebuy(), which clears the matching answered flag; onResult() sets it again when
 * a fitting answer arrives.
 */
#include "table/window/TableRebuyButtons.h"

#include "game/format/ILocalizedTexts.h"

#include <QPointer>

#include <utility>

#include "controls/button/Button.h"
#include "controls/form/Form.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/TournamentTexts.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/records/TournamentInfo.h"
#include "table/window/TableBinding.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {
constexpr std::uint32_t kLeaveTournamentCommand = 7;

// The label of each command; the first has none (the button hides).
const char* const kLabels[] = {nullptr, "dlg.table.btn-leave-tournament", "dlg.table.btn-rebuy",
                               "dlg.table.btn-rebuy-2x", "dlg.table.btn-addon"};
// The player takes part in a hand the table is still drawing (its results are not yet shown).
bool dealtInDrawnHand(const CClientGameStateBase& state) {
    // The index is tested first, because a player without a seat may have one beyond the seats.
    // Table states 0 and 3 count as no hand being drawn, even if the seat still has its dealt
    // flag.
    return state.clientIdx < state.seats.size() && state.tableState != 0 && state.tableState != 3 &&
           (state.seats[state.clientIdx].flags & seat_flags::kDealt) != 0;
}
}  // namespace

// Takes over the three buttons but only refers to the threshold button, which must therefore
// outlive this object.
CTableRebuyButtons::CTableRebuyButtons(ITableRebuyHost& host, ITableRebuyQuestions& questions,
                                       const ILocalizedTexts& texts,
                                       std::array<std::unique_ptr<scl::IButton>, kButtons> buttons,
                                       scl::IButton& threshold)
    : m_host(host),
      m_questions(questions),
      m_texts(texts),
      m_buttons(std::move(buttons)),
      m_threshold(threshold) {}

CTableRebuyButtons::~CTableRebuyButtons() = default;

// -1 for a button that is not one of the three. Null is refused outright, so it cannot match an
// empty slot.
int CTableRebuyButtons::indexOf(const scl::IButton* button) const {
    for (int i = 0; i < kButtons; ++i)
        if (button && button == m_buttons[static_cast<std::size_t>(i)].get())
            return i;
    return -1;
}

// The conditions shared by the single and the double rebuy. The cheap tests come first and also
// guard the later lines: the seat index must be in range before the seat is read.
bool CTableRebuyButtons::canRebuy() const {
    const gui::CTableModelParts& model = m_host.modelParts();
    const CClientGameStateBase* drawn = m_host.drawingState();
    const std::uint32_t tournament = m_host.tournamentId();
    if (!model.model || !drawn || tournament == 0 || !m_host.isClientSeated() ||
        drawn->clientIdx >= drawn->seats.size())
        return false;
    const std::uint32_t entry = m_host.playerEntry();
    if (!model.tournamentsStore->getEntryStatus(tournament, entry).rebuyAllowedPersonal)
        return false;
    const CClientSeat& seat = drawn->seats[drawn->clientIdx];
    if (seat.flags & seat_flags::kReserved)
        return false;
    // While the entry's own request to sit down is on its way, a rebuy is not offered.
    if (model.basics->pendingRequests().isRequestPendingWith2(
            cdm::mtSitDown, m_host.tableId(), "tableId", static_cast<std::int32_t>(entry),
            "playerEntryIdx", cdm::kBothDispatchers))
        return false;
    // The bet is counted with the stack, so chips just put in do not make a player look short.
    // With a threshold of 1500, a stack of 1000 and a bet of 500 still pass, while a bet of 501
    // does not.
    return seat.stack + seat.bet <= m_host.tournament().rebuyHiChipsAmountThreshold;
}

bool CTableRebuyButtons::canDoubleRebuy() const {
    if (!canRebuy())
        return false;
    const CTournamentInfoEx tournament = m_host.tournament();
    if ((tournament.tournamentFlags & tournament_flags::kDoubleRebuys) == 0)
        return false;
    const cdm::CTournamentEntryStatus status = m_host.modelParts().tournamentsStore->getEntryStatus(
        m_host.tournamentId(), m_host.playerEntry());
    // No limit, or at least two rebuys left, since a double one takes two.
    return tournament.numRebuyAllowed == 0 || status.numberOfRebuyAllowed > 1;
}

// The command is stored even when the button has no window, so m_commands matches the last refresh
// in each slot. Command::None has no label and hides the button.
void CTableRebuyButtons::show(int index, Command command) {
    scl::IButton& control = button(index);
    m_commands[static_cast<std::size_t>(index)] = command;
    if (!control.window().isCreated())
        return;
    const char* key = kLabels[static_cast<int>(command)];
    if (key)
        control.window().setText(m_texts.getString(key));
    control.window().show(key != nullptr);
}

// Run again as the drawn state moves on: the chips and the hand are taken as drawn, not as the
// room last sent them. Without a model or a drawn state the buttons stay as they are.
void CTableRebuyButtons::refresh() {
    const gui::CTableModelParts& model = m_host.modelParts();
    const CClientGameStateBase* drawn = m_host.drawingState();
    if (!model.model || !drawn)
        return;
    using C = Command;
    const std::uint32_t id = m_host.tournamentId();
    const std::uint32_t entry = m_host.playerEntry();
    const bool visible = !m_host.awayButtonsShown();
    const CTournamentInfoEx tournament = model.tournamentsStore->getTournamentInfo(id);
    const cdm::CTournamentEntryStatus status = model.tournamentsStore->getEntryStatus(id, entry);
    const CClientGameStateBase& state = *drawn;
    const bool rebuy = canRebuy();
    // Does not look at canRebuy() itself; both uses below stand behind rebuy.
    const bool doubleRebuy = (tournament.tournamentFlags & tournament_flags::kDoubleRebuys) != 0 &&
                             (tournament.numRebuyAllowed == 0 || status.numberOfRebuyAllowed >= 2);
    // Slots are filled from the last one back, so a single offer sits in slot 2, two take slots 1
    // and 2, and three take them all.
    C commands[kButtons] = {C::None, C::None, C::None};
    // Until it is offered, every drawn step looks again: the seat's chips and the hand as drawn
    // decide, and they move with the steps.
    m_choiceAwaitsHandEnd =
        status.awaitingPlayerRebuyAddonDecision && (!rebuy || dealtInDrawnHand(state));
    // Set only where no offer is made or pending. While the choice waits for the hand to be drawn
    // out it stays false, which keeps the threshold button hidden as well.
    bool allHidden = false;
    // In these states a plain rebuy is offered alone, ahead of the question with leaving beside
    // it, even when the entry also awaits a decision.
    if (rebuy &&
        (tournament.state == 'S' || state.tablePauseType == 'R' || state.tablePauseType == 'Y')) {
        commands[2] = C::Rebuy;
    } else if (rebuy && status.awaitingPlayerRebuyAddonDecision) {
        // The room asks as his chips go, while the table may still be drawing the hand's last
        // cards and results: the choice waits for the hand to be drawn out.
        if (!dealtInDrawnHand(state)) {
            if (doubleRebuy)
                commands[0] = C::LeaveTournament, commands[1] = C::Rebuy,
                commands[2] = C::DoubleRebuy;
            else
                commands[1] = C::LeaveTournament, commands[2] = C::Rebuy;
        }
    } else {
        const std::uint32_t seat = state.clientIdx;
        // Like canRebuy(), this refuses a reserved seat and a pending sit-down, and it also waits
        // until the player's hand has been drawn out. The index is tested before the seat is read.
        const bool addonOffered =
            seat < state.seats.size() && status.addonAllowedPersonal &&
            (state.seats[seat].flags & seat_flags::kReserved) == 0 &&
            !model.basics->pendingRequests().isRequestPendingWith2(
                cdm::mtSitDown, m_host.tableId(), "tableId", static_cast<std::int32_t>(entry),
                "playerEntryIdx", cdm::kBothDispatchers) &&
            !dealtInDrawnHand(state);
        if (addonOffered && status.isAddonPeriodActive) {
            // With a double rebuy possible all three slots are used: rebuy, double rebuy, add-on.
            // The add-on keeps slot 2 in each case.
            if (status.rebuyAllowedPersonal && rebuy) {
                if (doubleRebuy)
                    commands[0] = C::Rebuy, commands[1] = C::DoubleRebuy, commands[2] = C::Addon;
                else
                    commands[1] = C::Rebuy, commands[2] = C::Addon;
            } else {
                commands[2] = C::Addon;
            }
        } else {
            allHidden = true;
        }
    }
    // While the away buttons are shown each slot gets None, so a click that still arrives finds no
    // command to send.
    for (int i = 0; i < kButtons; ++i)
        show(i, visible ? commands[i] : C::None);
    // Where none of the three is offered, the player may still ask for a rebuy below the
    // threshold.
    if (m_threshold.window().isCreated())
        m_threshold.window().show(allHidden && rebuy);
}

// A refusal is told without a question, and nothing is sent. Otherwise the request goes only after
// the player has confirmed it.
void CTableRebuyButtons::askRebuy(bool allowed, std::int32_t type, const char* question,
                                  const char* refusal) {
    if (!allowed) {
        m_questions.warn(m_texts.getString(refusal));
        return;
    }
    // False as well when the window (and so this) went during the question.
    if (!m_questions.confirm(m_texts.getString(question)))
        return;
    sendRebuy(type);
}

void CTableRebuyButtons::requestRebuy() {
    askRebuy(canRebuy(), kRebuy, "confirmation-message.tournament.rebuy",
             "error-message.table.maynot-make-rebuy");
}

// Texts for the double rebuy are optional: each one missing falls back on its own to the single
// rebuy's text.
void CTableRebuyButtons::requestDoubleRebuy() {
    const char* question = m_texts.hasString("confirmation-message.tournament.rebuy-2x")
                               ? "confirmation-message.tournament.rebuy-2x"
                               : "confirmation-message.tournament.rebuy";
    const char* refusal = m_texts.hasString("error-message.table.maynot-make-rebuy-2x")
                              ? "error-message.table.maynot-make-rebuy-2x"
                              : "error-message.table.maynot-make-rebuy";
    askRebuy(canDoubleRebuy(), kDoubleRebuy, question, refusal);
}

void CTableRebuyButtons::sendRebuy(std::int32_t type) {
    const gui::CTableModelParts& model = m_host.modelParts();
    if (!model.model || m_host.tournamentId() == 0)
        return;
    // Single and double rebuys share one flag, and the add-on has its own. It is cleared before
    // the request goes, so an earlier answer does not pass for the answer to this one.
    if (type == kAddon)
        m_addonAnswered = false;
    else
        m_rebuyAnswered = false;
    model.tournamentRequests->requestRebuy(m_host.tournamentId(), m_host.playerEntry(), type,
                                           m_host.requester());
}

void CTableRebuyButtons::send(Command command) {
    switch (command) {
        case Command::Rebuy:
            sendRebuy(kRebuy);
            break;
        case Command::DoubleRebuy:
            sendRebuy(kDoubleRebuy);
            break;
        case Command::Addon:
            sendRebuy(kAddon);
            break;
        case Command::LeaveTournament:
            // Leaving ends both matters, so both flags are cleared, and the command goes as a
            // player command instead of a rebuy request.
            if (const gui::CTableModelParts& model = m_host.modelParts(); model.model) {
                m_rebuyAnswered = false;
                m_addonAnswered = false;
                model.tournamentRequests->requestTournamentPlayerCommand(
                    m_host.tournamentId(), m_host.playerEntry(), kLeaveTournamentCommand,
                    m_host.requester());
            }
            break;
        case Command::None:
            break;
    }
}

void CTableRebuyButtons::onClicked(int index) {
    // Read before the question is asked and captured by value: a refresh while the question is
    // open may give the button another command, but the answer still belongs to the one clicked.
    const Command command = this->command(index);
    m_host.stampActivity();
    if (command == Command::None || !m_host.modelParts().model || m_host.tournamentId() == 0)
        return;
    // Both the question and its title are needed; with either missing, the command goes without
    // asking.
    if (!m_texts.hasString("dlg.table.rebuy-or-addon-shure") ||
        !m_texts.hasString("dlg.table.title.rebuy-or-addon-shure")) {
        send(command);
        return;
    }
    // The answer may come after the window is gone. QPointer turns null when its object is
    // destroyed, so the callback tests it before it touches this.
    QPointer<QObject> alive(m_questions.windowObject());
    m_questions.askQuestion(m_texts.getString("dlg.table.rebuy-or-addon-shure"),
                            m_texts.getString("dlg.table.title.rebuy-or-addon-shure"),
                            [this, alive, command](int code) {
                                if (alive && code == scl::kModalYes)
                                    send(command);
                            });
}

// Results for another tournament or entry are ignored, as are those that come when the player is
// no longer seated.
void CTableRebuyButtons::onResult(const cdm::CNotification& notification) {
    if (notification.objectId() != m_host.tournamentId() ||
        notification.uintParam() != m_host.playerEntry() || !m_host.isClientSeated())
        return;
    const std::int32_t kind = notification.kind();
    const std::int32_t type = notification.intParam();
    m_host.bringToForeground();
    // The player is told of a success and a failure alike, but only a completed rebuy counts as
    // answered; after a failure the flag stays as it was.
    if (type == kRebuy || type == kDoubleRebuy) {
        m_questions.tell(notification.tag());
        if (kind == cdm::ntTournamentRebuyDone)
            m_rebuyAnswered = true;
    } else if (type == kAddon && kind != cdm::ntTournamentRebuyNotAllowed) {
        // For an add-on, any outcome but "not allowed" counts as answered.
        m_questions.tell(notification.tag());
        m_addonAnswered = true;
    } else if (type == kAddon) {
        // Not allowed: the add-on question opens instead of a message, and m_addonAnswered is left
        // unchanged.
        m_questions.openAddonQuestion();
    }
}

}  // namespace Zevaz::forms
