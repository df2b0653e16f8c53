// The lobby's spin-and-go registration panel: its rules as tables, then the panel laid out
// from the base skin and registering against a test room.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../app/app_test_support.h"
#include "app/manager/AppSession.h"
#include "app/manager/GameOptions.h"
#include "config/MiniConfig.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/session/SessionRequests.h"
#include "lobby/filters/Filters.h"
#include "lobby/mainlobby/MainLobby.h"
#include "lobby/spingo/SpinAndGoMainPanel.h"
#include "lobby/spingo/SpinAndGoPanel.h"
#include "lobby_parts.h"
#include "lobby_test_support.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/MessageBoxes.h"

namespace {

using kel::base::CStringUtf8;
using vztest::CTestRoom;
using Zevaz::forms::CSpinAndGoPanel;
namespace keys = Zevaz::keys;

// The room's received messages of this type are counted to see how many tournaments the panel
// asked about after a registration.
constexpr int kTournamentInfoRequest = 48;  // GetLobbyTournamentInfo

// The text is copied into a std::string before the local buffer that getText fills goes out of
// scope.
std::string textOf(const Zevaz::scl::IWindow& window) {
    CStringUtf8 out;
    window.getText(out);
    return out.c_str();
}

// The row comes first and the total second, both counted from 1, whereas the panel's row() counts
// from 0.
TEST(SpinAndGoRules, RowSuffixNamesTheRowAndTheCount) {
    EXPECT_EQ(vztest::str(Zevaz::forms::spinRowSuffix(1, 1)), "_1_out_of_1");
    EXPECT_EQ(vztest::str(Zevaz::forms::spinRowSuffix(2, 3)), "_2_out_of_3");
    EXPECT_EQ(vztest::str(Zevaz::forms::spinRowSuffix(12, 12)), "_12_out_of_12");
}

// Zero goes up to 1, but a negative number lands on 5, the same end as one that is too large. The
// rewrite is the text to put back into the edit, and it is empty when the typed count may stand.
TEST(SpinAndGoRules, GamesCountIsBroughtIntoOneToFive) {
    struct Case {
        std::int32_t typed;
        std::int32_t count;
        const char* rewrite;
    };
    for (const Case& c : {Case{0, 1, "1"}, Case{1, 1, ""}, Case{3, 3, ""}, Case{5, 5, ""},
                          Case{6, 5, "5"}, Case{-1, 5, "5"}, Case{2147483647, 5, "5"}}) {
        const Zevaz::forms::CGamesCount games = Zevaz::forms::clampGamesCount(c.typed);
        EXPECT_EQ(games.count, c.count) << c.typed;
        EXPECT_EQ(vztest::str(games.rewrite), c.rewrite) << c.typed;
    }
}

TEST(SpinAndGoRules, TopPrizeIsTheEntryTimesTheLargestMultiplierIn64Bits) {
    // Each item is the buy-in, the entry fee and the largest multiplier. The first gives (100 + 7)
    // * 10 = 1070. The second gives 3000000000 * 3000000000 = 9 * 10^18, which still fits below
    // the 64-bit limit of about 9.22 * 10^18.
    const std::vector<Zevaz::CSpinPrizeItem> items{{100, 7, 10}, {3000000000LL, 0, 3000000000u}};
    const auto rows = Zevaz::forms::spinRowAmounts(items);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].topPrize, 1070);
    EXPECT_EQ(rows[1].topPrize, 9000000000000000000LL);  // no 32-bit wrap
}

// The table's amounts are the server's: an entry or top prize past the 64-bit range shows as the
// range's end, never as a wrapped (or undefined) amount.
TEST(SpinAndGoRules, HugeEntriesAndPrizesStopAtTheRangesEnd) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    // Each row passes the range at another step. The first overflows in buy-in plus fee. The
    // second sums to kMax - 1, which fits, and overflows when multiplied by 3. The third falls
    // below the minimum in the sum and has to stay there when doubled. The fourth has no fee, and
    // 4 * 10^18 times 3 is past the maximum.
    const std::vector<Zevaz::CSpinPrizeItem> items{
        {kMax, 1, 1}, {kMax / 2, kMax / 2, 3}, {kMin, -1, 2}, {4000000000000000000LL, 0, 3}};
    const auto rows = Zevaz::forms::spinRowAmounts(items);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].topPrize, kMax) << "the sum";
    EXPECT_EQ(rows[1].topPrize, kMax) << "the product";
    EXPECT_EQ(rows[2].topPrize, kMin);
    EXPECT_EQ(rows[3].topPrize, kMax);
}

// The caption and words of the one box shown, answered OK; empty when none comes, a count when
// more than one stands.
std::string answerShownBox() {
    std::vector<QMessageBox*> boxes;
    // The condition stores the boxes it finds, so the list that ended the wait is the one used
    // below. The wait runs the event loop for up to three seconds, as a box comes only after the
    // room's reply has been handled.
    if (!vztest::processUntil([&] { return !(boxes = vztest::openMessageBoxes()).empty(); }, 3000))
        return {};
    if (boxes.size() != 1)
        return std::to_string(boxes.size()) + " boxes";
    // The words are copied before done() closes the box, because a box set to delete itself on
    // closing could be gone afterwards.
    const std::string told =
        boxes[0]->windowTitle().toStdString() + ": " + boxes[0]->text().toStdString();
    boxes[0]->done(QMessageBox::Ok);
    return told;
}

// The panel with the boxes that would run a loop of their own recorded: there are to be none.
class TestSpinPanel : public CSpinAndGoPanel {
public:
    using CSpinAndGoPanel::CSpinAndGoPanel;
    // It returns 1 at once and leaves the bool reference as it was, so a call that would have
    // blocked lets the test run on and is found in the list afterwards.
    int messageBox(int, const CStringUtf8& text, const CStringUtf8& caption, bool, bool,
                   const CStringUtf8&, bool&) override {
        blocking.push_back(std::string(caption.c_str()) + ": " + text.c_str());
        return 1;
    }
    std::vector<std::string> blocking;
};

// The windows of the manager with the registration's confirmation answered as told.
class ConfirmingWindows : public vztest::RecordingWindows {
public:
    // With holdAnswer off the answer is given inside this call, so the registration goes on before
    // the button's handler returns. With it on, the callback is moved to held and this returns
    // with the question still open.
    void confirmSpinRegistration(const Zevaz::CTournamentInfoEx& tournament, std::int32_t count,
                                 Zevaz::gui::IZevazDialog*,
                                 std::function<void(bool)> answered) override {
        // The count is the one known when the question is put. The count sent may differ, since
        // the panel reads it again at the answer.
        confirmations.push_back({tournament.buyIn, tournament.entryFee, count});
        if (holdAnswer)
            held = std::move(answered);
        else
            answered(confirmAnswer == 1);
    }
    struct Confirmation {
        std::int64_t buyIn;
        std::int64_t entryFee;
        std::int32_t count;
    };
    std::vector<Confirmation> confirmations;
    // 1 confirms; another value, such as the 0 used below, cancels.
    int confirmAnswer = 1;
    // Kept for the test to give later, as the player answers a dialog that stands meanwhile.
    bool holdAnswer = false;
    // A test moves the callback out before calling it. The next held confirmation overwrites what
    // is here.
    std::function<void(bool)> held;
};

// Runs the client against a test room, with the panel laid out inside a real main lobby. Tests
// start logged out, call login() where a registration is to go through, set answer to choose the
// room's reply, then press the panel's controls by calling its handlers directly. What the room
// received, what the windows recorded and the boxes on screen are the evidence.
class SpinAndGoPanelRoomTest : public ::testing::Test {
protected:
    // What the room answers to a registration.
    enum class Answer { kTwoTournaments, kNone, kRefused, kSilent, kTooMany };

    // The handlers are set before startApp, so that the client's first messages already meet them.
    // The panel is built once the client is configured, as its rows come from the prize table in
    // that configuration.
    void SetUp() override {
        room.setHandler(Zevaz::cdm::mtClientVersion, [](CTestRoom& r, CTestRoom::Session session,
                                                        const Zevaz::CMessage&) {
            auto configure = CTestRoom::make(7);  // ConfigureClient
            configure->set(keys::ConfigureClient::convertersXML,
                           vztest::emptyConvertersXml().c_str());
            // Buy-in plus fee makes levels of 100, 500 and 2000, with top prizes of 100000, 500000
            // and 4000000. The tests below count on these numbers and on their order.
            configure->set(keys::ConfigureClient::miniConfigXML,
                           "<mini-config><custom-options/><rate-table/><spin-prize-table>"
                           "<spin-prize-item buyin='95' entryfee='5' max-multiplier='1000'/>"
                           "<spin-prize-item buyin='475' entryfee='25' max-multiplier='1000'/>"
                           "<spin-prize-item buyin='1900' entryfee='100' max-multiplier='2000'/>"
                           "</spin-prize-table></mini-config>");
            configure->set(keys::ConfigureClient::serverUTCTime, Zevaz::utcNowAsString());
            r.send(session, *configure);
        });
        room.setHandler(Zevaz::cdm::mtLogin,
                        [](CTestRoom& r, CTestRoom::Session session, const Zevaz::CMessage& login) {
                            vztest::acceptLogin(r, session, login);
                        });
        room.setHandler(
            CSpinAndGoPanel::kRegisterRequest,
            [this](CTestRoom& r, CTestRoom::Session session, const Zevaz::CMessage& request) {
                // Without a reply the request stays outstanding, which is how a test sees the
                // panel while it waits.
                if (answer == Answer::kSilent)
                    return;
                auto reply = CTestRoom::make(CSpinAndGoPanel::kRegisterReply);
                // The reply carries the id of the request it answers.
                reply->uintHolder("srcMsgId").set(request.id());
                namespace k = keys::RegisterInSpinTournamentsResponse;
                // Just kRefused is a failure. kNone is a success with an empty list of
                // tournaments, which the panel has to tell apart from a refusal.
                reply->set(k::success, answer != Answer::kRefused);
                // The markup is there so that a test can see the refusal's text reach the box
                // unchanged.
                reply->set(k::text, "<b>No seats</b> left");
                if (answer == Answer::kTwoTournaments)
                    for (unsigned id : {17u, 23u})
                        reply->holder(k::tournamentIdxs).add(id);
                // A room naming the same tournament twice and more than the games asked.
                if (answer == Answer::kTooMany)
                    for (unsigned id : {31u, 31u, 32u, 33u, 34u, 35u, 36u, 37u})
                        reply->holder(k::tournamentIdxs).add(id);
                r.send(session, *reply);
            });
        // The filter is shared by the whole process, so it is set here rather than taken as
        // another test may have left it. The registrations below expect real money, 'R'.
        Zevaz::utils::TTFilterSpinAndGoTournaments::instance()->useMoneyType = false;
        ASSERT_TRUE(manager.startApp(false, true));
        manager.notificationPump()->resume();
        ASSERT_TRUE(vztest::processUntil([&] { return manager.dataModel()->isConfigured(); }));
        // The main lobby hosts the panel where the skin places it.
        host = std::make_unique<Zevaz::forms::CMainLobby>(manager);
        host->createTopLevel(nullptr);
        host->show(true);
        // The callback counts the registrations the panel takes as accepted, so a test can tell an
        // acceptance from a refusal without reading the box.
        panel = new TestSpinPanel(vztest::spinAndGoParts(manager), [this] { ++callbacks; });
        // The fixture keeps the pointer and deletes the panel itself, so the panel must not delete
        // itself when it finishes.
        panel->setDeleteWhenFinished(false);
        host->getResLoader().createPanel(host.get(), -1, 0, panel);
        panel->show(true);
    }
    // The panel goes before the host it was created in, and both go before the application they
    // use is stopped.
    void TearDown() override {
        Zevaz::gui::IZevazPanel* doomed = panel;
        // Null when the test has already deleted the panel, as the one about the late answer does.
        if (doomed)
            Zevaz::gui::CWidgetZevazDialog::deletePanel(doomed);
        host.reset();
        windows.closeAll();
        manager.stopApp();
    }
    // Returns once the session is logged in, so a press on the register button right after it
    // meets a logged-in player.
    void login() {
        manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                            manager.requester());
        ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    }
    // The count is of all registrations since the room started, not of new ones. After a second
    // press a test asks for 2 and looks at index 1.
    std::vector<CTestRoom::CReceived> registrations(std::size_t count) {
        return room.waitForType(CSpinAndGoPanel::kRegisterRequest, count,
                                std::chrono::milliseconds(3000));
    }
    // The condition is never true, so this runs events for the whole 100 ms. It gives posted work
    // time to finish where there is no state to wait for.
    void settle() {
        vztest::processUntil([] { return false; }, 100);
    }
    // Reads the edit itself rather than numberOfGames(), which may rewrite the text it reads.
    std::string editText() {
        CStringUtf8 out;
        panel->gamesEdit().window().getText(out);
        return out.c_str();
    }
    // Puts the text in as it is, out of range or empty, leaving it to the panel to correct when it
    // next reads the count.
    void setGames(const char* text) { panel->gamesEdit().window().setText(text); }

    // The room's handler reads this at each registration, so a test can change it between two
    // presses. It has to be set before the press it is meant for.
    std::atomic<Answer> answer{Answer::kTwoTournaments};
    // The order of these members matters: the installation takes the room's port, and the manager
    // takes the windows and the installation's folders. Destruction runs in reverse, so the
    // manager goes while the things it was given still exist.
    CTestRoom room;
    vztest::Installation installation{room.port(), true};
    ConfirmingWindows windows;
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
    std::unique_ptr<Zevaz::forms::CMainLobby> host;
    // Deleted by TearDown. A test that deletes the panel earlier must set this to null, or it
    // would be deleted twice.
    TestSpinPanel* panel = nullptr;
    int callbacks = 0;
};

TEST_F(SpinAndGoPanelRoomTest, RowsComeFromTheSpinPrizeTableWithTheFirstChecked) {
    settle();
    ASSERT_EQ(panel->rowCount(), 3u);
    EXPECT_TRUE(panel->row(0).check()->isChecked());
    EXPECT_FALSE(panel->row(1).check()->isChecked());
    EXPECT_EQ(panel->row(2).check()->control().controlWindow()->controlId(), 10013);
    // The third row shows 1900 + 100 = 2000 as its price, and 2000 * 2000 = 4000000 as its prize.
    EXPECT_EQ(textOf(panel->row(2).buyIn().window()),
              vztest::str(Zevaz::formatFunds(2000, 'R', true, true, false)));
    EXPECT_EQ(textOf(panel->row(2).prize().window()),
              vztest::str(Zevaz::formatFunds(4000000, 'R', true, true, false)));
    // The selection keeps the buy-in and the fee apart, although the row shows their sum.
    EXPECT_EQ(panel->selectedBuyIn(), 95);
    EXPECT_EQ(panel->selectedEntryFee(), 5);

    // A press on a row's prize checks that row alone.
    panel->onStaticClicked(&panel->row(1).prize());
    EXPECT_TRUE(panel->row(1).check()->isChecked());
    EXPECT_FALSE(panel->row(0).check()->isChecked());
    EXPECT_EQ(panel->selectedBuyIn(), 475);

    // The panel in the lobby's place, with three rows.
    const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
    // QImage::save does not create folders, so the folder has to exist before the image is
    // written.
    QDir().mkpath(dir);
    settle();
    EXPECT_TRUE(host->qtWidget()->grab().toImage().save(dir + "/spin_and_go_panel.png"));

    // A new configuration reaches the list at the next ready.
    manager.dataModel()->clientConfig().loadText(
        "<mini-config><custom-options/><rate-table/><spin-prize-table>"
        "<spin-prize-item buyin='10' entryfee='1' max-multiplier='5'/>"
        "</spin-prize-table></mini-config>");
    manager.dataModel()->postNotification(Zevaz::cdm::ntReady);
    // The notification is posted, not handled at once, so the test waits for the rebuilt list.
    ASSERT_TRUE(vztest::processUntil([&] { return panel->rowCount() == 1; }));
    // The second row was checked before the rebuild. The new list starts again with its first row.
    EXPECT_TRUE(panel->row(0).check()->isChecked());
    EXPECT_EQ(panel->selectedBuyIn(), 10);
}

// A row whose buy-in and fee sum past the 64-bit range shows, and registers for, the range's
// end.
TEST_F(SpinAndGoPanelRoomTest, AHugeRowShowsAndRegistersTheRangesEnd) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    login();
    manager.dataModel()->clientConfig().loadText(
        "<mini-config><custom-options/><rate-table/><spin-prize-table>"
        "<spin-prize-item buyin='9223372036854775807' entryfee='5' max-multiplier='2'/>"
        "</spin-prize-table></mini-config>");
    manager.dataModel()->postNotification(Zevaz::cdm::ntReady);
    // The buy-in is checked along with the row count, so that the wait ends with the new row
    // selected and not just with a list of the right length.
    ASSERT_TRUE(vztest::processUntil(
        [&] { return panel->rowCount() == 1 && panel->selectedBuyIn() == kMax; }));
    // One text serves both columns: the price is capped at the sum, and the prize, twice that, is
    // capped again.
    const std::string most = vztest::str(Zevaz::formatFunds(kMax, 'R', true, true, false));
    EXPECT_EQ(textOf(panel->row(0).buyIn().window()), most);
    EXPECT_EQ(textOf(panel->row(0).prize().window()), most);
    panel->onButtonClicked(&panel->registerButton());
    const auto sent = registrations(1);
    ASSERT_EQ(sent.size(), 1u);
    // Both ends of the requested range are the row's whole price, so they show the cap as well.
    EXPECT_EQ(sent[0].message->get(keys::RegisterInSpinTournamentsRequest::buyInFrom), kMax);
    EXPECT_EQ(sent[0].message->get(keys::RegisterInSpinTournamentsRequest::buyInTo), kMax);
}

TEST_F(SpinAndGoPanelRoomTest, StepButtonsStayWithinOneToFive) {
    settle();
    EXPECT_EQ(editText(), "1");
    EXPECT_FALSE(panel->fewerGamesButton().window().isEnabled());
    EXPECT_TRUE(panel->moreGamesButton().window().isEnabled());
    // Six presses from 1 are two more than needed to reach 5. The handler is called directly, past
    // the button's disabled state, so this shows that the handler keeps the limit too.
    for (int i = 0; i < 6; ++i)
        panel->onButtonClicked(&panel->moreGamesButton());
    EXPECT_EQ(editText(), "5");
    EXPECT_FALSE(panel->moreGamesButton().window().isEnabled());
    EXPECT_TRUE(panel->fewerGamesButton().window().isEnabled());
    panel->onButtonClicked(&panel->fewerGamesButton());
    EXPECT_EQ(editText(), "4");

    // An empty edit becomes 1 on a step and does not step.
    setGames("");
    panel->onButtonClicked(&panel->moreGamesButton());
    EXPECT_EQ(editText(), "1");

    // The count a registration uses: empty, 0 and too many are brought into range.
    struct Case {
        const char* typed;
        std::int32_t games;
        const char* shown;
    };
    for (const Case& c : {Case{"", 1, "1"}, Case{"0", 1, "1"}, Case{"3", 3, "3"}, Case{"6", 5, "5"},
                          Case{"-2", 5, "5"}}) {
        // numberOfGames() both returns the corrected count and writes it back, so the edit is read
        // after it. "-2" gives 5, just as a negative number does in clampGamesCount.
        setGames(c.typed);
        EXPECT_EQ(panel->numberOfGames(), c.games) << c.typed;
        EXPECT_EQ(editText(), c.shown) << c.typed;
    }
}

// The caption of the games count reads on one line with its box and step buttons: its words'
// middle at the box's middle. They stood at the top of a caption as high as the box, above
// the count.
TEST_F(SpinAndGoPanelRoomTest, TheGamesCountCaptionStandsOnTheLineOfItsBox) {
    settle();
    QWidget* caption = panel->gamesCaption().window().qtWidget();
    QWidget* box = panel->gamesEdit().window().qtWidget();
    ASSERT_TRUE(caption && box && caption->isVisible());
    const QImage drawn = caption->grab().toImage();
    // The top right corner is taken as the background colour, so the caption's words must not
    // reach that pixel.
    const QRgb ground = drawn.pixel(drawn.width() - 1, 0);
    // The bounds start crossed over. If no pixel differs from the background, bottom stays at -1
    // and the check after the loop fails, instead of a middle being worked out from nothing.
    int top = drawn.height();
    int bottom = -1;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != ground) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(bottom, top) << "the caption is drawn";
    // Caption and box are measured in the host's coordinates, as they need not share a parent.
    // Dividing by 2.0 keeps the half pixel.
    const double wordsMiddle =
        caption->mapTo(host->qtWidget(), QPoint()).y() + (top + bottom) / 2.0;
    // The rows run from 0 to height - 1, so a box 20 high has its middle at 9.5, counted the same
    // way as the words' middle.
    const double boxMiddle = box->mapTo(host->qtWidget(), QPoint()).y() + (box->height() - 1) / 2.0;
    EXPECT_NEAR(wordsMiddle, boxMiddle, 3.0);
}

TEST_F(SpinAndGoPanelRoomTest, RegisteringSendsTheChosenLevelAndCountAndShowsTheOutcome) {
    login();
    settle();
    // One game at the first level, confirmed.
    panel->onButtonClicked(&panel->registerButton());
    auto sent = registrations(1);
    ASSERT_EQ(sent.size(), 1u);
    {
        const Zevaz::CMessage& m = *sent[0].message;
        namespace k = keys::RegisterInSpinTournamentsRequest;
        // The request gives the level as a range with equal ends, 95 + 5 = 100, while the
        // confirmation below gets the two parts separately.
        EXPECT_EQ(m.get(k::buyInFrom), 100);
        EXPECT_EQ(m.get(k::buyInTo), 100);
        EXPECT_EQ(m.get(k::numberOfTournaments), 1u);
        EXPECT_EQ(m.get(k::moneyType), 'R');
    }
    ASSERT_EQ(windows.confirmations.size(), 1u);
    EXPECT_EQ(windows.confirmations[0].buyIn, 95);
    EXPECT_EQ(windows.confirmations[0].entryFee, 5);
    std::string told = answerShownBox();
    // Searching backwards from position 0 finds a match just at the start, so this checks that the
    // caption begins with the word.
    EXPECT_EQ(told.rfind("Spin", 0), 0u) << told;
    EXPECT_NE(told.find('2'), std::string::npos) << "two tournaments: " << told;
    EXPECT_EQ(callbacks, 1);
    // The inner wait is zero, so the room is merely polled while processUntil keeps the client's
    // events running. A longer wait there would hold up the very client that has to send the
    // requests.
    ASSERT_TRUE(vztest::processUntil([&] {
        return room.waitForType(kTournamentInfoRequest, 2, std::chrono::milliseconds(0)).size() ==
               2;
    })) << "the information of both tournaments is asked";

    // Five games at the third level.
    panel->onStaticClicked(&panel->row(2).buyIn());
    setGames("5");
    answer = Answer::kNone;
    panel->onButtonClicked(&panel->registerButton());
    sent = registrations(2);
    ASSERT_EQ(sent.size(), 2u);
    // The third row's 1900 + 100, sent at index 1 because the first registration is still in the
    // room's record.
    EXPECT_EQ(sent[1].message->get(keys::RegisterInSpinTournamentsRequest::buyInFrom), 2000);
    EXPECT_EQ(sent[1].message->get(keys::RegisterInSpinTournamentsRequest::numberOfTournaments),
              5u);
    told = answerShownBox();
    EXPECT_NE(told.find("no tournament"), std::string::npos) << told;
    EXPECT_EQ(callbacks, 2) << "an empty list still counts as accepted";

    // A refusal shows the server's text as it is and does not call back.
    answer = Answer::kRefused;
    panel->onButtonClicked(&panel->registerButton());
    told = answerShownBox();
    EXPECT_NE(told.find("<b>No seats</b> left"), std::string::npos) << told;
    EXPECT_EQ(callbacks, 2);
    EXPECT_TRUE(panel->blocking.empty()) << "no box with a loop of its own";

    // Cancelled confirmation: nothing is sent.
    windows.confirmAnswer = 0;
    panel->onButtonClicked(&panel->registerButton());
    settle();
    // Waits 200 ms for a fourth registration that must not come. The three found are the accepted
    // one, the one with the empty list and the refused one.
    EXPECT_EQ(room.waitForType(CSpinAndGoPanel::kRegisterRequest, 4, std::chrono::milliseconds(200))
                  .size(),
              3u);
}

TEST_F(SpinAndGoPanelRoomTest, TheButtonWaitsForTheReplyAndFastRegistrationSkipsTheConfirmation) {
    login();
    settle();
    manager.gameOptions().setFastTournamentRegistration(true);
    // With no reply the request stays open, so the button's state can be checked while the panel
    // waits.
    answer = Answer::kSilent;
    panel->onButtonClicked(&panel->registerButton());
    ASSERT_EQ(registrations(1).size(), 1u);
    EXPECT_TRUE(windows.confirmations.empty());
    settle();
    EXPECT_FALSE(panel->registerButton().window().isEnabled()) << "one request at a time";
    EXPECT_TRUE(vztest::openMessageBoxes().empty());
}

// The confirmation stands without a loop of its own: answered once the panel went, it sends
// nothing and reaches nothing of it; answered while it stands, it sends the count read then.
TEST_F(SpinAndGoPanelRoomTest, TheConfirmationsAnswerReachesOnlyAStandingPanel) {
    login();
    settle();
    // Set outright, because the test depends on the confirmation being asked.
    manager.gameOptions().setFastTournamentRegistration(false);
    windows.holdAnswer = true;
    panel->onButtonClicked(&panel->registerButton());
    ASSERT_TRUE(windows.held);
    setGames("3");  // changed while the confirmation stands: the count sent is read at the answer
    // This local hides the fixture's answer member for the rest of the test. The room keeps to its
    // default of two tournaments.
    std::function<void(bool)> answer = std::move(windows.held);
    answer(true);
    auto sent = registrations(1);
    ASSERT_EQ(sent.size(), 1u);
    // The question was put with a count of 1, so a 3 here proves that the edit was read again at
    // the answer.
    EXPECT_EQ(sent[0].message->get(keys::RegisterInSpinTournamentsRequest::numberOfTournaments),
              3u);
    // Waits for the outcome of the first registration and closes its box, so that the second press
    // finds the panel done with that request.
    answerShownBox();

    panel->onButtonClicked(&panel->registerButton());
    ASSERT_TRUE(windows.held);
    answer = std::move(windows.held);
    Zevaz::gui::IZevazPanel* doomed = panel;
    Zevaz::gui::CWidgetZevazDialog::deletePanel(doomed);
    // Keeps TearDown from deleting the panel again.
    panel = nullptr;
    // The callback outlives the panel here. It has to notice that the panel is gone before it uses
    // any of it.
    answer(true);
    settle();
    EXPECT_EQ(room.waitForType(CSpinAndGoPanel::kRegisterRequest, 2, std::chrono::milliseconds(300))
                  .size(),
              1u)
        << "nothing sent for a panel gone";
}

// A room naming a tournament twice and more tournaments than a player may ask for: each is
// asked about once, five at most, and five are told.
TEST_F(SpinAndGoPanelRoomTest, TheTournamentsAskedAboutAreBoundByTheMostGames) {
    login();
    settle();
    manager.gameOptions().setFastTournamentRegistration(true);
    answer = Answer::kTooMany;
    panel->onButtonClicked(&panel->registerButton());
    const std::string told = answerShownBox();
    // The room named eight ids, seven of them distinct, yet the player is told of 5.
    EXPECT_NE(told.find("in 5 spin-and-go"), std::string::npos) << told;
    settle();
    // Asks for a sixth request, so the full 300 ms pass before five is taken as the final number.
    EXPECT_EQ(room.waitForType(kTournamentInfoRequest, 6, std::chrono::milliseconds(300)).size(),
              5u);
    manager.gameOptions().setFastTournamentRegistration(false);
}

TEST(SpinAndGoRules, TheTournamentsAskedAboutAreTheRoomsFirstDistinctUpToFive) {
    using Ids = std::vector<std::uint32_t>;
    // Repeats are dropped before the limit is applied: six times 1 and then 2 still gives both. An
    // id of 0 is left out, and an empty list asks about nothing.
    const struct {
        Ids given;
        Ids asked;
    } cases[] = {
        {{17, 23}, {17, 23}},
        {{23, 17}, {23, 17}},  // the room's order
        {{17, 17, 23}, {17, 23}},
        {{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5}},
        {{1, 1, 1, 1, 1, 1, 2}, {1, 2}},
        {{0, 9}, {9}},
        {{}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Zevaz::forms::spinTournamentsToAsk(c.given), c.asked);
}

TEST_F(SpinAndGoPanelRoomTest, LoggedOutTheButtonAsksForTheLoginAndRegistersOnceAfter) {
    settle();
    // A login dialog that was not shown stores nothing.
    windows.loginDialogShown = false;
    panel->onButtonClicked(&panel->registerButton());
    // With no dialog shown no login can follow, so a stored action would otherwise run at some
    // later, unrelated login.
    EXPECT_FALSE(panel->hasPendingAction());

    windows.loginDialogShown = true;
    panel->onButtonClicked(&panel->registerButton());
    // Both presses asked for the dialog, including the one for which it was not shown.
    EXPECT_EQ(windows.loginDialogs, 2);
    EXPECT_TRUE(panel->hasPendingAction());
    settle();
    EXPECT_TRUE(
        room.waitForType(CSpinAndGoPanel::kRegisterRequest, 1, std::chrono::milliseconds(100))
            .empty())
        << "nothing sent before the login";

    login();
    // No button is pressed here: the stored action registers by itself after the login, and the
    // confirmation is answered yes at once.
    ASSERT_TRUE(vztest::processUntil([&] {
        return room.waitForType(CSpinAndGoPanel::kRegisterRequest, 1, std::chrono::milliseconds(0))
                   .size() == 1;
    })) << "registered after the login";
    EXPECT_FALSE(panel->hasPendingAction());
    settle();
    // Waits for a second registration, to show that the stored action was used up by the first.
    EXPECT_EQ(room.waitForType(CSpinAndGoPanel::kRegisterRequest, 2, std::chrono::milliseconds(200))
                  .size(),
              1u)
        << "once";
}

// The watch page with its boxes recorded.
class TestWatchPanel : public Zevaz::forms::CSpinAndGoWatchPanel {
public:
    using CSpinAndGoWatchPanel::CSpinAndGoWatchPanel;
    // Answers at once, like the play panel's override, so a blocking box would be recorded and not
    // stop the test.
    int messageBox(int, const CStringUtf8& text, const CStringUtf8& caption, bool, bool,
                   const CStringUtf8&, bool&) override {
        boxes.push_back(std::string(caption.c_str()) + ": " + text.c_str());
        return 1;
    }
    std::vector<std::string> boxes;
};

TEST_F(SpinAndGoPanelRoomTest, TheTwoPagePanelOpensOnPlayAndSwapsToWatch) {
    settle();
    Zevaz::forms::CSpinAndGoMainPanel main(vztest::spinAndGoParts(manager));
    // The panel is a local variable, so it must not be deleted by its own closing.
    main.setDeleteWhenFinished(false);
    host->getResLoader().createPanel(host.get(), -1, 0, &main);
    main.show(true);
    EXPECT_TRUE(main.playButton().isChecked());
    EXPECT_FALSE(main.watchButton().isChecked());
    // One page is visible at a time. The checks below look at both pages and both buttons, since a
    // swap that shows one page without hiding the other would pass half of them.
    EXPECT_TRUE(main.playPage().isVisible());
    EXPECT_FALSE(main.watchPage().isVisible());
    EXPECT_EQ(main.playPage().rowCount(), 3u);
    main.onButtonClicked(&main.watchButton());
    EXPECT_TRUE(main.watchButton().isChecked());
    EXPECT_FALSE(main.playButton().isChecked());
    EXPECT_TRUE(main.watchPage().isVisible());
    EXPECT_FALSE(main.playPage().isVisible());
    // Closed while the host still stands, before the local panel goes out of scope.
    main.closeForm(-1);
}

TEST_F(SpinAndGoPanelRoomTest, WatchRowsShowRealMoneyAndAnnounceTheFeature) {
    settle();
    auto& filter = *Zevaz::utils::TTFilterSpinAndGoTournaments::instance();
    // Play money is chosen in the shared filter first, so that the 'R' amounts checked below
    // cannot come from the filter.
    filter.useMoneyType = true;
    filter.moneyType = 'P';
    EXPECT_EQ(Zevaz::forms::spinMoneyType(), 'P');
    auto* watch = new TestWatchPanel(manager.dataModel(), manager.notificationPump());
    watch->setDeleteWhenFinished(false);
    host->getResLoader().createPanel(host.get(), -1, 0, watch);
    ASSERT_EQ(watch->rowCount(), 3u);
    Zevaz::scl::IButton* second = watch->row(1).watchButton();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->window().controlId(), 10002);
    // The first row's 95 + 5, formatted as real money.
    EXPECT_EQ(textOf(watch->row(0).buyIn().window()),
              vztest::str(Zevaz::formatFunds(100, 'R', true, true, false)))
        << "real money whatever the filter says";
    watch->onButtonClicked(second);
    const std::string first = answerShownBox();
    watch->onButtonClicked(watch->row(0).watchButton());
    // Another row gives the same words, so the announcement does not depend on the level pressed.
    EXPECT_EQ(answerShownBox(), first);
    EXPECT_EQ(first.rfind("Vostra Zevaz: ", 0), 0u) << first;
    EXPECT_TRUE(watch->boxes.empty()) << "no box with a loop of its own";
    Zevaz::gui::IZevazPanel* doomed = watch;
    Zevaz::gui::CWidgetZevazDialog::deletePanel(doomed);
    // Undone for the tests that follow, as the filter outlives this one.
    filter.useMoneyType = false;
}

}  // namespace
