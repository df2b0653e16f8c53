#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

// The rate between two currencies: er is fixed-point with prec decimal digits.
class CCurrencyExchangeRateInfo : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t id = 0;
    std::uint32_t cf = 0;
    std::uint32_t ct = 0;
    std::int32_t mtf = '_';
    std::int32_t mtt = '_';
    std::int64_t er = 100000;
    kel::base::CStringUtf8 cdt;
    std::uint32_t prec = 5;
};

// A tournament ticket granted to the player.
class CGrantTicketInfo : public ISerializable {
public:
    CGrantTicketInfo();

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t id = 0;
    kel::base::CStringUtf8 name;
    std::int32_t status = '_';
    kel::base::CStringUtf8 expirationDate;  // the zero text by default
    std::int64_t amount = 0;
    std::int32_t moneyType = '_';
    bool isConvertible = false;
};

// One line of lobby statistics.
class CLobbyStatDetail : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;
    virtual kel::base::CStringUtf8 fieldsToString() const;

    std::int32_t dt = 0;
    std::int32_t mt = 'P';
    std::uint32_t n_tables = 0;
    std::uint32_t n_players = 0;
    std::uint32_t n_countries = 0;
};

// One stored option of the player.
class CPlayerOptionInfo : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    kel::base::CStringUtf8 key;
    kel::base::CStringUtf8 value;
};

// One country of the countries list.
class CCountryInfo : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t id = 0;
    kel::base::CStringUtf8 isoCode;
    kel::base::CStringUtf8 phoneFormat;
    kel::base::CStringUtf8 name;
    bool registrationEnabled = false;
    bool loginEnabled = false;
    std::uint32_t minAgeToPlay = 18;
    std::uint32_t dialCode = 0;
};

}  // namespace Zevaz
