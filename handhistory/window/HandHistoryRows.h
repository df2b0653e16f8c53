#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/text/StringUtf8.h"
#include "lobby/lists/ListPresentation.h"
#include "protocol/records/HistoryRecords.h"

namespace Zevaz::utils {

// The money type of a table by its id ('R' when the client does not know the table).
using TableMoneyType = std::function<std::int32_t(std::uint32_t tableId)>;

// The order of two hands by a grid column of the hand history window (item name: the table
// name, item id: the table id).
class CHandHistoryComparator : public ListPresentationManagerItemComparatorBase {
public:
    CHandHistoryComparator(bool ascending, const CHandHistoryRec& a, const CHandHistoryRec& b,
                           const TableMoneyType& moneyType)
        : ListPresentationManagerItemComparatorBase(ascending),
          m_a(a),
          m_b(b),
          m_moneyType(moneyType) {}

    kel::base::CStringUtf8 itemText(bool which) const override {
        return which ? m_a.tableName : m_b.tableName;
    }
    std::uint32_t itemId(bool which) const override { return which ? m_a.tableId : m_b.tableId; }

    // True when a comes before b in the column's order.
    bool before(const kel::base::CStringUtf8& column) const;

private:
    bool gameIdOrder() const;

    const CHandHistoryRec& m_a;
    const CHandHistoryRec& m_b;
    const TableMoneyType& m_moneyType;
};

// The order of two tournaments (item name: the tournament name, item id: its id).
class CHistoryPlayerInTournamentComparator : public ListPresentationManagerItemComparatorBase {
public:
    CHistoryPlayerInTournamentComparator(bool ascending, const CHistoryPlayerInTournamentRec& a,
                                         const CHistoryPlayerInTournamentRec& b)
        : ListPresentationManagerItemComparatorBase(ascending), m_a(a), m_b(b) {}

    kel::base::CStringUtf8 itemText(bool which) const override {
        return which ? m_a.tournamentName : m_b.tournamentName;
    }
    std::uint32_t itemId(bool which) const override {
        return which ? m_a.tournamentId : m_b.tournamentId;
    }

    bool before(const kel::base::CStringUtf8& column) const;

private:
    const CHistoryPlayerInTournamentRec& m_a;
    const CHistoryPlayerInTournamentRec& m_b;
};

void sortHands(std::vector<CHandHistoryRec>& hands, const kel::base::CStringUtf8& column,
               bool ascending, const TableMoneyType& moneyType);
void sortTournaments(std::vector<CHistoryPlayerInTournamentRec>& tournaments,
                     const kel::base::CStringUtf8& column, bool ascending);

// Cell texts that depend on the record only.
// The hand's cards; codes outside the deck show as hidden.
kel::base::CStringUtf8 handCardsText(const CHandHistoryRec& hand);
std::vector<std::int32_t> shownCardCodes(const std::vector<std::int32_t>& codes);
// "3" for places 2..2, "3 - 5" for 2..4 (places count from 0).
kel::base::CStringUtf8 tournamentPlaceText(const CHistoryPlayerInTournamentRec& rec);
// The main prize, " + " the second prize when above 0, " + " ticketText for a ticket.
kel::base::CStringUtf8 tournamentPrizeText(const CHistoryPlayerInTournamentRec& rec,
                                           const kel::base::CStringUtf8& ticketText);

}  // namespace Zevaz::utils
