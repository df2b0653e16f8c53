/*
 * Creates the controls that table windows have in common, binds them to skin nodes, and keeps them
 * in step with the seat, the wait list and the player's options. The constructor only makes the
 * control objects; the bind methods give them windows, which is why later code tests isCreated
 * before touching one. A refresh passes through holdBack, which limits its rate, while the
 * sit-down hint can be updated on its own from the wait-list result kept by the last refresh.
 * Check-box states travel as a byte record or by name, and the named form is built on the record.
 */
#include "table/window/TableCommonControls.h"

#include <string>
#include <utility>

#include "base/system/Random.h"
#include "config/converters/EnumConverters.h"
#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/static/Static.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/tables/TablesStore.h"
#include "dialogs/buttons/ActionButtons.h"
#include "game/format/Placeholders.h"
#include "game/history/GameHistory.h"
#include "game/rules/GameParameters.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/records/TableInfo.h"
#include "skins/loader/ResLoader.h"
#include "skins/services/Sounds.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/window/TableBinding.h"
#include "table/window/TablePlayParts.h"
#include "table/window/TableWindowActivation.h"
#include "table/window/TableWindowTexts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::uint32_t kWaitListButtonStyle = 0x4b;
// Joining and leaving share this request number; the field "join" tells them apart, 1 for joining
// and 0 for leaving.
constexpr std::int32_t kJoinWaitListRequest = 12;

}  // namespace

CTableCommonControls::CTableCommonControls(ITableSeatContext& context,
                                           ITableCommonControlsHost& host,
                                           const CTablePlayParts& play, scl::IStatic& sitDownHint,
                                           int kind, scl::IButtonEvents* buttons,
                                           scl::ICheckBoxEvents* boxes, scl::IWindow* parent)
    : m_context(context),
      m_host(host),
      m_play(play),
      m_sitDownHint(sitDownHint),
      m_kind(kind),
      m_buttonEvents(buttons),
      m_parent(parent),
      m_goToLobby(scl::IButton::create(kind, buttons)),
      m_standUp(scl::IButton::create(kind, buttons)),
      m_sitOut(scl::IButton::create(kind, buttons)),
      m_joinWaitList(scl::IButton::create(kind, buttons)),
      m_leaveWaitList(scl::IButton::create(kind, buttons)),
      m_waitListState(scl::IStatic::create(kind)),
      m_sitOutBox(scl::ICheckBox::create(kind, boxes)),
      m_soundBox(scl::ICheckBox::create(kind, boxes)) {}

// The controls go in the reverse order of their making.
CTableCommonControls::~CTableCommonControls() {
    // The action buttons go first because createActionButtons makes them after the constructor has
    // made the rest. The explicit resets keep this order independent of how the members are
    // declared.
    m_actionButtons.clear();
    m_soundBox.reset();
    m_sitOutBox.reset();
    m_waitListState.reset();
    m_leaveWaitList.reset();
    m_joinWaitList.reset();
    m_sitOut.reset();
    m_standUp.reset();
    m_goToLobby.reset();
}

// ---- the form build ---------------------------------------------------------------------

void CTableCommonControls::bindLobbyButton() {
    gui::CResLoader& loader = m_host.loader();
    loader.createButton(m_parent, kViewLobbyId, m_host.nodePath("/btngoto"), 0, CStringUtf8(),
                        m_goToLobby.get());
    m_goToLobby->window().setText(m_host.text("dlg.table.btn-view-lobby"));
}

void CTableCommonControls::bindSeatButtonsAndActions(std::int32_t gameType) {
    gui::CResLoader& loader = m_host.loader();
    // The button starts hidden. A text set without the ".common" key falls back to the plain text,
    // so the key is optional.
    loader.createButton(
        m_parent, kStandUpId, m_host.nodePath("/btn-standup"), scl::kFlagHidden, CStringUtf8(),
        m_standUp.get(),
        // The ".common" text names the poker stand-up; Chinese poker keeps the plain one.
        !isChineseGameType(gameType) && m_host.hasText("dlg.table.btn-stand-up.common")
            ? m_host.text("dlg.table.btn-stand-up.common")
            : m_host.text("dlg.table.btn-stand-up"));
    loader.createButton(m_parent, kSitOutId, m_host.nodePath("/btn-sit-out"), scl::kFlagHidden,
                        m_host.text("dlg.table.btn-sit-out"), m_sitOut.get());
    createActionButtons();
}

void CTableCommonControls::bindSitOutBox() {
    m_host.loader().createCheckBox(m_parent, kSitOutBoxId, m_host.nodePath("/chksitout"),
                                   scl::kFlagHidden, m_host.text("dlg.table.chksitout"),
                                   m_sitOutBox.get());
}

// Builds the action buttons anew from the skin, dropping those of an earlier build. Nodes are
// numbered from 1 without gaps: with /btnaction1, /btnaction2 and /btnaction4 present, the loop
// stops at the missing 3 and makes two buttons. Ids follow the number, so node 3 would get
// kFirstActionButtonId + 2.
void CTableCommonControls::createActionButtons() {
    m_actionButtons.clear();
    gui::CResLoader& loader = m_host.loader();
    for (int n = 1; n <= kMaxActionButtons; ++n) {
        const CStringUtf8 path = m_host.nodePath(("/btnaction" + std::to_string(n)).c_str());
        if (!loader.hasNode(path))
            break;
        std::unique_ptr<gui::IActionButton> button =
            gui::IActionButton::create(m_kind, m_buttonEvents);
        loader.createActionButton(m_parent, kFirstActionButtonId + n - 1, path, scl::kFlagHidden,
                                  button.get());
        for (const CStringUtf8& key : button->actionNames()) {
            // Code 0 stands for a name the converter does not know. Throwing here stops the form
            // build on a misspelled key instead of leaving a button that lacks one of its actions.
            const std::int32_t code = playerActionConverter().byName(key).value;
            if (code == 0)
                throw kel::base::EInvalidArgument(formatWithArg1(
                    "An invalid player action key: %1. Please check action button nodes in the "
                    "resource file!",
                    key));
            button->addActionCode(code);
        }
        // Added only once all its keys are converted, so the list never holds a half-configured
        // button.
        m_actionButtons.push_back(std::move(button));
    }
    // Reached with an empty list when the skin has no /btnaction1; a table window cannot be built
    // without at least one action button.
    if (m_actionButtons.empty())
        throw kel::base::ELogicError("Table: action buttons not configured!");
}

void CTableCommonControls::bindWaitList() {
    gui::CResLoader& loader = m_host.loader();
    loader.createButton(m_parent, kJoinWaitListId, m_host.nodePath("/btn-join-wait-list"),
                        kWaitListButtonStyle, m_host.text("dlg.table.btn-join-wait-list"),
                        m_joinWaitList.get());
    loader.createButton(m_parent, kLeaveWaitListId, m_host.nodePath("/btn-leave-wait-list"),
                        kWaitListButtonStyle, m_host.text("dlg.table.btn-leave-wait-list"),
                        m_leaveWaitList.get());
    loader.createStatic(m_parent, kWaitListStateId, m_host.nodePath("/label-wait-list-state"),
                        scl::kFlagHidden, CStringUtf8(), m_waitListState.get());
}

void CTableCommonControls::bindSoundBox() {
    gui::CResLoader& loader = m_host.loader();
    // A rebuild may switch to a skin without this box. The old window is then destroyed but the
    // control object stays, so a later rebuild can bind it again.
    if (loader.hasNode(m_host.nodePath("/chk-sound"))) {
        loader.createCheckBox(m_parent, kSoundBoxId, m_host.nodePath("/chk-sound"), 0,
                              CStringUtf8(), m_soundBox.get());
        // The box takes its state from the option, which is the value that counts; false keeps
        // this from being handled as a click.
        m_soundBox->setChecked(m_host.options().option(gui::goSound), false);
    } else if (m_soundBox->window().isCreated()) {
        m_soundBox->window().destroyWindow();
    }
}

// ---- the refresh ------------------------------------------------------------------------

int CTableCommonControls::holdBack(std::int64_t nowMs) {
    // Returns the milliseconds still to wait, or 0 when the caller may refresh now. A call 30 ms
    // after the last refresh gets the period less 30. A held-back call leaves m_lastRefreshMs
    // alone, so frequent calls cannot push the next refresh further away. The first call passes
    // whatever the clock reads.
    if (m_refreshedOnce && nowMs - m_lastRefreshMs < kRefreshPeriodMs)
        return static_cast<int>(kRefreshPeriodMs - (nowMs - m_lastRefreshMs));
    m_refreshedOnce = true;
    m_lastRefreshMs = nowMs;
    ++m_fullRefreshes;
    return 0;
}

void CTableCommonControls::refreshWaitList() {
    const auto& parts = m_context.binding().modelParts();
    bool join = false;
    bool leave = false;
    bool label = false;
    cdm::IDataModelBasics* model = parts.basics;
    const CTableInfoPermanent& info = m_context.table();
    const gui::CGameDataHelperBase* helper = m_context.gameData();
    // For a tournament table, a seated player or a missing model, all three flags stay false and
    // the controls are hidden below.
    if (info.tour == 0 && !m_context.isClientSeated() && model) {
        const std::uint32_t table = info.tableId;
        const bool joinPending = model->pendingRequests().isRequestPendingWith2(
            kJoinWaitListRequest, table, "tableId", 1, "join", cdm::kGameDispatcher);
        const bool leavePending = model->pendingRequests().isRequestPendingWith2(
            kJoinWaitListRequest, table, "tableId", 0, "join", cdm::kGameDispatcher);
        const bool listed = parts.tablesStore->isInWaitList(table, model->currentPlayerId());
        const CClientGameStateBase* state = helper ? helper->drawingState.get() : nullptr;
        const bool full = state && gui::occupiedSeatCount(*state) >= info.seats;
        // A request on its way counts as already done, ahead of the store's list. A player whose
        // join is pending sees the leave button though not yet listed; one who is listed with a
        // leave pending sees the join button. With nothing pending and the player unlisted,
        // joining is offered only at a full table: 9 of 9 seats taken shows it, 8 of 9 shows
        // neither button. Without a drawn state the table does not count as full.
        if (joinPending || (!leavePending && listed)) {
            leave = label = true;
        } else if (leavePending || full) {
            join = label = true;
        }
    }
    // A skin may leave the wait list out; the hint below still follows the seat.
    for (const auto& [control, shown] :
         {std::pair<scl::IWindow*, bool>{&m_joinWaitList->window(), join},
          {&m_leaveWaitList->window(), leave},
          {&m_waitListState->window(), label}})
        if (control->isCreated())
            control->show(shown);
    // Kept for updateSitDownHint, so it must be set before that call. It records the offer even
    // where the skin has none of the three controls.
    m_waitListOffered = join || leave || label;
    updateSitDownHint();
}

// Not a seated player, nor one whose sit-down is on its way, nor one offered the wait list.
// Where the room seats the player at random, the take-a-seat button replaces it. It follows
// the seat at once: the refresh may be held back a while, and the seated player would read it
// meanwhile.
void CTableCommonControls::updateSitDownHint() {
    scl::IWindow& hint = m_sitDownHint.window();
    if (!hint.isCreated())
        return;
    const gui::CGameDataHelperBase* helper = m_context.gameData();
    // The seat and the pending sit-down are read afresh here, while m_waitListOffered is as old as
    // the last refreshWaitList. Without a helper no sit-down counts as pending.
    const bool watcher = m_context.table().tour == 0 && !m_context.isClientSeated() &&
                         !(helper && helper->isSitDownPending());
    hint.show(watcher && !m_waitListOffered && !m_host.showsEmptySeatInfo());
}

// ---- the player's options ---------------------------------------------------------------

void CTableCommonControls::onOptionChanged(gui::EGameOption which, bool value) {
    // Carries out the side effects of an option that has changed; options not named here need none
    // from this class. The new value must already be in the options when this runs, because
    // armRealMoneyTimer reads goDisableStatistics again and would return early on the old one.
    switch (which) {
        case gui::goAutoOpenTable:
            // The setting is static, so it is not tied to this one window.
            CTableWindowActivation::setActivateOnTurn(value);
            break;
        case gui::goSound:
            // The switch is the program's: a muted table mutes every sound.
            cc::setSoundsMuted(!value);
            // The box follows changes that did not come from a click on it; passing false keeps
            // the update from being handled as another toggle.
            if (m_soundBox && m_soundBox->window().isCreated())
                m_soundBox->setChecked(value, false);
            break;
        case gui::goDisableStatistics:
            if (value)
                stopRealMoneyTimer();
            else
                armRealMoneyTimer();
            break;
        default:
            break;
    }
}

void CTableCommonControls::copyPlayerOptions(const gui::CGameOptionsHolder& from) {
    using namespace gui;
    // Only options listed here are compared and copied by the loop; goUseFoldAsFastFold is copied
    // separately after the player maps. A new option that should follow the player into the window
    // has to be added.
    static constexpr EGameOption kCopied[] = {goAnimation,
                                              goSound,
                                              goAutoOpenTable,
                                              goDisplayBetAmounts,
                                              goBetOnEnterPressed,
                                              goDisableStatistics,
                                              goMuckLosingHand,
                                              goAutoPostAnte,
                                              goRunItTwice,
                                              goBankUp,
                                              goHideOtherPlayersBankUp,
                                              goDisablePopUpChatMessages,
                                              goDisableDealerChatMessages,
                                              goAutoStraddle,
                                              goLockTableOrientation,
                                              goActivateWheelEventForRatesSlider,
                                              goRatesSliderWheelStepEqualBB,
                                              goShowRatesSliderButtons};
    // The window's own options are the target and are changed in place.
    CGameOptionsHolder& own = m_host.options();
    // Only a changed value goes through the setter: the playing window tells the room of the
    // options it keeps for the seat, and an unchanged one needs no word.
    for (const EGameOption which : kCopied)
        if (own.option(which) != from.option(which))
            own.setOption(which, from.option(which));
    // Statistics allowed from the start arm the marker timer as a change to allowed would.
    if (!own.option(goDisableStatistics))
        armRealMoneyTimer();
    own.setChangeCashButtons(from.changeCashButtons());
    own.copyPlayerMaps(from);
    if (own.option(goUseFoldAsFastFold) != from.option(goUseFoldAsFastFold))
        own.setOption(goUseFoldAsFastFold, from.option(goUseFoldAsFastFold));
    const std::int32_t order = from.chinesePocketCardsSortOrder();
    // An order of 0 is replaced by 2; any other value is taken over unchanged, so 1 stays 1.
    own.setChinesePocketCardsSortOrder(order == 0 ? 2 : order);
}

// Spread over five seconds so that the tables opened together do not tick together.
void CTableCommonControls::armRealMoneyTimer() {
    // Does nothing unless the table's money type is 'R', statistics are allowed and the timer is
    // not yet armed. The armed flag makes repeated calls harmless: copyPlayerOptions may call this
    // after an option change has already done so.
    if (playedMoneyType(m_context) != 'R' || m_realMoneyTimerArmed ||
        m_host.options().option(gui::goDisableStatistics))
        return;
    // The offset is drawn once per arming, so this table keeps the same period until the timer is
    // stopped and armed again.
    const int spread = static_cast<int>(kel::base::system::randomInRange(0, kRealMoneySpreadMs));
    m_host.setTimer(kRealMoneyTimer, kRealMoneyPeriodMs + spread, true);
    m_realMoneyTimerArmed = true;
}

// Clearing the flag is what lets a later armRealMoneyTimer start the timer again.
void CTableCommonControls::stopRealMoneyTimer() {
    m_host.killTimer(kRealMoneyTimer);
    m_realMoneyTimerArmed = false;
}

// ---- the check-box record ---------------------------------------------------------------

void CTableCommonControls::applyCheckBoxStates(const CheckBoxStates& states) {
    // Not by a click: no toggle handling runs.
    if (m_sitOutBox->window().isCreated())
        m_sitOutBox->setChecked(states[kSitOutByte] != 0, false);
    // The sound byte goes to the option and not to the box, so it takes effect even where the skin
    // has no sound box.
    m_host.options().setOption(gui::goSound, states[kSoundByte] != 0);
    if (m_play.carriedBoxes)
        m_play.carriedBoxes->applyStates(states);
}

void CTableCommonControls::saveCheckBoxStates(CheckBoxStates& states) const {
    // Without a sit-out box its byte keeps whatever the caller's record held.
    if (m_sitOutBox->window().isCreated())
        states[kSitOutByte] = m_sitOutBox->isChecked() ? 1 : 0;
    states[kSoundByte] = m_host.options().option(gui::goSound) ? 1 : 0;
    if (m_play.carriedBoxes)
        m_play.carriedBoxes->saveStates(states);
}

// Pairs each byte of the record with the name it travels under. The entries must match the bytes
// that saveCheckBoxStates and applyCheckBoxStates use, or a state would land on another box.
// Sit-out is listed only while its box exists; sound is listed regardless, since its state comes
// from the option.
std::vector<CTableCommonControls::CarriedBox> CTableCommonControls::carriedCheckBoxes() const {
    std::vector<CarriedBox> boxes;
    if (m_sitOutBox->window().isCreated())
        boxes.push_back({kSitOutByte, "chksitout"});
    boxes.push_back({kSoundByte, "chk-sound"});
    if (m_play.carriedBoxes)
        for (const CarriedBox& box : m_play.carriedBoxes->carriedBoxes())
            boxes.push_back(box);
    return boxes;
}

cc::AutoActionStates CTableCommonControls::statesByName(const CheckBoxStates& record,
                                                        const std::vector<CarriedBox>& boxes) {
    // Any nonzero byte reads as ticked. If two boxes shared a name, the later one would win.
    cc::AutoActionStates states;
    for (const CarriedBox& box : boxes)
        states[box.name] = record[box.index] != 0;
    return states;
}

void CTableCommonControls::mergeStatesByName(CheckBoxStates& record,
                                             const std::vector<CarriedBox>& boxes,
                                             const cc::AutoActionStates& states) {
    // Boxes missing from states keep their byte, and names in states that match no box are
    // ignored. With both sit-out and sound at 1 and states holding only "chk-sound" as false,
    // sit-out stays 1 and sound becomes 0.
    for (const CarriedBox& box : boxes) {
        const auto it = states.find(box.name);
        if (it != states.end())
            record[box.index] = it->second ? 1 : 0;
    }
}

cc::AutoActionStates CTableCommonControls::getAutoActionStates() const {
    // Zeroed first, so a byte that nothing writes reads as unticked.
    CheckBoxStates record{};
    saveCheckBoxStates(record);
    return statesByName(record, carriedCheckBoxes());
}

void CTableCommonControls::setAutoActionStates(const cc::AutoActionStates& states) {
    CheckBoxStates record{};
    // The current states are read before merging because applyCheckBoxStates applies the whole
    // record. Starting from zeros would untick the boxes that states does not name.
    saveCheckBoxStates(record);
    mergeStatesByName(record, carriedCheckBoxes(), states);
    applyCheckBoxStates(record);
}

}  // namespace Zevaz::forms
