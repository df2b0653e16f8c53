/*
 * Answers a table window's questions that depend on the poker variant: labels, caption, layout
 * path, draws left and which cards belong to the best hands. Most answers come from drawingState,
 * the state on screen. setDrawingState() replaces it and evaluates the hands of both boards at
 * once, and isCardInBestHand() only reads those stored results. refreshGameParameters() works from
 * the history step instead and replaces the rules when a mixed table deals another game. It does
 * not evaluate the hands again, so they keep the old rules until updateHandValues() next runs.
 */
#include "table/gamedata/GameDataHelper.h"

#include <string>
#include <typeinfo>

#include "config/MiniConfig.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/games/HistoryCursor.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/tables/TablesStore.h"
#include "dialogs/utils/GameTexts.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/TextFormatter.h"
#include "game/handeval/CombinationFinder.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "skins/loader/ResLoader.h"
#include "table/gamedata/TextArgs.h"

namespace Zevaz::gui {

using kel::base::CStringUtf8;

namespace {

// The range test comes before the cast because narrowing could turn a foreign code into a listed
// letter: 308 would become '4' (52).
bool letterIn(std::int32_t letter, const char* letters) {
    return letter > 0 && letter < 128 &&
           std::string(letters).find(static_cast<char>(letter)) != std::string::npos;
}

// Tells a real low from the empty value that stands for no low.
bool isEmptyHand(const CCombination& hand) {
    return hand.handCards().empty();
}

}  // namespace

CGameDataHelper::CGameDataHelper(const CTableInfo& table, int entryIdx, CTableModelParts parts,
                                 bool replay)
    : CGameDataHelperBase(table, entryIdx, std::move(parts), replay),
      clientHighHand(table.GT),
      clientLowHand(table.GT) {
    // Each best list starts with one empty value and is not left without an element, because
    // evaluateBoard() compares against front().
    for (std::size_t b = 0; b < 2; ++b) {
        bestHighHands[b].assign(1, CHandValue(table.GT));
        bestLowHands[b].assign(1, CHandValue(table.GT));
    }
    // Drawing state and history step get separate objects, so a change to one does not show in the
    // other. Both have the derived type that the accessors below cast to.
    drawingState = std::make_shared<CClientGameState>(table.seats);
    step = cdm::CHistoryStep(std::make_shared<CClientGameState>(table.seats));
}

CGameDataHelper::~CGameDataHelper() = default;

bool CGameDataHelper::isChinese() const {
    return isChineseGameType(gameParameters.gameType);
}

bool CGameDataHelper::hasLowHalf() const {
    return letterIn(gameParameters.gameType, "34CEGPT");
}

// The reference cast throws std::bad_cast if a state of another type was set; updateHandValues()
// uses the pointer form to tolerate that case.
const CClientGameState& CGameDataHelper::drawingZevazState() const {
    return dynamic_cast<const CClientGameState&>(*drawingState);
}

const CClientGameState& CGameDataHelper::stepEventZevazState() const {
    return dynamic_cast<const CClientGameState&>(*step.stateDuring);
}

const CClientGameState& CGameDataHelper::stepAfterZevazState() const {
    return dynamic_cast<const CClientGameState&>(*step.stateAfter);
}

bool CGameDataHelper::copyLatestState(CClientGameState& state) const {
    return copyLatestState(state, currentGameKey());
}

// Leaves the given state untouched when nothing is stored for the game.
bool CGameDataHelper::copyLatestState(CClientGameState& state, std::uint32_t gameId) const {
    CGameStatePtr last;
    if (!latestStoredState(gameId, last))
        return false;
    copyStateTo(last.get(), state);
    return true;
}

bool CGameDataHelper::hasCardsInPlay() const {
    const CClientGameStateBase& state = *drawingState;
    if (state.tableState != 0 && state.tableState != 2 && state.tableState != 3)
        return false;
    // These games count as having cards in play without any board card; the others need at least
    // one on the board.
    if (letterIn(gameParameters.gameType, "14BCDEKQRST"))
        return true;
    return !state.desk.cards.empty();
}

// The strict form also looks at the state on screen, which may differ from the one passed in: a
// client drawn as folded is out even if the given state still has him in. If the drawn state has
// no valid client seat, the base answer stands.
bool CGameDataHelper::isClientInHand(const CClientGameStateBase& state, bool strict) const {
    if (!CGameDataHelperBase::isClientInHand(state, strict))
        return false;
    if (!strict)
        return true;
    const CClientGameStateBase& drawn = *drawingState;
    return !(validSeat(drawn.clientIdx) && drawn.clientIdx < drawn.seats.size() &&
             (drawn.seatAt(drawn.clientIdx).flags & seat_flags::kFolded));
}

// Both texts are cleared first, so each early return leaves empty labels and nothing from the
// previous hand.
void CGameDataHelper::getCombinationTexts(CStringUtf8& high, CStringUtf8& low) const {
    high.clear();
    low.clear();
    const CClientGameState& state = drawingZevazState();
    if (isChinese() || !validSeat(state.clientIdx) || state.clientIdx >= state.seats.size() ||
        state.seatAt(state.clientIdx).cards.empty())
        return;
    // A hand not named yet (before the board, say) shows no label, not the label's bare words.
    // The room names hands in its own words; the label reads them in the player's language.
    const auto text = [](const char* key, const CStringUtf8& name) {
        return name.isEmpty() ? CStringUtf8()
                              : getGlobalStringWithArg1(key, utils::handNameText(name));
    };
    const std::int32_t g = gameParameters.gameType;
    // For the listed games even the first half is labelled as a low hand, although its name is
    // kept in highCName.
    if (!letterIn(g, "1BCDER")) {
        high = text("dlg.table.tablegraphics.high-combination", state.highCName);
        // Drawmaha's second half is the best five-card draw hand, no low.
        if (hasLowHalf())
            low = text(g == '4' ? "dlg.table.tablegraphics.draw-combination"
                                : "dlg.table.tablegraphics.low-combination",
                       state.lowCName);
        return;
    }
    // General labels come first, and byKind() replaces them where a half has wording of its own.
    // Games with a single half return before that and keep the general label.
    high = text("dlg.table.tablegraphics.low-combination", state.highCName);
    if (!hasLowHalf())
        return;
    low = text("dlg.table.tablegraphics.low-combination", state.lowCName);
    // A rule letter other than these three leaves the text already in place.
    const auto byKind = [&](std::int32_t kind, const CStringUtf8& name, CStringUtf8& out) {
        if (kind == 'B')
            out = text("dlg.table.tablegraphics.low-combination-badugi", name);
        else if (kind == 'D')
            out = text("dlg.table.tablegraphics.low-combination-27tripledraw", name);
        else if (kind == 'R')
            out = text("dlg.table.tablegraphics.low-combination-razz", name);
    };
    // Of the games in this branch only 'C' and 'E' also have a low half, so only they get here.
    // Each half is named by its own rule, which may differ from the other's.
    byKind(gameParameters.ruleLetter(kHighSide), state.highCName, high);
    byKind(gameParameters.ruleLetter(kLowSide), state.lowCName, low);
}

// In Chinese games the small blind serves as the value of one unit. A minimum buy-in of 1000 with
// a small blind of 10 gives a limit of 100 units; a remainder is dropped. Without a model the
// limit is 0.
CStringUtf8 CGameDataHelper::getStakesText(const ILocalizedTexts& skinTexts) const {
    if (!isChinese())
        return CGameDataHelperBase::getStakesText(skinTexts);
    const std::int64_t minBuyIn =
        modelParts.model ? modelParts.tablesStore->getBuyInRange(tableInfo.tableId).first : 0;
    // No unit limit can be worked out without a small blind.
    const std::int64_t units = tableInfo.smallBlind > 0 ? minBuyIn / tableInfo.smallBlind : 0;
    return getGlobalStringWithArg1(
               "common-string.table-stakes-chinese-fmt-ext",
               formatFunds(tableInfo.smallBlind, tableInfo.MT, true, true, false)) +
           getGlobalStringWithArg1("dlg.table.window-caption.chinese-unit-limit",
                                   CStringUtf8::fromInt64(units));
}

CStringUtf8 CGameDataHelper::getCaptionText(const ILocalizedTexts& skinTexts,
                                            const CStringUtf8& caption) const {
    const CClientGameState& state = drawingZevazState();
    const CStringUtf8 format = skinTexts.getString("dlg.table.window-caption.base.mixed-table");
    const CStringUtf8 args[4] = {caption, getStakesText(skinTexts),
                                 CStringUtf8::fromInt64(state.mixedBatch),
                                 CStringUtf8::fromInt64(state.mixedBatchTotal)};
    CStringUtf8 out;
    // Replaces %1 to %4 in a single pass, so a percent sign inside an inserted caption is not
    // taken for a placeholder. With any other character after it the sign goes and the character
    // stays: "%%" gives "%".
    const std::string f(format.c_str());
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%' || i + 1 >= f.size()) {
            if (f[i] != '%')
                out.append(std::string(1, f[i]).c_str());
            continue;
        }
        const char next = f[++i];
        if (next >= '1' && next <= '4')
            out.append(args[next - '1']);
        else
            out.append(std::string(1, next).c_str());
    }
    return out;
}

// The vertical layout counts as available only if it also has a table for this number of seats.
// With phoneLayout set, orientation 1 and six seats, it needs "/table_vertical_xphone" and below
// it "/tablegraphics/tables/table[seats=6]"; otherwise the result is "/table_xphone".
CStringUtf8 CGameDataHelper::getLayoutPath(const CResLoader& res, int orientation,
                                           bool* verticalAvailable) const {
    // The suffix follows the chineseLayout flag while the table node follows the game type, so the
    // two can differ.
    const CStringUtf8 suffix =
        CStringUtf8(chineseLayout ? "_chinese" : "") + (phoneLayout ? "_xphone" : "");
    const CStringUtf8 vertical = CStringUtf8("/table_vertical") + suffix;
    const CStringUtf8 tables = CStringUtf8("/tablegraphics/tables/") +
                               (isChinese() ? "table_chinese" : "table") +
                               "[seats=" + CStringUtf8::fromInt64(tableInfo.seats) + "]";
    const bool v = res.hasNode(vertical) && res.hasNode(vertical + tables);
    // Reported for every orientation, so a caller can learn that a vertical layout exists while
    // using the other one.
    if (verticalAvailable)
        *verticalAvailable = v;
    return CStringUtf8("/table") + (v && orientation == 1 ? "_vertical" : "") + suffix;
}

CStringUtf8 CGameDataHelper::getHandNumberText(const ILocalizedTexts& skinTexts) const {
    const CStringUtf8 base = CGameDataHelperBase::getHandNumberText(skinTexts);
    if (!isChinese())
        return base;
    // The newest stored state is preferred to the one on screen, which is used only when nothing
    // is stored. Batch 2 of 5 adds " (2/5)"; a batch of 0 adds nothing.
    CClientGameState latest;
    if (!copyLatestState(latest))
        latest = drawingZevazState();
    if (latest.chineseBatch == 0)
        return base;
    return base + " (" + CStringUtf8::fromInt64(latest.chineseBatch) + "/" +
           CStringUtf8::fromInt64(latest.chineseBatchTotal) + ")";
}

void CGameDataHelper::setDrawingState(const CGameStatePtr& state) {
    CGameDataHelperBase::setDrawingState(state);
    // Runs after the base call because it reads drawingState.
    updateHandValues();
}

void CGameDataHelper::updateHandValues() {
    const auto* state = dynamic_cast<const CClientGameState*>(drawingState.get());
    const std::int32_t g = gameParameters.gameType;
    // Reset before anything can return or fail, so the previous game's hands do not stay behind.
    clientHighHand = CHandValue(g);
    clientLowHand = CHandValue(g);
    if (!state)
        return;
    if (validSeat(state->clientIdx) && state->clientIdx < state->seats.size() &&
        !state->seatAt(state->clientIdx).cards.empty()) {
        try {
            // The client's own hands come from the texts in the state, not from the evaluator
            // below. The second line can throw after the first has succeeded, which is why the
            // handler resets both values.
            clientHighHand = combinationFromText(state->highCMnemo);
            clientLowHand = combinationFromText(state->lowCMnemo);
        } catch (const std::exception&) {
            // A mnemonic that names no hand leaves the empty values.
            clientHighHand = CHandValue(g);
            clientLowHand = CHandValue(g);
        }
    }
    evaluateBoard(0);
    evaluateBoard(1);
}

// Finds the best high and low hands of one board and each seat's own hands. The static cast relies
// on updateHandValues() having checked the type of the state.
void CGameDataHelper::evaluateBoard(std::size_t board) {
    const auto& state = static_cast<const CClientGameState&>(*drawingState);
    const std::int32_t g = gameParameters.gameType;
    const std::vector<CardCode>& cards = board == 0 ? state.desk.cards : state.desk.secondCards;
    CHandValues& bestHigh = bestHighHands[board];
    CHandValues& bestLow = bestLowHands[board];
    CHandValues& seatHigh = seatHighHands[board];
    CHandValues& seatLow = seatLowHands[board];
    bestHigh.assign(1, CHandValue(g));
    bestLow.assign(1, CHandValue(g));
    seatHigh.clear();
    seatLow.clear();
    // The first board is evaluated even without cards, as a draw game has none; the second only
    // exists once it has cards.
    const bool evaluate = board == 0 || !cards.empty();
    for (const CClientSeat& seat : state.seats) {
        CHandValue high(g);
        CHandValue low(g);
        // Only a dealt hand whose cards are all known can be ranked.
        bool qualifies = evaluate && (seat.flags & seat_flags::kDealt) && !seat.cards.empty() &&
                         seat.cards.hiddenCards().empty();
        if (qualifies) {
            // In Chinese games only card group 2 is evaluated.
            const std::vector<CardCode> hole =
                isChinese() ? seat.cards.groupCards(2) : seat.cards.cards();
            try {
                CCombinationFinder finder(
                    g, hole, cards, static_cast<std::uint32_t>(gameParameters.ownCardsUsed),
                    static_cast<std::uint32_t>(gameParameters.boardCardsUsed), state.lowerCard);
                // If bestLow() throws after this line, the high already found is dropped as well,
                // because the handler clears qualifies.
                high = finder.bestHigh();
                if (hasLowHalf())
                    low = finder.bestLow();
            } catch (const std::exception&) {
                // Cards the evaluator refuses make no hand.
                qualifies = false;
            }
        }
        if (qualifies) {
            // Equal hands are all kept, so the cards of every tied winner can be marked: with
            // strengths 5, 9 and 9 the list ends with both nines.
            if (high.compare(bestHigh.front()) > 0)
                bestHigh.assign(1, high);
            else if (high.compare(bestHigh.front()) == 0)
                bestHigh.push_back(high);
            if (!isEmptyHand(low)) {
                // A lower value wins here. The empty placeholder is tested first, since it is no
                // hand and must not beat a real low.
                if (isEmptyHand(bestLow.front()) || low.compare(bestLow.front()) < 0)
                    bestLow.assign(1, low);
                else if (low.compare(bestLow.front()) == 0)
                    bestLow.push_back(low);
            }
        }
        // The seats' own hands are filled only when the board has cards, while the best lists
        // above are filled without them too.
        const bool shown = !cards.empty() && qualifies;
        // Exactly one entry is added per seat, empty or not, because isCardInBestHand() uses the
        // seat number as the index.
        seatHigh.push_back(shown ? high : CHandValue(g));
        seatLow.push_back(shown ? low : CHandValue(g));
    }
}

// An invalid seat asks about the best hands of the whole board, ties included; a valid one asks
// about that seat's own hand, winning or not.
bool CGameDataHelper::isCardInBestHand(int card, std::uint32_t seat, bool low,
                                       bool secondBoard) const {
    if (card == -1)
        return false;
    const std::size_t board = secondBoard ? 1 : 0;
    if (!validSeat(seat)) {
        for (const CHandValue& hand : low ? bestLowHands[board] : bestHighHands[board])
            if (hand.containsCard(card))
                return true;
        return false;
    }
    const CHandValues& seatsList = low ? seatLowHands[board] : seatHighHands[board];
    return seat < seatsList.size() && seatsList[seat].containsCard(card);
}

// Adds the bets still in front of the seats and the client's call: a pot of 100, bets of 20 and 40
// and a call of 20 give 180.
std::int64_t CGameDataHelper::potAfterCall() const {
    const CClientGameState& state = drawingZevazState();
    std::int64_t pot = state.desk.pot();
    for (const CClientSeat& seat : state.seats)
        pot += seat.bet;
    return pot + state.callFunds;
}

// The name parts follow the order used by getLayoutPath(), so root "/table" with orientation 1 and
// phoneLayout gives "/table_vertical_chinese_xphone". Orientations other than 1 and 2 have no such
// layout.
bool CGameDataHelper::hasChineseLayout(int orientation, const CResLoader& res,
                                       const CStringUtf8& root) const {
    if (!chineseLayout)
        return false;
    const CStringUtf8 suffix = phoneLayout ? "_xphone" : "";
    if (orientation == 1)
        return res.hasNode(root + "_vertical_chinese" + suffix);
    if (orientation == 2)
        return res.hasNode(root + "_chinese" + suffix);
    return false;
}

// True when the drawn state shows no cards for the client although those of the current game are
// known.
bool CGameDataHelper::hasHiddenClientCards(std::uint32_t seat) const {
    const CClientGameStateBase& state = *drawingState;
    return validSeat(state.clientIdx) && isClientSeat(seat) &&
           state.seatAt(state.clientIdx).cards.empty() && !clientCardsOfCurrentGame().empty();
}

// Game 'N' always counts; other Chinese games count only while the client's seat carries the
// line-phase flag.
bool CGameDataHelper::isChineseSpecialHand() const {
    const std::int32_t g = gameParameters.gameType;
    if (g == 'N')
        return true;
    if (!isChinese())
        return false;
    const CClientGameStateBase& state = *drawingState;
    return validSeat(state.clientIdx) &&
           (state.seatAt(state.clientIdx).flags & seat_flags::kChineseLinePhase);
}

int CGameDataHelper::drawsLeft() const {
    const CClientGameStateBase& state = *drawingState;
    const auto round = static_cast<std::int32_t>(state.roundN);
    const int r = gameParameters.drawsLeft(round);
    // Returning early on 0 keeps the subtraction below from giving -1.
    if (r == 0 || !gameParameters.isDrawRound(round) || !validSeat(state.clientIdx))
        return r;
    // The rules count by round and do not know that the client has already drawn in this one: 3
    // becomes 2 once he has.
    return (state.seatAt(state.clientIdx).flags & seat_flags::kDrewThisRound) ? r - 1 : r;
}

bool CGameDataHelper::isClientWaitingWithoutCards(std::uint32_t seat) const {
    if (isChinese())
        return false;
    const CClientGameStateBase& state = *drawingState;
    if (!clientTurn || !validSeat(state.clientIdx) || !isClientSeat(seat))
        return false;
    const CClientSeat& client = state.seatAt(state.clientIdx);
    return client.cards.empty() && !(client.flags & seat_flags::kDealt);
}

// Returns true only when gameParameters was replaced, which tells the caller to refresh what
// depends on the rules.
bool CGameDataHelper::refreshGameParameters() {
    const CClientGameStateBase& s = *step.stateDuring;
    const std::int32_t g = s.gameType;
    if (g == 0)
        return false;
    const bool mixedName = !tableInfo.mixedGameTypeName.isEmpty();
    // Every hand of a mixed table may deal another game: not only the first.
    if (mixedTable || mixedName) {
        // The dealt game is written to tableInfo first, because the comparison and the new rules
        // below both read it from there.
        tableInfo.GT = g;
        tableInfo.PType = s.potType;
    }
    if (tableInfo.GT == '#')
        return false;
    if (tableInfo.GT == gameParameters.gameType && tableInfo.PType == gameParameters.potType)
        return false;
    if (!mixedName) {
        gameParameters = CGameParameters(tableInfo.GT, tableInfo.PType, tableInfo.smallBlind,
                                         tableInfo.bigBlind, tableInfo.ante);
        return true;
    }
    // One fixed-limit game in the rotation is enough to set the flag, even if the current hand is
    // played with another limit.
    bool fixedLimit = false;
    if (modelParts.model)
        for (const CMixedGameItem& game :
             modelParts.basics->clientConfig().mixedGames().gamesOf(tableInfo.mixedGameTypeName))
            fixedLimit = fixedLimit || game.potType == 'F';
    // Built in a local object and assigned once, so an exception cannot leave gameParameters half
    // changed. The result is true after a failure as well, since the old rules are gone.
    CGameParameters rules;
    try {
        rules.reinitWithStakes(tableInfo.GT, tableInfo.PType, tableInfo.smallBlind,
                               tableInfo.bigBlind, tableInfo.ante, fixedLimit, tableInfo.tour != 0);
    } catch (const std::exception&) {
        // An unknown game leaves the rules invalid, as a failed derivation does.
    }
    gameParameters = rules;
    return true;
}

}  // namespace Zevaz::gui
