/*
 * Keeps a list of text rows with values in a Qt list widget and carries them over when the control
 * is created again. saveState reads the rows from the old widget, and recreate puts them into the
 * new one. Changes made by the program mostly run with the widget's signals blocked, so the
 * widget's own slots do not run and the methods here repaint row backgrounds themselves. Without a
 * widget, the getters return neutral values and the row setters do nothing.
 */
#include "controls/listbox/ListBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QSignalBlocker>
#include <vector>

#include "controls/listbox/QtCustomListBox.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

namespace {

using Rows = std::vector<std::pair<CStringUtf8, qint64>>;

constexpr int kDefaultRowHeight = 30;

}  // namespace

CListBox::~CListBox() {
    destroyWindow();
}

QtCustomListBox* CListBox::list() const {
    return qobject_cast<QtCustomListBox*>(qtObject());
}

void CListBox::createControl(IWindow* parent, const CPosition& position, const CFontInfo& font,
                             int flags, int id) {
    // Taken before the new widget is made, while list() still leads to the old one and its rows
    // can be read.
    CControlState state = saveState(flags);
    QWidget* parentWidget = parent != nullptr ? parent->qtWidget() : nullptr;
    auto* widget = parentWidget != nullptr ? new QtCustomListBox(this, parentWidget) : nullptr;
    if (widget == nullptr) {
        return;
    }
    {
        // The owner may still be building: its sink hears nothing of the restore.
        const QSignalBlocker blocker(widget);
        recreate(widget, id, state);
    }
    widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (m_rightToLeft) {
        widget->setLayoutDirection(Qt::RightToLeft);
    }
    setFont(font);
    setPosition(position);
    // A Qt view does not own its delegate, so the widget is made its parent and deletes it.
    widget->setItemDelegate(new QtCustomListBoxItemDelegate(widget));
    widget->setSelectionMode(QAbstractItemView::SingleSelection);
}

// A skin with a single background row uses it for both states. Without a matching cell the brush
// is empty, which also removes a background set earlier.
QBrush CListBox::rowBackground(bool selected) {
    const int row = selected && itemBackground.rows() > 1 ? 1 : 0;
    if (!itemBackground.hasCell(0, row)) {
        return {};
    }
    return QBrush(itemBackground.cell(0, row).pixmap());
}

void CListBox::addItem(const CStringUtf8& text, qint64 value) {
    QtCustomListBox* w = list();
    if (w == nullptr) {
        return;
    }
    // The text item adds itself to the end of the widget in its constructor, so the blocker must
    // come before it.
    const QSignalBlocker blocker(w);
    auto* item = new QListWidgetItem(toQString(text), w);
    item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(value));
    item->setFont(itemFont.qfont());
    const int height = itemBackground.isEmpty() ? kDefaultRowHeight : itemBackground.cellHeight();
    const QFontMetrics metrics(itemFont.qfont());
    // The width is the text plus two average characters: an advance of 60 with an average of 7
    // gives 74. The height is that of the skin's cell, or 30 without a skin background.
    item->setSizeHint(
        QSize(metrics.horizontalAdvance(item->text()) + 2 * metrics.averageCharWidth(), height));
    item->setBackground(rowBackground(false));
    item->setForeground(QBrush(colorFromWord(itemFont.color())));
    if (m_rightToLeft && QApplication::layoutDirection() != Qt::RightToLeft) {
        // Qt mirrors a plain AlignLeft in a right-to-left widget; AlignAbsolute keeps the text at
        // the physical left.
        item->setTextAlignment(Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void CListBox::clear() {
    if (QtCustomListBox* w = list()) {
        const QSignalBlocker blocker(w);
        w->clear();
    }
}

int CListBox::count() const {
    return list() != nullptr ? list()->count() : 0;
}

int CListBox::currentRow() const {
    return list() != nullptr ? list()->currentRow() : -1;
}

void CListBox::setCurrentRow(int row) {
    if (QtCustomListBox* w = list()) {
        const QSignalBlocker blocker(w);
        // Remembered before the change, because the blocked signal will not deliver it. The old
        // row is repainted before the new one, so choosing the row that is already current still
        // ends with the selected background.
        QListWidgetItem* previous = w->currentItem();
        w->setCurrentRow(row);
        // The sink is not told, but the rows still show which one is current.
        if (previous != nullptr) {
            previous->setBackground(rowBackground(false));
        }
        if (QListWidgetItem* current = w->currentItem()) {
            current->setBackground(rowBackground(true));
        }
    }
}

bool CListBox::hasSelection() const {
    return list() != nullptr && !list()->selectedItems().isEmpty();
}

void CListBox::clearSelection() {
    if (QtCustomListBox* w = list()) {
        // The list is copied first, as it would be empty after the clearing. Qt keeps the current
        // row when the selection is cleared, so currentRow can still name a row while hasSelection
        // is false.
        const QList<QListWidgetItem*> selected = w->selectedItems();
        w->clearSelection();
        for (QListWidgetItem* item : selected) {
            item->setBackground(rowBackground(false));
        }
    }
}

CStringUtf8 CListBox::itemText(int row) const {
    QListWidgetItem* item = list() != nullptr ? list()->item(row) : nullptr;
    return item != nullptr ? fromQString(item->text()) : CStringUtf8();
}

void CListBox::setItemText(int row, const CStringUtf8& text) {
    if (QListWidgetItem* item = list() != nullptr ? list()->item(row) : nullptr) {
        item->setText(toQString(text));
    }
}

// A missing row gives 0, the same as a stored zero; check the row against count() where the
// difference matters.
qint64 CListBox::itemData(int row) const {
    QListWidgetItem* item = list() != nullptr ? list()->item(row) : nullptr;
    return item != nullptr ? item->data(Qt::UserRole).toLongLong() : 0;
}

void CListBox::setItemData(int row, qint64 value) {
    if (QListWidgetItem* item = list() != nullptr ? list()->item(row) : nullptr) {
        item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(value));
    }
}

void CListBox::setItemImage(int row, int n) {
    QListWidgetItem* item = list() != nullptr ? list()->item(row) : nullptr;
    // An image number outside the matrix leaves the row's present image in place.
    if (item != nullptr && itemImages.hasCell(n, 0)) {
        item->setData(Qt::DecorationRole, itemImages.cell(n, 0).pixmap());
    }
}

void CListBox::removeItemWidget(int row) {
    QtCustomListBox* w = list();
    if (QListWidgetItem* item = w != nullptr ? w->item(row) : nullptr) {
        const QSignalBlocker blocker(w);
        w->removeItemWidget(item);
    }
}

void CListBox::sortItems(bool ascending) {
    if (QtCustomListBox* w = list()) {
        // Qt orders the rows by their text. Each value is stored in its item and moves with it,
        // but row numbers held by callers no longer fit.
        w->sortItems(ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
}

void CListBox::setTransparentBackground(bool on) {
    if (m_transparentBackground != on) {
        m_transparentBackground = on;
        relayout();
    }
}

void CListBox::setNoBorder(bool on) {
    if (m_noBorder != on) {
        m_noBorder = on;
        relayout();
    }
}

void CListBox::setRightToLeft(bool on) {
    if (m_rightToLeft == on) {
        return;
    }
    m_rightToLeft = on;
    if (QtCustomListBox* w = list()) {
        w->setLayoutDirection(on ? Qt::RightToLeft : QApplication::layoutDirection());
    }
}

bool CListBox::preferredSize(CSize& size) {
    // A height below 1 means no fixed height: a position of 200 by 0 with a frame 120 high gives
    // 200 by 120.
    size = CSize(m_position.w, m_position.h < 1 ? getFrameRect().h : m_position.h);
    return true;
}

// The base style is taken as a rule whose brace is still open: declarations are appended and the
// brace is closed here. An empty base style stays empty, since a lone brace would not be a valid
// sheet.
QString CListBox::updateStyle() {
    QString style = CWidgetControl::updateStyle();
    if (style.isEmpty()) {
        return style;
    }
    if (m_transparentBackground) {
        style += QStringLiteral("background-color: transparent; ");
    }
    if (m_noBorder) {
        style += QStringLiteral("border: none; ");
    }
    return style + QStringLiteral("}");
}

CControlState CListBox::saveState(int flags) {
    const int current = currentRow();
    Rows rows;
    for (int i = 0; i < count(); ++i) {
        rows.emplace_back(itemText(i), itemData(i));
    }
    CControlState state = CWidgetControl::saveState(flags);
    // An empty base state means there is nothing to carry over, so no rows are added to it.
    // Otherwise the entries go to the front in reverse, giving the order current row, rows, base
    // entries. Only text and value are kept for a row.
    if (!state.empty()) {
        state.emplace_front(std::move(rows));
        state.emplace_front(current);
    }
    return state;
}

void CListBox::recreate(QObject* object, int id, CControlState& state) {
    int current = -1;
    Rows rows;
    // Takes the entries in the order saveState left them, and before the base call, which expects
    // its own entries at the front.
    const bool saved = takeControlState(state, current) && takeControlState(state, rows);
    CWidgetControl::recreate(object, id, state);
    if (!saved) {
        return;
    }
    // A new widget has no rows and is filled here; one that already has the same number keeps its
    // own.
    if (static_cast<int>(rows.size()) != count()) {
        clear();
        for (const auto& [text, value] : rows) {
            addItem(text, value);
        }
    }
    // The saved row is set only after the rows exist, and skipped if it lies beyond them. A saved
    // -1 passes the test and leaves no current row.
    if (currentRow() != current && current < count()) {
        setCurrentRow(current);
    }
}

}  // namespace Zevaz::scl
