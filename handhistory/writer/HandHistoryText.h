#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz::hh {

// The pieces of the hand-history text that do not depend on a hand. The text is read by
// other programs, so every piece is exact to the byte.

// 1..3999 in the subtractive form; 0 gives the empty text; anything else (negative, 4000
// and above) is written in decimal.
kel::base::CStringUtf8 romanNumeral(std::int64_t number);

// "1st", "2nd", "3rd", "4th", "11th", "21st", "111th".
kel::base::CStringUtf8 placeText(std::int64_t place);

// Rank letter and suit letter of a card 0..51; "##" for a hidden card and for any code the
// deck does not have (the server's bytes are not trusted to name a card).
kel::base::CStringUtf8 cardText(std::int32_t code);
// "[Ah Kd]"; "[]" for no cards.
kel::base::CStringUtf8 cardListText(const std::vector<std::int32_t>& codes);

// The hand's start time as the header prints it: "2024-03-05 00:07:09" becomes
// "2024/03/05 0:07:09" (slashes, and the leading zero of the hour dropped).
kel::base::CStringUtf8 headerTimeText(const kel::base::CStringUtf8& dateTime);

// Display names of the four kinds of values; "unknown" for a value a table does not hold.
kel::base::CStringUtf8 moneyTypeName(std::int32_t moneyType);
kel::base::CStringUtf8 playerActionName(std::int32_t action);
kel::base::CStringUtf8 gameTypeName(std::int32_t gameType);
kel::base::CStringUtf8 potTypeName(std::int32_t potType);

// A table name as part of a file name: \ / : * ? ' " < > | become "_".
kel::base::CStringUtf8 cleanTableName(const kel::base::CStringUtf8& name);
// A whole file name made safe, whatever the server's texts in it hold: path separators
// and control characters become "_", and a name that would be the folder itself or its
// parent ("." or "..") is replaced as a whole.
kel::base::CStringUtf8 safeFileName(const kel::base::CStringUtf8& text);

}  // namespace Zevaz::hh
