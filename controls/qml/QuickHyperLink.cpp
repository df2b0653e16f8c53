/*
 * Creates the hosted label for a QML hyperlink, switches it to rich text before the shared link
 * code fills it in, and takes its style rule from the link's current font, so the rule changes
 * when that font does.
 */
#include "controls/qml/QuickHyperLink.h"

#include <QQuickItem>

namespace Zevaz::scl {

void CQuickHyperLink::createControl(IWindow* parent, const CPosition& position,
                                    const CStringUtf8& text, const CStringUtf8& url,
                                    const CFontInfo& font, const CFontInfo& hoverFont, int flags,
                                    int id) {
    if (!createHostedItem(parent, flags | kLinkFlag, id, std::make_unique<QtQuickLabel>(this))) {
        return;
    }
    item()->setProperty("textFormat", static_cast<int>(Qt::RichText));
    finishLinkCreation(position, text, url, font, hoverFont);
    relayout();
    applyText(CStringUtf8());
}

QString CQuickHyperLink::updateStyleAlias() {
    return linkStyle(currentLinkFont());
}

}  // namespace Zevaz::scl
