#pragma once

#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"

namespace Zevaz::gui {

// The message box drawn from the skin's "/message_box" node: as many text lines as the
// message needs (the rest of the skin's "/st_line<N>" rows collapse with the check box when
// there is none), an icon, OK or Yes/No. It ends with 1 (OK), 5 (Yes) or 6 (No); the control
// library turns that into the box's result. Message texts are plain text.
class CMessageBoxDialog : public CWidgetZevazDialog,
                          public scl::CMessageBoxFormData,
                          public scl::IButtonEvents,
                          public scl::ICheckBoxEvents {
public:
    // Skin nodes of line rows beyond this are not looked for.
    static constexpr int kMaxLines = 100;

    CMessageBoxDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump);
    CMessageBoxDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump, int icon,
                      const kel::base::CStringUtf8& text, const kel::base::CStringUtf8& title,
                      bool yesNo, const kel::base::CStringUtf8& checkText, bool checked);
    ~CMessageBoxDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/message_box"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void createControls() override;
    // Builds, then fits the box to the message; a failed build closes it with 0.
    void loadLayout() override;
    virtual void createButton(scl::IButton& button);

    void onButtonClicked(scl::IButton* button) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    bool isChecked() const override { return m_checked; }

    const std::vector<std::unique_ptr<scl::IStatic>>& lineStatics() const { return m_lines; }
    scl::IStatic& textStatic() { return *m_textStatic; }
    scl::IStatic& iconStatic() { return *m_iconStatic; }
    scl::IStatic& bottomRule() { return *m_bottom; }
    scl::ICheckBox& checkBox() { return *m_check; }
    scl::IButton& okButton() { return *m_ok; }
    scl::IButton& yesButton() { return *m_yes; }
    scl::IButton& noButton() { return *m_no; }

private:
    std::vector<std::unique_ptr<scl::IStatic>> m_lines;
    std::unique_ptr<scl::IStatic> m_top;
    std::unique_ptr<scl::IStatic> m_bottom;
    std::unique_ptr<scl::IStatic> m_textStatic;
    std::unique_ptr<scl::ICheckBox> m_check;
    std::unique_ptr<scl::IButton> m_ok;
    std::unique_ptr<scl::IButton> m_yes;
    std::unique_ptr<scl::IButton> m_no;
    std::unique_ptr<scl::IStatic> m_iconStatic;
};

}  // namespace Zevaz::gui
