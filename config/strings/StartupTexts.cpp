#include "config/strings/StartupTexts.h"

#include "config/converters/EnumConverters.h"
#include "config/strings/GlobalStrings.h"

void loadStartupTexts(const kel::base::CStringUtf8& stringsPath,
                      const kel::base::CStringUtf8& localeCode) {
    CGlobalStrings& strings = globalStrings();
    {
        kel::base::system::CCriticalSectionLock guard(strings.lock);
        strings.bundle.loadFromFile(stringsPath);
        strings.qualifier = localeCode;
    }
    initEnumConverters();
}
