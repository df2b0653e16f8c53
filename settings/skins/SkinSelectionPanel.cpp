/*
 * Shows the skins of one kind as cells of a touch list and puts the picked one into force only
 * after the panel has left its view stack. prepareCell and onCellClicked both use itemAt to turn
 * row and column into an index. A click stores that index in m_chosen and posts the closing;
 * onViewDidDisappear then calls apply, which sets, saves and announces the skin if it differs from
 * the one in force.
 */
#include "settings/skins/SkinSelectionPanel.h"

#include <algorithm>
#include <utility>

#include "datamodel/model/ModelBasics.h"
#include "skins/loader/ResLoader.h"
#include "skins/managers/SkinsList.h"
#include "skins/managers/SkinsManagers.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Integer parameters of ntSkinChanged, by which a listener can tell what changed. The skins
// manager page sends 2 with the same notification, so the values must stay distinct across both.
constexpr std::int32_t kClientBackgroundChanged = 1;
constexpr std::int32_t kTableBackgroundChanged = 3;
constexpr std::int32_t kCardsChanged = 5;

gui::CSkinsList& listOf(bool cards) {
    return cards ? gui::cardsSkinsList() : gui::tableBackgroundSkinsList();
}

}  // namespace

CSkinSelectionPanel::CSkinSelectionPanel(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                         CStringUtf8 contentFolder, bool inTable, bool cards,
                                         scl::CViewStackController* controller)
    : CWidgetZevazPanel(model, pump, nullptr, false),
      m_contentFolder(std::move(contentFolder)),
      m_inTable(inTable),
      m_cards(cards),
      m_controller(controller),
      m_list(scl::ITouchedListView::create(kind(), this, false)) {
    m_chosen = currentIndex();
    if (m_controller)
        m_controller->addListener(this);
}

// The controller is used again here, so it must outlive the panel; without the removal it would
// keep a pointer to a destroyed listener.
CSkinSelectionPanel::~CSkinSelectionPanel() {
    if (m_controller)
        m_controller->removeListener(this);
}

// Cards in a table give "/skin_cards_selection_table_panel"; with neither flag it is
// "/skin_selection_panel".
CStringUtf8 CSkinSelectionPanel::getLayoutPath() const {
    return CStringUtf8("/skin_") + (m_cards ? "cards_" : "") + "selection" +
           (m_inTable ? "_table" : "") + "_panel";
}

// Key 0 asks for the default manager, so a skin set for a single table does not count here. A
// missing manager gives -1 too.
int CSkinSelectionPanel::currentIndex() const {
    gui::CSkinsManagerBase* current =
        m_cards ? static_cast<gui::CSkinsManagerBase*>(gui::cardsSkinsManagers().getManager(0))
                : gui::tableBackgroundSkinsManagers().getManager(0);
    return current ? listOf(m_cards).findSkinIndex(current->getSkinRoot()) : -1;
}

int CSkinSelectionPanel::skinCount() const {
    return static_cast<int>(listOf(m_cards).skins().size());
}

void CSkinSelectionPanel::createControls() {
    CWidgetZevazPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    m_skinImages = scl::CImageMatrix();
    m_checkImages = scl::CImageMatrix();
    loader.loadImageMatrix(getLayoutPath(), m_skinImages, "skin-images");
    loader.loadImageMatrix(getLayoutPath(), m_checkImages, "item-checkbox");
    loader.createTouchedListView(this, -1, nodePath("/list"), 0, m_list.get());
    // The number of previews per row follows the list's width, known only now.
    m_list->reloadAll();
}

// A width of 400 with cells of 120 gives 3 per row. A list without a window, or one narrower than
// a cell, gives 1.
int CSkinSelectionPanel::itemsPerRow() {
    const int cellWidth = m_list->findStyle({}).cellWidth;
    scl::IWindow* window = m_list->listWindow();
    const int width = window && window->isCreated() ? window->clientRect().w : 0;
    return cellWidth > 0 ? std::max(1, width / cellWidth) : 1;
}

// With 3 per row, row 2 and column 1 is item 7, which is -1 when only 7 skins exist. The column
// test keeps (0, 3) from passing as item 3, which belongs to (1, 0).
int CSkinSelectionPanel::itemAt(int row, int column) {
    const int perRow = itemsPerRow();
    if (row < 0 || column < 0 || column >= perRow)
        return -1;
    const int item = row * perRow + column;
    return item < skinCount() ? item : -1;
}

int CSkinSelectionPanel::getItemCount(scl::ITouchedListView* /*view*/) {
    return skinCount();
}

int CSkinSelectionPanel::getColumnCount(scl::ITouchedListView* /*view*/) {
    return itemsPerRow();
}

void CSkinSelectionPanel::prepareCell(scl::ITouchedListView* /*view*/, int row, int column,
                                      bool /*selected*/, scl::CTouchedListViewCellData& cell) {
    const int item = itemAt(row, column);
    if (item < 0)
        return;
    const bool chosen = item == m_chosen;
    // Column 1 holds the picture of the chosen state. A matrix with one column serves both states,
    // and a skin beyond its rows gets no picture.
    if (item < m_skinImages.rows())
        cell.image = m_skinImages.cellAt(chosen && m_skinImages.columns() > 1 ? 1 : 0, item);
    if (m_checkImages.rows() > (chosen ? 1 : 0))
        cell.rightImage = m_checkImages.cellAt(0, chosen ? 1 : 0);
    if (m_cards)
        cell.leftText = listOf(true).skins()[static_cast<std::size_t>(item)].title;
}

void CSkinSelectionPanel::onCellClicked(scl::ITouchedListView* /*view*/, int row, int column,
                                        const scl::CPoint& /*point*/) {
    const int item = itemAt(row, column);
    if (item < 0)
        return;
    if (item == m_chosen) {
        m_list->reloadAll();
        return;
    }
    // Stored before the closing is posted, because apply reads it once the view has gone.
    m_chosen = item;
    m_list->reloadAll();
    // Closed on the next turn, never inside the list's own click.
    postTask(
        [this] {
            if (m_controller)
                m_controller->pop(true);
            else
                closeForm(0);
        },
        true);
}

void CSkinSelectionPanel::onViewDidDisappear(scl::CViewStackController* controller,
                                             scl::IWindow* view, bool animated) {
    if (view == this)
        apply();
    CWidgetZevazPanel::onViewDidDisappear(controller, view, animated);
}

void CSkinSelectionPanel::apply() {
    const gui::CSkinsList& list = listOf(m_cards);
    // Leaves early for no choice, an index past the list, and the skin already in force; the last
    // keeps a panel closed without a change from saving and announcing.
    if (m_chosen < 0 || m_chosen >= static_cast<int>(list.skins().size()) ||
        m_chosen == currentIndex())
        return;
    const CStringUtf8 folder = list.skins()[static_cast<std::size_t>(m_chosen)].path;
    const auto announce = [this](std::int32_t what) {
        if (!modelBasics())
            return;
        auto changed = std::make_unique<cdm::CNotification>(cdm::ntSkinChanged);
        changed->setIntParam(what);
        modelBasics()->postNotification(std::move(changed));
    };
    if (m_cards) {
        gui::cardsSkinsManagers().setSkinForAll(folder);
        // The default manager saves after setSkinForAll, when the new skin has been handed out.
        if (gui::CSkinsManagerBase* defaults = gui::cardsSkinsManagers().getManager(0))
            defaults->saveSelection(m_contentFolder);
        announce(kCardsChanged);
        return;
    }
    gui::CClientBackgroundSkinsManager& background = gui::CClientBackgroundSkinsManager::instance();
    const gui::CSkinsList& backgrounds = gui::clientBackgroundSkinsList();
    if (!background.getSkinRoot().isEmpty() && !backgrounds.skins().empty()) {
        // With 5 table backgrounds and 3 client ones, choice 4 becomes index 2. If that one is
        // already in force, it is neither saved nor announced again.
        const int index = std::min(m_chosen, static_cast<int>(backgrounds.skins().size()) - 1);
        if (index >= 0 && index != backgrounds.findSkinIndex(background.getSkinRoot())) {
            background.setSkin(backgrounds.skins()[static_cast<std::size_t>(index)].path);
            background.saveSelection(m_contentFolder);
            announce(kClientBackgroundChanged);
        }
    }
    // One pick can thus post two notifications, first 1 for the client background and then 3 for
    // the tables.
    gui::tableBackgroundSkinsManagers().setSkinForAll(folder);
    if (gui::CSkinsManagerBase* defaults = gui::tableBackgroundSkinsManagers().getManager(0))
        defaults->saveSelection(m_contentFolder);
    announce(kTableBackgroundChanged);
}

}  // namespace Zevaz::forms
