/*
 * Prepares the avatar picture of each seat and stores it in the seat's graphics record, from which
 * the table scene is refreshed through the host. A picture is loaded from the avatar's file or
 * replaced by the skin's default, then fitted to its place, framed and, for a default, labelled
 * with the player's name. Notifications enter through the handlers at the end, which find the
 * seats concerned and run them through the same steps. Everything works on the game data helper's
 * current drawing state, so its presence is checked before a seat is touched.
 */
#include "table/windows/SeatAvatars.h"

#include <QPainter>
#include <memory>

#include "datamodel/games/GameDisplay.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/records/TableInfo.h"
#include "services/avatars/AvatarDownloader.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsData.h"

namespace Zevaz::gui {

namespace {

// The picture scaled into the place, keeping its proportions, centred.
scl::CImage fitted(const scl::CImage& source, const scl::CPosition& place) {
    // With an empty place there is nothing to scale to, so the picture goes back at its own size.
    if (source.isNull() || place.w <= 0 || place.h <= 0)
        return source;
    scl::CImage copy = source;
    const QPixmap pixmap = copy.pixmap();
    if (pixmap.isNull())
        return source;
    QPixmap out(place.w, place.h);
    out.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixmap is handed on.
        QPainter painter(&out);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // A 200 by 100 picture in a 100 by 100 place becomes 100 by 50 and is drawn at (0, 25);
        // the strips above and below stay transparent.
        const QSize size =
            QSize(source.width(), source.height()).scaled(place.w, place.h, Qt::KeepAspectRatio);
        painter.drawPixmap(
            QRect(QPoint((place.w - size.width()) / 2, (place.h - size.height()) / 2), size),
            pixmap);
    }
    scl::CImage result;
    result.setPixmap(out);
    return result;
}

}  // namespace

// The negative test must precede the cast, which would turn -1 into a huge index. finishPicture
// indexes the seats without asking again, so its callers have to pass a seat that exists.
bool CSeatAvatars::validSeat(int seat) const {
    const CGameDataHelperBase* helper = m_data.gameData;
    return helper && helper->drawingState && seat >= 0 &&
           static_cast<std::size_t>(seat) < helper->drawingState->seats.size();
}

// Pass refresh as false when several seats are done in a row; the scene is then left as it is and
// the caller has to refresh it.
void CSeatAvatars::updateSeatAvatar(int seat, bool refresh) {
    if (!validSeat(seat))
        return;
    CGameDataHelperBase* helper = m_data.gameData;
    const CClientSeat& s = helper->drawingState->seats[static_cast<std::size_t>(seat)];
    if (!s.isOccupied()) {
        m_data.clearSeatAvatar(seat);
    } else {
        const bool own = helper->isClientSeat(static_cast<std::uint32_t>(seat));
        // Clears the block this seat does not use now. finishPicture fills the other one, so a
        // seat that changes between the client's and another player's leaves no old picture
        // behind.
        CSeatGraphicsData& record = m_data.seatRecord(seat);
        (own ? record.positions : record.ownPositions).avatarImage = scl::CImageWithPoint();
        // Anonymous tables hide everyone but the client's own seat, whereas the host's two
        // settings are applied to the own seat as well.
        const bool hidden =
            m_host.hideAvatars() ||
            ((helper->tableInfo.tableFlags & table_flags::kAnonymous) != 0 && !own) ||
            m_host.isPlayerAvatarHidden(s.id);
        // A hidden avatar is treated as id 0, the same as a player without one, so both end at the
        // default picture with the name.
        const std::uint32_t avatarId = hidden ? 0 : s.avt;
        scl::CImage picture;
        bool noPicture = true;
        if (avatarId != 0) {
            const kel::base::CStringUtf8 path = m_host.avatarImagePath(avatarId);
            noPicture = path.isEmpty() || !picture.load(QString::fromUtf8(path.c_str()));
        }
        if (avatarId == 0 || noPicture) {
            // The skin's picture; the name tells whose seat it is.
            picture = scl::CImage();
            const kel::base::CStringUtf8 path = m_host.defaultAvatarPath();
            if (!path.isEmpty())
                picture.load(QString::fromUtf8(path.c_str()));
            noPicture = true;
        }
        finishPicture(seat, picture, noPicture);
    }
    if (refresh)
        m_host.updateSceneAvatars();
}

void CSeatAvatars::finishPicture(int seat, scl::CImage picture, bool noPicture) {
    CGameDataHelperBase* helper = m_data.gameData;
    const CClientSeat& s = helper->drawingState->seats[static_cast<std::size_t>(seat)];
    const bool own = helper->isClientSeat(static_cast<std::uint32_t>(seat));
    CSeatGraphicsData& record = m_data.seatRecord(seat);
    CSeatPositions& block = own ? record.ownPositions : record.positions;
    // Fitting comes first, since the frame and the name are drawn in the fitted picture's pixels.
    // The frame goes on before the name, which therefore lies on top of it.
    picture = fitted(picture, block.avatarRect);
    applySeatAvatarFrame(picture, own, seat);
    // If the default picture could not be loaded either, there is nothing to write on and the
    // block receives a null image.
    if (noPicture && !picture.isNull()) {
        const cdm::CGameDisplay* display = helper->modelParts.gameDisplay;
        const kel::base::CStringUtf8 name =
            display && !s.dn.isEmpty() ? display->selectLayoutVariant(s.nk, s.dn) : s.nk;
        if (QPixmap* pixmap = picture.editablePixmap()) {
            *pixmap = pixmap->copy();
            QPainter painter(pixmap);
            const scl::CFontInfo font = m_host.avatarNameFont(own);
            painter.setFont(font.qfont());
            painter.setPen(scl::colorFromWord(font.color()));
            // The name sits on the bottom edge, centred, and is cut with an ellipsis when wider
            // than the picture.
            const QRect box(0, 0, picture.width(), picture.height());
            painter.drawText(box, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine,
                             painter.fontMetrics().elidedText(QString::fromUtf8(name.c_str()),
                                                              Qt::ElideRight, box.width()));
        }
    }
    block.avatarImage = scl::CImageWithPoint(block.avatarRect.topLeft(), picture);
}

void CSeatAvatars::applySeatAvatarFrame(scl::CImage& picture, bool own, int seat) const {
    const CSeatGraphicsData& record = m_data.seatRecord(seat);
    const CSeatTemplate& tmpl = m_data.seatTemplate(record.playerId);
    (void)own;  // the templates keep one avatar frame for every seat
    const scl::CImage& frame = tmpl.frameDefaultImage;
    if (frame.isNull() || picture.isNull())
        return;
    // The deep copy gives this seat pixels of its own, so the frame is not painted into a pixmap
    // shared with another image.
    if (QPixmap* pixmap = picture.editablePixmap()) {
        *pixmap = pixmap->copy();
        frame.drawAtWithOpacity(0, 0, picture, 255);
    }
}

// Does not refresh the scene. Empty seats are skipped, so their stored pictures are not cleared
// here.
void CSeatAvatars::updateAllSeatAvatars(bool scaling) {
    if (!m_data.gameData || !m_data.gameData->drawingState)
        return;
    if (scaling)
        m_host.setScaling(true);
    const auto& seats = m_data.gameData->drawingState->seats;
    for (std::size_t seat = 0; seat < seats.size(); ++seat)
        if (seats[seat].isOccupied())
            updateSeatAvatar(static_cast<int>(seat), false);
    if (scaling)
        m_host.setScaling(false);
}

// Redraws at once with whatever file is there, then asks for the avatar by notification; a replay
// only redraws.
void CSeatAvatars::onSeatAvatarChanged(int seat, bool force) {
    if (!validSeat(seat))
        return;
    m_host.setScaling(true);
    updateSeatAvatar(seat, true);
    m_host.setScaling(false);
    CGameDataHelperBase* helper = m_data.gameData;
    if (helper->replayMode || !helper->modelParts.basics)
        return;
    const CClientSeat& s = helper->drawingState->seats[static_cast<std::size_t>(seat)];
    if (!s.isOccupied())
        return;
    const bool own = helper->isClientSeat(static_cast<std::uint32_t>(seat));
    // Only the anonymity rule blanks the id here. An avatar hidden by the host's settings is still
    // requested, though it is drawn as the default.
    const std::uint32_t avatarId =
        (helper->tableInfo.tableFlags & table_flags::kAnonymous) != 0 && !own ? 0 : s.avt;
    if (avatarId == 0)
        return;
    auto request = std::make_unique<cdm::CNotification>(cc::kAvatarRequested, avatarId);
    request->setIntParam(force ? 1 : 0);
    helper->modelParts.basics->postNotification(std::move(request));
}

// The notification carries the seat in its integer parameter, and a tag that is not empty means
// force.
void CSeatAvatars::onGameAvatarChanged(const cdm::CNotification& notification) {
    onSeatAvatarChanged(notification.intParam(), !notification.tag().isEmpty());
}

void CSeatAvatars::onAvatarReady(const cdm::CNotification& notification) {
    if (!m_data.gameData || !m_data.gameData->drawingState)
        return;
    const auto& seats = m_data.gameData->drawingState->seats;
    // The loop runs to the end, because several seats may show the same avatar id.
    for (std::size_t seat = 0; seat < seats.size(); ++seat) {
        if (!seats[seat].isOccupied() || seats[seat].avt != notification.objectId())
            continue;
        m_host.setScaling(true);
        updateSeatAvatar(static_cast<int>(seat), true);
        m_host.setScaling(false);
    }
}

void CSeatAvatars::onAvatarNotLoaded(const cdm::CNotification& notification) {
    if (!m_data.gameData || !m_data.gameData->drawingState)
        return;
    const auto& seats = m_data.gameData->drawingState->seats;
    bool changed = false;
    for (std::size_t seat = 0; seat < seats.size(); ++seat) {
        if (!seats[seat].isOccupied() || seats[seat].avt != notification.objectId())
            continue;
        m_host.setScaling(true);
        scl::CImage picture;
        const kel::base::CStringUtf8 path = m_host.avatarImagePath(seats[seat].avt);
        // The file is tried once more before the default takes its place, and the name is added
        // only if that fails.
        const bool loaded = !path.isEmpty() && picture.load(QString::fromUtf8(path.c_str()));
        if (!loaded) {
            picture = scl::CImage();
            const kel::base::CStringUtf8 fallback = m_host.defaultAvatarPath();
            if (!fallback.isEmpty())
                picture.load(QString::fromUtf8(fallback.c_str()));
        }
        finishPicture(static_cast<int>(seat), picture, !loaded);
        m_host.setScaling(false);
        changed = true;
    }
    // One refresh serves all the seats changed above, and none happens when no seat has this
    // avatar.
    if (changed)
        m_host.updateSceneAvatars();
}

}  // namespace Zevaz::gui
