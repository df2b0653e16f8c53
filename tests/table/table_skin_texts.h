/*
 * Forwards text lookups to a skins manager at each call and keeps no copy of the texts.
 */
#pragma once
// The table skin's own string table as the scene's localized texts.
#include "config/strings/GlobalStrings.h"
#include "game/format/ILocalizedTexts.h"
#include "skins/managers/SkinsManagers.h"

namespace vztest {

class TableSkinTexts : public Zevaz::ILocalizedTexts {
public:
    explicit TableSkinTexts(Zevaz::gui::CTableSkinsManager& skin) : m_skin(skin) {}
    kel::base::CStringUtf8 getString(const kel::base::CStringUtf8& key) const override {
        return m_skin.strings().text(key);
    }
    bool hasString(const kel::base::CStringUtf8& key) const override {
        return m_skin.strings().contains(key);
    }
    // Hands the time back unformatted, so the output does not depend on locale or time zone.
    kel::base::CStringUtf8 formatSpecialDateTime(const kel::base::CStringUtf8& utc) const override {
        return utc;
    }

private:
    // Not owned: the manager must outlive this object.
    Zevaz::gui::CTableSkinsManager& m_skin;
};

}  // namespace vztest
