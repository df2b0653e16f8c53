#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"
#include "protocol/records/PlayerInTournament.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::cdm {
class CTournamentQueries;
class IDataModelBasics;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

// The name a player list shows: the display name when the room asks for display names and
// the player has one, else the nick.
const kel::base::CStringUtf8& shownPlayerName(const CPlayerInTournamentInfo& player,
                                              bool useDisplayNames);

// The text colour of a tournament player's row in the players grids: the own entry's (me 0:
// nobody logged in), else a player out of play's, else a marked player's mark, else the grid's.
std::uint32_t playerRowColor(const CPlayerInTournamentInfo& player, std::uint32_t me,
                             std::uint32_t own, std::uint32_t out, std::uint32_t plain);

// The order of tournament player rows by a grid column ("player", "rank", "prize", "bounty",
// "country-flag"; any other column gives no order). A strict weak order for every column and
// direction: each column compares a chain of keys, the next key deciding only when the
// previous ones are equal.
class CTournamentPlayerComparator {
public:
    CTournamentPlayerComparator(const CTournamentInfoEx& tournament,
                                const kel::base::CStringUtf8& column, bool ascending,
                                bool useDisplayNames = false)
        : m_ticketPrice(tournament.ticketPrice),
          m_column(column),
          m_ascending(ascending),
          m_displayNames(useDisplayNames) {}

    bool operator()(const CPlayerInTournamentInfo& a, const CPlayerInTournamentInfo& b) const;

    // Chips while in play; the ticket price for a ticket winner; else the main prize.
    std::int64_t prizeValue(const CPlayerInTournamentInfo& player) const;
    // The knockout reward while in play, else the won bounty.
    static std::int64_t bountyValue(const CPlayerInTournamentInfo& player);
    static bool isInPlay(const CPlayerInTournamentInfo& player) { return player.outLevel == -1; }

private:
    // Each returns <0, 0 or >0 in the ascending sense of its column.
    int byName(const CPlayerInTournamentInfo& a, const CPlayerInTournamentInfo& b) const;
    int byRank(const CPlayerInTournamentInfo& a, const CPlayerInTournamentInfo& b) const;
    int byPrize(const CPlayerInTournamentInfo& a, const CPlayerInTournamentInfo& b) const;
    int byBounty(const CPlayerInTournamentInfo& a, const CPlayerInTournamentInfo& b) const;

    std::int64_t m_ticketPrice;
    const kel::base::CStringUtf8& m_column;
    bool m_ascending;
    bool m_displayNames;
};

// The 1-based rank of every entry (player id, entry index) in the "rank" order, ascending;
// computed once for a whole list.
using PlayerRanks = std::map<std::pair<std::uint32_t, std::uint32_t>, std::size_t>;
PlayerRanks computePlayerRanks(const std::vector<CPlayerInTournamentInfo>& players,
                               const CTournamentInfoEx& tournament, bool useDisplayNames);

// Makes the data model rank a tournament's players (its summary's positions) the way the player
// lists do, names shown as the room's configuration says at the time of each ranking.
void installTournamentPlayersOrder(cdm::CTournamentQueries& queries,
                                   const cdm::IDataModelBasics& basics);

}  // namespace Zevaz::forms
