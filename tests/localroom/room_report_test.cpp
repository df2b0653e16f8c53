#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/events/AnimationEvent.h"
#include "game/state/ClientGameState.h"
#include "protocol/catalogue/FieldKeys.h"
#include "tests/support/room/ChineseDealer.h"
#include "tests/support/room/RoomHistory.h"
#include "tests/support/room/RoomReport.h"
#include "tests/support/room/RoomScript.h"
#include "tests/support/room/TableDealer.h"

namespace vztest {
namespace {

constexpr std::uint32_t kPlayer = 11;

// A table in dollars as the room lists it, and its dealer's setup.
Zevaz::CTableInfo dollarTable(std::uint32_t id, const char* name, std::int64_t smallBlind,
                              std::int64_t bigBlind) {
    Zevaz::CTableInfo table;
    table.tableId = id;
    table.name = name;
    table.MT = 'R';
    table.smallBlind = smallBlind;
    table.bigBlind = bigBlind;
    return table;
}

CDealerTable dealerOf(const Zevaz::CTableInfo& table) {
    CDealerTable setup;
    setup.tableId = table.tableId;
    setup.smallBlind = table.smallBlind;
    setup.bigBlind = table.bigBlind;
    setup.rakePart = table.fixedRakePart;
    setup.rakeCap = table.fixedRakeCap;
    return setup;
}

// A hand's result in the player's history is written as the room writes its amounts, in the
// table's money with its sign, as the pot beside it is shown; chips at a tournament's table.
TEST(RoomHistoryResults, EachResultIsInItsTablesMoney) {
    const struct {
        std::int64_t amount;
        std::int32_t moneyType;
        bool chips;
        const char* text;
    } cases[] = {
        {150, 'R', false, "+$1.50"},    {-10, 'R', false, "-$0.10"}, {0, 'R', false, "$0"},
        {250, 'E', false, "+2.50 EUR"}, {150, 'T', true, "+150"},    {-40, 'R', true, "-40"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(handResultText(c.amount, c.moneyType, c.chips), c.text) << c.amount;
}

// The report of each hand tells what the room dealt: the seats with their stacks, the blinds,
// the player's cards, the board, the hands shown and who collected what, in dollars, and the
// whole pot with the room's rake.
TEST(RoomReports, EachHandsReportTellsWhatTheRoomDealt) {
    Zevaz::CTableInfo table = dollarTable(101, "Orion", 25, 50);
    setRoomRake(table);
    CDealerTable setup = dealerOf(table);
    setup.losersChoose = true;
    std::unique_ptr<ITableDealer> dealer = makePokerTable(setup, 7, 300);
    // The player's seat plays as the room's players do.
    ASSERT_TRUE(dealer->seat(0, kPlayer, "demo", 4000, true, 1));
    ASSERT_TRUE(dealer->seat(2, 12, "Mirel", 5000, true, 1));
    ASSERT_TRUE(dealer->seat(4, 13, "Ansel", 6000, true, 1));
    CRoomReports reports(kPlayer);
    struct CDealt {
        std::string cards, board;
        std::map<std::string, std::int64_t> won;
        std::vector<std::pair<std::string, std::int64_t>> collected;
        std::int64_t rake = 0;
    };
    std::map<std::uint32_t, CDealt> dealt;
    while (dealer->handsCompleted() < 12) {
        const std::optional<CTableStep> step = dealer->advance();
        ASSERT_TRUE(step);
        const Zevaz::CClientGameStateBase& state = *step->table;
        CDealt& hand = dealt[state.gameId];
        if (hand.cards.empty() && !state.seats[0].cards.empty())
            hand.cards = cardsText(state.seats[0].cards.cards());
        if (!state.desk.cards.empty())
            hand.board = cardsText(state.desk.cards);
        hand.rake = state.desk.rake;
        for (const Zevaz::CAnimationEvent& event : step->events)
            if (event.type == Zevaz::anim::kPotToPlayer && !event.isUncalledBet()) {
                hand.won[state.seats[event.seatIdx].nk.c_str()] += event.funds;
                hand.collected.emplace_back(state.seats[event.seatIdx].nk.c_str(), event.funds);
            }
        reports.follow(table, false, *step);
    }
    const auto dollars = [](std::int64_t cents) {
        char text[32];
        std::snprintf(text, sizeof text, "$%lld.%02lld", static_cast<long long>(cents / 100),
                      static_cast<long long>(cents % 100));
        std::string out = text;
        // Whole dollars are written without cents.
        return out.substr(out.size() - 3) == ".00" ? out.substr(0, out.size() - 3) : out;
    };
    std::uint32_t shown = 0;
    std::uint32_t raked = 0;
    for (const auto& [gameId, hand] : dealt) {
        if (hand.won.empty())
            continue;
        SCOPED_TRACE(gameId);
        const std::string* report = reports.find(gameId);
        ASSERT_NE(report, nullptr);
        EXPECT_NE(report->find("Hand #" + std::to_string(gameId)), std::string::npos);
        EXPECT_NE(report->find("Orion, blinds $0.25/$0.50"), std::string::npos) << *report;
        EXPECT_NE(report->find("Seat 1: demo ("), std::string::npos) << *report;
        EXPECT_NE(report->find(": posts small blind $0.25"), std::string::npos) << *report;
        EXPECT_NE(report->find("Dealt to demo " + hand.cards), std::string::npos) << *report;
        if (!hand.board.empty())
            EXPECT_NE(report->find("Board " + hand.board), std::string::npos) << *report;
        std::int64_t pot = 0;
        for (const auto& [winner, amount] : hand.collected) {
            EXPECT_NE(report->find(winner + " collected " + dollars(amount) + " from "),
                      std::string::npos)
                << *report;
            pot += amount;
        }
        for (const auto& [winner, amount] : hand.won)
            EXPECT_NE(report->find(winner + " won " + dollars(amount)), std::string::npos)
                << *report;
        EXPECT_NE(report->find("Total pot " + dollars(pot + hand.rake)), std::string::npos)
            << *report;
        EXPECT_NE(report->find("| Rake " + dollars(hand.rake)), std::string::npos) << *report;
        // The head names the game, its limit and the hand's time; each seat dealt in says how
        // its hand ended, a winner with what he took.
        const std::string told = reports.linesOf(gameId);
        EXPECT_TRUE(std::regex_search(
            told, std::regex("^Hand #" + std::to_string(gameId) +
                             ": Hold'em Fixed Limit - 20[0-9]{2}/[0-9]{2}/[0-9]{2} "
                             "[0-9]{1,2}:[0-9]{2}:[0-9]{2} UTC \\|")))
            << told;
        for (const auto& [winner, amount] : hand.won)
            EXPECT_TRUE(std::regex_search(
                told, std::regex("\\| Seat [0-9]: " + winner +
                                 "( \\(button\\))? (showed \\[[^\\]]*\\] and won|collected) \\(\\" +
                                 dollars(amount) + "\\)( \\||$)")))
                << winner << "\n"
                << told;
        const std::size_t summary = told.find("*** SUMMARY ***");
        const auto seatLines = [&told](std::size_t from, std::size_t to) {
            std::size_t n = 0;
            for (std::size_t at = told.find("| Seat ", from); at < to;
                 at = told.find("| Seat ", at + 1))
                ++n;
            return n;
        };
        EXPECT_EQ(seatLines(summary, std::string::npos), seatLines(0, summary)) << told;
        shown += report->find(": shows [") != std::string::npos ? 1 : 0;
        raked += hand.rake > 0 ? 1 : 0;
    }
    EXPECT_GT(shown, 0u) << "some hand went to the showdown";
    EXPECT_GT(raked, 0u) << "some hand paid rake";
    EXPECT_EQ(reports.find(7), nullptr);
}

// Short stacks go all-in: each bet, call or blind that takes a seat's last chips says so, and
// each pot is paid by its name, as the room's state before the payment lists the pots: "pot"
// alone, else "main pot" and "side pot" or "side pot-N"; the summary gives the pots' amounts.
TEST(RoomReports, AllInsAndSidePotsAreToldByName) {
    Zevaz::CTableInfo table = dollarTable(102, "Lynx", 25, 50);
    std::unique_ptr<ITableDealer> dealer = makePokerTable(dealerOf(table), 11, 300);
    // Stacks short against the blinds, brought back to them after each hand.
    const std::map<std::uint32_t, std::int64_t> stacks = {
        {kPlayer, 300}, {12, 700}, {13, 1200}, {14, 2000}};
    std::uint32_t seatIdx = 0;
    for (const auto& [player, stack] : stacks)
        ASSERT_TRUE(dealer->seat(seatIdx++, player,
                                 "P" + kel::base::CStringUtf8(std::to_string(player).c_str()),
                                 stack, true, 1));
    CRoomReports reports(kPlayer);
    struct CHand {
        std::vector<std::pair<std::string, std::string>> paid;  // winner, " from side pot"
        std::size_t allIns = 0;
        std::vector<std::int64_t> pots;  // as listed before the payment
    };
    std::map<std::uint32_t, CHand> hands;
    std::vector<std::int64_t> pots;  // of the step before
    while (dealer->handsCompleted() < 60) {
        const std::optional<CTableStep> step = dealer->advance();
        ASSERT_TRUE(step);
        const Zevaz::CClientGameStateBase& state = *step->table;
        CHand& hand = hands[state.gameId];
        for (const Zevaz::CAnimationEvent& event : step->events) {
            if (event.seatIdx >= state.seats.size())
                continue;
            const Zevaz::CClientSeat& seat = state.seats[event.seatIdx];
            if (event.type == Zevaz::anim::kPlayerAction && seat.stack <= 0 &&
                (event.action == action::kCall || event.action == action::kBet ||
                 event.action == action::kRaise ||
                 event.action == Zevaz::player_action::kSmallBlind ||
                 event.action == Zevaz::player_action::kBigBlind))
                ++hand.allIns;
            if (event.type != Zevaz::anim::kPotToPlayer || event.isUncalledBet())
                continue;
            const std::string name = pots.size() <= 1    ? "pot"
                                     : event.action == 0 ? "main pot"
                                     : pots.size() == 2
                                         ? "side pot"
                                         : "side pot-" + std::to_string(event.action);
            hand.paid.emplace_back(seat.nk.c_str(), " from " + name);
            hand.pots = pots;
        }
        const auto* poker = dynamic_cast<const Zevaz::CClientGameState*>(&state);
        ASSERT_NE(poker, nullptr);
        pots = step->handOver ? std::vector<std::int64_t>() : poker->sidePots;
        reports.follow(table, false, *step);
        if (step->handOver)
            for (const Zevaz::CClientSeat& seat : state.seats)
                if (stacks.count(seat.id) != 0 && seat.stack < stacks.at(seat.id))
                    dealer->addChips(seat.id, stacks.at(seat.id) - seat.stack);
    }
    std::size_t sidePots = 0;
    std::size_t allIns = 0;
    for (const auto& [gameId, hand] : hands) {
        const std::string* report = reports.find(gameId);
        if (!report)
            continue;
        SCOPED_TRACE(gameId);
        for (const auto& [winner, from] : hand.paid) {
            // The row of the payment ends with the pot's name.
            bool found = false;
            const std::string head = "<td>" + winner + " collected ";
            for (std::size_t at = report->find(head); at != std::string::npos && !found;
                 at = report->find(head, at + 1)) {
                const std::size_t end = report->find("</td>", at);
                found = end - at >= from.size() &&
                        report->compare(end - from.size(), from.size(), from) == 0;
            }
            EXPECT_TRUE(found) << winner << from << "\n" << *report;
        }
        std::size_t told = 0;
        for (std::size_t at = report->find(" and is all-in"); at != std::string::npos;
             at = report->find(" and is all-in", at + 1))
            ++told;
        EXPECT_EQ(told, hand.allIns) << *report;
        allIns += hand.allIns;
        if (hand.pots.size() >= 2) {
            ++sidePots;
            EXPECT_NE(report->find("Main pot $"), std::string::npos) << *report;
            EXPECT_NE(report->find(hand.pots.size() == 2 ? "Side pot $" : "Side pot-1 $"),
                      std::string::npos)
                << *report;
        } else {
            EXPECT_EQ(report->find("Main pot"), std::string::npos) << *report;
        }
    }
    EXPECT_GT(sidePots, 0u) << "some hand had a side pot";
    EXPECT_GT(allIns, 0u) << "some seat went all-in";
}

// At a draw game the report tells each draw: the players' choices, and the player's cards again
// as each draw leaves them; at stud the player's cards again at each street, every card he held
// at its end.
TEST(RoomReports, DrawsAndStudStreetsAreTold) {
    for (const char letter : {'D', 'S'}) {
        SCOPED_TRACE(std::string(1, letter));
        const Zevaz::CTableInfo table = dollarTable(131, "Dorado", 10, 20);
        CDealerTable setup = dealerOf(table);
        setup.gameType = letter;
        setup.potType = 'P';
        std::unique_ptr<ITableDealer> dealer = makePokerTable(setup, 5, 300);
        ASSERT_TRUE(dealer->seat(0, kPlayer, "demo", 4000, true, 1));
        ASSERT_TRUE(dealer->seat(2, 12, "Mirel", 5000, true, 1));
        CRoomReports reports(kPlayer);
        // Per hand: the player's hands in turn as the room dealt them, and the draws' choices.
        std::map<std::uint32_t, std::vector<std::string>> held;
        std::map<std::uint32_t, std::vector<std::string>> choices;
        std::map<std::uint32_t, std::set<std::uint32_t>> drawRounds;
        while (dealer->handsCompleted() < 10) {
            const std::optional<CTableStep> step = dealer->advance();
            ASSERT_TRUE(step);
            const Zevaz::CClientGameStateBase& state = *step->table;
            std::vector<std::string>& hands = held[state.gameId];
            const std::vector<std::int32_t>& cards = state.seats[0].cards.cards();
            if (!cards.empty() && (hands.empty() || hands.back() != cardsText(cards)))
                hands.push_back(cardsText(cards));
            for (const Zevaz::CAnimationEvent& event : step->events) {
                if (event.type != Zevaz::anim::kPlayerAction)
                    continue;
                const std::string who = state.seats[event.seatIdx].nk.c_str();
                // The draws are the even rounds; the last choice's state has its bets' round.
                if (event.action == action::kStandPat || event.action == action::kDiscard)
                    drawRounds[state.gameId].insert(state.roundN - state.roundN % 2);
                if (event.action == action::kStandPat ||
                    (event.action == action::kDiscard && event.funds == 0))
                    choices[state.gameId].push_back(who + ": stands pat");
                else if (event.action == action::kDiscard)
                    choices[state.gameId].push_back(who + ": discards " +
                                                    std::to_string(event.funds) +
                                                    (event.funds == 1 ? " card" : " cards"));
            }
            reports.follow(table, false, *step);
        }
        std::uint32_t changed = 0;
        for (const auto& [gameId, hands] : held) {
            const std::string* report = reports.find(gameId);
            if (!report || hands.empty())
                continue;
            SCOPED_TRACE(gameId);
            // Each hand he held, in order.
            std::size_t at = 0;
            for (const std::string& hand : hands) {
                at = report->find("Dealt to demo " + hand, at);
                ASSERT_NE(at, std::string::npos) << hand << "\n" << *report;
            }
            changed += hands.size() > 1 ? 1 : 0;
            if (letter == 'S') {
                EXPECT_EQ(report->find("*** DRAW ***"), std::string::npos);
                EXPECT_NE(report->find("Dorado, stakes $0.10/$0.20"), std::string::npos);
                EXPECT_NE(report->find("demo: posts the ante $0."), std::string::npos) << *report;
                EXPECT_NE(report->find(": brings in $0."), std::string::npos) << *report;
                if (hands.size() == 5)
                    EXPECT_NE(report->find("*** 7th STREET ***"), std::string::npos) << *report;
                continue;
            }
            at = 0;
            for (const std::string& choice : choices[gameId]) {
                at = report->find(choice, at);
                ASSERT_NE(at, std::string::npos) << choice << "\n" << *report;
            }
            // One heading a draw, whoever chose last.
            std::size_t headings = 0;
            for (std::size_t k = report->find("*** DRAW ***"); k != std::string::npos;
                 k = report->find("*** DRAW ***", k + 1))
                ++headings;
            EXPECT_EQ(headings, drawRounds[gameId].size()) << *report;
        }
        EXPECT_GT(changed, 0u) << "a hand was changed by a draw or grew by a street";
    }
}

// A split pot's halves are told by what they went to: the low half at omaha hi/lo; at drawmaha
// both halves of every hand, the board half to the best omaha hand and the draw half to the
// best draw hand, never a low. Drawmaha's board half once went untold: only the draw half's
// winner was named.
TEST(RoomReports, ASplitPotsHalvesAreToldByTheirGame) {
    const struct {
        char letter;
        const char* told;
        const char* alsoTold;  // in every hand that tells the first
        std::vector<const char*> never;
    } games[] = {
        {'P', " wins the low half", nullptr, {" wins the draw half", " wins the board half"}},
        {'4', " wins the draw half", " wins the board half", {" wins the low half"}}};
    for (const auto& game : games) {
        SCOPED_TRACE(std::string(1, game.letter));
        const Zevaz::CTableInfo table = dollarTable(129, "Antlia", 10, 20);
        CDealerTable setup = dealerOf(table);
        setup.gameType = game.letter;
        setup.potType = 'P';
        std::unique_ptr<ITableDealer> dealer = makePokerTable(setup, 21, 300);
        ASSERT_TRUE(dealer->seat(0, kPlayer, "demo", 4000, true, 1));
        for (std::uint32_t seat = 1; seat < 4; ++seat)
            ASSERT_TRUE(dealer->seat(seat, 20 + seat, "bot", 4000, true, 1));
        CRoomReports reports(kPlayer);
        std::set<std::uint32_t> hands;
        while (dealer->handsCompleted() < 40) {
            const std::optional<CTableStep> step = dealer->advance();
            ASSERT_TRUE(step);
            hands.insert(step->table->gameId);
            reports.follow(table, false, *step);
        }
        std::uint32_t told = 0;
        for (const std::uint32_t gameId : hands) {
            const std::string lines = reports.linesOf(gameId);
            const bool tells = lines.find(game.told) != std::string::npos;
            told += tells ? 1 : 0;
            if (tells && game.alsoTold)
                EXPECT_NE(lines.find(game.alsoTold), std::string::npos) << lines;
            for (const char* never : game.never)
                EXPECT_EQ(lines.find(never), std::string::npos) << lines;
        }
        EXPECT_GT(told, 0u) << "no second half was paid in 40 hands";
    }
}

// A Chinese table for two with one room player waits for its first hand showing him in his
// seat under the id of the hand to come (a table's state without a game id is none the client
// draws); the player who sits down then plays that hand, and it is his in the history.
TEST(RoomHistory, AChineseTableWaitingForItsFirstHandNamesIt) {
    Zevaz::CTableInfo table = dollarTable(157, "Iwaki", 10, 20);
    table.GT = 'N';
    table.seats = 2;
    CChineseDealer dealer(table, 4, 15701, 30);
    ASSERT_TRUE(dealer.seat(0, 12, "Mirel", 4000, true, 1));
    CRoomHistory history(kPlayer);
    EXPECT_FALSE(dealer.advance() && dealer.advance()) << "no hand with one player";
    const CTableStep waiting = dealer.snapshot();
    EXPECT_EQ(waiting.table->gameId, 15701u);
    EXPECT_EQ(waiting.table->seats[0].id, 12u);
    history.follow(table, 0, waiting, "2026-12-31 10:00:00");
    ASSERT_TRUE(dealer.seat(1, kPlayer, "demo", 3000, false, 1));
    history.follow(table, 0, dealer.snapshot(), "2026-12-31 10:00:01");
    std::uint32_t kept = 0;
    while (dealer.handsCompleted() < 1) {
        const std::optional<CTableStep> step =
            dealer.humanToAct() == kPlayer ? dealer.timeOut() : dealer.advance();
        ASSERT_TRUE(step);
        EXPECT_EQ(step->table->gameId, 15701u);
        kept = history.follow(table, 0, *step, "2026-12-31 10:00:02");
    }
    EXPECT_EQ(kept, 15701u);
    ASSERT_EQ(history.hands(0).size(), 1u);
}

// A Chinese or open-face hand as the room keeps it: the report tells the cards each deal brought
// the player, every hand shown row by row with the names the table showed for its rows, each
// player's points row by row and what the losers paid; the history lists the hand with the
// player's rows, what he won or lost and the money that changed hands.
TEST(RoomReports, AChineseHandIsToldRowByRowWithItsNamesAndPoints) {
    for (const char letter : {'N', 'F'}) {
        SCOPED_TRACE(std::string(1, letter));
        Zevaz::CTableInfo table = dollarTable(108, "Fuji", 10, 20);
        table.GT = letter;
        table.PType = 'P';
        table.seats = 3;
        CChineseDealer dealer(table, 4, 1, 30);
        ASSERT_TRUE(dealer.seat(0, 12, "Mirel", 4000, true, 1));
        ASSERT_TRUE(dealer.seat(1, kPlayer, "demo", 3000, false, 1));
        ASSERT_TRUE(dealer.seat(2, 13, "Ansel", 4000, true, 1));
        CRoomReports reports(kPlayer);
        CRoomHistory history(kPlayer);
        struct CSeen {
            std::vector<std::string> dealt;  // what each deal brought the player
            std::vector<std::string> rows;   // "front [..] (name), ..." a seat
            std::vector<std::string> points;
            std::int64_t startStack = -1, endStack = 0, paid = 0;
            std::vector<std::int32_t> cards;
        };
        std::map<std::uint32_t, CSeen> seen;
        std::vector<std::int32_t> had;
        while (dealer.handsCompleted() < 4) {
            const std::optional<CTableStep> step =
                dealer.humanToAct() == kPlayer ? dealer.timeOut() : dealer.advance();
            ASSERT_TRUE(step);
            const auto& state = static_cast<const Zevaz::CClientGameState&>(*step->table);
            CSeen& hand = seen[state.gameId];
            if (hand.startStack < 0)
                hand.startStack = state.seats[1].stack;
            std::vector<std::int32_t> dealt;
            for (const std::int32_t card : state.seats[1].cards.cards())
                if (std::find(had.begin(), had.end(), card) == had.end())
                    dealt.push_back(card);
            had = state.seats[1].cards.cards();
            if (!dealt.empty())
                hand.dealt.push_back("Dealt to demo " + cardsText(dealt));
            const std::unique_ptr<Zevaz::CMessage> message = step->messageFor(Zevaz::kNoSeat);
            for (const auto& [given, event] : message->get(Zevaz::keys::GameState::events)) {
                if (event.type == Zevaz::anim::kPlayerShowCards) {
                    std::string line = state.seats[event.seatIdx].nk.c_str() + std::string(":");
                    const char* rowNames[] = {"front", "middle", "back"};
                    for (std::size_t r = 0; r < 3; ++r)
                        line += std::string(r ? ", " : " shows ") + rowNames[r] + " " +
                                cardsText(state.seats[event.seatIdx].cards.groupCards(r)) + " (" +
                                state.highCombinationName(event.seatIdx, r).c_str() + ")";
                    hand.rows.push_back(line);
                }
                if (event.type == Zevaz::anim::kPlayerWin) {
                    hand.paid += event.funds;
                    hand.points.push_back(std::string(state.seats[event.seatIdx].nk.c_str()) +
                                          " is paid " +
                                          handResultText(event.funds, 'R', false).substr(1));
                }
            }
            if (step->handOver) {
                hand.endStack = state.seats[1].stack;
                hand.cards = state.seats[1].cards.cards();
                for (std::uint32_t i = 0; i < 3; ++i) {
                    const std::int32_t points = state.chinesePointsOfSeat(i).points;
                    hand.points.push_back(std::string(state.seats[i].nk.c_str()) + ": " +
                                          (points > 0 ? "+" : "") + std::to_string(points) +
                                          " points (front ");
                }
                had.clear();
            }
            reports.follow(table, false, *step);
            history.follow(table, 0, *step, "2026-12-31 10:00:00");
        }
        const std::vector<Zevaz::CHandHistoryRec> listed = history.hands(0);
        ASSERT_EQ(listed.size(), 4u);
        for (const Zevaz::CHandHistoryRec& record : listed) {
            SCOPED_TRACE(record.gameId);
            const CSeen& hand = seen[record.gameId];
            const std::string* report = reports.find(record.gameId);
            ASSERT_NE(report, nullptr);
            std::size_t at = 0;
            for (const std::string& line : hand.dealt) {
                at = report->find(line, at);
                ASSERT_NE(at, std::string::npos) << line << "\n" << *report;
            }
            EXPECT_EQ(hand.dealt.size(), letter == 'N' ? 1u : 9u) << *report;
            ASSERT_EQ(hand.rows.size(), 3u);
            for (const std::string& line : hand.rows)
                EXPECT_NE(report->find(line), std::string::npos) << line << "\n" << *report;
            for (const std::string& line : hand.points)
                EXPECT_NE(report->find(line), std::string::npos) << line << "\n" << *report;
            EXPECT_EQ(record.tableName, "Fuji");
            EXPECT_EQ(record.handCards, hand.cards);
            EXPECT_EQ(record.handCards.size(), 13u);
            EXPECT_EQ(std::string(record.result.c_str()),
                      handResultText(hand.endStack - hand.startStack, 'R', false));
            EXPECT_EQ(record.gamePot, hand.paid);
        }
    }
}

}  // namespace
}  // namespace vztest
