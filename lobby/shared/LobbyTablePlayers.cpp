/*
 * Holds the player rows of the selected table and answers the grid's questions about them cell by
 * cell. fill() replaces the rows, sort() reorders them in place, and showIn() makes the grid read
 * them again. The cell methods look their row up through row(), so an index left from a longer
 * list gives an empty cell or hands back the colour or font passed in. The free functions at the
 * end describe the selected table itself in its two labels.
 */
#include "lobby/shared/LobbyTablePlayers.h"

#include <algorithm>
#include <string>

#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "controls/grid/GridQt.h"
#include "controls/static/Static.h"
#include "datamodel/tables/TablesStore.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/TextFormatter.h"
#include "lobby/lists/ListPresentation.h"
#include "lobby/shared/ListCells.h"
#include "protocol/records/Currency.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

CLobbyTablePlayers::CLobbyTablePlayers(const CMiniConfig& config, const cdm::CTablesStore& tables,
                                       const ILocalizedTexts& texts)
    : m_config(config), m_tables(tables), m_texts(texts) {}

bool CLobbyTablePlayers::useDisplayName() const {
    return m_config.get(&CMiniConfigValues::UseDisplayNameInsteadOfNickInClient);
}

void CLobbyTablePlayers::fill(const CTableInfo& table) {
    m_rows = utils::makeTablePlayerRows(m_tables, table,
                                        m_texts.getString("dlg.mainlobby.wait-list.title"));
}

void CLobbyTablePlayers::sort(const CStringUtf8& column, bool ascending) {
    // The sort is stable, so rows the order counts as equal keep the sequence they had. The order
    // is given the same display-name setting that cellValue() uses, so that names are sorted as
    // they are shown.
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     utils::TablePlayerRowOrder(column, ascending, useDisplayName()));
}

void CLobbyTablePlayers::showIn(scl::CGrid& grid) {
    // Before the grid is created there is nothing to show; the rows wait in m_rows.
    if (!grid.isCreated())
        return;
    // With a sort column marked, the grid applies its sort again. Without one the model is only
    // reloaded, and the rows appear in the order m_rows has them.
    if (grid.isSortIndicatorShown())
        grid.applySort();
    else if (grid.model())
        grid.model()->reload();
}

const utils::CTablePlayerInfoEx* CLobbyTablePlayers::row(int row) const {
    // The sign is tested before the cast, because -1, the usual index for no row, would become a
    // huge std::size_t. The pointer returned points into m_rows: fill() and clear() end its
    // validity, and sort() may put another player behind it.
    if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size())
        return nullptr;
    return &m_rows[static_cast<std::size_t>(row)];
}

CStringUtf8 CLobbyTablePlayers::cellValue(int index, const CStringUtf8& column,
                                          std::int32_t moneyType) const {
    const utils::CTablePlayerInfoEx* player = row(index);
    if (!player)
        return {};
    if (column == "player")
        return utils::shownPlayerName(player->playerNick, player->displayName, useDisplayName());
    // A row that is not a seat fails this test and the later ones for the "cash" column, and ends
    // at the empty text.
    if (column == "cash" && player->rowKey == utils::kSeatedRow)
        return utils::listStackText(player->cash, moneyType);
    if (column == "city")
        return player->playerCity;
    if (column == "country")
        return player->playerCountry;
    // The blank and the title rows of the wait list are no one's entries.
    if (column == "num-entries" && player->rowKey != utils::kSeparatorRow &&
        player->rowKey != utils::kWaitListHeaderRow)
        return CStringUtf8(std::to_string(player->entryCnt).c_str());
    return {};
}

scl::ColorWord CLobbyTablePlayers::cellTextColor(int index, scl::ColorWord color) const {
    const utils::CTablePlayerInfoEx* player = row(index);
    return player ? utils::nickColor(*player, color) : color;
}

scl::CFontInfo CLobbyTablePlayers::cellFont(int index, const scl::CFontInfo& font) const {
    const utils::CTablePlayerInfoEx* player = row(index);
    return player ? styledFont(font, player->rowKey == utils::kWaitListHeaderRow, false) : font;
}

std::vector<scl::CGridCellData> CLobbyTablePlayers::cellImages(const scl::CGrid& grid, int index,
                                                               const CStringUtf8& column) const {
    std::vector<scl::CGridCellData> images;
    // The image is added only when the grid has a flag name for the row; otherwise the cell gets
    // no image at all instead of one with an empty name.
    if (const utils::CTablePlayerInfoEx* player = row(index); player && column == "country-flag")
        if (const CStringUtf8 flag = utils::countryFlagIcon(grid, *player); !flag.isEmpty())
            images.push_back({flag, nullptr, {}});
    return images;
}

CStringUtf8 CLobbyTablePlayers::cellTooltip(int index, const CStringUtf8& column,
                                            std::int32_t moneyType) const {
    // For an index out of range the condition below is false, and cellValue() supplies the empty
    // text without the null pointer being read.
    const utils::CTablePlayerInfoEx* player = row(index);
    // Texts of players and servers never reach a tool tip as markup.
    return literalToolTip(player && column == "country-flag" ? player->playerCountry
                                                             : cellValue(index, column, moneyType));
}

CStringUtf8 selectedTableInfoText(const CTableInfo& table, const ILocalizedTexts& texts) {
    const std::int32_t letter = table.GT;
    // Amounts are worded in the table's own money type, whichever the lobby's list is showing.
    const auto stake = [&table](std::int64_t amount) {
        return utils::formatFunds(amount, table.MT);
    };
    const CStringUtf8 pot = potTypeConverter().byValue(table.PType).text;
    // These games are described by a single amount, which the record carries in smallBlind.
    const auto pointStake = [&] {
        return texts.getStringWithArg1("common-string.table-stakes-chinese-fmt-ext",
                                       stake(table.smallBlind));
    };
    // The game's letter is tested before the ante, so a table with one of these letters keeps its
    // family's wording even if isAnteOnlyTable() holds for it. 'N' names the point stake with the
    // pot type, the letters of the next test the point stake alone.
    if (letter == 'N')
        return texts.getStringWithArgs2("dlg.mainlobby.selected-chinese-table-info-text",
                                        pointStake(), pot);
    if (letter == 'F' || letter == 'I' || letter == 'L' || letter == 'M' || letter == 'U')
        return texts.getStringWithArg1("dlg.mainlobby.selected-chinese-of-table-info-text",
                                       pointStake());
    // The mixed text names both blinds but no pot type.
    if (letter == '#')
        return texts.getStringWithArgs2("dlg.mainlobby.selected-mixed-table-info-text",
                                        stake(table.smallBlind), stake(table.bigBlind));
    // An ante table posts no blinds: it is named by its ante, as its window's title names it.
    if (isAnteOnlyTable(table))
        return texts.getStringWithArgs2(
            "dlg.mainlobby.selected-ante-table-info-text",
            texts.getStringWithArg1("common-string.table-stakes-ante-only-fmt",
                                    stake(table.smallBlind)),
            pot);
    // What is left is a table with blinds: small blind, big blind and pot type, in the order of
    // the text's arguments.
    return texts.getStringWithArgs3("dlg.mainlobby.selected-table-info-text",
                                    stake(table.smallBlind), stake(table.bigBlind), pot);
}

void showSelectedTableTexts(scl::IStatic* name, scl::IStatic* info, const CTableInfo* table,
                            const ILocalizedTexts& texts) {
    // The server's table name stands as plain text.
    if (name)
        name->window().setText(table ? table->name : CStringUtf8());
    // Each label is tested on its own, so a skin with only one of them still gets that one
    // written.
    if (info)
        info->window().setText(table ? selectedTableInfoText(*table, texts) : CStringUtf8());
}

}  // namespace Zevaz::forms
