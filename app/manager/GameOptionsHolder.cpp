#include "app/manager/GameOptionsHolder.h"

#include <cstdlib>
#include <string>

namespace Zevaz {
namespace gui {

namespace {

struct COptionEntry {
    const char* name;
    bool builtIn;
};

// In the order of EGameOption.
constexpr COptionEntry kOptions[goCount] = {
    {"Animation", true},
    {"Sound", true},
    {"DisplayBetAmounts", true},
    {"AutoOpenTable", false},
    {"BetOnEnterPressed", false},
    {"DisableStatistics", false},
    {"DontOpenTournLobbyOnStart", false},
    {"MuckLosingHand", false},
    {"AutoPostBlinds", false},
    {"AutoPostAnte", false},
    {"RunItTwice", false},
    {"BankUp", false},
    {"HideOtherPlayersBankUp", false},
    {"ActivateWheelEventForRatesSlider", true},
    {"RatesSliderWheelStepEqualBB", true},
    {"ShowRatesSliderButtons", true},
    {"DisablePopUpChatMessages", false},
    {"DisableDealerChatMessages", false},
    {"ConvertTableFundsToBB", false},
    {"UseFoldAsFastFold", true},
    {"DontConfirmFold", false},
    {"AutoStraddle", false},
    {"NoStraddle", false},
    {"LockTableOrientation", false},
};

constexpr const char* kPlayerLists[plCount] = {"HidePlayerAvatar", "HidePlayerPopupChatMessages",
                                               "BlockPlayerChatMessages"};

}  // namespace

const char* gameOptionName(EGameOption option) {
    return kOptions[option].name;
}

bool gameOptionDefault(EGameOption option) {
    return kOptions[option].builtIn;
}

const char* playerListName(EPlayerList list) {
    return kPlayerLists[list];
}

bool parseColor(const kel::base::CStringUtf8& text, std::uint32_t& color) {
    const std::string value = text.c_str();
    if (value.size() != 7 && value.size() != 9)
        return false;
    if (value[0] != '#' ||
        value.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        return false;
    const std::uint32_t raw =
        static_cast<std::uint32_t>(std::strtoul(value.c_str() + 1, nullptr, 16));
    const std::uint32_t alpha = value.size() == 7 ? 0xFFu : raw >> 24;
    const std::uint32_t red = (raw >> 16) & 0xFFu;
    const std::uint32_t green = (raw >> 8) & 0xFFu;
    const std::uint32_t blue = raw & 0xFFu;
    color = red | (green << 8) | (blue << 16) | (alpha << 24);
    return true;
}

CGameOptionsHolder::CGameOptionsHolder() {
    for (int i = 0; i < goCount; ++i)
        m_options[i] = kOptions[i].builtIn;
}

void CGameOptionsHolder::setOption(EGameOption option, bool value) {
    m_options[option] = value;
    if (value && option == goAutoStraddle)
        m_options[goNoStraddle] = false;
    if (value && option == goNoStraddle)
        m_options[goAutoStraddle] = false;
}

bool CGameOptionsHolder::playerFlag(EPlayerList list, std::uint32_t playerId) const {
    const auto it = m_playerLists[list].find(playerId);
    return it != m_playerLists[list].end() && it->second;
}

void CGameOptionsHolder::setPlayerFlag(EPlayerList list, std::uint32_t playerId, bool value) {
    m_playerLists[list][playerId] = value;
}

void CGameOptionsHolder::setPlayerColorLabel(std::uint32_t playerId, std::uint32_t color) {
    m_colorLabels[playerId] = color;
}

void CGameOptionsHolder::removePlayerColorLabel(std::uint32_t playerId) {
    m_colorLabels.erase(playerId);
}

void CGameOptionsHolder::setChineseLeavedCardsDisplayOption(std::int32_t value) {
    m_chineseLeavedCards = value;
}

void CGameOptionsHolder::setChinesePocketCardsSortOrder(std::int32_t value) {
    m_chinesePocketSort = value;
}

void CGameOptionsHolder::setColorOption(std::uint32_t color) {
    m_chatColor = color;
}

void CGameOptionsHolder::setTableHotKeys(const CTableHotKeysOptions& options) {
    m_hotKeys = options;
}

void CGameOptionsHolder::setChangeCashButtons(const CChangeCashButtonsOptions& options) {
    m_changeCash = options;
}

}  // namespace gui
}  // namespace Zevaz
