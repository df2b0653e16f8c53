#pragma once

#include <QDate>
#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

#include "account/profile/ChangeAddressDialog.h"
#include "services/notifications/QueuedNotificationSink.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QRegularExpressionValidator;

namespace Zevaz {
class CMessage;
}
namespace Zevaz::cc {
class CNotificationPump;
class CNotificationSink;
}  // namespace Zevaz::cc
namespace Zevaz::cdm {
class CAccountRequests;
class CClientDataModel;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

// The fixed form of the new account dialog: every widget at its place at 96 DPI.
struct CNewAccountDialogUi {
    QGroupBox* m_gbLoginInf = nullptr;
    QLineEdit* m_edNick = nullptr;
    QLineEdit* m_edPassword = nullptr;
    QLabel* m_lblNick = nullptr;
    QLabel* m_lblPassword = nullptr;
    QLineEdit* m_edPasswordConfirm = nullptr;
    QLabel* m_lblConfirm = nullptr;
    QLabel* m_lblNickComment = nullptr;
    QLineEdit* m_edFirstName = nullptr;
    QLineEdit* m_edLastName = nullptr;
    QDateEdit* m_dtDob = nullptr;
    QLabel* m_lblFirstName = nullptr;
    QLabel* m_lblLastName = nullptr;
    QLabel* m_lblDob = nullptr;
    QLineEdit* m_edStreetAdress = nullptr;
    QLabel* m_lblStreetAdress = nullptr;
    QComboBox* m_cmbCountry = nullptr;
    QLabel* m_lblCountry = nullptr;
    QLabel* m_lblState = nullptr;
    QComboBox* m_cmbState = nullptr;
    QLabel* m_lblZip = nullptr;
    QLineEdit* m_edZip = nullptr;
    QLabel* m_lblCity = nullptr;
    QLineEdit* m_edCity = nullptr;
    QLabel* m_lblEmail = nullptr;
    QLineEdit* m_edEmail = nullptr;
    QLabel* m_lblEmailComment = nullptr;
    QLabel* m_lblPhone = nullptr;
    QLineEdit* m_edPhone = nullptr;
    QLabel* m_lblPhoneComment = nullptr;
    QLabel* m_lblGender = nullptr;
    QRadioButton* m_rbMale = nullptr;
    QRadioButton* m_rbFemale = nullptr;
    QLabel* m_lblBonusCode = nullptr;
    QLineEdit* m_edBonusCode = nullptr;
    QComboBox* m_cmbHowHear = nullptr;
    QLabel* m_lblHowHear = nullptr;
    QCheckBox* m_chkAge = nullptr;
    QLabel* m_lblRequired = nullptr;
    QPushButton* m_btnCreate = nullptr;
    QPushButton* m_btnClose = nullptr;
    QLineEdit* m_edState = nullptr;
    QLabel* m_lblNameComment = nullptr;
    QLabel* m_lblLicenseAgreement = nullptr;

    // Makes the widgets (owned by the dialog), sets their built-in texts, the default button
    // and connects the dialog's on_<name>_<signal> slots.
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

// The native registration form: the player's login, name, birth date, address, contacts and
// an age confirmation are checked and sent as Register; the server's answer gives the user id.
// The client registers through a web page; this form is complete but not opened.
class CNewAccountDialog : public QDialog, public cc::IQueuedNotificationSink {
    Q_OBJECT

public:
    using Clock = std::function<kel::base::CStringUtf8()>;
    static constexpr std::int32_t kRegister = 36;

    // The account requests (null without a model) send the registration.
    CNewAccountDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                      cdm::CAccountRequests* requests, QWidget* parent,
                      const kel::base::CStringUtf8& userId, const kel::base::CStringUtf8& password,
                      std::vector<CCountryChoice> countries = {});
    ~CNewAccountDialog() override;

    void onNotification(const cdm::CNotification* notification) override;
    std::uint32_t handlerFlags() override { return 0x400; }

    // The checks in order; the first failure shows one box and takes the focus.
    bool validate();
    // Grows the form for a language with longer texts.
    void widenForLanguage(int dh, int dw);
    // The current UTC time for the age check; tests fix it.
    void setClock(Clock clock) { m_clock = std::move(clock); }

    const CNewAccountDialogUi& ui() const { return *m_ui; }
    // The user id: as typed, then the one the server assigned.
    const kel::base::CStringUtf8& userId() const { return m_fields.userId; }
    const CNewAccountFields& fields() const { return m_fields; }
    const kel::base::CStringUtf8& state() const { return m_state; }
    bool isMale() const { return m_male; }
    bool isFemale() const { return m_female; }

    std::uint32_t minimumAge = 18;

public slots:
    void on_m_btnCreate_clicked();
    void on_m_btnClose_clicked();
    void on_m_rbMale_clicked();
    void on_m_rbFemale_clicked();
    void on_m_chkAge_clicked();
    void on_m_cmbCountry_currentIndexChanged(int index);
    void on_m_cmbState_currentIndexChanged(int index);
    void on_m_cmbHowHear_currentIndexChanged(int index);
    void on_m_dtDob_dateChanged(const QDate& date);
    void on_m_edNick_textChanged(const QString& text);
    void on_m_edPassword_textChanged(const QString& text);
    void on_m_edPasswordConfirm_textChanged(const QString& text);
    void on_m_edFirstName_textChanged(const QString& text);
    void on_m_edLastName_textChanged(const QString& text);
    void on_m_edStreetAdress_textChanged(const QString& text);
    void on_m_edZip_textChanged(const QString& text);
    void on_m_edCity_textChanged(const QString& text);
    void on_m_edEmail_textChanged(const QString& text);
    void on_m_edPhone_textChanged(const QString& text);
    void on_m_edBonusCode_textChanged(const QString& text);
    void on_m_edState_textChanged(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The message boxes (modal); tests record them.
    virtual void showBox(bool warning, const kel::base::CStringUtf8& title,
                         const kel::base::CStringUtf8& text);

private:
    void applyTexts();
    void showAgeText();
    void register_();
    void onRegisterResponse(const CMessage& reply);
    void openLicenseLink(const QString& link);

    // Declared first: the constructor reads the configuration through the sink.
    std::unique_ptr<cc::CNotificationSink> m_sink;
    cdm::CAccountRequests* m_requests;
    CNewAccountFields m_fields;
    kel::base::CStringUtf8 m_phone, m_bonusCode, m_state, m_referredBy, m_displayName;
    bool m_male = true;
    bool m_female = false;
    std::vector<CCountryChoice> m_countries;
    Clock m_clock;
    std::unique_ptr<QRegularExpressionValidator> m_userIdValidator;
    std::unique_ptr<QRegularExpressionValidator> m_emailValidator;
    std::unique_ptr<QRegularExpressionValidator> m_phoneValidator;
    std::unique_ptr<CNewAccountDialogUi> m_ui;
};

}  // namespace Zevaz::forms
