#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "controls/form/FormBackground.h"
#include "controls/geometry/Geometry.h"
#include "controls/images/Image.h"
#include "controls/text/FontInfo.h"
#include "game/state/ClientGameStateBase.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/ChipStack.h"
#include "table/graphics/SeatGraphicsData.h"
#include "table/graphics/TimeBar.h"

namespace Zevaz {
class ILocalizedTexts;
}

namespace Zevaz::gui {

class CGameDataHelperBase;

// The seat template records: what one "player" element of the table description says about
// the seats that use it (others' look and the client's own look), and the Chinese-poker
// points texts of a template.
using CSeatTemplate = CPlayerTemplateData;
using CSeatTemplateLook = CPlayerLookData;
using CChinesePointsTexts = CChinesePlayerGraphics;

// How cards are laid out, from the cards element's "params".
struct CCardParams {
    bool markCombination = false;
    std::uint8_t combinationAlpha = 95;
    bool divideHidden = true;
    bool useTableHiddenCard = true;
    bool studCardsAtShownPos = false;
    bool topOnSeat = false;
    bool shownTopOnSeat = false;
    int tableCardSpace = 3;
    int tableCardSpaceV = 3;
    int downCardSpace = 8;
    int downCardSpaceV = 0;
    int downCardAngleBetween = 0;
    int cardsLedge = 10;
    int selectedCardsLedge = 10;
    int winningCombinationCardsLedge = 0;
    bool drawFullHeight = false;
    int upCardSpace = 23;
    int ownUpCardSpace = 23;
    int upCardSpaceV = 0;
    int ownUpCardSpaceV = 0;
    int upCardAngleBetween = 0;
    int ownUpCardAngleBetween = 0;
    int upCardsMaxForRotation = 2147483647;
    int ownUpCardsMaxForRotation = 2147483647;
    int cardsAngleAlignment = 1;
    int ownCardsAngleAlignment = 1;
    // Room between a Chinese hand's rows, where each row's hand name is written; with none the
    // name lies over the bottom of the row's cards.
    int chineseRowGap = 0;
};

// A per-seat text line with its colour (stack and points lines).
struct CColoredSeatText {
    kel::base::CStringUtf8 text;
    scl::ColorWord color = 0;
};

// The last action of a seat: the player action value (0 none) and its text.
struct CSeatActionText {
    int action = 0;
    kel::base::CStringUtf8 text;
};

// One of the extra lines the window keeps per place.
struct CSeatInfoText {
    kel::base::CStringUtf8 text;
    int value = 0;
};

constexpr int kSeatInfoRows = 6;

// Whether the skin placed a table text (the window sets only those).
bool isPlacedText(const scl::CGraphicsText& element);

// The graphics data of one table window: what the table skin's description says about the
// table's look, with the little drawing state the window keeps between redraws (seat
// rotation, selected cards, a dragged card, per-seat texts). Its base picture is the window
// background. GUI thread only.
class CTableGraphicsDataBase : public scl::CImage {
public:
    CTableGraphicsDataBase(CGameDataHelperBase* gameData, bool replayMode);
    ~CTableGraphicsDataBase() override;
    CTableGraphicsDataBase(const CTableGraphicsDataBase&) = delete;
    CTableGraphicsDataBase& operator=(const CTableGraphicsDataBase&) = delete;

    // Takes the seat rotation and the selected cards of the object this one replaces.
    virtual void copyStateFrom(const CTableGraphicsDataBase& previous);
    virtual bool hasSelectedCards() const { return !selectedCards.empty(); }
    virtual int selectedCardCount() const { return static_cast<int>(selectedCards.size()); }
    virtual void clearSelectedCards() { selectedCards.clear(); }
    // Selects or deselects the client's card under the point; false when nothing changed.
    virtual bool toggleCardAt(const scl::CPoint& point, int maxSelected);
    virtual void endCardDrag() { draggedCard = -1; }
    virtual void dropCardAt(const scl::CPoint&) {}
    virtual void sortCards() {}
    virtual void updatePotStacks(bool) {}
    // One of the client's cards went to the widow (a discard); only tables that show the
    // client's discards keep it.
    virtual void clientCardToWidow(int) {}

    int seatCount() const { return m_seatCount; }
    // place = seat + rotation, wrapped once into 0 .. n - 1.
    int seatToPlace(int seat) const;
    int placeToSeat(int place) const;

    void selectCard(int card) { selectedCards.insert(card); }
    bool deselectCard(int card) { return selectedCards.erase(card) != 0; }
    bool isCardSelected(int card) const { return selectedCards.count(card) != 0; }
    void startCardDrag(int card, const scl::CPoint& point);

    // The template of an id; an unknown id (or none at all) gives a default record.
    const CSeatTemplate& seatTemplate(int id) const;
    // The place record of a seat (through the rotation).
    const CSeatGraphicsData& seatRecord(int seat) const;
    CSeatGraphicsData& seatRecord(int seat);

    // Card geometry.
    scl::CPosition cardRect(int cardIndex, int seat) const;
    void handSize(int cardCount, int seat, scl::CPosition& rect) const;
    scl::CPoint dealtCardPoint(int seat, int cardIndex) const;
    scl::CPoint boardCardPoint(int offset, bool secondBoard) const;
    scl::CImage hiddenCardImage() const;
    bool marksCombination() const;

    // Seats.
    bool isSeatActing(const CClientGameStateBase& state, int seat) const;
    bool isSeatHighlighted(const CClientGameStateBase& state, int seat) const;
    bool showsTurnMark(const CClientGameStateBase& state, int seat) const;
    // The seat's frame tinted with the player's colour label (0: the default frame).
    void updateSeatFrame(int seat, scl::ColorWord colour);
    void clearSeatAvatar(int seat);

    // Chips: the current state's rake, bets and antes (and pots) as chip stacks. Unchanged
    // amounts keep their stacks unless rebuild is set.
    void updateChipStacks(bool rebuild);
    void clearChipStacks();
    void addPot(const scl::CPosition& rect, int placement);

    // Texts.
    kel::base::CStringUtf8 allInText(const ILocalizedTexts& skinTexts) const;
    kel::base::CStringUtf8 noCashText(const ILocalizedTexts& skinTexts) const;
    void setPotValue(std::int64_t amount);
    // Table texts are set only where the skin placed the element.
    void setTableStakesText(const kel::base::CStringUtf8& text);
    void setTableNameText(const kel::base::CStringUtf8& text);
    void setTableInfoText(const kel::base::CStringUtf8& text);
    void setTableInfoTournamentText(const kel::base::CStringUtf8& text);
    void setTableRestrictionText(const kel::base::CStringUtf8& text);
    void setTableGameTypeText(const kel::base::CStringUtf8& text);
    void setSeatNickText(int seat, const kel::base::CStringUtf8& text);
    void setSeatCombinationText(int seat, const kel::base::CStringUtf8& text);
    void setSeatStackText(int seat, const kel::base::CStringUtf8& text);
    void setSeatStackColor(int seat, scl::ColorWord colour);
    void setSeatAction(int seat, int action, const kel::base::CStringUtf8& text);
    void setSeatSittingOutText(int seat, const kel::base::CStringUtf8& text);
    void setSeatChatMessage(int place, const kel::base::CStringUtf8& text);
    void setSeatInfoText(int row, int place, const kel::base::CStringUtf8& text);
    void setDealerChatText(const kel::base::CStringUtf8& text);

    // Options and showdown.
    void setDisplayBetAmounts(bool on) { displayBetAmounts = on; }
    void setDivideHidden(bool on) { cardParams.divideHidden = on; }
    void setStudCardsAtShownPos(bool on) { cardParams.studCardsAtShownPos = on; }
    void setColoredFrameIndex(int index) { coloredFrameIndex = index; }
    void setCombinationKind(int kind) { combinationKind = kind; }
    void setCombinationBarsEnabled(bool on);
    void setWinningCombinationSeat(int seat, bool on);

    CGameDataHelperBase* gameData;
    bool replayMode;
    bool displayBetAmounts = true;
    bool emptySeatInfoMode = false;
    bool activeSeatBlinkOn = false;
    bool animateChipsWithAmounts = true;
    bool hasMultiPot = false;
    bool hideLeavedCardsOnFourSeats = true;
    bool hasDiscardCardsChinese = false;
    int pocketCardsSortOrder = 0;
    int coloredFrameIndex = 0;

    int seatRotation = 0;
    int preferredClientPlace = -1;
    // Turns the seats; what is kept by place for a seat (its chat balloon, its highlight and
    // turn mark) turns with it.
    void turnSeats(int rotation);

    CCardParams cardParams;
    std::array<std::array<scl::CImage, 13>, 4> cardFaceImages;
    scl::CImage cardBackImage;
    scl::CImageMatrix cardFacesMatrix;
    scl::CImage cardSelectorImage;
    scl::CImageMatrix seatCardsMatrix;
    scl::CImageMatrix ownCardsMatrix;
    scl::CPoint boardCardsPoint;
    scl::CPoint widowPoint;

    scl::CImageWithPoint tableBackgroundImage;
    scl::CImageWithPoint feltImage;
    scl::CImageWithPoint chairsImage;
    scl::CImageWithPoint tableImage;
    scl::CImageWithPoint tableLogoImage;
    scl::CImageWithPoint logImage;
    scl::CImageWithPoint rakeInfoImage;
    scl::CImageWithPoint jackpotLogoImage;
    scl::CImageWithPoint tableInfoImage;
    scl::CImageWithPoint potBackgroundImage;
    scl::CImageWithPoint congratulationImage;
    scl::CImageWithPoint sharePrizeBackgroundImage;
    scl::CImageWithPoint widowImage;
    scl::CImageWithPoint winnerPopupImage;
    std::vector<scl::CImageWithPoint> coloredFrames;
    std::vector<scl::CImageWithPoint> dealerChatPopupImages;
    scl::CImage dealerButtonImage;
    scl::CImage commonTimeBarBackgroundImage;
    scl::CFontInfo commonTimeBarFont;
    scl::CFontInfo dealerChatPopupFont;
    scl::CFontInfo winnerPopupFont;
    std::vector<scl::CPosition> dealerChatTextRects;
    std::unordered_map<int, scl::CImage> balloonImages;
    std::shared_ptr<CTimeBar> commonTimeBar;
    scl::CImageMatrix commonTimeBarImages;

    scl::CGraphicsText tableInfo;
    scl::CGraphicsText tableInfoTournament;
    scl::CGraphicsText potLabel;
    scl::CGraphicsText potValue;
    scl::CGraphicsText rakeLabel;
    scl::CGraphicsText rakeValue;
    scl::CGraphicsText tableMessage;
    scl::CGraphicsText tableGameType;
    scl::CGraphicsText tableGameTypeTournament;
    scl::CGraphicsText tableName;
    scl::CGraphicsText tableStakes;
    scl::CGraphicsText tableRestriction;
    scl::ColorWord allInTextColor = 0xff0000c3;
    kel::base::CStringUtf8 allInTextKey{"dlg.table.tablegraphics.player.allintext"};
    scl::ColorWord noCashTextColor = 0xff0000c3;
    kel::base::CStringUtf8 noCashTextKey{"dlg.table.tablegraphics.player.nocashtext"};

    double foldedOpacity = 1.0;
    double foldedAvatarOpacity = 1.0;
    double sittingOutOpacity = 1.0;
    double sittingOutAvatarOpacity = 1.0;
    double sittingOutAvatarShadowOpacity = 1.0;
    double actionAvatarShadowOpacity = 1.0;
    double disconnectedOpacity = 1.0;
    double disconnectedAvatarOpacity = 1.0;
    double emptyTournamentOpacity = 1.0;

    std::vector<CSeatGraphicsData> seats;
    std::unordered_map<int, CSeatTemplate> seatTemplates;
    std::vector<scl::CImage> seatFrameImages;
    std::vector<scl::ColorWord> seatFrameColors;

    std::vector<kel::base::CStringUtf8> seatNickTexts;
    std::vector<kel::base::CStringUtf8> seatCombinationTexts;
    std::vector<CColoredSeatText> seatStackTexts;
    std::vector<CColoredSeatText> seatPointsTexts;
    std::vector<CSeatActionText> seatActions;
    std::vector<kel::base::CStringUtf8> seatSittingOutTexts;
    std::vector<kel::base::CStringUtf8> seatChatMessages;                 // by place
    std::vector<std::array<CSeatInfoText, kSeatInfoRows>> seatInfoTexts;  // by place
    kel::base::CStringUtf8 dealerChatText;

    bool combinationBarsEnabled = false;
    int combinationKind = 0;
    std::vector<bool> winningCombinationSeats;

    std::set<int> selectedCards;
    int draggedCard = -1;
    scl::CPoint dragPoint;

    // Chips: the shared drawing parameters and the five kinds of stacks (their own metrics
    // are replaced by chipParams when a stack is built).
    CChipsMetrics chipParams;
    CChipKind betChips;
    CChipKind anteChips;
    CChipKind potChips;
    CChipKind rakeChips;
    CChipKind winChips;
    scl::CPosition rakeChipsRect;
    int rakeTextPlacement = 1;
    std::vector<scl::CPosition> potRects;
    std::vector<int> potTextPlacements;
    CChipStacksGroup multiPot;
    std::unique_ptr<CChipStack> rakeStack;
    std::vector<std::unique_ptr<CChipStack>> betStacks;   // by seat
    std::vector<std::unique_ptr<CChipStack>> anteStacks;  // by seat
    std::vector<std::unique_ptr<CChipStack>> potStacks;
    // While the drawn hand's results stand: what each winner took, which the scene shows at
    // his seat whether or not the pots were seen flying there.
    CResultWins resultWins;

protected:
    // A new stack of the kind (with chipParams) for the amount in the table's money.
    std::unique_ptr<CChipStack> makeChipStack(std::int64_t amount, const CChipKind& kind,
                                              int placement) const;
    // True when the stack exists and was built for these amount and options.
    bool keepsChipStack(const CChipStack* stack, std::int64_t amount) const;

private:
    int wrap(int index) const;

    int m_seatCount;
};

}  // namespace Zevaz::gui
