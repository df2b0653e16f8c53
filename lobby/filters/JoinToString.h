#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

#include "base/text/Exceptions.h"
#include "base/text/StringUtf8.h"
#include "config/converters/ValueTextConverter.h"

namespace Zevaz::utils {

namespace detail {

// Appends text to result, with the separator first unless nothing was written yet: an empty
// first text therefore gets no separator after it.
inline void appendJoined(kel::base::CStringUtf8& result, const kel::base::CStringUtf8& separator,
                         const kel::base::CStringUtf8& text) {
    if (!result.isEmpty())
        result.append(separator);
    result.append(text);
}

template <class T>
kel::base::CStringUtf8 elementText(const T& value) {
    if constexpr (std::is_same_v<T, kel::base::CStringUtf8>)
        return value;
    else if constexpr (std::is_unsigned_v<T>)
        return kel::base::CStringUtf8::fromUInt32(static_cast<std::uint32_t>(value));
    else
        return kel::base::CStringUtf8::fromInt32(static_cast<std::int32_t>(value));
}

}  // namespace detail

// The elements of a list, set or vector of texts or 32-bit integers, separated by separator.
template <class Container>
kel::base::CStringUtf8 joinToString(const Container& container,
                                    const kel::base::CStringUtf8& separator) {
    kel::base::CStringUtf8 result;
    for (const auto& element : container)
        detail::appendJoined(result, separator, detail::elementText(element));
    return result;
}

// The display texts of enumeration values; an unknown value gives the converter's default text.
template <class Container>
kel::base::CStringUtf8 joinToString(const Container& container,
                                    const CValueTextConverter& converter,
                                    const kel::base::CStringUtf8& separator) {
    kel::base::CStringUtf8 result;
    for (const auto& element : container)
        detail::appendJoined(result, separator,
                             converter.byValue(static_cast<std::int32_t>(element)).text);
    return result;
}

// The caller's text of each value; an empty formatter is a programming error.
template <class Container>
kel::base::CStringUtf8 joinToString(
    const Container& container,
    const std::function<kel::base::CStringUtf8(typename Container::value_type)>& formatter,
    const kel::base::CStringUtf8& separator) {
    if (!formatter)
        throw kel::base::ELogicError("joinToString: no formatter");
    kel::base::CStringUtf8 result;
    for (const auto& element : container)
        detail::appendJoined(result, separator, formatter(element));
    return result;
}

}  // namespace Zevaz::utils
