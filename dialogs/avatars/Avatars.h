#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"

namespace Zevaz::scl {
class CImage;
}

namespace Zevaz::gui {

class CResLoader;

// A player's avatar picture for the screen: the file the avatar downloader keeps, the skin's
// default picture, the size the skin asks for and the nick's initial on the default picture.

bool hasAvatar(std::uint32_t avatar);
// n mod 1000, "/", n, ".png".
kel::base::CStringUtf8 avatarFileName(std::uint32_t avatar);
// The file under a base folder's "avatars/" (not added twice).
kel::base::CStringUtf8 avatarLocalPath(const kel::base::CStringUtf8& base, std::uint32_t avatar);
// The process-wide name of the skin's avatars node; empty means "avatars".
void setAvatarsFolderName(const kel::base::CStringUtf8& name);
kel::base::CStringUtf8 avatarsFolderName();
// The avatars node's name in this skin.
kel::base::CStringUtf8 avatarsFolder(const CResLoader& loader);

void loadDefaultAvatar(scl::CImage& image, const CResLoader& loader);
// True when the player's own picture was loaded from the avatars folder under baseFolder;
// false when the default picture is used.
bool loadAvatar(std::uint32_t avatar, scl::CImage& image, const CResLoader& loader,
                const kel::base::CStringUtf8& baseFolder);
// Scales the picture to the skin's avatar size under the layout path ("/avatars"): exactly
// when the proportions match, else as a centred square on a clear canvas of that size.
void fitAvatar(scl::CImage& image, bool ownSeat, const kel::base::CStringUtf8& layoutPath,
               const CResLoader& loader);
// Paints the nick's initial onto the picture when the skin's avatars node asks for it.
void drawNickAbbreviation(scl::CImage& image, const kel::base::CStringUtf8& nick,
                          const kel::base::CStringUtf8& fontPath, const CResLoader& loader);
// The initial: the first letter or digit upper-cased, else the first character, "?" for none.
kel::base::CStringUtf8 nickAbbreviation(const kel::base::CStringUtf8& nick);

}  // namespace Zevaz::gui
