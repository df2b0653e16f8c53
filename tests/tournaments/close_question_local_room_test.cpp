// The question before closing the program while registered, at the local room: it lists the
// registration and lets the program close, with or without unregistering.

#include <gtest/gtest.h>

#include <QDir>
#include <QTimer>
#include <QWidget>

#include <memory>

#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "tests/lobby/lobby_parts.h"
#include "tests/support/TestPaths.h"
#include "tests/support/app/LocalRoomApp.h"
#include "tests/support/room/RoomScript.h"
#include "tournaments/dialogs/MyTournamentsDialogs.h"
#include "tournaments/dialogs/TournamentWindows.h"

namespace {

using kel::base::CStringUtf8;

// Runs the question against the local room, with real registration and money. The player logs in,
// loads the tournaments and registers, then the dialog is run twice, first leaving the
// registration in place and then giving it up. Messages sent and the player's balance show what
// each run did. The order of the two runs matters, since the second ends the registration the
// first one needs.
class CloseQuestionAtTheLocalRoom : public vztest::LocalRoomAppTest {
protected:
    void SetUp() override {
        LocalRoomAppTest::SetUp();
        // A fatal failure in the base class only returns from its own SetUp(), so it is asked
        // about here before a login that could not work.
        if (!HasFatalFailure())
            logIn();
    }
};

TEST_F(CloseQuestionAtTheLocalRoom, TheCloseQuestionListsTheRegistrationAndYesLetsTheProgramClose) {
    Zevaz::cdm::CClientDataModel& model = *manager->dataModel();
    // The room's tournaments as the lobby has them.
    model.lobbyRequests().requestTournamentsList(-1, manager->requester());
    ASSERT_TRUE(vztest::processUntil(
        [&] { return model.tournamentsStore().contains(vztest::kRoomScheduledId); }));
    model.tournamentRequests().requestRegisterInTournament(vztest::kRoomScheduledId, 0, "", 0,
                                                           manager->requester());
    ASSERT_TRUE(vztest::processUntil([&] {
        return model.tournamentsStore()
            .getTournamentInfo(vztest::kRoomScheduledId)
            .playerRegistered;
    }));
    const struct {
        const char* what;
        bool unregisterAll;
    } cases[] = {{"leaving registered", false}, {"unregistering from all", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Zevaz::forms::CUnregisterFromTournamentsDialog dialog(
            Zevaz::forms::tournamentDetailsPartsOf(*manager),
            Zevaz::forms::myTournamentsRequestsOf(*manager->dataModel()), 1);
        // Answers yes to the dialog's further question at once, so no second box waits for a
        // click.
        dialog.setQuestion(
            [](const CStringUtf8&, const CStringUtf8&, const auto& answer) { answer(true); });
        const std::size_t before = received(46);
        bool listed = false;
        // doModal() blocks, so the clicks are queued beforehand and run inside its event loop.
        // EXPECT is used because leaving the lambda early would skip the click that ends the
        // dialog.
        QTimer::singleShot(0, [&] {
            // Yes comes on once the room has told the player's tournaments.
            EXPECT_TRUE(
                vztest::processUntil([&] { return dialog.yesButton().window().isEnabled(); }));
            listed = dialog.rows().size() == 1;
            if (c.unregisterAll) {
                const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
                QDir().mkpath(dir);
                dialog.qtWidget()->grab().save(dir + "/unregister_from_tournaments_close.png");
                dialog.unregisterAllBox().setChecked(true, true);
            }
            dialog.yesButton().click();
        });
        EXPECT_EQ(dialog.doModal(nullptr, false), 1);
        EXPECT_TRUE(listed);
        // Counted as a difference, because the room keeps the messages of the earlier run.
        EXPECT_EQ(received(46), before + (c.unregisterAll ? 1 : 0));
        // Unregistered, the buy-in is back.
        EXPECT_EQ(room->balance('R'), c.unregisterAll ? 250000 : 250000 - 5500);
    }
}

}  // namespace
