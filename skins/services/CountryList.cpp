/*
 * Keeps the countries known to the client and the flag pictures that go with them. CCountryList is
 * filled from ready records or from a skin's text lines and indexes each entry by code and by
 * upper-case name. CCountryTable then cuts flags out of one skin picture, taking only codes the
 * list knows, so the list must be filled before the table is loaded.
 */
#include "skins/services/CountryList.h"

#include <cstring>

#include "controls/images/Image.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::cc {

namespace {

// Cuts the text between the first open and the next close delimiter out of line (with
// the delimiters) and returns it; empty when the line has no such part.
CStringUtf8 cutPart(CStringUtf8& line, char open, char close) {
    const char* text = line.c_str();
    const char* start = std::strchr(text, open);
    if (start == nullptr) {
        return CStringUtf8();
    }
    const char* end = std::strchr(start + 1, close);
    if (end == nullptr) {
        return CStringUtf8();
    }
    // start and end point into line's own text, so both pieces are copied before line is replaced.
    const CStringUtf8 part(start + 1, end);
    CStringUtf8 rest(text, start);
    rest.append(end + 1);
    line = rest;
    return part;
}

}  // namespace

void CCountryList::clear() {
    m_countries.clear();
    m_byCode.clear();
    m_codeByName.clear();
    m_defaultCode = CStringUtf8();
    m_defaultName = CStringUtf8();
}

void CCountryList::add(const Entry& entry, const CStringUtf8& mainKey) {
    if (entry->name.isEmpty()) {
        return;
    }
    // An entry without a code is still listed, but neither lookup can find it. A repeated code or
    // name replaces the earlier one in the maps, while the list keeps both.
    if (!entry->isoCode.isEmpty()) {
        m_byCode[entry->isoCode] = entry;
        m_codeByName[entry->name.toUpper()] = entry->isoCode;
    }
    m_countries.push_back(entry);
    if (!mainKey.isEmpty() && mainKey == entry->skinKey) {
        m_defaultCode = entry->isoCode;
        m_defaultName = entry->name;
    }
}

std::size_t CCountryList::fill(const std::vector<std::shared_ptr<Zevaz::CCountryInfo>>& countries) {
    clear();
    for (const auto& c : countries) {
        if (c != nullptr) {
            auto entry = std::make_shared<CCountryEntry>();
            static_cast<Zevaz::CCountryInfo&>(*entry) = *c;
            add(entry, CStringUtf8());
        }
    }
    return countries.size();
}

void CCountryList::loadFromSkin(const Zevaz::gui::CResLoader& loader) {
    clear();
    std::vector<CStringUtf8> lines;
    CStringUtf8 mainKey;
    loader.loadTextLines(lines, "/texts/text[type=countries]", mainKey);
    // Each line is a copy because cutPart shortens it; what remains after the three cuts is the
    // name. "[ru]_rus_|18|Russia" gives code "RU", key "rus", age 18 and name "Russia".
    for (CStringUtf8 line : lines) {
        auto entry = std::make_shared<CCountryEntry>();
        CStringUtf8 code = cutPart(line, '[', ']').toUpper();
        entry->isoCode = code == "??" ? CStringUtf8() : code;
        entry->skinKey = cutPart(line, '_', '_');
        const CStringUtf8 age = cutPart(line, '|', '|');
        if (!age.isEmpty()) {
            entry->minAgeToPlay = age.toUInt32(10);
        }
        entry->name = line;
        add(entry, mainKey);
    }
}

CCountryList::Entry CCountryList::find(const CStringUtf8& code) const {
    // Codes are matched exactly as stored, while names are upper-cased before their lookup.
    const auto found = m_byCode.find(code);
    return found == m_byCode.end() ? nullptr : found->second;
}

CStringUtf8 CCountryList::codeByName(const CStringUtf8& name) const {
    const auto found = m_codeByName.find(name.toUpper());
    return found == m_codeByName.end() ? CStringUtf8() : found->second;
}

CCountryList::Entry CCountryList::findByName(const CStringUtf8& name) const {
    const CStringUtf8 code = codeByName(name);
    return code.isEmpty() ? nullptr : find(code);
}

void CCountryTable::clear() {
    m_flags.clear();
    m_fallback.reset();
}

void CCountryTable::load(const Zevaz::gui::CResLoader& loader, const CStringUtf8& path,
                         const CCountryList& countries) {
    clear();
    if (countries.isEmpty() || path.isEmpty()) {
        return;
    }
    Zevaz::scl::CImageMatrix matrix;
    if (!loader.loadImageMatrix(path, matrix, "icons")) {
        return;
    }
    std::vector<kel::base::xml::CXmlElem> rows;
    loader.findNode(path).childByPath("/rows").children("row", rows);
    int index = 0;
    for (const kel::base::xml::CXmlElem& row : rows) {
        if (!row.hasAttribute("code")) {
            continue;
        }
        const CStringUtf8 code = kel::base::xml::xmlNodeText(row.attribute("code")).toUpper();
        // index counts the rows that have a code, even those with their own idx. Three such rows,
        // the second with idx 7, use cells 0, 7 and 2.
        const int cell = row.hasAttribute("idx") ? row.attribute("idx").toInt32() : index;
        if (countries.find(code) != nullptr) {
            // A row whose code the list lacks gets no flag, yet it still uses up a position.
            m_flags[code] = std::make_shared<Zevaz::scl::CImage>(matrix.cellAt(0, cell));
        } else if (code == "??") {
            m_fallback = std::make_shared<Zevaz::scl::CImage>(matrix.cellAt(0, cell));
        }
        ++index;
    }
}

CCountryTable::Image CCountryTable::flagFor(const CStringUtf8& code) const {
    const auto found = m_flags.find(code.toUpper());
    return found == m_flags.end() ? m_fallback : found->second;
}

bool CCountryTable::hasFlag(const CStringUtf8& code) const {
    return m_flags.count(code.toUpper()) != 0;
}

}  // namespace Zevaz::cc
