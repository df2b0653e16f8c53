#include "controls/button/Button.h"

#include <QPainter>
#include <QSignalBlocker>
#include <stdexcept>

#include "controls/button/QtImageButton.h"
#include "controls/control/ControlBitmap.h"
#include "controls/qml/QuickButton.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

namespace {
// Style bits that a group clears on the button it holds pressed.
constexpr int kGroupClearedFlags = 0x2 | 0x4;
}  // namespace

std::unique_ptr<IButton> IButton::create(int kind, IButtonEvents* events, bool holdToClick,
                                         bool adjustWidth) {
    if (kind == IWindow::Widget) {
        return std::make_unique<CWidgetButton>(events, holdToClick, adjustWidth);
    }
    if (kind == IWindow::Quick) {
        return std::make_unique<CQuickButton>(events, holdToClick, adjustWidth);
    }
    return nullptr;
}

int IButton::stateImageCount(int flags) {
    if ((flags & kButtonSingleImage) != 0) {
        return 1;
    }
    int count = 2;
    for (int bit : {kButtonHoverImage, kButtonDisabledImage, kButtonPressedHoverImage}) {
        if ((flags & bit) != 0) {
            ++count;
        }
    }
    return count;
}

int buttonImageRow(const IButton& button, bool pressTimerRunning) {
    const int state = button.control().visualState();
    const int style = button.control().flags();
    if ((style & kButtonSingleImage) != 0) {
        return 0;
    }
    if ((state & 2) != 0) {
        if ((style & kButtonDisabledImage) != 0) {
            return (style & kButtonHoverImage) != 0 ? 3 : 2;
        }
        return 0;
    }
    const bool pressed = (state & kStateDown) != 0 && !(button.holdToClick() && pressTimerRunning);
    if (pressed) {
        // The pressed-hover row exists only on a full strip of five.
        const bool fullStrip = button.images().rows() >= 5;
        return (style & kButtonPressedHoverImage) != 0 && (state & 4) != 0 && fullStrip ? 4 : 1;
    }
    return (style & kButtonHoverImage) != 0 && (state & 4) != 0 ? 2 : 0;
}

void IButton::setAlign(int align) {
    if (align == m_hAlign) {
        return;
    }
    m_hAlign = align;
    if (window().isCreated()) {
        window().relayout();
        window().refresh();
    }
}

void IButton::setVAlign(int align) {
    if (align == m_vAlign) {
        return;
    }
    m_vAlign = align;
    if (window().isCreated()) {
        window().relayout();
        window().refresh();
    }
}

void IButton::setGroupPressed(bool on) {
    if (on == m_groupPressed) {
        return;
    }
    m_groupPressed = on;
    if (window().isCreated()) {
        window().relayout();
        window().refresh();
    }
}

void IButton::notifyClicked() {
    if (m_events != nullptr) {
        m_events->onButtonClicked(this);
    }
}

CPosition IButton::textRect(const CPosition& r) const {
    CPosition result = (r.w == 0 && r.h == 0) ? window().getClientRect() : r;
    const CMargins m = window().textMargins();
    if (m != CMargins()) {
        result.x += m.left;
        result.y += m.top;
        result.w -= m.left + m.right;
        result.h -= m.top + m.bottom;
    } else if (result.w > 10) {
        result.x += 5;
        result.w -= 10;
    }
    return result;
}

CPosition IButton::currentIconPosition() const {
    CPosition at = m_iconPosition;
    if (at.w == 0) {
        at.w = m_icons.cellWidth();
    }
    if (at.h == 0) {
        at.h = m_icons.cellHeight();
    }
    CScaler scaler;
    if (control().partScaler(m_iconScaling, m_iconScalingAlt, scaler)) {
        at = m_iconLoadedPosition;
        at.w = at.w == 0 ? m_icons.cellWidth() : at.w;
        at.h = at.h == 0 ? m_icons.cellHeight() : at.h;
        scaler.scaleRect(at);
    }
    return at;
}

void IButton::adjustWidthToText(const CStringUtf8& text) {
    const CPosition& p = control().position();
    if (p.hasWidth || m_noImage || m_images.isEmpty() || text.isEmpty()) {
        return;
    }
    const int cellW = m_images.cellWidth();
    const int cellH = m_images.cellHeight();
    const int extra = window().measureText(text, 0, nullptr).w + (cellH * 5) / 4 - cellW;
    if (extra == 0) {
        return;
    }
    // Every cell of a strip has the same size, so the caps are the same for all rows.
    const int rows = m_images.rows();
    const int newW = cellW + extra;
    int cap = cellH;
    const int narrower = std::min(cellW, newW);
    if (narrower < 2 * cap + 4) {
        cap = (narrower - 4) / 2;
        if (cap <= 0) {
            return;
        }
    }
    CImage strip(newW, cellH * rows);
    if (QPixmap* target = strip.editablePixmap()) {
        QPainter painter(target);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (int row = 0; row < rows; ++row) {
            const QPixmap& source = m_images.cell(0, row).pixmap();
            if (source.isNull()) {
                continue;
            }
            const double sx = source.width() / static_cast<double>(cellW);
            const double sy = source.height() / static_cast<double>(cellH);
            auto part = [&](int x, int w) { return QRectF(x * sx, 0, w * sx, cellH * sy); };
            const int y = row * cellH;
            painter.drawPixmap(QRectF(0, y, cap, cellH), source, part(0, cap));
            painter.drawPixmap(QRectF(newW - cap, y, cap, cellH), source, part(cellW - cap, cap));
            painter.drawPixmap(QRectF(cap, y, newW - 2 * cap, cellH), source, part(cellW / 2, 1));
        }
    }
    m_images.split(strip, 1, rows);
    control().applyGeometry();
}

CWidgetButton::CWidgetButton(IButtonEvents* events, bool holdToClick, bool adjustWidth) {
    m_events = events;
    m_holdToClick = holdToClick;
    m_adjustWidth = adjustWidth;
}

QtImageButton* CWidgetButton::button() const {
    return qobject_cast<QtImageButton*>(qtObject());
}

void CWidgetButton::createControl(IWindow* parent, const CPosition& position,
                                  const CStringUtf8& text, const CFontInfo& font, int flags, int id,
                                  const CFontInfo* altFont) {
    m_noImage = m_images.isEmpty();
    if (QtImageButton* old = button()) {
        old->forgetOwner();
    }
    CControlState state = saveState(flags);
    recreate(new QtImageButton(this, toQString(displayText(text)), id, parentWidgetOf(parent)), id,
             state);
    if (QtImageButton* b = button()) {
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        finishCreation(position, text, font, altFont);
    }
}

bool CWidgetButton::isDown() const {
    QtImageButton* b = button();
    return b != nullptr && b->isDown();
}

void CWidgetButton::setDown(bool on) {
    if (QtImageButton* b = button()) {
        b->setDown(on);
    }
}

bool CWidgetButton::isCheckable() const {
    QtImageButton* b = button();
    return b != nullptr && b->isCheckable();
}

void CWidgetButton::setCheckable(bool on) {
    if (QtImageButton* b = button()) {
        b->setCheckable(on);
    }
}

bool CWidgetButton::isChecked() const {
    QtImageButton* b = button();
    return b != nullptr && b->isChecked();
}

void CWidgetButton::setChecked(bool on) {
    if (QtImageButton* b = button()) {
        const QSignalBlocker blocker(b);
        b->setChecked(on);
    }
}

void CWidgetButton::click() {
    QtImageButton* b = button();
    if (b != nullptr && isEnabled()) {
        b->click();
    }
}

void CWidgetButton::getText(CStringUtf8& text) const {
    QtImageButton* b = button();
    text = b != nullptr ? fromQString(b->text()) : CStringUtf8();
}

void CWidgetButton::applyText(const CStringUtf8& text) {
    if (QtImageButton* b = button()) {
        b->setText(toQString(text));
    }
}

QString CWidgetButton::updateStyle() {
    QString style =
        CWidgetControl::updateStyle() + QStringLiteral("background-color: transparent; }");
    // A button drawn without pictures fades its caption when disabled, as a pictured one does.
    if (const QWidget* w = qtWidget(); w != nullptr && !style.isEmpty()) {
        const ColorWord color = (isAltFontActive() ? altFont() : font()).color();
        const auto alpha = static_cast<ColorWord>((color >> 24) * kDisabledOpacity + 0.5);
        style += QStringLiteral(" *#%1:disabled { color: %2; }")
                     .arg(w->objectName(), colorToRgbaText((color & 0xFFFFFFu) | (alpha << 24)));
    }
    return style;
}

// Group.

void CButtonsGroup::addButtons(IButton* const* buttons) {
    for (; buttons != nullptr && *buttons != nullptr; ++buttons) {
        m_entries.push_back({*buttons, false, (*buttons)->control().flags()});
    }
}

void CButtonsGroup::press(Entry& e) {
    e.button->setStyleFlags(e.button->control().flags() & ~kGroupClearedFlags);
    e.button->setGroupPressed(true);
}

void CButtonsGroup::release(Entry& e) {
    e.held = false;
    e.button->setStyleFlags(e.savedFlags);
    e.button->setGroupPressed(false);
}

void CButtonsGroup::check(IButton* button) {
    for (Entry& e : m_entries) {
        if (!isLive(e)) {
            continue;
        }
        if (e.button == button) {
            e.held = false;
            press(e);
        } else if (e.button->groupPressed() && !e.held) {
            release(e);
        }
    }
}

IButton* CButtonsGroup::findById(int id) const {
    for (const Entry& e : m_entries) {
        if (isLive(e) && e.button->window().controlId() == id) {
            return e.button;
        }
    }
    return nullptr;
}

void CButtonsGroup::checkById(int id) {
    if (IButton* b = findById(id)) {
        check(b);
    }
}

void CButtonsGroup::checkByIndex(int index) {
    if (index >= 0 && index < size()) {
        check(m_entries[static_cast<std::size_t>(index)].button);
    }
}

CButtonsGroup::Entry* CButtonsGroup::findLive(IButton* button) {
    for (Entry& e : m_entries) {
        if (e.button == button && isLive(e)) {
            return &e;
        }
    }
    return nullptr;
}

void CButtonsGroup::setHighlighted(IButton* button, bool on) {
    Entry* e = findLive(button);
    if (e == nullptr) {
        return;
    }
    if (e->held && !on) {
        release(*e);
    } else if (on && !e->held && !e->button->groupPressed()) {
        e->held = true;
        press(*e);
    }
}

void CButtonsGroup::setHighlightedById(int id, bool on) {
    if (IButton* b = findById(id)) {
        setHighlighted(b, on);
    }
}

void CButtonsGroup::setHighlightedByIndex(int index, bool on) {
    if (index >= 0 && index < size()) {
        setHighlighted(m_entries[static_cast<std::size_t>(index)].button, on);
    }
}

void CButtonsGroup::uncheckAll() {
    for (Entry& e : m_entries) {
        if (isLive(e) && (e.button->groupPressed() || e.held)) {
            release(e);
        }
    }
}

int CButtonsGroup::checkedIndex() const {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        if (isLive(e) && e.button->groupPressed() && !e.held) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

IButton* CButtonsGroup::checkedButton() const {
    const int index = checkedIndex();
    return index < 0 ? nullptr : m_entries[static_cast<std::size_t>(index)].button;
}

int CButtonsGroup::checkedId() const {
    IButton* b = checkedButton();
    return b != nullptr ? b->window().controlId() : -1;
}

bool CButtonsGroup::isPressedById(int id) const {
    IButton* b = findById(id);
    return b != nullptr && b->groupPressed();
}

void CButtonsGroup::setEnabled(bool on) {
    for (Entry& e : m_entries) {
        if (isLive(e)) {
            e.button->window().setEnabled(on);
        }
    }
}

bool CButtonsGroup::hasLiveButton() const {
    for (const Entry& e : m_entries) {
        if (isLive(e)) {
            return true;
        }
    }
    return false;
}

IButton* CButtonsGroup::buttonAt(int index) const {
    if (index < 0 || index >= size()) {
        throw std::out_of_range("invalid vector<T> subscript");
    }
    return m_entries[static_cast<std::size_t>(index)].button;
}

}  // namespace Zevaz::scl
