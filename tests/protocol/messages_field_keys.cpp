/*
 * Checks that a compile-time field key and a field's name lead to the same holder in a message,
 * for scalar, record and list fields. The fixture fills a factory from the catalogue, and the
 * tests create messages from it by type id, set fields through keys and compare holders, bytes or
 * error texts. Other tests cover the refusal of a key on a message it does not fit, and the
 * spelling of keys whose catalogue names cannot be C++ identifiers as they stand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "protocol/catalogue/Catalogue.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/catalogue/FieldKindRegistry.h"
#include "protocol/messages/Message.h"
#include "protocol/messages/MessageFactory.h"
#include "protocol/records/ClubRecords.h"
#include "protocol/records/TableInfo.h"
#include "protocol_test_util.h"

using kel::base::CStringUtf8;
using namespace Zevaz;
using vztest::bytesOf;
using vztest::logicErrorOf;

namespace {

// The catalogue types this library can build on its own.
class FieldKeys : public ::testing::Test {
protected:
    FieldKeys() {
        // The registry is local to the constructor, while the factory filled from it serves the
        // whole test.
        catalogue::CFieldKindRegistry kinds;
        // Must come before registerCatalogue, which is handed these kinds to build the fields
        // with.
        kinds.addBuiltInKinds();
        // Skip lets registration go on past types whose field kinds the registry lacks; the tests
        // below can use only types made of built-in kinds.
        catalogue::registerCatalogue(factory, kinds, catalogue::EMissingKinds::Skip);
    }
    CMessageFactory factory;
};

TEST_F(FieldKeys, KeyAccessWritesWhatNameAccessWrites) {
    auto byKey = factory.create(nullptr, keys::SitDown::tableId.typeId);
    // The id is written as a plain number, so this message is reached without any help from the
    // keys under test.
    auto byName = factory.create(nullptr, 11);
    // The message id is part of the serialized body, so two messages with different ids would
    // never compare equal byte for byte.
    byName->setId(byKey->id());

    byKey->set(keys::SitDown::tableId, 77u);
    byKey->set(keys::SitDown::seatIdx, -1);
    // Larger than 32 bits can hold (the unsigned limit is 4294967295), so a narrowing on the key's
    // path would show up in the bytes and in the value read back.
    byKey->set(keys::SitDown::cash, 123456789012LL);
    byKey->set(keys::SitDown::password, "secret");
    byKey->set(keys::SitDown::useCurrencyConversion, true);
    byName->uintHolder("tableId").set(77u);
    byName->intHolder("seatIdx").set(-1);
    byName->fundsHolder("cash").set(123456789012LL);
    byName->stringHolder("password").set("secret");
    byName->boolHolder("useCurrencyConversion").set(true);

    EXPECT_EQ(bytesOf(*byKey), bytesOf(*byName));
    EXPECT_EQ(byKey->toString(), byName->toString());  // the credential stays masked
    EXPECT_EQ(byKey->get(keys::SitDown::cash), 123456789012LL);
    EXPECT_EQ(byKey->get(keys::SitDown::password), CStringUtf8("secret"));
    EXPECT_TRUE(byKey->holder(keys::SitDown::cash).m_set);
    // entryCnt was never assigned: setting other fields by key must not mark it as set.
    EXPECT_FALSE(byKey->holder(keys::SitDown::entryCnt).m_set);
    // Key and name reach the same holder.
    EXPECT_EQ(&byKey->holder(keys::SitDown::paymentClubId), &byKey->uintHolder("paymentClubId"));
}

TEST_F(FieldKeys, RecordAndListFields) {
    auto m = factory.create(nullptr, keys::CreateTable::info.typeId);
    CTableInfo info;
    info.gaFlags = 42;
    m->set(keys::CreateTable::info, info);
    EXPECT_EQ(m->get(keys::CreateTable::info).gaFlags, 42u);
    EXPECT_TRUE(m->holder(keys::CreateTable::info).m_set);
    // Compares addresses, not values: a copy holding the same gaFlags would not pass.
    EXPECT_EQ(&m->holder(keys::CreateTable::info),
              &m->recordHolder<CTableInfo>(keys::CreateTable::info.name));

    auto tables = factory.create(nullptr, keys::PlayerTables::playerEntryIdxs.typeId);
    tables->holder(keys::PlayerTables::playerEntryIdxs).add(3);
    tables->holder(keys::PlayerTables::playerEntryIdxs).add(9);
    const auto& entries = tables->get(keys::PlayerTables::playerEntryIdxs);
    ASSERT_EQ(entries.size(), 2u);
    // Each list entry is a pair whose second member is the value added, so the second entry holds
    // the 9.
    EXPECT_EQ(entries[1].second, 9u);
    EXPECT_TRUE(tables->holder(keys::PlayerTables::playerEntryIdxs).isSet());
}

TEST_F(FieldKeys, KeyOfAnotherTypeIsRefused) {
    auto m = factory.create(nullptr, keys::SitDown::tableId.typeId);
    // The type id is checked even though the key's index might exist in a SitDown message; without
    // that check it would reach an unrelated field.
    EXPECT_EQ(logicErrorOf([&] { m->get(keys::Login::password); }),
              "ERROR: field key Login.password used on SitDown message");
    // A type of the same id registered with fewer fields: the index is checked too.
    CMessageFactory own;
    // Id 11 agrees with the key's type id here, but this descriptor has no fields, so only the
    // index check can refuse the key.
    own.addType(std::make_unique<CMessageDescriptor>(11, "SitDown"));
    auto bare = own.create(nullptr, 11);
    EXPECT_EQ(logicErrorOf([&] { bare->set(keys::SitDown::cash, 1); }),
              "ERROR: field key SitDown.cash used on SitDown message");
}

// A key's contents without its holder type, with the names copied into strings so that equality
// compares characters and not pointers.
struct SKeyText {
    int typeId;
    std::uint32_t index;
    std::string typeName;
    std::string name;
    bool operator==(const SKeyText& o) const {
        return typeId == o.typeId && index == o.index && typeName == o.typeName && name == o.name;
    }
};

// Drops the template parameter H, which lets keys of differently typed fields sit in one table of
// cases.
template <class H>
SKeyText textOf(const CFieldKey<H>& key) {
    return {key.typeId, key.index, key.typeName, key.name};
}

// Names the catalogue spells unlike C++ get a stable spelling; each key keeps the catalogue's
// names for its texts.
TEST(FieldKeySpelling, CatalogueNamesThatAreNoPlainIdentifiers) {
    // The left side is read from the key and the right side is written by hand. The index is the
    // field's zero-based position in its type: union is 1, the second field of ClubUnionUpdate.
    const std::pair<SKeyText, SKeyText> cases[] = {
        // A type name two ids share: each spelled with its id.
        {textOf(keys::GetPlayerIdByNick_210::playerNick),
         {210, 0, "GetPlayerIdByNick", "playerNick"}},
        {textOf(keys::GetPlayerIdByNick_371::email), {371, 0, "GetPlayerIdByNick", "email"}},
        {textOf(keys::ClubTournamentRegistrationRequestList_569::srcMsgId),
         {569, 0, "ClubTournamentRegistrationRequestList", "srcMsgId"}},
        // A keyword.
        {textOf(keys::ClubUnionUpdate::union_), {586, 1, "ClubUnionUpdate", "union"}},
        // A space.
        {textOf(keys::StartTable::info), {81, 0, "Start Table", "info"}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(c.first == c.second) << c.second.typeName << "." << c.second.name;
}

}  // namespace
