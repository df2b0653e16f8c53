#include "controls/infotip/InfoTip.h"

#include <QToolTip>

#include "controls/static/QtCustomLabel.h"

namespace Zevaz::scl {

std::unique_ptr<IInfoTip> IInfoTip::create(int kind) {
    if (kind == IWindow::Widget) {
        return std::make_unique<CWidgetInfoTip>();
    }
    return nullptr;
}

void CWidgetInfoTip::createControl(IWindow* parent, const CPosition& position,
                                   const CStringUtf8& text, const CFontInfo& font, int flags,
                                   int id) {
    CFontInfo tipFont = font;
    tipFont.setColor(wordFromColor(QToolTip::palette().color(QPalette::ToolTipText)));
    CWidgetStatic::createControl(parent, position, text, tipFont, flags, id);
    if (!isCreated()) {
        return;
    }
    m_position.vAnchor = 1;
    m_originalPosition.vAnchor = 1;
    show(false);
    if (QtCustomLabel* l = label()) {
        l->setContentsMargins(kMargins.left, kMargins.top, kMargins.right, kMargins.bottom);
    }
}

void CWidgetInfoTip::setPosition(const CPosition& p) {
    CWidgetStatic::setPosition(p);
    show(true);
}

void CWidgetInfoTip::setText(const CStringUtf8& text) {
    CWidgetStatic::setText(text);
    const int anchor = hasLineFeed(m_displayText) ? 0 : 1;
    m_position.hAnchor = anchor;
    m_originalPosition.hAnchor = anchor;
    refresh();
}

CSize CWidgetInfoTip::textSize(const CStringUtf8& text, int maxWidth,
                               const CFontInfo* /*font*/) const {
    const CSize size = measureText(text, maxWidth, &font());
    return {size.w + kMargins.left + kMargins.right, size.h + kMargins.top + kMargins.bottom};
}

}  // namespace Zevaz::scl
