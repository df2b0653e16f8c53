/*
 * Builds the filter bars above the lobby's lists from tables of definitions: each names skin
 * paths, string keys, and functions that give a button its caption, open its popup or find a check
 * box's flag. One bar class turns a definition into controls, skipping those the skin lacks, and
 * shows the shared filter in them. A click on a button opens a popup that edits the filter
 * directly; when the popup unregisters, the bar saves the filter, calls onFilterChanged and
 * redraws its captions. Check boxes write, save and report at once. The filter pointer may be
 * null, and handlers then do nothing to it.
 */
#include "lobby/filterpanels/FilterBars.h"

#include <algorithm>

#include <QWidget>

#include "config/strings/GlobalStrings.h"
#include "controls/form/Activation.h"
#include "dialogs/layout/VLayout.h"
#include "lobby/filterpanels/CriterionPopups.h"
#include "lobby/filterpanels/CurrencyPanels.h"
#include "lobby/shared/ControlStyles.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// The notification kind after which a bar that follows currency changes rebuilds the text of its
// currencies button.
constexpr std::int32_t kCurrenciesUpdated = 78;

// --- Summaries -------------------------------------------------------------------------

const std::vector<CValueTextDef> kTableBlindsTexts = {{1, "dlg.table-blinds-panel.chk-ultra"},
                                                      {2, "dlg.table-blinds-panel.chk-high"},
                                                      {3, "dlg.table-blinds-panel.chk-medium"},
                                                      {4, "dlg.table-blinds-panel.chk-low"}};
const std::vector<CValueTextDef> kTableBuyInTexts = {{1, "dlg.table-buy-in-panel.chk-ultra"},
                                                     {2, "dlg.table-buy-in-panel.chk-high"},
                                                     {3, "dlg.table-buy-in-panel.chk-medium"},
                                                     {4, "dlg.table-buy-in-panel.chk-low"}};
// The keys are the values kept in the filter's state set, and case matters: 'D' is completed, 'd'
// is starting within a day.
const std::vector<CValueTextDef> kStateTexts = {
    {'D', "dlg.tournament-state-panel.chk-completed"},
    {'N', "dlg.tournament-state-panel.chk-sng"},
    {'R', "dlg.tournament-state-panel.chk-running"},
    {'d', "dlg.tournament-state-panel.chk-in-1-day"},
    {'h', "dlg.tournament-state-panel.chk-in-1-hour"},
    {'l', "dlg.tournament-state-panel.chk-late-registration"}};
const std::vector<CValueTextDef> kTournamentBuyInTexts = {
    {1, "dlg.tournament-buy-in-panel.chk-ultra"},
    {2, "dlg.tournament-buy-in-panel.chk-high"},
    {3, "dlg.tournament-buy-in-panel.chk-medium"},
    {4, "dlg.tournament-buy-in-panel.chk-low"},
    {5, "dlg.tournament-buy-in-panel.chk-freeroll"}};
const std::vector<CValueTextDef> kBuyInTypeTexts = {
    {1, "dlg.tournament-buy-in-type-panel.chk-freeze-out"},
    {2, "dlg.tournament-buy-in-type-panel.chk-rebuy"},
    {3, "dlg.tournament-buy-in-type-panel.chk-add-on"}};
// Unlike the tables above, this one describes a single value instead of a set, so 0 has a text of
// its own.
const std::vector<CValueTextDef> kSatelliteTexts = {
    {0, "dlg.tournament-satellite-panel.chk-include"},
    {1, "dlg.tournament-satellite-panel.chk-exclude"},
    {2, "dlg.tournament-satellite-panel.chk-only"}};

// The button key around the summary of a set; without a set the key around nothing.
template <class Set>
CStringUtf8 setCaption(const CFilterBarBase& bar, const char* buttonKey, const Set* set,
                       const char* emptyKey, const std::vector<CValueTextDef>& texts) {
    // With no set the summary stays empty, yet the button's own key is still formatted, so the
    // button keeps its wording. An existing but empty set is left to summaryOf, which is given
    // emptyKey for it.
    CStringUtf8 summary;
    if (set)
        summary = summaryOf(
            *set, emptyKey, [&](std::int64_t value) { return valueText(texts, value, bar); }, bar);
    return formatKey(bar, buttonKey, summary);
}

CStringUtf8 playersCaption(const CFilterBarBase& bar) {
    // Reads maxPlayersSet from the filter base, so the tables bars and the sit-and-go bar can
    // share it. The counts are shown as plain digits and need no text table.
    CStringUtf8 summary;
    if (bar.filter)
        summary = summaryOf(
            bar.filter->maxPlayersSet, "dlg.table-size-panel.chk-any",
            [](std::int64_t count) { return CStringUtf8::fromInt32(static_cast<int>(count)); },
            bar);
    return formatKey(bar, "dlg.tables-filter-panel.btn-players", summary);
}

CStringUtf8 tableBlindsCaption(const CFilterBarBase& bar) {
    return setCaption(bar, "dlg.tables-filter-panel.btn-blinds",
                      bar.filter ? &bar.filter->stakeTypes : nullptr,
                      "dlg.table-blinds-panel.chk-all", kTableBlindsTexts);
}
CStringUtf8 minBuyInCaption(const CFilterBarBase& bar, const char* key) {
    // The ordinary and the Chinese bar differ in the button's key alone. If the bar's filter is
    // not a tables filter, the null pointer leads to an empty summary.
    const utils::TTFilterTables* tables = bar.tablesFilter();
    return setCaption(bar, key, tables ? &tables->minBuyInTypes : nullptr,
                      "dlg.table-buy-in-panel.chk-all", kTableBuyInTexts);
}
CStringUtf8 tableBuyInCaption(const CFilterBarBase& bar) {
    return minBuyInCaption(bar, "dlg.tables-filter-panel.btn-buy-in");
}
CStringUtf8 chineseBuyInCaption(const CFilterBarBase& bar) {
    return minBuyInCaption(bar, "dlg.chinese-tables-filter-panel.btn-buy-in");
}
CStringUtf8 gameTypeCaption(const CFilterBarBase& bar) {
    // Hands over the filter base, which lets the rapid tables bar and both tournament bars use the
    // same caption function.
    return gameTypesSummary(bar.filter, bar);
}
CStringUtf8 stateCaption(const CFilterBarBase& bar) {
    const utils::TTFilterTournaments* t = bar.tournamentsFilter();
    return setCaption(bar, "dlg.tournaments-filter-panel.btn-state",
                      t ? &t->tournamentStatesEx : nullptr, "dlg.tournament-state-panel.chk-all",
                      kStateTexts);
}
CStringUtf8 tournamentBuyInCaption(const CFilterBarBase& bar) {
    const utils::TTFilterTournaments* t = bar.tournamentsFilter();
    return setCaption(bar, "dlg.tournaments-filter-panel.btn-buy-in", t ? &t->stakeTypes : nullptr,
                      "dlg.tournament-buy-in-panel.chk-all", kTournamentBuyInTexts);
}
CStringUtf8 buyInTypeCaption(const CFilterBarBase& bar) {
    const utils::TTFilterTournaments* t = bar.tournamentsFilter();
    return setCaption(bar, "dlg.tournaments-filter-panel.btn-buy-in-type",
                      t ? &t->buyInTypes : nullptr, "dlg.tournament-buy-in-type-panel.chk-all",
                      kBuyInTypeTexts);
}
CStringUtf8 satelliteCaption(const CFilterBarBase& bar) {
    const utils::TTFilterTournaments* t = bar.tournamentsFilter();
    // The satellite criterion holds one value, so its text is looked up directly; 0 shows the
    // "include" text instead of an "all" entry.
    return formatKey(bar, "dlg.tournaments-filter-panel.btn-satellite",
                     t ? valueText(kSatelliteTexts, t->satelliteType, bar) : CStringUtf8());
}

// --- Popups ----------------------------------------------------------------------------

template <class Popup>
gui::IZevazPanel* tablesPopup(CFilterBarBase& bar, const CStringUtf8& caption) {
    // The new popup has no owner but the caller yet: openPopup either hands it to createPanel or
    // deletes it. The bar is passed as the popup's holder, which is how its closing gets back to
    // unregisterZevazDialog. Being a template, each instance can stand in a button definition as a
    // plain function pointer.
    return new Popup(bar.dataModel(), bar.pump(), &bar, bar.tablesFilter(), caption);
}
template <class Popup>
gui::IZevazPanel* tournamentsPopup(CFilterBarBase& bar, const CStringUtf8& caption) {
    return new Popup(bar.dataModel(), bar.pump(), &bar, bar.tournamentsFilter(), caption);
}
gui::IZevazPanel* sitAndGoSizePopup(CFilterBarBase& bar, const CStringUtf8& caption) {
    // The size popup needs the sit-and-go filter type; for any other filter the cast yields null
    // and the popup is built with that.
    return new CSitAndGoTableSizeFilterPanel(
        bar.dataModel(), bar.pump(), &bar,
        dynamic_cast<utils::TTFilterSitAngGoTournaments*>(bar.filter), caption);
}
gui::IZevazPanel* tournamentGameTypePopup(CFilterBarBase& bar, const CStringUtf8& caption) {
    // The popup class takes a tournaments filter and a tables filter. This function fills the
    // first and tableGameTypePopup the second, with null for the other.
    return new CGameTypeFilterPanel(bar.dataModel(), bar.pump(), &bar, bar.tournamentsFilter(),
                                    nullptr, caption);
}
gui::IZevazPanel* tableGameTypePopup(CFilterBarBase& bar, const CStringUtf8& caption) {
    return new CGameTypeFilterPanel(bar.dataModel(), bar.pump(), &bar, nullptr, bar.tablesFilter(),
                                    caption);
}

// --- Hide boxes ------------------------------------------------------------------------

bool* hideEmptyFlag(utils::TTFilter& filter) {
    // Returns the address of the flag inside the filter, so that one function serves both showing
    // and writing it. Null means this filter has no such flag, and refreshFromFilter and
    // onCheckBoxClicked test for that.
    auto* tables = dynamic_cast<utils::TTFilterTables*>(&filter);
    return tables ? &tables->hideEmpty : nullptr;
}
bool* hideFullFlag(utils::TTFilter& filter) {
    auto* tables = dynamic_cast<utils::TTFilterTables*>(&filter);
    return tables ? &tables->hideFull : nullptr;
}
bool* hidePlayMoneyFlag(utils::TTFilter& filter) {
    // This flag belongs to the filter base, so every kind of filter has it and the result is not
    // null.
    return &filter.hidePlayMoney;
}

// The boolean decides what happens without a translation: true gives the box an empty caption,
// false passes the key to getString regardless. createControls reads it as onlyTranslated.
const CBarCheckDef kHideEmptyCheck{
    "/chk_hide_empty_tables", "dlg.tables-filter-panel.chk-hide-empty-tables", true, hideEmptyFlag};
const CBarCheckDef kHideFullCheck{
    "/chk_hide_full_tables", "dlg.tables-filter-panel.chk-hide-full-tables", true, hideFullFlag};
const CBarCheckDef kHidePlayMoneyCheck{"/chk_hide_play_money_tables",
                                       "dlg.tournaments-view-filter.chk-hide-play-money", false,
                                       hidePlayMoneyFlag};

const CBarLabelDef kBuyInLabel{"/lbl_buy_in", "dlg.tables-filter-panel.lbl-buy-in"};
const CBarLabelDef kPlayersLabel{"/lbl_players", "dlg.tables-filter-panel.lbl-players"};
const CBarLabelDef kHideEmptyLabel{"/lbl_hide_empty_tables",
                                   "dlg.tables-filter-panel.lbl-hide-empty-tables"};
const CBarLabelDef kHideFullLabel{"/lbl_hide_full_tables",
                                  "dlg.tables-filter-panel.lbl-hide-full-tables"};
const CBarLabelDef kGameTypeLabel{"/lbl_game_type", "dlg.tournaments-filter-panel.lbl-game-type"};
const CBarLabelDef kStateLabel{"/lbl_state", "dlg.tournaments-filter-panel.lbl-state"};

// A button definition joins its skin path, the function for its caption and the function that
// makes its popup. The caption is also handed to the popup.
const CBarButtonDef kTableBlindsButton{"/btn_blinds", tableBlindsCaption,
                                       tablesPopup<CTableBlindsFilterPanel>};
const CBarButtonDef kTableBuyInButton{"/btn_buy_in", tableBuyInCaption,
                                      tablesPopup<CTableBuyInFilterPanel>};
const CBarButtonDef kTablePlayersButton{"/btn_players", playersCaption,
                                        tablesPopup<CTableSizeFilterPanel>};
const CBarButtonDef kStateButton{"/btn_state", stateCaption,
                                 tournamentsPopup<CTournamentStateFilterPanel>};
// Has the same path as the table buy-in button. Lookups go by path, so one bar must not list both;
// the definitions below keep to that.
const CBarButtonDef kTournamentBuyInButton{"/btn_buy_in", tournamentBuyInCaption,
                                           tournamentsPopup<CTournamentBuyInFilterPanel>};
const CBarButtonDef kTournamentGameTypeButton{"/btn_game_type", gameTypeCaption,
                                              tournamentGameTypePopup};

}  // namespace

// --- The bars' definitions -------------------------------------------------------------------

const CFilterBarDef& tablesBarDef() {
    // The static object makes the returned reference valid for the rest of the run. The number
    // after the buttons is the list kind for the currency popup, 0 and 1 for tables, 2 and 3 for
    // tournaments; the next value is the notification posted when a box is clicked, where 0 posts
    // none.
    static const CFilterBarDef def{"/tables_filter_panel",
                                   {kBuyInLabel, kPlayersLabel, kHideEmptyLabel, kHideFullLabel},
                                   {kHideEmptyCheck, kHideFullCheck, kHidePlayMoneyCheck},
                                   {kTableBlindsButton, kTableBuyInButton, kTablePlayersButton},
                                   0,
                                   kTablesFilterChanged,
                                   true,
                                   true,
                                   false};
    return def;
}

const CFilterBarDef& chineseTablesBarDef() {
    // Shares list kind 0 with the ordinary tables bar, but has a unit label, its own buy-in
    // wording and no notification on a box click.
    static const CFilterBarDef def{
        "/chinese_tables_filter_panel",
        {{"/lbl_unit", "dlg.tables-filter-panel.lbl-unit"},
         kPlayersLabel,
         kHideEmptyLabel,
         kHideFullLabel},
        {kHideEmptyCheck, kHideFullCheck, kHidePlayMoneyCheck},
        {kTableBlindsButton,
         {"/btn_buy_in", chineseBuyInCaption, tablesPopup<CTableBuyInFilterPanel>},
         kTablePlayersButton},
        0,
        0,
        false,
        false,
        false};
    return def;
}

const CFilterBarDef& rapidTablesBarDef() {
    // Offers a game type in place of the player count, bound to the tables filter, and has no box
    // for play money.
    static const CFilterBarDef def{"/rapid_tables_filter_panel",
                                   {kBuyInLabel, kHideEmptyLabel, kHideFullLabel, kGameTypeLabel},
                                   {kHideEmptyCheck, kHideFullCheck},
                                   {{"/btn_game_type", gameTypeCaption, tableGameTypePopup},
                                    kTableBlindsButton,
                                    kTableBuyInButton},
                                   1,
                                   0,
                                   false,
                                   false,
                                   false};
    return def;
}

const CFilterBarDef& tournamentsBarDef() {
    // The one definition with satellite and buy-in type buttons. CTournamentsFilterPanel uses it
    // and adds the name edit, which is not part of the definition.
    static const CFilterBarDef def{
        "/tournaments_filter_panel",
        {kStateLabel, kGameTypeLabel},
        {kHidePlayMoneyCheck},
        {kStateButton,
         kTournamentBuyInButton,
         {"/btn_buy_in_type", buyInTypeCaption, tournamentsPopup<CTournamentBuyInTypeFilterPanel>},
         {"/btn_satellite", satelliteCaption, tournamentsPopup<CTournamentSatelliteFilterPanel>},
         kTournamentGameTypeButton},
        2,
        kTournamentsFilterChanged,
        true,
        false,
        true};
    return def;
}

const CFilterBarDef& sitAndGoBarDef() {
    // Players are chosen through the sit-and-go popup, while the caption function is the one the
    // tables bars use.
    static const CFilterBarDef def{"/sit_and_go_tournaments_filter_panel",
                                   {kStateLabel, kGameTypeLabel, kPlayersLabel, kBuyInLabel},
                                   {kHidePlayMoneyCheck},
                                   {kStateButton,
                                    kTournamentGameTypeButton,
                                    kTournamentBuyInButton,
                                    {"/btn_players", playersCaption, sitAndGoSizePopup}},
                                   3,
                                   kTournamentsFilterChanged,
                                   true,
                                   false,
                                   true};
    return def;
}

// --- The bar ---------------------------------------------------------------------------------

CFilterBarBase::CFilterBarBase(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                               const CCurrencySources& currency, FilterChanged changed,
                               const CFilterBarDef& def)
    : IFilterPanel(std::move(changed)),
      CWidgetZevazPanel(dataModel, pump, nullptr, false),
      m_def(def),
      m_currency(currency),
      m_currenciesLabel(scl::IStatic::create(scl::IWindow::Widget)),
      m_currenciesButton(scl::IButton::create(scl::IWindow::Widget, this)) {
    setDeleteWhenFinished(false);
    // One control object is made per definition entry, in the same order, and the rest of the
    // class relies on equal indexes in m_def and these vectors. The objects have no window yet:
    // createControls makes it for those the skin has, which is why later code asks isCreated()
    // first.
    for (std::size_t i = 0; i < def.labels.size(); ++i)
        m_labels.push_back(scl::IStatic::create(scl::IWindow::Widget));
    for (std::size_t i = 0; i < def.checks.size(); ++i)
        m_checks.push_back(scl::ICheckBox::create(scl::IWindow::Widget, this));
    for (std::size_t i = 0; i < def.buttons.size(); ++i)
        m_buttons.push_back(scl::IButton::create(scl::IWindow::Widget, this));
}

CFilterBarBase::~CFilterBarBase() {
    // The popup has this bar as its holder and the currency row was created on it, so both go
    // while the bar's members still exist.
    deletePanel(m_popup);
    deletePanel(m_currencyPanel);
}

bool CFilterBarBase::exists(const CStringUtf8& path) const {
    return getResLoader().hasNode(nodePath(path));
}

bool CFilterBarBase::usesCurrencyButton() const {
    // The button form needs all three nodes: the popup's own layout, looked up by its full path,
    // and the label and button, looked up through nodePath for this bar. If one is missing,
    // createControls tries the row of buttons.
    return getResLoader().hasNode("/currency_filter_alternate_panel") &&
           exists("/lbl_currencies") && exists("/btn_currencies");
}

CCurrencyFilterPanel* CFilterBarBase::currencyPanel() const {
    return dynamic_cast<CCurrencyFilterPanel*>(m_currencyPanel.get());
}

scl::IButton* CFilterBarBase::barButton(const char* path) const {
    // A control whose window was not created counts as absent, so callers get null for a button
    // the skin leaves out as well as for an unknown path.
    for (std::size_t i = 0; i < m_def.buttons.size(); ++i)
        if (CStringUtf8(m_def.buttons[i].path) == path && m_buttons[i]->window().isCreated())
            return m_buttons[i].get();
    return nullptr;
}

scl::IButton* CFilterBarBase::currenciesButton() const {
    return m_currenciesButton->window().isCreated() ? m_currenciesButton.get() : nullptr;
}

scl::IStatic* CFilterBarBase::currenciesLabel() const {
    return m_currenciesLabel->window().isCreated() ? m_currenciesLabel.get() : nullptr;
}

scl::ICheckBox* CFilterBarBase::barCheckBox(const char* path) const {
    for (std::size_t i = 0; i < m_def.checks.size(); ++i)
        if (CStringUtf8(m_def.checks[i].path) == path && m_checks[i]->window().isCreated())
            return m_checks[i].get();
    return nullptr;
}

scl::IStatic* CFilterBarBase::barLabel(const char* path) const {
    for (std::size_t i = 0; i < m_def.labels.size(); ++i)
        if (CStringUtf8(m_def.labels[i].path) == path && m_labels[i]->window().isCreated())
            return m_labels[i].get();
    return nullptr;
}

CStringUtf8 CFilterBarBase::buttonSummary(const char* path) const {
    // Works from the definition and the current filter, so it gives a text even when the skin has
    // no such button. An unknown path gives an empty string.
    for (const CBarButtonDef& button : m_def.buttons)
        if (CStringUtf8(button.path) == path)
            return button.summary(*this);
    return {};
}

CStringUtf8 CFilterBarBase::currencyText() const {
    return currencySummary(filter, *this);
}

void CFilterBarBase::loadLayout() {
    // The filter is shown after the base has laid out the bar, because check marks and captions
    // can be set only on windows that exist.
    layOutOrClose([this] {
        CWidgetZevazPanel::loadLayout();
        refreshFromFilter();
    });
}

void CFilterBarBase::createControls() {
    CWidgetZevazPanel::createControls();
    // Clears the row left by an earlier layout, which may have used the other currency form or
    // another skin.
    deletePanel(m_currencyPanel);
    gui::CResLoader& loader = getResLoader();
    // The button with its popup takes precedence over the embedded row. With neither in the skin,
    // the bar has no currency criterion, and ownsCurrencyCriterion() says so.
    if (usesCurrencyButton()) {
        loader.createStatic(this, -1, nodePath("/lbl_currencies"), 0,
                            getString("dlg.tables-filter-panel.lbl-currencies"),
                            m_currenciesLabel.get());
        loader.createButton(this, -1, nodePath("/btn_currencies"), kLobbyButtonStyle, {},
                            m_currenciesButton.get());
    } else if (exists("/currency_filter_panel")) {
        const CStringUtf8 prefix = getLayoutPath();
        // The row gets the bar's layout path as its prefix and the bar's own callback, so a money
        // type clicked there is reported like a change made in the bar.
        m_currencyPanel = createPanel(
            this,
            [this, prefix]() -> gui::IZevazPanel* {
                return new CCurrencyFilterPanel(dataModel(), pump(), m_currency.currencies,
                                                onFilterChanged, prefix);
            },
            true, true);
        // createPanel may give nothing, so the result is tested before its window is shown.
        if (m_currencyPanel)
            m_currencyPanel->panelForm().formWindow()->show(true);
    }
    for (std::size_t i = 0; i < m_def.labels.size(); ++i)
        if (controlExists(m_def.labels[i].path, m_labels[i]->window()))
            loader.createStatic(this, -1, nodePath(m_def.labels[i].path), 0,
                                getString(m_def.labels[i].key), m_labels[i].get());
    for (std::size_t i = 0; i < m_def.checks.size(); ++i) {
        const CBarCheckDef& check = m_def.checks[i];
        if (!controlExists(check.path, m_checks[i]->window()))
            continue;
        // With the key missing, the hide-empty box gets an empty caption, as a skin may have a
        // separate label for it, while the play money box still asks getString.
        const bool translated = !check.onlyTranslated || hasString(check.key);
        loader.createCheckBox(this, -1, nodePath(check.path), 0,
                              translated ? getString(check.key) : CStringUtf8(), m_checks[i].get());
    }
    // The buttons start with empty text; refreshCaptions fills it in once the filter is known.
    for (std::size_t i = 0; i < m_def.buttons.size(); ++i)
        if (controlExists(m_def.buttons[i].path, m_buttons[i]->window()))
            loader.createButton(this, -1, nodePath(m_def.buttons[i].path), kLobbyButtonStyle, {},
                                m_buttons[i].get());
    // The hook for a derived bar's extra controls, such as the tournaments bar's name edit.
    createOwnControls();
    // An open popup was placed against the previous controls, so it does not outlive a new layout.
    deletePanel(m_popup);
}

void CFilterBarBase::refreshCaptions() {
    // Captions are computed afresh from the filter each time, with no stored copy that could go
    // stale.
    for (std::size_t i = 0; i < m_def.buttons.size(); ++i)
        if (m_buttons[i]->window().isCreated())
            m_buttons[i]->window().setText(m_def.buttons[i].summary(*this));
    if (m_currenciesButton->window().isCreated())
        m_currenciesButton->window().setText(currencyText());
}

void CFilterBarBase::refreshFromFilter() {
    // loadLayout can get here before a filter is set, and a filter can be set before the window
    // exists; in both cases there is nothing to show yet.
    if (!filter || !windowExists())
        return;
    for (std::size_t i = 0; i < m_def.checks.size(); ++i) {
        bool* flag = m_def.checks[i].flag(*filter);
        // A box is left as it is when the filter has no such flag or the skin has no such box.
        if (flag && m_checks[i]->window().isCreated())
            m_checks[i]->setChecked(*flag, false);
    }
    refreshCaptions();
    // Goes last because it may change the filter: a money type for which the row has no button
    // makes the row's first button the choice, just as a click would.
    if (CCurrencyFilterPanel* panel = currencyPanel()) {
        if (m_def.tournamentsCurrency)
            panel->setTournamentsFilter(filter);
        else
            panel->setTablesFilter(filter);
    }
}

void CFilterBarBase::refresh() {
    CWidgetZevazPanel::refresh();
    if (!m_currencyPanel || !windowExists())
        return;
    // The row has a window of its own that does not follow the bar by itself. Comparing first
    // avoids a show call when both already agree.
    scl::IWindow* window = m_currencyPanel->panelForm().formWindow();
    if (window->isCreated() && window->isVisible() != isVisible())
        window->show(isVisible());
}

bool CFilterBarBase::ownsCurrencyCriterion() const {
    // For the button form, a node in the skin is not enough: the button's window must have been
    // created.
    if (usesCurrencyButton())
        return m_currenciesButton->window().isCreated();
    return m_currencyPanel != nullptr;
}

void CFilterBarBase::onButtonClicked(scl::IButton* clicked) {
    if (!filter)
        return;
    // The popup is built before openPopup checks whether one is open. If so, the new one is thrown
    // away and the click just closes the old one.
    if (clicked == m_currenciesButton.get()) {
        openPopup(new CCurrencyFilterAlternatePanel(dataModel(), pump(), this, m_currency, filter,
                                                    currencyText(), m_def.currencyListKind),
                  clicked);
        return;
    }
    // The caption passed to the popup is computed at the click, so it matches the filter at that
    // moment.
    for (std::size_t i = 0; i < m_def.buttons.size(); ++i)
        if (m_buttons[i].get() == clicked)
            openPopup(m_def.buttons[i].popup(*this, m_def.buttons[i].summary(*this)), clicked);
}

void CFilterBarBase::openPopup(gui::IZevazPanel* newPopup, const scl::IButton* opener) {
    // Makes the buttons toggles: while a popup is open, a click on any of them closes it and opens
    // nothing, so changing from blinds to buy-in takes two clicks. Passing null uses the same path
    // just to close, as formActivated does. The unused new popup is deleted here because no one
    // else holds it.
    if (m_popup) {
        delete newPopup;
        if (auto* open = dynamic_cast<CCriterionPopupBase*>(m_popup.get()))
            open->closePanel(0);
        else
            m_popup->hidePanel(0);
        return;
    }
    if (!newPopup)
        return;
    // The popup floats over the lobby: it is placed in the top-level window when that is a
    // dialog of the client.
    scl::IWindow* top = topLevelWindow(true);
    auto* host =
        top ? dynamic_cast<gui::CWidgetZevazDialog*>(scl::IForm::fromWindow(top)) : nullptr;
    // Outside a client dialog the bar hosts the popup itself. The placement further down is then
    // skipped, and the popup stays where the skin puts it.
    if (!host) {
        host = this;
        top = this;
    }
    // From here the popup belongs to the panel machinery; the raw pointer is not used again in
    // this function.
    m_popup = host->createPanel(
        top, [newPopup] { return newPopup; }, true, true);
    if (!m_popup)
        return;
    // Placed from the skin like the window's own panels: below a menu bar.
    m_popup->adjustForMenuBar(top);
    // The lobby's layout moves its bar: the popup opens right below the bar wherever it is,
    // under the button that opened it (the skin's places serve one bar's buttons, not every
    // bar's) and within the bar's width, over the list it filters and clear of the column
    // beside it.
    QWidget* barWidget = qtWidget();
    QWidget* popupWidget = m_popup->panelForm().formWindow()->qtWidget();
    QWidget* parent = popupWidget ? popupWidget->parentWidget() : nullptr;
    if (top != this && barWidget && parent) {
        // All coordinates are mapped into the popup's parent, since the bar may be nested several
        // widgets deep.
        const QPoint below = barWidget->mapTo(parent, QPoint(0, barWidget->height()));
        scl::CPosition rect = m_popup->position();
        rect.y = below.y();
        QWidget* button = opener ? opener->window().qtWidget() : nullptr;
        if (button && button->isVisible()) {
            // Keeps the popup's right edge inside both the bar and the parent. Suppose the bar
            // ends at 700, the parent is 900 wide and the popup 300: the largest x is 400, so a
            // button at 500 gives x 400. The max with 0 covers a popup wider than the bar, as
            // std::clamp needs its upper bound not to be below the lower one.
            const int barRight = barWidget->mapTo(parent, QPoint(barWidget->width(), 0)).x();
            const int right = std::max(0, std::min(barRight, parent->width()) - rect.w);
            rect.x = std::clamp(button->mapTo(parent, QPoint(0, 0)).x(), 0, right);
        }
        gui::CVLayoutItem(m_popup->panelForm().formWindow(), false, false).setPosition(rect);
    }
    // Shown after it has been moved, so it does not appear first at the skin's position.
    m_popup->showPanel();
    // Above whatever the window placed after its bar (the banner beside the lists).
    if (popupWidget)
        popupWidget->raise();
}

void CFilterBarBase::unregisterZevazDialog(gui::IZevazDialog* dialog, const CStringUtf8& key,
                                           std::int32_t result) {
    // Both pointers are brought to the same base type before the comparison, because the dialog
    // and panel interfaces of one object can have different addresses.
    if (m_popup && dialog == static_cast<gui::IZevazDialog*>(
                                 dynamic_cast<gui::CWidgetZevazPanel*>(m_popup.get()))) {
        // Cleared before the callback runs: code called from there that opens a popup would
        // otherwise take the closing one for an open one.
        m_popup = nullptr;
        if (filter) {
            // The result code is not examined. The popup has already written its choice into the
            // filter, so each way of closing it saves and reports, even with nothing changed.
            storeFilter(*filter);
            if (onFilterChanged)
                onFilterChanged(filter);
            refreshCaptions();
        }
    }
    // The base class is told about every dialog, not just the popup.
    CZevazDialogsHolder::unregisterZevazDialog(dialog, key, result);
}

void CFilterBarBase::onCheckBoxClicked(scl::ICheckBox* box) {
    if (!filter)
        return;
    for (std::size_t i = 0; i < m_def.checks.size(); ++i) {
        if (m_checks[i].get() != box)
            continue;
        // Uses the same flag function as refreshFromFilter, so a box writes exactly the field it
        // shows.
        if (bool* flag = m_def.checks[i].flag(*filter))
            *flag = box->isChecked();
        storeFilter(*filter);
        if (onFilterChanged)
            onFilterChanged(filter);
        // Posted after the filter has been saved and the callback has run, so receivers find the
        // new state in place.
        if (m_def.checkNotification != 0)
            postFilterNotification(modelBasics(), m_def.checkNotification);
        return;
    }
}

void CFilterBarBase::onNotification(const cdm::CNotification* notification) {
    if (!notification)
        return;
    // Handling a notification can destroy this bar, for instance through a callback run while the
    // filter is shown again. The guard and isLiveDialog are asked after each such step, and no
    // member may be touched once they fail.
    const QPointer<QObject> guard = windowObject();
    if (m_def.followsFilterNotifications && notification->kind() == kTablesFilterChanged)
        refreshFromFilter();
    // New currency data affects just the caption here, so the filter is not shown again and the
    // check boxes keep their state.
    if (m_def.followsCurrencyNotifications && notification->kind() == kCurrenciesUpdated &&
        m_currenciesButton->window().isCreated())
        m_currenciesButton->window().setText(currencyText());
    if (guard.isNull() || !isLiveDialog(this))
        return;
    CWidgetZevazPanel::onNotification(notification);
    if (!guard.isNull() && isLiveDialog(this))
        refresh();
}

void CFilterBarBase::formActivated(bool active, bool reason) {
    // Losing activation alone does not close the popup; leftForAnotherWindow must confirm that the
    // user went elsewhere. Closing goes through openPopup, so the filter is saved as after a
    // click.
    if (!active && m_popup && scl::leftForAnotherWindow(*this))
        openPopup(nullptr);
    CWidgetZevazPanel::formActivated(active, reason);
}

void CFilterBarBase::onClose(int code) {
    // Both panels go before the base closes the window they depend on. The destructor repeats this
    // for a bar that is destroyed without being closed.
    deletePanel(m_popup);
    deletePanel(m_currencyPanel);
    CWidgetZevazPanel::onClose(code);
}

// --- Tournaments bar ---------------------------------------------------------------------------

CTournamentsFilterPanel::CTournamentsFilterPanel(cdm::CClientDataModel* dataModel,
                                                 cc::CNotificationPump* pump,
                                                 const CCurrencySources& currency,
                                                 FilterChanged changed)
    : CFilterBarBase(dataModel, pump, currency, std::move(changed), tournamentsBarDef()),
      m_nameEdit(scl::IEdit::create(scl::IWindow::Widget, this)) {}

CTournamentsFilterPanel::~CTournamentsFilterPanel() = default;

void CTournamentsFilterPanel::createOwnControls() {
    // The edit is optional in the skin. Without its node no window is created, and the bar has no
    // name filter.
    if (!controlExists("/edt_name_filter", m_nameEdit->window()))
        return;
    getResLoader().createEdit(this, kNameEditId, nodePath("/edt_name_filter"), 0, {},
                              m_nameEdit.get());
    m_nameEdit->setPlaceholderText(getString("dlg.mainlobby.edt-name-filter"));
    m_nameEdit->window().show(true);
    m_nameEdit->setMaxLength(64);
}

void CTournamentsFilterPanel::onEditTextChanged(scl::IEdit* edit) {
    // Typing without a filter is ignored, as is text from any other edit.
    if (!filter || edit != m_nameEdit.get())
        return;
    CStringUtf8 text;
    edit->window().getText(text);
    // Each change goes to the filter and the callback right away. Unlike a box click, it does not
    // call storeFilter or post a notification, so the typed name is not saved from here.
    if (auto* tournaments = tournamentsFilter())
        tournaments->tournamentNameText = text;
    if (onFilterChanged)
        onFilterChanged(filter);
}

}  // namespace Zevaz::forms
