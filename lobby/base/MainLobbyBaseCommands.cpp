// The lobby base's commands: login and logout, the table arrangement, the notification
// choices and the game options of the menu.

#include "app/manager/AppManager.h"
#include "app/manager/AppSession.h"
#include "app/manager/GameOptions.h"
#include "app/manager/GameOptionsHolder.h"
#include "app/manager/TableLayouts.h"
#include "datamodel/account/AccountRequests.h"
#include "lobby/base/MainLobbyBase.h"
#include "services/settings/AppSettings.h"

namespace Zevaz::forms {

void CMainLobbyBase::showLoginDialog() {
    if (m_manager)
        m_manager->session().showLoginDialog(this);
}

// confirmClose runs first, even without a manager, and a false from it stops the logout. The base
// version returns true at once, so a question can come only from a lobby that overrides it.
void CMainLobbyBase::logout() {
    if (confirmClose(false, true) && m_manager)
        m_manager->session().logout(this, true);
}

void CMainLobbyBase::tileTables() {
    if (m_manager)
        m_manager->layouts().tileTables();
}

void CMainLobbyBase::cascadeTables() {
    if (m_manager)
        m_manager->layouts().cascadeTables();
}

// Looks the command up in the table, stores the value under its key and then applies it through
// the manager. An id that is not in the table has no effect. For example, 40103 with true writes
// "Animation" and sets goAnimation, while 40152 has no key and so just sets goRunItTwice.
void CMainLobbyBase::onGameOptionCommand(int commandId, bool value) {
    // Command, settings key (null: none), option (goCount: the manager's own setter).
    static const struct {
        int id;
        const char* key;
        gui::EGameOption option;
    } kCommands[] = {
        {40103, "Animation", gui::goAnimation},
        {40104, "Sound", gui::goSound},
        {40112, "DisplayBetAmounts", gui::goDisplayBetAmounts},
        {40113, "MuckLosingHand", gui::goMuckLosingHand},
        {40116, "AutoPostBlinds", gui::goAutoPostBlinds},
        {40117, "AutoOpenTable", gui::goAutoOpenTable},
        {40145, "BetOnEnterPressed", gui::goBetOnEnterPressed},
        {40146, "DisableStatistics", gui::goDisableStatistics},
        {40152, nullptr, gui::goRunItTwice},
        {40153, "BankUp", gui::goBankUp},
        {40154, "HideOtherPlayersBankUp", gui::goHideOtherPlayersBankUp},
        {40171, "DontOpenTournLobbyOnStart", gui::goDontOpenTournLobbyOnStart},
        {40172, nullptr, gui::goCount},
        {40173, "DisablePopUpChatMessages", gui::goDisablePopUpChatMessages},
        {40174, nullptr, gui::goDisableDealerChatMessages},
        {40175, nullptr, gui::goConvertTableFundsToBB},
        {40176, nullptr, gui::goCount},
        {40178, nullptr, gui::goCount},
        {40179, "DontConfirmFold", gui::goDontConfirmFold},
        {40194, nullptr, gui::goCount},
        {40209, "AutoPostAnte", gui::goAutoPostAnte},
    };
    for (const auto& command : kCommands) {
        if (command.id != commandId)
            continue;
        // Stored before the manager is checked, so the choice is kept even when there is no
        // manager to apply it to.
        if (command.key)
            cc::CAppSettings().setBool(command.key, value);
        if (!m_manager)
            return;
        if (command.option != gui::goCount) {
            m_manager->gameOptions().setOption(command.option, value);
            return;
        }
        // Reached by the goCount rows alone: 40172, 40176, 40178 and 40194. A new goCount row
        // needs its own case here, or its value is applied nowhere.
        switch (commandId) {
            case 40172:
                m_manager->gameOptions().setFastTournamentRegistration(value);
                break;
            case 40176:
                // This setter takes a number, not a bool, hence the 1 or 0.
                m_manager->gameOptions().setChineseLeavedCardsDisplayOption(value ? 1 : 0);
                break;
            case 40178:
                m_manager->gameOptions().setDailyResetStatistics(value);
                break;
            case 40194:
                m_manager->gameOptions().setConsiderReRegisterInSpin(value);
                break;
            default:
                break;
        }
        // An id stands in the table once, so the search ends with the first match.
        return;
    }
}

}  // namespace Zevaz::forms
