#include "protocol/catalogue/FieldKindRegistry.h"
#include "protocol/catalogue/LobbyRecordFieldTypes.h"
#include "protocol/catalogue/PrizeHistoryFieldTypes.h"

namespace Zevaz::catalogue {

// Each group of records names its own kinds beside its type texts.
void addProtocolRecordKinds(CFieldKindRegistry& kinds) {
    addLobbyRecordKinds(kinds);
    addPrizeHistoryRecordKinds(kinds);
}

}  // namespace Zevaz::catalogue
