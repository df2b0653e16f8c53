/*
 * Plays a whole poker room inside one process. Two CTestRoom servers, one for the lobby and one
 * for the games, answer a client's requests, while one thread deals the tables, moves the
 * tournaments on and watches the clocks. Handlers and thread share the tables, balances, sessions
 * and running tournaments under m_mutex. A dealer's step goes through afterStep, which shows it to
 * the watchers, feeds reports, replays and history, pays players who left and then lets the
 * tournament or pool follow. Tables and handlers must be ready before the thread starts, and the
 * thread must end before the servers go.
 */
#include "tests/support/room/LocalRoom.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "base/system/DateTime.h"
#include "datamodel/model/Protocol.h"
#include "game/chat/ChatRecords.h"
#include "game/format/TournamentTexts.h"
#include "game/rules/GameParameters.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/BalanceRecords.h"
#include "protocol/records/LevelsConfig.h"
#include "protocol/records/PlayerRecords.h"
#include "protocol/records/PrizeConfig.h"
#include "protocol/records/TablePlayers.h"
#include "tests/support/room/ChineseDealer.h"
#include "tests/support/room/RoomOptionsFile.h"
#include "tests/support/room/RummyDealer.h"

namespace vztest {

using kel::base::CStringUtf8;
using Zevaz::addSecondsToDateTime;
using Zevaz::CMessage;
using Zevaz::utcNowAsString;
namespace keys = Zevaz::keys;

namespace {

using Zevaz::cdm::mtClientVersion;
using Zevaz::cdm::mtGetActiveServers;
using Zevaz::cdm::mtGetGameServer;
using Zevaz::cdm::mtGetLobbyState;
using Zevaz::cdm::mtLogin;
using Zevaz::cdm::mtLogout;
using Zevaz::cdm::mtResult;
// Requests without fields, so without keys.
constexpr int mtGetCurrencyList = 443;
constexpr int mtGetCurrencyExchangeRateList = 446;
// Result codes: done, refused, and the login's answers.
constexpr std::int32_t kDone = 0;
constexpr std::int32_t kRefused = 1;
// A login that succeeds is answered with this code and not with kDone. The lobby's answer also
// carries the player's id as its text, the game server's has an empty one.
constexpr std::int32_t kLoginAccepted = 2;
// A wrong name or password, as the rooms answer it.
constexpr std::int32_t kLoginRefused = 3;
const char* const kLoginRefusedText = "The user name or the password is not correct.";
// Goes to lobby sessions whose locale begins with "de". The game server's login answers with the
// English text whatever the locale is.
const char* const kLoginRefusedTextGerman = "Benutzername oder Passwort ist nicht korrekt.";
const char* const kNoSuchTournamentText = "There is no such tournament.";
constexpr std::uint32_t kFirstBotId = 2000;
// Each table's game ids lie in a range of their own; a fast-fold pool's tables share their
// pool's.
constexpr std::uint32_t kGamesPerTable = 100000;
// The longest chat line, as the client's configuration from this room says.
constexpr std::size_t kMaxChatLength = 200;
// The most options a player may store.
constexpr std::size_t kMaxPlayerOptions = 10000;
constexpr int mtGetFullPlayerOptionsList = 387;
// The player's tournaments for his hand history: a request without fields.
constexpr int mtHistoryPlayerInTournamentRequest = 356;
// The money type of a tournament's tables: its own chips.
constexpr std::int32_t kTournamentChips = 'T';
// Counts the first entry too. Entries are numbered from 0, so with 2 the player has the entries 0
// and 1, and reEnterDemo refuses a request for entry 2.
constexpr std::uint32_t kReEntryEntries = 2;
// Half an hour, counted from the tournament's start. startTournament turns it into the moment on
// the room's clock at which the period ends.
constexpr std::uint32_t kReEntrySeconds = 30 * 60;
// The table event that tells a player his entry is out of the tournament.
constexpr std::int32_t kPlayerOutEvent = 8;
// The time a client takes at most to show a hand played out to its end (an all-in's board,
// the hands shown, the pot to its winner), at the room's brisk paces too.
constexpr std::int64_t kHandShownMs = 4000;

// Most calls take the type id from one of the message's own keys, as in
// make(keys::Chat::chatMessage.typeId), so that the message and the fields set on it belong to the
// same type.
std::unique_ptr<CMessage> make(int typeId) {
    return CTestRoom::make(typeId);
}

// The plain answer to a request. srcMsgId carries the request's id, which ties the answer to the
// request it belongs to. The text is empty for a plain yes and holds the reason of a refusal. It
// touches none of the room's shared data, so it can be called with m_mutex held or without it.
void result(CTestRoom& room, CTestRoom::Session session, const CMessage& request, std::int32_t code,
            const char* text = "") {
    auto reply = make(mtResult);
    reply->set(keys::Result::srcMsgId, request.id());
    reply->set(keys::Result::resultCode, code);
    reply->set(keys::Result::text, text);
    room.send(session, *reply);
}

// Any request the room has no answer for is still answered, so that the client's pending
// request ends instead of timing out and reconnecting.
void answerDone(CTestRoom& room, CTestRoom::Session session, const CMessage& request) {
    result(room, session, request, kDone);
}

// A tournament's details as its lobby tells them.
Zevaz::CTournamentInfoEx detailsOf(const Zevaz::CTournamentInfo& t, std::int64_t addOnPrice);

// An amount in minor units as a room's log tells it: "1234" is "12.34".
std::string money(std::int64_t amount) {
    // Large enough for any 64-bit amount: a sign, up to 17 digits before the point, the point, two
    // digits and the closing zero make 22 characters.
    char text[32];
    // The sign is written apart from the digits, because -50 / 100 is 0 and would lose it. So -50
    // gives "-0.50" and 1205 gives "12.05", with the remainder padded to two digits.
    std::snprintf(text, sizeof text, "%s%lld.%02lld", amount < 0 ? "-" : "",
                  static_cast<long long>(std::llabs(amount) / 100),
                  static_cast<long long>(std::llabs(amount) % 100));
    return text;
}

}  // namespace

// Builds the room in an order the later steps rely on: the tournaments and balances from the
// options, then the tables with their dealers and players, then the two servers with their
// handlers, and the dealing thread last. Tables whose script is not dealt, and the pools
// themselves, are entered in m_tables without a dealer here, so code that walks the tables has to
// test the dealer first.
CLocalRoom::CLocalRoom(CLocalRoomOptions options)
    : m_options(std::move(options)),
      m_account(roomDemoAccount()),
      m_tournaments(roomTournaments(
          addSecondsToDateTime(
              utcTime().c_str(),
              static_cast<std::int32_t>(
                  std::chrono::duration_cast<std::chrono::seconds>(m_options.scheduledStart)
                      .count()))
              .c_str())),
      m_startedAt(now()),
      m_reports(m_account.playerId),
      m_history(m_account.playerId) {
    // Options stored by an earlier run come back here. Without a file name they live in memory for
    // as long as the room does, and keepPlayerOptions has nothing to write.
    if (!m_options.playerOptionsFile.empty())
        for (const auto& [key, value] :
             readRoomOptions(m_options.playerOptionsFile, kMaxPlayerOptions)) {
            // The record repeats its own key, since the lists sent to the client hold the records
            // alone, without the map's keys.
            Zevaz::CPlayerOptionInfo& option = m_playerOptions[key];
            option.key = key.c_str();
            option.value = value.c_str();
        }
    // The lists show the same level length by which advanceLevel moves the levels on. The options
    // for rebuys and for the re-entry change one tournament, the sit-and-go kRoomSitAndGoId; the
    // loop leaves the others after the level time.
    for (Zevaz::CTournamentInfo& t : m_tournaments) {
        t.lvlTime = static_cast<std::uint32_t>(m_options.levelTime.count());
        if (t.id != kRoomSitAndGoId)
            continue;
        // Without a price the flags stay as roomTournaments set them. startTournament and
        // detailsOf read these flags later: any one of the three makes the tournament one with
        // rebuys, an add-on and a break.
        if (m_options.addOnPrice > 0)
            t.tournamentFlags |=
                (Zevaz::tournament_flags::kRebuys | Zevaz::tournament_flags::kDoubleRebuys |
                 Zevaz::tournament_flags::kAddOn);
        // The flag and the two limits belong together: startTournament copies the limits into the
        // running tournament when it finds the flag, and the checks for a re-entry read them
        // there.
        if (m_options.reEntry) {
            t.tournamentFlags |= Zevaz::tournament_flags::kReEntry;
            t.maxEntries = kReEntryEntries;
            t.reEntryTimeLimit = kReEntrySeconds;
        }
    }
    // The account holds the balances the player begins with. m_balances is what buy-ins lower and
    // payouts raise, so a new room starts from the account's figures again.
    for (const auto& [moneyType, amount] : m_account.balances)
        m_balances[moneyType] = amount;
    // The lines up to this number count as said before the room opened and are sent to a player at
    // his login. drive counts on from here, so a new line never repeats a number.
    m_lobbyChatSaid = m_options.lobbyChatLines;
    // Ids and nicks run on from table to table, so no two seats filled here share one. The players
    // of the sit-and-go kRoomSitAndGoId are numbered from kFirstBotId + 900, which leaves 900 ids
    // for the tables before the two ranges meet.
    std::uint32_t botId = kFirstBotId;
    std::size_t name = 0;
    const std::vector<const char*>& names = roomBotNames();
    // The order of the three lists decides which ids and nicks a table's players get: a table
    // added to the first list shifts the players of those behind it.
    std::vector<CRoomTable> scripts = roomTables();
    for (CRoomTable& clubTable : roomClubTables())
        scripts.push_back(std::move(clubTable));
    for (CRoomTable& poolTable : roomFastFoldTables())
        scripts.push_back(std::move(poolTable));
    for (const CRoomTable& script : scripts) {
        CTable& table = m_tables[script.info.tableId];
        table.script = script;
        // A pool deals at its tables.
        if (!script.dealt || isPool(table))
            continue;
        if (script.earlierHands != 0 && m_options.say)
            m_options.say("the table " + std::to_string(script.info.tableId) + " dealt " +
                          std::to_string(script.earlierHands) +
                          " hands before the room opened; its average pot is " +
                          money(script.earlierPots / script.earlierHands));
        const Zevaz::CTableInfo& info = script.info;
        const std::uint32_t firstGame = firstGameOf(info.tableId);
        const std::uint32_t seconds = turnSeconds();
        if (Zevaz::isChineseGameType(info.GT)) {
            // The seconds are worked out once and used twice. The dealer is given them, and drive
            // reads them as milliseconds from turnTime, which it prefers to the options' turn time
            // whenever it is not 0. With two different figures the room's clock would act at
            // another moment than the one the dealer was told.
            const std::uint32_t arranging = CChineseDealer::arrangeSeconds(seconds);
            table.turnTime = std::int64_t{arranging} * 1000;
            table.dealer = std::make_unique<CChineseDealer>(
                info, m_options.seed, firstGame, arranging, CChineseDealer::kRoomBatchGames);
        } else if (Zevaz::isRummyGameType(info.GT)) {
            table.dealer = std::make_unique<CRummyDealer>(info, m_options.seed, firstGame, seconds);
        } else if (script.poolId != 0) {
            // The tables of one pool count their hands with this one counter, so a hand's number
            // is not given twice among them. The reference into the map lets the pool's first
            // table create the counter and the later ones find it.
            std::shared_ptr<std::uint32_t>& numbers = m_poolGameNumbers[script.poolId];
            // The pool's own first game names its empty table; its hands come after it.
            if (!numbers)
                numbers = std::make_shared<std::uint32_t>(firstGameOf(script.poolId) + 1);
            table.dealer = makePokerDealer(info, firstGame, numbers);
        } else {
            table.dealer = makePokerDealer(info, firstGame);
        }
        // The room's players take the even seats first, then the odd ones: free places stay.
        const std::uint32_t evenSeats = (info.seats + 1) / 2;
        // The table named by fullTableId gets a player on each of its seats. A visitor then finds
        // no free seat and has to wait, which is the case offerFreedSeat handles. The other tables
        // take the number from their script, and the loop stops at the number of seats when that
        // is smaller.
        const std::uint32_t bots = info.tableId == m_options.fullTableId ? info.seats : script.bots;
        for (std::uint32_t k = 0; k < bots && k < info.seats; ++k) {
            // With 6 seats evenSeats is 3: k = 0, 1, 2 give the seats 0, 2, 4 and k = 3, 4, 5 give
            // 1, 3, 5. With 5 seats evenSeats is 3 as well, and k = 3, 4 give 1 and 3, so no seat
            // is named twice or lies beyond the table.
            const std::uint32_t seat = k < evenSeats ? 2 * k : 2 * (k - evenSeats) + 1;
            const std::uint32_t id = botId++;
            // Every player of the room his own nick, also once the names run out.
            const std::size_t round = name / names.size();
            // The round is worked out before name++ moves on. Were there 40 names, the 41st player
            // would have name 40: round 1 and the first nick again, which then gets " 2" behind
            // it.
            CStringUtf8 nick(names[name++ % names.size()]);
            if (round > 0)
                nick.append((" " + std::to_string(round + 1)).c_str());
            // The players the room plays itself are seated with true, the demo player elsewhere
            // with false. Each begins with a hundred big blinds. The pictures run from 1 to 12:
            // the id 2000 gets 1 + 2000 % 12 = 9.
            table.dealer->seat(seat, id, nick, 100 * info.bigBlind, true, 1 + id % 12);
        }
    }
    const CTestRoom::CServerPem pem{m_options.serverPem};
    m_lobby = std::make_unique<CTestRoom>(pem, m_options.lobbyPort);
    // Without a certificate of its own the game server presents the lobby's.
    const CTestRoom::CServerPem gamePem{
        m_options.gameServerPem.isEmpty() ? m_options.serverPem : m_options.gameServerPem};
    m_game = std::make_unique<CTestRoom>(gamePem, m_options.gamePort);
    m_lobby->setRecording(m_options.record);
    m_game->setRecording(m_options.record);
    m_lobby->setUnreadableAnswers(m_options.unreadableAnswers);
    m_game->setUnreadableAnswers(m_options.unreadableAnswers);
    // The handlers are set once both servers exist. The lobby tells clients the port of m_game,
    // and setUpTournamentsAndClub compares its argument with m_lobby to know which of the two it
    // serves.
    setUpLobby();
    setUpHistory();
    setUpGame();
    setUpPlayerServices();
    setUpTournamentsAndClub(*m_lobby);
    setUpTournamentsAndClub(*m_game);
    setUpRebuys();
    setUpSpins();
    // Started last, because from its first pass drive walks the tables and sends through both
    // servers.
    m_thread = std::thread([this] { run(); });
}

// Takes the room down in stages. The thread goes first, since its passes send through both
// servers; m_stop is read between two passes, so the join waits for the pass in progress and its
// short sleep. After that nothing deals any more, and only the handlers are left to stop.
CLocalRoom::~CLocalRoom() {
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    // The handlers of each room reach both rooms: no pointer goes while either still serves.
    m_game->stop();
    m_lobby->stop();
    m_game.reset();
    m_lobby.reset();
}

// Closes the connections of both servers and leaves tables, seats and balances as they are, so a
// client that connects again finds its game going on.
void CLocalRoom::dropConnections() {
    if (!m_options.unreadableAfterDrop.empty()) {
        // The set is built from the options at each call, so a second drop yields the same set as
        // the first. The answers unreadable from the start stay in it: setUnreadableAnswers is
        // given the whole set, not an addition.
        std::set<int> unreadable = m_options.unreadableAnswers;
        unreadable.insert(m_options.unreadableAfterDrop.begin(),
                          m_options.unreadableAfterDrop.end());
        m_lobby->setUnreadableAnswers(unreadable);
        m_game->setUnreadableAnswers(unreadable);
    }
    m_lobby->dropConnections();
    m_game->dropConnections();
}

// The room's clock can run ahead of the machine's or behind it by clockOffsetSeconds. The times
// told to clients and the scheduled start are taken from here, so they shift together and agree
// with one another.
std::string CLocalRoom::utcTime() const {
    return addSecondsToDateTime(utcNowAsString(), m_options.clockOffsetSeconds).c_str();
}

// Turns a table's listed record into the setup of its dealer. The tables of a pool pass the
// counter they share in gameNumbers; a table on its own leaves it out and counts from firstGame.
// The tables that startTournament opens are set up there and not here.
std::unique_ptr<ITableDealer> CLocalRoom::makePokerDealer(
    const Zevaz::CTableInfo& info, std::uint32_t firstGame,
    std::shared_ptr<std::uint32_t> gameNumbers) const {
    CDealerTable setup;
    setup.gameNumbers = std::move(gameNumbers);
    setup.tableId = info.tableId;
    setup.gameType = info.GT;
    setup.potType = info.PType;
    setup.smallBlind = info.smallBlind;
    setup.bigBlind = info.bigBlind;
    setup.seats = info.seats;
    setup.secondsPerMove = turnSeconds();
    setup.losersChoose = true;
    // Rake is set for cash tables alone. A tournament's table (tour not 0) deals in chips of its
    // own, and the room's share there is the entry fee paid with the registration.
    if (info.useFixedRake && info.tour == 0) {
        setup.rakePart = info.fixedRakePart;
        setup.rakeCap = info.fixedRakeCap;
    }
    if ((info.tableFlags & Zevaz::table_flags::kInsurance) != 0) {
        setup.insurance = true;
        setup.insuranceOdds = roomInsuranceOdds();
    }
    // This table plays for the jackpot whose amount the lobby's status tells. Both read
    // kRoomBadBeatJackpot, so the two figures agree.
    if (info.tableId == kRoomInsuranceTableId) {
        setup.insuranceDeals = true;
        setup.badBeatJackpot = kRoomBadBeatJackpot;
        setup.goldHandPrize = kRoomGoldHandPrize;
    }
    return makePokerTable(setup, m_options.seed, firstGame);
}

// Whole seconds from 1 to 65535. A turn of 500 ms would be cut to 0 seconds and is told as 1,
// while drive goes on counting the option's own 500 ms. The upper end is the largest number that
// 16 bits hold.
std::uint32_t CLocalRoom::turnSeconds() const {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(
        std::chrono::duration_cast<std::chrono::seconds>(m_options.turnTime).count(), 1, 0xFFFF));
}

// Table 12 with an offset of 250 begins at 12 * 100000 + 250 + 1 = 1200251. The modulo keeps the
// offset inside the table's own range, so an offset of 100250 gives the same number and not one of
// table 13. The sum fits 32 bits for table ids up to 42948.
std::uint32_t CLocalRoom::firstGameOf(std::uint32_t tableId) const {
    return tableId * kGamesPerTable + m_options.firstGameOffset % kGamesPerTable + 1;
}

// Milliseconds for the room's timers. A clock given in the options replaces the real one, which
// lets a test move the time itself. Otherwise the steady clock is read, which a change of the
// machine's time does not move. Its zero has no meaning, so these values are compared with one
// another and not turned into dates; dates come from utcTime.
std::int64_t CLocalRoom::now() const {
    if (m_options.now)
        return m_options.now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Writes the whole map anew and tells whether that worked. Without a file there is nothing to
// write, and the answer is true, so that callers need not tell the two cases apart. It reads
// m_playerOptions, so the caller holds m_mutex.
bool CLocalRoom::keepPlayerOptions() const {
    if (m_options.playerOptionsFile.empty())
        return true;
    std::map<std::string, std::string> values;
    for (const auto& [key, option] : m_playerOptions)
        values[key] = option.value.c_str();
    return writeRoomOptions(m_options.playerOptionsFile, values);
}

// Both servers check a login here, against the one account the room has.
bool CLocalRoom::passwordMatches(const CMessage& login) const {
    return login.get(keys::Login::login) == m_account.login &&
           login.get(keys::Login::password) == m_options.demoPassword.c_str();
}

// The readers from here to balance take m_mutex themselves, since they are called from outside the
// room's thread. Code that already holds the lock must not call them: a std::mutex cannot be
// locked twice by one thread. An unknown table and one without a dealer count as 0 hands.
std::uint32_t CLocalRoom::handsCompleted(std::uint32_t tableId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_tables.find(tableId);
    return found == m_tables.end() || !found->second.dealer
               ? 0
               : found->second.dealer->handsCompleted();
}

// Levels count from 0, so -1 is what tells a table without a running tournament from one at its
// first level.
std::int32_t CLocalRoom::levelAt(std::uint32_t tableId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_running.find(tableId);
    return found == m_running.end() ? -1 : static_cast<std::int32_t>(found->second.level);
}

std::int64_t CLocalRoom::chipsAt(std::uint32_t tableId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_tables.find(tableId);
    return found == m_tables.end() || !found->second.dealer ? 0
                                                            : found->second.dealer->chipsOnTable();
}

std::int64_t CLocalRoom::rakeAt(std::uint32_t tableId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_tables.find(tableId);
    return found == m_tables.end() || !found->second.dealer ? 0 : found->second.dealer->rakeTaken();
}

std::int64_t CLocalRoom::balance(std::int32_t moneyType) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_balances.find(moneyType);
    return found == m_balances.end() ? 0 : found->second;
}

// Completes a copy of the table's scripted record with what its dealer knows now. The script's
// record stays as it is, apart from the blinds that afterTournamentHand writes into it, and a
// table without a dealer is told just as the script has it.
Zevaz::CTableInfo CLocalRoom::infoNow(const CTable& table) {
    Zevaz::CTableInfo info = table.script.info;
    if (!table.dealer)
        return info;
    const CTableStep now = table.dealer->snapshot();
    info.plrs = now.table->occupiedCount();
    // The average covers the hands dealt before the room opened as well as those since. With 100
    // earlier hands worth 50000 in pots and 25 new ones worth 12500 it is 62500 / 125 = 500. The
    // sum is 64 bits wide, and a table without hands tells 0 instead of dividing by it.
    const std::uint64_t hands =
        std::uint64_t{table.script.earlierHands} + table.dealer->handsCompleted();
    info.avgPot = hands == 0 ? 0
                             : (table.script.earlierPots + table.dealer->potsWon()) /
                                   static_cast<std::int64_t>(hands);
    if (info.tour == 0)
        return info;
    // A tournament's table tells its smallest, largest and average stacks where a cash table
    // tells its buy-in range: whatever message carries the record, the lobby's figures stay.
    std::int64_t smallest = 0;
    std::int64_t largest = 0;
    std::int64_t sum = 0;
    std::int64_t seated = 0;
    for (const Zevaz::CClientSeat& seat : now.table->seats) {
        if (seat.id == 0)
            continue;
        // A bet still in front of the player belongs to his chips: without it a tournament's
        // figures would drop during each betting round and jump back afterwards.
        const std::int64_t chips = seat.stack + seat.bet;
        // The first player sets the smallest stack. Compared with the starting 0 instead, the
        // minimum would stay 0 for good.
        smallest = seated == 0 ? chips : std::min(smallest, chips);
        largest = std::max(largest, chips);
        sum += chips;
        ++seated;
    }
    info.cash[0] = smallest;
    info.cash[1] = largest;
    info.cash[2] = seated == 0 ? 0 : sum / seated;
    return info;
}

// Says which tables belong in the public list and in its figures. Club tables are told through the
// club's own list, a tournament's table through the tournament, and the tables that deal for a
// pool are told as part of the pool.
bool CLocalRoom::listed(const CTable& table) {
    return !table.script.info.isClubTable && table.script.info.tour == 0 &&
           table.script.poolId == 0;
}

// Built anew for each send, so one message carries the account's whole present state: address,
// notices and a line for each money type. It reads data that handlers change, so the caller holds
// m_mutex.
std::unique_ptr<CMessage> CLocalRoom::userDetails() const {
    namespace k = keys::UserDetails;
    auto details = make(k::nickName.typeId);
    details->set(k::nickName, m_account.login);
    details->set(k::displayName, m_account.login);
    details->set(k::preferedCurrencyId, 1u);
    details->set(k::playerLevel, m_account.level);
    details->set(k::avatar, m_account.avatar);
    const CMailingAddress& a = m_mailingAddress;
    details->set(k::firstName, a.firstName.c_str());
    details->set(k::familyName, a.lastName.c_str());
    details->set(k::address, a.address.c_str());
    details->set(k::city, a.city.c_str());
    details->set(k::zipCode, a.zipCode.c_str());
    details->set(k::country, a.country.c_str());
    details->set(k::state, a.state.c_str());
    details->set(k::phoneNumber, a.phoneNumber.c_str());
    details->set(k::notificationLang, m_notifications.language.c_str());
    details->set(k::sendInfoNotifications, m_notifications.info);
    details->set(k::sendSystemNotifications, m_notifications.system);
    for (const auto& [moneyType, amount] : m_balances) {
        Zevaz::CCashInfo cash;
        cash.mt = moneyType;
        cash.ma = amount;
        details->holder(k::cashInfoList).add(cash);
    }
    return details;
}

// Gives 0 for a session without a login at the lobby. The room has one account, so being in the
// set is enough to know the player. Handlers compare the result with the account's id before they
// show or change anything of his.
std::uint32_t CLocalRoom::lobbyPlayerOf(Session session) const {
    return m_lobbyPlayers.count(session) != 0 ? m_account.playerId : 0;
}

// Sends the lines first to last, both included. A line's author and text follow from its number,
// so none is stored and a later login gets the same lines again. From 1 to 250 it sends three
// messages with 100, 100 and 50 lines. When last is below first, as with 1 and 0 before any line
// was said, it sends nothing.
void CLocalRoom::sendLobbyChat(Session session, std::uint32_t first, std::uint32_t last) {
    // A hundred lines a message: a message's list stays well inside what a client reads.
    constexpr std::uint32_t kLinesPerMessage = 100;
    const std::vector<const char*>& names = roomBotNames();
    for (std::uint32_t from = first; from <= last; from += kLinesPerMessage) {
        auto chat = make(keys::Chat::chatMessage.typeId);
        chat->set(keys::Chat::tableId, 0u);
        for (std::uint32_t n = from; n <= last && n < from + kLinesPerMessage; ++n) {
            Zevaz::CChatMessageInfo line;
            const auto name = static_cast<std::uint32_t>(n % names.size());
            line.authorId = kFirstBotId + name;
            line.author = names[name];
            line.creationTime = utcTime().c_str();
            char text[40];
            std::snprintf(text, sizeof(text), "lobby line #%05u", n);
            line.message = text;
            chat->holder(keys::Chat::chatMessage).add(line);
        }
        m_lobby->send(session, *chat);
    }
}

// Call it after the balances have changed and with m_mutex held. The message is built once and
// goes to all lobby sessions of the player, so that they show the same figures.
void CLocalRoom::reportBalances() {
    const std::unique_ptr<CMessage> details = userDetails();
    for (const Session session : m_lobbyPlayers)
        m_lobby->send(session, *details);
}

namespace {

// A hand's course holds every state: fewer of them are kept than reports.
constexpr std::size_t kReplaysKept = 200;

}  // namespace

// Adds one step to the stored course of its hand, seen from the demo player's seat, so that a
// replay shows him no more than the table did. Steps without a hand number, without a message for
// a seat, or whose message is not a game state are left out.
void CLocalRoom::keepReplayStep(const CTable& table, const CTableStep& step) {
    if (!step.table || step.table->gameId == 0 || !step.messageFor || !table.dealer)
        return;
    const std::unique_ptr<CMessage> message =
        step.messageFor(table.dealer->seatOf(m_account.playerId));
    if (!message || message->typeId() != keys::GameState::gameState.typeId)
        return;
    const std::uint32_t gameId = step.table->gameId;
    // The first step of a hand creates the record here, and the later ones find it again by the
    // hand's number and add their snapshots in the order they were dealt.
    Zevaz::CGameReplayInfo& replay = m_replays[gameId];
    replay.gameId = gameId;
    replay.tableInfo = table.script.info;
    Zevaz::CGameReplayInfo::Snapshot snapshot;
    snapshot.state = message->holder(keys::GameState::gameState).m_value;
    snapshot.animations = Zevaz::cdm::listValues(message->get(keys::GameState::events));
    replay.snapshots.push_back(std::move(snapshot));
    // A call adds at most one hand, so taking out one is enough to keep the map within its limit.
    if (m_replays.size() > kReplaysKept)
        m_replays.erase(m_replays.begin());
}

CLocalRoom::CTable* CLocalRoom::findTable(std::uint32_t tableId) {
    const auto found = m_tables.find(tableId);
    return found == m_tables.end() ? nullptr : &found->second;
}

// Gives 0 for a session that has not logged in at the game server. Handlers treat 0 as nobody and
// refuse what needs a player.
std::uint32_t CLocalRoom::playerOf(Session session) const {
    const auto found = m_gamePlayers.find(session);
    return found == m_gamePlayers.end() ? 0 : found->second;
}

// One player can have several sessions here, among them one whose connection has gone. A single
// open session is enough to count him as present, so the loop goes on past the closed ones.
bool CLocalRoom::isConnected(std::uint32_t playerId) const {
    for (const auto& [session, player] : m_gamePlayers) {
        if (player == playerId && m_game->isOpen(session))
            return true;
    }
    return false;
}

// ---- the lobby ----

void CLocalRoom::setUpLobby() {
    // The handlers share the room's data with the thread in run and lock m_mutex where they touch
    // it. Those that answer from fixed lists, such as countries and exchange rates, do without the
    // lock.
    CTestRoom& lobby = *m_lobby;
    lobby.setDefaultHandler(answerDone);
    // The statistics come first: a client not yet configured asks for its game server then.
    // They quote the request they answer, the greeting included: the client times its greeting
    // for the connection's quality, and an unanswered one would count as ever slower.
    const auto lobbyState = [this](CTestRoom& room, Session session, const CMessage& request) {
        namespace k = keys::LobbyState;
        auto state = make(k::upTime.typeId);
        state->set(k::srcMsgId, request.id());
        // The figures agree with the list: its tables and the players seated at them; online
        // are everyone seated anywhere and the demo player.
        std::int32_t tables = 0;
        std::int32_t seated = 0;
        std::int32_t players = 0;
        std::int32_t nonEmpty = 0;
        bool demoSeated = false;
        {
            // The lock covers the counting alone. The sums are plain local numbers, so the message
            // can be filled and sent after the lock is given back.
            std::lock_guard<std::mutex> lock(m_mutex);
            for (const auto& [id, table] : m_tables) {
                // The script's number stands for a table without a dealer. Where a dealer plays,
                // his own count replaces it, since players come and go.
                std::int32_t here = static_cast<std::int32_t>(table.script.bots);
                // A pool's players are counted at its tables and listed with the pool.
                if (isPool(table)) {
                    const std::int32_t pooled = static_cast<std::int32_t>(listedInfo(table).plrs);
                    ++tables;
                    seated += pooled;
                    nonEmpty += pooled > 0 ? 1 : 0;
                    continue;
                }
                if (table.dealer) {
                    here =
                        static_cast<std::int32_t>(table.dealer->snapshot().table->occupiedCount());
                    // Collected with |= over the tables, since a seat at one of them is enough for
                    // him to be in the count of players already.
                    demoSeated |= table.dealer->seatOf(m_account.playerId) != Zevaz::kNoSeat;
                }
                players += here;
                if (listed(table)) {
                    ++tables;
                    seated += here;
                    nonEmpty += here > 0 ? 1 : 0;
                }
            }
        }
        // The demo player is online also when he sits nowhere. With 30 players seated and him not
        // among them, 31 are told; when he sits, the 30 include him.
        players += demoSeated ? 0 : 1;
        // The figures the lobby's status shows.
        state->set(k::tablesEffective, tables);
        state->set(k::sessionsEffective, players);
        state->set(k::playingPlayersEffective, seated);
        state->set(k::upTime, 3600);
        state->set(k::sessions, players);
        state->set(k::loggedInSessions, players);
        state->set(k::activePlayers, players);
        state->set(k::activeTables, tables);
        state->set(k::tablesNonEmpty, nonEmpty);
        // The bad-beat jackpot its insurance table plays for, as a room tells its lobbies.
        state->set(k::badBeatJackpot, kRoomBadBeatJackpot);
        room.send(session, *state);
    };
    lobby.setHandler(mtClientVersion, [this, lobbyState](CTestRoom& room, Session session,
                                                         const CMessage& greeting) {
        {
            // A client sends its version again with its new language after a switch.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_sessionLocales[session] = greeting.get(keys::ClientVersion::locale).c_str();
        }
        // Called after the block above has given the lock back: lobbyState takes m_mutex itself,
        // and a second lock in the same thread would never be granted.
        lobbyState(room, session, greeting);
        namespace k = keys::ConfigureClient;
        auto configure = make(k::convertersXML.typeId);
        configure->set(k::convertersXML, roomConvertersXml().c_str());
        configure->set(k::miniConfigXML,
                       roomMiniConfigXml(m_options.cashierSite, m_options.supportDesk).c_str());
        configure->set(k::serverUTCTime, utcTime().c_str());
        room.send(session, *configure);
    });
    lobby.setHandler(mtGetLobbyState,
                     [lobbyState](CTestRoom& room, Session session, const CMessage& request) {
                         lobbyState(room, session, request);
                     });
    lobby.setHandler(mtGetCurrencyList,
                     [this](CTestRoom& room, Session session, const CMessage& request) {
                         // The locale is copied out under the lock, and the list is then built and
                         // sent without it. A session that has sent no greeting has an empty
                         // locale.
                         std::string locale;
                         {
                             std::lock_guard<std::mutex> lock(m_mutex);
                             const auto found = m_sessionLocales.find(session);
                             if (found != m_sessionLocales.end())
                                 locale = found->second;
                         }
                         auto list = make(keys::CurrencyList::currencies.typeId);
                         list->set(keys::CurrencyList::srcMsgId, request.id());
                         for (const Zevaz::CCurrencyInfo& currency : roomCurrencies(locale))
                             list->holder(keys::CurrencyList::currencies).add(currency);
                         room.send(session, *list);
                     });
    lobby.setHandler(keys::GetCountries::skin.typeId,
                     [](CTestRoom& room, Session session, const CMessage& request) {
                         auto list = make(keys::Countries::countries.typeId);
                         list->set(keys::Countries::srcMsgId, request.id());
                         for (const Zevaz::CCountryInfo& country : roomCountries())
                             list->holder(keys::Countries::countries).add(country);
                         room.send(session, *list);
                     });
    lobby.setHandler(mtGetCurrencyExchangeRateList,
                     [](CTestRoom& room, Session session, const CMessage& request) {
                         namespace k = keys::CurrencyExchangeRateList;
                         auto list = make(k::currencyExchangeRates.typeId);
                         list->set(k::srcMsgId, request.id());
                         for (const Zevaz::CCurrencyExchangeRateInfo& rate : roomExchangeRates())
                             list->holder(k::currencyExchangeRates).add(rate);
                         room.send(session, *list);
                     });
    // A good login is answered with several messages in a fixed order: accepted, the session's
    // token, the levels, the account's details and the lobby's chat so far. A wrong one ends with
    // the refusal and leaves the session unknown, so later requests for the player's own data are
    // refused.
    lobby.setHandler(mtLogin, [this](CTestRoom& room, Session session, const CMessage& login) {
        if (!passwordMatches(login)) {
            bool german = false;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                const auto found = m_sessionLocales.find(session);
                // rfind with position 0 looks at the beginning alone: "de" and "de_AT" count as
                // German, "nl_de" does not. A session without a known locale is answered in
                // English.
                german = found != m_sessionLocales.end() && found->second.rfind("de", 0) == 0;
            }
            result(room, session, login, kLoginRefused,
                   german ? kLoginRefusedTextGerman : kLoginRefusedText);
            return;
        }
        const std::string id = std::to_string(m_account.playerId);
        result(room, session, login, kLoginAccepted, id.c_str());
        auto auth = make(keys::AuthState::auth.typeId);
        auth->set(keys::AuthState::auth, ("local-room-session-" + id).c_str());
        room.send(session, *auth);
        // The levels first: the details name the player's one.
        auto levels = make(keys::PlayerLevels::levels.typeId);
        for (const Zevaz::CPlayerLevelInfo& level : roomPlayerLevels())
            levels->holder(keys::PlayerLevels::levels).add(level);
        room.send(session, *levels);
        // The session joins m_lobbyPlayers and gets its details under one lock, so no change can
        // slip between. A balance that changes earlier is in these details, and one that changes
        // later reaches the session through reportBalances.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lobbyPlayers.insert(session);
        // Whoever runs the room can tell the wallet a client shows from the room's own.
        if (m_options.say)
            m_options.say("the demo player logs in; his real-money balance is $" +
                          money(m_balances['R']));
        room.send(session, *userDetails());
        sendLobbyChat(session, 1, m_lobbyChatSaid);
    });
    lobby.setHandler(mtLogout, [this](CTestRoom& room, Session session, const CMessage& request) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lobbyPlayers.erase(session);
        }
        answerDone(room, session, request);
    });
    // A new mailing address is kept, and the account's details with it reach the client before
    // the change is confirmed, as the room tells every change of the account.
    lobby.setHandler(
        keys::ChangeMailingAddress::firstName.typeId,
        [this](CTestRoom& room, Session session, const CMessage& request) {
            namespace k = keys::ChangeMailingAddress;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // The values reach the members by their position, so a field added to
                // CMailingAddress or moved in it has to be followed here. Two texts in the wrong
                // order would still compile.
                m_mailingAddress = {
                    request.get(k::firstName).c_str(), request.get(k::lastName).c_str(),
                    request.get(k::address).c_str(),   request.get(k::city).c_str(),
                    request.get(k::zipCode).c_str(),   request.get(k::country).c_str(),
                    request.get(k::state).c_str(),     request.get(k::phoneNumber).c_str()};
                room.send(session, *userDetails());
            }
            answerDone(room, session, request);
        });
    // The notices' language and kinds are kept and told back with the account's details, as a
    // new mailing address is.
    lobby.setHandler(keys::ChangeNotificationDetails::notificationLang.typeId,
                     [this](CTestRoom& room, Session session, const CMessage& request) {
                         namespace k = keys::ChangeNotificationDetails;
                         {
                             std::lock_guard<std::mutex> lock(m_mutex);
                             m_notifications = {request.get(k::notificationLang).c_str(),
                                                request.get(k::sendInfoNotifications),
                                                request.get(k::sendSystemNotifications)};
                             room.send(session, *userDetails());
                         }
                         answerDone(room, session, request);
                     });
    // The player's responsible-gaming limits: told as the room holds them, and changed as it
    // allows (a refusal carries its reason).
    lobby.setHandler(keys::GetPlayerLimits::playerId.typeId,
                     [this](CTestRoom& room, Session session, const CMessage& request) {
                         std::lock_guard<std::mutex> lock(m_mutex);
                         if (lobbyPlayerOf(session) != m_account.playerId) {
                             result(room, session, request, kRefused, "Log in first");
                             return;
                         }
                         namespace k = keys::PlayerLimits;
                         auto reply = make(k::srcMsgId.typeId);
                         reply->set(k::srcMsgId, request.id());
                         reply->set(k::playerLimits, m_limits.held());
                         reply->set(k::moneyType, 'R');
                         room.send(session, *reply);
                     });
    lobby.setHandler(
        keys::ClientChangePlayerLimits::operation.typeId,
        [this](CTestRoom& room, Session session, const CMessage& request) {
            namespace k = keys::ClientChangePlayerLimits;
            std::lock_guard<std::mutex> lock(m_mutex);
            if (lobbyPlayerOf(session) != m_account.playerId) {
                result(room, session, request, kRefused, "Log in first");
                return;
            }
            // An empty text means that the change holds. Any other text is the reason of the
            // refusal and goes to the client as it stands, so it has to be fit for the player to
            // read.
            const std::string refused =
                m_limits.change(request.get(k::operation), request.get(k::active),
                                request.get(k::value), utcTime());
            if (m_options.say)
                m_options.say("the limit " + std::to_string(request.get(k::operation)) +
                              (refused.empty() ? " holds" : " is refused: " + refused));
            result(room, session, request, refused.empty() ? kDone : kRefused, refused.c_str());
        });
    // A played hand's report by its number; an unknown number is refused with the reason.
    lobby.setHandler(keys::GetGameReport::gameId.typeId, [this](CTestRoom& room, Session session,
                                                                const CMessage& request) {
        const std::uint32_t gameId = request.get(keys::GetGameReport::gameId);
        std::lock_guard<std::mutex> lock(m_mutex);
        // The pointer leads into m_reports, which the dealing thread goes on filling. The lock is
        // therefore kept until the text has been copied into the answer and sent.
        const std::string* found = m_reports.find(gameId);
        if (!found) {
            const std::string text = "There is no hand #" + std::to_string(gameId) + ".";
            result(room, session, request, kRefused, text.c_str());
            return;
        }
        auto report = make(keys::GameReport::html.typeId);
        report->set(keys::GameReport::srcMsgId, request.id());
        report->set(keys::GameReport::html, found->c_str());
        room.send(session, *report);
    });
    // A played hand's course by its number, as the demo player saw it; an unknown number is
    // refused with the reason.
    lobby.setHandler(keys::GetGameReplay::gameId.typeId, [this](CTestRoom& room, Session session,
                                                                const CMessage& request) {
        const std::uint32_t gameId = request.get(keys::GetGameReplay::gameId);
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_replays.find(gameId);
        if (found == m_replays.end()) {
            const std::string text = "There is no hand #" + std::to_string(gameId) + ".";
            result(room, session, request, kRefused, text.c_str());
            return;
        }
        auto reply = make(keys::GameReplay::replay.typeId);
        reply->set(keys::GameReplay::srcMsgId, request.id());
        reply->set(keys::GameReplay::replay, found->second);
        room.send(session, *reply);
    });
    // Describes the game server as the lobby tells it to clients: this machine, with the port
    // m_game listens on at the time of the request. A game type is added when the list does not
    // have it yet, so two tables of one game name it once.
    const auto serverInfo = [this] {
        Zevaz::CServerInfo info;
        info.id = kRoomGameServerId;
        info.slot = "game";
        info.isAppServer = true;
        info.upTime = 3600;
        // The games of the tables it deals.
        for (const CRoomTable& table : roomTables()) {
            if (table.dealt && std::find(info.gameTypes.begin(), info.gameTypes.end(),
                                         table.info.GT) == info.gameTypes.end())
                info.gameTypes.push_back(table.info.GT);
        }
        info.host = "127.0.0.1";
        info.port = static_cast<std::uint32_t>(m_game->port());
        return info;
    };
    lobby.setHandler(mtGetGameServer,
                     [serverInfo](CTestRoom& room, Session session, const CMessage& request) {
                         auto reply = make(keys::GameServer::info.typeId);
                         reply->set(keys::GameServer::srcMsgId, request.id());
                         reply->set(keys::GameServer::info, serverInfo());
                         room.send(session, *reply);
                     });
    lobby.setHandler(mtGetActiveServers,
                     [serverInfo](CTestRoom& room, Session session, const CMessage& request) {
                         auto reply = make(keys::ActiveServersList::servers.typeId);
                         reply->set(keys::ActiveServersList::srcMsgId, request.id());
                         reply->holder(keys::ActiveServersList::servers).add(serverInfo());
                         room.send(session, *reply);
                     });
    // The player's own options: stored, removed, read back by key or all at once.
    lobby.setHandler(
        keys::CustomOptionsQuery::playerId.typeId,
        [this](CTestRoom& room, Session session, const CMessage& request) {
            namespace k = keys::CustomOptionsQuery;
            // 'I' stores the options given, 'R' removes them by their keys, and 'G' reads them
            // back. 'G' is answered with the list and the other two with a plain result.
            const std::uint32_t operation = request.get(k::operation);
            auto list = make(keys::CustomOptionsList::optionsList.typeId);
            list->set(keys::CustomOptionsList::srcMsgId, request.id());
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (lobbyPlayerOf(session) != m_account.playerId ||
                    request.get(k::playerId) != m_account.playerId) {
                    result(room, session, request, kRefused, "Not your options.");
                    return;
                }
                for (const auto& [given, option] : request.get(k::optionsList)) {
                    if (!given)
                        continue;
                    const std::string key = option.key.c_str();
                    // A full store still takes a new value for a key it has, as that adds no
                    // entry. With 10000 options stored, a known key is overwritten while a new one
                    // is passed over.
                    if (operation == 'I' && (m_playerOptions.size() < kMaxPlayerOptions ||
                                             m_playerOptions.count(key) != 0))
                        m_playerOptions[key] = option;
                    else if (operation == 'R')
                        m_playerOptions.erase(key);
                    else if (operation == 'G')
                        if (const auto found = m_playerOptions.find(key);
                            found != m_playerOptions.end())
                            list->holder(keys::CustomOptionsList::optionsList).add(found->second);
                }
                // The file is written once for the whole request and not once a key, still under
                // the lock, so that it holds one consistent state of the map. Reading options does
                // not touch it.
                if ((operation == 'I' || operation == 'R') && !keepPlayerOptions()) {
                    result(room, session, request, kRefused, "The options were not stored.");
                    return;
                }
            }
            if (operation == 'G')
                room.send(session, *list);
            else
                result(room, session, request, kDone);
        });
    lobby.setHandler(mtGetFullPlayerOptionsList,
                     [this](CTestRoom& room, Session session, const CMessage& request) {
                         auto list = make(keys::CustomOptionsList::optionsList.typeId);
                         list->set(keys::CustomOptionsList::srcMsgId, request.id());
                         {
                             std::lock_guard<std::mutex> lock(m_mutex);
                             // Another session gets an empty list here instead of a refusal, so
                             // its request ends normally without showing the player's options.
                             if (lobbyPlayerOf(session) == m_account.playerId)
                                 for (const auto& [key, option] : m_playerOptions)
                                     list->holder(keys::CustomOptionsList::optionsList).add(option);
                         }
                         room.send(session, *list);
                     });
    lobby.setHandler(
        keys::GetPlayerBalanceWithTableStacks::moneyType.typeId,
        [this](CTestRoom& room, Session session, const CMessage& request) {
            namespace k = keys::PlayerBalanceWithTableStacks;
            const std::int32_t moneyType =
                request.get(keys::GetPlayerBalanceWithTableStacks::moneyType);
            auto reply = make(k::balance.typeId);
            reply->set(k::srcMsgId, request.id());
            // Adds up the player's chips by money type over all tables. Reading it with [] yields
            // 0 for a type he has on no table, which the two uses below rely on.
            std::map<std::int32_t, std::int64_t> onTables;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                const auto balance = m_balances.find(moneyType);
                reply->set(k::balance, balance == m_balances.end() ? 0 : balance->second);
                for (const auto& [id, table] : m_tables) {
                    if (!table.dealer)
                        continue;
                    const std::uint32_t seat = table.dealer->seatOf(m_account.playerId);
                    // What he put into the hand being played is his until it ends, also
                    // once he has left the table.
                    if (seat != Zevaz::kNoSeat)
                        onTables[table.script.info.MT] += table.dealer->listedChips(seat);
                }
                // His money on tables in every money type he holds: the details name only
                // one type for the client to ask about.
                for (const auto& [type, amount] : m_balances)
                    reply->holder(k::cashInfoList).add(Zevaz::CCashInfo(type, onTables[type]));
            }
            reply->set(k::tableStacks, onTables[moneyType]);
            room.send(session, *reply);
        });
}

// ---- tournaments and the club ----

void CLocalRoom::setUpTournamentsAndClub(CTestRoom& room) {
    // Called once for each server. Both serve the tournament list and the tournament lobby, while
    // registrations, the player's own tournaments and the club are the lobby's, so the function
    // returns early for the game server. The two servers keep their logins apart, and isLobby
    // picks the one in which a session's player is looked up.
    const bool isLobby = &room == m_lobby.get();
    setUpTournamentLobby(room);
    const auto tournamentsList = [this, isLobby](CTestRoom& r, Session session,
                                                 const CMessage& request) {
        namespace k = keys::TournamentsList;
        auto list = make(k::tournaments.typeId);
        list->set(k::srcMsgId, request.id());
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Each session sees its own player's registrations.
            const bool demo =
                (isLobby ? lobbyPlayerOf(session) : playerOf(session)) == m_account.playerId;
            // Taken by value on purpose: the next line clears the registration for readers who are
            // not the demo player, which must not reach the room's own record.
            for (Zevaz::CTournamentInfo t : m_tournaments) {
                t.playerRegistered = demo && t.playerRegistered;
                list->holder(k::tournaments).add(t);
            }
        }
        r.send(session, *list);
    };
    room.setHandler(keys::GetTournamentsList::tournamentType.typeId, tournamentsList);
    if (!isLobby)
        return;
    room.setHandler(
        keys::RegisterInTournament::tournamentId.typeId,
        [this](CTestRoom& r, Session session, const CMessage& request) {
            const std::uint32_t id = request.get(keys::RegisterInTournament::tournamentId);
            std::lock_guard<std::mutex> lock(m_mutex);
            const bool loggedIn = lobbyPlayerOf(session) == m_account.playerId;
            const std::uint32_t entry = request.get(keys::RegisterInTournament::playerEntryIdx);
            // One request serves two cases. registerDemo is tried first and takes an entry while
            // registration is open; when it declines, reEnterDemo looks for the next entry of a
            // running tournament. Without a login neither is tried, so no money moves.
            const bool done = loggedIn && (registerDemo(id) || reEnterDemo(id, entry));
            if (m_options.say)
                m_options.say("the entry " + std::to_string(entry) + " in the tournament " +
                              std::to_string(id) + (done ? " is registered" : " is refused"));
            result(r, session, request, done ? kDone : kRefused,
                   done ? "" : (loggedIn ? "Registration closed" : "Log in first"));
            if (done) {
                // A scheduled tournament starts later, from the room's thread, where no request is
                // at hand. This keeps the lobby session that is then told about the start.
                m_registeredFrom[id] = session;
                reportBalances();
            }
            // A sit-and-go starts with its registration; a re-entry joins it running. The room's
            // players take a spin-and-go's seats one by one.
            for (Zevaz::CTournamentInfo& t : m_tournaments) {
                // The first 'G' is the tournament's type, a sit-and-go, and the second its state,
                // registration still open. After a re-entry the state is 'R', so such a tournament
                // is not started a second time.
                if (!done || t.id != id || t.TT != 'G' || t.state != 'G')
                    continue;
                // For a spin-and-go just the time of the next seat is noted, and the thread goes
                // on from there in fillSpins. Another sit-and-go starts within this request with
                // maxPl players, the demo player among them.
                if (t.prizeDistribution == 'P')
                    m_spinSeatAt[id] = now() + m_options.spinSeatTime.count();
                else
                    startTournament(t, session, t.maxPl);
            }
            // The room tells the registering player the tournament's new figures at once, as
            // it tells every change of a tournament he looks at.
            if (done)
                sendRegistrationChange(r, session, id);
        });
    room.setHandler(
        keys::UnregisterInTournament::tournamentId.typeId,
        [this](CTestRoom& r, Session session, const CMessage& request) {
            namespace k = keys::UnregisterInTournament;
            std::lock_guard<std::mutex> lock(m_mutex);
            // From here on a null text means that the registration was given back. The text set
            // first is the answer for a session that has not logged in, where unregisterDemo is
            // not asked at all.
            const char* refused = "Log in first";
            if (lobbyPlayerOf(session) == m_account.playerId)
                refused =
                    unregisterDemo(request.get(k::tournamentId), request.get(k::playerEntryIdx));
            result(r, session, request, refused ? kRefused : kDone, refused ? refused : "");
            if (!refused) {
                reportBalances();
                sendRegistrationChange(r, session, request.get(k::tournamentId));
            }
        });
    room.setHandler(keys::GetPlayerTournaments::playerId.typeId,
                    [this](CTestRoom& r, Session session, const CMessage& request) {
                        namespace k = keys::PlayerTournaments;
                        const std::uint32_t player =
                            request.get(keys::GetPlayerTournaments::playerId);
                        auto reply = make(k::playerId.typeId);
                        reply->set(k::srcMsgId, request.id());
                        reply->set(k::playerId, player);
                        {
                            std::lock_guard<std::mutex> lock(m_mutex);
                            // A player's registrations are his own to ask for.
                            if (player == m_account.playerId && lobbyPlayerOf(session) == player) {
                                // Tournaments that are over are left out: 'D' is the state in
                                // which afterTournamentHand leaves a finished one, though its
                                // registration flag stays set.
                                for (const Zevaz::CTournamentInfo& t : m_tournaments)
                                    if (t.playerRegistered && t.state != 'D' && t.state != 'C')
                                        reply->holder(k::tournaments).add(static_cast<int>(t.id));
                            }
                        }
                        r.send(session, *reply);
                    });
    room.setHandler(keys::getPlayerClubsList::playerId.typeId,
                    [](CTestRoom& r, Session session, const CMessage& request) {
                        auto list = make(keys::clubsList::clubs.typeId);
                        list->set(keys::clubsList::srcMsgId, request.id());
                        list->holder(keys::clubsList::clubs).add(roomClub());
                        r.send(session, *list);
                    });
    room.setHandler(keys::getClubTablesList::clubId.typeId, [this](CTestRoom& r, Session session,
                                                                   const CMessage& request) {
        namespace k = keys::clubTablesList;
        const std::uint32_t clubId = request.get(keys::getClubTablesList::clubId);
        auto list = make(k::clubId.typeId);
        list->set(k::clubId, clubId);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (const auto& [id, table] : m_tables)
                if (table.script.info.isClubTable && table.script.info.club == clubId)
                    list->holder(k::tables).add(infoNow(table));
        }
        r.send(session, *list);
    });
}

// Takes the demo player into a tournament whose registration is open (state 'G') and that has a
// place left; a maxPl of 0 sets no limit. Money, flag and count change together or not at all. The
// caller holds m_mutex and tells the clients the new balance.
bool CLocalRoom::registerDemo(std::uint32_t tournamentId) {
    for (Zevaz::CTournamentInfo& t : m_tournaments) {
        if (t.id != tournamentId || t.state != 'G' || t.playerRegistered ||
            (t.maxPl != 0 && t.numRegistered >= t.maxPl))
            continue;
        // A negative fee counts as none: a buy-in of 1000 with a fee of 100 costs 1100, with a fee
        // of -1 it costs 1000. unregisterDemo and reEnterDemo use the same sum, so a refund equals
        // the price paid.
        const std::int64_t cost = t.buyIn + std::max<std::int64_t>(t.entryFee, 0);
        std::int64_t& balance = m_balances[t.MT];
        if (cost > balance)
            return false;
        balance -= cost;
        t.playerRegistered = true;
        ++t.numRegistered;
        return true;
    }
    return false;
}

// Returns null when the entry was given back, else the reason to show the player. Entry 0 is the
// one that can be given back: the further ones come from reEnterDemo, which needs a tournament
// already running.
const char* CLocalRoom::unregisterDemo(std::uint32_t tournamentId, std::uint32_t entry) {
    for (Zevaz::CTournamentInfo& t : m_tournaments) {
        if (t.id != tournamentId)
            continue;
        if (!t.playerRegistered || entry != 0)
            return "Not registered in this tournament";
        if (t.state != 'G')
            return "The tournament has started";
        m_balances[t.MT] += t.buyIn + std::max<std::int64_t>(t.entryFee, 0);
        t.playerRegistered = false;
        // Keeps the count from passing below 0.
        if (t.numRegistered > 0)
            --t.numRegistered;
        // With the session forgotten, startDueTournaments passes 0 for it, and the tournament
        // starts with the room's players alone.
        m_registeredFrom.erase(t.id);
        return nullptr;
    }
    return "No such tournament";
}

namespace {

// The starting stack of the tournaments that are not scheduled: thirty big blinds of their first
// level. A rebuy brings the same number of chips.
constexpr std::int64_t kSitAndGoChips = 300;
constexpr std::int64_t kSitAndGoBlind = 10;  // the big blind, doubled every few hands
// Blinds double from level to level up to this one.
constexpr std::uint32_t kLastLevel = 30;
// A scheduled tournament starts deep: a hundred big blinds of its first level.
constexpr std::int64_t kScheduledChips = 20000;

// Each sit-and-go level's big blind is this many times the last one's.
constexpr std::uint32_t kSitAndGoGrowth = 2;

std::int64_t startingChips(const Zevaz::CTournamentInfo& t) {
    return t.TT == 'S' ? kScheduledChips : kSitAndGoChips;
}

// A sit-and-go plays fast, its blinds doubling from 5/10 without antes until the big blind
// reaches all the chips in play: the computed levels its details name, so that its Levels page
// lists what its tables deal. A scheduled tournament plays the level table the client lists for
// it when the room names none (100/200 first, the antes from the sixth level).
Zevaz::LevelStakes levelStakes(const Zevaz::CTournamentInfo& t, std::uint32_t level) {
    // The last argument is the number of chips in play, at which the doubling ends: with an
    // entrant basis of 9 it is 300 * 9 = 2700. The big blind begins at 10 and grows by the factor
    // 2, so the levels after the first have 20, 40, 80 and so on.
    if (t.TT != 'S')
        return Zevaz::CLevelsConfig::computedLevelStakes(level, kSitAndGoBlind, kSitAndGoGrowth,
                                                         startingChips(t) * t.entrantBasis());
    return Zevaz::CLevelsConfig().levelStakes(Zevaz::defaultRulesTableName(), level);
}
// Shares of the prize pool by place, in percent.
constexpr std::int64_t kPrizeShares[] = {65, 35};

// The prize of a player's places (1 for the first) out of the pool, by the shares of the places
// in percent: shared places share their prizes.
std::int64_t prizeOf(std::int64_t pool, const std::vector<std::int64_t>& placeShares,
                     const Zevaz::CPlayerInTournamentInfo& player) {
    // A player still in the tournament has a place below 1 and gets nothing. The second test keeps
    // the range from running backwards, so the divisor at the end is at least 1.
    if (player.place < 1 || player.placeTo < player.place)
        return 0;
    // Take a pool of 2000 and the shares 65 and 35. Alone in place 2 a player gets 2000 * 35 / 100
    // = 700. Two who share the places 1 to 2 get 2000 * 100 / 100 / 2 = 1000 each. Two who share 2
    // to 3 get 2000 * 35 / 100 / 2 = 350 each, since place 3 adds no share.
    std::int64_t shares = 0;
    for (auto place = static_cast<std::size_t>(player.place);
         place <= static_cast<std::size_t>(player.placeTo) && place <= placeShares.size(); ++place)
        shares += placeShares[place - 1];
    // The multiplication comes first so that little is lost by rounding down: 999 * 35 / 100 is
    // 349, while 999 / 100 * 35 would be 315.
    return pool * shares / 100 / (player.placeTo - player.place + 1);
}
// A rebuy tournament: a rebuy brings the starting chips at the buy-in's price, up to three
// times while the stack is at most twice the starting chips; the add-on break follows the
// first hand and lasts three minutes, whatever the players decide.
constexpr std::uint32_t kRebuysAllowed = 3;
// 600 chips. A stack of 600 may still rebuy, one of 601 may not, as rebuy refuses what lies above
// it.
constexpr std::int64_t kRebuyThreshold = 2 * kSitAndGoChips;
constexpr std::int64_t kAddOnChips = 500;
// The add-on's price at the rebuy tournaments the room lists when it is started without one.
constexpr std::int64_t kListedAddOnPrice = 500;
constexpr std::uint32_t kHandsBeforeAddOn = 1;
constexpr std::int64_t kAddOnBreakMs = 3 * 60 * 1000;
constexpr std::int32_t kAddOnPause = 'X';
// How long a player out of chips is asked to rebuy before he is out.
constexpr std::int64_t kRebuyQuestionMs = 30 * 1000;
// The kinds of purchase as a rebuy request names them. The running tournament's autoRebuy holds
// one of the first two, or 0 when no automatic rebuy is chosen.
constexpr std::int32_t kRebuy = 'R';
constexpr std::int32_t kDoubleRebuy = '2';
constexpr std::int32_t kAddOn = 'A';
// The tournament commands: the automatic rebuy (single or double) on or off, the automatic
// add-on on or off, and the decline of the add-on.
constexpr std::uint32_t kAutoRebuyOn = 1;
// The order of these numbers matters. The handler takes kAutoRebuyOn to kAutoAddOnOff as one range
// and treats those up to kAutoRebuyOff as being about rebuys, the rest as being about the add-on.
constexpr std::uint32_t kAutoRebuy2xOn = 2;
constexpr std::uint32_t kAutoRebuyOff = 3;
constexpr std::uint32_t kAutoAddOnOn = 4;
constexpr std::uint32_t kAutoAddOnOff = 5;
constexpr std::uint32_t kDeclineAddOn = 6;
constexpr std::uint32_t kLeaveTournament = 7;

// A level's length on the room's clock, in milliseconds.
std::int64_t levelMs(const CLocalRoomOptions& options) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(options.levelTime).count();
}

Zevaz::CTournamentInfoEx detailsOf(const Zevaz::CTournamentInfo& t, std::int64_t addOnPrice) {
    Zevaz::CTournamentInfoEx info;
    // Assigning through a reference to the base type copies the fields both records share in one
    // go. The fields that the details add keep their defaults until they are set below.
    static_cast<Zevaz::CTournamentInfo&>(info) = t;
    info.startFunds = startingChips(t);
    // A scheduled tournament leaves these two at their defaults, since levelStakes takes its
    // stakes from a table of levels and does not compute them.
    if (t.TT != 'S') {
        info.levelsFirstValue = kSitAndGoBlind;
        info.levelsGrowthFactor = kSitAndGoGrowth;
    }
    // A sit-and-go starts when full; a scheduled tournament from one full table.
    info.minPlrs = t.TT == 'S' ? t.tblSize : t.maxPl;
    // The length of the room's one break, the add-on break (the record's default is four
    // minutes, which the lobby showed as the break's length).
    info.brTime = static_cast<std::uint32_t>(kAddOnBreakMs / 1000);
    // Any one of the flags counts, as it does in startTournament, so a tournament announced with
    // rebuys is also played with them. The chips of a rebuy cost the buy-in without the entry fee.
    if ((t.tournamentFlags &
         (Zevaz::tournament_flags::kRebuys | Zevaz::tournament_flags::kDoubleRebuys |
          Zevaz::tournament_flags::kAddOn)) != 0) {
        info.numRebuyAllowed = kRebuysAllowed;
        info.rebuyHiChipsAmountThreshold = kRebuyThreshold;
        info.rebuyChipsAmount = kSitAndGoChips;
        info.rebuyChipsCost = t.buyIn;
        info.addonChipsAmount = kAddOnChips;
        info.addonChipsCost = addOnPrice;
    }
    return info;
}

}  // namespace

Zevaz::CTournamentInfoEx CLocalRoom::detailsNow(const Zevaz::CTournamentInfo& tournament) const {
    Zevaz::CTournamentInfoEx info = detailsOf(tournament, addOnPrice());
    // A spin-and-go's pool is drawn and not worked out from its buy-ins. Until a drawn amount is
    // in m_spinPools the details tell 0.
    if (tournament.prizeDistribution == 'P') {
        const auto drawn = m_spinPools.find(tournament.id);
        info.spinTotalPrizeAmount = drawn == m_spinPools.end() ? 0 : drawn->second;
    }
    return info;
}

std::int64_t CLocalRoom::poolOf(const Zevaz::CTournamentInfo& tournament,
                                std::int64_t entries) const {
    if (tournament.prizeDistribution == 'P') {
        const auto drawn = m_spinPools.find(tournament.id);
        return drawn == m_spinPools.end() ? 0 : drawn->second;
    }
    // The larger of the two counts: 6 entries at 1000 make 6000, but with a guarantee of 10000 the
    // pool is 10000. Callers decide what an entry is; once a tournament runs they count the
    // players' records, where a re-entry has one of its own.
    return std::max(tournament.buyIn * entries, tournament.guaranteedPrizePool);
}

std::int64_t CLocalRoom::addOnPrice() const {
    return m_options.addOnPrice > 0 ? m_options.addOnPrice : kListedAddOnPrice;
}

std::vector<std::int64_t> CLocalRoom::sharesOf(const Zevaz::CTournamentInfo& tournament) {
    // A spin-and-go's winner takes the pool, as a heads-up's does.
    if (tournament.prizeDistribution == 'P' || tournament.maxPl == 2)
        return {100};
    return {std::begin(kPrizeShares), std::end(kPrizeShares)};
}

// Tells the demo player's game sessions where levels and break stand. A tournament he does not
// play has no lobby session, and then there is nobody to tell. Callers change the level or the
// break first, since the message is made from the running tournament as it is now.
void CLocalRoom::sendLevel(const CRunningTournament& running) {
    if (running.lobbySession == 0)
        return;
    namespace k = keys::TournamentState;
    const std::int64_t at = now();
    // Turns a span of the room's clock into whole seconds. A moment already past gives 0 and not a
    // negative time, as can happen when a level ends while its hand is still played.
    const auto seconds = [](std::int64_t ms) {
        return static_cast<std::int32_t>(std::max<std::int64_t>(ms, 0) / 1000);
    };
    const std::int32_t levelLeft = seconds(running.levelStartedAt + levelMs(m_options) - at);
    // A rebuy tournament announces its add-on break for the end of the first level (it comes
    // after the first hand, so that a test need not wait for it); no other break follows.
    std::int32_t breakIn = 0;
    std::int32_t resumeIn = 0;
    // With 200 seconds of the first level left, the break is told to begin in 200 and to end in
    // 200 + 180 = 380 seconds. Inside the break the first figure is 0 and the second is what
    // remains of it. After the break both stay 0.
    if (running.inBreak) {
        resumeIn = seconds(running.breakEndsAt - at);
    } else if (running.rebuys && !running.periodsOver) {
        breakIn = levelLeft;
        resumeIn = breakIn + seconds(kAddOnBreakMs);
    }
    const std::uint32_t level = running.level;
    auto state = make(k::level.typeId);
    state->set(k::tournamentId, running.tournamentId);
    state->set(k::level, static_cast<std::int32_t>(level));
    const auto tournament =
        std::find_if(m_tournaments.begin(), m_tournaments.end(),
                     [&](const auto& t) { return t.id == running.tournamentId; });
    if (tournament == m_tournaments.end())
        return;
    const Zevaz::LevelStakes current = levelStakes(*tournament, level);
    const Zevaz::LevelStakes next = levelStakes(*tournament, level + 1);
    state->set(k::currentBlind, current.smallBlind);
    state->set(k::currentAnte, current.ante);
    state->set(k::nextBlind, next.smallBlind);
    state->set(k::nextAnte, next.ante);
    state->set(k::levelTime, levelLeft);
    state->set(k::breakTime, breakIn);
    state->set(k::resumeTime, resumeIn);
    state->set(k::playTime, breakIn);
    state->set(k::pauseType, running.inBreak ? kAddOnPause : std::int32_t{'N'});
    toGameSessions(*state);
}

// The player can have more than one game session, for example after he has connected again, and
// each of them gets the message. The caller holds m_mutex.
void CLocalRoom::toGameSessions(const CMessage& message) {
    for (const auto& [session, player] : m_gamePlayers)
        if (player == m_account.playerId)
            m_game->send(session, message);
}

// Opens a tournament's one table, seats everybody and starts it. Without a lobby session, or when
// the demo player is not registered, it is played by the room's players alone. When he plays, his
// client hears of the start at the lobby first, then at the game server of his seat, the table,
// the state 'R' and the level. It reads m_tables, m_running and the sessions, so the caller holds
// m_mutex.
void CLocalRoom::startTournament(Zevaz::CTournamentInfo& tournament, Session lobbySession,
                                 std::uint32_t entrants) {
    const bool demoPlays = tournament.playerRegistered && lobbySession != 0;
    tournament.numRegistered = entrants;
    tournament.numPlayers = entrants;
    // 'S' holds while the table is being set up and the client is told of the start. It becomes
    // 'R' further down, the state in which a re-entry is possible.
    tournament.state = 'S';
    // The table's id follows from the tournament's: tournament 51 plays at table 511. One table is
    // enough, since the whole field sits at it.
    const std::uint32_t tableId = tournament.id * 10 + 1;
    CTable& table = m_tables[tableId];
    Zevaz::CTableInfo& info = table.script.info;
    info.tableId = tableId;
    info.name = tournament.name;
    info.GT = tournament.GT;
    info.PType = tournament.PT;
    info.MT = kTournamentChips;
    const Zevaz::LevelStakes first = levelStakes(tournament, 0);
    info.smallBlind = first.smallBlind;
    info.bigBlind = 2 * info.smallBlind;
    info.ante = first.ante;
    info.seats = tournament.tblSize;
    info.tour = tournament.id;
    info.gameServerId = kRoomGameServerId;
    table.script.bots = entrants - (demoPlays ? 1 : 0);
    CDealerTable setup;
    setup.tableId = tableId;
    setup.gameType = info.GT;
    setup.potType = info.PType;
    setup.smallBlind = info.smallBlind;
    setup.bigBlind = info.bigBlind;
    setup.ante = info.ante;
    setup.seats = info.seats;
    setup.tournament = true;
    setup.tournamentId = tournament.id;
    setup.secondsPerMove = turnSeconds();
    setup.losersChoose = true;
    setup.humansWin = m_options.playerWinsSitAndGo && tournament.id == kRoomSitAndGoId;
    if (Zevaz::isRummyGameType(info.GT))
        table.dealer = std::make_unique<CRummyDealer>(info, m_options.seed, firstGameOf(tableId),
                                                      turnSeconds());
    else
        table.dealer = makePokerTable(setup, m_options.seed, firstGameOf(tableId));
    // Kept by the table's id and not the tournament's, because the dealing works by tables: a
    // finished hand finds its tournament directly. runningOf and fillLobbyInfo search the other
    // way round.
    CRunningTournament& running = m_running[tableId];
    running.tournamentId = tournament.id;
    // 0 marks a tournament without the demo player. The code that tells clients about levels,
    // places or the end tests it first, and runningOf does not find such a tournament at all.
    running.lobbySession = demoPlays ? lobbySession : 0;
    running.startedAt = utcTime();
    // A sit-and-go has no start until its table fills; from then on its start is when it began,
    // which the lobbies count its running time from.
    if (tournament.TT == 'G')
        tournament.start = running.startedAt.c_str();
    running.entryCost = tournament.buyIn + std::max<std::int64_t>(tournament.entryFee, 0);
    const std::vector<const char*>& names = roomBotNames();
    // The room's players of each tournament have ids of their own.
    const std::uint32_t firstBot = kFirstBotId + 900 + 10 * (tournament.id - kRoomSitAndGoId);
    // The demo player takes seat 0 when he plays. With 6 entrants the room's players then fill the
    // seats 1 to 5, otherwise 0 to 5.
    for (std::uint32_t seat = 0; seat < entrants; ++seat) {
        const bool demo = demoPlays && seat == 0;
        Zevaz::CPlayerInTournamentInfo player;
        player.tournamentId = tournament.id;
        // Each tournament has ten ids of its own: kRoomSitAndGoId uses 2900 to 2909 and the
        // tournament numbered one higher 2910 to 2919. A table of more than ten seats would reach
        // into the next range.
        player.id = demo ? m_account.playerId : firstBot + seat;
        player.nick = demo ? m_account.login : names[(player.id - kFirstBotId + 7) % names.size()];
        player.playerCountry = roomPlayerCountry(player.id);
        player.cash = startingChips(tournament);
        player.tableId = tableId;
        player.participated = true;
        table.dealer->seat(seat, player.id, player.nick, player.cash, !demo,
                           demo ? m_account.avatar : 1 + seat);
        running.players.push_back(player);
    }
    running.left = entrants;
    running.rebuys = (tournament.tournamentFlags &
                      (Zevaz::tournament_flags::kRebuys | Zevaz::tournament_flags::kDoubleRebuys |
                       Zevaz::tournament_flags::kAddOn)) != 0;
    running.rebuysLeft = running.rebuys ? kRebuysAllowed : 0;
    running.levelStartedAt = now();
    // The limit in the record is in seconds and the end of the period in milliseconds of the
    // room's clock. It counts from the start of the first level.
    if ((tournament.tournamentFlags & Zevaz::tournament_flags::kReEntry) != 0) {
        running.maxEntries = tournament.maxEntries;
        running.reEntryEndsAt =
            running.levelStartedAt + std::int64_t{tournament.reEntryTimeLimit} * 1000;
    }
    // With nobody to tell, the messages below are left out. The table gets no watcher here either,
    // and drive deals no new hand at a table that nobody watches.
    if (!demoPlays) {
        tournament.state = 'R';
        return;
    }

    Zevaz::CTournamentInfoEx details = detailsNow(tournament);
    details.playerRegistered = true;
    auto started = make(keys::TournamentStarted::info.typeId);
    started->set(keys::TournamentStarted::info, details);
    m_lobby->send(lobbySession, *started);
    namespace k = keys::TournamentSeatedDown;
    auto seated = make(k::info.typeId);
    seated->set(k::tournamentId, tournament.id);
    // The first entry has the number 0, and a re-entry counts on from it.
    seated->set(k::playerEntryIdx, 0u);
    seated->set(k::info, info);
    toGameSessions(*seated);
    // A seated player hears of his table's hands without asking, as a watcher does.
    for (const auto& [session, player] : m_gamePlayers) {
        if (player != m_account.playerId)
            continue;
        table.watchers.insert(session);
        sendTableState(table, session, nullptr);
        sendState(table, session, table.dealer->snapshot());
    }
    tournament.state = 'R';
    auto stateChanged = make(keys::TournamentStateChanged::state.typeId);
    stateChanged->set(keys::TournamentStateChanged::tournamentId, tournament.id);
    stateChanged->set(keys::TournamentStateChanged::state, 'R');
    toGameSessions(*stateChanged);
    sendLevel(running);
}

// Runs at each pass of the room, yet starts a tournament once, since a started one has left the
// state 'G'. Nobody needs to have registered: the room's players then fill the table. The field is
// one full table of tblSize players either way.
void CLocalRoom::startDueTournaments(std::int64_t now) {
    if (now - m_startedAt < m_options.scheduledStart.count())
        return;
    for (Zevaz::CTournamentInfo& tournament : m_tournaments) {
        if (tournament.TT != 'S' || tournament.state != 'G')
            continue;
        const auto from = m_registeredFrom.find(tournament.id);
        startTournament(tournament, from == m_registeredFrom.end() ? 0 : from->second,
                        tournament.tblSize);
    }
}

// The work after a tournament's hand: take out the players without chips, give them their places,
// move level and stakes on, start the break, and close the tournament when one player is left.
// endDueRebuyQuestions runs it too, when a rebuy question has gone unanswered. A tournament with
// one player left returns at once, so its prizes are not paid twice.
void CLocalRoom::afterTournamentHand(CTable& table) {
    const auto found = m_running.find(table.script.info.tableId);
    if (found == m_running.end() || found->second.left <= 1)
        return;
    CRunningTournament& running = found->second;
    ITableDealer& dealer = *table.dealer;
    // Chips bought during the hand go in before anybody's stack is looked at. A player who lost
    // his stack with a purchase waiting would otherwise be counted as out.
    if (running.pendingChips > 0 && dealer.addChips(m_account.playerId, running.pendingChips))
        running.pendingChips = 0;
    const CTableStep snapshot = dealer.snapshot();
    // This name hides the room's clock for the rest of the method, which is why the clock is read
    // as CLocalRoom::now() further down.
    const Zevaz::CClientGameStateBase& now = *snapshot.table;
    // Players out in one hand are placed by the chips they started it with (their cash from
    // the hand before): fewer chips, the lower place; equal chips share the places.
    std::vector<std::pair<std::int64_t, Zevaz::CPlayerInTournamentInfo*>> out;
    for (Zevaz::CPlayerInTournamentInfo& player : running.players) {
        const std::uint32_t seat = dealer.seatOf(player.id);
        // An entry out stays out: the seat may be the same player's next entry.
        if (seat == Zevaz::kNoSeat || player.place >= 0)
            continue;
        // Out of chips with an automatic rebuy chosen: the rebuy keeps him in, a double one
        // when he may still buy it, else a single one.
        if (now.seats[seat].stack == 0 && player.id == m_account.playerId &&
            running.autoRebuy != 0 &&
            (buyAutomatically(table, running, running.autoRebuy) ||
             (running.autoRebuy == kDoubleRebuy && buyAutomatically(table, running, kRebuy))))
            continue;
        // A player asked to rebuy keeps his seat without chips and gets no place yet. The next
        // call decides anew: by then he has bought, or the time for his answer is over.
        if (now.seats[seat].stack == 0 && player.id == m_account.playerId &&
            asksForRebuy(table, running))
            continue;
        if (now.seats[seat].stack == 0) {
            if (player.id == m_account.playerId)
                running.rebuyAskedUntil = 0;
            dealer.standUp(player.id);
            // player.cash still holds the stack he began the hand with, as it is renewed at the
            // end of the loop's body. That older figure is what the places are sorted by.
            out.emplace_back(player.cash, &player);
            // Out at this level, off his table.
            player.outLevel = static_cast<std::int32_t>(running.level);
            player.tableIdAtLeavingTournament = player.tableId;
            player.tableId = 0;
        }
        player.cash = now.seats[seat].stack;
    }
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Places are given from the bottom. With 6 left and two out with equal chips, i is 0 and tied
    // becomes 2: placeTo is 6 - 0 = 6 and place 6 - 1 = 5, so both hold the places 5 to 6. With
    // unequal chips the smaller stack gets 6 and the larger one 5.
    for (std::size_t i = 0; i < out.size();) {
        std::size_t tied = i;
        while (tied < out.size() && out[tied].first == out[i].first)
            ++tied;
        for (std::size_t k = i; k < tied; ++k) {
            out[k].second->placeTo = static_cast<std::int32_t>(running.left - i);
            out[k].second->place = static_cast<std::int32_t>(running.left - (tied - 1));
        }
        i = tied;
    }
    // Lowered after the places are given, since they count from the number of players before this
    // hand.
    running.left -= static_cast<std::uint32_t>(out.size());
    auto tournament = std::find_if(m_tournaments.begin(), m_tournaments.end(),
                                   [&](const auto& t) { return t.id == running.tournamentId; });
    tournament->numPlayers = running.left;
    if (running.left > 1) {
        for (const auto& [cash, player] : out) {
            if (player->id == m_account.playerId && running.lobbySession != 0) {
                keepTournamentEntry(running, *player);
                demoOut(table, running, *player);
            }
        }
        // A level over during the hand (told when it came) gives the next hand its blinds;
        // its time counts from when it began.
        const bool advanced = advanceLevel(running, CLocalRoom::now());
        const Zevaz::LevelStakes stakes = levelStakes(*tournament, running.level);
        // Comparing the stakes is needed besides advanced. When the level changed during the hand,
        // advanceDueLevels has already moved it, so advanced is false here although the table
        // still deals the old blinds.
        const bool restaked = table.script.info.smallBlind != stakes.smallBlind ||
                              table.script.info.ante != stakes.ante;
        if (restaked) {
            // The dealer and the table's record change together, so the stakes told in lists and
            // messages are those of the next hand.
            dealer.setLevel(running.level, stakes.smallBlind, 2 * stakes.smallBlind, stakes.ante);
            table.script.info.smallBlind = stakes.smallBlind;
            table.script.info.bigBlind = 2 * stakes.smallBlind;
            table.script.info.ante = stakes.ante;
        }
        if (advanced)
            sendLevel(running);
        // The table's record names the stakes it deals now.
        if ((advanced || restaked) && running.lobbySession != 0)
            sendTournamentInfo(table, running, *tournament);
        // The break comes once in a tournament: inBreak keeps it from starting again while it
        // lasts, and periodsOver does so from its end on.
        if (running.rebuys && running.lobbySession != 0 && !running.periodsOver &&
            !running.inBreak && dealer.handsCompleted() >= kHandsBeforeAddOn)
            startAddOnBreak(table, running);
        return;
    }

    // The winner, the prizes and the end; the demo player out in this last hand is told so as
    // one out before it is.
    const Zevaz::CPlayerInTournamentInfo* lastOut = nullptr;
    // After a re-entry the list of players has two records with his id. The entry's number picks
    // the one that went out just now and not the earlier one.
    for (const auto& [cash, player] : out)
        if (player->id == m_account.playerId && player->plEntryIdx == running.entry)
            lastOut = player;
    for (Zevaz::CPlayerInTournamentInfo& player : running.players) {
        // The winner's entry ends with the tournament, at its last level: the finished
        // tournament lists each entry's place and prize, none still in play with his chips.
        if (player.place < 0) {
            player.place = player.placeTo = 1;
            player.outLevel = static_cast<std::int32_t>(running.level);
        }
        // The prizes are worked out for all entries together at the end, when no further entry can
        // raise the pool any more.
        player.mainPrizeAmount =
            prizeOf(poolOf(*tournament, static_cast<std::int64_t>(running.players.size())),
                    sharesOf(*tournament), player);
        if (player.id == m_account.playerId) {
            // Paid for each record by its own place, so a player who came back gets what each of
            // his entries has won. A place without a prize adds 0.
            m_balances[tournament->MT] += player.mainPrizeAmount;
            reportBalances();
            if (player.plEntryIdx == running.entry)
                keepTournamentEntry(running, player);
            // The winner's table tells him so, as it tells a player out his place.
            if (running.lobbySession != 0 && player.place == 1)
                demoWon(table, player, true);
        }
    }
    tournament->state = 'D';
    sayEnd(running, *tournament);
    if (running.lobbySession == 0)
        return;
    if (lastOut)
        demoOut(table, running, *lastOut, true);
    // The tables get the final list, with the places and prizes set above, before the lobby hears
    // that the tournament is closed.
    sendTournamentInfo(table, running, *tournament);
    auto closed = make(keys::TournamentClosed::info.typeId);
    closed->set(keys::TournamentClosed::info, detailsNow(*tournament));
    m_lobby->send(running.lobbySession, *closed);
}

void CLocalRoom::setUpHistory() {
    CTestRoom& lobby = *m_lobby;
    // The player's hands: at the cash tables, at a tournament's tables or at one table, as its
    // "tableId" asks; none for a session not logged in.
    lobby.setHandler(keys::GetHandsHistory::tableId.typeId, [this](CTestRoom& room, Session session,
                                                                   const CMessage& request) {
        namespace k = keys::HandsHistory;
        auto reply = make(k::recs.typeId);
        reply->set(k::srcMsgId, request.id());
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (lobbyPlayerOf(session) == m_account.playerId) {
                for (Zevaz::CHandHistoryRec& hand :
                     m_history.hands(request.get(keys::GetHandsHistory::tableId))) {
                    // Replayed from the server while it keeps the hand's course.
                    hand.replayReady = m_replays.count(hand.gameId) != 0;
                    reply->holder(k::recs).add(hand);
                }
            }
        }
        room.send(session, *reply);
    });
    lobby.setHandler(mtHistoryPlayerInTournamentRequest,
                     [this](CTestRoom& room, Session session, const CMessage& request) {
                         namespace k = keys::HistoryPlayerInTournamentResponse;
                         auto reply = make(k::items.typeId);
                         reply->set(k::srcMsgId, request.id());
                         {
                             std::lock_guard<std::mutex> lock(m_mutex);
                             if (lobbyPlayerOf(session) == m_account.playerId)
                                 for (const auto& tournament : m_history.tournaments())
                                     reply->holder(k::items).add(tournament);
                         }
                         room.send(session, *reply);
                     });
}

// Writes one history record for each entry of the demo player. entryKept stops a second one when
// the tournament's end comes by the same entry again, and reEnterDemo clears it for the next
// entry.
void CLocalRoom::keepTournamentEntry(CRunningTournament& running,
                                     const Zevaz::CPlayerInTournamentInfo& entry) {
    const auto tournament =
        std::find_if(m_tournaments.begin(), m_tournaments.end(),
                     [&](const auto& t) { return t.id == running.tournamentId; });
    if (running.entryKept || tournament == m_tournaments.end())
        return;
    running.entryKept = true;
    Zevaz::CHistoryPlayerInTournamentRec record;
    record.tournamentId = tournament->id;
    record.startDate = running.startedAt.c_str();
    record.tournamentName = tournament->name;
    record.tournamentType = tournament->TT;
    record.moneyType = tournament->MT;
    // What the entry has cost so far. rebuy adds its price to entryCost, so rebuys and the add-on
    // are part of the sum and not just the buy-in and fee.
    record.totalBuyIn = running.entryCost;
    // An entry out before the end has its prize paid then, by the place it has now.
    record.mainPrizeAmount =
        prizeOf(poolOf(*tournament, static_cast<std::int64_t>(running.players.size())),
                sharesOf(*tournament), entry);
    record.secondPrizeMoneyType = tournament->MT;
    // The history counts places from 0.
    record.placeFrom = entry.place - 1;
    record.placeTo = entry.placeTo - 1;
    m_history.addTournament(record);
}

// Sent without a request, for which reason it names no srcMsgId. It goes to the demo player's game
// sessions and lists the one table with all entries, those already out included.
void CLocalRoom::sendTournamentInfo(const CTable& table, const CRunningTournament& running,
                                    const Zevaz::CTournamentInfo& tournament) {
    namespace k = keys::LobbyTournamentInfo;
    auto info = make(k::info.typeId);
    info->set(k::info, detailsNow(tournament));
    info->holder(k::tables).add(infoNow(table));
    for (const Zevaz::CPlayerInTournamentInfo& player : running.players)
        info->holder(k::players).add(player);
    toGameSessions(*info);
}

// Fills a message that the caller has made, so the answer to a request and the notice after a
// registration have the same content. demo says whether the reader is the demo player; others are
// not told of his registration in the details.
void CLocalRoom::fillLobbyInfo(CMessage& info, const Zevaz::CTournamentInfo& t, bool demo) {
    namespace k = keys::LobbyTournamentInfo;
    Zevaz::CTournamentInfoEx details = detailsNow(t);
    details.playerRegistered = demo && t.playerRegistered;
    info.set(k::info, details);
    // m_running is kept by table, so the tournament is looked for by the id inside the entries.
    // One found here also leads to its table and to its players, who are listed once it has
    // started.
    const auto running = std::find_if(m_running.begin(), m_running.end(), [&](const auto& entry) {
        return entry.second.tournamentId == t.id;
    });
    const CTable* table = running == m_running.end() ? nullptr : findTable(running->first);
    if (table != nullptr) {
        info.holder(k::tables).add(infoNow(*table));
        for (const Zevaz::CPlayerInTournamentInfo& player : running->second.players)
            info.holder(k::players).add(player);
    } else if (t.playerRegistered) {
        // Registered, not seated yet.
        Zevaz::CPlayerInTournamentInfo player;
        player.tournamentId = t.id;
        player.id = m_account.playerId;
        player.nick = m_account.login;
        player.playerCountry = roomPlayerCountry(player.id);
        info.holder(k::players).add(player);
    }
}

void CLocalRoom::sendRegistrationChange(CTestRoom& room, Session session,
                                        std::uint32_t tournamentId) {
    for (const Zevaz::CTournamentInfo& t : m_tournaments) {
        // A tournament that started with the registration tells its start instead.
        if (t.id != tournamentId || t.state != 'G')
            continue;
        auto info = make(keys::LobbyTournamentInfo::info.typeId);
        fillLobbyInfo(*info, t, true);
        room.send(session, *info);
        if (m_options.say)
            m_options.say("the tournament " + std::to_string(t.id) + " has " +
                          std::to_string(t.numRegistered) + " registered");
    }
}

void CLocalRoom::setUpTournamentLobby(CTestRoom& room) {
    const bool isLobby = &room == m_lobby.get();
    room.setHandler(
        keys::GetLobbyTournamentInfo::tournamentId.typeId,
        [this, isLobby](CTestRoom& r, Session session, const CMessage& request) {
            namespace k = keys::LobbyTournamentInfo;
            const std::uint32_t id = request.get(keys::GetLobbyTournamentInfo::tournamentId);
            auto info = make(k::info.typeId);
            info->set(k::srcMsgId, request.id());
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto t = std::find_if(m_tournaments.begin(), m_tournaments.end(),
                                        [&](const auto& candidate) { return candidate.id == id; });
            if (t == m_tournaments.end()) {
                result(r, session, request, kRefused, kNoSuchTournamentText);
                return;
            }
            const bool demo =
                (isLobby ? lobbyPlayerOf(session) : playerOf(session)) == m_account.playerId;
            fillLobbyInfo(*info, *t, demo);
            r.send(session, *info);
        });
    room.setHandler(
        keys::TournamentPrizeDistributionRequest::tournamentId.typeId,
        [this](CTestRoom& r, Session session, const CMessage& request) {
            namespace k = keys::TournamentPrizeDistributionResponse;
            const std::uint32_t id =
                request.get(keys::TournamentPrizeDistributionRequest::tournamentId);
            auto reply = make(k::distributionTable.typeId);
            reply->set(k::srcMsgId, request.id());
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // An id that no tournament has adds no row. The answer still goes out, with an
                // empty table.
                for (const Zevaz::CTournamentInfo& t : m_tournaments)
                    if (t.id == id)
                        for (const Zevaz::CTournamentPrizeDistribution& row : prizesOf(t))
                            reply->holder(k::distributionTable).add(row);
            }
            r.send(session, *reply);
        });
}

std::vector<Zevaz::CTournamentPrizeDistribution> CLocalRoom::prizesOf(
    const Zevaz::CTournamentInfo& tournament) const {
    // The buy-ins of its entries (a sit-and-go's seats until it starts), or the guarantee when
    // they fall short of it.
    std::int64_t entries = tournament.TT == 'G' ? tournament.maxPl : tournament.numRegistered;
    // Once the tournament runs, the players' records give the number of entries, which grows by
    // one with each re-entry.
    for (const auto& [tableId, running] : m_running)
        if (running.tournamentId == tournament.id)
            entries = static_cast<std::int64_t>(running.players.size());
    const std::int64_t pool = poolOf(tournament, entries);
    const std::vector<std::int64_t> shares = sharesOf(tournament);
    std::vector<Zevaz::CTournamentPrizeDistribution> rows;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        Zevaz::CTournamentPrizeDistribution row;
        // Places count from 0 for the winner in a prize table.
        row.placeFrom = row.placeTo = static_cast<std::uint32_t>(i);
        // With a pool of 3000 the two shares give 1950 and 1050. The amounts are rounded down to
        // whole minor units, as prizeOf does when it pays a place held by one player.
        row.mainPrizeAmount = pool * shares[i] / 100;
        row.mainPrizePercent = std::to_string(shares[i]).c_str();
        rows.push_back(row);
    }
    return rows;
}

// ---- rebuys and the add-on ----

CLocalRoom::CRunningTournament* CLocalRoom::runningOf(std::uint32_t tournamentId, CTable** table) {
    // Finds the running tournament the demo player takes part in and hands out its table as well.
    // Tournaments of the room's players alone are passed over. *table is written only when an
    // entry matches, so callers set it to null beforehand and use it only when the result is not
    // null.
    for (auto& [tableId, running] : m_running) {
        if (running.tournamentId != tournamentId || running.lobbySession == 0)
            continue;
        *table = findTable(tableId);
        return *table != nullptr && (*table)->dealer ? &running : nullptr;
    }
    return nullptr;
}

// Tells the demo player what he may buy or do in the tournament now. request is null when the room
// speaks without having been asked, and the message then names no request. Callers send it after
// their change, as it is made from the tournament's present state.
void CLocalRoom::sendEntryStatus(const CTable& table, const CRunningTournament& running,
                                 const CMessage* request) {
    namespace k = keys::PlayerInTournamentStatusNotification;
    auto status = make(k::tournamentId.typeId);
    if (request != nullptr)
        status->set(k::srcMsgId, request->id());
    status->set(k::tournamentId, running.tournamentId);
    status->set(k::playerEntryIdx, running.entry);
    const std::uint32_t seat = table.dealer->seatOf(m_account.playerId);
    const bool playing = seat != Zevaz::kNoSeat;
    const bool rebuyPeriod = running.rebuys && !running.periodsOver;
    // Chips bought but not yet at the table count here, as they do in rebuy. The threshold the
    // client is told about then agrees with the check it will meet.
    std::int64_t stack = running.pendingChips;
    if (playing) {
        const CTableStep now = table.dealer->snapshot();
        stack += now.table->seats[seat].stack + now.table->seats[seat].bet;
    }
    // In the add-on break both periods end with it; before it they end with the break the
    // level announces (at the end of the first level, for the break's length): a rebuy period
    // told as over while it runs read "Rebuys end in 0 s" at the table.
    const std::int64_t endsAt = running.inBreak ? running.breakEndsAt
                                : rebuyPeriod
                                    ? running.levelStartedAt + levelMs(m_options) + kAddOnBreakMs
                                    : 0;
    const auto secondsLeft =
        static_cast<std::int32_t>(std::max<std::int64_t>(endsAt - now(), 0) / 1000);
    status->set(k::isRebuyPeriodActive, rebuyPeriod);
    status->set(k::isAddonPeriodActive, running.inBreak);
    status->set(k::rebuyAllowedPersonal, rebuyPeriod && playing && running.rebuysLeft > 0);
    status->set(k::addonAllowedPersonal, running.inBreak && playing && !running.addOnDecided);
    status->set(k::numberOfRebuyAllowed, running.rebuysLeft);
    status->set(k::numberOfRebuyConsumed, running.rebuys ? kRebuysAllowed - running.rebuysLeft : 0);
    // 0 in rebuyAskedUntil means that no question is open; any other value is the moment at which
    // it ends.
    status->set(k::awaitingPlayerRebuyAddonDecision, playing && running.rebuyAskedUntil != 0);
    status->set(k::chipsAmountLessThreshold, stack <= kRebuyThreshold);
    status->set(k::secondsToRebuyPeriodEnd, secondsLeft);
    status->set(k::secondsToAddonPeriodEnd, secondsLeft);
    status->set(k::finalTournamentTableId, table.script.info.tableId);
    // The re-entry: while its period lasts, to an entry that is out with another left to him.
    const std::int64_t reEntryLeft = running.reEntryEndsAt - now();
    const bool reEntryPeriod = running.maxEntries > 1 && reEntryLeft > 0;
    status->set(k::isReEntryPeriodActive, reEntryPeriod);
    // Entries count from 0: with 2 allowed, entry 0 has one left (0 + 1 < 2) and entry 1 has none
    // (1 + 1 = 2). As long as he still has a seat, no re-entry is offered.
    status->set(k::reEntryAllowedPersonal,
                reEntryPeriod && !playing && running.entry + 1 < running.maxEntries);
    status->set(k::secondsToReEntryPeriodEnd,
                static_cast<std::int32_t>(reEntryPeriod ? reEntryLeft / 1000 : 0));
    toGameSessions(*status);
}

// True means that the tournament has to wait for the player's answer before it counts him out. The
// first call opens the question and tells him, later ones just look at the time. Once the time is
// over it returns false, and afterTournamentHand takes him off the table.
bool CLocalRoom::asksForRebuy(CTable& table, CRunningTournament& running) {
    if (!running.rebuys || running.periodsOver || running.rebuysLeft == 0)
        return false;
    const std::int64_t t = now();
    if (running.rebuyAskedUntil == 0) {
        running.rebuyAskedUntil = t + kRebuyQuestionMs;
        if (m_options.say)
            m_options.say("the demo player is out of chips at the table " +
                          std::to_string(table.script.info.tableId) + " and is asked to rebuy");
        sendEntryStatus(table, running, nullptr);
    }
    return t < running.rebuyAskedUntil;
}

// Ends a question nobody has answered by running the work after a hand once more: asksForRebuy
// then says no, and the player gets his place. It waits until the table is between hands, because
// that work takes the stacks as final. Counting him out sets rebuyAskedUntil back to 0, so this
// happens once for a question.
void CLocalRoom::endDueRebuyQuestions(std::int64_t now) {
    for (auto& [tableId, running] : m_running) {
        CTable* table = findTable(tableId);
        if (running.rebuyAskedUntil == 0 || now < running.rebuyAskedUntil || table == nullptr ||
            !table->dealer || !table->dealer->betweenHands())
            continue;
        afterTournamentHand(*table);
    }
}

void CLocalRoom::startAddOnBreak(CTable& table, CRunningTournament& running) {
    // Set before the automatic add-on is tried, as rebuy sells an add-on only while the break
    // lasts.
    running.inBreak = true;
    running.breakEndsAt = now() + kAddOnBreakMs;
    // The hand's results stay a while; the break shows with the step that clears them.
    table.dealer->setPause(kAddOnPause, static_cast<std::int32_t>(kAddOnBreakMs / 1000));
    if (running.autoAddOn)
        buyAutomatically(table, running, kAddOn);
    sendEntryStatus(table, running, nullptr);
    sendLevel(running);
}

// From here on the tournament sells nothing more: rebuy refuses on periodsOver and on the missing
// break, and no second break can start. The state sent to the table carries the pause taken off
// just before, so the broadcast has to follow setPause.
void CLocalRoom::endAddOnBreak(CTable& table, CRunningTournament& running) {
    running.inBreak = false;
    running.periodsOver = true;
    table.dealer->setPause('N', -1);
    broadcast(table, table.dealer->snapshot());
    sendEntryStatus(table, running, nullptr);
    sendLevel(running);
}

// When this returns true the request has been answered with the refusal already, so the caller has
// to return without sending a second answer. False means that nothing was sent and the caller goes
// on.
bool CLocalRoom::refusedByLimits(CTestRoom& room, CTestRoom::Session session,
                                 const CMessage& request, const Zevaz::CTableInfo& table,
                                 const char* what) {
    const std::string refused = m_limits.seatRefusal(table, utcTime());
    if (refused.empty())
        return false;
    if (m_options.say)
        m_options.say(std::string(what) + " at the table " + std::to_string(table.tableId) +
                      " is refused: " + refused);
    result(room, session, request, kRefused, refused.c_str());
    return true;
}

// More than one level may have passed since the last look. With levels of 60000 ms begun at 0, a
// call at 130000 raises the level by two and leaves levelStartedAt at 120000, so the 10000 ms
// already played count for the new level. Setting the start to the present moment instead would
// make each level a little longer.
bool CLocalRoom::advanceLevel(CRunningTournament& running, std::int64_t now) const {
    const std::uint32_t level = running.level;
    while (now >= running.levelStartedAt + levelMs(m_options) && running.level < kLastLevel) {
        ++running.level;
        running.levelStartedAt += levelMs(m_options);
    }
    return running.level != level;
}

void CLocalRoom::advanceDueLevels(std::int64_t now) {
    for (auto& [tableId, running] : m_running) {
        CTable* table = findTable(tableId);
        // advanceLevel stands last because it changes the tournament. The tests before it leave
        // alone a tournament that is in its break, is finished or has no dealer. The level moves
        // even in the middle of a hand, while the new blinds wait for afterTournamentHand.
        if (running.inBreak || running.left <= 1 || table == nullptr || !table->dealer ||
            !advanceLevel(running, now))
            continue;
        sendLevel(running);
        // Copied into a plain variable because C++17 lets no lambda capture a structured binding
        // such as running.
        const std::uint32_t id = running.tournamentId;
        const auto tournament = std::find_if(m_tournaments.begin(), m_tournaments.end(),
                                             [id](const auto& t) { return t.id == id; });
        if (running.lobbySession != 0 && tournament != m_tournaments.end())
            sendTournamentInfo(*table, running, *tournament);
    }
}

void CLocalRoom::endDueBreaks(std::int64_t now) {
    for (auto& [tableId, running] : m_running) {
        CTable* table = findTable(tableId);
        if (!running.inBreak || table == nullptr || !table->dealer)
            continue;
        if (now >= running.breakEndsAt)
            endAddOnBreak(*table, running);
        else  // every state sent tells the time left
            table->dealer->setPause(kAddOnPause,
                                    static_cast<std::int32_t>((running.breakEndsAt - now) / 1000));
    }
}

// Sells a rebuy, a double one or the add-on, for the player's own requests and for the automatic
// choices alike. The checks come before any change, so a refusal leaves money, chips and counts as
// they were. The answer holds whether it worked, the cause of a refusal and a text for the player.
CLocalRoom::CRebuyAnswer CLocalRoom::rebuy(CTable& table, CRunningTournament& running,
                                           std::int32_t type) {
    ITableDealer& dealer = *table.dealer;
    const std::uint32_t seat = dealer.seatOf(m_account.playerId);
    auto tournament = std::find_if(m_tournaments.begin(), m_tournaments.end(),
                                   [&](const auto& t) { return t.id == running.tournamentId; });
    if (seat == Zevaz::kNoSeat || tournament == m_tournaments.end() || !running.rebuys)
        return {false, 'X', "You do not play in this tournament."};
    std::int64_t chips = 0;
    std::int64_t price = 0;
    std::string what;
    if (type == kRebuy || type == kDoubleRebuy) {
        const std::uint32_t count = type == kDoubleRebuy ? 2 : 1;
        const CTableStep now = dealer.snapshot();
        const Zevaz::CClientSeat& own = now.table->seats[seat];
        if (running.periodsOver || running.rebuysLeft < count)
            return {false, 'X', "No rebuy is left to you."};
        // Stack, bet and chips still waiting count together. 400 and a bet of 150 make 550, which
        // may buy; 400 and a bet of 250 make 650, which lies above the 600. Without the waiting
        // chips a player could buy again and again during one hand.
        if (own.stack + own.bet + running.pendingChips > kRebuyThreshold)
            return {false, 'X', "Your stack is above the rebuy threshold."};
        chips = kSitAndGoChips * count;
        price = tournament->buyIn * count;
        what = count == 2 ? "Double rebuy" : "Rebuy";
    } else if (type == kAddOn) {
        if (!running.inBreak || running.addOnDecided)
            return {false, 'X', "The add-on is not offered now."};
        chips = kAddOnChips;
        price = addOnPrice();
        what = "Add-on";
        // Not enough money: the player is asked whether he wants it all the same (cause 'N').
        if (price > m_balances[tournament->MT])
            return {false, 'N', "You do not have enough money for the add-on."};
    } else {
        return {false, 'X', "Unknown request."};
    }
    std::int64_t& balance = m_balances[tournament->MT];
    if (price > balance)
        return {false, 'X', "You do not have enough money."};
    // Asked to rebuy, he is asked no more: his entry's status says so.
    const bool asked = type != kAddOn && running.rebuyAskedUntil != 0;
    // From here the purchase is certain. Its price also goes into the entry's cost, which the
    // history shows later.
    balance -= price;
    running.entryCost += price;
    if (type == kAddOn) {
        running.addOnDecided = true;
    } else {
        running.rebuysLeft -= type == kDoubleRebuy ? 2 : 1;
        running.rebuyAskedUntil = 0;
    }
    // The dealer does not take chips for a player in the middle of a hand. They then wait in
    // pendingChips, already paid for, until afterTournamentHand puts them on the table.
    if (!dealer.addChips(m_account.playerId, chips))
        running.pendingChips += chips;
    reportBalances();
    broadcast(table, dealer.snapshot());
    if (asked)
        sendEntryStatus(table, running, nullptr);
    return {true, 0, what + ": " + std::to_string(chips) + " chips are yours."};
}

// Buys as rebuy does and tells the client of it without a request, so the notice has no srcMsgId.
// A refusal stays silent, which lets afterTournamentHand try a double rebuy first and then a
// single one without the player hearing of the failed attempt.
bool CLocalRoom::buyAutomatically(CTable& table, CRunningTournament& running, std::int32_t type) {
    const CRebuyAnswer answer = rebuy(table, running, type);
    if (!answer.success)
        return false;
    namespace n = keys::RebuyNotification;
    auto told = make(n::tournamentId.typeId);
    told->set(n::tournamentId, running.tournamentId);
    told->set(n::playerEntryIdx, running.entry);
    told->set(n::type, type);
    told->set(n::success, true);
    told->set(n::cause, 0);
    told->set(n::text, answer.text.c_str());
    toGameSessions(*told);
    sendEntryStatus(table, running, nullptr);
    return true;
}

// The player's entry now in a running tournament, when the request is his and names it.
CLocalRoom::CRunningTournament* CLocalRoom::ownEntry(Session session, std::uint32_t tournamentId,
                                                     std::int64_t entryIdx, CTable** table) {
    // Null covers a stranger's session, a tournament he does not play in and an entry no longer in
    // play, such as entry 0 once he is back as entry 1. A stranger's session is not looked up at
    // all, so *table keeps what the caller put there.
    CRunningTournament* running =
        playerOf(session) == m_account.playerId ? runningOf(tournamentId, table) : nullptr;
    return running != nullptr && entryIdx == running->entry ? running : nullptr;
}

void CLocalRoom::setUpRebuys() {
    CTestRoom& game = *m_game;
    game.setHandler(keys::PlayerInTournamentStatusRequest::tournamentId.typeId,
                    [this](CTestRoom& room, Session session, const CMessage& request) {
                        namespace k = keys::PlayerInTournamentStatusRequest;
                        std::lock_guard<std::mutex> lock(m_mutex);
                        CTable* table = nullptr;
                        CRunningTournament* running =
                            ownEntry(session, request.get(k::tournamentId),
                                     request.get(k::playerEntryIdx), &table);
                        if (running == nullptr)
                            result(room, session, request, kRefused, "No such entry");
                        else
                            sendEntryStatus(*table, *running, &request);
                    });
    game.setHandler(keys::RebuyRequest::tournamentId.typeId,
                    [this](CTestRoom& room, Session session, const CMessage& request) {
                        namespace k = keys::RebuyRequest;
                        std::lock_guard<std::mutex> lock(m_mutex);
                        CTable* table = nullptr;
                        CRunningTournament* running =
                            ownEntry(session, request.get(k::tournamentId),
                                     request.get(k::playerEntryIdx), &table);
                        const CRebuyAnswer answer =
                            running != nullptr ? rebuy(*table, *running, request.get(k::type))
                                               : CRebuyAnswer{false, 'X', "No such entry."};
                        namespace n = keys::RebuyNotification;
                        // A refusal goes out in the same message as a purchase, with success false
                        // and a cause, and not as a plain result. The entry and type are repeated
                        // from the request, so that they are there also when no entry was found.
                        auto reply = make(n::tournamentId.typeId);
                        reply->set(n::srcMsgId, request.id());
                        reply->set(n::tournamentId, request.get(k::tournamentId));
                        reply->set(n::playerEntryIdx, request.get(k::playerEntryIdx));
                        reply->set(n::type, request.get(k::type));
                        reply->set(n::success, answer.success);
                        reply->set(n::cause, answer.success ? 0 : answer.cause);
                        reply->set(n::text, answer.text.c_str());
                        room.send(session, *reply);
                    });
    game.setHandler(
        keys::TournamentPlayerCommand::tournamentId.typeId,
        [this](CTestRoom& room, Session session, const CMessage& request) {
            namespace k = keys::TournamentPlayerCommand;
            std::lock_guard<std::mutex> lock(m_mutex);
            CTable* table = nullptr;
            CRunningTournament* running = ownEntry(session, request.get(k::tournamentId),
                                                   request.get(k::playerEntryIdx), &table);
            const std::uint32_t command = request.get(k::command);
            if (running != nullptr && command >= kAutoRebuyOn && command <= kAutoAddOnOff) {
                // The automatic choices hold while the tournament sells rebuys.
                if (!running->rebuys || running->periodsOver) {
                    result(room, session, request, kRefused, "Not available");
                    return;
                }
                // The commands 1, 2 and 3 choose a single automatic rebuy, a double one or none. 4
                // and 5 turn the automatic add-on on and off. Nothing is bought here: the choice
                // is used when his chips are gone or when the break starts.
                if (command <= kAutoRebuyOff)
                    running->autoRebuy = command == kAutoRebuyOn     ? kRebuy
                                         : command == kAutoRebuy2xOn ? kDoubleRebuy
                                                                     : 0;
                else
                    running->autoAddOn = command == kAutoAddOnOn;
                result(room, session, request, kDone);
                return;
            }
            // Asked to rebuy, he leaves the tournament instead: he is out now.
            if (running != nullptr && command == kLeaveTournament &&
                running->rebuyAskedUntil != 0) {
                // Putting the end of the question at the present moment makes it run out now. The
                // same value is handed to endDueRebuyQuestions below, so the comparison there
                // cannot find it too early. If a hand is being played, the question is settled by
                // a later pass of the room's thread, once the hand is over.
                running->rebuyAskedUntil = now();
                result(room, session, request, kDone);
                endDueRebuyQuestions(running->rebuyAskedUntil);
                return;
            }
            if (running == nullptr || command != kDeclineAddOn || !running->inBreak ||
                running->addOnDecided) {
                result(room, session, request, kRefused, "Not available");
                return;
            }
            // A declined add-on counts as decided, just as a bought one does, so rebuy refuses it
            // for the rest of the break.
            running->addOnDecided = true;
            result(room, session, request, kDone);
            broadcast(*table, table->dealer->snapshot());
            sendEntryStatus(*table, *running, nullptr);
        });
}

// ---- re-entry ----

void CLocalRoom::demoOut(const CTable& table, const CRunningTournament& running,
                         const Zevaz::CPlayerInTournamentInfo& entry, bool afterTheHand) {
    // The tournament's list and the entry's status go out before the event with his place. The
    // status says whether a re-entry is open to him, so the client knows that by the time it hears
    // that he is out. afterTheHand delays the event alone, not these two.
    auto tournament = std::find_if(m_tournaments.begin(), m_tournaments.end(),
                                   [&](const auto& t) { return t.id == running.tournamentId; });
    if (tournament != m_tournaments.end())
        sendTournamentInfo(table, running, *tournament);
    sendEntryStatus(table, running, nullptr);
    Zevaz::CTableEvent out;
    out.tableId = table.script.info.tableId;
    out.playerEntryIdx = entry.plEntryIdx;
    out.eventType = kPlayerOutEvent;
    out.text =
        ("You are out of the tournament in place " + std::to_string(entry.place) + ".").c_str();
    tellAtTable(out, afterTheHand);
}

void CLocalRoom::tellAtTable(const Zevaz::CTableEvent& told, bool afterTheHand) {
    // A client plays a hand's steps out one after the other: the steps of an all-in's board,
    // sent a pace apart, take it longer than they took the room.
    const std::int64_t pace = m_options.pace.count();
    if (afterTheHand && pace > 0) {
        // The longer of the two times holds: a pace of 500 ms gives 1500, so the 4000 count, while
        // a pace of 2000 ms gives 6000. Without a pace the event is not held back at all.
        const std::int64_t shownBy =
            CLocalRoom::now() + std::max<std::int64_t>(3 * pace, kHandShownMs);
        m_toldAfterHand.emplace_back(shownBy, told);
        return;
    }
    auto event = make(keys::TableEvent::event.typeId);
    event->set(keys::TableEvent::event, told);
    toGameSessions(*event);
}

// Sends the events whose time has come and keeps the others for a later pass. erase returns the
// element behind the one it removed, so the loop must not step on by itself in that case.
void CLocalRoom::tellDueTableEvents(std::int64_t now) {
    for (auto it = m_toldAfterHand.begin(); it != m_toldAfterHand.end();) {
        if (now < it->first) {
            ++it;
            continue;
        }
        auto event = make(keys::TableEvent::event.typeId);
        event->set(keys::TableEvent::event, it->second);
        toGameSessions(*event);
        it = m_toldAfterHand.erase(it);
    }
}

bool CLocalRoom::waitsForReEntry(const CTable& table, std::int64_t now) const {
    // The room's players would otherwise play the tournament to its end at full speed, and the
    // re-entry the room offered be gone before the player had a moment to answer it.
    const auto found = m_running.find(table.script.info.tableId);
    if (found == m_running.end())
        return false;
    // The table waits only while the demo player could really come back: the tournament is his and
    // still has opponents, an entry is left, the period runs and he has no seat. drive asks
    // between hands, so a hand in play ends first. The wait ends by itself when the period does.
    const CRunningTournament& running = found->second;
    return running.lobbySession != 0 && running.left > 1 &&
           running.entry + 1 < running.maxEntries && now < running.reEntryEndsAt &&
           table.dealer->seatOf(m_account.playerId) == Zevaz::kNoSeat;
}

// Seats the player once more in the running tournament as his next entry, or changes nothing and
// returns false. The earlier entry keeps its own record, so the list of players then has two with
// his id, told apart by plEntryIdx.
bool CLocalRoom::reEnterDemo(std::uint32_t tournamentId, std::uint32_t entry) {
    CTable* table = nullptr;
    CRunningTournament* running = runningOf(tournamentId, &table);
    auto t = std::find_if(m_tournaments.begin(), m_tournaments.end(),
                          [&](const auto& candidate) { return candidate.id == tournamentId; });
    // Only the next entry of a player who is out, within the entries and the period allowed.
    if (running == nullptr || t == m_tournaments.end() || t->state != 'R' ||
        entry != running->entry + 1 || entry >= running->maxEntries ||
        now() >= running->reEntryEndsAt ||
        table->dealer->seatOf(m_account.playerId) != Zevaz::kNoSeat)
        return false;
    const std::uint32_t seat = table->dealer->freeSeat();
    const std::int64_t cost = t->buyIn + std::max<std::int64_t>(t->entryFee, 0);
    std::int64_t& balance = m_balances[t->MT];
    if (seat == Zevaz::kNoSeat || cost > balance)
        return false;
    balance -= cost;
    // The cost begins anew with this entry. What the earlier one cost, rebuys included, is in the
    // history record written when it went out, and clearing entryKept lets this entry have a
    // record too.
    running->entryCost = cost;
    running->entryKept = false;
    table->dealer->seat(seat, m_account.playerId, m_account.login, startingChips(*t), false,
                        m_account.avatar);
    Zevaz::CPlayerInTournamentInfo player;
    player.tournamentId = tournamentId;
    player.id = m_account.playerId;
    player.plEntryIdx = entry;
    player.nick = m_account.login;
    player.playerCountry = roomPlayerCountry(player.id);
    player.cash = startingChips(*t);
    player.tableId = table->script.info.tableId;
    player.participated = true;
    running->players.push_back(player);
    running->entry = entry;
    ++running->left;
    ++t->numRegistered;

    namespace k = keys::TournamentSeatedDown;
    auto seated = make(k::info.typeId);
    seated->set(k::tournamentId, tournamentId);
    seated->set(k::playerEntryIdx, entry);
    seated->set(k::info, infoNow(*table));
    toGameSessions(*seated);
    // His watching sessions get the table's state first, as it names his new entry, and then the
    // game's state for that entry. running->entry has to be set before both, since both read it.
    for (const Session session : table->watchers)
        if (playerOf(session) == m_account.playerId)
            sendTableState(*table, session, nullptr);
    broadcast(*table, table->dealer->snapshot());
    sendEntryStatus(*table, *running, nullptr);
    sendTournamentInfo(*table, *running, *t);
    return true;
}

// ---- the game server ----

Zevaz::CTablePlayerInfo CLocalRoom::listedPlayer(const CTable& table, std::uint32_t seatIdx,
                                                 const Zevaz::CClientSeat& seat) {
    Zevaz::CTablePlayerInfo player;
    player.playerId = seat.id;
    player.playerNick = seat.nk;
    player.playerCountry = roomPlayerCountry(seat.id);
    // listedChips is taken and not the seat's stack: what a player has put into the hand being
    // played counts as his until it ends, so this list agrees with the balance request, which uses
    // the same figure.
    player.cash = table.dealer->listedChips(seatIdx);
    player.playerAvatar = seat.avt;
    return player;
}

// Sends one session the table's players and waiting list. request is null when the room sends it
// by itself. A table without a dealer is answered too, with no players. Entries that left during
// the hand stay in the list with a mark, because their seats are taken until the hand ends.
void CLocalRoom::sendTableState(CTable& table, Session session, const CMessage* request) {
    namespace k = keys::TableState;
    auto state = make(k::tableId.typeId);
    if (request != nullptr)
        state->set(k::srcMsgId, request->id());
    state->set(k::tableId, table.script.info.tableId);
    state->set(k::isRealTable, true);
    // At a tournament's table the demo player's entry now.
    const auto running = m_running.find(table.script.info.tableId);
    // Cash tables and readers other than the demo player get the entry 0.
    const std::uint32_t entry =
        running == m_running.end() || playerOf(session) != m_account.playerId
            ? 0
            : running->second.entry;
    state->set(k::playerEntryIdx, entry);
    if (table.dealer) {
        const CTableStep now = table.dealer->snapshot();
        for (std::uint32_t s = 0; s < now.table->seats.size(); ++s) {
            const Zevaz::CClientSeat& seat = now.table->seats[s];
            if (seat.id == 0)
                continue;
            Zevaz::CTablePlayerInfo player = listedPlayer(table, s, seat);
            player.playerEntryIdx = seat.id == m_account.playerId ? entry : 0;
            // One bit stands for each entry: entry 0 sets 1, entry 1 sets 2, entry 7 sets 128. The
            // mask has eight bits, so entries from 8 on are kept away from the shift.
            if (table.leftDuringHand.count(seat.id) != 0 && player.playerEntryIdx < 8)
                player.leavedEntriesMask = static_cast<std::uint8_t>(1u << player.playerEntryIdx);
            state->holder(k::seats).add(player);
        }
    }
    // What the lobby's preview of the table is to show, for whoever runs the room: an entry
    // that left is no longer among the players, though its seat waits for the hand's end.
    if (m_options.say) {
        std::string listed;
        for (const auto& listedSeat : state->get(k::seats)) {
            const Zevaz::CTablePlayerInfo& player = listedSeat.second;
            if (player.playerEntryIdx < 8 &&
                (player.leavedEntriesMask & (1u << player.playerEntryIdx)) != 0)
                continue;
            listed += std::string(listed.empty() ? "" : ", ") + player.playerNick.c_str() + " " +
                      player.playerCountry.c_str() + " " + money(player.cash);
        }
        m_options.say("the table " + std::to_string(table.script.info.tableId) +
                      " lists its players: " + listed);
    }
    // The room's state names the player waiting, as it names the seated ones.
    if (table.waiting != 0 && playerOf(table.waiting) != 0) {
        Zevaz::CTablePlayerInfo waiting;
        waiting.playerId = playerOf(table.waiting);
        waiting.playerNick = m_account.login;
        waiting.playerCountry = roomPlayerCountry(waiting.playerId);
        state->holder(k::waitList).add(waiting);
    }
    m_game->send(session, *state);
}

// The state is made for one seat at a time, so a session gets the view of its own player, and a
// watcher without a seat is passed on as kNoSeat. The entry is written into the message
// afterwards, as the dealer knows seats and ids but not entries.
void CLocalRoom::sendState(CTable& table, Session session, const CTableStep& step) {
    const std::uint32_t player = playerOf(session);
    std::unique_ptr<CMessage> message = step.messageFor(table.dealer->seatOf(player));
    // At a tournament's table the demo player sees the game as his entry now.
    const auto running = m_running.find(table.script.info.tableId);
    if (player == m_account.playerId && running != m_running.end() &&
        message->typeId() == keys::GameState::gameState.typeId)
        message->holder(keys::GameState::gameState).m_value.playerEntryIdx = running->second.entry;
    if (table.script.poolId != 0)
        showAsPool(table, *message);
    m_game->send(session, *message);
}

// Shows a step to all sessions that watch the table and keeps it as the table's last one. The
// states go out first, then what the step tells single players or the whole table, then the
// dealer's chat lines, so a client has the new state before it reads anything about it.
void CLocalRoom::broadcast(CTable& table, const CTableStep& step) {
    table.last = step;
    for (const Session session : table.watchers)
        sendState(table, session, step);
    // What the step tells one player, and what it tells the table, after the state.
    for (const Session session : table.watchers) {
        for (const CTableStep::CToPlayer& to : step.toPlayers)
            if (to.message && playerOf(session) == to.playerId)
                m_game->send(session, *to.message);
        for (const auto& message : step.toTable)
            if (message)
                m_game->send(session, *message);
    }
    if (step.potsWon.empty() || table.watchers.empty())
        return;
    // The dealer's lines as a room sends every table line: live, for the watcher's entry at
    // the table, each line with its time and no author id.
    const auto running = m_running.find(table.script.info.tableId);
    // At a pool's table the lines are the pool's, for the entry that plays there.
    const std::uint32_t shownId =
        table.script.poolId != 0 ? table.script.poolId : table.script.info.tableId;
    const std::int64_t poolEntry = table.script.poolId != 0 ? entryAt(table) : -1;
    for (const Session session : table.watchers) {
        auto chat = make(keys::Chat::chatMessage.typeId);
        chat->set(keys::Chat::tableId, shownId);
        chat->set(keys::Chat::history, false);
        chat->set(keys::Chat::playerEntryIdx,
                  playerOf(session) == m_account.playerId && running != m_running.end()
                      ? running->second.entry
                  : poolEntry > 0 ? static_cast<std::uint32_t>(poolEntry)
                                  : 0u);
        // The lines are written for each watcher on his own, in the language his client named in
        // its greeting to the game server. Without a greeting dealerLine gets an empty locale.
        const auto locale = m_gameLocales.find(session);
        for (const CTableStep::CPotWon& won : step.potsWon) {
            Zevaz::CChatMessageInfo info;
            info.creationTime = utcTime().c_str();
            info.authorId = 0;
            info.author = "Dealer";
            info.message =
                dealerLine(won, locale != m_gameLocales.end() ? locale->second : std::string())
                    .c_str();
            chat->holder(keys::Chat::chatMessage).add(info);
        }
        m_game->send(session, *chat);
    }
}

void CLocalRoom::sayAfterHand(const CTable& table, const CTableStep& step) {
    static const char* const kLines[] = {
        "nice hand", "gl all",           "ty",   "wp",
        "unlucky",   "what a river",     "gg",   "I knew it",
        "too good",  "next one is mine", "ouch", "well played",
    };
    // Lines are said after a finished hand, when the option is on and somebody watches who can
    // read them.
    if (!m_options.botChat || !step.handOver || !step.table || table.watchers.empty())
        return;
    auto chat = make(keys::Chat::chatMessage.typeId);
    chat->set(keys::Chat::tableId,
              table.script.poolId != 0 ? table.script.poolId : table.script.info.tableId);
    chat->set(keys::Chat::history, false);
    if (table.script.poolId != 0)
        chat->set(keys::Chat::playerEntryIdx,
                  static_cast<std::uint32_t>(std::max<std::int64_t>(entryAt(table), 0)));
    for (const Zevaz::CClientSeat& seat : step.table->seats) {
        if (!seat.isOccupied() || seat.id == m_account.playerId)
            continue;
        Zevaz::CChatMessageInfo line;
        line.creationTime = utcTime().c_str();
        line.authorId = seat.id;
        line.author = seat.nk;
        // The line follows from the player's id, so a player says the same thing after each hand
        // and a run can be repeated: 2005 % 12 = 1 makes it "gl all".
        line.message = kLines[seat.id % std::size(kLines)];
        chat->holder(keys::Chat::chatMessage).add(line);
    }
    // Without a room player at the table there is no line, and then no empty message is sent.
    if (chat->get(keys::Chat::chatMessage).empty())
        return;
    for (const Session session : table.watchers)
        m_game->send(session, *chat);
}

// Steps dealt by the room's thread and steps made by a player's own move pass through here alike.
// The watchers see the step first, then it is recorded. Players who left are paid before the
// tournament and the pool go on, so those find the seats as the hand has left them. The caller
// holds m_mutex.
void CLocalRoom::afterStep(CTable& table, const CTableStep& step) {
    if (m_options.say)
        for (const std::string& note : step.notes)
            m_options.say(note);
    broadcast(table, step);
    countStatistics(table, step);
    sayAfterHand(table, step);
    keepReplayStep(table, step);
    const auto running = m_running.find(table.script.info.tableId);
    // The reports follow the step before the history does, because the log line below reads the
    // report of a hand the history has just taken in.
    m_reports.follow(table.script.info, running != m_running.end(), step);
    const std::uint32_t kept = m_history.follow(
        table.script.info, running == m_running.end() ? 0 : running->second.tournamentId, step,
        utcTime());
    // The hands a hand history should list can be read off the log.
    if (kept != 0 && m_options.say) {
        m_options.say("the hand " + std::to_string(kept) + " at the table " +
                      std::to_string(table.script.info.tableId) + " is in the player's history");
        m_options.say("the hand " + std::to_string(kept) + " reads: " + m_reports.linesOf(kept));
    }
    payLeavers(table);
    if (step.handOver) {
        // A line per hand: a table that stops shows in the room's log as the end of its lines.
        if (m_options.say && step.table) {
            const std::string hand = "the hand " + std::to_string(step.table->gameId) +
                                     " at the table " + std::to_string(table.script.info.tableId);
            m_options.say(hand + " is over; its average pot is " + money(infoNow(table).avgPot));
            if (step.table->desk.rake > 0)
                m_options.say(hand + " paid the room " + money(step.table->desk.rake) + " rake");
        }
        afterTournamentHand(table);
        addPendingChips(table);
    }
    followPool(table, step);
}

// Puts chips bought during a hand at a cash table on the table; a tournament's waiting chips are
// kept with the running tournament. Their price left the balance when they were bought, so no
// money moves here. If the dealer still refuses, they wait for the end of the next hand.
void CLocalRoom::addPendingChips(CTable& table) {
    if (table.pendingChips <= 0 || !table.dealer->addChips(m_account.playerId, table.pendingChips))
        return;
    table.pendingChips = 0;
    broadcast(table, table.dealer->snapshot());
}

// A player who leaves during a hand keeps his seat until the hand is over; this line tells when
// the seat is free, so that a program started again finds him off the table.
void CLocalRoom::sayOffTheTable(std::uint32_t tableId) {
    if (m_options.say)
        m_options.say("the player " + std::to_string(m_account.playerId) + " is off the table " +
                      std::to_string(tableId));
}

// Goes to all game sessions of the player, also to those that do not watch this table, for
// instance because they have just left it.
void CLocalRoom::sendTableStateToPlayer(CTable& table) {
    for (const auto& [session, player] : m_gamePlayers)
        if (player == m_account.playerId)
            sendTableState(table, session, nullptr);
}

// Settles with the players who stood up during a hand, once the dealer hands them over with their
// stacks. The stacks of the room's own players are dropped, as they have no balance. The demo
// player's goes to his balance in the table's money type, and one report at the end tells his
// clients.
void CLocalRoom::payLeavers(CTable& table) {
    bool paid = false;
    for (const auto& [playerId, stack] : table.dealer->takeLeavers()) {
        table.leftDuringHand.erase(playerId);
        if (playerId == m_account.playerId && table.movedOn) {
            // His stack went with him to the pool's next hand.
            table.movedOn = false;
            continue;
        }
        if (playerId == m_account.playerId) {
            // Chips still waiting for the hand's end go back with the stack.
            m_balances[table.script.info.MT] += stack + table.pendingChips;
            // Cleared with the payment: afterStep calls addPendingChips shortly after, and the
            // same chips must not be handed out a second time.
            table.pendingChips = 0;
            paid = true;
            sayOffTheTable(table.script.poolId != 0 ? table.script.poolId
                                                    : table.script.info.tableId);
            if (table.script.poolId != 0) {
                sayPoolBalance(table.script.info.MT);
            } else {
                sendTableStateToPlayer(table);
                if (m_options.say)
                    m_options.say("the hand's end pays the player " + std::to_string(playerId) +
                                  " $" + money(stack) + " at the table " +
                                  std::to_string(table.script.info.tableId) + "; his balance is $" +
                                  money(m_balances[table.script.info.MT]));
            }
        }
    }
    if (paid)
        reportBalances();
}

void CLocalRoom::setUpGame() {
    // The helpers used below, such as afterStep, broadcast, sendTableState and reportBalances, do
    // not lock m_mutex themselves. They rely on the handler to hold it, so the lock has to come
    // before the first look at a table.
    CTestRoom& game = *m_game;
    game.setDefaultHandler(answerDone);
    game.setHandler(
        mtClientVersion, [this](CTestRoom& room, Session session, const CMessage& greeting) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_gameLocales[session] = greeting.get(keys::ClientVersion::locale).c_str();
            }
            answerDone(room, session, greeting);
        });
    game.setHandler(mtLogin, [this](CTestRoom& room, Session session, const CMessage& login) {
        if (!passwordMatches(login)) {
            result(room, session, login, kLoginRefused, kLoginRefusedText);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Noted before the login is answered, so that a request the client sends on the
            // strength of that answer finds its player.
            m_gamePlayers[session] = m_account.playerId;
        }
        result(room, session, login, kLoginAccepted);
    });
    game.setHandler(keys::GetTablesList::gameType.typeId,
                    [this](CTestRoom& room, Session session, const CMessage& request) {
                        // A game type of 0 asks for the tables of all games.
                        const std::int32_t gameType = request.get(keys::GetTablesList::gameType);
                        auto list = make(keys::TablesList::tables.typeId);
                        list->set(keys::TablesList::srcMsgId, request.id());
                        {
                            std::lock_guard<std::mutex> lock(m_mutex);
                            for (const auto& [id, table] : m_tables) {
                                const Zevaz::CTableInfo& info = table.script.info;
                                // Club tables are listed to the club's members only (its tables
                                // list), a tournament's tables to its players.
                                if ((gameType != 0 && info.GT != gameType) || !listed(table))
                                    continue;
                                list->holder(keys::TablesList::tables).add(listedInfo(table));
                            }
                        }
                        room.send(session, *list);
                    });
    game.setHandler(keys::SelectTable::tableId.typeId,
                    [this](CTestRoom& room, Session session, const CMessage& request) {
                        // exchange clears the flag as it reads it, so one selection is cut, and
                        // the next one after the client has connected again goes through.
                        if (m_cutAtSelection.exchange(false)) {
                            if (m_options.say)
                                m_options.say(
                                    "the game server cuts its connections at the "
                                    "selection of the table " +
                                    std::to_string(request.get(keys::SelectTable::tableId)));
                            room.dropConnections();
                            return;
                        }
                        std::lock_guard<std::mutex> lock(m_mutex);
                        CTable* table = findTable(request.get(keys::SelectTable::tableId));
                        if (table == nullptr) {
                            result(room, session, request, kRefused, "No such table");
                            return;
                        }
                        if (isPool(*table)) {
                            selectPool(*table, session, request);
                            return;
                        }
                        namespace k = keys::GoToTable;
                        auto go = make(k::info.typeId);
                        go->set(k::srcMsgId, request.id());
                        go->set(k::info, infoNow(*table));
                        // No seat travels as the protocol's own 255, as the client expects.
                        std::uint32_t seat = Zevaz::kNoSeat;
                        if (table->dealer) {
                            const std::uint32_t player = playerOf(session);
                            seat = table->dealer->seatOf(player);
                            // The seat held for him from the waiting list, for him to take.
                            if (seat == Zevaz::kNoSeat && player != 0)
                                seat = table->heldSeat;
                        }
                        go->set(k::seatIdx, static_cast<std::int32_t>(seat));
                        room.send(session, *go);
                        // The table's state goes before the game's, as it does at a tournament's
                        // start and at a re-entry: it names the players and the entry to whom the
                        // game's state then applies.
                        sendTableState(*table, session, nullptr);
                        if (table->dealer) {
                            // The session is added to the watchers and gets the present state
                            // under one lock. No step can fall between the two, so the client
                            // misses none.
                            table->watchers.insert(session);
                            sendState(*table, session, table->dealer->snapshot());
                        }
                        // Back at his turn within the extra time, he has the turn the state he
                        // was just sent counts, a whole one: kept on, the extra time left his
                        // clock standing at 0 s for a minute before the room acted.
                        const std::uint32_t player = playerOf(session);
                        if (table->turnExtended && player != 0 && table->lastHuman == player) {
                            table->turnExtended = false;
                            table->turnStartedAt = now();
                        }
                    });
    game.setHandler(keys::GetTableState::tableId.typeId,
                    [this](CTestRoom& room, Session session, const CMessage& request) {
                        std::lock_guard<std::mutex> lock(m_mutex);
                        CTable* table = findTable(request.get(keys::GetTableState::tableId));
                        if (table == nullptr)
                            result(room, session, request, kRefused, "No such table");
                        else if (isPool(*table))
                            sendPoolTableState(*table, session, &request);
                        else
                            sendTableState(*table, session, &request);
                    });
    // Before a seat is taken the client asks for the amounts it may bring: the table's range,
    // its top cut to the player's balance.
    game.setHandler(
        keys::TableSitDownBuyInRangeRequest::tableId.typeId,
        [this](CTestRoom& room, Session session, const CMessage& request) {
            std::lock_guard<std::mutex> lock(m_mutex);
            CTable* table = findTable(request.get(keys::TableSitDownBuyInRangeRequest::tableId));
            if (table == nullptr || playerOf(session) == 0) {
                result(room, session, request, kRefused, "Not available");
                return;
            }
            const Zevaz::CTableInfo& info = table->script.info;
            // The player's limits stand before any amount is offered: a seat they refuse is
            // refused here, before the player chooses what to bring.
            const bool seated =
                table->dealer && table->dealer->seatOf(playerOf(session)) != Zevaz::kNoSeat;
            // The limits guard the taking of a seat. A player who already sits here is adding
            // chips and is not held to them at this point.
            if (!seated && refusedByLimits(room, session, request, info, "a buy-in"))
                return;
            namespace k = keys::SitDownBuyInRangeResponse;
            auto range = make(k::srcMsgId.typeId);
            range->set(k::srcMsgId, request.id());
            range->set(k::minAmount, info.minBuyinAmount);
            // A table from 2000 to 10000 offers a player with a balance of 3000 the amounts from
            // 2000 to 3000. The sit-down checks amount and balance again, since the balance can
            // change in between.
            range->set(k::maxAmount, std::min(info.maxBuyinAmount, m_balances[info.MT]));
            range->set(k::secondsRangeValid, 60u);
            room.send(session, *range);
        });
    game.setHandler(keys::SitDown::tableId.typeId, [this](CTestRoom& room, Session session,
                                                          const CMessage& request) {
        namespace k = keys::SitDown;
        std::lock_guard<std::mutex> lock(m_mutex);
        CTable* table = findTable(request.get(k::tableId));
        const std::uint32_t player = playerOf(session);
        if (table != nullptr && isPool(*table) && player != 0) {
            // A further entry, or the first, buys in at the pool; a seated one adds chips.
            CTable* at = playedAt(*table, request.get(k::playerEntryIdx));
            // An entry that this session has at the pool but that sits at no table yet (tableId 0)
            // also goes through sitAtPool, even when playedAt finds a table for the entry named in
            // the request.
            bool unseated = false;
            for (const auto& [key, held] : m_poolEntries)
                unseated |= key.first == table->script.info.tableId && held.tableId == 0 &&
                            held.session == session;
            if (!at || unseated) {
                if (refusedByLimits(room, session, request, table->script.info, "a seat"))
                    return;
                CTable* seatedAt = nullptr;
                const std::string refused = sitAtPool(*table, session, request, &seatedAt);
                if (!refused.empty()) {
                    result(room, session, request, kRefused, refused.c_str());
                    return;
                }
                if (m_options.stateBeforeSitResult)
                    broadcast(*seatedAt, seatedAt->dealer->snapshot());
                result(room, session, request, kDone);
                reportBalances();
                if (!m_options.stateBeforeSitResult)
                    broadcast(*seatedAt, seatedAt->dealer->snapshot());
                return;
            }
            // From here on the pool's request is handled like one at any other table: the chips go
            // to the table at which the entry is playing.
            table = at;
        }
        if (table == nullptr || !table->dealer || player == 0) {
            result(room, session, request, kRefused, "Not available");
            return;
        }
        const Zevaz::CTableInfo& info = table->script.info;
        const std::int64_t cash = request.get(k::cash);
        std::int64_t& balance = m_balances[info.MT];
        ITableDealer& dealer = *table->dealer;
        const bool seated = dealer.seatOf(player) != Zevaz::kNoSeat;
        // The player's limits stand before any seat.
        if (!seated && refusedByLimits(room, session, request, info, "a seat"))
            return;
        // Stays false for an amount that is not positive or that the balance does not cover, and
        // for a seat or range that does not fit. All of these end in the one refusal below, before
        // any money has moved.
        bool done = false;
        if (cash > 0 && cash <= balance) {
            if (seated) {
                // During his hand the chips wait for its end, as a room keeps them.
                done = dealer.addChips(player, cash);
                if (!done && info.tour == 0) {
                    // These chips count as bought: the balance is lowered below like for any
                    // other, and payLeavers gives them back when he leaves before they reach the
                    // table.
                    table->pendingChips += cash;
                    done = true;
                }
            } else if (cash >= info.minBuyinAmount && cash <= info.maxBuyinAmount) {
                // A negative index leaves the choice of the seat to the room.
                const std::int32_t wanted = request.get(k::seatIdx);
                const std::uint32_t seat =
                    wanted >= 0 ? static_cast<std::uint32_t>(wanted) : dealer.freeSeat();
                // A seat held for the player from the waiting list is his alone.
                done = (table->heldSeat == Zevaz::kNoSeat || table->heldSeat == seat) &&
                       dealer.seat(seat, player, m_account.login, cash, false, m_account.avatar);
                if (done)
                    table->heldSeat = Zevaz::kNoSeat;
            }
        }
        if (!done) {
            result(room, session, request, kRefused, "Seat or amount not available");
            return;
        }
        // The one place where this request takes the money, for a new seat, for added chips and
        // for chips that wait.
        balance -= cash;
        // The option turns the order round: the table's state before the answer to the request, or
        // after it. A client can meet both, so both can be played.
        if (m_options.stateBeforeSitResult)
            broadcast(*table, dealer.snapshot());
        result(room, session, request, kDone);
        reportBalances();
        if (!m_options.stateBeforeSitResult)
            broadcast(*table, dealer.snapshot());
    });
    // The waiting list: joined and left; the seat comes with SeatReserved once one frees.
    game.setHandler(keys::JoinWaitList::tableId.typeId,
                    [this](CTestRoom& room, Session session, const CMessage& request) {
                        namespace k = keys::JoinWaitList;
                        std::lock_guard<std::mutex> lock(m_mutex);
                        CTable* table = findTable(request.get(k::tableId));
                        const std::uint32_t player = playerOf(session);
                        if (table == nullptr || !table->dealer || player == 0 ||
                            table->dealer->seatOf(player) != Zevaz::kNoSeat) {
                            result(room, session, request, kRefused, "No waiting list");
                            return;
                        }
                        const bool join = request.get(k::join);
                        // The table keeps one waiting session and not a queue; 0 means that nobody
                        // waits. offerFreedSeat reads it at each pass and counts its delay from
                        // waitingSince.
                        table->waiting = join ? session : 0;
                        table->waitingSince = now();
                        // Leaving the list (a held seat declined) gives the seat back.
                        if (!join)
                            table->heldSeat = Zevaz::kNoSeat;
                        result(room, session, request, kDone);
                        if (m_options.say)
                            m_options.say("the player " + std::to_string(player) +
                                          (join ? " waits for a seat at the table "
                                                : " stops waiting at the table ") +
                                          std::to_string(request.get(k::tableId)));
                    });
    // The player's own table settings (muck, run it twice): told, then answered; what the
    // table does with one (a Chinese batch's answer) then goes to everyone at it.
    game.setHandler(keys::PlayerCommand::tableId.typeId, [this](CTestRoom& room, Session session,
                                                                const CMessage& request) {
        namespace k = keys::PlayerCommand;
        if (m_options.say)
            m_options.say("the player command " + std::to_string(request.get(k::command)) +
                          " at the table " + std::to_string(request.get(k::tableId)));
        // Answered before the table is looked up, so the command is confirmed also where no dealer
        // could act on it.
        answerDone(room, session, request);
        std::lock_guard<std::mutex> lock(m_mutex);
        CTable* table = findTable(request.get(k::tableId));
        if (table == nullptr || !table->dealer)
            return;
        if (const std::optional<CTableStep> step =
                table->dealer->command(playerOf(session), request.get(k::command))) {
            afterStep(*table, *step);
            // The pace starts again with this step. Otherwise the room's thread could deal the
            // next one right behind it, before the client has shown this one.
            table->nextStepAt = now() + m_options.pace.count();
        }
    });
    game.setHandler(keys::PlayEx::tableId.typeId, [this](CTestRoom& room, Session session,
                                                         const CMessage& request) {
        namespace k = keys::PlayEx;
        std::lock_guard<std::mutex> lock(m_mutex);
        CTable* table = findTable(request.get(k::tableId));
        std::int32_t action = request.get(k::action);
        if (table != nullptr && isPool(*table)) {
            table = playedAt(*table, request.get(k::playerEntryIdx));
            // A fast fold is a fold: the pool's next hand follows it as any fold.
            if (action == 27)
                action = 1;
        }
        std::vector<std::int32_t> cards;
        for (const auto& value : request.get(k::cardIndexes))
            cards.push_back(value.second);
        std::optional<CTableStep> step;
        // At a tournament's table only the player's entry now plays.
        const auto running = m_running.find(request.get(k::tableId));
        // The dealer knows the player by his id alone, and that is the same for all his entries.
        // Without this test a late move sent for an entry that is out would play for the new one.
        const bool entryPlays =
            running == m_running.end() || request.get(k::playerEntryIdx) == running->second.entry;
        if (table != nullptr && table->dealer && entryPlays)
            step = table->dealer->act(playerOf(session), action, request.get(k::funds), cards);
        if (!step) {
            result(room, session, request, kRefused, "Not your turn or not allowed");
            return;
        }
        result(room, session, request, kDone);
        // A bet or raise is told with the total it makes the player's bet in the round.
        if (m_options.say && (action == 8 || action == 9) && step->table) {
            const std::uint32_t player = playerOf(session);
            for (const auto& seat : step->table->seats)
                if (seat.id == player)
                    m_options.say("the player " + std::to_string(player) +
                                  (action == 8 ? " bets " : " raises ") + "to $" + money(seat.bet) +
                                  " at the table " + std::to_string(request.get(k::tableId)));
        }
        afterStep(*table, *step);
        table->nextStepAt = now() + m_options.pace.count();
    });
    // The answer to an insurance offer: the pot, the amount insured (none declines) and the
    // outs insured. Outs outside a card's range make the answer a refused one.
    game.setHandler(
        keys::InsuranceDecision::tableId.typeId,
        [this](CTestRoom& room, Session session, const CMessage& request) {
            namespace k = keys::InsuranceDecision;
            std::lock_guard<std::mutex> lock(m_mutex);
            CTable* table = findTable(request.get(k::tableId));
            std::vector<std::int32_t> outs;
            bool cards = true;
            for (const auto& value : request.get(k::outs)) {
                cards = cards && value.second < 52;
                outs.push_back(static_cast<std::int32_t>(value.second));
            }
            std::optional<CTableStep> step;
            if (table != nullptr && table->dealer && cards)
                step = table->dealer->insure(playerOf(session), request.get(k::potIdx),
                                             request.get(k::insuranceAmount), outs);
            if (!step) {
                result(room, session, request, kRefused, "No such insurance offer");
                return;
            }
            result(room, session, request, kDone);
            if (m_options.say)
                m_options.say("the player insures " + money(request.get(k::insuranceAmount)) +
                              " at the table " + std::to_string(request.get(k::tableId)));
            // drive starts a turn's clock when the player to act differs from lastHuman. With 0
            // here the player's next decision gets its full time, even if nobody else acts in
            // between.
            table->lastHuman = 0;
            afterStep(*table, *step);
            table->nextStepAt = now() + m_options.pace.count();
        });
    // A player's line at a table: answered, then sent to everyone at the table (the writer
    // too: the client shows its own lines as the room sends them), cut to the configured
    // length.
    game.setHandler(keys::Chat::tableId.typeId,
                    [this](CTestRoom& room, Session session, const CMessage& request) {
                        namespace k = keys::Chat;
                        std::lock_guard<std::mutex> lock(m_mutex);
                        CTable* table = findTable(request.get(k::tableId));
                        const std::uint32_t player = playerOf(session);
                        const auto lines = request.get(k::chatMessage);
                        if (table == nullptr || player == 0 || lines.empty()) {
                            result(room, session, request, kRefused, "Not available");
                            return;
                        }
                        result(room, session, request, kDone);
                        // The line is written anew and not passed on: time, author id and nick are
                        // the room's, and just the text, cut to length, and the color come from
                        // the request. A client can thus not speak under another name.
                        Zevaz::CChatMessageInfo line;
                        line.creationTime = utcTime().c_str();
                        line.authorId = player;
                        line.author = m_account.login;
                        line.message = lines.front().second.message.mid(0, kMaxChatLength);
                        line.color = lines.front().second.color;
                        auto chat = make(k::chatMessage.typeId);
                        chat->set(k::tableId, request.get(k::tableId));
                        chat->set(k::playerEntryIdx, request.get(k::playerEntryIdx));
                        chat->set(k::history, false);
                        chat->holder(k::chatMessage).add(line);
                        for (const Session watcher : table->watchers)
                            room.send(watcher, *chat);
                    });
    // Sitting out and back: the seat is marked and dealt no hand until the player is back.
    const auto away = [this](CTestRoom& room, Session session, const CMessage& request,
                             std::uint32_t tableId, bool on) {
        std::lock_guard<std::mutex> lock(m_mutex);
        CTable* table = findTable(tableId);
        if (table != nullptr)
            table = playedAt(*table, 0);
        if (table == nullptr || !table->dealer || !table->dealer->setAway(playerOf(session), on)) {
            result(room, session, request, kRefused, "Not seated");
            return;
        }
        result(room, session, request, kDone);
        if (m_options.say)
            m_options.say(std::string(on ? "the player sits out" : "the player is back") +
                          " at the table " + std::to_string(tableId));
        broadcast(*table, table->dealer->snapshot());
    };
    game.setHandler(keys::GoToAway::tableId.typeId,
                    [away](CTestRoom& room, Session session, const CMessage& request) {
                        away(room, session, request, request.get(keys::GoToAway::tableId), true);
                    });
    game.setHandler(keys::ReturnFromAway::tableId.typeId, [away](CTestRoom& room, Session session,
                                                                 const CMessage& request) {
        away(room, session, request, request.get(keys::ReturnFromAway::tableId), false);
    });
    const auto standUp = [this](CTestRoom& room, Session session, const CMessage& request,
                                std::uint32_t tableId, std::uint32_t entry, bool unsubscribe) {
        std::lock_guard<std::mutex> lock(m_mutex);
        CTable* table = findTable(tableId);
        if (table != nullptr && isPool(*table)) {
            leavePool(*table, entry, unsubscribe, session);
            result(room, session, request, kDone);
            return;
        }
        if (table == nullptr || !table->dealer) {
            result(room, session, request, kRefused, "No such table");
            return;
        }
        // LeaveTable ends the watching as well. LeaveTableWithoutUnsubsribe gives up the seat and
        // goes on seeing the table's hands.
        if (unsubscribe)
            table->watchers.erase(session);
        const std::uint32_t player = playerOf(session);
        // Read before standUp, which may free the seat at once.
        const bool seated = table->dealer->seatOf(player) != Zevaz::kNoSeat;
        // There are three outcomes. With a stack the player is off the table and is paid now.
        // Seated but without one, he is in a hand, and payLeavers pays him when it ends. Not
        // seated, he has nothing to get back, and the request is confirmed all the same.
        const std::optional<std::int64_t> stack = table->dealer->standUp(player);
        if (seated && m_options.say)
            m_options.say("the player " + std::to_string(player) + " leaves the table " +
                          std::to_string(tableId));
        if (stack) {
            m_balances[table->script.info.MT] += *stack;
            reportBalances();
            broadcast(*table, table->dealer->snapshot());
            sendTableStateToPlayer(*table);
            sayOffTheTable(tableId);
        } else if (seated && player == m_account.playerId) {
            // Gone from the table at once, though his chips play on in the hand: the state
            // marks his entry as left, and the balances count his stack as in play until the
            // hand's end pays it back.
            table->leftDuringHand.insert(player);
            sendTableStateToPlayer(*table);
            reportBalances();
            if (m_options.say)
                m_options.say("the player " + std::to_string(player) + " has $" +
                              money(table->dealer->listedChips(table->dealer->seatOf(player))) +
                              " in play at the table " + std::to_string(tableId) +
                              " until the hand ends; his balance is $" +
                              money(m_balances[table->script.info.MT]));
        }
        result(room, session, request, kDone);
    };
    game.setHandler(
        keys::LeaveTableWithoutUnsubsribe::tableId.typeId,
        [standUp](CTestRoom& room, Session session, const CMessage& request) {
            standUp(room, session, request, request.get(keys::LeaveTableWithoutUnsubsribe::tableId),
                    request.get(keys::LeaveTableWithoutUnsubsribe::playerEntryIdx), false);
        });
    game.setHandler(keys::LeaveTable::tableId.typeId,
                    [standUp](CTestRoom& room, Session session, const CMessage& request) {
                        standUp(room, session, request, request.get(keys::LeaveTable::tableId),
                                request.get(keys::LeaveTable::playerEntryIdx), true);
                    });
}

// Called at each pass while somebody waits. At a full table it lets the delay pass and then sends
// one of the room's players away. playerLeaving keeps further passes from sending a second one. A
// later pass finds the freed seat, holds it and tells the waiting session.
void CLocalRoom::offerFreedSeat(CTable& table, std::int64_t t) {
    // Long enough for the lobby to show the player waiting, on a busy machine too.
    constexpr std::int64_t kWaitMs = 10000;
    constexpr std::int32_t kHoldSeconds = 60;
    ITableDealer& dealer = *table.dealer;
    const std::uint32_t free = dealer.freeSeat();
    if (free == Zevaz::kNoSeat) {
        if (table.playerLeaving || t - table.waitingSince < kWaitMs)
            return;
        // The last room player seated goes: at once between hands, else after the hand.
        const CTableStep atTable = dealer.snapshot();
        const Zevaz::CSeatList& seats = atTable.table->seats;
        // Counts down from the last seat to the first: the test looks at s before it is lowered,
        // so the unsigned index ends at 0 without wrapping round.
        for (std::size_t s = seats.size(); s-- > 0;) {
            if (seats[s].id != 0 && seats[s].id != m_account.playerId) {
                if (dealer.standUp(seats[s].id))
                    broadcast(table, dealer.snapshot());
                break;
            }
        }
        table.playerLeaving = true;
        return;
    }
    namespace k = keys::SeatReserved;
    auto reserved = make(k::tableId.typeId);
    reserved->set(k::tableId, table.script.info.tableId);
    reserved->set(k::seatIdx, static_cast<std::int32_t>(free));
    reserved->set(k::tableName, table.script.info.name);
    reserved->set(k::timeout, kHoldSeconds);
    reserved->set(k::playerEntryIdx, 0u);
    m_game->send(table.waiting, *reserved);
    // Kept for the player until he sits down on it or leaves the waiting list. SelectTable tells
    // it to him as his seat in the meantime.
    table.heldSeat = free;
    table.waiting = 0;
    table.playerLeaving = false;
    if (m_options.say)
        m_options.say("the seat " + std::to_string(free) + " at the table " +
                      std::to_string(table.script.info.tableId) + " is held for the player");
}

// ---- the dealers' pace ----

void CLocalRoom::run() {
    // Steps are a pace of hundreds of milliseconds apart: a pass every 10 ms keeps them on
    // time without a room that nobody plays at taking a share of a core (the journeys run
    // many rooms at once).
    while (!m_stop) {
        drive();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// One pass of the room under one lock: first the tournaments' timers and the lobby's chat, then
// each table in turn. The time is read once, so all deadlines of a pass are judged by the same
// moment.
void CLocalRoom::drive() {
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::int64_t t = now();
    startDueTournaments(t);
    advanceDueLevels(t);
    endDueBreaks(t);
    endDueRebuyQuestions(t);
    tellDueTableEvents(t);
    fillSpins(t);
    if (m_options.lobbyChatLines != 0 && !m_lobbyPlayers.empty() && t >= m_nextLobbyLineAt) {
        ++m_lobbyChatSaid;
        for (const Session session : m_lobbyPlayers)
            sendLobbyChat(session, m_lobbyChatSaid, m_lobbyChatSaid);
        // One line a second at most. Counting from the present pass means that lines missed while
        // nobody was logged in are not made up for.
        m_nextLobbyLineAt = t + 1000;
    }
    for (auto& [id, table] : m_tables) {
        if (!table.dealer)
            continue;
        // The loop below stops after 64 steps even at full speed, so one busy table does not keep
        // the lock from the handlers and the other tables for long.
        ITableDealer& dealer = *table.dealer;
        if (table.waiting != 0)
            offerFreedSeat(table, t);
        // At full speed a pass plays on until the table waits; at a pace, one step.
        for (int steps = 0; steps < 64; ++steps) {
            // A table nobody watches waits between hands (nothing of it could be seen); a hand
            // in play still ends, and players who asked to leave go with their stacks.
            if (table.watchers.empty() && dealer.betweenHands()) {
                dealer.closeHand();
                payLeavers(table);
                break;
            }
            if (dealer.betweenHands() && waitsForReEntry(table, t))
                break;
            if (const std::uint32_t human = dealer.humanToAct()) {
                // A turn begins when the player to act is not the one seen last. lastHuman goes
                // back to 0 whenever the table has nobody to wait for, so a second turn of the
                // same player after a dealt card counts as a new one.
                if (human != table.lastHuman) {
                    table.lastHuman = human;
                    table.turnStartedAt = t;
                    table.turnExtended = false;
                }
                // A player whose connection went gets the extra time the room's configuration
                // tells every client, to come back and act, until the table's selection sends
                // him his table again.
                if (!table.turnExtended && !isConnected(human))
                    table.turnExtended = true;
                // A player sitting out is acted for at once: his table offers him no action.
                const std::int64_t turnTime =
                    (table.turnTime != 0 ? table.turnTime : m_options.turnTime.count()) +
                    (table.turnExtended ? std::int64_t{kDisconnectExtraSeconds} * 1000 : 0);
                if (t - table.turnStartedAt < turnTime && !dealer.isAway(human))
                    break;
                if (m_options.say)
                    m_options.say("the room's clock acts for the player " + std::to_string(human) +
                                  " at the table " + std::to_string(id) + " after " +
                                  std::to_string((t - table.turnStartedAt) / 1000) + " s");
                table.lastHuman = 0;
                const std::optional<CTableStep> step = dealer.timeOut();
                if (!step)
                    break;
                afterStep(table, *step);
                // Goes round again and does not leave the loop: the clock's move sets no time for
                // the next step, so the table is looked at anew at once.
                continue;
            }
            table.lastHuman = 0;
            if (t < table.nextStepAt)
                break;
            // Tested between hands, so the last hand within the limit is played to its end and its
            // pot is paid.
            if (m_options.handLimit != 0 && dealer.handsCompleted() >= m_options.handLimit &&
                dealer.betweenHands())
                break;
            const std::optional<CTableStep> step = dealer.advance();
            if (!step)
                break;
            afterStep(table, *step);
            // The end of a hand stays on show three times as long as another step: at a pace of
            // 500 ms that is 1500 ms. At a pace of 0 the pause is 0 too, and the loop goes
            // straight on to the next step.
            const std::int64_t pause = m_options.pace.count() * (step->handOver ? 3 : 1);
            table.nextStepAt = t + pause;
            if (pause > 0)
                break;
        }
    }
}

}  // namespace vztest
