/*
 * Keeps the installed menu maker in a function-local static, built on first use, and calls it for
 * a new menu.
 */
#include "dialogs/framework/TableLayoutMenu.h"

namespace Zevaz::gui {

namespace {

TableLayoutMenuMaker& maker() {
    static TableLayoutMenuMaker installed;
    return installed;
}

}  // namespace

void setTableLayoutMenuMaker(TableLayoutMenuMaker made) {
    maker() = std::move(made);
}

std::unique_ptr<ITableLayoutMenu> makeTableLayoutMenu(IZevazDialog& owner) {
    return maker() ? maker()(owner) : nullptr;
}

}  // namespace Zevaz::gui
