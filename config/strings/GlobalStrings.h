#pragma once

#include "base/system/CriticalSection.h"
#include "base/text/StringUtf8.h"
#include "config/strings/StringBundle.h"

// The client's translations with the current locale code. The members are used only
// under lock; the operations below take it themselves.
class CGlobalStrings {
public:
    CGlobalStrings() = default;
    CGlobalStrings(const CGlobalStrings&) = delete;
    CGlobalStrings& operator=(const CGlobalStrings&) = delete;

    // The translation of key for the current qualifier; the key itself when absent.
    kel::base::CStringUtf8 text(const kel::base::CStringUtf8& key);
    bool contains(const kel::base::CStringUtf8& key);

    // Loads the strings file into the bundle, holding the lock for the whole load.
    void load(const kel::base::CStringUtf8& path);
    void setQualifier(const kel::base::CStringUtf8& qualifier);
    kel::base::CStringUtf8 currentQualifier();

    kel::base::system::CCriticalSection lock;
    kel::base::CStringUtf8 qualifier;
    CStringBundle bundle;
};

// The one process-wide holder, created on first use.
CGlobalStrings& globalStrings();
