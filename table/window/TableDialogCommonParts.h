#pragma once

#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazPanel.h"
#include "table/panels/info/TableLayoutMenuContainer.h"
#include "table/window/PokerActionAreaBoxes.h"
#include "table/window/TableActionArea.h"
#include "table/window/TableAwayState.h"
#include "table/window/TableBoundControls.h"
#include "table/window/TableCaptions.h"
#include "table/window/TableClubResume.h"
#include "table/window/TableCommonControls.h"
#include "table/window/TableCommonTimers.h"
#include "table/window/TableContextMenu.h"
#include "table/window/TableContextMenuHost.h"
#include "table/window/TableControlEvents.h"
#include "table/window/TableDialogCommon.h"
#include "table/window/TableGameReplay.h"
#include "table/window/TableLeaving.h"
#include "table/window/TableMiniGames.h"
#include "table/window/TableMoneyFlows.h"
#include "table/window/TableNotifications.h"
#include "table/window/TablePanelsHost.h"
#include "table/window/TablePlayerMenu.h"
#include "table/window/TableProgramLinks.h"
#include "table/window/TableRebuyArea.h"
#include "table/window/TableRebuyButtons.h"
#include "table/window/TableRoundUpdate.h"
#include "table/window/TableServerMessages.h"
#include "table/window/TableSidePanels.h"
#include "table/window/TableSitOut.h"
#include "table/window/TableTabArea.h"
#include "table/window/TableTournamentLevel.h"
#include "table/window/TableTournamentMessages.h"
#include "table/window/TableWindowActivation.h"

namespace Zevaz::forms {

// What the common table window holds: its collaborators, the host adapters it hands them and
// its bound controls. Only the window's own sources see it.
struct CTableDialogCommon::CTableParts {
    // The host adapters the window hands its collaborators, and what makes them.
    class CNotificationsHost;
    class CControlsHost;
    class CSeatContext;
    class CMoneyHost;
    class CSitOutHost;
    class CActionAreaHost;
    class CAwayHost;
    class CRebuyHost;
    class CTournamentHost;
    class CProgramLinksHost;
    class CRoundUpdateHost;
    static std::unique_ptr<ITableRoundUpdateHost> makeRoundUpdateHost(CTableDialogCommon& w);
    static std::unique_ptr<ITableProgramLinksHost> makeProgramLinksHost(CTableDialogCommon& w);
    class CBoxes;
    static std::unique_ptr<ITableNotificationsHost> makeNotificationsHost(CTableDialogCommon& w);
    class CNoticeScreen;
    class CWindowNotices;
    static std::unique_ptr<ITableNoticeScreen> makeNoticeScreen(CTableDialogCommon& w);
    static std::unique_ptr<ITableWindowNotices> makeWindowNotices(CTableDialogCommon& w);
    class CTournamentNotices;
    class CPlayFlowNotices;
    static std::unique_ptr<ITablePlayFlowNotices> makePlayFlowNotices(CTableDialogCommon& w);
    static std::unique_ptr<ITableTournamentNotices> makeTournamentNotices(CTableDialogCommon& w);
    static std::unique_ptr<ITableCommonControlsHost> makeControlsHost(CTableDialogCommon& w);
    // The common controls' state anew, at most once per their refresh period: each concern's
    // controls in turn (TableCommonControlsHost.cpp).
    static void refreshControls(CTableDialogCommon& w);
    // A player's label changed, or his picture was hidden or shown again: his seat drawn anew.
    static void redrawLabelledSeat(CTableDialogCommon& w, std::uint32_t playerId);
    static void redrawPlayerAvatar(CTableDialogCommon& w, std::uint32_t playerId);
    static std::unique_ptr<ITableSeatContext> makeSeatContext(CTableDialogCommon& w);
    // The money flows with the host and dialogs they reach the window through.
    static void makeMoneyFlows(CTableDialogCommon& w);
    static std::unique_ptr<ITableSitOutHost> makeSitOutHost(CTableDialogCommon& w);
    // The login dialog over the window; true when shown, afterLogin then waits for the login.
    static bool askLogin(CTableDialogCommon& w, std::function<void()> afterLogin);
    static std::unique_ptr<ITableActionAreaHost> makeActionAreaHost(CTableDialogCommon& w);
    static std::unique_ptr<ITableAwayHost> makeAwayHost(CTableDialogCommon& w);
    static std::unique_ptr<ITableTournamentHost> makeTournamentHost(CTableDialogCommon& w);
    static std::unique_ptr<ITableBoxes> makeBoxes(CTableDialogCommon& w);
    // The rebuy and prize-sharing area both playing windows share (TableRebuyAreaHost.cpp):
    // made with the window, bound with each form, its automatic boxes' clicks (false for
    // another box), and dropped before the window's controls.
    class CRebuyAreaHost;
    static void makeRebuyArea(CTableDialogCommon& w);
    static void bindRebuyArea(CTableDialogCommon& w);
    static bool onRebuyAreaBox(CTableDialogCommon& w, scl::ICheckBox& box);
    static void dropRebuyArea(CTableDialogCommon& w);
    // The tournament level area both playing windows share (TableLevelAreaHost.cpp): made with
    // the window, its countdown labels bound with each form, dropped before its controls.
    class CLevelHost;
    static void makeLevelArea(CTableDialogCommon& w);
    static void bindLevelArea(CTableDialogCommon& w);
    static void dropLevelArea(CTableDialogCommon& w);

    struct BoundStatic {
        const char* path;
        int id;
        const char* textKey;
        std::unique_ptr<scl::IStatic> control;
    };

    // A button a skin may leave out: bound where the skin has its node and it is wanted,
    // otherwise unbound; a null text key gives no text.
    struct OptionalButton {
        const char* path;
        int id;
        const char* textKey;
        std::uint32_t style;
        scl::IButton* button;
        bool wanted;
    };
    // What makes the collaborators' hosts and hooks the window hands them.
    static std::unique_ptr<CTableSidePanels> makeSidePanels(CTableDialogCommon& w);
    static CTableCommonTimers::Host timersHost(CTableDialogCommon& w);
    static CTableControlEvents::Host controlEventsHost(CTableDialogCommon& w);
    static CTableLeaveQuestion::Host leaveQuestionHost(CTableDialogCommon& w);
    static void setControlCommands(CTableDialogCommon& w);
    // The previous hand's replay, turned as this table is.
    static void openPreviousHandReplay(CTableDialogCommon& w);
    static CTableGameReplay::Host gameReplayHost(CTableDialogCommon& w);
    // Runs the command on the window's next turn; a failure ends in the log.
    static void postCommand(CTableDialogCommon& w, const char* what, std::function<void()> task);
    // Whether a click on the table adds chips: seated below the table's maximum, and at a
    // tournament table one that allows rebuys.
    static bool addsChipsOverTable(const CTableDialogCommon& w);
    static void updateHoverCursor(CTableDialogCommon& w, const scl::CPoint& point);
    static void bindOptionalButtons(CTableDialogCommon& w,
                                    std::initializer_list<OptionalButton> buttons);
    static void bindOperationControls(CTableDialogCommon& w);
    static void bindRoomControls(CTableDialogCommon& w);
    // What the room, the seat and the connection allow of the controls above; part of the
    // full refresh.
    static void refreshRoomControls(CTableDialogCommon& w);
    static void updateRandomSeatButton(CTableDialogCommon& w);
    static void readoptPanels(CTableDialogCommon& w);
    // Asks the room for another entry at this table, where one may open.
    static void requestAnotherEntry(CTableDialogCommon& w);
    // Closing: the tournament table's own replay window, and the lobby to the front after the
    // last table.
    static void closeOwnReplay(CTableDialogCommon& w);
    static void showLobbyAfterLastTable(CTableDialogCommon& w);
    // The view turns the player's favourite seat for the table's size (at a tournament table
    // the bottom seat when he has none) to where he sits; once per window.
    static void applyFavoriteSeat(CTableDialogCommon& w);
    // A new level of the window's tournament: the stakes texts again, and a few seconds later
    // the raise is announced (pop-up information and a dealer chat line).
    static void onTournamentLevelChanged(CTableDialogCommon& w);
    static void showLobby(CTableDialogCommon& w);
    static void onPlayerNoteChanged(CTableDialogCommon& w, std::uint32_t playerId);

    // The order matters: members are made in it and dropped in reverse.
    std::unique_ptr<CTableCommonTimers> timers;
    std::unique_ptr<ITableNotificationsHost> notificationsHost;
    std::unique_ptr<ITableNoticeScreen> noticeScreen;
    std::unique_ptr<ITableWindowNotices> windowNotices;
    std::unique_ptr<ITableTournamentNotices> tournamentNotices;
    std::unique_ptr<ITablePlayFlowNotices> playFlowNotices;
    // What the seating, money, sitting-out and common controls read of the table bound.
    std::unique_ptr<ITableSeatContext> seatContext;
    std::unique_ptr<ITableCommonControlsHost> controlsHost;
    std::unique_ptr<CTableLevelAnnouncement> levelAnnouncement;
    std::unique_ptr<CTableGameReplay> gameReplay;
    std::unique_ptr<ITableMoneyHost> moneyHost;
    std::unique_ptr<ITableSitOutHost> sitOutHost;
    std::vector<BoundStatic> levelStatics;
    std::unique_ptr<scl::IStatic> playTime;
    std::unique_ptr<scl::IStatic> lateRegistrationTime;
    std::unique_ptr<ITableTournamentLevelHost> levelHost;
    std::unique_ptr<CTableLeaveQuestion> leaveQuestion;
    std::unique_ptr<ITableActionAreaHost> actionAreaHost;
    std::unique_ptr<ITableAwayHost> awayHost;
    std::unique_ptr<scl::IButton> back;
    std::unique_ptr<scl::IButton> backAnywhere;
    std::unique_ptr<ITableRebuyHost> rebuyHost;
    // The automatic rebuy and add-on boxes of a window that keeps none of its own (rummy).
    std::unique_ptr<CPokerActionAreaBoxes> tournamentBoxes;
    std::unique_ptr<ITableRebuyAreaHost> rebuyAreaHost;
    std::unique_ptr<CTableLayoutMenuContainer> layoutMenu;
    bool favoriteSeatApplied = false;
    std::unique_ptr<ITableTournamentHost> tournamentHost;
    std::unique_ptr<ITableBoxes> boxes;
    std::unique_ptr<ITableProgramLinksHost> programLinksHost;
    std::unique_ptr<CTableClubResume> clubResume;
    std::unique_ptr<ITableRoundUpdateHost> roundUpdateHost;
    bool builtOnce = false;
    // The context menu's host, made with the first form.
    std::unique_ptr<ContextMenuReach> contextMenuReach;
    // The application's notes as the notes panels reach them; null without an application.
    std::unique_ptr<CServicePlayerNotes> notes;
};

}  // namespace Zevaz::forms
