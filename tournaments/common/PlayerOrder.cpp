/*
 * Orders tournament entries for the player lists and derives ranks and row colours from the same
 * notion of being in play. Each column has a three-way comparison, and the call operator picks one
 * by column name and applies the direction. Prize and bounty ties fall back to the rank order, and
 * rank ties to the shown name. The same comparator serves the one-off rank table and the ordering
 * installed into the data model's queries, so both agree.
 */
#include "tournaments/common/PlayerOrder.h"

#include "datamodel/model/ModelBasics.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "lobby/lists/ListPresentation.h"
#include "protocol/records/TextUtils.h"
#include "tournaments/common/PlayerCells.h"

#include <algorithm>
#include <cstring>

namespace Zevaz::forms {

namespace {

// Eliminated entries first in the ascending sense.
int byStatus(const CPlayerInTournamentInfo& a, const CPlayerInTournamentInfo& b) {
    // With a out and b in play the result is -1, so a comes first when ascending; equal status
    // gives 0 and leaves the decision to the next key.
    const bool outA = !CTournamentPlayerComparator::isInPlay(a);
    const bool outB = !CTournamentPlayerComparator::isInPlay(b);
    return outA == outB ? 0 : (outA ? -1 : 1);
}

}  // namespace

const kel::base::CStringUtf8& shownPlayerName(const CPlayerInTournamentInfo& player,
                                              bool useDisplayNames) {
    return useDisplayNames && !player.displayName.isEmpty() ? player.displayName : player.nick;
}

std::uint32_t playerRowColor(const CPlayerInTournamentInfo& player, std::uint32_t me,
                             std::uint32_t own, std::uint32_t out, std::uint32_t plain) {
    // The own entry is tested first, so it keeps its colour even after elimination. The check for
    // 0 stops a row with id 0 from matching when nobody is logged in.
    if (me != 0 && player.id == me)
        return own;
    if (!CTournamentPlayerComparator::isInPlay(player))
        return out;
    return player.pro ? bgrToArgb(static_cast<std::uint32_t>(player.proColor)) : plain;
}

std::int64_t CTournamentPlayerComparator::prizeValue(const CPlayerInTournamentInfo& player) const {
    if (isInPlay(player))
        return player.cash;
    // A ticket winner counts with the ticket price, whatever mainPrizeAmount holds.
    if (player.wonTicket || player.wonGrantTicket)
        return m_ticketPrice;
    return player.mainPrizeAmount;
}

std::int64_t CTournamentPlayerComparator::bountyValue(const CPlayerInTournamentInfo& player) {
    return isInPlay(player) ? player.bntyKnockoutReward : player.bntyPrize;
}

int CTournamentPlayerComparator::byName(const CPlayerInTournamentInfo& a,
                                        const CPlayerInTournamentInfo& b) const {
    // The comparison is by bytes and therefore case-sensitive: "Zoe" sorts before "adam".
    const int order = std::strcmp(shownPlayerName(a, m_displayNames).c_str(),
                                  shownPlayerName(b, m_displayNames).c_str());
    return utils::threeWay(order, 0);
}

// Place, expected place, eliminated first, then the greater prize value first, then the name.
int CTournamentPlayerComparator::byRank(const CPlayerInTournamentInfo& a,
                                        const CPlayerInTournamentInfo& b) const {
    if (int order = utils::threeWay(a.place, b.place))
        return order;
    if (int order = utils::threeWay(a.expectedPlace, b.expectedPlace))
        return order;
    if (int order = byStatus(a, b))
        return order;
    // The arguments are swapped to put the greater value first: 500 ranks ahead of 300. Status was
    // compared before, so chips are only weighed against chips and prizes against prizes.
    if (int order = utils::threeWay(prizeValue(b), prizeValue(a)))
        return order;
    return byName(a, b);
}

// Eliminated first, the smaller prize value first, then the rank in the opposite sense.
int CTournamentPlayerComparator::byPrize(const CPlayerInTournamentInfo& a,
                                         const CPlayerInTournamentInfo& b) const {
    if (int order = byStatus(a, b))
        return order;
    if (int order = utils::threeWay(prizeValue(a), prizeValue(b)))
        return order;
    // The negation makes the descending prize list, the usual best-first view, break ties in
    // ascending rank order. With equal prizes, place 2 then stands above place 3.
    return -byRank(a, b);
}

int CTournamentPlayerComparator::byBounty(const CPlayerInTournamentInfo& a,
                                          const CPlayerInTournamentInfo& b) const {
    // Status must come first because bountyValue reads a different field for entries in play than
    // for those out, and the two should not be mixed.
    if (int order = byStatus(a, b))
        return order;
    if (int order = utils::threeWay(bountyValue(a), bountyValue(b)))
        return order;
    return -byRank(a, b);
}

bool CTournamentPlayerComparator::operator()(const CPlayerInTournamentInfo& a,
                                             const CPlayerInTournamentInfo& b) const {
    int order = 0;
    if (m_column == "player")
        order = byName(a, b);
    else if (m_column == "rank")
        order = byRank(a, b);
    else if (m_column == "prize")
        order = byPrize(a, b);
    else if (m_column == "bounty")
        order = byBounty(a, b);
    else if (m_column == "country-flag")
        order = utils::threeWay(std::strcmp(a.playerCountry.c_str(), b.playerCountry.c_str()), 0);
    // Equal entries give false in both directions, as std::sort requires; negating the ascending
    // result instead would break that. An unknown column leaves order at 0, so all entries count
    // as equivalent.
    return m_ascending ? order < 0 : order > 0;
}

PlayerRanks computePlayerRanks(const std::vector<CPlayerInTournamentInfo>& players,
                               const CTournamentInfoEx& tournament, bool useDisplayNames) {
    // Pointers are sorted in place of the records, which avoids copying them; they stay valid
    // because players is not changed here and they do not leave the function.
    std::vector<const CPlayerInTournamentInfo*> sorted;
    sorted.reserve(players.size());
    for (const CPlayerInTournamentInfo& player : players)
        sorted.push_back(&player);
    // The comparator keeps a reference to its column, so this needs to be a named object that
    // outlives it; a temporary would dangle.
    const kel::base::CStringUtf8 column("rank");
    const CTournamentPlayerComparator less(tournament, column, true, useDisplayNames);
    std::sort(sorted.begin(), sorted.end(),
              [&less](const auto* a, const auto* b) { return less(*a, *b); });
    PlayerRanks ranks;
    // A repeated id and entry index keeps its first rank but still uses up a position: sorted keys
    // A, A, B give A rank 1 and B rank 3.
    for (std::size_t i = 0; i < sorted.size(); ++i)
        ranks.emplace(std::make_pair(sorted[i]->id, sorted[i]->plEntryIdx), i + 1);  // first wins
    return ranks;
}

void installTournamentPlayersOrder(cdm::CTournamentQueries& queries,
                                   const cdm::IDataModelBasics& basics) {
    // Only the address is kept, so basics must live as long as the installed comparator can be
    // called.
    const cdm::IDataModelBasics* source = &basics;
    // The outer function runs once per requested order and reads the display name setting then, so
    // the setting cannot change in the middle of a sort. The inner one holds its own copies of the
    // tournament and column.
    queries.setTournamentPlayersComparator([source](const CTournamentInfoEx& tournament,
                                                    const kel::base::CStringUtf8& column,
                                                    bool ascending) -> cdm::TournamentPlayersOrder {
        // The order owns its column: the comparator only refers to it.
        return [tournament, column, ascending, names = usesDisplayNames(source)](
                   const CPlayerInTournamentInfo& a, const CPlayerInTournamentInfo& b) {
            return CTournamentPlayerComparator(tournament, column, ascending, names)(a, b);
        };
    });
}

}  // namespace Zevaz::forms
