/*
 * Works out which layout node a table panel uses and gives table panels shared rules for closing
 * and orientation. A path is the base, then "_vertical" if it applies, then the Chinese and phone
 * suffixes. CTablePanelLayoutPath fixes the override and the Chinese choice in set, and path
 * combines them with the current orientation and phone flag.
 */
#include "table/panels/chat/TablePanelPaths.h"

#include "skins/loader/ResLoader.h"
#include "table/gamedata/GameDataHelper.h"

namespace Zevaz::gui {

using kel::base::CStringUtf8;

CStringUtf8 tablePanelLayoutPath(const CStringUtf8& base, const CStringUtf8& suffix,
                                 int orientation, const CResLoader& res) {
    // The node is tested with its suffix, so a skin with just the plain vertical variant falls
    // back to base + suffix, which is returned untested.
    if (orientation == 1 && res.hasNode(base + "_vertical" + suffix))
        return base + "_vertical" + suffix;
    return base + suffix;
}

CStringUtf8 tablePanelSuffix(bool chinese, const CGameDataHelperBase* gameData) {
    CStringUtf8 suffix;
    if (chinese)
        suffix.append("_chinese");
    if (gameData && gameData->phoneLayout)
        suffix.append("_xphone");
    return suffix;
}

bool tablePanelChineseLayout(const CGameDataHelperBase* gameData, int orientation,
                             const CResLoader& res, const CStringUtf8& base) {
    // The cast also gives null for null game data, so the answer is then false.
    const auto* poker = dynamic_cast<const CGameDataHelper*>(gameData);
    return poker && poker->hasChineseLayout(orientation, res, base);
}

void CTablePanelLayoutPath::set(const CStringUtf8& override, const CGameDataHelperBase* gameData,
                                int orientation, const CResLoader& res) {
    m_override = override;
    m_chinese = override.isEmpty() && tablePanelChineseLayout(gameData, orientation, res, m_base);
}

CStringUtf8 CTablePanelLayoutPath::path(const CGameDataHelperBase* gameData, int orientation,
                                        const CResLoader& res) const {
    if (!m_override.isEmpty())
        return m_override;
    return tablePanelLayoutPath(m_base, tablePanelSuffix(m_chinese, gameData), orientation, res);
}

bool tablePanelClosesForGood(CWidgetZevazPanel& panel, int code) {
    if (code == -1)
        return true;
    panel.PostWillShowHide(false);
    panel.show(false);
    if (CZevazDialogsHolder* holder = panel.ownerHolder()) {
        // The key is taken once so that both calls use the same one. Registering again right after
        // the holder has heard the result keeps the hidden panel known to it.
        const CStringUtf8 key = panel.getLayoutPath();
        holder->unregisterZevazDialog(&panel, key, code);
        holder->registerZevazDialog(&panel, key);
    }
    return false;
}

void copyOrientation(scl::IForm& form, IZevazDialog* owner) {
    if (auto* ownerForm = dynamic_cast<scl::IForm*>(owner))
        form.setOrientation(ownerForm->orientation());
}

}  // namespace Zevaz::gui
