/*
 * Measures encoding and decoding of table and tournament lists, and the formatting of amounts of
 * money. The make functions build records with fixed contents, encodeList turns them into a 16-bit
 * count followed by the records, and decodeList reads that form back. Inputs are prepared before
 * the timed loops. The funds benchmarks depend on the currency source registered for the whole
 * program, so each one puts that registration into the state it needs before it starts.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "protocol/records/Currency.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TournamentInfo.h"
#include "protocol/serialization/ByteStream.h"

using namespace Zevaz;

namespace {

// Ids, names and player counts (0 to 8, repeating) vary with the index; the other fields are the
// same in each record.
std::vector<CTableInfo> makeTables(std::size_t count) {
    std::vector<CTableInfo> tables(count);
    for (std::size_t i = 0; i < count; ++i) {
        CTableInfo& t = tables[i];
        t.tableId = static_cast<std::uint32_t>(1000 + i);
        t.name = "Table number " + kel::base::CStringUtf8::fromUInt64(i);
        t.MT = 'R';
        t.smallBlind = 50;
        t.bigBlind = 100;
        t.plrs = static_cast<std::uint32_t>(i % 9);
        t.cash[0] = 1000;
        t.cash[1] = 250000;
        t.cash[2] = 40000;
        t.avgPot = 12345;
        t.gameServerId = 3;
        t.gactivities = {1, 5};
    }
    return tables;
}

std::vector<CTournamentInfo> makeTournaments(std::size_t count) {
    std::vector<CTournamentInfo> tournaments(count);
    for (std::size_t i = 0; i < count; ++i) {
        CTournamentInfo& t = tournaments[i];
        t.id = static_cast<std::uint32_t>(i + 1);
        t.name = "Daily tournament " + kel::base::CStringUtf8::fromUInt64(i);
        t.start = "2024-06-01 18:00:00";
        t.buyIn = 1000;
        t.entryFee = 100;
        t.numRegistered = 250;
        t.guaranteedPrizePool = 1000000;
        t.groupActivities = {2, 10};
    }
    return tournaments;
}

template <class T>
std::string encodeList(const std::vector<T>& records) {
    // The size passed in allows 128 bytes per record, for example 128000 for 1000 tables.
    COutStream out(records.size() * 128);
    // The count has 16 bits, so a list may hold at most 65535 records; 65536 would be written as
    // 0.
    out.putLE<std::uint16_t>(static_cast<std::uint16_t>(records.size()));
    for (const T& r : records)
        r.write(out);
    return out.bytes();
}

template <class T>
void decodeList(const std::string& bytes, std::vector<T>& records) {
    CInStream in(bytes);
    // Resizing to an unchanged count keeps the records, so from the second pass on the benchmarks
    // read over filled records in a vector that no longer grows.
    records.resize(in.getLE<std::uint16_t>());
    for (T& r : records)
        r.read(in);
}

void BM_EncodeTables1000(benchmark::State& state) {
    const auto tables = makeTables(1000);
    // The timed part includes creating the stream and copying its bytes into the returned string.
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeList(tables));
}
BENCHMARK(BM_EncodeTables1000);

void BM_DecodeTables1000(benchmark::State& state) {
    const std::string bytes = encodeList(makeTables(1000));
    std::vector<CTableInfo> tables;
    for (auto _ : state) {
        decodeList(bytes, tables);
        benchmark::DoNotOptimize(tables.data());
    }
}
BENCHMARK(BM_DecodeTables1000);

void BM_EncodeTournaments500(benchmark::State& state) {
    const auto tournaments = makeTournaments(500);
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeList(tournaments));
}
BENCHMARK(BM_EncodeTournaments500);

void BM_DecodeTournaments500(benchmark::State& state) {
    const std::string bytes = encodeList(makeTournaments(500));
    std::vector<CTournamentInfo> tournaments;
    for (auto _ : state) {
        decodeList(bytes, tournaments);
        benchmark::DoNotOptimize(tournaments.data());
    }
}
BENCHMARK(BM_DecodeTournaments500);

class CBenchCurrencySource : public ICurrencyInfoSource {
public:
    CBenchCurrencySource() {
        m_currency.moneyType = 'R';
        m_currency.prec = 2;
        m_currency.precShow = 2;
        m_currency.digitGroupSeparator = ",";
        m_currency.digitGroupType = 'A';
        m_currency.format = "%1 EUR";
    }
    bool getCurrencyInfo(CCurrencyInfo& info, std::int32_t moneyType, kel::base::CStringUtf8&,
                         kel::base::CStringUtf8&) override {
        // Only 'R' is known; for other types the caller's info stays untouched. The two text
        // arguments are never filled.
        if (moneyType != 'R')
            return false;
        info = m_currency;
        return true;
    }

private:
    CCurrencyInfo m_currency;
};

void BM_FormatFunds(benchmark::State& state) {
    // Clears whatever source is registered before installing this one, and the call after the loop
    // removes it again, so later benchmarks do not inherit it.
    unregisterCurrencyInfoSource();
    registerCurrencyInfoSource(std::make_shared<CBenchCurrencySource>());
    std::int64_t amount = 123456789;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatFunds(amount, 'R'));
        // The amount rises with each pass, so the same number is not formatted twice.
        ++amount;
    }
    unregisterCurrencyInfoSource();
}
BENCHMARK(BM_FormatFunds);

void BM_FormatFundsNoSource(benchmark::State& state) {
    // Makes the result independent of which benchmarks ran before this one.
    unregisterCurrencyInfoSource();
    std::int64_t amount = 123456789;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatFunds(amount, 'R'));
        ++amount;
    }
}
BENCHMARK(BM_FormatFundsNoSource);

}  // namespace
