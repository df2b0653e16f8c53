// The poker table window over a data model connected to test rooms (a lobby that logs the
// player in, a game server that serves the table): the sounds, the re-entry offer and the
// notifications the window dispatches.

#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/history/GameHistory.h"
#include "table/window/TableAwayState.h"
#include "table/window/TableRabbitHunting.h"
#include "table/window/TableTournamentMessages.h"
#include "tests/table/table_window_room_fixture.h"

namespace vztest::tablewindowroom {

// A sound the player turns off in the options is silent at a table already open, once the
// options say the sounds changed.
TEST_F(TableWindowRoomTest, AnOpenTableHearsTheSoundsChanged) {
    RecordingSounds sounds;
    cc::CAppSettings settings;
    settings.remove("Sounds/Custom/away/enabled");
    openWindow();
    window->setOption(gui::goSound, true);
    auto away = awayState();
    auto back = std::make_shared<CClientGameState>(*away);
    back->seats[0].flags = 0;
    const auto goAway = [&] {
        window->gameData()->drawingState = back;
        window->awayState().updateAwayState();
        window->gameData()->drawingState = away;
        window->awayState().updateAwayState();
    };
    goAway();
    ASSERT_EQ(sounds.files.size(), 1u);
    settings.setBool("Sounds/Custom/away/enabled", false);
    cdm::CNotification changed(76);
    window->onNotification(&changed);
    goAway();
    EXPECT_EQ(sounds.files.size(), 1u);
    settings.remove("Sounds/Custom/away/enabled");
    window->onNotification(&changed);
    goAway();
    EXPECT_EQ(sounds.files.size(), 2u);
}
}  // namespace vztest::tablewindowroom

namespace vztest::tablewindowroom {

// A dealt card sounds only while the player has the animations on; a seat's action sounds
// either way.
TEST_F(TableWindowRoomTest, EventSoundsFollowTheAnimationOption) {
    RecordingSounds sounds;
    openWindow();
    auto state = std::make_shared<CClientGameState>(6);
    state->tableId = kTable;
    state->gameId = 1;
    state->tableState = 1;
    state->seats[2].id = 902;
    window->gameData()->drawingState = state;
    window->setOption(gui::goSound, true);
    window->show(true);
    QApplication::setActiveWindow(window->qtWidget());
    ASSERT_TRUE(vztest::processUntil([&] { return window->isActiveWindow(false); }));
    auto card = anim::makeCardToPlayer(2);
    window->setOption(gui::goAnimation, false);
    window->walk().prepareAnimation(*card);
    EXPECT_TRUE(sounds.files.empty());
    auto fold = anim::makePlayerAction(2, 1, 0, false);
    window->walk().prepareAnimation(*fold);
    EXPECT_EQ(sounds.files.size(), 1u);
    window->setOption(gui::goAnimation, true);
    window->walk().stopAnimations(true);
    window->walk().prepareAnimation(*card);
    EXPECT_EQ(sounds.files.size(), 2u);
    window->walk().stopAnimations(true);
}

}  // namespace vztest::tablewindowroom

namespace vztest::tablewindowroom {

TEST_F(TableWindowRoomTest, ThePlayerOutOfATournamentIsOfferedTheReentryOncePerGame) {
    logIn();
    constexpr std::uint32_t kTour = 55;
    vztest::CRecordedHand hand = vztest::holdemSidePotHand();
    vztest::storeHand(*model, hand);
    CTournamentInfoEx tournament;
    tournament.id = kTour;
    tournament.state = 'R';
    tournament.tournamentFlags = 0x200000;
    model->tournamentsStore().applyTournamentDetails(tournament);
    CPlayerInTournamentInfo entry;
    entry.id = model->currentPlayerId();
    entry.tournamentId = kTour;
    model->tournamentsStore().setPlayers(kTour, {entry});
    cdm::CTournamentEntryStatus status;
    status.isReEntryPeriodActive = true;
    status.reEntryAllowedPersonal = true;
    model->tournamentsStore().setEntryStatus(kTour, 0, status);

    CTableInfoPermanent table = model->tablesStore().getTablePermanentInfo(hand.table.tableId);
    table.tour = kTour;
    ASSERT_EQ(model->tournamentQueries().countPlayerEntriesInTournament(kTour), 1u);
    ASSERT_EQ(model->tournamentsStore().getTournamentInfo(kTour).tournamentFlags, 0x200000u);
    window = makeWindow(table);
    ASSERT_TRUE(window->isCreated());

    window->tournamentMessages().offerReentry();
    window->tournamentMessages().offerReentry();
    vztest::settle();
    EXPECT_EQ(window->reentryQuestions, 1);
    EXPECT_NE(window->tournamentMessages().reentryOfferedGame(), 0u);

    // A tournament without re-entries offers nothing.
    tournament.tournamentFlags = 0;
    model->tournamentsStore().applyTournamentDetails(tournament);
    auto second = makeWindow(table);
    second->tournamentMessages().offerReentry();
    vztest::settle();
    EXPECT_EQ(second->reentryQuestions, 0);
    second->destroyWindow();
}

}  // namespace vztest::tablewindowroom

namespace vztest::tablewindowroom {

TEST_F(TableWindowRoomTest, RabbitHuntingIsAskedOnceWhileItsRequestIsOnItsWay) {
    openWindow();
    // The room leaves PlayerCommand unanswered: the first stays pending.
    window->rabbitHunting().request();
    window->rabbitHunting().request();
    ASSERT_TRUE(gameReceived(161));
    vztest::settle();
    std::size_t asked = 0;
    for (const auto& received : game.received())
        if (received.message->typeId() == 161 &&
            received.message->get(keys::PlayerCommand::command) ==
                forms::CTableDialogCommon::kRabbitHuntingCommand)
            ++asked;
    EXPECT_EQ(asked, 1u);
}

}  // namespace vztest::tablewindowroom

namespace vztest::tablewindowroom {

// A room's hiccup or a reconnect can double or lose updates on their way to the table: the
// second copy of a hand's payout finds the pot paid already, and after a lost raise (the
// raiser's seat then sent as unchanged) the raise's excess comes back from a pot that never held
// it. The window says so once for each, with the table, hand and event, and follows the room: the
// hand number and the stacks it shows are those of the room's newest update.
TEST_F(TableWindowRoomTest, DoubledAndLostUpdatesLeaveTheTableOnTheRoomsNewestState) {
    const vztest::CRecordedHand& hand = vztest::holdemTwoHands();
    CTableInfo table = hand.table;
    table.gameServerId = kServerId;
    table.name = "Recorded table";
    model->tablesStore().applyTableInfo(table);
    permanent = model->tablesStore().getTablePermanentInfo(table.tableId);
    window = makeWindow(permanent);
    ASSERT_TRUE(window->isCreated());
    const std::uint32_t first = hand.states.front().state->gameId;
    const std::uint32_t second = hand.states.back().state->gameId;
    vztest::LogCapture log;
    const auto failures = [&] { return log.count("cannot show game"); };
    const auto feed = [&](const std::vector<vztest::CRecordedState>& states) {
        vztest::CRecordedHand part = hand;
        part.states = states;
        for (const auto& message : vztest::gameStateMessages(part))
            game.push(*message);
    };
    const auto showsTheNewestOf = [&](std::uint32_t gameId) {
        const CGameStatePtr newest = model->gamesStore().lastState(gameId, false);
        return newest && window->gameData()->drawingState == newest;
    };

    std::vector<vztest::CRecordedState> firstHand;
    for (const vztest::CRecordedState* s : vztest::statesOfGame(hand, first))
        firstHand.push_back(*s);
    firstHand.push_back(firstHand.back());  // the payout twice
    feed(firstHand);
    ASSERT_TRUE(vztest::processUntil([&] { return failures() == 1 && showsTheNewestOf(first); }))
        << log.captured();

    // The client's raise lost; the seat comes as unchanged until the hand's last update.
    std::vector<vztest::CRecordedState> secondHand;
    bool lost = false;
    const std::vector<const vztest::CRecordedState*> dealt = vztest::statesOfGame(hand, second);
    for (const vztest::CRecordedState* s : dealt) {
        const bool raise = std::any_of(s->events.begin(), s->events.end(), [&](const auto& e) {
            return e.type == anim::kChangeBet && e.seatIdx == hand.clientSeat;
        });
        if (!lost && raise) {
            lost = true;
            continue;
        }
        vztest::CRecordedState sent = *s;
        if (lost && s != dealt.back()) {
            auto state =
                std::make_shared<CClientGameState>(static_cast<const CClientGameState&>(*s->state));
            state->seats[hand.clientSeat].flags &= ~seat_flags::kChanged;
            sent.state = state;
        }
        secondHand.push_back(sent);
    }
    ASSERT_TRUE(lost);
    feed(secondHand);
    ASSERT_TRUE(vztest::processUntil([&] { return failures() == 2 && showsTheNewestOf(second); }))
        << log.captured();
    const std::string said = log.captured();
    EXPECT_NE(said.find("table 501: cannot show game 7001"), std::string::npos) << said;
    EXPECT_NE(said.find("table 501: cannot show game 7002"), std::string::npos) << said;

    const CClientGameStateBase& room = *dealt.back()->state;
    // The hand's number follows from the notifications still queued behind the newest state.
    CStringUtf8 caption;
    CStringUtf8 number;
    const auto namesTheSecondHand = [&] {
        window->currentHandStatic().window().getText(caption);
        window->currentHandValueStatic().window().getText(number);
        return (std::string(caption.c_str()) + number.c_str()).find(std::to_string(second)) !=
               std::string::npos;
    };
    EXPECT_TRUE(vztest::processUntil(namesTheSecondHand))
        << caption.c_str() << " " << number.c_str();
    const gui::CTableGraphicsDataBase& data = *window->graphicsData();
    ASSERT_EQ(data.seatStackTexts.size(), room.seats.size());
    for (std::size_t seat = 0; seat < room.seats.size(); ++seat)
        EXPECT_STREQ(data.seatStackTexts[seat].text.c_str(),
                     gui::formatTableAmount(room.seats[seat].stack, permanent,
                                            window->gameData()->currentBigBlind(), true, false)
                         .c_str())
            << seat;
    // Neither step is tried again, however often the window walks.
    for (int walk = 0; walk < 5; ++walk)
        window->walk().moveToNextStep(false);
    vztest::settle();
    EXPECT_EQ(failures(), 2) << log.captured();
    EXPECT_TRUE(showsTheNewestOf(second));
}

}  // namespace vztest::tablewindowroom
