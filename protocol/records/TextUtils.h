#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz {

// "a.png" + "en" -> "a.en.png"; without a dot the tag is appended. An empty tag, or one with
// characters other than letters, digits, '_' and '-', leaves the name unchanged (the result
// becomes a file name).
kel::base::CStringUtf8 insertLanguageTag(const kel::base::CStringUtf8& fileName,
                                         const kel::base::CStringUtf8& language);

// part / total as a percentage with one truncated decimal ("33.3"); total 0 gives "0.0".
kel::base::CStringUtf8 ratioPercentText(std::uint32_t part, std::uint32_t total);
// fraction 0.255 -> "25.5" (truncated).
kel::base::CStringUtf8 fractionPercentText(double fraction);
// 90061 -> "1d 01:01:01"; 59 -> "00:00:59"; negative values get a leading "-".
kel::base::CStringUtf8 durationText(std::int32_t seconds);
// Cuts at every separator, trims the parts and keeps the non-empty ones.
std::vector<kel::base::CStringUtf8> splitText(const kel::base::CStringUtf8& text,
                                              char32_t separator);
kel::base::CStringUtf8 boolText(bool value);
// CRC-32 of IEEE 802.3; 0 for no bytes.
std::uint32_t crc32(const void* bytes, std::size_t length);
// 0x00BBGGRR -> 0xFFRRGGBB.
std::uint32_t bgrToArgb(std::uint32_t bgr);

bool hasNonBmpChars(const kel::base::CStringUtf8& text);
// Raises Zevaz::DataValidationException "4-byte char strings not avaliable" when the text holds
// a code point above 0xFFFF; otherwise false.
bool checkNoNonBmpChars(const kel::base::CStringUtf8& text);
// Code points above 0xFFFF replaced by '#'.
kel::base::CStringUtf8 replaceNonBmpChars(const kel::base::CStringUtf8& text);

// Look-alike reduction: similar-looking characters map to one skeleton character.
char32_t charSkeleton(char32_t cp);
kel::base::CStringUtf8 textSkeleton(const kel::base::CStringUtf8& text);

// The characters from start up to start + count replaced by '*'.
kel::base::CStringUtf8 maskText(const kel::base::CStringUtf8& text, std::uint32_t start,
                                std::uint32_t count);
// A backslash in front of every character that occurs in the set.
kel::base::CStringUtf8 escapeChars(const kel::base::CStringUtf8& text,
                                   const kel::base::CStringUtf8& set);

}  // namespace Zevaz
