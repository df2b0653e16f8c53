#include "table/panels/chat/TableChatLog.h"

#include "base/system/DateTime.h"
#include "base/text/Exceptions.h"
#include "game/format/Placeholders.h"

namespace Zevaz::gui {

using kel::base::CStringUtf8;

void CTableChatLog::append(const CChatMessageInfo& message) {
    m_messages.push_back(message);
    while (m_messages.size() > kMaxMessages)
        m_messages.pop_front();
}

CStringUtf8 CTableChatLog::historyText(std::int32_t maxAgeSeconds,
                                       const CStringUtf8& format) const {
    if (format.isEmpty() && m_messageFormat.isEmpty())
        throw kel::base::ELogicError("Chat history message format is empty!");
    return historyTextAt(Zevaz::utcNowAsString(), maxAgeSeconds, format);
}

CStringUtf8 CTableChatLog::historyTextAt(const CStringUtf8& now, std::int32_t maxAgeSeconds,
                                         const CStringUtf8& format) const {
    if (format.isEmpty() && m_messageFormat.isEmpty())
        throw kel::base::ELogicError("Chat history message format is empty!");
    const CStringUtf8& used = format.isEmpty() ? m_messageFormat : format;
    std::deque<CStringUtf8> lines;
    for (auto it = m_messages.rbegin(); it != m_messages.rend(); ++it) {
        std::int64_t age = 0;
        try {
            age = Zevaz::timeDiff(now, it->creationTime);
        } catch (const kel::base::EException&) {
            break;  // an unreadable time counts as old
        }
        if (age >= maxAgeSeconds)
            break;
        lines.push_front(formatWithStrings3(used, it->creationTime, it->author, it->message));
    }
    CStringUtf8 text;
    for (const CStringUtf8& line : lines)
        text.append(line).append("\n");
    return text;
}

}  // namespace Zevaz::gui
