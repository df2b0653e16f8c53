#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "base/system/CriticalSection.h"
#include "datamodel/model/ModelClock.h"
#include "game/chat/ChatRecords.h"

namespace Zevaz::cdm {

// The lobby chat (not bound to a table): the lines received, the count of unread lines from
// other players, and the send times behind the flood lock: four lines within 8 seconds lock
// the chat for 900 seconds from the fourth. Keeps the last kMaxMessages lines. Indexes are
// absolute for the whole run: a line keeps its index when older ones are dropped, so views and
// menus that remember an index still find their line (or an empty one once it is gone).
class CLobbyChatStore {
public:
    static constexpr std::size_t kMaxMessages = 1000;
    // The logged-in player's id (0 when none), read while appending.
    using PlayerIdSource = std::function<std::uint32_t()>;

    explicit CLobbyChatStore(const IModelClock& clock);

    void setPlayerIdSource(PlayerIdSource source);
    // Drops a line older than the last one kept, or equal to it in every field.
    void appendMessage(const CChatMessageInfo& message);
    CChatMessageInfo getMessage(std::uint32_t index) const;
    // The index the next line will take: every line kept so far, dropped ones included.
    std::uint32_t messageCount() const;
    // The index of the oldest line still kept.
    std::uint32_t firstMessageIndex() const;
    // The lines from that index on, or from the oldest kept when it is gone.
    std::vector<CChatMessageInfo> getMessages(std::uint32_t from) const;
    std::int32_t unreadCount() const;
    void resetUnreadCount();

    // GUI thread only.
    bool canSendChat() const;
    std::uint32_t chatWaitSeconds() const;
    void noteChatSent();

private:
    mutable kel::base::system::CCriticalSection m_lock;
    const IModelClock& m_clock;
    PlayerIdSource m_playerId;
    std::deque<CChatMessageInfo> m_messages;
    std::uint32_t m_dropped = 0;  // index of m_messages.front()
    std::int32_t m_unread = 0;
    std::deque<std::int64_t> m_sentTimes;  // ms, oldest first, at most four
};

}  // namespace Zevaz::cdm
