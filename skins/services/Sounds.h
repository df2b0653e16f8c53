#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "base/text/StringUtf8.h"

class QMediaPlayer;

namespace Zevaz::gui {
class CResLoader;
}

namespace Zevaz::cc {

using kel::base::CStringUtf8;

// The player's adjustment of one sound type, kept under "Sounds/Custom/<name>/".
struct CustomSoundSetting {
    CustomSoundSetting(std::int32_t soundId, const CStringUtf8& soundName);
    void load();
    void save() const;

    std::int32_t id;
    CStringUtf8 name;
    std::int32_t volume = 100;
    bool enabled = true;
    bool custom = false;
    CStringUtf8 path;
};

struct SoundDefinition {
    CStringUtf8 path;  // below "/sounds/" of res.xml
    std::int32_t id;
};

// Where a chosen sound goes: Qt Multimedia unless another back-end is put in place (tests
// record the plays). GUI thread only.
class ISoundBackEnd {
public:
    virtual ~ISoundBackEnd() = default;
    // Starts the file at a volume of 0 to 100; true when it plays.
    virtual bool play(const CStringUtf8& file, int volume) = 0;
};
// Null goes back to Qt Multimedia. The back-end is not owned.
void setSoundBackEnd(ISoundBackEnd* backEnd);

// Plays the short sound effects of one skin through Qt Multimedia. GUI thread only.
class CSoundProviderBase {
public:
    explicit CSoundProviderBase(Zevaz::gui::CResLoader* loader);
    virtual ~CSoundProviderBase();
    CSoundProviderBase(const CSoundProviderBase&) = delete;
    CSoundProviderBase& operator=(const CSoundProviderBase&) = delete;

    void loadCustomSettings();
    void loadSoundFiles();
    // The file and volume a play of the sound would use; false when nothing would play.
    bool chooseSound(std::int32_t id, CStringUtf8& file, int& volume) const;
    // Starts the sound and returns at once; true when a player is playing it afterwards.
    bool play(std::int32_t id);
    bool playActionSound(std::int32_t actionCode) { return play(actionCode + 12); }
    void resetSettings();
    CustomSoundSetting* findCustomSetting(std::int32_t id);
    // The player's adjustments, one per known sound in definition order.
    std::vector<CustomSoundSetting>& customSettings() { return m_custom; }

    const std::map<std::int32_t, CStringUtf8>& soundFiles() const { return m_files; }
    std::size_t playerCount() const { return m_players.size(); }

protected:
    void addDefinition(const CStringUtf8& path, std::int32_t id) {
        m_definitions.push_back({path, id});
    }
    void setLoader(Zevaz::gui::CResLoader* loader) { m_loader = loader; }

private:
    struct CDeferredDelete {
        void operator()(QMediaPlayer* player) const;
    };
    using CPlayer = std::unique_ptr<QMediaPlayer, CDeferredDelete>;

    std::vector<SoundDefinition> m_definitions;
    Zevaz::gui::CResLoader* m_loader;  // not owned
    std::map<std::int32_t, CStringUtf8> m_files;
    std::vector<CustomSoundSetting> m_custom;
    std::vector<CPlayer> m_players;
};

// The sounds of one table window: the table skin's when it has any, else the client skin's.
class CTableSoundProvider : public CSoundProviderBase {
public:
    CTableSoundProvider(std::uintptr_t tableKey, char gameType);
    // The table's skin changed: its sounds are read again, from the table skin that has them
    // now or else from the client skin.
    void reload();

private:
    void chooseLoader();

    std::uintptr_t m_tableKey;
};

// The client-wide provider (the lobby's error sound) over the client skin.
class CSoundProvider : public CSoundProviderBase {
public:
    static CSoundProvider& instance();
    void reload() { loadSoundFiles(); }

private:
    CSoundProvider();
};

// Global sound state shared by every provider.
void loadSoundSettings();
void setMasterVolume(std::int32_t volume);
std::int32_t masterVolume();
void saveMasterVolume();
void setSoundsMuted(bool muted);
bool soundsMuted();
void resetSoundSettings();

}  // namespace Zevaz::cc
