#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "config/strings/GlobalStrings.h"
#include "skins/loader/ResLoader.h"
#include "skins/providers/ResDataProvider.h"

namespace Zevaz::gui {

// The last folder name of a path ("C:/x/skins/client_background/blue/" gives "blue").
CStringUtf8 lastPathComponent(const CStringUtf8& path);

// One chosen skin of one kind: its folder, its layout reader and its own string table.
class CSkinsManagerBase {
public:
    CSkinsManagerBase(const CStringUtf8& settingsKey, const CStringUtf8& layoutFile = "res.xml");
    virtual ~CSkinsManagerBase();
    CSkinsManagerBase(const CSkinsManagerBase&) = delete;
    CSkinsManagerBase& operator=(const CSkinsManagerBase&) = delete;

    virtual void setSkin(const CStringUtf8& folder);
    // Stores the skin folder relative to base under the settings key.
    virtual void saveSelection(const CStringUtf8& base);
    // The stored choice when it lies inside base's folder of this kind and has a res.xml,
    // else the default.
    virtual void selectStoredSkin(const CStringUtf8& base, const CStringUtf8& defaultFolder);

    CStringUtf8 getSkinRoot() const { return m_provider.getRoot(); }
    CStringUtf8 resFilePath() const { return joinResPath(getSkinRoot(), m_layoutFile); }
    CStringUtf8 stringsFilePath() const { return joinResPath(getSkinRoot(), "strings.txt"); }
    const CStringUtf8& settingsKey() const { return m_settingsKey; }
    void setLanguage(const CStringUtf8& language);

    CResLoader& resLoader() { return m_loader; }
    CGlobalStrings& strings() { return m_strings; }

private:
    CNLSTagProvider m_tags;
    CResFSDataProviderWithNLS m_provider;
    CResLoader m_loader;
    CGlobalStrings m_strings;
    CStringUtf8 m_settingsKey;
    CStringUtf8 m_layoutFile;
};

class CClientSkinsManagerBase : public CSkinsManagerBase {
public:
    CClientSkinsManagerBase() : CSkinsManagerBase("SelectedClientSkin") {}
};

// The lobby's and dialogs' skin; every dialog lays itself out with its loader.
class CClientSkinsManager : public CClientSkinsManagerBase {
public:
    static CClientSkinsManager& instance();
    // Also reloads the client-wide sounds from the new skin.
    void setSkin(const CStringUtf8& folder) override;
};

class CLoaderSkinsManager : public CClientSkinsManagerBase {
public:
    static CLoaderSkinsManager& instance();
};

class CClientBackgroundSkinsManager : public CSkinsManagerBase {
public:
    CClientBackgroundSkinsManager() : CSkinsManagerBase("SelectedBackgroundSkin") {}
    static CClientBackgroundSkinsManager& instance();
    // A missing or broken background skin never stops the program: it leaves loaded false.
    void setSkin(const CStringUtf8& folder) override;
    bool loaded = false;
};

class CTableSkinsManager : public CSkinsManagerBase {
public:
    CTableSkinsManager(std::uintptr_t tableKey, bool chinese)
        : CSkinsManagerBase(chinese ? "SelectedChineseTableSkin" : "SelectedTableSkin"),
          key(tableKey) {}
    const std::uintptr_t key;
};

class CTableBackgroundSkinsManager : public CSkinsManagerBase {
public:
    CTableBackgroundSkinsManager() : CSkinsManagerBase("SelectedTableBackgroundSkin") {}
};

class CFeltSkinsManager : public CSkinsManagerBase {
public:
    CFeltSkinsManager() : CSkinsManagerBase("SelectedFeltSkin") {}
};

class CCardsSkinsManager : public CSkinsManagerBase {
public:
    CCardsSkinsManager() : CSkinsManagerBase("SelectedCardsSkin") {}
};

class CCardBackSkinsManager : public CSkinsManagerBase {
public:
    CCardBackSkinsManager() : CSkinsManagerBase("SelectedCardBackSkin") {}
};

// The managers of one table-side kind by table key (the table's id); key 0 holds the
// default manager that every table without its own uses. A table's managers are removed
// when it closes.
template <class Manager>
class CKeyedSkinsManagers {
public:
    virtual ~CKeyedSkinsManagers() = default;

    void createManager(std::uintptr_t key);
    // The key's manager, else key 0's; null when neither exists.
    Manager* getManager(std::uintptr_t key) const;
    void setSkinForAll(const CStringUtf8& folder);
    void setLanguageForAll(const CStringUtf8& language);
    void removeKeyedManagers();
    void removeManager(std::uintptr_t key) { m_managers.erase(key); }
    std::vector<Manager*> allManagers() const;

protected:
    virtual std::unique_ptr<Manager> make(std::uintptr_t key) const;

private:
    std::map<std::uintptr_t, std::unique_ptr<Manager>> m_managers;
};

class CClientTableSkinsManager : public CKeyedSkinsManagers<CTableSkinsManager> {
public:
    explicit CClientTableSkinsManager(bool chineseTables) : chinese(chineseTables) {}
    CTableSkinsManager* getTableSkinsManager(std::uintptr_t key) const { return getManager(key); }
    const bool chinese;

protected:
    std::unique_ptr<CTableSkinsManager> make(std::uintptr_t key) const override {
        return std::make_unique<CTableSkinsManager>(key, chinese);
    }
};

using CClientTableBackgroundSkinsManager = CKeyedSkinsManagers<CTableBackgroundSkinsManager>;
using CClientFeltSkinsManager = CKeyedSkinsManagers<CFeltSkinsManager>;
using CClientCardsSkinsManager = CKeyedSkinsManagers<CCardsSkinsManager>;
using CClientCardBackSkinsManager = CKeyedSkinsManagers<CCardBackSkinsManager>;

CClientTableSkinsManager& tableSkinsManagers();
CClientTableSkinsManager& chineseTableSkinsManagers();
CClientTableBackgroundSkinsManager& tableBackgroundSkinsManagers();
CClientFeltSkinsManager& feltSkinsManagers();
CClientCardsSkinsManager& cardsSkinsManagers();
CClientCardBackSkinsManager& cardBackSkinsManagers();

// Separate skins for Chinese-poker tables; off in this system.
bool chineseTableSkinsEnabled();

template <class Manager>
void CKeyedSkinsManagers<Manager>::createManager(std::uintptr_t key) {
    if (m_managers.find(key) == m_managers.end()) {
        m_managers.emplace(key, make(key));
    }
}

template <class Manager>
Manager* CKeyedSkinsManagers<Manager>::getManager(std::uintptr_t key) const {
    auto found = m_managers.find(key);
    if (found == m_managers.end()) {
        found = m_managers.find(0);
    }
    return found == m_managers.end() ? nullptr : found->second.get();
}

template <class Manager>
void CKeyedSkinsManagers<Manager>::setSkinForAll(const CStringUtf8& folder) {
    for (auto& entry : m_managers) {
        entry.second->setSkin(folder);
    }
}

template <class Manager>
void CKeyedSkinsManagers<Manager>::setLanguageForAll(const CStringUtf8& language) {
    for (auto& entry : m_managers) {
        entry.second->setLanguage(language);
    }
}

template <class Manager>
void CKeyedSkinsManagers<Manager>::removeKeyedManagers() {
    for (auto it = m_managers.begin(); it != m_managers.end();) {
        it = it->first != 0 ? m_managers.erase(it) : std::next(it);
    }
}

template <class Manager>
std::vector<Manager*> CKeyedSkinsManagers<Manager>::allManagers() const {
    std::vector<Manager*> out;
    for (const auto& entry : m_managers) {
        out.push_back(entry.second.get());
    }
    return out;
}

template <class Manager>
std::unique_ptr<Manager> CKeyedSkinsManagers<Manager>::make(std::uintptr_t key) const {
    if constexpr (std::is_constructible_v<Manager>) {
        (void)key;
        return std::make_unique<Manager>();
    } else {
        return std::make_unique<Manager>(key, false);
    }
}

}  // namespace Zevaz::gui
