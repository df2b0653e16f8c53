// The register-for-tournament dialog: what an entry costs and how it is paid, the face it
// shows as the room's answers arrive, and the registration its opener sends.

#include "app/manager/GameOptions.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "dialogs/utils/InputChecks.h"
#include "dialogs_fixture.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/dialogs/RegisterForTournamentDialog.h"
#include "tournaments/dialogs/RegisterPrice.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::CGrantTicketInfo;
using Zevaz::CTournamentInfo;
using Zevaz::CTournamentInfoEx;
using Zevaz::forms::CRegisterForTournamentDialog;
using Zevaz::forms::ERegisterState;

// A tournament whose buy-in, fee and knockout are all in money 'R', so they add up until a test
// changes one of the types. Amounts are in hundredths: 9000 and 1000 make an entry of 100. The
// entry method is 'M' for money, 'T' for a ticket only, or 'B' for either. The markup in the name
// lets a test check that it is shown literally.
CTournamentInfoEx tournament(std::int32_t entryMethod, std::int64_t buyIn, std::int64_t fee) {
    CTournamentInfoEx t;
    t.id = 4711;
    t.name = "Sunday <b>Major</b>";
    t.MT = 'R';
    t.entryFeeMoneyType = 'R';
    t.bnty_MoneyType = 'R';
    t.TT = 'S';
    t.start = "2026-12-20 18:00:00";
    t.state = 'G';
    t.entryMethod = entryMethod;
    t.buyIn = buyIn;
    t.entryFee = fee;
    return t;
}

CGrantTicketInfo ticket(std::uint32_t id, const char* name, std::int64_t amount,
                        const char* expiry) {
    CGrantTicketInfo t;
    t.id = id;
    t.name = name;
    t.amount = amount;
    t.expirationDate = expiry;
    t.status = 'A';
    return t;
}

TEST(RegisterPrice, FeeAndKnockoutCountOnlyInTheTournamentsMoney) {
    // With a buy-in of 100, a fee of 10 and a knockout of 25, the parts in the tournament's money
    // are summed and then multiplied by the spins: (100 + 10) * 3 = 330. Zero spins count as one
    // entry. A part in other money is left out, not converted, and a ticket brings the total to 0
    // even with three spins.
    struct Case {
        const char* what;
        std::int32_t feeType;
        bool knockout;
        std::int32_t knockoutType;
        std::int32_t spins;
        std::int64_t total;
    } cases[] = {
        {"buy-in and fee", 'R', false, 'R', 0, 110},
        {"spin and go x3", 'R', false, 'R', 3, 330},
        {"knockout in the same money", 'R', true, 'R', 0, 135},
        {"fee in another money", 'f', false, 'R', 0, 100},
        {"knockout in another money", 'R', true, 'f', 0, 110},
        {"knockout off", 'R', false, 'R', 0, 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTournamentInfo t = tournament('M', 100, 10);
        t.entryFeeMoneyType = c.feeType;
        t.bnty_useKnockout = c.knockout;
        t.bnty_knockoutValue = 25;
        t.bnty_MoneyType = c.knockoutType;
        EXPECT_EQ(Zevaz::forms::totalPrice(t, {}, c.spins), c.total);
    }
    // A ticket pays: nothing to pay in money.
    EXPECT_EQ(Zevaz::forms::totalPrice(tournament('M', 100, 10), {ticket(1, "T", 5, "")}, 3), 0);
}

TEST(RegisterPrice, ConvertedFundsReplaceTheOwnBalance) {
    Zevaz::forms::CRegisterFundsDef funds;
    funds.balance = 5000;          // EUR 50.00
    funds.accountBalance = 15000;  // USD 150.00
    funds.accountPrecision = 2;
    funds.tournamentPrecision = 2;
    funds.rate.er = 80000;
    funds.rate.prec = 5;
    // The balance of 5000 is short of 10000, but without a rate the account's money cannot count.
    EXPECT_EQ(availableFunds(funds, 10000), 5000) << "no rate known: the own balance";
    funds.rateKnown = true;
    // The rate is er / 10^prec, here 80000 / 10^5 = 0.8, so 15000 becomes 12000. The own 5000 is
    // not added to it.
    EXPECT_EQ(availableFunds(funds, 10000), 12000) << "converted, not added";
    // A price equal to the balance is covered, so the rate is not used at all.
    EXPECT_EQ(availableFunds(funds, 5000), 5000) << "the own balance covers the price";
    // The result is scaled from the account's precision to the tournament's: 120.00 is 120 with no
    // decimals and 1200000 with four.
    funds.tournamentPrecision = 0;
    EXPECT_EQ(availableFunds(funds, 10000), 120);
    funds.tournamentPrecision = 4;
    EXPECT_EQ(availableFunds(funds, 10000), 1200000);
    // An unusable rate gives 0 and does not fall back to the own 5000.
    funds.rate.prec = 10;
    EXPECT_EQ(availableFunds(funds, 10000), 0) << "a rate precision above 9";
    // Back in range, so that the next 0 can only come from the size of the product.
    funds.rate.prec = 0;
    funds.rate.er = INT64_MAX;
    EXPECT_EQ(availableFunds(funds, 10000), 0) << "a result beyond 64 bits";
}

TEST(RegisterPrice, StateTable) {
    const auto required = tournament('T', 100, 10);
    const auto money = tournament('M', 100, 10);
    const auto both = tournament('B', 100, 10);
    const std::vector<CGrantTicketInfo> none;
    const std::vector<CGrantTicketInfo> one{ticket(7, "Pass", 110, "2027-01-01 00:00:00")};
    // The table holds references, so the tournaments and ticket lists are named locals that
    // outlive the loop.
    const struct {
        const char* what;
        const CTournamentInfo& t;
        const std::vector<CGrantTicketInfo>& tickets;
        std::int64_t available;
        // A ticket settles the matter before money does: it makes the price 0, and even no funds
        // are then enough. A 'T' tournament without one is refused however much money there is,
        // while 'B' without one is judged like 'M'. The price is 110, so 109 is short and 110 is
        // enough.
        ERegisterState state;
    } cases[] = {
        {"ticket required, none", required, none, 1000, ERegisterState::TicketRequired},
        {"ticket required, one", required, one, 0, ERegisterState::CanRegister},
        {"money short", money, none, 109, ERegisterState::NoMoney},
        {"money enough", money, none, 110, ERegisterState::CanRegister},
        {"ticket on a money tournament", money, one, 0, ERegisterState::CanRegister},
        {"both, money short", both, none, 0, ERegisterState::NoMoney},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Zevaz::forms::registerState(c.t, c.tickets, c.available,
                                              Zevaz::forms::totalPrice(c.t, c.tickets, 0)),
                  c.state);
    }
}

class RegisterDialogTest : public vztest::TournamentDialogsFixture {
protected:
    // The dialog shown (not modally) once the room's answers are in.
    std::unique_ptr<CRegisterForTournamentDialog> open(const CTournamentInfo& t,
                                                       const CGrantTicketInfo& given = {},
                                                       std::int32_t spins = 0) {
        // Counted before the dialog is made, because a test may open a second dialog after the
        // first has already left requests in the list; only a higher count proves that this dialog
        // has asked.
        const std::size_t ratesAsked = receivedOf(446).size();
        auto dialog = std::make_unique<CRegisterForTournamentDialog>(
            Zevaz::forms::tournamentRegistrationParts(manager.dataModel(),
                                                      manager.notificationPump()),
            manager.gameOptions(), t, given, spins);
        dialog->createTopLevel(nullptr);
        dialog->show(true);
        // The answers the dialog waits for: currencies, rates and the tournament's tickets.
        // Nothing is pending before the requests go out either, so the rates' request (every
        // dialog asks for them) must have reached the room first.
        EXPECT_TRUE(vztest::processUntil([&] {
            const auto* model = manager.dataModel();
            return receivedOf(446).size() > ratesAsked &&
                   !model->pendingRequests().isRequestPending(443, 1) &&
                   !model->pendingRequests().isRequestPending(446, 1) &&
                   !model->pendingRequests().isRequestPending(341, 1);
        }));
        // The wait above ends when the model has its answers. The dialog may learn of them later,
        // so tests that depend on rates or tickets wait again on the dialog's own fields.
        turn();
        return dialog;
    }
    // A control that does not exist or has no window reads as an empty text, so a comparison with
    // "" also holds for a line that was never created.
    static CStringUtf8 text(CRegisterForTournamentDialog& dialog, const char* name) {
        CStringUtf8 shown;
        if (Zevaz::scl::IStatic* control = dialog.staticAt(name))
            if (control->window().isCreated())
                control->window().getText(shown);
        return shown;
    }
    // Missing and uncreated controls count as hidden, so a false result does not prove that the
    // control exists.
    static bool visible(CRegisterForTournamentDialog& dialog, const char* name) {
        Zevaz::scl::IStatic* control = dialog.staticAt(name);
        return control && control->window().isCreated() && control->window().isVisible();
    }
};

TEST_F(RegisterDialogTest, ConversionPaysWhenTheOwnBalanceIsShort) {
    start();
    // EUR 50 of its own, USD 150 at 0.8: EUR 120 available for a EUR 100 entry.
    auto dialog = open(tournament('M', 9000, 1000));
    ASSERT_TRUE(dialog->isCreated());
    // The rates reach the dialog through the notification pump, after the reply is in.
    EXPECT_TRUE(vztest::processUntil([&] { return dialog->useCurrencyConversion; }));
    EXPECT_EQ(dialog->availableFunds(), 12000);
    // The rate converts from the account's dollars; its `cf` has to name that currency, whose code
    // the exchange-rate line shows.
    EXPECT_EQ(dialog->exchangeRate.cf, kDollarId);
    EXPECT_EQ(dialog->state(), ERegisterState::CanRegister);
    for (const char* line :
         {"/st-conversion-caption", "/st-exchange-rate-caption", "/st-exchange-rate"})
        EXPECT_TRUE(visible(*dialog, line)) << line;
    EXPECT_TRUE(vztest::contains(text(*dialog, "/st-exchange-rate"), "USD"));
    EXPECT_TRUE(vztest::contains(text(*dialog, "/st-available"), "120"));
    EXPECT_TRUE(vztest::contains(text(*dialog, "/st-price"), "100"));
    EXPECT_TRUE(dialog->registerButton().window().isEnabled());
    EXPECT_TRUE(dialog->fastRegistrationBox().window().isVisible());
    // The server's name shows as it stands.
    EXPECT_EQ(text(*dialog, "/st-tournament-name"), "Sunday <b>Major</b>");
    screenshot(dialog->qtWidget(), "register_for_tournament_conversion.png");

    // The own balance grows: the conversion is cleared and its lines go.
    manager.dataModel()->account().setBalance('R', 20000);
    // The notification is posted, not handled at once, hence the wait for the flag to clear. 20000
    // covers the price of 10000 on its own, so conversion is no longer needed.
    manager.dataModel()->postNotification(Zevaz::cdm::ntAccountUpdated);
    ASSERT_TRUE(vztest::processUntil([&] { return !dialog->useCurrencyConversion; }));
    EXPECT_FALSE(visible(*dialog, "/st-exchange-rate"));
    EXPECT_TRUE(vztest::contains(text(*dialog, "/st-available"), "200"));
    // The window goes explicitly, before the unique_ptr frees the dialog object.
    dialog->destroyWindow();
}

TEST_F(RegisterDialogTest, NoMoneyShowsTheCashierLinkAndTheOwnBalance) {
    account.accountCurrency = kEuroId;  // no conversion possible
    start();
    auto t = tournament('M', 9000, 1000);
    t.entryFeeMoneyType = 'f';  // shown on its own line, not added
    // Replaces the 9000 above. The fee is in other money, so the total is 6000 against a balance
    // of 5000: short by the buy-in alone.
    t.buyIn = 6000;
    auto dialog = open(t);
    EXPECT_FALSE(dialog->useCurrencyConversion);
    EXPECT_EQ(dialog->totalPrice(), 6000);
    EXPECT_EQ(dialog->state(), ERegisterState::NoMoney);
    EXPECT_TRUE(visible(*dialog, "/st-no-money"));
    EXPECT_TRUE(dialog->cashierLink().linkWindow().isVisible());
    // In this state the balance stands on a line of its own, not on the "/st-available" line that
    // the paying states use.
    EXPECT_TRUE(vztest::contains(text(*dialog, "/st-available-no-money"), "50"));
    EXPECT_FALSE(dialog->fastRegistrationBox().window().isVisible());
    EXPECT_FALSE(dialog->registerButton().window().isEnabled());
    dialog->destroyWindow();
}

// A sit-and-go's line names it as the lists do: "Sit&Go", not "SitGo" (the label draws a lone
// ampersand as a mnemonic); a scheduled tournament's line gives its start.
TEST_F(RegisterDialogTest, TheTournamentsLineNamesASitAndGoAsTheListsDo) {
    start();
    auto sitAndGo = tournament('M', 1000, 100);
    sitAndGo.TT = 'G';
    auto dialog = open(sitAndGo);
    // The raw text has to carry the ampersand in the form the label needs to draw it; stripping
    // the mnemonics gives back what the user reads.
    EXPECT_STREQ(Zevaz::utils::stripMnemonicText(text(*dialog, "/st-tournament-info")).c_str(),
                 "Tournament #4711, Sit&Go");
    // The assignment that follows opens the second dialog before it frees the first, so the first
    // window is closed here to keep the two from being open together.
    dialog->destroyWindow();
    dialog = open(tournament('M', 1000, 100));
    EXPECT_TRUE(vztest::contains(text(*dialog, "/st-tournament-info"), "Tournament #4711, "));
    EXPECT_FALSE(vztest::contains(text(*dialog, "/st-tournament-info"), "Sit"));
    dialog->destroyWindow();
}

// The name line shows an ampersand of the name as it stands: the spin-and-go registration's
// "Spin & Go" and a room's tournament name with one, not "Spin _Go" with the mnemonic's line.
TEST_F(RegisterDialogTest, TheNameLineShowsTheNamesAmpersand) {
    start();
    auto named = tournament('M', 1000, 100);
    named.name = "Night & Day";
    // Any spins above zero replace the tournament's own name with "Spin & Go"; with zero spins the
    // name is kept. Both ways the ampersand must survive.
    const struct {
        CTournamentInfoEx tournament;
        std::int32_t spins;
        const char* shown;
    } cases[] = {{tournament('M', 190, 10), 2, "Spin & Go"}, {named, 0, "Night & Day"}};
    for (const auto& each : cases) {
        auto dialog = open(each.tournament, {}, each.spins);
        EXPECT_STREQ(Zevaz::utils::stripMnemonicText(text(*dialog, "/st-tournament-name")).c_str(),
                     each.shown);
        dialog->destroyWindow();
    }
}

TEST_F(RegisterDialogTest, TicketListDecidesATicketTournament) {
    // The room's tickets for the tournament: the cheaper one pays.
    std::vector<CGrantTicketInfo> offered{ticket(21, "Gold pass", 500, "2027-01-01 00:00:00"),
                                          ticket(22, "Bronze pass", 100, "2027-03-01 00:00:00"),
                                          ticket(23, "Bronze early", 100, "2027-02-01 00:00:00")};
    // Installed before start() and the first dialog, so the room's first answer already comes from
    // here. `offered` is captured by reference: whatever the list holds when a request arrives is
    // what the room sends.
    const vztest::CScopedHandler answering(
        lobby, 341,
        [&offered](vztest::CTestRoom& room, vztest::CTestRoom::Session session,
                   const Zevaz::CMessage& request) {
            auto reply = vztest::CTestRoom::make(342);
            namespace k = Zevaz::keys::GrantTicketListForTournamentResponse;
            // Ties the reply to its request. open() waits until request 341 is no longer pending,
            // which needs a reply that can be matched.
            reply->set(k::srcMsgId, request.id());
            for (const auto& t : offered)
                reply->holder(k::items).add(t);
            room.send(session, *reply);
        });
    start();
    auto dialog = open(tournament('T', 9000, 1000));
    // The reply may still be on its way from the model's queue to the dialog.
    ASSERT_TRUE(vztest::processUntil([&] { return dialog->tickets.size() == 3u; }));
    // Sorted by amount and then by expiry: 23 and 22 both cost 100 and 23 expires first, while 21
    // costs 500 and comes last. The front ticket is the one that pays.
    EXPECT_EQ(dialog->tickets.front().id, 23u);
    EXPECT_EQ(dialog->tickets.back().id, 21u);
    EXPECT_EQ(dialog->totalPrice(), 0);
    // With tickets this line shows how many there are, not an amount of money.
    EXPECT_EQ(text(*dialog, "/st-available"), "3");
    EXPECT_EQ(text(*dialog, "/st-ticket-price"), "Bronze early\n");
    EXPECT_EQ(text(*dialog, "/st-buy-in"), "");
    EXPECT_TRUE(dialog->registerButton().window().isEnabled());
    dialog->destroyWindow();

    // The handler sees the emptied list, so the second dialog gets an answer without tickets and
    // has to refuse the entry.
    offered.clear();
    dialog = open(tournament('T', 9000, 1000));
    EXPECT_TRUE(dialog->tickets.empty());
    EXPECT_TRUE(visible(*dialog, "/st-ticket-required"));
    EXPECT_FALSE(dialog->fastRegistrationBox().window().isVisible());
    EXPECT_FALSE(dialog->registerButton().window().isEnabled());
    dialog->destroyWindow();
}

TEST_F(RegisterDialogTest, SpinAndGoPriceAndNoTicketRequest) {
    // Raised before start(), well above the price, so that the balance plays no part in this test.
    account.euros = 100000;
    start();
    auto dialog = open(tournament('M', 100, 10), {}, 3);
    EXPECT_EQ(dialog->totalPrice(), 330);
    CStringUtf8 caption;
    dialog->getText(caption);
    EXPECT_EQ(caption, dialog->getString("dlg.register-for-tournament.spin-and-go-caption"));
    // Tickets are not asked for when there are spins. The wait in open() still ends, since a
    // request that was never sent is not pending.
    EXPECT_TRUE(receivedOf(341).empty());
    // Three spins multiply the price, but the dialog still counts a single entry.
    EXPECT_EQ(dialog->entryCount, 1);
    dialog->destroyWindow();
}

TEST_F(RegisterDialogTest, ConfirmedRegistrationReachesTheRoom) {
    start();
    const auto t = tournament('M', 9000, 1000);
    const CGrantTicketInfo given = ticket(31, "Pass", 10000, "2027-01-01 00:00:00");
    int result = -1;
    CRegisterForTournamentDialog dialog(
        Zevaz::forms::tournamentRegistrationParts(manager.dataModel(), manager.notificationPump()),
        manager.gameOptions(), t, given, 0);
    // The dialog is a local object, and its fields are read after the modal loop has ended, so it
    // must not delete itself.
    dialog.setDeleteWhenFinished(false);
    // doModal() blocks until the dialog closes, so the clicks have to be queued beforehand and run
    // inside its loop. The button is enabled only once the dialog can register, hence the wait.
    later([&] {
        EXPECT_TRUE(
            vztest::processUntil([&] { return dialog.registerButton().window().isEnabled(); }));
        // Ticked before the click, because the click ends the dialog, and the choice is then
        // expected both in the dialog and in the game options.
        dialog.fastRegistrationBox().setChecked(true, true);
        dialog.registerButton().click();
    });
    result = dialog.doModal(nullptr, false);
    ASSERT_EQ(result, 1);
    EXPECT_TRUE(dialog.fastRegistration());
    EXPECT_TRUE(manager.gameOptions().isFastTournamentRegistration());
    // The request is sent here by the opener, from the state the closed dialog still holds.
    Zevaz::forms::registerAsConfirmed(manager.tournaments(), dialog, t, nullptr);
    ASSERT_TRUE(vztest::processUntil([&] { return !receivedOf(45).empty(); }));
    const auto sent = receivedOf(45);
    // The wait ends at the first message; this makes sure that one confirmation registers once.
    ASSERT_EQ(sent.size(), 1u);
    namespace k = Zevaz::keys::RegisterInTournament;
    EXPECT_EQ(sent[0].message->get(k::tournamentId), 4711u);
    EXPECT_EQ(sent[0].message->get(k::playerEntryIdx), 0u);
    // The ticket passed to the dialog travels by its id, and since it pays for the entry, no
    // conversion is requested.
    EXPECT_EQ(sent[0].message->get(k::grantTicketId), 31u);
    EXPECT_FALSE(sent[0].message->get(k::useCurrencyConversion));
}

}  // namespace
