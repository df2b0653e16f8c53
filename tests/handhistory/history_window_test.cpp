// The hand history window against a scripted lobby room: the requests it sends, the replies on
// their tabs, the delayed tournament-hands request, view and replay.

#include <QApplication>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QTableView>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "controls/timers/Timers.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/tables/TablesStore.h"
#include "game/format/TextFormatter.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameState.h"
#include "handhistory/window/HandHistoryDialog.h"
#include "handhistory/window/HandHistoryFilterPanel.h"
#include "handhistory/window/HandHistoryRowPanel.h"
#include "history_fixture.h"
#include "protocol/catalogue/FieldKeys.h"
#include "services/settings/AppSettings.h"
#include "tests/support/qt/CutCaptions.h"

namespace vztest {
namespace {

using kel::base::CStringUtf8;
using Zevaz::CHandHistoryRec;
using Zevaz::CHistoryPlayerInTournamentRec;
using Zevaz::CMessage;
using Zevaz::forms::CHandHistoryDialog;
namespace keys = Zevaz::keys;

// Records what the window asks of the application.
struct RecordingHost : Zevaz::forms::IHandHistoryHost {
    std::vector<std::uint32_t> infoRequests;
    std::vector<std::uint32_t> lobbies;
    std::vector<std::uint32_t> replays;
    void requestTournamentInfo(std::uint32_t id, const void*) override {
        infoRequests.push_back(id);
    }
    void openTournamentLobby(std::uint32_t id) override { lobbies.push_back(id); }
    void openReplay(const Zevaz::CTableInfoPermanent&, std::uint32_t,
                    std::uint32_t gameId) override {
        replays.push_back(gameId);
    }
};

CHandHistoryRec hand(std::uint32_t gameId, std::uint32_t tableId, const char* end,
                     std::int64_t pot) {
    CHandHistoryRec h;
    h.gameId = gameId;
    h.tableId = tableId;
    h.tableName = "Harbour " + CStringUtf8(std::to_string(tableId).c_str());
    h.gameStart = end;
    h.gameEnd = end;
    h.result = "+1.00";
    h.gamePot = pot;
    h.handCards = {48, 44};
    return h;
}

CHistoryPlayerInTournamentRec tournament(std::uint32_t id, char type, const char* start) {
    CHistoryPlayerInTournamentRec t;
    t.tournamentId = id;
    t.tournamentType = type;
    t.tournamentName = "Cup " + CStringUtf8(std::to_string(id).c_str());
    t.startDate = start;
    t.moneyType = 'R';
    t.totalBuyIn = 1100;
    t.placeFrom = 2;
    t.placeTo = 4;
    t.mainPrizeAmount = 5000;
    return t;
}

class HistoryWindowTest : public HistoryRoomTest {
protected:
    void SetUp() override {
        lobby.setHandler(138, [this](CTestRoom& room, CTestRoom::Session s, const CMessage& m) {
            auto reply = CTestRoom::make(139);
            reply->set(keys::HandsHistory::srcMsgId, m.id());
            for (const CHandHistoryRec& h :
                 m.get(keys::GetHandsHistory::tableId) == 0 ? cashHands : tournamentHandRecs)
                reply->holder(keys::HandsHistory::recs).add(h);
            room.send(s, *reply);
        });
        lobby.setHandler(356, [this](CTestRoom& room, CTestRoom::Session s, const CMessage& m) {
            auto reply = CTestRoom::make(357);
            reply->set(keys::HistoryPlayerInTournamentResponse::srcMsgId, m.id());
            for (const CHistoryPlayerInTournamentRec& t : tournamentRecs)
                reply->holder(keys::HistoryPlayerInTournamentResponse::items).add(t);
            room.send(s, *reply);
        });
        HistoryRoomTest::SetUp();
    }
    void TearDown() override {
        if (window)
            window->destroyWindow();
        window.reset();
        HistoryRoomTest::TearDown();
    }
    void open() {
        window = std::make_unique<CHandHistoryDialog>(Zevaz::gui::tableModelPartsOf(model.get()),
                                                      pump.get(), &host);
        window->setDeleteWhenFinished(false);
        window->createTopLevel(nullptr);
        ASSERT_TRUE(window->isCreated());
        window->show(true);
    }
    std::vector<CTestRoom::CReceived> requestsFor(std::uint32_t tableId) {
        std::vector<CTestRoom::CReceived> found;
        for (const auto& r : lobby.received())
            if (r.message->typeId() == 138 &&
                r.message->get(keys::GetHandsHistory::tableId) == tableId)
                found.push_back(r);
        return found;
    }

    std::vector<CHandHistoryRec> cashHands = {hand(501, 7, "2024-03-01 10:00:00", 10),
                                              hand(502, 7, "2024-03-02 10:00:00", 300),
                                              hand(503, 8, "2024-03-03 10:00:00", 40)};
    std::vector<CHandHistoryRec> tournamentHandRecs = {hand(901, 20, "2024-03-04 10:00:00", 60)};
    std::vector<CHistoryPlayerInTournamentRec> tournamentRecs = {
        tournament(31, 'S', "2024-03-01 18:00:00"), tournament(32, 'G', "2024-03-02 18:00:00"),
        tournament(33, 'S', "2024-03-03 18:00:00"), tournament(34, 'X', "2024-03-04 18:00:00")};
    RecordingHost host;
    std::unique_ptr<CHandHistoryDialog> window;
};

TEST_F(HistoryWindowTest, CashHandsArriveNewestFirstWithTheFirstSelected) {
    open();
    EXPECT_EQ(window->checkedTab(), CHandHistoryDialog::kCashTabId);
    settle();
    EXPECT_TRUE(requestsFor(0).empty()) << "with a request button nothing is asked at once";
    for (int type : lobby.receivedTypes())
        EXPECT_NE(type, 356) << "nor the tournaments";
    EXPECT_FALSE(window->viewButton().window().isEnabled());
    window->requestButton().click();
    ASSERT_TRUE(deliverUntil(*window, [&] { return window->shownCashHands().size() == 3; }));
    EXPECT_EQ(requestsFor(0).size(), 1u);
    EXPECT_EQ(window->shownCashHands()[0].gameId, 503u);
    EXPECT_EQ(window->shownCashHands()[2].gameId, 501u);
    EXPECT_EQ(window->cashGrid().selectedRow(), 0);
    EXPECT_TRUE(window->viewButton().window().isEnabled());
    EXPECT_EQ(window->getCellValue(&window->cashGrid(), 0, "game_id"), "503");
    EXPECT_EQ(window->getCellValue(&window->cashGrid(), 0, "pot"),
              Zevaz::utils::formatFunds(40, 'R', true, true, false))
        << "an unknown table's pot is in 'R'";
    EXPECT_EQ(window->getCellValue(&window->cashGrid(), 0, "winners"), "—");
    screenshot(window->qtWidget(), "hands_history_cash.png");

    // The base skin draws the cards as pictures: no text, the cards as the cell's tooltip, and
    // a code outside the deck drawn as the back, like a hidden card.
    EXPECT_EQ(window->getCellValue(&window->cashGrid(), 0, "hand_cards"), "");
    EXPECT_EQ(window->getCellTooltip(&window->cashGrid(), 0, "hand_cards"),
              Zevaz::utils::handCardsText(window->shownCashHands()[0]));
    const auto picture = [&](std::vector<std::int32_t> cards) {
        CHandHistoryRec h = hand(1, 7, "2024-03-01 10:00:00", 10);
        h.handCards = std::move(cards);
        return window->handCardsPicture(window->cashGrid(), h).toImage();
    };
    // Up to a stud hand's seven the cards keep one size tall enough to read their ranks, in
    // rows that hold them; a Chinese hand's thirteen show whole in the column.
    const QImage one = picture({48});
    ASSERT_FALSE(one.isNull());
    EXPECT_GE(one.height(), 24) << "a card's rank is legible";
    EXPECT_LE(one.height(), window->cashGrid().rowHeight() - 4);
    const int space = window->cashGrid().spaceBetweenIcons();
    for (const std::vector<std::int32_t>& cards : std::vector<std::vector<std::int32_t>>{
             {48, 44}, {48, 44, 0, 5}, {48, 44, 0, 5, 10, 15, 20}}) {
        const int n = static_cast<int>(cards.size());
        const QImage shown = picture(cards);
        EXPECT_EQ(shown.height(), one.height()) << n << " cards";
        EXPECT_EQ(shown.width(), n * one.width() + (n - 1) * space) << n << " cards";
        EXPECT_LE(shown.width(), window->cashGrid().columnSectionWidth("hand_cards") - 4)
            << n << " cards";
    }
    EXPECT_EQ(picture({99}), picture({-1}));
    EXPECT_NE(picture({48}), picture({-1}));
    EXPECT_TRUE(picture({}).isNull());
    const QImage thirteen = picture({0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 3, 8});
    EXPECT_LE(thirteen.width(), window->cashGrid().columnSectionWidth("hand_cards") - 4);
    EXPECT_GT(thirteen.height(), 0);

    // A column click sorts both cash lists.
    window->onSortChanged(&window->cashGrid(), "pot", false);
    EXPECT_EQ(window->shownCashHands()[0].gameId, 502u);
    EXPECT_EQ(window->cashHands()[0].gameId, 502u);

    // View asks for the selected hand's report.
    lobby.clearReceived();
    window->cashGrid().selectRow(0);
    window->viewButton().click();
    const auto reports = lobby.waitForType(43);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message->get(keys::GetGameReport::gameId),
              window->shownCashHands()[0].gameId);
}

// A press or release of the left button on a widget, as the window system delivers it.
void sendMouse(QWidget* widget, QEvent::Type type) {
    const QPoint at = widget->rect().center();
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Close takes its first click whether the reply to Request comes before the click, between
// its press and its release, or after it: the reply rebuilds the rows and their replay panels
// and enables Request again under the pointer.
TEST_F(HistoryWindowTest, CloseTakesItsFirstClickAroundTheReply) {
    enum EWhen { kBeforePress, kBetweenPressAndRelease, kAfterRelease };
    for (const EWhen when : {kBeforePress, kBetweenPressAndRelease, kAfterRelease}) {
        SCOPED_TRACE(when);
        open();
        settle();
        window->requestButton().click();
        QWidget* close = window->closeButton().window().qtWidget();
        ASSERT_NE(close, nullptr);
        const auto listed = [&] {
            return deliverUntil(*window, [&] { return window->shownCashHands().size() == 3; });
        };
        if (when == kBeforePress)
            ASSERT_TRUE(listed());
        sendMouse(close, QEvent::MouseButtonPress);
        if (when == kBetweenPressAndRelease)
            ASSERT_TRUE(listed());
        sendMouse(close, QEvent::MouseButtonRelease);
        if (when == kAfterRelease)
            ASSERT_TRUE(listed());
        EXPECT_TRUE(vztest::processUntil([&] { return !window->isVisible(); }));
        window->destroyWindow();
        window.reset();
    }
}

// View opens the selected hand at its first click, pressed and released as the window system
// delivers it: once the list arrived, after a row chosen with the mouse, after the list came
// again.
TEST_F(HistoryWindowTest, ViewTakesItsFirstClick) {
    enum EWhen { kListed, kRowClicked, kListedAgain };
    for (const EWhen when : {kListed, kRowClicked, kListedAgain}) {
        SCOPED_TRACE(when);
        open();
        settle();
        const auto listed = [&] {
            return deliverUntil(*window, [&] {
                return window->shownCashHands().size() == 3 &&
                       window->requestButton().window().isEnabled();
            });
        };
        window->requestButton().click();
        QWidget* view = window->viewButton().window().qtWidget();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(listed());
        int row = 0;
        if (when == kRowClicked) {
            row = 2;
            QTableView* rows = window->cashGrid().view();
            const QRect cell = rows->visualRect(rows->model()->index(row, 0));
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent event(
                    type, cell.center(), rows->viewport()->mapToGlobal(cell.center()),
                    Qt::LeftButton,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                    Qt::NoModifier);
                QApplication::sendEvent(rows->viewport(), &event);
            }
            ASSERT_EQ(window->cashGrid().selectedRow(), row);
        } else if (when == kListedAgain) {
            window->requestButton().click();
            ASSERT_TRUE(lobby.waitFor([&] { return requestsFor(0).size() == 2; }));
            ASSERT_TRUE(listed());
        }
        lobby.clearReceived();
        sendMouse(view, QEvent::MouseButtonPress);
        sendMouse(view, QEvent::MouseButtonRelease);
        const auto reports = lobby.waitForType(43);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].message->get(keys::GetGameReport::gameId),
                  window->shownCashHands()[static_cast<std::size_t>(row)].gameId);
        window->destroyWindow();
        window.reset();
    }
}

// The date boxes are drawn from the skin, their arrows light on the box's ground: the
// default look left each arrow in a black square.
TEST_F(HistoryWindowTest, TheDateBoxesDrawTheirArrowsFromTheSkin) {
    open();
    settle();
    for (Zevaz::scl::IDateTimePicker* picker : {&window->fromPicker(), &window->toPicker()}) {
        QWidget* box = picker->pickerWindow()->qtWidget();
        ASSERT_NE(box, nullptr);
        const QImage drawn = box->grab().toImage();
        ASSERT_FALSE(drawn.isNull());
        int black = 0;
        bool lightArrow = false;
        // The arrow's place: the right end of the box, where its drop-down opens (inside the
        // rounded corners).
        for (int y = 2; y < drawn.height() - 2; ++y)
            for (int x = drawn.width() - 24; x < drawn.width(); ++x) {
                const QColor c = drawn.pixelColor(x, y);
                black += c.lightness() < 12 ? 1 : 0;
                lightArrow |= c.lightness() > 200;
            }
        EXPECT_EQ(black, 0);
        EXPECT_TRUE(lightArrow);
    }
}

// The window reads whole and in the player's language, in English and German: its texts, its
// rows' replay buttons and the cash list's headers fit their places ("Wiedergabe" was cut in
// the header, then on each row's button), the date boxes' hints name
// the date's parts in his language ("T MMM JJJJ", not "D MMM YYYY") and their months are his
// ("1 Dez. 2026", not "1 Dec 2026").
TEST_F(HistoryWindowTest, TheWindowReadsWholeInThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* hint;  // of "d MMM yyyy"
        QLocale months;
    };
    const Case cases[] = {{"", "From (D MMM YYYY):", QLocale()},
                          {"de", "Von (T MMM JJJJ):", QLocale(QStringLiteral("de"))}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        globalStrings().setQualifier(c.language);
        Zevaz::gui::CClientSkinsManager::instance().setLanguage(c.language);
        open();
        settle();
        // With hands listed: each row's replay button reads whole too.
        window->requestButton().click();
        ASSERT_TRUE(deliverUntil(*window, [&] { return window->shownCashHands().size() == 3; }));
        settle();
        QWidget* top = window->qtWidget();
        EXPECT_EQ(vztest::cutTexts(top).join("; ").toStdString(), "");
        for (auto* view : top->findChildren<QTableView*>()) {
            if (!view->isVisibleTo(top) || !view->model())
                continue;
            const QHeaderView* header = view->horizontalHeader();
            const QFontMetrics metrics(header->font());
            for (int column = 0; column < view->model()->columnCount(); ++column) {
                const QString title = view->model()->headerData(column, Qt::Horizontal).toString();
                if (!header->isSectionHidden(column) && !title.isEmpty())
                    EXPECT_LE(metrics.horizontalAdvance(title) + 8, header->sectionSize(column))
                        << title.toStdString();
            }
        }
        Zevaz::scl::IDateTimePicker& from = window->fromPicker();
        auto* box = qobject_cast<QDateTimeEdit*>(from.pickerWindow()->qtWidget());
        ASSERT_NE(box, nullptr);
        if (from.dateFormat() == "d MMM yyyy") {  // the hint the case names
            bool shown = false;
            for (QWidget* child : top->findChildren<QWidget*>())
                if (auto* control = Zevaz::scl::IWindow::fromQObject(child))
                    shown |= child->isVisibleTo(top) && control->text() == c.hint;
            EXPECT_TRUE(shown) << c.hint;
        }
        box->setDate(QDate(2026, 12, 1));
        EXPECT_EQ(box->text().toStdString(),
                  c.months.toString(QDate(2026, 12, 1), box->displayFormat()).toStdString());
        window->destroyWindow();
        window.reset();
    }
    globalStrings().setQualifier("");
    Zevaz::gui::CClientSkinsManager::instance().setLanguage("");
}

TEST_F(HistoryWindowTest, TournamentsGoToTheirTabsAndOthersNowhere) {
    open();
    window->tabButton(CHandHistoryDialog::kScheduledTabId).click();
    EXPECT_EQ(window->checkedTab(), CHandHistoryDialog::kScheduledTabId);
    window->requestButton().click();
    ASSERT_TRUE(deliverUntil(*window, [&] { return window->tournaments().size() == 4; }));
    ASSERT_EQ(window->scheduled().size(), 2u);
    EXPECT_EQ(window->scheduled()[0].tournamentId, 33u) << "newest start first";
    ASSERT_EQ(window->sitAndGo().size(), 1u);
    EXPECT_EQ(window->sitAndGo()[0].tournamentId, 32u);
    EXPECT_EQ(window->getCellValue(&window->scheduledGrid(), 0, "place"), "3 - 5");
    EXPECT_EQ(window->getColumnToolTip(&window->scheduledGrid(), "buy-in"),
              "Buy-in and fee together");
    EXPECT_FALSE(window->cashGrid().isVisible());
    EXPECT_TRUE(window->scheduledGrid().isVisible());
    EXPECT_TRUE(window->tournamentHandsGrid().isVisible());

    // The first row was selected: its hands are asked for once the timer fires.
    EXPECT_EQ(window->selectedTournament(), 33u);
    ASSERT_TRUE(window->tournamentHandsTimerRunning());
    window->findTimer(CHandHistoryDialog::kTournamentHandsTimer)->fire();
    ASSERT_TRUE(deliverUntil(*window, [&] { return window->tournamentHands().size() == 1; }));
    EXPECT_EQ(requestsFor(33).size(), 1u);

    // View opens the tournament's lobby through the application.
    window->viewButton().click();
    EXPECT_EQ(host.infoRequests, (std::vector<std::uint32_t>{33}));
}

TEST_F(HistoryWindowTest, SelectionsWithinHalfASecondSendOneRequest) {
    open();
    window->tabButton(CHandHistoryDialog::kScheduledTabId).click();
    tournamentRecs = {tournament(41, 'S', "2024-03-01"), tournament(42, 'S', "2024-03-02"),
                      tournament(43, 'S', "2024-03-03")};
    window->fillTournaments(tournamentRecs);
    for (int row : {1, 2, 0}) {
        window->scheduledGrid().selectRow(row);
        window->onSelectionChanged(&window->scheduledGrid(), row, -1);
    }
    ASSERT_TRUE(window->tournamentHandsTimerRunning());
    const std::uint32_t last = window->scheduled()[0].tournamentId;
    EXPECT_EQ(window->selectedTournament(), last);
    window->findTimer(CHandHistoryDialog::kTournamentHandsTimer)->fire();
    ASSERT_FALSE(lobby.waitForType(138).empty());
    settle();
    std::size_t sent = 0;
    for (const auto& r : lobby.received())
        sent += r.message->typeId() == 138 ? 1 : 0;
    EXPECT_EQ(sent, 1u);
    EXPECT_EQ(requestsFor(last).size(), 1u);

    // Switching tabs before the timer fires sends nothing.
    lobby.clearReceived();
    window->scheduledGrid().selectRow(1);
    window->onSelectionChanged(&window->scheduledGrid(), 1, 0);
    ASSERT_TRUE(window->tournamentHandsTimerRunning());
    window->tabButton(CHandHistoryDialog::kCashTabId).click();
    EXPECT_FALSE(window->tournamentHandsTimerRunning());
    EXPECT_EQ(window->selectedTournament(), 0u);
    settle();
    EXPECT_TRUE(lobby.received().empty());
}

TEST_F(HistoryWindowTest, ReplayFromLocalStatesOrFromTheServer) {
    Zevaz::CTableInfo table;
    table.tableId = 7;
    table.name = "Harbour 7";
    model->tablesStore().applyTableInfo(table);
    Zevaz::CClientGameState state;
    state.gameId = 502;
    state.tableId = 7;
    model->gamesStore().appendGameState({}, state);

    open();
    window->fillCashHands(cashHands);
    const std::vector<std::pair<std::uint32_t, bool>> cases = {{502, true}, {501, false}};
    for (const auto& [id, local] : cases) {
        const auto gameId = id;  // a structured binding cannot be captured
        SCOPED_TRACE(gameId);
        lobby.clearReceived();
        host.replays.clear();
        const auto& shown = window->shownCashHands();
        const auto it = std::find_if(shown.begin(), shown.end(),
                                     [&](const CHandHistoryRec& h) { return h.gameId == gameId; });
        ASSERT_NE(it, shown.end());
        window->cashGrid().selectRow(static_cast<int>(it - shown.begin()));
        window->refresh();
        EXPECT_EQ(window->replayButton().window().isEnabled(), local);
        window->replayButton().click();
        if (local) {
            EXPECT_EQ(host.replays, (std::vector<std::uint32_t>{gameId}));
            settle();
            // Nothing asked for the replay (the lists may still ask for currencies).
            for (int type : lobby.receivedTypes())
                EXPECT_NE(type, 457);
        } else {
            window->replayHand(*it);  // the button is disabled; the replay itself still asks
            const auto asked = lobby.waitForType(457);
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].message->get(keys::GetGameReplay::gameId), gameId);
            EXPECT_TRUE(host.replays.empty());
        }
    }
}

TEST_F(HistoryWindowTest, EmptyRepliesEmptyTheListsAndDisableViewAndReplay) {
    open();
    window->fillCashHands(cashHands);
    ASSERT_TRUE(window->viewButton().window().isEnabled());
    cashHands.clear();
    window->requestButton().click();
    ASSERT_TRUE(lobby.waitFor([&] { return !requestsFor(0).empty(); }));
    ASSERT_TRUE(deliverUntil(*window, [&] {
        return window->requestButton().window().isEnabled() && window->shownCashHands().empty();
    }));
    EXPECT_EQ(window->cashGrid().selectedRow(), -1);
    EXPECT_FALSE(window->viewButton().window().isEnabled());
    EXPECT_FALSE(window->replayButton().window().isEnabled());
}

// An answer that lists nothing is said so over its grid, in the player's language; a new request
// takes the line away until its answer comes.
TEST_F(HistoryWindowTest, AnEmptyAnswerIsSaidSoOverItsGrid) {
    open();
    EXPECT_TRUE(window->emptyNote(window->cashGrid()).isEmpty()) << "nothing asked yet";
    window->fillCashHands({});
    EXPECT_EQ(window->emptyNote(window->cashGrid()), "No hands played.");
    {
        // It reads on the rows' ground: it was drawn black on the skin's dark grey.
        QWidget* rows = window->cashGrid().view()->viewport();
        auto* note = rows->findChild<QLabel*>();
        ASSERT_NE(note, nullptr);
        const QImage drawn = rows->grab().toImage();
        const QColor ground = drawn.pixelColor(1, 1);
        int legible = 0;
        const QRect at = note->geometry().intersected(drawn.rect());
        for (int y = at.top(); y <= at.bottom(); ++y)
            for (int x = at.left(); x <= at.right(); ++x)
                if (std::abs(drawn.pixelColor(x, y).lightness() - ground.lightness()) > 100)
                    ++legible;
        EXPECT_GT(legible, 20) << "ground " << ground.name().toStdString();
    }
    window->requestHistory();
    EXPECT_TRUE(window->emptyNote(window->cashGrid()).isEmpty()) << "asked again";
    window->fillCashHands(cashHands);
    EXPECT_TRUE(window->emptyNote(window->cashGrid()).isEmpty());

    // Scheduled tournaments but no sit-and-go.
    window->selectTab(CHandHistoryDialog::kSngTabId);
    window->fillTournaments({tournament(31, 'S', "2024-03-01 18:00:00")});
    EXPECT_TRUE(window->emptyNote(window->scheduledGrid()).isEmpty());
    EXPECT_EQ(window->emptyNote(window->sngGrid()), "No tournaments played.");
    window->fillTournaments({tournament(32, 'G', "2024-03-01 18:00:00")});
    EXPECT_TRUE(window->emptyNote(window->sngGrid()).isEmpty());
    EXPECT_EQ(window->emptyNote(window->scheduledGrid()), "No tournaments played.");

    // A tournament without hands for the player.
    window->fillTournamentHands({});
    EXPECT_EQ(window->emptyNote(window->tournamentHandsGrid()), "No hands played.");
}

// A reply listing more hands than the window keeps: the newest ones stay, in both hand lists,
// and no more rows (nor row panels) than that are made.
TEST_F(HistoryWindowTest, AHugeReplyKeepsOnlyTheNewestHands) {
    constexpr std::size_t kept = CHandHistoryDialog::kMaxKeptHands;
    std::vector<CHandHistoryRec> many;
    for (std::uint32_t i = 0; i < kept + 50; ++i) {
        // Sent newest first, a minute apart.
        const CStringUtf8 end = Zevaz::addSecondsToDateTime(
            "2024-01-01 00:00:00", 60 * static_cast<std::int64_t>(kept + 50 - i));
        many.push_back(hand(100000 + i, 7, end.c_str(), 10));
    }
    // Sent in no order of time.
    std::reverse(many.begin() + 10, many.end() - 10);
    open();
    window->fillCashHands(many);
    ASSERT_EQ(window->cashHands().size(), kept);
    ASSERT_EQ(window->shownCashHands().size(), kept);
    std::set<std::uint32_t> ids;
    for (const CHandHistoryRec& h : window->cashHands())
        ids.insert(h.gameId);
    for (std::uint32_t i = 0; i < kept; ++i)
        EXPECT_EQ(ids.count(100000 + i), 1u) << "newest hand " << i << " kept";
    EXPECT_EQ(window->getRowCount(&window->cashGrid()), static_cast<int>(kept));
    settle();
    EXPECT_EQ(window->rowPanel(window->cashGrid(), static_cast<int>(kept)), nullptr);

    window->fillTournamentHands(many);
    EXPECT_EQ(window->tournamentHands().size(), kept);
    // A reply within the bound is kept whole.
    window->fillCashHands(cashHands);
    EXPECT_EQ(window->cashHands().size(), cashHands.size());
}

TEST_F(HistoryWindowTest, TheFilterPanelKeepsTheHandsItAcceptsAndTheGridMakesRoomForIt) {
    using Zevaz::forms::CFilterCombinedPanelBase;
    Zevaz::cc::CAppSettings().remove("Filters/HandHistory");
    Zevaz::cc::CAppSettings().remove("Lobby/FiltersVisibility/handhistory");
    // Table 7 is an omaha table the lobby lists; table 8 it no longer lists.
    Zevaz::CTableInfo omaha;
    omaha.tableId = 7;
    omaha.name = "Harbour 7";
    omaha.GT = 'O';
    omaha.MT = 'R';
    omaha.seats = 6;
    model->tablesStore().applyTableInfo(omaha);
    open();
    Zevaz::forms::CHandHistoryFilterCombinedPanel* panel = window->filterPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLayoutPath(), "/handshistory/handhistory_filter_panel");
    EXPECT_EQ(panel->visibilityKey(), "Lobby/FiltersVisibility/handhistory");
    window->requestButton().click();
    ASSERT_TRUE(deliverUntil(*window, [&] { return window->shownCashHands().size() == 3; }));

    // The panel reports a change from a task of its own.
    const auto until = [&](const std::function<bool()>& condition) {
        return deliverUntil(*window, [&] {
            QCoreApplication::processEvents();
            return condition();
        });
    };
    const auto clickGameType = [&](std::int32_t letter) {
        const auto rows = panel->rowsOf(CFilterCombinedPanelBase::kGameTypeList);
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].value == letter)
                panel->clickRow(CFilterCombinedPanelBase::kGameTypeList, static_cast<int>(i));
    };
    const auto shownGames = [&] {
        std::vector<std::uint32_t> ids;
        for (const CHandHistoryRec& h : window->shownCashHands())
            ids.push_back(h.gameId);
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    clickGameType('O');
    ASSERT_TRUE(until([&] { return window->shownCashHands().size() == 2; }));
    EXPECT_EQ(shownGames(), (std::vector<std::uint32_t>{501, 502}));
    // The unlisted table's hand is judged as hold'em.
    clickGameType('H');
    ASSERT_TRUE(until([&] { return window->shownCashHands().size() == 3; }));
    clickGameType('O');
    ASSERT_TRUE(until([&] { return window->shownCashHands().size() == 1; }));
    EXPECT_EQ(shownGames(), (std::vector<std::uint32_t>{503}));
    // Each shown hand has its own replay panel in the "control" cell.
    ASSERT_NE(window->rowPanel(window->cashGrid(), 0), nullptr);
    EXPECT_EQ(window->rowPanel(window->cashGrid(), 0)->gameId(), 503u);

    // Closing the lists gives their band to the grid; opening takes it back.
    const Zevaz::scl::CPosition opened = window->cashGrid().position();
    const int band = panel->expansionHeight();
    ASSERT_GT(band, 0);
    panel->collapseButton().click();
    ASSERT_TRUE(until([&] { return window->cashGrid().position().y == opened.y - band; }));
    EXPECT_EQ(window->cashGrid().position().h, opened.h + band);
    EXPECT_FALSE(Zevaz::cc::CAppSettings().getBool("Lobby/FiltersVisibility/handhistory", true));
    panel->expandButton().click();
    ASSERT_TRUE(until([&] { return window->cashGrid().position().y == opened.y; }));
    EXPECT_EQ(window->cashGrid().position().h, opened.h);

    // The next window opens with the lists closed as they were left, and the same filter.
    panel->collapseButton().click();
    ASSERT_TRUE(until([&] { return !panel->isExpanded(); }));
    window->destroyWindow();
    window.reset();
    open();
    ASSERT_NE(window->filterPanel(), nullptr);
    ASSERT_TRUE(until([&] { return window->cashGrid().position().y == opened.y - band; }));
    EXPECT_EQ(window->filterPanel()->ownFilter().gameTypes.count('H'), 1u);
    EXPECT_EQ(window->filterPanel()->ownFilter().gameTypes.count('O'), 0u);
    Zevaz::cc::CAppSettings().remove("Filters/HandHistory");
    Zevaz::cc::CAppSettings().remove("Lobby/FiltersVisibility/handhistory");
}

}  // namespace
}  // namespace vztest
