#include "protocol/messages/ReceivedSequence.h"

namespace Zevaz {

CReceivedSequence::CFindings CReceivedSequence::note(std::uint32_t messageId,
                                                     std::uint32_t trailingBytes) {
    CFindings findings;
    findings.all = trailingBytes != 0 ? kTrailingBytes : kNothing;
    if (m_anyRead) {
        // Serial order: an id up to half the range ahead of the last one is ahead of it.
        const std::uint32_t step = messageId - m_lastId;
        if (step == 0)
            findings.all |= kRepeatedId;
        else if (step > 0x80000000u)
            findings.all |= kIdBehind;
    }
    m_previousId = m_anyRead ? m_lastId : 0;
    m_anyRead = true;
    m_lastId = messageId;
    findings.first = findings.all & ~m_told;
    m_told |= findings.all;
    return findings;
}

void CReceivedSequence::restart() {
    m_anyRead = false;
    m_lastId = 0;
    m_previousId = 0;
    m_told = kNothing;
}

}  // namespace Zevaz
