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
// of the visitors below (see VZ_RECORD_FIELDS_IO). A field list may branch on a field it has
// already visited (the reader has read it by then), e.g. to stop after an "unchanged" state, and
// may call the field lists of the record's parts.
//
// Where a record's dump shows its fields in wire order, the field list also gives each shown
// field its dump label and CFieldDumper prints it (see VZ_RECORD_FIELDS_DUMP); fields without a
// label stay out of the dump. The wire visitors ignore the labels.
namespace Zevaz::rec {

struct CFieldWriter {
    COutStream& out;

    void u32(std::uint32_t v, const char* = nullptr) { putU32(out, v); }
    void i32(std::int32_t v, const char* = nullptr) { putI32(out, v); }
    // A 32-bit value whose low byte travels, read back zero-extended.
    void u8(std::uint32_t v, const char* = nullptr) { putU8(out, v); }
    void u8(std::uint8_t v, const char* = nullptr) { putU8(out, v); }
    // A letter code: one signed byte, read back sign-extended.
    void letter(std::int32_t v, const char* = nullptr) { putLetter(out, v); }
    // A character kept as char.
    void byte(char v, const char* = nullptr) { putByte(out, v); }
    // 2-byte widths, carried in 32-bit fields.
    void i16(std::int32_t v, const char* = nullptr) { putI16(out, v); }
    void u16(std::uint32_t v, const char* = nullptr) { putU16(out, v); }
    void flag(bool v, const char* = nullptr) { putFlag(out, v); }
    void i64(std::int64_t v, const char* = nullptr) { putI64(out, v); }
    void dbl(double v, const char* = nullptr) { putDouble(out, v); }
    void text(const kel::base::CStringUtf8& v, const char* = nullptr) { putText(out, v); }
    void varU32(std::uint32_t v, const char* = nullptr) { putVarU32(out, v); }
    void varI32(std::int32_t v, const char* = nullptr) {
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
    void balances(const CBalanceMap& v, const char* = nullptr) { writeBalanceMap(out, v); }
    // Kinds that differ from letter, i64 and flag in the dump only.
    void moneyType(std::int32_t v, const char* = nullptr) { putLetter(out, v); }
    void funds(std::int64_t v, std::int32_t, const char* = nullptr) { putI64(out, v); }
    void trueFalse(bool v, const char* = nullptr) { putFlag(out, v); }
    void record(const ISerializable& v) { v.write(out); }
};

struct CFieldReader {
    CInStream& in;

    void u32(std::uint32_t& v, const char* = nullptr) { v = getU32(in); }
    void i32(std::int32_t& v, const char* = nullptr) { v = getI32(in); }
    void u8(std::uint32_t& v, const char* = nullptr) { v = getU8(in); }
    void u8(std::uint8_t& v, const char* = nullptr) { v = static_cast<std::uint8_t>(getU8(in)); }
    void letter(std::int32_t& v, const char* = nullptr) { v = getLetter(in); }
    void byte(char& v, const char* = nullptr) { v = getByte(in); }
    void i16(std::int32_t& v, const char* = nullptr) { v = getI16(in); }
    void u16(std::uint32_t& v, const char* = nullptr) { v = getU16(in); }
    void flag(bool& v, const char* = nullptr) { v = getFlag(in); }
    void i64(std::int64_t& v, const char* = nullptr) { v = getI64(in); }
    void dbl(double& v, const char* = nullptr) { v = getDouble(in); }
    void text(kel::base::CStringUtf8& v, const char* = nullptr) { getText(in, v); }
    void varU32(std::uint32_t& v, const char* = nullptr) { v = getVarU32(in); }
    void varI32(std::int32_t& v, const char* = nullptr) {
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
    void balances(CBalanceMap& v, const char* = nullptr) { readBalanceMap(in, v); }
    void moneyType(std::int32_t& v, const char* = nullptr) { v = getLetter(in); }
    void funds(std::int64_t& v, std::int32_t, const char* = nullptr) { v = getI64(in); }
    void trueFalse(bool& v, const char* = nullptr) { v = getFlag(in); }
    void record(ISerializable& v) { v.read(in); }
};

struct CFieldSizer {
    std::uint32_t total = 0;

    void u32(std::uint32_t, const char* = nullptr) { total += 4; }
    void i32(std::int32_t, const char* = nullptr) { total += 4; }
    void u8(std::uint32_t, const char* = nullptr) { total += 1; }
    void u8(std::uint8_t, const char* = nullptr) { total += 1; }
    void letter(std::int32_t, const char* = nullptr) { total += 1; }
    void byte(char, const char* = nullptr) { total += 1; }
    void i16(std::int32_t, const char* = nullptr) { total += 2; }
    void u16(std::uint32_t, const char* = nullptr) { total += 2; }
    void flag(bool, const char* = nullptr) { total += 1; }
    void i64(std::int64_t v, const char* = nullptr) { total += sizeI64(v); }
    void dbl(double, const char* = nullptr) { total += 8; }
    void text(const kel::base::CStringUtf8& v, const char* = nullptr) { total += sizeText(v); }
    void varU32(std::uint32_t v, const char* = nullptr) { total += sizeVarU32(v); }
    void varI32(std::int32_t v, const char* = nullptr) {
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
    void balances(const CBalanceMap& v, const char* = nullptr) { total += balanceMapSize(v); }
    void moneyType(std::int32_t, const char* = nullptr) { total += 1; }
    void funds(std::int64_t v, std::int32_t, const char* = nullptr) { total += sizeI64(v); }
    void trueFalse(bool, const char* = nullptr) { total += 1; }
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

// Prints the labelled fields of a field list: "label=value", separated by separator. Each kind
// has one rendering; moneyType, funds and trueFalse exist for the dump's sake.
class CFieldDumper {
public:
    CFieldDumper(CDump& dump, const char* separator) : m_dump(dump), m_separator(separator) {}

    void u32(std::uint32_t v, const char* label = nullptr) {
        if (open(label))
            m_dump.u32(v);
    }
    void i32(std::int32_t v, const char* label = nullptr) {
        if (open(label))
            m_dump.i32(v);
    }
    void u8(std::uint32_t v, const char* label = nullptr) { u32(v, label); }
    void u8(std::uint8_t v, const char* label = nullptr) { u32(v, label); }
    // A letter code shows as its number.
    void letter(std::int32_t v, const char* label = nullptr) { i32(v, label); }
    void byte(char v, const char* label = nullptr) {
        if (open(label))
            m_dump.letter(v);
    }
    void i16(std::int32_t v, const char* label = nullptr) { i32(v, label); }
    void u16(std::uint32_t v, const char* label = nullptr) { u32(v, label); }
    void flag(bool v, const char* label = nullptr) {
        if (open(label))
            m_dump.number(v);
    }
    void i64(std::int64_t v, const char* label = nullptr) {
        if (open(label))
            m_dump.i64(v);
    }
    void dbl(double v, const char* label = nullptr) {
        if (open(label))
            appendDouble(m_dump.str(), v);
    }
    void text(const kel::base::CStringUtf8& v, const char* label = nullptr) {
        if (open(label))
            m_dump.text(v);
    }
    void varU32(std::uint32_t v, const char* label = nullptr) { u32(v, label); }
    void varI32(std::int32_t v, const char* label = nullptr) { i32(v, label); }
    // The entry count, then one line per entry.
    void balances(const CBalanceMap& v, const char* label = nullptr) {
        if (open(label))
            appendBalanceMapText(m_dump.str(), "", v);
    }
    void moneyType(std::int32_t v, const char* label = nullptr) {
        if (open(label))
            m_dump.moneyType(v);
    }
    void funds(std::int64_t v, std::int32_t moneyType, const char* label = nullptr) {
        if (open(label))
            appendFunds(m_dump.str(), v, moneyType);
    }
    void trueFalse(bool v, const char* label = nullptr) {
        if (open(label))
            m_dump.trueFalse(v);
    }

private:
    bool open(const char* label) {
        if (label == nullptr)
            return false;
        if (!m_first)
            m_dump.lit(m_separator);
        m_first = false;
        m_dump.lit(label).lit("=");
        return true;
    }

    CDump& m_dump;
    const char* m_separator;
    bool m_first = true;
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
// Defines Class::toString as head, the labelled fields of fn, tail.
#define VZ_RECORD_FIELDS_DUMP(Class, fn, head, separator, tail) \
    kel::base::CStringUtf8 Class::toString() const {            \
        ::Zevaz::rec::CDump d(head);                            \
        ::Zevaz::rec::CFieldDumper io{d, separator};            \
        fn(*this, io);                                          \
        d.lit(tail);                                            \
        return d.take();                                        \
    }
#define VZ_RECORD_FIELDS_IO(Class, fn) \
    VZ_RECORD_FIELDS_WRITE(Class, fn)  \
    VZ_RECORD_FIELDS_READ(Class, fn)   \
    VZ_RECORD_FIELDS_SIZE(Class, fn)
