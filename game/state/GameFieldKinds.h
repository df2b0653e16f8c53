#pragma once

// Kind texts of the message fields that hold game records. The message catalogue includes this
// header so that the field descriptors of these records answer their type names.

#include "game/chat/ChatRecords.h"
#include "game/events/AnimationEvent.h"
#include "game/replay/ReplayRecords.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "game/state/HandResults.h"
#include "game/state/RummyClientGameState.h"
#include "protocol/cards/CardsSet.h"
#include "protocol/serialization/FieldDescriptors.h"

namespace Zevaz {

VZ_SELF_FIELD_TYPE_NAME(CCardsSet, "CCardsSet");
VZ_SELF_FIELD_TYPE_NAME(CClientGameState, "CClientGameState");
VZ_SELF_FIELD_TYPE_NAME(CRummyClientGameState, "CRummyClientGameState");
VZ_SELF_FIELD_TYPE_NAME(CInsuranceOffer, "CInsuranceOffer");
VZ_SELF_FIELD_TYPE_NAME(CGameReplayInfo, "CGameReplayInfo");

VZ_VECTOR_FIELD_TYPE_NAME(CAnimationEvent, "CAnimationEvent");
VZ_VECTOR_FIELD_TYPE_NAME(CChatMessageInfo, "CChatMessagesInfo");
VZ_VECTOR_FIELD_TYPE_NAME(CPlayerStatisticInfo, "CPlayerStatisticInfo");
VZ_VECTOR_FIELD_TYPE_NAME(CRndBlock, "RndBlocks");

}  // namespace Zevaz
