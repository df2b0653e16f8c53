#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "app/manager/OptionBlocks.h"
#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace gui {

// The player's switches of the game options, each with its built-in value; the name is also
// its settings key. One list makes the enum, the name table and the named accessors.
#define VZ_GAME_OPTIONS(X)                    \
    X(Animation, true)                        \
    X(Sound, true)                            \
    X(DisplayBetAmounts, true)                \
    X(AutoOpenTable, false)                   \
    X(BetOnEnterPressed, false)               \
    X(DisableStatistics, false)               \
    X(DontOpenTournLobbyOnStart, false)       \
    X(MuckLosingHand, false)                  \
    X(AutoPostBlinds, false)                  \
    X(AutoPostAnte, false)                    \
    X(RunItTwice, false)                      \
    X(BankUp, false)                          \
    X(HideOtherPlayersBankUp, false)          \
    X(ActivateWheelEventForRatesSlider, true) \
    X(RatesSliderWheelStepEqualBB, true)      \
    X(ShowRatesSliderButtons, true)           \
    X(DisablePopUpChatMessages, false)        \
    X(DisableDealerChatMessages, false)       \
    X(ConvertTableFundsToBB, false)           \
    X(UseFoldAsFastFold, true)                \
    X(DontConfirmFold, false)                 \
    X(AutoStraddle, false)                    \
    X(NoStraddle, false)                      \
    X(LockTableOrientation, false)

#define VZ_GAME_OPTION_ENUM(name, builtIn) go##name,
enum EGameOption : int { VZ_GAME_OPTIONS(VZ_GAME_OPTION_ENUM) goCount };
#undef VZ_GAME_OPTION_ENUM

// Flags the player keeps per other player; one list makes the enum, the names and the
// named accessors.
#define VZ_PLAYER_LISTS(X)                                      \
    X(HidePlayerAvatar, hidePlayerAvatar)                       \
    X(HidePlayerPopupChatMessages, hidePlayerPopupChatMessages) \
    X(BlockPlayerChatMessages, blockPlayerChatMessages)

#define VZ_PLAYER_LIST_ENUM(name, lowerName) pl##name,
enum EPlayerList : int { VZ_PLAYER_LISTS(VZ_PLAYER_LIST_ENUM) plCount };
#undef VZ_PLAYER_LIST_ENUM

// The two option records by their own names.
using CChangeCashButtonsInfo = CChangeCashButtonsOptions;
using CTableHotKeysInfo = CTableHotKeysOptions;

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

    // The straddle pair under its exclusive names: setting one true clears the other.
    void setExclusiveAutoOption1(bool value) { setAutoStraddle(value); }
    void setExclusiveAutoOption2(bool value) { setNoStraddle(value); }

    bool playerFlag(EPlayerList list, std::uint32_t playerId) const;
    const std::map<std::uint32_t, bool>& playerFlags(EPlayerList list) const {
        return m_playerLists[list];
    }
    virtual void setPlayerFlag(EPlayerList list, std::uint32_t playerId, bool value);

    // The ids whose flag is true, in ascending order.
    std::vector<std::uint32_t> playerFlagList(EPlayerList list) const;

    // The four per-player maps (the three flag lists and the colour labels) replaced by copies
    // of another holder's; a new mirror takes them at once instead of entry by entry.
    void copyPlayerMaps(const CGameOptionsHolder& from);

    // The player's colour label; false when he has none.
    bool findPlayerOption(std::uint32_t playerId, std::uint32_t& color) const;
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

    // The options by name: is<Name>() and set<Name>(value), over option and setOption.
    // clang-format off
#define VZ_GAME_OPTION_ACCESSORS(name, builtIn)                  \
    bool is##name() const { return option(go##name); }           \
    void set##name(bool value) { setOption(go##name, value); }
    VZ_GAME_OPTIONS(VZ_GAME_OPTION_ACCESSORS)
#undef VZ_GAME_OPTION_ACCESSORS
    // clang-format on

public:
    // The per-player flags by name: is<Name>(id), set<Name>(id, value) and <name>List(), over
    // playerFlag, setPlayerFlag and playerFlagList.
    // clang-format off
#define VZ_PLAYER_LIST_ACCESSORS(name, lowerName)                                            \
    bool is##name(std::uint32_t playerId) const { return playerFlag(pl##name, playerId); }   \
    void set##name(std::uint32_t playerId, bool value) {                                     \
        setPlayerFlag(pl##name, playerId, value);                                            \
    }                                                                                        \
    std::vector<std::uint32_t> lowerName##List() const { return playerFlagList(pl##name); }
    VZ_PLAYER_LISTS(VZ_PLAYER_LIST_ACCESSORS)
#undef VZ_PLAYER_LIST_ACCESSORS
    // clang-format on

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
