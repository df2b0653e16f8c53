/*
 * Gives a seat's card and chip positions their default anchoring and answers chat popup lookups by
 * index, with a far-off point for an index past the end.
 */
#include "table/graphics/SeatGraphicsData.h"

namespace Zevaz::gui {

namespace {

const CPosition kOffTable(-1000, -1000, 0, 0);

CPosition centred() {
    CPosition p;
    p.hAnchor = 1;
    return p;
}

}  // namespace

CSeatPositions::CSeatPositions()
    : cardsRect(centred()),
      shownCardsRect(centred()),
      chipsRect(centred()),
      anteChipsRect(centred()),
      balloonRects(8) {
    balloonRects.max_load_factor(1.0f);
}

// The sized constructor delegates here, so both start with six stat rectangles that can be indexed
// at once.
CSeatGraphicsData::CSeatGraphicsData() : openFaceCardsRect(centred()), statRects(6) {}

CSeatGraphicsData::CSeatGraphicsData(int px, int py, int pw, int ph) : CSeatGraphicsData() {
    x = px;
    y = py;
    w = pw;
    h = ph;
}

CPosition CSeatGraphicsData::chatTextPopupRect(std::size_t index) const {
    return index < chatTextPopupRects.size() ? chatTextPopupRects[index] : kOffTable;
}

CPosition CSeatGraphicsData::chatImagePopupRect(std::size_t index) const {
    return index < chatImagePopupRects.size() ? chatImagePopupRects[index] : kOffTable;
}

}  // namespace Zevaz::gui
