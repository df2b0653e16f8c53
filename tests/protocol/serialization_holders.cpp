/*
 * Tests the layer above the codecs, where a holder keeps a value together with a flag telling
 * whether it was given, and a descriptor creates such holders and names their type. written() and
 * readFrom() reach a holder through ISerializable, so scalars, lists and records share the same
 * helpers. List tests cover replacement of old contents, the count limits and the dump layout. The
 * descriptor test checks that each createHolder() call gives a new, unset object.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/text/Exceptions.h"
#include "protocol/serialization/FieldDescriptors.h"
#include "protocol/serialization/FieldHolders.h"
#include "protocol_test_util.h"
#include "test_messages.h"

using kel::base::CStringUtf8;
using namespace Zevaz;
using vztest::CTestPoint;
using vztest::hexBytes;
using vztest::toHex;

namespace {

using IntList = CVecHolder<int, CListSpecificSerializer<int>>;
using TextList = CVecHolder<CStringUtf8, CSerializer<CStringUtf8>>;
using PointList = CVecHolder<CTestPoint, CSerializer<ISerializable>>;

// Goes through the virtual calls and also checks that size() agrees with the bytes written.
std::string written(const ISerializable& value) {
    COutStream out;
    value.write(out);
    EXPECT_EQ(out.size(), value.size());
    return toHex(out);
}

// Ignores bytes left after the read, and lets exceptions out so that callers can expect them.
void readFrom(ISerializable& value, const std::string& hex) {
    const std::string bytes = hexBytes(hex);
    CInStream in(bytes);
    value.read(in);
}

// A list read replaces the elements: the count decides the length and every element read is
// given, whatever the list held before.
TEST(Holders, VectorReadResizesAndMarksGiven) {
    // The list starts with five elements, so the bodies make it shrink to 2, grow to 7 and become
    // empty. Each body is a 2-byte count followed by 4 bytes per int.
    const struct {
        const char* body;
        std::size_t expected;
    } cases[] = {
        {"02 00 0A 00 00 00 0B 00 00 00", 2},
        {"07 00 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 06 00 00 00 07 00 00 "
         "00",
         7},
        {"00 00", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        IntList list;
        // The old elements are marked as not given and hold values from 100 up, so a flag that
        // survived the read would be noticed.
        for (int i = 0; i < 5; ++i)
            list.m_value.emplace_back(false, 100 + i);
        readFrom(list, c.body);
        // ASSERT and not EXPECT: with a wrong length the element checks below would mean nothing.
        ASSERT_EQ(list.m_value.size(), c.expected);
        for (const auto& element : list.m_value)
            EXPECT_TRUE(element.first);
        // True for the empty body as well: a list with no elements counts as set.
        EXPECT_TRUE(list.isSet());
        EXPECT_FALSE(list.m_set);  // the list's own flag is not touched by a read
        EXPECT_EQ(written(list), toHex(hexBytes(c.body)));
    }
}

TEST(Holders, VectorCountLimits) {
    // 10000 elements are accepted.
    {
        COutStream out;
        out.putLE<std::uint16_t>(10000);
        for (int i = 0; i < 10000; ++i)
            out.putLE<std::int32_t>(i);
        CInStream in(out.data(), out.size());
        IntList list;
        list.read(in);
        EXPECT_EQ(list.m_value.size(), 10000u);
        EXPECT_EQ(list.m_value.back().second, 9999);
    }
    // 10001 is refused with the list untouched, for every element kind.
    {
        COutStream out;
        out.putLE<std::uint16_t>(10001);
        for (int i = 0; i < 10001; ++i)
            out.putLE<std::int32_t>(i);
        IntList ints;
        ints.add(7);
        CInStream in(out.data(), out.size());
        // EXPECT_THROW cannot look at the message, so the exception is caught by hand to pin its
        // exact text.
        try {
            ints.read(in);
            FAIL() << "a count of 10001 was accepted";
        } catch (const kel::base::ELogicError& e) {
            EXPECT_STREQ(e.what(), "ERROR: The maximum length of serialized vector exceed");
        }
        // The element added beforehand must survive, which shows that the count is checked before
        // the old contents are dropped.
        ASSERT_EQ(ints.m_value.size(), 1u);
        EXPECT_EQ(ints.m_value[0].second, 7);

        PointList points;
        // A second stream over the same buffer starts at the count again; the first one has
        // already been read from.
        CInStream again(out.data(), out.size());
        EXPECT_THROW(points.read(again), kel::base::ELogicError);
    }
    // A count that the bytes left cannot hold is refused before anything is allocated.
    {
        IntList ints;
        ints.add(7);
        // 10 27 is 10000, a permitted count, so it is the shortage that must be noticed: 40000
        // bytes are needed and three are present.
        EXPECT_THROW(readFrom(ints, "10 27 01 02 03"), kel::base::ELogicError);
        EXPECT_EQ(ints.m_value.size(), 1u);
        TextList texts;
        // Even empty texts take two bytes each, so 10000 of them need 20000, and two are left.
        EXPECT_THROW(readFrom(texts, "10 27 00 00"), kel::base::ELogicError);
        EXPECT_TRUE(texts.m_value.empty());
        PointList points;
        EXPECT_THROW(readFrom(points, "10 27 01 00 00 00 00 00"), kel::base::ELogicError);
        // Six bytes follow the count, which is exactly one point with x=1 and an empty label. The
        // failure may therefore come at the second point, so up to two elements may remain, but
        // never the announced 10000.
        EXPECT_LE(points.m_value.size(), 2u);
    }
    // Writing a list that the 2-byte count cannot express is refused.
    {
        IntList huge;
        // 65536 is one more than 16 bits can hold. Cut to its low 16 bits the count would be 0,
        // and a reader would see an empty list followed by stray bytes.
        huge.m_value.resize(0x10000);
        COutStream out;
        EXPECT_THROW(huge.write(out), kel::base::ELogicError);
    }
}

// The dump gives the count and then one indented line per element, using the element's own dump.
// The int list's type tag has no counterpart here, because texts, points and 64-bit values dump
// without one.
TEST(Holders, VectorFormsAndDumps) {
    IntList empty;
    EXPECT_EQ(written(empty), "00 00");
    EXPECT_EQ(empty.toString(), "array[ 0 ]");
    EXPECT_TRUE(empty.isSet());

    TextList texts;
    texts.add("a");
    texts.add("b");
    EXPECT_EQ(written(texts), "02 00 01 00 61 01 00 62");
    EXPECT_EQ(texts.toString(), "array[ 2 ]\n      [0] => a\n      [1] => b");

    PointList points;
    points.add(CTestPoint(-1, "p"));
    EXPECT_EQ(written(points), "01 00 FF FF FF FF 01 00 70");
    EXPECT_EQ(points.toString(), "array[ 1 ]\n      [0] => Point(x=-1 label=p)");
    points.m_value.emplace_back(false, CTestPoint());
    // A list must not count as set while it holds an element whose flag is false.
    EXPECT_FALSE(points.isSet());

    CVecHolder<long long, CListSpecificSerializer<long long>> funds;
    funds.add(-100);
    funds.add(5);
    // Elements may differ in length: -100 takes three bytes (64 03 00) and 5 takes one, so the
    // list's size depends on its values.
    EXPECT_EQ(written(funds), "02 00 64 03 00 05");
    EXPECT_EQ(funds.toString(), "array[ 2 ]\n      [0] => -100\n      [1] => 5");
}

TEST(Holders, ScalarHolders) {
    CAsHolder<int, char> small;
    small.set(200);
    EXPECT_EQ(written(small), "C8");
    readFrom(small, "C8");
    // The holder was given 200 but reads its own byte back as -56, because the wire type is a
    // signed char.
    EXPECT_EQ(small.m_value, -56);
    EXPECT_EQ(small.toString(), "[int] -56");

    CAsHolder<bool, char> flag;
    readFrom(flag, "05");
    EXPECT_TRUE(flag.m_value);
    EXPECT_TRUE(flag.isSet());
    // The byte 05 is not kept: only its truth value is, and that is written as 01.
    EXPECT_EQ(written(flag), "01");

    // An unassigned field is still written with its initial value and is not set.
    CVHolder<long long> funds;
    EXPECT_EQ(written(funds), "00");
    EXPECT_FALSE(funds.isSet());

    // A record whose read fails leaves the holder's flag as it was.
    CSelfHolder<CTestPoint> point;
    // The number is complete, but the text declares five bytes and has one, so the error comes in
    // the middle of the record.
    EXPECT_THROW(readFrom(point, "01 00 00 00 05 00 61"), kel::base::ELogicError);
    EXPECT_FALSE(point.isSet());
    readFrom(point, "01 00 00 00 01 00 61");
    EXPECT_TRUE(point.isSet());
    EXPECT_EQ(point.toString(), "Point(x=1 label=a)");
}

TEST(Holders, PasswordNeverReachesADump) {
    // Lengths below, at and above the three characters of the mask, plus a text with multi-byte
    // characters. The dump has to be the same for all of them, so it does not even show the
    // length.
    const char* passwords[] = {"", "ab", "abc", "abcd", "0123456789", "\xC3\xA9t\xC3\xA9!"};
    for (const char* password : passwords) {
        SCOPED_TRACE(password);
        CPasswordStringHolder secret;
        secret.set(password);
        EXPECT_EQ(secret.toString(), "***");
        // Wire form and size are those of a plain text.
        CVHolder<CStringUtf8> plain;
        plain.set(password);
        EXPECT_EQ(written(secret), written(plain));
    }
}

// The type name follows the type in memory: an int sent as one byte is still "int". Lists and
// records of CTestPoint take the names registered for it in test_messages.h.
TEST(Descriptors, TypeNamesAndFreshHolders) {
    const struct {
        std::unique_ptr<CFieldDescriptor> descriptor;
        const char* typeName;
    } cases[] = {
        {vztest::field<CValueFieldDescriptor<int>>("a"), "int"},
        {vztest::field<CValueFieldDescriptor<unsigned int>>("a"), "uint"},
        {vztest::field<CValueFieldDescriptor<double>>("a"), "double"},
        {vztest::field<CValueFieldDescriptor<long long>>("a"), "Funds"},
        {vztest::field<CValueFieldDescriptor<CStringUtf8>>("a"), "string"},
        {vztest::field<CValueAsFieldDescriptor<int, char>>("a"), "int"},
        {vztest::field<CValueAsFieldDescriptor<bool, char>>("a"), "bool"},
        {vztest::field<CPasswordStringDescriptor>("a"), "PasswordString"},
        {vztest::field<CSimpleVectorFieldDescriptor<int, CListSpecificSerializer<int>>>("a"),
         "IntList"},
        {vztest::field<
             CSimpleVectorFieldDescriptor<unsigned int, CListSpecificSerializer<unsigned int>>>(
             "a"),
         "UIntList"},
        {vztest::field<CSimpleVectorFieldDescriptor<long long, CListSpecificSerializer<long long>>>(
             "a"),
         "FundsList"},
        {vztest::field<CSimpleVectorFieldDescriptor<CStringUtf8, CSerializer<CStringUtf8>>>("a"),
         "StringList"},
        {vztest::field<CVectorFieldDescriptor<CTestPoint>>("a"), "TestPointList"},
        {vztest::field<CSelfFieldDescriptor<CTestPoint>>("a"), "TestPoint"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typeName);
        EXPECT_STREQ(c.descriptor->typeName(), c.typeName);
        EXPECT_STREQ(c.descriptor->m_name, "a");
        EXPECT_STREQ(c.descriptor->m_description, "");
        auto first = c.descriptor->createHolder();
        auto second = c.descriptor->createHolder();
        // Holders must not be shared, or setting a field in one message would change it in
        // another.
        ASSERT_NE(first.get(), second.get());
        EXPECT_FALSE(first->m_set);
        // Value-initialised: numbers 0, flags false, texts and lists empty.
        EXPECT_EQ(first->toString(), second->toString());
        EXPECT_EQ(written(*first), written(*second));
    }
    // Fresh scalars are zero.
    auto funds = vztest::field<CValueFieldDescriptor<long long>>("f")->createHolder();
    // The cast to a reference throws std::bad_cast if the holder is of another class, so this
    // checks the holder's type along with its value.
    EXPECT_EQ(dynamic_cast<CVHolder<long long>&>(*funds).m_value, 0);
    auto ratio = vztest::field<CValueFieldDescriptor<double>>("r")->createHolder();
    EXPECT_EQ(dynamic_cast<CVHolder<double>&>(*ratio).m_value, 0.0);
    auto flag = vztest::field<CValueAsFieldDescriptor<bool, char>>("b")->createHolder();
    // The flag travels as a char, yet its holder can be reached as CVHolder<bool>, the class used
    // for a plain bool.
    EXPECT_FALSE(dynamic_cast<CVHolder<bool>&>(*flag).m_value);
}

}  // namespace
