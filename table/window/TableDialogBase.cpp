/*
 * Runs the window of one table entry, live or replayed: it binds to the table, builds the form and
 * the drawn scene, and passes events on to its collaborators. openTable() makes the helper that
 * holds the game state, createControls() loads the graphics data from the table's skins, and
 * createBackground() makes the scene, sized from that data. Notifications, timers and finished
 * animation groups then drive the walk, which moves the drawn state on step by step. The helper,
 * graphics data and scene are shared with the binding and depend on each other, so they are
 * replaced and dropped in a fixed order. Most entry points run under guarded(), so a failure is
 * logged and the base class still gets its turn.
 */
#include "table/window/TableDialogBase.h"

#include <algorithm>

#include <QApplication>
#include <QCursor>
#include <QGraphicsView>
#include <QMainWindow>
#include <QPointer>
#include <QScopedValueRollback>
#include <QWidget>

#include "app/manager/AppDialogs.h"
#include "app/manager/AppManager.h"
#include "app/manager/GameOptions.h"
#include "app/manager/PlayerNotesService.h"
#include "app/manager/TableWindows.h"
#include "base/logging/Logger.h"
#include "base/system/SteadyClock.h"
#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Protocol.h"
#include "dialogs/avatars/Avatars.h"
#include "dialogs/utils/WidgetGeometry.h"
#include "game/events/AnimationEvent.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/history/GameHistory.h"
#include "game/rules/GameParameters.h"
#include "game/seats/Seat.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/PlayerRecords.h"
#include "services/avatars/AvatarDownloader.h"
#include "services/notes/PlayerNotes.h"
#include "services/settings/AppSettings.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/services/Sounds.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/graphics/TableGraphicsLoader.h"
#include "table/scene/TableGraphicsScene.h"
#include "table/window/TableDialogBaseHosts.h"
#include "table/window/TableWindowTexts.h"

namespace Zevaz::gui {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Client.TableBase");
// The code every window closes with when the program closes them all.
constexpr int kTableClosedWithAllCode = 7;

// Decides whether createControls() asks for a low-hand label beside the high one. The letter is
// the game type from currentGameType(): 'P' gives true, while 'N' or an unlisted letter gives
// false.
bool hasLowCombination(std::int32_t letter) {
    switch (letter) {
        case 'P':
        case 'G':
        case 'T':
        case 'E':
        case 'C':
        case '3':
        case '4':
            return true;
        default:
            return false;
    }
}

// Runs a Qt entry point's work: nothing it throws leaves it.
template <class Work>
void guarded(const char* where, Work&& work) {
    try {
        work();
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, where, ": ", e.what());
    } catch (...) {
        // Something thrown that is not a std::exception has no text to log. Whatever the work
        // changed before it threw stays changed, so callers must cope with a half-done step.
        KEL_LOG_ERROR(s_log, where, ": unknown exception");
    }
}

// The scene draws the whole table: it lies above the form's background picture and below the
// controls.
void stackSceneView(CTableGraphicsSceneBase* scene, QWidget* background, QObject* window) {
    if (!scene || !scene->view())
        return;
    // Each lower() puts a widget beneath all its siblings, so the last one lowered ends at the
    // bottom. Scene, background, central widget in this order gives, from the bottom up: central
    // widget, background, scene, controls. Swapping the calls would hide the scene behind the
    // picture.
    scene->view()->lower();
    if (background)
        background->lower();
    if (auto* main = qobject_cast<QMainWindow*>(window))
        if (QWidget* central = main->centralWidget())
            central->lower();
}

// Without a manager all parts come back empty, so a collaborator must be able to work without
// them. The values are matched by position: a part added to the structure has to be added here at
// the same place.
CTableAppParts tableAppPartsOf(cc::CAppManager* manager) {
    if (!manager)
        return {};
    return {&manager->gameOptions(), &manager->tableWindows(),
            &manager->analytics(),   &manager->webServices(),
            &manager->tournaments(), &manager->appDialogs(),
            manager->appWindows(),   &manager->notes(),
            &manager->webCommands(), manager};
}

}  // namespace

// The binding gets the helper, graphics data and scene members themselves while they are still
// null. They are filled later, by openTable(), createControls() and createBackground().
CTableDialogBase::CTableDialogBase(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                   CZevazDialogsHolder* registry, const CTableInfoPermanent& table)
    : CWidgetZevazDialog(model, pump, registry, true),
      m_table(table),
      m_binding(tableModelPartsOf(model), m_table, m_entry, m_replay, m_helper, m_graphics,
                m_scene),
      m_app(tableAppPartsOf(appManager())) {
    m_table.tableId = table.tableId;
    // The collaborators must exist before the options are read: the avatar folder is set through
    // m_avatars a few lines down.
    makeCollaborators();
    if (cc::CAppManager* manager = appManager()) {
        // Neither helper, graphics data nor scene exists yet, so these setOption() calls only
        // store the values. openTable() and createControls() hand them on once there is something
        // to apply them to.
        setOption(goConvertTableFundsToBB, manager->gameOptions().option(goConvertTableFundsToBB));
        setOption(goAnimation, manager->gameOptions().option(goAnimation));
        setOption(goSound, manager->gameOptions().option(goSound));
        setOption(goDisplayBetAmounts, manager->gameOptions().option(goDisplayBetAmounts));
        m_avatars->setBaseFolder(manager->appDataFolderPath());
    }
}

CTableDialogBase::~CTableDialogBase() {
    if (cc::CAppManager* manager = appManager())
        manager->tableWindows().rememberClosedWindow(
            cc::makeTableDialogKey(cc::isFastFoldTable(m_table), m_table.tableId, false, m_entry),
            steadyNowMs());
    // Timers stop first so that none ticks into members already gone. The view is then taken from
    // its Qt parent, which would otherwise delete it as a child although the scene is about to be
    // dropped here.
    killAllTimers();
    if (m_scene && m_scene->view())
        m_scene->view()->setParent(nullptr);
    m_scene.reset();
    m_avatars->drop();
    m_graphics.reset();
    m_labels.reset();
    m_seats.reset();
    m_controls.reset();
    // The helper goes last because the graphics data keeps a plain pointer to it in gameData.
    m_helper.reset();
}

// Null when the holder belongs to no application. Callers check for that and go on with defaults.
cc::CAppManager* CTableDialogBase::appManager() const {
    return cc::applicationOf(ownerHolder());
}

OpenReplay CTableDialogBase::replayOpener() const {
    cc::CAppManager* manager = appManager();
    if (!manager)
        return {};
    // The opener keeps a plain pointer to the manager, so it must not be called after the manager
    // is gone. With no manager the result is empty and has to be tested before use.
    return [manager](const CTableInfoPermanent& table, std::uint32_t entry, std::uint32_t gameId) {
        return manager->openReplay(table, entry, gameId);
    };
}

// ---- binding -----------------------------------------------------------------------------

std::unique_ptr<CGameDataHelperBase> CTableDialogBase::createGameDataHelper(
    const CTableInfoPermanent& table, std::uint32_t entry, bool replay) {
    // The default helper; a derived window overrides this to supply the one for its own games.
    // openTable() calls it, after the table, entry and replay flag have been stored.
    return std::make_unique<CGameDataHelperBase>(tableRecordOf(table), static_cast<int>(entry),
                                                 binding().modelParts(), replay);
}

void CTableDialogBase::openTable(const CTableInfoPermanent& table, std::uint32_t playerEntry,
                                 bool replay) {
    m_table = table;
    m_table.tableId = table.tableId;
    m_entry = playerEntry;
    m_replay = replay;
    m_helper = createGameDataHelper(m_table, playerEntry, replay);
    m_helper->convertFundsToBB = option(goConvertTableFundsToBB);
    // The assignment above destroyed the previous helper, so graphics data that is already built
    // must be pointed at the new one or it would read freed memory.
    if (m_graphics)
        m_graphics->gameData = m_helper.get();
    if (replay && ownerHolder()) {
        // A replay takes the orientation of the live window of the same table and entry, if one is
        // open, so both are laid out alike. Otherwise the orientation is worked out from the
        // screen, as for a live table.
        if (CTableDialogBase* live = findTableDialog(*ownerHolder(), cc::isFastFoldTable(m_table),
                                                     m_table.tableId, false, playerEntry)) {
            setOrientation(live->orientation());
            return;
        }
    }
    setOrientation(m_orientation->layoutOrientationFor(screenOrientation()));
}

bool CTableDialogBase::DeviceOrientationDidChange(int screen) {
    return m_orientation->onScreenTurned(screen);
}

void CTableDialogBase::formActivated(bool active, bool reason) {
    bool relaid = false;
    // Tells whether activation already laid the form out again; if so, the view is not fitted a
    // second time below. Should the handler throw, the flag stays false and the view is still
    // fitted.
    guarded("formActivated", [&] {
        if (active)
            relaid = m_orientation->onActivated(screenOrientation());
    });
    CWidgetZevazDialog::formActivated(active, reason);
    if (active && !relaid && m_scene)
        m_scene->fitViewToWindow();
}

CTableDialogBase* findTableDialog(CZevazDialogsHolder& registry, bool multiEntry,
                                  std::uint32_t tableId, bool replay, std::uint32_t entry) {
    // The key must match in all four parts: multi-entry, table id, replay and entry. The result is
    // null when no window is registered under it, or when the one found is not a table window.
    return dynamic_cast<CTableDialogBase*>(registry.findZevazDialog(
        cc::makeTableDialogKey(multiEntry, tableId, replay, entry), false));
}

// ---- the dialog --------------------------------------------------------------------------

CStringUtf8 CTableDialogBase::getDialogType() const {
    // This is the key findTableDialog() searches by, so it depends on the table, entry and replay
    // flag that openTable() stores.
    return cc::makeTableDialogKey(cc::isFastFoldTable(m_table), m_table.tableId, m_replay, m_entry);
}

CResLoader& CTableDialogBase::getResLoader() const {
    // The table's own skin comes first and the common loader is the fallback. The fallback cannot
    // carry a whole table: createControls() throws when the table's skin manager is missing.
    if (CTableSkinsManager* manager = tableSkinsManagers().getTableSkinsManager(m_table.tableId))
        return manager->resLoader();
    return CWidgetZevazDialog::getResLoader();
}

CGlobalStrings* CTableDialogBase::skinStrings() const {
    if (CTableSkinsManager* manager = tableSkinsManagers().getTableSkinsManager(m_table.tableId))
        return &manager->strings();
    return CWidgetZevazDialog::skinStrings();
}

CStringUtf8 CTableDialogBase::getLayoutPath() const {
    // Until openTable() has made a helper there is no game to choose a layout by, so the plain
    // path is given.
    if (!m_helper)
        return "/table";
    return m_helper->getLayoutPath(getResLoader(), orientation(), nullptr);
}

// The first match wins: a table with distribution 'P' gets the spin picture even when it is also a
// final table. Otherwise a non-zero tour gives the tournament picture, and tour 0 the plain one.
CStringUtf8 CTableDialogBase::backgroundName() const {
    if (m_helper) {
        // A spin-and-go is told by its prize distribution: its type is a sit-and-go's.
        if (m_helper->tournamentInfo().prizeDistribution == 'P')
            return "background_spin_and_go";
        if (m_helper->isFinalTournamentTable())
            return "background_final_tournament";
    }
    return m_table.tour != 0 ? "background_tournament" : "background";
}

CStringUtf8 CTableDialogBase::getBackgroundImagePath() const {
    // With layout "/table" and a cash table this gives "/table/img[name=background]".
    // createControls() hands the same name to the graphics loader, so both look for one picture.
    return getLayoutPath() + "/img[name=" + backgroundName() + "]";
}

CStringUtf8 CTableDialogBase::getCaption() const {
    return formatWithArg1(getString("dlg.table.tablegraphics.table-name"), getTableName(m_table));
}

void CTableDialogBase::loadLayout() {
    if (cc::CAppManager* manager = appManager()) {
        setOption(goConvertTableFundsToBB, manager->gameOptions().option(goConvertTableFundsToBB));
        setChineseLeavedCardsDisplayOption(
            manager->gameOptions().chineseLeavedCardsDisplayOption());
    }
    if (QWidget* widget = qtWidget())
        widget->setMouseTracking(true);
    // A window shown before anyone opened a table binds itself to the values from its constructor.
    // The layout path and the graphics data both need the helper.
    if (!m_helper)
        openTable(m_table, m_entry, m_replay);
    // When laying out fails nothing below may run, as it all relies on a finished form.
    if (!layOutOrClose([this] {
            CWidgetZevazDialog::loadLayout();
            m_labels->updateTableLabels();
        }))
        return;
    // Laying out has created new widgets, so the stacking is set again before the first step is
    // drawn.
    stackSceneView(m_scene.get(), backgroundWidget(), qtObject());
    m_walk->moveToNextStep(false);
    m_avatars->updateAllSeatAvatars();
    // If the first step started an animation, the scene is already drawing and is left alone.
    // Otherwise it needs one plain refresh to show the state.
    if (m_scene && !m_binding.isSceneAnimating())
        m_scene->refresh(false);
}

void CTableDialogBase::createControls() {
    CResLoader& loader = getResLoader();
    // Graphics data left from an earlier form marks a rebuild. It must be noted before m_graphics
    // is replaced below.
    const bool rebuild = m_graphics != nullptr;
    std::unique_ptr<CTableGraphicsDataBase> data = createTableGraphicsData();
    if (m_graphics) {
        // The new data starts blank, so the state drawn so far is carried over while the old data
        // still exists. The old scene is dropped before that data is replaced.
        data->copyStateFrom(*m_graphics);
        if (m_scene && m_scene->view())
            m_scene->view()->setParent(nullptr);
        m_scene.reset();
    }
    m_graphics = std::move(data);
    m_sounds->provider().reload();
    m_avatars->rebuild(*m_graphics);
    const std::uint32_t id = m_table.tableId;
    CTableSkinsManager* tableSkin = tableSkinsManagers().getTableSkinsManager(id);
    CTableBackgroundSkinsManager* background = tableBackgroundSkinsManagers().getManager(id);
    CFeltSkinsManager* felt = feltSkinsManagers().getManager(id);
    CCardsSkinsManager* cards = cardsSkinsManagers().getManager(id);
    CCardBackSkinsManager* cardBack = cardBackSkinsManagers().getManager(id);
    // The loader takes all five managers by reference, so a single missing one ends the build
    // here.
    if (!tableSkin || !background || !felt || !cards || !cardBack)
        throw kel::base::ELogicError("Table: the table skins are not loaded");
    scl::CScalingInfo scaling;
    CTableGraphicsLoader::load(*tableSkin, *background, *felt, *cards, *cardBack, *m_graphics,
                               getLayoutPath(), static_cast<int>(m_table.seats), backgroundName(),
                               scaling);
    m_graphics->setDisplayBetAmounts(option(goDisplayBetAmounts));
    // The stacks are made after the bet amounts option is set, so that they follow it from the
    // start. setOption() keeps the same order.
    m_graphics->updateChipStacks(true);
    // Only poker graphics data has the Chinese-poker settings; for other tables the cast gives
    // null and they are skipped.
    if (auto* poker = dynamic_cast<CTableGraphicsData*>(m_graphics.get())) {
        poker->setChineseLeavedCardsDisplayOption(chineseLeavedCardsDisplayOption());
        poker->pocketCardsSortOrder = chinesePocketCardsSortOrder();
    }

    CWidgetZevazDialog::createControls();

    m_controls->createLeaveButton();

    m_labels->createHandLabels(*this, loader, m_replay,
                               [this](const CStringUtf8& name, bool* underReplay) {
                                   return m_controls->controlPath(name, underReplay);
                               });
    m_seats->createCombinationStatics(*this, loader, nodePath("/high_combination"),
                                      nodePath("/low_combination"),
                                      hasLowCombination(currentGameType()));
    m_labels->createPauseInfo(*this, loader, nodePath("/pause-info"));
    m_controls->createBanners();
    // On a first build loadLayout() updates the avatars itself after the first step. A rebuild
    // does not pass through there, so they are updated here.
    if (rebuild) {
        m_avatars->updateAllSeatAvatars();
        m_controls->placeDisconnectedTip();
    }
    m_notices->formBuilt();
}

void CTableDialogBase::createBackground() {
    CWidgetZevazDialog::createBackground();
    m_scene = createTableGraphicsScene();
    if (QWidget* widget = qtWidget()) {
        // createControls() must have loaded m_graphics by now: the view takes its size from it.
        m_scene->createView(widget);
        if (m_scene->view()) {
            m_scene->view()->setGeometry(0, extraHeight(), m_graphics->width(),
                                         m_graphics->height());
            m_scene->view()->show();
        }
        m_scene->fitViewToWindow();
    }
    // The scene is new with each form, so the frame colour and the callbacks below must be set on
    // it every time. The callbacks capture this window, which therefore has to outlive the scene.
    m_scene->setColoredFrameColor(m_frameColour);
    // A chat line pops up over its author's seat only while the player wants pop-ups at all
    // and from that author.
    m_scene->setChatBalloonFilter([this](std::uint32_t player) {
        // One flag is enough to keep the balloon away: pop-ups off altogether, the author's chat
        // blocked, or just that author's pop-ups hidden.
        return !option(gui::goDisablePopUpChatMessages) &&
               !playerFlag(gui::plBlockPlayerChatMessages, player) &&
               !playerFlag(gui::plHidePlayerPopupChatMessages, player);
    });
    m_scene->setPlayerNoteLookup([this](std::uint32_t player) { return playerNoteText(player); });
    m_scene->setHideRakeAtTable([this] {
        // Read at each call, so a changed configuration counts without a new scene. With no model
        // the rake is not hidden.
        const cdm::IDataModelBasics* model = modelBasics();
        return model && model->clientConfig().get(&CMiniConfigValues::HideRakeAtTable);
    });
    stackSceneView(m_scene.get(), backgroundWidget(), qtObject());
}

CStringUtf8 CTableDialogBase::playerNoteText(std::uint32_t player) const {
    const cc::CAppManager* manager = appManager();
    // A missing manager and a player without a note both end in an empty text.
    const cc::CPlayerNote* note = manager ? manager->notes().findPlayerNote(player) : nullptr;
    return note ? note->note() : CStringUtf8();
}

void CTableDialogBase::onResized(const scl::CSize& oldSize, const scl::CSize& newSize) {
    CWidgetZevazDialog::onResized(oldSize, newSize);
    guarded("onResized", [&] {
        if (!m_scene || !m_scene->view() || newSize.w <= 0 || newSize.h <= 0 || oldSize == newSize)
            return;
        // The view starts below the extra strip and loses its height: a window of 800 by 620 with
        // an extra height of 20 gives a view of 800 by 600 at y = 20.
        m_scene->view()->setGeometry(0, extraHeight(), newSize.w, newSize.h - extraHeight());
        m_scene->fitViewToWindow();
        m_controls->placeDisconnectedTip();
    });
}

void CTableDialogBase::refresh() {
    CWidgetZevazDialog::refresh();
    m_labels->updateTableLabels();
}

void CTableDialogBase::rebuildLayout(bool applyScaling) {
    const bool wasAnimating = m_binding.isSceneAnimating();
    // Animations run on the scene that the rebuild throws away, so they are stopped first. The
    // flag remembers to move on to the next step once the new form stands.
    if (wasAnimating)
        m_walk->stopAnimations(true);
    // A form the skin can no longer give is not left half made: the reason shows and the
    // window closes.
    try {
        CWidgetZevazDialog::rebuildLayout(applyScaling);
    } catch (const std::exception& e) {
        showErrorBox(getString(e.what()));
        noteCloseReason("its form could not be built again");
        closeDialog(-1);
        return;
    }
    // The new form stands: a state it cannot draw is said in the log, as at every step.
    guarded("rebuildLayout", [&] {
        m_labels->updateTableLabels();
        // A table that was animating carries on with its next step. A still one is redrawn from
        // its state unless updateSeatRotation() returns true; the test for a null helper must come
        // first, as the rotation reads the helper's state.
        if (wasAnimating)
            m_walk->moveToNextStep(false);
        else if (!m_helper || !m_seats->updateSeatRotation(*m_helper->drawingState))
            m_seats->parseGraphicData(true);
    });
}

bool CTableDialogBase::isSkinChangeRelevant(const cdm::CNotification& notification) {
    if (notification.kind() != kSkinChanged)
        return false;
    // Kinds 2 to 6 count, and object id 0 addresses all tables. Kind 4 with id 0 or this table's
    // id is relevant; kind 4 with another table's id, or kind 7, is not.
    const std::int32_t kindOfSkin = notification.intParam();
    return kindOfSkin >= 2 && kindOfSkin <= 6 &&
           (notification.objectId() == 0 || notification.objectId() == m_table.tableId);
}

void CTableDialogBase::onClose(int code) {
    // Every table window says why it went: one that vanished unexplained cannot be told apart
    // from one the player closed.
    const char* why = m_closeReason                     ? m_closeReason
                      : code == 0                       ? "closed by the player"
                      : code == kTableClosedWithAllCode ? "the program closes its windows"
                                                        : "closed with no reason noted";
    // A noted reason wins over the code: a failed rebuild closes with -1 and is logged with its
    // own reason. Without a note, 0 means the player and 7 the whole program closing.
    KEL_LOG_INFO(s_log, "Table window closes, table ID = ", m_table.tableId, ", entry ", m_entry,
                 m_replay ? " (replay)" : "", ", code ", code, ": ", why);
    // The clocks stop and the table gives up its place as one waiting for action. A failure here
    // is only logged, so the base class still closes the window.
    guarded("onClose", [&] {
        killTimer(kMoveClockTimer);
        killTimer(kMoveClockSmoothTimer);
        if (cc::CAppManager* manager = appManager()) {
            manager->tableWindows().setActionTableTime(m_table.tableId, 0);
            manager->tableWindows().setActionTable(m_table.tableId, false);
        }
        m_walk->stopAnimations(true);
    });
    CWidgetZevazDialog::onClose(code);
}

void CTableDialogBase::destroyWindow() {
    // The base call destroys the Qt window together with its children. The view is detached before
    // that, so the scene can still be dropped properly afterwards.
    if (m_scene && m_scene->view())
        m_scene->view()->setParent(nullptr);
    CWidgetZevazDialog::destroyWindow();
    m_scene.reset();
    m_avatars->drop();
    m_graphics.reset();
    // A closed window shows no game: the store may drop it.
    if (m_helper)
        m_helper->releaseGameHold();
}

void CTableDialogBase::onButtonClicked(scl::IButton* button) {
    // By id: the table menu hands over its own leave button.
    if (button && button->window().controlId() == CTableFormControls::kLeaveButtonId)
        closeDialog(0);
}

// ---- notifications -------------------------------------------------------------------------

void CTableDialogBase::onNotification(const cdm::CNotification* notification) {
    if (!notification)
        return;
    // Handling a notification may close this window, and the QPointer turns null when the Qt
    // object is deleted. hadWindow keeps that apart from a dialog that had no window to begin
    // with, which still goes on to the base class.
    QPointer<QObject> alive(windowObject());
    const bool hadWindow = alive != nullptr;
    guarded("onNotification", [&] { m_notices->handle(*notification); });
    if (hadWindow && !alive)
        return;  // the window went during the handling
    // Another table's (or entry's) moves change nothing here: every open table heard each of
    // them and drew itself again for nothing.
    if (m_notices->isOtherTablesEvent(*notification))
        return;
    CWidgetZevazDialog::onNotification(notification);
}

// ---- the walk ----------------------------------------------------------------------------

void CTableDialogBase::onAnimationGroupFinished(CTableGraphicsSceneBase* scene) {
    // A rebuild replaces the scene, so a late signal from the old one must not move the walk on.
    if (scene != m_scene.get() || !m_helper)
        return;
    QPointer<QObject> alive(windowObject());
    guarded("onAnimationGroupFinished", [&] { m_walk->onGroupFinished(); });
    // The qualified call runs the base version directly, not the refresh() overrides, so the table
    // labels are not updated here. It is skipped if finishing the group closed the window.
    if (alive)
        guarded("refresh", [&] { IZevazDialog::refresh(); });
}

bool CTableDialogBase::isAnimationEnabled() const {
    return option(goAnimation);
}

// ---- state to graphics -------------------------------------------------------------------

bool CTableDialogBase::isClientSeated() const {
    return m_helper && m_helper->drawingState->clientIdx != kNoSeat;
}

bool CTableDialogBase::isPlayerSittingOut() const {
    // clientSeat() has meaning only when the client holds a seat, so this test comes first.
    if (!isClientSeated())
        return false;
    const CClientGameStateBase& state = *m_helper->drawingState;
    return (state.clientSeat().flags & seat_flags::kSittingOut) != 0;
}

void CTableDialogBase::onMouseMove(const scl::CPoint& point, bool left, bool right) {
    CWidgetZevazDialog::onMouseMove(point, left, right);
    // Seats follow the pointer only while neither button is held.
    if (!left && !right)
        m_seats->onPointerMoved(point);
}

void CTableDialogBase::onMouseLeave() {
    CWidgetZevazDialog::onMouseLeave();
    m_seats->onPointerLeft();
}

void CTableDialogBase::setSeatRotation(std::int32_t rotation) {
    // Seats turn only for a seated client, and a preferred place of 0 or above fixes the view, so
    // the request is ignored then.
    if (!m_graphics || !isClientSeated() || m_graphics->preferredClientPlace >= 0)
        return;
    const bool wasAnimating = m_binding.isSceneAnimating();
    // A running animation aims at the old seat positions. It is stopped before the turn, and the
    // walk then goes on with the next step; a still table is just redrawn.
    if (wasAnimating)
        m_walk->stopAnimations(true);
    m_seats->turnSeats(rotation);
    if (wasAnimating)
        m_walk->moveToNextStep(false);
    else
        m_seats->parseGraphicData(true);
    m_avatars->refreshSeatAvatars(true);
}

void CTableDialogBase::setChineseLeavedCardsDisplayOption(std::int32_t value) {
    // Stored even when there is no graphics data yet; createControls() passes the stored value to
    // the data it makes.
    CGameOptionsHolder::setChineseLeavedCardsDisplayOption(value);
    auto* data = dynamic_cast<CTableGraphicsData*>(m_graphics.get());
    if (!data)
        return;
    data->setChineseLeavedCardsDisplayOption(value);
    const std::int32_t letter = currentGameType();
    // Only a still Chinese-poker table is redrawn at once, and game 'N' is left out. During an
    // animation the new value waits in the graphics data.
    if (!isChineseGameType(letter) || letter == 'N' || m_binding.isSceneAnimating())
        return;
    if (auto* scene = dynamic_cast<CTableGraphicsScene*>(m_scene.get()))
        scene->updateLeavedCards();
}

void CTableDialogBase::setOption(EGameOption which, bool value) {
    // Must be read before the base class stores the new value, or no change would ever be seen.
    const bool changed = option(which) != value;
    CGameOptionsHolder::setOption(which, value);
    if (which == goDisplayBetAmounts && changed && m_graphics) {
        // The chips on the felt say it now, not only in the next table built.
        m_graphics->setDisplayBetAmounts(value);
        // While the scene animates, the chips are not rebuilt under it; the graphics data already
        // holds the new setting.
        if (!m_binding.isSceneAnimating()) {
            m_graphics->updateChipStacks(true);
            if (m_scene)
                m_scene->refresh(false);
        }
        return;
    }
    if (which != goConvertTableFundsToBB || !changed)
        return;
    // The helper formats the bets and pots the graphics data and the scene draw; the window's
    // own copy alone would turn only the stacks, and those only at the next step.
    if (m_helper)
        m_helper->convertFundsToBB = value;
    // Every amount text changes: the form is built again, and the drawn state drawn into its
    // new graphics data, which start blank, so that the amounts show now and not at the next
    // step.
    if (isCreated() && m_scene)
        postTask(
            [this] {
                onLocaleChanged();
                // The task runs later, when the helper or graphics data may be gone, so both are
                // checked again.
                if (m_helper && m_graphics)
                    m_seats->parseGraphicData(true);
            },
            true);
}

void CTableDialogBase::setFrameColour(std::uint32_t colour) {
    // Kept for the scene a rebuilt form makes.
    m_frameColour = colour;
    if (m_scene)
        m_scene->setColoredFrameColor(colour);
}

// ---- timers ------------------------------------------------------------------------------

void CTableDialogBase::onTimer(scl::CTimer* timer) {
    if (!timer)
        return;
    guarded("onTimer", [&] {
        // The walk is asked first, then the notices; whichever returns true has used the tick up.
        // Ids that nobody here knows go to the base class.
        if (m_walk->onTimer(timer->id()) || m_notices->onTimer(timer->id()))
            return;
        switch (timer->id()) {
            case kPauseTimer:
                m_labels->onPauseTick();
                break;
            case kMoveClockTimer:
                m_moveClock->onTick();
                break;
            case kMoveClockSmoothTimer:
                m_moveClock->onSmoothTick();
                break;
            default:
                CWidgetZevazDialog::onTimer(timer);
                break;
        }
    });
}

void CTableDialogBase::beforeWindowStateChange() {
    CWidgetZevazDialog::beforeWindowStateChange();
    m_moveClock->onWindowStateChanged();
}

}  // namespace Zevaz::gui
