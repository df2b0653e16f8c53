// Finding a tournament by its number: the skinned window and the plain form ask the room for
// the number typed and finish only on that tournament's update.

#include <QLineEdit>
#include <QPushButton>

#include "app/manager/TournamentNavigation.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/tournament_records.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "lobby_room_fixture.h"
#include "lobbydialogs/tournamentsearch/FindTournamentDialogs.h"

namespace {

using Zevaz::forms::CFindTournament;
using Zevaz::forms::CTournamentSearchDialog;
namespace keys = Zevaz::keys;

// Both search forms go through the same steps: a number is typed, OK sends a request for it to the
// test room, and the form finishes when a notification with that same number arrives. The tests
// hand the notifications to the forms directly, so they decide which tournament is updated and
// when. One test has the room refuse the number instead, and checks the message shown and that the
// window stays open for another try.
class FindTournamentTest : public vztest::LobbyRoomTest {
protected:
    // The notification lives on the stack, so its pointer is good only for the length of the call.
    static void deliverUpdate(Zevaz::cc::IQueuedNotificationSink& sink, std::uint32_t id) {
        Zevaz::cdm::CNotification update(Zevaz::cdm::ntTournamentUpdated, id);
        sink.onNotification(&update);
    }
    // Runs the event loop until the room has the request. One or more will do, so a repeated
    // request would not be noticed here.
    bool asked(std::uint32_t id) {
        return vztest::processUntil(
            [&] { return received(keys::GetLobbyTournamentInfo::tournamentId, id) >= 1; });
    }
};

TEST_F(FindTournamentTest, TheSkinnedWindowKeepsTheLastNumberAndClosesOnItsUpdate) {
    CFindTournament find(manager.dataModel(), manager.notificationPump(),
                         manager.dataModel()->tournamentsStore(), manager.tournaments());
    // The window is a local object and must not delete itself when it finishes.
    find.setDeleteWhenFinished(false);
    find.createDialog(nullptr);
    find.show(true);
    ASSERT_TRUE(find.isCreated());
    auto* edit = qobject_cast<QLineEdit*>(find.idEdit().window().qtObject());
    ASSERT_NE(edit, nullptr);
    // Clearing the field does not clear the number: enteredId stays 123 after the empty text. The
    // plain form differs and reads an empty field as 0.
    edit->setText("123");
    edit->setText("");
    EXPECT_EQ(find.enteredId(), 123u);
    vztest::saveScreenshot(find.qtWidget(), "find_tournament.png");
    find.onButtonClicked(nullptr);  // not a button of the window: nothing
    Zevaz::scl::IButton* ok = nullptr;
    for (Zevaz::scl::IWindow* child : find.childWindows())
        if (child->controlId() == CFindTournament::kOkId)
            ok = dynamic_cast<Zevaz::scl::IButton*>(child);
    ASSERT_NE(ok, nullptr);
    ok->click();
    EXPECT_TRUE(asked(123));
    // Another tournament's update changes nothing.
    manager.dataModel()->tournamentsStore().applyTournamentDetails(
        vztest::detailedTournament(124, 'R'));
    // The temporary unique_ptr lives until the end of the whole statement, so the pointer stays
    // valid during the call.
    find.onNotification(
        std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntTournamentUpdated, 124).get());
    EXPECT_TRUE(find.isVisible());
    manager.dataModel()->tournamentsStore().applyTournamentDetails(
        vztest::detailedTournament(123, 'R'));
    find.onNotification(
        std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntTournamentUpdated, 123).get());
    vztest::settle();
    // Destroyed or merely hidden both count as closed; the && keeps isVisible from being asked of
    // a window that no longer exists.
    EXPECT_FALSE(find.isCreated() && find.isVisible());
}

// The skinned window opens with the focus in its number's field; a number the room refuses is
// said so, and one the room never answered is told as no answer, with the field ready for
// another number.
TEST_F(FindTournamentTest, TheSkinnedWindowSaysWhenTheRoomHasNoSuchTournament) {
    // The reply names the request it answers through srcMsgId, and pairs result code 1 with the
    // room's own text, which must not reach the player.
    room.setHandler(keys::GetLobbyTournamentInfo::tournamentId.typeId,
                    [](vztest::CTestRoom& r, vztest::CTestRoom::Session session,
                       const Zevaz::CMessage& request) {
                        auto reply = vztest::CTestRoom::make(keys::Result::text.typeId);
                        reply->set(keys::Result::srcMsgId, request.id());
                        reply->set(keys::Result::resultCode, 1);
                        reply->set(keys::Result::text, "There is no such tournament.");
                        r.send(session, *reply);
                    });
    CFindTournament find(manager.dataModel(), manager.notificationPump(),
                         manager.dataModel()->tournamentsStore(), manager.tournaments());
    find.setDeleteWhenFinished(false);
    find.createDialog(nullptr);
    find.show(true);
    ASSERT_TRUE(find.isCreated());
    auto* edit = qobject_cast<QLineEdit*>(find.idEdit().window().qtObject());
    ASSERT_NE(edit, nullptr);
    // focusWidget() gives the field that holds the focus within its window, even when the desktop
    // has not made that window active.
    EXPECT_EQ(edit->window()->focusWidget(), edit);
    edit->setText("999");
    Zevaz::scl::IButton* ok = nullptr;
    for (Zevaz::scl::IWindow* child : find.childWindows())
        if (child->controlId() == CFindTournament::kOkId)
            ok = dynamic_cast<Zevaz::scl::IButton*>(child);
    ASSERT_NE(ok, nullptr);
    ok->click();
    ASSERT_TRUE(vztest::processUntil([] { return !vztest::openMessageBoxes().empty(); }));
    // Gives a second box time to appear, so that the count of one means something.
    vztest::settle();
    // One box, the window's own: not the room's text beside it.
    ASSERT_EQ(vztest::openMessageBoxes().size(), 1u);
    EXPECT_EQ(vztest::openMessageBoxes()[0]->text(), "There is no tournament with the number 999.");
    for (QMessageBox* box : vztest::openMessageBoxes())
        box->done(QMessageBox::Ok);
    EXPECT_TRUE(find.isVisible());
    // The refused number is left selected, so typing replaces it.
    EXPECT_EQ(edit->selectedText(), "999");

    // The time-out is not waited for; a reply is made by hand. It keeps code 1 in both checks and
    // only its text changes, so it is the text that tells a time-out from a refusal.
    auto timedOut = vztest::CTestRoom::make(keys::Result::text.typeId);
    timedOut->set(keys::Result::resultCode, 1);
    timedOut->set(keys::Result::text,
                  globalStrings().text("error-message.request-timeout-expired"));
    EXPECT_TRUE(Zevaz::forms::isTimeOutReply(*timedOut));
    EXPECT_EQ(Zevaz::forms::refusedTournamentText(find, *timedOut, 999),
              find.getString("dlg.find-tournament.no-answer"));
    timedOut->set(keys::Result::text, "There is no such tournament.");
    EXPECT_FALSE(Zevaz::forms::isTimeOutReply(*timedOut));
    find.closeForm(0);
}

TEST_F(FindTournamentTest, ThePlainFormAcceptsOnlyOnTheEnteredTournament) {
    CTournamentSearchDialog search(manager.dataModel(), manager.notificationPump(),
                                   manager.tournaments(), nullptr);
    search.show();
    EXPECT_EQ(search.idEdit()->text(), "0");
    EXPECT_EQ(search.idEdit()->selectedText(), "0");
    // The program's texts have no title of their own: the form's stays.
    EXPECT_EQ(search.windowTitle(), "Find a Tournament");
    search.idEdit()->setText("55");
    search.okButton()->click();
    EXPECT_TRUE(asked(55));
    // The selection is removed first, so finding "55" selected afterwards shows that the update
    // for 56 made the form select its number again.
    search.idEdit()->deselect();
    deliverUpdate(search, 56);
    EXPECT_EQ(search.result(), 0);
    EXPECT_EQ(search.idEdit()->selectedText(), "55");
    deliverUpdate(search, 55);
    EXPECT_EQ(search.result(), QDialog::Accepted);
    // A cleared edit reads as tournament 0.
    search.idEdit()->setText("");
    EXPECT_EQ(search.enteredId(), 0u);
}

}  // namespace
