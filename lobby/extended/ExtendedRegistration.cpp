// The extended lobby's selected-tournament panel frame.

#include <QPointer>

#include "app/manager/AppManager.h"
#include "app/manager/AppWindows.h"
#include "base/system/DateTime.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/utils/DateUtils.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "game/rules/GameParameters.h"
#include "lobby/extended/ExtendedAccount.h"
#include "lobby/extended/MainLobbyExtended.h"
#include "lobby/shared/LobbyActionRules.h"
#include "lobby/shared/TournamentDetails.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// SelectionHost calls this after m_details has taken the new id, so the area is drawn for the
// tournament just selected. The same call hides the frame when the tables are on show.
void CMainLobbyExtended::showSelectedTournamentInfo() {
    // The background frames the details only beside a tournaments list.
    if (m_controls->has("/st_selected_tournament_info_background"))
        m_controls->st("/st_selected_tournament_info_background")
            .window()
            .show(m_tabs->isTournamentsView());
    // Outside the check for the background, so a skin that lays out no frame still has its details
    // area updated.
    m_details->updateArea();
}

}  // namespace Zevaz::forms
