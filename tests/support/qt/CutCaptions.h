#pragma once

// The button captions of a window that are drawn cut ("Casca…" for "Cascade").

#include <QString>
#include <QStringList>
#include <QWidget>

#include "controls/button/Button.h"
#include "controls/button/QtImageButton.h"
#include "controls/paint/TextPainter.h"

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
