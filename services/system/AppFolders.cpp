/*
 * Builds the folder paths by appending fixed names to one of two roots, the executable's folder or
 * the per-user data folder. Asking for a path under the data root also creates that root, but not
 * the subfolder named.
 */
#include "services/system/AppFolders.h"

#include <cstdlib>

#include "base/system/Files.h"

using kel::base::CStringUtf8;

namespace Zevaz {
namespace cc {

const char* const kProductName = "Vostra Zevaz";

// "/opt/app" becomes "/opt/app/"; an empty text stays empty, since adding a slash would turn it
// into the root folder.
CStringUtf8 withTrailingSlash(const CStringUtf8& folder) {
    if (folder.isEmpty() || folder.endsWith("/")) {
        return folder;
    }
    return folder + "/";
}

CStringUtf8 applicationFolderPath() {
    return withTrailingSlash(kel::base::applicationDirectory());
}

CStringUtf8 shippedContentFolderPath() {
    return applicationFolderPath() + "content/";
}

CStringUtf8 appDataFolderPath() {
    CStringUtf8 base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative or empty value is passed over, so the result never depends on the working
    // directory.
    if (dataHome != nullptr && dataHome[0] == '/') {
        base = CStringUtf8(dataHome);
    } else {
        const char* home = std::getenv("HOME");
        if (home != nullptr && home[0] == '/') {
            base = CStringUtf8(home) + "/.local/share";
        }
    }
    if (base.isEmpty() || !kel::base::createDirectories(base)) {
        // Without a usable home the executable's folder serves, as on a portable install.
        base = kel::base::applicationDirectory();
    }
    const CStringUtf8 folder = withTrailingSlash(base) + kProductName + "/";
    kel::base::createDirectories(folder);
    return folder;
}

CStringUtf8 contentFolderPath() {
    return appDataFolderPath() + "content/";
}

CStringUtf8 avatarsFolderPath() {
    return appDataFolderPath() + "avatars/";
}

}  // namespace cc
}  // namespace Zevaz
