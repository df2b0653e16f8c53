// Positions, colours and fonts of res.xml.
#include <QString>

#include "controls/form/FormBackground.h"
#include "controls/images/Image.h"
#include "services/common/QtText.h"
#include "skins/loader/ResLoader.h"
#include "skins/loader/ResLoaderInternal.h"

namespace Zevaz::gui {

using namespace detail;
using kel::base::xml::EXmlNullNode;

namespace {

// Starting values for readPosition and loadRect: x 0, y 0, width 100, height 20. An element
// without "w" or "h" keeps the size from here, so a control still gets a usable rectangle.
const CPosition kDefaultPosition(0, 0, 100, 20);

}  // namespace

namespace {

// One of three words gives the anchor 0, 1 or 2; anything else leaves it.
bool readAnchor(const CXmlElem& element, const CStringUtf8& name, const char* const (&words)[3],
                int& anchor) {
    if (!element.hasAttribute(name)) {
        return false;
    }
    const CStringUtf8 v = attr(element, name.c_str());
    for (int i = 0; i < 3; ++i) {
        if (v == words[i]) {
            anchor = i;
            return true;
        }
    }
    return false;
}

}  // namespace

// The index in kWords is the anchor that positionToAnchorPoint tests (1 centre, 2 far edge), so
// the order of the words matters. False covers both a missing attribute and an unknown word, and
// in both cases the caller's anchor stays as it was.
bool readHAlign(const CXmlElem& element, const CStringUtf8& name, int& anchor) {
    static const char* const kWords[3] = {"left", "center", "right"};
    return readAnchor(element, name, kWords, anchor);
}

bool readVAlign(const CXmlElem& element, const CStringUtf8& name, int& anchor) {
    static const char* const kWords[3] = {"top", "middle", "bottom"};
    return readAnchor(element, name, kWords, anchor);
}

// Reads only what the element itself says, with no ancestors and no scaling; readPositionElement
// adds those. A null element throws, so callers test for null first.
CPosition readPosition(const CXmlElem& element) {
    if (element.isNull()) {
        throw EXmlNullNode();
    }
    CPosition p = kDefaultPosition;
    readHAlign(element, "align", p.hAnchor);
    readVAlign(element, "valign", p.vAnchor);
    p.x = attrInt(element, "x", p.x);
    p.y = attrInt(element, "y", p.y);
    // hasWidth and hasHeight record that the size was written in the skin and is not the default
    // 100 by 20. positionToAnchorPoint shifts only by a size marked this way.
    if (element.hasAttribute("w")) {
        p.w = attrInt(element, "w", 0);
        p.hasWidth = true;
    }
    if (element.hasAttribute("h")) {
        p.h = attrInt(element, "h", 0);
        p.hasHeight = true;
    }
    return p;
}

// Leaves out untouched and returns false for a null element. Otherwise it reads the element, adds
// the corners of enclosing positions, and scales the sum last, so that the resize rule works on
// the final place and not on an offset.
bool CResLoader::readPositionElement(const CXmlElem& pos, CPosition& out,
                                     const CStringUtf8& name) const {
    if (pos.isNull()) {
        return false;
    }
    out = readPosition(pos);
    const bool relative = attr(pos, "abs") != "true" && !pos.parent().isNull();
    if (relative) {
        // The walk starts at the grandparent because the parent is the element that pos itself
        // describes. Levels without a child of this name add nothing. With x 10 here and enclosing
        // corners at 100 and 5, the result is 115.
        for (CXmlElem a = pos.parent().parent(); !a.isNull(); a = a.parent()) {
            const CXmlElem outer = child(a, name.c_str());
            if (outer.isNull()) {
                continue;
            }
            const Zevaz::scl::CPoint corner = readPosition(outer).topLeft();
            out.x += corner.x;
            out.y += corner.y;
            // An absolute outer position is still added before the walk ends. In the example
            // above, abs="true" on the one at 100 gives 110, and the 5 further out is not counted.
            if (attr(outer, "abs") == "true") {
                break;
            }
        }
    }
    // Without a "resize" rule the rectangle keeps its unscaled values even when the loader is
    // scaled. The rule is set on a local scaler, which serves this one rectangle.
    if (isScaled()) {
        CScalingInfo rule;
        if (loadScalingInfo(pos, rule, "resize")) {
            CScaler scaler = getScaling();
            scaler.setRule(rule);
            scaler.scaleRect(out);
        }
    }
    return true;
}

// out is reset before the lookup, so after false it holds the default rectangle and not the
// caller's old values. childName also names the ancestors' positions that are added up.
bool CResLoader::loadRect(const CStringUtf8& path, CPosition& out,
                          const CStringUtf8& childName) const {
    out = kDefaultPosition;
    const CXmlElem node = findNode(path);
    const CXmlElem pos = child(node, childName.c_str());
    return !pos.isNull() && readPositionElement(pos, out, childName);
}

// Moves x and y from the top left corner to the anchor point. With x 10 and w 100, anchor 0 keeps
// 10, anchor 1 gives 60 and anchor 2 gives 110. The shift is made in place, so a second call on
// the same position would shift it again.
void positionToAnchorPoint(CPosition& p) {
    if (p.hasWidth) {
        p.x += p.hAnchor == 1 ? p.w / 2 : p.hAnchor == 2 ? p.w : 0;
    }
    if (p.hasHeight) {
        p.y += p.vAnchor == 1 ? p.h / 2 : p.vAnchor == 2 ? p.h : 0;
    }
}

// Accepts "#RRGGBB" and "#AARRGGBB" and returns a word with red in the lowest byte and alpha in
// the highest. "#FF8000" becomes 0xFF0080FF, and "#80FF4020" becomes 0x802040FF. Malformed text
// gives 0, the same word as "#00000000", so a caller can't tell the two apart.
ColorWord skinColorFromString(const CStringUtf8& text) {
    const CStringUtf8 t = text.trimmed();
    const std::size_t n = t.byteSize();
    if ((n != 7 && n != 9) || t.c_str()[0] != '#') {
        return 0;
    }
    bool ok = false;
    const unsigned value = QString::fromLatin1(t.c_str() + 1).toUInt(&ok, 16);
    // The number parser also takes text that is not purely digits, such as a leading plus sign, so
    // "#+12345" would get through on its result alone. The cast matters because isxdigit is
    // undefined for negative char values.
    for (std::size_t i = 1; i < n; ++i) {
        const char c = t.c_str()[i];
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return 0;
        }
    }
    if (!ok) {
        return 0;
    }
    const std::uint32_t r = (value >> 16) & 0xFF;
    const std::uint32_t g = (value >> 8) & 0xFF;
    const std::uint32_t b = value & 0xFF;
    // Six digits carry no alpha, so the colour is made fully opaque.
    const std::uint32_t a = n == 9 ? (value >> 24) & 0xFF : 0xFF;
    return r | (g << 8) | (b << 16) | (a << 24);
}

// An element is a colour area only when it has both "w" and "h" and no "src"; with "src" it is
// refused whatever its size says.
bool readColorSize(const CXmlElem& element, CSize& size) {
    if (element.isNull()) {
        throw EXmlNullNode();
    }
    if (element.hasAttribute("src") || !element.hasAttribute("w") || !element.hasAttribute("h")) {
        return false;
    }
    // size is written before the limits are checked, so it may hold refused values when the result
    // is false. The area is multiplied as long long, because two large int sides could overflow.
    size = CSize(attrInt(element, "w", 0), attrInt(element, "h", 0));
    // A skin cannot make the client allocate more than a picture file may decode to.
    return size.w > 0 && size.h > 0 && size.w <= kMaxColorSide && size.h <= kMaxColorSide &&
           static_cast<long long>(size.w) * size.h <= kMaxColorPixels;
}

// A missing "color" leaves the caller's colour alone, while a malformed one sets it to 0.
bool readColorFill(const CXmlElem& element, CSize& size, ColorWord& color) {
    if (!readColorSize(element, size)) {
        return false;
    }
    if (element.hasAttribute("color")) {
        color = skinColorFromString(attr(element, "color"));
    }
    return true;
}

// True needs both a position and a font, but the item is changed as far as the data allows: the
// text is set in every case, and the font is looked up only once a position was found.
bool CResLoader::loadTextItem(const CStringUtf8& path, const CStringUtf8& text,
                              CTableSceneTextItem& item) const {
    const CXmlElem node = findNode(path);
    CPosition position;
    bool placed = false;
    bool fontFound = false;
    if (loadRect(path, position, "pos")) {
        placed = true;
        // The item is given its anchor point and not its corner, so this must come before
        // setPosition.
        positionToAnchorPoint(position);
        item.setPosition(position);
        CFontInfo font;
        fontFound = loadFontFromElement(node, font, "font");
        if (fontFound)
            item.setFont(font);
    }
    if (node.hasAttribute("capitalize"))
        item.setCapitalized(attrIsTrue(node, "capitalize"));
    item.setText(text);
    return placed && fontFound;
}

bool CResLoader::loadColorImage(const CXmlElem& element, Zevaz::scl::CImage& image) const {
    CSize size;
    ColorWord color = 0;
    if (!readColorFill(element, size, color)) {
        return false;
    }
    image = Zevaz::scl::CImage(size.w, size.h, color);
    return true;
}

// ---- fonts ----

CXmlElem findInheritedFontAttribute(const CXmlElem& f, const CStringUtf8& name,
                                    CStringUtf8& value) {
    // The result is the element that supplied the value, or a null element when none did, in which
    // case value is untouched. Callers test the result for null to tell a missing attribute from
    // an empty one.
    if (f.isNull()) {
        throw EXmlNullNode();
    }
    if (f.hasAttribute(name)) {
        value = attr(f, name.c_str());
        return f;
    }
    const CXmlElem owner = f.parent();
    if (owner.isNull()) {
        return CXmlElem();
    }
    const CStringUtf8 tag = f.name();
    // Starting above the owner suits size variants too: for a "font" nested in a "font", the first
    // level searched is the one that holds the outer font, so a variant can take from it what it
    // leaves out.
    for (CXmlElem a = owner.parent(); !a.isNull(); a = a.parent()) {
        const CXmlElem same = child(a, tag.c_str());
        if (!same.isNull() && same.hasAttribute(name)) {
            value = attr(same, name.c_str());
            return same;
        }
        // At each level the element's own tag goes before the general "font", and a nearer level
        // goes before a farther one. For the tag "font" both lookups would be the same, so the
        // second is skipped.
        if (tag != "font") {
            const CXmlElem font = child(a, "font");
            if (!font.isNull() && font.hasAttribute(name)) {
                value = attr(font, name.c_str());
                return font;
            }
        }
    }
    return CXmlElem();
}

namespace {

// Matches the start of the text in upper case, so "cleartype_natural" gives 5. No word in the
// table is the start of another, so their order doesn't affect the result. Unknown text keeps the
// current quality.
int qualityFromText(const CStringUtf8& text, int current) {
    const CStringUtf8 upper = text.toUpper();
    static const std::pair<const char*, int> kQualities[] = {
        {"ANTIALIASED", 4}, {"CLEARTYPE", 5},      {"DEFAULT", 0},
        {"DRAFT", 1},       {"NONANTIALIASED", 3}, {"PROOF", 2}};
    for (const auto& [word, value] : kQualities) {
        if (upper.startsWith(word)) {
            return value;
        }
    }
    return current;
}

// Each attribute is inherited on its own, so the face may come from one ancestor and the size from
// another. What is found nowhere keeps the CFontInfo default.
void readFontDescription(const CXmlElem& f, CFontInfo& font) {
    font = CFontInfo();
    CStringUtf8 v;
    if (!findInheritedFontAttribute(f, "face", v).isNull()) {
        font.setFace(v);
    }
    if (!findInheritedFontAttribute(f, "size", v).isNull()) {
        font.setSize(v.toFloat());
        font.setOriginalSize(font.size());
    }
    // The nearest element with the attribute decides, even when it switches the style off:
    // bold="false" here hides bold="true" further out. Text other than "true" counts as false.
    if (!findInheritedFontAttribute(f, "bold", v).isNull()) {
        font.setBold(v == "true");
    }
    if (!findInheritedFontAttribute(f, "italic", v).isNull()) {
        font.setItalic(v == "true");
    }
    if (!findInheritedFontAttribute(f, "underline", v).isNull()) {
        font.setUnderline(v == "true");
    }
    if (!findInheritedFontAttribute(f, "quality", v).isNull()) {
        font.setQuality(qualityFromText(v, font.quality()));
    }
    if (!findInheritedFontAttribute(f, "color", v).isNull()) {
        font.setColor(skinColorFromString(v));
    }
    if (!findInheritedFontAttribute(f, "shadow-blur-radius", v).isNull()) {
        font.setShadowBlurRadius(static_cast<int>(v.toUInt32(10)));
    }
    if (!findInheritedFontAttribute(f, "shadow-color", v).isNull()) {
        font.setShadowColor(skinColorFromString(v));
    }
    // Both offsets are passed in one call, so an axis that the skin doesn't give becomes 0.
    int dx = 0;
    int dy = 0;
    if (!findInheritedFontAttribute(f, "shadow-offset-x", v).isNull()) {
        dx = v.toInt32(10);
    }
    if (!findInheritedFontAttribute(f, "shadow-offset-y", v).isNull()) {
        dy = v.toInt32(10);
    }
    font.setShadowOffset(dx, dy);
}

}  // namespace

void CResLoader::readFontVariants(const CXmlElem& f, std::vector<CFontVariant>& out) const {
    // The alternative rule falls back to the main one, so this must read "resize" before
    // "resize-alt".
    const auto rules = [this](const CXmlElem& e, CFontVariant& variant) {
        if (!loadScalingInfo(e, variant.resize, "resize")) {
            variant.resize = CScalingInfo();
        }
        if (!loadScalingInfo(e, variant.resizeAlt, "resize-alt")) {
            variant.resizeAlt = variant.resize;
        }
    };
    // Children with the same tag as f are its variants for different window sizes. Without such
    // children f itself is the single variant.
    const std::vector<CXmlElem> sized = children(f, f.name().c_str());
    if (sized.empty()) {
        CFontVariant variant;
        readFontDescription(f, variant.font);
        rules(f, variant);
        out.push_back(variant);
        return;
    }
    for (const CXmlElem& c : sized) {
        // A variant without both limits is skipped, so out can stay empty even though f has nested
        // fonts.
        if (!c.hasAttribute("w") || !c.hasAttribute("h")) {
            continue;
        }
        CFontVariant variant;
        variant.minWidth = attrInt(c, "w", 0);
        variant.minHeight = attrInt(c, "h", 0);
        readFontDescription(c, variant.font);
        rules(c, variant);
        out.push_back(variant);
    }
}

bool CResLoader::loadFontFromElement(const CXmlElem& node, CFontInfo& font,
                                     const CStringUtf8& name) const {
    font = CFontInfo();
    CXmlElem f;
    // The nearest element with the wanted child wins, starting with node itself, so a control
    // without its own font uses that of an enclosing element.
    for (CXmlElem e = node; !e.isNull() && f.isNull(); e = e.parent()) {
        f = child(e, name.c_str());
    }
    if (f.isNull()) {
        return false;
    }
    std::vector<CFontVariant> variants;
    readFontVariants(f, variants);
    CScalingInfo resize;
    CScalingInfo resizeAlt;
    if (!variants.empty()) {
        font = variants.front().font;
        resize = variants.front().resize;
        resizeAlt = variants.front().resizeAlt;
    }
    // An unscaled loader takes the first variant at its written size, whatever limits that variant
    // has.
    if (!isScaled()) {
        font.setScaling(resize);
        return true;
    }
    // Searches from the last variant back and takes the first whose limits fit, so skins must list
    // variants from small to large. With limits 0x0, 800x600 and 1280x1024 and a current size of
    // 1000x700, the second is used. If none fits, the first variant set above remains.
    if (variants.size() >= 2) {
        for (auto it = variants.rbegin(); it != variants.rend(); ++it) {
            if (it->minWidth <= m_state.current.w && it->minHeight <= m_state.current.h) {
                font = it->font;
                resize = it->resize;
                resizeAlt = it->resizeAlt;
                break;
            }
        }
    }
    font.setScaling(resize);
    font.setScalingAlt(resizeAlt);
    if (resize.hMode != CScalingInfo::None) {
        CScaler scaler = getScaling();
        scaler.setRule(resize);
        font.setSize(scaler.scaleFontSize(font.size()));
    }
    // Replaces the unscaled size that readFontDescription stored, so from here on the original
    // size is the scaled one.
    font.setOriginalSize(font.size());
    return true;
}

bool CResLoader::loadFont(const CStringUtf8& path, CFontInfo& font, const CStringUtf8& name) const {
    return loadFontFromElement(findNode(path), font, name);
}

}  // namespace Zevaz::gui
