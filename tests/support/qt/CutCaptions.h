#pragma once

// The button captions of a window that are drawn cut ("Casca…" for "Cascade"), and its other
// texts that do not read whole.

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "controls/button/Button.h"
#include "controls/button/QtImageButton.h"
#include "controls/paint/TextPainter.h"
#include "controls/window/Window.h"

namespace vztest {

// Each shown one-line caption of the window's own buttons that does not fit its button, as
// "drawn / whole (N px)".
inline QStringList cutCaptions(QWidget* window) {
    QStringList cut;
    for (auto* button : window->findChildren<Zevaz::scl::QtImageButton*>()) {
        Zevaz::scl::IButton* owner = button->owner();
        const QString caption = button->text();
        if (!owner || !button->isVisibleTo(window) || button->window() != window ||
            caption.isEmpty() || caption.contains('\n'))
            continue;
        const Zevaz::scl::IWindow& control = owner->window();
        const QRect room = owner->textRect(Zevaz::scl::CPosition(button->rect())).toRect();
        const QString drawn =
            Zevaz::scl::drawnCaption(caption, control.font(), room, owner->hAlign(),
                                     owner->vAlign(), control.isAdjustFont());
        if (drawn != caption)
            cut << QString("%1 / %2 (%3 px)").arg(drawn, caption).arg(room.width());
    }
    return cut;
}

// Each shown text of the window's controls that does not read whole, as "text (N px)": the
// button captions cut, a label's or check box's one line elided in its box (a check box's text
// starts right of its box), a wrapping label's lines taller than the label.
inline QStringList cutTexts(QWidget* window) {
    QStringList cut = cutCaptions(window);
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        Zevaz::scl::IWindow* control = Zevaz::scl::IWindow::fromQObject(widget);
        if (!control || !widget->isVisibleTo(window) || widget->window() != window ||
            qobject_cast<Zevaz::scl::QtImageButton*>(widget) || qobject_cast<QLineEdit*>(widget))
            continue;
        const QString text = QString::fromUtf8(control->text().c_str());
        if (text.isEmpty())
            continue;
        QRect room = widget->rect();
        if (qobject_cast<QAbstractButton*>(widget)) {
            const Zevaz::scl::CPoint at = control->textMarginsTopLeft();
            room.setLeft(at.x);
            room.setTop(at.y);
        } else {
            const Zevaz::scl::CMargins m = control->textMargins();
            room.adjust(m.left, m.top, -m.right, -m.bottom);
        }
        const auto* label = qobject_cast<QLabel*>(widget);
        if ((label && label->wordWrap()) || text.contains('\n')) {
            const QFontMetrics metrics(control->font().qfont());
            const int height =
                metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, text)
                    .height();
            if (!control->isAdjustFont() && height > room.height())
                cut << QString("%1 (%2 px high in %3)").arg(text).arg(height).arg(room.height());
            continue;
        }
        if (Zevaz::scl::drawnCaption(text, control->font(), room, 0, 1, control->isAdjustFont()) !=
            text)
            cut << QString("%1 (%2 px)").arg(text).arg(room.width());
    }
    return cut;
}

// How many shown one-line captions the window's own buttons have.
inline int oneLineCaptions(QWidget* window) {
    int count = 0;
    for (auto* button : window->findChildren<Zevaz::scl::QtImageButton*>())
        if (button->owner() && button->isVisibleTo(window) && button->window() == window &&
            !button->text().isEmpty() && !button->text().contains('\n'))
            ++count;
    return count;
}

}  // namespace vztest
