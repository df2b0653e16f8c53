/*
 * Turns elements of the table skin's description into images, fonts, positions and texts. Paths
 * are resolved through the resource loader behind res(), and the small readers ask hasNode()
 * first, so a missing element becomes a null element or a false result for the caller to handle.
 * The larger readers build on these: they pick the game variant of a name, fill in default sizes
 * and fall back from a player to its template. The constructor sets the game letter that the
 * variant lookup depends on.
 */
#include "config/converters/EnumConverters.h"
#include "skins/loader/ResLoader.h"
#include "skins/managers/SkinsManagers.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsData.h"
#include "table/graphics/TableGraphicsLoader.h"

namespace Zevaz::gui {

namespace {

// The default of a position element that is read but absent.
scl::CPosition defaultRect() {
    return scl::CPosition(0, 0, 100, 20);
}

// The fallback covers an absent attribute; one that is present goes through toInt32() whatever its
// text is.
int intAttribute(const CXmlElem& element, const char* name, int fallback) {
    return element.hasAttribute(name) ? element.attribute(name).toInt32() : fallback;
}

// Gives 1 for the middle word, 2 for the end word and 0 for anything else, unknown words included.
// The text is lower-cased first, so "Right" gives 2, but middle and end must be passed in lower
// case.
int anchorOf(const CStringUtf8& text, const char* middle, const char* end) {
    const CStringUtf8 lower = text.toLower();
    if (lower == middle)
        return 1;
    if (lower == end)
        return 2;
    return 0;
}

// A position from the element's own attributes only: no ancestor offsets, no resize rules.
scl::CPosition ownAttributesPosition(const CXmlElem& element) {
    scl::CPosition p = defaultRect();
    p.x = intAttribute(element, "x", p.x);
    p.y = intAttribute(element, "y", p.y);
    // The flags record whether the skin stated a size. Without "w" the width stays at the default
    // 100 while hasWidth is false, so later code can still tell a default from a stated 100.
    p.hasWidth = element.hasAttribute("w");
    p.hasHeight = element.hasAttribute("h");
    p.w = intAttribute(element, "w", p.w);
    p.h = intAttribute(element, "h", p.h);
    if (element.hasAttribute("align"))
        p.hAnchor =
            anchorOf(kel::base::xml::xmlNodeText(element.attribute("align")), "center", "right");
    if (element.hasAttribute("valign"))
        p.vAnchor =
            anchorOf(kel::base::xml::xmlNodeText(element.attribute("valign")), "middle", "bottom");
    return p;
}

}  // namespace

CTableGraphicsLoader::CTableGraphicsLoader(CTableSkinsManager& tableSkin,
                                           CTableGraphicsDataBase& data)
    : m_skin(tableSkin), m_data(data) {
    // Without game data the letter keeps its initial value. The mask keeps the low seven bits, so
    // the char cannot turn out negative.
    if (data.gameData)
        m_gameLetter = static_cast<char>(data.gameData->gameParameters.gameType & 0x7F);
}

// Pairs each balloon with its action key, in the order the children come. A balloon without a
// "type" gets key 0, and repeated keys are all kept; the caller decides what a repeat means.
std::vector<std::pair<int, CXmlElem>> balloonsByAction(const CXmlElem& list) {
    std::vector<CXmlElem> balloons;
    list.children("balloon", balloons);
    std::vector<std::pair<int, CXmlElem>> out;
    out.reserve(balloons.size());
    for (const CXmlElem& balloon : balloons) {
        int key = 0;
        if (balloon.hasAttribute("type"))
            key = playerActionConverter()
                      .byName(kel::base::xml::xmlNodeText(balloon.attribute("type")))
                      .value;
        out.emplace_back(key, balloon);
    }
    return out;
}

// A missing path gives a null element, so callers test isNull() instead of checking the path
// themselves.
CXmlElem CTableGraphicsLoader::nodeAt(const CStringUtf8& path) const {
    return res().hasNode(path) ? res().findNode(path) : CXmlElem();
}

// When the path is missing, the call stops at hasNode() and the image keeps its former content.
bool CTableGraphicsLoader::imageAt(const CStringUtf8& path, scl::CImage& image,
                                   const CStringUtf8& child,
                                   const CStringUtf8& fileOverride) const {
    return res().hasNode(path) && res().loadImage(path, image, child, fileOverride);
}

bool CTableGraphicsLoader::rectAt(const CStringUtf8& path, scl::CPosition& out,
                                  const CStringUtf8& child) const {
    // The reset comes before the lookup, so the caller's earlier value is lost even when the
    // result is false: for a missing path the output is 0, 0, 100, 20.
    out = defaultRect();
    return res().hasNode(path) && res().loadRect(path, out, child);
}

bool CTableGraphicsLoader::fontAt(const CStringUtf8& path, scl::CFontInfo& font,
                                  const CStringUtf8& name) const {
    return res().hasNode(path) && res().loadFont(path, font, name);
}

bool CTableGraphicsLoader::scalingAt(const CStringUtf8& path, scl::CScalingInfo& rule,
                                     const CStringUtf8& name) const {
    return res().hasNode(path) && res().loadScalingInfoAt(path, rule, name);
}

bool CTableGraphicsLoader::matrixAt(const CStringUtf8& path, scl::CImageMatrix& matrix,
                                    const CStringUtf8& child,
                                    const CStringUtf8& fileOverride) const {
    return res().hasNode(path) && res().loadImageMatrix(path, matrix, child, fileOverride);
}

CStringUtf8 CTableGraphicsLoader::gameVariantName(const CStringUtf8& parentPath,
                                                  const CStringUtf8& name) const {
    // For name "avatars" and letter X the candidate is "avatars[game=X]". The plain name is
    // returned without a check that it exists, so the caller still has to handle a missing node.
    const CStringUtf8 candidate = formatWithTextAndChar("%1[game=%2]", name, m_gameLetter);
    return res().hasNode(parentPath + "/" + candidate) ? candidate : name;
}

void CTableGraphicsLoader::loadTextElement(const CStringUtf8& basePath, const CStringUtf8& name,
                                           scl::CGraphicsText& text) const {
    try {
        scl::CPosition unplaced(-1, -1, -1, -1);
        unplaced.hasWidth = unplaced.hasHeight = true;
        // The unplaced position is set before reading, because an exception skips everything after
        // the read.
        text.setPosition(unplaced);
        readTextElement(basePath + "/" + name, text, CStringUtf8());
    } catch (const std::exception&) {
        // A broken or absent text element leaves the text unplaced; the table reads on.
    }
}

// The placement changes for "right" (2) or "left" (0), in any letter case. With another value or
// no attribute it keeps what the caller put there, so the caller must initialise it.
bool CTableGraphicsLoader::loadPositionAndTextPlacement(const CStringUtf8& basePath,
                                                        const CStringUtf8& name,
                                                        scl::CPosition& position,
                                                        int& placement) const {
    position = defaultRect();
    if (!rectAt(basePath, position, name))
        return false;
    const CXmlElem element = nodeAt(basePath + "/" + name);
    if (element.hasAttribute("text-placement")) {
        const CStringUtf8 value =
            kel::base::xml::xmlNodeText(element.attribute("text-placement")).toLower();
        if (value == "right")
            placement = 2;
        else if (value == "left")
            placement = 0;
    }
    return true;
}

bool CTableGraphicsLoader::loadPositionWithDefaultSize(const CStringUtf8& basePath,
                                                       const CStringUtf8& name, int defaultWidth,
                                                       int defaultHeight,
                                                       CSeatPositions& seat) const {
    scl::CPosition position = defaultRect();
    if (!rectAt(basePath, position, name))
        return false;
    // Each side is completed separately: an element with w="80" and no "h" keeps 80 and takes
    // defaultHeight. This happens before topLeft() is called, so the corner comes from the
    // completed rectangle. The seat is untouched if the position could not be read.
    if (!position.hasWidth)
        position.w = defaultWidth;
    if (!position.hasHeight)
        position.h = defaultHeight;
    seat.avatarRect = position;
    const scl::CPoint corner = position.topLeft();
    seat.avatarImage.x = corner.x;
    seat.avatarImage.y = corner.y;
    return true;
}

void CTableGraphicsLoader::loadImageTextItem(const CStringUtf8& basePath, const CStringUtf8& name,
                                             CImageTextItem& item) const {
    const CStringUtf8 path = basePath + "/" + name;
    // The three reads are independent and their results are ignored. With the path missing, image
    // and font stay as they were and the position becomes the default rectangle.
    imageAt(path, item.image);
    fontAt(path, item.font);
    item.position = defaultRect();
    rectAt(path, item.position);
}

void CTableGraphicsLoader::loadImageAndTextFont(const CStringUtf8& basePath,
                                                const CStringUtf8& imageName,
                                                const CStringUtf8& textName, scl::CImage& image,
                                                scl::CFontInfo& font,
                                                scl::CFontInfo& ownFont) const {
    imageAt(basePath, image, imageName);
    const CStringUtf8 textPath = basePath + "/" + textName;
    // The font is read into a local first, so a failed read leaves both output fonts as they were.
    scl::CFontInfo read;
    if (res().hasNode(textPath) && fontAt(textPath, read)) {
        font = read;
        ownFont = read;
    }
}

void CTableGraphicsLoader::loadBalloonPositions(const CStringUtf8& primaryPath,
                                                const CStringUtf8& templatePath,
                                                const CStringUtf8& listName,
                                                const CStringUtf8& singleName,
                                                CBalloonPositions& out) const {
    out.clear();
    out.reserve(8);
    // The element from the player, or from its template when the player lacks it.
    const auto pathOf = [&](const CStringUtf8& name) {
        // The search order is the player's game variant, the player's plain element, the
        // template's variant, the template's plain element. With no template the player's path is
        // returned even if nothing is there, and the tests below deal with that.
        const CStringUtf8 own = primaryPath + "/" + gameVariantName(primaryPath, name);
        if (templatePath.isEmpty() || res().hasNode(own))
            return own;
        return templatePath + "/" + gameVariantName(templatePath, name);
    };
    const CStringUtf8 listPath = pathOf(listName);
    if (res().hasNode(listPath)) {
        // A list that exists settles the matter even when it is empty; the single element is then
        // not looked at. Of two balloons with the same key the later one wins.
        for (const auto& [key, balloon] : balloonsByAction(nodeAt(listPath)))
            out[key] = ownAttributesPosition(balloon);
        return;
    }
    // The single element is itself a position element; one written with a "pos" child is
    // read through that child.
    const CStringUtf8 singlePath = pathOf(singleName);
    const CXmlElem single = nodeAt(singlePath);
    if (single.isNull())
        return;
    scl::CPosition position = defaultRect();
    const bool read = single.hasChild("pos")
                          ? res().readPositionElement(single.child("pos"), position, "pos")
                          : res().readPositionElement(single, position, single.name());
    // Key 0 is also what a list balloon without a "type" gets, so both forms of the description
    // store their general balloon in the same place.
    if (read)
        out[0] = position;
}

}  // namespace Zevaz::gui
