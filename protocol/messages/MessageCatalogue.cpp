#include "protocol/messages/MessageCatalogue.h"

#include "protocol/catalogue/Catalogue.h"
#include "protocol/messages/MessageFactory.h"

namespace Zevaz {

// The game-state field kinds come from the game library, which registers them
// (registerGameFieldKinds) at start-up before the shared factory is first used.
void registerMessageTypes(CMessageFactory& factory) {
    catalogue::registerCatalogue(factory);
}

}  // namespace Zevaz
