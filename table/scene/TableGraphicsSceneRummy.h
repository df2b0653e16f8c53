#pragma once

#include "table/scene/TableGraphicsSceneBase.h"

namespace Zevaz {
class CRummyClientGameState;
}  // namespace Zevaz

namespace Zevaz::gui {

class CTableGraphicsDataRummy;

// The rummy table's scene: the closed and open decks, the wild joker across the table, the
// finish slot and the client's hand in its groups, with the new-group slot while a card is
// dragged. Deals start at once.
class CTableGraphicsSceneRummy : public CTableGraphicsSceneBase {
public:
    CTableGraphicsSceneRummy(CTableGraphicsDataRummy* data, const ILocalizedTexts* skinTexts,
                             ITableGraphicsSceneEvents* events, const cdm::CTablesStore* tables);
    ~CTableGraphicsSceneRummy() override;

    // The client's hand where the graphics data laid it out; after every sort, drag and drop.
    void drawClientCards();
    // The decks, the wild joker and the finish slot as the drawn state has them.
    void updateTableCards();
    // The picture of a card at this table; wild cards carry the joker mask where the table
    // marks them.
    scl::CImage rummyCardImage(int card) const;

protected:
    void clearScene() override;
    bool isQuickDeal() const override { return true; }
    void refreshAll() override;
    // Rummy settles points, not a pot: the pot's place shows only while the hand holds one.
    bool isPotAreaVisible() const override;
    void updatePotTexts() override;
    // The client's hand is drawn in its groups by drawClientCards, not as seat cards.
    void updateSeatCards(int seat, bool withTooltip) override;
    // Jokers (52..55) are cards of this game.
    bool isDrawableCard(int code) const override { return code >= 0 && code < 56; }

    void updateOpenedDeckLabel(const CRummyClientGameState& state);

    CTableGraphicsDataRummy* m_rummy;
    QGraphicsItem* m_openDeckItem = nullptr;
    QGraphicsItem* m_closedDeckItem = nullptr;
    QGraphicsItem* m_wildJokerItem = nullptr;
    QGraphicsItem* m_finishSlotItem = nullptr;
    QGraphicsItem* m_newGroupSlotItem = nullptr;
    CQtGraphicsCustomTextItem* m_finishSlotLabelItem = nullptr;
    CQtGraphicsCustomTextItem* m_openedDeckLabelItem = nullptr;
    CQtGraphicsCustomTextItem* m_newGroupSlotLabelItem = nullptr;
    ItemList m_clientCardItems;
};

}  // namespace Zevaz::gui
