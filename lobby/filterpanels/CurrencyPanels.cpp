/*
 * Lets the user choose the one money type a filter lists, either from a row of buttons or from a
 * popup of check boxes. Both edit a filter they hold by pointer, writing its money type and
 * whether that restricts anything, then saving it. The button row tags each button with its money
 * type's letter, and selection, clicks and lookups all read that tag back. It also rebuilds itself
 * when a currency notification arrives. The popup offers just the money types found in the current
 * tables or tournaments, and closes on a choice.
 */
#include "lobby/filterpanels/CurrencyPanels.h"

#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::int32_t kCurrencyRowCurrenciesUpdated = 78;

// Keeps the low byte of the letter as a one-character text, so 82 becomes "R". Readers of the
// button tags go back through unsigned char, so a letter above 127 does not turn negative.
CStringUtf8 letterText(std::int32_t letter) {
    const char text[2] = {static_cast<char>(letter), 0};
    return CStringUtf8(text);
}

}  // namespace

CCurrencyFilterPanel::CCurrencyFilterPanel(cdm::CClientDataModel* dataModel,
                                           cc::CNotificationPump* pump,
                                           const cdm::CCurrenciesStore& currencies,
                                           IFilterPanel::FilterChanged onFilterChanged,
                                           CStringUtf8 layoutPrefix)
    : CWidgetZevazPanel(dataModel, pump, nullptr, true),
      m_currencies(currencies),
      m_onFilterChanged(std::move(onFilterChanged)),
      m_layoutPrefix(std::move(layoutPrefix)) {}

CCurrencyFilterPanel::~CCurrencyFilterPanel() = default;

CStringUtf8 CCurrencyFilterPanel::getLayoutPath() const {
    return m_layoutPrefix + "/currency_filter_panel";
}

void CCurrencyFilterPanel::loadLayout() {
    layOutOrClose([this] { CWidgetZevazPanel::loadLayout(); });
}

void CCurrencyFilterPanel::createControls() {
    CWidgetZevazPanel::createControls();
    buildButtons(false);
}

// Creates one button per money type that the skin has a node for, then restores the selection from
// the filters. On a rebuild the loader may be unscaled, so scaling is applied first and the guard
// undoes it on return.
void CCurrencyFilterPanel::buildButtons(bool rebuild) {
    gui::CResLoader& loader = getResLoader();
    gui::CScalingStateGuard guard(loader);  // puts back the loader's scaling, also on a throw
    if (rebuild && !loader.isScaled())
        applyScaling();
    // The group works with raw pointers to the buttons, so it is emptied before the buttons are
    // destroyed.
    m_group.clear();
    m_buttons.clear();
    for (std::int32_t letter : moneyTypeLetterSet()) {
        if (letter == 'T')
            continue;
        const CCurrencyInfo currency = m_currencies.getCurrencyInfo(letter);
        CStringUtf8 path;
        // The dedicated real money button needs the letter, the flag and the skin node together.
        // If one is missing, 'R' falls through to the generic currency node like other letters.
        if (letter == 'R' && currency.hasFlag(CCurrencyInfo::kRealMoney) &&
            loader.hasNode(nodePath("/btn_real_money"))) {
            path = "/btn_real_money";
        } else {
            if (letter == 'P')
                continue;
            const CStringUtf8 money = "/btn_currency/money[type=" + letterText(letter) + "]";
            if (!loader.hasNode(nodePath(money)))
                continue;
            path = money + "/btn-money";
        }
        // The store's name comes first and the skin's string fills in for an empty one. The '_'
        // entry gets the "all" caption whatever the store says.
        CStringUtf8 text = currency.name;
        const CStringUtf8 key = "dlg.tables-filter-panel.btn-currency-" + letterText(letter);
        if (text.isEmpty() && hasString(key))
            text = getString(key);
        if (letter == '_')
            text = getString("dlg.tables-view-filter.currency-filter-all");
        auto button = scl::IButton::create(scl::IWindow::Widget, this);
        // Ids count created buttons, not letters, so skipped money types leave no gaps: with two
        // buttons built, the next gets kFirstButtonId + 2. An id can therefore mean another
        // currency after a rebuild, while the tag stays tied to the letter.
        loader.createButton(this, kFirstButtonId + static_cast<int>(m_buttons.size()),
                            nodePath(path), 11, text, button.get());
        button->window().setControlTag(letterText(letter));
        scl::IButton* const list[] = {button.get(), nullptr};
        m_group.addButtons(list);
        m_buttons.push_back(std::move(button));
    }
    m_group.uncheckAll();
    if (m_tablesFilter)
        reselect(m_tablesFilter);
    if (m_tournamentsFilter)
        reselect(m_tournamentsFilter);
}

// Only moves the check mark and neither saves nor reports, so it can run in answer to a filter
// notification. Without a matching button the selection stays as it was.
void CCurrencyFilterPanel::reselect(const utils::TTFilter* filter) {
    if (!filter)
        return;
    for (int i = 0; i < m_group.size(); ++i) {
        const CStringUtf8 tag = m_group.buttonAt(i)->window().controlTag();
        if (!tag.isEmpty() && static_cast<unsigned char>(tag.c_str()[0]) == filter->moneyType) {
            m_group.checkByIndex(i);
            return;
        }
    }
}

void CCurrencyFilterPanel::setTablesFilter(utils::TTFilter* filter) {
    m_tablesFilter = filter;
    showFilter(filter);
}

void CCurrencyFilterPanel::setTournamentsFilter(utils::TTFilter* filter) {
    m_tournamentsFilter = filter;
    showFilter(filter);
}

// Before the buttons exist there is nothing to show. The setters have stored the filter by then,
// and buildButtons selects its button later.
void CCurrencyFilterPanel::showFilter(const utils::TTFilter* filter) {
    if (!filter || m_buttons.empty())
        return;
    for (const auto& button : m_buttons) {
        const CStringUtf8 tag = button->window().controlTag();
        if (!tag.isEmpty() && static_cast<unsigned char>(tag.c_str()[0]) == filter->moneyType) {
            reselect(filter);
            return;
        }
    }
    // No button for the filter's money type: the row can only show one of its own, so the
    // first one is chosen for the filter.
    onButtonClicked(m_buttons.front().get());
}

// Returns the checked button's letter code, for example 82 for 'R', or 0 when no button is checked
// or its tag is empty.
std::int32_t CCurrencyFilterPanel::checkedMoneyType() const {
    const scl::IButton* checked = m_group.checkedButton();
    if (!checked)
        return 0;
    const CStringUtf8 tag = checked->window().controlTag();
    return tag.isEmpty() ? 0 : static_cast<unsigned char>(tag.c_str()[0]);
}

// Also called by showFilter to make a default choice. The tables filter takes precedence when both
// are set, and a click on the button already checked neither saves nor reports.
void CCurrencyFilterPanel::onButtonClicked(scl::IButton* button) {
    utils::TTFilter* filter = m_tablesFilter ? m_tablesFilter : m_tournamentsFilter;
    const int id = button->window().controlId();
    if (!filter || id < kFirstButtonId || id > kLastButtonId || m_group.checkedId() == id)
        return;
    m_group.checkById(id);
    const CStringUtf8 tag = button->window().controlTag();
    if (tag.isEmpty())
        return;
    const std::int32_t letter = static_cast<unsigned char>(tag.c_str()[0]);
    // '_' means no restriction, yet it is still stored as the money type so that reselect can find
    // the "all" button again.
    filter->useMoneyType = letter != '_';
    filter->moneyType = letter;
    filter->active = true;
    filter->save();
    if (m_onFilterChanged)
        m_onFilterChanged(filter);
}

void CCurrencyFilterPanel::onNotification(const cdm::CNotification* notification) {
    if (!notification)
        return;
    switch (notification->kind()) {
        case kTablesFilterChanged:
            reselect(m_tablesFilter);
            break;
        case kTournamentsFilterChanged:
            reselect(m_tournamentsFilter);
            break;
        // Names and flags are read while the buttons are built, so changed currencies need a new
        // row.
        case kCurrencyRowCurrenciesUpdated:
            if (windowExists())
                layOutOrClose([this] { buildButtons(true); });
            break;
        default:
            break;
    }
    // The calls above may have ended this panel, so its liveness is tested before windowExists
    // touches a member.
    if (isLiveDialog(this) && windowExists())
        CWidgetZevazPanel::onNotification(notification);
}

// --- The popup -----------------------------------------------------------------------------

CCurrencyFilterAlternatePanel::CCurrencyFilterAlternatePanel(
    cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump, gui::CZevazDialogsHolder* owner,
    const CCurrencySources& sources, utils::TTFilter* filter, CStringUtf8 caption, int listKind)
    : CCheckRowsPopupBase(dataModel, pump, owner, std::move(caption)),
      m_sources(sources),
      m_filter(filter),
      m_listKind(listKind) {}

// Collects the money types in use, then builds a row for each active, named currency. List kinds 0
// and 1 read the tables, 2 and 3 the tournaments; another kind, or an empty list, leaves the popup
// without rows.
void CCurrencyFilterAlternatePanel::createControls() {
    createRowsFrame();
    m_moneyTypes.clear();
    if (m_listKind == 0 || m_listKind == 1)
        for (const CTableInfo& table : m_sources.tables.getTables(0))
            m_moneyTypes.insert(table.MT);
    else if (m_listKind == 2 || m_listKind == 3)
        for (const CTournamentInfo& tournament : m_sources.tournaments.getTournaments())
            m_moneyTypes.insert(tournament.MT);
    m_boxes.clear();
    m_values.clear();
    if (m_moneyTypes.empty())
        return;
    // A money type the list no longer holds would leave the list empty: the lowest one held
    // takes its place.
    if (m_filter && m_moneyTypes.count(m_filter->moneyType) == 0) {
        m_filter->moneyType = *m_moneyTypes.begin();
        m_filter->useMoneyType = m_filter->moneyType != '_';
        m_filter->save();
    }
    for (std::int32_t letter : m_moneyTypes) {
        const CCurrencyInfo currency = m_sources.currencies.getCurrencyInfo(letter);
        if (!currency.hasFlag(CCurrencyInfo::kActive) || currency.name.isEmpty())
            continue;
        // Rows are numbered by boxes built, so a skipped currency leaves no hole: if the second of
        // three is inactive, the third uses "/chk_currency2". A missing node ends the loop because
        // later letters would ask for the same path.
        const CStringUtf8 path =
            "/chk_currency" +
            CStringUtf8::fromUInt32(static_cast<std::uint32_t>(m_boxes.size() + 1));
        // The lists may hold more money types than the rows the skin lays out.
        if (!getResLoader().hasNode(nodePath(path)))
            break;
        const bool checked = m_filter && m_filter->moneyType == letter;
        m_boxes.push_back(makeCheckBox(path, -1, 0x103, currency.name, checked));
        // Kept in step with m_boxes, since a click finds its letter by the box's index.
        m_values.push_back(letter);
    }
    // Must follow the loop, as the background grows by the number of boxes built.
    stretchBackground();
}

// The boxes act as a single choice: the clicked one replaces the filter's money type and the popup
// closes. Its result is 0, the same as when it is dismissed, so the caller has to look at the
// filter to see a change.
void CCurrencyFilterAlternatePanel::onCheckBoxClicked(scl::ICheckBox* box) {
    if (!m_filter)
        return;
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        if (m_boxes[i].get() != box)
            continue;
        m_filter->useMoneyType = m_values[i] != '_';
        m_filter->moneyType = m_values[i];
        m_filter->save();
    }
    closePanel(0);
}

}  // namespace Zevaz::forms
