#pragma once

// A small room on 127.0.0.1 that the client can use as it uses a real one: a lobby server and one
// game server (also the application server) over TLS, speaking only the client's own protocol. The
// lobby greets, configures and logs in the demo account and tells the client its game server; the
// game server lists the tables, seats the demo player, takes his actions and deals every table
// someone watches with the room's own players: poker, Chinese poker and rummy. It lists sit-and-gos
// of poker and of rummy, which the room's players fill once the demo player registers and which are
// played to their places and prizes at a table of their own (a poker and a rummy one sell rebuys
// and an add-on in a break after the first hand; one is heads-up), a scheduled tournament and a
// freeroll that take registrations and start at their hour on the room's clock, each filled by the
// room's players to one table, spin-and-go games, and the demo player's club with a table of the
// room's. Started so, the first sit-and-go is a rebuy tournament too, or a re-entry tournament
// whose player, once out, is offered a second entry at its table. Deterministic under the seed; the
// pace of the hands and the players' time come from the options, with a clock the caller may
// replace so that tests never wait for real time.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "game/replay/ReplayRecords.h"
#include "protocol/records/LobbyRecords.h"
#include "protocol/records/PlayerInTournament.h"
#include "protocol/records/PlayerRecords.h"
#include "protocol/records/PrizeDistribution.h"
#include "protocol/records/TablePlayers.h"
#include "tests/support/room/RoomHistory.h"
#include "tests/support/room/RoomLimits.h"
#include "tests/support/room/RoomReport.h"
#include "tests/support/room/RoomScript.h"
#include "tests/support/room/TableDealer.h"
#include "tests/support/testroom/TestRoom.h"

namespace vztest {

struct CLocalRoomOptions {
    std::uint64_t seed = 1;
    // Between two steps of a hand (0: as fast as the room's thread goes); the pause after a
    // hand's results is three steps.
    std::chrono::milliseconds pace{0};
    // A human player's time to act; then he checks or folds.
    std::chrono::milliseconds turnTime{std::chrono::seconds(30)};
    std::string demoPassword = "demo";
    // The server certificate and its key (PEM); the room's own certificates in a program.
    kel::base::CStringUtf8 serverPem;
    // The game server's own certificate and key (PEM) when they are not the lobby's: a room
    // whose game server alone the client refuses.
    kel::base::CStringUtf8 gameServerPem;
    int lobbyPort = 0;  // 0: ephemeral
    int gamePort = 0;
    // Hands each table deals at most (0: no limit).
    std::uint32_t handLimit = 0;
    // Where the game ids of every table start within its own range (below 100000): a room
    // started again goes on with ids it never gave, as a real room's do, so a client still
    // holding the last run's games follows the new ones.
    std::uint32_t firstGameOffset = 0;
    // Where the demo player's stored options are kept between the room's runs, as a room keeps
    // them; empty: only while the room runs.
    std::string playerOptionsFile;
    // What the room tells whoever runs it, a line at a time (the program prints it).
    std::function<void(const std::string&)> say;
    // Milliseconds of a steady clock; a steady clock when empty.
    std::function<std::int64_t()> now;
    // When the scheduled tournament starts, after the room's start on its clock: the hour
    // between the room's time and the start it lists.
    std::chrono::milliseconds scheduledStart{std::chrono::hours(1)};
    bool record = false;  // keep every received message (tests)
    // The room's clock against the real UTC time, in seconds: the time the lobby tells its
    // clients (a wrong room clock for tests; a client warns of a difference of over 15 min).
    std::int32_t clockOffsetSeconds = 0;
    // The base address of the room's web site, given to the client as its cashier's and its
    // banner places' settings ("CashierURL", "BannerPlaceURL"); none when empty.
    std::string cashierSite;
    // Where its support desk takes the client's messages (on the site when empty).
    std::string supportDesk;
    // A sit-down's table state goes out before its result, as a busy room may order them.
    bool stateBeforeSitResult = false;
    // Lobby chat: the lines the room has had before a player logs in, all sent at his login,
    // and a new line every second from then on (0: no lobby chat).
    std::uint32_t lobbyChatLines = 0;
    // A table whose room players fill every seat: once the demo player waits for a seat there,
    // one of them leaves and the freed seat is held for him (0: none).
    std::uint32_t fullTableId = 0;
    // The sit-and-go becomes a rebuy tournament: rebuys until the end of its add-on break,
    // which follows the first hand and in which the add-on is sold at this price (cents; 0: a
    // plain sit-and-go). The rebuy tournaments the room lists sell it at this price too (at
    // $5 when 0).
    std::int64_t addOnPrice = 0;
    // The sit-and-go lets a player who is out enter it once more while it runs: his second
    // entry is seated at its table, which deals no hand while he may still enter.
    bool reEntry = false;
    // The sit-and-go's table lets the demo player win: dealt four aces in every hand he plays,
    // against the room's players who call whatever he bets.
    bool playerWinsSitAndGo = false;
    // The room's players chat: after each hand every one seated says his own short line at
    // the table (each player keeps to his line, so a watcher can tell who said it).
    bool botChat = false;
    // The answers to requests of these types reach the client unreadable, as over a damaged
    // link: the client's handling of lost answers can be walked.
    std::set<int> unreadableAnswers;
    // Once the room has dropped its connections (dropConnections), the answers to requests of
    // these types go out cut short as well: a client's own login again after the drop, say,
    // whose first login was answered whole.
    std::set<int> unreadableAfterDrop;
    // A tournament level's length on the room's clock, as the tournaments tell it: once it is
    // over the next level's blinds are dealt from the next hand on.
    std::chrono::seconds levelTime{300};
    // At a spin-and-go the player registered in, the room's players take the other seats one
    // at a time, each this long after the one before (the first after the registration).
    std::chrono::milliseconds spinSeatTime{2000};
};

class CLocalRoom {
public:
    explicit CLocalRoom(CLocalRoomOptions options);
    ~CLocalRoom();
    CLocalRoom(const CLocalRoom&) = delete;
    CLocalRoom& operator=(const CLocalRoom&) = delete;

    int lobbyPort() const { return m_lobby->port(); }
    int gamePort() const { return m_game->port(); }
    CTestRoom& lobby() { return *m_lobby; }
    CTestRoom& game() { return *m_game; }

    // Hands dealt to the end at a table, and the chips at it now (stacks, bets and pot).
    std::uint32_t handsCompleted(std::uint32_t tableId) const;
    std::int64_t chipsAt(std::uint32_t tableId) const;
    // The rake the room took at the table so far.
    std::int64_t rakeAt(std::uint32_t tableId) const;
    // The level of the tournament played at the table (0 for the first; -1 when none is).
    std::int32_t levelAt(std::uint32_t tableId) const;
    // The demo account's balance in a money type, off the tables.
    std::int64_t balance(std::int32_t moneyType) const;
    // The nick of the demo player or of a player seated at one of the room's tables; empty for
    // an id none of them has.
    std::string nickOf(std::uint32_t playerId) const;
    // The game server drops every connection when the next table selection comes, leaving it
    // unanswered: a connection lost again before a table the client watches is subscribed.
    void cutGameAtNextSelection() { m_cutAtSelection = true; }
    // The lobby and the game server close every connection at once, as a pulled cable does;
    // the client connects again and logs in again by itself. From then on the answers in the
    // options' unreadableAfterDrop go out cut short too.
    void dropConnections();

private:
    using Session = CTestRoom::Session;
    struct CTable {
        CRoomTable script;
        std::unique_ptr<ITableDealer> dealer;
        std::set<Session> watchers;
        std::int64_t nextStepAt = 0;
        std::int64_t turnStartedAt = 0;
        // The demo player's time to act here, in milliseconds (0: the room's).
        std::int64_t turnTime = 0;
        std::uint32_t lastHuman = 0;
        // The acting player's connection went during this turn: his time runs on by the
        // room's extra time, also once he is back.
        bool turnExtended = false;
        CTableStep last;  // the table as last sent
        // The demo player's place in the waiting list: his game session (0: not waiting) and
        // since when; whether a room player was asked to leave for him; the seat held for him.
        Session waiting = 0;
        std::int64_t waitingSince = 0;
        bool playerLeaving = false;
        std::uint32_t heldSeat = Zevaz::kNoSeat;
        // Chips the demo player bought during a hand at a cash table, his once it is over.
        std::int64_t pendingChips = 0;
        // At a table of a fast-fold pool: the demo player left its hand for the pool's next
        // one, his stack with him, so his leaving the seat after the hand pays nothing.
        bool movedOn = false;
        // Players who left during the hand: their seats are held until it ends, and the
        // table's state marks their entries as left meanwhile.
        std::set<std::uint32_t> leftDuringHand;
        std::uint32_t dealtSaid = 0;  // the last hand whose cards for him were told
        // The hand being dealt as the players' statistics count it: who is dealt in, who put
        // money in before the board of his own will, and who raised then.
        struct CHandCount {
            std::uint32_t gameId = 0;
            bool boardDealt = false;
            bool counted = false;
            std::set<std::uint32_t> dealt;
            std::set<std::uint32_t> voluntary;
            std::set<std::uint32_t> raised;
        } hand;
    };

    void setUpLobby();
    void setUpGame();

    // ---- fast-fold pools (LocalRoomFastFold.cpp); all under m_mutex ----
    // The pool the lobby lists (its hands are dealt at its tables).
    static bool isPool(const CTable& table);
    // The table an entry of the demo player plays at: at a pool, the pool's table he sits at
    // now (nullptr when none); any other table is itself.
    CTable* playedAt(CTable& table, std::uint32_t entry);
    // The record the lobby lists: a pool's players are those at its tables.
    Zevaz::CTableInfo listedInfo(const CTable& table) const;
    // What a pool's watcher sees before he sits: its empty table, for his entry.
    void sendPoolView(const CTable& pool, Session session, std::uint32_t entry);
    void sendPoolTableState(const CTable& pool, Session session, const Zevaz::CMessage* request);
    // SelectTable at a pool: the go-to, the pool's players and the entry's table.
    void selectPool(CTable& pool, Session session, const Zevaz::CMessage& request);
    // SitDown at a pool for an entry without a seat: the buy-in is taken and the entry sits at
    // the pool's next table; the refusal's text, empty when seated.
    std::string sitAtPool(CTable& pool, Session session, const Zevaz::CMessage& request,
                          CTable** seatedAt);
    // The pool's table an entry goes to next: the next one between hands with a free seat, else
    // one in a hand (he joins the next); nullptr when none has a seat.
    CTable* nextPoolTable(std::uint32_t poolId);
    // A step of a pool's table as the demo player's entry there sees it: the pool's id and his
    // entry, the table that dealt it.
    void showAsPool(const CTable& table, Zevaz::CMessage& message) const;
    // After a step at a pool's table: once the demo player is out of the hand (he folded) or
    // the hand is over, he goes to the pool's next hand at once.
    void followPool(CTable& table, const CTableStep& step);
    void moveOn(CTable& from, std::uint32_t entry);
    // The entry leaves the pool, folding the hand he plays: his stack comes back at once.
    void leavePool(CTable& pool, std::uint32_t entry, bool unsubscribe, Session session);
    // Tells whoever runs the room the balance a player who left a pool has (dollars).
    void sayPoolBalance(std::int32_t moneyType);
    // The entry of the demo player seated at a pool's table; -1 when none.
    std::int64_t entryAt(const CTable& table) const;
    std::uint32_t poolEntriesOf(std::uint32_t poolId) const;
    // The searches for a player's tables by nick and the players' statistics (lobby).
    void setUpPlayerServices();
    // Counts a step of a hand into its players' statistics; under m_mutex.
    void countStatistics(CTable& table, const CTableStep& step);
    // The tournaments list (on both servers), registration and the club (on the lobby).
    void setUpTournamentsAndClub(CTestRoom& room);
    // Registers the demo player and takes the buy-in; false when closed, full or unaffordable.
    // Under m_mutex.
    bool registerDemo(std::uint32_t tournamentId);
    // Seats the demo player's next entry in the running re-entry tournament whose entry he lost,
    // for the buy-in, and tells his game sessions; false when the tournament offers him none.
    // Under m_mutex.
    bool reEnterDemo(std::uint32_t tournamentId, std::uint32_t entry);
    // Cancels the demo player's entry and gives the buy-in back; the reason when it cannot
    // (not registered, started), else nullptr. Under m_mutex.
    const char* unregisterDemo(std::uint32_t tournamentId, std::uint32_t entry);
    // A tournament at its start (the sit-and-go once the demo player registered, the scheduled
    // one at its hour): the room's players fill one table of `entrants` beside the demo player
    // if he registered; it starts and seats everyone at the table on the game server. The demo
    // player hears of it on lobbySession. Under m_mutex.
    void startTournament(Zevaz::CTournamentInfo& tournament, Session lobbySession,
                         std::uint32_t entrants);
    // Spin-and-go: the registration by buy-in for a number of games (lobby), each game a
    // tournament of three seats that the room's players fill; once full the room draws its
    // prize pool, tells it with the pools it could have been, and starts it a moment after.
    void setUpSpins();
    // Registers the demo player in up to count spin-and-go games of the price, a new game of
    // that level listed for each one that none waits for; the games' ids. Under m_mutex.
    std::vector<std::uint32_t> registerInSpins(std::int32_t moneyType, std::int64_t price,
                                               std::uint32_t count, Session lobbySession);
    // Seats the room's players whose time has come at the spin-and-go games the demo player
    // waits in, draws the prize of a full one and starts those drawn. Under m_mutex.
    void fillSpins(std::int64_t now);
    void drawSpinPool(Zevaz::CTournamentInfo& spin);
    // The prize pool of a tournament of that many entries: a spin-and-go's drawn pool (0 until
    // drawn), else the buy-ins or the guarantee when they fall short of it; and its shares by
    // place, in percent. Under m_mutex.
    std::int64_t poolOf(const Zevaz::CTournamentInfo& tournament, std::int64_t entries) const;
    static std::vector<std::int64_t> sharesOf(const Zevaz::CTournamentInfo& tournament);
    // What the add-on costs at the room's rebuy tournaments.
    std::int64_t addOnPrice() const;
    // The tournament's details as the room tells them now, a spin-and-go's drawn pool in them.
    // Under m_mutex.
    Zevaz::CTournamentInfoEx detailsNow(const Zevaz::CTournamentInfo& tournament) const;
    // The demo player's end at the winner's place: his place and prize at his table.
    // Under m_mutex.
    void demoWon(const CTable& table, const Zevaz::CPlayerInTournamentInfo& entry,
                 bool afterTheHand);
    // A table's event to the demo player's game sessions: at once, or once the hand just over
    // has had its time to be shown (the tournament's end at his table comes after the hand
    // that decided it). Under m_mutex.
    void tellAtTable(const Zevaz::CTableEvent& event, bool afterTheHand);
    // The table events whose hand has had its time. Under m_mutex.
    void tellDueTableEvents(std::int64_t now);
    // The tournament's details, tables and entries as its lobby shows them
    // (GetLobbyTournamentInfo), and its prizes by place (TournamentPrizeDistributionRequest); on
    // both servers.
    void setUpTournamentLobby(CTestRoom& room);
    // The tournament's details, tables and entries into a LobbyTournamentInfo, as the player
    // (the demo player or another) sees them. Under m_mutex.
    void fillLobbyInfo(Zevaz::CMessage& info, const Zevaz::CTournamentInfo& t, bool demo);
    // After the demo player's registration or unregistration: the tournament's fresh details to
    // his lobby session, while it still registers. Under m_mutex.
    void sendRegistrationChange(CTestRoom& room, Session session, std::uint32_t tournamentId);
    // What each place of the tournament pays. Under m_mutex.
    std::vector<Zevaz::CTournamentPrizeDistribution> prizesOf(
        const Zevaz::CTournamentInfo& tournament) const;
    // Starts the scheduled tournaments whose hour has come. Under m_mutex.
    void startDueTournaments(std::int64_t now);
    // After a tournament hand: players without chips leave with their places, blinds rise, and
    // the last player standing ends it with places and prizes. Under m_mutex.
    void afterTournamentHand(CTable& table);
    struct CRunningTournament;
    // Tells whoever runs the room each place of the tournament just over, its prize, and the
    // demo player's balance then. Under m_mutex.
    void sayEnd(const CRunningTournament& running, const Zevaz::CTournamentInfo& spin) const;
    // The tournament with its table and every entry's place so far, to the demo player's game
    // sessions. Under m_mutex.
    void sendTournamentInfo(const CTable& table, const CRunningTournament& running,
                            const Zevaz::CTournamentInfo& tournament);
    // The demo player's entry is out while the tournament goes on: his entries, the entry's
    // status (with the re-entry he may still make) and the table's event that he is out.
    // Under m_mutex.
    void demoOut(const CTable& table, const CRunningTournament& running,
                 const Zevaz::CPlayerInTournamentInfo& entry, bool afterTheHand = false);
    // The table of a re-entry tournament waits between hands while the demo player is out with
    // an entry left and the period open on the room's clock. Under m_mutex.
    bool waitsForReEntry(const CTable& table, std::int64_t now) const;
    void toGameSessions(const Zevaz::CMessage& message);
    // For the player waiting at the table: a room player leaves a while after he joined the
    // waiting list, and the seat freed is held for him (SeatReserved). Under m_mutex.
    void offerFreedSeat(CTable& table, std::int64_t now);
    // The tournament's level as a room tells it to the demo player's game sessions: its
    // blinds and the seconds left to the next level, to the break and to the end of the
    // break. Under m_mutex.
    void sendLevel(const CRunningTournament& running);
    // Rebuys, the add-on and the decline of the add-on, with the entry's status (game server).
    void setUpRebuys();
    // The demo player's entry status in a tournament he plays: its periods and what he may buy.
    // A reply when request is given. Under m_mutex.
    void sendEntryStatus(const CTable& table, const CRunningTournament& running,
                         const Zevaz::CMessage* request);
    // The demo player, out of chips, may still rebuy: he is asked to (his entry's status
    // awaits his decision) and keeps his seat while the question lasts. Under m_mutex.
    bool asksForRebuy(CTable& table, CRunningTournament& running);
    // A rebuy question unanswered in its time, or answered by leaving the tournament: he is
    // out. Under m_mutex.
    void endDueRebuyQuestions(std::int64_t now);
    // The add-on break of a rebuy tournament begins, or ends (the periods over). Under m_mutex.
    void startAddOnBreak(CTable& table, CRunningTournament& running);
    void endAddOnBreak(CTable& table, CRunningTournament& running);
    // Ends the add-on breaks whose time is up. Under m_mutex.
    void endDueBreaks(std::int64_t now);
    // The player's limits refuse a seat at the table: the refusal told and answered to the
    // request ("a seat", "a buy-in" in the log); false when they allow it. Under m_mutex.
    bool refusedByLimits(CTestRoom& room, Session session, const Zevaz::CMessage& request,
                         const Zevaz::CTableInfo& table, const char* what);
    // The levels go by the room's clock: a level whose time is up gives way to the next one
    // at once, told to the player's tables; its blinds are dealt from the next hand on.
    // Under m_mutex.
    void advanceDueLevels(std::int64_t now);
    // Moves the tournament on to the level its clock is at; true when the level changed.
    // Under m_mutex.
    bool advanceLevel(CRunningTournament& running, std::int64_t now) const;
    // The rebuy or add-on the demo player asked for, answered as RebuyNotification's fields;
    // the chips are his at once between hands, after the hand otherwise. Under m_mutex.
    struct CRebuyAnswer {
        bool success = false;
        std::int32_t cause = 'X';
        std::string text;
    };
    CRebuyAnswer rebuy(CTable& table, CRunningTournament& running, std::int32_t type);
    // A rebuy or add-on of the player's automatic choice, bought and told to him unasked
    // (RebuyNotification); whether it was bought. Under m_mutex.
    bool buyAutomatically(CTable& table, CRunningTournament& running, std::int32_t type);
    // The tournament the demo player plays with its table; nullptr when none. Under m_mutex.
    CRunningTournament* runningOf(std::uint32_t tournamentId, CTable** table);
    CRunningTournament* ownEntry(Session session, std::uint32_t tournamentId, std::int64_t entryIdx,
                                 CTable** table);
    void run();
    void drive();
    // Sends a step to every watcher of the table, each seeing his own cards; under m_mutex.
    void broadcast(CTable& table, const CTableStep& step);
    void sendState(CTable& table, Session session, const CTableStep& step);
    void sendTableState(CTable& table, Session session, const Zevaz::CMessage* request);
    // A seated player as a table's state lists him: his chips as the lobby counts them.
    static Zevaz::CTablePlayerInfo listedPlayer(const CTable& table, std::uint32_t seatIdx,
                                                const Zevaz::CClientSeat& seat);
    void afterStep(CTable& table, const CTableStep& step);
    // The room's players' lines after a hand, to the table's watchers; under m_mutex.
    void sayAfterHand(const CTable& table, const CTableStep& step);
    // Logs that the demo player's seat at the table is free.
    void sayOffTheTable(std::uint32_t tableId);
    // The table as the player left it, to each of his game sessions: a session that left
    // hears no more of the table's hands, and its lobby would show him seated there still.
    void sendTableStateToPlayer(CTable& table);
    // Credits the demo account with the stack it took from the table.
    void payLeavers(CTable& table);
    // Adds the chips the demo player bought during the hand that is over; under m_mutex.
    void addPendingChips(CTable& table);
    // The lobby chat lines numbered from first to last (a line's number is in its text) to a
    // lobby session; under m_mutex.
    void sendLobbyChat(Session session, std::uint32_t first, std::uint32_t last);
    // The demo player's details with his balances off the tables; under m_mutex.
    std::unique_ptr<Zevaz::CMessage> userDetails() const;
    // Tells the demo player's lobby sessions his balances after they changed; under m_mutex.
    void reportBalances();
    // Keeps the report of a hand at its results, for the hand-by-number requests; under
    // m_mutex.
    // Keeps each state of a poker hand as the demo player saw it, for the replay requests; under
    // m_mutex.
    void keepReplayStep(const CTable& table, const CTableStep& step);
    // The hand history's lists (the demo player's hands, his tournaments) on the lobby.
    void setUpHistory();
    // The demo player's entry finished the tournament: his place and prize go to his history.
    // Under m_mutex.
    void keepTournamentEntry(CRunningTournament& running,
                             const Zevaz::CPlayerInTournamentInfo& entry);
    // Whether the lobby lists the table (the room's own tables, not a club's or a tournament's).
    static bool listed(const CTable& table);
    // The table's record as the room tells it now: its players, the average pot of the hands
    // dealt there (0 before the first) and, at a tournament's table, its smallest, largest and
    // average stacks in its cash amounts. Under m_mutex.
    static Zevaz::CTableInfo infoNow(const CTable& table);
    CTable* findTable(std::uint32_t tableId);
    std::uint32_t playerOf(Session session) const;
    // Whether one of the player's game sessions is still open. Under m_mutex.
    bool isConnected(std::uint32_t playerId) const;
    // The player logged in on a lobby session (0: none). Under m_mutex.
    std::uint32_t lobbyPlayerOf(Session session) const;
    std::int64_t now() const;
    // A human player's time to act, in whole seconds.
    std::uint32_t turnSeconds() const;
    // A poker table's dealer for the table the lobby lists, its hands numbered from firstGame,
    // or from the numbering it shares with other tables when given one.
    std::unique_ptr<ITableDealer> makePokerDealer(
        const Zevaz::CTableInfo& info, std::uint32_t firstGame,
        std::shared_ptr<std::uint32_t> gameNumbers = nullptr) const;
    // The id of the table's first game.
    std::uint32_t firstGameOf(std::uint32_t tableId) const;
    // UTC on the room's clock, "YYYY-MM-DD hh:mm:ss".
    std::string utcTime() const;
    bool passwordMatches(const Zevaz::CMessage& login) const;
    // The stored options written to the options file, when the room has one; under m_mutex.
    bool keepPlayerOptions() const;

    const CLocalRoomOptions m_options;
    const CRoomAccount m_account;
    mutable std::mutex m_mutex;
    std::map<std::uint32_t, CTable> m_tables;
    std::map<std::int32_t, std::int64_t> m_balances;
    // Table events held until the hand before them has been shown: when, and what.
    std::vector<std::pair<std::int64_t, Zevaz::CTableEvent>> m_toldAfterHand;
    // The demo account's mailing address, as registered and as its changes leave it; the
    // account's details carry it.
    struct CMailingAddress {
        std::string firstName, lastName, address, city, zipCode, country, state, phoneNumber;
    };
    CMailingAddress m_mailingAddress{"Demo",    "Player", "1 Harbour Street", "Hamburg", "20457",
                                     "Germany", "",       "+49 40 1234567"};
    // The account's notices: their language (none named yet) and which kinds it is sent.
    struct CNotificationChoice {
        std::string language;
        bool info = false;
        bool system = false;
    };
    CNotificationChoice m_notifications;
    CRoomLimits m_limits{roomDemoAccount().playerId};
    std::vector<Zevaz::CTournamentInfo> m_tournaments;
    // A tournament in play at its one table.
    struct CRunningTournament {
        std::uint32_t tournamentId = 0;
        Session lobbySession = 0;                             // 0: the demo player does not play
        std::vector<Zevaz::CPlayerInTournamentInfo> players;  // place and prize once out
        std::uint32_t left = 0;                               // players with chips
        std::uint32_t level = 0;                              // 0 for the first
        std::int64_t levelStartedAt = 0;                      // on the room's clock
        // A rebuy tournament: the demo player's rebuys left, his chips bought during a hand
        // (his after it), the add-on break and its end on the room's clock, whether he took
        // or declined the add-on, and whether the rebuy and add-on periods are over.
        bool rebuys = false;
        std::uint32_t rebuysLeft = 0;
        std::int64_t pendingChips = 0;
        bool inBreak = false;
        std::int64_t breakEndsAt = 0;
        bool addOnDecided = false;
        bool periodsOver = false;
        // The automatic choices of his tournament commands: the rebuy type bought when his
        // chips run out (0: none) and the add-on bought when the break begins.
        std::int32_t autoRebuy = 0;
        bool autoAddOn = false;
        // Out of chips while rebuys are sold and left to him, he keeps his seat and is asked
        // to rebuy or leave until then on the room's clock (0: not asked).
        std::int64_t rebuyAskedUntil = 0;
        // A re-entry tournament: the demo player's entry now (his latest), the entries he may
        // have in all, and the end of the re-entry period on the room's clock.
        std::uint32_t entry = 0;
        std::uint32_t maxEntries = 1;
        std::int64_t reEntryEndsAt = 0;
        // When it started (UTC on the room's clock) and what the demo player's entry now has
        // cost him: its buy-in, rebuys and add-on.
        std::string startedAt;
        std::int64_t entryCost = 0;
        bool entryKept = false;  // the entry's end is in his history
    };
    std::map<std::uint32_t, CRunningTournament> m_running;  // by table
    std::map<std::uint32_t, Session> m_registeredFrom;      // the demo player's, by tournament
    // Spin-and-go games by id: when the next of the room's players takes a seat (a game the
    // demo player waits in), the pool drawn, and when a drawn game starts, on the room's clock.
    std::map<std::uint32_t, std::int64_t> m_spinSeatAt;
    std::map<std::uint32_t, std::int64_t> m_spinPools;
    std::map<std::uint32_t, std::int64_t> m_spinStartAt;
    std::uint32_t m_nextSpinId = 0;
    // The demo player's entries at the fast-fold pools, by pool and entry: his game session,
    // the pool's table he plays at (0: none yet).
    struct CPoolEntry {
        Session session = 0;
        std::uint32_t tableId = 0;
    };
    std::map<std::pair<std::uint32_t, std::uint32_t>, CPoolEntry> m_poolEntries;
    std::map<std::uint32_t, std::uint32_t> m_poolTurn;  // the table last dealt to, by pool
    // A pool's tables number their hands as one, by pool: a hand dealt later has the higher
    // number whichever table deals it.
    std::map<std::uint32_t, std::shared_ptr<std::uint32_t>> m_poolGameNumbers;
    std::int64_t m_startedAt = 0;
    std::map<Session, std::uint32_t> m_gamePlayers;  // game-server sessions logged in
    std::set<Session> m_lobbyPlayers;                // lobby sessions logged in
    // The language each lobby and game-server session's client last named in its
    // ClientVersion ("de").
    std::map<Session, std::string> m_sessionLocales;
    std::map<Session, std::string> m_gameLocales;
    std::uint32_t m_lobbyChatSaid = 0;  // the last lobby chat line's number
    std::int64_t m_nextLobbyLineAt = 0;
    // The demo player's stored options by key (his notes among them); also in the options file
    // when the room has one.
    std::map<std::string, Zevaz::CPlayerOptionInfo> m_playerOptions;
    CRoomReports m_reports;  // every hand's; under m_mutex
    // The courses of the latest poker hands by game id, the oldest dropped past a bound.
    std::map<std::uint32_t, Zevaz::CGameReplayInfo> m_replays;
    CRoomHistory m_history;  // the demo player's; under m_mutex
    // Every player's statistics by player and game type, from the hands dealt while the room
    // runs.
    struct CPlayerCounts {
        std::uint32_t hands = 0;
        std::uint32_t voluntary = 0;  // money put in before the board of his own will
        std::uint32_t raised = 0;     // raised before the board
    };
    std::map<std::pair<std::uint32_t, std::int32_t>, CPlayerCounts> m_statistics;
    std::unique_ptr<CTestRoom> m_lobby;
    std::unique_ptr<CTestRoom> m_game;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_cutAtSelection{false};
    std::thread m_thread;
};

}  // namespace vztest
