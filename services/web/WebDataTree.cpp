#include "services/web/WebDataTree.h"

#include <algorithm>
#include <cstring>

#include "config/strings/GlobalStrings.h"

using kel::base::CStringUtf8;

namespace Zevaz {
namespace cc {

namespace {

// The value of a name of digits only; false when it is not one or exceeds 32 bits.
bool numericName(const CStringUtf8& name, std::uint64_t& value) {
    if (name.isEmpty())
        return false;
    value = 0;
    for (const char* p = name.begin(); p != name.end(); ++p) {
        if (*p < '0' || *p > '9')
            return false;
        value = value * 10 + static_cast<std::uint64_t>(*p - '0');
        if (value > 0xFFFFFFFFull)
            return false;
    }
    return true;
}

template <class T, class Read>
T readNumber(const CStringUtf8& text, Read read) {
    try {
        return read(text);
    } catch (...) {
        return T{};
    }
}

}  // namespace

bool CWebDataTree::naturalKeyLess(const CStringUtf8& a, const CStringUtf8& b) {
    // Sort keys: (0) the empty name, (1, number) a 32-bit name of digits, (2, bytes) the rest.
    std::uint64_t left = 0;
    std::uint64_t right = 0;
    const int leftClass = a.isEmpty() ? 0 : numericName(a, left) ? 1 : 2;
    const int rightClass = b.isEmpty() ? 0 : numericName(b, right) ? 1 : 2;
    if (leftClass != rightClass)
        return leftClass < rightClass;
    if (leftClass == 1)
        return left < right;
    const std::size_t common = std::min(a.byteSize(), b.byteSize());
    const int order = std::memcmp(a.c_str(), b.c_str(), common);
    return order != 0 ? order < 0 : a.byteSize() < b.byteSize();
}

bool CWebDataNameOrder::operator()(const CStringUtf8& a, const CStringUtf8& b) const {
    return CWebDataTree::naturalKeyLess(a, b);
}

const CWebDataTree* CWebDataTree::findChild(const CStringUtf8& name) const {
    const auto it = m_children.find(name);
    return it == m_children.end() ? nullptr : &it->second;
}

const CWebDataTree& CWebDataTree::at(const CStringUtf8& name) const {
    static const CWebDataTree empty;
    const CWebDataTree* found = findChild(name);
    return found != nullptr ? *found : empty;
}

CStringUtf8 CWebDataTree::childText(const CStringUtf8& name) const {
    return at(name).m_value;
}

bool CWebDataTree::childIsTrue(const CStringUtf8& name) const {
    return at(name).isTrue();
}

std::int32_t CWebDataTree::asInt() const {
    return readNumber<std::int32_t>(m_value, [](const CStringUtf8& t) { return t.toInt32(10); });
}

std::uint32_t CWebDataTree::asUInt() const {
    return readNumber<std::uint32_t>(m_value, [](const CStringUtf8& t) { return t.toUInt32(10); });
}

double CWebDataTree::asDouble() const {
    return readNumber<double>(m_value, [](const CStringUtf8& t) { return t.toFloat(); });
}

std::int32_t CWebDataTree::childAsInt(const CStringUtf8& name) const {
    return at(name).asInt();
}

std::uint32_t CWebDataTree::childAsUInt(const CStringUtf8& name) const {
    return at(name).asUInt();
}

double CWebDataTree::childAsDouble(const CStringUtf8& name) const {
    return at(name).asDouble();
}

void CWebDataTree::clear() {
    m_value.clear();
    m_children.clear();
}

void CWebDataTree::setResult(std::int32_t code, const CStringUtf8& text) {
    clear();
    child("code") = CWebDataTree(CStringUtf8::fromInt32(code));
    if (code != 0)
        child("error") = CWebDataTree(
            text.isEmpty() ? globalStrings().text("error-message.operation-failed") : text);
}

}  // namespace cc
}  // namespace Zevaz
