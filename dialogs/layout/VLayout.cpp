/*
 * Computes and applies the vertical positions of grouped controls. relayout() drives the work: it
 * measures the visible groups, then walks them in order with a cursor, and each group is resized
 * by layout(), moved by moveGroupTo() or left in place. Items read positions from their controls
 * and write them back, so later steps see what earlier ones did. Saved positions, taken at
 * construction or by snapshot(), give the heights of what does not stretch; after such a height
 * changes, snapshot() has to run before relayout().
 */
#include "dialogs/layout/VLayout.h"

#include <algorithm>
#include <cstdlib>

#include "controls/grid/Grid.h"
#include "controls/window/Window.h"

namespace Zevaz::gui {

using scl::CPosition;

namespace {

// All four fields must be 0; a zero-sized position placed elsewhere still counts and widens a
// union.
bool isEmptyPosition(const CPosition& p) {
    return p.x == 0 && p.y == 0 && p.w == 0 && p.h == 0;
}

void moveBy(const CVLayoutItem& item, int dy) {
    // A zero move returns early, so neither the control nor its original position is written.
    if (item.control() == nullptr || dy == 0)
        return;
    CPosition p = item.currentPosition();
    p.y += dy;
    item.setPosition(p);
}

}  // namespace

CPosition unitePositions(const CPosition& a, const CPosition& b) {
    // An empty operand must not take part in the min and max below, or its zeros would pull the
    // union to the origin. That lets callers start from a default CPosition and add items one by
    // one.
    if (isEmptyPosition(a))
        return isEmptyPosition(b) ? CPosition() : CPosition(b.left(), b.top(), b.w, b.h);
    if (isEmptyPosition(b))
        return CPosition(a.left(), a.top(), a.w, a.h);
    // For example, left 10, top 10, 20 by 20 united with left 40, top 15, 10 by 30 gives left 10,
    // top 10, right 50, bottom 45, so 40 by 35.
    const int left = std::min(a.left(), b.left());
    const int top = std::min(a.top(), b.top());
    const int right = std::max(a.right(), b.right());
    const int bottom = std::max(a.bottom(), b.bottom());
    return CPosition(left, top, right - left, bottom - top);
}

// ---- items ----

CVLayoutItem::CVLayoutItem(scl::IWindow* control, bool stretch, bool follow)
    : m_control(control), m_stretch(stretch), m_follow(follow), m_saved(currentPosition()) {}

bool CVLayoutItem::isVisible() const {
    return m_control != nullptr && m_control->isCreated() && !m_control->isHidden();
}

CPosition CVLayoutItem::currentPosition() const {
    if (m_control == nullptr)
        return {};
    if (const auto* recorded = dynamic_cast<const scl::CControlPosition*>(m_control))
        return recorded->position();
    return m_control->getFrameRect();
}

void CVLayoutItem::setPosition(const CPosition& position) const {
    if (m_control == nullptr)
        return;
    m_control->setRect(position);
    if (auto* recorded = dynamic_cast<scl::CControlPosition*>(m_control)) {
        // currentPosition() prefers this record over the frame, so it must agree with the
        // rectangle just set. It is written here only for objects that are not an IControl.
        if (!dynamic_cast<scl::IControl*>(m_control))
            recorded->setPosition(position);
        recorded->setOriginalPosition(position);
    }
}

void CVLayoutItem::setTop(int top) const {
    moveBy(*this, top - currentPosition().top());
}

void CVLayoutItem::setTopAndHeight(int top, int height) const {
    CPosition p = currentPosition();
    if (p.top() == top && p.h == height)
        return;
    // y is shifted by the difference instead of being set to top, so the code does not assume that
    // y and top() are the same number.
    p.y += top - p.top();
    p.h = height;
    setPosition(p);
}

void CVLayoutItem::showItem() const {
    if (m_control == nullptr)
        return;
    if (auto* grid = dynamic_cast<scl::CGrid*>(m_control))
        grid->setEnabled(true);
    m_control->show(true);
}

void CVLayoutItem::hideItem() const {
    if (m_control == nullptr)
        return;
    m_control->show(false);
    if (auto* grid = dynamic_cast<scl::CGrid*>(m_control))
        grid->setEnabled(false);
}

// ---- groups ----

bool CVLayoutGroup::hasStretchItem() const {
    return stretchItemCount() > 0;
}

bool CVLayoutGroup::hasFollowItem() const {
    return std::any_of(m_items.begin(), m_items.end(),
                       [](const CVLayoutItem& i) { return i.follows(); });
}

int CVLayoutGroup::stretchItemCount() const {
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(),
                                          [](const CVLayoutItem& i) { return i.stretches(); }));
}

// The pointer leads into the item vector, so it is valid only until an item is added or removed.
CVLayoutItem* CVLayoutGroup::findItem(const scl::IWindow* control) {
    for (CVLayoutItem& item : m_items)
        if (item.control() == control)
            return &item;
    return nullptr;
}

// Matches by address, not by control: item has to come from this group's own vector, for instance
// from findItem(). Null or a foreign pointer removes nothing.
void CVLayoutGroup::removeItem(const CVLayoutItem* item) {
    const auto it = std::find_if(m_items.begin(), m_items.end(),
                                 [item](const CVLayoutItem& i) { return &i == item; });
    if (it != m_items.end())
        m_items.erase(it);
}

void CVLayoutGroup::snapshot() {
    for (CVLayoutItem& item : m_items)
        item.snapshot();
}

CPosition CVLayoutGroup::currentBounds() const {
    CPosition bounds;
    for (const CVLayoutItem& item : m_items)
        bounds = unitePositions(bounds, item.currentPosition());
    return bounds;
}

// Reads saved heights, which layout() and moveGroupTo() leave alone, so repeated relayouts work
// from the same figures until the next snapshot().
CPosition CVLayoutGroup::savedVisibleBounds() const {
    CPosition bounds;
    for (const CVLayoutItem& item : m_items)
        if (item.isVisible())
            bounds = unitePositions(bounds, item.saved());
    return bounds;
}

// Example: a stretching item at 100 with height 50 and a following one at 150 with height 20, laid
// out at top 90 with share 100. The fixed height is 20, so per is 80 and shift is -10. The first
// item goes to 90 with height 80, grown becomes 30, and the second goes to 150 + 30 - 10 = 170,
// ending at 190.
int CVLayoutGroup::layout(int top, int share) {
    if (!m_visible)
        return 0;
    const int stretchCount = stretchItemCount();
    int per = 0;
    if (stretchCount > 0) {
        int fixed = 0;
        for (const CVLayoutItem& item : m_items)
            if (item.isVisible() && !item.stretches())
                fixed += item.saved().h;
        // Integer division: a remainder of a few pixels is not handed out.
        per = (share - fixed) / stretchCount;
    }
    // Taken once before the loop, because moving items changes currentBounds().
    const int shift = top - currentBounds().top();
    int grown = 0;
    for (const CVLayoutItem& item : m_items) {
        const CPosition current = item.currentPosition();
        const int target = current.top() + grown + shift;
        if (item.stretches()) {
            if (item.control() != nullptr && (current.top() != target || current.h != per)) {
                CPosition p = current;
                p.y += target - current.top();
                p.h = per;
                item.setPosition(p);
            }
            // The height is read back from the control, so the items below move by the growth it
            // reports, not by the growth asked for.
            grown += item.currentPosition().h - current.h;
        } else if (item.follows()) {
            moveBy(item, target - current.top());
        }
    }
    return shift;
}

// Items that do not follow are moved too, unlike in layout(), so the spacing inside the group
// stays as it was.
int CVLayoutGroup::moveGroupTo(int top) {
    if (!m_visible)
        return 0;
    const int shift = top - currentBounds().top();
    for (const CVLayoutItem& item : m_items)
        moveBy(item, shift);
    return shift;
}

// ---- the layout ----

std::int32_t CVLayout::addGroup(CVLayoutGroupSpec content) {
    m_groups.emplace_back(m_nextId, std::move(content));
    // Ids only count up and are not reused after removeGroup(), so an old id cannot reach a newer
    // group.
    return m_nextId++;
}

std::int32_t CVLayout::insertGroup(CVLayoutGroupSpec content, std::int32_t beforeId) {
    auto it = std::find_if(m_groups.begin(), m_groups.end(),
                           [beforeId](const CVLayoutGroup& g) { return g.id() == beforeId; });
    if (it == m_groups.end())
        it = m_groups.begin();
    m_groups.emplace(it, m_nextId, std::move(content));
    return m_nextId++;
}

std::int32_t CVLayout::insertGroupFirst(CVLayoutGroupSpec content) {
    m_groups.emplace(m_groups.begin(), m_nextId, std::move(content));
    return m_nextId++;
}

void CVLayout::removeGroup(std::int32_t id) {
    const auto it = std::find_if(m_groups.begin(), m_groups.end(),
                                 [id](const CVLayoutGroup& g) { return g.id() == id; });
    if (it != m_groups.end())
        m_groups.erase(it);
}

// Groups lie in a vector: adding, inserting or removing one can invalidate the returned pointer.
CVLayoutGroup* CVLayout::findGroup(std::int32_t id) {
    for (CVLayoutGroup& group : m_groups)
        if (group.id() == id)
            return &group;
    return nullptr;
}

const CVLayoutGroup* CVLayout::findGroup(std::int32_t id) const {
    for (const CVLayoutGroup& group : m_groups)
        if (group.id() == id)
            return &group;
    return nullptr;
}

void CVLayout::showItems(CVLayoutGroup& group) {
    for (const CVLayoutItem& item : group.items())
        item.showItem();
    group.setVisible(true);
}

void CVLayout::hideItems(CVLayoutGroup& group) {
    for (const CVLayoutItem& item : group.items())
        item.hideItem();
    group.setVisible(false);
}

void CVLayout::showGroup(std::int32_t id) {
    if (CVLayoutGroup* group = findGroup(id))
        showItems(*group);
}

void CVLayout::hideGroup(std::int32_t id) {
    if (CVLayoutGroup* group = findGroup(id))
        hideItems(*group);
}

void CVLayout::snapshot() {
    for (CVLayoutGroup& group : m_groups)
        group.snapshot();
}

int CVLayout::visibleGroupCount() const {
    return static_cast<int>(std::count_if(m_groups.begin(), m_groups.end(),
                                          [](const CVLayoutGroup& g) { return g.isVisible(); }));
}

int CVLayout::stretchableGroupCount() const {
    return static_cast<int>(std::count_if(m_groups.begin(), m_groups.end(), [](const auto& g) {
        return g.isVisible() && g.hasStretchItem();
    }));
}

// Example: a fixed group at 0 to 100, a hidden one at 100 to 150 and a stretching one at 150 to
// 300. The bounds keep height 300, as the visible groups still span the gap; fixed is 100 and
// share is 200. The cursor reaches 100, so the last group gets layout(100, 200) and fills 100 to
// 300.
void CVLayout::relayout() {
    CPosition bounds;
    int fixed = 0;
    for (const CVLayoutGroup& group : m_groups) {
        if (!group.isVisible())
            continue;
        bounds = unitePositions(bounds, group.currentBounds());
        if (!group.hasStretchItem())
            fixed += group.savedVisibleBounds().h;
    }
    const int stretchable = stretchableGroupCount();
    const int share = stretchable > 0 ? (bounds.h - fixed) / stretchable : 0;
    int cursor = bounds.top();
    int reported = 0;
    for (CVLayoutGroup& group : m_groups) {
        if (!group.isVisible())
            continue;
        int shift = 0;
        if (group.hasStretchItem())
            shift = group.layout(cursor, share);
        else if (group.hasFollowItem())
            shift = group.moveGroupTo(cursor);
        // Advances also past a group that neither stretches nor follows, using the height after
        // its layout, so the next group starts directly below.
        cursor += group.currentBounds().h;
        // Keeps the latest shift whose size differs from the one held: 10, 10, -10 reports 10,
        // while 10, 0 reports 0.
        if (std::abs(shift) != std::abs(reported))
            reported = shift;
    }
    // Called after the last group is placed, even when nothing moved.
    if (m_callback)
        m_callback(this, reported);
}

}  // namespace Zevaz::gui
