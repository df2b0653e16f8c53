#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "base/text/StringUtf8.h"
#include "game/chat/ChatRecords.h"

namespace Zevaz::gui {

// Every chat message a table window received, oldest first, and the plain-text history that
// goes with a player report. Keeps the newest kMaxMessages only. GUI thread only.
class CTableChatLog {
public:
    static constexpr std::size_t kMaxMessages = 1000;

    explicit CTableChatLog(std::uint32_t tableId) : m_tableId(tableId) {}

    void append(const CChatMessageInfo& message);
    // "%1" the creation time, "%2" the author, "%3" the text.
    void setMessageFormat(const kel::base::CStringUtf8& format) { m_messageFormat = format; }
    // The lines of the messages younger than maxAgeSeconds, oldest first, each ended by "\n";
    // the walk from the newest stops at the first older one (an unreadable time counts as
    // old). format overrides the stored one; both empty raise kel::base::ELogicError.
    kel::base::CStringUtf8 historyText(std::int32_t maxAgeSeconds,
                                       const kel::base::CStringUtf8& format) const;
    // The same against a given current time (UTC date-time text).
    kel::base::CStringUtf8 historyTextAt(const kel::base::CStringUtf8& now,
                                         std::int32_t maxAgeSeconds,
                                         const kel::base::CStringUtf8& format) const;

    std::uint32_t tableId() const { return m_tableId; }
    const std::deque<CChatMessageInfo>& messages() const { return m_messages; }

private:
    std::uint32_t m_tableId;
    kel::base::CStringUtf8 m_messageFormat;
    std::deque<CChatMessageInfo> m_messages;
};

}  // namespace Zevaz::gui
