// The player search against a test room: who was found, the rows of his tables, which buttons
// the result allows, and replies to searches that are no longer shown.

#include <QTableView>

#include <set>
#include <string>

#include "lobby/lists/ListPresentation.h"
#include "lobby_room_fixture.h"
#include "lobbydialogs/invite/InvitePlayerToTournamentDialog.h"
#include "lobbydialogs/playersearch/PlayerSearchDialog.h"
#include "tests/support/qt/CutCaptions.h"

namespace {

using kel::base::CStringUtf8;
using vztest::BoxAnswerer;
using vztest::CTestRoom;
using Zevaz::forms::CPlayerSearchDialog;
namespace keys = Zevaz::keys;

// The room's handler is registered under this request type, and its reply is built with the type
// below.
constexpr int mtGetPlayerTablesByNick = 157;
constexpr int mtPlayerTables = 134;

// One seat in the room's reply. A tournamentId of 0 marks a cash table, and entry tells apart
// several entries of one player at the same table.
struct CSeat {
    std::uint32_t tableId;
    std::uint32_t tournamentId;
    std::uint32_t entry;
};

// Tests register seats with answer, open the dialog and search by nick. Requests go through the
// manager's network client to the test room, so replies arrive only while events are being
// processed.
class PlayerSearchTest : public vztest::LobbyRoomTest {
protected:
    // The room answers a search for nick with the player and his seats.
    void answer(const char* nick, std::uint32_t playerId, std::vector<CSeat> seats) {
        // A second call for the same nick replaces its seats. The handler looks the nick up when a
        // request comes in, so one handler serves all the nicks registered so far.
        m_answers[nick] = {playerId, std::move(seats)};
        room.setHandler(mtGetPlayerTablesByNick, [this](CTestRoom& r, CTestRoom::Session session,
                                                        const Zevaz::CMessage& request) {
            const auto found =
                m_answers.find(request.get(keys::GetPlayerTablesByNick::nick).c_str());
            auto reply = CTestRoom::make(mtPlayerTables);
            // The reply names the request it belongs to; the dialog tells current replies from
            // older ones by request id.
            reply->set(keys::PlayerTables::srcMsgId, request.id());
            // For a nick that was never registered the reply carries neither a player id nor
            // tables.
            if (found != m_answers.end()) {
                reply->set(keys::PlayerTables::playerId, found->second.first);
                for (const CSeat& seat : found->second.second) {
                    Zevaz::CTableInfo table;
                    table.tableId = seat.tableId;
                    table.tour = seat.tournamentId;
                    table.name = ("Table " + std::to_string(seat.tableId)).c_str();
                    // Tables and entry indexes are added in pairs, so both lists keep the same
                    // length and order.
                    reply->holder(keys::PlayerTables::tables).add(table);
                    reply->holder(keys::PlayerTables::playerEntryIdxs).add(seat.entry);
                }
            }
            r.send(session, *reply);
        });
    }
    std::unique_ptr<CPlayerSearchDialog> open() {
        auto dialog = std::make_unique<CPlayerSearchDialog>(
            Zevaz::forms::CInvitationParts{manager.dataModel(), manager.notificationPump(),
                                           manager.tournaments(), *manager.networkClient(),
                                           manager.dataModel()->lobbyRequests(),
                                           manager.dataModel()->tournamentsStore()},
            manager.dataModel()->playerTables(), manager.dataModel()->tablesStore(),
            manager.tableOpener(), manager.webServices(), CStringUtf8());
        // The unique_ptr owns the dialog, so it must not delete itself on closing.
        dialog->setDeleteWhenFinished(false);
        dialog->createDialog(nullptr);
        dialog->show(true);
        vztest::settle();
        return dialog;
    }
    // Waiting for a row works even when nobody is found, since that gives a placeholder row. A
    // second search on the same dialog relies on searchNick dropping the old rows at once;
    // otherwise the wait would end on the earlier result. False means that no row came in time.
    static bool search(CPlayerSearchDialog& dialog, const char* nick) {
        dialog.searchNick(nick);
        return vztest::processUntil([&] { return !dialog.rows().empty(); });
    }
    static CStringUtf8 cell(CPlayerSearchDialog& dialog, int row, const char* column) {
        return dialog.getCellValue(&dialog.grid(), row, column);
    }
    // The order is invite, view, take seat, and the expected lists in the tests follow it.
    static std::vector<bool> buttons(CPlayerSearchDialog& dialog) {
        return {dialog.inviteButton().window().isEnabled(),
                dialog.viewButton().window().isEnabled(),
                dialog.takeSeatButton().window().isEnabled()};
    }

private:
    std::map<std::string, std::pair<std::uint32_t, std::vector<CSeat>>> m_answers;
};

// Player id 0 means that nobody has the nick, so no button is allowed. Idle has id 42 but no
// seats: he can be invited and viewed, yet there is no table to sit down at.
TEST_F(PlayerSearchTest, NobodyAndSomebodyAtNoTableGiveOnePlaceholderRow) {
    answer("Ghost", 0, {});
    answer("Idle", 42, {});
    auto dialog = open();
    struct Case {
        const char* nick;
        const char* shownNick;
        std::vector<bool> buttons;  // invite, view, take seat
    };
    const Case cases[] = {
        {"Ghost", "not found", {false, false, false}},
        {"Idle", "Idle", {true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nick);
        ASSERT_TRUE(search(*dialog, c.nick));
        ASSERT_EQ(dialog->rows().size(), 1u);
        EXPECT_EQ(cell(*dialog, 0, "nick"), c.shownNick);
        EXPECT_EQ(cell(*dialog, 0, "name"), "—");
        EXPECT_EQ(buttons(*dialog), c.buttons);
    }
    // This speaks of the last search, so the order of the cases matters: Idle, who exists, comes
    // last.
    EXPECT_FALSE(Zevaz::utils::lastSearchFoundNobody());
    dialog->closeForm(0);
}

// The list's columns read apart, in English and German, and every text of the window whole:
// in German the player's column and the count of players read "Spieler" both.
TEST_F(PlayerSearchTest, TheColumnsReadApartInEveryLanguage) {
    answer("Marlow", 7, {{12, 0, 0}});
    for (const char* language : {"en", "de"}) {
        SCOPED_TRACE(language);
        // The language is set before the window is opened, so that its texts are built in it.
        manager.setLocale(language);
        auto dialog = open();
        ASSERT_TRUE(search(*dialog, "Marlow"));
        QWidget* top = dialog->qtWidget();
        std::set<std::string> titles;
        int columns = 0;
        for (auto* view : top->findChildren<QTableView*>()) {
            // Hidden tables and those without a model show the player no titles and are left out.
            if (!view->isVisibleTo(top) || !view->model())
                continue;
            // Columns are counted while their titles go into a set, so a repeated title makes the
            // set smaller: five columns with "Spieler" twice would give only four titles.
            for (int c = 0; c < view->model()->columnCount(); ++c, ++columns)
                titles.insert(
                    view->model()->headerData(c, Qt::Horizontal).toString().toStdString());
        }
        // Without this check, finding no table at all would pass as 0 titles for 0 columns.
        EXPECT_GE(columns, 5);
        EXPECT_EQ(titles.size(), static_cast<std::size_t>(columns));
        // Joining the cut texts makes a failure print which ones they are.
        EXPECT_EQ(vztest::cutTexts(top).join("; ").toStdString(), "");
        dialog->closeForm(0);
    }
    manager.setLocale("en");
}

TEST_F(PlayerSearchTest, TwoEntriesAtOneTableGiveOneRowAndOnlyCashTablesOpen) {
    // Table 12 is held with entries 0 and 1 and belongs to no tournament; table 30 belongs to
    // tournament 5. Three seats thus give two rows.
    answer("Marlow", 7, {{12, 0, 0}, {12, 0, 1}, {30, 5, 0}});
    auto dialog = open();
    ASSERT_TRUE(search(*dialog, "Marlow"));
    ASSERT_EQ(dialog->rows().size(), 2u);
    EXPECT_EQ(dialog->rows()[0].tableId, 12u);
    EXPECT_EQ(cell(*dialog, 0, "nick"), "Marlow");
    dialog->grid().selectRow(0);
    // The buttons are read after a refresh, so that they reflect the row just selected.
    dialog->refresh();
    EXPECT_EQ(buttons(*dialog), (std::vector<bool>{true, true, true}));
    vztest::saveScreenshot(dialog->qtWidget(), "player_search.png");
    dialog->grid().selectRow(1);
    dialog->refresh();
    EXPECT_EQ(buttons(*dialog), (std::vector<bool>{true, true, false}));
    dialog->openSelectedTable();  // a tournament table: nothing
    dialog->closeForm(0);
}

TEST_F(PlayerSearchTest, AReplyToAnEarlierSearchChangesNothing) {
    answer("First", 1, {{12, 0, 0}});
    answer("Second", 2, {});
    auto dialog = open();
    ASSERT_TRUE(search(*dialog, "First"));
    // The id has to be taken now, because the next search replaces the found data.
    const std::uint32_t firstRequest = dialog->found().requestId;
    ASSERT_TRUE(search(*dialog, "Second"));
    EXPECT_EQ(dialog->found().playerId, 2u);
    // The notification is built by hand with the first search's id and passed straight to the
    // dialog, as if that reply had arrived late.
    Zevaz::cdm::CNotification stale(Zevaz::cdm::ntPlayerFoundTablesUpdated, firstRequest);
    dialog->onNotification(&stale);
    EXPECT_EQ(dialog->found().playerId, 2u);
    // Second sits at no table, so table id 0 is the placeholder row; 12 here would mean that the
    // first result had come back.
    EXPECT_EQ(dialog->rows().front().tableId, 0u);
    dialog->closeForm(0);
}

TEST_F(PlayerSearchTest, FindWithAnEmptyNickWarnsAndTheWindowStays) {
    BoxAnswerer boxes(QMessageBox::Ok);
    auto dialog = open();
    // Closing with 1 acts as Find: it starts a search or warns, and refuses to close either way.
    // Closing with 0 is let through.
    EXPECT_FALSE(dialog->canClose(1));
    EXPECT_EQ(boxes.texts, QStringList{"Please enter the recipient's nick."});
    dialog->nickEdit().window().setText("Idle");
    answer("Idle", 42, {});
    EXPECT_FALSE(dialog->canClose(1));
    // Exactly one request shows that the attempt with the empty nick sent nothing to the room.
    EXPECT_EQ(room.waitForType(mtGetPlayerTablesByNick).size(), 1u);
    EXPECT_TRUE(dialog->canClose(0));
    dialog->closeForm(0);
}

TEST_F(PlayerSearchTest, InviteOpensTheInvitationForTheFoundPlayer) {
    answer("Idle", 42, {});
    auto dialog = open();
    ASSERT_TRUE(search(*dialog, "Idle"));
    ASSERT_TRUE(dialog->inviteButton().window().isEnabled());
    // The invitation runs modally over the search; it is looked at and closed from the loop.
    QString shown;
    // The timer must be started before the click, because the click returns only once the
    // invitation is closed. The reference to shown stays valid for the same reason.
    QTimer::singleShot(300, [&shown] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* window = Zevaz::scl::IForm::fromWindow(Zevaz::scl::IWindow::fromQObject(top));
            // The search window is among the top-level widgets too, and the cast picks out the
            // invitation alone.
            if (auto* invite = dynamic_cast<Zevaz::forms::CInvitePlayerToTournamentDialog*>(window))
                if (invite->isVisible()) {
                    shown = QString::fromUtf8(invite->getDialogType().c_str());
                    invite->closeForm(0);
                }
        }
    });
    dialog->inviteButton().click();
    EXPECT_EQ(shown, "/invite-player-to-tournament");
    dialog->closeForm(0);
}

// A room without the search answers it with a bare result: the player is told that the room
// cannot search for players, in his language, instead of being left before an empty list.
TEST_F(PlayerSearchTest, ARoomWithoutTheSearchIsSaidSo) {
    room.setHandler(mtGetPlayerTablesByNick,
                    [](CTestRoom& r, CTestRoom::Session session, const Zevaz::CMessage& request) {
                        // The reply is of the general result type and holds only the request's id
                        // and code 0, with no player or tables.
                        auto reply = CTestRoom::make(1);
                        reply->set(keys::Result::srcMsgId, request.id());
                        reply->set(keys::Result::resultCode, 0);
                        r.send(session, *reply);
                    });
    auto dialog = open();
    dialog->searchNick("Anyone");
    ASSERT_TRUE(vztest::processUntil([] { return !vztest::openMessageBoxes().empty(); }));
    EXPECT_EQ(vztest::openMessageBoxes()[0]->text(),
              "The room cannot search for players now. Please try again later.");
    // Unlike a search that found nobody, this one leaves no placeholder row.
    EXPECT_TRUE(dialog->rows().empty());
    for (QMessageBox* box : vztest::openMessageBoxes())
        box->done(QMessageBox::Ok);
    dialog->closeForm(0);
}

}  // namespace
