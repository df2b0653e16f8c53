/*
 * Checks how joinToString turns a container into one text, from plain numbers and strings to
 * values named by a converter or a function, and where the separator goes.
 */
#include <gtest/gtest.h>

#include <list>
#include <set>
#include <vector>

#include "config/converters/EnumConverters.h"
#include "lobby/filters/JoinToString.h"
#include "lobby_test_support.h"

namespace Zevaz::utils {
namespace {

using kel::base::CStringUtf8;
using vztest::str;

TEST(JoinToString, ElementsSeparatorsAndForms) {
    EXPECT_EQ(str(joinToString(std::set<std::uint32_t>{}, ", ")), "");
    EXPECT_EQ(str(joinToString(std::set<std::uint32_t>{7}, ", ")), "7");
    // A std::set walks its values in ascending order, so the order they are given in does not
    // show.
    EXPECT_EQ(str(joinToString(std::set<std::uint32_t>{9, 2, 6}, ", ")), "2, 6, 9");
    EXPECT_EQ(str(joinToString(std::vector<std::int32_t>{-3, 4}, ",")), "-3,4");
    EXPECT_EQ(str(joinToString(std::set<std::uint32_t>{4000000000u}, ",")), "4000000000");
    // The separator goes in by whether something was written, not by position.
    EXPECT_EQ(str(joinToString(std::list<CStringUtf8>{"", "a", "b"}, ",")), "a,b");
    EXPECT_EQ(str(joinToString(std::vector<CStringUtf8>{"a", "", "b"}, ",")), "a,,b");
    // Percent signs in texts and separators are kept as they are.
    EXPECT_EQ(str(joinToString(std::vector<CStringUtf8>{"%1", "50%"}, "%2")), "%1%250%");

    // The set orders by code: F is 70, U is 85 and 'Z' + 100 is 190, which the converter writes as
    // unknown.
    EXPECT_EQ(
        str(joinToString(std::set<std::int32_t>{'U', 'F', 'Z' + 100}, potTypeConverter(), ", ")),
        "F, NL, unknown");

    const std::function<CStringUtf8(std::int32_t)> stakes = [](std::int32_t v) {
        return CStringUtf8("class ") + CStringUtf8::fromInt32(v);
    };
    EXPECT_EQ(str(joinToString(std::set<std::int32_t>{3, 1}, stakes, "\n")), "class 1\nclass 3");
    // An empty std::function gives ELogicError here, not the std::bad_function_call that calling
    // it would throw.
    EXPECT_THROW(
        joinToString(std::set<std::int32_t>{3}, std::function<CStringUtf8(std::int32_t)>(), ","),
        kel::base::ELogicError);
}

}  // namespace
}  // namespace Zevaz::utils
