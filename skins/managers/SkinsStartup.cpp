/*
 * Loads the seven skin lists from the content folder, then puts the startup skin of each kind in
 * place. loadSkinLists goes first, as selectStartupSkins hands the default path of each kind's
 * list to the manager that picks the skin. The client and its background are single instances,
 * while the table-side kinds use managers created here under key 0.
 */
#include "skins/managers/SkinsStartup.h"

#include "skins/managers/SkinsList.h"
#include "skins/managers/SkinsManagers.h"

namespace Zevaz::gui {

void loadSkinLists(const CStringUtf8& contentFolder) {
    for (CSkinsList* list :
         {&clientSkinsList(), &clientBackgroundSkinsList(), &tableSkinsList(),
          &tableBackgroundSkinsList(), &feltSkinsList(), &cardsSkinsList(), &cardBackSkinsList()}) {
        list->load(contentFolder);
    }
}

void selectStartupSkins(const CStringUtf8& contentFolder, const CStringUtf8& language,
                        bool withTables) {
    CClientSkinsManager& client = CClientSkinsManager::instance();
    client.selectStoredSkin(contentFolder, clientSkinsList().defaultSkinPath());
    CClientBackgroundSkinsManager& background = CClientBackgroundSkinsManager::instance();
    background.selectStoredSkin(contentFolder, clientBackgroundSkinsList().defaultSkinPath());
    client.setLanguage(language);
    background.setLanguage(language);
    if (!withTables) {
        return;
    }
    // The table-side kinds go through three passes: create, select, set the language. The select
    // pass dereferences getManager(0) straight away, so key 0 has to be created in this pass
    // first.
    tableSkinsManagers().createManager(0);
    if (chineseTableSkinsEnabled()) {
        chineseTableSkinsManagers().createManager(0);
    }
    tableBackgroundSkinsManagers().createManager(0);
    feltSkinsManagers().createManager(0);
    cardsSkinsManagers().createManager(0);
    cardBackSkinsManagers().createManager(0);
    tableSkinsManagers().getManager(0)->selectStoredSkin(contentFolder,
                                                         tableSkinsList().defaultSkinPath());
    // The Chinese table managers have no list of their own here: their default comes from
    // tableSkinsList. The condition must answer as it did in the create pass, since getManager(0)
    // relies on it.
    if (chineseTableSkinsEnabled()) {
        chineseTableSkinsManagers().getManager(0)->selectStoredSkin(
            contentFolder, tableSkinsList().defaultSkinPath());
    }
    tableBackgroundSkinsManagers().getManager(0)->selectStoredSkin(
        contentFolder, tableBackgroundSkinsList().defaultSkinPath());
    feltSkinsManagers().getManager(0)->selectStoredSkin(contentFolder,
                                                        feltSkinsList().defaultSkinPath());
    cardsSkinsManagers().getManager(0)->selectStoredSkin(contentFolder,
                                                         cardsSkinsList().defaultSkinPath());
    cardBackSkinsManagers().getManager(0)->selectStoredSkin(contentFolder,
                                                            cardBackSkinsList().defaultSkinPath());
    tableSkinsManagers().setLanguageForAll(language);
    if (chineseTableSkinsEnabled()) {
        chineseTableSkinsManagers().setLanguageForAll(language);
    }
    tableBackgroundSkinsManagers().setLanguageForAll(language);
    feltSkinsManagers().setLanguageForAll(language);
    cardsSkinsManagers().setLanguageForAll(language);
    cardBackSkinsManagers().setLanguageForAll(language);
}

}  // namespace Zevaz::gui
