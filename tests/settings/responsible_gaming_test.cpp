// The responsible gaming window against the test room, logged in: Send and the replies it
// waits for, each page's change rules and what it sends, the self-exclusion question, the
// session-duration answers, amounts typed with a decimal comma, and calendar months.

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <deque>

#include "app/manager/AppDialogs.h"
#include "app/manager/PlayerLimits.h"
#include "config/MiniConfig.h"
#include "datamodel/account/CurrenciesStore.h"
#include "room_fixture.h"
#include "screenshot.h"
#include "services/session/SessionDurationManager.h"
#include "settings/responsible/MoneyLimitPages.h"
#include "settings/responsible/ResponsibleGamingDialog.h"
#include "settings/responsible/TimeLimitPages.h"
#include "tests/support/ScopedCurrency.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::forms::CCashTableLimitPanel;
using Zevaz::forms::CDepositLimitPanel;
using Zevaz::forms::CResponsibleGamingDialog;
using Zevaz::forms::CSelfRestrictionPanel;
using Zevaz::forms::CSessionDurationLimitPanel;
using Zevaz::forms::CTournamentBuyInLimitPanel;
using Zevaz::forms::EResponsibleGamingBox;
namespace keys = Zevaz::keys;

// The test room answers kGetLimits with a kLimitsReply carrying the limits, but kChangeLimits with
// a plain result message that holds only a code and perhaps a text.
constexpr int kChangeLimits = 412;
constexpr int kGetLimits = 413;
constexpr int kLimitsReply = 414;

// One change request as the room received it.
struct CSent {
    // Which limit is changed. In the requests checked below 1 is self-exclusion, 3 the cash table
    // low bet, 4 the scheduled tournament buy-in, 5 the sit-and-go buy-in and 6 the weekly
    // deposit.
    int operation;
    // False takes the limit away. True together with a value of 0 is a real limit of nothing, that
    // is a ban, so the two must not be mixed up.
    bool active;
    // The unit depends on the operation: minor money units for amounts (250 dollars are 25000) and
    // whole hours for self-exclusion.
    long long value;
    bool operator==(const CSent& o) const {
        return operation == o.operation && active == o.active && value == o.value;
    }
};
// Lets a failed comparison print the requests as readable triples.
std::ostream& operator<<(std::ostream& out, const CSent& s) {
    return out << "{" << s.operation << ", " << s.active << ", " << s.value << "}";
}

// The fixture plays the server's side: its handlers give out the limits in held and answer change
// requests, at once or when the test calls release(). The client's side is a real window whose
// message boxes are recorded in boxes and answered with answerYes. A test starts with openWith(),
// drives pages through tab() and click(), then compares sent() with the requests it expects.
class ResponsibleGamingTest : public vztest::RoomFixture {
protected:
    void SetUp() override {
        // Both handlers are set before the base SetUp() runs, so they are in place before a client
        // can ask for anything.
        lobby.setHandler(kGetLimits, [this](vztest::CTestRoom& room, vztest::CTestRoom::Session s,
                                            const Zevaz::CMessage& request) {
            auto reply = vztest::CTestRoom::make(kLimitsReply);
            // The reply carries the id of its request. This is what lets the client match an
            // answer to the one who asked.
            reply->set(keys::PlayerLimits::srcMsgId, request.id());
            reply->set(keys::PlayerLimits::playerLimits, held);
            reply->set(keys::PlayerLimits::moneyType, 'R');
            room.send(s, *reply);
        });
        // Replies held back until the test releases them, each with its result code.
        lobby.setHandler(kChangeLimits,
                         [this](vztest::CTestRoom& room, vztest::CTestRoom::Session s,
                                const Zevaz::CMessage& request) {
                             // When replies are held, only the session and the request's id are
                             // kept; that is enough to build the answer later in release().
                             if (holdReplies) {
                                 std::lock_guard<std::mutex> lock(heldMutex);
                                 heldRequests.push_back({s, request.id()});
                                 return;
                             }
                             reply(room, s, request.id(), 0);
                         });
        RoomFixture::SetUp();
        // Real money in cents, and the room's allowed low bets (minor units).
        Zevaz::CCurrencyInfo dollars;
        dollars.id = 1;
        dollars.moneyType = 'R';
        dollars.isoCode = "USD";
        dollars.format = "$%1";
        // Two decimals make the minor unit a cent, so a typed 12.50 travels as 1250.
        dollars.prec = 2;
        dollars.precShow = 2;
        dollars.flags = Zevaz::CCurrencyInfo::kActive;
        manager.dataModel()->currencies().applyCurrency(dollars);
        // The allowed low bets 5 and 10 give the cash page its two blinds items, $0.05/$0.10 and
        // $0.10/$0.20.
        manager.dataModel()->clientConfig().loadText(
            "<mini-config><property-uint-list name=\"TableAllowedLowBets\"><item value=\"5\"/>"
            "<item value=\"10\"/></property-uint-list><custom-options/><rate-table/>"
            "<spin-prize-table/></mini-config>");
    }
    void TearDown() override {
        // The window was built on the manager's data model, dialogs and limits, so it has to go
        // before the base class takes the room and the client down.
        window.reset();
        RoomFixture::TearDown();
    }
    // Sends the result of one change request. Code 0 is success and comes without a text; another
    // code brings a refusal text with markup in it, which the tests use to see that the window
    // shows it as plain text.
    static void reply(vztest::CTestRoom& room, vztest::CTestRoom::Session s, std::uint32_t id,
                      int code) {
        auto result = vztest::CTestRoom::make(Zevaz::cdm::mtResult);
        result->set(keys::Result::srcMsgId, id);
        result->set(keys::Result::resultCode, code);
        if (code != 0)
            result->set(keys::Result::text, "<b>Not now</b>");
        room.send(s, *result);
    }
    // Answers the held request of that arrival order (0 the first).
    void release(std::size_t index, int code) {
        std::pair<vztest::CTestRoom::Session, std::uint32_t> next;
        {
            // The lock covers only the lookup. The entry is copied and the reply sent after the
            // lock is released. Entries are not removed, so an index keeps meaning the same
            // request however the releases are ordered.
            std::lock_guard<std::mutex> lock(heldMutex);
            ASSERT_LT(index, heldRequests.size());
            next = heldRequests[index];
        }
        reply(lobby, next.first, next.second, code);
    }
    std::size_t heldCount() {
        std::lock_guard<std::mutex> lock(heldMutex);
        return heldRequests.size();
    }
    // Logs in with the limits the room holds, and opens the window.
    void openWith(const Zevaz::CPlayerLimitsInfo& limits) {
        // This comes before logIn(), because the limits handler sends whatever held contains when
        // the client asks.
        held = limits;
        logIn();
        // Waits until the client's copy has the same active flags as the room's. With a test that
        // starts without limits the flags can match before the reply has come.
        ASSERT_TRUE(vztest::processUntil([&] {
            const auto& copy = manager.limits().playerLimits();
            return copy.weeklyDepositLimitActive == held.weeklyDepositLimitActive &&
                   copy.mttBuyinLimitActive == held.mttBuyinLimitActive &&
                   copy.selfExcludeActive == held.selfExcludeActive &&
                   copy.lowBetLimitNLPLActive == held.lowBetLimitNLPLActive;
        }));
        // The condition is never true, so this simply runs the event loop for 100 ms and lets late
        // messages arrive before the window is built.
        vztest::processUntil([] { return false; }, std::chrono::milliseconds(100));
        window = std::make_unique<CResponsibleGamingDialog>(manager.dataModel(),
                                                            manager.notificationPump(),
                                                            manager.appDialogs(), manager.limits());
        // answerYes is read when a box appears, not when the handler is set, so a test can change
        // the answer while the window is open.
        window->setBoxes([this](EResponsibleGamingBox kind, const CStringUtf8& text,
                                const CStringUtf8&, int controlId) {
            boxes.push_back({kind, text.c_str(), controlId});
            return answerYes;
        });
        window->createTopLevel(nullptr);
        window->show(true);
        // Forgets what was received up to here, so that later checks see only requests the test
        // itself caused.
        lobby.clearReceived();
    }
    template <class Page>
    Page* tab(int id) {
        // A tab's button and its page share one id. Pressing the button comes first, as a page may
        // not exist until its tab is opened; a page of another type gives null.
        window->onButtonClicked(window->buttonById(id));
        return dynamic_cast<Page*>(window->page(id));
    }
    bool sendEnabled() {
        return window->buttonById(CResponsibleGamingDialog::kSend)->window().isEnabled();
    }
    void pressSend() {
        window->onButtonClicked(window->buttonById(CResponsibleGamingDialog::kSend));
    }
    void screenshot(const char* name) {
        vztest::processUntil([] { return false; }, std::chrono::milliseconds(50));
        EXPECT_TRUE(vztest::saveScreenshot(window->qtWidget(), name));
    }
    // The window closes only after the room's replies, so this waits up to three seconds instead
    // of looking once.
    bool closes() {
        return vztest::processUntil([&] { return !window->isCreated(); },
                                    std::chrono::milliseconds(3000));
    }
    // The change requests the room received, waiting for count of them.
    std::vector<CSent> sent(std::size_t count) {
        // The whole vector is returned, so comparing it checks the order and the number of
        // requests as well as their contents.
        std::vector<CSent> out;
        for (const auto& r : lobby.waitForType(kChangeLimits, count))
            out.push_back({r.message->get(keys::ClientChangePlayerLimits::operation),
                           r.message->get(keys::ClientChangePlayerLimits::active),
                           r.message->get(keys::ClientChangePlayerLimits::value)});
        return out;
    }
    // Sets the box and then calls the page's handler directly, so the page reacts to a state that
    // is already in place. Setting alone is used where a test does not want the handler called.
    static void click(Zevaz::scl::ICheckBox& box, Zevaz::scl::ICheckBoxEvents& events,
                      bool checked) {
        box.setChecked(checked, false);
        events.onCheckBoxClicked(&box);
    }

    struct CBox {
        EResponsibleGamingBox kind;
        std::string text;
        int controlId;
    };
    Zevaz::CPlayerLimitsInfo held;
    bool holdReplies = false;
    std::mutex heldMutex;
    // Kept in order of arrival and guarded by heldMutex, since the room's handler fills it while
    // the test reads it.
    std::deque<std::pair<vztest::CTestRoom::Session, std::uint32_t>> heldRequests;
    std::unique_ptr<CResponsibleGamingDialog> window;
    std::vector<CBox> boxes;
    bool answerYes = true;
};

// Two pages are changed and sent with one press, while a third request from elsewhere uses the
// same message type. The replies are released out of order, one of them a failure, to show what
// the window counts, what it keeps and when it closes.
TEST_F(ResponsibleGamingTest, SendWaitsForEveryReplyOfItsPagesAndAFailureKeepsItOpen) {
    openWith({});
    auto* cash = dynamic_cast<CCashTableLimitPanel*>(
        window->page(CResponsibleGamingDialog::kCashTableLimit));
    ASSERT_NE(cash, nullptr) << "the first tab's page is made at once";
    EXPECT_FALSE(sendEnabled()) << "nothing changed";
    // All stakes, then one item per allowed low bet.
    ASSERT_EQ(cash->limitList().count(), 3);
    EXPECT_EQ(cash->limitList().itemText(1), "Blinds up to $0.05/$0.10");
    EXPECT_EQ(cash->limitList().itemText(2), "Blinds up to $0.10/$0.20");
    // Ticking the box with the first item still selected means no limit, which is what the room
    // holds already. There is no change, so Send stays disabled.
    click(cash->limitBox(), *cash, true);
    EXPECT_EQ(cash->limit(), 0) << "all stakes is no limit";
    EXPECT_FALSE(sendEnabled());
    cash->limitList().setCurrentIndex(2);
    cash->onComboSelChanged(&cash->limitList(), 2);
    EXPECT_EQ(cash->limit(), 10);
    screenshot("responsible_gaming_cash.png");
    // Leaving the cash tab keeps its unsent change; the next Send has to cover both pages.
    auto* deposit = tab<CDepositLimitPanel>(CResponsibleGamingDialog::kDepositLimit);
    ASSERT_NE(deposit, nullptr);
    EXPECT_EQ(deposit->newLimitEdit().window().text(), "") << "no limit is an empty amount";
    deposit->newLimitEdit().window().setText("250");
    deposit->onEditTextChanged(&deposit->newLimitEdit());
    EXPECT_TRUE(sendEnabled());
    screenshot("responsible_gaming_deposit.png");

    holdReplies = true;
    pressSend();
    // Both requests must have reached the room, and be held there, before the waiting state is
    // looked at.
    ASSERT_TRUE(lobby.waitFor([&] { return heldCount() == 2; }));
    // Cash goes before deposit. The value 10 is the chosen low bet in cents, and 25000 is 250
    // dollars.
    EXPECT_EQ(sent(2), (std::vector<CSent>{{3, true, 10}, {6, true, 25000}}));
    EXPECT_EQ(window->pendingReplies(), 2);
    EXPECT_FALSE(sendEnabled()) << "replies awaited";
    EXPECT_EQ(window->stateText(), "Sent: waiting for the room to confirm your limits.");
    // Another requester's reply to the same request type is not counted.
    manager.limits().setLowBetLimitNLPL(true, 5, nullptr);
    ASSERT_TRUE(lobby.waitFor([&] { return heldCount() == 3; }));
    // This answers the foreign request. Its success changes the shared limits to 5, yet the window
    // goes on waiting for its own two replies.
    release(2, 0);
    ASSERT_TRUE(vztest::processUntil(
        [&] { return manager.limits().playerLimits().lowBetLimitNLPLAmount == 5; }));
    EXPECT_EQ(window->pendingReplies(), 2);
    release(0, 0);  // the cash page's
    ASSERT_TRUE(vztest::processUntil([&] { return window->pendingReplies() == 1; }));
    release(1, 1);  // the deposit page's fails
    ASSERT_TRUE(vztest::processUntil([&] { return window->requestFailed(); }));
    // Gives a window that would wrongly close after the failure the time to do so before it is
    // checked.
    vztest::processUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_TRUE(window->isCreated());
    // A refused reply is counted as an answer too, so nothing is awaited any more.
    EXPECT_EQ(window->pendingReplies(), 0);
    // The refusal stays on the window's state line, the server's text as it stands; its box
    // is the notification sink's, as for every refused request.
    EXPECT_EQ(window->stateText(), "The room refused the change:\n<b>Not now</b>");
    const auto labels = window->qtWidget()->findChildren<QLabel*>();
    const auto shown = std::find_if(labels.begin(), labels.end(), [](QLabel* label) {
        return label->text() == "The room refused the change:\n<b>Not now</b>";
    });
    ASSERT_NE(shown, labels.end());
    // Plain text keeps the server's tags visible as characters instead of letting the label format
    // them.
    EXPECT_EQ((*shown)->textFormat(), Qt::PlainText);
    EXPECT_EQ(manager.limits().playerLimits().lowBetLimitNLPLAmount, 10) << "the success was taken";
    EXPECT_TRUE(sendEnabled()) << "the deposit page still differs";

    // Sent again, both succeed this time (the cash limit is held now: only the deposit).
    holdReplies = false;
    // The earlier requests are dropped, since otherwise sent() would return them along with the
    // new one.
    lobby.clearReceived();
    pressSend();
    EXPECT_TRUE(closes());
    // The cash limit was confirmed in the first round and no longer differs, so only the deposit
    // is sent.
    EXPECT_EQ(sent(1), (std::vector<CSent>{{6, true, 25000}}));
    // Closed only once the room confirmed, and said so.
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().kind, EResponsibleGamingBox::info);
    EXPECT_EQ(boxes.back().text, "The room has confirmed your limits: they hold from now on.");
}

// The room's confirmation is told over the lobby in the program's own box: it came in the
// toolkit's plain box, unlike every other notice of the program.
TEST_F(ResponsibleGamingTest, TheConfirmationIsToldOverTheLobbyInTheProgramsBox) {
    openWith({});
    // A second dialog serves as the lobby: the test needs just some top-level window that the box
    // can have as its parent.
    CResponsibleGamingDialog lobbyStandIn(manager.dataModel(), manager.notificationPump(),
                                          manager.appDialogs(), manager.limits());
    lobbyStandIn.createTopLevel(nullptr);
    lobbyStandIn.show(true);
    manager.appDialogs().setMainLobby(&lobbyStandIn);
    // Empty handlers take away the fixture's recording, so the confirmation appears as a real box.
    window->setBoxes({});
    auto* cash = dynamic_cast<CCashTableLimitPanel*>(
        window->page(CResponsibleGamingDialog::kCashTableLimit));
    ASSERT_NE(cash, nullptr);
    click(cash->limitBox(), *cash, true);
    cash->limitList().setCurrentIndex(2);
    cash->onComboSelChanged(&cash->limitList(), 2);
    pressSend();
    EXPECT_TRUE(closes());
    const QString said = "The room has confirmed your limits: they hold from now on.";
    QWidget* box = nullptr;
    EXPECT_TRUE(vztest::processUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->parentWidget() == lobbyStandIn.qtWidget())
                for (QLabel* label : top->findChildren<QLabel*>())
                    if (label->text() == said)
                        box = top;
        return box != nullptr;
    }));
    // The search above does not end the test when it fails, so the pointer may be null here. The
    // steps below still have to run.
    if (box)
        box->close();
    manager.appDialogs().setMainLobby(nullptr);
    lobbyStandIn.destroyWindow();
}

TEST_F(ResponsibleGamingTest, TournamentBuyInsBanAndSwitchingTheLimitOff) {
    Zevaz::CPlayerLimitsInfo limits;
    limits.mttBuyinLimitActive = true;  // a scheduled limit of 0: a ban
    limits.mttBuyinLimitAmount = 0;
    openWith(limits);
    auto* page = tab<CTournamentBuyInLimitPanel>(CResponsibleGamingDialog::kTournamentBuyInLimit);
    ASSERT_NE(page, nullptr);
    using P = CTournamentBuyInLimitPanel;
    // One active side is enough to tick the page's main box. The scheduled side shows as a ban,
    // and the sit-and-go side, without a limit, as no limit.
    EXPECT_TRUE(page->checkBox(P::kLimit).isChecked());
    EXPECT_TRUE(page->checkBox(P::kScheduledBan).isChecked());
    EXPECT_FALSE(page->checkBox(P::kScheduledSetLimit).isChecked());
    EXPECT_TRUE(page->checkBox(P::kSngNoLimit).isChecked());
    EXPECT_EQ(page->edit(P::kScheduledValue).window().text(), "0.00");
    // Filling the controls from the held limits must not count as a change by the player.
    EXPECT_FALSE(page->isChanged());
    screenshot("responsible_gaming_tournament.png");

    // A sit-and-go limit of 12.50 beside the ban: one request.
    click(page->checkBox(P::kSngSetLimit), *page, true);
    // The two choices of this side exclude each other, and the test sets both boxes itself before
    // typing the amount.
    page->checkBox(P::kSngNoLimit).setChecked(false, false);
    page->edit(P::kSngValue).window().setText("12.50");
    page->onEditTextChanged(&page->edit(P::kSngValue));
    EXPECT_TRUE(page->isChanged());
    // apply() returns the number of requests it sent, 0 when there was nothing for the room, and
    // -1 when it refused. The ban is untouched, so only the sit-and-go side is sent.
    EXPECT_EQ(page->apply(), 1);
    EXPECT_EQ(sent(1), (std::vector<CSent>{{5, true, 1250}}));

    // Off: both sides no limit; only the side whose limit was active is sent.
    lobby.clearReceived();
    page->edit(P::kSngValue).window().setText("0");
    page->checkBox(P::kSngSetLimit).setChecked(false, false);
    page->checkBox(P::kSngNoLimit).setChecked(true, false);
    click(page->checkBox(P::kLimit), *page, false);
    // The page's own flags are checked as well as the boxes, because switching the main box off
    // has to move both.
    EXPECT_TRUE(page->flag(P::kScheduledNoLimit));
    EXPECT_TRUE(page->flag(P::kSngNoLimit));
    EXPECT_TRUE(page->checkBox(P::kScheduledNoLimit).isChecked());
    EXPECT_FALSE(page->checkBox(P::kScheduledBan).window().isEnabled());
    EXPECT_EQ(page->apply(), 1);
    // The ban was {4, true, 0}; switching it off differs only in the active flag.
    EXPECT_EQ(sent(1), (std::vector<CSent>{{4, false, 0}}));
}

// Starts from a ban, an active limit of 0, and follows it to no limit at all and then to an amount
// that cannot be read.
TEST_F(ResponsibleGamingTest, DepositBanClearingAndUnreadableAmounts) {
    Zevaz::CPlayerLimitsInfo limits;
    limits.weeklyDepositLimitActive = true;
    limits.weeklyDepositLimitAmount = 0;
    openWith(limits);
    auto* page = tab<CDepositLimitPanel>(CResponsibleGamingDialog::kDepositLimit);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->currentLimitLabel().window().text(), "Deposits are banned");
    EXPECT_TRUE(page->banBox().isChecked());
    // While the ban is ticked an amount would mean nothing, so the edit is disabled until the box
    // is cleared.
    EXPECT_FALSE(page->newLimitEdit().window().isEnabled());
    EXPECT_FALSE(page->isChanged());
    // The notes come as numbered labels, one text each; the info as one label of lines.
    EXPECT_EQ(page->infoLabel().window().text(),
              "The most you may deposit in seven days. Leave the amount empty for no limit.\n");

    // Unticked with the amount left empty: the limit goes (active false, 0).
    page->newLimitEdit().window().setText("");
    click(page->banBox(), *page, false);
    EXPECT_TRUE(page->isChanged());
    EXPECT_EQ(page->apply(), 1);
    // With the ban unticked an empty amount means no limit, so active is false. Sent as true, the
    // same 0 would be the ban again.
    EXPECT_EQ(sent(1), (std::vector<CSent>{{6, false, 0}}));

    // An amount that cannot be read is refused, and its edit named.
    page->newLimitEdit().window().setText("12x");
    EXPECT_EQ(page->apply(), -1);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().kind, EResponsibleGamingBox::badValue);
    // The box carries the id of the edit at fault, so the player can be led to the right one.
    EXPECT_EQ(boxes.back().controlId, CDepositLimitPanel::kNewLimit);
}

TEST_F(ResponsibleGamingTest, SelfExclusionAsksAndARefusalStopsSend) {
    openWith({});
    auto* self = tab<CSelfRestrictionPanel>(CResponsibleGamingDialog::kSelfRestriction);
    ASSERT_NE(self, nullptr);
    ASSERT_EQ(self->periodList().count(), 6);
    EXPECT_EQ(self->periodList().currentIndex(), 0);
    // The item's data is a length in seconds. A calendar month depends on today's date, so only
    // the range from 28 to 31 days can be checked.
    const qint64 month = self->periodList().itemData(4);
    EXPECT_GE(month, 28 * 86400);
    EXPECT_LE(month, 31 * 86400);

    // Whole weeks are named as weeks and days that fill none as days: 14 days give "2 weeks", 3
    // days stay "3 days". Calendar lengths are recognised as months, 31 days as one and 92 as
    // three.
    const struct {
        std::int32_t seconds;
        const char* phrase;
    } phrases[] = {{14 * 86400, "2 weeks"},
                   {86400, "1 day"},
                   {92 * 86400, "3 months"},
                   {3 * 86400, "3 days"},
                   {31 * 86400, "1 month"}};
    for (const auto& p : phrases)
        EXPECT_EQ(self->periodPhrase(p.seconds), p.phrase) << p.seconds;

    // Ticked without a period: refused with the warning.
    click(self->enabledBox(), *self, true);
    // The list still stands on its first item, which is no period, so the page refuses before any
    // question is asked.
    EXPECT_EQ(self->apply(), -1);
    EXPECT_EQ(boxes.back().text, "Please choose the period of your exclusion.");

    // The session page, opened first, sends nothing; the self-exclusion's No stops the walk.
    self->periodList().setCurrentIndex(3);
    self->onComboSelChanged(&self->periodList(), 3);
    // From here the fixture answers No, which must stop Send before a request leaves.
    answerYes = false;
    boxes.clear();
    pressSend();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].kind, EResponsibleGamingBox::question);
    EXPECT_NE(boxes[0].text.find("for 2 weeks."), std::string::npos) << boxes[0].text;
    // This is -1 and not 0: the walk over the pages was broken off, and no set of replies is being
    // awaited.
    EXPECT_EQ(window->pendingReplies(), -1);
    vztest::processUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_TRUE(window->isCreated());
    // receivedTypes() hands out a copy: count over one of them.
    const std::vector<int> received = lobby.receivedTypes();
    // The 100 ms above gave a stray request time to arrive, so a count of zero here means
    // something.
    EXPECT_EQ(std::count(received.begin(), received.end(), kChangeLimits), 0);

    answerYes = true;
    pressSend();
    // The list keeps seconds but the room is told hours: 14 days are 1209600 seconds, sent as 336.
    EXPECT_EQ(sent(1), (std::vector<CSent>{{1, true, 14 * 24}}));  // whole hours
    EXPECT_TRUE(closes()) << "closed on the server's yes";
}

// Sets the session manager's state directly for each row and checks how the page answers a new
// limit: taken at once, refused because the last change is too recent, or accepted to take effect
// later.
TEST_F(ResponsibleGamingTest, SessionDurationAnswers) {
    openWith({});
    Zevaz::cc::CSessionDurationManager* sessions = manager.sessionDurationManager();
    ASSERT_NE(sessions, nullptr);
    const auto daysAgo = [](int days) {
        // Adds a negative number of seconds to the current UTC time, so 2 gives the moment 172800
        // seconds ago.
        return Zevaz::addSecondsToDateTime(Zevaz::utcNowAsString(), -days * 86400);
    };
    // Without a limit the new one is processed at once. With an hour's limit, a change two days
    // ago makes the page refuse with -1, while one eight days ago lets the raise through with a
    // waiting time.
    const struct {
        std::int32_t current;  // -1 none
        int changedDaysAgo;
        int choice;  // list index
        EResponsibleGamingBox box;
        const char* textStart;
        int result;
    } cases[] = {
        {-1, 30, 2, EResponsibleGamingBox::info, "Your request has been processed.", 0},
        {3600, 2, 3, EResponsibleGamingBox::warning, "Your limit was changed less", -1},
        {3600, 8, 3, EResponsibleGamingBox::info, "Your new limit takes effect in", 0},
    };
    for (const auto& c : cases) {
        // Clears a raise left waiting by the row before, which would otherwise change this row's
        // answer.
        sessions->setScheduledChangeTime(Zevaz::zeroDateTime());
        sessions->setMaxSessionSeconds(c.current);
        sessions->setMaxSessionSecondsChangeTime(daysAgo(c.changedDaysAgo));
        // A new window replaces the last one after the state has been set, so its page starts from
        // this row's values.
        window = std::make_unique<CResponsibleGamingDialog>(manager.dataModel(),
                                                            manager.notificationPump(),
                                                            manager.appDialogs(), manager.limits());
        window->setBoxes([this](EResponsibleGamingBox kind, const CStringUtf8& text,
                                const CStringUtf8&, int id) {
            boxes.push_back({kind, text.c_str(), id});
            return true;
        });
        window->createTopLevel(nullptr);
        auto* page =
            tab<CSessionDurationLimitPanel>(CResponsibleGamingDialog::kSessionDurationLimit);
        ASSERT_NE(page, nullptr);
        page->limitList().setCurrentIndex(c.choice);
        click(page->limitBox(), *page, true);
        // Cleared right before apply(), so the single box expected below can only come from it.
        boxes.clear();
        EXPECT_EQ(page->apply(), c.result) << c.textStart;
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].kind, c.box);
        // rfind() with position 0 tests for a prefix. Only the start is compared, as the rest of
        // the message may vary.
        EXPECT_EQ(boxes[0].text.rfind(c.textStart, 0), 0u) << boxes[0].text;
    }
    // A raise already waiting: the warning says so.
    auto* page = dynamic_cast<CSessionDurationLimitPanel*>(
        window->page(CResponsibleGamingDialog::kSessionDurationLimit));
    // The loop's last row left its raise waiting, and nothing has reset it since. A further choice
    // is still accepted with 0, but the box now tells of the waiting change.
    boxes.clear();
    page->limitList().setCurrentIndex(4);
    page->onComboSelChanged(&page->limitList(), 4);
    EXPECT_EQ(page->apply(), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.rfind("A change of your limit is already waiting", 0), 0u);
}

TEST(ResponsibleGamingAmounts, TypedAmountsFollowTheEditsLocale) {
    // Supplies a currency with cents for the duration of the test, which runs without the room
    // fixture and so without its currency.
    vztest::CScopedCurrencySource cents(std::make_shared<vztest::CDollarCents>());
    // An empty text is a valid 0, while letters, a negative amount and a number as large as 1e300
    // are refused. "12.5" is refused in German and not taken for 125.
    const struct {
        const char* text;
        const char* locale;
        bool ok;
        double amount;
    } cases[] = {
        {"12.5", "en", true, 12.5}, {"12,5", "de", true, 12.5},  {"12,5", "ru", true, 12.5},
        {"12,5", "es", true, 12.5}, {"", "de", true, 0.0},       {"abc", "en", false, 0.0},
        {"-3", "en", false, 0.0},   {"1e300", "en", false, 0.0}, {"12.5", "de", false, 0.0},
    };
    for (const auto& c : cases) {
        // Starts at a value no row expects, so a call that reports success without writing the
        // amount is noticed.
        double amount = -1;
        EXPECT_EQ(Zevaz::forms::readLimitAmount(c.text, c.locale, amount), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(amount, c.amount) << c.text;
        }
    }
    EXPECT_EQ(Zevaz::forms::limitAmountText(12.5, "de"), "12,50");
    // 12.505 is 1250.5 cents; it is rounded up to 1251, not cut to 1250.
    EXPECT_EQ(Zevaz::forms::limitMinorUnits(12.505), 1251);
}

TEST(ResponsibleGamingMonths, CalendarMonthsFromADate) {
    // The day does not exist in February, so the month ends on its last day: 28 days after 31
    // January 2027, and 29 in the leap year 2028.
    EXPECT_EQ(Zevaz::forms::calendarMonthsSeconds("2027-01-31 10:00:00", 1), 28 * 86400);
    EXPECT_EQ(Zevaz::forms::calendarMonthsSeconds("2028-01-31 10:00:00", 1), 29 * 86400);
    EXPECT_EQ(Zevaz::forms::calendarMonthsSeconds("2027-12-15 00:00:00", 1), 31 * 86400);
    // From 15 December to 15 March is 16 + 31 + 28 + 15 = 90 days; the next row crosses a leap
    // February and gets 91.
    EXPECT_EQ(Zevaz::forms::calendarMonthsSeconds("2026-12-15 00:00:00", 3), 90 * 86400);
    EXPECT_EQ(Zevaz::forms::calendarMonthsSeconds("2027-12-15 00:00:00", 3), 91 * 86400);
    // A zero date counts from the current time, so the result varies with the day the test runs
    // and only its range is checked.
    const std::int32_t fromNow = Zevaz::forms::calendarMonthsSeconds(Zevaz::zeroDateTime(), 1);
    EXPECT_GE(fromNow, 28 * 86400);
    EXPECT_LE(fromNow, 31 * 86400);
}

}  // namespace
