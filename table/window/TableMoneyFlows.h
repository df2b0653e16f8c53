#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "app/manager/TableWindow.h"
#include "base/text/StringUtf8.h"
#include "table/panels/money/BuyInRules.h"
#include "table/window/TableNotifications.h"
#include "table/window/TableSeatClicks.h"
#include "table/window/TableSeatContext.h"

class QObject;

namespace Zevaz {
class ILocalizedTexts;
class CClientSeat;
class CMessage;
}  // namespace Zevaz

namespace Zevaz::cc {
class CAppAnalytics;
class CGameOptions;
class CNotificationPump;
}  // namespace Zevaz::cc

namespace Zevaz::cdm {
class CCurrencyExchangeRateInfoEx;
}

namespace Zevaz::scl {
class IForm;
}

namespace Zevaz::forms {

class CSeatCashDialog;
class CSeatReturnCashDialog;
class ITableAttention;
struct CTablePlayParts;

// What the money flows ask of the table window they serve, beside its table and seat.
class ITableMoneyHost {
public:
    virtual ~ITableMoneyHost() = default;
    // The application's seating and top-up choices; null without an application.
    virtual cc::CGameOptions* gameOptions() const = 0;
    // Where refusals are recorded for the error statistics; null without an application.
    virtual cc::CAppAnalytics* analytics() const = 0;
    // The room refused to send the player away (the sit-out box's request).
    virtual void onAwayRefused() = 0;
    // The pause label of the drawn state anew.
    virtual void showPauseInfo() = 0;
    // A cancelled buy-in at a fast-fold table closes its window.
    virtual void closeCancelledFastFold() = 0;
    // The player did something at the table (his idle time starts anew).
    virtual void stampActivity() = 0;
    // The rebuy of a tournament table.
    virtual void requestRebuy() = 0;
};

// The money flows' dialogs and boxes over their table window.
class ITableMoneyDialogs {
public:
    virtual ~ITableMoneyDialogs() = default;
    // The owner of the money dialogs: their pump, their form, and what lives as long as the
    // window's Qt window does.
    virtual cc::CNotificationPump* pump() const = 0;
    virtual scl::IForm& form() = 0;
    virtual QObject* windowObject() const = 0;
    // Runs the task on the window's next turn while the window exists.
    virtual void post(const char* what, std::function<void()> task) = 0;
    // The login dialog over the window; true when shown, the task then runs after the login.
    virtual bool askLogin(std::function<void()> afterLogin) = 0;
    // A box with the server's text; answered is told its end while the window lives.
    virtual void showServerRefusal(const kel::base::CStringUtf8& text,
                                   std::function<void()> answered) = 0;
    // A box the player answers is up: a modal one, or the leave question.
    virtual bool boxUp() const = 0;
    // The timer that asks the offer again shortly.
    virtual void armOfferWait() = 0;
};

// What the money flows ask the player: the window's answers, or a test's in their place.
class ITableMoneyPrompts {
public:
    virtual ~ITableMoneyPrompts() = default;
    // Whether the player's options seat him without the buy-in dialog, and with how many big
    // blinds.
    virtual bool quickSeating(std::int64_t& amountBb) const = 0;
    // The buy-in dialog for the range beside the window; false when it could not be made (the
    // quick seating then runs).
    virtual bool openSeatCashDialog(const CSitDownBuyInRange& range) = 0;
    // A box with the key's text and the window's caption.
    virtual void showMoneyRefusal(const kel::base::CStringUtf8& key) = 0;
};

// The seating, buy-in, adding chips, taking money off and the automatic top-up of one table
// window, poker and rummy alike. GUI thread only.
class CTableMoneyFlows : public ITableSeatingReplies,
                         public ITableSeatReleases,
                         public cc::ITableSeating {
public:
    static constexpr int kAnySeatRetryMs = 50;
    static constexpr int kAnySeatMaxTries = 100;
    // Message type of a seat reservation.
    static constexpr std::int32_t kReserveSeatRequest = 162;
    static constexpr std::int32_t kBuyInRangeRequest = 191;

    // dialogs: what the flows show over the window; prompts: what they ask the player (the
    // window's own); texts: the window's; kind: the playing kind's parts (its watch on the
    // player's stack says whether the seat lacks chips).
    CTableMoneyFlows(ITableSeatContext& context, ITableMoneyHost& host, ITableMoneyDialogs& dialogs,
                     ITableMoneyPrompts& prompts, ITableAttention& attention,
                     const ILocalizedTexts& texts, const CTablePlayParts& kind);
    ~CTableMoneyFlows() override;
    CTableMoneyFlows(const CTableMoneyFlows&) = delete;
    CTableMoneyFlows& operator=(const CTableMoneyFlows&) = delete;

    // ---- seating ----
    // Seat 255: any free seat (once the table's first state is there). alreadyMine: the seat is
    // known to be held for the player.
    void takeSeat(std::int32_t seat, bool alreadyMine) override;
    void onSeatClicked(std::uint32_t seat);
    void sitAtAnyFreeSeat();
    // A click released on a seat the player may try: a right click asks for the buy-in dialog
    // even with quick seating on.
    void onSeatReleased(std::uint32_t seat, bool right) override;
    // The buy-in range arrived: quick seating sits the player down at once with the amount
    // chosen in the options, kept inside the range; otherwise the buy-in dialog asks.
    void openBuyInDialog(const CSitDownBuyInRange& range) override;
    // The buy-in dialog ended: confirmed sits down with the amount; a cancelled new seat is
    // given back (a fast-fold table's window closes).
    void onBuyInFinished(bool confirmed, std::int64_t amount);
    // The buy-in dialog itself beside the window; false when it could not be made.
    bool showBuyInDialog(const CSitDownBuyInRange& range);
    // The server refused the sit-down: its text, then the range again (the dialog reopens).
    void onSitDownRefused(const CMessage& reply) override;
    // A request of the window the server refused: a refused sit-down as above; any other's
    // text in a box where the table's kind tells its player of it and he asked for it (a line
    // in the log for what the window asked by itself), and the refusal recorded.
    void onRequestFailed(const CMessage& request, const CMessage& reply,
                         bool askedByPlayer) override;
    // The answer to a seat request was lost on the way. The buy-in range is asked again once,
    // then the player is told and the seat given back, so that he may take it again; a lost
    // sit-down's outcome is read from the table's next state, seated or not.
    void onReplyLost(const CMessage& request) override;
    // ---- adding chips and taking money off ----
    // The buy-in dialog in its adding form, whose OK sends the added amount; refused with a box
    // when chips can't be added now.
    void openAddChipsDialog();
    // The add-money command: a rebuy at a tournament table, adding chips at a cash table; the
    // command set in its place instead (tests count it).
    void addMoney();
    void setAddMoneyCommand(std::function<void()> command) { m_addMoney = std::move(command); }
    // The return dialog, whose OK sends the amount.
    void openReturnMoneyDialog();
    // Closes both money dialogs without their end being reported.
    void closeMoneyDialogs();
    CSeatCashDialog* seatCashDialog() const;
    CSeatReturnCashDialog* returnMoneyDialog() const;
    bool canAddChips() const;
    bool canReturnMoney() const;
    bool canOpenAnotherEntry() const;
    // ---- the low stack between hands ----
    // A club buy-in's hold, the automatic top-up, else the add-chips offer once per game, and
    // its withdrawal once the player plays on with chips. lacksChips tells a gone stack.
    // The offer waits for the hand's end to be drawn (showdown, results, the next hand's wait),
    // so that the player sees the board and the winner first.
    void checkLowStack(const std::function<bool(const CClientSeat&)>& lacksChips, bool chineseGame);
    // An offer is due once the table drawn has caught up with the hand's end.
    bool offerAwaitsHandEnd() const { return m_offerAwaitsHandEnd; }
    // Adds chips up to the remembered (or the application's) target in big blinds, within
    // the player's balance; false when nothing was sent. When the player's balance in the
    // table's currency falls short and the account's currency has a rate to it, the account's
    // currency pays the whole amount, converted, or nothing is sent.
    bool topUpStack();
    // The stack (plus bet) below which the automatic top-up runs, with the table's remembered
    // choice first; false when it is off here.
    bool topUpThreshold(std::int64_t& threshold) const;
    // The window came to the front: an offer kept meanwhile opens, or goes when it no longer
    // applies.
    void onTableActivated();
    // The offer's wait for a box to go ended.
    void onOfferWaitTimer() { openOfferedAddChips(); }

    // Puts the prompts in the window's place (null: the window's again).
    void setPrompts(ITableMoneyPrompts* prompts) { m_prompts = prompts ? prompts : &m_ownPrompts; }
    ITableMoneyPrompts& ownPrompts() const { return m_ownPrompts; }
    bool isBuyInBusy() const { return m_buyInBusy; }
    void setBuyInDialogWanted(bool wanted) { m_buyInDialogWanted = wanted; }
    std::uint32_t selectedSeat() const { return m_selectedSeat; }
    int anySeatTries() const { return m_anySeatTries; }
    void setAnySeatRetryMs(int ms) { m_anySeatRetryMs = ms; }
    bool sitDownRefused() const { return m_sitDownRefused; }
    // A buy-in confirmed at a club table: the club's hold on the low stack, and its pause
    // where the club's owner must confirm the buy-in.
    void confirmClubBuyIn();
    // Set by a confirmed buy-in at a club table whose owner must confirm it.
    bool clubPauseApplies() const { return m_clubPauseApplies; }
    // The game id of the standing add-chips offer; 0: none.
    std::uint32_t addChipsOfferGame() const { return m_addChipsOfferGame; }

private:
    void sitDownWith(std::int64_t amount);
    // Whether the player hears of the refused request: at a tournament table only some kinds.
    bool showsRefusal(const CMessage& request) const;
    // The rate from the account's currency that pays an amount at this table: false when the
    // table's own currency pays it or no rate is known.
    bool tableExchangeRate(std::int64_t amount, cdm::CCurrencyExchangeRateInfoEx& rate) const;
    bool latestClientSeat(CClientSeat& seat) const;
    bool sitDownPending() const;
    void onSeatCashClosed(CSeatCashDialog& dialog, int result);
    void onReturnCashClosed(CSeatReturnCashDialog& dialog, int result);
    // The room's offer of chips for a gone stack: the add-chips dialog now when this table (or
    // none of the program's windows) is in front, else when the player brings the table forward.
    void offerAddChips();
    // The offer's dialog, while the offer stands and the stack is still gone; while a box the
    // player answers is up it waits for the box to go, so that it never comes over the box and
    // takes the click or key meant for it.
    void openOfferedAddChips();

    ITableSeatContext& m_context;
    ITableMoneyHost& m_host;
    ITableMoneyDialogs& m_dialogs;
    ITableMoneyPrompts& m_ownPrompts;
    ITableMoneyPrompts* m_prompts;
    std::function<void()> m_addMoney;
    ITableAttention& m_attention;
    const ILocalizedTexts& m_texts;
    const CTablePlayParts& m_kind;
    std::uint32_t m_selectedSeat = 255;
    int m_anySeatTries = 0;
    int m_anySeatRetryMs = kAnySeatRetryMs;
    bool m_buyInBusy = false;
    bool m_newSeat = false;
    bool m_sitDownRefused = false;
    bool m_buyInDialogWanted = false;
    bool m_rangeAskedAgain = false;
    bool m_returnMoneyOpen = false;
    // The auto-rebuy choice of the last buy-in dialog closed with OK; it governs this table's
    // automatic top-up (over the application's) once it holds an amount, as it does the next
    // dialog's auto-rebuy section.
    struct CRememberedRebuy {
        bool enabled = false;
        std::int64_t minLimitBb = 0;
        std::int64_t amountBb = 0;
        bool applies() const { return amountBb != 0; }
    } m_rememberedRebuy;
    // Set by a confirmed buy-in at a club table whose owner must confirm it.
    bool m_clubPauseApplies = false;
    // Set by any confirmed buy-in at a club table; with the byte above it holds back the
    // low-stack top-up and offer until the buy-in's chips are at the seat.
    bool m_clubBuyInConfirmed = false;
    std::uint32_t m_addChipsOfferGame = 0;
    // The offer made while the player was busy in another window: it opens once he turns to
    // this table.
    bool m_addChipsOfferWaiting = false;
    bool m_offerAwaitsHandEnd = false;
    // The money dialogs open beside the window; each deletes itself when it closes.
    CSeatCashDialog* m_seatCash = nullptr;
    CSeatReturnCashDialog* m_returnCash = nullptr;
};

}  // namespace Zevaz::forms
