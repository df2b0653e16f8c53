/*
 * Builds the small popups in which one criterion of a lobby filter is chosen with check boxes, and
 * edits the caller's filter in place at each click. The shared base makes the frame and closes the
 * popup on its button or on a press outside the background. Popups with fixed boxes are driven by
 * a definition that names the boxes and picks the set to edit, while the game-type and table-size
 * popups build their boxes from data and the skin. In the set-based popups an empty set means no
 * restriction: the all box is checked from empty() after each click, so removing the last value
 * checks it again. Each createControls must make the frame before its boxes.
 */
#include "lobby/filterpanels/CriterionPopups.h"

#include <algorithm>

#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "dialogs/utils/GameTexts.h"
#include "lobby/filterpanels/FilterPanel.h"
#include "lobby/lists/ListPresentation.h"
#include "lobby/shared/ControlStyles.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Box styles: the plain one for popups where several values can hold together, the radio one for
// popups where exactly one choice is taken.
constexpr std::uint32_t kPlainBox = 3;
constexpr std::uint32_t kRadioBox = 0x103;

// Works for both kinds of filter, since the stakes belong to the common base. The blinds popup and
// the tournament buy-in popup both use it.
utils::TTSignedSet* stakesOf(utils::TTFilter& filter) {
    return &filter.stakeTypes;
}
// These selectors return null when the filter is of the other kind. setStates then leaves the
// boxes unchecked, and a click changes nothing.
utils::TTSignedSet* minBuyInsOf(utils::TTFilter& filter) {
    auto* tables = dynamic_cast<utils::TTFilterTables*>(&filter);
    return tables ? &tables->minBuyInTypes : nullptr;
}
utils::TTSignedSet* statesOf(utils::TTFilter& filter) {
    auto* tournaments = dynamic_cast<utils::TTFilterTournaments*>(&filter);
    return tournaments ? &tournaments->tournamentStatesEx : nullptr;
}
utils::TTSignedSet* buyInTypesOf(utils::TTFilter& filter) {
    auto* tournaments = dynamic_cast<utils::TTFilterTournaments*>(&filter);
    return tournaments ? &tournaments->buyInTypes : nullptr;
}

}  // namespace

// --- Frame -----------------------------------------------------------------------------

CCriterionPopupBase::CCriterionPopupBase(cdm::CClientDataModel* dataModel,
                                         cc::CNotificationPump* pump,
                                         gui::CZevazDialogsHolder* owner, CStringUtf8 caption)
    : CWidgetZevazPanel(dataModel, pump, owner, true),
      m_caption(std::move(caption)),
      m_background(scl::IStatic::create(scl::IWindow::Widget)),
      m_closeButton(scl::IButton::create(scl::IWindow::Widget, this)) {}

CCriterionPopupBase::~CCriterionPopupBase() = default;

// Calls the panel's createControls by its class name, because the subclasses override that method
// and call this one from it. The boxes they add must come after.
void CCriterionPopupBase::createFrame() {
    CWidgetZevazPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    loader.createStatic(this, -1, nodePath("/st_checkboxes_bg"), 0, {}, m_background.get());
    loader.createButton(this, 0, nodePath("/btn_close"), kLobbyButtonStyle, {},
                        m_closeButton.get());
    // The popup has no separate heading: the caption is put on the close button.
    m_closeButton->window().setText(m_caption);
}

// The caller owns the box and must keep it for as long as the popup shows it. The state is set
// after the control has been created.
std::unique_ptr<scl::ICheckBox> CCriterionPopupBase::makeCheckBox(const CStringUtf8& path, int id,
                                                                  std::uint32_t style,
                                                                  const CStringUtf8& text,
                                                                  bool checked) {
    auto box = scl::ICheckBox::create(scl::IWindow::Widget, this);
    getResLoader().createCheckBox(this, id, nodePath(path), style, text, box.get());
    box->setChecked(checked, false);
    return box;
}

// The press is first handled as usual. Only a press outside the background closes the popup, and
// without a created background there is no outside, so the press has no further effect.
void CCriterionPopupBase::onMousePress(const scl::CPoint& point, bool left, bool right) {
    CWidgetZevazPanel::onMousePress(point, left, right);
    if (m_background->window().isCreated() &&
        !m_background->window().getFrameRect().contains(point))
        closePanel(0);
}

// Any button reported here closes the popup, so a subclass that adds a button with another purpose
// must override this.
void CCriterionPopupBase::onButtonClicked(scl::IButton* /*button*/) {
    closePanel(0);
}

// --- Fixed boxes -----------------------------------------------------------------------

const CCriterionPopupDef& tableBlindsPopupDef() {
    static const CCriterionPopupDef def{
        "/table_blinds_panel",
        {{"/chk_all", "dlg.table-blinds-panel.chk-all", 0, true},
         {"/chk_low", "dlg.table-blinds-panel.chk-low", 4, false},
         {"/chk_medium", "dlg.table-blinds-panel.chk-medium", 3, false},
         {"/chk_high", "dlg.table-blinds-panel.chk-high", 2, false},
         {"/chk_ultra", "dlg.table-blinds-panel.chk-ultra", 1, false}},
        stakesOf,
        false,
        false};
    return def;
}

// Uses the same numbers as the blinds popup but edits minBuyInTypes, which only a tables filter
// has.
const CCriterionPopupDef& tableBuyInPopupDef() {
    static const CCriterionPopupDef def{
        "/table_buy_in_panel",
        {{"/chk_all", "dlg.table-buy-in-panel.chk-all", 0, true},
         {"/chk_low", "dlg.table-buy-in-panel.chk-low", 4, false},
         {"/chk_medium", "dlg.table-buy-in-panel.chk-medium", 3, false},
         {"/chk_high", "dlg.table-buy-in-panel.chk-high", 2, false},
         {"/chk_ultra", "dlg.table-buy-in-panel.chk-ultra", 1, false}},
        minBuyInsOf,
        false,
        false};
    return def;
}

// The last flag marks the state popup. It makes the 'N' box optional in the skin and moves the
// first setting of the marks from createControls to loadLayout.
const CCriterionPopupDef& tournamentStatePopupDef() {
    static const CCriterionPopupDef def{
        "/tournament_state_panel",
        {{"/chk_all", "dlg.tournament-state-panel.chk-all", 0, true},
         {"/chk_late_registration", "dlg.tournament-state-panel.chk-late-registration", 'l', false},
         {"/chk_in_1_hour", "dlg.tournament-state-panel.chk-in-1-hour", 'h', false},
         {"/chk_in_1_day", "dlg.tournament-state-panel.chk-in-1-day", 'd', false},
         {"/chk_running", "dlg.tournament-state-panel.chk-running", 'R', false},
         {"/chk_completed", "dlg.tournament-state-panel.chk-completed", 'D', false},
         {"/chk_sng", "dlg.tournament-state-panel.chk-sng", 'N', false}},
        statesOf,
        false,
        true};
    return def;
}

// Writes into the same set as the blinds popup, with the value 5 added for freerolls.
const CCriterionPopupDef& tournamentBuyInPopupDef() {
    // The all box shares the blinds popup's text.
    static const CCriterionPopupDef def{
        "/tournament_buy_in_panel",
        {{"/chk_all", "dlg.table-blinds-panel.chk-all", 0, true},
         {"/chk_freeroll", "dlg.tournament-buy-in-panel.chk-freeroll", 5, false},
         {"/chk_low", "dlg.tournament-buy-in-panel.chk-low", 4, false},
         {"/chk_medium", "dlg.tournament-buy-in-panel.chk-medium", 3, false},
         {"/chk_high", "dlg.tournament-buy-in-panel.chk-high", 2, false},
         {"/chk_ultra", "dlg.tournament-buy-in-panel.chk-ultra", 1, false}},
        stakesOf,
        false,
        false};
    return def;
}

const CCriterionPopupDef& tournamentBuyInTypePopupDef() {
    static const CCriterionPopupDef def{
        "/tournament_buy_in_type_panel",
        {{"/chk_all", "dlg.tournament-buy-in-type-panel.chk-all", 0, true},
         {"/chk_freeze_out", "dlg.tournament-buy-in-type-panel.chk-freeze-out", 1, false},
         {"/chk_rebuy", "dlg.tournament-buy-in-type-panel.chk-rebuy", 2, false},
         {"/chk_add_on", "dlg.tournament-buy-in-type-panel.chk-add-on", 3, false}},
        buyInTypesOf,
        false,
        false};
    return def;
}

// A single choice: there is no set to pick, so the selector is null and the value goes straight
// into satelliteType. Its 0 is an ordinary box and not an all box, which is why no row here is
// flagged as one.
const CCriterionPopupDef& tournamentSatellitePopupDef() {
    static const CCriterionPopupDef def{
        "/tournament_satellite_panel",
        {{"/chk_include", "dlg.tournament-satellite-panel.chk-include", 0, false},
         {"/chk_exclude", "dlg.tournament-satellite-panel.chk-exclude", 1, false},
         {"/chk_only", "dlg.tournament-satellite-panel.chk-only", 2, false}},
        nullptr,
        true,
        false};
    return def;
}

CFixedCriterionPopup::CFixedCriterionPopup(cdm::CClientDataModel* dataModel,
                                           cc::CNotificationPump* pump,
                                           gui::CZevazDialogsHolder* owner, utils::TTFilter* filter,
                                           CStringUtf8 caption, const CCriterionPopupDef& def)
    : CCriterionPopupBase(dataModel, pump, owner, std::move(caption)),
      m_def(def),
      m_filter(filter) {
    // One box object for each definition row, made at once, so that index i means the same row in
    // both lists. A row left out of the skin keeps its place as an object without a window.
    for (std::size_t i = 0; i < def.boxes.size(); ++i)
        m_boxes.push_back(scl::ICheckBox::create(scl::IWindow::Widget, this));
}

CFixedCriterionPopup::~CFixedCriterionPopup() = default;

// Creates the windows for the boxes made in the constructor.
void CFixedCriterionPopup::createControls() {
    createFrame();
    gui::CResLoader& loader = getResLoader();
    const std::uint32_t style = m_def.single ? kRadioBox : kPlainBox;
    for (std::size_t i = 0; i < m_def.boxes.size(); ++i) {
        const CCriterionBoxDef& box = m_def.boxes[i];
        // Only this box may be missing from a skin without harm to the rest: it stays uncreated,
        // and the later loops step over it.
        if (m_def.statePopup && box.value == 'N' && !controlExists(box.path, m_boxes[i]->window()))
            continue;
        loader.createCheckBox(this, -1, nodePath(box.path), style, getString(box.key),
                              m_boxes[i].get());
    }
    // The state popup waits for loadLayout, which sets its marks after the base layout has run.
    if (!m_def.statePopup)
        setStates();
}

void CFixedCriterionPopup::loadLayout() {
    CCriterionPopupBase::loadLayout();
    if (m_def.statePopup)
        setStates();
}

// Copies the filter into the marks and changes nothing in the filter. With stakeTypes holding 4
// and 3, the low and medium boxes are checked and the all box is not; with an empty set only the
// all box is.
void CFixedCriterionPopup::setStates() {
    if (!m_filter)
        return;
    utils::TTSignedSet* set = m_def.criterion ? m_def.criterion(*m_filter) : nullptr;
    const auto* satellite = dynamic_cast<const utils::TTFilterTournaments*>(m_filter);
    for (std::size_t i = 0; i < m_def.boxes.size(); ++i) {
        scl::ICheckBox& box = *m_boxes[i];
        if (!box.window().isCreated())
            continue;
        const CCriterionBoxDef& def = m_def.boxes[i];
        bool checked = false;
        // Without a tournaments filter no choice is checked.
        if (m_def.single)
            checked = satellite && def.value == satellite->satelliteType;
        else if (set)
            checked = def.all ? set->empty() : set->count(def.value) != 0;
        box.setChecked(checked, false);
    }
}

// Finds a created box by its value. The all box is reached only through kAllBox: its definition
// has value 0, but asking for 0 skips it and finds an ordinary box such as the satellite popup's
// include. The result is null when the box is not in the skin.
scl::ICheckBox* CFixedCriterionPopup::boxOf(std::int32_t value) const {
    for (std::size_t i = 0; i < m_def.boxes.size(); ++i) {
        const CCriterionBoxDef& def = m_def.boxes[i];
        if ((value == kAllBox && def.all) || (value != kAllBox && !def.all && def.value == value))
            return m_boxes[i]->window().isCreated() ? m_boxes[i].get() : nullptr;
    }
    return nullptr;
}

// Finds the clicked box by its address, applies its value to the filter and then corrects the
// marks from the filter, so what the box showed after the click does not decide the outcome.
void CFixedCriterionPopup::onCheckBoxClicked(scl::ICheckBox* clicked) {
    if (!m_filter)
        return;
    for (std::size_t i = 0; i < m_def.boxes.size(); ++i) {
        if (m_boxes[i].get() != clicked)
            continue;
        const CCriterionBoxDef& def = m_def.boxes[i];
        // A single choice is complete with one click, so the popup closes at once and there are no
        // other marks to correct.
        if (m_def.single) {
            if (auto* tournaments = dynamic_cast<utils::TTFilterTournaments*>(m_filter))
                tournaments->satelliteType = def.value;
            closePanel(0);
            return;
        }
        utils::TTSignedSet* set = m_def.criterion ? m_def.criterion(*m_filter) : nullptr;
        if (!set)
            return;
        if (def.all) {
            // Value 0 is how the set is told to take everything. The other boxes are then
            // unchecked by hand, since only the clicked one knows of the click.
            set->add(0);
            for (auto& box : m_boxes)
                if (box.get() != clicked && box->window().isCreated())
                    box->setChecked(false, false);
        } else if (set->count(def.value) != 0) {
            set->remove(def.value);
            clicked->setChecked(false, false);
        } else {
            set->add(def.value);
            clicked->setChecked(true, false);
        }
        // Runs for each set-based click. With only 4 held, a click on low removes it, the set is
        // empty and the all box becomes checked; a click on high then unchecks it.
        if (scl::ICheckBox* all = boxOf(kAllBox))
            all->setChecked(set->empty(), false);
        return;
    }
}

// --- Game types ------------------------------------------------------------------------

CGameTypeFilterPanel::CGameTypeFilterPanel(cdm::CClientDataModel* dataModel,
                                           cc::CNotificationPump* pump,
                                           gui::CZevazDialogsHolder* owner,
                                           utils::TTFilterTournaments* tournaments,
                                           utils::TTFilterTables* tables, CStringUtf8 caption)
    : CCriterionPopupBase(dataModel, pump, owner, std::move(caption)),
      m_tournaments(tournaments),
      m_tables(tables) {}

CGameTypeFilterPanel::~CGameTypeFilterPanel() = default;

// The tournaments filter goes first here and in editedFilter, so the layout and the marks belong
// to the same filter when both are given.
CStringUtf8 CGameTypeFilterPanel::getLayoutPath() const {
    if (m_tournaments)
        return "/tournament_game_type_panel";
    return m_tables ? "/table_game_type_panel" : "";
}

utils::TTFilter* CGameTypeFilterPanel::editedFilter() const {
    if (m_tournaments)
        return m_tournaments;
    return m_tables;
}

// Boxes are made anew at each call and only for the values the skin has a node for: the value 78
// looks for "/chk_78", the any box for "/chk_0".
void CGameTypeFilterPanel::createControls() {
    createFrame();
    m_boxes.clear();
    std::vector<std::int32_t> values = utils::gameTypeLetterSet();
    // Put last on purpose: onCheckBoxClicked expects the any box at the end of m_boxes.
    values.push_back(0);
    for (std::int32_t value : values) {
        const CStringUtf8 path = "/chk_" + CStringUtf8::fromInt32(value);
        if (!getResLoader().hasNode(nodePath(path)))
            continue;
        const CStringUtf8 text = value == 0 ? getString("dlg.tournament-game-type-panel.chk-any")
                                            : utils::listGameName(value, *this);
        // The value is carried in the control id, and the other methods get it back by subtracting
        // kBoxIdBase. The boxes start unchecked; loadLayout sets the marks.
        m_boxes.push_back(makeCheckBox(path, kBoxIdBase + value, kPlainBox, text, false));
    }
}

// The marks are set after the layout, once the boxes exist. Each is asked through matches and not
// count, with 0 for the any box.
void CGameTypeFilterPanel::loadLayout() {
    layOutOrClose([this] { CCriterionPopupBase::loadLayout(); });
    const utils::TTFilter* filter = editedFilter();
    if (!filter)
        return;
    for (auto& box : m_boxes)
        box->setChecked(filter->gameTypes.matches(box->window().controlId() - kBoxIdBase), false);
}

// Applies the click to each filter that was given, and stores it right away, which the other
// popups here leave to their callers.
void CGameTypeFilterPanel::onCheckBoxClicked(scl::ICheckBox* clicked) {
    const std::int32_t value = clicked->window().controlId() - kBoxIdBase;
    for (utils::TTFilter* filter :
         {static_cast<utils::TTFilter*>(m_tournaments), static_cast<utils::TTFilter*>(m_tables)}) {
        if (!filter)
            continue;
        if (value == 0) {
            filter->gameTypes.add(0);
            // Stops before the last box, which is the any box just clicked.
            for (std::size_t i = 0; i + 1 < m_boxes.size(); ++i)
                m_boxes[i]->setChecked(false, false);
        } else {
            // A box that is not one of the present ones changes nothing in the set.
            bool known = false;
            for (auto& box : m_boxes)
                known = known || box.get() == clicked;
            if (known) {
                const bool held = filter->gameTypes.count(value) != 0;
                if (held)
                    filter->gameTypes.remove(value);
                else
                    filter->gameTypes.add(value);
                clicked->setChecked(!held, false);
            }
        }
        // The skin may lack the any box. The last box is then an ordinary game type, and its id
        // differs from the bare base.
        if (!m_boxes.empty() && m_boxes.back()->window().controlId() == kBoxIdBase)
            m_boxes.back()->setChecked(filter->gameTypes.empty(), false);
        storeFilter(*filter);
    }
}

// --- Rows built from data ----------------------------------------------------------------

CCheckRowsPopupBase::CCheckRowsPopupBase(cdm::CClientDataModel* dataModel,
                                         cc::CNotificationPump* pump,
                                         gui::CZevazDialogsHolder* owner, CStringUtf8 caption)
    : CCriterionPopupBase(dataModel, pump, owner, std::move(caption)),
      m_slidingFillet(scl::IStatic::create(scl::IWindow::Widget)),
      m_fixedFillet(scl::IStatic::create(scl::IWindow::Widget)),
      m_rowTemplate(scl::IStatic::create(scl::IWindow::Widget)) {}

CCheckRowsPopupBase::~CCheckRowsPopupBase() = default;

// Makes the frame and the optional parts around the rows. The row template has to exist before the
// boxes are made, because rowHeight measures it.
void CCheckRowsPopupBase::createRowsFrame() {
    createFrame();
    gui::CResLoader& loader = getResLoader();
    const struct {
        const char* path;
        scl::IStatic* control;
        std::uint32_t style;
    } parts[] = {{"/st_checkboxes_bg_sliding_fillet", m_slidingFillet.get(), 0},
                 {"/st_checkboxes_bg_not_sliding_fillet", m_fixedFillet.get(), 0},
                 {"/st_row", m_rowTemplate.get(), 64}};
    for (const auto& part : parts)
        if (controlExists(part.path, part.control->window()))
            loader.createStatic(this, -1, nodePath(part.path), part.style, {}, part.control);
}

// Gives 0 when the skin has no row template, and callers must then find a step of their own.
int CCheckRowsPopupBase::rowHeight() const {
    return m_rowTemplate->window().isCreated() ? m_rowTemplate->window().getFrameRect().h : 0;
}

// Makes the background long enough for the boxes, and so must run after they are made and placed.
// It does nothing without boxes or without a row template.
void CCheckRowsPopupBase::stretchBackground() {
    if (m_boxes.empty() || !m_rowTemplate->window().isCreated())
        return;
    scl::IStatic& bg = background();
    const int rows = static_cast<int>(m_boxes.size());
    const int rowHeight = m_rowTemplate->window().getFrameRect().h;
    scl::CPosition position = bg.control().position();
    const scl::CPosition frame = bg.window().getFrameRect();
    const int height = frame.h;
    // One row per box, and at least down to the last box with the gap the rows keep: a
    // background picture shorter than the rows' head left the last box cut off.
    const scl::CPosition last = m_boxes.back()->window().getFrameRect();
    // With four rows of 30 and a background 40 high at top 10, the first term gives 160. If the
    // last box is 24 high and ends at 190, the second gives 190 + 6 - 10 = 186, and the larger one
    // wins.
    const int wanted = std::max(rows * rowHeight + height,
                                last.bottom() + std::max(0, rowHeight - last.h) - frame.top());
    int newHeight = height;
    // The picture is stretched in height only and put back as a single cell, in place of what the
    // background held.
    if (!bg.images().isEmpty()) {
        const scl::CImage current = bg.images().cellAt(0, 0);
        scl::CImage stretched;
        current.scaled(current.width(), wanted, stretched);
        bg.images().clear();
        bg.images().split(stretched, 1, 1);
    }
    // A height fixed by the layout is kept even though the picture was stretched; only a
    // background without one takes the wanted height.
    if (!position.hasHeight)
        newHeight = wanted;
    position.h = newHeight;
    bg.control().setPosition(position);
    bg.window().refresh();
    if (m_slidingFillet->window().isCreated()) {
        scl::CPosition fillet = m_slidingFillet->control().position();
        // Moves the fillet by the difference of the heights: 40 to 186 gives -146, and a
        // background that kept its height gives 0.
        fillet.y += height - newHeight;
        m_slidingFillet->control().setPosition(fillet);
    }
}

CTableSizePopupBase::CTableSizePopupBase(cdm::CClientDataModel* dataModel,
                                         cc::CNotificationPump* pump,
                                         gui::CZevazDialogsHolder* owner, utils::TTFilter* filter,
                                         CStringUtf8 caption)
    : CCheckRowsPopupBase(dataModel, pump, owner, std::move(caption)), m_filter(filter) {}

// Makes one row for any number of seats and one for each allowed count. m_boxes and m_values grow
// together and must stay parallel, since a click is turned into a count by its index.
void CTableSizePopupBase::createControls() {
    createRowsFrame();
    const std::vector<std::uint32_t> counts = seatCounts();
    m_boxes.clear();
    m_values.clear();
    // The last row the skin lays out: the model of the rows the skin lacks.
    m_lastLaidOutBottom = 0;
    CStringUtf8 modelPath;
    std::size_t modelRow = 0;
    // Row 1 is the any row and row k stands for counts[k - 2]. The counts 2, 6, 9 give rows 1 to
    // 4, with row 2 for two seats and row 4 for nine.
    for (std::size_t k = 1; k <= counts.size() + 1; ++k) {
        const CStringUtf8 path = "/chk_table_size" + CStringUtf8::fromUInt32(k);
        const bool laidOut = getResLoader().hasNode(nodePath(path));
        // The latest row found in the skin becomes the model, so rows missing after it are spaced
        // from that one and not from the first.
        if (laidOut) {
            modelPath = path;
            modelRow = k;
        } else if (skipsMissingRows() || modelRow == 0) {
            continue;  // nothing in the skin to build the row after
        }
        const std::uint32_t count = k == 1 ? 0 : counts[k - 2];
        const CStringUtf8 text =
            k == 1 ? getString("dlg.table-size-panel.chk-any") : CStringUtf8::fromUInt32(count);
        const bool checked = m_filter && m_filter->maxPlayersSet.matches(count);
        std::unique_ptr<scl::ICheckBox> box =
            makeCheckBox(laidOut ? path : modelPath, -1, kPlainBox, text, checked);
        if (!laidOut) {
            // The configured list may be longer than the rows the skin lays out: the rest
            // follow its last row, so that every count stays choosable.
            const int step = rowHeight() > 0 ? rowHeight() : box->window().getFrameRect().h;
            scl::CPosition position = box->control().position();
            // A missing row is created at the model's place and moved down by whole steps. If the
            // skin ends at row 3, row 5 goes two steps below it; without the move the boxes would
            // lie on top of each other.
            position.y += static_cast<int>(k - modelRow) * step;
            box->control().setPosition(position);
        }
        m_boxes.push_back(std::move(box));
        m_values.push_back(static_cast<std::int32_t>(count));
        // Rows built from the model do not count here: growFormToRowsPastTheSkin needs the place
        // where the skin's own rows end.
        if (laidOut)
            m_lastLaidOutBottom = m_boxes.back()->window().getFrameRect().bottom();
    }
    stretchBackground();
}

// The form is grown after the base part of the hook, from the boxes that createControls has
// placed.
void CTableSizePopupBase::panelHook() {
    CCheckRowsPopupBase::panelHook();
    growFormToRowsPastTheSkin();
}

void CTableSizePopupBase::growFormToRowsPastTheSkin() {
    if (m_boxes.empty())
        return;
    const int lastLaidOutBottom = m_lastLaidOutBottom;
    // The rows past the skin's keep the margin the skin leaves below its last row; the grown
    // size is the panel's own, so that placing it again keeps it.
    const int bottom = m_boxes.back()->window().getFrameRect().bottom();
    scl::CPosition rect = position();
    const int margin = std::max(0, rect.h - lastLaidOutBottom);
    // Nothing to do when no row passes the skin's last one, or when the rows and their margin
    // still fit in the form.
    if (bottom <= lastLaidOutBottom || bottom + margin <= rect.h)
        return;
    // In a form 200 high whose laid-out rows end at 180, the margin is 20. Rows built down to 230
    // need 250, so the form grows by 50.
    const int grown = bottom + margin - rect.h;
    scl::CPosition original = originalPosition();
    original.h += grown;
    setOriginalPosition(original);
    rect.h += grown;
    setPosition(rect);
}

// Works like the fixed popups, but on the unsigned set. The loop runs to its end after the clicked
// box is found, so that the any box is met wherever it stands.
void CTableSizePopupBase::onCheckBoxClicked(scl::ICheckBox* clicked) {
    if (!m_filter)
        return;
    utils::TTUnsignedSet& set = m_filter->maxPlayersSet;
    scl::ICheckBox* all = nullptr;
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        if (m_values[i] == 0)
            all = m_boxes[i].get();
        if (m_boxes[i].get() != clicked)
            continue;
        const auto count = static_cast<std::uint32_t>(m_values[i]);
        if (count == 0) {
            set.add(0);
            for (auto& box : m_boxes)
                if (box.get() != clicked)
                    box->setChecked(false, false);
        } else {
            const bool held = set.count(count) != 0;
            if (held)
                set.remove(count);
            else
                set.add(count);
            clicked->setChecked(!held, false);
        }
    }
    // Set last, when the set holds the result of the click. Taking out the only held count leaves
    // the set empty and checks this box again.
    if (all)
        all->setChecked(set.empty(), false);
}

// Reads the same list of seats as the combined tables panel, so both offer the same counts.
std::vector<std::uint32_t> CTableSizeFilterPanel::seatCounts() const {
    return allowedTableSeats(modelBasics());
}

// Sit-and-go tables take their counts from the tournament setting and not from the list for cash
// tables.
std::vector<std::uint32_t> CSitAndGoTableSizeFilterPanel::seatCounts() const {
    return configValues(modelBasics()).TournamentAllowedMaxPlayers;
}

}  // namespace Zevaz::forms
