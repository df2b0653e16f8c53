#include "tests/support/room/RoomScript.h"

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

// Hold'em 6-max and 9-max at two stakes, omaha, a play-money table, a points-rummy table (a
// point is worth the small blind) and a Chinese-poker table (a point is worth the big blind).
const CTableRow kTables[] = {
    {101, "Ursa", 'H', 'U', 'R', 5, 10, 6, 4, true},
    {102, "Lynx", 'H', 'U', 'R', 25, 50, 6, 5, true},
    {103, "Orion", 'H', 'U', 'R', 5, 10, 9, 6, true},
    {104, "Vega", 'H', 'U', 'R', 25, 50, 9, 7, true},
    {105, "Draco", 'O', 'P', 'R', 10, 20, 6, 4, true},
    {106, "Lyra", 'H', 'U', 'P', 100, 200, 6, 4, true},
    {107, "Cygnus", 'A', 'F', 'R', 10, 20, 6, 3, true},
    {108, "Fuji", 'N', 'P', 'R', 10, 20, 3, 2, true},
};

}  // namespace

std::vector<CCurrencyInfo> roomCurrencies() {
    return {
        currency(1, 'R', "USD", "US Dollar", "$%1",
                 CCurrencyInfo::kRealMoney | CCurrencyInfo::kDefault |
                     CCurrencyInfo::kAllowConversionPreference),
        currency(2, 'E', "EUR", "Euro", "%1 EUR",
                 CCurrencyInfo::kRealMoney | CCurrencyInfo::kAllowConversionPreference),
        currency(3, 'P', "PLY", "Play Money", "%1", CCurrencyInfo::kPlayMoney),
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
    // entries would leave the client showing their keys ("pa.fold") for texts.
    return textConvertersXml();
}

std::string roomMiniConfigXml() {
    return "<mini-config>"
           "<property-uint-list name='TableAllowedSeats'><item value='6'/><item value='9'/>"
           "</property-uint-list>"
           "<property-uint-list name='TableAllowedBuyInsInBB'><item value='40'/>"
           "<item value='100'/></property-uint-list>"
           "<custom-options/>"
           "<rate-table><rate-item level='1' amount-from='0' name='Bronze'/>"
           "<rate-item level='2' amount-from='100000' name='Silver'/></rate-table>"
           "<spin-prize-table/>"
           "</mini-config>";
}

CRoomAccount roomDemoAccount() {
    CRoomAccount account;
    account.playerId = 1000;
    account.login = "demo";
    account.balances = {{'R', 250000}, {'P', 10000000}};
    return account;
}

namespace {

CRoomTable tableFrom(const CTableRow& row) {
    CRoomTable table;
    CTableInfo& info = table.info;
    info.tableId = row.id;
    info.name = row.name;
    info.GT = row.gameType;
    info.PType = row.potType;
    info.MT = row.moneyType;
    info.smallBlind = row.smallBlind;
    info.bigBlind = row.bigBlind;
    info.seats = row.seats;
    info.minBuyinAmount = 40 * row.bigBlind;
    info.maxBuyinAmount = 100 * row.bigBlind;
    info.gameServerId = kRoomGameServerId;
    info.plrs = row.bots;
    info.cash[0] = info.cash[1] = info.cash[2] = row.bots == 0 ? 0 : 100 * row.bigBlind;
    table.bots = row.bots;
    table.dealt = row.dealt;
    return table;
}

}  // namespace

std::vector<CRoomTable> roomTables() {
    std::vector<CRoomTable> tables;
    for (const CTableRow& row : kTables)
        tables.push_back(tableFrom(row));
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

std::vector<CTournamentInfo> roomTournaments() {
    // A six-seat sit-and-go that starts when full, and a scheduled tournament an hour after the
    // room's start, both registering.
    CTournamentInfo sitAndGo;
    sitAndGo.id = kRoomSitAndGoId;
    sitAndGo.name = "Quick Six";
    sitAndGo.state = 'G';
    sitAndGo.TT = 'G';
    sitAndGo.MT = 'R';
    sitAndGo.buyIn = 1000;
    sitAndGo.entryFee = 100;
    sitAndGo.maxPl = 6;
    sitAndGo.tblSize = 6;
    sitAndGo.gameServerId = kRoomGameServerId;
    CTournamentInfo scheduled = sitAndGo;
    scheduled.id = kRoomScheduledId;
    scheduled.name = "Evening Cup";
    scheduled.TT = 'S';
    scheduled.start = "2026-01-01 13:00:00";
    scheduled.buyIn = 5000;
    scheduled.entryFee = 500;
    scheduled.maxPl = 90;
    scheduled.tblSize = 9;
    scheduled.guaranteedPrizePool = 100000;
    return {sitAndGo, scheduled};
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

}  // namespace vztest
