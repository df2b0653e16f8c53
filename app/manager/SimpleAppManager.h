#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/text/StringUtf8.h"
#include "skins/managers/SkinsList.h"

namespace Zevaz {
namespace cc {

class CNetworkClient;
class CSingleInstance;

// Where a program keeps its files. Empty texts take the defaults: the executable's folder,
// the user's data folder ("Vostra Zevaz" under $XDG_DATA_HOME) and the user's runtime folder
// for the single-instance lock. Tests give folders of their own.
struct CAppFolders {
    kel::base::CStringUtf8 applicationFolder;
    kel::base::CStringUtf8 dataFolder;
    kel::base::CStringUtf8 runtimeFolder;
};

// The application manager both programs build: single instance, folders, logging, strings
// and language, the installation check. GUI thread only.
class CSimpleAppManager {
public:
    // The skins selected at start: the client also selects the table-side ones, the loader
    // does not.
    enum class ESkins { clientOnly, withTables };

    explicit CSimpleAppManager(CAppFolders folders = {}, ESkins skins = ESkins::clientOnly);
    virtual ~CSimpleAppManager();
    CSimpleAppManager(const CSimpleAppManager&) = delete;
    CSimpleAppManager& operator=(const CSimpleAppManager&) = delete;

    virtual bool isActive();
    // False when another instance runs: its window was asked to come forward and nothing
    // else was done. The steps' exceptions leave unchanged.
    virtual bool startApp(bool installContentFirst, bool lobbyFromSettings);
    virtual void stopApp();
    // From now on a newcomer's start calls activate (on this thread's event loop).
    virtual bool registerMainWindow(std::function<void()> activate);
    virtual void initLocale();
    virtual void applyLocale();
    virtual void clearContent();
    virtual void checkInstallation();
    virtual void initLogging();
    virtual void loadStrings();
    virtual void loadFonts();
    virtual void initSkins();

    // UTF-8, "/" separators and a trailing "/".
    const kel::base::CStringUtf8& applicationFolderPath() const { return m_applicationFolder; }
    kel::base::CStringUtf8 shippedContentFolderPath() const;
    const kel::base::CStringUtf8& appDataFolderPath() const { return m_dataFolder; }
    kel::base::CStringUtf8 contentFolderPath() const;
    kel::base::CStringUtf8 tmpImagePath() const;
    kel::base::CStringUtf8 clientIniPath() const;
    kel::base::CStringUtf8 logFilePath() const;

    // The program's HTTP client, made on first use on the calling (GUI) thread; it goes at
    // stopApp, after the services that use it.
    CNetworkClient* networkClient();

    void setOrientationCode(std::int32_t code);
    void setForcedOrientationCode(std::int32_t code);
    std::int32_t forcedOrientationCode() const { return m_forcedOrientation; }

    // The guard the launch-token check frees before it starts the loader.
    CSingleInstance& singleInstance() { return *m_singleInstance; }

private:
    const ESkins m_skins;
    const kel::base::CStringUtf8 m_applicationFolder;
    const kel::base::CStringUtf8 m_dataFolder;
    std::unique_ptr<CSingleInstance> m_singleInstance;
    std::unique_ptr<CNetworkClient> m_networkClient;
    std::int32_t m_orientation = 0;
    std::int32_t m_forcedOrientation = 0;
};

// The language code of Client.ini's "Settings/locale" as the translations know it: "" for
// English, "ge" for Georgian ("ka"), the code of one of the languages offered otherwise. A known
// language that is not offered gives English; an unknown code keeps current.
kel::base::CStringUtf8 normalizedLocale(const kel::base::CStringUtf8& stored,
                                        const kel::base::CStringUtf8& current,
                                        const gui::LanguageRows& languages);

std::int32_t formFactorCode();
bool isDesktopLayout();
bool isPadLayout();
bool isPhoneLayout();
// The primary screen's orientation: 1 portrait, 2 landscape; without a screen object, 1 when
// the screen is narrower than it is tall.
std::int32_t screenOrientation();

}  // namespace cc
}  // namespace Zevaz
