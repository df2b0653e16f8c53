#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/touchlist/TouchedListView.h"
#include "game/handeval/Combination.h"
#include "table/panels/info/ResultsBoards.h"
#include "table/panels/info/TablePanelBase.h"

namespace Zevaz::gui {
class CTableGraphicsData;
class CTableGraphicsScene;
}  // namespace Zevaz::gui

namespace Zevaz::forms {

// The points each participant scored hand by hand in the current batch of a Chinese-poker
// table: one line (the last finished hand) or, expanded, one line per finished hand.
class CTableChineseHandsResultsPanel : public CTablePanelBase,
                                       public scl::ITouchedListViewEvents,
                                       public scl::IButtonEvents {
public:
    enum : int { kResultsList = 18001, kExpandButton = 18002 };

    explicit CTableChineseHandsResultsPanel(const TablePanelContext& context);
    ~CTableChineseHandsResultsPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override;
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void createControls() override;
    void reloadResults();

    int getItemCount(scl::ITouchedListView* view) override;
    int getColumnCount(scl::ITouchedListView* view) override;
    void prepareCell(scl::ITouchedListView* view, int row, int column, bool selected,
                     scl::CTouchedListViewCellData& cell) override;
    void onCellClicked(scl::ITouchedListView* view, int row, int column,
                       const scl::CPoint& point) override;
    bool hasHeader(scl::ITouchedListView* /*view*/) override { return true; }
    void prepareHeaderCell(scl::ITouchedListView* view, int column,
                           scl::CTouchedListViewHeaderCellData& cell) override;
    void onButtonClicked(scl::IButton* button) override;

    bool isExpanded() const { return m_expanded; }
    // The board over the window's current state (empty for another kind of state).
    CChineseResultsBoard board() const;
    const scl::ITouchedListView& list() const { return *m_list; }
    scl::IButton* expandButton() const { return m_expandButton.get(); }
    std::uint32_t positiveColor() const { return m_positive; }
    std::uint32_t negativeColor() const { return m_negative; }

private:
    bool m_expanded = false;
    std::unique_ptr<scl::ITouchedListView> m_list;
    std::unique_ptr<scl::IButton> m_expandButton;
    std::uint32_t m_positive = 0xFF00FF00;
    std::uint32_t m_negative = 0xFF0000FF;
};

// A button per hand category that the client's unplaced cards hold; a click selects the next
// combination of that category on the table, strongest first.
class CTableChineseCombinationsPanel : public CTablePanelBase, public scl::IButtonEvents {
public:
    static constexpr int kFirstCategoryButton = 12100;

    // The window's graphics data and scene as they are now: the window makes them anew when
    // it reloads its skin, and the panel may be asked to refresh in between.
    using GraphicsOf = std::function<gui::CTableGraphicsData*()>;
    using SceneOf = std::function<gui::CTableGraphicsScene*()>;

    CTableChineseCombinationsPanel(const TablePanelContext& context, GraphicsOf graphics,
                                   SceneOf scene);
    ~CTableChineseCombinationsPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override;
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    kel::base::CStringUtf8 getCaption() const override;
    void createControls() override;
    void refresh() override;
    void onButtonClicked(scl::IButton* button) override;
    // Closing only hides the panel: the table window shows it again for the next cards and
    // ends it with -1.
    bool canClose(int code) override;

    // Combinations apply at 'N' always, at the open-face games while the client's seat has
    // any of the flag bits 22 to 24.
    bool combinationsApply() const;
    void recomputeCombinations();
    void updateCategoryButtons();
    void selectNextCombination(int category);
    void showCombinations();
    void hideCombinations();

    struct Entry {
        std::vector<CCombination> hands;  // strongest first
        int position = -1;
    };
    const std::map<int, Entry>& combinations() const { return m_combinations; }
    scl::IButton* categoryButton(int category) const;

private:
    gui::CTableGraphicsData* graphics() const { return m_graphics ? m_graphics() : nullptr; }
    gui::CTableGraphicsScene* scene() const { return m_scene ? m_scene() : nullptr; }

    GraphicsOf m_graphics;
    SceneOf m_scene;
    std::unique_ptr<scl::IButton> m_hideButton;
    std::map<int, std::unique_ptr<scl::IButton>> m_buttons;
    std::map<int, Entry> m_combinations;
};

}  // namespace Zevaz::forms
