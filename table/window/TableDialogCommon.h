#pragma once

#include <QKeySequence>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <array>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "controls/checkbox/CheckBox.h"
#include "controls/combobox/ComboBox.h"
#include "controls/richedit/RichEdit.h"
#include "datamodel/account/ExchangeRates.h"
#include "datamodel/connection/ServerCB.h"
#include "dialogs/buttons/ActionButtons.h"
#include "dialogs/framework/ZevazPanel.h"
#include "dialogs/registry/ZevazDialogsHolder.h"
#include "table/panels/money/BuyInRules.h"
#include "table/panels/notes/TablePlayerNotesPanels.h"
#include "table/panels/text/PlayerStatisticsText.h"
#include "table/panels/text/TableInformationText.h"
#include "table/window/TableActionArea.h"
#include "table/window/TableAwayState.h"
#include "table/window/TableBoundControls.h"
#include "table/window/TableCommonControls.h"
#include "table/window/TableCommonIds.h"
#include "table/window/TableCommonTimers.h"
#include "table/window/TableContextMenu.h"
#include "table/window/TableControlEvents.h"
#include "table/window/TableDialogBase.h"
#include "table/window/TableLeaving.h"
#include "table/window/TableMiniGames.h"
#include "table/window/TableMoneyFlows.h"
#include "table/window/TableNotifications.h"
#include "table/window/TablePanelsHost.h"
#include "table/window/TablePlayHooks.h"
#include "table/window/TableRebuyButtons.h"
#include "table/window/TableSidePanels.h"
#include "table/window/TableSitOut.h"
#include "table/window/TableTabArea.h"
#include "table/window/TableTournamentLevel.h"
#include "table/window/TableTournamentMessages.h"
#include "table/window/TableWindowActivation.h"
#include "table/window/TableWindowLinks.h"
#include "table/windows/ForegroundQueue.h"

namespace Zevaz::scl {
class CWidgetMenu;
}

namespace Zevaz::forms {

class CCasinoMiniGamesDialog;
class CSeatCashDialog;
class CSeatReturnCashDialog;
class CTableCaptions;
class CTableLayoutMenuContainer;

// Some seat in the hand holds two cards or more.
bool anyPlayerDealt(const CClientGameStateBase& state);

// Message type of a seat reservation.
constexpr std::int32_t kReserveSeatRequest = CTableMoneyFlows::kReserveSeatRequest;
// Notification kinds the table windows answer that the data model does not name.
constexpr std::int32_t kPlayerSeated = CTableNotifications::kPlayerSeated;
constexpr std::int32_t kPlayerNoteChanged = CTableNotifications::kPlayerNoteChanged;
constexpr std::int32_t kCustomTableText = CTableNotifications::kCustomTableText;

// What a playing table window adds to the base: the table's common controls bound from the
// skin (the action buttons among them), and the refresh of their state, at most once per
// 500 ms. GUI thread only.

class CTableDialogCommon : public gui::CTableDialogBase,
                           public scl::ICheckBoxEvents,
                           public scl::IRichEditEvents,
                           public scl::IComboBoxEvents,
                           public gui::CZevazDialogsHolder,
                           public CTableMenuIds,
                           public CTableTimerIds,
                           public CTableCommonIds,
                           public CTablePlayHooks {
public:
    // A steady clock in milliseconds (tests give their own).
    using Clock = std::function<std::int64_t()>;

    CTableDialogCommon(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                       gui::CZevazDialogsHolder* registry, const CTableInfoPermanent& table);
    ~CTableDialogCommon() override;

    void createControls() override;
    void refresh() override;
    // The base binding, then the hold on the table's game server (the tournament's at a
    // tournament table), so the connection stays while the window is open.
    void openTable(const CTableInfoPermanent& table, std::uint32_t playerEntry,
                   bool replay) override;
    const cdm::CServerRef& gameServerRef() const;
    // The window takes the player's hot keys before its form is built and his other options
    // (switches, per-player maps, rate-slider and cash-button choices) once it is built; a
    // tournament table then takes its share in the tournament's subscription and asks for the
    // player's entry status.
    void loadLayout() override;
    // A new form (skin or language) shows the tab it had, and the texts of the tab area anew.
    void rebuildLayout(bool applyScaling) override;
    // Gives up the table's subscription (unless a tournament moved the player to another table
    // or the leave is prevented) and the window's share in the tournament's (the room hears of
    // the tournament when its last window or lobby lets go).
    void onClose(int code) override;
    void setTournamentReseat(bool on);
    // The application's sit out on all tables: the sit-out box checked and applied.
    void sitOut() override;
    // The application's sit in on all tables: the box cleared and the player back.
    void sitIn() override;

    int hoverCursor() const;

    // ---- the mini games beside the table ----
    // A dialog the window owns closed: the mini games window is forgotten.
    void unregisterZevazDialog(gui::IZevazDialog* dialog, const kel::base::CStringUtf8& key,
                               std::int32_t result) override;
    // The mini games window keeps beside the table.
    void onMoved(const scl::CPoint& oldPos, const scl::CPoint& newPos) override;
    void onResized(const scl::CSize& oldSize, const scl::CSize& newSize) override;

    // ---- the player's turn among several tables ----
    void announceTurn(bool silent);
    void leaveForegroundQueue();
    // Within kCameForwardGuardMs of being brought forward.
    bool actionsGuarded() const;
    // AutoOpenTable also decides whether the queue activates the window it brings forward;
    // Sound also mutes the program and shows on "/chk-sound"; statistics allowed arm the
    // real-money marker timer, disallowed stop it.
    void setOption(gui::EGameOption option, bool value) override;
    // A player's label changed here (the application passes every change on): his seat
    // takes its colour at once.
    void setPlayerColorLabel(std::uint32_t playerId, std::uint32_t color) override;
    void removePlayerColorLabel(std::uint32_t playerId) override;
    // A player's picture hidden or shown again: his seat changes at once.
    void setPlayerFlag(gui::EPlayerList list, std::uint32_t playerId, bool value) override;

    // ---- leaving ----
    // The question asked before a seated player leaves.
    virtual kel::base::CStringUtf8 confirmLeave() const;
    // Result 7 (the program's exit) and -1 never ask; a seated player is asked first, and the
    // program's exit waits for the last Yes.
    bool canClose(int code) override;
    // Activated, the window stops flashing and tells the application whether it is the table
    // where the player acts. Deactivated, a card being dragged is dropped back; left for
    // another of the program's windows, the menu, emoticon and chat panels over it close.
    void formActivated(bool active, bool reason) override;
    using CTableDialogBase::bringToForeground;
    // Brought forward while the window system keeps another window active: with the player's
    // option the pointer goes to the table's middle, so the table to act at is under his hand.
    void bringToForeground(bool activate) override;
    // A window whose own window goes waits no more for the front.
    void destroyWindow() override;

    // A re-entry reuses this window for the entry the room seated now: the child dialogs of the
    // old entry close and the window reads, filters and sends for the new one.
    void switchEntry(std::uint32_t entry) override { switchPlayerEntry(entry); }
    void switchPlayerEntry(std::uint32_t entry);
    void onNotification(const cdm::CNotification* notification) override;
    std::uint32_t handlerFlags() override;
    void onRequestFailed(const cdm::CNotification* notification) override;

    // ---- seating (the money flows hold it) ----
    // Seat 255: any free seat (once the table's first state is there). alreadyMine: the seat is
    // known to be held for the player.
    void takeSeat(std::int32_t seat, bool alreadyMine) override;
    // A click on a seat tries to take it.
    void onMouseRelease(const scl::CPoint& point, bool left, bool right) override;
    void openBuyInDialog(const CSitDownBuyInRange& range);
    // A range without a validity time (the dialog falls back to the table's own range).
    void openBuyInDialog(std::int64_t minAmount, std::int64_t maxAmount);
    // The collaborators the tests and the playing windows reach directly.
    CTableBoundControls& boundControls();
    CTableMoneyFlows& moneyFlows();
    CTableRebuyButtons& rebuyButtons() const;
    CTableTabArea& tabArea();
    CTableCommonControls& commonControls();
    CTableActionArea& actionArea();
    CTableWindowActivation& windowActivation();
    CTableNotifications& tableNotifications();
    CTablePanelsHost& panelsHost();
    CTableSidePanels& sidePanels();
    CTableMiniGames& miniGames();
    CTableAwayState& awayState();
    CTableSitOut& sitOutControls();
    void onButtonClicked(scl::IButton* button) override;
    // Any button click first closes the table menu and the emoticons, all but the button that
    // toggles the one (its own click does that); every window's click handler starts here.
    void closeMenuPanelsFor(scl::IButton* clicked);
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    // The previous-hand links open that hand's replay.
    bool onHyperLinkClicked(scl::IHyperLink* link) override;
    void onTimer(scl::CTimer* timer) override;

    // ---- captions and game stages ----
    // A tournament table's caption gets the level, its times and the blinds from the statics.
    kel::base::CStringUtf8 captionLevelText(kel::base::CStringUtf8& caption) override;
    kel::base::CStringUtf8 formatTableText(const kel::base::CStringUtf8& format,
                                           const kel::base::CStringUtf8& first,
                                           const kel::base::CStringUtf8& second) override;
    virtual void onGameShowDownStarted();
    virtual void onGameShowResultsStarted();
    // Hides every open child panel the point lies outside of; true when it lies inside one.
    bool closePanelsOutside(const scl::CPoint& point);
    bool isInOpenPanel(const scl::CPoint& point) const;
    // Hides the shown side panel on top of the others that a press beside it would hide;
    // false when there is none.
    bool closeFrontPanel();
    // Escape closes the table's front-most side panel.
    bool onKeyPressed(int key, int modifiers) override;
    // The route of a key, poker and rummy alike: a shown panel takes it, then the table hot
    // keys (when in use), then the window's own keys.
    bool onShortcutKey(int key, int modifiers, const kel::base::CStringUtf8& text,
                       int nativeKey) override;
    // A table hot key; true when handled. Here tiling and cascading the tables.
    virtual bool onHotKey(const QKeySequence& sequence);
    // A key the table takes when it is no hot key; true when handled.
    virtual bool onKeyPress(int key, int modifiers, const kel::base::CStringUtf8& text);
    bool usesTableHotKeys() const;
    // A shown panel takes the keys before the table; the server's messages and the table's own
    // action area leave them.
    bool keysGoToPanel() const;

    // ---- the action area and the away state ----
    virtual void onActionsChanged();
    // True when the window is not connected or the player is not seated.
    virtual bool updateAwayState();
    // Sits the player down again on a seat the server holds for this entry.
    virtual void reclaimHeldSeat();
    virtual void hideActionButtons();
    virtual void endCardDrag(bool cancel, const scl::CPoint& point);
    kel::base::CStringUtf8 timeBankText(std::int32_t seconds) const;

    // ---- side panels ----
    gui::CZevazDialogsHolder& childPanelRegistry();
    using ChildPanel = CTablePanelsHost::ChildPanel;
    const std::vector<ChildPanel>& childPanels() const;
    // An open side panel of the kind (one hiding on its way out is not open).
    template <class Panel>
    Panel* findChildPanel() const {
        return panels().find<Panel>();
    }
    // A side panel of the kind still in the list, open or closing.
    template <class Panel>
    Panel* listedChildPanel() const {
        return panels().listed<Panel>();
    }
    // direct false: the exit panel when the skin has one and none is open; else the lobby.
    virtual void showExitPanel(bool direct);
    virtual void toggleTableMenu();
    virtual void toggleTableInfoPanel();
    virtual void toggleTournamentInfoPanel();
    // The player sat down here (kind 51): the welcome panel at cash tables.
    virtual void showWelcomePanel(const cdm::CNotification& notification);
    // Another player's seat: that player's menu (a second call closes it).
    virtual void showPlayerMenu(std::uint32_t seat);
    // The click that began a double click has opened, or is about to open, the player menu;
    // the double click opens something else instead, so that menu goes.
    void dropPlayerMenu();
    // The master copy of the game options: the application's, which every window and the
    // options window follow, or the window's own when it runs alone.
    gui::CGameOptionsHolder& masterOptions();
    // The spin-and-go prize reel over the table: the won pool among the possible ones.
    void showSpinSlotMachine(std::int64_t totalPrize,
                             const std::vector<std::int64_t>& prizePools) override;
    // "/btnaccount": the account panel over the window (a second press hides it); logged out,
    // the login first, then the panel.
    virtual void toggleAccountPanel();
    // What makes the account panel: the program's windows install it (the panel lives above
    // the table windows). Null: the window has no account panel.
    using AccountPanelFactory = std::function<gui::IZevazPanel*(CTableDialogCommon& window)>;
    static void setAccountPanelFactory(AccountPanelFactory factory);
    // The player's seat is marked away (or the sit-out box is ticked).
    bool isSittingOut() const;
    // ---- the context menu ----
    // The table's context menu, made with the form; null before.
    scl::CWidgetMenu* tableContextMenu() const;
    scl::CWidgetMenu* contextMenu() const { return tableContextMenu(); }
    // The context menu's items made current for a click at the point (a point beside every
    // seat leaves the player items off): the table menu shows and runs the same items.
    void updateOptionsMenu(const scl::CPoint& point);
    void onContextMenu(const scl::CPoint& point, const scl::CPoint& global) override;
    void onMenuCommand(scl::IMenu* menu, scl::IMenuItem* item, int id) override;
    // A menu command with its item's data (a seat, 255 for none).
    void runMenuCommand(int id, std::uint32_t data);
    // The seated player with a level that lets the avatar change.
    bool canChangeAvatar() const;
    // The avatar manager lies above the table: the program hands in what opens it modally
    // over the window.
    using AvatarChangeOpener = std::function<void(gui::IZevazDialog& window)>;
    static void setAvatarChangeOpener(AvatarChangeOpener opener);
    // The seat's player's note in the window's notes editor; false when there is none.
    virtual bool showPlayerNote(std::uint32_t seat);

    // ---- the pop-up information ----
    void showPopupInfo(const kel::base::CStringUtf8& text, int ms);
    void hidePopupInfo();

    using CheckBoxStates = CTableCommonControls::CheckBoxStates;
    virtual void applyCheckBoxStates(const CheckBoxStates& states);
    // The common bytes: the sit-out box (only when bound) and the Sound option.
    virtual void saveCheckBoxStates(CheckBoxStates& states) const;
    // The record by box name, for the window a tournament moves the player to: each window
    // carries the boxes it has.
    cc::AutoActionStates getAutoActionStates() const override;
    void setAutoActionStates(const cc::AutoActionStates& states) override;

    // ---- sitting out and the money controls (the sit-out part and the money flows) ----
    bool checkClubPause(const CClientGameStateBase& state, kel::base::CStringUtf8& text) override;
    bool isSitOutChecked() const override;

    virtual void onTournamentButton(int button);
    std::uint32_t reentryOfferedGame() const;
    bool reentryRequested() const;

    // ---- the end of the player's tournament ----
    // The result box, the re-entry and the pocket-cards prizes are the tournament messages'.
    CTableTournamentMessages& tournamentMessages();
    virtual void showTournamentFinishedMessage();
    void showTournamentPrizeResult(const kel::base::CStringUtf8& text) override;
    void showTournamentResult(const kel::base::CStringUtf8& text) override;
    const kel::base::CStringUtf8& tournamentFinishedMessage() const;
    bool isWindowFinished() const;

    // The next refresh runs in full whatever the new clock reads.
    void setClock(Clock clock);

    const std::vector<std::unique_ptr<gui::IActionButton>>& actionButtons() const;

    // ---- the playing windows' operations by name ----
    // An action button's code: a player action is played; 0 renews the boxes instead.
    virtual void onActionButton(std::int32_t action);
    // "/btn-standup" enabled exactly when standing up is offered (touched only on a change).
    virtual void updateStandUpButton();
    // ---- the tab area below the table ----
    // Shows one tab's controls and hides the others'; -1 for none.
    bool hasTabArea() const;
    bool hidesTabsOnAction() const;
    int shownTab() const;
    virtual void selectTabPanel(int tabId);
    // A tab button was clicked: its tab, when it is not the one shown.
    virtual void onTabButton(scl::IButton* button);
    void onComboSelChanged(scl::IComboBox* combo, int index) override;
    void onComboPopup(scl::IComboBox* combo) override;
    void onRichEditTextChanged(scl::IRichEdit* edit) override;
    // After each step of the walk: the player's favourite seat once he sits (the first time
    // only), the boxes, stand up, the card selection, a low stack and the rabbit-hunting
    // button.
    virtual void updateRoundInfo();
    // A box of the action area changed: the sit-out box sends the player away.
    virtual void onCheckBoxToggled(scl::ICheckBox* box, bool checked);
    // After a rebuild of the form: true keeps the panel (server messages are placed again),
    // false closes it.
    virtual bool readoptPanel(gui::IZevazPanel& panel);
    // Registers again in the table's tournament.
    virtual void reenter();
    // Outside the deal the player's card selection is cleared.
    virtual bool shouldClearCardSelection() const;
    // "/btnwallet": the wallet over the window (a second press closes it); logged out, the
    // login first.
    virtual void showWalletPanel();
    // The add-money command: a rebuy at a tournament table, adding chips at a cash table.
    virtual void onAddMoneyCommand();
    // A left click pressed and released on the table, beside the seats and outside the
    // player's own hand: the add-money command, where the pointing hand offered it.
    void addChipsOnTableClick(const scl::CPoint& point);
    // A tournament rebuy (or double rebuy), asked first.
    virtual void requestRebuy();
    void requestDoubleRebuy();
    virtual void showCombinationsHelp();
    // PlayerCommand 31 unless one is on its way; the button hides until the next round update.
    virtual void requestRabbitHunting();
    // The options window on its table-themes page.
    virtual void openTableThemes();
    // The club owner resumes the paused club table.
    virtual void requestClubTableResume();
    // The option commands of the menu (the animation, sound and auto-open, and a playing
    // window's table options): the option toggled; false for any other id.
    bool onOptionMenuCommand(int id);
    // The cashier's transfer page for the seat's player.
    virtual void openTransferToSeat(std::uint32_t seat);
    // Whether the pointer went the system drag distance from the left button's press point.
    bool isDragDistanceExceeded(const scl::CPoint& point) const;
    const scl::CPoint& pressPoint() const;
    bool releaseEndsOwnPress() const;
    gui::IZevazPanel* serverMessagePanel() const;
    // What the window opens of the windows above it; the program installs them.
    using WindowLinks = CTableWindowLinks;
    static void setWindowLinks(WindowLinks links);
    // Whether the panel is a server message panel (the factory's answer is kept as one).
    bool isServerMessagePanel(const gui::IZevazPanel* panel) const;

protected:
    // What the context menu reads of the window and asks of it; the playing windows add theirs.
    class ContextMenuHost;
    virtual std::unique_ptr<ITableContextMenuHost> makeContextMenuHost();
    // The colour chooser, starting at the label; done gets the chosen label, or none when
    // cancelled, once the player closes it. It never blocks the table (tests answer it).
    using LabelPicked = std::function<void(std::optional<std::uint32_t>)>;
    virtual void pickLabelColor(std::uint32_t label, LabelPicked done);

    void focusOnActivation(QWidget* widget);
    gui::IZevazPanel* openChildPanel(const std::function<gui::IZevazPanel*()>& factory);
    template <class Panel>
    bool closeChildPanel() {
        return panels().close<Panel>();
    }
    void onMousePress(const scl::CPoint& point, bool left, bool right) override;
    // Minimised or restored, the table closes its side panels, except those it keeps through
    // a press (an offer, the gold hand, the panels that follow the hand) and a server message.
    void beforeWindowStateChange() override;
    void hideChildPanels(const std::function<bool(gui::IZevazPanel&)>& which);
    void onMouseMove(const scl::CPoint& point, bool left, bool right) override;
    // A double click on the table, outside the open panels: marked, so that the release that
    // ends it is not taken for a click of its own, then handed to onTableDoubleClick. A
    // double click on the spot where a click just placed cards is that click's second half.
    void onMouseDoubleClick(const scl::CPoint& point, bool left, bool right) override;
    // From a double click to the end of the release that ends it.
    bool m_noteClick = false;
    // Counts the player menus dropped; a menu posted before the count moved stays closed.
    std::uint32_t m_playerMenuDrops = 0;
    // Set when a click placed cards, cleared by the next move.
    bool m_movedByClick = false;
    // The action area's steps (see CTableActionArea); the poker window builds its own labels
    // and amounts over the same steps.
    void setActionControls(bool silent);
    virtual void labelActionControls(bool silent);
    bool isPlayExPending() const;
    CGameStatePtr copyDrawnTurn() const;
    bool isDrawnTurn(const CGameStatePtr& turn) const;
    void markTurnAnswered();
    void onSeatActions(const CAnimationEvent& event) override;
    bool isDrawnTurnAnswered();
    bool labelActionButton(gui::IActionButton& button, std::int32_t action,
                           kel::base::CStringUtf8 label);
    // The record's bytes this window carries by name: (byte, box name) of the boxes it has.
    using CarriedBox = CTableCommonControls::CarriedBox;
    virtual std::vector<CarriedBox> carriedCheckBoxes() const;
    virtual bool canRebuy() const;
    bool canDoubleRebuy() const;
    // A note edit still waiting for its save is stored at once.
    virtual void savePlayerNote();
    // A note being edited is saved when the pointer moves over a seat.
    void onSeatHover(std::uint32_t seat, const scl::CPoint& point) override;
    void onDrawingGameStateChanged(bool newHand) override;
    // The acting seat's move time is out: the action buttons go.
    void onMoveTimeExpired() override { hideActionButtons(); }
    void onGameWaitStarted() override;
    // Each step of the walk ends with the round update.
    void onStepped() override;
    void requestTableAgain() override;
    // Opens the buy-in dialog for the range beside the window; false when it could not be
    // made (the quick seating then runs).
    virtual bool openSeatCashDialog(const CSitDownBuyInRange& range);
    // A box over the window with the window's caption (tests record it instead).
    virtual void showMoneyRefusal(const kel::base::CStringUtf8& key);
    // Whether the player's options seat him without the buy-in dialog, and with how many big
    // blinds (tests choose their own).
    virtual bool quickSeating(std::int64_t& amountBb) const;
    // Where the window's panels keep the player's notes: the program's store (the server's
    // copy included); null without an application.
    virtual ITablePlayerNotes* playerNotes() const { return applicationPlayerNotes(); }
    kel::base::CStringUtf8 playerNoteText(std::uint32_t player) const override;
    // The add-on the player cannot pay from his money: the question whether to pay it anyway
    // (tests record it instead).
    virtual void openAddonQuestion();
    // The login dialog over the window; true when it is shown (what waits for the login is
    // then the window's pending action).
    virtual bool showLoginDialog();
    // The stand-up question (none at a Chinese-poker table), then the stand-up.
    virtual void confirmStandUp();
    // The text of one of the level statics (empty when it is not bound).
    kel::base::CStringUtf8 levelText(const char* path) const;
    void storeTournamentFinishedMessage(const kel::base::CStringUtf8& text);
    virtual void offerReentry();
    // The re-entry question (tests replace it).
    virtual void confirmReentry();

private:
    void makeRebuyButtons();

    // The chat input follows whether the player may chat here (the playing windows' own).
    virtual void refreshChatInput() {}

    // The panels host, for the panel templates above.
    CTablePanelsHost& panels() const;

    Clock m_clock;
    cdm::CServerRef m_gameServer;
    // The collaborators, their hosts and the bound controls (TableDialogCommonParts.h), made in
    // their order and dropped in reverse.
    struct CTableParts;
    std::unique_ptr<CTableParts> m_parts;
};

}  // namespace Zevaz::forms
