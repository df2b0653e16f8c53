#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/grid/Grid.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz {
class ILocalizedTexts;
}
namespace Zevaz::cc {
class CAppDialogs;
class CCountryList;
class CTournamentNavigation;
}  // namespace Zevaz::cc
namespace Zevaz::cdm {
class CTablesStore;
class IDataModelBasics;
}  // namespace Zevaz::cdm
namespace Zevaz::gui {
class CResLoader;
}

namespace Zevaz::forms {

class CExtendedLobbyLists;
class CLobbyListSelection;
class CLobbyTablePlayers;

// The few extended-lobby operations its grids' events reach beyond the lists.
class IExtendedGridEventsHost {
public:
    virtual ~IExtendedGridEventsHost() = default;
    // The shown list's grid, null outside a list.
    virtual scl::CGrid* currentGrid() = 0;
    // The grid of the selected table's players, null where the skin lays none out.
    virtual scl::CGrid* playersGrid() = 0;
    // The colour of an open table's row and of a registered tournament's state.
    virtual std::uint32_t openTableColour() const = 0;
    virtual std::uint32_t registeredColour() const = 0;
    // The go-to button pressed, after the grid's own handling of the event.
    virtual void pressGotoLater() = 0;
    // The lobby follows what the player did (its buttons, the idle time).
    virtual void refresh() = 0;
    // No grid is current: the selected tournament is forgotten.
    virtual void forgetSelectedTournament() = 0;
    // The login dialog over the lobby; after a login the go-to button is pressed again.
    // False when the dialog did not come up.
    virtual bool loginThenGoto() = 0;
    // The table opens over the lobby.
    virtual void openTable(const CTableInfo& table) = 0;
    // The skin the lobby is laid out from, with its country flags.
    virtual gui::CResLoader& resLoader() = 0;
};

// The sink of the extended lobby's nine grids, told apart by control id: the rows and cells of
// the tables, tournaments and promotions lists and of the selected table's players, with their
// colours, fonts, icons and tooltips; sorting, selection, double-click and play of the
// selected row. A row out of range answers an empty cell. GUI thread only.
class CExtendedGridEvents final : public scl::IGridEvents {
public:
    // The grids' control ids.
    enum : int {
        kTablesGrid = 10933,
        kChineseGrid = 10934,
        kOpenFaceGrid = 10935,
        kPlayersGrid = 10936,
        kTournamentsGrid = 10937,
        kSitAndGoGrid = 10939,
        kSpinAndGoGrid = 10940,
        kPromotionsGrid = 10941,
        kMyTournamentsGrid = 10955,
    };

    // What the grids' events read and open; all outlive the events.
    struct Parts {
        const cdm::IDataModelBasics& basics;
        const cdm::CTablesStore& tables;
        cc::CAppDialogs& dialogs;
        cc::CTournamentNavigation& tournaments;
        // The room's countries, read when the flags are first needed.
        std::function<const cc::CCountryList&()> countries;
    };

    CExtendedGridEvents(IExtendedGridEventsHost& host, CExtendedLobbyLists& lists,
                        CLobbyTablePlayers& players, CLobbyListSelection& selection, Parts parts,
                        const ILocalizedTexts& texts, kel::base::CStringUtf8 layoutPath);

    static bool isTableGrid(const scl::CGrid* grid);
    static bool isTournamentGrid(const scl::CGrid* grid);
    static bool isPlayersGrid(const scl::CGrid* grid);

    int getRowCount(scl::CGrid* grid) override;
    kel::base::CStringUtf8 getCellValue(scl::CGrid* grid, int row,
                                        const kel::base::CStringUtf8& column) override;
    scl::ColorWord getCellTextColor(scl::CGrid* grid, int row, int column,
                                    scl::ColorWord color) override;
    scl::ColorWord getCellBackgroundColor(scl::CGrid* grid, int row, int column,
                                          scl::ColorWord color) override;
    scl::CFontInfo getCellFont(scl::CGrid* grid, int row, int column,
                               const scl::CFontInfo& font) override;
    // The promotions grid shows no icons.
    std::vector<scl::CGridCellData> getCellImages(scl::CGrid* grid, int row,
                                                  const kel::base::CStringUtf8& column) override;
    kel::base::CStringUtf8 getCellTooltip(scl::CGrid* grid, int row,
                                          const kel::base::CStringUtf8& column) override;
    bool isSortable(scl::CGrid* /*grid*/) override { return true; }
    void onSortChanged(scl::CGrid* grid, const kel::base::CStringUtf8& column,
                       bool ascending) override;
    void onSelectionChanged(scl::CGrid* grid, int row, int previous) override;
    // Opens the row's table or tournament lobby, as the go-to button does.
    void onRowDoubleClicked(scl::CGrid* grid, int row, int column) override;

    // The selected row of the current grid opens: a tournament's lobby, or its table (a
    // fast-fold table only after a login).
    void playSelected();
    // The selected table's players, then the waiting list under its title.
    void fillPlayersList();
    // The skin's country flags, registered with the players grid.
    void loadCountryFlags();
    // The record of the current tables grid's selected row, null without one.
    const CTableInfo* selectedTable();

private:
    bool loggedIn() const;
    bool registered(const CTournamentInfo& tournament) const;
    bool isTableWindowOpen(const CTableInfo& table) const;
    // The money type of the table whose players the players grid lists.
    std::int32_t playersMoneyType();

    IExtendedGridEventsHost& m_host;
    CExtendedLobbyLists& m_lists;
    CLobbyTablePlayers& m_players;
    CLobbyListSelection& m_selection;
    Parts m_parts;
    const ILocalizedTexts& m_texts;
    kel::base::CStringUtf8 m_layoutPath;
};

}  // namespace Zevaz::forms
