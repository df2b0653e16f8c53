/*
 * Draws a tournament table's rebuy and prize-sharing controls and turns clicks on the automatic
 * boxes into tournament commands. updateRebuyInfo() and updatePrizeSharing() read the entry's
 * status from the tournaments store and the drawn state from the binding on each call; the area
 * keeps no copy of either. A click sends its command and disables the three automatic boxes, and
 * onTournamentCommandResult() enables them again, so the result has to be passed on to the area
 * for the boxes to work again. The requester sent with the command is what ties the result to this
 * window.
 */
#include "table/window/TableRebuyArea.h"

#include <algorithm>

#include "controls/checkbox/CheckBox.h"
#include "controls/static/Static.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/records/TournamentInfo.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/window/TableBinding.h"
#include "table/window/TablePlayParts.h"
#include "table/window/TableTournamentLevel.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {
// In seconds. Where time labels exist, 301 seconds left do not bring the countdown up, while 300
// do; without time labels the limit plays no part.
constexpr std::int64_t kCountdownShownSeconds = 300;
// The tournament commands of the automatic boxes, and the window's other command.
constexpr std::uint32_t kAutoRebuyOn = 1;
constexpr std::uint32_t kAutoRebuy2xOn = 2;
// Sent when either rebuy box is unticked: the two share one off command.
constexpr std::uint32_t kAutoRebuyOff = 3;
constexpr std::uint32_t kAutoAddOnOn = 4;
constexpr std::uint32_t kAutoAddOnOff = 5;
constexpr std::uint32_t kOtherCommand = 6;
}  // namespace

// makeLabel is called once for each of the eight labels and is not kept. The label objects exist
// from here on, but their windows may not, which is why isCreated() is tested before a label's
// window is used.
CTableRebuyArea::CTableRebuyArea(ITableRebuyAreaHost& host, const gui::CTableBinding& binding,
                                 const ILocalizedTexts& texts, const CTableTournamentLevel& level,
                                 const CTablePlayParts& kind,
                                 const std::function<std::unique_ptr<scl::IStatic>()>& makeLabel)
    : m_host(host),
      m_binding(binding),
      m_texts(texts),
      m_level(level),
      m_kind(kind),
      m_rebuyTimerTitle(makeLabel()),
      m_rebuyTimer(makeLabel()),
      m_rebuyNumberTitle(makeLabel()),
      m_rebuyNumber(makeLabel()),
      m_sharePrizeComment(makeLabel()),
      m_sharePrize(makeLabel()),
      m_readyToShareComment(makeLabel()),
      m_readyToShare(makeLabel()) {}

// Defined here because the header only forward-declares IStatic, and destroying a unique_ptr needs
// the complete type.
CTableRebuyArea::~CTableRebuyArea() = default;

bool CTableRebuyArea::hasGameData() const {
    return m_binding.gameData() != nullptr;
}

// False without game data, so a caller needs no test of its own. Being to act counts only in a
// hand the player is in.
bool CTableRebuyArea::isClientToAct() const {
    const gui::CGameDataHelperBase* helper = m_binding.gameData();
    return helper && helper->isClientInCurrentHand(true) && helper->isClientToAct();
}

// Works everything out afresh, so it can be called as often as the window likes. Off a tournament,
// or before the model, the game data or the window exists, it changes nothing.
void CTableRebuyArea::updateRebuyInfo() {
    const auto& parts = m_binding.modelParts();
    cdm::IDataModelBasics* model = parts.basics;
    const std::uint32_t id = m_binding.table().tour;
    if (id == 0 || !model || !hasGameData() || !m_host.windowExists())
        return;
    // Leaving because of a shown time label skips all that follows, not just the countdown: the
    // boxes, the rebuy number and the poll stay as the previous call left them.
    const bool timeLabels = m_level.timeLabelsExist();
    // A shown time label keeps the place.
    if (timeLabels && m_level.timeLabelShown())
        return;
    const CTournamentInfoEx tournament = m_binding.gameData()->tournamentInfo();
    if ((tournament.tournamentFlags & tournament_flags::kRebuys) == 0)
        return;
    const cdm::CTournamentEntryStatus entry =
        parts.tournamentsStore->getEntryStatus(id, m_binding.entry());
    const bool allowed = entry.rebuyAllowedPersonal;
    // A null text keeps the one the label already has, as with the number's title, whose text is
    // given when the label is bound. A label without a window is passed over.
    const auto set = [](scl::IStatic& label, const CStringUtf8* text, bool shown) {
        if (!label.window().isCreated())
            return;
        if (text)
            label.window().setText(*text);
        label.window().show(shown);
    };
    const ILocalizedTexts& texts = m_texts;
    if (allowed) {
        // A tournament limit of zero is taken as no limit, here and for the double rebuy box: a
        // fixed text then replaces the number. With a limit of 3 and one rebuy left to this entry,
        // the label reads 1.
        const CStringUtf8 number =
            tournament.numRebuyAllowed != 0
                ? CStringUtf8::fromInt64(entry.numberOfRebuyAllowed)
                : texts.getString("dlg.tournament-lobby.lbl-rebuy-number-value");
        set(*m_rebuyNumber, &number, true);
    } else {
        set(*m_rebuyNumber, nullptr, false);
    }
    set(*m_rebuyNumberTitle, nullptr, allowed);
    // The allowance belongs to the entry; the boxes also need a known current player who sits at
    // the table.
    const bool eligible = model->currentPlayerId() != 0 && m_host.isClientSeated();
    m_host.showBox(kAutoRebuyBox, allowed && eligible);
    // A double rebuy takes two from a limited count: with 2 left the box is shown, with 1 it is
    // hidden while the single one stays.
    m_host.showBox(kAutoRebuy2xBox,
                   (tournament.tournamentFlags & tournament_flags::kDoubleRebuys) != 0 && allowed &&
                       eligible &&
                       (tournament.numRebuyAllowed == 0 || entry.numberOfRebuyAllowed > 1));
    // Held at zero, so a period that has run out does not show a negative time.
    const std::int64_t left = std::max(
        0, entry.rebuySecondsLeft(static_cast<cdm::TournamentTime>(parts.tournamentTimeNow())));
    // The texts are set even when the countdown is not brought up below, so they are current by
    // the time it is.
    if (allowed) {
        if (m_rebuyTimerTitle->window().isCreated())
            m_rebuyTimerTitle->window().setText(texts.getString("dlg.table.lbl-rebuy-time-left"));
        if (m_rebuyTimer->window().isCreated())
            m_rebuyTimer->window().setText(formatDurationShort(left, texts));
    }
    // Far from its end the rebuy countdown leaves the place to the time labels.
    if (!(timeLabels && left > kCountdownShownSeconds)) {
        set(*m_rebuyTimerTitle, nullptr, allowed);
        set(*m_rebuyTimer, nullptr, allowed);
    }
    // Without add-ons in the tournament the box is left untouched. With them it is shown all
    // through the rebuy period, before the add-on period starts; in the add-on period itself the
    // entry's own allowance is needed too.
    if ((tournament.tournamentFlags & tournament_flags::kAddOn) != 0)
        m_host.showBox(kAutoAddOnBox, (entry.isRebuyPeriodActive ||
                                       (entry.isAddonPeriodActive && entry.addonAllowedPersonal)) &&
                                          eligible);
    // While the tournament seats or runs, the entry's status is asked for every minute; armed
    // once, so that the calls of every second do not put its tick off.
    m_host.pollEntryStatus(tournament.state == 'R' || tournament.state == 'S');
}

// The store's word alone is not enough: the player must be seated, not away and not to act. The
// offer is therefore withdrawn during his own turn and may return with an update after it.
bool CTableRebuyArea::isSharedPrizeOffered() const {
    const auto& parts = m_binding.modelParts();
    cdm::IDataModelBasics* model = parts.basics;
    const std::uint32_t id = m_binding.table().tour;
    if (id == 0 || !model || !hasGameData())
        return false;
    return parts.tournamentsStore->getEntryStatus(id, m_binding.entry()).sharedPrizeAvaliable &&
           m_host.isClientSeated() && !m_host.isPlayerAway() && !isClientToAct();
}

void CTableRebuyArea::updatePrizeSharing() {
    const auto& parts = m_binding.modelParts();
    cdm::IDataModelBasics* model = parts.basics;
    const std::uint32_t id = m_binding.table().tour;
    if (id == 0 || !model || !hasGameData() || !m_host.windowExists())
        return;
    const cdm::CTournamentEntryStatus entry =
        parts.tournamentsStore->getEntryStatus(id, m_binding.entry());
    // Decided once, so that the box, the labels and the count agree within one call.
    const bool offered = isSharedPrizeOffered();
    CStringUtf8 ready;
    CStringUtf8 amount;
    if (offered) {
        // Empty seats count in neither number: with six seats taken and four of those players
        // agreed, the text is filled with 4 and then 6, whatever the size of the table.
        int agreed = 0;
        int occupied = 0;
        for (const CClientSeat& seat : (*m_binding.gameData()->drawingState).seats) {
            if (!seat.isOccupied())
                continue;
            ++occupied;
            if ((seat.flags & seat_flags::kSharesPrize) != 0)
                ++agreed;
        }
        ready =
            fillPlaceholders(m_texts.getString("dlg.table.stat-ready-to-share-prize"),
                             {CStringUtf8::fromInt64(agreed), CStringUtf8::fromInt64(occupied)});
        amount =
            utils::formatFunds(entry.sharedPrizeAmount, m_binding.gameData()->tournamentInfo().MT);
    }
    // Null where the skin has no such box; the labels are handled all the same.
    if (scl::ICheckBox* shareBox = m_host.box(kSharePrizeBox))
        shareBox->window().show(offered);
    for (scl::IStatic* label : {m_sharePrizeComment.get(), m_sharePrize.get(),
                                m_readyToShareComment.get(), m_readyToShare.get()})
        if (label->window().isCreated())
            label->window().show(offered);
    // Without an offer both strings are still empty, so the labels just hidden lose their old
    // figures as well.
    if (m_readyToShare->window().isCreated())
        m_readyToShare->window().setText(ready);
    if (m_sharePrize->window().isCreated())
        m_sharePrize->window().setText(amount);
    // Runs last, and also when nothing is offered, so that the pre-action boxes follow the end of
    // an offer as well as its start.
    m_kind.updatePreActions();
}

void CTableRebuyArea::enableAutoBoxes(bool enabled) {
    for (const int boxId : {kAutoRebuyBox, kAutoRebuy2xBox, kAutoAddOnBox})
        if (scl::ICheckBox* control = m_host.box(boxId))
            control->window().setEnabled(enabled);
}

// Here checked is the box's state after the click. Without a model or off a tournament nothing is
// sent, and the boxes stay enabled.
void CTableRebuyArea::onAutoBoxClicked(int id, bool checked) {
    const auto& parts = m_binding.modelParts();
    cdm::IDataModelBasics* model = parts.basics;
    if (!model || m_binding.table().tour == 0)
        return;
    std::uint32_t command = 0;
    if (id == kAutoRebuyBox) {
        command = checked ? kAutoRebuyOn : kAutoRebuyOff;
        // One automatic rebuy at a time: the double one goes off, without its own command.
        if (checked)
            m_host.setBoxChecked(kAutoRebuy2xBox, false);
    } else if (id == kAutoRebuy2xBox) {
        command = checked ? kAutoRebuy2xOn : kAutoRebuyOff;
        if (checked)
            m_host.setBoxChecked(kAutoRebuyBox, false);
    } else if (id == kAutoAddOnBox) {
        command = checked ? kAutoAddOnOn : kAutoAddOnOff;
    } else {
        // An id that is none of the three leaves before anything is sent or disabled.
        return;
    }
    parts.tournamentRequests->requestTournamentPlayerCommand(
        m_binding.table().tour, m_binding.entry(), command, m_host.requester());
    // The boxes wait for the result.
    enableAutoBoxes(false);
}

void CTableRebuyArea::onTournamentCommandResult(const cdm::CNotification& notification, bool done) {
    const auto& parts = m_binding.modelParts();
    // Results of commands sent by other requesters are dropped first, so they cannot enable boxes
    // that still wait for this window's own result.
    if (notification.requester() != m_host.requester())
        return;
    // The command comes back with the notification, so nothing about the click has to be
    // remembered in between.
    const auto command = static_cast<std::uint32_t>(notification.intParam());
    // This command is not sent by the area's boxes. Its success may have changed the entry, so the
    // status is asked for anew.
    if (done && command == kOtherCommand) {
        if (cdm::IDataModelBasics* model = parts.basics)
            parts.tournamentRequests->requestPlayerInTournamentStatus(
                m_binding.table().tour, m_binding.entry(), m_host.requester());
    }
    if (!done) {
        // The server kept the old choice: the clicked box shows it again.
        switch (command) {
            case kAutoRebuyOn:
                m_host.setBoxChecked(kAutoRebuyBox, false);
                break;
            case kAutoRebuy2xOn:
                m_host.setBoxChecked(kAutoRebuy2xBox, false);
                break;
            case kAutoRebuyOff:
                m_host.setBoxChecked(kAutoRebuyBox, true);
                break;
            case kAutoAddOnOn:
                m_host.setBoxChecked(kAutoAddOnBox, false);
                break;
            case kAutoAddOnOff:
                m_host.setBoxChecked(kAutoAddOnBox, true);
                break;
            default:
                break;
        }
    }
    // Reached on success and on failure alike; after a success the boxes already show the new
    // choice.
    enableAutoBoxes(true);
}

}  // namespace Zevaz::forms
