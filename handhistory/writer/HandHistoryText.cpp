/*
 * Supplies the fixed text pieces of a hand history: names for numeric codes, roman numbers,
 * places, cards, the header time and file-name parts. The four name functions share one table
 * search and differ in the table they pass. No function here keeps state between calls; text is
 * edited byte by byte in a std::string and handed back as a CStringUtf8.
 */
#include "handhistory/writer/HandHistoryText.h"

#include <string>
#include <utility>

namespace Zevaz::hh {

using kel::base::CStringUtf8;

namespace {

// Scans from the top, so with a repeated key the first entry would win. The array bound is
// deduced, so a new row needs no other change.
template <typename Key, std::size_t N>
CStringUtf8 lookUp(const std::pair<Key, const char*> (&table)[N], Key key) {
    for (const auto& entry : table) {
        if (entry.first == key)
            return CStringUtf8(entry.second);
    }
    return CStringUtf8("unknown");
}

// The keys are character codes held as integers: 'R' is compared as 82 with the value passed in.
constexpr std::pair<std::int32_t, const char*> kMoneyTypes[] = {
    {'_', "Unknown"},        {'P', "Play Money"}, {'R', "Real Money"},       {'A', "QTV"},
    {'B', "Custom Money 2"}, {'E', "ZRM"},        {'T', "Tournament Money"},
};

// The search goes by key, not by position, so the gap between 19 and 29 is harmless to the rows
// after it; a code inside the gap gives "unknown".
constexpr std::pair<std::int32_t, const char*> kPlayerActions[] = {
    {0, "None"},          {1, "Fold"},       {2, "Check"},          {3, "Call"},
    {4, "Ante"},          {5, "Bring-In"},   {6, "Small Blind"},    {7, "Big Blind"},
    {8, "Bet"},           {9, "Raise"},      {10, "Show Cards"},    {11, "Muck"},
    {12, "Wait"},         {13, "Sit Out"},   {14, "Wait for BB"},   {15, "Time"},
    {16, "Hide Winning"}, {17, "Fold&Show"}, {18, "Discard Cards"}, {19, "Stand Pat"},
    {29, "Pass"},
};

constexpr std::pair<std::int32_t, const char*> kGameTypes[] = {
    {'H', "Hold'em"},
    {'J', "Pineapple Hold'em"},
    {'6', "Short Deck Hold'em"},
    {'O', "Omaha"},
    {'P', "Omaha H/L"},
    {'2', "Omaha 6 Cards"},
    {'3', "Omaha 6 Cards H/L"},
    {'Y', "Courchevel"},
    {'X', "Omaha 5 Cards"},
    {'G', "Omaha 5 Cards H/L"},
    {'S', "Stud"},
    {'E', "Stud H/L"},
    {'R', "Razz"},
    {'T', "2-7 Triple Draw"},
    {'D', "2-7 Single Draw"},
    {'B', "Badugi"},
    {'A', "Badeucy"},
    {'C', "Badacey"},
    {'M', "Mixed"},
};

constexpr std::pair<std::int32_t, const char*> kPotTypes[] = {
    {'F', "Fixed Limit"}, {'P', "Pot Limit"}, {'U', "No Limit"}};

}  // namespace

CStringUtf8 romanNumeral(std::int64_t number) {
    if (number == 0)
        return CStringUtf8();
    if (number < 0 || number > 3999)
        return CStringUtf8(std::to_string(number).c_str());
    // Must run from large to small with the subtractive pairs in between: 1994 takes M, CM, XC and
    // IV. Without the 900 entry, 900 would come out as DCD.
    static constexpr std::pair<int, const char*> kDigits[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    std::string out;
    for (const auto& digit : kDigits) {
        for (; number >= digit.first; number -= digit.first)
            out += digit.second;
    }
    return CStringUtf8(out.c_str());
}

CStringUtf8 placeText(std::int64_t place) {
    // The last two digits decide: 111 leaves 11, a teen, and keeps "th", while 121 leaves 21 and
    // gets "st". The sign is dropped first because % keeps it, and -1 would match no case.
    const std::int64_t last = (place < 0 ? -place : place) % 100;
    const char* suffix = "th";
    if (last / 10 != 1) {
        switch (last % 10) {
            case 1:
                suffix = "st";
                break;
            case 2:
                suffix = "nd";
                break;
            case 3:
                suffix = "rd";
                break;
            default:
                break;
        }
    }
    return CStringUtf8((std::to_string(place) + suffix).c_str());
}

CStringUtf8 cardText(std::int32_t code) {
    if (code < 0 || code > 51)
        return CStringUtf8("##");
    static constexpr char kRanks[] = "23456789TJQKA";
    static constexpr char kSuits[] = "cdhs";
    // Codes run through the four suits of a rank before the next rank: 0 is 2c, 3 is 2s, and 51
    // gives 51 / 4 = 12 and 51 % 4 = 3, so As.
    const char text[] = {kRanks[code / 4], kSuits[code % 4], '\0'};
    return CStringUtf8(text);
}

CStringUtf8 cardListText(const std::vector<std::int32_t>& codes) {
    std::string out = "[";
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (i > 0)
            out += ' ';
        out += cardText(codes[i]).toStdString<char>();
    }
    out += ']';
    return CStringUtf8(out.c_str());
}

CStringUtf8 headerTimeText(const CStringUtf8& dateTime) {
    std::string text = dateTime.toStdString<char>();
    for (char& c : text) {
        if (c == '-')
            c = '/';
    }
    // Finds the blank before the hour when the hour starts with a zero; " 10:07:09" has no match
    // and stays. One digit goes, so hour 00 still prints as 0.
    const std::size_t hour = text.find(" 0");
    if (hour != std::string::npos)
        text.erase(hour + 1, 1);
    return CStringUtf8(text.data(), text.size());
}

CStringUtf8 moneyTypeName(std::int32_t moneyType) {
    return lookUp(kMoneyTypes, moneyType);
}

CStringUtf8 playerActionName(std::int32_t action) {
    return lookUp(kPlayerActions, action);
}

CStringUtf8 gameTypeName(std::int32_t gameType) {
    return lookUp(kGameTypes, gameType);
}

CStringUtf8 potTypeName(std::int32_t potType) {
    return lookUp(kPotTypes, potType);
}

namespace {

CStringUtf8 replaceBytes(const CStringUtf8& text, const char* refused) {
    std::string name = text.toStdString<char>();
    const std::string set(refused);
    for (char& c : name) {
        // Bytes of multi-byte UTF-8 characters are 0x80 and above. As a signed char they would be
        // negative, fall below 0x20 and be replaced, which would ruin names outside ASCII.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || set.find(c) != std::string::npos)
            c = '_';
    }
    return CStringUtf8(name.data(), name.size());
}

}  // namespace

CStringUtf8 cleanTableName(const CStringUtf8& name) {
    return replaceBytes(name, "\\/:*?'\"<>|");
}

CStringUtf8 safeFileName(const CStringUtf8& text) {
    const std::string name = text.toStdString<char>();
    // One underscore per dot keeps the length: ".." becomes "__".
    if (name == "." || name == "..")
        return CStringUtf8(std::string(name.size(), '_').c_str());
    return replaceBytes(text, "\\/");
}

}  // namespace Zevaz::hh
