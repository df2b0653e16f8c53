#pragma once

#include <functional>
#include <memory>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"

namespace Zevaz::forms {

// A message box laid out entirely by the caller's skin node: message, optional "don't show
// again" check box, OK and optional Cancel. With a settings key, a tick confirmed by OK is
// remembered and later boxes under that key are not shown (they answer OK at once). An empty
// key never reads or stores anything. The message is plain text.
class CSkinnableMessageBoxDialog : public gui::CWidgetZevazDialog,
                                   public scl::IButtonEvents,
                                   public scl::ICheckBoxEvents {
public:
    static constexpr int kMessageId = 12601;
    static constexpr int kDontShowId = 12602;

    CSkinnableMessageBoxDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                               const kel::base::CStringUtf8& layoutPath,
                               const kel::base::CStringUtf8& settingsKey,
                               const kel::base::CStringUtf8& message,
                               const kel::base::CStringUtf8& caption,
                               const kel::base::CStringUtf8& checkText);
    ~CSkinnableMessageBoxDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return m_layoutPath; }
    kel::base::CStringUtf8 getDialogType() const override { return m_layoutPath; }
    void loadLayout() override;
    void createControls() override;
    bool updateData(bool save) override;
    void onClose(int code) override;
    void onButtonClicked(scl::IButton* /*button*/) override {}
    void onCheckBoxClicked(scl::ICheckBox* /*box*/) override {}

    bool dontShow() const { return m_dontShow; }
    scl::IStatic& messageStatic() { return *m_message; }
    scl::ICheckBox& dontShowCheckBox() { return *m_check; }
    scl::IButton& okButton() { return *m_ok; }
    scl::IButton& cancelButton() { return *m_cancel; }

private:
    kel::base::CStringUtf8 m_layoutPath;
    kel::base::CStringUtf8 m_settingsKey;
    kel::base::CStringUtf8 m_messageText;
    kel::base::CStringUtf8 m_captionText;
    kel::base::CStringUtf8 m_checkText;
    bool m_dontShow = false;
    std::unique_ptr<scl::IStatic> m_message;
    std::unique_ptr<scl::ICheckBox> m_check;
    std::unique_ptr<scl::IButton> m_ok;
    std::unique_ptr<scl::IButton> m_cancel;
};

// Runs the box modally; true when it ended with OK or is remembered as not to be shown.
bool skinnableMessageBox(scl::IForm* parent, cdm::CClientDataModel* dataModel,
                         cc::CNotificationPump* pump, const kel::base::CStringUtf8& layoutPath,
                         const kel::base::CStringUtf8& message,
                         const kel::base::CStringUtf8& caption, bool stackAboveOwner,
                         const kel::base::CStringUtf8& settingsKey,
                         const kel::base::CStringUtf8& checkText);

// Shows the box modally without blocking; the callback gets the close code and the check
// box's state. A remembered box is not shown and the callback gets (1, true) at once.
void skinnableMessageBoxAsync(scl::IForm* parent, cdm::CClientDataModel* dataModel,
                              cc::CNotificationPump* pump, const kel::base::CStringUtf8& layoutPath,
                              const kel::base::CStringUtf8& message,
                              const kel::base::CStringUtf8& caption, scl::ModalCallback callback,
                              bool stackAboveOwner, const kel::base::CStringUtf8& settingsKey,
                              const kel::base::CStringUtf8& checkText);
void showSkinnableMessageBoxAsync(CSkinnableMessageBoxDialog* box, scl::IForm* parent,
                                  scl::ModalCallback callback, bool stackAboveOwner);

}  // namespace Zevaz::forms
