#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "lobby/filters/Filters.h"

namespace Zevaz::forms {

// The frame every criterion popup of a filter bar shares: a background whose rectangle is the
// popup's inside, and a close button that repeats the caption of the bar button that opened
// it. A press outside the background, or the close button, closes the popup with result 0.
// The popup registers in the bar's registry (its owner) and edits the bar's filter in place;
// the bar saves and reports once the popup has closed.
class CCriterionPopupBase : public gui::CWidgetZevazPanel,
                            public scl::ICheckBoxEvents,
                            public scl::IButtonEvents {
public:
    CCriterionPopupBase(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                        gui::CZevazDialogsHolder* owner, kel::base::CStringUtf8 caption);
    ~CCriterionPopupBase() override;

    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void onMousePress(const scl::CPoint& point, bool left, bool right) override;
    void onButtonClicked(scl::IButton* button) override;

    // Hides the popup, which then closes with the result.
    void closePanel(int result) { hidePanel(result); }
    const kel::base::CStringUtf8& caption() const { return m_caption; }
    scl::IStatic& background() { return *m_background; }
    scl::IButton& closeButton() { return *m_closeButton; }

protected:
    // The framework's part, then the background and the close button.
    void createFrame();
    // A check box at the path below the layout path, reporting to this popup.
    std::unique_ptr<scl::ICheckBox> makeCheckBox(const kel::base::CStringUtf8& path, int id,
                                                 std::uint32_t style,
                                                 const kel::base::CStringUtf8& text, bool checked);

private:
    kel::base::CStringUtf8 m_caption;
    std::unique_ptr<scl::IStatic> m_background;
    std::unique_ptr<scl::IButton> m_closeButton;
};

// One fixed check box of a popup: its path, text key and value; the all box stands for no
// restriction.
struct CCriterionBoxDef {
    const char* path;
    const char* key;
    std::int32_t value;
    bool all;
};

// A popup whose boxes are fixed in the skin.
struct CCriterionPopupDef {
    const char* layoutPath;
    std::vector<CCriterionBoxDef> boxes;
    // The edited set of the filter; null for the satellite option.
    utils::TTSignedSet* (*criterion)(utils::TTFilter&);
    // Radio boxes over one value (the satellite option).
    bool single;
    // The optional "/chk_sng" box, states set when the layout is loaded.
    bool statePopup;
};

class CFixedCriterionPopup : public CCriterionPopupBase {
public:
    CFixedCriterionPopup(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                         gui::CZevazDialogsHolder* owner, utils::TTFilter* filter,
                         kel::base::CStringUtf8 caption, const CCriterionPopupDef& def);
    ~CFixedCriterionPopup() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return m_def.layoutPath; }
    void createControls() override;
    void loadLayout() override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;

    // The created box of the value (the all box for kAllBox), or null.
    static constexpr std::int32_t kAllBox = -1;
    scl::ICheckBox* boxOf(std::int32_t value) const;

private:
    void setStates();

    const CCriterionPopupDef& m_def;
    utils::TTFilter* m_filter;
    std::vector<std::unique_ptr<scl::ICheckBox>> m_boxes;  // one per definition, maybe uncreated
};

const CCriterionPopupDef& tableBlindsPopupDef();
const CCriterionPopupDef& tableBuyInPopupDef();
const CCriterionPopupDef& tournamentStatePopupDef();
const CCriterionPopupDef& tournamentBuyInPopupDef();
const CCriterionPopupDef& tournamentBuyInTypePopupDef();
const CCriterionPopupDef& tournamentSatellitePopupDef();

// The named popups: the filter class they take and their definition.
template <class Filter, const CCriterionPopupDef& (*Def)()>
class TFixedCriterionPopup : public CFixedCriterionPopup {
public:
    TFixedCriterionPopup(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                         gui::CZevazDialogsHolder* owner, Filter* filter,
                         kel::base::CStringUtf8 caption)
        : CFixedCriterionPopup(dataModel, pump, owner, filter, std::move(caption), Def()) {}
};
using CTableBlindsFilterPanel = TFixedCriterionPopup<utils::TTFilterTables, tableBlindsPopupDef>;
using CTableBuyInFilterPanel = TFixedCriterionPopup<utils::TTFilterTables, tableBuyInPopupDef>;
using CTournamentStateFilterPanel =
    TFixedCriterionPopup<utils::TTFilterTournaments, tournamentStatePopupDef>;
using CTournamentBuyInFilterPanel =
    TFixedCriterionPopup<utils::TTFilterTournaments, tournamentBuyInPopupDef>;
using CTournamentBuyInTypeFilterPanel =
    TFixedCriterionPopup<utils::TTFilterTournaments, tournamentBuyInTypePopupDef>;
using CTournamentSatelliteFilterPanel =
    TFixedCriterionPopup<utils::TTFilterTournaments, tournamentSatellitePopupDef>;

// The game types of a tournaments or a tables filter, one box per letter the skin lays out
// ("/chk_" and the letter's character code), then the any box ("/chk_0"). Saves the filter at
// every click.
class CGameTypeFilterPanel : public CCriterionPopupBase {
public:
    static constexpr int kBoxIdBase = 88000;

    CGameTypeFilterPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                         gui::CZevazDialogsHolder* owner, utils::TTFilterTournaments* tournaments,
                         utils::TTFilterTables* tables, kel::base::CStringUtf8 caption);
    ~CGameTypeFilterPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override;
    void createControls() override;
    void loadLayout() override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;

    const std::vector<std::unique_ptr<scl::ICheckBox>>& checkBoxes() const { return m_boxes; }

private:
    utils::TTFilter* editedFilter() const;

    utils::TTFilterTournaments* m_tournaments;
    utils::TTFilterTables* m_tables;
    std::vector<std::unique_ptr<scl::ICheckBox>> m_boxes;
};

// A popup whose boxes are built from data, one row each ("/chk_..." followed by the row's
// number), over a background stretched by one row template per box.
class CCheckRowsPopupBase : public CCriterionPopupBase {
public:
    CCheckRowsPopupBase(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                        gui::CZevazDialogsHolder* owner, kel::base::CStringUtf8 caption);
    ~CCheckRowsPopupBase() override;

    const std::vector<std::unique_ptr<scl::ICheckBox>>& checkBoxes() const { return m_boxes; }
    scl::IStatic& slidingFillet() { return *m_slidingFillet; }

protected:
    // The frame, the fillets and the row template.
    void createRowsFrame();
    // Grows the background by one row per built box and moves the sliding fillet with its top.
    void stretchBackground();
    // The height of one row (the row template's), 0 without a template.
    int rowHeight() const;

    std::vector<std::unique_ptr<scl::ICheckBox>> m_boxes;
    std::vector<std::int32_t> m_values;  // what each box stands for

private:
    std::unique_ptr<scl::IStatic> m_slidingFillet;
    std::unique_ptr<scl::IStatic> m_fixedFillet;
    std::unique_ptr<scl::IStatic> m_rowTemplate;
};

// The table sizes (max-players set) of a tables or sit-and-go filter.
class CTableSizePopupBase : public CCheckRowsPopupBase {
public:
    CTableSizePopupBase(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                        gui::CZevazDialogsHolder* owner, utils::TTFilter* filter,
                        kel::base::CStringUtf8 caption);

    void createControls() override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    // Once placed by the skin: the room for the rows past the skin's.
    void panelHook() override;

protected:
    virtual std::vector<std::uint32_t> seatCounts() const = 0;
    // Whether a row without a skin node is skipped; otherwise it is built below the last row the
    // skin lays out, one row further down per row.
    virtual bool skipsMissingRows() const = 0;

private:
    // Makes room in the form for the rows built past the last one the skin lays out.
    void growFormToRowsPastTheSkin();

    utils::TTFilter* m_filter;
    int m_lastLaidOutBottom = 0;  // of the last row the skin lays out
};

class CTableSizeFilterPanel : public CTableSizePopupBase {
public:
    CTableSizeFilterPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                          gui::CZevazDialogsHolder* owner, utils::TTFilterTables* filter,
                          kel::base::CStringUtf8 caption)
        : CTableSizePopupBase(dataModel, pump, owner, filter, std::move(caption)) {}
    kel::base::CStringUtf8 getLayoutPath() const override { return "/table_size_panel"; }

protected:
    std::vector<std::uint32_t> seatCounts() const override;
    bool skipsMissingRows() const override { return true; }
};

class CSitAndGoTableSizeFilterPanel : public CTableSizePopupBase {
public:
    CSitAndGoTableSizeFilterPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                  gui::CZevazDialogsHolder* owner,
                                  utils::TTFilterSitAngGoTournaments* filter,
                                  kel::base::CStringUtf8 caption)
        : CTableSizePopupBase(dataModel, pump, owner, filter, std::move(caption)) {}
    kel::base::CStringUtf8 getLayoutPath() const override { return "/sit_and_go_table_size_panel"; }

protected:
    std::vector<std::uint32_t> seatCounts() const override;
    bool skipsMissingRows() const override { return false; }
};

}  // namespace Zevaz::forms
