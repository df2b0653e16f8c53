/*
 * Turns elements of a skin's layout tree into scaling rules and image fonts, reading them through
 * ISkinNode alone. Unusable entries are passed over, so one bad child does not cost the others.
 */
#include "controls/skin/SkinNode.h"

#include "base/text/Exceptions.h"
#include "controls/images/Image.h"
#include "controls/paint/Gradient.h"

namespace Zevaz::scl {

namespace {

// A value other than "D" or "K" gives None without an error.
int modeOf(const ISkinNode& node, const char* name) {
    const kel::base::CStringUtf8 value = node.attribute(name);
    if (value == "D") {
        return CScalingInfo::Shift;
    }
    if (value == "K") {
        return CScalingInfo::Ratio;
    }
    return CScalingInfo::None;
}

// A present attribute counts as true for the text "true" alone; "1" gives false even where the
// fallback is true.
bool flagOf(const ISkinNode& node, const char* name, bool fallback) {
    return node.hasAttribute(name) ? node.attribute(name) == "true" : fallback;
}

}  // namespace

CScalingInfo readScalingInfo(const ISkinNode& node) {
    CScalingInfo rule(modeOf(node, "x"), modeOf(node, "y"), modeOf(node, "w"), modeOf(node, "h"));
    rule.applyToScaled = flagOf(node, "apply-to-scaled", false);
    rule.saveProportions = flagOf(node, "save-proportions", false);
    rule.scalePosOnProportionalResizing = flagOf(node, "scale-pos-on-proportional-resizing", false);
    rule.forceAspectRatio = flagOf(node, "is-force-aspect-ratio", true);
    rule.scalingTemplate = node.attribute("scaling-template");
    rule.roundResult = true;
    for (const ISkinNode* step : node.children("scaling")) {
        try {
            // Both numbers are converted before addStep runs, so a bad "factor" cannot leave half
            // a step behind.
            rule.addStep(static_cast<float>(step->attribute("from").toFloat()),
                         static_cast<float>(step->attribute("factor").toFloat()));
        } catch (const kel::base::EException&) {
            // A step that is not a number is skipped; the rule stays usable.
        }
    }
    return rule;
}

void loadImageFont(CImageFont& font, const ISkinNode& node) {
    font.clear();
    for (const ISkinNode* glyph : node.children("img")) {
        CImage image;
        const kel::base::CStringUtf8 key = glyph->attribute("char");
        // The key is tested first, so a glyph without one does not load its picture.
        if (!key.isEmpty() && glyph->loadImage(image)) {
            font.setGlyph(key, image);
        }
    }
}

}  // namespace Zevaz::scl
