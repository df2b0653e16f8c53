#include "tests/support/room/LocalRoom.h"

#include <algorithm>
#include <string>

#include "datamodel/model/Protocol.h"
#include "game/rules/GameParameters.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/BalanceRecords.h"
#include "protocol/records/TablePlayers.h"
#include "tests/support/room/ChineseDealer.h"
#include "tests/support/room/RummyDealer.h"

namespace vztest {

using kel::base::CStringUtf8;
using Zevaz::CMessage;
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
constexpr std::int32_t kLoginAccepted = 2;
constexpr std::int32_t kLoginRefused = 4;
constexpr std::uint32_t kFirstBotId = 2000;
const char* const kServerTime = "2026-01-01 12:00:00";

std::unique_ptr<CMessage> make(int typeId) {
    return CTestRoom::make(typeId);
}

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

}  // namespace

CLocalRoom::CLocalRoom(CLocalRoomOptions options)
    : m_options(std::move(options)),
      m_account(roomDemoAccount()),
      m_tournaments(roomTournaments()),
      m_startedAt(now()) {
    for (const auto& [moneyType, amount] : m_account.balances)
        m_balances[moneyType] = amount;
    std::uint32_t botId = kFirstBotId;
    std::size_t name = 0;
    const std::vector<const char*>& names = roomBotNames();
    std::vector<CRoomTable> scripts = roomTables();
    for (CRoomTable& clubTable : roomClubTables())
        scripts.push_back(std::move(clubTable));
    for (const CRoomTable& script : scripts) {
        CTable& table = m_tables[script.info.tableId];
        table.script = script;
        if (!script.dealt)
            continue;
        const Zevaz::CTableInfo& info = script.info;
        const std::uint32_t firstGame = info.tableId * 100000 + 1;
        const auto seconds = static_cast<std::uint32_t>(std::clamp<std::int64_t>(
            std::chrono::duration_cast<std::chrono::seconds>(m_options.turnTime).count(), 1,
            0xFFFF));
        if (Zevaz::isChineseGameType(info.GT)) {
            table.dealer =
                std::make_unique<CChineseDealer>(info, m_options.seed, firstGame, seconds);
        } else if (Zevaz::isRummyGameType(info.GT)) {
            table.dealer = std::make_unique<CRummyDealer>(info, m_options.seed, firstGame, seconds);
        } else {
            CDealerTable setup;
            setup.tableId = info.tableId;
            setup.gameType = info.GT;
            setup.potType = info.PType;
            setup.smallBlind = info.smallBlind;
            setup.bigBlind = info.bigBlind;
            setup.seats = info.seats;
            table.dealer = makePokerTable(setup, m_options.seed, firstGame);
        }
        // The room's players take the even seats first, then the odd ones: free places stay.
        for (std::uint32_t k = 0; k < script.bots; ++k) {
            const std::uint32_t seat = (2 * k) % info.seats + (2 * k >= info.seats ? 1 : 0);
            const std::uint32_t id = botId++;
            table.dealer->seat(seat, id, names[name++ % names.size()], 100 * info.bigBlind, true,
                               1 + id % 12);
        }
    }
    const CTestRoom::CServerPem pem{m_options.serverPem};
    m_lobby = std::make_unique<CTestRoom>(pem, m_options.lobbyPort);
    m_game = std::make_unique<CTestRoom>(pem, m_options.gamePort);
    m_lobby->setRecording(m_options.record);
    m_game->setRecording(m_options.record);
    setUpLobby();
    setUpGame();
    setUpTournamentsAndClub(*m_lobby);
    setUpTournamentsAndClub(*m_game);
    m_thread = std::thread([this] { run(); });
}

CLocalRoom::~CLocalRoom() {
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    m_game.reset();
    m_lobby.reset();
}

std::int64_t CLocalRoom::now() const {
    if (m_options.now)
        return m_options.now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool CLocalRoom::passwordMatches(const CMessage& login) const {
    return login.get(keys::Login::login) == m_account.login &&
           login.get(keys::Login::password) == m_options.demoPassword.c_str();
}

std::uint32_t CLocalRoom::handsCompleted(std::uint32_t tableId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_tables.find(tableId);
    return found == m_tables.end() || !found->second.dealer
               ? 0
               : found->second.dealer->handsCompleted();
}

std::int64_t CLocalRoom::chipsAt(std::uint32_t tableId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_tables.find(tableId);
    return found == m_tables.end() || !found->second.dealer ? 0
                                                            : found->second.dealer->chipsOnTable();
}

std::int64_t CLocalRoom::balance(std::int32_t moneyType) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_balances.find(moneyType);
    return found == m_balances.end() ? 0 : found->second;
}

CLocalRoom::CTable* CLocalRoom::findTable(std::uint32_t tableId) {
    const auto found = m_tables.find(tableId);
    return found == m_tables.end() ? nullptr : &found->second;
}

std::uint32_t CLocalRoom::playerOf(Session session) const {
    const auto found = m_gamePlayers.find(session);
    return found == m_gamePlayers.end() ? 0 : found->second;
}

// ---- the lobby ----

void CLocalRoom::setUpLobby() {
    CTestRoom& lobby = *m_lobby;
    lobby.setDefaultHandler(answerDone);
    // The statistics come first: a client not yet configured asks for its game server then.
    const auto lobbyState = [this](CTestRoom& room, Session session, const CMessage* request) {
        namespace k = keys::LobbyState;
        auto state = make(k::upTime.typeId);
        if (request != nullptr)
            state->set(k::srcMsgId, request->id());
        std::int32_t players = 1;
        std::int32_t tables = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (const auto& [id, table] : m_tables) {
                players += static_cast<std::int32_t>(table.script.bots);
                tables += table.script.bots > 0 ? 1 : 0;
            }
        }
        state->set(k::upTime, 3600);
        state->set(k::sessions, players);
        state->set(k::loggedInSessions, players);
        state->set(k::activePlayers, players);
        state->set(k::activeTables, tables);
        state->set(k::tablesNonEmpty, tables);
        room.send(session, *state);
    };
    lobby.setHandler(mtClientVersion,
                     [lobbyState](CTestRoom& room, Session session, const CMessage&) {
                         lobbyState(room, session, nullptr);
                         namespace k = keys::ConfigureClient;
                         auto configure = make(k::convertersXML.typeId);
                         configure->set(k::convertersXML, roomConvertersXml().c_str());
                         configure->set(k::miniConfigXML, roomMiniConfigXml().c_str());
                         configure->set(k::serverUTCTime, kServerTime);
                         room.send(session, *configure);
                     });
    lobby.setHandler(mtGetLobbyState,
                     [lobbyState](CTestRoom& room, Session session, const CMessage& request) {
                         lobbyState(room, session, &request);
                     });
    lobby.setHandler(mtGetCurrencyList,
                     [](CTestRoom& room, Session session, const CMessage& request) {
                         auto list = make(keys::CurrencyList::currencies.typeId);
                         list->set(keys::CurrencyList::srcMsgId, request.id());
                         for (const Zevaz::CCurrencyInfo& currency : roomCurrencies())
                             list->holder(keys::CurrencyList::currencies).add(currency);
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
    lobby.setHandler(mtLogin, [this](CTestRoom& room, Session session, const CMessage& login) {
        if (!passwordMatches(login)) {
            result(room, session, login, kLoginRefused);
            return;
        }
        const std::string id = std::to_string(m_account.playerId);
        result(room, session, login, kLoginAccepted, id.c_str());
        auto auth = make(keys::AuthState::auth.typeId);
        auth->set(keys::AuthState::auth, ("local-room-session-" + id).c_str());
        room.send(session, *auth);
        namespace k = keys::UserDetails;
        auto details = make(k::nickName.typeId);
        details->set(k::nickName, m_account.login);
        details->set(k::displayName, m_account.login);
        details->set(k::preferedCurrencyId, 1u);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (const auto& [moneyType, amount] : m_balances) {
                Zevaz::CCashInfo cash;
                cash.mt = moneyType;
                cash.ma = amount;
                details->holder(k::cashInfoList).add(cash);
            }
        }
        room.send(session, *details);
    });
    lobby.setHandler(mtLogout, answerDone);
    const auto serverInfo = [this] {
        Zevaz::CServerInfo info;
        info.id = kRoomGameServerId;
        info.slot = "game";
        info.isAppServer = true;
        info.upTime = 3600;
        info.gameTypes = {'H', 'O', 'A', 'N'};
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
    lobby.setHandler(keys::GetPlayerBalanceWithTableStacks::moneyType.typeId,
                     [this](CTestRoom& room, Session session, const CMessage& request) {
                         namespace k = keys::PlayerBalanceWithTableStacks;
                         const std::int32_t moneyType =
                             request.get(keys::GetPlayerBalanceWithTableStacks::moneyType);
                         auto reply = make(k::balance.typeId);
                         reply->set(k::srcMsgId, request.id());
                         std::int64_t onTables = 0;
                         {
                             std::lock_guard<std::mutex> lock(m_mutex);
                             reply->set(k::balance, m_balances[moneyType]);
                             for (const auto& [id, table] : m_tables) {
                                 if (!table.dealer || table.script.info.MT != moneyType)
                                     continue;
                                 const std::uint32_t seat =
                                     table.dealer->seatOf(m_account.playerId);
                                 if (seat != Zevaz::kNoSeat)
                                     onTables += table.dealer->snapshot().table->seats[seat].stack;
                             }
                         }
                         reply->set(k::tableStacks, onTables);
                         room.send(session, *reply);
                     });
}

// ---- tournaments and the club ----

void CLocalRoom::setUpTournamentsAndClub(CTestRoom& room) {
    const auto tournamentsList = [this](CTestRoom& r, Session session, const CMessage& request) {
        namespace k = keys::TournamentsList;
        auto list = make(k::tournaments.typeId);
        list->set(k::srcMsgId, request.id());
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (const Zevaz::CTournamentInfo& t : m_tournaments)
                list->holder(k::tournaments).add(t);
        }
        r.send(session, *list);
    };
    room.setHandler(keys::GetTournamentsList::tournamentType.typeId, tournamentsList);
    if (&room != m_lobby.get())
        return;
    room.setHandler(
        keys::RegisterInTournament::tournamentId.typeId,
        [this](CTestRoom& r, Session session, const CMessage& request) {
            const std::uint32_t id = request.get(keys::RegisterInTournament::tournamentId);
            std::lock_guard<std::mutex> lock(m_mutex);
            const bool done = registerDemo(id);
            result(r, session, request, done ? kDone : kRefused, done ? "" : "Registration closed");
            if (done)
                m_registeredFrom[id] = session;
            for (Zevaz::CTournamentInfo& t : m_tournaments)
                if (done && t.id == id && t.TT == 'G')
                    startTournament(t, session, t.maxPl);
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
                    list->holder(k::tables).add(table.script.info);
        }
        r.send(session, *list);
    });
}

bool CLocalRoom::registerDemo(std::uint32_t tournamentId) {
    for (Zevaz::CTournamentInfo& t : m_tournaments) {
        if (t.id != tournamentId || t.state != 'G' || t.playerRegistered ||
            (t.maxPl != 0 && t.numRegistered >= t.maxPl))
            continue;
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

namespace {

constexpr std::int64_t kSitAndGoChips = 300;
constexpr std::int64_t kSitAndGoBlind = 10;  // the big blind, doubled every few hands
constexpr std::uint32_t kHandsPerLevel = 4;
// Shares of the prize pool by place, in percent.
constexpr std::int64_t kPrizeShares[] = {65, 35};

Zevaz::CTournamentInfoEx detailsOf(const Zevaz::CTournamentInfo& t) {
    Zevaz::CTournamentInfoEx info;
    static_cast<Zevaz::CTournamentInfo&>(info) = t;
    info.startFunds = kSitAndGoChips;
    info.minPlrs = t.maxPl;
    return info;
}

}  // namespace

void CLocalRoom::sendLevel(std::uint32_t tournamentId, std::uint32_t level) {
    namespace k = keys::TournamentState;
    auto state = make(k::level.typeId);
    state->set(k::tournamentId, tournamentId);
    state->set(k::level, static_cast<std::int32_t>(level + 1));
    state->set(k::currentBlind, std::int64_t{kSitAndGoBlind / 2 << level});
    state->set(k::nextBlind, std::int64_t{kSitAndGoBlind << level});
    toGameSessions(*state);
}

void CLocalRoom::toGameSessions(const CMessage& message) {
    for (const auto& [session, player] : m_gamePlayers)
        if (player == m_account.playerId)
            m_game->send(session, message);
}

void CLocalRoom::startTournament(Zevaz::CTournamentInfo& tournament, Session lobbySession,
                                 std::uint32_t entrants) {
    const bool demoPlays = tournament.playerRegistered && lobbySession != 0;
    tournament.numRegistered = entrants;
    tournament.state = 'S';
    const std::uint32_t tableId = tournament.id * 10 + 1;
    CTable& table = m_tables[tableId];
    Zevaz::CTableInfo& info = table.script.info;
    info.tableId = tableId;
    info.name = tournament.name;
    info.GT = 'H';
    info.PType = 'U';
    info.MT = tournament.MT;
    info.smallBlind = kSitAndGoBlind / 2;
    info.bigBlind = kSitAndGoBlind;
    info.seats = tournament.tblSize;
    info.tour = tournament.id;
    info.gameServerId = kRoomGameServerId;
    table.script.bots = entrants - (demoPlays ? 1 : 0);
    CDealerTable setup;
    setup.tableId = tableId;
    setup.smallBlind = info.smallBlind;
    setup.bigBlind = info.bigBlind;
    setup.seats = info.seats;
    setup.tournament = true;
    table.dealer = makePokerTable(setup, m_options.seed, tableId * 100000 + 1);
    CRunningTournament& running = m_running[tableId];
    running.tournamentId = tournament.id;
    running.lobbySession = demoPlays ? lobbySession : 0;
    const std::vector<const char*>& names = roomBotNames();
    // The room's players of each tournament have ids of their own.
    const std::uint32_t firstBot = kFirstBotId + 900 + 10 * (tournament.id - kRoomSitAndGoId);
    for (std::uint32_t seat = 0; seat < entrants; ++seat) {
        const bool demo = demoPlays && seat == 0;
        Zevaz::CPlayerInTournamentInfo player;
        player.tournamentId = tournament.id;
        player.id = demo ? m_account.playerId : firstBot + seat;
        player.nick = demo ? m_account.login : names[(player.id - kFirstBotId + 7) % names.size()];
        player.cash = kSitAndGoChips;
        player.tableId = tableId;
        player.participated = true;
        table.dealer->seat(seat, player.id, player.nick, kSitAndGoChips, !demo, 1 + seat);
        running.players.push_back(player);
    }
    running.left = entrants;
    if (!demoPlays) {
        tournament.state = 'R';
        return;
    }

    Zevaz::CTournamentInfoEx details = detailsOf(tournament);
    details.playerRegistered = true;
    auto started = make(keys::TournamentStarted::info.typeId);
    started->set(keys::TournamentStarted::info, details);
    m_lobby->send(lobbySession, *started);
    namespace k = keys::TournamentSeatedDown;
    auto seated = make(k::info.typeId);
    seated->set(k::tournamentId, tournament.id);
    seated->set(k::playerEntryIdx, 0u);
    seated->set(k::info, info);
    toGameSessions(*seated);
    tournament.state = 'R';
    auto stateChanged = make(keys::TournamentStateChanged::state.typeId);
    stateChanged->set(keys::TournamentStateChanged::tournamentId, tournament.id);
    stateChanged->set(keys::TournamentStateChanged::state, 'R');
    toGameSessions(*stateChanged);
    sendLevel(tournament.id, 0);
}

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

void CLocalRoom::afterTournamentHand(CTable& table) {
    const auto found = m_running.find(table.script.info.tableId);
    if (found == m_running.end() || found->second.left <= 1)
        return;
    CRunningTournament& running = found->second;
    ITableDealer& dealer = *table.dealer;
    const CTableStep snapshot = dealer.snapshot();
    const Zevaz::CClientGameStateBase& now = *snapshot.table;
    // Players out in one hand are placed by the chips they started it with (their cash from
    // the hand before): fewer chips, the lower place; equal chips share the places.
    std::vector<std::pair<std::int64_t, Zevaz::CPlayerInTournamentInfo*>> out;
    for (Zevaz::CPlayerInTournamentInfo& player : running.players) {
        const std::uint32_t seat = dealer.seatOf(player.id);
        if (seat == Zevaz::kNoSeat)
            continue;
        if (now.seats[seat].stack == 0) {
            dealer.standUp(player.id);
            out.emplace_back(player.cash, &player);
        }
        player.cash = now.seats[seat].stack;
    }
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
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
    running.left -= static_cast<std::uint32_t>(out.size());
    if (running.left > 1) {
        const std::uint32_t level = dealer.handsCompleted() / kHandsPerLevel;
        if (level != running.level) {
            running.level = level;
            dealer.setBlinds(kSitAndGoBlind / 2 << level, kSitAndGoBlind << level);
            if (running.lobbySession != 0)
                sendLevel(running.tournamentId, level);
        }
        return;
    }

    // The winner, the prizes and the end.
    auto tournament = std::find_if(m_tournaments.begin(), m_tournaments.end(),
                                   [&](const auto& t) { return t.id == running.tournamentId; });
    // The buy-ins, or the guarantee when they fall short of it.
    const std::int64_t pool =
        std::max(tournament->buyIn * static_cast<std::int64_t>(running.players.size()),
                 tournament->guaranteedPrizePool);
    for (Zevaz::CPlayerInTournamentInfo& player : running.players) {
        if (player.place < 0)
            player.place = player.placeTo = 1;
        // Shared places share their prizes.
        std::int64_t shares = 0;
        for (auto place = static_cast<std::size_t>(player.place);
             place <= static_cast<std::size_t>(player.placeTo) && place <= std::size(kPrizeShares);
             ++place)
            shares += kPrizeShares[place - 1];
        player.mainPrizeAmount = pool * shares / 100 / (player.placeTo - player.place + 1);
        if (player.id == m_account.playerId)
            m_balances[tournament->MT] += player.mainPrizeAmount;
    }
    tournament->state = 'D';
    if (running.lobbySession == 0)
        return;
    const Zevaz::CTournamentInfoEx details = detailsOf(*tournament);
    namespace k = keys::LobbyTournamentInfo;
    auto info = make(k::info.typeId);
    info->set(k::info, details);
    info->holder(k::tables).add(table.script.info);
    for (const Zevaz::CPlayerInTournamentInfo& player : running.players)
        info->holder(k::players).add(player);
    toGameSessions(*info);
    auto closed = make(keys::TournamentClosed::info.typeId);
    closed->set(keys::TournamentClosed::info, details);
    m_lobby->send(running.lobbySession, *closed);
}

// ---- the game server ----

void CLocalRoom::sendTableState(CTable& table, Session session, const CMessage* request) {
    namespace k = keys::TableState;
    auto state = make(k::tableId.typeId);
    if (request != nullptr)
        state->set(k::srcMsgId, request->id());
    state->set(k::tableId, table.script.info.tableId);
    state->set(k::isRealTable, true);
    if (table.dealer) {
        const CTableStep now = table.dealer->snapshot();
        for (const Zevaz::CClientSeat& seat : now.table->seats) {
            if (seat.id == 0)
                continue;
            Zevaz::CTablePlayerInfo player;
            player.playerId = seat.id;
            player.playerNick = seat.nk;
            player.cash = seat.stack;
            player.playerAvatar = seat.avt;
            state->holder(k::seats).add(player);
        }
    }
    m_game->send(session, *state);
}

void CLocalRoom::sendState(CTable& table, Session session, const CTableStep& step) {
    m_game->send(session, *step.messageFor(table.dealer->seatOf(playerOf(session))));
}

void CLocalRoom::broadcast(CTable& table, const CTableStep& step) {
    table.last = step;
    for (const Session session : table.watchers)
        sendState(table, session, step);
}

void CLocalRoom::afterStep(CTable& table, const CTableStep& step) {
    broadcast(table, step);
    payLeavers(table);
    if (step.handOver)
        afterTournamentHand(table);
}

void CLocalRoom::payLeavers(CTable& table) {
    for (const auto& [playerId, stack] : table.dealer->takeLeavers()) {
        if (playerId == m_account.playerId)
            m_balances[table.script.info.MT] += stack;
    }
}

void CLocalRoom::setUpGame() {
    CTestRoom& game = *m_game;
    game.setDefaultHandler(answerDone);
    game.setHandler(mtLogin, [this](CTestRoom& room, Session session, const CMessage& login) {
        if (!passwordMatches(login)) {
            result(room, session, login, kLoginRefused);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_gamePlayers[session] = m_account.playerId;
        }
        result(room, session, login, kLoginAccepted);
    });
    game.setHandler(keys::GetTablesList::gameType.typeId, [this](CTestRoom& room, Session session,
                                                                 const CMessage& request) {
        const std::int32_t gameType = request.get(keys::GetTablesList::gameType);
        auto list = make(keys::TablesList::tables.typeId);
        list->set(keys::TablesList::srcMsgId, request.id());
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (const auto& [id, table] : m_tables) {
                Zevaz::CTableInfo info = table.script.info;
                // Club tables are listed to the club's members only (its tables list), a
                // tournament's tables to its players.
                if ((gameType != 0 && info.GT != gameType) || info.isClubTable || info.tour != 0)
                    continue;
                if (table.dealer) {
                    std::uint32_t players = 0;
                    const CTableStep now = table.dealer->snapshot();
                    for (const Zevaz::CClientSeat& seat : now.table->seats)
                        players += seat.id != 0 ? 1 : 0;
                    info.plrs = players;
                }
                list->holder(keys::TablesList::tables).add(info);
            }
        }
        room.send(session, *list);
    });
    game.setHandler(keys::SelectTable::tableId.typeId,
                    [this](CTestRoom& room, Session session, const CMessage& request) {
                        std::lock_guard<std::mutex> lock(m_mutex);
                        CTable* table = findTable(request.get(keys::SelectTable::tableId));
                        if (table == nullptr) {
                            result(room, session, request, kRefused, "No such table");
                            return;
                        }
                        namespace k = keys::GoToTable;
                        auto go = make(k::info.typeId);
                        go->set(k::srcMsgId, request.id());
                        go->set(k::info, table->script.info);
                        std::int32_t seat = -1;
                        if (table->dealer) {
                            const std::uint32_t found = table->dealer->seatOf(playerOf(session));
                            seat = found == Zevaz::kNoSeat ? -1 : static_cast<std::int32_t>(found);
                        }
                        go->set(k::seatIdx, seat);
                        room.send(session, *go);
                        sendTableState(*table, session, nullptr);
                        if (table->dealer) {
                            table->watchers.insert(session);
                            sendState(*table, session, table->dealer->snapshot());
                        }
                    });
    game.setHandler(keys::GetTableState::tableId.typeId,
                    [this](CTestRoom& room, Session session, const CMessage& request) {
                        std::lock_guard<std::mutex> lock(m_mutex);
                        CTable* table = findTable(request.get(keys::GetTableState::tableId));
                        if (table == nullptr)
                            result(room, session, request, kRefused, "No such table");
                        else
                            sendTableState(*table, session, &request);
                    });
    game.setHandler(keys::SitDown::tableId.typeId, [this](CTestRoom& room, Session session,
                                                          const CMessage& request) {
        namespace k = keys::SitDown;
        std::lock_guard<std::mutex> lock(m_mutex);
        CTable* table = findTable(request.get(k::tableId));
        const std::uint32_t player = playerOf(session);
        if (table == nullptr || !table->dealer || player == 0) {
            result(room, session, request, kRefused, "Not available");
            return;
        }
        const Zevaz::CTableInfo& info = table->script.info;
        const std::int64_t cash = request.get(k::cash);
        std::int64_t& balance = m_balances[info.MT];
        ITableDealer& dealer = *table->dealer;
        const bool seated = dealer.seatOf(player) != Zevaz::kNoSeat;
        bool done = false;
        if (cash > 0 && cash <= balance) {
            if (seated) {
                done = dealer.addChips(player, cash);
            } else if (cash >= info.minBuyinAmount && cash <= info.maxBuyinAmount) {
                const std::int32_t wanted = request.get(k::seatIdx);
                const std::uint32_t seat =
                    wanted >= 0 ? static_cast<std::uint32_t>(wanted) : dealer.freeSeat();
                done = dealer.seat(seat, player, m_account.login, cash, false, 1);
            }
        }
        if (!done) {
            result(room, session, request, kRefused, "Seat or amount not available");
            return;
        }
        balance -= cash;
        result(room, session, request, kDone);
        broadcast(*table, dealer.snapshot());
    });
    game.setHandler(keys::PlayEx::tableId.typeId, [this](CTestRoom& room, Session session,
                                                         const CMessage& request) {
        namespace k = keys::PlayEx;
        std::lock_guard<std::mutex> lock(m_mutex);
        CTable* table = findTable(request.get(k::tableId));
        std::vector<std::int32_t> cards;
        for (const auto& value : request.get(k::cardIndexes))
            cards.push_back(value.second);
        std::optional<CTableStep> step;
        if (table != nullptr && table->dealer)
            step = table->dealer->act(playerOf(session), request.get(k::action),
                                      request.get(k::funds), cards);
        if (!step) {
            result(room, session, request, kRefused, "Not your turn or not allowed");
            return;
        }
        result(room, session, request, kDone);
        afterStep(*table, *step);
        table->nextStepAt = now() + m_options.pace.count();
    });
    const auto standUp = [this](CTestRoom& room, Session session, const CMessage& request,
                                std::uint32_t tableId, bool unsubscribe) {
        std::lock_guard<std::mutex> lock(m_mutex);
        CTable* table = findTable(tableId);
        if (table == nullptr || !table->dealer) {
            result(room, session, request, kRefused, "No such table");
            return;
        }
        if (unsubscribe)
            table->watchers.erase(session);
        if (const std::optional<std::int64_t> stack = table->dealer->standUp(playerOf(session))) {
            m_balances[table->script.info.MT] += *stack;
            broadcast(*table, table->dealer->snapshot());
        }
        result(room, session, request, kDone);
    };
    game.setHandler(keys::LeaveTableWithoutUnsubsribe::tableId.typeId,
                    [standUp](CTestRoom& room, Session session, const CMessage& request) {
                        standUp(room, session, request,
                                request.get(keys::LeaveTableWithoutUnsubsribe::tableId), false);
                    });
    game.setHandler(keys::LeaveTable::tableId.typeId, [standUp](CTestRoom& room, Session session,
                                                                const CMessage& request) {
        standUp(room, session, request, request.get(keys::LeaveTable::tableId), true);
    });
}

// ---- the dealers' pace ----

void CLocalRoom::run() {
    while (!m_stop) {
        drive();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void CLocalRoom::drive() {
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::int64_t t = now();
    startDueTournaments(t);
    for (auto& [id, table] : m_tables) {
        if (!table.dealer)
            continue;
        ITableDealer& dealer = *table.dealer;
        // At full speed a pass plays on until the table waits; at a pace, one step.
        for (int steps = 0; steps < 64; ++steps) {
            // A table nobody watches waits between hands (nothing of it could be seen); a hand
            // in play still ends, and players who asked to leave go with their stacks.
            if (table.watchers.empty() && dealer.betweenHands()) {
                dealer.closeHand();
                payLeavers(table);
                break;
            }
            if (const std::uint32_t human = dealer.humanToAct()) {
                if (human != table.lastHuman) {
                    table.lastHuman = human;
                    table.turnStartedAt = t;
                }
                if (t - table.turnStartedAt < m_options.turnTime.count())
                    break;
                table.lastHuman = 0;
                const std::optional<CTableStep> step = dealer.timeOut();
                if (!step)
                    break;
                afterStep(table, *step);
                continue;
            }
            table.lastHuman = 0;
            if (t < table.nextStepAt)
                break;
            if (m_options.handLimit != 0 && dealer.handsCompleted() >= m_options.handLimit &&
                dealer.betweenHands())
                break;
            const std::optional<CTableStep> step = dealer.advance();
            if (!step)
                break;
            afterStep(table, *step);
            const std::int64_t pause = m_options.pace.count() * (step->handOver ? 3 : 1);
            table.nextStepAt = t + pause;
            if (pause > 0)
                break;
        }
    }
}

}  // namespace vztest
