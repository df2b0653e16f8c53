/*
 * Moves the criteria of a lobby filter into dialog controls and back again on OK. Each panel makes
 * its control objects in the constructor, gives them windows in createControls where the skin has
 * a node, fills them once the layout has loaded, and reads them when closed with code 1. Since a
 * control object can exist without a window, most reads and writes test isCreated first. The
 * filter is a raw pointer shared with the opener: panels write through it, never delete it, and
 * accept null. The value 0 stands for "not set" in the lists and radio groups alike.
 */
#include "lobby/filterpanels/ViewFilterPanels.h"

#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "config/strings/GlobalStrings.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/control/Control.h"
#include "dialogs/utils/ListFillers.h"
#include "lobby/filterpanels/FilterPanel.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Text of the first entry in the lists built by fillSpeeds and fillNumbers; that entry carries the
// data 0.
constexpr const char* kNotSetKey = "common-string.list.value-not-set";

// One radio button: its node below the panel's layout path, its text key and the filter value it
// stands for.
struct CRadioDef {
    const char* path;
    const char* key;
    std::int32_t value;
};
// The position in this table is also the position of the radio in the panel's vector, so
// reordering rows changes what potRadio(index) and radio(index) return. The row with 0 has to stay
// first, because checkValue falls back to row 0.
const CRadioDef kPotRadios[] = {
    {"/rb-pot-type-any", "dlg.tables-view-filter.caption.pot.any", 0},
    {"/rb-pot-type-fixed", "dlg.tables-view-filter.caption.pot.fixed", 'F'},
    {"/rb-pot-type-unlimited", "dlg.tables-view-filter.caption.pot.unlimited", 'U'},
    {"/rb-pot-type-pot-limit", "dlg.tables-view-filter.caption.pot.pot-limit", 'P'}};
// Same layout as the pot table, but in the pot panel these rows belong to radios 4 to 7, hence the
// offset 4 passed to checkValue and checkedValue.
const CRadioDef kScoringRadios[] = {
    {"/rb-scoring-none", "dlg.tables-view-filter.caption.pot.scoring-none", 0},
    {"/rb-scoring-16", "dlg.tables-view-filter.caption.pot.scoring16", 'O'},
    {"/rb-scoring-24", "dlg.tables-view-filter.caption.pot.scoring24", 'T'},
    {"/rb-scoring-26", "dlg.tables-view-filter.caption.pot.scoring26", 'W'}};

// The value of the first checked radio of the four, 0 when none is.
std::int32_t checkedValue(const std::vector<std::unique_ptr<scl::ICheckBox>>& radios,
                          std::size_t first, const CRadioDef (&defs)[4]) {
    // The offset lets one vector hold several groups: with first = 4 and i = 2, radio 6 is paired
    // with row 2. Radios without a window are skipped, so their state is never asked for.
    for (std::size_t i = 0; i < 4; ++i) {
        const scl::ICheckBox& box = *radios[first + i];
        if (box.window().isCreated() && box.isChecked())
            return defs[i].value;
    }
    // The same 0 as the first row of both tables, so a group with nothing checked reads like its
    // "any" or "none" choice.
    return 0;
}

// Checks the radio whose row holds the value and unchecks the other three, so the group never ends
// with two checked. The value 'P' picks row 3 of the pot table.
void checkValue(std::vector<std::unique_ptr<scl::ICheckBox>>& radios, std::size_t first,
                const CRadioDef (&defs)[4], std::int32_t value) {
    // Starts at row 0 so that a value the table does not know, such as 'F' looked up in the
    // scoring table, shows the first choice instead of leaving the group blank.
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < 4; ++i)
        if (defs[i].value == value)
            chosen = i;
    // Every created radio is set explicitly, which also clears a choice left from an earlier fill.
    for (std::size_t i = 0; i < 4; ++i)
        if (radios[first + i]->window().isCreated())
            radios[first + i]->setChecked(i == chosen, false);
}

}  // namespace

// --- Base ------------------------------------------------------------------------------------

CViewFilterPanelBase::CViewFilterPanelBase(cdm::CClientDataModel* dataModel,
                                           cc::CNotificationPump* pump, CStringUtf8 layoutPath)
    : CWidgetZevazPanel(dataModel, pump, nullptr, false), m_layoutPath(std::move(layoutPath)) {
    // By default the panel does not delete itself on closing, because the dialog that embeds it
    // owns it and a second delete would follow. A derived constructor runs later and may override
    // this, as the tournaments panel does.
    setDeleteWhenFinished(false);
}

CViewFilterPanelBase::~CViewFilterPanelBase() = default;

// Fills the controls only when the layout succeeded. The order matters: the fill functions skip
// controls without a window, so an earlier fill would show nothing of the filter.
void CViewFilterPanelBase::loadLayout() {
    if (layOutOrClose([this] { CWidgetZevazPanel::loadLayout(); }))
        fillFromFilter();
}

// Code 1 is the id of the OK button. Any other code, such as 0 from Cancel, leaves the filter
// untouched, since the controls do not write to it while they are being edited.
void CViewFilterPanelBase::onClose(int code) {
    CWidgetZevazPanel::onClose(code);
    if (code == 1)
        applyToFilter();
}

// A skin may omit any node. The control then stays without a window, which later isCreated tests
// rely on; this holds for createBox and createCombo too.
void CViewFilterPanelBase::createLabel(const char* path, const char* key, scl::IStatic& label) {
    if (getResLoader().hasNode(nodePath(path)))
        getResLoader().createStatic(this, -1, nodePath(path), 0, getString(key), &label);
}

void CViewFilterPanelBase::createBox(const char* path, const char* key, std::uint32_t style,
                                     scl::ICheckBox& box) {
    if (getResLoader().hasNode(nodePath(path)))
        getResLoader().createCheckBox(this, -1, nodePath(path), style, getString(key), &box);
}

void CViewFilterPanelBase::createCombo(const char* path, scl::IComboBox& combo) {
    if (getResLoader().hasNode(nodePath(path)))
        getResLoader().createComboBox(this, -1, nodePath(path), 0, &combo);
}

// Returns the data of the current entry, or 0 when the index is outside the list, for example when
// nothing is selected. Callers therefore cannot tell "no selection" from the not-set entry, and
// treat both as not set.
std::int64_t CViewFilterPanelBase::selectedData(const scl::IComboBox& combo) {
    const int index = combo.currentIndex();
    return index >= 0 && index < combo.count() ? combo.itemData(index) : 0;
}

// Selects the first entry carrying the value. If none does, entry 0 is chosen, which is the
// not-set entry in lists made by fillSpeeds and fillNumbers; an empty list is left alone.
void CViewFilterPanelBase::selectData(scl::IComboBox& combo, std::int64_t value) {
    for (int i = 0; i < combo.count(); ++i) {
        if (combo.itemData(i) == value) {
            combo.setCurrentIndex(i);
            return;
        }
    }
    if (combo.count() > 0)
        combo.setCurrentIndex(0);
}

// Clears first so that a repeated fill does not double the entries. The item data is the raw speed
// and the converter supplies just the text, so what selectedData reads back needs no conversion.
void CViewFilterPanelBase::fillSpeeds(scl::IComboBox& combo, std::uint32_t current) {
    combo.clear();
    combo.addItem(globalStrings().text(kNotSetKey), 0);
    for (std::uint32_t speed : configValues(modelBasics()).TableAllowedSpeeds)
        combo.addItem(gameSpeedConverter().byValue(static_cast<std::int32_t>(speed)).text, speed);
    selectData(combo, current);
}

// With the numbers 2, 6, 9 and current 6 the list is not-set, 2, 6, 9 and index 2 is selected.
// With current 5 there is no match, index 0 is selected, and OK then writes 0.
void CViewFilterPanelBase::fillNumbers(scl::IComboBox& combo,
                                       const std::vector<std::uint32_t>& numbers,
                                       std::uint32_t current) {
    combo.clear();
    combo.addItem(globalStrings().text(kNotSetKey), 0);
    for (std::uint32_t number : numbers)
        combo.addItem(CStringUtf8::fromUInt32(number), number);
    selectData(combo, current);
}

// --- Tournaments -------------------------------------------------------------------------------

CTournamentsViewFilterPanel::CTournamentsViewFilterPanel(cdm::CClientDataModel* dataModel,
                                                         cc::CNotificationPump* pump,
                                                         utils::TTFilterTournaments* filter,
                                                         CStringUtf8 layoutPath, bool standalone)
    : CViewFilterPanelBase(dataModel, pump, std::move(layoutPath)),
      m_filter(filter),
      m_standalone(standalone),
      m_gameTypeLabel(scl::IStatic::create(scl::IWindow::Widget)),
      m_speedLabel(scl::IStatic::create(scl::IWindow::Widget)),
      m_potLabel(scl::IStatic::create(scl::IWindow::Widget)),
      m_gameType(scl::IComboBox::create(scl::IWindow::Widget, this)),
      m_speed(scl::IComboBox::create(scl::IWindow::Widget, this)),
      m_showReg(scl::ICheckBox::create(scl::IWindow::Widget, this)),
      m_hidePlayMoney(scl::ICheckBox::create(scl::IWindow::Widget, this)),
      m_ok(scl::IButton::create(scl::IWindow::Widget, this)),
      m_cancel(scl::IButton::create(scl::IWindow::Widget, this)) {
    // All four objects exist from here on, whether or not the skin has their nodes, so indexing
    // m_pot with 0 to 3 is valid even before createControls.
    for (int i = 0; i < 4; ++i)
        m_pot.push_back(scl::ICheckBox::create(scl::IWindow::Widget, this));
    // Replaces the false set by the base constructor: a standalone panel is its own window and
    // deletes itself, an embedded one is left to its dialog. onButtonClicked reads this setting
    // back.
    setDeleteWhenFinished(standalone);
}

CTournamentsViewFilterPanel::~CTournamentsViewFilterPanel() = default;

// Creates windows for the nodes the skin offers. The play money box is created hidden when the
// filter works by money type, since applyToFilter then ignores the box.
void CTournamentsViewFilterPanel::createControls() {
    CViewFilterPanelBase::createControls();
    createLabel("/lbl-game-type", "dlg.tournaments-view-filter.caption.game-type",
                *m_gameTypeLabel);
    createCombo("/cmb-game-type", *m_gameType);
    createLabel("/lbl-speed", "dlg.tables-view-filter.caption.speed", *m_speedLabel);
    createCombo("/cmb-speed", *m_speed);
    createLabel("/lbl-pot-type", "dlg.tables-view-filter.caption.pot.type", *m_potLabel);
    for (std::size_t i = 0; i < 4; ++i)
        createBox(kPotRadios[i].path, kPotRadios[i].key, scl::kRadioJoinsGroup, *m_pot[i]);
    createBox("/chk-show-reg", "dlg.tournaments-view-filter.chkshowreg", 0, *m_showReg);
    createBox("/chk-hide-play-money", "dlg.tournaments-view-filter.chk-hide-play-money",
              m_filter && m_filter->useMoneyType ? scl::kFlagHidden : 0, *m_hidePlayMoney);
    // An embedded panel stops here, because OK and Cancel belong to the frame of the surrounding
    // dialog.
    if (!m_standalone)
        return;
    gui::CResLoader& loader = getResLoader();
    // The ids 1 and 0 are not arbitrary: onButtonClicked passes them on as the close code, and
    // onClose writes the filter for 1.
    if (loader.hasNode(nodePath("/btn-ok")))
        loader.createButton(this, 1, nodePath("/btn-ok"), 9, getString("common-string.button.ok"),
                            m_ok.get());
    if (loader.hasNode(nodePath("/btn-cancel")))
        loader.createButton(this, 0, nodePath("/btn-cancel"), 9,
                            getString("common-string.button.cancel"), m_cancel.get());
}

// Without a filter the controls keep the state they were created in. The base calls this after
// layout, and the sit-and-go panel extends it.
void CTournamentsViewFilterPanel::fillFromFilter() {
    if (!m_filter)
        return;
    // The list has to be filled before the selection, because selectData can only find entries
    // that are already there.
    if (m_gameType->comboWindow()->isCreated()) {
        utils::fillGameTypes(*m_gameType, true);
        selectData(*m_gameType, m_filter->gameTypes.first());
    }
    if (m_speed->comboWindow()->isCreated())
        fillSpeeds(*m_speed, m_filter->baseTimeouts.first());
    checkValue(m_pot, 0, kPotRadios, m_filter->potTypes.first());
    setChecked(*m_showReg, m_filter->showReg);
    setChecked(*m_hidePlayMoney, m_filter->hidePlayMoney);
}

std::int32_t CTournamentsViewFilterPanel::potChoice() const {
    return checkedValue(m_pot, 0, kPotRadios);
}

// With a null filter nothing is written and no notification goes out. A list or check box without
// a window keeps its criterion.
void CTournamentsViewFilterPanel::applyToFilter() {
    if (!m_filter)
        return;
    // OK takes what the dialog shows, one value per criterion: a criterion the controls do not
    // offer (or several values of one) was shown as not set and is cleared.
    if (m_gameType->comboWindow()->isCreated())
        m_filter->gameTypes.setSingle(static_cast<std::int32_t>(selectedData(*m_gameType)));
    if (m_speed->comboWindow()->isCreated())
        m_filter->baseTimeouts.setSingle(static_cast<std::uint32_t>(selectedData(*m_speed)));
    m_filter->potTypes.setSingle(potChoice());
    if (m_showReg->window().isCreated())
        m_filter->showReg = m_showReg->isChecked();
    // The money type takes precedence over the box: even if the filter arrived with hidePlayMoney
    // set to true, OK stores false, so the two criteria do not apply together.
    if (m_filter->useMoneyType)
        m_filter->hidePlayMoney = false;
    else if (m_hidePlayMoney->window().isCreated())
        m_filter->hidePlayMoney = m_hidePlayMoney->isChecked();
    postFilterNotification(modelBasics(), kTournamentsFilterChanged);
}

// Answers from the box while it has a window, so an unsaved click counts; otherwise from the
// filter, and false when there is no filter either.
bool CTournamentsViewFilterPanel::isShowRegChecked() const {
    if (m_showReg->window().isCreated())
        return m_showReg->isChecked();
    return m_filter && m_filter->showReg;
}

// Follows the same order as isShowRegChecked: live box first, then the filter, then false.
bool CTournamentsViewFilterPanel::isHidePlayMoneyChecked() const {
    if (m_hidePlayMoney->window().isCreated())
        return m_hidePlayMoney->isChecked();
    return m_filter && m_filter->hidePlayMoney;
}

// Ids 0 and 1 end a standalone panel with that id as the result, provided canClose agrees. In an
// embedded panel they are swallowed without effect, as closing is up to the dialog. Any other id
// brings up a message titled with the button's text.
void CTournamentsViewFilterPanel::onButtonClicked(scl::IButton* button) {
    const int id = button->window().controlId();
    if (id == 0 || id == 1) {
        // Nothing may touch the panel after closeForm, since a panel that passes this test is set
        // to delete itself; the return directly below ensures that.
        if (deleteWhenFinished() && canClose(id))
            closeForm(id);
        return;
    }
    CStringUtf8 title;
    button->window().getText(title);
    // Without a loop of its own: the lobby may rebuild its filter panels while it is up.
    infoBoxAsync("Not handled!", title, {});
}

// --- Sit-and-go --------------------------------------------------------------------------------

CSitAndGoViewFilterPanel::CSitAndGoViewFilterPanel(cdm::CClientDataModel* dataModel,
                                                   cc::CNotificationPump* pump, bool myTournaments,
                                                   utils::TTFilterSitAngGoTournaments* filter,
                                                   CStringUtf8 layoutPath, bool standalone)
    : CTournamentsViewFilterPanel(dataModel, pump, filter, std::move(layoutPath), standalone),
      m_myTournaments(myTournaments),
      m_playersLabel(scl::IStatic::create(scl::IWindow::Widget)),
      m_playersEdit(scl::IEdit::create(scl::IWindow::Widget, this)),
      m_playersCombo(scl::IComboBox::create(scl::IWindow::Widget, this)) {}

CSitAndGoViewFilterPanel::~CSitAndGoViewFilterPanel() = default;

// The my-tournaments flag influences nothing else in this class; controls and filter handling are
// the same for both captions.
CStringUtf8 CSitAndGoViewFilterPanel::captionKey() const {
    return m_myTournaments ? "dlg.sit-and-go-view-filter.caption.my-tournaments"
                           : "dlg.sit-and-go-view-filter.caption";
}

// Reads the configuration afresh on each call. Whether the result is empty decides between edit
// and list in createControls, fillFromFilter and chosenPlayers, so the three must keep using the
// same test.
std::vector<std::uint32_t> CSitAndGoViewFilterPanel::allowedPlayers() const {
    return configValues(modelBasics()).TournamentAllowedMaxPlayers;
}

void CSitAndGoViewFilterPanel::createControls() {
    CTournamentsViewFilterPanel::createControls();
    createLabel("/lbl-max-players", "dlg.sit-and-go-view-filter.caption.num-players",
                *m_playersLabel);
    // Both the edit and the list are created if the skin has them, and exactly one is meant to be
    // visible: the list when there are allowed numbers, the edit otherwise.
    const bool listed = !allowedPlayers().empty();
    gui::CResLoader& loader = getResLoader();
    if (loader.hasNode(nodePath("/e-max-players"))) {
        loader.createEdit(this, -1, nodePath("/e-max-players"), 0, {}, m_playersEdit.get());
        // The upper limit is the largest signed 32-bit number, so an accepted entry also fits the
        // unsigned value that chosenPlayers returns.
        m_playersEdit->setIntValidator(true, globalStrings().currentQualifier(), 0, 2147483647);
        m_playersEdit->window().show(!listed);
    }
    createCombo("/cmb-max-players", *m_playersCombo);
    if (m_playersCombo->comboWindow()->isCreated())
        m_playersCombo->comboWindow()->show(listed);
}

void CSitAndGoViewFilterPanel::fillFromFilter() {
    CTournamentsViewFilterPanel::fillFromFilter();
    // Tested again because the early return in the inherited method ends only that method, not
    // this one.
    if (!m_filter)
        return;
    const std::uint32_t current = m_filter->maxPlayersSet.first();
    const std::vector<std::uint32_t> allowed = allowedPlayers();
    // A current value of 0 appears as the digit 0 in the edit, but as the not-set entry in the
    // list.
    if (allowed.empty()) {
        if (m_playersEdit->window().isCreated())
            m_playersEdit->window().setText(CStringUtf8::fromUInt32(current));
    } else if (m_playersCombo->comboWindow()->isCreated()) {
        fillNumbers(*m_playersCombo, allowed, current);
    }
}

// Reads whichever control matches the configuration. If that control has no window, the filter's
// own first value is returned, so that a skin without the control does not reset the number of
// players.
std::uint32_t CSitAndGoViewFilterPanel::chosenPlayers() const {
    if (allowedPlayers().empty()) {
        if (!m_playersEdit->window().isCreated())
            return m_filter ? m_filter->maxPlayersSet.first() : 0;
        CStringUtf8 text;
        m_playersEdit->window().getText(text);
        // Accepts plain digits only: "12" gives 12, while an empty text, "-5" or "1 000" gives 0,
        // meaning not set. The character test comes before the conversion, so toUInt32 never sees
        // other text.
        bool digits = !text.isEmpty();
        for (const char* c = text.c_str(); *c; ++c)
            digits = digits && *c >= '0' && *c <= '9';
        return digits ? text.toUInt32() : 0;
    }
    if (!m_playersCombo->comboWindow()->isCreated())
        return m_filter ? m_filter->maxPlayersSet.first() : 0;
    return static_cast<std::uint32_t>(selectedData(*m_playersCombo));
}

// The inherited method handles the shared criteria, and its null check does not cover the write
// below, hence the second one.
void CSitAndGoViewFilterPanel::applyToFilter() {
    CTournamentsViewFilterPanel::applyToFilter();
    if (!m_filter)
        return;
    m_filter->maxPlayersSet.setSingle(chosenPlayers());
}

// --- Tables ------------------------------------------------------------------------------------

CTablesViewFilterPanel::CTablesViewFilterPanel(cdm::CClientDataModel* dataModel,
                                               cc::CNotificationPump* pump,
                                               utils::TTFilterTables* filter,
                                               CStringUtf8 layoutPath)
    : CViewFilterPanelBase(dataModel, pump, std::move(layoutPath)),
      m_filter(filter),
      m_speed(scl::IComboBox::create(scl::IWindow::Widget, this)),
      m_seats(scl::IComboBox::create(scl::IWindow::Widget, this)),
      m_hideFull(scl::ICheckBox::create(scl::IWindow::Widget, this)),
      m_hidePlayMoney(scl::ICheckBox::create(scl::IWindow::Widget, this)),
      m_hideEmpty(scl::ICheckBox::create(scl::IWindow::Widget, this)),
      m_speedLabel(scl::IStatic::create(scl::IWindow::Widget)),
      m_seatsLabel(scl::IStatic::create(scl::IWindow::Widget)) {}

CTablesViewFilterPanel::~CTablesViewFilterPanel() = default;

void CTablesViewFilterPanel::createControls() {
    CViewFilterPanelBase::createControls();
    createLabel("/lbl-max-players", "dlg.tables-view-filter.caption.max-players", *m_seatsLabel);
    createCombo("/cmb-max-players", *m_seats);
    createLabel("/lbl-speed", "dlg.tables-view-filter.caption.speed", *m_speedLabel);
    createCombo("/cmb-speed", *m_speed);
    // The hidden style is decided from the filter at creation; fillFromFilter hides the box once
    // more after setting it.
    createBox("/chk-hide-play-money", "dlg.tournaments-view-filter.chk-hide-play-money",
              m_filter && m_filter->useMoneyType ? scl::kFlagHidden : 0, *m_hidePlayMoney);
    createBox("/chk-hide-full-tables", "dlg.tables-view-filter.chkhidefull", 0, *m_hideFull);
    createBox("/chk-hide-empty-tables", "dlg.tables-view-filter.chk-hide-empty", 0, *m_hideEmpty);
}

void CTablesViewFilterPanel::fillFromFilter() {
    if (!m_filter)
        return;
    // Unlike the sit-and-go panel there is no edit to fall back on: with no allowed seats the list
    // holds just the not-set entry.
    if (m_seats->comboWindow()->isCreated()) {
        const std::vector<std::uint32_t> seats = allowedTableSeats(modelBasics());
        fillNumbers(*m_seats, seats, m_filter->maxPlayersSet.first());
    }
    if (m_speed->comboWindow()->isCreated())
        fillSpeeds(*m_speed, m_filter->baseTimeouts.first());
    setChecked(*m_hideFull, m_filter->hideFull);
    setChecked(*m_hideEmpty, m_filter->hideEmpty);
    setChecked(*m_hidePlayMoney, m_filter->hidePlayMoney);
    // This only ever hides. Nothing here shows the box again, so a panel whose filter later drops
    // useMoneyType would need an explicit show.
    if (m_filter->useMoneyType && m_hidePlayMoney->window().isCreated())
        m_hidePlayMoney->window().show(false);
}

// Each criterion is guarded by its own control, so a skin without, say, the hide-empty box keeps
// the filter's hideEmpty while the others are still updated.
void CTablesViewFilterPanel::applyToFilter() {
    if (!m_filter)
        return;
    if (m_seats->comboWindow()->isCreated())
        m_filter->maxPlayersSet.setSingle(static_cast<std::uint32_t>(selectedData(*m_seats)));
    if (m_speed->comboWindow()->isCreated())
        m_filter->baseTimeouts.setSingle(static_cast<std::uint32_t>(selectedData(*m_speed)));
    if (m_hideFull->window().isCreated())
        m_filter->hideFull = m_hideFull->isChecked();
    if (m_hideEmpty->window().isCreated())
        m_filter->hideEmpty = m_hideEmpty->isChecked();
    // As in the tournaments panel, a filter by money type forces the play money option off,
    // whatever the hidden box says.
    if (m_filter->useMoneyType)
        m_filter->hidePlayMoney = false;
    else if (m_hidePlayMoney->window().isCreated())
        m_filter->hidePlayMoney = m_hidePlayMoney->isChecked();
    // Comes after all the writes above, so a receiver reading the filter finds the new values.
    postFilterNotification(modelBasics(), kTablesFilterChanged);
}

// --- Pot ---------------------------------------------------------------------------------------

CTablesViewPotFilterPanel::CTablesViewPotFilterPanel(cdm::CClientDataModel* dataModel,
                                                     cc::CNotificationPump* pump,
                                                     utils::TTFilterTables* filter,
                                                     std::int32_t gameType, CStringUtf8 layoutPath)
    : CViewFilterPanelBase(dataModel, pump, std::move(layoutPath)),
      m_filter(filter),
      m_gameType(gameType),
      m_label(scl::IStatic::create(scl::IWindow::Widget)) {
    // Eight objects for two groups: 0 to 3 follow kPotRadios and 4 to 7 follow kScoringRadios. The
    // loops and offsets below depend on this split.
    for (int i = 0; i < 8; ++i)
        m_radios.push_back(scl::ICheckBox::create(scl::IWindow::Widget, this));
}

CTablesViewPotFilterPanel::~CTablesViewPotFilterPanel() = default;

// Game types are character codes. Those not listed, including 0, get the pot limit radios.
bool CTablesViewPotFilterPanel::showsScoring(std::int32_t gameType) {
    switch (gameType) {
        case 'N':
        case 'F':
        case 'U':
        case 'I':
        case 'L':
        case 'M':
            return true;
        default:
            return false;
    }
}

// Creates both groups whatever the game type is; fillFromFilter then decides which of them is
// visible.
void CTablesViewPotFilterPanel::createControls() {
    CViewFilterPanelBase::createControls();
    createLabel("/lbl-pot-type", "dlg.tables-view-filter.caption.pot.type", *m_label);
    for (std::size_t i = 0; i < 4; ++i) {
        createBox(kPotRadios[i].path, kPotRadios[i].key, scl::kRadioJoinsGroup, *m_radios[i]);
        createBox(kScoringRadios[i].path, kScoringRadios[i].key, scl::kRadioJoinsGroup,
                  *m_radios[4 + i]);
    }
}

void CTablesViewPotFilterPanel::fillFromFilter() {
    const bool scoring = showsScoring(m_gameType);
    // Shows one half and hides the other. Without scoring, radio 2 gives false == false and is
    // shown, while radio 5 gives true == false and is hidden. This runs even without a filter.
    for (std::size_t i = 0; i < 8; ++i)
        if (m_radios[i]->window().isCreated())
            m_radios[i]->window().show((i >= 4) == scoring);
    // One filter field serves both groups, holding either a pot letter or a scoring letter. A null
    // filter counts as 0 and so checks the first radio of the group.
    const std::int32_t value = m_filter ? m_filter->potTypeAdvancedOption : 0;
    if (m_gameType == 'N')
        checkValue(m_radios, 4, kScoringRadios, value);
    else
        checkValue(m_radios, 0, kPotRadios, value);
}

// Uses the same test on the game type as fillFromFilter, so the value is read from the group that
// was set. For type 'N' a stored 'T' checks radio 6, and reading radio 6 gives 'T' again.
std::int32_t CTablesViewPotFilterPanel::choice() const {
    return m_gameType == 'N' ? checkedValue(m_radios, 4, kScoringRadios)
                             : checkedValue(m_radios, 0, kPotRadios);
}

void CTablesViewPotFilterPanel::applyToFilter() {
    if (m_filter)
        m_filter->potTypeAdvancedOption = choice();
}

}  // namespace Zevaz::forms
