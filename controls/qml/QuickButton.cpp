/*
 * Implements a push button on a QML item. CQuickButton holds the settings and reads or writes the
 * item's properties, while its host QtQuickButton receives the item's mouse and click events,
 * picks the image row and reports clicks. State changes end in relayout, which refreshes margins,
 * text alignment and pictures together. For a hold-to-click button the existence of m_pressTimer
 * is the shared state: it means that the current press has not been reported yet.
 */
#include "controls/qml/QuickButton.h"

#include <QMetaObject>
#include <QQuickItem>

#include "controls/button/QtImageButton.h"
#include "controls/form/Form.h"
#include "controls/text/QtText.h"
#include "datamodel/dispatch/RequestNotices.h"

namespace Zevaz::scl {

CQuickButton::CQuickButton(IButtonEvents* events, bool holdToClick, bool adjustWidth) {
    m_events = events;
    m_holdToClick = holdToClick;
    m_adjustWidth = adjustWidth;
}

QtQuickButton* CQuickButton::buttonHost() const {
    return static_cast<QtQuickButton*>(m_host.get());
}

void CQuickButton::createControl(IWindow* parent, const CPosition& position,
                                 const CStringUtf8& text, const CFontInfo& font, int flags, int id,
                                 const CFontInfo* altFont) {
    m_noImage = m_images.isEmpty();
    // The state is read while the previous item is still in place; makeItem then brings in the new
    // one, and recreate puts the state back.
    CControlState state = saveState(flags);
    if (!makeItem(parent, std::make_unique<QtQuickButton>(this))) {
        return;
    }
    if (!text.isEmpty()) {
        buttonHost()->setTextWithContent(displayText(text));
    }
    recreate(m_host->item(), id, state);
    if (isCreated()) {
        finishCreation(position, text, font, altFont);
        relayout();
    }
}

bool CQuickButton::isDown() const {
    // Reads "pressed" and not "down", because onPressed sets "down" to false on a hold-to-click
    // button that is still being pressed.
    QQuickItem* i = item();
    return i != nullptr && i->property("pressed").toBool();
}

void CQuickButton::setDown(bool on) {
    if (QQuickItem* i = item()) {
        i->setProperty("down", on);
        relayout();
    }
}

bool CQuickButton::isCheckable() const {
    QQuickItem* i = item();
    return i != nullptr && i->property("checkable").toBool();
}

void CQuickButton::setCheckable(bool on) {
    if (QQuickItem* i = item()) {
        i->setProperty("checkable", on);
    }
}

bool CQuickButton::isChecked() const {
    QQuickItem* i = item();
    return i != nullptr && i->property("checked").toBool();
}

void CQuickButton::setChecked(bool on) {
    if (QQuickItem* i = item()) {
        i->setProperty("checked", on);
        relayout();
    }
}

void CQuickButton::click() {
    QQuickItem* i = item();
    if (i != nullptr && isEnabled()) {
        // The item's own signal runs its QML handler, which reports the click.
        QMetaObject::invokeMethod(i, "clicked", Qt::DirectConnection);
    }
}

// The alternative font goes with any image row but the first. A button without images has row 0
// throughout, so it keeps its normal font.
bool CQuickButton::isAltFontActive() const {
    return buttonHost() != nullptr && isCreated() && buttonHost()->imageRow() > 0;
}

void CQuickButton::getText(CStringUtf8& text) const {
    if (QQuickItem* i = item()) {
        text = fromQString(i->property("text").toString());
    }
}

void CQuickButton::applyText(const CStringUtf8& text) {
    if (QtQuickButton* h = buttonHost()) {
        h->setTextWithContent(text);
    }
}

void CQuickButton::relayout() {
    CButtonImpl<CQuickControl>::relayout();
    QQuickItem* i = item();
    if (i == nullptr) {
        return;
    }
    CMargins m = textMargins();
    // Without margins of its own the text is kept 5 pixels off both sides, but only if that leaves
    // room: a 60 pixel button has 50 for its text, while one of 10 pixels or less gets no padding.
    if (m == CMargins() && getClientRect().w > 10) {
        m.left = 5;
        m.right = 5;
    }
    setItemPaddings(i, m);
    if (QQuickItem* content = m_host->propertyItem("contentItem")) {
        content->setProperty("horizontalAlignment", quickHAlignment(m_hAlign));
        content->setProperty("verticalAlignment", quickVAlignment(m_vAlign));
        content->setProperty("color", i->property("color"));
    }
    // Comes last and chooses the row anew, which is why callers use relayout after any change that
    // may show in the picture.
    m_host->updateImage();
}

QtQuickButton::QtQuickButton(CQuickButton* owner) : QtQuickControl(owner), m_button(owner) {}

QtQuickButton::~QtQuickButton() {
    dropPressTimer();
}

// Leaves m_pressTimer null, which the click handlers read as no press waiting to be reported.
void QtQuickButton::dropPressTimer() {
    if (m_pressTimer) {
        m_pressTimer->stop();
        // The timer may be the sender of the running slot.
        m_pressTimer.release()->deleteLater();
    }
}

int QtQuickButton::imageRow() const {
    if (m_button->noImage()) {
        return 0;
    }
    return buttonImageRow(*m_button, isPressTimerRunning());
}

void QtQuickButton::updateImage() {
    QQuickItem* i = m_item.data();
    QQuickItem* bg = backgroundItem();
    if (m_button->noImage() || i == nullptr || bg == nullptr) {
        return;
    }
    // Emptying the source first makes the next picture a change for the item even when the row is
    // the same as before.
    bg->setProperty("source", QUrl());
    const int row = imageRow();
    const int style = m_button->flags();
    // Fading stands in for a disabled picture. A disabled button with neither style flag is drawn
    // at kDisabledOpacity; with either flag it stays at 1.0.
    const bool faded = !m_button->isEnabled() && (style & kButtonDisabledImage) == 0 &&
                       (style & kButtonSingleImage) == 0;
    i->setOpacity(faded ? kDisabledOpacity : 1.0);
    showImage(bg, CStringUtf8(std::to_string(row).c_str()), m_button->images().cellAt(0, row));
    const CImageMatrix& icons = m_button->iconImages();
    QQuickItem* indicator = propertyItem("indicator");
    if (icons.isEmpty() || indicator == nullptr) {
        return;
    }
    const CImage& icon = icons.cellAt(0, row);
    // The prefix keeps the two pictures of a row apart: row 2 is "2" for the background and "i_2"
    // for the icon.
    showImage(indicator, CStringUtf8(("i_" + std::to_string(row)).c_str()), icon);
    const CPosition& p = m_button->iconPosition();
    const QRectF bounds = i->boundingRect();
    indicator->setPosition(QPointF(p.left() + bounds.left(), p.top() + bounds.top()));
    // Each side is decided separately: a position with width 16 and no height shows a 24 x 24 icon
    // at 16 x 24.
    indicator->setSize(QSizeF(p.hasWidth ? p.w : icon.width(), p.hasHeight ? p.h : icon.height()));
}

// True means the click is used up by closing the form, and the caller must not report it as well.
// That takes a parent form that is created and modal and one of the four ids listed; the id then
// becomes the argument of endModal.
bool QtQuickButton::endsModal() {
    IWindow* w = ownerWindow();
    auto* form = dynamic_cast<IForm*>(w->getParent(true));
    const int id = w->controlId();
    if (form == nullptr || !form->formWindow()->isCreated() ||
        !form->formWindow()->windowModality() || (id != 0 && id != 1 && id != 5 && id != 6)) {
        return false;
    }
    // The form ends after the click handling has returned, still the click's: what its end
    // asks for is the player's.
    QTimer::singleShot(0, form->formWindow()->qtObject(),
                       [form, id, initiative = cdm::currentInitiative()] {
                           const cdm::CInitiativeScope scope(initiative);
                           form->endModal(id);
                       });
    return true;
}

void QtQuickButton::reportClick() {
    if (!endsModal()) {
        m_button->notifyClicked();
    }
}

void QtQuickButton::onClicked() {
    if (m_item.isNull()) {
        return;
    }
    if (!m_button->holdToClick()) {
        reportClick();
        return;
    }
    // A timer still there means the button was let go before the hold time was up, and the click
    // is reported here. If it has already fired, onPressTimerFired has dealt with the press and
    // nothing is reported twice.
    if (m_pressTimer) {
        dropPressTimer();
        reportClick();
        m_button->relayout();
    }
}

void QtQuickButton::onPressed() {
    if (m_item.isNull()) {
        return;
    }
    if (m_button->holdToClick()) {
        m_pressTimer = std::make_unique<QTimer>();
        m_pressTimer->setSingleShot(true);
        connect(m_pressTimer.get(), &QTimer::timeout, this, &QtQuickButton::onPressTimerFired);
        m_pressTimer->start(QtImageButton::kHoldDelayMs);
        // Keeps the button from showing as down while the hold is still being timed.
        m_item->setProperty("down", false);
    }
    m_button->relayout();
}

// The timer is left alone on release, since onClicked needs it to recognise a short press.
void QtQuickButton::onReleased() {
    if (!m_item.isNull()) {
        m_button->relayout();
    }
}

void QtQuickButton::onCanceled() {
    if (m_item.isNull()) {
        return;
    }
    // Without the timer neither onClicked nor onPressTimerFired reports anything, so a cancelled
    // press of a hold-to-click button has no effect.
    dropPressTimer();
    m_button->relayout();
}

// Entering and leaving only redraw; they do not touch a hold that is being timed.
void QtQuickButton::onMouseEnter() {
    if (!m_item.isNull()) {
        m_button->relayout();
    }
}

void QtQuickButton::onMouseLeave() {
    if (!m_item.isNull()) {
        m_button->relayout();
    }
}

void QtQuickButton::onPressTimerFired() {
    if (m_item.isNull() || !m_pressTimer) {
        return;
    }
    // Dropped before the report, so that a click signal following the release finds no timer and
    // stays silent. If the button is no longer pressed by now, the hold is not reported.
    dropPressTimer();
    if (m_button->isDown()) {
        reportClick();
        m_button->relayout();
    }
}

}  // namespace Zevaz::scl
