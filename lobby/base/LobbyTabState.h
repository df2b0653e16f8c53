#pragma once

#include <cstdint>

namespace Zevaz {
class CTableInfo;
class CTournamentInfo;
}  // namespace Zevaz

namespace Zevaz::forms {

// What a page shows: its kind (0 nothing, 1 one game type's cash tables, 2 all cash tables,
// 3 private tables, 4 tables marked 0x100, 5 scheduled tournaments, 6 sit-and-go, 7 spin-and-go,
// 8 the player's tournaments and tables) and the game type letter (0 for none).
struct CLobbyTabState {
    std::int32_t page = 0;
    std::int32_t gameType = 0;

    bool isTournamentPage() const { return page > 4; }
    bool isScheduledTournamentsPage() const { return page == 5; }
    bool isSitAndGoPage() const { return page == 6; }
    bool isSpinAndGoPage() const { return page == 7; }
    bool isMyTournamentsPage() const { return page == 8; }
    bool isGameTypePage() const { return page == 1 && gameType != 0; }
    bool isChinesePage() const { return isGameTypePage() && gameType == 'N'; }
    bool isOpenFacePage() const;
    bool isAllTablesPage() const { return page == 2; }
    bool isPrivatePage() const { return page == 3; }
    bool isMarkedTablesPage() const { return page == 4; }
    bool operator==(const CLobbyTabState& other) const {
        return page == other.page && gameType == other.gameType;
    }
};

// Whether the lists take tables of the game type letter at all (gameTypeLetterSet).
bool lobbyListsGameType(std::int32_t letter);
// Whether a table enters the tables list of a page: flag 0x100 tables only on page 4; for
// all game types (gameType 0) only letters of gameTypeLetterSet.
bool lobbyPageTakesTable(const CLobbyTabState& tab, std::int32_t gameType, const CTableInfo& table);
// Whether a tournament enters the tournaments list of a page ("Re" and "Ba" never do).
bool lobbyPageTakesTournament(const CLobbyTabState& tab, const CTournamentInfo& tournament);

}  // namespace Zevaz::forms
