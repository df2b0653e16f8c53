#pragma once
// The turn passing from one seat to the next, played through a table scene.
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QRectF>

#include <memory>
#include <optional>

#include "game/state/ClientGameStateBase.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/scene/TableGraphicsSceneBase.h"

namespace vztest {

// The helper draws `shown`, whose acting seat is `from`; the step hands the turn to `to`.
// Returns where the mark stands once the step is drawn; nothing when the change built a flight
// (the mark crosses the felt), left a mark at `from` meanwhile, or drew none at `to`.
inline std::optional<QRectF> passTurnMark(Zevaz::gui::CTableGraphicsSceneBase& scene,
                                          Zevaz::gui::CGameDataHelperBase& helper,
                                          const std::shared_ptr<Zevaz::CClientGameStateBase>& shown,
                                          int from, int to) {
    using Zevaz::gui::CTableGraphicsSceneBase;
    std::shared_ptr<Zevaz::CClientGameStateBase> during = shown->clone();
    during->activeIdx = Zevaz::kNoSeat;
    std::shared_ptr<Zevaz::CClientGameStateBase> after = during->clone();
    after->activeIdx = static_cast<std::uint32_t>(to);
    helper.step.stateBefore = shown;
    helper.step.stateDuring = during;
    helper.step.stateAfter = after;
    Zevaz::CAnimationEvent change(Zevaz::anim::kChangeActive);
    change.seatIdx = static_cast<std::uint32_t>(to);
    change.extraValues = {from};
    scene.playAnimations(change);
    if (!scene.transientItems().empty())
        return std::nullopt;
    const auto markAt = [&](int seat) -> std::optional<QRectF> {
        for (QGraphicsItem* item : scene.graphicsScene()->items())
            if (item->isVisible() && CTableGraphicsSceneBase::turnMarkOf(item) == seat)
                return item->sceneBoundingRect();
        return std::nullopt;
    };
    if (markAt(from))
        return std::nullopt;
    helper.drawingState = after;
    scene.refresh(false);
    helper.drawingState = shown;
    return markAt(to);
}

}  // namespace vztest
