#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QQuickWidget>
#include <QTimer>
#include <functional>

#include "controls/qml/QuickControl.h"
#include "controls/touchlist/TouchedListView.h"

namespace Zevaz::scl {

class QtQuickListView;

// The QML touch list: the list operations go to its QtQuickListView host.
class CQuickTouchedListView : public CTouchedListViewImpl<CQuickControl> {
public:
    CQuickTouchedListView(ITouchedListViewEvents* events, bool standardScrollBars)
        : CTouchedListViewImpl(events, standardScrollBars) {}

    void createControl(IWindow* parent, const CPosition& position, const CFontInfo& font, int flags,
                       int id) override;
    void setBackgroundCell(int column, int row) override;
    int selectedIndex() const override;
    void setSelectedIndex(int index) override;
    void clearSelectionNow() override;
    void clearSelectionDelayed() override;
    void clearSelectionAnimated(int index) override;
    using ITouchedListView::clearSelectionAnimated;
    void scrollToStart() override;
    // The QML list reloads whole: the changed item is not used.
    void reload(int firstChanged) override;
    void showBackground() override;
    void hideBackground() override;
    void updateBackground() override;
    void invalidate() override;
    void refresh() override;

    QtQuickListView* list() const;
};

// Counts the rows of a QML touch list; the delegate reads only the row index.
class QtQuickListViewModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit QtQuickListViewModel(ITouchedListView* list) : m_list(list) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& /*index*/, int /*role*/) const override { return {}; }

    int itemCount() const { return m_itemCount; }
    // Changes the count inside a model reset; `during` runs inside it too.
    void resetTo(int itemCount, const std::function<void()>& during);
    // Cells of a model row.
    int cellsInRow(int row) const;

private:
    ITouchedListView* m_list;
    int m_itemCount = -1;
};

// The host of QML touch lists: the QML type QtQuickListView. It keeps the selection,
// prepares the cells on demand and turns presses, clicks and long presses into the
// sink's calls through one short timer.
class QtQuickListView : public QtQuickControl {
    Q_OBJECT
public:
    // Pending timer actions.
    enum Action { kClearSelection = 1, kPressHighlight = 2, kClick = 3 };
    static constexpr int kPressHighlightMs = 200;
    static constexpr int kClickDelayMs = 20;
    static constexpr int kClearDelayMs = 500;

    // The list is a QML touch list, or a widget touch list that shows the QML list.
    QtQuickListView(ITouchedListView* list, IControl* owner);
    ~QtQuickListView() override;

    bool createItem(QObject* parent) override;
    void updateImage() override { updateCells(); }
    void reload();
    void updateCells();
    void scrollToStart();
    void updateBackground();
    void clearBackground();
    QQuickItem* listView() const;
    // The single-shot timer of the pending action; tests fire it themselves.
    QTimer& actionTimer() { return m_timer; }

public slots:
    void onTimerFired();

public:
    Q_INVOKABLE int selectedIndex() const { return m_selectedIndex; }
    Q_INVOKABLE void setSelectedIndex(int index);
    Q_INVOKABLE void clearSelection() { setSelectedIndex(-1); }
    Q_INVOKABLE void clearSelectionAnimated(int next);
    Q_INVOKABLE void clearSelectionAnimated() { clearSelectionAnimated(-1); }
    Q_INVOKABLE void clearSelectionDelayed();
    Q_INVOKABLE QObject* model();
    Q_INVOKABLE int rowSubCellsCount(int row);
    Q_INVOKABLE int colSubCellsCount(int row);
    Q_INVOKABLE QString prepareCell(QObject* cell, int row, int position);
    Q_INVOKABLE void onCellPressed(QObject* cell, double x, double y, int row, int position);
    Q_INVOKABLE void onCellClicked(QObject* cell, double x, double y, int row, int position);
    Q_INVOKABLE bool onCellTapAndHold(QObject* cell, double x, double y, int row, int position);
    Q_INVOKABLE void onScrollingStarted();
    Q_INVOKABLE void onScrollingEnded();

private:
    int perRow() const;
    void prepareImage(int row, int position, const char* key, const CImage& image,
                      const CPosition& place, QQuickItem* target);
    static void prepareText(QQuickItem* target, const CStringUtf8& text, const CFontInfo& font,
                            ColorWord colour, const CPosition& place);
    void startAction(int action, int ms);

    ITouchedListView* m_listControl;
    std::unique_ptr<QtQuickListViewModel> m_model;
    int m_selectedIndex = -1;
    QTimer m_timer;
};

// Shows a QML touch list inside a widget form.
class QtQuickListViewWidget : public QQuickWidget {
    Q_OBJECT
public:
    QtQuickListViewWidget(ITouchedListView* list, IControl* owner, QWidget* parent);
    ~QtQuickListViewWidget() override;

    QtQuickListView& list() { return m_list; }
    bool hasItem() const { return m_list.item() != nullptr; }

public slots:
    void onStatusChanged(QQuickWidget::Status status);

private:
    QtQuickListView m_list;
};

}  // namespace Zevaz::scl
