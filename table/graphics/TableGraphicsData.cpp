/*
 * Holds the picture state of a table and works out where its cards and chips go and which seats
 * look active. Data is indexed in two ways: seat records and chat messages by place in the layout,
 * and nicks, stacks, actions, frames and chip stacks by the game's seat number. seatRotation links
 * the two through seatToPlace and placeToSeat, so a change of rotation has to move what is stored
 * by place. The geometry and chip methods read the hand from gameData->drawingState, which must be
 * set before they are called. Chip stacks and seat frames are kept between updates and made anew
 * when the values they are compared by differ.
 */
#include "table/graphics/TableGraphicsData.h"

#include <QPainter>
#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "game/format/ILocalizedTexts.h"
#include "game/seats/Seat.h"
#include "table/gamedata/GameDataHelperBase.h"

namespace Zevaz::gui {

// A null helper gives a table of zero seats. The per-seat lists get their full length here, and
// the setters below write with at(), so an index outside the table throws instead of growing a
// list.
CTableGraphicsDataBase::CTableGraphicsDataBase(CGameDataHelperBase* helper, bool replay)
    : gameData(helper),
      replayMode(replay),
      m_seatCount(helper ? static_cast<int>(helper->tableInfo.seats) : 0) {
    const auto n = static_cast<std::size_t>(m_seatCount);
    seats.resize(n);
    seatFrameImages.resize(n);
    seatFrameColors.resize(n, 0);
    winningCombinationSeats.resize(n, false);
    seatNickTexts.resize(n);
    seatCombinationTexts.resize(n);
    seatStackTexts.resize(n);
    seatPointsTexts.resize(n);
    seatActions.resize(n);
    seatSittingOutTexts.resize(n);
    seatChatMessages.resize(n);
    seatInfoTexts.resize(n);
    seatTemplates.reserve(8);
    balloonImages.reserve(8);
}

CTableGraphicsDataBase::~CTableGraphicsDataBase() {
    clearChipStacks();
}

// The bet and ante lists become empty, not lists of null stacks; updateChipStacks then fills them
// again by appending in seat order.
void CTableGraphicsDataBase::clearChipStacks() {
    rakeStack.reset();
    potStacks.clear();
    multiPot.clearStacks();
    betStacks.clear();
    anteStacks.clear();
}

// Returns true when the click changed the selection. Only a client seat that was dealt in and
// holds cards reacts.
bool CTableGraphicsDataBase::toggleCardAt(const scl::CPoint& point, int maxSelected) {
    const CClientGameStateBase& state = *gameData->drawingState;
    const CClientSeat& seat = state.clientSeat();
    const auto& cards = seat.cards.cards();
    if (!(seat.flags & seat_flags::kDealt) || cards.empty())
        return false;
    const int client = static_cast<int>(state.clientIdx);
    // The card drawn on top (the later one) wins.
    for (int i = static_cast<int>(cards.size()) - 1; i >= 0; --i) {
        if (!cardRect(i, client).contains(point))
            continue;
        const int card = cards[static_cast<std::size_t>(i)];
        // Deselecting is tried before the limit is checked, so a full selection can still be
        // reduced. At the limit an unselected card ends the search: the cards lying under it are
        // not tried.
        if (deselectCard(card))
            return true;
        if (selectedCardCount() >= maxSelected)
            return false;
        selectCard(card);
        return true;
    }
    return false;
}

// The rotation is taken over as it is; unlike turnSeats, this does not move the chat messages or
// marks of this object to new places.
void CTableGraphicsDataBase::copyStateFrom(const CTableGraphicsDataBase& previous) {
    seatRotation = previous.seatRotation;
    if (&previous != this)
        selectedCards = previous.selectedCards;
}

// Chat messages and animation marks are stored by place but belong to a seat. They are first
// gathered by seat under the old rotation and then laid out under the new one. With 6 seats and a
// turn from 0 to 2, the message of seat 5 goes from place 5 to place 1.
void CTableGraphicsDataBase::turnSeats(int rotation) {
    if (rotation == seatRotation)
        return;
    std::vector<CStringUtf8> bySeat(seatChatMessages.size());
    for (std::size_t place = 0; place < seatChatMessages.size(); ++place) {
        const int seat = placeToSeat(static_cast<int>(place));
        if (seat >= 0 && static_cast<std::size_t>(seat) < bySeat.size())
            bySeat[static_cast<std::size_t>(seat)] = std::move(seatChatMessages[place]);
    }
    // The room's highlight and turn mark name a seat: they go along with it to its new place.
    std::vector<std::pair<bool, bool>> marks(seats.size());
    for (std::size_t place = 0; place < seats.size(); ++place) {
        const int seat = placeToSeat(static_cast<int>(place));
        if (seat >= 0 && static_cast<std::size_t>(seat) < marks.size())
            marks[static_cast<std::size_t>(seat)] = {seats[place].animationMarkA,
                                                     seats[place].animationMarkB};
    }
    // The rotation must change exactly here: the loops above need the old value in placeToSeat,
    // and the loops below need the new one in seatToPlace.
    seatRotation = rotation;
    for (std::size_t seat = 0; seat < bySeat.size(); ++seat) {
        const int place = seatToPlace(static_cast<int>(seat));
        if (place >= 0 && static_cast<std::size_t>(place) < seatChatMessages.size())
            seatChatMessages[static_cast<std::size_t>(place)] = std::move(bySeat[seat]);
    }
    for (std::size_t seat = 0; seat < marks.size(); ++seat) {
        const int place = seatToPlace(static_cast<int>(seat));
        if (place >= 0 && static_cast<std::size_t>(place) < seats.size())
            std::tie(seats[static_cast<std::size_t>(place)].animationMarkA,
                     seats[static_cast<std::size_t>(place)].animationMarkB) = marks[seat];
    }
}

// Corrects by one round at most, so the index must lie from -m_seatCount to 2 * m_seatCount - 1.
// With 9 seats, -2 becomes 7 and 10 becomes 1. Callers keep to this while the rotation is no
// larger than the seat count in either direction.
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

// The inverse of seatToPlace: with 6 seats and rotation 2, seat 5 is at place wrap(7) = 1, and
// place 1 leads back to wrap(-1) = 5.
int CTableGraphicsDataBase::placeToSeat(int place) const {
    return wrap(place - seatRotation);
}

// Clearing the selection also means that cardRect no longer lifts a card by the selection ledge
// once the drag has begun.
void CTableGraphicsDataBase::startCardDrag(int card, const scl::CPoint& point) {
    draggedCard = card;
    dragPoint = point;
    clearSelectedCards();
}

// An unknown id gives a shared default template, so callers can use the result without a check.
// The default is static because a reference to it is returned.
const CSeatTemplate& CTableGraphicsDataBase::seatTemplate(int id) const {
    static const CSeatTemplate kDefault;
    const auto it = seatTemplates.find(id);
    return it == seatTemplates.end() ? kDefault : it->second;
}

}  // namespace Zevaz::gui

namespace Zevaz::gui {

using kel::base::CStringUtf8;

namespace {

// The smallest int, written as a subtraction because 2147483648 does not fit an int literal. In
// both coordinates of an ante position it means that the seat has no place for antes.
constexpr int kNoPlaceCoordinate = -2147483647 - 1;

// Both kNoSeat and 255 in clientIdx mean that the client has no seat, and then no seat is its own.
bool isOwnSeat(const CClientGameStateBase& state, int seat) {
    return state.clientIdx != kNoSeat && state.clientIdx != 255 &&
           static_cast<std::uint32_t>(seat) == state.clientIdx;
}

// The loop stops at the terminating zero before comparing it, so a letter of 0 matches nothing.
bool isLetterOf(std::int32_t letter, const char* letters) {
    for (const char* p = letters; *p; ++p)
        if (letter == *p)
            return true;
    return false;
}

// Card faces come either from one matrix or as separate images; in the second case the first
// image's size stands for all of them.
int faceCellWidth(const CTableGraphicsDataBase& data) {
    return data.cardFacesMatrix.isEmpty() ? data.cardFaceImages[0][0].width()
                                          : data.cardFacesMatrix.cellWidth();
}

int faceCellHeight(const CTableGraphicsDataBase& data) {
    return data.cardFacesMatrix.isEmpty() ? data.cardFaceImages[0][0].height()
                                          : data.cardFacesMatrix.cellHeight();
}

}  // namespace

// The argument is a seat number, not a place. Negative results turn into huge indexes in the cast,
// so at() throws for them as well.
const CSeatGraphicsData& CTableGraphicsDataBase::seatRecord(int seat) const {
    return seats.at(static_cast<std::size_t>(seatToPlace(seat)));
}

CSeatGraphicsData& CTableGraphicsDataBase::seatRecord(int seat) {
    return seats.at(static_cast<std::size_t>(seatToPlace(seat)));
}

// The rectangle of one face-up card, used for hit tests in toggleCardAt. An index without a card
// gives a default position.
scl::CPosition CTableGraphicsDataBase::cardRect(int cardIndex, int seat) const {
    const CClientGameStateBase& state = *gameData->drawingState;
    const auto& cards = state.seats.at(static_cast<std::size_t>(seat)).cards.cards();
    if (cardIndex < 0 || static_cast<std::size_t>(cardIndex) >= cards.size())
        return scl::CPosition();
    const bool own = isOwnSeat(state, seat);
    const CSeatGraphicsData& record = seatRecord(seat);
    const scl::CPosition& base =
        own ? record.ownPositions.shownCardsRect : record.positions.shownCardsRect;
    const scl::CImageMatrix& matrix = own ? ownCardsMatrix : seatCardsMatrix;
    const int w = matrix.cellWidth();
    const int h = matrix.cellHeight();
    const int dx = own ? cardParams.ownUpCardSpace : cardParams.upCardSpace;
    const int dy = own ? cardParams.ownUpCardSpaceV : cardParams.upCardSpaceV;
    const int n = static_cast<int>(cards.size());
    // The height spans the whole hand, from the top of the first card to the bottom of the last.
    // Three cards 20 apart with a cell height of 80 give 2 * 20 + 80 = 120, or 60 when the full
    // height is not drawn.
    int height = (n - 1) * dy + h;
    if (!cardParams.drawFullHeight)
        height /= 2;
    scl::CPosition rect(base.left() + cardIndex * dx, base.top() + cardIndex * dy, w, height);
    // A selected card moves up by the ledge, and its height is limited to one cell: 120 from the
    // example above becomes 80, while 60 stays 60.
    if (isCardSelected(cards[static_cast<std::size_t>(cardIndex)])) {
        rect.y -= cardParams.selectedCardsLedge;
        rect.h = std::min(height, h);
    }
    return rect;
}

// Sets only the width and height of rect and leaves its position alone. Four cards 15 apart with a
// cell width of 60 are 3 * 15 + 60 = 105 wide. The halving matches the one in cardRect.
void CTableGraphicsDataBase::handSize(int cardCount, int seat, scl::CPosition& rect) const {
    const bool own = isOwnSeat(*gameData->drawingState, seat);
    const scl::CImageMatrix& matrix = own ? ownCardsMatrix : seatCardsMatrix;
    const int dx = own ? cardParams.ownUpCardSpace : cardParams.upCardSpace;
    const int dy = own ? cardParams.ownUpCardSpaceV : cardParams.upCardSpaceV;
    rect.w = (cardCount - 1) * dx + matrix.cellWidth();
    rect.h = (cardCount - 1) * dy + matrix.cellHeight();
    if (!cardParams.drawFullHeight)
        rect.h /= 2;
}

// The table's own card back is used only when both options are on; otherwise the back is the cell
// in the last column of the seat cards matrix.
scl::CImage CTableGraphicsDataBase::hiddenCardImage() const {
    if (cardParams.divideHidden && cardParams.useTableHiddenCard)
        return cardBackImage;
    return seatCardsMatrix.cellAt(seatCardsMatrix.columns() - 1, 0);
}

// The point where a card of the seat's hand lies, counted from the left edge of the hand. The
// hand's size is worked out first, because it goes into the rectangle before its top left corner
// is read.
scl::CPoint CTableGraphicsDataBase::dealtCardPoint(int seat, int cardIndex) const {
    const CClientGameStateBase& state = *gameData->drawingState;
    const bool own = isOwnSeat(state, seat);
    const CSeatGraphicsData& record = seatRecord(seat);
    scl::CPosition rect = own ? record.ownPositions.cardsRect : record.positions.cardsRect;
    const auto& cards = state.seats.at(static_cast<std::size_t>(seat)).cards.cards();
    const scl::CImage hidden = hiddenCardImage();
    int width = 0;
    int height = 0;
    // In these games, with this option or with an empty hand, the size of a single hidden card
    // stands for the whole hand.
    if (isLetterOf(gameData->tableInfo.GT, "NFUILM") || cardParams.studCardsAtShownPos ||
        cards.empty()) {
        width = hidden.width();
        height = hidden.height();
    } else {
        const int upSpace = own ? cardParams.ownUpCardSpace : cardParams.upCardSpace;
        // A card of -1 lies face down and adds the down-card step. Face-up cards add their own
        // step only when hidden cards are not divided from them.
        for (const int card : cards) {
            if (card == -1)
                width += cardParams.downCardSpace;
            else if (!cardParams.divideHidden)
                width += upSpace;
        }
        if (cards.back() == -1) {
            width += hidden.width();
            height += hidden.height();
        } else if (cardParams.divideHidden) {
            width += faceCellWidth(*this);
            height += faceCellHeight(*this);
        }
    }
    rect.w = width;
    rect.h = height;
    scl::CPoint point = rect.topLeft();
    // Falls back from the down-card step to the board step and then to 8, so the step is always
    // positive and cards with different indexes do not land on one point.
    const int step = cardParams.downCardSpace > 0    ? cardParams.downCardSpace
                     : cardParams.tableCardSpace > 0 ? cardParams.tableCardSpace
                                                     : 8;
    point.x += cardIndex * step;
    return point;
}

// Here offset counts on from the cards already on the chosen board: 0 is the place of the next
// card to come.
scl::CPoint CTableGraphicsDataBase::boardCardPoint(int offset, bool secondBoard) const {
    const int w = faceCellWidth(*this);
    const int gap = cardParams.tableCardSpace;
    const int c = gameData->gameParameters.boardCards;
    // The row is centred for the full number of board cards, not for those dealt so far, so cards
    // stay put as more arrive. With 5 cards of width 50 and a gap of 4 the span is 266, and the
    // row starts 133 left of boardCardsPoint. The third card (k = 2) then starts 108 further on,
    // 25 left of the point.
    const unsigned span = static_cast<unsigned>(w * c + gap * (c - 1));
    int x = boardCardsPoint.x - static_cast<int>(span / 2);
    const CDesk& desk = gameData->drawingState->desk;
    const int k =
        offset + static_cast<int>(secondBoard ? desk.secondCards.size() : desk.cards.size());
    x += k * (w + gap);
    return {x, boardCardsPoint.y};
}

bool CTableGraphicsDataBase::marksCombination() const {
    return cardParams.markCombination && gameData->hasCardsInPlay();
}

// Normally one seat acts, the active one. In game type 'N' with table state 1 several can act at
// once: those dealt in, not folded and with their rows not yet arranged.
bool CTableGraphicsDataBase::isSeatActing(const CClientGameStateBase& state, int seat) const {
    if (static_cast<std::uint32_t>(seat) == state.activeIdx)
        return true;
    if (gameData->tableInfo.GT != 'N' || state.tableState != 1)
        return false;
    const std::uint32_t flags = state.seats.at(static_cast<std::size_t>(seat)).flags;
    return (flags & seat_flags::kDealt) && !(flags & seat_flags::kFolded) &&
           !(flags & seat_flags::kRowsArranged);
}

// There are two separate reasons for a highlight. A seat still in the hand is lit while it acts
// and activeSeatBlinkOn is set; animationMarkA lights a seat whatever the blink state, but only if
// its template has a highlighted image to draw.
bool CTableGraphicsDataBase::isSeatHighlighted(const CClientGameStateBase& state, int seat) const {
    const std::uint32_t flags = state.seats.at(static_cast<std::size_t>(seat)).flags;
    if ((flags & seat_flags::kDealt) && !(flags & seat_flags::kFolded) && activeSeatBlinkOn &&
        isSeatActing(state, seat))
        return true;
    const CSeatGraphicsData& record = seatRecord(seat);
    if (!record.animationMarkA)
        return false;
    const CSeatTemplate& look = seatTemplate(record.playerId);
    const CSeatTemplateLook& own = isOwnSeat(state, seat) ? look.ownLook : look.othersLook;
    return !own.activeHighlightedImage.isNull();
}

// Unlike the highlight, the turn mark does not depend on activeSeatBlinkOn, so it stays steady
// while the seat blinks.
bool CTableGraphicsDataBase::showsTurnMark(const CClientGameStateBase& state, int seat) const {
    return isSeatActing(state, seat) || seatRecord(seat).animationMarkB;
}

void CTableGraphicsDataBase::updateSeatFrame(int seat, scl::ColorWord colour) {
    const auto s = static_cast<std::size_t>(seat);
    scl::CImage& frame = seatFrameImages.at(s);
    // Painting is skipped when the frame already has this colour. The template is not compared, so
    // a frame stays as it is until the colour changes or the image becomes null. The null test
    // also lets the first call through, since the stored colours start at 0.
    if (seatFrameColors.at(s) == colour && !frame.isNull())
        return;
    seatFrameColors[s] = colour;
    const CSeatTemplate& look = seatTemplate(seatRecord(seat).playerId);
    // Colour 0 means no colour of its own: the seat gets the template's default frame, with no
    // painting.
    if (colour == 0) {
        frame = look.frameDefaultImage;
        return;
    }
    frame = look.frameColoredImage;
    QPixmap* pixmap = frame.editablePixmap();
    if (!pixmap || pixmap->isNull())
        return;
    QPainter painter(pixmap);
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // SourceIn replaces the picture's colours with the brush but keeps its transparency, so the
    // frame image serves as a stencil.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // The colour word keeps red in its low byte.
    painter.setBrush(QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                            static_cast<int>((colour >> 16) & 0xFF),
                            static_cast<int>((colour >> 24) & 0xFF)));
    // The top byte is the alpha: 0xFF0000FF fills with opaque red, while 0x000000FF would leave
    // the frame fully transparent.
    painter.drawRect(pixmap->rect());
    if (!look.frameShadowImage.isNull()) {
        // SourceAtop draws the shadow only where the frame has pixels and leaves the frame's
        // outline unchanged. It must come after the fill, which would otherwise paint over it.
        painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        look.frameShadowImage.paint(painter);
    }
}

// Both position sets are cleared because each carries its own avatar image, and which one is used
// depends on whether the seat is the client's.
void CTableGraphicsDataBase::clearSeatAvatar(int seat) {
    CSeatGraphicsData& record = seatRecord(seat);
    record.positions.avatarImage = scl::CImageWithPoint();
    record.ownPositions.avatarImage = scl::CImageWithPoint();
}

std::unique_ptr<CChipStack> CTableGraphicsDataBase::makeChipStack(std::int64_t amount,
                                                                  const CChipKind& kind,
                                                                  int placement) const {
    // The table's chip metrics go into a copy, so the kind passed in, which serves many stacks,
    // stays unchanged.
    CChipKind withParams = kind;
    withParams.metrics = chipParams;
    const CTableInfoPermanent& table = gameData->tableInfo;
    return std::make_unique<CChipStack>(
        amount, table.MT, table.smallBlind, 0,
        formatTableAmount(amount, table, gameData->currentBigBlind(), true,
                          gameData->convertFundsToBB),
        withParams, displayBetAmounts, placement, true);
}

// Tells whether a stack can stay as it is; a null stack never can. The formatted text, the chip
// metrics and the placement are not compared, so a change in those alone takes effect through
// updateChipStacks(true).
bool CTableGraphicsDataBase::keepsChipStack(const CChipStack* stack, std::int64_t amount) const {
    const CTableInfoPermanent& table = gameData->tableInfo;
    // A stack drawn without chips must show its text even when bet amounts are hidden, or nothing
    // of it would be seen.
    return stack && stack->amount == amount && stack->moneyType == table.MT &&
           stack->moneyInfoA == table.smallBlind &&
           stack->showText == (displayBetAmounts || !stack->drawChips);
}

// Brings the rake, pots, bets and antes in line with the drawing state. Stacks that keepsChipStack
// accepts are left in place; with rebuild set, all are dropped and made again.
void CTableGraphicsDataBase::updateChipStacks(bool rebuild) {
    if (rebuild)
        clearChipStacks();
    const CClientGameStateBase& state = *gameData->drawingState;
    if (rebuild || !keepsChipStack(rakeStack.get(), state.desk.rake))
        rakeStack = makeChipStack(state.desk.rake, rakeChips, rakeTextPlacement);
    updatePotStacks(rebuild);
    const bool separateAntes =
        isLetterOf(gameData->tableInfo.GT, "12346BCDEGHJKOPQXY") && gameData->tableInfo.tour == 0;
    for (std::size_t m = 0; m < state.seats.size(); ++m) {
        const CClientSeat& seat = state.seats[m];
        const bool own = isOwnSeat(state, static_cast<int>(m));
        const CSeatGraphicsData& record = seatRecord(static_cast<int>(m));
        const CSeatPositions& where = own ? record.ownPositions : record.positions;
        std::int64_t amount = seat.bet;
        // With no place for antes, the seat's ante is drawn as part of its bet: a bet of 100 and
        // an ante of 10 give one stack of 110, and the ante stack below gets 0.
        if (separateAntes && where.anteChipsRect.x == kNoPlaceCoordinate &&
            where.anteChipsRect.y == kNoPlaceCoordinate)
            amount += seat.ante;
        // The index in this list is the seat number. Seats are visited in order, so an appended
        // stack always lands at index m.
        if (m < betStacks.size()) {
            if (rebuild || !keepsChipStack(betStacks[m].get(), amount))
                betStacks[m] = makeChipStack(amount, betChips, where.chipsTextPlacement);
        } else {
            betStacks.push_back(makeChipStack(amount, betChips, where.chipsTextPlacement));
        }
        if (!separateAntes)
            continue;
        // A seat whose ante merged into its bet keeps an empty ante stack, so that the list
        // stays indexed by seat.
        const std::int64_t ante = amount == seat.bet ? seat.ante : 0;
        if (m < anteStacks.size()) {
            if (rebuild || !keepsChipStack(anteStacks[m].get(), ante))
                anteStacks[m] = makeChipStack(ante, anteChips, where.anteChipsTextPlacement);
        } else {
            anteStacks.push_back(makeChipStack(ante, anteChips, where.anteChipsTextPlacement));
        }
    }
    // Ante stacks left from a time when antes were drawn apart would otherwise stay in the list.
    if (!separateAntes)
        anteStacks.clear();
}

// The two lists run in parallel by pot index, so they must grow together.
void CTableGraphicsDataBase::addPot(const scl::CPosition& rect, int placement) {
    potRects.push_back(rect);
    potTextPlacements.push_back(placement);
}

// Only the key is stored; the text is looked up at each call, in whatever texts the caller passes.
CStringUtf8 CTableGraphicsDataBase::allInText(const ILocalizedTexts& skinTexts) const {
    return skinTexts.getString(allInTextKey);
}

CStringUtf8 CTableGraphicsDataBase::noCashText(const ILocalizedTexts& skinTexts) const {
    return skinTexts.getString(noCashTextKey);
}

void CTableGraphicsDataBase::setPotValue(std::int64_t amount) {
    potValue.setText(formatTableAmount(amount, gameData->tableInfo, gameData->currentBigBlind(),
                                       true, gameData->convertFundsToBB));
}

bool isPlacedText(const scl::CGraphicsText& element) {
    // The loader gives an element the skin lacks the position -1, -1, -1, -1; the element
    // fits its own size to its text, so the position as set is what tells.
    const scl::CPosition& p = element.originalPosition();
    // A size of 0 still counts as placed; only a negative width or height rules the element out.
    return p.w >= 0 && p.h >= 0;
}

// An element without a place keeps the text it had.
static void setPlacedText(scl::CGraphicsText& element, const CStringUtf8& text) {
    if (isPlacedText(element))
        element.setText(text);
}

void CTableGraphicsDataBase::setTableStakesText(const CStringUtf8& text) {
    setPlacedText(tableStakes, text);
}
void CTableGraphicsDataBase::setTableNameText(const CStringUtf8& text) {
    setPlacedText(tableName, text);
}
void CTableGraphicsDataBase::setTableInfoText(const CStringUtf8& text) {
    setPlacedText(tableInfo, text);
}
void CTableGraphicsDataBase::setTableInfoTournamentText(const CStringUtf8& text) {
    setPlacedText(tableInfoTournament, text);
}
void CTableGraphicsDataBase::setTableRestrictionText(const CStringUtf8& text) {
    setPlacedText(tableRestriction, text);
}
// The plain and the tournament element are checked separately, so a skin may place either one,
// both or neither.
void CTableGraphicsDataBase::setTableGameTypeText(const CStringUtf8& text) {
    setPlacedText(tableGameType, text);
    setPlacedText(tableGameTypeTournament, text);
}

void CTableGraphicsDataBase::setSeatNickText(int seat, const CStringUtf8& text) {
    seatNickTexts.at(static_cast<std::size_t>(seat)) = text;
}
void CTableGraphicsDataBase::setSeatCombinationText(int seat, const CStringUtf8& text) {
    seatCombinationTexts.at(static_cast<std::size_t>(seat)) = text;
}
void CTableGraphicsDataBase::setSeatStackText(int seat, const CStringUtf8& text) {
    seatStackTexts.at(static_cast<std::size_t>(seat)).text = text;
}
void CTableGraphicsDataBase::setSeatStackColor(int seat, scl::ColorWord colour) {
    seatStackTexts.at(static_cast<std::size_t>(seat)).color = colour;
}
// A non-empty action text replaces the seat's sitting-out text. An empty one, which removes the
// action, leaves the sitting-out text alone.
void CTableGraphicsDataBase::setSeatAction(int seat, int action, const CStringUtf8& text) {
    CSeatActionText& entry = seatActions.at(static_cast<std::size_t>(seat));
    entry.action = action;
    entry.text = text;
    if (!text.isEmpty())
        seatSittingOutTexts.at(static_cast<std::size_t>(seat)).clear();
}
void CTableGraphicsDataBase::setSeatSittingOutText(int seat, const CStringUtf8& text) {
    seatSittingOutTexts.at(static_cast<std::size_t>(seat)) = text;
}
// Takes a place, not a seat, unlike the setters above; turnSeats later moves the message along
// with its seat.
void CTableGraphicsDataBase::setSeatChatMessage(int place, const CStringUtf8& text) {
    seatChatMessages.at(static_cast<std::size_t>(place)) = text;
}
// The row comes first in the arguments, but the list is indexed by place and then by row; both are
// range checked.
void CTableGraphicsDataBase::setSeatInfoText(int row, int place, const CStringUtf8& text) {
    seatInfoTexts.at(static_cast<std::size_t>(place)).at(static_cast<std::size_t>(row)).text = text;
}
void CTableGraphicsDataBase::setDealerChatText(const CStringUtf8& text) {
    dealerChatText = text;
}

// Switching off also forgets the winning seats and the combination kind, so switching on again
// starts with no seat marked.
void CTableGraphicsDataBase::setCombinationBarsEnabled(bool on) {
    combinationBarsEnabled = on;
    if (!on) {
        std::fill(winningCombinationSeats.begin(), winningCombinationSeats.end(), false);
        combinationKind = 0;
    }
}

void CTableGraphicsDataBase::setWinningCombinationSeat(int seat, bool on) {
    winningCombinationSeats.at(static_cast<std::size_t>(seat)) = on;
}

}  // namespace Zevaz::gui
