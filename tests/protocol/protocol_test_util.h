#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/text/Exceptions.h"
#include "protocol/serialization/ByteStream.h"
#include "protocol/serialization/ISerializable.h"
#include "protocol/serialization/ProtocolError.h"

namespace vztest {

// "40 01 00" -> the three bytes.
inline std::string hexBytes(const std::string& hex) {
    std::string out;
    int high = -1;
    for (char c : hex) {
        int v = -1;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        if (v < 0)
            continue;
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<char>(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

// The bytes as "40 01 00".
inline std::string toHex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : bytes) {
        if (!out.empty())
            out.push_back(' ');
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

inline std::string toHex(const Zevaz::COutStream& out) {
    return toHex(out.bytes());
}

// The bytes a record or message writes.
inline std::string bytesOf(const Zevaz::ISerializable& record) {
    Zevaz::COutStream out;
    record.write(out);
    return out.bytes();
}

// The text of the Zevaz::EProtocolError that an action raises, "(logic error)" for another
// kel::base::ELogicError, "(no error)" when it raises nothing.
inline std::string peerErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Zevaz::EProtocolError& e) {
        return e.what();
    } catch (const kel::base::ELogicError&) {
        return "(logic error)";
    }
    return "(no error)";
}

// The text of the kel::base::ELogicError the action raises, or "(no error)".
inline std::string logicErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const kel::base::ELogicError& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace vztest
