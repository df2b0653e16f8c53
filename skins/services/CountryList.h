#pragma once

#include <map>
#include <memory>
#include <vector>

#include "base/text/StringUtf8.h"
#include "protocol/records/LobbyRecords.h"

namespace Zevaz::scl {
class CImage;
}

namespace Zevaz::gui {
class CResLoader;
}

namespace Zevaz::cc {

using kel::base::CStringUtf8;

// A country record with the key the skin's country list gives it.
struct CCountryEntry : Zevaz::CCountryInfo {
    CStringUtf8 skinKey;
};

// The room's countries for the windows: server order, lookup by ISO code and by name.
class CCountryList {
public:
    using Entry = std::shared_ptr<CCountryEntry>;

    std::size_t fill(const std::vector<std::shared_ptr<Zevaz::CCountryInfo>>& countries);
    void loadFromSkin(const Zevaz::gui::CResLoader& loader);
    Entry find(const CStringUtf8& code) const;
    CStringUtf8 codeByName(const CStringUtf8& name) const;
    Entry findByName(const CStringUtf8& name) const;
    const std::vector<Entry>& countries() const { return m_countries; }
    bool isEmpty() const { return m_countries.empty(); }
    const CStringUtf8& defaultCode() const { return m_defaultCode; }
    const CStringUtf8& defaultName() const { return m_defaultName; }

private:
    void clear();
    void add(const Entry& entry, const CStringUtf8& mainKey);

    std::vector<Entry> m_countries;
    std::map<CStringUtf8, Entry> m_byCode;
    std::map<CStringUtf8, CStringUtf8> m_codeByName;
    CStringUtf8 m_defaultCode;
    CStringUtf8 m_defaultName;
};

// The skin's flag picture cut into one image per country code.
class CCountryTable {
public:
    using Image = std::shared_ptr<Zevaz::scl::CImage>;

    void load(const Zevaz::gui::CResLoader& loader, const CStringUtf8& path,
              const CCountryList& countries);
    Image flagFor(const CStringUtf8& code) const;
    bool hasFlag(const CStringUtf8& code) const;
    const std::map<CStringUtf8, Image>& rows() const { return m_flags; }
    Image fallbackFlag() const { return m_fallback; }
    void clear();

private:
    std::map<CStringUtf8, Image> m_flags;
    Image m_fallback;
};

}  // namespace Zevaz::cc
