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
#include "protocol/records/TableInfo.h"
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
constexpr std::uint32_t kHyperLinkStyle = 66;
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

CStringUtf8 withoutLineFeeds(CStringUtf8 text) {
    std::string out = text.c_str();
    for (char& c : out)
        if (c == '\n' || c == '\r')
            c = ' ';
    return out.c_str();
}

CStringUtf8 trimmedBlanks(const CStringUtf8& text) {
    const std::string all = text.c_str();
    const std::size_t first = all.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return all.substr(first, all.find_last_not_of(' ') - first + 1).c_str();
}

scl::IWindow& windowOf(scl::IStatic& control) {
    return control.window();
}
scl::IWindow& windowOf(scl::IHyperLink& control) {
    return control.linkWindow();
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
      m_leave(scl::IButton::create(kind(), this)),
      m_highCombination(scl::IStatic::create(kind())),
      m_lowCombination(scl::IStatic::create(kind())),
      m_currentHand(scl::IStatic::create(kind())),
      m_currentHandValue(scl::IStatic::create(kind())),
      m_previousHand(scl::IHyperLink::create(kind(), this)),
      m_previousHandValue(scl::IHyperLink::create(kind(), this)),
      m_tableIdLabel(scl::IStatic::create(kind())),
      m_pauseInfo(scl::IStatic::create(kind())) {
    m_table.tableId = table.tableId;
    if (cc::CAppManager* manager = appManager()) {
        setOption(goConvertTableFundsToBB, manager->option(goConvertTableFundsToBB));
        setOption(goAnimation, manager->option(goAnimation));
        setOption(goSound, manager->option(goSound));
        setOption(goDisplayBetAmounts, manager->option(goDisplayBetAmounts));
        m_avatarBase = manager->appDataFolderPath();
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
    m_avatars.reset();
    m_graphics.reset();
    m_infoTip.reset();
    m_pauseInfo.reset();
    m_tableIdLabel.reset();
    m_previousHandValue.reset();
    m_previousHand.reset();
    m_currentHandValue.reset();
    m_currentHand.reset();
    m_lowCombination.reset();
    m_highCombination.reset();
    m_leave.reset();
    m_helper.reset();
}

CResLoader& CTableBanners::bannerLoader() const {
    return m_window.getResLoader();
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

int CTableDialogBase::layoutOrientationFor(int screen) const {
    if (!m_helper)
        return 2;
    bool portrait = false;
    m_helper->getLayoutPath(getResLoader(), 1, &portrait);
    return portrait && screen == 1 ? 1 : 2;
}

bool CTableDialogBase::DeviceOrientationDidChange(int screen) {
    if (!isCreated() || !isActiveWindow() || isTableOrientationLocked())
        return false;
    const int wanted = layoutOrientationFor(screen);
    if (wanted == orientation())
        return false;
    QPointer<QObject> alive(windowObject());
    setCursor(QCursor(Qt::WaitCursor));
    setOrientation(wanted);
    try {
        reloadLayout();
    } catch (const std::exception& e) {
        if (alive)
            unsetCursor();
        showErrorBox(getString(e.what()));
        if (alive)
            closeDialog(-1);
        return true;
    }
    if (!alive)
        return true;
    if (cc::CAppManager* manager = appManager())
        manager->setOrientationCode(wanted);
    unsetCursor();
    if (m_scene)
        m_scene->fitViewToWindow();
    postTask(
        [this] {
            if (m_scene)
                m_scene->fitViewToWindow();
        },
        true);
    return true;
}

void CTableDialogBase::formActivated(bool active, bool reason) {
    bool relaid = false;
    guarded("formActivated", [&] {
        if (active && orientation() != 0 && !isTableOrientationLocked() &&
            screenOrientation() != orientation())
            relaid = DeviceOrientationDidChange(screenOrientation());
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
    m_avatars = std::make_unique<CSeatAvatars>(*m_graphics, static_cast<ISeatAvatarHost&>(*this));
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

    const auto label = [&](const char* name, int controlId, std::uint32_t style, auto& control,
                           auto create) {
        bool found = false;
        const CStringUtf8 path = controlPath(name, &found);
        (loader.*create)(this, controlId, path, style, CStringUtf8(), control.get());
        if (m_replay && !found)
            windowOf(*control).setControlTag("H");
    };
    label("lblcurhand", kCurrentHandId, scl::kFlagHidden, m_currentHand, &CResLoader::createStatic);
    label("lblprevhand", kPreviousHandId, kHyperLinkStyle, m_previousHand,
          &CResLoader::createHyperLink);
    // The value labels are optional in a skin.
    guarded("lblcurhandval", [&] {
        label("lblcurhandval", kCurrentHandValueId, scl::kFlagHidden, m_currentHandValue,
              &CResLoader::createStatic);
    });
    guarded("lblprevhandval", [&] {
        label("lblprevhandval", kPreviousHandValueId, kHyperLinkStyle, m_previousHandValue,
              &CResLoader::createHyperLink);
    });
    if (m_helper && m_helper->drawingState->gameId != 0)
        updateHandNumberTexts();
    const CStringUtf8 tableIdPath = controlPath("lblcurtableid", nullptr);
    if (loader.hasNode(tableIdPath))
        loader.createStatic(this, -1, tableIdPath, scl::kFlagHidden, CStringUtf8(),
                            m_tableIdLabel.get());
    else if (m_tableIdLabel->window().isCreated())
        m_tableIdLabel->window().destroyWindow();
    loader.createStatic(this, kHighCombinationId, nodePath("/high_combination"), scl::kFlagHidden,
                        CStringUtf8(), m_highCombination.get());
    if (hasLowCombination(currentGameType()))
        guarded("low_combination", [&] {
            loader.createStatic(this, kLowCombinationId, nodePath("/low_combination"),
                                scl::kFlagHidden, CStringUtf8(), m_lowCombination.get());
        });
    loader.createStatic(this, -1, nodePath("/pause-info"), scl::kFlagHidden, CStringUtf8(),
                        m_pauseInfo.get());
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
    m_avatars.reset();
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
                if (ownGame && m_avatars)
                    m_avatars->onGameAvatarChanged(*notification);
                break;
            case cc::kAvatarAvailable:
                if (m_avatars)
                    m_avatars->onAvatarReady(*notification);
                break;
            case cc::kAvatarNotAvailable:
                if (m_avatars)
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
                // The player changed his sounds in the options: a provider not yet made
                // reads them when first needed.
                if (m_sounds)
                    m_sounds->loadCustomSettings();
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

// The event's seat with its value, then the (seat, value) pairs of its extra list: a value
// other than 0 sets the seat's highlight (or mark), 0 takes it away. The marks belong to the
// place the seat is drawn at; a seat the table does not have is passed over.
void CTableDialogBase::markSeats(const CAnimationEvent& event) {
    if (!m_graphics)
        return;
    const bool highlight = event.type == anim::kHighlightSeat;
    const auto mark = [&](std::int64_t seat, std::int64_t value) {
        if (seat < 0 || seat >= m_graphics->seatCount() ||
            static_cast<std::size_t>(m_graphics->seatToPlace(static_cast<int>(seat))) >=
                m_graphics->seats.size())
            return;
        CSeatGraphicsData& record = m_graphics->seatRecord(static_cast<int>(seat));
        (highlight ? record.animationMarkA : record.animationMarkB) = value != 0;
    };
    mark(event.seatIdx, event.action);
    for (std::size_t i = 0; i + 1 < event.extraValues.size(); i += 2)
        mark(event.extraValues[i], event.extraValues[i + 1]);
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

// The event's (seat, card index) and then the pairs of its extra list take cards from the
// seats one after the other, each index counted in what the seat still holds; the client's
// cards among them go to the graphics data.
void CTableDialogBase::clientCardsToWidow(const CAnimationEvent& event) {
    const std::uint32_t client = m_helper->drawingState->clientIdx;
    const CGameStatePtr start = m_helper->step.stateBefore;
    if (!m_graphics || client == kNoSeat || !start || client >= start->seats.size())
        return;
    std::vector<CardCode> held = start->seats[client].cards.cards();
    const auto take = [&](std::int64_t seat, std::int64_t index) {
        if (seat != static_cast<std::int64_t>(client) || index < 0 ||
            static_cast<std::uint64_t>(index) >= held.size())
            return;
        const auto at = held.begin() + static_cast<std::ptrdiff_t>(index);
        m_graphics->clientCardToWidow(*at);
        held.erase(at);
    };
    take(event.seatIdx, event.action);
    for (std::size_t i = 0; i + 1 < event.extraValues.size(); i += 2)
        take(event.extraValues[i], event.extraValues[i + 1]);
}

void CTableDialogBase::onSeatActions(const CAnimationEvent& event) {
    if (showSeatActions(*m_helper, *this, event)) {
        setTimer(kSeatActionsTimer, kSeatActionTickMs, true);
        m_seatActionsShown = true;
        if (isSoundOn())
            playTableSound(kFirstActionSound + event.action);
    }
}

void CTableDialogBase::showSeatAction(std::uint32_t seat, std::int32_t action) {
    if (!m_graphics || static_cast<int>(seat) >= m_graphics->seatCount())
        return;
    const CStringUtf8 text = action == 0 ? CStringUtf8() : gui::playerActionName(*this, action);
    m_graphics->setSeatAction(static_cast<int>(seat), action, text);
}

void CTableDialogBase::showSeatName(std::uint32_t seat, bool shown) {
    if (!m_graphics || static_cast<int>(seat) >= m_graphics->seatCount() || !m_helper)
        return;
    const CClientGameStateBase& state = *m_helper->drawingState;
    CStringUtf8 name;
    if (shown && seat < state.seats.size() && state.seats[seat].isOccupied())
        name = seatDisplayName(state.seats[seat]);
    m_graphics->setSeatNickText(static_cast<int>(seat), name);
}

void CTableDialogBase::redrawSeat(std::uint32_t seat) {
    if (m_scene && static_cast<int>(seat) < m_graphics->seatCount())
        m_scene->updateSeat(static_cast<int>(seat), true);
}

void CTableDialogBase::redrawSeatCards() {
    if (!m_scene || !m_graphics)
        return;
    for (int seat = 0; seat < m_graphics->seatCount(); ++seat)
        m_scene->updateSeatCards(seat, true);
}

void CTableDialogBase::redrawClientCards() {
    if (!m_scene || !m_helper || isSceneAnimating())
        return;
    const std::uint32_t seat = m_helper->drawingState->clientIdx;
    if (seat < m_helper->drawingState->seats.size() &&
        static_cast<int>(seat) < m_graphics->seatCount())
        m_scene->updateSeatCards(static_cast<int>(seat), false);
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
    killTimer(kPauseTimer);
    m_helper->clearPause();
    if (m_pauseInfo->window().isCreated()) {
        m_pauseInfo->window().show(false);
        m_pauseInfo->window().setText(CStringUtf8());
    }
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
    killTimer(kMoveClockTimer);
    killTimer(kMoveClockSmoothTimer);
    if (manager)
        manager->setActionTableTime(m_table.tableId, 0);
    // The move clock starts from the drawn state's seconds left while a hand is dealt or
    // shown down, within the seat's own limit, counted from when the room sent them; otherwise
    // nobody has move time.
    const std::int64_t moveMs =
        state.tableState == 1 || state.tableState == 2
            ? std::min<std::int64_t>(static_cast<std::int64_t>(state.secRemains) * 1000,
                                     m_helper->moveTimeMs())
            : 0;
    // A held clock keeps the time it showed: a state drawn meanwhile is older than the pause.
    const bool held = m_helper->moveClockHeld;
    if (!held) {
        m_helper->timeTotalMs = m_helper->timeLeftMs = moveMs > 0 ? static_cast<int>(moveMs) : 0;
        if (moveMs > 0)
            m_helper->restartMoveTimerFrom(state.receivedSteady);
    }
    const bool wasBlinking = m_graphics->activeSeatBlinkOn;
    if (!held && state.activeIdx != kNoSeat && m_helper->remainingMoveTimeMs(state.activeIdx) > 0) {
        m_graphics->activeSeatBlinkOn = true;
        setTimer(kMoveClockTimer, 500, true);
        setTimer(kMoveClockSmoothTimer, 50, true);
    } else {
        m_graphics->activeSeatBlinkOn = false;
    }
    if (wasBlinking != m_graphics->activeSeatBlinkOn && !isSceneAnimating() && m_scene)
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

CStringUtf8 CTableDialogBase::seatDisplayName(const CClientSeat& seat) const {
    // A display name shows only where the client shows display names at all, as in the scene's
    // tips and the lobby.
    const cdm::CClientDataModel* model = dataModel();
    return withoutLineFeeds(model ? utils::selectLayoutVariant(*model, seat.nk, seat.dn) : seat.nk);
}

scl::ColorWord CTableDialogBase::seatColourLabel(const CClientSeat& seat, bool isClient) const {
    if (!seat.isOccupied() || isClient)
        return 0;
    const cc::CAppManager* manager = appManager();
    const auto& labels = manager ? manager->playerColorLabels() : playerColorLabels();
    const auto found = labels.find(seat.id);
    return found == labels.end() ? 0 : found->second;
}

bool CTableDialogBase::isClientSeated() const {
    return m_helper && m_helper->drawingState->clientIdx != kNoSeat;
}

bool CTableDialogBase::isPlayerSittingOut() const {
    if (!isClientSeated())
        return false;
    const CClientGameStateBase& state = *m_helper->drawingState;
    return (state.clientSeat().flags & seat_flags::kSittingOut) != 0;
}

void CTableDialogBase::parseGraphicData(bool redraw) {
    if (!m_helper || !m_graphics)
        return;
    const CClientGameStateBase& state = *m_helper->drawingState;
    const int seats = static_cast<int>(state.seats.size());
    if (seats != m_graphics->seatCount()) {
        KEL_LOG_ERROR(s_log, "table ", m_table.tableId, ": a state of ", seats, " seats not drawn");
        return;
    }
    m_graphics->updateChipStacks(false);
    const CClientGameStateBase& end =
        m_helper->step.stateAfter ? *m_helper->step.stateAfter : state;
    m_graphics->setPotValue(
        shownStepPot(m_helper->step.event.type, m_helper->step.stateBefore.get(), end,
                     m_helper->showingEventState, m_table.tour == 0, currentGameType()));
    // The results state holds no pots: who won what is read from the hand's history, once for
    // each place of the cursor.
    if (end.tableState != 3) {
        m_graphics->resultWins.clear();
        m_resultWinsAt = {};
    } else if (m_resultWinsAt.gameKey != m_helper->historyCursor.gameKey ||
               m_resultWinsAt.stateIndex != m_helper->historyCursor.stateIndex ||
               m_resultWinsAt.eventIndex != m_helper->historyCursor.eventIndex) {
        m_graphics->resultWins = m_helper->resultWins();
        m_resultWinsAt = m_helper->historyCursor;
    }
    const int occupied = static_cast<int>(occupiedSeatCount(state));
    std::int64_t divisor = 0;
    bool noCount = false;
    if (m_table.tour != 0) {
        const CTournamentLevelInfo& level = m_helper->levelInfo;
        divisor = tournamentBigBlindDivisor(level.smallBlind, level.bigBlind, level.ante, occupied);
    } else {
        divisor = m_helper->currentBigBlind();
        noCount = (m_table.tableFlags & table_flags::kAnteOnly) != 0 || currentGameType() == 'K';
    }
    // At a Chinese hand's results the plates name whose hand lies under them: the last "Play"
    // would hide the nick while the results are read.
    const bool chineseResults =
        isChineseGameType(currentGameType()) && (state.tableState == 2 || state.tableState == 3);
    for (int i = 0; i < seats; ++i) {
        const CClientSeat& seat = state.seats[static_cast<std::size_t>(i)];
        const auto index = static_cast<std::uint32_t>(i);
        const bool isClient = state.clientIdx == index;
        const std::pair<int, int>& action =
            static_cast<std::size_t>(i) < m_helper->seatActionMarks.size()
                ? m_helper->seatActionMarks[static_cast<std::size_t>(i)]
                : std::pair<int, int>{0, 0};
        const bool showsAction = action.first != 0 && action.first != 26 && !chineseResults;
        m_graphics->setSeatNickText(
            i, seat.isOccupied() && !showsAction ? seatDisplayName(seat) : CStringUtf8());
        const int place = m_graphics->seatToPlace(i);
        CStringUtf8 count;
        if (seat.isOccupied() && !isClient)
            count = noCount ? CStringUtf8("-") : bigBlindCountText(seat.stack, divisor);
        m_graphics->setSeatInfoText(5, place, count);
        if ((m_table.tableFlags & table_flags::kAnonymous) == 0)
            m_graphics->updateSeatFrame(i, seatColourLabel(seat, isClient));
        updateSeatAmountText(index, seat, isClient);
        CStringUtf8 status;
        bool clearAction = false;
        if ((seat.flags & seat_flags::kConnectionGone) == seat_flags::kConnectionGone) {
            status =
                getString(m_table.tour != 0 ? "dlg.table.tablegraphics.player.sitting-out-text"
                                            : "dlg.table.tablegraphics.player.disconnected-text");
            clearAction = true;
        } else if (seat.flags & seat_flags::kSittingOut) {
            status = getString("dlg.table.tablegraphics.player.sitting-out-text");
            clearAction = true;
        } else if (seat.flags & seat_flags::kAsksParticipation) {
            status = getString((seat.flags & seat_flags::kReadyToPlay)
                                   ? "dlg.table.tablegraphics.player.ready-to-play"
                                   : "dlg.table.tablegraphics.player.not-ready-to-play");
        } else {
            clearAction = !(m_seatActionsShown && showsAction && state.activeIdx != index);
        }
        clearAction = clearAction || chineseResults;
        if (!seat.isOccupied())
            status.clear();
        if (clearAction) {
            if (static_cast<std::size_t>(i) < m_helper->seatActionMarks.size())
                m_helper->seatActionMarks[static_cast<std::size_t>(i)] = {0, 0};
            showSeatAction(index, 0);
            showSeatName(index, true);
        }
        m_graphics->setSeatSittingOutText(i, status);
    }
    CStringUtf8 high;
    CStringUtf8 low;
    m_helper->getCombinationTexts(high, low);
    const auto showCombination = [](scl::IStatic& control, const CStringUtf8& text) {
        if (!control.window().isCreated())
            return;
        CStringUtf8 shown;
        control.window().getText(shown);
        if (shown != text || (!text.isEmpty() && control.window().isHidden()))
            control.window().setText(text);
        control.window().show(!text.isEmpty());
    };
    CStringUtf8 highText = high;
    if (!low.isEmpty() && !m_lowCombination->window().isCreated()) {
        if (high.isEmpty())
            highText = low;
        else if (hasString("dlg.table.tablegraphics.high-low-combination"))
            highText =
                formatWithArg1(getString("dlg.table.tablegraphics.high-low-combination"), low);
        else
            highText = high + " / " + low;
    }
    showCombination(*m_highCombination, highText);
    showCombination(*m_lowCombination, low);
    if (redraw && m_scene)
        m_scene->refresh(false);
}

void CTableDialogBase::updateSeatAmountText(std::uint32_t seat, const CClientSeat& state,
                                            bool /*isClient*/) {
    const int index = static_cast<int>(seat);
    // Colour 0 is the seat's own money style: the all-in and empty-stack colours last only
    // while their texts show.
    if (!state.isOccupied()) {
        m_graphics->setSeatStackColor(index, 0);
        m_graphics->setSeatStackText(index, CStringUtf8());
        // A player who has left takes his last action with him.
        if (m_helper && seat < m_helper->seatActionMarks.size() &&
            m_helper->seatActionMarks[seat].first != 0) {
            m_helper->seatActionMarks[seat] = {0, 0};
            showSeatAction(seat, 0);
        }
        return;
    }
    if (state.stack != 0) {
        m_graphics->setSeatStackColor(index, 0);
        m_graphics->setSeatStackText(
            index, formatTableAmount(state.stack, m_table, m_helper->currentBigBlind(), true,
                                     option(goConvertTableFundsToBB)));
        return;
    }
    if (!isChineseGameType(currentGameType()) && (state.flags & seat_flags::kDealt)) {
        m_graphics->setSeatStackText(index, m_graphics->allInText(*this));
        m_graphics->setSeatStackColor(index, m_graphics->allInTextColor);
    } else {
        m_graphics->setSeatStackText(index, m_graphics->noCashText(*this));
        m_graphics->setSeatStackColor(index, m_graphics->noCashTextColor);
    }
}

bool CTableDialogBase::updateSeatRotation(const CClientGameStateBase& state) {
    if (!m_graphics || m_graphics->preferredClientPlace < 0)
        return false;
    const int wanted = wantedSeatRotation(m_graphics->preferredClientPlace, state.clientIdx,
                                          m_graphics->seatRotation);
    if (wanted == m_graphics->seatRotation)
        return false;
    turnSeats(wanted);
    parseGraphicData(true);
    refreshSeatAvatars(true);
    return true;
}

void CTableDialogBase::turnSeats(int rotation) {
    if (!m_graphics || rotation == m_graphics->seatRotation)
        return;
    m_graphics->turnSeats(rotation);
    redrawChatBalloons();
}

void CTableDialogBase::redrawChatBalloons() {
    if (!m_scene || !m_graphics)
        return;
    for (int place = 0; place < static_cast<int>(m_graphics->seats.size()); ++place)
        m_scene->updateChatBalloon(place);
}

namespace {

// A point of the window in the scene's coordinates.
scl::CPoint scenePoint(const QGraphicsView& view, const scl::CPoint& point) {
    const QPointF mapped = view.mapToScene(view.mapFromParent(QPoint(point.x, point.y)));
    return scl::CPoint(static_cast<int>(mapped.x()), static_cast<int>(mapped.y()));
}

}  // namespace

scl::CPoint CTableDialogBase::tablePointOf(const scl::CPoint& point) const {
    if (const QGraphicsView* view = m_scene ? m_scene->view() : nullptr)
        return scenePoint(*view, point);
    return scl::CPoint(point.x, point.y - extraHeight());
}

scl::CPoint CTableDialogBase::windowPointOf(double x, double y) const {
    if (const QGraphicsView* view = m_scene ? m_scene->view() : nullptr) {
        const QPoint at = view->mapToParent(view->mapFromScene(QPointF(x, y)));
        return scl::CPoint(at.x(), at.y());
    }
    return scl::CPoint(static_cast<int>(x), static_cast<int>(y) + extraHeight());
}

std::uint32_t CTableDialogBase::seatAtPoint(const scl::CPoint& point) const {
    if (!m_helper || !m_graphics || !m_scene || !m_scene->view())
        return kNoSeat;
    const scl::CPoint p = scenePoint(*m_scene->view(), point);
    const CClientGameStateBase& state = *m_helper->drawingState;
    const bool clientSeated = state.clientIdx != kNoSeat;
    const int places =
        std::min(m_graphics->seatCount(), static_cast<int>(m_graphics->seats.size()));
    for (int place = 0; place < places; ++place) {
        const int seat = m_graphics->placeToSeat(place);
        if (seat < 0 || static_cast<std::size_t>(seat) >= state.seats.size())
            continue;
        const CSeatGraphicsData& record = m_graphics->seats[static_cast<std::size_t>(place)];
        bool hit = false;
        if (state.seats[static_cast<std::size_t>(seat)].isOccupied()) {
            const CSeatPositions& positions =
                m_helper->isClientSeat(static_cast<std::uint32_t>(seat)) ? record.ownPositions
                                                                         : record.positions;
            hit = record.contains(p) || positions.avatarRect.contains(p) ||
                  positions.infoRect.contains(p);
        } else {
            hit = (clientSeated ? record.emptySeatAltRect : record.emptySeatRect).contains(p);
        }
        if (hit)
            return static_cast<std::uint32_t>(seat);
    }
    return kNoSeat;
}

std::uint32_t CTableDialogBase::seatPlaceAtPoint(const scl::CPoint& point) const {
    if (!m_graphics || !m_scene || !m_scene->view())
        return kNoSeat;
    const scl::CPoint p = scenePoint(*m_scene->view(), point);
    const int places =
        std::min(m_graphics->seatCount(), static_cast<int>(m_graphics->seats.size()));
    for (int place = 0; place < places; ++place)
        if (m_graphics->seats[static_cast<std::size_t>(place)].contains(p))
            return static_cast<std::uint32_t>(place);
    return kNoSeat;
}

bool CTableDialogBase::isPointOnTable(const scl::CPoint& point) const {
    if (!m_graphics || !m_scene || !m_scene->view())
        return false;
    const scl::CImageWithPoint& table = m_graphics->tableImage;
    const scl::CSize size = table.size();
    return scl::CPosition(table.x, table.y, size.w, size.h)
        .contains(scenePoint(*m_scene->view(), point));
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
    return option(goSound) && isActiveWindow() && !m_drawingAtOnce;
}

void CTableDialogBase::playTableSound(int sound) {
    if (sound == 0 || !option(goSound))
        return;
    if (!m_sounds) {
        m_sounds = std::make_unique<cc::CTableSoundProvider>(m_table.tableId,
                                                             static_cast<char>(m_table.GT));
        m_sounds->loadSoundFiles();
    }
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
            case kPauseTimer: {
                const int seconds = m_helper ? m_helper->pauseSecondsLeft() : 0;
                if (seconds > 0) {
                    m_pauseInfo->window().setText(
                        pauseInfoText(m_helper->drawingState->tablePauseType, seconds));
                    m_pauseInfo->window().show(true);
                } else {
                    killTimer(kPauseTimer);
                    if (m_helper)
                        m_helper->clearPause();
                }
                break;
            }
            case kWinHighlightTimer:
                killTimer(kWinHighlightTimer);
                if (m_helper)
                    m_helper->clientWon = false;
                if (!isSceneAnimating() && m_scene)
                    m_scene->refresh(false);
                break;
            case kMoveClockTimer:
                onMoveClockTick();
                break;
            case kMoveClockSmoothTimer:
                if (!m_helper)
                    break;
                m_helper->updateTimeLeft();
                redrawMoveClocks();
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

void CTableDialogBase::onMoveClockTick() {
    if (!m_helper)
        return;
    m_helper->updateTimeLeft();
    const std::uint32_t active = m_helper->drawingState->activeIdx;
    const bool hasActive = active < m_helper->drawingState->seats.size();
    const int left = hasActive ? m_helper->remainingMoveTimeMs(active) : 0;
    if (m_helper->isClientSeat(active))
        if (cc::CAppManager* manager = appManager())
            manager->setActionTableTime(m_table.tableId, left);
    if (left <= 0 && hasActive && m_helper->drawingState->secTimeBank > 0 &&
        (m_helper->drawingState->seatAt(active).flags & seat_flags::kAutoTimeBank) != 0) {
        // The seat's time bank starts by itself: its clock runs on from the bank, in the
        // drawn state and in the step still to be drawn.
        m_helper->detachDrawingState()->startTimeBank();
        if (m_helper->step.stateAfter)
            m_helper->detachStepAfterState()->startTimeBank();
        onDrawingGameStateChanged(false);
        return;
    }
    if (left <= 0) {
        killTimer(kMoveClockTimer);
        killTimer(kMoveClockSmoothTimer);
        if (m_graphics)
            m_graphics->activeSeatBlinkOn = false;
        m_helper->timeTotalMs = m_helper->timeLeftMs = 0;
        m_helper->restartMoveTimer();
        onMoveTimeExpired();
        if (!windowExists() || !m_helper)
            return;
    } else if (m_graphics) {
        m_graphics->activeSeatBlinkOn = !m_graphics->activeSeatBlinkOn;
    }
    redrawActingSeatAndClocks();
}

void CTableDialogBase::redrawActingSeatAndClocks() {
    if (isSceneAnimating() || !m_scene || !m_graphics || !m_helper)
        return;
    if (isMinimized()) {
        m_clocksBehind = true;
        return;
    }
    const std::uint32_t active = m_helper->drawingState->activeIdx;
    if (active < m_helper->drawingState->seats.size() &&
        m_helper->remainingMoveTimeMs(active) > 0) {
        redrawSeat(active);
    } else {
        for (int seat = 0; seat < m_graphics->seatCount(); ++seat)
            m_scene->updateSeat(seat, true);
    }
    redrawMoveClocks();
}

void CTableDialogBase::redrawMoveClocks() {
    if (isSceneAnimating() || !m_scene)
        return;
    // Nobody sees a minimised table: its clocks and blink are drawn as it comes back.
    if (isMinimized()) {
        m_clocksBehind = true;
        return;
    }
    m_scene->updateAllSeatTimeBars();
    m_scene->updateCommonTimeBar();
}

void CTableDialogBase::beforeWindowStateChange() {
    CWidgetZevazDialog::beforeWindowStateChange();
    if (!m_clocksBehind || isMinimized())
        return;
    m_clocksBehind = false;
    if (m_helper)
        m_helper->updateTimeLeft();
    redrawActingSeatAndClocks();
}

// ---- labels ------------------------------------------------------------------------------

CStringUtf8 CTableDialogBase::updateWindowCaption() {
    if (m_table.tour != 0)
        return {};
    const std::int32_t letter = currentGameType();
    const bool gameOnly = !namesPotType(letter);
    // The helper's copy of the record names the game a mixed table plays now.
    const CTableInfoPermanent& table = m_helper ? m_helper->tableInfo : m_table;
    const CStringUtf8 gameText = enumConverter(EEnumConverter::GameType).byValue(letter).text;
    const CStringUtf8 potText = enumConverter(EEnumConverter::PotType).byValue(table.PType).text;
    const CStringUtf8 game = gameOnly ? gameText : fillPlaceholders("%1 %2", {gameText, potText});
    return fillPlaceholders(getString("dlg.table.window-caption.base"),
                            {getTableName(m_table), game});
}

void CTableDialogBase::updateTableLabels() {
    CStringUtf8 caption = updateWindowCaption();
    // A table the room names a mix of games for is mixed whatever game its record shows.
    const bool mixed = m_table.GT == '#' || !m_table.mixedGameTypeName.isEmpty();
    if (m_table.tour == 0 && mixed && m_helper)
        caption = m_helper->getCaptionText(*this, caption);
    if (!mixed && m_table.tour == 0 && hasString("dlg.table.window-caption.base.stakes") &&
        m_helper) {
        caption = caption + "\n" +
                  formatWithArg1(getString("dlg.table.window-caption.base.stakes"),
                                 m_helper->getStakesText(*this));
        if (m_table.ante > 0)
            caption =
                caption + "\n" +
                formatWithArg1(getString("dlg.table.window-caption.base.ante"),
                               utils::formatFunds(m_table.ante, m_table.MT, true, true, false));
    }
    if (m_graphics) {
        m_graphics->setTableInfoText(captionLevelText(caption));
        m_graphics->setTableInfoTournamentText(caption);
        m_graphics->setTableNameText(getTableName(m_table));
        const std::int32_t letter = currentGameType();
        const CStringUtf8 small =
            utils::formatFunds(m_table.smallBlind, m_table.MT, true, true, false);
        const CStringUtf8 big = utils::formatFunds(m_table.bigBlind, m_table.MT, true, true, false);
        // An ante table names its ante as its title and the lobby do, not a pair of blinds.
        const bool anteOnly = letter == 'K' || isAnteOnlyTable(m_table);
        m_graphics->setTableStakesText(
            isChineseGameType(letter)
                ? formatWithArg1(getString("common-string.table-stakes-chinese-fmt-ext"), small)
            : anteOnly
                ? formatWithArg1(getString("common-string.table-stakes-ante-only-fmt"), small)
                : fillPlaceholders(getString("dlg.table.label-table-stakes"), {small, big}));
        const auto shortText = [this](EEnumConverter which, std::int32_t value) {
            const CValueTextItem item = enumConverter(which).byValue(value);
            const CStringUtf8 key = "dlg.table.label-short-enum." + item.key;
            return hasString(key) ? getString(key) : item.text;
        };
        const CTableInfoPermanent& table = m_helper ? m_helper->tableInfo : m_table;
        m_graphics->setTableGameTypeText(
            namesPotType(letter)
                ? fillPlaceholders(getString("dlg.table.label-table-game-pot-type"),
                                   {shortText(EEnumConverter::GameType, letter),
                                    shortText(EEnumConverter::PotType, table.PType)})
                : shortText(EEnumConverter::GameType, letter));
        if (m_table.club != 0) {
            CStringUtf8 key;
            if (m_table.ipRestrictionMode == 'E')
                key = m_table.gpsRestrictionMode == 'E' ? "dlg.table.label-table-gps-ip-restriction"
                                                        : "dlg.table.label-table-ip-restriction";
            else if (m_table.gpsRestrictionMode == 'E')
                key = "dlg.table.label-table-gps-restriction";
            m_graphics->setTableRestrictionText(key.isEmpty() ? CStringUtf8() : getString(key));
        }
    }
    // Only the texts: whatever else the scene shows is drawn by what changed it.
    if (m_scene)
        m_scene->updateTableTexts();
    const CStringUtf8 title = withoutLineFeeds(caption);
    CStringUtf8 text = title;
    if (hasString("dlg.table.window-caption.table-name-extended")) {
        // A tournament table's title names the blinds now and next when the skin words them.
        CStringUtf8 extension = title;
        if (m_table.tour != 0 && hasString("dlg.table.window-caption.table-current-blind") &&
            hasString("dlg.table.window-caption.table-next-blind"))
            extension = formatTableText("%1 %2; %3 %4",
                                        getString("dlg.table.window-caption.table-current-blind"),
                                        getString("dlg.table.window-caption.table-next-blind"));
        text = fillPlaceholders(getString("dlg.table.window-caption.table-name-extended"),
                                {getTableName(m_table), extension});
    } else if (m_table.tour != 0) {
        // A tournament table's caption holds its level lines alone: the title names the
        // tournament before them, as a cash table's names the table before its game.
        const CStringUtf8 tournament =
            m_helper ? getTournamentName(m_helper->tournamentInfo()) : CStringUtf8();
        const CStringUtf8 name = tournament.isEmpty() ? getTableName(m_table) : tournament;
        const CStringUtf8 levels = trimmedBlanks(title);
        text = levels.isEmpty()
                   ? name
                   : fillPlaceholders(getString("dlg.table.window-caption.base"), {name, levels});
    }
    // The title as it would be, not the caption, is what may already show.
    CStringUtf8 shown;
    getText(shown);
    if (text != shown)
        setText(text);
}

void CTableDialogBase::updateHandNumberTexts() {
    if (!m_helper)
        return;
    const std::uint32_t gameId = m_helper->drawingState->gameId;
    if (m_currentHand->window().isCreated() && m_currentHand->window().controlTag().isEmpty()) {
        if (m_currentHandValue->window().isCreated()) {
            m_currentHand->window().setText(getString("dlg.table.tablegraphics.hand-current-cap"));
            m_currentHandValue->window().setText(m_helper->getHandNumberText(*this));
            m_currentHandValue->window().show(true);
        } else {
            m_currentHand->window().setText(formatWithArg1(
                getString("dlg.table.tablegraphics.hand-current"), std::to_string(gameId).c_str()));
        }
        m_currentHand->window().show(true);
    }
    if (m_previousHand->linkWindow().isCreated() &&
        m_previousHand->linkWindow().controlTag().isEmpty()) {
        const std::uint32_t previous = m_helper->previousHandGameId();
        const CStringUtf8 number = std::to_string(previous).c_str();
        const bool withValue = m_previousHandValue->linkWindow().isCreated();
        if (previous != 0) {
            if (withValue) {
                m_previousHand->linkWindow().setText(
                    getString("dlg.table.tablegraphics.hand-prev-cap"));
                m_previousHandValue->linkWindow().setText(
                    formatWithArg1(getString("dlg.table.tablegraphics.hand-prev-val"), number));
                m_previousHandValue->linkWindow().show(true);
            } else {
                m_previousHand->linkWindow().setText(
                    formatWithArg1(getString("dlg.table.tablegraphics.hand-prev"), number));
            }
            m_previousHand->linkWindow().show(true);
        } else {
            m_previousHand->linkWindow().show(false);
            if (withValue)
                m_previousHandValue->linkWindow().show(false);
        }
    }
    if (m_tableIdLabel->window().isCreated()) {
        m_tableIdLabel->window().setText(
            formatWithArg1(getString("dlg.table.tablegraphics.tableid-current"),
                           std::to_string(m_table.tableId).c_str()));
        m_tableIdLabel->window().show(true);
    }
}

void CTableDialogBase::showPauseInfo(const CClientGameStateBase& state) {
    CStringUtf8 text;
    bool visible = checkClubPause(state, text);
    if (text.isEmpty()) {
        const std::int32_t type = state.tablePauseType;
        const CStringUtf8 key =
            namedPauseKey(type, hasString("info-message.table.paused.pre-addon-break"));
        if (!key.isEmpty()) {
            text = getString(key);
            if (type == 'r' && state.desk.rh)
                visible = false;
        } else if (state.pausedSec >= 0) {
            if (state.pausedSec > 0 && m_helper) {
                m_helper->startPause();
                setTimer(kPauseTimer, 1000, true);
            }
            text = pauseInfoText(type, state.pausedSec);
        } else {
            text = getString("info-message.table.paused.admin");
        }
    }
    if (!m_pauseInfo->window().isCreated())
        return;
    m_pauseInfo->window().setText(text);
    m_pauseInfo->window().show(visible);
}

CStringUtf8 CTableDialogBase::pauseInfoText(std::int32_t pauseType, std::int32_t seconds) const {
    CStringUtf8 key = "info-message.table.paused.breaking";
    if (m_table.tour != 0) {
        if (pauseType == 'Y')
            key = "info-message.table.paused.synchronized";
        else if (pauseType == 'S')
            key = "info-message.table.paused.tournament.sitting";
        else if (pauseType == 'X')
            key = "info-message.table.paused.addon";
        else if (m_helper && m_helper->tournamentInfo().state == 'S')
            key = "info-message.table.paused.tournament.sitting";
        else
            key = "info-message.table.paused.tournament";
    }
    return formatWithArg1(getString(key), formatClockDuration(seconds));
}

// ---- seat avatars ------------------------------------------------------------------------

bool CTableDialogBase::isAvatarHidden(const CClientSeat& seat, bool own) const {
    return hideAvatars() || ((m_table.tableFlags & table_flags::kAnonymous) != 0 && !own) ||
           isPlayerAvatarHidden(seat.id);
}

void CTableDialogBase::updateSeatAvatar(std::uint32_t seat, bool refresh) {
    if (m_avatars)
        m_avatars->updateSeatAvatar(static_cast<int>(seat), refresh);
}

void CTableDialogBase::updateAllSeatAvatars() {
    if (m_avatars)
        m_avatars->updateAllSeatAvatars(false);
}

// Every occupied seat's avatar again: the pictures follow the seats to their new places.
void CTableDialogBase::refreshSeatAvatars(bool refresh) {
    if (!m_avatars || !m_helper)
        return;
    const auto& seats = m_helper->drawingState->seats;
    for (std::size_t seat = 0; seat < seats.size(); ++seat)
        if (seats[seat].isOccupied())
            m_avatars->updateSeatAvatar(static_cast<int>(seat), refresh);
}

void CTableDialogBase::onSeatAvatarChanged(std::uint32_t seat, bool force) {
    if (m_avatars)
        m_avatars->onSeatAvatarChanged(static_cast<int>(seat), force);
}

bool CTableDialogBase::hideAvatars() const {
    return cc::CAppSettings().getBool("HideAvatars", false);
}

bool CTableDialogBase::isPlayerAvatarHidden(std::uint32_t playerId) const {
    if (const cc::CAppManager* manager = appManager())
        return manager->playerFlag(plHidePlayerAvatar, playerId);
    return playerFlag(plHidePlayerAvatar, playerId);
}

CStringUtf8 CTableDialogBase::avatarImagePath(std::uint32_t avatarId) const {
    if (m_avatarBase.isEmpty() || avatarId == 0)
        return {};
    return avatarLocalPath(m_avatarBase, avatarId);
}

CStringUtf8 CTableDialogBase::defaultAvatarPath() const {
    const CResLoader& loader = getResLoader();
    const CStringUtf8 node = "/" + avatarsFolder(loader) + "/default_avatar";
    if (!loader.hasNode(node))
        return {};
    try {
        return loader.resourceFullPath(loader.findNode(node), true);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "defaultAvatarPath: ", e.what());
        return {};
    }
}

scl::CFontInfo CTableDialogBase::avatarNameFont(bool ownSeat) const {
    const CResLoader& loader = getResLoader();
    const CStringUtf8 sized = getLayoutPath() + "/tablegraphics/avatars/" +
                              (ownSeat ? "own-avatar-min-size" : "avatar-min-size");
    const CStringUtf8 shared = "/" + avatarsFolder(loader);
    scl::CFontInfo font;
    try {
        if (loader.hasNode(sized + "/font"))
            loader.loadFont(sized, font);
        else if (loader.hasNode(shared))
            loader.loadFont(shared, font);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "avatarNameFont: ", e.what());
    }
    return font;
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

void CTableDialogBase::setScaling(bool on) {
    if (on)
        applyScaling();
    else
        getResLoader().clearScaling();
}

void CTableDialogBase::updateSceneAvatars() {
    if (!m_scene || !m_graphics || isSceneAnimating())
        return;
    for (int seat = 0; seat < m_graphics->seatCount(); ++seat)
        m_scene->updateAvatar(seat);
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
    if (m_pauseInfo->window().isCreated())
        font = m_pauseInfo->window().font();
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
