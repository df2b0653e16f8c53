#pragma once

#include <cstdint>
#include <vector>

#include "base/text/Exceptions.h"
#include "base/text/StringUtf8.h"
#include "protocol/serialization/ByteStream.h"
#include "protocol/serialization/ProtocolError.h"
#include "protocol/serialization/Serializers.h"

// Wire and text helpers shared by the record classes. Every value goes through the codecs of the
// serialization layer; these wrappers only name the forms the records use.
namespace Zevaz::rec {

using kel::base::CStringUtf8;

// 4-byte and 2-byte fixed widths.
inline void putU32(COutStream& out, std::uint32_t v) {
    CSerializer<unsigned int>::put(out, v);
}
inline std::uint32_t getU32(CInStream& in) {
    unsigned int v = 0;
    CSerializer<unsigned int>::get(in, v);
    return v;
}
inline void putI32(COutStream& out, std::int32_t v) {
    CSerializer<int>::put(out, v);
}
inline std::int32_t getI32(CInStream& in) {
    int v = 0;
    CSerializer<int>::get(in, v);
    return v;
}
inline void putU16(COutStream& out, std::uint32_t v) {
    CAsSerializer<std::uint32_t, unsigned short>::put(out, v);
}
inline std::uint32_t getU16(CInStream& in) {
    std::uint32_t v = 0;
    CAsSerializer<std::uint32_t, unsigned short>::get(in, v);
    return v;
}
inline void putI16(COutStream& out, std::int32_t v) {
    CAsSerializer<std::int32_t, short>::put(out, v);
}
inline std::int32_t getI16(CInStream& in) {
    std::int32_t v = 0;
    CAsSerializer<std::int32_t, short>::get(in, v);
    return v;
}

// 1-byte unsigned: the low byte travels, read back zero-extended.
inline void putU8(COutStream& out, std::uint32_t v) {
    CAsSerializer<std::uint32_t, unsigned char>::put(out, v);
}
inline std::uint32_t getU8(CInStream& in) {
    std::uint32_t v = 0;
    CAsSerializer<std::uint32_t, unsigned char>::get(in, v);
    return v;
}

// 1-byte signed (letter codes): the low byte travels, read back sign-extended.
inline void putLetter(COutStream& out, std::int32_t v) {
    CSerializer<char>::put(out, static_cast<char>(static_cast<std::uint8_t>(v & 0xFF)));
}
inline std::int32_t getLetter(CInStream& in) {
    char c = 0;
    CSerializer<char>::get(in, c);
    return static_cast<std::int32_t>(static_cast<signed char>(c));
}
inline void putByte(COutStream& out, char v) {
    CSerializer<char>::put(out, v);
}
inline char getByte(CInStream& in) {
    char c = 0;
    CSerializer<char>::get(in, c);
    return c;
}

inline void putFlag(COutStream& out, bool v) {
    CSerializer<bool>::put(out, v);
}
inline bool getFlag(CInStream& in) {
    bool v = false;
    CSerializer<bool>::get(in, v);
    return v;
}

// Compact signed 64-bit (every amount).
inline void putI64(COutStream& out, std::int64_t v) {
    CSerializer<long long>::put(out, static_cast<long long>(v));
}
inline std::int64_t getI64(CInStream& in) {
    long long v = 0;
    CSerializer<long long>::get(in, v);
    return static_cast<std::int64_t>(v);
}
inline std::uint32_t sizeI64(std::int64_t v) {
    return CSerializer<long long>::wireSize(static_cast<long long>(v));
}

inline void putDouble(COutStream& out, double v) {
    CSerializer<double>::put(out, v);
}
inline double getDouble(CInStream& in) {
    double v = 0;
    CSerializer<double>::get(in, v);
    return v;
}

inline void putText(COutStream& out, const CStringUtf8& v) {
    CSerializer<CStringUtf8>::put(out, v);
}
inline void getText(CInStream& in, CStringUtf8& v) {
    CSerializer<CStringUtf8>::get(in, v);
}
inline std::uint32_t sizeText(const CStringUtf8& v) {
    return CSerializer<CStringUtf8>::wireSize(v);
}

// Variable-length unsigned 32-bit.
inline void putVarU32(COutStream& out, std::uint32_t v) {
    CVarUIntMSBSerializer<std::uint32_t>::put(out, v);
}
inline std::uint32_t getVarU32(CInStream& in) {
    std::uint32_t v = 0;
    CVarUIntMSBSerializer<std::uint32_t>::get(in, v);
    return v;
}
inline std::uint32_t sizeVarU32(std::uint32_t v) {
    return CVarUIntMSBSerializer<std::uint32_t>::wireSize(v);
}

// A count read from the wire is checked against the bytes left before anything is allocated:
// each element takes at least minElementBytes, so a larger count cannot be genuine.
inline void checkCount(const CInStream& in, std::uint64_t count, std::uint32_t minElementBytes) {
    in.require(static_cast<std::size_t>(count * (minElementBytes == 0 ? 1 : minElementBytes)));
}

// A card list: a 1-byte count and one signed byte per card code.
// Raises kel::base::ELogicError "vector size too long" for 256 or more codes, before writing.
void putCardList(COutStream& out, const std::vector<std::int32_t>& cards);
// A truncated list raises EProtocolError and leaves cards as they were.
void getCardList(CInStream& in, std::vector<std::int32_t>& cards);
inline std::uint32_t sizeCardList(const std::vector<std::int32_t>& cards) {
    return 1 + static_cast<std::uint32_t>(cards.size());
}

// Text pieces of the dumps. None of them throws short of running out of memory.

// A letter as its character: 0 gives "\0", a byte that is not printable ASCII gives "\xNN".
void appendLetter(CStringUtf8& out, std::int32_t letter);
inline void appendUInt(CStringUtf8& out, std::uint32_t v) {
    out.appendUInt(v);
}
inline void appendInt(CStringUtf8& out, std::int32_t v) {
    out.appendInt(v);
}
inline void appendI64(CStringUtf8& out, std::int64_t v) {
    kel::base::int64ToString(out, v);
}
inline void appendFlagNumber(CStringUtf8& out, bool v) {
    out.append(v ? "1" : "0");
}
inline void appendTrueFalse(CStringUtf8& out, bool v) {
    out.append(v ? "true" : "false");
}
void appendDouble(CStringUtf8& out, double v);

// Mnemonics of the value-text converters named "MoneyType", "GameType", "PotType", "GameSpeed".
void appendMoneyType(CStringUtf8& out, std::int32_t letter);
void appendGameType(CStringUtf8& out, std::int32_t letter);
void appendPotType(CStringUtf8& out, std::int32_t letter);
void appendGameSpeed(CStringUtf8& out, std::int32_t value);

// An amount through formatFunds(amount, moneyType, true, true, false); falls back to plain minor
// units if the currency source fails, so that a dump never throws.
void appendFunds(CStringUtf8& out, std::int64_t amount, std::int32_t moneyType);

}  // namespace Zevaz::rec
