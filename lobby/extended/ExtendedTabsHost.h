/*
 * Gives the extended lobby's tab rows the few window operations they need: looking up skin nodes,
 * placing bars and buttons, and reloading lists when the view changes. Paths for nodes, bars and
 * tabs go through the lobby's nodePath first, while grids are found by their plain path. The host
 * keeps only a reference to the lobby, whose lists and cash panel must exist before the list
 * operations are called.
 */
#pragma once

#include "lobby/cashpanels/CashGamesPanels.h"
#include "lobby/extended/ExtendedLobbyHosts.h"
#include "lobby/shared/ControlStyles.h"
#include "lobby/shared/ToggledControlsBar.h"

namespace Zevaz::forms {

// The extended lobby's operations its tab rows and views need, and no others.
class CMainLobbyExtended::Hosts::TabsHost final : public IExtendedLobbyTabsHost {
public:
    explicit TabsHost(CMainLobbyExtended& lobby) : m_lobby(lobby) {}

    bool hasNode(const char* path) const override {
        return m_lobby.getResLoader().hasNode(m_lobby.nodePath(path));
    }
    // The caller's pointer is filled on the first call and reused afterwards, so a rebuild places
    // the same bar again. The skin callback captures this host, which must therefore outlive the
    // bar.
    void placeBar(const char* path, CToggledControlsBarPanel*& bar) override {
        if (!bar)
            bar = new CToggledControlsBarPanel(
                m_lobby.dataModel(), m_lobby.pump(), m_lobby.nodePath(path),
                [this]() -> gui::CResLoader& { return m_lobby.getResLoader(); });
        m_lobby.getResLoader().createPanel(&m_lobby, -1, 0, bar);
    }
    // Only a local copy of the pointer goes to deletePanel; the caller's own pointer is not
    // changed and must not be used afterwards.
    void deleteBar(CToggledControlsBarPanel* bar) override {
        gui::IZevazPanel* doomed = bar;
        m_lobby.deletePanel(doomed);
    }
    void createTab(int id, const char* path, scl::IButton& button) override {
        m_lobby.getResLoader().createButton(&m_lobby, id, m_lobby.nodePath(path), kLobbyButtonStyle,
                                            {}, &button);
    }
    kel::base::CStringUtf8 text(const char* key) const override { return m_lobby.getString(key); }
    bool windowCreated() const override { return m_lobby.isCreated(); }
    void refreshList() override { m_lobby.m_lists->refreshList(); }
    void requestList(bool beforeConfig) override { m_lobby.m_lists->requestList(beforeConfig); }
    void enableSitAndGoGrid(bool sitAndGo) override {
        if (scl::CGrid* grid = m_lobby.controls().gridAt("/sitandgo-grid"); grid->isCreated())
            grid->setEnabled(sitAndGo);
        if (scl::CGrid* grid = m_lobby.controls().gridAt("/tournaments-grid"); grid->isCreated())
            grid->setEnabled(!sitAndGo);
    }
    void showCashGame(std::int32_t letter) override {
        // The old game's rows are cleared and the empty list shown before the letter changes, so
        // tables of two games never mix. The request goes last, once the panel has the new letter.
        m_lobby.m_lists->tablesList().clear();
        m_lobby.m_lists->refreshList();
        m_lobby.m_cashGamesPanel->setGameType(letter);
        m_lobby.m_lists->requestList(true);
    }
    void followLobbyMode(bool changed) override { m_lobby.followLobbyMode(changed); }
    void updateBanner() override { m_lobby.updateGameTypeBanner(); }

private:
    CMainLobbyExtended& m_lobby;
};

}  // namespace Zevaz::forms
