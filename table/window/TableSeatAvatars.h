#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/text/StringUtf8.h"
#include "table/windows/SeatAvatars.h"

namespace Zevaz {
class CClientSeat;
class CTableInfoPermanent;
}  // namespace Zevaz

namespace Zevaz::cdm {
class CNotification;
}

namespace Zevaz::gui {

class CGameDataHelperBase;
class CResLoader;
class CTableGraphicsDataBase;
class CTableGraphicsSceneBase;

// The seats' pictures of a table window: the seat avatars built over the graphics data of the
// form built last, with what they borrow of the table skin (the default picture, the name's
// font) and of the player's options (hidden pictures). GUI thread only.
class CTableSeatAvatars : public ISeatAvatarHost {
public:
    // What the avatars ask of their table window.
    struct Links {
        std::function<CResLoader&()> loader;
        std::function<kel::base::CStringUtf8()> layoutPath;
        // The table's record as the window holds it now.
        const CTableInfoPermanent* table = nullptr;
        // The player's game options hide this player's picture.
        std::function<bool(std::uint32_t playerId)> playerHidden;
        // The window's size ratio applied to (true) or cleared from (false) its skin loader.
        std::function<void(bool on)> scaling;
        std::function<CGameDataHelperBase*()> gameData;
        std::function<CTableGraphicsDataBase*()> graphics;
        std::function<CTableGraphicsSceneBase*()> scene;
    };

    explicit CTableSeatAvatars(Links links) : m_links(std::move(links)) {}
    ~CTableSeatAvatars() override;
    CTableSeatAvatars(const CTableSeatAvatars&) = delete;
    CTableSeatAvatars& operator=(const CTableSeatAvatars&) = delete;

    // The form was built over new graphics data; drop: the graphics data goes.
    void rebuild(CTableGraphicsDataBase& graphics);
    void drop();

    // Whether the seat shows the default picture instead of the player's own.
    bool isAvatarHidden(const CClientSeat& seat, bool own) const;
    void updateSeatAvatar(std::uint32_t seat, bool refresh);
    void updateAllSeatAvatars();
    // Every occupied seat's avatar again: the pictures follow the seats to their new places.
    void refreshSeatAvatars(bool refresh);
    void onSeatAvatarChanged(std::uint32_t seat, bool force);
    void onGameAvatarChanged(const cdm::CNotification& notification);
    void onAvatarReady(const cdm::CNotification& notification);
    void onAvatarNotLoaded(const cdm::CNotification& notification);
    // The folder whose "avatars/" holds the downloaded pictures.
    void setBaseFolder(const kel::base::CStringUtf8& folder) { m_base = folder; }

    // What the seat avatars borrow of the skin and the options.
    bool hideAvatars() const override;
    bool isPlayerAvatarHidden(std::uint32_t playerId) const override;
    kel::base::CStringUtf8 avatarImagePath(std::uint32_t avatarId) const override;
    kel::base::CStringUtf8 defaultAvatarPath() const override;
    scl::CFontInfo avatarNameFont(bool ownSeat) const override;
    void setScaling(bool on) override { m_links.scaling(on); }
    void updateSceneAvatars() override;

private:
    Links m_links;
    std::unique_ptr<CSeatAvatars> m_avatars;
    kel::base::CStringUtf8 m_base;
};

}  // namespace Zevaz::gui
