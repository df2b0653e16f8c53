#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "controls/form/FormBackground.h"
#include "controls/images/Image.h"
#include "controls/text/FontInfo.h"
#include "table/graphics/TimeBar.h"

namespace Zevaz::gui {

using scl::CImage;
using scl::CImageMatrix;
using scl::CImageWithPoint;
using scl::CPosition;

// Where the things drawn for one seat go, once for other players and once for the
// client's own seat. Coordinates are skin pixels of the table picture.
class CSeatPositions {
public:
    CSeatPositions();

    CPosition infoRect;  // also the origin of the player templates' text positions
    CPosition avatarRect;
    CPosition cardsRect;
    CPosition shownCardsRect;
    CPosition chipsRect;
    int chipsTextPlacement = 1;  // 0 left of the chips, 1 centred below, 2 right
    CPosition anteChipsRect;
    int anteChipsTextPlacement = 1;
    CPosition dealerButtonRect;
    CPosition activeDealerButtonRect;
    CPosition turnMarkRect;
    CPosition winnerPopupRect;
    CPosition nickTextRect;
    CPosition moneyTextRect;
    CPosition sittingOutTextRect;
    // Action balloon positions by player action code; 0 is the default balloon.
    std::unordered_map<std::int32_t, CPosition> balloonRects;
    CPosition actionTextRect;
    CPosition ratingsRect;
    CPosition reservedRect;
    CPosition sharePrizeRect;
    CPosition proPlayerRect;
    CPosition bountyRect;
    CPosition bountyBackgroundRect;
    CPosition bountyRewardRect;
    CPosition runItTwiceRect;
    CPosition gridRect;
    CPosition chineseResultsRect;
    CPosition chinesePointsTextRect;
    CPosition extraPointsRect;
    std::array<CPosition, 3> handPointsRects;  // front, middle, back row
    std::array<CPosition, 3> handBonusPointsRects;
    CPosition winAnimationStartRect;
    CPosition winAnimationEndRect;
    std::shared_ptr<CTimeBar> timeBar;
    std::shared_ptr<CTimeBar> secondTimeBar;
    CImageWithPoint avatarImage;
    int upCardAngle = -90;
};

// What the table scene knows about one layout seat.
class CSeatGraphicsData : public CPosition {
public:
    CSeatGraphicsData();
    CSeatGraphicsData(int px, int py, int pw, int ph);
    virtual ~CSeatGraphicsData() = default;
    CSeatGraphicsData(const CSeatGraphicsData&) = default;
    CSeatGraphicsData& operator=(const CSeatGraphicsData&) = default;

    // The chat popup positions by index; past the end, a point far off the table.
    CPosition chatTextPopupRect(std::size_t index) const;
    CPosition chatImagePopupRect(std::size_t index) const;

    std::int32_t id = 0;
    std::int32_t playerId = 0;
    CPosition emptySeatRect;
    CPosition emptySeatAltRect;
    CPosition combinationOneBarRect;
    CPosition combinationOneBarTextRect;
    CPosition combinationTwoBarRect;
    CPosition combinationTwoBarTextRect;
    CPosition combinationFourBarRect;
    CPosition combinationFourBarTextRect;
    CPosition emptySeatAvatarBgRect;
    CPosition emptySeatAvatarBgAltRect;
    CPosition openFaceCardsRect;
    CPosition playerNoteRect;
    CPosition statisticsShortRect;
    CPosition statisticsFullRect;
    std::array<CPosition, 3> reservedRects;  // kept for the scene; no skin section fills them
    std::vector<CPosition> statRects;
    std::vector<CPosition> chatTextPopupRects;
    std::vector<CPosition> chatImagePopupRects;
    CPosition clearFrontButtonRect;
    CPosition clearMiddleButtonRect;
    CPosition clearBackButtonRect;
    CSeatPositions positions;
    CSeatPositions ownPositions;
    std::int32_t downCardAngle = 0;
    // Marks the table window keeps while it plays a hand's animation events: A from the
    // highlight-seat events (the seat drawn highlighted), B from the mark-seat events (the
    // seat's turn mark).
    bool animationMarkA = false;
    bool animationMarkB = false;
};

// How the turn time bar of a seat looks, as the skin's player element gives it.
struct CTimeBarLook {
    int kind = 0;  // 0 plain bar, 1 rounded
    CImage background;
    CImageMatrix cells;
    CPosition barRect;
    CPosition backgroundRect;
    bool showTimeText = false;
    CPosition timeTextRect;
    double range = 360;
    double angleStart = 0;
    double angleProgress = 0;
};

// How a player is drawn: one for other players, one for the client's own seat.
struct CPlayerLookData {
    CImage foldedImage;
    CImage foldedAvatarBgImage;
    CImage disconnectedImage;
    CImage disconnectedAvatarBgImage;
    CImage absentImage;
    CImage absentAvatarBgImage;
    CImage avatarMaskImage;
    CImage turnMarkImage;
    CImage activeImage;
    CImage activeAvatarBgImage;
    CImage activeHighlightedImage;
    CImage activeHighlightedAvatarBgImage;
    CFontInfo nickFont;
    CFontInfo secondFont;
    CFontInfo moneyFont;
    CFontInfo combinationOneTextFont;
    CFontInfo winCombinationOneTextFont;
    CFontInfo combinationTwoTextFont;
    CFontInfo winCombinationTwoTextFont;
    CFontInfo combinationFourTextFont;
    CFontInfo winCombinationFourTextFont;
    CFontInfo bountyRewardFont;
    CFontInfo actionFont;
    CFontInfo sittingOutFont;
    CFontInfo thirteenthFont;
    CFontInfo timeBarFont;
    CImageMatrix ratingsImages;
    CTimeBarLook timeBarLook;
    CImage sharePrizeImage;
    CImage proPlayerImage;
    CImage bountyImage;
    CImage bountyBackgroundImage;
    CImage runItTwiceImage;
    CGraphicsText disconnectedSeatText;
    CGraphicsText absentSeatText;
    bool avatarTopOnSeat = false;
    bool timeBarTopOnSeat = true;
    bool nickAdjustFont = false;
    bool actionCapitalized = false;
    bool ownActionCapitalized = false;
    bool sittingOutCapitalized = false;
    bool ownSittingOutCapitalized = false;
    bool emptySeatTextCapitalized = false;
    bool emptySeatAltTextCapitalized = false;
    bool nickCapitalized = false;
};

struct CStatFont {
    CFontInfo font;
    bool adjustFont = false;
};

// One player template of the table description.
struct CPlayerTemplateData {
    std::int32_t id = 0;
    CImage emptySeatImage;
    CImage emptySeatAltImage;
    CImage combinationOneBarImage;
    CImage winCombinationOneBarImage;
    CImage combinationTwoBarImage;
    CImage winCombinationTwoBarImage;
    CImage combinationFourBarImage;
    CImage winCombinationFourBarImage;
    CImage emptySeatAvatarBgImage;
    CImage emptySeatAvatarBgAltImage;
    CGraphicsText emptySeatText;
    CGraphicsText emptySeatAltText;
    bool emptySeatTextAtSeatPos = true;
    bool emptySeatAltTextAtSeatPos = true;
    CImage playerNoteImage;
    CImage statisticsShortImage;
    CImage statisticsFullImage;
    CImage frameColoredImage;
    CImage frameDefaultImage;
    CImage frameHighlightedImage;
    CImage frameShadowImage;
    std::vector<CStatFont> statFonts = std::vector<CStatFont>(6);
    CFontInfo chatPopupFont;
    bool chatPopupAdjustFont = false;
    std::vector<CImage> chatPopupImages;
    bool statisticsReversed = false;
    CPlayerLookData othersLook;
    CPlayerLookData ownLook;
};

struct CChinesePointsLabel {
    CImage image;
    CFontInfo font;
    CPosition rect;
};

// Chinese-poker points of a template; a pair per template (others, own seat).
struct CChinesePlayerGraphics {
    CFontInfo pointsFont;
    scl::ColorWord positiveColour = 0xFF00FF00;
    scl::ColorWord negativeColour = 0xFF0000FF;
    // positive/negative hand, positive/negative bonus, positive/negative extra
    std::array<CChinesePointsLabel, 6> pointsLabels;
};

}  // namespace Zevaz::gui
