#include "controls/checkbox/QtCheckControls.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include "controls/checkbox/CheckBox.h"
#include "controls/paint/TextPainter.h"

namespace Zevaz::scl {

namespace {

// The group that newly made radio buttons join; it goes with its parent widget.
QPointer<QButtonGroup> g_radioGroup;

bool isArrowKey(QEvent* e) {
    if (e->type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<QKeyEvent*>(e)->key();
    return key == Qt::Key_Up || key == Qt::Key_Down;
}

void setIconFromOwner(QAbstractButton* button, ICheckBox* owner) {
    if (owner->noImage() || owner->images().isEmpty()) {
        return;
    }
    CImage& cell = owner->images().cell(0, 0);
    button->setIcon(QIcon(cell.pixmap()));
    button->setIconSize(QSize(owner->images().cellWidth(), owner->images().cellHeight()));
}

bool paintsItself(ICheckBox* owner) {
    return owner != nullptr && !owner->noImage() && !owner->images().isEmpty();
}

void paintCheckControl(QWidget* widget, ICheckBox* owner, const QString& text, int row,
                       double factor) {
    QPainter painter(widget);
    painter.setOpacity(painter.opacity() * factor);
    const IControl& control = owner->control();
    const CImage& cell = owner->images().cellAt(0, row);
    // The box at the left edge, vertically centred; its caption's place follows the control.
    const CSize size = stateImageSize(control, cell.width(), cell.height(),
                                      CSize(widget->width(), widget->height()));
    cell.paint(painter, CPosition(0, (widget->height() - size.h) / 2, size.w, size.h));
    if (text.isEmpty()) {
        return;
    }
    const IWindow& window = owner->window();
    const CPoint at = window.textMarginsTopLeft();
    QRect textRect = widget->rect();
    textRect.setLeft(at.x);
    textRect.setTop(at.y);
    const CFontInfo& font = row > 0 ? window.altFont() : window.font();
    drawControlText(text, font, textRect, 0, 1, &window, &painter, window.isAdjustFont());
}

}  // namespace

QtCustomCheckBox::QtCustomCheckBox(ICheckBox* owner, QWidget* parent)
    : QCheckBox(parent), m_owner(owner) {
    setIconFromOwner(this, owner);
    connect(this, &QCheckBox::stateChanged, this, &QtCustomCheckBox::onStateChanged);
}

QtCustomCheckBox::~QtCustomCheckBox() {
    disconnect(this, nullptr, this, nullptr);
}

void QtCustomCheckBox::onStateChanged(int /*state*/) {
    if (m_owner != nullptr) {
        m_owner->fireClicked();
    }
}

bool QtCustomCheckBox::event(QEvent* e) {
    if (isArrowKey(e)) {
        return false;
    }
    return QCheckBox::event(e);
}

void QtCustomCheckBox::paintEvent(QPaintEvent* e) {
    if (!paintsItself(m_owner)) {
        QCheckBox::paintEvent(e);
        return;
    }
    const int state = m_owner->control().visualState();
    const int row = (state & kStateDown) != 0 ? 1 : 0;
    paintCheckControl(this, m_owner, text(), row, (state & 2) != 0 ? kDisabledOpacity : 1.0);
    QWidget::paintEvent(e);
}

QtCustomRadioButton::QtCustomRadioButton(ICheckBox* owner, QWidget* parent, bool newGroup)
    : QRadioButton(parent), m_owner(owner) {
    setIconFromOwner(this, owner);
    if (g_radioGroup != nullptr && g_radioGroup->parent() != parent) {
        g_radioGroup = nullptr;
    }
    if (newGroup) {
        g_radioGroup = new QButtonGroup(parent);
    }
    if (g_radioGroup != nullptr) {
        g_radioGroup->addButton(this);
        if (parent == nullptr) {
            // Top-level buttons give their group no parent to go with: it goes with its last
            // button instead.
            QButtonGroup* group = g_radioGroup.data();
            connect(this, &QObject::destroyed, group, [group] {
                if (group->buttons().isEmpty()) {
                    if (g_radioGroup == group) {
                        g_radioGroup = nullptr;
                    }
                    group->deleteLater();
                }
            });
        }
    }
    connect(this, &QRadioButton::toggled, this, &QtCustomRadioButton::onStateChanged);
}

QtCustomRadioButton::~QtCustomRadioButton() {
    disconnect(this, nullptr, this, nullptr);
}

void QtCustomRadioButton::onStateChanged(bool checked) {
    if (checked && m_owner != nullptr) {
        m_owner->fireClicked();
    }
}

bool QtCustomRadioButton::event(QEvent* e) {
    if (isArrowKey(e)) {
        return false;
    }
    return QRadioButton::event(e);
}

void QtCustomRadioButton::paintEvent(QPaintEvent* e) {
    if (!paintsItself(m_owner)) {
        QRadioButton::paintEvent(e);
        return;
    }
    const int state = m_owner->control().visualState();
    const int style = m_owner->control().flags();
    int row = 0;
    double factor = 1.0;
    if ((state & 2) == 0) {
        if ((state & kStateDown) != 0) {
            row = 1;
        } else if ((style & kCheckHoverImage) != 0 && (state & 4) != 0) {
            row = 2;
        }
    } else if ((style & kCheckDisabledImage) != 0) {
        row = (style & kCheckHoverImage) != 0 ? 3 : 2;
    } else {
        factor = kDisabledOpacity;
    }
    paintCheckControl(this, m_owner, text(), row, factor);
    QWidget::paintEvent(e);
}

}  // namespace Zevaz::scl
