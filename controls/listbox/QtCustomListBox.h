#pragma once

#include <QItemDelegate>
#include <QListWidget>

namespace Zevaz::scl {

class CListBox;

// The Qt side of the list box: shows the current row through its background and
// reports the user's choices.
class QtCustomListBox : public QListWidget {
    Q_OBJECT
public:
    QtCustomListBox(CListBox* owner, QWidget* parent);
    ~QtCustomListBox() override;

public slots:
    void onCurrentItemChanged(QListWidgetItem* current, QListWidgetItem* previous);
    void onRowClicked(QListWidgetItem* item);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CListBox* m_owner;  // not owned
};

// Paints rows without Qt's selection highlight and focus frame.
class QtCustomListBoxItemDelegate : public QItemDelegate {
    Q_OBJECT
public:
    using QItemDelegate::QItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace Zevaz::scl
