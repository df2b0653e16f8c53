/*
 * Turns the server's XML into one CMiniConfigValues and keeps it behind a lock for readers. A load
 * reads into a fresh object that starts at the built-in defaults, takes over some lists and probe
 * results from the live object, and only then replaces it. The helpers differ in what they
 * tolerate: a missing scalar property keeps its default, a rule set with an XML error is skipped,
 * but a missing custom-options, rate-table or spin-prize-table element ends the load. Accessors
 * return copies made under the same lock. The authentication text and tournament rules sit outside
 * the replaced values, so they outlast a load.
 */
#include "config/MiniConfig.h"

#include <algorithm>
#include <map>
#include <string>

#include <tinyxml.h>

#include "base/logging/Logger.h"
#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"
#include "config/converters/EnumConverters.h"
#include "config/rules/ConfigXml.h"

using kel::base::CStringUtf8;
using kel::base::system::CCriticalSectionLock;
using kel::base::xml::CXmlElem;
using kel::base::xml::EElementNotFound;
using kel::base::xml::EXmlException;

namespace Zevaz {

namespace {

// The logger is a function-local static, so it is built at the first warning and not during static
// initialisation, where its order against other globals would be open.
kel::base::logging::CLogger& miniConfigLog() {
    static kel::base::logging::CLogger logger("Zevaz.MiniConfig");
    return logger;
}

// The client's platform, as the server names it in endpoint lists.
const char kPlatform[] = "win";

void warn(const char* prefix, const std::exception& error) {
    KEL_LOG_WARN(miniConfigLog(), prefix, error.what());
}

// The element of a property, or null (with a warning) when the server left it out.
CXmlElem findProperty(const CXmlElem& root, const char* tag, const char* name, const char* prefix) {
    // Just the lookup is guarded. The callers read the value after this returns, so an exception
    // from a property that is present but unreadable is not swallowed here and reaches the caller
    // of load.
    try {
        return configxml::requiredChildByAttribute(root, tag, "name", CStringUtf8(name));
    } catch (const EElementNotFound& error) {
        warn(prefix, error);
        // The null element is the signal for "not sent": the callers test isNull and leave their
        // destination alone, which is how a default survives.
        return CXmlElem();
    }
}

// Any text other than "true" counts as false and raises no error: a value of "1" switches the
// option off, even one whose default is on.
void loadBoolValue(const CXmlElem& root, const char* name, bool& dest) {
    const CXmlElem element =
        findProperty(root, "property-bool", name, "CMiniConfig::loadBoolValue ");
    if (!element.isNull())
        dest = configxml::attributeText(element, "value") == "true";
}

void loadUIntValue(const CXmlElem& root, const char* name, std::uint32_t& dest) {
    const CXmlElem element =
        findProperty(root, "property-uint", name, "CMiniConfig::loadUIntValue ");
    if (!element.isNull())
        dest = configxml::attributeUInt32(element, "value");
}

// Shares the tag "property-uint" with loadUIntValue but reads 64 bits, so an amount above
// 4294967295 is not limited by the 32-bit reader. The tag alone therefore does not tell which
// loader a property needs.
void loadFundsValue(const CXmlElem& root, const char* name, std::int64_t& dest) {
    const CXmlElem element =
        findProperty(root, "property-uint", name, "CMiniConfig::loadFundsValue ");
    if (!element.isNull())
        dest = configxml::attributeInt64(element, "value");
}

void loadFloatValue(const CXmlElem& root, const char* name, double& dest) {
    const CXmlElem element =
        findProperty(root, "property-float", name, "CMiniConfig::loadFloatValue ");
    if (!element.isNull())
        dest = configxml::attributeDouble(element, "value");
}

void loadStrValue(const CXmlElem& root, const char* name, CStringUtf8& dest) {
    const CXmlElem element = findProperty(root, "property-str", name, "CMiniConfig::loadStrValue ");
    if (!element.isNull())
        dest = configxml::attributeText(element, "value");
}

// Any failure gives the default, without a warning.
std::int32_t loadEnumValue(const CXmlElem& root, const char* name,
                           const CValueTextConverter& converter, std::int32_t defaultValue) {
    // Lookup and conversion are both inside the try, unlike in the other scalar loaders, so a
    // missing property and a text that the converter rejects with an EException end the same way.
    // The default comes from the caller and not from the value already in the destination.
    try {
        const CXmlElem element =
            configxml::requiredChildByAttribute(root, "property-enum", "name", CStringUtf8(name));
        return configxml::attributeEnum(element, "value", converter);
    } catch (const kel::base::EException&) {
        return defaultValue;
    }
}

// Replaces dest only when the whole list was read.
void loadEnumListValue(const CXmlElem& root, const char* name, const CValueTextConverter& converter,
                       std::vector<std::int32_t>& dest) {
    const CXmlElem element =
        findProperty(root, "property-enum-list", name, "CMiniConfig::loadEnumListValue ");
    if (element.isNull())
        return;
    // Collected on the side because an item may throw halfway: with the second of three items
    // unreadable, dest still holds its old list and not a single entry. A list that is present but
    // has no items does replace dest with an empty one.
    std::vector<std::int32_t> values;
    configxml::forEachChildNamed(element, "item", [&](const CXmlElem& item) {
        values.push_back(configxml::attributeEnum(item, "value", converter));
    });
    dest = std::move(values);
}

// The three readItem overloads differ in the type of the unnamed pointer, which loadVector passes
// as a null T* to pick the reader for its element type. The pointer is never dereferenced. A list
// of a new element type needs another overload here.
std::uint32_t readItem(const CXmlElem& item, std::uint32_t*) {
    return configxml::attributeUInt32(item, "value");
}
std::int64_t readItem(const CXmlElem& item, std::int64_t*) {
    return configxml::attributeInt64(item, "value");
}
double readItem(const CXmlElem& item, double*) {
    return configxml::attributeDouble(item, "value");
}

// Sorted puts the values in ascending order; AsRead keeps the server's order for a list where the
// position of an entry counts.
enum class EOrder { Sorted, AsRead };

// Empties dest, then reads the items of the list element (if the server sent it).
template <class T>
void loadVector(const CXmlElem& root, const char* tag, const char* name, std::vector<T>& dest,
                EOrder order) {
    // Cleared before the lookup, so the built-in defaults do not survive a missing list. An empty
    // result is what keepWhenAbsent later recognises; a list that load does not pass to it stays
    // empty.
    dest.clear();
    const CXmlElem element = findProperty(root, tag, name, "CMiniConfig::loadVector ");
    if (element.isNull())
        return;
    configxml::forEachChildNamed(element, "item", [&](const CXmlElem& item) {
        dest.push_back(readItem(item, static_cast<T*>(nullptr)));
    });
    if (order == EOrder::Sorted)
        std::sort(dest.begin(), dest.end());
}

// Runs a rule-set step; an XML error (its element missing included) skips the step and
// leaves the rule set as built.
template <class Fn>
void guardedStep(Fn&& fn) {
    try {
        fn();
    } catch (const EXmlException&) {
    }
}

// Works for any type with a configure method that takes an element. The lookup sits inside the
// guarded step, so an optional rule set that the server leaves out needs no check by the caller.
template <class RuleSet>
void configureRuleSet(const CXmlElem& root, const char* tag, RuleSet& ruleSet) {
    guardedStep([&] { ruleSet.configure(configxml::requiredChild(root, tag)); });
}

// The reserved addresses of this platform, else the common ones; sorted.
void loadReservedEndpoints(const CXmlElem& root, std::vector<CStringUtf8>& dest) {
    dest.clear();
    CXmlElem element;
    try {
        // The platform list replaces the common one, the two are never joined: if
        // "reserved-endpoints-win" exists, "reserved-endpoints" is not read here, even when the
        // former has no entries.
        element = configxml::requiredChild(
            root, (std::string("reserved-endpoints-") + kPlatform).c_str());
    } catch (const EElementNotFound& error) {
        warn("CMiniConfig::loadVector ", error);
        try {
            element = configxml::requiredChild(root, "reserved-endpoints");
        } catch (const EElementNotFound& second) {
            warn("CMiniConfig::loadVector ", second);
            // With neither element present the list stays empty and the load goes on.
            return;
        }
    }
    configxml::forEachChildNamed(element, "endpoint", [&](const CXmlElem& endpoint) {
        dest.push_back(configxml::attributeText(endpoint, "value"));
    });
    std::sort(dest.begin(), dest.end());
}

// The endpoint groups; a malformed list leaves them empty without failing the load.
bool loadHttpEndpoints(const CXmlElem& root, std::vector<CHttpEndpointGroup>& dest) {
    dest.clear();
    using GroupMap = std::map<CStringUtf8, std::vector<CHttpEndpoint>>;
    // Two maps keep the groups of this platform apart from those for everybody, so that the choice
    // between them does not depend on their order in the XML. Being keyed by type, each map holds
    // one group per type, and a later group replaces an earlier one of the same type.
    GroupMap platformGroups;
    GroupMap commonGroups;
    try {
        const CXmlElem reserved = configxml::requiredChild(root, "reserved-endpoints");
        configxml::forEachChildNamed(reserved, "endpoints", [&](const CXmlElem& group) {
            GroupMap* target = &commonGroups;
            // Asked of the TinyXML element directly because the attribute is optional: Attribute
            // returns null when it is absent, which here means the same as "any". A group marked
            // "win" goes to platformGroups, and one with another name is dropped.
            const char* platform = group.get()->Attribute("platform");
            if (platform != nullptr && CStringUtf8(platform) != "any") {
                if (CStringUtf8(platform) != kPlatform)
                    return;
                target = &platformGroups;
            }
            const CStringUtf8 type = configxml::attributeText(group, "type");
            std::vector<CHttpEndpoint> endpoints;
            configxml::forEachChildNamed(group, "endpoint", [&](const CXmlElem& item) {
                CHttpEndpoint endpoint;
                endpoint.url = configxml::attributeText(item, "value");
                // Tested first so that an address without a ping attribute keeps an empty ping
                // instead of going through attributeText, which is used for the attributes
                // expected to be there.
                if (item.get()->Attribute("ping") != nullptr)
                    endpoint.ping = configxml::attributeText(item, "ping");
                // Keeps the rule that a stored endpoint has a non-empty url.
                if (!endpoint.url.isEmpty())
                    endpoints.push_back(std::move(endpoint));
            });
            // A group without usable addresses is not stored. Otherwise an empty group for this
            // platform would hide a filled common group of the same type below.
            if (type.isEmpty() || endpoints.empty())
                return;
            (*target)[type] = std::move(endpoints);
        });
    } catch (const EXmlException& error) {
        warn("CMiniConfig::loadHttpEndpoints ", error);
        return false;
    }
    // Platform groups win per type, not per address. If "win" offers type A and the common groups
    // offer A and B, the result is A from "win" and B from the common ones; the common addresses
    // of A are not added as a fallback.
    std::vector<CHttpEndpointGroup> groups;
    for (auto& [type, endpoints] : platformGroups)
        groups.push_back({type, std::move(endpoints)});
    for (auto& [type, endpoints] : commonGroups) {
        // The loop above moved the endpoint vectors out of platformGroups but left its keys in
        // place, so count still answers correctly.
        if (platformGroups.count(type) == 0)
            groups.push_back({type, std::move(endpoints)});
    }
    // Assigned at the very end, so an XML error in any group leaves dest empty as cleared at the
    // start, not half filled.
    dest = std::move(groups);
    return true;
}

// Carries the probe results of the given groups over to the same addresses in target.
void mergeStates(std::vector<CHttpEndpointGroup>& target,
                 const std::vector<CHttpEndpointGroup>& from) {
    for (const CHttpEndpointGroup& group : from) {
        auto found = std::find_if(target.begin(), target.end(), [&](const CHttpEndpointGroup& g) {
            return g.type == group.type;
        });
        if (found == target.end())
            continue;
        for (const CHttpEndpoint& endpoint : group.endpoints) {
            for (CHttpEndpoint& candidate : found->endpoints) {
                // Both addresses must match, because the flags belong to the pair. An endpoint
                // whose ping address changed starts again as not probed and not available.
                if (candidate.url == endpoint.url && candidate.ping == endpoint.ping) {
                    candidate.probed = endpoint.probed;
                    candidate.available = endpoint.available;
                    // Only the first match is updated; a repeated address further down the group
                    // keeps its own flags.
                    break;
                }
            }
        }
    }
}

// Ties an XML name to a pointer to member, so one loop can load a whole table through v.*p.member.
struct BoolProperty {
    const char* name;
    bool CMiniConfigValues::*member;
};

struct UIntProperty {
    const char* name;
    std::uint32_t CMiniConfigValues::*member;
};

// Uses the member's name as the XML name too. Renaming a member in CMiniConfigValues therefore
// changes which property is looked up, and the old one would then count as missing and leave the
// default in force.
#define VZ_PROPERTY(name) \
    { #name, &CMiniConfigValues::name }

// The booleans and numbers that need nothing but their loader, in reading order.
const BoolProperty kEarlyBools[] = {
    VZ_PROPERTY(RegistrationRequireMinimumFields),
    VZ_PROPERTY(RegistrationRequireEmail),
    VZ_PROPERTY(UseTournamentDigitGroupSeparator),
    VZ_PROPERTY(P2PMoneyTranferRecipientBalanceChangeImmediately),
    VZ_PROPERTY(UseBalancePartitioningBetweenClubs),
    VZ_PROPERTY(UseClubsUnions),
    VZ_PROPERTY(UseClubsLevels),
    VZ_PROPERTY(UseClubsChipsPurchaseWindowInsteadShop),
    VZ_PROPERTY(UsePrivateGamesInUnion),
    VZ_PROPERTY(AllowClubPurchaseChipsInUnion),
    VZ_PROPERTY(ResetBalanceForUnionMemberClubs),
    VZ_PROPERTY(HideRakeAtTable),
    VZ_PROPERTY(UseClubPurchaseTablePlayTime),
    VZ_PROPERTY(AllowClubPurchaseTablePlayTimeInUnion),
};

const UIntProperty kEarlyUInts[] = {
    VZ_PROPERTY(TmpDisconnectTimeout),
    VZ_PROPERTY(SynchronizedBreakInSeconds),
    VZ_PROPERTY(MinimalClubLevelForPurchaseTablePlayTime),
};

const BoolProperty kLateBools[] = {
    VZ_PROPERTY(AutoplayForLastNotAllinPlayer),
    VZ_PROPERTY(AutoplayForAllinPlayers),
    VZ_PROPERTY(EnableRunningTournamentCancelling),
    VZ_PROPERTY(RequireAccountActivation),
    VZ_PROPERTY(AntibotEnabled),
    VZ_PROPERTY(AllowPlayersToChatAtTableTheyLeftTournamentAt),
    VZ_PROPERTY(AllowPlayersNotRegisteredInTournamentToChatAtAnyTable),
    VZ_PROPERTY(EnableXMLExtensionInChat),
    VZ_PROPERTY(UseDisplayNameInsteadOfNickInClient),
    VZ_PROPERTY(UseNickAsLoginAtAuthentication),
    VZ_PROPERTY(UseEmailAsLoginAtAuthentication),
    VZ_PROPERTY(UsePhoneAsLoginAtAuthentication),
    VZ_PROPERTY(AcceptStraddleIsDefaultAutoAct),
    VZ_PROPERTY(AllowOnlyAlphanumericCharactersInPlayerName),
    VZ_PROPERTY(P2PTransferFeeEnabled),
    VZ_PROPERTY(P2PMoneyTransferOnlyForVerifiedPlayer),
    VZ_PROPERTY(Animation),
    VZ_PROPERTY(Sounds),
    VZ_PROPERTY(DisplayBetAmounts),
    VZ_PROPERTY(AutoMuckCards),
    VZ_PROPERTY(AutoPostBlinds),
    VZ_PROPERTY(AutoPostAnte),
    VZ_PROPERTY(RunItTwice),
    VZ_PROPERTY(BankUp),
    VZ_PROPERTY(HideOtherPlayersBankUp),
    VZ_PROPERTY(DisablePopUpChatMessages),
    VZ_PROPERTY(ShowTableOnYourTurn),
    VZ_PROPERTY(BetRaiseUsingEnterKey),
    VZ_PROPERTY(DisableStatistics),
    VZ_PROPERTY(DontOpenTournLobbyOnStart),
    VZ_PROPERTY(AutoStradle),
    VZ_PROPERTY(WaitBBActionEnabled),
};

const UIntProperty kLateUInts[] = {
    VZ_PROPERTY(MaxPasswordLength),
    VZ_PROPERTY(MinPasswordLength),
    VZ_PROPERTY(MaxChatStringLength),
    VZ_PROPERTY(MaxNicknameLength),
    VZ_PROPERTY(MinNicknameLength),
    VZ_PROPERTY(MaxPlayersInList),
    VZ_PROPERTY(MaxDbLongStrLength),
    VZ_PROPERTY(MaxBonusCodeLength),
    VZ_PROPERTY(MaxNameLength),
    VZ_PROPERTY(MinNameLength),
    VZ_PROPERTY(TableChatHistoryLastSeconds),
};

#undef VZ_PROPERTY

// Reads the whole configuration into values, which start at the built-in defaults.
void readConfiguration(const CXmlElem& root, CMiniConfigValues& v) {
    // Checked first, so an absent root ends the load at once instead of showing up as a long row
    // of missing properties.
    if (root.isNull())
        throw kel::base::xml::EXmlNullNode();

    loadStrValue(root, "AvatarUrl", v.AvatarUrl);
    loadUIntValue(root, "ClientAutoLogoutTimeout", v.ClientAutoLogoutTimeout);
    configureRuleSet(root, "client-add-money-limits", v.addMoneyLimits);

    // Read as text first, since the converter should run only for a name that was sent. Without
    // one the default 'R' stays.
    CStringUtf8 jackpotMoneyType;
    loadStrValue(root, "JackpotMoneyType", jackpotMoneyType);
    if (!jackpotMoneyType.isEmpty())
        v.JackpotMoneyType = moneyTypeConverter().byName(jackpotMoneyType).value;

    for (const BoolProperty& p : kEarlyBools)
        loadBoolValue(root, p.name, v.*p.member);
    for (const UIntProperty& p : kEarlyUInts)
        loadUIntValue(root, p.name, v.*p.member);
    // Enum values are stored as character codes in an int32, hence the letter as default.
    v.PrizeDistribution =
        loadEnumValue(root, "PrizeDistribution", tournamentPrizeDistributionConverter(), 'T');

    const char* uintList = "property-uint-list";
    loadVector(root, uintList, "TableAllowedSeats", v.TableAllowedSeats, EOrder::Sorted);
    loadVector(root, uintList, "TableAllowedSpeeds", v.TableAllowedSpeeds, EOrder::Sorted);
    loadVector(root, uintList, "TableAllowedLowBets", v.TableAllowedLowBets, EOrder::Sorted);
    loadVector(root, uintList, "TableAllowedBuyInsInBB", v.TableAllowedBuyInsInBB, EOrder::Sorted);
    loadVector(root, uintList, "TableAllowedPlayTimeSeconds", v.TableAllowedPlayTimeSeconds,
               EOrder::Sorted);
    loadVector(root, uintList, "TournamentAllowedBuyIns", v.TournamentAllowedBuyIns,
               EOrder::Sorted);
    loadVector(root, uintList, "TournamentAllowedStartingChips", v.TournamentAllowedStartingChips,
               EOrder::Sorted);
    loadVector(root, uintList, "TournamentAllowedMaxPlayers", v.TournamentAllowedMaxPlayers,
               EOrder::Sorted);
    loadVector(root, uintList, "TournamentAllowedLevelTimeSeconds",
               v.TournamentAllowedLevelTimeSeconds, EOrder::Sorted);
    // The order of this list is kept: its default is 1, 2, 3, 0, and sorting would move the 0 from
    // the end to the front.
    loadVector(root, uintList, "ClubTournamentAllowedRebuyTimes", v.ClubTournamentAllowedRebuyTimes,
               EOrder::AsRead);
    loadVector(root, "property-float-list", "ClubTournamentAllowedAddonMultiplier",
               v.ClubTournamentAllowedAddonMultiplier, EOrder::Sorted);

    // Required: the endpoints and the refresh intervals live in the custom options.
    v.customOptions.configure(configxml::requiredChild(root, "custom-options"));
    configureRuleSet(root, "table-cash-table", v.tableCashTable);
    configureRuleSet(root, "chinese-table-cash-table", v.chineseTableCashTable);

    for (const BoolProperty& p : kLateBools)
        loadBoolValue(root, p.name, v.*p.member);
    for (const UIntProperty& p : kLateUInts)
        loadUIntValue(root, p.name, v.*p.member);
    loadFloatValue(root, "P2PTransferFeePart", v.P2PTransferFeePart);
    loadFundsValue(root, "P2PTransferFeeMaxFunds", v.P2PTransferFeeMaxFunds);

    // Both Chinese scoring settings share one guarded step. If an XML error stops the list, the
    // single method is not read either and keeps its default, while a list already read stays when
    // only the method is missing.
    guardedStep([&] {
        loadEnumListValue(root, "AllowedChineseScoringMethods", potTypeConverter(),
                          v.AllowedChineseScoringMethods);
        const CXmlElem method = configxml::requiredChildByAttribute(
            root, "property-enum", "name", CStringUtf8("ChineseOpenFaceScoringMethod"));
        v.ChineseOpenFaceScoringMethod =
            configxml::attributeEnum(method, "value", potTypeConverter());
    });

    // The rows here and in the spin prize table are appended, not replaced, so v must be a newly
    // built object; a reused one would collect the rows of every load.
    configxml::forEachChildNamed(
        configxml::requiredChild(root, "rate-table"), "rate-item", [&](const CXmlElem& item) {
            CRateItem rate;
            rate.level = configxml::attributeUInt32(item, "level");
            rate.amountFrom = configxml::attributeInt64(item, "amount-from");
            rate.name = configxml::attributeText(item, "name");
            v.rateTable.push_back(std::move(rate));
        });
    configxml::forEachChildNamed(configxml::requiredChild(root, "spin-prize-table"),
                                 "spin-prize-item", [&](const CXmlElem& item) {
                                     CSpinPrizeItem prize;
                                     prize.buyIn = configxml::attributeInt64(item, "buyin");
                                     prize.entryFee = configxml::attributeInt64(item, "entryfee");
                                     prize.maxMultiplier =
                                         configxml::attributeUInt32(item, "max-multiplier");
                                     v.spinPrizeTable.push_back(prize);
                                 });

    loadReservedEndpoints(root, v.reservedEndpoints);
    // Gives a non-empty address a closing slash, so a file name can be appended directly: "img"
    // becomes "img/", "img/" stays, and an empty one remains recognisable as not set.
    if (!v.AvatarUrl.isEmpty() && !v.AvatarUrl.endsWith(CStringUtf8("/")))
        v.AvatarUrl.append("/");
    // The result is not needed: on failure the groups are empty and the remaining rule sets are
    // still read.
    loadHttpEndpoints(root, v.endpointGroups);
    configureRuleSet(root, "mixed-games", v.mixedGames);
    configureRuleSet(root, "create-club-money-table", v.createClubMoneyTable);
    configureRuleSet(root, "club-table-auto-resume-num-players", v.clubTableAutoResume);
    configureRuleSet(root, "fixed-rake", v.fixedRake);
    configureRuleSet(root, "insurance-odds", v.insuranceOdds);
}

// A list that the server may leave out keeps its previous value then.
template <class T>
void keepWhenAbsent(std::vector<T>& fresh, const std::vector<T>& live) {
    // Empty is the only sign of absence, so a list that the server sends without items also keeps
    // the previous values. At the first load the previous values are the built-in defaults.
    if (fresh.empty())
        fresh = live;
}

}  // namespace

const char* const kTablesListUpdateInterval = "TablesListUpdateInterval";
const char* const kTournamentsListUpdateInterval = "TournamentsListUpdateInterval";
const char* const kTournamentTablesUpdateInterval = "TournamentTablesUpdateInterval";
const char* const kLobbyStatsUpdateInterval = "LobbyStatsUpdateInterval";

CMiniConfig::CMiniConfig() = default;
CMiniConfig::~CMiniConfig() = default;

void CMiniConfig::load(const CXmlElem& root) {
    // Held from reading to replacing, so two loads cannot interleave and a probe result recorded
    // through mergeEndpointStates cannot slip in between the merge and the move and be lost.
    // Readers on other threads wait meanwhile.
    CCriticalSectionLock lock(m_lock);
    CMiniConfigValues fresh;
    readConfiguration(root, fresh);

    // Must come after readConfiguration, which empties missing lists, and before the move, which
    // overwrites the live lists they are restored from.
    keepWhenAbsent(fresh.TableAllowedBuyInsInBB, m_values.TableAllowedBuyInsInBB);
    keepWhenAbsent(fresh.TableAllowedPlayTimeSeconds, m_values.TableAllowedPlayTimeSeconds);
    keepWhenAbsent(fresh.TournamentAllowedBuyIns, m_values.TournamentAllowedBuyIns);
    keepWhenAbsent(fresh.TournamentAllowedStartingChips, m_values.TournamentAllowedStartingChips);
    keepWhenAbsent(fresh.TournamentAllowedMaxPlayers, m_values.TournamentAllowedMaxPlayers);
    keepWhenAbsent(fresh.TournamentAllowedLevelTimeSeconds,
                   m_values.TournamentAllowedLevelTimeSeconds);
    keepWhenAbsent(fresh.ClubTournamentAllowedRebuyTimes, m_values.ClubTournamentAllowedRebuyTimes);
    keepWhenAbsent(fresh.ClubTournamentAllowedAddonMultiplier,
                   m_values.ClubTournamentAllowedAddonMultiplier);
    // Addresses that stay keep what their probes found.
    mergeStates(fresh.endpointGroups, m_values.endpointGroups);

    // Moves only from here on: nothing below can fail halfway.
    m_values = std::move(fresh);
}

void CMiniConfig::loadText(const CStringUtf8& xmlText) {
    // Owns the nodes that root refers to, so it has to live until load returns. Parsing needs no
    // lock, as it touches no member.
    TiXmlDocument document;
    const CXmlElem root = kel::base::xml::CXmlParser::parse(document, xmlText);
    load(root);
}

// Takes one consistent snapshot. Separate get calls lock separately, so a load may fall between
// them; callers that need several members to match, such as a minimum and a maximum length, should
// read them from here.
CMiniConfigValues CMiniConfig::values() const {
    CCriticalSectionLock lock(m_lock);
    return m_values;
}

CStringUtf8 CMiniConfig::brandName() const {
    CCriticalSectionLock lock(m_lock);
    return m_brandName;
}

CStringUtf8 CMiniConfig::authText() const {
    CCriticalSectionLock lock(m_lock);
    return m_auth;
}

void CMiniConfig::setAuthText(const CStringUtf8& auth) {
    // Copied before the lock is taken, which leaves just a move inside it; if the copy throws, the
    // old text is untouched.
    CStringUtf8 copy = auth;
    CCriticalSectionLock lock(m_lock);
    m_auth = std::move(copy);
}

// Both rules change under one lock. The swap hands the old contents to the by-value parameters,
// which are destroyed after the lock object, so freeing large rules does not hold up readers.
void CMiniConfig::setRulesConfig(std::any prizeConfig, std::any levelsConfig) {
    CCriticalSectionLock lock(m_lock);
    m_prizeConfig.swap(prizeConfig);
    m_levelsConfig.swap(levelsConfig);
}

// Locks separately from levelsConfig, so a caller that reads both may get them from two different
// updates if setRulesConfig runs in between.
std::any CMiniConfig::prizeConfig() const {
    CCriticalSectionLock lock(m_lock);
    return m_prizeConfig;
}

std::any CMiniConfig::levelsConfig() const {
    CCriticalSectionLock lock(m_lock);
    return m_levelsConfig;
}

CTableCashTableConfig CMiniConfig::tableCashTable() const {
    return get(&CMiniConfigValues::tableCashTable);
}

CChineseTableCashTableConfig CMiniConfig::chineseTableCashTable() const {
    return get(&CMiniConfigValues::chineseTableCashTable);
}

CClientAddMoneyLimistConfig CMiniConfig::addMoneyLimits() const {
    return get(&CMiniConfigValues::addMoneyLimits);
}

CCustomOptionsConfig CMiniConfig::customOptions() const {
    return get(&CMiniConfigValues::customOptions);
}

CMixedGamesConfig CMiniConfig::mixedGames() const {
    return get(&CMiniConfigValues::mixedGames);
}

CCreateClubMoneyTableConfig CMiniConfig::createClubMoneyTableConfig() const {
    return get(&CMiniConfigValues::createClubMoneyTable);
}

CClubTableAutoResumeConfig CMiniConfig::clubTableAutoResume() const {
    return get(&CMiniConfigValues::clubTableAutoResume);
}

CFixedRakeConfig CMiniConfig::fixedRake() const {
    return get(&CMiniConfigValues::fixedRake);
}

CInsuranceOdds CMiniConfig::insuranceOdds() const {
    return get(&CMiniConfigValues::insuranceOdds);
}

// Takes no lock itself; the overload for a list does that around the actual merge.
void CMiniConfig::mergeEndpointStates(const CHttpEndpointGroup& group) {
    mergeEndpointStates(std::vector<CHttpEndpointGroup>{group});
}

// Suits results that come back late: if a load has meanwhile dropped a group or an address, its
// result finds no match and is ignored.
void CMiniConfig::mergeEndpointStates(const std::vector<CHttpEndpointGroup>& groups) {
    CCriticalSectionLock lock(m_lock);
    mergeStates(m_values.endpointGroups, groups);
}

}  // namespace Zevaz
