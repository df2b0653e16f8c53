#include "controls/touchlist/TouchedListView.h"

#include <QSignalBlocker>

#include "controls/qml/QuickListView.h"
#include "controls/touchlist/QtTouchedListView.h"

namespace Zevaz::scl {

void ITouchedListView::releaseImages() {
    hideBackground();
}

void ITouchedListView::restoreImages() {
    showBackground();
}

void ITouchedListView::reloadAll() {
    if (listWindow()->isCreated()) {
        reload(-1);
    }
}

void ITouchedListView::reloadFrom(int item) {
    if (listWindow()->isCreated()) {
        reload(item);
    }
}

void ITouchedListView::setHorizontal(bool on) {
    if (m_horizontal != on) {
        m_horizontal = on;
        reloadAll();
    }
}

std::vector<CStringUtf8> ITouchedListView::styleNames() const {
    std::vector<CStringUtf8> names;
    for (const CTouchedListCellStyle& style : m_styles) {
        names.push_back(style.name);
    }
    return names;
}

CTouchedListCellStyle& ITouchedListView::styleByName(const CStringUtf8& name) {
    if (name.isEmpty()) {
        return m_styles.front();
    }
    for (CTouchedListCellStyle& style : m_styles) {
        if (style.name == name) {
            return style;
        }
    }
    if (m_styles.front().name.isEmpty()) {
        m_styles.front().name = name;
        return m_styles.front();
    }
    m_styles.emplace_back();
    m_styles.back().name = name;
    return m_styles.back();
}

const CTouchedListCellStyle& ITouchedListView::findStyle(const CStringUtf8& name) const {
    for (const CTouchedListCellStyle& style : m_styles) {
        if (style.name == name) {
            return style;
        }
    }
    return m_styles.front();
}

std::unique_ptr<ITouchedListView> ITouchedListView::create(int kind, ITouchedListViewEvents* events,
                                                           bool standardScrollBars) {
    if (kind == IWindow::Widget) {
        return std::make_unique<CWidgetTouchedListView>(events, standardScrollBars);
    }
    if (kind == IWindow::Quick) {
        return std::make_unique<CQuickTouchedListView>(events, standardScrollBars);
    }
    return nullptr;
}

CWidgetTouchedListView::~CWidgetTouchedListView() {
    destroyWindow();
}

QtTouchedListView* CWidgetTouchedListView::view() const {
    return qobject_cast<QtTouchedListView*>(qtObject());
}

void CWidgetTouchedListView::createControl(IWindow* parent, const CPosition& position,
                                           const CFontInfo& font, int flags, int id) {
    CControlState state = saveState(flags);
    auto* widget = new QtTouchedListView(this, parent != nullptr ? parent->qtWidget() : nullptr);
    {
        // The owner may still be building: nothing reaches its sink from the restore.
        const QSignalBlocker blocker(widget);
        recreate(widget, id, state);
    }
    setFont(font);
    if (m_styles.size() == 1 && m_styles.front().name.isEmpty()) {
        m_styles.front().leftText.font = font;
    }
    setPosition(position);
    // The cell widths depend on the list's width, known only now.
    reloadAll();
}

void CWidgetTouchedListView::setBackgroundCell(int column, int row) {
    m_backgroundColumn = column;
    m_backgroundRow = row;
    if (isCreated()) {
        applyGeometry();
    }
    updateBackground();
}

int CWidgetTouchedListView::selectedIndex() const {
    return view() != nullptr ? view()->selectedIndex() : -1;
}

void CWidgetTouchedListView::setSelectedIndex(int index) {
    if (QtTouchedListView* v = view()) {
        v->setSelectedIndex(index);
    }
}

void CWidgetTouchedListView::clearSelectionNow() {
    if (QtTouchedListView* v = view()) {
        v->clearSelection();
    }
}

void CWidgetTouchedListView::clearSelectionDelayed() {
    if (QtTouchedListView* v = view()) {
        v->clearSelectionDelayed();
    }
}

void CWidgetTouchedListView::clearSelectionAnimated(int index) {
    if (QtTouchedListView* v = view()) {
        v->clearSelectionAnimated(index);
    }
}

void CWidgetTouchedListView::scrollToStart() {
    if (QtTouchedListView* v = view()) {
        v->scrollToStart();
    }
}

void CWidgetTouchedListView::reload(int firstChanged) {
    if (QtTouchedListView* v = view()) {
        v->reload(firstChanged);
    }
}

void CWidgetTouchedListView::showBackground() {
    if (QtTouchedListView* v = view()) {
        v->createBackground();
    }
}

void CWidgetTouchedListView::hideBackground() {
    if (QtTouchedListView* v = view()) {
        v->clearBackground();
    }
}

void CWidgetTouchedListView::updateBackground() {
    if (QtTouchedListView* v = view()) {
        v->updateBackground();
    }
}

void CWidgetTouchedListView::invalidate() {
    CTouchedListViewImpl::invalidate();
    if (QtTouchedListView* v = view()) {
        v->invalidateScene();
    }
}

void CWidgetTouchedListView::refresh() {
    CTouchedListViewImpl::refresh();
    if (QtTouchedListView* v = view()) {
        v->updateScene();
    }
}

void CWidgetTouchedListView::setStandardScrollBars(bool on) {
    if (m_standardScrollBars != on) {
        m_standardScrollBars = on;
        reloadAll();
    }
}

}  // namespace Zevaz::scl
