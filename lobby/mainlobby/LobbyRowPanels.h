#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>

#include "base/text/StringUtf8.h"
#include "lobby/mainlobby/TablesListItemPanel.h"
#include "lobby/shared/IndexedInfoList.h"
#include "protocol/records/TableInfo.h"

class QSize;
class QWidget;

namespace Zevaz::gui {
class CResLoader;
class CZevazDialogsHolder;
class IZevazDialog;
class IZevazPanel;
}  // namespace Zevaz::gui
namespace Zevaz::scl {
class CGrid;
}

namespace Zevaz::forms {

// The few lobby operations the tables lists' row panels need.
class ILobbyRowPanelsHost {
public:
    virtual ~ILobbyRowPanelsHost() = default;
    // The shown list's grid when it lists tables, null otherwise.
    virtual scl::CGrid* shownTablesGrid() = 0;
    virtual CTablesInfoList& tablesList() = 0;
    // The lobby's skin loader and the full path of one of its nodes.
    virtual gui::CResLoader& resLoader() = 0;
    virtual kel::base::CStringUtf8 nodePath(const char* name) const = 0;
    // The loader scaled to the lobby's present size (also while it is not yet laid out again
    // for it).
    virtual void applyPresentScaling() = 0;
    // Makes a panel with the factory and lets the skin place it in the lobby; null when its
    // window could not be made.
    virtual gui::IZevazPanel* createPanel(const std::function<gui::IZevazPanel*()>& factory) = 0;
    // Runs the task on the next turn, whatever became of the window meanwhile.
    virtual void postTask(std::function<void()> task) = 0;
    // The lobby's own widget: a panel whose cell goes steps out to it.
    virtual QWidget* home() = 0;
    // What a row's buttons do: select the table's row; join or leave its waiting list.
    virtual void selectTableRow(std::uint32_t tableId) = 0;
    virtual void toggleWaitList(const CTableInfo& table) = 0;
    // The lobby's login first: false when he is logged in; else the action runs once he is.
    virtual bool loginFirst(std::function<void()> action) = 0;
};

// The Play, Join and Watch panels in the "control" cells of the tables lists: made for the rows
// on the screen at a grid refresh and for rows painted later, put back into their rows' cells at
// each refresh, made again when their cell no longer fits them, deleted with the lists. GUI
// thread only.
class CLobbyRowPanels {
public:
    // The panels go under the holder, the lobby, which deletes those left when it goes.
    CLobbyRowPanels(ILobbyRowPanelsHost& host, const CTablesListItemBuiltInPanel::Parts& parts,
                    gui::CZevazDialogsHolder* owner);
    ~CLobbyRowPanels();
    CLobbyRowPanels(const CLobbyRowPanels&) = delete;
    CLobbyRowPanels& operator=(const CLobbyRowPanels&) = delete;

    // The panel in the "control" cell of a table row, null when none was made for the table.
    CTablesListItemBuiltInPanel* panel(std::uint32_t tableId) const;
    std::size_t count() const { return m_panels.size(); }

    // The grid refreshed: panels of tables that left go, the others return to their rows' new
    // cells and the rows on the screen get theirs.
    void onAfterRefresh(scl::CGrid* grid);
    // A painted cell of a row without its panel: the panel is made and put in the cell once
    // the paint is over.
    void want(scl::CGrid& grid, int row);
    // The lobby took another size: the panels made for the size before leave the screen at
    // once; their rows' next painting makes them for the new size.
    void followWindowSize();
    void deleteAll();
    // A panel closing is forgotten.
    void forget(const gui::IZevazDialog* dialog);

private:
    // The scale a panel made now is laid out at.
    QSize presentScale() const;
    // The widest row panel made for a cell of this width; 0 without one.
    int widthFor(int cellWidth) const;
    void placeWanted();
    void place(scl::CGrid& grid, int row, int column);
    CTablesListItemBuiltInPanel* make(std::uint32_t tableId, int cellWidth, int cellHeight);

    ILobbyRowPanelsHost& m_host;
    const CTablesListItemBuiltInPanel::Parts m_parts;
    gui::CZevazDialogsHolder* m_owner;
    std::map<std::uint32_t, CTablesListItemBuiltInPanel*> m_panels;
    // Tables whose painted cells wait for their panels.
    std::set<std::uint32_t> m_wanted;
};

}  // namespace Zevaz::forms
