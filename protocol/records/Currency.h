#pragma once

#include <cstdint>
#include <memory>

#include "base/text/StringUtf8.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

// One currency: how amounts of its money type are shown. Amounts everywhere are signed 64-bit
// counts of minor units; prec gives the decimal digits of one whole unit.
class CCurrencyInfo : public ISerializable {
public:
    // Bits of the flag word.
    enum Flag : std::uint32_t {
        kActive = 1u << 0,
        kAllowTableCreation = 1u << 1,
        kAllowTournamentCreation = 1u << 2,
        kAllowDeposit = 1u << 3,
        kAllowP2p = 1u << 4,
        kUseRake = 1u << 5,
        kUseRatePoint = 1u << 6,
        kUseCasino = 1u << 7,
        kAffiliateActivity = 1u << 8,
        kRealMoney = 1u << 9,
        kAllowedMoneyType = 1u << 10,
        kPlayMoney = 1u << 11,
        kCustomMoneyType = 1u << 12,
        kAllowConversionPreference = 1u << 13,
        kAllowPlayerRejectionLimit = 1u << 14,
        kSecondPrizeMoneyType = 1u << 15,
        kUseSystemLocale = 1u << 16,
        kDefault = 1u << 17,
    };
    static constexpr std::uint32_t kDefaultFlags = 0x13E;

    CCurrencyInfo();

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    bool hasFlag(std::uint32_t bit) const { return (flags & bit) != 0; }
    void setFlag(std::uint32_t bit, bool on) { flags = on ? (flags | bit) : (flags & ~bit); }

    // 10^prec; 1 when prec is outside 0..9.
    std::uint32_t minorUnitsPerUnit() const;
    // The fraction rescaled from prec digits to prec-show digits (truncating).
    std::uint64_t toDisplayPrecision(std::uint64_t fraction) const;
    // How many zeros go in front of a non-zero fraction so that it shows prec-show digits.
    std::uint32_t fractionZeros(std::uint64_t fraction) const;
    kel::base::CStringUtf8 formatAmount(std::int64_t amount, bool useTemplate, bool leadingZero,
                                        bool showZeroFraction) const;

    bool operator==(const CCurrencyInfo& other) const;
    bool operator!=(const CCurrencyInfo& other) const { return !(*this == other); }

    std::uint32_t id = 0;
    kel::base::CStringUtf8 alias;
    std::int32_t moneyType = '_';
    kel::base::CStringUtf8 name;
    kel::base::CStringUtf8 isoCode;
    kel::base::CStringUtf8 activateDate;
    kel::base::CStringUtf8 fullName;
    kel::base::CStringUtf8 format{"%1"};
    std::int32_t prec = 0;
    std::int32_t precShow = 0;
    std::int32_t round = 0;
    kel::base::CStringUtf8 decimalSeparator{"."};
    kel::base::CStringUtf8 digitGroupSeparator;
    char digitGroupType = '_';
    std::uint32_t flags = kDefaultFlags;
};

// The record of the inter-server currency cache: the same fields and bytes.
class CInterserverCurrencyCacheCurrencyInfo : public CCurrencyInfo {};

// Where money texts find the currency of a money type. The two texts are unused by every caller.
class ICurrencyInfoSource {
public:
    virtual bool getCurrencyInfo(CCurrencyInfo& info, std::int32_t moneyType,
                                 kel::base::CStringUtf8& text1, kel::base::CStringUtf8& text2) = 0;
    virtual ~ICurrencyInfoSource() = default;
};

// The process-wide source. The registry keeps a shared copy and calls the source after
// releasing its own mutex, so the source may take its store lock without any lock-order
// constraint; a call that started before unregistration may still finish on its copy.
// A second registration while one is registered is ignored.
void registerCurrencyInfoSource(std::shared_ptr<ICurrencyInfoSource> source);
void unregisterCurrencyInfoSource();
// False when no source is registered, else the source's answer.
bool callCurrencyInfoSource(CCurrencyInfo& info, std::int32_t moneyType,
                            kel::base::CStringUtf8& text1, kel::base::CStringUtf8& text2);

// Precision helpers: clampPrecision keeps 0..9 and maps anything else to 0; powerOfTen gives 1
// outside 0..9; exponentOfTen gives 10 when the value is no power of ten up to 10^9.
std::int32_t clampPrecision(std::int32_t precision);
std::uint64_t powerOfTen(std::int32_t exponent);
std::int32_t exponentOfTen(std::uint64_t value);

// Inserts the separator into the first run of digits: 'A' 1,234,567; 'B' 1234,567;
// 'C' 12,34,567; any other letter nothing.
kel::base::CStringUtf8 groupDigits(const kel::base::CStringUtf8& number,
                                   const kel::base::CStringUtf8& separator, char groupType);

// Money texts through the registered source; without one (or for an unknown money type) the
// amount prints as plain minor units.
kel::base::CStringUtf8 formatFunds(std::int64_t amount, std::int32_t moneyType,
                                   bool useTemplate = true, bool leadingZero = true,
                                   bool showZeroFraction = false);
kel::base::CStringUtf8 formatFundsPadded(std::int64_t amount, std::int32_t moneyType,
                                         std::uint32_t width);
kel::base::CStringUtf8 formatFundsPlain(std::int64_t amount, std::int32_t moneyType);

// Whole units <-> minor units; money type 'T' (tournament chips) is not scaled.
double toMinorUnits(double amount, std::int32_t moneyType);
double fromMinorUnits(double amount, std::int32_t moneyType);
// Nearest whole number, halves away from zero; NaN gives 0 and values beyond the 64-bit range
// give the nearest end of it.
std::int64_t roundToInt64(double value);

// Letter sets: the 22 currency letters, and those plus '_' and 'T'.
const char* currencyMoneyTypeLetters();
bool isCurrencyMoneyType(std::int32_t letter);
bool isMoneyType(std::int32_t letter);
// The first character of the text when it is a money type letter, else '_'.
std::int32_t moneyTypeFromText(const char* text);

}  // namespace Zevaz
