/*
 * Orders, filters and words the rows of a tournament's prize table. The comparator sorts rows by a
 * grid column, a filter leaves out rows that pay nothing, and the text functions turn one row into
 * the strings of its place and prize cells, chosen by column id. No state is kept between calls:
 * amounts come from the row, while money types, ticket and distribution kind come from the
 * tournament passed in.
 */
#include "tournaments/common/PrizeRows.h"

#include <algorithm>

#include "game/format/ILocalizedTexts.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "protocol/records/TournamentInfo.h"
#include "tournaments/common/LobbyState.h"

using kel::base::CStringUtf8;

namespace Zevaz::forms {

bool PrizeDistributionComparator::operator()(const CTournamentPrizeDistribution& a,
                                             const CTournamentPrizeDistribution& b) const {
    bool ascending = m_ascending;
    if (m_column == "prize") {
        if (a.mainPrizeAmount != b.mainPrizeAmount)
            return ascending ? a.mainPrizeAmount < b.mainPrizeAmount
                             : a.mainPrizeAmount > b.mainPrizeAmount;
        // Equal prizes fall through to the place, in the opposite direction. Sorting by descending
        // prize, two rows of 50 with placeFrom 3 and 4 compare with ascending flipped to true, so
        // the better place 3 comes first.
        ascending = !ascending;
    } else if (!(m_column == "place")) {
        // False for both argument orders makes the rows equivalent, which std::sort accepts as a
        // valid order.
        return false;
    }
    return ascending ? a.placeFrom < b.placeFrom : a.placeFrom > b.placeFrom;
}

void sortPrizeDistribution(std::vector<CTournamentPrizeDistribution>::iterator first,
                           std::vector<CTournamentPrizeDistribution>::iterator last,
                           const PrizeDistributionComparator& less) {
    // std::sort copies the comparator, and the copies share its reference to the column string, so
    // that string must outlive this call. The sort is not stable: rows that compare equal have no
    // guaranteed order.
    std::sort(first, last, less);
}

bool isPaidPrizeRow(const CTournamentPrizeDistribution& row) {
    return row.mainPrizeAmount > 0 || row.secondPrizeAmount > 0 || row.satteliteTicket ||
           row.fiftyFiftyPrizePer100Chips != 0 || row.specialPrize;
}

std::vector<CTournamentPrizeDistribution> paidPrizeRows(
    const std::vector<CTournamentPrizeDistribution>& rows) {
    std::vector<CTournamentPrizeDistribution> paid;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(paid), isPaidPrizeRow);
    return paid;
}

CStringUtf8 prizePlaceText(const CTournamentPrizeDistribution& row, const ILocalizedTexts& texts) {
    // Places count from 0 on the wire; 64 bits so that the last place does not wrap.
    const CStringUtf8 from = CStringUtf8::fromUInt64(std::uint64_t{row.placeFrom} + 1);
    if (row.placeFrom == row.placeTo)
        return from;
    // The largest 32-bit value marks a range without upper end. With placeFrom 9, placeTo 17 gives
    // "10 - 18", while 0xFFFFFFFF gives "10 - " and the localized text.
    const CStringUtf8 to = row.placeTo < 0xFFFFFFFFu
                               ? CStringUtf8::fromUInt64(std::uint64_t{row.placeTo} + 1)
                               : texts.getString("dlg.tournament-info.lst-prize.max");
    return formatWithStrings("%1 - %2", from, to);
}

CStringUtf8 prizeAmountText(const CTournamentPrizeDistribution& row,
                            const CTournamentInfoEx& tournament, const ILocalizedTexts& texts) {
    // A row that pays a ticket and nothing else is the ticket's name alone; the code below would
    // add " + " and a main prize of zero.
    if (row.satteliteTicket && row.mainPrizeAmount == 0 && row.secondPrizeAmount == 0 &&
        row.fiftyFiftyPrizePer100Chips == 0 && !row.specialPrize)
        return tournament.grantTicketTName;
    CStringUtf8 text;
    if (row.satteliteTicket) {
        const CStringUtf8 ticket =
            !tournament.grantTicketTName.isEmpty()
                ? tournament.grantTicketTName
                : texts.getStringWithArg1("pokerformatter.ticket",
                                          moneyText(tournament.ticketPrice, tournament.MT));
        // The trailing " + " always finds a successor, because both branches below append the main
        // amount.
        text.append(formatWithArg1("%1 + ", ticket));
    }
    const CStringUtf8 mainAmount = moneyText(row.mainPrizeAmount, tournament.MT);
    // A main prize that is not zero but whose share reads "0.0" is shown without the share, which
    // would contradict the amount.
    if (tournament.prizeDistribution == 'T' &&
        !(row.mainPrizeAmount != 0 && row.mainPrizePercent == "0.0"))
        text.append(formatWithStrings("%1 (%2%%)", mainAmount, row.mainPrizePercent));
    else
        text.append(mainAmount);
    // The second prize has a money type of its own and shows its share for any distribution kind.
    if (row.secondPrizeAmount > 0)
        text.append(formatWithStrings(
            " + %1 (%2%%)", moneyText(row.secondPrizeAmount, tournament.secondPrizeMoneyType),
            row.secondPrizePercent));
    if (row.fiftyFiftyPrizePer100Chips > 0)
        text.append(formatWithArg1(
            " + %1",
            texts.getStringWithArg1("pokerformatter.fifty-fifty",
                                    moneyText(row.fiftyFiftyPrizePer100Chips, tournament.MT))));
    if (row.specialPrize)
        text.append(" + ").append(texts.getString("pokerformatter.special-prize"));
    return text;
}

CStringUtf8 prizeCellText(const CTournamentPrizeDistribution& row, const CStringUtf8& column,
                          const CTournamentInfoEx& tournament, const ILocalizedTexts& texts) {
    if (column == "place")
        return prizePlaceText(row, texts);
    if (column == "prize")
        return prizeAmountText(row, tournament, texts);
    return {};
}

const char* timeLimitPrizeTextKey(const CTournamentInfoEx& tournament) {
    // Without a time limit the prize type is not looked at. An unknown type also ends in the empty
    // key, so callers get a string literal and no null.
    if (playingTimeLimit(tournament) == 0)
        return "";
    if (tournament.playingTimeoutPrizeType == 'E')
        return "dlg.tournament-lobby.lbl-equal-prizes-distribution-info";
    if (tournament.playingTimeoutPrizeType == 'S')
        return "dlg.tournament-lobby.lbl-stack-based-prizes-distribution-info";
    return "";
}

}  // namespace Zevaz::forms
