#include "tests/support/room/RoomScript.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "game/format/TournamentTexts.h"
#include "game/rules/GameParameters.h"
#include "protocol/records/TableInfo.h"
#include "tests/support/testroom/TestRoom.h"

namespace vztest {

using Zevaz::CClubInfo;
using Zevaz::CCurrencyInfo;
using Zevaz::CTableInfo;
using Zevaz::CTournamentInfo;

namespace {

CCurrencyInfo currency(std::uint32_t id, char moneyType, const char* iso, const char* name,
                       const char* format, std::uint32_t flags) {
    CCurrencyInfo info;
    info.id = id;
    info.moneyType = moneyType;
    info.isoCode = iso;
    info.name = name;
    info.fullName = name;
    info.alias = (std::string("mt.") + iso).c_str();
    info.format = format;
    info.prec = 2;
    info.precShow = 2;
    info.digitGroupSeparator = ",";
    info.digitGroupType = 'A';
    info.flags = flags | CCurrencyInfo::kActive;
    return info;
}

struct CTableRow {
    std::uint32_t id;
    const char* name;
    std::int32_t gameType;
    std::int32_t potType;
    std::int32_t moneyType;
    std::int64_t smallBlind;
    std::int64_t bigBlind;
    std::uint32_t seats;
    std::uint32_t bots;
    bool dealt;
};

// Hold'em 6-max and 9-max at three stakes, omaha, a points-rummy table (a point is worth the
// small blind) and a Chinese-poker table (a point is worth the big blind): all in the money
// the lobby shows first, so that its list holds every table the room deals.
const CTableRow kTables[] = {
    {101, "Ursa", 'H', 'U', 'R', 5, 10, 6, 4, true},
    {102, "Lynx", 'H', 'U', 'R', 25, 50, 6, 5, true},
    {103, "Orion", 'H', 'U', 'R', 5, 10, 9, 6, true},
    {104, "Vega", 'H', 'U', 'R', 25, 50, 9, 7, true},
    {105, "Draco", 'O', 'P', 'R', 10, 20, 6, 4, true},
    {106, "Lyra", 'H', 'U', 'R', 100, 200, 6, 4, true},
    {107, "Cygnus", 'A', 'F', 'R', 10, 20, 6, 3, true},
    {108, "Fuji", 'N', 'P', 'R', 10, 20, 3, 2, true},
};

// The open-face Chinese games and the deals and pool rummies, a table each, and Chinese poker
// for two and for four: a point is worth the small blind.
const CTableRow kChineseAndRummyTables[] = {
    {150, "Hotaka", 'F', 'O', 'R', 10, 20, 3, 2, true},
    {157, "Iwaki", 'N', 'P', 'R', 10, 20, 2, 1, true},
    {151, "Aso", 'U', 'O', 'R', 10, 20, 3, 2, true},
    {152, "Zao", 'I', 'O', 'R', 10, 20, 3, 2, true},
    {153, "Kita", 'L', 'O', 'R', 10, 20, 3, 2, true},
    {154, "Tate", 'M', 'O', 'R', 10, 20, 3, 2, true},
    {155, "Pavo", 'V', 'F', 'R', 10, 20, 6, 3, true},
    {156, "Grus", 'W', 'F', 'R', 10, 20, 6, 3, true},
    {158, "Norikura", 'N', 'P', 'R', 10, 20, 4, 3, true},
};

// The Chinese tables whose record lets the seated player leave his answer to the question before
// each batch to the room (continuous play "D"; commands 32 and 33 set it): the one for two. The
// others keep the record's "_".
const std::pair<std::uint32_t, char> kContinuousPlayTables[] = {{157, 'D'}};

// The tables open only to some group activities, by the activities' bits (bit n for activity
// n + 1): three hold'em tables in the first, the omaha table in the second with a hold'em one,
// and the high-stakes table in the first three; every other table is open to all. The record
// carries the filter flag, the bits and the activities' ids.
const std::pair<std::uint32_t, std::uint32_t> kGroupActivityTables[] = {
    {101, 0x1}, {102, 0x1}, {103, 0x1}, {104, 0x2}, {105, 0x2}, {106, 0x7}};

// One pot-limit table of each game the dealer deals beside hold'em and omaha, each listed
// under its family's tab: pineapple and six-plus hold'em, the omaha family, the draw games,
// stud and a mixed table.
const CTableRow kPokerFamilyTables[] = {
    {121, "Ananas", 'J', 'P', 'R', 5, 10, 6, 3, true},
    {122, "Sextans", '6', 'P', 'R', 5, 10, 6, 3, true},
    {123, "Pictor", 'P', 'P', 'R', 10, 20, 6, 3, true},
    {124, "Pyxis", 'X', 'P', 'R', 10, 20, 6, 3, true},
    {125, "Lupus", 'G', 'P', 'R', 10, 20, 6, 3, true},
    {126, "Hydra", '2', 'P', 'R', 10, 20, 6, 3, true},
    {127, "Tucana", '3', 'P', 'R', 10, 20, 6, 3, true},
    {128, "Columba", 'Y', 'P', 'R', 10, 20, 6, 3, true},
    {129, "Antlia", '4', 'P', 'R', 10, 20, 6, 3, true},
    {131, "Dorado", 'D', 'P', 'R', 10, 20, 6, 3, true},
    {132, "Fornax", '1', 'P', 'R', 10, 20, 6, 3, true},
    {133, "Bootes", 'B', 'P', 'R', 10, 20, 6, 3, true},
    {134, "Eridanus", 'E', 'P', 'R', 10, 20, 6, 3, true},
    {135, "Caelum", 'C', 'P', 'R', 10, 20, 6, 3, true},
    {136, "Corvus", 'Q', 'P', 'R', 10, 20, 6, 3, true},
    {137, "Kepler", 'K', 'P', 'R', 10, 20, 6, 3, true},
    {141, "Scutum", 'S', 'P', 'R', 10, 20, 6, 3, true},
    {142, "Triangulum", 'T', 'P', 'R', 10, 20, 6, 3, true},
    {143, "Reticulum", 'R', 'P', 'R', 10, 20, 6, 3, true},
    {145, "Carina", '#', 'P', 'R', 10, 20, 6, 3, true},
};

// The odds the room's insurance pays, by the count of outs insured (1 to 20).
const float kInsuranceOdds[] = {30.0f, 16.0f, 10.0f, 8.0f, 6.0f, 5.0f, 4.0f, 3.5f, 3.0f, 2.5f,
                                2.2f,  2.0f,  1.8f,  1.6f, 1.4f, 1.2f, 1.0f, 1.0f, 0.8f, 0.6f};

std::string insuranceOddsXml() {
    std::string items;
    for (std::size_t outs = 1; outs <= std::size(kInsuranceOdds); ++outs) {
        char odds[32];
        std::snprintf(odds, sizeof odds, "%g", static_cast<double>(kInsuranceOdds[outs - 1]));
        items += "<item outs='" + std::to_string(outs) + "' odds='" + odds + "'/>";
    }
    return "<insurance-odds><odds game-type='gt.holdem'>" + items + "</odds></insurance-odds>";
}

}  // namespace

std::vector<float> roomInsuranceOdds() {
    std::vector<float> odds{-1.0f};  // no outs, no insurance
    odds.insert(odds.end(), std::begin(kInsuranceOdds), std::end(kInsuranceOdds));
    return odds;
}

std::vector<CCurrencyInfo> roomCurrencies(const std::string& locale) {
    const bool german = locale.rfind("de", 0) == 0;
    return {
        currency(1, 'R', "USD", german ? "US-Dollar" : "US Dollar", "$%1",
                 CCurrencyInfo::kRealMoney | CCurrencyInfo::kUseRake | CCurrencyInfo::kDefault |
                     CCurrencyInfo::kAllowConversionPreference),
        currency(2, 'E', "EUR", "Euro", "%1 EUR",
                 CCurrencyInfo::kRealMoney | CCurrencyInfo::kUseRake |
                     CCurrencyInfo::kAllowConversionPreference),
        currency(3, 'P', "PLY", german ? "Spielgeld" : "Play Money", "%1",
                 CCurrencyInfo::kPlayMoney),
    };
}

std::vector<Zevaz::CCurrencyExchangeRateInfo> roomExchangeRates() {
    // Rates with five decimals: one dollar is 0.92 euro, one euro 1.087 dollars.
    struct CRateRow {
        std::uint32_t from;
        std::uint32_t to;
        std::int32_t fromType;
        std::int32_t toType;
        std::int64_t rate;
    };
    const CRateRow rows[] = {{1, 2, 'R', 'E', 92000}, {2, 1, 'E', 'R', 108700}};
    std::vector<Zevaz::CCurrencyExchangeRateInfo> rates;
    for (const CRateRow& row : rows) {
        Zevaz::CCurrencyExchangeRateInfo rate;
        rate.id = static_cast<std::uint32_t>(rates.size() + 1);
        rate.cf = row.from;
        rate.ct = row.to;
        rate.mtf = row.fromType;
        rate.mtt = row.toType;
        rate.er = row.rate;
        rate.cdt = "2026-01-01 00:00:00";
        rate.prec = 5;
        rates.push_back(rate);
    }
    return rates;
}

std::string roomConvertersXml() {
    // Every converter the client configures, with its texts: a converter sent without its
    // entries would leave the client showing their keys ("pa.fold") for texts. The room names
    // its games as its content's lists do ("common-string.table-game."), so that a game reads
    // the same in the lobby's list, its filters and a table's information.
    static const std::map<std::string, std::string> kGameNames = {
        {"gt.omaha-hl", "Omaha Hi/Lo"},
        {"gt.omaha-5", "5-Card Omaha"},
        {"gt.omaha-5-hl", "5-Card Omaha Hi/Lo"},
        {"gt.omaha-6", "6-Card Omaha"},
        {"gt.omaha-6-hl", "6-Card Omaha Hi/Lo"},
        {"gt.stud", "Seven Card Stud"},
        {"gt.stud-hl", "Seven Card Stud Hi/Lo"},
        {"gt.chinese", "Chinese Poker"},
        {"gt.chinese-of", "Open Face Chinese"},
        {"gt.chinese-of-turbo", "Open Face Chinese Turbo"},
        {"gt.chinese-of-pineapple", "Open Face Chinese Pineapple"},
        {"gt.chinese-of-27-pineapple", "Open Face Chinese 2-7 Pineapple"},
        {"gt.chinese-of-progr-pineapple", "Open Face Chinese Progressive Pineapple"},
        {"gt.pineapple-holdem", "Pineapple Hold'em"},
        {"gt.sixplus-holdem", "Six Plus Hold'em"},
        {"gt.mixed", "Mixed games"},
        {"gt.turkish", "Turkish Poker"},
        {"gt.7A-draw", "5-Card Draw 7-A"},
        {"gt.rummy.points", "Points Rummy"},
        {"gt.rummy.deals", "Deals Rummy"},
        {"gt.rummy.pool", "Pool Rummy"},
    };
    return textConvertersXml(kGameNames);
}

namespace {

// The room's settings as a room sends them all: those a room leaves out would only be warned
// about at every start.
const std::pair<const char*, bool> kRoomBools[] = {
    {"RegistrationRequireMinimumFields", false},
    {"RegistrationRequireEmail", true},
    {"UseTournamentDigitGroupSeparator", true},
    {"P2PMoneyTranferRecipientBalanceChangeImmediately", true},
    {"UseBalancePartitioningBetweenClubs", false},
    {"UseClubsUnions", false},
    {"UseClubsLevels", false},
    {"UseClubsChipsPurchaseWindowInsteadShop", false},
    {"UsePrivateGamesInUnion", false},
    {"AllowClubPurchaseChipsInUnion", false},
    {"ResetBalanceForUnionMemberClubs", false},
    {"HideRakeAtTable", false},
    {"UseClubPurchaseTablePlayTime", false},
    {"AllowClubPurchaseTablePlayTimeInUnion", false},
    {"AutoplayForLastNotAllinPlayer", true},
    {"AutoplayForAllinPlayers", true},
    {"EnableRunningTournamentCancelling", false},
    {"RequireAccountActivation", false},
    {"AntibotEnabled", false},
    {"AllowPlayersToChatAtTableTheyLeftTournamentAt", true},
    {"AllowPlayersNotRegisteredInTournamentToChatAtAnyTable", false},
    {"EnableXMLExtensionInChat", false},
    {"UseDisplayNameInsteadOfNickInClient", false},
    {"UseNickAsLoginAtAuthentication", true},
    {"UseEmailAsLoginAtAuthentication", false},
    {"UsePhoneAsLoginAtAuthentication", false},
    {"AcceptStraddleIsDefaultAutoAct", false},
    {"AllowOnlyAlphanumericCharactersInPlayerName", true},
    {"P2PTransferFeeEnabled", false},
    {"P2PMoneyTransferOnlyForVerifiedPlayer", false},
    {"Animation", true},
    {"Sounds", true},
    {"DisplayBetAmounts", true},
    {"AutoMuckCards", true},
    {"AutoPostBlinds", true},
    {"AutoPostAnte", true},
    {"RunItTwice", false},
    {"BankUp", false},
    {"HideOtherPlayersBankUp", false},
    {"DisablePopUpChatMessages", false},
    {"ShowTableOnYourTurn", true},
    {"BetRaiseUsingEnterKey", true},
    {"DisableStatistics", false},
    {"DontOpenTournLobbyOnStart", false},
    {"AutoStradle", false},
    {"WaitBBActionEnabled", true},
};

const std::pair<const char*, unsigned> kRoomUInts[] = {
    {"TmpDisconnectTimeout", kDisconnectExtraSeconds},
    {"SynchronizedBreakInSeconds", 0},
    {"MinimalClubLevelForPurchaseTablePlayTime", 0},
    {"MaxPasswordLength", 32},
    {"MinPasswordLength", 4},
    {"MaxChatStringLength", 200},
    {"MaxNicknameLength", 16},
    {"MinNicknameLength", 3},
    {"MaxPlayersInList", 1000},
    {"MaxDbLongStrLength", 4000},
    {"MaxBonusCodeLength", 32},
    {"MaxNameLength", 64},
    {"MinNameLength", 1},
    {"TableChatHistoryLastSeconds", 600},
    {"P2PTransferFeeMaxFunds", 0},
};

// The room's pages the lobby and the tables open in the browser and the address its support desk
// takes messages at, all on its site.
std::string roomPageOptions(const std::string& site, const std::string& supportDesk) {
    const std::pair<const char*, const char*> pages[] = {{"AccountURL", "account"},
                                                         {"OffersURL", "offers"},
                                                         {"PromotionsURL", "promotions/current"},
                                                         {"RakeURL", "rake"},
                                                         {"PlayerProfileURL", "players/profile"},
                                                         {"SupportURL", "help"}};
    std::string options;
    for (const auto& [name, path] : pages)
        options += std::string("<option name='") + name + "' value='" + site + path + "'/>";
    options += "<option name='ServicesURL' value='" + site + kRoomServicesPath + "'/>";
    const std::pair<const char*, const char*> verification[] = {
        {"ValidationDocumentsStateURL", "verification/documents"},
        {"ValidationDocumentsUploadURL", "verification/upload"},
        {"VerificationRulesAndPoliciesURL", "verification/rules"}};
    for (const auto& [name, path] : verification)
        options += std::string("<option name='") + name + "' value='" + site + path + "'/>";
    return options + "<option name='SupportMessageURL' value='" +
           (supportDesk.empty() ? site + "support/message" : supportDesk) + "'/>";
}

// Every table size the room deals, ascending: the lobby's seat filter offers these.
std::string dealtSeatCounts() {
    std::set<std::uint32_t> sizes;
    for (const CRoomTable& table : roomTables())
        sizes.insert(table.info.seats);
    for (const CRoomTable& table : roomClubTables())
        sizes.insert(table.info.seats);
    std::string items;
    for (std::uint32_t size : sizes)
        items += (items.empty() ? "" : " ") + std::to_string(size);
    return items;
}

}  // namespace

namespace {

// The configuration's spin prize table: each level with the largest multiplier.
// The mixed game's games, as the configuration names them.
std::string mixedGames() {
    std::string games;
    for (const std::int32_t game : kRoomMixGames) {
        const char* type = game == 'H'   ? "gt.holdem"
                           : game == 'O' ? "gt.omaha"
                           : game == 'D' ? "gt.27td"
                                         : "gt.stud";
        games += std::string("<game type='") + type + "' pot-type='pt.pot-limit'/>";
    }
    return std::string("<mixed-games><mixed-game name='") + kRoomMixName + "'>" + games +
           "</mixed-game></mixed-games>";
}

std::string spinPrizeItems() {
    std::string items;
    for (const CRoomSpinLevel& level : roomSpinLevels())
        items += "<spin-prize-item buyin='" + std::to_string(level.buyIn) + "' entryfee='" +
                 std::to_string(level.entryFee) + "' max-multiplier='" +
                 std::to_string(roomSpinMultipliers().back().times) + "'/>";
    return items;
}

}  // namespace

std::string roomMiniConfigXml(const std::string& cashierSite, const std::string& supportDesk) {
    std::string properties;
    for (const auto& [name, value] : kRoomBools)
        properties += std::string("<property-bool name='") + name + "' value='" +
                      (value ? "true" : "false") + "'/>";
    for (const auto& [name, value] : kRoomUInts)
        properties += std::string("<property-uint name='") + name + "' value='" +
                      std::to_string(value) + "'/>";
    // The lists, one element each: (tag, name, items).
    const struct {
        const char* tag;
        const char* name;
        std::string items;
    } lists[] = {
        {"property-uint-list", "TableAllowedSeats", dealtSeatCounts()},
        {"property-uint-list", "TableAllowedSpeeds", "5"},
        {"property-uint-list", "TableAllowedLowBets", "10 50 100"},
        {"property-uint-list", "TableAllowedBuyInsInBB", "40 100"},
        {"property-uint-list", "TableAllowedPlayTimeSeconds", "3600 7200"},
        {"property-uint-list", "TournamentAllowedBuyIns", "100 1000 5000"},
        {"property-uint-list", "TournamentAllowedStartingChips", "300 1500"},
        {"property-uint-list", "TournamentAllowedMaxPlayers", "2 6 9 90"},
        {"property-uint-list", "TournamentAllowedLevelTimeSeconds", "180 300 600"},
        {"property-uint-list", "ClubTournamentAllowedRebuyTimes", "1 2 3 0"},
        {"property-float-list", "ClubTournamentAllowedAddonMultiplier", "0 1 2"},
        {"property-enum-list", "AllowedChineseScoringMethods",
         "pt.scoring-1-6 pt.scoring-2-4 pt.scoring-2-6"},
    };
    for (const auto& list : lists) {
        properties += std::string("<") + list.tag + " name='" + list.name + "'>";
        std::string items = list.items;
        for (std::size_t at = 0; at < items.size();) {
            const std::size_t end = std::min(items.find(' ', at), items.size());
            properties += "<item value='" + items.substr(at, end - at) + "'/>";
            at = end + 1;
        }
        properties += std::string("</") + list.tag + ">";
    }
    // Texts: no avatar address, and the jackpot in the room's default money.
    return "<mini-config>" + properties +
           "<property-uint name='ClientAutoLogoutTimeout' value='900'/>"
           "<property-str name='AvatarUrl' value=''/>"
           "<property-str name='JackpotMoneyType' value=''/>"
           "<property-float name='P2PTransferFeePart' value='0'/>"
           "<property-enum name='ChineseOpenFaceScoringMethod' value='pt.scoring-1-6'/>" +
           mixedGames() + "<custom-options>" +
           (cashierSite.empty()
                ? std::string()
                : "<option name='CashierURL' value='" + cashierSite +
                      "'/><option name='BannerPlaceURL' value='" + cashierSite +
                      "'/><option name='webApiUrl' value='" + cashierSite + kRoomWebApiPath +
                      "'/>" + roomPageOptions(cashierSite, supportDesk)) +
           "</custom-options>"
           "<rate-table><rate-item level='1' amount-from='0' name='Bronze'/>"
           "<rate-item level='2' amount-from='100000' name='Silver'/></rate-table>"
           "<spin-prize-table>" +
           spinPrizeItems() + "</spin-prize-table>" + insuranceOddsXml() +
           "<reserved-endpoints-win/><reserved-endpoints/>"
           "</mini-config>";
}

const std::vector<CRoomSpinLevel>& roomSpinLevels() {
    static const std::vector<CRoomSpinLevel> levels = {{190, 10}, {475, 25}, {950, 50}};
    return levels;
}

const std::vector<CRoomSpinMultiplier>& roomSpinMultipliers() {
    static const std::vector<CRoomSpinMultiplier> multipliers = {
        {2, 60}, {3, 25}, {5, 10}, {10, 4}, {25, 1}};
    return multipliers;
}

std::vector<CTournamentInfo> roomSpinTournaments() {
    std::vector<CTournamentInfo> spins;
    std::uint32_t id = kRoomFirstSpinId;
    for (const CRoomSpinLevel& level : roomSpinLevels()) {
        CTournamentInfo spin;
        spin.id = id++;
        const std::int64_t price = level.buyIn + level.entryFee;
        spin.name = ("Spin $" + std::to_string(price / 100)).c_str();
        spin.state = 'G';
        spin.TT = 'G';
        spin.MT = 'R';
        spin.GT = 'H';
        spin.PT = 'U';
        spin.buyIn = level.buyIn;
        spin.entryFee = level.entryFee;
        spin.entryFeeMoneyType = 'R';
        spin.maxPl = kRoomSpinSeats;
        spin.tblSize = kRoomSpinSeats;
        spin.prizeDistribution = 'P';
        spin.gameServerId = kRoomGameServerId;
        spins.push_back(spin);
    }
    return spins;
}

CRoomAccount roomDemoAccount() {
    CRoomAccount account;
    account.playerId = 1000;
    account.login = "demo";
    account.balances = {{'R', 250000}, {'P', 10000000}};
    account.level = 1;
    account.avatar = 1;
    return account;
}

std::vector<Zevaz::CPlayerLevelInfo> roomPlayerLevels() {
    std::vector<Zevaz::CPlayerLevelInfo> levels(2);
    levels[0].id = 1;
    levels[0].order = 1;
    levels[0].name = "Regular";
    // The room's site has no page for choosing a picture: neither level lets a player change
    // his (a level that does sends him to that page, which would show him nothing here).
    levels[0].flags = Zevaz::CPlayerLevelInfo::kAllowUseChat;
    levels[1].id = 2;
    levels[1].order = 2;
    levels[1].name = "Regular Plus";
    levels[1].minCashAmount = 1000000;
    levels[1].flags = Zevaz::CPlayerLevelInfo::kAllowUseChat;
    return levels;
}

namespace {

CRoomTable tableFrom(const CTableRow& row) {
    CRoomTable table;
    CTableInfo& info = table.info;
    info.tableId = row.id;
    info.name = row.name;
    info.GT = row.gameType;
    info.PType = row.potType;
    if (row.gameType == '#')
        info.mixedGameTypeName = kRoomMixName;
    info.MT = row.moneyType;
    info.smallBlind = row.smallBlind;
    info.bigBlind = row.bigBlind;
    info.seats = row.seats;
    info.minBuyinAmount = 40 * row.bigBlind;
    info.maxBuyinAmount = 100 * row.bigBlind;
    info.gameServerId = kRoomGameServerId;
    info.plrs = row.bots;
    // A cash table's description carries its buy-in range in the first two amounts (the client
    // keeps the seated players' stacks from the tables' own updates); the third is the average.
    info.cash[0] = info.minBuyinAmount;
    info.cash[1] = info.maxBuyinAmount;
    info.cash[2] = row.bots == 0 ? 0 : 100 * row.bigBlind;
    for (const auto& [id, letter] : kContinuousPlayTables)
        if (id == row.id)
            info.chineseContinuousPlay = letter;
    for (const auto& [id, bits] : kGroupActivityTables) {
        if (id != row.id)
            continue;
        info.useGroupActivityFilter = true;
        info.gaFlags = bits;
        for (std::uint32_t bit = 0; bit < CTableInfo::groupActivityBitCount(); ++bit)
            if (info.hasGroupActivity(bit))
                info.addGroupActivityId(bit + 1);
    }
    setRoomRake(info);
    table.bots = row.bots;
    table.dealt = row.dealt;
    if (row.bots > 1 && row.dealt) {
        // Pots of six to fourteen big blinds, a different figure at each table.
        table.earlierHands = 20;
        table.earlierPots = table.earlierHands * row.bigBlind * (6 + row.id % 9);
    }
    return table;
}

}  // namespace

void setRoomRake(CTableInfo& info) {
    bool raked = false;
    for (const CCurrencyInfo& currency : roomCurrencies())
        raked |= currency.moneyType == info.MT && currency.hasFlag(CCurrencyInfo::kUseRake);
    if (!raked || info.tour != 0 || Zevaz::isChineseGameType(info.GT) ||
        Zevaz::isRummyGameType(info.GT))
        return;
    info.useFixedRake = true;
    info.fixedRakePart = kRoomRakePart;
    info.fixedRakeCap = kRoomRakeCapBigBlinds * info.bigBlind;
}

std::vector<CRoomTable> roomTables() {
    std::vector<CRoomTable> tables;
    for (const CTableRow& row : kTables)
        tables.push_back(tableFrom(row));
    for (const CTableRow& row : kChineseAndRummyTables)
        tables.push_back(tableFrom(row));
    for (const CTableRow& row : kPokerFamilyTables)
        tables.push_back(tableFrom(row));
    // Six seats and one of the room's players: heads-up, for the insurance and the promotions.
    CRoomTable insured =
        tableFrom({kRoomInsuranceTableId, "Aquila", 'H', 'U', 'R', 5, 10, 6, 1, true});
    insured.info.tableFlags |= Zevaz::table_flags::kInsurance | Zevaz::table_flags::kBadBeatJackpot;
    tables.push_back(insured);
    return tables;
}

CClubInfo roomClub() {
    CClubInfo club;
    club.id = kRoomClubId;
    club.name = "Harbour";
    club.ownerPlayerId = kRoomClubOwnerId;
    club.playerRole = 'M';
    return club;
}

std::vector<CRoomTable> roomClubTables() {
    CRoomTable table = tableFrom({201, "Harbour 1", 'H', 'U', 'R', 5, 10, 6, 3, true});
    table.info.isClubTable = true;
    table.info.club = kRoomClubId;
    return {table};
}

std::vector<CRoomTable> roomFastFoldTables() {
    constexpr std::uint32_t kPoolTables = 4;
    constexpr std::uint32_t kPlayersPerTable = 3;
    CRoomTable pool = tableFrom({kRoomFastFoldPoolId, "Comet", 'H', 'U', 'R', 5, 10, 6, 0, true});
    pool.info.tableFlags |= Zevaz::table_flags::kFastFold;
    pool.info.ffMaxEntries = 2;
    pool.info.plrs = kPoolTables * kPlayersPerTable;
    pool.info.cash[2] = 100 * pool.info.bigBlind;
    std::vector<CRoomTable> tables{pool};
    for (std::uint32_t k = 1; k <= kPoolTables; ++k) {
        CRoomTable table = tableFrom({kRoomFastFoldPoolId * 10 + k, "Comet", 'H', 'U', 'R', 5, 10,
                                      6, kPlayersPerTable, true});
        table.info.tableFlags = pool.info.tableFlags;
        table.info.ffMaxEntries = pool.info.ffMaxEntries;
        table.earlierHands = 0;
        table.earlierPots = 0;
        table.poolId = kRoomFastFoldPoolId;
        tables.push_back(table);
    }
    return tables;
}

std::vector<CTournamentInfo> roomTournaments(const std::string& scheduledStart) {
    // A six-seat sit-and-go that starts when full, and a scheduled tournament an hour after the
    // room's start, both registering; and a sit-and-go of omaha hi/lo.
    CTournamentInfo sitAndGo;
    sitAndGo.id = kRoomSitAndGoId;
    sitAndGo.name = "Quick Six";
    sitAndGo.state = 'G';
    sitAndGo.TT = 'G';
    sitAndGo.MT = 'R';
    // The room deals no-limit hold'em at its tournament tables: the lobby says so too.
    sitAndGo.GT = 'H';
    sitAndGo.PT = 'U';
    sitAndGo.buyIn = 1000;
    sitAndGo.entryFee = 100;
    sitAndGo.entryFeeMoneyType = 'R';
    sitAndGo.maxPl = 6;
    sitAndGo.tblSize = 6;
    sitAndGo.gameServerId = kRoomGameServerId;
    CTournamentInfo scheduled = sitAndGo;
    scheduled.id = kRoomScheduledId;
    scheduled.name = "Evening Cup";
    scheduled.TT = 'S';
    scheduled.start = scheduledStart.c_str();
    scheduled.buyIn = 5000;
    scheduled.entryFee = 500;
    scheduled.maxPl = 90;
    scheduled.tblSize = 9;
    scheduled.guaranteedPrizePool = 100000;
    // What the lobby's Regular tab lists (bit 2, the other regular mark, keeps a tournament off
    // the lists).
    scheduled.tournamentFlags |= Zevaz::tournament_flags::kRegular2;
    // A sit-and-go of pot-limit omaha hi/lo beside the hold'em ones.
    CTournamentInfo omaha = sitAndGo;
    omaha.id = kRoomOmahaSitAndGoId;
    omaha.name = "Omaha Six";
    omaha.GT = 'P';
    omaha.PT = 'P';
    CTournamentInfo rummy = sitAndGo;
    rummy.id = kRoomRummySitAndGoId;
    rummy.name = "Rummy Six";
    rummy.GT = 'A';
    // Fixed, as the room's rummy tables ('N' is no pot type: the lobby named it "unknown").
    rummy.PT = 'F';
    const std::uint32_t rebuys = Zevaz::tournament_flags::kRebuys |
                                 Zevaz::tournament_flags::kDoubleRebuys |
                                 Zevaz::tournament_flags::kAddOn;
    CTournamentInfo rebuy = sitAndGo;
    rebuy.id = kRoomRebuySitAndGoId;
    rebuy.name = "Rebuy Six";
    rebuy.tournamentFlags |= rebuys;
    CTournamentInfo rummyRebuy = rummy;
    rummyRebuy.id = kRoomRummyRebuyId;
    rummyRebuy.name = "Rummy Rebuy";
    rummyRebuy.tournamentFlags |= rebuys;
    // A heads-up sit-and-go, two seats at its table.
    CTournamentInfo headsUp = sitAndGo;
    headsUp.id = kRoomHeadsUpId;
    headsUp.name = "Heads-Up";
    headsUp.maxPl = 2;
    headsUp.tblSize = 2;
    // A freeroll at the scheduled tournament's hour: no buy-in, no fee, the room's prize pool.
    CTournamentInfo freeroll = scheduled;
    freeroll.id = kRoomFreerollId;
    freeroll.name = "Morning Freeroll";
    freeroll.buyIn = 0;
    freeroll.entryFee = 0;
    freeroll.guaranteedPrizePool = 10000;
    freeroll.tournamentFlags &= ~Zevaz::tournament_flags::kRegular2;
    return {sitAndGo, scheduled, omaha, rummy, rebuy, rummyRebuy, headsUp, freeroll};
}

const std::vector<const char*>& roomBotNames() {
    static const std::vector<const char*> names = {
        "Ansel",  "Brisa", "Corvin", "Dalia",   "Emrys", "Fenna",    "Galen", "Hesper",
        "Ilias",  "Juno",  "Kestra", "Lumen",   "Mirel", "Nadia",    "Oriel", "Pavo",
        "Quilla", "Rowan", "Sable",  "Tamsin",  "Ulric", "Vesna",    "Wren",  "Xanthe",
        "Yarrow", "Zelda", "Aster",  "Briar",   "Cato",  "Delphine", "Ezra",  "Faye",
        "Gideon", "Halle", "Ivo",    "Jessamy", "Kit",   "Linnea",
    };
    return names;
}

namespace {

struct CCountryRow {
    const char* isoCode;
    const char* name;
    std::uint32_t dialCode;
};

// The countries the base skin has flags for.
const CCountryRow kCountries[] = {
    {"DE", "Germany", 49},     {"FR", "France", 33},   {"IT", "Italy", 39},
    {"NL", "Netherlands", 31}, {"BE", "Belgium", 32},  {"AT", "Austria", 43},
    {"PL", "Poland", 48},      {"IE", "Ireland", 353}, {"EE", "Estonia", 372},
    {"LT", "Lithuania", 370},
};

}  // namespace

std::vector<Zevaz::CCountryInfo> roomCountries() {
    std::vector<Zevaz::CCountryInfo> countries;
    std::uint32_t id = 0;
    for (const CCountryRow& row : kCountries) {
        Zevaz::CCountryInfo country;
        country.id = ++id;
        country.isoCode = row.isoCode;
        country.name = row.name;
        country.dialCode = row.dialCode;
        country.registrationEnabled = true;
        country.loginEnabled = true;
        countries.push_back(country);
    }
    return countries;
}

const char* roomPlayerCountry(std::uint32_t playerId) {
    return kCountries[playerId % std::size(kCountries)].isoCode;
}

}  // namespace vztest
