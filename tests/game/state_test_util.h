#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "config/converters/EnumConverters.h"
#include "protocol/serialization/ByteStream.h"
#include "protocol/serialization/ISerializable.h"

namespace vztest {

inline std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v & 0xFF));
    return out;
}

inline std::string wire(const Zevaz::ISerializable& record) {
    Zevaz::COutStream out;
    record.write(out);
    return out.bytes();
}

inline std::string hex(const std::string& data) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : data) {
        out.push_back(kDigits[c >> 4]);
        out.push_back(kDigits[c & 0xF]);
        out.push_back(' ');
    }
    return out;
}

template <class T>
T readBack(const std::string& data) {
    T record;
    Zevaz::CInStream in(data);
    record.read(in);
    return record;
}

// The dumps name converter keys; the built-in items are enough.
inline void useBuiltInConverters() {
    static const bool done = [] {
        initEnumConverters();
        return true;
    }();
    (void)done;
}

}  // namespace vztest
