#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <vector>

#include "base/text/StringUtf8.h"
#include "game/events/AnimationEvent.h"
#include "game/state/ClientGameState.h"
#include "protocol/records/TableInfo.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

// The whole course of one played hand: the table as it was and, per step, the state and the
// events that lead on from it.
class CGameReplayInfo : public ISerializable {
public:
    struct Snapshot {
        CClientGameState state;
        std::vector<CAnimationEvent> animations;
    };

    void write(COutStream& out) const override;
    // Appends the snapshots read behind those already held. A short or malformed body raises
    // and leaves the record as it was.
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t gameId = 0;
    CTableInfo tableInfo;
    std::list<Snapshot> snapshots;
};

// 256 random bytes handed out as 32-bit values one after the other.
class CRndBlock : public ISerializable {
public:
    static constexpr std::uint32_t kBytes = 256;

    CRndBlock() = default;
    explicit CRndBlock(const std::uint8_t (&bytes)[kBytes]);

    void write(COutStream& out) const override;
    // Makes all 64 values available again.
    void read(CInStream& in) override;
    std::uint32_t size() const override { return kBytes; }
    kel::base::CStringUtf8 toString() const override;

    // The next little-endian value; raises kel::base::ELogicError when none is left.
    std::uint32_t nextValue();
    std::uint32_t remainingValues() const { return (kBytes - m_position) / 4; }

private:
    std::array<std::uint8_t, kBytes> m_data{};
    std::uint32_t m_position = kBytes;
};

}  // namespace Zevaz
