#include "table/window/TableDialogBase.h"

#include <algorithm>

#include <QApplication>
#include <QCursor>
#include <QGraphicsView>
#include <QMainWindow>
#include <QPointer>
#include <QScopedValueRollback>
#include <QWidget>

#include "app/manager/AppManager.h"
#include "base/logging/Logger.h"
#include "base/system/SteadyClock.h"
#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"
#include "dialogs/avatars/Avatars.h"
#include "dialogs/utils/WidgetGeometry.h"
#include "game/events/AnimationEvent.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/rules/GameParameters.h"
#include "game/seats/Seat.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/PlayerRecords.h"
#include "services/avatars/AvatarDownloader.h"
#include "services/notes/PlayerNotes.h"
#include "services/settings/AppSettings.h"
#include "skins/managers/SkinsManagers.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/graphics/TableGraphicsLoader.h"
#include "table/scene/TableGraphicsScene.h"
#include "table/window/TableWindowTexts.h"

namespace Zevaz::gui {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Client.TableBase");

constexpr std::uint32_t kLeaveButtonStyle = 10;
// Three times the longest server pause a batch may play.
constexpr std::int64_t kHeldWalkLoggedMs = 3 * CTableGraphicsSceneBase::kMaxPauseMs;
constexpr int kWinHighlightMs = 4000;
constexpr int kWinSound = 5;
// A player action's sound is this plus the action code.
constexpr int kFirstActionSound = 12;
// Posted by the sound options when the player's sounds changed.
constexpr std::int32_t kSoundSettingsChanged = 76;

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
        KEL_LOG_ERROR(s_log, where, ": unknown exception");
    }
}

}  // namespace

CTableDialogBase::CTableDialogBase(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                   CZevazDialogsHolder* registry, const CTableInfoPermanent& table)
    : CWidgetZevazDialog(model, pump, registry, true),
      m_table(table),
      m_orientation(std::make_unique<CTableOrientation>(orientationLinks())),
      m_leave(scl::IButton::create(kind(), this)),
      m_seats(std::make_unique<CTableSeatsBridge>(kind(), seatLinks())),
      m_labels(std::make_unique<CTableLabels>(kind(), this, labelLinks())) {
    m_moveClock = std::make_unique<CTableMoveClock>(moveClockLinks());
    m_table.tableId = table.tableId;
    m_avatars = std::make_unique<CTableSeatAvatars>(avatarLinks());
    m_sounds = std::make_unique<CTableSounds>(
        table.tableId, static_cast<char>(table.GT),
        CTableSounds::Links{[this] { return option(goSound); },
                            [this] { return isActiveWindow() && !m_drawingAtOnce; }});
    if (cc::CAppManager* manager = appManager()) {
        setOption(goConvertTableFundsToBB, manager->option(goConvertTableFundsToBB));
        setOption(goAnimation, manager->option(goAnimation));
        setOption(goSound, manager->option(goSound));
        setOption(goDisplayBetAmounts, manager->option(goDisplayBetAmounts));
        m_avatars->setBaseFolder(manager->appDataFolderPath());
    }
}

CTableDialogBase::~CTableDialogBase() {
    if (cc::CAppManager* manager = appManager())
        manager->rememberClosedWindow(
            cc::makeTableDialogKey(cc::isFastFoldTable(m_table), m_table.tableId, false, m_entry),
            steadyNowMs());
    killAllTimers();
    if (m_scene && m_scene->view())
        m_scene->view()->setParent(nullptr);
    m_scene.reset();
    m_avatars->drop();
    m_graphics.reset();
    m_infoTip.reset();
    m_labels.reset();
    m_seats.reset();
    m_leave.reset();
    m_helper.reset();
}

CResLoader& CTableBanners::bannerLoader() const {
    return m_window.getResLoader();
}

CTableLabels::Links CTableDialogBase::labelLinks() {
    CTableLabels::Links links;
    links.texts = this;
    links.table = &m_table;
    links.gameData = [this] { return m_helper.get(); };
    links.graphics = [this] { return m_graphics.get(); };
    links.scene = [this] { return m_scene.get(); };
    links.currentGameType = [this] { return currentGameType(); };
    links.windowCaption = [this] { return updateWindowCaption(); };
    links.captionLevelText = [this](CStringUtf8& caption) { return captionLevelText(caption); };
    links.formatTableText = [this](const CStringUtf8& format, const CStringUtf8& first,
                                   const CStringUtf8& second) {
        return formatTableText(format, first, second);
    };
    links.checkClubPause = [this](const CClientGameStateBase& state, CStringUtf8& text) {
        return checkClubPause(state, text);
    };
    links.title = [this] {
        CStringUtf8 shown;
        getText(shown);
        return shown;
    };
    links.setTitle = [this](const CStringUtf8& title) { setText(title); };
    links.runPauseTimer = [this](bool on) {
        if (on)
            setTimer(kPauseTimer, 1000, true);
        else
            killTimer(kPauseTimer);
    };
    return links;
}

CTableSeatsBridge::Links CTableDialogBase::seatLinks() {
    CTableSeatsBridge::Links links;
    links.texts = this;
    links.table = &m_table;
    links.model = [this] { return dataModel(); };
    links.gameData = [this] { return m_helper.get(); };
    links.graphics = [this] { return m_graphics.get(); };
    links.scene = [this] { return m_scene.get(); };
    links.currentGameType = [this] { return currentGameType(); };
    links.seatActionsShown = [this] { return m_seatActionsShown; };
    links.amountsInBigBlinds = [this] { return option(goConvertTableFundsToBB); };
    links.colourLabelOf = [this](std::uint32_t player) -> scl::ColorWord {
        const cc::CAppManager* manager = appManager();
        const auto& labels = manager ? manager->playerColorLabels() : playerColorLabels();
        const auto found = labels.find(player);
        return found == labels.end() ? 0 : found->second;
    };
    links.updateSeatAmountText = [this](std::uint32_t seat, const CClientSeat& state,
                                        bool isClient) {
        updateSeatAmountText(seat, state, isClient);
    };
    links.parseGraphicData = [this](bool redraw) { parseGraphicData(redraw); };
    links.refreshSeatAvatars = [this](bool refresh) { refreshSeatAvatars(refresh); };
    links.extraHeight = [this] { return extraHeight(); };
    return links;
}

CTableSeatAvatars::Links CTableDialogBase::avatarLinks() {
    CTableSeatAvatars::Links links;
    links.loader = [this]() -> CResLoader& { return getResLoader(); };
    links.layoutPath = [this] { return getLayoutPath(); };
    links.table = &m_table;
    links.playerHidden = [this](std::uint32_t player) {
        if (const cc::CAppManager* manager = appManager())
            return manager->playerFlag(plHidePlayerAvatar, player);
        return playerFlag(plHidePlayerAvatar, player);
    };
    links.scaling = [this](bool on) {
        if (on)
            applyScaling();
        else
            getResLoader().clearScaling();
    };
    links.gameData = [this] { return m_helper.get(); };
    links.graphics = [this] { return m_graphics.get(); };
    links.scene = [this] { return m_scene.get(); };
    return links;
}

cc::CAppManager* CTableDialogBase::appManager() const {
    return dynamic_cast<cc::CAppManager*>(ownerHolder());
}

// ---- binding -----------------------------------------------------------------------------

std::unique_ptr<CGameDataHelperBase> CTableDialogBase::createGameDataHelper(
    const CTableInfoPermanent& table, std::uint32_t entry, bool replay) {
    return std::make_unique<CGameDataHelperBase>(tableRecordOf(table), static_cast<int>(entry),
                                                 dataModel(), replay);
}

void CTableDialogBase::openTable(const CTableInfoPermanent& table, std::uint32_t playerEntry,
                                 bool replay) {
    m_table = table;
    m_table.tableId = table.tableId;
    m_entry = playerEntry;
    m_replay = replay;
    m_helper = createGameDataHelper(m_table, playerEntry, replay);
    m_helper->convertFundsToBB = option(goConvertTableFundsToBB);
    if (m_graphics)
        m_graphics->gameData = m_helper.get();
    if (replay && ownerHolder()) {
        if (CTableDialogBase* live = findTableDialog(*ownerHolder(), cc::isFastFoldTable(m_table),
                                                     m_table.tableId, false, playerEntry)) {
            setOrientation(live->orientation());
            return;
        }
    }
    setOrientation(layoutOrientationFor(screenOrientation()));
}

bool CTableDialogBase::DeviceOrientationDidChange(int screen) {
    return m_orientation->onScreenTurned(screen);
}

CTableOrientation::Links CTableDialogBase::orientationLinks() {
    CTableOrientation::Links links;
    links.gameData = [this] { return m_helper.get(); };
    links.loader = [this]() -> CResLoader& { return getResLoader(); };
    links.inFront = [this] { return isCreated() && isActiveWindow(); };
    links.locked = [this] { return isTableOrientationLocked(); };
    links.orientation = [this] { return orientation(); };
    links.setOrientation = [this](int value) { setOrientation(value); };
    links.relayOut = [this] {
        QPointer<QObject> alive(windowObject());
        try {
            reloadLayout();
        } catch (const std::exception& e) {
            if (alive)
                unsetCursor();
            showErrorBox(getString(e.what()));
            if (alive)
                closeDialog(-1);
            return false;
        }
        return !alive.isNull();
    };
    links.waitCursor = [this](bool on) {
        if (on)
            setCursor(QCursor(Qt::WaitCursor));
        else
            unsetCursor();
    };
    links.remember = [this](int value) {
        if (cc::CAppManager* manager = appManager())
            manager->setOrientationCode(value);
    };
    links.fitViewNowAndLater = [this] {
        if (m_scene)
            m_scene->fitViewToWindow();
        postTask(
            [this] {
                if (m_scene)
                    m_scene->fitViewToWindow();
            },
            true);
    };
    return links;
}

void CTableDialogBase::formActivated(bool active, bool reason) {
    bool relaid = false;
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
    return dynamic_cast<CTableDialogBase*>(registry.findZevazDialog(
        cc::makeTableDialogKey(multiEntry, tableId, replay, entry), false));
}

// ---- the dialog --------------------------------------------------------------------------

CStringUtf8 CTableDialogBase::getDialogType() const {
    return cc::makeTableDialogKey(cc::isFastFoldTable(m_table), m_table.tableId, m_replay, m_entry);
}

CResLoader& CTableDialogBase::getResLoader() const {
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
    if (!m_helper)
        return "/table";
    return m_helper->getLayoutPath(getResLoader(), orientation(), nullptr);
}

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
    return getLayoutPath() + "/img[name=" + backgroundName() + "]";
}

CStringUtf8 CTableDialogBase::getCaption() const {
    return formatWithArg1(getString("dlg.table.tablegraphics.table-name"), getTableName(m_table));
}

CStringUtf8 CTableDialogBase::controlPath(const CStringUtf8& name, bool* underReplay) const {
    const CStringUtf8 separator = name.find("/") == 0 ? "" : "/";
    if (m_replay) {
        const CStringUtf8 path = getLayoutPath() + "/replay" + separator + name;
        if (getResLoader().hasNode(path)) {
            if (underReplay)
                *underReplay = true;
            return path;
        }
    }
    if (underReplay)
        *underReplay = false;
    return getLayoutPath() + separator + name;
}

void CTableDialogBase::loadLayout() {
    if (cc::CAppManager* manager = appManager()) {
        setOption(goConvertTableFundsToBB, manager->option(goConvertTableFundsToBB));
        setChineseLeavedCardsDisplayOption(manager->chineseLeavedCardsDisplayOption());
    }
    if (QWidget* widget = qtWidget())
        widget->setMouseTracking(true);
    if (!m_helper)
        openTable(m_table, m_entry, m_replay);
    if (!layOutOrClose([this] {
            CWidgetZevazDialog::loadLayout();
            updateTableLabels();
        }))
        return;
    stackSceneView();
    moveToNextStep(false);
    updateAllSeatAvatars();
    if (m_scene && !isSceneAnimating())
        m_scene->refresh(false);
}

void CTableDialogBase::createControls() {
    CResLoader& loader = getResLoader();
    const bool rebuild = m_graphics != nullptr;
    std::unique_ptr<CTableGraphicsDataBase> data = createTableGraphicsData();
    if (m_graphics) {
        data->copyStateFrom(*m_graphics);
        if (m_scene && m_scene->view())
            m_scene->view()->setParent(nullptr);
        m_scene.reset();
    }
    m_graphics = std::move(data);
    m_sounds->reloadFromSkin();
    m_avatars->rebuild(*m_graphics);
    const std::uint32_t id = m_table.tableId;
    CTableSkinsManager* tableSkin = tableSkinsManagers().getTableSkinsManager(id);
    CTableBackgroundSkinsManager* background = tableBackgroundSkinsManagers().getManager(id);
    CFeltSkinsManager* felt = feltSkinsManagers().getManager(id);
    CCardsSkinsManager* cards = cardsSkinsManagers().getManager(id);
    CCardBackSkinsManager* cardBack = cardBackSkinsManagers().getManager(id);
    if (!tableSkin || !background || !felt || !cards || !cardBack)
        throw kel::base::ELogicError("Table: the table skins are not loaded");
    scl::CScalingInfo scaling;
    CTableGraphicsLoader::load(*tableSkin, *background, *felt, *cards, *cardBack, *m_graphics,
                               getLayoutPath(), static_cast<int>(m_table.seats), backgroundName(),
                               scaling);
    m_graphics->setDisplayBetAmounts(option(goDisplayBetAmounts));
    m_graphics->updateChipStacks(true);
    if (auto* poker = dynamic_cast<CTableGraphicsData*>(m_graphics.get())) {
        poker->setChineseLeavedCardsDisplayOption(chineseLeavedCardsDisplayOption());
        poker->pocketCardsSortOrder = chinesePocketCardsSortOrder();
    }

    CWidgetZevazDialog::createControls();

    bool underReplay = false;
    const CStringUtf8 leavePath = controlPath("btnleave", &underReplay);
    loader.createButton(
        this, kLeaveButtonId, leavePath, kLeaveButtonStyle,
        getString(underReplay ? "dlg.table.btn-leave-table-replay" : "dlg.table.btn-leave-table"),
        m_leave.get());
    if (m_replay && !underReplay)
        m_leave->window().show(false);

    m_labels->createHandLabels(*this, loader, m_replay,
                               [this](const CStringUtf8& name, bool* underReplay) {
                                   return controlPath(name, underReplay);
                               });
    m_seats->createCombinationStatics(*this, loader, nodePath("/high_combination"),
                                      nodePath("/low_combination"),
                                      hasLowCombination(currentGameType()));
    m_labels->createPauseInfo(*this, loader, nodePath("/pause-info"));
    m_banners.createFirstBanner(*this, kFirstBannerId, nodePath("/banner_one"));
    m_banners.createSecondBanner(*this, kSecondBannerId, nodePath("/banner_two"));
    if (rebuild) {
        updateAllSeatAvatars();
        placeInfoTip();
    }
    m_finalTableShown = m_helper && m_helper->isFinalTournamentTable();
}

void CTableDialogBase::createBackground() {
    CWidgetZevazDialog::createBackground();
    m_scene = createTableGraphicsScene();
    if (QWidget* widget = qtWidget()) {
        m_scene->createView(widget);
        if (m_scene->view()) {
            m_scene->view()->setGeometry(0, extraHeight(), m_graphics->width(),
                                         m_graphics->height());
            m_scene->view()->show();
        }
        m_scene->fitViewToWindow();
    }
    m_scene->setColoredFrameColor(m_frameColour);
    connectSceneLookups();
    stackSceneView();
}

CStringUtf8 CTableDialogBase::playerNoteText(std::uint32_t player) const {
    const cc::CAppManager* manager = appManager();
    const cc::CPlayerNote* note = manager ? manager->findPlayerNote(player) : nullptr;
    return note ? note->note() : CStringUtf8();
}

void CTableDialogBase::connectSceneLookups() {
    // A chat line pops up over its author's seat only while the player wants pop-ups at all
    // and from that author.
    m_scene->setChatBalloonFilter([this](std::uint32_t player) {
        return !option(gui::goDisablePopUpChatMessages) &&
               !playerFlag(gui::plBlockPlayerChatMessages, player) &&
               !playerFlag(gui::plHidePlayerPopupChatMessages, player);
    });
    m_scene->setPlayerNoteLookup([this](std::uint32_t player) { return playerNoteText(player); });
    m_scene->setHideRakeAtTable([this] {
        const cdm::CClientDataModel* model = dataModel();
        return model && model->clientConfig().get(&CMiniConfigValues::HideRakeAtTable);
    });
}

// The scene draws the whole table: it lies above the form's background picture and below the
// controls.
void CTableDialogBase::stackSceneView() {
    if (!m_scene || !m_scene->view())
        return;
    m_scene->view()->lower();
    if (QWidget* background = backgroundWidget())
        background->lower();
    if (auto* main = qobject_cast<QMainWindow*>(qtObject()))
        if (QWidget* central = main->centralWidget())
            central->lower();
}

void CTableDialogBase::onResized(const scl::CSize& oldSize, const scl::CSize& newSize) {
    CWidgetZevazDialog::onResized(oldSize, newSize);
    guarded("onResized", [&] {
        if (!m_scene || !m_scene->view() || newSize.w <= 0 || newSize.h <= 0 || oldSize == newSize)
            return;
        m_scene->view()->setGeometry(0, extraHeight(), newSize.w, newSize.h - extraHeight());
        m_scene->fitViewToWindow();
        placeInfoTip();
    });
}

void CTableDialogBase::refresh() {
    CWidgetZevazDialog::refresh();
    updateTableLabels();
}

void CTableDialogBase::rebuildLayout(bool applyScaling) {
    const bool wasAnimating = isSceneAnimating();
    if (wasAnimating)
        stopAnimations(true);
    CWidgetZevazDialog::rebuildLayout(applyScaling);
    // The new form stands: a state it cannot draw is said in the log, as at every step.
    guarded("rebuildLayout", [&] {
        updateTableLabels();
        if (wasAnimating)
            moveToNextStep(false);
        else if (!m_helper || !updateSeatRotation(*m_helper->drawingState))
            parseGraphicData(true);
    });
}

bool CTableDialogBase::isSkinChangeRelevant(const cdm::CNotification& notification) {
    if (notification.kind() != kSkinChanged)
        return false;
    const std::int32_t kindOfSkin = notification.intParam();
    return kindOfSkin >= 2 && kindOfSkin <= 6 &&
           (notification.objectId() == 0 || notification.objectId() == m_table.tableId);
}

void CTableDialogBase::onClose(int code) {
    guarded("onClose", [&] {
        killTimer(kMoveClockTimer);
        killTimer(kMoveClockSmoothTimer);
        if (cc::CAppManager* manager = appManager()) {
            manager->setActionTableTime(m_table.tableId, 0);
            manager->setActionTable(m_table.tableId, false);
        }
        stopAnimations(true);
    });
    CWidgetZevazDialog::onClose(code);
}

void CTableDialogBase::destroyWindow() {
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
    if (button && button->window().controlId() == kLeaveButtonId)
        closeDialog(0);
}

// ---- notifications -------------------------------------------------------------------------

void CTableDialogBase::onNotification(const cdm::CNotification* notification) {
    if (!notification)
        return;
    QPointer<QObject> alive(windowObject());
    const bool hadWindow = alive != nullptr;
    guarded("onNotification", [&] {
        const std::uint32_t id = m_table.tableId;
        const bool ours = notification->objectId() == id;
        // Another window of the same table walks its own game: its notices are not ours.
        const bool ownGame = isOwnGameNotice(*notification);
        switch (notification->kind()) {
            case cdm::ntGameDealStarted:
            case cdm::ntGameShowDownStarted:
                if (ownGame)
                    updateHandNumberTexts();
                break;
            case cdm::ntGameWaitStarted:
                if (ownGame)
                    onGameWaitStarted();
                break;
            case cdm::ntTableUpdated:
                if (ours)
                    onTableUpdated();
                break;
            case cdm::ntTablesListUpdated: {
                const std::uint32_t object = notification->objectId();
                if ((object != 0 && object == m_table.tour) ||
                    (object == 0 && notification->intParam() == m_table.GT))
                    onTableUpdated();
                break;
            }
            case cdm::ntGameAvatarChanged:
                if (ownGame)
                    m_avatars->onGameAvatarChanged(*notification);
                break;
            case cc::kAvatarAvailable:
                m_avatars->onAvatarReady(*notification);
                break;
            case cc::kAvatarNotAvailable:
                m_avatars->onAvatarNotLoaded(*notification);
                break;
            case cdm::ntTournamentEntryStatusUpdated:
                if (notification->objectId() == m_table.tour && m_helper &&
                    m_helper->isFinalTournamentTable() != m_finalTableShown) {
                    m_finalTableShown = !m_finalTableShown;
                    reloadTableBackground();
                }
                break;
            case cdm::ntPlayersAwaitingRebuy:
                if (ours)
                    onPlayersAwaitingRebuy();
                break;
            case kSoundSettingsChanged:
                m_sounds->reloadCustomSettings();
                break;
            default:
                break;
        }
    });
    if (hadWindow && !alive)
        return;  // the window went during the handling
    // Another table's (or entry's) moves change nothing here: every open table heard each of
    // them and drew itself again for nothing.
    if (isOtherTablesEvent(*notification))
        return;
    CWidgetZevazDialog::onNotification(notification);
}

bool CTableDialogBase::isOtherTablesEvent(const cdm::CNotification& notification) const {
    const CMessage* message = notification.reply();
    return notification.kind() == cdm::ntMessage && message &&
           message->typeId() == cdm::mtTableEvent && isOtherTablesEvent(*message);
}

bool CTableDialogBase::isOtherTablesEvent(const CMessage& tableEvent) const {
    const CTableEvent& event = tableEvent.get(keys::TableEvent::event);
    return event.tableId != m_table.tableId || event.playerEntryIdx != m_entry;
}

void CTableDialogBase::onPlayersAwaitingRebuy() {
    // The seats' rebuy marks count down on the timer; it runs only while one of the players
    // drawn here is still deciding, with the same rule as the mark itself.
    bool waiting = false;
    if (m_helper && m_helper->drawingState) {
        const std::size_t seats = m_helper->drawingState->seats.size();
        for (std::size_t seat = 0; seat < seats && !waiting; ++seat)
            waiting = m_helper->drawingState->seats[seat].isOccupied() &&
                      m_helper->rebuyWaitLeftMs(static_cast<std::uint32_t>(seat)) >= 0;
    }
    if (waiting)
        setTimer(kAwaitingRebuyTimer, 500, true);
    else
        killTimer(kAwaitingRebuyTimer);
}

void CTableDialogBase::onTableUpdated() {
    if (!dataModel() || !m_helper)
        return;
    const CTableInfoPermanent record =
        dataModel()->tablesStore().getTablePermanentInfo(m_table.tableId);
    if (record.tableId == m_table.tableId && record.tableId != 0 && !m_replay) {
        m_helper->updateTableInfo(tableRecordOf(record));
        m_table = record;
        m_table.tableId = record.tableId;
    }
    updateTableLabels();
    if (!isSceneAnimating())
        parseGraphicData(true);
}

// ---- the walk ----------------------------------------------------------------------------

bool CTableDialogBase::isSceneAnimating() const {
    return m_scene && m_scene->isAnimating();
}

void CTableDialogBase::moveToNextStep(bool force) {
    if (!m_helper)
        return;
    // A batch runs at most a server pause and a few short moves: one that holds the walk far
    // longer never reported its end, and the table stops following the room. Said once in the
    // log, which is all there is to tell it by afterwards.
    const std::int64_t heldMs = m_scene ? m_scene->animatingForMs() : 0;
    if (heldMs > kHeldWalkLoggedMs && !m_heldWalkLogged) {
        m_heldWalkLogged = true;
        KEL_LOG_WARN(s_log, "moveToNextStep: the walk of table ", m_table.tableId, " has waited ",
                     heldMs, " ms for the end of an animation batch");
    } else if (heldMs == 0) {
        m_heldWalkLogged = false;
    }
    // Behind the room the batch in flight is cut short (its end state applied), and the walk
    // draws what waits at once.
    if (isSceneAnimating() && isBehindTheRoom())
        stopAnimations(false);
    guarded("moveToNextStep", [&] { gui::moveToNextStep(*m_helper, *this, force); });
}

bool CTableDialogBase::isBehindTheRoom() const {
    return m_helper && !m_replay && m_helper->isBehindTheRoom(newestGameKey());
}

std::uint32_t CTableDialogBase::newestGameKey() const {
    if (!dataModel())
        return 0;
    return dataModel()->tablesStore().findGameKey(m_table.tableId, m_entry, false);
}

void CTableDialogBase::onAnimationGroupFinished(CTableGraphicsSceneBase* scene) {
    if (scene != m_scene.get() || !m_helper)
        return;
    QPointer<QObject> alive(windowObject());
    guarded("onAnimationGroupFinished", [&] {
        m_helper->showStepAfterState();
        parseGraphicData(true);
        moveToNextStep(false);
    });
    if (alive)
        guarded("refresh", [&] { IZevazDialog::refresh(); });
}

void CTableDialogBase::stopAnimations(bool clearSeatActions) {
    bool changed = false;
    if (m_scene && m_scene->isAnimating()) {
        m_scene->stopAnimation();
        changed = true;
    }
    if (clearSeatActions) {
        changed |= m_seatActionsShown;
        killTimer(kSeatActionsTimer);
        m_seatActionsShown = false;
    }
    if (m_helper && m_helper->showingEventState)
        m_helper->showStepAfterState();
    if (changed && m_scene && m_graphics) {
        parseGraphicData(true);
        onDrawingGameStateChanged(false);
    }
}

bool CTableDialogBase::handleInstantEvent(const CClientGameStateBase& /*state*/,
                                          const CAnimationEvent& event) {
    switch (event.type) {
        case anim::kPlayerWin:
            if (m_graphics && event.seatIdx < static_cast<std::uint32_t>(m_graphics->seatCount()))
                m_graphics->setWinningCombinationSeat(static_cast<int>(event.seatIdx), true);
            if (m_helper->isClientSeat(event.seatIdx)) {
                m_helper->clientWon = true;
                setTimer(kWinHighlightTimer, kWinHighlightMs, true);
                if (isSoundOn())
                    playTableSound(kWinSound);
            }
            return false;
        case anim::kHighlightSeat:
        case anim::kMarkSeat:
            markSeats(event);
            return true;
        case anim::kChangeBet:
        case anim::kChangeAnte:
        case anim::kPlayerShowCards:
            return true;
        default:
            return false;
    }
}

void CTableDialogBase::prepareAnimation(const CAnimationEvent& event) {
    const CClientGameStateBase& state = *m_helper->drawingState;
    if (!m_graphics || static_cast<int>(state.seats.size()) != m_graphics->seatCount()) {
        KEL_LOG_ERROR(s_log, "table ", m_table.tableId, ": an animation of the state not drawn");
        return;
    }
    // The state drawn may seat the player (the walk went on from his sit-down): the seats turn
    // before the animation is made, as it moves things between their places.
    updateSeatRotation(state);
    if (event.type == anim::kCardToWidow)
        clientCardsToWidow(event);
    // The cards' and chips' sounds go with their animations: with the Animation option off
    // they stay silent (the seats' action sounds still play).
    if (event.type == anim::kPlayerAction)
        onSeatActions(event);
    else if (isSoundOn() && option(goAnimation))
        playTableSound(animationSound(event.type));
    if (isAnimationEnabled() && m_scene && !m_drawingAtOnce)
        m_scene->playAnimations(event);
}

void CTableDialogBase::showEventAtOnce(const CAnimationEvent& event) {
    const QScopedValueRollback<bool> atOnce(m_drawingAtOnce, true);
    prepareAnimation(event);
}

void CTableDialogBase::onSeatActions(const CAnimationEvent& event) {
    if (showSeatActions(*m_helper, *this, event)) {
        setTimer(kSeatActionsTimer, kSeatActionTickMs, true);
        m_seatActionsShown = true;
        if (isSoundOn())
            playTableSound(kFirstActionSound + event.action);
    }
}

void CTableDialogBase::rebuildItems() {
    if (m_scene)
        m_scene->refresh(false);
}

void CTableDialogBase::onGameOrRoundStarted(bool newGame) {
    if (m_helper)
        clearSeatActionsForNewRound(*m_helper, *this, newGame, false);
}

void CTableDialogBase::onGameWaitStarted() {
    if (m_helper)
        clearSeatActionsForNewRound(*m_helper, *this, false, true);
}

void CTableDialogBase::onStepped() {
    if (!windowExists() || !m_helper)
        return;
    m_labels->clearPause();
    const CClientGameStateBase& state = *m_helper->drawingState;
    const std::int32_t pause = state.tablePauseType;
    const bool fastFoldBreak = cc::isFastFoldTable(m_table) && (pause == 'K' || pause == 'F');
    if (pause != 'N' && pause != 'x' && !fastFoldBreak) {
        showPauseInfo(state);
    } else if (m_table.club != 0 && state.clientIdx < state.seats.size()) {
        // A club player seated without chips (his seat not kept for him) waits for the club's
        // word on his buy-in: the label says so again after every step.
        const CClientSeat& seat = state.seats[state.clientIdx];
        if ((seat.flags & seat_flags::kReserved) == 0 && seat.stack <= 0)
            showPauseInfo(state);
    }
}

void CTableDialogBase::onDrawingGameStateChanged(bool newHand) {
    if (!m_helper || !m_graphics)
        return;
    if (newHand) {
        updateHandNumberTexts();
        updateAllSeatAvatars();
    }
    const CClientGameStateBase& state = *m_helper->drawingState;
    if (static_cast<int>(state.seats.size()) != m_graphics->seatCount()) {
        KEL_LOG_ERROR(s_log,
                      "onDrawingGameStateChanged: number of seats mismatch, re-create dialog!");
        if (!dataModel())
            return;
        const CTableInfoPermanent record =
            dataModel()->tablesStore().getTablePermanentInfo(m_table.tableId);
        if (record.tableId == m_table.tableId && record.tableId != 0) {
            openTable(record, m_entry, m_replay);
            postTask([this] { onLocaleChanged(); }, true);
        }
        return;
    }
    // The hand the player was dealt into: his cards of it stay known once his seat no longer
    // shows them (folded, or peeked at).
    if (state.clientIdx < state.seats.size() && !state.seatAt(state.clientIdx).cards.empty())
        m_helper->clientGameId = static_cast<int>(state.gameId);
    cc::CAppManager* manager = appManager();
    if (manager)
        manager->setActionTable(m_table.tableId,
                                isActiveWindow() && m_helper->isClientInCurrentHand(true));
    updateSeatRotation(state);
    if (m_moveClock->restart(state) && !isSceneAnimating() && m_scene)
        m_scene->refresh(false);
    if (state.activeIdx != kNoSeat && state.activeIdx < state.seats.size()) {
        if (m_helper->isClientSeat(state.activeIdx) && dataModel() &&
            dataModel()->isRequestPendingWith2(307, m_table.tableId, "tableId",
                                               static_cast<std::int32_t>(m_entry), "playerEntryIdx",
                                               2))
            return;  // the player's own action is on its way
        if (clearSeatAction(*m_helper, *this, state, state.activeIdx, true) &&
            !isSceneAnimating()) {
            redrawSeat(state.activeIdx);
            redrawSeatCards();
        }
    }
}

// ---- state to graphics -------------------------------------------------------------------

bool CTableDialogBase::isClientSeated() const {
    return m_helper && m_helper->drawingState->clientIdx != kNoSeat;
}

bool CTableDialogBase::isPlayerSittingOut() const {
    if (!isClientSeated())
        return false;
    const CClientGameStateBase& state = *m_helper->drawingState;
    return (state.clientSeat().flags & seat_flags::kSittingOut) != 0;
}

void CTableDialogBase::onMouseMove(const scl::CPoint& point, bool left, bool right) {
    CWidgetZevazDialog::onMouseMove(point, left, right);
    if (left || right || !m_helper)
        return;
    const std::uint32_t seat = seatAtPoint(point);
    if (seat != kNoSeat)
        onSeatHover(seat, point);
    else
        endOwnCardsPeek();
}

void CTableDialogBase::onMouseLeave() {
    CWidgetZevazDialog::onMouseLeave();
    endOwnCardsPeek();
}

void CTableDialogBase::endOwnCardsPeek() {
    if (!m_helper || !m_helper->peekPocketCards)
        return;
    m_helper->peekPocketCards = false;
    if (!isSceneAnimating())
        rebuildItems();
}

void CTableDialogBase::peekOwnCards(std::uint32_t seat) {
    if (!m_helper)
        return;
    const bool wanted =
        seat == m_helper->drawingState->clientIdx && m_helper->canPeekPocketCards(seat);
    if (wanted == m_helper->peekPocketCards)
        return;
    m_helper->peekPocketCards = wanted;
    if (!isSceneAnimating())
        rebuildItems();
}

void CTableDialogBase::setSeatRotation(std::int32_t rotation) {
    if (!m_graphics || !isClientSeated() || m_graphics->preferredClientPlace >= 0)
        return;
    const bool wasAnimating = isSceneAnimating();
    if (wasAnimating)
        stopAnimations(true);
    turnSeats(rotation);
    if (wasAnimating)
        moveToNextStep(false);
    else
        parseGraphicData(true);
    refreshSeatAvatars(true);
}

void CTableDialogBase::setChineseLeavedCardsDisplayOption(std::int32_t value) {
    CGameOptionsHolder::setChineseLeavedCardsDisplayOption(value);
    auto* data = dynamic_cast<CTableGraphicsData*>(m_graphics.get());
    if (!data)
        return;
    data->setChineseLeavedCardsDisplayOption(value);
    const std::int32_t letter = currentGameType();
    if (!isChineseGameType(letter) || letter == 'N' || isSceneAnimating())
        return;
    if (auto* scene = dynamic_cast<CTableGraphicsScene*>(m_scene.get()))
        scene->updateLeavedCards();
}

void CTableDialogBase::setOption(EGameOption which, bool value) {
    const bool changed = option(which) != value;
    CGameOptionsHolder::setOption(which, value);
    if (which == goDisplayBetAmounts && changed && m_graphics) {
        // The chips on the felt say it now, not only in the next table built.
        m_graphics->setDisplayBetAmounts(value);
        if (!isSceneAnimating()) {
            m_graphics->updateChipStacks(true);
            rebuildItems();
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
                if (m_helper && m_graphics)
                    parseGraphicData(true);
            },
            true);
}

void CTableDialogBase::setFrameColour(std::uint32_t colour) {
    // Kept for the scene a rebuilt form makes.
    m_frameColour = colour;
    if (m_scene)
        m_scene->setColoredFrameColor(colour);
}

bool CTableDialogBase::isSoundOn() const {
    return m_sounds->audible();
}

void CTableDialogBase::playTableSound(int sound) {
    m_sounds->play(sound);
}

// ---- timers ------------------------------------------------------------------------------

void CTableDialogBase::onTimer(scl::CTimer* timer) {
    if (!timer)
        return;
    guarded("onTimer", [&] {
        switch (timer->id()) {
            case kSeatActionsTimer:
                if (!m_helper || !ageSeatActions(*m_helper, *this)) {
                    killTimer(kSeatActionsTimer);
                    m_seatActionsShown = false;
                }
                break;
            case kPauseTimer:
                m_labels->onPauseTick();
                break;
            case kWinHighlightTimer:
                killTimer(kWinHighlightTimer);
                if (m_helper)
                    m_helper->clientWon = false;
                if (!isSceneAnimating() && m_scene)
                    m_scene->refresh(false);
                break;
            case kMoveClockTimer:
                m_moveClock->onTick();
                break;
            case kMoveClockSmoothTimer:
                m_moveClock->onSmoothTick();
                break;
            case kAwaitingRebuyTimer:
                if (!isSceneAnimating() && m_scene)
                    m_scene->refresh(false);
                break;
            default:
                CWidgetZevazDialog::onTimer(timer);
                break;
        }
    });
}

CTableMoveClock::Links CTableDialogBase::moveClockLinks() {
    CTableMoveClock::Links links;
    links.gameData = [this] { return m_helper.get(); };
    links.graphics = [this] { return m_graphics.get(); };
    links.scene = [this] { return m_scene.get(); };
    links.minimized = [this] { return isMinimized(); };
    links.runTimers = [this](bool on) {
        if (on) {
            setTimer(kMoveClockTimer, CTableMoveClock::kTickMs, true);
            setTimer(kMoveClockSmoothTimer, CTableMoveClock::kSmoothTickMs, true);
        } else {
            killTimer(kMoveClockTimer);
            killTimer(kMoveClockSmoothTimer);
        }
    };
    links.tellTimeLeft = [this](std::int32_t leftMs) {
        if (cc::CAppManager* manager = appManager())
            manager->setActionTableTime(m_table.tableId, leftMs);
    };
    links.stateChanged = [this] { onDrawingGameStateChanged(false); };
    links.timeExpired = [this] {
        onMoveTimeExpired();
        return windowExists();
    };
    links.redrawSeat = [this](std::uint32_t seat) { redrawSeat(seat); };
    return links;
}

void CTableDialogBase::beforeWindowStateChange() {
    CWidgetZevazDialog::beforeWindowStateChange();
    m_moveClock->onWindowStateChanged();
}

bool CTableDialogBase::isOwnGameNotice(const cdm::CNotification& notification) const {
    return notification.objectId() == m_table.tableId && m_helper &&
           (notification.requester() == nullptr ||
            notification.requester() == &m_helper->historyCursor);
}

void CTableDialogBase::reloadTableBackground() {
    // The final table has a background of its own: the picture is read again under the
    // window's scaling, then the scene composes it.
    if (m_graphics) {
        setScaling(true);
        auto& loader = getResLoader();
        const auto node = loader.findNode(getBackgroundImagePath());
        if (!node.isNull())
            loader.loadImageFile(node, *m_graphics);
        setScaling(false);
    }
    if (m_scene)
        m_scene->reloadBackground();
}

// ---- the disconnection tip ---------------------------------------------------------------

void CTableDialogBase::showDisconnectedOverlay(const CStringUtf8& text) {
    if (!windowExists())
        return;
    if (m_infoTip)
        hideDisconnectedOverlay();
    m_infoTip = scl::IInfoTip::create(kind());
    if (!m_infoTip)
        return;
    // In the table's own notice font, the pause texts', on the skin's panel when it gives one:
    // the player must not miss that his table no longer follows the room.
    scl::CFontInfo font;
    if (m_labels->pauseInfo().window().isCreated())
        font = m_labels->pauseInfo().window().font();
    const CStringUtf8 node = nodePath("/pause-info");
    CStringUtf8 background, frame;
    const CResLoader& loader = getResLoader();
    if (loader.getAttributeIfPresent(node, "tip-color", background) &&
        loader.getAttributeIfPresent(node, "tip-frame-color", frame))
        m_infoTip->setLook({skinColorFromString(background), skinColorFromString(frame)});
    m_infoTip->createControl(this, scl::CPosition(0, 0, 0, 0), text, font, 0, kInfoTipId);
    placeInfoTip();
}

void CTableDialogBase::hideDisconnectedOverlay() {
    m_infoTip.reset();
}

void CTableDialogBase::placeInfoTip() {
    auto* tip = dynamic_cast<scl::IWindow*>(m_infoTip.get());
    if (!tip || !tip->isCreated() || !m_graphics)
        return;
    const scl::CPosition rect = tip->getFrameRect();
    const scl::CImageWithPoint& table = m_graphics->tableImage;
    // Under the middle of the drawn table.
    const scl::CPoint middle =
        windowPointOf(table.x + table.width() / 2.0, table.y + table.height() / 2.0);
    tip->setRect(scl::CPosition(middle.x - rect.w / 2, middle.y, rect.w, rect.h));
    tip->show(true);
}

}  // namespace Zevaz::gui
