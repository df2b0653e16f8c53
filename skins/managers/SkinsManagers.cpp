/*
 * Chooses, loads and remembers the current skin of each kind. selectStoredSkin turns the saved
 * setting into a folder and passes it to setSkin, which points the provider at it and loads texts
 * and layout; saveSelection writes the choice back. Client-wide managers are singletons, while
 * table-side ones sit in registries by table key. The last method links a loader back to its
 * manager to find the matching background folder.
 */
#include "skins/managers/SkinsManagers.h"

#include <cstring>

#include "base/logging/Logger.h"
#include "base/text/Exceptions.h"
#include "services/settings/AppSettings.h"
#include "skins/services/Sounds.h"

namespace Zevaz::gui {

namespace {

kel::base::logging::CLogger s_log("GUI.SkinsManager");

// Whether path starts with base (followed by '/' when base ends with no separator),
// compared character by character.
bool liesInside(const CStringUtf8& path, const CStringUtf8& base) {
    // The added separator stops "C:/data2" from counting as inside "C:/data".
    CStringUtf8 prefix = base;
    if (!prefix.isEmpty() && !prefix.endsWith("/") && !prefix.endsWith("\\")) {
        prefix.append("/");
    }
    return path.startsWith(prefix);
}

}  // namespace

CStringUtf8 lastPathComponent(const CStringUtf8& path) {
    CStringUtf8 p = path.replaced(U'\\', U'/');
    // Trailing slashes go first, as otherwise the part after the last slash would be empty. A path
    // made only of slashes gives an empty name.
    while (p.endsWith("/")) {
        p = CStringUtf8(p.c_str(), p.byteSize() - 1);
    }
    const char* slash = std::strrchr(p.c_str(), '/');
    return slash == nullptr ? p : CStringUtf8(slash + 1);
}

// The loader receives pointers to m_provider and m_tags, so both must stay declared before it:
// they are then built earlier and destroyed later.
CSkinsManagerBase::CSkinsManagerBase(const CStringUtf8& settingsKey, const CStringUtf8& layoutFile)
    : m_loader(&m_provider, &m_tags), m_settingsKey(settingsKey), m_layoutFile(layoutFile) {}

CSkinsManagerBase::~CSkinsManagerBase() = default;

// Missing texts are tolerated, but an exception from loading the layout reaches the caller, and by
// then the root and the texts already belong to the new folder.
void CSkinsManagerBase::setSkin(const CStringUtf8& folder) {
    m_provider.setRoot(folder);
    try {
        m_strings.load(joinResPath(folder, "strings.txt"));
    } catch (const kel::base::EException&) {
        // A skin without texts of its own falls back to the global translations.
        kel::base::system::CCriticalSectionLock guard(m_strings.lock);
        m_strings.bundle.clear();
    }
    m_loader.loadDocument(joinResPath(folder, m_layoutFile));
}

void CSkinsManagerBase::saveSelection(const CStringUtf8& base) {
    const CStringUtf8 root = getSkinRoot();
    const std::size_t skip = base.length();
    // Cuts by length alone, so root must begin with base: "C:/data/" and
    // "C:/data/skins/client/blue" give "skins/client/blue". When nothing is left, the earlier
    // setting stays.
    const CStringUtf8 rel = root.length() > skip ? root.mid(skip, root.length() - skip) : "";
    if (!rel.isEmpty()) {
        Zevaz::cc::CAppSettings().setString(m_settingsKey, rel);
    }
}

void CSkinsManagerBase::selectStoredSkin(const CStringUtf8& base,
                                         const CStringUtf8& defaultFolder) {
    CStringUtf8 v = Zevaz::cc::CAppSettings().getString(m_settingsKey, "");
    if (v.isEmpty()) {
        v = defaultFolder;
    } else {
        // Settings are normally relative to base, and a full path inside base is also accepted.
        // The plain joining undoes the cut in saveSelection, so both need the same base.
        if (!liesInside(v, base)) {
            v = base + v;
        }
        // A stored choice must name a skin of this kind: a folder beside the default one.
        if (!isBelowFolder(joinResPath(defaultFolder, ".."), v)) {
            KEL_LOG_ERROR(s_log, "Stored skin ", m_settingsKey,
                          " lies outside its kind's folder; the default is used");
            v = defaultFolder;
        }
    }
    // Covers a skin removed since it was chosen. The default folder is not checked again, so if it
    // is broken, setSkin is what fails.
    if (!v.isEmpty() && !resFileExists(joinResPath(v, "res.xml"))) {
        v = defaultFolder;
    }
    setSkin(v);
}

void CSkinsManagerBase::setLanguage(const CStringUtf8& language) {
    m_strings.setQualifier(language);
}

CClientSkinsManager& CClientSkinsManager::instance() {
    static CClientSkinsManager manager;
    return manager;
}

// The base call comes first, so that the sounds are loaded once the new skin is in place.
void CClientSkinsManager::setSkin(const CStringUtf8& folder) {
    CSkinsManagerBase::setSkin(folder);
    Zevaz::cc::CSoundProvider::instance().loadSoundFiles();
}

CLoaderSkinsManager& CLoaderSkinsManager::instance() {
    static CLoaderSkinsManager manager;
    return manager;
}

CClientBackgroundSkinsManager& CClientBackgroundSkinsManager::instance() {
    static CClientBackgroundSkinsManager manager;
    return manager;
}

void CClientBackgroundSkinsManager::setSkin(const CStringUtf8& folder) {
    // loaded becomes true only after everything was read. After a failure the root may already
    // name the new folder, so users must test loaded first, as getBackgroundSkinFolder does.
    try {
        CSkinsManagerBase::setSkin(folder);
        loaded = true;
    } catch (const kel::base::EException& e) {
        KEL_LOG_WARN(s_log, "Client background skin not loaded: ", e.message());
        loaded = false;
    }
}

CClientTableSkinsManager& tableSkinsManagers() {
    static CClientTableSkinsManager registry(false);
    return registry;
}

CClientTableSkinsManager& chineseTableSkinsManagers() {
    static CClientTableSkinsManager registry(true);
    return registry;
}

CClientTableBackgroundSkinsManager& tableBackgroundSkinsManagers() {
    static CClientTableBackgroundSkinsManager registry;
    return registry;
}

CClientFeltSkinsManager& feltSkinsManagers() {
    static CClientFeltSkinsManager registry;
    return registry;
}

CClientCardsSkinsManager& cardsSkinsManagers() {
    static CClientCardsSkinsManager registry;
    return registry;
}

CClientCardBackSkinsManager& cardBackSkinsManagers() {
    static CClientCardBackSkinsManager registry;
    return registry;
}

bool chineseTableSkinsEnabled() {
    return false;
}

// ---- the background pictures that go with a loader's skin ----

bool CResLoader::getBackgroundSkinFolder(CStringUtf8& skinName, CStringUtf8& folder) const {
    CStringUtf8 name;
    CStringUtf8 dir;
    // The loader's address tells whose skin it is: the client's, or that of a table manager in one
    // of the two registries. A loader found in neither gets false, with both outputs untouched.
    if (this == &CClientSkinsManager::instance().resLoader()) {
        CClientBackgroundSkinsManager& backgrounds = CClientBackgroundSkinsManager::instance();
        if (!backgrounds.loaded) {
            return false;
        }
        name = backgrounds.getSkinRoot();
        dir = "client_backgrounds/";
        // The skin's own background folder is preferred; otherwise the path climbs three levels to
        // a shared one.
        if (!resDirExists(fullPath(dir))) {
            dir = "../../../client_backgrounds";
        }
    } else {
        const CTableSkinsManager* owner = nullptr;
        for (CClientTableSkinsManager* registry :
             {&tableSkinsManagers(), &chineseTableSkinsManagers()}) {
            for (CTableSkinsManager* m : registry->allManagers()) {
                if (&m->resLoader() == this) {
                    owner = m;
                }
            }
            if (owner != nullptr) {
                break;
            }
        }
        if (owner == nullptr) {
            return false;
        }
        // Creating first ensures that getManager returns this table's own manager and not the
        // default under key 0. An existing manager is kept.
        tableBackgroundSkinsManagers().createManager(owner->key);
        name = tableBackgroundSkinsManagers().getManager(owner->key)->getSkinRoot();
        dir = "table_backgrounds/";
        if (!resDirExists(fullPath(dir))) {
            dir = "../../../table_backgrounds";
        }
    }
    if (!dir.endsWith("/")) {
        dir.append("/");  // desktop layouts: no "_mobile" folders
    }
    // Only the folder name is carried over: a background in ".../table_background/blue" selects
    // "blue" inside dir, or "base" when dir has no such folder.
    name = lastPathComponent(name);
    if (name != "base" && !resDirExists(fullPath(dir + name))) {
        name = "base";
    }
    skinName = name;
    folder = dir;
    return true;
}

}  // namespace Zevaz::gui
