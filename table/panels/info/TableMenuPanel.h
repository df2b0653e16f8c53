#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/form/MenuEvents.h"
#include "table/panels/info/TableMenuRules.h"
#include "table/panels/info/TablePanelBase.h"

namespace Zevaz::gui {
class CGameOptionsHolder;
}

namespace Zevaz::forms {

// The table window's pop-up menu drawn as a skinned panel: each control stands for the
// window's menu item or control of the same id, shows its state and hands clicks to it. It
// also embeds the card-face chooser and applies a newly chosen card face to every window.
class CTableMenuPanel : public CTablePanelBase,
                        public scl::ICheckBoxEvents,
                        public scl::IButtonEvents {
public:
    struct ChooserDef {
        gui::CResLoader* loader = nullptr;
        kel::base::CStringUtf8 layoutPath;
        int selectedIndex = -1;
        std::function<void(int kind, unsigned index)> onPicked;
    };
    // The chooser belongs to the options windows above the table; the program hands in its
    // maker. Without one the menu has no chooser.
    using ChooserFactory = std::function<gui::IZevazPanel*(const ChooserDef&)>;
    using InfoBox = std::function<void(const kel::base::CStringUtf8& text,
                                       const kel::base::CStringUtf8& title)>;
    // Runs a button's command that the window offers with neither a menu item nor a control.
    using WindowCommand = std::function<void(int id)>;
    static constexpr int kCardFaces = 1;

    // tableMenu: the window's menu (may be null); options: the window's game options.
    CTableMenuPanel(const TablePanelContext& context, scl::IMenu* tableMenu,
                    gui::CGameOptionsHolder* options);
    ~CTableMenuPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override;
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void createControls() override;
    void refresh() override;
    void onClose(int code) override;
    void onMousePress(const scl::CPoint& point, bool left, bool right) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    void onButtonClicked(scl::IButton* button) override;

    void setChooserFactory(ChooserFactory factory) { m_chooserFactory = std::move(factory); }
    // The maker every new menu starts with (the program's windows install it).
    static void setDefaultChooserFactory(ChooserFactory factory);
    gui::IZevazPanel* chooser() const { return m_chooser; }
    void setInfoBox(InfoBox box) { m_infoBox = std::move(box); }
    void setWindowCommand(WindowCommand command) { m_windowCommand = std::move(command); }
    // The card face the player picked (type 1): every window takes it once the menu is gone.
    void onSkinSelected(int kind, unsigned index);
    static bool applyCardFaceSkin(unsigned index, cdm::IDataModelBasics* model);

    // The control made for the row of that id, or null.
    scl::ICheckBox* checkItem(int id);
    scl::IButton* button(int id);

private:
    TableMenuTableDef tableDef() const;
    scl::IWindow* tableControl(int id) const;
    scl::IMenuItem* menuItem(int id) const;
    // The player's seat is sitting out (away), as the table's I'm back button says.
    bool clientSitsOut() const;
    // The holder the options window writes: the application's, else the window's own.
    gui::CGameOptionsHolder* applicationOptions() const;

    scl::IMenu* m_tableMenu;
    gui::CGameOptionsHolder* m_options;
    bool m_chineseLayout = false;
    int m_chosenType = -1;
    int m_chosenIndex = -1;
    gui::CPanelRef<gui::IZevazPanel> m_chooser;
    ChooserFactory m_chooserFactory;
    InfoBox m_infoBox;
    WindowCommand m_windowCommand;
    // One entry per row of the control table; null where the row made no control.
    std::vector<std::unique_ptr<scl::ICheckBox>> m_checks;
    std::vector<std::unique_ptr<scl::IButton>> m_buttons;
};

}  // namespace Zevaz::forms
