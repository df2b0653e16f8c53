// The poker window's own notices before the common dispatcher: the jackpot award, the
// gold-hand banner and win announcement, the standing options told to the server once seated, the
// insurance label, and a remembered bet amount forgotten once the player acted.

#include <string>
#include <vector>

#include "config/MiniConfig.h"
#include "datamodel/model/Notification.h"
#include "game/events/AnimationEvent.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/history/GameHistory.h"
#include "game/rules/GameParameters.h"
#include "game/state/ClientGameState.h"
#include "protocol/cards/CardText.h"
#include "protocol/records/TableInfo.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/panels/money/InsurancePanels.h"
#include "table/scene/TableGraphicsScene.h"
#include "table/window/GoldHandTablePanel.h"
#include "table/window/PlayerActionCodes.h"
#include "table/window/PokerPlayDialog.h"
#include "table/window/PokerPlayDialogParts.h"
#include "table/window/TableServerMessages.h"
#include "table/window/TableTournamentMessages.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Connects the poker window with its notices in both directions. CNoticesHost carries out what
// CPokerTableNotices asks for (boxes, panels, statics, timers) on the window, while onPokerEvent
// and onDrawingGameStateChanged hand notifications and drawn states to the notices and the
// window's other parts. makeNotices joins the two and has to run before such events are passed on.
// The jackpot strip comes from a factory held here once for all poker windows.
CPokerPlayDialog::JackpotPanelFactory& jackpotPanelFactorySlot() {
    static CPokerPlayDialog::JackpotPanelFactory factory;
    return factory;
}

}  // namespace

// Replaces the factory for panels made later; strips already open stay as they are. An empty
// function makes makeJackpotPanel return null again.
void CPokerPlayDialog::setJackpotPanelFactory(JackpotPanelFactory factory) {
    jackpotPanelFactorySlot() = std::move(factory);
}

// Being nested in the window's class, the host may use the window's private members. It keeps a
// plain reference, so it must not be used after the window is gone.
class CPokerPlayDialog::CPokerParts::CNoticesHost : public IPokerTableNoticesHost {
public:
    explicit CNoticesHost(CPokerPlayDialog& window) : m_window(window) {}
    void infoBox(const CStringUtf8& text, const CStringUtf8& caption,
                 std::function<void(bool answered)> closed) override {
        m_window.infoBoxAsync(text, caption, [closed = std::move(closed)](int code, bool) {
            // kModalNone means the box went away without an answer. The notices need the
            // difference: after an answer the next held box follows at once, otherwise it waits.
            closed(code != scl::kModalNone);
        });
    }
    CGoldHandTablePanel* goldHandPanel() const override {
        return m_window.panelsHost().find<CGoldHandTablePanel>();
    }
    void openGoldHandPanel(const CStringUtf8& scenario) override {
        CPokerPlayDialog& window = m_window;
        window.panelsHost().open([&window, scenario]() -> gui::IZevazPanel* {
            return new CGoldHandTablePanel(window.dataModel(), window.pump(),
                                           &window.panelsHost().registry(), window,
                                           window.m_table.tableId, scenario);
        });
    }
    void closeGoldHandPanel() override { m_window.panelsHost().close<CGoldHandTablePanel>(); }
    gui::IZevazPanel* makeJackpotPanel() override {
        // Calling an empty std::function would throw. The null returned instead tells bindControls
        // that there is no strip, and it may then fall back to the jackpot label.
        if (!jackpotPanelFactorySlot())
            return nullptr;
        CPokerPlayDialog& window = m_window;
        return window.createPanel(
            &window,
            [&window] {
                return jackpotPanelFactorySlot()(
                    window, window.m_table.tableFlags,
                    window.getLayoutPath() + "/jackpot-container-panel");
            },
            false, true);
    }
    void deletePanel(gui::CPanelRef<gui::IZevazPanel>& panel) override {
        m_window.deletePanel(panel);
    }
    bool hasNode(const char* path) const override {
        return m_window.getResLoader().hasNode(m_window.nodePath(path));
    }
    void createStatic(scl::IStatic& control, const char* path) override {
        m_window.getResLoader().createStatic(&m_window, -1, m_window.nodePath(path), 0,
                                             CStringUtf8(), &control);
    }
    void bindStatic(scl::IStatic& control, const char* path) override {
        m_window.m_pokerParts->binder->label(control, path, -1, CStringUtf8());
    }
    void stopBankUpTimer() override { m_window.killTimer(kBankUpTimer); }
    // The timer itself is the flag for the display, so stopBankUpTimer also ends the shown state
    // and no second variable has to be kept in step.
    bool bankUpShown() const override { return m_window.findTimer(kBankUpTimer) != nullptr; }
    void sendSeatedOptions() override {
        m_window.m_pokerParts->optionCommands->sendSeatedOptions();
    }

private:
    CPokerPlayDialog& m_window;
};

// The window is passed in several roles: wrapped in the host, which the notices then own, and
// directly as the source of localized texts.
void CPokerPlayDialog::CPokerParts::makeNotices(CPokerPlayDialog& window) {
    notices = std::make_unique<CPokerTableNotices>(
        std::make_unique<CPokerParts::CNoticesHost>(window), window.binding(), window,
        window.tournamentMessages(), window.kind());
}

// Hides at most one panel for a request and reports it as handled in every case. Panels passed
// over with continue let the search go on, while the two waiting kinds end it: with a server
// message, a gold-hand banner and a third visible panel in that order, the third stays and the
// code goes on to the exit panel.
bool CPokerPlayDialog::onDismissRequest() {
    for (const ChildPanel& child : panelsHost().panels()) {
        // A server's message stays until its own time is up.
        if (!child.panel || child.panel->isPanelHidden() || serverMessages().isPanel(child.panel))
            continue;
        // The insurance offer waits for its answer, the gold-hand banner for its end.
        if (dynamic_cast<CInsuranceMiniPanel*>(child.panel.get()) ||
            dynamic_cast<CGoldHandTablePanel*>(child.panel.get()))
            break;
        child.panel->hidePanel(0);
        return true;
    }
    sidePanels().showExitPanel(false);
    return true;
}

void CPokerPlayDialog::onPokerEvent(const cdm::CNotification& notification) {
    switch (notification.kind()) {
        // The common window's rebuy area answers the entry's status and the tournament
        // commands.
        case cdm::ntTournamentEntryStatusUpdated:
        case cdm::ntTournamentCommandDone:
        case cdm::ntTournamentCommandFailed:
            break;
        // Replies go to the inline chat and not to the notices, which get whatever has no case of
        // its own here.
        case cdm::ntResponse:
            m_pokerParts->formChat->onChatReply(notification);
            break;
        default:
            m_pokerParts->notices->onNotification(notification);
            break;
    }
}

void CPokerPlayDialog::onDrawingGameStateChanged(bool newHand) {
    CTableDialogCommon::onDrawingGameStateChanged(newHand);
    m_pokerParts->ownCards->onDrawnStateChanged();
    // The table plays on: the gold hand is over.
    if (m_helper && m_helper->drawingState)
        m_pokerParts->notices->onTablePause(m_helper->drawingState->tablePauseType);
    // Gives a held message box its chance: this state may be the one in which the player folded or
    // the hand ended.
    m_pokerParts->notices->onStateDrawn();
    refreshChineseCombinationsPanel();
    tellHandsNotSaved();
    m_pokerParts->ownCards->tellCardsDiscardedOnTime();
}

void CPokerPlayDialog::KindParts::onPlayerActions(const CAnimationEvent& event) {
    // Seat 255 stands for no seat. Without that test, an event that has no seat would match a
    // client who is not seated, since both indexes would be 255. Asking for the time bank is not a
    // betting decision, so the remembered amount survives it.
    const CClientGameStateBase* drawn = m_window.binding().drawnState();
    if (drawn && event.seatIdx != 255 && event.seatIdx == drawn->clientIdx &&
        event.action != pa::kTimeBank)
        m_window.m_pokerParts->betAmount->controls().clearRememberedAmount();
    // Outside the condition, because the own cards are told of the actions of other seats too.
    m_window.m_pokerParts->ownCards->onSeatActions(event);
}

}  // namespace Zevaz::forms
