/*
 * Turns the server's country records into an ordered list and two lookup maps, ISO code to record
 * and upper-cased name to code. A search by name goes through both maps in turn, so fill()
 * rebuilds them together with the list.
 */
#include "services/account/CountryList.h"

namespace Zevaz {
namespace cc {

using kel::base::CStringUtf8;

namespace {

// Names are compared in ASCII upper case: the server's names are not localised.
CStringUtf8 asciiUpper(const CStringUtf8& text) {
    std::string out(text.c_str());
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return CStringUtf8(out.data(), out.size());
}

}  // namespace

std::size_t CCountryList::fill(const std::vector<Country>& countries) {
    m_countries.clear();
    m_byCode.clear();
    m_codeByName.clear();
    for (const Country& country : countries) {
        if (!country || country->name.isEmpty())
            continue;
        // A record without a code still goes into the ordered list, but into neither map.
        if (!country->isoCode.isEmpty()) {
            // When a code repeats, the later record replaces the earlier one here, while
            // m_countries keeps both.
            m_byCode[country->isoCode] = country;
            m_codeByName[asciiUpper(country->name)] = country->isoCode;
        }
        m_countries.push_back(country);
    }
    return countries.size();
}

CCountryList::Country CCountryList::find(const CStringUtf8& isoCode) const {
    const auto found = m_byCode.find(isoCode);
    return found == m_byCode.end() ? nullptr : found->second;
}

CStringUtf8 CCountryList::codeByName(const CStringUtf8& name) const {
    const auto found = m_codeByName.find(asciiUpper(name));
    return found == m_codeByName.end() ? CStringUtf8() : found->second;
}

CCountryList::Country CCountryList::findByName(const CStringUtf8& name) const {
    const CStringUtf8 code = codeByName(name);
    return code.isEmpty() ? nullptr : find(code);
}

}  // namespace cc
}  // namespace Zevaz
