/*
 * Writes, reads, measures and prints a map of amounts by money type. The writer, the reader and
 * the size function must agree on one layout, a count followed by letter and amount pairs, so a
 * change to one needs the same change in the others.
 */
#include "protocol/records/BalanceMap.h"

#include "protocol/records/RecordIo.h"

namespace Zevaz {

using namespace rec;

void writeBalanceMap(COutStream& out, const CBalanceMap& balances) {
    putU32(out, static_cast<std::uint32_t>(balances.size()));
    for (const auto& [moneyType, amount] : balances) {
        putLetter(out, moneyType);
        putI64(out, amount);
    }
}

void readBalanceMap(CInStream& in, CBalanceMap& balances) {
    const std::uint32_t count = getU32(in);
    // An entry takes at least two bytes, the letter and one byte of amount. The check comes before
    // the clear and the loop that trusts the count.
    checkCount(in, count, 2);
    balances.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        // Read in its own statement because assignment evaluates its right side first: a getLetter
        // inside the brackets would run after getI64.
        const std::int32_t moneyType = getLetter(in);
        balances[moneyType] = getI64(in);
    }
}

std::uint32_t balanceMapSize(const CBalanceMap& balances) {
    // Starts with the 4-byte count, which an empty map still has.
    std::uint32_t total = 4;
    for (const auto& entry : balances)
        total += 1 + sizeI64(entry.second);
    return total;
}

void appendBalanceMapText(kel::base::CStringUtf8& s, const char* label,
                          const CBalanceMap& balances) {
    s.append(label);
    appendUInt(s, static_cast<std::uint32_t>(balances.size()));
    if (balances.empty())
        return;
    s.append("\n");
    std::uint32_t index = 0;
    for (const auto& [moneyType, amount] : balances) {
        s.append("[");
        appendUInt(s, index++);
        s.append("] (");
        appendMoneyType(s, moneyType);
        s.append(", ");
        appendFunds(s, amount, moneyType);
        s.append(")\n");
    }
}

}  // namespace Zevaz
