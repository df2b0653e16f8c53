#pragma once

#include <memory>

#include "lobby/mainlobby/MainLobby.h"

namespace Zevaz::forms {

// The hosts the window hands its collaborators, each the few window operations its
// collaborator reaches. Made before the collaborators and gone after them; the hosts' classes
// are defined in the MainLobby*Host.h headers (the lists' several in MainLobbyListsHosts.h).
struct CMainLobby::Hosts {
    class AccountHost;
    class ActionsHost;
    class CasinoTabsHost;
    class CloseHost;
    class DetailsHost;
    class FiltersHost;
    class GridEventsHost;
    class LabelsHost;
    class LayoutHost;
    class ListCellsHost;
    class ListsHost;
    class MenuHost;
    class PlacedPanelsHost;
    class RowPanelsHost;
    class SectionFiltersHost;
    class SelectionHost;
    class ShownListHost;
    class TabsHost;
    class ViewsHost;
    class WebButtonsHost;
    class WebPagesHost;

    explicit Hosts(CMainLobby& lobby);
    ~Hosts();

    std::unique_ptr<AccountHost> account;
    std::unique_ptr<ActionsHost> actions;
    std::unique_ptr<CasinoTabsHost> casinoTabs;
    std::unique_ptr<CloseHost> close;
    std::unique_ptr<DetailsHost> details;
    std::unique_ptr<FiltersHost> filters;
    std::unique_ptr<GridEventsHost> gridEvents;
    // The status strip's and the connection state's.
    std::unique_ptr<LabelsHost> labels;
    std::unique_ptr<LayoutHost> layout;
    std::unique_ptr<ListCellsHost> listCells;
    std::unique_ptr<ListsHost> lists;
    std::unique_ptr<MenuHost> menu;
    std::unique_ptr<PlacedPanelsHost> placedPanels;
    std::unique_ptr<RowPanelsHost> rowPanels;
    std::unique_ptr<SectionFiltersHost> sectionFilters;
    std::unique_ptr<SelectionHost> selection;
    std::unique_ptr<ShownListHost> shownList;
    std::unique_ptr<TabsHost> tabs;
    std::unique_ptr<ViewsHost> views;
    std::unique_ptr<WebButtonsHost> webButtons;
    std::unique_ptr<WebPagesHost> webPages;
};

}  // namespace Zevaz::forms
