#pragma once

// Scoped overrides of the process-wide converters and strings: each puts the state back in its
// destructor, so a failed assertion that leaves the test early cannot leak into the next one.
// Header-only: only the tests that include it link the config library.

#include "base/system/CriticalSection.h"
#include "config/converters/EnumConverters.h"
#include "config/strings/GlobalStrings.h"

namespace vztest {

// The built-in converter items, installed once for the whole test program (the dumps name
// converter keys).
inline void useBuiltInConverters() {
    static const bool done = (initEnumConverters(), true);
    (void)done;
}

// The built-in converter items for a scope, installed again at its end whatever the test
// configured meanwhile.
class CScopedBuiltInConverters {
public:
    CScopedBuiltInConverters() { initEnumConverters(); }
    ~CScopedBuiltInConverters() { initEnumConverters(); }
    CScopedBuiltInConverters(const CScopedBuiltInConverters&) = delete;
    CScopedBuiltInConverters& operator=(const CScopedBuiltInConverters&) = delete;
};

// The global strings (bundle and qualifier) as they were, put back at the end of the scope.
class CScopedGlobalStrings {
public:
    CScopedGlobalStrings() {
        auto& global = globalStrings();
        kel::base::system::CCriticalSectionLock guard(global.lock);
        m_bundle = global.bundle;
        m_qualifier = global.qualifier;
    }
    ~CScopedGlobalStrings() {
        auto& global = globalStrings();
        kel::base::system::CCriticalSectionLock guard(global.lock);
        global.bundle = m_bundle;
        global.qualifier = m_qualifier;
    }
    CScopedGlobalStrings(const CScopedGlobalStrings&) = delete;
    CScopedGlobalStrings& operator=(const CScopedGlobalStrings&) = delete;

    // Adds or replaces translations for the scope.
    template <class Texts>
    static void set(const Texts& texts) {
        auto& global = globalStrings();
        kel::base::system::CCriticalSectionLock guard(global.lock);
        for (const auto& t : texts)
            global.bundle.set(t.first, t.second);
    }

private:
    CStringBundle m_bundle;
    kel::base::CStringUtf8 m_qualifier;
};

// Adds the program's own texts (strings.txt of a content folder, as the client loads it at
// start) to the global strings, so that windows show texts rather than keys. Translations a
// test has set keep their text.
inline void addClientTexts(const kel::base::CStringUtf8& contentFolder) {
    CStringBundle texts;
    texts.loadFromFile(contentFolder + "/strings.txt");
    auto& global = globalStrings();
    kel::base::system::CCriticalSectionLock guard(global.lock);
    for (const auto& key : texts.keys()) {
        if (!global.bundle.contains(key, kel::base::CStringUtf8()))
            global.bundle.set(key, texts.get(key, kel::base::CStringUtf8()));
    }
}

// The program's own texts alone (no other translation, no qualifier) for a scope.
class CScopedClientTextsAlone : public CScopedGlobalStrings {
public:
    explicit CScopedClientTextsAlone(const kel::base::CStringUtf8& contentFolder) {
        auto& global = globalStrings();
        kel::base::system::CCriticalSectionLock guard(global.lock);
        global.bundle.loadFromFile(contentFolder + "/strings.txt");
        global.qualifier.clear();
    }
};

// The program's own texts for a scope; the global strings are put back at its end.
class CScopedClientTexts : public CScopedGlobalStrings {
public:
    explicit CScopedClientTexts(const kel::base::CStringUtf8& contentFolder) {
        addClientTexts(contentFolder);
    }
};

}  // namespace vztest
