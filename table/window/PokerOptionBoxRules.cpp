// The poker window's option boxes: which show after each step, what a click on one does, and
// the record that carries the boxes' states to another table's window.

#include "table/window/PokerOptionBoxRules.h"

#include <string>

#include "config/MiniConfig.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/static/Static.h"
#include "datamodel/model/ModelBasics.h"
#include "game/format/ILocalizedTexts.h"
#include "game/history/GameHistory.h"
#include "game/rules/GameParameters.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/window/PlayerActionCodes.h"
#include "table/window/PokerActionAreaBoxes.h"
#include "table/window/PokerPreActions.h"
#include "table/window/TableBinding.h"
#include "table/window/TableChat.h"
#include "table/window/TableInlineChat.h"
#include "table/window/TableOptionCommands.h"
#include "table/window/TableRebuyArea.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// Named apart: the table's sources are compiled in batches that share one scope.
namespace option_box_rules {

// The letter is the game type code. update() bars the blind box for these three, and gives them
// the ante box on a cash table without looking at the ante amount or the blind options.
bool isStud(std::int32_t letter) {
    return letter == 'S' || letter == 'T' || letter == 'R';
}

// A client index outside the seat list means the player has no seat here. Test this before
// indexing seats with clientIdx; with an empty list it is false for any index.
bool seatedIn(const CClientGameStateBase& state) {
    return state.clientIdx < state.seats.size();
}

// The boxes of the carried record that the poker window keeps, by record index.
struct RecordEntry {
    // Byte position in the carried record. Saving and applying both use it, so a changed number
    // would put one box's state on another.
    std::size_t index;
    int id;
    const char* name;
};
// Indexes 2 and 19 are left out of this table, and the dealer lines' byte is handled apart through
// kDealerChatByte. applyStates walks the entries in this order, so prize sharing is told before
// the straddle.
constexpr RecordEntry kRecordEntries[] = {
    {1, CPokerActionAreaIds::kSitOutNextBigBlindBox, "chksitoutnextbb"},
    {3, CPokerActionAreaIds::kAnteBox, "chkante"},
    {4, CPokerActionAreaIds::kBlindBox, "chkblind"},
    {5, CPokerActionAreaIds::kWaitBigBlindBox, "chkwaitbb"},
    {6, CPokerActionAreaIds::kMuckBox, "chkmuck"},
    {7, CPokerActionAreaIds::kRunItTwiceBox, "chk-run-it-twice"},
    {8, CPokerActionAreaIds::kBankUpBox, "chk-bank-up"},
    {9, CPokerActionAreaIds::kCheckFoldBox, "chkcheckfold"},
    {10, CPokerActionAreaIds::kFoldBox, "chkfold"},
    {11, CPokerActionAreaIds::kCheckCallAnyBox, "chkcheckcallany"},
    {12, CPokerActionAreaIds::kCheckCallBox, "chkcheckcall"},
    {13, CPokerActionAreaIds::kBetRaiseAnyBox, "chkbetraiseany"},
    {14, CPokerActionAreaIds::kBetRaiseBox, "chkbetraise"},
    {15, CPokerActionAreaIds::kStandPatBox, "chkstandpat"},
    {16, CPokerActionAreaIds::kAutoRebuyBox, "chk-auto-rebuy"},
    {17, CPokerActionAreaIds::kAutoRebuy2xBox, "chk-auto-rebuy2x"},
    {18, CPokerActionAreaIds::kAutoAddOnBox, "chk-auto-addon"},
    {20, CPokerActionAreaIds::kSharePrizeBox, "chk-share-prize"},
    {21, CPokerActionAreaIds::kStraddleBox, "chk-straddle"},
};

// The option boxes a click flips the window's option of.
struct OptionBox {
    int id;
    gui::EGameOption option;
};
// A click flips the option from its own current value and does not read the tick. That lets the
// dealer box stand here too, although its tick means the opposite of its option: ticked shows the
// lines, while the option disables them.
constexpr OptionBox kOptionBoxes[] = {
    {CPokerActionAreaIds::kAnteBox, gui::goAutoPostAnte},
    {CPokerActionAreaIds::kBlindBox, gui::goAutoPostBlinds},
    {CPokerActionAreaIds::kMuckBox, gui::goMuckLosingHand},
    {CPokerActionAreaIds::kRunItTwiceBox, gui::goRunItTwice},
    {CPokerActionAreaIds::kBankUpBox, gui::goBankUp},
    {CTableInlineChat::kDealerChatBox, gui::goDisableDealerChatMessages},
};

}  // namespace option_box_rules

namespace obr = option_box_rules;

// Only the host and the help line are owned. The other arguments are kept as references and must
// outlive this object.
CPokerOptionBoxRules::CPokerOptionBoxRules(
    std::unique_ptr<IPokerOptionBoxRulesHost> host, const gui::CTableBinding& binding,
    const ILocalizedTexts& texts, const gui::CGameOptionsHolder& options,
    CPokerActionAreaBoxes& boxes, CPokerPreActions& preActions, CTableOptionCommands& commands,
    ITableChat& chat, CTableRebuyArea& rebuyArea, std::unique_ptr<scl::IStatic> waitBigBlindHelp)
    : m_host(std::move(host)),
      m_binding(binding),
      m_texts(texts),
      m_options(options),
      m_boxes(boxes),
      m_preActions(preActions),
      m_commands(commands),
      m_chat(chat),
      m_rebuyArea(rebuyArea),
      m_waitBigBlindHelp(std::move(waitBigBlindHelp)) {}

// Defined here because the header only forward-declares IStatic, and the unique_ptr to it needs
// the complete type to delete it.
CPokerOptionBoxRules::~CPokerOptionBoxRules() = default;

// The member pointer picks the switch to read. Without a data model the callers' fallbacks apply:
// waiting for the big blind counts as enabled, and the default straddle as not accepted.
bool CPokerOptionBoxRules::configSwitch(bool CMiniConfigValues::*member, bool fallback) const {
    const cdm::IDataModelBasics* model = m_binding.modelParts().basics;
    return model ? model->clientConfig().get(member) : fallback;
}

// ---- the wait-for-big-blind box ------------------------------------------------------------

void CPokerOptionBoxRules::setWaitForBigBlind(bool wait) {
    m_boxes.setChecked(kWaitBigBlindBox, wait);
    if (m_waitBigBlindHelp->window().isCreated())
        m_waitBigBlindHelp->window().setText(waitForBigBlindHelp(wait));
}

CStringUtf8 CPokerOptionBoxRules::waitForBigBlindHelp(bool wait) const {
    return m_texts.getString(wait ? "dlg.table.label-wait-bb-help.on"
                                  : "dlg.table.label-wait-bb-help.off");
}

// The tick is left as it was. isWaitForBigBlindActive also asks whether the box is shown, so a
// hidden box that is still ticked does not count as waiting.
void CPokerOptionBoxRules::hideWaitForBigBlind() {
    m_boxes.show(kWaitBigBlindBox, false);
    if (m_waitBigBlindHelp->window().isCreated())
        m_waitBigBlindHelp->window().show(false);
}

// Judged on the latest state, which can be ahead of the drawn one. update() therefore adds its own
// test that the player is seated and present in the drawn state.
bool CPokerOptionBoxRules::isStraddleChoiceOffered() const {
    const CTableInfoPermanent& table = m_binding.table();
    const auto latest = m_host->latestState();
    return table.tour == 0 && isBlindsGameType(m_binding.currentGameType()) &&
           (table.tableFlags & table_flags::kStraddle) != 0 && latest && obr::seatedIn(*latest);
}

bool CPokerOptionBoxRules::isWaitForBigBlindActive() const {
    return configSwitch(&CMiniConfigValues::WaitBBActionEnabled, true) &&
           m_boxes.checked(kWaitBigBlindBox) && m_boxes.shown(kWaitBigBlindBox);
}

// ---- which boxes show ----------------------------------------------------------------------

void CPokerOptionBoxRules::update() {
    // Without a drawn state there is nothing to judge by, and the boxes stay as they are.
    const CClientGameStateBase* drawnState = m_binding.drawnState();
    if (!drawnState)
        return;
    const CClientGameStateBase& drawn = *drawnState;
    const CTableInfoPermanent& table = m_binding.table();
    const bool seated = obr::seatedIn(drawn);
    // Non-null exactly when the player is seated. The later reads through client rely on that:
    // each stands behind a test of seated, present or inHand.
    const CClientSeat* client = seated ? &drawn.seats[drawn.clientIdx] : nullptr;
    const bool present = client && !(client->flags & seat_flags::kSittingOut);
    const bool inHand = client && (client->flags & seat_flags::kDealt);
    const bool toAct = m_binding.isClientToAct();
    const std::int32_t letter = m_binding.currentGameType();
    const bool chinese = isChineseGameType(letter);
    const bool cash = table.tour == 0;
    const bool blindOptions = (table.tableFlags & table_flags::kAnteOnly) == 0 && letter != 'K';
    const bool hideOnAction = m_host->hidesBoxesOnAction();

    // 1. Sit out at the next big blind.
    if (m_boxes.box(kSitOutNextBigBlindBox)) {
        // A tournament only hides the box. On a cash table where it no longer applies the tick
        // goes too, so that it does not come back ticked once the player is present again.
        if (!cash) {
            m_boxes.show(kSitOutNextBigBlindBox, false);
        } else if (seated && present && isBlindsGameType(letter) && blindOptions) {
            m_boxes.show(kSitOutNextBigBlindBox, true);
        } else {
            m_boxes.show(kSitOutNextBigBlindBox, false);
            m_boxes.setChecked(kSitOutNextBigBlindBox, false);
        }
    }
    // 2. Sitting out from the next hand, wherever the player is at the table; a Chinese table
    // offers it only when its play goes on from hand to hand.
    if (scl::ICheckBox& sitOut = m_host->sitOutBox(); sitOut.window().isCreated()) {
        const bool offered = seated && present && (!chinese || table.chineseContinuousPlay == 'E');
        if (sitOut.window().isVisible() != offered)
            sitOut.window().show(offered);
        if (!offered)
            sitOut.setChecked(false, false);
    }
    // 3. Blinds and waiting for the big blind.
    bool blinds = cash && seated && present && !obr::isStud(letter) && !chinese && blindOptions;
    if (blinds && hideOnAction) {
        // In a hand the box stays only in round 0, with auto-posting on, no bet made and another
        // player to act; from roundN 1 on it goes. Outside a hand it needs tableState 0 or 3. An
        // automatic action's time hides it in either case.
        const bool quiet = inHand ? (!toAct && m_options.option(gui::goAutoPostBlinds) &&
                                     drawn.roundN == 0 && !(client->flags & seat_flags::kHasBet))
                                  : (drawn.tableState == 0 || drawn.tableState == 3);
        blinds = quiet && !m_preActions.isAutoActionTime();
    }
    updateBlindBoxes(blinds, toAct);
    // 4. Muck.
    bool muck = seated && present && !chinese;
    if (muck && hideOnAction)
        muck = !toAct && inHand && drawn.tableState == 2;
    m_boxes.show(kMuckBox, muck);
    // The tick is copied from the option even while the box is hidden. applyStates sets only the
    // option for this box and for run it twice, and this copy brings the boxes into line.
    m_boxes.setChecked(kMuckBox, m_options.option(gui::goMuckLosingHand));
    // 5. Run it twice.
    static const std::string kRunItTwiceGames = "HOP6XGYJ23";
    // All the conditions must hold: a listed game letter, PType 'U' or 'P', mode 'P' and a present
    // player. A letter of 0 is never found, as find searches the string's characters without its
    // terminator.
    const bool runItTwice = kRunItTwiceGames.find(static_cast<char>(letter)) != std::string::npos &&
                            (table.PType == 'U' || table.PType == 'P') &&
                            table.runItTwiceMode == 'P' && seated && present;
    m_boxes.show(kRunItTwiceBox, runItTwice);
    m_boxes.setChecked(kRunItTwiceBox, m_options.option(gui::goRunItTwice));
    // 6. Ante.
    bool ante = cash && seated && present &&
                (obr::isStud(letter) ||
                 ((m_binding.gameData() ? m_binding.gameData()->gameParameters.ante : 0) > 0 &&
                  blindOptions));
    // Unlike the blinds, the ante box is narrowed only while the player is in the hand. It then
    // stays if it is ticked, in round 0, before his bet and out of his turn; tableState 0 or 3
    // keeps it whatever the rest says.
    if (ante && hideOnAction && inHand)
        ante = (!toAct && m_boxes.checked(kAnteBox) && drawn.roundN == 0 &&
                !(client->flags & seat_flags::kHasBet)) ||
               drawn.tableState == 0 || drawn.tableState == 3;
    m_boxes.show(kAnteBox, ante);
    // 7. Chinese arrangement controls while the player arranges.
    if (chinese && toAct) {
        for (const int id : {kSortNoneBox, kSortSuitBox, kSortValueBox})
            m_boxes.show(id, true);
        m_host->showArrangementButtons();
    }
    // 8. Bank up.
    bool bankUp =
        seated && present &&
        (cash ? table.MT == 'R'
              : (m_binding.gameData() ? m_binding.gameData()->tournamentInfo().MT : 0) == 'R');
    // Cash tables carry their own MT, while tournaments take it from the game data. Without game
    // data the value is 0, which is not 'R', so the box stays hidden. Tournament kinds 'T' and 'G'
    // are then ruled out.
    if (bankUp && !cash) {
        const std::int32_t tourKind =
            (m_binding.gameData() ? m_binding.gameData()->tournamentInfo().TT : 0);
        bankUp = tourKind != 'T' && tourKind != 'G';
    }
    m_boxes.show(kBankUpBox, bankUp);
    // Its page's link goes with the box.
    if (scl::IWindow& info = m_host->bankUpInfo(); info.isCreated() && info.isVisible() != bankUp)
        info.show(bankUp);
    // 9. Straddle.
    if (m_boxes.box(kStraddleBox)) {
        // The choice goes when the configuration already accepts the straddle by default, and
        // during the player's own turn in a running hand. For example, dealt in and to act at
        // tableState 1 hides it, while tableState 3 leaves it shown.
        const bool straddle =
            !configSwitch(&CMiniConfigValues::AcceptStraddleIsDefaultAutoAct, false) &&
            isStraddleChoiceOffered() && seated && present &&
            !(inHand && toAct && drawn.tableState != 0 && drawn.tableState != 3);
        m_boxes.show(kStraddleBox, straddle);
    }
    // 10. Chinese auto-confirm.
    if (chinese)
        m_boxes.show(kAutoConfirmBox, seated);
    // 11. No pre-selection while it is the player's turn.
    if (toAct)
        m_preActions.show(false);
}

// Called from update() after its check for a drawn state, which is why drawnState() is
// dereferenced below without another test.
void CPokerOptionBoxRules::updateBlindBoxes(bool blinds, bool toAct) {
    if (!blinds) {
        m_boxes.show(kBlindBox, false);
        hideWaitForBigBlind();
        return;
    }
    m_boxes.show(kBlindBox, true);
    m_boxes.setChecked(kBlindBox, m_options.option(gui::goAutoPostBlinds));
    const CClientGameStateBase& drawn = *m_binding.drawnState();
    const CClientSeat* client = obr::seatedIn(drawn) ? &drawn.seats[drawn.clientIdx] : nullptr;
    // Keep this pointer in a named variable: l and lc refer into the state it holds until the
    // method ends. When it is null, the drawn state stands in for the latest.
    const auto latestPtr = m_host->latestState();
    const CClientGameStateBase& l = latestPtr ? *latestPtr : drawn;
    const CClientSeat* lc = obr::seatedIn(l) ? &l.seats[l.clientIdx] : nullptr;
    const auto playing = [](const CClientSeat& s) {
        return (s.flags & seat_flags::kHasBet) || s.bet > 0 || s.cards.cardCount() > 0;
    };
    bool someoneHasTwo = false;
    for (const CClientSeat& s : l.seats)
        someoneHasTwo =
            someoneHasTwo || ((s.flags & seat_flags::kDealt) && s.cards.cardCount() >= 2);
    // The first matching rule hides the wait box. The test for a missing lc must stay ahead of the
    // later rules that read through it. The rule on available actions applies only while the box
    // is hidden, so it never withdraws a box already shown.
    bool hide = false;
    if (lc && l.tableState == 1 && (lc->flags & seat_flags::kDealt) &&
        ((lc->flags & seat_flags::kHasBet) || (client && client->bet > 0) ||
         (client && client->cards.cardCount() > 0)))
        hide = true;
    else if (!configSwitch(&CMiniConfigValues::WaitBBActionEnabled, true))
        hide = true;
    else if (!drawn.availableActions.empty() && !m_boxes.shown(kWaitBigBlindBox) &&
             !drawn.availableActions.count(pa::kWaitBigBlind))
        hide = true;
    else if (toAct)
        hide = true;
    else if (!lc || (lc->flags & seat_flags::kNoWaitChoice))
        hide = true;
    else if (l.tableState == 1 && (playing(*lc) || (l.flags & state_flags::kA)) &&
             (someoneHasTwo || (lc->flags & seat_flags::kDealt)))
        hide = true;
    else if (m_host->hidesBoxesOnAction() && (lc->flags & seat_flags::kDealt))
        hide = true;
    if (hide) {
        hideWaitForBigBlind();
    } else if (!m_boxes.shown(kWaitBigBlindBox)) {
        // Runs only when the box goes from hidden to shown, so repeated updates do not send the
        // command again. With auto-posting off, an unticked box starts ticked. The box is shown
        // before the send because isWaitForBigBlindActive is false until then.
        if (!m_options.option(gui::goAutoPostBlinds) && !m_boxes.checked(kWaitBigBlindBox))
            setWaitForBigBlind(true);
        m_boxes.show(kWaitBigBlindBox, true);
        if (m_waitBigBlindHelp->window().isCreated())
            m_waitBigBlindHelp->window().show(true);
        m_commands.sendWaitForBigBlind();
    }
}

// ---- a click on a box ----------------------------------------------------------------------

bool CPokerOptionBoxRules::onBoxClicked(scl::ICheckBox& clicked) {
    // Options are tried first, then the pre-actions, then the standing choices, and the wait box
    // last. The first that answers the click ends the search.
    const int id = clicked.window().controlId();
    for (const obr::OptionBox& box : obr::kOptionBoxes) {
        if (box.id == id) {
            m_host->setOption(box.option, !m_options.option(box.option));
            return true;
        }
    }
    if (m_preActions.onBoxClicked(clicked) || onStandingChoiceClicked(clicked))
        return true;
    const CClientGameStateBase* drawn = m_binding.drawnState();
    if (id != kWaitBigBlindBox || !drawn || !obr::seatedIn(*drawn))
        return false;
    // When waiting is active and it is the player's turn, the preselected action is played before
    // the room hears of the wait. In the other case only the help text changes and the tick is
    // left alone. The command goes out either way.
    if (isWaitForBigBlindActive()) {
        if (m_binding.isClientToAct())
            m_preActions.playPreselected();
        setWaitForBigBlind(true);
    } else if (m_waitBigBlindHelp->window().isCreated()) {
        // Not waiting, whatever the box still shows: the room offers no wait or the box is gone.
        m_waitBigBlindHelp->window().setText(waitForBigBlindHelp(false));
    }
    m_commands.sendWaitForBigBlind();
    return true;
}

// Most of these pass on the box's tick as it stands after the click, while auto-confirm and
// insurance send their commands without it.
bool CPokerOptionBoxRules::onStandingChoiceClicked(scl::ICheckBox& clicked) {
    const int id = clicked.window().controlId();
    switch (id) {
        case kAutoConfirmBox:
            m_commands.sendAutoConfirm();
            return true;
        case kInsuranceBox:
            m_commands.sendInsurance();
            return true;
        case kSharePrizeBox:
            m_commands.sendSharePrize(clicked.isChecked());
            return true;
        case kAutoRebuyBox:
        case kAutoRebuy2xBox:
        case kAutoAddOnBox:
            m_rebuyArea.onAutoBoxClicked(id, clicked.isChecked());
            return true;
        case kStraddleBox:
            // Set to the tick instead of flipped, which is why the straddle is handled here and
            // not in kOptionBoxes.
            m_host->setOption(gui::goAutoStraddle, clicked.isChecked());
            return true;
        case kSitOutNextBigBlindBox:
            m_commands.setSitOutNextBigBlind(clicked.isChecked());
            return true;
        default:
            return false;
    }
}

// ---- the carried record --------------------------------------------------------------------

void CPokerOptionBoxRules::saveStates(CheckBoxRecord& record) const {
    // Bytes of boxes this window lacks are not written, so they keep what the caller had in the
    // record.
    if (const scl::ICheckBox* dealer = m_host->dealerChatBox())
        record[CTableCommonControls::kDealerChatByte] = dealer->isChecked() ? 1 : 0;
    for (const obr::RecordEntry& entry : obr::kRecordEntries)
        if (m_boxes.box(entry.id))
            record[entry.index] = m_boxes.checked(entry.id) ? 1 : 0;
}

void CPokerOptionBoxRules::applyStates(const CheckBoxRecord& record) {
    if (scl::ICheckBox* dealer = m_host->dealerChatBox()) {
        // The box shows the option: both follow the record.
        const bool dealerLines = record[CTableCommonControls::kDealerChatByte] != 0;
        dealer->setChecked(dealerLines, false);
        // Option and record have opposite senses, so equal values mean they disagree. With byte 1,
        // dealerLines is true; if the option is also true, it is set to false and the chat is
        // filled again. If it is already false, nothing is done.
        if (m_options.option(gui::goDisableDealerChatMessages) == dealerLines) {
            m_host->setOption(gui::goDisableDealerChatMessages, !dealerLines);
            m_chat.refillChatWindow();
        }
    }
    for (const obr::RecordEntry& entry : obr::kRecordEntries) {
        if (!m_boxes.box(entry.id))
            continue;
        const bool on = record[entry.index] != 0;
        if (entry.id == kMuckBox)
            m_host->setOption(gui::goMuckLosingHand, on);
        else if (entry.id == kRunItTwiceBox)
            m_host->setOption(gui::goRunItTwice, on);
        else
            m_boxes.setChecked(entry.id, on);
        // The room hears of the straddle only where the choice is offered, with one command for on
        // and another for off. Prize sharing is sent whenever its box exists, even if the value
        // has not changed.
        if (entry.id == kStraddleBox && isStraddleChoiceOffered())
            m_host->sendCommand(on ? 26 : 28);
        else if (entry.id == kSharePrizeBox)
            m_commands.sendSharePrize(on);
    }
}

// Uses the same presence tests as saveStates, so the list names exactly the bytes that method
// writes.
std::vector<CPokerOptionBoxRules::CarriedBox> CPokerOptionBoxRules::carriedBoxes() const {
    std::vector<CarriedBox> boxes;
    if (m_host->dealerChatBox())
        boxes.push_back({CTableCommonControls::kDealerChatByte, "chkdealerchat"});
    for (const obr::RecordEntry& entry : obr::kRecordEntries)
        if (m_boxes.box(entry.id))
            boxes.push_back({entry.index, entry.name});
    return boxes;
}

}  // namespace Zevaz::forms
