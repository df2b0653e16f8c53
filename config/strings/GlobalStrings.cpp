#include "config/strings/GlobalStrings.h"

using kel::base::CStringUtf8;
using kel::base::system::CCriticalSectionLock;

CStringUtf8 CGlobalStrings::text(const CStringUtf8& key) {
    CCriticalSectionLock guard(lock);
    return bundle.get(key, qualifier);
}

bool CGlobalStrings::contains(const CStringUtf8& key) {
    CCriticalSectionLock guard(lock);
    return bundle.contains(key, qualifier);
}

void CGlobalStrings::load(const CStringUtf8& path) {
    CCriticalSectionLock guard(lock);
    bundle.loadFromFile(path);
}

void CGlobalStrings::setQualifier(const CStringUtf8& value) {
    CCriticalSectionLock guard(lock);
    qualifier = value;
}

CStringUtf8 CGlobalStrings::currentQualifier() {
    CCriticalSectionLock guard(lock);
    return qualifier;
}

CGlobalStrings& globalStrings() {
    static CGlobalStrings holder;
    return holder;
}
