/*
 * Runs the cash games area of the lobby: a container panel that shows table, player and country
 * counts and holds two forms for joining a game, one with detailed settings and one with a few
 * buttons. The container hands the chosen game group and money type to both forms, and either form
 * swaps which of them is visible through a callback. In the detailed form each choice feeds the
 * next: the group fills the game types, the game type and the known tables fill the stakes, and
 * the stake sets the buy-in range and default. Playing from either form needs a login, packs the
 * settings into a search template and sends it as a play-now request. Data model notifications
 * drive the refills and re-evaluate which buttons are enabled.
 */
#include "lobby/cashpanels/CashGamesPanels.h"

#include <algorithm>
#include <cstdio>

#include "app/manager/AppSession.h"
#include "app/manager/TableWindows.h"
#include "base/system/DateTime.h"
#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/lobby/SearchTemplates.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "lobby/shared/ControlStyles.h"
#include "lobby/shared/LayoutFailure.h"
#include "lobby/shared/ProductTitle.h"
#include "skins/loader/ResLoader.h"
#include "table/panels/money/AmountEdit.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Request kind handed to the pending request check, so that a tables list update is ignored while
// another list request is still waiting.
constexpr std::int32_t kTablesListRequest = 15;
constexpr const char* kSortBy = "seated4-bankroll";

CStringUtf8 decimal(std::int64_t value) {
    return CStringUtf8::fromInt64(value);
}

// "%0.13g" of a rule's number.
CStringUtf8 ruleNumber(double value) {
    // %g drops trailing zeros, so 2.0 becomes "2" and 0.5 stays "0.5". Thirteen significant digits
    // fit the 32 byte buffer even with a sign and an exponent.
    char text[32];
    std::snprintf(text, sizeof text, "%0.13g", value);
    return CStringUtf8(text);
}

// Only "%1" and "%2" are replaced; every other "%" sequence stays as it is.
CStringUtf8 replaceTwo(const CStringUtf8& format, const CStringUtf8& first,
                       const CStringUtf8& second) {
    const std::string source(format.c_str(), format.byteSize());
    std::string out;
    // The format is scanned once and inserted text is not scanned again, so a "%2" inside the
    // first value would stay literal. With "10" and "20", "%1 to %2 (5%)" becomes "10 to 20 (5%)".
    // A "%" at the very end is copied as it is, because the bound on i + 1 is tested before the
    // next character is read.
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source[i] == '%' && i + 1 < source.size() &&
            (source[i + 1] == '1' || source[i + 1] == '2')) {
            out += source[i + 1] == '1' ? first.c_str() : second.c_str();
            ++i;
        } else {
            out += source[i];
        }
    }
    return CStringUtf8(out.c_str());
}

// A play-now strategy for the data model's search template.
cdm::CTableSearch playNowSearch(std::int32_t moneyType, std::int64_t lowBet, std::int64_t buyIn,
                                std::int32_t potType, std::int32_t seats, std::int32_t minPlayers,
                                std::int32_t tables, std::int32_t multiplier,
                                std::vector<std::int32_t> gameTypes) {
    cdm::CTableSearch search;
    search.moneyType = static_cast<char>(moneyType);
    search.baseStake = lowBet;
    search.fixedBuyIn = buyIn;
    // A pot type of 0 and a seat count of 0 or less add nothing, which leaves the set empty
    // instead of holding a meaningless entry. The detailed form passes 0 seats when no stake is
    // selected, and the simple form passes -1.
    if (potType != 0)
        search.potTypes.insert(potType);
    if (seats > 0)
        search.allowedSeats.insert(seats);
    search.minPlayers = minPlayers;
    search.numberOfTables = tables;
    search.bbMultiplier = multiplier;
    search.gameTypes = std::move(gameTypes);
    search.sortBy = kSortBy;
    return search;
}

// isConfigured() is tested first, so the session is read only on a configured model.
bool loggedIn(const cdm::IDataModelBasics& model) {
    return model.isConfigured() && model.session().loggedIn;
}

// Play is possible: the application server is there, a player is logged in, no play-now
// request waits and a table may still open.
bool mayPlay(const CCashGamesParts& parts, const cdm::IDataModelBasics& model, std::int32_t room) {
    return parts.servers.isAppServerConnected() && loggedIn(model) &&
           !model.pendingRequests().isRequestPending(CCashGamesFullPanel::kPlayNowRequest, 0) &&
           room > 0;
}

// Can reach 0 or go negative when the limit is lowered or already used up, so callers compare with
// > 0 or clamp. A limit of 4 with 3 cash windows open gives 1.
std::int32_t tableRoom(const cc::CTableWindows& windows) {
    return windows.openTableLimit() - windows.countCashTableWindows();
}

}  // namespace

// ---- the full form ----

CCashGamesFullPanel::CCashGamesFullPanel(const CCashGamesParts& parts,
                                         std::function<void()> toggleSettings)
    : CWidgetZevazPanel(parts.model, parts.pump, nullptr, true),
      m_parts(parts),
      m_toggleSettings(std::move(toggleSettings)),
      m_stakesBox(scl::IComboBox::create(kind(), this)),
      m_gameTypeBox(scl::IComboBox::create(kind(), this)),
      m_buyInEdit(scl::IEdit::create(kind(), this)),
      m_minPlayersEdit(scl::IEdit::create(kind(), this)),
      m_tablesEdit(scl::IEdit::create(kind(), this)),
      m_limitsCaption(scl::IStatic::create(kind())),
      m_gameTypeCaption(scl::IStatic::create(kind())),
      m_buyInLeft(scl::IStatic::create(kind())),
      m_buyInRight(scl::IStatic::create(kind())),
      m_minPlayersLeft(scl::IStatic::create(kind())),
      m_minPlayersRight(scl::IStatic::create(kind())),
      m_tablesLeft(scl::IStatic::create(kind())),
      m_tablesRight(scl::IStatic::create(kind())) {
    // Buttons are created in id order without gaps, because button() turns an id into a vector
    // index by subtracting kPlayId. A new button id has to lie inside this range.
    for (int id = kPlayId; id <= kMoreTablesId; ++id)
        m_buttons.push_back(scl::IButton::create(kind(), this));
}

CCashGamesFullPanel::~CCashGamesFullPanel() = default;

scl::IButton& CCashGamesFullPanel::button(int id) {
    // at() throws for an id outside the created range instead of reading past the vector.
    return *m_buttons.at(static_cast<std::size_t>(id - kPlayId));
}

void CCashGamesFullPanel::loadLayout() {
    loadLayoutOrClose(*this, [this] { CWidgetZevazPanel::loadLayout(); });
    // A failed load can leave the panel without a window, and then there are no edits to fill.
    if (!isCreated())
        return;
    // Writes the starting values set by createControls() into the edits. The two refreshes after
    // it read those edits, so they have to come later.
    updateData(false);
    refreshMinPlayers();
    refreshTables();
}

void CCashGamesFullPanel::createControls() {
    CWidgetZevazPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    struct ButtonNode {
        int id;
        const char* node;
        const char* key;
    };
    static const ButtonNode kButtons[] = {
        {kPlayId, "/btn_play", "dlg.cash-games-full-panel.btn-play"},
        {kWatchId, "/btn_watch", "dlg.cash-games-full-panel.btn-watch"},
        {kHideSettingsId, "/btn_hide_settings", "dlg.cash-games-full-panel.btn-hide-settings"},
        {kFewerPlayersId, "/btn_decrement_min_number_of_players", nullptr},
        {kMorePlayersId, "/btn_increment_min_number_of_players", nullptr},
        {kFewerTablesId, "/btn_decrement_number_of_tables", nullptr},
        {kMoreTablesId, "/btn_increment_number_of_tables", nullptr},
    };
    // The four stepper buttons have no string key and get an empty caption.
    for (const ButtonNode& b : kButtons)
        loader.createButton(this, b.id, nodePath(b.node), kLobbyButtonStyle,
                            b.key ? getString(b.key) : CStringUtf8(), &button(b.id));
    loader.createComboBox(this, kStakesId, nodePath("/cmb_limits"), 0, m_stakesBox.get());
    loader.createComboBox(this, kGameTypeId, nodePath("/cmb_game_type"), 0, m_gameTypeBox.get());
    loader.createEdit(this, kBuyInId, nodePath("/ed_buy_in"), 0, {}, m_buyInEdit.get());
    loader.createEdit(this, kMinPlayersId, nodePath("/ed_min_number_of_players"), 0, {},
                      m_minPlayersEdit.get());
    loader.createEdit(this, kTablesId, nodePath("/ed_number_of_tables"), 0, {}, m_tablesEdit.get());
    struct StaticNode {
        const char* node;
        const char* key;
        scl::IStatic* label;
    };
    // Unlike the button table this one is not static, since it holds label pointers that belong to
    // this one panel. Labels without a key start empty: the limits caption is set by
    // setGameType(), the buy-in text by updateBuyInLimits() and the other two by showPlural().
    const StaticNode statics[] = {
        {"/st_limits", nullptr, m_limitsCaption.get()},
        {"/st_game_type", "dlg.cash-games-full-panel.st-game-type", m_gameTypeCaption.get()},
        {"/st_buy_in_left", "dlg.cash-games-full-panel.st-buy-in-left", m_buyInLeft.get()},
        {"/st_buy_in_right", nullptr, m_buyInRight.get()},
        {"/st_min_number_of_players_left",
         "dlg.cash-games-full-panel.st-min-number-of-players-left", m_minPlayersLeft.get()},
        {"/st_min_number_of_players_right", nullptr, m_minPlayersRight.get()},
        {"/st_number_of_tables_left", "dlg.cash-games-full-panel.st-number-of-tables-left",
         m_tablesLeft.get()},
        {"/st_number_of_tables_right", nullptr, m_tablesRight.get()},
    };
    for (const StaticNode& s : statics)
        loader.createStatic(this, -1, nodePath(s.node), 0, s.key ? getString(s.key) : CStringUtf8(),
                            s.label);
    setAmountValidator(*m_buyInEdit, 2);
    // The range 0 to 9 matches the bounds that stepMinPlayers() tests, so both have to change
    // together.
    m_minPlayersEdit->setIntValidator(true, amountEditLocale(), 0, 9);
    // Only a starting range: applyOpenTablesLimit() replaces it with one based on the room left
    // once a table window opens or closes.
    m_tablesEdit->setIntValidator(true, amountEditLocale(), 1, 4);
    // The fill methods do nothing while their combo box has no window, so a group chosen before
    // the panel was created takes effect here. With group 0 they still return at once.
    fillGameTypes();
    fillLimits();
    updateBuyInLimits();
    m_minPlayers = 0;
    m_tables = 1;
}

CStringUtf8 CCashGamesFullPanel::textOf(scl::IEdit& edit) const {
    CStringUtf8 text;
    // An edit without a window reads as empty, so callers treat it just like an edit in which
    // nothing was typed.
    if (edit.window().isCreated())
        edit.window().getText(text);
    return text;
}

void CCashGamesFullPanel::setEditText(scl::IEdit& edit, const CStringUtf8& text) {
    if (edit.window().isCreated())
        edit.window().setText(text);
}

void CCashGamesFullPanel::setGameType(std::int32_t group) {
    m_group = group;
    if (m_limitsCaption->window().isCreated())
        m_limitsCaption->window().setText(getString(isChineseFamily(group)
                                                        ? "dlg.cash-games-full-panel.st-units"
                                                        : "dlg.cash-games-full-panel.st-limits"));
    // Dropping the selection first keeps fillLimits() from carrying a stake of the previous group
    // over into the new list.
    if (m_stakesBox->comboWindow()->isCreated())
        m_stakesBox->setCurrentIndex(-1);
    // The order matters: fillLimits() reads the selected game type, and updateBuyInLimits() reads
    // both the game type and the stake.
    fillGameTypes();
    fillLimits();
    updateBuyInLimits();
    refresh();
}

void CCashGamesFullPanel::setMoneyType(std::int32_t moneyType) {
    m_moneyType = moneyType;
    // The money type filters the stakes, so they are rebuilt before the buy-in range is taken from
    // the selected one.
    fillLimits();
    updateBuyInLimits();
}

const CGameTypeItem* CCashGamesFullPanel::selectedGameType() const {
    if (!m_gameTypeBox->comboWindow()->isCreated())
        return nullptr;
    // The box index is also the index into m_gameTypes, because fillGameTypes() fills both in the
    // same order. An index of -1, meaning no selection, gives null. The pointer is good only until
    // m_gameTypes is assigned again.
    const int index = m_gameTypeBox->currentIndex();
    return index >= 0 && static_cast<std::size_t>(index) < m_gameTypes.size()
               ? &m_gameTypes[static_cast<std::size_t>(index)]
               : nullptr;
}

const CStakeEntry* CCashGamesFullPanel::selectedStake() const {
    if (!m_stakesBox->comboWindow()->isCreated())
        return nullptr;
    // Works like selectedGameType(), with m_stakes behind the box. The result points into
    // m_stakes, so it must not be used after fillLimits() has rebuilt that vector.
    const int index = m_stakesBox->currentIndex();
    return index >= 0 && static_cast<std::size_t>(index) < m_stakes.size()
               ? &m_stakes[static_cast<std::size_t>(index)]
               : nullptr;
}

void CCashGamesFullPanel::fillGameTypes() {
    if (m_group == 0 || !m_gameTypeBox->comboWindow()->isCreated())
        return;
    m_gameTypeBox->clear();
    m_gameTypes = groupGameTypeItems(m_group);
    // The string key is put together from the converter texts of the game type and the pot type,
    // joined by a dot, so each pair that groupGameTypeItems() returns needs its own string.
    for (const CGameTypeItem& item : m_gameTypes)
        m_gameTypeBox->addItem(getString(CStringUtf8("dlg.cash-games-full-panel.") +
                                         gameTypeConverter().byValue(item.gameType).text + "." +
                                         potTypeConverter().byValue(item.potType).text),
                               item.gameType);
}

std::pair<double, double> CCashGamesFullPanel::ruleOf(std::int64_t lowBet,
                                                      std::int32_t potType) const {
    const CMiniConfig& config = modelBasics()->clientConfig();
    // The Chinese family looks its rule up by the low bet alone. The other games use the pot type
    // and twice the low bet, which corresponds to the big blind used for tables in fillLimits(): a
    // low bet of 50 is looked up as 100.
    if (isChineseFamily(m_group))
        return config.chineseTableCashTable().configByName({}).findCashEntry(lowBet);
    return config.tableCashTable().configByName({}).findCashEntry(potType, 2 * lowBet);
}

void CCashGamesFullPanel::fillLimits() {
    if (m_group == 0 || !m_stakesBox->comboWindow()->isCreated())
        return;
    const CGameTypeItem* type = selectedGameType();
    // With no game type selected, both the tables lookup and the pot type filter work with 0.
    const std::int32_t gameType = type ? type->gameType : 0;
    const std::int32_t potType = type ? type->potType : 0;
    const std::vector<CTableInfo> tables = m_parts.tables.getTables(gameType);
    const CStakeEntry* selected = selectedStake();
    const bool hadSelection = selected != nullptr;
    // The selected entry is copied, not kept as a pointer, because assigning m_stakes below
    // destroys the element it points to.
    const CStakeEntry remembered = hadSelection ? *selected : CStakeEntry();
    m_stakesBox->clear();
    const CMiniConfig& config = modelBasics()->clientConfig();
    const bool chinese = isChineseFamily(m_group);
    const CTableCashTableConfig tableRules = config.tableCashTable();
    const CChineseTableCashTableConfig chineseRules = config.chineseTableCashTable();
    // The rule callback runs per table and picks the small blind for the Chinese family and the
    // pot type with the big blind otherwise. It captures the local rule objects by reference, so
    // it must not be kept beyond this call.
    m_stakes = stakeEntries(
        config.get(&CMiniConfigValues::TableAllowedLowBets), tables, m_moneyType, potType,
        [&](const CTableInfo& table) {
            return chinese ? chineseRules.configByName({}).findCashEntry(table.smallBlind)
                           : tableRules.configByName({}).findCashEntry(potType, table.bigBlind);
        });
    int reselect = -1;
    for (std::size_t i = 0; i < m_stakes.size(); ++i) {
        const CStakeEntry& stake = m_stakes[i];
        // The stake text shows the low bet and its double, so a low bet of 50 is formatted as the
        // pair 50 and 100.
        const CStringUtf8 stakeText =
            fillPlaceholders(getString(chinese ? "common-string.table-stakes-chinese-fmt"
                                               : "common-string.table-stakes-fmt"),
                             {formatFunds(stake.lowBet, -1, true, true, false),
                              formatFunds(2 * stake.lowBet, -1, true, true, false)});
        // Entries with a seat count use the format that names the seats. Entries with 0 seats use
        // the action table format, which has only the stakes and the player count.
        const CStringUtf8 text =
            stake.seats != 0
                ? fillPlaceholders(
                      getString("dlg.cash-games-full-panel.limits-number-of-seats-format"),
                      {stakeText, decimal(stake.seats), decimal(stake.players)})
                : fillPlaceholders(
                      getString("dlg.cash-games-full-panel.limits-action-table-format"),
                      {stakeText, decimal(stake.players)});
        m_stakesBox->addItem(text, stake.lowBet);
        // The player count is left out of the comparison since it changes from one tables list to
        // the next. A stake is recognised by its low bet and seats, so the user's choice survives
        // an update in which only the number of players moved.
        if (hadSelection && remembered.lowBet == stake.lowBet && remembered.seats == stake.seats)
            reselect = static_cast<int>(i);
    }
    // If the remembered stake is gone from the new list, no index is set here, and the code that
    // follows has to cope with selectedStake() returning null.
    if (reselect >= 0)
        m_stakesBox->setCurrentIndex(reselect);
}

void CCashGamesFullPanel::updateBuyInLimits() {
    if (m_group == 0)
        return;
    const CStakeEntry* stake = selectedStake();
    const std::int64_t lowBet = stake ? stake->lowBet : 0;
    const CGameTypeItem* type = selectedGameType();
    const bool chinese = isChineseFamily(m_group);
    // The second argument is the low bet for the Chinese family and its double otherwise, so a low
    // bet of 50 gives 50 or 100. The result carries minimum and maximum for the text shown here,
    // and minAmount and maxAmount, which checkBuyIn() compares with the typed amount.
    m_range = buyInRange(ruleOf(lowBet, type ? type->potType : 0), chinese ? lowBet : 2 * lowBet);
    const char* key =
        chinese ? "dlg.cash-games-full-panel.buy-in-chinese" : "dlg.cash-games-full-panel.buy-in";
    const CStringUtf8 minText = fillPlaceholders(getString(key), {ruleNumber(m_range.minimum)});
    // A negative maximum stands for no upper limit and is shown as words instead of a number.
    const CStringUtf8 maxText =
        m_range.maximum >= 0 ? fillPlaceholders(getString(key), {ruleNumber(m_range.maximum)})
                             : getString("dlg.cash-games-full-panel.buy-in-unlimited");
    if (m_buyInRight->window().isCreated())
        m_buyInRight->window().setText(
            replaceTwo(getString("dlg.cash-games-full-panel.st-buy-in-right"), minText, maxText));
    // A new range makes the old buy-in meaningless, so each full pass through this method replaces
    // what was typed with the default for the selected stake.
    setDefaultBuyIn();
}

void CCashGamesFullPanel::setDefaultBuyIn() {
    const CStakeEntry* stake = selectedStake();
    const std::int64_t lowBet = stake ? stake->lowBet : 0;
    setEditText(*m_buyInEdit,
                formatMoneyEditAmount(defaultBuyIn(isChineseFamily(m_group), lowBet), m_moneyType));
}

// Brings the typed buy-in into the current range by rewriting the edit. Returns true if the text
// was replaced and false if it was already acceptable. It relies on m_range, so
// updateBuyInLimits() has to have run for the current stake.
bool CCashGamesFullPanel::checkBuyIn() {
    const CStringUtf8 text = textOf(*m_buyInEdit);
    if (text.isEmpty()) {
        setDefaultBuyIn();
        return true;
    }
    // Unreadable text counts as nothing typed: it is raised to the minimum.
    const std::int64_t amount = typedBuyIn(text, m_moneyType).value_or(0);
    if (amount < m_range.minAmount) {
        setEditText(*m_buyInEdit, formatMoneyEditAmount(m_range.minAmount, m_moneyType));
        return true;
    }
    // Both sides are amounts in the same units: with a maxAmount of 5000, a typed amount of 6000
    // is rewritten as 5000, while exactly 5000 is kept.
    if (amount > m_range.maxAmount) {
        setEditText(*m_buyInEdit, formatMoneyEditAmount(m_range.maxAmount, m_moneyType));
        return true;
    }
    return false;
}

bool CCashGamesFullPanel::fillIfEmpty(scl::IEdit& edit, const char* value) {
    // True tells the caller that the edit was empty and now holds the default. The steppers use
    // this to end the click there.
    if (!textOf(edit).isEmpty())
        return false;
    setEditText(edit, value);
    // Only the two number edits come through here, so anything other than the minimum players edit
    // is taken to be the number of tables.
    if (&edit == m_minPlayersEdit.get())
        refreshMinPlayers();
    else
        refreshTables();
    return true;
}

bool CCashGamesFullPanel::checkMinPlayers() {
    return fillIfEmpty(*m_minPlayersEdit, "0");
}

bool CCashGamesFullPanel::checkNumberOfTables() {
    return fillIfEmpty(*m_tablesEdit, "1");
}

// Moves values between the members and the edits: false writes the members out, true reads the
// edits in. Reading stops at the first value that can't be parsed, reports that control and
// returns false, so callers must not go on with the members after a false result.
bool CCashGamesFullPanel::updateData(bool save) {
    if (!isCreated())
        return false;
    if (!save) {
        setEditText(*m_buyInEdit, CStringUtf8::fromDouble(m_buyIn));
        setEditText(*m_minPlayersEdit, decimal(m_minPlayers));
        setEditText(*m_tablesEdit, decimal(m_tables));
        return true;
    }
    if (m_buyInEdit->window().isCreated()) {
        const std::optional<double> units = parseEditNumber(textOf(*m_buyInEdit));
        if (!units) {
            reportBadValue(kBuyInId);
            return false;
        }
        m_buyIn = *units;
    }
    // The values are stored one after another. If the number of tables is unreadable, the buy-in
    // and the minimum players have already been updated.
    const std::pair<scl::IEdit*, std::int32_t*> numbers[] = {
        {m_minPlayersEdit.get(), &m_minPlayers}, {m_tablesEdit.get(), &m_tables}};
    for (const auto& [edit, value] : numbers) {
        if (!edit->window().isCreated())
            continue;
        try {
            *value = textOf(*edit).toInt32(10);
        } catch (const std::exception&) {
            reportBadValue(edit->window().controlId());
            return false;
        }
    }
    return true;
}

std::int32_t CCashGamesFullPanel::openTablesRoom() const {
    return tableRoom(m_parts.tableWindows);
}

// Gives no value both for an empty edit and for text that isn't a whole number, so that half-typed
// input never raises an error while the user is still typing. In updateData() the same text is
// reported as bad.
std::optional<std::int32_t> CCashGamesFullPanel::numberIn(scl::IEdit& edit) const {
    const CStringUtf8 text = textOf(edit);
    if (text.isEmpty())
        return std::nullopt;
    try {
        return text.toInt32(10);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void CCashGamesFullPanel::enableStepper(int downId, const CStepperState& state) {
    // Relies on the "more" id following its "fewer" id directly, as the two stepper pairs do.
    // Putting an id between them would enable the wrong button.
    button(downId).window().setEnabled(state.downEnabled);
    button(downId + 1).window().setEnabled(state.upEnabled);
}

void CCashGamesFullPanel::showPlural(scl::IStatic& label, const char* key, std::int64_t value) {
    if (label.window().isCreated())
        label.window().setText(
            getString(pluralEndingKey(key, globalStrings().currentQualifier(), value)));
}

// A stepper's buttons and the plural text beside its edit follow the edit's number.
void CCashGamesFullPanel::refreshMinPlayers() {
    // Without a readable number the buttons keep their last state, while the label falls back to
    // the form for 0.
    if (const std::optional<std::int32_t> value = numberIn(*m_minPlayersEdit))
        enableStepper(kFewerPlayersId, minPlayersStepper(*value));
    showPlural(*m_minPlayersRight, "dlg.cash-games-full-panel.st-min-number-of-players-right",
               numberIn(*m_minPlayersEdit).value_or(0));
}

void CCashGamesFullPanel::refreshTables() {
    // The room is asked for anew each time, since it changes with every table window that opens or
    // closes.
    if (const std::optional<std::int32_t> value = numberIn(*m_tablesEdit))
        enableStepper(kFewerTablesId, tablesStepper(*value, openTablesRoom()));
    showPlural(*m_tablesRight, "dlg.cash-games-full-panel.st-number-of-tables-right",
               numberIn(*m_tablesEdit).value_or(0));
}

void CCashGamesFullPanel::applyOpenTablesLimit() {
    refresh();
    const std::int32_t room = openTablesRoom();
    const std::int32_t lower = tablesLowerBound(room);
    // The upper end is never below the lower one, so the validator gets a proper range even when
    // no room is left.
    m_tablesEdit->setIntValidator(true, amountEditLocale(), lower, std::max(lower, room));
    // A number above the room is pulled down: with room for 2 more tables, a typed 4 becomes 2. An
    // empty or unreadable edit is left alone.
    if (const std::optional<std::int32_t> value = numberIn(*m_tablesEdit))
        setEditText(*m_tablesEdit, decimal(std::min(std::max(*value, lower), room)));
    refreshTables();
}

void CCashGamesFullPanel::stepMinPlayers(int step) {
    // The other two fields are repaired first, because updateData() below reads all three and
    // would fail on an empty one.
    checkBuyIn();
    checkNumberOfTables();
    // A click on an empty edit only fills in the default, so the first press shows 0 and the next
    // one starts counting.
    if (checkMinPlayers())
        return;
    // updateData() first brings m_minPlayers level with the edit, and only the edit is then
    // stepped. From 3, a press on "more" writes 4 while the member stays 3 until the next read. At
    // 0 or 9 the edit stays as it is.
    if (updateData(true) && (step < 0 ? m_minPlayers > 0 : m_minPlayers < 9))
        setEditText(*m_minPlayersEdit, decimal(m_minPlayers + step));
    refreshMinPlayers();
}

void CCashGamesFullPanel::stepTables(int step) {
    checkBuyIn();
    checkMinPlayers();
    if (checkNumberOfTables())
        return;
    const std::int32_t room = openTablesRoom();
    // The bounds follow the room left, not a fixed range: with 2 tables of room, "more" works at 1
    // and does nothing at 2.
    if (updateData(true) && (step < 0 ? m_tables > tablesLowerBound(room) : m_tables < room))
        setEditText(*m_tablesEdit, decimal(m_tables + step));
    refreshTables();
}

void CCashGamesFullPanel::onButtonClicked(scl::IButton* clicked) {
    if (!clicked)
        return;
    switch (clicked->window().controlId()) {
        case kPlayId:
            play();
            break;
        case kWatchId:
            infoBoxAsync(getString("dlg.cash-games-full-panel.coming-soon"), kProductTitle, {});
            break;
        case kHideSettingsId:
            if (m_toggleSettings)
                m_toggleSettings();
            break;
        case kFewerPlayersId:
        case kMorePlayersId:
            stepMinPlayers(clicked->window().controlId() == kFewerPlayersId ? -1 : 1);
            break;
        case kFewerTablesId:
        case kMoreTablesId:
            stepTables(clicked->window().controlId() == kFewerTablesId ? -1 : 1);
            break;
        default:
            break;
    }
}

void CCashGamesFullPanel::onComboSelChanged(scl::IComboBox* combo, int /*index*/) {
    // A new game type changes which stakes are offered, so the list is rebuilt before the buy-in
    // range is derived from it. A change of stake needs only the range.
    if (combo == m_gameTypeBox.get())
        fillLimits();
    if (combo == m_gameTypeBox.get() || combo == m_stakesBox.get())
        updateBuyInLimits();
}

void CCashGamesFullPanel::onEditTextChanged(scl::IEdit* edit) {
    // An empty edit is skipped so that clearing it to type another number doesn't change the label
    // or the buttons in between.
    if (edit == m_minPlayersEdit.get() && !textOf(*edit).isEmpty())
        refreshMinPlayers();
    else if (edit == m_tablesEdit.get() && !textOf(*edit).isEmpty())
        refreshTables();
}

void CCashGamesFullPanel::play() {
    const cdm::IDataModelBasics& model = *modelBasics();
    if (!loggedIn(model)) {
        if (m_parts.session.showLoginDialog(this))
            setHandler([this] { play(); });
        return;
    }
    // The results are ignored on purpose of the flow: these calls write corrected text into the
    // edits, and updateData() then reads the corrected values.
    checkBuyIn();
    checkMinPlayers();
    checkNumberOfTables();
    if (!updateData(true))
        return;
    const CGameTypeItem* type = selectedGameType();
    const CStakeEntry* stake = selectedStake();
    // The buy-in in minor units with the currency's own precision, rounded.
    const std::int64_t buyIn = typedBuyIn(textOf(*m_buyInEdit), m_moneyType).value_or(0);
    // With no stake or game type selected, zeros go out, and playNowSearch() then leaves the seats
    // and pot types open. The multiplier of 0 and the empty list of game types are what set this
    // search apart from the simple form's.
    const CStringUtf8 strategy = m_parts.requests.tableSearchTemplate(
        playNowSearch(m_moneyType, stake ? stake->lowBet : 0, buyIn, type ? type->potType : 0,
                      stake ? stake->seats : 0, m_minPlayers, m_tables, 0, {}));
    m_parts.requests.requestPlayNow(type ? type->gameType : 0, '_', strategy, true,
                                    m_parts.requester);
    // The new request counts in mayPlay() while it is pending, so refreshing now turns the play
    // button off until it is settled.
    refresh();
}

void CCashGamesFullPanel::refresh() {
    CWidgetZevazPanel::refresh();
    if (!isCreated())
        return;
    const cdm::IDataModelBasics& model = *modelBasics();
    const bool connected = m_parts.servers.isAppServerConnected();
    // The three buttons have different conditions: playing needs connection, login, no waiting
    // play-now request and room for a table, watching needs only the connection, and hiding the
    // settings needs only the login.
    button(kPlayId).window().setEnabled(mayPlay(m_parts, model, openTablesRoom()));
    button(kWatchId).window().setEnabled(connected);
    button(kHideSettingsId).window().setEnabled(loggedIn(model));
}

void CCashGamesFullPanel::onNotification(const cdm::CNotification* notification) {
    switch (notification->kind()) {
        case cdm::ntReady:
            fillLimits();
            updateBuyInLimits();
            break;
        case kTableWindowOpened:
        case kTableWindowClosed:
            applyOpenTablesLimit();
            break;
        case cdm::ntTablesListUpdated:
            // While a list request is still waiting, the stakes are not rebuilt. This avoids
            // refilling the box, and resetting the buy-in, for a list that is about to be
            // replaced.
            if (!modelBasics()->pendingRequests().isRequestPending(kTablesListRequest, 0)) {
                fillLimits();
                updateBuyInLimits();
            }
            break;
        default:
            break;
    }
    // Handling a notification can end the panel, so it is checked before the base class is called
    // and again before the refresh, which touches members.
    if (!isLiveDialog(this))
        return;
    CWidgetZevazPanel::onNotification(notification);
    if (isLiveDialog(this) && isCreated())
        refresh();
}

// ---- the simple form ----

CCashGamesSimplePanel::CCashGamesSimplePanel(const CCashGamesParts& parts,
                                             std::function<void()> toggleSettings)
    : CWidgetZevazPanel(parts.model, parts.pump, nullptr, true),
      m_parts(parts),
      m_toggleSettings(std::move(toggleSettings)),
      m_play(scl::IButton::create(kind(), this)),
      m_watch(scl::IButton::create(kind(), this)),
      m_showSettings(scl::IButton::create(kind(), this)) {}

CCashGamesSimplePanel::~CCashGamesSimplePanel() = default;

scl::IButton& CCashGamesSimplePanel::button(int id) {
    // Any id other than play and watch yields the show settings button.
    return id == kPlayId ? *m_play : id == kWatchId ? *m_watch : *m_showSettings;
}

void CCashGamesSimplePanel::loadLayout() {
    loadLayoutOrClose(*this, [this] { CWidgetZevazPanel::loadLayout(); });
}

void CCashGamesSimplePanel::createControls() {
    CWidgetZevazPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    loader.createButton(this, kPlayId, nodePath("/btn_play"), kLobbyButtonStyle,
                        getString("dlg.cash-games-simple-panel.btn-play"), m_play.get());
    loader.createButton(this, kWatchId, nodePath("/btn_watch"), kLobbyButtonStyle,
                        getString("dlg.cash-games-simple-panel.btn-watch"), m_watch.get());
    loader.createButton(this, kShowSettingsId, nodePath("/btn_show_settings"), kLobbyButtonStyle,
                        getString("dlg.cash-games-simple-panel.btn-show-settings"),
                        m_showSettings.get());
}

void CCashGamesSimplePanel::setGameType(std::int32_t group) {
    m_group = group;
    refresh();
}

void CCashGamesSimplePanel::refresh() {
    CWidgetZevazPanel::refresh();
    if (!isCreated())
        return;
    const cdm::IDataModelBasics& model = *modelBasics();
    // Uses the same test as the full form, so both play buttons are enabled under the same
    // conditions whichever form is visible.
    m_play->window().setEnabled(mayPlay(m_parts, model, tableRoom(m_parts.tableWindows)));
    m_watch->window().setEnabled(m_parts.servers.isAppServerConnected());
    m_showSettings->window().setEnabled(loggedIn(model));
}

void CCashGamesSimplePanel::onButtonClicked(scl::IButton* clicked) {
    if (clicked == m_play.get())
        play();
    else if (clicked == m_watch.get())
        infoBoxAsync(getString("dlg.cash-games-simple-panel.coming-soon"), kProductTitle, {});
    else if (clicked == m_showSettings.get() && m_toggleSettings)
        m_toggleSettings();
}

void CCashGamesSimplePanel::play() {
    const cdm::IDataModelBasics& model = *modelBasics();
    if (!loggedIn(model)) {
        if (m_parts.session.showLoginDialog(this))
            setHandler([this] { play(); });
        return;
    }
    const std::vector<std::int32_t> gameTypes = groupGameTypes(m_group);
    // The simple form leaves the choice open: low bet and buy-in are 0, the seat count of -1 adds
    // no seat filter, and one table is asked for. The multiplier is 100 for the Chinese family and
    // 40 for other groups, and the group's game types travel in the template.
    const CStringUtf8 strategy = m_parts.requests.tableSearchTemplate(
        playNowSearch(m_moneyType, 0, 0, groupPotType(m_group), -1, -1, 1,
                      isChineseFamily(m_group) ? 100 : 40, gameTypes));
    // Starts at 1, so the first game type gets no list request here. With one game type or none,
    // the loop doesn't run.
    for (std::size_t i = 1; i < gameTypes.size(); ++i)
        m_parts.requests.requestTablesList(gameTypes[i], true, this);
    m_parts.requests.requestPlayNow(m_group, '_', strategy, true, m_parts.requester);
    refresh();
}

void CCashGamesSimplePanel::onNotification(const cdm::CNotification* notification) {
    // The window notifications change the room for tables, which decides whether the play button
    // is enabled.
    if (notification->kind() == CCashGamesFullPanel::kTableWindowOpened ||
        notification->kind() == CCashGamesFullPanel::kTableWindowClosed)
        refresh();
    if (!isLiveDialog(this))
        return;
    CWidgetZevazPanel::onNotification(notification);
    if (isLiveDialog(this) && isCreated())
        refresh();
}

// ---- the area ----

std::int32_t statisticsGroup(std::int32_t kind) {
    // Translates the kind number in a statistics entry into the letter code used for game groups,
    // so the two can be compared directly: kind 2 gives 'O' and matches a panel whose group is
    // 'O'. Unknown kinds give 0.
    switch (kind) {
        case 1:
            return 'H';
        case 2:
            return 'O';
        case 3:
            return 'I';
        case 4:
            return 'S';
        default:
            return 0;
    }
}

CCashGamesMainPanel::CCashGamesMainPanel(const CCashGamesParts& parts)
    : CWidgetZevazPanel(parts.model, parts.pump, nullptr, true),
      m_statistics(scl::IStatic::create(kind())),
      m_tablesCaption(scl::IStatic::create(kind())),
      m_playersCaption(scl::IStatic::create(kind())),
      m_countriesCaption(scl::IStatic::create(kind())),
      m_tables(scl::IButton::create(kind(), this)),
      m_players(scl::IButton::create(kind(), this)),
      m_countries(scl::IButton::create(kind(), this)),
      m_full(std::make_unique<CCashGamesFullPanel>(parts, [this] { toggleSettings(); })),
      m_simple(std::make_unique<CCashGamesSimplePanel>(parts, [this] { toggleSettings(); })) {
    // Both forms are owned by unique_ptr members, so they must not delete themselves when they
    // finish. Otherwise they would be destroyed twice.
    m_full->setDeleteWhenFinished(false);
    m_simple->setDeleteWhenFinished(false);
}

CCashGamesMainPanel::~CCashGamesMainPanel() = default;

void CCashGamesMainPanel::loadLayout() {
    loadLayoutOrClose(*this, [this] { CWidgetZevazPanel::loadLayout(); });
}

void CCashGamesMainPanel::createControls() {
    CWidgetZevazPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    loader.createStatic(this, -1, nodePath("/st_statistics"), 0,
                        getString("dlg.cash-games-main-panel.st-statistics"), m_statistics.get());
    loader.createStatic(this, -1, nodePath("/st_tables_caption"), 0,
                        getString("dlg.cash-games-main-panel.st-tables-caption"),
                        m_tablesCaption.get());
    loader.createStatic(this, -1, nodePath("/st_players_caption"), 0,
                        getString("dlg.cash-games-main-panel.st-players-caption"),
                        m_playersCaption.get());
    loader.createStatic(this, -1, nodePath("/st_countries_caption"), 0,
                        getString("dlg.cash-games-main-panel.st-countries-caption"),
                        m_countriesCaption.get());
    loader.createButton(this, -1, nodePath("/btn_tables"), 0, {}, m_tables.get());
    loader.createButton(this, -1, nodePath("/btn_players"), 0, {}, m_players.get());
    loader.createButton(this, -1, nodePath("/btn_countries"), 0, {}, m_countries.get());
    loader.createPanel(this, -1, 0, m_full.get());
    loader.createPanel(this, -1, 0, m_simple.get());
    // The full form starts hidden: the first swap gives it the simple form's visibility.
    m_full->show(false);
    m_simple->show(true);
}

void CCashGamesMainPanel::setGameType(std::int32_t group) {
    m_group = group;
    // Both forms get the group, not only the visible one, so that a swap shows a form that is
    // already up to date.
    m_full->setGameType(group);
    m_simple->setGameType(group);
    refreshStatistics();
}

void CCashGamesMainPanel::setMoneyType(std::int32_t moneyType) {
    m_moneyType = moneyType;
    m_full->setMoneyType(moneyType);
    m_simple->setMoneyType(moneyType);
    refreshStatistics();
}

void CCashGamesMainPanel::toggleSettings() {
    // The visibility is read once before anything changes, and both calls use that value. This
    // keeps exactly one form requested as visible: if the simple form was shown, the full one
    // appears and the simple one goes, and the other way round.
    const bool simpleShown = m_simple->isVisible();
    m_full->show(simpleShown);
    m_simple->show(!simpleShown);
}

void CCashGamesMainPanel::clearStatistics() {
    for (scl::IButton* b : {m_tables.get(), m_players.get(), m_countries.get()})
        if (b->window().isCreated())
            b->window().setText({});
}

void CCashGamesMainPanel::refreshStatistics() {
    if (!isCreated())
        return;
    const cdm::CLobbySessionStore& session = modelBasics()->session();
    // A zero receive time means no statistics have arrived, so the counts are blanked instead of
    // showing numbers that don't belong to this session.
    if (session.statsReceivedAt() == zeroDateTime()) {
        clearStatistics();
        return;
    }
    const CLobbyStatDetail* last = nullptr;
    // The details are held in a local vector because last points into it. Iterating over a
    // temporary and using the pointer afterwards would leave it dangling.
    const std::vector<CLobbyStatDetail> details = session.statDetails();
    // An entry has to match both the money type and the group. The loop doesn't stop at a match,
    // so the last matching entry wins.
    for (const CLobbyStatDetail& detail : details)
        if (detail.mt == m_moneyType && statisticsGroup(detail.dt) == m_group)
            last = &detail;
    if (!last)
        return;
    m_tables->window().setText(decimal(last->n_tables));
    m_players->window().setText(decimal(last->n_players));
    m_countries->window().setText(decimal(last->n_countries));
}

void CCashGamesMainPanel::onNotification(const cdm::CNotification* notification) {
    switch (notification->kind()) {
        case cdm::ntDisconnected:
            // Only losing the connection tagged "lobby" clears the counts. Other disconnects leave
            // them on screen.
            if (notification->tag() == "lobby")
                clearStatistics();
            break;
        case cdm::ntLobbyStateUpdated:
            refreshStatistics();
            break;
        case cdm::ntTablesListUpdated:
            // A tables list update refreshes the counts only when its integer parameter isn't 0.
            if (notification->intParam() != 0)
                refreshStatistics();
            break;
        default:
            break;
    }
    if (!isLiveDialog(this))
        return;
    CWidgetZevazPanel::onNotification(notification);
    if (isLiveDialog(this) && isCreated())
        refresh();
}

}  // namespace Zevaz::forms
