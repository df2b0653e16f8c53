#pragma once

#include <cstdint>
#include <map>

#include "base/text/StringUtf8.h"

namespace Zevaz::gui {
class CGameOptionsHolder;
class CResLoader;
}  // namespace Zevaz::gui

namespace Zevaz::forms {

// The palette of players' colour labels, each colour bound to a command of the player menu,
// and the label of one player in the game options (which keep no copy here).
class CAvatarBacklightColors {
public:
    static constexpr int kFirstCommand = 42101;
    static constexpr int kLastCommand = 42112;

    // The skin's palette is read from layoutPath + "/avatar_backlight_colors"; an "id" that is
    // not a decimal number raises EConversionException.
    CAvatarBacklightColors(std::int32_t playerId, const gui::CResLoader& resources,
                           const kel::base::CStringUtf8& layoutPath);

    std::int32_t playerId() const { return m_playerId; }
    // The skin's colour of the command, else the built-in one, else 0.
    std::uint32_t colorOfCommand(int command) const;
    // The lowest command whose colour is the player's label; -1 without a label or match.
    int currentCommand(const gui::CGameOptionsHolder& options) const;
    bool playerColor(const gui::CGameOptionsHolder& options, std::uint32_t* color = nullptr) const;
    void clearPlayerColor(gui::CGameOptionsHolder& options) const;
    // A command outside the palette removes the label.
    void setPlayerColorByCommand(gui::CGameOptionsHolder& options, int command) const;

private:
    std::int32_t m_playerId;
    std::map<std::int32_t, std::uint32_t> m_colors;
};

}  // namespace Zevaz::forms
