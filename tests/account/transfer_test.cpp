// Money transfer: the checks, the minor units, nothing sent without the confirmation's Yes,
// nick completion that waits for typing to stop and never runs two searches, a timed-out
// transfer that cannot go out twice, and the confirmation's bonus check over HTTPS.

#include <QImage>
#include <QLineEdit>

#include "account/cashier/TransferRealMoneyDialog.h"
#include "account_fixture.h"
#include "app/manager/AppSession.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/model/Notification.h"
#include "tests/support/ScopedCurrency.h"
#include "tests/support/TestData.h"
#include "tests/support/web/TestWebServer.h"

namespace {

using kel::base::CStringUtf8;
using vztest::CScriptedReply;
using vztest::processUntil;
using Zevaz::forms::CTransferRealMoneyConfirmationDialog;
using Zevaz::forms::CTransferRealMoneyDialog;
using Zevaz::forms::ETransferCheck;

// Message types as typeId() reports them. The tests use them to pick messages out of what the room
// received and to install handlers.
constexpr int kTransferRequest = 141;
constexpr int kSearchRequest = 288;
constexpr int kGetBalance = 37;

// Real money in cents.
class CCents : public Zevaz::ICurrencyInfoSource {
public:
    // Answers every money type with two decimals, so 1.00 is 100 minor units throughout these
    // tests. The two string arguments are left untouched.
    bool getCurrencyInfo(Zevaz::CCurrencyInfo& info, std::int32_t moneyType, CStringUtf8&,
                         CStringUtf8&) override {
        info = Zevaz::CCurrencyInfo();
        info.moneyType = moneyType;
        info.prec = 2;
        return true;
    }
};

TEST(TransferChecks, AmountBalanceAndRecipient) {
    // Must be alive while the checks run, because the amount is given in whole currency and the
    // balance in minor units; the precision connects the two.
    vztest::CScopedCurrencySource cents(std::make_shared<CCents>());
    // The flag read tells whether the amount could be read at all: false is refused even with a
    // good 5.0. Against a balance of 10000, 100.01 becomes 10001 and is too much, while 100.0 is
    // exactly the balance and passes.
    const struct {
        bool read;
        double amount;
        std::int64_t balance;
        const char* nick;
        ETransferCheck expected;
    } cases[] = {
        {true, 0.0, 10000, "Bob", ETransferCheck::amount},
        {true, -5.0, 10000, "Bob", ETransferCheck::amount},
        {false, 5.0, 10000, "Bob", ETransferCheck::amount},
        {true, 100.01, 10000, "Bob", ETransferCheck::aboveBalance},
        {true, 100.0, 10000, "Bob", ETransferCheck::ok},
        {true, 1.0, 10000, "", ETransferCheck::noNick},
        {true, 1.0, 10000, "ALICE", ETransferCheck::ownNick},
        {true, 1.0, 10000, "alice", ETransferCheck::ownNick},
        // Only ASCII letters are compared without case.
        {true, 1.0, 10000, "\xC3\x89lan", ETransferCheck::ok},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " " + c.nick);
        // The row with the non-ASCII letter needs its own counterpart, the same nick with that
        // letter in the other case. Compared as std::string, since comparing the pointers would
        // not compare the text.
        const char* own = std::string(c.nick) == "\xC3\x89lan" ? "\xC3\xA9lan" : "alice";
        EXPECT_EQ(Zevaz::forms::checkTransfer(c.read, c.amount, c.balance, c.nick, own),
                  c.expected);
    }
}

// Balances beyond a double's exact integers compare in whole minor units, as the amount is
// sent: one minor unit more than the balance is above it.
TEST(TransferChecks, LargeBalancesCompareInWholeMinorUnits) {
    vztest::CScopedCurrencySource cents(std::make_shared<CCents>());
    // From 2^53 on, doubles are more than 1 apart: 2 at first, 8 from 2^55 and 32 from 2^57. The
    // offsets are chosen so that none of the four balances can be held exactly by a double.
    const std::int64_t exact = std::int64_t(1) << 53;
    for (const std::int64_t balance : {exact + 3, exact + 7, exact * 4 + 10, exact * 16 + 40}) {
        SCOPED_TRACE(balance);
        // The amount the double nearest to the next minor unit sends.
        const double amount = static_cast<double>(balance + 1) / 100.0;
        // The same conversion the check is expected to agree with. The division by 100 has rounded
        // as well, so the result need not be balance + 1.
        const std::int64_t sent = Zevaz::forms::transferMinorUnits(amount);
        if (sent <= balance)
            continue;  // this amount's double sends no more than the balance
        // Compared as doubles, the two sides could look equal: 2^53 + 3 rounds to 2^53 + 4, which
        // is also the next minor unit. Only whole numbers still show the difference.
        EXPECT_EQ(Zevaz::forms::checkTransfer(true, amount, balance, "Bob", "alice"),
                  ETransferCheck::aboveBalance)
            << "sends " << sent;
    }
}

TEST(TransferChecks, MinorUnitsAreRoundedOnce) {
    vztest::CScopedCurrencySource cents(std::make_shared<CCents>());
    // 19.99 * 100 is slightly below 1999 in a double and 0.29 * 100 slightly below 29, so cutting
    // off the fraction would lose a cent. 0.125 is held exactly, and its 12.5 goes up to 13; 12.4
    // goes down to 12.
    const std::pair<double, std::int64_t> cases[] = {{19.99, 1999}, {0.29, 29},  {50.0, 5000},
                                                     {0.125, 13},   {0.124, 12}, {1e-9, 0}};
    for (const auto& [amount, minor] : cases)
        EXPECT_EQ(Zevaz::forms::transferMinorUnits(amount), minor) << amount;
}

class TransferTest : public vztest::AccountFixture {
protected:
    // The transfer dialog with the confirmation's answer and the boxes in the test's hands.
    class Scripted : public CTransferRealMoneyDialog {
    public:
        using CTransferRealMoneyDialog::CTransferRealMoneyDialog;
        // Stands in for the confirmation window: notes what the player would be asked to confirm
        // and returns the prepared answer at once.
        bool confirmTransfer(const Zevaz::CPlayerInfoLight& recipient,
                             std::int64_t minorAmount) override {
            confirmations.push_back({recipient.nick, minorAmount});
            return answer;
        }
        void showInfo(const CStringUtf8& text, const CStringUtf8&) override {
            infos.push_back(text);
        }
        // Yes unless a test says otherwise. It is read at each call, so a test can change it
        // between two clicks on the same dialog.
        bool answer = true;
        std::vector<std::pair<CStringUtf8, std::int64_t>> confirmations;
        std::vector<CStringUtf8> infos;
    };

    // The base fixture comes first, since the login uses its manager. If the login does not
    // complete, the fatal assertion keeps the test body from running. The balance of 25000 is
    // 250.00, which the amounts in the tests are measured against.
    void SetUp() override {
        AccountFixture::SetUp();
        manager.session().login("alice", "pw", "", '_', manager.requester());
        ASSERT_TRUE(processUntil([&] { return manager.session().isLoggedIn(); }));
        useRealMoneyInCents();
        manager.dataModel()->account().setBalance('R', 25000);
    }
    // A snapshot of what has arrived so far, without waiting. To show that nothing was sent, call
    // turn() first; to wait for a message, use waitForType().
    std::vector<vztest::CTestRoom::CReceived> receivedOf(int type) const {
        std::vector<vztest::CTestRoom::CReceived> found;
        for (const auto& received : lobby.received())
            if (received.message->typeId() == type)
                found.push_back(received);
        return found;
    }
    void open(Scripted& dialog) {
        // The dialogs live on the test's stack, so they must not delete themselves when they
        // finish. This also lets a test read their lists after they have closed.
        dialog.setDeleteWhenFinished(false);
        dialog.createTopLevel(nullptr);
        ASSERT_TRUE(dialog.isCreated());
    }
    static void setText(Zevaz::scl::IWindow& edit, const char* text) {
        auto* line = qobject_cast<QLineEdit*>(edit.qtWidget());
        // A fatal assertion in a helper leaves only the helper. It prevents the null dereference
        // below, but the calling test goes on and is marked as failed.
        ASSERT_NE(line, nullptr);
        line->setText(QString::fromUtf8(text));
    }
};

// 3000 minor units give 30.0 and 25000 give 100.0, not 250.0: the start amount is 100 or the
// balance, whichever is less. It is set by the constructor, so the balance has to be set before
// the dialog is made.
TEST_F(TransferTest, TheStartAmountIsAtMostTheBalance) {
    for (const auto& [balance, amount] : {std::pair<std::int64_t, double>{3000, 30.0},
                                          std::pair<std::int64_t, double>{25000, 100.0}}) {
        manager.dataModel()->account().setBalance('R', balance);
        CTransferRealMoneyDialog dialog(
            manager.dataModel(), manager.notificationPump(), vztest::cashierServices(manager),
            vztest::accountStores(manager), manager.dataModel()->lobbyRequests());
        EXPECT_DOUBLE_EQ(dialog.amount, amount);
    }
}

TEST_F(TransferTest, NothingIsSentWithoutTheConfirmationsYes) {
    Scripted dialog(manager.dataModel(), manager.notificationPump(),
                    vztest::cashierServices(manager), vztest::accountStores(manager),
                    manager.dataModel()->lobbyRequests());
    open(dialog);
    setText(dialog.amountEdit().window(), "12.34");
    setText(dialog.nickEdit(), "Bob");
    dialog.answer = false;
    // Calls the button's handler directly, which runs even when the button is disabled. Later
    // tests rely on that.
    dialog.onButtonClicked(&dialog.okButton());
    ASSERT_EQ(dialog.confirmations.size(), 1u);
    EXPECT_EQ(dialog.confirmations[0].second, 1234);
    // After a No the player can correct the entries and try again.
    EXPECT_TRUE(dialog.okButton().window().isEnabled());
    // Gives a wrongly sent request the chance to arrive; without it the empty list could simply be
    // too early.
    turn();
    EXPECT_TRUE(receivedOf(kTransferRequest).empty());

    // Installed only now, for the attempt that is confirmed. The answer carries the request's id,
    // and code 0 means success.
    lobby.setHandler(kTransferRequest,
                     [](vztest::CTestRoom& room, vztest::CTestRoom::Session session,
                        const Zevaz::CMessage& request) {
                         auto result = vztest::CTestRoom::make(Zevaz::cdm::mtResult);
                         result->set(Zevaz::keys::Result::srcMsgId, request.id());
                         result->set(Zevaz::keys::Result::resultCode, 0);
                         room.send(session, *result);
                     });
    dialog.answer = true;
    // Counted before the click, since the balance may already have been asked for earlier. Only a
    // request beyond this number belongs to the transfer.
    const std::size_t balanceAsks = receivedOf(kGetBalance).size();
    dialog.onButtonClicked(&dialog.okButton());
    // Disabled as soon as the request is out, before the answer can have been handled.
    EXPECT_FALSE(dialog.okButton().window().isEnabled());
    const auto sent = lobby.waitForType(kTransferRequest);
    ASSERT_EQ(sent.size(), 1u);
    namespace keys = Zevaz::keys;
    EXPECT_EQ(sent[0].message->get(keys::RequestMoneyTransferToPlayer::playerNick), "Bob");
    // 12.34 as whole minor units, the same number the confirmation was given.
    EXPECT_EQ(sent[0].message->get(keys::RequestMoneyTransferToPlayer::amount), 1234);
    EXPECT_EQ(sent[0].message->get(keys::RequestMoneyTransferToPlayer::moneyType), 'R');
    // Success: the balance is asked again, the player told, the dialog closed.
    ASSERT_TRUE(processUntil([&] { return !dialog.infos.empty(); }));
    EXPECT_EQ(dialog.infos[0], dialog.getString("dlg.transfer-real-money.success"));
    EXPECT_TRUE(processUntil([&] { return !dialog.isCreated(); }));
    EXPECT_GE(lobby.waitForType(kGetBalance, balanceAsks + 1).size(), balanceAsks + 1);
}

TEST_F(TransferTest, FailedChecksSendNothingAndSayWhy) {
    // An empty amount gets the same message as zero. 250.01 is 25001 minor units, one more than
    // the balance from SetUp(). "ALICE" is the logged-in player in capitals.
    const struct {
        const char* amount;
        const char* nick;
        const char* key;
    } cases[] = {
        {"0", "Bob", "error-message.table.negative-cash"},
        {"", "Bob", "error-message.table.negative-cash"},
        {"250.01", "Bob", "dlg.transfer-real-money.error.large-amount"},
        {"5", "", "error-message.player-search.no-nick"},
        {"5", "ALICE", "dlg.transfer-real-money.error.self-nick"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Scripted dialog(manager.dataModel(), manager.notificationPump(),
                        vztest::cashierServices(manager), vztest::accountStores(manager),
                        manager.dataModel()->lobbyRequests());
        open(dialog);
        setText(dialog.amountEdit().window(), c.amount);
        setText(dialog.nickEdit(), c.nick);
        dialog.onButtonClicked(&dialog.okButton());
        ASSERT_EQ(dialog.infos.size(), 1u);
        const std::string shown = dialog.infos[0].c_str();
        const std::string expected = dialog.getString(c.key).c_str();
        // Only the first 20 characters are compared, so a difference further on does not matter. A
        // shorter text is compared whole.
        EXPECT_EQ(shown.substr(0, 20), expected.substr(0, 20));
        // The checks come before the confirmation: the player is not asked to confirm a transfer
        // that cannot be made.
        EXPECT_TRUE(dialog.confirmations.empty());
    }
    // Once after the loop is enough, because the room's list covers all the rows.
    turn();
    EXPECT_TRUE(receivedOf(kTransferRequest).empty());
}

TEST_F(TransferTest, ATimedOutTransferCannotGoOutTwice) {
    Scripted dialog(manager.dataModel(), manager.notificationPump(),
                    vztest::cashierServices(manager), vztest::accountStores(manager),
                    manager.dataModel()->lobbyRequests());
    open(dialog);
    setText(dialog.amountEdit().window(), "5");
    setText(dialog.nickEdit(), "Bob");
    // No handler is installed for the transfer here, so the request stays open until the test
    // itself delivers a result.
    dialog.onButtonClicked(&dialog.okButton());
    ASSERT_EQ(lobby.waitForType(kTransferRequest).size(), 1u);
    const std::size_t balanceAsks = receivedOf(kGetBalance).size();
    // What the data model makes of a request the room never answered.
    auto timedOut = vztest::CTestRoom::make(Zevaz::cdm::mtResult);
    timedOut->set(Zevaz::keys::Result::resultCode, 1);
    timedOut->set(Zevaz::keys::Result::text,
                  globalStrings().text("error-message.request-timeout-expired"));
    // Handed straight to the dialog, which spares the test the real waiting time.
    dialog.onTransferResult(timedOut.get());
    // A timeout does not tell whether the money moved, so OK stays disabled, unlike after a No.
    // Pressing it again could pay twice.
    EXPECT_FALSE(dialog.okButton().window().isEnabled());
    EXPECT_EQ(vztest::shownText(dialog.label("/label_comment")),
              dialog.getString("dlg.transfer-real-money.status-unknown"));
    EXPECT_GE(lobby.waitForType(kGetBalance, balanceAsks + 1).size(), balanceAsks + 1);
    // Enter on OK does nothing more.
    dialog.onButtonClicked(&dialog.okButton());
    turn();
    // The handler was called directly, past the disabled button, so it must itself refuse to go
    // on. No new confirmation shows that it stops before asking.
    EXPECT_EQ(receivedOf(kTransferRequest).size(), 1u);
    EXPECT_EQ(dialog.confirmations.size(), 1u);
}

TEST_F(TransferTest, NickCompletionWaitsForTypingAndOneSearchAtATime) {
    Scripted dialog(manager.dataModel(), manager.notificationPump(),
                    vztest::cashierServices(manager), vztest::accountStores(manager),
                    manager.dataModel()->lobbyRequests());
    open(dialog);
    auto& nick = dialog.nickEdit();
    setText(nick, "Bo");
    // Nothing is sent for "Bo": the only search found further down is the one for "Bob".
    nick.searchNow();
    setText(nick, "Bob");
    // Typing goes on: nothing is asked before the pause.
    EXPECT_TRUE(nick.searchTimer().isActive());
    EXPECT_EQ(nick.searchTimer().interval(), 300);
    turn();
    if (nick.searchTimer().isActive())  // a loaded machine may have reached the pause already
        EXPECT_TRUE(receivedOf(kSearchRequest).empty());
    // Skips the rest of the pause, so the test does not depend on the timer.
    nick.searchNow();
    ASSERT_EQ(lobby.waitForType(kSearchRequest).size(), 1u);
    EXPECT_EQ(lobby.waitForType(kSearchRequest)[0].message->get(
                  Zevaz::keys::GetPlayersByPartOfNick::pattern),
              "Bob");
    // Typed while the search runs: asked only after the answer.
    setText(nick, "Bobb");
    nick.searchNow();
    turn();
    // Still the one for "Bob". The text "Bobb" has to wait, so that two searches are never open
    // together.
    EXPECT_EQ(receivedOf(kSearchRequest).size(), 1u);
    // Built by hand and given to the dialog, so the test decides when the first search ends.
    auto answer = vztest::CTestRoom::make(dialog.kPlayersReply);
    Zevaz::CPlayerInfoLight bob;
    bob.id = 7;
    bob.avatar = 1234567;
    bob.nick = "Bobby";
    answer->holder(Zevaz::keys::PlayerInfoLightList::players).add(bob);
    dialog.onPlayersFound(answer.get());
    EXPECT_EQ(nick.completions(), QStringList{QStringLiteral("Bobby")});
    ASSERT_EQ(dialog.foundPlayers.size(), 1u);
    // The field changed to "Bobb" during the search, so the answer starts the pause again for the
    // newer text.
    EXPECT_TRUE(nick.searchTimer().isActive());
    // A listed nick is not looked up again.
    setText(nick, "Bobby");
    nick.searchNow();
    turn();
    EXPECT_FALSE(nick.isSearchPending());
}

class TransferConfirmationTest : public TransferTest {
protected:
    // The test server speaks HTTPS with a certificate from the test authority. The client must
    // trust that authority before the first bonus check, or the connection would be refused.
    void SetUp() override {
        TransferTest::SetUp();
        manager.networkClient()->addTrustedAuthorities(
            QByteArray::fromStdString(vztest::readData("tls_ca.pem")));
    }
    // Call it before making the dialog, which starts its check when it is created. The port is
    // read from the running server, so the address is put together here.
    void configureBonus(const char* reply) {
        server.route("GET", "/bonus", CScriptedReply::text(reply));
        configureOptions(option("FirstDepositBonusURL",
                                "https://localhost:" + std::to_string(server.port()) + "/bonus"));
    }
    vztest::CTestWebServer server;
};

TEST_F(TransferConfirmationTest, OnlyAnExactOneShowsTheBonusWarning) {
    // The reply is compared as it stands: "1 " with a trailing space counts as no, just like "0".
    const std::pair<const char*, bool> cases[] = {{"1", true}, {"1 ", false}, {"0", false}};
    for (const auto& [reply, warns] : cases) {
        SCOPED_TRACE(reply);
        configureBonus(reply);
        Zevaz::CPlayerInfoLight bob;
        bob.id = 7;
        bob.avatar = 1234567;
        bob.nick = "Bob";
        CTransferRealMoneyConfirmationDialog dialog(
            manager.dataModel(), manager.notificationPump(), vztest::cashierServices(manager),
            manager.dataModel()->lobbyRequests(), bob, 1234, "thanks");
        dialog.setDeleteWhenFinished(false);
        dialog.createTopLevel(nullptr);
        ASSERT_TRUE(dialog.isCreated());
        // OK waits for the answer.
        EXPECT_FALSE(dialog.okButton().window().isEnabled());
        ASSERT_TRUE(processUntil([&] { return !dialog.isBonusCheckRunning(); }));
        EXPECT_TRUE(dialog.okButton().window().isEnabled());
        // The window has not been shown yet, so isVisible() would be false either way. isHidden()
        // reflects whether the label itself was hidden.
        EXPECT_EQ(!dialog.label("/lbl-first-deposit-bonus-warning").window().qtWidget()->isHidden(),
                  warns);
        if (warns) {
            dialog.show(true);
            screenshot(dialog.qtWidget(), "transfer_confirmation.png");
        }
    }
}

TEST_F(TransferConfirmationTest, AnUnknownRecipientIsLookedUpByTheWholeNick) {
    Zevaz::CPlayerInfoLight typed;
    // Only the nick is filled in, as for a name that was typed and not picked from the list. The
    // id keeps its default.
    typed.nick = "Bob";
    CTransferRealMoneyConfirmationDialog dialog(
        manager.dataModel(), manager.notificationPump(), vztest::cashierServices(manager),
        manager.dataModel()->lobbyRequests(), typed, 500, "");
    dialog.setDeleteWhenFinished(false);
    dialog.createTopLevel(nullptr);
    // No bonus check configured: OK at once.
    EXPECT_TRUE(dialog.okButton().window().isEnabled());
    const auto searches = lobby.waitForType(kSearchRequest);
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0].message->get(Zevaz::keys::GetPlayersByPartOfNick::pattern), "Bob");
    // A nick that differs in case is somebody else.
    auto answer = vztest::CTestRoom::make(289);
    Zevaz::CPlayerInfoLight other;
    other.id = 9;
    // Found by the search, but not an exact match for "Bob". Taking it would send the money to
    // another player.
    other.nick = "bob";
    answer->holder(Zevaz::keys::PlayerInfoLightList::players).add(other);
    dialog.onPlayersFound(answer.get());
    // Still 0, so the answer was not accepted as the recipient.
    EXPECT_EQ(dialog.recipient().id, 0u);
}

TEST_F(TransferTest, TheDialogOnScreen) {
    CTransferRealMoneyDialog dialog(
        manager.dataModel(), manager.notificationPump(), vztest::cashierServices(manager),
        vztest::accountStores(manager), manager.dataModel()->lobbyRequests());
    dialog.setDeleteWhenFinished(false);
    dialog.createTopLevel(nullptr);
    ASSERT_TRUE(dialog.isCreated());
    dialog.show(true);
    // The rules paragraph breaks into lines inside its box rather than running out of it.
    EXPECT_TRUE(dialog.label("/st_rules").wordWrap());
    screenshot(dialog.qtWidget(), "transfer_dialog.png");
    // ... and draws all of it: its ink runs over more than one line's height.
    const QImage rules = dialog.label("/st_rules").window().qtWidget()->grab().toImage();
    // First and last pixel row with anything drawn in it; -1 means none was found.
    int first = -1;
    int last = -1;
    for (int y = 0; y < rules.height(); ++y)
        for (int x = 0; x < rules.width(); ++x)
            if (qAlpha(rules.pixel(x, y)) > 0) {
                // Set once, at the topmost row with ink, while last moves down with every further
                // one. One pixel is enough for a row, hence the break.
                first = first < 0 ? y : first;
                last = y;
                break;
            }
    // With nothing drawn both stay at -1. The assertion reports that as such, not as a paragraph
    // of one line.
    ASSERT_GE(first, 0);
    // Rows 3 to 40, for example, give 37 and pass; the ink of a single line is taken to span at
    // most 18.
    EXPECT_GT(last - first, 18) << "one line only";
}

}  // namespace
