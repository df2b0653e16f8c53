#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"
#include "protocol/records/RecordIo.h"

// One field list drives write, read and size of a flat record, so that the three cannot drift
// apart. A record names its fields once, in wire order, in a function template over the record
// and one of the three visitors below (see VZ_RECORD_FIELDS_IO).
namespace Zevaz::rec {

struct CFieldWriter {
    COutStream& out;

    void u32(std::uint32_t v) { putU32(out, v); }
    void i32(std::int32_t v) { putI32(out, v); }
    // A 32-bit value whose low byte travels, read back zero-extended.
    void u8(std::uint32_t v) { putU8(out, v); }
    // A letter code: one signed byte, read back sign-extended.
    void letter(std::int32_t v) { putLetter(out, v); }
    void flag(bool v) { putFlag(out, v); }
    void i64(std::int64_t v) { putI64(out, v); }
    void text(const kel::base::CStringUtf8& v) { putText(out, v); }
    void varU32(std::uint32_t v) { putVarU32(out, v); }
    void varI32(std::int32_t v) {
        CVarSignIntMSBSerializer<std::int32_t, std::uint32_t>::put(out, v);
    }
    // A card list: 1-byte count, one signed byte per card.
    void cards(const std::vector<std::int32_t>& v) { putCardList(out, v); }
    void record(const ISerializable& v) { v.write(out); }
};

struct CFieldReader {
    CInStream& in;

    void u32(std::uint32_t& v) { v = getU32(in); }
    void i32(std::int32_t& v) { v = getI32(in); }
    void u8(std::uint32_t& v) { v = getU8(in); }
    void letter(std::int32_t& v) { v = getLetter(in); }
    void flag(bool& v) { v = getFlag(in); }
    void i64(std::int64_t& v) { v = getI64(in); }
    void text(kel::base::CStringUtf8& v) { getText(in, v); }
    void varU32(std::uint32_t& v) { v = getVarU32(in); }
    void varI32(std::int32_t& v) {
        CVarSignIntMSBSerializer<std::int32_t, std::uint32_t>::get(in, v);
    }
    void cards(std::vector<std::int32_t>& v) { getCardList(in, v); }
    void record(ISerializable& v) { v.read(in); }
};

struct CFieldSizer {
    std::uint32_t total = 0;

    void u32(std::uint32_t) { total += 4; }
    void i32(std::int32_t) { total += 4; }
    void u8(std::uint32_t) { total += 1; }
    void letter(std::int32_t) { total += 1; }
    void flag(bool) { total += 1; }
    void i64(std::int64_t v) { total += sizeI64(v); }
    void text(const kel::base::CStringUtf8& v) { total += sizeText(v); }
    void varU32(std::uint32_t v) { total += sizeVarU32(v); }
    void varI32(std::int32_t v) {
        total += CVarSignIntMSBSerializer<std::int32_t, std::uint32_t>::wireSize(v);
    }
    void cards(const std::vector<std::int32_t>& v) { total += sizeCardList(v); }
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

// Defines write, read and size of Class from fn(record, visitor).
#define VZ_RECORD_FIELDS_IO(Class, fn)         \
    void Class::write(COutStream& out) const { \
        ::Zevaz::rec::CFieldWriter io{out};    \
        fn(*this, io);                         \
    }                                          \
    void Class::read(CInStream& in) {          \
        ::Zevaz::rec::CFieldReader io{in};     \
        fn(*this, io);                         \
    }                                          \
    std::uint32_t Class::size() const {        \
        ::Zevaz::rec::CFieldSizer io;          \
        fn(*this, io);                         \
        return io.total;                       \
    }
