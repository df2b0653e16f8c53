#include "protocol/serialization/Serializers.h"

#include <cstring>

#include "base/text/Exceptions.h"
#include "protocol/serialization/ProtocolError.h"

using kel::base::CStringUtf8;

namespace Zevaz {

void CInStream::throwTruncated() {
    throw EProtocolError("ERROR: Unexpected end of serialized data");
}

void CInStream::throwTrailing() {
    throw EProtocolError("ERROR: Unexpected bytes after the end of serialized data");
}

namespace {

// "[label] " followed by the decimal value.
CStringUtf8 labelled(const char* label, std::uint64_t magnitude, bool negative) {
    char digits[24];
    char* p = digits + sizeof digits;
    *--p = '\0';
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative)
        *--p = '-';
    CStringUtf8 text(static_cast<std::size_t>(32));
    if (label) {
        text.append("[");
        text.append(label);
        text.append("] ");
    }
    text.append(p);
    return text;
}

CStringUtf8 signedText(const char* label, std::int64_t value) {
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return labelled(label, magnitude, negative);
}

CStringUtf8 unsignedText(const char* label, std::uint64_t value) {
    return labelled(label, value, false);
}

// True when every byte is 0x01-0x7F: such bytes are valid UTF-8 and hold no terminator.
bool plainAscii(const char* bytes, std::size_t count) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        // High bit set in a byte, or a zero byte.
        if ((word | ((word - kOnes) & ~word)) & kHighs)
            return false;
    }
    for (; i < count; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == 0 || byte >= 0x80)
            return false;
    }
    return true;
}

}  // namespace

namespace detail {

void throwVarIntTooLong() {
    throw EProtocolError("ERROR: Variable-length integer is too long");
}

CStringUtf8 CWire<char>::text(char value) {
    // One character made of the byte; the text type rejects bytes that are not UTF-8 alone.
    return CStringUtf8(&value, 1);
}
CStringUtf8 CWire<unsigned char>::text(unsigned char value) {
    return unsignedText("unsigned char", value);
}
CStringUtf8 CWire<short>::text(short value) {
    return signedText("short", value);
}
CStringUtf8 CWire<unsigned short>::text(unsigned short value) {
    return unsignedText("unsigned short", value);
}
CStringUtf8 CWire<int>::text(int value) {
    return signedText("int", value);
}
CStringUtf8 CWire<unsigned int>::text(unsigned int value) {
    return unsignedText("unsigned int", value);
}
CStringUtf8 CWire<unsigned long long>::text(unsigned long long value) {
    return unsignedText("unsigned __int64", value);
}
CStringUtf8 CWire<unsigned long>::text(unsigned long value) {
    return unsignedText("unsigned __int64", value);
}
CStringUtf8 CWire<long long>::text(long long value) {
    return signedText(nullptr, value);
}
CStringUtf8 CWire<long>::text(long value) {
    return signedText(nullptr, value);
}
CStringUtf8 CWire<double>::text(double value) {
    CStringUtf8 text("[double] ");
    text.append(CStringUtf8::fromDouble(value));
    return text;
}
CStringUtf8 CWire<bool>::text(bool value) {
    return CStringUtf8(value ? "true" : "false");
}

void CWire<CStringUtf8>::put(COutStream& out, const CStringUtf8& value) {
    const std::size_t length = value.byteSize();
    if (length < 0x8000) {
        out.putLE<std::uint16_t>(static_cast<std::uint16_t>(length));
    } else {
        out.putLE<std::uint16_t>(static_cast<std::uint16_t>(0x8000u | (length & 0x7FFFu)));
        out.putLE<std::uint16_t>(static_cast<std::uint16_t>(length >> 15));
    }
    out.writeBytes(value.c_str(), length);
}

void CWire<CStringUtf8>::get(CInStream& in, CStringUtf8& value) {
    std::uint32_t length = in.getLE<std::uint16_t>();
    if (length & 0x8000u) {
        const std::uint32_t high = in.getLE<std::uint16_t>();
        length = (length & 0x7FFFu) | (high << 15);
    }
    // The declared bytes must all have arrived: checked before anything is built.
    in.require(length);
    const char* bytes = reinterpret_cast<const char*>(in.current());
    std::size_t taken = length < kMaxReadLength ? length : kMaxReadLength;
    if (plainAscii(bytes, taken)) {
        // The common case: valid as it stands, no terminator inside.
        value.clear();
        value.appendRange(bytes, bytes + taken);
    } else {
        // A zero byte ends the text; the rest of the declared bytes is consumed all the same.
        if (const void* zero = std::memchr(bytes, 0, taken))
            taken = static_cast<std::size_t>(static_cast<const char*>(zero) - bytes);
        if (taken == 0)
            value.clear();
        else
            value = CStringUtf8(bytes, taken);  // checked: invalid UTF-8 leaves value unchanged
    }
    in.skip(length);
}

std::uint32_t CWire<CStringUtf8>::size(const CStringUtf8& value) {
    const std::size_t length = value.byteSize();
    return static_cast<std::uint32_t>(length + (length < 0x8000 ? 2 : 4));
}

CStringUtf8 CWire<CStringUtf8>::text(const CStringUtf8& value) {
    return value;
}

}  // namespace detail

}  // namespace Zevaz

namespace Zevaz {

// Every codec class of the protocol, built here once so that a fault in any of them shows at
// library build time.
template class CSerializer<char>;
template class CSerializer<unsigned char>;
template class CSerializer<short>;
template class CSerializer<unsigned short>;
template class CSerializer<int>;
template class CSerializer<unsigned int>;
template class CSerializer<unsigned long long>;
template class CSerializer<long long>;
template class CSerializer<double>;
template class CSerializer<bool>;
template class CSerializer<CStringUtf8>;
template class CListSpecificSerializer<int>;
template class CListSpecificSerializer<unsigned int>;
template class CListSpecificSerializer<long long>;
template class CAsSerializer<unsigned int, unsigned int>;
template class CAsSerializer<bool, char>;
template class CAsSerializer<int, char>;
template class CAsSerializer<int, short>;
template class CAsSerializer<unsigned int, unsigned char>;
template class CAsSerializer<unsigned int, unsigned short>;
template class CVarUIntMSBSerializer<unsigned int>;
template class CVarUIntMSBSerializer<unsigned long long>;
template class CVarSignIntMSBSerializer<int, unsigned int>;
template class CVarSignIntMSBSerializer<long long, unsigned long long>;

}  // namespace Zevaz
