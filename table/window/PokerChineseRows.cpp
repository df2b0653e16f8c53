/*
 * Turns the player's choice of card order at a Chinese table into sorted cards and matching
 * controls, and keeps a Clear button beside each drawn row. A click on a sort box or the toggle
 * goes to the host twice, to be stored and then to be taken by the window; showSortOrder is the
 * step that brings cards, boxes and caption in line with it. The sort boxes live in the shared
 * action-area boxes, while the four buttons are owned here. Until bind has given the buttons their
 * windows, the methods that place, show, hide or name them pass them over.
 */
#include "table/window/PokerChineseRows.h"

#include "controls/button/Button.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/Placeholders.h"
#include "game/rules/GameParameters.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/records/TableInfo.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/window/PokerActionAreaBoxes.h"
#include "table/window/PokerControlBinder.h"
#include "table/window/TableBinding.h"

namespace Zevaz::forms {

namespace {

constexpr std::uint32_t kStyleHiddenChinese = 0x41;

}  // namespace

// The factory is used up here: four button objects exist from now on, though without windows. The
// binding, texts and boxes are kept by reference and have to outlive this object.
CPokerChineseRows::CPokerChineseRows(std::unique_ptr<IPokerChineseRowsHost> host,
                                     const gui::CTableBinding& binding,
                                     const ILocalizedTexts& texts, CPokerActionAreaBoxes& boxes,
                                     const ButtonFactory& makeButton)
    : m_host(std::move(host)),
      m_binding(binding),
      m_texts(texts),
      m_boxes(boxes),
      m_clear{makeButton(), makeButton(), makeButton()},
      m_toggleSort(makeButton()) {}

CPokerChineseRows::~CPokerChineseRows() = default;

void CPokerChineseRows::bind(CPokerControlBinder& binder) {
    binder.box("/btn-sort-cards-none", kSortNoneBox, "dlg.table.no-order", false);
    binder.box("/btn-sort-cards-suit", kSortSuitBox, "dlg.table.order-by-suit", false);
    binder.box("/btn-sort-cards-value", kSortValueBox, "dlg.table.order-by-value", false);
    binder.button(*m_toggleSort, "/btn-toggle-sort-cards", kToggleSort, kStyleHiddenChinese,
                  nullptr);
    // Handing the host the order it already holds changes no choice; it refreshes the controls
    // just made. It has to follow the toggle's binding, which gave no caption, because
    // showSortOrder skips a toggle without a window.
    m_host->setSortOrder(m_host->sortOrder());
    static constexpr struct {
        const char* path;
        int id;
        const char* textKey;
    } kClears[] = {
        {"/btn-clear-front", kClearFront, "dlg.table.clear-front"},
        {"/btn-clear-middle", kClearMiddle, "dlg.table.clear-middle"},
        {"/btn-clear-back", kClearBack, "dlg.table.clear-back"},
    };
    // The row number indexes both arrays, so kClears must keep the order front, middle, back that
    // clearButton uses.
    for (int row = 0; row < 3; ++row)
        binder.button(*m_clear[static_cast<std::size_t>(row)], kClears[row].path, kClears[row].id,
                      kStyleHiddenChinese, kClears[row].textKey);
    if (m_binding.table().chineseContinuousPlay == 'D')
        binder.box("/chkautoconfirm", kAutoConfirmBox, "dlg.table.chk-auto-ready", true);
}

void CPokerChineseRows::toggleSort() {
    if (gui::CTableGraphicsDataBase* graphics = m_binding.graphics())
        graphics->clearSelectedCards();
    // From 0 or 2 the next order is 1, from 1 it is 2; only the "none" box leads back to 0.
    const std::int32_t next = m_host->sortOrder() == 1 ? 2 : 1;
    m_host->storeSortOrder(next);
    m_host->setSortOrder(next);
}

bool CPokerChineseRows::onBoxClicked(int id) {
    if (id != kSortNoneBox && id != kSortSuitBox && id != kSortValueBox)
        return false;
    // The order is the distance from the first box's id, so the three ids must stay consecutive:
    // kSortNoneBox + 2 is the value box and gives 2.
    const std::int32_t order = id - kSortNoneBox;
    m_host->storeSortOrder(order);
    m_host->setSortOrder(order);
    return true;
}

// Stores nothing and does not call setSortOrder, so the host can call it from there without a
// loop.
void CPokerChineseRows::showSortOrder(std::int32_t order) {
    if (auto* data = dynamic_cast<gui::CTableGraphicsData*>(m_binding.graphics())) {
        // sortCards takes no argument, so the order has to be in the field first.
        data->pocketCardsSortOrder = order;
        data->sortCards();
    }
    // The three calls together make the boxes exclusive: order 1 checks suit and clears the other
    // two.
    m_boxes.setChecked(kSortNoneBox, order == 0);
    m_boxes.setChecked(kSortSuitBox, order == 1);
    m_boxes.setChecked(kSortValueBox, order == 2);
    if (m_toggleSort->window().isCreated()) {
        const char* key = order == 1   ? "dlg.table.order-state.by-suit"
                          : order == 2 ? "dlg.table.order-state.by-value"
                                       : "dlg.table.order-state.none";
        m_toggleSort->window().setText(
            formatWithArg1(m_texts.getString("dlg.table.order-state"), m_texts.getString(key)));
    }
    m_host->redrawClientCards();
    m_host->stampActivity();
}

void CPokerChineseRows::placeClearButtons() {
    // Each clear button sits beside its row of the client's arrangement, placed by the drawn row
    // wherever the view scales and centres the table.
    auto* data = dynamic_cast<gui::CTableGraphicsData*>(m_binding.graphics());
    const CClientGameStateBase* drawn = m_binding.drawnState();
    // Only a seated player has rows to clear.
    if (!data || !drawn || drawn->clientIdx >= drawn->seats.size())
        return;
    for (int row = 0; row < 3; ++row) {
        scl::IWindow& window = m_clear[static_cast<std::size_t>(row)]->window();
        if (!window.isCreated())
            continue;
        const scl::CPosition rowRect = data->rowRect(row);
        const scl::CPosition now = window.getFrameRect();
        // The row's top right corner is converted as one point, then the gap of 4 is added in
        // window units: a corner that lands at x 450 puts the button at 454, its size unchanged.
        const scl::CPoint at = m_host->windowPointOf(rowRect.x + rowRect.w, rowRect.y);
        window.setRect({at.x + 4, at.y, now.w, now.h});
    }
}

void CPokerChineseRows::showButtons() {
    // Placed before being shown, so that a button does not appear at its old spot first.
    placeClearButtons();
    for (const auto& clear : m_clear)
        if (clear->window().isCreated())
            clear->window().show(true);
    if (m_toggleSort->window().isCreated())
        m_toggleSort->window().show(true);
}

void CPokerChineseRows::hideControls() {
    // At other games nothing is touched, even if buttons from an earlier Chinese game still have
    // windows.
    if (!isChineseGameType(m_binding.currentGameType()))
        return;
    for (const int id : {kSortNoneBox, kSortSuitBox, kSortValueBox})
        m_boxes.show(id, false);
    for (scl::IButton* button :
         {m_clear[0].get(), m_clear[1].get(), m_clear[2].get(), m_toggleSort.get()})
        if (button->window().isCreated())
            button->window().show(false);
}

scl::IButton& CPokerChineseRows::clearButton(int row) {
    // A row other than 0 or 1 yields the back button, so no number indexes outside the array.
    return row == 0 ? *m_clear[0] : row == 1 ? *m_clear[1] : *m_clear[2];
}

}  // namespace Zevaz::forms
