/*
 * Does the geometry of dialog windows: placing a control beside another, shifting and moving
 * windows, holding a resize to the design's proportions, and drawing the background of a collapsed
 * layout. The functions keep no state and work only on what they are given. Moves read the current
 * position through positionOf, change a copy and hand it to scl::placeWindow, while
 * keepDesignProportions edits the proposed rectangle in place and collapsedBackground fills the
 * canvas it is passed.
 */
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "dialogs/framework/ZevazDialogImpl.h"

namespace Zevaz::gui {

using scl::CImage;
using scl::CPosition;
using scl::CSize;

namespace {

// Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3.
int roundHalfAway(double value) {
    return static_cast<int>(std::lround(value));
}

}  // namespace

bool isEmbeddedForm(const scl::IForm& form) {
    return form.formWindow()->isCreated() && form.isEmbedded();
}

// A missing node or a missing attribute counts as not quick.
bool isQuickWindowLayout(const CResLoader& loader, const kel::base::CStringUtf8& path) {
    kel::base::CStringUtf8 type;
    return loader.hasNode(path) && loader.getAttributeIfPresent(path, "windowType", type) &&
           type == "quick";
}

namespace {

// A control answers with its own position, which carries anchors and size flags; another window
// has only its frame rectangle.
CPosition positionOf(scl::IWindow& window) {
    if (auto* control = dynamic_cast<scl::IControl*>(&window))
        return control->position();
    return window.getFrameRect();
}

}  // namespace

void placeBeside(const CPosition& anchor, scl::IControl& control, int gap, bool after) {
    CPosition position = control.position();
    position.y = anchor.y;
    position.vAnchor = anchor.vAnchor;
    // With hAnchor 1 only half the anchor's width lies on either side of its x. For x 100, w 40
    // and gap 5, the control goes to 125 after it or 75 before it; with another hAnchor the
    // results are 145 and 95. The control's own size and hAnchor stay as they were.
    const int half = anchor.hAnchor == 1 ? anchor.w / 2 : 0;
    position.x = after ? gap + anchor.x + (half ? half : anchor.w) : anchor.x - gap - half;
    control.setPosition(position);
}

void shiftDown(scl::IWindow& window, int dy, int bottom, bool keepBottom) {
    CPosition position = positionOf(window);
    position.y += dy;
    if (keepBottom) {
        // A positive bottom fixes the lower edge; otherwise the height shrinks by dy, which leaves
        // the edge where it was. With y 50, h 100 and dy 20, y becomes 70 and h 80.
        position.h = bottom > 0 ? bottom - position.y : position.h - dy;
        position.hasHeight = true;
    }
    scl::placeWindow(&window, position);
}

void moveTo(scl::IWindow& window, const CPosition& position, bool useGivenSize) {
    CPosition target = position;
    // The size flags are copied along with the size, so that a window without a width or height of
    // its own does not gain one from the given position.
    if (!useGivenSize) {
        const CPosition current = positionOf(window);
        target.w = current.w;
        target.h = current.h;
        target.hasWidth = current.hasWidth;
        target.hasHeight = current.hasHeight;
    }
    scl::placeWindow(&window, target);
}

CSize formContentSize(const scl::IForm& form, int nonScaledW, int nonScaledH) {
    const CPosition client = form.formWindow()->getClientRect();
    return CSize(client.w - nonScaledW, client.h - nonScaledH);
}

CSize windowFrameSize(const scl::IWindow& window) {
    const CPosition frame = window.getFrameRect();
    const CPosition client = window.getClientRect();
    return CSize(frame.w - client.w, frame.h - client.h);
}

// The edges value is a bit set: 1 left, 2 right, 4 top, 8 bottom, with corners as sums.
// Proportions are applied first and the minimum after them, so at the minimum size the shape may
// differ from the design.
void keepDesignProportions(const CSize& frame, const CSize& minSize, const CSize& nonScaled,
                           const CSize& design, bool scaleLayout, int edges, CPosition& proposed) {
    // Sets a new width or height keeping the given edge in place.
    const auto setWidth = [&proposed](int width, bool keepRight) {
        if (keepRight)
            proposed.x += proposed.w - width;
        proposed.w = width;
    };
    const auto setHeight = [&proposed](int height, bool keepBottom) {
        if (keepBottom)
            proposed.y += proposed.h - height;
        proposed.h = height;
    };
    // Without a design size there are no proportions to keep.
    if (scaleLayout && design.w > 0 && design.h > 0) {
        const double heightPerWidth = static_cast<double>(design.h) / design.w;
        const double widthPerHeight = static_cast<double>(design.w) / design.h;
        // The whole content keeps the design's shape, not only its part above the minimum: a
        // minimum of another shape gave the content a shape of its own, and the layout built
        // for it lay apart from its picture.
        const int contentW = proposed.w - nonScaled.w - frame.w;
        const int contentH = proposed.h - nonScaled.h - frame.h;
        const auto heightFromWidth = [&] {
            return roundHalfAway(contentW * heightPerWidth) + nonScaled.h + frame.h;
        };
        const auto widthFromHeight = [&] {
            return roundHalfAway(contentH * widthPerHeight) + nonScaled.w + frame.w;
        };
        switch (edges) {
            case 1:  // left: the bottom stays
                setHeight(heightFromWidth(), true);
                break;
            case 2:  // right
                setHeight(heightFromWidth(), false);
                break;
            case 4:  // top: the right edge stays
                setWidth(widthFromHeight(), true);
                break;
            case 8:  // bottom
                setWidth(widthFromHeight(), false);
                break;
            case 5:
            case 6:
            case 9:
            case 10: {
                // The opposite corner stays: the left corners move x, the top corners y.
                const bool left = (edges & 1) != 0;
                const bool top = (edges & 4) != 0;
                // At a corner the longer content side in pixels leads and the other follows.
                if (contentW > contentH)
                    setHeight(heightFromWidth(), top);
                else
                    setWidth(widthFromHeight(), left);
                break;
            }
            default:
                break;
        }
    }
    const int minW = minSize.w + frame.w;
    const int minH = minSize.h + frame.h;
    // The kept edges match the switch above: a left or top drag holds the right edge, and a top or
    // left drag the bottom one. A bottom-left corner (9) holds the right edge but lets the bottom
    // move.
    if (proposed.w < minW)
        setWidth(minW, !((edges & 2) != 0 || (edges & 9) == 8));
    if (proposed.h < minH)
        setHeight(minH, (edges & 4) != 0 || (edges & 9) == 1);
}

// Builds a canvas of twice the height: the collapsed picture in the upper half, the full one below
// it. Returns false and leaves the canvas alone when there is no picture or nothing to collapse.
bool collapsedBackground(const CImage& full, int anchorTop, int offset, CImage& canvas) {
    const int w = full.width();
    const int h = full.height();
    if (full.isNull() || w <= 0 || h <= 0 || offset <= 0)
        return false;
    QPixmap picture(w, h);
    picture.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is used as a source.
        QPainter painter(&picture);
        full.paint(painter, CPosition(0, 0, w, h));
    }
    // The band between keep and from is cut out. With h 300, anchorTop 120 and offset 40, rows 0
    // to 79 stay, rows 120 to 299 move up to 80, and rows 260 to 299 remain transparent.
    const int keep = std::clamp(anchorTop - offset, 0, h);
    const int from = std::clamp(anchorTop, 0, h);
    QPixmap out(w, 2 * h);
    out.fill(Qt::transparent);
    {
        QPainter painter(&out);
        painter.drawPixmap(0, 0, picture, 0, 0, w, keep);
        painter.drawPixmap(0, keep, picture, 0, from, w, h - from);
        painter.drawPixmap(0, h, picture);
    }
    canvas = CImage();
    canvas.setPixmap(out);
    return true;
}

}  // namespace Zevaz::gui
