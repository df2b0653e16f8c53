#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/system/CriticalSection.h"
#include "base/text/StringUtf8.h"

namespace kel::base::xml {
class CXmlElem;
}

// One enumeration code with its words.
struct CValueTextItem {
    std::int32_t value = 0;
    kel::base::CStringUtf8 key;     // stable mnemonic, e.g. "gt.holdem"
    kel::base::CStringUtf8 text;    // display text
    kel::base::CStringUtf8 format;  // "%1" stands for a value of this kind

    CValueTextItem() = default;
    CValueTextItem(std::int32_t v, kel::base::CStringUtf8 k, kel::base::CStringUtf8 t,
                   kel::base::CStringUtf8 f)
        : value(v), key(std::move(k)), text(std::move(t)), format(std::move(f)) {}

    bool operator==(const CValueTextItem& other) const {
        return value == other.value && key == other.key && text == other.text &&
               format == other.format;
    }
};

// {0, "default", "unknown", "%1"}: what a lookup gives when nothing matches.
const CValueTextItem& defaultValueTextItem();

// The items of a converter, by value and by key. A value may have an item although
// no by-key item carries it (a later item took the key over).
struct CValueTextTable {
    std::unordered_map<std::int32_t, CValueTextItem> byValue;
    std::unordered_map<kel::base::CStringUtf8, CValueTextItem> byKey;

    void assign(const CValueTextItem* items, std::size_t count);
};

// Turns the codes of one enumeration into keys and display texts and back. Every
// operation holds the converter's lock; lookups return copies.
class CValueTextConverter {
public:
    explicit CValueTextConverter(const kel::base::CStringUtf8& name);
    CValueTextConverter(const CValueTextConverter&) = delete;
    CValueTextConverter& operator=(const CValueTextConverter&) = delete;

    const kel::base::CStringUtf8& name() const { return m_name; }

    void clear();
    // Replaces all items: the last item with a key wins that key, the first item
    // with a value wins that value.
    void setEntries(const CValueTextItem* items, std::size_t count);
    void setEntries(const std::vector<CValueTextItem>& items);

    // Takes the display texts and formats of the existing keys from the converters XML.
    // All or nothing: on a failure the converter is left as it was.
    void configure(const kel::base::xml::CXmlElem& root);
    // Replaces all items by those the converters XML lists for this converter.
    // All or nothing: on a failure the converter is left as it was.
    void configureEntries(const kel::base::xml::CXmlElem& root);

    // Two-step forms of the above for a pass over several converters: prepare builds
    // the new items without touching the converter, install swaps them in.
    CValueTextTable prepareConfigure(const kel::base::xml::CXmlElem& root) const;
    CValueTextTable prepareConfigureEntries(const kel::base::xml::CXmlElem& root) const;
    void install(CValueTextTable&& table);

    CValueTextItem byValue(std::int32_t value) const;
    CValueTextItem byName(const kel::base::CStringUtf8& key) const;
    void keys(std::vector<kel::base::CStringUtf8>& out) const;

private:
    kel::base::xml::CXmlElem converterElement(const kel::base::xml::CXmlElem& root) const;

    kel::base::CStringUtf8 m_name;
    CValueTextTable m_table;
    mutable kel::base::system::CCriticalSection m_lock;
};
