/*
 * Turns a virtual-key code into the text shown for that key, from a constant list copied into a
 * hash map when the object is built. The map is not changed afterwards, and lookups go by code
 * alone. Names are not unique (49 and 97 are both "1"), so a name cannot be turned back into its
 * code.
 */
#include "table/panels/info/KeyNameTable.h"

namespace Zevaz::forms {

namespace {

struct KeyNameDef {
    std::int32_t code;
    const char* name;
};

// Row by row as the keys lie on the keyboard.
constexpr KeyNameDef kKeyNames[] = {
    {27, "Esc"},      {112, "F1"},   {113, "F2"},    {114, "F3"},         {115, "F4"},
    {116, "F5"},      {117, "F6"},   {118, "F7"},    {119, "F8"},         {120, "F9"},
    {121, "F10"},     {122, "F11"},  {123, "F12"},   {145, "ScrollLock"}, {19, "Pause"},

    {192, "`"},       {48, "0"},     {49, "1"},      {50, "2"},           {51, "3"},
    {52, "4"},        {53, "5"},     {54, "6"},      {55, "7"},           {56, "8"},
    {57, "9"},        {189, "-"},    {187, "="},     {8, "Backspace"},

    {45, "Ins"},      {36, "Home"},  {33, "PgUp"},   {144, "NumLock"},    {111, "/"},
    {106, "*"},       {109, "-"},

    {81, "Q"},        {87, "W"},     {69, "E"},      {82, "R"},           {84, "T"},
    {89, "Y"},        {85, "U"},     {73, "I"},      {79, "O"},           {80, "P"},
    {219, "["},       {221, "]"},    {13, "Enter"},

    {46, "Del"},      {35, "End"},   {34, "PgDown"}, {103, "7"},          {104, "8"},
    {105, "9"},       {107, "+"},

    {20, "CapsLock"}, {65, "A"},     {83, "S"},      {68, "D"},           {70, "F"},
    {71, "G"},        {72, "H"},     {74, "J"},      {75, "K"},           {76, "L"},
    {186, ";"},       {222, "'"},    {220, "\\"},    {100, "4"},          {101, "5"},
    {102, "6"},

    {16, "Shift"},    {90, "Z"},     {88, "X"},      {67, "C"},           {86, "V"},
    {66, "B"},        {78, "N"},     {77, "M"},      {188, ","},          {190, "."},
    {191, "/"},       {38, "Up"},    {97, "1"},      {98, "2"},           {99, "3"},

    {17, "Ctrl"},     {18, "Alt"},   {32, "Space"},  {93, "Menu"},        {37, "Left"},
    {40, "Down"},     {39, "Right"}, {96, "0"},      {110, "."},
};

}  // namespace

CKeyNameTable::CKeyNameTable() {
    // Room for the whole list at once avoids rehashing while it is filled.
    m_names.reserve(std::size(kKeyNames));
    // emplace keeps the entry already present, so if a code were listed twice, the earlier row
    // would win.
    for (const KeyNameDef& def : kKeyNames)
        m_names.emplace(def.code, kel::base::CStringUtf8(def.name));
}

// Uses find because operator[] would add an empty entry for each unknown code and could not be
// called in a const method.
kel::base::CStringUtf8 CKeyNameTable::keyName(std::int32_t code) const {
    const auto it = m_names.find(code);
    return it == m_names.end() ? kel::base::CStringUtf8() : it->second;
}

}  // namespace Zevaz::forms
