#pragma once

#include <cstdint>

#include "game/format/FormatterRecords.h"
#include "game/history/GameHistory.h"

namespace Zevaz {
class ILocalizedTexts;
}
namespace Zevaz::scl {
class IRichEdit;
}

namespace Zevaz::gui {

class CGameDataHelperBase;

// Game letters with table statistics: every letter but the Chinese, draw and Turkish games.
bool isStatisticsGameType(std::int32_t gameType);
bool hasTableStatistics(const CGameDataHelperBase& gameData);
// Letters counted as the hold'em family (flops seen); the others count stud streets.
bool isHoldemStatisticsFamily(std::int32_t gameType);

// The counters of summed hand statistics; a negative count reads as 0.
CTableStatCounters tableStatCountersOf(const TableGameStats& stats);
// The player's counters over the table's games from firstGameId on (0: all).
CTableStatCounters tableStatCounters(const CGameDataHelperBase& gameData,
                                     std::uint32_t firstGameId);
// The logged-in player's figures of the table's tournament.
CTournamentStatRecord tournamentStatistics(const CGameDataHelperBase& gameData);

// Writes the statistics of a table into a rich edit: the player's hands counted over the
// table's games at a cash table, the tournament's figures at a tournament table. Colour
// indexes 0 caption, 1 details, 2 pots. GUI thread only.
class CPlayerStatisticsText {
public:
    CPlayerStatisticsText(CGameDataHelperBase* gameData, const ILocalizedTexts* texts,
                          scl::IRichEdit* edit)
        : m_gameData(gameData), m_texts(texts), m_edit(edit) {}

    void setEdit(scl::IRichEdit* edit) { m_edit = edit; }
    // Counting starts again with the current game.
    void restartFromCurrentGame();
    bool hasStatistics() const;
    void appendStyled(int colorIndex, bool bold, const kel::base::CStringUtf8& text);
    void build();

    std::uint32_t firstGameId() const { return m_firstGameId; }

private:
    void buildTournament();
    void buildCash();

    CGameDataHelperBase* m_gameData;
    const ILocalizedTexts* m_texts;
    std::uint32_t m_firstGameId = 0;
    scl::IRichEdit* m_edit;
};

}  // namespace Zevaz::gui
