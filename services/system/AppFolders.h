#pragma once

#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace cc {

// Folders of both programs; UTF-8 texts with "/" separators and a trailing "/".

// Product name: the data folder's name.
extern const char* const kProductName;

// The running executable's folder.
kel::base::CStringUtf8 applicationFolderPath();
// applicationFolderPath + "content/": the content delivered beside the executable.
kel::base::CStringUtf8 shippedContentFolderPath();
// The per-user data folder: $XDG_DATA_HOME (default ~/.local/share) + "/Vostra Zevaz/",
// created (0700) when missing.
kel::base::CStringUtf8 appDataFolderPath();
// appDataFolderPath + "content/" (Client.ini, Loader.ini, strings.txt, skins).
kel::base::CStringUtf8 contentFolderPath();
// appDataFolderPath + "avatars/".
kel::base::CStringUtf8 avatarsFolderPath();

// Adds "/" unless the text is empty or already ends with one.
kel::base::CStringUtf8 withTrailingSlash(const kel::base::CStringUtf8& folder);

}  // namespace cc
}  // namespace Zevaz
