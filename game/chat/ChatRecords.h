/*
 * Declares the chat line and the statistics row that travel inside protocol messages. Both
 * implement ISerializable; the chat line's size follows its texts, the row's is constant.
 */
#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

// One chat line.
class CChatMessageInfo : public ISerializable {
public:
    void write(COutStream& out) const override;
    // A short body raises and leaves the line as it was.
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    bool operator==(const CChatMessageInfo& other) const;
    bool operator!=(const CChatMessageInfo& other) const { return !(*this == other); }

    std::int32_t level = 0;
    kel::base::CStringUtf8 creationTime;
    std::uint32_t authorId = 0;
    kel::base::CStringUtf8 author;
    kel::base::CStringUtf8 message;
    // Travels as one byte; a line nobody filled in has type 1.
    std::int8_t messageType = 1;
    kel::base::CStringUtf8 color;
};

// One row of a player's playing statistics for one game type.
class CPlayerStatisticInfo : public ISerializable {
public:
    // Eleven 32-bit numbers and the one-byte GT: 11 * 4 + 1 = 45. It changes with every field
    // added to write and read.
    static constexpr std::uint32_t kWireSize = 45;

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override { return kWireSize; }
    kel::base::CStringUtf8 toString() const override;
    // The labelled fields without the class name; toString wraps whatever an override returns.
    virtual kel::base::CStringUtf8 fieldsText() const;

    std::uint32_t plr1 = 0;
    std::uint32_t plr2 = 0;
    // Held as 32 bits but sent as a single letter.
    std::int32_t GT = 0;
    std::uint32_t numHands = 0;
    std::uint32_t vpip = 0;
    std::uint32_t pfr = 0;
    std::uint32_t bet3 = 0;
    std::uint32_t foldToBet3 = 0;
    std::uint32_t afq = 0;
    std::uint32_t cbet = 0;
    std::uint32_t wtsd = 0;
    std::uint32_t wsd = 0;
};

}  // namespace Zevaz
