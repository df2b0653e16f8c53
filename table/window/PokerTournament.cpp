// A tournament table: the window's side of its level area and of its rebuy and prize-sharing
// area.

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
#include "table/window/PokerPlayDialogParts.h"
#include "table/window/TableAwayState.h"
#include "table/window/TournamentCountdown.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {
constexpr std::int32_t kSharePrizeOn = 15;
constexpr std::int32_t kSharePrizeOff = 16;
}  // namespace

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
    for (scl::IStatic* label :
         {m_pokerParts->playTime.get(), m_pokerParts->lateRegistrationTime.get()})
        if (label->window().isCreated())
            label->window().destroyWindow();
    if (m_table.tour == 0)
        return;
    gui::CResLoader& loader = getResLoader();
    if (loader.hasNode(nodePath("/play_time")))
        loader.createStatic(this, -1, nodePath("/play_time"), 0x40, CStringUtf8(),
                            m_pokerParts->playTime.get());
    if (loader.hasNode(nodePath("/late_registration_time")))
        loader.createStatic(this, -1, nodePath("/late_registration_time"), 0x40, CStringUtf8(),
                            m_pokerParts->lateRegistrationTime.get());
    bindRebuyAndShareControls();
}

void CPokerPlayDialog::bindRebuyAndShareControls() {
    struct LabelDef {
        scl::IStatic* control;
        const char* path;
        int id;
        const char* textKey;
    };
    bindBox("/chk-auto-rebuy", kAutoRebuyBox, getString("dlg.table.chk-auto-rebuy"), true);
    bindBox("/chk-auto-rebuy2x", kAutoRebuy2xBox, getString("dlg.table.chk-auto-rebuy2x"), true);
    bindBox("/chk-auto-addon", kAutoAddOnBox, getString("dlg.table.chk-auto-addon"), true);
    bindBox("/chk-share-prize", kSharePrizeBox, getString("dlg.table.chk-share-prize"), true);
    const bool share = box(kSharePrizeBox) != nullptr;
    const LabelDef shareLabels[] = {
        {&rebuyArea().sharePrizeComment(), "/lbl-share-prize-comment", 11712,
         "dlg.table.stat-share-prize-comment"},
        {&rebuyArea().sharePrize(), "/lbl-share-prize", 11713, nullptr},
        {&rebuyArea().readyToShareComment(), "/lbl-ready-to-share-prize-comment", 11714,
         "dlg.table.stat-ready-to-share-prize-comment"},
        {&rebuyArea().readyToShare(), "/lbl-ready-to-share-prize", 11715, nullptr},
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

void CPokerPlayDialog::onSharePrizeToggled(bool checked) {
    sendCommand(checked ? kSharePrizeOn : kSharePrizeOff);
}

// The window as its tournament level area sees it.
class CPokerPlayDialog::CPokerParts::CLevelHost : public ITableTournamentLevelHost {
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
    scl::IWindow* playTimeLabel() const override {
        return &m_window.m_pokerParts->playTime->window();
    }
    scl::IWindow* lateRegistrationLabel() const override {
        return &m_window.m_pokerParts->lateRegistrationTime->window();
    }
    scl::IWindow* rebuyTimerTitle() const override {
        return &m_window.rebuyArea().rebuyTimerTitle().window();
    }
    scl::IWindow* rebuyTimer() const override {
        return &m_window.rebuyArea().rebuyTimer().window();
    }
    void runStakesTimer(bool on) override {
        if (on)
            m_window.setTimer(kStakesTimer, 1000, true);
        else
            m_window.killTimer(kStakesTimer);
    }
    void updateRebuyInfo() override { m_window.updateRebuyInfo(); }
    void updatePrizeSharing() override { m_window.rebuyArea().updatePrizeSharing(); }

private:
    CPokerPlayDialog& m_window;
};

void CPokerPlayDialog::CPokerParts::makeTournamentLevel(CPokerPlayDialog& window) {
    levelHost = std::make_unique<CPokerParts::CLevelHost>(window);
    tournamentLevel = std::make_unique<CTableTournamentLevel>(*levelHost);
}

void CPokerPlayDialog::updateStakesTexts() {
    m_pokerParts->tournamentLevel->updateStakesTexts();
}

void CPokerPlayDialog::refillChatWindow() {
    m_pokerParts->tableChat->refillChatWindow();
}

CPokerActionAreaBoxes* CPokerPlayDialog::ownTournamentBoxes() {
    return m_pokerParts->actionBoxes.get();
}

bool CPokerPlayDialog::levelTimeLabelsExist() const {
    return m_pokerParts->playTime->window().isCreated() &&
           m_pokerParts->lateRegistrationTime->window().isCreated();
}

bool CPokerPlayDialog::levelTimeLabelShown() const {
    scl::IWindow* breakLabel = findChildById(kBreakTimeId);
    return breakLabel &&
           (m_pokerParts->playTime->window().isVisible() ||
            m_pokerParts->lateRegistrationTime->window().isVisible() || breakLabel->isVisible());
}

}  // namespace Zevaz::forms
