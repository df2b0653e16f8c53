#pragma once

#include <mutex>
#include <utility>
#include <vector>

#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/LobbyRecords.h"
#include "tests/support/testroom/TestRoom.h"

namespace vztest {

// The room's answer to a tournament's list of the player's tickets (341, answered by 342): the
// tickets the test offers at that moment. The room's thread reads them under the lock; the room
// must stop before the offers go.
class CTicketOffers {
public:
    void answerIn(CTestRoom& room) {
        room.setHandler(
            341, [this](CTestRoom& at, CTestRoom::Session session, const Zevaz::CMessage& request) {
                auto reply = CTestRoom::make(342);
                namespace k = Zevaz::keys::GrantTicketListForTournamentResponse;
                reply->set(k::srcMsgId, request.id());
                std::lock_guard<std::mutex> lock(m_lock);
                for (const auto& t : m_offered)
                    reply->holder(k::items).add(t);
                at.send(session, *reply);
            });
    }
    void offer(std::vector<Zevaz::CGrantTicketInfo> tickets) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_offered = std::move(tickets);
    }

private:
    std::mutex m_lock;
    std::vector<Zevaz::CGrantTicketInfo> m_offered;
};

}  // namespace vztest
