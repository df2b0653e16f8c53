/*
 * Sorts tables and tournaments onto lobby pages from the page number, flag bits and type letters.
 * The functions hold no state, so the same page and record give the same answer as long as the
 * letter set does.
 */
#include "lobby/base/LobbyTabState.h"

#include <algorithm>

#include "dialogs/utils/GameTexts.h"
#include "game/format/TournamentTexts.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::forms {

bool lobbyListsGameType(std::int32_t letter) {
    const auto& set = utils::gameTypeLetterSet();
    return std::find(set.begin(), set.end(), letter) != set.end();
}

bool CLobbyTabState::isOpenFacePage() const {
    if (!isGameTypePage())
        return false;
    // The letter decides; 'U' counts although the lists never take it (gameTypeLetterSet).
    switch (gameType) {
        case 'F':
        case 'I':
        case 'L':
        case 'M':
        case 'U':
            return true;
        default:
            return false;
    }
}

bool lobbyPageTakesTable(const CLobbyTabState& tab, std::int32_t gameType,
                         const CTableInfo& table) {
    const bool marked = (table.tableFlags & table_flags::kFastFold) != 0;
    // The mark must agree with the page both ways: a marked table on page 2 gives true against
    // false and is refused, as is an unmarked one on page 4.
    if (marked != (tab.page == 4))
        return false;
    return gameType != 0 || lobbyListsGameType(table.GT);
}

bool lobbyPageTakesTournament(const CLobbyTabState& tab, const CTournamentInfo& t) {
    if ((t.tournamentFlags & (tournament_flags::kRegular | tournament_flags::kBa)) != 0)
        return false;
    const bool spin = t.prizeDistribution == 'P';
    // A 'G' tournament with prize distribution 'P' goes to page 7 and not 6; pages 0 to 4 take
    // none.
    switch (tab.page) {
        case 8:
            return true;
        case 7:
            return spin;
        case 6:
            return t.TT == 'G' && !spin;
        case 5:
            return t.TT == 'S' || t.TT == 'M';
        default:
            return false;
    }
}

}  // namespace Zevaz::forms
