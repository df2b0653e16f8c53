// The common table window's side of its control events and its timers: the clicks, keys,
// activations and ticks go to their collaborators, and the window hands them what its
// buttons, boxes and timers do.

#include <QApplication>
#include <QWidget>

#include "app/manager/AppManager.h"
#include "app/manager/TableWindows.h"
#include "base/logging/Logger.h"
#include "datamodel/model/ClientDataModel.h"
#include "table/panels/chat/EmoticonsPanel.h"
#include "table/panels/info/TableMenuPanel.h"
#include "table/window/TableDialogCommon.h"
#include "table/window/TableDialogCommonParts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {
kel::base::logging::CLogger s_log("Client.TableCommon");
}  // namespace

void CTableDialogCommon::onMouseRelease(const scl::CPoint& point, bool left, bool right) {
    CTableDialogBase::onMouseRelease(point, left, right);
    try {
        m_parts->controlEvents->onMouseRelease(point, left, right);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onMouseRelease: ", e.what());
    }
}

void CTableDialogCommon::onMouseDoubleClick(const scl::CPoint& point, bool left, bool right) {
    CTableDialogBase::onMouseDoubleClick(point, left, right);
    try {
        m_parts->controlEvents->onMouseDoubleClick(point, left);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onMouseDoubleClick: ", e.what());
    }
}

void CTableDialogCommon::addChipsOnTableClick(const scl::CPoint& point) {
    m_parts->controlEvents->addChipsOnTableClick(point);
}

void CTableDialogCommon::onButtonClicked(scl::IButton* button) {
    try {
        if (m_parts->controlEvents->onButtonClicked(button))
            return;
        CTableDialogBase::onButtonClicked(button);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onButtonClicked: ", e.what());
    }
}

void CTableDialogCommon::closeMenuPanelsFor(scl::IButton* clicked) {
    m_parts->controlEvents->closeMenuPanelsFor(clicked);
}

bool CTableDialogCommon::onHyperLinkClicked(scl::IHyperLink* link) {
    return m_parts->controlEvents->onHyperLinkClicked(link ? link->linkWindow().controlId() : -1);
}

void CTableDialogCommon::onCheckBoxClicked(scl::ICheckBox* box) {
    try {
        m_parts->controlEvents->onCheckBoxClicked(box);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onCheckBoxClicked: ", e.what());
    }
}

bool CTableDialogCommon::onKeyPressed(int key, int modifiers) {
    return m_parts->controlEvents->onKeyPressed(key, modifiers) ||
           CTableDialogBase::onKeyPressed(key, modifiers);
}

void CTableDialogCommon::formActivated(bool active, bool reason) {
    m_parts->controlEvents->formActivated(active, reason);
    CTableDialogBase::formActivated(active, reason);
}

void CTableDialogCommon::beforeWindowStateChange() {
    CTableDialogBase::beforeWindowStateChange();
    m_parts->controlEvents->beforeWindowStateChange();
}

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
static_assert(CTableCommonTimers::kNoteSaveTimer == CTableTabArea::kNoteSaveTimer);

CTableCommonTimers::Host CTableDialogCommon::CTableParts::timersHost(CTableDialogCommon& w) {
    CTableCommonTimers::Host host;
    host.killTimer = [&w](int id) { w.killTimer(id); };
    host.setTimer = [&w](int id, int ms, bool repeating) { w.setTimer(id, ms, repeating); };
    host.watchConnection = [&w] { w.m_parts->notifications->watchConnection(); };
    host.refresh = [&w] { w.refresh(); };
    host.clearSeatBubble = [&w](int seat) {
        if (!w.m_graphics || seat >= w.m_graphics->seatCount())
            return;
        const int place = w.m_graphics->seatToPlace(seat);
        w.m_graphics->setSeatChatMessage(place, CStringUtf8());
        w.redrawSeat(static_cast<std::uint32_t>(seat));
        if (w.scene())
            w.scene()->updateChatBalloon(place);
    };
    host.clearTableBubble = [&w] {
        if (w.m_graphics)
            w.m_graphics->setDealerChatText(CStringUtf8());
        if (w.m_scene && !w.isSceneAnimating())
            w.m_scene->refresh(false);
    };
    host.requestTableState = [&w] {
        if (w.dataModel())
            w.dataModel()->requestTableState(w.m_table.tableId,
                                             static_cast<gui::IZevazDialog*>(&w));
    };
    host.announceBlindsRaised = [&w](const CStringUtf8& text) {
        const Saying say = w.m_parts->levelAnnouncement->saying(text);
        w.m_parts->panels->showPopupInfo(say(), kPopupInfoMs);
        w.onBlindsRaised(say);
    };
    host.showTimeBank = [&w] {
        scl::IButton* button = w.timeBankButton();
        if (!button || !button->window().isCreated() || button->window().isHidden() || !w.m_helper)
            return false;
        const int ms = w.m_helper->remainingMoveTimeMs(w.m_helper->drawingState->clientIdx);
        button->window().setText(w.m_parts->actionArea->timeBankText(ms / 1000));
        return true;
    };
    host.refreshStakes = [&w] {
        w.updateStakesTexts();
        w.updateTableLabels();
        w.m_parts->tabArea->buildInformation();
    };
    host.hidePopupInfo = [&w] { w.m_parts->panels->hidePopupInfo(); };
    host.requestRebuyInfo = [&w] {
        if (w.dataModel())
            w.dataModel()->requestPlayerInTournamentStatus(w.m_table.tour, w.m_entry,
                                                           static_cast<gui::IZevazDialog*>(&w));
    };
    host.savePlayerNote = [&w] { w.savePlayerNote(); };
    host.addChipsOfferWaited = [&w] { w.m_parts->money->onOfferWaitTimer(); };
    host.closeOldestBox = [&w] {
        if (!w.hasChildDialogs())
            return false;
        w.closeFirstChildDialog();
        return true;
    };
    return host;
}

CTableControlEvents::Host CTableDialogCommon::CTableParts::controlEventsHost(
    CTableDialogCommon& w) {
    CTableControlEvents::Host host;
    host.menuButton = &w.m_parts->sidePanels->menuButton();
    host.closeTableMenu = [&w] { w.m_parts->panels->close<CTableMenuPanel>(); };
    host.closeEmoticons = [&w] { w.m_parts->panels->close<CEmoticonsPanel>(); };
    host.actionOf = [&w](const scl::IButton* button) -> std::optional<std::int32_t> {
        for (const auto& action : w.m_parts->controls->actionButtons())
            if (action->actionButton() == button)
                return action->action();
        return std::nullopt;
    };
    host.actionsGuarded = [&w] {
        if (!w.m_parts->activation->actionsGuarded())
            return false;
        KEL_LOG_DEBUG(s_log, "table ", w.m_table.tableId,
                      ": an action click just after the table came forward is ignored");
        return true;
    };
    host.onActionButton = [&w](std::int32_t action) { w.onActionButton(action); };
    host.tabAreaButton = [&w](scl::IButton* button) {
        return w.m_parts->tabArea->onButton(button);
    };
    host.seatAtPoint = [&w](const scl::CPoint& point) { return w.seatAtPoint(point); };
    host.tablePointOf = [&w](const scl::CPoint& point) { return w.tablePointOf(point); };
    host.isPointOnTable = [&w](const scl::CPoint& point) { return w.isPointOnTable(point); };
    host.isInOpenPanel = [&w](const scl::CPoint& point) {
        return w.m_parts->panels->isInOpen(point);
    };
    host.closePanelsOutside = [&w](const scl::CPoint& point) {
        w.m_parts->panels->closeOutside(point);
    };
    host.closeFrontPanel = [&w] { return w.m_parts->panels->closeFront(); };
    host.isOtherPlayersSeat = [&w](std::uint32_t seat) {
        const CClientGameStateBase* state = w.m_helper ? w.m_helper->drawingState.get() : nullptr;
        return state && seat < state->seats.size() && seat != state->clientIdx &&
               state->seats[seat].isOccupied();
    };
    host.showPlayerMenuLater = [&w](std::uint32_t seat) {
        CTableParts::postCommand(w, "showPlayerMenu", [&w, seat, drops = w.m_playerMenuDrops] {
            if (drops == w.m_playerMenuDrops)
                w.showPlayerMenu(seat);
        });
    };
    host.seatReleased = [&w](std::uint32_t seat, bool right) {
        w.m_parts->money->onSeatReleased(seat, right);
    };
    host.onTableMousePress = [&w](const scl::CPoint& point) { w.onTableMousePress(point); };
    host.usesHotKeys = [&w] { return w.usesTableHotKeys(); };
    host.takeKeyboardFocus = [&w] {
        if (QWidget* own = w.qtWidget())
            own->setFocus(Qt::MouseFocusReason);
    };
    host.onTableDoubleClick = [&w](const scl::CPoint& point) { w.onTableDoubleClick(point); };
    host.addsChipsOverTable = [&w] {
        return CTableParts::addsChipsOverTable(w) && !w.m_helper->isClientInCurrentHand(true);
    };
    host.addMoneyLater = [&w] {
        CTableParts::postCommand(w, "onAddMoneyCommand", [&w] { w.onAddMoneyCommand(); });
    };
    host.noteClick = &w.m_noteClick;
    host.movedByClick = &w.m_movedByClick;
    host.openPreviousHandReplay = [&w] { CTableParts::openPreviousHandReplay(w); };
    host.onWindowActivated = [&w] { w.m_parts->activation->onWindowActivated(); };
    host.isDraggingCard = [&w] { return w.graphicsData() && w.graphicsData()->draggedCard >= 0; };
    host.endCardDrag = [&w](bool cancel, const scl::CPoint& point) {
        w.endCardDrag(cancel, point);
    };
    host.onActivated = [&w] {
        if (cc::CAppManager* manager = w.appManager(); manager && w.m_helper)
            manager->tableWindows().setActionTable(w.m_table.tableId,
                                                   w.m_helper->isClientInCurrentHand(true));
        w.m_parts->money->onTableActivated();
    };
    host.leftForAnotherWindow = [&w] {
        QWidget* now = QApplication::activeWindow();
        QWidget* own = w.qtWidget();
        return !QApplication::activeModalWidget() && now && own && now != own->window();
    };
    host.hidePanels = [&w](const std::function<bool(gui::IZevazPanel&)>& which) {
        w.m_parts->panels->hide(which);
    };
    host.keepsPanel = [&w](gui::IZevazPanel& panel) {
        return w.keepsPanelOnPress(panel) || w.isServerMessagePanel(&panel);
    };
    return host;
}

// What each of the window's own buttons and boxes does; the playing windows take theirs
// before these.
void CTableDialogCommon::CTableParts::setControlCommands(CTableDialogCommon& w) {
    using Button = CTableControlEvents::ButtonCommand;
    std::vector<Button> buttons;
    for (int i = 0; i < kRebuyButtons; ++i)
        buttons.push_back({&w.m_parts->rebuyButtons->button(i), 0,
                           [&w, i] { w.m_parts->rebuyButtons->onClicked(i); }});
    const std::initializer_list<Button> named = {
        {w.m_parts->back.get(), 0, [&w] { w.m_parts->away->returnFromAway(false); }},
        {w.m_parts->backAnywhere.get(), 0, [&w] { w.m_parts->away->returnFromAway(true); }},
        {&w.m_parts->controls->standUpButton(), 0, [&w] { w.confirmStandUp(); }},
        {&w.m_parts->controls->sitOutButton(), 0, [&w] { w.m_parts->sitOutControls->goToAway(); }},
        {&w.m_parts->controls->joinWaitListButton(), 0,
         [&w] { w.m_parts->sitOutControls->joinWaitList(); }},
        {&w.m_parts->controls->leaveWaitListButton(), 0,
         [&w] { w.m_parts->sitOutControls->leaveWaitList(); }},
        // The table menu hands over its own lobby button.
        {&w.m_parts->controls->goToLobbyButton(), kViewLobbyId, [&w] { w.showExitPanel(false); }},
        {&w.m_parts->sidePanels->menuButton(), 0, [&w] { w.toggleTableMenu(); }},
        {&w.m_parts->sidePanels->tableInfoButton(), 0, [&w] { w.toggleTableInfoPanel(); }},
        {&w.m_parts->sidePanels->tournamentInfoButton(), 0,
         [&w] { w.toggleTournamentInfoPanel(); }},
        {&w.m_parts->sidePanels->accountButton(), 0, [&w] { w.toggleAccountPanel(); }},
        {w.m_parts->bound.walletButton.get(), 0, [&w] { w.showWalletPanel(); }},
        {w.m_parts->bound.rabbitHunting.get(), 0, [&w] { w.requestRabbitHunting(); }},
        {w.m_parts->bound.resumeClub.get(), 0, [&w] { w.requestClubTableResume(); }},
        {w.m_parts->bound.showMiniGames.get(), 0,
         [&w] { w.m_parts->miniGames->onButton(kShowMiniGamesId); }},
        {w.m_parts->bound.hideMiniGames.get(), 0,
         [&w] { w.m_parts->miniGames->onButton(kHideMiniGamesId); }},
        {w.m_parts->bound.homeButton.get(), 0, [&w] { w.showExitPanel(true); }},
        {w.m_parts->bound.replayButton.get(), 0, [&w] { w.openGameReplay(); }},
        {w.m_parts->bound.requestAction.get(), 0, [&w] { CTableParts::requestAnotherEntry(w); }},
        {w.m_parts->bound.addMoney.get(), 0, [&w] { w.m_parts->money->openAddChipsDialog(); }},
        {w.m_parts->bound.rebuyThreshold.get(), 0, [&w] { w.requestRebuy(); }},
        {w.m_parts->bound.randomSeat.get(), 0, [&w] { w.m_parts->money->sitAtAnyFreeSeat(); }},
        {w.m_parts->bound.tableSkins.get(), 0, [&w] { w.openTableThemes(); }},
        // Shown for what they say: a click does nothing.
        {w.m_parts->bound.authorizedBuyIn.get(), 0, nullptr},
        {w.m_parts->bound.gameResults.get(), 0, nullptr},
    };
    buttons.insert(buttons.end(), named.begin(), named.end());
    w.m_parts->controlEvents->setButtonCommands(std::move(buttons));
    w.m_parts->controlEvents->setBoxCommands({
        {nullptr, kSitOutBoxId,
         [&w](scl::ICheckBox& box) { w.onCheckBoxToggled(&box, box.isChecked()); }},
        {&w.m_parts->controls->soundBox(), 0,
         [&w](scl::ICheckBox& box) { w.setOption(gui::goSound, box.isChecked()); }},
        {nullptr, CPokerActionAreaIds::kAutoRebuyBox,
         [&w](scl::ICheckBox& box) { w.m_parts->onRebuyAreaBox(box); }},
        {nullptr, CPokerActionAreaIds::kAutoRebuy2xBox,
         [&w](scl::ICheckBox& box) { w.m_parts->onRebuyAreaBox(box); }},
        {nullptr, CPokerActionAreaIds::kAutoAddOnBox,
         [&w](scl::ICheckBox& box) { w.m_parts->onRebuyAreaBox(box); }},
    });
}

void CTableDialogCommon::CTableParts::openPreviousHandReplay(CTableDialogCommon& w) {
    if (w.m_helper)
        w.m_parts->gameReplay->openStored(w.m_helper->previousHandGameId());
}

CTableGameReplay::Host CTableDialogCommon::CTableParts::gameReplayHost(CTableDialogCommon& w) {
    CTableGameReplay::Host host;
    host.model = [&w] { return w.m_helper ? w.dataModel() : nullptr; };
    host.pump = [&w] { return w.pump(); };
    host.appManager = [&w] { return w.appManager(); };
    host.previousGameId = [&w] { return w.m_helper ? w.m_helper->previousHandGameId() : 0; };
    host.table = [&w] { return w.m_table; };
    host.playerEntry = [&w] { return w.m_entry; };
    host.seatRotation = [&w] { return w.m_graphics ? w.m_graphics->seatRotation : 0; };
    host.requester = [&w] { return static_cast<const gui::IZevazDialog*>(&w); };
    return host;
}

void CTableDialogCommon::openGameReplay() {
    m_parts->gameReplay->openPrevious();
}

}  // namespace Zevaz::forms
