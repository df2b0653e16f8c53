#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "controls/menu/Menu.h"
#include "table/window/AntiBotRounds.h"
#include "table/window/PokerActionAreaBoxes.h"
#include "table/window/PokerActionAreaIds.h"
#include "table/window/PokerActionButtons.h"
#include "table/window/PokerBankUpInfo.h"
#include "table/window/PokerBatchControls.h"
#include "table/window/PokerBetAmount.h"
#include "table/window/PokerChineseRows.h"
#include "table/window/PokerOwnCards.h"
#include "table/window/PokerPreActions.h"
#include "table/window/PokerTableChat.h"
#include "table/window/PokerTableNotices.h"
#include "table/window/PokerTableRules.h"
#include "table/window/TableDialogCommon.h"
#include "table/window/TableInlineChat.h"
#include "table/window/TableOptionCommands.h"
#include "table/window/TableRebuyArea.h"
#include "table/window/TableTournamentLevel.h"

class QKeySequence;

namespace Zevaz {
class CClientGameState;
}  // namespace Zevaz

namespace Zevaz::gui {
class CTableGraphicsData;
}  // namespace Zevaz::gui

namespace Zevaz::forms {

class CGoldHandTablePanel;
class CPokerOptionBoxRules;
class CTableChatSelectorPanel;

// What lets a player play a hand at a poker table. The window makes and wires its parts
// (PokerPlayDialogParts.h), each binding its own controls from the skin as the form is built
// (the option and pre-action boxes, the draw hint, the Chinese rows' controls, the bank-up
// link, a tournament's boxes, the stake controls): the labels and amounts of the action buttons,
// the player's clicks, keys and wheel turned into PlayEx requests, the pre-selected decisions
// played when the turn comes, and the standing options sent as PlayerCommands. GUI thread only; no
// exception leaves an entry point.
class CPokerPlayDialog : public CTableDialogCommon,
                         public cc::ITableBigBlindWindow,
                         public CPokerActionAreaIds {
public:
    static constexpr int kTimeBankTimer = 1082;
    static constexpr int kBankUpTimer = 1080;
    static constexpr int kExpandChatId = 11710;
    // The window's saved check boxes: the common record, with the playing boxes' bytes.
    using CheckBoxRecord = CheckBoxStates;
    static constexpr std::size_t kCheckBoxRecordSize = std::tuple_size<CheckBoxRecord>::value;

    CPokerPlayDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                     gui::CZevazDialogsHolder* registry, const CTableInfoPermanent& table);
    ~CPokerPlayDialog() override;

    void createControls() override;
    void onNotification(const cdm::CNotification* notification) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    bool onShortcutKey(int key, int modifiers, const kel::base::CStringUtf8& text,
                       int nativeKey) override;
    bool onWheel(const scl::CPoint& point, int delta) override;
    void onTimer(scl::CTimer* timer) override;

    // ---- the player's own cards ----
    CPokerOwnCards& ownCards();
    // The Chinese confirm, stand-up and sit-out buttons and the draws-left label: their own part's.
    CPokerBatchControls& batchControls();
    // The Chinese rows' Clear buttons and sort controls.
    CPokerChineseRows& chineseRows();
    // The combinations panel follows the cards still to place (the poker window has one at
    // Chinese tables).
    virtual void refreshChineseCombinationsPanel() = 0;

    // ---- the player's actions ----
    // The action buttons: their labels, the decision played, the fold question.
    CPokerActionButtons& actionButtons();

    // ---- option and pre-action boxes ----
    // Which option boxes show, their clicks and the carried record's poker bytes.
    CPokerOptionBoxRules& optionBoxRules() const;
    CPokerPreActions& preActions();
    // "/btn_bank_up_info": the room's page about the bank-up in the browser.
    CPokerBankUpInfo& bankUpInfo();

    // The common loading, then the poker window's own: the wait-for-big-blind box as the room
    // configures it, posting blinds on when the player chose it or the table asks for it (the
    // help label saying so), the straddle box as the option stands and a club table's
    // auto-confirm box checked; nothing goes to the room here.
    void loadLayout() override;

    // ---- standing options ----
    // The next-big-blind box and its command: the standing options'.
    cc::ITableBigBlindSitOut& bigBlindSitOut() override;
    void setOption(gui::EGameOption option, bool value) override;
    // The bet presets chosen in the options go onto the stake controls' buttons at once.
    void setChangeCashButtons(const gui::CChangeCashButtonsOptions& options) override;
    // A player whose pop-ups are hidden or whose chat is blocked loses his balloon at once.
    void setPlayerFlag(gui::EPlayerList list, std::uint32_t playerId, bool value) override;
    // The order sorts the client's Chinese cards, checks its sort box and names the toggle.
    void setChinesePocketCardsSortOrder(std::int32_t order) override;

    // ---- the poker window's own notices ----
    // The jackpot award, the gold-hand win, the options told to the server once seated; the
    // tournament's and the form chat's replies.
    void onPokerEvent(const cdm::CNotification& notification);
    CPokerTableNotices& notices();
    // The jackpot strip lies above the table: the program hands in what makes it for a window,
    // given the table's flags (they name the jackpots it plays for) and the strip's layout
    // path; null when the window's skin has no strip.
    using JackpotPanelFactory =
        std::function<gui::IZevazPanel*(CPokerPlayDialog& window, std::uint32_t tableFlags,
                                        const kel::base::CStringUtf8& layoutPath)>;
    static void setJackpotPanelFactory(JackpotPanelFactory factory);
    // A request to dismiss what is in front: the first open side panel closes (a server's
    // message is passed over, an insurance offer or the gold hand stops the walk), else the
    // exit panel opens. Always handled.
    bool onDismissRequest();

    // ---- chat ----
    CPokerTableChat& tableChat();

    // ---- the chat in the table form ----
    // Skins that lay the chat out in the table form, with the lobby chat column beside it.
    CTableInlineChat& formChat();

    // Controls (tests and the neighbouring parts of the window).
    scl::IStatic& drawHint();
    // The option and pre-action boxes of the action area, and the bet amount with its stake
    // controls.
    CPokerActionAreaBoxes& actionBoxes() const;
    CPokerBetAmount& betAmount() const;
    CTableAntiBotPrompt& antiBotPrompt();
    // The common round update, then the turn: the pre-selected action or the action area.
    // Chinese poker keeps the selection while cards wait for a row, draw games while draws
    // remain.
    // At a fast-fold cash table: another entry, whose own window the room's go-to opens.
    void reenter() override;
    // The stack is gone (a Chinese seat: below the minimum buy-in).
    bool lacksChips(const cdm::CTablesStore& tables, const CClientSeat& seat) const;

protected:
    // The poker buttons of a turn still to answer: labels with their amounts (all-in, draws,
    // shows, the time bank), the fast-fold choice, and draw or stand pat where they share a place.
    void onDrawingGameStateChanged(bool newHand) override;
    // Own form or inline for the skin's stake panel nodes (tests choose).
    virtual bool stakeControlsInOwnForm(bool hasNode, bool hasVertical) const;
    // Saving hand histories on, the player in a hand of a game whose hands are never saved:
    // told once in the chat, rather than left to find no file.
    void tellHandsNotSaved();
    const CClientGameState* drawnPokerState() const;
    // The newest stored state of the table, or the drawn state when there is none.
    std::shared_ptr<const CClientGameStateBase> latestState() const;
    // The newest stored state with its poker amounts; false when the table has none.
    bool copyLatestPokerState(CClientGameState& state) const;
    void sendCommand(std::int32_t command);

private:
    void onFoldAnswered(int code, bool dontRemind, bool automatic, const CGameStatePtr& turn);

    // The collaborators, their hosts and the bound controls (PokerPlayDialogParts.h), made in
    // their order and dropped in reverse.
    struct CPokerParts;
    std::unique_ptr<CPokerParts> m_pokerParts;
    // What the poker table draws of its own beside the seats (the hand names, the Chinese
    // discards) and the pointer's peek at the own cards.
    class OwnDrawing;
    std::unique_ptr<OwnDrawing> m_ownDrawing;
    // What the poker table brings to the common window beside its collaborators' own parts.
    class KindParts;
    std::unique_ptr<KindParts> m_kindParts;
    std::unique_ptr<gui::CTableOwnCardsPeek> m_peek;
};

}  // namespace Zevaz::forms
