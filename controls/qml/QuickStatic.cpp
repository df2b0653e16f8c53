/*
 * Shows a static's text and state image in a QML label and sends the label's mouse and link calls
 * back to the owning control. The item is created first, then placed, laid out and given its text,
 * because cutting the text to fit reads the item's width. A hyperlink and a plain static share one
 * host class, which branches on whether its owner is a hyperlink. The methods that touch the item
 * test it for null, so they do nothing before creation or after the item is gone.
 */
#include "controls/qml/QuickStatic.h"

#include <QQuickItem>
#include <QSignalBlocker>

#include "controls/hyperlink/ExternalUrl.h"
#include "controls/hyperlink/HyperLink.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

void CQuickStatic::createControl(IWindow* parent, const CPosition& position,
                                 const CStringUtf8& text, const CFontInfo& font, int flags,
                                 int id) {
    // Without an item there is nothing to place or fill, so a failed creation ends here and leaves
    // the control uncreated.
    if (!createHostedItem(parent, flags, id, std::make_unique<QtQuickLabel>(this))) {
        return;
    }
    finishCreation(position, text, font);
    relayout();
    applyText(CStringUtf8());
}

bool CQuickStatic::wordWrap() const {
    QQuickItem* i = item();
    if (i == nullptr) {
        return false;
    }
    const QVariant mode = i->property("wrapMode");
    // In QML the value 0 means no wrapping. An item that lacks the property gives an invalid
    // variant, which counts as not wrapping.
    return mode.isValid() && mode.toInt() != 0;
}

void CQuickStatic::setRect(const CPosition& rect) {
    CStaticImpl<CQuickControl>::setRect(rect);
    applyText(CStringUtf8());  // elided again for the new width
}

void CQuickStatic::detach() {
    if (isCreated() && m_host) {
        m_host->releaseItem();
        dropHost();
    }
    CStaticImpl<CQuickControl>::detach();
}

// The argument is ignored: the text comes from m_displayText, so callers pass an empty string just
// to have the label refreshed.
void CQuickStatic::applyText(const CStringUtf8& /*text*/) {
    QQuickItem* i = item();
    if (i == nullptr) {
        return;
    }
    // Keeps the item's own signals quiet until the method returns, while its text is replaced.
    const QSignalBlocker blocker(i);
    if (m_characterImages != nullptr) {
        QtQuickControl::setItemText(i, CStringUtf8());
        return;
    }
    CStringUtf8 shown = m_displayText;
    // A multi-line text wraps; a single line is elided to the label's width.
    if (!wordWrap() && !hasLineFeed(shown) && i->property("textFormat").toInt() != Qt::RichText &&
        !isAdjustFont()) {
        // The width is cut to whole pixels, so 99.8 counts as 99 and the text is never measured
        // for more room than the label has.
        shown = fromQString(elideText(toQString(shown), font(), static_cast<int>(i->width()),
                                      Qt::TextShowMnemonic));
    }
    QtQuickControl::setItemText(i, shown);
}

void CQuickStatic::relayout() {
    CStaticImpl<CQuickControl>::relayout();
    QQuickItem* i = item();
    if (i == nullptr) {
        return;
    }
    const CMargins m = textMargins();
    setItemPaddings(i, m);
    const CPosition& p = position();
    i->setProperty("horizontalAlignment", quickHAlignment(p.hAnchor));
    i->setProperty("verticalAlignment", quickVAlignment(p.vAnchor));
}

// The cast looks at the owner's real type, so the owner must be fully constructed. That holds
// because createControl makes the host, not the constructor.
QtQuickLabel::QtQuickLabel(IStatic* owner)
    : QtQuickControl(&owner->control()),
      m_static(owner),
      m_hyperLink(dynamic_cast<IHyperLink*>(owner)) {}

bool QtQuickLabel::createItem(QObject* parent) {
    if (!createKindItem(parent)) {
        return false;
    }
    // A plain label neither reports hovering nor keeps link clicks from its text.
    if (m_hyperLink == nullptr) {
        // Deleting null does nothing, so a label without this child needs no test.
        delete findItemChild("mouseArea");
    }
    return true;
}

void QtQuickLabel::updateImage() {
    QQuickItem* bg = backgroundItem();
    if (bg == nullptr) {
        return;
    }
    // Cleared first, so a control whose images were taken away does not keep showing the old one.
    bg->setProperty("source", QUrl());
    const CImageMatrix& images = m_static->images();
    if (images.isEmpty()) {
        return;
    }
    const CImage picture =
        fitImageToControl(images.cellAt(m_static->imageColumn(), m_static->imageRow()));
    showImage(bg, "bg", picture);
}

// The first taker wins: a hyperlink handles the click itself and ignores the link's address, then
// the event sink may claim it by returning true, and only an unclaimed link is opened externally.
void QtQuickLabel::onLinkClicked(const QString& link) {
    if (m_item.isNull()) {
        return;
    }
    if (m_hyperLink != nullptr) {
        m_hyperLink->click();
        return;
    }
    IStaticEvents* sink = m_static->events();
    if (sink != nullptr && sink->onStaticLinkActivated(m_static, fromQString(link))) {
        return;
    }
    openExternalUrl(fromQString(link));
}

void QtQuickLabel::onMouseEnter() {
    hover(true);
}

void QtQuickLabel::onMouseLeave() {
    hover(false);
}

void QtQuickLabel::hover(bool on) {
    if (m_item.isNull() || m_hyperLink == nullptr) {
        return;
    }
    m_hyperLink->updateHoverFont(on);
    // The font change does not depend on the mouse area; without that child only the cursor stays
    // as it was.
    if (QObject* area = findItemChild("mouseArea")) {
        area->setProperty("cursorShape",
                          static_cast<int>(on ? Qt::PointingHandCursor : Qt::ArrowCursor));
    }
}

// The click is reported on the press; the release handler is empty.
void QtQuickLabel::onMousePress() {
    if (!m_item.isNull()) {
        m_static->notifyClicked();
    }
}

}  // namespace Zevaz::scl
