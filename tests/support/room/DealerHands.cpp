/*
 * Lets chosen cards replace the luck of the shuffle for one hand, then feeds them out as the hand
 * is dealt. A deal is first set aside for the next hand, then taken out of the deck and made the
 * current hand's, and from there drawn card by card, the shuffled deck filling in wherever the
 * fixed cards run out. The deck must already be filled when the fixed cards are taken. The rest
 * compares bets for the room's players and ranks the hands for a pot's second half.
 */
#include <algorithm>
#include <limits>

#include "tests/support/room/Dealer.h"

namespace vztest {

using Zevaz::CardCode;

void CDealer::fixNextDeal(std::map<std::uint32_t, std::vector<CardCode>> holeCards,
                          std::vector<CardCode> board) {
    m_fixedHoles = std::move(holeCards);
    m_fixedBoard = std::move(board);
}

void CDealer::fixHumansWin() {
    using Zevaz::makeCard;
    // With no human dealt in, a deal fixed earlier stays as it was.
    for (std::uint32_t seat = 0; seat < m_seats.size(); ++seat) {
        if (!occupied(seat) || m_seats[seat].bot || !m_seats[seat].inHand)
            continue;
        // Four aces; the board's suits differ but for two, so nobody holds a flush.
        fixNextDeal({{seat,
                      {makeCard(Zevaz::kRankAce, Zevaz::kSuitHearts),
                       makeCard(Zevaz::kRankAce, Zevaz::kSuitDiamonds)}}},
                    {makeCard(Zevaz::kRankAce, Zevaz::kSuitSpades),
                     makeCard(Zevaz::kRankAce, Zevaz::kSuitClubs),
                     makeCard(Zevaz::kRankDeuce, Zevaz::kSuitSpades),
                     makeCard(Zevaz::kRankSeven, Zevaz::kSuitHearts),
                     makeCard(Zevaz::kRankNine, Zevaz::kSuitDiamonds)});
        return;
    }
}

bool CDealer::humanBetsMost() const {
    std::int64_t most = 0;
    // Starting below zero makes the answer false when no human is left in the hand; a human who
    // ties the top bet counts.
    std::int64_t human = -1;
    for (std::uint32_t seat = 0; seat < m_seats.size(); ++seat) {
        if (!occupied(seat) || !m_seats[seat].inHand || m_seats[seat].folded)
            continue;
        most = std::max(most, m_seats[seat].bet);
        if (!m_seats[seat].bot)
            human = std::max(human, m_seats[seat].bet);
    }
    return human >= 0 && human == most && most > 0;
}

void CDealer::takeFixedCards() {
    m_holesToDeal = std::move(m_fixedHoles);
    // Stored backwards so that pop_back deals the board in the order it was given.
    m_boardToCome.assign(m_fixedBoard.rbegin(), m_fixedBoard.rend());
    m_fixedHoles.clear();
    m_fixedBoard.clear();
    const auto fixed = [this](CardCode card) {
        if (std::find(m_boardToCome.begin(), m_boardToCome.end(), card) != m_boardToCome.end())
            return true;
        return std::any_of(m_holesToDeal.begin(), m_holesToDeal.end(), [card](const auto& hole) {
            return std::find(hole.second.begin(), hole.second.end(), card) != hole.second.end();
        });
    };
    // A fixed card left in the deck could be dealt a second time.
    m_deck.erase(std::remove_if(m_deck.begin(), m_deck.end(), fixed), m_deck.end());
}

CardCode CDealer::drawOwnCard(std::uint32_t seat) {
    const auto fixed = m_holesToDeal.find(seat);
    if (fixed == m_holesToDeal.end() || fixed->second.empty())
        return draw();
    const CardCode card = fixed->second.front();
    fixed->second.erase(fixed->second.begin());
    return card;
}

CardCode CDealer::drawBoardCard() {
    if (m_boardToCome.empty())
        return draw();
    const CardCode card = m_boardToCome.back();
    m_boardToCome.pop_back();
    return card;
}

std::optional<Zevaz::CCombination> CDealer::drawHandOf(std::uint32_t seat) const {
    const std::vector<CardCode>& cards = m_seats[seat].cards;
    if (static_cast<std::int32_t>(cards.size()) != m_rules.ownCards)
        return std::nullopt;
    return Zevaz::CCombination(m_table.gameType, 0, cards, true);
}

// For high hands of keys 700 and 900 this gives -700 and -900, so the better hand has the smaller
// key, as a low has.
std::int64_t CDealer::secondHalfKey(const Zevaz::CCombination& hand) {
    if (hand.isLow())
        return hand.strengthKey();
    // A greater high hand is the better one; a hand of no cards takes nothing.
    return hand.isEmpty() ? std::numeric_limits<std::int64_t>::max() : -hand.strengthKey();
}

}  // namespace vztest
