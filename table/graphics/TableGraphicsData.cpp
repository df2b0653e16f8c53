#include "table/graphics/TableGraphicsData.h"

#include "table/gamedata/GameDataHelperBase.h"

namespace Zevaz::gui {

CTableGraphicsDataBase::CTableGraphicsDataBase(CGameDataHelperBase* helper, bool replay)
    : gameData(helper),
      replayMode(replay),
      m_seatCount(helper ? static_cast<int>(helper->tableInfo.seats) : 0) {
    const auto n = static_cast<std::size_t>(m_seatCount);
    seats.resize(n);
    seatFrameImages.resize(n);
    seatFrameColors.resize(n, 0);
    winningCombinationSeats.resize(n, false);
    seatTemplates.reserve(8);
    balloonImages.reserve(8);
}

CTableGraphicsDataBase::~CTableGraphicsDataBase() = default;

void CTableGraphicsDataBase::copyStateFrom(const CTableGraphicsDataBase& previous) {
    seatRotation = previous.seatRotation;
    if (&previous != this)
        selectedCards = previous.selectedCards;
}

int CTableGraphicsDataBase::wrap(int index) const {
    if (index < 0)
        return index + m_seatCount;
    if (index >= m_seatCount)
        return index - m_seatCount;
    return index;
}

int CTableGraphicsDataBase::seatToPlace(int seat) const {
    return wrap(seat + seatRotation);
}

int CTableGraphicsDataBase::placeToSeat(int place) const {
    return wrap(place - seatRotation);
}

void CTableGraphicsDataBase::startCardDrag(int card, const scl::CPoint& point) {
    draggedCard = card;
    dragPoint = point;
    clearSelectedCards();
}

const CSeatTemplate& CTableGraphicsDataBase::seatTemplate(int id) const {
    static const CSeatTemplate kDefault;
    const auto it = seatTemplates.find(id);
    return it == seatTemplates.end() ? kDefault : it->second;
}

}  // namespace Zevaz::gui
