#include "table/window/TableDialogCommon.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

#include "app/manager/AppManager.h"
#include "app/manager/AppWindows.h"
#include "base/logging/Logger.h"
#include "base/system/DateTime.h"
#include "base/system/Random.h"
#include "base/system/SteadyClock.h"
#include "config/converters/EnumConverters.h"
#include "controls/viewstack/ViewStackController.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/framework/DialogForm.h"
#include "dialogs/web/CasinoDialogs.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "game/rules/GameParameters.h"
#include "game/seats/Seat.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"
#include "protocol/records/PlayerRecords.h"
#include "protocol/records/TableInfo.h"
#include "services/notes/PlayerNotes.h"
#include "services/settings/AppSettings.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/services/Sounds.h"
#include "table/panels/chat/EmoticonsPanel.h"
#include "table/panels/chat/TableChatPanel.h"
#include "table/panels/chat/TableChatSelectorPanel.h"
#include "table/panels/info/TableLayoutMenuContainer.h"
#include "table/panels/info/TableMenuPanel.h"
#include "table/panels/info/TableWelcomeExitPanels.h"
#include "table/panels/money/QuestionDialog.h"
#include "table/panels/money/SeatCashDialog.h"
#include "table/panels/money/SeatReturnCashDialog.h"
#include "table/panels/spingo/SpinSlotMachine.h"
#include "table/window/PlayerActionCodes.h"
#include "table/window/TableCaptions.h"
#include "table/window/TableLeaving.h"
#include "table/window/TableWindowTexts.h"
#include "table/window/TournamentCountdown.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::uint32_t kWaitListButtonStyle = 0x4b;
constexpr std::uint32_t kRebuyButtonStyle = 0x4b;
constexpr std::int32_t kBalanceWithTableStacksRequest = 282;
constexpr std::int32_t kServerDownMessage = 89;
constexpr std::int32_t kTableWindowOpened = 66;
constexpr std::int32_t kTableWindowClosed = 67;
constexpr int kYourTurnSound = 8;
constexpr const char* kBountyBoxOffKey = "BountyMsgBox";
constexpr int kEmoticonsButtonId = 11719;
constexpr int kBlindsRaisedDelayMs = 3000;
constexpr int kBoxAutoCloseFirstMs = 5000;
constexpr int kBoxAutoCloseNextMs = 100;
constexpr int kTableStatePollMs = 15000;
constexpr int kFastFoldCancelled = 7;
constexpr std::int32_t kSitDownRefused = 6;
constexpr int kTableWarningSound1 = 6;
constexpr int kTableWarningSound2 = 7;
constexpr int kGameChangeSound = 11;
constexpr int kRealMoneyTimer = 9084;
constexpr int kRealMoneyPeriodMs = 120000;
constexpr int kRealMoneySpreadMs = 4999;
// The rebuy types of a RebuyRequest, and the tournament command that leaves the tournament.
constexpr std::int32_t kRebuyType = 'R';
constexpr std::int32_t kDoubleRebuyType = '2';
constexpr std::int32_t kAddonType = 'A';
constexpr std::uint32_t kLeaveTournamentCommand = 7;
constexpr std::int32_t kSitAndGo = 'G';
constexpr std::int32_t kJoinWaitListRequest = 12;
constexpr std::int32_t kSeatReserved = 22;
constexpr std::int32_t kBuyInRangeRequest = 191;
constexpr std::int32_t kBuyInRangeReply = 192;
constexpr std::int32_t kTableClosedMessage = 62;
constexpr std::int32_t kTableEventMessage = 26;
constexpr std::int32_t kReplayStatesAdded = 81;
constexpr std::int32_t kLobbyCustomText = 72;

kel::base::logging::CLogger s_log("Client.TableCommon");

// Runs the task on the window's next turn while the window exists; a failure ends in the log.
void postLogged(gui::IZevazDialog& window, const char* what, std::function<void()> task) {
    window.postTask(
        [what, task = std::move(task)] {
            try {
                task();
            } catch (const std::exception& e) {
                KEL_LOG_ERROR(s_log, what, ": ", e.what());
            }
        },
        true);
}

constexpr int kCurrentBlindTitleId = 11638;
constexpr int kNextBlindTitleId = 11640;

struct BlindTitleKeys {
    const char* current;
    const char* next;
};

// What the level labels call the table's stakes: unit costs in Chinese poker, stakes where an
// ante is played (flag bit 13, and the stud games and Turkish poker), blinds elsewhere.
BlindTitleKeys blindTitleKeys(std::int32_t letter, std::uint32_t tableFlags) {
    if (isChineseGameType(letter))
        return {"dlg.table.cur-unit-cost-title", "dlg.table.next-unit-cost-title"};
    const bool ante = (tableFlags & table_flags::kAnteOnly) != 0 || letter == 'S' ||
                      letter == 'T' || letter == 'R' || letter == 'K';
    if (ante)
        return {"dlg.table.cur-blind-title-stakes", "dlg.table.next-blind-title-stakes"};
    return {"dlg.table.cur-blind-title", "dlg.table.next-blind-title"};
}

// The level and blind statics every table skin places (a missing node fails the build).
struct LevelStaticDef {
    const char* path;
    int id;
    const char* textKey;
};
constexpr LevelStaticDef kLevelStatics[] = {
    {"/level_title", 11636, "dlg.table.level-title"},
    {"/level", 11637, nullptr},
    // The blind titles' texts follow the game (blindTitleKeys).
    {"/cur_blind_title", 11638, nullptr},
    {"/cur_blind", 11639, nullptr},
    {"/next_blind_title", 11640, nullptr},
    {"/next_blind", 11641, nullptr},
    {"/level_time_title", 11642, "dlg.table.level-time-title"},
    {"/level_time", 11643, nullptr},
    {"/break_time_title", 11644, "dlg.table.break-time-title"},
    {"/break_time", 11645, nullptr},
};

}  // namespace

bool anyPlayerDealt(const CClientGameStateBase& state) {
    return std::any_of(state.seats.begin(), state.seats.end(), [](const CClientSeat& seat) {
        return (seat.flags & seat_flags::kDealt) != 0 && seat.cards.cardCount() >= 2;
    });
}

// The window as its money flows see it.
class CTableDialogCommon::CMoneyHost : public ITableMoneyHost {
public:
    explicit CMoneyHost(CTableDialogCommon& window) : m_window(window) {}
    cdm::CClientDataModel* model() const override { return m_window.dataModel(); }
    cc::CAppManager* manager() const override { return m_window.appManager(); }
    bool quickSeating(std::int64_t& amountBb) const override {
        return m_window.quickSeating(amountBb);
    }
    cc::CNotificationPump* pump() const override { return m_window.pump(); }
    const CTableInfoPermanent& table() const override { return m_window.m_table; }
    std::uint32_t entry() const override { return m_window.m_entry; }
    gui::CGameDataHelperBase* gameData() const override { return m_window.m_helper.get(); }
    gui::IZevazDialog& requester() override { return m_window; }
    scl::IForm& form() override { return m_window; }
    QObject* windowObject() const override { return m_window.windowObject(); }
    bool isClientSeated() const override { return m_window.isClientSeated(); }
    void post(const char* what, std::function<void()> task) override {
        postLogged(m_window, what, std::move(task));
    }
    bool askLogin(std::function<void()> afterLogin) override {
        if (!m_window.showLoginDialog())
            return false;
        m_window.setHandler(std::move(afterLogin));
        return true;
    }
    bool openSeatCashDialog(const CSitDownBuyInRange& range) override {
        return m_window.openSeatCashDialog(range);
    }
    void showMoneyRefusal(const CStringUtf8& key) override { m_window.showMoneyRefusal(key); }
    void showServerRefusal(const CStringUtf8& text, std::function<void()> answered) override {
        m_window.warningBoxAsync(text, m_window.getString("common-string.server"),
                                 [answered = std::move(answered)](int, bool) {
                                     if (answered)
                                         answered();
                                 });
    }
    bool seatLacksChips() const override { return m_window.seatLacksChips(); }
    bool hasClubPausePrivilege() const override { return m_window.hasClubPausePrivilege(); }
    void showPauseInfo() override {
        if (m_window.m_helper)
            m_window.showPauseInfo(*m_window.m_helper->drawingState);
    }
    void closeCancelledFastFold() override { m_window.closeDialog(kFastFoldCancelled); }
    void refresh() override { m_window.stampActivity(); }
    bool anotherWindowActive() const override {
        QWidget* own = m_window.qtWidget() ? m_window.qtWidget()->window() : nullptr;
        QWidget* active = QApplication::activeWindow();
        if (!active || !own)
            return false;
        // A window of this table's own (a panel, a box over it) counts as the table.
        for (QWidget* w = active; w; w = w->parentWidget())
            if (w == own)
                return false;
        return true;
    }
    bool boxUp() const override {
        return QApplication::activeModalWidget() || tableLeaving().openQuestions > 0;
    }
    void armOfferWait() override {
        m_window.setTimer(kAddChipsOfferTimer, kAddChipsOfferWaitMs, false);
    }
    void flash() override { m_window.flash(true); }
    CStringUtf8 text(const char* key) const override { return m_window.getString(key); }
    bool hasText(const char* key) const override { return m_window.hasString(key); }
    void returnFromAway() override { m_window.returnFromAway(false); }
    bool askTablePassword(std::function<void(const CStringUtf8&)> confirmed) override {
        cc::CAppManager* manager = m_window.appManager();
        cc::IAppWindows* windows = manager ? manager->appWindows() : nullptr;
        if (!windows)
            return false;
        QPointer<QObject> alive(m_window.windowObject());
        windows->askTablePassword(
            m_window.dataModel(), m_window.pump(), m_window.m_table, &m_window,
            [alive, confirmed = std::move(confirmed)](bool accepted, const CStringUtf8& password) {
                if (alive && accepted)
                    confirmed(password);
            });
        return true;
    }
    void trackServerError(const CStringUtf8& text) override {
        if (cc::CAppManager* manager = m_window.appManager())
            manager->trackException(text, false);
    }

private:
    CTableDialogCommon& m_window;
};

// The window as its tournament messages see it.
class CTableDialogCommon::CTournamentHost : public ITableTournamentHost {
public:
    explicit CTournamentHost(CTableDialogCommon& window) : m_window(window) {}
    cdm::CClientDataModel* dataModel() const override { return m_window.dataModel(); }
    std::uint32_t tournamentId() const override { return m_window.m_table.tour; }
    std::uint32_t tableFlags() const override { return m_window.m_table.tableFlags; }
    bool latestState(CClientGameStateBase& state) const override {
        return m_window.m_helper && m_window.m_helper->copyLatestState(state);
    }
    CStringUtf8 seatedName(std::uint64_t playerId) const override {
        if (m_window.m_helper && m_window.m_helper->drawingState)
            for (const CClientSeat& seat : m_window.m_helper->drawingState->seats)
                if (seat.isOccupied() && seat.id == playerId)
                    return m_window.seatDisplayName(seat);
        return {};
    }
    CStringUtf8 text(const CStringUtf8& key) const override { return m_window.getString(key); }
    void showBox(const CStringUtf8& text, const CStringUtf8& caption,
                 std::function<void(int)> answered) override {
        m_window.infoBoxAsync(text, caption, [answered = std::move(answered)](int code, bool) {
            if (answered)
                answered(code);
        });
    }
    void askQuestion(const CStringUtf8& text, const CStringUtf8& caption,
                     std::function<void(int)> answered) override {
        m_window.questionBoxAsync(text, caption, [answered = std::move(answered)](int code, bool) {
            if (answered)
                answered(code);
        });
    }
    bool showSkinnedBox(const CStringUtf8& layout, const CStringUtf8& text,
                        const CStringUtf8& caption, std::function<void()> closed) override {
        cc::CAppManager* manager = m_window.appManager();
        cc::IAppWindows* windows = manager ? manager->appWindows() : nullptr;
        if (!windows)
            return false;
        windows->showSkinnedMessageBoxThen(&m_window, layout, text, caption, std::move(closed));
        return true;
    }
    void closeChildDialogs() override { m_window.closeChildDialogs(); }
    bool skinnedBoxExists(const CStringUtf8& layout) const override {
        // The skinned boxes take their layout from the program's skin.
        return gui::CClientSkinsManager::instance().resLoader().hasNode(layout);
    }
    QObject* windowObject() const override { return m_window.windowObject(); }
    bool isClosing() const override { return m_window.m_closing; }
    void refreshLevelArea() override { m_window.updateStakesTexts(); }
    void stopBoxAutoClose() override { m_window.killTimer(kBoxAutoCloseTimer); }
    void post(std::function<void()> task) override {
        postLogged(m_window, "tournament messages", std::move(task));
    }
    void closeWindow() override { m_window.closeDialog(-1); }
    void askReentry() override { m_window.confirmReentry(); }
    void reenter() override { m_window.reenter(); }

private:
    CTableDialogCommon& m_window;
};

CTableDialogCommon::CTableDialogCommon(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                       gui::CZevazDialogsHolder* registry,
                                       const CTableInfoPermanent& table)
    : CTableDialogBase(model, pump, registry, table),
      m_clock(steadyNowMs),
      m_goToLobby(scl::IButton::create(kind(), this)),
      m_standUp(scl::IButton::create(kind(), this)),
      m_sitOut(scl::IButton::create(kind(), this)),
      m_joinWaitList(scl::IButton::create(kind(), this)),
      m_leaveWaitList(scl::IButton::create(kind(), this)),
      m_waitListState(scl::IStatic::create(kind())),
      m_sitOutBox(scl::ICheckBox::create(kind(), this)),
      m_soundBox(scl::ICheckBox::create(kind(), this)),
      m_back(scl::IButton::create(kind(), this)),
      m_backAnywhere(scl::IButton::create(kind(), this)),
      m_panels(std::make_unique<CTablePanelsHost>(
          *this,
          CTablePanelsHost::Policy{
              [this](gui::IZevazPanel& panel) { return keepsPanelOnPress(panel); },
              [this](const gui::IZevazPanel* panel) { return isServerMessagePanel(panel); }})),
      m_sidePanels(makeSidePanels()),
      m_rabbitHunting(scl::IButton::create(kind(), this)),
      m_resumeClub(scl::IButton::create(kind(), this)),
      m_walletButton(scl::IButton::create(kind(), this)),
      m_showMiniGames(scl::IButton::create(kind(), this)),
      m_hideMiniGames(scl::IButton::create(kind(), this)),
      m_homeButton(scl::IButton::create(kind(), this)),
      m_replayButton(scl::IButton::create(kind(), this)),
      m_sitDownHint(scl::IStatic::create(kind())),
      m_requestAction(scl::IButton::create(kind(), this)),
      m_addMoney(scl::IButton::create(kind(), this)),
      m_randomSeat(scl::IButton::create(kind(), this)),
      m_rebuyThreshold(scl::IButton::create(kind(), this)),
      m_authorizedBuyIn(scl::IButton::create(kind(), this)),
      m_authorizedBuyInNotice(scl::IStatic::create(kind())),
      m_gameResults(scl::IButton::create(kind(), this)),
      m_connectionState(scl::IStatic::create(kind())),
      m_clubAutoResumeTitle(scl::IStatic::create(kind())),
      m_tableSkins(scl::IButton::create(kind(), this)),
      m_prizePool(scl::IStatic::create(kind())),
      m_miniGames(std::make_unique<CTableMiniGames>(
          *this, *this, *m_showMiniGames, *m_hideMiniGames,
          CTableMiniGames::Links{[this] {
                                     // The page learns the money the table plays for.
                                     return m_table.tour != 0 && m_helper
                                                ? m_helper->tournamentInfo().MT
                                                : m_table.MT;
                                 },
                                 [this] { return showLoginDialog(); }})),
      m_tabArea(std::make_unique<CTableTabArea>(
          *this, this, this, this,
          CTableTabArea::Links{
              [this] { return m_helper.get(); },
              [this] { return (m_table.tableFlags & table_flags::kAnonymous) != 0; },
              [this] { return playerNotes(); }, [this](int tabId) { selectTabPanel(tabId); },
              [this](int tabId) { showTabChat(tabId); }, [this] { savePlayerNote(); }})) {
    for (const LevelStaticDef& def : kLevelStatics)
        m_levelStatics.push_back({def.path, def.id, def.textKey, scl::IStatic::create(kind())});
    m_captions = std::make_unique<CTableCaptions>(
        CTableCaptions::Host{[this] { return m_table.tour != 0; },
                             [this](const char* path) -> scl::IStatic* {
                                 for (const BoundStatic& label : m_levelStatics)
                                     if (std::string(label.path) == path)
                                         return label.control.get();
                                 return nullptr;
                             }});
    for (int i = 0; i < kRebuyButtons; ++i)
        m_rebuyButtons.push_back(scl::IButton::create(kind(), this));
    CTableWindowActivation::Host host;
    host.isCreated = [this] { return isCreated(); };
    host.isActiveWindow = [this](bool includeModal) { return isActiveWindow(includeModal); };
    host.bringToForeground = [this](bool activate) {
        static_cast<scl::IForm*>(this)->bringToForeground(activate);
    };
    host.flash = [this](bool on) { flash(on); };
    host.queuesForTurn = [this] { return isEnabled() && option(gui::goAutoOpenTable); };
    host.playTurnSound = [this] { playTableSound(kYourTurnSound); };
    host.clock = [this] { return m_clock(); };
    host.widget = [this] { return qtWidget(); };
    host.tableId = [this] { return m_table.tableId; };
    host.hotKeyValue = [this](const char* name) { return tableHotKeys().value(name); };
    host.tileTables = [this] {
        if (cc::CAppManager* manager = appManager())
            manager->tileTables();
    };
    host.cascadeTables = [this] {
        if (cc::CAppManager* manager = appManager())
            manager->cascadeTables();
    };
    m_activation = std::make_unique<CTableWindowActivation>(std::move(host));
    m_leaveQuestion = std::make_unique<CTableLeaveQuestion>(leaveQuestionHost());
    m_moneyHost = std::make_unique<CMoneyHost>(*this);
    m_money = std::make_unique<CTableMoneyFlows>(*m_moneyHost);
    m_sitOutControls = std::make_unique<CTableSitOut>(
        *m_moneyHost, *m_money,
        CTableSitOut::Controls{*m_sitOutBox, *m_joinWaitList, *m_leaveWaitList, *m_waitListState});
    m_tournamentHost = std::make_unique<CTournamentHost>(*this);
    m_tournamentMessages = std::make_unique<CTableTournamentMessages>(*m_tournamentHost);
    m_actionAreaHost = makeActionAreaHost();
    m_actionArea = std::make_unique<CTableActionArea>(m_actionButtons, *m_actionAreaHost);
    m_awayHost = makeAwayHost();
    m_away = std::make_unique<CTableAwayState>(*m_awayHost, *m_back, *m_backAnywhere, *m_standUp);
}

CTableDialogCommon::~CTableDialogCommon() {
    m_activation->leaveForegroundQueue();
    m_miniGames->drop();
    m_money->closeMoneyDialogs();
    m_panels->deleteAll();
    m_tabArea.reset();
    m_prizePool.reset();
    m_tableSkins.reset();
    m_clubAutoResumeTitle.reset();
    m_connectionState.reset();
    m_gameResults.reset();
    m_authorizedBuyInNotice.reset();
    m_authorizedBuyIn.reset();
    m_rebuyThreshold.reset();
    m_randomSeat.reset();
    m_addMoney.reset();
    m_requestAction.reset();
    m_sitDownHint.reset();
    m_replayButton.reset();
    m_homeButton.reset();
    m_hideMiniGames.reset();
    m_showMiniGames.reset();
    m_walletButton.reset();
    m_resumeClub.reset();
    m_rabbitHunting.reset();
    m_layoutMenu.reset();
    m_sidePanels.reset();
    m_rebuyButtons.clear();
    m_backAnywhere.reset();
    m_back.reset();
    m_actionButtons.clear();
    m_levelStatics.clear();
    m_soundBox.reset();
    m_sitOutBox.reset();
    m_waitListState.reset();
    m_leaveWaitList.reset();
    m_joinWaitList.reset();
    m_sitOut.reset();
    m_standUp.reset();
    m_goToLobby.reset();
}

void CTableDialogCommon::createControls() {
    CTableDialogBase::createControls();
    if (!m_contextMenu) {
        m_contextMenuHost = makeContextMenuHost();
        m_contextMenu = std::make_unique<CTableContextMenu>(*m_contextMenuHost);
    }
    m_contextMenu->build();
    gui::CResLoader& loader = getResLoader();
    loader.createButton(this, kViewLobbyId, nodePath("/btngoto"), 0, CStringUtf8(),
                        m_goToLobby.get());
    m_goToLobby->window().setText(getString("dlg.table.btn-view-lobby"));
    loader.createButton(
        this, kStandUpId, nodePath("/btn-standup"), scl::kFlagHidden, CStringUtf8(),
        m_standUp.get(),
        // The ".common" text names the poker stand-up; Chinese poker keeps the plain one.
        !isChineseGameType(currentGameType()) && hasString("dlg.table.btn-stand-up.common")
            ? getString("dlg.table.btn-stand-up.common")
            : getString("dlg.table.btn-stand-up"));
    loader.createButton(this, kBackId, nodePath("/btnback"), scl::kFlagHidden,
                        getString("dlg.table.btnback"), m_back.get());
    if (loader.hasNode(nodePath("/btnbackanywhere"))) {
        loader.createButton(this, kBackAnywhereId, nodePath("/btnbackanywhere"), scl::kFlagHidden,
                            getString("dlg.table.btnback-anywhere"), m_backAnywhere.get());
        if (auto* control = dynamic_cast<scl::IControl*>(&m_backAnywhere->window()))
            control->setToolTip(getString("dlg.table.btnback-anywhere-tip"));
    } else if (m_backAnywhere->window().isCreated()) {
        m_backAnywhere->window().destroyWindow();
    }
    loader.createButton(this, 11706, nodePath("/btn-sit-out"), scl::kFlagHidden,
                        getString("dlg.table.btn-sit-out"), m_sitOut.get());
    createActionButtons();
    loader.createCheckBox(this, kSitOutBoxId, nodePath("/chksitout"), scl::kFlagHidden,
                          getString("dlg.table.chksitout"), m_sitOutBox.get());
    for (int i = 0; i < kRebuyButtons; ++i) {
        loader.createButton(this, kFirstRebuyButtonId + i,
                            nodePath(("/btn_rebuy_addon_" + std::to_string(i + 1)).c_str()),
                            kRebuyButtonStyle, CStringUtf8(),
                            m_rebuyButtons[static_cast<std::size_t>(i)].get());
        m_rebuyCommands[i] = RebuyCommand::None;
    }
    const BlindTitleKeys blindTitles = blindTitleKeys(currentGameType(), m_table.tableFlags);
    for (BoundStatic& label : m_levelStatics) {
        const char* key = label.textKey;
        if (label.id == kCurrentBlindTitleId)
            key = blindTitles.current;
        else if (label.id == kNextBlindTitleId)
            key = blindTitles.next;
        loader.createStatic(this, label.id, nodePath(label.path), scl::kFlagHidden,
                            key ? getString(key) : CStringUtf8(), label.control.get());
    }
    loader.createButton(this, kJoinWaitListId, nodePath("/btn-join-wait-list"),
                        kWaitListButtonStyle, getString("dlg.table.btn-join-wait-list"),
                        m_joinWaitList.get());
    loader.createButton(this, kLeaveWaitListId, nodePath("/btn-leave-wait-list"),
                        kWaitListButtonStyle, getString("dlg.table.btn-leave-wait-list"),
                        m_leaveWaitList.get());
    loader.createStatic(this, kWaitListStateId, nodePath("/label-wait-list-state"),
                        scl::kFlagHidden, CStringUtf8(), m_waitListState.get());
    m_panels->bindPopupInfo(kPopupInfoId, nodePath("/popup-info"));
    if (loader.hasNode(nodePath("/chk-sound"))) {
        loader.createCheckBox(this, kSoundBoxId, nodePath("/chk-sound"), 0, CStringUtf8(),
                              m_soundBox.get());
        m_soundBox->setChecked(option(gui::goSound), false);
    } else if (m_soundBox->window().isCreated()) {
        m_soundBox->window().destroyWindow();
    }
    m_refreshedOnce = false;
    m_connected = isGameServerConnected();
    m_connectNumber = gameServerConnectNumber();
    setTimer(kConnectionWatchTimer, 1000, true);
    m_sidePanels->bindButtons();
    bindOperationControls();
    bindRoomControls();
    // The window-arrangement buttons, where the skin lays them out.
    if (getResLoader().hasNode(nodePath("/btn_tables_layout"))) {
        if (!m_layoutMenu)
            m_layoutMenu = std::make_unique<CTableLayoutMenuContainer>(*this, appManager());
        m_layoutMenu->bindControls(isChineseGameType(currentGameType()));
        // A layout button drawn without a picture of its own gets its name.
        CStringUtf8 shown;
        m_layoutMenu->layoutButton().window().getText(shown);
        if (shown.isEmpty() && hasString("dlg.table.btn-layout-tables"))
            m_layoutMenu->layoutButton().window().setText(getString("dlg.table.btn-layout-tables"));
    }
    m_tabArea->bind();
    // The skin may pack the action buttons from the left ("left") or keep its places
    // ("right"); anything else leaves the alignment as it is.
    try {
        const CStringUtf8 alignment =
            loader.getAttribute(getLayoutPath(), "action-buttons-alignment");
        if (alignment == "right")
            setActionButtonsAlignment(2);
        else if (alignment == "left")
            setActionButtonsAlignment(0);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "action-buttons-alignment: ", e.what());
    }
}

void CTableDialogCommon::createActionButtons() {
    m_actionButtons.clear();
    gui::CResLoader& loader = getResLoader();
    for (int n = 1; n <= kMaxActionButtons; ++n) {
        const CStringUtf8 path = nodePath(("/btnaction" + std::to_string(n)).c_str());
        if (!loader.hasNode(path))
            break;
        std::unique_ptr<gui::IActionButton> button = gui::IActionButton::create(kind(), this);
        loader.createActionButton(this, kFirstActionButtonId + n - 1, path, scl::kFlagHidden,
                                  button.get());
        for (const CStringUtf8& key : button->actionNames()) {
            const std::int32_t code = playerActionConverter().byName(key).value;
            if (code == 0)
                throw kel::base::EInvalidArgument(formatWithArg1(
                    "An invalid player action key: %1. Please check action button nodes in the "
                    "resource file!",
                    key));
            button->addActionCode(code);
        }
        m_actionButtons.push_back(std::move(button));
    }
    if (m_actionButtons.empty())
        throw kel::base::ELogicError("Table: action buttons not configured!");
}

void CTableDialogCommon::refresh() {
    CTableDialogBase::refresh();
    if (CTableWelcomePanel* welcome = findChildPanel<CTableWelcomePanel>())
        welcome->showPlayerName();
    const std::int64_t now = m_clock();
    if (m_refreshedOnce && now - m_lastRefreshMs < kRefreshPeriodMs) {
        // What changed meanwhile (the player just seated, say) shows once the period is over.
        if (isCreated() && !findTimer(kRefreshTimer))
            setTimer(kRefreshTimer, static_cast<int>(kRefreshPeriodMs - (now - m_lastRefreshMs)),
                     false);
        return;
    }
    m_refreshedOnce = true;
    m_lastRefreshMs = now;
    ++m_fullRefreshes;
    updateStandUpButton();
    for (const auto& button : m_actionButtons)
        updateActionButtonEnabled(*button);
    refreshWaitList();
    updateWaitListState();
    if (m_table.tour != 0)
        refreshRebuyButtons();
    updateClubResumeButton();
    refreshRoomControls();
    updateMiniGamesButtons();
}

// ---- subscriptions --------------------------------------------------------------------------

void CTableDialogCommon::openTable(const CTableInfoPermanent& table, std::uint32_t playerEntry,
                                   bool replay) {
    CTableDialogBase::openTable(table, playerEntry, replay);
    // The statistics count from the new game data helper's games.
    m_tabArea->attachGameData();
    cdm::CClientDataModel* model = dataModel();
    if (!model || replay || m_table.tableId == 0)
        return;
    try {
        m_gameServer =
            m_table.tour != 0
                ? cdm::CServerRef::fromServerId(*model, m_table.tour, cdm::CServerRef::kTournament)
                : cdm::CServerRef::fromServerId(*model, m_table.tableId, cdm::CServerRef::kTable);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "openTable: ", e.what());
    }
}

void CTableDialogCommon::loadLayout() {
    cc::CAppManager* manager = appManager();
    if (manager)
        setTableHotKeys(manager->tableHotKeys());
    CTableDialogBase::loadLayout();
    if (!isCreated())
        return;
    if (manager)
        copyPlayerOptions(*manager);
    m_tabArea->restoreTabPanel();
    m_tabArea->refreshTexts();
    cdm::CClientDataModel* model = dataModel();
    if (!model || m_replay)
        return;
    const auto* requester = static_cast<const gui::IZevazDialog*>(this);
    // Who decides on the club table's seats hears who asks to play at it.
    if (m_table.club != 0 && m_helper && (hasClubPrivilege() || m_helper->isTableCreator())) {
        try {
            model->requestClubTableParticipationRequests(m_table.club, m_table.tableId, requester);
        } catch (const std::exception& e) {
            KEL_LOG_ERROR(s_log, "loadLayout: ", e.what());
        }
    }
    if (m_table.tour == 0)
        return;
    refreshTournamentLevel();
    try {
        model->requestSubscribeTournament(m_table.tour, requester);
        model->requestPlayerInTournamentStatus(m_table.tour, m_entry, requester);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "loadLayout: ", e.what());
    }
}

void CTableDialogCommon::copyPlayerOptions(const gui::CGameOptionsHolder& from) {
    using namespace gui;
    static constexpr EGameOption kCopied[] = {goAnimation,
                                              goSound,
                                              goAutoOpenTable,
                                              goDisplayBetAmounts,
                                              goBetOnEnterPressed,
                                              goDisableStatistics,
                                              goMuckLosingHand,
                                              goAutoPostAnte,
                                              goRunItTwice,
                                              goBankUp,
                                              goHideOtherPlayersBankUp,
                                              goDisablePopUpChatMessages,
                                              goDisableDealerChatMessages,
                                              goAutoStraddle,
                                              goLockTableOrientation,
                                              goActivateWheelEventForRatesSlider,
                                              goRatesSliderWheelStepEqualBB,
                                              goShowRatesSliderButtons};
    // Only a changed value goes through the setter: the playing window tells the room of the
    // options it keeps for the seat, and an unchanged one needs no word.
    for (const EGameOption which : kCopied)
        if (option(which) != from.option(which))
            setOption(which, from.option(which));
    // Statistics allowed from the start arm the marker timer as a change to allowed would.
    if (!option(goDisableStatistics))
        armRealMoneyTimer();
    setChangeCashButtons(from.changeCashButtons());
    copyPlayerMaps(from);
    if (option(goUseFoldAsFastFold) != from.option(goUseFoldAsFastFold))
        setOption(goUseFoldAsFastFold, from.option(goUseFoldAsFastFold));
    const std::int32_t order = from.chinesePocketCardsSortOrder();
    setChinesePocketCardsSortOrder(order == 0 ? 2 : order);
}

void CTableDialogCommon::setOption(gui::EGameOption which, bool value) {
    CTableDialogBase::setOption(which, value);
    switch (which) {
        case gui::goAutoOpenTable:
            CTableWindowActivation::setActivateOnTurn(value);
            break;
        case gui::goSound:
            // The switch is the program's: a muted table mutes every sound.
            cc::setSoundsMuted(!value);
            if (m_soundBox && m_soundBox->window().isCreated())
                m_soundBox->setChecked(value, false);
            break;
        case gui::goDisableStatistics:
            if (value) {
                killTimer(kRealMoneyTimer);
                m_realMoneyTimerArmed = false;
            } else {
                armRealMoneyTimer();
            }
            break;
        default:
            break;
    }
}

// A marker timer of real-money tables; its ticks change nothing. Spread over five seconds so
// that the tables opened together do not tick together.
void CTableDialogCommon::armRealMoneyTimer() {
    const std::int32_t money =
        m_table.tour != 0 && m_helper ? m_helper->tournamentInfo().MT : m_table.MT;
    if (money != 'R' || m_realMoneyTimerArmed || option(gui::goDisableStatistics))
        return;
    const int spread = static_cast<int>(kel::base::system::randomInRange(0, kRealMoneySpreadMs));
    setTimer(kRealMoneyTimer, kRealMoneyPeriodMs + spread, true);
    m_realMoneyTimerArmed = true;
}

// Called from the application's holder too: nothing escapes to it.
void CTableDialogCommon::redrawLabelledSeat(std::uint32_t playerId) {
    if (!windowExists())
        return;
    try {
        onPlayerNoteChanged(playerId);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "redrawLabelledSeat: ", e.what());
    }
}

void CTableDialogCommon::setPlayerColorLabel(std::uint32_t playerId, std::uint32_t color) {
    CTableDialogBase::setPlayerColorLabel(playerId, color);
    redrawLabelledSeat(playerId);
}

void CTableDialogCommon::removePlayerColorLabel(std::uint32_t playerId) {
    CTableDialogBase::removePlayerColorLabel(playerId);
    redrawLabelledSeat(playerId);
}

void CTableDialogCommon::setPlayerFlag(gui::EPlayerList list, std::uint32_t playerId, bool value) {
    CTableDialogBase::setPlayerFlag(list, playerId, value);
    if (list != gui::plHidePlayerAvatar || !windowExists() || !m_helper || playerId == 0)
        return;
    try {
        const auto& seats = m_helper->drawingState->seats;
        for (std::size_t seat = 0; seat < seats.size(); ++seat) {
            if (!seats[seat].isOccupied() || seats[seat].id != playerId)
                continue;
            setScaling(true);
            updateSeatAvatar(static_cast<std::uint32_t>(seat), false);
            setScaling(false);
            updateSceneAvatars();
        }
    } catch (const std::exception& e) {
        setScaling(false);
        KEL_LOG_ERROR(s_log, "setPlayerFlag: ", e.what());
    }
}

void CTableDialogCommon::onClose(int code) {
    leaveForegroundQueue();
    m_miniGames->drop();
    try {
        cdm::CClientDataModel* model = dataModel();
        if (model && m_table.tableId != 0 && !m_replay) {
            const auto* requester = static_cast<const gui::IZevazDialog*>(this);
            // A tournament that moved the player on, or seated him again after a short
            // disconnection, keeps him at the table on the room's side.
            if (!m_tournamentReseat && !m_preventLeave)
                model->requestUnsubscribeTable(m_table.tableId, m_entry, requester);
            // The data model counts the tournament's subscribers (every table window and
            // lobby of it) and tells the room when the last one lets go; a share left behind
            // by a closed window would keep it forever.
            if (m_table.tour != 0)
                model->requestUnsubscribeTournament(m_table.tour, requester);
        }
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onClose: ", e.what());
    }
    try {
        hidePopupInfo();
        closeOwnReplay();
        showLobbyAfterLastTable();
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onClose: ", e.what());
    }
    m_gameServer.release();
    CTableDialogBase::onClose(code);
}

// A tournament table's hand replay belongs to it: it goes with the table.
void CTableDialogCommon::closeOwnReplay() {
    if (m_table.tour == 0 || m_replay || !ownerHolder())
        return;
    if (gui::CTableDialogBase* replay = gui::findTableDialog(
            *ownerHolder(), cc::isFastFoldTable(m_table), m_table.tableId, true, m_entry))
        replay->closeDialog(-1);
}

// The last table closed from the front: the player is taken back to its tournament's lobby,
// or to the main lobby, instead of whatever window the system puts in front.
void CTableDialogCommon::showLobbyAfterLastTable() {
    cc::CAppManager* manager = appManager();
    if (!manager || m_replay || !isActiveWindow(false) || manager->countGameWindows(false) >= 2)
        return;
    gui::IZevazDialog* lobby = nullptr;
    if (m_table.tour != 0)
        lobby = manager->findZevazDialog(CStringUtf8::fromUInt32(m_table.tour), false);
    if (!lobby)
        lobby = manager->mainWindow();
    if (scl::IForm* form = lobby ? gui::toForm(lobby) : nullptr)
        form->bringToForeground(true);
}

void CTableDialogCommon::setRebuyButton(int button, RebuyCommand command) {
    scl::IButton& control = *m_rebuyButtons[static_cast<std::size_t>(button)];
    m_rebuyCommands[button] = command;
    if (!control.window().isCreated())
        return;
    static const char* const kLabels[] = {nullptr, "dlg.table.btn-leave-tournament",
                                          "dlg.table.btn-rebuy", "dlg.table.btn-rebuy-2x",
                                          "dlg.table.btn-addon"};
    const char* key = kLabels[static_cast<int>(command)];
    if (key)
        control.window().setText(getString(key));
    control.window().show(key != nullptr);
}

bool CTableDialogCommon::canRebuy() const {
    cdm::CClientDataModel* model = dataModel();
    if (!model || m_table.tour == 0)
        return false;
    const cdm::CTournamentEntryStatus status =
        model->tournamentsStore().getEntryStatus(m_table.tour, m_entry);
    return status.rebuyAllowedPersonal;
}

// The three buttons of a tournament table: leave, rebuy, double rebuy and add-on as the
// tournament and the entry allow, all hidden while the player is away.
void CTableDialogCommon::refreshRebuyButtons() {
    cdm::CClientDataModel* model = dataModel();
    if (!model || !m_helper)
        return;
    using C = RebuyCommand;
    const bool visible = m_back->window().isHidden() && (!m_backAnywhere->window().isCreated() ||
                                                         m_backAnywhere->window().isHidden());
    const CTournamentInfoEx tournament = model->tournamentsStore().getTournamentInfo(m_table.tour);
    const cdm::CTournamentEntryStatus status =
        model->tournamentsStore().getEntryStatus(m_table.tour, m_entry);
    const CClientGameStateBase& state = *m_helper->drawingState;
    const bool rebuy = canRebuy();
    const bool doubleRebuy = (tournament.tournamentFlags & tournament_flags::kDoubleRebuys) != 0 &&
                             (tournament.numRebuyAllowed == 0 || status.numberOfRebuyAllowed >= 2);
    C commands[kRebuyButtons] = {C::None, C::None, C::None};
    bool allHidden = false;
    if (rebuy &&
        (tournament.state == 'S' || state.tablePauseType == 'R' || state.tablePauseType == 'Y')) {
        commands[2] = C::Rebuy;
    } else if (rebuy && status.awaitingPlayerRebuyAddonDecision) {
        if (doubleRebuy)
            commands[0] = C::LeaveTournament, commands[1] = C::Rebuy, commands[2] = C::DoubleRebuy;
        else
            commands[1] = C::LeaveTournament, commands[2] = C::Rebuy;
    } else {
        const std::uint32_t seat = state.clientIdx;
        const bool addonOffered =
            seat < state.seats.size() && status.addonAllowedPersonal &&
            (state.seats[seat].flags & seat_flags::kReserved) == 0 &&
            !model->isRequestPendingWith2(cdm::mtSitDown, m_table.tableId, "tableId",
                                          static_cast<std::int32_t>(m_entry), "playerEntryIdx",
                                          cdm::kBothDispatchers) &&
            (state.tableState == 0 || state.tableState == 3 ||
             (state.seats[seat].flags & seat_flags::kDealt) == 0);
        if (addonOffered && status.isAddonPeriodActive) {
            if (status.rebuyAllowedPersonal && rebuy) {
                if (doubleRebuy)
                    commands[0] = C::Rebuy, commands[1] = C::DoubleRebuy, commands[2] = C::Addon;
                else
                    commands[1] = C::Rebuy, commands[2] = C::Addon;
            } else {
                commands[2] = C::Addon;
            }
        } else {
            allHidden = true;
        }
    }
    for (int i = 0; i < kRebuyButtons; ++i)
        setRebuyButton(i, visible ? commands[i] : C::None);
    // Where none of the three is offered, the player may still ask for a rebuy below the
    // threshold.
    if (m_rebuyThreshold->window().isCreated())
        m_rebuyThreshold->window().show(allHidden && rebuy);
}

void CTableDialogCommon::refreshWaitList() {
    bool join = false;
    bool leave = false;
    bool label = false;
    cdm::CClientDataModel* model = dataModel();
    if (m_table.tour == 0 && !isClientSeated() && model) {
        const bool joinPending = model->isRequestPendingWith2(
            kJoinWaitListRequest, m_table.tableId, "tableId", 1, "join", cdm::kGameDispatcher);
        const bool leavePending = model->isRequestPendingWith2(
            kJoinWaitListRequest, m_table.tableId, "tableId", 0, "join", cdm::kGameDispatcher);
        const bool listed =
            model->tablesStore().isInWaitList(m_table.tableId, model->loggedInPlayerId());
        const bool full =
            m_helper && gui::occupiedSeatCount(*m_helper->drawingState) >= m_table.seats;
        if (joinPending || (!leavePending && listed)) {
            leave = label = true;
        } else if (leavePending || full) {
            join = label = true;
        }
    }
    // A skin may leave the wait list out; the hint below still follows the seat.
    for (const auto& [control, shown] :
         {std::pair<scl::IWindow*, bool>{&m_joinWaitList->window(), join},
          {&m_leaveWaitList->window(), leave},
          {&m_waitListState->window(), label}})
        if (control->isCreated())
            control->show(shown);
    m_waitListOffered = join || leave || label;
    updateSitDownHint();
}

// The hint asks a watcher who may take a seat to sit down: not a seated player, nor one whose
// sit-down is on its way, nor one offered the wait list. Where the room seats the player at
// random, the take-a-seat button replaces it. It follows the seat at once: the refresh may be
// held back a while, and the seated player would read it meanwhile.
void CTableDialogCommon::updateSitDownHint() {
    if (!m_sitDownHint->window().isCreated())
        return;
    const bool watcher =
        m_table.tour == 0 && !isClientSeated() && !(m_helper && m_helper->isSitDownPending());
    m_sitDownHint->window().show(watcher && !m_waitListOffered &&
                                 !(m_graphics && m_graphics->emptySeatInfoMode));
}

void CTableDialogCommon::onNotification(const cdm::CNotification* notification) {
    if (!notification)
        return;
    QPointer<QObject> alive(windowObject());
    const bool hadWindow = alive != nullptr;
    const std::uint32_t id = m_table.tableId;
    try {
        switch (notification->kind()) {
            case kSeatReserved:
                onSeatReserved(*notification);
                break;
            case kPlayerSeated:
                showWelcomePanel(*notification);
                break;
            case kReplayStatesAdded:
                // More stored states of the game shown: the walk goes on through them.
                if (notification->objectId() == id && m_helper &&
                    notification->uintParamNamed("gameId") == m_helper->drawingState->gameId &&
                    notification->intParam() != 0)
                    moveToNextStep(false);
                break;
            case cdm::ntDisconnected:
                onGameServerDisconnected(*notification);
                break;
            case cdm::ntConnected:
                onGameServerConnected(*notification);
                break;
            case cdm::ntMessage:
                onServerMessage(*notification);
                break;
            case cdm::ntResponse:
                if (notification->requester() == static_cast<const gui::IZevazDialog*>(this) &&
                    notification->request() && notification->reply()) {
                    const CMessage& request = *notification->request();
                    const CMessage& reply = *notification->reply();
                    if (request.typeId() == kBuyInRangeRequest &&
                        reply.typeId() == kBuyInRangeReply)
                        openBuyInDialog(buyInRangeFromReply(reply, utcNowAsString()));
                    // Code 1 comes as a failed request; the other refusal arrives as a reply.
                    else if (request.typeId() == CTableActionArea::kPlayExRequest)
                        m_actionArea->onPlayReply(reply);
                    else if (request.typeId() == cdm::mtSitDown &&
                             reply.typeId() == cdm::mtResult &&
                             reply.get(keys::Result::resultCode) == kSitDownRefused)
                        m_money->onSitDownRefused(reply);
                }
                break;
            case cdm::ntGameUpdated:
                if (notification->objectId() == id) {
                    if (m_table.tour != 0)
                        updateStakesTexts();
                    reclaimHeldSeat();
                    moveToNextStep(false);
                }
                break;
            case cdm::ntGameNew:
                if (isOwnGameNotice(*notification))
                    onGameNew();
                break;
            case cdm::ntGameNewRound:
                if (isOwnGameNotice(*notification))
                    onGameOrRoundStarted(false);
                break;
            case cdm::ntGameActionsChanged:
                if (isOwnGameNotice(*notification))
                    onActionsChanged();
                break;
            case cdm::ntGameDealStarted:
                if (isOwnGameNotice(*notification))
                    onGameDealStarted();
                break;
            case cdm::ntGameShowDownStarted:
                if (isOwnGameNotice(*notification))
                    onGameShowDownStarted();
                break;
            case cdm::ntGameShowResultsStarted:
                if (isOwnGameNotice(*notification))
                    onGameShowResultsStarted();
                break;
            case cdm::ntAuthorizationStateUpdated:
                if (m_subscribeAfterLogin && dataModel() && dataModel()->loggedInPlayerId() != 0)
                    subscribeAgain();
                if (dataModel() && dataModel()->loggedInPlayerId() != 0)
                    reclaimHeldSeat();
                updateAccountButton();
                break;
            case kOtherTableDrawn:
                if (notification->objectId() != id)
                    updateAwayState();
                break;
            case kTableWindowOpened:
            case kTableWindowClosed:
                updateAwayState();
                break;
            case kPlayerNoteChanged:
                onPlayerNoteChanged(notification->objectId());
                break;
            case cdm::ntLobbyStateUpdated:
                onLobbyStateUpdated();
                break;
            case kCustomTableText:
                if (notification->objectId() == id)
                    m_tournamentMessages->onCustomTableText(*notification);
                break;
            case kLobbyCustomText:
                onLobbyCustomText(*notification);
                break;
            case cdm::ntTournamentLevelUpdate:
                if (m_table.tour != 0 && notification->objectId() == m_table.tour)
                    onTournamentLevelChanged();
                break;
            case cdm::ntTournamentRebuyDone:
            case cdm::ntTournamentRebuyFailed:
            case cdm::ntTournamentRebuyNotAllowed:
                onRebuyResult(*notification);
                break;
            default:
                break;
        }
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onNotification ", notification->kind(), ": ", e.what());
    }
    if (hadWindow && !alive)
        return;  // a handler closed the window
    CTableDialogBase::onNotification(notification);
}

bool CTableDialogCommon::isOwnServerNotice(const cdm::CNotification& notification,
                                           bool connected) const {
    cdm::CClientDataModel* model = dataModel();
    if (!model || m_table.tableId == 0 || notification.objectId() != m_table.tour)
        return false;
    const auto server = model->serverManager().getServerForTable(m_table.tableId);
    return server && server->tag() == notification.tag() && server->isConnected() == connected;
}

void CTableDialogCommon::onGameServerDisconnected(const cdm::CNotification& notification) {
    if (!isOwnServerNotice(notification, false))
        return;
    m_disconnected = true;
    m_connected = false;
    m_resubscribing = false;
    killTimer(kTableStateTimer);
    // The acting seat's clock stands where it was until the room tells how the turn went on:
    // nobody's time runs out for a connection the room may hold for him meanwhile.
    if (m_helper) {
        m_helper->updateTimeLeft();
        m_helper->moveClockHeld = true;
    }
    killTimer(kMoveClockTimer);
    killTimer(kMoveClockSmoothTimer);
    m_subscribeAfterLogin = false;
    showDisconnectedOverlay(getString("dlg.table.disconnected"));
    // Nothing he clicks could reach the room: the action area empties and the turn no longer
    // calls him to this table.
    leaveForegroundQueue();
    onActionsChanged();
    stampActivity();
}

void CTableDialogCommon::onGameServerConnected(const cdm::CNotification& notification) {
    if (!isOwnServerNotice(notification, true))
        return;
    m_disconnected = false;
    m_connected = true;
    m_connectNumber = gameServerConnectNumber();
    m_resubscribing = true;
    // A seated player comes back as himself: asked before he is logged in again, the room
    // answers as to a watcher, and the table would show his seat gone and the layout of a
    // player logged out. The table waits for the login, a while at most.
    cdm::CClientDataModel* model = dataModel();
    if (isClientSeated() && model->loggedInPlayerId() == 0) {
        if (!m_subscribeAfterLogin) {
            m_subscribeAfterLogin = true;
            m_loginAwaitedSinceMs = m_clock();
        }
        stampActivity();
        return;
    }
    subscribeAgain();
}

void CTableDialogCommon::subscribeAgain() {
    m_subscribeAfterLogin = false;
    // The clock follows the room's state again from the next one drawn.
    if (m_helper)
        m_helper->moveClockHeld = false;
    hideDisconnectedOverlay();
    updateAccountButton();
    subscribeTable();
    stampActivity();
}

void CTableDialogCommon::requestTableAgain() {
    cdm::CClientDataModel* model = dataModel();
    namespace k = keys::SelectTable;
    if (!model || m_disconnected || m_table.tableId == 0 ||
        model->isRequestPendingWith(k::tableId.typeId, m_table.tableId, k::tableId.name,
                                    cdm::kGameDispatcher))
        return;  // a reconnect selects the table anyway
    subscribeTable();
}

void CTableDialogCommon::subscribeTable() {
    cdm::CClientDataModel* model = dataModel();
    model->requestSubscribeTable(m_table.tableId, m_entry,
                                 model->tablesStore().getTablePassword(m_table.tableId),
                                 static_cast<gui::IZevazDialog*>(this));
}

void CTableDialogCommon::onSeatReserved(const cdm::CNotification& notification) {
    if (notification.objectId() == m_table.tableId && dataModel())
        dataModel()->requestTableSitDownBuyInRange(m_table.tableId,
                                                   static_cast<gui::IZevazDialog*>(this));
}

void CTableDialogCommon::onServerMessage(const cdm::CNotification& notification) {
    const CMessage* message = notification.reply();
    if (!message)
        return;
    if (message->typeId() == kTableClosedMessage) {
        if (!m_closing && message->get(keys::TableClosed::tableId) == m_table.tableId)
            onTableClosed();
    } else if (message->typeId() == kServerDownMessage) {
        if (!m_closing)
            closeDialog(-1);
    } else if (message->typeId() == kTableEventMessage) {
        onTableEvent(*message);
    }
}

// The notes the window's panels write: the seat marks what they saved.
CStringUtf8 CTableDialogCommon::playerNoteText(std::uint32_t player) const {
    const ITablePlayerNotes* notes = playerNotes();
    const cc::CPlayerNote* note = notes ? notes->find(player) : nullptr;
    return note ? note->note() : CStringUtf8();
}

// A player's note or colour label changed: his seat is drawn again.

void CTableDialogCommon::onPlayerNoteChanged(std::uint32_t playerId) {
    if (!m_helper || isSceneAnimating() || playerId == 0)
        return;
    const CClientGameStateBase& state = *m_helper->drawingState;
    for (std::uint32_t seat = 0; seat < state.seats.size(); ++seat)
        if (state.seats[seat].isOccupied() && state.seats[seat].id == playerId) {
            parseGraphicData(false);
            redrawSeat(seat);
            return;
        }
}

void CTableDialogCommon::onTableEvent(const CMessage& message) {
    if (isOtherTablesEvent(message))
        return;
    const CTableEvent event = message.get(keys::TableEvent::event);
    QPointer<QObject> alive(windowObject());
    switch (event.eventType) {
        case 1:
        case 21:
            onTableClosed();
            break;
        case 2:
        case 10:
            playTableSound(kTableWarningSound1);
            break;
        case 3:
        case 11:
        case 12:
        case 20:
            playTableSound(kTableWarningSound2);
            break;
        // The boxes wait for the player without blocking: notifications for this window go
        // on meanwhile.
        case 4:
            static_cast<scl::IForm*>(this)->bringToForeground(true);
            infoBoxAsync(event.text, getString("common-string.gameserver"), {});
            break;
        case 5:
            onTournamentFinishedEvent(event.text);
            break;
        case 6:
            m_tournamentMessages->onTournamentOut(event.text);
            break;
        case 7:
        case 8:
            updateStakesTexts();
            closeChildDialogs();
            static_cast<scl::IForm*>(this)->bringToForeground(true);
            if (event.eventType == 7)
                warningBoxAsync(getString("info-message.tournament.time-ended"),
                                getString("common-string.gameserver"), {});
            else
                infoBoxAsync(event.text, getString("common-string.gameserver"),
                             [this, alive](int, bool) {
                                 if (alive)
                                     offerReentry();
                             });
            break;
        case 16: {
            // The bounty box is the lobby dialogs' skinned box, shown through the program's
            // windows (a plain box without them); the player may turn it off there or in the
            // lobby's menu.
            if (cc::CAppSettings().getBool(kBountyBoxOffKey, false))
                break;
            static_cast<scl::IForm*>(this)->bringToForeground(true);
            cc::CAppManager* manager = appManager();
            if (cc::IAppWindows* windows = manager ? manager->appWindows() : nullptr)
                windows->showSkinnedMessageBoxWithCheck(
                    this, "/bounty-msgbox", event.text + "\n", updateWindowCaption(),
                    kBountyBoxOffKey, getString("dlg.bounty-messagebox.dont-show"));
            else
                infoBoxAsync(event.text, updateWindowCaption(), {});
            break;
        }
        case 17:
            playTableSound(kGameChangeSound);
            showPopupInfo(event.text, kPopupInfoMs);
            break;
        case 18:
        case 19:
            showPopupInfo(event.text, kPopupInfoMs);
            break;
        default:
            break;
    }
}

void CTableDialogCommon::onTableClosed() {
    killTimer(kRealMoneyTimer);
    m_realMoneyTimerArmed = false;
    if (m_closing)
        return;
    m_closing = true;
    // The tournament's result box, shown or still to be shown, closes the window.
    if (m_tournamentMessages->endPending())
        return;
    // The open message boxes close by themselves after a while.
    setTimer(kBoxAutoCloseTimer, kBoxAutoCloseFirstMs, true);
    QPointer<QObject> alive(windowObject());
    warningBoxAsync(getString("info-message.table.closed"), getString("common-string.gameserver"),
                    [this, alive](int, bool) {
                        if (alive)
                            closeDialog(-1);
                    });
}

void CTableDialogCommon::onGameNew() {
    onGameOrRoundStarted(true);
    refreshTournamentLevel();
    if (m_helper && m_helper->drawingState->gameId != 0)
        cc::CAppSettings().setUInt("LastGameID", m_helper->drawingState->gameId);
    cdm::CClientDataModel* model = dataModel();
    if (m_table.tour == 0 && model) {
        const std::uint32_t player = model->loggedInPlayerId();
        if (player != 0 && model->tablesStore().isInWaitList(m_table.tableId, player)) {
            if (!findTimer(kTableStateTimer))
                setTimer(kTableStateTimer, kTableStatePollMs, true);
        } else {
            killTimer(kTableStateTimer);
        }
    }
    moveToNextStep(false);
}

std::uint32_t CTableDialogCommon::handlerFlags() {
    return CTableDialogBase::handlerFlags() | hfOnRequestFailed;
}

// ---- seating -----------------------------------------------------------------------------

bool CTableDialogCommon::quickSeating(std::int64_t& amountBb) const {
    // Without the application's options quick seating is off, as the options start.
    const cc::CAppManager* manager = appManager();
    amountBb = manager ? manager->quickSeatingAmountInBb() : 0;
    return manager && manager->isQuickSeatingEnabled();
}

void CTableDialogCommon::takeSeat(std::int32_t seat, bool alreadyMine) {
    m_money->takeSeat(seat, alreadyMine);
}

void CTableDialogCommon::onMouseRelease(const scl::CPoint& point, bool left, bool right) {
    CTableDialogBase::onMouseRelease(point, left, right);
    const bool pressInPanel = m_pressInPanel;
    const std::uint32_t pressedSeat = m_pressedSeat;
    m_pressInPanel = false;
    m_pressedSeat = 255;
    m_releaseEndsOwnPress = std::exchange(m_ownPress, false);
    try {
        // A click that starts or ends in an open panel is the panel's.
        if (!m_releaseEndsOwnPress || pressInPanel || isInOpenPanel(point))
            return;
        const std::uint32_t seat = seatAtPoint(point);
        if (seat == 255 || seat != pressedSeat)
            return;
        const CClientGameStateBase* state = m_helper ? m_helper->drawingState.get() : nullptr;
        if (state && seat < state->seats.size() && seat != state->clientIdx &&
            state->seats[seat].isOccupied()) {
            // Another player's seat: that player's menu, after this event.
            if (left)
                postLogged(*this, "showPlayerMenu", [this, seat, drops = m_playerMenuDrops] {
                    if (drops == m_playerMenuDrops)
                        showPlayerMenu(seat);
                });
            return;
        }
        m_money->onSeatReleased(seat, right);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onMouseRelease: ", e.what());
    }
}

void CTableDialogCommon::onMouseDoubleClick(const scl::CPoint& point, bool left, bool right) {
    CTableDialogBase::onMouseDoubleClick(point, left, right);
    m_ownPress = true;  // its release follows
    constexpr int kSecondClickSlack = 10;
    try {
        if (!left || isInOpenPanel(m_pressPoint))
            return;
        if (m_movedByClick) {
            m_movedByClick = false;
            if (std::abs(point.x - m_pressPoint.x) <= kSecondClickSlack &&
                std::abs(point.y - m_pressPoint.y) <= kSecondClickSlack)
                return;
        }
        m_noteClick = true;
        onTableDoubleClick(tablePointOf(point));
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onMouseDoubleClick: ", e.what());
    }
}

void CTableDialogCommon::addChipsOnTableClick(const scl::CPoint& point) {
    // During the player's own hand a click on the table belongs to his cards (selecting,
    // placing, drawing), never to the cashier.
    if (m_releaseEndsOwnPress && addsChipsOverTable() && !m_helper->isClientInCurrentHand(true) &&
        isPointOnTable(m_pressPoint) && isPointOnTable(point) &&
        seatAtPoint(point) == Zevaz::kNoSeat && !isInOpenPanel(point))
        postLogged(*this, "onAddMoneyCommand", [this] { onAddMoneyCommand(); });
}

void CTableDialogCommon::showMoneyRefusal(const CStringUtf8& key) {
    warningBoxAsync(getString(key), getCaption(), {});
}

void CTableDialogCommon::onRequestFailed(const cdm::CNotification* notification) {
    if (!notification || !notification->request() || !notification->reply())
        return;
    try {
        m_money->onRequestFailed(*notification->request(), *notification->reply());
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onRequestFailed: ", e.what());
    }
}

void CTableDialogCommon::onButtonClicked(scl::IButton* button) {
    if (!button)
        return;
    try {
        closeMenuPanelsFor(button);
        for (const auto& action : m_actionButtons)
            if (action->actionButton() == button) {
                if (actionsGuarded()) {
                    KEL_LOG_DEBUG(s_log, "table ", m_table.tableId,
                                  ": an action click just after the table came forward is "
                                  "ignored");
                    return;
                }
                onActionButton(action->action());
                return;
            }
        for (int i = 0; i < kRebuyButtons; ++i)
            if (button == m_rebuyButtons[static_cast<std::size_t>(i)].get()) {
                onTournamentButton(i);
                return;
            }
        if (button == m_back.get() || button == m_backAnywhere.get())
            returnFromAway(button == m_backAnywhere.get());
        else if (button == m_standUp.get())
            confirmStandUp();
        else if (button == m_sitOut.get())
            goToAway();
        else if (button == m_joinWaitList.get())
            joinWaitList();
        else if (button == m_leaveWaitList.get())
            leaveWaitList();
        else if (button == m_goToLobby.get() || button->window().controlId() == kViewLobbyId)
            showExitPanel(false);  // the table menu hands over its own lobby button
        else if (button == &m_sidePanels->menuButton())
            toggleTableMenu();
        else if (button == &m_sidePanels->tableInfoButton())
            toggleTableInfoPanel();
        else if (button == &m_sidePanels->tournamentInfoButton())
            toggleTournamentInfoPanel();
        else if (button == &m_sidePanels->accountButton())
            toggleAccountPanel();
        else if (button == m_walletButton.get())
            showWalletPanel();
        else if (button == m_rabbitHunting.get())
            requestRabbitHunting();
        else if (button == m_resumeClub.get())
            requestClubTableResume();
        else if (button == m_showMiniGames.get())
            onMiniGamesButton(kShowMiniGamesId);
        else if (button == m_hideMiniGames.get())
            onMiniGamesButton(kHideMiniGamesId);
        else if (button == m_homeButton.get())
            showExitPanel(true);
        else if (button == m_replayButton.get())
            openGameReplay();
        else if (button == m_requestAction.get())
            requestAnotherEntry();
        else if (button == m_addMoney.get())
            openAddChipsDialog();
        else if (button == m_rebuyThreshold.get())
            requestRebuy();
        else if (button == m_randomSeat.get())
            sitAtAnyFreeSeat();
        else if (button == m_tableSkins.get())
            openTableThemes();
        else if (button == m_authorizedBuyIn.get() || button == m_gameResults.get())
            return;
        else if (m_tabArea->onButton(button))
            return;
        else
            CTableDialogBase::onButtonClicked(button);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onButtonClicked: ", e.what());
    }
}

void CTableDialogCommon::closeMenuPanelsFor(scl::IButton* clicked) {
    if (clicked != &m_sidePanels->menuButton())
        closeChildPanel<CTableMenuPanel>();
    if (!clicked || clicked->window().controlId() != kEmoticonsButtonId)
        closeChildPanel<CEmoticonsPanel>();
}

void CTableDialogCommon::confirmStandUp() {
    askStandUp(isChineseGameType(currentGameType()) ? nullptr
                                                    : "confirmation-message.table.standup");
}

// The exit panel is the table panels' (not in this build): the lobby comes forward.
bool CTableDialogCommon::showLoginDialog() {
    cc::CAppManager* manager = appManager();
    return manager && manager->showLoginDialog(this);
}

void CTableDialogCommon::offerReentry() {
    m_tournamentMessages->offerReentry();
}

void CTableDialogCommon::confirmReentry() {
    m_tournamentMessages->confirmReentry();
}

std::uint32_t CTableDialogCommon::reentryOfferedGame() const {
    return m_tournamentMessages->reentryOfferedGame();
}

bool CTableDialogCommon::reentryRequested() const {
    return m_tournamentMessages->reentryRequested();
}

void CTableDialogCommon::reenter() {
    cdm::CClientDataModel* model = dataModel();
    if (cc::CAppManager* manager = appManager(); manager && model && m_table.tour != 0)
        manager->registerInTournament(m_table.tour, model->loggedInPlayerId(), this);
}

// ---- the end of the player's tournament --------------------------------------------------

void CTableDialogCommon::showTournamentPrizeResult(const CStringUtf8& text) {
    m_tournamentMessages->showResult(text);
}

void CTableDialogCommon::showTournamentResult(const CStringUtf8& text) {
    m_tournamentMessages->showResult(text);
}

void CTableDialogCommon::showTournamentFinishedMessage() {
    m_tournamentMessages->showFinishedMessage();
}

const CStringUtf8& CTableDialogCommon::tournamentFinishedMessage() const {
    return m_tournamentMessages->finishedMessage();
}

void CTableDialogCommon::storeTournamentFinishedMessage(const CStringUtf8& text) {
    m_tournamentMessages->storeFinishedMessage(text);
}

bool CTableDialogCommon::isWindowFinished() const {
    return m_tournamentMessages->isWindowFinished();
}

void CTableDialogCommon::showLobby() {
    cc::CAppManager* manager = appManager();
    if (!manager)
        return;
    if (m_table.tour != 0) {
        manager->openTournamentLobby(m_table.tour, isClientSeated());
        return;
    }
    // The player asked for the lobby: it comes in front and takes the focus, where a window
    // that only wants attention would stay behind the active one.
    gui::IZevazDialog* main = manager->mainWindow();
    if (auto* form = dynamic_cast<scl::IForm*>(main))
        form->bringToForeground(true);
    else if (main)
        main->bringToForeground();
}

void CTableDialogCommon::onTournamentButton(int button) {
    const RebuyCommand command = rebuyCommand(button);
    const auto send = [this, command] {
        cdm::CClientDataModel* model = dataModel();
        const auto* requester = static_cast<const gui::IZevazDialog*>(this);
        switch (command) {
            case RebuyCommand::Rebuy:
                m_rebuyAnswered = false;
                model->requestRebuy(m_table.tour, m_entry, kRebuyType, requester);
                break;
            case RebuyCommand::DoubleRebuy:
                m_rebuyAnswered = false;
                model->requestRebuy(m_table.tour, m_entry, kDoubleRebuyType, requester);
                break;
            case RebuyCommand::Addon:
                m_addonAnswered = false;
                model->requestRebuy(m_table.tour, m_entry, kAddonType, requester);
                break;
            case RebuyCommand::LeaveTournament:
                m_rebuyAnswered = false;
                m_addonAnswered = false;
                model->requestTournamentPlayerCommand(m_table.tour, m_entry,
                                                      kLeaveTournamentCommand, requester);
                break;
            case RebuyCommand::None:
                break;
        }
    };
    stampActivity();
    if (command == RebuyCommand::None || !dataModel() || m_table.tour == 0)
        return;
    if (!hasString("dlg.table.rebuy-or-addon-shure") ||
        !hasString("dlg.table.title.rebuy-or-addon-shure")) {
        send();
        return;
    }
    QPointer<QObject> alive(windowObject());
    questionBoxAsync(getString("dlg.table.rebuy-or-addon-shure"),
                     getString("dlg.table.title.rebuy-or-addon-shure"),
                     [alive, send](int code, bool) {
                         if (alive && code == scl::kModalYes)
                             send();
                     });
}

void CTableDialogCommon::refreshTournamentLevel() {
    cdm::CClientDataModel* model = dataModel();
    if (m_table.tour == 0 || m_announcedLevel >= 0 || !model)
        return;
    const CTournamentLevelInfo level = model->tournamentsStore().getLevelInfo(m_table.tour);
    if (level.receivedAt != 0)
        m_announcedLevel = level.level;
}

void CTableDialogCommon::onTournamentLevelChanged() {
    updateStakesTexts();
    cdm::CClientDataModel* model = dataModel();
    if (!model)
        return;
    const CTournamentLevelInfo level = model->tournamentsStore().getLevelInfo(m_table.tour);
    if (m_announcedLevel >= 0 && m_announcedLevel < level.level) {
        const auto chips = [](std::int64_t amount) {
            return utils::formatFunds(amount, 'T', true, true, false);
        };
        m_blindsRaisedSaying = [this, game = currentGameType(), flags = m_table.tableFlags,
                                small = chips(level.smallBlind), big = chips(level.bigBlind),
                                ante = chips(level.ante), hasAnte = level.ante > 0] {
            return levelRaisedText(*this, game, flags, small, big, ante, hasAnte);
        };
        if (scl::CTimer* timer = setTimer(kBlindsRaisedTimer, kBlindsRaisedDelayMs, false))
            timer->text() = m_blindsRaisedSaying();
    }
    m_announcedLevel = level.level;
}

void CTableDialogCommon::onRebuyResult(const cdm::CNotification& notification) {
    if (notification.objectId() != m_table.tour || notification.uintParam() != m_entry ||
        !isClientSeated())
        return;
    const std::int32_t kind = notification.kind();
    const std::int32_t type = notification.intParam();
    bringToForeground(true);
    if (type == kRebuyType || type == kDoubleRebuyType) {
        infoBoxAsync(notification.tag(), getCaption(), {});
        if (kind == cdm::ntTournamentRebuyDone)
            m_rebuyAnswered = true;
    } else if (type == kAddonType && kind != cdm::ntTournamentRebuyNotAllowed) {
        infoBoxAsync(notification.tag(), getCaption(), {});
        m_addonAnswered = true;
    } else if (type == kAddonType) {
        openAddonQuestion();
    }
}

void CTableDialogCommon::openAddonQuestion() {
    // Window-modal under the table and not waited for; it deletes itself once closed and
    // closes with the table's child dialogs.
    auto question =
        std::make_unique<CQuestionDialog>(dataModel(), pump(), m_table.tour, m_entry, this);
    question->setDeleteWhenFinished(false);
    // Its close sends the answer itself; the callback lets the form delete it once finished.
    question->modalFinishedCallback() = [](int, bool) {};
    question->createDialog(this);
    if (!question->isCreated())
        return;
    question->setDeleteWhenFinished(true);
    question.release()->showWindowModal();
}

bool CTableDialogCommon::onHyperLinkClicked(scl::IHyperLink* link) {
    const int id = link ? link->linkWindow().controlId() : -1;
    if (id != kPreviousHandId && id != kPreviousHandValueId)
        return false;
    cdm::CClientDataModel* model = dataModel();
    cc::CAppManager* manager = appManager();
    const std::uint32_t previous = m_helper ? m_helper->previousHandGameId() : 0;
    if (!model || !manager || previous == 0)
        return true;
    CTableInfoPermanent table = model->tablesStore().getTablePermanentInfo(m_table.tableId);
    if (table.tableId == 0)
        table = m_table;  // a table the lobby lists no more
    if (auto* replay =
            dynamic_cast<gui::CTableDialogBase*>(manager->openReplay(table, m_entry, previous)))
        replay->setSeatRotation(m_graphics ? m_graphics->seatRotation : 0);
    return true;
}

void CTableDialogCommon::onCheckBoxClicked(scl::ICheckBox* box) {
    try {
        if (box && box->window().controlId() == kSitOutBoxId)
            onCheckBoxToggled(box, box->isChecked());
        else if (box && box == m_soundBox.get())
            setOption(gui::goSound, box->isChecked());
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onCheckBoxClicked: ", e.what());
    }
}

// ---- sitting out, checks of the money controls, the wait-list label -------------------------

void CTableDialogCommon::switchPlayerEntry(std::uint32_t entry) {
    closeChildDialogs();
    m_entry = entry;
    if (m_helper)
        m_helper->playerEntryIdx = static_cast<int>(entry);
    m_tournamentMessages->forgetReentryRequest();
    stampActivity();
    if (m_helper && !isSceneAnimating())
        moveToNextStep(false);
}

void CTableDialogCommon::applyCheckBoxStates(const CheckBoxStates& states) {
    // Not by a click: no toggle handling runs.
    if (m_sitOutBox->window().isCreated())
        m_sitOutBox->setChecked(states[kSitOutByte] != 0, false);
    setOption(gui::goSound, states[kSoundByte] != 0);
}

void CTableDialogCommon::saveCheckBoxStates(CheckBoxStates& states) const {
    if (m_sitOutBox->window().isCreated())
        states[kSitOutByte] = m_sitOutBox->isChecked() ? 1 : 0;
    states[kSoundByte] = option(gui::goSound) ? 1 : 0;
}

std::vector<CTableDialogCommon::CarriedBox> CTableDialogCommon::carriedCheckBoxes() const {
    std::vector<CarriedBox> boxes;
    if (m_sitOutBox->window().isCreated())
        boxes.push_back({kSitOutByte, "chksitout"});
    boxes.push_back({kSoundByte, "chk-sound"});
    return boxes;
}

cc::AutoActionStates CTableDialogCommon::getAutoActionStates() const {
    CheckBoxStates record{};
    saveCheckBoxStates(record);
    cc::AutoActionStates states;
    for (const CarriedBox& box : carriedCheckBoxes())
        states[box.name] = record[box.index] != 0;
    return states;
}

void CTableDialogCommon::setAutoActionStates(const cc::AutoActionStates& states) {
    // What the other window did not carry stays as this window has it.
    CheckBoxStates record{};
    saveCheckBoxStates(record);
    for (const CarriedBox& box : carriedCheckBoxes()) {
        const auto it = states.find(box.name);
        if (it != states.end())
            record[box.index] = it->second ? 1 : 0;
    }
    applyCheckBoxStates(record);
}

// ---- captions and game stages ------------------------------------------------------------

CStringUtf8 CTableDialogCommon::levelText(const char* path) const {
    return m_captions->levelText(path);
}

CStringUtf8 CTableDialogCommon::captionLevelText(CStringUtf8& caption) {
    return m_captions->captionLevelText(caption);
}

CStringUtf8 CTableDialogCommon::formatTableText(const CStringUtf8& format, const CStringUtf8& first,
                                                const CStringUtf8& second) {
    return m_captions->formatTableText(format, first, second);
}

void CTableDialogCommon::onDrawingGameStateChanged(bool newHand) {
    // Cut off from the room, a state drawn offers the player nothing to act on; it keeps his
    // seat, which the room holds for him meanwhile: drawn as a watcher's, his seat would move
    // and the table take the layout of a player who is not there.
    if (m_helper && !isGameServerConnected() && m_helper->drawingState &&
        !m_helper->drawingState->availableActions.empty())
        m_helper->detachDrawingState()->availableActions.clear();
    const bool backShown = m_back->window().isCreated() && !m_back->window().isHidden();
    CTableDialogBase::onDrawingGameStateChanged(newHand);
    updateAwayState();
    updateSitDownHint();
    // A ticked sit-out box waits for the hand to end as drawn: the room's word that the hand
    // is over can come while the window still draws its end, and the next hand deals him in.
    if (isClientSeated() &&
        (m_helper->drawingState->clientSeat().flags & seat_flags::kSittingOut) == 0)
        applySitOut();
    // The player choice of the notes follows who sits at the table.
    if (m_tabArea->notePlayersChanged())
        fillNotePlayers();
    const bool backNow = m_back->window().isCreated() && !m_back->window().isHidden();
    if (backShown != backNow && dataModel())
        dataModel()->postNotification(
            std::make_unique<cdm::CNotification>(kOtherTableDrawn, m_table.tableId));
}

void CTableDialogCommon::onGameWaitStarted() {
    CTableDialogBase::onGameWaitStarted();
    if (m_sitOutBox->window().isCreated() && m_sitOutBox->isChecked())
        onActionsChanged();
    m_tabArea->buildStatistics();
    if (m_table.tour != 0)
        if (cc::CAppManager* manager = appManager())
            manager->requestTournamentInfo(m_table.tour, static_cast<gui::IZevazDialog*>(this));
}

void CTableDialogCommon::onGameShowDownStarted() {
    showAutoActionCheckBoxes(false);
    updateTableCheckBoxes();
}

void CTableDialogCommon::onGameShowResultsStarted() {
    updateTableCheckBoxes();
    cdm::CClientDataModel* model = dataModel();
    if (!model || m_table.tour != 0 || m_table.MT != 'R' || !isClientSeated())
        return;
    if (!model->isRequestPendingWith(kBalanceWithTableStacksRequest, 'R', "moneyType",
                                     cdm::kLobbyDispatcher))
        model->requestBalanceWithTableStacks('R', static_cast<gui::IZevazDialog*>(this));
}

bool CTableDialogCommon::isInOpenPanel(const scl::CPoint& point) const {
    return m_panels->isInOpen(point);
}

bool CTableDialogCommon::closeFrontPanel() {
    return m_panels->closeFront();
}

bool CTableDialogCommon::onKeyPressed(int key, int modifiers) {
    if (key == Qt::Key_Escape && (modifiers & ~Qt::KeypadModifier) == 0 && closeFrontPanel())
        return true;
    return CTableDialogBase::onKeyPressed(key, modifiers);
}

void CTableDialogCommon::formActivated(bool active, bool reason) {
    if (reason)
        m_activation->onWindowActivated();
    else if (graphicsData() && graphicsData()->draggedCard >= 0)
        endCardDrag(true, scl::CPoint());
    if (active) {
        if (cc::CAppManager* manager = appManager(); manager && m_helper)
            manager->setActionTable(m_table.tableId, m_helper->isClientInCurrentHand(true));
        m_money->onTableActivated();
    } else {
        QWidget* now = QApplication::activeWindow();
        QWidget* own = qtWidget();
        if (!QApplication::activeModalWidget() && now && own && now != own->window())
            hideChildPanels([](gui::IZevazPanel& panel) {
                return dynamic_cast<CTableMenuPanel*>(&panel) ||
                       dynamic_cast<CEmoticonsPanel*>(&panel) ||
                       dynamic_cast<CTableChatPanel*>(&panel) ||
                       dynamic_cast<CTableChatSelectorPanel*>(&panel);
            });
    }
    CTableDialogBase::formActivated(active, reason);
}

void CTableDialogCommon::beforeWindowStateChange() {
    CTableDialogBase::beforeWindowStateChange();
    hideChildPanels([this](gui::IZevazPanel& panel) {
        return !keepsPanelOnPress(panel) && !isServerMessagePanel(&panel);
    });
}

bool CTableDialogCommon::closePanelsOutside(const scl::CPoint& point) {
    return m_panels->closeOutside(point);
}

// ---- the action area and the away state ----------------------------------------------------

void CTableDialogCommon::endCardDrag(bool cancel, const scl::CPoint& point) {
    if (m_graphics) {
        if (cancel)
            m_graphics->endCardDrag();
        else
            m_graphics->dropCardAt(point);
    }
    redrawClientCards();
    setActionControls(true);
    stampActivity();
}

// ---- pop-up information and timers --------------------------------------------------------

void CTableDialogCommon::onTimer(scl::CTimer* timer) {
    if (!timer)
        return;
    const int id = timer->id();
    try {
        if (id == kConnectionWatchTimer) {
            watchConnection();
            return;
        }
        if (id == kRefreshTimer) {
            killTimer(id);
            refresh();
            return;
        }
        if (id >= kFirstSeatBubbleTimer && id < kFirstSeatBubbleTimer + 10) {
            killTimer(id);
            const int seat = id - kFirstSeatBubbleTimer;
            if (m_graphics && seat < m_graphics->seatCount()) {
                const int place = m_graphics->seatToPlace(seat);
                m_graphics->setSeatChatMessage(place, CStringUtf8());
                redrawSeat(static_cast<std::uint32_t>(seat));
                if (scene())
                    scene()->updateChatBalloon(place);
            }
            return;
        }
        if (id >= kFirstChatReportTimer && id < kFirstChatReportTimer + 10) {
            killTimer(id);
            return;
        }
        switch (id) {
            case kTableStateTimer:
                if (dataModel())
                    dataModel()->requestTableState(m_table.tableId,
                                                   static_cast<gui::IZevazDialog*>(this));
                break;
            case kBlindsRaisedTimer: {
                const Saying say = m_blindsRaisedSaying
                                       ? m_blindsRaisedSaying
                                       : Saying([text = timer->text()] { return text; });
                showPopupInfo(say(), kPopupInfoMs);
                onBlindsRaised(say);
                break;
            }
            case kTimeBankTimer: {
                scl::IButton* button = timeBankButton();
                if (!button || !button->window().isCreated() || button->window().isHidden() ||
                    !m_helper) {
                    killTimer(kTimeBankTimer);
                    return;
                }
                const int ms = m_helper->remainingMoveTimeMs(m_helper->drawingState->clientIdx);
                button->window().setText(timeBankText(ms / 1000));
                break;
            }
            case kTableBubbleTimer:
                killTimer(kTableBubbleTimer);
                if (m_graphics)
                    m_graphics->setDealerChatText(CStringUtf8());
                if (m_scene && !isSceneAnimating())
                    m_scene->refresh(false);
                return;
            case kStakesTimer:
                updateStakesTexts();
                updateTableLabels();
                m_tabArea->buildInformation();
                return;
            case kPopupInfoTimer:
                hidePopupInfo();
                return;
            case kRebuyInfoTimer:
                if (dataModel())
                    dataModel()->requestPlayerInTournamentStatus(
                        m_table.tour, m_entry, static_cast<gui::IZevazDialog*>(this));
                break;
            case kNoteSaveTimer:
                savePlayerNote();
                return;
            case kAddChipsOfferTimer:
                killTimer(kAddChipsOfferTimer);
                m_money->onOfferWaitTimer();
                return;
            case kBoxAutoCloseTimer:
                killTimer(kBoxAutoCloseTimer);
                if (hasChildDialogs()) {
                    closeFirstChildDialog();
                    setTimer(kBoxAutoCloseTimer, kBoxAutoCloseNextMs, true);
                }
                return;
            default:
                break;
        }
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onTimer ", id, ": ", e.what());
    }
    CTableDialogBase::onTimer(timer);
}

// Connection changes the notifications missed are found once a second.
void CTableDialogCommon::watchConnection() {
    cdm::CClientDataModel* model = dataModel();
    if (!model)
        return;
    const auto server = model->serverManager().getServerForTable(m_table.tableId);
    const bool up = server && server->isConnected();
    // The login a seated player's return waits for has not come: the table follows the room
    // as it will answer, rather than say it reconnects for ever.
    if (m_subscribeAfterLogin && up && m_clock() - m_loginAwaitedSinceMs >= kLoginAwaitMs) {
        KEL_LOG_INFO(s_log, "table ", m_table.tableId,
                     ": subscribed again without the login it waited for");
        subscribeAgain();
        return;
    }
    // Connected again since the subscription while no notice said so (the drop and the
    // reconnect both fell between two looks): the room has forgotten the subscription.
    const bool missed =
        m_connected && up && m_connectNumber != 0 && server->connectNumber() != m_connectNumber;
    if ((m_disconnected && up) || missed) {
        KEL_LOG_INFO(s_log, "Reconnection detected by timer, table ID = ", m_table.tableId);
        cdm::CNotification notice(cdm::ntConnected, m_table.tour);
        notice.setTag(server->tag());
        onGameServerConnected(notice);
    } else if (m_connected && !up) {
        KEL_LOG_INFO(s_log, "Disconnection detected by timer, table ID = ", m_table.tableId);
        cdm::CNotification notice(cdm::ntDisconnected, m_table.tour);
        if (server)
            notice.setTag(server->tag());
        onGameServerDisconnected(notice);
    }
}

}  // namespace Zevaz::forms
