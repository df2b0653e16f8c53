// The poker dealer's all-in insurance and the room's hand promotions: the offer before a card
// to come, the answer, what the insured cards pay, the bad-beat jackpot and the gold hand.

#include <algorithm>
#include <set>
#include <string>

#include "game/handeval/CombinationFinder.h"
#include "tests/support/room/Dealer.h"

namespace vztest {

using Zevaz::CardCode;
using Zevaz::kNoSeat;

namespace {

// The odds the table pays on a count of outs; below 0 when it pays none.
float oddsOf(const CDealerTable& table, std::size_t outs) {
    // The index is the count of outs itself, so a count past the end of the list pays nothing.
    return outs < table.insuranceOdds.size() ? table.insuranceOdds[outs] : -1.0f;
}

// What an amount insured at the odds pays, in whole minor units (single precision, as the
// offer's odds are).
std::int64_t payoutOf(std::int64_t amount, float odds) {
    // The fraction is dropped: 333 at odds of 2.5 pays 832, not 832.5.
    return static_cast<std::int64_t>(static_cast<float>(amount) * odds);
}

// Cents as dollars: 1875 gives "$18.75".
std::string dollars(std::int64_t cents) {
    // Cents below ten need the extra zero: 1805 gives "$18.05", not "$18.5".
    return "$" + std::to_string(cents / 100) + "." + (cents % 100 < 10 ? "0" : "") +
           std::to_string(cents % 100);
}

}  // namespace

// The wish is kept by player, not by seat or hand, and is read when the next offer is considered;
// an offer already open stays open.
void CDealer::setInsurance(std::uint32_t playerId, bool on) {
    if (on)
        m_insuranceWanted.insert(playerId);
    else
        m_insuranceWanted.erase(playerId);
}

// Finds who is ahead on the board so far, counts the next cards that would turn that round, prices
// them by the table's odds, and stops the hand in the insurance phase until insure() gets an
// answer.
std::optional<CDealer::CStep> CDealer::offerInsurance() {
    // Only hold'em's board cards to come, no bet left to make, two hands in it.
    if (!m_table.insurance || m_mixed || m_table.gameType != 'H' || m_street >= m_streets.size() ||
        m_streets[m_street] != Street::kBoard || m_board.size() < 3 || m_board.size() >= 5 ||
        contenders() != 2 || actors() > 1 || m_offeredStreet == m_street)
        return std::nullopt;
    // Marked before the remaining checks, so a street is considered once whether or not an offer
    // comes of it. After the answer the phase is kRoundOver again, and without this mark the same
    // offer would be made over and over.
    m_offeredStreet = m_street;
    std::vector<std::uint32_t> hands;
    for (std::uint32_t seat = 0; seat < m_seats.size(); ++seat)
        if (inHandSeat(seat))
            hands.push_back(seat);
    const std::int64_t first = strengthKeyOf(hands[0]);
    const std::int64_t second = strengthKeyOf(hands[1]);
    // Level hands have no favourite, so there is nothing to insure.
    if (first == second)
        return std::nullopt;
    const std::uint32_t ahead = first > second ? hands[0] : hands[1];
    const std::uint32_t behind = ahead == hands[0] ? hands[1] : hands[0];
    const CSeatPlay& favourite = m_seats[ahead];
    if (favourite.bot || favourite.leaving || m_insuranceWanted.count(favourite.playerId) == 0)
        return std::nullopt;

    // The cards nobody at the table holds, and of them those that put the hand behind ahead.
    std::set<CardCode> seen(m_board.begin(), m_board.end());
    // The cards of every seat count, not just those of the two hands compared, so a card held
    // elsewhere is never offered as an out.
    for (const CSeatPlay& s : m_seats)
        seen.insert(s.cards.begin(), s.cards.end());
    std::vector<CardCode> unseen;
    for (CardCode card = 0; card < 52; ++card)
        if (seen.count(card) == 0)
            unseen.push_back(card);
    // Works on a copy of the board, so trying a card leaves the table untouched. Negative card
    // counts in the rules become 0 before the cast, which would otherwise turn them into huge
    // unsigned numbers.
    const auto keyWith = [this](std::uint32_t seat, const std::vector<CardCode>& extra) {
        std::vector<CardCode> board = m_board;
        board.insert(board.end(), extra.begin(), extra.end());
        const Zevaz::CCombinationFinder finder(
            m_table.gameType, m_seats[seat].cards, board,
            static_cast<std::uint32_t>(std::max(m_rules.ownCardsUsed, 0)),
            static_cast<std::uint32_t>(std::max(m_rules.boardCardsUsed, 0)));
        return finder.bestHigh().strengthKey();
    };
    std::vector<CardCode> outs;
    // Only the very next card is tried, even with two to come, and one that merely ties is no out.
    // With red aces against red kings on a flop of 2c 7s 9d, the outs are the two black kings.
    for (const CardCode card : unseen)
        if (keyWith(behind, {card}) > keyWith(ahead, {card}))
            outs.push_back(card);
    // The odds are a divisor further down, so a count that pays nothing must end here.
    const float odds = oddsOf(m_table, outs.size());
    if (outs.empty() || odds <= 0.0f)
        return std::nullopt;

    // Each hand's chance over every way the board can end (a tie counts half).
    double wins = 0.0;
    double ways = 0.0;
    // The checks at the top leave 2 cards to come after the flop or 1 after the turn. With only
    // two hands holding cards, that is 45 unseen cards in 990 pairs, or 44 single cards.
    const std::size_t toCome = 5 - m_board.size();
    for (std::size_t i = 0; i < unseen.size(); ++i) {
        if (toCome == 1) {
            const std::int64_t a = keyWith(ahead, {unseen[i]});
            const std::int64_t b = keyWith(behind, {unseen[i]});
            wins += a > b ? 1.0 : a == b ? 0.5 : 0.0;
            ways += 1.0;
            continue;
        }
        // Starting at i + 1 takes each pair once, as the order of the last two cards does not
        // change the hands.
        for (std::size_t j = i + 1; j < unseen.size(); ++j) {
            const std::int64_t a = keyWith(ahead, {unseen[i], unseen[j]});
            const std::int64_t b = keyWith(behind, {unseen[i], unseen[j]});
            wins += a > b ? 1.0 : a == b ? 0.5 : 0.0;
            ways += 1.0;
        }
    }
    const float aheadWins = ways > 0.0 ? static_cast<float>(wins / ways) : 0.0f;

    // The round's bets go into the pot first: the offer is on the pot as it stands in the middle.
    std::vector<Zevaz::CAnimationEvent> events;
    // Has to run before pots() is read and the step is drawn, so that the offer's amounts match
    // the table shown with it.
    collectBets(events);
    Zevaz::CInsuranceOffer offer;
    offer.favSeatIdx = ahead;
    offer.potIdx = 0;
    offer.pot = pots().front().first;
    offer.timeout = m_table.secondsPerMove;
    // At most what the pot is worth to him; the least that gets back what he put in.
    offer.max = static_cast<std::int64_t>(static_cast<float>(offer.pot) / odds);
    // The added unit makes up for the dropped fraction: 1000 put in at odds of 8 gives 125 + 1 =
    // 126, which pays 1008. It is held to the maximum, since insure() refuses more than that.
    offer.secure = std::min(
        offer.max, static_cast<std::int64_t>(static_cast<float>(favourite.total) / odds) + 1);
    offer.outs = outs;
    // The two chances add up to 1, as each tie was split evenly between the hands.
    offer.seats = {{ahead, aheadWins, 0},
                   {behind, 1.0f - aheadWins, static_cast<std::uint32_t>(outs.size())}};
    m_offer = offer;
    m_phase = Phase::kInsurance;
    // Nobody has a betting turn while the offer is open; the answer is matched against the offer's
    // seat instead.
    m_active = kNoSeat;
    CStep out = step(std::move(events));
    out.offer = offer;
    out.offerTo = favourite.playerId;
    out.notes.push_back("the table " + std::to_string(m_table.tableId) + " offers " +
                        favourite.nick.c_str() + " the insurance of a pot of " +
                        dollars(offer.pot) + " against " + std::to_string(outs.size()) +
                        " outs: at most " + dollars(offer.max) + ", secure " +
                        dollars(offer.secure));
    return out;
}

std::optional<CDealer::CStep> CDealer::insure(std::uint32_t playerId, std::uint32_t potIdx,
                                              std::int64_t amount,
                                              const std::vector<std::int32_t>& outs) {
    // A refusal changes nothing, so the offer stays open and the player can answer again.
    if (m_phase != Phase::kInsurance || !m_offer || playerId == 0 ||
        m_seats[m_offer->favSeatIdx].playerId != playerId || potIdx != m_offer->potIdx ||
        amount < 0 || amount > m_offer->max)
        return std::nullopt;
    const std::set<CardCode> offered(m_offer->outs.begin(), m_offer->outs.end());
    const std::set<CardCode> chosen(outs.begin(), outs.end());
    // The set drops repeats, so a smaller size means an out was named twice.
    if (chosen.size() != outs.size())
        return std::nullopt;
    for (const CardCode card : chosen)
        if (offered.count(card) == 0)
            return std::nullopt;
    if (amount > 0) {
        // Priced by the outs he chose, not by those offered: insuring 1 of 2 outs pays the odds
        // for 1.
        const float odds = oddsOf(m_table, chosen.size());
        if (chosen.empty() || odds <= 0.0f)
            return std::nullopt;
        m_insured.push_back({m_offer->favSeatIdx, amount,
                             std::vector<CardCode>(chosen.begin(), chosen.end()), odds, false});
        // The premium is his to pay whatever comes.
        m_insurancePaid[m_offer->favSeatIdx] -= amount;
    }
    const std::uint32_t seat = m_offer->favSeatIdx;
    m_offer.reset();
    // Hands the table back to the point where the next card is due, after a purchase and a refusal
    // of the insurance alike.
    m_phase = Phase::kRoundOver;
    CStep out = step({});
    if (amount > 0)
        out.reportLines.push_back(std::string(m_seats[seat].nick.c_str()) + ": insures " +
                                  dollars(amount) + " against " + std::to_string(chosen.size()) +
                                  (chosen.size() == 1 ? " out" : " outs"));
    return out;
}

// Expects each board card that follows a purchase, before another insurance is bought; otherwise a
// purchase would be settled against the wrong card.
void CDealer::settleInsurance(CardCode card, std::vector<std::string>& reportLines) {
    for (CInsured& insured : m_insured) {
        if (insured.settled)
            continue;
        if (std::find(insured.outs.begin(), insured.outs.end(), card) != insured.outs.end()) {
            const std::int64_t payout = payoutOf(insured.amount, insured.odds);
            // Added to the premium already booked: 250 insured at odds of 8 goes from -250 to
            // 1750.
            m_insurancePaid[insured.seat] += payout;
            reportLines.push_back(std::string(m_seats[insured.seat].nick.c_str()) +
                                  "'s insurance pays " + dollars(payout));
        }
        // An insurance covers the one card it was bought before.
        insured.settled = true;
    }
}

void CDealer::payInsuranceAndAwards(std::vector<CStep::CAward>& awards,
                                    std::vector<std::string>& notes) {
    // One net sum for each seat, so premiums and payouts from both the turn and the river are
    // settled together.
    for (const auto& [seat, net] : m_insurancePaid) {
        // A premium comes out of what he has after the pot, never more.
        const std::int64_t moved = std::max(net, -m_seats[seat].stack);
        m_seats[seat].stack += moved;
        // The opposite sign of the player's move: what he loses the room takes, and what he gains
        // it pays.
        m_insuranceTaken -= moved;
        notes.push_back("the insurance at the table " + std::to_string(m_table.tableId) +
                        " leaves " + m_seats[seat].nick.c_str() + " " +
                        dollars(m_seats[seat].stack));
    }
    // Cleared ahead of the early return below, so that no sum is carried into the next hand.
    m_insurancePaid.clear();
    // The promotions need a full board and at least two hands still in; the insurance money above
    // is settled without either.
    if (m_board.size() < 5 || contenders() < 2 ||
        (m_table.badBeatJackpot <= 0 && m_table.goldHandPrize <= 0))
        return;
    std::set<std::uint32_t> winners;
    // A share of any pot makes a winner, so a player who takes just a side pot cannot also claim
    // the bad beat.
    for (const auto& [potIndex, seat, share] : m_payouts)
        winners.insert(seat);
    for (std::uint32_t seat = 0; seat < m_seats.size(); ++seat) {
        if (!inHandSeat(seat))
            continue;
        const Zevaz::CCombination hand = bestHandOf(seat);
        const bool quadsOrBetter = hand.isFourOfAKind() || hand.isStraightFlush();
        std::int32_t kind = 0;
        std::int64_t amount = 0;
        // Four of a kind falls under either prize, depending on whether it won; a full house
        // counts only when it lost. Each seat that qualifies gets the whole amount, not a part of
        // it.
        if (winners.count(seat) != 0 && quadsOrBetter) {
            kind = 'G';
            amount = m_table.goldHandPrize;
        } else if (winners.count(seat) == 0 && (quadsOrBetter || hand.isFullHouse())) {
            kind = 'J';
            amount = m_table.badBeatJackpot;
        }
        // Covers both a hand that earns nothing and a promotion whose prize is not set.
        if (amount <= 0)
            continue;
        // The prize is added on top of the pots and does not enter the insurance total.
        m_seats[seat].stack += amount;
        awards.push_back(
            {kind, m_seats[seat].playerId, m_seats[seat].nick, amount, hand.handName()});
        notes.push_back(std::string(kind == 'G' ? "the gold hand" : "the bad-beat jackpot") +
                        " at the table " + std::to_string(m_table.tableId) + " pays " +
                        m_seats[seat].nick.c_str() + " " + dollars(amount) + ", leaving " +
                        dollars(m_seats[seat].stack));
    }
}

void CDealer::fixInsuranceDeal() {
    using Zevaz::makeCard;
    // Takes the first human and the first room player dealt in, by seat number; without one of
    // each the deal is left alone.
    std::uint32_t human = kNoSeat;
    std::uint32_t bot = kNoSeat;
    for (std::uint32_t seat = 0; seat < m_seats.size(); ++seat) {
        if (!occupied(seat) || !m_seats[seat].inHand)
            continue;
        if (!m_seats[seat].bot && human == kNoSeat)
            human = seat;
        else if (m_seats[seat].bot && bot == kNoSeat)
            bot = seat;
    }
    if (human == kNoSeat || bot == kNoSeat)
        return;
    // In the first deal the aces lead on the flop and the king of spades on the turn puts the room
    // player ahead. In the second, the flop gives him four kings against aces full, and the fourth
    // ace on the turn wins it back; with no river card to beat four aces, that deal brings the
    // human no insurance offer.
    const std::vector<CardCode> aces{makeCard(Zevaz::kRankAce, Zevaz::kSuitHearts),
                                     makeCard(Zevaz::kRankAce, Zevaz::kSuitDiamonds)};
    const std::vector<CardCode> kings{makeCard(Zevaz::kRankKing, Zevaz::kSuitHearts),
                                      makeCard(Zevaz::kRankKing, Zevaz::kSuitDiamonds)};
    // The hands are counted from 0: the first is odd in the player's count.
    if (m_handsCompleted % 2 == 0)
        fixNextDeal({{human, aces}, {bot, kings}},
                    {makeCard(Zevaz::kRankDeuce, Zevaz::kSuitClubs),
                     makeCard(Zevaz::kRankSeven, Zevaz::kSuitSpades),
                     makeCard(Zevaz::kRankNine, Zevaz::kSuitDiamonds),
                     makeCard(Zevaz::kRankKing, Zevaz::kSuitSpades),
                     makeCard(Zevaz::kRankThree, Zevaz::kSuitHearts)});
    else
        fixNextDeal({{human, aces}, {bot, kings}},
                    {makeCard(Zevaz::kRankAce, Zevaz::kSuitSpades),
                     makeCard(Zevaz::kRankKing, Zevaz::kSuitSpades),
                     makeCard(Zevaz::kRankKing, Zevaz::kSuitClubs),
                     makeCard(Zevaz::kRankAce, Zevaz::kSuitClubs),
                     makeCard(Zevaz::kRankDeuce, Zevaz::kSuitDiamonds)});
}

}  // namespace vztest
