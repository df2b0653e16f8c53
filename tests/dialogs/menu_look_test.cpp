// The skin's look of a dialog's menus.

#include <gtest/gtest.h>

#include <QWidget>

#include "../skins/skin_fixture.h"
#include "controls/menu/Menu.h"
#include "dialogs/framework/MenuLook.h"

namespace {

using Zevaz::scl::CWidgetMenu;
using Zevaz::scl::IMenuItem;

TEST(MenuLook, APopupStyleReachesEverySubMenuAndAMissingNodeKeepsThePlatformLook) {
    vztest::SkinFixture skin;
    skin.loadLayout(R"(<skin><dlg><menu><style-sheet>QMenu { color: red; }</style-sheet>
        <params check-mark-color="#ff0000"/></menu></dlg><other/></skin>)");
    auto third = CWidgetMenu::create(0, "third");
    // Raw pointers are taken before the menus move into their parent items. The parents own them
    // from then on, so the pointers hold as long as the outermost menu lives.
    CWidgetMenu* thirdMenu = third.get();
    auto second = CWidgetMenu::create(0, "second");
    CWidgetMenu* secondMenu = second.get();
    second->appendItem(IMenuItem::createWithSubmenu(0, std::move(third)));
    auto first = CWidgetMenu::create(0, "first");
    first->appendItem(IMenuItem::create(0, "plain", 1));
    first->appendItem(IMenuItem::createWithSubmenu(0, std::move(second)));

    // The path without a menu node has to go first: after "/dlg" the style would already be set
    // and an empty style sheet could no longer be expected.
    Zevaz::gui::applyMenuLook(skin.loader(), "/other", *first);
    EXPECT_TRUE(first->menuWidget()->styleSheet().isEmpty());
    Zevaz::gui::applyMenuLook(skin.loader(), "/dlg", *first);
    // Checks three levels, since the style must reach the nested menus too.
    for (CWidgetMenu* menu : {first.get(), secondMenu, thirdMenu})
        EXPECT_EQ(menu->menuWidget()->styleSheet(), "QMenu { color: red; }") << menu->size();
}

}  // namespace
