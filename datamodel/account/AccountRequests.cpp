// Account, settings and cashier requests: all go through the lobby; none throws at the calling
// window.

#include <cstdio>
#include <string>

#include "datamodel/account/AccountRequests.h"

#include "config/strings/GlobalStrings.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/dispatch/MessageDispatcher.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/requests/RequestRoutes.h"
#include "datamodel/requests/RequestSteps.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/LobbyRecords.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;

namespace {

constexpr int mtGetBalance = 37;
constexpr int mtAddPlayMoney = 38;
constexpr int mtGetCurrencyList = 443;
constexpr int mtGetCurrencyExchangeRateList = 446;
constexpr int mtAppWillBeClosed = 369;
constexpr int mtGetFullPlayerOptionsList = 387;
constexpr std::int32_t kOptionsInsert = 'I';
constexpr std::int32_t kOptionsRemove = 'R';
constexpr std::int32_t kOptionsGet = 'G';

CStringUtf8 decimal(const std::string& text) {
    return CStringUtf8(text.data(), text.size());
}

template <class Key>
std::unique_ptr<CMessage> messageOf(const Key& key) {
    return newMessage(key.typeId);
}

}  // namespace

// ---- requests without fields or with one or two ---------------------------------------------

void CAccountRequests::requestBalanceWithTableStacks(std::int32_t moneyType,
                                                     const void* requester) {
    guardRequest("CClientDataModel::requestBalanceWithTableStacks(", std::string(), [&] {
        namespace k = keys::GetPlayerBalanceWithTableStacks;
        auto message = messageOf(k::playerId);
        message->set(k::playerId, 0u);
        message->set(k::moneyType, moneyType);
        return m_routes.sendLobbyRequest(std::move(message), requester);
    });
}

void CAccountRequests::requestBalance(const void* requester) {
    guardRequest("CClientDataModel::requestBalance(", std::string(),
                 [&] { return m_routes.sendLobbyRequest(newMessage(mtGetBalance), requester); });
}

void CAccountRequests::requestAddPlayMoney(const void* requester) {
    guardRequest("CClientDataModel::requestAddPlayMoney(", std::string(), [&] {
        auto message = newMessage(mtAddPlayMoney);
        message->set(keys::AddPlayMoney::moneyType, 'P');
        return m_routes.sendLobbyRequest(std::move(message), requester);
    });
}

void CAccountRequests::requestCurrencyList(const void* requester) {
    guardRequest("CClientDataModel::requestCurrencyList(", std::string(), [&] {
        // One list request at a time.
        if (m_routes.lobbyDispatcher().isRequestPending(mtGetCurrencyList))
            return 0u;
        return m_routes.sendLobbyRequest(newMessage(mtGetCurrencyList), requester);
    });
}

void CAccountRequests::requestCurrencyExchangeRateList(const void* requester) {
    guardRequest("CClientDataModel::requestCurrencyExchangeRateList(", std::string(), [&] {
        return m_routes.sendLobbyRequest(newMessage(mtGetCurrencyExchangeRateList), requester);
    });
}

void CAccountRequests::requestAppWillBeClosed(const void* requester) {
    guardRequest("CClientDataModel::requestAppWillBeClosed(", std::string(), [&] {
        return m_routes.sendLobbyRequest(newMessage(mtAppWillBeClosed), requester);
    });
}

void CAccountRequests::requestPlayerOptionsList(const void* requester) {
    guardRequest("CClientDataModel::requestPlayerOptionsList(", std::string(), [&] {
        return m_routes.sendLobbyRequest(newMessage(mtGetFullPlayerOptionsList), requester);
    });
}

void CAccountRequests::requestActivateAccount(const CStringUtf8& nick,
                                              const CStringUtf8& activationCode,
                                              const void* requester) {
    guardRequest("CClientDataModel::requestActivateAccount(", std::string(), [&] {
        namespace k = keys::ActivateAccountByNick;
        auto message = messageOf(k::nick);
        message->set(k::nick, nick);
        message->set(k::activationCode, activationCode);
        return m_routes.sendLobbyRequest(std::move(message), requester);
    });
}

void CAccountRequests::requestResendActivationCode(const CStringUtf8& nick,
                                                   const CStringUtf8& password,
                                                   const void* requester) {
    guardRequest("CClientDataModel::requestResendActivationCode(", std::string(), [&] {
        namespace k = keys::ResendActivationCode;
        auto message = messageOf(k::nick);
        message->set(k::nick, nick);
        message->set(k::password, password);
        return m_routes.sendLobbyRequest(std::move(message), requester);
    });
}

void CAccountRequests::requestChangeEMail(const CStringUtf8& eMail, const void* requester) {
    guardRequest("CClientDataModel::requestChangeEMail(", std::string(), [&] {
        auto message = messageOf(keys::ChangeEMail::eMail);
        message->set(keys::ChangeEMail::eMail, eMail);
        return m_routes.sendLobbyRequest(std::move(message), requester);
    });
}

void CAccountRequests::requestChangePassword(const CStringUtf8& oldPassword,
                                             const CStringUtf8& newPassword,
                                             const void* requester) {
    guardRequest("CClientDataModel::requestChangePassword(", std::string(), [&] {
        namespace k = keys::ChangePassword;
        auto message = messageOf(k::oldPassword);
        message->set(k::oldPassword, oldPassword);
        message->set(k::newPassword, newPassword);
        return m_routes.sendLobbyRequest(std::move(message), requester);
    });
}

void CAccountRequests::requestChangePlayerGroupActivity(const CStringUtf8& name,
                                                        const void* requester) {
    guardRequest("CClientDataModel::requestChangePlayerGroupActivity(", std::string(), [&] {
        auto message = messageOf(keys::SetPersonalGroupActivity::name);
        message->set(keys::SetPersonalGroupActivity::name, name);
        return m_routes.sendLobbyRequest(std::move(message), requester);
    });
}

// ---- account details ---------------------------------------------------------------------------

void CAccountRequests::requestRegister(const CUserDetails& details, const CStringUtf8& password,
                                       const void* requester) {
    guardRequest("CClientDataModel::requestRegister(", std::string(), [&] {
        namespace k = keys::Register;
        auto message = messageOf(k::nickName);
        message->set(k::nickName, details.nickName);
        message->set(k::password, password);
        message->set(k::firstName, details.firstName);
        message->set(k::familyName, details.familyName);
        message->set(k::middleName, details.middleName);
        message->set(k::country, details.country);
        message->set(k::state, details.state);
        message->set(k::zipCode, details.zipCode);
        message->set(k::city, details.city);
        message->set(k::phoneNumber, details.phoneNumber);
        message->set(k::eMail, details.eMail);
        message->set(k::address, details.address);
        message->set(k::gender, details.gender);
        message->set(k::bonusCode, details.bonusCode);
        message->set(k::referredBy, details.referredBy);
        message->set(k::tag, details.tag);
        message->set(k::pre, details.pre);
        message->set(k::dob, details.dob);
        message->set(k::pro, details.pro);
        message->set(k::proColor, details.proColor);
        message->set(k::displayName, details.displayName);
        message->set(k::tfaType, details.tfaType);
        message->set(k::tfaFlags, details.tfaFlags);
        message->set(k::notificationLang, globalStrings().currentQualifier());
        message->set(k::sendInfoNotifications, true);
        message->set(k::sendSystemNotifications, true);
        message->set(k::tag2, CStringUtf8());
        return m_routes.sendLobbyRequest(std::move(message), requester);
    });
}

void CAccountRequests::requestChangeMailingAddress(
    const CStringUtf8& firstName, const CStringUtf8& lastName, const CStringUtf8& address,
    const CStringUtf8& city, const CStringUtf8& zipCode, const CStringUtf8& country,
    const CStringUtf8& state, const CStringUtf8& phoneNumber, const void* requester) {
    guardRequest("CClientDataModel::requestChangeMailingAddress(", std::string(), [&] {
        namespace k = keys::ChangeMailingAddress;
        auto message = messageOf(k::firstName);
        message->set(k::firstName, firstName);
        message->set(k::lastName, lastName);
        message->set(k::address, address);
        message->set(k::city, city);
        message->set(k::zipCode, zipCode);
        message->set(k::country, country);
        message->set(k::state, state);
        message->set(k::phoneNumber, phoneNumber);
        return m_routes.sendLobbyRequest(std::move(message), requester);
    });
}

void CAccountRequests::requestUpdateRegistrationInfo(const CStringUtf8& country,
                                                     const CStringUtf8& city,
                                                     const CStringUtf8& dob, std::int32_t gender,
                                                     const CStringUtf8& firstName,
                                                     const CStringUtf8& familyName,
                                                     const void* requester) {
    guardRequest("CClientDataModel::requestUpdateRegistrationInfo(", std::string(), [&] {
        namespace k = keys::UpdateRegistrationInfo;
        auto message = messageOf(k::country);
        message->set(k::country, country);
        message->set(k::city, city);
        message->set(k::dob, dob);
        message->set(k::gender, gender);
        message->set(k::firstName, firstName);
        message->set(k::familyName, familyName);
        return m_routes.sendLobbyRequest(std::move(message), requester);
    });
}

void CAccountRequests::requestChangeNotificationDetails(const CStringUtf8& notificationLang,
                                                        bool sendInfoNotifications,
                                                        bool sendSystemNotifications,
                                                        const void* requester) {
    guardRequest("CClientDataModel::requestChangeNotificationDetails(", std::string(), [&] {
        namespace k = keys::ChangeNotificationDetails;
        auto message = messageOf(k::notificationLang);
        message->set(k::notificationLang,
                     notificationLang.isEmpty() ? CStringUtf8("en") : notificationLang);
        message->set(k::sendInfoNotifications, sendInfoNotifications);
        message->set(k::sendSystemNotifications, sendSystemNotifications);
        return m_routes.sendLobbyRequest(std::move(message), requester);
    });
}

// ---- custom options and limits -----------------------------------------------------------------

namespace {

std::unique_ptr<CMessage> optionsQuery(std::uint32_t playerId, std::int32_t operation) {
    namespace k = keys::CustomOptionsQuery;
    auto message = messageOf(k::playerId);
    message->set(k::playerId, playerId);
    message->set(k::operation, static_cast<std::uint32_t>(operation));
    return message;
}

void addOption(CMessage& message, const CStringUtf8& key, const CStringUtf8& value) {
    CPlayerOptionInfo option;
    option.key = key;
    option.value = value;
    message.holder(keys::CustomOptionsQuery::optionsList).add(option);
}

}  // namespace

void CAccountRequests::requestSaveCustomOptions(const std::vector<CPlayerOptionInfo>& options,
                                                const void* requester) {
    guardRequest("CClientDataModel::requestSaveCustomOptions(", std::string(), [&] {
        auto message = optionsQuery(m_account.playerId(), kOptionsInsert);
        for (const CPlayerOptionInfo& option : options)
            addOption(*message, option.key, option.value);
        return m_routes.sendLobbyRequest(std::move(message), requester);
    });
}

void CAccountRequests::requestSaveCustomOption(const CStringUtf8& key, const CStringUtf8& value,
                                               const void* requester) {
    CPlayerOptionInfo option;
    option.key = key;
    option.value = value;
    requestSaveCustomOptions({option}, requester);
}

void CAccountRequests::requestSaveCustomOption(const CStringUtf8& key, std::int32_t value,
                                               const void* requester) {
    requestSaveCustomOption(key, decimal(std::to_string(value)), requester);
}

void CAccountRequests::requestSaveCustomOption(const CStringUtf8& key, std::uint32_t value,
                                               const void* requester) {
    requestSaveCustomOption(key, decimal(std::to_string(value)), requester);
}

void CAccountRequests::requestSaveCustomOption(const CStringUtf8& key, std::int64_t value,
                                               const void* requester) {
    requestSaveCustomOption(key, decimal(std::to_string(value)), requester);
}

void CAccountRequests::requestSaveCustomOption(const CStringUtf8& key, double value,
                                               const void* requester) {
    char text[64];
    std::snprintf(text, sizeof text, "%0.13g", value);
    requestSaveCustomOption(key, CStringUtf8(text), requester);
}

void CAccountRequests::requestSaveCustomOption(const CStringUtf8& key, bool value,
                                               const void* requester) {
    requestSaveCustomOption(key, CStringUtf8(value ? "1" : "0"), requester);
}

void CAccountRequests::requestDeleteCustomOptions(const std::vector<CStringUtf8>& keys,
                                                  const void* requester) {
    guardRequest("CClientDataModel::requestDeleteCustomOptions(", std::string(), [&] {
        auto message = optionsQuery(m_account.playerId(), kOptionsRemove);
        for (const CStringUtf8& key : keys)
            addOption(*message, key, CStringUtf8());
        return m_routes.sendLobbyRequest(std::move(message), requester);
    });
}

void CAccountRequests::requestDeleteCustomOption(const CStringUtf8& key, const void* requester) {
    requestDeleteCustomOptions({key}, requester);
}

void CAccountRequests::requestUserOptions(const std::vector<CStringUtf8>& keys,
                                          const void* requester) {
    guardRequest("CClientDataModel::requestUserOptions(", std::string(), [&] {
        auto message = optionsQuery(m_account.playerId(), kOptionsGet);
        for (const CStringUtf8& key : keys)
            addOption(*message, key, CStringUtf8());
        return m_routes.sendLobbyRequest(std::move(message), requester);
    });
}

void CAccountRequests::requestPlayerLimits(const void* requester) {
    guardRequest("CClientDataModel::requestPlayerLimits(", std::string(), [&] {
        namespace k = keys::GetPlayerLimits;
        auto message = messageOf(k::playerId);
        message->set(k::playerId, m_account.playerId());
        message->set(k::moneyType, 'R');
        return m_routes.sendLobbyRequest(std::move(message), requester);
    });
}

void CAccountRequests::requestSavePlayerLimit(std::int32_t operation, bool active,
                                              std::int64_t value, const void* requester) {
    guardRequest("CClientDataModel::requestSavePlayerLimit(", std::string(), [&] {
        namespace k = keys::ClientChangePlayerLimits;
        auto message = messageOf(k::operation);
        message->set(k::operation, operation);
        message->set(k::active, active);
        message->set(k::value, static_cast<long long>(value));
        message->set(k::moneyType, 'R');
        return m_routes.sendLobbyRequest(std::move(message), requester);
    });
}

// ---- cashier
// -------------------------------------------------------------------------------------

void CAccountRequests::requestTransactions(const std::vector<std::int32_t>& moneyTypes,
                                           const CStringUtf8& fromStamp, const CStringUtf8& toStamp,
                                           const void* requester) {
    guardRequest("CClientDataModel::requestTransactions(", std::string(), [&] {
        namespace k = keys::GetTransactions;
        auto message = messageOf(k::moneyTypes);
        for (std::int32_t moneyType : moneyTypes)
            message->holder(k::moneyTypes).add(moneyType);
        message->set(k::fromStamp, fromStamp);
        message->set(k::toStamp, toStamp);
        return m_routes.sendLobbyRequest(std::move(message), requester);
    });
}

void CAccountRequests::requestMoneyTransferToPlayer(std::int64_t amount,
                                                    const CStringUtf8& playerNick,
                                                    std::int32_t moneyType,
                                                    const CStringUtf8& notes,
                                                    const void* requester) {
    guardRequest("CClientDataModel::requestMoneyTransferToPlayer(", std::string(), [&] {
        namespace k = keys::RequestMoneyTransferToPlayer;
        auto message = messageOf(k::playerNick);
        message->set(k::playerNick, playerNick);
        message->set(k::playerCity, CStringUtf8());
        message->set(k::amount, static_cast<long long>(amount));
        message->set(k::moneyType, moneyType);
        message->set(k::notes, notes);
        return m_routes.sendLobbyRequest(std::move(message), requester);
    });
}

}  // namespace Zevaz::cdm
