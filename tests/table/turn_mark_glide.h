#pragma once
// The turn passing from one seat to the next, played through a table scene.
#include <QGraphicsItem>
#include <QRectF>

#include <memory>
#include <optional>

#include "game/state/ClientGameStateBase.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/scene/TableGraphicsSceneBase.h"

namespace vztest {

// The helper draws `shown`, whose acting seat is `from`; the step hands the turn to `to`.
// Returns where the gliding mark stands a moment before the batch ends (its picture goes with
// the batch), the batch then run to its end; nothing when no glide was built.
inline std::optional<QRectF> glideTurnMark(
    Zevaz::gui::CTableGraphicsSceneBase& scene, Zevaz::gui::CGameDataHelperBase& helper,
    const std::shared_ptr<Zevaz::CClientGameStateBase>& shown, int from, int to) {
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
    if (scene.transientItems().empty())
        return std::nullopt;
    QGraphicsItem* mark = scene.transientItems().back().first;
    if (scene.startTimer())
        scene.onTimer(scene.startTimer());
    Zevaz::gui::CQtCustomAnimationGroup* group = scene.animationGroup();
    if (!group)
        return std::nullopt;
    group->setCurrentTime(group->totalDuration() - 1);
    const QRectF landed = mark->sceneBoundingRect();
    group->setCurrentTime(group->totalDuration());
    return landed;
}

}  // namespace vztest
