#pragma once

#include <functional>
#include <vector>

#include "protocol/cards/CardsSet.h"
#include "table/scene/TableGraphicsSceneBase.h"

namespace Zevaz::gui {

class CTableGraphicsData;

// The poker table's scene (also the replay window's): deals at quick-deal tables start at once,
// and board cards fly face down from the dealer and turn over in place. At Chinese-poker tables
// it draws every hand as three rows with their labels and points, the client's arrangement
// while the client places cards, the results boxes and the grid of cards not seen yet; at other
// tables the pot stacks and the insurance sum.
class CTableGraphicsScene : public CTableGraphicsSceneBase {
public:
    using CTableGraphicsSceneBase::CTableGraphicsSceneBase;
    ~CTableGraphicsScene() override;

    // Chinese-poker hands. Keys of a seat's row-card list: the row cards in drawing order,
    // then the open-face or pocket cards, the dragged card last; discards from kDiscardKey.
    static constexpr int kDiscardKey = 14;
    void drawChineseHand(int seat, const CCardsSet& cards);
    int drawChineseRows(int seat, const CCardsSet& cards);
    int drawOpenFaceCards(int seat, const std::vector<CardCode>& cards,
                          const scl::CPosition& position, int firstKey);
    void drawClientArrangement();
    int drawPocketCards(const std::vector<int>& cards, int firstKey);
    void drawDiscardedCards();
    // The seat's results box at the showdown; the grid of the cards the client has not seen.
    void updateChineseResults(int seat);
    void updateLeavedCards();
    void updateTableTexts() override;

protected:
    void clearScene() override;
    void updateSeatTexts(int seat, bool withTooltip) override;
    void setSeatOpacity(int seat, double opacity, double avatarOpacity, bool flag) override;
    bool isPotAreaVisible() const override;
    void updatePotTexts() override;
    void updateSeat(int seat, bool withTooltip) override;
    void updateSeatCards(int seat, bool withTooltip) override;
    bool isQuickDeal() const override;
    void refreshAll() override;
    void showSeat(bool isOwnSeat, int seat, const CSeatGraphicsData& seatLayout,
                  const CSeatPositions& seatBlock, const CSeatTemplate& seatTemplate,
                  const CSeatTemplateLook& look) override;
    void showEmptySeat(int seat, const CSeatGraphicsData& seatLayout,
                       const CSeatTemplate& seatTemplate, const CSeatTemplateLook& look) override;
    // At a marked showdown the cards outside the winning hands are dimmed and the winning
    // ones raised.
    int cardAlpha(int seat, int card) const override;
    bool isCardRaised(int seat, int card) const override;
    // Run-it-twice boards split where they differ (or wholly while the second is not dealt);
    // at a marked showdown winning cards are raised and the others dimmed.
    void layoutBoardCards(const scl::CPoint& origin, int cardWidth, int cardHeight,
                          const std::vector<std::int32_t>& cards,
                          const std::vector<std::int32_t>& other, bool secondBoard,
                          ItemList& items) override;

    bool isChineseGame() const;
    // The client folded and waits: the seat shows the client's cards of the current game.
    bool isClientWaitingWithoutCards(int seat) const;
    // The pointer rests on the client's seat and his pocket cards of the hand may show.
    bool isPeekingAt(int seat) const;
    void updateInsurance();
    void updatePotStacks();
    // Every Chinese-poker item of the seat: row cards, labels, points.
    void removeChineseHand(int seat);
    void removeRowCards(int seat, const std::function<bool(int key)>& drop);
    void removePointsBoxes(int seat);
    void showPointsBoxes(int seat, bool own);
    // The picture of a Chinese card from the seat's matrix; unknown codes show the back.
    scl::CImage chineseCardImage(int card, bool own) const;
    // The client arranges the seat's cards now (live window, the client's seat, to act).
    bool isClientArranging(int seat) const;

    CTableGraphicsData* poker() const;

    QGraphicsItem* m_leavedCardsBackgroundItem = nullptr;
    QGraphicsItem* m_leavedCardsSuitBackgroundItem = nullptr;
    CQtGraphicsCustomTextItem* m_tableInsuranceItem = nullptr;
    CQtGraphicsCustomTextItem* m_insuranceLabelItem = nullptr;
    CQtGraphicsCustomTextItem* m_insuranceValueItem = nullptr;
    QGraphicsItem* m_insuranceBackgroundItem = nullptr;
    QGraphicsItem* m_multiPotItem = nullptr;
    ItemMap m_leavedCardItems;
    ItemMap m_leavedCardBackgroundItems;
    ItemMap m_chineseResultItems;
    ItemMap m_seatGridItems;
    ItemMap m_runItTwiceItems;
    ItemListMap m_rowCombinationItems;
    ItemListMap m_rowCombinationTextItems;
    ItemListMap m_rowPointsItems;
    ItemListMap m_rowPointsTextItems;
    ItemListMap m_rowBonusItems;
    ItemListMap m_rowBonusTextItems;
    ItemMap m_extraPointsItems;
    TextMap m_extraPointsTextItems;
    TextMap m_pointsTextItems;
};

}  // namespace Zevaz::gui
