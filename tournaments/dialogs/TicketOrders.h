#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>

#include "base/text/StringUtf8.h"
#include "protocol/records/LobbyRecords.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::forms {

// Texts (dates too) compare as unsigned UTF-8 bytes, a prefix first: CStringUtf8's own order.

// A scheduled tournament's start text, else a text after every real date.
kel::base::CStringUtf8 tournamentStartKey(const CTournamentInfo& tournament);

// The register dialog's tickets: cheapest first, then the earliest expiry.
struct TicketAmountExpiryLess {
    bool operator()(const CGrantTicketInfo& a, const CGrantTicketInfo& b) const;
};

// The tournaments a ticket can be used in, the best first: the flagged ones (bit 9), then by
// state (registering, announced, others, cancelled and done), then by start.
struct TicketTournamentLess {
    static constexpr std::uint32_t kPreferredFlag = 1u << 9;
    bool operator()(const CTournamentInfo& a, const CTournamentInfo& b) const;
};

// The tickets grid sorted by a column in a direction; ties go by name, then id, in the same
// direction. The two tournament columns read the ticket's tournament from the map (a ticket
// with one comes first ascending) and its "tournament" cell through the given function.
class TicketColumnLess {
public:
    using Tournaments = std::unordered_map<std::uint32_t, CTournamentInfo>;
    using CellText = std::function<kel::base::CStringUtf8(const CTournamentInfo&)>;

    TicketColumnLess(kel::base::CStringUtf8 column, bool ascending, const Tournaments* tournaments,
                     CellText tournamentCell);
    bool operator()(const CGrantTicketInfo& a, const CGrantTicketInfo& b) const;

private:
    bool nameIdLess(const CGrantTicketInfo& a, const CGrantTicketInfo& b) const;
    template <class Key>
    bool byKey(const Key& ka, const Key& kb, const CGrantTicketInfo& a,
               const CGrantTicketInfo& b) const;
    const CTournamentInfo* tournamentOf(const CGrantTicketInfo& ticket) const;

    kel::base::CStringUtf8 m_column;
    bool m_ascending;
    const Tournaments* m_tournaments;
    CellText m_tournamentCell;
};

}  // namespace Zevaz::forms
