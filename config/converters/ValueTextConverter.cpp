#include "config/converters/ValueTextConverter.h"

#include <unordered_map>

#include "base/logging/Logger.h"
#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"

using kel::base::CStringUtf8;
using kel::base::system::CCriticalSectionLock;
using kel::base::xml::CXmlElem;

namespace {

kel::base::logging::CLogger& converterLog() {
    static kel::base::logging::CLogger log("Zevaz.Config.CValueTextConverter");
    return log;
}

// A required attribute: a missing one raises EAttributeNotFound.
CStringUtf8 attributeText(const CXmlElem& elem, const char* name) {
    CStringUtf8 attribute(name);
    if (!elem.hasAttribute(attribute))
        throw kel::base::xml::EAttributeNotFound(CStringUtf8("CXmlElem: Attribute ") + attribute +
                                                 " not found in " + elem.elementPath());
    return kel::base::xml::xmlNodeText(elem.attribute(attribute));
}

}  // namespace

const CValueTextItem& defaultValueTextItem() {
    static const CValueTextItem item(0, "default", "unknown", "%1");
    return item;
}

void CValueTextTable::assign(const CValueTextItem* items, std::size_t count) {
    byValue.clear();
    byKey.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const CValueTextItem& item = items[i];
        byKey[item.key] = item;             // the last item with a key wins it
        byValue.emplace(item.value, item);  // the first item with a value wins it
    }
}

CValueTextConverter::CValueTextConverter(const CStringUtf8& name) : m_name(name) {}

void CValueTextConverter::clear() {
    CCriticalSectionLock guard(m_lock);
    m_table.byValue.clear();
    m_table.byKey.clear();
}

void CValueTextConverter::setEntries(const CValueTextItem* items, std::size_t count) {
    CValueTextTable table;
    table.assign(items, count);
    install(std::move(table));
}

void CValueTextConverter::setEntries(const std::vector<CValueTextItem>& items) {
    setEntries(items.data(), items.size());
}

CXmlElem CValueTextConverter::converterElement(const CXmlElem& root) const {
    // Raises EElementNotFound when the XML has no element for this converter.
    return root.childByAttribute(CStringUtf8("converter"), CStringUtf8("name"), m_name);
}

CValueTextTable CValueTextConverter::prepareConfigure(const CXmlElem& root) const {
    CValueTextTable table;
    {
        CCriticalSectionLock guard(m_lock);
        table = m_table;
    }
    CXmlElem converter = converterElement(root);

    // The first item element of each key answers for it.
    std::vector<CXmlElem> elements;
    converter.children(CStringUtf8("item"), elements);
    std::unordered_map<CStringUtf8, CXmlElem> byKey;
    const CStringUtf8 keyAttribute("key");
    for (const CXmlElem& elem : elements) {
        if (elem.hasAttribute(keyAttribute))
            byKey.emplace(attributeText(elem, "key"), elem);
    }

    const CStringUtf8 formatAttribute("format");
    for (auto& entry : table.byKey) {
        CValueTextItem& item = entry.second;
        auto found = byKey.find(item.key);
        if (found != byKey.end()) {
            item.text = attributeText(found->second, "text");
            if (found->second.hasAttribute(formatAttribute))
                item.format = attributeText(found->second, "format");
        } else {
            item.text = item.key;
            KEL_LOG_ERROR(converterLog(),
                          "ValueTextConverter configure error. Item=", item.key.c_str(),
                          " not configured.");
        }
        table.byValue[item.value] = item;
    }
    return table;
}

CValueTextTable CValueTextConverter::prepareConfigureEntries(const CXmlElem& root) const {
    CXmlElem converter = converterElement(root);
    std::vector<CXmlElem> elements;
    converter.children(CStringUtf8("item"), elements);
    std::vector<CValueTextItem> items;
    items.reserve(elements.size());
    const CStringUtf8 formatAttribute("format");
    for (const CXmlElem& elem : elements) {
        CStringUtf8 key = attributeText(elem, "key");
        CStringUtf8 text = attributeText(elem, "text");
        std::int32_t value = attributeText(elem, "value").toInt32(10);
        CStringUtf8 format =
            elem.hasAttribute(formatAttribute) ? attributeText(elem, "format") : CStringUtf8("%1");
        items.emplace_back(value, std::move(key), std::move(text), std::move(format));
    }
    CValueTextTable table;
    table.assign(items.data(), items.size());
    return table;
}

void CValueTextConverter::install(CValueTextTable&& table) {
    CCriticalSectionLock guard(m_lock);
    m_table.byValue.swap(table.byValue);
    m_table.byKey.swap(table.byKey);
}

void CValueTextConverter::configure(const CXmlElem& root) {
    CCriticalSectionLock guard(m_lock);
    install(prepareConfigure(root));
}

void CValueTextConverter::configureEntries(const CXmlElem& root) {
    CCriticalSectionLock guard(m_lock);
    install(prepareConfigureEntries(root));
}

CValueTextItem CValueTextConverter::byValue(std::int32_t value) const {
    CCriticalSectionLock guard(m_lock);
    auto it = m_table.byValue.find(value);
    return it != m_table.byValue.end() ? it->second : defaultValueTextItem();
}

CValueTextItem CValueTextConverter::byName(const CStringUtf8& key) const {
    CCriticalSectionLock guard(m_lock);
    auto it = m_table.byKey.find(key);
    return it != m_table.byKey.end() ? it->second : defaultValueTextItem();
}

void CValueTextConverter::keys(std::vector<CStringUtf8>& out) const {
    out.clear();
    CCriticalSectionLock guard(m_lock);
    out.reserve(m_table.byKey.size());
    for (const auto& entry : m_table.byKey)
        out.push_back(entry.first);
}
