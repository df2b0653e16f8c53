#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"
#include "protocol/serialization/ISerializable.h"
#include "protocol/serialization/Serializers.h"

namespace Zevaz {

// Holds the value of one message field. A holder writes its value whether or not it was given;
// m_set only tells whether a sender assigned it or a read filled it.
class CHolder : public ISerializable {
public:
    virtual bool isSet() const { return m_set; }
    // Takes the value of the same field of another message of the type and marks it given, as
    // reading that holder's wire form would; holders that know their value copy it instead.
    virtual void copyFrom(const CHolder& other);

    bool m_set = false;
};

namespace detail {
// Longest vector a reader accepts.
constexpr std::uint32_t kMaxVectorLength = 10000;
// A 2-byte count cannot express more on writing.
constexpr std::size_t kMaxWritableVectorLength = 0xFFFF;
// On writing: a programming error (kel::base::ELogicError).
[[noreturn]] void throwVectorTooLong();
// On reading: a count that a peer sent (EProtocolError), with the same text.
[[noreturn]] void throwReadVectorTooLong();
}  // namespace detail

// A number, flag or text in the form of CSerializer<T>. A fresh holder is value-initialised
// (0, false, 0.0, empty text).
template <class T>
class CVHolder : public CHolder {
public:
    using value_type = T;

    void write(COutStream& out) const override { CSerializer<T>::put(out, m_value); }
    void read(CInStream& in) override {
        CSerializer<T>::get(in, m_value);
        m_set = true;
    }
    std::uint32_t size() const override { return CSerializer<T>::wireSize(m_value); }
    kel::base::CStringUtf8 toString() const override { return CSerializer<T>::text(m_value); }

    // Assigns the value and marks it given.
    void set(const T& value) {
        m_value = value;
        m_set = true;
    }

    void copyFrom(const CHolder& other) override {
        if (typeid(other) != typeid(*this))
            return CHolder::copyFrom(other);
        set(static_cast<const CVHolder&>(other).m_value);
    }

    T m_value{};
};

// The value travels in the narrower form of As (CAsSerializer<T, As>).
template <class T, class As>
class CAsHolder : public CVHolder<T> {
public:
    using Codec = CAsSerializer<T, As>;

    void write(COutStream& out) const override { Codec::put(out, this->m_value); }
    void read(CInStream& in) override {
        Codec::get(in, this->m_value);
        this->m_set = true;
    }
    std::uint32_t size() const override { return Codec::wireSize(this->m_value); }
    kel::base::CStringUtf8 toString() const override { return Codec::text(this->m_value); }
    // Through the wire form, which narrows the value as a peer would see it.
    void copyFrom(const CHolder& other) override { CHolder::copyFrom(other); }
};

// A text field whose value never reaches a dump: every dump shows a fixed mask.
class CPasswordStringHolder : public CVHolder<kel::base::CStringUtf8> {
public:
    static constexpr const char* kMask = "***";
    kel::base::CStringUtf8 toString() const override;
};

// An embedded record, held by value, written by its own operations with nothing before it.
template <class T>
class CSelfHolder : public CHolder {
public:
    using value_type = T;

    void write(COutStream& out) const override { m_value.write(out); }
    void read(CInStream& in) override {
        m_value.read(in);
        m_set = true;
    }
    std::uint32_t size() const override { return m_value.size(); }
    kel::base::CStringUtf8 toString() const override { return m_value.toString(); }

    // Assigns the record and marks it given.
    void set(const T& value) {
        m_value = value;
        m_set = true;
    }

    void copyFrom(const CHolder& other) override {
        if constexpr (std::is_copy_assignable_v<T>) {
            if (typeid(other) == typeid(*this))
                return set(static_cast<const CSelfHolder&>(other).m_value);
        }
        CHolder::copyFrom(other);
    }

    T m_value{};
};

// A list: a 2-byte count, then each element through the element codec S. Each element carries
// its own given flag.
template <class T, class S>
class CVecHolder : public CHolder {
public:
    using value_type = T;
    using Element = std::pair<bool, T>;

    void write(COutStream& out) const override {
        // A larger list would put a wrong count on the wire and the peer out of step.
        if (m_value.size() > detail::kMaxWritableVectorLength)
            detail::throwVectorTooLong();
        out.putLE<std::uint16_t>(static_cast<std::uint16_t>(m_value.size()));
        for (const Element& element : m_value)
            S::put(out, element.second);
    }

    void read(CInStream& in) override {
        const std::uint16_t count = in.getLE<std::uint16_t>();
        if (count > detail::kMaxVectorLength)
            detail::throwReadVectorTooLong();
        if constexpr (S::kMinWireSize > 0) {
            // The count must fit the bytes that arrived before anything is allocated.
            in.require(static_cast<std::size_t>(count) * S::kMinWireSize);
            resizeTo(count);
            for (Element& element : m_value) {
                S::get(in, element.second);
                element.first = true;
            }
        } else {
            // A record's size is known only once it is read: grow one element at a time so that
            // what is allocated follows what has arrived.
            if (m_value.size() > count)
                m_value.erase(m_value.begin() + static_cast<std::ptrdiff_t>(count), m_value.end());
            for (std::size_t i = 0; i < count; ++i) {
                if (i == m_value.size())
                    m_value.emplace_back();
                S::get(in, m_value[i].second);
                m_value[i].first = true;
            }
        }
    }

    std::uint32_t size() const override {
        std::uint32_t total = 2;
        for (const Element& element : m_value)
            total += S::wireSize(element.second);
        return total;
    }

    kel::base::CStringUtf8 toString() const override {
        kel::base::CStringUtf8 text(static_cast<std::size_t>(256));
        text.append("array[ ");
        text.append(kel::base::CStringUtf8::fromUInt64(m_value.size()));
        text.append(" ]");
        for (std::size_t i = 0; i < m_value.size(); ++i) {
            text.append("\n      [");
            text.append(kel::base::CStringUtf8::fromUInt64(i));
            text.append("] => ");
            text.append(S::text(m_value[i].second));
        }
        return text;
    }

    // Every element given; an empty list answers true.
    bool isSet() const override {
        for (const Element& element : m_value) {
            if (!element.first)
                return false;
        }
        return true;
    }

    // Appends a given element.
    void add(const T& value) { m_value.emplace_back(true, value); }

    void copyFrom(const CHolder& other) override {
        if constexpr (std::is_copy_assignable_v<T>) {
            if (typeid(other) == typeid(*this)) {
                m_value = static_cast<const CVecHolder&>(other).m_value;
                for (Element& element : m_value)
                    element.first = true;
                m_set = true;
                return;
            }
        }
        CHolder::copyFrom(other);
    }

    std::vector<Element> m_value;

private:
    void resizeTo(std::size_t count) {
        if (m_value.size() > count)
            m_value.erase(m_value.begin() + static_cast<std::ptrdiff_t>(count), m_value.end());
        else
            m_value.resize(count);
    }
};

}  // namespace Zevaz
