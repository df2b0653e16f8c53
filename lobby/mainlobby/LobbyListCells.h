#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/grid/Grid.h"
#include "lobby/shared/IndexedInfoList.h"
#include "lobby/shared/TablePlayerRows.h"
#include "protocol/records/LobbyRecords.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz {
class ILocalizedTexts;
}
namespace Zevaz::cc {
class CAppDialogs;
class CGameOptions;
}  // namespace Zevaz::cc
namespace Zevaz::cdm {
class IDataModelBasics;
class CTablesStore;
class CTournamentsStore;
}  // namespace Zevaz::cdm
namespace Zevaz::gui {
class CResLoader;
}
namespace Zevaz::utils {
class CLabelStyle;
}

namespace Zevaz::forms {

class CLobbyTablePlayers;

// The few lobby operations the lists' rows and cells read.
class ILobbyListCellsHost {
public:
    virtual ~ILobbyListCellsHost() = default;
    // Whether the shown section lists tables, or tournaments.
    virtual bool tablesShown() const = 0;
    virtual bool tournamentsShown() const = 0;
    // The shown list's grid, null outside a list.
    virtual scl::CGrid* currentGrid() = 0;
    // The lobby's grid at the path, null where the skin lays none out.
    virtual scl::CGrid* gridAt(const char* path) = 0;
    // Whether the grid is one of the tables lists, whose rows hold panels.
    virtual bool isTablesGrid(const scl::CGrid* grid) const = 0;
    virtual CTablesInfoList& tablesList() = 0;
    virtual CTournamentsInfoList& tournamentsList() = 0;
    // The selected table's players list, in its grid's order.
    virtual const CLobbyTablePlayers& players() const = 0;
    virtual const CTableInfo* selectedTable() = 0;
    // A painted cell of a row without its panel: the panel is made once the paint is over.
    virtual void wantRowPanel(scl::CGrid& grid, int row) = 0;
    // The "game-link" icon of a table row with its address as the tooltip.
    virtual scl::CGridCellData gameLinkIcon(const CTableInfo& table) const = 0;
};

// What the lobby's grids show in their rows: the tables, tournaments and sit-and-go lists and
// the selected table's players, with their texts, colours, fonts, tooltips and icons. A row out
// of range answers an empty cell. GUI thread only.
class CLobbyListCells {
public:
    CLobbyListCells(ILobbyListCellsHost& host, const cdm::IDataModelBasics& basics,
                    const cdm::CTablesStore& tables, const cdm::CTournamentsStore& tournaments,
                    cc::CAppDialogs& dialogs, cc::CGameOptions& options,
                    const ILocalizedTexts& texts);

    // The picture drawn in front of table and tournament names.
    struct CLabelLook {
        scl::CImage image;
        // The picture's own colour, red in the low byte; opaque red until the skin tells.
        int baseColor = static_cast<int>(0xFF0000FFu);
        scl::CPosition rect;
        scl::CFontInfo font;
    };
    // The recoloured label pictures kept at most.
    static constexpr std::size_t kMaxLabelPictures = 64;
    // A row's label picture: the kind's picture recoloured to the style's background when that
    // differs from the picture's own colour (the copies kept in the cache by colour), with the
    // style's text drawn on it in the picture's font. False when nothing was drawn.
    static bool makeLabelPicture(const CLabelLook& picture, const utils::CLabelStyle& style,
                                 scl::CImage& out, std::map<std::uint32_t, scl::CImage>& cache);

    // The skin's label pictures; a new skin empties the cache of recoloured copies.
    void setLabelLooks(CLabelLook table, CLabelLook tournament);
    const CLabelLook& tableLabelLook() const { return m_tableLabelLook; }
    const CLabelLook& tournamentLabelLook() const { return m_tournamentLabelLook; }
    std::size_t labelPictureCacheSize() const { return m_labelPictures.size(); }
    // The skin's row colours under the layout path: each list's open row ("activated-item") and
    // a tournament the player is registered in; a colour the skin leaves blank keeps its value.
    void readRowColours(const gui::CResLoader& loader, const kel::base::CStringUtf8& layoutPath);
    // The open row's colour of the tables, tournaments, sit-and-go and player's tournaments
    // lists; the tables' one marks a table whose window is open.
    const std::array<std::uint32_t, 4>& activatedItemColors() const { return m_activatedColors; }

    int rowCount(scl::CGrid* grid);
    kel::base::CStringUtf8 cellValue(scl::CGrid* grid, int row,
                                     const kel::base::CStringUtf8& column);
    // Table rows: the open-table colour, else the label style's colours and font (in grids
    // without a "style" column). Tournament rows: the registered colour, the style text's
    // colour and font, else the label style's. Players: the nick colour, the bold title of
    // the waiting list, the country flags.
    scl::ColorWord cellTextColor(scl::CGrid* grid, int row, int column, scl::ColorWord color);
    scl::ColorWord cellBackgroundColor(scl::CGrid* grid, int row, scl::ColorWord color);
    scl::CFontInfo cellFont(scl::CGrid* grid, int row, int column, const scl::CFontInfo& font);
    std::vector<scl::CGridCellData> cellImages(scl::CGrid* grid, int row,
                                               const kel::base::CStringUtf8& column);
    // The cell's text, escaped; amounts in the player's tooltip currency.
    kel::base::CStringUtf8 cellTooltip(scl::CGrid* grid, int row,
                                       const kel::base::CStringUtf8& column);

    // The record of a row of the shown list, null for another grid or a row out of range.
    const CTournamentInfo* tournamentRow(scl::CGrid* grid, int row);
    const CTableInfo* tableRow(scl::CGrid* grid, int row);
    bool isPlayersGrid(scl::CGrid* grid);
    // The row's valid label style where the grid paints it on the row (no "style" column).
    const utils::CLabelStyle* rowStyle(scl::CGrid* grid, int row);
    static kel::base::CStringUtf8 columnAt(scl::CGrid* grid, int column);
    // Whether one of this table's windows is open.
    bool isTableWindowOpen(const CTableInfo& table);

private:
    bool loggedIn() const;
    // The money type of the table whose players the players grid lists.
    std::int32_t playersMoneyType();

    ILobbyListCellsHost& m_host;
    const cdm::IDataModelBasics& m_basics;
    const cdm::CTablesStore& m_tables;
    const cdm::CTournamentsStore& m_tournaments;
    cc::CAppDialogs& m_dialogs;
    cc::CGameOptions& m_options;
    const ILocalizedTexts& m_texts;
    std::array<std::uint32_t, 4> m_activatedColors{0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u,
                                                   0xFFFF0000u};
    std::uint32_t m_registeredColor = 0xFF0000FFu;
    CLabelLook m_tableLabelLook;
    CLabelLook m_tournamentLabelLook;
    // Recoloured label pictures by colour; a new skin empties it.
    std::map<std::uint32_t, scl::CImage> m_labelPictures;
};

}  // namespace Zevaz::forms
