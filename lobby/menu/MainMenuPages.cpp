// The rows of the menu's pages: home and games, the filter summaries and their choice pages.
#include <QPainter>
#include <algorithm>
#include <map>

#include "app/manager/AppSession.h"
#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "config/rules/MixedGamesConfig.h"
#include "config/rules/TableCashConfig.h"
#include "config/strings/GlobalStrings.h"
#include "controls/viewstack/ViewStackController.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/tables/TablesStore.h"
#include "dialogs/utils/GameTexts.h"
#include "game/format/TextFormatter.h"
#include "lobby/filters/JoinToString.h"
#include "lobby/menu/MainMenuPanel.h"
#include "protocol/records/RecordMath.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;
using utils::TTFilter;
using utils::TTFilterTables;
using utils::TTFilterTournaments;

namespace {

// The order the rows take on the stakes class pages. The numbers index the keys in
// stakesClassName, so the rows read all, low, medium, high, ultra. Class 5, the free one, has a
// name there but gets no row from this list.
constexpr std::int32_t kStakesClassOrder[] = {0, 4, 3, 2, 1};

// Zero stands for no chosen game type throughout the pages, so it is answered here and never
// reaches the family lookup.
bool isChinese(std::int32_t gameType) {
    return gameType != 0 && utils::isChineseGameFamily(gameType);
}

// Letters whose tables have no limits row.
bool hasNoLimitsRow(std::int32_t gameType) {
    // 'N' is absent on purpose of the wording: its row stays and is labelled as a scoring method
    // by buildTablesFilterItems.
    return gameType == '#' || gameType == 'F' || gameType == 'I' || gameType == 'L' ||
           gameType == 'M' || gameType == 'U';
}

// A template because the filters keep signed and unsigned sets. The numbers come out in the set's
// own iteration order.
template <class Set>
CStringUtf8 joinNumbers(const Set& set) {
    return utils::joinToString(set, CStringUtf8(", "));
}

// Looks up the current tables filter anew at each call. The row lambdas that call it while
// painting or handling a click therefore follow a change of the current filter, which a stored
// reference would not. There must be a current filter, since the pointer is dereferenced directly.
TTFilterTables& tablesFilter() {
    return *utils::currentTablesFilter();
}

}  // namespace

// --- Cells -------------------------------------------------------------------------------

CStringUtf8 IMainMenuPanel::withoutFirstAmpersand(const CStringUtf8& label) {
    // Only the menu bar's mnemonic marker goes; an ampersand the text means stays.
    std::string out = label.c_str();
    // Just the first ampersand is looked for: "&Hands && Stats" becomes "Hands && Stats", and a
    // label without one passes through unchanged.
    const std::size_t at = out.find('&');
    if (at != std::string::npos)
        out.erase(at, 1);
    return CStringUtf8(out.c_str());
}

// A row that leads to another page: the label on the left, the disclosure picture on the right.
// The key is looked up at paint time.
void IMainMenuPanel::navigationCell(const CStringUtf8& key, scl::CTouchedListViewCellData& cell) {
    cell.leftText = text(key);
    cell.rightImage = m_disclosureImage;
}

void IMainMenuPanel::dialogCell(const CStringUtf8& key, scl::CTouchedListViewCellData& cell) {
    // The trailing dots of a menu label are replaced by a picture: "&About..." loses its last
    // three characters, then its ampersand, and shows as "About" with the ellipses image beside
    // it. A skin without that image shows the bare label.
    std::string label = text(key).c_str();
    // The length test comes first because size() is unsigned: for a label of two characters the
    // subtraction would wrap round to a huge position and compare would throw.
    if (label.size() >= 3 && label.compare(label.size() - 3, 3, "...") == 0)
        label.resize(label.size() - 3);
    cell.leftText = withoutFirstAmpersand(CStringUtf8(label.c_str()));
    if (!m_ellipsesImage.isNull())
        cell.rightImage = m_ellipsesImage;
}

// The check picture's column 0 holds both states, row 0 unticked and row 1 ticked. The caller
// works out the state, so this method knows nothing of filters.
void IMainMenuPanel::checkCell(const CStringUtf8& label, bool checked,
                               scl::CTouchedListViewCellData& cell) const {
    cell.leftText = label;
    // Only a cell the skin supplies.
    const int row = checked ? 1 : 0;
    if (m_checkImages.hasCell(0, row))
        cell.rightImage = m_checkImages.cellAt(0, row);
}

void IMainMenuPanel::separatorCell(scl::CTouchedListViewCellData& cell) const {
    // The skin's own separator picture wins; the drawing below is the fallback.
    if (hasSeparator()) {
        cell.image = m_separatorImage;
        return;
    }
    // Without a separator picture the row still reads as one: the list's own background with
    // a faint line across its middle, inset as far as the texts are.
    const scl::CTouchedListViewCellStyle& style = m_list->findStyle({});
    // The background gives the size when the style has one; otherwise the style's cell measures
    // do. Either way the drawn image covers the whole cell.
    const scl::CImage background =
        style.background.hasCell(0, 0) ? style.background.cellAt(0, 0) : scl::CImage();
    const int width = background.isNull() ? style.cellWidth : background.width();
    const int height = background.isNull() ? style.cellHeight : background.height();
    // A size of zero or less leaves nothing to draw on, so the cell keeps the image it came with.
    if (width <= 0 || height <= 0)
        return;
    scl::CImage image(width, height);
    // Painting goes straight into the image's pixmap, and a null pixmap ends the attempt before a
    // painter is opened on it.
    QPixmap* pixmap = image.editablePixmap();
    if (!pixmap)
        return;
    QPainter painter(pixmap);
    if (!background.isNull())
        background.paint(painter, image.rect());
    // The cell's text colour at alpha 144 of 255, a little over half opaque, keeps the line
    // fainter than the texts in the same colour.
    QColor colour = scl::colorFromWord(cell.color);
    colour.setAlpha(144);
    painter.setPen(colour);
    // The inset is the left text's x position and is used on both sides. For a cell of 300 by 40
    // with an inset of 12 the line runs from (12, 20) to (288, 20).
    const int inset = style.leftText.position.x;
    painter.drawLine(inset, height / 2, width - inset, height / 2);
    // The painter must be finished before the image is handed to the cell, because copying a
    // pixmap while a painter is still active on it is not something Qt expects.
    painter.end();
    cell.image = image;
}

// The menu dialog may carry its own wording for a game type, under a key that ends in the
// converter's key for it. Without such a string the converter's text is shown, so a letter the
// dialog does not cover still gets whatever name the converter has.
CStringUtf8 IMainMenuPanel::gameTypeName(std::int32_t gameType) const {
    const CValueTextItem item = gameTypeConverter().byValue(gameType);
    const CStringUtf8 key = "dlg.main-menu-panel.home-games-cashgames.game-type." + item.key;
    return menuDialog().hasString(key) ? text(key) : item.text;
}

CStringUtf8 IMainMenuPanel::stakesClassName(std::int32_t stakesClass) const {
    // The position in this array is the stakes class stored in the filters' stakeTypes, so
    // reordering it would rename choices that are already saved.
    static const char* const keys[] = {
        "dlg.table-blinds-panel.chk-all",  "dlg.table-blinds-panel.chk-ultra",
        "dlg.table-blinds-panel.chk-high", "dlg.table-blinds-panel.chk-medium",
        "dlg.table-blinds-panel.chk-low",  "dlg.table-blinds-panel.chk-free"};
    // The bounds match the six keys above; a class outside 0 to 5 yields an empty string instead
    // of reading past the array.
    if (stakesClass < 0 || stakesClass > 5)
        return {};
    return text(keys[stakesClass]);
}

// Turns a row of the limits page into the pot type letter the filters store. Row 0 is the any row
// and gives 0, as do rows outside 1 to 3, and applyToggle takes 0 as a request to empty the set.
std::int32_t IMainMenuPanel::limitPotType(int row, std::int32_t gameType) {
    if (row < 1 || row > 3)
        return 0;
    static const std::int32_t chinese[] = {'O', 'T', 'W'};
    static const std::int32_t classic[] = {'F', 'P', 'U'};
    // The same three rows mean scoring methods for the Chinese family and for 'N', and betting
    // limits for the rest. Row 2 gives 'T' for 'N' but 'P' for 'H'. With no game type chosen the
    // betting limits apply.
    const bool scoring = gameType != 0 && (isChinese(gameType) || gameType == 'N');
    return (scoring ? chinese : classic)[row - 1];
}

// The label that belongs to the letter limitPotType gives for the same row. Both methods test the
// game type in the same way and must go on doing so, or a row would show one choice and store
// another.
CStringUtf8 IMainMenuPanel::limitName(int row, std::int32_t gameType) const {
    if (row <= 0)
        return text("common-string.any-value");
    if (gameType != 0 && (isChinese(gameType) || gameType == 'N'))
        return potTypeConverter().byValue(limitPotType(row, gameType)).text;
    // These names stand in the order of the letters 'F', 'P', 'U' in limitPotType. A row above 3
    // has no name and gets an empty string.
    static const char* const names[] = {"Fixed", "Pot Limit", "No Limit"};
    return row <= 3 ? CStringUtf8(names[row - 1]) : CStringUtf8();
}

// --- Choice lists --------------------------------------------------------------------------

void IMainMenuPanel::gameTypes(std::vector<std::int32_t>& out) const {
    // The list is replaced, not appended to. Its order decides which letter a row number means,
    // both for the builders and for toggleGameTypeRow.
    out = utils::gameTypeLetterSet();
}

void IMainMenuPanel::maxPlayersOptions(std::vector<std::uint32_t>& out) const {
    // The seat choices depend on the game. With none chosen the first letter of the known set
    // stands in for it; if that set is empty too, the type stays at zero or below and the client
    // configuration is asked with it.
    std::int32_t gameType = utils::currentTablesGameType();
    if (gameType <= 0 && !utils::gameTypeLetterSet().empty())
        gameType = utils::gameTypeLetterSet().front();
    if (gameType == 'I' || gameType == 'L' || gameType == 'M') {
        // These two groups of games have fixed seat counts that do not come from the
        // configuration.
        out = {2, 3};
    } else if (gameType == 'F' || gameType == 'N' || gameType == 'U') {
        out = {2, 4};
    } else {
        // Without a data model the list is emptied, so the page shows at most its any row.
        const cdm::IDataModelBasics* model = m_links.basics;
        out = model ? model->clientConfig().allowedSeats(gameType) : std::vector<std::uint32_t>{};
    }
}

void IMainMenuPanel::durationOptions(std::vector<std::uint32_t>& out) const {
    // The lengths come from the client configuration; without a data model the result is an empty
    // list, and no old content of the argument survives.
    const cdm::IDataModelBasics* model = m_links.basics;
    out = model ? model->clientConfig().values().TableAllowedPlayTimeSeconds
                : std::vector<std::uint32_t>{};
}

// Describes the current tables filter as if it were one table, so that rows can compare their
// value with a plain field. An empty set becomes 0, which the rows read as any. Fields not
// assigned here keep what CTableInfo's construction gives them.
void IMainMenuPanel::makeTableTemplateFromFilter(CTableInfo& table) const {
    const TTFilterTables& filter = tablesFilter();
    table.GT = utils::currentTablesGameType() > 0 ? utils::currentTablesGameType() : 0;
    table.MT = filter.moneyType;
    // A table has one pot type, seat count and speed while the filter may hold several, so the
    // first element of each set represents it.
    table.PType = filter.potTypes.empty() ? 0 : *filter.potTypes.begin();
    table.seats = filter.maxPlayersSet.empty() ? 0 : *filter.maxPlayersSet.begin();
    table.speed = filter.baseTimeouts.empty() ? 0 : *filter.baseTimeouts.begin();
    table.smallBlind = filter.baseStake;
    // The big blind is derived as twice the base stake: a base stake of 50 gives blinds of 50 and
    // 100.
    table.bigBlind = rec::satMul(2, filter.baseStake);
}

// Pairs of game letter and pot type for the variants page. The current game type selects one group
// of related games, and the whole group is listed so that the player can move between them. With
// no type chosen, or one outside the three groups, the result is empty.
std::vector<std::pair<std::int32_t, std::int32_t>> IMainMenuPanel::gameVariants() const {
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    const std::int32_t g = utils::currentTablesGameType();
    if (g <= 0)
        return out;
    const auto in = [g](std::initializer_list<std::int32_t> group) {
        return std::find(group.begin(), group.end(), g) != group.end();
    };
    if (in({'H', 'J', '6'})) {
        for (std::int32_t letter : {'H', 'J', '6'})
            out.emplace_back(letter, 'U');
    } else if (in({'O', 'P', 'X', 'G', '2', '3', 'Y', '4'})) {
        // Eight letters with two pot types each make sixteen rows, and the 'P' row of a letter
        // stands just before its 'F' row.
        for (std::int32_t letter : {'O', 'P', 'X', 'G', '2', '3', 'Y', '4'}) {
            out.emplace_back(letter, 'P');
            out.emplace_back(letter, 'F');
        }
    } else if (in({'F', 'I', 'L', 'M', 'N', 'U'})) {
        // Pot type 0 means these games are listed without a limit. Choosing such a row empties the
        // filter's pot types instead of inserting a letter.
        for (std::int32_t letter : {'N', 'F', 'I', 'M', 'L'})
            out.emplace_back(letter, 0);
    }
    return out;
}

// Collects the currencies the money type pages may offer. It has to run before
// buildMoneyTypeItems, which copies m_moneyTypes. The list is cleared first, so without a data
// model it ends up empty rather than stale.
void IMainMenuPanel::rebuildMoneyTypes() {
    m_moneyTypes.clear();
    const cdm::IDataModelBasics* model = m_links.basics;
    if (!model)
        return;
    std::vector<CCurrencyInfo> currencies;
    m_links.account.currencies.forEachCurrency(
        [&currencies](const CCurrencyInfo& info) { currencies.push_back(info); });
    // Sorting by the money type letter gives the rows a fixed order, whatever order the store
    // visits its currencies in.
    std::sort(
        currencies.begin(), currencies.end(),
        [](const CCurrencyInfo& a, const CCurrencyInfo& b) { return a.moneyType < b.moneyType; });
    for (const CCurrencyInfo& info : currencies) {
        const std::int32_t m = info.moneyType;
        // '_' is the mark for any money type, and buildMoneyTypeItems adds a row for it by itself.
        // Letting it through here would give that row twice.
        if (m == '_' || m == 'T' || !m_links.account.currencies.isActive(m))
            continue;
        // Apart from 'P', a currency has to count as real money to be listed.
        if (m != 'P' && !m_links.account.currencies.isRealMoneyType(m))
            continue;
        // With m_option set, the list is narrowed to currencies that allow the creation of tables.
        if (m_option && !info.hasFlag(CCurrencyInfo::kAllowTableCreation))
            continue;
        // Two store entries may share a money type; the letter is listed once, or the page would
        // show two rows that tick together.
        if (std::find(m_moneyTypes.begin(), m_moneyTypes.end(), m) == m_moneyTypes.end())
            m_moneyTypes.push_back(m);
    }
}

// Refreshes the rows of the base stake page from the tables store, the configured stakes and the
// current filter. buildBaseStakeItems reads only m_stakeRows, so this has to come first whenever
// that page is built.
void IMainMenuPanel::rebuildStakeRows() {
    m_stakeRows.clear();
    const cdm::IDataModelBasics* model = m_links.basics;
    if (!model)
        return;
    const std::int32_t gameType = utils::currentTablesGameType();
    const CMiniConfig& config = model->clientConfig();
    // A negative game type is raised to 0 for the store, while stakeRowsOf receives it as it is
    // and uses it for the Chinese family test.
    m_stakeRows = stakeRowsOf(m_links.tables.getTables(std::max(gameType, 0)),
                              config.values().TableAllowedLowBets, tablesFilter(), gameType,
                              config.tableCashTable(), config.chineseTableCashTable());
}

// Groups the tables that fit the filter by stake and seat count and adds up their players. For
// stake 100 with two six-seat tables of 3 and 2 players, a two-seat table of 1 and an action table
// of 4, the rows are two seats with 1 player, six seats with 5, and the action row with 4. It
// works on its arguments alone and touches no panel state.
std::vector<IMainMenuPanel::StakeRow> IMainMenuPanel::stakeRowsOf(
    const std::vector<CTableInfo>& tables, const std::vector<std::int64_t>& stakes,
    const utils::TTFilterTables& filter, std::int32_t gameType, const CTableCashTableConfig& cash,
    const CChineseTableCashTableConfig& chineseCash) {
    // Tables whose buy-in goes up to 5 big blinds (or units) are the action tables.
    constexpr double kActionMaximum = 5.0;
    // The first chosen pot type stands for the whole set, both when tables are matched and when
    // their buy-in range is looked up.
    const std::int32_t potType = filter.potTypes.empty() ? 0 : *filter.potTypes.begin();
    const bool chinese = isChinese(gameType);
    // The second value of the cash entry is the largest buy-in. The Chinese configuration is
    // searched by the small blind, which is the unit there; the other one is searched by pot type
    // and big blind.
    const auto maximum = [&](const CTableInfo& table) {
        return chinese ? chineseCash.configByName({}).findCashEntry(table.smallBlind).second
                       : cash.configByName("Default").findCashEntry(potType, table.bigBlind).second;
    };
    std::vector<StakeRow> rows;
    // The configured stakes drive the outer loop, so the rows follow their order. A table whose
    // small blind is not among them is not counted, and a stake without matching tables gives no
    // row.
    for (std::int64_t stake : stakes) {
        // An ordered map, so the rows of one stake come out with rising seat counts.
        std::map<std::uint32_t, std::uint32_t> bySeats;
        bool anyAction = false;
        std::uint32_t actionPlayers = 0;
        for (const CTableInfo& table : tables) {
            // Money type is compared first and always, even when the filter's useMoneyType is off.
            if (table.MT != filter.moneyType || table.smallBlind != stake)
                continue;
            if (!filter.potTypes.empty() && table.PType != potType)
                continue;
            // The value 5.0 has an exact binary form, so an entry configured as 5 compares equal
            // without a tolerance.
            if (maximum(table) == kActionMaximum) {
                anyAction = true;
                actionPlayers += table.plrs;
            } else {
                // A missing seat count starts at zero through operator[], so a table without
                // players still creates a row that shows 0.
                bySeats[table.seats] += table.plrs;
            }
        }
        for (const auto& [seats, players] : bySeats)
            rows.push_back({stake, seats, players, false});
        // The action tables share one row after the sized ones. Its seat count 0 marks it, and
        // buildBaseStakeItems picks another text and clears the seats set because of it.
        if (anyAction)
            rows.push_back({stake, 0, actionPlayers, true});
    }
    return rows;
}

// --- Filter changes ------------------------------------------------------------------------

namespace {

// Applies a click to a set of choices and tells whether the set changed. From {2, 6} a click on 6
// leaves {2}, and a further click on 2 leaves the empty set, which the pages show as any.
template <class Set, class Value>
bool applyToggle(Set& set, Value value) {
    // Zero is the any row. Clicking it while nothing is chosen reports no change, so the filter is
    // neither saved nor announced again.
    if (value == 0) {
        if (set.empty())
            return false;
        set.clear();
        return true;
    }
    if (set.count(value))
        set.erase(value);
    else
        set.insert(value);
    return true;
}

}  // namespace

// The common path for a click on a multiple-choice row. The set has to be a member of the filter
// passed with it, because filterChanged recomputes and saves that filter alone. The row's
// selection is cleared even if nothing changed.
void IMainMenuPanel::toggleCriterion(TTFilter& filter, utils::TTSignedSet& set, std::int32_t value,
                                     std::int32_t kind) {
    clearSelection();
    if (applyToggle(set, value))
        filterChanged(filter, kind);
}

// The same steps for the sets of unsigned numbers, such as seats and speeds.
void IMainMenuPanel::toggleCriterion(TTFilter& filter, utils::TTUnsignedSet& set,
                                     std::uint32_t value, std::int32_t kind) {
    clearSelection();
    if (applyToggle(set, value))
        filterChanged(filter, kind);
}

// Flips a flag that must live inside the filter passed along, since the filter is what gets saved.
// There is no early return: a flip is a change each time.
void IMainMenuPanel::switchFlag(TTFilter& filter, bool& flag, std::int32_t kind) {
    flag = !flag;
    // The active mark depends on the criteria, so it is recomputed after the flip and before the
    // save.
    filter.active = filter.isActive();
    filter.save();
    reloadList();
    clearSelection();
    postKind(kind);
}

// Changes the tables filter that is current at the moment of the click. The seats and speed
// versions below do the same with their own sets.
void IMainMenuPanel::togglePotTypeFilter(std::int32_t potType) {
    TTFilterTables& filter = tablesFilter();
    toggleCriterion(filter, filter.potTypes, potType, kTablesFilterChanged);
}

void IMainMenuPanel::toggleMaxPlayersFilter(std::uint32_t seats) {
    TTFilterTables& filter = tablesFilter();
    toggleCriterion(filter, filter.maxPlayersSet, seats, kTablesFilterChanged);
}

void IMainMenuPanel::toggleSpeedFilter(std::uint32_t speed) {
    TTFilterTables& filter = tablesFilter();
    toggleCriterion(filter, filter.baseTimeouts, speed, kTablesFilterChanged);
}

// The tables variant of setMoneyTypeIn, bound to the current tables filter and its change message.
void IMainMenuPanel::setMoneyTypeFilter(std::int32_t moneyType) {
    setMoneyTypeIn(tablesFilter(), moneyType, kTablesFilterChanged);
}

// A single choice rather than a toggle: the new money type replaces the old one, and '_' switches
// the criterion off.
void IMainMenuPanel::setMoneyTypeIn(TTFilter& filter, std::int32_t moneyType, std::int32_t kind) {
    clearSelection();
    const bool use = moneyType != '_';
    // Nothing happens if the choice already holds. While the criterion is off the stored letter
    // does not matter, so choosing '_' twice is no change; with 'P' in use, choosing 'P' returns
    // here and choosing 'R' goes on.
    if (filter.useMoneyType == use && (!use || moneyType == filter.moneyType))
        return;
    filter.moneyType = moneyType;
    filter.useMoneyType = use;
    filterChanged(filter, kind);
}

// The caller decides whether the stake differs, because the page treats a stored stake of zero or
// less as any. The selection is cleared in both cases so that the clicked row does not stay
// marked.
void IMainMenuPanel::setStakeFilter(std::int64_t stake, bool changed) {
    clearSelection();
    if (!changed)
        return;
    TTFilterTables& filter = tablesFilter();
    filter.baseStake = stake;
    filterChanged(filter, kTablesFilterChanged);
}

// Translates a row of a game type page back to a letter. Row 0 is any and row n is letter n - 1,
// which is why a row equal to the number of letters is still valid: with three letters the rows
// run from 0 to 3.
void IMainMenuPanel::toggleGameTypeRow(int row, TTFilter& filter) {
    std::vector<std::int32_t> letters;
    gameTypes(letters);
    if (row < 0 || row > static_cast<int>(letters.size()))
        return;
    const std::int32_t value = row == 0 ? 0 : letters[static_cast<std::size_t>(row - 1)];
    toggleCriterion(filter, filter.gameTypes, value, kTournamentFilterChanged);
}

// --- Row builders ----------------------------------------------------------------------------

MenuItem IMainMenuPanel::navigationItem(const char* key, std::int32_t target,
                                        std::int32_t pageAfter) {
    // The key is kept as a string object in both lambdas, which outlive this call; they do not
    // hold the raw pointer.
    const CStringUtf8 labelKey = key;
    return {[this, labelKey](int, bool, scl::CTouchedListViewCellData& cell) {
                navigationCell(labelKey, cell);
            },
            [this, labelKey, target, pageAfter](int) {
                // The marked row is dropped and m_page set before the push is queued, so whatever
                // runs from the queue already finds pageAfter as the current page.
                m_selectedRow = -1;
                m_page = pageAfter;
                clearSelectionDelayed();
                const CStringUtf8 title = text(labelKey);
                // The new page is pushed first and the embedded panel closed after it, as two
                // separate queue entries. The title is resolved beforehand and travels with the
                // first.
                queue([this, target, title] { pushPage(target, title, {}, true); });
                queue([this] { closeEmbeddedPanel(); });
            }};
}

// A filter row with its present choice on the right. The detail function is called on each paint,
// so the text follows the filter without the row being built again. Unlike navigationItem, a click
// leaves m_page and m_selectedRow alone.
MenuItem IMainMenuPanel::summaryItem(const CStringUtf8& labelKey,
                                     std::function<CStringUtf8()> detail, std::int32_t page,
                                     const CStringUtf8& titleKey) {
    return {[this, labelKey, detail](int, bool, scl::CTouchedListViewCellData& cell) {
                cell.leftText = text(labelKey);
                cell.rightText = detail();
                cell.rightImage = m_disclosureImage;
            },
            [this, labelKey, titleKey, page](int) {
                clearSelectionDelayed();
                // The pushed page can have a title of its own: the scoring method row opens a page
                // titled with the limits text. An empty title key reuses the row's label.
                const CStringUtf8 title = text(titleKey.isEmpty() ? labelKey : titleKey);
                queue([this, page, title] { pushPage(page, title, {}, true); });
            }};
}

// Fills m_items for the page in m_page. Each item carries its paint and its click function, so the
// choice of page is made here once and the list does not need to know which page it shows.
void IMainMenuPanel::buildItems() {
    // A page number out of range shows a message and returns before the rows are cleared, so the
    // items that were there remain.
    if (m_page < 0 || m_page >= mpPageCount) {
        menuBox(1, "Unknown menu page!");
        return;
    }
    if (m_page == mpHandsHistory)
        return;  // the rows of the page built before stay
    m_items.clear();
    switch (m_page) {
        // The four home pages share one set of rows, and the three games pages below share
        // another.
        case mpHome:
        case mpHome1:
        case mpHome2:
        case mpHome3:
            buildHomeItems();
            break;
        case mpGames:
        case mpMyTournaments:
        case mpGamesAlt:
            buildGamesItems();
            break;
        case mpSettings:
            buildSettingsItems();
            break;
        case mpAccount:
            buildAccountItems();
            break;
        case mpCashGamesFilter:
        case mpFastFoldFilter:
            buildTablesFilterItems();
            break;
        case mpSitAndGoFilter:
            // The flag tells the two tournament filters apart: it picks the choice pages the rows
            // open and the wording of the buy-in row.
            buildTournamentFilterItems(*utils::TTFilterSitAngGoTournaments::instance(), true);
            break;
        case mpTournamentsFilter:
            buildTournamentFilterItems(*TTFilterTournaments::tournamentsInstance(), false);
            break;
        case mpTablesGameType:
            buildTablesGameTypeItems();
            break;
        case mpTablesLimit:
            buildLimitItems(tablesFilter(), true);
            break;
        case mpSitAndGoLimit:
            buildLimitItems(*utils::TTFilterSitAngGoTournaments::instance(), false);
            break;
        case mpTournamentsLimit:
            buildLimitItems(*TTFilterTournaments::tournamentsInstance(), false);
            break;
        case mpTablesGameVariant:
            buildGameVariantItems();
            break;
        case mpTablesStakes:
            buildStakesItems();
            break;
        case mpTablesStakesClass:
            buildStakesClassItems(tablesFilter(), kTablesFilterChanged);
            break;
        case mpSitAndGoStakesClass:
            buildStakesClassItems(*utils::TTFilterSitAngGoTournaments::instance(),
                                  kTournamentFilterChanged);
            break;
        case mpTournamentsStakesClass:
            buildStakesClassItems(*TTFilterTournaments::tournamentsInstance(),
                                  kTournamentFilterChanged);
            break;
        case mpTablesPlayers:
            buildMaxPlayersItems();
            break;
        case mpTablesBaseStake:
            // The rows are gathered before the items are made, because the builder only walks
            // m_stakeRows. The money type pages below depend on rebuildMoneyTypes in the same way.
            rebuildStakeRows();
            buildBaseStakeItems();
            break;
        case mpTablesGroupActivity:
            buildGroupActivityItems();
            break;
        case mpTablesMoneyType:
            rebuildMoneyTypes();
            // A null filter means the current tables filter; the two tournament pages pass their
            // own.
            buildMoneyTypeItems(nullptr);
            break;
        case mpSitAndGoMoneyType:
            rebuildMoneyTypes();
            buildMoneyTypeItems(utils::TTFilterSitAngGoTournaments::instance());
            break;
        case mpTournamentsMoneyType:
            rebuildMoneyTypes();
            buildMoneyTypeItems(TTFilterTournaments::tournamentsInstance());
            break;
        case mpTablesSpeed:
            buildSpeedItems(tablesFilter(), true);
            break;
        case mpSitAndGoSpeed:
            buildSpeedItems(*utils::TTFilterSitAngGoTournaments::instance(), false);
            break;
        case mpTournamentsSpeed:
            buildSpeedItems(*TTFilterTournaments::tournamentsInstance(), false);
            break;
        case mpSitAndGoGameType:
            buildGameTypeChoiceItems(*utils::TTFilterSitAngGoTournaments::instance());
            break;
        case mpTournamentsGameType:
            buildGameTypeChoiceItems(*TTFilterTournaments::tournamentsInstance());
            break;
        case mpSitAndGoPlayers:
            buildSitAndGoPlayersItems();
            break;
        case mpTemplateDuration:
            buildDurationItems();
            break;
        case mpTemplateBuyInBB1:
        case mpTemplateBuyInBB2:
            // One builder serves both buy-in pages: true compares with the template's largest
            // buy-in, false with its smallest.
            buildBuyInItems(m_page == mpTemplateBuyInBB2);
            break;
        case mpTemplateMixedGame:
            buildMixedGameItems();
            break;
        case mpTemplateRunItTwice:
            buildRunItTwiceItems();
            break;
        default:
            // Pages 7 and 8 have no rows.
            break;
    }
}

// The settings and about rows are there on each platform; the games row leads the list on the
// desktop only.
void IMainMenuPanel::buildHomeItems() {
    // The phones show the games on a page of their own.
    if (!gui::usesPhoneLayouts())
        m_items.push_back(navigationItem("dlg.main-menu-panel.home.games", mpGames, mpHome));
    m_items.push_back(navigationItem("dlg.main-menu-panel.home.settings", mpSettings, mpHome));
    m_items.push_back({[this](int, bool, scl::CTouchedListViewCellData& cell) {
                           dialogCell("dlg.mainlobby.menu.help.about", cell);
                       },
                       [this](int) {
                           restoreSelection();
                           // The action is looked up when the queued call runs, not when the row
                           // is built, so an about handler set later is still found and an unset
                           // one is passed over.
                           queue([this] {
                               if (mainMenuActions().showAbout)
                                   mainMenuActions().showAbout(menuDialog());
                           });
                       }});
}

// The last step of a changed criterion: callers alter the filter first and then come here. The
// active mark is refreshed before the save, the list is redrawn with the new ticks, and the
// message goes out last, when the filter is complete.
void IMainMenuPanel::filterChanged(TTFilter& filter, std::int32_t kind) {
    filter.active = filter.isActive();
    filter.save();
    reloadList();
    postKind(kind);
}

// Used by rows that need a login. It opens the login dialog and leaves a handler that clicks the
// same row again, so the player does not have to repeat the choice by hand.
void IMainMenuPanel::loginThenRepeat(int row) {
    clearSelection();
    // The desktop leaves the side panel and the marked row for the games page; the phones
    // have neither and stay on the page they show.
    if (!gui::usesPhoneLayouts()) {
        closeEmbeddedPanel();
        m_selectedRow = -1;
        switchPage(mpGames);
    }
    // The same row again once the login went through, while the games page still shows.
    if (m_links.session.showLoginDialog(&menuDialog()))
        menuDialog().setHandler([this, row] {
            // The page and its rows may have changed while the dialog was open. Both are checked
            // again, since a stale row number could otherwise hit another item or run past the
            // end.
            if (m_page == mpGames && row < static_cast<int>(m_items.size()))
                onCellClicked(m_list.get(), row, 0, {});
        });
}

// The first three rows open filter pages and need no login; my tournaments and the hand history
// ask for one when they are clicked.
void IMainMenuPanel::buildGamesItems() {
    m_items.push_back(
        navigationItem("dlg.main-menu-panel.home-games.cash-games", mpCashGamesFilter, mpGames));
    m_items.push_back(
        navigationItem("dlg.main-menu-panel.home-games.tournaments", mpTournamentsFilter, mpGames));
    m_items.push_back(
        navigationItem("dlg.main-menu-panel.home-games.sit-n-go", mpSitAndGoFilter, mpGames));
    // My tournaments: the games page in place, marked while it is current.
    m_items.push_back({[this](int row, bool selected, scl::CTouchedListViewCellData& cell) {
                           cell.leftText = text("dlg.main-menu-panel.home-games.my-tournaments");
                           if (gui::usesPhoneLayouts())
                               cell.rightImage = m_disclosureImage;
                           else if ((selected || row == m_selectedRow) && loggedIn() &&
                                    !m_markedBackgroundImage.isNull())
                               cell.image = m_markedBackgroundImage;
                       },
                       [this](int row) {
                           // Checked at click time. After the login this same function runs again
                           // and continues past this test.
                           if (!loggedIn()) {
                               loginThenRepeat(row);
                               return;
                           }
                           // The phones open the page on its own.
                           if (gui::usesPhoneLayouts()) {
                               clearSelectionDelayed();
                               switchPage(mpMyTournaments);
                               return;
                           }
                           // A click on the row that is already marked does nothing, so the page
                           // is not switched to itself.
                           if (row == m_selectedRow)
                               return;
                           closeEmbeddedPanel();
                           // The list may not have a created window yet, and the selection is set
                           // only when there is one.
                           if (m_list->listWindow() && m_list->listWindow()->isCreated())
                               m_list->setSelectedIndex(row);
                           // The mark is set before the page switch, so a repaint caused by the
                           // switch already draws the marked background on this row.
                           m_selectedRow = row;
                           switchPage(mpMyTournaments);
                       }});
    const CStringUtf8 history = "dlg.main-menu-panel.home-games.hands-history";
    // The row depends on the dialog having its label; without that string the history is not
    // offered.
    if (menuDialog().hasString(history)) {
        MenuItem item = navigationItem(history.c_str(), mpHandsHistory, mpGames);
        // The original click function is copied out before onClick is overwritten. The new lambda
        // holds this copy; calling item.onClick from inside it would not reach the navigation any
        // more.
        std::function<void(int)> open = item.onClick;
        item.onClick = [this, open](int row) {
            if (loggedIn()) {
                open(row);
                return;
            }
            loginThenRepeat(row);
        };
        m_items.push_back(std::move(item));
    }
}

void IMainMenuPanel::buildTablesFilterItems() {
    const std::int32_t gameType = utils::currentTablesGameType();
    // 'N' is worded like the Chinese games here. The labels are chosen while the rows are built,
    // whereas the texts on the right are read from the filter at each paint.
    const bool chinese = isChinese(gameType) || gameType == 'N';
    m_items.push_back(summaryItem(
        "dlg.main-menu-panel.home-games-cashgames.game-type",
        [this] {
            // A single current game type has precedence over the filter's set, which is where
            // several chosen types are found.
            const std::int32_t current = utils::currentTablesGameType();
            if (current > 0)
                return gameTypeName(current);
            const TTFilterTables& filter = tablesFilter();
            if (filter.gameTypes.empty())
                return text("dlg.mainlobby.btn-gt-all");
            CStringUtf8 names;
            std::vector<std::int32_t> letters;
            gameTypes(letters);
            // Walking the known letters rather than the set puts the names in the order of the
            // game type page. Each name closes its line, so two chosen games fill two lines.
            for (std::int32_t letter : letters)
                if (filter.gameTypes.count(letter))
                    names.append(gameTypeName(letter) + "\n");
            return names;
        },
        mpTablesGameType));
    // The whole row is left out for these games, so the rows after it move up by one; nothing may
    // rely on fixed row numbers on this page.
    if (!hasNoLimitsRow(gameType)) {
        m_items.push_back(summaryItem(
            chinese ? "dlg.main-menu-panel.home-games-cashgames.scoring-method"
                    : "dlg.main-menu-panel.home-games-cashgames.limits",
            [this] {
                const TTFilterTables& filter = tablesFilter();
                return filter.potTypes.empty()
                           ? text("common-string.any-value")
                           : utils::joinToString(filter.potTypes, potTypeConverter(), ", ");
            },
            mpTablesLimit, "dlg.main-menu-panel.home-games-cashgames.limits"));
    }
    // Shows the chosen stakes classes by name. With {3, 4} the text is the medium and the low
    // label joined by a comma, and an empty set reads as all.
    m_items.push_back(summaryItem(
        chinese ? "dlg.main-menu-panel.home-games-cashgames.unit-cost"
                : "dlg.main-menu-panel.home-games-cashgames.bets",
        [this] {
            const TTFilterTables& filter = tablesFilter();
            if (filter.stakeTypes.empty())
                return text("dlg.table-blinds-panel.chk-all");
            return utils::joinToString(filter.stakeTypes,
                                       std::function<CStringUtf8(std::int32_t)>(
                                           [this](std::int32_t v) { return stakesClassName(v); }),
                                       ", ");
        },
        mpTablesStakesClass));
    m_items.push_back(summaryItem(
        "dlg.main-menu-panel.home-games-cashgames.players",
        [this] {
            const TTFilterTables& filter = tablesFilter();
            return filter.maxPlayersSet.empty() ? text("common-string.any-value")
                                                : joinNumbers(filter.maxPlayersSet);
        },
        mpTablesPlayers));
    // Builds a tick row for a flag given as a pointer to member. The filter is fetched at the
    // click and the flag taken from that same object, so the filter that is saved is the one that
    // was changed.
    const auto switchRow = [this](const char* key, bool TTFilterTables::*flag) {
        const CStringUtf8 label = key;
        return MenuItem{[this, label, flag](int, bool, scl::CTouchedListViewCellData& cell) {
                            checkCell(text(label), tablesFilter().*flag, cell);
                        },
                        [this, flag](int) {
                            TTFilterTables& filter = tablesFilter();
                            switchFlag(filter, filter.*flag, kTablesFilterChanged);
                        }};
    };
    m_items.push_back(switchRow("dlg.main-menu-panel.home-games-cashgames.hide-full-tables",
                                &TTFilterTables::hideFull));
    m_items.push_back(switchRow("dlg.main-menu-panel.home-games-cashgames.hide-empty-tables",
                                &TTFilterTables::hideEmpty));
}

// Serves the sit-and-go and the tournament page. The lambdas keep the filter's address, so the
// filter has to outlive the rows; the callers pass the objects behind the instance functions.
void IMainMenuPanel::buildTournamentFilterItems(TTFilterTournaments& filter, bool sitAndGo) {
    TTFilterTournaments* f = &filter;
    const std::int32_t first = filter.gameTypes.empty() ? 0 : *filter.gameTypes.begin();
    const bool chinese = isChinese(first);
    // Wraps a row so that its click works only while m_rowActionsEnabled is set. The test is made
    // at the click, so rows built earlier obey a later change; a blocked click just takes the
    // selection off again.
    const auto guarded = [this](MenuItem item) {
        std::function<void(int)> open = item.onClick;
        item.onClick = [this, open](int row) {
            if (!m_rowActionsEnabled) {
                if (m_list->listWindow() && m_list->listWindow()->isCreated())
                    m_list->clearSelectionNow();
                return;
            }
            open(row);
        };
        return item;
    };
    m_items.push_back(guarded(summaryItem(
        "dlg.main-menu-panel.home-games-cashgames.game-type",
        [this, f] {
            // Several game types are set one below the other with line breaks, while limits and
            // stakes are joined by commas.
            if (f->gameTypes.empty())
                return text("common-string.any-value");
            return utils::joinToString(f->gameTypes,
                                       std::function<CStringUtf8(std::int32_t)>(
                                           [this](std::int32_t g) { return gameTypeName(g); }),
                                       "\n");
        },
        sitAndGo ? mpSitAndGoGameType : mpTournamentsGameType)));
    m_items.push_back(guarded(summaryItem(
        chinese ? "dlg.main-menu-panel.home-games-cashgames.scoring-method"
                : "dlg.main-menu-panel.home-games-cashgames.limits",
        [this, f] {
            return f->potTypes.empty() ? text("common-string.any-value")
                                       : utils::joinToString(f->potTypes, potTypeConverter(), ", ");
        },
        sitAndGo ? mpSitAndGoLimit : mpTournamentsLimit,
        "dlg.main-menu-panel.home-games-cashgames.limits")));
    m_items.push_back(summaryItem(
        sitAndGo ? "dlg.mainlobby.sitandgo-grid.hdr.buy-in"
                 : "dlg.mainlobby.tournaments-grid.hdr.buy-in",
        [this, f] {
            if (f->stakeTypes.empty())
                return text("dlg.table-blinds-panel.chk-all");
            return utils::joinToString(f->stakeTypes,
                                       std::function<CStringUtf8(std::int32_t)>(
                                           [this](std::int32_t v) { return stakesClassName(v); }),
                                       ", ");
        },
        sitAndGo ? mpSitAndGoStakesClass : mpTournamentsStakesClass));
    m_items.push_back(
        {[this, f](int, bool, scl::CTouchedListViewCellData& cell) {
             checkCell(text("dlg.main-menu-panel.home-games-tournaments.show-only-registering"),
                       f->showReg, cell);
         },
         [this, f](int) {
             // The same test as in the wrapper above, written out because this row flips a flag in
             // place and does not open a page.
             if (!m_rowActionsEnabled) {
                 if (m_list->listWindow() && m_list->listWindow()->isCreated())
                     m_list->clearSelectionNow();
                 return;
             }
             switchFlag(*f, f->showReg, kTournamentFilterChanged);
         }});
}

void IMainMenuPanel::buildTablesGameTypeItems() {
    std::vector<std::int32_t> letters;
    gameTypes(letters);
    // One more round than there are letters: index 0 is the row for all games and index i stands
    // for letter i - 1.
    for (std::size_t i = 0; i <= letters.size(); ++i) {
        const std::int32_t g = i == 0 ? 0 : letters[i - 1];
        m_items.push_back(
            {[this, g](int, bool, scl::CTouchedListViewCellData& cell) {
                 // The template supplies the single current type. A letter is ticked if it is that
                 // type or is in the filter's set, and the row for all games is ticked only if
                 // neither names anything.
                 CTableInfo tmpl;
                 makeTableTemplateFromFilter(tmpl);
                 const TTFilterTables& filter = tablesFilter();
                 const bool ticked = g == 0 ? tmpl.GT == 0 && filter.gameTypes.empty()
                                            : tmpl.GT == g || filter.gameTypes.count(g) != 0;
                 checkCell(g == 0 ? text("dlg.mainlobby.btn-gt-all") : gameTypeName(g), ticked,
                           cell);
             },
             [this, g](int) {
                 // The set moves between the three tables filters through a loose copy.
                 TTFilterTables loose("", false, '_', false);
                 // The choice has to be copied before the loop, which empties the set of each
                 // filter in the list.
                 loose.gameTypes = tablesFilter().gameTypes;
                 for (TTFilterTables* filter : utils::tablesFilterList()) {
                     // Filters that hold no game types are skipped, so they are not saved without
                     // need.
                     if (filter->gameTypes.empty())
                         continue;
                     filter->gameTypes.clear();
                     filter->active = filter->isActive();
                     filter->save();
                 }
                 // The clicked row is applied to the copy: all empties it, a letter in it goes,
                 // and another letter joins it.
                 if (g == 0)
                     loose.gameTypes.clear();
                 else if (loose.gameTypes.count(g))
                     loose.gameTypes.erase(g);
                 else
                     loose.gameTypes.insert(g);
                 // Exactly one remaining letter becomes the current game type; none or several
                 // give 0. Starting from {H}, a click on 'O' gives {H, O} and type 0, and a click
                 // on 'H' then leaves {O} and type 'O'.
                 utils::currentTablesGameType() =
                     loose.gameTypes.size() == 1 ? *loose.gameTypes.begin() : 0;
                 utils::saveTablesGameType();
                 // Fetched again now that the type is stored, so the choice lands in the filter
                 // that is current after the change. The others stay empty from the loop.
                 TTFilterTables& current = tablesFilter();
                 current.gameTypes = loose.gameTypes;
                 current.active = current.isActive();
                 current.save();
                 // Both messages go out after the type and the filter are saved, so a receiver
                 // that reads them finds the new state.
                 postKind(kTablesGameTypeChanged);
                 postKind(kTablesFilterChanged);
                 clearSelection();
                 reloadList();
             }});
    }
}

void IMainMenuPanel::buildLimitItems(TTFilter& filter, bool tables) {
    TTFilter* f = &filter;
    // Without an any row the list is one shorter and the offset shifts it, so limitRow keeps its
    // meaning: the first visible row is then limitRow 1, the same as the second row of the longer
    // list.
    const int rows = hasAnyRow() ? 4 : 3;
    const int offset = hasAnyRow() ? 0 : 1;
    for (int i = 0; i < rows; ++i) {
        const int limitRow = i + offset;
        // A function rather than a value, so that painting and clicking use the game type of that
        // moment. The tables pages take the shared current type, the tournament pages the first
        // one in their filter, and 0 means none.
        const auto gameType = [f, tables] {
            if (tables)
                return std::max(utils::currentTablesGameType(), 0);
            return f->gameTypes.empty() ? 0 : *f->gameTypes.begin();
        };
        m_items.push_back(
            {[this, f, limitRow, gameType](int, bool, scl::CTouchedListViewCellData& cell) {
                 const std::int32_t pot = limitPotType(limitRow, gameType());
                 // Pot type 0 belongs to the any row, which is ticked exactly while no pot type is
                 // chosen.
                 const bool ticked = pot == 0 ? f->potTypes.empty() : f->potTypes.count(pot) != 0;
                 checkCell(limitName(limitRow, gameType()), ticked, cell);
             },
             [this, f, limitRow, gameType, tables](int) {
                 const std::int32_t pot = limitPotType(limitRow, gameType());
                 if (tables)
                     togglePotTypeFilter(pot);
                 else
                     toggleCriterion(*f, f->potTypes, pot, kTournamentFilterChanged);
             }});
    }
}

// One builder for three filters; the kind passed in decides which change message a click sends.
// Value 0 is the row for all stakes and is ticked while the set is empty.
void IMainMenuPanel::buildStakesClassItems(TTFilter& filter, std::int32_t kind) {
    TTFilter* f = &filter;
    for (std::int32_t value : kStakesClassOrder) {
        m_items.push_back(
            {[this, f, value](int, bool, scl::CTouchedListViewCellData& cell) {
                 const bool ticked =
                     value == 0 ? f->stakeTypes.empty() : f->stakeTypes.count(value) != 0;
                 checkCell(stakesClassName(value), ticked, cell);
             },
             [this, f, value, kind](int) { toggleCriterion(*f, f->stakeTypes, value, kind); }});
    }
}

// The seat counts offered follow the game type at the time the page is built. The value 0 in front
// stands for any and can share the list because applyToggle reads it the same way.
void IMainMenuPanel::buildMaxPlayersItems() {
    std::vector<std::uint32_t> seats;
    maxPlayersOptions(seats);
    if (hasAnyRow())
        seats.insert(seats.begin(), 0u);
    for (std::uint32_t value : seats) {
        m_items.push_back({[this, value](int, bool, scl::CTouchedListViewCellData& cell) {
                               const TTFilterTables& filter = tablesFilter();
                               const bool ticked = value == 0
                                                       ? filter.maxPlayersSet.empty()
                                                       : filter.maxPlayersSet.count(value) != 0;
                               checkCell(value == 0 ? text("common-string.any-value")
                                                    : CStringUtf8::fromUInt32(value),
                                         ticked, cell);
                           },
                           [this, value](int) { toggleMaxPlayersFilter(value); }});
    }
}

void IMainMenuPanel::buildSitAndGoPlayersItems() {
    const cdm::IDataModelBasics* model = m_links.basics;
    std::vector<std::uint32_t> values =
        model ? model->clientConfig().values().TournamentAllowedMaxPlayers
              : std::vector<std::uint32_t>{};
    // This page has its any row in each case, without asking hasAnyRow as the tables page does.
    // Without a data model it is the only row.
    values.insert(values.begin(), 0u);
    TTFilter* f = utils::TTFilterSitAngGoTournaments::instance();
    for (std::uint32_t value : values) {
        m_items.push_back({[this, f, value](int, bool, scl::CTouchedListViewCellData& cell) {
                               const bool ticked = value == 0 ? f->maxPlayersSet.empty()
                                                              : f->maxPlayersSet.count(value) != 0;
                               checkCell(value == 0 ? text("common-string.any-value")
                                                    : CStringUtf8::fromUInt32(value),
                                         ticked, cell);
                           },
                           [this, f, value](int) {
                               toggleCriterion(*f, f->maxPlayersSet, value,
                                               kTournamentFilterChanged);
                           }});
    }
}

void IMainMenuPanel::buildStakesItems() {
    const cdm::IDataModelBasics* model = m_links.basics;
    // The values are the small stakes from the configuration; the label adds the doubled one.
    std::vector<std::int64_t> stakes =
        model ? model->clientConfig().values().TableAllowedLowBets : std::vector<std::int64_t>{};
    if (hasAnyRow())
        stakes.insert(stakes.begin(), 0);
    for (std::int64_t stake : stakes) {
        m_items.push_back(
            {[this, stake](int, bool, scl::CTouchedListViewCellData& cell) {
                 // The template is made at paint time, so the format and the tick follow the
                 // current game and stake.
                 CTableInfo tmpl;
                 makeTableTemplateFromFilter(tmpl);
                 if (stake == 0) {
                     checkCell(text("common-string.any-value"), tmpl.smallBlind <= 0, cell);
                     return;
                 }
                 // The wording depends on the game: a cost per unit for the Chinese family, an
                 // ante text for ante-only tables and for 'K', and the usual pair of blinds for
                 // the rest. The amounts are passed in the same way to each, for a stake of 50
                 // these are 50 and 100.
                 const char* key =
                     isChinese(tmpl.GT) ? "common-string.table-stakes-chinese-fmt-ext"
                     : ((tmpl.tableFlags & table_flags::kAnteOnly) != 0 || tmpl.GT == 'K')
                         ? "common-string.table-stakes-ante-only-fmt"
                         : "common-string.table-stakes-fmt";
                 checkCell(
                     formatPlaceholders(text(key), {formatFunds(stake, tmpl.MT),
                                                    formatFunds(rec::satMul(2, stake), tmpl.MT)}),
                     tmpl.smallBlind == stake, cell);
             },
             [this, stake](int) {
                 const std::int64_t current = tablesFilter().baseStake;
                 // A stored stake of zero or less counts as any, so clicking any is then no
                 // change. Otherwise the numbers are compared: with 50 stored, a click on 50
                 // changes nothing and a click on any or 100 does.
                 const bool changed = current <= 0 ? stake != 0 : stake != current;
                 setStakeFilter(stake, changed);
             }});
    }
}

void IMainMenuPanel::buildBaseStakeItems() {
    for (std::size_t i = 0; i < m_stakeRows.size(); ++i) {
        // The lambdas keep a copy of the row, because rebuildStakeRows clears the vector and would
        // leave a reference or an index pointing at something else.
        const StakeRow entry = m_stakeRows[i];
        m_items.push_back(
            {[this, entry](int, bool, scl::CTouchedListViewCellData& cell) {
                 const TTFilterTables& filter = tablesFilter();
                 const std::int32_t g = utils::currentTablesGameType();
                 const CStringUtf8 stakes = formatPlaceholders(
                     text(isChinese(g) ? "common-string.table-stakes-chinese-fmt"
                                       : "common-string.table-stakes-fmt"),
                     {formatFunds(entry.stake, filter.moneyType),
                      formatFunds(rec::satMul(2, entry.stake), filter.moneyType)});
                 const CStringUtf8 players = CStringUtf8::fromUInt32(entry.players);
                 // A seat count of 0 marks the action row, whose text has two placeholders instead
                 // of three. The order of the arguments has to match the format string.
                 const CStringUtf8 label =
                     entry.seats != 0
                         ? formatPlaceholders(
                               text("dlg.cash-games-filters-panel.limits-number-of-seats-format"),
                               {stakes, CStringUtf8::fromUInt32(entry.seats), players})
                         : formatPlaceholders(
                               text("dlg.cash-games-filters-panel.limits-action-table-format"),
                               {stakes, players});
                 // Stake and seats must both fit. The action row has no seat count to look up, so
                 // it counts as fitting while the filter names no seats.
                 const bool seatsMatch = entry.seats == 0 ? filter.maxPlayersSet.empty()
                                                          : filter.maxPlayersSet.count(entry.seats);
                 checkCell(label, entry.stake == filter.baseStake && seatsMatch, cell);
             },
             [this, entry](int) {
                 clearSelection();
                 TTFilterTables& filter = tablesFilter();
                 bool changed = false;
                 // A different stake is a change by itself. With the same stake the seats decide,
                 // and an empty set is compared as 0: with stake 100 and seats {6}, a click on the
                 // action row of 100 compares 6 with 0 and goes on.
                 if (filter.baseStake != entry.stake) {
                     filter.baseStake = entry.stake;
                     changed = true;
                 } else {
                     const std::uint32_t first =
                         filter.maxPlayersSet.empty() ? 0 : *filter.maxPlayersSet.begin();
                     changed = first != entry.seats;
                 }
                 if (!changed)
                     return;
                 // The row sets stake and seats together. The set is replaced by the row's single
                 // seat count, or left empty for the action row, so choices made on the players
                 // page are dropped.
                 filter.maxPlayersSet.clear();
                 if (entry.seats != 0)
                     filter.maxPlayersSet.insert(entry.seats);
                 filterChanged(filter, kTablesFilterChanged);
             }});
    }
}

// The click passes on its row number and toggleGameTypeRow turns it back into a letter. The any
// row in front and the order of the letters here must therefore stay as that method expects them.
void IMainMenuPanel::buildGameTypeChoiceItems(TTFilter& filter) {
    TTFilter* f = &filter;
    std::vector<std::int32_t> letters;
    gameTypes(letters);
    for (std::size_t i = 0; i <= letters.size(); ++i) {
        const std::int32_t g = i == 0 ? 0 : letters[i - 1];
        m_items.push_back({[this, f, g](int, bool, scl::CTouchedListViewCellData& cell) {
                               const bool ticked =
                                   g == 0 ? f->gameTypes.empty() : f->gameTypes.count(g) != 0;
                               checkCell(g == 0 ? text("common-string.any-value") : gameTypeName(g),
                                         ticked, cell);
                           },
                           [this, f](int row) { toggleGameTypeRow(row, *f); }});
    }
}

void IMainMenuPanel::buildGroupActivityItems() {
    // Row 0 has a key of its own ending in "all"; rows 1 to 4 use their number as the ending. The
    // same number is what the filter stores.
    for (std::uint32_t r = 0; r < 5; ++r) {
        m_items.push_back({[this, r](int, bool, scl::CTouchedListViewCellData& cell) {
                               const CStringUtf8 key =
                                   r == 0 ? CStringUtf8("dlg.mainlobby.btn-group-activity-all")
                                          : "dlg.mainlobby.btn-group-activity-" +
                                                CStringUtf8::fromUInt32(r);
                               checkCell(text(key), tablesFilter().groupActivity == r, cell);
                           },
                           [this, r](int) {
                               clearSelection();
                               TTFilterTables& filter = tablesFilter();
                               // A single choice: a click on the ticked row does not switch it off
                               // and causes no save.
                               if (filter.groupActivity == r)
                                   return;
                               filter.groupActivity = r;
                               filterChanged(filter, kTablesFilterChanged);
                           }});
    }
}

void IMainMenuPanel::buildMoneyTypeItems(TTFilter* filter) {
    // A copy, so that the any row put in front does not end up in m_moneyTypes.
    std::vector<std::int32_t> values = m_moneyTypes;
    // The tournament pages, which pass a filter, have the any row in each case; the tables page
    // has it only when the panel asks for one.
    if (hasAnyRow() || filter)
        values.insert(values.begin(), '_');
    for (std::int32_t value : values) {
        m_items.push_back({[this, filter, value](int, bool, scl::CTouchedListViewCellData& cell) {
                               bool use = false;
                               std::int32_t type = '_';
                               if (filter) {
                                   use = filter->useMoneyType;
                                   type = filter->moneyType;
                               } else {
                                   CTableInfo tmpl;
                                   makeTableTemplateFromFilter(tmpl);
                                   type = tmpl.MT;
                                   // Without an any row the money type counts as in use whatever
                                   // the flag says. The stored type is then ticked, where the page
                                   // would otherwise show no tick at all.
                                   use = tablesFilter().useMoneyType || !hasAnyRow();
                               }
                               // The any row is ticked while the criterion is off, and a currency
                               // only while it is on and matches, so the two cannot be ticked
                               // together.
                               const bool ticked = value == '_' ? !use : use && type == value;
                               checkCell(value == '_' ? text("common-string.any-value")
                                                      : currencyFullName(value),
                                         ticked, cell);
                           },
                           [this, filter, value](int) {
                               if (filter)
                                   setMoneyTypeIn(*filter, value, kTournamentFilterChanged);
                               else
                                   setMoneyTypeFilter(value);
                           }});
    }
}

// The speeds come from the table settings for the tournament pages as well. Value 0 is the any row
// and is handled before the converter is asked for a name.
void IMainMenuPanel::buildSpeedItems(TTFilter& filter, bool tables) {
    TTFilter* f = &filter;
    const cdm::IDataModelBasics* model = m_links.basics;
    std::vector<std::uint32_t> speeds =
        model ? model->clientConfig().values().TableAllowedSpeeds : std::vector<std::uint32_t>{};
    // The sit-and-go and tournament pages always begin with the any row.
    if (!tables || hasAnyRow())
        speeds.insert(speeds.begin(), 0u);
    for (std::uint32_t value : speeds) {
        m_items.push_back(
            {[this, f, value](int, bool, scl::CTouchedListViewCellData& cell) {
                 const bool ticked =
                     value == 0 ? f->baseTimeouts.empty() : f->baseTimeouts.count(value) != 0;
                 checkCell(value == 0 ? text("common-string.any-value")
                                      : gameSpeedConverter().byValue(std::int32_t(value)).text,
                           ticked, cell);
             },
             [this, f, value, tables](int) {
                 // The tables page goes through the current tables filter and its message, the
                 // other two through the filter they were built with.
                 if (tables)
                     toggleSpeedFilter(value);
                 else
                     toggleCriterion(*f, f->baseTimeouts, value, kTournamentFilterChanged);
             }});
    }
}

void IMainMenuPanel::buildGameVariantItems() {
    // The variants depend on the current game type and are collected again each time the page is
    // built.
    m_variants = gameVariants();
    for (std::size_t i = 0; i < m_variants.size(); ++i) {
        const auto [g, pot] = m_variants[i];
        // The init captures make ordinary copies of the pair, since C++17 does not allow a
        // structured binding to be captured directly.
        m_items.push_back(
            {[this, g = g, pot = pot](int, bool, scl::CTouchedListViewCellData& cell) {
                 const CStringUtf8 key = "dlg.cash-games-filters-panel." +
                                         gameTypeConverter().byValue(g).key + "." +
                                         potTypeConverter().byValue(pot).key;
                 const TTFilterTables& filter = tablesFilter();
                 // With no pot type chosen the first one counts as 0, which matches the rows of
                 // the games listed without a limit.
                 const std::int32_t first = filter.potTypes.empty() ? 0 : *filter.potTypes.begin();
                 checkCell(text(key), utils::currentTablesGameType() == g && first == pot, cell);
             },
             [this, g = g, pot = pot](int) {
                 // Game type and pot type are compared separately, so that only what differs is
                 // saved and announced. Going from 'H' with 'U' to 'J' with 'U' saves the type
                 // alone and sends one message.
                 const bool typeChanged = utils::currentTablesGameType() != g;
                 if (typeChanged) {
                     utils::currentTablesGameType() = g;
                     utils::saveTablesGameType();
                 }
                 // Fetched after the game type is stored, so the pot type is compared with and
                 // written to the filter that is current then.
                 TTFilterTables& filter = tablesFilter();
                 const std::int32_t first = filter.potTypes.empty() ? 0 : *filter.potTypes.begin();
                 const bool potChanged = first != pot;
                 if (potChanged) {
                     // The variant fixes one pot type, so the set is replaced instead of toggled;
                     // a pot of 0 leaves it empty.
                     filter.potTypes.clear();
                     if (pot != 0)
                         filter.potTypes.insert(pot);
                     filter.active = filter.isActive();
                     filter.save();
                 }
                 // The messages wait until type and filter are both stored, so a receiver does not
                 // see the new game with the old limit.
                 if (typeChanged)
                     postKind(kTablesGameTypeChanged);
                 if (potChanged)
                     postKind(kTablesFilterChanged);
                 clearSelection();
                 reloadList();
             }});
    }
}

// --- Table template pages ----------------------------------------------------------------------

void IMainMenuPanel::buildDurationItems() {
    // On this and the following template pages a click does not write to the filter. It calls a
    // handler with the chosen value and whether it differs from the template, also when it does
    // not.
    std::vector<std::uint32_t> values;
    durationOptions(values);
    for (std::uint32_t value : values) {
        m_items.push_back({[this, value](int, bool, scl::CTouchedListViewCellData& cell) {
                               CTableInfo tmpl;
                               makeTableTemplateFromFilter(tmpl);
                               checkCell(formatDurationShort(value, menuDialog()),
                                         tmpl.playTimeLimit == value, cell);
                           },
                           [this, value](int) {
                               CTableInfo tmpl;
                               makeTableTemplateFromFilter(tmpl);
                               onTemplateDurationChosen(value, tmpl.playTimeLimit != value);
                           }});
    }
}

void IMainMenuPanel::buildBuyInItems(bool second) {
    const cdm::IDataModelBasics* model = m_links.basics;
    const std::vector<std::uint32_t> multiples =
        model ? model->clientConfig().values().TableAllowedBuyInsInBB
              : std::vector<std::uint32_t>{};
    // Picks the field the page is about, so that the tick and the change test cannot look at
    // different ones.
    const auto templateValue = [second](const CTableInfo& tmpl) {
        return second ? tmpl.maxBuyinAmount : tmpl.minBuyinAmount;
    };
    for (std::uint32_t multiple : multiples) {
        m_items.push_back(
            {[this, multiple, templateValue](int, bool, scl::CTouchedListViewCellData& cell) {
                 CTableInfo tmpl;
                 makeTableTemplateFromFilter(tmpl);
                 // The rows list multiples of the big blind while the template holds amounts, so
                 // the multiple is converted first. With a base stake of 50 the big blind is 100,
                 // and the row for 40 is ticked if the amount is 4000.
                 checkCell(menuDialog().getStringWithSignedNumber(
                               "dlg.main-menu-panel.home-games-cashgames.buy-in-bb", multiple),
                           rec::satMul(multiple, tmpl.bigBlind) == templateValue(tmpl), cell);
             },
             [this, multiple, templateValue, second](int) {
                 CTableInfo tmpl;
                 makeTableTemplateFromFilter(tmpl);
                 // Worked out again at the click, because the base stake may have changed since
                 // the rows were built. The handler receives the amount, not the multiple.
                 const std::int64_t amount = rec::satMul(multiple, tmpl.bigBlind);
                 const bool changed = amount != templateValue(tmpl);
                 if (second)
                     onTemplateBuyIn2Chosen(amount, changed);
                 else
                     onTemplateBuyIn1Chosen(amount, changed);
             }});
    }
}

void IMainMenuPanel::buildMixedGameItems() {
    const cdm::IDataModelBasics* model = m_links.basics;
    const std::vector<CMixedGameEntry> entries =
        model ? model->clientConfig().mixedGames().entries() : std::vector<CMixedGameEntry>{};
    // The number of rows in front of the entries, which the click needs to get from a row back to
    // an entry.
    const int first = hasAnyRow() ? 1 : 0;
    if (first == 1) {
        // No entry stands behind the any row: a click on it chooses nothing.
        m_items.push_back({[this](int, bool, scl::CTouchedListViewCellData& cell) {
                               CTableInfo tmpl;
                               makeTableTemplateFromFilter(tmpl);
                               checkCell(text("common-string.any-value"),
                                         tmpl.mixedGameTypeName.isEmpty(), cell);
                           },
                           [](int) {}});
    }
    for (const CMixedGameEntry& entry : entries) {
        // The name is copied out because the entries are a local list that is gone when the row is
        // painted.
        const CStringUtf8 name = entry.name;
        m_items.push_back(
            {[this, name](int, bool, scl::CTouchedListViewCellData& cell) {
                 CTableInfo tmpl;
                 makeTableTemplateFromFilter(tmpl);
                 checkCell(name, tmpl.mixedGameTypeName == name, cell);
             },
             [this, first](int row) {
                 // The entries as they are now: the list may have shrunk since.
                 const cdm::IDataModelBasics* now = m_links.basics;
                 if (!now)
                     return;
                 const std::vector<CMixedGameEntry> current =
                     now->clientConfig().mixedGames().entries();
                 // With an any row in front, row 3 stands for entry 2; without it, for entry 3. An
                 // index outside the present list is dropped without calling the handler.
                 const int index = row - first;
                 if (index < 0 || index >= static_cast<int>(current.size()))
                     return;
                 // The reference points into the list copied just above, which lives until the
                 // handler returns; it is good for the call but not for keeping.
                 const CMixedGameEntry& chosen = current[static_cast<std::size_t>(index)];
                 CTableInfo tmpl;
                 makeTableTemplateFromFilter(tmpl);
                 onTemplateMixedGameChosen(chosen, chosen.name != tmpl.mixedGameTypeName);
             }});
    }
}

void IMainMenuPanel::buildRunItTwiceItems() {
    for (const utils::CRunItTwiceMode& entry : utils::runItTwiceModes()) {
        // The texts of these modes come from the global strings instead of the menu dialog. Key
        // and mode are copied into the lambdas, so the rows do not depend on the entry they were
        // made from.
        const CStringUtf8 key = entry.key;
        const char mode = entry.mode;
        m_items.push_back({[this, key, mode](int, bool, scl::CTouchedListViewCellData& cell) {
                               CTableInfo tmpl;
                               makeTableTemplateFromFilter(tmpl);
                               checkCell(globalStrings().text(key), tmpl.runItTwiceMode == mode,
                                         cell);
                           },
                           [this, mode](int) {
                               CTableInfo tmpl;
                               makeTableTemplateFromFilter(tmpl);
                               onTemplateRunItTwiceChosen(mode, tmpl.runItTwiceMode != mode);
                           }});
    }
}

}  // namespace Zevaz::forms
