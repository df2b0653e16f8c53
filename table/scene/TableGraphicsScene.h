#pragma once

#include "table/scene/TableGraphicsSceneBase.h"

namespace Zevaz::gui {

// The poker table's scene (also the replay window's): deals at quick-deal tables start at once,
// and board cards fly face down from the dealer and turn over in place.
class CTableGraphicsScene : public CTableGraphicsSceneBase {
public:
    using CTableGraphicsSceneBase::CTableGraphicsSceneBase;

protected:
    bool isQuickDeal() const override;
    void animateCardsToTable(const CAnimationEvent& event) override;
    // At a marked showdown the cards outside the winning hands are dimmed and the winning
    // ones raised.
    int cardAlpha(int seat, int card) const override;
    bool isCardRaised(int seat, int card) const override;

private:
    void animateCardToBoard(int cardNumber, int boardNumber, const std::vector<std::int32_t>& cards,
                            std::size_t& index, bool secondBoard);
};

}  // namespace Zevaz::gui
