// A tournament table: the rebuys a player asks for (the checks and the questions before the
// request goes to the tournament's server), and the window's side of its level area.

#include <QPointer>

#include <algorithm>

#include "controls/form/Form.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/records/TableInfo.h"
#include "skins/loader/ResLoader.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/window/PokerPlayDialog.h"

#include <QPointer>
#include "table/window/TournamentCountdown.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {
constexpr std::int32_t kSharePrizeOn = 15;
constexpr std::int32_t kSharePrizeOff = 16;
constexpr std::int64_t kCountdownShownSeconds = 300;
constexpr int kStatusPollMs = 60000;
// The tournament commands of the automatic boxes, and the window's other command.
constexpr std::uint32_t kAutoRebuyOn = 1;
constexpr std::uint32_t kAutoRebuy2xOn = 2;
constexpr std::uint32_t kAutoRebuyOff = 3;
constexpr std::uint32_t kAutoAddOnOn = 4;
constexpr std::uint32_t kAutoAddOnOff = 5;
constexpr std::uint32_t kOtherCommand = 6;
}  // namespace

void CPokerPlayDialog::askRebuy(bool allowed, std::int32_t type, const CStringUtf8& question,
                                const CStringUtf8& refusal) {
    if (!allowed) {
        warningBox(getString(refusal), getCaption());
        return;
    }
    bool unused = false;
    // The question's loop runs the table's events: the window may be gone when it returns.
    const QPointer<QObject> alive(qtObject());
    if (messageBox(4, getString(question), getCaption(), true, false, CStringUtf8(), unused) !=
            scl::kBoxYes ||
        !alive)
        return;
    rebuyButtons().sendRebuy(type);
}

void CPokerPlayDialog::requestRebuy() {
    askRebuy(canRebuy(), CTableRebuyButtons::kRebuy, "confirmation-message.tournament.rebuy",
             "error-message.table.maynot-make-rebuy");
}

void CPokerPlayDialog::requestDoubleRebuy() {
    const char* question = hasString("confirmation-message.tournament.rebuy-2x")
                               ? "confirmation-message.tournament.rebuy-2x"
                               : "confirmation-message.tournament.rebuy";
    const char* refusal = hasString("error-message.table.maynot-make-rebuy-2x")
                              ? "error-message.table.maynot-make-rebuy-2x"
                              : "error-message.table.maynot-make-rebuy";
    askRebuy(canDoubleRebuy(), CTableRebuyButtons::kDoubleRebuy, question, refusal);
}

}  // namespace Zevaz::forms

// ---- the level labels and the countdown -----------------------------------------------------

namespace Zevaz::forms {

namespace {

// The break's countdown, one of the level labels the common window binds.
constexpr int kBreakTimeId = 11645;

bool isBlindsLetter(std::int32_t letter) {
    static constexpr char kLetters[] = "12346BCDEGHJOPQXY";
    for (const char c : kLetters)
        if (c != '\0' && c == letter)
            return true;
    return false;
}

}  // namespace

void applyLevelStandIns(CTournamentLevelInfo& level, std::int32_t letter, std::uint32_t tableFlags,
                        std::int64_t tableSmallBlind, std::int64_t tableBigBlind) {
    if (!isBlindsLetter(letter) || (tableFlags & table_flags::kAnteOnly) != 0)
        return;
    if (level.smallBlind > 0 && level.bigBlind > 0 && level.nextSmallBlind > 0 &&
        level.nextBigBlind > 0)
        return;
    if (level.smallBlind <= 0)
        level.smallBlind = tableSmallBlind > 0 ? tableSmallBlind : 1;
    if (level.bigBlind <= 0)
        level.bigBlind = tableBigBlind > 0 ? tableBigBlind : 1;
    level.nextSmallBlind = std::max(level.nextSmallBlind, level.smallBlind);
    level.nextBigBlind = std::max(level.nextBigBlind, level.bigBlind);
}

void CPokerPlayDialog::bindTournamentLabels() {
    for (scl::IStatic* label : {m_playTime.get(), m_lateRegistrationTime.get()})
        if (label->window().isCreated())
            label->window().destroyWindow();
    if (m_table.tour == 0)
        return;
    gui::CResLoader& loader = getResLoader();
    if (loader.hasNode(nodePath("/play_time")))
        loader.createStatic(this, -1, nodePath("/play_time"), 0x40, CStringUtf8(),
                            m_playTime.get());
    if (loader.hasNode(nodePath("/late_registration_time")))
        loader.createStatic(this, -1, nodePath("/late_registration_time"), 0x40, CStringUtf8(),
                            m_lateRegistrationTime.get());
    bindRebuyAndShareControls();
}

void CPokerPlayDialog::bindRebuyAndShareControls() {
    struct LabelDef {
        scl::IStatic* control;
        const char* path;
        int id;
        const char* textKey;
    };
    const LabelDef rebuyLabels[] = {
        {m_rebuyTimerTitle.get(), "/lbl-rebuy-timer-title", 11663, "dlg.table.lbl-rebuy-time-left"},
        {m_rebuyTimer.get(), "/lbl-rebuy-timer", 11664, nullptr},
        {m_rebuyNumberTitle.get(), "/lbl-rebuy-number-title", 11665,
         "dlg.tournament-lobby.lbl-rebuy-number"},
        {m_rebuyNumber.get(), "/lbl-rebuy-number", 11666, nullptr},
    };
    for (const auto& label : rebuyLabels)
        bindStatic(*label.control, label.path, label.id,
                   label.textKey ? getString(label.textKey) : CStringUtf8());
    bindBox("/chk-auto-rebuy", kAutoRebuyBox, getString("dlg.table.chk-auto-rebuy"), true);
    bindBox("/chk-auto-rebuy2x", kAutoRebuy2xBox, getString("dlg.table.chk-auto-rebuy2x"), true);
    bindBox("/chk-auto-addon", kAutoAddOnBox, getString("dlg.table.chk-auto-addon"), true);
    bindBox("/chk-share-prize", kSharePrizeBox, getString("dlg.table.chk-share-prize"), true);
    const bool share = box(kSharePrizeBox) != nullptr;
    const LabelDef shareLabels[] = {
        {m_sharePrizeComment.get(), "/lbl-share-prize-comment", 11712,
         "dlg.table.stat-share-prize-comment"},
        {m_sharePrize.get(), "/lbl-share-prize", 11713, nullptr},
        {m_readyToShareComment.get(), "/lbl-ready-to-share-prize-comment", 11714,
         "dlg.table.stat-ready-to-share-prize-comment"},
        {m_readyToShare.get(), "/lbl-ready-to-share-prize", 11715, nullptr},
    };
    for (const auto& label : shareLabels) {
        if (share)
            bindStatic(*label.control, label.path, label.id,
                       label.textKey ? getString(label.textKey) : CStringUtf8());
        else if (label.control->window().isCreated())
            label.control->window().destroyWindow();
    }
    // The box shows whether the player's seat already agreed to share.
    CClientGameStateBase latest;
    if (scl::ICheckBox* shareBox = box(kSharePrizeBox); shareBox && m_helper &&
                                                        m_helper->copyLatestState(latest) &&
                                                        latest.clientIdx < latest.seats.size())
        shareBox->setChecked((latest.seats[latest.clientIdx].flags & seat_flags::kSharesPrize) != 0,
                             false);
}

void CPokerPlayDialog::updateRebuyInfo() {
    cdm::CClientDataModel* model = dataModel();
    if (m_table.tour == 0 || !model || !m_helper || !windowExists())
        return;
    const bool timeLabels =
        m_playTime->window().isCreated() && m_lateRegistrationTime->window().isCreated();
    scl::IWindow* breakLabel = findChildById(kBreakTimeId);
    // A shown time label keeps the place.
    if (timeLabels && breakLabel &&
        (m_playTime->window().isVisible() || m_lateRegistrationTime->window().isVisible() ||
         breakLabel->isVisible()))
        return;
    const CTournamentInfoEx tournament = m_helper->tournamentInfo();
    if ((tournament.tournamentFlags & tournament_flags::kRebuys) == 0)
        return;
    const cdm::CTournamentEntryStatus entry =
        model->tournamentsStore().getEntryStatus(m_table.tour, m_entry);
    const bool allowed = entry.rebuyAllowedPersonal;
    const auto set = [](scl::IStatic& label, const CStringUtf8* text, bool shown) {
        if (!label.window().isCreated())
            return;
        if (text)
            label.window().setText(*text);
        label.window().show(shown);
    };
    if (allowed) {
        const CStringUtf8 number = tournament.numRebuyAllowed != 0
                                       ? CStringUtf8::fromInt64(entry.numberOfRebuyAllowed)
                                       : getString("dlg.tournament-lobby.lbl-rebuy-number-value");
        set(*m_rebuyNumber, &number, true);
    } else {
        set(*m_rebuyNumber, nullptr, false);
    }
    set(*m_rebuyNumberTitle, nullptr, allowed);
    const bool eligible = model->loggedInPlayerId() != 0 && isClientSeated();
    showBox(kAutoRebuyBox, allowed && eligible);
    showBox(kAutoRebuy2xBox,
            (tournament.tournamentFlags & tournament_flags::kDoubleRebuys) != 0 && allowed &&
                eligible && (tournament.numRebuyAllowed == 0 || entry.numberOfRebuyAllowed > 1));
    const std::int64_t left = std::max(
        0, entry.rebuySecondsLeft(static_cast<cdm::TournamentTime>(model->tournamentTimeNow())));
    if (allowed) {
        if (m_rebuyTimerTitle->window().isCreated())
            m_rebuyTimerTitle->window().setText(getString("dlg.table.lbl-rebuy-time-left"));
        if (m_rebuyTimer->window().isCreated())
            m_rebuyTimer->window().setText(formatDurationShort(left, *this));
    }
    // Far from its end the rebuy countdown leaves the place to the time labels.
    if (!(timeLabels && left > kCountdownShownSeconds)) {
        set(*m_rebuyTimerTitle, nullptr, allowed);
        set(*m_rebuyTimer, nullptr, allowed);
    }
    if ((tournament.tournamentFlags & tournament_flags::kAddOn) != 0)
        showBox(kAutoAddOnBox, (entry.isRebuyPeriodActive ||
                                (entry.isAddonPeriodActive && entry.addonAllowedPersonal)) &&
                                   eligible);
    // While the tournament seats or runs, the entry's status is asked for every minute; armed
    // once, so that the calls of every second do not put its tick off.
    if (tournament.state == 'R' || tournament.state == 'S') {
        if (!findTimer(kRebuyInfoTimer))
            setTimer(kRebuyInfoTimer, kStatusPollMs, true);
    } else {
        killTimer(kRebuyInfoTimer);
    }
}

void CPokerPlayDialog::onAutoRebuyBoxClicked(int id, bool checked) {
    cdm::CClientDataModel* model = dataModel();
    if (!model || m_table.tour == 0)
        return;
    std::uint32_t command = 0;
    if (id == kAutoRebuyBox) {
        command = checked ? kAutoRebuyOn : kAutoRebuyOff;
        // One automatic rebuy at a time: the double one goes off, without its own command.
        if (checked)
            setBoxChecked(kAutoRebuy2xBox, false);
    } else if (id == kAutoRebuy2xBox) {
        command = checked ? kAutoRebuy2xOn : kAutoRebuyOff;
        if (checked)
            setBoxChecked(kAutoRebuyBox, false);
    } else if (id == kAutoAddOnBox) {
        command = checked ? kAutoAddOnOn : kAutoAddOnOff;
    } else {
        return;
    }
    model->requestTournamentPlayerCommand(m_table.tour, m_entry, command,
                                          static_cast<const gui::IZevazDialog*>(this));
    // The boxes wait for the result.
    for (const int boxId : {kAutoRebuyBox, kAutoRebuy2xBox, kAutoAddOnBox})
        if (scl::ICheckBox* control = box(boxId))
            control->window().setEnabled(false);
}

void CPokerPlayDialog::onTournamentCommandResult(const cdm::CNotification& notification,
                                                 bool done) {
    if (notification.requester() != static_cast<const gui::IZevazDialog*>(this))
        return;
    const auto command = static_cast<std::uint32_t>(notification.intParam());
    if (done && command == kOtherCommand) {
        if (cdm::CClientDataModel* model = dataModel())
            model->requestPlayerInTournamentStatus(m_table.tour, m_entry,
                                                   static_cast<const gui::IZevazDialog*>(this));
    }
    if (!done) {
        // The server kept the old choice: the clicked box shows it again.
        switch (command) {
            case kAutoRebuyOn:
                setBoxChecked(kAutoRebuyBox, false);
                break;
            case kAutoRebuy2xOn:
                setBoxChecked(kAutoRebuy2xBox, false);
                break;
            case kAutoRebuyOff:
                setBoxChecked(kAutoRebuyBox, true);
                break;
            case kAutoAddOnOn:
                setBoxChecked(kAutoAddOnBox, false);
                break;
            case kAutoAddOnOff:
                setBoxChecked(kAutoAddOnBox, true);
                break;
            default:
                break;
        }
    }
    for (const int boxId : {kAutoRebuyBox, kAutoRebuy2xBox, kAutoAddOnBox})
        if (scl::ICheckBox* control = box(boxId))
            control->window().setEnabled(true);
}

bool CPokerPlayDialog::isSharedPrizeOffered() const {
    cdm::CClientDataModel* model = dataModel();
    if (m_table.tour == 0 || !model || !m_helper)
        return false;
    return model->tournamentsStore().getEntryStatus(m_table.tour, m_entry).sharedPrizeAvaliable &&
           isClientSeated() && !isPlayerAway() &&
           !(m_helper->isClientInCurrentHand(true) && m_helper->isClientToAct());
}

void CPokerPlayDialog::updatePrizeSharing() {
    cdm::CClientDataModel* model = dataModel();
    if (m_table.tour == 0 || !model || !m_helper || !windowExists())
        return;
    const cdm::CTournamentEntryStatus entry =
        model->tournamentsStore().getEntryStatus(m_table.tour, m_entry);
    const CClientGameStateBase& state = *m_helper->drawingState;
    const bool offered = isSharedPrizeOffered();
    CStringUtf8 ready;
    CStringUtf8 amount;
    if (offered) {
        int agreed = 0;
        int occupied = 0;
        for (const CClientSeat& seat : state.seats) {
            if (!seat.isOccupied())
                continue;
            ++occupied;
            if ((seat.flags & seat_flags::kSharesPrize) != 0)
                ++agreed;
        }
        ready =
            fillPlaceholders(getString("dlg.table.stat-ready-to-share-prize"),
                             {CStringUtf8::fromInt64(agreed), CStringUtf8::fromInt64(occupied)});
        amount = utils::formatFunds(entry.sharedPrizeAmount, m_helper->tournamentInfo().MT);
    }
    if (scl::ICheckBox* shareBox = box(kSharePrizeBox))
        shareBox->window().show(offered);
    for (scl::IStatic* label : {m_sharePrizeComment.get(), m_sharePrize.get(),
                                m_readyToShareComment.get(), m_readyToShare.get()})
        if (label->window().isCreated())
            label->window().show(offered);
    if (m_readyToShare->window().isCreated())
        m_readyToShare->window().setText(ready);
    if (m_sharePrize->window().isCreated())
        m_sharePrize->window().setText(amount);
    updateAutoActionCheckboxes();
}

void CPokerPlayDialog::onSharePrizeToggled(bool checked) {
    sendCommand(checked ? kSharePrizeOn : kSharePrizeOff);
}

// The window as its tournament level area sees it.
class CPokerPlayDialog::CLevelHost : public ITableTournamentLevelHost {
public:
    explicit CLevelHost(CPokerPlayDialog& window) : m_window(window) {}
    cdm::CClientDataModel* readyModel() const override {
        return m_window.m_helper && m_window.windowExists() ? m_window.dataModel() : nullptr;
    }
    std::uint32_t tournamentId() const override { return m_window.m_table.tour; }
    std::uint32_t playerEntry() const override { return m_window.m_entry; }
    CTournamentInfoEx tournament() const override { return m_window.m_helper->tournamentInfo(); }
    std::int32_t gameType() const override { return m_window.currentGameType(); }
    std::uint32_t tableFlags() const override { return m_window.m_table.tableFlags; }
    std::int64_t tableSmallBlind() const override { return m_window.m_table.smallBlind; }
    std::int64_t tableBigBlind() const override { return m_window.m_table.bigBlind; }
    std::int32_t pauseType() const override {
        return m_window.m_helper->drawingState->tablePauseType;
    }
    const ILocalizedTexts& texts() const override { return m_window; }
    scl::IWindow* levelLabel(int id) const override { return m_window.findChildById(id); }
    scl::IWindow* playTimeLabel() const override { return &m_window.m_playTime->window(); }
    scl::IWindow* lateRegistrationLabel() const override {
        return &m_window.m_lateRegistrationTime->window();
    }
    scl::IWindow* rebuyTimerTitle() const override { return &m_window.m_rebuyTimerTitle->window(); }
    scl::IWindow* rebuyTimer() const override { return &m_window.m_rebuyTimer->window(); }
    void runStakesTimer(bool on) override {
        if (on)
            m_window.setTimer(kStakesTimer, 1000, true);
        else
            m_window.killTimer(kStakesTimer);
    }
    void updateRebuyInfo() override { m_window.updateRebuyInfo(); }
    void updatePrizeSharing() override { m_window.updatePrizeSharing(); }

private:
    CPokerPlayDialog& m_window;
};

void CPokerPlayDialog::makeTournamentLevel() {
    m_levelHost = std::make_unique<CLevelHost>(*this);
    m_tournamentLevel = std::make_unique<CTableTournamentLevel>(*m_levelHost);
}

void CPokerPlayDialog::updateStakesTexts() {
    m_tournamentLevel->updateStakesTexts();
}

}  // namespace Zevaz::forms
