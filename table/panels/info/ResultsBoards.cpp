/*
 * Prepares the cell texts and rows of the result windows for Chinese and rummy tables from the
 * client's game state. The Chinese board answers by row and column, and each of its methods must
 * apply the same shift for the leading hand-number column. The rummy score board is first built as
 * a plain structure, and the text functions then read it by index, relying on its last row being
 * the totals.
 */
#include "table/panels/info/ResultsBoards.h"

#include <algorithm>
#include <string>

#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "game/state/RummyClientGameState.h"
#include "table/panels/info/InfoRows.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {}  // namespace

CStringUtf8 shownSeatName(const CStringUtf8& nick, const CStringUtf8& displayName,
                          bool useDisplayName) {
    return useDisplayName && !displayName.isEmpty() ? displayName : nick;
}

CChineseResultsBoard::CChineseResultsBoard(const CClientGameState& state, bool expanded,
                                           bool useDisplayNames, Localized localized)
    : m_results(state.chineseHandResults),
      m_batch(state.chineseBatch),
      m_tableState(state.tableState),
      m_expanded(expanded),
      m_localized(std::move(localized)) {
    // Columns follow the order of the seats and cover just those dealt in.
    for (const CClientSeat& seat : state.seats)
        if (seat.flags & seat_flags::kDealt)
            m_participants.push_back({seat.id, shownSeatName(seat.nk, seat.dn, useDisplayNames)});
}

int CChineseResultsBoard::columnCount() const {
    return static_cast<int>(m_participants.size()) + (m_expanded ? 1 : 0);
}

// Collapsed, the board is one row. Expanded, it has a row per hand of the batch without the one
// being played: batch 5 gives 4 rows during a hand and 5 after it.
int CChineseResultsBoard::rowCount() const {
    if (!m_expanded)
        return 1;
    std::int64_t rows = m_batch;
    if (handInProgress() && m_batch >= 1)
        --rows;
    return static_cast<int>(rows);
}

CStringUtf8 CChineseResultsBoard::header(int column) const {
    if (m_expanded && column == 0)
        return m_localized("dlg.table-chinese-hands-results.header.hand-number");
    const int k = m_expanded ? column - 1 : column;
    CStringUtf8 text;
    if (k >= 0 && k < static_cast<int>(m_participants.size()))
        text = fillInfoPlaceholders(m_localized("dlg.table-chinese-hands-results.header.player"),
                                    m_participants[static_cast<std::size_t>(k)].name);
    // Reached for a column without a participant and also when the filled header comes out empty.
    // The number shown is the zero-based player column.
    if (text.isEmpty())
        text = fillInfoPlaceholders(
            m_localized("dlg.table-chinese-hands-results.header.anonimus-player"), decimalText(k));
    return text;
}

ChineseResultCell CChineseResultsBoard::cell(int row, int column) const {
    std::int64_t hand = row;
    // Collapsed, the row is ignored and the latest finished hand is taken. With batch 5 and a hand
    // in progress, hand goes from 4 to 3 and the number shown is 4. In the first hand there is
    // nothing to step back to, so hand stays 0.
    if (!m_expanded) {
        hand = static_cast<std::int64_t>(m_batch) - 1;
        if (hand >= 1 && handInProgress())
            --hand;
    }
    const std::int64_t number = hand + 1;
    const CChineseHandResults* results = nullptr;
    // The scan runs to the end, so of several results with the same number the last one counts.
    for (const CChineseHandResults& candidate : m_results)
        if (candidate.handNumber == number)
            results = &candidate;
    if (m_expanded && column == 0)
        return {decimalText(number), PointsTint::None};
    // Fails when the batch has no finished hand yet, such as batch 1 during play; the cell then
    // shows the none text.
    if (hand >= 1 || number < static_cast<std::int64_t>(m_batch) || !handInProgress()) {
        const int k = m_expanded ? column - 1 : column;
        // Stays 0 when the hand has no results or the column no participant, and the cell reads
        // "+0" without a tint.
        std::int32_t points = 0;
        if (results && k >= 0 && k < static_cast<int>(m_participants.size()))
            points = results->pointsOf(m_participants[static_cast<std::size_t>(k)].playerId);
        // A negative number brings its own sign, while the others get a "+" below.
        if (points < 0)
            return {decimalText(points), PointsTint::Negative};
        return {CStringUtf8("+") + decimalText(points).c_str(),
                points > 0 ? PointsTint::Positive : PointsTint::None};
    }
    return {m_localized("common-string.none-value"), PointsTint::None};
}

// Wraps to the start: position 2 of 3 gives 0, and so does any position when count is 0. The
// 64-bit sum keeps the largest int from overflowing.
int nextCombinationPosition(int position, std::size_t count) {
    const std::int64_t next = static_cast<std::int64_t>(position) + 1;
    return next < 0 || next >= static_cast<std::int64_t>(count) ? 0 : static_cast<int>(next);
}

// Shows the last hand in the list. Names, cards and auxValue come from the seats as they are now,
// while the result comes from the hand's record.
std::vector<RummyResultRow> rummyResultRows(const CRummyClientGameState& state) {
    std::vector<RummyResultRow> rows;
    if (state.handResults.empty())
        return rows;
    for (const auto& [seatIndex, result] : state.handResults.back().results) {
        if (seatIndex >= state.seats.size())
            continue;  // no seat to read
        const CClientSeat& seat = state.seats[seatIndex];
        rows.push_back({seat.nk, seat.cards, seat.auxValue, result});
    }
    // Groups by type number, then puts the lower score first. std::sort promises no order between
    // rows equal in both.
    std::sort(rows.begin(), rows.end(), [](const RummyResultRow& a, const RummyResultRow& b) {
        if (a.result.type != b.result.type)
            return a.result.type < b.result.type;
        return a.result.score < b.result.score;
    });
    return rows;
}

const char* rummyResultKey(std::uint32_t type) {
    static const char* const kKeys[] = {
        "dlg.table-rummy-results.player-win", "dlg.table-rummy-results.player-lost",
        "dlg.table-rummy-results.player-drop", "dlg.table-rummy-results.player-play"};
    return type < 4 ? kKeys[type] : "";
}

// The columns are the seats occupied now, so a past result of a seat since vacated has no column.
// The totals are not summed from the hands: each is the seat's auxValue, placed in an extra last
// row.
RummyScoreBoard rummyScoreBoard(const CRummyClientGameState& state) {
    RummyScoreBoard board;
    board.rows = state.handResults;
    CRummyHandResults totals(0);
    for (std::uint32_t i = 0; i < state.seats.size(); ++i) {
        const CClientSeat& seat = state.seats[i];
        if (!seat.isOccupied())
            continue;
        board.seatColumns.push_back(i);
        CRummySeatResult entry;
        entry.won = seat.auxValue;
        totals.setResult(i, entry);
    }
    board.rows.push_back(totals);
    return board;
}

// The order of the tests matters: row 0 is the start even when the totals are the sole row, and
// the last row must be caught before its hand number is read.
CStringUtf8 rummyDealText(const RummyScoreBoard& board, std::size_t row,
                          const std::function<CStringUtf8(const char*)>& localized) {
    if (row == 0)
        return localized("dlg.table-rummy-scoreboard.start");
    if (row + 1 == board.rows.size())
        return localized("dlg.table-rummy-scoreboard.total");
    if (row >= board.rows.size())
        return {};
    return decimalText(board.rows[row].handNumber);
}

CStringUtf8 rummySeatCell(const RummyScoreBoard& board, std::size_t row, int gridColumn) {
    if (row >= board.rows.size() || gridColumn < 1 ||
        gridColumn > static_cast<int>(board.seatColumns.size()))
        return {};
    // Grid column 0 is no seat, so columns are shifted by one. With seats 0, 3 and 5 occupied,
    // column 2 reads seat 3.
    const std::uint32_t seat = board.seatColumns[static_cast<std::size_t>(gridColumn - 1)];
    return decimalText(board.rows[row].resultOf(seat).won);
}

}  // namespace Zevaz::forms
