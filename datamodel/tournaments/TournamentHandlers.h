#pragma once

namespace Zevaz::cdm {

class CClientDataModel;
class CMessageDispatcher;

// Binds the tournament messages of the lobby and of the tournaments' game servers: lists and
// details, tables and players, start, invitation, seating and close, levels, the player's entry
// status, re-buys, commands, subscriptions, prizes, satellites and registrations.
void registerTournamentHandlers(CClientDataModel& model, CMessageDispatcher& lobby,
                                CMessageDispatcher& game);

}  // namespace Zevaz::cdm
