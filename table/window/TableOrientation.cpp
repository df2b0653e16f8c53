// The table window's orientation.

#include "table/window/TableOrientation.h"

#include "table/gamedata/GameDataHelperBase.h"

namespace Zevaz::gui {

int CTableOrientation::layoutOrientationFor(int screen) const {
    CGameDataHelperBase* helper = m_links.gameData();
    if (!helper)
        return kLandscape;
    bool portrait = false;
    // Only the flag is wanted; the returned path is ignored. Screen 1 gives 1 if the skin has a
    // portrait layout, otherwise 2.
    helper->getLayoutPath(m_links.loader(), kPortrait, &portrait);
    return portrait && screen == kPortrait ? kPortrait : kLandscape;
}

bool CTableOrientation::onScreenTurned(int screen) {
    if (!m_links.inFront() || m_links.locked())
        return false;
    const int wanted = layoutOrientationFor(screen);
    if (wanted == m_links.orientation())
        return false;
    m_links.waitCursor(true);
    m_links.setOrientation(wanted);
    if (!m_links.relayOut())
        return true;
    // Reached only after a successful layout, so a failed one is not remembered.
    m_links.remember(wanted);
    m_links.waitCursor(false);
    m_links.fitViewNowAndLater();
    return true;
}

bool CTableOrientation::onActivated(int screen) {
    const int current = m_links.orientation();
    // A current orientation of 0 is left alone. A landscape window on a portrait screen goes on to
    // onScreenTurned, which still returns false if the skin lacks portrait.
    if (current == 0 || m_links.locked() || screen == current)
        return false;
    return onScreenTurned(screen);
}

}  // namespace Zevaz::gui
