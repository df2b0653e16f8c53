#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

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

}  // namespace vztest
