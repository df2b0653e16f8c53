/*
 * Feeds the points list and runs the combination buttons of the Chinese-poker table. The list
 * keeps no results of its own: each count, cell and heading comes from a board built at that
 * moment from the game data's drawing state, so a reload is enough to show new results. The
 * combination side works in two steps. The client's pocket cards are first searched into a sorted
 * list per category, then the buttons are enabled from those lists and clicks walk through them. A
 * change of cards therefore needs the search before the buttons are refreshed or used.
 */
#include "table/panels/info/TableChinesePanels.h"

#include <QPainter>

#include <algorithm>
#include <string>

#include "app/manager/GameOptionsHolder.h"
#include "base/xml/Xml.h"
#include "config/MiniConfig.h"
#include "datamodel/model/ModelBasics.h"
#include "game/handeval/CombinationFinder.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameState.h"
#include "services/common/QtText.h"
#include "skins/loader/ResLoader.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/panels/chat/TablePanelPaths.h"
#include "table/scene/TableGraphicsScene.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Cards a combination of each category takes.
constexpr int kCategoryCards[] = {0, 2, 4, 3, 5, 5, 5, 4, 5, 5};

// Without a model the answer is false, so the board falls back to nicks.
bool useDisplayNames(const cdm::IDataModelBasics* model) {
    return model &&
           model->clientConfig().get(&CMiniConfigValues::UseDisplayNameInsteadOfNickInClient);
}

}  // namespace

// ---- hand results ------------------------------------------------------------------------

CTableChineseHandsResultsPanel::CTableChineseHandsResultsPanel(const TablePanelContext& context)
    : CTablePanelBase(context),
      m_list(scl::ITouchedListView::create(kind(), this, false)),
      m_expandButton(scl::IButton::create(kind(), this)) {}

CTableChineseHandsResultsPanel::~CTableChineseHandsResultsPanel() = default;

CStringUtf8 CTableChineseHandsResultsPanel::getLayoutPath() const {
    // The expanded state is part of the layout path, so changing m_expanded has no effect on the
    // layout until the panel is created again. The "_expanded" part comes before the phone suffix.
    return orientedPath("/table_chinese_hands_results", CStringUtf8(m_expanded ? "_expanded" : "") +
                                                            phoneSuffix(tablePhoneLayout()));
}

// The expand button's text is picked from m_expanded here, so this has to run again after each
// toggle.
void CTableChineseHandsResultsPanel::createControls() {
    CTablePanelBase::createControls();
    gui::CResLoader& loader = getResLoader();
    loader.createTouchedListView(this, kResultsList, nodePath("/results-list"), 0, m_list.get());
    loader.createButton(this, kExpandButton, nodePath("/btn-expand"), 11, {}, m_expandButton.get(),
                        getString(m_expanded ? "dlg.table-chinese-hands-results.btn-collapse"
                                             : "dlg.table-chinese-hands-results.btn-expand"));
    // A skin without the node, or with a node that has no color attribute, leaves the colour
    // passed in as it was, which is the member's default on first creation.
    const auto colorOf = [&](const char* name, std::uint32_t& color) {
        const CStringUtf8 path = nodePath(name);
        if (!loader.hasNode(path))
            return;
        const kel::base::xml::CXmlElem node = loader.findNode(path);
        if (node.hasAttribute("color"))
            color = gui::colorFromString(kel::base::xml::xmlNodeText(node.attribute("color")));
    };
    colorOf("/positive-points", m_positive);
    colorOf("/negative-points", m_negative);
}

// The cast gives null for a state of another game, and the shared empty state then stands in, so
// callers get a usable board in either case. The board's text function captures this panel, so a
// board must not outlive it.
CChineseResultsBoard CTableChineseHandsResultsPanel::board() const {
    static const CClientGameState kEmpty;
    const gui::CGameDataHelperBase* helper = m_context.gameData;
    const auto* state =
        helper ? dynamic_cast<const CClientGameState*>(helper->drawingState.get()) : nullptr;
    return CChineseResultsBoard(state ? *state : kEmpty, m_expanded, useDisplayNames(modelBasics()),
                                [this](const char* key) { return getString(key); });
}

void CTableChineseHandsResultsPanel::reloadResults() {
    // The list window exists only after createControls, and results can be reloaded before that.
    if (!m_list->listWindow()->isCreated())
        return;
    m_list->clearSelectionNow();
    m_list->reloadAll();
}

int CTableChineseHandsResultsPanel::getColumnCount(scl::ITouchedListView* /*view*/) {
    // The list is given at least one column even when the board has none. The item count below
    // uses the board's own number, so such a list has one column and no items.
    return std::max(1, board().columnCount());
}

int CTableChineseHandsResultsPanel::getItemCount(scl::ITouchedListView* view) {
    if (view != m_list.get() || isHidden())
        return 0;
    const CChineseResultsBoard b = board();
    // Items are counted by cell and not by row: 3 finished hands with 4 columns make 12 items. One
    // board serves both factors, so they describe the same state.
    return b.rowCount() * b.columnCount();
}

void CTableChineseHandsResultsPanel::prepareCell(scl::ITouchedListView* view, int row, int column,
                                                 bool /*selected*/,
                                                 scl::CTouchedListViewCellData& cell) {
    if (view != m_list.get())
        return;
    const ChineseResultCell result = board().cell(row, column);
    cell.leftText = result.text;
    // A cell without a tint keeps the text colour the list's style gave it.
    if (result.tint == PointsTint::Positive)
        cell.leftTextColor = m_positive;
    else if (result.tint == PointsTint::Negative)
        cell.leftTextColor = m_negative;
}

void CTableChineseHandsResultsPanel::onCellClicked(scl::ITouchedListView* view, int /*row*/,
                                                   int /*column*/, const scl::CPoint& /*point*/) {
    if (view == m_list.get())
        m_list->clearSelectionNow();
}

void CTableChineseHandsResultsPanel::prepareHeaderCell(scl::ITouchedListView* view, int column,
                                                       scl::CTouchedListViewHeaderCellData& cell) {
    if (view != m_list.get() || view->headerCellHeight <= 0)
        return;
    scl::CImage& image = cell.image;
    // Without a header picture the header cells take the width of the list's cells.
    const int width =
        view->headerCellWidth > 0 ? view->headerCellWidth : view->findStyle({}).cellWidth;
    image = view->headerBackground.isNull() ? scl::CImage(width, view->headerCellHeight, 0)
                                            : view->headerBackground;
    // When the image gives no pixmap to paint on, the heading keeps its background and goes
    // without text.
    if (QPixmap* canvas = image.editablePixmap()) {
        QPainter painter(canvas);
        const scl::CFontInfo& font = m_list->listWindow()->font();
        painter.setFont(font.qfont());
        painter.setPen(scl::colorFromWord(font.color()));
        painter.drawText(canvas->rect(), Qt::AlignCenter, cc::toQString(board().header(column)));
    }
}

void CTableChineseHandsResultsPanel::onButtonClicked(scl::IButton* button) {
    if (button->window().controlId() != kExpandButton)
        return;
    // The flag changes before anything is rebuilt, because the layout path, the button's text and
    // the board's rows all read it. The panel is then created again in place through the loader.
    m_expanded = !m_expanded;
    gui::CResLoader& loader = getResLoader();
    // Placed again at the table's scale, as it was placed first.
    gui::CScalingStateGuard guard(loader);  // puts back the scaling this applies
    // A loader that is already scaled is left alone, since applying the window's scaling is needed
    // only for an unscaled one. The guard above undoes it on every way out, the failed one
    // included.
    if (!loader.isScaled())
        if (auto* window = dynamic_cast<gui::CWidgetZevazDialog*>(m_context.window))
            window->applyScalingTo(loader);
    try {
        if (auto* parent = dynamic_cast<scl::IWindow*>(m_context.window))
            loader.createPanel(parent, -1, 0, this);
    } catch (const std::exception& e) {
        errorBoxAsync(getString(e.what()), "Vostra Zevaz", {});
        // A failed creation can leave the panel partly built, so it is closed and not left on view
        // with half its controls. The results are not reloaded in that case.
        if (isCreated())
            closeForm(0);
        return;
    }
    reloadResults();
}

// ---- combinations ------------------------------------------------------------------------

CTableChineseCombinationsPanel::CTableChineseCombinationsPanel(const TablePanelContext& context,
                                                               GraphicsOf graphics, SceneOf scene)
    : CTablePanelBase(context),
      m_graphics(std::move(graphics)),
      m_scene(std::move(scene)),
      m_hideButton(scl::IButton::create(kind(), this)) {}

CTableChineseCombinationsPanel::~CTableChineseCombinationsPanel() = default;

// A table for four has no room in the middle of the felt for the panel of the smaller tables:
// a skin may give it a layout of its own.
CStringUtf8 CTableChineseCombinationsPanel::getLayoutPath() const {
    // The graphics data may be absent, for instance while the window reloads its skin; the general
    // layout is used then, as it is for a skin without a four-seat one.
    const gui::CTableGraphicsData* data = graphics();
    const char* path = data && data->seats.size() == 4 &&
                               getResLoader().hasNode("/table_chinese_combinations_panel_4_seats")
                           ? "/table_chinese_combinations_panel_4_seats"
                           : "/table_chinese_combinations_panel";
    return orientedPath(path, phoneSuffix(programPhoneLayouts()));
}

CStringUtf8 CTableChineseCombinationsPanel::getCaption() const {
    return getString("dlg.table-chinese-combinations.caption");
}

void CTableChineseCombinationsPanel::createControls() {
    CTablePanelBase::createControls();
    gui::CResLoader& loader = getResLoader();
    // The panel can be created more than once, and emplace would keep an old button for a category
    // already in the map, so the map starts empty.
    m_buttons.clear();
    // For category 3 the node is "/btn-comb[comb=3]", the control id is 12103 and the text key
    // ends in "-3". A skin may leave categories out; those get no map entry, and the search below
    // passes over them too.
    for (int category = 1; category <= 9; ++category) {
        const CStringUtf8 number(std::to_string(category).c_str());
        const CStringUtf8 path = nodePath(CStringUtf8("/btn-comb[comb=") + number.c_str() + "]");
        if (!loader.hasNode(path))
            continue;
        auto button = scl::IButton::create(kind(), this);
        loader.createButton(this, kFirstCategoryButton + category, path, 1,
                            getString(CStringUtf8("dlg.table.btn-combination-") + number.c_str()),
                            button.get());
        m_buttons.emplace(category, std::move(button));
    }
    // The id 0 is what onButtonClicked takes for hiding, and it lies outside the category ids,
    // which start at 12101.
    if (loader.hasNode(nodePath("/btn-hide")))
        loader.createButton(this, 0, nodePath("/btn-hide"), 0, {}, m_hideButton.get(),
                            getString("dlg.table-chinese-combinations.btn-hide"));
}

scl::IButton* CTableChineseCombinationsPanel::categoryButton(int category) const {
    const auto it = m_buttons.find(category);
    return it == m_buttons.end() ? nullptr : it->second.get();
}

// A true result also promises that the game data exists, which recomputeCombinations relies on
// when it reads the table's game type.
bool CTableChineseCombinationsPanel::combinationsApply() const {
    const gui::CGameDataHelperBase* helper = m_context.gameData;
    return helper && helper->drawingState && helper->isChineseLinePhase();
}

// Must run after the pocket cards change and before updateCategoryButtons or
// selectNextCombination, which only read its outcome. Outside the line phase, or without graphics
// data, the earlier lists stay; with fewer than two cards they are emptied.
void CTableChineseCombinationsPanel::recomputeCombinations() {
    if (!combinationsApply() || !graphics())
        return;
    m_combinations.clear();
    const std::vector<int>& cards = graphics()->pocketCards;
    if (cards.size() < 2)
        return;
    const std::vector<CardCode> own(cards.begin(), cards.end());
    const std::int32_t game = m_context.gameData->tableInfo.GT;
    for (const auto& [category, button] : m_buttons) {
        // The keys of m_buttons run from 1 to 9 and so stay inside the table of ten. With three
        // cards left, category 2 needs four and is skipped, while category 3 needs three and is
        // searched.
        const auto count = static_cast<std::uint32_t>(kCategoryCards[category]);
        if (own.size() < count)
            continue;
        std::vector<CCombination> found =
            CCombinationFinder(game, own, {}, count, 0).findAll(category, false);
        if (found.empty())
            continue;
        // The operands are compared for "greater", which puts the strongest combination first,
        // where the first click finds it.
        std::sort(found.begin(), found.end(),
                  [](const CCombination& a, const CCombination& b) { return a.compare(b) > 0; });
        // Only non-empty lists are stored, so having an entry means having a combination. The
        // place -1 is out of range on purpose: the first click moves it to 0.
        m_combinations[category] = Entry{std::move(found), -1};
    }
}

void CTableChineseCombinationsPanel::updateCategoryButtons() {
    if (!combinationsApply() || !graphics() || graphics()->pocketCards.empty())
        return;
    // A button is enabled exactly when its category has an entry.
    for (const auto& [category, button] : m_buttons)
        if (button->window().isCreated())
            button->window().setEnabled(m_combinations.count(category) != 0);
}

// The combinations are not searched again here, so the buttons show the outcome of the last
// recomputeCombinations.
void CTableChineseCombinationsPanel::refresh() {
    CTablePanelBase::refresh();
    if (combinationsApply() && graphics() && !graphics()->pocketCards.empty()) {
        updateCategoryButtons();
        return;
    }
    // Only a panel on view slides away: one still being laid out would remember its place
    // before the skin's and come back there when it is next shown.
    if (isCreated() && !isPanelHidden() && !isHidden()) {
        closePanel(0);
        if (m_context.window)
            m_context.window->refresh();
    }
}

void CTableChineseCombinationsPanel::selectNextCombination(int category) {
    if (!graphics())
        return;
    // The old selection goes first, so the cards of two combinations never mix. A category without
    // combinations thus ends with no card selected.
    graphics()->clearSelectedCards();
    const auto it = m_combinations.find(category);
    if (it != m_combinations.end() && !it->second.hands.empty()) {
        Entry& entry = it->second;
        // With three combinations the clicks give places 0, 1, 2 and then 0 again; with one, each
        // click selects the same cards anew.
        entry.position = nextCombinationPosition(entry.position, entry.hands.size());
        for (const CardCode card :
             entry.hands[static_cast<std::size_t>(entry.position)].handCards())
            if (card != -1)
                graphics()->selectCard(card);
    }
    // Drawn even when nothing was found, because the selection was cleared above.
    if (gui::CTableGraphicsScene* shown = scene())
        shown->drawClientArrangement();
}

void CTableChineseCombinationsPanel::onButtonClicked(scl::IButton* button) {
    const int id = button->window().controlId();
    if (id == 0) {
        hideCombinations();
        return;
    }
    // Subtracting the base gives the category: 12104 becomes 4. A number in this range without
    // combinations only clears the selection.
    if (id > kFirstCategoryButton && id <= kFirstCategoryButton + 10)
        selectNextCombination(id - kFirstCategoryButton);
}

bool CTableChineseCombinationsPanel::canClose(int code) {
    return gui::tablePanelClosesForGood(*this, code);
}

void CTableChineseCombinationsPanel::showCombinations() {
    if (!isCreated())
        return;
    // Raised even when already on view, so that a panel covered by another comes to the front.
    raise();
    if (isPanelHidden() || isHidden())
        showPanel();
}

void CTableChineseCombinationsPanel::hideCombinations() {
    if (isCreated() && !isPanelHidden())
        closePanel(0);
}

}  // namespace Zevaz::forms
