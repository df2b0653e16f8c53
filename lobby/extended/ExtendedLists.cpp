// The extended lobby's shown list's grid and the servers it reads.

#include <QString>

#include <algorithm>

#include "app/manager/AppManager.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/connection/ServerInfoStore.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "lobby/cashpanels/CashGamesPanels.h"
#include "lobby/extended/MainLobbyExtended.h"
#include "lobby/filters/Filters.h"
#include "lobby/lists/TablesListPresentation.h"
#include "lobby/shared/ListCells.h"
#include "lobby/shared/LobbyServerSettings.h"
#include "protocol/records/Currency.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// Derives the grid from the tabs at each call and keeps nothing, so the answer can change as soon
// as the tab does. With no tab chosen it is null, and callers check for that.
scl::CGrid* CMainLobbyExtended::currentGrid() {
    if (m_tabs->currentTabIndex() < 0)
        return nullptr;
    // The special tournament views are tested before the last line, which only chooses between
    // sit-and-go and the ordinary tournaments grid.
    if (m_tabs->isTournamentsView()) {
        if (m_tabs->isPromotionsView())
            return m_controls->gridAt("/promotions-grid");
        if (m_tabs->isMyTournamentsView())
            return m_controls->gridAt("/my-tournaments-grid");
        if (m_tabs->isSpinAndGoView())
            return m_controls->gridAt("/spin-and-go-grid");
        return m_controls->gridAt(m_tabs->isSitAndGoView() ? "/sitandgo-grid"
                                                           : "/tournaments-grid");
    }
    // The game letter picks the tables grid: 'N' has its own, the open-face letters share one, and
    // other letters, 'H' or 'O' for instance, use the general grid.
    const std::int32_t letter = m_tabs->currentGameType();
    if (letter == 'N')
        return m_controls->gridAt("/game-tables-chinese-grid");
    if (isOpenFaceLetter(letter))
        return m_controls->gridAt("/game-tables-chinese-openface-grid");
    return m_controls->gridAt("/game-tables-grid");
}

}  // namespace Zevaz::forms
