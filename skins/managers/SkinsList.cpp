/*
 * Finds the installed skins of each kind by scanning its folder under the data root, and keeps the
 * table of interface languages on offer. A list is empty until load has run; load also remembers
 * the root that reload and the path methods rely on. The lists and the language table are
 * function-local statics shared by the whole program.
 */
#include "skins/managers/SkinsList.h"

#include <tinyxml.h>
#include <QDir>
#include <algorithm>
#include <cstring>
#include <string>

#include "base/logging/Logger.h"
#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"
#include "config/strings/StringBundle.h"
#include "services/common/QtText.h"
#include "skins/providers/ResDataProvider.h"

namespace Zevaz::gui {

namespace {
kel::base::logging::CLogger s_log("Skins.List");
}  // namespace

using Zevaz::cc::fromQString;
using Zevaz::cc::toQString;

CSkinsList::CSkinsList(const CStringUtf8& kind) : m_folder(joinResPath("skins", kind)) {}

void CSkinsList::load(const CStringUtf8& dataRoot) {
    m_skins.clear();
    m_dataRoot = dataRoot;
    const CStringUtf8 dir = joinResPath(folderPath(), "");
    const QDir folder(toQString(dir));
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort)) {
        addSkin(joinResPath(dir, fromQString(name)));
    }
    const CStringUtf8 suffix = "/" + m_defaultName;
    // The slash in the suffix makes the whole folder name count: ".../base" goes first, but
    // ".../database" is sorted with the rest.
    std::sort(m_skins.begin(), m_skins.end(), [&suffix](const CSkinInfo& a, const CSkinInfo& b) {
        const bool aDefault = a.path.endsWith(suffix);
        const bool bDefault = b.path.endsWith(suffix);
        if (aDefault != bDefault) {
            return aDefault;
        }
        return std::strcmp(a.path.c_str(), b.path.c_str()) < 0;
    });
}

// The argument is a reference to m_dataRoot itself, so load must not clear that member before
// assigning from it.
void CSkinsList::reload() {
    load(m_dataRoot);
}

// A folder without description.xml is passed over silently. The title and setup source come from
// that file, but the stored path is the folder as it was joined, which is what the sort and
// findSkinIndex compare.
void CSkinsList::addSkin(const CStringUtf8& folder) {
    const CStringUtf8 desc = joinResPath(folder, "description.xml");
    if (!resFileExists(desc)) {
        return;
    }
    // Read as the layout document is: a description cut short or grown meanwhile throws.
    TiXmlDocument document;
    const kel::base::xml::CXmlElem root =
        kel::base::xml::CXmlParser::parse(document, readSkinDocumentFile(desc));
    const kel::base::xml::CXmlElem title = root.child("title");
    const kel::base::xml::CXmlElem setup = root.child("setup");
    const CStringUtf8 src = kel::base::xml::xmlNodeText(setup.attribute("src"));
    const CStringUtf8 value = kel::base::xml::xmlNodeText(title.attribute("value"));
    m_skins.push_back(CSkinInfo{folder, value, src});
}

CStringUtf8 CSkinsList::defaultSkinPath() const {
    return joinResPath(folderPath(), m_defaultName);
}

CStringUtf8 CSkinsList::folderPath() const {
    return joinResPath(m_dataRoot, m_folder);
}

// The closing slash keeps sibling kinds apart: without it, a path in "skins/client_background"
// would count as lying in "skins/client". The kind's folder itself, written without a slash, is
// not contained.
bool CSkinsList::containsPath(const CStringUtf8& path) const {
    CStringUtf8 prefix = folderPath();
    if (!prefix.endsWith("/")) {
        prefix.append("/");
    }
    return path.startsWith(prefix);
}

// Ignores letter case, unlike containsPath, and returns -1 when no skin has this path.
int CSkinsList::findSkinIndex(const CStringUtf8& path) const {
    const CStringUtf8 wanted = path.toLower();
    for (std::size_t i = 0; i < m_skins.size(); ++i) {
        if (m_skins[i].path.toLower() == wanted) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool hasResXml(const CStringUtf8& folder) {
    return resFileExists(joinResPath(folder, "res.xml"));
}

// Each generated function creates its list on the first call and returns the same one afterwards.
// Creating it reads nothing from disk.
#define VZ_SKINS_LIST(function, kind) \
    CSkinsList& function() {          \
        static CSkinsList list(kind); \
        return list;                  \
    }

VZ_SKINS_LIST(clientSkinsList, "client")
VZ_SKINS_LIST(clientBackgroundSkinsList, "client_background")
VZ_SKINS_LIST(tableSkinsList, "table")
VZ_SKINS_LIST(tableBackgroundSkinsList, "table_background")
VZ_SKINS_LIST(feltSkinsList, "felt")
VZ_SKINS_LIST(cardsSkinsList, "cards")
VZ_SKINS_LIST(cardBackSkinsList, "card_back")

#undef VZ_SKINS_LIST

const LanguageRows& allLanguageNameKeys() {
    static const LanguageRows table = {{"language.english", ""},    {"language.russian", "ru"},
                                       {"language.georgian", "ge"}, {"language.czech", "cz"},
                                       {"language.deutsch", "de"},  {"language.spainish", "es"},
                                       {"language.italian", "it"},  {"language.portuguese", "pt"},
                                       {"language.malay", "ms"},    {"language.china", "zh"}};
    return table;
}

namespace {

// The working copy starts as the full table, so all languages are on offer until
// keepLanguagesWithTexts replaces it.
LanguageRows& languageTable() {
    static LanguageRows table = allLanguageNameKeys();
    return table;
}

}  // namespace

const LanguageRows& languageNameKeys() {
    return languageTable();
}

// Filters the full table and not the current one, so a later call with other texts can bring back
// a language dropped earlier.
void keepLanguagesWithTexts(const CStringBundle& texts) {
    LanguageRows kept;
    for (const auto& row : allLanguageNameKeys()) {
        // English is what every missing text falls back to: it always stays.
        if (row.second.isEmpty() ||
            texts.contains(CStringUtf8(kLanguageMarkerKey) + "." + row.second, "")) {
            kept.push_back(row);
            continue;
        }
        // Texts of the language without its mark: a translation left out by a slip, said so.
        const std::string suffix = std::string(".") + row.second.c_str();
        // A key counts only if something stands before the suffix: "menu.exit.de" shows German
        // texts, a bare ".de" doesn't. The search only decides whether to warn; the language is
        // dropped either way.
        const auto& keys = texts.keys();
        if (std::any_of(keys.begin(), keys.end(), [&suffix](const CStringUtf8& key) {
                const std::string name = key.c_str();
                return name.size() > suffix.size() &&
                       name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
            }))
            KEL_LOG_WARN(s_log, "Texts of language \"", row.second, "\" without their mark \"",
                         kLanguageMarkerKey, ".", row.second, "\": the language is not offered");
    }
    // The table object stays the same, so references from languageNameKeys see the new rows, but
    // iterators and references to single rows become invalid.
    languageTable() = std::move(kept);
}

}  // namespace Zevaz::gui
