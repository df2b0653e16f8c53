// The servers' text messages over the lobby: which links the panel acts on, its countdown, a
// newer message replacing the shown one, and links that wait for the data they open.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTextDocument>

#include "datamodel/model/Notification.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournament_records.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "lobby_room_fixture.h"
#include "lobbydialogs/servermessage/CustomTextMessagePanel.h"
#include "lobbydialogs/servermessage/ServerMessageLinks.h"
#include "url_spy.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::forms::CServerMessageHolder;
using Zevaz::forms::CServerMessageLink;
using Zevaz::forms::ICustomTextMessagePanel;
namespace cdm = Zevaz::cdm;
namespace keys = Zevaz::keys;

// All four fields are compared even when a link does nothing, so the numbers read from a refused
// link count too: "table/12/0/0" gives kNothing but keeps id 12.
TEST(ServerMessageLinks, OnlyTheTournamentTableAndCashierCommandsAct) {
    struct Case {
        const char* command;
        CServerMessageLink::EAction action;
        std::int32_t id, parentId;
        std::uint32_t gameType;
    };
    // The command word matches in either case. A non-zero parent makes a table link a tournament
    // table, as in 7/300/0; with parent 0 a game type is needed, as in 12/0/72. Unreadable,
    // negative or overflowing numbers read as 0, so 12/x/72 still opens a cash table while
    // 99999999999 leaves no table to open. An unknown word, or "tournament" without a slash, is
    // kIgnored, whereas "cashier" works with or without numbers.
    const Case cases[] = {
        {"TABLE/0", CServerMessageLink::kNothing, 0, 0, 0},
        {"table/12/0/0", CServerMessageLink::kNothing, 12, 0, 0},
        {"tournament/abc", CServerMessageLink::kNothing, 0, 0, 0},
        {"tournament", CServerMessageLink::kIgnored, 0, 0, 0},
        {"table/", CServerMessageLink::kNothing, 0, 0, 0},
        {"Tournament/55/0/0", CServerMessageLink::kTournamentLobby, 55, 0, 0},
        {"table/7/300/0", CServerMessageLink::kTournamentTable, 7, 300, 0},
        {"table/12/0/72", CServerMessageLink::kCashTable, 12, 0, 72},
        {"table/12/x/72", CServerMessageLink::kCashTable, 12, 0, 72},
        {"table/12/0/-5", CServerMessageLink::kNothing, 12, 0, 0},
        {"table/99999999999/0/72", CServerMessageLink::kNothing, 0, 0, 72},
        {"cashier/1/2/3", CServerMessageLink::kCashier, 0, 0, 0},
        {"CASHIER", CServerMessageLink::kCashier, 0, 0, 0},
        {"club/5/0/0", CServerMessageLink::kIgnored, 0, 0, 0},
        {"copy-to-clipboard/secret", CServerMessageLink::kIgnored, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const CServerMessageLink link = Zevaz::forms::parseServerMessageLink(c.command);
        EXPECT_EQ(link.action, c.action);
        EXPECT_EQ(link.id, c.id);
        EXPECT_EQ(link.parentId, c.parentId);
        EXPECT_EQ(link.gameType, c.gameType);
    }
    const std::pair<const char*, const char*> urls[] = {
        {"zevaz://table/1/0/72///", "table/1/0/72"},
        {"ZEVAZ://Cashier/", "Cashier"},
        {"https://room.test/zevaz://table/1", ""},
        {"zevaz:/table/1", ""},
    };
    for (const auto& [url, command] : urls)
        EXPECT_EQ(Zevaz::forms::serverMessageCommand(url), command) << url;
}

TEST(ServerMessageAudience, EachWindowTakesTheMessagesMeantForIt) {
    struct Case {
        std::int32_t flags;
        std::uint32_t tableId, tournamentId;  // named by the message, 0 for none
        bool lobby, table;                    // the lobby; the window of table 5 in tournament 9
    };
    // 0x10000 addresses the lobby and 0x20000 the tables; 0x30000 is both, and the lower bits
    // alone reach neither. A named id must match the window, so table 5 refuses a message for
    // tournament 8 even though its table id fits. An id of 0 does not restrict the message.
    const Case cases[] = {
        {0x10000, 0, 0, true, false},  {0x20000, 0, 0, false, true},  {0x30000, 5, 9, true, true},
        {0x20000, 6, 0, false, false}, {0x20000, 5, 8, false, false}, {0x20000, 0, 9, false, true},
        {0x0FFFF, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        cdm::CNotification message(72, c.tableId);
        // The table id travels as the notification's object id and the tournament as a named
        // parameter. That parameter is left out for 0, so its absence is covered as well.
        message.setIntParam(c.flags);
        if (c.tournamentId != 0)
            message.setUintParamNamed("tournamentId", c.tournamentId);
        EXPECT_EQ(Zevaz::forms::lobbyTakesServerMessage(message), c.lobby);
        EXPECT_EQ(Zevaz::forms::tableTakesServerMessage(message, 5, 9), c.table);
    }
}

// Keeps a message holder over an open lobby. Tests obtain a panel from show(), then drive it by
// hand with click(), tick() and deliver() instead of waiting for a user, the clock or the data
// model.
class ServerMessageTest : public vztest::LobbyRoomTest {
protected:
    void SetUp() override {
        LobbyRoomTest::SetUp();
        openLobby();
        holder = std::make_unique<CServerMessageHolder>(Zevaz::main::serverMessageParts(manager),
                                                        *lobby, lobby.get(), nullptr);
    }
    void TearDown() override {
        // The holder was built on the manager's parts and the lobby, so it goes before the base
        // class tears its own state down.
        holder.reset();
        LobbyRoomTest::TearDown();
    }

    // The returned panel belongs to the holder: the reference is good only until another message
    // replaces it or its countdown ends. Time may pass in settle() before the timer is stopped, so
    // tests read secondsLeft() instead of relying on the number they passed.
    ICustomTextMessagePanel& show(const CStringUtf8& text, int seconds) {
        EXPECT_TRUE(holder->show(text, seconds, false));
        vztest::settle();
        // The countdown moves by tick() alone, however slowly the test runs.
        if (auto* timers = dynamic_cast<Zevaz::scl::CTimersHolder*>(&holder->shown()->dialog()))
            timers->killTimer(ICustomTextMessagePanel::kTimerId);
        return *holder->shown();
    }
    // Counts in the list of live dialogs, not through the holder, so a replaced panel that the
    // holder forgot but did not delete would still be found.
    static int panelsAlive() {
        int alive = 0;
        for (Zevaz::gui::IZevazDialog* dialog : Zevaz::gui::IZevazDialog::liveDialogs())
            alive += dynamic_cast<ICustomTextMessagePanel*>(dialog) != nullptr;
        return alive;
    }
    // Hands the panel a timer event carrying its own countdown id, so one call is exactly one
    // step.
    static void tick(ICustomTextMessagePanel& panel) {
        Zevaz::scl::CTimer timer(nullptr, ICustomTextMessagePanel::kTimerId);
        dynamic_cast<Zevaz::scl::ITimerEvents&>(panel.dialog()).onTimer(&timer);
    }
    static void click(ICustomTextMessagePanel& panel, const char* url) {
        panel.onStaticLinkActivated(&panel.textStatic(), url);
    }
    // Sends the notification straight to the panel, so the test chooses the moment it hears of a
    // change. For a table list update intParam carries the game type.
    void deliver(ICustomTextMessagePanel& panel, std::int32_t kind, std::uint32_t objectId,
                 std::int32_t intParam = 0) {
        cdm::CNotification notification(kind, objectId);
        notification.setIntParam(intParam);
        panel.dialog().onNotification(&notification);
    }
    std::unique_ptr<CServerMessageHolder> holder;
};

TEST_F(ServerMessageTest, ANewerMessageReplacesTheShownOneAndTheCountdownClosesIt) {
    ICustomTextMessagePanel& first = show("Welcome back", 0);
    // The default countdown, less the seconds a slow machine took to show it.
    EXPECT_LE(first.secondsLeft(), ICustomTextMessagePanel::kDefaultSeconds);
    EXPECT_GT(first.secondsLeft(), ICustomTextMessagePanel::kDefaultSeconds - 5);
    // Leaves a link waiting in the first panel, to show below that it is not carried over to the
    // next one.
    click(first, "zevaz://tournament/77/0/0");
    EXPECT_EQ(first.pendingLobbies().size(), 1u);

    // From here the first panel is gone and its reference must not be used. Its wait for
    // tournament 77 goes with it.
    ICustomTextMessagePanel& second = show("Second", 20);
    EXPECT_EQ(panelsAlive(), 1);
    EXPECT_EQ(&second, holder->shown());
    EXPECT_TRUE(second.pendingLobbies().empty());
    EXPECT_TRUE(second.textStatic().window().isVisible());

    // Each tick takes a second off (the real clock may have taken some already).
    const int left = second.secondsLeft();
    // Leaves room for the tick measured here and for the one that closes the panel: from 3 the
    // first tick gives 2, the loop gives 1, and the last one ends it.
    ASSERT_GT(left, 2);
    tick(second);
    EXPECT_EQ(second.secondsLeft(), left - 1);
    // Stops at 1, where the window must still exist; the next tick reaches zero and closes it.
    while (second.secondsLeft() > 1)
        tick(second);
    EXPECT_TRUE(second.dialog().windowExists());
    tick(second);
    ASSERT_TRUE(vztest::processUntil([&] { return holder->shown() == nullptr; }));
    EXPECT_EQ(panelsAlive(), 0);
}

TEST_F(ServerMessageTest, ServerMarkupShowsAsTextAndLinksStayLinks) {
    // As the data model writes it: the server's own text escaped, the link built from its parts.
    ICustomTextMessagePanel& panel =
        show("Try &lt;b&gt;this&lt;/b&gt; <a href=\"zevaz://table/12/0/72\">Lighthouse</a>", 5);
    auto* label = qobject_cast<QLabel*>(panel.textStatic().window().qtObject());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::RichText);
    // The label hands back its markup, so a text document renders it to get what a reader sees.
    // The escaped tags must come out as the characters <b>, not as bold type.
    QTextDocument shown;
    shown.setHtml(label->text());
    EXPECT_EQ(shown.toPlainText().trimmed(), "Try <b>this</b> Lighthouse");
    // The address must survive unchanged, since it is what a click passes to the panel.
    EXPECT_TRUE(label->text().contains("href=\"zevaz://table/12/0/72\""));
    vztest::saveScreenshot(lobby->qtWidget(), "lobby_server_message.png");
}

TEST_F(ServerMessageTest, OnlyWebAddressesLeaveAndForeignCommandsDoNothing) {
    ICustomTextMessagePanel& panel = show("Links", 5);
    vztest::UrlSpy spy;
    // A known text is put on the clipboard first, so that a copy command which did act would show
    // as a change.
    QApplication::clipboard()->setText("kept");
    for (const char* url :
         {"zevaz://TABLE/0", "zevaz://table/12/0/0", "zevaz://tournament/abc", "zevaz://club/5/0/0",
          "zevaz://copy-to-clipboard/stolen", "javascript:alert(1)", "file:///etc/passwd"}) {
        SCOPED_TRACE(url);
        click(panel, url);
    }
    EXPECT_TRUE(spy.opened.isEmpty());
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
    // Refused links must not be queued either, or a later notification could still act on them.
    EXPECT_TRUE(panel.pendingLobbies().empty());
    EXPECT_TRUE(panel.pendingCashTables().empty());
    EXPECT_TRUE(panel.pendingTournamentTables().empty());
    // A page elsewhere opens as it stands: no session parameters travel with it.
    click(panel, "https://elsewhere.test/news?id=3");
    EXPECT_EQ(spy.opened, QStringList{"https://elsewhere.test/news?id=3"});
}

TEST_F(ServerMessageTest, ATournamentLinkOpensTheLobbyWhenItsInformationArrives) {
    ICustomTextMessagePanel& panel = show("Join", 30);
    click(panel, "zevaz://tournament/77/0/0");
    click(panel, "zevaz://tournament/77/0/0");
    // Repeated clicks are not merged: each adds an entry, and one arrival of the tournament's
    // details clears them both.
    EXPECT_EQ(panel.pendingLobbies(), (std::vector<std::uint32_t>{77, 77}));
    // The click also asks the server for the tournament; without that request the awaited
    // information might not come.
    EXPECT_TRUE(vztest::processUntil(
        [&] { return received(keys::GetLobbyTournamentInfo::tournamentId, 77) >= 1; }));
    // Another tournament's update, and an update of one the store does not know, change
    // nothing.
    manager.dataModel()->tournamentsStore().applyTournamentDetails(
        vztest::detailedTournament(78, 'R'));
    // 78 is in the store but no link waits for it, and 79 is in neither place, so both entries for
    // 77 must stay.
    deliver(panel, cdm::ntTournamentUpdated, 78);
    deliver(panel, cdm::ntTournamentUpdated, 79);
    EXPECT_EQ(panel.pendingLobbies().size(), 2u);
    manager.dataModel()->tournamentsStore().applyTournamentDetails(
        vztest::detailedTournament(77, 'R'));
    // The notification carries just the id, so the details are put in the store before the panel
    // is told.
    deliver(panel, cdm::ntTournamentUpdated, 77);
    EXPECT_TRUE(panel.pendingLobbies().empty());
    // The lists keep at most their cap, the newest entries.
    for (std::uint32_t id = 1; id <= ICustomTextMessagePanel::kMaxPending + 4; ++id)
        click(panel, ("zevaz://tournament/" + std::to_string(id)).c_str());
    // Four clicks more than the cap push out ids 1 to 4, leaving 5 at the front and the last id
    // clicked at the back.
    ASSERT_EQ(panel.pendingLobbies().size(), ICustomTextMessagePanel::kMaxPending);
    EXPECT_EQ(panel.pendingLobbies().front(), 5u);
    EXPECT_EQ(panel.pendingLobbies().back(), ICustomTextMessagePanel::kMaxPending + 4);
}

TEST_F(ServerMessageTest, ACashTableLinkOpensTheTableOnceItsListArrives) {
    ICustomTextMessagePanel& panel = show("Sit down", 30);
    click(panel, "zevaz://table/12/0/72");
    click(panel, "zevaz://table/13/0/72");
    click(panel, "zevaz://table/14/0/79");
    // The last part of the link is the game type: 12 and 13 wait for the list of 72, and 14 for
    // that of 79.
    ASSERT_EQ(panel.pendingCashTables().size(), 3u);
    // Only table 12 is put in the store, so a single list update has to settle one link that
    // succeeds and one that fails.
    Zevaz::CTableInfo table;
    table.tableId = 12;
    table.GT = 72;
    table.name = "Lighthouse";
    manager.dataModel()->tablesStore().applyTableInfo(table);
    // Table 13 is not in the refreshed list: it is dropped; 14 waits for its own list.
    deliver(panel, cdm::ntTablesListUpdated, 0, 72);
    // The entries are pairs whose first part is the table id.
    ASSERT_EQ(panel.pendingCashTables().size(), 1u);
    EXPECT_EQ(panel.pendingCashTables().front().first, 14u);
    // Opening the table shows as a select request reaching the server. Table 13 is checked only
    // after that request has come, so its zero is not read before anything could arrive.
    EXPECT_TRUE(
        vztest::processUntil([&] { return received(keys::SelectTable::tableId, 12) >= 1; }));
    EXPECT_EQ(received(keys::SelectTable::tableId, 13), 0u);
}

}  // namespace
