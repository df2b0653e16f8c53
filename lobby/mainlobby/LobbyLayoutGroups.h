#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/geometry/Geometry.h"
#include "dialogs/layout/VLayout.h"
#include "lobby/mainlobby/LobbyTabs.h"

namespace Zevaz::scl {
class CGrid;
class IWindow;
}  // namespace Zevaz::scl
namespace Zevaz::gui {
class CWidgetZevazDialog;
}

namespace Zevaz::forms {

class CLobbyControls;

// The window's facts the layout groups read, and no others.
class ILobbyLayoutGroupsHost {
public:
    // The kind of list the window shows; kOther in the casino lobby and the banner views.
    enum class View { kOther, kTables, kTournaments };

    virtual ~ILobbyLayoutGroupsHost() = default;
    virtual View shownView() const = 0;
    // The shown section's number.
    virtual int currentView() const = 0;
    // The grid of the shown list, null outside one.
    virtual scl::CGrid* currentGrid() = 0;
    virtual scl::IWindow& nameFilter() = 0;
    // The skin's tournament details panel, null where the lobby shows the details itself.
    virtual scl::IWindow* tournamentDetailsWindow() = 0;
};

// The main lobby's vertical layout: the groups of the tab rows, the filter bar and the lists
// that each section shows or hides, and the controls tagged "T" or "H" ("auto-adjust" in the
// skin) that follow the height the shown groups take above the list. GUI thread only.
class CLobbyLayoutGroups {
public:
    CLobbyLayoutGroups(ILobbyLayoutGroupsHost& host, gui::CWidgetZevazDialog& window,
                       CLobbyControls& controls, CLobbyTabs& tabs);

    gui::CVLayout& layout() { return m_layout; }
    const gui::CVLayout& layout() const { return m_layout; }
    // Every group id handed out by the last build, the tab bars' included.
    const std::vector<int>& groupIds() const { return m_groupIds; }
    int filterBarGroupId() const { return m_filterBarGroupId; }
    int tablesGridGroupId() const { return m_tablesGridGroupId; }
    // Whether the stakes row stands in the layout and shows.
    bool stakesRowShown() const;

    // A build after the first: the layout starts empty and every id goes.
    bool isBuilt() const { return !m_layout.groups().empty(); }
    void reset();
    // The groups of the tab rows, the filter bar and the grids, in stacking order.
    void addGroups();
    // The game-type tab bars, each a group in front of the others, over the lists' groups.
    void addGameTypeBars();
    // Where each tagged control and each grid stands once the controls are built: the layout's
    // change is applied from there each time, never added up.
    void recordHomes();
    // The form moved every control by dy (its menu bar): the homes move with them.
    void moveHomes(int dy);
    // Shows the groups of the shown section and hides the others; no relayout.
    void showGroupsOfView();
    // Lays the groups out again, once the window has its controls.
    void relayout();

    // The skin node's "auto-adjust" text becomes the control's tag (empty without one). A
    // path that already starts with the window's layout path is the node's own.
    void applyAutoAdjustTag(const kel::base::CStringUtf8& path, scl::IWindow& control);
    // Moves ("T") and resizes ("H") a control by the layout's height change.
    static void shiftTaggedControl(scl::IWindow& control, int amount);

private:
    void onResized(gui::CVLayout* layout);
    // The tagged controls of the shown list that follow the layout.
    std::vector<scl::IWindow*> followingControls();

    ILobbyLayoutGroupsHost& m_host;
    gui::CWidgetZevazDialog& m_window;
    CLobbyControls& m_controls;
    CLobbyTabs& m_tabs;
    gui::CVLayout m_layout;
    int m_potTypeGroupId = 0;
    int m_scheduledTypeGroupId = 0;
    int m_sngTypeGroupId = 0;
    int m_specialTournTypeGroupId = 0;
    int m_stakesGroupId = 0;
    int m_groupActivityGroupId = 0;
    int m_filterBarGroupId = 0;
    int m_tablesGridGroupId = 0;
    int m_chineseGridGroupId = 0;
    int m_openFaceGridGroupId = 0;
    int m_allTablesGridGroupId = 0;
    int m_mixedGridGroupId = 0;
    int m_rummyGridGroupId = 0;
    int m_tournamentsGridGroupId = 0;
    int m_sitAndGoGridGroupId = 0;
    int m_spinAndGoGridGroupId = 0;
    int m_myTournamentsGridGroupId = 0;
    std::vector<int> m_groupIds;
    std::unordered_map<const scl::IWindow*, scl::CPosition> m_taggedHome;
    std::unordered_map<const scl::IWindow*, int> m_gridHomeTop;
};

}  // namespace Zevaz::forms
