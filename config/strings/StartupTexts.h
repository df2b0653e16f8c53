#pragma once

#include "base/text/StringUtf8.h"

// The start-up step of the application core for texts: loads the strings file into
// the global translations, sets the locale code as their qualifier, then installs the
// built-in converter items. Runs once, before the data model exists. A strings file
// that cannot be read raises kel::base::EOSError and installs nothing.
void loadStartupTexts(const kel::base::CStringUtf8& stringsPath,
                      const kel::base::CStringUtf8& localeCode);
