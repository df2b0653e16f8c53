/*
 * Sets the protocol up on first use and makes messages from its factory.
 */
#include "datamodel/model/Protocol.h"

#include "game/catalogue/ProtocolSetup.h"

namespace Zevaz::cdm {

const CMessageFactory& protocolFactory() {
    // Initialized once even when several threads arrive together; later calls skip the setup.
    static const CMessageFactory& factory = []() -> const CMessageFactory& {
        setUpProtocol();
        return CMessageFactory::instance();
    }();
    return factory;
}

std::unique_ptr<CMessage> newMessage(int typeId) {
    return protocolFactory().create(nullptr, typeId);
}

}  // namespace Zevaz::cdm
