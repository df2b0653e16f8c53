/*
 * Finds the skin node that lays out an info panel embedded in a tab, and shifts such a panel to
 * the corner of a given rectangle.
 */
#include "tournaments/tabs/EmbeddedInfoPanels.h"

using kel::base::CStringUtf8;

namespace Zevaz::forms {

CStringUtf8 embeddedInfoPanelPath(const gui::CResLoader& loader, const CStringUtf8& hostPath,
                                  const char* elementName, std::int32_t lobbyState) {
    const CStringUtf8 qualifier = tournamentLobbyStateQualifier(lobbyState);
    // The parent: the host path cut before its last "/", unless that "/" is its first one.
    CStringUtf8 parent = hostPath;
    const std::string text = hostPath.toStdString<char>();
    const std::size_t slash = text.rfind('/');
    if (slash != std::string::npos && slash > 0)
        parent = CStringUtf8(text.c_str(), slash);
    // The order decides: the host's own nodes beat its parent's, and within each a state-specific
    // node beats the plain one. For "/a/b" the parent is "/a"; for "/a" the slash is at 0, so the
    // parent stays "/a" and the last two candidates repeat the first two.
    const CStringUtf8 candidates[] = {hostPath + elementName + qualifier, hostPath + elementName,
                                      parent + elementName + qualifier, parent + elementName};
    for (const CStringUtf8& candidate : candidates)
        if (loader.hasNode(candidate))
            return candidate;
    return {};
}

void movePanelEdgesTo(gui::IZevazPanel& panel, const scl::CPosition& rect) {
    scl::CPosition current = panel.position();
    const int dx = rect.left() - current.left();
    const int dy = rect.top() - current.top();
    if (dx == 0 && dy == 0)
        return;
    current.x += dx;
    current.y += dy;
    panel.setPosition(current);
}

}  // namespace Zevaz::forms
