#pragma once

#include "lobby/mainlobby/MainLobby.h"

namespace Zevaz::forms {

// The lobby's operations the selected tournament's details reach, and no others.
class CMainLobby::DetailsHost final : public ILobbyTournamentDetailsHost {
public:
    explicit DetailsHost(CMainLobby& lobby) : m_lobby(lobby) {}

    int currentSection() const override { return m_lobby.m_currentView; }
    bool tournamentsShown() const override { return m_lobby.isTournamentView(); }
    scl::CGrid* currentGrid() override { return m_lobby.currentGrid(); }
    CTournamentsInfoList& tournamentsList() override { return m_lobby.m_tournamentsList; }
    void refreshTournamentRows() override {
        m_lobby.m_tournamentsList.rebuildRows(m_lobby.currentFilter());
        m_lobby.m_shownList->reload(true);
    }
    scl::IStatic* label(const char* path) override {
        return m_lobby.has(path) ? &m_lobby.st(path) : nullptr;
    }
    CMainLobbyTournamentDetailsPanel* detailsPanel() override {
        return m_lobby.m_tournamentDetailsPanel;
    }
    void focusGrid() override { m_lobby.focusCurrentGrid(); }
    bool loginFirst(std::function<void()> action) override {
        return m_lobby.loginFirst(std::move(action));
    }
    void informBox(const kel::base::CStringUtf8& text,
                   const kel::base::CStringUtf8& caption) override {
        m_lobby.infoBox(text, caption);
    }
    void askAsync(const kel::base::CStringUtf8& text, const kel::base::CStringUtf8& caption,
                  std::function<void(bool yes)> answer) override {
        m_lobby.questionBoxAsync(text, caption, [answer = std::move(answer)](int code, bool) {
            answer(code == scl::kModalYes);
        });
    }
    void stampActivity() override { m_lobby.stampActivity(); }
    void bringToForeground() override { m_lobby.bringToForeground(); }

private:
    CMainLobby& m_lobby;
};

}  // namespace Zevaz::forms
