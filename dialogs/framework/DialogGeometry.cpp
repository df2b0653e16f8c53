/*
 * Works out how large a dialog appears and expresses it as a scaling of the skin loader.
 * loadDialogSizeLimits has to run first, because loadDialogGeometry scales from the original size
 * and adjusts the minimum size it finds in CDialogSizes. The geometry step then takes one of three
 * routes, depending on what the layout node holds: a shared template, a list per aspect ratio, or
 * numbered default sizes. No target size is returned: the outcome is in the loader's scaling state
 * and the possibly changed minimum.
 */
#include "dialogs/framework/DialogGeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <cmath>
#include <string>
#include <vector>

#include "base/text/Exceptions.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::gui {

using kel::base::CStringUtf8;
using Zevaz::scl::CPosition;
using Zevaz::scl::CSize;

namespace {

// A frame the window manager adds when it cannot be measured.
constexpr int kFallbackFrameW = 8;
constexpr int kFallbackFrameH = 20;

int roundInt(double value) {
    return static_cast<int>(std::lround(value));
}

// The child element, or a null one when absent (the reader throws for a missing child).
kel::base::xml::CXmlElem optionalChild(const kel::base::xml::CXmlElem& element, const char* name) {
    return !element.isNull() && element.hasChild(name) ? element.child(name)
                                                       : kel::base::xml::CXmlElem();
}

// A position may leave out its width or height. The flags tell only that they were given, not that
// they are positive.
bool givesSize(const CPosition& p) {
    return p.hasWidth && p.hasHeight;
}

// A missing attribute reads as empty text, so comparisons with "true" or "portrait" simply fail.
CStringUtf8 attributeText(const kel::base::xml::CXmlElem& element, const char* name) {
    return element.hasAttribute(name) ? kel::base::xml::xmlNodeText(element.attribute(name))
                                      : CStringUtf8();
}

// For equal sizes the loader is not touched, so a scaling set earlier stays in force.
void setScalingIfChanged(CResLoader& loader, const CSize& original, const CSize& target) {
    if (target != original)
        loader.setScaling(original, target);
}

// Narrows the screen area step by step (orientation, frame, aspect ratio, factor), then compares
// it with the template's reference size to get the scale for this dialog. The caller has already
// checked that the "default-size-template" child exists; an unknown template or one without
// "original-size" throws.
void fromTemplate(CResLoader& loader, const kel::base::xml::CXmlElem& node,
                  const CStringUtf8& layoutPath, const CScreenArea& screen, CDialogSizes& sizes) {
    const CStringUtf8 templateId = attributeText(node.child("default-size-template"), "id");
    std::vector<kel::base::xml::CXmlElem> templates;
    loader.findNode("/default-size").children("template", templates);
    kel::base::xml::CXmlElem chosen;
    for (const auto& t : templates) {
        if (kel::base::xml::xmlNodeText(t.attribute("id")) == templateId) {
            chosen = t;
            break;
        }
    }
    if (chosen.isNull())
        throw kel::base::xml::EElementNotFound("CXmlElem: default-size-template node '" +
                                               templateId + "' not found!");
    const kel::base::xml::CXmlElem original = optionalChild(chosen, "original-size");
    if (original.isNull())
        throw kel::base::xml::EElementNotFound("CXmlElem: original-size of template '" +
                                               templateId + "' not found!");
    const int availW = screen.availW;
    const int availH = screen.availH;
    int w = availW;
    int h = availH;
    const CStringUtf8 orientation = attributeText(original, "orientation");
    if ((orientation == "portrait" && availW > availH) ||
        (orientation == "landscape" && availW < availH)) {
        // The sides are swapped and then shrunk to fit, keeping the turned screen's shape.
        // Portrait on 1920 x 1040 starts as 1040 x 1920, is too high, and ends as 563 x 1040.
        w = availH;
        h = availW;
        if (w > availW) {
            w = availW;
            h = roundInt(double(availW) * availW / availH);
        } else if (h > availH) {
            h = availH;
            w = roundInt(double(availH) * availH / availW);
        }
    }
    w -= screen.frameW;
    h -= screen.frameH;
    const bool saveProportions = attributeText(chosen, "save-proportions") == "true";
    const double r = loader.aspectRatioValue();
    // The ratio is long side to short side, so one value serves both orientations; zero or less
    // means no constraint. With 4:3, 1912 x 1020 on a 1040 high area would need a height of 1434,
    // so the width is cut to 1360 instead.
    if (r > 0) {
        if (w >= h) {
            if (roundInt(w / r) <= availH)
                h = roundInt(w / r);
            else
                w = roundInt(h * r);
        } else {
            if (roundInt(h / r) <= availW)
                w = roundInt(h / r);
            else
                h = roundInt(w * r);
        }
    }
    if (chosen.hasAttribute("screen-area-factor")) {
        const double f = chosen.attribute("screen-area-factor").toDouble();
        w = static_cast<int>(std::trunc(w * f));
        h = static_cast<int>(std::trunc(h * f));
    }
    // The scale stays 1 unless the template gives a positive reference size, which also keeps the
    // divisions from meeting zero. An area of 680 x 510 against 1024 x 768 gives 0.664, so a 400 x
    // 300 dialog becomes 266 x 199.
    CPosition ref;
    double scaleX = 1.0;
    double scaleY = 1.0;
    if (loader.readPositionElement(optionalChild(original, "pos"), ref, "pos") && givesSize(ref) &&
        ref.w > 0 && ref.h > 0) {
        scaleX = double(w) / ref.w;
        scaleY = double(h) / ref.h;
    }
    // The smaller factor is used for both directions, so neither side outgrows the area.
    if (saveProportions)
        scaleX = scaleY = std::min(scaleX, scaleY);
    CSize target(roundInt(sizes.originalSize.w * scaleX), roundInt(sizes.originalSize.h * scaleY));
    // With unequal scaling the minimum size takes on the shape of the area, or it would hold the
    // dialog to its old proportions. For 1600 x 800 and a minimum of 400 x 300, the minimum height
    // becomes 200.
    if (!saveProportions && scaleX != scaleY && w > 0 && h > 0) {
        if (scaleX > scaleY)
            sizes.minSize.h = roundInt(double(h) / w * sizes.minSize.w);
        else
            sizes.minSize.w = roundInt(double(w) / h * sizes.minSize.h);
    }
    // A minimum stated in the skin wins over the target. Otherwise the minimum was only derived
    // from the original size and gives way: a target of 266 x 199 lowers 400 x 300 to 266 x 199.
    if (sizes.minSize.w > target.w || sizes.minSize.h > target.h) {
        if (loader.hasNode(layoutPath + "/min-size"))
            target = sizes.minSize;
        else
            sizes.minSize = target;
    }
    setScalingIfChanged(loader, sizes.originalSize, target);
}

void fromInitialSizes(CResLoader& loader, const CStringUtf8& layoutPath, int w, int h,
                      const CScreenArea& screen, CDialogSizes& sizes) {
    std::vector<kel::base::xml::CXmlElem> aspects;
    loader.findNode(layoutPath + "/initial-size").children("aspect", aspects);
    const CStringUtf8 aspectName = loader.aspectRatioName();
    kel::base::xml::CXmlElem aspect;
    for (const auto& a : aspects) {
        if (a.hasAttribute("ratio") && attributeText(a, "ratio") == aspectName) {
            aspect = a;
            break;
        }
    }
    // No list for this aspect ratio leaves both the scaling and the minimum size as they were.
    if (aspect.isNull())
        return;
    std::vector<kel::base::xml::CXmlElem> entries;
    aspect.children("size", entries);
    const auto defaultOf = [&loader](const kel::base::xml::CXmlElem& size, CPosition& out) {
        const kel::base::xml::CXmlElem element = optionalChild(size, "default");
        return !element.isNull() &&
               loader.readPositionElement(optionalChild(element, "pos"), out, "pos") &&
               givesSize(out);
    };
    kel::base::xml::CXmlElem chosen;
    CPosition chosenDefault;
    // The first entry that fits wins, not the largest, so the order in the skin matters. The frame
    // counts: 1280 x 800 with an 8 x 20 frame needs 1288 x 820.
    for (const auto& size : entries) {
        CPosition p;
        if (defaultOf(size, p) && p.w + screen.frameW <= w && p.h + screen.frameH <= h) {
            chosen = size;
            chosenDefault = p;
            break;
        }
    }
    // When nothing fits, the last entry is used even though it is too large; if that one has no
    // complete default, nothing changes.
    if (chosen.isNull()) {
        if (entries.empty() || !defaultOf(entries.back(), chosenDefault))
            return;
        chosen = entries.back();
    }
    // An explicit "min" replaces the minimum size; without one, the minimum is lowered if it
    // exceeds the chosen size in either direction.
    CPosition minimum;
    const kel::base::xml::CXmlElem min = optionalChild(chosen, "min");
    if (!min.isNull() && loader.readPositionElement(optionalChild(min, "pos"), minimum, "pos") &&
        givesSize(minimum))
        sizes.minSize = CSize(minimum.w, minimum.h);
    else if (sizes.minSize.w > chosenDefault.w || sizes.minSize.h > chosenDefault.h)
        sizes.minSize = CSize(chosenDefault.w, chosenDefault.h);
    setScalingIfChanged(loader, sizes.originalSize, CSize(chosenDefault.w, chosenDefault.h));
}

void fromDefaultSizes(CResLoader& loader, const CStringUtf8& layoutPath, int w, int h,
                      CDialogSizes& sizes) {
    std::vector<CSize> read;
    // Reads "default-size", "default-size2", "default-size3" and so on. The first missing number
    // ends the list, so entries after a gap are not seen.
    for (int n = 1;; ++n) {
        const CStringUtf8 name = n == 1 ? CStringUtf8("default-size")
                                        : CStringUtf8(("default-size" + std::to_string(n)).c_str());
        CPosition p;
        if (!loader.loadRect(layoutPath, p, name))
            break;
        read.emplace_back(p.w, p.h);
    }
    if (read.empty())
        return;
    // Starts with the last entry, which stands if none fits. The frame is not added to the sizes
    // here, unlike in fromInitialSizes.
    CSize chosen = read.back();
    for (const CSize& size : read) {
        if (size.w <= w && size.h <= h) {
            chosen = size;
            break;
        }
    }
    setScalingIfChanged(loader, sizes.originalSize, chosen);
}

}  // namespace

CScreenArea defaultScreenArea(bool framed, const QWidget* window) {
    CScreenArea area{1024, 768, 0, 0};
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area.availW = screen->availableGeometry().width();
        area.availH = screen->availableGeometry().height();
    }
    if (framed) {
        // The platform knows the frame only of a window it shows; before that, the usual one.
        area.frameW = kFallbackFrameW;
        area.frameH = kFallbackFrameH;
        if (window != nullptr && window->isWindow() && window->isVisible()) {
            // frameGeometry includes the frame and geometry does not: 816 x 639 around 800 x 600
            // gives 16 x 39. A negative difference is ignored and the fallback stays.
            const QSize frame = window->frameGeometry().size() - window->geometry().size();
            if (frame.width() >= 0 && frame.height() >= 0) {
                area.frameW = frame.width();
                area.frameH = frame.height();
            }
        }
    }
    return area;
}

void loadDialogSizeLimits(CResLoader& loader, const CStringUtf8& layoutPath,
                          const CStringUtf8& backgroundPath, CDialogSizes& sizes) {
    // The rectangles must be read without scaling, since the original size is the base from which
    // a later scaling is computed.
    const CScalingState saved = loader.scalingState();
    loader.clearScaling();
    try {
        CPosition p;
        const bool found = loader.loadRect(layoutPath, p, "original-size") ||
                           loader.loadRect(layoutPath, p, "pos");
        CSize size;
        if (found && givesSize(p)) {
            // "original-size" comes before "pos", and the background picture's size is the last
            // resort. If none gives a size, originalSize keeps the value it came in with.
            sizes.originalSize = CSize(p.w, p.h);
        } else if (loader.hasNode(backgroundPath) &&
                   loader.getImageSize(loader.findNode(backgroundPath), size)) {
            sizes.originalSize = size;
        }
    } catch (...) {
        // The scaling is put back before the exception goes on, so a broken skin node does not
        // leave the loader unscaled.
        loader.setScalingState(saved);
        throw;
    }
    loader.setScalingState(saved);
    if (loader.hasNode(layoutPath + "/min-size")) {
        const kel::base::xml::CXmlElem min = loader.findNode(layoutPath + "/min-size");
        sizes.minSize = CSize(min.attribute("w").toInt32(), min.attribute("h").toInt32());
    } else {
        sizes.minSize = sizes.originalSize;
    }
}

void loadDialogGeometry(CResLoader& loader, const CStringUtf8& layoutPath,
                        const CScreenArea& screen, CDialogSizes& sizes) {
    const kel::base::xml::CXmlElem node = loader.findNode(layoutPath);
    // The template route returns before the layout's own "screen-area-factor" is read; a template
    // carries its own.
    if (node.hasChild("default-size-template")) {
        fromTemplate(loader, node, layoutPath, screen, sizes);
        return;
    }
    int w = screen.availW;
    int h = screen.availH;
    if (node.hasAttribute("screen-area-factor")) {
        const double f = node.attribute("screen-area-factor").toDouble();
        // Truncating keeps the limit from being rounded up: 1024 x 768 with 0.9 gives 921 x 691.
        w = static_cast<int>(std::trunc(w * f));
        h = static_cast<int>(std::trunc(h * f));
    }
    if (loader.hasNode(layoutPath + "/initial-size"))
        fromInitialSizes(loader, layoutPath, w, h, screen, sizes);
    else
        fromDefaultSizes(loader, layoutPath, w, h, sizes);
}

}  // namespace Zevaz::gui
