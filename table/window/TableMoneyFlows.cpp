#include "table/window/TableMoneyFlows.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

#include "app/manager/AppAnalytics.h"
#include "app/manager/GameOptions.h"
#include "app/manager/TableWindow.h"
#include "base/logging/Logger.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/ExchangeRates.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/clubs/ClubsStore.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/tables/OpenedEntry.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/TournamentTexts.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/panels/money/SeatCashDialog.h"
#include "table/panels/money/SeatReturnCashDialog.h"
#include "table/window/TableBinding.h"
#include "table/window/TablePlayParts.h"
#include "table/window/TableSitOut.h"
#include "table/window/TableWindowActivation.h"
#include "table/window/TableWindowTexts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_moneyLog("Client.TableCommon");

constexpr std::int32_t kAmountRefused = 6;
constexpr std::int32_t kGetTableStateRequest = 14;

bool isBetweenHands(const CClientGameStateBase& state) {
    return state.tableState == 0 || state.tableState == 3;
}

// The hand is over on the display too: the table drawn waits for the next hand where the room
// is. The room's word that the hand ended comes while the window still draws its showdown and
// results; a dialog opened then hid the board and the winner.
bool handEndShown(const CClientGameStateBase& latest, const CClientGameStateBase* drawn) {
    return drawn && drawn->tableState == 0 && latest.tableState == 0 &&
           drawn->gameId == latest.gameId;
}

// Shows a money dialog beside its owner, not modal; closed is told its end while the owner
// lives, then the dialog deletes itself. Null when the dialog could not be made.
template <class Dialog>
Dialog* showMoneyDialog(scl::IForm& owner, QObject* ownerObject, std::unique_ptr<Dialog> dialog,
                        std::function<void(Dialog&, int)> closed) {
    Dialog* raw = dialog.get();
    QPointer<QObject> alive(ownerObject);
    raw->modalFinishedCallback() = [raw, alive, closed](int result, bool) {
        if (!alive)
            return;
        try {
            closed(*raw, result);
        } catch (const std::exception& e) {
            KEL_LOG_ERROR(s_moneyLog, "money dialog end: ", e.what());
        }
    };
    raw->setDeleteWhenFinished(false);
    try {
        raw->createDialog(&owner);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_moneyLog, "money dialog: ", e.what());
        return nullptr;
    }
    if (!raw->isCreated())
        return nullptr;
    raw->setModality(false, false);
    raw->setDeleteWhenFinished(true);
    // Over its own table: another table may be in front of it.
    owner.bringToForeground(false);
    raw->show(true);
    dialog.release();  // deletes itself once finished
    return raw;
}

// Closes a money dialog whose owner goes away; its end is not reported.
template <class Dialog>
void dropMoneyDialog(Dialog*& dialog) {
    Dialog* doomed = dialog;
    dialog = nullptr;
    if (!doomed || !gui::IZevazDialog::isLiveDialog(doomed))
        return;
    doomed->modalFinishedCallback() = nullptr;
    if (doomed->isCreated())
        doomed->destroyWindow();
    delete doomed;
}

}  // namespace

CTableMoneyFlows::CTableMoneyFlows(ITableSeatContext& context, ITableMoneyHost& host,
                                   ITableMoneyDialogs& dialogs, ITableMoneyPrompts& prompts,
                                   ITableAttention& attention, const ILocalizedTexts& texts,
                                   const CTablePlayParts& kind)
    : m_context(context),
      m_host(host),
      m_dialogs(dialogs),
      m_ownPrompts(prompts),
      m_prompts(&prompts),
      m_attention(attention),
      m_texts(texts),
      m_kind(kind) {}

CTableMoneyFlows::~CTableMoneyFlows() {
    closeMoneyDialogs();
}

// ---- seating -----------------------------------------------------------------------------

void CTableMoneyFlows::takeSeat(std::int32_t seat, bool alreadyMine) {
    const auto& parts = m_context.binding().modelParts();
    cdm::IDataModelBasics* model = parts.basics;
    gui::CGameDataHelperBase* helper = m_context.gameData();
    if (!model || !helper)
        return;
    const CTableInfoPermanent& table = m_context.table();
    const std::uint32_t entry = m_context.entry();
    const void* requester = &m_context.requester();
    if (seat == 255 || seat < 0) {
        if (!m_context.isClientSeated() &&
            gui::occupiedSeatCount(*helper->drawingState) < table.seats &&
            !model->pendingRequests().isRequestPendingWith(kReserveSeatRequest, table.tableId,
                                                           "tableId", cdm::kBothDispatchers)) {
            m_anySeatTries = 0;
            m_dialogs.post("sitAtAnyFreeSeat", [this] { sitAtAnyFreeSeat(); });
        }
        return;
    }
    bool mine = true;
    bool reserved = true;
    if (!alreadyMine) {
        CClientGameStateBase latest;
        if (!helper->copyLatestState(latest))
            latest = *helper->drawingState;
        if (static_cast<std::size_t>(seat) >= latest.seats.size()) {
            KEL_LOG_ERROR(s_moneyLog, "takeSeat(): incorrect seat index ", seat,
                          ", max: ", latest.seats.size());
            return;
        }
        const CClientSeat& place = latest.seats[static_cast<std::size_t>(seat)];
        mine = place.id != 0 && place.id == model->currentPlayerId();
        reserved = (place.flags & seat_flags::kReserved) != 0;
    }
    m_selectedSeat = static_cast<std::uint32_t>(seat);
    if (!mine) {
        if (entry == 0)
            parts.tableRequests->requestReserveSeat(table.tableId, seat, requester);
    } else if (reserved) {
        // A further entry just opened at a fast-fold table buys in as a new seat.
        if (entry == 0 || parts.openedEntry->takeOpenedEntry(table.tableId, entry))
            parts.tableRequests->requestTableSitDownBuyInRange(table.tableId, requester);
        else
            parts.tableRequests->requestSeatReconnect(
                table.tableId, entry, seat, parts.tablesStore->getTablePassword(table.tableId),
                requester, cc::isFastFoldTable(table) && table.tour == 0);
    }
}

void CTableMoneyFlows::onSeatClicked(std::uint32_t seat) {
    gui::CGameDataHelperBase* helper = m_context.gameData();
    cdm::IDataModelBasics* model = m_context.binding().modelParts().basics;
    if (seat == 255 || !helper || !helper->canTakeSeat(seat) || !model) {
        // No seat asked for: a right click's wish for the dialog goes with it, or the next
        // seat taken another way (the lobby's, any free seat) would not be seated quickly.
        m_buyInDialogWanted = false;
        return;
    }
    if (model->currentPlayerId() != 0) {
        takeSeat(static_cast<std::int32_t>(seat), false);
        return;
    }
    m_buyInDialogWanted = false;
    m_newSeat = true;
    m_dialogs.askLogin([this, seat] { onSeatClicked(seat); });
    m_newSeat = false;
}

void CTableMoneyFlows::onSeatReleased(std::uint32_t seat, bool right) {
    // One seat at a time: none while the player sits, while a seat of this table is being
    // reserved for him or while he logs in; a second click would ask for another seat.
    cdm::IDataModelBasics* model = m_context.binding().modelParts().basics;
    if (!model || m_context.isClientSeated() ||
        model->pendingRequests().isRequestPendingWith(
            kReserveSeatRequest, m_context.table().tableId, "tableId", cdm::kBothDispatchers) ||
        model->pendingRequests().isRequestPending(cdm::mtLogin, cdm::kBothDispatchers))
        return;
    m_buyInDialogWanted = right;
    onSeatClicked(seat);
}

void CTableMoneyFlows::sitAtAnyFreeSeat() {
    gui::CGameDataHelperBase* helper = m_context.gameData();
    if (!helper)
        return;
    const CClientGameStateBase& state = *helper->drawingState;
    if (state.gameId == 0) {
        // The table's first state is not there yet: try again shortly, within a bound.
        if (++m_anySeatTries > kAnySeatMaxTries)
            return;
        QPointer<QObject> alive(m_dialogs.windowObject());
        QTimer::singleShot(m_anySeatRetryMs, [this, alive] {
            if (!alive)
                return;
            try {
                sitAtAnyFreeSeat();
            } catch (const std::exception& e) {
                KEL_LOG_ERROR(s_moneyLog, "sitAtAnyFreeSeat: ", e.what());
            }
        });
        return;
    }
    if (m_context.isClientSeated())
        return;
    cdm::IDataModelBasics* model = m_context.binding().modelParts().basics;
    if (!model)
        return;
    const std::uint32_t player = model->currentPlayerId();
    if (player == 0) {
        m_dialogs.askLogin([this] { sitAtAnyFreeSeat(); });
        return;
    }
    for (std::uint32_t seat = 0; seat < state.seats.size(); ++seat)
        if (state.seats[seat].isOccupied() && state.seats[seat].id == player) {
            onSeatClicked(seat);
            return;
        }
    for (std::uint32_t seat = 0; seat < state.seats.size(); ++seat)
        if (!state.seats[seat].isOccupied()) {
            onSeatClicked(seat);
            return;
        }
    m_host.stampActivity();
}

void CTableMoneyFlows::openBuyInDialog(const CSitDownBuyInRange& range) {
    cdm::IDataModelBasics* model = m_context.binding().modelParts().basics;
    m_rangeAskedAgain = false;
    if (m_buyInBusy || !model || m_selectedSeat == 255)
        return;
    const CTableInfoPermanent& table = m_context.table();
    // At a fast-fold table a seated player's range adds chips (unless the seat is the held
    // one of the first entry). Elsewhere a range that comes once the player sits with his
    // chips (a refused top-up asks for one) takes no seat: he already has it.
    CClientSeat seat;
    const bool seated = latestClientSeat(seat);
    const bool reserved = seated && (seat.flags & seat_flags::kReserved) != 0;
    const bool fastFold = cc::isFastFoldTable(table);
    if (seated && !reserved && !fastFold)
        return;
    m_buyInBusy = true;
    m_newSeat = !(fastFold && seated && (!reserved || m_context.entry() != 0));
    std::int64_t amountBb = 0;
    const bool quick = m_prompts->quickSeating(amountBb);
    const bool dialog = !quick || m_sitDownRefused || m_buyInDialogWanted;
    m_buyInDialogWanted = false;
    if (dialog && m_prompts->openSeatCashDialog(range)) {
        m_sitDownRefused = false;
        return;  // its end comes to onSeatCashClosed
    }
    // Quick seating: the player's amount in big blinds, kept inside the range.
    const std::int64_t minAmount = range.minAmount;
    const std::int64_t maxAmount = range.maxAmount;
    std::int64_t amount = 0;
    if (__builtin_mul_overflow(table.bigBlind, amountBb, &amount))
        amount = maxAmount >= 0 ? maxAmount : minAmount;
    if (amount < minAmount)
        amount = minAmount;
    if (maxAmount >= 0 && amount > maxAmount)
        amount = maxAmount;
    sitDownWith(amount);
    m_buyInBusy = false;
    m_sitDownRefused = false;
}

bool CTableMoneyFlows::showBuyInDialog(const CSitDownBuyInRange& range) {
    // One buy-in dialog a table: a second range while one is open leaves the player's input
    // in the open one (and the open one owned).
    if (seatCashDialog() != nullptr)
        return true;
    const CTableInfoPermanent& table = m_context.table();
    auto dialog = std::make_unique<CSeatCashDialog>(
        m_context.binding().modelParts(), m_dialogs.pump(), nullptr,
        appSeatingOptions(m_host.gameOptions()), table.tableId,
        static_cast<std::int32_t>(m_context.entry()), range, m_rememberedRebuy.enabled,
        m_rememberedRebuy.minLimitBb, m_rememberedRebuy.amountBb);
    m_seatCash = showMoneyDialog<CSeatCashDialog>(
        m_dialogs.form(), m_dialogs.windowObject(), std::move(dialog),
        [this](CSeatCashDialog& closed, int result) { onSeatCashClosed(closed, result); });
    return m_seatCash != nullptr;
}

CSeatCashDialog* CTableMoneyFlows::seatCashDialog() const {
    return m_seatCash && gui::IZevazDialog::isLiveDialog(m_seatCash) ? m_seatCash : nullptr;
}

CSeatReturnCashDialog* CTableMoneyFlows::returnMoneyDialog() const {
    return m_returnCash && gui::IZevazDialog::isLiveDialog(m_returnCash) ? m_returnCash : nullptr;
}

void CTableMoneyFlows::onSeatCashClosed(CSeatCashDialog& dialog, int result) {
    const auto& parts = m_context.binding().modelParts();
    if (m_seatCash == &dialog)
        m_seatCash = nullptr;
    cdm::IDataModelBasics* model = parts.basics;
    if (!model)
        return;
    const CTableInfoPermanent& table = m_context.table();
    const void* requester = &m_context.requester();
    if (!m_buyInBusy)
        return;
    m_buyInBusy = false;
    if (result == 1)
        m_rememberedRebuy = {dialog.autoRebuyChosen(), dialog.autoRebuyMinLimitBb(),
                             dialog.autoRebuyAmountBb()};
    if (result == 1)
        confirmClubBuyIn();
    if (m_newSeat) {
        m_newSeat = false;
        // The password of a protected table is the one saved with it (the prompt belongs to the
        // lobby dialogs, above this window).
        answerSeatCash(parts, dialog, result, static_cast<std::int32_t>(m_selectedSeat), 1,
                       parts.tablesStore->getTablePassword(table.tableId), requester);
        if (result != 1 && cc::isFastFoldTable(table))
            m_host.closeCancelledFastFold();
        return;
    }
    // Chips for the seat the player holds.
    if (result != 1)
        return;
    CClientGameStateBase latest;
    if (!canAddChips() || !m_context.gameData()->copyLatestState(latest)) {
        m_prompts->showMoneyRefusal("error-message.table.maynot-get-money-out");
        return;
    }
    const CCurrencyExchangeRateInfo& rate = dialog.exchangeRate();
    const auto seatIdx = static_cast<std::int32_t>(latest.clientIdx);
    if (dialog.conversionUsed())
        parts.tableRequests->requestAddSeatCash(table.tableId, m_context.entry(), seatIdx,
                                                dialog.amount(), requester, true, rate.cf, rate.er,
                                                rate.prec);
    else
        parts.tableRequests->requestAddSeatCash(table.tableId, m_context.entry(), seatIdx,
                                                dialog.amount(), requester);
}

void CTableMoneyFlows::confirmClubBuyIn() {
    const auto& parts = m_context.binding().modelParts();
    const CTableInfoPermanent& table = m_context.table();
    cdm::IDataModelBasics* model = parts.basics;
    if (table.club == 0 || !model)
        return;
    // A club table that waits for its owner's confirmation pauses for this buy-in, and the
    // pause label says why at once.
    m_clubPauseApplies = table.needClubOwnerConfirm && !hasClubPausePrivilege(m_context);
    m_clubBuyInConfirmed = true;
    const CTableInfo record = parts.tablesStore->getTableInfo(table.tableId);
    if (m_context.gameData() && (m_clubPauseApplies || (!record.clubDoneManualResume &&
                                                        !record.clubDoneAutoResumeByNumPlayers)))
        m_host.showPauseInfo();
}

void CTableMoneyFlows::onBuyInFinished(bool confirmed, std::int64_t amount) {
    const auto& parts = m_context.binding().modelParts();
    if (!m_buyInBusy)
        return;
    m_buyInBusy = false;
    cdm::IDataModelBasics* model = parts.basics;
    if (!m_newSeat || !model)
        return;
    if (confirmed) {
        sitDownWith(amount);
        return;
    }
    m_newSeat = false;
    parts.tableRequests->requestUnreserve(m_context.table().tableId, &m_context.requester());
    if (cc::isFastFoldTable(m_context.table()))
        m_host.closeCancelledFastFold();
}

void CTableMoneyFlows::sitDownWith(std::int64_t amount) {
    const auto& parts = m_context.binding().modelParts();
    m_newSeat = false;
    cdm::IDataModelBasics* model = parts.basics;
    if (!model)
        return;
    const CTableInfoPermanent& table = m_context.table();
    // The password prompt of protected tables belongs to the lobby dialogs, above this window:
    // the password saved with the table is sent. A club table is paid through the club the
    // player chose for it, as from the buy-in dialog.
    cdm::CCurrencyExchangeRateInfoEx rate;
    const bool converted = tableExchangeRate(amount, rate);
    parts.tableRequests->requestSitDown(table.tableId, 1, static_cast<std::int32_t>(m_selectedSeat),
                                        amount, parts.tablesStore->getTablePassword(table.tableId),
                                        &m_context.requester(), converted, converted ? rate.cf : 0,
                                        converted ? rate.er : 100000, converted ? rate.prec : 5,
                                        parts.clubs->getTablePaymentClub(table.tableId));
}

void CTableMoneyFlows::onSitDownRefused(const CMessage& reply) {
    // Only a refusal of the amount (code 6) is mended by another buy-in; any other refusal (a
    // limit, an exclusion) would refuse the next one too, so the seat held is given back.
    const bool amountRefused = reply.get(keys::Result::resultCode) == kAmountRefused;
    m_sitDownRefused = amountRefused;
    // The buy-in is offered again once the player has read why the seat was refused: offered
    // at once, it would cover the box. A box that goes with the window answers nothing.
    m_dialogs.showServerRefusal(reply.get(keys::Result::text), [this, amountRefused] {
        const auto& parts = m_context.binding().modelParts();
        cdm::IDataModelBasics* model = parts.basics;
        if (m_context.table().tour != 0 || !model)
            return;
        if (amountRefused)
            parts.tableRequests->requestTableSitDownBuyInRange(m_context.table().tableId,
                                                               &m_context.requester());
        else
            parts.tableRequests->requestUnreserve(m_context.table().tableId,
                                                  &m_context.requester());
    });
}

void CTableMoneyFlows::onRequestFailed(const CMessage& request, const CMessage& reply,
                                       bool askedByPlayer) {
    if (request.typeId() == cdm::mtSitDown && reply.typeId() == cdm::mtResult) {
        const std::int32_t code = reply.get(keys::Result::resultCode);
        if (code == kAmountRefused || code == 1) {
            onSitDownRefused(reply);
            return;
        }
    }
    const CStringUtf8 text =
        reply.typeId() == cdm::mtResult ? reply.get(keys::Result::text) : CStringUtf8();
    // No amounts offered, no seat: the room's reason, then the seat held for him goes back.
    if (request.typeId() == kBuyInRangeRequest) {
        m_rangeAskedAgain = false;
        m_dialogs.showServerRefusal(text, [this] {
            const auto& parts = m_context.binding().modelParts();
            if (parts.basics && m_context.table().tour == 0)
                parts.tableRequests->requestUnreserve(m_context.table().tableId,
                                                      &m_context.requester());
        });
        return;
    }
    if (request.typeId() == CTableSitOut::kGoToAwayRequest)
        m_host.onAwayRefused();
    if (showsRefusal(request)) {
        if (askedByPlayer)
            m_dialogs.showServerRefusal(text, {});
        else
            KEL_LOG_WARN(s_moneyLog, "table ", m_context.table().tableId, ": its own ",
                         request.typeName(), " was refused: ", text);
    }
    // Recorded for the program's error statistics.
    if (cc::CAppAnalytics* analytics = m_host.analytics())
        analytics->trackException(text + ", requestMessage->type - " + request.typeName(), false);
}

void CTableMoneyFlows::onReplyLost(const CMessage& request) {
    const auto& parts = m_context.binding().modelParts();
    cdm::IDataModelBasics* model = parts.basics;
    if (!model)
        return;
    const std::uint32_t tableId = m_context.table().tableId;
    if (request.typeId() == cdm::mtSitDown) {
        KEL_LOG_WARN(s_moneyLog, "table ", tableId,
                     ": the sit-down's result was lost; the table's state tells");
        parts.tableRequests->requestTableState(tableId, &m_context.requester());
        return;
    }
    if (request.typeId() != kBuyInRangeRequest)
        return;
    if (!m_rangeAskedAgain) {
        m_rangeAskedAgain = true;
        parts.tableRequests->requestTableSitDownBuyInRange(tableId, &m_context.requester());
        return;
    }
    m_rangeAskedAgain = false;
    KEL_LOG_WARN(s_moneyLog, "table ", tableId, ": the buy-in range was lost twice");
    m_dialogs.showServerRefusal(m_texts.getString("error-message.buy-in-range-unreadable"), [this] {
        const auto& parts = m_context.binding().modelParts();
        if (parts.basics && m_context.table().tour == 0)
            parts.tableRequests->requestUnreserve(m_context.table().tableId,
                                                  &m_context.requester());
    });
}

bool CTableMoneyFlows::showsRefusal(const CMessage& request) const {
    const auto& parts = m_context.binding().modelParts();
    const std::int32_t type = request.typeId();
    // The window asks the table's state by itself: its failure is no news to the player.
    if (type == kGetTableStateRequest)
        return false;
    if (type == cdm::mtPlayerCommand) {
        // The player's standing choices (blinds, mucking, straddles, antes) are refused quietly.
        static constexpr std::int32_t kQuietCommands[] = {3,  4,  10, 11, 12, 13, 26,
                                                          27, 28, 29, 30, 32, 33};
        const std::int32_t command = request.get(keys::PlayerCommand::command);
        if (std::find(std::begin(kQuietCommands), std::end(kQuietCommands), command) !=
            std::end(kQuietCommands))
            return false;
    }
    const CTableInfoPermanent& table = m_context.table();
    const cdm::IDataModelBasics* model = parts.basics;
    if (table.tour == 0 || !model)
        return true;
    // At a tournament table the table's state and the player's commands are refused quietly,
    // unless the tournament lets a player enter more than once.
    const bool quietKind = type == cdm::mtPlayerCommand;
    const CTournamentInfo tournament = parts.tournamentsStore->getTournamentInfo(table.tour);
    if ((tournament.tournamentFlags & tournament_flags::kRapid) != 0)
        return !quietKind;
    if (tournament.maxEntries < 2 || (tournament.tournamentFlags & tournament_flags::kReEntry) != 0)
        return true;
    return !quietKind;
}

// ---- adding chips and taking money off ---------------------------------------------------

void CTableMoneyFlows::addMoney() {
    if (m_addMoney)
        m_addMoney();
    else if (m_context.table().tour != 0)
        m_host.requestRebuy();
    else
        openAddChipsDialog();
}

void CTableMoneyFlows::openAddChipsDialog() {
    if (seatCashDialog())
        return;
    if (!canAddChips()) {
        m_prompts->showMoneyRefusal("error-message.table.maynot-get-money-out");
        return;
    }
    auto dialog = std::make_unique<CSeatCashDialog>(
        m_context.binding().modelParts(), m_dialogs.pump(), nullptr,
        appSeatingOptions(m_host.gameOptions()), m_context.table().tableId,
        static_cast<std::int32_t>(m_context.entry()), m_rememberedRebuy.enabled,
        m_rememberedRebuy.minLimitBb, m_rememberedRebuy.amountBb);
    // A seat at the table's maximum has nothing to add: the player is told, no dialog offers
    // him an empty range. A range not known yet (no maximum) is the dialog's to wait for.
    const CBuyInFacts facts = dialog->facts();
    if (effectiveRange(facts).second > 0 && isAtMaximum(facts)) {
        m_prompts->showMoneyRefusal("dlg.seat-cash.label-max-buy-in-exceeded");
        return;
    }
    m_buyInBusy = true;
    m_newSeat = false;
    m_seatCash = showMoneyDialog<CSeatCashDialog>(
        m_dialogs.form(), m_dialogs.windowObject(), std::move(dialog),
        [this](CSeatCashDialog& closed, int result) { onSeatCashClosed(closed, result); });
    m_buyInBusy = m_seatCash != nullptr;
}

void CTableMoneyFlows::openReturnMoneyDialog() {
    if (!canReturnMoney()) {
        if (!returnMoneyDialog())
            m_prompts->showMoneyRefusal("error-message.table.maynot-return-money");
        return;
    }
    auto dialog = std::make_unique<CSeatReturnCashDialog>(
        m_context.binding().modelParts(), m_dialogs.pump(), nullptr, m_context.table().tableId);
    m_returnCash = showMoneyDialog<CSeatReturnCashDialog>(
        m_dialogs.form(), m_dialogs.windowObject(), std::move(dialog),
        [this](CSeatReturnCashDialog& closed, int result) { onReturnCashClosed(closed, result); });
    m_returnMoneyOpen = m_returnCash != nullptr;
}

void CTableMoneyFlows::onReturnCashClosed(CSeatReturnCashDialog& dialog, int result) {
    if (m_returnCash == &dialog)
        m_returnCash = nullptr;
    if (!m_returnMoneyOpen)
        return;
    m_returnMoneyOpen = false;
    cdm::IDataModelBasics* model = m_context.binding().modelParts().basics;
    if (!model || result != 1)
        return;
    if (!canReturnMoney()) {
        m_prompts->showMoneyRefusal("error-message.table.maynot-return-money");
        return;
    }
    answerSeatReturnCash(m_context.binding().modelParts(), dialog, result);
}

void CTableMoneyFlows::closeMoneyDialogs() {
    dropMoneyDialog(m_seatCash);
    dropMoneyDialog(m_returnCash);
    m_returnMoneyOpen = false;
}

// The newest stored state's client seat for the checks below; false without one.
bool CTableMoneyFlows::latestClientSeat(CClientSeat& seat) const {
    CClientGameStateBase latest;
    gui::CGameDataHelperBase* helper = m_context.gameData();
    if (!helper || !helper->copyLatestState(latest) || latest.clientIdx >= latest.seats.size())
        return false;
    seat = latest.seats[latest.clientIdx];
    return true;
}

bool CTableMoneyFlows::sitDownPending() const {
    const cdm::IDataModelBasics* model = m_context.binding().modelParts().basics;
    return model && model->pendingRequests().isRequestPendingWith2(
                        cdm::mtSitDown, m_context.table().tableId, "tableId",
                        static_cast<std::int32_t>(m_context.entry()), "playerEntryIdx",
                        cdm::kBothDispatchers);
}

bool CTableMoneyFlows::canAddChips() const {
    const CTableInfoPermanent& table = m_context.table();
    CClientSeat seat;
    if (m_buyInBusy || table.tour != 0 || !latestClientSeat(seat))
        return false;
    const bool held = (seat.flags & seat_flags::kReserved) != 0 &&
                      !(cc::isFastFoldTable(table) && m_context.entry() != 0);
    return !held && !sitDownPending();
}

// The money on an all-in-or-fold table may be taken back between hands.
bool CTableMoneyFlows::canReturnMoney() const {
    const CTableInfoPermanent& table = m_context.table();
    CClientSeat seat;
    return !m_returnMoneyOpen && (table.tableFlags & table_flags::kAllInOrFold) != 0 &&
           latestClientSeat(seat) && (seat.flags & seat_flags::kReserved) == 0 && table.tour == 0;
}

bool CTableMoneyFlows::canOpenAnotherEntry() const {
    const CTableInfoPermanent& table = m_context.table();
    gui::CGameDataHelperBase* helper = m_context.gameData();
    CClientSeat seat;
    if (table.tour != 0 || !latestClientSeat(seat) || sitDownPending() || !helper)
        return false;
    if ((seat.flags & seat_flags::kReserved) != 0 &&
        !(cc::isFastFoldTable(table) && m_context.entry() != 0))
        return false;
    CClientGameStateBase latest;
    return helper->copyLatestState(latest) && gui::occupiedSeatCount(latest) < table.seats;
}

// ---- the low stack between hands ---------------------------------------------------------

void CTableMoneyFlows::checkLowStack(const std::function<bool(const CClientSeat&)>& lacksChips,
                                     bool chineseGame) {
    m_offerAwaitsHandEnd = false;
    cdm::IDataModelBasics* model = m_context.binding().modelParts().basics;
    gui::CGameDataHelperBase* helper = m_context.gameData();
    CClientGameStateBase latest;
    if (!model || !helper || !helper->copyLatestState(latest))
        return;
    const CTableInfoPermanent& table = m_context.table();
    const bool seated = latest.clientIdx < latest.seats.size();
    const CClientSeat* seat = seated ? &latest.seats[latest.clientIdx] : nullptr;
    const std::int64_t held = seat ? seat->stack + seat->bet : 0;
    // A club buy-in the player confirmed is on its way: no top-up and no second buy-in until
    // its chips are at the seat, when the club's hold ends.
    if (table.club != 0 && (m_clubPauseApplies || m_clubBuyInConfirmed)) {
        if (held > 0) {
            m_clubPauseApplies = false;
            m_clubBuyInConfirmed = false;
        }
        return;
    }
    const bool pending = model->pendingRequests().isRequestPendingWith(
        cdm::mtSitDown, table.tableId, "tableId", cdm::kBothDispatchers);
    // The automatic top-up to the table's remembered or the application's target.
    if (seat && canAddChips() && isBetweenHands(latest) && m_addChipsOfferGame == 0 &&
        (seat->flags & seat_flags::kNoTopUp) == 0 && !pending && !m_buyInBusy) {
        std::int64_t threshold = 0;
        if (topUpThreshold(threshold) && held < threshold && topUpStack())
            return;
    }
    // The offer: the add-chips dialog once the stack is gone.
    if (seat && canAddChips() && lacksChips(*seat) && isBetweenHands(latest) &&
        m_addChipsOfferGame == 0 && !m_buyInBusy) {
        if ((seat->flags & seat_flags::kNoTopUp) != 0)
            return;
        m_offerAwaitsHandEnd = !handEndShown(latest, helper->drawingState.get());
        if (m_offerAwaitsHandEnd)
            return;
        m_addChipsOfferGame = latest.gameId;
        m_attention.flash();
        offerAddChips();
        return;
    }
    // The offer goes once the player plays on with chips.
    if (m_addChipsOfferGame != 0 && seat && latest.gameId >= m_addChipsOfferGame) {
        const bool playing = latest.tableState == 1 || latest.tableState == 2 ||
                             (latest.tableState == 3 && !chineseGame);
        if (playing && (seat->flags & seat_flags::kDealt) != 0 &&
            (seat->flags & seat_flags::kSittingOut) == 0 && held > 0) {
            m_addChipsOfferGame = 0;
            m_addChipsOfferWaiting = false;
        }
    }
}

void CTableMoneyFlows::offerAddChips() {
    if (m_attention.anotherWindowActive()) {
        // The player plays at another table: no dialog pulls this one over it.
        m_addChipsOfferWaiting = true;
        return;
    }
    m_addChipsOfferWaiting = false;
    m_dialogs.post("openOfferedAddChips", [this] { openOfferedAddChips(); });
}

void CTableMoneyFlows::openOfferedAddChips() {
    if (m_addChipsOfferGame == 0 || seatCashDialog() || !canAddChips() || !m_kind.seatLacksChips())
        return;
    if (m_dialogs.boxUp()) {
        m_dialogs.armOfferWait();
        return;
    }
    openAddChipsDialog();
}

void CTableMoneyFlows::onTableActivated() {
    // An offer still standing; one the player no longer can take, or no longer needs (the
    // chips of his buy-in came meanwhile), goes without a box.
    if (!m_addChipsOfferWaiting)
        return;
    m_addChipsOfferWaiting = false;
    if (m_addChipsOfferGame != 0 && canAddChips() && m_kind.seatLacksChips())
        m_dialogs.post("openOfferedAddChips", [this] { openOfferedAddChips(); });
    else
        m_addChipsOfferGame = 0;
}

bool CTableMoneyFlows::topUpStack() {
    const auto& parts = m_context.binding().modelParts();
    cdm::IDataModelBasics* model = parts.basics;
    cc::CGameOptions* options = m_host.gameOptions();
    gui::CGameDataHelperBase* helper = m_context.gameData();
    CClientGameStateBase latest;
    if (!model || !helper || !helper->copyLatestState(latest) ||
        latest.clientIdx >= latest.seats.size())
        return false;
    const CTableInfoPermanent& table = m_context.table();
    const CClientSeat& seat = latest.seats[latest.clientIdx];
    const std::int64_t target = m_rememberedRebuy.applies() ? m_rememberedRebuy.amountBb
                                : options                   ? options->autoRebuyAmountInBb()
                                                            : 0;
    // A product beyond 64 bits is no amount to send.
    std::int64_t amount = 0;
    if (__builtin_mul_overflow(target, table.bigBlind, &amount))
        return false;
    amount -= seat.stack;
    if (amount <= 0)
        return false;
    const auto seatIdx = static_cast<std::int32_t>(latest.clientIdx);
    const void* requester = &m_context.requester();
    cdm::CCurrencyExchangeRateInfoEx rate;
    if (tableExchangeRate(amount, rate)) {
        // Paid in the account's currency: the whole amount, converted, must be there.
        const std::int32_t source =
            parts.currencies->getMoneyTypeOfCurrency(static_cast<std::int32_t>(rate.cf));
        std::int64_t converted = 0;
        if (!parts.accountQueries->convertAmount(amount, static_cast<char>(table.MT),
                                                 static_cast<char>(source), converted) ||
            parts.account->getBalance(source) < converted)
            return false;
        parts.tableRequests->requestAddSeatCash(table.tableId, m_context.entry(), seatIdx, amount,
                                                requester, true, rate.cf, rate.er, rate.prec);
        return true;
    }
    amount = std::min(amount, parts.account->getBalance(table.MT));
    if (amount <= 0)
        return false;
    parts.tableRequests->requestAddSeatCash(table.tableId, m_context.entry(), seatIdx, amount,
                                            requester);
    return true;
}

bool CTableMoneyFlows::tableExchangeRate(std::int64_t amount,
                                         cdm::CCurrencyExchangeRateInfoEx& rate) const {
    const auto& parts = m_context.binding().modelParts();
    const cdm::IDataModelBasics* model = parts.basics;
    if (!model)
        return false;
    CTableInfo table;
    static_cast<CTableInfoPermanent&>(table) = m_context.table();
    return parts.accountQueries->getTableExchangeRate(table, amount, rate);
}

bool CTableMoneyFlows::topUpThreshold(std::int64_t& threshold) const {
    bool enabled = false;
    std::int64_t limitBb = 0;
    if (m_rememberedRebuy.applies()) {
        enabled = m_rememberedRebuy.enabled;
        limitBb = m_rememberedRebuy.minLimitBb;
    } else if (const cc::CGameOptions* options = m_host.gameOptions()) {
        enabled = options->isAutoRebuyEnabled();
        limitBb = options->autoRebuyMinLimitInBb();
    }
    // A product beyond 64 bits is no threshold.
    return enabled && !__builtin_mul_overflow(limitBb, m_context.table().bigBlind, &threshold);
}

}  // namespace Zevaz::forms
