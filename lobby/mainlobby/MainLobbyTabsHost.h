/*
 * Supplies the tab rows with what they need to build themselves: new buttons, layout nodes, texts
 * and bars. A tab is made in two steps, newTab() for the object and createTab() to set it up from
 * its layout node, and a bar likewise with newBar() and placeBar().
 */
#pragma once

#include "lobby/mainlobby/MainLobbyHosts.h"
#include "lobby/shared/ToggledControlsBar.h"

namespace Zevaz::forms {

// The lobby's facts the tab rows read, and no others.
class CMainLobby::Hosts::TabsHost final : public ILobbyTabsHost {
public:
    explicit TabsHost(CMainLobby& lobby) : m_lobby(lobby) {}

    std::unique_ptr<scl::IButton> newTab() override {
        // The caller owns the returned button, while the lobby is passed along as its window.
        return scl::IButton::create(m_lobby.kind(), &m_lobby);
    }
    bool hasControl(const char* path) const override { return m_lobby.controls().has(path); }
    std::int32_t defaultMoneyType() const override;
    bool stakesRowShown() const override { return m_lobby.m_layoutGroups->stakesRowShown(); }
    scl::IButton& button(const char* path) override { return m_lobby.controls().btn(path); }
    // Asks the skin's layout for a node, whereas hasControl() asks for a control of the lobby, so
    // a path can be tested here before its tab is created.
    bool hasNode(const char* path) const override {
        return m_lobby.getResLoader().hasNode(m_lobby.nodePath(path));
    }
    void createTab(int id, const char* path, std::uint32_t style,
                   const kel::base::CStringUtf8& defaultText, scl::IButton& button) override {
        m_lobby.getResLoader().createButton(&m_lobby, id, m_lobby.nodePath(path), style,
                                            defaultText, &button);
    }
    kel::base::CStringUtf8 text(const char* key) const override { return m_lobby.getString(key); }
    std::unique_ptr<CToggledControlsBarPanel> newBar(const char* path) override {
        return std::make_unique<CToggledControlsBarPanel>(
            m_lobby.dataModel(), m_lobby.pump(), m_lobby.nodePath(path),
            [this]() -> gui::CResLoader& { return m_lobby.getResLoader(); });
    }
    void placeBar(CToggledControlsBarPanel& bar) override {
        m_lobby.getResLoader().createPanel(&m_lobby, -1, 0, &bar);
    }
    gui::CVLayout& layout() override { return m_lobby.m_layoutGroups->layout(); }

private:
    CMainLobby& m_lobby;
};

}  // namespace Zevaz::forms
