// From the drawn game state to the table graphics, and from a point back to a seat.

#include "table/window/TableSeatsBridge.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <QGraphicsView>

#include "app/manager/GameOptionsHolder.h"
#include "base/logging/Logger.h"
#include "controls/static/Static.h"
#include "dialogs/utils/WidgetGeometry.h"
#include "game/events/AnimationEvent.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/history/GameHistory.h"
#include "game/rules/GameParameters.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/records/TableInfo.h"
#include "skins/loader/ResLoader.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsData.h"
#include "table/scene/TableGraphicsSceneBase.h"
#include "table/window/PlayerActionCodes.h"
#include "table/window/TableBinding.h"
#include "table/window/TableSeatAvatars.h"
#include "table/window/TableWindowTexts.h"

namespace Zevaz::gui {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Client.TableBase");

CStringUtf8 withoutLineFeeds(CStringUtf8 text) {
    std::string out = text.c_str();
    // Each line break character becomes one space, so the length stays the same and "a\r\nb" ends
    // up with two spaces.
    for (char& c : out)
        if (c == '\n' || c == '\r')
            c = ' ';
    return out.c_str();
}

// A point of the window in the scene's coordinates.
scl::CPoint scenePoint(const QGraphicsView& view, const scl::CPoint& point) {
    // The point goes from the view's parent to the view and then to the scene, which takes in the
    // view's scale and scroll. The casts cut towards zero: 10.7 becomes 10.
    const QPointF mapped = view.mapToScene(view.mapFromParent(QPoint(point.x, point.y)));
    return scl::CPoint(static_cast<int>(mapped.x()), static_cast<int>(mapped.y()));
}

}  // namespace

// Both combination controls exist as objects from here on, but their windows come only with
// createCombinationStatics(). Until then isCreated() is false and parseGraphicData() passes over
// them.
CTableSeatsBridge::CTableSeatsBridge(int controlKind, const ILocalizedTexts& texts,
                                     const CTableBinding& table, const CGameOptionsHolder& options,
                                     CTableSeatAvatars& avatars, IHost& host)
    : m_texts(texts),
      m_table(table),
      m_options(options),
      m_avatars(avatars),
      m_host(host),
      m_highCombination(scl::IStatic::create(controlKind)),
      m_lowCombination(scl::IStatic::create(controlKind)) {}

CTableSeatsBridge::~CTableSeatsBridge() {
    destroyControls();
}

void CTableSeatsBridge::destroyControls() {
    // parseGraphicData() uses both pointers without a null check, so no state may be drawn after
    // this. A second call, such as the destructor's, finds them empty and does nothing.
    m_lowCombination.reset();
    m_highCombination.reset();
}

bool CTableSeatsBridge::isSceneAnimating() const {
    return m_table.isSceneAnimating();
}

void CTableSeatsBridge::createCombinationStatics(scl::IWindow& form, CResLoader& loader,
                                                 const CStringUtf8& highPath,
                                                 const CStringUtf8& lowPath, bool withLow) {
    // The high line is required: a failure to create it goes to the caller. A failure of the low
    // line is only logged, and parseGraphicData() then puts the low text into the high line, as it
    // does when withLow is false.
    loader.createStatic(&form, kHighCombinationId, highPath, scl::kFlagHidden, CStringUtf8(),
                        m_highCombination.get());
    if (!withLow)
        return;
    try {
        loader.createStatic(&form, kLowCombinationId, lowPath, scl::kFlagHidden, CStringUtf8(),
                            m_lowCombination.get());
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "low_combination: ", e.what());
    }
}

// ---- the state drawn -----------------------------------------------------------------------

CStringUtf8 CTableSeatsBridge::seatDisplayName(const CClientSeat& seat) const {
    // A display name shows only where the client shows display names at all, as in the scene's
    // tips and the lobby.
    const cdm::IDataModelBasics* model = m_table.modelParts().basics;
    return withoutLineFeeds(model ? utils::selectLayoutVariant(*model, seat.nk, seat.dn) : seat.nk);
}

scl::ColorWord CTableSeatsBridge::seatColourLabel(const CClientSeat& seat, bool isClient) const {
    // 0 means no label. The host is not asked about an empty seat or the player's own.
    if (!seat.isOccupied() || isClient)
        return 0;
    return m_host.colourLabelOf(seat.id);
}

// Copies the drawn state into the graphics data: pot, wins, the texts and marks of each seat, then
// the combination lines. The scene repaints only with redraw set; otherwise the caller must
// refresh it. Calling it again for the same state is normal, so what is costly or logged is
// remembered between calls.
void CTableSeatsBridge::parseGraphicData(bool redraw) {
    CGameDataHelperBase* helper = m_table.gameData();
    CTableGraphicsDataBase* graphics = m_table.graphics();
    if (!helper || !graphics)
        return;
    const CTableInfoPermanent& table = m_table.table();
    const ILocalizedTexts& texts = m_texts;
    const std::int32_t letter = m_table.currentGameType();
    const CClientGameStateBase& state = *helper->drawingState;
    const int seats = static_cast<int>(state.seats.size());
    // A state with another number of seats than the table graphics would be written to the wrong
    // records, so it is not drawn at all. The count is kept to warn once: states of 6 seats on a
    // table of 9 log one warning, and a matching state resets the memory to -1, so a later
    // mismatch is logged again.
    if (seats != graphics->seatCount()) {
        if (seats != m_undrawnSeats)
            KEL_LOG_WARN(s_log, "table ", table.tableId, ": states of ", seats,
                         " seats not drawn on its ", graphics->seatCount(), " seats");
        m_undrawnSeats = seats;
        return;
    }
    m_undrawnSeats = -1;
    graphics->updateChipStacks(false);
    // While a step is under way the pot and the results follow the state it leads to; between
    // steps that is the drawn state itself.
    const CClientGameStateBase& end = helper->step.stateAfter ? *helper->step.stateAfter : state;
    graphics->setPotValue(shownStepPot(helper->step.event.type, helper->step.stateBefore.get(), end,
                                       helper->showingEventState, table.tour == 0, letter));
    // The results state holds no pots: who won what is read from the hand's history, once for
    // each place of the cursor.
    if (end.tableState != 3) {
        graphics->resultWins.clear();
        m_resultWinsAt = {};
    } else if (m_resultWinsAt.gameKey != helper->historyCursor.gameKey ||
               m_resultWinsAt.stateIndex != helper->historyCursor.stateIndex ||
               m_resultWinsAt.eventIndex != helper->historyCursor.eventIndex) {
        graphics->resultWins = helper->resultWins();
        m_resultWinsAt = helper->historyCursor;
    }
    const int occupied = static_cast<int>(occupiedSeatCount(state));
    std::int64_t divisor = 0;
    bool noCount = false;
    if (table.tour != 0) {
        // In a tournament the divisor for the stack counts comes from the blinds and ante of the
        // level and the number of occupied seats, so it changes when a player leaves. At a cash
        // table it is the current big blind, and where noCount is set a dash replaces the count.
        const CTournamentLevelInfo& level = helper->levelInfo;
        divisor = tournamentBigBlindDivisor(level.smallBlind, level.bigBlind, level.ante, occupied);
    } else {
        divisor = helper->currentBigBlind();
        noCount = (table.tableFlags & table_flags::kAnteOnly) != 0 || letter == 'K';
    }
    // At a Chinese hand's results the plates name whose hand lies under them: the last "Play"
    // would hide the nick while the results are read.
    const bool chineseResults =
        isChineseGameType(letter) && (state.tableState == 2 || state.tableState == 3);
    const bool actionsShown = m_actionsShown;
    for (int i = 0; i < seats; ++i) {
        const CClientSeat& seat = state.seats[static_cast<std::size_t>(i)];
        const auto index = static_cast<std::uint32_t>(i);
        const bool isClient = state.clientIdx == index;
        // The marks may be fewer than the seats; a seat without one counts as {0, 0}. The
        // conditional yields a copy, so clearing the mark further down does not change the action
        // read here.
        const std::pair<int, int>& action =
            static_cast<std::size_t>(i) < helper->seatActionMarks.size()
                ? helper->seatActionMarks[static_cast<std::size_t>(i)]
                : std::pair<int, int>{0, 0};
        // The action text takes the place of the nick. Codes 0 and 26 leave the nick standing.
        const bool showsAction = action.first != 0 && action.first != 26 && !chineseResults;
        graphics->setSeatNickText(
            i, seat.isOccupied() && !showsAction ? seatDisplayName(seat) : CStringUtf8());
        // The count is stored by the place on the screen, while the nick and stack texts take the
        // seat number. Mixing the two up goes unnoticed until the seats are turned.
        const int place = graphics->seatToPlace(i);
        CStringUtf8 count;
        // An empty seat and the player's own get an empty count, which also wipes one left from an
        // earlier state.
        if (seat.isOccupied() && !isClient)
            count = noCount ? CStringUtf8("-") : bigBlindCountText(seat.stack, divisor);
        graphics->setSeatInfoText(5, place, count);
        // At an anonymous table the frames are left alone, so a colour label cannot give away who
        // sits there.
        if ((table.tableFlags & table_flags::kAnonymous) == 0)
            graphics->updateSeatFrame(i, seatColourLabel(seat, isClient));
        updateSeatAmountText(index, seat);
        CStringUtf8 status;
        bool clearAction = false;
        // The tests go from strongest to weakest and the first match wins. A seat that has lost
        // its connection and also sits out reads "disconnected" at a cash table and "sitting out"
        // in a tournament. The connection value is compared as a whole mask: all its bits must be
        // set.
        if ((seat.flags & seat_flags::kConnectionGone) == seat_flags::kConnectionGone) {
            status = texts.getString(table.tour != 0
                                         ? "dlg.table.tablegraphics.player.sitting-out-text"
                                         : "dlg.table.tablegraphics.player.disconnected-text");
            clearAction = true;
        } else if (seat.flags & seat_flags::kSittingOut) {
            status = texts.getString("dlg.table.tablegraphics.player.sitting-out-text");
            clearAction = true;
        } else if (seat.flags & seat_flags::kAsksParticipation) {
            // A seat being asked to take part shows its answer as the status and keeps its last
            // action; the two branches above remove the action.
            status = texts.getString((seat.flags & seat_flags::kReadyToPlay)
                                         ? "dlg.table.tablegraphics.player.ready-to-play"
                                         : "dlg.table.tablegraphics.player.not-ready-to-play");
        } else {
            // An action stays only while actions are shown, the seat has one to show, and it is
            // not the seat's turn again. If seat 3 has called and activeIdx comes back to 3, its
            // action is cleared and its nick returns.
            clearAction = !(actionsShown && showsAction && state.activeIdx != index);
        }
        clearAction = clearAction || chineseResults;
        // An empty seat may still carry flags, so the status they gave is dropped here.
        if (!seat.isOccupied())
            status.clear();
        // All three parts are needed: the stored mark, or the action would return at the next
        // draw; the text on the plate; and the nick, which was blanked above if the action was
        // showing.
        if (clearAction) {
            if (static_cast<std::size_t>(i) < helper->seatActionMarks.size())
                helper->seatActionMarks[static_cast<std::size_t>(i)] = {0, 0};
            showSeatAction(index, 0, 0);
            showSeatName(index, true);
        }
        graphics->setSeatSittingOutText(i, status);
    }
    CStringUtf8 high;
    CStringUtf8 low;
    helper->getCombinationTexts(high, low);
    // At a showdown the bar under his own seat names his hand: the line below the table would
    // say it a second time.
    if (graphics->combinationBarsEnabled && state.clientIdx < state.seats.size() &&
        state.clientIdx < graphics->seatCombinationTexts.size() &&
        !graphics->seatCombinationTexts[state.clientIdx].isEmpty()) {
        high.clear();
        low.clear();
    }
    // The text is set only when it differs or when a hidden line is about to show, so a repeated
    // draw does not touch the control needlessly. An empty text hides the line.
    const auto showCombination = [](scl::IStatic& control, const CStringUtf8& text) {
        if (!control.window().isCreated())
            return;
        CStringUtf8 shown;
        control.window().getText(shown);
        if (shown != text || (!text.isEmpty() && control.window().isHidden()))
            control.window().setText(text);
        control.window().show(!text.isEmpty());
    };
    CStringUtf8 highText = high;
    // This happens when the skin or the game has no low line. A low text alone then takes the high
    // line as it is; the high line is otherwise left unchanged.
    if (!low.isEmpty() && !m_lowCombination->window().isCreated()) {
        if (high.isEmpty())
            highText = low;
        else if (texts.hasString("dlg.table.tablegraphics.high-low-combination"))
            highText = formatWithArg1(
                texts.getString("dlg.table.tablegraphics.high-low-combination"), low);
        else
            highText = high + " / " + low;
    }
    showCombination(*m_highCombination, highText);
    showCombination(*m_lowCombination, low);
    // The kind's own drawing comes before the refresh, so one repaint shows it together with the
    // rest.
    if (m_ownDrawing)
        m_ownDrawing->drawOwn();
    if (redraw)
        if (CTableGraphicsSceneBase* scene = m_table.scene())
            scene->refresh(false);
}

void CTableSeatsBridge::updateSeatAmountText(std::uint32_t seat, const CClientSeat& state) {
    // A kind that keeps scores may fill this text itself. When showScore() returns true, neither
    // the stack text nor its colour is touched here.
    if (m_scores && m_scores->showScore(seat, state))
        return;
    CTableGraphicsDataBase* graphics = m_table.graphics();
    CGameDataHelperBase* helper = m_table.gameData();
    if (!graphics)
        return;
    const int index = static_cast<int>(seat);
    // Colour 0 is the seat's own money style: the all-in and empty-stack colours last only
    // while their texts show.
    if (!state.isOccupied()) {
        graphics->setSeatStackColor(index, 0);
        graphics->setSeatStackText(index, CStringUtf8());
        // A player who has left takes his last action with him.
        if (helper && seat < helper->seatActionMarks.size() &&
            helper->seatActionMarks[seat].first != 0) {
            helper->seatActionMarks[seat] = {0, 0};
            showSeatAction(seat, 0, 0);
        }
        return;
    }
    if (state.stack != 0) {
        graphics->setSeatStackColor(index, 0);
        // Without game data the big blind is passed as 0. Whether the amount is turned into big
        // blinds follows the player's option, read at each call.
        graphics->setSeatStackText(
            index,
            formatTableAmount(state.stack, m_table.table(), helper ? helper->currentBigBlind() : 0,
                              true, m_options.option(goConvertTableFundsToBB)));
        return;
    }
    const ILocalizedTexts& texts = m_texts;
    // An empty stack reads as all-in only for a player dealt into the hand. At a Chinese table it
    // reads as no cash even then, as it does for a seated player who is not in the hand.
    if (!isChineseGameType(m_table.currentGameType()) && (state.flags & seat_flags::kDealt)) {
        graphics->setSeatStackText(index, graphics->allInText(texts));
        graphics->setSeatStackColor(index, graphics->allInTextColor);
    } else {
        graphics->setSeatStackText(index, graphics->noCashText(texts));
        graphics->setSeatStackColor(index, graphics->noCashTextColor);
    }
}

// Changes only what is shown: the helper's seatActionMarks stay as they are, so a caller who
// clears an action must reset the mark as well. Action 0 gives an empty text.
void CTableSeatsBridge::showSeatAction(std::uint32_t seat, std::int32_t action,
                                       std::int64_t count) {
    CTableGraphicsDataBase* graphics = m_table.graphics();
    if (!graphics || static_cast<int>(seat) >= graphics->seatCount())
        return;
    constexpr const char* kCountedDraw = "dlg.table.enum.pa.draw-cards-count";
    CStringUtf8 text = action == 0 ? CStringUtf8() : gui::playerActionName(m_texts, action);
    // A discard with a known count names it, 3 cards giving a text with "3" in it. Without a
    // count, or without that string in the language, the plain action name stays.
    if (action == forms::pa::kDiscard && count > 0 && m_texts.hasString(kCountedDraw))
        text = formatWithArg1(m_texts.getString(kCountedDraw),
                              CStringUtf8(std::to_string(count).c_str()));
    graphics->setSeatAction(static_cast<int>(seat), action, text);
}

void CTableSeatsBridge::showSeatName(std::uint32_t seat, bool shown) {
    CTableGraphicsDataBase* graphics = m_table.graphics();
    const CGameDataHelperBase* helper = m_table.gameData();
    if (!graphics || static_cast<int>(seat) >= graphics->seatCount() || !helper)
        return;
    const CClientGameStateBase& state = *helper->drawingState;
    CStringUtf8 name;
    // Hiding the name, or asking for a seat that is empty or not in the state, writes an empty
    // text. A running action is not looked at here; the caller decides which of the two is seen.
    if (shown && seat < state.seats.size() && state.seats[seat].isOccupied())
        name = seatDisplayName(state.seats[seat]);
    graphics->setSeatNickText(static_cast<int>(seat), name);
}

void CTableSeatsBridge::redrawSeat(std::uint32_t seat) {
    CTableGraphicsSceneBase* scene = m_table.scene();
    CTableGraphicsDataBase* graphics = m_table.graphics();
    // The seat is checked against the graphics data, not the game state, so an empty seat is
    // redrawn too.
    if (scene && graphics && static_cast<int>(seat) < graphics->seatCount())
        scene->updateSeat(static_cast<int>(seat), true);
}

void CTableSeatsBridge::redrawSeatCards() {
    CTableGraphicsSceneBase* scene = m_table.scene();
    CTableGraphicsDataBase* graphics = m_table.graphics();
    if (!scene || !graphics)
        return;
    for (int seat = 0; seat < graphics->seatCount(); ++seat)
        scene->updateSeatCards(seat, true);
}

void CTableSeatsBridge::redrawClientCards() {
    CTableGraphicsSceneBase* scene = m_table.scene();
    CTableGraphicsDataBase* graphics = m_table.graphics();
    const CGameDataHelperBase* helper = m_table.gameData();
    // While the scene animates the request is dropped, the kind's own cards included. Nothing
    // repeats it afterwards from here.
    if (!scene || !graphics || !helper || isSceneAnimating())
        return;
    const std::uint32_t seat = helper->drawingState->clientIdx;
    if (seat < helper->drawingState->seats.size() && static_cast<int>(seat) < graphics->seatCount())
        scene->updateSeatCards(static_cast<int>(seat), false);
    if (m_ownDrawing)
        m_ownDrawing->redrawOwnCards();
}

void CTableSeatsBridge::peekOwnCards(std::uint32_t seat) {
    CGameDataHelperBase* helper = m_table.gameData();
    if (!helper)
        return;
    // A peek lasts only while the pointer is on the player's own seat and the helper allows it.
    // Moving from his seat 2 to seat 5, or calling with kNoSeat, makes this false and turns the
    // cards back.
    const bool wanted = seat == helper->drawingState->clientIdx && helper->canPeekPocketCards(seat);
    // Pointer moves come often; the scene is refreshed only when the answer changes. During an
    // animation the flag is still set, but the refresh is left out.
    if (wanted == helper->peekPocketCards)
        return;
    helper->peekPocketCards = wanted;
    if (CTableGraphicsSceneBase* scene = m_table.scene(); scene && !scene->isAnimating())
        scene->refresh(false);
}

// The event's seat with its value, then the (seat, value) pairs of its extra list: a value
// other than 0 sets the seat's highlight (or mark), 0 takes it away. The marks belong to the
// place the seat is drawn at; a seat the table does not have is passed over.
void CTableSeatsBridge::markSeats(const CAnimationEvent& event) {
    CTableGraphicsDataBase* graphics = m_table.graphics();
    if (!graphics)
        return;
    const bool highlight = event.type == anim::kHighlightSeat;
    const auto mark = [&](std::int64_t seat, std::int64_t value) {
        // The seat comes from the event as a signed 64-bit number, so negative and oversized
        // values are refused before it is narrowed. The second test guards the record list, which
        // is indexed by place and may be shorter than the seat count.
        if (seat < 0 || seat >= graphics->seatCount() ||
            static_cast<std::size_t>(graphics->seatToPlace(static_cast<int>(seat))) >=
                graphics->seats.size())
            return;
        CSeatGraphicsData& record = graphics->seatRecord(static_cast<int>(seat));
        (highlight ? record.animationMarkA : record.animationMarkB) = value != 0;
    };
    mark(event.seatIdx, event.action);
    // The values are read in pairs and a last one without a partner is ignored: {3, 1, 4, 0, 5}
    // marks seat 3, clears seat 4 and passes over 5.
    for (std::size_t i = 0; i + 1 < event.extraValues.size(); i += 2)
        mark(event.extraValues[i], event.extraValues[i + 1]);
}

// The event's (seat, card index) and then the pairs of its extra list take cards from the
// seats one after the other, each index counted in what the seat still holds; the client's
// cards among them go to the graphics data.
void CTableSeatsBridge::clientCardsToWidow(const CAnimationEvent& event) {
    CTableGraphicsDataBase* graphics = m_table.graphics();
    const CGameDataHelperBase* helper = m_table.gameData();
    if (!graphics || !helper)
        return;
    const std::uint32_t client = helper->drawingState->clientIdx;
    // The cards are read from the state before the step, because the event's indices count in the
    // hand as it was before any card left it.
    const CGameStatePtr start = helper->step.stateBefore;
    if (client == kNoSeat || !start || client >= start->seats.size())
        return;
    std::vector<CardCode> held = start->seats[client].cards.cards();
    const auto take = [&](std::int64_t seat, std::int64_t index) {
        // Pairs of other seats are skipped without touching the list, as their indices count in
        // other hands.
        if (seat != static_cast<std::int64_t>(client) || index < 0 ||
            static_cast<std::uint64_t>(index) >= held.size())
            return;
        const auto at = held.begin() + static_cast<std::ptrdiff_t>(index);
        // The card is handed over before the erase, which makes the iterator invalid. Holding A B
        // C D, two pairs with index 1 take B and then C, since C has moved up.
        graphics->clientCardToWidow(*at);
        held.erase(at);
    };
    take(event.seatIdx, event.action);
    for (std::size_t i = 0; i + 1 < event.extraValues.size(); i += 2)
        take(event.extraValues[i], event.extraValues[i + 1]);
}

void CTableSeatsBridge::onPointerMoved(const scl::CPoint& point) {
    if (!m_table.gameData())
        return;
    const std::uint32_t seat = seatAtPoint(point);
    // Off the seats the peek ends here. Over a seat, also another player's, the followers are told
    // and have to decide about the peek themselves.
    if (seat == kNoSeat) {
        peekOwnCards(kNoSeat);
        return;
    }
    for (ITableSeatHover* follower : m_hover)
        follower->onSeatHover(seat);
}

void CTableSeatsBridge::onPointerLeft() {
    peekOwnCards(kNoSeat);
}

// ---- the seats' places ---------------------------------------------------------------------

bool CTableSeatsBridge::updateSeatRotation(const CClientGameStateBase& state) {
    CTableGraphicsDataBase* graphics = m_table.graphics();
    // A negative place means no favourite seat is set, and the seats stay as they are turned.
    if (!graphics || graphics->preferredClientPlace < 0)
        return false;
    const int wanted =
        wantedSeatRotation(graphics->preferredClientPlace, state.clientIdx, graphics->seatRotation);
    if (wanted == graphics->seatRotation)
        return false;
    // The turn comes first because parseGraphicData() stores part of its texts by place; the
    // pictures then follow to the new places. The state passed in gives only the client's index,
    // while the texts come from the helper's drawn state. True tells the caller that the table has
    // already been redrawn.
    turnSeats(wanted);
    parseGraphicData(true);
    m_avatars.refreshSeatAvatars(true);
    return true;
}

void CTableSeatsBridge::turnSeats(int rotation) {
    CTableGraphicsDataBase* graphics = m_table.graphics();
    if (!graphics || rotation == graphics->seatRotation)
        return;
    // Only the turn and the chat balloons are handled here. A caller other than
    // updateSeatRotation() must redraw the seats' texts and pictures himself.
    graphics->turnSeats(rotation);
    redrawChatBalloons();
}

void CTableSeatsBridge::redrawChatBalloons() {
    CTableGraphicsSceneBase* scene = m_table.scene();
    CTableGraphicsDataBase* graphics = m_table.graphics();
    if (!scene || !graphics)
        return;
    // Balloons are drawn by place, so after a turn each place may belong to another seat and all
    // of them are redrawn.
    for (int place = 0; place < static_cast<int>(graphics->seats.size()); ++place)
        scene->updateChatBalloon(place);
}

// ---- points --------------------------------------------------------------------------------

scl::CPoint CTableSeatsBridge::tablePointOf(const scl::CPoint& point) const {
    const CTableGraphicsSceneBase* scene = m_table.scene();
    if (const QGraphicsView* view = scene ? scene->view() : nullptr)
        return scenePoint(*view, point);
    // Without a view only the extra height above the table is taken off: with 30 of it, window y
    // 100 is table y 70. windowPointOf() adds it back.
    return scl::CPoint(point.x, point.y - m_host.extraHeight());
}

scl::CPoint CTableSeatsBridge::windowPointOf(double x, double y) const {
    const CTableGraphicsSceneBase* scene = m_table.scene();
    if (const QGraphicsView* view = scene ? scene->view() : nullptr) {
        // The reverse of scenePoint(): from the scene to the view, then to the view's parent. Both
        // directions round to whole pixels, so a point sent there and back may be off by a little.
        const QPoint at = view->mapToParent(view->mapFromScene(QPointF(x, y)));
        return scl::CPoint(at.x(), at.y());
    }
    return scl::CPoint(static_cast<int>(x), static_cast<int>(y) + m_host.extraHeight());
}

std::uint32_t CTableSeatsBridge::seatAtPoint(const scl::CPoint& point) const {
    const CGameDataHelperBase* helper = m_table.gameData();
    const CTableGraphicsDataBase* graphics = m_table.graphics();
    const CTableGraphicsSceneBase* scene = m_table.scene();
    // Unlike tablePointOf() there is no fallback without a view: no seat is hit until the scene
    // has one.
    if (!helper || !graphics || !scene || !scene->view())
        return kNoSeat;
    const scl::CPoint p = scenePoint(*scene->view(), point);
    const CClientGameStateBase& state = *helper->drawingState;
    const bool clientSeated = state.clientIdx != kNoSeat;
    // The loop indexes the records by place, so it stops at the shorter of the two counts.
    const int places = std::min(graphics->seatCount(), static_cast<int>(graphics->seats.size()));
    for (int place = 0; place < places; ++place) {
        const int seat = graphics->placeToSeat(place);
        // A place may have no seat, or one the drawn state does not hold, as when the state was
        // refused for its seat count. Such a place cannot be hit.
        if (seat < 0 || static_cast<std::size_t>(seat) >= state.seats.size())
            continue;
        const CSeatGraphicsData& record = graphics->seats[static_cast<std::size_t>(place)];
        bool hit = false;
        if (state.seats[static_cast<std::size_t>(seat)].isOccupied()) {
            // The player's own seat has its own layout, so its picture and info areas are taken
            // from there; with the other set, clicks would miss what is drawn.
            const CSeatPositions& positions = helper->isClientSeat(static_cast<std::uint32_t>(seat))
                                                  ? record.ownPositions
                                                  : record.positions;
            hit = record.contains(p) || positions.avatarRect.contains(p) ||
                  positions.infoRect.contains(p);
        } else {
            // An empty seat has another area once the player sits somewhere, and only the one for
            // his present case is tested.
            hit = (clientSeated ? record.emptySeatAltRect : record.emptySeatRect).contains(p);
        }
        // Where areas overlap, the lowest place wins.
        if (hit)
            return static_cast<std::uint32_t>(seat);
    }
    return kNoSeat;
}

// Returns the place on the screen, not the seat number, and needs no game data. Only the record's
// own area counts: the picture and info areas that seatAtPoint() adds are not tested.
std::uint32_t CTableSeatsBridge::seatPlaceAtPoint(const scl::CPoint& point) const {
    const CTableGraphicsDataBase* graphics = m_table.graphics();
    const CTableGraphicsSceneBase* scene = m_table.scene();
    if (!graphics || !scene || !scene->view())
        return kNoSeat;
    const scl::CPoint p = scenePoint(*scene->view(), point);
    const int places = std::min(graphics->seatCount(), static_cast<int>(graphics->seats.size()));
    for (int place = 0; place < places; ++place)
        if (graphics->seats[static_cast<std::size_t>(place)].contains(p))
            return static_cast<std::uint32_t>(place);
    return kNoSeat;
}

bool CTableSeatsBridge::isPointOnTable(const scl::CPoint& point) const {
    const CTableGraphicsDataBase* graphics = m_table.graphics();
    const CTableGraphicsSceneBase* scene = m_table.scene();
    if (!graphics || !scene || !scene->view())
        return false;
    const scl::CImageWithPoint& tableImage = graphics->tableImage;
    const scl::CSize size = tableImage.size();
    // The table counts as the full rectangle of its picture, so a point in a corner outside a
    // rounded table edge is still on it.
    return scl::CPosition(tableImage.x, tableImage.y, size.w, size.h)
        .contains(scenePoint(*scene->view(), point));
}

}  // namespace Zevaz::gui
