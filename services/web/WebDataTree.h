#pragma once

#include <cstdint>
#include <map>

#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace cc {

// Order of the children of a web data tree (CWebDataTree::naturalKeyLess).
struct CWebDataNameOrder {
    bool operator()(const kel::base::CStringUtf8& a, const kel::base::CStringUtf8& b) const;
};

// A value text and named child trees: the parameters of a web-services request and the
// results handed to its listeners. Reading a missing child through child() inserts it; the
// reading operations below never change the tree.
class CWebDataTree {
public:
    using Children = std::map<kel::base::CStringUtf8, CWebDataTree, CWebDataNameOrder>;

    CWebDataTree() = default;
    CWebDataTree(const kel::base::CStringUtf8& value) : m_value(value) {}
    CWebDataTree(const char* value) : m_value(value) {}

    // The natural order of child names, a strict weak order: the empty name first, then the
    // names of digits only that fit 32 bits by their number (so array elements come in index
    // order and "007" is "7"), then every other name byte by byte.
    static bool naturalKeyLess(const kel::base::CStringUtf8& a, const kel::base::CStringUtf8& b);

    const kel::base::CStringUtf8& value() const { return m_value; }
    void setValue(const kel::base::CStringUtf8& value) { m_value = value; }
    const Children& children() const { return m_children; }

    // The child of that name, inserted empty when missing.
    CWebDataTree& child(const kel::base::CStringUtf8& name) { return m_children[name]; }
    // The child's position, or the end; never inserts.
    Children::const_iterator find(const kel::base::CStringUtf8& name) const {
        return m_children.find(name);
    }
    // Null when missing.
    const CWebDataTree* findChild(const kel::base::CStringUtf8& name) const;
    bool hasChild(const kel::base::CStringUtf8& name) const { return findChild(name) != nullptr; }
    // The named child, or a shared empty tree.
    const CWebDataTree& at(const kel::base::CStringUtf8& name) const;

    kel::base::CStringUtf8 childText(const kel::base::CStringUtf8& name) const;
    bool childIsTrue(const kel::base::CStringUtf8& name) const;
    bool isTrue() const { return m_value == "true"; }
    // Numbers read by the base conversions; 0 when missing or unreadable.
    std::int32_t childAsInt(const kel::base::CStringUtf8& name) const;
    std::int32_t asInt() const;
    std::uint32_t childAsUInt(const kel::base::CStringUtf8& name) const;
    std::uint32_t asUInt() const;
    double childAsDouble(const kel::base::CStringUtf8& name) const;
    double asDouble() const;

    bool isEmpty() const { return m_value.isEmpty() && m_children.empty(); }
    void clear();
    // "code" = code; for a code other than 0 "error" = text, or the translated
    // "error-message.operation-failed" when text is empty.
    void setResult(std::int32_t code, const kel::base::CStringUtf8& text);

private:
    kel::base::CStringUtf8 m_value;
    Children m_children;
};

}  // namespace cc
}  // namespace Zevaz
