#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "account/profile/AccountChecks.h"
#include "controls/button/Button.h"
#include "controls/combobox/ComboBox.h"
#include "controls/edit/Edit.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"

namespace Zevaz::cdm {
class CPlayerAccountStore;
}

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// One country of the country list: its name, the key of its states text in the skin and the
// minimum age to play there (0: the room's).
struct CCountryChoice {
    CStringUtf8 name;
    CStringUtf8 statesKey;
    std::uint32_t minimumAge = 0;
};

// Edits the account's mailing address: names, street, city, zip, phone, a country from the
// list and its state from the skin's states text. It sends nothing: after a result of 1 the
// opener sends address().
class CChangeAddressDialog : public gui::CWidgetZevazDialog,
                             public scl::IButtonEvents,
                             public scl::IEditEvents,
                             public scl::IComboBoxEvents {
public:
    enum : int {
        kStreetId = 10501,
        kCityId = 10502,
        kStateId = 10503,
        kZipId = 10504,
        kCountryId = 10505,
        kFirstNameId = 10513,
        kLastNameId = 10514,
        kPhoneId = 10515,
    };

    // account: the player's details the boxes start from (null without a model).
    CChangeAddressDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                         const cdm::CPlayerAccountStore* account,
                         std::vector<CCountryChoice> countries);
    ~CChangeAddressDialog() override;

    CStringUtf8 getLayoutPath() const override;
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    bool updateData(bool toMembers) override;
    bool canClose(int result) override;
    void onButtonClicked(scl::IButton* /*button*/) override {}
    void onComboSelChanged(scl::IComboBox* combo, int index) override;
    bool validate();

    const CAddressFields& address() const { return m_address; }
    scl::IComboBox& countryCombo() { return *m_country; }
    scl::IComboBox& stateCombo() { return *m_state; }
    scl::IEdit& edit(int id);
    scl::IStatic& streetLabel() { return *m_labels[2]; }

private:
    std::vector<CCountryChoice> m_countries;
    CAddressFields m_address;
    std::unique_ptr<scl::IButton> m_ok;
    std::unique_ptr<scl::IButton> m_cancel;
    std::vector<std::unique_ptr<scl::IStatic>> m_labels;
    std::vector<std::pair<int, std::unique_ptr<scl::IEdit>>> m_edits;
    std::unique_ptr<scl::IComboBox> m_state;
    std::unique_ptr<scl::IComboBox> m_country;
};

}  // namespace Zevaz::forms
