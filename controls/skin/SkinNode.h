#pragma once

#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/geometry/Geometry.h"

namespace Zevaz::scl {

class CImage;
class CImageFont;

// One element of a skin's layout tree as the control library reads it. The skins
// library implements it over res.xml; the library never opens skin files itself.
class ISkinNode {
public:
    virtual ~ISkinNode() = default;
    virtual bool hasAttribute(const char* name) const = 0;
    virtual kel::base::CStringUtf8 attribute(const char* name) const = 0;
    // The child elements of that name, in document order.
    virtual std::vector<const ISkinNode*> children(const char* element) const = 0;
    // Loads the element's picture (its file, source rectangle and high-DPI variants).
    virtual bool loadImage(CImage& image) const = 0;
};

// A "resize" / "resize-alt" element: the modes "D" (by difference) and "K" (by
// ratio), the flags, and the "scaling" steps. Rules read from a skin round.
CScalingInfo readScalingInfo(const ISkinNode& node);

// An image font from the "img" children of a node, keyed by their "char".
void loadImageFont(CImageFont& font, const ISkinNode& node);

}  // namespace Zevaz::scl
