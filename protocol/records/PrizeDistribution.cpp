/*
 * Turns a tournament record and its prize configuration into a table of rows, one for each
 * inclusive range of zero-based places, and carries such rows over the wire.
 * buildPrizeDistribution gets the paid ranges, cuts them where the ticket places end and has
 * buildPrizeRow fill the pieces using the ticket rules. mergePaidPrizeDistribution starts from
 * that table and lays already known rows over it through overlayPrizeRows. No state is kept
 * between calls, so the result depends on the arguments alone.
 */
#include "protocol/records/PrizeDistribution.h"

#include <algorithm>
#include <cmath>

#include "protocol/records/PrizeConfig.h"
#include "protocol/records/RecordIo.h"
#include "protocol/records/RecordMath.h"
#include "protocol/records/TextUtils.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

// ---- CTournamentPrizeDistribution

void CTournamentPrizeDistribution::write(COutStream& out) const {
    // The field order is the wire format: read takes the fields back in this order and size counts
    // the same ones, so a change has to be made in all three.
    putU32(out, placeFrom);
    putU32(out, placeTo);
    putI64(out, mainPrizeAmount);
    putText(out, mainPrizePercent);
    putI64(out, secondPrizeAmount);
    putText(out, secondPrizePercent);
    putFlag(out, satteliteTicket);
    putFlag(out, specialPrize);
    putFlag(out, payed);
    putI64(out, fiftyFiftyPrizePer100Chips);
}

void CTournamentPrizeDistribution::read(CInStream& in) {
    placeFrom = getU32(in);
    placeTo = getU32(in);
    mainPrizeAmount = getI64(in);
    getText(in, mainPrizePercent);
    secondPrizeAmount = getI64(in);
    getText(in, secondPrizePercent);
    satteliteTicket = getFlag(in);
    specialPrize = getFlag(in);
    payed = getFlag(in);
    fiftyFiftyPrizePer100Chips = getI64(in);
}

std::uint32_t CTournamentPrizeDistribution::size() const {
    // 11 is the fixed part: two 4-byte places and three 1-byte flags. Amounts and texts vary in
    // length and are measured from their current values.
    return 11 + sizeI64(mainPrizeAmount) + sizeText(mainPrizePercent) + sizeI64(secondPrizeAmount) +
           sizeText(secondPrizePercent) + sizeI64(fiftyFiftyPrizePer100Chips);
}

CStringUtf8 CTournamentPrizeDistribution::toString() const {
    CStringUtf8 s(256);
    s.append("CTournamentPrizeDistribution( placeFrom=");
    appendUInt(s, placeFrom);
    s.append(" placeTo=");
    appendUInt(s, placeTo);
    s.append(" mainPrizeAmount=");
    appendI64(s, mainPrizeAmount);
    s.append(" mainPrizePercent=");
    s.append(mainPrizePercent);
    s.append(" secondPrizeAmount=");
    appendI64(s, secondPrizeAmount);
    s.append(" secondPrizePercent=");
    s.append(secondPrizePercent);
    s.append(" satteliteTicket=");
    appendFlagNumber(s, satteliteTicket);
    s.append(" specialPrize=");
    appendFlagNumber(s, specialPrize);
    s.append(" payed=");
    appendFlagNumber(s, payed);
    s.append(" fiftyFiftyPrizePer100Chips=");
    appendI64(s, fiftyFiftyPrizePer100Chips);
    s.append(" )");
    return s;
}

bool CTournamentPrizeDistribution::operator==(const CTournamentPrizeDistribution& o) const {
    return placeFrom == o.placeFrom && placeTo == o.placeTo &&
           mainPrizeAmount == o.mainPrizeAmount && mainPrizePercent == o.mainPrizePercent &&
           secondPrizeAmount == o.secondPrizeAmount && secondPrizePercent == o.secondPrizePercent &&
           satteliteTicket == o.satteliteTicket && specialPrize == o.specialPrize &&
           payed == o.payed && fiftyFiftyPrizePer100Chips == o.fiftyFiftyPrizePer100Chips;
}

// ---- prize rules

namespace {

// A double count of places as an unsigned 32-bit number; NaN and negatives give 0.
std::uint32_t toPlaces(double v) {
    // Written as a negated test because a comparison with NaN is false, so NaN ends here too.
    if (!(v > 0))
        return 0;
    // Casting a double beyond the target range is undefined behaviour, so large counts are pinned
    // to the maximum first.
    if (v >= 4294967295.0)
        return 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(v);
}

bool isSatellite(const CTournamentInfoEx& t) {
    return (t.tournamentFlags & CTournamentInfo::kSatellite) != 0;
}

}  // namespace

// Number of leading places that win a ticket. As places count from 0, the result is also the first
// place without one.
std::uint32_t ticketPlaces(const CTournamentInfoEx& t) {
    switch (t.ticketDistribution) {
        case 'F':
            return t.ticketQuantity;
        case 'P':
            // A percentage of the registered players, rounded up: 10 percent of 45 players is 4.5
            // and gives 5. Doubles keep the product from wrapping.
            return toPlaces(std::ceil(static_cast<double>(t.ticketQuantity) *
                                      static_cast<double>(t.numRegistered) / 100.0));
        case 'G':
        case 'T':
            // Without a ticket price there is nothing to count: no ticket places.
            if (t.ticketPrice == 0)
                return 0;
            // As many whole tickets as the pool buys: a pool of 1050 at a price of 200 gives 5,
            // with 50 left over.
            return toPlaces(std::floor(static_cast<double>(t.prizePool()) /
                                       static_cast<double>(t.ticketPrice)));
        default:
            return 0;
    }
}

bool isTicketPlace(const CTournamentInfoEx& t, std::uint32_t place, std::uint32_t placeForSchemeT) {
    if (!isSatellite(t))
        return false;
    // Strictly below, because 5 ticket places are places 0 to 4. buildPrizeRow passes the end of
    // its range as placeForSchemeT, so under T a row counts only if its last place wins a ticket,
    // while the other schemes look at its first place.
    return (t.ticketDistribution == 'T' ? placeForSchemeT : place) < ticketPlaces(t);
}

bool isTicketPlaceOfSchemeG(const CTournamentInfoEx& t, std::uint32_t, std::uint32_t placeTo) {
    // Tests the end of the range, so all its places must win a ticket. Unlike isTicketPlace, it
    // does not ask for the satellite flag.
    return t.ticketDistribution == 'G' && placeTo < ticketPlaces(t);
}

bool hasSpecialPrizeForPlaces(const CTournamentInfoEx& t, std::uint32_t placeFrom,
                              std::uint32_t placeTo) {
    return (t.tournamentFlags & CTournamentInfo::kSpecialPrize) != 0 && placeFrom == 0 &&
           placeTo == 0;
}

std::int64_t ticketRangeAmount(const CTournamentInfoEx& t, std::uint32_t placeFrom,
                               std::uint32_t placeTo) {
    const std::uint32_t c = ticketPlaces(t);
    // Passing this test also proves placeFrom <= placeTo, so the divisor below is at least 1.
    if (!(placeFrom <= c && c <= placeTo))
        return 0;
    // Tickets for the places ahead of the range come off the pool first. With a pool of 1050, a
    // price of 200 and range 5..9, 50 is left and the five places get 10 each; the division drops
    // any fraction.
    const std::int64_t rest = satSub(t.prizePool(), satMul(t.ticketPrice, placeFrom));
    return rest / (static_cast<std::int64_t>(placeTo) - placeFrom + 1);
}

std::int64_t ticketRangeAmountWithRest(const CTournamentInfoEx& t, std::uint32_t placeFrom,
                                       std::uint32_t placeTo) {
    const std::uint32_t c = ticketPlaces(t);
    if (placeFrom == c && placeTo == c)
        return satSub(t.prizePool(), satMul(t.ticketPrice, c));
    return ticketRangeAmount(t, placeFrom, placeTo);
}

std::int64_t computeFiftyFiftyPrizePer100Chips(const CTournamentInfoEx& t, std::uint32_t place) {
    // Only the first half of the seats qualifies: places 0 to 4 for maxPl 10, and 0 to 3 for 9,
    // since the division truncates.
    if (t.prizeDistribution != 'F' || place >= t.maxPl / 2)
        return 0;
    const std::int64_t chips = satMul(t.startFunds, t.maxPl);
    if (chips == 0)
        return 0;
    // Multiplying before dividing keeps precision: a distributable pool of 10000 and 10 seats of
    // 1500 chips give 5000 * 10000 / 15000 = 3333.
    return satMul(t.distributablePrizePool() / 2, 10000) / chips;
}

// ---- builder

void sortPrizeRows(PrizeRows& rows) {
    std::sort(rows.begin(), rows.end(),
              [](const CTournamentPrizeDistribution& a, const CTournamentPrizeDistribution& b) {
                  if (a.placeFrom != b.placeFrom)
                      return a.placeFrom < b.placeFrom;
                  return a.mainPrizeAmount > b.mainPrizeAmount;
              });
}

CTournamentPrizeDistribution buildPrizeRow(const CPrizeConfig& config, const PrizeOptions& options,
                                           const CTournamentInfoEx& t, std::uint32_t placeFrom,
                                           std::uint32_t placeTo) {
    CTournamentPrizeDistribution row;
    row.placeFrom = placeFrom;
    row.placeTo = placeTo;
    double share = 0;
    const PrizeResultEntries scratch;
    row.mainPrizeAmount = config.mainPrizeWithTickets(t, options, t.distributablePrizePool(),
                                                      placeFrom, placeTo, share, 0, scratch);
    row.mainPrizePercent = fractionPercentText(share);
    double secondShare = 0;
    const std::int64_t second = config.secondPrize(t, placeFrom, placeTo, 0, secondShare);
    // Without a positive second prize both second fields keep their defaults, so the text stays
    // empty instead of showing a zero share.
    if (second > 0) {
        row.secondPrizeAmount = second;
        row.secondPrizePercent = fractionPercentText(secondShare);
    }
    row.satteliteTicket =
        isTicketPlace(t, placeFrom, placeTo) || isTicketPlaceOfSchemeG(t, placeFrom, placeTo);
    row.specialPrize = hasSpecialPrizeForPlaces(t, placeFrom, placeTo);
    row.fiftyFiftyPrizePer100Chips = computeFiftyFiftyPrizePer100Chips(t, placeFrom);
    return row;
}

void buildPrizeDistribution(const CPrizeConfig& config, const CTournamentInfoEx& t,
                            const PrizeOptions& options, PrizeRows& out) {
    out.clear();
    std::vector<PrizeRange> ranges;
    if (t.prizeDistribution == 'D' || t.prizeDistribution == 'F' || t.prizeDistribution == 'W') {
        const std::uint32_t n = config.prizePlaces(t, t.maxPl);
        // No paid place: no range (0 .. n - 1 would wrap round to every place).
        if (n != 0)
            ranges.push_back({0, n - 1});
    } else {
        ranges = config.placeRanges(t);
    }
    // First place without a ticket. A range that spans it may have to be cut, since a row holds
    // one amount and one ticket flag for all its places.
    const std::uint32_t c = ticketPlaces(t);
    const bool ticketScheme = t.ticketDistribution == 'T' || t.ticketDistribution == 'G';
    const bool restLeft = satSub(t.prizePool(), satMul(t.ticketPrice, c)) > 0;
    for (const PrizeRange& r : ranges) {
        const std::uint32_t a = r.from;
        const std::uint32_t b = r.to;
        // a < c keeps c - 1 from wrapping below 0. b may equal c, and then the right-hand piece is
        // the single place c.
        const bool split = a != b && isSatellite(t) && a < c && b >= c;
        const bool rest = ticketScheme && a != b && a <= c && c < b && restLeft;
        // Range 0..9 with c = 5 and money left becomes 0..4 for the tickets, 5..5 for the
        // remainder and 6..9.
        if (split && rest) {
            out.push_back(buildPrizeRow(config, options, t, a, c - 1));
            out.push_back(buildPrizeRow(config, options, t, c, c));
            out.push_back(buildPrizeRow(config, options, t, c + 1, b));
        } else if (split) {
            out.push_back(buildPrizeRow(config, options, t, a, c - 1));
            out.push_back(buildPrizeRow(config, options, t, c, b));
        } else if (rest) {
            out.push_back(buildPrizeRow(config, options, t, c, c));
            out.push_back(buildPrizeRow(config, options, t, c + 1, b));
        } else {
            out.push_back(buildPrizeRow(config, options, t, a, b));
        }
    }
    // Drops the rows that win nothing. This has to come before the correction below, which looks
    // at the first row that remains.
    out.erase(std::remove_if(out.begin(), out.end(),
                             [](const CTournamentPrizeDistribution& row) {
                                 return row.mainPrizeAmount == 0 && row.secondPrizeAmount == 0 &&
                                        row.fiftyFiftyPrizePer100Chips == 0 &&
                                        !row.satteliteTicket && !row.specialPrize;
                             }),
              out.end());
    std::int64_t sum = 0;
    for (const CTournamentPrizeDistribution& row : out) {
        const std::int64_t places = static_cast<std::int64_t>(row.placeTo) - row.placeFrom + 1;
        sum = satAdd(sum, satMul(places, row.mainPrizeAmount));
        if (ticketScheme && row.satteliteTicket)
            sum = satAdd(sum, t.ticketPrice);
    }
    const std::int64_t pool = t.distributablePrizePool();
    const std::int64_t difference = satSub(pool, sum);
    // Rounding in the separate rows can leave the sum slightly off the pool. If first place has a
    // row of its own, it absorbs a gap of up to 19 units either way: with a pool of 1000 and a sum
    // of 998, a first prize of 500 becomes 502. A larger gap is left as it is.
    if (difference != 0 && !out.empty() && out[0].placeFrom == 0 && out[0].placeTo == 0 &&
        difference > -20 && difference < 20)
        out[0].mainPrizeAmount = satAdd(out[0].mainPrizeAmount, difference);
}

namespace {

bool inside(const CTournamentPrizeDistribution& inner, const CTournamentPrizeDistribution& outer) {
    return outer.placeFrom <= inner.placeFrom && inner.placeTo <= outer.placeTo;
}

bool overlaps(const CTournamentPrizeDistribution& a, const CTournamentPrizeDistribution& b) {
    return a.placeFrom <= b.placeTo && b.placeFrom <= a.placeTo;
}

bool containsPlace(const CTournamentPrizeDistribution& row, std::uint32_t place) {
    return row.placeFrom <= place && place <= row.placeTo;
}

}  // namespace

bool isPrizeDistributionCovered(const PrizeRows& table, const PrizeRows& other) {
    for (const CTournamentPrizeDistribution& row : other) {
        // Rows without amounts are not compared, so an empty or all-zero list counts as covered.
        if (row.mainPrizeAmount == 0 && row.secondPrizeAmount == 0)
            continue;
        // One table row has to hold the whole range at the same main amount: 2..5 is not covered
        // by 2..4 plus 5..5, even if both pay the same. Second amounts are not compared.
        const bool covered =
            std::any_of(table.begin(), table.end(), [&](const CTournamentPrizeDistribution& t) {
                return inside(row, t) && t.mainPrizeAmount == row.mainPrizeAmount;
            });
        if (!covered)
            return false;
    }
    return true;
}

// Combines the computed table with known rows, which take precedence. known is read for the last
// time before out is written, so both may be the same vector.
void mergePaidPrizeDistribution(const CPrizeConfig& config, const CTournamentInfoEx& t,
                                const PrizeOptions& options, const PrizeRows& known,
                                PrizeRows& out) {
    PrizeRows computed;
    buildPrizeDistribution(config, t, options, computed);
    if (isPrizeDistributionCovered(computed, known)) {
        out = computed;
        return;
    }
    // An empty known list was already handled as covered, so the loop has at least one row to take
    // the minimum from.
    std::uint32_t lowest = 0xFFFFFFFFu;
    for (const CTournamentPrizeDistribution& row : known)
        lowest = std::min(lowest, row.placeFrom);
    // A computed row that starts before the lowest known place but reaches into the known rows
    // stays here and is cut later by overlayPrizeRows.
    computed.erase(std::remove_if(computed.begin(), computed.end(),
                                  [&](const CTournamentPrizeDistribution& row) {
                                      return row.placeFrom >= lowest;
                                  }),
                   computed.end());

    const std::int64_t pool = t.distributablePrizePool();
    const PrizeResultEntries scratch;
    PrizeRows work = known;
    if (!t.finishLRAfterFPLT) {
        // Missing amounts are filled in before the grouping, because the grouping compares them.
        for (CTournamentPrizeDistribution& row : work) {
            double share = 0;
            if (row.mainPrizeAmount == 0)
                row.mainPrizeAmount = config.mainPrizeWithTickets(t, options, pool, row.placeFrom,
                                                                  row.placeTo, share, 0, scratch);
            if (row.secondPrizeAmount == 0)
                row.secondPrizeAmount = config.secondPrize(t, row.placeFrom, row.placeTo, 0, share);
        }
    }

    PrizeRows combined;
    // Each round takes the first remaining row and folds in the others with the same amounts and
    // ticket flag, so 3..3 and 4..4 paying 50 each become 3..4. The list loses at least one row a
    // round, which ends the loop.
    while (!work.empty()) {
        CTournamentPrizeDistribution group = work.front();
        work.erase(work.begin());
        for (auto it = work.begin(); it != work.end();) {
            if (it->mainPrizeAmount == group.mainPrizeAmount &&
                it->secondPrizeAmount == group.secondPrizeAmount &&
                it->satteliteTicket == group.satteliteTicket) {
                group.placeFrom = std::min(group.placeFrom, it->placeFrom);
                group.placeTo = std::max(group.placeTo, it->placeTo);
                it = work.erase(it);
            } else {
                ++it;
            }
        }
        // Built afresh because the shares must match the merged range. payed and
        // fiftyFiftyPrizePer100Chips stay at their defaults.
        CTournamentPrizeDistribution row;
        row.placeFrom = group.placeFrom;
        row.placeTo = group.placeTo;
        row.mainPrizeAmount = group.mainPrizeAmount;
        row.secondPrizeAmount = group.secondPrizeAmount;
        row.satteliteTicket = group.satteliteTicket;
        double mainShare = 0;
        // Called for mainShare alone; the amount of the group is kept.
        config.mainPrizeWithTickets(t, options, pool, row.placeFrom, row.placeTo, mainShare, 0,
                                    scratch);
        row.mainPrizePercent = fractionPercentText(mainShare);
        double secondShare = 0;
        config.secondPrize(t, row.placeFrom, row.placeTo, 0, secondShare);
        row.secondPrizePercent = fractionPercentText(secondShare);
        row.specialPrize = hasSpecialPrizeForPlaces(t, row.placeFrom, row.placeTo);
        combined.push_back(row);
    }
    sortPrizeRows(combined);
    overlayPrizeRows(computed, combined, out);
}

// Keeps the overlay rows whole and drops, keeps or cuts each base row by how it meets them. base
// and overlay are still read after out is overwritten, so out must be a separate vector.
void overlayPrizeRows(const PrizeRows& base, const PrizeRows& overlay, PrizeRows& out) {
    out = overlay;
    if (base.empty())
        return;
    sortPrizeRows(out);
    PrizeRows work = base;
    work.erase(std::remove_if(work.begin(), work.end(),
                              [&](const CTournamentPrizeDistribution& w) {
                                  return std::any_of(overlay.begin(), overlay.end(),
                                                     [&](const CTournamentPrizeDistribution& o) {
                                                         return inside(w, o);
                                                     });
                              }),
               work.end());
    // Base rows that share no place with the overlay pass unchanged. What stays in work overlaps
    // it in part and has to be cut.
    for (auto it = work.begin(); it != work.end();) {
        const bool touches =
            std::any_of(overlay.begin(), overlay.end(),
                        [&](const CTournamentPrizeDistribution& o) { return overlaps(*it, o); });
        if (!touches) {
            out.push_back(*it);
            it = work.erase(it);
        } else {
            ++it;
        }
    }
    sortPrizeRows(out);

    // New pieces are collected apart because hits points into out, and inserting there could move
    // the rows.
    PrizeRows added;
    for (const CTournamentPrizeDistribution& w : work) {
        std::vector<const CTournamentPrizeDistribution*> hits;
        for (const CTournamentPrizeDistribution& o : out) {
            // Looks for rows that cover either end of w; one lying strictly inside w is not found
            // here.
            if (containsPlace(o, w.placeFrom) || containsPlace(o, w.placeTo))
                hits.push_back(&o);
        }
        // Only the range is changed below; the amounts and percent texts of the base row stay.
        CTournamentPrizeDistribution trimmed = w;
        bool valid = false;
        if (hits.size() == 1) {
            const CTournamentPrizeDistribution& o = *hits[0];
            // Overlap at the high end: 3..10 against 8..12 keeps 3..7. o.placeFrom is above
            // another place here, so subtracting 1 cannot wrap.
            if (w.placeFrom < o.placeFrom) {
                trimmed.placeTo = o.placeFrom - 1;
                valid = true;
            } else if (o.placeTo != 0xFFFFFFFFu) {
                // Overlap at the low end: 3..10 against 1..5 keeps 6..10. The test on the largest
                // place stops the + 1 from wrapping to 0.
                trimmed.placeFrom = o.placeTo + 1;
                valid = true;
            }
        } else if (hits.size() == 2) {
            // out is sorted, so the hits come by placeFrom.
            const CTournamentPrizeDistribution& a = *hits[0];
            const CTournamentPrizeDistribution& b = *hits[1];
            if (a.placeTo != 0xFFFFFFFFu && b.placeFrom != 0) {
                // Both ends are covered and the gap stays: 3..10 against 1..4 and 9..12 keeps
                // 5..8.
                trimmed.placeFrom = a.placeTo + 1;
                trimmed.placeTo = b.placeFrom - 1;
                valid = true;
            }
        }
        // Adjoining hits such as 1..5 and 6..12 would give 6..5, an empty range that must not
        // become a row.
        if (valid && trimmed.placeTo >= trimmed.placeFrom)
            added.push_back(trimmed);
    }
    for (const CTournamentPrizeDistribution& w : work) {
        for (const CTournamentPrizeDistribution& r : overlay) {
            // A single overlay place strictly within w cuts it in two: 3..10 around place 6 gives
            // 3..5 and 7..10. The strict comparisons leave at least one place on each side.
            if (r.placeFrom == r.placeTo && w.placeFrom < r.placeFrom && r.placeFrom < w.placeTo) {
                CTournamentPrizeDistribution low = w;
                low.placeTo = r.placeFrom - 1;
                CTournamentPrizeDistribution high = w;
                high.placeFrom = r.placeFrom + 1;
                added.push_back(low);
                added.push_back(high);
                break;
            }
        }
    }
    out.insert(out.end(), added.begin(), added.end());
    sortPrizeRows(out);
}

}  // namespace Zevaz
