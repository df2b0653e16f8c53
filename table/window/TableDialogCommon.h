#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "controls/checkbox/CheckBox.h"
#include "controls/combobox/ComboBox.h"
#include "controls/richedit/RichEdit.h"
#include "datamodel/connection/ServerCB.h"
#include "dialogs/buttons/ActionButtons.h"
#include "dialogs/registry/ZevazDialogsHolder.h"
#include "table/panels/notes/TablePlayerNotesPanels.h"
#include "table/window/TableBoundControls.h"
#include "table/window/TableCommonControls.h"
#include "table/window/TableCommonIds.h"
#include "table/window/TableCommonTimers.h"
#include "table/window/TableContextMenu.h"
#include "table/window/TableDialogBase.h"
#include "table/window/TableMoneyFlows.h"
#include "table/window/TablePanelsHost.h"
#include "table/window/TablePlayParts.h"
#include "table/window/TableSidePanels.h"
#include "table/window/TableSitOut.h"
#include "table/window/TableTournamentMessages.h"
#include "table/window/TableWindowLinks.h"

class QKeySequence;

namespace Zevaz::scl {
class CWidgetMenu;
}

namespace Zevaz::forms {

class CTableActionArea;
class CTableCaptions;
class CTableAwayState;
class CTableControlEvents;
class CTableMiniGames;
class CTableMoneyFlows;
class CTableNotifications;
class CTablePlayerMenu;
class CTableRabbitHunting;
class CTableRebuyArea;
class CTableRebuyButtons;
class CTableProgramLinks;
class CTableServerMessages;
class CTableRoundUpdate;
class CTableSidePanels;
class CTableSitOut;
class CTableTabArea;
class CTableTournamentLevel;
class CTableTournamentMessages;
class CTableWindowActivation;
class ITableChat;
struct CSitDownBuyInRange;

// What a playing table window adds to the base: the common controls bound from the skin and
// the refresh of their state, at most once per 500 ms. GUI thread only.
class CTableDialogCommon : public gui::CTableDialogBase,
                           public cc::ITablePlayWindow,
                           public scl::ICheckBoxEvents,
                           public gui::CZevazDialogsHolder,
                           public CTableMenuIds,
                           public CTableTimerIds,
                           public CTableCommonIds {
public:
    // A steady clock in milliseconds (tests give their own).
    using Clock = std::function<std::int64_t()>;

    CTableDialogCommon(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                       gui::CZevazDialogsHolder* registry, const CTableInfoPermanent& table);
    ~CTableDialogCommon() override;

    void createControls() override;
    void refresh() override;
    // Holds the table's game server (the tournament's) while the window is open.
    void openTable(const CTableInfoPermanent& table, std::uint32_t playerEntry,
                   bool replay) override;
    const cdm::CServerRef& gameServerRef() const;
    void loadLayout() override;
    void rebuildLayout(bool applyScaling) override;
    void onClose(int code) override;
    int hoverCursor() const { return m_hoverCursor; }
    void unregisterZevazDialog(gui::IZevazDialog* dialog, const kel::base::CStringUtf8& key,
                               std::int32_t result) override;
    // The mini games window keeps beside the table.
    void onMoved(const scl::CPoint& oldPos, const scl::CPoint& newPos) override;
    void onResized(const scl::CSize& oldSize, const scl::CSize& newSize) override;
    void setOption(gui::EGameOption option, bool value) override;
    void setPlayerColorLabel(std::uint32_t playerId, std::uint32_t color) override;
    void removePlayerColorLabel(std::uint32_t playerId) override;
    void setPlayerFlag(gui::EPlayerList list, std::uint32_t playerId, bool value) override;
    bool canClose(int code) override;
    void formActivated(bool active, bool reason) override;
    using CTableDialogBase::bringToForeground;
    void bringToForeground(bool activate) override;
    void destroyWindow() override;
    void switchEntry(std::uint32_t entry) override;
    void onNotification(const cdm::CNotification* notification) override;
    std::uint32_t handlerFlags() override;
    void onRequestFailed(const cdm::CNotification* notification) override;
    void onMouseRelease(const scl::CPoint& point, bool left, bool right) override;
    // What the playing kind brings, which its constructor fills in (a part it lacks stays
    // null); the common collaborators read it at each call.
    CTablePlayParts& playParts() { return m_play; }
    // The collaborators the tests and the playing windows reach directly.
    CTableBoundControls& boundControls() { return m_bound; }
    CTableMoneyFlows& moneyFlows() { return *m_money; }
    // The application's parts of the window: each its collaborator's.
    cc::ITableSeating& seating() override { return *m_money; }
    cc::ITableAutoActions& autoActions() override { return *m_commonControls; }
    cc::ITableTournamentResults& tournamentResults() override { return *m_tournamentMessages; }
    cc::ITableSpinSlotMachine& spinSlotMachine() override { return *m_sidePanels; }
    CTableRebuyButtons& rebuyButtons() const { return *m_rebuyButtons; }
    // The rebuys left, the rebuy countdown, the automatic boxes and the prize sharing.
    CTableRebuyArea& rebuyArea() { return *m_rebuyArea; }
    // The level, the stakes and the countdowns of a tournament table.
    CTableTournamentLevel& levelArea() { return *m_levelArea; }
    CTableTabArea& tabArea() { return *m_tabArea; }
    CTableCommonControls& commonControls() const { return *m_commonControls; }
    CTableActionArea& actionArea() { return *m_actionArea; }
    CTableWindowActivation& windowActivation() { return *m_activation; }
    CTableNotifications& tableNotifications() { return *m_notifications; }
    CTablePanelsHost& panelsHost() const { return *m_panels; }
    CTableSidePanels& sidePanels() { return *m_sidePanels; }
    CTableMiniGames& miniGames() { return *m_miniGames; }
    CTableAwayState& awayState() { return *m_away; }
    // The other players' menu, notes and label colours.
    CTablePlayerMenu& playerMenu() { return *m_playerMenu; }
    // Sitting out and in, the wait list and the club table's pause.
    CTableSitOut& seatControls() override { return *m_sitOut; }
    CTableTournamentMessages& tournamentMessages() { return *m_tournamentMessages; }
    // The level lines of a tournament table's caption and title.
    const CTableCaptions& captions() const { return *m_captions; }
    void onButtonClicked(scl::IButton* button) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    bool onHyperLinkClicked(scl::IHyperLink* link) override;
    void onTimer(scl::CTimer* timer) override;
    virtual void onGameShowDownStarted();
    virtual void onGameShowResultsStarted();
    bool onKeyPressed(int key, int modifiers) override;
    // A shown panel takes the key, then the table hot keys, then the window's own keys.
    bool onShortcutKey(int key, int modifiers, const kel::base::CStringUtf8& text,
                       int nativeKey) override;
    bool usesTableHotKeys() const;
    bool keysGoToPanel() const;
    virtual void endCardDrag(bool cancel, const scl::CPoint& point);
    using ChildPanel = CTablePanelsHost::ChildPanel;
    // The application's options, or the window's own when it runs alone.
    gui::CGameOptionsHolder& masterOptions();
    // The program's windows install what makes the account panel; none, no panel.
    using AccountPanelFactory = std::function<gui::IZevazPanel*(CTableDialogCommon& window)>;
    static void setAccountPanelFactory(AccountPanelFactory factory);
    bool isSittingOut() const;
    void onContextMenu(const scl::CPoint& point, const scl::CPoint& global) override;
    void onMenuCommand(scl::IMenu* menu, scl::IMenuItem* item, int id) override;
    // The context menu (its items made current for a point, its commands); null until the form
    // is first built.
    CTableContextMenu* contextMenu() const { return m_contextMenu.get(); }
    // The program hands in what opens the avatar manager modally over the window.
    using AvatarChangeOpener = std::function<void(gui::IZevazDialog& window)>;
    static void setAvatarChangeOpener(AvatarChangeOpener opener);
    using CheckBoxStates = CTableCommonControls::CheckBoxStates;
    // The next refresh runs in full whatever the new clock reads.
    void setClock(Clock clock);
    virtual void reenter();
    // The press and release the window's clicks come from.
    CTableControlEvents& controlEvents() const { return *m_controlEvents; }
    // The room's text messages over the window.
    CTableServerMessages& serverMessages() const { return *m_serverMessages; }
    // The wallet, the table themes, the transfer to a seat's player.
    CTableProgramLinks& programLinks() const { return *m_programLinks; }
    CTableRabbitHunting& rabbitHunting() const { return *m_rabbitHunting; }
    // The round's information after each step and after a rebuild of the form.
    CTableRoundUpdate& roundUpdate() const { return *m_roundUpdate; }
    // What the window opens of the windows above it; the program installs them.
    using WindowLinks = CTableWindowLinks;
    static void setWindowLinks(WindowLinks links);

protected:
    // The pieces of the context menu's reach the window owns.
    class ContextMenuReach;
    void onMousePress(const scl::CPoint& point, bool left, bool right) override;
    void onMouseMove(const scl::CPoint& point, bool left, bool right) override;
    void onMouseDoubleClick(const scl::CPoint& point, bool left, bool right) override;
    // The state the walk reached is drawn: what the playing window shows of it.
    virtual void onDrawingGameStateChanged(bool newHand);
    // The hooks below show a box or ask the player; tests replace them.
    // The program's store of notes; null without an application.
    virtual ITablePlayerNotes* playerNotes() const;
    kel::base::CStringUtf8 playerNoteText(std::uint32_t player) const override;
    // True when shown: what waits for the login is the window's pending action.
    virtual bool showLoginDialog();

private:
    void makeRebuyButtons();

    Clock m_clock;
    cdm::CServerRef m_gameServer;
    CTablePlayParts m_play;
    // What follows the walk and the pointer over the seats for the window.
    class WalkFollowers;
    std::unique_ptr<WalkFollowers> m_walkFollowers;
    // The hosts the window hands its collaborators and the controls they share
    // (TableDialogCommonParts.h); they outlive the collaborators below.
    struct CTableParts;
    std::unique_ptr<CTableParts> m_parts;
    // The collaborators, made in the constructor and dropped in reverse of this order.
    std::unique_ptr<CTableControlEvents> m_controlEvents;
    int m_hoverCursor = kHoverNone;
    std::unique_ptr<CTableNotifications> m_notifications;
    std::unique_ptr<CTableCommonControls> m_commonControls;
    std::unique_ptr<CTableMoneyFlows> m_money;
    std::unique_ptr<CTableSitOut> m_sitOut;
    std::unique_ptr<CTableTournamentLevel> m_levelArea;
    std::unique_ptr<CTableWindowActivation> m_activation;
    std::unique_ptr<CTableCaptions> m_captions;
    std::unique_ptr<CTableActionArea> m_actionArea;
    std::unique_ptr<CTableRoundUpdate> m_roundUpdate;
    std::unique_ptr<CTableAwayState> m_away;
    std::unique_ptr<CTableRebuyButtons> m_rebuyButtons;
    std::unique_ptr<CTableRebuyArea> m_rebuyArea;
    std::unique_ptr<CTablePanelsHost> m_panels;
    std::unique_ptr<CTableServerMessages> m_serverMessages;
    std::unique_ptr<CTableProgramLinks> m_programLinks;
    std::unique_ptr<CTableRabbitHunting> m_rabbitHunting;
    std::unique_ptr<CTableSidePanels> m_sidePanels;
    std::unique_ptr<CTablePlayerMenu> m_playerMenu;
    std::unique_ptr<CTableTournamentMessages> m_tournamentMessages;
    CTableBoundControls m_bound;
    std::unique_ptr<CTableMiniGames> m_miniGames;
    std::unique_ptr<CTableTabArea> m_tabArea;
    // The context menu, made with the first form.
    std::unique_ptr<CTableContextMenu> m_contextMenu;
};

}  // namespace Zevaz::forms
