#pragma once

#include <cstdint>

namespace Zevaz {

// What the messages read on one connection show beyond their fields: bytes after a message's
// last field, and message ids (the sender's sequence numbers, which wrap past 0xFFFFFFFF) that
// repeat the one before or fall behind it, a frame sent twice or out of order. Such messages
// are read as they are; each of the three is marked first on its first message of a
// connection, so that a peer that does it on every frame is told once.
class CReceivedSequence {
public:
    enum EFinding : unsigned {
        kNothing = 0,
        kTrailingBytes = 1,
        kRepeatedId = 2,
        kIdBehind = 4,
    };
    // Sets of EFinding bits: what the message shows, and which of it is new on the connection.
    struct CFindings {
        unsigned all = kNothing;
        unsigned first = kNothing;
    };

    CFindings note(std::uint32_t messageId, std::uint32_t trailingBytes);
    // A new connection: no message read yet, nothing told.
    void restart();
    // The id of the message read before the one last noted (0 when it was the first).
    std::uint32_t previousId() const { return m_previousId; }

private:
    bool m_anyRead = false;
    std::uint32_t m_lastId = 0;
    std::uint32_t m_previousId = 0;
    unsigned m_told = kNothing;
};

}  // namespace Zevaz
