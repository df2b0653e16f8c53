#pragma once

#include <memory>
#include <vector>

#include "account/profile/ChangeAddressDialog.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/datetime/DateTimePicker.h"

namespace Zevaz::cdm {
class CAccountRequests;
}

namespace Zevaz::forms {

// Completes the account's personal data (country, city, date of birth, gender and names)
// and sends it itself; it closes with 7 once the server answered. At most one exists.
class CEnterPersonalInfoDialog : public gui::CWidgetZevazDialog,
                                 public scl::IButtonEvents,
                                 public scl::IEditEvents,
                                 public scl::IComboBoxEvents,
                                 public scl::ICheckBoxEvents,
                                 public scl::IDateTimePickerEvents {
public:
    enum : int {
        kCountryId = 10501,
        kCityId = 10503,
        kDateOfBirthId = 10504,
        kMaleId = 10505,
        kFemaleId = 10506,
        kFirstNameId = 10507,
        kLastNameId = 10508,
    };
    static constexpr std::int32_t kUpdateRegistrationInfo = 381;
    static constexpr int kAnsweredResult = 7;
    using Clock = std::function<CStringUtf8()>;

    // account: the details the boxes start from; requests: where OK sends them (both null
    // without a model).
    CEnterPersonalInfoDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                             const cdm::CPlayerAccountStore* account,
                             cdm::CAccountRequests* requests,
                             std::vector<CCountryChoice> countries);
    ~CEnterPersonalInfoDialog() override;

    // The one dialog: made on the first call, shown modeless over the owner.
    static CEnterPersonalInfoDialog* show(cdm::CClientDataModel* dataModel,
                                          cc::CNotificationPump* pump,
                                          const cdm::CPlayerAccountStore* account,
                                          cdm::CAccountRequests* requests,
                                          std::vector<CCountryChoice> countries,
                                          gui::IZevazDialog* owner);
    static CEnterPersonalInfoDialog* current();
    using CWidgetZevazDialog::show;

    CStringUtf8 getLayoutPath() const override;
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void onNotification(const cdm::CNotification* notification) override;
    bool updateData(bool toMembers) override;
    bool canClose(int result) override;
    void onButtonClicked(scl::IButton* button) override;
    void onCheckBoxClicked(scl::ICheckBox* /*box*/) override {}
    void onComboSelChanged(scl::IComboBox* combo, int index) override;
    void onDateTimeChanged(scl::IDateTimePicker* picker) override;
    // The entries' problem shown; false when there is one.
    bool validate();
    void setClock(Clock clock) { m_clock = std::move(clock); }

    CPersonalInfoFields fields;
    bool isMale = false;
    std::uint32_t minimumAge = 18;

    scl::IEdit& cityEdit() { return *m_city; }
    scl::IEdit& firstNameEdit() { return *m_firstName; }
    scl::IEdit& lastNameEdit() { return *m_lastName; }
    scl::IComboBox& countryCombo() { return *m_country; }
    scl::IDateTimePicker& dateOfBirthPicker() { return *m_dob; }
    scl::IButton& okButton() { return *m_ok; }

private:
    cdm::CAccountRequests* m_requests;
    std::vector<CCountryChoice> m_countries;
    Clock m_clock;
    std::unique_ptr<scl::IButton> m_ok;
    std::unique_ptr<scl::IButton> m_cancel;
    std::vector<std::unique_ptr<scl::IStatic>> m_labels;
    std::unique_ptr<scl::IComboBox> m_country;
    std::unique_ptr<scl::IEdit> m_city;
    std::unique_ptr<scl::IDateTimePicker> m_dob;
    std::unique_ptr<scl::IEdit> m_firstName;
    std::unique_ptr<scl::IEdit> m_lastName;
    std::unique_ptr<scl::ICheckBox> m_male;
    std::unique_ptr<scl::ICheckBox> m_female;
};

}  // namespace Zevaz::forms
