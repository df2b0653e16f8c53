/*
 * Orders hands and tournaments by a grid column's name and builds the cell texts that need nothing
 * but the record. The sort functions make a short-lived comparator for each pair, and its answer
 * to before() drives a stable sort. Card texts and the card column's order share one rendering, so
 * both treat unknown codes alike.
 */
#include "handhistory/window/HandHistoryRows.h"

#include <algorithm>
#include <string>

#include "game/format/TextFormatter.h"

namespace Zevaz::utils {

using kel::base::CStringUtf8;

// Game ids decide in the chosen direction, and only equal ids reach the base's tie-break.
bool CHandHistoryComparator::gameIdOrder() const {
    if (m_a.gameId != m_b.gameId)
        return directed(threeWay(m_a.gameId, m_b.gameId)) < 0;
    return tieBreak();
}

bool CHandHistoryComparator::before(const CStringUtf8& column) const {
    if (column == "table_name") {
        // Three levels: differing names go to the tie-break, equal names with different table ids
        // compare those ids, and hands of one table fall back to their game ids.
        if (m_a.tableName != m_b.tableName)
            return tieBreak();
        if (m_a.tableId != m_b.tableId)
            return compareIds();
        return gameIdOrder();
    }
    if (column == "game_stamp")
        return m_a.gameEnd != m_b.gameEnd ? compareText(m_a.gameEnd, m_b.gameEnd) : gameIdOrder();
    if (column == "result")
        return m_a.result != m_b.result ? compareText(m_a.result, m_b.result) : gameIdOrder();
    // Compares the rendered cards rather than the raw codes, so two hands that differ only in
    // codes outside the deck have equal texts.
    if (column == "hand_cards")
        return compareText(handCardsText(m_a), handCardsText(m_b));
    // The pot is passed with a money type looked up through each hand's table id.
    if (column == "pot")
        return compareMoney(m_moneyType(m_a.tableId), m_a.gamePot, m_moneyType(m_b.tableId),
                            m_b.gamePot);
    // A column name not handled above sorts by game id.
    return gameIdOrder();
}

bool CHistoryPlayerInTournamentComparator::before(const CStringUtf8& column) const {
    if (column == "start")
        return compareText(m_a.startDate, m_b.startDate);
    if (column == "buy-in")
        return compareMoney(m_a.moneyType, m_a.totalBuyIn, m_b.moneyType, m_b.totalBuyIn);
    // Only the start of the range counts: places 2..2 and 2..4 tie here and go to the tie-break.
    if (column == "place")
        return m_a.placeFrom != m_b.placeFrom ? directed(threeWay(m_a.placeFrom, m_b.placeFrom)) < 0
                                              : tieBreak();
    if (column == "prize") {
        if (m_a.mainPrizeAmount != m_b.mainPrizeAmount)
            return compareInt64(m_a.mainPrizeAmount, m_b.mainPrizeAmount);
        if (m_a.secondPrizeAmount != m_b.secondPrizeAmount)
            return compareInt64(m_a.secondPrizeAmount, m_b.secondPrizeAmount);
        // Reached only when both amounts are equal. Ascending puts the record without a ticket
        // first, descending the one with it.
        if (m_a.isTicket != m_b.isTicket)
            return ascending() ? m_b.isTicket : m_a.isTicket;
        return tieBreak();
    }
    return tieBreak();
}

void sortHands(std::vector<CHandHistoryRec>& hands, const CStringUtf8& column, bool ascending,
               const TableMoneyType& moneyType) {
    // The comparator keeps references to both records and to moneyType, so it must not outlive
    // this one comparison.
    std::stable_sort(hands.begin(), hands.end(),
                     [&](const CHandHistoryRec& a, const CHandHistoryRec& b) {
                         return CHandHistoryComparator(ascending, a, b, moneyType).before(column);
                     });
}

void sortTournaments(std::vector<CHistoryPlayerInTournamentRec>& tournaments,
                     const CStringUtf8& column, bool ascending) {
    std::stable_sort(
        tournaments.begin(), tournaments.end(),
        [&](const CHistoryPlayerInTournamentRec& a, const CHistoryPlayerInTournamentRec& b) {
            return CHistoryPlayerInTournamentComparator(ascending, a, b).before(column);
        });
}

std::vector<std::int32_t> shownCardCodes(const std::vector<std::int32_t>& codes) {
    std::vector<std::int32_t> shown;
    shown.reserve(codes.size());
    // A code outside 0 to 51 becomes -1 instead of being dropped, so the number of cards stays the
    // same: 51, 52 gives 51, -1.
    for (const std::int32_t code : codes)
        shown.push_back(code >= 0 && code <= 51 ? code : -1);
    return shown;
}

CStringUtf8 handCardsText(const CHandHistoryRec& hand) {
    CStringUtf8 text;
    formatCardCodes(shownCardCodes(hand.handCards), text);
    return text;
}

CStringUtf8 tournamentPlaceText(const CHistoryPlayerInTournamentRec& rec) {
    // Widened before adding one, so the largest 32-bit place cannot overflow.
    const std::int64_t from = static_cast<std::int64_t>(rec.placeFrom) + 1;
    const std::int64_t to = static_cast<std::int64_t>(rec.placeTo) + 1;
    if (rec.placeFrom == rec.placeTo)
        return std::to_string(from).c_str();
    return (std::to_string(from) + " - " + std::to_string(to)).c_str();
}

CStringUtf8 tournamentPrizeText(const CHistoryPlayerInTournamentRec& rec,
                                const CStringUtf8& ticketText) {
    // The main prize is written even when it is zero, and the second is formatted with its own
    // money type.
    CStringUtf8 text = formatFunds(rec.mainPrizeAmount, rec.moneyType, true, true, false);
    if (rec.secondPrizeAmount > 0)
        text = text + " + " +
               formatFunds(rec.secondPrizeAmount, rec.secondPrizeMoneyType, true, true, false);
    if (rec.isTicket)
        text = text + " + " + ticketText;
    return text;
}

}  // namespace Zevaz::utils
