#pragma once

#include <functional>
#include <memory>

namespace Zevaz::gui {

class IZevazDialog;

// The table windows' arrangement menu (tile, cascade, saved layouts) as a window below the
// table windows holds it: the table windows' layer makes it, and the program installs the
// maker at start-up. GUI thread only.
class ITableLayoutMenu {
public:
    virtual ~ITableLayoutMenu() = default;
    // Binds the menu's buttons to the owner's form where the owner's skin lays them out.
    virtual void bindToOwner() = 0;
};

using TableLayoutMenuMaker = std::function<std::unique_ptr<ITableLayoutMenu>(IZevazDialog& owner)>;

void setTableLayoutMenuMaker(TableLayoutMenuMaker maker);
// A new menu over the owner; null while no maker is installed.
std::unique_ptr<ITableLayoutMenu> makeTableLayoutMenu(IZevazDialog& owner);

}  // namespace Zevaz::gui
