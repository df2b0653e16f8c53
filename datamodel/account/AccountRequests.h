#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz {
class CPlayerOptionInfo;
}

namespace Zevaz::cdm {

class CPlayerAccountStore;
class CRequestRoutes;
struct CUserDetails;

// Account, settings and cashier requests: registration and activation, the player's details,
// his options and limits, balances, currencies, transactions and transfers. All go through the
// lobby; none throws at the calling window. The fields that name the player carry the
// logged-in player's id.
class CAccountRequests {
public:
    CAccountRequests(CRequestRoutes& routes, const CPlayerAccountStore& account) noexcept
        : m_routes(routes), m_account(account) {}

    void requestBalanceWithTableStacks(std::int32_t moneyType, const void* requester);
    void requestRegister(const CUserDetails& details, const kel::base::CStringUtf8& password,
                         const void* requester);
    void requestActivateAccount(const kel::base::CStringUtf8& nick,
                                const kel::base::CStringUtf8& activationCode,
                                const void* requester);
    void requestResendActivationCode(const kel::base::CStringUtf8& nick,
                                     const kel::base::CStringUtf8& password, const void* requester);
    void requestChangeEMail(const kel::base::CStringUtf8& eMail, const void* requester);
    void requestChangePassword(const kel::base::CStringUtf8& oldPassword,
                               const kel::base::CStringUtf8& newPassword, const void* requester);
    void requestChangeMailingAddress(
        const kel::base::CStringUtf8& firstName, const kel::base::CStringUtf8& lastName,
        const kel::base::CStringUtf8& address, const kel::base::CStringUtf8& city,
        const kel::base::CStringUtf8& zipCode, const kel::base::CStringUtf8& country,
        const kel::base::CStringUtf8& state, const kel::base::CStringUtf8& phoneNumber,
        const void* requester);
    void requestUpdateRegistrationInfo(const kel::base::CStringUtf8& country,
                                       const kel::base::CStringUtf8& city,
                                       const kel::base::CStringUtf8& dob, std::int32_t gender,
                                       const kel::base::CStringUtf8& firstName,
                                       const kel::base::CStringUtf8& familyName,
                                       const void* requester);
    void requestChangeNotificationDetails(const kel::base::CStringUtf8& notificationLang,
                                          bool sendInfoNotifications, bool sendSystemNotifications,
                                          const void* requester);
    void requestChangePlayerGroupActivity(const kel::base::CStringUtf8& name,
                                          const void* requester);
    void requestAppWillBeClosed(const void* requester);
    void requestPlayerOptionsList(const void* requester);
    void requestSaveCustomOption(const kel::base::CStringUtf8& key,
                                 const kel::base::CStringUtf8& value, const void* requester);
    void requestSaveCustomOption(const kel::base::CStringUtf8& key, std::int32_t value,
                                 const void* requester);
    void requestSaveCustomOption(const kel::base::CStringUtf8& key, std::uint32_t value,
                                 const void* requester);
    void requestSaveCustomOption(const kel::base::CStringUtf8& key, std::int64_t value,
                                 const void* requester);
    void requestSaveCustomOption(const kel::base::CStringUtf8& key, double value,
                                 const void* requester);
    void requestSaveCustomOption(const kel::base::CStringUtf8& key, bool value,
                                 const void* requester);
    void requestSaveCustomOptions(const std::vector<CPlayerOptionInfo>& options,
                                  const void* requester);
    void requestDeleteCustomOption(const kel::base::CStringUtf8& key, const void* requester);
    void requestDeleteCustomOptions(const std::vector<kel::base::CStringUtf8>& keys,
                                    const void* requester);
    void requestUserOptions(const std::vector<kel::base::CStringUtf8>& keys, const void* requester);
    void requestPlayerLimits(const void* requester);
    void requestSavePlayerLimit(std::int32_t operation, bool active, std::int64_t value,
                                const void* requester);
    void requestBalance(const void* requester);
    void requestCurrencyList(const void* requester);
    void requestCurrencyExchangeRateList(const void* requester);
    void requestTransactions(const std::vector<std::int32_t>& moneyTypes,
                             const kel::base::CStringUtf8& fromStamp,
                             const kel::base::CStringUtf8& toStamp, const void* requester);
    void requestMoneyTransferToPlayer(std::int64_t amount, const kel::base::CStringUtf8& playerNick,
                                      std::int32_t moneyType, const kel::base::CStringUtf8& notes,
                                      const void* requester);
    void requestAddPlayMoney(const void* requester);

private:
    CRequestRoutes& m_routes;
    const CPlayerAccountStore& m_account;
};

}  // namespace Zevaz::cdm
