// The create operation of each control kind.
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <cstring>

#include "base/text/Exceptions.h"
#include "config/strings/GlobalStrings.h"
#include "controls/button/Button.h"
#include "controls/calendar/Calendar.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/combobox/ComboBox.h"
#include "controls/datetime/DateTimePicker.h"
#include "controls/edit/Edit.h"
#include "controls/form/FormBackground.h"
#include "controls/grid/Grid.h"
#include "controls/hyperlink/HyperLink.h"
#include "controls/infotip/InfoTip.h"
#include "controls/listbox/ListBox.h"
#include "controls/paint/Gradient.h"
#include "controls/progress/ProgressBar.h"
#include "controls/richedit/RichEdit.h"
#include "controls/static/Static.h"
#include "controls/statusbar/StatusBar.h"
#include "controls/touchlist/TouchedListView.h"
#include "controls/trackbar/TrackBar.h"
#include "controls/web/Banner.h"
#include "services/common/QtText.h"
#include "skins/loader/ResLoader.h"
#include "skins/loader/ResLoaderInternal.h"
#include "skins/panels/SkinActionButton.h"
#include "skins/providers/ResDataProvider.h"

namespace Zevaz::gui {

using namespace detail;
using Zevaz::scl::CImage;
using Zevaz::scl::CImageMatrix;
using Zevaz::scl::CMargins;
using Zevaz::scl::IControl;
using Zevaz::scl::IWindow;

namespace {

// Both bits are set or cleared together by "hasHot", but the cell counts below test only 0x8, so a
// caller's style holding 0x8 alone still asks for a hot cell.
constexpr std::uint32_t kHot = 0x2 | 0x8;
constexpr std::uint32_t kDisabled = 0x20;
constexpr std::uint32_t kHidden = 0x40;
constexpr std::uint32_t kListItemImages = 0x200;
// Added by readShared when the node is not a tab stop; nothing here clears it, so a caller that
// passes it keeps it whatever the skin says.
constexpr std::uint32_t kNoTabStop = 0x800;
constexpr std::uint32_t kExtraCell = 0x1000;
// Overrides every other cell bit in buttonCells. createProgressBar sets or clears it itself from
// "hasState".
constexpr std::uint32_t kSingleCell = 0x4000;

// The interface of a control object as another of its bases.
template <class Wanted, class T>
Wanted& baseOf(T* object) {
    // The cast goes sideways between bases of one object, so it is decided at run time by the
    // object's real class. A null object also ends in the exception, which makes the returned
    // reference always valid.
    auto* wanted = dynamic_cast<Wanted*>(object);
    if (wanted == nullptr) {
        throw kel::base::ELogicError("skin: the control object lacks a base it needs");
    }
    return *wanted;
}

template <class T>
IControl& controlOf(T* object) {
    return baseOf<IControl>(object);
}

template <class T>
IWindow& windowOf(T* object) {
    return baseOf<IWindow>(object);
}

// "hasHot" and "hasDisabled" of a picture element change the style bits.
void readPictureFlags(const CXmlElem& img, std::uint32_t& style, bool disabledToo) {
    // An absent attribute leaves the caller's bits alone, while a present one decides them either
    // way. With style 0x20, hasHot true gives 0x2A; with style 0x2A, hasHot false gives 0x20.
    if (img.hasAttribute("hasHot")) {
        style = attrIsTrue(img, "hasHot") ? style | kHot : style & ~kHot;
    }
    if (disabledToo && img.hasAttribute("hasDisabled")) {
        style = attrIsTrue(img, "hasDisabled") ? style | kDisabled : style & ~kDisabled;
    }
}

// Number of cells in a button strip, which has to agree with the style handed to createControl.
// Two cells are the base, and each optional state adds one: 0x2A gives 2 + 1 + 1 = 4, and 0x102A
// gives 5. Call it only after readPictureFlags, as that can change the bits counted here.
int buttonCells(std::uint32_t style) {
    if ((style & kSingleCell) != 0) {
        return 1;
    }
    return 2 + ((style & 0x8) != 0) + ((style & kDisabled) != 0) + ((style & kExtraCell) != 0);
}

// Same count for check boxes and the hot strips of combo boxes and date pickers, but without the
// single-cell and extra-cell bits, so the result stays between 2 and 4.
int checkCells(std::uint32_t style) {
    return 2 + ((style & 0x8) != 0) + ((style & kDisabled) != 0);
}

}  // namespace

// What every kind reads first: the node, its position, its font and the tab-stop test.
struct CSharedControlParts {
    // A handle into the loader's XML tree, not a copy of the element, unlike the position and
    // font, which are held by value.
    CXmlElem node;
    CPosition position;
    CFontInfo font;
};

namespace {

// First step of nearly all the create operations. It runs before they touch the control, so a
// missing node raises while the control still has its old pictures and rules. The style is taken
// by reference because the tab-stop result must reach the caller's later createControl call.
// Without withFont the font stays default-constructed.
CSharedControlParts readShared(const CResLoader& loader, const CStringUtf8& path,
                               std::uint32_t& style, bool withFont, bool tabStopTest) {
    CSharedControlParts parts;
    // The result is ignored: a node without a readable position goes on with what loadRect left in
    // the default position. createStatic relies on this to fill in a missing width or height from
    // the picture.
    loader.loadRect(path, parts.position);
    parts.node = loader.findNode(path);
    if (withFont) {
        loader.loadFontFromElement(parts.node, parts.font);
    }
    if (tabStopTest && !loader.isTabStop(path)) {
        style |= kNoTabStop;
    }
    return parts;
}

}  // namespace

// Copies the node's scaling rules to the control. Without a "resize" rule no setter is called, so
// a control that is created again keeps the rule it had, and "resize-alt" is not even looked at.
// Callers that read the control's scaling() must call this first.
void CResLoader::applySharedRules(const CXmlElem& node, IControl& control) const {
    CScalingInfo rule;
    if (loadScalingInfo(node, rule, "resize")) {
        control.setScaling(rule);
        CScalingInfo alt;
        if (loadScalingInfo(node, alt, "resize-alt")) {
            control.setScalingAlt(alt);
        }
    }
}

// False means there is no offset element and the margins are untouched, so callers skip their
// setters. An element that is present but has no attributes gives four zeros and true, which does
// overwrite the window's margins.
bool CResLoader::readMargins(const CXmlElem& offset, CMargins& m, bool heightOnly) const {
    if (offset.isNull()) {
        return false;
    }
    m = CMargins{attrInt(offset, "l", 0), attrInt(offset, "t", 0), attrInt(offset, "r", 0),
                 attrInt(offset, "b", 0)};
    CScalingInfo rule;
    // Margins scale only by the offset's own "resize" rule. Without one they stay at the numbers
    // written in the skin, even while the loader is scaled.
    if (isScaled() && loadScalingInfo(offset, rule, "resize")) {
        CScaler scaler(m_state.design, m_state.current, rule);
        // With heightOnly the left and right margins follow the vertical ratio as well, so all
        // four grow together when the width and height are stretched by different amounts.
        m.left = heightOnly ? scaler.scaleHeight(m.left) : scaler.scaleWidth(m.left);
        m.right = heightOnly ? scaler.scaleHeight(m.right) : scaler.scaleWidth(m.right);
        m.top = scaler.scaleHeight(m.top);
        m.bottom = scaler.scaleHeight(m.bottom);
    }
    return true;
}

// Must run before createControl, since it may change the hot bits in the caller's style. The
// disabled bit is not read from the picture here, but one already in the style still counts as a
// cell.
void CResLoader::loadHotStrip(const CXmlElem& node, CImageMatrix& matrix,
                              std::uint32_t& style) const {
    // Cleared before the lookup so that a node without "img" leaves no pictures from an earlier
    // creation.
    matrix.clear();
    const CXmlElem img = child(node, "img");
    if (!img.isNull()) {
        // The flags come before the count because the strip is cut by it: from style 0, hasHot
        // true means three cells and otherwise two. In the other order the strip would be divided
        // by the old style.
        readPictureFlags(img, style, false);
        loadMatrixImage(img, matrix, 1, checkCells(style));
    }
}

void CResLoader::applyCapitalize(const CXmlElem& element, IWindow* window) const {
    if (element.isNull()) {
        throw kel::base::xml::EXmlNullNode();
    }
    // A missing attribute leaves the window's present capitalization as it is, rather than
    // switching it off.
    if (element.hasAttribute("capitalize")) {
        window->setCapitalized(attrIsTrue(element, "capitalize"));
    }
}

// Reads everything from the skin first, then creates the control with the collected style, font
// and text. With reloadPictures false the button keeps its pictures and icon, and "hasHot" and
// "hasDisabled" are not read, so the caller's style must already suit the pictures in place.
void CResLoader::createButton(IWindow* parent, int id, const CStringUtf8& path, std::uint32_t style,
                              const CStringUtf8& text, Zevaz::scl::IButton* button,
                              const CStringUtf8& skinText, bool reloadPictures) {
    CSharedControlParts p = readShared(*this, path, style, true, true);
    CFontInfo altFont;
    // Decides whether createControl gets a pointer to this local font or null, so "no second font"
    // can be told apart from a default one. The pointer is valid only during that call.
    const bool hasAlt = loadFontFromElement(p.node, altFont, "font-alt");
    IWindow& window = button->window();
    if (reloadPictures) {
        // Icon position and rule are reset along with the pictures, because a node without an icon
        // sets none of them below and the previous skin's values would remain.
        button->images().clear();
        button->iconImages().clear();
        button->setIconPosition(CPosition());
        button->setIconResizeRules(CScalingInfo());
        const CXmlElem img = child(p.node, "img");
        if (!img.isNull()) {
            readPictureFlags(img, style, true);
            loadMatrixImage(img, button->images(), 1, buttonCells(style));
            // An icon is read only when the button has a background picture. Its strip is cut with
            // the same count, so it needs as many cells as the background: style 0x2A requires
            // four in both.
            const CXmlElem icon = child(p.node, "icon");
            if (!icon.isNull()) {
                loadMatrixImage(icon.child("img"), button->iconImages(), 1, buttonCells(style));
                CPosition iconPos;
                readPositionElement(icon.child("pos"), iconPos, "pos");
                button->setIconPosition(iconPos);
                CScalingInfo rule;
                if (loadScalingInfo(icon, rule, "resize")) {
                    button->setIconResizeRules(rule);
                    if (loadScalingInfo(icon, rule, "resize-alt")) {
                        button->setIconAltResizeRule(rule);
                    }
                }
            }
        }
    }
    const bool wantSkinText = attrIsTrue(p.node, "useText");
    applyCapitalize(p.node, &window);
    // Shared by both alignment reads; its value is used only right after a read that returned
    // true, so an absent attribute leaves the button's alignment alone.
    int anchor = 0;
    if (readHAlign(p.node, "align", anchor)) {
        button->setAlign(anchor);
    }
    if (readVAlign(p.node, "valign", anchor)) {
        button->setVAlign(anchor);
    }
    applySharedRules(p.node, button->control());
    // The presence of "adjust-font" decides, not its value: with adjust-font false and
    // adjust-width true, font adjustment is switched off and the width attribute is never read.
    if (p.node.hasAttribute("adjust-font")) {
        window.setAdjustFont(attrIsTrue(p.node, "adjust-font"));
    } else if (p.node.hasAttribute("adjust-width")) {
        button->setAdjustWidth(attrIsTrue(p.node, "adjust-width"));
    }
    CMargins margins;
    if (readMargins(child(p.node, "offset"), margins, false)) {
        window.setTextOffset(margins);
        window.setTextMargins(margins);
    }
    // The skin's own text needs both "useText" and a non-empty skinText; if either is lacking, the
    // caller's text is shown.
    const CStringUtf8 shown = wantSkinText && !skinText.isEmpty() ? skinText : text;
    button->createControl(parent, p.position, shown, p.font, static_cast<int>(style), id,
                          hasAlt ? &altFont : nullptr);
    showFromSkin(*this, path, style, window);
    // A button without any picture shows the tail of its node path instead of its text, which
    // points to the skin node concerned. The path "main/panel/btn_connect" gives "../btn_connect".
    // This has to follow createControl, which sets the ordinary text.
    if (button->images().isEmpty()) {
        window.setText(".." + path.right(12));
    }
}

// Both texts are passed empty, so the caption does not come from the caller. The action names are
// replaced only after createButton returns, so if the node is missing the exception leaves the old
// names in place.
void CResLoader::createActionButton(IWindow* parent, int id, const CStringUtf8& path,
                                    std::uint32_t style, ISkinActionButton* button) {
    createButton(parent, id, path, style, CStringUtf8(), button->actionButton(), CStringUtf8(),
                 true);
    button->clearActions();
    for (const CXmlElem& action : children(findNode(path), "action")) {
        // Actions without a type are skipped, and repeated types are added again in document
        // order.
        if (action.hasAttribute("type")) {
            button->addActionName(attr(action, "type"));
        }
    }
}

// Besides applying the skin, this can derive the control's size from its picture: a width or
// height missing from the position is taken from the picture, after which the picture is loaded to
// fit the resulting size.
void CResLoader::createStatic(IWindow* parent, int id, const CStringUtf8& path, std::uint32_t style,
                              const CStringUtf8& text, Zevaz::scl::IStatic* control) {
    CSharedControlParts p = readShared(*this, path, style, true, true);
    IControl& asControl = controlOf(control);
    IWindow& window = windowOf(control);
    control->setInfo(attrIsTrue(p.node, "info"));
    control->images().clear();
    applyCapitalize(p.node, &window);
    // Has to come before the picture block, which builds its scaler from the control's scaling().
    applySharedRules(p.node, asControl);
    CXmlElem picture = child(p.node, "img");
    // "img" is a single picture and "imgm" a matrix of them; when a node has both, "img" wins.
    const bool matrixForm = picture.isNull();
    if (matrixForm) {
        picture = child(p.node, "imgm");
    }
    if (!picture.isNull()) {
        // The block replaces the loader's scaling state to load one picture. The guard puts it
        // back at the closing brace, also when loading throws; otherwise the margins below and
        // every later control would be scaled by this picture's sizes.
        CScalingStateGuard guard(*this);
        CSize natural;
        // For the matrix form the size comes from the nested "img" child, not from the "imgm"
        // element itself. If no size can be read, position and scaling state stay as they were and
        // the picture loads under the loader's normal scaling.
        const bool sized = matrixForm ? getImageSize(child(picture, "img"), natural)
                                      : getImageSize(picture, natural);
        if (sized) {
            CScaler scaler(guard.saved().design, guard.saved().current, asControl.scaling());
            // Taken before setScaling changes the state, because it must tell whether the loader
            // was scaled for the whole window.
            const bool scaled = isScaled();
            // Only the missing dimension is derived. For a 100x40 picture and a position with
            // width 200 and no height, an unscaled loader gives 200x40.
            if (!p.position.hasWidth) {
                p.position.w = scaled ? scaler.scaleWidth(natural.w) : natural.w;
            }
            if (!p.position.hasHeight) {
                p.position.h = scaled ? scaler.scaleHeight(natural.h) : natural.h;
            }
            // The picture's natural size becomes the design size and the control's size the
            // current one. In the 100x40 example the state is then 100x40 to 200x40, so the
            // picture is stretched in width only.
            setScaling(natural, p.position.size());
        }
        if (matrixForm) {
            loadImageMatrixFromElement(picture, control->images());
        } else {
            loadMatrixImage(picture, control->images(), 1, 1);
        }
    }
    if (p.node.hasAttribute("adjust-font")) {
        window.setAdjustFont(attrIsTrue(p.node, "adjust-font"));
    }
    CMargins margins;
    if (readMargins(child(p.node, "offset"), margins, false)) {
        window.setTextOffset(margins);
        window.setTextMargins(margins);
    }
    control->createControl(parent, p.position, text, p.font, static_cast<int>(style), id);
    showFromSkin(*this, path, style, window);
}

// Variant for callers that already hold the element, such as one item of a list, where no path
// would single it out. It does no tab-stop test and reads neither "capitalize" nor "offset", and a
// size missing from the position is not filled from the picture.
void CResLoader::createStaticFromElement(IWindow* parent, int id, const CXmlElem& element,
                                         std::uint32_t style, const CStringUtf8& text,
                                         Zevaz::scl::IStatic* control) {
    if (element.isNull()) {
        throw kel::base::xml::EXmlNullNode();
    }
    CPosition position;
    readPositionElement(element.child("pos"), position, "pos");
    CFontInfo font;
    loadFontFromElement(element, font);
    control->setInfo(attrIsTrue(element, "info"));
    control->images().clear();
    applySharedRules(element, controlOf(control));
    if (element.hasChild("img")) {
        loadMatrixImage(element.child("img"), control->images(), 1, 1);
    } else if (element.hasChild("imgm")) {
        loadImageMatrixFromElement(element.child("imgm"), control->images());
    }
    if (element.hasAttribute("adjust-font")) {
        windowOf(control).setAdjustFont(attrIsTrue(element, "adjust-font"));
    }
    control->createControl(parent, position, text, font, static_cast<int>(style), id);
    // Visibility is worked out here because there is no path to give showFromSkin. An absent
    // "visible" counts as true, but the hidden bit in the caller's style wins over the skin.
    windowOf(control).show((!element.hasAttribute("visible") || attrIsTrue(element, "visible")) &&
                           (style & kHidden) == 0);
}

void CResLoader::createCheckBox(IWindow* parent, int id, const CStringUtf8& path,
                                std::uint32_t style, const CStringUtf8& text,
                                Zevaz::scl::ICheckBox* box) {
    CSharedControlParts p = readShared(*this, path, style, true, true);
    CFontInfo altFont;
    const bool hasAlt = loadFontFromElement(p.node, altFont, "font-alt");
    IWindow& window = windowOf(box);
    box->images().clear();
    applyCapitalize(p.node, &window);
    const CXmlElem img = child(p.node, "img");
    if (!img.isNull()) {
        // The cell count rests on the caller's style alone, as the picture's flags are not read
        // for check boxes. Style 0x28 therefore expects a strip of four cells.
        loadMatrixImage(img, box->images(), 1, checkCells(style));
    }
    applySharedRules(p.node, controlOf(box));
    if (p.node.hasAttribute("adjust-font")) {
        window.setAdjustFont(attrIsTrue(p.node, "adjust-font"));
    }
    // Only the left and top margins can be set this way; right and bottom become zero. As in
    // readMargins, the numbers scale only when the element has its own "resize" rule.
    const CXmlElem offset = child(p.node, "top-left-text-offset");
    if (!offset.isNull()) {
        int x = attrInt(offset, "x", 0);
        int y = attrInt(offset, "y", 0);
        CScalingInfo rule;
        if (isScaled() && loadScalingInfo(offset, rule, "resize")) {
            CScaler scaler(m_state.design, m_state.current, rule);
            x = scaler.scaleWidth(x);
            y = scaler.scaleHeight(y);
        }
        window.setTextMargins(CMargins{x, y, 0, 0});
        window.setTextOffset(CMargins{x, y, 0, 0});
    }
    // Here an absent "useText" means the text is shown, while in createButton the attribute only
    // chooses between two texts.
    const bool useText = !p.node.hasAttribute("useText") || attrIsTrue(p.node, "useText");
    box->createControl(parent, p.position, useText ? text : CStringUtf8(), p.font,
                       static_cast<int>(style), id, hasAlt ? &altFont : nullptr);
    showFromSkin(*this, path, style, window);
}

void CResLoader::createEdit(IWindow* parent, int id, const CStringUtf8& path, std::uint32_t style,
                            const CStringUtf8& text, Zevaz::scl::IEdit* edit) {
    CSharedControlParts p = readShared(*this, path, style, true, true);
    IWindow& window = windowOf(edit);
    edit->images().clear();
    const CXmlElem img = child(p.node, "img");
    if (!img.isNull()) {
        loadMatrixImage(img, edit->images(), 1, 1);
    }
    applySharedRules(p.node, controlOf(edit));
    edit->createControl(parent, p.position, text, p.font, static_cast<int>(style), id);
    showFromSkin(*this, path, style, window);
    // Background colour and margins are applied once the control exists. Without the attribute no
    // colour is set at all.
    if (p.node.hasAttribute("bgcolor")) {
        edit->setBackgroundColor(skinColorFromString(attr(p.node, "bgcolor")));
    }
    CMargins margins;
    // The last argument makes the side margins follow the height ratio, which no other control
    // asks for.
    if (readMargins(child(p.node, "offset"), margins, true)) {
        window.setTextOffset(margins);
        window.setTextMargins(margins);
    }
}

void CResLoader::createHyperLink(IWindow* parent, int id, const CStringUtf8& path,
                                 std::uint32_t style, const CStringUtf8& text,
                                 Zevaz::scl::IHyperLink* link) {
    CSharedControlParts p = readShared(*this, path, style, true, true);
    CFontInfo hover;
    loadFontFromElement(p.node, hover, "font-hover");
    CStringUtf8 shown = text;
    // The caller's text has priority; the node's "text" child serves only as a fallback for an
    // empty one.
    if (shown.isEmpty()) {
        getChildText(path, shown, "text");
    }
    applySharedRules(p.node, controlOf(link));
    link->createControl(parent, p.position, shown, CStringUtf8(), p.font, hover,
                        static_cast<int>(style), id);
    showFromSkin(*this, path, style, windowOf(link));
}

void CResLoader::createInfoTip(IWindow* parent, int id, const CStringUtf8& path,
                               std::uint32_t style, const CStringUtf8& text,
                               Zevaz::scl::IInfoTip* tip) {
    CSharedControlParts p = readShared(*this, path, style, true, false);
    // Not every info tip is a static control, so a null result is expected here and just skips
    // pictures and capitalization. The window and control bases, by contrast, are required and
    // raise when absent.
    auto* asStatic = dynamic_cast<Zevaz::scl::IStatic*>(tip);
    IWindow& window = windowOf(tip);
    if (asStatic != nullptr) {
        asStatic->images().clear();
        applyCapitalize(p.node, &window);
        if (p.node.hasChild("img")) {
            loadMatrixImage(p.node.child("img"), asStatic->images(), 1, 1);
        } else if (p.node.hasChild("imgm")) {
            loadImageMatrixFromElement(p.node.child("imgm"), asStatic->images());
        }
    }
    applySharedRules(p.node, controlOf(tip));
    tip->createControl(parent, p.position, text, p.font, static_cast<int>(style), id);
    showFromSkin(*this, path, style, window);
}

// The control is created empty, and its content follows in a fixed order: margins, HTML, single
// icons, the shared icon set, then colours.
void CResLoader::createRichEdit(IWindow* parent, int id, const CStringUtf8& path,
                                std::uint32_t style, Zevaz::scl::IRichEdit* edit,
                                const std::vector<CStringUtf8>& colorNames) {
    CSharedControlParts p = readShared(*this, path, style, true, true);
    IWindow& window = windowOf(edit);
    edit->images().clear();
    if (p.node.hasChild("img")) {
        loadMatrixImage(p.node.child("img"), edit->images(), 1, 1);
    }
    applySharedRules(p.node, controlOf(edit));
    edit->createControl(parent, p.position, CStringUtf8(), p.font, static_cast<int>(style), id);
    showFromSkin(*this, path, style, window);
    CMargins margins;
    if (readMargins(child(p.node, "offset"), margins, false)) {
        window.setTextMargins(margins);
        window.setTextOffset(margins);
    }
    const CXmlElem textNode = child(p.node, "text");
    // Without a "text" child setHtml is not called. Automatic links are set first, so the setting
    // is already in force when the HTML arrives.
    if (!textNode.isNull()) {
        if (textNode.hasAttribute("autourl")) {
            edit->setAutoUrl(attrIsTrue(textNode, "autourl"));
        }
        CStringUtf8 html;
        getChildText(path, html, "text");
        edit->setHtml(html);
    }
    const CXmlElem icons = child(p.node, "icons");
    if (!icons.isNull()) {
        for (const CXmlElem& icon : children(icons, "icon")) {
            CImage picture;
            // A picture that fails to load is left out, and the remaining icons are still added.
            if (loadImageFile(icon, picture)) {
                edit->addIcon(attr(icon, "id"), picture);
            }
        }
    }
    // A shared icon set: a sibling element of that name, one picture cut into rows.
    const CStringUtf8& setName = edit->iconSetName();
    // An empty set name, a node without a parent or a missing sibling all end as a null element,
    // which skips the whole set.
    const CXmlElem parentNode = setName.isEmpty() ? CXmlElem() : p.node.parent();
    const CXmlElem iconSet = parentNode.isNull() ? CXmlElem() : child(parentNode, setName.c_str());
    CImageMatrix setCells;
    if (!iconSet.isNull() && loadImageMatrixFromElement(iconSet, setCells)) {
        // Walks every child element whatever its tag, so "id" and "imgIndex" are what mark an
        // icon; other children, such as the set's own picture, drop out.
        for (TiXmlElement* e = iconSet.get()->FirstChildElement(); e != nullptr;
             e = e->NextSiblingElement()) {
            const CXmlElem icon(e);
            if (!icon.hasAttribute("id") || !icon.hasAttribute("imgIndex")) {
                continue;
            }
            const int row = attrInt(icon, "imgIndex", -1);
            // The index comes from the skin and may lie outside the loaded picture, so the cell is
            // checked before it is fetched.
            if (setCells.hasCell(0, row)) {
                edit->addIcon(attr(icon, "id"), setCells.cell(0, row));
            }
        }
    }
    // Only this class takes the colour calls below; for any other rich edit, or an empty name
    // list, the colour set and the paragraph backgrounds are both ignored.
    auto* colored = dynamic_cast<Zevaz::scl::CWidgetRichEdit*>(edit);
    if (!colorNames.empty() && colored != nullptr) {
        const CXmlElem colors = child(p.node, "colorset");
        for (const CStringUtf8& name : colorNames) {
            // One colour is appended for each name, found or not, so a colour's place matches its
            // name's place in colorNames. If only the second of three names is in the set, the
            // result is fallback, its colour, fallback; skipping missing names would shift the
            // rest.
            const ColorWord c = !colors.isNull() && colors.hasAttribute(name)
                                    ? skinColorFromString(attr(colors, name.c_str()))
                                    : 0xFF000000;
            colored->appendColor(c);
        }
        const CXmlElem backgrounds = child(p.node, "background_colors");
        if (!backgrounds.isNull()) {
            if (backgrounds.hasAttribute("odd")) {
                colored->setOddParagraphColor(skinColorFromString(attr(backgrounds, "odd")));
            }
            if (backgrounds.hasAttribute("even")) {
                colored->setEvenParagraphColor(skinColorFromString(attr(backgrounds, "even")));
            }
        }
    }
}

void CResLoader::createComboBox(IWindow* parent, int id, const CStringUtf8& path,
                                std::uint32_t style, Zevaz::scl::IComboBox* box) {
    CSharedControlParts p = readShared(*this, path, style, true, true);
    applySharedRules(p.node, controlOf(box));
    // Placed before createControl because it may change the hot bits of the style passed there.
    loadHotStrip(p.node, box->images(), style);
    int anchor = 0;
    if (readHAlign(p.node, "align", anchor)) {
        box->setAlign(anchor);
    }
    if (readVAlign(p.node, "valign", anchor)) {
        box->setVAlign(anchor);
    }
    if (p.node.hasChild("style-sheet")) {
        box->setStyleSheet(elementText(p.node.child("style-sheet")));
    }
    box->createControl(parent, p.position, p.font, static_cast<int>(style), id);
    IWindow& window = windowOf(box);
    showFromSkin(*this, path, style, window);
    // Unlike the style sheet, this is applied after creation, and only when the skin mentions it,
    // so the control's own default stands otherwise.
    if (p.node.hasAttribute("editable")) {
        box->setEditable(attrIsTrue(p.node, "editable"));
    }
    CMargins margins;
    if (readMargins(child(p.node, "offset"), margins, false)) {
        window.setTextMargins(margins);
        window.setTextOffset(margins);
    }
}

void CResLoader::createDateTimePicker(IWindow* parent, int id, const CStringUtf8& path,
                                      std::uint32_t style, Zevaz::scl::IDateTimePicker* picker) {
    CSharedControlParts p = readShared(*this, path, style, true, true);
    applySharedRules(p.node, controlOf(picker));
    loadHotStrip(p.node, picker->images(), style);
    IWindow& window = windowOf(picker);
    CStringUtf8 calendarSheet;
    // Style sheets matter only for the widget kind of window. The picker's own "style-sheet" wins,
    // and the document-wide "calendar-style-sheet" under the root is the fallback.
    if (window.kind() == IWindow::Widget) {
        CXmlElem sheet = child(p.node, "style-sheet");
        if (sheet.isNull()) {
            sheet = child(root(), "calendar-style-sheet");
        }
        if (!sheet.isNull()) {
            calendarSheet = elementText(sheet);
        }
    }
    picker->createControl(parent, p.position, p.font, static_cast<int>(style), id);
    // The Qt object can be asked for only after createControl. The cast gives null for another
    // widget class, and the pop-up test comes before calendarWidget(), as QDateTimeEdit offers a
    // calendar only in pop-up mode.
    auto* edit = qobject_cast<QDateTimeEdit*>(window.qtObject());
    if (!calendarSheet.isEmpty() && edit != nullptr && edit->calendarPopup() &&
        edit->calendarWidget() != nullptr) {
        edit->calendarWidget()->setStyleSheet(Zevaz::cc::toQString(calendarSheet));
    }
    showFromSkin(*this, path, style, window);
}

void CResLoader::createCalendar(IWindow* parent, int id, const CStringUtf8& path,
                                std::uint32_t style, Zevaz::scl::CCalendar* calendar) {
    CSharedControlParts p = readShared(*this, path, style, true, true);
    applySharedRules(p.node, *calendar);
    const CXmlElem caption = child(p.node, "caption");
    if (!caption.isNull()) {
        int height = attrInt(caption, "height", -1);
        // The attribute test keeps the -1 that marks an absent height from being scaled into
        // another number. The scaler uses the calendar's own rule, so applySharedRules has to come
        // first.
        if (isScaled() && caption.hasAttribute("height")) {
            CScaler scaler(m_state.design, m_state.current, calendar->scaling());
            height = scaler.scaleHeight(height);
        }
        calendar->setCaptionHeight(height);
        const ColorWord c = skinColorFromString(attr(caption, "color"));
        // The colour is split from the lowest byte upwards: 0x80112233 is passed on as 0x33, 0x22,
        // 0x11, 0x80.
        calendar->setCaptionColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, (c >> 24) & 0xFF);
    }
    calendar->createControl(parent, p.position, p.font, static_cast<int>(style), id);
    showFromSkin(*this, path, style, *calendar);
}

void CResLoader::createListBox(IWindow* parent, int id, const CStringUtf8& path,
                               std::uint32_t style, Zevaz::scl::CListBox* list) {
    CSharedControlParts p = readShared(*this, path, style, true, true);
    applySharedRules(p.node, *list);
    // Cleared whatever the style says, so a list created again without item pictures does not keep
    // the former ones.
    list->itemBackground.clear();
    list->itemImages.clear();
    if ((style & kListItemImages) != 0) {
        if (p.node.hasChild("item-background")) {
            loadImageMatrixFromElement(p.node.child("item-background"), list->itemBackground);
        }
        if (p.node.hasChild("item-image")) {
            loadImageMatrixFromElement(p.node.child("item-image"), list->itemImages);
        }
        // Item fonts are read only together with item pictures; without that style bit both fonts
        // keep their previous values.
        loadFontFromElement(p.node, list->itemFont, "item-font");
        loadFontFromElement(p.node, list->selectedItemFont, "selected-item-font");
    }
    list->createControl(parent, p.position, p.font, static_cast<int>(style), id);
    showFromSkin(*this, path, style, *list);
}

void CResLoader::createProgressBar(IWindow* parent, int id, const CStringUtf8& path,
                                   std::uint32_t style, Zevaz::scl::IProgressBar* bar) {
    CSharedControlParts p = readShared(*this, path, style, true, true);
    bar->images().clear();
    const CXmlElem img = child(p.node, "img");
    if (!img.isNull()) {
        // "hasState" decides between a two-cell and a one-cell picture, overriding the caller's
        // bit, and the changed style also goes to createControl. Without an "img" the caller's bit
        // stays as passed.
        style = attrIsTrue(img, "hasState") ? style & ~kSingleCell : style | kSingleCell;
        loadMatrixImage(img, bar->images(), 1, (style & kSingleCell) != 0 ? 1 : 2);
    }
    applySharedRules(p.node, bar->control());
    bar->createControl(parent, p.position, p.font, static_cast<int>(style), id);
    showFromSkin(*this, path, style, windowOf(bar));
}

void CResLoader::createTrackBar(IWindow* parent, int id, const CStringUtf8& path,
                                std::uint32_t style, Zevaz::scl::ITrackBar* bar) {
    // No font is read, as the track bar's createControl takes none.
    CSharedControlParts p = readShared(*this, path, style, false, true);
    bar->images().clear();
    bar->thumbImages().clear();
    bar->progressImages().clear();
    if (p.node.hasChild("img")) {
        loadMatrixImage(p.node.child("img"), bar->images(), 1, 1);
    }
    if (p.node.hasChild("img-thumb")) {
        // The thumb has a second cell only when the style carries the hot bit 0x8; the skin's
        // "hasHot" is not consulted here.
        loadMatrixImage(p.node.child("img-thumb"), bar->thumbImages(), 1,
                        (style & 0x8) != 0 ? 2 : 1);
    }
    if (p.node.hasChild("img-progress")) {
        loadMatrixImage(p.node.child("img-progress"), bar->progressImages(), 1, 1);
    }
    applySharedRules(p.node, bar->control());
    IWindow& window = windowOf(bar);
    CMargins margins;
    if (readMargins(child(p.node, "offset"), margins, false)) {
        window.setTextOffset(margins);
        window.setTextMargins(margins);
    }
    if (p.node.hasAttribute("vertical")) {
        bar->setVertical(attrIsTrue(p.node, "vertical"));
    }
    bar->createControl(parent, p.position, static_cast<int>(style), id);
    showFromSkin(*this, path, style, window);
}

void CResLoader::createStatusBar(IWindow* parent, int id, const CStringUtf8& path,
                                 std::uint32_t style, Zevaz::scl::CStatusBar* bar) {
    CSharedControlParts p = readShared(*this, path, style, true, false);
    applySharedRules(p.node, *bar);
    const CXmlElem colors = child(p.node, "colors");
    if (!colors.isNull()) {
        bar->setGradientTop(skinColorFromString(attr(colors, "top-gradient-color")));
        bar->setGradientBottom(skinColorFromString(attr(colors, "bottom-gradient-color")));
    }
    bar->createControl(parent, p.position, p.font, static_cast<int>(style), id);
    // Pictures are stored by name, so those without a name are skipped, as are files that fail to
    // load.
    for (const CXmlElem& img : children(p.node, "img")) {
        CImage picture;
        if (img.hasAttribute("name") && loadImageFile(img, picture)) {
            bar->setImage(attr(img, "name"), picture);
        }
    }
    std::vector<CStringUtf8> panes;
    for (const CXmlElem& pane : children(p.node, "panel")) {
        // A panel without a name still takes an entry, so each pane keeps its place in document
        // order.
        panes.push_back(attr(pane, "name"));
    }
    bar->setPanes(panes);
    // A second pass is needed because captions are addressed by pane name, and the names are known
    // to the bar only after setPanes has received the whole list.
    for (const CXmlElem& pane : children(p.node, "panel")) {
        if (pane.hasAttribute("name") && pane.hasAttribute("statictext")) {
            bar->setPaneCaption(attr(pane, "name"), attr(pane, "statictext"));
        }
    }
}

}  // namespace Zevaz::gui
