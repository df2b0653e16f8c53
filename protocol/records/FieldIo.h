#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"
#include "protocol/records/BalanceMap.h"
#include "protocol/records/RecordIo.h"

// One field list drives write, read and size of a record, so that the three cannot drift apart.
// A record names its fields once, in wire order, in a function template over the record and one
// of the three visitors below (see VZ_RECORD_FIELDS_IO). A field list may branch on a field it
// has already visited (the reader has read it by then), e.g. to stop after an "unchanged" state,
// and may call the field lists of the record's parts.
namespace Zevaz::rec {

struct CFieldWriter {
    COutStream& out;

    void u32(std::uint32_t v) { putU32(out, v); }
    void i32(std::int32_t v) { putI32(out, v); }
    // A 32-bit value whose low byte travels, read back zero-extended.
    void u8(std::uint32_t v) { putU8(out, v); }
    void u8(std::uint8_t v) { putU8(out, v); }
    // A letter code: one signed byte, read back sign-extended.
    void letter(std::int32_t v) { putLetter(out, v); }
    // A character kept as char.
    void byte(char v) { putByte(out, v); }
    // 2-byte widths, carried in 32-bit fields.
    void i16(std::int32_t v) { putI16(out, v); }
    void u16(std::uint32_t v) { putU16(out, v); }
    void flag(bool v) { putFlag(out, v); }
    void i64(std::int64_t v) { putI64(out, v); }
    void dbl(double v) { putDouble(out, v); }
    void text(const kel::base::CStringUtf8& v) { putText(out, v); }
    void varU32(std::uint32_t v) { putVarU32(out, v); }
    void varI32(std::int32_t v) {
        CVarSignIntMSBSerializer<std::int32_t, std::uint32_t>::put(out, v);
    }
    // A card list: 1-byte count, one signed byte per card.
    void cards(const std::vector<std::int32_t>& v) { putCardList(out, v); }
    // A 4-byte count, then one letter per element.
    void letters(const std::vector<std::int32_t>& v) {
        putU32(out, static_cast<std::uint32_t>(v.size()));
        for (std::int32_t letter : v)
            putLetter(out, letter);
    }
    // A 4-byte count, then 4 bytes per id.
    void u32Set(const std::set<std::uint32_t>& v) {
        putU32(out, static_cast<std::uint32_t>(v.size()));
        for (std::uint32_t id : v)
            putU32(out, id);
    }
    // A variable-length count, then one variable-length value per id.
    void varU32Set(const std::set<std::uint32_t>& v) {
        putVarU32(out, static_cast<std::uint32_t>(v.size()));
        for (std::uint32_t id : v)
            putVarU32(out, id);
    }
    void balances(const CBalanceMap& v) { writeBalanceMap(out, v); }
    void record(const ISerializable& v) { v.write(out); }
};

struct CFieldReader {
    CInStream& in;

    void u32(std::uint32_t& v) { v = getU32(in); }
    void i32(std::int32_t& v) { v = getI32(in); }
    void u8(std::uint32_t& v) { v = getU8(in); }
    void u8(std::uint8_t& v) { v = static_cast<std::uint8_t>(getU8(in)); }
    void letter(std::int32_t& v) { v = getLetter(in); }
    void byte(char& v) { v = getByte(in); }
    void i16(std::int32_t& v) { v = getI16(in); }
    void u16(std::uint32_t& v) { v = getU16(in); }
    void flag(bool& v) { v = getFlag(in); }
    void i64(std::int64_t& v) { v = getI64(in); }
    void dbl(double& v) { v = getDouble(in); }
    void text(kel::base::CStringUtf8& v) { getText(in, v); }
    void varU32(std::uint32_t& v) { v = getVarU32(in); }
    void varI32(std::int32_t& v) {
        CVarSignIntMSBSerializer<std::int32_t, std::uint32_t>::get(in, v);
    }
    void cards(std::vector<std::int32_t>& v) { getCardList(in, v); }
    // The collections below are checked against the bytes left before anything is allocated,
    // and replaced, not merged into.
    void letters(std::vector<std::int32_t>& v) {
        const std::uint32_t count = getU32(in);
        checkCount(in, count, 1);
        v.clear();
        v.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i)
            v.push_back(getLetter(in));
    }
    void u32Set(std::set<std::uint32_t>& v) {
        const std::uint32_t count = getU32(in);
        checkCount(in, count, 4);
        v.clear();
        for (std::uint32_t i = 0; i < count; ++i)
            v.insert(getU32(in));
    }
    void varU32Set(std::set<std::uint32_t>& v) {
        const std::uint32_t count = getVarU32(in);
        checkCount(in, count, 1);
        v.clear();
        for (std::uint32_t i = 0; i < count; ++i)
            v.insert(getVarU32(in));
    }
    void balances(CBalanceMap& v) { readBalanceMap(in, v); }
    void record(ISerializable& v) { v.read(in); }
};

struct CFieldSizer {
    std::uint32_t total = 0;

    void u32(std::uint32_t) { total += 4; }
    void i32(std::int32_t) { total += 4; }
    void u8(std::uint32_t) { total += 1; }
    void u8(std::uint8_t) { total += 1; }
    void letter(std::int32_t) { total += 1; }
    void byte(char) { total += 1; }
    void i16(std::int32_t) { total += 2; }
    void u16(std::uint32_t) { total += 2; }
    void flag(bool) { total += 1; }
    void i64(std::int64_t v) { total += sizeI64(v); }
    void dbl(double) { total += 8; }
    void text(const kel::base::CStringUtf8& v) { total += sizeText(v); }
    void varU32(std::uint32_t v) { total += sizeVarU32(v); }
    void varI32(std::int32_t v) {
        total += CVarSignIntMSBSerializer<std::int32_t, std::uint32_t>::wireSize(v);
    }
    void cards(const std::vector<std::int32_t>& v) { total += sizeCardList(v); }
    void letters(const std::vector<std::int32_t>& v) {
        total += 4 + static_cast<std::uint32_t>(v.size());
    }
    void u32Set(const std::set<std::uint32_t>& v) {
        total += 4 + 4 * static_cast<std::uint32_t>(v.size());
    }
    void varU32Set(const std::set<std::uint32_t>& v) {
        total += sizeVarU32(static_cast<std::uint32_t>(v.size()));
        for (std::uint32_t id : v)
            total += sizeVarU32(id);
    }
    void balances(const CBalanceMap& v) { total += balanceMapSize(v); }
    void record(const ISerializable& v) { total += v.size(); }
};

// Builds a one-line dump: labels and values in the order the record prints them.
class CDump {
public:
    CDump() : m_text(static_cast<std::size_t>(256)) {}
    explicit CDump(const char* head) : CDump() { m_text.append(head); }

    CDump& lit(const char* text) {
        m_text.append(text);
        return *this;
    }
    CDump& text(const kel::base::CStringUtf8& v) {
        m_text.append(v);
        return *this;
    }
    CDump& u32(std::uint32_t v) {
        appendUInt(m_text, v);
        return *this;
    }
    CDump& i32(std::int32_t v) {
        appendInt(m_text, v);
        return *this;
    }
    CDump& i64(std::int64_t v) {
        appendI64(m_text, v);
        return *this;
    }
    CDump& number(bool v) {
        appendFlagNumber(m_text, v);
        return *this;
    }
    CDump& trueFalse(bool v) {
        appendTrueFalse(m_text, v);
        return *this;
    }
    CDump& letter(std::int32_t v) {
        appendLetter(m_text, v);
        return *this;
    }
    CDump& gameType(std::int32_t v) {
        appendGameType(m_text, v);
        return *this;
    }
    CDump& potType(std::int32_t v) {
        appendPotType(m_text, v);
        return *this;
    }
    CDump& moneyType(std::int32_t v) {
        appendMoneyType(m_text, v);
        return *this;
    }
    kel::base::CStringUtf8& str() { return m_text; }
    kel::base::CStringUtf8 take() { return std::move(m_text); }

private:
    kel::base::CStringUtf8 m_text;
};

}  // namespace Zevaz::rec

// Define write, read and size of Class from fn(record, visitor); a record whose write must check
// something first defines write itself and takes the other two.
#define VZ_RECORD_FIELDS_WRITE(Class, fn)      \
    void Class::write(COutStream& out) const { \
        ::Zevaz::rec::CFieldWriter io{out};    \
        fn(*this, io);                         \
    }
#define VZ_RECORD_FIELDS_READ(Class, fn)   \
    void Class::read(CInStream& in) {      \
        ::Zevaz::rec::CFieldReader io{in}; \
        fn(*this, io);                     \
    }
#define VZ_RECORD_FIELDS_SIZE(Class, fn) \
    std::uint32_t Class::size() const {  \
        ::Zevaz::rec::CFieldSizer io;    \
        fn(*this, io);                   \
        return io.total;                 \
    }
#define VZ_RECORD_FIELDS_IO(Class, fn) \
    VZ_RECORD_FIELDS_WRITE(Class, fn)  \
    VZ_RECORD_FIELDS_READ(Class, fn)   \
    VZ_RECORD_FIELDS_SIZE(Class, fn)
