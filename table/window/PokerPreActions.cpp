/*
 * Runs the poker window's pre-action boxes in two phases that share m_checkCallMode and
 * m_rememberedHighestBet. While others act, update() checks through isAutoActionTime() whether
 * boxes may be offered, drops ticks whose bet has moved, then writes captions and visibility from
 * the newest state. A click goes through onBoxClicked(), which keeps one tick and stores the bet
 * it was made against. When the turn comes, playPreselected() matches the ticks and standing
 * options with the available actions. The meaning of a check-or-call tick is the mode the last
 * full update() stored, so captions and played action stay in step.
 */
#include "table/window/PokerPreActions.h"

#include <algorithm>
#include <climits>

#include "app/manager/TableWindow.h"
#include "base/logging/Logger.h"
#include "config/MiniConfig.h"
#include "controls/checkbox/CheckBox.h"
#include "datamodel/model/ModelBasics.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/Placeholders.h"
#include "game/history/GameHistory.h"
#include "game/rules/GameParameters.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/graphics/TableGraphicsData.h"
#include "table/window/PlayerActionCodes.h"
#include "table/window/TableBinding.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// The draws left in the hand (draw games); 0 when none.
int drawsLeftOf(const gui::CTableBinding& binding) {
    // The cast yields null both without game data and for a helper of another class, so either
    // case counts as no draws left.
    const auto* helper = dynamic_cast<const gui::CGameDataHelper*>(binding.gameData());
    return helper ? helper->drawsLeft() : 0;
}

kel::base::logging::CLogger s_log("Client.Table");

// The mutually exclusive choices, which clear() unticks and onBoxClicked() accepts. The stand-pat,
// ante and sit-out boxes are deliberately outside the list: they keep their ticks when one of
// these is chosen or played.
constexpr int kAutoActionBoxes[] = {
    CPokerPreActions::kCheckFoldBox,    CPokerPreActions::kFoldBox,
    CPokerPreActions::kCheckCallBox,    CPokerPreActions::kBetRaiseBox,
    CPokerPreActions::kCheckCallAnyBox, CPokerPreActions::kBetRaiseAnyBox,
};

bool isDrawOrPineapple(std::int32_t letter) {
    return isDrawGameType(letter) || letter == 'J';
}

// An index at or past the end of the seats means the client has no seat here. Test this before
// indexing seats with clientIdx.
bool seatedIn(const CClientGameStateBase& state) {
    return state.clientIdx < state.seats.size();
}

}  // namespace

// The host must not be null, since it is dereferenced here. m_host refers into m_hostHolder, so
// m_hostHolder has to stay declared before m_host in the class: members are initialised in
// declaration order.
CPokerPreActions::CPokerPreActions(std::unique_ptr<IPokerPreActionsHost> host,
                                   const gui::CTableBinding& binding, const ILocalizedTexts& texts,
                                   const gui::CGameOptionsHolder& options)
    : m_hostHolder(std::move(host)),
      m_host(*m_hostHolder),
      m_binding(binding),
      m_texts(texts),
      m_options(options) {}

CPokerPreActions::~CPokerPreActions() = default;

// The pointer to member lets one reader serve every bool switch of the configuration.
bool CPokerPreActions::configSwitch(bool CMiniConfigValues::*member, bool fallback) const {
    const cdm::IDataModelBasics* model = m_binding.modelParts().basics;
    return model ? model->clientConfig().get(member) : fallback;
}

// ---- box helpers ---------------------------------------------------------------------------

bool CPokerPreActions::shown(int id) const {
    scl::ICheckBox* found = m_host.box(id);
    return found && found->window().isVisible();
}

// A box the window does not have counts as unticked, so callers may ask about an id without
// knowing the skin. The setters below skip missing boxes in the same way.
bool CPokerPreActions::checked(int id) const {
    scl::ICheckBox* found = m_host.box(id);
    return found && found->isChecked();
}

void CPokerPreActions::showBox(int id, bool show) {
    // The window is touched only when its visibility really changes, as update() may run many
    // times with the same result.
    if (scl::ICheckBox* found = m_host.box(id))
        if (found->window().isVisible() != show)
            found->window().show(show);
}

void CPokerPreActions::setChecked(int id, bool on) {
    if (scl::ICheckBox* found = m_host.box(id))
        found->setChecked(on, false);
}

void CPokerPreActions::setText(int id, const CStringUtf8& text) {
    scl::ICheckBox* found = m_host.box(id);
    if (!found)
        return;
    // Each non-empty caption ends in exactly one newline: "Check" becomes "Check\n", and a text
    // that already ends in one is left alone. The empty test also keeps byteSize() - 1 from going
    // below zero.
    CStringUtf8 line = text;
    if (!line.isEmpty() && line.c_str()[line.byteSize() - 1] != '\n')
        line.append("\n");
    found->window().setText(line);
}

// When this is false, update() leaves the check-or-fold box alone and playPreselected() drops both
// of its fold rules. A ticked check-or-fold box can still check.
bool CPokerPreActions::foldAllowed() const {
    // A fast-fold table whose fold is the fast fold never folds on its own.
    return !((m_binding.table().tableFlags & table_flags::kFastFold) &&
             m_options.option(gui::goUseFoldAsFastFold));
}

// ---- when the boxes are offered --------------------------------------------------------------

bool CPokerPreActions::isAutoActionTime() const {
    const auto latest = m_host.latestState();
    if (!latest)
        return false;
    const CClientGameStateBase& l = *latest;
    const std::int32_t letter = m_binding.currentGameType();
    // Round 0 offers no boxes, except on ante-only tables and for game type 'K'.
    if (l.roundN == 0 && (m_binding.table().tableFlags & table_flags::kAnteOnly) == 0 &&
        letter != 'K')
        return false;
    if (isBlindsGameType(letter)) {
        // Finds the smallest card count among dealt hands that have not folded. Counts of 2, 2 and
        // 0 give 0: someone still waits for cards, so it is too early. SIZE_MAX left unchanged
        // means no such hand was found at all.
        std::size_t fewest = SIZE_MAX;
        for (const CClientSeat& s : l.seats)
            if (s.isOccupied() && (s.flags & seat_flags::kDealt) &&
                !(s.flags & seat_flags::kFolded))
                fewest = std::min<std::size_t>(fewest, s.cards.cardCount());
        if (fewest == 0 || fewest == SIZE_MAX)
            return false;
    }
    if (!seatedIn(l) || l.tableState != 1)
        return false;
    const CClientSeat& client = l.seats[l.clientIdx];
    if (!(client.flags & seat_flags::kDealt) || !(l.flags & state_flags::kA))
        return false;
    if (client.stack <= 0)
        return false;  // all in
    // Counts the dealt seats, those among them without chips behind, and whether at least one
    // holds two or more cards.
    std::uint32_t inHand = 0;
    std::uint32_t broke = 0;
    bool twoCards = false;
    for (const CClientSeat& s : l.seats) {
        if (!s.isOccupied() || !(s.flags & seat_flags::kDealt))
            continue;
        ++inHand;
        if (s.stack <= 0)
            ++broke;
        twoCards = twoCards || s.cards.cardCount() >= 2;
    }
    if (!twoCards || m_host.isPlayExPending() || m_host.anyActionButtonVisible())
        return false;
    // With three dealt seats and two of them out of chips, 3 - 2 = 1: at most one player can still
    // bet. The boxes are then offered only if the configuration does not play for that last
    // player. broke is only raised together with inHand, so the unsigned difference cannot wrap.
    if (inHand - broke <= 1)
        return !configSwitch(&CMiniConfigValues::AutoplayForLastNotAllinPlayer, false);
    return true;
}

// ---- texts and showing -----------------------------------------------------------------------

void CPokerPreActions::update() {
    // Without a drawn state, in Chinese games or without a check-or-call box, nothing is touched,
    // not even to hide boxes.
    const CClientGameStateBase* drawn = m_binding.drawnState();
    if (!drawn || isChineseGameType(m_binding.currentGameType()) || !m_host.box(kCheckCallBox))
        return;
    // While the players may agree to share the prize, the pre-action boxes give way to it.
    if (m_host.isSharePrizeChoiceShown()) {
        show(false);
        return;
    }
    // The newest stored state is preferred, with the drawn one as fallback. The drawn state comes
    // as a base pointer and may not be a poker state, hence the cast and its null test. basePtr
    // may point into copy, so copy has to live until the end of the method.
    auto copy = std::make_shared<CClientGameState>();
    const CClientGameStateBase* basePtr = copy.get();
    if (!m_host.copyLatestPokerState(*copy))
        basePtr = drawn;
    const auto* state = dynamic_cast<const CClientGameState*>(basePtr);
    if (!state || !isAutoActionTime()) {
        show(false);
        return;
    }
    // Stale ticks go first, while m_checkCallMode still holds the meaning the player saw; the code
    // below overwrites it. A tick on "call 60" made at a highest bet of 100 is dropped once that
    // reads 200. An all-in call survives, because a higher bet cannot cost more than the stack.
    // The two "any" boxes accept every amount and are not tested.
    const std::int64_t highest = state->largestBet();
    if (checked(kCheckCallBox) && m_checkCallMode != kAllInCall &&
        highest != m_rememberedHighestBet)
        setChecked(kCheckCallBox, false);
    if (checked(kBetRaiseBox) && highest != m_rememberedHighestBet)
        setChecked(kBetRaiseBox, false);
    if (!seatedIn(*state))
        return;
    const CClientSeat& client = state->seats[state->clientIdx];
    // On the player's own turn the action buttons take over, and a player sitting out has nothing
    // to pre-select.
    if (state->clientIdx == state->activeIdx || (client.flags & seat_flags::kSittingOut)) {
        show(false);
        return;
    }
    const std::int64_t maxBet = state->maxBet;
    const std::int64_t bet = client.bet;
    const std::int64_t stack = client.stack;
    const std::int64_t toCall = maxBet - bet;
    bool raiseVisible = true;
    bool checkFoldVisible = true;
    // All in or fold: a call that is not all in is never offered.
    const bool allInOrFold = (m_binding.table().tableFlags & table_flags::kAllInOrFold) != 0;
    // Captions the first bet with the total it would reach, capped by the stack: minRaiseFunds 20,
    // stack 15 and bet 0 give 15. A total of zero hides the raise boxes instead.
    const auto betTotal = [&] {
        const std::int64_t total = std::min(state->minRaiseFunds, stack) + bet;
        if (total > 0)
            setText(kBetRaiseBox, formatWithArg1(m_texts.getString("dlg.table.chkbet"),
                                                 m_host.amountText(total)));
        else
            raiseVisible = false;
    };
    // Caption and mode are set together here, as in the call branches below, because
    // playPreselected() goes by the mode and not by the text.
    const auto checkTexts = [&] {
        setText(kCheckCallBox, m_texts.getString("dlg.table.chkcheck"));
        m_checkCallMode = kCheck;
        setText(kCheckCallAnyBox, m_texts.getString("dlg.table.chkcheckcallany"));
    };
    if (maxBet <= 0 && !(client.flags & seat_flags::kHasBet)) {
        KEL_LOG_DEBUG(s_log,
                      "*** CTableDlg::UpdateAutoActionCheckboxes(): !( maxBet > 0 || "
                      "gs.ClientSeat().hasBet() )");
        checkTexts();
        betTotal();
    } else {
        KEL_LOG_DEBUG(
            s_log, "*** CTableDlg::UpdateAutoActionCheckboxes(): callFunds = ", state->callFunds);
        // On an all-in-or-fold table the else branch is taken even when nothing is left to call,
        // so this branch never offers a check there.
        if (toCall <= 0 && !allInOrFold) {
            checkTexts();
        } else {
            showBox(kFoldBox, true);
            // With maxBet 100, bet 40 and stack 500, toCall is 60 and the box offers a call of 60.
            // With stack 50 the call takes everything: the caption shows min(60, 50) = 50, and the
            // raise boxes are hidden.
            if (stack > toCall && !allInOrFold) {
                setText(kCheckCallBox, formatWithArg1(m_texts.getString("dlg.table.chkcall"),
                                                      m_host.amountText(toCall)));
                m_checkCallMode = kCallAmount;
            } else {
                setText(kCheckCallBox,
                        (m_binding.graphics()
                             ? m_binding.graphics()->allInText(m_texts)
                             : m_texts.getString("dlg.table.tablegraphics.player.allintext")) +
                            " " + m_host.amountText(std::min(toCall, stack)));
                m_checkCallMode = kAllInCall;
                raiseVisible = false;
            }
            setText(kCheckCallAnyBox, m_texts.getString("dlg.table.chkcallany"));
            checkFoldVisible = false;
        }
        if (maxBet > 0) {
            // The total bet after a minimum raise, not the chips added. With maxBet 100, stepFunds
            // 100, bet 40 and stack 500 it is min(160, 500) + 40 = 200; with stack 90 it is 90 +
            // 40 = 130.
            const std::int64_t total = std::min(maxBet + state->stepFunds - bet, stack) + bet;
            setText(kBetRaiseBox, formatWithArg1(m_texts.getString("dlg.table.chkraise"),
                                                 m_host.amountText(total)));
        } else {
            betTotal();
        }
    }
    if (foldAllowed()) {
        // A check-or-fold choice becomes a fold once there is a bet.
        const bool wasTicked = checked(kCheckFoldBox);
        showBox(kCheckFoldBox, checkFoldVisible);
        // The box about to vanish may hold the player's tick. Moving it to the fold box keeps the
        // decision; clear() first, so that only one box stays ticked.
        if (!checkFoldVisible && wasTicked) {
            clear();
            setChecked(kFoldBox, true);
        }
    }
    // show(true) covers only the check-or-call and stand-pat boxes, so the raise boxes follow
    // separately with the visibility worked out above.
    show(true);
    showBox(kBetRaiseBox, raiseVisible);
    showBox(kBetRaiseAnyBox, raiseVisible);
}

void CPokerPreActions::show(bool on) {
    // Boxes never appear beside action buttons. Hiding is not blocked by this test.
    if (on && m_host.anyActionButtonVisible())
        return;
    const CTableInfoPermanent& table = m_binding.table();
    showBox(kCheckCallBox, on);
    showBox(kCheckCallAnyBox, on && (table.tableFlags & table_flags::kAllInOrFold) == 0);
    if (isDrawOrPineapple(m_binding.currentGameType()))
        showBox(kStandPatBox, on && drawsLeftOf(m_binding) != 0);
    // Showing leaves these four to update(), which knows the amounts; hiding takes them all away.
    if (!on)
        for (const int id : {kFoldBox, kCheckFoldBox, kBetRaiseBox, kBetRaiseAnyBox})
            showBox(id, false);
}

void CPokerPreActions::clear() {
    for (const int id : kAutoActionBoxes)
        setChecked(id, false);
}

void CPokerPreActions::forgetSelection() {
    clear();
    m_rememberedHighestBet = -1;
}

// ---- ticking and playing ---------------------------------------------------------------------

bool CPokerPreActions::onBoxClicked(scl::ICheckBox& clicked) {
    const int id = clicked.window().controlId();
    const bool oneOfThem = std::find(std::begin(kAutoActionBoxes), std::end(kAutoActionBoxes),
                                     id) != std::end(kAutoActionBoxes);
    const CClientGameStateBase* drawn = m_binding.drawnState();
    if (!oneOfThem || !drawn || !seatedIn(*drawn))
        return false;
    // A box just unticked leaves the choice as it is.
    if (!clicked.isChecked())
        return true;
    // clear() unticks the clicked box as well, so its tick is put back.
    clear();
    clicked.setChecked(true, false);
    // The bet is taken from the drawn state, the one the player was looking at. If a newer state
    // already has a higher bet, the next update() sees the difference and drops the tick. The fold
    // boxes leave the value alone, as it is read only for a ticked call or raise box.
    if (id == kCheckCallBox || id == kBetRaiseBox)
        m_rememberedHighestBet = drawn->largestBet();
    else if (id == kCheckCallAnyBox || id == kBetRaiseAnyBox)
        m_rememberedHighestBet = -1;
    return true;
}

bool CPokerPreActions::playPreselected() {
    // Only a stored state will do here; unlike update(), there is no fallback to the drawn one.
    auto latest = std::make_shared<CClientGameState>();
    if (!m_host.copyLatestPokerState(*latest))
        return false;
    const auto& available = latest->availableActions;
    const auto has = [&](std::int32_t a) { return available.count(a) != 0; };
    const auto option = [&](gui::EGameOption o) { return m_options.option(o); };
    const bool raiseBox = checked(kBetRaiseBox) || checked(kBetRaiseAnyBox);
    const bool callAny = checked(kCheckCallAnyBox);
    const bool checkCall = checked(kCheckCallBox);
    const bool checkFold = checked(kCheckFoldBox);
    const bool fold = foldAllowed();
    struct Rule {
        bool applies;
        std::int32_t action;
        bool clears;  // a pre-selection, played once
    };
    // All conditions are evaluated while the table is built, and the first one that applies wins,
    // so the order is the priority. Check stands before fold for the check-or-fold box: with both
    // available it checks, with call and fold it folds. "Call any" tries the call first and checks
    // only when no call is on offer. An all-in call prefers the call action and falls back to
    // all-in.
    const Rule rules[] = {
        {raiseBox && has(pa::kRaise), pa::kRaise, true},
        {raiseBox && has(pa::kBet), pa::kBet, true},
        {callAny && has(pa::kCall), pa::kCall, true},
        {checkCall && m_checkCallMode == kCallAmount && has(pa::kCall), pa::kCall, true},
        {checkCall && m_checkCallMode == kAllInCall && has(pa::kCall), pa::kCall, true},
        {callAny && has(pa::kCheck), pa::kCheck, true},
        {checkFold && has(pa::kCheck), pa::kCheck, true},
        {checkCall && m_checkCallMode == kCheck && has(pa::kCheck), pa::kCheck, true},
        {checked(kFoldBox) && has(pa::kFold) && fold, pa::kFold, true},
        {checkFold && has(pa::kFold) && fold, pa::kFold, true},
        {checked(kAnteBox) && has(pa::kAnte), pa::kAnte, true},
        {checkCall && m_checkCallMode == kAllInCall && has(pa::kAllIn), pa::kAllIn, true},
        {option(gui::goMuckLosingHand) && has(pa::kHideWinning), pa::kHideWinning, false},
        {option(gui::goMuckLosingHand) && !has(pa::kHideWinning) && has(pa::kMuck) &&
             (latest->flags & state_flags::kL),
         pa::kMuck, false},
        {m_host.isWaitForBigBlindActive() && has(pa::kWaitBigBlind), pa::kWaitBigBlind, false},
        {checked(kSitOutNextBigBlindBox) && has(pa::kBigBlind) && has(pa::kSitOut), pa::kSitOut,
         false},
        {option(gui::goAutoPostBlinds) && has(pa::kSmallBlind), pa::kSmallBlind, false},
        {option(gui::goAutoPostBlinds) && !has(pa::kSmallBlind) && has(pa::kBigBlind),
         pa::kBigBlind, false},
        {checked(kStandPatBox) && has(pa::kStandPat), pa::kStandPat, false},
    };
    for (const Rule& rule : rules) {
        if (!rule.applies)
            continue;
        // A pre-selection is spent once played; left ticked, it would act again on the next turn.
        // Standing choices, such as posting blinds, leave all ticks in place, so a blind posted
        // automatically does not wipe a pre-selection.
        if (rule.clears) {
            m_host.playAction(rule.action, false, true);
            clear();
        } else {
            m_host.playAction(rule.action, true, true);
        }
        return true;
    }
    return false;
}

}  // namespace Zevaz::forms
