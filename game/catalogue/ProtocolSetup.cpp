#include "game/catalogue/ProtocolSetup.h"

#include "game/catalogue/CatalogueGameKinds.h"
#include "protocol/catalogue/Catalogue.h"
#include "protocol/messages/MessageFactory.h"

namespace Zevaz {

void setUpProtocol() {
    CMessageFactory::setUpShared([](CMessageFactory& factory) {
        // The kinds are needed only while the descriptors are made.
        catalogue::CFieldKindRegistry kinds;
        kinds.addBuiltInKinds();
        addGameFieldKinds(kinds);
        catalogue::registerCatalogue(factory, kinds);
    });
}

}  // namespace Zevaz
