#pragma once

#include <memory>

#include "controls/images/Image.h"
#include "controls/touchlist/TouchedListView.h"
#include "controls/viewstack/ViewStackController.h"
#include "dialogs/framework/ZevazPanelImpl.h"

namespace Zevaz::cc {
class CNotificationPump;
}

namespace Zevaz::forms {

// Preview pictures of the installed table backgrounds (or card skins) with a check mark on the
// current one. Picking another closes the panel; once it has left its view stack the choice
// is applied to every table, saved, and announced (one skin-change notification per changed
// kind). A table background also moves the client background to the skin of the same index
// (the last one when there are fewer).
class CSkinSelectionPanel : public gui::CWidgetZevazPanel, public scl::ITouchedListViewEvents {
public:
    // The content folder is where the chosen skins are saved.
    CSkinSelectionPanel(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                        kel::base::CStringUtf8 contentFolder, bool inTable, bool cards,
                        scl::CViewStackController* controller);
    ~CSkinSelectionPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override;
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void createControls() override;

    int getItemCount(scl::ITouchedListView* view) override;
    int getColumnCount(scl::ITouchedListView* view) override;
    void prepareCell(scl::ITouchedListView* view, int row, int column, bool selected,
                     scl::CTouchedListViewCellData& cell) override;
    void onCellClicked(scl::ITouchedListView* view, int row, int column,
                       const scl::CPoint& point) override;
    void onViewDidDisappear(scl::CViewStackController* controller, scl::IWindow* view,
                            bool animated) override;

    int chosenIndex() const { return m_chosen; }
    scl::ITouchedListView& list() { return *m_list; }
    // The index of the skin in force for the panel's kind, -1 when it is not installed.
    int currentIndex() const;
    // Item of a cell, -1 past the last skin.
    int itemAt(int row, int column);
    // Applies the choice (what leaving the view stack does).
    void apply();

private:
    int itemsPerRow();
    int skinCount() const;

    kel::base::CStringUtf8 m_contentFolder;
    bool m_inTable;
    bool m_cards;
    scl::CViewStackController* m_controller;
    int m_chosen;
    scl::CImageMatrix m_skinImages;
    scl::CImageMatrix m_checkImages;
    std::unique_ptr<scl::ITouchedListView> m_list;
};

}  // namespace Zevaz::forms
