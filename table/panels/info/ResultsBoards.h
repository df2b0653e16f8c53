#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/text/StringUtf8.h"
#include "game/state/HandResults.h"
#include "protocol/cards/CardsSet.h"

namespace Zevaz {
class CClientGameState;
class CRummyClientGameState;
}  // namespace Zevaz

namespace Zevaz::forms {

// The seat's name as the tables show it: the display name when the room asks for it and the
// seat has one, else the nick.
kel::base::CStringUtf8 shownSeatName(const kel::base::CStringUtf8& nick,
                                     const kel::base::CStringUtf8& displayName,
                                     bool useDisplayName);

// ---- Chinese poker: the points of each participant, hand by hand in the batch ----

enum class PointsTint { None, Positive, Negative };

struct ChineseResultCell {
    kel::base::CStringUtf8 text;
    PointsTint tint = PointsTint::None;
};

// The results list over one game state. Participants are the seats that take part in the hand
// (seat flag 0x2), in seat order. Texts come through localized (key to text).
class CChineseResultsBoard {
public:
    using Localized = std::function<kel::base::CStringUtf8(const char*)>;

    CChineseResultsBoard(const CClientGameState& state, bool expanded, bool useDisplayNames,
                         Localized localized);

    int columnCount() const;
    int rowCount() const;
    kel::base::CStringUtf8 header(int column) const;
    ChineseResultCell cell(int row, int column) const;

private:
    struct Participant {
        std::uint32_t playerId = 0;
        kel::base::CStringUtf8 name;
    };
    bool handInProgress() const { return m_tableState < 3; }

    std::vector<Participant> m_participants;
    std::vector<CChineseHandResults> m_results;
    std::uint32_t m_batch = 0;
    std::int32_t m_tableState = 0;
    bool m_expanded;
    Localized m_localized;
};

// The next place of a combination category's cycle over count combinations: the first after
// the last, and the first for a place out of range.
int nextCombinationPosition(int position, std::size_t count);

// ---- Rummy ----

struct RummyResultRow {
    kel::base::CStringUtf8 name;
    CCardsSet cards;
    std::int32_t total = 0;
    CRummySeatResult result;
};

// The seats of the last hand result, ordered by result type (won, lost, dropped, playing),
// then by score. Entries for seats the state does not have are left out.
std::vector<RummyResultRow> rummyResultRows(const CRummyClientGameState& state);
// The key of a result type's text; empty for an unknown type.
const char* rummyResultKey(std::uint32_t type);

// The score board: the state's hand results and a last row of running totals (hand number 0)
// over the occupied seats, whose indexes are the board's seat columns.
struct RummyScoreBoard {
    std::vector<CRummyHandResults> rows;
    std::vector<std::uint32_t> seatColumns;
};
RummyScoreBoard rummyScoreBoard(const CRummyClientGameState& state);
// The "deal" column's text of a board row: start, total or the hand number.
kel::base::CStringUtf8 rummyDealText(
    const RummyScoreBoard& board, std::size_t row,
    const std::function<kel::base::CStringUtf8(const char*)>& localized);
// A seat column's cell (gridColumn 1 is the first seat); empty outside the seat columns.
kel::base::CStringUtf8 rummySeatCell(const RummyScoreBoard& board, std::size_t row, int gridColumn);

}  // namespace Zevaz::forms
