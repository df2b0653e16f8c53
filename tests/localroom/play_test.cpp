// The client at the local room, through the data model alone: the demo player logs in, reads
// the tables list, sits at a 6-max table and plays 100 hands with the room's players. Every
// stored state adds up, every step's events lead the client's own game state from the state
// before to it, and the game history holds every hand. The room's program is started as a
// second process once, to show that its certificates let the client in.

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>

#include <any>
#include <atomic>
#include <bitset>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/system/DateTime.h"
#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/clubs/ClubRequests.h"
#include "datamodel/clubs/ClubsStore.h"
#include "datamodel/lobby/LobbyChatStore.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/lobby/PlayerTablesStore.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/session/SessionRequests.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/chat/ChatRecords.h"
#include "game/format/TournamentTexts.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/LevelsConfig.h"
#include "protocol/records/PlayerRecords.h"
#include "protocol/records/PrizeConfig.h"
#include "tests/datamodel/model_fixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"
#include "tests/support/room/LocalRoom.h"
#include "tests/support/room/RoomCertificates.h"
#include "tests/support/room/RoomLimits.h"

namespace vztest {
namespace play {

using namespace Zevaz::cdm;
using Zevaz::CClientGameState;
using Zevaz::kNoSeat;
namespace seat_flags = Zevaz::seat_flags;
namespace keys = Zevaz::keys;

constexpr std::uint32_t kTable = 101;  // hold'em 6-max, 5/10 in money type R
constexpr std::uint32_t kHands = 100;
constexpr std::int64_t kBuyIn = 1000;
constexpr std::uint32_t kFirstGame = kTable * 100000 + 1;
constexpr std::uint32_t kDemoSeat = 3;  // the room's players sit at 0, 1, 2 and 4

// Chips in play: the pot and what the players dealt into the hand hold. A
// player who sits down or buys chips while he is out of the hand brings chips that are not in play.
std::int64_t chipsOf(const Zevaz::CClientGameStateBase& state, const std::set<std::size_t>& dealt) {
    std::int64_t sum = state.desk.pot();
    for (const std::size_t s : dealt)
        sum += state.seats[s].stack + state.seats[s].bet;
    return sum;
}

// The seats dealt into the hand: dealt-in at the deal.
std::set<std::size_t> dealtSeats(const Zevaz::CGameRecord& record) {
    std::set<std::size_t> dealt;
    for (const auto& step : record.steps) {
        if (step->state->tableState != 1)
            continue;
        for (std::size_t s = 0; s < step->state->seats.size(); ++s) {
            if (step->state->seats[s].flags & seat_flags::kDealt)
                dealt.insert(s);
        }
        break;
    }
    return dealt;
}

// The players' actions of a step as the client keeps its events: one event holds the same
// action of several seats, each further one as (action, seat, funds, timed out).
std::vector<std::tuple<std::int32_t, std::uint32_t, std::int64_t>> playerActions(
    const std::vector<Zevaz::CAnimationEvent>& events) {
    std::vector<std::tuple<std::int32_t, std::uint32_t, std::int64_t>> out;
    for (const Zevaz::CAnimationEvent& event : events) {
        if (event.type != Zevaz::anim::kPlayerAction)
            continue;
        out.emplace_back(event.action, event.seatIdx, event.funds);
        const auto& extra = event.extraValues;
        for (std::size_t g = 0; g < Zevaz::extraGroupCount(event, 4); ++g)
            out.emplace_back(static_cast<std::int32_t>(extra[4 * g]),
                             Zevaz::extraAsSeat(extra[4 * g + 1]), extra[4 * g + 2]);
    }
    return out;
}

std::pair<std::int32_t, std::int64_t> decide(const CClientGameState& state, std::uint32_t turn);

// Moves the room's clock on by a step whenever the hands at a table make no progress for 2 s:
// a turn left to the room's clock times out on it, never on a real wait.
class CStallPush {
public:
    CStallPush(std::atomic<std::int64_t>& clock, std::int64_t step)
        : m_clock(clock), m_step(step) {}
    void check(std::uint32_t handsDone) {
        const auto now = std::chrono::steady_clock::now();
        if (handsDone != m_handsDone) {
            m_handsDone = handsDone;
            m_since = now;
        } else if (now - m_since > std::chrono::seconds(2)) {
            m_clock += m_step;
            m_since = now;
        }
    }

private:
    std::atomic<std::int64_t>& m_clock;
    const std::int64_t m_step;
    std::uint32_t m_handsDone = 0;
    std::chrono::steady_clock::time_point m_since = std::chrono::steady_clock::now();
};

class LocalRoomPlay : public ModelTest {
protected:
    void SetUp() override {
        certificates = ensureRoomCertificates(dir.file("room"));
        startRoom(0);
    }

    // The room, its sit-and-go a rebuy tournament when the add-on has a price, a re-entry
    // tournament when asked.
    void startRoom(std::int64_t addOnPrice, bool reEntry = false, bool botChat = false,
                   std::chrono::milliseconds pace = std::chrono::milliseconds(0)) {
        room.reset();
        CLocalRoomOptions o;
        o.seed = 7;
        o.pace = pace;
        o.serverPem = certificates.serverPem.c_str();
        o.handLimit = kHands;
        o.now = [this] { return roomClock.load(); };
        o.addOnPrice = addOnPrice;
        o.reEntry = reEntry;
        o.botChat = botChat;
        room = std::make_unique<CLocalRoom>(std::move(o));
    }

    std::unique_ptr<CClientDataModel> connect(int lobbyPort, const std::string& caPem) {
        CClientDataModelOptions o = options();
        o.caCertificate = caPem.c_str();
        o.lobbyAddress = CServerAddress{"127.0.0.1", static_cast<std::uint32_t>(lobbyPort)};
        return std::make_unique<CClientDataModel>(std::move(o));
    }

    // Logs the demo player in and waits for the application server to take requests.
    void logIn(CClientDataModel& model) {
        ASSERT_TRUE(waitForKind(model, ntReady));
        model.sessionRequests().requestLogin("demo", "demo", "", '_', this);
        ASSERT_TRUE(waitForKind(model, ntAuthorizationStateUpdated));
        ASSERT_TRUE(eventually([&] {
            const auto app = model.serverManager().findAppServer();
            return app != nullptr && app->isLoggedIn();
        }));
    }
    // Logged in, the tournaments listed, registered for the scheduled one (its buy-in and fee
    // taken).
    void registerForTheScheduledTournament(CClientDataModel& model) {
        logIn(model);
        model.lobbyRequests().requestTournamentsList(0, this);
        ASSERT_TRUE(waitForKind(model, ntTournamentsListUpdated));
        model.tournamentRequests().requestRegisterInTournament(kRoomScheduledId, 0, "", 0, this);
        ASSERT_TRUE(waitForKind(model, ntPlayerTournamentsUpdated));
        ASSERT_EQ(room->balance('R'), 250000 - 5500);
    }

    // A model at the room, the demo player logged in and the tournaments listed.
    std::unique_ptr<CClientDataModel> listedAfterLogIn() {
        auto model = connect(room->lobbyPort(), certificates.caPem);
        logIn(*model);
        model->lobbyRequests().requestTournamentsList(0, this);
        EXPECT_TRUE(waitForKind(*model, ntTournamentsListUpdated));
        return model;
    }
    // Registers for a sit-and-go and answers the table it seats the player at; 0 when none.
    std::uint32_t seatedAt(CClientDataModel& model, std::uint32_t tournament) {
        seen.clear();
        model.tournamentRequests().requestRegisterInTournament(tournament, 0, "", 0, this);
        if (!waitForKind(model, ntTournamentSitDown))
            return 0;
        return seen.back()->objectId();
    }

    // His turn at the table's last state, when not yet acted on: all in (a muck when offered,
    // else the whole stack bet or raised, else a call or a check).
    void allInAtHisTurn(CClientDataModel& model, std::uint32_t table,
                        std::pair<std::uint32_t, std::size_t>& actedOn) {
        const std::uint32_t key = model.tablesStore().findGameKey(table, 0, false);
        const auto state = std::dynamic_pointer_cast<const CClientGameState>(
            model.gamesStore().lastState(key, false));
        const std::pair<std::uint32_t, std::size_t> at{key, model.gamesStore().stepCount(key)};
        if (!state || state->clientIdx == kNoSeat || state->activeIdx != state->clientIdx ||
            state->availableActions.empty() || at == actedOn)
            return;
        actedOn = at;
        const auto& can = state->availableActions;
        if (can.count(action::kMuck))
            model.tableRequests().requestPlayAction(table, 0, action::kMuck, 0, {}, this);
        else if (can.count(action::kRaise) || can.count(action::kBet))
            model.tableRequests().requestPlayAction(
                table, 0, can.count(action::kRaise) ? action::kRaise : action::kBet,
                state->maxRaiseFunds, {}, this);
        else
            model.tableRequests().requestPlayAction(
                table, 0, can.count(action::kCall) ? action::kCall : action::kCheck, 0, {}, this);
    }

    void readTables(CClientDataModel& model) {
        model.lobbyRequests().requestTablesList('H', true, this);
        ASSERT_TRUE(waitForKind(model, ntTablesListUpdated));
        for (const std::uint32_t id : {101u, 102u, 103u, 104u, 106u})
            EXPECT_EQ(model.tablesStore().getTablePermanentInfo(id).tableId, id);
        EXPECT_EQ(model.tablesStore().getTablePermanentInfo(kTable).seats, 6u);
        EXPECT_EQ(model.tablesStore().getTablePermanentInfo(105).tableId, 0u) << "omaha";
    }

    // Logged in, seated at the table with the buy-in, and watching it.
    void sitAndWatch(CClientDataModel& model) {
        logIn(model);
        readTables(model);
        model.tableRequests().requestSitDown(kTable, 1, kDemoSeat, kBuyIn, "", this);
        ASSERT_TRUE(eventually([&] { return room->balance('R') == 250000 - kBuyIn; }));
        model.tableRequests().requestSubscribeTable(kTable, 0, "", this);
    }

    // Whether the demo player's turn comes once at least the given number of hands is over;
    // his stack at that turn.
    bool demoTurn(CClientDataModel& model, std::uint32_t hands, std::int64_t* stack = nullptr) {
        return eventually([&] {
            take(model);
            const std::uint32_t key = model.tablesStore().findGameKey(kTable, 0, false);
            const auto state = model.gamesStore().lastState(key, false);
            if (!state || state->clientIdx != kDemoSeat || state->activeIdx != kDemoSeat ||
                state->availableActions.empty() || room->handsCompleted(kTable) < hands)
                return false;
            if (stack)
                *stack = state->seats[kDemoSeat].stack;
            return true;
        });
    }

    // His table tells him his end once: out in his place, or the winner with his prize. The
    // places may come before the words, which follow them.
    void expectHisEndTold(CClientDataModel& model, std::uint32_t table, std::uint32_t tournamentId,
                          std::vector<Zevaz::CTableEvent>& events) {
        const auto isEnd = [&](const Zevaz::CTableEvent& e) {
            return e.tableId == table && (e.eventType == 5 || e.eventType == 8);
        };
        ASSERT_TRUE(eventually([&] {
            for (const auto& n : take(model))
                if (n->kind() == ntMessage && n->reply() &&
                    n->reply()->typeId() == keys::TableEvent::event.typeId)
                    events.push_back(n->reply()->get(keys::TableEvent::event));
            return std::any_of(events.begin(), events.end(), isEnd);
        }));
        Zevaz::CPlayerInTournamentInfo own;
        for (const Zevaz::CPlayerInTournamentInfo& p :
             model.tournamentsStore().getPlayers(tournamentId))
            if (p.id == 1000)
                own = p;
        std::vector<std::string> told;
        for (const Zevaz::CTableEvent& e : events)
            if (isEnd(e))
                told.push_back(std::to_string(e.eventType) + " " + e.text.c_str());
        char prize[40];
        std::snprintf(prize, sizeof prize, "$%lld.%02lld",
                      static_cast<long long>(own.mainPrizeAmount / 100),
                      static_cast<long long>(own.mainPrizeAmount % 100));
        EXPECT_EQ(told, std::vector<std::string>{
                            own.place == 1
                                ? std::string("5 Congratulations! You finished the tournament in "
                                              "place 1 and won ") +
                                      prize + "."
                                : "8 You are out of the tournament in place " +
                                      std::to_string(own.place) + "."});
    }

    // The demo player plays his turns at a tournament's table until it closes (a stuck turn
    // times out on the room's clock); then every place once, the prizes of `pool` to the first
    // paidPlaces and the blinds of the last level. The demo player's prize, -1 when it never
    // closed.
    std::int64_t playToItsEnd(CClientDataModel& model, std::uint32_t table,
                              std::uint32_t tournamentId, std::uint32_t entrants, std::int64_t pool,
                              std::set<std::int32_t>& kinds, std::int32_t paidPlaces = 2,
                              std::vector<Zevaz::CTableEvent>* events = nullptr) {
        // The table's events to the player, kept when asked for.
        const auto keep = [&](const CNotification& n) {
            if (events && n.kind() == ntMessage && n.reply() &&
                n.reply()->typeId() == keys::TableEvent::event.typeId)
                events->push_back(n.reply()->get(keys::TableEvent::event));
        };
        std::pair<std::uint32_t, std::size_t> actedOn{0, 0};
        std::uint32_t turns = 0;
        bool closed = false;
        CStallPush stalls(roomClock, 60000);
        std::uint32_t levelHands = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!closed && std::chrono::steady_clock::now() < deadline) {
            for (const auto& n : take(model)) {
                kinds.insert(n->kind());
                keep(*n);
                closed |= n->kind() == ntTournamentClosed && n->objectId() == tournamentId;
            }
            const std::uint32_t key = model.tablesStore().findGameKey(table, 0, false);
            const auto state = std::dynamic_pointer_cast<const CClientGameState>(
                model.gamesStore().lastState(key, false));
            const std::pair<std::uint32_t, std::size_t> at{key, model.gamesStore().stepCount(key)};
            if (state && state->clientIdx != kNoSeat && state->activeIdx == state->clientIdx &&
                !state->availableActions.empty() && at != actedOn) {
                actedOn = at;
                const auto [code, funds] = decide(*state, turns++);
                model.tableRequests().requestPlayAction(table, 0, code, funds, {}, this);
            }
            stalls.check(room->handsCompleted(table));
            // The room's clock goes on by a level every four hands, so that the blinds rise
            // and the tournament ends within the table's hands.
            if (room->handsCompleted(table) >= levelHands + 4) {
                levelHands = room->handsCompleted(table);
                roomClock += 300000;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!closed) {
            ADD_FAILURE() << "tournament " << tournamentId << " never closed";
            return -1;
        }
        // The places and the last level come from the game server, the close from the lobby:
        // either may be first, and the list of players may come before their places.
        CTournamentsStore& store = model.tournamentsStore();
        if (!eventually([&] {
                for (const auto& n : take(model)) {
                    kinds.insert(n->kind());
                    keep(*n);
                }
                const auto players = store.getPlayers(tournamentId);
                return players.size() == entrants &&
                       std::all_of(players.begin(), players.end(),
                                   [](const auto& p) { return p.place >= 1; }) &&
                       store.getLevelInfo(tournamentId).level == room->levelAt(table);
            })) {
            ADD_FAILURE() << "places of " << tournamentId << " never came";
            return -1;
        }
        EXPECT_GT(turns, 0u);
        EXPECT_EQ(store.getTournamentInfo(tournamentId).state, 'D');
        EXPECT_GE(room->handsCompleted(table), 2u);
        EXPECT_EQ(kinds.count(ntTournamentLevelUpdate), 1u);
        // The level as a room tells it: the one its clock has come to, the time left of a level
        // of five minutes, and no break in a tournament without one.
        const Zevaz::CTournamentLevelInfo level = store.getLevelInfo(tournamentId);
        EXPECT_EQ(level.level, room->levelAt(table));
        // A sit-and-go doubles its blinds from 5/10 until the big blind reaches all the chips;
        // a scheduled tournament plays the levels its lobby lists.
        const std::int64_t bigBlind =
            store.getTournamentInfo(tournamentId).TT == 'S'
                ? 2 * Zevaz::CLevelsConfig()
                          .levelStakes(Zevaz::defaultRulesTableName(),
                                       static_cast<std::uint32_t>(level.level))
                          .smallBlind
                : 2 * Zevaz::CLevelsConfig::computedLevelStakes(
                          static_cast<std::uint32_t>(level.level), 10, 2, 300 * entrants)
                          .smallBlind;
        EXPECT_EQ(level.bigBlind, bigBlind);
        // The table's own stakes follow the level.
        EXPECT_EQ(model.tablesStore().getTablePermanentInfo(table).bigBlind, bigBlind);
        EXPECT_GE(level.levelTime, 0);
        EXPECT_LE(level.levelTime, 300);
        EXPECT_EQ(level.breakTime, 0);
        EXPECT_EQ(level.resumeTime, 0);

        // The places from 1 to the last, each once or shared by as many as it spans; the
        // prizes to the first two, the demo player among the placed.
        std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> ranges;
        std::int64_t prizes = 0;
        std::int64_t demoPrize = -1;
        for (const Zevaz::CPlayerInTournamentInfo& p : store.getPlayers(tournamentId)) {
            ++ranges[{p.place, p.placeTo}];
            // Every entry finished at a level the tournament had, the winner at its end: none
            // left in play. All but the winner off the table.
            EXPECT_GE(p.outLevel, 0) << p.place;
            EXPECT_LE(p.outLevel, level.level);
            EXPECT_EQ(p.tableId != 0, p.place == 1) << p.place;
            prizes += p.mainPrizeAmount;
            EXPECT_EQ(p.mainPrizeAmount > 0, p.place <= paidPlaces) << p.place;
            EXPECT_EQ(p.cash > 0, p.place == 1) << p.place;
            if (p.id == 1000)
                demoPrize = p.mainPrizeAmount;
        }
        std::int32_t next = 1;
        for (const auto& [range, count] : ranges) {
            EXPECT_EQ(range.first, next);
            EXPECT_EQ(range.second - range.first + 1, count) << range.first;
            next = range.second + 1;
        }
        EXPECT_EQ(next - 1, static_cast<std::int32_t>(entrants));
        EXPECT_EQ(prizes, pool);
        EXPECT_GE(demoPrize, 0) << "the demo player has no place";
        return demoPrize;
    }

    CLogFile quiet{"warn"};  // a hundred hands of protocol lines stay out of the output
    CTempDir dir{"vz-localroom-"};
    CRoomCertificates certificates;
    std::atomic<std::int64_t> roomClock{0};
    std::unique_ptr<CLocalRoom> room;
};

// The demo player's policy: check when he may, bet the least now and then, call the blind; a
// hand that lost at the showdown is shown every other time and mucked otherwise.
std::pair<std::int32_t, std::int64_t> decide(const CClientGameState& state, std::uint32_t turn) {
    const auto& can = state.availableActions;
    if (can.count(action::kMuck))
        return {turn % 2 ? action::kShowCards : action::kMuck, 0};
    if (can.count(action::kBet) && turn % 7 == 0)
        return {action::kBet, state.minRaiseFunds};
    if (can.count(action::kCheck))
        return {action::kCheck, 0};
    if (can.count(action::kCall) && state.callFunds <= 10)
        return {action::kCall, 0};
    return {action::kFold, 0};
}

TEST_F(LocalRoomPlay, HundredHandsAddUpAndStayInTheHistory) {
    auto model = connect(room->lobbyPort(), certificates.caPem);
    logIn(*model);
    EXPECT_EQ(model->currentPlayerId(), 1000u);
    EXPECT_TRUE(eventually([&] { return model->account().getBalance('R') == 250000; }));
    readTables(*model);

    // Seated before watching: the room deals a table only while someone watches it, so the
    // demo player is in the session's first hand whatever the machine's speed.
    model->tableRequests().requestSitDown(kTable, 1, kDemoSeat, kBuyIn, "", this);
    ASSERT_TRUE(eventually([&] { return room->balance('R') == 250000 - kBuyIn; }));
    model->tableRequests().requestSubscribeTable(kTable, 0, "", this);
    ASSERT_TRUE(waitForKind(*model, ntTableGoto));

    // Acts whenever the newest state asks the demo player to, once per state.
    std::uint32_t turns = 0;
    std::pair<std::uint32_t, std::size_t> actedOn{0, 0};
    std::uint32_t rebuyFor = 0;
    CStallPush stalls(roomClock, 60000);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::uint32_t done = room->handsCompleted(kTable);
        const std::uint32_t key = model->tablesStore().findGameKey(kTable, 0, false);
        if (done >= kHands && model->gamesStore().getGameInfo(kFirstGame + kHands - 1).replayReady)
            break;
        const auto state = std::dynamic_pointer_cast<const CClientGameState>(
            model->gamesStore().lastState(key, false));
        const std::pair<std::uint32_t, std::size_t> at{key, model->gamesStore().stepCount(key)};
        if (state && state->clientIdx != kNoSeat && state->activeIdx == state->clientIdx &&
            !state->availableActions.empty() && at != actedOn) {
            actedOn = at;
            const auto [code, funds] = decide(*state, turns++);
            model->tableRequests().requestPlayAction(kTable, 0, code, funds, {}, this);
        }
        // Out of chips: buys in again (the room adds chips to a player out of the hand).
        if (state && state->clientIdx == kDemoSeat && state->seats[kDemoSeat].stack == 0 &&
            (state->seats[kDemoSeat].flags & seat_flags::kDealt) == 0 && key != rebuyFor) {
            rebuyFor = key;
            model->tableRequests().requestAddSeatCash(kTable, 0, kDemoSeat, kBuyIn, this);
        }
        stalls.check(done);
        take(*model);  // nobody else reads the notifications
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(room->handsCompleted(kTable), kHands);
    EXPECT_GT(turns, 50u);

    // Every hand is in the client's history, ready to replay, and adds up step by step.
    const std::vector<std::uint32_t> keys = model->tablesStore().getGameKeysOfEntry(kTable, 0);
    const std::set<std::uint32_t> held(keys.begin(), keys.end());
    std::uint32_t dealtToDemo = 0;
    std::uint32_t raked = 0;
    // The hands dealt to the demo player as the client saw them: his cards and his result.
    std::map<std::uint32_t, std::pair<std::vector<std::int32_t>, std::int64_t>> demoHands;
    Zevaz::CGamesStore& store = model->gamesStore();
    for (std::uint32_t game = kFirstGame; game < kFirstGame + kHands; ++game) {
        SCOPED_TRACE(game);
        ASSERT_EQ(held.count(game), 1u);
        const Zevaz::CGameRecordInfo info = store.getGameInfo(game);
        EXPECT_TRUE(info.replayReady);
        EXPECT_TRUE(info.played);
        kel::base::system::CCriticalSectionLock lock(store.lock());
        const Zevaz::CGameRecord* record = store.findGameRecord(game);
        ASSERT_NE(record, nullptr);
        ASSERT_GE(record->steps.size(), 3u);
        const std::set<std::size_t> inPlay = dealtSeats(*record);
        EXPECT_GE(inPlay.size(), 2u);
        const std::int64_t chips = chipsOf(*record->steps.front()->state, inPlay);
        bool dealt = false;
        for (std::size_t k = 0; k < record->steps.size(); ++k) {
            const Zevaz::CClientGameStateBase& state = *record->steps[k]->state;
            // The rake the room took from the pot is as it was.
            EXPECT_EQ(chipsOf(state, inPlay) + state.desk.rake, chips)
                << "step " << k << ": " << state.toString().c_str();
            const bool dealtNow = state.clientIdx < state.seats.size() && state.tableState == 1 &&
                                  (state.seats[state.clientIdx].flags & seat_flags::kDealt) != 0;
            // The hand opens with nothing dealt: his cards are those of the deal.
            if (dealtNow && demoHands[game].first.empty())
                demoHands[game].first = state.seats[kDemoSeat].cards.cards();
            dealt |= dealtNow;
            if (k == 0)
                continue;
            // The client's own game state, led through the step's events, reaches the step.
            std::unique_ptr<Zevaz::CClientGameStateBase> replayed =
                record->steps[k - 1]->state->clone();
            for (const Zevaz::CAnimationEvent& event : record->steps[k]->events) {
                replayed->applyEvent(event, state, nullptr);
                replayed->applyEventFrom(event, state);
            }
            EXPECT_EQ(replayed->desk.pot(), state.desk.pot()) << "step " << k;
            EXPECT_EQ(replayed->desk.rake, state.desk.rake) << "step " << k;
            for (const std::size_t s : inPlay) {
                EXPECT_EQ(replayed->seats[s].stack, state.seats[s].stack) << "step " << k;
                EXPECT_EQ(replayed->seats[s].bet, state.seats[s].bet) << "step " << k;
            }
        }
        const Zevaz::CClientGameStateBase& last = *record->steps.back()->state;
        EXPECT_EQ(last.tableState, 3);
        EXPECT_EQ(last.desk.pot(), 0);
        // The room's rake: at most its cap a hand, none for a hand won before the flop.
        EXPECT_LE(last.desk.rake, kRoomRakeCapBigBlinds * 10);
        if (last.desk.cards.empty())
            EXPECT_EQ(last.desk.rake, 0);
        raked += last.desk.rake > 0 ? 1 : 0;
        for (const Zevaz::CClientSeat& seat : last.seats)
            EXPECT_EQ(seat.bet, 0);
        // Once seated the demo player is dealt every hand, unless he starts it without chips.
        const Zevaz::CClientSeat& demo = record->steps.front()->state->seats[kDemoSeat];
        if (dealtToDemo > 0 && !dealt) {
            EXPECT_EQ(demo.stack, 0) << "left out of the hand";
        }
        if (dealt)
            demoHands[game].second = last.seats[kDemoSeat].stack - demo.stack - demo.bet;
        dealtToDemo += dealt ? 1 : 0;
    }
    EXPECT_GE(dealtToDemo, kHands * 3 / 4) << "the demo player sat through the session";
    EXPECT_GT(raked, 0u) << "the table is a real-money cash table";

    // The room's history lists the hands dealt to him, each with the cards he held and what he
    // won or lost: his cash hands, and his hands at the table; none at another table.
    for (const std::uint32_t tableId : {0u, kTable, 102u}) {
        SCOPED_TRACE(tableId);
        std::vector<Zevaz::CHandHistoryRec> listed;
        model->lobbyRequests().requestHandsHistory(tableId, this);
        ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
            if (n.kind() != ntResponse || !n.reply() || !n.request() ||
                n.request()->typeId() != 138 || n.reply()->typeId() != 139)
                return false;
            for (const auto& [given, hand] : n.reply()->get(keys::HandsHistory::recs))
                listed.push_back(hand);
            return true;
        }));
        if (tableId == 102u) {
            EXPECT_TRUE(listed.empty());
            continue;
        }
        std::set<std::uint32_t> games;
        for (const Zevaz::CHandHistoryRec& hand : listed) {
            SCOPED_TRACE(hand.gameId);
            games.insert(hand.gameId);
            const auto found = demoHands.find(hand.gameId);
            if (found == demoHands.end())
                continue;
            EXPECT_EQ(hand.tableId, kTable);
            EXPECT_EQ(hand.tableName, "Ursa");
            EXPECT_EQ(hand.handCards, found->second.first);
            EXPECT_EQ(hand.result, handResultText(found->second.second, 'R', false).c_str());
            EXPECT_GE(hand.gamePot, 15) << "the blinds at least";
            EXPECT_EQ(hand.gameStart.byteSize(), 19u);
            EXPECT_LE(kel::base::compare(hand.gameStart, hand.gameEnd), 0);
            EXPECT_TRUE(hand.replayReady || hand.gameId < kFirstGame + kHands - 200);
        }
        std::set<std::uint32_t> dealtGames;
        for (const auto& [game, hand] : demoHands)
            dealtGames.insert(game);
        EXPECT_EQ(games, dealtGames);
    }

    // The room and the client come to agree on the chips at the table (a buy-in after the last
    // hand may still be on its way); standing up pays the stack.
    std::set<std::size_t> all;
    for (std::size_t s = 0; s < 6; ++s)
        all.insert(s);
    Zevaz::CGameStatePtr last;
    EXPECT_TRUE(eventually([&] {
        last = store.lastState(kFirstGame + kHands - 1, false);
        return last && chipsOf(*last, all) == room->chipsAt(kTable);
    })) << (last ? last->toString().c_str() : "no state");
    ASSERT_TRUE(last);
    const std::int64_t stack = last->seats[kDemoSeat].stack;
    EXPECT_EQ(last->seats[kDemoSeat].id, 1000u);
    const std::int64_t balance = room->balance('R');
    model->tableRequests().requestStandUpFromTable(kTable, 0, this);
    EXPECT_TRUE(eventually([&] { return room->balance('R') == balance + stack; }));
}

// Leaving in the middle of a hand: the player folds at his turn and his stack comes back when
// the hand ends, although nobody watches the table any more.
TEST_F(LocalRoomPlay, LeavingDuringAHandPaysTheStackAtItsEnd) {
    auto model = connect(room->lobbyPort(), certificates.caPem);
    ASSERT_NO_FATAL_FAILURE(sitAndWatch(*model));
    ASSERT_TRUE(demoTurn(*model, 0));
    const std::uint32_t hands = room->handsCompleted(kTable);
    model->tableRequests().requestUnsubscribeTable(kTable, 0, this);
    EXPECT_TRUE(eventually([&] { return room->balance('R') > 250000 - kBuyIn; }));
    EXPECT_EQ(room->handsCompleted(kTable), hands + 1) << "the hand ended, no other began";
}

// Leaving in the middle of a hand tells the client at once, as a room does: the table's state
// marks his entry as left while his seat waits for the hand's end, and the money he has in the
// hand counts as in play, not as gone. At the hand's end the seat is free and the money is back
// in his balance. The room's clock moves only when the test moves it, so the hand waits.
TEST_F(LocalRoomPlay, LeavingDuringAHandMarksTheEntryLeftAndItsMoneyInPlayAtOnce) {
    startRoom(0, false, false, std::chrono::milliseconds(1000));
    auto model = connect(room->lobbyPort(), certificates.caPem);
    const auto demoRecord = [&]() -> std::optional<Zevaz::CTablePlayerInfo> {
        for (const Zevaz::CTablePlayerInfo& player : model->tablesStore().getSeats(kTable))
            if (player.playerId == 1000)
                return player;
        return std::nullopt;
    };
    const auto movingTheClock = [&](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            take(*model);
            if (done())
                return true;
            roomClock += 1000;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    };
    ASSERT_NO_FATAL_FAILURE(sitAndWatch(*model));
    std::int64_t stack = 0;
    ASSERT_TRUE(movingTheClock([&] {
        const auto state = model->gamesStore().lastState(
            model->tablesStore().findGameKey(kTable, 0, false), false);
        if (!state || state->clientIdx != kDemoSeat || state->activeIdx != kDemoSeat ||
            state->availableActions.empty())
            return false;
        stack = state->seats[kDemoSeat].stack;
        return true;
    }));
    const std::uint32_t hands = room->handsCompleted(kTable);
    model->tableRequests().requestUnsubscribeTable(kTable, 0, this);
    EXPECT_TRUE(eventually([&] {
        take(*model);
        const auto record = demoRecord();
        return record && record->leavedEntriesMask == 0x01 &&
               model->account().getTableStacks('R') >= stack;
    })) << "the table stacks "
        << model->account().getTableStacks('R') << " of a stack of " << stack;
    EXPECT_EQ(model->account().getBalance('R'), 250000 - kBuyIn)
        << "the money is in play, not back yet";
    EXPECT_EQ(room->handsCompleted(kTable), hands) << "the hand still plays";

    EXPECT_TRUE(movingTheClock([&] {
        return !demoRecord() && model->account().getTableStacks('R') == 0 &&
               room->balance('R') > 250000 - kBuyIn &&
               model->account().getBalance('R') == room->balance('R');
    })) << "balance "
        << model->account().getBalance('R') << ", at the room " << room->balance('R')
        << ", in play " << model->account().getTableStacks('R');
    EXPECT_GE(room->balance('R'), 250000 - kBuyIn + stack)
        << "his stack at his turn comes back whole: a player who left bets nothing more";
}

// A player whose connection goes during his turn keeps it past his time by the extra time the
// room tells its clients: back within it, he finds the same hand waiting for him; then the
// room acts for him.
TEST_F(LocalRoomPlay, AConnectionLostDuringTheTurnKeepsItForTheExtraTime) {
    const auto lastGame = [](CClientDataModel& model) {
        const std::uint32_t key = model.tablesStore().findGameKey(kTable, 0, false);
        const auto state = model.gamesStore().lastState(key, false);
        return state ? state->gameId : 0u;
    };
    auto model = connect(room->lobbyPort(), certificates.caPem);
    ASSERT_NO_FATAL_FAILURE(sitAndWatch(*model));
    ASSERT_TRUE(demoTurn(*model, 0));
    const std::uint32_t hands = room->handsCompleted(kTable);
    const std::uint32_t game = lastGame(*model);
    ASSERT_NE(game, 0u);
    model.reset();
    ASSERT_TRUE(eventually([&] { return room->game().openSessions() == 0; }));

    // Past his own time, within the extra time.
    roomClock += 30000 + 1000;  // the room's turn time is 30 s
    auto again = connect(room->lobbyPort(), certificates.caPem);
    ASSERT_NO_FATAL_FAILURE(logIn(*again));
    ASSERT_NO_FATAL_FAILURE(readTables(*again));
    again->tableRequests().requestSubscribeTable(kTable, 0, "", this);
    ASSERT_TRUE(demoTurn(*again, hands))
        << room->handsCompleted(kTable) << " hands, " << hands << " before";
    EXPECT_EQ(lastGame(*again), game);
    EXPECT_EQ(room->handsCompleted(kTable), hands);

    // Past the extra time too.
    roomClock += std::int64_t{kDisconnectExtraSeconds} * 1000;
    EXPECT_TRUE(eventually([&] {
        take(*again);
        return room->handsCompleted(kTable) > hands;
    }));
}

// Back within the extra time, the player has the turn his table is told of, a whole one, and
// the room acts for him when it is over: the extra time does not run on behind a clock that
// stands at 0 s.
TEST_F(LocalRoomPlay, BackWithinTheExtraTimeThePlayerHasTheTurnHisTableCounts) {
    const auto lastState = [](CClientDataModel& model) {
        const std::uint32_t key = model.tablesStore().findGameKey(kTable, 0, false);
        return model.gamesStore().lastState(key, false);
    };
    auto model = connect(room->lobbyPort(), certificates.caPem);
    ASSERT_NO_FATAL_FAILURE(sitAndWatch(*model));
    ASSERT_TRUE(demoTurn(*model, 0));
    const std::uint32_t hands = room->handsCompleted(kTable);
    model.reset();
    ASSERT_TRUE(eventually([&] { return room->game().openSessions() == 0; }));

    roomClock += 30000 + 1000;  // past his own 30 s, within the extra time
    auto again = connect(room->lobbyPort(), certificates.caPem);
    ASSERT_NO_FATAL_FAILURE(logIn(*again));
    ASSERT_NO_FATAL_FAILURE(readTables(*again));
    again->tableRequests().requestSubscribeTable(kTable, 0, "", this);
    ASSERT_TRUE(demoTurn(*again, hands));
    const auto turn = lastState(*again);
    ASSERT_TRUE(turn);
    EXPECT_EQ(turn->secRemains, 30u) << "the state he is sent counts a whole turn";

    // His whole turn, and no extra time after it: the room folds for him (a bet is to call)
    // and the hand goes on to its end.
    roomClock += 30000 + 1000;
    EXPECT_TRUE(eventually([&] {
        take(*again);
        return room->handsCompleted(kTable) > hands;
    })) << "the room did not act for him at the end of his turn";
}

// Chips bought during his own hand wait for its end, as a room keeps them: the money leaves at
// once, the table holds no more chips until the hand is over, and then his. Bought during the
// next hand and left before its end, they come back with his stack.
TEST_F(LocalRoomPlay, ChipsBoughtDuringAHandComeOnceItIsOver) {
    constexpr std::int64_t kAdded = 500;
    auto model = connect(room->lobbyPort(), certificates.caPem);
    ASSERT_NO_FATAL_FAILURE(sitAndWatch(*model));
    std::int64_t stack = 0;
    ASSERT_TRUE(demoTurn(*model, 0, &stack));
    const std::uint32_t hands = room->handsCompleted(kTable);
    // The room's rake leaves the table as the hand's pot is paid.
    const std::int64_t chips = room->chipsAt(kTable) + room->rakeAt(kTable);
    model->tableRequests().requestAddSeatCash(kTable, 0, kDemoSeat, kAdded, this);
    ASSERT_TRUE(eventually([&] { return room->balance('R') == 250000 - kBuyIn - kAdded; }));
    EXPECT_EQ(room->chipsAt(kTable) + room->rakeAt(kTable), chips) << "added during the hand";
    model->tableRequests().requestPlayAction(kTable, 0, action::kFold, 0, {}, this);
    EXPECT_TRUE(eventually([&] {
        take(*model);
        return room->handsCompleted(kTable) > hands &&
               room->chipsAt(kTable) + room->rakeAt(kTable) == chips + kAdded;
    })) << room->chipsAt(kTable)
        << " chips and " << room->rakeAt(kTable) << " rake, " << chips << " before";

    ASSERT_TRUE(demoTurn(*model, hands + 1, &stack));
    const std::int64_t balance = room->balance('R');
    model->tableRequests().requestAddSeatCash(kTable, 0, kDemoSeat, kAdded, this);
    ASSERT_TRUE(eventually([&] { return room->balance('R') == balance - kAdded; }));
    model->tableRequests().requestUnsubscribeTable(kTable, 0, this);
    EXPECT_TRUE(eventually([&] { return room->balance('R') == balance + stack; }))
        << room->balance('R') << ", " << balance << " + " << stack << " expected";
}

// A line the player writes at a table is answered, then comes back to everyone watching the
// table (the writer too), with its author, cut to the room's longest line.
TEST_F(LocalRoomPlay, ATableChatLineComesBackToTheTable) {
    auto model = connect(room->lobbyPort(), certificates.caPem);
    logIn(*model);
    readTables(*model);
    model->tableRequests().requestSubscribeTable(kTable, 0, "", this);
    ASSERT_TRUE(waitForKind(*model, ntTableGoto));
    const struct {
        std::string written;
        std::string shown;
    } cases[] = {
        {"good game", "good game"},
        {std::string(250, 'x'), std::string(200, 'x')},
    };
    for (const auto& c : cases) {
        model->tableRequests().requestPostTableChat(kTable, 0, c.written.c_str(), "", this);
        bool answered = false;
        Zevaz::CChatMessageInfo line;
        ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
            if (n.kind() == ntResponse && n.request() && n.request()->typeId() == mtChat)
                answered = n.reply() && n.reply()->typeId() == mtResult &&
                           n.reply()->get(keys::Result::resultCode) == 0;
            if (n.kind() != ntMessage || !n.reply() || n.reply()->typeId() != mtChat ||
                n.reply()->get(keys::Chat::tableId) != kTable)
                return false;
            const auto lines = n.reply()->get(keys::Chat::chatMessage);
            // The dealer's lines (who won a hand) come between; the player's is awaited.
            if (lines.size() != 1 || lines.front().second.authorId == 0)
                return false;
            line = lines.front().second;
            return true;
        }));
        EXPECT_TRUE(answered) << "the answer comes before the line on the same connection";
        EXPECT_EQ(line.message.c_str(), c.shown);
        EXPECT_EQ(line.author, "demo");
        EXPECT_EQ(line.authorId, 1000u);
        EXPECT_FALSE(line.creationTime.isEmpty());
    }
}

// Asked to, the room's players at a watched table each say a line after every hand, always his
// own; the room started plainly has only the dealer speak.
TEST_F(LocalRoomPlay, TheRoomsPlayersSayTheirOwnLineAfterEachHandOnlyWhenAsked) {
    for (const bool chatting : {false, true}) {
        SCOPED_TRACE(chatting);
        startRoom(0, false, chatting);
        auto model = connect(room->lobbyPort(), certificates.caPem);
        logIn(*model);
        readTables(*model);
        model->tableRequests().requestSubscribeTable(kTable, 0, "", this);
        ASSERT_TRUE(waitForKind(*model, ntTableGoto));
        // Lines of a hand come before the next hand's first state: with three hands seen after
        // the table's first state, the lines of two hands' ends are in.
        std::set<std::uint32_t> games;
        std::set<std::uint32_t> seated;
        std::map<std::uint32_t, std::vector<std::string>> said;
        std::size_t dealerLines = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (games.size() < 4 && std::chrono::steady_clock::now() < deadline) {
            const std::uint32_t key = model->tablesStore().findGameKey(kTable, 0, false);
            if (const auto state = model->gamesStore().lastState(key, false)) {
                games.insert(state->gameId);
                for (const Zevaz::CClientSeat& seat : state->seats)
                    if (seat.isOccupied())
                        seated.insert(seat.id);
            }
            for (const auto& n : take(*model)) {
                if (n->kind() != ntMessage || !n->reply() || n->reply()->typeId() != mtChat ||
                    n->reply()->get(keys::Chat::tableId) != kTable)
                    continue;
                for (const auto& [index, line] : n->reply()->get(keys::Chat::chatMessage)) {
                    if (line.authorId != 0) {
                        said[line.authorId].emplace_back(line.message.c_str());
                        continue;
                    }
                    // The dealer's line comes as the room's every table line: live, for the
                    // watcher's entry, with its time.
                    ++dealerLines;
                    EXPECT_FALSE(n->reply()->get(keys::Chat::history));
                    EXPECT_EQ(n->reply()->get(keys::Chat::playerEntryIdx), 0u);
                    EXPECT_FALSE(line.creationTime.isEmpty());
                    EXPECT_TRUE(std::regex_match(line.message.c_str(),
                                                 std::regex("[A-Za-z]+ wins [0-9]+\\.[0-9]{2}")))
                        << line.message.c_str();
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_GE(games.size(), 4u);
        EXPECT_GE(dealerLines, 2u) << "the dealer tells who won each hand";
        if (!chatting) {
            EXPECT_TRUE(said.empty());
            continue;
        }
        // A player may miss a hand (out of chips until topped up); most say two lines.
        std::set<std::string> lines;
        std::size_t twice = 0;
        for (const auto& [author, own] : said) {
            EXPECT_EQ(seated.count(author), 1u) << author << " does not sit at the table";
            EXPECT_EQ(std::set<std::string>(own.begin(), own.end()).size(), 1u) << author;
            lines.insert(own.front());
            twice += own.size() >= 2 ? 1 : 0;
        }
        EXPECT_GE(twice, 2u);
        EXPECT_EQ(lines.size(), said.size()) << "two players say the same line";
    }
}

// A login the room refuses says why in the language the client names in its version.
TEST_F(LocalRoomPlay, ARefusedLoginSaysWhyInTheClientsLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "The user name or the password is not correct."},
        {"de", "Benutzername oder Passwort ist nicht korrekt."},
    };
    for (const auto& [language, says] : cases) {
        SCOPED_TRACE(language);
        globalStrings().setQualifier(language);
        auto model = connect(room->lobbyPort(), certificates.caPem);
        ASSERT_TRUE(waitForKind(*model, ntReady));
        model->sessionRequests().requestLogin("demo", "not the password", "", '_', this);
        std::string text;
        EXPECT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
            if (n.kind() != ntResponse || !n.reply() || !n.request() ||
                n.request()->typeId() != mtLogin || n.reply()->typeId() != mtResult)
                return false;
            text = n.reply()->get(Zevaz::keys::Result::text).c_str();
            return true;
        }));
        EXPECT_EQ(text, says);
    }
    globalStrings().setQualifier("");
}

// The dealer tells who won in the language the client names in its version: a client in
// German reads "Mirel gewinnt 1.25".
TEST_F(LocalRoomPlay, TheDealerSpeaksTheClientsLanguage) {
    globalStrings().setQualifier("de");
    auto model = connect(room->lobbyPort(), certificates.caPem);
    logIn(*model);
    readTables(*model);
    model->tableRequests().requestSubscribeTable(kTable, 0, "", this);
    ASSERT_TRUE(waitForKind(*model, ntTableGoto));
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (line.empty() && std::chrono::steady_clock::now() < deadline) {
        for (const auto& n : take(*model)) {
            if (n->kind() != ntMessage || !n->reply() || n->reply()->typeId() != mtChat)
                continue;
            for (const auto& [index, said] : n->reply()->get(keys::Chat::chatMessage))
                if (said.authorId == 0)
                    line = said.message.c_str();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    globalStrings().setQualifier("");
    EXPECT_TRUE(std::regex_match(line, std::regex("[A-Za-z]+ gewinnt [0-9]+\\.[0-9]{2}"))) << line;
}

// The demo player's club: in his clubs list, its table listed to him (not in the room's tables
// list) and playable: he sits, and a hand is dealt to him and played to its end.
TEST_F(LocalRoomPlay, ClubTableIsListedAndPlayed) {
    constexpr std::uint32_t kClubTable = 201;
    auto model = connect(room->lobbyPort(), certificates.caPem);
    logIn(*model);
    readTables(*model);
    EXPECT_EQ(model->tablesStore().getTablePermanentInfo(kClubTable).tableId, 0u);
    model->clubRequests().requestPlayerClubsList(false, this);
    ASSERT_TRUE(waitForKind(*model, ntClubsListUpdated));
    EXPECT_EQ(model->clubs().getClub(kRoomClubId).name, "Harbour");
    model->clubRequests().requestClubTablesList(kRoomClubId, false, this);
    ASSERT_TRUE(waitForKind(*model, ntClubTablesUpdated));
    EXPECT_EQ(model->clubs().getClubTableIds(kRoomClubId, false),
              std::vector<std::uint32_t>{kClubTable});
    EXPECT_TRUE(model->tablesStore().getTablePermanentInfo(kClubTable).isClubTable);

    model->tableRequests().requestSitDown(kClubTable, 1, 1, kBuyIn, "", this);
    ASSERT_TRUE(eventually([&] { return room->balance('R') == 250000 - kBuyIn; }));
    model->tableRequests().requestSubscribeTable(kClubTable, 0, "", this);
    ASSERT_TRUE(waitForKind(*model, ntTableGoto));
    std::pair<std::uint32_t, std::size_t> actedOn{0, 0};
    bool dealtToDemo = false;
    ASSERT_TRUE(eventually([&] {
        take(*model);
        const std::uint32_t key = model->tablesStore().findGameKey(kClubTable, 0, false);
        const auto state = std::dynamic_pointer_cast<const CClientGameState>(
            model->gamesStore().lastState(key, false));
        const std::pair<std::uint32_t, std::size_t> at{key, model->gamesStore().stepCount(key)};
        if (state && state->clientIdx == 1 && state->activeIdx == 1 &&
            !state->availableActions.empty() && at != actedOn) {
            actedOn = at;
            dealtToDemo = true;
            const auto [code, funds] = decide(*state, 1);
            model->tableRequests().requestPlayAction(kClubTable, 0, code, funds, {}, this);
        }
        return dealtToDemo && room->handsCompleted(kClubTable) >= 2 &&
               model->gamesStore().getGameInfo(key).replayReady;
    }));
}

// The tournaments list holds the sit-and-go and the scheduled tournament, both registering;
// registering for the sit-and-go takes its buy-in and fee and the client knows him registered.
// The room tells the real time, or its own clock set wrong by the given seconds.
TEST_F(LocalRoomPlay, TheRoomTellsItsClock) {
    for (const std::int32_t offset : {0, -3600}) {
        CLocalRoomOptions o;
        o.serverPem = certificates.serverPem.c_str();
        o.clockOffsetSeconds = offset;
        CLocalRoom clocked(std::move(o));
        auto model = connect(clocked.lobbyPort(), certificates.caPem);
        logIn(*model);
        EXPECT_NEAR(model->serverTimeOffset(), -offset, 60) << offset;
    }
}

// The lobby's status figures agree with its list: the tables it lists and the players seated
// at them; online, everyone seated anywhere (the club's table too) and the demo player. Every
// table seats as many of the room's players as its script says.
TEST_F(LocalRoomPlay, TheLobbyFiguresCountTheListedTables) {
    auto model = connect(room->lobbyPort(), certificates.caPem);
    logIn(*model);
    model->lobbyRequests().requestTablesList(0, true, this);
    ASSERT_TRUE(waitForKind(*model, ntTablesListUpdated));
    ASSERT_TRUE(eventually([&] { return model->session().stats().tablesEffective != 0; }));
    const std::vector<Zevaz::CTableInfo> listed = model->tablesStore().getTables(0);
    std::int32_t seated = 0;
    std::uint32_t scripted = 0;
    for (const CRoomTable& table : roomTables())
        scripted += table.bots;
    // The fast-fold pool is listed once, with the players at the tables behind it.
    for (const CRoomTable& table : roomFastFoldTables())
        scripted += table.bots;
    for (const Zevaz::CTableInfo& table : listed)
        seated += static_cast<std::int32_t>(table.plrs);
    EXPECT_EQ(listed.size(), roomTables().size() + 1);
    EXPECT_EQ(seated, static_cast<std::int32_t>(scripted));
    const auto stats = model->session().stats();
    EXPECT_EQ(stats.tablesEffective, static_cast<std::int32_t>(listed.size()));
    EXPECT_EQ(stats.playingPlayersEffective, seated);
    EXPECT_EQ(stats.sessionsEffective, seated + 3 + 1) << "the club's three and the demo player";
    EXPECT_EQ(model->session().tablesNonEmpty(), static_cast<std::int32_t>(listed.size()));
    // The table sizes the client may filter by are those of the tables listed, each once.
    std::set<std::uint32_t> sizes;
    for (const Zevaz::CTableInfo& table : listed)
        sizes.insert(table.seats);
    const std::vector<std::uint32_t> offered = model->clientConfig().allowedSeats(0);
    EXPECT_EQ(std::vector<std::uint32_t>(sizes.begin(), sizes.end()), offered);
    EXPECT_EQ(offered, (std::vector<std::uint32_t>{2, 3, 4, 6, 9}));
    // Every setting a room sends came: the client has none to warn of.
    EXPECT_EQ(quiet.text().find("CMiniConfig::"), std::string::npos) << quiet.text();
}

// The list tells each table's group activities as the room's script gives them (the filter
// flag, the activities' bits and their ids), and the client keeps them with the table: tables
// in one activity, a table in several and the rest open to all.
TEST_F(LocalRoomPlay, TheTablesListTellsEachTablesGroupActivities) {
    auto model = connect(room->lobbyPort(), certificates.caPem);
    logIn(*model);
    model->lobbyRequests().requestTablesList(0, true, this);
    ASSERT_TRUE(waitForKind(*model, ntTablesListUpdated));
    std::map<std::uint32_t, Zevaz::CTableInfo> listed;
    for (const Zevaz::CTableInfo& table : model->tablesStore().getTables(0))
        listed[table.tableId] = table;
    std::map<int, int> byActivityCount;  // activities a table is in -> tables
    for (const CRoomTable& table : roomTables()) {
        const auto found = listed.find(table.info.tableId);
        ASSERT_NE(found, listed.end()) << table.info.name.c_str();
        const Zevaz::CTableInfo& got = found->second;
        EXPECT_EQ(got.useGroupActivityFilter, table.info.useGroupActivityFilter)
            << table.info.name.c_str();
        EXPECT_EQ(got.gaFlags, table.info.gaFlags) << table.info.name.c_str();
        EXPECT_EQ(got.gactivities, table.info.gactivities) << table.info.name.c_str();
        EXPECT_EQ(table.info.useGroupActivityFilter, table.info.gaFlags != 0)
            << table.info.name.c_str();
        ++byActivityCount[static_cast<int>(std::bitset<32>(table.info.gaFlags).count())];
    }
    EXPECT_GE(byActivityCount[1], 3);
    EXPECT_GE(byActivityCount[3], 1);
    EXPECT_GT(byActivityCount[0], byActivityCount[1]);
}

// A mixed table carries the name of the room's mix, and the configuration the room sends lists
// that mix's games as its dealer deals them, at the table's pot type: the client's Info tab
// names them.
TEST_F(LocalRoomPlay, AMixedTableNamesTheMixItsConfigurationLists) {
    initEnumConverters();  // the configuration names the games by their converters' keys
    auto model = connect(room->lobbyPort(), certificates.caPem);
    logIn(*model);
    model->lobbyRequests().requestTablesList(0, true, this);
    ASSERT_TRUE(waitForKind(*model, ntTablesListUpdated));
    std::vector<Zevaz::CTableInfo> mixed;
    for (const Zevaz::CTableInfo& table : model->tablesStore().getTables(0)) {
        if (table.GT == '#')
            mixed.push_back(table);
    }
    ASSERT_FALSE(mixed.empty());
    const std::vector<Zevaz::CMixedGameItem> games =
        model->clientConfig().mixedGames().gamesOf(kRoomMixName);
    std::vector<std::int32_t> types;
    for (const Zevaz::CMixedGameItem& game : games)
        types.push_back(game.gameType);
    EXPECT_EQ(types, std::vector<std::int32_t>(std::begin(kRoomMixGames), std::end(kRoomMixGames)));
    for (const Zevaz::CTableInfo& table : mixed) {
        EXPECT_EQ(std::string(table.mixedGameTypeName.c_str()), kRoomMixName) << table.name.c_str();
        for (const Zevaz::CMixedGameItem& game : games)
            EXPECT_EQ(game.potType, table.PType) << table.name.c_str();
    }
}

// The pots a step's event gives its winners, a bet nobody called aside. The client folds a
// step's pot-to-player events into the first: each later one adds its seat, amount, pot and
// uncalled-bet mark to it.
std::int64_t potsWonIn(const Zevaz::CAnimationEvent& event) {
    if (event.type != Zevaz::anim::kPotToPlayer)
        return 0;
    std::int64_t won = event.isUncalledBet() ? 0 : event.funds;
    const std::vector<std::int64_t>& more = event.extraValues;
    for (std::size_t k = 0; k + 3 < more.size(); k += 4)
        won += more[k + 3] != 0 ? 0 : more[k + 1];
    return won;
}

// What the lobby shows of a table comes from the room as a room sends it: the countries it
// names, each seated player's country among them and his chips as the hands left them, and
// the table's average pot, the pots its hands were won with over the hands dealt.
TEST_F(LocalRoomPlay, TheTablesPlayersHaveTheirCountriesAndChipsAndItsAveragePotFollowsTheHands) {
    auto model = connect(room->lobbyPort(), certificates.caPem);
    logIn(*model);
    std::set<std::string> named;
    ASSERT_TRUE(eventually([&] {
        for (const auto& country : model->accountQueries().countries())
            named.insert(country->isoCode.c_str());
        return named.size() == roomCountries().size();
    }));
    readTables(*model);
    // No hand dealt here yet: the list gives the table's earlier hands.
    CRoomTable script;
    for (const CRoomTable& table : roomTables())
        if (table.info.tableId == kTable)
            script = table;
    ASSERT_GT(script.earlierHands, 0u);
    EXPECT_GT(model->tablesStore().getTableState(kTable).avgPot, 0);
    EXPECT_EQ(model->tablesStore().getTableState(kTable).avgPot,
              script.earlierPots / script.earlierHands);

    // Watched, the table deals its hands to the room's limit.
    model->tableRequests().requestSubscribeTable(kTable, 0, "", this);
    CStallPush stalls(roomClock, 60000);
    ASSERT_TRUE(eventually(
        [&] {
            take(*model);
            stalls.check(room->handsCompleted(kTable));
            return room->handsCompleted(kTable) == kHands &&
                   model->gamesStore().getGameInfo(kFirstGame + kHands - 1).replayReady;
        },
        std::chrono::minutes(2)));
    std::int64_t pots = 0;
    Zevaz::CGamesStore& store = model->gamesStore();
    for (std::uint32_t game = kFirstGame; game < kFirstGame + kHands; ++game) {
        kel::base::system::CCriticalSectionLock lock(store.lock());
        const Zevaz::CGameRecord* record = store.findGameRecord(game);
        ASSERT_NE(record, nullptr) << game;
        for (const auto& step : record->steps)
            for (const Zevaz::CAnimationEvent& event : step->events)
                pots += potsWonIn(event);
    }
    ASSERT_GT(pots, 0);
    model->lobbyRequests().requestTablesList('H', true, this);
    EXPECT_TRUE(eventually([&] {
        take(*model);
        return model->tablesStore().getTableState(kTable).avgPot ==
               (script.earlierPots + pots) / (script.earlierHands + kHands);
    })) << model->tablesStore().getTableState(kTable).avgPot
        << " for " << (script.earlierPots + pots) / (script.earlierHands + kHands);

    // The players listed are those the last hand left, with their chips and countries.
    const Zevaz::CGameStatePtr last = store.lastState(kFirstGame + kHands - 1, false);
    ASSERT_TRUE(last);
    model->tableRequests().requestTableState(kTable, this);
    std::vector<Zevaz::CTablePlayerInfo> seats;
    EXPECT_TRUE(eventually([&] {
        for (const auto& n : take(*model))
            if (n->kind() == ntTableUpdated && n->intParamNamed(kTableUpdateWithSeats) != 0)
                seats = model->tablesStore().getSeats(kTable);
        return !seats.empty();
    }));
    ASSERT_EQ(seats.size(), last->occupiedCount());
    for (const Zevaz::CTablePlayerInfo& player : seats) {
        SCOPED_TRACE(player.playerNick.c_str());
        EXPECT_EQ(named.count(player.playerCountry.c_str()), 1u) << player.playerCountry.c_str();
        const auto seat =
            std::find_if(last->seats.begin(), last->seats.end(),
                         [&](const Zevaz::CClientSeat& s) { return s.id == player.playerId; });
        ASSERT_NE(seat, last->seats.end());
        EXPECT_EQ(player.cash, seat->stack);
        EXPECT_EQ(player.playerNick, seat->nk);
    }
}

// The lobby hears of every change of the balance: the buy-in leaves it while the player sits,
// and the stack comes back when he stands up.
TEST_F(LocalRoomPlay, SittingDownAndStandingUpReachTheLobbysBalance) {
    auto model = connect(room->lobbyPort(), certificates.caPem);
    logIn(*model);
    readTables(*model);
    ASSERT_TRUE(eventually([&] { return model->account().getBalance('R') == 250000; }));
    model->tableRequests().requestSitDown(kTable, 1, kDemoSeat, kBuyIn, "", this);
    EXPECT_TRUE(eventually([&] {
        take(*model);
        return model->account().getBalance('R') == 250000 - kBuyIn;
    })) << model->account().getBalance('R');
    model->tableRequests().requestStandUpFromTable(kTable, 0, this);
    EXPECT_TRUE(eventually([&] {
        take(*model);
        return model->account().getBalance('R') == 250000;
    })) << model->account().getBalance('R');
}

// The responsible-gaming limits as the room keeps them: one that plays less holds at once, one
// that would let the player play more is refused with the reason, and a limit that holds is
// told again when asked and stands before a seat above it, refused with the reason to show
// before any buy-in is offered.
TEST_F(LocalRoomPlay, AStakeLimitHoldsAtOnceIsNotRaisedAndRefusesASeatAboveIt) {
    auto model = connect(room->lobbyPort(), certificates.caPem);
    logIn(*model);
    readTables(*model);
    ASSERT_TRUE(eventually([&] { return model->account().getBalance('R') == 250000; }));
    // The answer to a request of that type: refused, and the text.
    const auto answer = [&](std::int32_t requestType, std::string& text) {
        bool refused = false;
        EXPECT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
            const Zevaz::CMessage* reply = n.reply();
            if (n.kind() != ntResponse || !reply || !n.request() ||
                n.request()->typeId() != requestType || reply->typeId() != mtResult)
                return false;
            refused = reply->get(Zevaz::keys::Result::resultCode) != 0;
            text = reply->get(Zevaz::keys::Result::text).c_str();
            return true;
        }));
        return refused;
    };
    const struct {
        std::int32_t operation;
        bool active;
        std::int64_t value;
        bool refused;
        const char* says;
    } changes[] = {
        {3, true, 10, false, ""},
        {3, true, 100, true, "your limit stays $0.10/$0.20."},
        {3, false, 0, true, "your limit stays $0.10/$0.20."},
        {3, true, 5, false, ""},
        {6, true, 50000, false, ""},
        {6, true, 0, false, ""},
        {6, false, 0, true, "your limit stays no play."},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(std::to_string(c.operation) + " " + std::to_string(c.value));
        model->accountRequests().requestSavePlayerLimit(c.operation, c.active, c.value, this);
        std::string text;
        EXPECT_EQ(answer(412, text), c.refused) << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
    }
    model->accountRequests().requestPlayerLimits(this);
    Zevaz::CPlayerLimitsInfo held;
    ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
        if (n.kind() != ntResponse || !n.reply() || n.reply()->typeId() != 414)
            return false;
        held = n.reply()->get(Zevaz::keys::PlayerLimits::playerLimits);
        return true;
    }));
    EXPECT_TRUE(held.lowBetLimitNLPLActive);
    EXPECT_EQ(held.lowBetLimitNLPLAmount, 5);
    EXPECT_TRUE(held.weeklyDepositLimitActive);
    EXPECT_EQ(held.weeklyDepositLimitAmount, 0);

    // Lyra deals $1/$2: no buy-in is offered there, for the reason the seat is refused with,
    // and the seat itself is refused too; the balance stays.
    std::string text;
    model->tableRequests().requestTableSitDownBuyInRange(106, this);
    EXPECT_TRUE(answer(keys::TableSitDownBuyInRangeRequest::tableId.typeId, text));
    EXPECT_EQ(text, "Your stake limit of $0.05/$0.10 does not allow a seat at $1/$2.");
    model->tableRequests().requestSitDown(106, 1, 0, 20000, "", this);
    EXPECT_TRUE(answer(keys::SitDown::tableId.typeId, text));
    EXPECT_EQ(text, "Your stake limit of $0.05/$0.10 does not allow a seat at $1/$2.");
    EXPECT_EQ(model->account().getBalance('R'), 250000);
    // At the limit's own stakes the seat is given.
    model->tableRequests().requestSitDown(kTable, 1, kDemoSeat, kBuyIn, "", this);
    EXPECT_FALSE(answer(keys::SitDown::tableId.typeId, text)) << text;
    EXPECT_TRUE(eventually([&] {
        take(*model);
        return model->account().getBalance('R') == 250000 - kBuyIn;
    }));
}

// A self-exclusion holds from its asking to its end, keeps every seat and cannot be ended
// early; the limits' amounts are told as the lobby names stakes.
TEST(RoomLimits, ASelfExclusionKeepsEverySeatUntilItsEnd) {
    CRoomLimits limits(1000);
    Zevaz::CTableInfo table;
    table.MT = 'R';
    table.smallBlind = 5;
    EXPECT_EQ(limits.seatRefusal(table, "2026-01-01 10:00:00"), "");
    EXPECT_EQ(limits.change(1, true, 24, "2026-01-01 10:00:00"), "");
    EXPECT_EQ(limits.seatRefusal(table, "2026-01-01 12:00:00"),
              "You have excluded yourself from play until 2026-01-02 10:00:00 (UTC).");
    EXPECT_EQ(limits.change(1, false, 0, "2026-01-01 12:00:00"),
              "A self-exclusion ends only at its end, on 2026-01-02 10:00:00 (UTC).");
    EXPECT_EQ(limits.seatRefusal(table, "2026-01-02 10:00:01"), "");
    EXPECT_NE(limits.change(1, true, 0, "2026-01-01 12:00:00"), "");
    for (const auto& [blind, shown] : std::vector<std::pair<std::int64_t, std::string>>{
             {5, "$0.05/$0.10"}, {25, "$0.25/$0.50"}, {100, "$1/$2"}, {150, "$1.50/$3.00"}})
        EXPECT_EQ(CRoomLimits::stakes(blind), shown);
}

// A played hand's report by its number; an unknown number is refused with a reason to show.
TEST_F(LocalRoomPlay, AHandsReportComesByItsNumber) {
    auto model = connect(room->lobbyPort(), certificates.caPem);
    logIn(*model);
    readTables(*model);
    model->tableRequests().requestSubscribeTable(kTable, 0, "", this);
    ASSERT_TRUE(eventually([&] {
        take(*model);
        return room->handsCompleted(kTable) >= 2;
    }));
    struct Case {
        std::uint32_t game;
        std::string expected;  // in the report, or in the refusal
    };
    const Case cases[] = {{kFirstGame, "Hand #" + std::to_string(kFirstGame)},
                          {kFirstGame + 1, "Ansel"},
                          {7, "no hand #7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        std::string shown;
        bool refused = false;
        model->lobbyRequests().requestGameReport(c.game, this);
        ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
            // The answer to the request: the report, or the refusal.
            const Zevaz::CMessage* reply = n.reply();
            if (n.kind() != ntResponse || !reply || !n.request() || n.request()->typeId() != 43)
                return false;
            if (reply->typeId() == 53)
                shown = reply->get(Zevaz::keys::GameReport::html).c_str();
            else if (reply->typeId() == mtResult) {
                refused = reply->get(Zevaz::keys::Result::resultCode) != 0;
                shown = reply->get(Zevaz::keys::Result::text).c_str();
            }
            return true;
        }));
        EXPECT_EQ(refused, c.game == 7);
        EXPECT_NE(shown.find(c.expected), std::string::npos) << shown;
    }
}

// A played hand's course comes by its number, every state of the hand of that game up to its
// results; an unknown number is refused.
TEST_F(LocalRoomPlay, AHandsReplayComesByItsNumber) {
    auto model = connect(room->lobbyPort(), certificates.caPem);
    logIn(*model);
    readTables(*model);
    model->tableRequests().requestSubscribeTable(kTable, 0, "", this);
    ASSERT_TRUE(eventually([&] {
        take(*model);
        return room->handsCompleted(kTable) >= 1;
    }));
    struct Case {
        std::uint32_t game;
        bool refused;
    };
    for (const Case c : {Case{kFirstGame, false}, Case{7, true}}) {
        SCOPED_TRACE(c.game);
        bool refused = false;
        std::size_t snapshots = 0;
        bool otherGame = false;
        bool results = false;
        model->lobbyRequests().requestGameReplay(c.game, this);
        ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
            const Zevaz::CMessage* reply = n.reply();
            if (n.kind() != ntResponse || !reply || !n.request() || n.request()->typeId() != 457)
                return false;
            if (reply->typeId() == 458) {
                const Zevaz::CGameReplayInfo& replay = reply->get(Zevaz::keys::GameReplay::replay);
                snapshots = replay.snapshots.size();
                for (const Zevaz::CGameReplayInfo::Snapshot& snapshot : replay.snapshots) {
                    otherGame = otherGame || snapshot.state.gameId != c.game;
                    results = results || snapshot.state.tableState == 3;
                }
            } else if (reply->typeId() == mtResult) {
                refused = reply->get(Zevaz::keys::Result::resultCode) != 0;
            }
            return true;
        }));
        EXPECT_EQ(refused, c.refused);
        if (c.refused)
            continue;
        EXPECT_GT(snapshots, 2u);
        EXPECT_FALSE(otherGame);
        EXPECT_TRUE(results) << "the hand's results are in its course";
    }
}

// A player is found by his nick whatever its letters' case, with the tables he sits at: the
// demo player himself, seated, and a player of the room; a nick nobody has finds no one.
TEST_F(LocalRoomPlay, APlayerIsFoundByHisNickWithTheTablesHeSitsAt) {
    auto model = connect(room->lobbyPort(), certificates.caPem);
    sitAndWatch(*model);
    CClientGameState seen;
    ASSERT_TRUE(eventually([&] {
        take(*model);
        const std::uint32_t key = model->tablesStore().findGameKey(kTable, 0, false);
        const auto state = std::dynamic_pointer_cast<const CClientGameState>(
            model->gamesStore().lastState(key, false));
        if (!state || state->seats.size() <= kDemoSeat || state->seats[0].id == 0)
            return false;
        seen = *state;
        return true;
    }));
    const struct {
        std::string nick;
        std::uint32_t playerId;
        bool atTheTable;
    } cases[] = {{"DeMo", 1000, true},
                 {seen.seats[0].nk.c_str(), seen.seats[0].id, true},
                 {"nobody-of-this-name", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nick);
        const std::uint32_t request =
            model->lobbyRequests().requestPlayerTablesByNick(c.nick.c_str(), this);
        ASSERT_NE(request, 0u);
        ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
            return n.kind() == ntPlayerFoundTablesUpdated && n.objectId() == request;
        }));
        const CPlayerTablesResult found = model->playerTables().getPlayerTables(request);
        EXPECT_EQ(found.playerId, c.playerId);
        ASSERT_EQ(found.tables.size(), c.atTheTable ? 1u : 0u);
        if (c.atTheTable) {
            EXPECT_EQ(found.tables[0].tableId, kTable);
            EXPECT_EQ(found.tables[0].entryIdxs, std::vector<std::uint32_t>{0});
            EXPECT_GE(model->tablesStore().getTableInfo(kTable).plrs, 2u);
        }
    }
}

// A player's statistics count the hands he was dealt at the room, for the table's game type:
// every hand dealt once, and the share of those he put money in of his own will before the
// board in tenths of a percent; a player who played no hand has none.
TEST_F(LocalRoomPlay, APlayersStatisticsCountTheHandsHeWasDealt) {
    auto model = connect(room->lobbyPort(), certificates.caPem);
    logIn(*model);
    readTables(*model);
    model->tableRequests().requestSubscribeTable(kTable, 0, "", this);
    std::uint32_t player = 0;
    ASSERT_TRUE(eventually([&] {
        take(*model);
        const std::uint32_t key = model->tablesStore().findGameKey(kTable, 0, false);
        const auto state = model->gamesStore().lastState(key, false);
        if (state && !state->seats.empty())
            player = state->seats[0].id;
        return player != 0 && room->handsCompleted(kTable) >= 3;
    }));
    const auto statisticsOf = [&](std::uint32_t playerId) {
        std::vector<Zevaz::CPlayerStatisticInfo> records;
        model->lobbyRequests().requestPlayerStatistic(playerId);
        EXPECT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
            const Zevaz::CMessage* reply = n.reply();
            if (n.kind() != ntMessage || !reply ||
                reply->typeId() !=
                    Zevaz::keys::PlayerStatisticResponse::playerStatisticsByGameTypes.typeId)
                return false;
            for (const auto& element :
                 reply->get(Zevaz::keys::PlayerStatisticResponse::playerStatisticsByGameTypes))
                records.push_back(element.second);
            return true;
        }));
        return records;
    };
    const std::vector<Zevaz::CPlayerStatisticInfo> records = statisticsOf(player);
    const std::uint32_t after = room->handsCompleted(kTable);
    ASSERT_EQ(records.size(), 1u);
    const Zevaz::CPlayerStatisticInfo& s = records[0];
    EXPECT_EQ(s.plr1, player);
    EXPECT_EQ(s.plr2, player);
    EXPECT_EQ(s.GT, 'H');
    EXPECT_GE(s.numHands, 1u);
    EXPECT_LE(s.numHands, after);
    EXPECT_LE(s.vpip, 1000u);
    EXPECT_LE(s.pfr, s.vpip);
    EXPECT_TRUE(statisticsOf(4242).empty());
}

// A tournament's details come by its number; a number no tournament has is refused.
TEST_F(LocalRoomPlay, ATournamentsDetailsComeByItsNumber) {
    auto model = connect(room->lobbyPort(), certificates.caPem);
    logIn(*model);
    for (const std::uint32_t id : {kRoomSitAndGoId, kRoomScheduledId, 999u}) {
        SCOPED_TRACE(id);
        std::int32_t reply = 0;
        std::int32_t code = 0;
        model->tournamentRequests().requestLobbyTournamentInfo(id, this);
        ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
            if (n.kind() != ntResponse || !n.reply() || !n.request() ||
                n.request()->typeId() != Zevaz::keys::GetLobbyTournamentInfo::tournamentId.typeId)
                return false;
            reply = n.reply()->typeId();
            if (reply == mtResult)
                code = n.reply()->get(Zevaz::keys::Result::resultCode);
            return true;
        }));
        if (id == 999u) {
            EXPECT_EQ(reply, mtResult);
            EXPECT_NE(code, 0);
            EXPECT_EQ(model->tournamentsStore().getTournamentInfo(id).id, 0u);
        } else {
            EXPECT_EQ(reply, Zevaz::keys::LobbyTournamentInfo::info.typeId);
            EXPECT_EQ(model->tournamentsStore().getTournamentInfo(id).id, id);
        }
    }
}

// The scheduled tournament is one a room runs: its details give a stack of many big blinds of
// the first level its Levels page lists, and a minimum of players the room starts it with; at
// its start the room deals those blinds to those stacks.
TEST_F(LocalRoomPlay, TheScheduledTournamentStartsDeepAtTheBlindsItsLevelsList) {
    auto model = connect(room->lobbyPort(), certificates.caPem);
    registerForTheScheduledTournament(*model);
    if (HasFatalFailure())
        return;
    model->tournamentRequests().requestLobbyTournamentInfo(kRoomScheduledId, this);
    CTournamentsStore& store = model->tournamentsStore();
    ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
        return n.kind() == ntResponse && n.reply() &&
               n.reply()->typeId() == Zevaz::keys::LobbyTournamentInfo::info.typeId;
    }));
    const Zevaz::CTournamentInfoEx details = store.getTournamentInfo(kRoomScheduledId);
    // As the tournament lobby lists the levels, from the room's rules or the client's own.
    Zevaz::CLevelsConfig levels;
    const std::any held = model->clientConfig().levelsConfig();
    if (const auto* sent = std::any_cast<Zevaz::CLevelsConfig>(&held))
        levels = *sent;
    const std::int64_t small = levels.levelStakes(0, details).smallBlind;
    EXPECT_GE(details.startFunds, 50 * 2 * small) << "fifty big blinds or more";
    EXPECT_GE(details.minPlrs, 2u);
    EXPECT_LE(details.minPlrs, details.tblSize) << "one table starts it";

    roomClock += 3600 * 1000;
    ASSERT_TRUE(waitForKind(*model, ntTournamentSitDown));
    const std::uint32_t table = seen.back()->objectId();
    const Zevaz::CTableInfoPermanent info = model->tablesStore().getTablePermanentInfo(table);
    EXPECT_EQ(info.tour, kRoomScheduledId);
    EXPECT_EQ(info.smallBlind, small);
    EXPECT_EQ(info.bigBlind, 2 * small);
    model->tournamentRequests().requestServerTournamentInfo(kRoomScheduledId, this);
    ASSERT_TRUE(eventually([&] {
        take(*model);
        return store.getPlayers(kRoomScheduledId).size() >= details.minPlrs;
    }));
    for (const Zevaz::CPlayerInTournamentInfo& player : store.getPlayers(kRoomScheduledId))
        EXPECT_EQ(player.cash, details.startFunds) << player.nick.c_str();
}

// From the first level its lobby lists with an ante, the scheduled tournament's table deals
// that ante: the room tells the level's ante and the next one's, the table's stakes name it,
// and every seat dealt posts it before the blinds, as the client's table shows the hand (each
// seat's ante action, the antes in the pot, the client's own state led through the events);
// the hand's report names each seat's ante as the client's writer does.
TEST_F(LocalRoomPlay, TheScheduledTournamentsTableDealsTheAntesItsLevelsList) {
    auto model = connect(room->lobbyPort(), certificates.caPem);
    registerForTheScheduledTournament(*model);
    if (HasFatalFailure())
        return;
    const std::vector<Zevaz::LevelStakes> levels =
        Zevaz::CLevelsConfig().levels(Zevaz::defaultRulesTableName());
    std::uint32_t anteLevel = 0;
    while (anteLevel + 1 < levels.size() && levels[anteLevel].ante == 0)
        ++anteLevel;
    ASSERT_GT(anteLevel, 0u);
    ASSERT_GT(levels[anteLevel].ante, 0);
    seen.clear();
    roomClock += 3600 * 1000;
    ASSERT_TRUE(waitForKind(*model, ntTournamentSitDown));
    const std::uint32_t table = seen.back()->objectId();
    model->tableRequests().requestSubscribeTable(table, 0, "", this);
    // The level with the ante comes with the hand after the one under way.
    roomClock += std::int64_t{anteLevel} * 300 * 1000;

    Zevaz::CGamesStore& games = model->gamesStore();
    // A hand over whose deal posted antes, and its steps.
    const auto anteHand = [&]() -> std::uint32_t {
        for (const std::uint32_t game : model->tablesStore().getGameKeysOfEntry(table, 0)) {
            if (!games.getGameInfo(game).replayReady)
                continue;
            kel::base::system::CCriticalSectionLock lock(games.lock());
            const Zevaz::CGameRecord* record = games.findGameRecord(game);
            if (record == nullptr)
                continue;
            for (const auto& step : record->steps)
                for (const auto& [code, seat, funds] : playerActions(step->events))
                    if (code == action::kAnte)
                        return game;
        }
        return 0;
    };
    std::pair<std::uint32_t, std::size_t> actedOn{0, 0};
    std::uint32_t turns = 0;
    std::uint32_t game = 0;
    CStallPush stalls(roomClock, 30000);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (game == 0 && std::chrono::steady_clock::now() < deadline) {
        take(*model);
        const std::uint32_t key = model->tablesStore().findGameKey(table, 0, false);
        const auto state =
            std::dynamic_pointer_cast<const CClientGameState>(games.lastState(key, false));
        const std::pair<std::uint32_t, std::size_t> at{key, games.stepCount(key)};
        if (state && state->clientIdx != kNoSeat && state->activeIdx == state->clientIdx &&
            !state->availableActions.empty() && at != actedOn) {
            actedOn = at;
            const auto [code, funds] = decide(*state, turns++);
            model->tableRequests().requestPlayAction(table, 0, code, funds, {}, this);
        }
        stalls.check(room->handsCompleted(table));
        game = anteHand();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(game, 0u) << "no hand with antes at level " << room->levelAt(table);

    // The level as the room tells it, and the table's stakes, both with the ante.
    const auto level = static_cast<std::uint32_t>(room->levelAt(table));
    ASSERT_GE(level, anteLevel);
    ASSERT_LT(level + 1, levels.size());
    const std::int64_t ante = levels[level].ante;
    CTournamentsStore& store = model->tournamentsStore();
    ASSERT_TRUE(eventually([&] {
        take(*model);
        return store.getLevelInfo(kRoomScheduledId).level == static_cast<std::int32_t>(level);
    }));
    const Zevaz::CTournamentLevelInfo told = store.getLevelInfo(kRoomScheduledId);
    EXPECT_EQ(told.smallBlind, levels[level].smallBlind);
    EXPECT_EQ(told.ante, ante);
    EXPECT_EQ(told.nextAnte, levels[level + 1].ante);
    // The level is told at its time; the table's record names its stakes once it deals them.
    EXPECT_TRUE(eventually([&] {
        take(*model);
        return model->tablesStore().getTablePermanentInfo(table).smallBlind ==
               levels[level].smallBlind;
    }));
    const Zevaz::CTableInfoPermanent info = model->tablesStore().getTablePermanentInfo(table);
    EXPECT_EQ(info.smallBlind, levels[level].smallBlind);
    EXPECT_EQ(info.ante, ante);

    // The deal: an ante from every seat dealt, then the blinds, the antes in the pot.
    std::map<std::string, std::int64_t> antes;  // by nick
    {
        kel::base::system::CCriticalSectionLock lock(games.lock());
        const Zevaz::CGameRecord* record = games.findGameRecord(game);
        ASSERT_NE(record, nullptr);
        const std::set<std::size_t> dealt = dealtSeats(*record);
        ASSERT_GE(dealt.size(), 2u);
        bool checked = false;
        for (std::size_t k = 1; k < record->steps.size() && !checked; ++k) {
            const auto& events = record->steps[k]->events;
            const auto actions = playerActions(events);
            if (std::none_of(actions.begin(), actions.end(),
                             [](const auto& a) { return std::get<0>(a) == action::kAnte; }))
                continue;
            checked = true;
            const Zevaz::CClientGameStateBase& before = *record->steps[k - 1]->state;
            const Zevaz::CClientGameStateBase& after = *record->steps[k]->state;
            // The hand's level with its state, kept with the hand as the client knew it.
            EXPECT_EQ(after.tournId, kRoomScheduledId);
            ASSERT_GE(after.tournLevel, anteLevel);
            ASSERT_LE(after.tournLevel, level);
            const std::int64_t handAnte = levels[after.tournLevel].ante;
            EXPECT_EQ(record->levelInfo.level, static_cast<std::int32_t>(after.tournLevel));
            EXPECT_EQ(record->levelInfo.ante, handAnte);
            bool blinds = false;
            std::int64_t blindsBet = 0;
            for (const auto& [code, seat, funds] : playerActions(events)) {
                if (code == action::kAnte) {
                    EXPECT_FALSE(blinds) << "an ante after the blinds";
                    EXPECT_EQ(funds, std::min(handAnte, before.seats[seat].stack));
                    antes[after.seats[seat].nk.c_str()] += funds;
                }
                if (code == Zevaz::player_action::kSmallBlind ||
                    code == Zevaz::player_action::kBigBlind) {
                    blinds = true;
                    blindsBet += funds;
                }
            }
            EXPECT_TRUE(blinds);
            EXPECT_EQ(antes.size(), dealt.size());
            std::int64_t antesSum = 0;
            for (const auto& [nick, amount] : antes)
                antesSum += amount;
            EXPECT_EQ(after.desk.pot(), antesSum);
            std::int64_t bets = 0;
            for (const std::size_t s : dealt)
                bets += after.seats[s].bet;
            EXPECT_EQ(bets, blindsBet);
            std::unique_ptr<Zevaz::CClientGameStateBase> replayed = before.clone();
            for (const Zevaz::CAnimationEvent& event : events) {
                replayed->applyEvent(event, after, nullptr);
                replayed->applyEventFrom(event, after);
            }
            EXPECT_EQ(replayed->desk.pot(), after.desk.pot());
            for (const std::size_t s : dealt) {
                EXPECT_EQ(replayed->seats[s].stack, after.seats[s].stack) << s;
                EXPECT_EQ(replayed->seats[s].bet, after.seats[s].bet) << s;
            }
        }
        ASSERT_TRUE(checked);
    }

    // The room's report of the hand: each seat's ante, in chips, before the blinds.
    std::string report;
    model->lobbyRequests().requestGameReport(game, this);
    ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
        const Zevaz::CMessage* reply = n.reply();
        if (n.kind() != ntResponse || !reply || !n.request() || n.request()->typeId() != 43 ||
            reply->typeId() != 53)
            return false;
        report = reply->get(Zevaz::keys::GameReport::html).c_str();
        return true;
    }));
    const std::size_t smallBlind = report.find(": posts small blind ");
    ASSERT_NE(smallBlind, std::string::npos) << report;
    for (const auto& [nick, amount] : antes) {
        const std::size_t at = report.find(nick + ": posts the ante " + std::to_string(amount));
        EXPECT_NE(at, std::string::npos) << nick << "\n" << report;
        EXPECT_LT(at, smallBlind) << nick << "\n" << report;
    }
}

TEST_F(LocalRoomPlay, TournamentsAreListedAndTheDemoPlayerRegisters) {
    auto model = connect(room->lobbyPort(), certificates.caPem);
    logIn(*model);
    model->lobbyRequests().requestTournamentsList(0, this);
    ASSERT_TRUE(waitForKind(*model, ntTournamentsListUpdated));
    CTournamentsStore& store = model->tournamentsStore();
    const Zevaz::CTournamentInfo sitAndGo = store.getTournamentInfo(kRoomSitAndGoId);
    EXPECT_EQ(sitAndGo.TT, 'G');
    EXPECT_EQ(sitAndGo.state, 'G');
    EXPECT_EQ(sitAndGo.maxPl, 6u);
    const Zevaz::CTournamentInfo scheduled = store.getTournamentInfo(kRoomScheduledId);
    EXPECT_EQ(scheduled.TT, 'S');
    EXPECT_EQ(scheduled.state, 'G');
    // An hour after the room's start, on the real clock the room tells.
    const std::int32_t ahead = Zevaz::timeDiff(scheduled.start, Zevaz::utcNowAsString());
    EXPECT_GT(ahead, 3000);
    EXPECT_LE(ahead, 3600);

    model->tournamentRequests().requestRegisterInTournament(kRoomSitAndGoId, 0, "", 0, this);
    ASSERT_TRUE(waitForKind(*model, ntPlayerTournamentsUpdated));
    EXPECT_TRUE(model->tournamentQueries().isRegisteredInTournament(kRoomSitAndGoId));
    EXPECT_FALSE(model->tournamentQueries().isRegisteredInTournament(kRoomScheduledId));
    EXPECT_EQ(room->balance('R'), 250000 - 1100);
}

// A registration and an unregistration are followed by the tournament's fresh details, as the
// room tells every change of a tournament: the player's lobby shows the new count at once,
// without asking for the list again.
TEST_F(LocalRoomPlay, ARegistrationChangeTellsTheTournamentsFreshCount) {
    auto model = connect(room->lobbyPort(), certificates.caPem);
    logIn(*model);
    model->lobbyRequests().requestTournamentsList(0, this);
    ASSERT_TRUE(waitForKind(*model, ntTournamentsListUpdated));
    CTournamentsStore& store = model->tournamentsStore();
    const std::uint32_t before = store.getTournamentInfo(kRoomScheduledId).numRegistered;
    const auto freshRecord = [&] {
        return waitForNotification(*model, [](const CNotification& n) {
            return n.kind() == ntTournamentUpdated && n.objectId() == kRoomScheduledId;
        });
    };

    model->tournamentRequests().requestRegisterInTournament(kRoomScheduledId, 0, "", 0, this);
    ASSERT_TRUE(freshRecord());
    EXPECT_EQ(store.getTournamentInfo(kRoomScheduledId).numRegistered, before + 1);
    EXPECT_TRUE(store.getTournamentInfo(kRoomScheduledId).playerRegistered);

    model->tournamentRequests().requestUnregisterInTournament(kRoomScheduledId, 0, this);
    ASSERT_TRUE(freshRecord());
    EXPECT_EQ(store.getTournamentInfo(kRoomScheduledId).numRegistered, before);
    EXPECT_FALSE(store.getTournamentInfo(kRoomScheduledId).playerRegistered);
}

// Unregistering gives the buy-in back and is refused for a registration the player does not
// hold or a tournament under way; the room tells a player's tournaments to that player alone,
// and takes no registration from a session that is not logged in.
TEST_F(LocalRoomPlay, UnregisteringGivesTheBuyInBackAndThePlayersTournamentsAreHisOwn) {
    auto model = connect(room->lobbyPort(), certificates.caPem);
    registerForTheScheduledTournament(*model);
    if (HasFatalFailure())
        return;
    // The sit-and-go starts at the registration: under way, it keeps its players.
    model->tournamentRequests().requestRegisterInTournament(kRoomSitAndGoId, 0, "", 0, this);
    ASSERT_TRUE(waitForKind(*model, ntTournamentSitDown));
    ASSERT_EQ(room->balance('R'), 250000 - 5500 - 1100);

    // What a session of the player's own and a logged-out session learn from the room.
    auto second = connect(room->lobbyPort(), certificates.caPem);
    logIn(*second);
    auto anonymous = connect(room->lobbyPort(), certificates.caPem);
    ASSERT_TRUE(waitForKind(*anonymous, ntReady));
    const std::uint32_t demo = model->currentPlayerId();
    ASSERT_NE(demo, 0u);
    const auto answer = [&](CClientDataModel& m, int type) -> std::int32_t {
        std::int32_t code = -1;
        EXPECT_TRUE(waitForNotification(m, [&](const CNotification& n) {
            if (n.kind() != ntResponse || !n.request() || n.request()->typeId() != type ||
                !n.reply() || n.reply()->typeId() != mtResult)
                return false;
            code = n.reply()->get(Zevaz::keys::Result::resultCode);
            return true;
        }));
        return code;
    };
    const auto playersTournaments = [&](CClientDataModel& m) {
        m.lobbyRequests().requestTournamentsList(0, this);
        EXPECT_TRUE(waitForKind(m, ntTournamentsListUpdated));
        m.tournamentRequests().requestPlayerTournaments(demo, this);
        EXPECT_TRUE(waitForKind(m, ntPlayerTournamentsUpdated));
        std::set<std::uint32_t> ids;
        for (const Zevaz::CTournamentInfo& t : m.tournamentsStore().getPlayerTournaments(demo))
            ids.insert(t.id);
        return ids;
    };
    EXPECT_EQ(playersTournaments(*second),
              (std::set<std::uint32_t>{kRoomSitAndGoId, kRoomScheduledId}));
    EXPECT_TRUE(playersTournaments(*anonymous).empty());
    anonymous->tournamentRequests().requestRegisterInTournament(kRoomScheduledId, 0, "", 0, this);
    EXPECT_EQ(answer(*anonymous, 45), 1);

    const struct {
        const char* what;
        std::uint32_t tournament;
        std::int32_t code;
        std::int64_t balance;
    } cases[] = {
        {"registered", kRoomScheduledId, 0, 250000 - 1100},
        {"no longer registered", kRoomScheduledId, 1, 250000 - 1100},
        {"under way", kRoomSitAndGoId, 1, 250000 - 1100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        model->tournamentRequests().requestUnregisterInTournament(c.tournament, 0, this);
        EXPECT_EQ(answer(*model, 46), c.code);
        EXPECT_EQ(room->balance('R'), c.balance);
    }
    EXPECT_FALSE(model->tournamentQueries().isRegisteredInTournament(kRoomScheduledId));
    EXPECT_EQ(playersTournaments(*second), std::set<std::uint32_t>{kRoomSitAndGoId});
    model->lobbyRequests().requestTournamentsList(0, this);
    ASSERT_TRUE(waitForKind(*model, ntTournamentsListUpdated));
    EXPECT_EQ(model->tournamentsStore().getTournamentInfo(kRoomScheduledId).numRegistered, 0u);
}

// The sit-and-go from registration to its end: the room's players fill it, it starts and seats
// the demo player at its table on the game server, the hands are dealt with rising blinds until
// one player holds every chip, and the tournament closes with every place and the prizes.
// The running sit-and-go's Levels page lists what its table deals: the levels its details name,
// read as the tournament lobby reads them, give the blinds of each level the room comes to.
TEST_F(LocalRoomPlay, TheSitAndGosLevelsListTheBlindsItsTableDeals) {
    auto model = listedAfterLogIn();
    const std::uint32_t table = seatedAt(*model, kRoomSitAndGoId);
    ASSERT_NE(table, 0u);
    model->tournamentRequests().requestLobbyTournamentInfo(kRoomSitAndGoId, this);
    ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
        return n.kind() == ntResponse && n.reply() &&
               n.reply()->typeId() == Zevaz::keys::LobbyTournamentInfo::info.typeId;
    }));
    CTournamentsStore& store = model->tournamentsStore();
    const Zevaz::CTournamentInfoEx details = store.getTournamentInfo(kRoomSitAndGoId);
    Zevaz::CLevelsConfig levels;
    const std::any held = model->clientConfig().levelsConfig();
    if (const auto* sent = std::any_cast<Zevaz::CLevelsConfig>(&held))
        levels = *sent;
    ASSERT_GE(levels.levelCount(details), 3u);
    EXPECT_EQ(levels.levelStakes(0, details).smallBlind, 5);
    // Each level told as it comes, the room's clock going on by the turns' time meanwhile.
    std::set<std::int32_t> checked;
    EXPECT_TRUE(eventually([&] {
        take(*model);
        const Zevaz::CTournamentLevelInfo told = store.getLevelInfo(kRoomSitAndGoId);
        if (told.receivedAt != 0 && told.level >= 0 && checked.insert(told.level).second) {
            const auto n = static_cast<std::uint32_t>(told.level);
            const Zevaz::LevelStakes listed = levels.levelStakes(n, details);
            EXPECT_EQ(told.smallBlind, listed.smallBlind) << "level " << n;
            EXPECT_EQ(told.bigBlind, 2 * listed.smallBlind) << "level " << n;
            EXPECT_EQ(told.ante, listed.ante) << "level " << n;
            EXPECT_EQ(told.nextSmallBlind, levels.levelStakes(n + 1, details).smallBlind)
                << "level " << n;
        }
        if (checked.size() >= 3)
            return true;
        roomClock += 31000;
        return false;
    }));
    EXPECT_EQ(checked.count(0), 1u) << "the first level";
}

TEST_F(LocalRoomPlay, SitAndGoRunsFromRegistrationToItsPrizes) {
    auto model = listedAfterLogIn();
    const std::uint32_t table = seatedAt(*model, kRoomSitAndGoId);
    ASSERT_NE(table, 0u);
    // The seating comes over the game server's connection and the start over the lobby's, so
    // either may be read first: wait for the start too.
    const auto isStart = [](const CNotification& n) {
        return n.kind() == ntTournamentStarted && n.objectId() == kRoomSitAndGoId;
    };
    if (std::none_of(seen.begin(), seen.end(), [&](const auto& n) { return isStart(*n); })) {
        ASSERT_TRUE(waitForNotification(*model, isStart));
    }
    std::set<std::int32_t> kinds;
    std::vector<std::int32_t> started;
    for (const auto& n : seen) {
        kinds.insert(n->kind());
        if (n->objectId() == kRoomSitAndGoId)
            started.push_back(n->kind());
    }
    // The registration's own updates may come first; the start ends the list in this order.
    const std::vector<std::int32_t> startSteps{ntTournamentServerReceived, ntTournamentUpdated,
                                               ntTournamentStarted};
    ASSERT_GE(started.size(), startSteps.size());
    EXPECT_TRUE(std::equal(startSteps.begin(), startSteps.end(), started.end() - 3))
        << ::testing::PrintToString(started);
    EXPECT_TRUE(eventually(
        [&] { return model->tournamentQueries().isRegisteredInTournament(kRoomSitAndGoId); }));
    CTournamentsStore& store = model->tournamentsStore();
    const Zevaz::CTableInfoPermanent info = model->tablesStore().getTablePermanentInfo(table);
    EXPECT_EQ(info.tour, kRoomSitAndGoId);
    // The table deals the game the lobby lists: no-limit hold'em.
    const Zevaz::CTournamentInfo listed = store.getTournamentInfo(kRoomSitAndGoId);
    EXPECT_EQ(listed.PT, 'U');
    EXPECT_EQ(info.GT, listed.GT);
    EXPECT_EQ(info.PType, listed.PT);
    EXPECT_EQ(store.getTableIds(kRoomSitAndGoId), std::vector<std::uint32_t>{table});
    model->tableRequests().requestSubscribeTable(table, 0, "", this);

    // Running, its lobby tells the six entrants all in play at the table, the level's length,
    // and the places its prizes pay, on either server.
    model->tournamentRequests().requestServerTournamentInfo(kRoomSitAndGoId, this);
    ASSERT_TRUE(eventually([&] {
        for (const auto& n : take(*model))
            kinds.insert(n->kind());
        return store.getPlayers(kRoomSitAndGoId).size() == 6;
    }));
    const Zevaz::CTournamentInfoEx running = store.getTournamentInfo(kRoomSitAndGoId);
    EXPECT_EQ(running.state, 'R');
    EXPECT_EQ(running.numRegistered, 6u);
    EXPECT_EQ(running.numPlayers, 6u);
    EXPECT_EQ(running.lvlTime, 300u);
    // It began when its table filled: its start is the room's time of then, not unset.
    EXPECT_TRUE(std::regex_match(
        running.start.c_str(), std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}")))
        << running.start.c_str();
    // The table's smallest, largest and average stacks.
    const Zevaz::CTableInfoState stacks = model->tablesStore().getTableState(table);
    EXPECT_GT(stacks.cash[0], 0);
    EXPECT_LE(stacks.cash[0], stacks.cash[2]);
    EXPECT_LE(stacks.cash[2], stacks.cash[1]);
    for (const Zevaz::CPlayerInTournamentInfo& p : store.getPlayers(kRoomSitAndGoId)) {
        EXPECT_EQ(p.tableId, table);
        EXPECT_EQ(p.outLevel, -1);
        EXPECT_EQ(p.place, -1);
        // Each entry with its player's country, as the room's tables tell it.
        EXPECT_EQ(p.playerCountry, roomPlayerCountry(p.id)) << p.nick.c_str();
    }
    for (const bool lobby : {false, true}) {
        store.setPrizeDistributions(kRoomSitAndGoId, {}, {});
        if (lobby)
            model->tournamentRequests().requestLobbyTournamentPrizeDistribution(kRoomSitAndGoId,
                                                                                this);
        else
            model->tournamentRequests().requestTournamentPrizeDistribution(kRoomSitAndGoId, this);
        ASSERT_TRUE(eventually([&] {
            for (const auto& n : take(*model))
                kinds.insert(n->kind());
            return store.getPrizeDistributions(kRoomSitAndGoId).size() == 2;
        })) << lobby;
        const auto prizes = store.getPrizeDistributions(kRoomSitAndGoId);
        // The winner's place is 0 in a prize table.
        EXPECT_EQ(prizes[0].placeFrom, 0u);
        EXPECT_EQ(prizes[0].placeTo, 0u);
        EXPECT_EQ(prizes[0].mainPrizeAmount, 3900);
        EXPECT_EQ(prizes[1].placeFrom, 1u);
        EXPECT_EQ(prizes[1].mainPrizeAmount, 2100);
    }

    std::vector<Zevaz::CTableEvent> events;
    const std::int64_t demoPrize =
        playToItsEnd(*model, table, kRoomSitAndGoId, 6, 6000, kinds, 2, &events);
    ASSERT_GE(demoPrize, 0);
    EXPECT_EQ(kinds.count(ntTournamentSitDown), 1u);
    expectHisEndTold(*model, table, kRoomSitAndGoId, events);
    EXPECT_EQ(room->balance('R'), 250000 - 1100 + demoPrize);

    // His hand history has the tournament with his place and prize, and its hands at its
    // table in chips; none of them among his cash hands.
    std::vector<Zevaz::CHistoryPlayerInTournamentRec> tournaments;
    model->tournamentRequests().requestTournamentsHistory("", "", this);
    ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
        if (n.kind() != ntResponse || !n.reply() || n.reply()->typeId() != 357)
            return false;
        for (const auto& [given, item] :
             n.reply()->get(keys::HistoryPlayerInTournamentResponse::items))
            tournaments.push_back(item);
        return true;
    }));
    ASSERT_EQ(tournaments.size(), 1u);
    const Zevaz::CHistoryPlayerInTournamentRec& played = tournaments[0];
    EXPECT_EQ(played.tournamentId, kRoomSitAndGoId);
    EXPECT_EQ(played.tournamentName, "Quick Six");
    EXPECT_EQ(played.tournamentType, 'G');
    EXPECT_EQ(played.moneyType, 'R');
    EXPECT_EQ(played.totalBuyIn, 1100);
    EXPECT_EQ(played.mainPrizeAmount, demoPrize);
    std::int32_t place = -1;
    for (const Zevaz::CPlayerInTournamentInfo& p : store.getPlayers(kRoomSitAndGoId))
        if (p.id == 1000)
            place = p.place;
    EXPECT_EQ(played.placeFrom, place - 1) << "counted from 0";
    EXPECT_EQ(played.startDate.byteSize(), 19u);
    for (const std::uint32_t tableId : {kRoomSitAndGoId, 0u}) {
        SCOPED_TRACE(tableId);
        std::vector<Zevaz::CHandHistoryRec> hands;
        model->lobbyRequests().requestHandsHistory(tableId, this);
        ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
            if (n.kind() != ntResponse || !n.reply() || n.reply()->typeId() != 139)
                return false;
            for (const auto& [given, hand] : n.reply()->get(keys::HandsHistory::recs))
                hands.push_back(hand);
            return true;
        }));
        if (tableId == 0) {
            EXPECT_TRUE(hands.empty());
            continue;
        }
        ASSERT_FALSE(hands.empty());
        for (const Zevaz::CHandHistoryRec& hand : hands) {
            EXPECT_EQ(hand.tableId, table);
            EXPECT_EQ(hand.result.find("."), hand.result.byteSize()) << "chips, not money";
        }
    }
}

// The sit-and-go as a rebuy tournament whose add-on costs more than the account has: a rebuy
// in the add-on break after the first hand adds the starting chips for the buy-in, the add-on is
// refused as unaffordable (the client then asks the player), declining it ends the offer, and
// once the break is over the periods are and the hands go on.
// The omaha sit-and-go deals the game its lobby lists, four cards a seat, to its end.
TEST_F(LocalRoomPlay, TheOmahaSitAndGoDealsOmahaHiLoToItsEnd) {
    auto model = listedAfterLogIn();
    const std::uint32_t table = seatedAt(*model, kRoomOmahaSitAndGoId);
    ASSERT_NE(table, 0u);
    const Zevaz::CTableInfoPermanent info = model->tablesStore().getTablePermanentInfo(table);
    EXPECT_EQ(info.GT, 'P');
    EXPECT_EQ(info.PType, 'P');
    model->tableRequests().requestSubscribeTable(table, 0, "", this);
    ASSERT_TRUE(eventually([&] {
        take(*model);
        const std::uint32_t key = model->tablesStore().findGameKey(table, 0, false);
        const auto state = std::dynamic_pointer_cast<const CClientGameState>(
            model->gamesStore().lastState(key, false));
        return state && state->tableState == 1 && state->clientIdx != kNoSeat &&
               state->gameType == 'P' &&
               state->seats[state->clientIdx].cards.knownCards().size() == 4;
    }));
    std::set<std::int32_t> kinds;
    std::vector<Zevaz::CTableEvent> events;
    EXPECT_GE(playToItsEnd(*model, table, kRoomOmahaSitAndGoId, 6, 6000, kinds, 2, &events), 0);
    expectHisEndTold(*model, table, kRoomOmahaSitAndGoId, events);
}

// The heads-up sit-and-go seats the demo player at a table of two seats against one of the
// room's players, and its winner takes the pool.
TEST_F(LocalRoomPlay, TheHeadsUpSitAndGoIsPlayedAtTwoSeatsAndItsWinnerTakesThePool) {
    auto model = listedAfterLogIn();
    const std::uint32_t table = seatedAt(*model, kRoomHeadsUpId);
    ASSERT_NE(table, 0u);
    EXPECT_EQ(model->tablesStore().getTablePermanentInfo(table).seats, 2u);
    model->tableRequests().requestSubscribeTable(table, 0, "", this);
    ASSERT_TRUE(eventually([&] {
        take(*model);
        const std::uint32_t key = model->tablesStore().findGameKey(table, 0, false);
        const auto state = std::dynamic_pointer_cast<const CClientGameState>(
            model->gamesStore().lastState(key, false));
        return state && state->tableState == 1 && state->clientIdx != kNoSeat &&
               state->seats.size() == 2 && state->seats[1 - state->clientIdx].id != 0;
    }));
    std::set<std::int32_t> kinds;
    std::vector<Zevaz::CTableEvent> events;
    EXPECT_GE(playToItsEnd(*model, table, kRoomHeadsUpId, 2, 2000, kinds, 1, &events), 0);
    expectHisEndTold(*model, table, kRoomHeadsUpId, events);
}

// Spin-and-go: a registration for two games of the $2 level takes both prices; the room's
// players take the other seats one by one on the room's clock, then the room tells the pool it
// drew among the level's pools before the seating, and the winner takes it.
TEST_F(LocalRoomPlay, SpinAndGoFillsDrawsItsPoolAndTheWinnerTakesIt) {
    auto model = connect(room->lobbyPort(), certificates.caPem);
    logIn(*model);
    seen.clear();
    model->tournamentRequests().requestRegisterInSpinTournaments(200, 2, 'R', this);
    std::vector<std::uint32_t> games;
    ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
        namespace r = keys::RegisterInSpinTournamentsResponse;
        if (n.kind() != ntResponse || !n.reply() || n.reply()->typeId() != r::srcMsgId.typeId)
            return false;
        EXPECT_TRUE(n.reply()->get(r::success));
        for (const auto& [given, id] : n.reply()->get(r::tournamentIdxs))
            games.push_back(id);
        return true;
    }));
    ASSERT_EQ(games.size(), 2u);
    EXPECT_NE(games[0], games[1]);
    EXPECT_EQ(room->balance('R'), 250000 - 2 * 200);
    // Refused whole: no level at the price, and more games than the balance covers stop there.
    model->tournamentRequests().requestRegisterInSpinTournaments(300, 1, 'R', this);
    ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
        namespace r = keys::RegisterInSpinTournamentsResponse;
        return n.kind() == ntResponse && n.reply() && n.reply()->typeId() == r::srcMsgId.typeId &&
               !n.reply()->get(r::success) && n.reply()->get(r::tournamentIdxs).empty();
    }));
    EXPECT_EQ(room->balance('R'), 250000 - 2 * 200);

    // Nothing starts before the room's players sat down; then the pools, the start and the seat.
    std::vector<std::int64_t> pools;
    std::uint32_t table = 0;
    const auto isPools = [&](const CNotification& n) {
        return n.kind() == ntMessage && n.reply() && n.reply()->typeId() == 384 &&
               n.reply()->get(keys::SpinTournamentExtendedInfo::tournamentId) == games[0];
    };
    roomClock += 2000;
    CTournamentsStore& store = model->tournamentsStore();
    ASSERT_TRUE(eventually([&] {
        model->lobbyRequests().requestTournamentsList(0, this);
        return waitForKind(*model, ntTournamentsListUpdated) &&
               store.getTournamentInfo(games[0]).numRegistered == 2;
    }));
    EXPECT_EQ(store.getTournamentInfo(games[0]).state, 'G');
    EXPECT_TRUE(std::none_of(seen.begin(), seen.end(), [&](const auto& n) { return isPools(*n); }));
    roomClock += 2000;
    ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
        if (isPools(n))
            for (const auto& [given, pool] :
                 n.reply()->get(keys::SpinTournamentExtendedInfo::allPossiblePrizePools))
                pools.push_back(pool);
        return isPools(n);
    }));
    EXPECT_EQ(pools, (std::vector<std::int64_t>{400, 600, 1000, 2000, 5000}));
    roomClock += 1000;
    ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
        if (n.kind() != ntTournamentSitDown)
            return false;
        table = n.objectId();
        return model->tablesStore().getTablePermanentInfo(table).tour == games[0];
    }));
    const Zevaz::CTournamentInfoEx drawn = store.getTournamentInfo(games[0]);
    EXPECT_EQ(drawn.prizeDistribution, 'P');
    EXPECT_NE(std::find(pools.begin(), pools.end(), drawn.spinTotalPrizeAmount), pools.end())
        << drawn.spinTotalPrizeAmount;
    EXPECT_EQ(model->tablesStore().getTablePermanentInfo(table).seats, 3u);
    model->tableRequests().requestSubscribeTable(table, 0, "", this);
    std::set<std::int32_t> kinds;
    std::vector<Zevaz::CTableEvent> events;
    const std::int64_t prize =
        playToItsEnd(*model, table, games[0], 3, drawn.spinTotalPrizeAmount, kinds, 1, &events);
    ASSERT_GE(prize, 0);
    EXPECT_EQ(room->balance('R'), 250000 - 2 * 200 + prize);
    // His table tells him his end once: out in his place (in the last hand too), or the winner
    // with the pool. The places may come before the words, which follow them.
    const auto isEnd = [&](const Zevaz::CTableEvent& e) {
        return e.tableId == table && (e.eventType == 5 || e.eventType == 8);
    };
    ASSERT_TRUE(eventually([&] {
        for (const auto& n : take(*model))
            if (n->kind() == ntMessage && n->reply() &&
                n->reply()->typeId() == keys::TableEvent::event.typeId)
                events.push_back(n->reply()->get(keys::TableEvent::event));
        return std::any_of(events.begin(), events.end(), isEnd);
    }));
    std::int32_t place = 0;
    for (const Zevaz::CPlayerInTournamentInfo& p : store.getPlayers(games[0]))
        if (p.id == 1000)
            place = p.place;
    std::vector<std::string> told;
    for (const Zevaz::CTableEvent& e : events)
        if (isEnd(e))
            told.push_back(std::to_string(e.eventType) + " " + e.text.c_str());
    const std::string pool = std::to_string(drawn.spinTotalPrizeAmount / 100) + ".00";
    EXPECT_EQ(
        told,
        std::vector<std::string>{
            place == 1 ? "5 Congratulations! You finished the tournament in place 1 "
                         "and won $" +
                             pool + "."
                       : "8 You are out of the tournament in place " + std::to_string(place) + "."})
        << prize;
}

// A spin-and-go left before its seats fill gives the price back; the room's player who sat
// down stays for the next one to come, and the game waits: nothing is drawn or started.
TEST_F(LocalRoomPlay, ASpinAndGoLeftBeforeItFillsGivesThePriceBackAndWaits) {
    auto model = connect(room->lobbyPort(), certificates.caPem);
    logIn(*model);
    seen.clear();
    model->tournamentRequests().requestRegisterInSpinTournaments(500, 1, 'R', this);
    std::uint32_t game = 0;
    ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
        namespace r = keys::RegisterInSpinTournamentsResponse;
        if (n.kind() != ntResponse || !n.reply() || n.reply()->typeId() != r::srcMsgId.typeId)
            return false;
        for (const auto& [given, id] : n.reply()->get(r::tournamentIdxs))
            game = id;
        return true;
    }));
    ASSERT_NE(game, 0u);
    EXPECT_EQ(room->balance('R'), 250000 - 500);
    CTournamentsStore& store = model->tournamentsStore();
    const auto registeredNow = [&](std::uint32_t count) {
        return eventually([&] {
            model->lobbyRequests().requestTournamentsList(0, this);
            return waitForKind(*model, ntTournamentsListUpdated) &&
                   store.getTournamentInfo(game).numRegistered == count;
        });
    };
    roomClock += 2000;
    ASSERT_TRUE(registeredNow(2));
    model->tournamentRequests().requestUnregisterInTournament(game, 0, this);
    ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
        return n.kind() == ntResponse && n.request() && n.request()->typeId() == 46 && n.reply() &&
               n.reply()->typeId() == mtResult && n.reply()->get(keys::Result::resultCode) == 0;
    }));
    EXPECT_EQ(room->balance('R'), 250000);
    ASSERT_TRUE(registeredNow(1));
    // The seats' time passes: the game waits with its one player.
    roomClock += 60000;
    ASSERT_TRUE(registeredNow(1));
    EXPECT_EQ(store.getTournamentInfo(game).state, 'G');
    EXPECT_FALSE(store.getTournamentInfo(game).playerRegistered);
    EXPECT_TRUE(std::none_of(seen.begin(), seen.end(), [](const auto& n) {
        return n->kind() == ntTournamentSitDown ||
               (n->kind() == ntMessage && n->reply() && n->reply()->typeId() == 384);
    }));
}

TEST_F(LocalRoomPlay, RebuyTournamentSellsRebuysAndAsksAboutAnUnaffordableAddOn) {
    startRoom(1000000);
    auto model = connect(room->lobbyPort(), certificates.caPem);
    logIn(*model);
    model->lobbyRequests().requestTournamentsList(0, this);
    ASSERT_TRUE(waitForKind(*model, ntTournamentsListUpdated));
    EXPECT_NE(model->tournamentsStore().getTournamentInfo(kRoomSitAndGoId).tournamentFlags &
                  Zevaz::tournament_flags::kRebuys,
              0u);
    const std::uint32_t table = seatedAt(*model, kRoomSitAndGoId);
    ASSERT_NE(table, 0u);
    CTournamentsStore& store = model->tournamentsStore();
    const auto status = [&] { return store.getEntryStatus(kRoomSitAndGoId, 0); };
    const auto level = [&] { return store.getLevelInfo(kRoomSitAndGoId); };
    // The first level, of five minutes, with the add-on break told for its end.
    ASSERT_TRUE(eventually([&] {
        take(*model);
        return level().receivedAt != 0;
    }));
    EXPECT_EQ(level().level, 0);
    EXPECT_EQ(level().levelTime, 300);
    EXPECT_EQ(level().breakTime, 300);
    EXPECT_EQ(level().resumeTime, 300 + 180);
    // The record tells the length of the break the room takes (its details may come after
    // the level).
    const auto breakLength = static_cast<std::uint32_t>(level().resumeTime - level().breakTime);
    EXPECT_TRUE(eventually([&] {
        take(*model);
        return store.getTournamentInfo(kRoomSitAndGoId).brTime == breakLength;
    })) << store.getTournamentInfo(kRoomSitAndGoId).brTime;
    // The first hand, the demo player's turns timed out on the room's clock, then the break.
    ASSERT_TRUE(eventually([&] {
        take(*model);
        if (room->handsCompleted(table) == 0)
            roomClock += 31000;
        return status().isAddonPeriodActive;
    }));
    EXPECT_TRUE(status().isRebuyPeriodActive);
    EXPECT_TRUE(status().rebuyAllowedPersonal);
    EXPECT_TRUE(status().addonAllowedPersonal);
    EXPECT_EQ(status().numberOfRebuyAllowed, 3);
    EXPECT_EQ(store.getTournamentInfo(kRoomSitAndGoId).rebuyHiChipsAmountThreshold, 600);
    // In the break the level tells the time to play again.
    EXPECT_TRUE(eventually([&] {
        take(*model);
        return level().resumeTime == 180;
    }));
    EXPECT_EQ(level().breakTime, 0);

    const auto answer = [&](std::int32_t type) {
        const std::int64_t chips = room->chipsAt(table);
        const std::int64_t balance = room->balance('R');
        seen.clear();
        model->tournamentRequests().requestRebuy(kRoomSitAndGoId, 0, type, this);
        const bool answered = waitForNotification(*model, [type](const CNotification& n) {
            return (n.kind() == ntTournamentRebuyDone || n.kind() == ntTournamentRebuyFailed ||
                    n.kind() == ntTournamentRebuyNotAllowed) &&
                   n.intParam() == type;
        });
        EXPECT_TRUE(answered);
        return std::tuple{answered ? seen.back()->kind() : -1, room->chipsAt(table) - chips,
                          balance - room->balance('R')};
    };
    EXPECT_EQ(answer('R'),
              std::make_tuple(ntTournamentRebuyDone, std::int64_t{300}, std::int64_t{1000}));
    EXPECT_TRUE(eventually([&] {
        take(*model);
        return status().numberOfRebuyAllowed == 2;
    }));
    EXPECT_EQ(answer('A'),
              std::make_tuple(ntTournamentRebuyNotAllowed, std::int64_t{0}, std::int64_t{0}));
    // Declined, the add-on is offered no more.
    model->tournamentRequests().requestTournamentPlayerCommand(kRoomSitAndGoId, 0, 6, this);
    EXPECT_TRUE(eventually([&] {
        take(*model);
        return !status().addonAllowedPersonal;
    }));
    EXPECT_EQ(answer('A'),
              std::make_tuple(ntTournamentRebuyFailed, std::int64_t{0}, std::int64_t{0}));

    // The break ends on the room's clock: no rebuy any more, and the next hand is dealt.
    roomClock += 3 * 60 * 1000;
    EXPECT_TRUE(eventually([&] {
        take(*model);
        if (room->handsCompleted(table) < 2)
            roomClock += 31000;
        return !status().isAddonPeriodActive && !status().isRebuyPeriodActive &&
               !status().rebuyAllowedPersonal && room->handsCompleted(table) >= 2;
    }));
    // No break is ahead any more.
    EXPECT_EQ(level().breakTime, 0);
    EXPECT_EQ(level().resumeTime, 0);
    EXPECT_EQ(answer('R'),
              std::make_tuple(ntTournamentRebuyFailed, std::int64_t{0}, std::int64_t{0}));
}

// The room's rummy rebuy tournament: the demo player is seated at a rummy table of its own, the
// room takes his automatic rebuy and add-on choices while it sells rebuys, and sells him a
// double rebuy below the threshold.
TEST_F(LocalRoomPlay, RummyRebuyTournamentTakesTheAutomaticChoicesAndSellsADoubleRebuy) {
    auto model = connect(room->lobbyPort(), certificates.caPem);
    logIn(*model);
    model->lobbyRequests().requestTournamentsList(0, this);
    ASSERT_TRUE(waitForKind(*model, ntTournamentsListUpdated));
    CTournamentsStore& store = model->tournamentsStore();
    const Zevaz::CTournamentInfoEx listed = store.getTournamentInfo(kRoomRummyRebuyId);
    EXPECT_EQ(listed.GT, 'A');
    EXPECT_EQ(listed.tournamentFlags &
                  (Zevaz::tournament_flags::kRebuys | Zevaz::tournament_flags::kDoubleRebuys |
                   Zevaz::tournament_flags::kAddOn),
              Zevaz::tournament_flags::kRebuys | Zevaz::tournament_flags::kDoubleRebuys |
                  Zevaz::tournament_flags::kAddOn);
    const std::uint32_t table = seatedAt(*model, kRoomRummyRebuyId);
    ASSERT_NE(table, 0u);
    EXPECT_EQ(model->tablesStore().getTablePermanentInfo(table).GT, 'A');
    const auto status = [&] { return store.getEntryStatus(kRoomRummyRebuyId, 0); };
    model->tournamentRequests().requestPlayerInTournamentStatus(kRoomRummyRebuyId, 0, this);
    ASSERT_TRUE(eventually([&] {
        take(*model);
        return status().rebuyAllowedPersonal;
    }));
    EXPECT_EQ(status().numberOfRebuyAllowed, 3);
    // Rebuys are sold until the end of the add-on break the level announces: a level of five
    // minutes, then the break's three.
    EXPECT_EQ(status().secondsToRebuyPeriodEnd, 300 + 180);

    // Each command's answer: done (kind 44) or refused (45).
    const auto command = [&](std::uint32_t code) {
        seen.clear();
        model->tournamentRequests().requestTournamentPlayerCommand(kRoomRummyRebuyId, 0, code,
                                                                   this);
        const bool answered = waitForNotification(*model, [code](const CNotification& n) {
            return (n.kind() == ntTournamentCommandDone || n.kind() == ntTournamentCommandFailed) &&
                   n.intParam() == static_cast<std::int32_t>(code);
        });
        EXPECT_TRUE(answered) << code;
        return answered ? seen.back()->kind() : -1;
    };
    const struct {
        std::uint32_t code;
        std::int32_t kind;
    } choices[] = {
        {1, ntTournamentCommandDone},    // automatic rebuy on
        {2, ntTournamentCommandDone},    // automatic double rebuy on
        {3, ntTournamentCommandDone},    // off
        {4, ntTournamentCommandDone},    // automatic add-on on
        {5, ntTournamentCommandDone},    // off
        {6, ntTournamentCommandFailed},  // no add-on to decline before the break
    };
    for (const auto& c : choices)
        EXPECT_EQ(command(c.code), c.kind) << c.code;

    const std::int64_t chips = room->chipsAt(table);
    const std::int64_t balance = room->balance('R');
    seen.clear();
    model->tournamentRequests().requestRebuy(kRoomRummyRebuyId, 0, '2', this);
    ASSERT_TRUE(waitForNotification(*model, [](const CNotification& n) {
        return n.kind() == ntTournamentRebuyDone || n.kind() == ntTournamentRebuyFailed ||
               n.kind() == ntTournamentRebuyNotAllowed;
    }));
    EXPECT_EQ(seen.back()->kind(), ntTournamentRebuyDone);
    EXPECT_EQ(balance - room->balance('R'), 2000);
    // Bought during a hand, the chips are his once it is over.
    EXPECT_TRUE(eventually([&] {
        take(*model);
        if (room->chipsAt(table) - chips != 600)
            roomClock += 31000;
        return room->chipsAt(table) - chips == 600;
    }));
    EXPECT_TRUE(eventually([&] {
        take(*model);
        return status().numberOfRebuyAllowed == 1;
    }));
}

// The rebuy sit-and-go: all in at each turn of the first hand, the demo player loses his chips
// while rebuys are sold. He is not out: his seat is kept at no chips and his entry's status asks
// him to rebuy (three rebuys left); his rebuy brings the starting chips and asks no more.
TEST_F(LocalRoomPlay, RebuyTournamentAsksAPlayerOutOfChipsToRebuy) {
    startRoom(1000000);
    auto model = connect(room->lobbyPort(), certificates.caPem);
    logIn(*model);
    const std::uint32_t table = seatedAt(*model, kRoomSitAndGoId);
    ASSERT_NE(table, 0u);
    CTournamentsStore& store = model->tournamentsStore();
    const auto status = [&] { return store.getEntryStatus(kRoomSitAndGoId, 0); };
    std::pair<std::uint32_t, std::size_t> actedOn{0, 0};
    CStallPush stalls(roomClock, 31000);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool asked = false;
    while (!asked && room->handsCompleted(table) < 1 &&
           std::chrono::steady_clock::now() < deadline) {
        take(*model);
        asked = status().awaitingPlayerRebuyAddonDecision;
        allInAtHisTurn(*model, table, actedOn);
        stalls.check(room->handsCompleted(table));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // His seat as the table shows it: taken, and its chips.
    const auto ownSeat = [&]() -> std::optional<std::int64_t> {
        const std::uint32_t key = model->tablesStore().findGameKey(table, 0, false);
        const Zevaz::CGameStatePtr state = model->gamesStore().lastState(key, false);
        if (!state || state->clientIdx >= state->seats.size())
            return std::nullopt;
        return state->seats[state->clientIdx].stack + state->seats[state->clientIdx].bet;
    };
    ASSERT_TRUE(eventually([&] {
        take(*model);
        return status().awaitingPlayerRebuyAddonDecision;
    })) << "the demo player kept chips after the first hand: "
        << ownSeat().value_or(-1);
    EXPECT_EQ(ownSeat(), std::optional<std::int64_t>(0));
    EXPECT_TRUE(status().rebuyAllowedPersonal);
    EXPECT_EQ(status().numberOfRebuyAllowed, 3);
    std::vector<Zevaz::CPlayerInTournamentInfo> entries;
    store.getPlayerEntries(kRoomSitAndGoId, model->currentPlayerId(), entries);
    for (const auto& entry : entries)
        EXPECT_LT(entry.place, 0) << "placed " << entry.place;

    seen.clear();
    model->tournamentRequests().requestRebuy(kRoomSitAndGoId, 0, 'R', this);
    ASSERT_TRUE(waitForNotification(*model, [](const CNotification& n) {
        return n.kind() == ntTournamentRebuyDone || n.kind() == ntTournamentRebuyFailed ||
               n.kind() == ntTournamentRebuyNotAllowed;
    }));
    EXPECT_EQ(seen.back()->kind(), ntTournamentRebuyDone);
    EXPECT_TRUE(eventually([&] {
        take(*model);
        return !status().awaitingPlayerRebuyAddonDecision && status().numberOfRebuyAllowed == 2 &&
               ownSeat() == std::optional<std::int64_t>(300);
    })) << ownSeat().value_or(-1);
}

// The sit-and-go as a re-entry tournament: the demo player goes all in until his entry is out;
// the room then places it, offers the re-entry in its status and tells the table; his second
// entry, for another buy-in, is seated at the table, whose game goes on as that entry's, and no
// third entry is offered.
TEST_F(LocalRoomPlay, ReEntryTournamentSeatsTheSecondEntryOfAPlayerWhoIsOut) {
    startRoom(0, true);
    auto model = connect(room->lobbyPort(), certificates.caPem);
    logIn(*model);
    model->lobbyRequests().requestTournamentsList(0, this);
    ASSERT_TRUE(waitForKind(*model, ntTournamentsListUpdated));
    CTournamentsStore& store = model->tournamentsStore();
    const Zevaz::CTournamentInfoEx listed = store.getTournamentInfo(kRoomSitAndGoId);
    EXPECT_NE(listed.tournamentFlags & Zevaz::tournament_flags::kReEntry, 0u);
    EXPECT_EQ(listed.maxEntries, 2u);
    EXPECT_NE(listed.reEntryTimeLimit, 0u);
    model->tournamentRequests().requestRegisterInTournament(kRoomSitAndGoId, 0, "", 0, this);
    ASSERT_TRUE(waitForKind(*model, ntTournamentSitDown));
    const std::uint32_t table = seen.back()->objectId();
    model->tableRequests().requestSubscribeTable(table, 0, "", this);
    const auto status = [&](std::uint32_t entry) {
        return store.getEntryStatus(kRoomSitAndGoId, entry);
    };

    // All in at each turn of his until the entry is out.
    std::pair<std::uint32_t, std::size_t> actedOn{0, 0};
    CStallPush stalls(roomClock, 31000);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool out = false;
    while (!out && std::chrono::steady_clock::now() < deadline) {
        take(*model);
        out = status(0).reEntryAllowedPersonal;
        allInAtHisTurn(*model, table, actedOn);
        stalls.check(room->handsCompleted(table));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(out) << "the demo player's entry never went out";
    EXPECT_TRUE(status(0).isReEntryPeriodActive);
    EXPECT_GT(status(0).secondsToReEntryPeriodEnd, 0);
    ASSERT_TRUE(eventually([&] {
        take(*model);
        return model->tournamentQueries().countPlayerEntriesInTournament(kRoomSitAndGoId) == 1u;
    }));
    std::vector<Zevaz::CPlayerInTournamentInfo> entries;
    store.getPlayerEntries(kRoomSitAndGoId, model->currentPlayerId(), entries);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_GT(entries[0].place, 1);
    EXPECT_EQ(room->balance('R'), 250000 - 1100);

    // The second entry: paid, seated at the same table, the game as it sees it.
    seen.clear();
    model->tournamentRequests().requestRegisterInTournament(kRoomSitAndGoId, 1, "", 0, this);
    ASSERT_TRUE(waitForNotification(*model, [](const CNotification& n) {
        return n.kind() == ntTournamentSitDown && n.uintParam() == 1;
    }));
    EXPECT_EQ(seen.back()->objectId(), table);
    EXPECT_EQ(room->balance('R'), 250000 - 2 * 1100);
    EXPECT_TRUE(eventually([&] {
        take(*model);
        const std::uint32_t key = model->tablesStore().findGameKey(table, 1, false);
        const Zevaz::CGameStatePtr state = model->gamesStore().lastState(key, false);
        return key != 0 && state && state->clientIdx != kNoSeat &&
               state->seats[state->clientIdx].stack + state->seats[state->clientIdx].bet == 300;
    }));
    EXPECT_TRUE(eventually([&] {
        take(*model);
        return model->tournamentQueries().countPlayerEntriesInTournament(kRoomSitAndGoId) == 2u &&
               !status(1).reEntryAllowedPersonal;
    }));
}

// The scheduled tournament: registering takes its buy-in and fee and starts nothing; at its
// hour on the room's clock the room's players fill a table of nine beside the demo player, and
// it is played to its places with the guaranteed prize pool, far above the buy-ins, shared.
TEST_F(LocalRoomPlay, ScheduledTournamentStartsAtItsHourAndSharesTheGuarantee) {
    auto model = connect(room->lobbyPort(), certificates.caPem);
    registerForTheScheduledTournament(*model);
    if (HasFatalFailure())
        return;
    roomClock += 3600 * 1000 - 1;
    model->lobbyRequests().requestTournamentsList(0, this);
    ASSERT_TRUE(waitForKind(*model, ntTournamentsListUpdated));
    CTournamentsStore& store = model->tournamentsStore();
    EXPECT_EQ(store.getTournamentInfo(kRoomScheduledId).state, 'G');
    EXPECT_EQ(store.getTournamentInfo(kRoomScheduledId).numRegistered, 1u);

    seen.clear();
    roomClock += 1;
    ASSERT_TRUE(waitForKind(*model, ntTournamentSitDown));
    const std::uint32_t table = seen.back()->objectId();
    const auto info = model->tablesStore().getTablePermanentInfo(table);
    EXPECT_EQ(info.tour, kRoomScheduledId);
    EXPECT_EQ(info.seats, 9u);
    model->tableRequests().requestSubscribeTable(table, 0, "", this);
    std::set<std::int32_t> kinds;
    std::vector<Zevaz::CTableEvent> events;
    const std::int64_t demoPrize =
        playToItsEnd(*model, table, kRoomScheduledId, 9, 100000, kinds, 2, &events);
    expectHisEndTold(*model, table, kRoomScheduledId, events);
    ASSERT_GE(demoPrize, 0);
    EXPECT_EQ(store.getTournamentInfo(kRoomScheduledId).numRegistered, 9u);
    EXPECT_EQ(room->balance('R'), 250000 - 5500 + demoPrize);
}

// The freeroll takes no money for its entry; at its hour it is played to its places like the
// scheduled tournament, its prize pool the room's own.
TEST_F(LocalRoomPlay, TheFreerollTakesNothingAndPaysTheRoomsPool) {
    auto model = connect(room->lobbyPort(), certificates.caPem);
    logIn(*model);
    model->lobbyRequests().requestTournamentsList(0, this);
    ASSERT_TRUE(waitForKind(*model, ntTournamentsListUpdated));
    model->tournamentRequests().requestRegisterInTournament(kRoomFreerollId, 0, "", 0, this);
    ASSERT_TRUE(waitForKind(*model, ntPlayerTournamentsUpdated));
    EXPECT_TRUE(model->tournamentQueries().isRegisteredInTournament(kRoomFreerollId));
    EXPECT_EQ(room->balance('R'), 250000);
    seen.clear();
    roomClock += 3600 * 1000;
    ASSERT_TRUE(waitForKind(*model, ntTournamentSitDown));
    const std::uint32_t table = seen.back()->objectId();
    EXPECT_EQ(model->tablesStore().getTablePermanentInfo(table).tour, kRoomFreerollId);
    model->tableRequests().requestSubscribeTable(table, 0, "", this);
    std::set<std::int32_t> kinds;
    std::vector<Zevaz::CTableEvent> events;
    const std::int64_t demoPrize =
        playToItsEnd(*model, table, kRoomFreerollId, 9, 10000, kinds, 2, &events);
    expectHisEndTold(*model, table, kRoomFreerollId, events);
    ASSERT_GE(demoPrize, 0);
    EXPECT_EQ(room->balance('R'), 250000 + demoPrize);
}

// Without the demo player the scheduled tournament still starts at its hour, and he hears
// nothing of its table.
TEST_F(LocalRoomPlay, ScheduledTournamentStartsWithoutTheDemoPlayer) {
    auto model = connect(room->lobbyPort(), certificates.caPem);
    logIn(*model);
    roomClock += 3600 * 1000;
    CTournamentsStore& store = model->tournamentsStore();
    ASSERT_TRUE(eventually([&] {
        model->lobbyRequests().requestTournamentsList(0, this);
        return waitForKind(*model, ntTournamentsListUpdated) &&
               store.getTournamentInfo(kRoomScheduledId).state == 'R';
    }));
    EXPECT_EQ(store.getTournamentInfo(kRoomSitAndGoId).state, 'G');
    EXPECT_FALSE(model->tournamentQueries().isRegisteredInTournament(kRoomScheduledId));
    for (const auto& n : seen)
        EXPECT_TRUE(n->kind() != ntTournamentStarted && n->kind() != ntTournamentSitDown)
            << n->kind();
    EXPECT_EQ(room->balance('R'), 250000);
}

// The program: certificates made at its first start into its folder, the client verifying
// the room with that authority, the tables list; a second start reuses the certificates.
TEST_F(LocalRoomPlay, ProgramStartsWithItsOwnCertificates) {
    const std::string folder = dir.file("program");
    const char* const program = vztest::inBuild(VZ_LOCALROOM_PROGRAM);  // not after the fork
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        const std::string out = dir.file("out" + std::to_string(start) + ".txt");
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::freopen(out.c_str(), "w", stdout);
            ::execl(program, "localroom", "--folder", folder.c_str(), "--lobby-port", "0",
                    "--game-port", "0", "--pace-ms", "0", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int lobbyPort = 0;
        const bool ready = eventually([&] {
            std::ifstream in(out);
            std::string line;
            while (std::getline(in, line)) {
                std::sscanf(line.c_str(), "localroom: lobby 127.0.0.1:%d", &lobbyPort);
                if (line == "localroom: ready")
                    return true;
            }
            return false;
        });
        EXPECT_TRUE(ready);
        std::ifstream caFile(folder + "/ca.pem");
        const std::string caPem((std::istreambuf_iterator<char>(caFile)),
                                std::istreambuf_iterator<char>());
        if (ready && lobbyPort > 0) {
            auto model = connect(lobbyPort, caPem);
            logIn(*model);
            readTables(*model);
        }
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
}

TEST(RoomCertificates, MadeOnceAndKeptPrivate) {
    CTempDir dir("vz-roomcerts-");
    const CRoomCertificates first = ensureRoomCertificates(dir.file("certs"));
    EXPECT_NE(first.caPem.find("BEGIN CERTIFICATE"), std::string::npos);
    EXPECT_NE(first.serverPem.find("PRIVATE KEY"), std::string::npos);
    EXPECT_EQ(first.caPem.find("PRIVATE KEY"), std::string::npos) << "the authority's key goes";
    struct stat info {};
    ASSERT_EQ(::stat(dir.file("certs/server.pem").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(ensureRoomCertificates(dir.file("certs")).serverPem, first.serverPem);
    // A damaged file is made again.
    std::ofstream(dir.file("certs/server.pem")) << "garbage";
    EXPECT_NE(ensureRoomCertificates(dir.file("certs")).serverPem, first.serverPem);
}

}  // namespace play
}  // namespace vztest
