/*
 * Extends a registry owned by the caller with the game library's field kinds: the seat list, then
 * single records and record lists under their class names. setUpProtocol runs it after the
 * built-in kinds and before the catalogue is registered.
 */
#include "game/catalogue/CatalogueGameKinds.h"

#include "game/state/GameFieldKinds.h"

namespace Zevaz {

void addGameFieldKinds(catalogue::CFieldKindRegistry& kinds) {
    using catalogue::CFieldKindRegistry;
    using catalogue::EFieldKind;
    kinds.add(EFieldKind::ClientSeatList, nullptr,
              &CFieldKindRegistry::make<
                  CSimpleVectorFieldDescriptor<CClientSeat, CSerializerAsNonObject>>);
    kinds.addRecord<CCardsSet>("CCardsSet");
    kinds.addRecord<CClientGameState>("CClientGameState");
    kinds.addRecord<CRummyClientGameState>("CRummyClientGameState");
    kinds.addRecord<CInsuranceOffer>("CInsuranceOffer");
    kinds.addRecord<CGameReplayInfo>("CGameReplayInfo");
    // A list kind is named after its element class, with nothing in the name to mark it as a list.
    kinds.addRecordList<CAnimationEvent>("CAnimationEvent");
    kinds.addRecordList<CChatMessageInfo>("CChatMessageInfo");
    kinds.addRecordList<CPlayerStatisticInfo>("CPlayerStatisticInfo");
    kinds.addRecordList<CRndBlock>("CRndBlock");
}

}  // namespace Zevaz
