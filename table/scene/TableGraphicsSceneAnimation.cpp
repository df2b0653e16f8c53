// The animation batch of one event and the builders that fill it.
#include <QEasingCurve>
#include <QGraphicsRotation>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "base/logging/Logger.h"
#include "base/system/SteadyClock.h"
#include "game/format/ILocalizedTexts.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameStateBase.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/scene/TableGraphicsSceneBase.h"

namespace Zevaz::gui {

namespace {

// Kept as an int because addMoveAnimation and addFlyingImage take the easing as an int and cast it
// back to QEasingCurve::Type.
constexpr int kOutSine = QEasingCurve::OutSine;

kel::base::logging::CLogger s_log("Client.TableSceneBase");

// A turn about the item's vertical axis through its centre, owned by owner.
QGraphicsRotation* addTurn(QGraphicsItem* item, QObject* owner, double startAngle) {
    auto* rotation = new QGraphicsRotation(owner);
    rotation->setAxis(Qt::YAxis);
    rotation->setOrigin(QVector3D(item->boundingRect().center()));
    rotation->setAngle(startAngle);
    // Appended to the transformations the item already has, as setTransformations replaces the
    // whole list.
    QList<QGraphicsTransform*> transforms = item->transformations();
    transforms.append(rotation);
    item->setTransformations(transforms);
    return rotation;
}

// One half of a card's turn, 50 ms long. animateCardToBoard chains two of them: the back goes from
// 0 to 90 degrees, the face from 270 to 360.
QPropertyAnimation* turnAnimation(QGraphicsRotation* rotation, double from, double to) {
    auto* animation = new QPropertyAnimation(rotation, "angle");
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(50);
    animation->setEasingCurve(QEasingCurve::OutSine);
    return animation;
}

bool isPause(QAbstractAnimation* animation) {
    return dynamic_cast<QPauseAnimation*>(animation) != nullptr;
}

// The entries of a multi-entry event: the event's own fields first, then extraValues in
// groups of perEntry values.
std::vector<std::vector<std::int64_t>> entries(const CAnimationEvent& event,
                                               std::vector<std::int64_t> first,
                                               std::size_t perEntry) {
    // perEntry must be above zero or the loop never ends. An incomplete group at the end is
    // ignored: with perEntry 3 and seven extra values the result is the first entry plus two more,
    // and the seventh value is dropped.
    std::vector<std::vector<std::int64_t>> out{std::move(first)};
    const std::vector<std::int64_t>& extra = event.extraValues;
    for (std::size_t i = 0; i + perEntry <= extra.size(); i += perEntry)
        out.emplace_back(extra.begin() + static_cast<std::ptrdiff_t>(i),
                         extra.begin() + static_cast<std::ptrdiff_t>(i + perEntry));
    return out;
}

}  // namespace

// Builds and starts the batch of one event. While a batch exists a new event is ignored, so the
// caller has to wait for onAnimationGroupFinished or call stopAnimation first. The builders only
// add children to m_animationGroup and pictures to m_transientItems; nothing moves until the group
// is started at the end or by the start timer.
void CTableGraphicsSceneBase::playAnimations(const CAnimationEvent& event) {
    if (m_animationGroup || !m_graphicsScene)
        return;
    m_animationGroup = new CQtCustomAnimationGroup(this);
    // Every type that animates (and the win) first shows the step's state.
    static const std::set<std::int32_t> refreshed = {
        anim::kCardToPlayer, anim::kCardToTable, anim::kBetsToPot,   anim::kChangeDealer,
        anim::kChangeActive, anim::kPotToPlayer, anim::kPlayerWin,   anim::kSingleBetToPot,
        anim::kPotToCash,    anim::kPause,       anim::kBetToWinner, anim::kAnteToPot,
        anim::kCardToWidow};
    // The refresh comes before the builders because several of them move items that are already
    // drawn, such as bet stacks, and read their present positions as starting points. kPlayerWin
    // has no case below, so the refresh is all it does here.
    if (refreshed.count(event.type))
        refresh(m_data->gameData && m_data->gameData->replayMode);
    // The same event fields carry different things per type. action, for example, is the pot for
    // bets and antes, the board for a table card and the receiving seat for kBetToWinner.
    switch (event.type) {
        case anim::kCardToPlayer:
            animateCardsToPlayers(event);
            break;
        case anim::kCardToTable:
            animateCardsToTable(event);
            break;
        case anim::kBetsToPot:
            animateBetsToPot(event);
            break;
        case anim::kCardToWidow:
            animateCardsToWidow(event);
            break;
        case anim::kChangeDealer:
            animateDealerButton();
            break;
        case anim::kChangeActive:
            animateActiveSeat(event);
            break;
        case anim::kPotToPlayer:
            animatePotsToPlayers(event);
            break;
        case anim::kSingleBetToPot:
            if (event.seatIdx < static_cast<std::uint32_t>(seatCount()))
                animateBetToPot(static_cast<int>(event.seatIdx), event.funds, event.action);
            break;
        case anim::kPotToCash:
            // m_hideRake may be unset, which counts as not hiding. When it answers true nothing is
            // added and the batch ends as an empty one.
            if (!(m_hideRake && m_hideRake()))
                addPause(250);
            break;
        case anim::kPause:
            // A server-given pause never holds the table longer than the bound.
            addPause(static_cast<int>(std::clamp<std::int64_t>(event.funds, 0, kMaxPauseMs)));
            break;
        case anim::kBetToWinner:
            animateBetsToWinner(event);
            break;
        case anim::kAnteToPot:
            animateAntesToPot(event);
            break;
        default:
            break;
    }
    // An empty batch is dropped on the spot. m_animating was never set, so the listener gets no
    // onAnimationGroupFinished for such an event. m_startAtOnce is cleared too, since a quick deal
    // sets it even when every seat was skipped, and it would otherwise leak into the next batch.
    if (m_animationGroup->animationCount() == 0) {
        delete m_animationGroup;
        m_animationGroup = nullptr;
        dropTransientItems();
        m_startAtOnce = false;
        return;
    }
    m_animating = true;
    m_animatingSinceMs = steadyNowMs();
    // Has to run after the builders and before the start, as it takes all children out of the
    // group and puts them back in another order.
    regroupAroundPauses();
    // Id 1 is what onTimer recognises as the start delay. At an immediate start the timer object
    // is created but not started.
    m_startTimer = std::make_unique<scl::CTimer>(this, 1);
    if (m_startAtOnce)
        m_animationGroup->start(QAbstractAnimation::KeepWhenStopped);
    else
        m_startTimer->start(kStartDelayMs, false);
}

// Counted from the moment the batch was built, so the start delay is included. Zero while nothing
// is animating.
std::int64_t CTableGraphicsSceneBase::animatingForMs() const {
    return m_animating ? steadyNowMs() - m_animatingSinceMs : 0;
}

// Turns a flat batch into steps, so that what was added after a pause waits for it. With children
// A, B, pause, C the group ends up holding one sequence: A and B together, then the pause, then C.
// A batch without a pause, or with a single child, is left as it is.
void CTableGraphicsSceneBase::regroupAroundPauses() {
    CQtCustomAnimationGroup* group = m_animationGroup;
    const int count = group->animationCount();
    bool hasPause = false;
    for (int i = 0; i < count && !hasPause; ++i)
        hasPause = isPause(group->animationAt(i));
    if (!hasPause || count < 2)
        return;
    std::vector<QAbstractAnimation*> children;
    // takeAnimation hands ownership to this method, so each child must end up in the sequence or
    // it leaks. Taking index 0 each time keeps the order in which the builders added them.
    while (group->animationCount() > 0)
        children.push_back(group->takeAnimation(0));
    auto* sequence = new QSequentialAnimationGroup();
    QParallelAnimationGroup* parallel = nullptr;
    std::vector<QAbstractAnimation*> pauses;
    const auto flushParallel = [&] {
        if (!parallel)
            return;
        // A lone animation goes into the sequence directly and its wrapper is deleted.
        if (parallel->animationCount() == 1) {
            sequence->addAnimation(parallel->takeAnimation(0));
            delete parallel;
        } else if (parallel->animationCount() == 0) {
            delete parallel;
        } else {
            sequence->addAnimation(parallel);
        }
        parallel = nullptr;
    };
    const auto flushPauses = [&] {
        if (pauses.size() == 1) {
            sequence->addAnimation(pauses.front());
        } else if (pauses.size() > 1) {
            // Neighbouring pauses overlap instead of adding up.
            auto* together = new QParallelAnimationGroup();
            for (QAbstractAnimation* pause : pauses)
                together->addAnimation(pause);
            sequence->addAnimation(together);
        }
        pauses.clear();
    };
    for (QAbstractAnimation* child : children) {
        if (isPause(child)) {
            flushParallel();
            pauses.push_back(child);
        } else {
            // The moves gathered here reach the sequence only at the next pause or at the end.
            // That is why the waiting pauses can be flushed after the child is added and still
            // come before it.
            if (!parallel)
                parallel = new QParallelAnimationGroup();
            parallel->addAnimation(child);
            flushPauses();
        }
    }
    // Just one of the two holds anything at this point: a move clears the waiting pauses and a
    // pause clears the open parallel group. The order of these two calls therefore makes no
    // difference.
    flushParallel();
    flushPauses();
    group->addAnimation(sequence);
}

// Serves two callers. The start timer passes itself and gets the group started;
// onAnimationGroupFinished passes null, which gives id 0 and leads to finishBatch. A timer other
// than the current one is ignored.
void CTableGraphicsSceneBase::onTimer(scl::CTimer* timer) {
    if (timer && timer != m_startTimer.get())
        return;
    // The id is read before the reset, which destroys the timer.
    const int id = timer ? timer->id() : 0;
    m_startTimer.reset();
    if (id == 1 && m_animationGroup) {
        m_animationGroup->start(QAbstractAnimation::KeepWhenStopped);
        return;
    }
    finishBatch();
}

// The normal end of a batch. All state is cleared before the listener is called, because
// playAnimations refuses to work while m_animationGroup is set; this way the listener can start
// the next event from inside its callback.
void CTableGraphicsSceneBase::finishBatch() {
    if (m_animationGroup) {
        // The group is still inside its finished notification: delete it afterwards.
        m_animationGroup->deleteLater();
        m_animationGroup = nullptr;
    }
    // Remembered because the flag is cleared before the listener is told, and only a batch that
    // really ran is reported.
    const bool wasAnimating = m_animating;
    m_animating = false;
    m_startAtOnce = false;
    dropTransientItems();
    if (wasAnimating && m_events)
        m_events->onAnimationGroupFinished(this);
}

// Dealt cards are created hidden, so that they do not lie at the widow during the start delay.
// They appear together here. A board card's face is shown as well, but it stands at 270 degrees,
// edge-on, and cannot be seen until its own turn begins.
void CTableGraphicsSceneBase::onAnimationGroupStarted(CQtCustomAnimationGroup* group) {
    if (group != m_animationGroup)
        return;
    for (auto& entry : m_transientItems)
        if (!entry.first->isVisible())
            entry.first->setVisible(true);
}

// A notification from a group that is no longer the current one is ignored, which covers a group
// being stopped by stopAnimation.
void CTableGraphicsSceneBase::onAnimationGroupFinished(CQtCustomAnimationGroup* group) {
    if (group != m_animationGroup)
        return;
    m_startTimer.reset();
    onTimer(nullptr);
}

// Cuts the batch short without telling the listener, unlike finishBatch. Whoever calls it has to
// carry on with the events by itself. Called from the finished callback it does nothing, as
// m_animating is already false there, unless a new batch has been started.
void CTableGraphicsSceneBase::stopAnimation() {
    if (!m_animating)
        return;
    m_animating = false;
    m_startAtOnce = false;
    m_startTimer.reset();
    if (m_animationGroup) {
        CQtCustomAnimationGroup* group = m_animationGroup;
        // Cleared before stop(), so that a callback sent while stopping fails the comparison with
        // m_animationGroup and cannot run finishBatch.
        m_animationGroup = nullptr;
        group->stop();
        delete group;
    }
    // The pictures go after the group, so no animation is left running on a removed item.
    dropTransientItems();
}

void CTableGraphicsSceneBase::dropTransientItems() {
    std::vector<std::pair<QGraphicsItem*, int>> items;
    // Swapped into a local list first: m_transientItems is already empty while the items are being
    // removed.
    items.swap(m_transientItems);
    for (auto& entry : items)
        removeItem(entry.first);
}

void CTableGraphicsSceneBase::logBadIndex(const char* what, std::int64_t value) {
    // Once per scene: a broken event stream must not flood the log.
    if (m_loggedBadIndex)
        return;
    // The flag is not tied to the kind of entry: after the first message, bad seats and bad pots
    // alike go unlogged. Logging does not skip anything by itself; that is up to the caller.
    m_loggedBadIndex = true;
    KEL_LOG_WARN(s_log, "Table scene skipped an entry out of range: ", what, " ", value);
}

// ---- primitives ----

QPropertyAnimation* CTableGraphicsSceneBase::addMoveAnimation(QObject* item,
                                                              const scl::CPoint& target, int ms,
                                                              int easing) {
    // The item must be both a QObject with a "pos" property and a QGraphicsItem. The start
    // position is taken now, while the batch is built, not when it starts. m_animationGroup must
    // exist and takes ownership; the returned pointer lets callers change the end value or move
    // the animation into a sequence.
    auto* graphics = dynamic_cast<QGraphicsItem*>(item);
    auto* animation = new QPropertyAnimation(item, "pos");
    if (graphics)
        animation->setStartValue(graphics->pos());
    animation->setEndValue(QPointF(target.x, target.y));
    animation->setDuration(ms);
    animation->setEasingCurve(static_cast<QEasingCurve::Type>(easing));
    m_animationGroup->addAnimation(animation);
    return animation;
}

QPropertyAnimation* CTableGraphicsSceneBase::addFlyingImage(const scl::CImage& image,
                                                            const scl::CPoint& from,
                                                            const scl::CPoint& to, int ms,
                                                            int easing, std::uint32_t zBase) {
    // Returns null when no animation was made. Callers read m_transientItems.back() as the new
    // item only after a non-null result.
    if (image.isNull() || !m_graphicsScene)
        return nullptr;
    QGraphicsItem* item = nullptr;
    if (!addImageItem(item, scl::CImageWithPoint(from, image)))
        return nullptr;
    // Later pictures lie above earlier ones: the third of a batch gets zBase + 2.
    const std::uint32_t z = zBase + static_cast<std::uint32_t>(m_transientItems.size());
    item->setZValue(static_cast<double>(z));
    // Registered whether or not the item can be animated, so dropTransientItems removes it at the
    // end of the batch in either case.
    m_transientItems.emplace_back(item, static_cast<int>(m_transientItems.size()));
    auto* object = dynamic_cast<QObject*>(item);
    return object ? addMoveAnimation(object, to, ms, easing) : nullptr;
}

void CTableGraphicsSceneBase::addPause(int ms) {
    m_animationGroup->addAnimation(new QPauseAnimation(ms));
}

// ---- builders ----

namespace {

// Centres the image horizontally on the widow point, with its top at that point's y. For x = 400
// and an image 60 wide the left edge is at 370.
scl::CPoint widowStart(const CTableGraphicsDataBase& data, const scl::CImage& image) {
    return {data.widowPoint.x - image.width() / 2, data.widowPoint.y};
}

}  // namespace

void CTableGraphicsSceneBase::animateCardsToPlayers(const CAnimationEvent& event) {
    const scl::CImage back = m_data->hiddenCardImage();
    // Each extra value is one more seat to get a card, in dealing order. A seat named twice gets
    // two cards.
    const auto list = entries(event, {static_cast<std::int64_t>(event.seatIdx)}, 1);
    std::map<int, int> dealt;
    // Starts above the own-card count, and addFlyingImage adds the number of pictures already in
    // the batch.
    const std::uint32_t zBase =
        kTransientZBase + static_cast<std::uint32_t>(m_data->gameData->gameParameters.ownCards);
    const bool quick = isQuickDeal();
    for (const auto& entry : list) {
        const std::int64_t seat = entry[0];
        if (seat < 0 || seat >= seatCount()) {
            logBadIndex("card for seat", seat);
            continue;
        }
        const int s = static_cast<int>(seat);
        // The number of this card among those the seat gets in this batch, starting from 0.
        const int n = dealt[s]++;
        scl::CPoint from = widowStart(*m_data, back);
        const scl::CPoint to = m_data->dealtCardPoint(s, n);
        // The start is shifted by the same distance that separates the card from the seat's first
        // one, so a seat's cards fly side by side. If the places are at x = 100 and 120, the
        // second card starts 20 to the right.
        if (n > 0)
            from.x += to.x - m_data->dealtCardPoint(s, 0).x;
        // The list size tells whether a picture was really added. With a null image, back() would
        // be another card or would not exist.
        const std::size_t before = m_transientItems.size();
        addFlyingImage(back, from, to, quick ? 100 : 300, quick ? QEasingCurve::Linear : kOutSine,
                       zBase);
        if (m_transientItems.size() > before)
            m_transientItems.back().first->setVisible(false);
    }
    // Skips the start delay. The flag lasts for this batch only.
    if (quick)
        m_startAtOnce = true;
}

// Each card flies face down from the widow, fanned like the dealt cards, and turns over on
// its board.
void CTableGraphicsSceneBase::animateCardsToTable(const CAnimationEvent& event) {
    CGameDataHelperBase* helper = m_data->gameData;
    const CClientGameStateBase* during = helper->stepEventState().get();
    const CClientGameStateBase* after = helper->stepAfterState().get();
    if (!during || !after)
        return;
    // Counted from the state during the event, so each index points at the first card not yet on
    // that board. With three cards lying there it is 3, the fourth card of the later state.
    // animateCardToBoard takes the index by reference and moves it on once a card is read.
    std::size_t index[2] = {during->desk.cards.size(), during->desk.secondCards.size()};
    int running[2] = {0, 0};
    // Cards dealt while the board is run twice fly to the split rows.
    const bool twoRows = (after->flags & state_flags::kSecondBoard) != 0;
    // The event's action chooses the board of the first card and each extra value that of one
    // more; anything but zero means the second board.
    std::vector<std::int64_t> boards{event.action != 0 ? 1 : 0};
    for (const std::int64_t value : event.extraValues)
        boards.push_back(value != 0 ? 1 : 0);
    for (std::size_t k = 0; k < boards.size(); ++k) {
        const bool second = boards[k] != 0;
        const std::size_t b = second ? 1 : 0;
        std::vector<std::int32_t> cards = second ? after->desk.secondCards : after->desk.cards;
        // -1 stands for a card whose face is not known. The newer state is used only if it reaches
        // this index; failing that the card stays unknown and only its back is animated.
        if (index[b] >= cards.size() || cards[index[b]] == -1) {
            // A card may show its face before the drawn states reach it.
            std::unique_ptr<CClientGameStateBase> latest(during->clone());
            if (latest && helper->copyLatestState(*latest, during->gameId)) {
                const auto& newer = second ? latest->desk.secondCards : latest->desk.cards;
                if (index[b] < newer.size())
                    cards = newer;
            }
        }
        animateCardToBoard(static_cast<int>(k), running[b], cards, index[b], twoRows, second);
        ++running[b];
    }
}

void CTableGraphicsSceneBase::animateCardToBoard(int cardNumber, int boardNumber,
                                                 const std::vector<std::int32_t>& cards,
                                                 std::size_t& index, bool twoRows,
                                                 bool secondBoard) {
    // Half the step between cards in seat 0's hand, so cards dealt together are fanned rather than
    // stacked. If card 2 is 40 to the right of card 0 in the hand, it flies 20 to the right here.
    const int gap = (m_data->dealtCardPoint(0, cardNumber).x - m_data->dealtCardPoint(0, 0).x) / 2;
    const scl::CImage back = m_data->cardBackImage;
    scl::CPoint from(m_data->widowPoint.x - back.width() / 2 + gap, m_data->widowPoint.y);
    const int rowStep = (m_data->cardFacesMatrix.isEmpty() ? m_data->cardFaceImages[0][0].height()
                                                           : m_data->cardFacesMatrix.cellHeight()) +
                        m_data->cardParams.tableCardSpaceV;
    // Halving this way keeps the two shifts exactly one row step apart even when it is odd. For a
    // step of 87 the first board moves up by 43 and the second down by 44.
    const int shift = !twoRows ? 0 : secondBoard ? rowStep - rowStep / 2 : -(rowStep / 2);
    scl::CPoint to = m_data->boardCardPoint(0, secondBoard);
    to.x += gap;
    to.y += shift;
    const std::uint32_t zBase =
        kTransientZBase + static_cast<std::uint32_t>(m_data->gameData->gameParameters.boardCards);
    QPropertyAnimation* move = addFlyingImage(back, from, to, 200, QEasingCurve::OutSine, zBase);
    if (!move)
        return;
    QGraphicsItem* backItem = m_transientItems.back().first;
    backItem->setVisible(false);
    // addFlyingImage has put the move straight into the batch, where it would run beside the turn.
    // It is taken out and placed in a sequence of its own, so that the turn waits for the flight.
    m_animationGroup->removeAnimation(move);
    auto* sequence = new QSequentialAnimationGroup();
    sequence->addAnimation(move);
    m_animationGroup->addAnimation(sequence);
    // At 90 degrees the back is edge-on and no longer visible, which is the moment the face can
    // take over.
    sequence->addAnimation(turnAnimation(addTurn(backItem, sequence, 0), 0, 90));
    // Without a known card the sequence ends here and no face is made. The index stays where it is
    // when the board has no such entry, but has moved past an entry of -1.
    if (index >= cards.size())
        return;
    const int card = cards[index++];
    if (card == -1)
        return;
    const scl::CImage face = cardImage(card);
    scl::CPoint target = m_data->boardCardPoint(boardNumber, secondBoard);
    target.y += shift;
    QPropertyAnimation* faceMove =
        addFlyingImage(face, to, target, 37, QEasingCurve::OutSine, zBase);
    if (!faceMove)
        return;
    QGraphicsItem* faceItem = m_transientItems.back().first;
    faceItem->setVisible(false);
    m_animationGroup->removeAnimation(faceMove);
    auto* turnIn = new QParallelAnimationGroup();
    // The face slides for 37 ms while it turns for 50 ms. With 200 ms of flight and 50 ms for the
    // back, a known card takes 300 ms in all, as long as a normally dealt hand card.
    turnIn->addAnimation(faceMove);
    // Starts at 270 degrees, edge-on like the back at 90, so the change of pictures does not show.
    turnIn->addAnimation(turnAnimation(addTurn(faceItem, turnIn, 270), 270, 360));
    sequence->addAnimation(turnIn);
}

scl::CPoint CTableGraphicsSceneBase::potPoint(int pot) const {
    const std::vector<scl::CPosition>& rects = m_data->potRects;
    // Without any pot place the chips go to the board cards' corner. Otherwise the index is held
    // within the list: with three places pot 5 uses place 2, and pot -1 uses place 0.
    if (rects.empty())
        return {m_data->boardCardsPoint.x, m_data->boardCardsPoint.y};
    // A skin with fewer pot places than the event's pots sends the rest to the last one.
    const std::size_t i =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(pot, 0)), rects.size() - 1);
    return rects[i].topLeft();
}

namespace {

// The smallest int, written as a subtraction because 2147483648 itself does not fit an int before
// the minus sign is applied.
constexpr int kUndefined = -2147483647 - 1;

bool isDefined(const scl::CPosition& place) {
    // A place counts as undefined only if both coordinates hold the marker.
    return !(place.x == kUndefined && place.y == kUndefined);
}

// Games whose antes travel with the bets when the skin has no ante places.
bool mergesAntes(std::int32_t type) {
    static const std::string kTypes = "1234 6BCDEGHJKOPQXY";
    // The list contains a blank, so a blank type has to be ruled out separately. Type 0 is not
    // found either, as find does not look at the string's terminator.
    return type != ' ' && kTypes.find(static_cast<char>(type)) != std::string::npos;
}

}  // namespace

void CTableGraphicsSceneBase::animateChipsToPot(int seat, std::int64_t amount, int pot, bool ante) {
    if (amount <= 0 || seat < 0 || seat >= seatCount())
        return;
    // A pot without a place is logged but not skipped, since potPoint still finds somewhere for
    // the chips to go.
    if (pot < 0 || static_cast<std::size_t>(pot) >= m_data->potRects.size())
        logBadIndex("pot", pot);
    ItemMap& items = ante ? m_anteChipItems : m_betChipItems;
    const auto it = items.find(seat);
    // The stack already drawn at the seat is moved if its amount may travel with it or if no
    // amounts are shown. If there is no drawn stack, a picture is made below.
    if ((m_data->animateChipsWithAmounts || !m_data->displayBetAmounts) && it != items.end()) {
        if (auto* object = dynamic_cast<QObject*>(it->second))
            addMoveAnimation(object, potPoint(pot), kMoveMs, kOutSine);
        return;
    }
    // The amount is not shown on the moving stack: a picture of its own flies instead.
    const CSeatGraphicsData& record = m_data->seatRecord(seat);
    const CSeatPositions& block = isOwnSeat(seat) ? record.ownPositions : record.positions;
    const auto image =
        flyingChips(amount, ante ? block.anteChipsTextPlacement : block.chipsTextPlacement, ante);
    if (!image)
        return;
    // Starts where the seat's stack of this size is placed, so the flying picture takes off from
    // the usual spot.
    addFlyingImage(*image, chipsPoint(seat, *image, ante), potPoint(pot), kMoveMs, kOutSine,
                   kTransientZBase + static_cast<std::uint32_t>(seat));
}

void CTableGraphicsSceneBase::animateBetToPot(int seat, std::int64_t amount, int pot) {
    animateChipsToPot(seat, amount, pot, false);
}

// Falls back to the current state when the step lacks one. The count is the smallest of the
// scene's seats and both states' seats, so callers can index either list: 9, 9 and 6 give 6.
CTableGraphicsSceneBase::CStepSeatStates CTableGraphicsSceneBase::stepSeatStates() const {
    const CClientGameStateBase* before = m_data->gameData->stepBeforeState().get();
    const CClientGameStateBase* during = m_data->gameData->stepEventState().get();
    if (!before)
        before = gameState();
    if (!during)
        during = gameState();
    const int count = std::min({seatCount(), static_cast<int>(before->seats.size()),
                                static_cast<int>(during->seats.size())});
    return {before, during, count};
}

void CTableGraphicsSceneBase::animateBetsToPot(const CAnimationEvent& event) {
    const auto [before, during, count] = stepSeatStates();
    const bool merge = mergesAntes(m_data->gameData->tableInfo.GT) && !isTournamentTable();
    for (int seat = 0; seat < count; ++seat) {
        // Bets are read from the state before the step.
        const CClientSeat& s = before->seats[static_cast<std::size_t>(seat)];
        if (!s.isOccupied())
            continue;
        std::int64_t bet = s.bet;
        // The ante joins the bet only at a seat without an ante place: a bet of 100 with an ante
        // of 10 then flies as 110. With a place of its own the ante is left out here and is moved
        // by animateAntesToPot.
        if (s.ante > 0 && merge) {
            const CSeatGraphicsData& record = m_data->seatRecord(seat);
            const bool own = static_cast<std::uint32_t>(seat) == during->clientIdx;
            if (!isDefined(own ? record.ownPositions.anteChipsRect
                               : record.positions.anteChipsRect))
                bet += s.ante;
        }
        animateBetToPot(seat, bet, event.action);
    }
}

void CTableGraphicsSceneBase::animateAntesToPot(const CAnimationEvent& event) {
    const auto [before, during, count] = stepSeatStates();
    for (int seat = 0; seat < count; ++seat) {
        const CClientSeat& s = before->seats[static_cast<std::size_t>(seat)];
        if (!s.isOccupied() || s.ante <= 0)
            continue;
        const CSeatGraphicsData& record = m_data->seatRecord(seat);
        const bool own = static_cast<std::uint32_t>(seat) == during->clientIdx;
        // Without an ante place the ante leaves from the bet place.
        const bool antePlace =
            isDefined(own ? record.ownPositions.anteChipsRect : record.positions.anteChipsRect);
        // With antePlace false the call works on the seat's bet stack and bet place instead of the
        // ante ones.
        animateChipsToPot(seat, s.ante, event.action, antePlace);
    }
}

void CTableGraphicsSceneBase::animateCardsToWidow(const CAnimationEvent& event) {
    const scl::CImage back = m_data->hiddenCardImage();
    // Entries are pairs, of which only the seat is used here. The second value must still be taken
    // along, or the following seats would be read from the wrong positions.
    const auto list = entries(
        event, {static_cast<std::int64_t>(event.seatIdx), static_cast<std::int64_t>(event.action)},
        2);
    std::map<int, int> taken;
    const std::uint32_t zBase =
        kTransientZBase + static_cast<std::uint32_t>(m_data->gameData->gameParameters.ownCards);
    for (const auto& entry : list) {
        const std::int64_t seat = entry[0];
        if (seat < 0 || seat >= seatCount()) {
            logBadIndex("card from seat", seat);
            continue;
        }
        const int s = static_cast<int>(seat);
        const int n = taken[s]++;
        // The deal run backwards: from the card's place in the hand to the widow, with the same
        // sideways offset kept. These cards are not hidden, so they are visible at the seat during
        // the start delay.
        const scl::CPoint from = m_data->dealtCardPoint(s, n);
        scl::CPoint to = widowStart(*m_data, back);
        if (n > 0)
            to.x += from.x - m_data->dealtCardPoint(s, 0).x;
        addFlyingImage(back, from, to, 300, kOutSine, zBase);
    }
}

void CTableGraphicsSceneBase::animateDealerButton() {
    const CClientGameStateBase* after = m_data->gameData->stepAfterState().get();
    if (!after)
        after = gameState();
    const auto placeOf = [&](std::uint32_t seat) -> scl::CPoint {
        // A missing or unknown seat puts the button at the widow, so the first button of a table
        // glides out from there. The index is checked against both the skin's seats and the
        // state's, as either list may be shorter.
        if (seat == kNoSeat || seat >= static_cast<std::uint32_t>(seatCount()) ||
            seat >= after->seats.size())
            return widowStart(*m_data, m_data->dealerButtonImage);
        const CSeatGraphicsData& record = m_data->seatRecord(static_cast<int>(seat));
        const CSeatPositions& block =
            seat == after->clientIdx ? record.ownPositions : record.positions;
        // Whether the seat is blank is judged by the state after the step, for the starting seat
        // as well.
        const bool blank = isBlankSeat(after->seats[seat]);
        const scl::CPosition& at = blank ? block.dealerButtonRect : block.activeDealerButtonRect;
        return {at.x, at.y};
    };
    // No button is drawn yet, so one is made at the seat it comes from. It is the scene's regular
    // button rather than a transient picture, so it stays after the batch.
    if (!m_dealerButtonItem) {
        if (m_data->dealerButtonImage.isNull())
            return;
        const CClientGameStateBase* before = m_data->gameData->stepBeforeState().get();
        std::uint32_t start = before ? before->dealerIdx : kNoSeat;
        // The event's own value takes precedence over the dealer in the state before the step.
        if (!m_data->gameData->step.event.extraValues.empty())
            start = static_cast<std::uint32_t>(m_data->gameData->step.event.extraValues.front());
        const scl::CPoint at = placeOf(start);
        m_dealerButtonItem = createImageItem(m_data->dealerButtonImage);
        m_dealerButtonItem->setPos(at.x, at.y);
        m_dealerButtonItem->setZValue(kZDealerButton);
        m_graphicsScene->addItem(m_dealerButtonItem);
    }
    // An existing button starts from wherever it stands now.
    if (auto* object = dynamic_cast<QObject*>(m_dealerButtonItem))
        addMoveAnimation(object, placeOf(after->dealerIdx), 600, kOutSine);
}

void CTableGraphicsSceneBase::animateActiveSeat(const CAnimationEvent& event) {
    const CClientGameStateBase* before = m_data->gameData->stepBeforeState().get();
    const CClientGameStateBase* after = m_data->gameData->stepAfterState().get();
    if (!before || !after)
        return;
    // The seat that had the turn: the event names it, as the state before the step has lost it
    // once that seat acted.
    const std::int64_t origin = event.extraValues.empty()
                                    ? static_cast<std::int64_t>(before->activeIdx)
                                    : event.extraValues.front();
    // Checked while still 64 bits wide: a value of -1 would otherwise turn into a huge seat
    // number, and one beyond 32 bits could wrap into a valid seat.
    if (origin < 0 || origin > std::numeric_limits<std::uint32_t>::max())
        return;
    const auto a = static_cast<std::uint32_t>(origin);
    const std::uint32_t b = after->activeIdx;
    const auto count = static_cast<std::uint32_t>(seatCount());
    if (a >= count || b >= count)
        return;
    const CSeatGraphicsData& target = m_data->seatRecord(static_cast<int>(b));
    const scl::CPosition& to =
        b == after->clientIdx ? target.ownPositions.turnMarkRect : target.positions.turnMarkRect;
    // The mark that glides is the batch's own: a redraw of the seat it leaves (a chat balloon
    // going, say) takes that seat's mark away, and with it the target of a move still running.
    const CSeatGraphicsData& from = m_data->seatRecord(static_cast<int>(a));
    const bool own = a == before->clientIdx;
    const CSeatTemplate& tmpl = m_data->seatTemplate(from.playerId);
    // The picture is that of the seat losing the turn, even though it lands in the other seat's
    // place.
    const CSeatTemplateLook& look = own ? tmpl.ownLook : tmpl.othersLook;
    const scl::CPosition& at = own ? from.ownPositions.turnMarkRect : from.positions.turnMarkRect;
    scl::CPoint start = at.topLeft();
    if (const auto it = m_activeSeatItems.find(static_cast<int>(a));
        it != m_activeSeatItems.end()) {
        // The seat's own mark leaves with the glide; the state after the batch draws it again
        // if the seat keeps one.
        start = {static_cast<int>(it->second->pos().x()), static_cast<int>(it->second->pos().y())};
        // Its position has been copied just above, since the item is gone after this call.
        removeSeatItem(m_activeSeatItems, static_cast<int>(a));
    }
    scl::CPoint point = to.topLeft();
    QPropertyAnimation* move =
        addFlyingImage(look.turnMarkImage, start, point, 400, kOutSine,
                       static_cast<std::uint32_t>(activeSeatLayer(look.avatarTopOnSeat)));
    if (!move)
        return;
    setTurnMark(m_transientItems.back().first, kGlidingTurnMark);
    const QSize size = itemPixmapSize(m_transientItems.back().first);
    // When the target place has a size that differs from the picture's, the mark is centred in it:
    // an 80 wide picture in a 100 wide place ends 10 further right. The end value can still be
    // changed, as the group has not started.
    if (to.hasWidth && to.hasHeight && (size.width() != to.w || size.height() != to.h)) {
        point.x += static_cast<int>(std::lround((to.w - size.width()) / 2.0));
        point.y += static_cast<int>(std::lround((to.h - size.height()) / 2.0));
        move->setEndValue(QPointF(point.x, point.y));
    }
}

// Draws a chip stack for an amount and returns null if the stack is empty. The amount is written
// on it only if the caller wants it, bets show amounts and amounts travel with the chips.
std::shared_ptr<scl::CImage> CTableGraphicsSceneBase::flyingChips(std::int64_t amount,
                                                                  int placement, bool ante,
                                                                  bool withAmount) const {
    const CTableInfoPermanent& table = m_data->gameData->tableInfo;
    // A copy, so setting the metrics leaves the kind held in m_data unchanged.
    CChipKind kind = ante ? m_data->anteChips : m_data->betChips;
    kind.metrics = m_data->chipParams;
    const kel::base::CStringUtf8 text =
        formatTableAmount(amount, table, m_data->gameData->currentBigBlind(), true,
                          m_data->gameData->convertFundsToBB);
    CChipStack stack(amount, table.MT, table.smallBlind, 0, text, kind,
                     withAmount && m_data->displayBetAmounts && m_data->animateChipsWithAmounts,
                     placement, true);
    return stack.isEmpty() ? nullptr : stack.image;
}

scl::CPoint CTableGraphicsSceneBase::betPlace(int seat, const scl::CImage& image) const {
    return chipsPoint(seat, image, false);
}

void CTableGraphicsSceneBase::animateBetsToWinner(const CAnimationEvent& event) {
    // Each entry is the giving seat, the amount and the receiving seat: extra values 4, 50, 2 send
    // 50 from seat 4 to seat 2. Entries with no amount or a bad seat are passed over silently.
    const auto list =
        entries(event, {static_cast<std::int64_t>(event.seatIdx), event.funds, event.action}, 3);
    for (const auto& entry : list) {
        const std::int64_t from = entry[0];
        const std::int64_t to = entry[2];
        if (entry[1] <= 0 || from < 0 || from >= seatCount() || to < 0 || to >= seatCount())
            continue;
        // The stack leaves as the giving seat's bets are drawn.
        const CSeatGraphicsData& record = m_data->seatRecord(static_cast<int>(from));
        const CSeatPositions& block =
            isOwnSeat(static_cast<int>(from)) ? record.ownPositions : record.positions;
        const auto image = flyingChips(entry[1], block.chipsTextPlacement);
        if (!image)
            continue;
        addFlyingImage(*image, betPlace(static_cast<int>(from), *image),
                       betPlace(static_cast<int>(to), *image), kMoveMs, kOutSine, kTransientZBase);
    }
}

void CTableGraphicsSceneBase::animatePotsToPlayers(const CAnimationEvent& event) {
    // "UB" marks the event's first entry as uncalled; further entries carry the flag as their
    // fourth value. A flagged entry flies its chips but gets no winner label and does not make its
    // pot a shared one.
    const bool firstUncalled = event.highCMnemoU == "UB";
    const auto list = entries(event,
                              {static_cast<std::int64_t>(event.seatIdx), event.funds, event.action,
                               firstUncalled ? 1 : 0},
                              4);
    // A pot shared by several seats leaves the middle as one pile per seat: their amounts
    // and winner labels would start one over the other and stay mixed up along the way, so
    // its shares fly without their amounts and each label shows at once at its seat.
    std::map<std::int64_t, int> takers;
    // Counted before anything is built, because already the first share has to know whether others
    // follow. With pot 0 going to seats 2 and 5 the count is 2, and both shares fly without
    // amounts.
    for (const auto& entry : list)
        if (entry[1] > 0 && entry[3] == 0)
            ++takers[entry[2]];
    // One label a seat: a second move of the same label in the batch would stop the batch.
    std::set<std::int64_t> labelled;
    const CPotHalves halves = m_data->gameData->potHalves();
    for (const auto& entry : list) {
        const std::int64_t seat = entry[0];
        const std::int64_t pot = entry[2];
        if (entry[1] <= 0)
            continue;
        if (seat < 0 || seat >= seatCount() || pot < 0 ||
            pot >= CClientGameStateBase::kMaxPotIndex) {
            logBadIndex("pot to seat", seat);
            continue;
        }
        const int s = static_cast<int>(seat);
        const int p = static_cast<int>(pot);
        // A pot beyond the skin's list uses placement 0 for its amount.
        const int placement = static_cast<std::size_t>(p) < m_data->potTextPlacements.size()
                                  ? m_data->potTextPlacements[static_cast<std::size_t>(p)]
                                  : 0;
        const bool shared = takers[pot] > 1;
        // The chips drawn at the seat for the results are the ones that fly there now, and the
        // label is the flight's.
        removeSeatItem(m_winChipItems, s);
        m_resultLabelSeats.erase(s);
        if (const auto image = flyingChips(entry[1], placement, false, !shared))
            addFlyingImage(*image, potPoint(p), betPlace(s, *image), kMoveMs, kOutSine,
                           kTransientZBase);
        // The insert stands last on purpose: an uncalled entry stops the test earlier and does not
        // use up the seat's single label, so a pot the seat wins later in the list still gets it.
        if (entry[3] != 0 || m_data->winnerPopupImage.isNull() || !labelled.insert(seat).second)
            continue;
        const CSeatGraphicsData& record = m_data->seatRecord(s);
        const scl::CPosition& at =
            isOwnSeat(s) ? record.ownPositions.winnerPopupRect : record.positions.winnerPopupRect;
        const auto half = halves.find(s);
        // A label for an unshared pot starts at the popup image's own position and glides to the
        // seat with the chips. For a shared pot it is placed at the seat straight away and not
        // moved.
        QGraphicsItem* item = placeWinnerLabel(
            s,
            shared ? at.topLeft()
                   : scl::CPoint(m_data->winnerPopupImage.x, m_data->winnerPopupImage.y),
            p != 0, half == halves.end() ? CPotHalf::kWhole : half->second);
        if (auto* object = dynamic_cast<QObject*>(item); object && !shared)
            addMoveAnimation(object, at.topLeft(), kMoveMs, kOutSine);
    }
}

namespace {
// The item data slot that holds the words of a winner label.
constexpr int kWinnerLabelData = 0x7a04;

// A winner label's text key, and the words shown for a skin without it. A split main pot is
// told by the half each seat took: two seats labelled "Main pot" read as if each had taken
// it. Drawmaha's second half goes to the best draw hand.
struct CLabelWords {
    const char* key;
    const char* fallback;
};
CLabelWords winnerLabelWords(bool sidePot, CPotHalf half, std::int32_t gameType) {
    // A side pot is tested first, so a split side pot reads "Side Pot" whichever half the seat
    // took. Game type '4' has to come before the general second half, which would label it "Low".
    if (sidePot)
        return {"dlg.table.tablegraphics.side-pot-winner", "Side Pot"};
    if (half == CPotHalf::kHigh)
        return {"dlg.table.tablegraphics.high-half-winner", "High"};
    if (half == CPotHalf::kSecond && gameType == '4')
        return {"dlg.table.tablegraphics.draw-half-winner", "Draw"};
    if (half == CPotHalf::kSecond)
        return {"dlg.table.tablegraphics.low-half-winner", "Low"};
    return {"dlg.table.tablegraphics.main-pot-winner", "Winner"};
}
}  // namespace

QGraphicsItem* CTableGraphicsSceneBase::placeWinnerLabel(int seat, const scl::CPoint& at,
                                                         bool sidePot, CPotHalf half) {
    // Without a game state the type is 0, so a second half is labelled "Low".
    const CLabelWords words =
        winnerLabelWords(sidePot, half, gameState() ? gameState()->gameType : 0);
    // The skin's own text is used if it has the key, otherwise the built-in word.
    const QString text = QString::fromUtf8(m_skinTexts && m_skinTexts->hasString(words.key)
                                               ? m_skinTexts->getString(words.key).c_str()
                                               : words.fallback);
    scl::CImage label = m_data->winnerPopupImage;
    QPixmap* pixmap = label.editablePixmap();
    if (pixmap && !pixmap->isNull()) {
        // The painter lives only inside this block, so painting has ended before the label is
        // handed to placeSeatImage.
        QPainter painter(pixmap);
        painter.setFont(m_data->winnerPopupFont.qfont());
        painter.setPen(scl::colorFromWord(m_data->winnerPopupFont.color()));
        painter.drawText(QRectF(0, 0, label.width(), label.height()), Qt::AlignCenter, text);
    }
    // Filed under the seat.
    QGraphicsItem* item = placeSeatImage(m_winnerLabelItems, seat, at, label, kZWinnerLabel);
    // The drawn words are only pixels, so the text is also stored with the item for winnerLabelOf
    // to read back. It is stored even if there was no pixmap to paint on.
    if (item)
        item->setData(kWinnerLabelData, text);
    return item;
}

QString CTableGraphicsSceneBase::winnerLabelOf(const QGraphicsItem* item) {
    // Gives an empty string for a null item and for one that was never given a label text.
    return item ? item->data(kWinnerLabelData).toString() : QString();
}

}  // namespace Zevaz::gui
