#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

// A player as the servers describe him.
class CPlayerInfo : public ISerializable {
public:
    CPlayerInfo() = default;

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    // The non-empty name parts after the first, each after a blank.
    kel::base::CStringUtf8 fullName() const;
    // Banned without limit, or until a limit that lies after the current UTC time.
    bool isChatBanned() const;

    std::uint32_t id = 0;
    kel::base::CStringUtf8 namePart1;
    kel::base::CStringUtf8 namePart2;
    kel::base::CStringUtf8 namePart3;
    kel::base::CStringUtf8 nick;
    kel::base::CStringUtf8 city;
    kel::base::CStringUtf8 extraInfo;
    bool chatDisabled = false;
    bool blocked = false;
    std::uint32_t upTime = 0;
    std::uint32_t avatar = 0;
    std::int32_t gender = ' ';
    std::uint32_t lvl = 0;
    bool needApprove = false;
    std::uint32_t rate = 0;
    bool chatBanned = false;
    kel::base::CStringUtf8 chatBanningLimit;
    bool affiliate = false;
    kel::base::CStringUtf8 tag;
    bool pro = false;
    std::int32_t proColor = 0xFF0000;
    kel::base::CStringUtf8 displayName;
    kel::base::CStringUtf8 country;
    std::int32_t blockingReason = ' ';
    kel::base::CStringUtf8 tag2;
    std::uint32_t preferedCurrencyId = 0;
    bool isRabbitHuntingPurchased = false;
};

// A connected player.
class CConnectedPlayerInfo : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t id = 0;
    kel::base::CStringUtf8 nick;
    kel::base::CStringUtf8 ip;
};

// A seat offered by the play-now search.
class CTableSeat : public ISerializable {
public:
    static constexpr std::uint32_t kAnySeat = 255;

    CTableSeat() = default;
    CTableSeat(std::uint32_t server, std::uint32_t table, std::int32_t moneyType,
               std::int64_t buyIn, std::uint32_t buyInBigBlinds, std::uint32_t seat)
        : tableId(table),
          tableMT(moneyType),
          buyInAmount(buyIn),
          buyInBBMult(buyInBigBlinds),
          seatIdx(seat),
          serverId(server) {}

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t tableId = 0;
    std::int32_t tableMT = '_';
    std::int64_t buyInAmount = 0;
    std::uint32_t buyInBBMult = 0;
    std::uint32_t seatIdx = kAnySeat;
    std::uint32_t serverId = 0;
};

// An event at a table; type 1 means the table has closed.
class CTableEvent : public ISerializable {
public:
    static constexpr std::int32_t kTableClosed = 1;

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t tableId = 0;
    std::uint32_t playerEntryIdx = 0;
    std::int32_t eventType = 0;
    kel::base::CStringUtf8 text;
};

// A name in one language for one skin.
struct CNameTranslation : public ISerializable {
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    kel::base::CStringUtf8 skin;
    kel::base::CStringUtf8 lang;
    kel::base::CStringUtf8 text;
};

}  // namespace Zevaz
