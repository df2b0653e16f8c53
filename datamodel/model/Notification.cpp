/*
 * Holds a notification's parameters as text under their names and turns numbers into that text and
 * back. The typed setters go through decimal and setParam, the typed getters through param and
 * parseDecimal, so a number can also be read as text. A missing or unreadable number reads as 0,
 * and the two checks on responses build on that. Kinds get readable names from a fixed table.
 */
#include "datamodel/model/Notification.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace Zevaz::cdm {

using kel::base::CStringUtf8;

namespace {

template <class T>
CStringUtf8 decimal(T value) {
    // The longest value written here, the smallest 64-bit integer, takes 20 characters, so 24 are
    // enough. to_chars writes no terminating zero; the length comes from its end pointer.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return CStringUtf8(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

// 0 for an empty text, a text that is not wholly a number, or one out of range.
template <class T>
T parseDecimal(const CStringUtf8& text) {
    T value = 0;
    const auto result = std::from_chars(text.begin(), text.end(), value, 10);
    // from_chars skips no leading blanks and stops at the first character that does not fit: "12a"
    // parses as 12 but ends before the end of the text, so the result is 0. The error code catches
    // empty texts and overflow.
    if (result.ec != std::errc() || result.ptr != text.end())
        return 0;
    return value;
}

struct SKindName {
    std::int32_t kind;
    const char* name;
};

// Only the kinds with a published name; the enumerators the client gives numbered kinds of
// its own (clubs, tournament details) log as numbers, like every other numbered kind.
constexpr SKindName kKindNames[] = {
    {ntUnknown, "ntUnknown"},
    {ntConnecting, "ntConnecting"},
    {ntConnected, "ntConnected"},
    {ntDisconnected, "ntDisconnected"},
    {ntLocaleChanged, "ntLocaleChanged"},
    {ntSkinChanged, "ntSkinChanged"},
    {ntReady, "ntReady"},
    {ntGameServerReceived, "ntGameServerReceived"},
    {ntGameServerProblem, "ntGameServerProblem"},
    {ntMessage, "ntMessage"},
    {ntResponse, "ntResponse"},
    {ntBeginRequest, "ntBeginRequest"},
    {ntEndRequest, "ntEndRequest"},
    {ntConfigUpdated, "ntConfigUpdated"},
    {ntLobbyStateUpdated, "ntLobbyStateUpdated"},
    {ntAuthorizationStateUpdated, "ntAuthorizationStateUpdated"},
    {ntAccountUpdated, "ntAccountUpdated"},
    {ntTableUpdated, "ntTableUpdated"},
    {ntTableClosed, "ntTableClosed"},
    {ntTableGoto, "ntTableGoto"},
    {ntTablesListUpdated, "ntTablesListUpdated"},
    {ntTableSeatReserved, "ntTableSeatReserved"},
    {ntGameUpdated, "ntGameUpdated"},
    {ntGameNew, "ntGameNew"},
    {ntGameNewRound, "ntGameNewRound"},
    {ntGameActionsChanged, "ntGameActionsChanged"},
    {ntGameAvatarChanged, "ntGameAvatarChanged"},
    {ntGameWaitStarted, "ntGameWaitStarted"},
    {ntGameDealStarted, "ntGameDealStarted"},
    {ntGameShowDownStarted, "ntGameShowDownStarted"},
    {ntGameShowResultsStarted, "ntGameShowResultsStarted"},
    {ntTournamentUpdated, "ntTournamentUpdated"},
    {ntTournamentClosed, "ntTournamentClosed"},
    {ntTournamentStarted, "ntTournamentStarted"},
    {ntTournamentInvite, "ntTournamentInvite"},
    {ntTournamentsListUpdated, "ntTournamentsListUpdated"},
    {ntTournamentSitDown, "ntTournamentSitDown"},
    {ntTournamentLevelUpdate, "ntTournamentLevelUpdate"},
    {ntTournamentServerReceived, "ntTournamentServerReceived"},
    {ntServerUpdated, "ntServerUpdated"},
    {ntServerRemoved, "ntServerRemoved"},
    {ntPlayerFoundTablesUpdated, "ntPlayerFoundTablesUpdated"},
    {ntTournamentResultAfterLateRegistrationFinished,
     "ntTournamentResultAfterLateRegistrationFinished"},
    {ntBadCertificate, "ntBadCertificate"},
    {ntCurrenciesUpdate, "ntCurrenciesUpdate"},
    {ntCurrencyExchangeRatesUpdate, "ntCurrencyExchangeRatesUpdate"},
    {ntLast, "ntLast"},
};

}  // namespace

// One marker with a non-zero number is enough. A marker that was not set reads as 0, and so does a
// text such as "true".
bool isClientMadeFailure(const CNotification& response) {
    for (const char* marker :
         {kResponseConnectionLost, kResponseTimedOut, kResponseAnswerUnreadable})
        if (response.intParamNamed(marker) != 0)
            return true;
    return false;
}

bool isAskedByPlayer(const CNotification& response) {
    return response.intParamNamed(kResponseAskedByPlayer) != 0;
}

CStringUtf8 notificationKindName(std::int32_t kind) {
    // The first matching entry wins; a kind absent from the table falls through to its decimal
    // number, so a log line still identifies it.
    for (const SKindName& entry : kKindNames) {
        if (entry.kind == kind)
            return entry.name;
    }
    return decimal(kind);
}

CNotification::CNotification(std::int32_t kind) : m_kind(kind) {}

CNotification::CNotification(std::int32_t kind, std::uint32_t objectId) : m_kind(kind) {
    setObjectId(objectId);
}

CNotification::CNotification(std::int32_t kind, std::uint32_t objectId, const void* requester)
    : m_kind(kind), m_requester(requester) {
    setObjectId(objectId);
}

CNotification::CNotification(std::int32_t kind, const void* requester)
    : m_kind(kind), m_requester(requester) {}

CNotification::~CNotification() = default;

// A missing name gives an empty text; find, unlike operator[], adds no entry, so reading leaves
// the parameters unchanged.
CStringUtf8 CNotification::param(const CStringUtf8& name) const {
    const auto found = m_params.find(name);
    return found == m_params.end() ? CStringUtf8() : found->second;
}

std::int32_t CNotification::intParamNamed(const CStringUtf8& name) const {
    return parseDecimal<std::int32_t>(param(name));
}

// from_chars accepts no minus sign for an unsigned type, so a -1 stored by the signed setter reads
// here as 0, not as 4294967295.
std::uint32_t CNotification::uintParamNamed(const CStringUtf8& name) const {
    return parseDecimal<std::uint32_t>(param(name));
}

std::int64_t CNotification::int64ParamNamed(const CStringUtf8& name) const {
    return parseDecimal<std::int64_t>(param(name));
}

void CNotification::setParam(const CStringUtf8& name, const CStringUtf8& value) {
    // Setting a name again replaces its earlier value, whichever typed setter wrote it, since they
    // share one map.
    m_params[name] = value;
}

void CNotification::setIntParamNamed(const CStringUtf8& name, std::int32_t value) {
    setParam(name, decimal(value));
}

void CNotification::setUintParamNamed(const CStringUtf8& name, std::uint32_t value) {
    setParam(name, decimal(value));
}

void CNotification::setInt64ParamNamed(const CStringUtf8& name, std::int64_t value) {
    setParam(name, decimal(value));
}

// Searches the list of values, which is separate from the named parameters; an empty list gives
// false.
bool CNotification::containsValue(std::int32_t value) const {
    return std::find(m_values.begin(), m_values.end(), value) != m_values.end();
}

}  // namespace Zevaz::cdm
