#pragma once

#include <map>
#include <memory>
#include <vector>

#include "base/text/StringUtf8.h"
#include "protocol/records/LobbyRecords.h"

namespace Zevaz {
namespace cc {

// The room's countries as the server lists them: in server order for choosers, by ISO code,
// and the code of a country's name (player lists show names and need the flag's code).
// GUI thread only.
class CCountryList {
public:
    using Country = std::shared_ptr<const CCountryInfo>;

    // Replaces the list with the records, in order; the number of records offered. Records
    // without a name are left out.
    std::size_t fill(const std::vector<Country>& countries);
    std::size_t assign(const std::vector<Country>& countries) { return fill(countries); }

    // Null when the list has no such code.
    Country find(const kel::base::CStringUtf8& isoCode) const;
    // The code of the name in any case; empty when unknown.
    kel::base::CStringUtf8 codeByName(const kel::base::CStringUtf8& name) const;
    Country findByName(const kel::base::CStringUtf8& name) const;
    const std::vector<Country>& countries() const { return m_countries; }
    bool isEmpty() const { return m_countries.empty(); }

private:
    std::vector<Country> m_countries;
    std::map<kel::base::CStringUtf8, Country> m_byCode;
    std::map<kel::base::CStringUtf8, kel::base::CStringUtf8> m_codeByName;
};

}  // namespace cc
}  // namespace Zevaz
