#pragma once

#include <cstdint>
#include <functional>

#include "base/system/CriticalSection.h"
#include "datamodel/tournaments/TournamentsStore.h"

namespace Zevaz::cdm {

class CPlayerAccountStore;
class CTournamentRequests;

// What the windows ask of a tournament for the logged-in player: whether he is registered and
// with how many entries, whether a re-entry is open, the summary a tournament table shows; and
// unregistering all his entries. Answers are read from the store as they stand; the players'
// order of the summary is the one the tournament lobby's panels installed.
class CTournamentQueries {
public:
    using Now = std::function<TournamentTime()>;

    CTournamentQueries(const CTournamentsStore& store, CTournamentRequests& requests,
                       const CPlayerAccountStore& account, Now now)
        : m_store(store), m_requests(requests), m_account(account), m_now(std::move(now)) {}

    bool isRegisteredInTournament(std::uint32_t tournamentId) const;
    bool isReEntryPossible(std::uint32_t tournamentId) const;
    bool areAllEntriesConfirmed(std::uint32_t tournamentId) const;
    std::uint32_t countPlayerEntriesInTournament(std::uint32_t tournamentId) const;
    // The entries an unregistration covers: those listed, or the first when the player is
    // registered before the tournament's players have been listed.
    std::uint32_t countEntriesToUnregister(std::uint32_t tournamentId) const;
    // Unregisters every one of those entries, the last first.
    void requestUnregisterAllEntries(std::uint32_t tournamentId, const void* requester);
    TournamentSummary getTournamentSummary(std::uint32_t tournamentId) const;
    // Installed by the tournament lobby's panels; the summary's positions follow it.
    void setTournamentPlayersComparator(TournamentPlayersComparator comparator);

private:
    const CTournamentsStore& m_store;
    CTournamentRequests& m_requests;
    const CPlayerAccountStore& m_account;
    const Now m_now;
    mutable kel::base::system::CCriticalSection m_lock;
    TournamentPlayersComparator m_playersComparator;  // under the lock
};

}  // namespace Zevaz::cdm
