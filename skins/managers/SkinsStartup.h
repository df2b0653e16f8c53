#pragma once

#include "base/text/StringUtf8.h"

namespace Zevaz::gui {

// The skin set-up of a program's start and of a full reload, from the content folder
// (ending with '/'): the seven skin lists, the stored client and client background skins
// with the language, and for the client (withTables) the key-0 managers of the five
// table-side kinds. Errors reading the default client skin reach the caller.
void loadSkinLists(const kel::base::CStringUtf8& contentFolder);
void selectStartupSkins(const kel::base::CStringUtf8& contentFolder,
                        const kel::base::CStringUtf8& language, bool withTables);

}  // namespace Zevaz::gui
