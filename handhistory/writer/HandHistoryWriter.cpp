/*
 * Writes the text of a poker hand in two appended batches, both made by replaying the stored
 * history from its first step. onGameState compares the last two states: a completed deal starts
 * the opening batch, the hand's end or the loss of the player's seat the closing one; onTableLeft
 * closes a hand still open. In both replays writeHand keeps the same seat records, but Walk::keeps
 * splits the player lines between them at the deal. The records feed the summary. The service at
 * the end makes writers and limits how often old files are removed.
 */
#include "handhistory/writer/HandHistoryWriter.h"

#include <algorithm>
#include <exception>
#include <string>
#include <typeinfo>
#include <utility>

#include "base/logging/Logger.h"
#include "base/system/CriticalSection.h"
#include "base/system/DateTime.h"
#include "config/MiniConfig.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/games/GameDisplay.h"
#include "datamodel/games/HandHistory.h"
#include "datamodel/games/HandHistoryKeeper.h"
#include "datamodel/games/HistoryCursor.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/Placeholders.h"
#include "game/format/TournamentTexts.h"
#include "game/handeval/CombinationFinder.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "handhistory/writer/HandHistoryFiles.h"
#include "handhistory/writer/HandHistoryText.h"
#include "protocol/records/Currency.h"
#include "protocol/records/RecordMath.h"
#include "table/panels/money/InsuranceRules.h"

namespace Zevaz::hh {

using kel::base::CStringUtf8;
using kel::base::system::CCriticalSectionLock;

namespace {

kel::base::logging::CLogger s_log("HHW");

constexpr const char* kSite = "VostraZevaz";
constexpr std::int32_t kEventChangeBet = anim::kChangeBet;
constexpr std::int32_t kEventChangeDealer = anim::kChangeDealer;
constexpr std::int32_t kEventPotToPlayer = anim::kPotToPlayer;
constexpr std::int32_t kEventPlayerAction = anim::kPlayerAction;
constexpr std::int32_t kEventPlayerShowCards = anim::kPlayerShowCards;
// These three codes match the "Show Cards", "Discard Cards" and "Stand Pat" rows behind
// playerActionName. The switch in addPlayerActionLines uses them beside plain numbers from the
// same table, so a changed code must change in each place.
constexpr std::int32_t kActionShowCards = 10;
constexpr std::int32_t kActionDiscard = 18;
constexpr std::int32_t kActionStandPat = 19;
constexpr std::int32_t kEventEndOfData = anim::kEndData;
// The streets are counted back from this total: three board cards make the flop, four the turn.
constexpr std::int32_t kBoardCardsTotal = 5;

CStringUtf8 number(std::int64_t n) {
    return CStringUtf8(std::to_string(n).c_str());
}

CStringUtf8 fill(const char* pattern, std::initializer_list<CStringUtf8> args) {
    return fillPlaceholders(CStringUtf8(pattern), args);
}

// Dealt in and not folded. A folded seat must not count, or its cards would hold down the minimum
// that tells when the deal is complete.
bool plays(const CClientSeat& seat) {
    return (seat.flags & seat_flags::kDealt) != 0 && (seat.flags & seat_flags::kFolded) == 0;
}

// The smallest number of cards among the seats in the hand; 0 when none is.
std::size_t minimumCardCount(const CClientGameStateBase& state) {
    // Tells "no seat yet" from a real count of 0. With least starting at 0 and no flag, std::min
    // would give 0 for every table.
    bool any = false;
    std::size_t least = 0;
    for (const CClientSeat& seat : state.seats) {
        if (!plays(seat))
            continue;
        least = any ? std::min(least, seat.cards.cardCount()) : seat.cards.cardCount();
        any = true;
    }
    return least;
}

// Looks at the last card alone, as a sign that the hand is face up; an empty hand counts as not
// shown.
bool lastCardShown(const CClientSeat& seat) {
    return !seat.cards.empty() && seat.cards.cards().back() != kHiddenCard;
}

// Folded seats are not excluded, so a caller has to ask about a seat that has just acted. The
// answer is right only on a state in which the chips of the action have already left the stack;
// see afterAction.
bool allIn(const CClientSeat& seat) {
    return (seat.flags & seat_flags::kDealt) != 0 && seat.stack <= 0;
}

// Also covers "no seat": kNoSeat and indexes taken from events are checked against the seat list
// here, so callers test for null and not for a range.
const CClientSeat* seatOf(const CClientGameStateBase& state, std::uint32_t index) {
    return index < state.seats.size() ? &state.seats[index] : nullptr;
}

// The cards of before that after no longer holds; hidden cards name nothing.
std::vector<std::int32_t> cardsGone(const std::vector<std::int32_t>& before,
                                    std::vector<std::int32_t> after) {
    // Each match is struck from the working copy of after, so equal entries cancel one for one.
    // With before {8, 21, 40} and after {8, 40}, 21 is returned; two hidden cards before and one
    // after return nothing.
    std::vector<std::int32_t> gone;
    for (const std::int32_t card : before) {
        const auto kept = std::find(after.begin(), after.end(), card);
        if (kept != after.end())
            after.erase(kept);
        else if (card != kHiddenCard)
            gone.push_back(card);
    }
    return gone;
}

// The first state of a hand with the player dealt in from its very beginning.
bool isHandStart(const CClientGameState& s) {
    // The minimum is taken over seats still in the hand, so one such seat without cards is enough
    // to pass this test.
    if (s.tableState != 1 || s.roundN != 0 || !s.desk.cards.empty() || minimumCardCount(s) != 0)
        return false;
    // Ends up true only when there is a dealt seat and each dealt seat holds exactly one card; the
    // first seat with another count resets it and stops the loop.
    bool oneCardEach = false;
    for (const CClientSeat& seat : s.seats) {
        if ((seat.flags & seat_flags::kDealt) == 0)
            continue;
        if (seat.cards.cardCount() != 1) {
            oneCardEach = false;
            break;
        }
        oneCardEach = true;
    }
    if (oneCardEach)
        return false;  // the draw for the button
    const CClientSeat* client = seatOf(s, s.clientIdx);
    if (!client || !plays(*client))
        return false;
    // A bet already on the table means that the hand was under way before this state, so its
    // beginning cannot be told.
    for (const CClientSeat& seat : s.seats) {
        if (seat.isOccupied() && seat.bet > 0)
            return false;
    }
    return true;
}

}  // namespace

// Working data of one walk through the hand's history.
struct CHandHistoryWriter::Walk {
    // True for the replay that writes header, seats and the lines up to the deal; false for the
    // one that writes the rest.
    bool opening = false;
    // The opposite of dealt as it stood when the current step began. The step that completes the
    // deal therefore still counts as before the deal, and its player lines go to the opening
    // batch.
    bool notDealt = true;
    std::vector<CStringUtf8> lines;
    std::vector<CStringUtf8> header;
    // One text per seat, filled by the opening replay alone; in the closing replay it stays empty,
    // hence the size checks before it is indexed. An empty text means that the seat gets no line.
    std::vector<CStringUtf8> openingSeats;
    // Updated in both replays, whether or not the lines are kept. The closing summary needs
    // blinds, antes and folds from before the deal, which it learns by replaying them.
    std::vector<SeatRecord> records;
    // The last poker state that was handled. Changes are found by comparing it with the current
    // one, so it may be replaced only at the end of a step.
    CClientGameState previous;
    // Empty until the flop is told; the fold texts of the summary read it as "before Flop".
    CStringUtf8 street;
    // Stays 0 in a hand without a show down; addSummaryLines then adds up the winnings and the
    // rake instead.
    std::int64_t showdownPot = 0;
    std::vector<std::int64_t> showdownSidePots;
    bool showdownTold = false;
    // Set by the step in which the smallest hand reaches the number of cards dealt, and not
    // cleared again during the walk.
    bool dealt = false;
    // Per seat, the cards the step's discard threw away (those the player could see).
    std::vector<std::vector<std::int32_t>> discarded;
    // The insurances the player bought in the hand.
    std::vector<CGameRecordInfo::CInsuranceBought> insured;

    // Lines for players are kept by the opening walk up to the deal, by the closing one after.
    bool keeps() const { return opening == notDealt; }
    // Null for a seat the table does not have. Indexes come from events, so the result has to be
    // tested before use.
    SeatRecord* record(std::uint32_t index) {
        return index < records.size() ? &records[index] : nullptr;
    }
};

CHandHistoryWriter::CHandHistoryWriter(const gui::CTableModelParts& model,
                                       const CTableInfoPermanent& table,
                                       const CTournamentInfoEx& tournament, std::uint32_t gameKey,
                                       CUtcClock now)
    : m_model(model),
      m_table(table),
      m_tournament(tournament),
      m_gameKey(gameKey),
      m_now(now ? std::move(now) : CUtcClock(&utcNowAsString)),
      m_rules(table.GT, table.PType, table.smallBlind, table.bigBlind, table.ante),
      // Read here from the client's own settings, never through the windows: this runs on
      // the network worker.
      m_displayNames(model.basics->clientConfig().get(
          &CMiniConfigValues::UseDisplayNameInsteadOfNickInClient)) {}

// Starts a separate reading of this hand's history with both notification flags off, so the
// replays here do not ask for notifications.
cdm::CHistoryCursor CHandHistoryWriter::freshCursor() const {
    cdm::CHistoryCursor cursor = cdm::makeHistoryCursor(m_gameKey);
    cursor.notifyWhole = false;
    cursor.notify = false;
    return cursor;
}

// A step without a state counts as the end. After true, stateAfter can be used without a null
// test; its type still has to be checked with a cast.
bool CHandHistoryWriter::nextStep(cdm::CHistoryCursor& cursor, cdm::CHistoryStep& step) {
    return m_model.gameDisplay->nextHistoryStep(cursor, step, false) && step.stateAfter;
}

// The display name is used when the setting is on and the seat has one. Lines and summary both go
// through here, so a player is named in the same way throughout the batch.
CStringUtf8 CHandHistoryWriter::name(const CClientSeat& seat) const {
    return m_displayNames && !seat.dn.isEmpty() ? seat.dn : seat.nk;
}

CStringUtf8 CHandHistoryWriter::money(std::int64_t amount) const {
    return formatFunds(amount, m_table.MT, true, true, false);
}

// A tournament's buy-in and fee are in the money they are paid in, not in the table's chips.
CStringUtf8 CHandHistoryWriter::buyInText() const {
    return formatFunds(m_tournament.buyIn, m_tournament.MT, true, true, false);
}

CStringUtf8 CHandHistoryWriter::entryFeeText() const {
    return formatFunds(m_tournament.entryFee, m_tournament.entryFeeMoneyType, true, true, false);
}

// The chips are passed in because the right amount is not always the seat's stack: after a posted
// blind the caller adds the blind back.
CStringUtf8 CHandHistoryWriter::seatLine(std::uint32_t index, const CClientSeat& seat,
                                         std::int64_t chips) const {
    return fill("Seat %1: %2 (%3 in chips)", {number(index + 1), name(seat), money(chips)});
}

CStringUtf8 CHandHistoryWriter::describe(const CClientGameState& state,
                                         const CClientSeat& seat) const {
    try {
        // The rules' counts are held at 0 or above before the cast; a negative number would turn
        // into a huge unsigned one. On an empty result the show line still appears, with nothing
        // between its brackets.
        const CCombinationFinder finder(
            m_table.GT, seat.cards.cards(), state.desk.cards,
            static_cast<std::uint32_t>(std::max(m_rules.ownCardsUsed, 0)),
            static_cast<std::uint32_t>(std::max(m_rules.boardCardsUsed, 0)), state.lowerCard);
        return finder.bestHigh().description();
    } catch (const std::exception&) {
        // Cards the evaluator refuses describe nothing.
        return CStringUtf8();
    }
}

// Keeps exceptions from reaching the caller of the two public entry points. What the step did
// before it threw stays done, so the order of marking and writing inside the steps matters.
template <class Step>
void CHandHistoryWriter::guarded(const Step& step) {
    try {
        step();
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, " Exception ", typeid(e).name(), " caught. Message: ", e.what());
    } catch (...) {
        KEL_LOG_ERROR(s_log, " Unknown exception caught.");
    }
}

void CHandHistoryWriter::onGameState(const CStringUtf8& folder) {
    guarded([&] { onGameStateChecked(folder); });
}

void CHandHistoryWriter::onTableLeft() {
    guarded([&] { onTableLeftChecked(); });
}

void CHandHistoryWriter::onTableLeftChecked() {
    if (!cdm::isHandHistoryGameType(m_table.GT) || !m_rules.isValid())
        return;
    // A hand without an opening part gets no closing part, and one already written is not written
    // twice.
    const CGameRecordInfo record = m_model.gamesStore->getGameInfo(m_gameKey);
    if (!record.handTextSaved || record.written)
        return;
    // No further state comes: what the table showed until he left is the hand's end.
    m_left = true;
    // m_left has to be set before this call, because the closing batch reads it to add the
    // player's own "leaves the table" line.
    writeHand(record.handText, false);
    // Reported after the write has returned. If writeHand throws, guarded ends the step before
    // this line and the hand is not reported as written.
    m_model.handHistory->onHandWritten(m_gameKey);
}

void CHandHistoryWriter::onGameStateChecked(const CStringUtf8& folder) {
    if (!cdm::isHandHistoryGameType(m_table.GT) || !m_rules.isValid())
        return;

    // The hand's first active state.
    cdm::CHistoryCursor cursor = freshCursor();
    cdm::CHistoryStep step;
    if (!nextStep(cursor, step))
        return;
    // Skips the states before the hand becomes active. A history that ends first has nothing to
    // write yet.
    while (step.stateAfter->tableState < 1) {
        if (!nextStep(cursor, step) || step.event.type == kEventEndOfData)
            return;
    }
    const auto* first = dynamic_cast<const CClientGameState*>(step.stateAfter.get());
    if (!first) {
        KEL_LOG_ERROR(s_log, "Casting to CClientGameState failed");
        return;
    }
    // Checked on the stored beginning and not on the latest state, so a hand the player met
    // halfway is refused at each later call as well.
    if (!isHandStart(*first))
        return;
    const std::uint32_t clientIdx = first->clientIdx;
    const CClientSeat* clientSeat = seatOf(*first, clientIdx);
    if (!clientSeat)
        return;
    // The player is remembered by id, because the seat index alone would not show that somebody
    // else has taken his chair.
    const std::uint32_t playerId = clientSeat->id;

    CGamesStore& store = *m_model.gamesStore;
    // The decision rests on the last two states alone; the whole history is read again only when a
    // batch is to be written.
    const CGameStatePtr latestPtr = store.lastState(m_gameKey, false);
    const CGameStatePtr previousPtr = store.stateBeforeLast(m_gameKey, false);
    if (!latestPtr || store.stepCount(m_gameKey) == 0)
        return;
    CClientGameState latest;
    CClientGameState previous;
    // Works on copies, so both states can be compared as poker states whatever type the store's
    // pointers have.
    copyStateTo(latestPtr.get(), latest);
    copyStateTo(previousPtr.get(), previous);

    // Pineapple deals three cards and keeps two after its discard: the deal is complete at
    // the cards dealt, not at the cards kept, or the hand would open with two of its three.
    const bool dealComplete = latest.tableState == 1 && previous.tableState == 1 &&
                              minimumCardCount(previous) < minimumCardCount(latest) &&
                              minimumCardCount(latest) == dealtCards();
    const CGameRecordInfo record = store.getGameInfo(m_gameKey);
    // The minimum has to rise in this very step. With two cards to deal, hands of 2 and 1 give 1,
    // then 2 and 2 give 2: that step opens the text. The next state has 2 before and after and
    // does not open it again.
    if (dealComplete) {
        if (!record.handTextSaved) {
            // Marked before writing: a failed opening part is not tried again.
            m_model.handHistory->saveHandText(m_gameKey, folder);
            writeHand(folder, true);
        }
        return;
    }
    if (!record.handTextSaved || record.written)
        return;
    // State 3 is the one in which writeHand adds the summary. Testing for the change into it makes
    // the closing part start once, not at each later state of the finished hand.
    bool close = latest.tableState == 3 && previous.tableState != 3;
    if (!close) {
        const CClientSeat* now = seatOf(latest, clientIdx);
        const CClientSeat* before = seatOf(previous, clientIdx);
        // No seat counts as id 0, so a player who stands up and one whose chair goes to somebody
        // else are both seen as a change away from playerId.
        const std::uint32_t nowId = now ? now->id : 0;
        const std::uint32_t beforeId = before ? before->id : 0;
        close = nowId != playerId && beforeId == playerId;
    }
    if (close) {
        // Uses the folder stored with the opening part and not the one passed in, so both halves
        // of the hand go to the same folder even if the setting changed in between.
        writeHand(record.handText, false);
        m_model.handHistory->onHandWritten(m_gameKey);
    }
}

CStringUtf8 CHandHistoryWriter::makeFileName(std::uint32_t playerEntryIdx) const {
    // A clock text of "2024-03-05 00:07:09" is cut at the blank and loses its dashes, giving
    // "HH20240305". removeOldHandHistoryFiles looks for these eight digits, so the start of the
    // name must keep this form.
    const std::string now = m_now().toStdString<char>();
    std::string date = now.substr(0, now.find(' '));
    date.erase(std::remove(date.begin(), date.end(), '-'), date.end());
    const CStringUtf8 day(date.c_str());
    CStringUtf8 fileName;
    if (m_table.tour != 0) {
        CStringUtf8 entry;
        // Entry indexes start at 0: index 1 gives " (#2)" with re-entry, and " (2/3)" where three
        // entries are allowed. Re-entry is tested first and hides the limit. The texts bring their
        // own leading blank, so a single-entry tournament leaves no gap in the name.
        if ((m_tournament.tournamentFlags & tournament_flags::kReEntry) != 0)
            entry = fill(" (#%1)", {number(std::int64_t{playerEntryIdx} + 1)});
        else if (m_tournament.maxEntries >= 2)
            entry = fill(" (%1/%2)", {number(std::int64_t{playerEntryIdx} + 1),
                                      number(m_tournament.maxEntries)});
        fileName = fill("HH%1 T%2%3 %4 %5 %6 + %7.txt",
                        {day, number(m_table.tour), entry, potTypeName(m_table.PType),
                         gameTypeName(m_table.GT), buyInText(), entryFeeText()});
    } else {
        const CStringUtf8 head = fill("HH%1 %2 (#%3) - %4-%5",
                                      {day, cleanTableName(m_table.name), number(m_table.tableId),
                                       money(m_table.smallBlind), money(m_table.bigBlind)});
        fileName =
            fill("%1 - %2 %3 %4.txt", {head, moneyTypeName(m_table.MT), potTypeName(m_table.PType),
                                       gameTypeName(m_table.GT)});
    }
    // The server's texts (the table name, a currency's template) never choose the folder.
    return safeFileName(fileName);
}

void CHandHistoryWriter::buildHeader(Walk& walk, const CClientGameState& current,
                                     const cdm::CHistoryCursor& cursor) {
    const CStringUtf8 gameType = gameTypeName(m_table.GT);
    const CStringUtf8 potType = potTypeName(m_table.PType);
    CStringUtf8 line;
    if (m_table.tour != 0) {
        line = fill("%1 Hand #%2: Tournament (%3)#%4", {CStringUtf8(kSite), number(current.gameId),
                                                        m_tournament.name, number(m_table.tour)});
        // The finished first part goes in as %1. Levels count from 0 in the state, so level 3 is
        // printed as IV.
        line = fill("%1, %2+%3 %4 %5 - Level %6",
                    {line, buyInText(), entryFeeText(), gameType, potType,
                     romanNumeral(std::int64_t{current.tournLevel} + 1)});
    } else {
        line = fill("%1 Hand #%2:  %3 %4",
                    {CStringUtf8(kSite), number(current.gameId), gameType, potType});
    }
    const CGameRecordInfo record = m_model.gamesStore->getGameInfo(m_gameKey);
    // The stakes are the step and twice the step: 50 prints as 50/100. The same line closes cash
    // and tournament headers.
    walk.header.push_back(
        fill("%1 (%2/%3) - %4 UTC", {line, money(current.stepFunds), money(current.stepFunds * 2),
                                     headerTimeText(record.gameStart)}));

    // The state at hand may still name the previous dealer. While the table is in state 1 the
    // history is searched ahead for the first dealer change, and its seat is printed; without one
    // the present dealer stands.
    std::uint32_t button = current.dealerIdx;
    if (current.tableState == 1) {
        // A copy of the cursor reads ahead, so the replay in writeHand later meets the same steps
        // in their turn.
        cdm::CHistoryCursor ahead = cursor;
        ahead.notifyWhole = false;
        cdm::CHistoryStep step;
        while (nextStep(ahead, step) && step.stateAfter->tableState == 1 &&
               step.event.type != kEventEndOfData) {
            if (step.event.type == kEventChangeDealer) {
                button = step.stateAfter->dealerIdx;
                break;
            }
        }
    }
    if (m_table.tour != 0) {
        const std::vector<std::uint32_t> tables =
            m_model.tournamentsStore->getTableIds(m_table.tour);
        const auto found = std::find(tables.begin(), tables.end(), m_table.tableId);
        // The table's position in the tournament's list, counted from 1; a table that is not in
        // the list is printed with its id.
        const std::int64_t tableNumber =
            found != tables.end() ? (found - tables.begin()) + 1 : m_table.tableId;
        walk.header.push_back(
            fill("Table '%1 %2'(%3) %4-max Seat #%5 is the button",
                 {number(m_table.tour), number(tableNumber), number(m_table.tableId),
                  number(m_table.seats), number(std::int64_t{button} + 1)}));
    } else {
        walk.header.push_back(fill("Table '%1'(%2) %3-max (%4) Seat #%5 is the button",
                                   {m_table.name, number(m_table.tableId), number(m_table.seats),
                                    moneyTypeName(m_table.MT), number(std::int64_t{button} + 1)}));
    }
}

// Compares the seats with the previous state and returns the seat that has to be dropped from the
// hand, or kNoSeat. It stops at the first seat to drop, so seats after it are not compared in this
// step.
std::uint32_t CHandHistoryWriter::addSeatChangeLines(Walk& walk,
                                                     const CClientGameState& current) const {
    const CClientGameState& previous = walk.previous;
    for (std::uint32_t i = 0; i < current.seats.size() && i < previous.seats.size(); ++i) {
        const CClientSeat& now = current.seats[i];
        const CClientSeat& before = previous.seats[i];
        // A new id on an occupied seat counts as leaving too. The loop then goes on to the next
        // seat, so such a change is told as a departure and not as a join.
        if (!before.isEmpty() && (before.flags & seat_flags::kReserved) == 0 &&
            (now.isEmpty() || now.id != before.id)) {
            if (walk.keeps()) {
                walk.lines.push_back(fill("%1 leaves the table", {name(before)}));
                // The player himself has no seat any more, so his text ends with this line;
                // writeHand breaks off for the same reason.
                if (current.clientIdx == kNoSeat)
                    return kNoSeat;
            }
            continue;
        }
        // A reserved seat counts as free on both sides: taking a reservation tells nothing, and
        // the join is told when the flag goes away.
        if (!now.isEmpty() && (now.flags & seat_flags::kReserved) == 0 &&
            (before.isEmpty() || (before.flags & seat_flags::kReserved) != 0)) {
            if (walk.keeps())
                walk.lines.push_back(
                    fill("%1 joins the table at seat #%2", {name(now), number(i + 1)}));
            continue;
        }
        if (now.isEmpty() || before.isEmpty())
            continue;
        // Reacts to a flag in the step that sets it; a flag that stays set through later states
        // gives no second line.
        const auto turnedOn = [&](std::uint32_t flag) {
            return (now.flags & flag) != 0 && (before.flags & flag) == 0;
        };
        CStringUtf8 line;
        // Tested before the connection, so a player who drops out and sits out in one step gets a
        // single line naming both.
        if (turnedOn(seat_flags::kSittingOut)) {
            const SeatRecord* record = walk.record(i);
            // A seat that sits out before it put money in was not in the hand, except the
            // player's own once his cards are written: the table goes on showing that hand.
            const bool ownDealtHand = i == previous.clientIdx && !walk.notDealt;
            // Returning here drops the seat without a line. For the player's own seat, writeHand
            // then gives up the whole text.
            if ((!record || !record->putMoneyIn) && !ownDealtHand)
                return i;
            line = fill("%1: sits out ", {name(now)});
            if (now.flags & seat_flags::kDisconnected)
                line = line + "while being disconnected";
        } else if (turnedOn(seat_flags::kDisconnected)) {
            line = fill("%1 is disconnected ", {name(now)});
        } else if ((before.flags & seat_flags::kDisconnected) != 0 &&
                   (now.flags & seat_flags::kDisconnected) == 0) {
            line = fill("%1 is connected ", {name(now)});
        }
        if (!line.isEmpty() && walk.keeps())
            walk.lines.push_back(line);
    }
    return kNoSeat;
}

// Turns an action event into lines and updates the seat records. False means that the player
// himself was not in the hand, and writeHand then stops without writing. The state passed in has
// to be the one after the chips moved, because bets, stacks and all-in are read from it.
bool CHandHistoryWriter::addPlayerActionLines(Walk& walk, const CClientGameState& current,
                                              const CAnimationEvent& event) const {
    struct Action {
        std::int64_t code;
        std::uint32_t seat;
        std::int64_t amount;
        bool timedOut;
    };
    // One event can carry several actions. The first lies in its own fields, further ones in
    // groups of four values: code, seat, amount, timed out.
    std::vector<Action> actions{{event.action, event.seatIdx, event.funds, event.isTimeout()}};
    for (std::size_t g = 0; g < extraGroupCount(event, 4); ++g) {
        const std::int64_t* v = &event.extraValues[g * 4];
        actions.push_back({v[0], extraAsSeat(v[1]), v[2], v[3] != 0});
    }
    // Counts the dealt seats, folded ones included.
    std::uint32_t inHand = 0;
    for (const CClientSeat& seat : current.seats)
        inHand += (seat.flags & seat_flags::kDealt) ? 1 : 0;

    for (const Action& action : actions) {
        // Neither code gives a line or starts a record. 38 has no row in the name table, so the
        // default branch would print it as "unknown".
        if (action.code == 0 || action.code == 38)
            continue;
        SeatRecord* record = walk.record(action.seat);
        const CClientSeat* seat = seatOf(current, action.seat);
        if (!record || !seat)
            continue;  // a seat the table does not have
        const CStringUtf8 player = name(*seat);
        // The first action of a seat starts its summary line; seats without one do not appear in
        // the summary. The action's amount is added back to the stack for the opening seat line: a
        // blind of 10 that leaves 990 gives 1000 in chips.
        if (record->summary.isEmpty()) {
            record->summary = fill("Seat %1: %2 ", {number(action.seat + 1), player});
            if (action.seat == current.dealerIdx)
                record->summary = record->summary + "(button) ";
            if (walk.opening && action.seat < walk.openingSeats.size())
                walk.openingSeats[action.seat] =
                    seatLine(action.seat, *seat, rec::satAdd(seat->stack, action.amount));
        }
        // Put before the action itself, so the text reads "has timed out" and then, for instance,
        // the fold that followed.
        if (action.timedOut && walk.keeps()) {
            CStringUtf8 line = fill("%1 has timed out", {player});
            if (seat->flags & seat_flags::kDisconnected)
                line = line + " while being disconnected";
            walk.lines.push_back(line);
        }
        const CStringUtf8 head = fill("%1:", {player});
        const CStringUtf8 amount = money(action.amount);
        // Street lines are added after the actions of a step, so walk.street still names the
        // street on which the fold was made.
        const auto foldedWhere = [&] {
            record->summary =
                record->summary + (walk.street.isEmpty() ? CStringUtf8("before Flop ")
                                                         : fill("on the %1 ", {walk.street}));
            if (!record->putMoneyIn)
                record->summary = record->summary + "(didn't bet)";
        };
        // Notes which of show, muck or hide came last; the summary chooses its wording by it. With
        // one dealt seat nothing is noted and the summary falls back to its default wording.
        const auto showTail = [&] {
            if (inHand > 1)
                record->lastShowAction = static_cast<std::int32_t>(action.code);
        };
        CStringUtf8 line;
        // Hides the member function of the same name until the end of the loop body, which is why
        // the raise calls this->money.
        bool money = false;  // a line that may end with " and is all-in"
        switch (action.code) {
            case 1:
                line = fill("%1 folds", {head});
                record->folded = true;
                record->summary = record->summary + "folded ";
                foldedWhere();
                break;
            case 2:
                // A check from a seat without chips is no decision, so it is left out; the empty
                // line is dropped below.
                if (!allIn(*seat))
                    line = fill("%1 checks", {head});
                break;
            case 3:
                record->putMoneyIn = true;
                // A call of 0 gives no line, yet the seat still counts as having put money in.
                if (action.amount > 0)
                    line = fill("%1 calls %2", {head, amount});
                money = true;
                break;
            case 4:
                record->putMoneyIn = true;
                line = fill("%1 posts the ante %2", {head, amount});
                money = true;
                break;
            case 5:
                record->putMoneyIn = true;
                line = fill("%1 brings in %2", {head, amount});
                money = true;
                break;
            case 6:
                record->summary = record->summary + "(small blind) ";
                record->putMoneyIn = true;
                line = fill("%1 posts small blind %2", {head, amount});
                money = true;
                break;
            case 7:
                record->summary = record->summary + "(big blind) ";
                record->putMoneyIn = true;
                line = fill("%1 posts big blind %2", {head, amount});
                money = true;
                break;
            case 8:
                record->putMoneyIn = true;
                line = fill("%1 bets %2", {head, amount});
                money = true;
                break;
            case 9:
                record->putMoneyIn = true;
                // The second number is the seat's whole bet after the move: with 10 already in and
                // 30 added it reads "raises 30 to 40".
                line = fill("%1 raises %2 to %3", {head, amount, this->money(seat->bet)});
                money = true;
                break;
            case 10: {
                const CStringUtf8 cards = cardListText(seat->cards.cards());
                // Kept for the summary, which repeats this description after "with" and does not
                // evaluate the cards again.
                record->description = describe(current, *seat);
                line = fill("%1 shows %2 (%3)", {head, cards, record->description});
                showTail();
                break;
            }
            case 11:
                line = fill("%1 mucks hand", {head});
                showTail();
                break;
            case 15:
                line = fill("%1 takes additional time", {head});
                break;
            case 16:
                line = fill("%1 doesn't show hand", {head});
                showTail();
                break;
            // Does not go through showTail: the cards are put into the summary here, and the seat
            // is told as folded.
            case 17: {
                const CStringUtf8 cards = cardListText(seat->cards.cards());
                const CStringUtf8 description = describe(current, *seat);
                line = fill("%1 folds and shows %2 (%3)", {head, cards, description});
                record->folded = true;
                record->summary =
                    record->summary + fill("folded and showed %1 (%2) ", {cards, description});
                foldedWhere();
                break;
            }
            // Sitting out or waiting takes the seat out of the hand: its summary and its opening
            // line are emptied, so neither batch lists it.
            case 12:
            case 13:
            case 14:
                if (action.seat == current.clientIdx && !walk.notDealt)
                    break;  // his hand is written up to his cards: it is told to its end
                record->summary = CStringUtf8();
                if (walk.opening && action.seat < walk.openingSeats.size())
                    walk.openingSeats[action.seat] = CStringUtf8();
                if (action.seat == current.clientIdx)
                    return false;
                break;
            case kActionDiscard: {
                // The amount of a discard is the number of cards thrown away, never money.
                if (action.amount <= 0) {
                    line = fill("%1 stands pat", {head});
                    break;
                }
                line =
                    fill("%1 discards %2 %3", {head, number(action.amount),
                                               CStringUtf8(action.amount == 1 ? "card" : "cards")});
                // Filled by findDiscards for this same step. The list is empty when the cards were
                // hidden, and the line then gives the count alone.
                const std::vector<std::int32_t>* gone =
                    action.seat < walk.discarded.size() ? &walk.discarded[action.seat] : nullptr;
                if (gone && !gone->empty())
                    line = line + fill(" %1", {cardListText(*gone)});
                break;
            }
            case kActionStandPat:
                line = fill("%1 stands pat", {head});
                break;
            // Actions without wording of their own are printed by name with their amount, even
            // when the amount is 0.
            default:
                line =
                    fill("%1 %2 %3",
                         {head, playerActionName(static_cast<std::int32_t>(action.code)), amount});
                break;
        }
        // Comes after the record updates on purpose: a replay that does not keep the line must
        // still learn who folded or paid.
        if (line.isEmpty() || !walk.keeps())
            continue;
        if (money && allIn(*seat))
            line = line + " and is all-in";
        walk.lines.push_back(line);
    }
    return true;
}

void CHandHistoryWriter::addPotLines(Walk& walk, const CClientGameState& current,
                                     const CAnimationEvent& event) const {
    struct Entry {
        std::uint32_t seat;
        std::int64_t amount;
        std::int64_t pot;
        bool uncalled;
    };
    std::vector<Entry> entries{{event.seatIdx, event.funds, event.action, event.isUncalledBet()}};
    // The groups are laid out differently from those of an action event: seat, amount, pot,
    // uncalled.
    for (std::size_t g = 0; g < extraGroupCount(event, 4); ++g) {
        const std::int64_t* v = &event.extraValues[g * 4];
        entries.push_back({extraAsSeat(v[0]), v[1], v[2], v[3] != 0});
    }
    // Taken from the state before the payment; the wording depends on how many pots there were
    // then, not on how many are left.
    const std::size_t pots = walk.previous.sidePots.size();
    for (const Entry& entry : entries) {
        SeatRecord* record = walk.record(entry.seat);
        const CClientSeat* seat = seatOf(current, entry.seat);
        if (!record || !seat)
            continue;
        const CStringUtf8 player = name(*seat);
        const CStringUtf8 amount = money(entry.amount);
        CStringUtf8 line;
        // Money given back was not won, so it stays out of collected and with it out of the
        // summary's winnings and total.
        if (entry.uncalled) {
            line = fill("Uncalled bet (%2) returned to %1", {player, amount});
        } else {
            record->collected = rec::satAdd(record->collected, entry.amount);
            // Pot 0 is the main pot. With two pots the other one needs no number; with three, pot
            // 2 is printed as "side pot-2".
            if (pots <= 1)
                line = fill("%1 collected %2 from pot", {player, amount});
            else if (entry.pot == 0)
                line = fill("%1 collected %2 from main pot", {player, amount});
            else if (pots == 2)
                line = fill("%1 collected %2 from side pot", {player, amount});
            else
                line =
                    fill("%1 collected %2 from side pot-%3", {player, amount, number(entry.pot)});
        }
        if (walk.keeps())
            walk.lines.push_back(line);
    }
}

void CHandHistoryWriter::addStreetLine(Walk& walk, const CClientGameState& current) const {
    const std::vector<std::int32_t>& board = current.desk.cards;
    const std::vector<std::int32_t>& before = walk.previous.desk.cards;
    const std::size_t n = board.size();
    // Game 'Y', Courchevel in the name table, has one board card before the flop, and that card
    // alone does not start a street.
    const std::size_t preflop = m_table.GT == 'Y' ? 1 : 0;
    if (n <= preflop || board.back() == kHiddenCard)
        return;
    // The street was told already if the board had this many cards with the last one face up. A
    // card that arrives hidden is therefore told in the step that turns it over.
    if (before.size() >= n && !before.empty() && before.back() != kHiddenCard)
        return;
    // Turn and river show the old board and the new card in separate brackets, such as "[2c 7d Jh]
    // [Qs]".
    const std::vector<std::int32_t> allButLast(board.begin(), board.end() - 1);
    const std::vector<std::int32_t> last(board.end() - 1, board.end());
    if (n == kBoardCardsTotal - 2) {
        walk.street = CStringUtf8("Flop");
        walk.lines.push_back(fill("*** FLOP *** %1", {cardListText(board)}));
        return;
    }
    walk.street = CStringUtf8(n == kBoardCardsTotal - 1 ? "Turn" : "River");
    const char* pattern = n == kBoardCardsTotal - 1 ? "*** TURN *** %1 %2" : "*** RIVER *** %1 %2";
    walk.lines.push_back(fill(pattern, {cardListText(allButLast), cardListText(last)}));
}

// Called twice in a step, before and after the street line: first the purchases, then the payouts.
// It needs walk.previous to be still the state before the new card.
void CHandHistoryWriter::addInsuranceLines(Walk& walk, const CClientGameState& current,
                                           bool bought) const {
    const std::size_t before = walk.previous.desk.cards.size();
    const std::vector<std::int32_t>& board = current.desk.cards;
    // before is also the index of the first new card: with three cards known and a fourth dealt,
    // board[3] decides. A card that is still hidden decides nothing.
    if (board.size() <= before || board[before] == kHiddenCard)
        return;
    for (const CGameRecordInfo::CInsuranceBought& insured : walk.insured) {
        const CClientSeat* seat = seatOf(current, insured.seat);
        // Only insurances bought at that board size are meant; one bought on the flop is not told
        // again at the river.
        if (insured.boardCards != before || !seat)
            continue;
        const std::size_t outs = insured.outs.size();
        if (bought)
            walk.lines.push_back(fill(
                outs == 1 ? "%1 insures %2 against %3 out" : "%1 insures %2 against %3 outs",
                {name(*seat), money(insured.amount), number(static_cast<std::int64_t>(outs))}));
        else if (std::find(insured.outs.begin(), insured.outs.end(), board[before]) !=
                 insured.outs.end())
            walk.lines.push_back(
                fill("%1's insurance pays %2",
                     {name(*seat), money(forms::insurancePayout(insured.amount, insured.odds))}));
    }
}

void CHandHistoryWriter::addTournamentFinishLines(Walk& walk,
                                                  const CClientGameState& current) const {
    const std::vector<CPlayerInTournamentInfo> players =
        m_model.tournamentsStore->getPlayers(m_table.tour);
    // Seats that put no money in are passed over, so a player who sat at the table without playing
    // this hand is not reported.
    for (std::uint32_t i = 0; i < current.seats.size() && i < walk.records.size(); ++i) {
        if (!walk.records[i].putMoneyIn)
            continue;
        const CClientSeat& seat = current.seats[i];
        // Matched by id and entry index together, since one player can have several entries in a
        // tournament and their places differ.
        const auto found = std::find_if(players.begin(), players.end(), [&](const auto& p) {
            return p.id == seat.id && p.plEntryIdx == seat.pei;
        });
        // A place of -1 gives no line, nor does a player missing from the list.
        if (found == players.end() || found->place == -1)
            continue;
        CStringUtf8 line =
            fill("%1 finished the tournament in %2 place", {name(seat), placeText(found->place)});
        // Both prize parts are added before the test, so a player whose prize is in the second
        // part alone still gets the "received" text.
        const std::int64_t prize = found->mainPrizeAmount + found->secondPrizeAmount;
        if (prize > 0)
            line = line + fill(" and received %1.", {money(prize)});
        walk.lines.push_back(line);
    }
}

void CHandHistoryWriter::addSummaryLines(Walk& walk, const CClientGameState& current) const {
    walk.lines.push_back(CStringUtf8("*** SUMMARY ***"));
    // Without a show down the pot is what the winners took and the room's rake.
    std::int64_t total = walk.showdownPot;
    if (total == 0) {
        // Example: a winner who collected 95 with a rake of 5 gives a total pot of 100.
        total = current.desk.rake;
        for (const SeatRecord& record : walk.records)
            total = rec::satAdd(total, record.collected);
    }
    CStringUtf8 pot = fill("Total pot %1 ", {money(total)});
    const std::vector<std::int64_t>& sides = walk.showdownSidePots;
    // The split is known only from the show down, so without one the line has the total and the
    // rake alone. The numbering follows addPotLines: entry 0 is the main pot, and side pots are
    // numbered from 1 when there are more than one.
    if (sides.size() >= 2) {
        pot = pot + fill("Main pot %1. ", {money(sides[0])});
        if (sides.size() == 2) {
            pot = pot + fill("Side pot %1. ", {money(sides[1])});
        } else {
            for (std::size_t i = 1; i < sides.size(); ++i)
                pot = pot + fill("Side pot-%1 %2. ",
                                 {number(static_cast<std::int64_t>(i)), money(sides[i])});
        }
    }
    pot = pot + fill("| Rake %1 ", {money(current.desk.rake)});
    walk.lines.push_back(pot);
    if (!current.desk.cards.empty())
        walk.lines.push_back(fill("Board %1", {cardListText(current.desk.cards)}));
    for (std::uint32_t i = 0; i < walk.records.size(); ++i) {
        const SeatRecord& record = walk.records[i];
        // An empty summary marks a seat that did not act or was taken out of the hand.
        if (record.summary.isEmpty())
            continue;
        const CClientSeat* seat = seatOf(current, i);
        // Carries its own leading blank, so "showed" and "mucked" read correctly when the cards
        // are not known.
        CStringUtf8 cards;
        if (seat && lastCardShown(*seat))
            cards = fill(" %1", {cardListText(seat->cards.cards())});
        CStringUtf8 line = record.summary;
        switch (record.lastShowAction) {
            case 10:
                // A shown hand that collected nothing is "lost"; otherwise the sum over all pots
                // is printed, even if it came in several payments.
                line = line + fill("showed%1 and ", {cards});
                line =
                    line + (record.collected <= 0 ? CStringUtf8("lost ")
                                                  : fill("won (%1) ", {money(record.collected)}));
                line = line + fill("with %1", {record.description});
                break;
            case 16:
                line = line + fill("collected (%1)", {money(record.collected)});
                break;
            case 11:
                line = line + fill("mucked%1", {cards});
                break;
            default:
                // A seat that stayed to the end and took nothing lost the hand.
                if (record.collected > 0)
                    line = line + fill("collected (%1)", {money(record.collected)});
                else if (!record.folded)
                    line = line + "lost";
                break;
        }
        walk.lines.push_back(line);
    }
}

std::size_t CHandHistoryWriter::dealtCards() const {
    // Negative rule values become 0 before the cast, which would otherwise make them a count no
    // hand can reach.
    return static_cast<std::size_t>(std::max(m_rules.dealtCards, 0));
}

void CHandHistoryWriter::findDiscards(Walk& walk, const cdm::CHistoryCursor& cursor,
                                      const CAnimationEvent& event,
                                      const CClientGameState& current) {
    // Emptied at each action event, so the cards of an earlier discard cannot appear under a later
    // one.
    walk.discarded.assign(current.seats.size(), {});
    std::vector<std::uint32_t> seats;
    if (event.action == kActionDiscard)
        seats.push_back(event.seatIdx);
    for (std::size_t g = 0; g < extraGroupCount(event, 4); ++g) {
        if (event.extraValues[g * 4] == kActionDiscard)
            seats.push_back(extraAsSeat(event.extraValues[g * 4 + 1]));
    }
    // The cards leave the hand with the action's state or a later one of the same entry:
    // the first state after it in which the seat holds fewer cards tells which went.
    for (const std::uint32_t seat : seats) {
        const CClientSeat* before = seatOf(walk.previous, seat);
        if (!before || seat >= walk.discarded.size())
            continue;
        // The count before the step is the measure: a hand of five that falls to three has lost
        // two cards, and cardsGone names them.
        const std::size_t held = before->cards.cardCount();
        if (held == 0)
            continue;  // nothing to throw away
        const CClientSeat* now = seatOf(current, seat);
        cdm::CHistoryCursor ahead = cursor;
        // Ends when the hand has shrunk, the history ends or another game begins. In the last two
        // cases the count is not below held, so nothing is recorded and the discard is told by
        // number alone.
        while (now && now->cards.cardCount() >= held) {
            if (!nextStep(ahead, m_lookAhead) || m_lookAhead.event.type == kEventEndOfData ||
                m_lookAhead.stateAfter->gameId != current.gameId)
                break;
            now = seatOf(*m_lookAhead.stateAfter, seat);
        }
        if (now && now->cards.cardCount() < held)
            walk.discarded[seat] = cardsGone(before->cards.cards(), now->cards.cards());
    }
}

// Looks one step ahead for the bet change of the same seat. With a stack of 100 and a bet of 100,
// current still shows 100 chips; the state returned shows 0, and the line can say "is all-in". The
// reference may point into m_lookAhead, so it must be used before the next look ahead.
const CClientGameState& CHandHistoryWriter::afterAction(const cdm::CHistoryCursor& cursor,
                                                        const cdm::CHistoryStep& step,
                                                        const CClientGameState& current) {
    // The chips of an action move with the bet change that follows it; the lines tell the
    // bet and the stack after that move.
    cdm::CHistoryCursor ahead = cursor;
    if (nextStep(ahead, m_lookAhead) && m_lookAhead.event.type == kEventChangeBet &&
        m_lookAhead.event.seatIdx == step.event.seatIdx) {
        if (const auto* moved = dynamic_cast<const CClientGameState*>(m_lookAhead.stateAfter.get()))
            return *moved;
    }
    return current;
}

// Replays the hand and appends one batch to the file. An early return writes nothing, while
// leaving the loop leads to the closing batch. The steps inside the loop depend on their order,
// since they all compare with walk.previous.
void CHandHistoryWriter::writeHand(const CStringUtf8& path, bool opening) {
    Walk walk;
    walk.opening = opening;
    walk.insured = m_model.gamesStore->getGameInfo(m_gameKey).insurancesBought;
    cdm::CHistoryCursor cursor = freshCursor();
    cdm::CHistoryStep step;
    std::uint32_t entryIdx = 0;
    bool summarised = false;
    // Run after the loop, so it sees the last entry index and the last state handled. The leaving
    // line is added only without a summary and while that state still shows the player in his
    // seat. The batch goes on with a hand already begun, hence no separation.
    const auto closingBatch = [&] {
        const CClientSeat* mine = seatOf(walk.previous, walk.previous.clientIdx);
        if (m_left && !summarised && mine && !mine->isEmpty())
            walk.lines.push_back(fill("%1 leaves the table", {name(*mine)}));
        appendHandHistory(path, makeFileName(entryIdx), walk.lines, false);
    };
    const std::size_t pocketCards = dealtCards();

    for (bool more = nextStep(cursor, step); more; more = nextStep(cursor, step)) {
        if (step.event.type == kEventEndOfData)
            break;
        const auto* poker = dynamic_cast<const CClientGameState*>(step.stateAfter.get());
        if (!poker) {
            KEL_LOG_ERROR(s_log, "Casting to CClientGameState failed");
            continue;
        }
        const CClientGameState& current = *poker;
        // States before the hand is active are passed over as long as no state has been taken as
        // the previous one.
        if (current.tableState < 1 && walk.previous.gameId == 0)
            continue;
        entryIdx = current.playerEntryIdx;
        // Both values are taken before this step can set dealt, so the step that finishes the deal
        // still belongs to the opening part.
        const bool dealtBefore = walk.dealt;
        walk.notDealt = !walk.dealt;

        // Done once, at the first state handled; its seat count fixes the size of the records.
        if (walk.records.empty()) {
            if (opening) {
                buildHeader(walk, current, cursor);
                walk.openingSeats.assign(current.seats.size(), CStringUtf8());
            }
            walk.records.assign(current.seats.size(), SeatRecord());
        }
        const bool sameGame = walk.previous.gameId == current.gameId;
        if (sameGame) {
            // The same test as in onGameStateChecked, so both replays split the hand at the step
            // that triggered the opening part.
            if (minimumCardCount(current) > minimumCardCount(walk.previous) &&
                minimumCardCount(current) == pocketCards)
                walk.dealt = true;
            const std::uint32_t gone = addSeatChangeLines(walk, current);
            if (gone != kNoSeat && gone == walk.previous.clientIdx)
                return;  // the player sat out before the deal and his money: no text
            if (gone != kNoSeat) {
                // Another player who sat out without having paid: he is removed from the summary
                // and the seat list, and the hand goes on.
                if (SeatRecord* record = walk.record(gone))
                    record->summary = CStringUtf8();
                if (opening && gone < walk.openingSeats.size())
                    walk.openingSeats[gone] = CStringUtf8();
            }
            // The player's seat is gone. The loop ends without a summary, and what was gathered so
            // far is written.
            if (current.clientIdx == kNoSeat)
                break;
        }
        // The show down begins when the table says so or when a hand is opened for it,
        // whichever comes first: the hands opened are told under it.
        const bool opensHand = step.event.type == kEventPlayerShowCards;
        // If a hand is opened first and the table changes to state 2 later, this runs twice: the
        // pots are read again, but the heading is written once.
        if ((current.tableState == 2 && walk.previous.tableState != 2) ||
            (opensHand && !walk.showdownTold)) {
            walk.showdownPot = current.desk.pot();
            walk.showdownSidePots = current.sidePots;
            if (!walk.showdownTold)
                walk.lines.push_back(CStringUtf8("*** SHOW DOWN ***"));
            walk.showdownTold = true;
        }
        if (step.event.type == kEventPlayerAction) {
            // Has to come before afterAction: both use m_lookAhead, and a search started later
            // would replace the state that afterAction returned.
            findDiscards(walk, cursor, step.event, current);
            if (!addPlayerActionLines(walk, afterAction(cursor, step, current), step.event))
                return;
        } else if (opensHand) {
            // A hand opened at the show down without the player's action (a winner's, an
            // all-in's) is shown as if he had shown it.
            CAnimationEvent shown(kEventPlayerAction);
            shown.seatIdx = step.event.seatIdx;
            shown.action = kActionShowCards;
            // The result can be ignored, since false comes only from the sit-out and waiting
            // codes.
            addPlayerActionLines(walk, current, shown);
        } else if (step.event.type == kEventPotToPlayer) {
            addPotLines(walk, current, step.event);
        }
        if (opening && current.clientIdx != kNoSeat && !dealtBefore) {
            const CClientSeat* mine = seatOf(current, current.clientIdx);
            const CClientSeat* mineBefore = seatOf(walk.previous, current.clientIdx);
            // The player's own cards have just become complete and visible. Comparing with the
            // previous state gives the heading once, also when the cards first lay hidden and were
            // turned over in a later step.
            if (mine && mine->cards.cardCount() == pocketCards && lastCardShown(*mine) &&
                (!mineBefore || mineBefore->cards.cardCount() < pocketCards ||
                 !lastCardShown(*mineBefore))) {
                walk.lines.push_back(CStringUtf8("*** HOLE CARDS ***"));
                walk.lines.push_back(
                    fill("Dealt to %1 %2", {name(*mine), cardListText(mine->cards.cards())}));
            }
        }
        if (sameGame) {
            if (opening && walk.dealt) {
                // Seats that have not acted yet get their line now, with the present stack. Those
                // that posted already have one with the posted amount added back, so both show the
                // chips before the hand.
                for (std::uint32_t i = 0; i < walk.openingSeats.size(); ++i) {
                    const CClientSeat* seat = seatOf(current, i);
                    if (walk.openingSeats[i].isEmpty() && seat && plays(*seat))
                        walk.openingSeats[i] = seatLine(i, *seat, seat->stack);
                }
                std::vector<CStringUtf8> batch = walk.header;
                for (const CStringUtf8& seatText : walk.openingSeats) {
                    if (!seatText.isEmpty())
                        batch.push_back(seatText);
                }
                // The lines were gathered before the seat list was complete, so the batch is put
                // together here: header, seats in table order, then the lines.
                batch.insert(batch.end(), walk.lines.begin(), walk.lines.end());
                appendHandHistory(path, makeFileName(entryIdx), batch, true);
                return;
            }
            // The order gives the text its sequence: the purchase, the new card, then the payout
            // it causes.
            addInsuranceLines(walk, current, true);
            addStreetLine(walk, current);
            addInsuranceLines(walk, current, false);
        }
        if (current.tableState == 3 && walk.previous.tableState != 3) {
            // Places come before the summary, which has to be the end of the hand's text.
            if (m_table.tour != 0)
                addTournamentFinishLines(walk, current);
            addSummaryLines(walk, current);
            summarised = true;
            break;
        }
        // Must stay last in the step; everything above compares with the state before.
        walk.previous = current;
    }
    closingBatch();
}

CHandHistoryService::CHandHistoryService(CUtcClock now)
    : m_now(now ? std::move(now) : CUtcClock(&utcNowAsString)) {}

std::unique_ptr<cdm::IHandHistoryWriter> CHandHistoryService::makeWriter(
    cdm::CClientDataModel& model, const CTableInfoPermanent& table,
    const CTournamentInfoEx& tournament, std::uint32_t gameId) {
    // The writer gets the service's clock, so file dates and the removal of old files go by the
    // same time.
    return std::make_unique<CHandHistoryWriter>(gui::tableModelPartsOf(&model), table, tournament,
                                                gameId, m_now);
}

void CHandHistoryService::removeOldFiles(const CStringUtf8& folder, std::int32_t days) {
    const CStringUtf8 now = m_now();
    // The line break keeps folder and number apart: without it, folder "a1" with 2 days and folder
    // "a" with 12 would share one key.
    const std::string key = folder.toStdString<char>() + '\n' + std::to_string(days);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const auto last = m_lastRemoval.find(key);
        if (last != m_lastRemoval.end()) {
            try {
                // Less than 86400, the seconds of a day, since the last run for this folder and
                // number of days: nothing to do. A changed number of days is a new key and runs at
                // once.
                if (timeDiff(now, last->second) < 86400)
                    return;
            } catch (const std::exception&) {
                // An unreadable time runs the removal again.
            }
        }
        // Noted before the files are touched, so a second thread asking meanwhile returns early,
        // and a removal that fails is not repeated until the day is over.
        m_lastRemoval[key] = now;
    }
    // Runs outside the lock, so slow file work does not hold up other callers.
    removeOldHandHistoryFiles(folder, days, now);
}

}  // namespace Zevaz::hh
