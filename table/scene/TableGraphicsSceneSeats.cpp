// Seat items, seat texts and tooltips of the table scene.
#include <QString>
#include <algorithm>

#include "game/format/ILocalizedTexts.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameStateBase.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/scene/TableGraphicsSceneBase.h"

namespace Zevaz::gui {

namespace {

constexpr std::uint32_t kFolded = 0x8;
constexpr std::uint32_t kDisconnectedBoth = 0x100 | 0x20000000;

bool isDisconnected(const CClientSeat& seat) {
    return (seat.flags & kDisconnectedBoth) == kDisconnectedBoth;
}

bool isDealtIn(const CClientSeat& seat) {
    return (seat.flags & seat_flags::kDealt) != 0 && (seat.flags & kFolded) == 0;
}

kel::base::CStringUtf8 upper(const kel::base::CStringUtf8& text) {
    return kel::base::CStringUtf8(QString::fromUtf8(text.c_str()).toUpper().toUtf8().constData());
}

template <class T>
const T* entryAt(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size()
               ? &list[static_cast<std::size_t>(index)]
               : nullptr;
}

// Plain text in a rich tooltip: markup in a nick or note is shown as typed.
QString escaped(const kel::base::CStringUtf8& text) {
    return QString::fromUtf8(text.c_str()).toHtmlEscaped();
}

}  // namespace

void CTableGraphicsSceneBase::updateSeatLook(int seat, bool withTooltip) {
    const CClientGameStateBase* state = gameState();
    if (!state || seat < 0 || seat >= seatCount())
        return;
    const CSeatGraphicsData& record = m_data->seatRecord(seat);
    const CSeatTemplate& seatTemplate = m_data->seatTemplate(record.playerId);
    const bool own = isOwnSeat(seat);
    const CSeatTemplateLook& look = own ? seatTemplate.ownLook : seatTemplate.othersLook;
    if (state->seats[static_cast<std::size_t>(seat)].isOccupied())
        showSeat(own, seat, record, own ? record.ownPositions : record.positions, seatTemplate,
                 look);
    else
        showEmptySeat(seat, record, seatTemplate, seatTemplate.othersLook);
    if (withTooltip)
        updateSeatTooltip(seat);
}

void CTableGraphicsSceneBase::showSeat(bool isOwn, int seat, const CSeatGraphicsData&,
                                       const CSeatPositions& block, const CSeatTemplate& tmpl,
                                       const CSeatTemplateLook& look) {
    const CClientSeat& s = gameState()->seats[static_cast<std::size_t>(seat)];
    removeSeatText(m_emptySeatTextItems, seat);
    const double seatLayer = activeSeatLayer(look.avatarTopOnSeat);
    const double frameLayer = look.avatarTopOnSeat ? 7101 : seatCardsLayer() - 108;
    const scl::CPoint avatarPoint = block.infoRect.topLeft();
    const scl::CPoint avatarBgPoint = block.avatarRect.topLeft();
    const scl::CImage* frame = entryAt(m_data->seatFrameImages, seat);
    scl::CImage picture;
    scl::CImage avatarBackground;
    scl::CImage frameImage = frame ? *frame : scl::CImage();
    if (isDisconnected(s)) {
        const bool tournament = isTournamentTable();
        picture = tournament ? look.absentImage : look.disconnectedImage;
        avatarBackground = tournament ? look.absentAvatarBgImage : look.disconnectedAvatarBgImage;
        removeSeatItem(m_activeSeatItems, seat);
        placeSeatText(m_seatStatusTextItems, seat, avatarBgPoint,
                      tournament ? look.absentSeatText : look.disconnectedSeatText, seatLayer);
    } else if (isDealtIn(s)) {
        const bool highlighted = m_data->isSeatHighlighted(*gameState(), seat);
        picture = highlighted ? look.activeHighlightedImage : look.activeImage;
        avatarBackground =
            highlighted ? look.activeHighlightedAvatarBgImage : look.activeAvatarBgImage;
        if (highlighted)
            frameImage = tmpl.frameHighlightedImage;
        if (m_data->showsTurnMark(*gameState(), seat))
            placeSeatImage(m_activeSeatItems, seat, block.turnMarkRect.topLeft(),
                           look.turnMarkImage, seatLayer);
        else
            removeSeatItem(m_activeSeatItems, seat);
        removeSeatText(m_seatStatusTextItems, seat);
    } else {
        picture = look.foldedImage;
        avatarBackground = look.foldedAvatarBgImage;
        removeSeatItem(m_activeSeatItems, seat);
        removeSeatText(m_seatStatusTextItems, seat);
    }
    (void)isOwn;
    // A picture the look does not have leaves no stale one of another state behind.
    if (picture.isNull())
        removeSeatItem(m_seatBaseItems, seat);
    else
        placeSeatImage(m_seatBaseItems, seat, avatarPoint, picture, kZSeatBase);
    if (avatarBackground.isNull())
        removeSeatItem(m_avatarBackgroundItems, seat);
    else
        placeSeatImage(m_avatarBackgroundItems, seat, avatarBgPoint, avatarBackground,
                       seatLayer - 1);
    if (frameImage.isNull())
        removeSeatItem(m_seatFrameItems, seat);
    else
        placeSeatImage(m_seatFrameItems, seat, avatarBgPoint, frameImage, frameLayer);
}

void CTableGraphicsSceneBase::showEmptySeat(int seat, const CSeatGraphicsData& record,
                                            const CSeatTemplate& tmpl, const CSeatTemplateLook&) {
    for (ItemMap* layer :
         {&m_activeSeatItems, &m_ratingItems, &m_actionBalloonItems, &m_betChipItems,
          &m_anteChipItems, &m_avatarItems, &m_seatFrameItems, &m_winnerLabelItems})
        removeSeatItem(*layer, seat);
    for (TextMap* layer : {&m_nickTextItems, &m_stackTextItems, &m_sittingOutTextItems,
                           &m_actionTextItems, &m_seatStatusTextItems})
        removeSeatText(*layer, seat);
    removeSeatItemList(m_hiddenCardItems, seat, -1);
    removeSeatItemList(m_shownCardItems, seat, -1);

    // A seated client sees the "-alt" twins (no invitation to sit).
    const bool alt = gameState()->clientIdx != kNoSeat;
    const scl::CImage& picture = alt ? tmpl.emptySeatAltImage : tmpl.emptySeatImage;
    const scl::CPosition& pictureAt = alt ? record.emptySeatAltRect : record.emptySeatRect;
    const scl::CGraphicsText& textElement = alt ? tmpl.emptySeatAltText : tmpl.emptySeatText;
    const bool atSeatPos = alt ? tmpl.emptySeatAltTextAtSeatPos : tmpl.emptySeatTextAtSeatPos;
    const scl::CPosition& backgroundAt =
        alt ? record.emptySeatAvatarBgAltRect : record.emptySeatAvatarBgRect;
    const scl::CImage& background =
        alt ? tmpl.emptySeatAvatarBgAltImage : tmpl.emptySeatAvatarBgImage;
    const char* key = alt || m_data->emptySeatInfoMode
                          ? "dlg.table.tablegraphics.empty-seat-info-text"
                          : "dlg.table.tablegraphics.empty-seat-text";

    if (picture.isNull())
        removeSeatItem(m_seatBaseItems, seat);
    else
        placeSeatImage(m_seatBaseItems, seat, pictureAt.topLeft(), picture, kZSeatBase);
    scl::CGraphicsText text;
    text.assign(textElement);
    text.setText(m_skinTexts ? m_skinTexts->getString(key) : kel::base::CStringUtf8(key));
    placeSeatText(m_emptySeatTextItems, seat,
                  atSeatPos ? pictureAt.topLeft() : backgroundAt.topLeft(), text, kZEmptySeatText);
    if (background.isNull()) {
        removeSeatItem(m_avatarBackgroundItems, seat);
        return;
    }
    const double layer = activeSeatLayer(false);
    placeSeatImage(m_avatarBackgroundItems, seat, backgroundAt.topLeft(), background, layer - 1);
    if (const scl::CImage* frame = entryAt(m_data->seatFrameImages, seat))
        placeSeatImage(m_seatFrameItems, seat, backgroundAt.topLeft(), *frame, layer + 1);
}

void CTableGraphicsSceneBase::updateSeat(int seat, bool withTooltip) {
    updateSeatLook(seat, withTooltip);
    const CClientGameStateBase* state = gameState();
    if (state && seat >= 0 && seat < seatCount() &&
        state->seats[static_cast<std::size_t>(seat)].isOccupied())
        updateSeatTexts(seat, false);
    applySeatOpacity(seat);
}

void CTableGraphicsSceneBase::updateAvatar(int seat) {
    const CClientGameStateBase* state = gameState();
    if (!state || seat < 0 || seat >= seatCount())
        return;
    const CClientSeat& s = state->seats[static_cast<std::size_t>(seat)];
    const CSeatGraphicsData& record = m_data->seatRecord(seat);
    const bool own = isOwnSeat(seat);
    const scl::CImageWithPoint& avatar =
        own ? record.ownPositions.avatarImage : record.positions.avatarImage;
    const bool shown =
        s.isOccupied() && !avatar.isNull() && !(isDisconnected(s) && !isTournamentTable());
    if (!shown) {
        removeSeatItem(m_avatarItems, seat);
        return;
    }
    const CSeatTemplate& tmpl = m_data->seatTemplate(record.playerId);
    const CSeatTemplateLook& look = own ? tmpl.ownLook : tmpl.othersLook;
    placeSeatImage(m_avatarItems, seat, avatar, avatar, activeSeatLayer(look.avatarTopOnSeat));
}

void CTableGraphicsSceneBase::applySeatOpacity(int seat) {
    const CClientGameStateBase* state = gameState();
    if (!state || seat < 0 || seat >= seatCount())
        return;
    const CClientSeat& s = state->seats[static_cast<std::size_t>(seat)];
    double opacity = 1.0;
    double avatarOpacity = 1.0;
    if (s.isOccupied() && !isOwnSeat(seat)) {
        if (isDisconnected(s)) {
            opacity = m_data->disconnectedOpacity;
            avatarOpacity = m_data->disconnectedAvatarOpacity;
        } else if ((s.flags & seat_flags::kSittingOut) != 0) {
            opacity = m_data->sittingOutOpacity;
            avatarOpacity = m_data->sittingOutAvatarOpacity;
        } else if (!isDealtIn(s)) {
            opacity = m_data->foldedOpacity;
            avatarOpacity = m_data->foldedAvatarOpacity;
        }
    } else if (!s.isOccupied() && isTournamentTable()) {
        opacity = m_data->emptyTournamentOpacity;
    }
    setSeatOpacity(seat, opacity, avatarOpacity, false);
}

void CTableGraphicsSceneBase::setSeatOpacity(int seat, double opacity, double avatarOpacity, bool) {
    for (ItemMap* layer :
         {&m_seatBaseItems, &m_seatFrameItems, &m_activeSeatItems, &m_ratingItems,
          &m_actionBalloonItems, &m_betChipItems, &m_anteChipItems, &m_winnerLabelItems})
        setSeatItemOpacity(*layer, opacity, seat);
    for (TextMap* layer : {&m_nickTextItems, &m_stackTextItems, &m_sittingOutTextItems,
                           &m_actionTextItems, &m_emptySeatTextItems})
        setSeatTextOpacity(*layer, opacity, seat);
    setSeatItemOpacity(m_avatarBackgroundItems, avatarOpacity, seat);
    setSeatItemOpacity(m_avatarItems, avatarOpacity, seat);
}

int CTableGraphicsSceneBase::updateAllSeatLooks(bool refreshPlayers) {
    if (refreshPlayers)
        refreshSeatPlayers();
    const int count = seatCount();
    for (int seat = 0; seat < count; ++seat) {
        updateSeatLook(seat, refreshPlayers);
        if (refreshPlayers)
            updateSeatTooltip(seat);
    }
    return count;
}

// ---- texts ----

void CTableGraphicsSceneBase::updateSeatTexts(int seat, bool withTooltip) {
    const CClientGameStateBase* state = gameState();
    if (!state || seat < 0 || seat >= seatCount() ||
        !state->seats[static_cast<std::size_t>(seat)].isOccupied())
        return;
    const bool own = isOwnSeat(seat);
    const CSeatGraphicsData& record = m_data->seatRecord(seat);
    const CSeatPositions& block = own ? record.ownPositions : record.positions;
    const CSeatTemplate& tmpl = m_data->seatTemplate(record.playerId);
    const CSeatTemplateLook& look = own ? tmpl.ownLook : tmpl.othersLook;

    scl::CGraphicsText text(block.nickTextRect);
    text.setAdjustFont(look.nickAdjustFont);
    text.setFont(look.nickFont);
    const kel::base::CStringUtf8* nick = entryAt(m_data->seatNickTexts, seat);
    // Set raw: a nick is shown as typed, never read as markup.
    text.setTextRaw(nick ? (look.nickCapitalized ? upper(*nick) : *nick)
                         : kel::base::CStringUtf8());
    placeSeatText(m_nickTextItems, seat, scl::CPoint(0, 0), text, 7003);

    scl::CGraphicsText stack(block.moneyTextRect);
    scl::CFontInfo font = look.moneyFont;
    const CColoredSeatText* money = entryAt(m_data->seatStackTexts, seat);
    if (money && money->color != 0)
        font.setColor(money->color);
    stack.setFont(font);
    stack.setAdjustFont(false);
    stack.setTextRaw(money ? money->text : kel::base::CStringUtf8());
    placeSeatText(m_stackTextItems, seat, scl::CPoint(0, 0), stack, 7003);

    const CSeatActionText* action = entryAt(m_data->seatActions, seat);
    const kel::base::CStringUtf8* sittingOut = entryAt(m_data->seatSittingOutTexts, seat);
    if ((!action || action->action == 0) && sittingOut && !sittingOut->isEmpty()) {
        scl::CGraphicsText t(block.sittingOutTextRect);
        t.setFont(look.sittingOutFont);
        t.setTextRaw(look.sittingOutCapitalized || look.ownSittingOutCapitalized
                         ? upper(*sittingOut)
                         : *sittingOut);
        placeSeatText(m_sittingOutTextItems, seat, scl::CPoint(0, 0), t, 7102);
    } else {
        removeSeatText(m_sittingOutTextItems, seat);
    }
    if (action && action->action != 0) {
        auto balloon = m_data->balloonImages.find(action->action);
        if (balloon == m_data->balloonImages.end())
            balloon = m_data->balloonImages.find(0);
        auto at = block.balloonRects.find(action->action);
        if (at == block.balloonRects.end())
            at = block.balloonRects.find(0);
        if (balloon == m_data->balloonImages.end() || at == block.balloonRects.end())
            removeSeatItem(m_actionBalloonItems, seat);
        else
            placeSeatImage(m_actionBalloonItems, seat, at->second.topLeft(), balloon->second, 7000);
        scl::CGraphicsText t(block.actionTextRect);
        t.setFont(look.actionFont);
        t.setTextRaw(look.actionCapitalized || look.ownActionCapitalized ? upper(action->text)
                                                                         : action->text);
        placeSeatText(m_actionTextItems, seat, scl::CPoint(0, 0), t, 7102);
    } else {
        removeSeatItem(m_actionBalloonItems, seat);
        removeSeatText(m_actionTextItems, seat);
    }
    if (withTooltip)
        updateSeatTooltip(seat);
}

void CTableGraphicsSceneBase::updateSeatTooltip(int seat) {
    const CClientGameStateBase* state = gameState();
    if (!state || seat < 0 || seat >= seatCount())
        return;
    const CClientSeat& s = state->seats[static_cast<std::size_t>(seat)];
    QString tip;
    if (s.isOccupied()) {
        QStringList lines;
        if (const kel::base::CStringUtf8* nick = entryAt(m_data->seatNickTexts, seat))
            lines << escaped(*nick);
        if (const CColoredSeatText* money = entryAt(m_data->seatStackTexts, seat))
            if (!money->text.isEmpty())
                lines << escaped(money->text);
        tip = lines.join(QStringLiteral("<br>"));
    }
    for (ItemMap* layer : {&m_seatBaseItems, &m_avatarItems}) {
        const auto it = layer->find(seat);
        if (it != layer->end())
            it->second->setToolTip(tip);
    }
}

QString CTableGraphicsSceneBase::seatTooltip(int seat) const {
    const auto it = m_seatBaseItems.find(seat);
    return it == m_seatBaseItems.end() ? QString() : it->second->toolTip();
}

}  // namespace Zevaz::gui
