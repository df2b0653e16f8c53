#pragma once

#include "lobby/mainlobby/MainLobbyHosts.h"

namespace Zevaz::forms {

// The lobby's operations the casino page's game-type tabs reach, and no others.
class CMainLobby::Hosts::CasinoTabsHost final : public ILobbyCasinoTabsHost {
public:
    explicit CasinoTabsHost(CMainLobby& lobby) : m_lobby(lobby) {}

    std::unique_ptr<scl::IButton> createTab(int id, const kel::base::CStringUtf8& path,
                                            const kel::base::CStringUtf8& caption) override {
        std::unique_ptr<scl::IButton> tab = scl::IButton::create(m_lobby.kind(), &m_lobby);
        m_lobby.getResLoader().createButton(&m_lobby, id, path, kTabStyle, caption, tab.get());
        return tab;
    }
    kel::base::CStringUtf8 nodePath(const kel::base::CStringUtf8& path) const override {
        return m_lobby.nodePath(path);
    }
    bool hasNode(const kel::base::CStringUtf8& fullPath) const override {
        return m_lobby.getResLoader().hasNode(fullPath);
    }
    kel::base::CStringUtf8 skinText(const kel::base::CStringUtf8& key) const override {
        return m_lobby.hasString(key) ? m_lobby.getString(key) : kel::base::CStringUtf8();
    }
    bool scaleLoader() override {
        if (m_lobby.getResLoader().isScaled())
            return false;
        m_lobby.applyScaling();
        return true;
    }
    void clearLoaderScaling() override { m_lobby.getResLoader().clearScaling(); }
    int controlsShift() const override { return m_lobby.controlsShift(); }
    bool casinoShown() const override { return m_lobby.m_tabs->isCasinoLobby(); }
    void postTask(std::function<void()> task) override { m_lobby.postTask(std::move(task), true); }
    gui::CVLayout& layout() override { return m_lobby.m_layoutGroups->layout(); }

private:
    // A push button that stays down while checked.
    static constexpr std::uint32_t kTabStyle = 0x0B;
    CMainLobby& m_lobby;
};

}  // namespace Zevaz::forms
