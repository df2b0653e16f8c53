#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "base/text/StringUtf8.h"
#include "lobby/shared/IndexedInfoList.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz {
class ILocalizedTexts;
}
namespace Zevaz::utils {
class TTFilter;
}
namespace Zevaz::scl {
class CGrid;
class IStatic;
}  // namespace Zevaz::scl

namespace Zevaz::forms {

class CLobbyListCells;

// The few lobby operations the shown list's reloads need.
class ILobbyShownListHost {
public:
    virtual ~ILobbyShownListHost() = default;
    // Whether the shown section lists tables, or tournaments.
    virtual bool tablesShown() const = 0;
    virtual bool tournamentsShown() const = 0;
    // The shown list's grid, null outside a list.
    virtual scl::CGrid* currentGrid() = 0;
    virtual CTablesInfoList& tablesList() = 0;
    virtual CTournamentsInfoList& tournamentsList() = 0;
    // A label of the lobby's own form, null where the skin lays none out.
    virtual scl::IStatic* label(const char* path) = 0;
    // The record the player selected in the shown list (a tournament or a table), 0 for none.
    virtual std::uint32_t selectedRecordId() = 0;
    // Whether the shown tournaments are the player's own, which sort by their own order.
    virtual bool myTournamentsShown() const = 0;
    // The grid's selection moved to the row, as a click moves it.
    virtual void selectionChanged(scl::CGrid& grid, int row, int previous) = 0;
    // The tables list read again from the data model's store and filtered; false without a
    // data model.
    virtual bool readTablesFromStore() = 0;
};

// The list the lobby shows: its grid read again (sorted again when asked, the player's
// selection kept on the record he chose), its caption ("Tables: 39", "Tournaments: 2"), and the
// record of what the tables grid showed at its last reload, by which the room's news of its
// tables redraws only what changed. GUI thread only.
class CLobbyShownList {
public:
    CLobbyShownList(ILobbyShownListHost& host, CLobbyListCells& cells,
                    const ILocalizedTexts& texts);

    // What the tables grid showed at its last reload: the records, its rows (in index order)
    // and which of them had a window open; the rows' texts and colours are drawn from these.
    struct CShownTables {
        std::vector<CTableInfo> items;
        std::vector<std::uint32_t> rows;
        std::vector<std::uint32_t> open;
    };
    const CShownTables& shownTables() const { return m_shownTables; }
    CShownTables shownTablesNow() const;

    // "Tables: N" or "Tournaments: N" over the shown list.
    void updateCaption();
    // The shown list's grid reads its rows again, sorted again first when asked; the caption
    // counts them.
    void reload(bool resort);
    // The shown list's rows ordered by the grid's column, as a click on its title orders them;
    // equal rows keep their order.
    void sort(const kel::base::CStringUtf8& column, bool ascending);
    // Takes the tables out that are gone, and their rows, filtered again; the grid reloads when
    // any went. How many went.
    std::size_t removeTablesIf(const std::function<bool(const CTableInfo&)>& gone,
                               utils::TTFilter* filter);
    // The default orders of the lists' grids that exist, as a new skin or a first start shows
    // them: tables by their players, most first; tournaments by their start, earliest first.
    static void applyDefaultOrders(const std::function<scl::CGrid*(const char* path)>& gridAt);
    // The room's news of its tables: the tables list read again from the store; the grid is
    // reloaded only when what it shows changed, and only the rows that changed are drawn.
    void followTablesStore();

private:
    void keepSelectionOn(scl::CGrid& grid, std::uint32_t recordId);

    ILobbyShownListHost& m_host;
    CLobbyListCells& m_cells;
    const ILocalizedTexts& m_texts;
    CShownTables m_shownTables;
};

}  // namespace Zevaz::forms
