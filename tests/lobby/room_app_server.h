#pragma once

#include <utility>

#include "../app/app_test_support.h"
#include "../support/testroom/TestRoom.h"
#include "app/manager/AppManager.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/model/ClientDataModel.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/TablePlayers.h"
#include "services/settings/AppSettings.h"

namespace vztest {

// The client starts at the room, which accepts every login, with the lobby's stored section,
// lobby and money choices forgotten; true once the room's configuration is in.
inline bool startAtAcceptingRoom(CTestRoom& room, Zevaz::cc::CAppManager& manager) {
    room.setHandler(Zevaz::cdm::mtLogin,
                    [](CTestRoom& r, CTestRoom::Session session, const Zevaz::CMessage& login) {
                        acceptLogin(r, session, login);
                    });
    for (const char* key : {"Lobby/GameType", "Lobby/LobbyType", "Lobby/MoneyType"})
        Zevaz::cc::CAppSettings().remove(key);
    if (!manager.startApp(false, true))
        return false;
    manager.notificationPump()->resume();
    return processUntil([&] { return manager.dataModel()->isConfigured(); });
}

// The room names itself the application server (id 31) of these game types, which lists the
// tables; true once the client is connected to it.
inline bool connectAppServer(CTestRoom& room, Zevaz::cc::CAppManager& manager,
                             decltype(Zevaz::CServerInfo::gameTypes) gameTypes) {
    Zevaz::CServerInfo info;
    info.id = 31;
    info.host = "127.0.0.1";
    info.port = static_cast<std::uint32_t>(room.port());
    info.isAppServer = true;
    info.gameTypes = std::move(gameTypes);
    auto servers = CTestRoom::make(190);
    servers->holder(Zevaz::keys::ActiveServersList::servers).add(info);
    room.push(*servers);
    return processUntil([&] {
        const auto app = manager.dataModel()->serverManager().findAppServer();
        return app && app->isConnected();
    });
}

}  // namespace vztest
