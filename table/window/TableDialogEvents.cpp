// The common table window's side of its control events and its timers: the clicks, keys,
// activations and ticks go to their collaborators, and the window hands them what its
// buttons, boxes and timers do.

#include <QApplication>
#include <QWidget>

#include "app/manager/AppManager.h"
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

CTableCommonTimers::Host CTableDialogCommon::timersHost() {
    CTableCommonTimers::Host host;
    host.killTimer = [this](int id) { killTimer(id); };
    host.setTimer = [this](int id, int ms, bool repeating) { setTimer(id, ms, repeating); };
    host.watchConnection = [this] { m_parts->notifications->watchConnection(); };
    host.refresh = [this] { refresh(); };
    host.clearSeatBubble = [this](int seat) {
        if (!m_graphics || seat >= m_graphics->seatCount())
            return;
        const int place = m_graphics->seatToPlace(seat);
        m_graphics->setSeatChatMessage(place, CStringUtf8());
        redrawSeat(static_cast<std::uint32_t>(seat));
        if (scene())
            scene()->updateChatBalloon(place);
    };
    host.clearTableBubble = [this] {
        if (m_graphics)
            m_graphics->setDealerChatText(CStringUtf8());
        if (m_scene && !isSceneAnimating())
            m_scene->refresh(false);
    };
    host.requestTableState = [this] {
        if (dataModel())
            dataModel()->requestTableState(m_table.tableId, static_cast<gui::IZevazDialog*>(this));
    };
    host.announceBlindsRaised = [this](const CStringUtf8& text) {
        const Saying say = m_parts->levelAnnouncement->saying(text);
        showPopupInfo(say(), kPopupInfoMs);
        onBlindsRaised(say);
    };
    host.showTimeBank = [this] {
        scl::IButton* button = timeBankButton();
        if (!button || !button->window().isCreated() || button->window().isHidden() || !m_helper)
            return false;
        const int ms = m_helper->remainingMoveTimeMs(m_helper->drawingState->clientIdx);
        button->window().setText(timeBankText(ms / 1000));
        return true;
    };
    host.refreshStakes = [this] {
        updateStakesTexts();
        updateTableLabels();
        m_parts->tabArea->buildInformation();
    };
    host.hidePopupInfo = [this] { hidePopupInfo(); };
    host.requestRebuyInfo = [this] {
        if (dataModel())
            dataModel()->requestPlayerInTournamentStatus(m_table.tour, m_entry,
                                                         static_cast<gui::IZevazDialog*>(this));
    };
    host.savePlayerNote = [this] { savePlayerNote(); };
    host.addChipsOfferWaited = [this] { m_parts->money->onOfferWaitTimer(); };
    host.closeOldestBox = [this] {
        if (!hasChildDialogs())
            return false;
        closeFirstChildDialog();
        return true;
    };
    return host;
}

CTableControlEvents::Host CTableDialogCommon::controlEventsHost() {
    CTableControlEvents::Host host;
    host.menuButton = &m_parts->sidePanels->menuButton();
    host.closeTableMenu = [this] { closeChildPanel<CTableMenuPanel>(); };
    host.closeEmoticons = [this] { closeChildPanel<CEmoticonsPanel>(); };
    host.actionOf = [this](const scl::IButton* button) -> std::optional<std::int32_t> {
        for (const auto& action : actionButtons())
            if (action->actionButton() == button)
                return action->action();
        return std::nullopt;
    };
    host.actionsGuarded = [this] {
        if (!actionsGuarded())
            return false;
        KEL_LOG_DEBUG(s_log, "table ", m_table.tableId,
                      ": an action click just after the table came forward is ignored");
        return true;
    };
    host.onActionButton = [this](std::int32_t action) { onActionButton(action); };
    host.tabAreaButton = [this](scl::IButton* button) {
        return m_parts->tabArea->onButton(button);
    };
    host.seatAtPoint = [this](const scl::CPoint& point) { return seatAtPoint(point); };
    host.tablePointOf = [this](const scl::CPoint& point) { return tablePointOf(point); };
    host.isPointOnTable = [this](const scl::CPoint& point) { return isPointOnTable(point); };
    host.isInOpenPanel = [this](const scl::CPoint& point) { return isInOpenPanel(point); };
    host.closePanelsOutside = [this](const scl::CPoint& point) { closePanelsOutside(point); };
    host.closeFrontPanel = [this] { return closeFrontPanel(); };
    host.isOtherPlayersSeat = [this](std::uint32_t seat) {
        const CClientGameStateBase* state = m_helper ? m_helper->drawingState.get() : nullptr;
        return state && seat < state->seats.size() && seat != state->clientIdx &&
               state->seats[seat].isOccupied();
    };
    host.showPlayerMenuLater = [this](std::uint32_t seat) {
        postCommand("showPlayerMenu", [this, seat, drops = m_playerMenuDrops] {
            if (drops == m_playerMenuDrops)
                showPlayerMenu(seat);
        });
    };
    host.seatReleased = [this](std::uint32_t seat, bool right) {
        m_parts->money->onSeatReleased(seat, right);
    };
    host.onTableMousePress = [this](const scl::CPoint& point) { onTableMousePress(point); };
    host.usesHotKeys = [this] { return usesTableHotKeys(); };
    host.takeKeyboardFocus = [this] {
        if (QWidget* own = qtWidget())
            own->setFocus(Qt::MouseFocusReason);
    };
    host.onTableDoubleClick = [this](const scl::CPoint& point) { onTableDoubleClick(point); };
    host.addsChipsOverTable = [this] {
        return addsChipsOverTable() && !m_helper->isClientInCurrentHand(true);
    };
    host.addMoneyLater = [this] {
        postCommand("onAddMoneyCommand", [this] { onAddMoneyCommand(); });
    };
    host.noteClick = &m_noteClick;
    host.movedByClick = &m_movedByClick;
    host.openPreviousHandReplay = [this] { openPreviousHandReplay(); };
    host.onWindowActivated = [this] { m_parts->activation->onWindowActivated(); };
    host.isDraggingCard = [this] { return graphicsData() && graphicsData()->draggedCard >= 0; };
    host.endCardDrag = [this](bool cancel, const scl::CPoint& point) {
        endCardDrag(cancel, point);
    };
    host.onActivated = [this] {
        if (cc::CAppManager* manager = appManager(); manager && m_helper)
            manager->setActionTable(m_table.tableId, m_helper->isClientInCurrentHand(true));
        m_parts->money->onTableActivated();
    };
    host.leftForAnotherWindow = [this] {
        QWidget* now = QApplication::activeWindow();
        QWidget* own = qtWidget();
        return !QApplication::activeModalWidget() && now && own && now != own->window();
    };
    host.hidePanels = [this](const std::function<bool(gui::IZevazPanel&)>& which) {
        hideChildPanels(which);
    };
    host.keepsPanel = [this](gui::IZevazPanel& panel) {
        return keepsPanelOnPress(panel) || isServerMessagePanel(&panel);
    };
    return host;
}

// What each of the window's own buttons and boxes does; the playing windows take theirs
// before these.
void CTableDialogCommon::setControlCommands() {
    using Button = CTableControlEvents::ButtonCommand;
    std::vector<Button> buttons;
    for (int i = 0; i < kRebuyButtons; ++i)
        buttons.push_back(
            {&m_parts->rebuyButtons->button(i), 0, [this, i] { onTournamentButton(i); }});
    const std::initializer_list<Button> named = {
        {m_parts->back.get(), 0, [this] { m_parts->away->returnFromAway(false); }},
        {m_parts->backAnywhere.get(), 0, [this] { m_parts->away->returnFromAway(true); }},
        {&m_parts->controls->standUpButton(), 0, [this] { confirmStandUp(); }},
        {&m_parts->controls->sitOutButton(), 0, [this] { m_parts->sitOutControls->goToAway(); }},
        {&m_parts->controls->joinWaitListButton(), 0,
         [this] { m_parts->sitOutControls->joinWaitList(); }},
        {&m_parts->controls->leaveWaitListButton(), 0,
         [this] { m_parts->sitOutControls->leaveWaitList(); }},
        // The table menu hands over its own lobby button.
        {&m_parts->controls->goToLobbyButton(), kViewLobbyId, [this] { showExitPanel(false); }},
        {&m_parts->sidePanels->menuButton(), 0, [this] { toggleTableMenu(); }},
        {&m_parts->sidePanels->tableInfoButton(), 0, [this] { toggleTableInfoPanel(); }},
        {&m_parts->sidePanels->tournamentInfoButton(), 0, [this] { toggleTournamentInfoPanel(); }},
        {&m_parts->sidePanels->accountButton(), 0, [this] { toggleAccountPanel(); }},
        {m_parts->bound.walletButton.get(), 0, [this] { showWalletPanel(); }},
        {m_parts->bound.rabbitHunting.get(), 0, [this] { requestRabbitHunting(); }},
        {m_parts->bound.resumeClub.get(), 0, [this] { requestClubTableResume(); }},
        {m_parts->bound.showMiniGames.get(), 0,
         [this] { m_parts->miniGames->onButton(kShowMiniGamesId); }},
        {m_parts->bound.hideMiniGames.get(), 0,
         [this] { m_parts->miniGames->onButton(kHideMiniGamesId); }},
        {m_parts->bound.homeButton.get(), 0, [this] { showExitPanel(true); }},
        {m_parts->bound.replayButton.get(), 0, [this] { openGameReplay(); }},
        {m_parts->bound.requestAction.get(), 0, [this] { requestAnotherEntry(); }},
        {m_parts->bound.addMoney.get(), 0, [this] { m_parts->money->openAddChipsDialog(); }},
        {m_parts->bound.rebuyThreshold.get(), 0, [this] { requestRebuy(); }},
        {m_parts->bound.randomSeat.get(), 0, [this] { m_parts->money->sitAtAnyFreeSeat(); }},
        {m_parts->bound.tableSkins.get(), 0, [this] { openTableThemes(); }},
        // Shown for what they say: a click does nothing.
        {m_parts->bound.authorizedBuyIn.get(), 0, nullptr},
        {m_parts->bound.gameResults.get(), 0, nullptr},
    };
    buttons.insert(buttons.end(), named.begin(), named.end());
    m_parts->controlEvents->setButtonCommands(std::move(buttons));
    m_parts->controlEvents->setBoxCommands({
        {nullptr, kSitOutBoxId,
         [this](scl::ICheckBox& box) { onCheckBoxToggled(&box, box.isChecked()); }},
        {&m_parts->controls->soundBox(), 0,
         [this](scl::ICheckBox& box) { setOption(gui::goSound, box.isChecked()); }},
    });
}

void CTableDialogCommon::openPreviousHandReplay() {
    cdm::CClientDataModel* model = dataModel();
    cc::CAppManager* manager = appManager();
    const std::uint32_t previous = m_helper ? m_helper->previousHandGameId() : 0;
    if (!model || !manager || previous == 0)
        return;
    CTableInfoPermanent table = model->tablesStore().getTablePermanentInfo(m_table.tableId);
    if (table.tableId == 0)
        table = m_table;  // a table the lobby lists no more
    if (auto* replay =
            dynamic_cast<gui::CTableDialogBase*>(manager->openReplay(table, m_entry, previous)))
        replay->setSeatRotation(m_graphics ? m_graphics->seatRotation : 0);
}

}  // namespace Zevaz::forms
