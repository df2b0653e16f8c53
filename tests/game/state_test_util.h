/*
 * Builds byte strings from int lists, keeping the low eight bits of each value, and reads a
 * default-constructed record from wire bytes without checking that all were used.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "protocol/serialization/ByteStream.h"
#include "protocol/serialization/ISerializable.h"
#include "tests/protocol/protocol_test_util.h"
#include "tests/support/ScopedConfig.h"

namespace vztest {

inline std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v & 0xFF));
    return out;
}

template <class T>
T readBack(const std::string& data) {
    T record;
    Zevaz::CInStream in(data);
    record.read(in);
    return record;
}

}  // namespace vztest
