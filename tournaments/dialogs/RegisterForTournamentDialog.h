#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/combobox/ComboBox.h"
#include "controls/edit/Edit.h"
#include "controls/hyperlink/HyperLink.h"
#include "controls/static/Static.h"
#include "datamodel/account/ExchangeRates.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "protocol/records/LobbyRecords.h"
#include "protocol/records/TournamentInfo.h"
#include "tournaments/dialogs/RegisterPrice.h"

namespace Zevaz::cc {
class CGameOptions;
class CNotificationPump;
class CTournamentNavigation;
}  // namespace Zevaz::cc
namespace Zevaz::cdm {
class CAccountRequests;
class CCurrenciesStore;
class CExchangeRatesStore;
class CPlayerAccountStore;
class CTournamentRequests;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

using kel::base::CStringUtf8;

struct CTournamentRegistrationParts;

// The modal confirmation before a registration: what an entry costs or which granted ticket
// pays, the money the player has for it (converted from the account currency when the own
// balance is short and a rate is known), and whether registering is possible. It sends no
// registration: after a result of 1 the opener registers with tickets, entryCount,
// useCurrencyConversion and exchangeRate.
class CRegisterForTournamentDialog : public gui::CWidgetZevazDialog,
                                     public scl::IButtonEvents,
                                     public scl::ICheckBoxEvents,
                                     public scl::IEditEvents,
                                     public scl::IHyperLinkEvents,
                                     public scl::IComboBoxEvents {
public:
    static constexpr int kFastRegistrationId = 10020;
    static constexpr std::int32_t kTicketListRequest = 341;
    static constexpr std::int32_t kTicketListReply = 342;

    CRegisterForTournamentDialog(const CTournamentRegistrationParts& parts,
                                 cc::CGameOptions& options, const CTournamentInfo& tournament,
                                 const CGrantTicketInfo& ticket, std::int32_t spinCount);
    ~CRegisterForTournamentDialog() override;

    CStringUtf8 getLayoutPath() const override;
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    void onNotification(const cdm::CNotification* notification) override;
    bool updateData(bool toMembers) override;
    bool canClose(int result) override;
    void onButtonClicked(scl::IButton* /*button*/) override {}
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    bool onHyperLinkClicked(scl::IHyperLink* link) override;

    void updateState();
    void refreshBalances();
    std::int64_t totalPrice() const;
    std::int64_t availableFunds() const;
    ERegisterState state() const;
    bool registerAllowed() const;

    // What the opener reads after a result of 1.
    std::vector<CGrantTicketInfo> tickets;
    std::int32_t entryCount = 1;
    cdm::CCurrencyExchangeRateInfoEx exchangeRate;
    bool useCurrencyConversion = false;
    std::int32_t spinCount = 0;

    const CTournamentInfo& tournament() const { return m_tournament; }
    bool fastRegistration() const { return m_fastRegistration; }
    scl::IButton& registerButton() { return *m_ok; }
    scl::ICheckBox& fastRegistrationBox() { return *m_fastBox; }
    // A static by its node name ("/st-price" ...); null when the dialog has none such.
    scl::IStatic* staticAt(const CStringUtf8& name) const;
    scl::IHyperLink& cashierLink() { return *m_cashier; }

private:
    struct CNamedStatic {
        const char* name;
        std::unique_ptr<scl::IStatic> control;
    };
    void setStatic(const char* name, const CStringUtf8& text);
    void showStatic(const char* name, bool on);
    bool exists(const char* name) const;
    void onGrantTicketList(const CMessage& reply);
    void onCurrencies();
    void onExchangeRates();
    CStringUtf8 money(std::int64_t amount, std::int32_t moneyType) const;

    const cdm::CPlayerAccountStore* m_account;
    const cdm::CCurrenciesStore* m_currencies;
    const cdm::CExchangeRatesStore* m_rates;
    cdm::CAccountRequests* m_accountRequests;
    cdm::CTournamentRequests* m_tournamentRequests;
    cc::CGameOptions& m_options;
    CTournamentInfo m_tournament;
    std::int64_t m_balance = 0;
    std::int32_t m_currencyId = 0;
    CStringUtf8 m_currencyCode;
    std::int32_t m_precision = 0;
    std::int64_t m_accountBalance = 0;
    std::uint32_t m_accountCurrencyId = 0;
    std::int32_t m_accountMoneyType = '_';
    CStringUtf8 m_accountCurrencyCode;
    std::int32_t m_accountPrecision = 0;
    bool m_rateKnown = false;
    bool m_fastRegistration = false;

    std::vector<CNamedStatic> m_statics;
    std::unique_ptr<scl::IHyperLink> m_cashier;
    std::unique_ptr<scl::ICheckBox> m_fastBox;
    std::unique_ptr<scl::IButton> m_ok;
    std::unique_ptr<scl::IButton> m_cancel;
};

// What an opener does after the dialog returned 1: one registration per entry through the
// tournaments' navigation (password prompt and conversion as everywhere), entry i paid with the
// i-th ticket while there are tickets.
void registerAsConfirmed(cc::CTournamentNavigation& navigation,
                         const CRegisterForTournamentDialog& dialog,
                         const CTournamentInfoEx& tournament, gui::IZevazDialog* parent);

}  // namespace Zevaz::forms
