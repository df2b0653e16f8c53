#pragma once

#include <vector>

#include "game/events/AnimationEvent.h"
#include "game/state/ClientGameStateBase.h"

namespace Zevaz {

// Folds a batch of animation events so that what the table animates together travels as one
// event: the first event of a run keeps its own fields and lists the later ones in its extra
// values (bets and antes as (funds, seat); actions as (action, seat, funds, timed out); cards
// to players as seats; board cards as flags; widow cards as (seat, card); highlights and marks
// as (seat, on); pot moves as (seat, funds[, action][, uncalled])). Dealer and active-seat
// changes get the seat they move from, taken from ref, the state the batch starts on.
void mergeAnimationEvents(std::vector<CAnimationEvent>& events, const CClientGameStateBase& ref);

}  // namespace Zevaz
