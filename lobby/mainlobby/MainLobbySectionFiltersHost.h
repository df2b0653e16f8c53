/*
 * Gives the section filters their controls and layout, and turns a changed filter into a refreshed
 * list. Control flows back through filterChanged(), which updates the lists, the shown grid and
 * the account in that order.
 */
#pragma once

#include "lobby/mainlobby/LobbySectionFilters.h"
#include "lobby/mainlobby/LobbyShownList.h"
#include "lobby/mainlobby/MainLobbyHosts.h"

namespace Zevaz::forms {

// The lobby's operations the section filters reach, and no others.
class CMainLobby::Hosts::SectionFiltersHost final : public ILobbySectionFiltersHost {
public:
    explicit SectionFiltersHost(CMainLobby& lobby) : m_lobby(lobby) {}

    scl::IStatic& label(const char* path) override { return m_lobby.controls().st(path); }
    scl::IButton& button(const char* path) override { return m_lobby.controls().btn(path); }
    scl::ICheckBox* box(const char* path) override { return m_lobby.controls().checkBoxAt(path); }
    scl::CGrid* grid(const char* path) override { return m_lobby.controls().gridAt(path); }
    // Lets a filter test a path before asking for a label or button, which come as references and
    // have no null answer; boxes and grids come as pointers.
    bool exists(const char* path) const override { return m_lobby.controls().has(path); }
    gui::CVLayout& layout() override { return m_lobby.m_layoutGroups->layout(); }
    int tablesGridGroupId() const override { return m_lobby.m_layoutGroups->tablesGridGroupId(); }
    bool customMoneySelected() const override { return m_lobby.m_account->customMoneySelected(); }
    void applyAutoAdjustTag(const char* path, scl::IWindow& control) override {
        m_lobby.m_layoutGroups->applyAutoAdjustTag(path, control);
    }
    void filterChanged() override {
        // The lists are rebuilt before the reload, so that the grid is filled from what the new
        // filter leaves and not from the earlier rows.
        m_lobby.m_lists->rebuild();
        m_lobby.m_shownList->reload(true);
        m_lobby.m_account->update();
        // A filter changed is the player's doing: the window shows it at once, unthrottled.
        m_lobby.stampActivity();
    }

private:
    CMainLobby& m_lobby;
};

}  // namespace Zevaz::forms
