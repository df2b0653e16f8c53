#pragma once

// What the table tests set up alike: a model with its lobby and game rooms of the test, the game
// server held, and a table window opened offscreen over the model.

#include <cstdint>
#include <memory>

#include "app/manager/GameOptionsHolder.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/connection/ServerInfoStore.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/model/ClientDataModel.h"
#include "protocol/records/TableInfo.h"
#include "services/notifications/NotificationPump.h"
#include "tests/datamodel/model_fixture.h"

namespace Zevaz::gui {
class CZevazDialogsHolder;
}

namespace vztest {

// The rooms, the model and the hold on the game server a table fixture keeps.
struct CTableRoomConnection {
    // As the room does, the game room answers the greeting: a table shows its server connected
    // once it has answered.
    CTableRoomConnection() { game.answerWith(Zevaz::cdm::mtClientVersion, Zevaz::cdm::mtResult); }

    // The game room known to the model as the server, and held.
    void holdGameServer(std::uint32_t serverId) {
        model->serverInfos().update(gameServerInfo(serverId, game), "game", roomAddress(game));
        gameRef = Zevaz::cdm::CServerRef(
            model->serverManager().getOrCreateServerByAddress(roomAddress(game), 0, true, false));
    }
    bool roomsReady() {
        return model->lobbyServer().isReady() && gameRef.server()->isReady() &&
               gameRef.server()->isAnswered();
    }

    CTestRoom lobby;
    CTestRoom game;
    std::unique_ptr<CClientDataModel> model;
    Zevaz::cdm::CServerRef gameRef;
    std::unique_ptr<Zevaz::cc::CNotificationPump> pump;
};

// A table window of the kind over the model, its animations off, built offscreen and not
// deleted when it finishes.
template <class Window>
std::unique_ptr<Window> openTableWindow(CClientDataModel* model, Zevaz::cc::CNotificationPump* pump,
                                        Zevaz::gui::CZevazDialogsHolder* registry,
                                        const Zevaz::CTableInfoPermanent& table) {
    auto window = std::make_unique<Window>(model, pump, registry, table);
    window->setDeleteWhenFinished(false);
    window->setOption(Zevaz::gui::goAnimation, false);
    window->openTable(table, 0, false);
    window->createTopLevel(nullptr);
    return window;
}

}  // namespace vztest
