#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/form/MenuEvents.h"
#include "controls/menu/Menu.h"
#include "dialogs/framework/TableLayoutMenu.h"
#include "table/panels/info/LayoutMenuItems.h"

namespace Zevaz::gui {
class IZevazDialog;
}
namespace Zevaz::cc {
class CAppSession;
class CTableLayouts;
}  // namespace Zevaz::cc

namespace Zevaz::forms {

// The window-arrangement controls of a table window: a layout button with a menu of tile,
// cascade, save, manage and up to seven saved layouts, and optional tile and cascade buttons.
// The menu is built afresh at each opening. It is a member of its window, bound to the
// window's form whenever the window makes its controls.
class CTableLayoutMenuContainer : public scl::IMenuEvents,
                                  public scl::IButtonEvents,
                                  public gui::ITableLayoutMenu {
public:
    // The layout name dialog (true with a name when confirmed) and the management dialog
    // belong to the options windows above the table; the program hands them in.
    using NameAsker = std::function<bool(kel::base::CStringUtf8& name)>;
    using Manager = std::function<void()>;
    using ErrorBox = std::function<void(const kel::base::CStringUtf8& text)>;

    // The two layout dialogs over an owner window, installed by the program for every
    // container made after; a container without them leaves save and manage inert.
    struct LayoutDialogs {
        std::function<bool(gui::IZevazDialog& owner, kel::base::CStringUtf8& name)> askName;
        std::function<void(gui::IZevazDialog& owner)> manage;
    };
    static void setLayoutDialogs(LayoutDialogs dialogs);

    // Without the layouts (and the session) the commands do nothing.
    CTableLayoutMenuContainer(gui::IZevazDialog& owner, cc::CTableLayouts* layouts,
                              cc::CAppSession* session);
    ~CTableLayoutMenuContainer() override;

    // chinese: the window's current game is Chinese poker.
    void bindControls(bool chinese);
    // For a window other than a table's: bound where its skin lays out the layout button.
    void bindToOwner() override;
    void onMenuCommand(scl::IMenu* menu, scl::IMenuItem* item, int id) override;
    void onButtonClicked(scl::IButton* button) override;

    void showMenu();
    void buildMenu();
    void saveLayout();

    void setNameAsker(NameAsker asker) { m_askName = std::move(asker); }
    void setLayoutsManager(Manager manager) { m_manageLayouts = std::move(manager); }
    void setErrorBox(ErrorBox box) { m_errorBox = std::move(box); }
    scl::CWidgetMenu& menu() { return *m_menu; }
    int layoutItemCount() const { return m_layoutItemCount; }
    scl::IButton& layoutButton() { return *m_layoutButton; }
    scl::IButton& tileButton() { return *m_tileButton; }
    scl::IButton& cascadeButton() { return *m_cascadeButton; }

private:
    gui::IZevazDialog& m_owner;
    cc::CTableLayouts* m_layouts;
    cc::CAppSession* m_session;
    int m_layoutItemCount = 0;
    std::unique_ptr<scl::CWidgetMenu> m_menu;
    std::unique_ptr<scl::IButton> m_layoutButton;
    std::unique_ptr<scl::IButton> m_tileButton;
    std::unique_ptr<scl::IButton> m_cascadeButton;
    NameAsker m_askName;
    Manager m_manageLayouts;
    ErrorBox m_errorBox;
};

}  // namespace Zevaz::forms
