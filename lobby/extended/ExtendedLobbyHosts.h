#pragma once

#include <memory>

#include "lobby/extended/MainLobbyExtended.h"

namespace Zevaz::forms {

// The window's hosts, one per collaborator, each handing it the few window operations it
// needs. Being the window's members, they reach what it keeps to itself; each is defined in
// its own header and all are made together, before the collaborators they serve.
struct CMainLobbyExtended::Hosts {
    class TabsHost;
    class FiltersHost;
    class DetailsHost;
    class SelectionHost;
    class ListsHost;
    class GridEventsHost;
    class ActionButtonsHost;
    class PlayMoneyHost;
    class RoomNoticesHost;
    class ServerPanesHost;
    class CommandsHost;
    class LabelsHost;

    explicit Hosts(CMainLobbyExtended& lobby);
    ~Hosts();

    const std::unique_ptr<TabsHost> forTabs;
    const std::unique_ptr<FiltersHost> forFilters;
    const std::unique_ptr<DetailsHost> forDetails;
    const std::unique_ptr<SelectionHost> forSelection;
    const std::unique_ptr<ListsHost> forLists;
    const std::unique_ptr<GridEventsHost> forGridEvents;
    const std::unique_ptr<ActionButtonsHost> forActionButtons;
    const std::unique_ptr<PlayMoneyHost> forPlayMoney;
    const std::unique_ptr<RoomNoticesHost> forRoomNotices;
    const std::unique_ptr<ServerPanesHost> forServerPanes;
    const std::unique_ptr<CommandsHost> forCommands;
    const std::unique_ptr<LabelsHost> forLabels;
};

}  // namespace Zevaz::forms
