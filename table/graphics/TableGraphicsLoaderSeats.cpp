// The loader sections that read the seats' side of the table description: the seat layouts
// per seat count and the seats' time bars.
#include "base/logging/Logger.h"
#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"
#include "protocol/records/TableInfo.h"
#include "skins/loader/ResLoader.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsData.h"
#include "table/graphics/TableGraphicsLoader.h"

namespace Zevaz::gui {

namespace {

using kel::base::xml::xmlNodeText;

kel::base::logging::CLogger s_log("GUI.TableGraphicsLoader");

// A bar of no size, far outside the table, for seats whose description has no combination bar.
const scl::CPosition kNoBar(-10000, -10000, 0, 0);

// Without game data the answer is false, and the null test must come first because the flags are
// read through that pointer.
bool isRapidTable(const CTableGraphicsDataBase& data) {
    return data.gameData && (data.gameData->tableInfo.tableFlags & table_flags::kFastFold) != 0;
}

// The decimal text of a seat detail element; its absence raises the null-node error.
int elementNumber(const CXmlElem& element) {
    if (element.isNull())
        throw kel::base::xml::EXmlNullNode();
    return element.text().trimmed().toInt32();
}

}  // namespace

void CTableGraphicsLoader::loadTimeBarImage(int kind, scl::CImageMatrix& cells,
                                            const CStringUtf8& path,
                                            const CStringUtf8& name) const {
    // Any other kind leaves the caller's cells as they are.
    if (kind != 0 && kind != 1) {
        return;
    }
    scl::CImage picture;
    // The result is not checked, so the split below also runs when no picture was found, on a
    // default-constructed image.
    imageAt(path, picture, name);
    // A plain bar is one cell; a rounded bar has its warning picture in a second row.
    cells.split(picture, 1, kind == 0 ? 1 : 2);
}

// The child of parent named name whose attribute has value, preferring the one that is also
// marked for the table's game; a null element when there is none. (A path step holds one
// selector, so the game variant of a selected element is looked up here.)
CXmlElem CTableGraphicsLoader::selectVariant(const CXmlElem& parent, const CStringUtf8& name,
                                             const CStringUtf8& attribute,
                                             const CStringUtf8& value) const {
    if (parent.isNull())
        return CXmlElem();
    // With no game letter this stays empty, and a candidate's non-empty "game" value cannot match
    // it.
    CStringUtf8 letter;
    if (m_gameLetter != '\0')
        letter.appendAscii(m_gameLetter);
    CXmlElem plain;
    std::vector<CXmlElem> candidates;
    parent.children(name, candidates);
    // A game match ends the search at once, while the first element with the right value is
    // remembered as the fallback. Given a plain seats="6" followed by a seats="6" marked game="X",
    // letter X gets the second and letter Y the first.
    for (const CXmlElem& candidate : candidates) {
        if (!candidate.hasAttribute(attribute) ||
            xmlNodeText(candidate.attribute(attribute)) != value)
            continue;
        const bool forGame =
            candidate.hasAttribute("game") && xmlNodeText(candidate.attribute("game")) == letter;
        if (forGame)
            return candidate;
        if (plain.isNull())
            plain = candidate;
    }
    return plain;
}

// Fills m_data.seats from two places: the table element for this seat count gives the order and
// ids of the seats, and the matching seat element gives their geometry. If no table element fits
// the count, nothing is changed.
void CTableGraphicsLoader::loadSeatLayouts(int seatCount, const CStringUtf8& basePath) {
    const bool chinese = isChineseGameLetter(m_gameLetter);
    CStringUtf8 count;
    count.appendInt(seatCount);
    const CXmlElem node = selectVariant(nodeAt(basePath + "/tables"),
                                        chinese ? "table_chinese" : "table", "seats", count);
    if (node.isNull())
        return;
    // The fast-fold attribute has priority on such tables; if it is absent they use
    // "client-seat-id" like the others. With neither, -1 remains.
    int clientSeatId = -1;
    if (isRapidTable(m_data) && node.hasAttribute("rapid-client-seat-id"))
        clientSeatId = xmlNodeText(node.attribute("rapid-client-seat-id")).toInt32();
    else if (node.hasAttribute("client-seat-id"))
        clientSeatId = xmlNodeText(node.attribute("client-seat-id")).toInt32();
    if (node.hasChild("chairs")) {
        scl::CPosition at;
        if (res().loadPositionedImageFromElement(node.child("chairs"), m_data.chairsImage, at))
            m_data.chairsImage.setPoint(at.topLeft());
    }

    scl::CPosition minSize;
    scl::CPosition ownMinSize;
    try {
        const CStringUtf8 avatars = basePath + "/" + gameVariantName(basePath, "avatars");
        // If "avatar-min-size" cannot be found under an absent node, rectAt() has still set
        // minSize to its default of 100 by 20.
        rectAt(avatars, minSize, "avatar-min-size");
        // Without a size of its own, the player's own avatar shares the general minimum. An XML
        // error in this block is swallowed, and the layout goes on with the sizes as they stand at
        // that moment.
        if (!rectAt(avatars, ownMinSize, "own-avatar-min-size"))
            ownMinSize = minSize;
    } catch (const kel::base::xml::EXmlException&) {
    }

    // The layout's seat list: its first "seat" child and every element after it.
    const CXmlElem first = node.child("seats").child("seat");
    // This "seats" node lies directly under the base path and holds the geometry, unlike the
    // "seats" child of the table element, which lists the ids in use.
    const CXmlElem geometry = nodeAt(basePath + "/seats");
    std::size_t index = 0;
    // The index advances in the loop header, so an entry skipped for lack of an id still uses up
    // its slot. If the second of three entries has no id, m_data.seats[1] is left alone and the
    // third entry fills m_data.seats[2].
    for (TiXmlElement* e = first.get(); e != nullptr; e = e->NextSiblingElement(), ++index) {
        if (index >= m_data.seats.size()) {
            KEL_LOG_WARN(s_log, "The seat layout for ", seatCount,
                         " seats lists more seats; the surplus is ignored");
            break;
        }
        const CXmlElem entry(e);
        if (!entry.hasAttribute("id"))
            continue;
        CSeatGraphicsData& seat = m_data.seats[index];
        const CStringUtf8 id = xmlNodeText(entry.attribute("id"));
        seat.id = id.toInt32();
        // The preferred place is an index into m_data.seats, not a seat id: with client seat id 5
        // on the third entry it becomes 2.
        if (seat.id == clientSeatId)
            m_data.preferredClientPlace = static_cast<int>(index);
        // The id is matched as text, so "01" in the list does not find a seat element with id "1".
        const CXmlElem element =
            selectVariant(geometry, chinese ? "seat_chinese" : "seat", "id", id);
        // A listed seat without geometry aborts the load with an exception. Seats handled before
        // it keep their new values.
        if (element.isNull())
            throw kel::base::xml::EXmlNullNode();
        // loadSeatLoadBars() later finds its seats by this number; without the attribute the seat
        // keeps the value it had.
        if (element.hasAttribute("playerId"))
            seat.playerId = xmlNodeText(element.attribute("playerId")).toInt32();
        loadSeatElements(element, seat, minSize, ownMinSize, chinese);
    }
}

// Fills one seat from its element through the small lambdas below. Two sets of rectangles are
// kept, p for the general look and o for the player's own. The order of reads matters: many
// fallbacks are rectangles read a few lines earlier, so moving a read above its fallback would
// copy a stale value.
void CTableGraphicsLoader::loadSeatElements(const CXmlElem& element, CSeatGraphicsData& seat,
                                            const scl::CPosition& minSize,
                                            const scl::CPosition& ownMinSize, bool chinese) {
    CSeatPositions& p = seat.positions;
    CSeatPositions& o = seat.ownPositions;
    // The child of a name, in the table game's variant when the seat has one.
    const auto child = [&](const CStringUtf8& plain) {
        // The same naming scheme as gameVariantName(), but looked up among this element's
        // children, since the element was chosen by attribute and not by path.
        const CStringUtf8 variant = formatWithTextAndChar("%1[game=%2]", plain, m_gameLetter);
        if (element.hasChild(variant))
            return element.child(variant);
        return element.hasChild(plain) ? element.child(plain) : CXmlElem();
    };
    const auto has = [&](const CStringUtf8& plain) { return !child(plain).isNull(); };
    // Reads a position; the target takes the reader default when the element is absent.
    const auto rect = [&](const CStringUtf8& plain, scl::CPosition& out) {
        // The output is overwritten even when the element is absent. A caller that wants to keep
        // an earlier value must test has() first or use rectOr().
        out = scl::CPosition(0, 0, 100, 20);
        const CXmlElem c = child(plain);
        return !c.isNull() && res().readPositionElement(c, out, c.name());
    };
    // Reads a position only when present, else the fallback.
    const auto rectOr = [&](const CStringUtf8& plain, scl::CPosition& out,
                            const scl::CPosition& fallback) {
        // Reading into a local keeps the reader default out of the target: it receives either the
        // position read or the fallback.
        scl::CPosition read;
        out = rect(plain, read) ? read : fallback;
    };
    const auto chips = [&](const CStringUtf8& plain, scl::CPosition& out, int& placement) {
        // The rectangle falls back to the reader default when the element is absent, but the
        // placement keeps its earlier value. The ante chips below rely on that.
        if (!rect(plain, out))
            return;
        const CXmlElem c = child(plain);
        if (!c.hasAttribute("text-placement"))
            return;
        const CStringUtf8 value = xmlNodeText(c.attribute("text-placement")).toLower();
        if (value == "right")
            placement = 2;
        else if (value == "left")
            placement = 0;
    };
    // An avatar position: a side the element does not give takes the minimum size.
    const auto avatar = [&](const CStringUtf8& plain, CSeatPositions& into,
                            const scl::CPosition& size) {
        // Unlike rect(), an absent element leaves the target untouched, so values copied into it
        // beforehand survive.
        scl::CPosition at;
        if (!rect(plain, at))
            return;
        if (!at.hasWidth)
            at.w = size.w;
        if (!at.hasHeight)
            at.h = size.h;
        into.avatarRect = at;
        into.avatarImage.setPoint(at.topLeft());
    };
    const auto number = [&](const CStringUtf8& plain) { return elementNumber(child(plain)); };

    scl::CPosition own;
    if (rect("pos", own))
        static_cast<scl::CPosition&>(seat) = own;
    rect("cards", p.cardsRect);
    // The own cards start as a copy. The has() test then matters, because rect() would replace the
    // copy with the default rectangle if "ownhiddencards" were absent.
    o.cardsRect = p.cardsRect;
    if (has("ownhiddencards"))
        rect("ownhiddencards", o.cardsRect);
    rect("showncards", p.shownCardsRect);
    // "owncards" stands in for the shown cards of the own look when "ownshowncards" is missing.
    rect(has("ownshowncards") ? "ownshowncards" : "owncards", o.shownCardsRect);
    chips("chips", p.chipsRect, p.chipsTextPlacement);
    chips("ownchips", o.chipsRect, o.chipsTextPlacement);
    // The ante placements are seeded after the normal chips and before the ante chips are read. If
    // "chips" says "right" and "chips-ante" says nothing, both end up as 2.
    p.anteChipsTextPlacement = p.chipsTextPlacement;
    o.anteChipsTextPlacement = o.chipsTextPlacement;
    chips("chips-ante", p.anteChipsRect, p.anteChipsTextPlacement);
    chips("ownchips-ante", o.anteChipsRect, o.anteChipsTextPlacement);
    avatar("avatar", p, minSize);
    // The own avatar inherits the general one, and "ownavatar" then replaces it if present.
    o.avatarImage = p.avatarImage;
    o.avatarRect = p.avatarRect;
    avatar("ownavatar", o, ownMinSize);
    rect("infoimg", p.infoRect);
    rect("owninfoimg", o.infoRect);
    scl::CPosition background;
    // The background picture's rectangle takes over as avatarRect in both looks, even over one
    // from "ownavatar", while avatarImage keeps the corner set by the avatar elements.
    // "ownavatarbgimg" below can still replace the own rectangle.
    if (rect("avatarbgimg", background)) {
        if (!background.hasWidth)
            background.w = minSize.w;
        if (!background.hasHeight)
            background.h = minSize.h;
        p.avatarRect = background;
        o.avatarRect = background;
    }
    if (rect("ownavatarbgimg", background)) {
        if (!background.hasWidth)
            background.w = ownMinSize.w;
        if (!background.hasHeight)
            background.h = ownMinSize.h;
        o.avatarRect = background;
    }
    // The fallbacks form a chain: the empty seat picture defaults to the seat's rectangle, and the
    // alternative picture to the empty seat picture.
    rectOr("emptyseatimg", seat.emptySeatRect, seat);
    rectOr("emptyseatimgalt", seat.emptySeatAltRect, seat.emptySeatRect);
    // The one-player bar must be read first, since the two and four bars fall back to it. If it
    // alone is given, all three share its place; if none is given, all three end up at kNoBar.
    rectOr("player-combination-one-bar", seat.combinationOneBarRect, kNoBar);
    rectOr("player-combination-one-bar-seat-text", seat.combinationOneBarTextRect, kNoBar);
    rectOr("player-combination-two-bar", seat.combinationTwoBarRect, seat.combinationOneBarRect);
    rectOr("player-combination-two-bar-seat-text", seat.combinationTwoBarTextRect,
           seat.combinationOneBarTextRect);
    rectOr("player-combination-four-bar", seat.combinationFourBarRect, seat.combinationOneBarRect);
    rectOr("player-combination-four-bar-seat-text", seat.combinationFourBarTextRect,
           seat.combinationOneBarTextRect);
    // At this point p.avatarRect already includes the effect of "avatarbgimg", so the empty seat's
    // background follows that rectangle when one was given.
    rectOr("emptyseat-avatarbgimg", seat.emptySeatAvatarBgRect, p.avatarRect);
    rectOr("emptyseat-avatarbgimg-alt", seat.emptySeatAvatarBgAltRect, seat.emptySeatAvatarBgRect);
    rect("dealerbutton", p.dealerButtonRect);
    rectOr("owndealerbutton", o.dealerButtonRect, p.dealerButtonRect);
    rectOr("dealerbutton-active", p.activeDealerButtonRect, p.dealerButtonRect);
    // The own active button falls back to the general active one, not to "owndealerbutton".
    rectOr("owndealerbutton-active", o.activeDealerButtonRect, p.activeDealerButtonRect);
    rect("turnmark", p.turnMarkRect);
    rectOr("ownturnmark", o.turnMarkRect, p.turnMarkRect);
    // The popups start on the info boxes. "own-winner-popup" is consulted once "winner-popup" has
    // been read; without that element both popups stay on the info boxes.
    p.winnerPopupRect = p.infoRect;
    o.winnerPopupRect = o.infoRect;
    if (has("winner-popup") && rect("winner-popup", p.winnerPopupRect))
        rectOr("own-winner-popup", o.winnerPopupRect, p.winnerPopupRect);
    // The lists are appended to below, so they are emptied first to keep a repeated load from
    // doubling them.
    seat.chatTextPopupRects.clear();
    seat.chatImagePopupRects.clear();
    // Missing numbers leave no gap: with popups 1 and 3 described, the list holds two entries and
    // number 3 sits at index 1.
    for (int n = 1; n <= 3; ++n) {
        scl::CPosition popup;
        if (rect(formatWithTextAndInt("%1-%2", "chat-msg-popup-text", n), popup))
            seat.chatTextPopupRects.push_back(popup);
    }
    for (int n = 1; n <= 3; ++n) {
        scl::CPosition popup;
        if (rect(formatWithTextAndInt("%1-%2", "chat-msg-popup-img", n), popup))
            seat.chatImagePopupRects.push_back(popup);
    }
    // This angle is required: without the element, elementNumber() throws and the load stops. The
    // two angles after it are optional, starting from -90 for the general look, which the own look
    // inherits.
    seat.downCardAngle = number("down-card-angle");
    p.upCardAngle = has("up-card-angle") ? number("up-card-angle") : -90;
    o.upCardAngle = has("own-up-card-angle") ? number("own-up-card-angle") : p.upCardAngle;
    if (!chinese)
        return;
    // The rest applies to the Chinese layout. Other games return above and keep whatever these
    // fields held.
    rect("cards-open-face", seat.openFaceCardsRect);
    rect("grid", p.gridRect);
    rectOr("owngrid", o.gridRect, p.gridRect);
    rect("chinese-results", p.chineseResultsRect);
    rectOr("own-chinese-results", o.chineseResultsRect, p.chineseResultsRect);
    rect("btn-clear-front", seat.clearFrontButtonRect);
    rect("btn-clear-middle", seat.clearMiddleButtonRect);
    rect("btn-clear-back", seat.clearBackButtonRect);
    rect("chinese-hand-extra-points", p.extraPointsRect);
    rectOr("own-chinese-hand-extra-points", o.extraPointsRect, p.extraPointsRect);
    static const char* const kRows[] = {"front", "middle", "back"};
    for (std::size_t row = 0; row < 3; ++row) {
        // The formats contain just %1, so the char argument is a filler. Row 0 turns
        // "chinese-%1-hand-points" into "chinese-front-hand-points".
        const auto rowName = [&](const char* format) {
            return formatWithTextAndChar(format, kRows[row], '\0');
        };
        rect(rowName("chinese-%1-hand-points"), p.handPointsRects[row]);
        rectOr(rowName("own-chinese-%1-hand-points"), o.handPointsRects[row],
               p.handPointsRects[row]);
        rect(rowName("chinese-%1-hand-bonus-points"), p.handBonusPointsRects[row]);
        rectOr(rowName("own-chinese-%1-hand-bonus-points"), o.handBonusPointsRects[row],
               p.handBonusPointsRects[row]);
    }
}

// Gives the seats of one player template their time bars, and stores the same pictures and
// unshifted rectangles in the template's two looks. It must run after loadSeatLayouts(), because
// it selects seats by playerId and shifts the bars by each seat's info rectangle.
void CTableGraphicsLoader::loadSeatLoadBars(const CStringUtf8& playerPath, int templateId,
                                            CPlayerTemplateData& seatTemplate) {
    // Template id 0 stands for the player element without an id selector.
    const CStringUtf8 own = seatTemplate.id != 0
                                ? formatWithTextAndInt("%1[id=%2]", playerPath, seatTemplate.id)
                                : playerPath;
    const CStringUtf8 inherited =
        templateId != 0 ? formatWithTextAndInt("%1[id=%2]", playerPath, templateId) : CStringUtf8();
    const auto element = [&](const char* plain) {
        const CStringUtf8 path = own + "/" + gameVariantName(own, plain);
        // The template's own element wins. Its path is also returned when there is nothing to
        // inherit from, even if no such node exists, and the readers then report it as missing.
        if (res().hasNode(path) || inherited.isEmpty())
            return path;
        return inherited + "/" + gameVariantName(inherited, plain);
    };
    // These pointers refer into m_data.seats, so the vector must not be resized while they are in
    // use.
    std::vector<CSeatGraphicsData*> seats;
    for (CSeatGraphicsData& seat : m_data.seats)
        if (seat.playerId == seatTemplate.id)
            seats.push_back(&seat);

    CPlayerLookData& others = seatTemplate.othersLook;
    CPlayerLookData& mine = seatTemplate.ownLook;
    // Without a "loadbar-props" element the bars are plain ones, and the angles are stored but not
    // used to build them.
    int kind = 0;
    double range = 360;
    double angleStart = 0;
    double angleProgress = 0;
    const CXmlElem props = nodeAt(element("loadbar-props"));
    if (!props.isNull()) {
        // "type" is required once the element exists.
        if (!props.hasAttribute("type"))
            throw kel::base::xml::EAttributeNotFound("type");
        // The type is compared as written, so "Round" is not taken for "round" and ends up in
        // fail().
        const CStringUtf8 type = xmlNodeText(props.attribute("type"));
        if (type == "round")
            kind = 1;
        else if (type != "bar")
            fail("Unknown time bar type: '%1'", type);
        if (props.hasAttribute("top-on-seat")) {
            // Any text other than exactly "true" counts as false; without the attribute both looks
            // keep their setting.
            const bool top = xmlNodeText(props.attribute("top-on-seat")) == "true";
            others.timeBarTopOnSeat = top;
            mine.timeBarTopOnSeat = top;
        }
        if (kind == 1) {
            range = xmlNodeText(props.attribute("range")).toFloat();
            angleStart = xmlNodeText(props.attribute("angleStart")).toFloat();
            angleProgress = xmlNodeText(props.attribute("angleProgress")).toFloat();
        }
    }
    for (CTimeBarLook* look : {&others.timeBarLook, &mine.timeBarLook}) {
        look->kind = kind;
        look->range = range;
        look->angleStart = angleStart;
        look->angleProgress = angleProgress;
    }
    const auto makeBar = [&]() -> std::shared_ptr<CTimeBar> {
        if (kind == 0)
            return std::make_shared<CTimeBar>();
        // The constructor turns a range outside (0, 360] into 360, while the looks above keep the
        // number as read.
        auto bar = std::make_shared<CRoundedTimeBar>(range, angleStart, angleProgress);
        // The warning picture shows once a sixth of the time or less is left: for 30000 ms, from
        // 5000 ms down.
        bar->warningDivisor = 6;
        return bar;
    };
    // Each seat gets four separate bar objects, two per look, so every one can run down its own
    // time.
    for (CSeatGraphicsData* seat : seats) {
        seat->positions.timeBar = makeBar();
        seat->positions.secondTimeBar = makeBar();
        seat->ownPositions.timeBar = makeBar();
        seat->ownPositions.secondTimeBar = makeBar();
    }

    // One look's bars: background, disconnected pictures, bar pictures and the time text.
    const auto readLook = [&](const char* prefix, CPlayerLookData& look, bool ownSeat) {
        const CStringUtf8 p(prefix);
        const auto positionsOf = [ownSeat](CSeatGraphicsData& seat) -> CSeatPositions& {
            return ownSeat ? seat.ownPositions : seat.positions;
        };
        // Bar rectangles are given relative to the seat's info box. With the info box at 40, 100,
        // a bar at 5, 60 lands at 45, 160. The argument is a copy, so the same position can be
        // shifted anew for the next seat.
        const auto moved = [&](scl::CPosition rect, CSeatGraphicsData& seat) {
            const CPosition& info = positionsOf(seat).infoRect;
            rect.x += info.x;
            rect.y += info.y;
            return rect;
        };
        CTimeBarLook& bar = look.timeBarLook;
        const CStringUtf8 background = element((p + "loadbar_bg").c_str());
        imageAt(background, bar.background);
        scl::CPosition position;
        // The background picture reaches the seats' bars when its rectangle was read too;
        // otherwise it stays in the look alone.
        if (rectAt(background, position)) {
            bar.backgroundRect = position;
            for (CSeatGraphicsData* seat : seats)
                for (CTimeBar* b :
                     {positionsOf(*seat).timeBar.get(), positionsOf(*seat).secondTimeBar.get()}) {
                    b->backgroundRect = moved(position, *seat);
                    b->background = bar.background;
                }
        }
        // These pictures go to the second bar, which shares the first one's place but not its
        // cells. Without the element the second bar receives an empty, default-constructed matrix.
        scl::CImageMatrix disconnected;
        const CXmlElem disconnectedElement = nodeAt(element((p + "loadbar_disconnected").c_str()));
        if (!disconnectedElement.isNull()) {
            scl::CImage picture;
            res().loadImageFile(disconnectedElement, picture);
            disconnected.split(picture, 1, kind == 0 ? 1 : 2);
        }
        const CStringUtf8 barPath = element((p + "loadbar").c_str());
        loadTimeBarImage(kind, bar.cells, barPath, "img");
        if (rectAt(barPath, position)) {
            bar.barRect = position;
            for (CSeatGraphicsData* seat : seats) {
                positionsOf(*seat).timeBar->barRect = moved(position, *seat);
                positionsOf(*seat).timeBar->cells = bar.cells;
                positionsOf(*seat).secondTimeBar->barRect = moved(position, *seat);
                positionsOf(*seat).secondTimeBar->cells = disconnected;
            }
        }
        const CStringUtf8 time = element((p + "loadbar_time").c_str());
        // The text is shown when both position and font could be read; the font is not tried if
        // the position fails.
        if (rectAt(time, position) && fontAt(time, look.timeBarFont)) {
            bar.showTimeText = true;
            bar.timeTextRect = position;
            for (CSeatGraphicsData* seat : seats)
                for (CTimeBar* b :
                     {positionsOf(*seat).timeBar.get(), positionsOf(*seat).secondTimeBar.get()}) {
                    b->showTimeText = true;
                    b->timeTextRect = moved(position, *seat);
                    b->timeTextFont = look.timeBarFont;
                }
        }
    };
    readLook("", others, false);
    readLook("own_", mine, true);
}

}  // namespace Zevaz::gui
