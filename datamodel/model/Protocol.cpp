#include "datamodel/model/Protocol.h"

#include "game/catalogue/CatalogueGameKinds.h"

namespace Zevaz::cdm {

CMessageFactory& protocolFactory() {
    static CMessageFactory& factory = [&]() -> CMessageFactory& {
        registerGameFieldKinds();
        return CMessageFactory::instance();
    }();
    return factory;
}

std::unique_ptr<CMessage> newMessage(int typeId) {
    return protocolFactory().create(nullptr, typeId);
}

}  // namespace Zevaz::cdm
