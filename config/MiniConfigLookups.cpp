#include <algorithm>
#include <cstring>
#include <limits>

#include "config/EndpointUrl.h"
#include "config/MiniConfig.h"

using kel::base::CStringUtf8;
using kel::base::system::CCriticalSectionLock;

namespace Zevaz {
namespace {

const CHttpEndpointGroup* findGroup(const std::vector<CHttpEndpointGroup>& groups,
                                    const CStringUtf8& type) {
    for (const CHttpEndpointGroup& group : groups) {
        if (group.type == type)
            return &group;
    }
    return nullptr;
}

// The list-refresh intervals that clients must not all apply in step.
const char* const kIntervalNames[] = {
    "TablesListUpdateInterval",
    "TournamentsListUpdateInterval",
    "TournamentTablesUpdateInterval",
    "LobbyStatsUpdateInterval",
};

bool isIntervalName(const CStringUtf8& name) {
    return std::any_of(std::begin(kIntervalNames), std::end(kIntervalNames),
                       [&](const char* interval) { return name == interval; });
}

const CStringUtf8& endpointAttribute() {
    static const CStringUtf8 name("endpoint");
    return name;
}

}  // namespace

CStringUtf8 CMiniConfig::endpointUrl(const CStringUtf8& name, bool onlyAvailable) const {
    CCriticalSectionLock lock(m_lock);
    const CStringUtf8 value = m_values.customOptions.value(name);
    if (isAbsoluteUrl(value))
        return value;
    const CStringUtf8 type = m_values.customOptions.attribute(name, endpointAttribute());
    return buildEndpointUrl(firstEndpointUrl(type, onlyAvailable), value);
}

CStringUtf8 CMiniConfig::avatarUrl() const {
    CCriticalSectionLock lock(m_lock);
    CStringUtf8 url = endpointUrl(CStringUtf8("AvatarURL"), false);
    return url.isEmpty() ? m_values.AvatarUrl : url;
}

std::vector<CUrlPair> CMiniConfig::endpointUrls(const CStringUtf8& name) const {
    CCriticalSectionLock lock(m_lock);
    const CStringUtf8 value = m_values.customOptions.value(name);
    if (isAbsoluteUrl(value))
        return {CUrlPair(value, CStringUtf8())};
    std::vector<CUrlPair> urls;
    const CStringUtf8 type = m_values.customOptions.attribute(name, endpointAttribute());
    for (const CUrlPair& pair : endpointPairs(type)) {
        CStringUtf8 url = buildEndpointUrl(pair.first, value);
        if (!url.isEmpty())
            urls.emplace_back(std::move(url), buildEndpointUrl(pair.first, pair.second));
    }
    return urls;
}

CHttpEndpoint CMiniConfig::bestEndpoint(const CStringUtf8& type) const {
    CCriticalSectionLock lock(m_lock);
    const CHttpEndpointGroup* group = findGroup(m_values.endpointGroups, type);
    if (group == nullptr)
        return CHttpEndpoint();
    for (const CHttpEndpoint& endpoint : group->endpoints) {
        if (endpoint.probed && endpoint.available)
            return endpoint;
    }
    for (const CHttpEndpoint& endpoint : group->endpoints) {
        if (!endpoint.probed)
            return endpoint;
    }
    return CHttpEndpoint();
}

CHttpEndpoint CMiniConfig::bestEndpointFor(const CStringUtf8& name) const {
    CCriticalSectionLock lock(m_lock);
    return bestEndpoint(m_values.customOptions.attribute(name, endpointAttribute()));
}

CHttpEndpointGroup CMiniConfig::endpointGroup(const CStringUtf8& type) const {
    CCriticalSectionLock lock(m_lock);
    const CHttpEndpointGroup* group = findGroup(m_values.endpointGroups, type);
    return group == nullptr ? CHttpEndpointGroup() : *group;
}

CHttpEndpointGroup CMiniConfig::endpointGroupFor(const CStringUtf8& name) const {
    CCriticalSectionLock lock(m_lock);
    return endpointGroup(m_values.customOptions.attribute(name, endpointAttribute()));
}

std::vector<CHttpEndpointGroup> CMiniConfig::endpointGroups() const {
    CCriticalSectionLock lock(m_lock);
    return m_values.endpointGroups;
}

std::vector<CUrlPair> CMiniConfig::endpointPairs(const CStringUtf8& type) const {
    CCriticalSectionLock lock(m_lock);
    std::vector<CUrlPair> pairs;
    const CHttpEndpointGroup* group = findGroup(m_values.endpointGroups, type);
    if (group != nullptr) {
        for (const CHttpEndpoint& endpoint : group->endpoints)
            pairs.emplace_back(endpoint.url, endpoint.ping);
    }
    return pairs;
}

CStringUtf8 CMiniConfig::firstEndpointUrl(const CStringUtf8& type, bool onlyAvailable) const {
    CCriticalSectionLock lock(m_lock);
    const CHttpEndpointGroup* group = findGroup(m_values.endpointGroups, type);
    if (group == nullptr)
        return CStringUtf8();
    for (const CHttpEndpoint& endpoint : group->endpoints) {
        if (!onlyAvailable || endpoint.available)
            return endpoint.url;
    }
    return CStringUtf8();
}

std::vector<CStringUtf8> CMiniConfig::reservedEndpoints() const {
    return get(&CMiniConfigValues::reservedEndpoints);
}

void CMiniConfig::setEndpointState(const CStringUtf8& type, const CHttpEndpoint& endpoint) {
    CCriticalSectionLock lock(m_lock);
    for (CHttpEndpointGroup& group : m_values.endpointGroups) {
        if (group.type != type)
            continue;
        for (CHttpEndpoint& candidate : group.endpoints) {
            if (candidate.url == endpoint.url && candidate.ping == endpoint.ping) {
                candidate.probed = endpoint.probed;
                candidate.available = endpoint.available;
                return;
            }
        }
        return;
    }
}

std::int32_t CMiniConfig::getInt(const CStringUtf8& name, std::int32_t defaultValue) const {
    CCriticalSectionLock lock(m_lock);
    const std::int32_t value = m_values.customOptions.intValue(name, defaultValue);
    return isIntervalName(name) ? spreadInterval(value) : value;
}

std::uint32_t CMiniConfig::getUInt(const CStringUtf8& name, std::uint32_t defaultValue) const {
    const std::int32_t clamped = static_cast<std::int32_t>(
        std::min<std::uint32_t>(defaultValue, std::numeric_limits<std::int32_t>::max()));
    const std::int32_t value = getInt(name, clamped);
    return value < 0 ? 0u : static_cast<std::uint32_t>(value);
}

std::int32_t CMiniConfig::getAttributeInt(const CStringUtf8& name, const CStringUtf8& attribute,
                                          std::int32_t defaultValue) const {
    CCriticalSectionLock lock(m_lock);
    const std::int32_t value = m_values.customOptions.intAttribute(name, attribute, defaultValue);
    return isIntervalName(name) ? spreadInterval(value) : value;
}

CStringUtf8 CMiniConfig::getString(const CStringUtf8& name) const {
    CCriticalSectionLock lock(m_lock);
    return m_values.customOptions.value(name);
}

std::vector<std::uint32_t> CMiniConfig::allowedSeats(std::int32_t gameType) const {
    CCriticalSectionLock lock(m_lock);
    if (gameType == 0 || gameType == '#')
        return m_values.TableAllowedSeats;
    // Without the game rules no game type's table size is known: offer none.
    const std::uint32_t maxSeats = m_seatLimits ? m_seatLimits->maxSeats(gameType) : 0;
    std::vector<std::uint32_t> seats;
    for (std::uint32_t count : m_values.TableAllowedSeats) {
        if (count <= maxSeats)
            seats.push_back(count);
    }
    return seats;
}

void CMiniConfig::setGameSeatLimits(std::shared_ptr<const IGameSeatLimits> limits) {
    CCriticalSectionLock lock(m_lock);
    m_seatLimits = std::move(limits);
}

bool CMiniConfig::isChineseScoringMethodAllowed(std::int32_t potType) const {
    CCriticalSectionLock lock(m_lock);
    const auto& methods = m_values.AllowedChineseScoringMethods;
    return std::find(methods.begin(), methods.end(), potType) != methods.end();
}

std::int64_t CMiniConfig::addMoneyFrom(std::int32_t moneyType) const {
    CCriticalSectionLock lock(m_lock);
    const CClientAddMoneyLimistConfig& limits = m_values.addMoneyLimits;
    return limits.hasItem(moneyType) ? limits.item(moneyType).amountFrom : 0;
}

std::int64_t CMiniConfig::addMoneyLimit(std::int32_t moneyType) const {
    CCriticalSectionLock lock(m_lock);
    const CClientAddMoneyLimistConfig& limits = m_values.addMoneyLimits;
    return limits.hasItem(moneyType) ? limits.item(moneyType).amountLimit : 0;
}

std::int64_t CMiniConfig::addMoneyStep(std::int32_t moneyType) const {
    CCriticalSectionLock lock(m_lock);
    const CClientAddMoneyLimistConfig& limits = m_values.addMoneyLimits;
    return limits.hasItem(moneyType) ? limits.item(moneyType).amountStep : 0;
}

}  // namespace Zevaz
