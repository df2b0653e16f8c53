// The poker window's option boxes: which show after each step, what a click on one does, the
// pre-action boxes' hold on the window, and the record that carries the boxes' states to
// another table's window.

#include <algorithm>

#include "base/logging/Logger.h"
#include "config/MiniConfig.h"
#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "datamodel/model/ClientDataModel.h"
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

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Client.Table");

bool isStud(std::int32_t letter) {
    return letter == 'S' || letter == 'T' || letter == 'R';
}

// The boxes of the carried record that the poker window keeps, by record index.
struct RecordEntry {
    std::size_t index;
    int id;
    const char* name;
};
constexpr RecordEntry kRecordEntries[] = {
    {1, CPokerPlayDialog::kSitOutNextBigBlindBox, "chksitoutnextbb"},
    {3, CPokerPlayDialog::kAnteBox, "chkante"},
    {4, CPokerPlayDialog::kBlindBox, "chkblind"},
    {5, CPokerPlayDialog::kWaitBigBlindBox, "chkwaitbb"},
    {6, CPokerPlayDialog::kMuckBox, "chkmuck"},
    {7, CPokerPlayDialog::kRunItTwiceBox, "chk-run-it-twice"},
    {8, CPokerPlayDialog::kBankUpBox, "chk-bank-up"},
    {9, CPokerPlayDialog::kCheckFoldBox, "chkcheckfold"},
    {10, CPokerPlayDialog::kFoldBox, "chkfold"},
    {11, CPokerPlayDialog::kCheckCallAnyBox, "chkcheckcallany"},
    {12, CPokerPlayDialog::kCheckCallBox, "chkcheckcall"},
    {13, CPokerPlayDialog::kBetRaiseAnyBox, "chkbetraiseany"},
    {14, CPokerPlayDialog::kBetRaiseBox, "chkbetraise"},
    {15, CPokerPlayDialog::kStandPatBox, "chkstandpat"},
    {16, CPokerPlayDialog::kAutoRebuyBox, "chk-auto-rebuy"},
    {17, CPokerPlayDialog::kAutoRebuy2xBox, "chk-auto-rebuy2x"},
    {18, CPokerPlayDialog::kAutoAddOnBox, "chk-auto-addon"},
    {20, CPokerPlayDialog::kSharePrizeBox, "chk-share-prize"},
    {21, CPokerPlayDialog::kStraddleBox, "chk-straddle"},
};

bool seatedIn(const CClientGameStateBase& state) {
    return state.clientIdx < state.seats.size();
}

}  // namespace

// ---- box helpers ---------------------------------------------------------------------------

void CPokerPlayDialog::setWaitForBigBlind(bool wait) {
    m_pokerParts->actionBoxes->setChecked(kWaitBigBlindBox, wait);
    if (m_pokerParts->waitBigBlindHelp->window().isCreated())
        m_pokerParts->waitBigBlindHelp->window().setText(waitForBigBlindHelp(wait));
}

CStringUtf8 CPokerPlayDialog::waitForBigBlindHelp(bool wait) const {
    return getString(wait ? "dlg.table.label-wait-bb-help.on" : "dlg.table.label-wait-bb-help.off");
}

// ---- which boxes show ----------------------------------------------------------------------

bool CPokerPlayDialog::updateAwayState() {
    // Read before the common step, which shows the back button to the player now away: on that
    // change the wait-BB box is made usable again.
    const bool backShown = awayState().backButton().window().isVisible();
    const bool notSeatedHere = CTableDialogCommon::updateAwayState();
    if (!notSeatedHere && !backShown && awayState().isPlayerAway())
        if (scl::ICheckBox* waitBigBlind = m_pokerParts->actionBoxes->box(kWaitBigBlindBox))
            waitBigBlind->window().setEnabled(true);
    return notSeatedHere;
}

bool CPokerPlayDialog::isStraddleChoiceOffered() const {
    const auto latest = latestState();
    return m_table.tour == 0 && isBlindsGameType(currentGameType()) &&
           (m_table.tableFlags & table_flags::kStraddle) != 0 && latest && seatedIn(*latest);
}

bool CPokerPlayDialog::isWaitForBigBlindActive() const {
    cdm::CClientDataModel* model = dataModel();
    const bool enabled =
        !model || model->clientConfig().get(&CMiniConfigValues::WaitBBActionEnabled);
    return enabled && m_pokerParts->actionBoxes->checked(kWaitBigBlindBox) &&
           m_pokerParts->actionBoxes->shown(kWaitBigBlindBox);
}

void CPokerPlayDialog::updateTableCheckBoxes() {
    if (!m_helper || !windowExists())
        return;
    const CClientGameStateBase& drawn = *m_helper->drawingState;
    const bool seated = seatedIn(drawn);
    const CClientSeat* client = seated ? &drawn.seats[drawn.clientIdx] : nullptr;
    const bool present = client && !(client->flags & seat_flags::kSittingOut);
    const bool inHand = client && (client->flags & seat_flags::kDealt);
    const bool toAct = m_helper->isClientToAct();
    const std::int32_t letter = currentGameType();
    const bool chinese = isChineseGameType(letter);
    const bool cash = m_table.tour == 0;
    const bool blindOptions = (m_table.tableFlags & table_flags::kAnteOnly) == 0 && letter != 'K';
    cdm::CClientDataModel* model = dataModel();
    const auto config = [&](bool CMiniConfigValues::*member, bool fallback) {
        return model ? model->clientConfig().get(member) : fallback;
    };

    // 1. Sit out at the next big blind.
    if (box(kSitOutNextBigBlindBox)) {
        if (!cash) {
            m_pokerParts->actionBoxes->show(kSitOutNextBigBlindBox, false);
        } else if (seated && present && isBlindsGameType(letter) && blindOptions) {
            m_pokerParts->actionBoxes->show(kSitOutNextBigBlindBox, true);
        } else {
            m_pokerParts->actionBoxes->show(kSitOutNextBigBlindBox, false);
            m_pokerParts->actionBoxes->setChecked(kSitOutNextBigBlindBox, false);
        }
    }
    // 2. Sitting out from the next hand, wherever the player is at the table; a Chinese table
    // offers it only when its play goes on from hand to hand.
    if (scl::ICheckBox& sitOut = commonControls().sitOutBox(); sitOut.window().isCreated()) {
        const bool offered =
            seated && present && (!chinese || m_table.chineseContinuousPlay == 'E');
        if (sitOut.window().isVisible() != offered)
            sitOut.window().show(offered);
        if (!offered)
            sitOut.setChecked(false, false);
    }
    // 3. Blinds and waiting for the big blind.
    bool blinds = cash && seated && present && !isStud(letter) && !chinese && blindOptions;
    if (blinds && m_pokerParts->hideCheckBoxesOnAction) {
        const bool quiet = inHand ? (!toAct && option(gui::goAutoPostBlinds) && drawn.roundN == 0 &&
                                     !(client->flags & seat_flags::kHasBet))
                                  : (drawn.tableState == 0 || drawn.tableState == 3);
        blinds = quiet && !m_pokerParts->preActions->isAutoActionTime();
    }
    auto hideWait = [&] {
        m_pokerParts->actionBoxes->show(kWaitBigBlindBox, false);
        if (m_pokerParts->waitBigBlindHelp->window().isCreated())
            m_pokerParts->waitBigBlindHelp->window().show(false);
    };
    if (!blinds) {
        m_pokerParts->actionBoxes->show(kBlindBox, false);
        hideWait();
    } else {
        m_pokerParts->actionBoxes->show(kBlindBox, true);
        m_pokerParts->actionBoxes->setChecked(kBlindBox, option(gui::goAutoPostBlinds));
        const auto latestPtr = latestState();
        const CClientGameStateBase& l = latestPtr ? *latestPtr : drawn;
        const bool lSeated = seatedIn(l);
        const CClientSeat* lc = lSeated ? &l.seats[l.clientIdx] : nullptr;
        const auto playing = [](const CClientSeat& s) {
            return (s.flags & seat_flags::kHasBet) || s.bet > 0 || s.cards.cardCount() > 0;
        };
        bool someoneHasTwo = false;
        for (const CClientSeat& s : l.seats)
            someoneHasTwo =
                someoneHasTwo || ((s.flags & seat_flags::kDealt) && s.cards.cardCount() >= 2);
        bool hide = false;
        if (lc && l.tableState == 1 && (lc->flags & seat_flags::kDealt) &&
            ((lc->flags & seat_flags::kHasBet) || (client && client->bet > 0) ||
             (client && client->cards.cardCount() > 0)))
            hide = true;
        else if (!config(&CMiniConfigValues::WaitBBActionEnabled, true))
            hide = true;
        else if (!drawn.availableActions.empty() &&
                 !m_pokerParts->actionBoxes->shown(kWaitBigBlindBox) &&
                 !drawn.availableActions.count(pa::kWaitBigBlind))
            hide = true;
        else if (toAct)
            hide = true;
        else if (!lc || (lc->flags & seat_flags::kNoWaitChoice))
            hide = true;
        else if (l.tableState == 1 && (playing(*lc) || (l.flags & state_flags::kA)) &&
                 (someoneHasTwo || (lc->flags & seat_flags::kDealt)))
            hide = true;
        else if (m_pokerParts->hideCheckBoxesOnAction && (lc->flags & seat_flags::kDealt))
            hide = true;
        if (hide) {
            hideWait();
        } else if (!m_pokerParts->actionBoxes->shown(kWaitBigBlindBox)) {
            if (!option(gui::goAutoPostBlinds) &&
                !m_pokerParts->actionBoxes->checked(kWaitBigBlindBox))
                setWaitForBigBlind(true);
            m_pokerParts->actionBoxes->show(kWaitBigBlindBox, true);
            if (m_pokerParts->waitBigBlindHelp->window().isCreated())
                m_pokerParts->waitBigBlindHelp->window().show(true);
            sendWaitForBigBlindCommand();
        }
    }
    // 4. Muck.
    bool muck = seated && present && !chinese;
    if (muck && m_pokerParts->hideCheckBoxesOnAction)
        muck = !toAct && inHand && drawn.tableState == 2;
    m_pokerParts->actionBoxes->show(kMuckBox, muck);
    m_pokerParts->actionBoxes->setChecked(kMuckBox, option(gui::goMuckLosingHand));
    // 5. Run it twice.
    static const std::string kRunItTwiceGames = "HOP6XGYJ23";
    const bool runItTwice = kRunItTwiceGames.find(static_cast<char>(letter)) != std::string::npos &&
                            (m_table.PType == 'U' || m_table.PType == 'P') &&
                            m_table.runItTwiceMode == 'P' && seated && present;
    m_pokerParts->actionBoxes->show(kRunItTwiceBox, runItTwice);
    m_pokerParts->actionBoxes->setChecked(kRunItTwiceBox, option(gui::goRunItTwice));
    // 6. Ante.
    bool ante = cash && seated && present &&
                (isStud(letter) || (m_helper->gameParameters.ante > 0 && blindOptions));
    if (ante && m_pokerParts->hideCheckBoxesOnAction && inHand)
        ante = (!toAct && m_pokerParts->actionBoxes->checked(kAnteBox) && drawn.roundN == 0 &&
                !(client->flags & seat_flags::kHasBet)) ||
               drawn.tableState == 0 || drawn.tableState == 3;
    m_pokerParts->actionBoxes->show(kAnteBox, ante);
    // 7. Chinese arrangement controls while the player arranges.
    if (chinese && toAct) {
        for (const int id : {kSortNoneBox, kSortSuitBox, kSortValueBox})
            m_pokerParts->actionBoxes->show(id, true);
        placeClearButtons();
        for (scl::IButton* clear : {m_pokerParts->clearFront.get(), m_pokerParts->clearMiddle.get(),
                                    m_pokerParts->clearBack.get()})
            if (clear->window().isCreated())
                clear->window().show(true);
        if (m_pokerParts->toggleSort->window().isCreated())
            m_pokerParts->toggleSort->window().show(true);
    }
    // 8. Bank up.
    bool bankUp =
        seated && present && (cash ? m_table.MT == 'R' : m_helper->tournamentInfo().MT == 'R');
    if (bankUp && !cash) {
        const std::int32_t tourKind = m_helper->tournamentInfo().TT;
        bankUp = tourKind != 'T' && tourKind != 'G';
    }
    m_pokerParts->actionBoxes->show(kBankUpBox, bankUp);
    // Its page's link goes with the box.
    if (scl::IWindow& info = m_pokerParts->bankUpInfo->window();
        info.isCreated() && info.isVisible() != bankUp)
        info.show(bankUp);
    // 9. Straddle.
    if (box(kStraddleBox)) {
        const bool straddle = !config(&CMiniConfigValues::AcceptStraddleIsDefaultAutoAct, false) &&
                              isStraddleChoiceOffered() && seated && present &&
                              !(inHand && toAct && drawn.tableState != 0 && drawn.tableState != 3);
        m_pokerParts->actionBoxes->show(kStraddleBox, straddle);
    }
    // 10. Chinese auto-confirm.
    if (chinese)
        m_pokerParts->actionBoxes->show(kAutoConfirmBox, seated);
    // 11. No pre-selection while it is the player's turn.
    if (toAct)
        showAutoActionCheckBoxes(false);
}

// ---- the pre-action boxes -------------------------------------------------------------------

// What the pre-action boxes see of the window.
class CPokerPlayDialog::CPokerParts::CPreActionsHost : public IPokerPreActionsHost {
public:
    explicit CPreActionsHost(CPokerPlayDialog& window) : m_window(window) {}
    scl::ICheckBox* box(int id) const override { return m_window.box(id); }
    const CTableInfoPermanent& tableRecord() const override { return m_window.m_table; }
    std::int32_t gameLetter() const override { return m_window.currentGameType(); }
    const CClientGameStateBase* drawnState() const override {
        return m_window.m_helper ? m_window.m_helper->drawingState.get() : nullptr;
    }
    std::shared_ptr<const CClientGameStateBase> latestState() const override {
        return m_window.latestState();
    }
    bool copyLatestPokerState(CClientGameState& state) const override {
        return m_window.copyLatestPokerState(state);
    }
    bool gameOption(gui::EGameOption option) const override { return m_window.option(option); }
    bool configSwitch(bool CMiniConfigValues::*member, bool fallback) const override {
        const cdm::CClientDataModel* model = m_window.dataModel();
        return model ? model->clientConfig().get(member) : fallback;
    }
    bool isPlayExPending() const override { return m_window.actionArea().isPlayExPending(); }
    bool anyActionButtonVisible() const override { return m_window.anyActionButtonVisible(); }
    bool isSharePrizeChoiceShown() const override {
        return m_window.box(kSharePrizeBox) && m_window.rebuyArea().isSharedPrizeOffered();
    }
    int drawsLeft() const override {
        const auto* helper = dynamic_cast<const gui::CGameDataHelper*>(m_window.m_helper.get());
        return helper ? helper->drawsLeft() : 0;
    }
    bool isWaitForBigBlindActive() const override { return m_window.isWaitForBigBlindActive(); }
    CStringUtf8 text(const char* key) const override { return m_window.getString(key); }
    CStringUtf8 amountText(std::int64_t amount) const override {
        return m_window.amountText(amount);
    }
    CStringUtf8 allInText() const override {
        return m_window.m_graphics ? m_window.m_graphics->allInText(m_window)
                                   : m_window.getString("dlg.table.tablegraphics.player.allintext");
    }
    bool playAction(std::int32_t action, bool confirmFold, bool automatic) override {
        return m_window.playAction(action, confirmFold, automatic);
    }

private:
    CPokerPlayDialog& m_window;
};

void CPokerPlayDialog::CPokerParts::makePreActions(CPokerPlayDialog& window) {
    preActions =
        std::make_unique<CPokerPreActions>(std::make_unique<CPokerParts::CPreActionsHost>(window));
}

bool CPokerPlayDialog::onPreActionBoxClicked(scl::ICheckBox* clicked) {
    const int id = clicked->window().controlId();
    switch (id) {
        case kAnteBox:
            setOption(gui::goAutoPostAnte, !option(gui::goAutoPostAnte));
            return true;
        case kBlindBox:
            setOption(gui::goAutoPostBlinds, !option(gui::goAutoPostBlinds));
            return true;
        case kMuckBox:
            setOption(gui::goMuckLosingHand, !option(gui::goMuckLosingHand));
            return true;
        case kRunItTwiceBox:
            setOption(gui::goRunItTwice, !option(gui::goRunItTwice));
            return true;
        case kBankUpBox:
            setOption(gui::goBankUp, !option(gui::goBankUp));
            return true;
        default:
            break;
    }
    if (m_pokerParts->preActions->onBoxClicked(*clicked))
        return true;
    if (!m_helper || !seatedIn(*m_helper->drawingState))
        return false;
    switch (id) {
        case kWaitBigBlindBox:
            if (isWaitForBigBlindActive()) {
                if (m_helper->isClientToAct())
                    playPreselectedAction();
                setWaitForBigBlind(true);
            } else {
                setWaitForBigBlind(m_pokerParts->actionBoxes->checked(kWaitBigBlindBox));
            }
            sendWaitForBigBlindCommand();
            return true;
        default:
            return false;
    }
}

// ---- the carried record --------------------------------------------------------------------

void CPokerPlayDialog::saveCheckBoxStates(CheckBoxRecord& record) const {
    CTableDialogCommon::saveCheckBoxStates(record);
    if (m_pokerParts->formChat->dealerChatBox().window().isCreated())
        record[kDealerChatByte] = m_pokerParts->formChat->dealerChatBox().isChecked() ? 1 : 0;
    for (const RecordEntry& entry : kRecordEntries)
        if (box(entry.id))
            record[entry.index] = m_pokerParts->actionBoxes->checked(entry.id) ? 1 : 0;
}

void CPokerPlayDialog::applyCheckBoxStates(const CheckBoxRecord& record) {
    CTableDialogCommon::applyCheckBoxStates(record);
    if (m_pokerParts->formChat->dealerChatBox().window().isCreated()) {
        // The box shows the option: both follow the record.
        const bool dealerLines = record[kDealerChatByte] != 0;
        m_pokerParts->formChat->dealerChatBox().setChecked(dealerLines, false);
        if (option(gui::goDisableDealerChatMessages) == dealerLines) {
            setOption(gui::goDisableDealerChatMessages, !dealerLines);
            m_pokerParts->tableChat->refillChatWindow();
        }
    }
    for (const RecordEntry& entry : kRecordEntries) {
        if (!box(entry.id))
            continue;
        const bool on = record[entry.index] != 0;
        if (entry.id == kMuckBox)
            setOption(gui::goMuckLosingHand, on);
        else if (entry.id == kRunItTwiceBox)
            setOption(gui::goRunItTwice, on);
        else
            m_pokerParts->actionBoxes->setChecked(entry.id, on);
        if (entry.id == kStraddleBox && isStraddleChoiceOffered())
            sendCommand(on ? 26 : 28);
        else if (entry.id == kSharePrizeBox)
            onSharePrizeToggled(on);
    }
}

std::vector<CTableDialogCommon::CarriedBox> CPokerPlayDialog::carriedCheckBoxes() const {
    std::vector<CarriedBox> boxes = CTableDialogCommon::carriedCheckBoxes();
    if (m_pokerParts->formChat->dealerChatBox().window().isCreated())
        boxes.push_back({kDealerChatByte, "chkdealerchat"});
    for (const RecordEntry& entry : kRecordEntries)
        if (box(entry.id))
            boxes.push_back({entry.index, entry.name});
    return boxes;
}

void CPokerPlayDialog::placeClearButtons() {
    // Each clear button sits beside its row of the client's arrangement, placed by the drawn row
    // wherever the view scales and centres the table.
    auto* data = dynamic_cast<gui::CTableGraphicsData*>(m_graphics.get());
    // Only a seated player has rows to clear.
    if (!data || !m_helper ||
        m_helper->drawingState->clientIdx >= m_helper->drawingState->seats.size())
        return;
    scl::IButton* clears[] = {m_pokerParts->clearFront.get(), m_pokerParts->clearMiddle.get(),
                              m_pokerParts->clearBack.get()};
    for (int row = 0; row < 3; ++row) {
        scl::IWindow& window = clears[row]->window();
        if (!window.isCreated())
            continue;
        const scl::CPosition rowRect = data->rowRect(row);
        const scl::CPosition now = window.getFrameRect();
        const scl::CPoint at = windowPointOf(rowRect.x + rowRect.w, rowRect.y);
        window.setRect({at.x + 4, at.y, now.w, now.h});
    }
}

}  // namespace Zevaz::forms
