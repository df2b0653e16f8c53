#pragma once

#include <cstdint>
#include <cstring>

#include "protocol/serialization/ByteStream.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

namespace detail {

// Wire forms of the scalar types. Each form has put/get/size/text and the fewest bytes one
// value can take (kMinSize), which lets a list check its count against the bytes left.
template <class T>
struct CWire;  // only the forms below exist

[[noreturn]] void throwVarIntTooLong();

template <class T>
struct CFixedWire {
    static constexpr std::uint32_t kMinSize = sizeof(T);
    static void put(COutStream& out, T value) { out.putLE<T>(value); }
    static void get(CInStream& in, T& value) { value = in.getLE<T>(); }
    static std::uint32_t size(T) { return sizeof(T); }
};

// Compact signed 64-bit: head byte = length code (bits 7-6), sign (bit 5), low five bits of the
// magnitude; then the rest of the magnitude in 0, 2, 4 or 8 bytes.
struct CCompactWire {
    static constexpr std::uint32_t kMinSize = 1;
    static void put(COutStream& out, std::int64_t value) {
        const bool negative = value < 0;
        const std::uint64_t magnitude =
            negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        const std::uint64_t rest = magnitude >> 5;
        std::uint8_t head = static_cast<std::uint8_t>((magnitude & 0x1Fu) | (negative ? 0x20u : 0));
        if (rest == 0) {
            out.putByte(head);
        } else if (rest <= 0xFFFFu) {
            out.putByte(static_cast<std::uint8_t>(head | 0x40u));
            out.putLE<std::uint16_t>(static_cast<std::uint16_t>(rest));
        } else if (rest <= 0xFFFFFFFFu) {
            out.putByte(static_cast<std::uint8_t>(head | 0x80u));
            out.putLE<std::uint32_t>(static_cast<std::uint32_t>(rest));
        } else {
            out.putByte(static_cast<std::uint8_t>(head | 0xC0u));
            out.putLE<std::uint64_t>(rest);
        }
    }
    static void get(CInStream& in, std::int64_t& value) {
        const std::uint8_t head = in.getByte();
        std::uint64_t rest = 0;
        switch (head >> 6) {
            case 0:
                break;
            case 1:
                rest = in.getLE<std::uint16_t>();
                break;
            case 2:
                rest = in.getLE<std::uint32_t>();
                break;
            default:
                rest = in.getLE<std::uint64_t>();
                break;
        }
        const std::uint64_t magnitude = (rest << 5) | (head & 0x1Fu);
        value = static_cast<std::int64_t>((head & 0x20u) ? 0 - magnitude : magnitude);
    }
    static std::uint32_t size(std::int64_t value) {
        const std::uint64_t magnitude =
            value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        const std::uint64_t rest = magnitude >> 5;
        return rest == 0 ? 1 : rest <= 0xFFFFu ? 3 : rest <= 0xFFFFFFFFu ? 5 : 9;
    }
};

template <>
struct CWire<char> : CFixedWire<char> {
    static kel::base::CStringUtf8 text(char value);
};
template <>
struct CWire<unsigned char> : CFixedWire<unsigned char> {
    static kel::base::CStringUtf8 text(unsigned char value);
};
template <>
struct CWire<short> : CFixedWire<short> {
    static kel::base::CStringUtf8 text(short value);
};
template <>
struct CWire<unsigned short> : CFixedWire<unsigned short> {
    static kel::base::CStringUtf8 text(unsigned short value);
};
template <>
struct CWire<int> : CFixedWire<int> {
    static kel::base::CStringUtf8 text(int value);
};
template <>
struct CWire<unsigned int> : CFixedWire<unsigned int> {
    static kel::base::CStringUtf8 text(unsigned int value);
};
template <>
struct CWire<unsigned long long> : CFixedWire<unsigned long long> {
    static kel::base::CStringUtf8 text(unsigned long long value);
};
// std::uint64_t is unsigned long here: the same 8 fixed bytes.
template <>
struct CWire<unsigned long> : CFixedWire<unsigned long> {
    static kel::base::CStringUtf8 text(unsigned long value);
};
template <>
struct CWire<long long> {
    static constexpr std::uint32_t kMinSize = 1;
    static void put(COutStream& out, long long value) { CCompactWire::put(out, value); }
    static void get(CInStream& in, long long& value) {
        std::int64_t v = 0;
        CCompactWire::get(in, v);
        value = v;
    }
    static std::uint32_t size(long long value) { return CCompactWire::size(value); }
    static kel::base::CStringUtf8 text(long long value);
};
// std::int64_t is long here: every signed 64-bit value travels compact.
template <>
struct CWire<long> {
    static constexpr std::uint32_t kMinSize = 1;
    static void put(COutStream& out, long value) { CCompactWire::put(out, value); }
    static void get(CInStream& in, long& value) {
        std::int64_t v = 0;
        CCompactWire::get(in, v);
        value = v;
    }
    static std::uint32_t size(long value) { return CCompactWire::size(value); }
    static kel::base::CStringUtf8 text(long value);
};
template <>
struct CWire<double> {
    static constexpr std::uint32_t kMinSize = 8;
    static void put(COutStream& out, double value) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        out.putLE<std::uint64_t>(bits);
    }
    static void get(CInStream& in, double& value) {
        const std::uint64_t bits = in.getLE<std::uint64_t>();
        std::memcpy(&value, &bits, sizeof value);
    }
    static std::uint32_t size(double) { return 8; }
    static kel::base::CStringUtf8 text(double value);
};
template <>
struct CWire<bool> {
    static constexpr std::uint32_t kMinSize = 1;
    static void put(COutStream& out, bool value) { out.putByte(value ? 1 : 0); }
    static void get(CInStream& in, bool& value) { value = in.getByte() != 0; }
    static std::uint32_t size(bool) { return 1; }
    static kel::base::CStringUtf8 text(bool value);
};
// Text: 2-byte length below 0x8000, else two 16-bit words (0x8000 | low 15 bits, then bits
// 15-30); then the UTF-8 bytes without terminator.
template <>
struct CWire<kel::base::CStringUtf8> {
    static constexpr std::uint32_t kMinSize = 2;
    // Longest text taken on reading; the declared bytes beyond it are skipped.
    static constexpr std::uint32_t kMaxReadLength = 2000000;
    static void put(COutStream& out, const kel::base::CStringUtf8& value);
    static void get(CInStream& in, kel::base::CStringUtf8& value);
    static std::uint32_t size(const kel::base::CStringUtf8& value);
    static kel::base::CStringUtf8 text(const kel::base::CStringUtf8& value);
};

}  // namespace detail

// Codec of one value type. The virtual operations are the codec interface; the static ones
// (put/get/wireSize/text) do the same work and let holders and records that know the codec
// class call it without a virtual dispatch.
template <class T>
class CSerializer {
public:
    using value_type = T;
    static constexpr std::uint32_t kMinWireSize = detail::CWire<T>::kMinSize;

    virtual ~CSerializer() = default;
    virtual COutStream& write(COutStream& out, const T& value) const {
        put(out, value);
        return out;
    }
    virtual void read(CInStream& in, T& value) const { get(in, value); }
    virtual std::uint32_t size(const T& value) const { return wireSize(value); }
    virtual kel::base::CStringUtf8 toString(const T& value) const { return text(value); }

    static void put(COutStream& out, const T& value) { detail::CWire<T>::put(out, value); }
    static void get(CInStream& in, T& value) { detail::CWire<T>::get(in, value); }
    static std::uint32_t wireSize(const T& value) { return detail::CWire<T>::size(value); }
    static kel::base::CStringUtf8 text(const T& value) { return detail::CWire<T>::text(value); }
};

// Records: the record's own operations.
template <>
class CSerializer<ISerializable> {
public:
    using value_type = ISerializable;
    // A record's shortest form is not known here.
    static constexpr std::uint32_t kMinWireSize = 0;

    virtual ~CSerializer() = default;
    virtual COutStream& write(COutStream& out, const ISerializable& value) const {
        put(out, value);
        return out;
    }
    virtual void read(CInStream& in, ISerializable& value) const { get(in, value); }
    virtual std::uint32_t size(const ISerializable& value) const { return wireSize(value); }
    virtual kel::base::CStringUtf8 toString(const ISerializable& value) const {
        return text(value);
    }

    static void put(COutStream& out, const ISerializable& value) { value.write(out); }
    static void get(CInStream& in, ISerializable& value) { value.read(in); }
    static std::uint32_t wireSize(const ISerializable& value) { return value.size(); }
    static kel::base::CStringUtf8 text(const ISerializable& value) { return value.toString(); }
};

// A value of type T carried in the form of the narrower type As; high bits are dropped on
// writing, and reading sign- or zero-extends as As dictates.
template <class T, class As>
class CAsSerializer : public CSerializer<T> {
public:
    static constexpr std::uint32_t kMinWireSize = detail::CWire<As>::kMinSize;

    COutStream& write(COutStream& out, const T& value) const override {
        put(out, value);
        return out;
    }
    void read(CInStream& in, T& value) const override { get(in, value); }
    std::uint32_t size(const T& value) const override { return wireSize(value); }
    kel::base::CStringUtf8 toString(const T& value) const override {
        return CSerializer<T>::text(value);
    }

    static void put(COutStream& out, const T& value) {
        detail::CWire<As>::put(out, static_cast<As>(value));
    }
    static void get(CInStream& in, T& value) {
        As narrow{};
        detail::CWire<As>::get(in, narrow);
        value = static_cast<T>(narrow);
    }
    static std::uint32_t wireSize(const T&) { return detail::CWire<As>::size(As{}); }
};

// Element codec named by list fields: the same bytes as CSerializer<T>.
template <class T>
class CListSpecificSerializer : public CSerializer<T> {};

// Unsigned value in groups of seven bits, lowest first, 0x80 set on every byte but the last.
template <class T>
class CVarUIntMSBSerializer : public CSerializer<T> {
public:
    static constexpr std::uint8_t kContinuation = 0x80;
    static constexpr unsigned kMaxGroups = (sizeof(T) * 8 + 6) / 7;
    static constexpr std::uint32_t kMinWireSize = 1;

    COutStream& write(COutStream& out, const T& value) const override {
        put(out, value);
        return out;
    }
    void read(CInStream& in, T& value) const override { get(in, value); }
    std::uint32_t size(const T& value) const override { return wireSize(value); }

    static void put(COutStream& out, T value) {
        while (value >= kContinuation) {
            out.putByte(static_cast<std::uint8_t>((value & 0x7Fu) | kContinuation));
            value = static_cast<T>(value >> 7);
        }
        out.putByte(static_cast<std::uint8_t>(value));
    }
    // More groups than a value of T can need cannot come from a valid writer: rejected.
    static void get(CInStream& in, T& value) {
        T result = 0;
        for (unsigned group = 0;; ++group) {
            if (group == kMaxGroups)
                detail::throwVarIntTooLong();
            const std::uint8_t byte = in.getByte();
            result = static_cast<T>(result | (static_cast<T>(byte & 0x7Fu) << (7 * group)));
            if ((byte & kContinuation) == 0)
                break;
        }
        value = result;
    }
    static std::uint32_t wireSize(T value) {
        std::uint32_t groups = 1;
        while (value >= kContinuation) {
            value = static_cast<T>(value >> 7);
            ++groups;
        }
        return groups;
    }
};

// Signed value zigzag-mapped (0, -1, 1, -2 -> 0, 1, 2, 3) into the variable-length form of U.
template <class T, class U>
class CVarSignIntMSBSerializer : public CSerializer<T> {
public:
    static constexpr std::uint32_t kMinWireSize = 1;

    COutStream& write(COutStream& out, const T& value) const override {
        put(out, value);
        return out;
    }
    void read(CInStream& in, T& value) const override { get(in, value); }
    std::uint32_t size(const T& value) const override { return wireSize(value); }

    static U zigzag(T value) {
        const U bits = static_cast<U>(value);
        return value < 0 ? static_cast<U>(~(bits << 1)) : static_cast<U>(bits << 1);
    }
    static T unzigzag(U mapped) {
        const U half = static_cast<U>(mapped >> 1);
        return static_cast<T>((mapped & 1u) ? static_cast<U>(~half) : half);
    }
    static void put(COutStream& out, T value) { CVarUIntMSBSerializer<U>::put(out, zigzag(value)); }
    static void get(CInStream& in, T& value) {
        U mapped = 0;
        CVarUIntMSBSerializer<U>::get(in, mapped);
        value = unzigzag(mapped);
    }
    static std::uint32_t wireSize(T value) {
        return CVarUIntMSBSerializer<U>::wireSize(zigzag(value));
    }
};

// Record codec used by the seat list: the record's own operations.
class CSerializerAsNonObject : public CSerializer<ISerializable> {};

// The one shared instance of a codec class; codecs hold no state, so any thread may use it.
template <class S>
const S& sharedCodec() {
    static const S instance;
    return instance;
}

}  // namespace Zevaz
