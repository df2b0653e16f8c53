// The seats' pictures of a table window.

#include "table/window/TableSeatAvatars.h"

#include <exception>

#include "base/logging/Logger.h"
#include "dialogs/avatars/Avatars.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/records/TableInfo.h"
#include "services/settings/AppSettings.h"
#include "skins/loader/ResLoader.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsData.h"
#include "table/scene/TableGraphicsSceneBase.h"

namespace Zevaz::gui {

using kel::base::CStringUtf8;

namespace {
kel::base::logging::CLogger s_log("Client.TableBase");
}  // namespace

CTableSeatAvatars::~CTableSeatAvatars() = default;

void CTableSeatAvatars::rebuild(CTableGraphicsDataBase& graphics) {
    // The new avatars are built while the old ones still exist; the assignment then destroys the
    // old. This object passes itself as the host, so the skin and option questions come back to
    // the overrides below.
    m_avatars = std::make_unique<CSeatAvatars>(graphics, static_cast<ISeatAvatarHost&>(*this));
}

void CTableSeatAvatars::drop() {
    // From here until the next rebuild() the update and notification methods below do nothing,
    // since each tests this pointer first.
    m_avatars.reset();
}

bool CTableSeatAvatars::isAvatarHidden(const CClientSeat& seat, bool own) const {
    // The anonymous flag spares the player's own picture, but the other two reasons do not: with
    // the general option on, or with his own id hidden, his seat shows the default picture too.
    // The table link must be set, as it is read without a null check.
    return hideAvatars() || ((m_links.table->tableFlags & table_flags::kAnonymous) != 0 && !own) ||
           isPlayerAvatarHidden(seat.id);
}

void CTableSeatAvatars::updateSeatAvatar(std::uint32_t seat, bool refresh) {
    if (m_avatars)
        m_avatars->updateSeatAvatar(static_cast<int>(seat), refresh);
}

void CTableSeatAvatars::updateAllSeatAvatars() {
    if (m_avatars)
        m_avatars->updateAllSeatAvatars(false);
}

void CTableSeatAvatars::refreshSeatAvatars(bool refresh) {
    const CGameDataHelperBase* helper = m_links.gameData();
    if (!m_avatars || !helper)
        return;
    // The seats come from the state being drawn, and the index passed on is the seat number, not
    // the place it is drawn at. Empty seats are passed over.
    const auto& seats = helper->drawingState->seats;
    for (std::size_t seat = 0; seat < seats.size(); ++seat)
        if (seats[seat].isOccupied())
            m_avatars->updateSeatAvatar(static_cast<int>(seat), refresh);
}

void CTableSeatAvatars::onSeatAvatarChanged(std::uint32_t seat, bool force) {
    if (m_avatars)
        m_avatars->onSeatAvatarChanged(static_cast<int>(seat), force);
}

void CTableSeatAvatars::onGameAvatarChanged(const cdm::CNotification& notification) {
    if (m_avatars)
        m_avatars->onGameAvatarChanged(notification);
}

void CTableSeatAvatars::onAvatarReady(const cdm::CNotification& notification) {
    if (m_avatars)
        m_avatars->onAvatarReady(notification);
}

void CTableSeatAvatars::onAvatarNotLoaded(const cdm::CNotification& notification) {
    if (m_avatars)
        m_avatars->onAvatarNotLoaded(notification);
}

bool CTableSeatAvatars::hideAvatars() const {
    // The option is read afresh at each call, so a change counts from the next question without a
    // rebuild. When it was never stored, pictures are shown.
    return cc::CAppSettings().getBool("HideAvatars", false);
}

bool CTableSeatAvatars::isPlayerAvatarHidden(std::uint32_t playerId) const {
    return m_links.playerHidden(playerId);
}

CStringUtf8 CTableSeatAvatars::avatarImagePath(std::uint32_t avatarId) const {
    // Id 0 stands for no picture, and without a base folder no path can be formed; both give an
    // empty path.
    if (m_base.isEmpty() || avatarId == 0)
        return {};
    return avatarLocalPath(m_base, avatarId);
}

CStringUtf8 CTableSeatAvatars::defaultAvatarPath() const {
    const CResLoader& loader = m_links.loader();
    const CStringUtf8 node = "/" + avatarsFolder(loader) + "/default_avatar";
    // A skin without the node is a normal case and gives an empty path silently. A node whose file
    // cannot be resolved is logged and gives the same empty path, so callers have one failure
    // value to handle.
    if (!loader.hasNode(node))
        return {};
    try {
        return loader.resourceFullPath(loader.findNode(node), true);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "defaultAvatarPath: ", e.what());
        return {};
    }
}

scl::CFontInfo CTableSeatAvatars::avatarNameFont(bool ownSeat) const {
    const CResLoader& loader = m_links.loader();
    const CStringUtf8 sized = m_links.layoutPath() + "/tablegraphics/avatars/" +
                              (ownSeat ? "own-avatar-min-size" : "avatar-min-size");
    const CStringUtf8 shared = "/" + avatarsFolder(loader);
    scl::CFontInfo font;
    try {
        // The layout's own font for this kind of seat comes first, then the font of the shared
        // avatars folder. The test looks for the "font" child, while loadFont takes its parent. If
        // neither node exists the caller gets a default-constructed font; a load that throws is
        // logged and does not reach him.
        if (loader.hasNode(sized + "/font"))
            loader.loadFont(sized, font);
        else if (loader.hasNode(shared))
            loader.loadFont(shared, font);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "avatarNameFont: ", e.what());
    }
    return font;
}

void CTableSeatAvatars::updateSceneAvatars() {
    CTableGraphicsSceneBase* scene = m_links.scene();
    CTableGraphicsDataBase* graphics = m_links.graphics();
    // During an animation the scene is left alone and the call is not remembered, so a caller who
    // needs the update must ask again afterwards.
    if (!scene || !graphics || scene->isAnimating())
        return;
    for (int seat = 0; seat < graphics->seatCount(); ++seat)
        scene->updateAvatar(seat);
}

}  // namespace Zevaz::gui
