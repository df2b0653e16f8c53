#pragma once

#include <utility>

#include "../app/app_test_support.h"
#include "../support/testroom/TestRoom.h"
#include "app/manager/AppManager.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/model/ClientDataModel.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/TablePlayers.h"

namespace vztest {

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
