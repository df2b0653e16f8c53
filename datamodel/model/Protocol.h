#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "protocol/messages/Message.h"
#include "protocol/messages/MessageFactory.h"

namespace Zevaz::cdm {

// Message types the connection layer itself builds or looks at.
enum EMessageType : int {
    mtChat = 0,
    mtResult = 1,
    mtConnectionClosed = 2,
    mtConnectionOpened = 3,
    mtLogin = 4,
    mtLogout = 5,
    mtClientVersion = 6,
    mtSitDown = 11,
    mtPlay = 13,
    mtGetTablesList = 15,
    mtGameState = 22,
    mtTableEvent = 26,
    mtGetGameServer = 35,
    mtGetLobbyState = 42,
    mtGetTournamentsList = 44,
    mtPlayerCommand = 161,
    mtGetActiveServers = 189,
    mtClientPing = 277,
    mtPlayEx = 307,
};

// Which dispatchers the model's pending-request queries look at (isRequestPending and its
// kin): the lobby's, then the game servers'; the lobby's alone; the game servers' alone.
constexpr int kBothDispatchers = 0;
constexpr int kLobbyDispatcher = 1;
constexpr int kGameDispatcher = 2;

// The factory of every message the data model makes or reads; the protocol is set up on first
// use.
const CMessageFactory& protocolFactory();

// A new message of a registered type with a fresh id.
std::unique_ptr<CMessage> newMessage(int typeId);

// The values of a list field (its elements pair a "given" mark with the value).
template <class T>
std::vector<T> listValues(const std::vector<std::pair<bool, T>>& list) {
    std::vector<T> values;
    values.reserve(list.size());
    for (const auto& element : list)
        values.push_back(element.second);
    return values;
}

}  // namespace Zevaz::cdm
