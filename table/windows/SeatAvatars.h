#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"
#include "controls/images/Image.h"
#include "controls/text/FontInfo.h"

namespace Zevaz::cdm {
class CNotification;
}

namespace Zevaz::gui {

class CTableGraphicsDataBase;

// What a table window lends the seat avatars: its options, the skin's pictures and fonts, its
// scaling and its scene.
class ISeatAvatarHost {
public:
    virtual ~ISeatAvatarHost() = default;
    // The settings' "HideAvatars".
    virtual bool hideAvatars() const = 0;
    // The player's game options hide this player's picture.
    virtual bool isPlayerAvatarHidden(std::uint32_t playerId) const = 0;
    // The player's own picture file; empty when there is none locally.
    virtual kel::base::CStringUtf8 avatarImagePath(std::uint32_t avatarId) const = 0;
    // The skin's picture for players without one of their own.
    virtual kel::base::CStringUtf8 defaultAvatarPath() const = 0;
    // The font a name is written in onto a picture.
    virtual scl::CFontInfo avatarNameFont(bool ownSeat) const = 0;
    // The window's size ratio applied to (true) or cleared from (false) its skin loader.
    virtual void setScaling(bool on) = 0;
    // The scene shows the seats' pictures anew.
    virtual void updateSceneAvatars() = 0;
};

// The avatar pictures of a table window's seats: the player's own picture or the skin's
// default with the player's name on it, fitted to the seat's avatar place and framed; asks the
// avatar downloader for missing pictures through the data model's queue. GUI thread only.
class CSeatAvatars {
public:
    // Neither is owned.
    CSeatAvatars(CTableGraphicsDataBase& data, ISeatAvatarHost& host)
        : m_data(data), m_host(host) {}

    void updateSeatAvatar(int seat, bool refresh);
    void applySeatAvatarFrame(scl::CImage& picture, bool own, int seat) const;
    void updateAllSeatAvatars(bool scaling);
    void onSeatAvatarChanged(int seat, bool force);
    void onGameAvatarChanged(const cdm::CNotification& notification);
    void onAvatarReady(const cdm::CNotification& notification);
    void onAvatarNotLoaded(const cdm::CNotification& notification);

private:
    bool validSeat(int seat) const;
    // The seat's picture after a load: fitted, framed, with the name where it has no picture.
    void finishPicture(int seat, scl::CImage picture, bool noPicture);

    CTableGraphicsDataBase& m_data;
    ISeatAvatarHost& m_host;
};

}  // namespace Zevaz::gui
