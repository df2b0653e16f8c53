// The local room's spin-and-go games: registered by price for a number of games, each game of
// three seats filled by the room's players one at a time; once full the room draws the prize
// pool by the multipliers' weights, tells it with every pool the game could have had, and seats
// the players a moment later. The winner takes the pool.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/PlayerRecords.h"
#include "tests/support/room/LocalRoom.h"

namespace vztest {

using Zevaz::CMessage;
namespace keys = Zevaz::keys;

namespace {

// The room takes this long between a game's draw and its seating, as a room does; the
// player's program has the pool before his seat.
constexpr std::int64_t kSpinSeatingMs = 1000;
// The most games one registration takes.
constexpr std::uint32_t kMostSpinGames = 5;
// Table events: the player's end in a tournament he won.
constexpr std::int32_t kTournamentFinishedEvent = 5;

// Takes hundredths and writes the sign apart from the digits, since -5 / 100 is 0 and would lose
// it: 1250 becomes "$12.50" and -5 becomes "$-0.05".
std::string dollars(std::int64_t amount) {
    char text[40];
    std::snprintf(text, sizeof text, "$%s%lld.%02lld", amount < 0 ? "-" : "",
                  static_cast<long long>(std::llabs(amount) / 100),
                  static_cast<long long>(std::llabs(amount) % 100));
    return text;
}

// The price a client registers by is buy-in and fee together; a negative fee counts as none. 900
// with a fee of 100 is 1000, with a fee of -1 it is 900.
std::int64_t priceOf(const Zevaz::CTournamentInfo& t) {
    return t.buyIn + std::max<std::int64_t>(t.entryFee, 0);
}

}  // namespace

// Lists the room's spin-and-go games before the handler that searches them is set, and gives each
// the level time of the options.
void CLocalRoom::setUpSpins() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_nextSpinId = kRoomFirstSpinId;
        for (Zevaz::CTournamentInfo spin : roomSpinTournaments()) {
            spin.lvlTime = static_cast<std::uint32_t>(m_options.levelTime.count());
            // Keeps the next id above every listed one, so copies made later get ids of their own:
            // with 12 as the highest id, the next is 13.
            m_nextSpinId = std::max(m_nextSpinId, spin.id + 1);
            m_tournaments.push_back(spin);
        }
    }
    m_lobby->setHandler(
        keys::RegisterInSpinTournamentsRequest::moneyType.typeId,
        [this](CTestRoom& room, Session session, const CMessage& request) {
            namespace k = keys::RegisterInSpinTournamentsRequest;
            namespace r = keys::RegisterInSpinTournamentsResponse;
            auto reply = CTestRoom::make(r::srcMsgId.typeId);
            reply->set(r::srcMsgId, request.id());
            // Held until the handler returns, so registerInSpins, the say callback, the sending
            // and reportBalances all run under it. None of them may lock m_mutex again.
            std::lock_guard<std::mutex> lock(m_mutex);
            const std::int64_t price = request.get(k::buyInFrom);
            const std::uint32_t asked = request.get(k::numberOfTournaments);
            std::string refused;
            std::vector<std::uint32_t> ids;
            // The checks run from session to price to balance, and the first that fails gives the
            // refusal text. The two ends of the buy-in range must be equal, as a registration is
            // for one exact price.
            if (lobbyPlayerOf(session) != m_account.playerId) {
                refused = "Log in first";
            } else if (price != request.get(k::buyInTo) ||
                       std::none_of(m_tournaments.begin(), m_tournaments.end(),
                                    [&](const Zevaz::CTournamentInfo& t) {
                                        return t.prizeDistribution == 'P' &&
                                               t.MT == request.get(k::moneyType) &&
                                               priceOf(t) == price;
                                    })) {
                refused = "There is no spin-and-go at this buy-in.";
            } else {
                // The number asked for is brought into range rather than refused: 0 registers one
                // game and 9 registers five. The price check above also guarantees the level that
                // registerInSpins copies from.
                ids = registerInSpins(request.get(k::moneyType), price,
                                      std::clamp<std::uint32_t>(asked, 1, kMostSpinGames), session);
                if (ids.empty())
                    refused = "Your balance does not cover the buy-in.";
            }
            for (const std::uint32_t id : ids)
                reply->holder(r::tournamentIdxs).add(id);
            // Success means at least one game was taken. When fewer were taken than asked for, the
            // reply still succeeds and its list of ids shows how many.
            reply->set(r::success, refused.empty());
            reply->set(r::text, refused.c_str());
            if (m_options.say)
                m_options.say("the spin-and-go registration of " + dollars(price) + " for " +
                              std::to_string(asked) + " games " +
                              (refused.empty() ? "takes " + std::to_string(ids.size())
                                               : "is refused: " + refused));
            room.send(session, *reply);
            if (!ids.empty())
                reportBalances();
        });
}

// Registers the demo player in up to count games, using a waiting game first and making another
// when none is left. The caller holds m_mutex and has checked that a game of this money type and
// price exists.
std::vector<std::uint32_t> CLocalRoom::registerInSpins(std::int32_t moneyType, std::int64_t price,
                                                       std::uint32_t count, Session lobbySession) {
    std::vector<std::uint32_t> ids;
    for (std::uint32_t game = 0; game < count; ++game) {
        // Only a game still registering, with a free seat and without the demo player, will do;
        // this keeps one request from taking the same game twice.
        const auto waiting = [&](const Zevaz::CTournamentInfo& t) {
            return t.prizeDistribution == 'P' && t.MT == moneyType && priceOf(t) == price &&
                   t.state == 'G' && !t.playerRegistered && t.numRegistered < t.maxPl;
        };
        auto open = std::find_if(m_tournaments.begin(), m_tournaments.end(), waiting);
        if (open == m_tournaments.end()) {
            // Each game asked for beyond those waiting is a game of its own at the level.
            const auto level = std::find_if(
                m_tournaments.begin(), m_tournaments.end(), [&](const Zevaz::CTournamentInfo& t) {
                    return t.prizeDistribution == 'P' && t.MT == moneyType && priceOf(t) == price;
                });
            // Any game of the level serves as the pattern, even one already playing, so the fields
            // that belong to a single game are reset. It is copied before the push_back, which may
            // move the elements that level points into.
            Zevaz::CTournamentInfo fresh = *level;
            fresh.id = m_nextSpinId++;
            fresh.state = 'G';
            fresh.start = "";
            fresh.numRegistered = fresh.numPlayers = 0;
            fresh.playerRegistered = false;
            m_tournaments.push_back(fresh);
            // The earlier iterator was the end and is no longer valid after the insertion, so it
            // is set to the new last element.
            open = m_tournaments.end() - 1;
        }
        const std::uint32_t id = open->id;
        // A refusal ends the loop but undoes nothing: if the third of three games is refused, the
        // first two stay registered and their ids are returned.
        if (!registerDemo(id))
            break;
        ids.push_back(id);
        // The lobby session is kept for later, when the draw and the start of the game must reach
        // the client that registered.
        m_registeredFrom[id] = lobbySession;
        // The first room player comes one seat time from now; fillSpins does the rest.
        m_spinSeatAt[id] = now() + m_options.spinSeatTime.count();
    }
    return ids;
}

// Moves each registered game forward by the clock: seats fill, the pool is drawn, and a second
// later the game starts. The time passed in must be of the same clock as now(), which set the
// first seat times. It changes the lists without locking, so the caller must hold m_mutex.
void CLocalRoom::fillSpins(std::int64_t t) {
    // Gives a pointer into m_tournaments, good only until the list grows, or null when the game is
    // gone.
    const auto byId = [this](std::uint32_t id) {
        const auto found =
            std::find_if(m_tournaments.begin(), m_tournaments.end(),
                         [&](const Zevaz::CTournamentInfo& x) { return x.id == id; });
        return found == m_tournaments.end() ? nullptr : &*found;
    };
    std::vector<std::uint32_t> drawn;
    for (auto seat = m_spinSeatAt.begin(); seat != m_spinSeatAt.end();) {
        Zevaz::CTournamentInfo* spin = byId(seat->first);
        // Unregistered meanwhile: the room's players wait for another.
        if (!spin || spin->state != 'G' || !spin->playerRegistered) {
            seat = m_spinSeatAt.erase(seat);
            continue;
        }
        // Not due yet; the entry stays for a later call.
        if (t < seat->second) {
            ++seat;
            continue;
        }
        ++spin->numRegistered;
        if (m_options.say)
            m_options.say("a room player takes a seat at the spin-and-go " +
                          std::to_string(spin->id) + " (" + std::to_string(spin->numRegistered) +
                          " of " + std::to_string(spin->maxPl) + ")");
        // One room player at most joins a game in a call, and the next wait counts from this call,
        // not from the missed time. With three seats, going from 1 to 2 waits again, and going
        // from 2 to 3 falls through to the draw.
        if (spin->numRegistered < spin->maxPl) {
            seat->second = t + m_options.spinSeatTime.count();
            ++seat;
            continue;
        }
        drawSpinPool(*spin);
        drawn.push_back(spin->id);
        // The draw and the start are kept in separate maps. The time set here is later than t, so
        // the loop below leaves this game for a later call.
        m_spinStartAt[spin->id] = t + kSpinSeatingMs;
        seat = m_spinSeatAt.erase(seat);
    }
    for (auto start = m_spinStartAt.begin(); start != m_spinStartAt.end();) {
        Zevaz::CTournamentInfo* spin = byId(start->first);
        // A game no longer in the list is not waited for: its entry is erased without a start.
        if (spin && t < start->second) {
            ++start;
            continue;
        }
        if (spin) {
            const auto from = m_registeredFrom.find(spin->id);
            // Without a known lobby session the game still starts, with session 0.
            startTournament(*spin, from == m_registeredFrom.end() ? 0 : from->second, spin->maxPl);
        }
        start = m_spinStartAt.erase(start);
    }
    // A game that filled leaves its level to a new one, registering (the list changes last:
    // the records above are taken by reference).
    for (const std::uint32_t id : drawn) {
        // Copied before the push_back, so the pointer from byId is not used after the list may
        // have moved. The copy comes from a game already drawn, hence the reset to registering
        // with no players.
        Zevaz::CTournamentInfo fresh = *byId(id);
        fresh.id = m_nextSpinId++;
        fresh.state = 'G';
        fresh.start = "";
        fresh.numRegistered = fresh.numPlayers = 0;
        fresh.playerRegistered = false;
        m_tournaments.push_back(fresh);
    }
}

// Draws the multiplier, records the pool, closes registration and tells the client. The multiplier
// list must not be empty and its weights must add up to more than 0, as the draw divides by their
// sum.
void CLocalRoom::drawSpinPool(Zevaz::CTournamentInfo& spin) {
    const std::vector<CRoomSpinMultiplier>& multipliers = roomSpinMultipliers();
    std::uint32_t total = 0;
    for (const CRoomSpinMultiplier& m : multipliers)
        total += m.weight;
    // Seeded from the options' seed and the game's id, so the same seed draws the same pool for
    // the same id, whatever the order of the draws.
    std::mt19937_64 random(m_options.seed * 1000003u + spin.id);
    std::uint32_t pick = static_cast<std::uint32_t>(random() % total);
    std::uint32_t times = multipliers.back().times;
    // Walks the weights, taking each from the pick until it falls inside one. With weights 5, 3
    // and 2 the total is 10; a pick of 6 passes the first, leaves 1, and lands in the second. As
    // the pick is below the total, one always matches.
    for (const CRoomSpinMultiplier& m : multipliers) {
        if (pick < m.weight) {
            times = m.times;
            break;
        }
        pick -= m.weight;
    }
    const std::int64_t price = priceOf(spin);
    // At a price of 1000 a multiplier of 3 makes a pool of 3000, told as $30.00. The multiplier
    // applies to the price with its fee.
    const std::int64_t pool = price * times;
    m_spinPools[spin.id] = pool;
    // Seated from now on: no registration comes or goes.
    spin.state = 'S';
    namespace k = keys::SpinTournamentExtendedInfo;
    auto pools = CTestRoom::make(k::tournamentId.typeId);
    pools->set(k::tournamentId, spin.id);
    std::string told;
    // One pool for each multiplier, in the order of the list, whatever was drawn.
    for (const CRoomSpinMultiplier& m : multipliers) {
        pools->holder(k::allPossiblePrizePools).add(price * m.times);
        told += (told.empty() ? "" : ", ") + dollars(price * m.times);
    }
    if (m_options.say)
        m_options.say("the spin-and-go " + std::to_string(spin.id) + " draws " + dollars(pool) +
                      " of " + told);
    // With no registering session the draw stands and the pool is kept, but no message goes out.
    const auto from = m_registeredFrom.find(spin.id);
    if (from == m_registeredFrom.end())
        return;
    // The pools go out before the notice of the start, to the lobby session and then to the game
    // sessions.
    m_lobby->send(from->second, *pools);
    toGameSessions(*pools);
    Zevaz::CTournamentInfoEx details = detailsNow(spin);
    // Set on the copy that is sent; the listed tournament is not changed here.
    details.playerRegistered = true;
    auto started = CTestRoom::make(keys::TournamentStarted::info.typeId);
    started->set(keys::TournamentStarted::info, details);
    m_lobby->send(from->second, *started);
}

// The place and the prize come from the finished entry, so both must be set before this call.
// Whether the notice waits for the end of the hand is left to tellAtTable.
void CLocalRoom::demoWon(const CTable& table, const Zevaz::CPlayerInTournamentInfo& entry,
                         bool afterTheHand) {
    Zevaz::CTableEvent won;
    won.tableId = table.script.info.tableId;
    won.playerEntryIdx = entry.plEntryIdx;
    won.eventType = kTournamentFinishedEvent;
    won.text = ("Congratulations! You finished the tournament in place " +
                std::to_string(entry.place) + " and won " + dollars(entry.mainPrizeAmount) + ".")
                   .c_str();
    tellAtTable(won, afterTheHand);
}

// Only reports: without a say callback it returns before building the text.
void CLocalRoom::sayEnd(const CRunningTournament& running,
                        const Zevaz::CTournamentInfo& spin) const {
    if (!m_options.say)
        return;
    std::string places;
    // Joined by semicolons, as in "ann place 1 wins $30.00; bob place 2 wins $0.00".
    for (const Zevaz::CPlayerInTournamentInfo& player : running.players)
        places += std::string(places.empty() ? "" : "; ") + player.nick.c_str() + " place " +
                  std::to_string(player.place) + " wins " + dollars(player.mainPrizeAmount);
    // Looked up by the tournament's money type; a missing balance is told as $0.00.
    const auto balance = m_balances.find(spin.MT);
    const char* kind = spin.prizeDistribution == 'P' ? "the spin-and-go " : "the tournament ";
    m_options.say(kind + std::to_string(spin.id) + " ends: " + places + "; the demo balance is " +
                  dollars(balance == m_balances.end() ? 0 : balance->second));
}

}  // namespace vztest
