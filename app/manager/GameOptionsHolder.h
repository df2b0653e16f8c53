#pragma once

#include <cstdint>
#include <map>

#include "app/manager/OptionBlocks.h"
#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace gui {

// The player's switches of the game options.
enum EGameOption : int {
    goAnimation,
    goSound,
    goDisplayBetAmounts,
    goAutoOpenTable,
    goBetOnEnterPressed,
    goDisableStatistics,
    goDontOpenTournLobbyOnStart,
    goMuckLosingHand,
    goAutoPostBlinds,
    goAutoPostAnte,
    goRunItTwice,
    goBankUp,
    goHideOtherPlayersBankUp,
    goActivateWheelEventForRatesSlider,
    goRatesSliderWheelStepEqualBB,
    goShowRatesSliderButtons,
    goDisablePopUpChatMessages,
    goDisableDealerChatMessages,
    goConvertTableFundsToBB,
    goUseFoldAsFastFold,
    goDontConfirmFold,
    goAutoStraddle,
    goNoStraddle,
    goLockTableOrientation,
    goCount
};

// Flags the player keeps per other player.
enum EPlayerList : int {
    plHidePlayerAvatar,
    plHidePlayerPopupChatMessages,
    plBlockPlayerChatMessages,
    plCount
};

// The option's name, which is also its settings key.
const char* gameOptionName(EGameOption option);
bool gameOptionDefault(EGameOption option);
const char* playerListName(EPlayerList list);

// A colour as red in the lowest byte, then green, blue and alpha; from "#rrggbb" (alpha 255)
// or "#aarrggbb", each pair read as a hexadecimal number that may start with one blank or "+".
// False for anything else.
bool parseColor(const kel::base::CStringUtf8& text, std::uint32_t& color);
// The same conversion; 0 (transparent black) for a malformed text.
std::uint32_t colorFromString(const kel::base::CStringUtf8& text);

// A copy of the player's game options. The application manager holds the master copy and
// overrides the setters; the options window, the lobby chat and the table windows are mirrors
// that the manager keeps in step. The mirror itself only stores.
class CGameOptionsHolder {
public:
    CGameOptionsHolder();
    virtual ~CGameOptionsHolder() = default;

    bool option(EGameOption option) const { return m_options[option]; }
    // AutoStraddle and NoStraddle exclude each other: setting one clears the other.
    virtual void setOption(EGameOption option, bool value);

    bool playerFlag(EPlayerList list, std::uint32_t playerId) const;
    const std::map<std::uint32_t, bool>& playerFlags(EPlayerList list) const {
        return m_playerLists[list];
    }
    virtual void setPlayerFlag(EPlayerList list, std::uint32_t playerId, bool value);

    const std::map<std::uint32_t, std::uint32_t>& playerColorLabels() const {
        return m_colorLabels;
    }
    virtual void setPlayerColorLabel(std::uint32_t playerId, std::uint32_t color);
    virtual void removePlayerColorLabel(std::uint32_t playerId);

    std::int32_t chineseLeavedCardsDisplayOption() const { return m_chineseLeavedCards; }
    std::int32_t chinesePocketCardsSortOrder() const { return m_chinesePocketSort; }
    virtual void setChineseLeavedCardsDisplayOption(std::int32_t value);
    virtual void setChinesePocketCardsSortOrder(std::int32_t value);

    std::uint32_t colorOption() const { return m_chatColor; }
    virtual void setColorOption(std::uint32_t color);

    const CTableHotKeysOptions& tableHotKeys() const { return m_hotKeys; }
    virtual void setTableHotKeys(const CTableHotKeysOptions& options);
    const CChangeCashButtonsOptions& changeCashButtons() const { return m_changeCash; }
    virtual void setChangeCashButtons(const CChangeCashButtonsOptions& options);

private:
    bool m_options[goCount];
    std::map<std::uint32_t, bool> m_playerLists[plCount];
    std::map<std::uint32_t, std::uint32_t> m_colorLabels;
    std::int32_t m_chineseLeavedCards = 1;
    std::int32_t m_chinesePocketSort = 0;
    std::uint32_t m_chatColor = 0;
    CTableHotKeysOptions m_hotKeys = tableHotKeysDefaults();
    CChangeCashButtonsOptions m_changeCash = changeCashButtonsDefaults();
};

}  // namespace gui
}  // namespace Zevaz
