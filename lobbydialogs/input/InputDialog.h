#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/edit/Edit.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazPanelImpl.h"

namespace Zevaz::forms {

// The validators an input field can ask for.
enum EInputFieldKind : std::int32_t {
    ifkNone = 0,
    ifkDecimal = 1,
    ifkInteger = 2,
    ifkEmail = 3,
    ifkDate = 4,
    ifkLatinText = 5,
};

// One input field. Only the first field of a description is shown and checked.
struct CInputFieldDescription {
    kel::base::CStringUtf8 labelKey;
    kel::base::CStringUtf8 value;
    std::int32_t maxLength = -1;  // applied only above 0
    std::int32_t kind = ifkNone;
    std::int32_t minValue = INT32_MIN;
    std::int32_t maxValue = INT32_MAX;
    std::int32_t decimals = -1;  // negative: 2
    bool optional = false;
    kel::base::CStringUtf8 nameKey;
};

struct CInputDescription {
    kel::base::CStringUtf8 panelLayoutPath;
    kel::base::CStringUtf8 captionKey{"Vostra Zevaz"};
    kel::base::CStringUtf8 okTextKey{"common-string.button.ok"};
    kel::base::CStringUtf8 cancelTextKey{"common-string.button.cancel"};
    kel::base::CStringUtf8 emptyValueMessageKey;
    std::vector<CInputFieldDescription> fields{CInputFieldDescription()};
};

// Sets an edit up from a field: its length limit and its validator.
void setupInputEdit(scl::IEdit& edit, const CInputFieldDescription& field);

// A label and an edit box for the first field of a description. A standalone panel is a
// window of its own with OK and Cancel; one inside a dialog leaves the buttons to it.
class CInputPanelBase : public gui::CWidgetZevazPanel,
                        public scl::IEditEvents,
                        public scl::IButtonEvents {
public:
    static constexpr int kEditId = 10601;

    CInputPanelBase(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                    const CInputDescription& description, bool standalone,
                    gui::CZevazDialogsHolder* ownerHolder);
    ~CInputPanelBase() override;

    kel::base::CStringUtf8 getCaption() const override;
    kel::base::CStringUtf8 getLayoutPath() const override { return m_description.panelLayoutPath; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    bool updateData(bool save) override;
    bool canClose(int result) override;
    // Whether the value read back may be accepted (warns about an empty required value).
    virtual bool collectValues();
    virtual void setupInputControl(scl::IEdit& edit, const CInputFieldDescription& field);

    void onButtonClicked(scl::IButton* button) override;
    void onEditTextChanged(scl::IEdit* edit) override;
    void onEditFocusIn(scl::IEdit* edit) override;
    void onEditFocusOut(scl::IEdit* edit) override;

    const CInputDescription& description() const { return m_description; }
    bool isStandalone() const { return deleteWhenFinished(); }
    // The warning of an empty required value.
    kel::base::CStringUtf8 emptyValueWarning() const;

    scl::IEdit& edit() { return *m_edit; }
    scl::IStatic& label() { return *m_label; }
    scl::IButton& okButton() { return *m_ok; }
    scl::IButton& cancelButton() { return *m_cancel; }

private:
    scl::IEditEvents* editEventsReceiver() const;
    void focusAndSelect();

    CInputDescription m_description;
    gui::CZevazDialogsHolder* m_holder;
    std::unique_ptr<scl::IStatic> m_label;
    std::unique_ptr<scl::IEdit> m_edit;
    std::unique_ptr<scl::IButton> m_ok;
    std::unique_ptr<scl::IButton> m_cancel;
};

// A dialog around an input panel with a caption and OK and Cancel. After it has ended with
// 1, the entered value is the first field's value of description().
class CInputDialog : public gui::CWidgetZevazDialog, public scl::IButtonEvents {
public:
    CInputDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                 const kel::base::CStringUtf8& layoutPath, const CInputDescription& description);
    ~CInputDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return m_layoutPath; }
    kel::base::CStringUtf8 getDialogType() const override { return m_layoutPath; }
    void loadLayout() override;
    void createControls() override;
    virtual CInputPanelBase* createInputPanel();
    bool canClose(int result) override;
    void onClose(int result) override;
    // The buttons end the dialog with their id (the check runs in canClose).
    void onButtonClicked(scl::IButton* button) override;

    const CInputDescription& description() const;
    CInputPanelBase* panel() const { return m_panel; }
    scl::IButton& okButton() { return *m_ok; }
    scl::IButton& cancelButton() { return *m_cancel; }

private:
    kel::base::CStringUtf8 m_layoutPath;
    CInputDescription m_description;
    CInputPanelBase* m_panel = nullptr;
    std::unique_ptr<scl::IButton> m_ok;
    std::unique_ptr<scl::IButton> m_cancel;
};

}  // namespace Zevaz::forms
