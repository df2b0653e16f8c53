/*
 * Brings dialogs and windows into screen coordinates so that their areas can be compared. Both
 * functions take a rectangle relative to the parent window and move its corner through the
 * parent's clientToScreen; width and height stay as they are.
 */
#include "lobby/shared/ScreenAreas.h"

#include <QRect>

#include "controls/window/Window.h"
#include "dialogs/framework/ZevazDialog.h"

namespace Zevaz::forms {

scl::CPosition dialogScreenRect(gui::IZevazDialog& dialog) {
    scl::IWindow* window = nullptr;
    scl::CPosition rect;
    if (auto* panel = dynamic_cast<gui::IZevazPanel*>(&dialog)) {
        window = panel->panelForm().formWindow();
        rect = panel->position();
        rect = scl::CPosition(rect.left(), rect.top(), rect.w, rect.h);
    } else if ((window = dynamic_cast<scl::IWindow*>(&dialog)) != nullptr) {
        rect = window->getFrameRect();
    }
    // A dialog that is neither a panel nor a window has no area to give, so the result is a
    // default rectangle.
    if (!window)
        return {};
    if (const scl::IWindow* parent = window->getParent(true)) {
        const scl::CPoint corner = parent->clientToScreen(scl::CPoint(rect.x, rect.y));
        rect.x = corner.x;
        rect.y = corner.y;
    }
    return rect;
}

bool windowOverlaps(const scl::IWindow& window, const scl::CPosition& rect) {
    const scl::IWindow* parent = window.getParent(true);
    if (!parent)
        return true;
    const scl::CPosition frame = window.getFrameRect();
    const scl::CPoint corner = parent->clientToScreen(scl::CPoint(frame.x, frame.y));
    const QRect mine(corner.x, corner.y, frame.w, frame.h);
    // Areas that only touch do not overlap: a window 100 wide at x 0 misses a rectangle starting
    // at x 100.
    return mine.intersects(QRect(rect.x, rect.y, rect.w, rect.h));
}

}  // namespace Zevaz::forms
