/*
 * Resolves numeric sound ids to files of a skin and plays them at the master volume scaled by the
 * player's own setting for that sound. A provider adds its definitions first, because both
 * loadCustomSettings() and loadSoundFiles() walk that list. The constructors stop after the custom
 * settings, so play() returns false until reload() has filled the file map. play() leaves the
 * decision to chooseSound() and then hands the file to the back-end or to a pooled player. Master
 * volume, mute flag and back-end are globals without a lock, shared by every provider.
 */
#include "skins/services/Sounds.h"

#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>
#include <cstring>

#include "services/common/QtText.h"
#include "services/settings/AppSettings.h"
#include "skins/loader/ResLoader.h"
#include "skins/managers/SkinsManagers.h"

namespace Zevaz::cc {

namespace {

// Percent. Zero or less silences every provider, the same as the mute flag.
std::int32_t g_masterVolume = 100;
bool g_muted = false;
ISoundBackEnd* g_backEnd = nullptr;

// Name "fold" and field "volume" give "Sounds/Custom/fold/volume". The "Sounds" prefix is the one
// resetSoundSettings() removes.
CStringUtf8 customKey(const CStringUtf8& name, const char* field) {
    return "Sounds/Custom/" + name + "/" + field;
}

// Stopped alone is not enough: a new player without media is stopped too. Invalid media counts as
// finished so that a file that cannot be decoded does not hold its player for good.
bool finished(const QMediaPlayer& player) {
    return player.state() == QMediaPlayer::StoppedState &&
           (player.mediaStatus() == QMediaPlayer::EndOfMedia ||
            player.mediaStatus() == QMediaPlayer::InvalidMedia);
}

}  // namespace

CustomSoundSetting::CustomSoundSetting(std::int32_t soundId, const CStringUtf8& soundName)
    : id(soundId), name(soundName) {
    load();
}

// Sounds without stored values start enabled, at full volume and with the skin's file.
void CustomSoundSetting::load() {
    const CAppSettings settings;
    volume = settings.getInt(customKey(name, "volume"), 100);
    enabled = settings.getBool(customKey(name, "enabled"), true);
    custom = settings.getBool(customKey(name, "custom"), false);
    path = settings.getString(customKey(name, "path"), "");
    // Without a path there is nothing to play instead of the skin's file, so the flag is dropped
    // whatever was stored.
    if (path.isEmpty()) {
        custom = false;
    }
}

void CustomSoundSetting::save() const {
    CAppSettings settings;
    settings.setInt(customKey(name, "volume"), volume);
    settings.setBool(customKey(name, "enabled"), enabled);
    settings.setBool(customKey(name, "custom"), custom);
    settings.setString(customKey(name, "path"), path);
}

// Stopping ends the sound now, while deleteLater() leaves the destruction to the event loop.
// Destroying the object at once could pull it away under one of its own signals.
void CSoundProviderBase::CDeferredDelete::operator()(QMediaPlayer* player) const {
    if (player->state() != QMediaPlayer::StoppedState) {
        player->stop();
    }
    player->deleteLater();
}

CSoundProviderBase::CSoundProviderBase(Zevaz::gui::CResLoader* loader) : m_loader(loader) {}

CSoundProviderBase::~CSoundProviderBase() = default;

// Rebuilds the list from storage, so unsaved changes are lost and pointers from
// findCustomSetting() become invalid.
void CSoundProviderBase::loadCustomSettings() {
    m_custom.clear();
    for (const SoundDefinition& d : m_definitions) {
        const char* text = d.path.c_str();
        const char* eq = std::strchr(text, '=');
        if (eq == nullptr) {
            continue;
        }
        // The setting's name is the text between '=' and ']': "actions/sound[type=fold]" gives
        // "fold". Without a bracket it runs to the end of the path.
        const char* close = std::strchr(eq + 1, ']');
        const CStringUtf8 name =
            close == nullptr ? CStringUtf8(eq + 1) : CStringUtf8(eq + 1, close);
        m_custom.emplace_back(d.id, name);
    }
}

void CSoundProviderBase::loadSoundFiles() {
    // The files are the skin's now: a sound the new skin lacks no longer plays the old one's.
    m_files.clear();
    if (m_loader == nullptr || !m_loader->isLoaded()) {
        return;
    }
    for (const SoundDefinition& d : m_definitions) {
        const CStringUtf8 path = "/sounds/" + d.path;
        if (!m_loader->hasNode(path)) {
            continue;
        }
        const kel::base::xml::CXmlElem element = m_loader->findNode(path);
        const CStringUtf8 name = kel::base::xml::xmlNodeText(element.attribute("sound"));
        // The folder found with the flag set is tried first, and the other one only when that
        // gives no existing file.
        CStringUtf8 file = m_loader->confinedFullPath(
            Zevaz::gui::joinResPath(m_loader->resourcePath(element, true), name));
        if (file.isEmpty() || !Zevaz::gui::resFileExists(file)) {
            file = m_loader->confinedFullPath(
                Zevaz::gui::joinResPath(m_loader->resourcePath(element, false), name));
        }
        // The second path is stored without a test that it exists; chooseSound() makes that test
        // at each play.
        if (!file.isEmpty()) {
            m_files[d.id] = file;
        }
    }
}

CustomSoundSetting* CSoundProviderBase::findCustomSetting(std::int32_t id) {
    for (CustomSoundSetting& s : m_custom) {
        if (s.id == id) {
            return &s;
        }
    }
    return nullptr;
}

// Writes the two out parameters only when it returns true.
bool CSoundProviderBase::chooseSound(std::int32_t id, CStringUtf8& file, int& volume) const {
    const auto found = m_files.find(id);
    // The skin must have a file for the id before the player's settings are looked at, so a custom
    // file replaces a skin sound but does not add one.
    if (g_muted || g_masterVolume <= 0 || found == m_files.end()) {
        return false;
    }
    CStringUtf8 chosen = found->second;
    int own = 100;
    for (const CustomSoundSetting& s : m_custom) {
        if (s.id != id) {
            continue;
        }
        if (!s.enabled || s.volume < 1) {
            return false;
        }
        own = s.volume;
        if (s.custom && !s.path.isEmpty()) {
            chosen = s.path;
        }
        break;
    }
    if (chosen.isEmpty() || !QFileInfo::exists(toQString(chosen))) {
        return false;
    }
    file = chosen;
    // Dividing by 100.0 keeps the fraction until the cast cuts it: master 50 and own 80 give 40,
    // master 33 and own 50 give 16.5 and so 16.
    volume = static_cast<int>(g_masterVolume / 100.0 * own);
    return true;
}

// Each player handles one sound at a time, so sounds that overlap get players of their own and a
// finished one is reused before another is made.
bool CSoundProviderBase::play(std::int32_t id) {
    CStringUtf8 file;
    int volume = 0;
    if (!chooseSound(id, file, volume)) {
        return false;
    }
    if (g_backEnd != nullptr) {
        return g_backEnd->play(file, volume);
    }
    QMediaPlayer* player = nullptr;
    for (const CPlayer& p : m_players) {
        if (finished(*p)) {
            player = p.get();
            break;
        }
    }
    if (player == nullptr) {
        m_players.emplace_back(new QMediaPlayer());
        player = m_players.back().get();
    }
    player->setMedia(QUrl::fromLocalFile(toQString(file)));
    player->setVolume(volume);
    player->play();
    const bool playing = player->state() == QMediaPlayer::PlayingState;
    // Trims the pool to the players still busy plus the one just used. That one is kept even if
    // its media has already failed, because it is the candidate for the next play.
    for (auto it = m_players.begin(); it != m_players.end();) {
        it = it->get() != player && finished(**it) ? m_players.erase(it) : std::next(it);
    }
    return playing;
}

void CSoundProviderBase::resetSettings() {
    // Storage is cleared before the reload, otherwise the old values would be read back. Other
    // providers keep the adjustments they hold until they load again.
    resetSoundSettings();
    loadCustomSettings();
}

CTableSoundProvider::CTableSoundProvider(std::uintptr_t tableKey, char /*gameType*/)
    : CSoundProviderBase(nullptr), m_tableKey(tableKey) {
    chooseLoader();
    // playActionSound() adds 12 to an action code, so the ids of action sounds must keep that
    // distance: code 1 plays 13 (fold), code 3 plays 15 (call).
    static const std::pair<const char*, std::int32_t> kSounds[] = {
        {"actions/sound[type=smallblind]", 18},
        {"actions/sound[type=bigblind]", 19},
        {"actions/sound[type=wait-bb]", 26},
        {"actions/sound[type=fold]", 13},
        {"actions/sound[type=check]", 14},
        {"actions/sound[type=call]", 15},
        {"actions/sound[type=bet]", 20},
        {"actions/sound[type=raise]", 21},
        {"actions/sound[type=show]", 22},
        {"actions/sound[type=muck]", 23},
        {"actions/sound[type=hide]", 28},
        {"actions/sound[type=ante]", 16},
        {"actions/sound[type=bringin]", 17},
        {"actions/sound[type=fold-show]", 29},
        {"actions/sound[type=pass]", 41},
        {"sound[type=yourturn]", 8},
        {"sound[type=movecard]", 2},
        {"sound[type=movemoney]", 3},
        {"sound[type=away]", 4},
        {"sound[type=error]", 1},
        {"sound[type=congratulation]", 5},
        {"sound[type=tablewarning1]", 6},
        {"sound[type=tablewarning2]", 7},
        {"sound[type=pot-to-player]", 9},
        {"sound[type=change-active]", 10},
        {"sound[type=gamechange]", 11},
    };
    for (const auto& [path, id] : kSounds) {
        addDefinition(path, id);
    }
    loadCustomSettings();
}

// The choice is made for the whole skin: once the table skin has a "/sounds" node, a single sound
// it lacks is not looked up in the client skin.
void CTableSoundProvider::chooseLoader() {
    Zevaz::gui::CTableSkinsManager* table =
        Zevaz::gui::tableSkinsManagers().getTableSkinsManager(m_tableKey);
    if (table != nullptr && table->resLoader().isLoaded() &&
        table->resLoader().hasNode("/sounds")) {
        setLoader(&table->resLoader());
    } else {
        setLoader(&Zevaz::gui::CClientSkinsManager::instance().resLoader());
    }
}

void CTableSoundProvider::reload() {
    // The loader comes first, since loadSoundFiles() reads from whichever one is set.
    chooseLoader();
    loadSoundFiles();
}

CSoundProvider::CSoundProvider()
    : CSoundProviderBase(&Zevaz::gui::CClientSkinsManager::instance().resLoader()) {
    addDefinition("sound[type=error]", 1);
    loadCustomSettings();
}

CSoundProvider& CSoundProvider::instance() {
    static CSoundProvider provider;
    return provider;
}

void setSoundBackEnd(ISoundBackEnd* backEnd) {
    g_backEnd = backEnd;
}

void loadSoundSettings() {
    g_masterVolume = CAppSettings().getInt("Sounds/MasterVolume", 100);
}

// Changes the running value only; saveMasterVolume() is what makes it last.
void setMasterVolume(std::int32_t volume) {
    g_masterVolume = volume;
}

std::int32_t masterVolume() {
    return g_masterVolume;
}

void saveMasterVolume() {
    CAppSettings().setInt("Sounds/MasterVolume", g_masterVolume);
}

void setSoundsMuted(bool muted) {
    g_muted = muted;
}

bool soundsMuted() {
    return g_muted;
}

// Puts the globals back as well as the storage, because chooseSound() reads the globals and not
// the settings.
void resetSoundSettings() {
    g_masterVolume = 100;
    g_muted = false;
    CAppSettings().remove("Sounds");
}

}  // namespace Zevaz::cc
