// The windows' questions about a tournament for the logged-in player, and unregistering all
// his entries.

#include "datamodel/tournaments/TournamentQueries.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "game/format/TournamentTexts.h"
#include "game/rules/GameParameters.h"
#include "protocol/records/PlayerInTournament.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::cdm {

using kel::base::system::CCriticalSectionLock;

// Takes the same lock under which getTournamentSummary() copies the comparator. An empty
// comparator is accepted and leaves the players in store order.
void CTournamentQueries::setTournamentPlayersComparator(TournamentPlayersComparator comparator) {
    CCriticalSectionLock lock(m_lock);
    m_playersComparator = std::move(comparator);
}

bool CTournamentQueries::isRegisteredInTournament(std::uint32_t tournamentId) const {
    return m_store.isPlayerRegistered(tournamentId, m_account.playerId());
}

bool CTournamentQueries::isReEntryPossible(std::uint32_t tournamentId) const {
    return m_store.isReEntryPossible(tournamentId);
}

bool CTournamentQueries::areAllEntriesConfirmed(std::uint32_t tournamentId) const {
    return m_store.areAllEntriesConfirmed(tournamentId);
}

std::uint32_t CTournamentQueries::countPlayerEntriesInTournament(std::uint32_t tournamentId) const {
    return m_store.countPlayerEntries(tournamentId, m_account.playerId());
}

// The player can be registered while no entry of his is listed, and that registration still counts
// as one. So 3 listed entries give 3, none listed but registered gives 1, and neither gives 0.
std::uint32_t CTournamentQueries::countEntriesToUnregister(std::uint32_t tournamentId) const {
    const std::uint32_t listed = countPlayerEntriesInTournament(tournamentId);
    return listed == 0 && isRegisteredInTournament(tournamentId) ? 1u : listed;
}

// Takes the count once and requests from the highest index down to 0: for 3 entries 2, 1, 0. The
// test comes before the decrement, so a count of 0 sends nothing although entry is unsigned.
void CTournamentQueries::requestUnregisterAllEntries(std::uint32_t tournamentId,
                                                     const void* requester) {
    for (std::uint32_t entry = countEntriesToUnregister(tournamentId); entry-- > 0;)
        m_requests.requestUnregisterInTournament(tournamentId, entry, requester);
}

TournamentSummary CTournamentQueries::getTournamentSummary(std::uint32_t tournamentId) const {
    TournamentSummary s;
    const CTournamentInfoEx t = m_store.getTournamentInfo(tournamentId);
    // An unknown tournament or id 0 yields the default summary.
    if (t.id != tournamentId || tournamentId == 0)
        return s;
    s.isBlindsGame =
        isBlindsGameType(t.GT) && (t.tournamentFlags & tournament_flags::kAnteOnly) == 0;
    s.isChineseGame = isChineseGameType(t.GT);
    s.isRunning = t.state == 'R' || t.state == 'S';
    s.playerRegistered = t.playerRegistered;
    // Widened to 64 bits so the subtraction cannot wrap. Outside state 'R', 120 registered and 20
    // kicked give 100.
    s.playersCount = static_cast<std::int32_t>(
        t.state == 'R' ? std::int64_t{t.numPlayers}
                       : std::int64_t{t.numRegistered} - std::int64_t{t.numPlayersKicked});
    if (s.isRunning) {
        const CTournamentLevelInfo level = m_store.getLevelInfo(tournamentId);
        s.level = level.level;
        s.currentBlind = level.smallBlind;
        s.currentBlindDoubled = level.bigBlind;
        s.currentAnte = level.ante;
        s.nextBlind = level.nextSmallBlind;
        s.nextBlindDoubled = level.nextBigBlind;
        s.nextAnte = level.nextAnte;
        if (level.levelTime > 0) {
            s.levelSecondsLeft = level.levelTime;
            // On a break the full level time is shown and does not run down.
            if ((t.tournamentFlags & tournament_flags::kOnBreak) == 0) {
                // A level time of 600 received at 1000 leaves 350 at 1250. At 1700 the result is
                // -100 and 0 is shown.
                const std::int64_t left =
                    std::int64_t{level.levelTime} + level.receivedAt - std::int64_t{m_now()};
                s.levelSecondsLeft = left < 0 ? 0 : static_cast<std::int32_t>(left);
            }
        }
    }
    if (s.isRunning || t.state == 'D')
        s.paidPlaces = static_cast<std::int32_t>(
            CTournamentsStore::prizePlaces(m_store.getPrizeDistributions(tournamentId)).size());

    const std::uint32_t self = m_account.playerId();
    // The pointers in sorted refer to this local list, so it must not change while they are in
    // use.
    const std::vector<CPlayerInTournamentInfo> players = m_store.getPlayers(tournamentId);
    // Sorted as pointers: the records are large.
    std::vector<const CPlayerInTournamentInfo*> sorted;
    sorted.reserve(players.size());
    for (const CPlayerInTournamentInfo& p : players)
        sorted.push_back(&p);
    TournamentPlayersComparator comparator;
    {
        // The comparator is copied under the lock and called after its release, so foreign code
        // never runs with m_lock held.
        CCriticalSectionLock lock(m_lock);
        comparator = m_playersComparator;
    }
    // The comparator may also return an empty order, and then nothing is sorted. The stable sort
    // keeps equal players in store order, which keeps the position steady.
    if (comparator)
        if (const TournamentPlayersOrder order = comparator(t, "rank", true))
            std::stable_sort(sorted.begin(), sorted.end(),
                             [&order](const auto* a, const auto* b) { return order(*a, *b); });
    bool anyIn = false;
    // The stacks come from the server: summed in 128 bits, the total shown saturated.
    __int128 chips = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const CPlayerInTournamentInfo& p = *sorted[i];
        // Only players with place -1 count as still in; the others add nothing to the stacks but
        // still take up a position.
        if (p.place == -1) {
            ++s.playersIn;
            chips += p.cash;
            // The first player still in sets both limits, so the initial 0 never passes for the
            // smallest stack.
            s.minStack = anyIn ? std::min(s.minStack, p.cash) : p.cash;
            s.maxStack = anyIn ? std::max(s.maxStack, p.cash) : p.cash;
            anyIn = true;
        }
        if (self != 0 && p.id == self) {
            // Being in the list proves the registration even if the tournament record does not
            // show it. The position starts at 1.
            s.playerRegistered = true;
            s.playerOut = p.outLevel != -1;
            s.position = static_cast<std::int32_t>(i + 1);
        }
    }
    // Clamped before the cast, since a sum beyond 64 bits would not survive it.
    s.totalChips = static_cast<std::int64_t>(std::clamp<__int128>(
        chips, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()));
    // Divides the exact sum, not the clamped total, and drops the fraction: 10001 chips among 3
    // players give 3333.
    s.averageStack = s.playersIn == 0 ? 0 : static_cast<std::int64_t>(chips / s.playersIn);
    return s;
}

}  // namespace Zevaz::cdm
