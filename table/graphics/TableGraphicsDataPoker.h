#pragma once

#include <array>
#include <unordered_map>
#include <utility>
#include <vector>

#include "protocol/cards/CardsSet.h"
#include "table/graphics/TableGraphicsData.h"

namespace Zevaz::gui {

// The points texts of a seat template: other seats first, the own seat second.
using CChinesePointsTextsPair = std::pair<CChinesePointsTexts, CChinesePointsTexts>;

// The graphics data of a poker table window (also the replay window): the Chinese-poker
// pictures and the client's arrangement of a Chinese hand into its three rows, the side-pot
// stacks and the insurance texts. Row 0 is the top row. GUI thread only.
class CTableGraphicsData : public CTableGraphicsDataBase {
public:
    static constexpr int kRowCount = 3;

    CTableGraphicsData(CGameDataHelperBase* gameData, bool replayMode);
    ~CTableGraphicsData() override;

    // Base part, then the arrangement, seen, discarded and dealt cards of previous.
    void copyStateFrom(const CTableGraphicsDataBase& previous) override;
    bool toggleCardAt(const scl::CPoint& point, int maxSelected) override;
    void dropCardAt(const scl::CPoint& point) override;
    void sortCards() override;
    void updatePotStacks(bool rebuild) override;
    // Kept in discardedCards, once.
    void clientCardToWidow(int card) override;

    void setChineseLeavedCardsDisplayOption(int value) { chineseLeavedCardsDisplayOption = value; }
    void setSeatPointsText(int seat, const kel::base::CStringUtf8& text);
    void setSeatPointsColor(int seat, scl::ColorWord colour);
    void setTableInsuranceText(const kel::base::CStringUtf8& text);
    // The pair of an id; an unknown id (or none at all) gives a default pair.
    const CChinesePointsTextsPair& chinesePointsTextsOf(int templateId) const;

    // Arrangement state.
    bool syncClientCards();
    bool syncArrangement(const CCardsSet& set);
    CCardsSet clientHand() const;
    std::vector<int> arrangementIndices() const;
    int placedCardCount() const;
    int handCardCount() const;
    void clearArrangement();
    bool hasPocketCards() const { return !pocketCards.empty(); }
    bool isArranged(int card) const;
    bool isFixedCard(int card) const;
    bool rowHasNewCards(int row) const;

    // Placing.
    bool placeCard(int card, int row);
    bool placeCardInFreeRow(int card);
    void unplaceCard(int card);
    void returnRowToPocket(int row);
    void discardPocketCards();
    void clearDiscardedCards() { discardedCards.clear(); }

    // Hit tests (-1: none).
    int rowAtPoint(const scl::CPoint& point) const;
    int arrangedCardAt(const scl::CPoint& point) const;
    int arrangedCardAt(const scl::CPoint& point, scl::CPosition& rect) const;
    int pocketCardAt(const scl::CPoint& point) const;
    int pocketCardAt(const scl::CPoint& point, scl::CPosition& rect) const;
    // The rectangle of row r of the arrangement block.
    scl::CPosition rowRect(int row) const;
    // The distance from one row's top to the next: a card's height and the gap for its name.
    int rowPitch(const scl::CImageMatrix& matrix) const;

    void setKeepDealtSlots(bool on);

    // Seen cards of the current game.
    bool collectSeenCards(int gameId);
    bool clearSeenCards();
    bool isCardSeen(int card) const;

    // Showdown: the card is in the seat's winning combination (255: any seat).
    bool isWinningCard(int card, int seat) const;

    int chineseLeavedCardsDisplayOption = 0;
    scl::CPosition cardsExpandChineseRect;
    scl::CPosition discardCardsChineseRect;
    int cardsExpandMaxWidth = 0;
    scl::CFontInfo chineseCombFont;
    scl::CFontInfo chineseP2pResultFont;
    scl::CFontInfo chineseWonResultFont;
    scl::CFontInfo chineseLostResultFont;
    scl::CPosition leavedCardsRect;
    scl::CPosition leavedCardsBackgroundRect;
    scl::CImageWithPoint leavedCardsBackgroundImage;
    scl::CImageWithPoint leavedCardsSuitBackgroundImage;
    scl::CImageMatrix leavedCardsMatrix;
    scl::CImageMatrix leavedCardsBackgroundMatrix;
    std::array<std::vector<int>, kRowCount> arrangedRows;
    std::vector<int> pocketCards;
    std::vector<int> dealtCards;
    std::vector<int> seenCards;
    std::vector<int> discardedCards;
    int seenCardsGameId = 0;
    bool keepDealtSlots = false;
    scl::CImage grid;
    scl::CImage opponentGrid;
    scl::CImage gridInactive;
    scl::CImage grid27;
    scl::CImage opponentGrid27;
    scl::CImage gridInactive27;
    scl::CImage combination;
    scl::CImage ownCombination;
    scl::CImage results1Opponent;
    scl::CImage results2Opponents;
    scl::CImage results3Opponents;
    scl::CSize chineseResultsMargin{0, 0};
    scl::CImageWithPoint insuranceBackgroundImage;
    scl::CGraphicsText insuranceLabel;
    scl::CGraphicsText insuranceValue;
    scl::CGraphicsText tableInsurance;
    std::unordered_map<int, CChinesePointsTextsPair> chinesePointsTexts;

    // The cards a row holds when full (front 3, middle and back 5).
    int rowCapacity(int row) const;

private:
    bool isChineseGame() const;
    const CClientGameStateBase& state() const;
    // The client's seat; raises std::out_of_range when the client is not seated.
    const CClientSeat& clientSeat() const;
    const CCardsSet& clientCardSet() const;
    std::vector<int> ungroupedCards(const CCardsSet& set) const;
    int rowOf(int card) const;
    void updateKeepDealtSlots();
    scl::CPoint rowBlockTopLeft(int height) const;
};

}  // namespace Zevaz::gui
