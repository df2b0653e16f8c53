#pragma once

#include <cstdint>
#include <unordered_map>

#include "base/text/StringUtf8.h"
#include "lobby/lists/ListPresentation.h"

namespace Zevaz {
class CTournamentInfo;
class CTournamentInfoEx;
class ILocalizedTexts;
}  // namespace Zevaz

namespace Zevaz::utils {

// The detailed records a window keeps, by tournament id.
using TournamentsExMap = std::unordered_map<std::uint32_t, CTournamentInfoEx>;

// The text of one cell of a tournaments grid, for a column id.
class TournamentsListItemPresenter {
public:
    TournamentsListItemPresenter(const CTournamentInfo* tournament,
                                 const kel::base::CStringUtf8& column, const ILocalizedTexts& texts,
                                 const TournamentsExMap* extended = nullptr)
        : m_tournament(tournament), m_column(column), m_texts(texts), m_extended(extended) {}

    kel::base::CStringUtf8 cellText() const;

private:
    const CTournamentInfo* m_tournament;
    const kel::base::CStringUtf8& m_column;
    const ILocalizedTexts& m_texts;
    const TournamentsExMap* m_extended;
};

class TournamentsListPresentationManagerItemComparator
    : public ListPresentationManagerItemComparatorBase {
public:
    TournamentsListPresentationManagerItemComparator(bool ascending, const CTournamentInfo& first,
                                                     const CTournamentInfo& second)
        : ListPresentationManagerItemComparatorBase(ascending), m_first(first), m_second(second) {}

    kel::base::CStringUtf8 itemText(bool which) const override;
    std::uint32_t itemId(bool which) const override;

private:
    const CTournamentInfo& m_first;
    const CTournamentInfo& m_second;
};

// The less-than predicate of a tournaments grid sorted by one column: completed, then
// cancelled tournaments last in both directions (except by "state"). A strict weak ordering.
class TournamentsListPresentationManager {
public:
    TournamentsListPresentationManager(const kel::base::CStringUtf8& column, bool ascending,
                                       const ILocalizedTexts& texts, bool myTournamentsOrder,
                                       const TournamentsExMap* extended = nullptr)
        : m_column(column),
          m_ascending(ascending),
          m_texts(texts),
          m_myTournamentsOrder(myTournamentsOrder),
          m_extended(extended) {}

    bool lessThan(const CTournamentInfo& first, const CTournamentInfo& second) const;
    bool operator()(const CTournamentInfo& first, const CTournamentInfo& second) const {
        return lessThan(first, second);
    }

private:
    const kel::base::CStringUtf8& m_column;
    bool m_ascending;
    const ILocalizedTexts& m_texts;
    bool m_myTournamentsOrder;
    const TournamentsExMap* m_extended;
};

// The record's fields these lists read under names of their own.
std::int64_t thirdBuyInAmount(const CTournamentInfo& t);
// The prize a tournaments list shows: the detailed record's pool, else the seats' prize.
std::int64_t prizeOf(const CTournamentInfo& t, const TournamentsExMap* map = nullptr);
bool hasPerSeatPrize(const CTournamentInfo& t);
std::uint32_t linkedValue(const CTournamentInfo& t);
// The state text with a key prefix ("pokerformatter.tournament-state.").
kel::base::CStringUtf8 tournamentStateText(const CTournamentInfo& t,
                                           const kel::base::CStringUtf8& prefix,
                                           const ILocalizedTexts& texts);

}  // namespace Zevaz::utils
