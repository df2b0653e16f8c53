#pragma once

#include <utility>

#include "app/manager/GameOptionsHolder.h"

namespace Zevaz::forms {

// The lobbies' menu commands whose check mark is a game option, and which that option's
// command toggles. A lobby whose menu lacks a command leaves it out of its menu, not of this.
inline constexpr std::pair<int, gui::EGameOption> kGameOptionCommands[] = {
    {40103, gui::goAnimation},
    {40104, gui::goSound},
    {40112, gui::goDisplayBetAmounts},
    {40117, gui::goAutoOpenTable},
    {40145, gui::goBetOnEnterPressed},
    {40146, gui::goDisableStatistics},
    {40171, gui::goDontOpenTournLobbyOnStart},
    {40113, gui::goMuckLosingHand},
    {40116, gui::goAutoPostBlinds},
    {40209, gui::goAutoPostAnte},
    {40152, gui::goRunItTwice},
    {40153, gui::goBankUp},
    {40154, gui::goHideOtherPlayersBankUp},
    {40173, gui::goDisablePopUpChatMessages},
    {40174, gui::goDisableDealerChatMessages},
    {40175, gui::goConvertTableFundsToBB},
    {40179, gui::goDontConfirmFold},
    {40197, gui::goAutoStraddle},
};

}  // namespace Zevaz::forms
