#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/images/Image.h"
#include "controls/static/Static.h"
#include "controls/touchlist/TouchedListView.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "lobby/filterpanels/FilterPanel.h"

namespace Zevaz::forms {

// One row of a combined panel's list: the value it stands for (0 for the all-values row).
struct CCombinedRow {
    std::int32_t value;
    kel::base::CStringUtf8 text;
    bool checked;
};

// A filter shown as lists of check-marked rows inside the lobby (game types and stakes here,
// more in the subclasses) that collapse under a button. Every click is applied to the filter,
// saved, announced (kind 63 for a tables filter, else 64) and reported from a deferred task.
// The expanded state is kept under "Lobby/FiltersVisibility" and the layout's first word.
class CFilterCombinedPanelBase : public IFilterPanel,
                                 public gui::CWidgetZevazPanel,
                                 public scl::ITouchedListViewEvents {
public:
    using LayoutChanged = std::function<void(IFilterPanel*)>;
    static constexpr int kGameTypeList = 10001;
    static constexpr int kStakesList = 10002;

    CFilterCombinedPanelBase(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                             FilterChanged changed, LayoutChanged onLayoutChanged);
    ~CFilterCombinedPanelBase() override;

    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    void finishGroupToggle(bool collapsed) override;

    void onButtonClicked(scl::IButton* button) override;
    bool ownsStakesCriterion() const override;
    void refreshFromFilter() override;

    int getItemCount(scl::ITouchedListView* view) override;
    void prepareCell(scl::ITouchedListView* view, int row, int column, bool selected,
                     scl::CTouchedListViewCellData& cell) override;
    void onCellClicked(scl::ITouchedListView* view, int row, int column,
                       const scl::CPoint& point) override;

    // The saved expanded state; true when nothing is saved.
    bool loadExpandedState() const;
    kel::base::CStringUtf8 visibilityKeySuffix() const;
    kel::base::CStringUtf8 visibilityKey() const;
    bool isExpanded() const { return isGroupExpanded(); }

    // The rows of a list as they show now.
    std::vector<CCombinedRow> rowsOf(int listId) const;
    // A click on a row of a list, as the player makes it.
    void clickRow(int listId, int row);
    scl::ITouchedListView* list(int listId) const;
    scl::IStatic* listCaption(int listId) const;
    scl::IButton& expandButton() { return *m_expand; }
    scl::IButton& collapseButton() { return *m_collapse; }

protected:
    struct CListEntry {
        int id;
        const char* listPath;
        const char* captionPath;
        std::unique_ptr<scl::ITouchedListView> list;
        std::unique_ptr<scl::IStatic> caption;
    };

    // Adds a list the subclass shows; created by createControls in the order added.
    void addList(int id, const char* listPath, const char* captionPath);
    // The rows of a list of the subclass.
    virtual std::vector<CCombinedRow> ownRows(int /*listId*/) const { return {}; }
    // Applies a click on a row of a list of the subclass; false when nothing changed.
    virtual bool applyOwnRow(int /*listId*/, const CCombinedRow& /*row*/) { return false; }
    // The texts' key prefix: by the filter's kind, by the panel's own before it has a filter.
    kel::base::CStringUtf8 keyPrefix() const;
    virtual bool showsTournaments() const { return false; }
    // A set list's rows over values, the all-values row first when there are two or more.
    std::vector<CCombinedRow> valueRows(
        const std::vector<std::int32_t>& values, const utils::TTSignedSet* signedSet,
        const utils::TTUnsignedSet* unsignedSet,
        const std::function<kel::base::CStringUtf8(std::int32_t)>& text) const;
    // A click on a set list's row; false when the set stays as it was.
    template <class Set>
    static bool toggleValue(Set& set, std::int32_t value);
    // The fixed rows of the keys with the prefix.
    std::vector<CCombinedRow> fixedRows(const std::vector<CValueTextDef>& defs,
                                        const utils::TTSignedSet* set,
                                        const kel::base::CStringUtf8& prefix) const;
    void notifyOfKind(std::int32_t kind);
    // Refreshes from the filter when asked, then the standard handling while the panel lives.
    void handleNotification(const cdm::CNotification& notification, bool refreshes);

private:
    CListEntry* entry(int listId);
    const CListEntry* entry(int listId) const;
    void createListEntry(CListEntry& entry);
    // A row's check box no larger than the place the list's rows give it at the window's
    // scale: at its own size it ran past a row made smaller, and out of the list's bottom.
    const scl::CImage& checkBox(const scl::ITouchedListView& view, int mark);

    LayoutChanged m_onLayoutChanged;
    std::unique_ptr<scl::IButton> m_expand;
    std::unique_ptr<scl::IButton> m_collapse;
    std::unique_ptr<scl::IStatic> m_bottomAnchor;
    scl::CImageMatrix m_checkImages;
    // The unchecked and checked boxes fitted to their place, and the place they were fitted to.
    struct CFittedBox {
        scl::CSize place;
        scl::CImage image;
    };
    CFittedBox m_fittedBoxes[2];
    std::vector<CListEntry> m_lists;
};

template <class Set>
bool CFilterCombinedPanelBase::toggleValue(Set& set, std::int32_t value) {
    using Value = typename Set::value_type;
    if (value == 0) {
        if (set.empty())
            return false;
        set.add(0);
    } else if (set.count(static_cast<Value>(value)) != 0) {
        set.remove(static_cast<Value>(value));
    } else {
        set.add(static_cast<Value>(value));
    }
    return true;
}

// The tables filter's panel: game types, stakes, numbers of players and two hide options.
class CTablesFilterCombinedPanel : public CFilterCombinedPanelBase {
public:
    static constexpr int kPlayersList = 11001;
    static constexpr int kHideOptionsList = 11002;

    CTablesFilterCombinedPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                               FilterChanged changed, LayoutChanged onLayoutChanged);

    kel::base::CStringUtf8 getLayoutPath() const override {
        return "/tables_filter_combined_panel";
    }
    void onNotification(const cdm::CNotification* notification) override;

protected:
    std::vector<CCombinedRow> ownRows(int listId) const override;
    bool applyOwnRow(int listId, const CCombinedRow& row) override;

private:
    std::vector<std::int32_t> allowedSeats() const;
};

// The tournaments filter's panel: game types, stakes, sub-types and states.
class CTournamentsFilterCombinedPanel : public CFilterCombinedPanelBase {
public:
    static constexpr int kSubTypeList = 11001;
    static constexpr int kStateList = 11002;

    CTournamentsFilterCombinedPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                    FilterChanged changed, LayoutChanged onLayoutChanged);

    kel::base::CStringUtf8 getLayoutPath() const override {
        return "/tournaments_filter_combined_panel";
    }
    bool ownsSubTypeCriterion() const override { return list(kSubTypeList) != nullptr; }
    void onNotification(const cdm::CNotification* notification) override;

protected:
    bool showsTournaments() const override { return true; }
    std::vector<CCombinedRow> ownRows(int listId) const override;
    bool applyOwnRow(int listId, const CCombinedRow& row) override;
};

}  // namespace Zevaz::forms
