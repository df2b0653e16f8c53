#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/geometry/Geometry.h"

namespace Zevaz {
namespace gui {
class IZevazDialog;
}
namespace cc {

// The arrangement of the table windows in force.
enum TablesLayoutMode { tlmNone = 0, tlmTile = 1, tlmCascade = 2, tlmNamed = 3 };

// What the table layouts need of the application: the windows an arrangement covers, the
// logged-in player whose layouts are stored, and a box when no table can hold it.
class ITableLayoutsHost {
public:
    virtual ~ITableLayoutsHost() = default;
    // Every table window (playing or replay) and casino-game window, in registry order.
    virtual std::vector<gui::IZevazDialog*> arrangedWindows() const = 0;
    virtual bool isLoggedIn() const = 0;
    // The logged-in player's id (0 for none): the layouts are stored under it.
    virtual std::uint32_t playerId() const = 0;
    virtual void showInfoBox(const kel::base::CStringUtf8& text,
                             const kel::base::CStringUtf8& caption) = 0;
};

// The arrangement of the table windows: tile, cascade and the player's saved layouts, stored
// per player; the slots an arrangement leaves, on which a window opened later is placed; and
// the check that drops an arrangement once a window left its slot. GUI thread only.
class CTableLayouts {
public:
    explicit CTableLayouts(ITableLayoutsHost& host) : m_host(host) {}
    CTableLayouts(const CTableLayouts&) = delete;
    CTableLayouts& operator=(const CTableLayouts&) = delete;

    // The player's Tile: tells him, without waiting, when the tables cannot lie side by side.
    void tileTables();
    void cascadeTables();
    void applyTablesLayout(const kel::base::CStringUtf8& name);
    void saveTablesLayout(const kel::base::CStringUtf8& name);
    std::vector<kel::base::CStringUtf8> tablesLayoutNames() const;
    void checkTablesLayout(gui::IZevazDialog* excluded);
    void clearBrokenTablesLayout();
    // At login: the stored arrangement of the player runs again.
    void restoreTablesLayout();
    // At logout: no arrangement is in force any more (the name of the last one stays).
    void forgetArrangement();
    // A window just opened: onto the first free slot of the arrangement in force.
    void placeInTablesLayout(gui::IZevazDialog* window);
    // A table window just opened with no arrangement in force and no place of its own: beside
    // the table windows already open rather than over one of them. A replay window, which no
    // arrangement places, steps aside whatever the arrangement.
    void placeBesideOpenTables(gui::IZevazDialog* window, bool inAnyArrangement = false);

    TablesLayoutMode layoutMode() const { return m_layoutMode; }
    const std::vector<scl::CPosition>& layoutRects() const { return m_layoutRects; }
    const kel::base::CStringUtf8& layoutName() const { return m_layoutName; }
    // The area the arrangements use (the primary screen's available area by default).
    void setLayoutAreaSource(std::function<scl::CPosition()> source) {
        m_layoutArea = std::move(source);
    }

private:
    kel::base::CStringUtf8 layoutPrefix() const;
    // Sets and stores the arrangement in force; the windows it covers.
    std::vector<gui::IZevazDialog*> beginArrangement(TablesLayoutMode mode,
                                                     const kel::base::CStringUtf8& name);
    // Tiles the windows; when they overlap, how many of them would lie side by side.
    std::optional<int> arrangeTiles();
    void storeCurrentLayout(const kel::base::CStringUtf8& value) const;
    bool isValidLayoutName(const kel::base::CStringUtf8& name) const;
    scl::CPosition layoutArea() const;

    ITableLayoutsHost& m_host;
    TablesLayoutMode m_layoutMode = tlmNone;
    std::vector<scl::CPosition> m_layoutRects;
    kel::base::CStringUtf8 m_layoutName;
    std::function<scl::CPosition()> m_layoutArea;
};

}  // namespace cc
}  // namespace Zevaz
