// The players section of a table description: the settings shared by all players and one
// seat template per "player" element, with the positions it gives the seats that use it.
#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"
#include "config/converters/EnumConverters.h"
#include "skins/loader/ResLoader.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/gamedata/TextArgs.h"
#include "table/graphics/TableGraphicsData.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/graphics/TableGraphicsLoader.h"

namespace Zevaz::gui {

namespace {

using kel::base::xml::xmlNodeText;

// An absent attribute counts as false, so a flag set through this function loses any value copied
// from a template. Use readBool where a missing attribute must leave the current value alone.
bool attributeIsTrue(const CXmlElem& element, const char* name) {
    return element.hasAttribute(name) && CXmlElem::textIsTrue(xmlNodeText(element.attribute(name)));
}

// "true" or "false" with letters lowered; anything else leaves value.
bool readBool(const CXmlElem& element, const char* name, bool& value) {
    // A null element is treated like a missing attribute, so callers can pass the result of nodeAt
    // without checking it first.
    if (element.isNull() || !element.hasAttribute(name))
        return false;
    // Lowering the letters lets "True" and "FALSE" through, while "1" or "yes" returns false and
    // leaves value as it was. The return value tells the caller whether to apply its own fallback.
    const CStringUtf8 text = xmlNodeText(element.attribute(name)).toLower();
    if (text != "true" && text != "false")
        return false;
    value = text == "true";
    return true;
}

// A position moved to its anchor point (only along the sides the element gives).
scl::CPosition anchored(scl::CPosition p) {
    // p is a copy, so the caller's rectangle keeps its place until the result is assigned back.
    positionToAnchorPoint(p);
    return p;
}

// Turns an offset into a table position by adding the origin's x and y. Size and the has-flags
// stay those of rect: an offset of (10, 5) from an origin at (200, 300) gives (210, 305) with the
// offset's own width and height.
scl::CPosition movedBy(scl::CPosition rect, const scl::CPosition& origin) {
    rect.x += origin.x;
    rect.y += origin.y;
    return rect;
}

}  // namespace

// What one player element is read through: its own path, its template's and the seats that
// use it.
struct CPlayerReadContext {
    // Both paths end without a slash; callers add "/" and the name of the part they read.
    CStringUtf8 element;    // E
    CStringUtf8 inherited;  // T, empty without a template
    // Pointers into m_data.seats, so that vector must not grow or shrink while the context is in
    // use.
    std::vector<CSeatGraphicsData*> seats;
    // Starts as a full copy of the template's record, or as defaults without one. Whatever the
    // element doesn't give therefore keeps the template's value unless a reader resets it.
    CPlayerTemplateData record;
    // Points to a local pair in loadPlayerElement and is set there before the parts are read.
    // readChinesePoints uses it without a null check.
    CChinesePointsTextsPair* points = nullptr;
};

// Reads the shared settings first, then hands the player elements to loadPlayerElement in document
// order. A missing section leaves m_data untouched. Seats and their info rectangles must already
// be in m_data, because the player texts and badges are placed relative to them.
void CTableGraphicsLoader::loadPlayers(const CStringUtf8& basePath) {
    const CXmlElem root = nodeAt(basePath);
    if (root.isNull())
        return;
    // Two layouts are accepted. With base "table", the grouped one keeps shared settings under
    // "table/players" and seats under "table/players/player". The flat one uses "table/player" for
    // both, so the shared settings are then children of a player element.
    const bool grouped = root.hasChild("players");
    const CStringUtf8 shared = basePath + (grouped ? "/players" : "/player");

    // Settings shared by all players.
    const CXmlElem allIn = nodeAt(shared + "/allintext");
    // Each attribute is applied on its own, so an element that gives just a colour leaves the text
    // key as it was.
    if (!allIn.isNull()) {
        if (allIn.hasAttribute("text"))
            m_data.allInTextKey = xmlNodeText(allIn.attribute("text"));
        if (allIn.hasAttribute("textcolor"))
            m_data.allInTextColor = skinColorFromString(xmlNodeText(allIn.attribute("textcolor")));
    }
    const CXmlElem noCash = nodeAt(shared + "/nocashtext");
    if (!noCash.isNull()) {
        if (noCash.hasAttribute("text"))
            m_data.noCashTextKey = xmlNodeText(noCash.attribute("text"));
        if (noCash.hasAttribute("textcolor"))
            m_data.noCashTextColor =
                skinColorFromString(xmlNodeText(noCash.attribute("textcolor")));
    }
    const CXmlElem opacity = nodeAt(shared + "/opacity");
    if (!opacity.isNull()) {
        // An absent attribute leaves value untouched, which is what lets the avatar opacities
        // below be preset before they are read.
        const auto number = [&](const char* name, double& value) {
            if (opacity.hasAttribute(name))
                value = xmlNodeText(opacity.attribute(name)).toFloat();
        };
        number("folded", m_data.foldedOpacity);
        // The avatar value takes the general one first and is then overridden by its own
        // attribute, so the order of these three lines matters. With folded 0.5 and no
        // folded-avatar both become 0.5; with folded-avatar 0.8 the avatar gets 0.8. Sitting-out
        // and disconnected work the same way.
        m_data.foldedAvatarOpacity = m_data.foldedOpacity;
        number("folded-avatar", m_data.foldedAvatarOpacity);
        number("sitting-out", m_data.sittingOutOpacity);
        m_data.sittingOutAvatarOpacity = m_data.sittingOutOpacity;
        number("sitting-out-avatar", m_data.sittingOutAvatarOpacity);
        number("sitting-out-avatar-shadow", m_data.sittingOutAvatarShadowOpacity);
        number("action-avatar-shadow", m_data.actionAvatarShadowOpacity);
        number("disconnected", m_data.disconnectedOpacity);
        m_data.disconnectedAvatarOpacity = m_data.disconnectedOpacity;
        number("disconnected-avatar", m_data.disconnectedAvatarOpacity);
        number("empty-tournament", m_data.emptyTournamentOpacity);
    }
    // The cast gives null when m_data is not the poker kind of table data. The Chinese fonts exist
    // just in that kind, so they need both the cast and the game letter.
    auto* poker = dynamic_cast<CTableGraphicsData*>(&m_data);
    const bool chinese = isChineseGameLetter(m_gameLetter);
    if (poker != nullptr && chinese) {
        try {
            // The order of this list decides which fonts survive a gap, since the first missing
            // element ends the loop. If the third is absent, the first two stay loaded, the third
            // is reset and the fourth is not touched.
            const std::pair<const char*, scl::CFontInfo*> fonts[] = {
                {"chinese-comb-text", &poker->chineseCombFont},
                {"chinese-p2p-result-text", &poker->chineseP2pResultFont},
                {"chinese-won-result-text", &poker->chineseWonResultFont},
                {"chinese-lost-result-text", &poker->chineseLostResultFont},
            };
            for (const auto& [name, font] : fonts) {
                const CStringUtf8 path = shared + "/" + name;
                *font = scl::CFontInfo();
                // An absent element is reading through a null node.
                if (!res().hasNode(path))
                    throw kel::base::xml::EXmlNullNode();
                fontAt(path, *font);
            }
        } catch (const std::exception&) {
            // The fonts from the missing one on keep their defaults.
        }
    }

    // loop is the path of the player elements as text, and parent below is the node that holds
    // them. Both must describe the same layout, because elements are walked by node but their
    // parts are read by path.
    const CStringUtf8 loop = grouped ? shared + "/player" : shared;
    const CXmlElem parent = grouped ? root.child("players") : root;
    // No player element at all raises the missing-child error.
    const CXmlElem first = parent.child("player");
    for (TiXmlElement* e = first.get(); e != nullptr; e = e->NextSiblingElement())
        loadPlayerElement(loop, CXmlElem(e), chinese);
}

// Builds one seat template in local copies and stores it under its id at the end. If reading
// throws, the maps keep their former entries, though seats already given positions keep the new
// ones.
void CTableGraphicsLoader::loadPlayerElement(const CStringUtf8& loop, const CXmlElem& element,
                                             bool chinese) {
    auto* poker = dynamic_cast<CTableGraphicsData*>(&m_data);
    CPlayerReadContext c;
    CChinesePointsTextsPair points;
    int templateId = 0;
    // A template is another player's stored record, so the element that defines it has to be
    // loaded before the one that names it.
    if (element.hasAttribute("templateId")) {
        const CStringUtf8 text = xmlNodeText(element.attribute("templateId"));
        templateId = text.toInt32();
        const auto found = m_data.seatTemplates.find(templateId);
        const bool pairMissing =
            poker != nullptr && poker->chinesePointsTexts.count(templateId) == 0;
        // For poker data the record and the points texts are stored together at the end of this
        // method, so a template id must be found in both maps. An unknown id stops the load with
        // an error that shows the number.
        if (found == m_data.seatTemplates.end() || pairMissing) {
            CStringUtf8 number;
            number.appendInt(templateId);
            throw kel::base::ELogicError(replaceTextArgs(
                skinText("table-graphics-loader.error.player-template-id"), number, CStringUtf8()));
        }
        // Copied by value: changes made for this player never reach the template it started from.
        c.record = found->second;
        if (poker != nullptr)
            points = poker->chinesePointsTexts.at(templateId);
        // The template's path is kept as well as its record, because positions belong to seats and
        // are not in the record. They have to be read again and placed for this player's seats.
        // For loop "table/players/player" and template 3 the path is "table/players/player[id=3]".
        c.inherited = formatWithTextAndInt("%1[id=%2]", loop, templateId);
    }
    // An element without an id is stored under 0 and serves the seats whose playerId is 0.
    int id = 0;
    if (element.hasAttribute("id")) {
        id = xmlNodeText(element.attribute("id")).toInt32();
        c.element = formatWithTextAndInt("%1[id=%2]", loop, id);
    } else {
        c.element = loop;
    }
    // The copied record still carries the template's id, so it is replaced here even when the
    // element has no id of its own.
    c.record.id = id;
    // Several seats may share one player element. If none match, the template is still read and
    // stored, and can still serve as a base for later elements.
    for (CSeatGraphicsData& seat : m_data.seats)
        if (seat.playerId == id)
            c.seats.push_back(&seat);
    c.points = &points;
    readPlayerParts(c, chinese && poker != nullptr);
    loadSeatLoadBars(loop, templateId, c.record);
    // A second element with the same id replaces the first, and later templateId references then
    // get the newer record.
    m_data.seatTemplates[id] = c.record;
    if (poker != nullptr)
        poker->chinesePointsTexts[id] = points;
}

// Pictures are read from the element alone, since the template's are already in the copied record.
// Texts and positions go through sourcePath and fall back to the template's element. Parts run in
// a fixed order: general before own, and pictures before the sizes taken from them.
void CTableGraphicsLoader::readPlayerParts(CPlayerReadContext& c, bool chinesePoints) {
    CPlayerTemplateData& r = c.record;
    CPlayerLookData& others = r.othersLook;
    CPlayerLookData& own = r.ownLook;
    const bool noTemplate = c.inherited.isEmpty();
    const CStringUtf8& e = c.element;
    const auto source = [&](const CStringUtf8& plain) { return sourcePath(c, plain); };
    const auto picture = [&](const char* name, scl::CImage& image) {
        return imageAt(e, image, gameVariantName(e, name));
    };
    // A picture with a fallback when it did not load (only without a template unless always).
    const auto pictureOr = [&](const char* name, scl::CImage& image, const scl::CImage& fallback,
                               bool always) {
        // With a template the fallback is normally skipped, so a picture inherited from it is
        // kept. If the template has its own own_folded and this element gives just folded,
        // own_folded stays the template's.
        if (!picture(name, image) && (always || noTemplate))
            image = fallback;
    };

    // 1. State pictures.
    picture("active", others.activeImage);
    picture("active_avatar_bg", others.activeAvatarBgImage);
    picture("folded", others.foldedImage);
    picture("disconnected", others.disconnectedImage);
    picture("absent", others.absentImage);
    // The backgrounds form a chain: folded falls back to active, disconnected to folded, absent to
    // disconnected. Given just active and disconnected pictures, folded takes the active one and
    // absent the disconnected one. Reordering these calls would copy pictures that are not settled
    // yet.
    pictureOr("folded_avatar_bg", others.foldedAvatarBgImage, others.activeAvatarBgImage, false);
    pictureOr("disconnected_avatar_bg", others.disconnectedAvatarBgImage,
              others.foldedAvatarBgImage, false);
    pictureOr("absent_avatar_bg", others.absentAvatarBgImage, others.disconnectedAvatarBgImage,
              false);
    picture("frame_colored", r.frameColoredImage);
    picture("frame_default", r.frameDefaultImage);
    picture("frame_highlighted", r.frameHighlightedImage);
    picture("frame_shadow", r.frameShadowImage);
    // The own pictures come after the general ones because they fall back to them, and those must
    // already have their own fallbacks applied.
    pictureOr("own_active", own.activeImage, others.activeImage, false);
    pictureOr("own_active_avatar_bg", own.activeAvatarBgImage, others.activeAvatarBgImage, false);
    pictureOr("own_folded", own.foldedImage, others.foldedImage, false);
    pictureOr("own_folded_avatar_bg", own.foldedAvatarBgImage, others.foldedAvatarBgImage, false);
    pictureOr("own_disconnected", own.disconnectedImage, others.disconnectedImage, false);
    pictureOr("own_disconnected_avatar_bg", own.disconnectedAvatarBgImage,
              others.disconnectedAvatarBgImage, false);
    pictureOr("own_absent", own.absentImage, others.absentImage, false);
    pictureOr("own_absent_avatar_bg", own.absentAvatarBgImage, others.absentAvatarBgImage, false);
    picture("turn_mark", others.turnMarkImage);
    pictureOr("own_turn_mark", own.turnMarkImage, others.turnMarkImage, false);
    picture("empty-seat", r.emptySeatImage);
    // The fallback applies with a template too: an element that gives no alternative picture shows
    // its current empty-seat picture, not the template's alternative.
    pictureOr("empty-seat-alt", r.emptySeatAltImage, r.emptySeatImage, true);
    picture("empty-seat-avatar-bg", r.emptySeatAvatarBgImage);
    pictureOr("empty-seat-avatar-bg-alt", r.emptySeatAvatarBgAltImage, r.emptySeatAvatarBgImage,
              true);

    // 2. Combination bars.
    struct Bar {
        const char* bar;
        scl::CImage CPlayerTemplateData::*image;
        const char* text;
        scl::CFontInfo CPlayerLookData::*font;
        scl::CImage CPlayerTemplateData::*fallback;
    };
    // The two "one" bars must stand before the "two" and "four" rows of their group, because the
    // loop copies a fallback picture as soon as it reaches a row.
    static const Bar kBars[] = {
        {"player-combination-one-bar", &CPlayerTemplateData::combinationOneBarImage,
         "player-combination-one-seat-text", &CPlayerLookData::combinationOneTextFont, nullptr},
        {"player-combination-two-bar", &CPlayerTemplateData::combinationTwoBarImage,
         "player-combination-two-seat-text", &CPlayerLookData::combinationTwoTextFont,
         &CPlayerTemplateData::combinationOneBarImage},
        {"player-combination-four-bar", &CPlayerTemplateData::combinationFourBarImage,
         "player-combination-four-seat-text", &CPlayerLookData::combinationFourTextFont,
         &CPlayerTemplateData::combinationOneBarImage},
        {"win-player-combination-one-bar", &CPlayerTemplateData::winCombinationOneBarImage,
         "win-player-combination-one-seat-text", &CPlayerLookData::winCombinationOneTextFont,
         nullptr},
        {"win-player-combination-two-bar", &CPlayerTemplateData::winCombinationTwoBarImage,
         "win-player-combination-two-seat-text", &CPlayerLookData::winCombinationTwoTextFont,
         &CPlayerTemplateData::winCombinationOneBarImage},
        {"win-player-combination-four-bar", &CPlayerTemplateData::winCombinationFourBarImage,
         "win-player-combination-four-seat-text", &CPlayerLookData::winCombinationFourTextFont,
         &CPlayerTemplateData::winCombinationOneBarImage},
    };
    for (const Bar& bar : kBars) {
        picture(bar.bar, r.*bar.image);
        const CStringUtf8 text = e + "/" + gameVariantName(e, bar.text);
        scl::CFontInfo font;
        // The font is read into a local and copied to both looks on success, so a failed read
        // leaves the fonts from the template as they were.
        if (res().hasNode(text) && fontAt(text, font)) {
            others.*bar.font = font;
            own.*bar.font = font;
        }
        // The test is on the picture itself rather than on the load result, so a bar inherited
        // from the template is not replaced by the fallback.
        if (bar.fallback != nullptr && (r.*bar.image).isNull())
            r.*bar.image = r.*bar.fallback;
    }

    // 3. Empty-seat sizes from the pictures where the layout gave none.
    const auto sizeFrom = [](scl::CPosition& rect, const scl::CImage& a, const scl::CImage& b) {
        // The second picture supplies the size when the first is null. Width and height are filled
        // separately: a rectangle with a given width of 80 and a 100 by 60 picture ends up 80 by
        // 60.
        const scl::CImage& sized = a.isNull() ? b : a;
        if (!rect.hasWidth)
            rect.w = sized.width();
        if (!rect.hasHeight)
            rect.h = sized.height();
    };
    // This must follow the empty-seat pictures in step 1, including the fallbacks for the
    // alternatives, since their sizes are taken here.
    for (CSeatGraphicsData* seat : c.seats) {
        sizeFrom(seat->emptySeatRect, r.emptySeatImage, r.emptySeatAvatarBgImage);
        sizeFrom(seat->emptySeatAltRect, r.emptySeatAltImage, r.emptySeatAvatarBgAltImage);
        sizeFrom(seat->emptySeatAvatarBgRect, r.emptySeatAvatarBgImage, r.emptySeatImage);
        sizeFrom(seat->emptySeatAvatarBgAltRect, r.emptySeatAvatarBgAltImage, r.emptySeatAltImage);
    }

    // 4. Masks and highlighted pictures.
    picture("avatar_mask", others.avatarMaskImage);
    pictureOr("own_avatar_mask", own.avatarMaskImage, others.avatarMaskImage, false);
    picture("active_highlighted", others.activeHighlightedImage);
    pictureOr("active_highlighted_avatar_bg", others.activeHighlightedAvatarBgImage,
              others.activeAvatarBgImage, false);
    pictureOr("own_active_highlighted", own.activeHighlightedImage, others.activeHighlightedImage,
              false);
    pictureOr("own_active_highlighted_avatar_bg", own.activeHighlightedAvatarBgImage,
              others.activeHighlightedAvatarBgImage, false);

    // 5. Player texts. A text element takes effect beyond its font only when complete.
    const auto text = [&](const CStringUtf8& plain, scl::CFontInfo& font, scl::CPosition& rect,
                          CXmlElem& node) {
        // Without a position nothing in the font changes. With a position but no usable font, the
        // font has already been reset and the caller skips the rest. rect and node are reused by
        // the calls below, so their contents count just when this returns true.
        const CStringUtf8 path = source(plain);
        if (!rectAt(path, rect))
            return false;
        node = nodeAt(path);
        font = scl::CFontInfo();
        if (!fontAt(path, font))
            return false;
        rect = anchored(rect);
        return true;
    };
    const auto toSeats = [&](const scl::CPosition& rect, scl::CPosition CSeatPositions::*field,
                             bool toOthers, bool toOwn) {
        // The two sets of positions have separate info rectangles, so the same offset can land in
        // different places for the general and the own view of a seat.
        for (CSeatGraphicsData* seat : c.seats) {
            if (toOthers)
                seat->positions.*field = movedBy(rect, seat->positions.infoRect);
            if (toOwn)
                seat->ownPositions.*field = movedBy(rect, seat->ownPositions.infoRect);
        }
    };
    scl::CPosition rect;
    CXmlElem node;
    // A general text also fills the own look and own positions; the own element that follows then
    // overrides them. The action and sitting-out texts use the same order, and swapping the pair
    // would lose the own settings.
    if (text("nicktext", others.nickFont, rect, node)) {
        others.nickCapitalized = own.nickCapitalized = attributeIsTrue(node, "capitalize");
        others.nickAdjustFont = attributeIsTrue(node, "adjust-font");
        own.nickFont = others.nickFont;
        own.nickAdjustFont = others.nickAdjustFont;
        toSeats(rect, &CSeatPositions::nickTextRect, true, true);
    }
    // The lookup falls back to the template per element. If this player gives just nicktext and
    // its template has ownnicktext, the own look still follows the template's ownnicktext.
    if (text("ownnicktext", own.nickFont, rect, node)) {
        others.nickCapitalized = own.nickCapitalized = attributeIsTrue(node, "capitalize");
        own.nickAdjustFont = attributeIsTrue(node, "adjust-font");
        toSeats(rect, &CSeatPositions::nickTextRect, false, true);
    }
    const bool chineseTable = isChineseGameLetter(m_gameLetter);
    if (text(chineseTable ? "chinese-moneytext" : "moneytext", others.moneyFont, rect, node))
        toSeats(rect, &CSeatPositions::moneyTextRect, true, true);
    if (text(chineseTable ? "chinese-ownmoneytext" : "ownmoneytext", own.moneyFont, rect, node))
        toSeats(rect, &CSeatPositions::moneyTextRect, false, true);
    // Points need the poker data as well as a Chinese game letter, so this tests the caller's
    // flag, while the money texts above depend on the letter alone.
    if (chinesePoints)
        readChinesePoints(c);
    if (text("actiontext", others.actionFont, rect, node)) {
        others.actionCapitalized = own.actionCapitalized = attributeIsTrue(node, "capitalize");
        own.actionFont = others.actionFont;
        toSeats(rect, &CSeatPositions::actionTextRect, true, true);
    }
    if (text("ownactiontext", own.actionFont, rect, node)) {
        others.ownActionCapitalized = own.ownActionCapitalized =
            attributeIsTrue(node, "capitalize");
        toSeats(rect, &CSeatPositions::actionTextRect, false, true);
    }
    if (text("sittingouttext", others.sittingOutFont, rect, node)) {
        others.sittingOutCapitalized = own.sittingOutCapitalized =
            attributeIsTrue(node, "capitalize");
        own.sittingOutFont = others.sittingOutFont;
        toSeats(rect, &CSeatPositions::sittingOutTextRect, true, true);
    }
    if (text("ownsittingouttext", own.sittingOutFont, rect, node)) {
        others.ownSittingOutCapitalized = own.ownSittingOutCapitalized =
            attributeIsTrue(node, "capitalize");
        toSeats(rect, &CSeatPositions::sittingOutTextRect, false, true);
    }

    // 7. Chat message popup.
    const CStringUtf8 chat = source("chat-msg-popup");
    if (res().hasNode(chat)) {
        // The copied record may already hold the template's pictures, and the loop below finds the
        // template's elements again through source. Without clearing them the same pictures would
        // be added twice.
        r.chatPopupImages.clear();
        scl::CFontInfo font;
        if (fontAt(chat, font)) {
            r.chatPopupFont = font;
            r.chatPopupAdjustFont = attributeIsTrue(nodeAt(chat), "adjust-font");
        }
    }
    // Numbers may have gaps. Pictures are appended in order, so with elements 1 and 3 the second
    // list entry is number 3, and an index in the list is not the element's number.
    for (int n = 1; n <= 3; ++n) {
        const CStringUtf8 name = formatWithTextAndInt("%1-%2", "chat-msg-popup-img", n);
        const CStringUtf8 path = source(name);
        if (!res().hasNode(path))
            continue;
        scl::CImage image;
        // The "img" child is required once the element exists.
        if (res().loadImageFile(nodeAt(path).child("img"), image))
            r.chatPopupImages.push_back(image);
    }

    // 8. Info balloons.
    CBalloonPositions balloons;
    loadBalloonPositions(e, c.inherited, "infoballoons", "infoballoon", balloons);
    for (CSeatGraphicsData* seat : c.seats) {
        // Clearing drops places left by an earlier element that served the same seats, so keys
        // absent from the new set do not linger.
        seat->positions.balloonRects.clear();
        seat->ownPositions.balloonRects.clear();
        for (const auto& [key, at] : balloons) {
            seat->positions.balloonRects[key] = movedBy(at, seat->positions.infoRect);
            seat->ownPositions.balloonRects[key] = movedBy(at, seat->ownPositions.infoRect);
        }
    }
    // Key 0 is the default place. Without it, each action that has a balloon picture needs a place
    // of its own, so balloonImages must be filled before players are loaded. The check comes
    // before the own balloons are read and covers the general set alone.
    if (balloons.count(0) == 0) {
        // Only a balloon that has a picture needs a place; the empty default has none.
        for (const auto& entry : m_data.balloonImages) {
            if (!entry.second.isNull() && balloons.count(entry.first) == 0)
                fail("Action ballooon position absent for '%1'",
                     playerActionConverter().byValue(entry.first).key);
        }
    }
    // Own places are written over the general ones already stored in ownPositions, without
    // clearing them. An action with no own place therefore keeps the general offset from the own
    // info rectangle.
    loadBalloonPositions(e, c.inherited, "owninfoballoons", "owninfoballoon", balloons);
    for (CSeatGraphicsData* seat : c.seats)
        for (const auto& [key, at] : balloons)
            seat->ownPositions.balloonRects[key] = movedBy(at, seat->ownPositions.infoRect);

    // 9. Seat texts.
    const auto seatText = [&](const char* plain, scl::CGraphicsText& target) {
        // These texts live in the template record shared by its seats, so their position stays an
        // offset here and is not moved by any seat's origin.
        const CStringUtf8 path = source(plain);
        if (!res().hasNode(path))
            return false;
        scl::CPosition at;
        rectAt(path, at);
        scl::CFontInfo font;
        fontAt(path, font);
        // A centred text is drawn about its anchor point, as the other seat texts are.
        target.setPosition(anchored(at));
        target.setFont(font);
        return true;
    };
    if (seatText("empty-seat-text", r.emptySeatText)) {
        const CXmlElem n = nodeAt(source("empty-seat-text"));
        others.emptySeatTextCapitalized = attributeIsTrue(n, "capitalize");
        // An absent or unreadable drawAtSeatPos keeps the value from the template, unlike
        // capitalize, which becomes false.
        readBool(n, "drawAtSeatPos", r.emptySeatTextAtSeatPos);
    }
    if (seatText("empty-seat-text-alt", r.emptySeatAltText)) {
        const CXmlElem n = nodeAt(source("empty-seat-text-alt"));
        others.emptySeatAltTextCapitalized = attributeIsTrue(n, "capitalize");
        readBool(n, "drawAtSeatPos", r.emptySeatAltTextAtSeatPos);
    } else {
        // Reached when neither the element nor its template has the alternative text. It copies
        // the main text with both of its flags, so the main text must be read first.
        others.emptySeatAltTextCapitalized = others.emptySeatTextCapitalized;
        r.emptySeatAltText.assign(r.emptySeatText);
        r.emptySeatAltTextAtSeatPos = r.emptySeatTextAtSeatPos;
    }
    const CStringUtf8 disconnected = skinText("dlg.table.tablegraphics.disconnected-seat-text");
    const CStringUtf8 absent = skinText("dlg.table.tablegraphics.absent-seat-text");
    // The wording comes from the skin texts; the element supplies position and font. The text is
    // set before the own variant below, which may copy this object.
    if (seatText("disconnected-seat-text", others.disconnectedSeatText))
        others.disconnectedSeatText.setText(disconnected);
    if (seatText("own-disconnected-seat-text", own.disconnectedSeatText))
        own.disconnectedSeatText.setText(disconnected);
    else
        own.disconnectedSeatText.assign(others.disconnectedSeatText);
    if (seatText("absent-seat-text", others.absentSeatText))
        others.absentSeatText.setText(absent);
    if (seatText("own-absent-seat-text", own.absentSeatText))
        own.absentSeatText.setText(absent);
    else
        own.absentSeatText.assign(others.absentSeatText);

    readPlayerBadges(c);
}

// Chooses where a part is read: the element if it has the part, otherwise the template. The
// returned path may not exist in either place, so callers still check the node. The choice is made
// per part, so one player can mix its own texts with inherited ones.
CStringUtf8 CTableGraphicsLoader::sourcePath(const CPlayerReadContext& c,
                                             const CStringUtf8& plain) const {
    const CStringUtf8 path = c.element + "/" + gameVariantName(c.element, plain);
    if (c.inherited.isEmpty() || res().hasNode(path))
        return path;
    // The variant name is looked up again under the template, because the name found for the
    // element's path need not fit the template's.
    return c.inherited + "/" + gameVariantName(c.inherited, plain);
}

// Fills the general and own halves of the points pair and the seats' points positions. General
// values are copied to the own half first, then the own element overrides them, as with the player
// texts.
void CTableGraphicsLoader::readChinesePoints(CPlayerReadContext& c) {
    CChinesePointsTexts& others = c.points->first;
    CChinesePointsTexts& own = c.points->second;
    // A missing child or color attribute leaves out unchanged, so callers preset it with the value
    // to keep.
    const auto colour = [&](const CStringUtf8& path, const char* child, scl::ColorWord& out) {
        const CXmlElem node = nodeAt(path + "/" + child);
        if (!node.isNull() && node.hasAttribute("color"))
            out = skinColorFromString(xmlNodeText(node.attribute("color")));
    };
    scl::CPosition rect;
    const CStringUtf8 text = sourcePath(c, "chinese-points-text");
    if (rectAt(text, rect)) {
        others.pointsFont = scl::CFontInfo();
        if (fontAt(text, others.pointsFont)) {
            own.pointsFont = others.pointsFont;
            rect = anchored(rect);
            for (CSeatGraphicsData* seat : c.seats) {
                seat->positions.chinesePointsTextRect = movedBy(rect, seat->positions.infoRect);
                seat->ownPositions.chinesePointsTextRect =
                    movedBy(rect, seat->ownPositions.infoRect);
            }
        }
    }
    // Starting from the current values keeps the template's colours when the element gives none.
    // Colours are read even if the text has no usable position or font.
    scl::ColorWord positive = others.positiveColour;
    scl::ColorWord negative = others.negativeColour;
    colour(text, "positive-points", positive);
    colour(text, "negative-points", negative);
    // This also overwrites the own colours copied from the template. They return through ownText
    // below, which falls back to the template's own element.
    others.positiveColour = own.positiveColour = positive;
    others.negativeColour = own.negativeColour = negative;
    const CStringUtf8 ownText = sourcePath(c, "chinese-own-points-text");
    if (rectAt(ownText, rect)) {
        own.pointsFont = scl::CFontInfo();
        if (fontAt(ownText, own.pointsFont)) {
            rect = anchored(rect);
            for (CSeatGraphicsData* seat : c.seats)
                seat->ownPositions.chinesePointsTextRect =
                    movedBy(rect, seat->ownPositions.infoRect);
        }
    }
    colour(ownText, "positive-points", own.positiveColour);
    colour(ownText, "negative-points", own.negativeColour);

    // Six labels; once the information element exists every one must.
    const auto labels = [&](const CStringUtf8& info, CChinesePointsTexts& into) {
        static const char* const kLabels[] = {"/positive/hand",  "/negative/hand",
                                              "/positive/bonus", "/negative/bonus",
                                              "/positive/extra", "/negative/extra"};
        // The index runs over pointsLabels and kLabels together, so the array must not be larger
        // than the six names. Index 0 reads "/positive/hand" and index 3 reads "/negative/bonus".
        for (std::size_t i = 0; i < into.pointsLabels.size(); ++i) {
            CChinesePointsLabel& label = into.pointsLabels[i];
            const CStringUtf8 path = info + kLabels[i];
            // This exception is not caught in loadPlayerElement or loadPlayers, so one missing
            // label ends the loading of the players section.
            if (!res().hasNode(path))
                throw kel::base::xml::EXmlNullNode();
            imageAt(path, label.image);
            label.font = scl::CFontInfo();
            fontAt(path, label.font);
            // The label position stays relative as read; unlike the points text, it is not moved
            // to any seat.
            rectAt(path, label.rect);
        }
    };
    const CStringUtf8 info = sourcePath(c, "chinese-hand-points-info");
    if (res().hasNode(info))
        labels(info, others);
    const CStringUtf8 ownInfo = sourcePath(c, "own-chinese-hand-points-info");
    if (res().hasNode(ownInfo))
        labels(ownInfo, own);
    else
        own.pointsLabels = others.pointsLabels;
}

// Reads the small pictures and placements around a seat. Pictures and fonts go into the record,
// positions into each seat. An absent badge changes neither, so the record keeps what came from
// the template.
void CTableGraphicsLoader::readPlayerBadges(CPlayerReadContext& c) {
    CPlayerTemplateData& r = c.record;
    CPlayerLookData& others = r.othersLook;
    CPlayerLookData& own = r.ownLook;
    // A badge: its "pos" (and "img" where it has a picture) are required once it exists.
    const auto badge = [&](const char* plain, scl::CPosition& rect, scl::CImage* image) {
        // Because the path may be the template's, an inherited badge is read again and placed for
        // this player's seats. The result says that the element exists, not that its picture
        // loaded.
        const CStringUtf8 path = sourcePath(c, plain);
        const CXmlElem node = nodeAt(path);
        if (node.isNull())
            return false;
        res().readPositionElement(node.child("pos"), rect, "pos");
        if (image != nullptr)
            res().loadImageFile(node.child("img"), *image);
        return true;
    };
    enum Origin { Info, Seat };
    const auto place = [&](const scl::CPosition& rect, scl::CPosition CSeatPositions::*field,
                           Origin origin, bool copyToOwn, bool ownOnly) {
        // Seat measures from the seat's own position, Info from the info rectangle of the chosen
        // set. For offset (4, 6), a seat at (100, 200) and an info rectangle at (110, 220), Seat
        // gives (104, 206) and Info (114, 226). With copyToOwn the own set gets the same final
        // place and its own info rectangle is not used.
        for (CSeatGraphicsData* seat : c.seats) {
            CSeatPositions& target = ownOnly ? seat->ownPositions : seat->positions;
            const scl::CPosition& from =
                origin == Seat ? static_cast<const scl::CPosition&>(*seat) : target.infoRect;
            target.*field = movedBy(rect, from);
            if (copyToOwn)
                seat->ownPositions.*field = target.*field;
        }
    };
    scl::CPosition rect;
    // 10. Badges.
    const CStringUtf8 ratings = sourcePath(c, "ratings");
    // The badge call gets just the position; the pictures are a matrix read separately from the
    // same path.
    if (badge("ratings", rect, nullptr)) {
        matrixAt(ratings, others.ratingsImages, "imgm");
        own.ratingsImages = others.ratingsImages;
        place(rect, &CSeatPositions::ratingsRect, Info, true, false);
    }
    const CStringUtf8 ownRatings = sourcePath(c, "ownratings");
    if (badge("ownratings", rect, nullptr)) {
        matrixAt(ownRatings, own.ratingsImages, "imgm");
        place(rect, &CSeatPositions::ratingsRect, Info, false, true);
    }
    // The note has one picture and one place per seat, with no own variant, so it is stored on the
    // seat itself.
    if (badge("player-note", rect, &r.playerNoteImage))
        for (CSeatGraphicsData* seat : c.seats)
            seat->playerNoteRect = movedBy(rect, *seat);
    struct Badge {
        const char* plain;
        const char* ownName;
        scl::CPosition CSeatPositions::*field;
        scl::CImage CPlayerLookData::*image;
        Origin origin;
    };
    static const Badge kBadges[] = {
        {"share-prize", "own-share-prize", &CSeatPositions::sharePrizeRect,
         &CPlayerLookData::sharePrizeImage, Info},
        {"pro-player", "own-pro-player", &CSeatPositions::proPlayerRect,
         &CPlayerLookData::proPlayerImage, Seat},
        {"run-it-twice-player", "own-run-it-twice-player", &CSeatPositions::runItTwiceRect,
         &CPlayerLookData::runItTwiceImage, Seat},
    };
    for (const Badge& b : kBadges) {
        // The general badge writes both looks and both sets of positions before the own badge is
        // read, so the own element replaces the copy when it exists.
        if (badge(b.plain, rect, &(others.*b.image))) {
            own.*b.image = others.*b.image;
            place(rect, b.field, b.origin, true, false);
        }
        if (badge(b.ownName, rect, &(own.*b.image)))
            place(rect, b.field, b.origin, false, true);
    }

    // 11. Statistics.
    const CXmlElem params = nodeAt(sourcePath(c, "statistics_params"));
    if (!params.isNull())
        r.statisticsReversed = attributeIsTrue(params, "reversed");
    // The short statistics rectangle must be placed before the loop over the stat texts, which
    // uses it as their origin.
    if (badge("statistics_short", rect, &r.statisticsShortImage))
        for (CSeatGraphicsData* seat : c.seats)
            seat->statisticsShortRect = movedBy(rect, seat->positions.infoRect);
    if (badge("statistics_full", rect, &r.statisticsFullImage))
        for (CSeatGraphicsData* seat : c.seats)
            seat->statisticsFullRect = movedBy(rect, seat->positions.infoRect);
    for (int n = 1; n <= 6; ++n) {
        const CStringUtf8 path = sourcePath(c, formatWithTextAndInt("%1%2", "stat", n));
        scl::CFontInfo font;
        // A stat without a position or font is skipped and the others still load. Its font in the
        // record stays as copied from the template.
        if (!rectAt(path, rect) || !fontAt(path, font))
            continue;
        // Elements count from 1 and the arrays from 0, so "stat4" goes to index 3. statFonts needs
        // room for six entries.
        const auto index = static_cast<std::size_t>(n - 1);
        r.statFonts[index].font = font;
        r.statFonts[index].adjustFont = attributeIsTrue(nodeAt(path), "adjust-font");
        rect = anchored(rect);
        for (CSeatGraphicsData* seat : c.seats) {
            // The list grows to the highest stat found and never shrinks. If "stat4" is the sole
            // one on a fresh seat, the list gets four entries and the first three stay default.
            if (seat->statRects.size() <= index)
                seat->statRects.resize(index + 1);
            seat->statRects[index] = movedBy(rect, seat->statisticsShortRect);
        }
    }

    // 12. Bounty.
    if (badge("bounty", rect, &others.bountyImage)) {
        own.bountyImage = others.bountyImage;
        place(rect, &CSeatPositions::bountyRect, Seat, true, false);
    }
    if (badge("bounty-bg", rect, &others.bountyBackgroundImage)) {
        own.bountyBackgroundImage = others.bountyBackgroundImage;
        place(rect, &CSeatPositions::bountyBackgroundRect, Seat, true, false);
    }
    if (badge("bounty-reward", rect, nullptr)) {
        // The path is resolved again because the badge call hands back just the position; both
        // lookups lead to the same element.
        const CXmlElem reward = nodeAt(sourcePath(c, "bounty-reward"));
        reward.child("font");  // required: its absence ends the load
        scl::CFontInfo font;
        res().loadFontFromElement(reward, font);
        others.bountyRewardFont = own.bountyRewardFont = font;
        place(rect, &CSeatPositions::bountyRewardRect, Seat, true, false);
    }

    // 13. Win animation.
    const CStringUtf8 win = sourcePath(c, "win-animation");
    if (res().hasNode(win)) {
        // Once win-animation exists, both ends are required, each with a "pos" child. They are
        // measured from the seat's own position and are the same for both sets.
        for (const auto& [name, field] :
             {std::pair{"/start-pos", &CSeatPositions::winAnimationStartRect},
              std::pair{"/end-pos", &CSeatPositions::winAnimationEndRect}}) {
            const CXmlElem node = nodeAt(win + name);
            if (node.isNull())
                throw kel::base::xml::EXmlNullNode();
            res().readPositionElement(node.child("pos"), rect, "pos");
            place(rect, field, Seat, true, false);
        }
    }

    // 14. Avatar placement.
    others.avatarTopOnSeat = false;
    // The flag was just reset, so a value copied with the record does not count. The template's
    // setting still applies when this element has no avatar part, because sourcePath then leads to
    // the template's.
    readBool(nodeAt(sourcePath(c, "avatar")), "top-on-seat", others.avatarTopOnSeat);
    // The own flag follows the general one when its element or attribute is missing, or holds
    // something other than true or false. The general flag has to be read first.
    if (!readBool(nodeAt(sourcePath(c, "own-avatar")), "top-on-seat", own.avatarTopOnSeat))
        own.avatarTopOnSeat = others.avatarTopOnSeat;
}

}  // namespace Zevaz::gui
