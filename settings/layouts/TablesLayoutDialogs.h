/*
 * Declares the dialog that asks for a layout name and the one that manages the stored layouts.
 * Both override the framework's hooks for creating, loading and closing, and receive their
 * controls' events themselves through the interfaces they inherit. Their message boxes and the
 * name question go through replaceable functions that the constructors fill with the real ones, so
 * the logic can run without a box on screen.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/edit/Edit.h"
#include "controls/grid/Grid.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"

namespace Zevaz::cc {
class CNotificationPump;
class CTableLayouts;
}  // namespace Zevaz::cc

namespace Zevaz::forms {

// Asks for a layout name: for saving (mode 0) or renaming (mode 1). It closes with 1 only for
// a name that can be stored: trimmed, not empty, without a group separator.
class CTablesLayoutNameDialog : public gui::CWidgetZevazDialog,
                                public scl::IButtonEvents,
                                public scl::IEditEvents {
public:
    enum : int { kNameEdit = 10601 };

    // The mode only picks the caption: 0 gives the one for saving, any other value the one for
    // renaming.
    CTablesLayoutNameDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                            int mode);
    ~CTablesLayoutNameDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/tables_layout_name"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    kel::base::CStringUtf8 getCaption() const override;
    void loadLayout() override;
    void createControls() override;
    bool updateData(bool save) override;
    bool canClose(int code) override;
    // Nothing to do per button, as the check of the name sits in canClose().
    void onButtonClicked(scl::IButton* /*button*/) override {}
    void onNotification(const cdm::CNotification* notification) override;

    // Trimmed anew from m_name on each call. It holds the accepted name once the dialog has closed
    // with 1.
    kel::base::CStringUtf8 layoutName() const;
    scl::IEdit& nameEdit() { return *m_edit; }
    // The refusal's box (text); tests put their own in place.
    void setWarning(std::function<void(const kel::base::CStringUtf8&)> warning) {
        m_warning = std::move(warning);
    }

private:
    int m_mode;
    // The text as typed, untrimmed; updateData(true) fills it during canClose().
    kel::base::CStringUtf8 m_name;
    std::unique_ptr<scl::IStatic> m_prompt;
    std::unique_ptr<scl::IEdit> m_edit;
    std::unique_ptr<scl::IButton> m_ok;
    std::unique_ptr<scl::IButton> m_cancel;
    std::function<void(const kel::base::CStringUtf8&)> m_warning;
};

// The player's stored table layouts: apply one, rename or delete it. Renaming onto a stored
// name and deleting ask first.
class CTablesLayoutManagementDialog : public gui::CWidgetZevazDialog,
                                      public scl::IButtonEvents,
                                      public scl::ICheckBoxEvents,
                                      public scl::IGridEvents {
public:
    enum : int {
        // Also the code with which the dialog closes when nothing was applied.
        kClose = 0,
        kGrid = 11501,
        kApply = 11502,
        kRename = 11503,
        kDelete = 11504,
        // Shared by all the radios, so a click is matched by the box's pointer and not by its id.
        kRadio = 11505,
    };
    // The new name for a rename; false when the player cancelled.
    using NameAsker = std::function<bool(kel::base::CStringUtf8& name)>;
    using Question = std::function<bool(const kel::base::CStringUtf8& text)>;

    // layouts: the table layouts the player keeps (the manager's).
    CTablesLayoutManagementDialog(cdm::CClientDataModel* model,
                                  cc::CNotificationPump* notifications, cc::CTableLayouts& layouts);
    ~CTablesLayoutManagementDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/tables_layout_management"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    kel::base::CStringUtf8 getCaption() const override;
    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    void onButtonClicked(scl::IButton* button) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    void onNotification(const cdm::CNotification* notification) override;

    int getRowCount(scl::CGrid* grid) override;
    kel::base::CStringUtf8 getCellValue(scl::CGrid* grid, int row,
                                        const kel::base::CStringUtf8& column) override;
    bool isSortable(scl::CGrid* /*grid*/) override { return true; }
    void onSortChanged(scl::CGrid* grid, const kel::base::CStringUtf8& column,
                       bool ascending) override;
    void onSelectionChanged(scl::CGrid* grid, int row, int previous) override;

    // These three act on the selected row and do nothing without one.
    void rename();
    void remove();
    void apply();

    const std::vector<kel::base::CStringUtf8>& names() const { return m_names; }
    scl::CGrid& grid() { return *m_grid; }
    // Null when no created button has the id.
    scl::IButton* buttonById(int id);
    const std::vector<std::unique_ptr<scl::ICheckBox>>& radios() const { return m_radios; }
    void setNameAsker(NameAsker asker) { m_askName = std::move(asker); }
    void setQuestion(Question question) { m_question = std::move(question); }

private:
    void loadNames();
    void rebuildRows();
    int selectedRow() const;
    std::uint32_t playerId() const;

    // Held by reference, so the layouts must outlive the dialog.
    cc::CTableLayouts& m_layouts;
    // Entry i is grid row i and belongs to m_radios[i]; getRowCount() reports its size.
    std::vector<kel::base::CStringUtf8> m_names;
    // The direction loadNames() sorts in, changed by onSortChanged(). It starts as true to agree
    // with the sort column set in createControls().
    bool m_ascending = true;
    std::unique_ptr<scl::IButton> m_close;
    std::unique_ptr<scl::IButton> m_apply;
    std::unique_ptr<scl::IButton> m_rename;
    std::unique_ptr<scl::IButton> m_delete;
    std::unique_ptr<scl::CGrid> m_grid;
    // Owned here although their widgets sit in the grid's cells. Being declared after m_grid, they
    // are destroyed before it.
    std::vector<std::unique_ptr<scl::ICheckBox>> m_radios;
    // Called in the middle of rename(), which waits for the answer; the same holds for m_question,
    // which remove() uses too. Neither may be empty when those run.
    NameAsker m_askName;
    Question m_question;
};

}  // namespace Zevaz::forms
