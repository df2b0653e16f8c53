/*
 * Lays a crop rectangle over a target control and converts it between the parent's coordinates,
 * the area's own and the picture's. The limits and the first selection are worked out from the
 * target's position, so the target needs its position before create runs. A new handle rectangle
 * comes in through setSelection, which stores it less the margin and tells the sink. The widget is
 * built with a pointer to this object, so detaching, destroying and re-creating begin by making
 * the widget forget it.
 */
#include "controls/selection/SelectionArea.h"

#include <QSignalBlocker>

#include "controls/control/ControlBitmap.h"
#include "controls/selection/QtSelectionArea.h"
#include "controls/static/Static.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

namespace {
// A negative amount shrinks: (2, 2, 100, 60) by -2 gives (4, 4, 96, 56). The anchors and size
// flags of r are not carried over.
CPosition grown(const CPosition& r, int by) {
    return CPosition(r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by);
}
}  // namespace

CSelectionArea::CSelectionArea(IControl* target, ISelectionAreaEvents* events)
    : m_target(target), m_events(events) {}

CSelectionArea::~CSelectionArea() {
    forgetWidget();
}

QtSelectionArea* CSelectionArea::area() const {
    return qobject_cast<QtSelectionArea*>(qtObject());
}

void CSelectionArea::forgetWidget() {
    if (QtSelectionArea* a = area()) {
        a->forgetOwner();
    }
}

void CSelectionArea::detach() {
    // Comes before the base call because area() finds the widget through qtObject(), which may not
    // return it afterwards.
    forgetWidget();
    CWidgetControl::detach();
}

void CSelectionArea::destroyWindow() {
    forgetWidget();
    CWidgetControl::destroyWindow();
}

void CSelectionArea::create(IWindow* parent, const CStringUtf8& text, const CFontInfo& font,
                            int flags, int id) {
    forgetWidget();
    CControlState state = saveState(flags);
    recreate(new QtSelectionArea(this, parentWidgetOf(parent)), id, state);
    QtSelectionArea* a = area();
    if (a == nullptr) {
        return;
    }
    const CPosition& target = m_target->position();
    a->setAlignment(toQtAlignment(target.hAnchor, target.vAnchor));
    a->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // An empty text is passed over, so whatever recreate has put back from m_text stays on the
    // widget.
    if (!text.isEmpty()) {
        setText(text);
    }
    setFont(font);
    resetSelection();
}

CPosition CSelectionArea::pictureRect() const {
    if (auto* image = dynamic_cast<const CWidgetStatic*>(m_target);
        image != nullptr && image->keepAspectRatio()) {
        return image->imageRectInParent();
    }
    const CPosition& t = m_target->position();
    return CPosition(t.left(), t.top(), t.w, t.h);
}

// A minimum with both sides above zero decides by itself, so 50 by 50 asks for a square whatever
// the target's shape. Otherwise a target with equal sides does.
bool CSelectionArea::isSquare() const {
    QtSelectionArea* a = area();
    if (a != nullptr && a->minimumSelectionWidth() > 0 && a->minimumSelectionHeight() > 0) {
        return a->minimumSelectionWidth() == a->minimumSelectionHeight();
    }
    const CPosition& t = m_target->position();
    return t.w == t.h;
}

CPosition CSelectionArea::allowedRect() const {
    CPosition r = grown(pictureRect(), kMargin);
    if (isSquare()) {
        // The longer side is cut to the shorter one and the rest split evenly: 104 by 64 at x 8
        // becomes 64 by 64 at x 28.
        if (r.w > r.h) {
            r.x += (r.w - r.h) / 2;
            r.w = r.h;
        } else {
            r.y += (r.h - r.w) / 2;
            r.h = r.w;
        }
    }
    r.x -= m_position.left();
    r.y -= m_position.top();
    return r;
}

// Keeps the full picture with its margin even when the selection must be square: a picture of 100
// by 60 gives 104 by 64 here, but 64 by 64 in allowedRect.
CPosition CSelectionArea::boundsRect() const {
    CPosition b = grown(pictureRect(), kMargin);
    b.x -= m_position.left();
    b.y -= m_position.top();
    const CPosition a = allowedRect();
    if (b.w >= a.w && b.x > a.x) {
        b.x = a.x;
    }
    if (b.h >= a.h && b.y > a.y) {
        b.y = a.y;
    }
    return b;
}

CPosition CSelectionArea::handleRect() const {
    return grown(m_selection, kMargin);
}

void CSelectionArea::resetSelection() {
    const CPosition& t = m_target->position();
    CPosition own(t.left() - kMargin, t.top() - kMargin, t.w + 2 * kMargin, t.h + 2 * kMargin);
    own.hasWidth = own.hasHeight = true;
    // The position is set first because allowedRect subtracts m_position. A target at (10, 20) of
    // 100 by 60 puts the area at (8, 18) with 104 by 64, and the selection becomes (2, 2, 100, 60)
    // when no square is asked for.
    setPosition(own);
    m_selection = grown(allowedRect(), -kMargin);
}

void CSelectionArea::setMinimumSize(int w, int h) {
    if (QtSelectionArea* a = area()) {
        a->setMinimumSelection(w, h);
    }
}

void CSelectionArea::setSelection(const CPosition& handle) {
    m_selection = grown(handle, -kMargin);
    if (m_events != nullptr) {
        m_events->onSelectionChanged(this, m_selection);
    }
}

CPosition CSelectionArea::selectionInImage() const {
    // The area's origin lies a margin left of and above the target: without taking
    // it off, the crop would run past the picture's right and bottom edges.
    CPosition r = m_selection;
    r.x -= kMargin;
    r.y -= kMargin;
    if (auto* image = dynamic_cast<const CWidgetStatic*>(m_target);
        image != nullptr && image->keepAspectRatio()) {
        const CPosition picture = image->imageRectInParent();
        const CPosition& t = m_target->position();
        // Takes off the empty band beside a fitted picture: with a picture 60 wide centred in a
        // target 100 wide, 20 more comes off x.
        r.x -= picture.x - t.left();
        r.y -= picture.y - t.top();
    }
    return r;
}

void CSelectionArea::setText(const CStringUtf8& text) {
    const CStringUtf8 display = displayText(text);
    QtSelectionArea* a = area();
    if (display == m_text || a == nullptr) {
        return;
    }
    m_text = display;
    a->setWordWrap(hasLineFeed(m_text));
    QString shown = toQString(m_text);
    // The cut text goes to the widget alone; m_text keeps the full one for getText and recreate.
    if (!a->wordWrap() && a->textFormat() != Qt::RichText) {
        shown = elideText(shown, font(), a->width(), 0);
    }
    {
        const QSignalBlocker blocker(a);
        a->setText(shown);
    }
    refresh();
    const CPosition before = getFrameRect();
    applyGeometry();
    const CPosition after = getFrameRect();
    // A smaller frame uncovers a strip of the parent, which has to be painted again.
    if (after.w < before.w || after.h < before.h) {
        if (IWindow* parent = getParent(false)) {
            parent->invalidate();
        }
    }
}

QString CSelectionArea::updateStyle() {
    return CWidgetControl::updateStyle() + QStringLiteral("background-color: transparent; }");
}

bool CSelectionArea::preferredSize(CSize& size) {
    const CPosition& p = position();
    // With both sides fixed the text has no say. With just the width fixed, the text is measured
    // within that width.
    if (p.hasWidth && p.hasHeight) {
        size = p.size();
    } else {
        size = measureText(m_text, p.hasWidth ? p.w : 0, nullptr);
    }
    return true;
}

CControlState CSelectionArea::saveState(int flags) {
    const bool wrap = area() != nullptr && area()->wordWrap();
    CControlState state = CWidgetControl::saveState(flags);
    if (!state.empty()) {
        // Goes to the front because recreate takes it off before the base reads the rest. An empty
        // state stays empty.
        state.emplace_front(wrap);
    }
    return state;
}

void CSelectionArea::recreate(QObject* object, int id, CControlState& state) {
    bool wrap = false;
    takeControlState(state, wrap);
    CWidgetControl::recreate(object, id, state);
    if (QtSelectionArea* a = area()) {
        if (a->wordWrap() != wrap) {
            a->setWordWrap(wrap);
        }
        // The stored text outlives the old widget; the new one shows it too.
        const QSignalBlocker blocker(a);
        a->setText(toQString(m_text));
    }
}

}  // namespace Zevaz::scl
