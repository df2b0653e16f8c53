/*
 * Declares four plain data records that can be written, read, measured and dumped through the
 * ISerializable interface. Their fields are public and carry no checks of their own, so callers
 * fill them directly and then call write, or call read to overwrite them.
 */
#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

// A player found by part of the nick.
class CPlayerInfoLight : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t id = 0;
    // Sent with a variable length, so size() depends on its value.
    std::uint32_t avatar = 0;
    kel::base::CStringUtf8 nick;
};

// One feature of a player.
class CPlayerFeatureInfo : public ISerializable {
public:
    // Needed only to give exp its starting text; the other fields are initialised below.
    CPlayerFeatureInfo();

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;
    // The bare "label=value" list without the class name, which toString wraps.
    virtual kel::base::CStringUtf8 fieldsToString() const;

    std::uint32_t plr = 0;
    // A letter code kept as a number, 'X' (88) until set.
    std::int32_t FT = 'X';
    bool on = false;
    // Held as text, not as a time value; the constructor fills it from zeroDateTime().
    kel::base::CStringUtf8 exp;
    std::uint32_t expc = 0;
    kel::base::CStringUtf8 icon;
    std::uint32_t param = 0;
};

// Paid places and ticket places for a band of entrant numbers.
class CTournamentFuturePrizeDistribution : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t playersFrom = 0;
    std::uint32_t playersTo = 0;
    std::uint32_t numPrizePlaces = 0;
    std::uint32_t numTicketPlacesFrom = 0;
    std::uint32_t numTicketPlacesTo = 0;
};

// One translation: a key and its text.
class CTranslation : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    kel::base::CStringUtf8 key;
    kel::base::CStringUtf8 text;
};

}  // namespace Zevaz
