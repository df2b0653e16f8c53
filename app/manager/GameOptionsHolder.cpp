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
#define VZ_GAME_OPTION_ENTRY(name, builtIn) {#name, builtIn},
constexpr COptionEntry kOptions[goCount] = {VZ_GAME_OPTIONS(VZ_GAME_OPTION_ENTRY)};
#undef VZ_GAME_OPTION_ENTRY

#define VZ_PLAYER_LIST_NAME(name, lowerName) #name,
constexpr const char* kPlayerLists[plCount] = {VZ_PLAYER_LISTS(VZ_PLAYER_LIST_NAME)};
#undef VZ_PLAYER_LIST_NAME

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

namespace {

// One pair of a colour text: a leading blank or "+" is skipped, then one or two hexadecimal
// digits and nothing else.
bool readColorPair(const std::string& pair, std::uint32_t& value) {
    std::size_t at = 0;
    if (at < pair.size() && (pair[at] == ' ' || pair[at] == '+'))
        ++at;
    if (at == pair.size())
        return false;
    value = 0;
    for (; at < pair.size(); ++at) {
        const char c = pair[at];
        std::uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        else
            return false;
        value = value * 16 + digit;
    }
    return true;
}

}  // namespace

bool parseColor(const kel::base::CStringUtf8& text, std::uint32_t& color) {
    // Any byte outside ASCII would sit in a pair, so the byte length is the character length
    // of every text that can be read.
    const std::string value = text.c_str();
    if ((value.size() != 7 && value.size() != 9) || value[0] != '#')
        return false;
    const std::size_t n = value.size();
    std::uint32_t red = 0, green = 0, blue = 0, alpha = 0xFF;
    if (!readColorPair(value.substr(n - 6, 2), red) ||
        !readColorPair(value.substr(n - 4, 2), green) ||
        !readColorPair(value.substr(n - 2, 2), blue) ||
        (n == 9 && !readColorPair(value.substr(1, 2), alpha)))
        return false;
    color = red | (green << 8) | (blue << 16) | (alpha << 24);
    return true;
}

std::uint32_t colorFromString(const kel::base::CStringUtf8& text) {
    std::uint32_t color = 0;
    return parseColor(text, color) ? color : 0;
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

std::vector<std::uint32_t> CGameOptionsHolder::playerFlagList(EPlayerList list) const {
    std::vector<std::uint32_t> ids;
    for (const auto& [id, flag] : m_playerLists[list])
        if (flag)
            ids.push_back(id);
    return ids;
}

void CGameOptionsHolder::copyPlayerMaps(const CGameOptionsHolder& from) {
    for (int list = 0; list < plCount; ++list)
        m_playerLists[list] = from.m_playerLists[list];
    m_colorLabels = from.m_colorLabels;
}

bool CGameOptionsHolder::findPlayerOption(std::uint32_t playerId, std::uint32_t& color) const {
    const auto it = m_colorLabels.find(playerId);
    if (it == m_colorLabels.end())
        return false;
    color = it->second;
    return true;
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
