/*
 * Holds the longer helpers that the records use for card lists on the wire and for the text of
 * their dumps. The dump helpers catch a failing lookup or formatter and append a plain substitute,
 * so one bad value does not cost the rest of the text.
 */
#include "protocol/records/RecordIo.h"

#include "config/converters/EnumConverters.h"
#include "protocol/records/Currency.h"

namespace Zevaz::rec {

void putCardList(COutStream& out, const std::vector<std::int32_t>& cards) {
    // The count travels in one byte.
    if (cards.size() > 255)
        throw kel::base::ELogicError("vector size too long");
    putU8(out, static_cast<std::uint32_t>(cards.size()));
    for (std::int32_t card : cards)
        putLetter(out, card);
}

void getCardList(CInStream& in, std::vector<std::int32_t>& cards) {
    const std::uint32_t count = getU8(in);
    // Checked before the allocation and the loop: each card takes one byte, so a count of 5 needs
    // 5 more bytes.
    in.require(count);
    std::vector<std::int32_t> list(count);
    for (std::int32_t& card : list)
        card = getLetter(in);
    // The list is swapped in only once it is complete, so an exception while reading leaves the
    // caller's cards untouched.
    cards.swap(list);
}

void appendLetter(CStringUtf8& out, std::int32_t letter) {
    // Only the low byte counts, so a sign-extended -1 becomes 0xFF and prints as \xFF.
    const auto byte = static_cast<std::uint8_t>(letter & 0xFF);
    if (byte == 0) {
        out.append("\\0");
    } else if (byte >= 0x20 && byte < 0x7F) {
        out.appendAscii(static_cast<char>(byte));
    } else {
        static const char kHex[] = "0123456789ABCDEF";
        const char text[5] = {'\\', 'x', kHex[byte >> 4], kHex[byte & 0x0F], '\0'};
        out.append(text);
    }
}

void appendDouble(CStringUtf8& out, double v) {
    out.append(CStringUtf8::fromDouble(v));
}

namespace {

void appendMnemonic(CStringUtf8& out, CValueTextConverter& converter, std::int32_t value) {
    try {
        out.append(converter.byValue(value).key);
    } catch (...) {
        // Dumps go into log lines; a failing lookup must not lose the line.
        out.append(defaultValueTextItem().key);
    }
}

}  // namespace

void appendMoneyType(CStringUtf8& out, std::int32_t letter) {
    appendMnemonic(out, moneyTypeConverter(), letter);
}
void appendGameType(CStringUtf8& out, std::int32_t letter) {
    appendMnemonic(out, gameTypeConverter(), letter);
}
void appendPotType(CStringUtf8& out, std::int32_t letter) {
    appendMnemonic(out, potTypeConverter(), letter);
}
void appendGameSpeed(CStringUtf8& out, std::int32_t value) {
    appendMnemonic(out, gameSpeedConverter(), value);
}

void appendFunds(CStringUtf8& out, std::int64_t amount, std::int32_t moneyType) {
    try {
        // The text is complete before append runs, so a failing formatter leaves no partial amount
        // in front of the fallback.
        out.append(formatFunds(amount, moneyType, true, true, false));
    } catch (...) {
        kel::base::int64ToString(out, amount);
    }
}

}  // namespace Zevaz::rec
