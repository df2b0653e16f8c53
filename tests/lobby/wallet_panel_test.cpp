// The wallet and the player's card over the base skin, against a test room that logs the
// player in with real money, serves the currencies and the player's tournament tickets.

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../tournaments/dialogs_fixture.h"
#include "account_links_support.h"
#include "app/manager/AppSession.h"
#include "config/MiniConfig.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/games/HandHistoryKeeper.h"
#include "datamodel/model/Notification.h"
#include "lobby/account/PlayerAccountPanels.h"
#include "lobby/account/UserInfoPanel.h"
#include "lobby/account/WalletPanel.h"
#include "lobby/menu/InfoPanel.h"
#include "lobby/menu/MainMenuPanel.h"
#include "services/avatars/AvatarDownloader.h"
#include "services/system/Version.h"
#include "tests/support/qt/WindowText.h"

namespace vztest {
namespace {

using kel::base::CStringUtf8;
using Zevaz::CGrantTicketInfo;
using Zevaz::forms::CUserInfoPanel;
using Zevaz::forms::CWalletPanel;

// What the lobby hands the wallet and the card where it makes them.
Zevaz::forms::CAccountStores accountStores(Zevaz::cdm::CClientDataModel& model) {
    // Filled by position, so the order here must match the order of the struct's fields.
    return {model.account(), model.accountQueries(), model.currencies(), model.accountRequests()};
}

// Everything comes from a running manager: its data model is dereferenced at once, so this may be
// called only after the fixture has started it. The nested braces group the web links into one
// member.
CWalletPanel::Links walletLinks(Zevaz::cc::CAppManager& manager) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    return {&model,
            manager.notificationPump(),
            manager.session(),
            accountStores(model),
            model.tournamentRequests(),
            {manager.webCommands(), manager.webServices(), manager.appWindows()},
            manager.analytics()};
}

// The card takes the same stores as the wallet, but the application's data folder instead of the
// ticket requests, web links and analytics.
Zevaz::forms::IUserInfoPanel::Links cardLinks(Zevaz::cc::CAppManager& manager) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    return {&model, manager.notificationPump(), manager.session(), accountStores(model),
            manager.appDataFolderPath()};
}

// Builds a ticket with the fields the wallet goes by: the status decides whether it is listed, the
// expiry date and then the amount decide its place. The money type is 'R' for all of them.
CGrantTicketInfo ticket(std::uint32_t id, const char* name, std::int32_t status,
                        const char* expires, std::int64_t amount) {
    CGrantTicketInfo t;
    t.id = id;
    t.name = name;
    t.status = status;
    t.expirationDate = expires;
    t.amount = amount;
    t.moneyType = 'R';
    return t;
}

// Runs a wallet against a room that answers the currency and ticket requests. A test fills the
// tickets with serveTickets, then calls open, because the room reads them when the wallet's
// request arrives.
class WalletTest : public TournamentDialogsFixture {
protected:
    void SetUp() override {
        // The base goes first, then the handlers, then start(): the currencies asked for at login
        // must already meet the handler below.
        TournamentDialogsFixture::SetUp();
        // Real money, VIP points, play money and a second real currency the skin has no row for.
        lobby.setHandler(
            443, [](CTestRoom& room, CTestRoom::Session session, const Zevaz::CMessage& request) {
                auto list = CTestRoom::make(444);
                // The reply carries the id of the request it answers, which ties the two messages
                // together.
                list->set(Zevaz::keys::CurrencyList::srcMsgId, request.id());
                auto& all = list->holder(Zevaz::keys::CurrencyList::currencies);
                all.add(currency(kEuroId, 'R', "EUR"));
                all.add(currency(kDollarId, 'f', "USD"));
                Zevaz::CCurrencyInfo points = currency(3, 'A', "VIP");
                // Both this currency and play money lose the real money flag, yet the wallet is
                // expected to show 'A' and leave out 'P'. The flag alone therefore does not decide
                // which currencies get a row.
                points.setFlag(Zevaz::CCurrencyInfo::kRealMoney, false);
                all.add(points);
                Zevaz::CCurrencyInfo play = currency(4, 'P', "Play");
                play.setFlag(Zevaz::CCurrencyInfo::kRealMoney, false);
                all.add(play);
                room.send(session, *list);
            });
        lobby.setHandler(335, [this](CTestRoom& room, CTestRoom::Session session,
                                     const Zevaz::CMessage& request) {
            auto reply = CTestRoom::make(336);
            namespace k = Zevaz::keys::GrantTicketListResponse;
            reply->set(k::srcMsgId, request.id());
            // The handler and serveTickets share the list and may run on different threads, so
            // both hold the lock while they touch it.
            std::lock_guard<std::mutex> lock(m_ticketsLock);
            for (const auto& t : m_tickets)
                reply->holder(k::items).add(t);
            room.send(session, *reply);
        });
        start();
        // Waits until the currency list has reached the model. A wallet built earlier could find
        // no currencies to make rows for, and the tests would depend on timing.
        ASSERT_TRUE(processUntil([&] {
            return manager.dataModel()->currencies().getCurrencyInfo('A').moneyType == 'A';
        }));
    }
    void TearDown() override {
        // The wallet holds links into the manager's model, pump and session, so it goes before the
        // base takes those down.
        wallet.reset();
        TournamentDialogsFixture::TearDown();
    }
    void serveTickets(std::vector<CGrantTicketInfo> tickets) {
        std::lock_guard<std::mutex> lock(m_ticketsLock);
        m_tickets = std::move(tickets);
    }
    CWalletPanel& open(const char* layout = "/wallet_panel") {
        // Forgets what the login asked for, so that waitForType afterwards sees only requests sent
        // from this opening on.
        lobby.clearReceived();
        wallet = std::make_unique<CWalletPanel>(walletLinks(manager), nullptr, layout);
        // The unique_ptr owns the wallet. If the form also deleted itself on closing, it would be
        // freed twice, and tests could not look at it after it closed.
        wallet->setDeleteWhenFinished(false);
        wallet->createTopLevel(nullptr);
        wallet->show(true);
        turn();
        return *wallet;
    }
    bool ticketsArrived(std::uint32_t count) {
        return processUntil([&] { return wallet->ticketCount() == count; });
    }
    void notifyLoggedOut() {
        // The notification is built from its kind alone, so the session's flag has to be cleared
        // before it is handed over. It goes straight to the wallet, without waiting for the pump.
        manager.dataModel()->session().loggedIn = false;
        Zevaz::cdm::CNotification n(Zevaz::cdm::ntAuthorizationStateUpdated);
        wallet->onNotification(&n);
    }

    std::unique_ptr<CWalletPanel> wallet;

private:
    // Guards m_tickets between the test and the room's handler.
    std::mutex m_ticketsLock;
    std::vector<CGrantTicketInfo> m_tickets;
};

TEST_F(WalletTest, OpeningAsksTheRoomAndListsTheActiveTicketsInOrder) {
    // Ticket 2 would come first by its date, but its status is 'U' and not 'A', so five of the six
    // remain. Tickets 1 and 4 expire at the same moment and differ only in amount.
    serveTickets({
        ticket(1, "Sunday", 'A', "2099-05-02 10:00:00", 500),
        ticket(2, "Used", 'U', "2099-01-01 10:00:00", 100),
        ticket(3, "Monday", 'A', "2099-05-01 10:00:00", 900),
        ticket(4, "Cheap", 'A', "2099-05-02 10:00:00", 200),
        ticket(5, "Late", 'A', "2099-06-01 10:00:00", 100),
        ticket(6, "Later", 'A', "2099-07-01 10:00:00", 100),
    });
    // Set before the wallet opens; it is the figure expected later in the "At the tables" row.
    manager.dataModel()->account().setTableStacks('R', 1250);
    CWalletPanel& panel = open();
    // The manager may ask for the balance too: at least the wallet's requests arrive.
    for (int type : {335, 37, 443})
        EXPECT_FALSE(lobby.waitForType(type).empty()) << type;
    ASSERT_TRUE(ticketsArrived(5));

    std::vector<std::uint32_t> order;
    for (const CGrantTicketInfo& t : panel.tickets())
        order.push_back(t.id);
    // Ticket 3 expires on 1 May. Tickets 4 and 1 share 2 May, where the smaller amount, 200, goes
    // before 500. June and July follow.
    EXPECT_EQ(order, (std::vector<std::uint32_t>{3, 4, 1, 5, 6}));
    EXPECT_EQ(text(panel.ticketsButton().window()), "Tickets (5)");
    // Three rows fit the list: it shows the first three and does not scroll.
    EXPECT_EQ(panel.getItemCount(&panel.ticketsList()), 3);
    EXPECT_FALSE(panel.noTicketsLabel().window().isVisible());
    Zevaz::scl::CTouchedListViewCellData cell;
    // Row 0 is the first ticket in wallet order, so the cell must describe "Monday", although the
    // room sent it third.
    panel.prepareCell(&panel.ticketsList(), 0, 0, false, cell);
    // rfind with position 0 tests for a prefix. Only the beginnings are compared, because the rest
    // of the expiry text depends on the current time.
    EXPECT_EQ(std::string(cell.leftText.c_str()).rfind("Monday (", 0), 0u) << cell.leftText.c_str();
    EXPECT_FALSE(cell.leftImage.isNull());
    EXPECT_EQ(std::string(cell.leftSubText.c_str()).rfind("Expires in ", 0), 0u);

    // Play money never has a row; a currency without a node neither.
    EXPECT_EQ(panel.moneyTypes(), (std::vector<std::int32_t>{'R', 'A'}));
    // The second argument chooses between the balance (false) and the money at the tables (true),
    // here and in valueText.
    EXPECT_EQ(panel.captionText('R', false), "Real money");
    EXPECT_EQ(panel.captionText('R', true), "At the tables");
    EXPECT_EQ(panel.captionText('A', false), "VIP") << "no caption key: the currency's name";
    // The expected text comes from the same formatting function, so the test fixes which amount is
    // shown and not how money is written.
    EXPECT_EQ(panel.valueText('R', false),
              Zevaz::formatFunds(account.euros, 'R', true, true, false));
    EXPECT_EQ(panel.valueText('R', true), Zevaz::formatFunds(1250, 'R', true, true, false));
    screenshot(panel.qtWidget(), "wallet_panel.png");

    // An account update refreshes the figures in place.
    manager.dataModel()->account().setBalance('R', 7700);
    Zevaz::cdm::CNotification updated(Zevaz::cdm::ntAccountUpdated);
    // Handed over directly, so the new figure can be checked on the next line without waiting for
    // the pump.
    panel.onNotification(&updated);
    EXPECT_EQ(panel.valueText('R', false), Zevaz::formatFunds(7700, 'R', true, true, false));

    // A row click only clears the selection; logging out closes the wallet and blanks it.
    panel.onCellClicked(&panel.ticketsList(), 0, 0, {});
    // An index of -1 means that no row is selected.
    EXPECT_EQ(panel.ticketsList().selectedIndex(), -1);
    notifyLoggedOut();
    EXPECT_TRUE(panel.isPanelHidden());
}

TEST_F(WalletTest, WithoutTicketsTheLabelShowsAndTheTableVariantCountsZero) {
    // The room does send a ticket, but its status is 'E'. The wallet is thus empty because it
    // filters the ticket out, not because nothing came back.
    serveTickets({ticket(9, "Gone", 'E', "2099-01-01 10:00:00", 100)});
    CWalletPanel& panel = open("/wallet_table_panel");
    // Exactly one request: opening must not ask for the tickets twice.
    ASSERT_EQ(lobby.waitForType(335).size(), 1u);
    // Waits for the label and not for the count, which is 0 before the answer too and so would not
    // show that it has been handled.
    ASSERT_TRUE(processUntil([&] { return panel.noTicketsLabel().window().isVisible(); }));
    EXPECT_EQ(panel.ticketCount(), 0u);
    EXPECT_FALSE(panel.ticketsList().listWindow()->isVisible());
    EXPECT_EQ(text(panel.ticketsButton().window()), "Tickets (0)");
    EXPECT_EQ(panel.getItemCount(&panel.ticketsList()), 0);
}

TEST_F(WalletTest, ButtonsAndPressesThatCloseIt) {
    // Close button; tickets button (opens the tickets window first); a press outside the text
    // background closes, one inside does not.
    const struct {
        // Each row names an action and its two expected effects: whether the wallet ends up hidden
        // and whether the tickets window was asked for.
        const char* name;
        std::function<void(CWalletPanel&)> act;
        bool closes;
        bool ticketsOpened;
    } cases[] = {
        {"close", [](CWalletPanel& p) { p.onButtonClicked(&p.closeButton()); }, true, false},
        {"tickets", [](CWalletPanel& p) { p.onButtonClicked(&p.ticketsButton()); }, true, true},
        {"press inside",
         [](CWalletPanel& p) {
             // This point and the one in the next case depend on the skin's layout: 100,100 lies
             // on the text background and 2,360 beside it. Moving that background in the skin can
             // mean choosing new points.
             p.onMousePress({100, 100}, true, false);
         },
         false, false},
        {"press outside",
         [](CWalletPanel& p) {
             p.onMousePress({2, 360}, true, false);
         },
         true, false},
    };
    for (const auto& c : cases) {
        // The record of opened windows lasts across the cases, so it is emptied for each one.
        windows.web.clear();
        CWalletPanel& panel = open();
        c.act(panel);
        EXPECT_EQ(panel.isPanelHidden(), c.closes) << c.name;
        // The whole list is compared, so in the tickets case a second opening, or any other
        // window, fails as well.
        EXPECT_EQ(windows.web == std::vector<std::string>{"open-tickets"}, c.ticketsOpened)
            << c.name;
        // Each case starts without the previous wallet; `panel` refers to the object freed here
        // and must not be used after this.
        wallet.reset();
    }
}

TEST_F(WalletTest, TheAccountPageNeedsAWebAddressAndGetsTheParametersOnlyOnTheRoomsHost) {
    CWalletPanel& panel = open();
    // No address is configured yet, so this click must end in a message box and open no page.
    panel.onButtonClicked(&panel.accountButton());
    turn();
    EXPECT_TRUE(windows.web.empty());
    EXPECT_EQ(openMessageBoxes().size(), 1u) << "not configured";
    closeBoxes();
    // Loaded after the wallet was built, so the second click succeeds only if the address is
    // looked up at the time of the click.
    manager.dataModel()->clientConfig().loadText(
        "<mini-config><custom-options><option name=\"UserAccountURL\" "
        "value=\"http://elsewhere.example/account\"/></custom-options><rate-table/>"
        "<spin-prize-table/></mini-config>");
    panel.onButtonClicked(&panel.accountButton());
    ASSERT_EQ(windows.web.size(), 1u);
    // The address does not point to the room's host, so it must be opened exactly as configured.
    EXPECT_EQ(windows.web[0], "browser http://elsewhere.example/account") << "no parameters";
    EXPECT_FALSE(panel.isPanelHidden()) << "the wallet stays open";
}

TEST(WalletRules, TicketOrderAndTimeLeft) {
    // The earlier expiry wins whatever the amounts are (900 before 100 in the first row), and the
    // amount decides only between equal dates. Two equal tickets give false, as a strict ordering
    // for sorting requires.
    const struct {
        const char* a;
        std::int64_t amountA;
        const char* b;
        std::int64_t amountB;
        bool less;
    } orders[] = {
        {"2024-01-01 00:00:00", 900, "2024-01-02 00:00:00", 100, true},
        {"2024-01-02 00:00:00", 100, "2024-01-01 00:00:00", 900, false},
        {"2024-01-01 00:00:00", 100, "2024-01-01 00:00:00", 200, true},
        {"2024-01-01 00:00:00", 200, "2024-01-01 00:00:00", 200, false},
    };
    for (const auto& o : orders)
        EXPECT_EQ(CWalletPanel::ticketLess(ticket(1, "", 'A', o.a, o.amountA),
                                           ticket(2, "", 'A', o.b, o.amountB)),
                  o.less)
            << o.a << " " << o.amountA << " / " << o.b << " " << o.amountB;

    // The current time is passed in, so the results do not depend on the clock of the machine.
    const char* now = "2024-03-01 12:00:00";
    const struct {
        const char* expires;
        // Needs 64 bits: the 75 years to 2099 are 75 * 365 + 18 leap days = 27393 days, or
        // 2366755200 seconds, more than the 2147483647 a signed 32-bit number can hold.
        std::int64_t seconds;
    } left[] = {
        {"2024-03-01 13:00:00", 3600},
        {"2024-03-01 11:00:00", 0},                // past: clamped
        {"2099-03-01 12:00:00", 27393LL * 86400},  // beyond 32 bits of seconds
        {"0000-00-00 00:00:00", 0},                // the zero text
        {"not a date", 0},
        {"", 0},
    };
    // A text that is no date gives 0, the same as one that has passed, so callers get no separate
    // sign of an error.
    for (const auto& l : left)
        EXPECT_EQ(CWalletPanel::secondsLeft(l.expires, now), l.seconds) << l.expires;
}

// --- The player's card on the table window's account page ----------------------------------

// Avatar asks as the pump delivers them: the pump drains the model's queue on its own thread, so
// a test that took from the queue itself would race it.
class AvatarAsks : public Zevaz::cc::INotificationListener {
public:
    // Runs on the pump's thread while the test reads from its own, hence the lock. Kinds other
    // than the two below are ignored.
    void onNotification(const Zevaz::cdm::CNotification* n) override {
        std::lock_guard<std::mutex> lock(m_lock);
        if (n->kind() == Zevaz::cc::kAvatarRequested)
            m_ids.push_back(n->objectId());
        else if (n->kind() == kMarker)
            ++m_markers;
    }
    // Returns a copy made under the lock, so the caller can walk through it while further asks
    // arrive.
    std::vector<std::uint32_t> ids() const {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_ids;
    }
    int markers() const {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_markers;
    }
    // A kind nothing in the program posts: once it is delivered, every notification posted before
    // it has been delivered too.
    static constexpr std::int32_t kMarker = 0x7A51;

private:
    // Mutable so that the const readers can lock it.
    mutable std::mutex m_lock;
    std::vector<std::uint32_t> m_ids;
    int m_markers = 0;
};

// Adds the player's card and a listener for avatar requests to the wallet's room. Tests call
// delivered() before they count requests, as these arrive on another thread.
class UserCardTest : public WalletTest {
protected:
    // Every notification posted so far has reached the listeners.
    bool delivered() {
        // Read before posting: the marker may be delivered at once, and a count taken afterwards
        // could already include it, leaving the wait with nothing to see.
        const int before = asks.markers();
        manager.dataModel()->postNotification(
            std::make_unique<Zevaz::cdm::CNotification>(AvatarAsks::kMarker));
        return processUntil([&] { return asks.markers() > before; });
    }
    CUserInfoPanel& openCard() {
        // This path is the card as it sits inside the table's account page, a layout with its own
        // set of currency nodes.
        card = std::make_unique<CUserInfoPanel>(cardLinks(manager),
                                                "/player_account_table_panel/user-info-panel");
        card->setDeleteWhenFinished(false);
        card->createTopLevel(nullptr);
        card->show(true);
        turn();
        return *card;
    }
    void SetUp() override {
        WalletTest::SetUp();
        // Only after the base has started the manager. The pump gets the shared pointer, so the
        // listener cannot vanish while the pump still holds it.
        manager.notificationPump()->addListener(asksOwned);
    }
    void TearDown() override {
        // The reverse of the setup: the card goes first, then the listener leaves the pump, and
        // only then does the base take the manager down.
        card.reset();
        manager.notificationPump()->removeListener(asksOwned.get());
        WalletTest::TearDown();
    }
    std::unique_ptr<CUserInfoPanel> card;
    std::shared_ptr<AvatarAsks> asksOwned = std::make_shared<AvatarAsks>();
    // Bound to the object that asksOwned creates, so it must stay declared after it: members are
    // initialised in the order of declaration.
    AvatarAsks& asks = *asksOwned;
};

TEST_F(UserCardTest, LoggedInShowsTheNickRatingLevelAndMoneyAndLoggedOutNothing) {
    CUserInfoPanel& panel = openCard();
    EXPECT_EQ(text(panel.nickLabel().window()), "alice");
    // One pair per currency with a node, in the store's order: f and A have none.
    ASSERT_EQ(panel.moneyLabels().size(), 2u);
    EXPECT_EQ(panel.moneyLabels()[0]->moneyType, 'R');
    EXPECT_EQ(panel.moneyLabels()[1]->moneyType, 'P');
    EXPECT_EQ(text(panel.moneyLabels()[0]->value->window()),
              Zevaz::formatFunds(account.euros, 'R', true, true, false).c_str());
    EXPECT_TRUE(panel.cashierButton().window().isEnabled());
    // The cases below take the colour at rating - 1: rating 3 uses entry 2 and rating 2 uses entry
    // 1. Rating 9 lies beyond the three.
    ASSERT_EQ(panel.ratingColors().size(), 3u);

    // Rating: caption and picture only above 0; the colour from the skin's list when it has one
    // for that rating; a rating beyond the names keeps a picture but shows no name.
    const struct {
        // The order of the rows matters: 9 comes after 2, so its empty name also shows that
        // "Silver" was cleared and not left standing.
        std::uint32_t rate;
        const char* name;
        bool shown;
        std::uint32_t colour;  // 0: left as it was
    } ratings[] = {
        {0, "", false, 0},
        {3, "Gold", true, panel.ratingColors()[2]},
        {2, "Silver", true, panel.ratingColors()[1]},
        {9, "", true, 0},
    };
    for (const auto& r : ratings) {
        // The first argument is the rating. Changing the account alone is not relied on to redraw
        // the card, so updateUserInfo is called for each row.
        manager.dataModel()->account().setAccountFlags(r.rate, false, false);
        panel.updateUserInfo();
        EXPECT_EQ(text(panel.ratingText().window()), r.name) << r.rate;
        EXPECT_EQ(panel.ratingLabel().window().isVisible(), r.shown) << r.rate;
        EXPECT_EQ(panel.ratingImageLabel().window().isVisible(), r.shown) << r.rate;
        if (r.colour != 0) {
            EXPECT_EQ(panel.ratingText().window().font().color(), r.colour) << r.rate;
        }
    }

    // Done by hand here because notifyLoggedOut passes the notification to the wallet, and this
    // test opens none.
    manager.dataModel()->session().loggedIn = false;
    Zevaz::cdm::CNotification out(Zevaz::cdm::ntAuthorizationStateUpdated);
    panel.onNotification(&out);
    EXPECT_EQ(text(panel.nickLabel().window()), "");
    EXPECT_EQ(text(panel.ratingText().window()), "");
    EXPECT_FALSE(panel.ratingImageLabel().window().isVisible());
    EXPECT_FALSE(panel.levelLabel().window().isVisible());
    // After logging out the label object is still there, but hidden and blank, so the figure
    // cannot show through when the label appears again.
    EXPECT_FALSE(panel.moneyLabels()[0]->value->window().isVisible());
    EXPECT_EQ(text(panel.moneyLabels()[0]->value->window()), "");
    EXPECT_FALSE(panel.avatar().images().hasCell(0, 0)) << "no picture";
    EXPECT_FALSE(panel.cashierButton().window().isEnabled());
}

TEST_F(UserCardTest, AvatarIdZeroDrawsTheDefaultPictureWithoutAskingForOne) {
    // A copy of the account's details; changes to it take effect only through setDetails.
    Zevaz::cdm::CUserDetails details = manager.dataModel()->account().details();
    details.avatar = 0;
    manager.dataModel()->account().setDetails(details);
    // Lets requests posted by the login and by this change arrive first, so that the count below
    // is a firm starting point.
    ASSERT_TRUE(delivered());
    const std::size_t before = asks.ids().size();
    CUserInfoPanel& panel = openCard();
    EXPECT_TRUE(panel.avatar().images().hasCell(0, 0));
    // To show that nothing was asked, the test must first wait for everything posted so far;
    // otherwise a late request would slip past the count.
    ASSERT_TRUE(delivered());
    EXPECT_EQ(asks.ids().size(), before) << "no ask for avatar 0";

    details.avatar = 77;
    manager.dataModel()->account().setDetails(details);
    panel.updateAvatar(true);
    ASSERT_TRUE(delivered());
    const std::vector<std::uint32_t> all = asks.ids();
    // The listener only ever adds ids, so the part from `before` on holds just the new requests:
    // exactly one, for 77.
    EXPECT_EQ(std::vector<std::uint32_t>(all.begin() + before, all.end()),
              (std::vector<std::uint32_t>{77}))
        << "the account's avatar id, not the player's id";
    EXPECT_TRUE(panel.avatar().images().hasCell(0, 0)) << "the default until it arrives";
}

TEST_F(UserCardTest, OneChestKeyPopupAtATimeAndTheCardsButtonsGoToTheirWindows) {
    int avatarManagers = 0, cashiers = 0;
    // The actions capture local counters and are installed outside the card, so they are replaced
    // with empty ones at the end of the test. Left in place, they would refer to variables that no
    // longer exist.
    Zevaz::forms::CMainMenuActions actions;
    actions.changeAvatar = [&](Zevaz::gui::IZevazDialog&) { ++avatarManagers; };
    actions.openWebCashier = [&](Zevaz::gui::IZevazDialog&) { ++cashiers; };
    Zevaz::forms::setMainMenuActions(actions);
    CUserInfoPanel& panel = openCard();
    // The picture and the nick open the avatar manager for every level, also one that may not
    // change its avatar.
    using Level = Zevaz::CPlayerLevelInfo;
    // The level given to the store below must have the id of the player's own level, or its flags
    // would not apply to this player.
    const auto levelId =
        static_cast<std::uint32_t>(manager.dataModel()->account().details().playerLevel);
    // The first pass lacks the right to change the avatar and the second has only that right; both
    // must open the manager.
    for (const std::uint32_t flags : {Level::kAllowUseChat, Level::kAllowChangeAvatar}) {
        Level level;
        level.id = levelId;
        level.flags = flags;
        manager.dataModel()->accountQueries().setPlayerLevels({{levelId, level}});
        // Starts from zero in each pass, so 2 means one opening from the nick and one from the
        // picture.
        avatarManagers = 0;
        panel.onStaticClicked(&panel.nickLabel());
        panel.onStaticClicked(&panel.infoImage());
        EXPECT_EQ(avatarManagers, 2) << flags;
    }
    panel.onStaticClicked(&panel.levelText());  // the hand cursor only
    panel.onButtonClicked(&panel.cashierButton());
    // Still 2 from the last pass, so the click on the level text opened nothing.
    EXPECT_EQ(avatarManagers, 2);
    EXPECT_EQ(cashiers, 1);

    CStringUtf8 tip = "tip";
    // False means that no ordinary tooltip is to appear, since the popup takes its place. The
    // level text further down returns true and keeps its tooltip.
    EXPECT_FALSE(panel.onStaticToolTip(&panel.chestKeyLabel(), {}, tip));
    turn();
    Zevaz::gui::IZevazPanel* first = panel.chestKeyInfoPanel();
    ASSERT_NE(first, nullptr) << "resting on the key opens the popup";
    // The panel and dialog interfaces are separate types, so the pointer is cast before the two
    // are compared.
    EXPECT_EQ(panel.findZevazDialog("/chest_of_money_key_info_panel", false),
              dynamic_cast<Zevaz::gui::IZevazDialog*>(first))
        << "the card owns it";
    panel.onStaticClicked(&panel.chestKeyLabel());
    ASSERT_NE(panel.chestKeyInfoPanel(), nullptr);
    EXPECT_EQ(panel.onStaticToolTip(&panel.levelText(), {}, tip), true);

    // Escape closes it only with the focus inside it and no modifier held.
    panel.chestKeyInfoPanel()->panelForm().formWindow()->qtWidget()->setFocus();
    turn();
    EXPECT_FALSE(panel.onKeyPressed(0x01000000, 0x04000000)) << "with Control";
    // Where Qt reports no focused widget, for example without an active window, the Escape check
    // cannot hold, so it is made only if the focus was really granted.
    if (QApplication::focusWidget())
        EXPECT_TRUE(panel.onKeyPressed(0x01000000, 0));
    else
        panel.onStaticClicked(&panel.chestKeyLabel());

    // Closing itself, the popup tells the card, which forgets it.
    panel.showChestKeyInfo();
    auto* popup = dynamic_cast<Zevaz::forms::CInfoPanel*>(panel.chestKeyInfoPanel());
    ASSERT_NE(popup, nullptr);
    popup->onButtonClicked(&popup->closeButton());
    // The card may learn of the closing only when later events are handled, so the test waits for
    // it. The card must drop both its pointer and the entry in its dialog list.
    EXPECT_TRUE(processUntil([&] { return panel.chestKeyInfoPanel() == nullptr; }));
    EXPECT_TRUE(panel.dialogs().empty());
    Zevaz::forms::setMainMenuActions({});
}

TEST_F(UserCardTest, TheTableAccountPageShowsTheCardAboveItsControls) {
    Zevaz::gui::CGameOptionsHolder options;
    // A minimal table: it has a seat and no tournament, and gives null for the window and the
    // menu. Only the options are a real object.
    struct Host : Zevaz::forms::IPlayerAccountTableHost {
        Zevaz::scl::IWindow* tableWindow() override { return nullptr; }
        Zevaz::scl::CWidgetMenu* tableMenu() override { return nullptr; }
        Zevaz::gui::CGameOptionsHolder* tableOptions() override { return options; }
        bool isTournamentTable() const override { return false; }
        bool hasSeat() const override { return true; }
        bool isSittingOut() const override { return false; }
        Zevaz::gui::CGameOptionsHolder* options = nullptr;
    } host;
    // Set before the panel is built, because the panel may ask the host for its options from then
    // on.
    host.options = &options;
    manager.dataModel()->account().setAccountFlags(3, false, false);
    // Passing a host selects the table's account page; the lobby test below builds the same
    // controller without one and gets the lobby's page.
    Zevaz::forms::CPlayerAccountNavControllerPanel nav(accountLinks(manager), host);
    nav.setDeleteWhenFinished(false);
    nav.createTopLevel(nullptr);
    nav.show(true);
    turn();
    auto* page = dynamic_cast<Zevaz::forms::CPlayerAccountTablePanel*>(nav.topPanel());
    ASSERT_NE(page, nullptr);
    Zevaz::forms::IUserInfoPanel* shown = page->userInfoPanel();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(text(shown->nickLabel().window()), "alice");
    screenshot(nav.qtWidget(), "player_account_table_with_card.png");
}

TEST_F(UserCardTest, EachWindowKindMakesACardThatShowsThePlayer) {
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        // The caller owns what create returns, so it goes straight into a unique_ptr.
        std::unique_ptr<Zevaz::gui::IZevazPanel> made(
            Zevaz::forms::IUserInfoPanel::create(kind, cardLinks(manager), ""));
        ASSERT_NE(made, nullptr);
        Zevaz::forms::IUserInfoPanel* shown = Zevaz::forms::IUserInfoPanel::of(made.get());
        ASSERT_NE(shown, nullptr);
        // The way from panel to card and back must end at the same object.
        EXPECT_EQ(&shown->panel(), made.get());
        auto* dialog = dynamic_cast<Zevaz::gui::IZevazDialog*>(made.get());
        ASSERT_NE(dialog, nullptr);
        // No path given: the card of its own at the skin's root.
        EXPECT_EQ(dialog->getLayoutPath(), "/user-info-panel");
        // The unique_ptr frees the panel, so the form must not delete itself when it is closed at
        // the end of the pass.
        made->panelForm().setDeleteWhenFinished(false);
        made->panelForm().createTopLevel(nullptr);
        ASSERT_TRUE(made->panelForm().formWindow()->isCreated());
        turn();
        EXPECT_EQ(text(shown->nickLabel().window()), "alice");
        ASSERT_EQ(shown->moneyLabels().size(), 2u);
        if (kind == 0)
            screenshot(made->panelForm().formWindow()->qtWidget(), "user_card.png");
        made->panelForm().closeForm(0);
    }
    // A kind that is not known gives null and not some default card, so callers have to check the
    // result.
    EXPECT_EQ(Zevaz::forms::IUserInfoPanel::create(7, cardLinks(manager), ""), nullptr);
}

TEST_F(UserCardTest, TheLobbysAccountPageShowsTheCardTheVersionAndItsButtons) {
    int histories = 0;
    // The opener is set on the class, not on one page, and captures a local counter. It is cleared
    // at the end so that it does not outlive the counter.
    Zevaz::forms::CPlayerAccountPanel::setHandHistoryOpener(
        [&histories](Zevaz::gui::IZevazDialog&) { ++histories; });
    Zevaz::forms::CPlayerAccountNavControllerPanel nav(accountLinks(manager));
    nav.setDeleteWhenFinished(false);
    nav.createTopLevel(nullptr);
    nav.show(true);
    turn();
    auto* page = dynamic_cast<Zevaz::forms::CPlayerAccountPanel*>(nav.topPanel());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->userInfoPanel(), nullptr);
    // Looks for the version inside the text, so the words around it may change freely.
    EXPECT_NE(text(page->versionLabel().window()).find(Zevaz::cc::getShortVersion().c_str()),
              std::string::npos);
    // The caption follows the hand history setting; the test accepts either state, but the caption
    // must match it.
    EXPECT_EQ(text(page->handHistoryButton().window()),
              manager.dataModel()->handHistory().handHistoryEnabled() ? "Hand history"
                                                                      : "Save hand history");
    screenshot(nav.qtWidget(), "player_account_lobby.png");

    page->onButtonClicked(&page->handHistoryButton());
    turn();
    EXPECT_EQ(histories, 1);
    // No address configured: the page says so and opens nothing.
    page->onButtonClicked(&page->statisticsButton());
    turn();
    // The hand history button went through the opener, so no web window may have been recorded by
    // either click.
    EXPECT_TRUE(windows.web.empty());
    EXPECT_EQ(openMessageBoxes().size(), 1u);
    closeBoxes();
    Zevaz::forms::CPlayerAccountPanel::setHandHistoryOpener({});
}

// --- Before the manager has taken in the account of a login ---------------------------------

// The room accepts the login but keeps the player's account until the test pushes it.
class AccountPendingTest : public TournamentDialogsFixture {
protected:
    void SetUp() override {
        // Set before the base starts the room, so that the login is already answered without the
        // account.
        account.detailsWithLogin = false;
        TournamentDialogsFixture::SetUp();
        logIn();
    }
    void TearDown() override {
        // Both hold links to the manager and must be gone before the base takes it down.
        card.reset();
        wallet.reset();
        TournamentDialogsFixture::TearDown();
    }
    std::unique_ptr<CUserInfoPanel> card;
    std::unique_ptr<CWalletPanel> wallet;
};

TEST_F(AccountPendingTest, TheCardAndTheWalletShowTheMoneyOnlyOnceTheAccountIsTakenIn) {
    ASSERT_TRUE(manager.session().isLoggedIn());
    // The state under test: logged in, but the account not yet taken in. If it had already
    // arrived, the checks for hidden money would mean nothing.
    ASSERT_FALSE(manager.session().accountSeen());
    // Currencies arrive with the login, the account does not: a balance the room sent before
    // would show a figure the manager has not taken in.
    ASSERT_TRUE(processUntil(
        [&] { return manager.dataModel()->currencies().getCurrencyInfo('R').moneyType == 'R'; }));
    // Puts a balance into the model that neither window may show yet; without it an empty figure
    // would prove little.
    manager.dataModel()->account().setBalance('R', 777);

    // Checked as they are built: opening the wallet asks the room for the balance, whose
    // answer is an account update too.
    card = std::make_unique<CUserInfoPanel>(cardLinks(manager),
                                            "/player_account_table_panel/user-info-panel");
    card->setDeleteWhenFinished(false);
    card->createTopLevel(nullptr);
    ASSERT_FALSE(card->moneyLabels().empty());
    ASSERT_EQ(card->moneyLabels()[0]->moneyType, 'R');
    // Looks the label up again at each use instead of keeping a pointer across the account updates
    // below.
    const auto money = [&] { return card->moneyLabels()[0]->value.get(); };
    // The card is built but not shown at this point, so the check asks for the label's own hidden
    // state.
    EXPECT_TRUE(money()->window().isHidden());
    EXPECT_EQ(text(money()->window()), "");
    wallet = std::make_unique<CWalletPanel>(walletLinks(manager), nullptr, "/wallet_panel");
    wallet->setDeleteWhenFinished(false);
    wallet->createTopLevel(nullptr);
    EXPECT_TRUE(wallet->valueText('R', false).isEmpty());
    card->show(true);
    wallet->show(true);

    lobby.push(*userDetails());
    // Waits for both: the session must have marked the account as seen, and the model must hold
    // the pushed figures, recognised by the dollar balance.
    ASSERT_TRUE(processUntil([&] {
        return manager.session().accountSeen() &&
               manager.dataModel()->account().getBalance('f') == account.dollars;
    }));
    // Whichever of them took the account's notification first, the next refresh shows it.
    Zevaz::cdm::CNotification updated(Zevaz::cdm::ntAccountUpdated);
    card->onNotification(&updated);
    wallet->onNotification(&updated);
    EXPECT_TRUE(money()->window().isVisible());
    // Compared with what the model holds now and not with a fixed amount, because an answer to the
    // wallet's balance request may have changed it in the meantime.
    EXPECT_EQ(
        text(money()->window()),
        Zevaz::formatFunds(manager.dataModel()->account().getBalance('R'), 'R', true, true, false)
            .c_str());
    EXPECT_FALSE(wallet->valueText('R', false).isEmpty());
}

}  // namespace
}  // namespace vztest
