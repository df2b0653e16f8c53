/*
 * Brings up what a program needs before its windows: the single-instance check, folders, installed
 * content, logging, strings with the language, fonts and skins. startApp runs these steps in an
 * order where later ones read what earlier ones prepared. The data folder's content folder links
 * many of them, holding strings.txt, Client.ini and the skin lists. The language chosen from
 * Client.ini lives in the global strings, from where the skin selection and applyLocale read it.
 */
#include "app/manager/SimpleAppManager.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

#include <cctype>

#include "base/config/ClientLogging.h"
#include "base/config/Configurator.h"
#include "base/logging/Logger.h"
#include "base/logging/LoggingManager.h"
#include "base/system/Files.h"
#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"
#include "config/strings/GlobalStrings.h"
#include "services/common/QtText.h"
#include "services/settings/AppSettings.h"
#include "services/system/AppFolders.h"
#include "services/system/SingleInstance.h"
#include "services/update/ContentInstall.h"
#include "services/web/NetworkClient.h"
#include "skins/managers/SkinsList.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/managers/SkinsStartup.h"
#include "skins/services/Sounds.h"

#include <tinyxml.h>

namespace Zevaz {
namespace cc {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("CC.SimpleAppManager");

// The trailing slash matters because the path methods below simply append names to the folder. The
// fallback is called only when no folder was given.
CStringUtf8 folderOr(const CStringUtf8& given, CStringUtf8 (*fallback)()) {
    return given.isEmpty() ? fallback() : withTrailingSlash(given);
}

std::string lowered(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes above 127 can be where char is signed.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void makeFolder(const CStringUtf8& path) {
    if (!kel::base::directoryExists(path) && !kel::base::createDirectories(path))
        throw kel::base::EOSError("Cannot create " + path);
}

// The row's code when the text names its language, else null.
const CStringUtf8* matchingCode(const std::string& text, const gui::LanguageRows& languages) {
    for (const auto& row : languages) {
        const std::string lower = lowered(row.second.c_str());
        // The text must already be lower case. An empty row code stands for English and matches
        // "en", and "ge" also matches "ka", so a stored "ka" comes back as "ge".
        if (lower == text || (lower.empty() && text == "en") || (lower == "ge" && text == "ka"))
            return &row.second;
    }
    return nullptr;
}

}  // namespace

// Only the first two characters count: " EN_us " becomes "en" and then the empty code of the
// English row. An empty stored text skips the matching and stays empty.
CStringUtf8 normalizedLocale(const CStringUtf8& stored, const CStringUtf8& current,
                             const gui::LanguageRows& languages) {
    std::string text = stored.trimmed().c_str();
    if (text.size() > 2)
        text.resize(2);
    text = lowered(text);
    if (!text.empty()) {
        // The offered languages are tried before the full list. Reversed, an offered language
        // would be found in the full list and turned into English.
        if (const CStringUtf8* code = matchingCode(text, languages))
            text = code->c_str();
        else if (matchingCode(text, gui::allLanguageNameKeys()))
            text.clear();  // a language whose texts are gone: English
        else
            text = current.c_str();
    }
    // This still matters after the matching, because current may itself be "en" while the English
    // row has an empty code.
    if (text == "en")
        text.clear();
    for (const auto& row : languages) {
        if (text == row.second.c_str())
            return row.second;
    }
    // Reached when the resulting code has no row among the offered languages, for example when
    // current is not offered either. The first row is then taken, or an empty code if there are no
    // rows.
    return languages.empty() ? CStringUtf8() : languages.front().second;
}

std::int32_t formFactorCode() {
    return 1;
}
bool isDesktopLayout() {
    return true;
}
bool isPadLayout() {
    return false;
}
bool isPhoneLayout() {
    return false;
}

std::int32_t screenOrientation() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen there is no size to compare, so the answer is 2.
    if (!screen)
        return 2;
    const Qt::ScreenOrientation shown = screen->orientation();
    if (shown == Qt::PortraitOrientation || shown == Qt::InvertedPortraitOrientation)
        return 1;
    if (shown == Qt::LandscapeOrientation || shown == Qt::InvertedLandscapeOrientation)
        return 2;
    // Used when Qt reports neither orientation pair, as with Qt::PrimaryOrientation. A 1080 by
    // 1920 screen gives 1; a square one gives 2.
    return screen->size().width() < screen->size().height() ? 1 : 2;
}

CSimpleAppManager::CSimpleAppManager(CAppFolders folders, ESkins skins)
    : m_skins(skins),
      m_applicationFolder(folderOr(folders.applicationFolder, &Zevaz::cc::applicationFolderPath)),
      m_dataFolder(folderOr(folders.dataFolder, &Zevaz::cc::appDataFolderPath)),
      m_singleInstance(folders.runtimeFolder.isEmpty()
                           ? std::make_unique<CSingleInstance>()
                           : std::make_unique<CSingleInstance>(folders.runtimeFolder)) {
    QCoreApplication::setApplicationName(kSettingsApplication);
    QCoreApplication::setOrganizationDomain("vostrazevaz.com");
}

CSimpleAppManager::~CSimpleAppManager() = default;

CStringUtf8 CSimpleAppManager::shippedContentFolderPath() const {
    return m_applicationFolder + "content/";
}
CStringUtf8 CSimpleAppManager::contentFolderPath() const {
    return m_dataFolder + "content/";
}
CStringUtf8 CSimpleAppManager::tmpImagePath() const {
    return m_dataFolder + "tmp-image.jpeg";
}
CStringUtf8 CSimpleAppManager::clientIniPath() const {
    return contentFolderPath() + "Client.ini";
}
CStringUtf8 CSimpleAppManager::logFilePath() const {
    return m_applicationFolder + "logs/log.txt";
}

bool CSimpleAppManager::isActive() {
    // A forced code other than 0 overrides the reported one, and setting it back to 0 lifts the
    // override. With both at their initial 0 the result is false.
    if (m_forcedOrientation != 0)
        return m_forcedOrientation == 1;
    return m_orientation == 1;
}

bool CSimpleAppManager::startApp(bool installContentFirst, bool /*lobbyFromSettings*/) {
    // The instance check comes before any folder is made or content installed, so a second start
    // leaves the files of the running program alone.
    m_singleInstance->open();
    if (m_singleInstance->alreadyRunning()) {
        m_singleInstance->activateRunningInstance();
        return false;
    }
    makeFolder(m_applicationFolder);
    makeFolder(m_dataFolder);
    // The master volume the player chose in an earlier run.
    loadSoundSettings();
    // The content must be in place before loadStrings and initSkins, which read from that folder.
    if (installContentFirst)
        installContent(shippedContentFolderPath(), contentFolderPath());
    initLogging();
    loadStrings();
    checkInstallation();
    loadFonts();
    initSkins();
    KEL_LOG_INFO(s_log, "The simple app manager has been started.");
    return true;
}

void CSimpleAppManager::stopApp() {
    KEL_LOG_INFO(s_log, "The simple app manager is being stopped");
    // A call to networkClient() after this would create a new client.
    m_networkClient.reset();
}

CNetworkClient* CSimpleAppManager::networkClient() {
    if (!m_networkClient)
        m_networkClient = std::make_unique<CNetworkClient>();
    return m_networkClient.get();
}

bool CSimpleAppManager::registerMainWindow(std::function<void()> activate) {
    return m_singleInstance->setMainWindow(std::move(activate));
}

void CSimpleAppManager::initLocale() {
    CAppSettings settings(clientIniPath());
    CGlobalStrings& strings = globalStrings();
    // The stored text is normalized against the offered languages before it becomes the qualifier,
    // so a hand-edited or outdated setting still ends in a usable code.
    const CStringUtf8 code = normalizedLocale(settings.getString("Settings/locale", "en"),
                                              strings.currentQualifier(), gui::languageNameKeys());
    strings.setQualifier(code);
}

void CSimpleAppManager::applyLocale() {
    // The current qualifier is the source for both skin managers and for Client.ini, so a new
    // language has to be set in the global strings before this is called.
    const CStringUtf8 language = globalStrings().currentQualifier();
    gui::CClientSkinsManager::instance().setLanguage(language);
    gui::tableSkinsManagers().setLanguageForAll(language);
    CAppSettings settings(clientIniPath());
    settings.setString("Settings/locale", language);
}

void CSimpleAppManager::clearContent() {
    // The qualified name reaches the free function; unqualified it would find this member, which
    // takes no argument.
    Zevaz::cc::clearContent(contentFolderPath());
}

void CSimpleAppManager::checkInstallation() {
    Zevaz::cc::checkInstallation(contentFolderPath());
}

void CSimpleAppManager::initLogging() {
    try {
        const CStringUtf8 folder = m_applicationFolder + "logs";
        if (!kel::base::directoryExists(folder))
            kel::base::createDirectories(folder);
        auto& configurator = kel::base::config::CConfigurator::instance();
        configurator.registerItem("Logging subsystem", "/logging",
                                  &kel::base::logging::CLoggingManager::instance(), true, true);
        TiXmlDocument document;
        configurator.configure(kel::base::xml::CXmlParser::parse(
            document, kel::base::config::clientLoggingConfig(logFilePath())));
    } catch (const std::exception&) {
        // The program runs on without its log file.
    }
}

void CSimpleAppManager::loadStrings() {
    CGlobalStrings& strings = globalStrings();
    strings.load(contentFolderPath() + "strings.txt");
    {
        // The inner block releases the lock before initLocale works on the same strings object.
        // Languages are filtered by their texts first, so that the locale is chosen afterwards
        // from what remains.
        kel::base::system::CCriticalSectionLock hold(strings.lock);
        gui::keepLanguagesWithTexts(strings.bundle);
    }
    initLocale();
}

void CSimpleAppManager::loadFonts() {
    // Fonts need the GUI side of Qt; a program without it (tests, tools) has no text to draw.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QDirIterator entries(":/fonts", QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        // addApplicationFont returns -1 on failure. A font that does not load is logged and the
        // loop goes on with the rest.
        if (QFontDatabase::addApplicationFont(path) < 0)
            KEL_LOG_ERROR(s_log, fromQString(path), " couldn't be loaded.");
        else
            KEL_LOG_INFO(s_log, fromQString(path), " loaded.");
    }
}

void CSimpleAppManager::initSkins() {
    const CStringUtf8 content = contentFolderPath();
    // The lists are loaded before the selection, which also needs the language that loadStrings
    // has set.
    gui::loadSkinLists(content);
    gui::selectStartupSkins(content, globalStrings().currentQualifier(),
                            m_skins == ESkins::withTables);
}

void CSimpleAppManager::setOrientationCode(std::int32_t code) {
    m_orientation = code;
}

void CSimpleAppManager::setForcedOrientationCode(std::int32_t code) {
    m_forcedOrientation = code;
}

}  // namespace cc
}  // namespace Zevaz
