/*
 * Keeps the cell styles, images and switches of a list and hands the work of showing them to a Qt
 * view. The shared part changes this state and then asks the concrete list to reload, which it
 * does only once the control has been created. The widget list is backed either by a graphics view
 * or by a QML list; its calls look up which one is present each time and do nothing, or give a
 * default, while there is none. Settings made earlier are therefore stored and take effect when
 * createControl() finishes with a full reload.
 */
#include "controls/touchlist/TouchedListView.h"

#include <QSignalBlocker>

#include "controls/geometry/Scaler.h"
#include "controls/qml/QuickListView.h"
#include "controls/touchlist/QtTouchedListView.h"

namespace Zevaz::scl {

void ITouchedListView::releaseImages() {
    for (int row = 0; row < m_images.rows(); ++row)
        for (int column = 0; column < m_images.columns(); ++column)
            m_images.cell(column, row).release();
    hideBackground();
}

// The counterpart of releaseImages(). The background is shown last, once every cell of the matrix
// has been restored.
void ITouchedListView::restoreImages() {
    for (int row = 0; row < m_images.rows(); ++row)
        for (int column = 0; column < m_images.columns(); ++column)
            m_images.cell(column, row).restore();
    showBackground();
}

// The -1 stands in place of a row and asks for the whole list, where reloadFrom() passes the first
// changed row.
void ITouchedListView::reloadAll() {
    if (listWindow()->isCreated()) {
        reload(-1);
    }
}

void ITouchedListView::scaleCells(const CSize& layout, const CSize& scaled, bool alt) {
    if (layout.w <= 0 || layout.h <= 0) {
        return;
    }
    // The position is copied from the laid-out part first because scaleRect() works in place. The
    // font size is scaled only if the part has a font of its own both now and in the laid-out
    // copy, and only if its rule scales horizontally.
    const auto scalePart = [&](const CTouchedListElement& laid, CTouchedListElement& part) {
        part.position = laid.position;
        CScaler(layout, scaled, part.scaling).scaleRect(part.position);
        // A font of the list's own follows the list's font, which the form sets itself.
        const CScalingInfo& rule = alt ? part.font.scalingAlt() : part.font.scaling();
        if (part.ownFont && laid.ownFont && rule.hMode != CScalingInfo::None) {
            part.font.setSize(CScaler(layout, scaled, rule).scaleFontSizeReal(laid.font.size()));
        }
    };
    bool changed = false;
    // The two vectors are matched by index, and styles added after keepLaidOutCells() have no
    // laid-out partner. With three styles now and two kept, the third keeps its sizes.
    for (std::size_t i = 0; i < m_styles.size() && i < m_laidOutStyles.size(); ++i) {
        CTouchedListViewCellStyle& style = m_styles[i];
        const CTouchedListViewCellStyle& laid = m_laidOutStyles[i];
        // styleByName() can rename the default style after the copy was taken; such a pair no
        // longer describes the same look and is left alone.
        if (style.name != laid.name) {
            continue;
        }
        const CScaler cell(layout, scaled, style.scaling);
        style.cellWidth = cell.scaleWidth(laid.cellWidth);
        style.cellHeight = cell.scaleHeight(laid.cellHeight);
        scalePart(laid.leftImage, style.leftImage);
        scalePart(laid.leftText, style.leftText);
        scalePart(laid.leftSubText, style.leftSubText);
        scalePart(laid.rightImage, style.rightImage);
        scalePart(laid.rightText, style.rightText);
        scalePart(laid.rightSubText, style.rightSubText);
        changed = true;
    }
    if (changed) {
        reloadAll();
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

void ITouchedListView::setSelectionEnabled(bool on) {
    if (m_selectionEnabled != on) {
        m_selectionEnabled = on;
        // The flag is already stored here, so the reload sees the new value. Before creation there
        // is no selection to clear.
        if (listWindow()->isCreated()) {
            clearSelectionNow();
            reload(-1);
        }
    }
}

std::vector<CStringUtf8> ITouchedListView::styleNames() const {
    std::vector<CStringUtf8> names;
    for (const CTouchedListViewCellStyle& style : m_styles) {
        names.push_back(style.name);
    }
    return names;
}

// The constructor puts in one unnamed style, so front() is valid from the start. On a new list,
// asking for "a" renames that style, asking for "b" appends a second one, and findStyle("c") then
// falls back to "a". The reference must not be held across a call that may add a style, since
// growing the vector can move its elements.
CTouchedListViewCellStyle& ITouchedListView::styleByName(const CStringUtf8& name) {
    if (name.isEmpty()) {
        return m_styles.front();
    }
    for (CTouchedListViewCellStyle& style : m_styles) {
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

const CTouchedListViewCellStyle& ITouchedListView::findStyle(const CStringUtf8& name) const {
    for (const CTouchedListViewCellStyle& style : m_styles) {
        if (style.name == name) {
            return style;
        }
    }
    return m_styles.front();
}

// The caller must be ready for null, which is the answer to any kind other than the two tested
// here.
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

// Done here and not left to a base destructor: virtual calls made while the window goes away still
// reach the overrides of this class.
CWidgetTouchedListView::~CWidgetTouchedListView() {
    destroyWindow();
}

// Null when the control is not created or shows the QML list; the methods below rely on that to
// choose their target.
QtTouchedListView* CWidgetTouchedListView::view() const {
    return qobject_cast<QtTouchedListView*>(qtObject());
}

void CWidgetTouchedListView::createControl(IWindow* parent, const CPosition& position,
                                           const CFontInfo& font, int flags, int id) {
    // Asked at each creation, so a list switched to QML with setQmlList() still comes back as a
    // graphics view if its owner wants a header.
    if (m_qmlList && m_events != nullptr && m_events->hasHeader(this)) {
        m_qmlList = false;  // for good: the QML list draws no header
    }
    // Taken before the new widget replaces the present one; recreate() hands this state on to the
    // new widget.
    CControlState state = saveState(flags);
    QWidget* parentWidget = parent != nullptr ? parent->qtWidget() : nullptr;
    QWidget* widget = nullptr;
    if (m_qmlList) {
        auto* quick = new QtQuickListViewWidget(this, this, parentWidget);
        // Without its QML item the widget is of no use. It is deleted before recreate() has seen
        // it, and the font, position and reload steps are skipped.
        if (!quick->hasItem()) {
            delete quick;
            return;
        }
        widget = quick;
    } else {
        widget = new QtTouchedListView(this, parentWidget);
    }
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

QtQuickListView* CWidgetTouchedListView::quickList() const {
    auto* widget = qobject_cast<QtQuickListViewWidget*>(qtObject());
    return widget != nullptr ? &widget->list() : nullptr;
}

void CWidgetTouchedListView::setQmlList(bool on) {
    if (on == m_qmlList) {
        return;
    }
    // Must be set before createControl(), which reads it to choose the widget. The list is made
    // again with its own parent, position, font, flags and id.
    m_qmlList = on;
    if (isCreated()) {
        IWindow* parent = getParent(false);
        createControl(parent, position(), font(), flags(), controlId());
    }
}

// The cell is stored before anything else because preferredSize() takes the list's size from that
// picture when the matrix has it. A new cell can thus mean a new size, so the geometry is applied
// before the background is updated.
void CWidgetTouchedListView::setBackgroundCell(int column, int row) {
    m_backgroundColumn = column;
    m_backgroundRow = row;
    if (isCreated()) {
        applyGeometry();
    }
    updateBackground();
}

// Gives -1 when neither view exists.
int CWidgetTouchedListView::selectedIndex() const {
    if (QtQuickListView* q = quickList()) {
        return q->selectedIndex();
    }
    return view() != nullptr ? view()->selectedIndex() : -1;
}

// The index goes straight to the view and is not kept here, so the call has an effect only on a
// created list.
void CWidgetTouchedListView::setSelectedIndex(int index) {
    if (QtTouchedListView* v = view()) {
        v->setSelectedIndex(index);
    } else if (QtQuickListView* q = quickList()) {
        q->setSelectedIndex(index);
    }
}

void CWidgetTouchedListView::clearSelectionNow() {
    if (QtTouchedListView* v = view()) {
        v->clearSelection();
    } else if (QtQuickListView* q = quickList()) {
        q->clearSelection();
    }
}

void CWidgetTouchedListView::clearSelectionDelayed() {
    if (QtTouchedListView* v = view()) {
        v->clearSelectionDelayed();
    } else if (QtQuickListView* q = quickList()) {
        q->clearSelectionDelayed();
    }
}

// The form without an argument arrives here with -1.
void CWidgetTouchedListView::clearSelectionAnimated(int index) {
    if (QtTouchedListView* v = view()) {
        v->clearSelectionAnimated(index);
    } else if (QtQuickListView* q = quickList()) {
        q->clearSelectionAnimated(index);
    }
}

void CWidgetTouchedListView::scrollToStart() {
    if (QtTouchedListView* v = view()) {
        v->scrollToStart();
    } else if (QtQuickListView* q = quickList()) {
        q->scrollToStart();
    }
}

// Only the graphics view makes use of firstChanged; the QML list reloads as a whole, so there
// reloadFrom() costs as much as reloadAll().
void CWidgetTouchedListView::reload(int firstChanged) {
    if (QtTouchedListView* v = view()) {
        v->reload(firstChanged);
    } else if (QtQuickListView* q = quickList()) {
        q->reload();
    }
}

// The graphics view tells creating a background from updating it. The QML list has one call for
// both, so this does the same there as updateBackground().
void CWidgetTouchedListView::showBackground() {
    if (QtTouchedListView* v = view()) {
        v->createBackground();
    } else if (QtQuickListView* q = quickList()) {
        q->updateBackground();
    }
}

void CWidgetTouchedListView::hideBackground() {
    if (QtTouchedListView* v = view()) {
        v->clearBackground();
    } else if (QtQuickListView* q = quickList()) {
        q->clearBackground();
    }
}

void CWidgetTouchedListView::updateBackground() {
    if (QtTouchedListView* v = view()) {
        v->updateBackground();
    } else if (QtQuickListView* q = quickList()) {
        q->updateBackground();
    }
}

// The base call deals with the control itself; the cells belong to the inner view and have to be
// told separately. For the QML list, invalidate() and refresh() both come down to updateCells().
void CWidgetTouchedListView::invalidate() {
    CTouchedListViewImpl::invalidate();
    if (QtTouchedListView* v = view()) {
        v->invalidateScene();
    } else if (QtQuickListView* q = quickList()) {
        q->updateCells();
    }
}

void CWidgetTouchedListView::refresh() {
    CTouchedListViewImpl::refresh();
    if (QtTouchedListView* v = view()) {
        v->updateScene();
    } else if (QtQuickListView* q = quickList()) {
        q->updateCells();
    }
}

void CWidgetTouchedListView::setStandardScrollBars(bool on) {
    if (m_standardScrollBars != on) {
        m_standardScrollBars = on;
        reloadAll();
    }
}

}  // namespace Zevaz::scl
