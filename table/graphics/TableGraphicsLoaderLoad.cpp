// The frame of a table description load and its table-level sections: window background,
// table background, felt, table pictures and texts, pots, popups and the common load bar.
#include <stdexcept>

#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"
#include "config/converters/EnumConverters.h"
#include "game/format/ILocalizedTexts.h"
#include "skins/loader/ResLoader.h"
#include "skins/managers/SkinsList.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/providers/ResDataProvider.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsData.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/graphics/TableGraphicsLoader.h"

namespace Zevaz::gui {

namespace {

// Where a failed rake or insurance text is put: off the table, out of sight.
scl::CPosition offTablePosition() {
    // Shared by the catch blocks of the rake and insurance texts, so that a text that could not be
    // read still has a definite place.
    scl::CPosition p(-1, -1, 10, 10, 2, 2);
    p.hasWidth = p.hasHeight = true;
    return p;
}

// Runs one guarded step: what it raises is dropped and the load goes on.
template <class Step>
void guarded(Step&& step) {
    // Only exceptions derived from std::exception stop here. Nothing is rolled back: fields the
    // step wrote before it failed keep their new values.
    try {
        step();
    } catch (const std::exception&) {
    }
}

// The table skin's texts, then the global translations, for the helpers that take them.
class CLoaderTexts : public ILocalizedTexts {
public:
    // Holds the loader by reference, so an object of this class must not outlive it;
    // loadPopupsAndLoadBar makes one on the stack for a single call.
    explicit CLoaderTexts(const CTableGraphicsLoader& loader) : m_loader(loader) {}
    CStringUtf8 getString(const CStringUtf8& key) const override { return m_loader.skinText(key); }
    // Checks the same two sources as skinText, so a key reported here is one that getString can
    // find.
    bool hasString(const CStringUtf8& key) const override {
        return m_loader.tableSkin().strings().contains(key) || globalStrings().contains(key);
    }
    CStringUtf8 formatSpecialDateTime(const CStringUtf8& utcDateTime) const override {
        return utcDateTime;
    }

private:
    const CTableGraphicsLoader& m_loader;
};

}  // namespace

bool isChineseGameLetter(char letter) {
    // Upper-case letters only; 'n' gives false. The result selects the "-chinese" element names
    // for the rake, widow and pot background, so adding a letter here changes which elements that
    // game reads.
    switch (letter) {
        case 'N':
        case 'F':
        case 'U':
        case 'I':
        case 'L':
        case 'M':
            return true;
        default:
            return false;
    }
}

CStringUtf8 CTableGraphicsLoader::skinText(const CStringUtf8& key) const {
    // The skin wins whenever it contains the key. The global translations are asked only when it
    // does not, and they also decide what an unknown key yields.
    if (m_skin.strings().contains(key))
        return m_skin.strings().text(key);
    return globalStrings().text(key);
}

// Reads a picture and, if the same element has a rectangle, its place. The result tells only
// whether the picture was read: a picture without a rectangle still returns true, and setPoint is
// then not called.
bool CTableGraphicsLoader::loadPlacedImage(const CStringUtf8& path,
                                           scl::CImageWithPoint& image) const {
    if (!imageAt(path, image))
        return false;
    scl::CPosition position;
    if (rectAt(path, position)) {
        // The picture's own size replaces the size from the description before topLeft() is taken,
        // so the corner is worked out for what is really drawn.
        position.w = image.width();
        position.h = image.height();
        image.setPoint(position.topLeft());
    }
    return true;
}

void CTableGraphicsLoader::readTextElement(const CStringUtf8& path, scl::CGraphicsText& text,
                                           const CStringUtf8& value) const {
    // Throwing on a missing element is what lets callers react: guarded steps skip the text, while
    // the rake and insurance texts move off the table in their catch blocks.
    if (nodeAt(path).isNull())
        throw kel::base::xml::EXmlNullNode();
    res().loadTextItem(path, value, text);
}

CStringUtf8 CTableGraphicsLoader::underFolder(const CStringUtf8& folder,
                                              const CStringUtf8& source) {
    // Joins with a separator whether or not the source starts with one: for folder "/Felt/base",
    // both "\a.png" and "a.png" give "/Felt/base/a.png".
    const CStringUtf8 s = source.replaced(U'\\', U'/');
    return s.startsWith("/") ? folder + s : folder + "/" + s;
}

CStringUtf8 CTableGraphicsLoader::resolvedSource(const CXmlElem& element) const {
    // A null element, a missing src and an empty src all come back as an empty string, which
    // loadFolderImage tests for.
    if (element.isNull() || !element.hasAttribute("src"))
        return CStringUtf8();
    CStringUtf8 source = kel::base::xml::xmlNodeText(element.attribute("src"));
    // A relative source is completed with the resource path of its element; an absolute one is
    // returned unchanged.
    if (!source.isEmpty() && !isAbsoluteResourcePath(source))
        source = res().resourcePath(element, true) + source;
    return source;
}

bool CTableGraphicsLoader::skinFolderExists(const CStringUtf8& relative) const {
    // The path is resolved by the resource loader first, so callers pass paths in the loader's
    // terms, such as "/Felt/base", and not full disk paths.
    return resDirExists(res().fullPath(relative));
}

void CTableGraphicsLoader::load(CTableSkinsManager& tableSkin,
                                CTableBackgroundSkinsManager& backgroundSkin,
                                CFeltSkinsManager& feltSkin, CCardsSkinsManager& cardsSkin,
                                CCardBackSkinsManager& cardBackSkin, CTableGraphicsDataBase& data,
                                const CStringUtf8& layoutPath, int seatCount,
                                const CStringUtf8& backgroundName,
                                scl::CScalingInfo& backgroundScaling) {
    // The loader lives for this one call and writes straight into data. If loadAll throws, the
    // caller holds the sections read up to that point.
    CTableGraphicsLoader loader(tableSkin, data);
    loader.loadAll(backgroundSkin, feltSkin, cardsSkin, cardBackSkin, layoutPath, seatCount,
                   backgroundName, backgroundScaling);
}

// Runs the sections in a fixed order, each writing to m_data. There is no catch at this level, so
// an exception a section does not handle itself ends the load: when the rake element is missing in
// loadChips, the seats and players are not read.
void CTableGraphicsLoader::loadAll(CTableBackgroundSkinsManager& backgroundSkin,
                                   CFeltSkinsManager& feltSkin, CCardsSkinsManager& cardsSkin,
                                   CCardBackSkinsManager& cardBackSkin,
                                   const CStringUtf8& layoutPath, int seatCount,
                                   const CStringUtf8& backgroundName,
                                   scl::CScalingInfo& backgroundScaling) {
    // Most elements lie under this path. The window background, its resize rules and the table
    // message lie directly under layoutPath, which is why some steps take both.
    const CStringUtf8 root = layoutPath + "/tablegraphics";
    // 1. The window background.
    // Its picture is the drawn table's frame of reference (the scene's coordinates and the
    // window's reference size), so it is read at the layout's own size: a window laid out
    // larger would otherwise get the picture's larger resolution variant (twice the size),
    // the table then drawn in its top-left part and the window's reference size doubled.
    const CXmlElem background = nodeAt(layoutPath + "/img[name=" + backgroundName + "]");
    if (!background.isNull()) {
        // The block ends the guard's lifetime right after this picture, so that the cleared
        // scaling is limited to it and the sections below can scale.
        CScalingStateGuard scaling(res());
        res().clearScaling();
        res().loadImageFile(background, m_data);
    }
    // 2. Its resize rules.
    if (!scalingAt(layoutPath, backgroundScaling, "resize"))
        backgroundScaling = scl::CScalingInfo(0, 0, 0, 0);
    // 3, 4. A spin-and-go table shows its own background, unless the window was opened at
    // its sit-down; other tables the table background skin's.
    if (m_data.gameData && m_data.gameData->tournamentInfo().prizeDistribution == 'P' &&
        !m_data.gameData->spinAndGoSitDown)
        m_data.gameData->loadSpinAndGoBackground(
            layoutPath, m_data, res(),
            tableBackgroundSkinsList().findSkinIndex(backgroundSkin.getSkinRoot()));
    else
        loadTableBackground(root, backgroundSkin);
    // 5. The felt.
    loadFelt(root, feltSkin);
    // 6, 7. Table-level elements.
    loadTableElements(root, backgroundName);
    // Takes layoutPath as well because the table message and the table info picture are looked up
    // from there.
    loadPopupsAndLoadBar(layoutPath, root);
    // 8. Chinese-poker results and insurance, poker tables only.
    loadChineseAndInsurance(root);
    // 9 - 12. Cards, chips, seats and players.
    loadCards(cardsSkin, cardBackSkin, root + "/" + gameVariantName(root, "cards"));
    // The section name goes through gameVariantName first, as for the cards, so a game can have a
    // chips section of its own; inside it loadChips resolves the child names again.
    loadChips(root + "/" + gameVariantName(root, "chips"));
    loadSeatLayouts(seatCount, root);
    loadPlayers(root);
}

// The result is never empty, so callers can append it to a folder path. Whether that folder exists
// is not checked here; both callers do that and fall back to "base".
CStringUtf8 CTableGraphicsLoader::skinFolderName(const CSkinsManagerBase& skin) {
    // Only a plain folder name may follow a skin folder; one that climbs reads as "base".
    const CStringUtf8 name = lastPathComponent(skin.getSkinRoot());
    return name.isEmpty() || name == "." || name == ".." ? CStringUtf8("base") : name;
}

void CTableGraphicsLoader::loadTableBackground(const CStringUtf8& root,
                                               CTableBackgroundSkinsManager& skin) {
    CStringUtf8 name = skinFolderName(skin);
    CStringUtf8 prefix = "table_backgrounds/";
    // The place is chosen once, before the name is checked. If table_backgrounds exists here, a
    // name missing from it becomes "base" and is not looked for in the farther folder.
    if (!skinFolderExists(prefix))
        prefix = "../../../table_backgrounds/";
    // "base" is the last resort and is used without a check. With a skin root ending in "dark" and
    // no such folder, the picture comes from "base" under the chosen prefix.
    if (name != "base" && !skinFolderExists(prefix + name))
        name = "base";
    loadFolderImage(root + "/table_bg", prefix + name, m_data.tableBackgroundImage);
}

void CTableGraphicsLoader::loadFelt(const CStringUtf8& root, CFeltSkinsManager& skin) {
    CStringUtf8 name = skinFolderName(skin);
    // Same fallback as for the table background, but with a single place to look.
    if (name != "base" && !skinFolderExists("/Felt/" + name))
        name = "base";
    loadFolderImage(root + "/felt", "/Felt/" + name, m_data.feltImage);
}

void CTableGraphicsLoader::loadFolderImage(const CStringUtf8& path, const CStringUtf8& folder,
                                           scl::CImage& image) const {
    const CXmlElem node = nodeAt(path);
    // Without the element or its img child the picture is left as it was, and nothing is thrown.
    if (node.isNull() || !node.hasChild("img"))
        return;
    const CXmlElem img = node.child("img");
    const CStringUtf8 source = resolvedSource(img);
    // The element still supplies the picture's other settings while the file comes from the skin's
    // folder. An empty source is passed on as it is, because underFolder would turn it into a bare
    // folder path.
    res().loadImageFile(img, image, source.isEmpty() ? source : underFolder(folder, source));
}

void CTableGraphicsLoader::loadTableElements(const CStringUtf8& root,
                                             const CStringUtf8& backgroundName) {
    // Reads the pictures and texts that belong to the table as a whole. Steps inside guarded may
    // fail without effect on the rest; an exception from a plain call leaves this method and ends
    // the load.
    const bool chinese = isChineseGameLetter(m_gameLetter);
    // Example: "widow" becomes "widow-chinese" for the letter 'N' and stays "widow" for other
    // games. There is no fallback from the suffixed name to the plain one.
    const auto chineseName = [chinese](const char* name) {
        return chinese ? CStringUtf8(name) + "-chinese" : CStringUtf8(name);
    };
    loadPlacedImage(root + "/table", m_data.tableImage);
    // The logo made for this window background comes first. The plain "table-logo" is tried only
    // while the image is still null, and in a guarded step of its own so that a failure of the
    // first does not prevent the second.
    guarded(
        [&] { loadPlacedImage(root + "/table-logo-" + backgroundName, m_data.tableLogoImage); });
    guarded([&] {
        if (m_data.tableLogoImage.isNull())
            loadPlacedImage(root + "/table-logo", m_data.tableLogoImage);
    });
    scl::CPosition widow;
    // Only the corner is kept; without a rectangle the earlier point stays.
    if (rectAt(root + "/" + chineseName("widow"), widow))
        m_data.widowPoint = widow.topLeft();
    imageAt(root, m_data.dealerButtonImage, "dealerbutton");
    loadPlacedImage(root + "/congratulation", m_data.congratulationImage);
    loadBalloonImages(root);
    loadPlacedImage(root + "/log", m_data.logImage);

    const std::pair<const char*, scl::CGraphicsText*> texts[] = {
        {"table-info", &m_data.tableInfo},
        {"table-info-tournament", &m_data.tableInfoTournament},
        {"table-name", &m_data.tableName},
        {"table-game-type", &m_data.tableGameType},
        {"table-game-type-tournament", &m_data.tableGameTypeTournament},
        {"table-restriction", &m_data.tableRestriction},
        {"table-stakes", &m_data.tableStakes},
    };
    // These texts share one path rule, root plus name, so a further text of this sort needs only a
    // new row in the table above.
    for (const auto& [name, text] : texts)
        loadTextElement(root, name, *text);

    // A failed pot text is simply skipped, unlike the rake texts below, which are moved off the
    // table.
    guarded([&] {
        readTextElement(root + "/pot-label", m_data.potLabel,
                        skinText("dlg.table.tablegraphics.pot-label"));
    });
    guarded([&] { readTextElement(root + "/pot-value", m_data.potValue, CStringUtf8()); });
    try {
        readTextElement(root + "/" + chineseName("rake-label"), m_data.rakeLabel,
                        skinText("dlg.table.tablegraphics.rake-label"));
    } catch (const std::exception&) {
        // Dropping the error alone would leave the label wherever it was before; the explicit
        // position keeps it out of view.
        m_data.rakeLabel.setPosition(offTablePosition());
    }
    try {
        readTextElement(root + "/" + chineseName("rake-value"), m_data.rakeValue, CStringUtf8());
    } catch (const std::exception&) {
        m_data.rakeValue.setPosition(offTablePosition());
    }
    // Pictures that not every skin needs: each has its own guarded step, so one that cannot be
    // read does not stop those after it.
    guarded([&] {
        loadPlacedImage(root + "/" + chineseName("pot-background"), m_data.potBackgroundImage);
    });
    guarded([&] { loadPlacedImage(root + "/" + chineseName("rake-info"), m_data.rakeInfoImage); });
    guarded([&] {
        loadPlacedImage(root + "/share-prize-background", m_data.sharePrizeBackgroundImage);
    });
    guarded([&] { loadPlacedImage(root + "/widow-image", m_data.widowImage); });
}

// Supports two forms: a list with one picture per action, or a single picture stored under key 0.
// The map is cleared first, so no key from an earlier load remains.
void CTableGraphicsLoader::loadBalloonImages(const CStringUtf8& root) {
    m_data.balloonImages.clear();
    const CXmlElem list = nodeAt(root + "/infoballoons");
    if (!list.isNull()) {
        for (const auto& [key, balloon] : balloonsByAction(list)) {
            scl::CImage picture;
            // A picture that does not load leaves its key out of the map, so readers must expect
            // missing keys.
            if (res().loadImageFile(balloon, picture))
                m_data.balloonImages[key] = picture;
        }
        // The list decides the form even when it yields no pictures; the single "infoballoon" is
        // then not tried.
        return;
    }
    scl::CImage picture;
    imageAt(root, picture, "infoballoon");
    // Stored whatever imageAt returned, so in this form key 0 can hold a null picture.
    m_data.balloonImages[0] = picture;
}

void CTableGraphicsLoader::loadPopupsAndLoadBar(const CStringUtf8& layoutPath,
                                                const CStringUtf8& root) {
    // Dealer chat popup: pictures and text rectangles, each list up to its first gap.
    m_data.dealerChatPopupImages.clear();
    m_data.dealerChatTextRects.clear();
    const CStringUtf8 popup = root + "/dealer-chat-msg-popup";
    if (res().hasNode(popup)) {
        scl::CFontInfo font;
        // Read into a local first, so the stored font changes only when the element really has
        // one.
        if (fontAt(popup, font))
            m_data.dealerChatPopupFont = font;
        // Numbering starts at 1 and stops at the first missing number: with popup-1, popup-2 and
        // popup-4, only the first two are read. 99 is the upper limit.
        for (int n = 1; n <= 99; ++n) {
            const CStringUtf8 path = formatWithTextAndInt("%1/popup-%2", popup, n);
            if (!res().hasNode(path))
                break;
            scl::CImageWithPoint picture;
            scl::CPosition position;
            // An element that exists but lacks a picture or rectangle is skipped without ending
            // the loop, so an index in the list need not be the element's number minus one.
            if (imageAt(path, picture) && rectAt(path, position)) {
                position.w = picture.width();
                position.h = picture.height();
                picture.setPoint(position.topLeft());
                m_data.dealerChatPopupImages.push_back(picture);
            }
        }
        // The text rectangles are counted separately from the pictures, so the two lists can
        // differ in length.
        for (int n = 1; n <= 99; ++n) {
            const CXmlElem text = nodeAt(formatWithTextAndInt("%1/text-%2", popup, n));
            if (text.isNull())
                break;
            scl::CPosition position;
            if (res().readPositionElement(text, position, text.name()))
                m_data.dealerChatTextRects.push_back(position);
        }
    }
    guarded([&] { loadPlacedImage(root + "/jackpot-logo", m_data.jackpotLogoImage); });
    guarded([&] {
        m_data.coloredFrames.clear();
        const CXmlElem frames = nodeAt(root + "/colored-frame");
        // This return leaves only the lambda. The list has been cleared by then, so a skin without
        // frames ends with an empty list.
        if (frames.isNull())
            return;
        for (TiXmlElement* e = frames.get()->FirstChildElement(); e != nullptr;
             e = e->NextSiblingElement()) {
            scl::CImage picture;
            scl::CPosition position;
            // Only children that load as a picture with a position are kept, in document order,
            // each stored as its corner and the picture.
            if (res().loadPositionedImageFromElement(CXmlElem(e), picture, position))
                m_data.coloredFrames.emplace_back(position.topLeft(), picture);
        }
    });
    // gameData may be null, and the table info picture is then left out. The texts object wraps
    // this loader so that the helper gets the skin's words before the global ones.
    if (m_data.gameData) {
        const CLoaderTexts texts(*this);
        m_data.gameData->loadTableInfoImage(layoutPath, m_data, res(), texts);
    }
    guarded([&] {
        readTextElement(layoutPath + "/table-message", m_data.tableMessage, CStringUtf8());
    });
    // Winner popup.
    m_data.winnerPopupImage = scl::CImage();
    m_data.winnerPopupFont = scl::CFontInfo();
    // Picture and font have been reset above, so a skin without this element shows nothing left
    // over from an earlier load.
    if (res().hasNode(root + "/winner-popup")) {
        loadPlacedImage(root + "/winner-popup", m_data.winnerPopupImage);
        fontAt(root + "/winner-popup", m_data.winnerPopupFont);
    }
    // The bar is guarded as a whole: if a step inside it throws, the later steps are skipped and
    // the earlier ones stay in effect.
    guarded([&] { loadCommonLoadBar(root); });
}

// Picks the kind of bar first, because it decides both the class created and how loadTimeBarImage
// reads the pictures. The rest then works through the common base for both kinds.
void CTableGraphicsLoader::loadCommonLoadBar(const CStringUtf8& root) {
    const CStringUtf8 props = root + "/common_loadbar-props";
    // 0 is the straight bar and 1 the round one. A skin without the props element gets the
    // straight bar.
    int kind = 0;
    if (res().hasNode(props)) {
        const CXmlElem element = nodeAt(props);
        const CStringUtf8 type = element.hasAttribute("type")
                                     ? kel::base::xml::xmlNodeText(element.attribute("type"))
                                     : CStringUtf8();
        // Once the props element exists its type must be "round" or "bar"; a missing type gives
        // empty text and so goes to fail() as well.
        if (type == "round")
            kind = 1;
        else if (type != "bar")
            fail("Unknown time bar type: '%1'", type);
    }
    if (kind == 1) {
        const CXmlElem element = nodeAt(props);
        auto bar = std::make_shared<CRoundedTimeBar>(element.attribute("range").toDouble(),
                                                     element.attribute("angleStart").toDouble(),
                                                     element.attribute("angleProgress").toDouble());
        bar->warningDivisor = 6;
        m_data.commonTimeBar = bar;
    } else {
        m_data.commonTimeBar = std::make_shared<CTimeBar>();
    }
    // Both branches above have set the pointer, so it is not null here. Changes made through this
    // reference go to the object that m_data holds.
    CTimeBar& bar = *m_data.commonTimeBar;
    imageAt(root + "/common_loadbar_bg", m_data.commonTimeBarBackgroundImage);
    scl::CPosition position;
    // The bar gets the background only together with a rectangle to draw it in; the copy in m_data
    // is read either way.
    if (rectAt(root + "/common_loadbar_bg", position)) {
        bar.backgroundRect = position;
        bar.background = m_data.commonTimeBarBackgroundImage;
    }
    // The pictures must be read before the next step, which copies them into the bar's cells.
    loadTimeBarImage(kind, m_data.commonTimeBarImages, root + "/common_loadbar", "img");
    if (rectAt(root + "/common_loadbar", position)) {
        bar.barRect = position;
        bar.cells = m_data.commonTimeBarImages;
    }
    const CStringUtf8 time = root + "/common_loadbar_time";
    // The time text needs both a rectangle and a font. The font is not even read when the
    // rectangle is missing, and the text is then switched off.
    if (rectAt(time, position) && fontAt(time, m_data.commonTimeBarFont)) {
        // The rectangle is turned into an anchor point before it is stored, so timeTextRect does
        // not hold the rectangle as the description gives it.
        positionToAnchorPoint(position);
        bar.showTimeText = true;
        bar.timeTextRect = position;
        bar.timeTextFont = m_data.commonTimeBarFont;
    } else {
        bar.showTimeText = false;
    }
}

}  // namespace Zevaz::gui

namespace Zevaz::gui {

void CTableGraphicsLoader::loadChineseAndInsurance(const CStringUtf8& root) {
    // The cast is the test for a poker table: other data classes give null and leave here with
    // nothing changed.
    auto* poker = dynamic_cast<CTableGraphicsData*>(&m_data);
    if (poker == nullptr)
        return;
    poker->chineseResultsMargin = scl::CSize(100, 20);
    guarded([&] {
        scl::CPosition margin;
        rectAt(root + "/chinese_results_margin", margin);
        poker->chineseResultsMargin = scl::CSize(margin.w, margin.h);
    });
    const auto picture = [&](const char* name, scl::CImage& image) {
        imageAt(root + "/" + name, image);
    };
    const auto has = [&](const char* name) { return res().hasNode(root + "/" + name); };
    picture("grid", poker->grid);
    // The active grid is copied first as a fallback and the inactive picture is read over it, so
    // the order of these two steps matters.
    poker->gridInactive = poker->grid;
    picture("grid-inactive", poker->gridInactive);
    picture("opponent_grid", poker->opponentGrid);
    // The 27 variants fall back to the plain pictures. These must be read already, or the fallback
    // would copy what an earlier load left.
    if (has("grid_27"))
        picture("grid_27", poker->grid27);
    else
        poker->grid27 = poker->grid;
    if (has("opponent_grid_27"))
        picture("opponent_grid_27", poker->opponentGrid27);
    else
        poker->opponentGrid27 = poker->opponentGrid;
    // The fallback depends on the element. If it exists, its picture is read over a copy of
    // grid27; if not, the plain inactive grid is used, even when the skin has a grid_27. With only
    // "grid" in the skin, all four own grids show that one picture.
    if (has("grid_inactive_27")) {
        poker->gridInactive27 = poker->grid27;
        picture("grid_inactive_27", poker->gridInactive27);
    } else {
        poker->gridInactive27 = poker->gridInactive;
    }
    picture("combination", poker->combination);
    // The player's own combination picture is optional and otherwise equals the general one read
    // just before.
    if (has("owncombination"))
        picture("owncombination", poker->ownCombination);
    else
        poker->ownCombination = poker->combination;
    picture("chinese-results-1-opponent", poker->results1Opponent);
    picture("chinese-results-2-opponents", poker->results2Opponents);
    picture("chinese-results-3-opponents", poker->results3Opponents);

    loadTextElement(root, "table-insurance", poker->tableInsurance);
    // Label and value have separate try blocks, so one that fails moves off the table without
    // affecting the other.
    try {
        readTextElement(root + "/insurance-label", poker->insuranceLabel,
                        skinText("dlg.table.tablegraphics.insurance-label"));
    } catch (const std::exception&) {
        poker->insuranceLabel.setPosition(offTablePosition());
    }
    try {
        readTextElement(root + "/insurance-value", poker->insuranceValue, CStringUtf8());
    } catch (const std::exception&) {
        poker->insuranceValue.setPosition(offTablePosition());
    }
    // No fallback place is needed here: if the read throws, the load goes on with the cards.
    guarded(
        [&] { loadPlacedImage(root + "/insurance-background", poker->insuranceBackgroundImage); });
}

}  // namespace Zevaz::gui
