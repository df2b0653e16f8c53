/*
 * Turns the server's free-form options and their per-skin overrides into flat lists and answers
 * lookups by name. configure() parses into a temporary object, copies the missing top-level
 * options into each skin, and then moves the lists into place. Because of that merge, a skin
 * lookup reads one list and needs no fallback at lookup time. Readers go through selectSkin() to
 * pick the list and find() to pick the first option with a name. The same element writer serves
 * the stored configuration and the client, which differ in the use flag.
 */
#include "config/rules/CustomOptionsConfig.h"

#include "base/logging/Logger.h"
#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"
#include "config/rules/ConfigXml.h"

using kel::base::CStringUtf8;
using kel::base::xml::CXmlElem;
using kel::base::xml::CXmlWriter;

namespace Zevaz {
namespace {

kel::base::logging::CLogger& optionsLog() {
    static kel::base::logging::CLogger logger("Zevaz.CustomOptionsConfig");
    return logger;
}

// Three attribute names go to fields of their own, and the others are kept as pairs if they have a
// value. An option without a name or value is still returned here; configure() drops it.
CCustomOption readOption(const CXmlElem& element) {
    CCustomOption option;
    for (const TiXmlAttribute* attr = element.get()->FirstAttribute(); attr != nullptr;
         attr = attr->Next()) {
        const CStringUtf8 name(attr->Name());
        const CStringUtf8 value(attr->Value());
        if (name == "name")
            option.name = value;
        else if (name == "value")
            option.value = value;
        else if (name == "use-in-client")
            option.useInClient = value == "true";
        else if (!value.isEmpty())
            option.attributes.emplace_back(name, value);
    }
    return option;
}

// withUseFlag is true for the stored configuration, which must be readable again, and false for
// the client, which gets just the options already selected by that flag.
void writeOption(CXmlWriter& writer, const CCustomOption& option, bool withUseFlag) {
    writer.writeStartElement(CStringUtf8("option"));
    configxml::writeText(writer, "name", option.name);
    configxml::writeText(writer, "value", option.value);
    for (const auto& [name, value] : option.attributes)
        writer.writeAttribute(name, value);
    if (withUseFlag)
        configxml::writeBool(writer, "use-in-client", option.useInClient);
    writer.writeEndElement();
}

}  // namespace

void CCustomOptionsConfig::configure(const CXmlElem& element) {
    // Parsing fills a separate object, so an exception from a helper or a nested skin leaves the
    // current lists as they were. It takes over the skin flag because the lambda's skin branch
    // depends on it.
    CCustomOptionsConfig fresh(m_isSkin);
    configxml::forEachChildElement(element, [&](const CXmlElem& child) {
        const CStringUtf8 tag = child.name();
        if (tag == "option") {
            CCustomOption option = readOption(child);
            // This check upholds the non-empty name and value that CCustomOption promises. Options
            // with a repeated name are kept, and find() returns the earliest.
            if (!option.name.isEmpty() && !option.value.isEmpty())
                fresh.m_options.push_back(std::move(option));
            return;
        }
        // Skins nest one level deep: inside a skin this test fails and a "skin" child ends in the
        // warning below.
        if (tag == "skin" && !m_isSkin) {
            const char* rawName = child.get()->Attribute("name");
            if (rawName == nullptr)
                return;
            // Lowering the key lets selectSkin() match in any letter case, so "Gold" is stored as
            // "gold".
            const CStringUtf8 key = CStringUtf8(rawName).toLower();
            if (key.trimmed().isEmpty())
                return;
            auto skin = std::make_shared<CCustomOptionsConfig>(true);
            // The skin is parsed before the duplicate check, so an exception in a repeated skin
            // also aborts the whole configure().
            skin->configure(child);
            for (const auto& known : fresh.m_skins) {
                if (known.first == key)
                    return;  // the first skin of a key stays
            }
            fresh.m_skins.emplace_back(key, std::move(skin));
            return;
        }
        KEL_LOG_WARN(optionsLog(), "CCustomOptionsConfig::configure.Unknown node:", tag.c_str());
    });

    // The merge waits until all children are read, so that a skin also inherits options that stand
    // after it in the document. With top-level a=1, b=2 and a skin holding a=9, the skin ends up
    // with a=9, b=2.
    if (!m_isSkin) {
        // A skin inherits every top-level option that it does not override.
        for (const CCustomOption& option : fresh.m_options) {
            for (auto& skin : fresh.m_skins) {
                // find() also sees the options appended in earlier rounds, so of several top-level
                // options with one name a skin inherits just the first.
                if (skin.second->find(option.name) == nullptr)
                    skin.second->m_options.push_back(option);
            }
        }
    }
    m_options = std::move(fresh.m_options);
    m_skins = std::move(fresh.m_skins);
}

void CCustomOptionsConfig::reset() {
    // The skins keep the copies they inherited in configure(), so a lookup by skin name still
    // returns them afterwards.
    m_options.clear();
}

void CCustomOptionsConfig::writeConfig(CXmlWriter& writer) {
    for (const CCustomOption& option : m_options)
        writeOption(writer, option, true);
}

// The pointer refers into m_options and is valid until that list next changes.
const CCustomOption* CCustomOptionsConfig::find(const CStringUtf8& name) const {
    for (const CCustomOption& option : m_options) {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

// A skin object holds no skins of its own, so this returns the object itself there. The reference
// lives as long as this object and its skin list are unchanged.
const CCustomOptionsConfig& CCustomOptionsConfig::selectSkin(const CStringUtf8& skinName) const {
    const CStringUtf8 key = skinName.trimmed().toLower();
    if (key.isEmpty() || key == "default")
        return *this;
    for (const auto& skin : m_skins) {
        if (skin.first == key)
            return *skin.second;
    }
    return *this;
}

CStringUtf8 CCustomOptionsConfig::value(const CStringUtf8& name) const {
    const CCustomOption* option = find(name);
    return option == nullptr ? CStringUtf8() : option->value;
}

CStringUtf8 CCustomOptionsConfig::value(const CStringUtf8& name,
                                        const CStringUtf8& skinName) const {
    return selectSkin(skinName).value(name);
}

std::int32_t CCustomOptionsConfig::intValue(const CStringUtf8& name,
                                            std::int32_t defaultValue) const {
    const CStringUtf8 text = value(name);
    // Stored values are not empty, so the default stands for a missing option; a value of "0"
    // gives 0.
    return text.isEmpty() ? defaultValue : text.toInt32(10);
}

CStringUtf8 CCustomOptionsConfig::attribute(const CStringUtf8& name,
                                            const CStringUtf8& attributeName) const {
    const CCustomOption* option = find(name);
    if (option == nullptr)
        return CStringUtf8();
    // "name", "value" and "use-in-client" are not in this list, since readOption() put them in
    // their own fields.
    for (const auto& [attrName, attrValue] : option->attributes) {
        if (attrName == attributeName)
            return attrValue;
    }
    return CStringUtf8();
}

std::int32_t CCustomOptionsConfig::intAttribute(const CStringUtf8& name,
                                                const CStringUtf8& attributeName,
                                                std::int32_t defaultValue) const {
    const CStringUtf8 text = attribute(name, attributeName);
    return text.isEmpty() ? defaultValue : text.toInt32(10);
}

void CCustomOptionsConfig::skinNames(std::set<CStringUtf8>& names) const {
    // Adds to what the caller's set already holds, in the lowered form of the keys.
    for (const auto& skin : m_skins)
        names.insert(skin.first);
}

void CCustomOptionsConfig::writeClientOptions(CXmlWriter& writer,
                                              const CStringUtf8& skinName) const {
    writer.writeStartElement(CStringUtf8("custom-options"));
    // An inherited option carries the use flag of its top-level original. The enclosing element is
    // written even when no option passes the test.
    for (const CCustomOption& option : selectSkin(skinName).m_options) {
        if (option.useInClient)
            writeOption(writer, option, false);
    }
    writer.writeEndElement();
}

}  // namespace Zevaz
