#pragma once

#include <QDialog>

#include <memory>

#include "base/text/StringUtf8.h"
#include "datamodel/session/SecretText.h"
#include "services/notifications/QueuedNotificationSink.h"

namespace Ui {
class CActivateAccountDialog;
}
namespace Zevaz::cdm {
class CAccountRequests;
class CClientDataModel;
class CSessionRequests;
}  // namespace Zevaz::cdm
namespace Zevaz::cc {
class CAppDialogs;
class CAppSession;
class CNotificationPump;
class CNotificationSink;
}  // namespace Zevaz::cc

namespace Zevaz::forms {

// Activation of an account that the room refused at login: the code sent by e-mail, or a
// request to send it again. The refused login's password is kept only while the dialog is
// open and only for that nick.
class CActivateAccountDialog : public QDialog, public cc::IQueuedNotificationSink {
    Q_OBJECT

public:
    static constexpr int kMaxCodeLength = 32;

    // What the dialog asks through: the activation requests, the login once activated, the
    // login dialog when no password is known, and the lobby the login answers go to.
    struct Links {
        cdm::CClientDataModel* dataModel;
        cc::CNotificationPump* pump;
        cc::CAppSession& session;
        cdm::CAccountRequests& requests;
        cdm::CSessionRequests& login;
        const cc::CAppDialogs& dialogs;
    };

    CActivateAccountDialog(const Links& links, const kel::base::CStringUtf8& nick,
                           const kel::base::CStringUtf8& password, QWidget* parent);
    ~CActivateAccountDialog() override;

    void onNotification(const cdm::CNotification* notification) override;
    std::uint32_t handlerFlags() override { return 0x400; }

    const kel::base::CStringUtf8& nick() const { return m_nick; }
    const kel::base::CStringUtf8& activationCode() const { return m_code; }
    // Resend is offered while the nick is the refused login's (the password belongs to it).
    bool canResend() const;
    bool hasPassword() const { return !m_password.empty(); }

public slots:
    void on_m_btnOk_clicked();
    void on_m_btnCancel_clicked();
    void on_m_btnResend_clicked();
    void on_m_eNick_textChanged(const QString& text);
    void on_m_eActivationCode_textChanged(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;
    // The message boxes; tests record them.
    virtual void showBox(bool warning, const kel::base::CStringUtf8& title,
                         const kel::base::CStringUtf8& text);

private:
    void applyTexts();

    Links m_links;
    kel::base::CStringUtf8 m_code;
    kel::base::CStringUtf8 m_nick;
    kel::base::CStringUtf8 m_refusedNick;
    cdm::CSecretText m_password;
    std::unique_ptr<Ui::CActivateAccountDialog> m_ui;
    std::unique_ptr<cc::CNotificationSink> m_sink;
};

}  // namespace Zevaz::forms
