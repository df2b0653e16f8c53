// Seat items, seat texts and tooltips of the table scene.
#include <QFontMetrics>
#include <QString>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "datamodel/account/AccountQueries.h"
#include "datamodel/games/GameDisplay.h"
#include "game/format/ILocalizedTexts.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/scene/TableGraphicsSceneBase.h"

namespace Zevaz::gui {

namespace {

// The masked bits are compared with the whole constant, so if it spans several bits a seat must
// have them all. Callers test this before isDealtIn, so a player who lost his connection is drawn
// as such even while he holds cards.
bool isDisconnected(const CClientSeat& seat) {
    return (seat.flags & seat_flags::kConnectionGone) == seat_flags::kConnectionGone;
}

// The dealt bit alone is not enough: a seat with both the dealt and the folded bit counts as out
// of the hand.
bool isDealtIn(const CClientSeat& seat) {
    return (seat.flags & seat_flags::kDealt) != 0 && (seat.flags & seat_flags::kFolded) == 0;
}

// The detour through QString makes the case change follow Unicode, so accented and non-Latin
// letters are raised too, which a bytewise change of UTF-8 would not do.
kel::base::CStringUtf8 upper(const kel::base::CStringUtf8& text) {
    return kel::base::CStringUtf8(QString::fromUtf8(text.c_str()).toUpper().toUtf8().constData());
}

// Bounds-checked access to the per-seat lists, which may be shorter than the number of seats. A
// negative or too large index gives null, which callers treat as "nothing set". The pointer leads
// into the list itself, so it must not be kept across a change of that list. The index is a seat,
// except for chat messages, which are kept by place.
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

// Chooses between the occupied and the empty drawing of one seat. The seat's record names its
// template through playerId, and the template holds separate looks for the client's own seat and
// for the others. A seat out of range, or a missing game state, leaves the scene as it is.
void CTableGraphicsSceneBase::updateSeatLook(int seat, bool withTooltip) {
    const CClientGameStateBase* state = gameState();
    if (!state || seat < 0 || seat >= seatCount())
        return;
    const CSeatGraphicsData& record = m_data->seatRecord(seat);
    const CSeatTemplate& seatTemplate = m_data->seatTemplate(record.playerId);
    const bool own = isOwnSeat(seat);
    const CSeatTemplateLook& look = own ? seatTemplate.ownLook : seatTemplate.othersLook;
    // An empty seat is drawn with the look for other players, whatever look was chosen above.
    if (state->seats[static_cast<std::size_t>(seat)].isOccupied())
        showSeat(own, seat, record, own ? record.ownPositions : record.positions, seatTemplate,
                 look);
    else
        showEmptySeat(seat, record, seatTemplate, seatTemplate.othersLook);
    // The tooltip comes last because it is written onto the picture items, which have to exist by
    // then.
    if (withTooltip)
        updateSeatTooltip(seat);
}

// Draws the small marks around an occupied seat. Each mark is either placed or removed on every
// call, so one whose reason has gone does not linger. The state and the seat index are used
// unchecked here; updateSeatLook has tested both before it calls showSeat.
void CTableGraphicsSceneBase::showSeatBadges(bool isOwn, int seat, const CSeatGraphicsData& record,
                                             const CSeatPositions& block, const CSeatTemplate& tmpl,
                                             const CSeatTemplateLook& look) {
    const CClientSeat& s = gameState()->seats[static_cast<std::size_t>(seat)];
    CGameDataHelperBase* helper = m_data->gameData;
    // The position is taken by value: a width or height the layout leaves open is filled in from
    // the picture in this copy, and the layout record itself stays open for a picture of another
    // size.
    const auto at = [](scl::CPosition where, const scl::CImage& image) {
        if (!where.hasWidth)
            where.w = image.width();
        if (!where.hasHeight)
            where.h = image.height();
        return where.topLeft();
    };
    // A missing picture is handled like a mark that is not wanted: the old item goes and null
    // comes back, so a caller that wants to add a tooltip must test the result.
    const auto show = [&](ItemMap& layer, bool shown, const scl::CPosition& where,
                          const scl::CImage& image, double z) -> QGraphicsItem* {
        if (!shown || image.isNull()) {
            removeSeatItem(layer, seat);
            return nullptr;
        }
        return placeSeatImage(layer, seat, at(where, image), image, z);
    };

    // Combination bar: one, two (high-low or run twice) or four combinations.
    const kel::base::CStringUtf8* combination = entryAt(m_data->seatCombinationTexts, seat);
    // The list of winners may be shorter than the table; a seat beyond its end is no winner.
    const bool winning = static_cast<std::size_t>(seat) < m_data->winningCombinationSeats.size() &&
                         m_data->winningCombinationSeats[static_cast<std::size_t>(seat)];
    const scl::CImage* bar = nullptr;
    const scl::CPosition* barAt = nullptr;
    // Kinds 2 and 3 share the two-part bar. A kind outside 1 to 4 leaves bar null and so ends in
    // the removal below.
    if (m_data->combinationBarsEnabled && combination && !combination->isEmpty()) {
        switch (m_data->combinationKind) {
            case 1:
                bar = winning ? &tmpl.winCombinationOneBarImage : &tmpl.combinationOneBarImage;
                barAt = &record.combinationOneBarRect;
                break;
            case 2:
            case 3:
                bar = winning ? &tmpl.winCombinationTwoBarImage : &tmpl.combinationTwoBarImage;
                barAt = &record.combinationTwoBarRect;
                break;
            case 4:
                bar = winning ? &tmpl.winCombinationFourBarImage : &tmpl.combinationFourBarImage;
                barAt = &record.combinationFourBarRect;
                break;
            default:
                break;
        }
    }
    // Removing the bar also empties the seat's combination text in the shared graphics data.
    // updateSeat calls updateSeatTexts after this, which then finds no text and takes the label
    // away as well. The text has to be set anew before a bar can show again.
    if (!bar || bar->isNull()) {
        removeSeatItem(m_combinationBarItems, seat);
        if (static_cast<std::size_t>(seat) < m_data->seatCombinationTexts.size())
            m_data->seatCombinationTexts[static_cast<std::size_t>(seat)] = kel::base::CStringUtf8();
    } else {
        placeSeatImage(m_combinationBarItems, seat, at(*barAt, *bar), *bar, 7110);
    }

    // The client's own seat and anonymous tables show no note mark. The callback is tested before
    // it is called, as it may be unset.
    const bool anonymous = (helper->tableInfo.tableFlags & table_flags::kAnonymous) != 0;
    const bool hasNote = !isOwn && !anonymous && m_playerNote && !m_playerNote(s.id).isEmpty();
    show(m_playerNoteItems, hasNote, record.playerNoteRect, tmpl.playerNoteImage, 7109);
    // The mark must lie above the seat's own cards, whose number varies by game. With a card layer
    // of 7000 and four own cards it lands on 7004; with two cards the floor of 7003 applies.
    const double cardLayer = seatCardsLayer();
    show(m_sharePrizeItems, (s.flags & seat_flags::kSharesPrize) != 0, block.sharePrizeRect,
         look.sharePrizeImage, std::max(7003.0, cardLayer + helper->gameParameters.ownCards));
    show(m_proPlayerItems, (s.flags & seat_flags::kPro) != 0, block.proPlayerRect,
         look.proPlayerImage, 7109);

    // Amount, tooltip and both pictures depend on this one answer, so a player without a bounty
    // loses all of them together.
    const bool bounty = helper->hasBounty(s.id);
    const QString tip =
        bounty ? QString::fromUtf8(helper->bountyTooltip(s.id).c_str()).toHtmlEscaped() : QString();
    // The two bounty pictures differ in layer, 7108 for the background and 7109 for the symbol on
    // it, and share one tooltip. The tuple holds pointers, so the item maps of the scene are
    // changed and not copies of them.
    for (auto [layer, where, image, z] :
         {std::make_tuple(&m_bountyBackgroundItems, &block.bountyBackgroundRect,
                          &look.bountyBackgroundImage, 7108.0),
          std::make_tuple(&m_bountyItems, &block.bountyRect, &look.bountyImage, 7109.0)}) {
        if (QGraphicsItem* item = show(*layer, bounty && !where->isNull(), *where, *image, z))
            item->setToolTip(tip);
    }
    // The text object carries its own rectangle, which is why it is placed with a zero offset. The
    // nick, stack and action texts below work the same way.
    if (bounty && !block.bountyRewardRect.isNull()) {
        scl::CGraphicsText reward(block.bountyRewardRect);
        reward.setFont(look.bountyRewardFont);
        reward.setTextRaw(
            formatTableAmount(helper->bountyAmount(s.id), helper->tableInfo, 0, true, false));
        placeSeatText(m_bountyRewardTextItems, seat, scl::CPoint(0, 0), reward, 7112);
    } else {
        removeSeatText(m_bountyRewardTextItems, seat);
    }
}

// Shows the player's rating as one cell of a picture grid. It is removed when the seat is empty,
// the rating is 0 or the look has no grid.
void CTableGraphicsSceneBase::updateRating(int seat) {
    const CClientGameStateBase* state = gameState();
    if (!state || seat < 0 || seat >= seatCount())
        return;
    const CClientSeat& s = state->seats[static_cast<std::size_t>(seat)];
    const bool own = isOwnSeat(seat);
    const CSeatGraphicsData& record = m_data->seatRecord(seat);
    const CSeatTemplate& tmpl = m_data->seatTemplate(record.playerId);
    const scl::CImageMatrix& ratings = (own ? tmpl.ownLook : tmpl.othersLook).ratingsImages;
    // A grid that reports no rows counts as a single row. Without columns the product is 0, and
    // the test below returns before the division and remainder by the column count.
    const int cells = ratings.columns() * std::max(1, ratings.rows());
    if (!s.isOccupied() || s.pr == 0 || ratings.isEmpty() || cells <= 0) {
        removeSeatItem(m_ratingItems, seat);
        return;
    }
    // Levels count from 1; a level past the pictures shows the last one.
    const int index = std::min(static_cast<int>(std::min<std::uint32_t>(s.pr, 1000)), cells) - 1;
    // Cells are numbered row by row from 0. In a grid of 5 columns and 2 rows, rating 7 gives
    // index 6, which is column 1 of row 1; rating 30 is held to index 9, the last cell. The rating
    // is limited to 1000 before the cast, so a huge unsigned value cannot turn negative.
    const scl::CImage& cell = ratings.cellAt(index % ratings.columns(), index / ratings.columns());
    const CSeatPositions& block = own ? record.ownPositions : record.positions;
    scl::CPosition where = block.ratingsRect;
    if (!where.hasWidth)
        where.w = cell.width();
    if (!where.hasHeight)
        where.h = cell.height();
    placeSeatImage(m_ratingItems, seat, where.topLeft(), cell, kZRating);
}

// Brings one seat's time bar up to date and returns the bar in use, or null when the seat has
// none. redrawTimeBars uses the result to learn how long the drawing stays valid. The bar belongs
// to the layout record, so the caller must not delete it.
CTimeBar* CTableGraphicsSceneBase::updateSeatTimeBar(int seat) {
    const CClientGameStateBase* state = gameState();
    CGameDataHelperBase* helper = m_data->gameData;
    if (!state || !helper || seat < 0 || seat >= seatCount() || helper->tableInfo.GT == 'N')
        return nullptr;
    const CClientSeat& s = state->seats[static_cast<std::size_t>(seat)];
    // A negative value means that no rebuy wait runs for this seat. Zero still counts as running,
    // so the bar stays up at its very end.
    const int rebuyLeft = helper->rebuyWaitLeftMs(static_cast<std::uint32_t>(seat));
    const bool running = rebuyLeft >= 0;
    CTimeBar* bar = nullptr;
    // A rebuy wait shows a bar even at a seat that is not acting. Otherwise the seat must be
    // acting and the move time must be above zero.
    if (s.isOccupied() &&
        (running || (m_data->isSeatActing(*state, seat) && helper->moveTimeMs() > 0))) {
        const CSeatGraphicsData& record = m_data->seatRecord(seat);
        const CSeatPositions& block = isOwnSeat(seat) ? record.ownPositions : record.positions;
        // While the time bank runs the second bar takes over, with its own place and look.
        bar = ((s.flags & seat_flags::kTimeBankRunning) != 0 ? block.secondTimeBar : block.timeBar)
                  .get();
    }
    // Looks the item up afresh at each call, which matters at the end of this method, where
    // placing may have made or removed items. It is generic because picture and text layers are
    // different map types.
    const auto seatItem = [seat](const auto& layer) {
        const auto found = layer.find(seat);
        return found == layer.end() ? nullptr : found->second;
    };
    if (!bar) {
        // The move clock asks every seat at each of its ticks: one without a bar is left be.
        if (seatItem(m_seatTimeBarItems) || seatItem(m_seatTimeBarTextItems)) {
            removeSeatItem(m_seatTimeBarItems, seat);
            removeSeatText(m_seatTimeBarTextItems, seat);
            applySeatOpacity(seat);
        }
        return nullptr;
    }
    // Both times are written into the bar before its key is asked for, so that the key and the
    // later drawing describe the present moment. A rebuy wait replaces both the total and the
    // remaining time of the move clock.
    bar->totalMs = running ? helper->rebuyWaitTotalMs() : helper->moveTimeMs();
    bar->remainingMs =
        running ? rebuyLeft : helper->remainingMoveTimeMs(static_cast<std::uint32_t>(seat));
    const TextLookup texts = skinTextLookup();
    // The bar object is part of the key: the own seat's and the second bar look otherwise.
    const QString key =
        QString::number(reinterpret_cast<quintptr>(bar), 16) + '|' + bar->drawnKey(texts);
    // A bar drawn as it stands keeps its items, and with them their opacity.
    if (showsDrawnKey(seatItem(m_seatTimeBarItems), seatItem(m_seatTimeBarTextItems),
                      bar->showTimeText, key))
        return bar;
    // Reached when the drawn key differs from the one on the items, so the costlier rendering is
    // skipped on ticks that change nothing visible.
    scl::CImageWithPoint image;
    scl::CGraphicsText text;
    bar->render(texts, image, text);
    const CSeatTemplate& tmpl = m_data->seatTemplate(m_data->seatRecord(seat).playerId);
    const CSeatTemplateLook& look = isOwnSeat(seat) ? tmpl.ownLook : tmpl.othersLook;
    // A look can ask for the bar above the seat, at 7001; otherwise it goes one above the active
    // seat layer.
    const double layer = (look.timeBarTopOnSeat ? 7000 : activeSeatLayer(look.avatarTopOnSeat)) + 1;
    // The rendered image carries its own point, so it is passed both as position and as picture.
    if (image.isNull())
        removeSeatItem(m_seatTimeBarItems, seat);
    else if (QGraphicsItem* item = placeSeatImage(m_seatTimeBarItems, seat, image, image, layer))
        item->update();
    placeSeatText(m_seatTimeBarTextItems, seat, scl::CPoint(0, 0), text, layer);
    // The key goes onto the items after they are placed, since a new item has none yet. Opacity
    // follows for the same reason: a fresh graphics item starts fully opaque and would stand out
    // at a faded seat.
    setDrawnKey(seatItem(m_seatTimeBarItems), seatItem(m_seatTimeBarTextItems), key);
    applySeatOpacity(seat);
    return bar;
}

void CTableGraphicsSceneBase::updateAllSeatTimeBars() {
    for (int seat = 0; seat < seatCount(); ++seat)
        updateSeatTimeBar(seat);
}

// Updates every seat's bar and the common one, and returns for how many milliseconds the whole
// drawing stays as it is, at most kBarsSteadyMaxMs.
int CTableGraphicsSceneBase::redrawTimeBars() {
    const TextLookup texts = skinTextLookup();
    int steady = kBarsSteadyMaxMs;
    // The shortest time so far is handed to the next bar as its limit. If one bar stays steady for
    // 400 ms and the next for 250 ms, with a cap above both, the second is asked with limit 400
    // and the result is 250. A null bar does not count.
    const auto measure = [&](CTimeBar* bar) {
        if (bar)
            steady = std::min(steady, bar->steadyForMs(texts, steady));
    };
    for (int seat = 0; seat < seatCount(); ++seat)
        measure(updateSeatTimeBar(seat));
    measure(updateCommonTimeBar());
    return steady;
}

// Draws an occupied seat in one of three states, tested in this order: connection lost, in the
// hand, and neither. Each branch sets or clears the turn mark, so a seat can change state without
// a separate cleanup. The avatar is not drawn here but by updateAvatar.
void CTableGraphicsSceneBase::showSeat(bool isOwn, int seat, const CSeatGraphicsData& record,
                                       const CSeatPositions& block, const CSeatTemplate& tmpl,
                                       const CSeatTemplateLook& look) {
    const CClientSeat& s = gameState()->seats[static_cast<std::size_t>(seat)];
    // The invitation text belongs to the empty seat alone, so it has to go as soon as somebody
    // sits there.
    removeSeatText(m_emptySeatTextItems, seat);
    showSeatBadges(isOwn, seat, record, block, tmpl, look);
    const double seatLayer = activeSeatLayer(look.avatarTopOnSeat);
    const double frameLayer = look.avatarTopOnSeat ? 7101 : seatCardsLayer() - 108;
    // The names cross over here: avatarPoint comes from the info rectangle and places the seat's
    // base picture, while avatarBgPoint comes from the avatar rectangle and places the background,
    // the frame and the status text.
    const scl::CPoint avatarPoint = block.infoRect.topLeft();
    const scl::CPoint avatarBgPoint = block.avatarRect.topLeft();
    const scl::CImage* frame = entryAt(m_data->seatFrameImages, seat);
    scl::CImage picture;
    scl::CImage avatarBackground;
    scl::CImage frameImage = frame ? *frame : scl::CImage();
    // Tournament tables use the "absent" pictures and text, other tables the "disconnected" ones.
    // The turn mark goes in both cases, even if the seat is the one to act.
    if (isDisconnected(s)) {
        const bool tournament = isTournamentTable();
        picture = tournament ? look.absentImage : look.disconnectedImage;
        avatarBackground = tournament ? look.absentAvatarBgImage : look.disconnectedAvatarBgImage;
        removeSeatItem(m_activeSeatItems, seat);
        // The action the room played for him stands where the status text would: it is left
        // as it is until the action goes.
        const CSeatActionText* action = entryAt(m_data->seatActions, seat);
        if (!action || action->action == 0)
            placeSeatText(m_seatStatusTextItems, seat, avatarBgPoint,
                          tournament ? look.absentSeatText : look.disconnectedSeatText, seatLayer);
    } else if (isDealtIn(s)) {
        const bool highlighted = m_data->isSeatHighlighted(*gameState(), seat);
        // A look without highlighted pictures blinks with the plain ones: the acting seat stays
        // drawn, and so keeps its tooltip, while its player acts.
        picture = highlighted && !look.activeHighlightedImage.isNull() ? look.activeHighlightedImage
                                                                       : look.activeImage;
        avatarBackground = highlighted && !look.activeHighlightedAvatarBgImage.isNull()
                               ? look.activeHighlightedAvatarBgImage
                               : look.activeAvatarBgImage;
        // Without a highlighted frame the seat keeps its own: the player's colour label would
        // otherwise blink away with every beat of his turn.
        if (highlighted && !tmpl.frameHighlightedImage.isNull())
            frameImage = tmpl.frameHighlightedImage;
        // The mark is asked for separately from the highlight, so it does not have to blink along
        // with the pictures.
        if (m_data->showsTurnMark(*gameState(), seat))
            setTurnMark(placeSeatImage(m_activeSeatItems, seat, block.turnMarkRect.topLeft(),
                                       look.turnMarkImage, seatLayer),
                        seat);
        else
            removeSeatItem(m_activeSeatItems, seat);
        // The status text is set in the branch for a lost connection, so it must be cleared here
        // once the player is back.
        removeSeatText(m_seatStatusTextItems, seat);
    } else {
        // Covers a folded player as well as one who sits at the table but got no cards; both use
        // the folded pictures.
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
        placeSeatTipImage(m_seatBaseItems, seat, avatarPoint, picture, kZSeatBase);
    // One below the layer updateAvatar uses for the avatar, so the background cannot cover the
    // face.
    if (avatarBackground.isNull())
        removeSeatItem(m_avatarBackgroundItems, seat);
    else
        placeSeatTipImage(m_avatarBackgroundItems, seat, avatarBgPoint, avatarBackground,
                          seatLayer - 1);
    // The frame is placed without the tooltip variant, in line with updateSeatTooltip, which does
    // not write to the frame layer.
    if (frameImage.isNull())
        removeSeatItem(m_seatFrameItems, seat);
    else
        placeSeatImage(m_seatFrameItems, seat, avatarBgPoint, frameImage, frameLayer);
}

// Clears what belonged to a player, then draws the seat as free. The base picture and the avatar
// background are missing from the lists below because they are replaced or removed further down.
void CTableGraphicsSceneBase::showEmptySeat(int seat, const CSeatGraphicsData& record,
                                            const CSeatTemplate& tmpl, const CSeatTemplateLook&) {
    // A new layer that shows something about a player has to be added to one of these two lists,
    // or it stays on the table after he has left.
    for (ItemMap* layer :
         {&m_activeSeatItems, &m_ratingItems, &m_actionBalloonItems, &m_betChipItems,
          &m_anteChipItems, &m_avatarItems, &m_seatFrameItems, &m_winnerLabelItems,
          &m_combinationBarItems, &m_playerNoteItems, &m_sharePrizeItems, &m_proPlayerItems,
          &m_bountyBackgroundItems, &m_bountyItems, &m_seatTimeBarItems})
        removeSeatItem(*layer, seat);
    for (TextMap* layer : {&m_nickTextItems, &m_stackTextItems, &m_sittingOutTextItems,
                           &m_actionTextItems, &m_seatStatusTextItems, &m_combinationTextItems,
                           &m_bountyRewardTextItems, &m_seatTimeBarTextItems})
        removeSeatText(*layer, seat);
    // A seat can have several card items, kept as lists, so the single-item removal above does not
    // cover them.
    removeSeatItemList(m_hiddenCardItems, seat, -1);
    removeSeatItemList(m_shownCardItems, seat, -1);
    removeSeatItemList(m_rowCardItems, seat, -1);
    // A player who left takes his chat balloon with him (balloons are kept by place).
    const int place = m_data->seatToPlace(seat);
    removeSeatItem(m_chatBalloonItems, place);
    removeSeatText(m_chatBalloonTextItems, place);

    // A seated client sees the "-alt" twins (no invitation to sit).
    const bool alt = gameState()->clientIdx != kNoSeat;
    // Picture, text, positions and background all follow the same flag, so the two variants never
    // mix within one seat.
    const scl::CImage& picture = alt ? tmpl.emptySeatAltImage : tmpl.emptySeatImage;
    const scl::CPosition& pictureAt = alt ? record.emptySeatAltRect : record.emptySeatRect;
    const scl::CGraphicsText& textElement = alt ? tmpl.emptySeatAltText : tmpl.emptySeatText;
    const bool atSeatPos = alt ? tmpl.emptySeatAltTextAtSeatPos : tmpl.emptySeatTextAtSeatPos;
    const scl::CPosition& backgroundAt =
        alt ? record.emptySeatAvatarBgAltRect : record.emptySeatAvatarBgRect;
    const scl::CImage& background =
        alt ? tmpl.emptySeatAvatarBgAltImage : tmpl.emptySeatAvatarBgImage;
    // The room seats a tournament's players: its empty seats invite nobody to sit.
    const char* key = alt || m_data->emptySeatInfoMode || isTournamentTable()
                          ? "dlg.table.tablegraphics.empty-seat-info-text"
                          : "dlg.table.tablegraphics.empty-seat-text";

    if (picture.isNull())
        removeSeatItem(m_seatBaseItems, seat);
    else
        placeSeatImage(m_seatBaseItems, seat, pictureAt.topLeft(), picture, kZSeatBase);
    // The capitals flags are read from the look for other players, the same look updateSeatLook
    // passes for an empty seat.
    const bool capitalized = alt ? tmpl.othersLook.emptySeatAltTextCapitalized
                                 : tmpl.othersLook.emptySeatTextCapitalized;
    // Without localized texts the key itself is shown.
    const kel::base::CStringUtf8 said =
        m_skinTexts ? m_skinTexts->getString(key) : kel::base::CStringUtf8(key);
    // The template element is copied first, for its style, and then only the words are replaced,
    // so the template stays unchanged. Unlike a nick this string comes from the skin texts and is
    // not set raw.
    scl::CGraphicsText text;
    text.assign(textElement);
    text.setText(capitalized ? upper(said) : said);
    placeSeatText(m_emptySeatTextItems, seat,
                  atSeatPos ? pictureAt.topLeft() : backgroundAt.topLeft(), text, kZEmptySeatText);
    // Without a background the frame is left out too; the first list above has already removed an
    // old one.
    if (background.isNull()) {
        removeSeatItem(m_avatarBackgroundItems, seat);
        return;
    }
    const double layer = activeSeatLayer(false);
    placeSeatImage(m_avatarBackgroundItems, seat, backgroundAt.topLeft(), background, layer - 1);
    if (const scl::CImage* frame = entryAt(m_data->seatFrameImages, seat))
        placeSeatImage(m_seatFrameItems, seat, backgroundAt.topLeft(), *frame, layer + 1);
}

// Refreshes one seat in full, except for the avatar picture, which needs updateAvatar. The look
// comes first because it may empty the combination text that updateSeatTexts reads. Opacity comes
// last so that items made on the way are faded as well. The tooltip request goes to the look
// alone, so the texts do not build it a second time.
void CTableGraphicsSceneBase::updateSeat(int seat, bool withTooltip) {
    updateSeatLook(seat, withTooltip);
    const CClientGameStateBase* state = gameState();
    if (state && seat >= 0 && seat < seatCount() &&
        state->seats[static_cast<std::size_t>(seat)].isOccupied()) {
        updateRating(seat);
        updateSeatTexts(seat, false);
        updateSeatTimeBar(seat);
    }
    applySeatOpacity(seat);
}

// Places the player's avatar, darkened if his state asks for it, or removes it.
void CTableGraphicsSceneBase::updateAvatar(int seat) {
    const CClientGameStateBase* state = gameState();
    if (!state || seat < 0 || seat >= seatCount())
        return;
    const CClientSeat& s = state->seats[static_cast<std::size_t>(seat)];
    const CSeatGraphicsData& record = m_data->seatRecord(seat);
    const bool own = isOwnSeat(seat);
    const scl::CImageWithPoint& avatar =
        own ? record.ownPositions.avatarImage : record.positions.avatarImage;
    // A player without connection keeps his avatar at a tournament table. At other tables it is
    // taken away, leaving the disconnected picture from showSeat.
    const bool shown =
        s.isOccupied() && !avatar.isNull() && !(isDisconnected(s) && !isTournamentTable());
    if (!shown) {
        removeSeatItem(m_avatarItems, seat);
        return;
    }
    const CSeatTemplate& tmpl = m_data->seatTemplate(record.playerId);
    const CSeatTemplateLook& look = own ? tmpl.ownLook : tmpl.othersLook;
    // A sitting-out or acting player's picture is shaded.
    const CSeatActionText* action = entryAt(m_data->seatActions, seat);
    // 1.0 stands for no shading. Sitting out is looked at first, but if its setting is 1.0 the
    // action still gets its turn: with 1.0 for sitting out and 0.6 for actions, a player with both
    // is shaded at 0.6.
    double shade = 1.0;
    if ((s.flags & seat_flags::kSittingOut) != 0 && m_data->sittingOutAvatarShadowOpacity < 1.0)
        shade = m_data->sittingOutAvatarShadowOpacity;
    else if (action && action->action != 0 && m_data->actionAvatarShadowOpacity < 1.0)
        shade = m_data->actionAvatarShadowOpacity;
    scl::CImage picture = avatar;
    if (shade < 1.0) {
        // The pixmap is replaced by a deep copy before any drawing, because the avatar in the seat
        // record may share its pixels and would otherwise be changed for good.
        if (QPixmap* pixmap = picture.editablePixmap()) {
            *pixmap = pixmap->copy();
            scl::CImage shadow(avatar.width(), avatar.height(), 0xFF000000);
            // The black rectangle is cut to the look's mask, so that an avatar that is not
            // rectangular gets a shadow of its own shape. Without a mask the full rectangle is
            // used.
            if (!look.avatarMaskImage.isNull()) {
                scl::CImage cut;
                shadow.compose(look.avatarMaskImage, cut);
                shadow = cut;
            }
            // The shade is scaled to 0..255: 0.4 becomes 102, and a negative setting is held at 0.
            shadow.drawAtWithOpacity(0, 0, picture,
                                     static_cast<int>(std::lround(std::max(0.0, shade) * 255)));
        }
    }
    placeSeatTipImage(m_avatarItems, seat, avatar, picture, activeSeatLayer(look.avatarTopOnSeat));
}

// Used for the three pictures that carry the seat's tooltip: base, avatar background and avatar.
QGraphicsItem* CTableGraphicsSceneBase::placeSeatTipImage(ItemMap& layer, int seat,
                                                          const scl::CPoint& point,
                                                          const scl::CImage& image, double z) {
    // Must be read before placing, because placing enters the item into the layer. An item that
    // was already there keeps its tooltip, which saves rebuilding the text at each redraw.
    const bool made = layer.find(seat) == layer.end();
    QGraphicsItem* item = placeSeatImage(layer, seat, point, image, z);
    // A picture drawn anew carries the seat's tooltip at once, not only after the next update
    // that asks for tooltips.
    if (made && item)
        updateSeatTooltip(seat);
    return item;
}

// Picks the fading for a seat from its state. The client's own seat stays fully opaque whatever
// its state. For the others a lost connection goes before sitting out, and that before not being
// in the hand.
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
        // The avatar value stays at 1.0 here, so the background of an empty tournament seat is not
        // faded with the rest.
        opacity = m_data->emptyTournamentOpacity;
    }
    setSeatOpacity(seat, opacity, avatarOpacity, false);
}

// The avatar and its background take the second value, the other layers named here the first.
// Layers that are not named keep the opacity they have. The last argument has no effect.
void CTableGraphicsSceneBase::setSeatOpacity(int seat, double opacity, double avatarOpacity, bool) {
    for (ItemMap* layer :
         {&m_seatBaseItems, &m_seatFrameItems, &m_activeSeatItems, &m_combinationBarItems,
          &m_playerNoteItems, &m_sharePrizeItems, &m_proPlayerItems, &m_ratingItems,
          &m_actionBalloonItems, &m_seatTimeBarItems, &m_betChipItems, &m_anteChipItems,
          &m_winnerLabelItems, &m_winChipItems})
        setSeatItemOpacity(*layer, opacity, seat);
    for (TextMap* layer : {&m_nickTextItems, &m_stackTextItems, &m_sittingOutTextItems,
                           &m_actionTextItems, &m_seatTimeBarTextItems, &m_emptySeatTextItems})
        setSeatTextOpacity(*layer, opacity, seat);
    // The chat balloons are kept by place: at a turned table the seat's balloon is elsewhere.
    const int place = m_data->seatToPlace(seat);
    setSeatItemOpacity(m_chatBalloonItems, opacity, place);
    setSeatTextOpacity(m_chatBalloonTextItems, opacity, place);
    setSeatItemOpacity(m_avatarBackgroundItems, avatarOpacity, seat);
    setSeatItemOpacity(m_avatarItems, avatarOpacity, seat);
}

// Redraws all seats and returns their number. The players are refreshed before the loop, because
// the tooltips built inside it look up levels in m_seatPlayers.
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
    // An empty seat is left alone here, since showEmptySeat removes its texts. For an occupied one
    // each text is either set again or taken away, so the method can be repeated at any time.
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

    if (m_data->combinationBarsEnabled && m_data->combinationKind != 0) {
        const kel::base::CStringUtf8* combination = entryAt(m_data->seatCombinationTexts, seat);
        // An empty text is also what showSeatBadges leaves behind when it finds no bar to draw, so
        // the bar and its label disappear together.
        if (!combination || combination->isEmpty()) {
            removeSeatText(m_combinationTextItems, seat);
        } else {
            // Starts from the nick's place and font, which the cases below replace. As with the
            // bars, kinds 2 and 3 share one place and font.
            scl::CGraphicsText line(block.nickTextRect);
            line.setFont(look.nickFont);
            switch (m_data->combinationKind) {
                case 1:
                    line.setPosition(record.combinationOneBarTextRect);
                    line.setFont(look.combinationOneTextFont);
                    break;
                case 2:
                case 3:
                    line.setPosition(record.combinationTwoBarTextRect);
                    line.setFont(look.combinationTwoTextFont);
                    break;
                case 4:
                    line.setPosition(record.combinationFourBarTextRect);
                    line.setFont(look.combinationFourTextFont);
                    break;
                default:
                    break;
            }
            line.setTextRaw(*combination);
            placeSeatText(m_combinationTextItems, seat, scl::CPoint(0, 0), line, 7113);
        }
    } else {
        // The bars went off (the showdown is over): the hands named on them go too, or they
        // would stay on the felt into the next hand with no bar under them.
        removeSeatText(m_combinationTextItems, seat);
    }

    scl::CGraphicsText stack(block.moneyTextRect);
    scl::CFontInfo font = look.moneyFont;
    const CColoredSeatText* money = entryAt(m_data->seatStackTexts, seat);
    // Colour 0 means that the text brings none of its own and the look's colour stays. The font is
    // a copy, so the seat's colour does not reach the look shared with other seats.
    if (money && money->color != 0)
        font.setColor(money->color);
    stack.setFont(font);
    stack.setAdjustFont(false);
    stack.setTextRaw(money ? money->text : kel::base::CStringUtf8());
    placeSeatText(m_stackTextItems, seat, scl::CPoint(0, 0), stack, 7003);

    const CSeatActionText* action = entryAt(m_data->seatActions, seat);
    const kel::base::CStringUtf8* sittingOut = entryAt(m_data->seatSittingOutTexts, seat);
    // An action hides the sitting-out text. Both are drawn at 7102, and the branches here and
    // below make sure that they do not show together.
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
        // Entry 0 is the fallback for both the balloon picture and its place, and each is looked
        // up on its own. An action 5 with a picture but no place of its own gets picture 5 at
        // place 0. If either lookup fails there too, the balloon goes but the action's text is
        // still drawn.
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
        // A long action name ("Discard Cards") shrinks to its balloon instead of running past it.
        t.setAdjustFont(true);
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

// Builds the tooltip as rich text from name, stack, points and note, and writes it to the pictures
// the seat has at that moment. An empty seat yields an empty text, which wipes the tooltip of the
// player who left.
void CTableGraphicsSceneBase::updateSeatTooltip(int seat) {
    const CClientGameStateBase* state = gameState();
    if (!state || seat < 0 || seat >= seatCount())
        return;
    const CClientSeat& s = state->seats[static_cast<std::size_t>(seat)];
    CGameDataHelperBase* helper = m_data->gameData;
    // Without the window's texts each part is its value alone.
    const auto tr = [this](const char* key, const QString& value) {
        // Puts the value where the localized text has %1: "Stack: %1" with 1500 becomes "Stack:
        // 1500". The result is read as rich text, so values that may hold markup must be escaped
        // before they come here.
        QString text = m_skinTexts ? QString::fromUtf8(m_skinTexts->getString(key).c_str())
                                   : QStringLiteral("%1");
        return text.replace(QStringLiteral("%1"), value);
    };
    QString tip;
    // The break is added before a part and only if something stands already, so leaving out any
    // part gives no blank line at the start or end.
    const auto append = [&tip](const QString& part) {
        if (!tip.isEmpty())
            tip += QStringLiteral("<br>");
        tip += part;
    };
    if (s.isOccupied()) {
        // At an anonymous table the name, the level and the note are left out, while stack and
        // points still show.
        const bool anonymous = (helper->tableInfo.tableFlags & table_flags::kAnonymous) != 0;
        if (!anonymous) {
            kel::base::CStringUtf8 raw =
                helper->modelParts.gameDisplay
                    ? helper->modelParts.gameDisplay->selectLayoutVariant(s.nk, s.dn)
                    : s.nk;
            if (raw.isEmpty())
                raw = s.nk;
            QString name = QString::fromUtf8(raw.c_str());
            // Line breaks become blanks before trimming, so a name made of nothing else ends up
            // empty and gets no line at all.
            name.replace(QLatin1Char('\n'), QLatin1Char(' '));
            name = name.trimmed();
            if (!name.isEmpty() && helper->modelParts.accountQueries) {
                // The level comes from the refreshed list of players, matched by id. The search
                // ends at the first match even if the level has no name; a player not in the list
                // shows his name alone.
                for (const CTablePlayerInfo& player : m_seatPlayers) {
                    if (player.playerId != s.id)
                        continue;
                    const kel::base::CStringUtf8 level =
                        helper->modelParts.accountQueries->getPlayerLevelInfo(player.playerLevel)
                            .name;
                    if (!level.isEmpty())
                        name += QStringLiteral(" (%1)").arg(QString::fromUtf8(level.c_str()));
                    break;
                }
            }
            // Player text is plain text in a rich tooltip.
            if (!name.isEmpty())
                append(tr("dlg.table.tablegraphics.nick-tooltip", name.toHtmlEscaped()));
        }
        // A dealt player with nothing left behind is still listed with his amount, while a seat
        // with an empty stack outside the hand is not.
        if (s.stack > 0 || (s.flags & seat_flags::kDealt) != 0) {
            const kel::base::CStringUtf8 amount =
                formatTableAmount(s.stack, helper->tableInfo, helper->currentBigBlind(), true,
                                  helper->convertFundsToBB);
            if (!amount.isEmpty())
                append(tr("dlg.table.tablegraphics.stack-tooltip", escaped(amount)));
        }
        const std::int32_t type = helper->tableInfo.GT;
        if ((s.flags & seat_flags::kDealt) != 0 && (type == 'F' || type == 'I' || type == 'L' ||
                                                    type == 'M' || type == 'N' || type == 'U')) {
            // A state of another type gives null here and counts as 0 points.
            const auto* poker = dynamic_cast<const CClientGameState*>(state);
            const std::int64_t points =
                poker ? poker->chinesePointsOfSeat(static_cast<std::size_t>(seat)).points : 0;
            // The sign is always written: -12 shows as "-12", 12 as "+12" and 0 as "+0".
            append(tr("dlg.table.tablegraphics.points-tooltip",
                      points < 0 ? QString::number(points) : QStringLiteral("+%1").arg(points)));
        }
        // The note stands apart from the lines above by a blank line, unless it is the first thing
        // in the tooltip. The client's own seat has none.
        if (!anonymous && !isOwnSeat(seat) && m_playerNote) {
            const kel::base::CStringUtf8 note = m_playerNote(s.id);
            if (!note.isEmpty()) {
                if (!tip.isEmpty())
                    tip += QStringLiteral("<br><br>");
                tip += escaped(note);
            }
        }
    }
    // All three pictures get the same text, so it does not matter which of them lies under the
    // mouse. An unchanged text is not set again.
    for (ItemMap* layer : {&m_seatBaseItems, &m_avatarBackgroundItems, &m_avatarItems}) {
        const auto it = layer->find(seat);
        if (it != layer->end() && it->second->toolTip() != tip)
            it->second->setToolTip(tip);
    }
}

// Shows or hides the chat balloon at a place, not a seat: the two differ when the table is turned.
// Every way out either hides both picture and text or places both, so neither stands without the
// other.
void CTableGraphicsSceneBase::updateChatBalloon(int place) {
    const auto hide = [this, place] {
        removeSeatItem(m_chatBalloonItems, place);
        removeSeatText(m_chatBalloonTextItems, place);
    };
    const CClientGameStateBase* state = gameState();
    if (!state || !m_graphicsScene || place < 0 ||
        static_cast<std::size_t>(place) >= m_data->seats.size()) {
        hide();
        return;
    }
    // A place without a seat at this table shows no balloon, and neither does the client's own.
    const int seat = m_data->placeToSeat(place);
    if (seat < 0 || seat >= seatCount() || isOwnSeat(seat)) {
        hide();
        return;
    }
    // Taken by place directly, unlike the other methods here, which start from a seat and go
    // through seatRecord.
    const CSeatGraphicsData& record = m_data->seats[static_cast<std::size_t>(place)];
    const CSeatTemplate& tmpl = m_data->seatTemplate(record.playerId);
    const kel::base::CStringUtf8* message = entryAt(m_data->seatChatMessages, place);
    const std::uint32_t player = state->seats[static_cast<std::size_t>(seat)].id;
    const int sizes = static_cast<int>(tmpl.chatPopupImages.size());
    // Without the callback each player's chat is shown; with it, it can turn a player's balloon
    // off. A template without balloon pictures or a record without text places has nothing to draw
    // with.
    if (sizes == 0 || record.chatTextPopupRects.empty() || !message || message->isEmpty() ||
        (m_chatShown && !m_chatShown(player))) {
        hide();
        return;
    }
    QString text = QString::fromUtf8(message->c_str());
    // QTextLayout does not break at a newline character but does at the Unicode line separator.
    // One separator at the end is dropped, as it would add an empty line to the balloon.
    text.replace(QLatin1Char('\n'), QChar(0x2028));
    if (text.endsWith(QChar(0x2028)))
        text.chop(1);
    scl::CFontInfo font = tmpl.chatPopupFont;
    const scl::CPosition widest = record.chatTextPopupRect(static_cast<std::size_t>(sizes - 1));
    scl::CPosition rect;
    // Each pass lays the text out, picks a balloon by the number of lines and compares heights. If
    // the text is too high the font loses 0.25 and the pass is repeated, so the loop ends either
    // with a fit or at the smallest font.
    for (;;) {
        // Lines at the widest balloon's width until the height runs out or every size is used.
        QTextLayout layout(text, font.qfont());
        layout.beginLayout();
        int lines = 0;
        double height = 0;
        // Every line counts towards the height, so that a text with more lines than balloon
        // sizes shrinks to fit the largest balloon.
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(widest.w);
            height += line.height();
            ++lines;
            if (height > widest.h)
                break;
        }
        layout.endLayout();
        if (lines < 1) {
            hide();
            return;
        }
        // The balloon's index is one less than the number of lines, held to the last size: with 3
        // sizes, one line takes 0, two lines take 1 and five lines take 2.
        const int k = std::max(0, std::min(lines, sizes) - 1);
        rect = record.chatTextPopupRect(static_cast<std::size_t>(k));
        // Shrinking ends once the size is down to 1.0: from 1.25 the next step gives 1.0, which no
        // longer repeats the pass. The rectangle is then stretched to the measured height instead,
        // so the text is still drawn.
        if (height > rect.h) {
            const double smaller = font.size() - 0.25;
            font.setSize(smaller);
            if (smaller > 1.0)
                continue;
            rect.h = static_cast<int>(height);
        }
        // The smallest balloon draws short text in a narrower box to bring it towards the middle.
        // With a box 100 wide and text 60 wide the shift is 19: x grows by 19, the width falls to
        // 81, and the right edge stays where it was.
        if (k == 0) {
            const QFontMetrics metrics(font.qfont());
            const int width =
                metrics.boundingRect(QRect(0, 0, rect.w, 2147483647), 0x0401, text).width();
            // The box keeps its right edge: moved whole, at a seat by the table's edge it
            // reached out of the scene and its repaints marked the window's last column.
            if (width < rect.w) {
                const int shift = (rect.w - width) / 2 - 1;
                rect.x += shift;
                rect.w -= shift;
            }
        }
        scl::CGraphicsText shown(rect);
        shown.setFont(font);
        shown.setTextRaw(kel::base::CStringUtf8(text.toUtf8().constData()));
        // The text lies one layer above its picture, and both lie far above the seat layers around
        // 7000, so a balloon is not covered by cards or neighbouring seats. Picture and text use
        // the same index k and so match in size.
        placeSeatText(m_chatBalloonTextItems, place, scl::CPoint(0, 0), shown, 2147483647.0);
        placeSeatImage(m_chatBalloonItems, place,
                       record.chatImagePopupRect(static_cast<std::size_t>(k)).topLeft(),
                       tmpl.chatPopupImages[static_cast<std::size_t>(k)], 2147483646.0);
        return;
    }
}

// Reads the tooltip back from the base picture. If the seat has none, because its look lacks that
// picture, the result is empty even when the avatar carries a tooltip.
QString CTableGraphicsSceneBase::seatTooltip(int seat) const {
    const auto it = m_seatBaseItems.find(seat);
    return it == m_seatBaseItems.end() ? QString() : it->second->toolTip();
}

}  // namespace Zevaz::gui
