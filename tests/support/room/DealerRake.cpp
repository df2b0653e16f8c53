#include <numeric>

#include "config/rules/FixedRakeConfig.h"
#include "tests/support/room/Dealer.h"

namespace vztest {

namespace {

void add(std::vector<Zevaz::CAnimationEvent>& out, std::unique_ptr<Zevaz::CAnimationEvent> event) {
    out.push_back(std::move(*event));
}

}  // namespace

bool CDealer::rakeDue() const {
    if (m_table.rakePart <= 0.0 || m_table.rakeCap <= 0)
        return false;
    // m_round counts the board's streets; a game without a board counts its streets after the
    // first betting round (draws, stud's fourth street).
    return boardSize() > 0 ? m_round > 0 : m_street > 0;
}

std::vector<std::int64_t> CDealer::decideRake(std::vector<std::int64_t> pots) {
    m_potRakes.assign(pots.size(), 0);
    if (!rakeDue())
        return pots;
    std::int64_t capLeft = m_table.rakeCap - m_rake;
    for (std::size_t p = 0; p < pots.size() && capLeft > 0; ++p) {
        const std::int64_t rake =
            Zevaz::CFixedRakeConfig::computeRake(pots[p], m_table.rakePart, capLeft, 0.0).first;
        m_potRakes[p] = rake;
        pots[p] -= rake;
        capLeft -= rake;
    }
    return pots;
}

void CDealer::takeRake(std::vector<Zevaz::CAnimationEvent>& out) {
    const std::int64_t total =
        std::accumulate(m_potRakes.begin(), m_potRakes.end(), std::int64_t{0});
    // One event a pot, as the pots are paid (the client folds them into one).
    for (std::size_t p = 0; p < m_potRakes.size(); ++p) {
        if (m_potRakes[p] > 0)
            add(out, Zevaz::anim::makePotToRake(m_potRakes[p], static_cast<std::int32_t>(p)));
    }
    m_collected -= total;
    m_rake += total;
    m_rakeTaken += total;
    m_potRakes.clear();
}

}  // namespace vztest
