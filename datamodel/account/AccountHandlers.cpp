#include "datamodel/account/AccountHandlers.h"

#include "base/logging/Logger.h"
#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/ExchangeRates.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/LobbySessionStore.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/BalanceRecords.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("CDM.Handlers");

constexpr int mtPlayerBalanceWithTableStacks = 283;

CUserDetails detailsFrom(const CMessage& message) {
    namespace k = keys::UserDetails;
    CUserDetails d;
    d.nickName = message.get(k::nickName);
    d.firstName = message.get(k::firstName);
    d.familyName = message.get(k::familyName);
    d.middleName = message.get(k::middleName);
    d.country = message.get(k::country);
    d.state = message.get(k::state);
    d.zipCode = message.get(k::zipCode);
    d.city = message.get(k::city);
    d.phoneNumber = message.get(k::phoneNumber);
    d.eMail = message.get(k::eMail);
    d.address = message.get(k::address);
    d.gender = message.get(k::gender);
    d.avatar = message.get(k::avatar);
    d.bonusCode = message.get(k::bonusCode);
    d.referredBy = message.get(k::referredBy);
    d.tag = message.get(k::tag);
    d.pre = message.get(k::pre);
    d.dob = message.get(k::dob);
    d.playerLevel = message.get(k::playerLevel);
    d.needApprove = message.get(k::needApprove);
    d.affiliate = message.get(k::affiliate);
    d.pro = message.get(k::pro);
    d.proColor = message.get(k::proColor);
    d.displayName = message.get(k::displayName);
    d.notes = message.get(k::notes);
    d.pendedEmail = message.get(k::pendedEmail);
    d.verified = message.get(k::verified);
    d.notificationLang = message.get(k::notificationLang);
    d.sendInfoNotifications = message.get(k::sendInfoNotifications);
    d.sendSystemNotifications = message.get(k::sendSystemNotifications);
    d.playerRateFloor = message.get(k::playerRateFloor);
    d.preferedCurrencyId = message.get(k::preferedCurrencyId);
    d.tfaType = message.get(k::tfaType);
    d.tfaAttemptsNumber = message.get(k::tfaAttemptsNumber);
    d.tfaFlags = message.get(k::tfaFlags);
    return d;
}

void onUserDetails(CClientDataModel& model, CServerCB&, CMessage& message) {
    namespace k = keys::UserDetails;
    CPlayerAccountStore& account = model.account();
    const bool first = account.details().nickName.isEmpty();
    const CUserDetails details = detailsFrom(message);
    // The balances and the flags before the details: whoever sees the nickname sees the whole
    // account, not the rate of the session before.
    const auto& cash = message.get(k::cashInfoList);
    for (const auto& entry : cash)
        account.setBalance(entry.second.mt, entry.second.ma);
    account.setAccountFlags(message.get(k::playerRate), message.get(k::lobbyShopActionBlocked),
                            message.get(k::isGroupActivityAssigned));
    account.setDetails(details);
    // Personal data (nick, e-mail, phone) never reaches the log, not even at DEBUG.
    KEL_LOG_DEBUG(s_log, "UserDetails received");
    auto notification = std::make_unique<CNotification>(ntAccountUpdated);
    notification->setIntParam(first ? 1 : 0);
    model.postNotification(std::move(notification));
    if (!cash.empty())
        model.accountRequests().requestBalanceWithTableStacks(cash.front().second.mt, nullptr);

    CLobbySessionStore& session = model.session();
    if (!session.getLoginName().isEmpty()) {
        const CMiniConfig& config = model.clientConfig();
        if (config.get(&CMiniConfigValues::UseEmailAsLoginAtAuthentication) &&
            !details.eMail.isEmpty())
            session.setLoginName(details.eMail);
        else if (config.get(&CMiniConfigValues::UsePhoneAsLoginAtAuthentication) &&
                 !details.phoneNumber.isEmpty())
            session.setLoginName(details.phoneNumber);
    }
    for (const auto& statistic : message.get(k::playerStatisticsByGameTypes))
        account.setPlayerStatistic(statistic.second);
    for (const auto& feature : message.get(k::playerFeatures))
        account.setPlayerFeature(feature.second);
}

void onPlayerBalanceWithTableStacksResponse(CClientDataModel& model, CServerCB&,
                                            const CMessage& request, const CMessage& reply,
                                            const void*) {
    if (reply.typeId() != mtPlayerBalanceWithTableStacks)
        return;
    namespace k = keys::PlayerBalanceWithTableStacks;
    const std::int32_t moneyType = request.get(keys::GetPlayerBalanceWithTableStacks::moneyType);
    const std::int64_t balance = reply.get(k::balance);
    const std::int64_t tableStacks = reply.get(k::tableStacks);
    CPlayerAccountStore& account = model.account();
    account.setBalance(moneyType, balance);
    account.setTableStacks(moneyType, tableStacks);
    CLobbySessionStore& session = model.session();
    if (!session.hasInitialBalance(moneyType))
        session.setInitialBalance(
            moneyType, static_cast<std::int64_t>(static_cast<std::uint64_t>(balance) +
                                                 static_cast<std::uint64_t>(tableStacks)));
    for (const auto& entry : reply.get(k::cashInfoList))
        account.setTableStacks(entry.second.mt, entry.second.ma);
    auto notification = std::make_unique<CNotification>(ntAccountUpdated);
    notification->setTag("tableStacks");
    model.postNotification(std::move(notification));
}

void onCurrencyList(CClientDataModel& model, CServerCB&, CMessage& message) {
    std::vector<CValueTextItem> items;
    for (const auto& entry : message.get(keys::CurrencyList::currencies)) {
        const CCurrencyInfo& info = entry.second;
        // One currency of an unknown letter is dropped; the rest of the list still counts.
        if (!isCurrencyMoneyType(info.moneyType)) {
            KEL_LOG_WARN(s_log, "Currency ", info.id, " with unknown money type ", info.moneyType,
                         " skipped");
            continue;
        }
        model.currencies().applyCurrency(info);
        items.emplace_back(info.moneyType, info.alias, info.name, info.format);
    }
    items.emplace_back('T', "mt.tour", globalStrings().text("enum.mt.tour"), "%1");
    moneyTypeConverter().setEntries(items);
    model.postNotification(ntCurrenciesUpdate);
}

void onCurrencyExchangeRateList(CClientDataModel& model, CServerCB&, CMessage& message) {
    for (const auto& entry : message.get(keys::CurrencyExchangeRateList::currencyExchangeRates))
        model.exchangeRates().setRate(entry.second);
    model.postNotification(ntCurrencyExchangeRatesUpdate);
}

void onCountries(CClientDataModel& model, CServerCB&, CMessage& message) {
    std::vector<std::shared_ptr<const CCountryInfo>> countries;
    for (const auto& entry : message.get(keys::Countries::countries))
        countries.push_back(std::make_shared<CCountryInfo>(entry.second));
    model.accountQueries().setCountries(std::move(countries));
}

void onPlayerLevels(CClientDataModel& model, CServerCB&, CMessage& message) {
    std::map<std::uint32_t, CPlayerLevelInfo> levels;
    for (const auto& entry : message.get(keys::PlayerLevels::levels))
        levels[entry.second.id] = entry.second;
    model.accountQueries().setPlayerLevels(std::move(levels));
}

}  // namespace

void registerAccountHandlers(CClientDataModel&, CMessageDispatcher& lobby, CMessageDispatcher&) {
    lobby.addMessageHandler(keys::UserDetails::nickName.typeId, onUserDetails);
    lobby.addResponseHandler(keys::GetPlayerBalanceWithTableStacks::moneyType.typeId,
                             onPlayerBalanceWithTableStacksResponse);
    lobby.addMessageHandler(keys::CurrencyList::currencies.typeId, onCurrencyList);
    lobby.addMessageHandler(keys::CurrencyExchangeRateList::currencyExchangeRates.typeId,
                            onCurrencyExchangeRateList);
    lobby.addMessageHandler(keys::Countries::countries.typeId, onCountries);
    lobby.addMessageHandler(keys::PlayerLevels::levels.typeId, onPlayerLevels);
}

}  // namespace Zevaz::cdm
