#pragma once

// Recorded hands for the table tests: the game states a client receives during a hand, each
// with the animation events that lead to it, as the room sends them to the client's seat.
// They step without a window: store them in a data model (storeHand) and walk them with a
// game data helper.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/events/AnimationEvent.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/messages/Message.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz::cdm {
class CClientDataModel;
}

namespace vztest {

// Cards as a hand history lists them: "[9d 2h Kc]".
std::string historyCardList(const std::vector<std::int32_t>& cards);
// Every line of the hand-history files in the folder, without line ends and the byte order mark
// the writer puts first; none when the folder is missing.
std::vector<std::string> historyFileLines(const std::filesystem::path& folder);

struct CRecordedState {
    std::vector<Zevaz::CAnimationEvent> events;
    std::shared_ptr<const Zevaz::CClientGameStateBase> state;
};

struct CRecordedHand {
    std::string name;
    Zevaz::CTableInfo table;
    std::uint32_t clientSeat = Zevaz::kNoSeat;
    std::vector<CRecordedState> states;
    // Tournament hands: the level in force at each game id of the hand.
    std::vector<std::pair<std::uint32_t, Zevaz::CTournamentLevelInfo>> levels;
};

// Six-max no-limit hold'em to a showdown: a short stack all in before the flop, a raise over
// it and a call, so that the showdown has a main pot and a side pot. Client at seat 0.
const CRecordedHand& holdemSidePotHand();
// The same table: the side-pot hand, then a hand in which every other player folds to the
// client's raise, so that its last update gives the raise's excess back and pays the blinds.
const CRecordedHand& holdemTwoHands();
// A sit-and-go table: two hands, the second at the next blind level.
const CRecordedHand& tournamentLevelChangeHand();
// Two players at a Chinese-poker "F" table: five cards, then one card a turn, each placed in
// the three rows, to the results. Client at seat 0.
const CRecordedHand& chineseFHand();
// Two players at a rummy table: thirteen cards in groups, a card drawn and one discarded, a
// card taken from the open deck. Client at seat 0.
const CRecordedHand& rummyHand();

// The hand as the game server sends it: one GameState (RummyGameState at rummy tables)
// message per state, for a CTestRoom to push to the client.
std::vector<std::unique_ptr<Zevaz::CMessage>> gameStateMessages(const CRecordedHand& hand);

// Stores the hand's states as the client received them (game keys of the table and entry 0).
void storeHand(Zevaz::cdm::CClientDataModel& model, const CRecordedHand& hand);
// The states of one game of the hand.
std::vector<const CRecordedState*> statesOfGame(const CRecordedHand& hand, std::uint32_t gameId);

}  // namespace vztest
