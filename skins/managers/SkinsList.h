#pragma once

#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"

class CStringBundle;

namespace Zevaz::gui {

using kel::base::CStringUtf8;

// One installed skin.
struct CSkinInfo {
    CStringUtf8 path;
    CStringUtf8 title;
    CStringUtf8 setup;
};

// The installed skins of one kind: the folders under content/skins/<kind> that have a
// description.xml, "base" first, the others in byte order of their paths.
class CSkinsList {
public:
    explicit CSkinsList(const CStringUtf8& kind);

    void load(const CStringUtf8& dataRoot);
    void reload();
    CStringUtf8 defaultSkinPath() const;
    CStringUtf8 folderPath() const;
    bool containsPath(const CStringUtf8& path) const;
    int findSkinIndex(const CStringUtf8& path) const;

    const std::vector<CSkinInfo>& skins() const { return m_skins; }

private:
    void addSkin(const CStringUtf8& folder);

    std::vector<CSkinInfo> m_skins;
    CStringUtf8 m_dataRoot;
    CStringUtf8 m_folder;
    CStringUtf8 m_defaultName = "base";
};

bool hasResXml(const CStringUtf8& folder);

CSkinsList& clientSkinsList();
CSkinsList& clientBackgroundSkinsList();
CSkinsList& tableSkinsList();
CSkinsList& tableBackgroundSkinsList();
CSkinsList& feltSkinsList();
CSkinsList& cardsSkinsList();
CSkinsList& cardBackSkinsList();

// The interface languages: (translation key of the name, code); English has no code.
using LanguageRows = std::vector<std::pair<CStringUtf8, CStringUtf8>>;
// Every language the program knows, in menu order.
const LanguageRows& allLanguageNameKeys();
// The languages offered to the player: all of them until keepLanguagesWithTexts trims the table.
const LanguageRows& languageNameKeys();

// The program's texts mark each language they hold with this key and the language's code
// ("K.de"); the bare key stands for English.
inline constexpr const char kLanguageMarkerKey[] = "K";
// Trims the offered languages to English and those the texts mark, keeping their order.
void keepLanguagesWithTexts(const CStringBundle& texts);

}  // namespace Zevaz::gui
