/*
 * Runs two small account dialogs, one for a new e-mail address and one for a new password. Each
 * keeps its entries in public members that updateData exchanges with the boxes through
 * exchangeEditText, which the address dialog shares. A close with result 1 goes through validate,
 * which reads the members and not the boxes, so updateData(true) has to run first. The password
 * dialog is split in two: IChangePasswordDialog owns the controls and values, and the template
 * adds them to a dialog class, with create as the way to make one.
 */
#include "account/profile/ChangeCredentialsDialogs.h"

#include "account/AccountStyles.h"

#include <algorithm>

#include "account/profile/AccountChecks.h"
#include "config/MiniConfig.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "dialogs/web/WebFormHost.h"
#include "game/format/Placeholders.h"

namespace Zevaz::forms {

namespace {

// Caps a configured length at the largest int before the cast, so a huge setting cannot turn
// negative: 4294967295 becomes 2147483647, while 20 stays 20.
int lengthLimit(std::uint32_t value) {
    return static_cast<int>(std::min<std::uint32_t>(value, 0x7fffffff));
}

}  // namespace

void exchangeEditText(scl::IEdit& edit, CStringUtf8& value, bool toMember) {
    if (!edit.window().isCreated())
        return;
    if (toMember)
        edit.window().getText(value);
    else
        edit.window().setText(value);
}

// ---- change e-mail ----

CChangeEmailDialog::CChangeEmailDialog(cdm::CClientDataModel* dataModel,
                                       cc::CNotificationPump* pump,
                                       const cdm::CPlayerAccountStore* account)
    : CWidgetZevazDialog(dataModel, pump, nullptr, false),
      m_ok(scl::IButton::create(kind(), this)),
      m_cancel(scl::IButton::create(kind(), this)),
      m_label(scl::IStatic::create(kind())),
      m_edit(scl::IEdit::create(kind(), this)) {
    // Only the member is set here; the box shows the address once updateData(false) has copied it
    // there.
    if (account)
        newEmail = account->details().eMail;
}

CChangeEmailDialog::~CChangeEmailDialog() = default;

CStringUtf8 CChangeEmailDialog::getLayoutPath() const {
    return gui::layoutVariant("/change_email");
}

void CChangeEmailDialog::loadLayout() {
    if (!layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); }))
        return;
    // The current address is selected as a whole, so typing replaces it.
    m_edit->window().setFocus();
    m_edit->selectAll();
}

void CChangeEmailDialog::createControls() {
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    setText(getString("dlg.change-email.caption"));
    loader.createStatic(this, kLabelId, nodePath("/label_new_email"), 0,
                        getString("dlg.change-email.lbl-new-email"), m_label.get());
    loader.createEdit(this, kEmailId, nodePath("/new_email"), 0, {}, m_edit.get());
    m_edit->setMaxLength(kMaxEmailLength);
    m_edit->setEmailValidator(true, "en");
    loader.createButton(this, 1, nodePath("/btn_ok"), kAccountButtonStyle,
                        getString("common-string.button.ok"), m_ok.get());
    loader.createButton(this, 0, nodePath("/btn_cancel"), kAccountButtonStyle,
                        getString("common-string.button.cancel"), m_cancel.get());
}

// Before the dialog's window exists nothing is copied and newEmail keeps its value; the result is
// true either way.
bool CChangeEmailDialog::updateData(bool toMembers) {
    if (!isCreated())
        return true;
    exchangeEditText(*m_edit, newEmail, toMembers);
    return true;
}

// Only result 1, the id of the OK button, is checked, so Cancel always gets out with a bad address
// in the box.
bool CChangeEmailDialog::canClose(int result) {
    return result != 1 || validate();
}

bool CChangeEmailDialog::validate() {
    const CMiniConfigValues config = clientConfigValues(modelBasics());
    // The answer is the key of the message to show, and an empty key means the address is
    // accepted.
    const CStringUtf8 problem = changeEmailProblem(newEmail, config);
    if (problem.isEmpty())
        return true;
    CStringUtf8 text = getString(problem);
    // This message has a placeholder for the name of the missing field. Other messages are shown
    // as they are.
    if (problem == "dlg.new-account.msg-required-field")
        text = fillPlaceholders(text, {getString("dlg.new-account.msg-email")});
    warningBoxAsync(text, getString("dlg.change-email.caption"), {});
    // Puts the player back in the box with the rejected address selected, ready to be typed over.
    m_edit->window().setFocus();
    m_edit->selectAll();
    return false;
}

// ---- change password ----

namespace {

// Joins a dialog class with the controls and values of IChangePasswordDialog. The parameter makes
// Dialog a dependent base, which is why its members are reached through this-> or Dialog::, while
// m_current and the other members of IChangePasswordDialog need no prefix.
template <class Dialog>
class CChangePasswordDialogImpl : public Dialog, public IChangePasswordDialog {
public:
    // Dialog has to stay the first base: the second one is built from its kind() and
    // modelBasics(). On destruction the order turns round, so the controls go before the dialog
    // they were placed on.
    CChangePasswordDialogImpl(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                              const cdm::CPlayerAccountStore* account)
        : Dialog(dataModel, pump, nullptr, false),
          IChangePasswordDialog(Dialog::kind(), Dialog::modelBasics(), account) {}

    // Gives holders of the IChangePasswordDialog pointer the form side of the same object, since
    // that interface does not derive from a form.
    scl::IForm& form() override { return *this; }
    CStringUtf8 getLayoutPath() const override { return gui::layoutVariant("/change_password"); }
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }

    void loadLayout() override {
        // No focus is set when the layout could not be made.
        if (!this->layOutOrClose([this] { Dialog::loadLayout(); }))
            return;
        m_current->window().setFocus();
    }

    void createControls() override {
        Dialog::createControls();
        gui::CResLoader& loader = this->getResLoader();
        const CMiniConfigValues config = clientConfigValues(this->modelBasics());
        this->setText(this->getString("dlg.change-password.caption"));
        // Pairs each label's node, id and text key with its control. The pointers are borrowed;
        // the unique_ptr members keep ownership.
        const struct {
            const char* path;
            int id;
            const char* key;
            scl::IStatic* label;
        } labels[] = {
            {"/label_user_id", 10705, "dlg.change-password.lbl-user-id", m_userIdLabel.get()},
            {"/label_current_password", 10707, "dlg.change-password.lbl-current-password",
             m_currentLabel.get()},
            {"/label_new_password", 10706, "dlg.change-password.lbl-new-password",
             m_newLabel.get()},
            {"/label_confirm_password", 10708, "dlg.change-password.lbl-confirm-password",
             m_confirmLabel.get()},
        };
        for (const auto& label : labels)
            loader.createStatic(this, label.id, this->nodePath(label.path), 0,
                                this->getString(label.key), label.label);
        loader.createEdit(this, kUserIdId, this->nodePath("/user_id"), 0, {}, m_userIdEdit.get());
        m_userIdEdit->setMaxLength(lengthLimit(config.MaxNicknameLength));
        // The user id is shown for information and cannot be edited.
        m_userIdEdit->window().setEnabled(false);
        loader.createEdit(this, kCurrentId, this->nodePath("/current_password"), 0, {},
                          m_current.get());
        loader.createEdit(this, kNewId, this->nodePath("/new_password"), 0, {}, m_new.get());
        // The new password and its confirmation get the same limit, so a password that fits one
        // box also fits the other.
        m_new->setMaxLength(lengthLimit(config.MaxPasswordLength));
        loader.createEdit(this, kConfirmId, this->nodePath("/confirm_password"), 0, {},
                          m_confirm.get());
        m_confirm->setMaxLength(lengthLimit(config.MaxPasswordLength));
        loader.createButton(this, 1, this->nodePath("/btn_ok"), kAccountButtonStyle,
                            this->getString("common-string.button.ok"), m_ok.get());
        loader.createButton(this, 0, this->nodePath("/btn_cancel"), kAccountButtonStyle,
                            this->getString("common-string.button.cancel"), m_cancel.get());
    }

    // The disabled user id box is exchanged as well, so after updateData(true) userId holds the
    // text shown there.
    bool updateData(bool toMembers) override {
        if (!this->isCreated())
            return true;
        exchangeEditText(*m_userIdEdit, userId, toMembers);
        exchangeEditText(*m_current, currentPassword, toMembers);
        exchangeEditText(*m_new, newPassword, toMembers);
        exchangeEditText(*m_confirm, confirmPassword, toMembers);
        return true;
    }

    // Result 1 comes from the OK button; Cancel's 0 skips the check, so half-filled boxes do not
    // hold the dialog open.
    bool canClose(int result) override { return result != 1 || validate(); }

    bool validate() override {
        const std::uint32_t minLength = clientConfigValues(this->modelBasics()).MinPasswordLength;
        // The four entries and the minimum length are judged together, and the result is a message
        // key, empty when there is nothing to report.
        const CStringUtf8 problem =
            changePasswordProblem(currentPassword, newPassword, confirmPassword, userId, minLength);
        if (problem.isEmpty())
            return true;
        CStringUtf8 text = this->getString(problem);
        // Only this message names the limit: with a minimum of 6 its placeholder is filled with 6.
        if (problem == "dlg.change-password.need-long-password")
            text = fillPlaceholders(text, {CStringUtf8::fromUInt32(minLength)});
        this->warningBoxAsync(text, this->getString("dlg.change-password.caption"), {});
        return false;
    }
};

}  // namespace

// Returns a bare pointer from new and keeps no copy, so the object's lifetime is in the caller's
// hands.
IChangePasswordDialog* IChangePasswordDialog::create(int /*kind*/, cdm::CClientDataModel* dataModel,
                                                     cc::CNotificationPump* pump,
                                                     const cdm::CPlayerAccountStore* account) {
    return new CChangePasswordDialogImpl<gui::CWidgetZevazDialog>(dataModel, pump, account);
}

// Makes the controls with this object as their event receiver. The last three edits get an extra
// true that the user id edit does not; they are the password boxes.
IChangePasswordDialog::IChangePasswordDialog(int kind, const cdm::IDataModelBasics* basics,
                                             const cdm::CPlayerAccountStore* account)
    : m_ok(scl::IButton::create(kind, this)),
      m_cancel(scl::IButton::create(kind, this)),
      m_userIdLabel(scl::IStatic::create(kind)),
      m_currentLabel(scl::IStatic::create(kind)),
      m_newLabel(scl::IStatic::create(kind)),
      m_confirmLabel(scl::IStatic::create(kind)),
      m_userIdEdit(scl::IEdit::create(kind, this)),
      m_current(scl::IEdit::create(kind, this, true)),
      m_new(scl::IEdit::create(kind, this, true)),
      m_confirm(scl::IEdit::create(kind, this, true)) {
    if (!account)
        return;
    const cdm::CUserDetails details = account->details();
    // The display name is used only when the room asks for it and the player has one; otherwise
    // the nick is shown. With the setting on and an empty display name, the box still shows the
    // nick.
    userId = clientConfigValues(basics).UseDisplayNameInsteadOfNickInClient &&
                     !details.displayName.isEmpty()
                 ? details.displayName
                 : details.nickName;
}

IChangePasswordDialog::~IChangePasswordDialog() = default;

}  // namespace Zevaz::forms
