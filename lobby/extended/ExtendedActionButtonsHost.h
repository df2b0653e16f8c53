/*
 * Forwards two requests from the action buttons to the extended lobby: whether its current grid
 * has a selected row, and a repeated click on a button.
 */
#pragma once

#include "lobby/extended/ExtendedActionButtons.h"
#include "lobby/extended/ExtendedLobbyHosts.h"

namespace Zevaz::forms {

// The extended lobby's operations its action buttons reach, and no others.
class CMainLobbyExtended::Hosts::ActionButtonsHost final : public IExtendedActionButtonsHost {
public:
    explicit ActionButtonsHost(CMainLobbyExtended& lobby) : m_lobby(lobby) {}

    bool rowSelected() override {
        scl::CGrid* grid = m_lobby.currentGrid();
        return grid && grid->isCreated() && grid->selectedRow() >= 0;
    }
    void clickAgain(const char* path) override {
        // A path the skin lacks is ignored, so no button is looked up for it.
        if (m_lobby.controls().has(path))
            m_lobby.onButtonClicked(m_lobby.controls().buttonAt(path));
    }

private:
    CMainLobbyExtended& m_lobby;
};

}  // namespace Zevaz::forms
