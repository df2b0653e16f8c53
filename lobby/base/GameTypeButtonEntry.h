#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"
#include "lobby/base/LobbyTabState.h"
#include "lobby/shared/GameTypeTabTree.h"

namespace Zevaz::forms {

// One game-type button of the lobby: the tab with its text key and the page it selects.
struct CGameTypeButtonEntry : CGameTypeTab {
    kel::base::CStringUtf8 key;
    std::int32_t kind = 0;
    std::int32_t letter = 0;

    CLobbyTabState tab() const { return {kind, letter}; }
};

}  // namespace Zevaz::forms
