#pragma once

#include "controls/control/Control.h"
#include "controls/images/Image.h"

class QWidget;

namespace Zevaz::scl {

// Opacity of a disabled control drawn from its normal image.
constexpr double kDisabledOpacity = 144.0 / 255.0;

// Visual-state bits beyond the control base's (1 enabled, 2 disabled, 4 mouse over).
constexpr int kStateDown = 8;

// Mixin of the control interfaces that own an image matrix (their state images).
class CControlBitmap {
public:
    virtual ~CControlBitmap() = default;
    // Drops the pixmaps of every cell, keeping what is needed to load them again.
    virtual void releaseImages();
    virtual void reloadImages();

    CImageMatrix& images() { return m_images; }
    const CImageMatrix& images() const { return m_images; }
    // Set at creation: the control has no image and its Qt widget paints itself.
    bool noImage() const { return m_noImage; }
    // The size an image control asks for: its cell, scaled with its form; without an
    // image the size its position gives.
    CSize preferredImageSize(const IControl& control) const;

protected:
    CImageMatrix m_images;
    bool m_noImage = true;
};

// The widget under which a control's Qt object is created: the parent's widget, or none.
QWidget* parentWidgetOf(IWindow* parent);

inline bool hasLineFeed(const CStringUtf8& text) {
    return text.findChar(U'\n') < text.byteSize();
}

// A cell size scaled by the control's scaler while its form is not at its layout size.
CSize scaledCellSize(const IControl& control, int w, int h);
// The size a small state picture (a check box's or radio button's box) of w by h is drawn at
// in a control of the given room: scaled like its cell, but by the smallest of the two factors
// and of what the room allows, so that a form stretched out of its layout's shape, or a larger
// picture chosen for a layout of another shape, leaves it whole and square where it was square.
CSize stateImageSize(const IControl& control, int w, int h, const CSize& room);

}  // namespace Zevaz::scl
