#pragma once

#include <QPointer>

#include <functional>

#include "dialogs/framework/ZevazPanelImpl.h"
#include "skins/loader/ResLoader.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/info/InfoPanelBase.h"
#include "tournaments/info/InfoPanels.h"
#include "tournaments/tabs/TabHelpers.h"

namespace Zevaz::forms {

// One info panel that a tab embeds: its element name in the skin ("/level-info-panel"), its
// position name ("level-info-panel-pos"), its factory and the panel while it exists.
struct CEmbeddedInfoPanel {
    using Factory = std::function<ITournamentLobbyInfoPanel*(
        int kind, const CTournamentPanelParts& parts, std::uint32_t tournamentId,
        const kel::base::CStringUtf8& layoutPath)>;

    const char* elementName;
    const char* positionName;
    Factory factory;
    ITournamentLobbyInfoPanel* panel = nullptr;
};

// The factory of a slot whose panel Panel::create makes.
template <class Panel>
CEmbeddedInfoPanel::Factory factoryOf() {
    return [](int kind, const CTournamentPanelParts& parts, std::uint32_t id,
              const kel::base::CStringUtf8& path) -> ITournamentLobbyInfoPanel* {
        return Panel::create(kind, parts, id, path);
    };
}

// The layout path of an embedded info panel: the first node the skin has of host + element +
// state qualifier, host + element, then the same two under the host's parent; empty (the
// panel's own default) when none exists.
kel::base::CStringUtf8 embeddedInfoPanelPath(const gui::CResLoader& loader,
                                             const kel::base::CStringUtf8& hostPath,
                                             const char* elementName, std::int32_t lobbyState);

// Moves the panel by the difference of its left and top edges to those of a rectangle.
void movePanelEdgesTo(gui::IZevazPanel& panel, const scl::CPosition& rect);

// Moves the panel so that its left and top edges are those of the "pos" of the node at path,
// read with the tab's scaling; size and anchors stay. Nothing when the node does not exist.
template <class Tab>
void moveInfoPanelTo(Tab& tab, gui::IZevazPanel& panel, const kel::base::CStringUtf8& path) {
    gui::CResLoader& loader = tab.getResLoader();
    if (!loader.hasNode(path))
        return;
    gui::CScalingStateGuard guard(loader);  // puts back what this applies
    if (!loader.isScaled())
        tab.applyScaling();
    scl::CPosition rect;
    if (loader.loadRect(path, rect, "pos"))
        movePanelEdgesTo(panel, rect);
}

// Deletes the panel of the slot, if any.
template <class Tab>
void deleteEmbeddedInfoPanel(Tab& /*tab*/, CEmbeddedInfoPanel& slot) {
    gui::IZevazPanel* panel = slot.panel ? slot.panel->panel() : nullptr;
    slot.panel = nullptr;
    Tab::deletePanel(panel);
}

// Builds the slot's panel again when it has none or its display state is not the tournament's
// (a state-specific skin node may apply now); the panel is then placed by the tab's rule.
template <class Tab>
void updateEmbeddedInfoPanel(Tab& tab, CEmbeddedInfoPanel& slot, std::uint32_t tournamentId,
                             bool relayout) {
    const std::int32_t state = tournamentLobbyState(recordOf(tab.parts.tournaments, tournamentId));
    if (!slot.panel || slot.panel->info().panelDisplayState() != state) {
        deleteEmbeddedInfoPanel(tab, slot);
        const kel::base::CStringUtf8 path =
            embeddedInfoPanelPath(tab.getResLoader(), tab.getLayoutPath(), slot.elementName, state);
        ITournamentLobbyInfoPanel* made = nullptr;
        const int kind = tab.kind();
        gui::IZevazPanel* placed = tab.createPanel(
            &tab,
            [&]() -> gui::IZevazPanel* {
                made = slot.factory(kind, tab.parts, tournamentId, path);
                return made ? made->panel() : nullptr;
            },
            relayout, true);
        slot.panel = placed ? made : nullptr;
    }
}

}  // namespace Zevaz::forms
