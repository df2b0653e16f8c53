/*
 * Supplies a small record, CTestPoint, and message types built from field descriptors. field()
 * makes one descriptor, fields() gathers them in order, and registerTestTypes() hands the finished
 * message types to a factory. A TestTable message created from that factory can then be filled by
 * fillTable(), which finds fields by name, so names and value types there must stay in step with
 * the descriptors. The Result type is built separately because its id belongs to the protocol
 * itself.
 */
#pragma once

// Message types used by the protocol tests, the fuzz target and the benchmark. Their ids lie
// above the protocol's own (618 and up), so they never collide with the catalogue.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"
#include "protocol/messages/MessageFactory.h"
#include "protocol/serialization/FieldDescriptors.h"

namespace vztest {

// A small record: a 4-byte signed number and a text.
class CTestPoint : public Zevaz::ISerializable {
public:
    CTestPoint() = default;
    CTestPoint(int x, const char* label) : m_x(x), m_label(label) {}

    // Nothing on the wire marks the fields, so read() must take them in this same order.
    // CTestPoint(-1, "p") gives FF FF FF FF, then 01 00 70.
    void write(Zevaz::COutStream& out) const override {
        Zevaz::CSerializer<int>::put(out, m_x);
        Zevaz::CSerializer<kel::base::CStringUtf8>::put(out, m_label);
    }
    void read(Zevaz::CInStream& in) override {
        // Already stored when the text is read, so if the text throws, the point is left with the
        // new number.
        Zevaz::CSerializer<int>::get(in, m_x);
        Zevaz::CSerializer<kel::base::CStringUtf8>::get(in, m_label);
    }
    // Must equal the bytes that write() puts out: 4 for the number plus the text with its length
    // prefix. An empty label gives the minimum of 6.
    std::uint32_t size() const override {
        return 4 + Zevaz::CSerializer<kel::base::CStringUtf8>::wireSize(m_label);
    }
    // The holder tests compare this text literally, both alone and as a line of a list dump.
    kel::base::CStringUtf8 toString() const override {
        kel::base::CStringUtf8 text("Point(x=");
        text.append(kel::base::CStringUtf8::fromInt32(m_x));
        text.append(" label=");
        text.append(m_label);
        text.append(")");
        return text;
    }

    // The initial value matters because a fresh holder is written and dumped before anything has
    // been read into it.
    int m_x = 0;
    kel::base::CStringUtf8 m_label;
};

}  // namespace vztest

namespace Zevaz {
// The list and the single record get separate names, which typeName() of their descriptors
// returns; the descriptor test expects exactly these texts.
VZ_VECTOR_FIELD_TYPE_NAME(vztest::CTestPoint, "TestPointList");
VZ_SELF_FIELD_TYPE_NAME(vztest::CTestPoint, "TestPoint");
}  // namespace Zevaz

namespace vztest {

enum TestTypeId : int {
    kResultType = 1,  // only in a factory of its own: the id of the protocol's Result
    // Explicit numbers keep an id from shifting when another entry is added or moved.
    kScalarsType = 618,
    kListsType = 619,
    kEmptyType = 620,
    kTableType = 621,
};

using FieldList = std::vector<std::unique_ptr<Zevaz::CFieldDescriptor>>;

// D is the concrete descriptor and must be constructible from these two strings. Returning the
// base pointer lets fields() put different kinds into one list.
template <class D>
std::unique_ptr<Zevaz::CFieldDescriptor> field(const char* name, const char* description = "") {
    return std::make_unique<D>(name, description);
}

// A unique_ptr cannot be copied, and building the vector from a braced list would need copies, so
// the parts are taken by value and moved in one by one. The fold over the comma operator runs from
// left to right, so the list keeps the order of the arguments.
template <class... P>
FieldList fields(P... parts) {
    FieldList list;
    (list.push_back(std::move(parts)), ...);
    return list;
}

// The code is declared as int but travels as one signed byte, so it can carry -128 to 127.
inline std::unique_ptr<Zevaz::CMessageDescriptor> resultDescriptor() {
    using namespace Zevaz;
    return std::make_unique<CMessageDescriptor>(
        kResultType, "Result",
        fields(field<CValueFieldDescriptor<unsigned int>>("srcMsgId", ""),
               field<CValueAsFieldDescriptor<int, char>>("resultCode", ""),
               field<CValueFieldDescriptor<kel::base::CStringUtf8>>("text", "")));
}

// Registers the test types (not Result) with a factory.
inline void registerTestTypes(Zevaz::CMessageFactory& factory) {
    using namespace Zevaz;
    using kel::base::CStringUtf8;
    // Mixes fixed-width, one-byte, compact and text fields, so one message exercises several
    // codecs. "name" is the field with a description that is not empty.
    factory.addType(std::make_unique<CMessageDescriptor>(
        kScalarsType, "TestScalars",
        fields(field<CValueFieldDescriptor<int>>("i", ""),
               field<CValueFieldDescriptor<unsigned int>>("u", ""),
               field<CValueAsFieldDescriptor<bool, char>>("flag", ""),
               field<CValueAsFieldDescriptor<int, char>>("small", ""),
               field<CValueFieldDescriptor<long long>>("funds", ""),
               field<CValueFieldDescriptor<double>>("ratio", ""),
               field<CValueFieldDescriptor<CStringUtf8>>("name", "a description"),
               field<CPasswordStringDescriptor>("password", ""))));
    // Holds lists of numbers, texts and records, and also a single record, "origin", of the same
    // class as the elements of "points".
    factory.addType(std::make_unique<CMessageDescriptor>(
        kListsType, "TestLists",
        fields(
            field<CSimpleVectorFieldDescriptor<int, CListSpecificSerializer<int>>>("ints", ""),
            field<
                CSimpleVectorFieldDescriptor<unsigned int, CListSpecificSerializer<unsigned int>>>(
                "uints", ""),
            field<CSimpleVectorFieldDescriptor<long long, CListSpecificSerializer<long long>>>(
                "funds", ""),
            field<CSimpleVectorFieldDescriptor<CStringUtf8, CSerializer<CStringUtf8>>>("texts", ""),
            field<CVectorFieldDescriptor<CTestPoint>>("points", ""),
            field<CSelfFieldDescriptor<CTestPoint>>("origin", ""))));
    // Built without a field list, which covers a message that has no fields at all.
    factory.addType(std::make_unique<CMessageDescriptor>(kEmptyType, "TestEmpty"));
    // Shaped like a lobby table row: about 200 bytes with typical values.
    factory.addType(std::make_unique<CMessageDescriptor>(
        kTableType, "TestTable",
        fields(
            field<CValueFieldDescriptor<unsigned int>>("srcMsgId", ""),
            field<CValueFieldDescriptor<unsigned int>>("tableId", ""),
            field<CValueFieldDescriptor<CStringUtf8>>("name", ""),
            field<CValueAsFieldDescriptor<int, char>>("gameType", ""),
            field<CValueAsFieldDescriptor<int, char>>("moneyType", ""),
            field<CValueFieldDescriptor<long long>>("smallBlind", ""),
            field<CValueFieldDescriptor<long long>>("bigBlind", ""),
            field<CValueFieldDescriptor<long long>>("minBuyIn", ""),
            field<CValueFieldDescriptor<long long>>("maxBuyIn", ""),
            field<CValueFieldDescriptor<unsigned int>>("seats", ""),
            field<CValueFieldDescriptor<unsigned int>>("players", ""),
            field<CValueFieldDescriptor<unsigned int>>("waiting", ""),
            field<CValueFieldDescriptor<long long>>("averagePot", ""),
            field<CValueFieldDescriptor<unsigned int>>("flopsSeen", ""),
            field<CValueFieldDescriptor<unsigned int>>("handsPerHour", ""),
            field<CValueAsFieldDescriptor<bool, char>>("isPrivate", ""),
            field<CValueAsFieldDescriptor<bool, char>>("isFast", ""),
            field<CValueFieldDescriptor<int>>("clubId", ""),
            field<CValueFieldDescriptor<CStringUtf8>>("currency", ""),
            field<CValueFieldDescriptor<CStringUtf8>>("description", ""),
            field<CSimpleVectorFieldDescriptor<int, CListSpecificSerializer<int>>>("options", ""),
            field<CPasswordStringDescriptor>("password", ""))));
}

// Fills a TestTable message with typical values.
inline void fillTable(Zevaz::CMessage& m) {
    // The accessor has to suit the field's type in memory and not its wire form: unsigned fields
    // go through uintHolder(), and one-byte ints through intHolder().
    m.uintHolder("srcMsgId").set(41);
    m.uintHolder("tableId").set(1234567);
    m.stringHolder("name").set("Aldebaran III - 6 max");
    // A character stored in an int field that is sent as one signed byte; 'H' is 72 and fits.
    m.intHolder("gameType").set('H');
    m.intHolder("moneyType").set('R');
    // Money values use the compact form. 50 is 1 * 32 + 18, so it takes three bytes: 52 01 00.
    m.fundsHolder("smallBlind").set(50);
    m.fundsHolder("bigBlind").set(100);
    m.fundsHolder("minBuyIn").set(4000);
    m.fundsHolder("maxBuyIn").set(10000);
    m.uintHolder("seats").set(6);
    m.uintHolder("players").set(5);
    m.uintHolder("waiting").set(2);
    // Still below 2097152, so this larger amount also fits the three-byte form.
    m.fundsHolder("averagePot").set(1234567);
    m.uintHolder("flopsSeen").set(37);
    m.uintHolder("handsPerHour").set(88);
    // False is also what a fresh field holds, but holders tell assigned fields from unassigned
    // ones, so it is assigned like the rest.
    m.boolHolder("isPrivate").set(false);
    m.boolHolder("isFast").set(true);
    m.intHolder("clubId").set(-1);
    m.stringHolder("currency").set("EUR");
    // These 98 characters and their two-byte length make up about half of the message, so changing
    // the text shifts the size that the table type is meant to have.
    m.stringHolder("description")
        .set(
            "Six-handed no-limit table with a relaxed pace; rake capped at three big blinds, "
            "straddles allowed.");
    // The reference is essential: with plain auto the values would go into a copy and the message
    // would keep an empty list. The template arguments repeat those of the "options" descriptor.
    auto& options = m.vectorHolder<int, Zevaz::CListSpecificSerializer<int>>("options");
    for (int v : {1, 4, 9, 16, 25})
        options.add(v);
    // Uses the password holder class and not stringHolder(), matching the descriptor, so the value
    // shows as *** in a dump.
    m.holder<Zevaz::CPasswordStringHolder>("password").set("tablepass");
}

}  // namespace vztest
