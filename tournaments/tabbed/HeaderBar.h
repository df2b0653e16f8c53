#pragma once

#include <memory>

#include "lobby/menu/ItemsListHeaderPanel.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

// Deletes the bar; a null one is left alone.
template <class Tab>
void dropItemsListHeader(Tab& tab, IItemsListHeaderPanel*& slot) {
    if (!slot)
        return;
    gui::IZevazPanel* doomed = &slot->headerPanel();
    slot = nullptr;
    tab.deletePanel(doomed);
}

// The search and sort bar above a tab's list: placed from the tab's "/header_panel" node, else
// the generic "/items_list_header_panel"; none without either. A rebuild keeps the bar placed
// already, with its search text and sort.
template <class Tab>
void placeItemsListHeader(Tab& tab, IItemsListHeaderPanelDataProcessor* processor,
                          IItemsListHeaderPanel*& slot) {
    gui::CResLoader& loader = tab.getResLoader();
    const kel::base::CStringUtf8 path = tab.nodePath("/header_panel");
    if (!loader.hasNode(path) && !loader.hasNode("/items_list_header_panel")) {
        dropItemsListHeader(tab, slot);
        return;
    }
    if (slot)
        return;
    std::unique_ptr<IItemsListHeaderPanel> made =
        IItemsListHeaderPanel::create(tab.kind(), tab.dataModel(), tab.pump(), processor, path);
    if (!made)
        return;
    IItemsListHeaderPanel* header = made.get();
    gui::IZevazPanel* placed = tab.createPanel(
        &tab, [&]() -> gui::IZevazPanel* { return &made.release()->headerPanel(); }, false, true);
    if (!placed)
        return;
    slot = header;
    placed->panelForm().formWindow()->show(true);
}

}  // namespace Zevaz::forms
