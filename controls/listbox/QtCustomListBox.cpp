/*
 * Passes the widget's signals on to the list box's events sink. Both signals are connected to
 * slots of the same object, so blocking the widget's signals silences the slots as well. The slots
 * do nothing until the owner reports that it is created.
 */
#include "controls/listbox/QtCustomListBox.h"

#include "controls/listbox/ListBox.h"

namespace Zevaz::scl {

QtCustomListBox::QtCustomListBox(CListBox* owner, QWidget* parent)
    : QListWidget(parent), m_owner(owner) {
    connect(this, &QListWidget::currentItemChanged, this, &QtCustomListBox::onCurrentItemChanged);
    connect(this, &QListWidget::itemClicked, this, &QtCustomListBox::onRowClicked);
}

QtCustomListBox::~QtCustomListBox() {
    // The base destructor still takes down the rows after this; with the connections cut, that
    // cannot reach slots that use m_owner.
    disconnect(this, nullptr, this, nullptr);
}

// Dragging a row must not move the current row as QListWidget would.
void QtCustomListBox::mouseMoveEvent(QMouseEvent* event) {
    QListView::mouseMoveEvent(event);
}

void QtCustomListBox::mouseReleaseEvent(QMouseEvent* event) {
    QListView::mouseReleaseEvent(event);
}

void QtCustomListBox::onCurrentItemChanged(QListWidgetItem* current, QListWidgetItem* previous) {
    if (!m_owner->isCreated()) {
        return;
    }
    // Backgrounds are changed before the sink is called, so the sink finds the rows already
    // repainted.
    if (current != nullptr) {
        current->setBackground(m_owner->rowBackground(true));
    }
    if (previous != nullptr) {
        previous->setBackground(m_owner->rowBackground(false));
    }
    // A list box may be built without an events sink.
    if (auto* sink = m_owner->events())
        sink->onCurrentRowChanged(m_owner, current != nullptr ? row(current) : -1);
}

void QtCustomListBox::onRowClicked(QListWidgetItem* item) {
    if (!m_owner->isCreated())
        return;
    if (auto* sink = m_owner->events())
        sink->onRowClicked(m_owner, row(item));
}

void QtCustomListBoxItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    // With the selected state removed from this copy, the row's own background brush remains
    // visible and marks the current row.
    QStyleOptionViewItem plain = option;
    plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    QItemDelegate::paint(painter, plain, index);
}

}  // namespace Zevaz::scl
