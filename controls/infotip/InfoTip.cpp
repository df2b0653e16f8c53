/*
 * Makes a tip panel out of a static text control. Creation passes through the static's own
 * createControl and leaves the panel hidden; a later setPosition both places and shows it. The
 * margins from tipMargins are used twice, on the label and in textSize, and the two must agree or
 * the text will not fit its panel.
 */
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
    if (!look())
        tipFont.setColor(wordFromColor(QToolTip::palette().color(QPalette::ToolTipText)));
    CWidgetStatic::createControl(parent, position, text, tipFont, flags, id);
    if (!isCreated()) {
        return;
    }
    m_position.vAnchor = 1;
    m_originalPosition.vAnchor = 1;
    show(false);
    if (QtCustomLabel* l = label()) {
        const CMargins m = tipMargins();
        l->setContentsMargins(m.left, m.top, m.right, m.bottom);
    }
}

template <class Static>
void CInfoTipImpl<Static>::setPosition(const CPosition& p) {
    Static::setPosition(p);
    this->show(true);
}

template <class Static>
void CInfoTipImpl<Static>::setText(const CStringUtf8& text) {
    Static::setText(text);
    // Tested on m_displayText, so the base setText has to run first.
    const int anchor = hasLineFeed(this->m_displayText) ? 0 : 1;
    this->m_position.hAnchor = anchor;
    this->m_originalPosition.hAnchor = anchor;
    this->refresh();
}

template <class Static>
CSize CInfoTipImpl<Static>::textSize(const CStringUtf8& text, int maxWidth,
                                     const CFontInfo* /*font*/) const {
    // The margins are added to the measured text: 100 by 16 becomes 114 by 26 with kMargins, or
    // 136 by 36 with a look.
    const CSize size = this->measureText(text, maxWidth, &this->font());
    const CMargins m = this->tipMargins();
    return {size.w + m.left + m.right, size.h + m.top + m.bottom};
}

template class CInfoTipImpl<CWidgetStatic>;

}  // namespace Zevaz::scl
