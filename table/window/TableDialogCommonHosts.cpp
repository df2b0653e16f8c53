// The window as the seating, money, sitting-out and tournament collaborators see it.

#include "table/window/TableDialogCommon.h"

#include <QApplication>
#include <QPointer>

#include <utility>

#include "app/manager/AppWindows.h"
#include "app/manager/GameOptions.h"
#include "skins/managers/SkinsManagers.h"
#include "table/window/TableDialogCommonHosts.h"
#include "table/window/TableDialogCommonParts.h"
#include "table/window/TableLeaving.h"
#include "table/window/TableRebuyButtons.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr int kFastFoldCancelled = 7;

}  // namespace

// The table the window is bound to, as its seating and sitting-out rules read it.
class CTableDialogCommon::CTableParts::CSeatContext : public ITableSeatContext {
public:
    // Keeps only a reference, so the window has to outlive this object. Each getter reads the
    // window again when called, and a changed entry or table shows up without making a new
    // context. As a nested class it may read the window's private members.
    explicit CSeatContext(CTableDialogCommon& window) : m_window(window) {}
    cdm::CClientDataModel* model() const override { return m_window.dataModel(); }
    const gui::CTableBinding& binding() const override { return m_window.binding(); }
    const CTableInfoPermanent& table() const override { return m_window.m_table; }
    std::uint32_t entry() const override { return m_window.m_entry; }
    // Null while the window has no helper, so a caller tests the result before using it.
    gui::CGameDataHelperBase* gameData() const override { return m_window.m_helper.get(); }
    gui::IZevazDialog& requester() override { return m_window; }
    bool isClientSeated() const override { return m_window.isClientSeated(); }

private:
    CTableDialogCommon& m_window;
};

// Returns true only when the login dialog was shown, and then afterLogin waits as the window's
// handler. On false afterLogin is dropped without being run, and a handler set earlier stays as it
// was.
bool CTableDialogCommon::CTableParts::askLogin(CTableDialogCommon& w,
                                               std::function<void()> afterLogin) {
    if (!w.showLoginDialog())
        return false;
    w.setHandler(std::move(afterLogin));
    return true;
}

// The window as its money flows see it.
class CTableDialogCommon::CTableParts::CMoneyHost : public ITableMoneyHost,
                                                    public ITableMoneyDialogs,
                                                    public ITableMoneyPrompts {
public:
    explicit CMoneyHost(CTableDialogCommon& window) : m_window(window) {}
    cc::CGameOptions* gameOptions() const override { return m_window.appParts().gameOptions; }
    cc::CAppAnalytics* analytics() const override { return m_window.appParts().analytics; }
    bool quickSeating(std::int64_t& amountBb) const override {
        // Without the application's options quick seating is off, as the options start.
        const cc::CGameOptions* options = m_window.appParts().gameOptions;
        // The amount is written even when quick seating is off, so the return value decides
        // whether it counts. Without options the caller gets 0 and false; with options that hold
        // 50 but are switched off it gets 50 and false.
        amountBb = options ? options->quickSeatingAmountInBb() : 0;
        return options && options->isQuickSeatingEnabled();
    }
    cc::CNotificationPump* pump() const override { return m_window.pump(); }
    scl::IForm& form() override { return m_window; }
    QObject* windowObject() const override { return m_window.windowObject(); }
    void post(const char* what, std::function<void()> task) override {
        table_common::postLogged(m_window, what, std::move(task));
    }
    bool askLogin(std::function<void()> afterLogin) override {
        return CTableParts::askLogin(m_window, std::move(afterLogin));
    }
    bool openSeatCashDialog(const CSitDownBuyInRange& range) override {
        // The money flows reach this through their own host and end up back in m_money. The
        // pointer is read at the call because the host is made before m_money is.
        return m_window.m_money->showBuyInDialog(range);
    }
    void showMoneyRefusal(const CStringUtf8& key) override {
        // Takes a string key and looks it up, while showServerRefusal below shows its text as it
        // comes.
        m_window.warningBoxAsync(m_window.getString(key), m_window.getCaption(), {});
    }
    void showServerRefusal(const CStringUtf8& text, std::function<void()> answered) override {
        // The box's code and flag are ignored, so the follow-up is the same whichever answer comes
        // back. An empty callback is allowed and has to be tested, since calling an empty
        // std::function throws.
        m_window.warningBoxAsync(text, m_window.getString("common-string.server"),
                                 [answered = std::move(answered)](int, bool) {
                                     if (answered)
                                         answered();
                                 });
    }
    bool boxUp() const override {
        // Qt's modal widget is application-wide, so a modal box over another window counts too.
        // The leaving questions are counted separately: with no modal widget and openQuestions at
        // 1 the result is still true.
        return QApplication::activeModalWidget() || tableLeaving().openQuestions > 0;
    }
    void armOfferWait() override {
        m_window.setTimer(kAddChipsOfferTimer, kAddChipsOfferWaitMs, false);
    }
    void onAwayRefused() override { m_window.m_sitOut->onAwayRefused(); }
    void showPauseInfo() override {
        if (m_window.m_helper)
            m_window.labels().showPauseInfo(*m_window.m_helper->drawingState);
    }
    void closeCancelledFastFold() override {
        // The reason is noted before closeDialog, so it is already in place when closing starts.
        m_window.noteCloseReason("the player's fast-fold entry was cancelled");
        m_window.closeDialog(kFastFoldCancelled);
    }
    void stampActivity() override { m_window.stampActivity(); }
    void requestRebuy() override { m_window.m_rebuyButtons->requestRebuy(); }

private:
    CTableDialogCommon& m_window;
};

// The window as its sitting-out and wait-list controls see it.
class CTableDialogCommon::CTableParts::CSitOutHost : public ITableSitOutHost {
public:
    explicit CSitOutHost(CTableDialogCommon& window) : m_window(window) {}
    bool askLogin(std::function<void()> afterLogin) override {
        return CTableParts::askLogin(m_window, std::move(afterLogin));
    }
    bool askTablePassword(std::function<void(const CStringUtf8&)> confirmed) override {
        cc::IAppWindows* windows = m_window.appParts().appWindows;
        // Without the application's windows nothing is asked: the result is false and confirmed is
        // never called.
        if (!windows)
            return false;
        // The answer can come after the window is gone. QPointer turns null when the QObject is
        // destroyed, which keeps confirmed from running against a dead window.
        QPointer<QObject> alive(m_window.windowObject());
        windows->askTablePassword(
            m_window.dataModel(), m_window.pump(), m_window.m_table, &m_window,
            [alive, confirmed = std::move(confirmed)](bool accepted, const CStringUtf8& password) {
                // A declined prompt ends silently. The true returned below says only that the
                // password was asked for, not that one was given.
                if (alive && accepted)
                    confirmed(password);
            });
        return true;
    }
    void stampActivity() override { m_window.stampActivity(); }
    CStringUtf8 text(const char* key) const override { return m_window.getString(key); }
    bool hasText(const char* key) const override { return m_window.hasString(key); }

private:
    CTableDialogCommon& m_window;
};

// The window as its tournament messages see it.
// The boxes the window shows over itself, which wait for the player without blocking.
class CTableDialogCommon::CTableParts::CBoxes : public ITableBoxes {
public:
    explicit CBoxes(CTableDialogCommon& window) : m_window(window) {}
    void showBox(const CStringUtf8& text, const CStringUtf8& caption,
                 std::function<void(int)> answered) override {
        // The call hands the box over and the answer arrives later through the callback, so code
        // after showBox can't rely on it. Only the code is passed on, and an empty answered is
        // accepted.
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
        // On false no box was shown and closed will not be called, so the caller must carry on by
        // itself.
        cc::IAppWindows* windows = m_window.appParts().appWindows;
        if (!windows)
            return false;
        windows->showSkinnedMessageBoxThen(&m_window, layout, text, caption, std::move(closed));
        return true;
    }
    void closeChildDialogs() override { m_window.closeChildDialogs(); }
    // Looks only at the skin's layouts, not at the application's windows. A true here therefore
    // doesn't promise that showSkinnedBox will return true.
    bool skinnedBoxExists(const CStringUtf8& layout) const override {
        // The skinned boxes take their layout from the program's skin.
        return gui::CClientSkinsManager::instance().resLoader().hasNode(layout);
    }
    QObject* windowObject() const override { return m_window.windowObject(); }

private:
    CTableDialogCommon& m_window;
};

class CTableDialogCommon::CTableParts::CTournamentHost : public ITableTournamentHost {
public:
    explicit CTournamentHost(CTableDialogCommon& window) : m_window(window) {}
    std::uint32_t tournamentId() const override { return m_window.m_table.tour; }
    std::uint32_t tableFlags() const override { return m_window.m_table.tableFlags; }
    bool latestState(CClientGameStateBase& state) const override {
        // Without a helper the result is false and state is left untouched.
        return m_window.m_helper && m_window.m_helper->copyLatestState(state);
    }
    // Searches the state being drawn, not the latest one that latestState copies. The text is
    // empty when there is no helper, no drawn state or no such player.
    CStringUtf8 seatedName(std::uint64_t playerId) const override {
        if (m_window.m_helper && m_window.m_helper->drawingState)
            for (const CClientSeat& seat : m_window.m_helper->drawingState->seats)
                if (seat.isOccupied() && seat.id == playerId)
                    return m_window.seats().seatDisplayName(seat);
        return {};
    }
    CStringUtf8 text(const CStringUtf8& key) const override { return m_window.getString(key); }
    bool isClosing() const override { return m_window.tableNotifications().isClosing(); }
    // Updates the texts only; unlike onTournamentLevelChanged it doesn't set off the level
    // announcement.
    void refreshLevelArea() override { m_window.m_levelArea->updateStakesTexts(); }
    void stopBoxAutoClose() override { m_window.killTimer(kBoxAutoCloseTimer); }
    void post(std::function<void()> task) override {
        table_common::postLogged(m_window, "tournament messages", std::move(task));
    }
    void closeWindow(const char* why) override {
        m_window.noteCloseReason(why);
        m_window.closeDialog(-1);
    }
    void reenter() override { m_window.reenter(); }

private:
    CTableDialogCommon& m_window;
};

std::unique_ptr<ITableSeatContext> CTableDialogCommon::CTableParts::makeSeatContext(
    CTableDialogCommon& window) {
    return std::make_unique<CSeatContext>(window);
}

// Needs seatContext and m_activation to be made already, as both are dereferenced here.
void CTableDialogCommon::CTableParts::makeMoneyFlows(CTableDialogCommon& w) {
    auto host = std::make_unique<CMoneyHost>(w);
    // Taken before the move, which leaves host empty. Moving a unique_ptr doesn't move the object,
    // so the reference stays valid while moneyHost owns it.
    CMoneyHost& dialogs = *host;
    w.m_parts->moneyHost = std::move(host);
    // The one CMoneyHost object serves three roles here: host, dialogs and prompts.
    w.m_money = std::make_unique<CTableMoneyFlows>(*w.m_parts->seatContext, *w.m_parts->moneyHost,
                                                   dialogs, dialogs, *w.m_activation, w, w.m_play);
}

std::unique_ptr<ITableSitOutHost> CTableDialogCommon::CTableParts::makeSitOutHost(
    CTableDialogCommon& window) {
    return std::make_unique<CSitOutHost>(window);
}

std::unique_ptr<ITableBoxes> CTableDialogCommon::CTableParts::makeBoxes(CTableDialogCommon& w) {
    return std::make_unique<CBoxes>(w);
}

// The host looks up the helper and the level area only when its methods run, so making it needs
// nothing but the window.
std::unique_ptr<ITableTournamentHost> CTableDialogCommon::CTableParts::makeTournamentHost(
    CTableDialogCommon& window) {
    return std::make_unique<CTournamentHost>(window);
}

}  // namespace Zevaz::forms
