#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/text/StringUtf8.h"
#include "protocol/cards/CardCode.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

// One seat's chance in an insurance offer.
struct CInsuranceSeatOdds {
    std::uint32_t idx = 255;
    float win = -1.0f;
    std::uint32_t outs = 0;

    bool operator==(const CInsuranceSeatOdds& other) const {
        return idx == other.idx && win == other.win && outs == other.outs;
    }
};

// The all-in insurance the server offers on one pot.
class CInsuranceOffer : public ISerializable {
public:
    void write(COutStream& out) const override;
    // A short body raises and leaves the offer as it was.
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t favSeatIdx = 255;
    std::uint32_t potIdx = 0;
    std::int64_t pot = 0;
    std::uint32_t timeout = 0;
    std::int64_t mandatory = 0;
    std::int64_t secure = 0;
    std::int64_t max = 0;
    std::vector<CardCode> outs;
    std::vector<CInsuranceSeatOdds> seats;
};

// Points of each player in one Chinese poker hand.
class CChineseHandResults : public ISerializable {
public:
    struct Entry {
        std::uint32_t playerId = 0;
        std::int32_t points = 0;
        bool operator==(const Entry& other) const {
            return playerId == other.playerId && points == other.points;
        }
    };

    explicit CChineseHandResults(std::int32_t number = -1) : handNumber(number) {}

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::int32_t pointsOf(std::uint32_t playerId) const;
    void setPoints(std::uint32_t playerId, std::int32_t points);
    // Adds the other hand's points player by player; unknown players are appended.
    void addPoints(const CChineseHandResults& other);

    bool operator==(const CChineseHandResults& other) const {
        return handNumber == other.handNumber && results == other.results;
    }

    std::int32_t handNumber;
    std::vector<Entry> results;
};

// Points won by one player from another.
class CChineseP2PResult : public ISerializable {
public:
    CChineseP2PResult() = default;
    CChineseP2PResult(std::uint32_t player, std::uint32_t opponent, std::int32_t pts)
        : playerId(player), opponentId(opponent), points(pts) {}

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override { return 10; }
    kel::base::CStringUtf8 toString() const override;

    bool operator==(const CChineseP2PResult& other) const {
        return playerId == other.playerId && opponentId == other.opponentId &&
               points == other.points;
    }

    std::uint32_t playerId = 0;
    std::uint32_t opponentId = 0;
    std::int32_t points = 0;
};

// One row of a player's Chinese poker hand.
class CChinesePlayerHandResult : public ISerializable {
public:
    explicit CChinesePlayerHandResult(std::int32_t type = -1) : handType(type) {}

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override { return 5; }
    kel::base::CStringUtf8 toString() const override;

    bool operator==(const CChinesePlayerHandResult& other) const {
        return handType == other.handType && points == other.points &&
               bonusPoints == other.bonusPoints;
    }

    std::int32_t handType;
    std::int32_t points = 0;
    std::int32_t bonusPoints = 0;
};

// All rows of one player's Chinese poker hand; a new one holds rows 0, 1 and 2.
class CChinesePlayerHandResults : public ISerializable {
public:
    explicit CChinesePlayerHandResults(std::uint32_t player = 0);

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    bool operator==(const CChinesePlayerHandResults& other) const {
        return playerId == other.playerId && extraPoints == other.extraPoints &&
               results == other.results;
    }

    std::uint32_t playerId;
    std::vector<CChinesePlayerHandResult> results;
    std::int32_t extraPoints = 0;
};

// One seat's result in a rummy hand; type 0 won, 1 lost, 2 dropped, 3 still playing.
struct CRummySeatResult {
    std::int32_t score = 0;
    std::int32_t won = 0;
    std::int64_t funds = 0;
    std::uint32_t type = 3;

    bool operator==(const CRummySeatResult& other) const {
        return score == other.score && won == other.won && funds == other.funds &&
               type == other.type;
    }
};

// The result of each seat in one rummy hand.
class CRummyHandResults : public ISerializable {
public:
    explicit CRummyHandResults(std::int32_t number = 0) : handNumber(number) {}

    void write(COutStream& out) const override;
    // Replaces the whole map: entries of an earlier read do not survive.
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    CRummySeatResult resultOf(std::uint32_t seat) const;
    void setResult(std::uint32_t seat, const CRummySeatResult& result) { results[seat] = result; }

    bool operator==(const CRummyHandResults& other) const {
        return handNumber == other.handNumber && results == other.results;
    }

    std::int32_t handNumber;
    std::map<std::uint32_t, CRummySeatResult> results;
};

// Writes a list count in its one byte; more elements than the byte holds raises
// kel::base::ELogicError rather than putting a wrong count on the wire.
void putCountByte(COutStream& out, std::size_t count);

}  // namespace Zevaz
