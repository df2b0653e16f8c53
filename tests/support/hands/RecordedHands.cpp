/*
 * Builds scripted card-game hands for tests and turns them into messages or stored game states.
 * The hold'em and tournament hands are played out by a dealer, with play() looping over act() and
 * keeping the client's view of every step, while the Chinese and rummy hands are written out state
 * by state from fixed card lists. Each public hand function builds its record on first use and
 * then hands out the same constant object. The functions at the end take such a record and walk
 * its states in order, as messages, as entries in a data model or as the states of a single game.
 */
#include "tests/support/hands/RecordedHands.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "datamodel/model/ClientDataModel.h"
#include "datamodel/tables/TablesStore.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "game/state/RummyClientGameState.h"
#include "protocol/catalogue/FieldKeys.h"
#include "tests/support/room/Dealer.h"
#include "tests/support/testroom/TestRoom.h"

namespace vztest {

// A card code is rank * 4 + suit, so codes must lie in 0 to 51. Code 29 gives rank 29 / 4 = 7 and
// suit 29 % 4 = 1, which prints as "9d". An empty list gives "[]".
std::string historyCardList(const std::vector<std::int32_t>& cards) {
    static const char kRanks[] = "23456789TJQKA";
    static const char kSuits[] = "cdhs";
    std::string out = "[";
    for (const std::int32_t c : cards) {
        // The opening bracket already counts as one character, so a longer string means a card has
        // been written and needs a space after it.
        if (out.size() > 1)
            out += ' ';
        out += kRanks[c / 4];
        out += kSuits[c % 4];
    }
    return out + "]";
}

std::vector<std::string> historyFileLines(const std::filesystem::path& folder) {
    static const std::string kByteOrderMark = "\xEF\xBB\xBF";
    std::vector<std::string> out;
    if (!std::filesystem::exists(folder))
        return out;
    // directory_iterator promises no order, so lines keep their order within a file but the order
    // of the files is unspecified.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Binary mode leaves line ends untouched on every platform, which is why a trailing
        // carriage return is removed by hand below.
        std::ifstream in(entry.path(), std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.rfind(kByteOrderMark, 0) == 0)
                line.erase(0, kByteOrderMark.size());
            // Blank lines are kept, so positions in the result match the lines of the file.
            out.push_back(line);
        }
    }
    return out;
}

using namespace Zevaz;

namespace {

constexpr std::uint32_t kClientSeat = 0;
constexpr std::uint32_t kFirstPlayerId = 1001;
// Upper bound on the steps of one play() call, so that a hand that never finishes fails with an
// exception instead of hanging the test.
constexpr int kMaxSteps = 400;

// The inverse of the split in historyCardList: card(12, 3) is 51, shown there as "As". Ranks 0 to
// 12 cover codes 0 to 51; card(13, 0), used in the rummy hand, is 52 and lies outside what
// historyCardList can spell.
CardCode card(int rank, int suit) {
    return rank * 4 + suit;
}

// How a scripted player acts; whatever a role cannot do falls back to check, call, fold.
enum class Role { kShortStack, kRaiser, kCaller, kFolder };

struct CScript {
    std::vector<Role> roles;  // by seat
    std::vector<bool> raised;
};

// Makes one decision for the player whose turn it is; play() calls it only when humanToAct() is
// not 0. An empty answer from the dealer counts as a refusal, so the next choice is tried until
// one is accepted.
std::optional<CDealer::CStep> act(CDealer& dealer, CScript& script) {
    const std::uint32_t player = dealer.humanToAct();
    const std::uint32_t seat = dealer.seatOf(player);
    const auto tryAct = [&](std::int32_t code, std::int64_t funds) {
        return dealer.act(player, code, funds);
    };
    std::optional<CDealer::CStep> step;
    switch (script.roles.at(seat)) {
        case Role::kShortStack:
            // Tries 100000, 50000, 25000 and so on, halving in integers until the dealer accepts a
            // raise; after 1 the amount becomes 0 and the loop ends.
            for (std::int64_t funds = 100000; funds > 0 && !step; funds /= 2)
                step = tryAct(action::kRaise, funds);
            if (!step)
                step = tryAct(action::kCall, 0);
            break;
        case Role::kRaiser:
            if (!script.raised.at(seat)) {
                // Goes down from 400 in tens, so the largest accepted amount wins and 10 is the
                // last one tried.
                for (std::int64_t funds = 400; funds > 0 && !step; funds -= 10)
                    step = tryAct(action::kRaise, funds);
                // The flag is set only for an accepted raise, so a refused raiser tries again at
                // its next turn. Once set, it stays for the life of the script, across hands too.
                if (step)
                    script.raised[seat] = true;
            }
            break;
        case Role::kCaller:
        case Role::kFolder:
            break;
    }
    // Checking comes first, so even a folder stays in the hand while that costs nothing. Raisers
    // whose raise was refused or already made also arrive here.
    if (!step)
        step = tryAct(action::kCheck, 0);
    if (!step && script.roles.at(seat) != Role::kFolder)
        step = tryAct(action::kCall, 0);
    if (!step)
        step = tryAct(action::kFold, 0);
    if (!step)
        throw std::logic_error("recorded hand: the scripted player cannot act");
    return step;
}

// Plays hands until `hands` more are over, recording the client's view of every step.
void play(CDealer& dealer, CScript& script, int hands, CRecordedHand& out) {
    // The target is relative to what the dealer has already finished: with 1 hand completed and
    // hands = 1, the loop runs until the count reaches 2.
    const std::uint32_t done = dealer.handsCompleted() + static_cast<std::uint32_t>(hands);
    // Becomes true at the first step that leaves the dealer inside a hand, so the pause before a
    // hand is not taken for its end.
    bool started = false;
    for (int i = 0; i < kMaxSteps; ++i) {
        // A humanToAct() of 0 means nobody has to decide, and the dealer then moves the hand on by
        // itself.
        std::optional<CDealer::CStep> step =
            dealer.humanToAct() != 0 ? act(dealer, script) : dealer.advance();
        if (!step)
            throw std::logic_error("recorded hand: the dealer stopped");
        started = started || !dealer.betweenHands();
        // Recorded before the end test, so the step that finishes the hand is part of the record.
        // Each step gets its own state object, which later steps do not touch.
        out.states.push_back({step->events, std::make_shared<CClientGameState>(
                                                CDealer::viewFor(*step, kClientSeat))});
        if (started && dealer.betweenHands() && dealer.handsCompleted() >= done)
            return;
    }
    throw std::logic_error("recorded hand: the hand does not end");
}

void seatPlayers(CDealer& dealer, const std::vector<std::int64_t>& stacks) {
    // Seat and player id run together: seat 0 is 1001, seat 3 is 1004. The temporary string behind
    // c_str() lives until the whole call ends, so its pointer is still valid when the name is
    // built.
    for (std::uint32_t s = 0; s < stacks.size(); ++s)
        dealer.seat(
            s, kFirstPlayerId + s,
            kel::base::CStringUtf8(s == 0 ? "demo" : ("player" + std::to_string(s)).c_str()),
            stacks[s], false, 0);
}

CRecordedHand newHand(const char* name, const CTableInfo& table) {
    CRecordedHand hand;
    hand.name = name;
    hand.table = table;
    hand.clientSeat = kClientSeat;
    return hand;
}

CTableInfo tableOf(std::uint32_t id, std::int32_t gameType, std::int32_t potType,
                   std::uint32_t seats, std::int64_t smallBlind, std::int64_t bigBlind) {
    CTableInfo t;
    t.tableId = id;
    t.GT = gameType;
    t.PType = potType;
    t.seats = seats;
    t.smallBlind = smallBlind;
    t.bigBlind = bigBlind;
    // makeTournament replaces this value after the call.
    t.MT = 'D';
    return t;
}

// A two-player state of the table: the client at seat 0, both dealt in.
void setUpHeadsUp(CClientGameStateBase& s, const CTableInfo& table, std::uint32_t gameId,
                  std::int32_t tableState, std::uint32_t round, std::uint32_t active,
                  std::int64_t stack) {
    s.gameType = table.GT;
    s.potType = table.PType;
    s.gameId = gameId;
    s.tableId = table.tableId;
    s.tableState = tableState;
    s.roundN = round;
    s.dealerIdx = 1;
    s.activeIdx = active;
    s.clientIdx = kClientSeat;
    s.secPerMove = 30;
    // The state must already have at least two seats; both callers construct it with 2.
    for (std::uint32_t i = 0; i < 2; ++i) {
        CClientSeat& seat = s.seats[i];
        seat.id = kFirstPlayerId + i;
        seat.nk = i == 0 ? "demo" : "player1";
        seat.stack = stack;
        // Every seat is sent in full: the hand's states are small and each stands alone.
        seat.flags = seat_flags::kDealt | seat_flags::kChanged;
    }
}

// The side-pot hand; with secondHand, then a hand that every other player folds to the
// client's raise.
CRecordedHand makeHoldem(const char* name, bool secondHand) {
    CRecordedHand hand = newHand(name, tableOf(501, 'H', 'U', 6, 5, 10));
    // Only the id is set here, so the dealer plays with the defaults of CDealerTable, and the
    // seats and blinds passed to tableOf have to agree with them.
    CDealerTable table;
    table.tableId = 501;
    CDealer dealer(table, 11, 7001);
    // Seat 3 can match no more than its 100, while seats 0 and 5 can put in more; what they add
    // above 100 forms the side pot.
    seatPlayers(dealer, {1000, 1000, 1000, 100, 1000, 1000});
    CScript script{{Role::kRaiser, Role::kFolder, Role::kFolder, Role::kShortStack, Role::kFolder,
                    Role::kCaller},
                   std::vector<bool>(6, false)};
    play(dealer, script, 1, hand);
    if (secondHand) {
        dealer.closeHand();
        // A new script starts with clear raised flags. With the first one, seat 0 would still be
        // marked as having raised and would not raise again.
        CScript folds{{Role::kRaiser, Role::kFolder, Role::kFolder, Role::kFolder, Role::kFolder,
                       Role::kFolder},
                      std::vector<bool>(6, false)};
        play(dealer, folds, 1, hand);
    }
    return hand;
}

CRecordedHand makeTournament() {
    CRecordedHand hand = newHand("tournament-level-change", tableOf(502, 'H', 'U', 3, 10, 20));
    hand.table.tour = 88;
    hand.table.MT = 'T';
    // The dealer never sees hand.table, so the id, seats and blinds are given twice and must be
    // kept equal.
    CDealerTable table;
    table.tableId = 502;
    table.seats = 3;
    table.smallBlind = 10;
    table.bigBlind = 20;
    table.tournament = true;
    CDealer dealer(table, 5, 8001);
    seatPlayers(dealer, {1500, 1500, 1500});
    CScript script{{Role::kCaller, Role::kCaller, Role::kCaller}, std::vector<bool>(3, false)};
    play(dealer, script, 1, hand);
    // Taken before the second hand is played, so it is both the length of the first hand and the
    // index where the second begins.
    const std::size_t firstHand = hand.states.size();
    dealer.closeHand();
    // The blinds change after the first hand is closed and before the next is played; 15 and 30
    // are the same values as in the second level record below.
    dealer.setLevel(1, 15, 30, 0);
    play(dealer, script, 1, hand);
    std::uint32_t level = 1;
    for (std::size_t i = 0; i < hand.states.size(); ++i) {
        // The recorded states are const, so each is copied, given its tournament fields and put
        // back. The cast holds because play() stores only CClientGameState objects.
        auto state = std::make_shared<CClientGameState>(
            static_cast<const CClientGameState&>(*hand.states[i].state));
        level = i < firstHand ? 1 : 2;
        state->tournId = 88;
        state->tournLevel = level;
        hand.states[i].state = state;
    }
    CTournamentLevelInfo one;
    one.level = 1;
    one.smallBlind = 10;
    one.bigBlind = 20;
    one.nextSmallBlind = 15;
    one.nextBigBlind = 30;
    CTournamentLevelInfo two;
    two.level = 2;
    two.smallBlind = 15;
    two.bigBlind = 30;
    // The first state belongs to the first hand and the last to the second, so their game ids tie
    // each level to its hand.
    hand.levels.emplace_back(hand.states.front().state->gameId, one);
    hand.levels.emplace_back(hand.states.back().state->gameId, two);
    return hand;
}

// A Chinese hand: the client's rows after each turn and the opponent's hidden rows.
CRecordedHand makeChinese() {
    CRecordedHand hand = newHand("chinese-f", tableOf(503, 'F', 'F', 2, 10, 10));
    // Thirteen cards of each player in the order dealt, and the row each goes to.
    const std::vector<CardCode> mine = {card(12, 3), card(12, 2), card(3, 0), card(7, 1),
                                        card(7, 2),  // first five
                                        card(0, 0),  card(9, 3),  card(5, 1), card(10, 0),
                                        card(1, 2),  card(11, 1), card(2, 3), card(8, 0)};
    // Entry i is the row of card i. Rows 0, 1 and 2 must end with 3, 5 and 5 cards, as they do
    // here and in theirRows.
    const std::vector<int> mineRows = {2, 2, 0, 1, 1, 0, 1, 2, 2, 0, 2, 1, 1};
    const std::vector<CardCode> theirs = {
        card(4, 0), card(4, 1), card(6, 2), card(10, 3), card(11, 0), card(2, 1), card(8, 2),
        card(9, 1), card(0, 3), card(5, 3), card(1, 0),  card(6, 0),  card(3, 3)};
    const std::vector<int> theirRows = {2, 2, 1, 1, 0, 0, 2, 1, 0, 2, 2, 1, 1};
    const std::uint32_t gameId = 9001;
    // Puts the first placed cards into their rows and the others, up to dealt, loose behind them.
    // It needs placed <= dealt <= cards.size(). With placed 5 and dealt 6, the client's rows hold
    // 1, 2 and 2 cards and the sixth card follows outside any group.
    const auto arranged = [](const std::vector<CardCode>& cards, const std::vector<int>& rows,
                             std::size_t placed, std::size_t dealt, bool hidden) {
        CCardsSet set;
        std::vector<CardCode> row[3];
        for (std::size_t i = 0; i < placed; ++i)
            row[rows[i]].push_back(hidden ? kHiddenCard : cards[i]);
        // Rows are appended in the order 0, 1, 2, and the group sizes added below follow the same
        // order; otherwise a group would cover cards of another row.
        for (auto& r : row) {
            std::sort(r.begin(), r.end());
            set.append(r);
        }
        std::vector<CardCode> rest(cards.begin() + static_cast<std::ptrdiff_t>(placed),
                                   cards.begin() + static_cast<std::ptrdiff_t>(dealt));
        if (hidden)
            std::fill(rest.begin(), rest.end(), kHiddenCard);
        set.append(rest);
        // Before anything is placed no groups are added, so the first five cards stand ungrouped
        // instead of behind three groups of size 0.
        if (placed > 0)
            for (const auto& r : row)
                set.addGroup(static_cast<std::int32_t>(r.size()));
        set.setGroupingKind(CCardsSet::kThreeRows);
        return set;
    };
    const auto makeState = [&](std::int32_t tableState, std::uint32_t round, std::size_t placed,
                               std::size_t dealt, std::uint32_t active, bool showdown) {
        auto s = std::make_shared<CClientGameState>(2);
        setUpHeadsUp(*s, hand.table, gameId, tableState, round, active, 500);
        s->secRemains = 30;
        s->chineseBatch = 1;
        s->chineseBatchTotal = 3;
        s->seats[0].cards = arranged(mine, mineRows, placed, dealt, false);
        // The opponent's cards stay hidden until the showdown state, but their number and row
        // sizes are real throughout.
        s->seats[1].cards = arranged(theirs, theirRows, placed, dealt, !showdown);
        return s;
    };
    const auto changeActive = [](std::uint32_t seat) {
        CAnimationEvent e(anim::kChangeActive);
        e.seatIdx = seat;
        return e;
    };
    hand.states.push_back({{}, makeState(1, 0, 0, 0, kNoSeat, false)});
    hand.states.push_back({{changeActive(0)}, makeState(2, 1, 0, 5, 0, false)});
    std::size_t placed = 5;
    // Eight turns: turn 2 has 5 cards placed and 6 dealt, turn 9 has 12 placed and 13 dealt. Each
    // state therefore shows one new card still to be placed.
    for (std::uint32_t turn = 2; turn <= 9; ++turn, ++placed)
        hand.states.push_back(
            {{changeActive(0)}, makeState(2, turn, placed, placed + 1, 0, false)});
    hand.states.push_back({{}, makeState(3, 10, 13, 13, kNoSeat, true)});
    return hand;
}

CRecordedHand makeRummy() {
    CRecordedHand hand = newHand("rummy", tableOf(504, 'A', 'F', 2, 1, 1));
    const std::vector<CardCode> dealt = {
        card(2, 0),  card(3, 0), card(4, 0), card(5, 0), card(9, 2),  card(9, 1), card(9, 3),
        card(13, 0), card(0, 1), card(1, 1), card(2, 1), card(11, 2), card(12, 3)};
    const CardCode drawn = card(6, 2);
    const auto makeState = [&](std::uint32_t round, const std::vector<CardCode>& cards,
                               const std::vector<std::int32_t>& groups, std::uint32_t active) {
        auto s = std::make_shared<CRummyClientGameState>(2);
        setUpHeadsUp(*s, hand.table, 9101, 2, round, active, 800);
        s->wildJoker = card(9, 0);
        CCardsSet mine(cards);
        // Group sizes count off cards from the front, so 4, 4, 5 covers all thirteen. An empty
        // list leaves the cards ungrouped.
        for (const std::int32_t g : groups)
            mine.addGroup(g);
        s->seats[0].cards = mine;
        s->seats[1].cards = CCardsSet(std::vector<CardCode>(13, kHiddenCard));
        return s;
    };
    std::vector<CardCode> withDrawn = dealt;
    withDrawn.push_back(drawn);
    std::vector<CardCode> afterDiscard = withDrawn;
    // The discarded card must be among those dealt, because erase() may not be given the end
    // iterator that a failed find() returns. The hand goes from 14 cards back to 13.
    afterDiscard.erase(std::find(afterDiscard.begin(), afterDiscard.end(), card(11, 2)));
    CAnimationEvent toOpenDeck(anim::kRummyCardToOpenDeck);
    toOpenDeck.seatIdx = kClientSeat;
    hand.states.push_back({{}, makeState(1, dealt, {4, 4, 5}, 0)});
    hand.states.push_back({{}, makeState(1, withDrawn, {}, 0)});
    // The client's discard ends its turn: the event names the client's seat, while the state
    // already has seat 1 active in round 2.
    hand.states.push_back({{toOpenDeck}, makeState(2, afterDiscard, {}, 1)});
    return hand;
}

}  // namespace

// The local static is built once, at the first call, and lives until the program ends, so
// references and pointers into it stay valid between tests. An exception while building leaves it
// unbuilt, and the next call tries again.
const CRecordedHand& holdemSidePotHand() {
    static const CRecordedHand hand = makeHoldem("holdem-side-pot", false);
    return hand;
}

const CRecordedHand& holdemTwoHands() {
    // Runs its own dealer from the start with the same arguments, so it shares no state objects
    // with holdemSidePotHand().
    static const CRecordedHand hand = makeHoldem("holdem-two-hands", true);
    return hand;
}

const CRecordedHand& tournamentLevelChangeHand() {
    static const CRecordedHand hand = makeTournament();
    return hand;
}

const CRecordedHand& chineseFHand() {
    static const CRecordedHand hand = makeChinese();
    return hand;
}

const CRecordedHand& rummyHand() {
    static const CRecordedHand hand = makeRummy();
    return hand;
}

std::vector<std::unique_ptr<CMessage>> gameStateMessages(const CRecordedHand& hand) {
    namespace keys = Zevaz::keys;
    std::vector<std::unique_ptr<CMessage>> out;
    for (const CRecordedState& s : hand.states) {
        // The rummy type is tested first because the other branch casts without a check and relies
        // on the state being a CClientGameState.
        if (const auto* rummy = dynamic_cast<const CRummyClientGameState*>(s.state.get())) {
            auto message = CTestRoom::make(keys::RummyGameState::gameState.typeId);
            message->set(keys::RummyGameState::gameState, *rummy);
            for (const CAnimationEvent& event : s.events)
                message->holder(keys::RummyGameState::events).add(event);
            out.push_back(std::move(message));
        } else {
            auto message = CTestRoom::make(keys::GameState::gameState.typeId);
            message->set(keys::GameState::gameState,
                         static_cast<const CClientGameState&>(*s.state));
            for (const CAnimationEvent& event : s.events)
                message->holder(keys::GameState::events).add(event);
            out.push_back(std::move(message));
        }
    }
    return out;
}

// A game's key is added just before its first state. States with ids A, A, B, B add two keys,
// while an id of 0 adds none though its state is still stored. Only the previous id is remembered,
// so the states of one game must be adjacent to get a single key.
void storeHand(cdm::CClientDataModel& model, const CRecordedHand& hand) {
    std::uint32_t lastGame = 0;
    for (const CRecordedState& s : hand.states) {
        if (s.state->gameId != 0 && s.state->gameId != lastGame) {
            lastGame = s.state->gameId;
            model.tablesStore().addGameKey(hand.table.tableId, lastGame, 0);
        }
        model.gamesStore().appendGameState(s.events, *s.state);
    }
}

// The pointers refer to elements of hand.states, so the hand must outlive them and its list must
// not change meanwhile; do not pass a temporary. An unknown game id gives an empty list.
std::vector<const CRecordedState*> statesOfGame(const CRecordedHand& hand, std::uint32_t gameId) {
    std::vector<const CRecordedState*> out;
    for (const CRecordedState& s : hand.states)
        if (s.state->gameId == gameId)
            out.push_back(&s);
    return out;
}

}  // namespace vztest
