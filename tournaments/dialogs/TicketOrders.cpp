/*
 * Supplies the orderings used to sort tickets and tournaments, and the text key that places a
 * tournament by its start. TicketTournamentLess compares flag, state rank and start key in turn,
 * each deciding only when the earlier ones tie. TicketColumnLess picks its key by column name and
 * leaves ties to nameIdLess. It reads tournaments through a pointer to a map it does not own, so
 * that map must outlive the comparator.
 */
#include "tournaments/dialogs/TicketOrders.h"

#include <utility>

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// A lower rank sorts earlier. A state not listed here gets 2, which puts it behind 'A' but ahead
// of 'C' and 'D'.
int stateRank(std::int32_t state) {
    switch (state) {
        case 'G':
            return 0;
        case 'A':
            return 1;
        case 'C':
        case 'D':
            return 3;
        default:
            return 2;
    }
}

}  // namespace

CStringUtf8 tournamentStartKey(const CTournamentInfo& tournament) {
    if (tournament.TT == 'S' && !tournament.start.isEmpty() &&
        tournament.start != "0000-00-00 00:00:00")
        return tournament.start;
    // As text, "2031-01-05 18:00:00" is less than this because '2' sorts before '9'. Returned as
    // it stands, the all-zero date would sort first instead.
    return "9999-99-99 99:99:99";
}

bool TicketAmountExpiryLess::operator()(const CGrantTicketInfo& a,
                                        const CGrantTicketInfo& b) const {
    if (a.amount != b.amount)
        return a.amount < b.amount;
    return a.expirationDate < b.expirationDate;
}

bool TicketTournamentLess::operator()(const CTournamentInfo& a, const CTournamentInfo& b) const {
    const bool flagA = (a.tournamentFlags & kPreferredFlag) != 0;
    const bool flagB = (b.tournamentFlags & kPreferredFlag) != 0;
    if (flagA != flagB)
        return flagA;
    const int rankA = stateRank(a.state);
    const int rankB = stateRank(b.state);
    if (rankA != rankB)
        return rankA < rankB;
    return tournamentStartKey(a) < tournamentStartKey(b);
}

TicketColumnLess::TicketColumnLess(CStringUtf8 column, bool ascending,
                                   const Tournaments* tournaments, CellText tournamentCell)
    : m_column(std::move(column)),
      m_ascending(ascending),
      m_tournaments(tournaments),
      m_tournamentCell(std::move(tournamentCell)) {}

bool TicketColumnLess::nameIdLess(const CGrantTicketInfo& a, const CGrantTicketInfo& b) const {
    if (a.name != b.name)
        return m_ascending ? a.name < b.name : b.name < a.name;
    return m_ascending ? a.id < b.id : b.id < a.id;
}

template <class Key>
bool TicketColumnLess::byKey(const Key& ka, const Key& kb, const CGrantTicketInfo& a,
                             const CGrantTicketInfo& b) const {
    // Descending order swaps the two answers rather than negating the whole comparison, so equal
    // keys still reach the tie-break. For keys 5 and 10 descending, (5, 10) gives false and (10,
    // 5) gives true.
    if (ka < kb)
        return m_ascending;
    if (kb < ka)
        return !m_ascending;
    return nameIdLess(a, b);
}

const CTournamentInfo* TicketColumnLess::tournamentOf(const CGrantTicketInfo& ticket) const {
    if (!m_tournaments)
        return nullptr;
    const auto found = m_tournaments->find(ticket.id);
    return found == m_tournaments->end() ? nullptr : &found->second;
}

bool TicketColumnLess::operator()(const CGrantTicketInfo& a, const CGrantTicketInfo& b) const {
    if (m_column == "name")
        return byKey(a.name, b.name, a, b);
    if (m_column == "price")
        return byKey(a.amount, b.amount, a, b);
    if (m_column == "expiration-date")
        return byKey(a.expirationDate, b.expirationDate, a, b);
    if (m_column == "tournament-name" || m_column == "start-date") {
        const CTournamentInfo* ta = tournamentOf(a);
        const CTournamentInfo* tb = tournamentOf(b);
        // Equal pointers mean that neither ticket has a tournament or that both ids lead to the
        // same map entry, so only name and id can decide.
        if (ta == tb)
            return nameIdLess(a, b);
        // Exactly one ticket has a tournament here. If it is a, the result is true ascending and
        // false descending; if it is b, the reverse.
        if (!ta || !tb)
            return (ta != nullptr) == m_ascending;
        if (m_column == "start-date")
            return byKey(tournamentStartKey(*ta), tournamentStartKey(*tb), a, b);
        const CStringUtf8 cellA = m_tournamentCell ? m_tournamentCell(*ta) : ta->name;
        const CStringUtf8 cellB = m_tournamentCell ? m_tournamentCell(*tb) : tb->name;
        return byKey(cellA, cellB, a, b);
    }
    return m_ascending ? a.id < b.id : b.id < a.id;
}

}  // namespace Zevaz::forms
