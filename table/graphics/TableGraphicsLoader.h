#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"
#include "base/xml/Xml.h"
#include "controls/form/FormBackground.h"
#include "controls/geometry/Geometry.h"
#include "controls/geometry/Scaler.h"
#include "controls/images/Image.h"
#include "controls/text/FontInfo.h"

namespace Zevaz::gui {

class CResLoader;
class CTableSkinsManager;
class CTableBackgroundSkinsManager;
class CFeltSkinsManager;
class CCardsSkinsManager;
class CCardBackSkinsManager;
class CSkinsManagerBase;
class CTableGraphicsDataBase;
class CSeatPositions;
struct CChipKind;
class CSeatGraphicsData;
struct CPlayerReadContext;
struct CPlayerTemplateData;

using kel::base::CStringUtf8;
using kel::base::xml::CXmlElem;

// A picture, the font of its text and where it goes.
struct CImageTextItem {
    scl::CImage image;
    scl::CFontInfo font;
    scl::CPosition position;
};

// Action balloon positions by player action value; 0 is the default balloon.
using CBalloonPositions = std::unordered_map<int, scl::CPosition>;

// The "balloon" children of list in document order with the player action each names by its
// "type" (0 without one; an unknown name gives the converter's default entry).
std::vector<std::pair<int, CXmlElem>> balloonsByAction(const CXmlElem& list);

// The Chinese-poker game type letters (N, F, U, I, L, M).
bool isChineseGameLetter(char letter);

// "%1" replaced by text and "%2" by the character (a NUL character by a backslash and a
// zero, so the name matches no element); "%x" gives x, a trailing "%" is dropped.
CStringUtf8 formatWithTextAndChar(const CStringUtf8& format, const CStringUtf8& text, char c);
// The same with "%2" replaced by the signed decimal number.
CStringUtf8 formatWithTextAndInt(const CStringUtf8& format, const CStringUtf8& text, int value);

// Reads a table skin's table description (the "tablegraphics" subtree of the table window's
// layout node) into a table graphics data object. One loader serves one load: it keeps the
// skin and the data it fills and the cards folder the cards section sets up, nothing more.
// Section readers let what they cannot read pass as exceptions; the guarded elements catch
// their own (see load).
class CTableGraphicsLoader {
public:
    CTableGraphicsLoader(CTableSkinsManager& tableSkin, CTableGraphicsDataBase& data);

    // Fills data from the table skin's description under layoutPath; backgroundScaling
    // receives the window background's resize rules. An unguarded step that fails leaves
    // as an exception and the later sections are not read.
    static void load(CTableSkinsManager& tableSkin, CTableBackgroundSkinsManager& backgroundSkin,
                     CFeltSkinsManager& feltSkin, CCardsSkinsManager& cardsSkin,
                     CCardBackSkinsManager& cardBackSkin, CTableGraphicsDataBase& data,
                     const CStringUtf8& layoutPath, int seatCount,
                     const CStringUtf8& backgroundName, scl::CScalingInfo& backgroundScaling);

    CTableSkinsManager& tableSkin() const { return m_skin; }
    CResLoader& res() const;
    CTableGraphicsDataBase& data() const { return m_data; }
    // The table's game type letter (NUL when the data has no game).
    char gameLetter() const { return m_gameLetter; }

    // The table skin's text of key, else the global translation (else the key).
    CStringUtf8 skinText(const CStringUtf8& key) const;

    // Gives up on a broken description: the skin's "table-graphics-loader.error" text with
    // the description file and the detail (format with "%1" and "%2" replaced).
    [[noreturn]] void fail(const CStringUtf8& format, const CStringUtf8& first = CStringUtf8(),
                           const CStringUtf8& second = CStringUtf8()) const;

    // Common element readers.
    // name[game=L] when the node parentPath/name[game=L] exists, else name.
    CStringUtf8 gameVariantName(const CStringUtf8& parentPath, const CStringUtf8& name) const;
    void loadTextElement(const CStringUtf8& basePath, const CStringUtf8& name,
                         scl::CGraphicsText& text) const;
    bool loadPositionAndTextPlacement(const CStringUtf8& basePath, const CStringUtf8& name,
                                      scl::CPosition& position, int& placement) const;
    // The avatar position of a seat look (avatarRect) and the point of its picture.
    bool loadPositionWithDefaultSize(const CStringUtf8& basePath, const CStringUtf8& name,
                                     int defaultWidth, int defaultHeight,
                                     CSeatPositions& seat) const;
    // Lookups and readers that take an absent node as "not there" (the resource loader raises
    // on one): a null element, false, and for positions the default x 0, y 0, 100 x 20.
    CXmlElem nodeAt(const CStringUtf8& path) const;
    bool imageAt(const CStringUtf8& path, scl::CImage& image, const CStringUtf8& child = "img",
                 const CStringUtf8& fileOverride = CStringUtf8()) const;
    bool rectAt(const CStringUtf8& path, scl::CPosition& out,
                const CStringUtf8& child = "pos") const;
    bool fontAt(const CStringUtf8& path, scl::CFontInfo& font,
                const CStringUtf8& name = "font") const;
    bool scalingAt(const CStringUtf8& path, scl::CScalingInfo& rule, const CStringUtf8& name) const;
    bool matrixAt(const CStringUtf8& path, scl::CImageMatrix& matrix, const CStringUtf8& child,
                  const CStringUtf8& fileOverride = CStringUtf8()) const;

    // The node's "img" placed at the top-left corner of its "pos" (anchors resolved against
    // the picture's size); false when the picture did not load.
    bool loadPlacedImage(const CStringUtf8& path, scl::CImageWithPoint& image) const;
    // A text element: its "pos" moved to the anchor point with its font, "capitalize", then
    // value. An absent node raises the XML null-node error.
    void readTextElement(const CStringUtf8& path, scl::CGraphicsText& text,
                         const CStringUtf8& value) const;
    // The "src" of an element, prefixed with the "rpath" folders above it when not rooted;
    // empty without one.
    CStringUtf8 resolvedSource(const CXmlElem& element) const;
    // source under folder with one '/' between them; backslashes are separators.
    static CStringUtf8 underFolder(const CStringUtf8& folder, const CStringUtf8& source);
    void loadImageTextItem(const CStringUtf8& basePath, const CStringUtf8& name,
                           CImageTextItem& item) const;
    void loadImageAndTextFont(const CStringUtf8& basePath, const CStringUtf8& imageName,
                              const CStringUtf8& textName, scl::CImage& image, scl::CFontInfo& font,
                              scl::CFontInfo& ownFont) const;
    // The "balloon" children of listName (or the single element), from the player element
    // or, when it lacks them and templatePath is not empty, from its template.
    void loadBalloonPositions(const CStringUtf8& primaryPath, const CStringUtf8& templatePath,
                              const CStringUtf8& listName, const CStringUtf8& singleName,
                              CBalloonPositions& out) const;

    // Card sources: the context is set up by loadCards.
    CStringUtf8 cardFaceSource(const CStringUtf8& name) const;
    bool loadCardMatrix(scl::CImageMatrix& matrix, const CStringUtf8& name) const;
    void loadCardBackImage();

    // Sections of the description.
    void loadCards(CCardsSkinsManager& cardsSkin, CCardBackSkinsManager& cardBackSkin,
                   const CStringUtf8& cardsPath);
    void loadChips(const CStringUtf8& chipsPath);
    void loadSeatLayouts(int seatCount, const CStringUtf8& basePath);
    void loadPlayers(const CStringUtf8& basePath);
    // The four time bars of every seat of the template, from player element P0.
    void loadSeatLoadBars(const CStringUtf8& playerPath, int templateId,
                          CPlayerTemplateData& seatTemplate);
    // Kind 0 cuts the named image of the node into one cell, kind 1 into two rows.
    void loadTimeBarImage(int kind, scl::CImageMatrix& cells, const CStringUtf8& path,
                          const CStringUtf8& name) const;

private:
    void loadAll(CTableBackgroundSkinsManager& backgroundSkin, CFeltSkinsManager& feltSkin,
                 CCardsSkinsManager& cardsSkin, CCardBackSkinsManager& cardBackSkin,
                 const CStringUtf8& layoutPath, int seatCount, const CStringUtf8& backgroundName,
                 scl::CScalingInfo& backgroundScaling);
    // The last folder name of a skin's root.
    static CStringUtf8 skinFolderName(const CSkinsManagerBase& skin);
    bool skinFolderExists(const CStringUtf8& relative) const;
    // The "img" of the node with its source moved under folder (table background, felt).
    void loadFolderImage(const CStringUtf8& path, const CStringUtf8& folder,
                         scl::CImage& image) const;
    void loadBalloonImages(const CStringUtf8& root);
    void loadCommonLoadBar(const CStringUtf8& root);
    // A card skin's folder name under cardsFolder/kind, "base" when the folder is missing.
    CStringUtf8 cardSkinFolder(const CSkinsManagerBase& skin, const char* kind) const;
    void loadCardParams(const CStringUtf8& cardsPath);
    void loadCardFacesAndBack(const CStringUtf8& cardsPath);
    void loadChineseCardElements(const CStringUtf8& cardsPath, bool leavedCards);
    void loadChineseExpandAndDiscard(const CStringUtf8& cardsPath);
    void loadRummyCardElements(const CStringUtf8& cardsPath);
    CXmlElem selectVariant(const CXmlElem& parent, const CStringUtf8& name,
                           const CStringUtf8& attribute, const CStringUtf8& value) const;
    void loadSeatElements(const CXmlElem& element, CSeatGraphicsData& seat,
                          const scl::CPosition& minSize, const scl::CPosition& ownMinSize,
                          bool chinese);
    void loadPlayerElement(const CStringUtf8& loopPath, const CXmlElem& element, bool chinese);
    // The path of a player part: the element's own, or its template's when it lacks it.
    CStringUtf8 sourcePath(const CPlayerReadContext& c, const CStringUtf8& plain) const;
    void readPlayerParts(CPlayerReadContext& c, bool chinesePoints);
    void readChinesePoints(CPlayerReadContext& c);
    void readPlayerBadges(CPlayerReadContext& c);
    void loadChipStackText(CChipKind& kind, const CStringUtf8& textPath) const;
    void loadTableBackground(const CStringUtf8& root, CTableBackgroundSkinsManager& skin);
    void loadFelt(const CStringUtf8& root, CFeltSkinsManager& skin);
    void loadTableElements(const CStringUtf8& root, const CStringUtf8& backgroundName);
    void loadPopupsAndLoadBar(const CStringUtf8& layoutPath, const CStringUtf8& root);
    void loadChineseAndInsurance(const CStringUtf8& root);

    CTableSkinsManager& m_skin;
    CTableGraphicsDataBase& m_data;
    char m_gameLetter = 0;
    // Set up by loadCards for the card source readers.
    CStringUtf8 m_cardsPath;
    CStringUtf8 m_cardsFolder;
    CStringUtf8 m_cardFaceSkinName;
    CStringUtf8 m_cardBackSkinName;
    bool m_noOverlapMode = false;
};

}  // namespace Zevaz::gui
