#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QWidget>

#include <QString>

#include <vector>

namespace vztest {

// The message boxes shown over the windows, in the order Qt lists its top-level widgets.
inline std::vector<QMessageBox*> openMessageBoxes() {
    std::vector<QMessageBox*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget))
            if (box->isVisible())
                boxes.push_back(box);
    return boxes;
}

// The words of the one message box shown, which is then answered OK (its default button); when
// not exactly one stands, how many do ("2 boxes") and none is answered.
inline QString answerTheOnlyBox() {
    const std::vector<QMessageBox*> boxes = openMessageBoxes();
    if (boxes.size() != 1)
        return QString("%1 boxes").arg(boxes.size());
    const QString words = boxes.front()->text();
    boxes.front()->done(QMessageBox::Ok);
    return words;
}

// A shown box, plain or skinned, whose words include the text: its button of that caption is
// clicked ("&" forms alike). Answers the box's words, empty when no such box stands.
inline QString answerShownBox(const QString& text, const QString& button) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible())
            continue;
        QString words;
        for (QLabel* label : widget->findChildren<QLabel*>())
            words += label->text() + "\n";
        if (!words.contains(text))
            continue;
        for (QAbstractButton* candidate : widget->findChildren<QAbstractButton*>())
            if (candidate->isVisible() && QString(candidate->text()).remove('&') == button) {
                candidate->click();
                return words;
            }
    }
    return {};
}

}  // namespace vztest
