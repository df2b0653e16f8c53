/*
 * Pins down the small text helpers behind the hand history: numbers, times, cards and type letters
 * turned into words, and names cleaned for use in file names. The tests share no state and can run
 * in any order. Tables of input and expected text drive most of them, with the input streamed into
 * the failure message so that a broken row names itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/games/HandHistory.h"
#include "handhistory/writer/HandHistoryText.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz::hh;

TEST(HandHistoryText, RomanNumerals) {
    // Numerals cover 1 to 3999: zero gives an empty text, and numbers outside the range fall back
    // to plain digits. 1994 is built as M, CM, XC and IV.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, ""},     {1, "I"},          {4, "IV"},           {9, "IX"},
        {14, "XIV"}, {40, "XL"},        {90, "XC"},          {400, "CD"},
        {900, "CM"}, {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"}, {4000, "4000"},
        {-3, "-3"},  {123456, "123456"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(romanNumeral(number), text) << number;
}

TEST(HandHistoryText, PlacesWithOrdinals) {
    // The last digit picks the ending except in the teens: 11, 12, 13 and 111 take "th", while 21
    // and 101 take "st".
    const std::pair<std::int64_t, const char*> cases[] = {
        {1, "1st"},     {2, "2nd"},     {3, "3rd"},   {4, "4th"},   {11, "11th"},
        {12, "12th"},   {13, "13th"},   {21, "21st"}, {22, "22nd"}, {23, "23rd"},
        {111, "111th"}, {101, "101st"}, {0, "0th"}};
    for (const auto& [place, text] : cases)
        EXPECT_EQ(placeText(place), text) << place;
}

TEST(HandHistoryText, HeaderTimeDropsOnlyTheHoursLeadingZero) {
    const std::pair<const char*, const char*> cases[] = {
        {"2024-03-05 00:07:09", "2024/03/05 0:07:09"},
        {"2024-03-05 10:07:09", "2024/03/05 10:07:09"},
        {"2024-03-05 09:00:00", "2024/03/05 9:00:00"},
    };
    for (const auto& [time, text] : cases)
        EXPECT_EQ(headerTimeText(time), text) << time;
}

TEST(HandHistoryText, CardsAndCardLists) {
    EXPECT_EQ(cardText(0), "2c");
    EXPECT_EQ(cardText(51), "As");
    // Codes run rank by rank from the deuce, four suits to a rank: 34 is 8 * 4 + 2, the ninth rank
    // (T) in the third suit (h).
    EXPECT_EQ(cardText(34), "Th");
    // Hidden, and codes no deck has: the server's bytes never index past the tables.
    for (const std::int32_t code : {-1, -2, 52, 255, 1 << 30})
        EXPECT_EQ(cardText(code), "##") << code;
    EXPECT_EQ(cardListText({}), "[]");
    EXPECT_EQ(cardListText({51, -1, 0}), "[As ## 2c]");
}

TEST(HandHistoryText, NameTablesSayUnknownForValuesTheyLack) {
    EXPECT_EQ(moneyTypeName('R'), "Real Money");
    EXPECT_EQ(moneyTypeName('Z'), "unknown");
    EXPECT_EQ(playerActionName(29), "Pass");
    EXPECT_EQ(playerActionName(20), "unknown");
    EXPECT_EQ(gameTypeName('3'), "Omaha 6 Cards H/L");
    EXPECT_EQ(potTypeName('U'), "No Limit");
    EXPECT_EQ(potTypeName('Q'), "unknown");
    // Named or not, never written: the stud, draw, Chinese and mixed games, Drawmaha, Turkish
    // poker and rummy.
    EXPECT_EQ(gameTypeName('R'), "Razz");
    // The loop runs over a std::string because a bare literal would also yield its terminating
    // null character.
    for (const char written : std::string("HJ6OPXG23Y"))
        EXPECT_TRUE(Zevaz::cdm::isHandHistoryGameType(written)) << written;
    for (const char other : std::string("SERTDBACMF1Q4KNUIL#VW"))
        EXPECT_FALSE(Zevaz::cdm::isHandHistoryGameType(other)) << other;
}

TEST(HandHistoryText, FileNamePartsAreMadeSafe) {
    const std::pair<const char*, const char*> tables[] = {
        {"a\\b/c:d*e?f'g\"h<i>j|k", "a_b_c_d_e_f_g_h_i_j_k"},
        {"Plain Table 7", "Plain Table 7"},
        {"tab\there", "tab_here"},
    };
    for (const auto& [name, clean] : tables)
        EXPECT_EQ(cleanTableName(name), clean) << name;
    // Unlike cleanTableName, safeFileName keeps the apostrophe of Hold'em. Dots turn into
    // underscores when they are the whole name but stay inside a longer one.
    const std::pair<const char*, const char*> names[] = {
        {"..", "__"},
        {".", "_"},
        {"HH1 ../../etc.txt", "HH1 .._.._etc.txt"},
        {"HH1 a\\b Hold'em.txt", "HH1 a_b Hold'em.txt"},
        {"line\nbreak", "line_break"},
    };
    for (const auto& [name, safe] : names)
        EXPECT_EQ(safeFileName(name), safe) << name;
}

}  // namespace
