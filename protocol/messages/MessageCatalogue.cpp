#include "protocol/messages/MessageCatalogue.h"

#include "protocol/messages/MessageFactory.h"

namespace Zevaz {

void registerMessageTypes(CMessageFactory& /*factory*/) {
    // The protocol's types join here as their groups are declared.
}

}  // namespace Zevaz
