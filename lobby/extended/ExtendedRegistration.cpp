// The extended lobby's selected-tournament panel frame and the wait-list button of the selected
// table.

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

void CMainLobbyExtended::showSelectedTournamentInfo() {
    // The background frames the details only beside a tournaments list.
    if (m_controls->has("/st_selected_tournament_info_background"))
        m_controls->st("/st_selected_tournament_info_background")
            .window()
            .show(m_tabs->isTournamentsView());
    m_details->updateArea();
}

void CMainLobbyExtended::toggleWaitList() {
    if (m_tabs->isTournamentsView())
        return;
    const CTableInfo* row = m_gridEvents->selectedTable();
    if (!row)
        return;
    const CTableInfo table = *row;
    // Logged out, the click comes again after the login.
    if (m_account->loginFirst([this] { onButtonClicked(&m_controls->btn("/btn_waitlist")); }))
        return;
    if ((table.tableFlags & table_flags::kPrivate) == 0) {
        toggleWaitListPlace(*dataModel(), table, {}, static_cast<const IZevazDialog*>(this));
        return;
    }
    cc::IAppWindows* windows = m_manager.appWindows();
    if (!windows)
        return;
    // A password table asks first, whichever way the button goes. The prompt does not hold
    // the lobby: one closed while it was open sends nothing.
    const QPointer<QObject> alive = windowObject();
    windows->askTablePassword(dataModel(), pump(), table, this,
                              [this, alive, table](bool accepted, const CStringUtf8& password) {
                                  if (accepted && !alive.isNull())
                                      toggleWaitListPlace(*dataModel(), table, password,
                                                          static_cast<const IZevazDialog*>(this));
                              });
}

}  // namespace Zevaz::forms
