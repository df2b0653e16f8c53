#pragma once

#include "lobby/base/LobbyBaseLists.h"
#include "lobby/base/LobbyPlayerCard.h"
#include "lobby/base/MainLobbyBase.h"

namespace Zevaz::forms {

// The lobby base's parts the page filters read, and no others.
class CMainLobbyBase::PageFiltersHost final : public ILobbyPageFiltersHost {
public:
    explicit PageFiltersHost(CMainLobbyBase& lobby) : m_lobby(lobby) {}

    CTabRowGroups& tabRows() override { return m_lobby; }
    CLobbyControls& controls() override { return *m_lobby.m_controls; }
    scl::IEdit& nameFilter() override { return *m_lobby.m_nameFilter; }
    bool playMoney() const override { return m_lobby.m_playMoney; }
    const CLobbyTabState& shownTab() const override { return m_lobby.m_tab; }

private:
    CMainLobbyBase& m_lobby;
};

// The lobby base's page and requester its lists use.
class CMainLobbyBase::ListsHost final : public ILobbyBaseListsHost {
public:
    explicit ListsHost(CMainLobbyBase& lobby) : m_lobby(lobby) {}

    const CLobbyTabState& shownTab() const override { return m_lobby.m_tab; }
    bool countsLists() const override { return m_lobby.withCountMode(); }
    std::vector<std::uint32_t> seatedTableIds() const override;
    // The window itself, as it asked before the lists were a class of their own.
    const void* requester() const override { return &m_lobby; }

private:
    CMainLobbyBase& m_lobby;
};

// The lobby base's labels its status strip writes.
class CMainLobbyBase::LabelsHost final : public ILobbyLabels {
public:
    explicit LabelsHost(CMainLobbyBase& lobby) : m_lobby(lobby) {}

    scl::IStatic* label(const char* path) override {
        return m_lobby.m_controls->has(path) ? &m_lobby.m_controls->st(path) : nullptr;
    }

private:
    CMainLobbyBase& m_lobby;
};

// The lobby base's timers and page its refresh timers reach.
class CMainLobbyBase::TimersHost final : public ILobbyRefreshTimersHost {
public:
    explicit TimersHost(CMainLobbyBase& lobby) : m_lobby(lobby) {}

    void startTimer(int id, int intervalMs, bool repeating) override {
        m_lobby.setTimer(id, intervalMs, repeating);
    }
    void stopTimer(int id) override { m_lobby.killTimer(id); }
    bool timerRunning(int id) const override { return m_lobby.findTimer(id) != nullptr; }
    bool tournamentPageShown() const override { return m_lobby.m_tab.isTournamentPage(); }

private:
    CMainLobbyBase& m_lobby;
};

// The lobby base's controls and avatar folder its player card reaches.
class CMainLobbyBase::PlayerCardHost final : public ILobbyPlayerCardHost {
public:
    explicit PlayerCardHost(CMainLobbyBase& lobby) : m_lobby(lobby) {}

    CLobbyControls& controls() override { return *m_lobby.m_controls; }
    kel::base::CStringUtf8 avatarFolder() const override;

private:
    CMainLobbyBase& m_lobby;
};

}  // namespace Zevaz::forms
