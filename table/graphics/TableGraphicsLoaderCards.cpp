// The cards section of a table description: card skin folders, card picture matrices, the card
// back, card layout parameters and the Chinese-poker and rummy card elements.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"
#include "services/settings/AppSettings.h"
#include "skins/loader/ResLoader.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/providers/ResDataProvider.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsData.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/graphics/TableGraphicsDataRummy.h"
#include "table/graphics/TableGraphicsLoader.h"

namespace Zevaz::gui {

namespace {

using kel::base::xml::xmlNodeText;

// Decides in loadCardParams which up-card spacing key and which of two position flags are read.
bool isStudLetter(char letter) {
    return letter == 'S' || letter == 'T' || letter == 'R';
}

// Chinese-poker variants that deal leaved cards and use the card selector.
bool dealsLeavedCards(char letter) {
    return letter == 'F' || letter == 'U' || letter == 'I' || letter == 'L' || letter == 'M';
}

// Reads the card parameters of one element: exact "true" for flags, base-10 numbers.
class CParamsReader {
public:
    explicit CParamsReader(const CXmlElem& element) : m_element(element) {}

    bool has(const char* name) const { return m_element.hasAttribute(name); }
    // A missing attribute leaves value untouched, so the default set by the caller stands. The
    // other readers keep the same rule.
    void readInt(const char* name, int& value) const {
        if (has(name))
            value = text(name).toInt32();
    }
    void readBool(const char* name, bool& value) const {
        if (has(name))
            value = CXmlElem::textIsTrue(text(name));
    }
    // A word other than these three also leaves the value as it was.
    void readAlignment(const char* name, int& value) const {
        if (!has(name))
            return;
        const CStringUtf8 t = text(name);
        if (t == "left")
            value = 0;
        else if (t == "center")
            value = 1;
        else if (t == "right")
            value = 2;
    }
    // The own- twin of a value, or the plain value just read.
    template <class T, class Read>
    void readOwn(const char* name, T& own, const T& plain, Read read) const {
        // The plain value goes in first and stays when the own attribute is missing, so the caller
        // must have read the plain one before. With upcardspace 20 and no own-upcardspace, own
        // ends as 20.
        own = plain;
        (this->*read)(name, own);
    }

private:
    CStringUtf8 text(const char* name) const {
        // Reading through an absent element raises the null-node error the load reports.
        return xmlNodeText(m_element.attribute(name));
    }
    // Held by value, because loadCardParams builds the reader from a temporary element.
    CXmlElem m_element;
};

}  // namespace

// An empty result stands for an absent node, a node without "img" or an empty source; callers pass
// it on as the file override without telling these apart.
CStringUtf8 CTableGraphicsLoader::cardFaceSource(const CStringUtf8& name) const {
    const CXmlElem node = nodeAt(m_cardsPath + "/" + name);
    if (node.isNull() || !node.hasChild("img"))
        return CStringUtf8();
    const CStringUtf8 source = resolvedSource(node.child("img"));
    if (source.isEmpty())
        return source;
    return underFolder(m_cardsFolder + "/face/" + m_cardFaceSkinName, source);
}

// Loads the faces from the face skin, then puts the back skin's picture into the last column of
// the first row when the node names one. False means that the node is absent or the matrix did not
// load; the outcome of the back picture does not change the result.
bool CTableGraphicsLoader::loadCardMatrix(scl::CImageMatrix& matrix,
                                          const CStringUtf8& name) const {
    const CStringUtf8 path = m_cardsPath + "/" + name;
    const CXmlElem node = nodeAt(path);
    if (node.isNull())
        return false;
    if (!res().loadImageMatrixFromElement(node, matrix, cardFaceSource(name)))
        return false;
    // An empty matrix has no last column, and columns() - 1 would then be -1.
    if (node.hasChild("card_back_img") && matrix.columns() > 0) {
        const CXmlElem back = node.child("card_back_img");
        CStringUtf8 source = resolvedSource(back);
        if (!source.isEmpty())
            source = underFolder(m_cardsFolder + "/back/" + m_cardBackSkinName, source);
        res().loadImageFile(back, matrix.cell(matrix.columns() - 1, 0), source);
    }
    return true;
}

// Looks for the back in three places: the minicard node, the card of type S, and last the cell
// where loadCardMatrix puts a back. The last one needs cardFacesMatrix to be loaded before this
// call.
void CTableGraphicsLoader::loadCardBackImage() {
    CXmlElem element = nodeAt(m_cardsPath + "/minicard");
    if (element.isNull())
        element = nodeAt(m_cardsPath + "/card[type=S]");
    if (!element.isNull()) {
        // The "src" is required here: its absence raises the missing-attribute error.
        CStringUtf8 source = xmlNodeText(element.attribute("src"));
        // A source that is not rooted first gets the folders gathered from its parent element;
        // only then does the whole path move under the back skin's folder.
        if (!source.isEmpty() && !isAbsoluteResourcePath(source))
            source = res().resourcePath(element.parent(), true) + source;
        if (!source.isEmpty())
            source = underFolder(m_cardsFolder + "/back/" + m_cardBackSkinName, source);
        res().loadImageFile(element, m_data.cardBackImage, source);
        // Leaves even if the picture did not load, so the face matrix is used only when neither
        // element exists. An image still null is caught at the end of loadCards.
        return;
    }
    const scl::CImageMatrix& faces = m_data.cardFacesMatrix;
    if (faces.columns() > 0 && faces.rows() > 0)
        m_data.cardBackImage = faces.cellAt(faces.columns() - 1, 0);
}

CStringUtf8 CTableGraphicsLoader::cardSkinFolder(const CSkinsManagerBase& skin,
                                                 const char* kind) const {
    const CStringUtf8 name = skinFolderName(skin);
    if (name != "base" && !skinFolderExists(m_cardsFolder + "/" + kind + "/" + name))
        return "base";
    // An empty name can get past the folder test, since the path tested is then the kind folder
    // itself; it is turned into "base" here.
    return name.isEmpty() ? CStringUtf8("base") : name;
}

// The order matters: the folders and skin names come first because the card source readers build
// paths from them, and loadCardFacesAndBack comes last because it adjusts the spacings from
// loadCardParams with the sizes of pictures loaded before it.
void CTableGraphicsLoader::loadCards(CCardsSkinsManager& cardsSkin,
                                     CCardBackSkinsManager& cardBackSkin,
                                     const CStringUtf8& cardsPath) {
    m_cardsPath = cardsPath;
    m_cardsFolder = skinFolderExists("../../../cards") ? "../../../cards" : "/Cards";
    m_cardFaceSkinName = cardSkinFolder(cardsSkin, "face");
    m_cardBackSkinName = cardSkinFolder(cardBackSkin, "back");
    const bool chinese = isChineseGameLetter(m_gameLetter);
    auto* poker = dynamic_cast<CTableGraphicsData*>(&m_data);
    auto* rummy = dynamic_cast<CTableGraphicsDataRummy*>(&m_data);

    // For game letter H this gives "second_set[game=H]" when the description has that node, else
    // "second_set".
    const CStringUtf8 seatSet =
        gameVariantName(cardsPath, chinese ? "second_set_chinese" : "second_set");
    if (!loadCardMatrix(m_data.seatCardsMatrix, seatSet))
        fail("Cannot load '%1' cards image matrix!", seatSet);
    const CStringUtf8 ownSet =
        gameVariantName(cardsPath, chinese ? "own_second_set_chinese" : "own_second_set");
    // The own set is optional: the seat set takes its place, so later code can take a cell width
    // from ownCardsMatrix in either case.
    if (!loadCardMatrix(m_data.ownCardsMatrix, ownSet))
        m_data.ownCardsMatrix = m_data.seatCardsMatrix;

    // In replay mode, or with data that is not poker, only the card selector picture is read.
    if (dealsLeavedCards(m_gameLetter))
        loadChineseCardElements(cardsPath, poker != nullptr && !m_data.replayMode);

    scl::CPosition board;
    // Only x and y of the cards node's position are used. Without a position the point keeps its
    // value.
    if (rectAt(cardsPath, board))
        m_data.boardCardsPoint = scl::CPoint(board.x, board.y);
    loadCardParams(cardsPath);

    // The pointer test has to come first, because the method casts to a poker reference and a
    // failed reference cast throws.
    if (poker != nullptr && chinese)
        loadChineseExpandAndDiscard(cardsPath);
    if (rummy != nullptr)
        loadRummyCardElements(cardsPath);

    loadCardFacesAndBack(cardsPath);
    if (m_data.cardBackImage.isNull())
        fail("Card back image has not been configured properly.");
}

// Starts from defaults, reads the attributes over them in the description's units and scales the
// lengths at the end. The no-overlap choice is kept in a member because its second half needs
// pictures that are loaded later.
void CTableGraphicsLoader::loadCardParams(const CStringUtf8& cardsPath) {
    // Only the low seven bits count: a GT of 0xC8 gives 0x48, which is 'H'. Without game data the
    // letter is NUL and the no-overlap mode stays off.
    const char tableLetter =
        m_data.gameData ? static_cast<char>(m_data.gameData->tableInfo.GT & 0x7F) : '\0';
    const bool noOverlap =
        tableLetter == 'H' && cc::CAppSettings().getBool("CardsWithoutOverlapping", false);
    const char* downKey = noOverlap ? "downcardspace-no-overlap" : "downcardspace";
    // The no-overlap key wins over the stud key, which wins over the plain one.
    const char* upKey = noOverlap                    ? "upcardspace-no-overlap"
                        : isStudLetter(m_gameLetter) ? "upcardspace-stud"
                                                     : "upcardspace";
    const CStringUtf8 paramsName = gameVariantName(cardsPath, "params");
    const CParamsReader in(nodeAt(cardsPath + "/" + paramsName));
    CCardParams& p = m_data.cardParams;
    // Reset first, so an attribute missing here does not leave a value from an earlier load.
    p = CCardParams();
    in.readInt("tablecardspace", p.tableCardSpace);
    in.readInt("tablecardspace-v", p.tableCardSpaceV);
    in.readInt(downKey, p.downCardSpace);
    in.readInt("downcardspace-v", p.downCardSpaceV);
    in.readInt("downcard-angle-between", p.downCardAngleBetween);
    in.readInt(upKey, p.upCardSpace);
    // The own key follows the chosen variant: for letter T without the no-overlap mode it is
    // "own-upcardspace-stud".
    in.readOwn((CStringUtf8("own-") + upKey).c_str(), p.ownUpCardSpace, p.upCardSpace,
               &CParamsReader::readInt);
    in.readInt("upcardspace-v", p.upCardSpaceV);
    in.readOwn("own-upcardspace-v", p.ownUpCardSpaceV, p.upCardSpaceV, &CParamsReader::readInt);
    in.readInt("upcard-angle-between", p.upCardAngleBetween);
    in.readOwn("own-upcard-angle-between", p.ownUpCardAngleBetween, p.upCardAngleBetween,
               &CParamsReader::readInt);
    in.readInt("upcards-max-for-rotation", p.upCardsMaxForRotation);
    in.readOwn("own-upcards-max-for-rotation", p.ownUpCardsMaxForRotation, p.upCardsMaxForRotation,
               &CParamsReader::readInt);
    in.readAlignment("cards-angle-alignment", p.cardsAngleAlignment);
    in.readOwn("own-cards-angle-alignment", p.ownCardsAngleAlignment, p.cardsAngleAlignment,
               &CParamsReader::readAlignment);
    in.readInt("cards-ledge", p.cardsLedge);
    in.readInt("selected-cards-ledge", p.selectedCardsLedge);
    in.readInt("winning-combination-cards-ledge", p.winningCombinationCardsLedge);
    in.readBool("draw-full-height", p.drawFullHeight);
    in.readInt("chinese-row-gap", p.chineseRowGap);
    // Cleared after the reading, so values in the description cannot bring a vertical step back.
    if (noOverlap) {
        p.downCardSpaceV = 0;
        p.upCardSpaceV = 0;
    }
    in.readBool("markcombination", p.markCombination);
    // The 95 is not stored when the attribute is missing; the CCardParams default stays then. The
    // mask keeps the low byte, so 300 becomes 44.
    int alpha = 95;
    if (res().getIntAttribute(cardsPath + "/params", "combinationalpha", alpha))
        p.combinationAlpha = static_cast<std::uint8_t>(alpha & 0xFF);
    in.readBool("dividehidden", p.divideHidden);
    // One flag is read per kind of game; the other keeps its default.
    if (isStudLetter(m_gameLetter))
        in.readBool("stud-cards-at-shown-pos", p.studCardsAtShownPos);
    else
        in.readBool("use-table-hidden-card", p.useTableHiddenCard);
    in.readBool("top-on-seat", p.topOnSeat);
    in.readBool("shown-top-on-seat", p.shownTopOnSeat);

    // Only lengths are scaled. Angles, the card limits for rotation, the alignments and the alpha
    // stay as read.
    if (res().isScaled()) {
        scl::CScaler scaler = res().getScaling();
        scl::CScalingInfo rule;
        // The scaler's present rule stays in force when the cards node has no "resize" of its own.
        if (scalingAt(cardsPath, rule, "resize"))
            scaler.setRule(rule);
        for (int* width : {&p.cardsLedge, &p.selectedCardsLedge, &p.winningCombinationCardsLedge,
                           &p.tableCardSpace, &p.tableCardSpaceV, &p.downCardSpace, &p.upCardSpace,
                           &p.ownUpCardSpace})
            *width = scaler.scaleWidth(*width);
        for (int* height :
             {&p.downCardSpaceV, &p.upCardSpaceV, &p.ownUpCardSpaceV, &p.chineseRowGap})
            *height = scaler.scaleHeight(*height);
    }
    // Read by loadCardFacesAndBack, which must therefore run after this method.
    m_noOverlapMode = noOverlap;
}

// Takes one of three ways: Chinese games load only the back here, a "set" matrix brings all faces
// at once, and otherwise each card element names its own picture. The up and down spacings are
// then completed with the picture sizes.
void CTableGraphicsLoader::loadCardFacesAndBack(const CStringUtf8& cardsPath) {
    CCardParams& p = m_data.cardParams;
    if (isChineseGameLetter(m_gameLetter)) {
        loadCardBackImage();
    } else if (loadCardMatrix(m_data.cardFacesMatrix, "set")) {
        loadCardBackImage();
    } else {
        std::vector<CXmlElem> cards;
        const CXmlElem node = nodeAt(cardsPath);
        if (!node.isNull())
            node.children("card", cards);
        for (const CXmlElem& card : cards) {
            // An element without a type or source is passed over; if it was meant as a face, the
            // completeness check below reports the gap.
            if (!card.hasAttribute("type") || !card.hasAttribute("src"))
                continue;
            const CStringUtf8 type = xmlNodeText(card.attribute("type"));
            CStringUtf8 source = xmlNodeText(card.attribute("src"));
            if (!source.isEmpty() && !isAbsoluteResourcePath(source))
                source = res().resourcePath(card.parent(), true) + source;
            // A type that starts with S is the back. It comes from the back skin's folder and must
            // not reach the suit lookup, which would reject it.
            if (type.startsWith("S")) {
                if (!source.isEmpty())
                    source = underFolder(m_cardsFolder + "/back/" + m_cardBackSkinName, source);
                res().loadImageFile(card, m_data.cardBackImage, source);
                continue;
            }
            if (!source.isEmpty())
                source = underFolder(m_cardsFolder + "/face/" + m_cardFaceSkinName, source);
            static const char kSuits[] = "CDPT";
            const char first = type.isEmpty() ? '\0' : type.c_str()[0];
            // The NUL test is needed because strchr also finds the terminator: an empty type would
            // otherwise give suit index 4, one past the last suit.
            const char* suit = first == '\0' ? nullptr : std::strchr(kSuits, first);
            // Takes at most two characters after the suit letter: "P10" gives "10". A type of one
            // character gives an empty number and is rejected below.
            const std::size_t digits =
                type.byteSize() > 1 ? std::min<std::size_t>(2, type.byteSize() - 1) : 0;
            const CStringUtf8 number(type.c_str() + (digits > 0 ? 1 : 0), digits);
            if (suit == nullptr || number.isEmpty())
                fail("Invalid card '%1'.", type);
            // Card numbers start at 2 and array indexes at 0: "D2" goes to [1][0] and "T14" to
            // [3][12].
            const int value = number.toInt32() - 2;
            // A number outside 2..14 names no picture of the suit.
            if (value < 0 || value > 12)
                fail("Invalid card '%1'.", type);
            res().loadImageFile(card, m_data.cardFaceImages[suit - kSuits][value], source);
        }
        // All 52 pictures are required, so drawing code does not meet a null face when the cards
        // came as single elements.
        for (int suit = 0; suit < 4; ++suit)
            for (int value = 0; value < 13; ++value)
                if (m_data.cardFaceImages[suit][value].isNull()) {
                    // The message carries array indexes, not card numbers: value 0 stands for the
                    // card numbered 2.
                    CStringUtf8 s;
                    s.appendInt(suit);
                    CStringUtf8 v;
                    v.appendInt(value);
                    fail(
                        "Card images have not been configured properly:\ncard image for suit %1, "
                        "value %2 was not loaded.",
                        s, v);
                }
    }
    // In this mode the values read are gaps between cards, and adding a card's width makes them
    // steps: a gap of 4 with a 60 wide cell gives 64. It waits until here because the back picture
    // is loaded just above.
    if (m_noOverlapMode) {
        p.upCardSpace += m_data.seatCardsMatrix.cellWidth();
        p.downCardSpace += m_data.cardBackImage.width();
        p.ownUpCardSpace += m_data.ownCardsMatrix.cellWidth();
    }
    bool useWidth = false;
    // The switch is the plain element's; the widths are the game's own where its element gives
    // them: six cards in the width of four stack so close that their ranks run together.
    const CStringUtf8 params = cardsPath + "/" + gameVariantName(cardsPath, "params");
    // When switched on, the steps worked out here replace the up-card ones set so far, including
    // those of the no-overlap mode.
    if (res().getBoolAttribute(cardsPath + "/params", "use-card-space-width", useWidth) &&
        useWidth) {
        const int perPlayer = m_data.gameData ? m_data.gameData->gameParameters.ownCards : 0;
        const bool scaled = res().isScaled();
        const scl::CScaler scaler = res().getScaling();
        // Shares the width left beside one card among the player's cards: width 130, cell 70 and 4
        // cards give 60 / 4 = 15. A step below 1, or a width smaller than the cell, gives 0.
        const auto spaceFor = [perPlayer](int width, int cell) {
            // Without game data or own cards the division would be by zero, and its result could
            // not be converted to int.
            if (perPlayer == 0)
                return 0;
            const float step = static_cast<float>(width - cell) / static_cast<float>(perPlayer);
            const int result = static_cast<int>(std::trunc(step));
            return result < 1 ? 0 : result;
        };
        int width = 0;
        const bool hasPlain = res().getIntAttribute(params, "upcard-space-width", width);
        if (hasPlain) {
            if (scaled)
                width = scaler.scaleWidth(width);
            p.upCardSpace = spaceFor(width, m_data.seatCardsMatrix.cellWidth());
        }
        // Starts from the plain width, which is already scaled by now.
        int ownWidth = width;
        const bool hasOwn = res().getIntAttribute(params, "own-upcard-space-width", ownWidth);
        // Scaled only when the own attribute was read. At a factor of 2 a plain width of 100 is
        // 200 here and, taken over as the own width, must not become 400.
        if (hasOwn && scaled)
            ownWidth = scaler.scaleWidth(ownWidth);
        // The own step is worked out even from the plain width alone, because the own cells can
        // have another width. With neither attribute the step found before stays.
        if (hasPlain || hasOwn)
            p.ownUpCardSpace = spaceFor(ownWidth, m_data.ownCardsMatrix.cellWidth());
    }
}

// The rest of the leaved cards part depends on its matrix: if that does not load, the position,
// the backgrounds and the hide flag are not read. The selector picture is tried in either case.
void CTableGraphicsLoader::loadChineseCardElements(const CStringUtf8& cardsPath, bool leavedCards) {
    auto* poker = dynamic_cast<CTableGraphicsData*>(&m_data);
    if (leavedCards && poker != nullptr &&
        loadCardMatrix(poker->leavedCardsMatrix, "chinese-leaved-cards")) {
        const CStringUtf8 leaved = cardsPath + "/chinese-leaved-cards";
        res().getBoolAttribute(leaved, "hideOnFourSeatsTable", m_data.hideLeavedCardsOnFourSeats);
        scl::CPosition position;
        if (rectAt(leaved, position))
            poker->leavedCardsRect = position;
        // Places a picture at the corner of its position. If the picture does not load, the point
        // is left alone.
        const auto loadBackground = [&](const char* name, scl::CImageWithPoint& image) {
            const CStringUtf8 path = leaved + "/" + name;
            if (!imageAt(path, image, "img",
                         cardFaceSource(CStringUtf8("chinese-leaved-cards/") + name)))
                return;
            scl::CPosition at;
            if (rectAt(path, at)) {
                // The picture's size replaces the one in the description before the corner is
                // taken, since an anchored position depends on the size.
                at.w = image.width();
                at.h = image.height();
                image.setPoint(at.topLeft());
            }
        };
        // A background matrix takes precedence; the single background is then not read at all.
        if (res().hasNode(leaved + "/background_matrix")) {
            matrixAt(leaved, poker->leavedCardsBackgroundMatrix, "background_matrix",
                     cardFaceSource("chinese-leaved-cards/background_matrix"));
            if (rectAt(leaved + "/background_matrix", position))
                poker->leavedCardsBackgroundRect = position;
        } else {
            try {
                loadBackground("background", poker->leavedCardsBackgroundImage);
            } catch (const std::exception&) {
                // A broken background leaves the leaved cards without one.
            }
        }
        // Unlike the plain background above, an exception here leaves the method, as one from the
        // background matrix does.
        if (res().hasNode(leaved + "/suit_background"))
            loadBackground("suit_background", poker->leavedCardsSuitBackgroundImage);
    }
    if (res().hasNode(cardsPath + "/undistributed_card_selector"))
        imageAt(cardsPath + "/undistributed_card_selector", m_data.cardSelectorImage, "img",
                cardFaceSource("undistributed_card_selector"));
}

void CTableGraphicsLoader::loadChineseExpandAndDiscard(const CStringUtf8& cardsPath) {
    auto& poker = dynamic_cast<CTableGraphicsData&>(m_data);
    scl::CPosition position;
    // The flag records whether the description has this area; without it the rectangle keeps its
    // old value.
    m_data.hasDiscardCardsChinese = rectAt(cardsPath, position, "discard-cards-chinese");
    if (m_data.hasDiscardCardsChinese)
        poker.discardCardsChineseRect = position;
    if (rectAt(cardsPath, position, "cards-expand-chinese"))
        poker.cardsExpandChineseRect = position;
    // The element is required here: without it the attribute test meets a null node.
    const CXmlElem expand = nodeAt(cardsPath + "/cards-expand-chinese");
    if (expand.isNull())
        throw kel::base::xml::EXmlNullNode();
    if (expand.hasAttribute("max-w"))
        poker.cardsExpandMaxWidth = xmlNodeText(expand.attribute("max-w")).toInt32();
    // Outside the test for the attribute, so the width the data object already holds is scaled as
    // well when "max-w" is missing.
    if (res().isScaled())
        poker.cardsExpandMaxWidth = res().getScaling().scaleWidth(poker.cardsExpandMaxWidth);
}

// Requires rummy data: the reference cast throws on another type, and loadCards calls this only
// after its own pointer test.
void CTableGraphicsLoader::loadRummyCardElements(const CStringUtf8& cardsPath) {
    auto& rummy = dynamic_cast<CTableGraphicsDataRummy&>(m_data);
    scl::CPosition position;
    // Read into a local, because a failed read can leave a default position in its output; the
    // stored rectangle changes only on success.
    if (rectAt(cardsPath, position, "cards-expand"))
        rummy.cardsExpandRect = position;
    if (rectAt(cardsPath, position, "wild-joker"))
        rummy.wildJokerRect = position;
    if (rectAt(cardsPath, position, "closed-deck"))
        rummy.closedDeckRect = position;
    // The results of these picture readers are not looked at, so a description without the nodes
    // is accepted.
    loadPlacedImage(cardsPath + "/finish-slot", rummy.finishSlotImage);
    loadPlacedImage(cardsPath + "/opened-deck", rummy.openedDeckImage);
    imageAt(cardsPath + "/new-group-slot", rummy.newGroupSlotImage);
    // Both labels are required: an absent one ends the load with the null-node error.
    readTextElement(cardsPath + "/finish-slot-label", rummy.finishSlotLabel,
                    skinText("dlg.table.tablegraphics.rummy.finish-slot"));
    readTextElement(cardsPath + "/new-group-slot-label", rummy.newGroupSlotLabel,
                    skinText("dlg.table.tablegraphics.rummy.new-group"));
    // This label is optional, so the node is looked up first; readTextElement would raise an error
    // on an absent one.
    if (!nodeAt(cardsPath + "/opened-deck-label").isNull())
        readTextElement(cardsPath + "/opened-deck-label", rummy.openedDeckLabel,
                        skinText("dlg.table.tablegraphics.rummy.discarded-by"));
    // The joker pictures come from the chosen face skin's folder, while the new-group slot above
    // is read with its own source.
    imageAt(cardsPath + "/jokercard", rummy.jokerCardImage, "img", cardFaceSource("jokercard"));
    imageAt(cardsPath + "/jokermask", rummy.jokerMaskImage, "img", cardFaceSource("jokermask"));
}

}  // namespace Zevaz::gui
