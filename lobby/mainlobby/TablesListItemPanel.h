#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "controls/button/Button.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz::cc {
class CAppDialogs;
class CNotificationPump;
class CTableOpener;
}  // namespace Zevaz::cc
namespace Zevaz::cdm {
class CClientDataModel;
class CTablesStore;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

// The buttons in the "control" cell of a cash table's row: play, join or leave the waiting
// list, watch. Only the buttons that fit the table's and the player's state show; the actions
// run on the next turn, play and the waiting list after a login when needed.
class CTablesListItemBuiltInPanel : public gui::CWidgetZevazPanel, public scl::IButtonEvents {
public:
    enum : int {
        kPlayId = 10801,
        kJoinWaitListId = 10802,
        kLeaveWaitListId = 10803,
        kWatchId = 10804,
    };
    // What the row's owner does for the panel: select the table's row, join or leave the
    // table's waiting list (with the owner's password prompt), and its login first (false when
    // he is logged in; else the login shows over the lobby and the action runs once he is).
    struct Actions {
        std::function<void(std::uint32_t tableId)> selectRow;
        std::function<void(const CTableInfo& table)> toggleWaitList;
        std::function<bool(std::function<void()> action)> loginFirst;
    };

    // What a row's panel reads and opens: the tables, the table windows and their registry.
    struct Parts {
        cdm::CClientDataModel* model;
        cc::CNotificationPump* pump;
        const cdm::CTablesStore& tables;
        cc::CTableOpener& opener;
        cc::CAppDialogs& dialogs;
    };

    // layoutPath: empty for "/tables_list_builtin_panel".
    CTablesListItemBuiltInPanel(const Parts& parts, gui::CZevazDialogsHolder* owner,
                                const kel::base::CStringUtf8& layoutPath, std::uint32_t tableId,
                                Actions actions);
    ~CTablesListItemBuiltInPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override;
    // Each table's panel under a name of its own in the owner's registry.
    kel::base::CStringUtf8 getDialogType() const override;
    void loadLayout() override;
    void createControls() override;
    void onNotification(const cdm::CNotification* notification) override;
    void onButtonClicked(scl::IButton* button) override;

    void updateButtons();
    void onPlay();
    void onWatch();
    void onWaitList();

    std::uint32_t tableId() const { return m_tableId; }
    scl::IButton& button(int id);

private:
    // True when logged in; otherwise the lobby's login shows and the action waits for it.
    bool ensureLoggedIn(void (CTablesListItemBuiltInPanel::*action)());
    CTableInfo table() const;

    const cdm::CTablesStore& m_tables;
    cc::CTableOpener& m_opener;
    cc::CAppDialogs& m_dialogs;
    kel::base::CStringUtf8 m_layoutPath;
    std::uint32_t m_tableId;
    Actions m_actions;
    std::unique_ptr<scl::IButton> m_play;
    std::unique_ptr<scl::IButton> m_join;
    std::unique_ptr<scl::IButton> m_leave;
    std::unique_ptr<scl::IButton> m_watch;
};

}  // namespace Zevaz::forms
