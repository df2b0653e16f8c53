#pragma once

#include "lobby/tiled/MainLobbyDesktopHandlers.h"
#include "lobby/tiled/MainLobbyTiledBase.h"

namespace Zevaz::forms {

extern template class CMainLobbyDesktopHandlers<CMainLobbyTiledBase>;

// The tiled lobby window: the tiled lobby base with the desktop's handlers. It is built with
// the data model and the pump; the dialog framework lays it out afterwards. Its creator owns it.
class CMainLobbyTiled : public CMainLobbyDesktopHandlers<CMainLobbyTiledBase> {
public:
    CMainLobbyTiled(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump)
        : CMainLobbyDesktopHandlers(dataModel, pump) {}
    ~CMainLobbyTiled() override;
};

}  // namespace Zevaz::forms
