/*
 * Reads a menu's look from the skin's layout and applies it to the menu widgets. Both entry points
 * fill a CMenuLook through readLook and stop without touching the menu when the node is absent.
 * The menu bar is styled alone, while a popup's look is carried down its sub-menus by applyDown.
 */
#include "dialogs/framework/MenuLook.h"

#include "controls/menu/Menu.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::gui {

using kel::base::CStringUtf8;
using kel::base::xml::CXmlElem;

namespace {

// The defaults stand for whatever the skin leaves out, so a node may give just some of the values.
struct CMenuLook {
    CStringUtf8 styleSheet;
    Zevaz::scl::ColorWord shadowColor = 0;
    Zevaz::scl::CPoint shadowOffset;
    Zevaz::scl::ColorWord checkMarkColor = 0;
};

// Reads the node's style sheet and its "params"; false when the node is absent.
bool readLook(const CResLoader& loader, const CStringUtf8& path, CMenuLook& look,
              CXmlElem& params) {
    if (!loader.hasNode(path))
        return false;
    const CXmlElem node = loader.findNode(path);
    if (node.hasChild("style-sheet"))
        look.styleSheet = node.child("style-sheet").text();
    // Without this child params keeps the null element it came with, which is why the callers test
    // isNull before reading attributes.
    if (node.hasChild("params"))
        params = node.child("params");
    return true;
}

CStringUtf8 menuAttributeText(const CXmlElem& element, const char* name) {
    return kel::base::xml::xmlNodeText(element.attribute(name));
}

void applyDown(Zevaz::scl::CWidgetMenu& menu, const CMenuLook& look) {
    // A menu bar is skipped here, but the loop below still visits its sub-menus.
    if (!menu.isMenuBar())
        menu.setStyle(look.styleSheet, 0, Zevaz::scl::CPoint(), look.checkMarkColor);
    for (int i = 0; i < menu.size(); ++i) {
        // The cast gives null for an item of another class, and such items are passed over.
        const auto* item = dynamic_cast<const Zevaz::scl::CWidgetMenuItem*>(menu.itemAt(i));
        if (item && item->subMenu())
            applyDown(*item->subMenu(), look);
    }
}

}  // namespace

void applyMenuBarLook(const CResLoader& loader, const CStringUtf8& layoutPath,
                      Zevaz::scl::CWidgetMenu& menuBar) {
    CMenuLook look;
    CXmlElem params;
    if (!readLook(loader, layoutPath + "/menubar", look, params))
        return;
    if (!params.isNull()) {
        if (params.hasAttribute("shadow-color"))
            look.shadowColor = skinColorFromString(menuAttributeText(params, "shadow-color"));
        if (params.hasAttribute("shadow-offset-x"))
            look.shadowOffset.x = params.attribute("shadow-offset-x").toInt32();
        if (params.hasAttribute("shadow-offset-y"))
            look.shadowOffset.y = params.attribute("shadow-offset-y").toInt32();
    }
    // The last argument is the check-mark colour, which the menubar node does not supply.
    menuBar.setStyle(look.styleSheet, look.shadowColor, look.shadowOffset, 0);
}

void applyMenuLook(const CResLoader& loader, const CStringUtf8& layoutPath,
                   Zevaz::scl::CWidgetMenu& menu) {
    CMenuLook look;
    CXmlElem params;
    if (!readLook(loader, layoutPath + "/menu", look, params))
        return;
    if (!params.isNull() && params.hasAttribute("check-mark-color"))
        look.checkMarkColor = skinColorFromString(menuAttributeText(params, "check-mark-color"));
    applyDown(menu, look);
}

}  // namespace Zevaz::gui
