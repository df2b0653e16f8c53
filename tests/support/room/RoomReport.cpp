/*
 * Builds a readable report of each hand from the steps of its table. Each step is compared with
 * what the table's open hand remembers (bets, own cards, board size), so steps must come in order
 * and none may be left out. The events and differences become text lines; the step that ends the
 * hand adds the heading and summary, stores the report under its game id and drops the open hand.
 * Finished reports are then looked up by that id, as HTML or as one joined line.
 */
#include "tests/support/room/RoomReport.h"

#include <algorithm>
#include <functional>

#include "base/system/DateTime.h"
#include "base/text/HtmlText.h"
#include "config/converters/EnumConverters.h"
#include "game/events/AnimationEvent.h"
#include "game/rules/GameParameters.h"
#include "game/state/ClientGameState.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/Currency.h"
#include "tests/support/room/ChineseDealer.h"
#include "tests/support/room/RoomScript.h"

namespace vztest {

namespace {

std::string escaped(const kel::base::CStringUtf8& text) {
    return kel::base::htmlEscaped(text).c_str();
}

// A game's name as the client's own table gives it.
std::string gameName(std::int32_t gameType) {
    // The first item with this value names the game; a type the table does not list falls back to
    // the general word.
    for (const CValueTextItem& item : builtInItems(EEnumConverter::GameType))
        if (item.value == gameType)
            return item.text.c_str();
    return "Poker";
}

// A limit's name as hand histories write it.
std::string limitName(std::int32_t potType) {
    switch (potType) {
        case 'F':
            return "Fixed Limit";
        case 'P':
            return "Pot Limit";
        case 'U':
            return "No Limit";
        default:
            for (const CValueTextItem& item : builtInItems(EEnumConverter::PotType))
                if (item.value == potType)
                    return item.text.c_str();
            return "-";
    }
}

std::string row(const std::string& text) {
    return "<tr><td>" + text + "</td></tr>";
}

// The events of a step whose dealer tells them only in its message, as an observer gets them.
std::vector<Zevaz::CAnimationEvent> messageEvents(const CTableStep& step) {
    // A step without a message, or with one of another type than the game state, simply yields no
    // events.
    if (!step.messageFor)
        return {};
    const std::unique_ptr<Zevaz::CMessage> message = step.messageFor(Zevaz::kNoSeat);
    if (!message || message->typeId() != Zevaz::keys::GameState::gameState.typeId)
        return {};
    std::vector<Zevaz::CAnimationEvent> events;
    for (const auto& [given, event] : message->get(Zevaz::keys::GameState::events))
        if (given)
            events.push_back(event);
    return events;
}

// "from pot" with one pot; with more, the main pot, "side pot" beside it or "side pot-2" and on.
std::string potName(std::size_t pots, std::int32_t index) {
    // The index only matters with several pots: of three, index 0 is "main pot" and index 2 is
    // "side pot-2".
    if (pots <= 1)
        return "pot";
    if (index <= 0)
        return "main pot";
    return pots == 2 ? "side pot" : "side pot-" + std::to_string(index);
}

// " Main pot $4. Side pot $2.": the pots a hand was played for, when it had more than one.
std::string potsText(const std::vector<std::int64_t>& pots,
                     const std::function<std::string(std::int64_t)>& money) {
    // The first amount is the main pot and the rest are side pots, numbered from 1 when there are
    // several, in step with the names used in the lines of payment.
    if (pots.size() < 2)
        return {};
    std::string out = " Main pot " + money(pots[0]) + ".";
    if (pots.size() == 2)
        return out + " Side pot " + money(pots[1]) + ".";
    for (std::size_t i = 1; i < pots.size(); ++i)
        out += " Side pot-" + std::to_string(i) + " " + money(pots[i]) + ".";
    return out;
}

// A negative number brings its own sign and zero gets none, so only gains need the plus.
std::string signedPoints(std::int32_t points) {
    return (points > 0 ? "+" : "") + std::to_string(points);
}

// "front [Qs Qd 4c] (a pair of Queens), middle [...] (...), back [...] (...)": a Chinese hand
// shown, each row with the name the room gave it.
std::string chineseRows(const Zevaz::CClientGameState& state, std::uint32_t seat) {
    static const char* const kRows[] = {"front", "middle", "back"};
    const Zevaz::CCardsSet& cards = state.seats[seat].cards;
    std::string out;
    // A hand not yet set into three groups gives just the rows it has.
    for (std::size_t r = 0; r < 3 && r < cards.groupCount(); ++r) {
        out += (r > 0 ? ", " : "") + std::string(kRows[r]) + " " + cardsText(cards.groupCards(r));
        const kel::base::CStringUtf8 name = state.highCombinationName(seat, r);
        if (!name.isEmpty())
            out += " (" + escaped(name) + ")";
    }
    return out;
}

// "demo: +4 points (front +1, middle +1, back -1, all three rows +3)": what a Chinese hand
// scored against the others.
std::string chinesePoints(const Zevaz::CClientGameState& state, std::uint32_t seat,
                          const std::string& who) {
    static const char* const kRows[] = {"front", "middle", "back"};
    const Zevaz::CChinesePlayerHandResults rows = state.chinesePlayerResultsOfSeat(seat);
    std::string out =
        who + ": " + signedPoints(state.chinesePointsOfSeat(seat).points) + " points (";
    for (std::size_t r = 0; r < 3 && r < rows.results.size(); ++r)
        out += (r > 0 ? ", " : "") + std::string(kRows[r]) + " " +
               signedPoints(rows.results[r].points);
    if (rows.extraPoints != 0)
        out += ", all three rows " + signedPoints(rows.extraPoints);
    return out + ")";
}

}  // namespace

// A card's number is its rank times four plus its suit: 0 is "2c", 47 is 11 * 4 + 3, so "Ks", and
// 51 is "As". A number outside 0 to 51 is written "##" and never reaches the two tables.
std::string cardsText(const std::vector<std::int32_t>& cards) {
    static const char kRanks[] = "23456789TJQKA";
    static const char kSuits[] = "cdhs";
    std::string out = "[";
    for (const std::int32_t card : cards) {
        // The opening bracket is already one character, so a longer text means a card came before
        // and a space is due.
        if (out.size() > 1)
            out += ' ';
        if (card < 0 || card >= 52) {
            out += "##";
            continue;
        }
        out += kRanks[card / 4];
        out += kSuits[card % 4];
    }
    return out + "]";
}

// The result depends on the money type and chips flag that follow() sets from its table at each
// step, so the amount must belong to that table. A money type the room does not list gives the
// bare number.
std::string CRoomReports::money(std::int64_t amount) const {
    if (m_chips)
        return std::to_string(amount);
    for (const Zevaz::CCurrencyInfo& currency : roomCurrencies())
        if (currency.moneyType == m_moneyType)
            return currency.formatAmount(amount, true, true, false).c_str();
    return std::to_string(amount);
}

void CRoomReports::follow(const Zevaz::CTableInfo& table, bool chips, const CTableStep& step) {
    // Without a table state or a game id there is no hand to file the step under.
    if (!step.table || step.table->gameId == 0)
        return;
    // These come before anything else because the lines below format their amounts through
    // money(), and steps of different tables may alternate.
    m_moneyType = table.MT;
    m_chips = chips;
    const Zevaz::CClientGameStateBase& state = *step.table;
    // This pointer is null for other games, and also serves as the flag for Chinese poker in the
    // rest of the method.
    const auto* chinese = Zevaz::isChineseGameType(table.GT)
                              ? dynamic_cast<const Zevaz::CClientGameState*>(&state)
                              : nullptr;
    COpen& open = m_open[table.tableId];
    // A new game id at the table starts from a blank hand, dropping whatever an unfinished one had
    // gathered. The start time is that of the first step seen here, not one taken from the table.
    if (open.gameId != state.gameId) {
        open = COpen();
        open.gameId = state.gameId;
        open.started = Zevaz::utcNowAsString().c_str();
    }
    // Names are escaped here, once, before they enter a line. An event may carry a seat index
    // beyond the seats, which gives "?".
    const auto nameOf = [&](std::uint32_t seat) -> std::string {
        return seat < state.seats.size() ? escaped(state.seats[seat].nk) : "?";
    };
    // The seats are listed once, at the first step that shows a dealt-in seat. Later steps would
    // show stacks already changed by play.
    if (!open.seated) {
        for (std::uint32_t i = 0; i < state.seats.size(); ++i) {
            const Zevaz::CClientSeat& seat = state.seats[i];
            if (seat.id == 0 || (seat.flags & Zevaz::seat_flags::kDealt) == 0)
                continue;
            open.seated = true;
            open.dealtIn.push_back(i);
            // The bet is added back because a blind may already be posted in this step: a stack of
            // 98 with a bet of 2 began as 100.
            open.seatLines.push_back("Seat " + std::to_string(i + 1) + ": " + nameOf(i) + " (" +
                                     money(seat.stack + seat.bet) + " in chips)" +
                                     (i == state.dealerIdx ? " (button)" : ""));
        }
    }
    // Growing the list keeps the bets remembered from the last step and gives new seats 0, so each
    // index used below exists.
    open.bets.resize(state.seats.size(), 0);
    // What a seat put in with its action in this step.
    const auto added = [&](std::uint32_t seat) -> std::int64_t {
        // A bet that went from 4 to 10 added 6. When the bets have been gathered into the pot, 10
        // becomes 0, and the floor keeps that from reading as a negative amount.
        return seat < state.seats.size()
                   ? std::max<std::int64_t>(0, state.seats[seat].bet - open.bets[seat])
                   : 0;
    };
    const auto betNow = [&](std::uint32_t seat) -> std::int64_t {
        return seat < state.seats.size() ? state.seats[seat].bet : 0;
    };
    // A seat that put in its last chips says so.
    const auto allIn = [&](std::uint32_t seat) -> std::string {
        // The stack is read from the state after the step, so the action that emptied it is
        // already counted.
        return seat < state.seats.size() &&
                       (state.seats[seat].flags & Zevaz::seat_flags::kDealt) != 0 &&
                       state.seats[seat].stack <= 0
                   ? " and is all-in"
                   : "";
    };
    // Only a game with board cards can tell by the board when a player folded.
    const bool boardGame = Zevaz::CGameParameters(table.GT, table.PType).boardCards > 0;
    for (const Zevaz::CAnimationEvent& event : chinese ? messageEvents(step) : step.events) {
        const std::string who = nameOf(event.seatIdx);
        if (event.type == Zevaz::anim::kPlayerAction) {
            // A bet after a draw ends it.
            if (event.action != action::kDiscard && event.action != action::kStandPat)
                open.drawing = false;
            switch (event.action) {
                case Zevaz::player_action::kSmallBlind:
                    open.lines.push_back(who + ": posts small blind " + money(event.funds) +
                                         allIn(event.seatIdx));
                    break;
                case Zevaz::player_action::kBigBlind:
                    open.lines.push_back(who + ": posts big blind " + money(event.funds) +
                                         allIn(event.seatIdx));
                    break;
                case action::kAnte:
                    open.lines.push_back(who + ": posts the ante " + money(event.funds) +
                                         allIn(event.seatIdx));
                    break;
                case action::kBringIn:
                    open.lines.push_back(who + ": brings in " + money(event.funds) +
                                         allIn(event.seatIdx));
                    break;
                // The number of board cards names the street: none is before the flop, three the
                // flop, four the turn and five the river. The text starts with a space because
                // seatSummary() appends it straight after "folded".
                case action::kFold: {
                    open.lines.push_back(who + ": folds");
                    const std::size_t n = state.desk.cards.size();
                    open.folded[event.seatIdx] = !boardGame ? std::string()
                                                 : n == 0   ? std::string(" before Flop")
                                                 : n <= 3   ? std::string(" on the Flop")
                                                 : n == 4   ? std::string(" on the Turn")
                                                            : std::string(" on the River");
                    break;
                }
                case action::kCheck:
                    open.lines.push_back(who + ": checks");
                    break;
                // A call is told by what it adds, a bet or raise by the seat's total. With 2
                // already in, matching a bet of 6 reads "calls 4", while raising to 12 reads
                // "raises to 12".
                case action::kCall:
                    open.lines.push_back(who + ": calls " + money(added(event.seatIdx)) +
                                         allIn(event.seatIdx));
                    break;
                case action::kBet:
                    open.lines.push_back(who + ": bets " + money(betNow(event.seatIdx)) +
                                         allIn(event.seatIdx));
                    break;
                case action::kRaise:
                    open.lines.push_back(who + ": raises to " + money(betNow(event.seatIdx)) +
                                         allIn(event.seatIdx));
                    break;
                // The map has three answers for the summary: true for a hand shown, false for one
                // mucked, and no entry when the player did neither.
                case action::kShowCards:
                    open.shown[event.seatIdx] = true;
                    if (event.seatIdx < state.seats.size())
                        open.lines.push_back(who + ": shows " +
                                             cardsText(state.seats[event.seatIdx].cards.cards()));
                    break;
                case action::kMuck:
                    open.shown[event.seatIdx] = false;
                    open.lines.push_back(who + ": mucks hand");
                    break;
                case action::kDiscard:
                case action::kStandPat:
                    // Each draw opens with its first player's choice; pineapple's discard is
                    // none.
                    if (state.gameType != 'J' && !open.drawing)
                        open.lines.push_back("*** DRAW ***");
                    // The flag stays up through the other players' choices, so the heading is
                    // written once per draw, until another kind of action takes it down.
                    open.drawing = true;
                    // For a discard, funds carries the number of cards and not money, so it is not
                    // formatted as an amount; zero cards is the same as standing pat.
                    if (event.action == action::kStandPat || event.funds == 0)
                        open.lines.push_back(who + ": stands pat");
                    else
                        open.lines.push_back(who + ": discards " + std::to_string(event.funds) +
                                             (event.funds == 1 ? " card" : " cards"));
                    break;
                default:
                    break;
            }
        } else if (event.type == Zevaz::anim::kPlayerShowCards &&
                   event.seatIdx < state.seats.size()) {
            open.shown[event.seatIdx] = true;
            open.lines.push_back(who + ": shows " +
                                 (chinese ? chineseRows(*chinese, event.seatIdx)
                                          : cardsText(state.seats[event.seatIdx].cards.cards())));
            // A Chinese hand set against the rows' order loses every row.
            if (chinese && CChineseDealer::fouled(state.gameType, state.seats[event.seatIdx].cards))
                open.lines.push_back(who + "'s hand is fouled");
        } else if (event.type == Zevaz::anim::kPlayerWin && chinese) {
            // Chinese poker pays the points between the players, no pot.
            open.pot += event.funds;
            // The check comes before the sum below, which creates the entry. That way a winner
            // paid several times is listed once, in the order of first payments.
            if (open.won.count(who) == 0)
                open.winners.push_back(who);
            open.won[who] += event.funds;
            open.lines.push_back(who + " is paid " + money(event.funds));
        } else if (event.type == Zevaz::anim::kPlayerWin) {
            // A split game's halves, each told by what it went to. Drawmaha always splits: its
            // board half goes to the best omaha hand, its draw half to the best draw hand. The
            // other split games' second half goes to the best low.
            const bool drawmaha = state.gameType == '4';
            // These lines name the halves and add no amount; the money is counted when the pot
            // itself moves to the player, so nothing is counted twice.
            if (drawmaha && !event.highCMnemoU.isEmpty())
                open.lines.push_back(who + " wins the board half");
            if (!event.lowCMnemoU.isEmpty())
                open.lines.push_back(who +
                                     (drawmaha ? " wins the draw half" : " wins the low half"));
        } else if (event.type == Zevaz::anim::kPotToRake) {
            // The rake is kept apart from what the winners take, and the summary adds the two
            // together.
            open.rake += event.funds;
        } else if (event.type == Zevaz::anim::kPotToPlayer) {
            // A bet nobody called goes back to its owner without entering the pot or his winnings,
            // so the totals show only what was played for.
            if (event.isUncalledBet()) {
                open.lines.push_back("Uncalled bet (" + money(event.funds) + ") returned to " +
                                     who);
            } else {
                open.pot += event.funds;
                if (open.won.count(who) == 0)
                    open.winners.push_back(who);
                open.won[who] += event.funds;
                // In this event the action field holds the index of the pot paid, not a player's
                // action. The number of pots is the one remembered from earlier steps.
                open.lines.push_back(who + " collected " + money(event.funds) + " from " +
                                     potName(open.sidePots.size(), event.action));
            }
        }
    }
    // The bets are remembered only after the events have been told. Done earlier, the difference
    // for each call would be zero.
    for (std::uint32_t i = 0; i < state.seats.size(); ++i)
        open.bets[i] = state.seats[i].bet;
    // The pots are named as they stood when they were paid, before the payment's step.
    if (const auto* poker = dynamic_cast<const Zevaz::CClientGameState*>(&state);
        poker && !step.handOver)
        open.sidePots = poker->sidePots;
    // The player's own cards once dealt, and again as a stud street or a draw changes them;
    // the board as each street opens.
    for (std::uint32_t i = 0; i < state.seats.size(); ++i) {
        const Zevaz::CClientSeat& seat = state.seats[i];
        // Comparing with the cards last told keeps a step that leaves them alone from repeating
        // the line.
        if (seat.id != m_playerId || seat.cards.empty() || seat.cards.cards() == open.ownCards)
            continue;
        const std::vector<std::int32_t>& cards = seat.cards.cards();
        if (chinese) {
            // Set into rows the cards change places; only a deal's new cards are told.
            std::vector<std::int32_t> dealt;
            // With cards A, B and C known and C, A, B and D now held, only D is told, whatever the
            // order.
            for (const std::int32_t card : cards)
                if (std::find(open.ownCards.begin(), open.ownCards.end(), card) ==
                    open.ownCards.end())
                    dealt.push_back(card);
            open.ownCards = cards;
            if (!dealt.empty())
                open.lines.push_back("Dealt to " + nameOf(i) + " " + cardsText(dealt));
            continue;
        }
        // The first cards seen open the section, whatever their number, so stud's first deal comes
        // under this heading too.
        if (!open.dealt) {
            open.dealt = true;
            open.lines.push_back("*** HOLE CARDS ***");
        } else if (cards.size() > open.ownCards.size() && Zevaz::isStudGameType(state.gameType)) {
            // The card count is also the street's number: the fourth card opens "4th STREET", the
            // seventh "7th STREET".
            open.lines.push_back("*** " + std::to_string(cards.size()) + "th STREET ***");
        } else if (cards.size() < open.ownCards.size()) {
            // Pineapple's card thrown: no new cards.
            open.ownCards = cards;
            continue;
        }
        // A draw that replaces cards leaves the count unchanged and gets no heading here, just the
        // whole new hand.
        open.ownCards = cards;
        open.lines.push_back("Dealt to " + nameOf(i) + " " + cardsText(cards));
    }
    const std::vector<std::int32_t>& board = state.desk.cards;
    // Only a longer board writes a line, so steps between streets add none. If all five cards
    // arrive in one step, a single "RIVER" line shows them.
    if (board.size() > open.boardCards) {
        open.boardCards = board.size();
        const char* street = board.size() <= 3 ? "FLOP" : board.size() == 4 ? "TURN" : "RIVER";
        open.lines.push_back(std::string("*** ") + street + " *** " + cardsText(board));
    }
    // The insurance bought and what it paid, as the table's step tells them.
    for (const std::string& line : step.reportLines)
        open.lines.push_back(escaped(kel::base::CStringUtf8(line.c_str())));
    // Until the last step the gathered lines stay in the open hand; from here on the report is put
    // together.
    if (!step.handOver)
        return;
    CReport report;
    // "Hand #12: Hold'em No Limit - 2024/03/05 9:07:09 UTC", as hand histories head a hand.
    std::string when = open.started;
    std::replace(when.begin(), when.end(), '-', '/');
    // The date holds one space, just before the hour, so a zero found after it is the hour's
    // leading one: "09:07:09" becomes "9:07:09" and "10:07:09" stays.
    if (const std::size_t hour = when.find(" 0"); hour != std::string::npos)
        when.erase(hour + 1, 1);
    // The first two lines have fixed places: the page below uses them as its heading and paragraph
    // and makes table rows of the rest.
    report.lines = {"Hand #" + std::to_string(state.gameId) + ": " + gameName(table.GT) + " " +
                        limitName(table.PType) + " - " + when + " UTC",
                    escaped(table.name) +
                        (Zevaz::isStudGameType(state.gameType) ? ", stakes " : ", blinds ") +
                        money(table.smallBlind) + "/" + money(table.bigBlind)};
    // The opening seats go before the actions, though both were gathered side by side.
    report.lines.insert(report.lines.end(), open.seatLines.begin(), open.seatLines.end());
    report.lines.insert(report.lines.end(), open.lines.begin(), open.lines.end());
    // Chinese poker has a line of points for each seat still dealt in, in place of the seat
    // summaries further down.
    if (chinese)
        for (std::uint32_t i = 0; i < state.seats.size(); ++i)
            if ((state.seats[i].flags & Zevaz::seat_flags::kDealt) != 0 && state.seats[i].id != 0)
                report.lines.push_back(chinesePoints(*chinese, i, nameOf(i)));
    report.lines.push_back("*** SUMMARY ***");
    // The pot as the players made it: what the winners took and the room's rake.
    report.lines.push_back(
        chinese ? "Total paid " + money(open.pot)
                : "Total pot " + money(open.pot + open.rake) +
                      potsText(open.sidePots, [this](std::int64_t a) { return money(a); }) +
                      " | Rake " + money(open.rake));
    // A hand that ended before any board card, or a game without a board, gets no such line.
    if (!board.empty())
        report.lines.push_back("Board " + cardsText(board));
    for (const std::string& winner : open.winners)
        report.lines.push_back(winner + " won " + money(open.won[winner]));
    // The list was made when the hand opened, so players who folded since still get their line.
    if (!chinese)
        for (const std::uint32_t seat : open.dealtIn)
            report.lines.push_back(seatSummary(open, state, seat, nameOf(seat)));
    // The texts from players and the table were escaped when their lines were made. Escaping again
    // here would spoil them, and a new kind of line must escape its own text.
    report.html =
        "<html><body><h3>" + report.lines[0] + "</h3><p>" + report.lines[1] + "</p><table>";
    for (std::size_t i = 2; i < report.lines.size(); ++i)
        report.html += row(report.lines[i]);
    report.html += "</table></body></html>";
    // The finished report is moved out, so its lines and page must not be read after this.
    m_reports[state.gameId] = std::move(report);
    // Game ids grow per table: the smallest id is not always the oldest hand, but any hand
    // beyond the bound may go.
    if (m_reports.size() > kKept)
        m_reports.erase(m_reports.begin());
    // This ends the life of the object the reference open points to, so it has to stay the last
    // step.
    m_open.erase(table.tableId);
}

// The outcomes are tested in order, and the first that fits ends the line: folded, won, mucked,
// lost. So "Seat 3: demo (button) folded on the Flop" says no more, while a hand shown is named
// before its result, as in "showed [As Ks] and lost".
std::string CRoomReports::seatSummary(const COpen& open, const Zevaz::CClientGameStateBase& state,
                                      std::uint32_t seat, const std::string& name) const {
    std::string line = "Seat " + std::to_string(seat + 1) + ": " + name;
    if (seat == state.dealerIdx)
        line += " (button)";
    // Winnings are filed under the escaped name, so the caller must pass the name in that same
    // form or the win is not found.
    const auto won = open.won.find(name);
    const auto shown = open.shown.find(seat);
    // The cards are read from the final state, so the seat must still exist there for them to be
    // shown.
    const bool opened = shown != open.shown.end() && shown->second && seat < state.seats.size();
    if (const auto folded = open.folded.find(seat); folded != open.folded.end())
        return line + " folded" + folded->second;
    if (opened)
        line += " showed " + cardsText(state.seats[seat].cards.cards()) + " and";
    // "won" goes with a hand that was shown, "collected" with a pot taken without showing.
    if (won != open.won.end())
        return line + (opened ? " won (" : " collected (") + money(won->second) + ")";
    if (shown != open.shown.end() && !shown->second)
        return line + " mucked";
    return line + " lost";
}

// Null means no report is held for the id. The pointer leads into the stored report, so it holds
// only until that report is replaced or dropped by a later step.
const std::string* CRoomReports::find(std::uint32_t gameId) const {
    const auto found = m_reports.find(gameId);
    return found == m_reports.end() ? nullptr : &found->second.html;
}

std::string CRoomReports::linesOf(std::uint32_t gameId) const {
    const auto found = m_reports.find(gameId);
    std::string text;
    if (found == m_reports.end())
        return text;
    // The separator goes before each line but the first. The text keeps the HTML escapes its lines
    // were stored with, and an unknown id gives an empty string.
    for (const std::string& line : found->second.lines)
        text += (text.empty() ? "" : " | ") + line;
    return text;
}

}  // namespace vztest
