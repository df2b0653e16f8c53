#pragma once

#include <cstdint>
#include <memory>

#include "controls/button/Button.h"
#include "controls/static/Static.h"
#include "table/panels/info/TablePanelBase.h"

namespace Zevaz::forms {

// Greets the player by name after a seat at a cash table was taken; goes by itself after the
// skin's time-out (3000 ms by default), on a click or on its close button.
class CTableWelcomePanel : public CTablePanelBase, public scl::IButtonEvents {
public:
    static constexpr int kCloseTimer = 6398;

    explicit CTableWelcomePanel(const TablePanelContext& context);
    ~CTableWelcomePanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override {
        return "/table_welcome_panel" + phoneSuffix(programPhoneLayouts());
    }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    kel::base::CStringUtf8 getCaption() const override;
    void createControls() override;
    void loadLayout() override;
    void onTimer(scl::CTimer* timer) override;
    void onButtonClicked(scl::IButton* button) override;
    void onMousePress(const scl::CPoint& point, bool left, bool right) override;

    // Greets the player by the name of his seat, once the table's state has it (the panel
    // may open before the state that seats him arrives).
    void showPlayerName();

    std::uint32_t timeoutMs() const { return m_timeoutMs; }
    scl::IStatic& message() { return *m_message; }

private:
    std::uint32_t m_timeoutMs = 3000;
    bool m_named = false;
    std::unique_ptr<scl::IStatic> m_textBackground;
    std::unique_ptr<scl::IStatic> m_message;
    std::unique_ptr<scl::IButton> m_closeButton;
};

// Asks what the player wants when the window's lobby button is pressed: the lobby, leaving
// the table, or nothing. The choice reaches the window as a click of its own button, after
// the current event.
class CTableExitPanel : public CTablePanelBase, public scl::IButtonEvents {
public:
    static constexpr int kLobbyButton = 11612;
    static constexpr int kLeaveButton = 7;

    explicit CTableExitPanel(const TablePanelContext& context);
    ~CTableExitPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override {
        return "/table_exit_panel" + phoneSuffix(programPhoneLayouts());
    }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    kel::base::CStringUtf8 getCaption() const override;
    void createControls() override;
    void onButtonClicked(scl::IButton* button) override;
    void onMousePress(const scl::CPoint& point, bool left, bool right) override;

    scl::IButton& lobbyButton() { return *m_lobbyButton; }
    scl::IButton& leaveButton() { return *m_leaveButton; }
    scl::IButton& cancelButton() { return *m_cancelButton; }

private:
    std::unique_ptr<scl::IStatic> m_textBackground;
    std::unique_ptr<scl::IButton> m_lobbyButton;
    std::unique_ptr<scl::IButton> m_leaveButton;
    std::unique_ptr<scl::IButton> m_cancelButton;
};

}  // namespace Zevaz::forms
