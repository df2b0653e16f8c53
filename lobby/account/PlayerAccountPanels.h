#pragma once

#include <functional>
#include <memory>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "lobby/menu/MainMenuLinks.h"
#include "lobby/menu/NavigationControllerPanel.h"

namespace Zevaz::cdm {
class CHandHistoryKeeper;
}
namespace Zevaz::gui {
class CGameOptionsHolder;
}
namespace Zevaz::scl {
class CWidgetMenu;
}

namespace Zevaz::forms {

class IUserInfoPanel;

// What the account page of a table window reads of that window: its controls (found by id),
// its menu, its game options and the player's seat. The table window implements it.
// What the account pages read and open: the menu's links (the account's stores, the session,
// the web pages), the folder of the downloaded avatars and whether hands are kept. All outlive
// the pages.
struct CPlayerAccountLinks {
    CMainMenuLinks menu;
    const kel::base::CStringUtf8& dataFolder;
    const cdm::CHandHistoryKeeper& handHistory;
};

class IPlayerAccountTableHost {
public:
    virtual ~IPlayerAccountTableHost() = default;
    virtual scl::IWindow* tableWindow() = 0;
    virtual scl::CWidgetMenu* tableMenu() = 0;
    virtual gui::CGameOptionsHolder* tableOptions() = 0;
    virtual bool isTournamentTable() const = 0;
    virtual bool hasSeat() const = 0;
    // The player's seat is marked away.
    virtual bool isSittingOut() const = 0;
    // The table window's own handling of a control that has no twin and no menu command.
    virtual void onForeignButton(scl::IButton* /*button*/) {}
    virtual void onForeignCheckBox(scl::ICheckBox* /*box*/) {}
    // Some open table has the player seated and sitting out (or set to).
    virtual bool hasSittingOutTables() const { return false; }
};

// The stack that a table window opens over itself: the account page at the root, the settings
// menu pushed from it. Closes like a popup (result 7) on its close button, a press outside its
// view area, logout and loss of the lobby connection.
class CPlayerAccountNavControllerPanel
    : public CNavigationControllerPanelImpl<gui::CWidgetZevazPanel> {
public:
    static constexpr int kCloseButtonId = 7;
    static constexpr int kCloseResult = 7;

    // The table window's account stack.
    CPlayerAccountNavControllerPanel(const CPlayerAccountLinks& links,
                                     IPlayerAccountTableHost& host);
    // The lobby's account stack.
    explicit CPlayerAccountNavControllerPanel(const CPlayerAccountLinks& links);
    ~CPlayerAccountNavControllerPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override;
    void createControls() override;
    void onButtonClicked(scl::IButton* button) override;
    void onMousePress(const scl::CPoint& p, bool left, bool right) override;
    void onSessionLost() override;

    scl::IButton& closeButton() { return *m_close; }
    // Closes as a popup when it is still open.
    void closePanel();

private:
    std::unique_ptr<scl::IButton> m_close;
};

// The common part of the account pages: the table-settings button that pushes the settings menu.
class CPlayerAccountPanelBase : public gui::CWidgetZevazPanel, public scl::IButtonEvents {
public:
    CPlayerAccountPanelBase(const CPlayerAccountLinks& links,
                            INavigationControllerPanel* controller);
    ~CPlayerAccountPanelBase() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/player_account_panel"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void createControls() override;
    void onButtonClicked(scl::IButton* button) override;

    // The sub-path of the page's own controls.
    virtual kel::base::CStringUtf8 controlsPath() const { return {}; }
    // Pushes the settings menu for the options (the application's when none).
    virtual void openSettings(gui::CGameOptionsHolder* options);
    void setController(INavigationControllerPanel* controller) { m_controller = controller; }
    scl::IButton& tableSettingsButton() { return *m_tableSettings; }
    // The player's card, when the skin lays one out on the page.
    IUserInfoPanel* userInfoPanel() const;

protected:
    // "/mainmenutable" for a table's page when the skin has it.
    virtual kel::base::CStringUtf8 menuLayoutPath() const { return {}; }

    CPlayerAccountLinks m_links;
    INavigationControllerPanel* m_controller;
    std::unique_ptr<scl::IButton> m_tableSettings;
    gui::CPanelRef<gui::IZevazPanel> m_userInfo;
};

// The lobby's account page: the player's card, the version, the account's web pages, logout
// and the hand history.
class CPlayerAccountPanel : public CPlayerAccountPanelBase {
public:
    // What the hand-history button opens (the hand history window lies above the lobby).
    static void setHandHistoryOpener(std::function<void(gui::IZevazDialog&)> opener);

    CPlayerAccountPanel(const CPlayerAccountLinks& links, INavigationControllerPanel* controller);
    ~CPlayerAccountPanel() override;

    void createControls() override;
    void refresh() override;
    void onButtonClicked(scl::IButton* button) override;

    scl::IStatic& versionLabel() { return *m_version; }
    scl::IButton& settingsButton() { return *m_settings; }
    scl::IButton& referButton() { return *m_refer; }
    scl::IButton& statisticsButton() { return *m_statistics; }
    scl::IButton& logoutButton() { return *m_logout; }
    scl::IButton& handHistoryButton() { return *m_handHistory; }

private:
    std::unique_ptr<scl::IStatic> m_version;
    std::unique_ptr<scl::IButton> m_settings;
    std::unique_ptr<scl::IButton> m_refer;
    std::unique_ptr<scl::IButton> m_statistics;
    std::unique_ptr<scl::IButton> m_logout;
    std::unique_ptr<scl::IButton> m_handHistory;
};

// The table window's account page: the table's buttons and check boxes, each mirroring the
// table window's control (or menu command) of the same id and forwarding clicks to it.
class CPlayerAccountTablePanel : public CPlayerAccountPanelBase, public scl::ICheckBoxEvents {
public:
    enum : int {
        kReplayId = 11652,
        kBackId = 11613,
        kBackAnywhereId = 41683,
        kSitOutNextBbAnywhereId = 41711,
        kSitOutAnywhereId = 41682,
        kAddMoneyId = 41673,
        kSitOutNextBbId = 11725,
        kSitOutId = 11602,
        kMuckId = 11620,
        kNoStraddleId = 11761,
        kAutoRebuyId = 11660,
        kAutoRebuy2xId = 11661,
        kAutoAddOnId = 11662,
        kTableBackAnywhereId = 11724,
    };

    CPlayerAccountTablePanel(const CPlayerAccountLinks& links,
                             INavigationControllerPanel* controller, IPlayerAccountTableHost& host);
    ~CPlayerAccountTablePanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/player_account_table_panel"; }
    kel::base::CStringUtf8 controlsPath() const override;
    void openSettings(gui::CGameOptionsHolder* options) override;
    void createControls() override;
    void refresh() override;
    void onButtonClicked(scl::IButton* button) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;

    // The page's control of a table id, null when it has none.
    scl::IButton* button(int id);
    scl::ICheckBox* checkBox(int id);
    scl::IStatic* label(int checkBoxId);

protected:
    kel::base::CStringUtf8 menuLayoutPath() const override;

private:
    struct Pair {
        int id;
        const char* labelNode;
        const char* boxNode;
        const char* key;
        std::unique_ptr<scl::IStatic> label;
        std::unique_ptr<scl::ICheckBox> box;
    };
    struct Button {
        int id;
        const char* node;
        const char* key;
        std::unique_ptr<scl::IButton> button;
    };
    Pair* pair(int id);
    void mirrorControl(scl::IWindow& window, bool visibility);
    void mirrorCheckBox(Pair& pair);

    IPlayerAccountTableHost& m_host;
    std::vector<Button> m_buttons;
    std::vector<Pair> m_pairs;
};

}  // namespace Zevaz::forms
