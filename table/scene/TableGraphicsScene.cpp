#include "table/scene/TableGraphicsScene.h"

#include <QEasingCurve>
#include <QGraphicsRotation>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

#include "game/state/ClientGameStateBase.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsDataPoker.h"

namespace Zevaz::gui {

namespace {

// A turn about the item's vertical axis through its centre, owned by owner.
QGraphicsRotation* addTurn(QGraphicsItem* item, QObject* owner, double startAngle) {
    auto* rotation = new QGraphicsRotation(owner);
    rotation->setAxis(Qt::YAxis);
    rotation->setOrigin(QVector3D(item->boundingRect().center()));
    rotation->setAngle(startAngle);
    QList<QGraphicsTransform*> transforms = item->transformations();
    transforms.append(rotation);
    item->setTransformations(transforms);
    return rotation;
}

QPropertyAnimation* turnAnimation(QGraphicsRotation* rotation, double from, double to) {
    auto* animation = new QPropertyAnimation(rotation, "angle");
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(50);
    animation->setEasingCurve(QEasingCurve::OutSine);
    return animation;
}

}  // namespace

bool CTableGraphicsScene::isQuickDeal() const {
    return m_data->gameData && m_data->gameData->tableInfo.GT == 'N';
}

bool CTableGraphicsScene::isCardRaised(int, int card) const {
    const auto* poker = dynamic_cast<const CTableGraphicsData*>(m_data);
    return poker && poker->marksCombination() && poker->isWinningCard(card, 255);
}

int CTableGraphicsScene::cardAlpha(int seat, int card) const {
    const auto* poker = dynamic_cast<const CTableGraphicsData*>(m_data);
    if (poker && poker->marksCombination() && !isCardRaised(seat, card))
        return m_data->cardParams.combinationAlpha;
    return 255;
}

void CTableGraphicsScene::animateCardsToTable(const CAnimationEvent& event) {
    CGameDataHelperBase* helper = m_data->gameData;
    const CClientGameStateBase* during = helper->stepEventState().get();
    const CClientGameStateBase* after = helper->stepAfterState().get();
    if (!during || !after)
        return;
    std::size_t index[2] = {during->desk.cards.size(), during->desk.secondCards.size()};
    int running[2] = {0, 0};
    std::vector<std::int64_t> boards{event.action != 0 ? 1 : 0};
    for (const std::int64_t value : event.extraValues)
        boards.push_back(value != 0 ? 1 : 0);
    for (std::size_t k = 0; k < boards.size(); ++k) {
        const bool second = boards[k] != 0;
        const std::size_t b = second ? 1 : 0;
        std::vector<std::int32_t> cards = second ? after->desk.secondCards : after->desk.cards;
        if (index[b] >= cards.size() || cards[index[b]] == -1) {
            // A card may show its face before the drawn states reach it.
            std::unique_ptr<CClientGameStateBase> latest(during->clone());
            if (latest && helper->copyLatestState(*latest, during->gameId)) {
                const auto& newer = second ? latest->desk.secondCards : latest->desk.cards;
                if (index[b] < newer.size())
                    cards = newer;
            }
        }
        animateCardToBoard(static_cast<int>(k), running[b], cards, index[b], second);
        ++running[b];
    }
}

void CTableGraphicsScene::animateCardToBoard(int cardNumber, int boardNumber,
                                             const std::vector<std::int32_t>& cards,
                                             std::size_t& index, bool secondBoard) {
    const int gap = (m_data->dealtCardPoint(0, cardNumber).x - m_data->dealtCardPoint(0, 0).x) / 2;
    const scl::CImage back = m_data->cardBackImage;
    scl::CPoint from(m_data->widowPoint.x - back.width() / 2 + gap, m_data->widowPoint.y);
    scl::CPoint to = m_data->boardCardPoint(0, secondBoard);
    to.x += gap;
    const std::uint32_t zBase =
        kTransientZBase + static_cast<std::uint32_t>(m_data->gameData->gameParameters.boardCards);
    QPropertyAnimation* move = addFlyingImage(back, from, to, 200, QEasingCurve::OutSine, zBase);
    if (!move)
        return;
    QGraphicsItem* backItem = m_transientItems.back().first;
    backItem->setVisible(false);
    m_animationGroup->removeAnimation(move);
    auto* sequence = new QSequentialAnimationGroup();
    sequence->addAnimation(move);
    m_animationGroup->addAnimation(sequence);
    sequence->addAnimation(turnAnimation(addTurn(backItem, sequence, 0), 0, 90));
    if (index >= cards.size())
        return;
    const int card = cards[index++];
    if (card == -1)
        return;
    const scl::CImage face = cardImage(card);
    const scl::CPoint target = m_data->boardCardPoint(boardNumber, secondBoard);
    QPropertyAnimation* faceMove =
        addFlyingImage(face, to, target, 37, QEasingCurve::OutSine, zBase);
    if (!faceMove)
        return;
    QGraphicsItem* faceItem = m_transientItems.back().first;
    faceItem->setVisible(false);
    m_animationGroup->removeAnimation(faceMove);
    auto* turnIn = new QParallelAnimationGroup();
    turnIn->addAnimation(faceMove);
    turnIn->addAnimation(turnAnimation(addTurn(faceItem, turnIn, 270), 270, 360));
    sequence->addAnimation(turnIn);
}

}  // namespace Zevaz::gui
