#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "controls/geometry/Geometry.h"

namespace Zevaz::scl {
class IWindow;
}

namespace Zevaz::gui {

// One control of a group; the window that made the control owns it.
class CVLayoutItem {
public:
    CVLayoutItem(scl::IWindow* control, bool stretch, bool follow);

    scl::IWindow* control() const { return m_control; }
    bool stretches() const { return m_stretch; }
    bool follows() const { return m_follow; }
    const scl::CPosition& saved() const { return m_saved; }
    // Not null, created and not hidden.
    bool isVisible() const;

    void snapshot() { m_saved = currentPosition(); }
    // A control's or panel's recorded position, else its frame; empty without a control.
    scl::CPosition currentPosition() const;
    // Moves and resizes the control; controls and panels also keep it as their original
    // position, so that the skin's resize rules start from it.
    void setPosition(const scl::CPosition& position) const;
    void setTop(int top) const;
    void setTopAndHeight(int top, int height) const;
    void showItem() const;
    void hideItem() const;

private:
    scl::IWindow* m_control;
    bool m_stretch;
    bool m_follow;
    scl::CPosition m_saved;
};

struct CVLayoutGroupSpec {
    std::vector<CVLayoutItem> items;
    bool visible = true;
};

class CVLayoutGroup {
public:
    CVLayoutGroup(std::int32_t id, CVLayoutGroupSpec content)
        : m_id(id), m_items(std::move(content.items)), m_visible(content.visible) {}

    std::int32_t id() const { return m_id; }
    std::vector<CVLayoutItem>& items() { return m_items; }
    const std::vector<CVLayoutItem>& items() const { return m_items; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool on) { m_visible = on; }
    bool isEmpty() const { return m_items.empty(); }
    bool hasStretchItem() const;
    bool hasFollowItem() const;
    int stretchItemCount() const;

    CVLayoutItem* findItem(const scl::IWindow* control);
    void removeItem(const CVLayoutItem* item);
    void snapshot();
    // The union of the items' current positions (hidden items included).
    scl::CPosition currentBounds() const;
    // The union of the visible items' saved positions.
    scl::CPosition savedVisibleBounds() const;
    // Lays the group out from top with the height share; returns the shift.
    int layout(int top, int share);
    // Moves every item so that the group's top is top; returns the shift (0 when hidden).
    int moveGroupTo(int top);

private:
    std::int32_t m_id;
    std::vector<CVLayoutItem> m_items;
    bool m_visible;
};

// Stacks groups of controls the skin has placed one under another from the top of their
// common bounds, shares the free height among the groups that stretch and moves the rest.
class CVLayout {
public:
    using Callback = std::function<void(CVLayout* layout, std::int32_t shift)>;

    explicit CVLayout(Callback callback = nullptr) : m_callback(std::move(callback)) {}

    std::int32_t addGroup(CVLayoutGroupSpec content);
    // Before the group with that id, or first when there is none.
    std::int32_t insertGroup(CVLayoutGroupSpec content, std::int32_t beforeId);
    std::int32_t insertGroupFirst(CVLayoutGroupSpec content);
    void removeGroup(std::int32_t id);
    CVLayoutGroup* findGroup(std::int32_t id);
    const CVLayoutGroup* findGroup(std::int32_t id) const;
    // Shows or hides the group's controls (grids enabled before showing, disabled after
    // hiding); no relayout.
    void showGroup(std::int32_t id);
    void hideGroup(std::int32_t id);
    static void showItems(CVLayoutGroup& group);
    static void hideItems(CVLayoutGroup& group);
    void snapshot();
    void relayout();

    const std::vector<CVLayoutGroup>& groups() const { return m_groups; }
    int visibleGroupCount() const;
    int stretchableGroupCount() const;

private:
    std::vector<CVLayoutGroup> m_groups;
    std::int32_t m_nextId = 1;
    Callback m_callback;
};

// The union of two positions with top-left anchors; an all-zero position counts as empty.
scl::CPosition unitePositions(const scl::CPosition& a, const scl::CPosition& b);

}  // namespace Zevaz::gui
