// The catalogue table counted and checked against the protocol's known figures, and the
// registration of what this library can build on its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/text/Exceptions.h"
#include "protocol/catalogue/Catalogue.h"
#include "protocol/catalogue/CatalogueTable.h"
#include "protocol/catalogue/FieldKindRegistry.h"
#include "protocol/messages/MessageFactory.h"
#include "tests/protocol/catalogue_expect.h"

namespace {

using namespace Zevaz;
using namespace Zevaz::catalogue;

// Fields of one type, in wire order.
std::vector<const SFieldRow*> fieldsOf(int typeId) {
    // The loop below has to take rows by reference: the pointers collected outlive it and must
    // point into the table, not at a loop variable. The table's order is kept, and the tests that
    // compare fields by position rely on that. A type without fields, or an unknown id, gives an
    // empty list.
    std::vector<const SFieldRow*> found;
    for (const SFieldRow& row : fieldRows()) {
        if (row.typeId == typeId)
            found.push_back(&row);
    }
    return found;
}

// A linear search that returns null for an id without a row, which is how IdsWithoutType finds the
// gaps.
const STypeRow* typeRow(int typeId) {
    for (const STypeRow& row : typeRows()) {
        if (row.id == typeId)
            return &row;
    }
    return nullptr;
}

TEST(CatalogueTable, TotalsIdsAndNames) {
    // The figures in this file support each other: 591 types and the 27 unused ids listed in
    // IdsWithoutType fill the 618 ids from 0 to 617. Adding a type or field means updating the
    // totals, its range and the kind histogram together.
    EXPECT_EQ(typeRows().size(), 591u);
    EXPECT_EQ(fieldRows().size(), 1864u);

    std::set<int> ids;
    for (const STypeRow& type : typeRows()) {
        EXPECT_TRUE(type.id >= 0 && type.id <= 617) << type.id;
        EXPECT_TRUE(ids.insert(type.id).second) << "id twice: " << type.id;
        // This one must stop the test, because strlen on the next line would read through a null
        // name.
        ASSERT_NE(type.name, nullptr);
        EXPECT_GT(std::strlen(type.name), 0u) << type.id;
    }
    // Every field belongs to a type, and names are unique within a type (fields are reached by
    // name).
    for (const STypeRow& type : typeRows()) {
        std::set<std::string> names;
        for (const SFieldRow* field : fieldsOf(type.id)) {
            EXPECT_TRUE(names.insert(field->name).second) << type.name << "." << field->name;
            EXPECT_NE(field->description, nullptr);
            const bool isRecord =
                field->kind == EFieldKind::RecordList || field->kind == EFieldKind::Record;
            // The record name is present exactly for the two record kinds. KindHistogram depends
            // on this when it turns the name into a std::string, which must not be given a null
            // pointer.
            EXPECT_EQ(field->record != nullptr, isRecord) << type.name << "." << field->name;
        }
    }
}

TEST(CatalogueTable, CountsPerIdRange) {
    struct Range {
        int from, to;
        std::size_t types, emptyTypes, fields;
    };
    // Bounds are inclusive and the ranges join without gaps, so each column adds up to a total
    // checked elsewhere: 591 types, 38 without fields and 1864 fields. A row moved to another
    // range fails here even if the totals still hold.
    const Range ranges[] = {
        {0, 99, 98, 11, 387},    {100, 199, 96, 2, 317},  {200, 299, 96, 5, 313},
        {300, 399, 83, 11, 202}, {400, 499, 100, 8, 290}, {500, 617, 118, 1, 355},
    };
    std::size_t empty = 0;
    for (const Range& range : ranges) {
        std::size_t types = 0, emptyTypes = 0, fields = 0;
        for (const STypeRow& type : typeRows()) {
            if (type.id < range.from || type.id > range.to)
                continue;
            ++types;
            const std::size_t count = fieldsOf(type.id).size();
            fields += count;
            emptyTypes += count == 0 ? 1 : 0;
        }
        SCOPED_TRACE(std::to_string(range.from) + "-" + std::to_string(range.to));
        EXPECT_EQ(types, range.types);
        EXPECT_EQ(emptyTypes, range.emptyTypes);
        EXPECT_EQ(fields, range.fields);
        empty += emptyTypes;
    }
    EXPECT_EQ(empty, 38u);
    EXPECT_TRUE(fieldsOf(2).empty());  // ConnectionClosed
    EXPECT_TRUE(fieldsOf(8).empty());  // Ping
}

TEST(CatalogueTable, IdsWithoutType) {
    const std::set<int> expected = {74,  77,  147, 148, 149, 150, 208, 209, 226,
                                    233, 301, 302, 303, 305, 306, 372, 373, 374,
                                    375, 376, 377, 378, 379, 380, 392, 393, 396};
    std::set<int> unused;
    // Walks the ids instead of the rows, so both a gap that gets filled and a type that disappears
    // change the set.
    for (int id = 0; id <= 617; ++id) {
        if (!typeRow(id))
            unused.insert(id);
    }
    EXPECT_EQ(unused, expected);
}

TEST(CatalogueTable, KindHistogram) {
    const std::map<EFieldKind, std::size_t> expected = {
        {EFieldKind::UInt, 872},         {EFieldKind::Int, 96},
        {EFieldKind::IntAsChar, 117},    {EFieldKind::Bool, 161},
        {EFieldKind::Funds, 100},        {EFieldKind::Double, 2},
        {EFieldKind::String, 308},       {EFieldKind::PasswordString, 11},
        {EFieldKind::IntList, 11},       {EFieldKind::UIntList, 17},
        {EFieldKind::FundsList, 1},      {EFieldKind::StringList, 2},
        {EFieldKind::ClientSeatList, 1}, {EFieldKind::RecordList, 114},
        {EFieldKind::Record, 51},
    };
    std::map<EFieldKind, std::size_t> counted;
    for (const SFieldRow& row : fieldRows())
        ++counted[row.kind];
    // Comparing whole maps also catches a kind that is used in the table but not listed above. The
    // expected counts add up to the 1864 fields.
    EXPECT_EQ(counted, expected);

    // Per record class: the fields of each shape, against the independent list.
    std::map<std::string, std::pair<int, int>> perRecord;
    // For each record class, first counts its list fields and second its single-record fields.
    for (const SFieldRow& row : fieldRows()) {
        if (row.kind == EFieldKind::RecordList)
            ++perRecord[row.record].first;
        else if (row.kind == EFieldKind::Record)
            ++perRecord[row.record].second;
    }
    std::size_t listClasses = 0, selfClasses = 0;
    for (const vztest::SRecordKinds& kinds : vztest::kRecordKinds) {
        SCOPED_TRACE(kinds.record);
        // Indexing adds a zero entry for a class the table never uses. The size check after the
        // loop then works the other way: a class that the table uses but kRecordKinds lacks makes
        // the map larger than the list.
        const auto counts = perRecord[kinds.record];
        EXPECT_EQ(counts.first, kinds.listFields);
        EXPECT_EQ(counts.second, kinds.selfFields);
        listClasses += kinds.listFields ? 1 : 0;
        selfClasses += kinds.selfFields ? 1 : 0;
    }
    EXPECT_EQ(perRecord.size(), std::size(vztest::kRecordKinds));
    // These count classes, not fields, and a class used in both shapes counts in both. The field
    // totals, 114 and 51, are in the histogram above.
    EXPECT_EQ(listClasses, 64u);
    EXPECT_EQ(selfClasses, 24u);
}

TEST(CatalogueTable, RepliesCarrySrcMsgId) {
    std::size_t replies = 0;
    for (const STypeRow& type : typeRows()) {
        const auto fields = fieldsOf(type.id);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (std::strcmp(fields[i]->name, "srcMsgId") != 0)
                continue;
            ++replies;
            EXPECT_EQ(fields[i]->kind, EFieldKind::UInt) << type.name;
            // First field everywhere, except in GoToTable where it is the third.
            EXPECT_EQ(i, type.id == 34 ? 2u : 0u) << type.name;
        }
    }
    EXPECT_EQ(replies, 96u);
}

TEST(CatalogueTable, PasswordFieldsAndDescriptions) {
    // Keyed by type id and field name, since the same field name occurs in many types. Both
    // directions matter: a password field stored as a plain String would be missing from the set,
    // and a field wrongly given the password kind would be extra.
    std::set<std::pair<int, std::string>> passwords;
    std::map<std::pair<int, std::string>, std::string> descriptions;
    for (const SFieldRow& row : fieldRows()) {
        if (row.kind == EFieldKind::PasswordString)
            passwords.emplace(row.typeId, row.name);
        // Tests the first character, so only fields with a non-empty description are collected.
        // The pointer itself is checked for null in TotalsIdsAndNames.
        if (*row.description)
            descriptions[{row.typeId, row.name}] = row.description;
    }
    // A new table's password (18, 505) never reaches a dump either.
    const std::set<std::pair<int, std::string>> expectedPasswords = {
        {4, "password"},      {18, "password"},  {36, "password"},     {39, "oldPassword"},
        {39, "newPassword"},  {59, "password"},  {117, "oldPassword"}, {117, "newPassword"},
        {186, "newPassword"}, {274, "password"}, {505, "password"},
    };
    EXPECT_EQ(passwords, expectedPasswords);

    const std::map<std::pair<int, std::string>, std::string> expectedDescriptions = {
        {{0, "tableId"}, "table where chat message occurs, NO_OBJECT_ID for lobby chat"},
        {{13, "tableId"}, "table where chat message occurs"},
        {{13, "funds"}, "funds for unlimited games"},
        {{85, "clockLimit"}, "Expiration of blocking"},
        {{124, "withoutPayment"}, "Do not take buy in & entry fee from player"},
        {{224, "clockLimit"}, "Expiration of ban"},
        {{307, "tableId"}, "table where chat message occurs"},
        {{307, "funds"}, "funds for unlimited games"},
        {{307, "cardIndexes"}, "card indexes to discard"},
        {{359, "numDisconnections"}, "Number of disconnections"},
        {{360, "numDisconnections"}, "Number of disconnections"},
    };
    EXPECT_EQ(descriptions, expectedDescriptions);
}

TEST(CatalogueTable, SharedNamesAndRequestResponsePairs) {
    std::map<std::string, std::vector<int>> byName;
    for (const STypeRow& type : typeRows())
        byName[type.name].push_back(type.id);
    std::map<std::string, std::vector<int>> shared;
    // Keeps the names that have more than one id. The id lists are compared in table order, so the
    // order of the rows counts too: the name lookup tested further down leads to the later type.
    for (const auto& entry : byName) {
        if (entry.second.size() > 1)
            shared.insert(entry);
    }
    const std::map<std::string, std::vector<int>> expectedShared = {
        {"GetPlayerIdByNick", {210, 371}},
        {"ClubTournamentRegistrationRequestList", {568, 569}},
    };
    EXPECT_EQ(shared, expectedShared);

    // A Response follows its Request by one id (one Request is spelled "Reqest").
    std::size_t pairs = 0;
    for (const auto& entry : byName) {
        const std::string& name = entry.first;
        for (const char* suffix : {"Request", "Reqest"}) {
            // Cuts the suffix off and looks for the same stem with Response: "XRequest" has 8
            // characters, 7 of them suffix, so the stem is "X" and the partner "XResponse". The
            // length test comes first, so that the subtraction cannot wrap below zero, and it also
            // skips a name that is nothing but the suffix. No name can end in both spellings, so a
            // pair is counted once.
            const std::size_t length = std::strlen(suffix);
            if (name.size() <= length || name.compare(name.size() - length, length, suffix) != 0)
                continue;
            const auto response = byName.find(name.substr(0, name.size() - length) + "Response");
            // A request without a response of that name is no error. The total after the loop
            // notices when a renamed type drops out of the pairs.
            if (response == byName.end())
                continue;
            ++pairs;
            EXPECT_EQ(response->second.back(), entry.second.back() + 1) << name;
        }
    }
    EXPECT_EQ(pairs, 31u);
    // These two names contain a space, and lookups have to use them in that form.
    EXPECT_NE(byName.find("Start Table"), byName.end());
    EXPECT_NE(byName.find("Server Result"), byName.end());
}

// The kinds this library builds on its own; the game records come from the game library.
class CatalogueRegistration : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test starts with the built-in kinds
    // and an empty factory.
    CatalogueRegistration() { kinds.addBuiltInKinds(); }

    // Tells whether the registry can build each field of the type. A type without fields passes,
    // so it must never be skipped.
    bool complete(int typeId) const {
        for (const SFieldRow* row : fieldsOf(typeId)) {
            if (!kinds.has(row->kind, row->record))
                return false;
        }
        return true;
    }

    CFieldKindRegistry kinds;
    CMessageFactory factory;
};

TEST_F(CatalogueRegistration, EveryBuildableTypeMatchesItsRows) {
    // Skip leaves out types with a field kind that is not registered and returns their ids.
    // Registered and skipped types together must give the whole table, and a skipped type must
    // really lack a kind, so nothing drops out unnoticed.
    const std::vector<int> skipped = registerCatalogue(factory, kinds, EMissingKinds::Skip);
    EXPECT_EQ(factory.typeCount() + skipped.size(), 591u);
    for (int id : skipped)
        EXPECT_FALSE(complete(id)) << id;

    for (const STypeRow& type : typeRows()) {
        const CMessageDescriptor* descriptor = factory.findType(type.id);
        // A skipped type must have no descriptor at all, not a partly filled one.
        if (std::find(skipped.begin(), skipped.end(), type.id) != skipped.end()) {
            EXPECT_EQ(descriptor, nullptr);
            continue;
        }
        ASSERT_NE(descriptor, nullptr) << type.id;
        SCOPED_TRACE(type.name);
        EXPECT_STREQ(descriptor->name().c_str(), type.name);
        const auto rows = fieldsOf(type.id);
        // Stops the test on a mismatch, since the loop below indexes both lists by the same
        // position.
        ASSERT_EQ(descriptor->fieldCount(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const CFieldDescriptor& field = descriptor->field(i);
            EXPECT_STREQ(field.m_name, rows[i]->name);
            EXPECT_STREQ(field.m_description, rows[i]->description);
            // The type text is compared with a separate expectation derived from the row, so a
            // field built with the wrong kind fails even when its name is right.
            EXPECT_STREQ(field.typeName(), vztest::expectedTypeText(*rows[i])) << rows[i]->name;
        }
    }
}

TEST_F(CatalogueRegistration, NameIndexKeepsTheLaterOfTwoTypes) {
    // Types are found by id or by name, and two names are shared by two ids each. Both types stay
    // reachable by id, but the name leads to the one registered later: 371, not 210, and 569, not
    // 568. The field names playerNick and email show that these really are different messages.
    registerCatalogue(factory, kinds, EMissingKinds::Skip);
    const CMessageDescriptor* byId = factory.findType(210);
    ASSERT_NE(byId, nullptr);
    ASSERT_EQ(byId->fieldCount(), 1u);
    EXPECT_STREQ(byId->field(0).m_name, "playerNick");
    const CMessageDescriptor* byName = factory.findTypeByName("GetPlayerIdByNick");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->typeId(), 371);
    ASSERT_EQ(byName->fieldCount(), 1u);
    EXPECT_STREQ(byName->field(0).m_name, "email");

    ASSERT_NE(factory.findType(568), nullptr);
    EXPECT_EQ(factory.findType(568)->fieldCount(), 2u);
    ASSERT_NE(factory.findTypeByName("ClubTournamentRegistrationRequestList"), nullptr);
    EXPECT_EQ(factory.findTypeByName("ClubTournamentRegistrationRequestList")->typeId(), 569);

    // Every other name leads to its own type; names are compared exactly.
    ASSERT_NE(factory.findTypeByName("Login"), nullptr);
    EXPECT_EQ(factory.findTypeByName("Login")->typeId(), 4);
    ASSERT_NE(factory.findTypeByName("Start Table"), nullptr);
    EXPECT_EQ(factory.findTypeByName("Start Table")->typeId(), 81);
    EXPECT_EQ(factory.findTypeByName("login"), nullptr);
    EXPECT_EQ(factory.findTypeByName("StartTable"), nullptr);
}

TEST_F(CatalogueRegistration, IdsWithoutTypeAreRefused) {
    registerCatalogue(factory, kinds, EMissingKinds::Skip);
    // Unused ids inside the range, the first id past its end, and values far outside or negative.
    // findType answers null for them, while create raises, so a caller that wants to probe an id
    // should use findType.
    for (int id : {74, 77, 147, 233, 301, 380, 396, 618, 0x7FFF, -1}) {
        EXPECT_EQ(factory.findType(id), nullptr) << id;
        EXPECT_THROW(factory.create(nullptr, id), kel::base::ELogicError) << id;
    }
    // A body that names id 618.
    const unsigned char body[] = {0x6A, 0x02, 1, 0, 0, 0};
    // The id comes first, low byte first: 0x6A + 0x02 * 256 = 106 + 512 = 618. The body has six
    // bytes, as long as a complete message without fields.
    CInStream in(body, sizeof body);
    EXPECT_THROW(factory.restore(nullptr, in), kel::base::ELogicError);
}

TEST_F(CatalogueRegistration, EmptyTypesAreHeaderOnly) {
    registerCatalogue(factory, kinds, EMissingKinds::Skip);
    std::size_t empty = 0;
    for (const STypeRow& type : typeRows()) {
        if (!fieldsOf(type.id).empty())
            continue;
        ++empty;
        // create raises for an unregistered id, so this loop also proves that no type without
        // fields was skipped.
        auto message = factory.create(nullptr, type.id);
        COutStream out;
        message->write(out);
        EXPECT_EQ(out.size(), 6u) << type.name;
        // size() has to agree with what write really produces, here the six header bytes.
        EXPECT_EQ(message->size(), 6u) << type.name;
    }
    EXPECT_EQ(empty, 38u);
}

TEST_F(CatalogueRegistration, MissingKindOrRepeatedRunLeavesTheFactoryAsItWas) {
    CFieldKindRegistry noKinds;
    try {
        // Without the Skip argument a missing kind raises. Types without fields could have been
        // built even from an empty registry, yet afterwards the factory must hold nothing, neither
        // by id nor by name: registration is all or nothing.
        registerCatalogue(factory, noKinds);
        FAIL() << "a missing kind must raise";
    } catch (const kel::base::ELogicError& e) {
        EXPECT_NE(std::string(e.what()).find("field kind not registered"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(factory.typeCount(), 0u);
    EXPECT_EQ(factory.findTypeByName("Login"), nullptr);

    registerCatalogue(factory, kinds, EMissingKinds::Skip);
    const std::size_t registered = factory.typeCount();
    try {
        // Registering into a factory that already has the types raises, so it can be done once per
        // factory. The failed run must not change the count or the name index, where the shared
        // name still leads to 371.
        registerCatalogue(factory, kinds, EMissingKinds::Skip);
        FAIL() << "a second run must raise";
    } catch (const kel::base::ELogicError& e) {
        EXPECT_STREQ(e.what(), "ERROR: Message type already exists!!!");
    }
    EXPECT_EQ(factory.typeCount(), registered);
    EXPECT_EQ(factory.findTypeByName("GetPlayerIdByNick")->typeId(), 371);
}

}  // namespace
