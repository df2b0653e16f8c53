#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"
#include "lobby/lists/ListPresentation.h"

namespace Zevaz {
class CTableInfo;
class ILocalizedTexts;
}  // namespace Zevaz

namespace Zevaz::utils {

// The text of one cell of a tables grid, for a column id ("name", "stakes", "players" ...).
class TablesListItemPresenter {
public:
    TablesListItemPresenter(const CTableInfo* table, const kel::base::CStringUtf8& column,
                            const ILocalizedTexts& texts)
        : m_table(table), m_column(column), m_texts(texts) {}

    kel::base::CStringUtf8 cellText() const;

private:
    const CTableInfo* m_table;
    const kel::base::CStringUtf8& m_column;
    const ILocalizedTexts& m_texts;
};

// Ties of the tables sort: table name, then table id, in the sort's direction.
class TablesListPresentationManagerItemComparator
    : public ListPresentationManagerItemComparatorBase {
public:
    TablesListPresentationManagerItemComparator(bool ascending, const CTableInfo& first,
                                                const CTableInfo& second)
        : ListPresentationManagerItemComparatorBase(ascending), m_first(first), m_second(second) {}

    kel::base::CStringUtf8 itemText(bool which) const override;
    std::uint32_t itemId(bool which) const override;

private:
    const CTableInfo& m_first;
    const CTableInfo& m_second;
};

// The less-than predicate of a tables grid sorted by one column. A strict weak ordering for
// every column and direction; "now" is read once, when the manager is built for a sort.
class TablesListPresentationManager {
public:
    TablesListPresentationManager(const kel::base::CStringUtf8& column, bool ascending,
                                  const ILocalizedTexts& texts);

    bool lessThan(const CTableInfo& first, const CTableInfo& second) const;
    bool operator()(const CTableInfo& first, const CTableInfo& second) const {
        return lessThan(first, second);
    }

private:
    kel::base::CStringUtf8 cell(const CTableInfo& table) const;

    const kel::base::CStringUtf8& m_column;
    bool m_ascending;
    const ILocalizedTexts& m_texts;
    kel::base::CStringUtf8 m_now;
};

// Seconds left of a club table's play time at now (server time); not rounded, may be negative.
std::int64_t tableRemainingSeconds(const CTableInfo& table, const kel::base::CStringUtf8& now);
// The server's time now: the UTC clock less the data model's time correction.
kel::base::CStringUtf8 serverNow();

}  // namespace Zevaz::utils
