// What the lobby's grids show in their rows and cells.

#include "lobby/mainlobby/LobbyListCells.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

#include "app/manager/GameOptions.h"
#include "app/manager/TableWindow.h"
#include "controls/paint/TextPainter.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/TextFormatter.h"
#include "lobby/lists/TablesListPresentation.h"
#include "lobby/lists/TournamentsListPresentation.h"
#include "lobby/shared/ListCells.h"
#include "lobby/shared/LobbyBuildSteps.h"
#include "lobby/shared/LobbyTablePlayers.h"
#include "protocol/records/RecordMath.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// Every argument is kept as a reference and nothing is copied, so the host, the stores, the
// dialogs, the options and the texts must all outlive this object.
CLobbyListCells::CLobbyListCells(ILobbyListCellsHost& host, const cdm::IDataModelBasics& basics,
                                 const cdm::CTablesStore& tables,
                                 const cdm::CTournamentsStore& tournaments,
                                 cc::CAppDialogs& dialogs, cc::CGameOptions& options,
                                 const ILocalizedTexts& texts)
    : m_host(host),
      m_basics(basics),
      m_tables(tables),
      m_tournaments(tournaments),
      m_dialogs(dialogs),
      m_options(options),
      m_texts(texts) {}

// The cached copies were recoloured from the previous pictures and are looked up by colour, so
// without the clear a new skin would go on showing the old skin's labels.
void CLobbyListCells::setLabelLooks(CLabelLook table, CLabelLook tournament) {
    m_tableLabelLook = std::move(table);
    m_tournamentLabelLook = std::move(tournament);
    m_labelPictures.clear();
}

// The configured check comes first because it guards the read of the session: on a model that is
// not configured the answer is false and session() is not called.
bool CLobbyListCells::loggedIn() const {
    return m_basics.isConfigured() && m_basics.session().loggedIn;
}

// The range check behind most answers here. The players grid is tested first, since it has rows of
// its own beside the shown list. The two info lists hold the shown section's rows only, so any
// grid other than the current one counts zero rows, and cellValue, tableRow and tournamentRow then
// refuse every row asked of it.
int CLobbyListCells::rowCount(scl::CGrid* grid) {
    if (isPlayersGrid(grid))
        return static_cast<int>(m_host.players().rows().size());
    if (grid != m_host.currentGrid())
        return 0;
    return static_cast<int>(m_host.tournamentsShown() ? m_host.tournamentsList().rowCount()
                                                      : m_host.tablesList().rowCount());
}

// Checks the row against rowCount before anything is read, then takes the text from the players,
// the tournaments list or the tables list. A record that findRow does not give also ends as an
// empty text.
CStringUtf8 CLobbyListCells::cellValue(scl::CGrid* grid, int row, const CStringUtf8& column) {
    if (row < 0 || row >= rowCount(grid))
        return {};
    if (isPlayersGrid(grid)) {
        return m_host.players().cellValue(row, column, playersMoneyType());
    }
    // The cast is sound only after the check above: a row of -1 would turn into 4294967295 here.
    const auto r = static_cast<std::uint32_t>(row);
    if (m_host.tournamentsShown()) {
        const CTournamentInfo* tournament = m_host.tournamentsList().findRow(r);
        return tournament
                   ? utils::TournamentsListItemPresenter(tournament, column, m_texts).cellText()
                   : CStringUtf8();
    }
    const CTableInfo* table = m_host.tablesList().findRow(r);
    if (!table)
        return {};
    // Reading this cell has a side effect: it tells the host which row needs its panel. A caller
    // that asks for the "control" text outside painting triggers it as well.
    if (column == "control" && grid == m_host.currentGrid() && m_host.isTablesGrid(grid))
        m_host.wantRowPanel(*grid, row);
    return utils::TablesListItemPresenter(table, column, m_texts).cellText();
}

// Null unless tournaments are shown, the grid is the current one and the row is in range. The
// methods for colours, fonts and icons use that null, together with tableRow's, to tell which kind
// of row they have, so a null is an ordinary answer and not an error.
const CTournamentInfo* CLobbyListCells::tournamentRow(scl::CGrid* grid, int row) {
    if (!m_host.tournamentsShown() || grid != m_host.currentGrid() || row < 0 ||
        row >= rowCount(grid))
        return nullptr;
    return m_host.tournamentsList().findRow(static_cast<std::uint32_t>(row));
}

// Turns the grid's column number into the name that the style rules compare with. With three
// columns, 0 to 2 give a name, while -1 and 3 give an empty text, which equals none of the names
// tested here.
CStringUtf8 CLobbyListCells::columnAt(scl::CGrid* grid, int column) {
    const std::vector<CStringUtf8> names = grid->columnNames();
    return column >= 0 && static_cast<std::size_t>(column) < names.size()
               ? names[static_cast<std::size_t>(column)]
               : CStringUtf8();
}

bool CLobbyListCells::isTableWindowOpen(const CTableInfo& table) {
    return isAnyTableWindowOpen(m_tables, m_dialogs, table);
}

const CTableInfo* CLobbyListCells::tableRow(scl::CGrid* grid, int row) {
    if (!m_host.tablesShown() || grid != m_host.currentGrid() || row < 0 || row >= rowCount(grid))
        return nullptr;
    return m_host.tablesList().findRow(static_cast<std::uint32_t>(row));
}

// The grid itself is tested for null because gridAt answers null where the skin has no players
// grid, and two nulls would otherwise count as a match.
bool CLobbyListCells::isPlayersGrid(scl::CGrid* grid) {
    return grid && grid == m_host.gridAt("/game-table-info-grid");
}

// With no table selected the money type falls back to 'R', so the players' amounts can still be
// formatted.
std::int32_t CLobbyListCells::playersMoneyType() {
    const CTableInfo* table = m_host.selectedTable();
    return table ? table->MT : 'R';
}

// Finds the style by the record's id and not by its row number, so sorting or filtering the list
// does not move a style to another row. A grid that is neither the current list nor in range ends
// with null.
const utils::CLabelStyle* CLobbyListCells::rowStyle(scl::CGrid* grid, int row) {
    // A grid with a "style" column shows the label as a picture there instead.
    if (!grid || grid->columnIndex("style") >= 0)
        return nullptr;
    const utils::CLabelStyle* style = nullptr;
    if (const CTableInfo* table = tableRow(grid, row))
        style = &m_host.tablesList().styleOf(static_cast<std::int32_t>(table->tableId));
    else if (const CTournamentInfo* t = tournamentRow(grid, row))
        style = &m_host.tournamentsList().styleOf(static_cast<std::int32_t>(t->id));
    // An invalid style is turned into null here, so callers can hand the result on without testing
    // the valid flag themselves.
    return style && style->valid ? style : nullptr;
}

// The first rule that applies wins. A table row takes the open-table colour before its label's
// colour, and a registered tournament takes its own colour before any style is looked at. A row
// that is neither keeps the colour passed in.
scl::ColorWord CLobbyListCells::cellTextColor(scl::CGrid* grid, int row, int column,
                                              scl::ColorWord color) {
    if (isPlayersGrid(grid))
        return m_host.players().cellTextColor(row, color);
    if (const CTableInfo* table = tableRow(grid, row)) {
        if (isTableWindowOpen(*table))
            return m_activatedColors[0];
        return labelTextColor(rowStyle(grid, row), color);
    }
    const CTournamentInfo* t = tournamentRow(grid, row);
    if (!t)
        return color;
    // In the player's own tournaments grid the registered colour is left out, so its rows go on to
    // the style's colours below.
    if (grid != m_host.gridAt("/my-tournaments-grid") && loggedIn() && t->playerRegistered)
        return m_registeredColor;
    return tournamentCellTextColor(*t, columnAt(grid, column), rowStyle(grid, row), color);
}

scl::ColorWord CLobbyListCells::cellBackgroundColor(scl::CGrid* grid, int row,
                                                    scl::ColorWord color) {
    if (const CTableInfo* table = tableRow(grid, row)) {
        // An open table's row reads in the open-table colour on the grid's own ground.
        if (isTableWindowOpen(*table))
            return color;
    } else if (const CTournamentInfo* t = tournamentRow(grid, row)) {
        if (loggedIn() && t->playerRegistered)
            return color;
    }
    // The style is null here for rows without a valid one and for grids that have a "style"
    // column, where the label is drawn as a picture in its cell.
    return labelBackgroundColor(rowStyle(grid, row), color);
}

// Unlike the text colour, the font of a table row does not depend on whether its window is open:
// such a row still gets its label's font through the last line.
scl::CFontInfo CLobbyListCells::cellFont(scl::CGrid* grid, int row, int column,
                                         const scl::CFontInfo& font) {
    if (isPlayersGrid(grid))
        return m_host.players().cellFont(row, font);
    if (const CTournamentInfo* t = tournamentRow(grid, row)) {
        const CStringUtf8 name = columnAt(grid, column);
        // A registered tournament's row keeps the grid's font but for its own style text.
        const bool ownStyle = !t->style.isEmpty() && name == "tournament";
        // For a registered tournament with a style text, the "tournament" cell passes this test
        // and goes on to tournamentCellFont, while its "buy-in" cell returns the grid's font here.
        if (!ownStyle && grid != m_host.gridAt("/my-tournaments-grid") && loggedIn() &&
            t->playerRegistered)
            return font;
        return tournamentCellFont(*t, name, rowStyle(grid, row), font);
    }
    return labelFont(rowStyle(grid, row), font);
}

// Most pictures are given by name with a null image. The "style" cell is the exception and carries
// an image drawn for that row. The order of the branches matters: "style" is served before the
// tables branch, which returns for every column and would otherwise swallow it.
std::vector<scl::CGridCellData> CLobbyListCells::cellImages(scl::CGrid* grid, int row,
                                                            const CStringUtf8& column) {
    std::vector<scl::CGridCellData> images;
    if (isPlayersGrid(grid))
        return m_host.players().cellImages(*grid, row, column);
    // The style is looked up directly from the list because rowStyle answers null for exactly
    // those grids that have this column.
    if (column == "style") {
        // The row's label, drawn from the kind's label picture.
        const bool tables = m_host.tablesShown();
        const CLabelLook& picture = tables ? m_tableLabelLook : m_tournamentLabelLook;
        const utils::CLabelStyle* style = nullptr;
        if (row >= 0 && grid == m_host.currentGrid()) {
            const auto r = static_cast<std::uint32_t>(row);
            if (tables && r < m_host.tablesList().rowCount())
                style = &m_host.tablesList().styleOf(
                    static_cast<std::int32_t>(m_host.tablesList().rowAt(r).tableId));
            else if (!tables && r < m_host.tournamentsList().rowCount())
                style = &m_host.tournamentsList().styleOf(
                    static_cast<std::int32_t>(m_host.tournamentsList().rowAt(r).id));
        }
        scl::CImage drawn;
        // makeLabelPicture answers false for an invalid style or a missing skin picture, and the
        // cell then stays empty. The drawn image is copied into a shared pointer because the local
        // one ends with this block.
        if (style && makeLabelPicture(picture, *style, drawn, m_labelPictures))
            images.push_back({"label", std::make_shared<scl::CImage>(drawn), {}});
        return images;
    }
    // rowAt is used below instead of findRow, so the row has to be checked against the list's
    // count first.
    if (m_host.isTablesGrid(grid)) {
        if (grid != m_host.currentGrid() || row < 0 ||
            static_cast<std::size_t>(row) >= m_host.tablesList().rowCount())
            return images;
        const CTableInfo& table = m_host.tablesList().rowAt(static_cast<std::uint32_t>(row));
        if (column == "game-link")
            images.push_back(m_host.gameLinkIcon(table));
        for (const char* name : tableIcons(table, column))
            images.push_back({name, nullptr, {}});
        return images;
    }
    const CTournamentInfo* t = tournamentRow(grid, row);
    if (!t)
        return images;
    // Only the money types 'R' and 'f' have an icon; for any other type the cell stays empty.
    if (column == "money") {
        if (t->MT == 'R' || t->MT == 'f')
            images.push_back({t->MT == 'R' ? "money-01" : "money-02", nullptr, {}});
        return images;
    }
    if (column != "tournament")
        return images;
    // The extra count is used only when the record that comes back carries this row's id;
    // otherwise tournamentIcons is given 0.
    const CTournamentInfoEx ex = m_tournaments.getTournamentInfo(t->id);
    // Bounties have a money type of their own, so it is read from the bounty fields and not from
    // the tournament's MT.
    const auto bounty = [t](std::int64_t amount) {
        return utils::formatFunds(amount, t->bnty_MoneyType);
    };
    for (const CTournamentIcon& icon : tournamentIcons(*t, ex.id == t->id ? ex.extraCount : 0, 0)) {
        scl::CGridCellData cell;
        cell.name = icon.name;
        const std::string name = icon.name;
        if (name == "multi-entry") {
            cell.toolTip = m_texts.getStringWithNumber("icon-tooltip-multi-entry", icon.number);
        } else if (name == "re-entry") {
            cell.toolTip = m_texts.getStringWithNumber("icon-tooltip-re-entry", icon.number);
        } else if (name == "knockout-prog") {
            // The share of each bounty that grows the winner's own, truncated to minor units.
            const double share = t->bnty_progressiveKnockoutPart;
            // Each part is cut on its own, so together they can fall one unit short: a value of
            // 1001 with a share of 0.25 gives 250 and 750.
            const auto value = static_cast<double>(t->bnty_knockoutValue);
            cell.toolTip =
                m_texts.getString("icon-tooltip-knockout-header") +
                m_texts.getStringWithArgs2("icon-tooltip-knockout-prog-info",
                                           bounty(static_cast<std::int64_t>(value * share)),
                                           bounty(static_cast<std::int64_t>(value * (1 - share))));
        } else if (name == "knockout") {
            cell.toolTip = m_texts.getString("icon-tooltip-knockout-header") +
                           m_texts.getStringWithArg1("icon-tooltip-knockout-info",
                                                     bounty(t->bnty_knockoutValue));
        } else if (name == "bounty") {
            cell.toolTip =
                m_texts.getString("icon-tooltip-bounty-header") +
                m_texts.getStringWithArg1("icon-tooltip-bounty-info", bounty(t->bnty_bountyValue));
        } else if (name == "pro-bounty") {
            cell.toolTip = m_texts.getString("icon-tooltip-pro-bounty-header") +
                           m_texts.getStringWithArg1("icon-tooltip-bounty-pro-info",
                                                     bounty(t->bnty_bountyProValue));
        } else if (name == "time-limit") {
            cell.toolTip = m_texts.getStringWithArg1(
                "icon-tooltip-time-limit", formatDateTimePeriod(m_texts, icon.number, false));
        }
        // An icon whose name matches none of the branches is still added, just without a tooltip.
        images.push_back(cell);
    }
    return images;
}

// The branches go from special to general: converted amounts for three list columns, then the
// players' own tooltips, and last the cell's plain text. cellValue repeats the range check, so a
// bad row gives an empty text there.
CStringUtf8 CLobbyListCells::cellTooltip(scl::CGrid* grid, int row, const CStringUtf8& column) {
    // Amounts of the list rows read in the player's tooltip currency.
    const bool listRow =
        grid != m_host.gridAt("/game-table-info-grid") && row >= 0 && row < rowCount(grid);
    // Computed before the range is known, so it means nothing for a negative row. It may be used
    // only together with listRow, which is true just for rows the shown list really has; rowCount
    // already answers 0 for hidden grids.
    const auto r = static_cast<std::uint32_t>(row);
    cc::CTooltipCurrencyRates& rates = m_options.tooltipRates();
    if (listRow && !m_host.tournamentsShown() && column == "stakes") {
        const CTableInfo& table = m_host.tablesList().rowAt(r);
        const CStringUtf8 small = rates.formatAmount(table.smallBlind);
        const CStringUtf8 big = rates.formatAmount(table.bigBlind);
        // Without a rate there is nothing to show, not a lone slash.
        return small.isEmpty() || big.isEmpty() ? CStringUtf8() : small + "/" + big;
    }
    if (listRow && m_host.tournamentsShown() && column == "buy-in") {
        const CTournamentInfo& t = m_host.tournamentsList().rowAt(r);
        // The player sees one total: a buy-in of 1000 with a fee of 100 and a knockout value of
        // 500 is converted as 1600.
        return rates.formatAmount(
            rec::satAdd(rec::satAdd(t.buyIn, t.entryFee), t.bnty_knockoutValue));
    }
    if (listRow && m_host.tournamentsShown() && column == "prize")
        return rates.formatAmount(utils::prizeOf(m_host.tournamentsList().rowAt(r)));
    if (isPlayersGrid(grid))
        return m_host.players().cellTooltip(row, column, playersMoneyType());
    // Texts of players and servers never reach a tool tip as markup.
    return literalToolTip(cellValue(grid, row, column));
}

// When the answer is false, out has not been touched. A style needs a label or a background colour
// to be drawn; without either there is nothing to show.
bool CLobbyListCells::makeLabelPicture(const CLabelLook& picture, const utils::CLabelStyle& style,
                                       scl::CImage& out,
                                       std::map<std::uint32_t, scl::CImage>& cache) {
    if (!style.valid || picture.image.isNull() ||
        (!style.hasLabel() && !style.hasBackgroundColor()))
        return false;
    const auto base = static_cast<std::uint32_t>(picture.baseColor);
    // A background equal to the picture's own colour needs no recolouring, so the skin's picture
    // is used as it is and takes no place in the cache.
    if (style.hasBackgroundColor() && style.backgroundColor != base) {
        auto found = cache.find(style.backgroundColor);
        if (found == cache.end()) {
            // The colours come from the server: past a bound the cache starts afresh.
            if (cache.size() >= kMaxLabelPictures)
                cache.clear();
            scl::CImage recoloured;
            picture.image.recolored(recoloured, base, style.backgroundColor, false);
            // The iterator is taken from emplace because the search above ended without a hit.
            // When 64 colours are already kept, the next new one empties the map and is then its
            // single entry.
            found = cache.emplace(style.backgroundColor, recoloured).first;
        }
        out = found->second;
    } else {
        out = picture.image;
    }
    if (!style.hasLabel())
        return true;
    // A copy of its own: the cached picture stays without text.
    QPixmap* pixmap = out.editablePixmap();
    // Without a pixmap to draw on, the picture goes out without its text and still counts as
    // drawn.
    if (!pixmap)
        return true;
    QPixmap drawn = pixmap->copy();
    {
        // The painter lives in a block of its own so that painting has ended before the pixmap is
        // handed to the image below.
        QPainter painter(&drawn);
        scl::CFontInfo font = picture.font;
        // The picture's font keeps its own colour when the style names none, whereas bold and
        // italic are taken from the style each time, even to switch them off.
        if (style.hasTextColor())
            font.setColor(style.textColor);
        font.setBold(style.bold);
        font.setItalic(style.italic);
        scl::drawControlText(QString::fromUtf8(style.label.c_str()), font, drawn.rect(), 1, 1,
                             nullptr, &painter, false);
    }
    out = scl::CImage();
    out.setPixmap(drawn);
    return true;
}

// The order of the array is fixed by this table: cellTextColor reads entry 0 for open tables, and
// activatedItemColors hands the four out in the same order. Each path is read below layoutPath.
void CLobbyListCells::readRowColours(const gui::CResLoader& loader,
                                     const kel::base::CStringUtf8& layoutPath) {
    readSkinColours(loader, layoutPath,
                    {{"/game-tables-grid/activated-item", &m_activatedColors[0]},
                     {"/tournaments-grid/activated-item", &m_activatedColors[1]},
                     {"/sitandgo-grid/activated-item", &m_activatedColors[2]},
                     {"/my-tournaments-grid/activated-item", &m_activatedColors[3]},
                     {"/user-tournament-item", &m_registeredColor}});
}

}  // namespace Zevaz::forms
