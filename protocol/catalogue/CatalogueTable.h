#pragma once

#include <cstddef>
#include <cstdint>

namespace Zevaz::catalogue {

// The shape of a field: fixes the value type in code and the wire form. Record shapes name the
// record class in SFieldRow::record.
enum class EFieldKind : std::uint8_t {
    UInt,            // unsigned 32-bit, 4 bytes
    Int,             // signed 32-bit, 4 bytes
    IntAsChar,       // signed 32-bit carried in 1 byte
    Bool,            // 1 byte
    Funds,           // signed 64-bit, compact form
    Double,          // 8 bytes
    String,          // text
    PasswordString,  // text, masked in dumps
    IntList,
    UIntList,
    FundsList,
    StringList,
    ClientSeatList,
    RecordList,  // list of the record class named by the row
    Record,      // one embedded record of the class named by the row
};
constexpr std::size_t kFieldKindCount = static_cast<std::size_t>(EFieldKind::Record) + 1;

// Label of a kind as the catalogue rows use it ("uint", "int as char", "list of", "record").
const char* fieldKindLabel(EFieldKind kind);

struct STypeRow {
    int id;
    const char* name;
};

// One field; the rows of a type follow each other in wire order, tagged with the type's id.
struct SFieldRow {
    int typeId;
    const char* name;
    EFieldKind kind;
    const char* record;       // class name (in namespace Zevaz) for the record kinds, else null
    const char* description;  // empty for most fields
};

template <class T>
struct CRows {
    const T* first;
    std::size_t count;
    const T* begin() const { return first; }
    const T* end() const { return first + count; }
    std::size_t size() const { return count; }
    const T& operator[](std::size_t i) const { return first[i]; }
};

// Every message type of the protocol, in registration order, and every field of them, grouped
// by type in the same order. Fixed program data.
CRows<STypeRow> typeRows();
CRows<SFieldRow> fieldRows();

}  // namespace Zevaz::catalogue
