#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "controls/geometry/Geometry.h"
#include "table/window/PokerActionAreaIds.h"

namespace Zevaz {
class ILocalizedTexts;
}  // namespace Zevaz

namespace Zevaz::scl {
class IButton;
}  // namespace Zevaz::scl

namespace Zevaz::gui {
class CTableBinding;
}  // namespace Zevaz::gui

namespace Zevaz::forms {

class CPokerActionAreaBoxes;
class CPokerControlBinder;

// What the Chinese rows' controls need of their table window beside the table it is bound to.
class IPokerChineseRowsHost {
public:
    virtual ~IPokerChineseRowsHost() = default;
    // The order the client's Chinese cards are sorted in (0 none, 1 by suit, 2 by value).
    virtual std::int32_t sortOrder() const = 0;
    // The order the player chose, kept in the options every table reads.
    virtual void storeSortOrder(std::int32_t order) = 0;
    // The window takes the order (its own options, then the cards and controls here).
    virtual void setSortOrder(std::int32_t order) = 0;
    virtual void redrawClientCards() = 0;
    virtual void stampActivity() = 0;
    // A point of the drawn table in the window's coordinates.
    virtual scl::CPoint windowPointOf(double x, double y) const = 0;
};

// The controls of a Chinese table's arrangement: the Clear button beside each of the player's
// rows, the sort boxes and the sort toggle naming the order the cards are sorted in. Shown with
// the turn, gone with it. GUI thread only.
class CPokerChineseRows : public CPokerActionAreaIds {
public:
    using ButtonFactory = std::function<std::unique_ptr<scl::IButton>()>;
    // binding: the table whose rows they are; texts: the window's; the sort boxes are among the
    // action area's; the buttons are made by the factory, of the window's kind.
    CPokerChineseRows(std::unique_ptr<IPokerChineseRowsHost> host,
                      const gui::CTableBinding& binding, const ILocalizedTexts& texts,
                      CPokerActionAreaBoxes& boxes, const ButtonFactory& makeButton);
    ~CPokerChineseRows();
    CPokerChineseRows(const CPokerChineseRows&) = delete;
    CPokerChineseRows& operator=(const CPokerChineseRows&) = delete;

    // The sort boxes, the toggle showing the order held, the Clear buttons, and where the room
    // waits for the player's word between deals the box that gives it by itself.
    void bind(CPokerControlBinder& binder);
    // None → suit → value → suit: the toggle only moves between the two orders; the cards
    // chosen are let go.
    void toggleSort();
    // A click on a sort box chooses its order; false for another box.
    bool onBoxClicked(int id);
    // The client's cards sorted in the order, its box checked, the toggle naming it.
    void showSortOrder(std::int32_t order);
    // Each Clear button beside its row as the table is drawn now (a seated player's only).
    void placeClearButtons();
    // The Clear buttons beside their rows and the sort toggle, shown.
    void showButtons();
    // At a Chinese table the sort boxes, the Clear buttons and the toggle go with the turn: a
    // Clear button left beside a row lay over the row's points at the showdown.
    void hideControls();

    // The Clear button of a row (0 front, 1 middle, 2 back).
    scl::IButton& clearButton(int row);
    scl::IButton& toggleSortButton() { return *m_toggleSort; }

private:
    std::unique_ptr<IPokerChineseRowsHost> m_host;
    const gui::CTableBinding& m_binding;
    const ILocalizedTexts& m_texts;
    CPokerActionAreaBoxes& m_boxes;
    std::array<std::unique_ptr<scl::IButton>, 3> m_clear;
    std::unique_ptr<scl::IButton> m_toggleSort;
};

}  // namespace Zevaz::forms
