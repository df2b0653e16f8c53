// The common table window's side of its control events and its timers: the clicks, keys,
// activations and ticks go to their collaborators, and the window hands them what its
// buttons, boxes and timers do.

#include <QApplication>
#include <QWidget>

#include "app/manager/TableWindows.h"
#include "base/logging/Logger.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "game/history/GameHistory.h"
#include "table/panels/chat/EmoticonsPanel.h"
#include "table/panels/info/TableMenuPanel.h"
#include "table/window/TableDialogCommon.h"
#include "table/window/TableDialogCommonParts.h"
#include "table/window/TableRabbitHunting.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {
// The panels source logs under this same name, so failures from both halves of the window appear
// together.
kel::base::logging::CLogger s_log("Client.TableCommon");
}  // namespace

// The base handles the release first, outside the try, so only a failure of the control events is
// logged here; one from the base goes on to the caller. The double click below works the same way.
void CTableDialogCommon::onMouseRelease(const scl::CPoint& point, bool left, bool right) {
    CTableDialogBase::onMouseRelease(point, left, right);
    try {
        m_controlEvents->onMouseRelease(point, left, right);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onMouseRelease: ", e.what());
    }
}

void CTableDialogCommon::onMouseDoubleClick(const scl::CPoint& point, bool left, bool right) {
    CTableDialogBase::onMouseDoubleClick(point, left, right);
    try {
        m_controlEvents->onMouseDoubleClick(point, left);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onMouseDoubleClick: ", e.what());
    }
}

// Here the order is the reverse of the mouse handlers: the command table gets the click first, and
// the base sees it only when no command claimed it. Both calls are inside the try, so a failure in
// either ends in the log.
void CTableDialogCommon::onButtonClicked(scl::IButton* button) {
    try {
        if (m_controlEvents->onButtonClicked(button))
            return;
        CTableDialogBase::onButtonClicked(button);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onButtonClicked: ", e.what());
    }
}

// A null link is passed on as id -1. There is no catch here, so an exception reaches the caller.
bool CTableDialogCommon::onHyperLinkClicked(scl::IHyperLink* link) {
    return m_controlEvents->onHyperLinkClicked(link ? link->linkWindow().controlId() : -1);
}

void CTableDialogCommon::onCheckBoxClicked(scl::ICheckBox* box) {
    try {
        m_controlEvents->onCheckBoxClicked(box);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onCheckBoxClicked: ", e.what());
    }
}

// The short circuit matters: the base gets the key only when the control events did not use it, so
// one key press is not acted on twice.
bool CTableDialogCommon::onKeyPressed(int key, int modifiers) {
    return m_controlEvents->onKeyPressed(key, modifiers) ||
           CTableDialogBase::onKeyPressed(key, modifiers);
}

void CTableDialogCommon::formActivated(bool active, bool reason) {
    m_controlEvents->formActivated(active, reason);
    CTableDialogBase::formActivated(active, reason);
}

// True from the common timers means the tick was theirs and ends it. Other ticks go on to the
// base, and so does one whose handler threw, because the catch only logs and then falls through.
void CTableDialogCommon::onTimer(scl::CTimer* timer) {
    if (!timer)
        return;
    try {
        if (m_parts->timers->onTimer(timer->id(), timer->text()))
            return;
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onTimer ", timer->id(), ": ", e.what());
    }
    CTableDialogBase::onTimer(timer);
}

// The panels and the tab area arm these two themselves.
static_assert(CTableCommonTimers::kPopupInfoTimer == CTablePanelsHost::kPopupInfoTimer);
// The timers know a tick by its bare id, while the id it was armed with comes from another class.
// If one constant changes alone, the build stops here rather than the tick reaching the wrong
// handler.
static_assert(CTableCommonTimers::kNoteSaveTimer == CTableTabArea::kNoteSaveTimer);

// Each hook keeps a reference to the window, so the host must not outlive it. Collaborators are
// looked up when a hook runs, not when it is made, so this may be called before they exist, but no
// tick may come before they do.
CTableCommonTimers::Host CTableDialogCommon::CTableParts::timersHost(CTableDialogCommon& w) {
    CTableCommonTimers::Host host;
    host.clock.killTimer = [&w](int id) { w.killTimer(id); };
    host.clock.setTimer = [&w](int id, int ms, bool repeating) { w.setTimer(id, ms, repeating); };
    host.room.watchConnection = [&w] { w.m_notifications->watchConnection(); };
    host.window.refresh = [&w] { w.refresh(); };
    host.window.clearSeatBubble = [&w](int seat) {
        // With nine seats, seat 8 is the last one let through; 9 stops here, as does a tick that
        // comes while there is no graphics data.
        if (!w.m_graphics || seat >= w.m_graphics->seatCount())
            return;
        // Seats are the game's numbering and places are where they are drawn once the view is
        // turned. The chat message and the balloon take the place, but redrawSeat takes the seat;
        // mixing them up would clear another player's bubble on a turned table.
        const int place = w.m_graphics->seatToPlace(seat);
        w.m_graphics->setSeatChatMessage(place, CStringUtf8());
        w.seats().redrawSeat(static_cast<std::uint32_t>(seat));
        if (w.scene())
            w.scene()->updateChatBalloon(place);
    };
    host.window.clearTableBubble = [&w] {
        if (w.m_graphics)
            w.m_graphics->setDealerChatText(CStringUtf8());
        // The text is cleared in any case, but the scene is not refreshed while it is animating.
        if (w.m_scene && !w.binding().isSceneAnimating())
            w.m_scene->refresh(false);
    };
    host.room.requestTableState = [&w] {
        if (cdm::CTableRequests* requests = w.binding().modelParts().tableRequests)
            requests->requestTableState(w.m_table.tableId, static_cast<gui::IZevazDialog*>(&w));
    };
    host.room.announceBlindsRaised = [&w](const CStringUtf8& text) {
        // One saying serves both outputs: the pop-up takes its text as of now, while the chat gets
        // the saying itself. The pop-up is shown even in a window without chat lines.
        const ITableChatLines::Saying say = w.m_parts->levelAnnouncement->saying(text);
        w.m_panels->showPopupInfo(say(), kPopupInfoMs);
        if (ITableChatLines* lines = w.m_play.chatLines)
            lines->addDealerLine(say);
    };
    // The stakes stand in three places, the level area, the table labels and the information tab,
    // and all three are rewritten together so that they agree.
    host.room.refreshStakes = [&w] {
        w.m_levelArea->updateStakesTexts();
        w.labels().updateTableLabels();
        w.m_tabArea->buildInformation();
    };
    host.window.hidePopupInfo = [&w] { w.m_panels->hidePopupInfo(); };
    host.room.requestRebuyInfo = [&w] {
        if (cdm::CTournamentRequests* requests = w.binding().modelParts().tournamentRequests)
            requests->requestPlayerInTournamentStatus(w.m_table.tour, w.m_entry,
                                                      static_cast<gui::IZevazDialog*>(&w));
    };
    host.window.savePlayerNote = [&w] { w.m_tabArea->saveAllNotes(); };
    host.window.addChipsOfferWaited = [&w] { w.m_money->onOfferWaitTimer(); };
    // Closes one box per call; false tells the caller that there was none to close.
    host.window.closeOldestBox = [&w] {
        if (!w.hasChildDialogs())
            return false;
        w.closeFirstChildDialog();
        return true;
    };
    return host;
}

// Most hooks look their collaborator up when called, but the menu button, the player menu and the
// seating are stored as plain pointers now. The side panels, the player menu and the money flows
// must therefore be made before this runs, and the host has to be built again if one of them is
// replaced.
CTableControlEvents::Host CTableDialogCommon::CTableParts::controlEventsHost(
    CTableDialogCommon& w) {
    CTableControlEvents::Host host;
    host.clicks.menuButton = &w.m_sidePanels->menuButton();
    host.clicks.closeTableMenu = [&w] { w.m_panels->close<CTableMenuPanel>(); };
    host.clicks.closeEmoticons = [&w] { w.m_panels->close<CEmoticonsPanel>(); };
    // Finds the action by comparing button addresses. No value means the button is not one of the
    // action buttons, which keeps it apart from any real action number.
    host.clicks.actionOf = [&w](const scl::IButton* button) -> std::optional<std::int32_t> {
        for (const auto& action : w.m_commonControls->actionButtons())
            if (action->actionButton() == button)
                return action->action();
        return std::nullopt;
    };
    // True tells the caller to drop the click. It is logged so that a player's click without
    // effect can be traced.
    host.clicks.actionsGuarded = [&w] {
        if (!w.m_activation->actionsGuarded())
            return false;
        KEL_LOG_DEBUG(s_log, "table ", w.m_table.tableId,
                      ": an action click just after the table came forward is ignored");
        return true;
    };
    host.clicks.actionPlayer = [&w] { return w.m_play.player; };
    host.clicks.hideActions = [&w] {
        w.m_play.updateOptionBoxes();
        w.m_actionArea->hideButtons();
    };
    host.clicks.tabAreaButton = [&w](scl::IButton* button) {
        return w.m_tabArea->onButton(button);
    };
    host.seats.seatAtPoint = [&w](const scl::CPoint& point) {
        return w.seats().seatAtPoint(point);
    };
    host.seats.tablePointOf = [&w](const scl::CPoint& point) {
        return w.seats().tablePointOf(point);
    };
    host.seats.isPointOnTable = [&w](const scl::CPoint& point) {
        return w.seats().isPointOnTable(point);
    };
    host.panels.isInOpenPanel = [&w](const scl::CPoint& point) {
        return w.m_panels->isInOpen(point);
    };
    host.panels.closePanelsOutside = [&w](const scl::CPoint& point) {
        w.m_panels->closeOutside(point);
    };
    host.panels.closeFrontPanel = [&w] { return w.m_panels->closeFront(); };
    // The range check comes before the indexing. With six seats and the client in seat 2, seats 2
    // and 6 give false, and seat 4 gives true only if someone sits there. Without a drawing state
    // no seat counts.
    host.seats.isOtherPlayersSeat = [&w](std::uint32_t seat) {
        const CClientGameStateBase* state = w.m_helper ? w.m_helper->drawingState.get() : nullptr;
        return state && seat < state->seats.size() && seat != state->clientIdx &&
               state->seats[seat].isOccupied();
    };
    host.seats.playerMenu = w.m_playerMenu.get();
    host.seats.seating = w.m_money.get();
    host.table.onTableMousePress = [&w](const scl::CPoint& point) {
        if (ITableCardPicks* picks = w.m_play.cardPicks)
            picks->onPress(point);
    };
    host.table.usesHotKeys = [&w] { return w.usesTableHotKeys(); };
    host.table.takeKeyboardFocus = [&w] {
        if (QWidget* own = w.qtWidget())
            own->setFocus(Qt::MouseFocusReason);
    };
    // The point arrives in table coordinates, which the card picks take as they are. The seat
    // lookup works in window coordinates, so the point is converted back for it.
    host.table.onTableDoubleClick = [&w](const scl::CPoint& point) {
        // The double click's first click asked for the player's menu; his note answers both.
        w.m_playerMenu->onDoubleClick(
            w.seats().seatAtPoint(w.seats().windowPointOf(point.x, point.y)));
        if (ITableCardPicks* picks = w.m_play.cardPicks)
            picks->onDoubleClick(point);
    };
    // Stricter than the pointing hand, which does not look at the hand in play: a player still in
    // the current hand adds nothing by a click. The first test also covers a null helper, so it
    // must stay in front of the second.
    host.table.addsChipsOverTable = [&w] {
        return CTableParts::addsChipsOverTable(w) && !w.m_helper->isClientInCurrentHand(true);
    };
    // Posted rather than called, so the mouse event is finished before the money flow starts.
    host.table.addMoneyLater = [&w] {
        CTableParts::postCommand(w, "addMoney", [&w] { w.m_money->addMoney(); });
    };
    // False when this window has no card dragging, otherwise the drag's own answer.
    host.table.releaseCards = [&w](const scl::CPoint& point) {
        return w.m_play.cardDrag && w.m_play.cardDrag->onRelease(point);
    };
    host.clicks.openPreviousHandReplay = [&w] { CTableParts::openPreviousHandReplay(w); };
    host.activation.onWindowActivated = [&w] { w.m_activation->onWindowActivated(); };
    // Card 0 is a valid index, so only a negative value means that nothing is being dragged.
    host.table.isDraggingCard = [&w] {
        return w.graphicsData() && w.graphicsData()->draggedCard >= 0;
    };
    host.table.endCardDrag = [&w](bool cancel, const scl::CPoint& point) {
        w.endCardDrag(cancel, point);
    };
    host.activation.onActivated = [&w] {
        // The table manager is told only when there is a helper to say whether the client is in
        // the hand; the money flows hear of the activation either way.
        if (cc::CTableWindows* windows = w.appParts().tableWindows; windows && w.m_helper)
            windows->setActionTable(w.m_table.tableId, w.m_helper->isClientInCurrentHand(true));
        w.m_money->onTableActivated();
    };
    // Qt gives no active window when the focus goes to another application, so that case is false,
    // and so is an open modal dialog. The comparison uses the top-level window because that is
    // what activeWindow returns.
    host.activation.leftForAnotherWindow = [&w] {
        QWidget* now = QApplication::activeWindow();
        QWidget* own = w.qtWidget();
        return !QApplication::activeModalWidget() && now && own && now != own->window();
    };
    host.panels.hidePanels = [&w](const std::function<bool(gui::IZevazPanel&)>& which) {
        w.m_panels->hide(which);
    };
    // Either owner is enough to keep a panel open: the play side or the server messages.
    host.panels.keepsPanel = [&w](gui::IZevazPanel& panel) {
        return w.m_play.keepsPanel(panel) || w.m_serverMessages->isPanel(&panel);
    };
    return host;
}

// What each of the window's own buttons and boxes does; the playing windows take theirs
// before these.
void CTableDialogCommon::CTableParts::setControlCommands(CTableDialogCommon& w) {
    using Button = CTableControlEvents::ButtonCommand;
    std::vector<Button> buttons;
    // The index is captured by value, so each command keeps its own button number; a reference
    // would dangle once the loop ends.
    for (int i = 0; i < kRebuyButtons; ++i)
        buttons.push_back(
            {&w.m_rebuyButtons->button(i), 0, [&w, i] { w.m_rebuyButtons->onClicked(i); }});
    // The entries hold the button pointers as they are at this moment, so buttons made anew need
    // this function called again.
    const std::initializer_list<Button> named = {
        {w.m_parts->back.get(), 0, [&w] { w.m_away->returnFromAway(false); }},
        {w.m_parts->backAnywhere.get(), 0, [&w] { w.m_away->returnFromAway(true); }},
        {&w.m_commonControls->standUpButton(), 0,
         [&w] { w.m_away->askStandUp(w.m_play.standUpQuestionKey()); }},
        {&w.m_commonControls->sitOutButton(), 0, [&w] { w.m_sitOut->goToAway(); }},
        {&w.m_commonControls->joinWaitListButton(), 0, [&w] { w.m_sitOut->joinWaitList(); }},
        {&w.m_commonControls->leaveWaitListButton(), 0, [&w] { w.m_sitOut->leaveWaitList(); }},
        // The table menu hands over its own lobby button.
        {&w.m_commonControls->goToLobbyButton(), kViewLobbyId,
         [&w] { w.m_sidePanels->showExitPanel(false); }},
        {&w.m_sidePanels->menuButton(), 0, [&w] { w.m_sidePanels->toggleTableMenu(); }},
        {&w.m_sidePanels->tableInfoButton(), 0, [&w] { w.m_sidePanels->toggleTableInfo(); }},
        {&w.m_sidePanels->tournamentInfoButton(), 0,
         [&w] { w.m_sidePanels->toggleTournamentInfo(); }},
        {&w.m_sidePanels->accountButton(), 0, [&w] { w.m_sidePanels->toggleAccount(); }},
        {w.m_bound.walletButton.get(), 0, [&w] { w.m_programLinks->toggleWallet(); }},
        {w.m_bound.rabbitHunting.get(), 0, [&w] { w.m_rabbitHunting->request(); }},
        {w.m_bound.resumeClub.get(), 0, [&w] { w.m_parts->clubResume->request(); }},
        {w.m_bound.showMiniGames.get(), 0, [&w] { w.m_miniGames->onButton(kShowMiniGamesId); }},
        {w.m_bound.hideMiniGames.get(), 0, [&w] { w.m_miniGames->onButton(kHideMiniGamesId); }},
        {w.m_bound.homeButton.get(), 0, [&w] { w.m_sidePanels->showExitPanel(true); }},
        {w.m_bound.replayButton.get(), 0, [&w] { w.m_parts->gameReplay->openPrevious(); }},
        {w.m_bound.requestAction.get(), 0, [&w] { CTableParts::requestAnotherEntry(w); }},
        {w.m_bound.addMoney.get(), 0, [&w] { w.m_money->openAddChipsDialog(); }},
        {w.m_bound.rebuyThreshold.get(), 0, [&w] { w.m_rebuyButtons->requestRebuy(); }},
        {w.m_bound.randomSeat.get(), 0, [&w] { w.m_money->sitAtAnyFreeSeat(); }},
        {w.m_bound.tableSkins.get(), 0, [&w] { w.m_programLinks->openTableThemes(); }},
        // Shown for what they say: a click does nothing.
        {w.m_bound.authorizedBuyIn.get(), 0, nullptr},
        {w.m_bound.gameResults.get(), 0, nullptr},
    };
    // Elements of an initializer list are const, so they are copied in, after the rebuy buttons.
    buttons.insert(buttons.end(), named.begin(), named.end());
    w.m_controlEvents->setButtonCommands(std::move(buttons));
    // Boxes with a null pointer are named by their id instead. The answer of onRebuyAreaBox is not
    // needed, since the id has already picked the box.
    w.m_controlEvents->setBoxCommands({
        // Ticked, the sit-out box sends the player away as the room allows.
        {nullptr, kSitOutBoxId,
         [&w](scl::ICheckBox& box) {
             if (box.isChecked())
                 w.m_sitOut->applySitOut();
         }},
        {&w.m_commonControls->soundBox(), 0,
         [&w](scl::ICheckBox& box) { w.setOption(gui::goSound, box.isChecked()); }},
        {nullptr, CPokerActionAreaIds::kAutoRebuyBox,
         [&w](scl::ICheckBox& box) { CTableParts::onRebuyAreaBox(w, box); }},
        {nullptr, CPokerActionAreaIds::kAutoRebuy2xBox,
         [&w](scl::ICheckBox& box) { CTableParts::onRebuyAreaBox(w, box); }},
        {nullptr, CPokerActionAreaIds::kAutoAddOnBox,
         [&w](scl::ICheckBox& box) { CTableParts::onRebuyAreaBox(w, box); }},
    });
}

// Opens the stored hand by the id the helper gives; before there is a helper the command does
// nothing.
void CTableDialogCommon::CTableParts::openPreviousHandReplay(CTableDialogCommon& w) {
    if (w.m_helper)
        w.m_parts->gameReplay->openStored(w.m_helper->previousHandGameId());
}

CTableGameReplay::Host CTableDialogCommon::CTableParts::gameReplayHost(CTableDialogCommon& w) {
    CTableGameReplay::Host host;
    host.pump = [&w] { return w.pump(); };
    // Taken once, while the host is built; the other hooks ask the window at each call and so
    // follow a changed table, entry or rotation.
    host.openReplay = w.replayOpener();
    // Without a helper the id is 0.
    host.previousGameId = [&w] { return w.m_helper ? w.m_helper->previousHandGameId() : 0; };
    host.table = [&w] { return w.m_table; };
    host.playerEntry = [&w] { return w.m_entry; };
    // The replay is turned like the live table; without graphics data it is not turned at all.
    host.seatRotation = [&w] { return w.m_graphics ? w.m_graphics->seatRotation : 0; };
    host.requester = [&w] { return static_cast<const gui::IZevazDialog*>(&w); };
    return host;
}

}  // namespace Zevaz::forms
