/*
 * Moves a played hand and a block of random bytes to and from a byte stream and renders both as
 * text. For the hand, write, read and size follow one layout: id, table, snapshot count, then per
 * snapshot the state, an event count and the events. A change to that layout has to be made in all
 * three. The random block sends only its bytes; its read position stays local.
 */
#include "game/replay/ReplayRecords.h"

#include <cstring>

#include "base/text/Exceptions.h"
#include "protocol/records/RecordIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;

namespace {

// Fewest bytes a snapshot can take: an empty poker state and an event count.
std::uint32_t minSnapshotBytes() {
    // Worked out once, on the first call; the 4 is the 32-bit event count that follows each state.
    static const std::uint32_t bytes = CClientGameState().size() + 4;
    return bytes;
}

// Fewest bytes of one event: type, action, a one-byte amount and the seat.
constexpr std::uint32_t kMinEventBytes = 4;

}  // namespace

// ---- CGameReplayInfo ----

void CGameReplayInfo::write(COutStream& out) const {
    rec::putU32(out, gameId);
    tableInfo.write(out);
    rec::putU32(out, static_cast<std::uint32_t>(snapshots.size()));
    for (const Snapshot& snapshot : snapshots) {
        snapshot.state.write(out);
        rec::putU32(out, static_cast<std::uint32_t>(snapshot.animations.size()));
        for (const CAnimationEvent& event : snapshot.animations)
            event.write(out);
    }
}

void CGameReplayInfo::read(CInStream& in) {
    const std::uint32_t id = rec::getU32(in);
    CTableInfo table;
    table.read(in);
    const std::uint32_t count = rec::getU32(in);
    rec::checkCount(in, count, minSnapshotBytes());
    std::list<Snapshot> incoming;
    for (std::uint32_t i = 0; i < count; ++i) {
        Snapshot& snapshot = incoming.emplace_back();
        snapshot.state.read(in);
        const std::uint32_t events = rec::getU32(in);
        // Checked before the resize, so that a count is not turned into memory unexamined.
        rec::checkCount(in, events, kMinEventBytes);
        snapshot.animations.resize(events);
        for (CAnimationEvent& event : snapshot.animations)
            event.read(in);
    }
    // The members change only from here on, so an exception thrown while parsing leaves them
    // alone. Id and table are replaced but snapshots are appended: reading a 2-snapshot body into
    // a record holding 3 gives 5.
    gameId = id;
    tableInfo = table;
    snapshots.splice(snapshots.end(), incoming);
}

std::uint32_t CGameReplayInfo::size() const {
    // The 8 covers two 32-bit fields, the game id and the snapshot count.
    std::uint32_t total = 8 + tableInfo.size();
    for (const Snapshot& snapshot : snapshots) {
        total += snapshot.state.size() + 4;
        for (const CAnimationEvent& event : snapshot.animations)
            total += event.size();
    }
    return total;
}

CStringUtf8 CGameReplayInfo::toString() const {
    CStringUtf8 out(static_cast<std::size_t>(4096));
    out.append("CGameReplayInfo( gameId=");
    out.appendUInt(gameId);
    out.append("\ntableInfo = ");
    out.append(tableInfo.toString());
    out.append("\nsnapshots = array[");
    out.append(CStringUtf8::fromUInt64(snapshots.size()));
    out.append("]\n");
    // A list has no index, so the position is counted alongside.
    std::size_t k = 0;
    for (const Snapshot& snapshot : snapshots) {
        out.append("[");
        out.append(CStringUtf8::fromUInt64(k++));
        out.append("] ======================>\n");
        out.append(snapshot.state.toString());
        out.append("\nanimations = array[");
        out.append(CStringUtf8::fromUInt64(snapshot.animations.size()));
        out.append("]\n");
        for (std::size_t j = 0; j < snapshot.animations.size(); ++j) {
            out.append("    [");
            out.append(CStringUtf8::fromUInt64(j));
            out.append("] => ");
            out.append(snapshot.animations[j].toString());
            out.append("\n");
        }
    }
    return out;
}

// ---- CRndBlock ----

CRndBlock::CRndBlock(const std::uint8_t (&bytes)[kBytes]) : m_position(0) {
    std::memcpy(m_data.data(), bytes, kBytes);
}

void CRndBlock::write(COutStream& out) const {
    // Values already handed out are sent too, so the reader starts with all 64.
    out.writeBytes(m_data.data(), kBytes);
}

void CRndBlock::read(CInStream& in) {
    in.readBytes(m_data.data(), kBytes);
    m_position = 0;
}

std::uint32_t CRndBlock::nextValue() {
    if (remainingValues() == 0)
        throw kel::base::ELogicError("CRndBlock::nextValue no value left");
    const std::uint8_t* p = m_data.data() + m_position;
    // Built byte by byte, so the result doesn't depend on the host's byte order: 01 02 00 00 gives
    // 1 + 2 * 256 = 513.
    const std::uint32_t value =
        static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
        (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    m_position += 4;
    return value;
}

CStringUtf8 CRndBlock::toString() const {
    if (remainingValues() == 0)
        return CStringUtf8("CRndBlock( empty )");
    static const char kHex[] = "0123456789ABCDEF";
    auto appendHex = [](CStringUtf8& out, const std::uint8_t* bytes) {
        for (int i = 0; i < 4; ++i) {
            out.appendAscii(kHex[bytes[i] >> 4]);
            out.appendAscii(kHex[bytes[i] & 0xF]);
        }
    };
    CStringUtf8 out("CRndBlock( ");
    // Shows bytes 0 to 3 and 252 to 255, wherever the read position stands.
    appendHex(out, m_data.data());
    out.append("...");
    appendHex(out, m_data.data() + kBytes - 4);
    out.append(" )");
    return out;
}

}  // namespace Zevaz
