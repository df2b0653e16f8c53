#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "base/system/CriticalSection.h"
#include "base/text/StringUtf8.h"
#include "config/rules/ClubMoneyConfig.h"
#include "config/rules/CustomOptionsConfig.h"
#include "config/rules/FixedRakeConfig.h"
#include "config/rules/InsuranceOdds.h"
#include "config/rules/MixedGamesConfig.h"
#include "config/rules/TableCashConfig.h"

namespace kel::base::xml {
class CXmlElem;
}

namespace Zevaz {

// One VIP status level.
struct CRateItem {
    std::uint32_t level = 0;
    std::int64_t amountFrom = 0;
    kel::base::CStringUtf8 name;
};

// One row of the prize table of spin tournaments.
struct CSpinPrizeItem {
    std::int64_t buyIn = 0;
    std::int64_t entryFee = 0;
    std::uint32_t maxMultiplier = 0;
};

// One address of a web service. The URLs carry the session's parameters once built:
// never write them to a log.
struct CHttpEndpoint {
    bool probed = false;
    bool available = false;
    kel::base::CStringUtf8 url;   // address or URL template, never empty
    kel::base::CStringUtf8 ping;  // address to probe; empty when none
};

struct CHttpEndpointGroup {
    kel::base::CStringUtf8 type;
    std::vector<CHttpEndpoint> endpoints;
};

using CUrlPair = std::pair<kel::base::CStringUtf8, kel::base::CStringUtf8>;

// The largest number of seats of each game type; the game rules provide it.
class IGameSeatLimits {
public:
    virtual ~IGameSeatLimits() = default;
    virtual std::uint32_t maxSeats(std::int32_t gameType) const = 0;
};

// Everything that a load of the server's configuration sets, with the built-in defaults.
// Property members carry the names that the server's XML gives them.
struct CMiniConfigValues {
    std::vector<std::uint32_t> TableAllowedSeats{6};
    std::vector<std::uint32_t> TableAllowedSpeeds{5};
    std::vector<std::uint32_t> TableAllowedBuyInsInBB{50, 100, 150, 200};
    std::vector<std::uint32_t> TableAllowedPlayTimeSeconds{3600, 7200, 10800, 14400};
    std::vector<std::int64_t> TableAllowedLowBets{10000};
    std::vector<std::int64_t> TournamentAllowedBuyIns{100, 200, 500};
    std::vector<std::int64_t> TournamentAllowedStartingChips{1000, 2000, 5000};
    std::vector<std::uint32_t> TournamentAllowedMaxPlayers{2, 4, 6, 9, 12, 18, 27, 45, 90};
    std::vector<std::uint32_t> TournamentAllowedLevelTimeSeconds{180, 300, 480, 600};

    std::int32_t JackpotMoneyType = 'R';

    std::uint32_t ClientAutoLogoutTimeout = 900;
    kel::base::CStringUtf8 AvatarUrl;
    bool RegistrationRequireMinimumFields = false;
    bool RegistrationRequireEmail = false;

    CTableCashTableConfig tableCashTable;
    CChineseTableCashTableConfig chineseTableCashTable;
    CClientAddMoneyLimistConfig addMoneyLimits;

    std::uint32_t TmpDisconnectTimeout = 30;
    std::uint32_t SynchronizedBreakInSeconds = 0;
    std::vector<std::uint32_t> ClubTournamentAllowedRebuyTimes{1, 2, 3, 0};
    std::vector<double> ClubTournamentAllowedAddonMultiplier{0.0, 1.0, 2.0, 3.0};

    bool UseTournamentDigitGroupSeparator = false;
    bool P2PMoneyTranferRecipientBalanceChangeImmediately = false;
    bool UseBalancePartitioningBetweenClubs = false;
    bool UseClubsUnions = false;
    bool UseClubsLevels = false;
    bool UseClubsChipsPurchaseWindowInsteadShop = false;
    bool UsePrivateGamesInUnion = false;
    bool AllowClubPurchaseChipsInUnion = false;
    bool ResetBalanceForUnionMemberClubs = false;
    bool HideRakeAtTable = false;
    bool UseClubPurchaseTablePlayTime = false;
    bool AllowClubPurchaseTablePlayTimeInUnion = false;
    std::uint32_t MinimalClubLevelForPurchaseTablePlayTime = 3;
    std::int32_t PrizeDistribution = 'T';

    CCustomOptionsConfig customOptions;

    bool AutoplayForLastNotAllinPlayer = false;
    bool AutoplayForAllinPlayers = false;
    bool EnableRunningTournamentCancelling = false;
    bool RequireAccountActivation = false;
    bool AntibotEnabled = true;
    bool AllowPlayersToChatAtTableTheyLeftTournamentAt = false;
    bool AllowPlayersNotRegisteredInTournamentToChatAtAnyTable = false;
    bool EnableXMLExtensionInChat = false;
    bool UseDisplayNameInsteadOfNickInClient = false;
    bool UseNickAsLoginAtAuthentication = true;
    bool UseEmailAsLoginAtAuthentication = false;
    bool UsePhoneAsLoginAtAuthentication = false;
    bool AcceptStraddleIsDefaultAutoAct = false;

    std::uint32_t MaxPasswordLength = 20;
    std::uint32_t MinPasswordLength = 5;
    std::uint32_t MaxChatStringLength = 127;
    std::uint32_t MaxNicknameLength = 16;
    std::uint32_t MinNicknameLength = 4;
    std::uint32_t MaxPlayersInList = 5000;
    std::uint32_t MaxDbLongStrLength = 4095;
    std::uint32_t MaxBonusCodeLength = 100;
    std::uint32_t MaxNameLength = 60;
    std::uint32_t MinNameLength = 6;

    bool AllowOnlyAlphanumericCharactersInPlayerName = true;
    bool P2PTransferFeeEnabled = false;
    double P2PTransferFeePart = 0.0;
    std::int64_t P2PTransferFeeMaxFunds = 0;
    bool P2PMoneyTransferOnlyForVerifiedPlayer = true;

    bool Animation = true;
    bool Sounds = true;
    bool DisplayBetAmounts = true;
    bool AutoMuckCards = false;
    bool AutoPostBlinds = false;
    bool AutoPostAnte = false;
    bool RunItTwice = false;
    bool BankUp = false;
    bool HideOtherPlayersBankUp = false;
    bool DisablePopUpChatMessages = false;
    bool ShowTableOnYourTurn = true;
    bool BetRaiseUsingEnterKey = true;
    bool DisableStatistics = false;
    bool DontOpenTournLobbyOnStart = false;
    bool AutoStradle = false;
    bool WaitBBActionEnabled = true;

    std::vector<std::int32_t> AllowedChineseScoringMethods{'O', 'T', 'W'};
    std::int32_t ChineseOpenFaceScoringMethod = 'O';

    std::vector<CRateItem> rateTable;
    std::vector<CSpinPrizeItem> spinPrizeTable;

    std::uint32_t TableChatHistoryLastSeconds = 1800;

    std::vector<kel::base::CStringUtf8> reservedEndpoints;  // sorted by bytes
    std::vector<CHttpEndpointGroup> endpointGroups;

    CMixedGamesConfig mixedGames;
    CCreateClubMoneyTableConfig createClubMoneyTable;
    CClubTableAutoResumeConfig clubTableAutoResume;
    CFixedRakeConfig fixedRake;
    CInsuranceOdds insuranceOdds;
};

// The client configuration that the server sends after the client connects. Built with
// the built-in defaults; each load replaces it as a whole or not at all. Every operation
// holds the object's lock and hands out copies, so it may be called from any thread.
class CMiniConfig {
public:
    CMiniConfig();
    ~CMiniConfig();
    CMiniConfig(const CMiniConfig&) = delete;
    CMiniConfig& operator=(const CMiniConfig&) = delete;

    // Replaces the configuration from the root element of the server's XML. On any
    // exception the configuration stays exactly as it was.
    void load(const kel::base::xml::CXmlElem& root);
    // Parses the server's XML text within the XML size and depth limits, then loads it.
    void loadText(const kel::base::CStringUtf8& xmlText);

    // A copy of one member, e.g. get(&CMiniConfigValues::MaxNameLength).
    template <class T>
    T get(T CMiniConfigValues::*member) const {
        kel::base::system::CCriticalSectionLock lock(m_lock);
        return m_values.*member;
    }
    CMiniConfigValues values() const;

    kel::base::CStringUtf8 brandName() const;

    // Authentication text of the session, from the server's auth-state message.
    kel::base::CStringUtf8 authText() const;
    void setAuthText(const kel::base::CStringUtf8& auth);

    // Tournament prize and level rules, from the server's rules message. They are held
    // type-erased because their record types belong to the protocol layer above.
    void setRulesConfig(std::any prizeConfig, std::any levelsConfig);
    std::any prizeConfig() const;
    std::any levelsConfig() const;

    // Rule sets (copies).
    CTableCashTableConfig tableCashTable() const;
    CChineseTableCashTableConfig chineseTableCashTable() const;
    CClientAddMoneyLimistConfig addMoneyLimits() const;
    CCustomOptionsConfig customOptions() const;
    CMixedGamesConfig mixedGames() const;
    CCreateClubMoneyTableConfig createClubMoneyTableConfig() const;
    CClubTableAutoResumeConfig clubTableAutoResume() const;
    CFixedRakeConfig fixedRake() const;
    CInsuranceOdds insuranceOdds() const;

    // ---- web endpoints ----
    // The URL of a named page or service: the option's value when it is an absolute URL,
    // else that value as a path on the first address of the option's endpoint group (the
    // first available one when onlyAvailable). Empty when none.
    kel::base::CStringUtf8 endpointUrl(const kel::base::CStringUtf8& name,
                                       bool onlyAvailable) const;
    kel::base::CStringUtf8 avatarUrl() const;
    // (URL, ping URL) of every candidate address of the named service.
    std::vector<CUrlPair> endpointUrls(const kel::base::CStringUtf8& name) const;
    CHttpEndpoint bestEndpoint(const kel::base::CStringUtf8& type) const;
    CHttpEndpoint bestEndpointFor(const kel::base::CStringUtf8& name) const;
    CHttpEndpointGroup endpointGroup(const kel::base::CStringUtf8& type) const;
    CHttpEndpointGroup endpointGroupFor(const kel::base::CStringUtf8& name) const;
    std::vector<CHttpEndpointGroup> endpointGroups() const;
    std::vector<CUrlPair> endpointPairs(const kel::base::CStringUtf8& type) const;
    kel::base::CStringUtf8 firstEndpointUrl(const kel::base::CStringUtf8& type,
                                            bool onlyAvailable) const;
    std::vector<kel::base::CStringUtf8> reservedEndpoints() const;
    // Records the probe result of one address of a group.
    void setEndpointState(const kel::base::CStringUtf8& type, const CHttpEndpoint& endpoint);
    // Copies the probe results of the given groups to the same addresses here.
    void mergeEndpointStates(const CHttpEndpointGroup& group);
    void mergeEndpointStates(const std::vector<CHttpEndpointGroup>& groups);

    // ---- custom options ----
    // The option as a number; the four list-refresh intervals come back spread at random
    // so that clients do not refresh in step. EConversionException for a non-number.
    std::int32_t getInt(const kel::base::CStringUtf8& name, std::int32_t defaultValue) const;
    // getInt for callers that want an unsigned value; a negative value gives 0.
    std::uint32_t getUInt(const kel::base::CStringUtf8& name, std::uint32_t defaultValue) const;
    std::int32_t getAttributeInt(const kel::base::CStringUtf8& name,
                                 const kel::base::CStringUtf8& attribute,
                                 std::int32_t defaultValue) const;
    kel::base::CStringUtf8 getString(const kel::base::CStringUtf8& name) const;

    // ---- seats and money ----
    // The allowed seat counts: all of them for 0 and '#' (mixed games), else those not above
    // the game type's number of seats (none for a type of 0 seats, for an unknown letter and
    // while no seat limits are installed).
    std::vector<std::uint32_t> allowedSeats(std::int32_t gameType) const;
    void setGameSeatLimits(std::shared_ptr<const IGameSeatLimits> limits);
    bool isChineseScoringMethodAllowed(std::int32_t potType) const;
    std::int64_t addMoneyFrom(std::int32_t moneyType) const;
    std::int64_t addMoneyLimit(std::int32_t moneyType) const;
    std::int64_t addMoneyStep(std::int32_t moneyType) const;

private:
    mutable kel::base::system::CCriticalSection m_lock;
    CMiniConfigValues m_values;
    kel::base::CStringUtf8 m_brandName{"Vostra Zevaz"};
    kel::base::CStringUtf8 m_auth;
    std::any m_prizeConfig;
    std::any m_levelsConfig;
    std::shared_ptr<const IGameSeatLimits> m_seatLimits;
};

// The names of the four list-refresh intervals.
extern const char* const kTablesListUpdateInterval;
extern const char* const kTournamentsListUpdateInterval;
extern const char* const kTournamentTablesUpdateInterval;
extern const char* const kLobbyStatsUpdateInterval;

}  // namespace Zevaz
