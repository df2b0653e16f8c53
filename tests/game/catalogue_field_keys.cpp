#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>

#include "game/state/GameFieldKinds.h"
#include "protocol/catalogue/CatalogueTable.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/catalogue/LobbyRecordFieldTypes.h"
#include "protocol/catalogue/PrizeHistoryFieldTypes.h"
#include "protocol/messages/MessageFactory.h"

using namespace Zevaz;

namespace {

// Every generated key against the shared factory the set-up built from the same catalogue: it
// names an existing field of its type, and its holder class is the one the field really has,
// so a key's value type can never disagree with the wire form.
TEST(CatalogueFieldKeys, EveryKeyNamesItsFieldWithItsHolderClass) {
    const CMessageFactory& factory = CMessageFactory::instance();
    std::size_t count = 0;
    keys::forEachKey([&](const auto& key) {
        using Holder = typename std::decay_t<decltype(key)>::Holder;
        ++count;
        const CMessageDescriptor* type = factory.findType(key.typeId);
        ASSERT_NE(type, nullptr) << key.typeName;
        EXPECT_STREQ(type->name().c_str(), key.typeName);
        ASSERT_LT(key.index, type->fieldCount()) << key.typeName << "." << key.name;
        EXPECT_STREQ(type->field(key.index).m_name, key.name);
        auto message = factory.create(nullptr, key.typeId);
        EXPECT_NE(dynamic_cast<Holder*>(&message->holderAt(key.index)), nullptr)
            << key.typeName << "." << key.name << " is a " << type->field(key.index).typeName();
        EXPECT_EQ(&message->holder(key), &message->holderAt(key.index));
    });
    EXPECT_EQ(count, catalogue::fieldRows().size());
}

}  // namespace
