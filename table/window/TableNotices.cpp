/*
 * Sorts the data model's notifications by kind and passes each to the labels, seats, pictures,
 * sounds or window callbacks it concerns, after checking where needed that it is meant for this
 * table, tournament or game walk. Game data, graphics and scene are fetched from the table binding
 * at each use and may be null, so the handlers test them first. The final-table flag is set when
 * the form is built and compared on later entry updates, so formBuilt has to run before those for
 * the background to follow correctly. The rebuy notice starts or stops a timer, whose ticks come
 * back through onTimer to refresh the scene.
 */
#include "table/window/TableNotices.h"

#include "controls/timers/Timers.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/tables/TablesStore.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/PlayerRecords.h"
#include "protocol/records/TableInfo.h"
#include "services/avatars/AvatarDownloader.h"
#include "skins/loader/ResLoader.h"
#include "skins/services/Sounds.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsData.h"
#include "table/scene/TableGraphicsSceneBase.h"
#include "table/window/TableBinding.h"
#include "table/window/TableLabels.h"
#include "table/window/TableSeatAvatars.h"
#include "table/window/TableSeatsBridge.h"
#include "table/window/TableSounds.h"
#include "table/window/TableWindowTexts.h"

namespace Zevaz::gui {

namespace {

// Posted by the sound options when the player's sounds changed.
constexpr std::int32_t kSoundSettingsChanged = 76;

}  // namespace

// Everything but the links is kept by reference, so the binding, the parts and the timers holder
// must outlive this object.
CTableNotices::CTableNotices(const CTableBinding& table, CTableSeatsBridge& seats,
                             CTableLabels& labels, CTableSeatAvatars& avatars, CTableSounds& sounds,
                             scl::CTimersHolder& timers, Links links)
    : m_table(table),
      m_seats(seats),
      m_labels(labels),
      m_avatars(avatars),
      m_sounds(sounds),
      m_timers(timers),
      m_links(std::move(links)) {}

void CTableNotices::handle(const cdm::CNotification& notification) {
    const CTableInfoPermanent& table = m_table.table();
    const bool ours = notification.objectId() == table.tableId;
    // Another window of the same table walks its own game: its notices are not ours.
    const bool ownGame = isOwnGameNotice(notification);
    switch (notification.kind()) {
        case cdm::ntGameDealStarted:
        case cdm::ntGameShowDownStarted:
            if (ownGame)
                m_labels.updateHandNumberTexts();
            break;
        case cdm::ntGameWaitStarted:
            if (ownGame)
                m_links.gameWaitStarted();
            break;
        case cdm::ntTableUpdated:
            if (ours)
                onTableUpdated();
            break;
        case cdm::ntTablesListUpdated: {
            const std::uint32_t object = notification.objectId();
            // A nonzero object id is matched with the table's tournament, a zero one through the
            // int parameter with table.GT. Without the nonzero test, a table whose tour is 0 would
            // take every list notice with object 0 as its own.
            if ((object != 0 && object == table.tour) ||
                (object == 0 && notification.intParam() == table.GT))
                onTableUpdated();
            break;
        }
        case cdm::ntGameAvatarChanged:
            if (ownGame)
                m_avatars.onGameAvatarChanged(notification);
            break;
        case cc::kAvatarAvailable:
            // No table check is made here, so the pictures' part receives these notices whichever
            // table they concern.
            m_avatars.onAvatarReady(notification);
            break;
        case cc::kAvatarNotAvailable:
            m_avatars.onAvatarNotLoaded(notification);
            break;
        case cdm::ntTournamentEntryStatusUpdated: {
            const CGameDataHelperBase* helper = m_table.gameData();
            // Compared with the flag so that the background is read again only when the table
            // becomes final or stops being so, not at each entry update. As the two values differ
            // here, flipping the flag makes it equal to the helper's answer.
            if (notification.objectId() == table.tour && helper &&
                helper->isFinalTournamentTable() != m_finalTableShown) {
                m_finalTableShown = !m_finalTableShown;
                reloadTableBackground();
            }
            break;
        }
        case cdm::ntPlayersAwaitingRebuy:
            if (ours)
                onPlayersAwaitingRebuy();
            break;
        case kSoundSettingsChanged:
            m_sounds.provider().loadCustomSettings();
            break;
        default:
            break;
    }
}

// The addressee is compared by address, so the cursor has to be the helper's own object and not a
// copy. Without game data even a notice with no addressee is refused.
bool CTableNotices::isOwnGameNotice(const cdm::CNotification& notification) const {
    const CGameDataHelperBase* helper = m_table.gameData();
    return notification.objectId() == m_table.table().tableId && helper &&
           (notification.requester() == nullptr ||
            notification.requester() == &helper->historyCursor);
}

// False also for anything that is not a table event, so it does not by itself mean that the
// notification belongs to this table.
bool CTableNotices::isOtherTablesEvent(const cdm::CNotification& notification) const {
    const CMessage* message = notification.reply();
    return notification.kind() == cdm::ntMessage && message &&
           message->typeId() == cdm::mtTableEvent && isOtherTablesEvent(*message);
}

bool CTableNotices::isOtherTablesEvent(const CMessage& tableEvent) const {
    const CTableEvent& event = tableEvent.get(keys::TableEvent::event);
    // Both must match: an event for this table but another entry index, say entry 1 in a window of
    // entry 0, still belongs to another window.
    return event.tableId != m_table.table().tableId || event.playerEntryIdx != m_table.entry();
}

void CTableNotices::onTableUpdated() {
    const cdm::CTablesStore* tables = m_table.modelParts().tablesStore;
    CGameDataHelperBase* helper = m_table.gameData();
    if (!tables || !helper)
        return;
    const std::uint32_t id = m_table.table().tableId;
    const CTableInfoPermanent record = tables->getTablePermanentInfo(id);
    // The id is compared because the store's answer may not be a record of this table, and id 0 is
    // no table. A replay keeps the record it was opened with.
    if (record.tableId == id && record.tableId != 0 && !m_table.replay()) {
        helper->updateTableInfo(tableRecordOf(record));
        m_links.takeRecord(record);
    }
    // Runs even when no record was taken over, and after the helper and window have the new one,
    // so the labels are not written from the old.
    m_labels.updateTableLabels();
    // During an animation the seats are left alone, so that the moving scene is not rebuilt under
    // it.
    if (!m_table.isSceneAnimating())
        m_seats.parseGraphicData(true);
}

void CTableNotices::onPlayersAwaitingRebuy() {
    // The seats' rebuy marks count down on the timer; it runs only while one of the players
    // drawn here is still deciding, with the same rule as the mark itself.
    bool waiting = false;
    const CGameDataHelperBase* helper = m_table.gameData();
    if (helper && helper->drawingState) {
        const std::size_t seats = helper->drawingState->seats.size();
        // Stops at the first player still deciding. A wait of exactly 0 ms still counts; a
        // negative value means there is none, so seats with -1 and 0 keep the timer on while -1
        // and -1 stop it.
        for (std::size_t seat = 0; seat < seats && !waiting; ++seat)
            waiting = helper->drawingState->seats[seat].isOccupied() &&
                      helper->rebuyWaitLeftMs(static_cast<std::uint32_t>(seat)) >= 0;
    }
    // This is where the timer is stopped: onTimer leaves it running, so it ticks until a later
    // notice finds nobody waiting.
    if (waiting)
        m_timers.setTimer(kAwaitingRebuyTimer, kAwaitingRebuyTickMs, true);
    else
        m_timers.killTimer(kAwaitingRebuyTimer);
}

// Records what the freshly built form shows, so that the first entry update does not reload a
// background already right.
void CTableNotices::formBuilt() {
    const CGameDataHelperBase* helper = m_table.gameData();
    m_finalTableShown = helper && helper->isFinalTournamentTable();
}

bool CTableNotices::onTimer(int id) {
    if (id != kAwaitingRebuyTimer)
        return false;
    CTableGraphicsSceneBase* scene = m_table.scene();
    if (scene && !scene->isAnimating())
        scene->refresh(false);
    // The id is claimed even when nothing was drawn, as during an animation; the next tick catches
    // up.
    return true;
}

void CTableNotices::reloadTableBackground() {
    // The final table has a background of its own: the picture is read again under the
    // window's scaling, then the scene composes it.
    if (CTableGraphicsDataBase* graphics = m_table.graphics()) {
        // The scaling is switched on and off in a pair around the load; an early return added in
        // between would leave it on for whatever is read next.
        m_links.scaling(true);
        CResLoader& loader = m_links.loader();
        const auto node = loader.findNode(m_links.backgroundImagePath());
        // When the skin has no such node, the graphics keep the picture they had and the scene
        // still composes its background again.
        if (!node.isNull())
            loader.loadImageFile(node, *graphics);
        m_links.scaling(false);
    }
    if (CTableGraphicsSceneBase* scene = m_table.scene())
        scene->reloadBackground();
}

}  // namespace Zevaz::gui
