#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace Zevaz::cc {
class CTableSoundProvider;
}

namespace Zevaz::gui {

// The sounds of one table window: its table skin's (or else the client skin's), read again
// whenever the window's form is built from a skin, with the player's own adjustments.
// GUI thread only.
class CTableSounds {
public:
    struct Links {
        // The window's Sound option.
        std::function<bool()> soundOption;
        // The window is the active one and draws its moves as they come (a table behind the
        // room draws a burst of them at once, and a burst of sounds is noise).
        std::function<bool()> inFront;
    };

    CTableSounds(std::uint32_t tableId, char gameType, Links links);
    ~CTableSounds();
    CTableSounds(const CTableSounds&) = delete;
    CTableSounds& operator=(const CTableSounds&) = delete;

    // The sounds themselves: read again when the form is built from a skin changed meanwhile,
    // and when the player changes his sounds in the options.
    cc::CTableSoundProvider& provider() { return *m_provider; }
    // The moves' sounds play only while the window is heard: the option on, the window in
    // front.
    bool audible() const { return m_links.soundOption() && m_links.inFront(); }
    // Plays the sound (0 plays nothing) while the Sound option is on.
    void play(int sound);
    // Each sound asked for goes to the player instead, whatever the option (tests record
    // them); null: played as above.
    void setPlayer(std::function<void(int sound)> player) { m_player = std::move(player); }

private:
    std::unique_ptr<cc::CTableSoundProvider> m_provider;
    Links m_links;
    std::function<void(int sound)> m_player;
};

}  // namespace Zevaz::gui
