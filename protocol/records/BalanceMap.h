#pragma once

#include <cstdint>
#include <map>

#include "base/text/StringUtf8.h"
#include "protocol/serialization/ByteStream.h"

namespace Zevaz {

// Amount per money type. On the wire: a 4-byte count, then per entry the money type letter
// (1-byte signed) and the amount (compact signed 64-bit); the order carries no meaning.
using CBalanceMap = std::map<std::int32_t, std::int64_t>;

void writeBalanceMap(COutStream& out, const CBalanceMap& balances);
// Replaces the map; a repeated money type keeps the last amount read.
void readBalanceMap(CInStream& in, CBalanceMap& balances);
std::uint32_t balanceMapSize(const CBalanceMap& balances);
// label and the count, then, when there are entries, a line feed and one line per entry:
// "[i] (" money type mnemonic ", " amount as money text ")".
void appendBalanceMapText(kel::base::CStringUtf8& s, const char* label,
                          const CBalanceMap& balances);

}  // namespace Zevaz
