// Inviting a found player to a tournament: the tournaments offered, the description of the
// selected one fetched once the selection rests, and the invitation posted to the room's
// address on a local HTTPS server after a confirmation.

#include <mutex>

#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "lobby_room_fixture.h"
#include "lobbydialogs/invite/InvitePlayerToTournamentDialog.h"
#include "services/web/NetworkClient.h"
#include "tests/support/TestData.h"
#include "tests/support/web/TestWebServer.h"

namespace {

using kel::base::CStringUtf8;
using vztest::BoxAnswerer;
using vztest::CScriptedReply;
using vztest::CTestRoom;
using vztest::CTestWebServer;
using Zevaz::CTournamentInfo;
using Zevaz::CTournamentInfoEx;
using Zevaz::forms::CInvitePlayerToTournamentDialog;
namespace keys = Zevaz::keys;

constexpr int mtGetTournamentsList = 44;
constexpr int mtGetLobbyTournamentInfo = 48;

// The name follows from the id: 8 gives "Cup 8", which the question and the posted form repeat.
// The start lies far ahead, so the day of the run does not matter.
CTournamentInfo tournament(std::uint32_t id, char state, char type = 'S') {
    CTournamentInfo t;
    t.id = id;
    t.state = state;
    t.TT = type;
    t.name = ("Cup " + std::to_string(id)).c_str();
    t.start = "2099-03-01 18:00:00";
    return t;
}

// Plays the room's side of the talk with the dialog. List requests are answered at once from
// listed, while description requests are parked in m_held until describe() replies, so a test can
// look at the state in between. A test fills listed and expectedRows before it calls open().
class InviteToTournamentTest : public vztest::LobbyRoomTest {
protected:
    void SetUp() override {
        vztest::LobbyRoomTest::SetUp();
        // The room lists the tournaments and holds the description requests until told.
        room.setHandler(mtGetTournamentsList,
                        [this](CTestRoom& r, CTestRoom::Session session, const Zevaz::CMessage&) {
                            auto list = CTestRoom::make(keys::TournamentsList::tournaments.typeId);
                            for (const CTournamentInfo& t : listed)
                                list->holder(keys::TournamentsList::tournaments).add(t);
                            r.send(session, *list);
                        });
        room.setHandler(mtGetLobbyTournamentInfo, [this](CTestRoom&, CTestRoom::Session session,
                                                         const Zevaz::CMessage& request) {
            // The handler fills m_held while the test body reads and clears it through askedIds()
            // and describe(), so each of them takes m_lock.
            std::lock_guard<std::mutex> lock(m_lock);
            m_held.push_back(
                {session, request.id(), request.get(keys::GetLobbyTournamentInfo::tournamentId)});
        });
    }
    std::unique_ptr<CInvitePlayerToTournamentDialog> open() {
        // The local server's certificate comes from the test authority, so the client has to
        // accept that authority before the first invitation is posted.
        manager.networkClient()->addTrustedAuthorities(
            QByteArray::fromStdString(vztest::readData("tls_ca.pem")));
        // Player 42 comes back as PlayerID in the posted form, and bob in the confirmation
        // question.
        auto dialog = std::make_unique<CInvitePlayerToTournamentDialog>(
            Zevaz::forms::CInvitationParts{manager.dataModel(), manager.notificationPump(),
                                           manager.tournaments(), *manager.networkClient(),
                                           manager.dataModel()->lobbyRequests(),
                                           manager.dataModel()->tournamentsStore()},
            42, "bob");
        dialog->setDeleteWhenFinished(false);
        // A short delay keeps the tests quick. Selections made in a row do not run the event loop
        // in between, so they still collapse into one request.
        dialog->setDetailsDelay(30);
        dialog->createDialog(nullptr);
        dialog->show(true);
        // Waits for the room's list to arrive. With expectedRows left at 0 this would be met at
        // once. EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(
            vztest::processUntil([&] { return dialog->tournaments().rowCount() == expectedRows; }));
        return dialog;
    }
    // The handler is called by hand, so the dialog gets a selection even when the row was already
    // the current one.
    static void select(CInvitePlayerToTournamentDialog& dialog, int row) {
        dialog.grid().selectRow(row);
        dialog.onSelectionChanged(&dialog.grid(), row, -1);
    }
    // The dialog decides the row order, so tests look rows up by id rather than by their place in
    // listed.
    static std::uint32_t rowId(CInvitePlayerToTournamentDialog& dialog, int row) {
        return dialog.tournaments().rowAt(static_cast<std::uint32_t>(row)).id;
    }
    // One entry per unanswered request, so a repeated request shows as a repeated id. After
    // describe() the list starts empty again.
    std::vector<std::uint32_t> askedIds() {
        std::lock_guard<std::mutex> lock(m_lock);
        std::vector<std::uint32_t> ids;
        for (const Held& h : m_held)
            ids.push_back(h.tournamentId);
        return ids;
    }
    // Answers every held description request with the tournament and its comment.
    void describe(const char* comment) {
        std::lock_guard<std::mutex> lock(m_lock);
        for (const Held& h : m_held) {
            CTournamentInfoEx info;
            // The reply takes over the listed tournament with the requested id. If none matches,
            // the info keeps its defaults apart from the comment.
            for (const CTournamentInfo& t : listed)
                if (t.id == h.tournamentId)
                    static_cast<CTournamentInfo&>(info) = t;
            info.extraText = comment;
            auto reply = CTestRoom::make(keys::LobbyTournamentInfo::info.typeId);
            // Names the request being answered, which is why its id was kept along with the
            // session.
            reply->set(keys::LobbyTournamentInfo::srcMsgId, h.requestId);
            reply->set(keys::LobbyTournamentInfo::info, info);
            room.send(h.session, *reply);
        }
        // Cleared under the same lock as the replies, so a request arriving meanwhile waits and is
        // not dropped unanswered.
        m_held.clear();
    }

    std::vector<CTournamentInfo> listed;
    std::size_t expectedRows = 0;
    CTestWebServer server;

private:
    struct Held {
        CTestRoom::Session session;
        std::uint32_t requestId;
        std::uint32_t tournamentId;
    };
    std::mutex m_lock;
    std::vector<Held> m_held;
};

TEST_F(InviteToTournamentTest, OnlyOpenTournamentsAreOfferedAndTheLastSelectionIsDescribed) {
    // Tournaments 2 to 7 each differ from the accepted number 1 in one property: 2 and 3 in state,
    // 4 in type, 5 and 6 in a flag, 7 in the prize distribution. Numbers 8 and 9 show that states
    // G and S are offered too, so three of the nine remain.
    CTournamentInfo rebuys = tournament(5, 'R');
    rebuys.tournamentFlags = 0x4;
    CTournamentInfo bounties = tournament(6, 'R');
    bounties.tournamentFlags = 0x8;
    CTournamentInfo spins = tournament(7, 'R');
    spins.prizeDistribution = 'P';
    listed = {tournament(1, 'R'),
              tournament(2, 'D'),
              tournament(3, 'C'),
              tournament(4, 'R', 'M'),
              rebuys,
              bounties,
              spins,
              tournament(8, 'G', 'G'),
              tournament(9, 'S')};
    expectedRows = 3;
    auto dialog = open();
    std::vector<std::uint32_t> ids;
    for (int row = 0; row < 3; ++row)
        ids.push_back(rowId(*dialog, row));
    // Only the set of offered tournaments matters here, not the order of the rows.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 8, 9}));

    // The first row is selected and described on opening.
    const std::uint32_t last = rowId(*dialog, 0);
    ASSERT_TRUE(vztest::processUntil([&] { return !askedIds().empty(); }));
    EXPECT_EQ(askedIds(), std::vector<std::uint32_t>{last});
    describe("First");
    ASSERT_TRUE(vztest::processUntil([&] { return dialog->details().hasDetailsOf(last); }));

    // Three selections in a row: one request, for the last, once the selection rests.
    for (std::uint32_t id : {ids[0], ids[1], ids[2], last})
        select(*dialog, dialog->tournaments().rowOfId(static_cast<std::int32_t>(id)));
    // Selecting anew drops the details shown, even though this same tournament was described a
    // moment ago.
    EXPECT_FALSE(dialog->details().hasDetailsOf(last));
    ASSERT_TRUE(vztest::processUntil([&] { return !askedIds().empty(); }));
    // Gives requests for the earlier selections time to turn up; one more id would break the
    // comparison below.
    vztest::settle();
    EXPECT_EQ(askedIds(), std::vector<std::uint32_t>{last});
    describe("Deep <b>stacks</b> & slow levels");
    ASSERT_TRUE(vztest::processUntil([&] { return dialog->details().hasDetailsOf(last); }));
    // The room's description is shown as it stands; its tooltip is escaped.
    EXPECT_EQ(dialog->commentText(), "Deep <b>stacks</b> & slow levels\n");
    // A single ampersand in a label's text marks a shortcut key, so the control gets it doubled
    // while commentText() keeps one.
    EXPECT_EQ(dialog->comment().window().text(), "Deep <b>stacks</b> && slow levels\n");
    // Qt shows a tooltip that looks like markup as rich text, so tags and ampersand are escaped
    // inside the paragraph. The closing line feed is left out.
    EXPECT_EQ(dialog->comment().control().toolTip(),
              "<p>Deep &lt;b&gt;stacks&lt;/b&gt; &amp; slow levels</p>");
    EXPECT_TRUE(dialog->inviteButton().window().isEnabled());
    vztest::saveScreenshot(dialog->qtWidget(), "invite_player_to_tournament.png");

    // Logging out empties the list; logging in again asks for it.
    manager.dataModel()->session().loggedIn = false;
    // The session flag is changed before the notification goes out, so the dialog finds the new
    // state when it is told to look.
    manager.dataModel()->postNotification(Zevaz::cdm::ntAuthorizationStateUpdated);
    ASSERT_TRUE(vztest::processUntil([&] { return dialog->tournaments().rowCount() == 0; }));
    EXPECT_FALSE(dialog->inviteButton().window().isEnabled());
    manager.dataModel()->session().loggedIn = true;
    manager.dataModel()->postNotification(Zevaz::cdm::ntAuthorizationStateUpdated);
    // The data model may hold back a list asked for moments ago; the store's next update
    // fills the list then.
    manager.dataModel()->postNotification(Zevaz::cdm::ntTournamentsListUpdated);
    EXPECT_TRUE(vztest::processUntil([&] { return dialog->tournaments().rowCount() == 3; }));
    dialog->closeForm(0);
}

TEST_F(InviteToTournamentTest, ADoubleClickWaitsForTheDescriptionThenPostsTheFieldsInOrder) {
    listed = {tournament(8, 'G', 'G')};
    expectedRows = 1;
    configureOptions({{"TournamentInvitationURL", server.baseUrl() + "/invite"}});
    // Answers Yes to the boxes and records their texts, so the modal question does not hold up the
    // test.
    BoxAnswerer boxes(QMessageBox::Yes);
    auto dialog = open();
    // Taken from the configuration instead of written out, so the expected form follows whatever
    // the fixture has set.
    const CStringUtf8 auth = manager.dataModel()->clientConfig().authText();
    const CStringUtf8 sitAndGo = tournamentTypeConverter().byValue('G').text;
    struct Case {
        int status;
        const char* body;
        const char* box;
    };
    // The body decides, not the status, and letter case is ignored: 422 with ok:0:success counts
    // as sent, while 200 with any other text is reported as a failure.
    const Case cases[] = {
        {200, "OK:0:Success", "Your invitation has been sent."},
        {422, "ok:0:success", "Your invitation has been sent."},
        {200, "<i>full</i>", "Your invitation could not be sent: <i>full</i>"},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        server.route("POST", "/invite", CScriptedReply::text(c.body, c.status));
        // Requests and boxes start from nothing in each round, so the counts of one and two below
        // belong to this click alone.
        server.clearRequests();
        boxes.texts.clear();
        boxes.plainText.clear();
        dialog->grid().selectRow(0);
        dialog->onRowDoubleClicked(&dialog->grid(), 0, 0);
        // Later rounds find the description already there, so waiting for another request would
        // only time out.
        if (first) {
            // Nothing is asked before the description is here; the click waits for it.
            ASSERT_TRUE(vztest::processUntil([&] { return !askedIds().empty(); }));
            EXPECT_TRUE(boxes.texts.isEmpty());
            describe("Six seats, turbo");
            first = false;
        }
        // One box for the question and one for the outcome.
        ASSERT_TRUE(vztest::processUntil([&] { return boxes.texts.size() == 2; }));
        // The question shows the comment without its line feed; the posted Comment field below
        // keeps it.
        EXPECT_EQ(boxes.texts[0], QString("Invite bob to Cup 8 (%1)? Six seats, turbo")
                                      .arg(QString::fromUtf8(sitAndGo.c_str())));
        EXPECT_EQ(boxes.texts[1], c.box);
        // The outcome can quote the server's reply, so it is shown as plain text and <i>full</i>
        // keeps its tags.
        EXPECT_TRUE(boxes.plainText[1]);
        EXPECT_FALSE(dialog->isSending());
        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), 1u);
        using Field = std::pair<std::string, std::string>;
        // Comparing a vector of pairs checks the order of the fields as well as their values.
        EXPECT_EQ(requests[0].formFields,
                  (std::vector<Field>{{"PlayerID", "42"},
                                      {"TournamentID", "8"},
                                      {"TournamentName", "Cup 8"},
                                      {"TournamentType", sitAndGo.c_str()},
                                      {"TournamentSitAndGo", "1"},
                                      {"StartDate", "2099-03-01 18:00:00"},
                                      {"Comment", "Six seats, turbo\n"},
                                      {"lang", globalStrings().currentQualifier().c_str()},
                                      {"auth", auth.c_str()},
                                      {"channel", "clients"}}));
    }
    dialog->closeForm(0);
}

TEST_F(InviteToTournamentTest, NoAddressOrPlainHttpSendsNothingAndClosingWhileSendingCancels) {
    listed = {tournament(9, 'S')};
    expectedRows = 1;
    // This server would answer with success, so a request that did go out over plain HTTP would
    // show both in the count and in the box.
    CTestWebServer plain(CTestWebServer::EScheme::http);
    plain.route("POST", "/invite", CScriptedReply::text("OK:0:Success"));
    BoxAnswerer boxes(QMessageBox::Yes);
    auto dialog = open();
    select(*dialog, 0);
    ASSERT_TRUE(vztest::processUntil([&] { return !askedIds().empty(); }));
    describe("");
    ASSERT_TRUE(vztest::processUntil([&] { return dialog->details().hasDetailsOf(9); }));
    // An empty description leaves a line feed and no tooltip.
    EXPECT_EQ(dialog->commentText(), "\n");
    EXPECT_EQ(dialog->comment().control().toolTip(), "");

    // The question is asked in both cases, and the refusal follows as the second box.
    const struct {
        std::string url;
        const char* box;
    } refused[] = {
        {"", "This page is not available."},
        {plain.baseUrl() + "/invite", "Your invitation could not be sent: The operation failed."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.url);
        configureOptions({{"TournamentInvitationURL", r.url}});
        boxes.texts.clear();
        dialog->invite();
        // Checked without waiting: both refusals are reported before invite() returns.
        ASSERT_EQ(boxes.texts.size(), 2);
        EXPECT_EQ(boxes.texts[1], r.box);
        EXPECT_FALSE(dialog->isSending());
    }
    // A request sent late would still reach the server before its count is read.
    vztest::settle();
    EXPECT_EQ(plain.requestCount(), 0u);

    // Closing while the invitation is on its way asks; Yes cancels it and no answer follows.
    server.route("POST", "/invite",
                 CScriptedReply::slow(std::chrono::milliseconds(400), "ok:0:success"));
    configureOptions({{"TournamentInvitationURL", server.baseUrl() + "/invite"}});
    boxes.texts.clear();
    dialog->invite();
    ASSERT_TRUE(dialog->isSending());
    EXPECT_FALSE(dialog->inviteButton().window().isEnabled());
    // canClose(0) asks its question itself; the recorded Yes both allows the close and stops the
    // sending.
    EXPECT_TRUE(dialog->canClose(0));
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_EQ(boxes.texts[1],
              "Your invitation is still being sent. Close the window and cancel it?");
    EXPECT_FALSE(dialog->isSending());
    // The condition is never met, so this runs the full 700 ms, well past the server's 400 ms. An
    // answer that still came through would add a third text.
    vztest::processUntil([] { return false; }, 700);
    EXPECT_EQ(boxes.texts.size(), 2);
    dialog->closeForm(0);
}

}  // namespace
