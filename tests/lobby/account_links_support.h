#pragma once

#include "app/manager/AppManager.h"
#include "datamodel/model/ClientDataModel.h"
#include "lobby/account/PlayerAccountPanels.h"

namespace vztest {

// What the lobby hands its menu and its account pages where it makes them.
inline Zevaz::forms::CMainMenuLinks menuLinks(Zevaz::cc::CAppManager& manager) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    return {&model,
            manager.notificationPump(),
            &model,
            {model.account(), model.accountQueries(), model.currencies(), model.accountRequests()},
            model.tablesStore(),
            manager.session(),
            manager.gameOptions(),
            manager.dialogHosts(),
            manager.tableWindows(),
            {manager.webCommands(), manager.webServices(), manager.appWindows()}};
}

inline Zevaz::forms::CPlayerAccountLinks accountLinks(Zevaz::cc::CAppManager& manager) {
    return {menuLinks(manager), manager.appDataFolderPath(), manager.dataModel()->handHistory()};
}

}  // namespace vztest
