#pragma once

#include <memory>

#include "controls/button/Button.h"
#include "controls/edit/Edit.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"

namespace Zevaz::cdm {
class CPlayerAccountStore;
}

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// Moves an edit's text into the value (toMember) or the value into the edit; nothing while
// the edit has no window.
void exchangeEditText(scl::IEdit& edit, CStringUtf8& value, bool toMember);

// Asks for the account's new e-mail address, starting from the current one. It sends
// nothing: after a result of 1 the opener sends newEmail.
class CChangeEmailDialog : public gui::CWidgetZevazDialog,
                           public scl::IButtonEvents,
                           public scl::IEditEvents {
public:
    static constexpr int kEmailId = 10601;
    static constexpr int kLabelId = 10602;
    static constexpr int kMaxEmailLength = 128;

    // account: the player's address the box starts from (null without a model).
    CChangeEmailDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                       const cdm::CPlayerAccountStore* account);
    ~CChangeEmailDialog() override;

    CStringUtf8 getLayoutPath() const override;
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    bool updateData(bool toMembers) override;
    bool canClose(int result) override;
    void onButtonClicked(scl::IButton* /*button*/) override {}
    // The current entry's problem shown; false when there is one.
    bool validate();

    CStringUtf8 newEmail;

    scl::IEdit& emailEdit() { return *m_edit; }
    scl::IButton& okButton() { return *m_ok; }

private:
    std::unique_ptr<scl::IButton> m_ok;
    std::unique_ptr<scl::IButton> m_cancel;
    std::unique_ptr<scl::IStatic> m_label;
    std::unique_ptr<scl::IEdit> m_edit;
};

// Asks for the current password and the new one twice, under the room's length rule. It
// sends nothing: after a result of 1 the opener sends currentPassword and newPassword. The
// passwords never reach a log.
class IChangePasswordDialog : public scl::IButtonEvents, public scl::IEditEvents {
public:
    enum : int {
        kUserIdId = 10701,
        kNewId = 10702,
        kCurrentId = 10703,
        kConfirmId = 10704,
    };
    // The kind is not used: the widget dialog is made.
    // account: whose names the user id shows (null without a model).
    static IChangePasswordDialog* create(int kind, cdm::CClientDataModel* dataModel,
                                         cc::CNotificationPump* pump,
                                         const cdm::CPlayerAccountStore* account);
    ~IChangePasswordDialog() override;

    void onButtonClicked(scl::IButton* /*button*/) override {}
    virtual scl::IForm& form() = 0;
    // The current entries' problem shown; false when there is one.
    virtual bool validate() = 0;

    CStringUtf8 userId;
    CStringUtf8 currentPassword;
    CStringUtf8 newPassword;
    CStringUtf8 confirmPassword;

    scl::IEdit& currentEdit() { return *m_current; }
    scl::IEdit& newEdit() { return *m_new; }
    scl::IEdit& confirmEdit() { return *m_confirm; }
    scl::IEdit& userIdEdit() { return *m_userIdEdit; }
    scl::IButton& okButton() { return *m_ok; }

protected:
    IChangePasswordDialog(int kind, const cdm::IDataModelBasics* basics,
                          const cdm::CPlayerAccountStore* account);

    std::unique_ptr<scl::IButton> m_ok;
    std::unique_ptr<scl::IButton> m_cancel;
    std::unique_ptr<scl::IStatic> m_userIdLabel;
    std::unique_ptr<scl::IStatic> m_currentLabel;
    std::unique_ptr<scl::IStatic> m_newLabel;
    std::unique_ptr<scl::IStatic> m_confirmLabel;
    std::unique_ptr<scl::IEdit> m_userIdEdit;
    std::unique_ptr<scl::IEdit> m_current;
    std::unique_ptr<scl::IEdit> m_new;
    std::unique_ptr<scl::IEdit> m_confirm;
};

}  // namespace Zevaz::forms
