#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "dialogs/utils/LabelStyle.h"
#include "lobby/filters/Filters.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::forms {

// The id a lobby list keys a record's label style by.
inline std::int32_t recordIdOf(const CTableInfo& table) {
    return static_cast<std::int32_t>(table.tableId);
}
inline std::int32_t recordIdOf(const CTournamentInfo& tournament) {
    return static_cast<std::int32_t>(tournament.id);
}
inline bool filterAccepts(const utils::TTFilter& filter, const CTableInfo& table) {
    return filter.acceptsTable(table);
}
inline bool filterAccepts(const utils::TTFilter& filter, const CTournamentInfo& tournament) {
    return filter.acceptsTournament(tournament);
}

// The records of one lobby list, the rows the current filter lets through (indexes into the
// records, in the grid's order) and the label styles of the records that carry one, by id.
// Filtering and sorting move indexes, never records. GUI thread only.
template <class Record>
class CIndexedInfoList {
public:
    using Styles = std::unordered_map<std::int32_t, utils::CLabelStyle>;

    std::vector<Record> items;
    std::vector<std::uint32_t> rows;
    Styles styles = Styles(8);

    void clear() noexcept {
        items.clear();
        rows.clear();
        styles = Styles(8);
    }

    // The record's label look from its style text, kept under its id; a record without a
    // valid one drops any kept for its id.
    void keepStyleOf(const Record& record) {
        if (const utils::CLabelStyle style(record.style); style.valid)
            styles[recordIdOf(record)] = style;
        else
            styles.erase(recordIdOf(record));
    }
    // The record appended with its label look.
    void append(const Record& record) {
        items.push_back(record);
        keepStyleOf(record);
    }

    // A null filter keeps the rows as they are.
    void rebuildRows(utils::TTFilter* filter) {
        if (!filter)
            return;
        rows.clear();
        if (items.empty())
            return;
        filter->rebuildDerivedSets();
        for (std::uint32_t i = 0; i < items.size(); ++i)
            if (filterAccepts(*filter, items[i]))
                rows.push_back(i);
    }

    // Removes a record and repairs the rows; true when a row showed it.
    bool eraseAt(std::uint32_t index) {
        if (index >= items.size())
            return false;
        const auto style = findById(recordIdOf(items[index]));
        if (style != styles.end())
            eraseNode(style);
        items.erase(items.begin() + index);
        std::ptrdiff_t shown = -1;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (rows[r] == index)
                shown = static_cast<std::ptrdiff_t>(r);
            else if (rows[r] > index)
                --rows[r];
        }
        if (shown < 0)
            return false;
        rows.erase(rows.begin() + shown);
        return true;
    }

    // The record a grid row shows, null for a row past the end or one whose index went stale
    // (the records changed before the grid read its rows again): no row.
    const Record* findRow(std::uint32_t row) const {
        return row < rows.size() && rows[row] < items.size() ? &items[rows[row]] : nullptr;
    }
    Record* findRow(std::uint32_t row) {
        return row < rows.size() && rows[row] < items.size() ? &items[rows[row]] : nullptr;
    }
    // The same as a record; no row reads as an empty one (id 0). The grid's model reads rows
    // while it paints: nothing it asks for may throw.
    const Record& rowAt(std::uint32_t row) const {
        static const Record none{};
        const Record* found = findRow(row);
        return found ? *found : none;
    }
    std::size_t rowCount() const { return rows.size(); }

    // The first row showing the id, -1 when none.
    int rowOfId(std::int32_t id) const {
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (rows[r] < items.size() && recordIdOf(items[rows[r]]) == id)
                return static_cast<int>(r);
        return -1;
    }

    // Orders the rows by the records they show; while no row exists the records themselves
    // are ordered (their styles are keyed by id, so they follow).
    template <class Less>
    void sort(const Less& less) {
        if (rows.empty()) {
            std::stable_sort(items.begin(), items.end(), less);
            return;
        }
        // Stale rows show nothing: they go, rather than be compared.
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [this](std::uint32_t index) { return index >= items.size(); }),
                   rows.end());
        std::stable_sort(rows.begin(), rows.end(), [&](std::uint32_t a, std::uint32_t b) {
            return less(items[a], items[b]);
        });
    }
    // The stored style, else one shared invalid style.
    const utils::CLabelStyle& styleOf(std::int32_t id) const {
        static const utils::CLabelStyle none{kel::base::CStringUtf8()};
        const auto found = styles.find(id);
        return found == styles.end() ? none : found->second;
    }
    typename Styles::iterator findById(std::int32_t id) { return styles.find(id); }
    void eraseNode(typename Styles::iterator node) { styles.erase(node); }
};

using CTablesInfoList = CIndexedInfoList<CTableInfo>;
using CTournamentsInfoList = CIndexedInfoList<CTournamentInfo>;

}  // namespace Zevaz::forms
